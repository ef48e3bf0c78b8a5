// The action, task and state dialogs as the user meets them: opened by a double click on the
// node in the main window's diagram, filled, changed and stored; and their transition lists.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

#include "codeedit/forms/TExtendEdit.h"
#include "database/CycleRate.h"
#include "editors/behaviour/forms/RateControls.h"
#include "editors/behaviour/forms/TActionProp.h"
#include "editors/behaviour/forms/TChoiceProp.h"
#include "editors/behaviour/forms/TDelayProp.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "editors/behaviour/forms/TSplitProp.h"
#include "editors/behaviour/forms/TStateProp.h"
#include "editors/behaviour/forms/TSynchroProp.h"
#include "editors/behaviour/forms/TTaskProp.h"
#include "editors/behaviour/forms/TTransProp.h"
#include "editors/behaviour/forms/TWatchProp.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/WatchRep.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

// Returns the row texts in list order, so comparing the result with an expected vector also checks
// the order of the rows.
std::vector<std::string> rowsOf(const QWidget* dialog)
{
    std::vector<std::string> rows;
    auto* list = control<QListWidget>(dialog, "lb_TransList");
    for (int row = 0; row < list->count(); ++row)
        rows.push_back(latin1(list->item(row)->text()));
    return rows;
}

// A click of the mouse on a row of the transition list; twice for a double click.
void clickRow(const QWidget* dialog, int row, bool twice = false)
{
    auto* list = control<QListWidget>(dialog, "lb_TransList");
    // A fatal assertion in a helper leaves only the helper. With a missing row no click is sent,
    // yet the calling test runs on and fails at its own checks.
    ASSERT_LT(row, list->count());
    // The item rectangle is given in viewport coordinates, which is why the clicks below go to the
    // viewport and not to the list itself.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // Work queued by the click, such as the opening of a dialog, has to run before the caller
    // looks at its result.
    QApplication::processEvents();
}

// Compares addresses only and never reads through item, so it can also be asked about an object
// that has just been deleted.
bool contains(const GfxObjList& items, const BaseObj* item)
{
    for (BaseObj* listed : items)
        if (listed == item)
            return true;
    return false;
}

// Fixture shared by all the dialog tests here. Every test starts with one logic, "Patrol", as the
// current one, fills it through add() and link(), and opens dialogs by the same double click a
// user makes. The members are public because the lambdas in the tables reach them through a plain
// reference to this class, which protected access would not allow.
class LogicNodeDialogsTest : public WorkspaceCommandsTest {
public:
    void SetUp() override
    {
        // The base fixture has to run first: the message record cleared next and the database used
        // below come from it.
        WorkspaceCommandsTest::SetUp();
        // What opening the database told is not the dialogs' business.
        messages.messages.clear();
        // The remembered pages are static and outlive a dialog as well as a test. Without this
        // reset, a page chosen in one test would decide where the dialogs of the next one open.
        for (int* page : {&TActionProp::rememberedPage, &TTaskProp::rememberedPage, &TStateProp::rememberedPage,
                          &TDelayProp::rememberedPage, &TTransProp::rememberedPage, &TChoiceProp::rememberedPage,
                          &TSplitProp::rememberedPage, &TSynchroProp::rememberedPage, &TWatchProp::rememberedPage})
            *page = -1;
        // The logic counts as already stored and the tree as up to date, so a later change of
        // either mark comes from the dialog under test.
        logic = database().logics.newLogic("Patrol");
        logic->isNew = 0;
        currentLogic = logic;
        logicTreeDirty = 0;
    }

    // Node::kType tells newItem() what to create, and the unchecked cast relies on the two
    // agreeing. The node is marked as no longer new, since new nodes open differently; a test that
    // wants a new one sets isNew back to 1.
    template <class Node>
    Node* add(const char* name)
    {
        auto* node = static_cast<Node*>(logic->newItem(Node::kType, 100, 100, name));
        node->isNew = 0;
        return node;
    }
    // Unlike add(), this leaves isNew as newLink() set it. A test that opens the transition's own
    // dialog has to clear the mark itself.
    LinkRep* link(BaseObj* from, BaseObj* to, const char* name)
    {
        return static_cast<LinkRep*>(logic->newLink(LinkRep::kType, from, 0, to, 0, name));
    }
    // Gives null both when no dialog came up and when it is of another class, because dynamic_cast
    // turns null into null. Callers therefore assert on the result before using it.
    template <class Dialog>
    Dialog* open(BaseObj* node)
    {
        doubleClickInDiagram(main(), node);
        return dynamic_cast<Dialog*>(node->win);
    }
    // Presses the button, lets the queued events run and then carries out the posted deletes, in
    // that order. The dialog pointer must not be used afterwards. Tests that still want to read a
    // dialog after OK press the button themselves and delay runPostedDeletes().
    void close(QWidget* dialog, const char* button = "btn_Cancel")
    {
        press(dialog, button);
        QApplication::processEvents();
        runPostedDeletes();
    }
    std::vector<std::string> warnings() const { return messages.shown("warning"); }

