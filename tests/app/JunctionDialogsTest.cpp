// The choice, splitter, synchro and watcher dialogs as the user meets them: opened by a double click on
// the node in the main window's diagram, filled, changed and stored.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <climits>
#include <functional>

#include "codeedit/forms/TExtendEdit.h"
#include "database/CycleRate.h"
#include "database/TypeIds.h"
#include "core/Wording.h"
#include "core/forms/ColorButton.h"
#include "editors/behaviour/forms/TChoiceProp.h"
#include "editors/behaviour/forms/TPointProp.h"
#include "editors/behaviour/forms/TSplitProp.h"
#include "editors/behaviour/forms/TSynchroProp.h"
#include "editors/behaviour/forms/TWatchProp.h"
#include "editors/behaviour/forms/RateControls.h"
#include "editors/behaviour/forms/TriggerDelayBox.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/ReactRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/behaviour/WatchRep.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

// Takes the expected label from the wording table by its key, so the tests compare against the
// table and not against a copy of its words.
std::string lexical(const char* key)
{
    return wording().getText(kLabelWord, "LexicalList", key);
}

// Every test gets a logic of its own. The usual path is add() for a node, open() for its dialog,
// then a press on a button, after which the test reads the node, the logged messages or a reopened
// dialog.
class JunctionDialogsTest : public WorkspaceCommandsTest {
public:
    // The base set-up runs first because the database and the message log used below come from it.
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // Drops what the base set-up logged, since the tests compare the whole list of warnings or
        // errors.
        messages.messages.clear();
        // The remembered pages are static and outlive a dialog. Without the reset a page left by
        // an earlier test would carry over into this one.
        for (int* page : {&TChoiceProp::rememberedPage, &TSplitProp::rememberedPage, &TSynchroProp::rememberedPage})
            *page = -1;
        logic = database().logics.newLogic("Patrol");
        logic->isNew = 0;
        // The nodes are opened through the main window's diagram, so the logic that holds them is
        // made the current one.
        currentLogic = logic;
        logicTreeDirty = 0;
    }

    // The node class gives both the type asked of newItem and the cast of its result. The cast is
    // unchecked, so Node::kType has to be the type that really creates a Node. Each node is placed
    // at the same spot, 100, 100.
    template <class Node>
    Node* add(const char* name)
    {
        auto* node = static_cast<Node*>(logic->newItem(Node::kType, 100, 100, name));
        node->isNew = 0;
        return node;
    }
    // The dialog is found through the node's own win pointer. The result is null when no window
    // was opened or when it is of another class, which is why callers assert on it before use.
    template <class Dialog>
    Dialog* open(BaseObj* node)
    {
        doubleClickInDiagram(main(), node);
        return dynamic_cast<Dialog*>(node->win);
    }
    // After this call the dialog pointer must not be used again: the posted deletes have been run.
    // A test that wants to see stored values opens the node anew and gets a fresh pointer.
    void close(QWidget* dialog, const char* button = "btn_Cancel")
    {
        press(dialog, button);
        QApplication::processEvents();
        runPostedDeletes();
    }
    // An entry reads as two parts joined by a bar. The first part can be empty, as in "|Cannot
    // Connect Yes leg!\nReverting".
    std::vector<std::string> warnings() const { return messages.shown("warning"); }
    std::vector<std::string> errors() const { return messages.shown("error"); }

    LogkRep* logic = nullptr;
};

// --- Choice ---

TEST_F(JunctionDialogsTest, AChoiceOpensOnItsNameAndTellsItsUnthrownLegs)
{
    auto* ask = add<ChoiceRep>("Ask");
    auto* dialog = open<TChoiceProp>(ask);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Choice Properties (Ask)");
    // The two legs read on: "... then Raise".
    EXPECT_EQ(textOf(dialog, "lb_reactT"), lexical("lb_andThrow"));
    EXPECT_EQ(textOf(dialog, "lb_reactF"), lexical("lb_thenRaise"));
    EXPECT_EQ(textOf(dialog, "bt_reactT"), lexical("lb_nothing"));
    // Together with the line before, this shows that both legs name no reaction.
    EXPECT_EQ(textOf(dialog, "bt_reactT"), textOf(dialog, "bt_reactF"));
    // The node has no code of its own yet; this is the default text the dialog offers. A later
    // test checks that this text is not stored when it is left as it is.
    EXPECT_EQ(dialog->SrcCode->code().toStdString(), "// The function must return YES or NO\n\nreturn YES;\n");
    close(dialog);
}

