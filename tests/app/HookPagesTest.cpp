/*
 * Tests the pages of an entity's window for orders and events, behaviours and units, by clicking
 * in it and looking at what it pushes to the simulation. A test sets up the design entity, starts
 * a run where it needs one, opens the window and shows a page, which also ticks the refresher
 * once. Pushed events are raw blocks, read by byte offset and cleared after each look so that the
 * next step sees only its own. Records fed to the scenario stand for the simulation's reports, and
 * the lists and diagrams must follow them.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/forms/TNameDlg.h"
#include "core/Preferences.h"
#include "database/Repository.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/behaviour/TriggerRep.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "HookWindows.h"

namespace {

// A real click on the row of that text.
void clickRow(QListWidget* list, const char* text)
{
    // The text must match one row exactly; none or two of them is a failure, and the ASSERT leaves
    // this helper only. The row is scrolled into view first, because the click goes to the
    // viewport at the row's visible rectangle.
    const QList<QListWidgetItem*> found = list->findItems(fromLatin1(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

// Adds to the window fixture the steps these pages share: attaching logics, feeding simulation
// records and taking pushed event blocks apart.
class HookPagesTest : public HookWindowsTest {
protected:
    // The entity's window, opened from the design tree.
    THookEntWin* open(EntRep* design)
    {
        // Opening the same entity again returns the window it already has. A null result is
        // reported here but still returned.
        THookEntWin* window = openEntityWindow(design);
        EXPECT_NE(window, nullptr);
        return window;
    }
    // A click on the page's tab, then a tick of the refresher.
    static void showPage(THookEntWin* window, QWidget* page)
    {
        // The page's index is looked up, so the order of the tabs does not matter. Calling
        // refresherTimer() directly fills the page's lists at once instead of waiting for the
        // timer.
        QTabBar* bar = window->PageCtrl->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(window->PageCtrl->indexOf(page)).center());
        ASSERT_EQ(window->PageCtrl->currentWidget(), page);
        window->refresherTimer();
    }
    // A logic attached to the design entity, of the definition when one is given.
    static EntLogkRep* attachLogic(EntRep* design, const char* name, LogkRep* definition = nullptr)
    {
        // The new logic is handed to the entity's list, and the caller gets the pointer only to
        // work on it. Without a definition the logic has a name but no diagram behind it.
        auto* logic = new EntLogkRep(design);
        logic->setName(name);
        logic->definition = definition;
        design->logics.add(logic);
        return logic;
    }
    // The runtime player's attachment of that name.
    BaseBhv* played(const EntRep* design, const char* name)
    {
        // Searches the runtime player's logics, not the design's, and gives the first match. An
        // unknown name records a failure and returns null, and an attachment of another class also
        // gives null through the cast.
        for (BaseObj* logic : playerOf(design)->logics)
            if (std::strcmp(logic->name, name) == 0)
                return dynamic_cast<BaseBhv*>(logic);
        ADD_FAILURE() << name;
        return nullptr;
    }
    // A monitor record of the simulation about a logic of the design entity's player: the
    // logic's own (type 1, its name) or one of its nodes', entered (code 0) or left (-1).
    void simulationRecords(const EntRep* design, const char* logic, int type, const char* node, int code)
    {
        // Builds the record on the stack and passes it on by the sign of the code: 0 goes to
        // rtEnter, -1 to rtLeave. The entity name ties it to the player and the behaviour name to
        // the logic, so both must match what the test attached.
        RuntimeMsg record(nullptr, node, type, code);
        std::snprintf(record.entity, sizeof record.entity, "%s", design->name);
        record.setBehaviour(logic);
        record.kind = RuntimeMsg::kLogic;
        if (code >= 0)
            scenario->rtEnter(&record);
        else
            scenario->rtLeave(&record);
    }
    static std::string text(const PushedEvent& event, size_t offset)
    {
        // Reads up to the first zero byte, so the field has to be terminated inside the block.
        return reinterpret_cast<const char*>(event.data.data() + offset);
    }
    static int32_t word(const PushedEvent& event, size_t offset)
    {
        // Copied byte by byte because an offset into the block need not be aligned for a 32-bit
        // read.
        int32_t value;
        std::memcpy(&value, event.data.data() + offset, sizeof value);
        return value;
    }
    // The "_UnitCtrl" events pushed since the last look, as code x 100 + value; taken.
    std::vector<int32_t> takeUnitCommands()
    {
        // The code is at offset 4 and the value at 216: code 12 with value 8 becomes 1208. The
        // packing is unambiguous for values below 100, which the ids used here are. Clearing the
        // events makes the next call start empty.
        std::vector<int32_t> commands;
        for (const PushedEvent& event : events().pushed()) {
            EXPECT_EQ(event.name, "_UnitCtrl");
            commands.push_back(word(event, 4) * 100 + word(event, 216));
        }
        events().clear();
        return commands;
    }
    // No byte of the block outside the fields named carries anything.
    static void expectOnly(const PushedEvent& event, std::initializer_list<std::pair<size_t, size_t>> fields)
    {
        // Each pair is a start and a size, so {8, 80} covers bytes 8 to 87. A byte outside the
        // listed fields that is not zero fails with its position, which catches leftovers in parts
        // of the block nobody reads.
        for (size_t at = 0; at < event.data.size(); ++at) {
            bool inField = false;
            for (auto [start, size] : fields)
                inField = inField || (at >= start && at < start + size);
            if (!inField) {
                EXPECT_EQ(event.data[at], 0) << event.name << " at " << at;
            }
        }
    }
};

// The order whose last argument is 0 stays out of the list, and underscores are shown as blanks.
// The event "go_to_base" is left out of the event box because an order has that name.
TEST_F(HookPagesTest, CommandsListTheHookOrdersAndTheEventsNotNamedLikeOne)
{
    tank->orders.set("go_to_base", "", 0, 0, "", "Home", 1, 1);
    tank->orders.set("hidden", "", 0, 0, "", "", 1, 0);
    char alarm[] = "Alarm";
    char order[] = "go_to_base";
    char code[] = "";
    tank->events.add(alarm, code);
    tank->events.add(order, code);
    EntLogkRep* patrol = attachLogic(tank, "Patrol");
    // The entry point reacts to events by name, and its comma-separated names are offered as well.
    // They come ahead of the entity's own "Alarm" and keep their written order, "Zulu" before
    // "Go".
    auto* entry = new PointRep(0, 0, kEntryPoint, patrol);
    entry->reactionKind = TriggerRep::kOnEvent;
    entry->setReactNames("Zulu,Go");
    patrol->addPoint(entry);

    THookEntWin* window = open(tank);
    showPage(window, window->TabSheet1);
    EXPECT_EQ(rows(window->lb_ordList), std::vector<std::string>{"go to base"});
    EXPECT_EQ(items(window->cb_Ename), (std::vector<std::string>{"Zulu", "Go", "Alarm"}));
    // Nothing is preselected, and without a chosen order the process button is greyed.
    EXPECT_EQ(window->cb_Ename->currentIndex(), -1);
    EXPECT_FALSE(window->lb_ordMess->isVisible());
    EXPECT_FALSE(usable(window, "bt_process"));
}

// Runs the same request order twice, first leaving the prompt without OK and then answering 250.
// The stored parameter changes and an event goes out only in the second case.
TEST_F(HookPagesTest, ARequestOrderAsksForItsParameterAndSendsItUnlessCancelled)
{
    OrderRep* request = tank->orders.set("Request", "", 0, OrderRep::kRequestValue, "old", "How far?", 1, 1);
    THookEntWin* window = open(tank);
    showPage(window, window->TabSheet1);

    std::vector<std::string> asked;
    const struct {
        bool confirm;
        const char* kept;
        size_t sent;
    } cases[] = {{false, "old", 0}, {true, "250", 1}};
    for (const auto& c : cases) {
        clickRow(window->lb_ordList, "Request");
        EXPECT_TRUE(usable(window, "bt_process"));
        // Choosing a row stops the refresher, so a tick cannot refill the list and lose the choice
        // before the button is pressed.
        EXPECT_FALSE(window->refresher.isActive());
        // The callback runs while the prompt is open. It notes the label and the proposed value
        // before typing, so asked holds what the user would have seen.
        inModal<TNameDlg>(window, "bt_process", [&](TNameDlg& prompt) {
            asked.push_back(textOf(&prompt, "lb_name") + "|" + textOf(&prompt, "tf_name"));
            if (c.confirm) {
                type(&prompt, "tf_name", "250");
                press(&prompt, "bt_ok");
            }
        });
        EXPECT_STREQ(request->data, c.kept);
        // The events are copied before the clear, so they can still be examined below.
        const std::vector<PushedEvent> pushed = events().pushed();
        events().clear();
        ASSERT_EQ(pushed.size(), c.sent);
        if (c.sent) {
            EXPECT_EQ(pushed[0].name, "Request");
            EXPECT_EQ(pushed[0].text, tank->name);
            // This event carries its parameter at offset 28, unlike the Send button's block, where
            // it is at 88.
            EXPECT_EQ(text(pushed[0], 28), "250");
        }
        EXPECT_EQ(textOf(window, "lb_ordMess"), "Command Processed");
        EXPECT_TRUE(window->lb_ordMess->isVisible());
        // Both cases end alike: the row is released, the button greyed and the refresher running,
        // so the page is ready for the next order.
        EXPECT_TRUE(window->lb_ordList->selectedItems().isEmpty());
        EXPECT_FALSE(usable(window, "bt_process"));
        EXPECT_TRUE(window->refresher.isActive());
    }
    // The second prompt still proposes "old", which shows that leaving the first one did not touch
    // the order's data.
    EXPECT_EQ(asked, (std::vector<std::string>{"How far?|old", "How far?|old"}));
}

// Uses a double click on the row in place of the button. No event is pushed yet: the order, its
// sender and the map tool are stored in the workspace, and the cross cursor shows that a map press
// has to supply the position.
TEST_F(HookPagesTest, AnOrderTakingAMousePositionWaitsForTheMap)
{
    OrderRep* strike = tank->orders.set("Strike", "", OrderRep::kMousePosition, 0, "", "", 1, 1);
    THookEntWin* window = open(tank);
    showPage(window, window->TabSheet1);
    QListWidget* list = window->lb_ordList;
    clickRow(list, "Strike");
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_TRUE(events().pushed().empty());
    EXPECT_EQ(workspace.currentOrder, strike);
    EXPECT_EQ(workspace.currentTool, 68);
    EXPECT_EQ(strike->sender, playerOf(tank));
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(textOf(window, "lb_ordMess"), "Command Processed");
    // Clears the waiting order and the tool together, so no later map press can act on an order of
    // this test.
    workspace.currentOrder = nullptr;
    workspace.currentTool = 0;
}

// Tests both limits from both sides: 32 and 128 characters are refused, 31 and 127 are sent. In
// the block the parameter field has 128 bytes, so 127 characters leave room for the closing zero.
TEST_F(HookPagesTest, SendPushesTheEventAndRefusesTextsBeyondTheirFields)
{
    THookEntWin* window = open(tank);
    showPage(window, window->TabSheet1);
    const std::string longName(32, 'e');
    const std::string longParameter(128, 'p');
    const struct {
        std::string name;
        std::string parameter;
        bool sent;
        const char* message;
    } cases[] = {
        {longName, "3", false, "Not sent: an event name has at most 31 characters"},
        {"Alarm", longParameter, false, "Not sent: a parameter has at most 127 characters"},
        {"Alarm", "3", true, "Event Sent"},
        {std::string(31, 'e'), std::string(127, 'p'), true, "Event Sent"},
    };
    for (const auto& c : cases) {
        // The name goes into the box's edit line and need not be one of the listed events.
        window->cb_Ename->setEditText(fromLatin1(c.name.c_str()));
        type(window, "tf_Edata", c.parameter.c_str());
        press(window, "bt_SendEvent");
        EXPECT_EQ(textOf(window, "lb_ordMess"), c.message);
        const std::vector<PushedEvent> pushed = events().pushed();
        events().clear();
        ASSERT_EQ(pushed.size(), c.sent ? 1u : 0u) << c.message;
        if (!c.sent) {
            // The row ends here because nothing was pushed, and pushed[0] below needs an event.
            EXPECT_EQ(textOf(window, "cb_Ename"), c.name) << "a refused text stays to be mended";
            continue;
        }
        const PushedEvent& event = pushed[0];
        EXPECT_EQ(event.name, c.name);
        EXPECT_EQ(event.text, tank->name);
        EXPECT_EQ(word(event, 4), 0);
        EXPECT_EQ(text(event, 8), tank->name);
        EXPECT_EQ(text(event, 88), c.parameter);
        // The entity name fills bytes 8 to 87 and the parameter 88 to 215; with the code being 0,
        // the remainder of the block must be zero too.
        expectOnly(event, {{8, 80}, {88, 128}});
        EXPECT_EQ(textOf(window, "cb_Ename"), "");
        EXPECT_EQ(textOf(window, "tf_Edata"), "");
    }
}

// Two logics are attached and only Patrol is reported as entered, so the page starts with one
// running and one inactive row. The steps then move the rows between the lists with the two
// buttons.
TEST_F(HookPagesTest, BehavioursAreFrozenReleasedAndStarted)
{
    attachLogic(tank, "Patrol");
    attachLogic(tank, "Guard");
    startRun();
    // The record has to come after startRun(), since it is the run's player that it marks as
    // running.
    simulationRecords(tank, "Patrol", 1, "Patrol", 0);
    BaseBhv* patrol = played(tank, "Patrol");
    BaseBhv* guard = played(tank, "Guard");
    THookEntWin* window = open(tank);
    showPage(window, window->TabSheet2);
    EXPECT_EQ(textOf(window, "cb_CtrlSelect"), "Logics");
    EXPECT_EQ(rows(window->lb_CtrlRun), std::vector<std::string>{"Patrol"});
    EXPECT_EQ(rows(window->lb_CtrlOff), std::vector<std::string>{"Guard"});

    // The steps build on each other. Freezing puts Patrol into the inactive list, where the same
    // button then releases it because it is frozen, while Guard, which never ran, is started
    // instead.
    const struct {
        QListWidget* list;
        const char* row;
        const char* button;
        const char* event;
        BaseBhv* behaviour;
        int16_t frozen;
        int16_t runState;
        std::vector<std::string> running;
    } steps[] = {
        {window->lb_CtrlRun, "Patrol", "bt_On2Off", "_FreezeBhv", patrol, 1, 0, {}},
        {window->lb_CtrlOff, "Patrol", "bt_Off2On", "_ReleaseBhv", patrol, 0, 3, {"Patrol"}},
        {window->lb_CtrlOff, "Guard", "bt_Off2On", "_StartBhv", guard, 0, 3, {"Patrol", "Guard"}},
    };
    for (const auto& step : steps) {
        clickRow(step.list, step.row);
        EXPECT_FALSE(window->refresher.isActive());
        press(window, step.button);
        // Each press must have produced an event, which is taken away here so that the next step
        // looks at its own.
        const PushedEvent event = takeEvent();
        EXPECT_EQ(event.name, step.event);
        EXPECT_EQ(word(event, 4), 15);
        EXPECT_EQ(text(event, 8), tank->name);
        EXPECT_EQ(text(event, 88), step.row);
        expectOnly(event, {{4, 4}, {8, 80}, {88, 80}});
        EXPECT_EQ(step.behaviour->frozen, step.frozen) << step.event;
        EXPECT_EQ(step.behaviour->highlight, step.runState) << step.event;
        EXPECT_TRUE(window->refresher.isActive());
        // The tick brings the lists up to date with the flags just checked; until then they show
        // the earlier state.
        window->refresherTimer();
        EXPECT_EQ(rows(window->lb_CtrlRun), step.running) << step.event;
    }

    // With nothing chosen the buttons only start the refresher again.
    window->lb_CtrlOff->clearSelection();
    // Without a chosen row there is no behaviour to name in a command, so nothing may be pushed.
    press(window, "bt_Off2On");
    EXPECT_TRUE(events().pushed().empty());
}

// The Behaviors page lists a logic as the simulation and the commands sent for it leave it: a
// restart as the diagram's menu sends it keeps it running, the fading highlights of a diagram
// shown during the run do not stop it.
TEST_F(HookPagesTest, TheBehaviourListsFollowTheRunAfterEveryCommand)
{
    attachLogic(tank, "Patrol");
    startRun();
    simulationRecords(tank, "Patrol", 1, "Patrol", 0);
    BaseBhv* patrol = played(tank, "Patrol");
    THookEntWin* window = open(tank);
    showPage(window, window->TabSheet2);
    using Rows = std::vector<std::string>;
    // Ticks the refresher before reading, so the lists show the state after the last command. The
    // pair holds the running rows first and the inactive rows second.
    auto lists = [&] {
        window->refresherTimer();
        return std::pair{rows(window->lb_CtrlRun), rows(window->lb_CtrlOff)};
    };
    const std::pair<Rows, Rows> running{{"Patrol"}, {}}, inactive{{}, {"Patrol"}};
    currentEntity = playerOf(tank);
    main().showEntity("");
    // Ten beats fade the highlight that the diagram gave the logic. The row must stay among the
    // running ones, so the lists cannot depend on the highlight alone.
    for (int beat = 0; beat < 10; ++beat)
        scenario->fadeAll();
    EXPECT_EQ(lists(), running) << "faded";

    // The commands act one after another on the same logic. Freezing after _LeaveBhv leaves it
    // inactive, and the last restart brings it back from there.
    const struct {
        const char* command;
        std::pair<Rows, Rows> after;
    } commands[] = {
        {"_RestartBhv", running}, {"_StopBhv", inactive}, {"_StartBhv", running}, {"_FreezeBhv", inactive},
        {"_ReleaseBhv", running}, {"_LeaveBhv", inactive}, {"_FreezeBhv", inactive}, {"_RestartBhv", running},
    };
    for (const auto& c : commands) {
        sendBehaviourCommand(*patrol, c.command);
        EXPECT_EQ(lists(), c.after) << c.command;
    }
    // The records of the restart, then of its end.
    simulationRecords(tank, "Patrol", 1, "Patrol", -1);
    // A restart reports the logic as left and then as entered again. The later record counts, so
    // the row stays in the running list until another leave arrives.
    simulationRecords(tank, "Patrol", 1, "Patrol", 0);
    EXPECT_EQ(lists(), running);
    simulationRecords(tank, "Patrol", 1, "Patrol", -1);
    EXPECT_EQ(lists(), inactive);
    // The pointer refers to this test's player, so it is not left set when the test ends.
    currentEntity = nullptr;
}

// A diagram opened during the run shows at once where the simulation holds the behaviours,
// though their records came long before: the running logic in the entity's diagram, its task
// in the logic's, and not a task it has left.
TEST_F(HookPagesTest, ADiagramOpenedDuringTheRunShowsTheRunningNodesAtOnce)
{
    auto* logic = database().logics.addLogic(new LogkRep("Patrol"));
    BaseObj* leave = logic->newItem(TaskRep::kType, 100, 100, "Leave");
    BaseObj* turn = logic->newItem(TaskRep::kType, 300, 100, "Turn");
    ASSERT_NE(turn, nullptr);
    attachLogic(tank, "Patrol", logic);
    startRun();
    // Turn is entered and left, Leave is entered and not left, so at the end the simulation holds
    // Patrol and its task Leave.
    simulationRecords(tank, "Patrol", 1, "Patrol", 0);
    simulationRecords(tank, "Patrol", TaskRep::kType, "Turn", 0);
    simulationRecords(tank, "Patrol", TaskRep::kType, "Turn", -1);
    simulationRecords(tank, "Patrol", TaskRep::kType, "Leave", 0);
    BaseBhv* patrol = played(tank, "Patrol");
    // The highlights of those records are faded out first, and the ASSERTs make sure of it. What
    // lights up later must then come from the state the scenario remembers, not from a rest of the
    // old highlight.
    for (int beat = 0; beat < 10; ++beat)
        scenario->fadeAll();
    ASSERT_EQ(patrol->highlight, 0);
    ASSERT_EQ(leave->highlight, 0);
    // A node that is shown as running gets the full fade value, so the expected number is taken
    // from the preference. The cast matches the type of the highlight field.
    const int16_t lit = static_cast<int16_t>(programPreferences().highlightFade);

    currentEntity = playerOf(tank);
    main().showEntity("");
    EXPECT_EQ(patrol->highlight, lit) << "the entity's diagram";
    // The double click opens the diagram of the current behaviour, so that has to be set before
    // the call.
    workspace.currentBehaviour = patrol;
    main().DrawAreaDoubleClick(nullptr);
    EXPECT_EQ(currentLogic, logic);
    EXPECT_EQ(leave->highlight, lit) << "the logic's diagram";
    EXPECT_EQ(turn->highlight, 0);
    currentLogic = nullptr;
    currentEntity = nullptr;
}

// Follows a unit through its life on the page: made, given a state, joined by three members and
// left by two of them. Each step is checked in the pushed commands and again in the lists.
TEST_F(HookPagesTest, TheUnitPageMakesAUnitAndManagesItsMembers)
{
    EntRep* scout = designFrom(nullptr, "Scout_9", 9, 2);
    EntRep* medic = designFrom(nullptr, "Medic_10", 10, 3);
    EntRep* taken = designFrom(nullptr, "Taken_11", 11, 4);
    EntRep* other = designFrom(nullptr, "Other_12", 12, 5);
    // Other_12 leads a unit with Taken_11 in it before the run starts. The picker later offers the
    // leader but not the member, as Taken_11 already has a unit.
    other->makeUnit(0);
    other->joinUnit(taken);
    startRun();
    THookEntWin* window = open(tank);
    showPage(window, window->Unit);
    EXPECT_TRUE(usable(window, "bt_makeUnit"));
    EXPECT_FALSE(usable(window, "bt_umbrAdd"));
    EXPECT_EQ(textOf(window, "tf_umaster"), "---");

    press(window, "bt_makeUnit");
    EXPECT_EQ(word(takeEvent(), 4), 10);
    EXPECT_FALSE(usable(window, "bt_makeUnit")) << "the window is refreshed";
    EXPECT_TRUE(usable(window, "bt_umbrAdd"));

    choose(window->cb_unitState, "Aggregated");
    EXPECT_EQ(record(tank).unitKind(), 1);
    const PushedEvent state = takeEvent();
    EXPECT_EQ(state.name, "_UnitCtrl");
    EXPECT_EQ(word(state, 4), 9);
    EXPECT_EQ(word(state, 216), 1);
    expectOnly(state, {{4, 4}, {8, 80}, {216, 4}});

    inModal<TSlctEntList>(window, "bt_umbrAdd", [&](TSlctEntList& picker) {
        // The tank is missing from its own picker, as is Taken_11. The rows are sorted by name, so
        // Medic_10 comes before Scout_9.
        EXPECT_EQ(rows(picker.lb_availEnt), (std::vector<std::string>{"Jeep_8", "Medic_10", "Other_12", "Scout_9"}));
        EXPECT_EQ(picker.lb_availEnt->selectionMode(), QAbstractItemView::MultiSelection);
        EXPECT_EQ(picker.kind, 14);
        for (const char* name : {"Jeep_8", "Medic_10", "Scout_9"})
            clickRow(picker.lb_availEnt, name);
        press(&picker, "bt_ok");
    });
    // Code 12 adds a member and the value is its id: 1208 is Jeep_8. The commands follow the
    // picker's rows, which puts 10 ahead of 9.
    EXPECT_EQ(takeUnitCommands(), (std::vector<int32_t>{1208, 1210, 1209}));
    EXPECT_EQ(rows(window->umbrList), (std::vector<std::string>{"Jeep_8", "Medic_10", "Scout_9"}));

    // The member's own window names its unit.
    THookEntWin* medicWindow = open(medic);
    showPage(medicWindow, medicWindow->Unit);
    EXPECT_EQ(textOf(medicWindow, "tf_umaster"), tank->name);

    THookEntWin* again = open(tank);
    ASSERT_EQ(again, window);
    showPage(window, window->Unit);
    clickRow(window->umbrList, "Jeep_8");
    clickRow(window->umbrList, "Medic_10");
    EXPECT_FALSE(window->refresher.isActive());
    // Two answers are queued for two presses of the remove button, No first and then Yes.
    messages.script({{0, 0}, {1, 0}});
    press(window, "bt_umbrDel");
    EXPECT_TRUE(events().pushed().empty()) << "answered No";
    EXPECT_EQ(rows(window->umbrList).size(), 3u);
    // The rows are chosen again for the second press. Both are then removed by code 13, and
    // Scout_9 keeps the tank as its unit.
    clickRow(window->umbrList, "Jeep_8");
    clickRow(window->umbrList, "Medic_10");
    press(window, "bt_umbrDel");
    EXPECT_EQ(shown("question"), (std::vector<std::string>{"|Remove Selected?", "|Remove Selected?"}));
    EXPECT_EQ(takeUnitCommands(), (std::vector<int32_t>{1308, 1310}));
    EXPECT_EQ(rows(window->umbrList), std::vector<std::string>{"Scout_9"});
    EXPECT_EQ(playerOf(scout)->unit, playerOf(tank));
}

// The player is removed after OK is pressed but before the window acts on the picker's result. The
// window must check that a chosen player still exists, so Jeep_8 joins and Scout_9 is passed over.
TEST_F(HookPagesTest, APlayerTheBeatRemovesWhileThePickerIsOpenIsNotJoined)
{
    EntRep* scout = designFrom(nullptr, "Scout_9", 9, 2);
    startRun();
    THookEntWin* window = open(tank);
    showPage(window, window->Unit);
    press(window, "bt_makeUnit");
    // Drops the event of making the unit; otherwise takeUnitCommands() would return it with the
    // joins.
    events().clear();
    inModal<TSlctEntList>(window, "bt_umbrAdd", [&](TSlctEntList& picker) {
        clickRow(picker.lb_availEnt, "Scout_9");
        clickRow(picker.lb_availEnt, "Jeep_8");
        press(&picker, "bt_ok");
        simulationRemoves(scout);
    });
    EXPECT_EQ(takeUnitCommands(), std::vector<int32_t>{1208});
    EXPECT_EQ(rows(window->umbrList), std::vector<std::string>{"Jeep_8"});
}

// The design has an order and a logic reported as running, so the lists would have rows to show.
// They are empty because of the player's origin, which is set to 2 by hand before the window is
// opened.
TEST_F(HookPagesTest, APlayerMadeDuringTheRunHasNoCommandsOrBehaviours)
{
    tank->orders.set("go_to_base", "", 0, 0, "", "", 1, 1);
    attachLogic(tank, "Patrol");
    startRun();
    simulationRecords(tank, "Patrol", 1, "Patrol", 0);
    playerOf(tank)->origin = 2;
    THookEntWin* window = open(tank);
    showPage(window, window->TabSheet1);
    EXPECT_EQ(window->lb_ordList->count(), 0);
    EXPECT_EQ(window->cb_Ename->count(), 0);
    showPage(window, window->TabSheet2);
    EXPECT_EQ(window->lb_CtrlRun->count(), 0);
    EXPECT_EQ(window->lb_CtrlOff->count(), 0);
}

// Checks the runtime tree and the properties button on the main window, then fills one repository
// category and saves pictures of both trees.
TEST_F(HookPagesTest, PropertiesOnTheRuntimeTabOpenTheSelectedPlayersWindow)
{
    TMainApp& window = main();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTabBar* tabs = window.TabEnv;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_TRUE(window.RuntimeEnv->isVisible());
    window.refreshAll();
    ASSERT_EQ(window.RuntimeEnv->topLevelItemCount(), 2);
    // The tree item carries a kind and the design's id, which is how a row is matched to its
    // entity.
    EXPECT_EQ(envData(window.RuntimeEnv->topLevelItem(1)), EnvData(14, tank->id));

    // The runtime tree's click (not built yet) makes the node's player current and shows it.
    currentEntity = playerOf(tank);
    window.showEntity("");
    press(&window, "btn_prop");
    THookEntWin* hook = windowOf(tank);
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(hook->isVisible());

    LogkRep shelved("Shelved");
    auto* entry = new RepEntry;
    std::snprintf(entry->name, sizeof entry->name, "Shelved");
    // The entry is on the heap and goes to the category, but it points at a local object. The
    // repository therefore has to be cleared before the test returns.
    entry->object = &shelved;
    repository().getCateg(1)->entries.addElem(entry, MULTIPLE);
    window.refreshRepository();
    window.arrangeStartupPanes(true);
    // Lets the rearranged panes take their size and draw before they are grabbed.
    QApplication::processEvents();
    EXPECT_EQ(window.repTree->findRepRoot(1004)->childCount(), 1);
    EXPECT_TRUE(window.Repository->grab().save(QString::fromStdString(testPath("TREE_PICTURES", "/repository_tree.png"))));
    EXPECT_TRUE(window.RuntimeEnv->grab().save(QString::fromStdString(testPath("TREE_PICTURES", "/runtime_tree.png"))));
    repository().clear();
    // The tree is rebuilt after the clear, so it shows no row for the entry that is gone.
    window.refreshRepository();
}

} // namespace
