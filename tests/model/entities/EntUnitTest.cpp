/*
 * Checks that a unit and its members stay linked on both sides: the unit's member list, the
 * member's unit pointer and the unit id in the member's record have to change together. Joining,
 * leaving, moving, loading and destruction are each tried with that in mind. fixAfterLoad gets the
 * most attention, since it turns names and ids from a file back into links and corrects the
 * record. The last tests cover the track, which decides by distance, run mode and age which points
 * it holds.
 */
#include "EntityFixture.h"
#include "core/MessageRecorder.h"
#include "model/entities/HTrackRep.h"

namespace {

// Googletest builds a new fixture for each test, so ids such as 100 can be reused. The scenario is
// destroyed before the EntityTest part is torn down.
class EntUnitTest : public EntityTest {
protected:
    ScnRep scenario;
};

// joinUnit answers 0 for a target that is not a unit, for the unit itself and for null. Joining
// again answers 1 but adds no second entry.
TEST_F(EntUnitTest, JoiningAUnit)
{
    EntRep* unit = addEntity(scenario, "U", 100);
    EntRep* other = addEntity(scenario, "V", 101);
    EntRep* member = addEntity(scenario, "M", 102);
    EXPECT_EQ(unit->joinUnit(member), 0) << "not a unit yet";
    unit->makeUnit(1);
    other->makeUnit(0);
    EXPECT_EQ(unit->joinUnit(unit), 0);
    EXPECT_EQ(unit->joinUnit(nullptr), 0);

    EXPECT_EQ(other->joinUnit(member), 1);
    EXPECT_EQ(unit->joinUnit(member), 1);
    EXPECT_EQ(unit->joinUnit(member), 1);
    EXPECT_EQ(other->members.nbElem(), 0) << "a member leaves its former unit";
    ASSERT_EQ(unit->members.nbElem(), 1) << "joined twice, held once";
    EXPECT_EQ(member->unit, unit);
    EXPECT_EQ(member->rec->unitId(), 100);
    // The kind is the argument given to makeUnit, 1 for this unit and 0 for the other.
    EXPECT_EQ(member->rec->unitKind(), 1);

    // Leaving a unit the entity is not in answers 0 and must not touch its link to the real one.
    EXPECT_EQ(other->leaveUnit(member), 0);
    EXPECT_EQ(unit->leaveUnit(member), 1);
    EXPECT_EQ(member->unit, nullptr);
    EXPECT_EQ(member->rec->unitId(), 0);
}

TEST_F(EntUnitTest, MembersFollowTheirUnitOnlyWhenAsked)
{
    // Zoom times scale is 1, and a translate by 10 is expected to move y by exactly 10, from 5 to
    // 15.
    scenario.terrain->setZoom(2.0f);
    scenario.terrain->scale = 0.5f;
    EntRep* unit = addEntity(scenario, "U", 100, 0.0, 0.0);
    EntRep* member = addEntity(scenario, "M", 102, 5.0, 5.0);
    unit->makeUnit(0);
    unit->joinUnit(member);

    unit->moveBy(10.0, 0.0);
    EXPECT_DOUBLE_EQ(member->rec->x(), 15.0);
    unit->EntScnRep::translate(0, 10);
    EXPECT_DOUBLE_EQ(member->rec->y(), 15.0);

    unit->moveMembers = 0;
    unit->moveBy(10.0, 0.0);
    unit->EntScnRep::translate(0, 10);
    // The unit itself still moves, 10 + 10 = 20, while the member stays at 15.
    EXPECT_DOUBLE_EQ(unit->rec->x(), 20.0);
    EXPECT_DOUBLE_EQ(member->rec->x(), 15.0);
    EXPECT_DOUBLE_EQ(member->rec->y(), 15.0);
}

TEST_F(EntUnitTest, EnablingAndTypingReachTheMembers)
{
    EntRep* unit = addEntity(scenario, "U", 100);
    EntRep* member = addEntity(scenario, "M", 102);
    unit->makeUnit(0);
    unit->joinUnit(member);
    unit->disable();
    EXPECT_EQ(member->rec->enabled(), 0);
    EXPECT_EQ(unit->rec->enabled(), 0);
    unit->enable();
    EXPECT_EQ(member->rec->enabled(), 1);
    unit->setType(63);
    EXPECT_EQ(member->type, 63);

    unit->freeUnit();
    EXPECT_EQ(unit->rec->isUnit(), 0);
    EXPECT_EQ(unit->members.nbElem(), 0);
    EXPECT_EQ(member->unit, nullptr);
}

// A unit destroyed before its members, or a member before its unit, leaves no dangling link.
TEST_F(EntUnitTest, DestroyingAUnitOrAMemberUnlinksTheOther)
{
    // Built directly rather than through addEntity, because the test deletes them itself.
    auto* unit = new EntRep(&scenario, 14);
    auto* member = new EntRep(&scenario, 14);
    auto* second = new EntRep(&scenario, 14);
    unit->makeUnit(0);
    unit->joinUnit(member);
    unit->joinUnit(second);
    delete second;
    EXPECT_EQ(unit->members.nbElem(), 1);
    delete unit;
    // Without this reset, deleting the member next would reach into the freed unit.
    EXPECT_EQ(member->unit, nullptr);
    delete member;
}

TEST_F(EntUnitTest, AfterLoadingMemberNamesAreResolved)
{
    MessageRecorder messages;
    EntRep* unit = addEntity(scenario, "U", 100);
    EntRep* a = addEntity(scenario, "A", 101);
    unit->makeUnit(1);
    // Member names wait here until fixAfterLoad looks them up. A name that is found becomes a
    // link, an unknown one costs a single warning, and the list is emptied either way.
    unit->memberNames = {"A", "Ghost"};
    unit->fixAfterLoad();

    ASSERT_EQ(unit->members.nbElem(), 1);
    EXPECT_EQ(unit->members[0], a);
    EXPECT_EQ(a->unit, unit);
    EXPECT_EQ(a->rec->unitId(), 100);
    EXPECT_TRUE(unit->memberNames.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, "warning");
    EXPECT_EQ(messages.messages[0].title, "Aggregate");
    EXPECT_EQ(messages.messages[0].text, "Unit U cannot find Member Ghost !\nCheck Aggregate consistency !\n");
}

TEST_F(EntUnitTest, AMemberWhoseUnitIdNamesNoEntityLosesIt)
{
    MessageRecorder messages;
    EntRep* unit = addEntity(scenario, "U", 100);
    EntRep* member = addEntity(scenario, "M", 102);
    EntRep* kept = addEntity(scenario, "K", 103);
    unit->makeUnit(0);
    unit->joinUnit(member);
    unit->joinUnit(kept);
    // Only the recorded id is changed, to one that no entity carries; K keeps a valid id and must
    // cause no message.
    member->rec->setUnitId(7);
    member->fixAfterLoad();
    kept->fixAfterLoad();

    EXPECT_EQ(member->rec->unitId(), 0);
    EXPECT_EQ(kept->rec->unitId(), 100);
    EXPECT_EQ(kept->unit, unit);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Aggregate");
    EXPECT_EQ(messages.messages[0].text, "Member M cannot find Unit id 7 !\nCheck Aggregate consistency !\n");
}

// Ids read from a file may repeat: here the scenario's player carries the unit's.
TEST_F(EntUnitTest, AMemberStaysWithTheUnitWhoseIdItRecordsThoughAnotherCarriesItToo)
{
    EntRep* unit = addEntity(scenario, "U", 100);
    EntRep* member = addEntity(scenario, "M", 102);
    unit->makeUnit(0);
    unit->joinUnit(member);
    // A lookup by id alone could now return the player, so the existing link has to be considered
    // as well.
    scenario.player.id = 100;
    member->fixAfterLoad();

    EXPECT_EQ(member->unit, unit);
    EXPECT_EQ(member->rec->unitId(), 100);
    EXPECT_EQ(unit->members.nbElem(), 1);
    EXPECT_EQ(scenario.player.members.nbElem(), 0);
}

TEST_F(EntUnitTest, AfterLoadingTheGeodeticFlagAndTheTrackAreSetRight)
{
    const struct {
        float lat, lon, alt;
        int16_t geoValid;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, -1, 0, 1}, {0, 0, 0.5f, 1},
                 // Below the six decimals the file keeps: written as 0, so not valid.
                 {0, 1e-7f, 0, 0}, {0, 0, -4e-7f, 0}, {6e-7f, 0, 0, 1}};
    for (const auto& c : cases) {
        EntRep entity;
        entity.isNew = 1;
        // Starts from the opposite flag, so every row proves that the value is worked out anew.
        entity.rec->setGeoValid(c.geoValid ? 0 : 1);
        entity.rec->setLat(c.lat);
        entity.rec->setLon(c.lon);
        entity.rec->setAlt(c.alt);
        entity.fixAfterLoad();
        EXPECT_EQ(entity.rec->geoValid(), c.geoValid);
        EXPECT_EQ(entity.isNew, 0);
    }

