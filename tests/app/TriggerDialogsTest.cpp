// The transition and point dialogs as the user meets them: opened by a double click in the main
// window's diagram, their triggers entered, checked, changed at once and stored.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Preferences.h"
#include "core/RateTexts.h"
#include "database/CycleRate.h"
#include "editors/behaviour/forms/RateControls.h"
#include "editors/behaviour/forms/TPointProp.h"
#include "editors/behaviour/forms/TReactProp.h"
#include "editors/behaviour/forms/TTransProp.h"
#include "editors/behaviour/forms/TriggerPages.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRep.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

// Drives the transition and point dialogs through their own controls and compares what they show,
// refuse and store with the model objects behind them. A test adds nodes to the logic built in
// SetUp, opens a dialog through open, enters values by control name, presses a button, then reads
// the link or point and the recorded messages. Some choices reach the model at once and others
// only on OK, so many checks are made before the closing button as well as after it. The
// remembered page, the user profile and the current logic outlive a dialog, so SetUp sets them for
// each test.
class TriggerDialogsTest : public WorkspaceCommandsTest {
public:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // Several tests count the messages or read the first one, so nothing recorded during the
        // base setup may remain.
        messages.messages.clear();
        // The remembered page is static and outlives both dialog and test. Without this reset, the
        // page left by an earlier test would decide where this test's first transition dialog
        // opens.
        TTransProp::rememberedPage = -1;
        savedProfile = programPreferences().userProfile;
        logic = database().logics.newLogic("Patrol");
        logic->isNew = 0;
        currentLogic = logic;
        logicTreeDirty = 0;
    }
    void TearDown() override
    {
        // The guest profile test changes this program-wide setting. Restoring it here rather than
        // at the end of that test also covers a run that stops at a failed ASSERT.
        programPreferences().userProfile = savedProfile;
        workspace.currentReaction = nullptr;
        WorkspaceCommandsTest::TearDown();
    }

    // The cast is unchecked and holds only because the same Node supplies both kType, which tells
    // newItem what to build, and the pointer type. The item is then marked as not new, so a test
    // that needs a new one must set isNew itself, as the store test does.
    template <class Node>
    Node* add(const char* name)
    {
        auto* node = static_cast<Node*>(logic->newItem(Node::kType, 100, 100, name));
        node->isNew = 0;
        return node;
    }
    // Each call adds its own pair of end tasks, so two transitions in one test do not share an
    // end. The link starts with whatever trigger newLink gives it; tests that need one without any
    // trigger call reset first.
    LinkRep* transition(const char* name = "Go")
    {
        auto* made = static_cast<LinkRep*>(
            logic->newLink(LinkRep::kType, add<TaskRep>("From"), 0, add<TaskRep>("To"), 0, name));
        made->isNew = 0;
        return made;
    }
    PointRep* pointOf(BaseObj* owner, int kind)
    {
        // A point is made only when the owner has none of that kind. Asking twice for the same
        // owner and kind therefore gives the same point, with the values an earlier dialog left in
        // it; a test that needs a fresh point needs a fresh owner.
        if (!owner->getPoint(kind))
            owner->addPoint(new PointRep(0, 0, kind, owner));
        return owner->getPoint(kind);
    }
    // A point of a logic attached to an entity, opened as the entity diagram opens it.
    PointRep* entityPoint(int kind)
    {
        EntRep* tank = addEntity("Tank");
        auto* behaviour = new EntLogkRep(tank);
        behaviour->rename("Walk", 0);
        // The behaviour only refers to the logic as its definition. The point is added to the
        // behaviour, not to an item of the logic, which is why open takes another way for it.
        behaviour->definition = logic;
        behaviour->isNew = 0;
        tank->logics.add(behaviour);
        return pointOf(behaviour, kind);
    }
    TTransProp* open(LinkRep* link)
    {
        doubleClickInDiagram(main(), link);
        // The link's win leads to its open dialog. The cast gives null both when no window was
        // opened and when it is of another class, so callers assert on the result before using it.
        return dynamic_cast<TTransProp*>(link->win);
    }
    TPointProp* open(PointRep* point)
    {
        // Only a point that belongs to the fixture's logic can be double-clicked in that logic's
        // diagram. The point of an entity's behaviour fails this comparison and is opened through
        // the registry instead.
        if (point->ownerLogic == logic)
            doubleClickInDiagram(main(), point);
        else
            DialogRegistry::openDialog(point);
        return dynamic_cast<TPointProp*>(point->win);
    }
    void close(QWidget* dialog, const char* button = "btn_Cancel")
    {
        press(dialog, button);
        // Processing events does not by itself carry out deferred deletes, so these are run
        // explicitly afterwards. That way the old dialog is gone before a test opens the same item
        // again.
        QApplication::processEvents();
        runPostedDeletes();
    }
    void typeRate(QComboBox* rates, const char* text)
    {
        // The old text is cleared first because key clicks insert into what is there. Sending
        // single keys raises the edit signals a user's typing would, which a rate followed at once
        // depends on.
        rates->lineEdit()->clear();
        QTest::keyClicks(rates->lineEdit(), fromLatin1(text));
    }
    std::vector<std::string> errors() const { return messages.shown("error"); }

    LogkRep* logic = nullptr;
    int savedProfile = 0;
};

// --- Opening ---

