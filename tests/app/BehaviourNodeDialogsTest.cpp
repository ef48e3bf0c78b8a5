// The delay, reaction, context and rule dialogs as the user meets them: opened from the main
// window's diagram, filled, changed and stored.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

#include "codeedit/forms/TExtendEdit.h"
#include "core/RateTexts.h"
#include "database/CycleRate.h"
#include "editors/behaviour/forms/TContextProp.h"
#include "editors/behaviour/forms/TDelayProp.h"
#include "editors/behaviour/forms/RateControls.h"
#include "editors/behaviour/forms/TReactProp.h"
#include "editors/behaviour/forms/TRuleProp.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/RuleRep.h"
#include "DialogControls.h"
#include "GuiTest.h"
#include "WorkspaceCommands.h"

namespace {

// The dialogs are reached along the path a user takes: a delay by a double click in its logic, a
// context through its knowledge's diagram and the Properties command, a rule from the context's
// list, and a reaction as a modal form behind a button. Each helper sets the current objects its
// command relies on, so a test can open several forms in turn. Closed forms go away only when the
// posted deletes run.
class BehaviourNodeDialogsTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // What opening the database told is not the dialogs' business.
        messages.messages.clear();
        // These pages are static and would otherwise carry over from a dialog opened in an earlier
        // test.
        TDelayProp::rememberedPage = -1;
        TContextProp::rememberedPage = -1;
        TRuleProp::rememberedPage = -1;
        logic = database().logics.newLogic("Patrol");
        logic->isNew = 0;
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so that step does not run with pointers to
        // this test's reaction and rule.
        workspace.currentReaction = nullptr;
        workspace.currentRule = nullptr;
        WorkspaceCommandsTest::TearDown();
    }

    DelayRep* addDelay(const char* name)
    {
        auto* delay = static_cast<DelayRep*>(logic->newItem(DelayRep::kType, 200, 200, name));
        delay->isNew = 0;
        return delay;
    }
    void doubleClick(Base* picked) { doubleClickInDiagram(main(), picked); }
    TDelayProp* openDelay(DelayRep* delay)
    {
        currentLogic = logic;
        doubleClick(delay);
        return dynamic_cast<TDelayProp*>(delay->win);
    }
    // The context shown open in the knowledge's diagram, and its dialog by the Properties command.
    TContextProp* openContext(CntxtRep* context)
    {
        // Without a current logic and with the knowledge set, the window shows the knowledge's
        // diagram, where the context can be found.
        currentLogic = nullptr;
        currentKnow = context->knowledge();
        // Only a closed context needs the double click to be entered. One that is already open
        // goes straight to the Properties command.
        if (!context->open)
            doubleClick(context);
        // The Properties command must act on the open context, so no attachment may be current.
        currentAttachment = nullptr;
        click("sl_prop");
        QApplication::processEvents();
        return dynamic_cast<TContextProp*>(context->win);
    }
    CntxtRep* addContext(const char* knowledgeName, const char* name)
    {
        KnowRep* knowledge = database().knowledges.newKnow(knowledgeName);
        knowledge->isNew = 0;
        CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, name);
        context->isNew = 0;
        return context;
    }
    RuleRep* addRule(CntxtRep* context, const char* condition, const char* then)
    {
        // The rule is made without a name, and its place in the context gives the number that the
        // tests read in the dialog title.
        RuleRep* rule = context->newRule(RuleRep::kType, "");
        rule->condition.set(condition, "");
        rule->thenCode.set(then, "");
        return rule;
    }
    // The rule's dialog by a double click on its row of the context's rule list.
    TRuleProp* openRule(TContextProp* dialog, int row)
    {
        auto* list = control<QListWidget>(dialog, "lb_RleList");
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        // The double click makes the rule current, so its form is reached from there. The result
        // is null when no rule became current or when its form is of another type.
        return workspace.currentRule ? dynamic_cast<TRuleProp*>(workspace.currentRule->win) : nullptr;
    }
    // Acts in the reaction dialog once it shows modally from the button.
    void inReaction(QWidget* caller, const char* button, const std::function<void(TReactProp&)>& act)
    {
        inModal<TReactProp>(caller, button, act);
    }

    LogkRep* logic = nullptr;
};

// --- Delay ---

