// The dialog of a group of attached behaviours in the real main window: a double click on the
// group in the entity diagram enters it and Properties opens its dialog; its members deleted or
// moved out, its leg, options and the run-time commands.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>

#include <cstring>
#include <string>
#include <vector>

#include "editors/behaviour/forms/TBehavGrpProp.h"
#include "editors/behaviour/forms/TBehavProp.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/entities/ModelRep.h"
#include "DialogControls.h"
#include "GuiEventCapture.h"
#include "WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

Lines rowsOf(const QWidget* dialog) { return rows(control<QListWidget>(dialog, "lb_BhvList")); }

// ASSERT_LT only returns from this helper, so the calling test goes on without a click when the
// row is too high. The click goes to the viewport because visualItemRect answers in viewport
// coordinates.
void clickRow(const QWidget* dialog, int row)
{
    auto* list = control<QListWidget>(dialog, "lb_BhvList");
    ASSERT_LT(row, list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Builds the text that a member's list row should have: a member named Walk with id 7 and kind Bhv
// gives "Walk (Bhv) 7". The name is read at the call, so a renamed member is expected under its
// new name.
std::string memberRow(const BaseBhv* member, const char* kind)
{
    return std::string(member->name) + " (" + kind + ") " + std::to_string(member->id);
}

// Every test starts from the entity Tank with the logic Patrol attached six times. The group Moves
// holds Walk, Step and Inner, Inner is itself a group holding Jog, and a second Step stays at the
// top level. Tests reach the dialog with openByMouse, which goes through the diagram, or with
// open, which sets the current attachment first.
class BehaviourGroupDialogTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // pointOn hands the coordinates it finds straight to the mouse clicks without adding an
        // offset, so the diagram starts at offset zero.
        setDiagOffset(0, 0);
        // The remembered page is static and outlives a dialog, so a page left by an earlier test
        // would carry over into this one.
        TBehavGrpProp::rememberedPage = -1;
        patrol = database().logics.newLogic("Patrol");
        tank = addEntity("Tank");
        currentEntity = tank;
        moves = attach("Moves");
        walk = attach("Walk");
        step = attach("Step");
        inner = attach("Inner");
        jog = attach("Jog");
        // This second Step is never added to a group. It holds the name at the top level, which is
        // why the Step moved out of Moves later becomes Step2.
        attach("Step", 300);
        // The order of these calls is the order the tests expect in the member list: Walk, Step,
        // Inner.
        moves->add(walk);
        moves->add(step);
        moves->add(inner);
        inner->add(jog);
        // Attaching asked its own questions. They are dropped here so that questions() holds only
        // what the test itself caused.
        messages.messages.clear();
    }

    // One more attachment of the logic: the question whether to add another is answered Yes.
    BhvRep* attach(const char* name, int dx = 0)
    {
        // The answer has to be scripted before addLogic runs, because the question comes up inside
        // that call. The first attachment asks nothing and gets no answer.
        if (tank->logics.nbElem() > 0)
            messages.script({{1, 0}});
        BhvRep* made = tank->addLogic(patrol, 0, dx, 0);
        made->rename(name, 0);
        made->isNew = 0;
        return made;
    }
    // A point of the entity diagram where the entity finds the behaviour.
    QPoint pointOn(Base* behaviour)
    {
        // The scan goes row by row in steps of two pixels, so it returns a point on the highest
        // row that hits the behaviour, and the leftmost one there. If nothing is found the test is
        // marked as failed, but the caller still gets the point (0, 0).
        for (int y = 0; y < 600; y += 2)
            for (int x = 0; x < 800; x += 2)
                if (tank->pointedBy(x, y, 1113) == behaviour)
                    return {x, y};
        ADD_FAILURE() << "no point on " << behaviour->name;
        return {};
    }
    // The group's dialog as the user opens it: a double click on the group in the entity
    // diagram enters it, then the Properties command.
    TBehavGrpProp* openByMouse(BhvRep* group)
    {
        main().show();
        main().showEntity("");
        const QPoint at = pointOn(group);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(area(), Qt::LeftButton, {}, at);
        // Checks the double click on its own, so that a null dialog afterwards can be put down to
        // the Properties command and not to a group that was never entered.
        EXPECT_EQ(tank->getOpenBhv(BaseBhv::kLogicKind), group);
        click("sl_prop");
        QApplication::processEvents();
        // Null when no form is bound to the group or when the form is of another type, so callers
        // assert on the result before using it.
        return dynamic_cast<TBehavGrpProp*>(group->win);
    }
    // The dialog of an attachment as the main window opens the current attachment's.
    TBehavGrpProp* open(BaseObj* group)
    {
        currentAttachment = group;
        main().openBehaviorProp();
        QApplication::processEvents();
        return dynamic_cast<TBehavGrpProp*>(group->win);
    }
    void close(QWidget* dialog)
    {
        press(dialog, "btn_Cancel");
        QApplication::processEvents();
        // Processing events does not by itself carry out Qt's deferred deletions, so the closed
        // form is removed in this separate step.
        runPostedDeletes();
    }
    std::vector<std::string> questions() const { return messages.shown("question"); }

    LogkRep* patrol = nullptr;
    EntRep* tank = nullptr;
    BhvRep* moves = nullptr;
    BhvRep* walk = nullptr;
    BhvRep* step = nullptr;
    BhvRep* inner = nullptr;
    BhvRep* jog = nullptr;
};

