/*
 * Exercises an entity's plan, the ordered list of points kept in a PlanDef: its text record, the
 * relinking after load, list edits, hits and moves on the map, copies, and run start and stop. The
 * fixture puts one entity on a terrain with a fixed centre, size and view whose altitude is x /
 * 100, so positions and heights can be worked out by hand. Tests mostly add points through
 * newPlanPoint, call one operation, then compare ids, selection and changeCount. The record tests
 * instead feed literal text to load, or compare the bytes of a save, a load and a second save.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "map/Draw.h"
#include "PlanFixture.h"
#include "ScenarioFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/database/TestSupport.h"

namespace {

// The order of the members matters: the terrain is given the address of mainView, so mainView is
// declared before scenario and is destroyed after it.
class PlanTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        classes = std::make_unique<ClassWithRoutine>();
        TerrainRep& area = *scenario.terrain;
        area.setCentre(WCoord(WC_XYZ, 1000.0, 2000.0, 0.0));
        area.setSize(800, 600);
        area.setView(&mainView);
        // Heights follow x alone, so a grounded point at x = 500 is expected at z = 5.
        area.setAltitudeSource([](double x, double) { return x / 100.0; });
        entity = add(scenario, "E");
    }
    void TearDown() override
    {
        // The placing test binds a function to this slot of the database. Clearing it here also
        // covers a test that ends early on an ASSERT.
        db.plugins.calls[Plugin::kEditor3D].bindFunction(nullptr);
        // Dropped before the base TearDown, so the class and its routine go while the database is
        // still set up.
        classes.reset();
        ScenarioTest::TearDown();
    }

    // n points added to the entity's plan, off the map where the mask has a 0.
    std::vector<PlanPoint*> addPoints(int n, const std::vector<int>& onMap = {})
    {
        std::vector<PlanPoint*> made;
        for (int i = 0; i < n; ++i) {
            auto* point = new PlanPoint;
            // A mask shorter than n leaves the remaining points on the map: n = 3 with {1, 0}
            // gives 1, 0, 1.
            point->onMap = i < static_cast<int>(onMap.size()) ? onMap[i] : 1;
            made.push_back(entity->newPlanPoint(point));
        }
        return made;
    }
    // The names of the points in plan order, each with its id.
    std::string order() const
    {
        // Gives text such as "Pln:0 Pln:1", which checks position, name and id in one comparison.
        // The plan is dereferenced unchecked, so it must exist before the call.
        std::string text;
        for (PlanPoint* point : entity->plan->points)
            text += std::string(text.empty() ? "" : " ") + point->name + ":" + std::to_string(point->id);
        return text;
    }
    // The world position under a screen point.
    WCoord worldAt(double sx, double sy) const
    {
        // Uses the terrain's current zoom, so a result taken before setZoom does not match one
        // taken after it. z is 0 and says nothing about the ground.
        return WCoord(WC_XYZ, scenario.terrain->toWorldX(sx), scenario.terrain->toWorldY(sy), 0.0);
    }

    std::unique_ptr<ClassWithRoutine> classes;
    Draw mainView{"main"};
    ScnRep scenario{&db};
    EntRep* entity = nullptr;
};

// ---------------------------------------------------------------------------------------
// Records

TEST_F(PlanTest, APlanOfThreePointsReadsBackToTheSameBytesInOneFileAndInMultipleFiles)
{
    // The three points differ on purpose: one has a routine with a parameter, one a hook, one both
    // onMap and connect cleared. A field that save or load drops or swaps then changes the bytes.
    ScnRep* demo = addScenario("Demo");
    EntRep* e = add(*demo, "E");
    PlanPoint* driving = e->newPlanPoint(classes->driving());
    ClassWithRoutine::setSpeed(*driving, "12");
    auto* hooked = new PlanPoint("Hooked");
    // Nothing in this scenario answers to hook 4, which is what brings the log line expected at
    // the end.
    hooked->hookId = 4;
    hooked->hookKind = 2;
    hooked->position = WCoord(WC_XYZ, 10.0, 20.0, 5.0);
    e->newPlanPoint(hooked);
    auto* away = new PlanPoint("Away");
    away->onMap = 0;
    away->connect = 0;
    e->newPlanPoint(away);
    e->plan->enabled = 0;
    e->plan->alwaysDisplay = 1;
    e->plan->restartAtEnd = 1;

    const std::string first = record(*demo);
    // The hook line holds hookId, hookKind and grounded; the last was not set here and is written
    // as 1.
    EXPECT_NE(first.find("\n4\t2\t1\n"), std::string::npos) << "the hook line";
    // Away has no hook, hence -1 and -1. The settings that follow are enabled 0, alwaysDisplay 1
    // and restartAtEnd 1.
    EXPECT_NE(first.find("\n-1\t-1\t1\n0\t1\t1\n"), std::string::npos) << "the last hook line, then the settings";
    // The line holds the routine's id, onMap and connect. The 1 below it says that a parameter set
    // follows.
    const std::string routineLine = std::to_string(classes->go->id) + "\t1\t1\n1\n";
    EXPECT_NE(first.find(routineLine), std::string::npos) << "the routine line and the parameter flag";

    // Opened before the first load, so it holds the messages of both loads and of the relinking
    // after them.
    GuiLogCapture log;
    ScnRep inline_(&db);
    FileOf file(first);
    ASSERT_EQ(inline_.load(file, kFormatVersion), 1) << log.text();
    // The folder has to last until loadOwnFile has run, since save and load are both given its
    // path.
    TempDir folder;
    const std::string contents = written([&](FILE* out) { demo->saveOwnFile(out, folder.path().c_str()); });
    ScnRep own(&db);
    FileOf token(contents);
    ASSERT_EQ(own.loadOwnFile(token, kFormatVersion, folder.path().c_str()), 1) << log.text();

    for (ScnRep* again : {&inline_, &own}) {
        SCOPED_TRACE(again == &own ? "Multiple Files" : "one file");
        EntRep* read = again->entities[0];
        ASSERT_NE(read->plan, nullptr);
        // Relinking comes before the comparison, so the test also shows that it changes nothing a
        // save writes.
        read->fixAfterLoad();
        EXPECT_EQ(record(*again), first);
        ASSERT_EQ(read->plan->count(), 3);
        PlanPoint* back = read->plan->points[0];
        EXPECT_EQ(back->routine, classes->go);
        EXPECT_STREQ(ClassWithRoutine::speedOf(*back), "12");
        // The set must point back at the point that was just read.
        EXPECT_EQ(back->parameters->object, back);
        EXPECT_EQ(read->plan->points[1]->hookId, 4) << "an unresolved hook is kept";
        EXPECT_EQ(read->plan->points[2]->connect, 0);
        EXPECT_EQ(read->plan->restartAtEnd, 1);
    }
    // The hook kind is supported but its target is missing, so the failure is logged and the id
    // stays 4. An unsupported kind is treated differently: the after-load test expects both hook
    // fields to become -1.
    EXPECT_NE(log.text().find("Entity E: Cannot hook Plan-Point!\n"), std::string::npos);
}

// One point and the plan's settings as the writer of each version wrote them.
TEST_F(PlanTest, HandMadeRecordsReadTheFieldsOfTheirVersions)
{
    // These lines are the same in every row; the versions differ in what stands before and after
    // them.
    const std::string position = "1.000000\t2.000000\t3.000000\n0\t24\t78\n0.000000\n";
    struct Case {
        int version;
        std::string point;  // after the base record
        std::string settings;
        int32_t routineId, onMap, connect, hookId, hookKind, grounded;
        int32_t enabled, alwaysDisplay, restartAtEnd;
    };
    // Most rows sit just before or at a change of format. The pair of numbers ahead of the
    // position is gone at 140, onMap comes at 141, the hook line at 243, connect at 259,
    // restartAtEnd at 306 and grounded at 457. A field the text lacks takes a default: 1 for
    // onMap, connect and grounded, -1 for the hook, 0 for restartAtEnd. Without a settings line,
    // as in row 137, enabled and alwaysDisplay are 1.
    const Case cases[] = {
        {137, "7.000000\t8.000000\n" + position + "5\n0\n", "", 5, 1, 1, -1, -1, 1, 1, 1, 0},
        {139, "7.000000\t8.000000\n" + position + "5\n0\n", "0\t0\n", 5, 1, 1, -1, -1, 1, 0, 0, 0},
        {140, position + "5\n0\n", "0\t0\n", 5, 1, 1, -1, -1, 1, 0, 0, 0},
        {141, position + "5\t0\n0\n", "0\t0\n", 5, 0, 1, -1, -1, 1, 0, 0, 0},
        {242, position + "5\t0\n0\n", "0\t0\n", 5, 0, 1, -1, -1, 1, 0, 0, 0},
        {243, position + "5\t0\n0\n4\t2\n", "0\t0\n", 5, 0, 1, 4, 2, 1, 0, 0, 0},
        {259, position + "5\t0\t0\n0\n4\t2\n", "0\t0\n", 5, 0, 0, 4, 2, 1, 0, 0, 0},
        {305, position + "5\t0\t0\n0\n4\t2\n", "0\t0\n", 5, 0, 0, 4, 2, 1, 0, 0, 0},
        {306, position + "5\t0\t0\n0\n4\t2\n", "0\t0\t1\n", 5, 0, 0, 4, 2, 1, 0, 0, 1},
        {456, position + "5\t0\t0\n0\n4\t2\n", "0\t0\t1\n", 5, 0, 0, 4, 2, 1, 0, 0, 1},
        {457, position + "5\t0\t0\n0\n4\t2\t0\n", "0\t0\t1\n", 5, 0, 0, 4, 2, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // From kVersionRootRecord on, the base record breaks its number line in two; earlier
        // versions keep the four numbers together.
        const std::string base = c.version >= kVersionRootRecord ? "P\n3\t93\n0\t0\n0\n" : "P\n3\t93\t0\t0\n0\n";
        // The leading 1 is the number of points. End is a marker behind the record: if load read a
        // field too few or too many, the next string would not be End.
        FileOf file("1\n" + base + c.point + c.settings + "End\n");
        PlanDef plan;
        ASSERT_EQ(plan.load(file, c.version), 1);
        EXPECT_STREQ(loadString(file), "End") << "the whole record is read";
        ASSERT_EQ(plan.count(), 1);
        const PlanPoint& p = *plan.points[0];
        EXPECT_STREQ(p.name, "P");
        // In rows 137 and 139 the text starts with 7 and 8, so an x of 1 shows that the extra pair
        // was not taken for the position.
        EXPECT_EQ(p.position.x, 1.0);
        EXPECT_EQ(p.position.z, 3.0);
        // Load leaves the routine as a number; finding the routine it stands for is the work of
        // afterLoad.
        EXPECT_EQ(p.routineId, c.routineId);
        EXPECT_EQ(p.onMap, c.onMap);
        EXPECT_EQ(p.connect, c.connect);
        EXPECT_EQ(p.hookId, c.hookId);
        EXPECT_EQ(p.hookKind, c.hookKind);
        EXPECT_EQ(p.grounded, c.grounded);
        EXPECT_EQ(p.parameters, nullptr);
        EXPECT_EQ(plan.enabled, c.enabled);
        EXPECT_EQ(plan.alwaysDisplay, c.alwaysDisplay);
        EXPECT_EQ(plan.restartAtEnd, c.restartAtEnd);
    }
}

// A failed load must leave the plan empty even when some points were read whole. In the second row
// the first point is complete and the record stops inside Q, yet the count has to be 0.
TEST_F(PlanTest, BrokenPlanRecordsStopWithTheFileAndLineAndKeepNothing)
{
    // One whole point in the current layout, without the count in front and the settings behind,
    // so that each case can add its own.
    const std::string point = "P\n3\t93\n0\t0\n0\n1.000000\t2.000000\t3.000000\n0\t24\t78\n0.000000\n5\t1\t1\n0\n-1\t-1\t1\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a count beyond the file", "99999\n" + point},
        {"a point cut short", "2\n" + point + "Q\n3\t93\n"},
        {"settings cut short", "1\n" + point + "1\n"},
        {"a parameter set cut short", "1\n" + point.substr(0, point.size() - 11) + "1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // A named file is needed here because the message must contain its path.
        const std::string path = dir.file("plan.db");
        writeBytes(path, c.bytes);
        File file(std::fopen(path.c_str(), "r"), std::fclose);
        GuiLogCapture log;
        PlanDef plan;
        EXPECT_EQ(plan.load(file.get(), kFormatVersion), 0);
        EXPECT_EQ(plan.count(), 0);
        // Only the path and the colon after it are checked, not the rest of the message.
        EXPECT_NE(log.text().find(path + ":"), std::string::npos) << log.text();
    }
}

// ---------------------------------------------------------------------------------------
// After load

TEST_F(PlanTest, AfterLoadThePointsAreRelinkedNumberedAndUnselected)
{
    // The points go straight into the plan's list instead of through add, as a loader might leave
    // them: the same id 40 on all five, all selected, routines known by id only.
    entity->plan = new PlanDef(entity);
    PlanDef& plan = *entity->plan;
    auto* known = new PlanPoint("Known");
    known->routineId = classes->go->id;
    known->parameters = new UsrInterface(nullptr, "Known");
    known->parameters->build(classes->go);
    std::strcpy(known->parameters->find("go")->item(0)->value, "7");
    auto* unknown = new PlanPoint("Unknown");
    unknown->routineId = 99999;
    auto* twoSections = new PlanPoint("Two");
    twoSections->routineId = classes->go->id;
    twoSections->parameters = new UsrInterface(nullptr, "Two");
    // A stale section ahead of the right one. afterLoad has to leave a single section, the one
    // named go.
    twoSections->parameters->add(new CInterface("Old"));
    twoSections->parameters->build(classes->go);
    auto* badHook = new PlanPoint("Bad");
    // Kind 5 is not a supported kind, so both hook fields are expected to be reset to -1.
    badHook->hookKind = 5;
    badHook->hookId = 3;
    PlanPoint* linked = classes->driving("Linked");
    for (PlanPoint* point : {known, unknown, twoSections, badHook, linked}) {
        point->id = 40;
        point->select(1);
        plan.points.addElem(point, MULTIPLE);
    }
    plan.setEntity(entity);
    // Read after setEntity, so the difference below belongs to afterLoad alone: one change for the
    // whole pass, not one for each point.
    const int32_t before = plan.changeCount;

    GuiLogCapture log;
    plan.afterLoad();
    EXPECT_EQ(plan.changeCount, before + 1);
    EXPECT_EQ(plan.getSelected(), nullptr);
    for (int i = 0; i < plan.count(); ++i) {
        EXPECT_EQ(plan.points[i]->id, i);
        EXPECT_EQ(plan.points[i]->inPlan, 1);
        EXPECT_EQ(plan.points[i]->entity, entity);
    }
    EXPECT_EQ(known->routine, classes->go);
    EXPECT_STREQ(ClassWithRoutine::speedOf(*known), "7") << "set values are kept";
    EXPECT_EQ(known->parameters->object, known);
    // A routine id that matches nothing leaves the pointer null. The exact log text at the end
    // shows that this brings no message.
    EXPECT_EQ(unknown->routine, nullptr);
    EXPECT_EQ(linked->routine, classes->go) << "a point linked already keeps its routine";
    ASSERT_EQ(twoSections->parameters->sets.nbElem(), 1);
    EXPECT_STREQ(twoSections->parameters->sets[0]->className, "go");
    EXPECT_EQ(badHook->hookKind, -1);
    EXPECT_EQ(badHook->hookId, -1);
    // Compared as a whole, so both the order of the two lines and the absence of others are part
    // of the check.
    EXPECT_EQ(log.text(),
              "Entity E: Plan-Point hook on not supported type (5)!\nEntity E: Cannot hook Plan-Point!\n");
}

// ---------------------------------------------------------------------------------------
// The list

TEST_F(PlanTest, AddingNumbersThePointsAndSelectsOnlyTheLast)
{
    std::vector<PlanPoint*> points = addPoints(3);
    EXPECT_EQ(order(), "Pln:0 Pln:1 Pln:2");
    EXPECT_EQ(entity->plan->getSelected(), points[2]);
    // newPlanPoint selects the point it adds, so adding a third must have unselected the first
    // two.
    EXPECT_EQ(points[0]->selected + points[1]->selected, 0);
    for (PlanPoint* point : points) {
        EXPECT_EQ(point->inPlan, 1);
        EXPECT_EQ(point->plan, entity->plan);
    }
    // Adding a point again moves the selection to it and leaves the list alone.
    entity->plan->add(points[1]);
    EXPECT_EQ(entity->plan->count(), 3) << "a point already in the plan is not added twice";
    EXPECT_EQ(entity->plan->getSelected(), points[1]);

    auto* unnamed = new PlanPoint("x");
    // The name is emptied by hand to reach the branch that picks one. The first three points are
    // all called Pln, so the free name is Pln1.
    unnamed->name[0] = '\0';
    entity->plan->add(unnamed);
    EXPECT_STREQ(unnamed->name, "Pln1") << "an empty name takes a free one";
    // The 4 is the size of the plan and not the number of points that were selected, which is at
    // most three here.
    EXPECT_EQ(entity->plan->unselectAll(), 4);
}

// The id of the new point is read as a wish for its place, and the plan is numbered again
// afterwards. In the first row position 1 is off the map, so New goes behind it to position 2,
// ahead of the next point on the map. With no such point left, as in the last row, it goes to the
// end. Id 0 is put first even when off-map points lead the plan.
TEST_F(PlanTest, InsertPutsThePointWhereItsIdAsksPastThePointsOffTheMap)
{
    const struct {
        const char* what;
        std::vector<int> onMap;
        int id;
        const char* order;
    } cases[] = {
        {"past an off-map point", {1, 0, 1}, 1, "Pln:0 Pln:1 New:2 Pln:3"},
        {"before an on-map point", {1, 1, 1}, 1, "Pln:0 New:1 Pln:2 Pln:3"},
        {"id 0 goes first", {0, 0, 1}, 0, "New:0 Pln:1 Pln:2 Pln:3"},
        {"an id beyond the plan appends", {1, 1, 1}, 7, "Pln:0 Pln:1 Pln:2 New:3"},
        {"no id appends", {1, 1, 1}, -1, "Pln:0 Pln:1 Pln:2 New:3"},
        {"only off-map points after it append", {1, 0, 0}, 1, "Pln:0 Pln:1 Pln:2 New:3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The plan is emptied for every row, so numbering starts at 0 again.
        entity->clearPlan();
        addPoints(3, c.onMap);
        auto* point = new PlanPoint("New");
        point->id = c.id;
        entity->plan->insert(point);
        EXPECT_EQ(order(), c.order);
        // Insert selects the new point, as add does.
        EXPECT_EQ(entity->plan->getSelected(), point);
    }
}

TEST_F(PlanTest, MovesAndRemovalsKeepIdsEqualToPositions)
{
    std::vector<PlanPoint*> points = addPoints(3);
    // New points share the name Pln, so they are renamed to let order() tell them apart.
    for (int i = 0; i < 3; ++i)
        points[i]->rename(("P" + std::to_string(i)).c_str(), 0);
    PlanDef& plan = *entity->plan;
    // A move that has nowhere to go returns 0 and must not count as a change.
    const int32_t count = plan.changeCount;
    EXPECT_EQ(plan.moveUp(points[0]), 0);
    EXPECT_EQ(plan.moveDown(points[2]), 0);
    EXPECT_EQ(plan.changeCount, count);

    EXPECT_EQ(plan.moveDown(points[0]), 1);
    EXPECT_EQ(order(), "P1:0 P0:1 P2:2");
    // P2 stands at position 2 behind P0, so moving it up swaps these two and leaves P1 in front.
    EXPECT_EQ(plan.moveUp(points[2]), 1);
    EXPECT_EQ(order(), "P1:0 P2:1 P0:2");
    EXPECT_EQ(plan.changeCount, count + 2);

    plan.removeById(0);
    EXPECT_EQ(order(), "P2:0 P0:1");
    // P0 had id 2 before the first removal. That id 1 now removes it proves that the ids were
    // closed up in between.
    plan.removeById(1);
    EXPECT_EQ(order(), "P2:0") << "the id is the position the dialog shows";
    const int32_t afterRemovals = plan.changeCount;
    plan.removeById(5);
    EXPECT_EQ(plan.changeCount, afterRemovals) << "an id no point has changes nothing";
}

// The two points to drop stand on both sides of B, so the removal has to cope with a list that
// shrinks while it is searched. Each dropped point counts as a change of its own, hence count + 2.
TEST_F(PlanTest, ForgettingARoutineDropsItsPoints)
{
    entity->newPlanPoint(classes->driving("A"));
    entity->newPlanPoint(new PlanPoint("B"));
    entity->newPlanPoint(classes->driving("C"));
    const int32_t count = entity->plan->changeCount;
    entity->plan->forgetRoutine(classes->go);
    EXPECT_EQ(order(), "B:0");
    EXPECT_EQ(entity->plan->changeCount, count + 2);
}

// The entity is added to a scenario from addScenario instead of the fixture's own, since the
// routine's removal is expected to reach the scenarios of the database.
TEST_F(PlanTest, DeletingARoutineDropsThePointsThatRunItInTheDatabasesScenarios)
{
    ScnRep* demo = addScenario("Demo");
    EntRep* e = add(*demo, "E");
    e->newPlanPoint(classes->driving("A"));
    e->newPlanPoint(new PlanPoint("B"));
    classes->cls->methods->removeRoutine("go");
    ASSERT_EQ(e->plan->count(), 1);
    EXPECT_STREQ(e->plan->points[0]->name, "B");
    EXPECT_EQ(e->plan->points[0]->id, 0);
}

// Both points start at z = 1 with x = 500. The grounded one goes to 500 / 100 = 5; the other keeps
// its 1.
TEST_F(PlanTest, FittingTheScenarioToItsTerrainGroundsThePoints)
{
    std::vector<PlanPoint*> points = addPoints(2);
    for (PlanPoint* point : points)
        point->position = WCoord(WC_XYZ, 500.0, 0.0, 1.0);
    points[1]->grounded = 0;
    scenario.fitToTerrain();
    EXPECT_DOUBLE_EQ(points[0]->position.z, 5.0);
    EXPECT_DOUBLE_EQ(points[1]->position.z, 1.0);
}

TEST_F(PlanTest, DoneMarksComeOnlyForPointsOfThePlan)
{
    std::vector<PlanPoint*> points = addPoints(3);
    PlanDef& plan = *entity->plan;
    const int32_t count = plan.changeCount;
    // The indexes just outside a plan of three points, -1 and 3, must mark nothing.
    for (int index : {-1, 3}) {
        plan.routineDone(index);
        for (PlanPoint* point : points)
            EXPECT_EQ(point->done, 0) << index;
    }
    plan.routineDone(1);
    EXPECT_EQ(points[1]->done, 1);
    EXPECT_EQ(points[0]->done + points[2]->done, 0);
    plan.planDone();
    for (PlanPoint* point : points)
        EXPECT_EQ(point->done, 1);
    // Done marks are run-time state and leave changeCount alone.
    EXPECT_EQ(plan.changeCount, count);
    // A plan without points or entity must accept planDone too.
    PlanDef empty;
    empty.planDone();
    EXPECT_EQ(empty.count(), 0);
}

TEST_F(PlanTest, TheLengthRunsFromTheEntityThroughEveryPoint)
{
    entity->rec->setX(100.0);
    entity->rec->setY(200.0);
    entity->rec->setZ(10.0);
    PlanPoint* first = addPoints(1)[0];
    // The offsets from the entity are 3, 4 and 12, so the leg is the root of 9 + 16 + 144 = 169,
    // which is 13.
    first->position = WCoord(WC_XYZ, 103.0, 204.0, 22.0);
    EXPECT_FLOAT_EQ(entity->plan->length(), 13.0f) << "3, 4, 12";

    PlanPoint* second = addPoints(1)[0];
    // 10 further along y, so the total grows from 13 to 23.
    second->position = WCoord(WC_XYZ, 103.0, 214.0, 22.0);
    EXPECT_FLOAT_EQ(entity->plan->length(), 23.0f);

    // A leg from a geodetic point is measured on the earth.
    const WCoord a(WC_LLA, 50.0, 8.0, 0.0);
    const WCoord b(WC_LLA, 50.2, 8.5, 0.0);
    // Placed exactly on the entity, so the first leg is 0 and only the two legs checked below
    // count.
    first->position = WCoord(WC_XYZ, 100.0, 200.0, 10.0);
    second->position = a;
    addPoints(1)[0]->position = b;
    // The last 100 is the squared height difference: the first point is at 10 and a is at 0.
    const double toA = std::sqrt((a.x - 100.0) * (a.x - 100.0) + (a.y - 200.0) * (a.y - 200.0) + 100.0);
    EXPECT_NEAR(entity->plan->length(), toA + WCoord::distanceTo(a, b), 0.5);
    // Guards the check above: taken in plain degrees, the two places would be only about 0.54
    // apart.
    EXPECT_GT(WCoord::distanceTo(a, b), 10000.0);
}

// ---------------------------------------------------------------------------------------
// Points on the map

TEST_F(PlanTest, APointIsHitWithinFivePixelsAndSelectedOnlyStrictlyInsideARectangle)
{
    PlanPoint* point = addPoints(1)[0];
    // Adding the point selected it; the selection is cleared so that a hit can be seen to set it.
    entity->plan->unselectAll();
    // The offset (3, 4) is exactly 5 away and misses, as does (5, 0). The limit is therefore
    // exclusive and is a straight distance; a test of dx and dy one by one would accept (3, 4).
    const struct {
        double dx, dy;
        bool hit;
    } clicks[] = {{0, 0, true}, {4.9, 0, true}, {0, 4.9, true}, {5, 0, false}, {0, 5, false}, {3, 4, false}, {-5, 0, false}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        point->selected = 0;
        // The click stays at 200, 100 and the point is moved around it.
        point->position = worldAt(200 + c.dx, 100 + c.dy);
        EXPECT_EQ(point->pointedBy(200, 100, 0), c.hit ? point : nullptr);
        EXPECT_EQ(point->selected, c.hit ? 1 : 0);
    }
    point->position = worldAt(200, 100);
    // The second box has its corners swapped and must still select. In the last two the point lies
    // on an edge, x = 200 or y = 100, which does not count as inside.
    const struct {
        int x1, y1, x2, y2, selected;
    } boxes[] = {{190, 90, 210, 110, 1}, {210, 110, 190, 90, 1}, {200, 90, 210, 110, 0}, {190, 90, 210, 100, 0}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(testing::Message() << b.x1 << "," << b.y1 << "," << b.x2 << "," << b.y2);
        point->selected = 0;
        EXPECT_EQ(point->selectInRect(b.x1, b.y1, b.x2, b.y2), b.selected);
        EXPECT_EQ(point->selected, b.selected);
    }
}

// Plays the editor plug-in for the placing test. It answers 1 only for code 33 on a plan point and
// writes a place that is easy to recognise: screen 12, 34 becomes 120, 340 at altitude 77. Other
// calls get 0 and leave the pick as it was.
int editorPlace(Draw* draw, void* object, int code)
{
    auto* point = static_cast<PlanPoint*>(object);
    if (code != 33 || point->type != PlanPoint::kType)
        return 0;
    draw->pick.x = draw->pick.screenX * 10.0;
    draw->pick.y = draw->pick.screenY * 10.0;
    draw->pick.altitude = 77.0;
    return 1;
}

TEST_F(PlanTest, PlacingAndMovingAPoint)
{
    PlanPoint* point = addPoints(1)[0];
    const WCoord under = worldAt(300, 200);

    point->setScreenPos(300, 200);
    EXPECT_DOUBLE_EQ(point->position.x, under.x);
    EXPECT_DOUBLE_EQ(point->position.y, under.y);
    EXPECT_DOUBLE_EQ(point->position.z, under.x / 100.0) << "grounded: the terrain's altitude";
    EXPECT_EQ(point->position.kind, WC_XYZ);

    point->grounded = 0;
    point->position.z = 5.0;
    point->setScreenPos(310, 200);
    EXPECT_DOUBLE_EQ(point->position.z, 5.0) << "not grounded: its own altitude";

    const WCoord before = point->position;
    // The point was last put at screen 310, 200, so an offset of 20, -10 should bring it to 330,
    // 190.
    point->translate(20, -10);
    EXPECT_NEAR(point->position.x, worldAt(330, 190).x, 1e-6);
    EXPECT_NEAR(point->position.y, worldAt(330, 190).y, 1e-6);
    scenario.terrain->setZoom(4.0f);
    const WCoord atZoom4 = point->position;
    point->translate(20, 0);
    // The expected step is the difference of two screen points at the new zoom, so the centre of
    // the map drops out.
    EXPECT_NEAR(point->position.x - atZoom4.x, (worldAt(20, 0).x - worldAt(0, 0).x), 1e-6)
        << "the offset follows the zoom";

    // A locked point ignores both ways of moving it.
    point->locked = 1;
    const WCoord held = point->position;
    point->setScreenPos(50, 50);
    point->translate(30, 30);
    EXPECT_EQ(point->position.x, held.x);
    EXPECT_EQ(point->position.y, held.y);
    // Shows that the earlier moves did shift the point, so the two checks above do not just
    // compare a place it never left.
    EXPECT_NE(held.x, before.x);

    point->locked = 0;
    // In the editor view the place comes from the bound plug-in function instead of the terrain's
    // conversion.
    mainView.viewMode = OpenGlLib::kEditorView;
    db.plugins.calls[Plugin::kEditor3D].bindFunction(editorPlace);
    // A grounded point takes the altitude of the pick, 77. The other keeps its own, which is why z
    // goes back to 5 in each round.
    for (int32_t grounded : {1, 0}) {
        SCOPED_TRACE(grounded);
        point->grounded = grounded;
        point->position.z = 5.0;
        point->setScreenPos(12, 34);
        EXPECT_EQ(point->position.x, 120.0);
        EXPECT_EQ(point->position.y, 340.0);
        EXPECT_EQ(point->position.z, grounded ? 77.0 : 5.0);
    }
}

TEST_F(PlanTest, DraggingWithoutFeaturesPlacesThePointAndDropsItsHook)
{
    PlanPoint* point = addPoints(1)[0];
    // Both hook fields are given values other than -1, so that the reset by drag can be seen.
    point->hookId = 4;
    point->hookKind = 2;
    point->drag(300, 200);
    EXPECT_DOUBLE_EQ(point->position.x, worldAt(300, 200).x);
    EXPECT_EQ(point->hookId, -1);
    EXPECT_EQ(point->hookKind, -1);
    EXPECT_EQ(point->endDrag(), 1);
}

// ---------------------------------------------------------------------------------------
// Copies

TEST_F(PlanTest, ADesignCopyClonesEachSetAndARunCopySharesIt)
{
    PlanPoint* source = entity->newPlanPoint(classes->driving());
    ClassWithRoutine::setSpeed(*source, "9");

    // The clone is not part of a plan, so the test owns it. clone() returns a base pointer, hence
    // the cast.
    std::unique_ptr<PlanPoint> clone(static_cast<PlanPoint*>(source->clone()));
    ASSERT_NE(clone->parameters, nullptr);
    EXPECT_NE(clone->parameters, source->parameters);
    // The copied set has to name the clone as its object, not the source it was made from.
    EXPECT_EQ(clone->parameters->object, clone.get());
    EXPECT_STREQ(ClassWithRoutine::speedOf(*clone), "9");
    EXPECT_EQ(clone->id, source->id);
    EXPECT_EQ(clone->routine, classes->go);

    UsrInterface* shared = source->parameters;
    PlanPoint* runCopy = source->runtimeClone();
    EXPECT_EQ(runCopy->parameters, shared);
    // The count covers the users besides the owner: 0 with the source alone, 1 while the run copy
    // exists.
    EXPECT_EQ(shared->shareCount, 1);
    EXPECT_EQ(runCopy->desc.text, nullptr);
    // Deleted by hand so that the lines below can look at the source afterwards: the run copy must
    // give back its share without destroying the set.
    delete runCopy;
    EXPECT_EQ(shared->shareCount, 0);
    EXPECT_EQ(source->parameters, shared) << "the set stays with the source";
    EXPECT_STREQ(ClassWithRoutine::speedOf(*source), "9");
}

TEST_F(PlanTest, RunStartCommitsAndRunStopReverts)
{
    PlanPoint* point = entity->newPlanPoint(classes->driving());
    // Both marks are set beforehand so that run start can be seen to clear them.
    point->runFlag = 1;
    point->done = 1;
    ClassWithRoutine::setSpeed(*point, "3");
    entity->runStart();
    EXPECT_EQ(point->runFlag, 0);
    EXPECT_EQ(point->done, 0);
    // Run start stores the current value, 3, as the committed one. The edit to 8 below is then
    // undone by run stop, which goes back to it.
    EXPECT_STREQ(point->parameters->find("go")->item(0)->committedValue, "3");

    ClassWithRoutine::setSpeed(*point, "8");
    point->done = 1;
    entity->runStop();
    EXPECT_EQ(point->done, 0);
    EXPECT_STREQ(ClassWithRoutine::speedOf(*point), "3") << "the run's edits are dropped";
}

TEST_F(PlanTest, AnEntityCopyCarriesItsOwnPlan)
{
    PlanPoint* source = entity->newPlanPoint(classes->driving());
    entity->plan->restartAtEnd = 1;
    std::unique_ptr<EntRep> copy(new EntRep(entity));
    ASSERT_NE(copy->plan, nullptr);
    EXPECT_NE(copy->plan, entity->plan);
    // The back pointers of the copied plan and its points must lead to the new entity; one left on
    // the old entity would tie the two together.
    EXPECT_EQ(copy->plan->entity, copy.get());
    EXPECT_EQ(copy->plan->restartAtEnd, 1);
    ASSERT_EQ(copy->plan->count(), 1);
    PlanPoint* copied = copy->plan->points[0];
    EXPECT_NE(copied, source);
    EXPECT_EQ(copied->entity, copy.get());
    EXPECT_EQ(copied->plan, copy->plan);
    EXPECT_NE(copied->parameters, source->parameters);
    EXPECT_GT(copy->plan->changeCount, 1);
}

} // namespace