TEST_F(JunctionDialogsTest, UnconnectedChoiceLegsRevertToDoneAndTheRestIsStored)
{
    auto* ask = add<ChoiceRep>("Ask");
    auto* dialog = open<TChoiceProp>(ask);
    ASSERT_NE(dialog, nullptr);
    // Neither leg has a target, so "Connect" has nothing to connect to and each leg gives its own
    // warning.
    choose(dialog->cb_IfYesDo, "Connect");
    choose(dialog->cb_IfNoDo, "Connect");
    dialog->bt_color->setColor(0x0000FF);
    dialog->SrcCode->set("return NO;\n");
    press(dialog, "btn_OK");
    QApplication::processEvents();
    EXPECT_EQ(warnings(), (std::vector<std::string>{"|Cannot Connect Yes leg!\nReverting",
                                                    "|Cannot Connect No leg!\nReverting"}));
    // OK has hidden the dialog, but the object lives until the posted deletes run, so its controls
    // can still be read here.
    EXPECT_EQ(textOf(dialog, "cb_IfYesDo"), "Done");
    EXPECT_EQ(textOf(dialog, "cb_IfNoDo"), "Done");
    // The two refused legs do not hold back the rest: colour and code are stored by the same OK.
    EXPECT_EQ(ask->colour, 0x0000FFu);
    EXPECT_STREQ(ask->getCode2(), "return NO;\n");
    EXPECT_FALSE(dialog->isVisible());
    runPostedDeletes();
}

// "Immediate" is kept when the leg leads to another choice. For a task it is refused with a
// warning, the flag stays 0 and the reopened leg reads "Connect".
TEST_F(JunctionDialogsTest, ImmediateOnAChoiceLegFollowsTheTarget)
{
    const struct {
        const char* what;
        // Built on demand, because the target has to be made in the logic of the running test,
        // once per row.
        std::function<BaseObj*(JunctionDialogsTest&)> target;
        std::vector<std::string> warnings;
        int immediate;
        const char* reopened;
    } rows[] = {
        {"to another choice", [](JunctionDialogsTest& t) -> BaseObj* { return t.add<ChoiceRep>("Next"); }, {}, 1,
         "Immediate"},
        {"to a task", [](JunctionDialogsTest& t) -> BaseObj* { return t.add<TaskRep>("Scan"); },
         {"Connect|Cannot Immediate to <Task>"}, 0, "Connect"},
    };
    for (const auto& row : rows) {
        messages.messages.clear();
        auto* ask = add<ChoiceRep>("Ask");
        BaseObj* target = row.target(*this);
        // The target is set on the leg directly, in place of drawing the connection in the
        // diagram.
        ask->yes->setTarget(target, 0);
        auto* dialog = open<TChoiceProp>(ask);
        ASSERT_NE(dialog, nullptr) << row.what;
        choose(dialog->cb_IfYesDo, "Immediate");
        press(dialog, "btn_OK");
        EXPECT_EQ(warnings(), row.warnings) << row.what;
        EXPECT_EQ(ask->yes->immediate, row.immediate) << row.what;
        // The old dialog has to be gone before the node is opened again, so that the text read
        // next comes from the stored leg and not from the earlier choice.
        runPostedDeletes();
        dialog = open<TChoiceProp>(ask);
        EXPECT_EQ(textOf(dialog, "cb_IfYesDo"), row.reopened) << row.what;
        close(dialog);
        // The choice goes before its target, so that no leg is left pointing at a deleted node.
        logic->delItem(ask);
        logic->delItem(target);
    }
}

