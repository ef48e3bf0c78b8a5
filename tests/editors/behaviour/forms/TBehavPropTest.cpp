/*
 * Drives the behaviour property dialog through its widgets and checks what reaches the attachment,
 * the message and main-window recorders and the simulation side. Until setRun is called the dialog
 * works on a design: Apply and OK store the fields and commit the values. With a running state
 * published, the command buttons push events, a timer shows arrived values or asks for new ones,
 * and Apply sends the changed values as records. The fixture supplies one entity and one logic,
 * attachLogic hangs behaviours on them, and the captures hold what leaves the dialog. Tests of the
 * running state call setRun before they open the dialog, because opening already reads it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <cstring>
#include <string>
#include <vector>

#include "../../../database/ParamFakes.h"
#include "../../../launch/LinkTestSupport.h"
#include "BehaviourDialogs.h"
#include "GuiEventCapture.h"
#include "GuiInterfaceCapture.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/ModalRunner.h"
#include "database/CInterface.h"
#include "database/UsrInterface.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/EntModlRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

using Record = IfcRecord;

class TBehavPropTest : public BehaviourDialogTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it clears the database and creates the scenario that
        // addEntity puts the entity into.
        BehaviourDialogTest::SetUp();
        // The remembered pages are static and outlive each dialog, so without this reset one
        // test's last page would carry over into the next.
        TBehavProp::rememberedPage = -1;
        TLogkProp::rememberedPage = -1;
        logic = database().logics.newLogic("Patrol");
        logic->isNew = 0;
        logic->desc.set("Walks the fence", Base::defaultDescription());
        entity = addEntity("Scout");
        entity->id = 42;
    }
    void TearDown() override
    {
        // The dialogs are closed while rtcBlock still points at the block they were opened with.
        // It must be null afterwards, since the bytes belong to this fixture and go away with it.
        BehaviourDialogTest::TearDown();
        rtcBlock = nullptr;
    }

    // Hangs a behaviour on the entity, whose list then holds it; tests that reuse a name remove it
    // again with MDELETE. A null definition is allowed and makes the dialog ask for one on
    // opening. The id 7 turns up in the window title.
    EntLogkRep* attachLogic(const char* name, BaseObj* definition)
    {
        auto* behaviour = new EntLogkRep(entity);
        behaviour->rename(name, 0);
        behaviour->id = 7;
        behaviour->definition = definition;
        behaviour->isNew = 0;
        entity->logics.add(behaviour);
        return behaviour;
    }

    TBehavProp* openBehaviour(BaseObj* behaviour) { return open<TBehavProp>(behaviour); }

    void setRun(int32_t state)
    {
        // The run state is the first four bytes of the block; the rest stays zero. Calling this
        // before openBehaviour is what makes the dialog open in its running form.
        std::memcpy(rtc.data(), &state, sizeof state);
        rtcBlock = rtc.data();
    }

    // The classes A (items a1, a2, a3) and B (b1) in the behaviour's sets, each value "0".
    static void addClasses(BhvRep& behaviour)
    {
        for (const char* className : {"A", "B"}) {
            auto* set = new CInterface(className);
            // Adding 32 turns the ASCII capital into its small letter: 'A' is 65, 97 is 'a', so
            // the items are a1, a2 and a3, and for B just b1.
            for (int i = 1; i <= (className[0] == 'A' ? 3 : 1); ++i)
                set->addItem(new CIntfcItem((std::string(1, char(className[0] + 32)) + std::to_string(i)).c_str(), "0"));
            behaviour.userInterface->add(set);
        }
    }
    // An edit of the grid: the item picked and given the value.
    static void edit(BhvRep& behaviour, const char* className, int index, const char* value)
    {
        // Going through pick, not find, is what marks the item as changed. An item that was never
        // picked is left out of the message, even if its set is sent.
        std::strcpy(behaviour.userInterface->pick(className, index)->value, value);
    }

    // The tests count on a reading to take the records out, so that a second call returns just
    // what was sent since the first.
    std::vector<Record> records() { return ring.records(); }
    int32_t announced() const { return ring.announced(); }

    static std::string text(const QWidget* dialog, const char* name)
    {
        // Tries the widget kinds in turn, line edit, button, then label. The last lookup is used
        // unchecked, so the name must belong to one of the three.
        if (auto field = control<QLineEdit>(dialog, name))
            return latin1(field->text());
        if (auto button = control<QAbstractButton>(dialog, name))
            return latin1(button->text());
        return latin1(control<QLabel>(dialog, name)->text());
    }
    static bool enabled(const QWidget* dialog, const char* name) { return control<QWidget>(dialog, name)->isEnabled(); }
    // isHidden asks for the widget's own flag. isVisible would also be false for a widget on a tab
    // page that is not in front, and would fail here for the wrong reason.
    static bool shown(const QWidget* dialog, const char* name) { return !control<QWidget>(dialog, name)->isHidden(); }
    // Picks the row of the name in a definition selector and confirms it.
    static void choose(QDialog& selector, const char* name)
    {
        auto* list = control<QListWidget>(&selector, "lb_AvailLogk");
        // The first match is taken without a check, so the name must be in the selector's list.
        list->findItems(QString::fromLatin1(name), Qt::MatchExactly)[0]->setSelected(true);
        click(&selector, "bt_Ok");
    }

    LinkRecorder link;
    // Backing store for rtcBlock, all zero until setRun writes the state into it.
    std::vector<unsigned char> rtc = std::vector<unsigned char>(rtc::kSize, 0);
    GuiInterfaceCapture ring;
    GuiEventCapture events;
    LogkRep* logic = nullptr;
    EntRep* entity = nullptr;
};

TEST_F(TBehavPropTest, TheKindOfAttachmentShapesTheDialog)
{
    auto* patrol = openBehaviour(attachLogic("Walk", logic));
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(latin1(patrol->windowTitle()), "Scout Behavior [Walk] Properties - 7");
    EXPECT_EQ(text(patrol, "tf_Type"), "Logic");
    EXPECT_EQ(text(patrol, "tf_Target"), "Patrol");
    EXPECT_TRUE(shown(patrol, "bx_whenStarting"));
    EXPECT_TRUE(shown(patrol, "bx_whenEnding"));
    EXPECT_TRUE(enabled(patrol, "cb_AtEnd"));
    EXPECT_FALSE(enabled(patrol, "cb_idle"));
    EXPECT_EQ(latin1(patrol->Define->toPlainText()), "Walks the fence");
    EXPECT_EQ(latin1(patrol->Declare->toPlainText()), "");

    // The model's definition points at this local object, which is why the model is removed at the
    // end of the test, before nav goes out of scope and before TearDown clears the database.
    FakeDataModel nav(40, "Nav");
    nav.setCode3("class Nav;");
    nav.setCode0("#include <nav.h>");
    auto* model = new EntModlRep(entity);
    model->rename("Guide", 0);
    model->definition = &nav;
    model->isNew = 0;
    entity->models.add(model);
    // A model may come without an exit leg, so its end is noted only if there is one, and compared
    // later under the same condition.
    const int32_t atEnd = model->exitLink ? model->exitLink->atEnd : 0;
    auto* guide = openBehaviour(model);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(text(guide, "tf_Type"), "DataModel");
    EXPECT_FALSE(shown(guide, "bx_whenStarting"));
    EXPECT_FALSE(shown(guide, "bx_whenEnding"));
    EXPECT_FALSE(enabled(guide, "cb_AtEnd"));
    EXPECT_FALSE(enabled(guide, "lb_AtEnd"));
    EXPECT_TRUE(enabled(guide, "cb_idle"));
    EXPECT_EQ(latin1(guide->Define->toPlainText()), "class Nav;");
    EXPECT_EQ(latin1(guide->Declare->toPlainText()), "#include <nav.h>");
    // Setting the index from code works on a disabled combo box too. The choice is therefore
    // really changed, and OK must still leave the model's exit leg as it was.
    guide->cb_AtEnd->setCurrentIndex(guide->cb_AtEnd->findData(int(BehaviourDialog::kQuit)));
    click(guide, "btn_OK");
    if (model->exitLink) {
        EXPECT_EQ(model->exitLink->atEnd, atEnd);
    }
    EXPECT_TRUE(messages.messages.empty());
    entity->models.remove(model, MDELETE);
}

TEST_F(TBehavPropTest, WithoutDefinitionTheSelectorOpensAtOnce)
{
    int selectors = 0;
    ScriptedModals cancel([&selectors](QDialog& selector) {
        ++selectors;
        click(&selector, "bt_Cancel");
    });
    auto* dialog = openBehaviour(attachLogic("Walk", nullptr));
    EXPECT_EQ(selectors, 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(text(dialog, "tf_Target"), "???");
    dialog->close();
    QApplication::processEvents();

    // In repository mode the warning takes the selector's place, so the count stays at 1 from the
    // first dialog.
    repositoryMode = 1;
    auto* other = openBehaviour(attachLogic("Run", nullptr));
    EXPECT_EQ(selectors, 1);
    EXPECT_EQ(messages.shown("warning"), std::vector<std::string>{"|Cannot show the Logic\nin Repository mode!"});
    EXPECT_EQ(text(other, "tf_Target"), "???");
}

TEST_F(TBehavPropTest, TheSelectorsChoiceBecomesTheDefinitionAndPropertiesOpensItsDialog)
{
    LogkRep* guard = database().logics.newLogic("Guard");
    guard->isNew = 0;
    // Must be in place before the dialog opens, because the missing definition brings up the
    // selector during opening.
    ScriptedModals second([](QDialog& selector) { choose(selector, "Guard"); });
    EntLogkRep* behaviour = attachLogic("Walk", nullptr);
    auto* dialog = openBehaviour(behaviour);
    EXPECT_EQ(behaviour->definition, guard);
    EXPECT_EQ(text(dialog, "tf_Target"), "Guard");

    click(dialog, "bt_seeObj");
    QApplication::processEvents();
    auto* shownLogic = dynamic_cast<TLogkProp*>(guard->win);
    ASSERT_NE(shownLogic, nullptr);
    EXPECT_TRUE(shownLogic->isVisible());
    EXPECT_EQ(currentLogic, guard);
    // The second click has to bring back the window guard already has. An unchanged count of owned
    // windows shows that no further one was created.
    const size_t owned = mainWindow.owned.size();
    click(dialog, "bt_seeObj");
    EXPECT_EQ(guard->win, shownLogic);
    EXPECT_EQ(mainWindow.owned.size(), owned);
}

TEST_F(TBehavPropTest, ChangingTheDefinitionForgetsTheOldOneFirst)
{
    LogkRep* guard = database().logics.newLogic("Guard");
    guard->isNew = 0;
    EntLogkRep* behaviour = attachLogic("Walk", logic);
    auto* dialog = openBehaviour(behaviour);
    // The sets stand for values that came from Patrol. Choosing Guard must drop them, or the
    // behaviour would keep items its new definition does not know.
    addClasses(*behaviour);
    ScriptedModals second([](QDialog& selector) { choose(selector, "Guard"); });
    click(dialog, "changeObj");
    EXPECT_EQ(behaviour->definition, guard);
    EXPECT_EQ(behaviour->userInterface->find("A"), nullptr) << "the old definition's sets are gone";
    EXPECT_EQ(text(dialog, "tf_Target"), "Guard");
}

TEST_F(TBehavPropTest, OnlyCodeThatDoesSomethingWarnsAtTheNextOpen)
{
    // A statement counts as code, while line comments, block comments, blank lines and the default
    // hint do not. All three texts go through the same store and reopen.
    struct {
        const char* code;
        bool warned;
    } cases[] = {
        {"speed = 5;\n", true},
        {"// only a note\n\n/* and a block */\n", false},
        {"// Put here whatever code that will set values\n// to the associated Logics.\n\n", false},
    };
    for (const auto& c : cases) {
        EntLogkRep* behaviour = attachLogic("Walk", logic);
        auto* dialog = openBehaviour(behaviour);
        dialog->InitCode->setPlainText(QString::fromLatin1(c.code));
        // OK stores the text, and the warning is judged when the dialog is opened again, hence the
        // second openBehaviour.
        click(dialog, "btn_OK");
        QApplication::processEvents();
        auto* again = openBehaviour(behaviour);
        EXPECT_EQ(shown(again, "lb_codeWarn1"), c.warned) << c.code;
        EXPECT_EQ(shown(again, "lb_codeWarn2"), c.warned) << c.code;
        // The two labels are read side by side, so their texts joined with a blank must make one
        // sentence.
        EXPECT_EQ(text(again, "lb_codeWarn1") + " " + text(again, "lb_codeWarn2"), "Code might modify current settings!");
        // The dialog works on the behaviour, so it is closed and its events are run before the
        // behaviour is deleted.
        again->close();
        QApplication::processEvents();
        entity->logics.remove(behaviour, MDELETE);
    }
    EntLogkRep* untouched = attachLogic("Walk", logic);
    click(openBehaviour(untouched), "btn_OK");
    EXPECT_EQ(untouched->code[BaseCode::kCallback].text, nullptr) << "the default text is not stored";
}