TEST_F(TriggerDialogsTest, ATransitionOpensInOneWindowThatKeepsWhatWasTyped)
{
    LinkRep* go = transition("Go");
    TTransProp* dialog = open(go);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Transition Properties (Go)");
    type(dialog, "tf_Name", "Typed");
    // The first dialog is still open here. Getting the same pointer back, with the typed name
    // intact, shows that a second double click neither makes another window nor refills the fields
    // from the link. Both requests are still recorded, hence two entries below.
    EXPECT_EQ(open(go), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(textOf(dialog, "tf_Name"), "Typed");
    EXPECT_EQ(requested(), (std::vector<std::string>{"TTransProp", "TTransProp"}));

    // The page chosen last is where the next transition dialog opens.
    dialog->PageCtrl->tabBar()->setCurrentIndex(2);
    // The dialog is left by Cancel, so the page is remembered even when nothing is stored. Index 2
    // is the Help page, which the next transition's dialog must open on.
    close(dialog);
    TTransProp* next = open(transition("Next"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(latin1(next->PageCtrl->tabText(next->PageCtrl->currentIndex())), "Help");
    EXPECT_EQ(guiLogText().find(" in TransProp"), std::string::npos) << "every text is in the table";
}

TEST_F(TriggerDialogsTest, APointOpensOnThePageOfItsKindCaptionedWithItsId)
{
    const struct {
        int kind;
        // The caption is a format string, because the id is known only once the point exists. For
        // an exit point with id 7, the expected title becomes "Exit Point Properties (Scan) - 7".
        const char* caption;
        std::vector<std::string> tabs;
    } rows[] = {
        {kExitPoint, "Exit Point Properties (Scan) - %d", {"XPoint", "Help"}},
        {kEntryPoint, "Entry Point Properties (Scan) - %d", {"EPoint", "Help"}},
    };
    auto* scan = add<TaskRep>("Scan");
    for (const auto& row : rows) {
        PointRep* point = pointOf(scan, row.kind);
        TPointProp* dialog = open(point);
        ASSERT_NE(dialog, nullptr) << row.caption;
        char caption[80];
        std::snprintf(caption, sizeof caption, row.caption, point->id);
        EXPECT_EQ(latin1(dialog->windowTitle()), caption);
        EXPECT_EQ(visibleTabs(dialog->PageCtrl), row.tabs) << row.caption;
        EXPECT_EQ(latin1(dialog->PageCtrl->tabText(dialog->PageCtrl->currentIndex())), row.tabs[0]);
        // No page is remembered for the next one.
        dialog->PageCtrl->tabBar()->setCurrentIndex(2);
        close(dialog);
    }
    EXPECT_EQ(requested(), (std::vector<std::string>{"TPointProp", "TPointProp"}));
    TPointProp* again = open(scan->getPoint(kEntryPoint));
    ASSERT_NE(again, nullptr);
    // The entry point's dialog was left on index 2 in the loop. Opening on index 0 again shows
    // that point dialogs, unlike transition dialogs, do not carry the page over.
    EXPECT_EQ(again->PageCtrl->currentIndex(), 0);
    EXPECT_EQ(guiLogText().find(" in PointProp"), std::string::npos) << "every text is in the table";
}

TEST_F(TriggerDialogsTest, ANodesPointButtonOpensThePointsDialog)
{
    auto* scan = add<TaskRep>("Scan");
    PointRep* exit = pointOf(scan, kExitPoint);
    doubleClickInDiagram(main(), scan);
    ASSERT_NE(scan->win, nullptr);
    press(dynamic_cast<QWidget*>(scan->win), "bt_xpoint");
    EXPECT_NE(dynamic_cast<TPointProp*>(exit->win), nullptr);
    EXPECT_TRUE(guiLogText().find("not built yet") == std::string::npos);
}

// --- Time entry ---

struct TimeRow {
    const char* what;
    // Entries take a plain QWidget and find controls by name, so the same row type serves the
    // transition dialog and both pages of the point dialog.
    std::function<void(QWidget&)> enter;
    const char* title;  // of the error; null when the entry passes
    const char* text;
};

constexpr const char* kMix = "Cannot mix time and cycle format!";
// Both dialogs are expected to use this text for bounds out of order. The text for a wrong format
// is spelled differently in each, so the two tests keep a kWrong of their own; sharing one would
// break the exact comparison.
constexpr const char* kOrder = "Min time must be less than Max time/cycle!";

void onTime(QWidget& dialog, const char* activation, const char* radio)
{
    // The activation comes first because choosing On Time is what brings up the page with the time
    // controls. It also writes the time kind into the model at once, before any OK.
    choose(control<QComboBox>(&dialog, activation), "On Time");
    press(&dialog, radio);
}

// The default names fit the transition dialog and a point's entry page. The exit page has its own
// controls with an x in their names, so its rows pass both names explicitly.
void randomRange(QWidget& dialog, const char* min, const char* max, const char* low = "tf_RandMin",
                 const char* high = "tf_RandMax")
{
    type(&dialog, low, min);
    type(&dialog, high, max);
}

TEST_F(TriggerDialogsTest, TheTransitionChecksTheTimesOfItsCheckedRadioButtons)
{
    constexpr const char* kWrong = "Wrong time/cycle format!";
    const TimeRow rows[] = {
        {"fixed time", [](QWidget& d) { onTime(d, "cb_Activation", "rb_TimeAct"); type(&d, "tf_OnTime", "00:00:05"); },
         nullptr, nullptr},
        {"fixed cycles", [](QWidget& d) { onTime(d, "cb_Activation", "rb_TimeAct"); type(&d, "tf_OnTime", "5"); },
         nullptr, nullptr},
        {"fixed with a unit", [](QWidget& d) { onTime(d, "cb_Activation", "rb_TimeAct"); type(&d, "tf_OnTime", "5s"); },
         "Time", kWrong},
        {"random out of order",
         [](QWidget& d) {
             onTime(d, "cb_Activation", "rb_RandAct");
             // Both bounds are plain cycle counts, so the format passes and only the order fails:
             // 5 is not less than 2.
             randomRange(d, "5", "2");
         },
         "Random", kOrder},
        {"random of both forms",
         [](QWidget& d) {
             onTime(d, "cb_Activation", "rb_RandAct");
             // Each bound is valid alone, but one is a clock time and the other a cycle count. The
             // two cannot be ordered, so the mix is what gets reported.
             randomRange(d, "00:00:02", "5");
         },
         "Random", kMix},
        {"random with one wrong bound",
         [](QWidget& d) {
             onTime(d, "cb_Activation", "rb_RandAct");
             // One readable bound does not save the pair. The unreadable "abc" is reported as a
             // wrong format, not as a mix with the time beside it.
             randomRange(d, "abc", "00:00:05");
         },
         "Random", kWrong},
        {"random texts of an unchecked random delay",
         [](QWidget& d) {
             onTime(d, "cb_Activation", "rb_RandAct");
             randomRange(d, "x", "y");
             // Checking the fixed time's radio button takes the random bounds out of the check, so
             // "x" and "y" stay in their fields and OK still passes.
             press(&d, "rb_TimeAct");
         },
         nullptr, nullptr},
        {"random checked under a reaction",
         [](QWidget& d) {
             onTime(d, "cb_Activation", "rb_RandAct");
             randomRange(d, "5", "2");
             // Leaving On Time does not uncheck the random radio button, and the transition goes
             // by that button. The pair 5 and 2 is therefore still refused under a reaction; the
             // point dialog is expected to behave differently in its last row.
             choose(control<QComboBox>(&d, "cb_Activation"), "On Reaction");
             EXPECT_TRUE(checked(&d, "rb_RandAct"));
         },
         "Random", kOrder},
    };
    int count = 0;
    for (const TimeRow& row : rows) {
        messages.messages.clear();
        // Every row gets a link of its own, so no trigger carries over. The names differ from row
        // to row, T1 to R1 and then T2 to R2, so a rename is not refused for a name already taken.
        const std::string name = "T" + std::to_string(++count);
        const std::string renamed = "R" + std::to_string(count);
        LinkRep* link = transition(name.c_str());
        TTransProp* dialog = open(link);
        ASSERT_NE(dialog, nullptr) << row.what;
        row.enter(*dialog);
        type(dialog, "tf_Name", renamed.c_str());
        // Read after the entry, not before, because choosing the activation has already changed
        // the time kind. The later comparison then tests only that a refused OK changes nothing
        // further.
        const int timeKind = link->timeKind;
        press(dialog, "btn_OK");
        if (!row.title) {
            EXPECT_TRUE(errors().empty()) << row.what;
            EXPECT_FALSE(dialog->isVisible()) << row.what;
            // The rename is proof that OK really stored the dialog, since an absence of errors
            // alone would also fit an OK that did nothing.
            EXPECT_EQ(link->name, renamed) << row.what;
            runPostedDeletes();
            continue;
        }
        // This counts messages of every kind, so a refused entry must give one error and no extra
        // warning. The checks below then show that nothing was stored: the name and the default
        // times stand, although the dialog still holds the typed texts.
        ASSERT_EQ(messages.messages.size(), 1u) << row.what;
        EXPECT_EQ(messages.messages[0].kind, "error") << row.what;
        EXPECT_EQ(messages.messages[0].title, row.title) << row.what;
        EXPECT_EQ(messages.messages[0].text, row.text) << row.what;
        EXPECT_TRUE(dialog->isVisible()) << row.what;
        EXPECT_EQ(link->name, name) << row.what;
        EXPECT_EQ(link->timeKind, timeKind) << row.what;
        EXPECT_STREQ(link->randomMin, "00:00:00") << row.what;
        EXPECT_STREQ(link->time, "00:00:00") << row.what;
        close(dialog);
    }
}

TEST_F(TriggerDialogsTest, ThePointChecksTheTimesOfItsOwnPageUnderItsOwnTitles)
{
    constexpr const char* kWrong = "Wrong time/cyle format!";
    const struct {
        TimeRow row;
        int kind;
    } rows[] = {
        {{"entry fixed with a unit",
          [](QWidget& d) {
              onTime(d, "cb_Activation", "rb_TimeAct");
              type(&d, "tf_OnTime", "5s");
          },
          "Fixed Time", kWrong},
         kEntryPoint},
        {{"entry random of two wrong bounds",
          [](QWidget& d) {
              onTime(d, "cb_Activation", "rb_RandAct");
              // Both bounds are unreadable, yet a single error is expected. The entry page titles
              // it "Random Time", while the exit page in the next row uses "Random".
              randomRange(d, "abc", "x");
          },
          "Random Time", kWrong},
         kEntryPoint},
        {{"exit random out of order",
          [](QWidget& d) {
              onTime(d, "cb_xActivation", "rb_xRandAct");
              randomRange(d, "5", "2", "tf_xRandMin", "tf_xRandMax");
          },
          "Random", kOrder},
         kExitPoint},
        {{"exit fixed time",
          [](QWidget& d) {
              onTime(d, "cb_xActivation", "rb_xTimeAct");
              type(&d, "tf_xOnTime", "00:00:05");
          },
          nullptr, nullptr},
         kExitPoint},
        {{"a wrong time not under On Time",
          [](QWidget& d) {
              onTime(d, "cb_Activation", "rb_TimeAct");
              type(&d, "tf_OnTime", "5s");
              // The same "5s" that fails in the first row passes here, because a point checks its
              // time only while On Time is the chosen activation. The transition dialog goes by
              // the checked radio button instead.
              choose(control<QComboBox>(&d, "cb_Activation"), "On Reaction");
          },
          nullptr, nullptr},
         kEntryPoint},
    };
    int count = 0;
    for (const auto& [row, kind] : rows) {
        messages.messages.clear();
        // Entry and exit kinds repeat in the table, and pointOf returns an existing point when it
        // finds one. A new task per row keeps each point at its default times, which the refused
        // rows compare against.
        const std::string owner = "Task" + std::to_string(++count);
        PointRep* point = pointOf(add<TaskRep>(owner.c_str()), kind);
        TPointProp* dialog = open(point);
        ASSERT_NE(dialog, nullptr) << row.what;
        row.enter(*dialog);
        press(dialog, "btn_OK");
        if (!row.title) {
            EXPECT_TRUE(errors().empty()) << row.what;
            EXPECT_FALSE(dialog->isVisible()) << row.what;
            runPostedDeletes();
            continue;
        }
        ASSERT_EQ(errors().size(), 1u) << row.what;
        EXPECT_EQ(messages.messages[0].title, row.title) << row.what;
        EXPECT_EQ(messages.messages[0].text, row.text) << row.what;
        EXPECT_TRUE(dialog->isVisible()) << row.what;
        EXPECT_STREQ(point->randomMin, "00:00:00") << row.what;
        EXPECT_STREQ(point->time, "00:00:00") << row.what;
        close(dialog);
    }
}

// --- Activation ---

TEST_F(TriggerDialogsTest, ChoosingAReactionReplacesAFixedTimeAtOnceAndCancelKeepsIt)
{
    const struct {
        const char* reactType;
        int reactionKind;
    } rows[] = {{"On Event", 14}, {"On Fact", 16}};
    for (const auto& row : rows) {
        LinkRep* link = transition(row.reactionKind == 14 ? "ByEvent" : "ByFact");
        link->timeKind = TriggerRep::kFixedTime;
        // A time other than the default is needed, so that its survival after the switch to a
        // reaction can be told from a reset.
        link->setTime("00:00:07");
        TTransProp* dialog = open(link);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(visibleTabs(dialog->trigger->pages), std::vector<std::string>{"On Time"});
        // The reaction type is picked while its page is still hidden. Choosing On Reaction then
        // takes the kind from it: On Event gives 14 and On Fact gives 16.
        choose(dialog->trigger->cb_ReactType, row.reactType);
        choose(dialog->cb_Activation, "On Reaction");
        EXPECT_EQ(link->timeKind, 0) << row.reactType;
        EXPECT_EQ(link->reactionKind, row.reactionKind) << row.reactType;
        EXPECT_EQ(visibleTabs(dialog->trigger->pages), std::vector<std::string>{"On Reaction"});
        close(dialog);
        // Cancel does not take the activation back, because it was written when chosen. The old
        // time text also stays in the link, unused while the time kind is 0.
        EXPECT_EQ(link->reactionKind, row.reactionKind) << row.reactType;
        EXPECT_STREQ(link->time, "00:00:07") << row.reactType;
    }
}

TEST_F(TriggerDialogsTest, AConditionCyclesAtItsRateAndAnotherChoiceStopsThat)
{
    LinkRep* link = transition();
    // After the reset the link has no trigger, so the combo has no current row and shows its
    // placeholder.
    link->reset();
    TTransProp* dialog = open(link);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cb_Activation->currentIndex(), -1);
    EXPECT_EQ(latin1(dialog->cb_Activation->placeholderText()), "Choose...");
    EXPECT_FALSE(usable(dialog, "cb_RunAt"));
    choose(dialog->cb_Activation, "On Condition");
    EXPECT_EQ(link->conditionKind, 15);
    // Choosing a condition switches cycling on in the link and checks its box without an OK.
    // Choosing On Time afterwards clears both the condition kind and the cycling, so the former
    // trigger does not linger beside the new one.
    EXPECT_EQ(link->cycleAt, 1);
    EXPECT_TRUE(checked(dialog, "cb_RunAt"));
    EXPECT_TRUE(usable(dialog, "cb_Freq"));
    EXPECT_TRUE(usable(dialog, "cb_fixedFreq"));
    EXPECT_EQ(visibleTabs(dialog->trigger->pages), std::vector<std::string>{"On Condition"});
    choose(dialog->cb_Activation, "On Time");
    EXPECT_EQ(link->conditionKind, 0);
    EXPECT_EQ(link->timeKind, 13);
    EXPECT_EQ(link->cycleAt, 0);
    EXPECT_FALSE(checked(dialog, "cb_RunAt"));
    EXPECT_EQ(visibleTabs(dialog->trigger->pages), std::vector<std::string>{"On Time"});
}

TEST_F(TriggerDialogsTest, AnEntryPointOnStartShowsNoInnerPage)
{
    PointRep* entry = pointOf(add<TaskRep>("Scan"), kEntryPoint);
    // The test relies on a fresh entry point being On Start. If that default changed, the empty
    // page list below would no longer be tested for the right reason, so it stops here.
    ASSERT_EQ(entry->timeKind, TriggerRep::kOnStart);
    TPointProp* dialog = open(entry);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "cb_Activation"), "On Start");
    EXPECT_TRUE(visibleTabs(dialog->entry.trigger->pages).empty());
    choose(dialog->entry.activation, "On Time");
    EXPECT_EQ(entry->timeKind, 13);
    // The inner tab reads "Time" in the point dialog but "On Time" in the transition dialog, so
    // the two expectations cannot be shared.
    EXPECT_EQ(visibleTabs(dialog->entry.trigger->pages), std::vector<std::string>{"Time"});
    // The accuracy box is cream while checked.
    press(dialog, "cb_AbsoluteTime");
    EXPECT_EQ(control<QWidget>(dialog, "cb_AbsoluteTime")->palette().color(QPalette::Window), QColor(0xff, 0xfb, 0xf0));
    press(dialog, "cb_AbsoluteTime");
    EXPECT_EQ(control<QWidget>(dialog, "cb_AbsoluteTime")->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
    choose(dialog->entry.activation, "On Start");
    EXPECT_EQ(entry->timeKind, 12);
    EXPECT_TRUE(visibleTabs(dialog->entry.trigger->pages).empty());
}

// --- Fill and store ---

struct StoreRow {
    const char* what;
    std::function<void(TTransProp&)> enter;
    std::function<void(const LinkRep&)> expect;
};

TEST_F(TriggerDialogsTest, TheTransitionStoresItsTriggerAndLeavesTheDefaultsOut)
{
    const StoreRow rows[] = {
        {"absolute fixed time",
         [](TTransProp& d) {
             onTime(d, "cb_Activation", "rb_TimeAct");
             type(&d, "tf_OnTime", "00:01:00");
             // Pressing the box stores absoluteTime as 1. The next row leaves it alone and expects
             // 2, so relative has a value of its own and is not 0.
             press(&d, "cb_AbsoluteTime");
         },
         [](const LinkRep& l) {
             EXPECT_EQ(l.timeKind, 13);
             EXPECT_STREQ(l.time, "00:01:00");
             EXPECT_EQ(l.absoluteTime, 1);
         }},
        {"relative gaussian delay",
         [](TTransProp& d) {
             onTime(d, "cb_Activation", "rb_RandAct");
             randomRange(d, "2", "9");
             choose(d.trigger->cb_RandType, "Gaussian");
         },
         [](const LinkRep& l) {
             EXPECT_EQ(l.timeKind, 17);
             EXPECT_STREQ(l.randomMin, "2");
             EXPECT_STREQ(l.randomMax, "9");
             EXPECT_EQ(l.distribution, 1);
             EXPECT_EQ(l.absoluteTime, 2);
         }},
        {"facts with blanks",
         [](TTransProp& d) {
             choose(d.trigger->cb_ReactType, "On Fact");
             choose(d.cb_Activation, "On Reaction");
             // Blanks are stored as underscores, including the one after the comma, while the
             // comma stays: "hit me, miss" becomes "hit_me,_miss".
             type(&d, "tf_OnEvent", "hit me, miss");
         },
         [](const LinkRep& l) {
             EXPECT_EQ(l.reactionKind, 16);
             EXPECT_STREQ(l.reactNames, "hit_me,_miss");
             EXPECT_EQ(l.timeKind, 0);
         }},
        {"the default texts",
         [](TTransProp& d) { choose(d.cb_Activation, "On Condition"); },
         [](const LinkRep& l) {
             EXPECT_EQ(l.conditionKind, 15);
             // Null pointers are expected here, not copies of the default texts. A text nobody
             // changed is not stored, so a link without one can be told from a link with its own.
             EXPECT_EQ(l.condition.text, nullptr);
             EXPECT_EQ(l.validation.text, nullptr);
             EXPECT_EQ(l.code[BaseCode::kMethods].text, nullptr);
             EXPECT_EQ(l.desc.text, nullptr);
         }},
        {"the label and the codes",
         [](TTransProp& d) {
             choose(d.cb_Activation, "On Condition");
             type(&d, "tf_Label", "ready");
             d.trigger->CondCode->set("return ready;\n");
             d.SrcCode->set("fire();\n");
             d.HelpDef->set("Goes when ready");
         },
         [](const LinkRep& l) {
             EXPECT_STREQ(l.TriggerRep::label, "ready");
             EXPECT_STREQ(l.condition.text, "return ready;\n");
             EXPECT_STREQ(l.code[BaseCode::kMethods].text, "fire();\n");
             EXPECT_STREQ(l.desc.text, "Goes when ready");
         }},
    };
    int count = 0;
    for (const StoreRow& row : rows) {
        const std::string name = "T" + std::to_string(++count);
        LinkRep* link = transition(name.c_str());
        link->reset();
        // The helper has cleared this mark, so it is set again to make OK's own clearing of it
        // visible at the end of the loop.
        link->isNew = 1;
        TTransProp* dialog = open(link);
        ASSERT_NE(dialog, nullptr) << row.what;
        row.enter(*dialog);
        press(dialog, "btn_OK");
        EXPECT_TRUE(errors().empty()) << row.what;
        {
            // The expectations inside the row's function do not print which row they belong to.
            // The trace adds that, and the braces end it right after the call.
            SCOPED_TRACE(row.what);
            row.expect(*link);
        }
        EXPECT_EQ(link->isNew, 0) << row.what;
        runPostedDeletes();
    }
}

TEST_F(TriggerDialogsTest, AFactTransitionReopensOnFactAndOkKeepsIt)
{
    LinkRep* link = transition();
    link->reset();
    link->reactionKind = TriggerRep::kOnFact;
    link->setReactNames("hit");
    TTransProp* dialog = open(link);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "cb_Activation"), "On Reaction");
    EXPECT_EQ(textOf(dialog, "cb_ReactType"), "On Fact");
    EXPECT_EQ(textOf(dialog, "tf_OnEvent"), "hit");
    EXPECT_FALSE(dialog->trigger->EvtCode->isReadOnly());
    EXPECT_TRUE(dialog->trigger->CondCode->isReadOnly());
    // Nothing was edited, so this checks that filling and storing agree. A dialog that lost the
    // reaction type on the way would turn 16 into 14.
    close(dialog, "btn_OK");
    EXPECT_EQ(link->reactionKind, 16);
    EXPECT_STREQ(link->reactNames, "hit");
}

