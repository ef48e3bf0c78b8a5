/*
 * Drives the opening, reuse and closing of windows for a scenario and its runtime entities, and
 * compares the main window's call log, window list and stored pointers. Design entities are added
 * first, then buildRuntimePlayers makes the players that the tests look up by name. Windows are
 * numbered in order of first opening, so each test's indexes depend on its own sequence of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"

namespace {

using Calls = std::vector<std::string>;

class ScnHookTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        design("Tank");
        design("Truck");
        design("Jeep");
        scenario.buildRuntimePlayers();
    }
    void TearDown() override
    {
        // Clearing the players leaves the scenario's own window open, so it needs a separate
        // close.
        scenario.clearRuntimePlayers();
        scenario.closeHookWindow();
        RuntimeTest::TearDown();
    }
    Form* window(size_t index) const { return main.hookWindows.at(index).get(); }
    int closes(size_t index) const { return main.hookWindows.at(index)->closed; }
};

TEST_F(ScnHookTest, EachRuntimeEntityAndTheScenarioMakeTheirWindowOnceAndReuseIt)
{
    EntScnRep::openHookWindow(scenario.findDesignEntity("Tank"));
    EntScnRep::openHookWindow(playerNamed("Tank"));
    EntScnRep::openHookWindow(playerNamed("Truck"));
    scenario.openHook();
    scenario.openHook();
    // The design Tank and its runtime player both lead to window 0, so five calls make three
    // windows.
    EXPECT_EQ(main.hookCalls, (Calls{"open Tank 0", "open Tank 0", "open Truck 1", "open scenario 2", "open scenario 2"}));
    ASSERT_EQ(main.hookWindows.size(), 3u);
    EXPECT_EQ(playerNamed("Tank")->hookWin, window(0));
    EXPECT_EQ(scenario.hookWin, window(2));
    EXPECT_EQ(main.hookWindows[2]->scenario, &scenario);
    EXPECT_EQ(main.owned, (std::vector<Form*>{window(0), window(1), window(2)}));

    // An entity without a runtime counterpart, or no main window: nothing opens.
    EntRep ghost(&scenario, 14);
    ghost.copyName("Ghost", 0);
    ghost.setScenario(&scenario);
    EntScnRep::openHookWindow(&ghost);
    EntScnRep::openHookWindow(nullptr);
    MainApp = nullptr;
    EntScnRep::openHookWindow(playerNamed("Jeep"));
    MainApp = &main;
    EXPECT_EQ(main.hookWindows.size(), 3u);
    EXPECT_EQ(playerNamed("Jeep")->hookWin, nullptr);
}

TEST_F(ScnHookTest, EveryWayARuntimeEntityGoesTakesItsRowFirstAndClosesItsWindow)
{
    scenario.openHook();
    EntScnRep::openHookWindow(playerNamed("Tank"));
    main.hookCalls.clear();

    // Removal here goes by id, carried at offset 0 of the event; requestRemove below goes by name.
    handle(Event("_RemoveEnt").at<int32_t>(0, playerNamed("Tank")->id));
    EXPECT_EQ(closes(1), 1);
    EXPECT_EQ(playerNamed("Tank"), nullptr);
    scenario.requestRemove("Truck", 0);
    // Truck never had a window, yet its removal is still logged.
    EXPECT_EQ(main.hookCalls, (Calls{"drop Tank 0", "drop Truck 0"}));
    scenario.clearRuntimePlayers();
    EXPECT_EQ(main.hookCalls, (Calls{"drop Tank 0", "drop Truck 0", "drop Jeep 0"}));
    EXPECT_EQ(closes(0), 0) << "the scenario's window stays for the next run";
}

TEST_F(ScnHookTest, AScenarioThatGoesClosesItsWindowAndForgetsIt)
{
    auto* other = new ScnRep(&db);
    other->openHook();
    ASSERT_EQ(main.hookWindows.size(), 1u);
    delete other;
    EXPECT_EQ(closes(0), 1);

    // Closed windows stay in the list, so this one gets index 1 and the reopened one index 2.
    scenario.openHook();
    scenario.closeHookWindow();
    EXPECT_EQ(closes(1), 1);
    EXPECT_EQ(scenario.hookWin, nullptr);
    scenario.openHook();
    EXPECT_EQ(main.hookWindows.size(), 3u) << "a closed window is made anew";
}

} // namespace