struct TriggerRow {
    const char* name;
    std::function<void(TDelayProp&)> enter;
    // The values expected in the delay after OK; 0 means that this part is not used. absoluteTime
    // is 1 for an absolute time, 2 for a relative one and 0 without a time trigger.
    int timeKind, absoluteTime, distribution, reactionKind, conditionKind;
    std::vector<const char*> checkedBoxes;  // after reopening
};

TEST_F(BehaviourNodeDialogsTest, ADelaysTriggersAreStoredAndShownAgain)
{
    const TriggerRow rows[] = {
        {"fixed absolute",
         [](TDelayProp& d) {
             // Only cb_TimeAct is pressed here. cb_TimeReact is expected as well after reopening,
             // because it follows the two time boxes.
             press(&d, "cb_TimeAct");
             type(&d, "tf_TriggerTime", "00:00:05");
             press(&d, "cb_AbsoluteTime");
         },
         13, 1, 0, 0, 0, {"cb_TimeAct", "cb_TimeReact", "cb_AbsoluteTime"}},
        {"fixed relative", [](TDelayProp& d) { press(&d, "cb_TimeAct"); }, 13, 2, 0, 0, 0, {"cb_TimeAct", "cb_TimeReact"}},
        {"random gaussian",
         [](TDelayProp& d) {
             // The limits are typed but not compared afterwards. The row checks the kinds: 17 for
             // a random time and 1 for the Gaussian choice.
             press(&d, "cb_RandAct");
             type(&d, "tf_RandMin", "2");
             type(&d, "tf_RandMax", "9");
             choose(d.cb_RandType, "Gaussian");
         },
         17, 2, 1, 0, 0, {"cb_RandAct", "cb_TimeReact"}},
        {"on event",
         [](TDelayProp& d) {
             press(&d, "cb_ReactAct");
             choose(d.cb_Activation, "On Event");
         },
         0, 0, 0, 14, 0, {"cb_ReactAct"}},
        {"on fact",
         [](TDelayProp& d) {
             press(&d, "cb_ReactAct");
             choose(d.cb_Activation, "On Fact");
         },
         0, 0, 0, 16, 0, {"cb_ReactAct"}},
        {"reaction not chosen",
         [](TDelayProp& d) {
             press(&d, "cb_ReactAct");
             // Leaves the combo with no entry at all. The delay then gets 16, the same value as
             // for On Fact, and not the 14 of On Event.
             d.cb_Activation->setCurrentIndex(-1);
         },
         0, 0, 0, 16, 0, {"cb_ReactAct"}},
        {"condition", [](TDelayProp& d) { press(&d, "cb_CondAct"); }, 0, 0, 0, 0, 15, {"cb_CondAct"}},
    };
    for (const TriggerRow& row : rows) {
        DelayRep* delay = addDelay(row.name);
        TDelayProp* dialog = openDelay(delay);
        ASSERT_NE(dialog, nullptr) << row.name;
        row.enter(*dialog);
        press(dialog, "btn_OK");
        // The old form must be gone before the delay is opened again, so that the second dialog is
        // filled from the stored values.
        runPostedDeletes();
        EXPECT_EQ(delay->timeKind, row.timeKind) << row.name;
        EXPECT_EQ(delay->absoluteTime, row.absoluteTime) << row.name;
        EXPECT_EQ(delay->distribution, row.distribution) << row.name;
        EXPECT_EQ(delay->reactionKind, row.reactionKind) << row.name;
        EXPECT_EQ(delay->conditionKind, row.conditionKind) << row.name;

        dialog = openDelay(delay);
        ASSERT_NE(dialog, nullptr) << row.name;
        for (const char* box : {"cb_TimeAct", "cb_RandAct", "cb_TimeReact", "cb_ReactAct", "cb_CondAct", "cb_AbsoluteTime"}) {
            // The list holds plain character pointers, so the names are compared as std::string.
            // Comparing the pointers would test addresses and not text.
            const bool expected = std::find_if(row.checkedBoxes.begin(), row.checkedBoxes.end(), [box](const char* name) {
                                      return std::string(name) == box;
                                  }) != row.checkedBoxes.end();
            EXPECT_EQ(checked(dialog, box), expected) << row.name << " " << box;
        }
        press(dialog, "btn_Cancel");
        runPostedDeletes();
    }
    // Seven rows, each opened once to enter the trigger and once to read it back, make 14
    // requests.
    EXPECT_EQ(requested(), std::vector<std::string>(14, "TDelayProp"));
}