TEST_F(TriggerDialogsTest, ValidationCodeIsGreyAndReadOnlyWithoutAReaction)
{
    LinkRep* link = transition();
    TTransProp* dialog = open(link);
    ASSERT_NE(dialog, nullptr);
    TExtendEdit* validation = dialog->trigger->EvtCode;
    EXPECT_TRUE(validation->isReadOnly());
    EXPECT_EQ(validation->palette().color(QPalette::Base), QColor(0xc0, 0xc0, 0xc0));
    EXPECT_EQ(validation->palette().color(QPalette::Text), QColor(0x00, 0x80, 0x80));
    // Being read-only does not empty the editor. It still shows the trigger's default validation
    // text, and choosing a reaction makes the same editor writable.
    EXPECT_STREQ(validation->code().constData(), link->TriggerRep::defaultValidation());
    choose(dialog->cb_Activation, "On Reaction");
    EXPECT_FALSE(validation->isReadOnly());
    EXPECT_NE(validation->palette().color(QPalette::Base), QColor(0xc0, 0xc0, 0xc0));
}

TEST_F(TriggerDialogsTest, TheRateFollowsItsComboAtOnceAndFixedHzEmptiesTheList)
{
    LinkRep* link = transition();
    link->cycleAt = 1;
    TTransProp* dialog = open(link);
    ASSERT_NE(dialog, nullptr);
    QComboBox* rates = dialog->trigger->rate->cb_Freq;
    EXPECT_EQ(rates->count(), kRateRows);
    typeRate(rates, "2 hz");
    // The period is compared before any OK, since the rate is written as it is typed. The expected
    // value comes from the same text conversion, so the test fixes no unit for the period.
    EXPECT_FLOAT_EQ(link->period, CycleRate::fromText("2 hz"));
    press(dialog, "cb_fixedFreq");
    // Fixing the rate removes the rows to choose from but keeps the typed text. Releasing it must
    // bring back every row in the table's order.
    EXPECT_EQ(rates->count(), 0);
    EXPECT_EQ(latin1(rates->currentText()), "2 hz");
    press(dialog, "cb_fixedFreq");
    std::vector<std::string> labels;
    for (int row = 0; row < kRateRows; ++row)
        labels.push_back(rateTable()[row].label);
    EXPECT_EQ(items(rates), labels);
    // Comparing the combo with the table alone would still pass if the table itself changed, so
    // its length and both ends are checked as well.
    EXPECT_EQ(labels.size(), 20u);
    EXPECT_EQ(labels.front(), "30 hz");
    EXPECT_EQ(labels.back(), "Manual");
    close(dialog);
    EXPECT_FLOAT_EQ(link->period, CycleRate::fromText("2 hz"));
}

