// The group dialog as the user meets it: a group's double click enters it and its menu's
// Properties opens the dialog; the members and connections listed, opened and deleted; the
// name, leg, re-entrant flag, colour and code stored.

#include <gtest/gtest.h>

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "database/TypeIds.h"
#include "editors/behaviour/forms/TGroupProp.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "editors/behaviour/forms/TPointProp.h"
#include "editors/behaviour/forms/TTaskProp.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"
#include "workspace/PopupDiag.h"
#include "workspace/forms/PopupMenuView.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

Lines rowsOf(const QWidget* dialog, const char* list) { return rows(control<QListWidget>(dialog, list)); }

// A click of the mouse on the first row of the list whose text starts with start.
void clickRow(const QWidget* dialog, const char* list, const std::string& start)
{
    auto* shown = control<QListWidget>(dialog, list);
    for (int row = 0; row < shown->count(); ++row)
        if (latin1(shown->item(row)->text()).rfind(start, 0) == 0) {
            // The click goes to the viewport because visualItemRect() gives positions in the
            // viewport, not in the list widget.
            QTest::mouseClick(shown->viewport(), Qt::LeftButton, {}, shown->visualItemRect(shown->item(row)).center());
            return;
        }
    // This failure does not stop the test, which goes on with the selection it had.
    ADD_FAILURE() << "no row " << start;
}

// The leg's choice as the combo shows it, "Choose..." before any.
std::string legShown(const TGroupProp* dialog)
{
    const QComboBox* combo = dialog->cb_AtEnd;
    return latin1(combo->currentIndex() < 0 ? combo->placeholderText() : combo->currentText());
}

std::string memberRow(const BaseObj* member)
{
    // A member with id 7 reads "Task (Scan) 7". clickRow() compares only the start of a row, so
    // the tests can leave out the id.
    return std::string(getTypeName(member->type)) + " (" + member->name + ") " + std::to_string(member->id);
}

// Each test builds its groups and tasks in the logic "Patrol", then opens dialogs with open() or
// through the mouse. Deleted dialogs may linger until runPostedDeletes(), so tests that count
// dialogs or delete their items call it first.
class GroupDialogsTest : public WorkspaceCommandsTest {
public:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // Without an offset, the points that pointOn() finds in the logic can be used as mouse
        // positions in the drawing area.
        setDiagOffset(0, 0);
        messages.messages.clear();
        // The remembered page is static and outlives the dialogs, so it is reset to keep one test
        // from choosing another's first page.
        TGroupProp::rememberedPage = -1;
        logic = logicNode("Patrol");
        logic->isNew = 0;
        // Cleared after the logic is made, so that a mark found later comes from the test's own
        // steps.
        logicTreeDirty = 0;
    }
    void TearDown() override
    {
        main().popupMenu()->hide();
        popupDiag().clear();
        WorkspaceCommandsTest::TearDown();
    }

    // Groups are placed at x = 200 unless told otherwise. A second one in the same diagram needs
    // its own x, or the two boxes would overlap for pointOn().
    GroupRep* addGroup(const char* name, GroupRep* outer = nullptr, int x = 200)
    {
        auto* group = static_cast<GroupRep*>(logic->newItem(GroupRep::kType, x, 200, name));
        group->isNew = 0;
        if (outer)
            fileIn(outer, group);
        return group;
    }
    TaskRep* addTask(const char* name, GroupRep* outer = nullptr)
    {
        auto* task = static_cast<TaskRep*>(logic->newItem(TaskRep::kType, 100, 100, name));
        task->isNew = 0;
        if (outer)
            fileIn(outer, task);
        return task;
    }
    // Membership has two sides that must agree: the item's folder holds the outer group's path,
    // and the outer group's members hold the item.
    static void fileIn(GroupRep* outer, BaseObj* item)
    {
        // The path is taken at this moment, so outer must itself be filed already. A task put into
        // Flank inside Outer gets "Outer::Flank".
        item->setFolder(outer->getPath().c_str());
        outer->members.add(item);
    }
    // The group's dialog as the diagram's Properties opens it.
    TGroupProp* open(GroupRep* group)
    {
        currentAttachment = group;
        DialogRegistry::openDialog(group);
        QApplication::processEvents();
        // Null if the group has no dialog or one of another type, which the tests assert against.
        return dynamic_cast<TGroupProp*>(group->win);
    }
    void close(QWidget* dialog, const char* button = "btn_Cancel")
    {
        press(dialog, button);
        QApplication::processEvents();
        // After this the dialog pointer must not be used again.
        runPostedDeletes();
    }
    // A point of the shown diagram where the logic finds the item.
    QPoint pointOn(Base* item)
    {
        // The search goes row by row in steps of two pixels over 800 by 600 and returns the first
        // hit, which lies near the item's top edge. Another item lying on top does not count,
        // since the pointer must be this item.
        for (int y = 0; y < 600; y += 2)
            for (int x = 0; x < 800; x += 2)
                if (logic->pointedByType(x, y, 1113, item->type) == item)
                    return {x, y};
        ADD_FAILURE() << "no point on " << item->name;
        return {};
    }
    std::vector<std::string> warnings() const { return messages.shown("warning"); }
    // Only pointers are compared and the item is never read, so the tests may ask about an item
    // that has just been deleted.
    bool listed(const GfxObjList& items, const BaseObj* item) const
    {
        for (BaseObj* held : items)
            if (held == item)
                return true;
        return false;
    }

    LogkRep* logic = nullptr;
};

