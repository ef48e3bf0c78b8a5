// The road network dialog and the road dialog without their windows: the rows and fields they
// show and store, and their commands on the roads of a scenario read from a hand-made file.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/MessageRecorder.h"
#include "core/ProgressRecorder.h"
#include "core/Wording.h"
#include "database/CurrentObjects.h"
#include "database/MainHooksRecorder.h"
#include "editors/terrain/RoadEditor.h"
#include "editors/terrain/RoadNetEditor.h"
#include "model/scenario/ScnRep.h"
#include "terrain/RoadMgr.h"
#include "terrain/TerrainRep.h"
#include "tests/database/SqlFixtures.h"

namespace {

// Fixture for both dialogs on one network. They find it through the global currentScenario and
// share currentRoad, so a road changed in one is seen by the other at its next fill. A test fills
// an editor, changes its fields, runs a command and compares the roads, the fields and the
// recorded messages and repaints.
class RoadEditorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The messages are compared word for word in English, so the wording has to be loaded
        // first. A failed assertion in SetUp also keeps the test body from running.
        ASSERT_EQ(wording().load("english"), 1);
        // Roads B (one strip at 10 m/s), A (none), Z (speed 0), Main (two) and Side (in the air).
        load();
        currentScenario = &scenario;
    }
    // Also called in the middle of a test to get the roads back as they are in the file. The count
    // of 5 would give away roads left over from before. Pointers and references to roads taken
    // earlier must not be used after it.
    void load()
    {
        network().clear();
        ASSERT_EQ(network().loadFile("Roads", fixturePath("/terrain").c_str(), "roads"), 1);
        ASSERT_EQ(network().roads.nbElem(), 5);
    }
    void TearDown() override
    {
        // Both globals point into this fixture, which is destroyed right after, so they are
        // cleared before another test can follow them.
        currentRoad = nullptr;
        currentScenario = nullptr;
    }
    RoadMgr& network() { return scenario.roads; }
    // The road must exist under this name at the time of the call, as the result is dereferenced.
    // A test that renames or deletes a road has to keep a reference or compare names() instead.
    RoadRep& road(const char* name)
    {
        RoadRep* found = network().findRoad(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Names in the order of the network, which is also the order of the rows in the network
    // dialog.
    std::vector<std::string> names()
    {
        std::vector<std::string> list;
        for (RoadRep* each : network().roads)
            list.push_back(each->name);
        return list;
    }
    // The road dialog's editor, filled from the road.
    RoadEditor& edit(const char* name)
    {
        roadEditor.setRoad(&road(name));
        roadEditor.fill();
        return roadEditor;
    }

    Running running;
    MessageRecorder messages;
    MainHooksRecorder hooks;
    // Declared before the editors, so the roads still exist while the editors are destroyed.
    ScnRep scenario{nullptr};
    RoadNetEditor netEditor;
    RoadEditor roadEditor;
};

TEST_F(RoadEditorsTest, TheRowsListEveryRoadInOrderAndARowClickMakesItsRoadCurrent)
{
    ASSERT_TRUE(netEditor.fill());
    // The time is length over speed: 100 m at 10 m/s is 10 s for B, and at 20 m/s 5 s for Side.
    // Without strips or with speed 0 there is no quotient, and the row shows 99999 s, which reads
    // as 1 day, 3 hours, 46 minutes and 39 seconds.
    EXPECT_EQ(netEditor.fields.rows, (std::vector<std::string>{
                                         "B [1 strips] for 0.10 km - travel time 00:00:10",
                                         "A [0 strips] for 0.00 km - travel time 1d-03:46:39",
                                         "Z [1 strips] for 0.10 km - travel time 1d-03:46:39",
                                         "Main [2 strips] for 0.20 km - travel time 00:00:14",
                                         "Side [1 strips] for 0.10 km - travel time 00:00:05",
                                     }));
    EXPECT_EQ(netEditor.fields.points, "4");
    EXPECT_FALSE(netEditor.fields.roadChosen);

    // Rows are chosen by index, so 1 is A. The choice sets the global current road, marks the road
    // as selected and repaints once.
    netEditor.select(1);
    EXPECT_EQ(currentRoad, &road("A"));
    EXPECT_TRUE(road("A").selected > 0);
    EXPECT_TRUE(netEditor.fields.roadChosen);
    EXPECT_EQ(hooks.repaints, 1);

    // -1 stands for no row: it takes the mark off the road, clears the current road and repaints
    // as well.
    netEditor.select(-1);
    EXPECT_EQ(currentRoad, nullptr);
    EXPECT_FALSE(road("A").selected > 0);
    EXPECT_FALSE(netEditor.fields.roadChosen);
    EXPECT_EQ(hooks.repaints, 2);
}

TEST_F(RoadEditorsTest, TheSettingsStoreAsTypedAndShowAsStored)
{
    // Each case types into the fields, checks the stored value and then what the next fill shows.
    // The cases run on one network without a reload, so settings pile up, and the unedited cost
    // code has to come before the case that stores its own. 12.3 comes back as 12.3000001907349
    // because it is kept as a float and shown with 15 digits. The default cost code is stored as a
    // null text.
    const struct {
        const char* what;
        std::function<void(RoadNetFields&)> type;
        std::function<bool(const RoadMgr&)> stored;
        std::function<bool(const RoadNetFields&)> shown;
    } cases[] = {
        {"navigation row 1", [](RoadNetFields& f) { f.navigationRow = 1; },
         [](const RoadMgr& n) { return n.mode == 1; }, [](const RoadNetFields& f) { return f.navigationRow == 1; }},
        {"no navigation row", [](RoadNetFields& f) { f.navigationRow = -1; },
         [](const RoadMgr& n) { return n.mode == -1; }, [](const RoadNetFields& f) { return f.navigationRow == -1; }},
        {"a distance of 12.3", [](RoadNetFields& f) { f.findDistance = "12.3"; },
         [](const RoadMgr& n) { return n.nodeDistance == 12.3f; },
         [](const RoadNetFields& f) { return f.findDistance == "12.3000001907349"; }},
        {"a distance of 150", [](RoadNetFields& f) { f.findDistance = "150"; },
         [](const RoadMgr& n) { return n.nodeDistance == 150.0f; },
         [](const RoadNetFields& f) { return f.findDistance == "150"; }},
        {"a distance not a number", [](RoadNetFields& f) { f.findDistance = "abc"; },
         [](const RoadMgr& n) { return n.nodeDistance == 0.0f; },
         [](const RoadNetFields& f) { return f.findDistance == "0"; }},
        {"a simplification with its unit", [](RoadNetFields& f) { f.simplification = "250m"; },
         [](const RoadMgr& n) { return n.simplification == 250; },
         [](const RoadNetFields& f) { return f.simplification == "250"; }},
        {"simplified off keeps the distance typed",
         [](RoadNetFields& f) {
             // The distance changes from the 250 of the case before to 300 while the box goes off,
             // so the check shows that it is stored even when it is not in use.
             f.showSimplified = false;
             f.simplification = "300";
         },
         [](const RoadMgr& n) { return n.showSimplified == 0 && n.simplification == 300; },
         [](const RoadNetFields& f) { return !f.showSimplified && f.simplification == "300"; }},
        {"draw ways off", [](RoadNetFields& f) { f.drawWays = false; },
         [](const RoadMgr& n) { return n.drawWays == 0; }, [](const RoadNetFields& f) { return !f.drawWays; }},
        {"the cost code unedited", [](RoadNetFields&) {}, [](const RoadMgr& n) { return n.costCode.text == nullptr; },
         [](const RoadNetFields& f) { return f.costCode == RoadMgr::defaultCostCode(); }},
        {"a cost code of its own", [](RoadNetFields& f) { f.costCode = "cost = 2;\n"; },
         [](const RoadMgr& n) { return n.costCode.text && std::string(n.costCode.text) == "cost = 2;\n"; },
         [](const RoadNetFields& f) { return f.costCode == "cost = 2;\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // store writes all the fields, so they are filled first; otherwise the ones a case leaves
        // alone would overwrite the network with old values.
        ASSERT_TRUE(netEditor.fill());
        c.type(netEditor.fields);
        netEditor.store();
        EXPECT_TRUE(c.stored(network()));
        // Filling again replaces the typed text, so the last check sees what came from the
        // network.
        ASSERT_TRUE(netEditor.fill());
        EXPECT_TRUE(c.shown(netEditor.fields));
    }
}

TEST_F(RoadEditorsTest, ApplyStoresRebuildsTheRoadsAndRepaints)
{
    ASSERT_TRUE(netEditor.fill());
    // A count of 1 stands for a change that is still waiting. apply brings it back to 0, which a
    // plain store would not show.
    network().changeCount = 1;
    netEditor.fields.simplification = "50";
    netEditor.apply();
    EXPECT_EQ(network().simplification, 50);
    EXPECT_EQ(network().changeCount, 0) << "the settings were applied";
    EXPECT_EQ(hooks.repaints, 1);
}

TEST_F(RoadEditorsTest, TheCommandsAskFirstAndFillAgain)
{
    ASSERT_TRUE(netEditor.fill());
    // Without a current road the command ends before it asks, so the record of questions stays
    // empty.
    EXPECT_FALSE(netEditor.deleteRoad());
    EXPECT_TRUE(messages.shown("question").empty()) << "no road is current";

    // Row 0 is B. Deleting it must also clear currentRoad, which would otherwise point to a road
    // that is gone, and fill the rows again.
    netEditor.select(0);
    messages.script({{1, 0}});
    EXPECT_TRUE(netEditor.deleteRoad());
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"Delete|Delete selected Road?"});
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "Z", "Main", "Side"}));
    EXPECT_EQ(currentRoad, nullptr);
    EXPECT_EQ(netEditor.fields.rows.size(), 4u);
    EXPECT_FALSE(netEditor.fields.roadChosen);

    messages.messages.clear();
    // With B gone, row 0 is A. The scripted 0 is the answer No.
    netEditor.select(0);
    messages.script({{0, 0}});
    EXPECT_FALSE(netEditor.deleteAll());
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"Warning|Delete All Roads?"});
    EXPECT_EQ(network().roads.nbElem(), 4);
    EXPECT_TRUE(netEditor.fields.roadChosen) << "No keeps the selection";
    // The selected road A is the one that optimize removes below, so the selection is dropped
    // first.
    netEditor.select(-1);

    // Optimize compares the roads with the terrain's area. Z, Main and Side have an end inside
    // this one and stay; A has no strips, so four roads become three.
    scenario.terrain = std::make_unique<TerrainRep>();
    scenario.terrain->worldWidth = 10000.0f;
    scenario.terrain->worldHeight = 10000.0f;
    messages.messages.clear();
    messages.script({{1, 0}});
    EXPECT_TRUE(netEditor.optimize());
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"Optimization|Remove all roads outside terrain?"});
    EXPECT_EQ(network().roads.nbElem(), 3) << "only the road without strips has no end inside";

    messages.script({{1, 0}});
    // Deleting all roads takes their points along, so no point is left without a road.
    EXPECT_TRUE(netEditor.deleteAll());
    EXPECT_EQ(network().roads.nbElem(), 0);
    EXPECT_EQ(network().points.nbElem(), 0);
    EXPECT_TRUE(netEditor.fields.rows.empty());
    EXPECT_EQ(netEditor.fields.points, "0");

    // Created just here, so it counts the progress of the next call alone. On an empty network
    // optimize still returns true.
    ProgressRecorder progress;
    messages.script({{1, 0}});
    EXPECT_TRUE(netEditor.optimize());
    EXPECT_EQ(progress.starts, 0) << "no road, no progress window";
}