TEST_F(TriggerDialogsTest, OkRebuildsTheLogicTreeForATransitionOnly)
{
    PointRep* entry = pointOf(add<TaskRep>("Scan"), kEntryPoint);
    TPointProp* dialog = open(entry);
    ASSERT_NE(dialog, nullptr);
    // The logic branch, emptied here, is built again only by a refresh after the mark; the
    // refresh itself enables copying the logic's items.
    main().designTree->populateLogics(true);
    press(dialog, "btn_Apply");
    EXPECT_TRUE(dialog->isVisible());
    // The button is switched off so that its coming back on proves a refresh ran. Only then does
    // the missing tree node mean that the point's OK left the tree unmarked, rather than that
    // nothing was refreshed.
    main().enableToolButton(main().MainToolBar, "sl_copy", 0);
    close(dialog, "btn_OK");
    EXPECT_TRUE(button("sl_copy")->isEnabled());
    EXPECT_EQ(treeNode(main(), LogkRep::kType, logic->id), nullptr);
    EXPECT_EQ(logicTreeDirty, 0);

    TTransProp* transitionDialog = open(transition());
    ASSERT_NE(transitionDialog, nullptr);
    close(transitionDialog, "btn_OK");
    EXPECT_NE(treeNode(main(), LogkRep::kType, logic->id), nullptr);
}