TEST_F(BehaviourNodeDialogsTest, TheTimeBoxesExcludeEachOtherAndTheTimeBoxMirrorsThem)
{
    TDelayProp* dialog = openDelay(addDelay("Wait"));
    ASSERT_NE(dialog, nullptr);
    press(dialog, "cb_TimeAct");
    EXPECT_TRUE(checked(dialog, "cb_TimeReact"));
    press(dialog, "cb_RandAct");
    // Ticking one time box unticks the other, and the usable fields move with it: the random
    // limits come on and the trigger time goes off.
    EXPECT_FALSE(checked(dialog, "cb_TimeAct"));
    EXPECT_TRUE(checked(dialog, "cb_RandAct"));
    EXPECT_TRUE(usable(dialog, "tf_RandMin"));
    EXPECT_FALSE(usable(dialog, "tf_TriggerTime"));
    press(dialog, "cb_TimeAct");
    EXPECT_FALSE(checked(dialog, "cb_RandAct"));
    EXPECT_TRUE(checked(dialog, "cb_TimeReact"));
    press(dialog, "cb_TimeAct");
    // The second press of cb_TimeAct leaves neither time box ticked, so the box that mirrors them
    // goes off as well.
    EXPECT_FALSE(checked(dialog, "cb_TimeReact"));
    // The time box only mirrors the two.
    press(dialog, "cb_TimeReact");
    // Neither time box is ticked, so a press on the mirror cannot stay: it falls back to what the
    // two say.
    EXPECT_FALSE(checked(dialog, "cb_TimeReact"));
}

TEST_F(BehaviourNodeDialogsTest, TheConditionBoxAndTheRateChangeTheDelayAtOnceAndCancelKeepsThem)
{
    DelayRep* delay = addDelay("Wait");
    TDelayProp* dialog = openDelay(delay);
    ASSERT_NE(dialog, nullptr);
    press(dialog, "cb_CondAct");
    // Written by the press itself, before any OK or Apply. That is why it is still there after
    // Cancel.
    EXPECT_EQ(delay->conditionKind, 15);
    EXPECT_TRUE(visibleTabs(dialog->TPages).size() == 2u);
    press(dialog, "cb_RunAt");
    EXPECT_TRUE(usable(dialog, "cb_Freq"));
    EXPECT_TRUE(usable(dialog, "cb_fixedFreq"));
    choose(dialog->rate->cb_Freq, "5 sec");
    EXPECT_FLOAT_EQ(delay->period, CycleRate::fromText("5 sec"));
    press(dialog, "btn_Cancel");
    runPostedDeletes();
    EXPECT_EQ(delay->conditionKind, 15);
    EXPECT_FLOAT_EQ(delay->period, CycleRate::fromText("5 sec"));
    // Unlike the condition and the period, the ticked cb_RunAt was not written at once, so Cancel
    // leaves 0 here.
    EXPECT_EQ(delay->cycleAt, 0);
}

TEST_F(BehaviourNodeDialogsTest, FixedHzEmptiesTheRateListAndUncheckingRefillsItOnce)
{
    DelayRep* delay = addDelay("Wait");
    // The cycle and its period are set before the dialog opens, so it comes up with a rate to show
    // and the rate boxes in use.
    delay->cycleAt = 1;
    delay->set(CycleRate::fromText("2 sec"));
    TDelayProp* dialog = openDelay(delay);
    ASSERT_NE(dialog, nullptr);
    QComboBox* rates = dialog->rate->cb_Freq;
    std::vector<std::string> labels;
    // The expected labels come from the rate table itself, and the checks on its first and last
    // row guard against comparing with a wrong or cut table.
    for (int row = 0; row < kRateRows; ++row)
        labels.push_back(rateTable()[row].label);
    EXPECT_EQ(labels.front(), "30 hz");
    EXPECT_EQ(labels.back(), "Manual");
    EXPECT_EQ(items(rates), labels);
    press(dialog, "cb_fixedFreq");
    EXPECT_EQ(rates->count(), 0);
    // The combo has no rows left but keeps its text, so the chosen rate is not lost while the list
    // is empty.
    EXPECT_EQ(latin1(rates->currentText()), "2 sec");
    press(dialog, "cb_fixedFreq");
    EXPECT_EQ(items(rates), labels);
    EXPECT_EQ(latin1(rates->currentText()), "2 sec");
    // The handler is called again with the box already unticked. The list has its 20 rows at this
    // point, and a second filling that did not clear or skip them would make 40.
    dialog->rate->cb_fixedFreqClick();
    EXPECT_EQ(rates->count(), 20);
    // Without "Cycle at" the rate cannot be chosen.
    press(dialog, "cb_CondAct");
    press(dialog, "cb_RunAt");
    EXPECT_FALSE(usable(dialog, "cb_Freq"));
    EXPECT_FALSE(usable(dialog, "cb_fixedFreq"));
}