    LogkRep* logic = nullptr;
};

// --- Transition list ---

struct ListRow {
    const char* what;
    // Builds the logic; answers the node whose dialog is opened.
    std::function<BaseObj*(LogicNodeDialogsTest&)> build;
    // The expected texts from top to bottom; rowsOf() has to match them in full, including the
    // order.
    std::vector<std::string> rows;
};

using TransitionListTest = LogicNodeDialogsTest;

TEST_F(TransitionListTest, TheRowsNameWhatLeadsInWhatLeavesAndWhereTheLegGoes)
{
    // All cases build into the same logic and nothing is removed in between, so the nodes pile up.
    // An expected list is met only if the dialog shows just what touches its own node.
    const ListRow rows[] = {
        {"a state reached by two transitions and left by one",
         [](LogicNodeDialogsTest& test) -> BaseObj* {
             // Named transitions carry their name in the row, "- In1 -", and the other end is
             // given as kind and name. Inputs stand before outputs.
             auto* hold = test.add<StateRep>("Hold");
             test.link(test.add<TaskRep>("Scan"), hold, "In1");
             test.link(test.add<ActnRep>("Arm"), hold, "In2");
             test.link(hold, test.add<TaskRep>("Leave"), "Out1");
             return hold;
         },
         {"Input : <- In1 - Task (Scan)", "Input : <- In2 - Action (Arm)", "Output: - Out1 -> Task (Leave)"}},
        {"a task whose leg ends at a choice",
         [](LogicNodeDialogsTest& test) -> BaseObj* {
             // The leg a task or action has from the start is its exitLink. It has no name in the
             // row, and seen from its own node it reads "When Finished".
             auto* seek = test.add<TaskRep>("Seek");
             seek->exitLink->setTarget(test.add<ChoiceRep>("Found"), 0);
             return seek;
         },
         {"When Finished: -> Choice (Found)"}},
        {"an action's leg into a state",
         [](LogicNodeDialogsTest& test) -> BaseObj* {
             // The same kind of leg seen from its target: an input row without a name between the
             // dashes.
             auto* rest = test.add<StateRep>("Rest");
             test.add<ActnRep>("Step")->exitLink->setTarget(rest, 0);
             return rest;
         },
         {"Input : <- Action (Step)"}},
        {"transitions without a source and without a target",
         [](LogicNodeDialogsTest& test) -> BaseObj* {
             auto* wait = test.add<StateRep>("Wait");
             auto* gone = test.add<TaskRep>("Gone");
             // The qualified call runs Spline's own forget(), even if a derived class overrides
             // it. It detaches one end, so In and Out rows have nothing to name there and show
             // question marks. These are escaped in the literals because two of them before a
             // closing bracket would form a trigraph in older C++.
             test.link(gone, wait, "Lost")->Spline::forget(gone);
             test.link(wait, gone, "Open")->Spline::forget(gone);
             return wait;
         },
         {"Input : <- Lost - void (?\?\?)", "Output: - Open -> ?\?\?"}},
        {"the node's entry point",
         [](LogicNodeDialogsTest& t) -> BaseObj* {
             auto* start = t.add<StateRep>("Start");
             // An entry point is listed like an input, with the name of the node it belongs to.
             start->addPoint(new PointRep(0, 0, kEntryPoint, start));
             return start;
         },
         {"Input : <- EPoint (Start)"}},
    };
    for (const ListRow& row : rows) {
        BaseObj* node = row.build(*this);
        // The table opens only states and tasks, so one test of the type is enough. Both branches
        // are cast to QWidget* because the conditional operator needs a common type. A new row
        // with another kind of node needs a branch of its own.
        QWidget* dialog = node->type == StateRep::kType ? static_cast<QWidget*>(open<TStateProp>(node))
                                                         : static_cast<QWidget*>(open<TTaskProp>(node));
        ASSERT_NE(dialog, nullptr) << row.what;
        EXPECT_EQ(rowsOf(dialog), row.rows) << row.what;
        close(dialog);
    }
}

