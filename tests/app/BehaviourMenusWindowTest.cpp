// The menus of a shown logic and of the logic catalogue on the real main window: the menu a
// right click opens, picked with the mouse, and the objects the commands make.

#include <gtest/gtest.h>

#include <QIcon>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <string>

#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "map/TextRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRep.h"
#include "DiagramMenus.h"

namespace {

// The tests drive the menus in two ways. rightClick shows the real popup and choose picks an
// action in it with the mouse, while openAt sets a diagram position and pick runs an item by its
// number. The diagram shows a logic's nodes at first; the catalogue tests switch the workspace to
// diagram mode 1005.
class BehaviourMenusWindowTest : public DiagramMenusTest {
protected:
    LogkRep* shownLogic(const char* name)
    {
        LogkRep* logic = logicNode(name);
        EXPECT_EQ(currentLogic, logic);
        return logic;
    }
    int logicsDirty() { return main().designTree->treeDirtyFlags[DesignTree::kLogics]; }
};

TEST_F(BehaviourMenusWindowTest, ARightClickOnEmptySpaceOfALogicAddsATaskUnderThePointer)
{
    LogkRep* logic = shownLogic("Patrol");
    const QPoint at(420, 260);
    rightClick(at);
    QMenu& menu = *main().popupMenu();
    ASSERT_TRUE(menu.isVisible());
    EXPECT_NE(actionOf(menu, PopupMenu::kProperties), nullptr);
    choose(menu, actionOf(menu, 0));
    ASSERT_EQ(logic->tasks.items.nbElem(), 1);
    auto* task = dynamic_cast<BaseObj*>(logic->tasks.items[0]);
    // Looks the task up at the very point of the right click, which shows that the node was placed
    // there and not at some default position.
    EXPECT_EQ(logic->pointedByType(at.x(), at.y(), 1113, TaskRep::kType), task);
}

TEST_F(BehaviourMenusWindowTest, TheLogicMenuShowsTheIconsOfTheToolButtonsOfItsCommands)
{
    shownLogic("Patrol");
    rightClick({420, 260});
    QMenu& menu = *main().popupMenu();
    ASSERT_TRUE(menu.isVisible());
    // Ties each menu number to the tool button of the same command. The numbers are not in menu
    // order, so the watch item has 12 although it stands between 7 and 8.
    const struct {
        int tag;
        const char* button;
    } rows[] = {
        {0, "sl_task"},      {1, "sl_state"}, {2, "sl_action"}, {3, "sl_trans"},
        {4, "sl_choice"},    {5, "sl_synchro"}, {6, "sl_splitter"}, {7, "sl_delay"},
        {12, "sl_lwatch"},   {8, "sl_ltext"}, {9, "sl_group"}, {PopupMenu::kProperties, "sl_prop"},
    };
    // QIcon has no comparison of its own, so both icons are drawn at 16 by 16 and compared as
    // images.
    auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    for (const auto& row : rows) {
        QAction* action = actionOf(menu, row.tag);
        ASSERT_NE(action, nullptr) << row.button;
        QToolButton* tool = button(row.button);
        ASSERT_NE(tool, nullptr) << row.button;
        // Needed before the comparison: two missing icons would give equal empty images and pass
        // it.
        EXPECT_FALSE(action->icon().isNull()) << row.button;
        EXPECT_EQ(picture(action->icon()), picture(tool->icon())) << row.button;
    }
    // An item without an image shows none.
    ASSERT_NE(actionOf(menu, 14), nullptr);
    EXPECT_TRUE(actionOf(menu, 14)->icon().isNull());
    menu.hide();
}

TEST_F(BehaviourMenusWindowTest, TheLogicPaletteMakesItsNodesAtThePointerSelectedAlone)
{
    LogkRep* logic = shownLogic("Patrol");
    // Making the logic may already have marked the tree, so the flag is reset and the 1 checked
    // below can only come from the pick.
    main().designTree->treeDirtyFlags[DesignTree::kLogics] = 0;
    // The fractions are cut off toward zero: -3.7 and 12.9 become -3 and 12, the point looked up
    // below. Rounding would give -4 and 13.
    openAt(-3.7f, 12.9f);
    pick(0);
    ASSERT_EQ(logic->tasks.items.nbElem(), 1);
    auto* task = static_cast<TaskRep*>(logic->tasks.items[0]);
    EXPECT_EQ(logic->pointedByType(-3, 12, 1113, TaskRep::kType), task);
    EXPECT_EQ(logic->pointedByType(-2, 13, 1113, TaskRep::kType), task);
    EXPECT_EQ(logicsDirty(), 1);
    EXPECT_GT(task->selected, 0);

    // A transition starts at the selected task, else lies free at the pointer.
    openAt(200.0f, 150.0f);
    pick(3);
    ASSERT_EQ(logic->links.items.nbElem(), 1);
    auto* fromTask = static_cast<LinkRep*>(logic->links.items[0]);
    EXPECT_EQ(fromTask->source, task);
    EXPECT_GT(fromTask->selected, 0);
    EXPECT_EQ(task->selected, 0) << "selected alone";
    // With the task or the first link still selected the new transition might take a source, so
    // the selection is emptied to get a free one. The pick reuses the position of the last openAt,
    // hence the start at 200 and 150.
    logic->unselect();
    pick(3);
    ASSERT_EQ(logic->links.items.nbElem(), 2);
    auto* free = static_cast<LinkRep*>(logic->links.items[1]);
    EXPECT_EQ(free->source, nullptr);
    EXPECT_EQ(free->start.x, 200);
    EXPECT_EQ(free->start.y, 150);

    // A note owned by the logic, with its dialog; an empty group.
    requests.requests.clear();
    openAt(50.0f, 60.0f);
    pick(8);
    // The new note is reached as the current attachment, which the command has to set.
    auto* note = dynamic_cast<TextRep*>(currentAttachment);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->ownerLogic, logic);
    EXPECT_EQ(requested(), std::vector<std::string>{"TUTextProp"});
    pick(9);
    ASSERT_EQ(logic->groups.items.nbElem(), 1);
}