TEST_F(BehaviourNodeDialogsTest, ConnectWithoutATargetWarnsAndLeavesTheArrow)
{
    DelayRep* delay = addDelay("Wait");
    ASSERT_NE(delay->exitLink, nullptr);
    // 2 is the value that the combo shows as Quit, and it differs from Done, so a change of the
    // arrow would be noticed.
    delay->exitLink->atEnd = 2;
    TDelayProp* dialog = openDelay(delay);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "cb_AtEnd"), "Quit");
    choose(dialog->cb_AtEnd, "Connect");
    press(dialog, "btn_OK");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, "warning");
    EXPECT_EQ(messages.messages[0].title, "");
    EXPECT_EQ(messages.messages[0].text, "Cannot connect from the Property window!");
    EXPECT_EQ(textOf(dialog, "cb_AtEnd"), "Done");
    // A refused Connect writes nothing to the arrow, whatever the combo shows afterwards.
    EXPECT_EQ(delay->exitLink->atEnd, 2);
}

TEST_F(BehaviourNodeDialogsTest, AWrongTimeStoresNothingAndKeepsTheDialogOpen)
{
    DelayRep* delay = addDelay("Wait");
    delay->setTime("00:00:01");
    TDelayProp* dialog = openDelay(delay);
    ASSERT_NE(dialog, nullptr);
    // The name is changed together with a wrong time to show that the time is checked before
    // anything is stored: after OK the delay is still called Wait.
    type(dialog, "tf_Name", "Pause");
    press(dialog, "cb_TimeAct");
    type(dialog, "tf_TriggerTime", "5s");
    press(dialog, "btn_OK");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Time");
    EXPECT_EQ(messages.messages[0].text, "Wrong time/cycle format!");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_STREQ(delay->name, "Wait");
    EXPECT_STREQ(delay->time, "00:00:01");
    EXPECT_EQ(delay->timeKind, 0);
    // A time field holds what its record holds.
    type(dialog, "tf_TriggerTime", "12345678901");
    EXPECT_EQ(textOf(dialog, "tf_TriggerTime"), "123456789");
}

TEST_F(BehaviourNodeDialogsTest, AnActionsDelayKeepsItsNameAndGroup)
{
    DelayRep* delay = addDelay("Wait");
    // With this flag set the name and group fields are locked. The form is opened through the
    // registry, without a double click in the logic's diagram.
    delay->ownedByAction = 1;
    auto* dialog = dynamic_cast<TDelayProp*>(DialogRegistry::openDialog(delay));
    QApplication::processEvents();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(usable(dialog, "tf_Name"));
    EXPECT_FALSE(usable(dialog, "tf_Group"));
}

// --- Reaction ---

TEST_F(BehaviourNodeDialogsTest, ANewReactionOpensOnChooseWithNoTab)
{
    DelayRep* delay = addDelay("Wait");
    TDelayProp* dialog = openDelay(delay);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "bt_react"), "Nothing");
    inReaction(dialog, "bt_react", [](TReactProp& react) {
        EXPECT_EQ(textOf(&react, "cb_type"), "Choose...");
        // With no type chosen yet there is nothing to fill in: no tab shows and the fields of both
        // kinds are off. Each choice below then brings up its own tab alone.
        EXPECT_TRUE(visibleTabs(react.Pages).empty());
        for (const char* name : {"tf_evtName", "cb_evtScope", "tf_fctName", "cb_fctMode", "cb_fctScope"})
            EXPECT_FALSE(usable(&react, name)) << name;
        choose(react.cb_type, "Event");
        EXPECT_EQ(visibleTabs(react.Pages), (std::vector<std::string>{"Events"}));
        EXPECT_EQ(textOf(&react, "tf_evtName"), "");
        EXPECT_EQ(textOf(&react, "cb_evtScope"), "Entity");
        choose(react.cb_type, "Fact");
        EXPECT_EQ(visibleTabs(react.Pages), (std::vector<std::string>{"Facts"}));
        EXPECT_EQ(textOf(&react, "cb_fctMode"), "Unlimited");
        EXPECT_EQ(textOf(&react, "tf_fctDuration"), "");
    });
    // Event and Fact were only chosen in the dialog and never confirmed, so the leg's reaction
    // still has type 0.
    EXPECT_EQ(delay->exitLink->reaction.type, 0);
}