TEST_F(RoadEditorsTest, WithoutAScenarioNothingIsFilledOrDone)
{
    currentScenario = nullptr;
    EXPECT_FALSE(netEditor.fill());
    EXPECT_EQ(netEditor.network(), nullptr);
    // A road is made current on purpose: the refusal below must come from the missing scenario and
    // not from a missing selection.
    currentRoad = &road("B");
    EXPECT_FALSE(netEditor.deleteRoad());
    EXPECT_FALSE(netEditor.deleteAll());
    // Neither command may ask when it has nothing to work on.
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(network().roads.nbElem(), 5);
}

TEST_F(RoadEditorsTest, RowsGoStaleWhenTheRoadsChangeElsewhere)
{
    ASSERT_TRUE(netEditor.fill());
    EXPECT_FALSE(netEditor.stale());
    // The road is removed behind the dialog's back, so its rows still name Z until the next fill.
    network().removeRoad(&road("Z"));
    EXPECT_TRUE(netEditor.stale());
    ASSERT_TRUE(netEditor.fill());
    EXPECT_FALSE(netEditor.stale());
    // The name is not in use, and nullptr is the answer when the road is added: the rows turn
    // stale right after.
    ASSERT_EQ(network().addRoad("New"), nullptr);
    EXPECT_TRUE(netEditor.stale());
    ASSERT_TRUE(netEditor.fill());
    // The rows were filled a moment ago, yet they count as stale once there is no network to
    // compare them with.
    currentScenario = nullptr;
    EXPECT_TRUE(netEditor.stale());
}