TEST_F(TransitionListTest, ARowOpensItsObjectAloneSelectedInTheNodesLogic)
{
    // Two rows of different nature: the leg of "Scan", whose row stands for the task, and the
    // transition "In1", whose row stands for the transition itself.
    auto* hold = add<StateRep>("Hold");
    auto* scan = add<TaskRep>("Scan");
    scan->exitLink->setTarget(hold, 0);
    LinkRep* in = link(add<ActnRep>("Arm"), hold, "In1");
    auto* dialog = open<TStateProp>(hold);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(rowsOf(dialog), (std::vector<std::string>{"Input : <- Task (Scan)", "Input : <- In1 - Action (Arm)"}));

    // Nothing selected: the buttons do nothing.
    requests.requests.clear();
    press(dialog, "pb_Prop");
    press(dialog, "pb_Del");
    // Neither button may open a dialog or ask anything. The record of requests was emptied just
    // before, so whatever shows up from here on was caused by the list.
    EXPECT_TRUE(requested().empty());
    EXPECT_TRUE(messages.of("question").empty());

    clickRow(dialog, 0, true);
    EXPECT_EQ(requested(), std::vector<std::string>{"TTaskProp"});
    EXPECT_NE(dynamic_cast<TTaskProp*>(scan->win), nullptr);
    // Opening the row moves the selection in the logic: the task is selected alone, and the state
    // whose dialog holds the list is not.
    EXPECT_EQ(logic->getSelected(), scan);
    EXPECT_EQ(hold->selected, 0);

    // Shown while another logic is the current one: still selected and opened in its own.
    LogkRep* other = database().logics.newLogic("Other");
    // From here the current logic is not the one the dialog belongs to. Code that went by
    // currentLogic would select in "Other" and leave "Patrol" unchanged.
    other->isNew = 0;
    currentLogic = other;
    clickRow(dialog, 1);
    press(dialog, "pb_Prop");
    // Requests add up since the clear above, so the first entry is still the double click on row 0
    // and the second is the button on row 1.
    EXPECT_EQ(requested(), (std::vector<std::string>{"TTaskProp", "TTransProp"}));
    EXPECT_EQ(logic->getSelected(), in);
    EXPECT_EQ(scan->selected, 0);
}

TEST_F(TransitionListTest, DeleteAsksWithTheNameAndDeletesOnlyOnYesInTheNodesLogic)
{
    auto* hold = add<StateRep>("Hold");
    auto* scan = add<TaskRep>("Scan");
    // The transition is made before the leg is connected, yet the leg comes first in the list
    // expected below. The rows follow the kind of connection and not the order in which they were
    // made.
    LinkRep* in = link(scan, hold, "In1");
    scan->exitLink->setTarget(hold, 0);
    auto* dialog = open<TStateProp>(hold);
    ASSERT_NE(dialog, nullptr);
    LogkRep* other = database().logics.newLogic("Other");
    other->isNew = 0;
    currentLogic = other;

    const std::vector<std::string> before{"Input : <- Task (Scan)", "Input : <- In1 - Task (Scan)"};
    ASSERT_EQ(rowsOf(dialog), before);
    clickRow(dialog, 1);
    // Two scripted answers for two presses. Neither 0 nor -1 counts as consent: the link and both
    // rows have to survive.
    messages.script({{0, 0}, {-1, 0}});
    press(dialog, "pb_Del");
    press(dialog, "pb_Del");
    EXPECT_TRUE(contains(logic->links.items, in));
    EXPECT_EQ(rowsOf(dialog), before);

    // Answer 1 is the one that deletes. The row is still selected after the two refusals, so no
    // new click is needed.
    messages.script({{1, 0}});
    press(dialog, "pb_Del");
    const auto asked = messages.of("question");
    // The record was not cleared in between: two refused questions and the accepted one make
    // three, and the last is the one looked at.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.back().title, "");
    EXPECT_NE(asked.back().text.find("Delete:"), std::string::npos);
    EXPECT_NE(asked.back().text.find("In1"), std::string::npos);
    EXPECT_EQ(logic->links.items.nbElem(), 0);
    EXPECT_EQ(rowsOf(dialog), std::vector<std::string>{"Input : <- Task (Scan)"});

    // A row whose object has its own dialog open: the dialog goes first.
    clickRow(dialog, 0, true);
    ASSERT_NE(scan->win, nullptr);
    // Selects the row again in the state's dialog, after the double click has opened the task's
    // dialog, so that the delete button has a row to act on.
    clickRow(dialog, 0);
    messages.script({{1, 0}});
    press(dialog, "pb_Del");
    // The closed dialog is only posted for deletion; it has to be gone before the dialogs are
    // counted below.
    runPostedDeletes();
    EXPECT_FALSE(contains(logic->tasks.items, scan));
    EXPECT_TRUE(rowsOf(dialog).empty());
    // The one left is the state's dialog with the list. A count of 2 would mean that the deleted
    // task's dialog had outlived its task.
    EXPECT_EQ(main().dialogs.ownedDialogs().size(), 1u);
}

TEST_F(LogicNodeDialogsTest, TheLogicsItemListOpensTheItemsDialog)
{
    auto* scan = add<TaskRep>("Scan");
    currentAttachment = nullptr;
    auto* logicDialog = dynamic_cast<TLogkProp*>(DialogRegistry::openProperties("TLogkProp", logic));
    QApplication::processEvents();
    ASSERT_NE(logicDialog, nullptr);
    QListWidget* items = logicDialog->itemList;
    // Looks the row up by its text, since its place in the list is not what is tested. If the name
    // is missing, row ends equal to count() and the assertion below stops the test.
    int row = 0;
    while (row < items->count() && latin1(items->item(row)->text()).find("Scan") == std::string::npos)
        ++row;
    ASSERT_LT(row, items->count());
    // The same clicks as in clickRow(), which cannot be used here because it looks for the list
    // named lb_TransList.
    const QPoint at = items->visualItemRect(items->item(row)).center();
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    EXPECT_NE(dynamic_cast<TTaskProp*>(scan->win), nullptr);
}

// --- Action ---