TEST_F(TriggerDialogsTest, ALockedOwnerOrTheRepositoryKeepsAPointsOkAndApplyOff)
{
    auto* scan = add<TaskRep>("Scan");
    // Each setter turns one lock on or off, so the loop tests each of the three by itself, with
    // the others released.
    const std::function<void(int)> locks[] = {
        [this](int on) { logic->locked = on; },
        [scan](int on) { scan->locked = on; },
        [](int on) { repositoryMode = on; },
    };
    PointRep* exit = pointOf(scan, kExitPoint);
    for (const auto& lock : locks) {
        lock(1);
        TPointProp* dialog = open(exit);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(usable(dialog, "btn_OK"));
        EXPECT_FALSE(usable(dialog, "btn_Apply"));
        EXPECT_TRUE(usable(dialog, "btn_Cancel"));
        EXPECT_TRUE(usable(dialog, "btn_Help"));
        close(dialog);
        // Reopening with the lock lifted shows that the lock was what disabled OK, and leaves the
        // next row a clean start.
        lock(0);
        dialog = open(exit);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(usable(dialog, "btn_OK"));
        close(dialog);
    }
}

TEST_F(TriggerDialogsTest, ARefusedRenameStoresTheRestAndALongLabelIsCut)
{
    transition("Taken");
    LinkRep* link = transition("Go");
    TTransProp* dialog = open(link);
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_Name", "Taken");
    // Of the 90 letters typed, 79 are stored and the rest cut, with one warning titled "Label".
    // The name already taken adds no warning of its own, and it does not keep the label from being
    // stored.
    const std::string longLabel(90, 'a');
    type(dialog, "tf_Label", longLabel.c_str());
    close(dialog, "btn_OK");
    EXPECT_STREQ(link->name, "Go");
    EXPECT_EQ(std::string(link->TriggerRep::label), std::string(79, 'a'));
    ASSERT_EQ(messages.shown("warning").size(), 1u);
    EXPECT_EQ(messages.of("warning")[0].title, "Label");
}

