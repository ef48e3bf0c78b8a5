// The plan dialog opened by the entity dialog's plan button in the real main window.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "PlanDialogs.h"

namespace {

// Opens the dialog twice on the same tank: first on the plan the button has just made, then after
// three points were put in behind a closed dialog, so the second opening has to read them from the
// plan.
TEST_F(PlanDialogsTest, ThePlanButtonCreatesTheMissingPlanAndListsItsPointsInPlanOrder)
{
    ASSERT_EQ(tank->plan, nullptr);
    TPlanProp* dialog = openPlan();
    ASSERT_NE(tank->plan, nullptr) << "made on the first press";
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->lb_routineList->count() == 0);
    EXPECT_TRUE(dialog->bt_routineAdd->isEnabled()) << "an empty plan takes its first point";
    // The enable box needs a point in the plan; the second opening, with three points, finds it
    // usable.
    EXPECT_FALSE(dialog->cb_enableProcs->isEnabled());
    QTest::mouseClick(dialog->btn_Cancel, Qt::LeftButton);

    // Whatever the names, the lines number the points; 1999.9 m is shown truncated.
    for (const char* name : {"9", "Alpha", "Zed_2"})
        addPoint(drive, 1000)->rename(name, 0);
    // With the points at x 1000, 1999.9 and 1999.9 the legs between them make 999.9 m. The
    // expected 1999 m therefore also counts the 1000 m up to the first point, and the total of
    // 1999.9 loses its fraction instead of rounding to 2000.
    tank->plan->points[1]->position.x = 1999.9;
    tank->plan->points[2]->position.x = 1999.9;
    dialog = openPlan();
    ASSERT_NE(dialog, nullptr);
    // The number in front is the place in the plan counted from one and is no part of the name, so
    // the point named 9 reads "1: 9".
    EXPECT_EQ(lines(dialog->lb_routineList), (Lines{"1: 9", "2: Alpha", "3: Zed_2"}));
    EXPECT_EQ(latin1(dialog->tf_length->text()), "1999 m");
    EXPECT_TRUE(dialog->cb_enableProcs->isEnabled());
}

// Each case builds a plan, chooses a line or none, presses Add and answers the modal point dialog.
// Comparing all the names afterwards catches a point put in the wrong place as well as one lost or
// left over.
TEST_F(PlanDialogsTest, AddPutsTheAcceptedPointAtTheSelectedLineOrAtTheEndAndDropsTheOthers)
{
    struct {
        std::vector<RoutineRep*> routines;
        int line;  // -1: none selected
        const char* button;
        int answer;  // to the question about a point without routine; 0: none asked
        const char* caption;
        const char* names;
    } cases[] = {
        {{drive, wait, drive}, 1, "btn_OK", 0, "Drive (Plan-Point Properties)", "Drive Drive Wait Drive"},
        {{drive, wait, drive}, -1, "btn_OK", 0, "Drive (Plan-Point Properties)", "Drive Wait Drive Drive"},
        {{drive, wait, drive}, 1, "btn_Cancel", 0, "Drive (Plan-Point Properties)", "Drive Wait Drive"},
        // No routine to inherit: Yes removes the point, at the selected line or at the end.
        {{nullptr, nullptr}, 0, "btn_OK", 1, "??? (Plan-Point Properties)", "??? ???"},
        {{nullptr, nullptr}, -1, "btn_OK", 1, "??? (Plan-Point Properties)", "??? ???"},
    };
    for (const auto& c : cases) {
        // The guard is for the first case, which starts before the tank has a plan.
        if (tank->plan)
            tank->clearPlan();
        for (RoutineRep* routine : c.routines)
            addPoint(routine);
        // A line of -1 has to mean no selection, so any selection in the plan is cleared before
        // the dialog opens.
        tank->plan->unselectAll();
        TPlanProp* dialog = openPlan();
        ASSERT_NE(dialog, nullptr);
        if (c.line >= 0)
            clickLine(dialog->lb_routineList, c.line);
        if (c.answer)
            messages.script({{c.answer, 0}});
        std::string caption;
        {
            // The point dialog is modal and runs inside the click on Add, so its handler must be
            // in place before the click. The caption is copied while the dialog is up.
            ScriptedModals script([&](QDialog& shown) {
                caption = latin1(shown.windowTitle());
                press(&shown, c.button);
            });
            QTest::mouseClick(dialog->bt_routineAdd, Qt::LeftButton);
        }
        EXPECT_EQ(caption, c.caption) << c.names;
        EXPECT_EQ(pointNames(), c.names);
        EXPECT_EQ(dialog->lb_routineList->count(), tank->plan->count()) << c.names;
        QTest::mouseClick(dialog->btn_Cancel, Qt::LeftButton);
    }
}