TEST_F(BehaviourNodeDialogsTest, EventScopesWithATargetEnableItAndOkStoresTheEvent)
{
    DelayRep* delay = addDelay("Wait");
    TDelayProp* dialog = openDelay(delay);
    ASSERT_NE(dialog, nullptr);
    inReaction(dialog, "bt_react", [](TReactProp& react) {
        choose(react.cb_type, "Event");
        for (const char* scope : {"Group", "Entity", "Master", "Members"}) {
            choose(react.cb_evtScope, scope);
            EXPECT_TRUE(usable(&react, "tf_tgt")) << scope;
        }
        // A target is typed first so that the change to Logic has something to empty. Logic must
        // switch the field off and clear it too.
        type(&react, "tf_tgt", "T1");
        choose(react.cb_evtScope, "Logic");
        EXPECT_FALSE(usable(&react, "tf_tgt"));
        EXPECT_EQ(textOf(&react, "tf_tgt"), "");
        // The change to Logic has emptied the target, so the scope and the target are entered once
        // more for the values that OK stores.
        choose(react.cb_evtScope, "Entity");
        type(&react, "tf_evtName", "go;stop");
        type(&react, "tf_tgt", "T1");
        // The typed name has 38 characters and the field keeps 31 of them. The short name is typed
        // again afterwards, since that is the one to be stored.
        type(&react, "tf_evtName", "a_name_of_many_more_than_31_characters");
        EXPECT_EQ(textOf(&react, "tf_evtName").size(), 31u);
        type(&react, "tf_evtName", "go;stop");
        press(&react, "btn_OK");
    });
    const ReactRep& thrown = delay->exitLink->reaction;
    EXPECT_EQ(thrown.type, 34);
    // The semicolon typed in the name is stored as a comma, and the button in the delay dialog
    // shows the stored form.
    EXPECT_STREQ(thrown.eventName, "go,stop");
    EXPECT_EQ(thrown.scope, 6);
    EXPECT_STREQ(thrown.argument, "T1");
    EXPECT_EQ(textOf(dialog, "bt_react"), "go,stop");
    EXPECT_EQ(textOf(dialog, "lb_react"), "Then Raise Event");
}

TEST_F(BehaviourNodeDialogsTest, AFactsDurationIsItsLeadingNumberAndNoneReadsUnlimited)
{
    DelayRep* delay = addDelay("Wait");
    TDelayProp* dialog = openDelay(delay);
    ASSERT_NE(dialog, nullptr);
    const ReactRep& thrown = delay->exitLink->reaction;
    // Only the digits at the start count: 12x is stored as 12. Text without a leading number, such
    // as x, is stored as 0, and a fact with 0 comes back as Unlimited although Time Limit had been
    // chosen.
    const struct {
        const char* duration;
        int stored;
        const char* reopened;
    } rows[] = {{"12x", 12, "Time Limit"}, {"x", 0, "Unlimited"}};
    for (const auto& row : rows) {
        inReaction(dialog, "bt_react", [&row](TReactProp& react) {
            choose(react.cb_type, "Fact");
            type(&react, "tf_fctName", "Alarm");
            choose(react.cb_fctMode, "Time Limit");
            // Choosing Time Limit fills in 5 in both rounds, also in the second one, where 12 is
            // already stored.
            EXPECT_EQ(textOf(&react, "tf_fctDuration"), "5");
            type(&react, "tf_fctDuration", row.duration);
            press(&react, "btn_OK");
        });
        EXPECT_EQ(thrown.type, 35) << row.duration;
        EXPECT_EQ(thrown.value, row.stored) << row.duration;
        // The reaction is opened a second time only to read the mode that the stored value leads
        // to. Nothing is confirmed here.
        inReaction(dialog, "bt_react", [&row](TReactProp& react) {
            EXPECT_EQ(textOf(&react, "cb_fctMode"), row.reopened);
        });
    }
    EXPECT_EQ(textOf(dialog, "lb_react"), "Then Raise Fact");
}