// --- Point rules ---

TEST_F(TriggerDialogsTest, SuspendEndsOnlyAnEntitysBehaviour)
{
    const struct {
        const char* what;
        // Rows hold functions rather than points, so each owner is created only when its row is
        // reached.
        std::function<PointRep*(TriggerDialogsTest&)> point;
        const char* then;
        int exitMode;   // stored; -1 when refused
    } rows[] = {
        {"a task's exit", [](TriggerDialogsTest& t) { return t.pointOf(t.add<TaskRep>("Scan"), kExitPoint); },
         "Suspend", -1},
        {"an entity logic's exit", [](TriggerDialogsTest& t) { return t.entityPoint(kExitPoint); }, "Suspend", 3},
        {"a task's exit done", [](TriggerDialogsTest& t) { return t.pointOf(t.add<TaskRep>("Seek"), kExitPoint); },
         "Done", 1},
        {"a task's exit quit", [](TriggerDialogsTest& t) { return t.pointOf(t.add<TaskRep>("Hunt"), kExitPoint); },
         "Quit", 2},
    };
    for (const auto& row : rows) {
        messages.messages.clear();
        PointRep* point = row.point(*this);
        // Every row starts from Quit, stored as 2. A refused Suspend must leave that 2 in place,
        // which also shows that the ending is written on OK and not when chosen.
        point->exitMode = 2;
        TPointProp* dialog = open(point);
        ASSERT_NE(dialog, nullptr) << row.what;
        EXPECT_EQ(textOf(dialog, "cb_xOnEnding"), "Quit") << row.what;
        choose(dialog->cb_xOnEnding, row.then);
        press(dialog, "btn_OK");
        if (row.exitMode < 0) {
            ASSERT_EQ(errors().size(), 1u) << row.what;
            EXPECT_EQ(messages.messages[0].title, "Suspend");
            EXPECT_EQ(messages.messages[0].text, "Suspend is only for Logics/Knowledge/BTrees");
            EXPECT_TRUE(dialog->isVisible()) << row.what;
            EXPECT_EQ(point->exitMode, 2) << row.what;
            close(dialog);
            continue;
        }
        EXPECT_TRUE(errors().empty()) << row.what;
        EXPECT_EQ(point->exitMode, row.exitMode) << row.what;
        runPostedDeletes();
    }
}