TEST_F(PlanDialogsTest, EnablePlanGreysTheListAtOnceAndApplyStoresTheSettingsAndRefreshesTheTree)
{
    addPoint(drive);
    TPlanProp* dialog = openPlan();
    ASSERT_NE(dialog, nullptr);
    QWidget* list[] = {dialog->lb_routineList, dialog->bt_routineProp, dialog->bt_routineAdd, dialog->bt_routineUp,
                       dialog->bt_routineDown, dialog->bt_routineDel};
    // A new plan starts enabled, so this press switches it off, and the same press at the end
    // switches it on again. The plan's own fields must keep their old values until Apply.
    press(dialog, "cb_enableProcs");
    press(dialog, "cb_restartProcs");
    for (QWidget* control : list)
        EXPECT_FALSE(control->isEnabled()) << latin1(control->objectName());
    EXPECT_EQ(tank->plan->enabled, 1) << "not before Apply";
    EXPECT_EQ(tank->plan->restartAtEnd, 0);

    // The new name gives the tree something to pick up: finding it on the node after Apply shows
    // that Apply refreshed the tree.
    tank->copyName("Renamed", 0);
    QTest::mouseClick(dialog->btn_Apply, Qt::LeftButton);
    EXPECT_EQ(tank->plan->enabled, 0);
    EXPECT_EQ(tank->plan->restartAtEnd, 1);
    EXPECT_EQ(tank->plan->alwaysDisplay, 1);
    QTreeWidgetItem* node = treeNode(window(), 14, tank->id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(latin1(node->text(0)), "Renamed") << "the scenario's node is rebuilt";
    press(dialog, "cb_enableProcs");
    for (QWidget* control : list)
        EXPECT_TRUE(control->isEnabled()) << latin1(control->objectName());
}

TEST_F(PlanDialogsTest, DeletionsAskFirstAndEditAndDeleteDoNothingInRepositoryMode)
{
    struct {
        const char* button;
        int repository;
        int answer;
        const char* question;  // empty: none asked
        const char* names;
    } cases[] = {
        {"bt_routineDel", 0, 1, "Deletion|Remove selected Routine?", "Drive"},
        {"bt_routineDel", 0, 0, "Deletion|Remove selected Routine?", "Wait Drive"},
        {"bt_routineDel", 1, 1, "", "Wait Drive"},
        {"bt_routineProp", 1, 1, "", "Wait Drive"},
        {"bt_delAll", 0, 0, "Remove|Clear the whole plan?", "Wait Drive"},
        {"bt_delAll", 0, 1, "Remove|Clear the whole plan?", ""},
    };
    for (const auto& c : cases) {
        if (tank->plan)
            tank->clearPlan();
        addPoint(wait);
        addPoint(drive);
        TPlanProp* dialog = openPlan();
        ASSERT_NE(dialog, nullptr);
        clickLine(dialog->lb_routineList, 0);
        // Switched on after the dialog is open and a line is selected, and off again before the
        // checks, so the mode covers the button press and nothing else.
        repositoryMode = c.repository;
        messages.messages.clear();
        // An answer is queued just where a question is expected.
        if (*c.question)
            messages.script({{c.answer, 0}});
        bool edited = false;
        {
            // Whatever modal dialog appears is noted and rejected at once, so an edit dialog
            // opened in repository mode fails the check below instead of holding up the test.
            ScriptedModals script([&](QDialog& shown) {
                edited = true;
                shown.reject();
            });
            press(dialog, c.button);
        }
        repositoryMode = 0;
        EXPECT_FALSE(edited) << c.button;
        EXPECT_EQ(shown("question"), *c.question ? Lines{c.question} : Lines{}) << c.button;
        // Clearing the whole plan must empty it without deleting it, since this line and the next
        // still read through tank->plan.
        EXPECT_EQ(pointNames(), c.names) << c.button;
        EXPECT_EQ(lines(dialog->lb_routineList).size(), static_cast<size_t>(tank->plan->count()));
        QTest::mouseClick(dialog->btn_Cancel, Qt::LeftButton);
    }
}

TEST_F(PlanDialogsTest, ALineShowsItsPointsValuesReadOnlyAndTheButtonsMoveIt)
{
    addPoint(drive);
    addPoint(wait);
    TPlanProp* dialog = openPlan();
    ASSERT_NE(dialog, nullptr);
    clickLine(dialog->lb_routineList, 0);
    EXPECT_TRUE(dialog->gb_parameters->isVisible());
    // Drive has three items, but the middle one is of TYPE[null] and gets no row.
    EXPECT_EQ(column(dialog->vl_bvalues, 0), (Lines{"Speed", "Range"}));
    EXPECT_EQ(dialog->vl_bvalues->editTriggers(), QAbstractItemView::NoEditTriggers);
    press(dialog, "cb_onMap");
    EXPECT_EQ(tank->plan->points[0]->onMap, 0) << "at once";

    press(dialog, "bt_routineDown");
    EXPECT_EQ(pointNames(), "Wait Drive");
    EXPECT_EQ(dialog->lb_routineList->currentRow(), 1) << "the moved point stays selected";
    // Up works on the selected line, so it brings Drive back only because the selection followed
    // it down.
    press(dialog, "bt_routineUp");
    EXPECT_EQ(pointNames(), "Drive Wait");

    clickLine(dialog->lb_routineList, 1);
    EXPECT_FALSE(dialog->gb_parameters->isVisible()) << "Wait has no parameters";
}

TEST_F(PlanDialogsTest, EditRoutinesOpensTheRoutinesOfTheEntitysClass)
{
    TPlanProp* dialog = openPlan();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "bt_routineDef");
    QApplication::processEvents();
    auto* routines = dynamic_cast<TRoutineProp*>(heavy->methods->win);
    ASSERT_NE(routines, nullptr);
    EXPECT_TRUE(routines->isVisible());
    EXPECT_FALSE(routines->isModal());
    EXPECT_EQ(latin1(routines->windowTitle()), "Heavy (Routine Definition Window)");
    // Idle, the base class's routine, is not listed here, though the point dialog offers it as a
    // choice.
    EXPECT_EQ(lines(routines->lb_routines), (Lines{"Drive", "Wait"}));
}