// Storing "Done" on a leg with a target sets the end mark but does not cut the connection. On
// reopening, the target decides the text, so the leg reads "Connect" again.
TEST_F(JunctionDialogsTest, AConnectedChoiceLegStoredDoneKeepsItsTarget)
{
    auto* ask = add<ChoiceRep>("Ask");
    auto* next = add<ActnRep>("Next");
    ask->no->setTarget(next, 0);
    auto* dialog = open<TChoiceProp>(ask);
    ASSERT_NE(dialog, nullptr);
    choose(dialog->cb_IfNoDo, "Done");
    press(dialog, "btn_OK");
    runPostedDeletes();
    EXPECT_EQ(ask->no->target, next);
    EXPECT_EQ(ask->no->atEnd, ArrowRep::kDone);
    dialog = open<TChoiceProp>(ask);
    EXPECT_EQ(textOf(dialog, "cb_IfNoDo"), "Connect");
    close(dialog);
}

TEST_F(JunctionDialogsTest, InvertAndApplySwapTheLegsMarksAndTheDefaultConditionIsNotStored)
{
    auto* ask = add<ChoiceRep>("Ask");
    // Read before the dialog changes anything, since the check is that the two anchors have
    // changed places.
    const int yesAnchor = ask->yes->exitAnchor;
    const int noAnchor = ask->no->exitAnchor;
    auto* dialog = open<TChoiceProp>(ask);
    ASSERT_NE(dialog, nullptr);
    press(dialog, "cb_invertYN");
    press(dialog, "btn_Apply");
    EXPECT_EQ(ask->invert, 1);
    EXPECT_EQ(ask->yes->exitAnchor, noAnchor);
    EXPECT_EQ(ask->no->exitAnchor, yesAnchor);
    // The code box still holds the default condition, and Apply leaves the node's text null for
    // it.
    EXPECT_EQ(ask->code[BaseCode::kMethods].text, nullptr);
    close(dialog);
}

// --- Splitter ---

TEST_F(JunctionDialogsTest, TheSplitterAndSynchroDelayIsStoredOnlyFromATimeInAnyFormItIsShownIn)
{
    // Delays are whole seconds, and a month counts 30 days: 90000 is 86400 + 3600, shown as
    // "1d-01:00:00", and 31 days show as "1m/1d-00:00:00". The largest int ends in 03:14:07, so
    // 03:14:08 is one second too many and is refused. A bare number such as "90" is refused as
    // well.
    const struct {
        int stored;
        // Null leaves the field as the dialog filled it, which tests that the shown text reads
        // back to the same number.
        const char* typed;
        std::vector<std::string> errors;
        int after;
        // The text of the reopened dialog, so after a refusal it is the old delay and not what was
        // typed.
        const char* shown;
    } rows[] = {
        {0, "00:01:30", {}, 90, "00:01:30"},
        {0, "90", {"Time|Wrong time format!"}, 0, "00:00:00"},
        {90000, nullptr, {}, 90000, "1d-01:00:00"},
        {31 * 86400, nullptr, {}, 31 * 86400, "1m/1d-00:00:00"},
        // Untouched, a delay past a float's whole numbers or up to the largest int is kept.
        {16777217, nullptr, {}, 16777217, "6m/14d-04:20:17"},
        {2147483646, nullptr, {}, 2147483646, "828m/15d-03:14:06"},
        {INT_MAX, nullptr, {}, INT_MAX, "828m/15d-03:14:07"},
        {0, "800m/0d-00:00:00", {}, 2073600000, "800m/0d-00:00:00"},
        {5, "828m/15d-03:14:08", {"Time|Wrong time format!"}, 5, "00:00:05"},
        // A stored negative delay shows signed and is refused until a delay is typed.
        {-5, nullptr, {"Time|Wrong time format!"}, -5, "-00:00:05"},
        {-5, "00:00:05", {}, 5, "00:00:05"},
    };
    // Runs the whole table for one kind of node. It captures by reference because it uses the
    // table, the fixture's helpers and the message log.
    auto check = [&]<class Node, class Dialog>(const char* name) {
        for (const auto& row : rows) {
            messages.messages.clear();
            auto* node = add<Node>(name);
            node->triggerDelay = row.stored;
            auto* dialog = open<Dialog>(node);
            // A failed assertion here leaves just the lambda, so the other kind of node is still
            // tested.
            ASSERT_NE(dialog, nullptr) << name << " " << row.shown;
            if (row.typed)
                type(dialog, "tf_TriggerDelay", row.typed);
            press(dialog, "btn_OK");
            EXPECT_EQ(errors(), row.errors) << name << " " << row.shown;
            EXPECT_EQ(node->triggerDelay, row.after) << name << " " << row.shown;
            // Covers both outcomes of OK: a dialog that is still open is cancelled, one that has
            // closed needs no more than its deletes run.
            if (dialog->isVisible())
                close(dialog);
            runPostedDeletes();
            dialog = open<Dialog>(node);
            EXPECT_EQ(textOf(dialog, "tf_TriggerDelay"), row.shown) << name;
            close(dialog);
            logic->delItem(node);
        }
    };
    // The node and dialog classes appear in no argument, so they cannot be deduced and the call
    // operator has to be named to pass them.
    check.template operator()<SplitRep, TSplitProp>("Fork");
    check.template operator()<SyncRep, TSynchroProp>("Join");
}