struct LegRow {
    const char* what;
    // Sets up the leg of the action "Go"; answers its target or null.
    std::function<ActnRep*(LogicNodeDialogsTest&, ActnRep&)> target;
    // Value of the leg's immediate mark before the dialog opens, so that a row can show the mark
    // being cleared as well as set.
    int immediateBefore;
    const char* choice;
    std::vector<std::string> warnings;
    // What the combo box reads right after OK, while the dialog still exists. It can differ from
    // what was stored: after a refused "Immediate" it still reads "Immediate", although a reopened
    // dialog shows "Connect".
    const char* comboAfterOk;
    // What the leg itself holds after OK.
    int immediate, atEnd;
    const char* reopened;
};

using ActionLegTest = LogicNodeDialogsTest;

TEST_F(ActionLegTest, ConnectAndImmediateFollowTheTarget)
{
    const LegRow rows[] = {
        {"immediate to an action without a delay",
         [](LogicNodeDialogsTest& t, ActnRep&) { return t.add<ActnRep>("Next"); }, 0,
         "Immediate", {}, "Immediate", 1, ArrowRep::kConnected, "Immediate"},
        {"immediate to an action with a delay exit",
         [](LogicNodeDialogsTest& t, ActnRep&) {
             // getDelay() gives the target a delay exit, which rules out an immediate start. The
             // leg starts with immediate 1 and ends with 0 but stays connected, so the refusal
             // falls back to a plain "Connect".
             ActnRep* next = t.add<ActnRep>("Next");
             next->getDelay();
             return next;
         },
         1, "Immediate", {"Connect|Cannot Immediate to <Action>"}, "Immediate", 0, ArrowRep::kConnected, "Connect"},
        {"connect clears the immediate start",
         [](LogicNodeDialogsTest& t, ActnRep&) { return t.add<ActnRep>("Next"); }, 1,
         "Connect", {}, "Connect", 0, ArrowRep::kConnected, "Connect"},
        {"connect without a target", [](LogicNodeDialogsTest&, ActnRep& go) -> ActnRep* {
             // Starts from kQuit so that a kept value can be told from a default. Without a target
             // the box falls back to "Done", but the leg is not written: it stays at kQuit and the
             // reopened dialog shows "Quit".
             go.exitLink->atEnd = ArrowRep::kQuit;
             return nullptr;
         },
         0, "Connect", {"|Cannot Connect leg!\nReverting"}, "Done", 0, ArrowRep::kQuit, "Quit"},
        {"immediate without a target", [](LogicNodeDialogsTest&, ActnRep& go) -> ActnRep* {
             go.exitLink->atEnd = ArrowRep::kQuit;
             return nullptr;
         },
         0, "Immediate", {"|Cannot Connect leg!\nReverting"}, "Done", 0, ArrowRep::kQuit, "Quit"},
        {"done", [](LogicNodeDialogsTest&, ActnRep&) -> ActnRep* { return nullptr; }, 0, "Done", {}, "Done", 0,
         ArrowRep::kDone, "Done"},
        {"quit", [](LogicNodeDialogsTest&, ActnRep&) -> ActnRep* { return nullptr; }, 0, "Quit", {}, "Quit", 0,
         ArrowRep::kQuit, "Quit"},
    };
    for (const LegRow& row : rows) {
        // Warnings are compared as a whole list for each row, so those of the row before have to
        // go first.
        messages.messages.clear();
        auto* go = add<ActnRep>("Go");
        ActnRep* target = row.target(*this, *go);
        // The leg is connected before the dialog opens, because the dialog can only change how an
        // existing connection behaves, not create one.
        if (target)
            go->exitLink->setTarget(target, 0);
        go->exitLink->immediate = row.immediateBefore;
        auto* dialog = open<TActionProp>(go);
        ASSERT_NE(dialog, nullptr) << row.what;
        choose(dialog->cb_AtEnd, row.choice);
        press(dialog, "btn_OK");
        // The dialog is still read here after OK, so these checks have to stay ahead of
        // runPostedDeletes().
        EXPECT_EQ(warnings(), row.warnings) << row.what;
        EXPECT_EQ(textOf(dialog, "cb_AtEnd"), row.comboAfterOk) << row.what;
        EXPECT_EQ(go->exitLink->immediate, row.immediate) << row.what;
        EXPECT_EQ(go->exitLink->atEnd, row.atEnd) << row.what;
        runPostedDeletes();
        dialog = open<TActionProp>(go);
        ASSERT_NE(dialog, nullptr) << row.what;
        EXPECT_EQ(textOf(dialog, "cb_AtEnd"), row.reopened) << row.what;
        close(dialog);
        // Each row builds its nodes anew under the same names, "Go" and "Next", so those of this
        // row are removed first.
        logic->delItem(go);
        if (target)
            logic->delItem(target);
    }
}