// Each case opens a dialog, deletes the object it shows and then presses its Apply button if it
// has one.
TEST_F(PlanDialogsTest, ADialogWhoseObjectIsDeletedClosesWithoutTouchingIt)
{
    addPoint(drive);
    struct {
        const char* deleted;
        std::function<QDialog*()> open;
        std::function<void()> erase;
    } cases[] = {
        {"plan", [this] { return openPlan(); },
         [this] {
             // The plan is deleted past the tank, so the tank's pointer must be cleared by hand;
             // the next case adds its point through the tank.
             delete tank->plan;
             tank->plan = nullptr;
         }},
        {"point",
         [this] {
             // Opened with openOn and not through editLine, because the dialog must stay up while
             // the test deletes its point. The case before removed the old plan, so this point is
             // points[0], the one erased.
             TPlanPointProp::openOn(addPoint(drive));
             return static_cast<QDialog*>(DialogRegistry::startupFormOf("TPlanPointProp"));
         },
         [this] { tank->removePlanPoint(tank->plan->points[0]); }},
        {"routine list",
         [this] {
             TRoutineProp::openOn(heavy->methods.get(), nullptr);
             return static_cast<QDialog*>(DialogRegistry::startupFormOf("TRoutineProp"));
         },
         [this] { heavy->removeRoutines(); }},
    };
    for (const auto& c : cases) {
        QDialog* dialog = c.open();
        ASSERT_NE(dialog, nullptr) << c.deleted;
        QApplication::processEvents();
        ASSERT_TRUE(dialog->isVisible()) << c.deleted;
        c.erase();
        // Checked before events are processed, so the deletion itself has to hide the dialog. The
        // widget must outlive its object, as its buttons are looked up afterwards.
        EXPECT_FALSE(dialog->isVisible()) << c.deleted;
        QApplication::processEvents();
        // Its buttons now find nothing to act on.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->objectName() == QStringLiteral("btn_Apply"))
                QMetaObject::invokeMethod(button, "click");
    }
}

} // namespace