TEST_F(TBehavPropTest, ThePerformChoiceGivesTheExitLegItsEnd)
{
    // Each case starts from a leg with kQuit and immediate set to 1. A stored choice clears
    // immediate, which is how the kQuit case shows that it was stored although the end stays the
    // same. The refused kConnect leaves both values and gives one warning.
    struct {
        BehaviourDialog::LegChoice choice;
        int32_t atEnd;
        bool warned;
    } cases[] = {
        {BehaviourDialog::kConnect, ArrowRep::kQuit, true},
        {BehaviourDialog::kDone, ArrowRep::kDone, false},
        {BehaviourDialog::kQuit, ArrowRep::kQuit, false},
        {BehaviourDialog::kNothing, ArrowRep::kNothing, false},
    };
    for (const auto& c : cases) {
        EntLogkRep* behaviour = attachLogic("Walk", logic);
        ASSERT_NE(behaviour->exitLink, nullptr);
        behaviour->exitLink->atEnd = ArrowRep::kQuit;
        behaviour->exitLink->immediate = 1;
        auto* dialog = openBehaviour(behaviour);
        EXPECT_EQ(dialog->cb_AtEnd->currentData().toInt(), int(BehaviourDialog::kQuit));
        // Cleared after opening, so that the count below covers Apply alone.
        messages.messages.clear();
        dialog->cb_AtEnd->setCurrentIndex(dialog->cb_AtEnd->findData(int(c.choice)));
        click(dialog, "btn_Apply");
        EXPECT_EQ(behaviour->exitLink->atEnd, c.atEnd) << c.choice;
        EXPECT_EQ(behaviour->exitLink->immediate, c.warned ? 1 : 0) << c.choice;
        EXPECT_EQ(messages.shown("warning").size(), c.warned ? 1u : 0u) << c.choice;
        if (c.warned) {
            EXPECT_EQ(messages.shown("warning")[0], "|Cannot connect from the Property window!");
            dialog->cb_AtEnd->setCurrentIndex(dialog->cb_AtEnd->findData(int(c.choice)));
            // Called directly to look at the combo box after a refusal: it falls back to kDone and
            // does not stay on the connect entry.
            BehaviourDialog::storeLegChoice(dialog->cb_AtEnd, *behaviour->exitLink, "");
            EXPECT_EQ(dialog->cb_AtEnd->currentData().toInt(), int(BehaviourDialog::kDone));
        }
        dialog->close();
        QApplication::processEvents();
        entity->logics.remove(behaviour, MDELETE);
    }
}