TEST_F(LogicNodeDialogsTest, TheActionDialogShowsItsIdCodeAndRenamesItsDelay)
{
    auto* go = add<ActnRep>("Go");
    DelayRep* delay = go->getDelay();
    // With a fixed time the delay has a trigger. One without a trigger is dropped when its dialog
    // closes, as the delay exit tests show.
    delay->setTime("00:00:02");
    delay->timeKind = TriggerRep::kFixedTime;
    auto* dialog = open<TActionProp>(go);
    ASSERT_NE(dialog, nullptr);
    // The action's title ends with its id; the titles of tasks and states carry the name only.
    EXPECT_EQ(latin1(dialog->windowTitle()), "Action Properties (Go) - " + std::to_string(go->id));
    EXPECT_EQ(dialog->SrcCode->contextClass(), "Patrol_Lgk");
    EXPECT_EQ(dialog->SrcCode->contextFallbackClass(), "Qx_Action");
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("bt_color")) != nullptr, true);
    EXPECT_EQ(textOf(dialog, "bt_delayExit"), "Edit Current Delay");
    // rfind() with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(latin1(dialog->SrcCode->toPlainText()).rfind("// Put here the Action code.", 0), 0u);
    press(dialog, "btn_OK");
    // The default text was shown but not changed, so OK stores nothing and the section stays null.
    EXPECT_EQ(go->code[BaseCode::kMethods].text, nullptr);
    runPostedDeletes();

    dialog = open<TActionProp>(go);
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_Name", "Fire");
    dialog->SrcCode->setPlainText(QStringLiteral("shoot();\n"));
    press(dialog, "btn_OK");
    EXPECT_STREQ(go->name, "Fire");
    // The delay's name is derived from the action's: renaming "Go" to "Fire" makes it "Fire_dly".
    // The pointer taken at the start still refers to the same delay.
    EXPECT_STREQ(delay->name, "Fire_dly");
    EXPECT_STREQ(go->code[BaseCode::kMethods].text, "shoot();\n");
}

// --- Delay exit ---

TEST_F(LogicNodeDialogsTest, ADelayExitClosedWithoutATriggerIsDropped)
{
    auto* go = add<ActnRep>("Go");
    auto* dialog = open<TActionProp>(go);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "bt_delayExit"), "None");
    std::string shown;
    {
        // The button runs the delay dialog modally, so press() does not return until it is closed.
        // The script has to be in place before the press and does its work from inside; the name
        // is copied out because the dialog is gone afterwards.
        ScriptedModals script([&](QDialog& modal) {
            if (auto* delay = dynamic_cast<TDelayProp*>(&modal))
                shown = latin1(delay->tf_Name->text());
            modal.reject();
        });
        press(dialog, "bt_delayExit");
    }
    runPostedDeletes();
    EXPECT_EQ(shown, "Go_dly");
    // The button had created a delay for the dialog to show. Closed without a trigger, it has to
    // vanish from the action as well as from the logic's list.
    EXPECT_EQ(go->delay, nullptr);
    EXPECT_EQ(logic->delays.items.nbElem(), 0);
    EXPECT_EQ(textOf(dialog, "bt_delayExit"), "None");
    // The action is the current attachment again, not the delay that has just been dropped.
    EXPECT_EQ(currentAttachment, go);
}

TEST_F(LogicNodeDialogsTest, ADelayExitWithATimeStaysAndRefusesAnImmediateStart)
{
    auto* go = add<ActnRep>("Go");
    auto* dialog = open<TActionProp>(go);
    ASSERT_NE(dialog, nullptr);
    {
        ScriptedModals script([&](QDialog& modal) {
            if (dynamic_cast<TDelayProp*>(&modal)) {
                press(&modal, "cb_TimeAct");
                type(&modal, "tf_TriggerTime", "00:00:05");
                press(&modal, "btn_OK");
            }
            // A way out for when OK was refused or another dialog came up. Without it the modal
            // loop would not end and the test would hang.
            if (modal.isVisible())
                modal.reject();
        });
        press(dialog, "bt_delayExit");
    }
    runPostedDeletes();
    ASSERT_NE(go->delay, nullptr);
    EXPECT_EQ(go->delay->timeKind, TriggerRep::kFixedTime);
    EXPECT_TRUE(contains(logic->delays.items, go->delay));
    EXPECT_EQ(textOf(dialog, "bt_delayExit"), "Edit Current Delay");
    close(dialog);

    // The delay made through the dialog has to count for other actions too: a leg leading to "Go"
    // can be connected but not immediate.
    auto* before = add<ActnRep>("Before");
    before->exitLink->setTarget(go, 0);
    auto* other = open<TActionProp>(before);
    ASSERT_NE(other, nullptr);
    choose(other->cb_AtEnd, "Immediate");
    press(other, "btn_OK");
    EXPECT_EQ(warnings(), std::vector<std::string>{"Connect|Cannot Immediate to <Action>"});
    EXPECT_EQ(before->exitLink->immediate, 0);
}