    // Only a track that is on and has a positive length survives loading; -1 is dropped here
    // although prune accepts it.
    const struct {
        int16_t on, length;
        bool kept;
    } tracks[] = {{1, 15, true}, {1, 0, false}, {1, -1, false}, {0, 15, false}};
    for (const auto& t : tracks) {
        EntRep entity;
        entity.track = new HTrackRep;
        entity.track->on = t.on;
        entity.track->length = t.length;
        entity.fixAfterLoad();
        EXPECT_EQ(entity.track != nullptr, t.kept);
    }
}

TEST_F(EntUnitTest, ATrackKeepsPointsThatMovedFarEnough)
{
    HTrackRep track;
    ASSERT_NE(track.addPoint(0.0, 0.0, 0.0, 1.0f), nullptr);
    ASSERT_NE(track.addPoint(2.0, 1.0, 0.0, 2.0f), nullptr) << "squared distance 5";
    // The distance is taken from the newest point held: 2 x 2 + 0.9 x 0.9 = 4.81 is too near,
    // while 2 x 2 + 1 x 1 = 5 was enough. Measured from the first point this one would have
    // passed.
    EXPECT_EQ(track.addPoint(4.0, 1.9, 0.0, 3.0f), nullptr) << "squared distance 4.81";
    ASSERT_EQ(track.points.nbElem(), 2);
    EXPECT_EQ(track.points[0]->x, 2.0f) << "newest first";

    track.on = 0;
    EXPECT_EQ(track.addPoint(50.0, 50.0, 0.0, 4.0f), nullptr);
}