TEST_F(BehaviourNodeDialogsTest, ClearAllEmptiesTheReactionAndCancelOrEscStoreNothing)
{
    DelayRep* delay = addDelay("Wait");
    delay->exitLink->reaction.type = 34;
    delay->exitLink->reaction.setName("go");
    TDelayProp* dialog = openDelay(delay);
    ASSERT_NE(dialog, nullptr);
    // A reference to the leg's own reaction, so each check below reads what is stored at that
    // moment.
    const ReactRep& thrown = delay->exitLink->reaction;
    inReaction(dialog, "bt_react", [](TReactProp& react) {
        type(&react, "tf_evtName", "stop");
        press(&react, "btn_Cancel");
    });
    inReaction(dialog, "bt_react", [](TReactProp& react) {
        // Reads the field in a freshly opened dialog, so it also shows that the cancelled text was
        // not kept for the next opening.
        EXPECT_EQ(textOf(&react, "tf_evtName"), "go");
        type(&react, "tf_evtName", "stop");
        QTest::keyClick(&react, Qt::Key_Escape);
    });
    EXPECT_STREQ(thrown.eventName, "go");
    // The reaction is emptied by this one press, without OK, and the button behind the dialog goes
    // back to Nothing.
    inReaction(dialog, "bt_react", [](TReactProp& react) { press(&react, "bt_clear"); });
    EXPECT_EQ(thrown.type, 0);
    EXPECT_STREQ(thrown.eventName, "");
    EXPECT_EQ(textOf(dialog, "bt_react"), "Nothing");
}

// --- Context ---

TEST_F(BehaviourNodeDialogsTest, AContextShowsItsCodeItsRulesAndItsKnowledge)
{
    CntxtRep* context = addContext("Radar", "Idle");
    context->setCode0("// one");
    context->setCode1("// two");
    context->setCode2("// three");
    context->setCode3("// four");
    addRule(context, "x > 1", "go();");
    // A rule with neither condition nor action still gets a row, which then consists of the arrow
    // and its spaces alone.
    addRule(context, "", "");
    TContextProp* dialog = openContext(context);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(requested(), (std::vector<std::string>{"TContextProp"}));
    EXPECT_EQ(latin1(dialog->windowTitle()), "Context Properties (Idle)");
    EXPECT_EQ(textOf(dialog, "tf_Know"), "Radar");
    // The editors do not follow the numbers of the code parts: part 0 is in IncDef, part 3 in
    // VarDef, part 1 in InitCode and part 2 in SrcCode. Four different texts make a mix-up
    // visible.
    const struct {
        const char* editor;
        const char* text;
    } sections[] = {{"IncDef", "// one"}, {"VarDef", "// four"}, {"InitCode", "// two"}, {"SrcCode", "// three"}};
    for (const auto& section : sections) {
        auto* editor = control<TExtendEdit>(dialog, section.editor);
        EXPECT_EQ(latin1(editor->toPlainText()), section.text) << section.editor;
        // The class name is put together from the knowledge, _Ctx_ and the context: Radar and Idle
        // give Radar_Ctx_Idle.
        EXPECT_EQ(editor->contextClass().toStdString(), "Radar_Ctx_Idle");
        EXPECT_EQ(editor->contextFallbackClass().toStdString(), "Qx_Context");
    }
    auto* list = control<QListWidget>(dialog, "lb_RleList");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(latin1(list->item(0)->text()), "x > 1 -> go();");
    EXPECT_EQ(latin1(list->item(1)->text()), " -> ");
    // The context has its own list of 18 rates, written with Hz and without the Manual row that
    // ends the delay's list.
    EXPECT_EQ(items(dialog->rate->cb_Freq),
              (std::vector<std::string>{"30 Hz", "15 Hz", "10 Hz", "5 Hz", "2 Hz", "1 Hz", "2 sec", "5 sec", "10 sec",
                                        "20 sec", "30 sec", "1 min", "5 min", "10 min", "15 min", "30 min", "1 h",
                                        "2 h"}));
    // A context has no box to switch the cycle on, so its rate can be chosen from the start.
    EXPECT_EQ(control<QCheckBox>(dialog, "cb_RunAt"), nullptr);
    EXPECT_TRUE(usable(dialog, "cb_Freq"));
    EXPECT_FALSE(usable(dialog, "bt_epoint"));

    dialog->activateWindow();
    // A widget has the focus only while its window is active, so without this wait the check after
    // Apply could fail for a reason outside the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->PageCtrl->setCurrentIndex(2);
    press(dialog, "btn_Apply");
    // Apply must leave the user in the editor of the current page and not move the focus to the
    // button.
    EXPECT_TRUE(control<TExtendEdit>(dialog, "VarDef")->hasFocus());

    choose(dialog->rate->cb_Freq, "5 sec");
    press(dialog, "btn_Cancel");
    runPostedDeletes();
    // The rate is written as soon as it is chosen, so Cancel does not take it back.
    EXPECT_FLOAT_EQ(context->period, CycleRate::fromText("5 sec"));
}