TEST_F(TBehavPropTest, ARefusedValueStoresTheFieldsButCommitsNothing)
{
    EntLogkRep* behaviour = attachLogic("Walk", logic);
    auto* dialog = openBehaviour(behaviour);
    addClasses(*behaviour);
    CIntfcItem* speed = behaviour->userInterface->find("A")->item(0);
    // Gives a1 a type and a range so that the check has something to refuse: 50 lies outside 0 to
    // 10. The label, not the item's name, appears in the message.
    std::strcpy(speed->typeName, "int");
    std::strcpy(speed->range, "0,10");
    std::strcpy(speed->label, "speed");
    std::strcpy(speed->value, "50");
    dialog->tf_Name->setText(QStringLiteral("Stroll"));
    dialog->cb_disabled->setChecked(true);

    click(dialog, "btn_Apply");
    ASSERT_EQ(messages.of("error").size(), 1u);
    EXPECT_EQ(messages.of("error")[0].title, "Value Error!");
    EXPECT_EQ(messages.of("error")[0].text, "A: speed(50) is outbound [0,10]");
    // Name and disabled flag are written before the values are checked, so they survive the
    // refusal. The value is not committed and the main window is not repainted.
    EXPECT_STREQ(behaviour->name, "Stroll");
    EXPECT_EQ(behaviour->disabled, 1);
    EXPECT_STREQ(speed->committedValue, "");
    EXPECT_EQ(mainWindow.repaints, 0);

    // With 5 inside the range, OK commits the value, repaints once and closes.
    std::strcpy(speed->value, "5");
    click(dialog, "btn_OK");
    EXPECT_STREQ(speed->committedValue, "5");
    EXPECT_EQ(mainWindow.repaints, 1);
    EXPECT_EQ(mainWindow.refreshes, 0);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(TBehavPropTest, TheRunStateDecidesControlsAndCaptions)
{
    EntLogkRep* behaviour = attachLogic("Walk", logic);
    auto* design = openBehaviour(behaviour);
    // No setRun yet, so the runtime controls are off and the disabled box can be edited.
    for (const char* name : {"gb_runtime", "bt_start", "bt_freeze", "bt_stop", "bt_end", "cb_autoUpdate", "bt_update"})
        EXPECT_FALSE(enabled(design, name)) << name;
    EXPECT_TRUE(enabled(design, "cb_disabled"));
    EXPECT_EQ(text(design, "btn_OK"), "OK");
    design->close();
    QApplication::processEvents();

    // A frozen behaviour still takes start, stop and end but cannot be frozen again. Being
    // disabled turns all four off, whether the flag sits on the behaviour, its definition or the
    // group around it.
    struct {
        const char* what;
        int frozen, own, definitionOff, groupOff;
        bool commands, freeze;
    } cases[] = {
        {"enabled", 0, 0, 0, 0, true, true},
        {"frozen", 1, 0, 0, 0, true, false},
        {"own flag", 0, 1, 0, 0, false, false},
        {"definition", 0, 0, 1, 0, false, false},
        {"group", 0, 0, 0, 1, false, false},
    };
    setRun(kRunRunning);
    for (const auto& c : cases) {
        // The group lives for one round, so the behaviour is taken out of it at the end of the
        // loop body while the group still exists.
        EntLogkRep group(entity);
        if (c.groupOff) {
            group.disabled = 1;
            group.add(behaviour);
        }
        behaviour->frozen = int16_t(c.frozen);
        behaviour->disabled = c.own;
        logic->disabled = c.definitionOff;
        auto* dialog = openBehaviour(behaviour);
        EXPECT_TRUE(enabled(dialog, "gb_runtime")) << c.what;
        for (const char* name : {"bt_start", "bt_stop", "bt_end"})
            EXPECT_EQ(enabled(dialog, name), c.commands) << c.what << " " << name;
        EXPECT_EQ(enabled(dialog, "bt_freeze"), c.freeze) << c.what;
        EXPECT_FALSE(enabled(dialog, "cb_disabled")) << c.what;
        EXPECT_FALSE(enabled(dialog, "cb_idle")) << c.what;
        EXPECT_EQ(text(dialog, "btn_OK"), "Close");
        // Apply reads "Send" only with page 1 in front and its inner page 0 chosen; moving away on
        // either level brings "Apply" back.
        dialog->PageCtrl->setCurrentIndex(1);
        dialog->SettingCtrl->setCurrentIndex(0);
        EXPECT_EQ(text(dialog, "btn_Apply"), "Send");
        dialog->SettingCtrl->setCurrentIndex(1);
        EXPECT_EQ(text(dialog, "btn_Apply"), "Apply");
        dialog->PageCtrl->setCurrentIndex(0);
        EXPECT_EQ(text(dialog, "btn_Apply"), "Apply");
        click(dialog, "btn_Cancel");
        QApplication::processEvents();
        if (c.groupOff)
            group.removeMember(behaviour);
    }
    logic->disabled = 0;
}

TEST_F(TBehavPropTest, EachCommandPushesOneEventWithTheBehavioursBlock)
{
    EntLogkRep* behaviour = attachLogic("Walk", logic);
    setRun(kRunRunning);
    auto* dialog = openBehaviour(behaviour);
    // Opening during a run asks for the current values at once. The first word of that request is
    // the entity's id, 42 from SetUp.
    ASSERT_EQ(events.pushed().size(), 1u);
    const PushedEvent request = events.pushed()[0];
    EXPECT_EQ(request.name, "_RequestUpd");
    int32_t firstWord = 0;
    std::memcpy(&firstWord, request.data.data(), 4);
    EXPECT_EQ(firstWord, 42);
    // Emptied here and after each command, so that every click can be checked for exactly one
    // event.
    events.clear();

    // Start has two meanings: with frozen at 1 it sends the release event and clears the flag,
    // with frozen at 0 it sends the start event. The bt_end row begins disabled and ends with the
    // flag at 0.
    struct {
        const char* button;
        int frozenBefore, disabledBefore;
        const char* event;
        int frozenAfter, disabledAfter;
    } cases[] = {
        {"bt_start", 1, 0, "_ReleaseBhv", 0, 0},
        {"bt_start", 0, 0, "_StartBhv", 0, 0},
        {"bt_freeze", 0, 0, "_FreezeBhv", 1, 0},
        {"bt_stop", 0, 0, "_StopBhv", 0, 0},
        {"bt_end", 0, 1, "_LeaveBhv", 0, 0},
    };
    for (const auto& c : cases) {
        behaviour->frozen = int16_t(c.frozenBefore);
        behaviour->disabled = c.disabledBefore;
        // The flags were changed behind the dialog's back and an earlier command may have left the
        // button off. Qt ignores clicks on a disabled button, so it is switched on by hand.
        control<QToolButton>(dialog, c.button)->setEnabled(true);
        click(dialog, c.button);
        ASSERT_EQ(events.pushed().size(), 1u) << c.button;
        const PushedEvent& sent = events.pushed()[0];
        EXPECT_EQ(sent.name, c.event);
        EXPECT_EQ(sent.text, "");
        EXPECT_EQ(sent.code, 0);
        EXPECT_EQ(sent.argument, 0);
        const BhvCommandBlock block = BhvCommandBlock::of(sent.data.data());
        // The command block identifies its target by the two names; the entity id stays 0 although
        // the entity has 42.
        EXPECT_EQ(block.entityId(), 0);
        EXPECT_EQ(block.type(), 15);
        EXPECT_EQ(block.entityName(), "Scout");
        EXPECT_EQ(block.behaviourName(), "Walk");
        // From byte 168 on, the 96 remaining bytes must be zero, which also fixes the block's
        // length at 168 + 96 = 264.
        EXPECT_EQ(std::vector<unsigned char>(sent.data.begin() + 168, sent.data.end()), std::vector<unsigned char>(96, 0));
        EXPECT_EQ(behaviour->frozen, c.frozenAfter) << c.event;
        EXPECT_EQ(behaviour->disabled, c.disabledAfter) << c.event;
        EXPECT_EQ(enabled(dialog, "bt_freeze"), c.frozenAfter == 0) << c.event;
        events.clear();
    }
}

TEST_F(TBehavPropTest, ATickShowsArrivedValuesOrAsksAgainWithAutoRefresh)
{
    EntLogkRep* behaviour = attachLogic("Walk", logic);
    setRun(kRunRunning);
    auto* dialog = openBehaviour(behaviour);
    EXPECT_TRUE(dialog->updateTimer.isActive());
    EXPECT_EQ(dialog->updateTimer.interval(), 1000);
    events.clear();

    // A set flag means that values have arrived. The tick shows them, clears the flag and sends no
    // request in the same round.
    behaviour->userInterface->updated = 1;
    dialog->updateTimerTimer();
    EXPECT_EQ(behaviour->userInterface->updated, 0);
    EXPECT_TRUE(events.pushed().empty());

    dialog->updateTimerTimer();
    EXPECT_TRUE(events.pushed().empty()) << "without Auto Refresh";

    click(dialog, "cb_autoUpdate");
    dialog->updateTimerTimer();
    ASSERT_EQ(events.pushed().size(), 1u);
    EXPECT_EQ(events.pushed()[0].name, "_RequestUpd");
    events.clear();
    // Arrived values come before asking, even with Auto Refresh on.
    behaviour->userInterface->updated = 1;
    dialog->updateTimerTimer();
    EXPECT_TRUE(events.pushed().empty());

    // The button asks at once and needs no tick.
    click(dialog, "bt_update");
    EXPECT_EQ(events.pushed().size(), 1u);
    click(dialog, "btn_Cancel");
    EXPECT_FALSE(dialog->updateTimer.isActive());
}

TEST_F(TBehavPropTest, ApplySendsTheChangedValuesAsOneAnnouncedMessage)
{
    EntLogkRep* behaviour = attachLogic("Walk", logic);
    setRun(kRunRunning);
    auto* dialog = openBehaviour(behaviour);
    addClasses(*behaviour);
    // a1, a3 and b1 are picked and a2 is not, so the message has two opening records with the
    // names, one header, three values and the closing record, seven in all but announced once.
    edit(*behaviour, "A", 0, "1.5");
    edit(*behaviour, "A", 2, "on");
    edit(*behaviour, "B", 0, "north");

    click(dialog, "btn_Apply");
    EXPECT_EQ(announced(), 1);
    EXPECT_EQ(records(), (std::vector<Record>{{14, "", "", "Scout"},
                                              {15, "", "", "Walk"},
                                              {82, "", "", ""},
                                              {84, "a1", "A", "1.5"},
                                              {84, "a3", "A", "on"},
                                              {84, "b1", "B", "north"},
                                              {0, "", "", ""}}));
    // Sending clears the pick marks, which is why the next Apply finds nothing to send.
    EXPECT_EQ(behaviour->userInterface->pickCount, 0);
    EXPECT_EQ(behaviour->userInterface->find("A")->item(0)->pickCount, 0);
    EXPECT_STREQ(behaviour->userInterface->find("A")->item(0)->committedValue, "") << "never committed";
    EXPECT_TRUE(dialog->isVisible());

    click(dialog, "btn_Apply");
    EXPECT_TRUE(records().empty()) << "nothing changed since";
    EXPECT_EQ(announced(), 1);

    edit(*behaviour, "B", 0, std::string(80, 'x').c_str());
    click(dialog, "btn_Apply");
    EXPECT_EQ(messages.shown("error").size(), 1u);
    EXPECT_EQ(messages.of("error")[0].title, "Value Error!");
    EXPECT_TRUE(records().empty()) << "a value that does not fit is not sent";

    // With this option off, Apply sends nothing. It goes back to 1 before OK is tried, so that the
    // missing records there are due to OK itself.
    database().options.rtIntfc = 0;
    edit(*behaviour, "B", 0, "south");
    click(dialog, "btn_Apply");
    EXPECT_TRUE(records().empty());
    database().options.rtIntfc = 1;

    click(dialog, "btn_OK");
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_STREQ(behaviour->userInterface->find("B")->item(0)->value, "south") << "OK stores nothing";
}

TEST_F(TBehavPropTest, TheValueMessageWaitsForTheOverflowListToDrain)
{
    // No dialog is involved: the values are sent straight from a local behaviour, to test the full
    // ring alone.
    EntLogkRep behaviour(entity);
    behaviour.rename("Walk", 0);
    addClasses(behaviour);
    edit(behaviour, "A", 1, "2");
    // Leaves room for three more records, one slot of the ring staying free. The message for one
    // value has five (two names, header, value, end), so 5 - 3 = 2 go to the overflow list.
    for (int i = 0; i < kFixedRingRecords - 4; ++i)
        guiInterface().push(1, "", "", "");
    BehaviourValues::send(behaviour, guiInterface());
    EXPECT_EQ(announced(), 0) << "its end record still waits in the list";
    // The sender waits fifty times for 100 each and then gives up waiting; the records stay listed
    // and are not lost.
    EXPECT_EQ(link.sleeps(), std::vector<int>(50, 100));
    EXPECT_EQ(guiInterface().ring().listed(), 2);
    EXPECT_EQ(behaviour.userInterface->pickCount, 0);

    unsigned char bytes[ifc::kSize];
    // Three records taken out make room for the two that wait. The flush moves them over, and only
    // with the end record in the ring is the message announced.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ring.simulationEnd().pop(bytes));
    guiInterface().flush();
    EXPECT_EQ(announced(), 1);
}

} // namespace