TEST_F(BehaviourGroupDialogTest, AGroupOpensFromTheDiagramWithItsMembersAndOtherObjectsCloseTheForm)
{
    TBehavGrpProp* dialog = openByMouse(moves);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "Tank Behavior [Moves] Properties - " + std::to_string(moves->id));
    // Only direct members are listed. Inner reads Grp because it holds Jog, and Jog has no row of
    // its own.
    EXPECT_EQ(rowsOf(dialog), (Lines{memberRow(walk, "Bhv"), memberRow(step, "Bhv"), memberRow(inner, "Grp")}));
    EXPECT_EQ(textOf(dialog, "tf_Group"), "");
    // Moves has no parent group, so the group field is empty and there is nothing to move it out
    // of.
    EXPECT_FALSE(usable(dialog, "bt_groupOut"));
    EXPECT_FALSE(dialog->bx_whenStarting->isHidden());
    EXPECT_TRUE(usable(dialog, "cb_AtEnd"));
    close(dialog);

    // Not an attachment: the form closes without binding.
    requests.requests.clear();
    currentAttachment = patrol;
    auto* refused = dynamic_cast<TBehavGrpProp*>(DialogRegistry::openProperties("TBehavGrpProp", patrol));
    ASSERT_NE(refused, nullptr);
    // openProperties still returns a form for the logic. The form goes away a little later, so the
    // test lets events run for up to 5000 ms.
    EXPECT_TRUE(QTest::qWaitFor([refused] { return !refused->isVisible(); }, 5000));
    EXPECT_EQ(requested(), (Lines{"TBehavGrpProp"}));
    // The logic never got the form as its own, although the request for the form was recorded.
    EXPECT_EQ(patrol->win, nullptr);
}