// The first row puts the end on the right leg, with "Quit" winning over the left leg's "Done". In
// the second the right leg's "Done" overrides a left leg that is connected and immediate.
TEST_F(JunctionDialogsTest, AnEndOnEitherSplitterLegEndsBoth)
{
    const struct {
        const char* right;
        const char* left;
        bool leftTarget;
        int atEnd;
    } rows[] = {
        {"Quit", "Done", false, ArrowRep::kQuit},
        {"Done", "Connect", true, ArrowRep::kDone},
    };
    for (const auto& row : rows) {
        messages.messages.clear();
        auto* fork = add<SplitRep>("Fork");
        auto* next = add<ChoiceRep>("Next");
        if (row.leftTarget) {
            fork->left->setTarget(next, 0);
            // Set beforehand so that the 0 expected below shows the end clearing the flag, and not
            // a flag that was never set.
            fork->left->immediate = 1;
        }
        auto* dialog = open<TSplitProp>(fork);
        ASSERT_NE(dialog, nullptr);
        choose(dialog->cb_Split1, row.right);
        choose(dialog->cb_Split2, row.left);
        press(dialog, "btn_OK");
        EXPECT_EQ(warnings(), std::vector<std::string>{}) << row.right;
        for (ArrowRep* leg : {fork->right, fork->left}) {
            EXPECT_EQ(leg->atEnd, row.atEnd) << row.right;
            EXPECT_EQ(leg->immediate, 0) << row.right;
        }
        runPostedDeletes();
        logic->delItem(fork);
        logic->delItem(next);
    }
}

TEST_F(JunctionDialogsTest, SplitterLegsWarnWithTheirOwnTexts)
{
    auto* fork = add<SplitRep>("Fork");
    auto* waits = add<SplitRep>("Waits");
    // The delay is what makes this splitter unfit as an immediate target.
    waits->triggerDelay = 5;
    fork->left->setTarget(waits, 0);
    auto* dialog = open<TSplitProp>(fork);
    ASSERT_NE(dialog, nullptr);
    choose(dialog->cb_Split1, "Connect");
    choose(dialog->cb_Split2, "Immediate");
    press(dialog, "btn_Apply");
    EXPECT_EQ(warnings(), (std::vector<std::string>{"|Cannot Connect Right leg!\nReverting",
                                                    "Connect Left|Cannot Immediate to <Splitter>"}));
    EXPECT_EQ(fork->left->immediate, 0);
    // The log adds up over both Apply presses, so the first pair of warnings has to go before the
    // second check.
    messages.messages.clear();
    waits->triggerDelay = 0;
    fork->right->setTarget(waits, 0);
    choose(dialog->cb_Split1, "Immediate");
    choose(dialog->cb_Split2, "Connect");
    // The delay returns after "Immediate" was chosen and before Apply. The single warning
    // therefore depends on the target's state at the time the leg is stored.
    waits->triggerDelay = 1;
    press(dialog, "btn_Apply");
    EXPECT_EQ(warnings(), (std::vector<std::string>{"Connect Right|Cannot Immediate to <Splitter>"}));
    close(dialog);
}