TEST_F(LogicNodeDialogsTest, ADelayDialogOpenOnItsOwnIsRaisedAndCheckedWhenItCloses)
{
    auto* go = add<ActnRep>("Go");
    DelayRep* delay = go->getDelay();
    // Opened through the registry and not by the action's button, so this dialog is not modal and
    // stays open next to the action's.
    auto* delayDialog = dynamic_cast<TDelayProp*>(DialogRegistry::openDialog(delay));
    QApplication::processEvents();
    ASSERT_NE(delayDialog, nullptr);
    auto* dialog = open<TActionProp>(go);
    ASSERT_NE(dialog, nullptr);
    bool modal = false;
    {
        // Is expected not to run. If the button did start a modal dialog, the flag would record it
        // and reject() would let the test go on.
        ScriptedModals script([&](QDialog& shown) {
            modal = true;
            shown.reject();
        });
        press(dialog, "bt_delayExit");
    }
    EXPECT_FALSE(modal);
    EXPECT_TRUE(delayDialog->isVisible());
    EXPECT_EQ(go->delay, delay);

    // The trigger check has to happen here as well, although the action's button did not open the
    // dialog. The action's dialog is still open and has to change its button to "None".
    close(delayDialog);
    QApplication::processEvents();
    runPostedDeletes();
    EXPECT_EQ(go->delay, nullptr);
    EXPECT_EQ(logic->delays.items.nbElem(), 0);
    EXPECT_EQ(textOf(dialog, "bt_delayExit"), "None");
}

// --- Task ---

TEST_F(LogicNodeDialogsTest, TheTaskDialogStoresItsSectionsRateRestartAndEnd)
{
    auto* scan = add<TaskRep>("Scan");
    scan->setFolder("Search::Near");
    scan->exitLink->atEnd = ArrowRep::kQuit;
    scan->cycleAt = 0;
    auto* dialog = open<TTaskProp>(scan);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Task Properties (Scan)");
    EXPECT_EQ(textOf(dialog, "group"), "Search::Near");
    for (TExtendEdit* editor : {dialog->VarDef, dialog->InitCode, dialog->SrcCode}) {
        // The class name is put together from the logic, "Tsk", the folder with "::" turned into
        // "_", and the task: Patrol, Search::Near and Scan give Patrol_Tsk_Search_Near_Scan.
        EXPECT_EQ(editor->contextClass(), "Patrol_Tsk_Search_Near_Scan");
        EXPECT_EQ(editor->contextFallbackClass(), "Qx_Task");
    }
    EXPECT_EQ(textOf(dialog, "cb_AtEnd"), "Quit");
    EXPECT_TRUE(checked(dialog, "cb_restartEpoint"));

    // Without "Cycle at" the rate cannot be chosen, and what was typed is still stored.
    press(dialog, "cb_RunAt");
    ASSERT_TRUE(checked(dialog, "cb_RunAt"));
    // The text is entered while the box is ticked, and the second press then unticks it. The
    // stored period has to be 5 seconds although cycleAt ends as 0.
    dialog->rate->cb_Freq->setEditText(QStringLiteral("5 sec"));
    press(dialog, "cb_RunAt");
    EXPECT_FALSE(usable(dialog, "cb_Freq"));
    EXPECT_FALSE(usable(dialog, "cb_fixedFreq"));
    choose(dialog->cb_AtEnd, "Nothing");
    press(dialog, "cb_restartEpoint");
    dialog->VarDef->setPlainText(QStringLiteral("int hits;\n"));
    dialog->InitCode->setPlainText(QStringLiteral("hits = 0;\n"));
    dialog->SrcCode->setPlainText(QStringLiteral("return DONE;\n"));
    press(dialog, "btn_OK");
    EXPECT_EQ(scan->exitLink->atEnd, ArrowRep::kNothing);
    EXPECT_EQ(scan->restart, 0);
    EXPECT_EQ(scan->cycleAt, 0);
    EXPECT_FLOAT_EQ(scan->period, CycleRate::fromText("5 sec"));
    // Each editor has its own section: VarDef goes to kClasses, InitCode to kCallback and SrcCode
    // to kMethods.
    EXPECT_STREQ(scan->code[BaseCode::kClasses].text, "int hits;\n");
    EXPECT_STREQ(scan->code[BaseCode::kCallback].text, "hits = 0;\n");
    EXPECT_STREQ(scan->code[BaseCode::kMethods].text, "return DONE;\n");
    runPostedDeletes();

    dialog = open<TTaskProp>(scan);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "cb_AtEnd"), "Nothing");
    EXPECT_FALSE(checked(dialog, "cb_restartEpoint"));
    // The defaults are not stored.
    for (TExtendEdit* editor : {dialog->VarDef, dialog->InitCode, dialog->SrcCode})
        editor->clear();
    // The sections hold text from the first round, so OK has to reset them to null and not merely
    // leave them alone.
    dialog->VarDef->set(scan->defaultLocalData());
    dialog->InitCode->set(scan->defaultCallback());
    dialog->SrcCode->set(scan->defaultCondition());
    press(dialog, "btn_OK");
    for (int section : {BaseCode::kClasses, BaseCode::kCallback, BaseCode::kMethods})
        EXPECT_EQ(scan->code[section].text, nullptr) << section;
}