TEST_F(TriggerDialogsTest, PersistenceFollowsTheActivationAndTheOwner)
{
    const struct {
        const char* what;
        std::function<BaseObj*(TriggerDialogsTest&)> owner;
        // The value expected as soon as On Reaction is chosen. An action's entry turns persistent,
        // a task's does not but may be changed by the user, and a state's is off with its box
        // disabled.
        bool persistent;
        bool boxUsable;
    } rows[] = {
        {"an action", [](TriggerDialogsTest& t) -> BaseObj* { return t.add<ActnRep>("Step"); }, true, true},
        {"a task", [](TriggerDialogsTest& t) -> BaseObj* { return t.add<TaskRep>("Scan"); }, false, true},
        {"a state", [](TriggerDialogsTest& t) -> BaseObj* { return t.add<StateRep>("Hold"); }, false, false},
    };
    for (const auto& row : rows) {
        PointRep* entry = pointOf(row.owner(*this), kEntryPoint);
        TPointProp* dialog = open(entry);
        ASSERT_NE(dialog, nullptr) << row.what;
        choose(dialog->entry.activation, "On Reaction");
        EXPECT_EQ(entry->persistent, row.persistent ? 1 : 0) << row.what;
        EXPECT_EQ(checked(dialog, "cb_Persistant"), row.persistent) << row.what;
        EXPECT_EQ(usable(dialog, "cb_Persistant"), row.boxUsable) << row.what;
        close(dialog, "btn_OK");
        EXPECT_EQ(entry->persistent, row.persistent ? 1 : 0) << row.what;
        EXPECT_EQ(entry->reactionKind, 14) << row.what;
    }
}