TEST_F(GroupDialogsTest, ADoubleClickEntersAGroupAndItsMenusPropertiesOpensTheDialog)
{
    GroupRep* flank = addGroup("Flank");
    GroupRep* wing = addGroup("Wing", nullptr, 400);
    const QPoint onFlank = pointOn(flank);
    QTest::mouseClick(area(), Qt::LeftButton, {}, onFlank);
    QTest::mouseDClick(area(), Qt::LeftButton, {}, onFlank);
    QTest::mouseRelease(area(), Qt::LeftButton, {}, onFlank);
    // The double click enters the group and opens no dialog, as the next check confirms.
    EXPECT_EQ(logic->getOpenGroup(), flank);
    EXPECT_EQ(flank->win, nullptr);
    // The diagram goes back to the top, where both Flank and Wing can be found by pointOn().
    logic->groupUp(1);

    for (GroupRep* group : {flank, wing}) {
        logic->unselect();
        const QPoint at = pointOn(group);
        QTest::mousePress(area(), Qt::RightButton, {}, at);
        QTest::mouseRelease(area(), Qt::RightButton, {}, at);
        QMenu& menu = *main().popupMenu();
        ASSERT_TRUE(menu.isVisible());
        QAction* properties = nullptr;
        // The entry is found by the command in its data, not by its label. Separators are skipped.
        for (QAction* action : menu.actions())
            if (!action->isSeparator() && action->data().toInt() == PopupMenu::kProperties)
                properties = action;
        ASSERT_NE(properties, nullptr);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(properties).center());
        QApplication::processEvents();
        auto* dialog = dynamic_cast<TGroupProp*>(group->win);
        ASSERT_NE(dialog, nullptr) << group->name;
        EXPECT_EQ(latin1(dialog->windowTitle()), std::string("Group Properties (") + group->name + ")");
        // Opening the dialog from the menu must not enter the group.
        EXPECT_EQ(logic->getOpenGroup(), nullptr);
        // The page chosen in one group dialog is where the next opens.
        if (group == flank)
            dialog->PageCtrl->tabBar()->setCurrentIndex(2);
        else
            EXPECT_EQ(dialog->PageCtrl->currentIndex(), 2);
        close(dialog);
    }
}