TEST_F(LogicNodeDialogsTest, TheTaskDialogKeepsALegItCannotConnect)
{
    auto* scan = add<TaskRep>("Scan");
    scan->exitLink->atEnd = ArrowRep::kNothing;
    auto* dialog = open<TTaskProp>(scan);
    ASSERT_NE(dialog, nullptr);
    choose(dialog->cb_AtEnd, "Connect");
    press(dialog, "btn_OK");
    // There is no target to connect to. As with an action's leg, the box falls back to "Done"
    // while the leg keeps its former value, here kNothing.
    EXPECT_EQ(warnings(), std::vector<std::string>{"|Cannot Connect from the Property Window!"});
    EXPECT_EQ(textOf(dialog, "cb_AtEnd"), "Done");
    EXPECT_EQ(scan->exitLink->atEnd, ArrowRep::kNothing);
}

TEST_F(LogicNodeDialogsTest, APersistentEntryPointCannotRestart)
{
    auto* scan = add<TaskRep>("Scan");
    // Adding the point is what sets scan->entry, which the next line uses.
    scan->addPoint(new PointRep(0, 0, kEntryPoint, scan));
    scan->entry->persistent = 1;
    // Set on purpose against the persistent entry point: the dialog has to show the box unticked
    // and locked, and OK has to write the 0 back.
    scan->restart = 1;
    auto* dialog = open<TTaskProp>(scan);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(checked(dialog, "cb_restartEpoint"));
    EXPECT_FALSE(usable(dialog, "cb_restartEpoint"));
    EXPECT_TRUE(usable(dialog, "bt_epoint"));
    EXPECT_FALSE(usable(dialog, "bt_xpoint"));
    press(dialog, "btn_OK");
    EXPECT_EQ(scan->restart, 0);
}

TEST_F(LogicNodeDialogsTest, APageChosenInOneTaskDialogIsWhereTheNextOpens)
{
    auto* first = add<TaskRep>("First");
    auto* second = add<TaskRep>("Second");
    auto* dialog = open<TTaskProp>(first);
    ASSERT_NE(dialog, nullptr);
    // No page is remembered yet, since SetUp() put -1 there, so the first page shows.
    EXPECT_EQ(dialog->PageCtrl->currentIndex(), 0);
    dialog->PageCtrl->tabBar()->setCurrentIndex(3);
    // Closed with Cancel: the page is remembered even though nothing is stored.
    close(dialog);
    auto* next = open<TTaskProp>(second);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->PageCtrl->currentIndex(), 3);
}

// --- State ---

TEST_F(LogicNodeDialogsTest, TheStateDialogStoresItsTwoSectionsAndKeepsTheFocusOnApply)
{
    auto* hold = add<StateRep>("Hold");
    auto* dialog = open<TStateProp>(hold);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "State Properties (Hold)");
    for (TExtendEdit* editor : {dialog->SrcCode, dialog->ExitCode}) {
        EXPECT_EQ(editor->contextClass(), "Patrol_Lgk");
        EXPECT_EQ(editor->contextFallbackClass(), "Qx_State");
    }
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("bt_color")), nullptr);
    EXPECT_EQ(dialog->SrcCode->code(), "// Put here the State code.\n\n");
    EXPECT_EQ(dialog->ExitCode->code(), "// Put here the On Exit State code.\n\n");
    // Apply stores like OK but keeps the dialog open. Both editors still hold their default texts,
    // so both sections stay null.
    press(dialog, "btn_Apply");
    EXPECT_EQ(hold->code[BaseCode::kMethods].text, nullptr);
    EXPECT_EQ(hold->code[BaseCode::kCallback].text, nullptr);

    // Changing the page moves the focus into that page's editor. The other editor is filled last,
    // so the final check also shows that setting text does not take the focus away.
    dialog->PageCtrl->tabBar()->setCurrentIndex(2);
    dialog->ExitCode->setPlainText(QStringLiteral("leave();\n"));
    dialog->SrcCode->setPlainText(QStringLiteral("enter();\n"));
    dialog->activateWindow();
    press(dialog, "btn_Apply");
    EXPECT_STREQ(hold->code[BaseCode::kCallback].text, "leave();\n");
    EXPECT_STREQ(hold->code[BaseCode::kMethods].text, "enter();\n");
    // focusWidget() names the child that last received the focus within this dialog, and does not
    // depend on the dialog being the active window.
    EXPECT_EQ(dialog->focusWidget(), dialog->ExitCode);
}

// --- The three ---

struct NodeKind {
    const char* what;
    std::function<BaseObj*(LogicNodeDialogsTest&)> add;
    // Object name of the field holding the node's name; the task's dialog uses a different one
    // from the others.
    const char* nameField;
};