TEST_F(TriggerDialogsTest, OnStartOrCycleAtUnchecksPersistent)
{
    PointRep* entry = pointOf(add<ActnRep>("Step"), kEntryPoint);
    entry->persistent = 1;
    TPointProp* dialog = open(entry);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(checked(dialog, "cb_Persistant"));
    press(dialog, "btn_OK");
    // OK has closed the dialog but its deletion is still pending, so the boxes can be read until
    // runPostedDeletes is called below.
    EXPECT_FALSE(checked(dialog, "cb_Persistant"));
    EXPECT_FALSE(usable(dialog, "cb_Persistant"));
    EXPECT_EQ(entry->persistent, 0);
    EXPECT_EQ(entry->timeKind, 12);
    runPostedDeletes();

    // A condition cycles at its rate, which an entry point does not persist through.
    dialog = open(entry);
    ASSERT_NE(dialog, nullptr);
    choose(dialog->entry.activation, "On Condition");
    // The model already says persistent while the box is unchecked, because the box gives way to
    // cycling. OK then stores what the box shows, so the final value is 0.
    EXPECT_EQ(entry->persistent, 1);
    EXPECT_TRUE(checked(dialog, "cb_RunAt"));
    EXPECT_FALSE(checked(dialog, "cb_Persistant"));
    // Cycling is switched off first so that the persistent box can be checked. Switching it on
    // again must uncheck that box, and OK stores the entry as cycling and not persistent.
    press(dialog, "cb_RunAt");
    press(dialog, "cb_Persistant");
    ASSERT_TRUE(checked(dialog, "cb_Persistant"));
    press(dialog, "cb_RunAt");
    EXPECT_FALSE(checked(dialog, "cb_Persistant"));
    close(dialog, "btn_OK");
    EXPECT_EQ(entry->persistent, 0);
    EXPECT_EQ(entry->cycleAt, 1);
    EXPECT_EQ(entry->conditionKind, 15);
}

TEST_F(TriggerDialogsTest, TheGuestProfileKeepsAConditionOffAnEntitysBehaviour)
{
    const struct {
        int profile;
        bool refused;
    } rows[] = {{3, true}, {0, false}};
    for (const auto& row : rows) {
        messages.messages.clear();
        programPreferences().userProfile = row.profile;
        PointRep* entry = entityPoint(kEntryPoint);
        TPointProp* dialog = open(entry);
        ASSERT_NE(dialog, nullptr) << row.profile;
        choose(dialog->entry.activation, "On Condition");
        EXPECT_EQ(textOf(dialog, "cb_Activation"), "On Condition");
        close(dialog, "btn_OK");
        // A refused profile is warned twice with the same text, once when the condition is chosen
        // and once more on OK. The combo keeps showing On Condition in between, although the point
        // never receives it.
        const std::vector<std::string> warned =
            row.refused ? std::vector<std::string>(2, "Forbidden|Cannot use Condition under this Profile!")
                        : std::vector<std::string>{};
        EXPECT_EQ(messages.shown("warning"), warned) << row.profile;
        EXPECT_EQ(entry->conditionKind, row.refused ? 0 : 15) << row.profile;
        // With both kinds at 0 the former On Start is gone too. A refused condition therefore
        // leaves the entry point without a trigger instead of restoring the old one.
        EXPECT_EQ(entry->timeKind + entry->reactionKind, 0) << row.profile;
    }
}

// --- Reactions ---

TEST_F(TriggerDialogsTest, TheThrownReactionIsEditedInTheReactionDialogAndShown)
{
    LinkRep* link = transition();
    TTransProp* dialog = open(link);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "bt_react"), "Nothing");
    // The reaction dialog is modal and holds up the button press that opens it, so its entries are
    // made in the function passed in. The link is checked once that dialog has closed.
    inModal<TReactProp>(dialog, "bt_react", [](TReactProp& react) {
        choose(react.cb_type, "Event");
        type(&react, "tf_evtName", "arrived");
        press(&react, "btn_OK");
    });
    EXPECT_EQ(link->reaction.type, 34);
    EXPECT_EQ(textOf(dialog, "lb_react"), "Then Raise Event");
    EXPECT_EQ(textOf(dialog, "bt_react"), "arrived");

    const struct {
        int kind;
        const char* type;  // null: the reaction is cleared
        const char* label;
        const char* button;
    } rows[] = {
        {kEntryPoint, "Event", "Raise Event", "go"},
        {kExitPoint, "Fact", "Raise Fact", "go"},
        {kExitPoint, nullptr, "Throw", "Nothing"},
    };
    // The rows share one task, so the third opens the same exit point as the second and must stay
    // after it, where a fact has been thrown for it to clear.
    auto* scan = add<TaskRep>("Scan");
    for (const auto& row : rows) {
        PointRep* point = pointOf(scan, row.kind);
        TPointProp* pointDialog = open(point);
        ASSERT_NE(pointDialog, nullptr) << row.label;
        const char* button = row.kind == kEntryPoint ? "bt_react" : "bt_xreact";
        const char* label = row.kind == kEntryPoint ? "lb_react" : "lb_xreact";
        inModal<TReactProp>(pointDialog, button, [&row](TReactProp& react) {
            if (!row.type) {
                // No OK follows the clearing, so bt_clear alone must bring the label and button
                // back to "Throw" and "Nothing".
                press(&react, "bt_clear");
                return;
            }
            choose(react.cb_type, row.type);
            type(&react, std::string(row.type) == "Event" ? "tf_evtName" : "tf_fctName", "go");
            press(&react, "btn_OK");
        });
        EXPECT_EQ(textOf(pointDialog, label), row.label);
        EXPECT_EQ(textOf(pointDialog, button), row.button);
        close(pointDialog);
    }
}

} // namespace