TEST_F(GroupDialogsTest, TheMembersAreListedAndDeletedOnlyOnYesWithTheirDialogs)
{
    GroupRep* flank = addGroup("Flank");
    TaskRep* scan = addTask("Scan", flank);
    GroupRep* inner = addGroup("Inner", flank);
    TaskRep* deep = addTask("Deep", inner);
    // Both tasks get open dialogs, so that the deletions below have something to close.
    DialogRegistry::openDialog(scan);
    DialogRegistry::openDialog(deep);
    QApplication::processEvents();
    ASSERT_NE(scan->win, nullptr);
    ASSERT_NE(deep->win, nullptr);
    TGroupProp* dialog = open(flank);
    ASSERT_NE(dialog, nullptr);
    // The list holds direct members only, in the order they were added. Deep sits in Inner and is
    // not shown.
    EXPECT_EQ(rowsOf(dialog, "lb_ObjList"), (Lines{memberRow(scan), memberRow(inner)}));

    // The deletions act on the group's logic, whichever is current.
    LogkRep* other = database().logics.newLogic("Other");
    currentLogic = other;
    press(dialog, "pb_Del");
    EXPECT_TRUE(messages.of("question").empty()) << "nothing selected";

    clickRow(dialog, "lb_ObjList", "Task (Scan)");
    // A scripted 0 declines the question: the task and its dialog both stay. The 1 used further
    // down accepts it.
    messages.script({{0, 0}});
    press(dialog, "pb_Del");
    EXPECT_TRUE(listed(logic->tasks.items, scan));
    EXPECT_NE(scan->win, nullptr);
    messages.script({{1, 0}});
    press(dialog, "pb_Del");
    const auto asked = messages.of("question");
    // Two questions were asked in all, the declined one and the accepted one. The press without a
    // selection added none.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked.back().title, "");
    EXPECT_NE(asked.back().text.find("Delete Object:"), std::string::npos);
    EXPECT_NE(asked.back().text.find("Scan"), std::string::npos);
    EXPECT_FALSE(listed(logic->tasks.items, scan));
    EXPECT_EQ(rowsOf(dialog, "lb_ObjList"), Lines{memberRow(inner)});

    // A group goes with what it holds, and so do their dialogs.
    clickRow(dialog, "lb_ObjList", "Group (Inner)");
    messages.script({{1, 0}});
    press(dialog, "pb_Del");
    // Closed dialogs are deleted through posted events, which must run before the dialogs are
    // counted.
    runPostedDeletes();
    EXPECT_FALSE(listed(logic->groups.items, inner));
    // Scan went earlier and Deep goes with Inner, so no task is left.
    EXPECT_EQ(logic->tasks.items.nbElem(), 0);
    EXPECT_TRUE(rowsOf(dialog, "lb_ObjList").empty());
    // Only Flank's own dialog remains: those of Scan and Deep went with their tasks.
    EXPECT_EQ(main().dialogs.ownedDialogs().size(), 1u);
}

// Inside the group Flank, the logic's dialog lists Flank's members, as does Flank's dialog: a
// member deleted in Flank's dialog is listed in neither.
TEST_F(GroupDialogsTest, AMemberDeletedInOneDialogLeavesTheOtherOpenDialog)
{
    GroupRep* flank = addGroup("Flank");
    addTask("Scan", flank);
    addTask("Hold", flank);
    const QPoint onFlank = pointOn(flank);
    QTest::mouseClick(area(), Qt::LeftButton, {}, onFlank);
    QTest::mouseDClick(area(), Qt::LeftButton, {}, onFlank);
    QTest::mouseRelease(area(), Qt::LeftButton, {}, onFlank);
    // The logic's dialog lists the members of the open group, so this must hold before that dialog
    // is opened.
    ASSERT_EQ(logic->getOpenGroup(), flank);
    DialogRegistry::openDialog(logic);
    QApplication::processEvents();
    auto* logicDialog = dynamic_cast<TLogkProp*>(logic->win);
    ASSERT_NE(logicDialog, nullptr);
    // Looks for the name anywhere in a row, since the wording of the rows around it does not
    // matter here.
    auto lists = [](const QWidget* dialog, const char* list, const char* name) {
        const Lines shown = rowsOf(dialog, list);
        return std::any_of(shown.begin(), shown.end(),
                           [name](const std::string& row) { return row.find(name) != std::string::npos; });
    };
    ASSERT_TRUE(lists(logicDialog, "lb_ObjList", "Scan")) << testing::PrintToString(rowsOf(logicDialog, "lb_ObjList"));
    TGroupProp* dialog = open(flank);
    ASSERT_NE(dialog, nullptr);
    clickRow(dialog, "lb_ObjList", "Task (Scan)");
    messages.script({{1, 0}});
    press(dialog, "pb_Del");
    EXPECT_FALSE(lists(dialog, "lb_ObjList", "Scan"));
    EXPECT_FALSE(lists(logicDialog, "lb_ObjList", "Scan"));
    // Hold is still listed, so the other dialog lost just the deleted row and not its whole list.
    EXPECT_TRUE(lists(logicDialog, "lb_ObjList", "Hold"));
    close(dialog);
    close(logicDialog);
    // The group is left again once both dialogs are closed.
    logic->groupUp(1);
}