class NodeKindsTest : public LogicNodeDialogsTest {
public:
    // Every entry adds a fresh node to the logic of the test passed in. The transition also brings
    // two end nodes along, and clears its own isNew because link() does not.
    std::vector<NodeKind> kinds()
    {
        return {
            {"action", [](LogicNodeDialogsTest& t) -> BaseObj* { return t.add<ActnRep>("Go"); },
             "tf_Name"},
            {"task", [](LogicNodeDialogsTest& t) -> BaseObj* { return t.add<TaskRep>("Scan"); },
             "name"},
            {"state", [](LogicNodeDialogsTest& t) -> BaseObj* { return t.add<StateRep>("Hold"); },
             "tf_Name"},
            {"transition",
             [](LogicNodeDialogsTest& t) -> BaseObj* {
                 auto* go = t.link(t.add<TaskRep>("From"), t.add<StateRep>("To"), "Go");
                 go->isNew = 0;
                 return go;
             },
             "tf_Name"},
            {"choice", [](LogicNodeDialogsTest& t) -> BaseObj* { return t.add<ChoiceRep>("Ask"); }, "tf_Name"},
            {"splitter", [](LogicNodeDialogsTest& t) -> BaseObj* { return t.add<SplitRep>("Fork"); }, "tf_Name"},
            {"synchro", [](LogicNodeDialogsTest& t) -> BaseObj* { return t.add<SyncRep>("Join"); }, "tf_Name"},
            {"watcher", [](LogicNodeDialogsTest& t) -> BaseObj* { return t.add<WatchRep>("Lamp"); }, "tf_Name"},
        };
    }
    QTabWidget* pagesOf(QWidget* dialog) { return control<QTabWidget>(dialog, "PageCtrl"); }
};

TEST_F(NodeKindsTest, ANewNodeOpensOnGeneralWithItsNameSelected)
{
    // Page 1 is remembered for each kind, so opening on "General" can only come from the node
    // being new.
    TActionProp::rememberedPage = 1;
    TTaskProp::rememberedPage = 1;
    TStateProp::rememberedPage = 1;
    TTransProp::rememberedPage = 1;
    for (int* page : {&TChoiceProp::rememberedPage, &TSplitProp::rememberedPage, &TSynchroProp::rememberedPage,
                      &TWatchProp::rememberedPage})
        *page = 1;
    for (const NodeKind& kind : kinds()) {
        BaseObj* node = kind.add(*this);
        node->isNew = 1;
        doubleClickInDiagram(main(), node);
        auto* dialog = dynamic_cast<QWidget*>(node->win);
        ASSERT_NE(dialog, nullptr) << kind.what;
        EXPECT_EQ(latin1(pagesOf(dialog)->tabText(pagesOf(dialog)->currentIndex())), "General") << kind.what;
        auto* name = control<QLineEdit>(dialog, kind.nameField);
        EXPECT_EQ(latin1(name->selectedText()), node->name) << kind.what;
        // The logic branch, emptied here, is built again by the refresh that follows the mark.
        main().designTree->populateLogics(true);
        // Makes sure the branch is really gone; otherwise finding it after OK would prove nothing.
        ASSERT_EQ(treeNode(main(), LogkRep::kType, logic->id), nullptr);
        press(dialog, "btn_OK");
        EXPECT_EQ(node->isNew, 0) << kind.what;
        EXPECT_NE(treeNode(main(), LogkRep::kType, logic->id), nullptr) << kind.what;
        runPostedDeletes();

        doubleClickInDiagram(main(), node);
        dialog = dynamic_cast<QWidget*>(node->win);
        ASSERT_NE(dialog, nullptr) << kind.what;
        // The same node, no longer new, opens on the remembered page 1. Opening on "General"
        // before must therefore not have overwritten it.
        EXPECT_EQ(pagesOf(dialog)->currentIndex(), 1) << kind.what;
        EXPECT_TRUE(control<QLineEdit>(dialog, kind.nameField)->selectedText().isEmpty()) << kind.what;
        close(dialog);
    }
}

TEST_F(NodeKindsTest, ALockedLogicOrTheRepositoryKeepsOkAndApplyOff)
{
    // Two independent reasons to refuse changes, one on the logic and one global. Each function
    // takes 1 to switch its lock on and 0 to switch it off.
    const std::function<void(int)> locks[] = {
        [this](int on) { logic->locked = on; },
        [](int on) { repositoryMode = on; },
    };
    for (const NodeKind& kind : kinds()) {
        BaseObj* node = kind.add(*this);
        for (const auto& lock : locks) {
            lock(1);
            doubleClickInDiagram(main(), node);
            auto* dialog = dynamic_cast<QWidget*>(node->win);
            ASSERT_NE(dialog, nullptr) << kind.what;
            EXPECT_FALSE(usable(dialog, "btn_OK")) << kind.what;
            EXPECT_FALSE(usable(dialog, "btn_Apply")) << kind.what;
            EXPECT_TRUE(usable(dialog, "btn_Cancel")) << kind.what;
            close(dialog);
            // Released before the next lock is tried, so that each is tested alone; repositoryMode
            // would otherwise stay on beyond this test. The dialog is opened afresh, since the
            // buttons are checked as they stand on opening.
            lock(0);
            doubleClickInDiagram(main(), node);
            dialog = dynamic_cast<QWidget*>(node->win);
            ASSERT_NE(dialog, nullptr) << kind.what;
            EXPECT_TRUE(usable(dialog, "btn_OK")) << kind.what;
            close(dialog);
        }
    }
}

} // namespace