// Both conditions are needed: mode 126 without the rewind adds the point, and so does the rewind
// in mode 125.
TEST_F(EntUnitTest, NoPointIsAddedWhileAReplayIsMovedBack)
{
    const struct {
        int32_t mode;
        int32_t rewind;
        bool added;
    } cases[] = {{126, 1, false}, {126, 0, true}, {125, 1, true}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.rewind);
        setRun(4, c.mode);
        database().logger.rewind = c.rewind;
        // A new track for each row, so the distance rule cannot be what refuses the point.
        HTrackRep track;
        EXPECT_EQ(track.addPoint(1.0, 1.0, 0.0, 1.0f) != nullptr, c.added);
    }
}

TEST_F(EntUnitTest, PruningDropsPointsOutsideTheLength)
{
    HTrackRep track;
    const float times[] = {1.0f, 4.0f, 6.0f, 25.0f};
    double x = 0.0;
    for (float time : times)
        track.addPoint(x += 10.0, 0.0, 0.0, time);
    // Copying a track does not copy its points, so they are added again; the count of 4 below
    // would otherwise be 8.
    HTrackRep forever(track);
    for (float time : times)
        forever.addPoint(x += 10.0, 0.0, 0.0, time);
    forever.length = -1;

    // At time 20 the points at 1 and 4 are too old and the one at 25 lies in the future, which
    // leaves only 6. A length of -1 turns both limits off.
    track.prune(20.0f);
    ASSERT_EQ(track.points.nbElem(), 1);
    EXPECT_EQ(track.points[0]->time, 6.0f);
    forever.prune(20.0f);
    EXPECT_EQ(forever.points.nbElem(), 4);

    track.clear();
    EXPECT_EQ(track.points.nbElem(), 0);
    EXPECT_EQ(track.counter, 0);
}

} // namespace