TEST_F(BehaviourGroupDialogTest, TheLegChoiceWritesTheEndKindAndAModelGroupHasNoLeg)
{
    TBehavGrpProp* dialog = open(moves);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(moves->exitLink, nullptr);
    // The rows run in order on one dialog and each starts from the leg the previous one left.
    // Connect expects 2 because Quit has just written 2 and the refusal changes nothing. In the
    // warnings the text before the bar is the title, which is empty here.
    const struct {
        const char* choice;
        int atEnd;
        const char* shown;
        Lines warnings;
    } cases[] = {
        {"Quit", 2, "Quit", {}},
        // Refused: the leg and so the refilled combo keep Quit.
        {"Connect", 2, "Quit", {"|Cannot connect from the Property window!"}},
        {"Nothing", 4, "Nothing", {}},
        {"Done", 1, "Done", {}},
    };
    for (const auto& c : cases) {
        messages.messages.clear();
        choose(dialog->cb_AtEnd, c.choice);
        press(dialog, "btn_Apply");
        EXPECT_EQ(moves->exitLink->atEnd, c.atEnd) << c.choice;
        EXPECT_EQ(textOf(dialog, "cb_AtEnd"), c.shown) << c.choice;
        EXPECT_EQ(messages.shown("warning"), c.warnings) << c.choice;
    }
    close(dialog);

    ModelRep* drive = database().models.newModel("Drive");
    BaseObj* engine = drive->newItem(18, 100, 100, "Engine");
    engine->rename("Engine", 0);
    BhvRep* parts = tank->addModel(engine, 0, 0);
    messages.script({{1, 0}});
    // The second attachment of the same model asks a question, answered by the script above.
    // Adding it as a member is what turns parts into a group.
    parts->add(tank->addModel(engine, 0, 0));
    ASSERT_TRUE(parts->isGroup());
    dialog = open(parts);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->bx_whenStarting->isHidden());
    EXPECT_TRUE(dialog->bx_whenEnding->isHidden());
    EXPECT_FALSE(usable(dialog, "cb_AtEnd"));
    EXPECT_TRUE(usable(dialog, "cb_idle")) << "a model group may wait to be activated";
    // OK has to store the form although this group has no leg. exitLink is null and must still be
    // null afterwards.
    press(dialog, "btn_OK");
    EXPECT_EQ(parts->exitLink, nullptr);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(BehaviourGroupDialogTest, DeletingAMemberAsksFirstAndClosesItsDialog)
{
    TBehavGrpProp* dialog = open(moves);
    ASSERT_NE(dialog, nullptr);
    currentAttachment = walk;
    // The helper open is not used here because it casts to the group dialog and would return null
    // for Walk, whose form is a TBehavProp.
    main().openBehaviorProp();
    QApplication::processEvents();
    auto* walkDialog = dynamic_cast<TBehavProp*>(walk->win);
    ASSERT_NE(walkDialog, nullptr);
    dialog->show();

    // The first answer is No and the second Yes, used up by the two presses of pb_Del in that
    // order.
    messages.script({{0, 0}, {1, 0}});
    control<QTabWidget>(dialog, "PageCtrl")->setCurrentIndex(1);
    clickRow(dialog, 0);
    press(dialog, "pb_Del");
    EXPECT_EQ(rowsOf(dialog).size(), 3u) << "No keeps it";
    clickRow(dialog, 0);
    // The id is copied before the deletion, because walk must not be read once its attachment is
    // gone.
    const int walkId = walk->id;
    press(dialog, "pb_Del");
    EXPECT_EQ(questions(), (Lines{"|Delete Behavior: Walk?", "|Delete Behavior: Walk?"}));
    EXPECT_EQ(tank->findById(kAnyType, walkId), nullptr);
    EXPECT_EQ(rowsOf(dialog), (Lines{memberRow(step, "Bhv"), memberRow(inner, "Grp")}));
    EXPECT_FALSE(walkDialog->isVisible()) << "closed before its attachment went";

    // Nothing is selected after the deletion, so this press must not ask. The count of questions
    // stays at two.
    press(dialog, "pb_Del");
    EXPECT_EQ(questions().size(), 2u) << "no row selected";
    close(dialog);
}

TEST_F(BehaviourGroupDialogTest, GroupOutMovesAMemberUpUnderAFreeNameAndTheGroupItself)
{
    TBehavGrpProp* dialog = open(moves);
    ASSERT_NE(dialog, nullptr);
    control<QTabWidget>(dialog, "PageCtrl")->setCurrentIndex(1);
    messages.script({{0, 0}, {1, 0}});
    // The answers match the script: 0 refuses and Step stays in Moves, 1 accepts and its parent
    // becomes null. Row 1 is Step in both rounds because a refusal leaves the list as it was.
    for (int answer : {0, 1}) {
        clickRow(dialog, 1);
        press(dialog, "pb_groupOut");
        EXPECT_EQ(step->parentGroup, answer ? nullptr : moves);
    }
    EXPECT_EQ(questions(), (Lines{"|Group-Out Behavior: Step?", "|Group-Out Behavior: Step?"}));
    EXPECT_STREQ(step->name, "Step2") << "a top-level Step was there";
    EXPECT_EQ(rowsOf(dialog), (Lines{memberRow(walk, "Bhv"), memberRow(inner, "Grp")}));
    close(dialog);

    dialog = open(inner);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "tf_Group"), "Moves");
    EXPECT_TRUE(usable(dialog, "bt_groupOut"));
    press(dialog, "bt_groupOut");
    EXPECT_EQ(inner->parentGroup, nullptr);
    // The open dialog has to follow the move at once: the group name empties and the button goes
    // off without the form being opened again.
    EXPECT_EQ(textOf(dialog, "tf_Group"), "");
    EXPECT_FALSE(usable(dialog, "bt_groupOut"));

    // Ungrouped elsewhere, it is a group no more: its dialog closes.
    inner->ungroup();
    QApplication::processEvents();
    runPostedDeletes();
    EXPECT_EQ(inner->win, nullptr);
    // Looks through all the forms the window owns, so a group dialog that was only unbound or
    // hidden would be found too.
    for (Form* form : main().dialogs.ownedDialogs())
        EXPECT_EQ(dynamic_cast<TBehavGrpProp*>(form), nullptr);
}

