/*
 * Opens copies of the staged Demo database and checks that it loads without messages, saves back
 * unchanged, holds the expected scenario, logic and knowledge, and paints its event label. Each
 * test first selects the id mode, then copies the Demo folder into the fixture's own database
 * folder and opens it there, so the staged files are never written to. Later checks reach the
 * objects by name through the open database, and the pointers they get belong to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "PluginFolder.h"
#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "database/BaseObj.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/DatabaseFixture.h"

namespace {

using DemoDatabaseTest = DatabaseTest;

TEST_F(DemoDatabaseTest, TheShippedDemoOpensQuietlyAndSavesToTheSameBytes)
{
    setIdMode(0);  // ids from the database's own id file, as in the program
    // A plug-in folder whose libraries load in this program.
    PluginFolder plugins(testPath("STUB_PLUGINS"));
    const std::string shipped = stagedPath("/Data/Db/Demo");
    // Without the recursive option this copies the files directly in the folder and no subfolders.
    // The save below overwrites this copy, which leaves the shipped folder intact as the reference
    // to compare with.
    std::filesystem::copy(shipped, dbs_.file("Demo"));
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    // The streamed text is evaluated only if the expectation fails, and then the list holds at
    // least one message, so indexing its first element is valid.
    EXPECT_TRUE(messages.messages.empty()) << messages.messages[0].text;
    ASSERT_EQ(db.scenarios.nbElem(), 1);
    EXPECT_EQ(db.logics.members.nbElem(), 1);
    EXPECT_EQ(db.options.movingEnt, 1);
    // The expected path is built from the install folder at run time, as that folder differs from
    // one machine to another.
    EXPECT_STREQ(db.options.simPath, (std::string(getInstallDir()) + "/Runtime").c_str());

    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_TRUE(messages.messages.empty());
    std::map<std::string, std::string> saved = folderBytes(dbs_.file("Demo"));
    std::map<std::string, std::string> expected = folderBytes(shipped);
    // The shipped plug-in file is empty, as a database without one: the save writes the defaults.
    EXPECT_EQ(expected["Demo.plg"], "");
    // Only the start of the defaults is compared; the rest of the plug-in file may change without
    // failing here.
    EXPECT_TRUE(saved["Demo.plg"].starts_with("490\nGridDraw\ndef_grid.dll\n***\nElevDraw\n")) << saved["Demo.plg"];
    // The plug-in file is the one expected difference, so it leaves both maps. What remains is
    // compared by file name and content, so a file missing from or added by the save fails too.
    saved.erase("Demo.plg");
    expected.erase("Demo.plg");
    EXPECT_EQ(saved, expected);
}

// What the README says the Demo holds.
TEST_F(DemoDatabaseTest, TheShippedDemoHoldsAScenarioAPatrolLogicAndAWatchKnowledge)
{
    setIdMode(0);
    std::filesystem::copy(stagedPath("/Data/Db/Demo"), dbs_.file("Demo"));
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    ScnRep* scenario = db.getScenario("Scenario_1");
    ASSERT_NE(scenario, nullptr);
    ASSERT_NE(scenario->catalog, nullptr);
    std::set<std::string> kinds;
    // A set makes the order of the catalog irrelevant.
    for (EntRep* kind : *scenario->catalog)
        kinds.insert(kind->name);
    EXPECT_EQ(kinds, (std::set<std::string>{"Drone", "Rover"}));

    auto* logic = static_cast<LogkRep*>(db.logics.find("Patrol", nullptr));
    auto* knowledge = static_cast<KnowRep*>(db.knowledges.find("Watch", nullptr));
    ASSERT_NE(logic, nullptr);
    ASSERT_NE(knowledge, nullptr);
    ASSERT_EQ(scenario->entities.nbElem(), 3);
    std::set<std::string> usedKinds;
    for (EntRep* entity : scenario->entities) {
        // Has to stop the test on null, because the next line builds a std::string from the key.
        ASSERT_NE(entity->catalogKey, nullptr) << entity->name;
        usedKinds.insert(entity->catalogKey.get());
        EXPECT_TRUE(entity->hasLogicDef("Patrol")) << entity->name;
        EXPECT_TRUE(entity->hasKnowDef("Watch")) << entity->name;
    }
    // Three entities share two kinds, so equal sets mean that each kind is used at least once and
    // that no entity has a kind outside the catalog.
    EXPECT_EQ(usedKinds, kinds);

    EXPECT_EQ(logic->count(TaskRep::kType), 2);
    EXPECT_EQ(logic->count(StateRep::kType), 1);
    EXPECT_EQ(logic->count(ChoiceRep::kType), 1);
    auto* leave = static_cast<BaseObj*>(logic->find(TaskRep::kType, "Leave", nullptr));
    ASSERT_NE(leave, nullptr);
    EXPECT_NE(leave->getPoint(kEntryPoint), nullptr);
    // The choice leads on through its yes and no arrows; every transition has both ends.
    auto* again = static_cast<ChoiceRep*>(logic->find(ChoiceRep::kType, "Again", nullptr));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->yes->target, leave);
    EXPECT_EQ(again->no->target, logic->find(StateRep::kType, "Rest", nullptr));
    // The flags gather over all links, so the order of the list doesn't matter: one timed link and
    // one waiting for "arrived" are enough, while each link must still be closed.
    bool onTime = false;
    bool onEvent = false;
    for (BaseObj* item : *logic->links.getList()) {
        auto* link = static_cast<LinkRep*>(item);
        EXPECT_EQ(link->isClosed(), 1) << link->name;
        onTime = onTime || link->timeKind == TriggerRep::kFixedTime;
        // The event names are looked at only for a link that reacts to an event.
        onEvent = onEvent || (link->reactionKind == TriggerRep::kOnEvent && std::string(link->reactNames) == "arrived");
    }
    EXPECT_TRUE(onTime);
    EXPECT_TRUE(onEvent);

    // Stops on an empty list before its first element is read below.
    ASSERT_EQ(knowledge->contexts.members.nbElem(), 1);
    EXPECT_EQ(static_cast<CntxtRep*>(knowledge->contexts.members[0])->rules.nbElem(), 1);
}

// "Back" waits for "arrived": its painted trigger label names the event.
TEST_F(DemoDatabaseTest, TheDemoPatrolsBackTransitionShowsTheEventItWaitsFor)
{
    setIdMode(0);
    std::filesystem::copy(stagedPath("/Data/Db/Demo"), dbs_.file("Demo"));
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    auto* logic = static_cast<LogkRep*>(db.logics.find("Patrol", nullptr));
    ASSERT_NE(logic, nullptr);
    CanvasRecorder canvas;
    logic->draw(&canvas, 1);
    const std::vector<std::string> texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Back"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "e: arrived"), texts.end());
    // The search compares whole texts, so "e: arrived" doesn't match here; only a label painted
    // without its event name would.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "e: "), texts.end());
}

} // namespace
