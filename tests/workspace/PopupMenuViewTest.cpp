/*
 * Exercises fillMenu, which turns a PopupMenu description into the actions of a QMenu, and checks
 * that triggering an action runs its item's handler. The fixture fills one popup with plain,
 * separator, nested, checked and disabled items. Its handlers append the item's tag to picked, so
 * that vector shows which items ran and in what order.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

#include "workspace/PopupMenu.h"
#include "workspace/forms/PopupMenuView.h"
#include "GuiTest.h"

namespace {

class PopupMenuViewTest : public ::testing::Test {
protected:
    PopupMenuViewTest()
    {
        PopupHandler record = [this](const PopupItem& item) { picked.push_back(item.tag); };
        popup.addItem(Caption::literal("Edit Logic..."), 1006, 122)->onClick = record;
        popup.addSeparator();
        popup.addItem(Caption::literal("Move to Group"), 99);
        // This sub-item has the same tag, 99, as its parent. The next addSubItem for 99 must still
        // go below the parent, which is why the test expects two actions there.
        popup.addSubItem(99, Caption::literal("Night & Day"), 99)->onClick = record;
        popup.addSubItem(99, Caption::literal("G2"), 100)->onClick = record;
        popup.addCheckItem(Caption::literal("Auto Refresh"), 3, true)->onClick = record;
        popup.addItem(Caption::literal("Frozen"), 4)->enabled = false;
    }

    static QAction* actionOf(const QMenu& menu, const char* text)
    {
        for (QAction* action : menu.actions())
            if (action->text() == fromLatin1(text))
                return action;
        return nullptr;
    }

    PopupMenu popup;
    QMenu menu;
    std::vector<int> picked;
};

TEST_F(PopupMenuViewTest, ActionsCarryTheItemsTagsStatesAndSubMenus)
{
    ASSERT_TRUE(fillMenu(menu, popup));
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(latin1(actions[0]->text()), "Edit Logic...");
    EXPECT_EQ(actions[0]->data().toInt(), 1006);
    EXPECT_TRUE(actions[1]->isSeparator());
    QMenu* groups = actions[2]->menu();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(actions[2]->data().toInt(), 99);
    ASSERT_EQ(groups->actions().size(), 2);
    // Qt takes a single ampersand in an action's text as a shortcut mark, so a literal one has to
    // arrive doubled.
    EXPECT_EQ(latin1(groups->actions()[0]->text()), "Night && Day");
    EXPECT_EQ(groups->actions()[0]->data().toInt(), 99);
    EXPECT_TRUE(actions[3]->isCheckable());
    EXPECT_TRUE(actions[3]->isChecked());
    EXPECT_FALSE(actions[0]->isCheckable());
    EXPECT_FALSE(actions[4]->isEnabled());
    EXPECT_TRUE(actions[0]->isEnabled());

    actions[0]->trigger();
    groups->actions()[1]->trigger();
    actions[3]->trigger();
    EXPECT_EQ(picked, (std::vector<int>{1006, 100, 3}));
}

TEST_F(PopupMenuViewTest, ARebuiltMenuReplacesTheActionsAndOldOnesRunNothing)
{
    fillMenu(menu, popup);
    QAction* stale = actionOf(menu, "Edit Logic...");
    popup.clear();
    // Only the popup was cleared, so the action is still in the menu and can fire although its
    // item is gone.
    stale->trigger();
    EXPECT_TRUE(picked.empty());

    // With no items left fillMenu returns false, yet it must still empty the menu. The sub-menu
    // has to go as well, or one more would pile up at each refill.
    EXPECT_FALSE(fillMenu(menu, popup));
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(menu.findChildren<QMenu*>().isEmpty());

    popup.addItem(Caption::literal("Copy"), 1000)->onClick = [this](const PopupItem& item) {
        picked.push_back(item.tag);
    };
    EXPECT_TRUE(fillMenu(menu, popup));
    actionOf(menu, "Copy")->trigger();
    EXPECT_EQ(picked, std::vector<int>{1000});
}

} // namespace