TEST_F(GroupDialogsTest, ShowPropertiesOpensAMembersDialogWithoutEnteringAGroup)
{
    GroupRep* flank = addGroup("Flank");
    TaskRep* scan = addTask("Scan", flank);
    GroupRep* inner = addGroup("Inner", flank);
    TGroupProp* dialog = open(flank);
    ASSERT_NE(dialog, nullptr);

    clickRow(dialog, "lb_ObjList", "Group (Inner)");
    press(dialog, "pb_Prop");
    QApplication::processEvents();
    // For a group, too, the button opens the dialog, whereas a double click in the diagram would
    // enter it.
    EXPECT_NE(dynamic_cast<TGroupProp*>(inner->win), nullptr);
    EXPECT_EQ(logic->getOpenGroup(), nullptr);
    // Opening a member's dialog also selects it in the logic.
    EXPECT_EQ(logic->getSelected(), inner);

    clickRow(dialog, "lb_ObjList", "Task (Scan)");
    press(dialog, "pb_Prop");
    QApplication::processEvents();
    EXPECT_NE(dynamic_cast<TTaskProp*>(scan->win), nullptr);
    EXPECT_EQ(logic->getSelected(), scan);
    // The selection moves on to Scan, so Inner must have lost its own mark.
    EXPECT_EQ(inner->selected, 0);
}

TEST_F(GroupDialogsTest, TheTransitionListDeletesWhatLeadsInAndItsFinishedRowCarriesNothing)
{
    GroupRep* flank = addGroup("Flank");
    TaskRep* scan = addTask("Scan");
    TaskRep* next = addTask("Next");
    // Scan's exit link leads into Flank and gives the "Input" row. Flank's own exit link to Next
    // gives the "When Finished" row.
    scan->exitLink->setTarget(flank, 0);
    flank->exitLink->setTarget(next, 0);
    TGroupProp* dialog = open(flank);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rowsOf(dialog, "lb_TransList"), (Lines{"Input : <- Task (Scan)", "When Finished: -> Task (Next)"}));
    // The object list and its button share a parent. The transition list has buttons of its own,
    // pb_TProp and pb_TDel.
    EXPECT_EQ(control<QWidget>(dialog, "pb_Prop")->parentWidget(),
              control<QWidget>(dialog, "lb_ObjList")->parentWidget());

    // Cleared so that requested() reports only what the two presses below cause.
    requests.requests.clear();
    clickRow(dialog, "lb_TransList", "When Finished");
    // The finished row stands for no object that could be opened or deleted, so neither button
    // opens a dialog or asks a question.
    press(dialog, "pb_TProp");
    press(dialog, "pb_TDel");
    QApplication::processEvents();
    EXPECT_TRUE(requested().empty());
    EXPECT_EQ(next->win, nullptr);
    EXPECT_TRUE(messages.of("question").empty());

    clickRow(dialog, "lb_TransList", "Input");
    messages.script({{0, 0}});
    press(dialog, "pb_TDel");
    EXPECT_TRUE(listed(logic->tasks.items, scan));
    EXPECT_EQ(rowsOf(dialog, "lb_TransList").size(), 2u);
    // The row is clicked again, so the second press does not depend on the selection outliving the
    // declined question.
    clickRow(dialog, "lb_TransList", "Input");
    messages.script({{1, 0}});
    press(dialog, "pb_TDel");
    const auto asked = messages.of("question");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked.back().text.find("Delete Transition:"), std::string::npos);
    EXPECT_NE(asked.back().text.find("Scan"), std::string::npos);
    // Deleting an input row removes the task it comes from, not just the link.
    EXPECT_FALSE(listed(logic->tasks.items, scan));
    EXPECT_EQ(rowsOf(dialog, "lb_TransList"), Lines{"When Finished: -> Task (Next)"});
}