TEST_F(BehaviourGroupDialogTest, TheDialogGoesWithAGroupDeletedElsewhere)
{
    // A QPointer turns null when its widget is destroyed, so the test can ask whether the form is
    // gone. A raw pointer would be left dangling.
    QPointer<TBehavGrpProp> dialog = open(inner);
    ASSERT_FALSE(dialog.isNull());
    tank->removeBhv(inner, MDELETE);
    QApplication::processEvents();
    runPostedDeletes();
    EXPECT_TRUE(dialog.isNull());
    TBehavGrpProp* outer = open(moves);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(rowsOf(outer), (Lines{memberRow(walk, "Bhv"), memberRow(step, "Bhv")}));
}

TEST_F(BehaviourGroupDialogTest, DisabledIsPaintedAtOnceAndWrittenByApply)
{
    TBehavGrpProp* dialog = open(moves);
    ASSERT_NE(dialog, nullptr);
    for (const char* button : {"gb_runtime", "bt_start", "bt_freeze", "bt_stop", "bt_end", "cb_idle"})
        EXPECT_FALSE(usable(dialog, button)) << button;
    EXPECT_TRUE(usable(dialog, "cb_disabled"));

    press(dialog, "cb_disabled");
    // The colour follows the box at once, while the behaviour still holds 0 until Apply writes it.
    EXPECT_EQ(dialog->cb_disabled->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(moves->disabled, 0);
    press(dialog, "btn_Apply");
    EXPECT_EQ(moves->disabled, 1);
    press(dialog, "cb_disabled");
    EXPECT_EQ(dialog->cb_disabled->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    press(dialog, "btn_OK");
    EXPECT_EQ(moves->disabled, 0);
}

TEST_F(BehaviourGroupDialogTest, WhileRunningTheCommandsReachTheRingAndSetTheDisabledFlag)
{
    GuiEventCapture events;
    // The state is set before the dialog opens, so the form is filled with the running state
    // already in force.
    setState(4);
    TBehavGrpProp* dialog = open(moves);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(usable(dialog, "cb_disabled"));
    EXPECT_FALSE(usable(dialog, "cb_idle"));
    EXPECT_TRUE(usable(dialog, "gb_runtime"));
    // The same button sends _ReleaseBhv when the behaviour is frozen and _StartBhv when it is not.
    // The rows depend on their order: bt_stop leaves disabled at 1 and the start button off, and
    // bt_end right after it must bring back 0 and a usable start button.
    const struct {
        const char* button;
        int frozenBefore;
        const char* event;
        int disabledAfter;
        bool startAfter;
    } cases[] = {
        {"bt_freeze", 0, "_FreezeBhv", 0, true},
        {"bt_start", 1, "_ReleaseBhv", 0, true},
        {"bt_start", 0, "_StartBhv", 0, true},
        {"bt_stop", 0, "_StopBhv", 1, false},
        {"bt_end", 0, "_LeaveBhv", 0, true},
    };
    for (const auto& c : cases) {
        moves->frozen = int16_t(c.frozenBefore);
        // An earlier command or the current state may have switched the button off, and a press on
        // a disabled button would send nothing. It is therefore enabled by hand for each row.
        control<QToolButton>(dialog, c.button)->setEnabled(true);
        press(dialog, c.button);
        ASSERT_EQ(events.pushed().size(), 1u) << c.button;
        const PushedEvent& sent = events.pushed()[0];
        EXPECT_EQ(sent.name, c.event);
        const BhvCommandBlock block = BhvCommandBlock::of(sent.data.data());
        EXPECT_EQ(block.type(), 15);
        EXPECT_EQ(block.entityName(), "Tank");
        EXPECT_EQ(block.behaviourName(), "Moves");
        EXPECT_EQ(moves->disabled, c.disabledAfter) << c.button;
        EXPECT_EQ(usable(dialog, "bt_start"), c.startAfter) << c.button;
        // Emptied in each round so that the next one finds exactly one event, at index 0. The
        // references into the event are no longer used by then.
        events.clear();
    }
    close(dialog);
}

} // namespace