TEST_F(BehaviourNodeDialogsTest, ADoubleClickOnAKnowledgesContextOpensItsDialog)
{
    CntxtRep* context = addContext("Radar", "Idle");
    currentKnow = context->knowledge();
    QWidget* knowledge = DialogRegistry::openProperties("TKnowProp", context->knowledge());
    QApplication::processEvents();
    ASSERT_NE(knowledge, nullptr);
    auto* list = control<QListWidget>(knowledge, "lb_CtxList");
    ASSERT_EQ(list->count(), 1);
    const QPoint at = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    // Two requests in this order show that the knowledge's dialog came first and that the double
    // click asked for the context's dialog just once.
    EXPECT_EQ(requested(), (std::vector<std::string>{"TKnowProp", "TContextProp"}));
    EXPECT_NE(dynamic_cast<TContextProp*>(context->win), nullptr);
}

TEST_F(BehaviourNodeDialogsTest, DeletingARuleAsksNothingAndRenumbersTheRest)
{
    CntxtRep* context = addContext("Radar", "Idle");
    addRule(context, "a > 1", "one();");
    addRule(context, "b > 1", "two();");
    RuleRep* third = addRule(context, "c > 1", "three();");
    TContextProp* dialog = openContext(context);
    ASSERT_NE(dialog, nullptr);
    auto* list = control<QListWidget>(dialog, "lb_RleList");
    // The middle rule is deleted, so that one rule before it and one after it remain and the
    // renumbering can be seen on the last.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    press(dialog, "pb_Del");
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(latin1(list->item(1)->text()), "c > 1 -> three();");
    ASSERT_EQ(context->rules.nbElem(), 2);
    EXPECT_EQ(context->rules[1], third);
    // Rule names follow their position: with the second rule gone, the third moves up and is now
    // called 2.
    EXPECT_STREQ(third->name, "2");
    // No rule is selected after the deletion.
    press(dialog, "pb_Del");
    EXPECT_EQ(context->rules.nbElem(), 2);
}

TEST_F(BehaviourNodeDialogsTest, ALockedKnowledgeOrTheRepositoryKeepsTheContextAndItsRulesReadOnly)
{
    // The first round locks the knowledge with repository mode off, the second leaves it unlocked
    // with repository mode on. Each cause must be enough by itself.
    for (int locked : {1, 0}) {
        // Both rounds work in the same database, so each makes a knowledge with a name of its own.
        CntxtRep* context = addContext(locked ? "Radar" : "Sonar", "Idle");
        RuleRep* rule = addRule(context, "x > 1", "go();");
        context->knowledge()->locked = static_cast<int16_t>(locked);
        repositoryMode = !locked;
        TContextProp* dialog = openContext(context);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(usable(dialog, "btn_OK"));
        EXPECT_FALSE(usable(dialog, "btn_Apply"));
        // Reading stays possible: the rule can still be opened from the list although nothing can
        // be stored.
        EXPECT_TRUE(usable(dialog, "pb_Prop"));
        TRuleProp* ruleDialog = openRule(dialog, 0);
        ASSERT_NE(ruleDialog, nullptr);
        EXPECT_FALSE(usable(ruleDialog, "btn_OK"));
        EXPECT_FALSE(usable(ruleDialog, "btn_Apply"));
        // The deactivation that applies stores nothing either.
        control<TExtendEdit>(ruleDialog, "IfDef")->setPlainText(QStringLiteral("y > 2"));
        // Losing the focus normally applies the dialog, which would store y > 2 without any
        // button. The rule must keep x > 1 here as well.
        ruleDialog->FormDeactivate(nullptr);
        EXPECT_STREQ(rule->condition.text, "x > 1");
        // The forms of this round are closed and deleted before the next one opens its own.
        main().dialogs.closeDesignDialogs();
        runPostedDeletes();
        // The mode is global, so it is switched off again before the next round and the tests that
        // follow.
        repositoryMode = 0;
    }
}