// Each row renames one group to "Wing" while the diagram shows one group. The open path must
// follow if the renamed group is part of it: "Outer::Flank" becomes "Outer::Wing", while "Outer"
// stays when only Flank is renamed.
TEST_F(GroupDialogsTest, RenamingTheOpenGroupKeepsTheDiagramInsideIt)
{
    const struct {
        const char* what;
        const char* renamed;       // the group renamed, by its path
        const char* open;          // the group shown in the diagram
        const char* openAfter;
    } rows[] = {
        {"the open group", "Outer", "Outer", "Wing"},
        {"an open group inside another", "Outer::Flank", "Outer::Flank", "Outer::Wing"},
        {"a group that is not open", "Outer::Flank", "Outer", "Outer"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GroupRep* outer = addGroup("Outer");
        GroupRep* flank = addGroup("Flank", outer);
        TaskRep* scan = addTask("Scan", flank);
        logic->groupUp(kAnyType);
        // The groups are entered one level at a time until the wanted path is reached: "Outer"
        // stops after the first step, "Outer::Flank" needs both.
        for (GroupRep* level : {outer, flank}) {
            logic->openGroup(level);
            if (level->getPath() == row.open)
                break;
        }
        ASSERT_STREQ(logic->openGroupPath(), row.open);
        GroupRep* renamed = outer->getPath() == row.renamed ? outer : flank;
        TGroupProp* dialog = open(renamed);
        ASSERT_NE(dialog, nullptr);
        type(dialog, "tf_Name", "Wing");
        press(dialog, "btn_OK");
        runPostedDeletes();
        EXPECT_STREQ(renamed->name, "Wing");
        EXPECT_STREQ(logic->openGroupPath(), row.openAfter);
        // The task's folder must follow the rename at either level: "Wing::Flank" when Outer was
        // renamed, "Outer::Wing" when Flank was.
        EXPECT_EQ(scan->folder, flank->getPath());
        logic->groupUp(kAnyType);
        // The diagram leaves the group before it is deleted. The next row builds new groups under
        // the same names.
        logic->delItem(outer);
    }
}

// Each row sets the stored end kind, checks how the combo shows it, makes a choice and presses OK.
// In the last row Connect is refused with a warning: the stored kind stays kQuit, while the combo
// then shows "Done".
TEST_F(GroupDialogsTest, TheLegChoiceStoresItsEndKindAndKeepsALegItCannotConnect)
{
    const struct {
        const char* what;
        int atEndBefore;
        const char* shown;
        const char* choice;     // null: left as shown
        std::vector<std::string> warnings;
        const char* shownAfter;
        int atEnd;
    } rows[] = {
        {"done", ArrowRep::kQuit, "Quit", "Done", {}, "Done", ArrowRep::kDone},
        {"quit", ArrowRep::kDone, "Done", "Quit", {}, "Quit", ArrowRep::kQuit},
        {"nothing", ArrowRep::kDone, "Done", "Nothing", {}, "Nothing", ArrowRep::kNothing},
        {"no end and no choice", 0, "Choose...", nullptr, {}, "Choose...", 0},
        {"connect without a target", ArrowRep::kQuit, "Quit", "Connect",
         {"|Cannot connect from the Property window!"}, "Done", ArrowRep::kQuit},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        messages.messages.clear();
        GroupRep* flank = addGroup("Flank");
        flank->exitLink->atEnd = row.atEndBefore;
        // Set to 1 so that a stored choice can be seen to clear it.
        flank->exitLink->immediate = 1;
        TGroupProp* dialog = open(flank);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(legShown(dialog), row.shown);
        if (row.choice)
            choose(dialog->cb_AtEnd, row.choice);
        press(dialog, "btn_OK");
        EXPECT_EQ(warnings(), row.warnings);
        // The dialog is read after OK has closed it, which works only because its deletion waits
        // for runPostedDeletes() below.
        EXPECT_EQ(legShown(dialog), row.shownAfter);
        EXPECT_EQ(flank->exitLink->atEnd, row.atEnd);
        // A stored choice gives 0. With no choice, or a refused one, the link is left as it was,
        // at 1.
        EXPECT_EQ(flank->exitLink->immediate, row.choice && row.warnings.empty() ? 0 : 1);
        runPostedDeletes();
        logic->delItem(flank);
    }
}

TEST_F(GroupDialogsTest, TheReentrantFlagKeepsTheShownColourAndTheColourButtonActsAtOnce)
{
    GroupRep* flank = addGroup("Flank");
    // The group must start with the default colour, or the later check that the flag left it alone
    // would show nothing.
    ASSERT_EQ(flank->colour, GroupRep::kColour);
    TGroupProp* dialog = open(flank);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(checked(dialog, "cb_reentrant"));
    press(dialog, "cb_reentrant");
    EXPECT_EQ(flank->reentrant, 0) << "the flag waits for the store";
    press(dialog, "btn_OK");
    EXPECT_EQ(flank->reentrant, 1);
    EXPECT_EQ(flank->colour, GroupRep::kColour);
    runPostedDeletes();

    dialog = open(flank);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(checked(dialog, "cb_reentrant"));
    {
        // The script must exist before the button is pressed, as it answers the colour dialog
        // which that press opens.
        ScriptedModals script([](QDialog& modal) {
            auto& colours = dynamic_cast<QColorDialog&>(modal);
            colours.setCurrentColor(QColor(0x00, 0x80, 0xFF));
            colours.accept();
        });
        press(dialog, "bt_color");
    }
    // The colour is kept with blue in the high byte and red in the low one: red 00, green 80 and
    // blue FF give 0xFF8000.
    EXPECT_EQ(flank->colour, 0xFF8000u);
    close(dialog);
    // Cancel does not bring the old colour back, because the button had already stored the new
    // one.
    EXPECT_EQ(flank->colour, 0xFF8000u);
}

TEST_F(GroupDialogsTest, TheCodeSectionsAreStoredButNotTheirDefaults)
{
    GroupRep* outer = addGroup("Outer");
    GroupRep* flank = addGroup("Flank", outer);
    TGroupProp* dialog = open(flank);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "tf_Group"), "Outer");
    for (TExtendEdit* editor : {dialog->VarDef, dialog->InitCode, dialog->SrcCode}) {
        // The class name joins the logic's name, "_Grp_" and the group's path with underscores, so
        // Outer::Flank in Patrol gives Patrol_Grp_Outer_Flank.
        EXPECT_EQ(editor->contextClass(), "Patrol_Grp_Outer_Flank");
        EXPECT_EQ(editor->contextFallbackClass(), "Qx_Group");
    }
    EXPECT_EQ(dialog->SrcCode->code().toStdString(),
              "// Declare here all your group methods\n// Do not forget to write Group|Patrol_Grp_Outer_Flank::method(...\n\n");
    EXPECT_EQ(dialog->VarDef->code().toStdString().rfind("// Declare here your group data and methods\n", 0), 0u);
    // The editors still hold their default comments. Apply must recognise them and leave the
    // sections null, so that they do not become the group's own code.
    press(dialog, "btn_Apply");
    for (int section : {BaseCode::kClasses, BaseCode::kCallback, BaseCode::kMethods})
        EXPECT_EQ(flank->code[section].text, nullptr) << section;

    dialog->VarDef->setPlainText(QStringLiteral("int waves;\n"));
    dialog->InitCode->setPlainText(QStringLiteral("waves = 0;\n"));
    dialog->SrcCode->setPlainText(QStringLiteral("void send();\n"));
    // The logic branch, emptied here, is built again by the refresh that follows the mark.
    main().designTree->populateLogics(true);
    // The node must be missing at this point. Otherwise finding it after OK would not prove that
    // the tree was built again.
    ASSERT_EQ(treeNode(main(), LogkRep::kType, logic->id), nullptr);
    press(dialog, "btn_OK");
    // VarDef fills kClasses, InitCode fills kCallback and SrcCode fills kMethods.
    EXPECT_STREQ(flank->code[BaseCode::kClasses].text, "int waves;\n");
    EXPECT_STREQ(flank->code[BaseCode::kCallback].text, "waves = 0;\n");
    EXPECT_STREQ(flank->code[BaseCode::kMethods].text, "void send();\n");
    EXPECT_NE(treeNode(main(), LogkRep::kType, logic->id), nullptr);
}

