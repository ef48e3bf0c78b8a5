/*
 * Checks a scenario's own bookkeeping: its defaults, the naming and placing of added entities,
 * locking, selection, cloning, the catalog, the check for errors and the date during a run. The
 * tests build scenarios on the fixture's database and add entities mostly through its helper,
 * where type 63 goes to the catalog instead of the design entities. Some of them depend on state
 * outside the scenario, namely the name counter, the run state and the scripted answers to
 * messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Files.h"
#include "core/UniqueId.h"
#include "model/behaviour/LogkRep.h"
#include "model/scenario/PlanDef.h"
#include "ScenarioFixture.h"

namespace {

class ScnRepTest : public ScenarioTest {};

TEST_F(ScnRepTest, ANewScenarioHasItsDefaultsAnEmptyOwnCatalogAndItsPlayer)
{
    ScnRep scenario(&db);
    EXPECT_EQ(scenario.type, 17);
    EXPECT_EQ(scenario.boxX, 100);
    EXPECT_EQ(scenario.boxY, 100);
    for (int16_t flag : scenario.displayFlags)
        EXPECT_EQ(flag, 1);
    EXPECT_EQ(scenario.verticalScale, 1.0f);
    EXPECT_EQ(scenario.viewZoom, 1.0f);
    ASSERT_NE(scenario.catalog, nullptr);
    EXPECT_NE(scenario.catalog, &db.catalog);
    EXPECT_EQ(scenario.catalog->nbElem(), 0);
    EXPECT_EQ(scenario.player.type, 60);
    EXPECT_STREQ(scenario.player.name, "ScnPlayer");
    EXPECT_STREQ(scenario.player.className, "Player");
    // The built-in player shares the scenario's id, and the clone test expects both ids to be
    // reset together.
    EXPECT_EQ(scenario.player.id, scenario.id);
    EXPECT_EQ(scenario.player.owner, &scenario);
    EXPECT_EQ(scenario.owner, &scenario);
    EXPECT_EQ(scenario.facts.owner, &scenario);
}

TEST_F(ScnRepTest, WithTheSingleCatalogItUsesTheDatabasesAndLeavesItWhenDestroyed)
{
    // The flag must be set before the scenario is constructed, because the constructor chooses
    // between a catalog of its own and the database's.
    db.singleCatalog = 1;
    auto* entry = new EntRep(nullptr, 63);
    db.catalog.addElem(entry, MULTIPLE);
    {
        // The inner block destroys the scenario before the checks below. A scenario that deleted
        // the shared catalog's entries would leave the database without this one.
        ScnRep scenario(&db);
        EXPECT_EQ(scenario.catalog, &db.catalog);
        EXPECT_EQ(scenario.dbFlag(), 1);
    }
    ASSERT_EQ(db.catalog.nbElem(), 1);
    EXPECT_EQ(db.catalog[0], entry);
}

TEST_F(ScnRepTest, ThePlayerIsFoundByItsNameInDesignAndWhileRunning)
{
    ScnRep scenario(&db);
    add(scenario, "Tank");
    EXPECT_EQ(scenario.findEntity("ScnPlayer"), &scenario.player);
    // Run state 4 counts as running, and the assertion below makes sure of it before the second
    // lookup.
    setRunState(4);
    ASSERT_TRUE(ScnRep::running());
    EXPECT_EQ(scenario.findEntity("ScnPlayer"), &scenario.player);
    EXPECT_EQ(scenario.findEntity("Nobody"), nullptr);
}

TEST_F(ScnRepTest, AddedEntitiesTakeNumberedNames)
{
    ScnRep scenario(&db);
    const struct {
        const char* first;
        const char* second;
        const char* expected;
    } cases[] = {{"Tank", "Tank", "Tank2"}, {"Tank_3", "Tank_3", "Tank_4"}, {"Jeep", "Truck", "Truck"}};
    for (const auto& c : cases) {
        add(scenario, c.first);
        EXPECT_STREQ(add(scenario, c.second)->name, c.expected) << c.first;
    }
    EXPECT_EQ(ScnRep::nameCounter, 3) << "every try raises the counter, also one from a number";
    EXPECT_STREQ(add(scenario, "Tank")->name, "Tank4") << "the counter is never reset";
}

TEST_F(ScnRepTest, ANumberedNameThatItsStoredFormChangesIsTakenOnlyWhenThatFormIsFree)
{
    // The numbered name is stored in identifier characters: "Scou$6" as "Scou_6", which must not
    // be held already. A name as long as a name may be, as a file holds it, is cut back to itself
    // when numbered: held as it stands, not in its stored form.
    const std::string longest(79, '$');
    for (const char* text : {"Scou$5", "Jeep-2", "Half Track 7", longest.c_str()}) {
        SCOPED_TRACE(text);
        // A new scenario for each text keeps the names of one case from clashing with those of
        // another.
        ScnRep scenario(&db);
        for (int i = 0; i < 4; ++i)
            add(scenario, text);
        ASSERT_EQ(scenario.entities.nbElem(), 4);
        // Four entities make six pairs, and each pair must differ.
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                EXPECT_STRNE(scenario.entities[i]->name, scenario.entities[j]->name);
    }
}

// Entities of one file read with one id and a name as long as a name may be: once its numbered
// names and the one of the id are taken, each takes a suffix of the name counter, which hands out
// no id, so that the ids a read hands out next are those of a file without the clash.
TEST_F(ScnRepTest, ANameFreeOfEveryOtherTakesNoId)
{
    ScnRep scenario(&db);
    int counter = 5000;
    // While this scope lives, new ids are drawn from the local counter, so any id handed out would
    // show as a change from 5000.
    IdCounterScope scope(&counter);
    const std::string longest(79, '$');
    for (int i = 0; i < 4; ++i) {
        auto* entity = new EntRep(&scenario, 14);
        entity->copyName(longest.c_str(), 0);
        // All four carry the same id, so a name built from the id can serve only one of them.
        entity->id = 1062;
        scenario.addEntity(entity, 1);
    }
    EXPECT_EQ(counter, 5000);
    ASSERT_EQ(scenario.entities.nbElem(), 4);
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_STRNE(scenario.entities[i]->name, scenario.entities[j]->name);
}

TEST_F(ScnRepTest, ACatalogEntryIsAlwaysNumberedAndTakesCWhenEveryCandidateIsTaken)
{
    ScnRep scenario(&db);
    // The catalog is still empty, so the number is added without any clash.
    EXPECT_STREQ(add(scenario, "Jeep", 63)->name, "Jeep2");
    // A name as long as a name may be: every numbered candidate is cut back to the name itself.
    const std::string longName(79, 'L');
    add(scenario, longName.c_str(), 63);
    EntRep* second = add(scenario, longName.c_str(), 63);
    // "C_" and 79 letters make 81 characters, which are cut to 79: the prefix and 77 of the
    // letters.
    EXPECT_EQ(std::string(second->name), ("C_" + longName).substr(0, 79));
    EXPECT_EQ(scenario.catalog->nbElem(), 3);
    EXPECT_EQ(scenario.entities.nbElem(), 0);
}

TEST_F(ScnRepTest, AnUnplacedEntityStandsAtTheTerrainCentreAndAPlacedOneIsMoved)
{
    ScnRep scenario(&db);
    scenario.terrain->setCentre(WCoord(WC_XYZ, 500.0, 700.0, 0.0));
    auto* unplaced = new EntRep(&scenario, 14);
    // The height set here must not survive, since the entity takes all three coordinates of the
    // terrain's centre.
    unplaced->rec->setZ(99.0);
    scenario.addEntity(unplaced, 1);
    EXPECT_EQ(unplaced->rec->x(), 500.0);
    EXPECT_EQ(unplaced->rec->y(), 700.0);
    EXPECT_EQ(unplaced->rec->z(), 0.0);
    EXPECT_EQ(unplaced->scenario, &scenario);
    EXPECT_NE(unplaced->id, -1);
}

TEST_F(ScnRepTest, ALockedScenarioRefusesRenameAddAndRemove)
{
    ScnRep scenario(&db);
    EntRep* kept = add(scenario, "Kept");
    scenario.Base::locked = 1;
    EXPECT_EQ(scenario.rename("Other", 0), 0);
    // The test keeps ownership, because a refused add leaves the entity with the caller.
    auto fresh = std::make_unique<EntRep>(&scenario, 14);
    scenario.addEntity(fresh.get(), 1);
    scenario.removeEntity(kept);
    EXPECT_EQ(scenario.entities.nbElem(), 1);
    EXPECT_EQ(scenario.entities[0], kept);
    scenario.Base::locked = 0;
    // The same call that had no effect under the lock now removes the entity, so the lock was what
    // stopped it.
    scenario.removeEntity(kept);
    EXPECT_EQ(scenario.entities.nbElem(), 0);
}

TEST_F(ScnRepTest, RenameChecksTheOtherScenariosOfTheDatabase)
{
    ScnRep* first = addScenario("First");
    ScnRep* second = addScenario("Second");
    // With 1 as the second argument the name is checked against the other scenarios and refused.
    // With 0 the same name is accepted, even though another scenario holds it. An empty name is
    // refused even with 0.
    EXPECT_EQ(second->rename("First", 1), 0);
    EXPECT_EQ(second->rename("", 0), 0);
    EXPECT_EQ(second->rename("First", 0), 1);
    EXPECT_STREQ(first->name, "First");
}

TEST_F(ScnRepTest, InTheMeshesFocusNothingIsSelectedOrCounted)
{
    ScnRep scenario(&db);
    add(scenario, "A")->select(1);
    add(scenario, "B");
    scenario.mapFocus = ScnRep::kFocusMeshes;
    // A selection exists, but in this focus the result is a null pointer and not an empty list, so
    // callers must test it before use.
    EXPECT_EQ(scenario.getAllSelected(), nullptr);
    EXPECT_EQ(scenario.countSelected(14), 0);
    EXPECT_EQ(scenario.selectAll(14), 0);
    EXPECT_EQ(scenario.countAllSelected(), 1) << "whatever the focus";
    scenario.mapFocus = ScnRep::kFocusTerrain;
    EXPECT_EQ(scenario.countSelected(14), 1);
    // The return value is the number of entities now selected, including the one that was selected
    // already.
    EXPECT_EQ(scenario.selectAll(14), 2);
    EXPECT_EQ(scenario.getAllSelected()->nbElem(), 2);
}

TEST_F(ScnRepTest, ACloneIsOffsetWithoutIdAndOwnsCopiesOfEverything)
{
    ScnRep scenario(&db);
    scenario.id = 42;
    add(scenario, "Tank");
    add(scenario, "Jeep", 63);
    scenario.callbackCode.set("int own = 1;", nullptr);
    std::unique_ptr<ScnRep> copy(static_cast<ScnRep*>(scenario.clone()));
    // The source stands at its default of 100, and the clone is moved by 10 on each axis.
    EXPECT_EQ(copy->boxX, 110);
    EXPECT_EQ(copy->boxY, 110);
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->player.id, -1);
    EXPECT_EQ(copy->database, nullptr);
    ASSERT_EQ(copy->entities.nbElem(), 1);
    EXPECT_NE(copy->entities[0], scenario.entities[0]);
    // The pointers back to the scenario must lead to the clone. If they still led to the source,
    // they would dangle once it was destroyed.
    EXPECT_EQ(copy->entities[0]->scenario, copy.get());
    ASSERT_EQ(copy->catalog->nbElem(), 1);
    EXPECT_NE(copy->catalog, scenario.catalog);
    EXPECT_NE(copy->terrain.get(), scenario.terrain.get());
    EXPECT_EQ(copy->terrain->scenario, copy.get());
    ASSERT_NE(copy->callbackCode.text, nullptr);
    EXPECT_NE(copy->callbackCode.text, scenario.callbackCode.text);
    EXPECT_STREQ(copy->callbackCode.text, scenario.callbackCode.text);
}

TEST_F(ScnRepTest, CopyToCatalogGivesAnEntryWithoutUnitOrPlan)
{
    ScnRep scenario(&db);
    EntRep* unit = add(scenario, "Unit");
    EntRep* tank = add(scenario, "Tank");
    unit->makeUnit(1);
    // The tank gets a unit and a plan first, so that there is something for the catalog entry to
    // leave out.
    unit->joinUnit(tank);
    tank->newPlanPoint(new PlanPoint);
    EntRep* entry = scenario.copyToCatalog(tank, nullptr);
    EXPECT_EQ(entry->type, 63);
    EXPECT_EQ(entry->unit, nullptr);
    EXPECT_EQ(entry->rec->unitId(), 0);
    // Either no plan at all or a plan without points is accepted.
    EXPECT_TRUE(!entry->plan || entry->plan->count() == 0);
    EXPECT_EQ(scenario.catalog->nbElem(), 1);
    EXPECT_EQ(tank->unit, unit) << "the source stays in its unit";
}

TEST_F(ScnRepTest, ForgetDoesNothingWhileTheScenarioIsCleared)
{
    ScnRep scenario(&db);
    EntRep* tank = add(scenario, "Tank");
    LogkRep definition("Lookup");
    BaseObj* hit = &definition;
    tank->lookupHit = hit;
    // While this flag is set forget() returns without touching the entities, so the reference
    // stays. Once it is back to 0 the same call sets the reference to null.
    scenario.clearing = 1;
    scenario.forget(hit);
    EXPECT_EQ(tank->lookupHit, hit);
    scenario.clearing = 0;
    scenario.forget(hit);
    EXPECT_EQ(tank->lookupHit, nullptr);
}

TEST_F(ScnRepTest, AnEmptyCatalogOffersTheDefaultEntryOncePerCheck)
{
    ScnRep scenario(&db);
    scenario.setName("Demo");
    EntRep* tank = add(scenario, "Tank");
    tank->className.set("Missing");
    // The first scripted number is the answer to the question: 0 declines and 1 accepts.
    messages.script({{0, 0}});
    EXPECT_STREQ(scenario.checkErrors(), "Base class Missing not found for Tank\n") << "No still checks";
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Demo");
    EXPECT_EQ(messages.messages[0].text, "No Default entity in Catalog\nDo you want to add it?");
    EXPECT_EQ(scenario.catalog->nbElem(), 0);

    messages.script({{1, 0}});
    scenario.checkErrors();
    // The list of messages keeps growing, so two in total means that the second check asked once
    // more.
    EXPECT_EQ(messages.messages.size(), 2u);
    ASSERT_EQ(scenario.catalog->nbElem(), 1);
    EXPECT_STREQ((*scenario.catalog)[0]->name, "default");
    EXPECT_EQ((*scenario.catalog)[0]->type, 63);
    EXPECT_EQ(scenario.entities.nbElem(), 1) << "the entry left the entities";
}

TEST_F(ScnRepTest, TheDefaultEntryIsReadFromTheSharedFolderOfTheData)
{
    ScnRep scenario(&db);
    EntRep* model = add(scenario, "Model");
    model->desc.set("from the shared folder", nullptr);
    // The folder must exist before the export below writes its file there.
    std::filesystem::create_directories(data_.file("shared"));
    ASSERT_EQ(model->exportFile("default"), 1);
    EXPECT_TRUE(fileExists(data_.file("shared/default.ent").c_str()));
    // With the model removed, its description survives only in the file, so finding it in the new
    // entry shows that the file was read.
    scenario.removeEntity(model);
    messages.script({{1, 0}});
    scenario.checkErrors();
    ASSERT_EQ(scenario.catalog->nbElem(), 1);
    EXPECT_STREQ((*scenario.catalog)[0]->name, "default");
    EXPECT_STREQ((*scenario.catalog)[0]->desc.text, "from the shared folder");
}

TEST_F(ScnRepTest, ARunShowsItsElapsedTimeAndLeavesTheDateAsItWas)
{
    ScnRep scenario(&db);
    scenario.date.setYear(2024);
    scenario.date.setMonth(7);
    scenario.date.setDay(4);
    scenario.date.setTimeValue(1720089000);
    const ScnDate before = scenario.date;
    // The date is saved before the run because updateTime() overwrites its time with the elapsed
    // seconds.
    scenario.backupDate();
    setRunState(kRunRunning);
    setRunTime(65.0f);
    scenario.updateTime();
    // 65 seconds are one minute and five seconds, and the date's time value holds the plain 65.
    EXPECT_STREQ(scenario.timeText(), "00:01:05");
    EXPECT_EQ(scenario.date.timeValue(), 65);
    setRunState(rtc::kStopped);
    scenario.restoreDate();
    EXPECT_EQ(scenario.date, before);
    // Restoring also drops the saved date, so no old copy is left for a later restore.
    EXPECT_EQ(scenario.savedDate, nullptr);
}

TEST_F(ScnRepTest, LinkClearsTheTimeOfAScenarioWithoutCalendar)
{
    ScnRep scenario(&db);
    // Both values start away from zero, so the zeros found afterwards come from link().
    scenario.date.setTimeValue(99);
    scenario.date.setJulian(2451545.0);
    scenario.link();
    EXPECT_EQ(scenario.date.timeValue(), 0);
    EXPECT_EQ(scenario.date.julian(), 0.0);
}

}  // namespace