TEST_F(JunctionDialogsTest, TheDelayArrowsStepTheTextAndEscapeStoresNothing)
{
    auto* fork = add<SplitRep>("Fork");
    auto* dialog = open<TSplitProp>(fork);
    ASSERT_NE(dialog, nullptr);
    // The arrows keep the form of the text. A time carries over, 00:00:59 to 00:01:00, and does
    // not go below zero; a bare 3 becomes 4 or 2 and gains no colons.
    const struct {
        const char* typed;
        const char* arrow;
        const char* shown;
    } rows[] = {
        {"00:00:59", "ud_TriggerDelayUp", "00:01:00"},
        {"00:00:00", "ud_TriggerDelayDown", "00:00:00"},
        {"3", "ud_TriggerDelayUp", "4"},
        {"3", "ud_TriggerDelayDown", "2"},
    };
    for (const auto& row : rows) {
        type(dialog, "tf_TriggerDelay", row.typed);
        press(dialog, row.arrow);
        EXPECT_EQ(textOf(dialog, "tf_TriggerDelay"), row.shown) << row.typed << " " << row.arrow;
    }
    // A well-formed time, which OK would accept, so the 0 found afterwards is due to Escape.
    type(dialog, "tf_TriggerDelay", "00:00:07");
    QTest::keyClick(dialog, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(fork->triggerDelay, 0);
    runPostedDeletes();
}

// --- Synchro ---

TEST_F(JunctionDialogsTest, TheSynchroListsItsInputsInConnectionOrder)
{
    auto* join = add<SyncRep>("Join");
    auto* dialog = open<TSynchroProp>(join);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(items(dialog->cb_inputs), std::vector<std::string>{});
    close(dialog);

    auto* task = add<TaskRep>("Patrol");
    // The link runs from the task to a new action. The link itself, not either of its ends,
    // becomes an input of the synchro.
    auto* go = static_cast<LinkRep*>(logic->newLink(LinkRep::kType, task, 0, add<ActnRep>("Far"), 0, "Go"));
    auto* begin = add<ActnRep>("Begin");
    PointRep* start = begin->addPoint(new PointRep(0, 0, kEntryPoint, begin));
    ASSERT_NE(start, nullptr);
    start->setName("Start");
    // Added as task, link, entry point, the inputs are listed the other way round, with the last
    // one added at the top. The list type is spelled out because the three pointers differ in
    // class and need their common base.
    for (BaseObj* input : std::initializer_list<BaseObj*>{task, go, start})
        join->addInput(input);
    dialog = open<TSynchroProp>(join);
    EXPECT_EQ(items(dialog->cb_inputs), (std::vector<std::string>{"Entry to Start", "Task Patrol",
                                                                  std::string(getTypeName(go->type)) + " Go"}));
    EXPECT_EQ(dialog->cb_inputs->currentIndex(), 0);
    close(dialog);
}

TEST_F(JunctionDialogsTest, TheSynchroStoresItsEndAndDelayAndTellsItsArrivalReaction)
{
    auto* join = add<SyncRep>("Join");
    auto* dialog = open<TSynchroProp>(join);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "lb_reactE"), "Throw");
    // The synchro has no points yet, so neither point button can be used. The next test adds an
    // entry point and finds its button enabled.
    EXPECT_FALSE(usable(dialog, "epoint_button"));
    EXPECT_FALSE(usable(dialog, "xpoint_button"));
    // The end is refused with a warning and falls back to "Done", while the delay and time mode
    // set below are stored by the same OK.
    choose(dialog->cb_AtEnd, "Connect");
    type(dialog, "tf_TriggerDelay", "00:00:10");
    dialog->delay->cb_AbsoluteTime->setChecked(false);
    press(dialog, "btn_OK");
    EXPECT_EQ(warnings(), std::vector<std::string>{"|Cannot connect from the Property window!"});
    EXPECT_EQ(textOf(dialog, "cb_AtEnd"), "Done");
    EXPECT_EQ(join->triggerDelay, 10);
    // Unticking the absolute time box is stored as mode 2.
    EXPECT_EQ(join->timeMode, 2);
    runPostedDeletes();

    // The reaction is set on the node directly; its type gives the label's text and its name the
    // button's.
    join->arrival.setName("Arrived");
    join->arrival.type = ReactRep::kEventReaction;
    dialog = open<TSynchroProp>(join);
    EXPECT_EQ(textOf(dialog, "lb_reactE"), "Raise Event");
    EXPECT_EQ(textOf(dialog, "bt_reactE"), "Arrived");
    close(dialog);
}