TEST_F(BehaviourMenusWindowTest, OnTheLogicCatalogueASelectedLogicGoesToTheEntityOfTheChosenItem)
{
    for (const char* name : {"Alpha", "Bravo"})
        database().logics.newLogic(name);
    LogkList& logics = database().logics;
    // The icons need their places before the right click can aim at the middle of Bravo's icon.
    logics.arrangeIcons();
    logics.unselectAll();
    LogkRep* bravo = static_cast<LogkRep*>(logics.find("Bravo", nullptr));
    bravo->select(1);
    ASSERT_NE(currentScenario, nullptr);
    EntRep* ab = addEntity("A&B");
    // Differs from the target only by the ampersand, so a menu that lost or misread that character
    // would show two entries alike.
    addEntity("AB");
    workspace.diagramMode = 1005;
    rightClick({bravo->iconX + LogkList::iconWidth() / 2, bravo->iconY + LogkList::iconHeight() / 2});
    QMenu& menu = *main().popupMenu();
    ASSERT_TRUE(menu.isVisible());
    QAction* giveTo = actionOf(menu, 3000);
    ASSERT_NE(giveTo, nullptr);
    choose(menu, giveTo);
    QMenu* entities = giveTo->menu();
    ASSERT_NE(entities, nullptr);
    // A click on the item may or may not have opened the submenu. If it has not, the test opens it
    // at the item's top right corner so that the entity can be picked with the mouse.
    if (!entities->isVisible())
        entities->popup(menu.mapToGlobal(menu.actionGeometry(giveTo).topRight()));
    // Qt reads a single ampersand in a menu text as a shortcut mark, so a name with one must be
    // doubled to show it: A&B appears as A&&B.
    choose(*entities, actionNamed(*entities, "A&&B"));
    ASSERT_EQ(ab->logics.nbElem(), 1);
    EXPECT_STREQ(static_cast<BaseObj*>(ab->logics[0])->name, "Bravo");
}

TEST_F(BehaviourMenusWindowTest, AddingAndImportingALogicPlaceItAtThePointerUnderTheChosenName)
{
    LogkList& logics = database().logics;
    const int before = logics.members.nbElem();
    workspace.diagramMode = 1005;
    {
        // A null name stands for a cancelled name dialog. The block ends the scripted answer
        // before the next one is installed.
        ScriptedModals cancel(nameAnswer(nullptr));
        openAt(10.0f, 20.0f);
        pick(0);
    }
    EXPECT_EQ(logics.members.nbElem(), before);

    {
        ScriptedModals name(nameAnswer("Scout"));
        openAt(333.6f, 444.2f);
        pick(0);
    }
    auto* scout = static_cast<LogkRep*>(logics.find("Scout", nullptr));
    ASSERT_NE(scout, nullptr);
    // The position is cut, not rounded: 333.6 gives 333 and 444.2 gives 444.
    EXPECT_EQ(scout->iconX, 333);
    EXPECT_EQ(scout->iconY, 444);

    // A logic exported to the shared folder under another file name.
    scout->newItem(TaskRep::kType, 100, 100, "Look");
    const std::string shared = std::string(getDataDir()) + "/shared";
    std::filesystem::create_directories(shared);
    ASSERT_EQ(scout->exportFile((shared + "/Recon.lgk").c_str()), 1);
    std::string proposed;
    logics.unselectAll();
    {
        // The proposed name is read before it is overwritten. It must be Recon, from the file
        // name, and not Scout, the name the logic had when it was exported.
        ScriptedModals name([&](QDialog& shown) {
            proposed = latin1(control<QLineEdit>(&shown, "tf_name")->text());
            nameAnswer("Recon2")(shown);
        });
        openAt(70.0f, 80.0f);
        ASSERT_NE(popupDiag().findItem(2000), nullptr);
        ASSERT_EQ(popupDiag().findItem(2000)->children.front()->caption, "Recon");
        popupDiag().click(popupDiag().build(), popupDiag().findItem(2000)->children.front().get());
    }
    EXPECT_EQ(proposed, "Recon");
    auto* imported = static_cast<LogkRep*>(logics.find("Recon2", nullptr));
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->tasks.items.nbElem(), 1);
    EXPECT_EQ(imported->iconX, 70);
    EXPECT_EQ(imported->iconY, 80);
    EXPECT_NE(logics.find("Scout", nullptr), nullptr);

    // The browse import reads the chosen file; a cancelled one does nothing.
    const int count = logics.members.nbElem();
    logics.unselectAll();
    {
        // An empty path stands for a cancelled file choice, after which no logic may be added.
        ScriptedFiles none([](const FileQuery&) { return std::string(); });
        openAt(0.0f, 0.0f);
        pick(15);
    }
    EXPECT_EQ(logics.members.nbElem(), count);
    {
        ScriptedFiles file([&](const FileQuery& query) {
            EXPECT_EQ(query.folder, shared);
            EXPECT_EQ(query.filter, "Logic (*.lgk)");
            return shared + "/Recon.lgk";
        });
        ScriptedModals name(nameAnswer("Recon3"));
        // No name question is scripted for the cancelled import above; here the file is chosen
        // first and the name dialog then gets Recon3.
        pick(15);
    }
    auto* browsed = static_cast<LogkRep*>(logics.find("Recon3", nullptr));
    ASSERT_NE(browsed, nullptr);
    EXPECT_EQ(browsed->tasks.items.nbElem(), 1);
}

} // namespace