TEST_F(RoadEditorsTest, TheRoadDialogShowsTheRoad)
{
    // The lock is set before the dialog is filled, because fill decides from it whether OK can be
    // pressed.
    road("Main").locked = 1;
    // The height is shown and open for editing just for Side, the road in the air; roads on the
    // ground leave it blank. The transparency bar is enabled for look 2 alone, yet Main still
    // shows its stored 30 with the bar disabled. OK is off for the locked Main.
    const struct {
        const char* road;
        std::vector<std::string> strips;
        std::string height;
        bool heightEnabled;
        int lookRow;
        bool transparencyEnabled;
        int transparency;  // the stored one, after the look's rule
        bool okEnabled;
    } cases[] = {
        {"Main", {"(P1)-(P2) : [Two Ways, Road] 13.9 m/s", "(P2)-(P3) : [Forward, ???] 5.0 m/s"}, "", false, 0, false,
         30, false},
        {"Side", {"(P3)-(P4) : [Backward, ???] 20.0 m/s"}, "80", true, 2, true, 30, true},
        {"A", {}, "", false, 0, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        const RoadFields& f = edit(c.road).fields;
        EXPECT_EQ(f.name, c.road);
        EXPECT_EQ(f.id, std::to_string(road(c.road).id));
        EXPECT_EQ(f.stripCount, std::to_string(c.strips.size()) + " strips");
        EXPECT_EQ(f.strips, c.strips);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(f.heightEnabled, c.heightEnabled);
        EXPECT_EQ(f.lookRow, c.lookRow);
        EXPECT_EQ(f.transparencyEnabled, c.transparencyEnabled);
        EXPECT_EQ(f.transparency, c.transparency);
        EXPECT_EQ(f.okEnabled, c.okEnabled);
        EXPECT_FALSE(f.stripChosen);
    }
    // OK starts disabled because Main is locked. Ticking the box leaves it so, and taking the tick
    // away enables it, which is how a locked road can be edited again.
    RoadEditor& editor = edit("Main");
    editor.fields.locked = true;
    editor.lockedClicked();
    EXPECT_FALSE(editor.fields.okEnabled) << "checking changes nothing";
    editor.fields.locked = false;
    editor.lockedClicked();
    EXPECT_TRUE(editor.fields.okEnabled);
}

TEST_F(RoadEditorsTest, OkStoresTheFieldsIntoTheRoad)
{
    // Each case changes an open dialog and checks the road after OK. Height and transparency
    // depend on another choice: 120 is kept because the road was moved to the air first, while 55
    // on the ground is stored as 0. Look 2 sets the bar to 50, and look 1 stores 0 in place of the
    // 30 of Side. "7m" gives 7 and "abc" gives 0.
    const struct {
        const char* what;
        const char* road;
        std::function<void(RoadEditor&)> type;
        std::function<bool(const RoadRep&)> stored;
    } cases[] = {
        {"ground to air at 120", "Main",
         [](RoadEditor& e) {
             // The location is changed before the height is typed, in the order a user has to
             // follow, since the height field is closed for a road on the ground.
             e.locationChanged(1);
             e.fields.height = "120";
         },
         [](const RoadRep& r) { return r.location == 1 && r.roadHeight == 120; }},
        {"a height typed on the ground", "Main", [](RoadEditor& e) { e.fields.height = "55"; },
         [](const RoadRep& r) { return r.location == 0 && r.roadHeight == 0; }},
        {"air to ground", "Side", [](RoadEditor& e) { e.locationChanged(0); },
         [](const RoadRep& r) { return r.location == 0 && r.roadHeight == 0; }},
        {"a width with its unit, lanes and way", "Main",
         [](RoadEditor& e) {
             e.fields.width = "7m";
             e.fields.lanesRow = 3;
             e.fields.waysRow = 0;
         },
         [](const RoadRep& r) { return r.roadWidth == 7 && r.lanes == 3 && r.way == 0; }},
        {"a width not a number", "Main", [](RoadEditor& e) { e.fields.width = "abc"; },
         [](const RoadRep& r) { return r.roadWidth == 0; }},
        {"transparent sets the bar to 50", "Main", [](RoadEditor& e) { e.lookChanged(2); },
         [](const RoadRep& r) { return r.look == 2 && r.transparency == 50; }},
        {"opaque stores no transparency", "Side", [](RoadEditor& e) { e.lookChanged(1); },
         [](const RoadRep& r) { return r.look == 1 && r.transparency == 0; }},
        {"hidden", "Main", [](RoadEditor& e) { e.fields.hidden = true; }, [](const RoadRep& r) { return r.shown == 0; }},
        {"locked", "Main", [](RoadEditor& e) { e.fields.locked = true; },
         [](const RoadRep& r) { return r.locked == 1; }},
        {"a colour", "Main", [](RoadEditor& e) { e.fields.colour = 0x123456; },
         [](const RoadRep& r) { return r.colour == 0x123456; }},
        {"a new name", "Main", [](RoadEditor& e) { e.fields.name = "Ring"; },
         [](const RoadRep& r) { return std::string(r.name) == "Ring"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the roads in the file; after "Ring", for example, there would be
        // no Main to look up.
        load();
        // Taken after load, which replaces the roads, and before OK, which may rename this one.
        RoadRep& edited = road(c.road);
        // Set by hand so that the check for 0 shows that OK ends the road's new state.
        edited.isNew = 1;
        // Read after load, so the difference of 1 counts the OK alone.
        const int changes = network().changeCount;
        RoadEditor& editor = edit(c.road);
        c.type(editor);
        EXPECT_TRUE(editor.ok());
        EXPECT_TRUE(c.stored(edited));
        EXPECT_EQ(edited.isNew, 0);
        EXPECT_EQ(network().changeCount, changes + 1);
    }
}

TEST_F(RoadEditorsTest, ANameOfAnotherRoadIsRefusedAndNothingIsStored)
{
    RoadEditor& editor = edit("Main");
    editor.fields.name = "B";
    // A second, valid change beside the refused name: the width must stay 10, which shows that the
    // name is checked before anything is stored.
    editor.fields.width = "33";
    EXPECT_FALSE(editor.ok());
    EXPECT_EQ(messages.shown("warning"), std::vector<std::string>{"|This name is already defined!"});
    // The flag asks the window to return to the name field, and the editor keeps its road so that
    // the entry can be corrected.
    EXPECT_TRUE(editor.fields.nameWanted);
    EXPECT_STREQ(road("Main").name, "Main");
    EXPECT_EQ(road("Main").roadWidth, 10);
    EXPECT_EQ(editor.road(), &road("Main"));
}

TEST_F(RoadEditorsTest, StripsAreSelectedAndDeleted)
{
    RoadEditor& editor = edit("Main");
    // Used for comparing until the strip is deleted; it must not be followed after that.
    RoadStrip* second = road("Main").strips[1];
    editor.selectStrip(1);
    EXPECT_EQ(editor.selectedStrip(), second);
    EXPECT_TRUE(second->selected > 0);
    EXPECT_TRUE(editor.fields.stripChosen);

    // No leaves the strip and its selection, so the same strip can be deleted by the next call
    // without selecting it again.
    messages.script({{0, 0}});
    EXPECT_EQ(editor.deleteStrip(), RoadEditor::StripDeletion::kKept);
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"Delete|Delete selected Strip?"});
    messages.script({{1, 0}});
    // One strip remains, so the dialog stays open and is filled again, which drops the selection.
    EXPECT_EQ(editor.deleteStrip(), RoadEditor::StripDeletion::kRefilled);
    EXPECT_EQ(road("Main").strips.nbElem(), 1);
    EXPECT_EQ(editor.fields.strips, std::vector<std::string>{"(P1)-(P2) : [Two Ways, Road] 13.9 m/s"});
    EXPECT_EQ(editor.fields.stripCount, "1 strips");
    EXPECT_EQ(editor.selectedStrip(), nullptr);
    EXPECT_FALSE(editor.fields.stripChosen);

    // The refill cleared the selection, so the remaining strip has to be selected before it can be
    // deleted.
    editor.selectStrip(0);
    messages.script({{1, 0}});
    // With its last strip gone the editor lets go of the road and reports that the dialog is to
    // close. The road itself stays in the network.
    EXPECT_EQ(editor.deleteStrip(), RoadEditor::StripDeletion::kClosed);
    EXPECT_EQ(editor.road(), nullptr);
    EXPECT_EQ(road("Main").strips.nbElem(), 0) << "the road stays without strips";
}

TEST_F(RoadEditorsTest, OkOnARoadWithoutStripsAsksToDeleteIt)
{
    messages.script({{0, 0}});
    RoadEditor& editor = edit("A");
    // No keeps both the road and the dialog, which is why ok returns false here although nothing
    // was wrong with a field.
    EXPECT_FALSE(editor.ok());
    EXPECT_EQ(messages.shown("question"),
              std::vector<std::string>{"Question|Road must have at least 1 Strip.\nDelete it?"});
    EXPECT_EQ(editor.road(), &road("A"));

    // Filled while A still exists, so that its deletion through the other dialog makes these rows
    // stale.
    netEditor.fill();
    messages.script({{1, 0}});
    // Yes deletes the road instead of storing it. The editor no longer holds it, as the null road
    // shows.
    EXPECT_TRUE(editor.ok());
    EXPECT_EQ(editor.road(), nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "Z", "Main", "Side"}));
    EXPECT_TRUE(netEditor.stale());
}

} // namespace