TEST_F(GroupDialogsTest, ThePointButtonsOpenOnlyThePointsTheGroupHasAndALockedLogicKeepsTheListsUsable)
{
    GroupRep* flank = addGroup("Flank");
    TaskRep* scan = addTask("Scan", flank);
    // Only an entry point is added, so bt_epoint can be used and bt_xpoint cannot.
    flank->addPoint(new PointRep(0, 0, kEntryPoint, flank));
    // The lock is set before the dialog opens. It turns off OK and Apply, the buttons that store,
    // but still allows selecting rows and opening other dialogs.
    logic->locked = 1;
    TGroupProp* dialog = open(flank);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(usable(dialog, "bt_epoint"));
    EXPECT_FALSE(usable(dialog, "bt_xpoint"));
    EXPECT_FALSE(usable(dialog, "btn_OK"));
    EXPECT_FALSE(usable(dialog, "btn_Apply"));
    press(dialog, "bt_epoint");
    QApplication::processEvents();
    EXPECT_NE(dynamic_cast<TPointProp*>(flank->entry->win), nullptr);
    clickRow(dialog, "lb_ObjList", "Task (Scan)");
    press(dialog, "pb_Prop");
    QApplication::processEvents();
    EXPECT_NE(dynamic_cast<TTaskProp*>(scan->win), nullptr);
}

} // namespace