TEST_F(JunctionDialogsTest, TheEntryPointButtonOpensThePointsDialogAndRaisesItAgain)
{
    auto* join = add<SyncRep>("Join");
    // Added before the dialog opens, since the button is expected to be usable from the start.
    join->addPoint(new PointRep(0, 0, kEntryPoint, join));
    PointRep* point = join->getPoint(kEntryPoint);
    ASSERT_NE(point, nullptr);
    auto* dialog = open<TSynchroProp>(join);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(usable(dialog, "epoint_button"));
    press(dialog, "epoint_button");
    QApplication::processEvents();
    auto* pointDialog = dynamic_cast<TPointProp*>(point->win);
    ASSERT_NE(pointDialog, nullptr);
    press(dialog, "epoint_button");
    QApplication::processEvents();
    // The same pointer as after the first press: the second one made no new dialog for the point.
    EXPECT_EQ(point->win, pointDialog);
    EXPECT_TRUE(pointDialog->isVisible());
    close(pointDialog);
    close(dialog);
}

// --- Watcher ---

TEST_F(JunctionDialogsTest, TheWatcherRadiusIsTheNumberItsTextStartsWith)
{
    const struct {
        const char* typed;
        int size;
    } rows[] = {{"12", 12}, {"12px", 12}, {"px", 0}};
    // One watcher serves all rows. The last row therefore has to overwrite the 12 stored before
    // it, which shows that "px" stores 0 and is not ignored.
    auto* lamp = add<WatchRep>("Lamp");
    for (const auto& row : rows) {
        auto* dialog = open<TWatchProp>(lamp);
        ASSERT_NE(dialog, nullptr) << row.typed;
        type(dialog, "tf_Size", row.typed);
        press(dialog, "btn_OK");
        EXPECT_EQ(lamp->size, row.size) << row.typed;
        runPostedDeletes();
    }
}

TEST_F(JunctionDialogsTest, TheWatcherRateFollowsTheListAndFixedHz)
{
    auto* lamp = add<WatchRep>("Lamp");
    // Given known values before the dialog opens, so that the rate list starts out filled.
    lamp->cycleAt = 1;
    lamp->fixedHz = 0;
    auto* dialog = open<TWatchProp>(lamp);
    ASSERT_NE(dialog, nullptr);
    QComboBox* freq = dialog->rate->cb_Freq;
    EXPECT_EQ(freq->count(), 20);
    choose(freq, "5 hz");
    // The choice reaches the watcher at once, before any Apply or OK.
    EXPECT_FLOAT_EQ(lamp->period, CycleRate::fromText("5 hz"));
    // The first press empties the list and the second fills it again with the same 20 entries.
    press(dialog, "cb_fixedFreq");
    EXPECT_EQ(freq->count(), 0);
    press(dialog, "cb_fixedFreq");
    EXPECT_EQ(freq->count(), 20);
    close(dialog);
}

TEST_F(JunctionDialogsTest, TheWatcherStoresItsColoursCodeAndDescriptionButNotTheDefaults)
{
    auto* lamp = add<WatchRep>("Lamp");
    auto* dialog = open<TWatchProp>(lamp);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Watcher Properties (Lamp)");
    EXPECT_EQ(dialog->SrcCode->code().toStdString(),
              "// Return ON or OFF to control the Lamp.\n// Set any Display string using set()\n\nreturn OFF;\n");
    dialog->bt_On->setColor(0x0000FF);
    dialog->bt_Off->setColor(0x00FF00);
    press(dialog, "btn_Apply");
    EXPECT_EQ(lamp->onColour, 0x0000FF);
    EXPECT_EQ(lamp->offColour, 0x00FF00);
    // The shown default code was not touched, so Apply stored the colours and left the text null.
    EXPECT_EQ(lamp->code[BaseCode::kMethods].text, nullptr);
    dialog->SrcCode->set("return ON;\n");
    dialog->HelpDef->set("Shows the patrol");
    press(dialog, "btn_OK");
    EXPECT_STREQ(lamp->getCode2(), "return ON;\n");
    EXPECT_STREQ(lamp->description(), "Shows the patrol");
    runPostedDeletes();
}

} // namespace