// --- Rule ---

TEST_F(BehaviourNodeDialogsTest, ARulesAfterFireKindShowsItsWaitingTime)
{
    CntxtRep* context = addContext("Radar", "Idle");
    RuleRep* restart = addRule(context, "a > 1", "one();");
    restart->action = RuleRep::kRestartRuleAfter;
    restart->setRestartTime("00:00:07");
    RuleRep* context4 = addRule(context, "b > 1", "two();");
    // A kind without a waiting time, the counterpart to the first rule: its time field has to be
    // off when the dialog opens.
    context4->action = RuleRep::kRestartContext;
    TContextProp* dialog = openContext(context);
    ASSERT_NE(dialog, nullptr);

    TRuleProp* rule = openRule(dialog, 1);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(latin1(rule->windowTitle()), "Rule Properties (2)");
    EXPECT_EQ(textOf(rule, "cb_AfterFire"), "Restart Context");
    EXPECT_FALSE(usable(rule, "tf_AfterFireTime"));
    EXPECT_EQ(control<TExtendEdit>(rule, "IfDef")->contextClass().toStdString(), "Radar_Ctx_Idle");

    rule = openRule(dialog, 0);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(textOf(rule, "cb_AfterFire"), "Restart Rule After");
    EXPECT_TRUE(usable(rule, "tf_AfterFireTime"));
    choose(rule->cb_AfterFire, "Exit Context");
    // A kind that does not wait shows zeros, but the rule itself still has 00:00:07. That is why
    // the change to Restart Context After can bring the 7 seconds back.
    EXPECT_EQ(textOf(rule, "tf_AfterFireTime"), "00:00:00");
    EXPECT_FALSE(usable(rule, "tf_AfterFireTime"));
    choose(rule->cb_AfterFire, "Restart Context After");
    EXPECT_EQ(textOf(rule, "tf_AfterFireTime"), "00:00:07");
    // The hour has one digit where the format wants two, so OK refuses the time, keeps the dialog
    // open and leaves the rule's kind as it was.
    type(rule, "tf_AfterFireTime", "0:00:05");
    press(rule, "btn_OK");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Time");
    EXPECT_EQ(messages.messages[0].text, "Wrong time format!");
    EXPECT_TRUE(rule->isVisible());
    EXPECT_EQ(restart->action, RuleRep::kRestartRuleAfter);
    // The deactivation that applies keeps the dialog open with its edits.
    rule->FormDeactivate(nullptr);
    EXPECT_TRUE(rule->isVisible());
    EXPECT_EQ(textOf(rule, "tf_AfterFireTime"), "0:00:05");

    // Exit Context needs no waiting time and resets the field to zeros, which clears the wrong
    // entry and lets the next OK go through.
    choose(rule->cb_AfterFire, "Exit Context");
    control<TExtendEdit>(rule, "IfDef")->setPlainText(QStringLiteral("x"));
    press(rule, "btn_OK");
    runPostedDeletes();
    EXPECT_EQ(restart->action, RuleRep::kExitContext);
    EXPECT_STREQ(restart->restartTime, "00:00:00");
    // The one-character condition x is stored as no text at all, so the pointer is null and not an
    // empty string.
    EXPECT_EQ(restart->condition.text, nullptr);
    const int width = main().DiagramControl->width();
    for (RuleRep* each : context->rules) {
        // After OK the rules take 0.85 of the diagram's width, with the fraction cut off: a width
        // of 1001 gives 850. The loop also covers the rule that was opened but not changed.
        EXPECT_EQ(each->right - each->x, static_cast<int>(0.85 * width));
        EXPECT_EQ(each->conditionBottom - each->y, 25);
    }
}

} // namespace
