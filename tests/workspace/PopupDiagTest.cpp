/*
 * Checks which items the diagram's context menu offers and what picking one does. showDiagramPopup
 * fills the shared popup from the picked object, the diagram mode and the shown content; a pick
 * goes through click with the number of the build it belongs to. The commands end in a recorder
 * for the main window, so tests compare the names of the calls. Popup, clipboard, workspace and
 * wording are shared by the program, and the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Wording.h"
#include "database/CutPaste.h"
#include "database/MainHooksRecorder.h"
#include "database/TableRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/PopupDiag.h"
#include "workspace/WorkspaceState.h"
#include "../database/DiagramKinds.h"

namespace {

// Owns the hooks recorder and refers to the shared popup. The expected captions are English, so
// the wording is loaded before a test body runs.
class PopupDiagTest : public ::testing::Test {
protected:
    PopupDiagTest() { wording().load(stagedPath("/Data/Resource/english.xml").c_str()); }
    ~PopupDiagTest() override
    {
        // The shared objects are emptied here because they outlive the fixture. The members ids
        // and main are destroyed only after this body, so they are still there while the popup and
        // the clipboard are cleared.
        popup.clear();
        cutPaste.clear();
        workspace.diagramMode = 0;
        currentLogic = nullptr;
        currentEntity = nullptr;
        wording().clear();
    }

    // One line per item: caption, tag and image; sub-items indented by two blanks.
    static void list(const std::vector<std::unique_ptr<PopupItem>>& items, const std::string& indent,
                     std::vector<std::string>& lines)
    {
        // Writes an item before its children, so the lines follow the menu from top to bottom. A
        // separator reads "-|-1|-1".
        for (const auto& item : items) {
            lines.push_back(indent + item->caption + "|" + std::to_string(item->tag) + "|" + std::to_string(item->image));
            list(item->children, indent + "  ", lines);
        }
    }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> lines;
        list(popup.items(), "", lines);
        return lines;
    }
    void pick(int tag) const
    {
        const PopupItem* item = popup.findItem(tag);
        // A failed assertion returns from pick only, and the calling test goes on.
        ASSERT_NE(item, nullptr) << tag;
        popup.click(popup.build(), item);
    }

    IdCounter ids;
    MainHooksRecorder main;
    PopupDiag& popup = popupDiag();
};

using Lines = std::vector<std::string>;

TEST_F(PopupDiagTest, AnObjectWithoutItsOwnMenuGetsTheEditMenuAndTheStandardItems)
{
    LogkRep logic("Patrol");
    popup.showDiagramPopup(&logic);
    EXPECT_EQ(popup.object(), &logic);
    // Neither Cut nor Paste nor grouping is offered here: the logic is picked as a whole and the
    // clipboard is empty.
    EXPECT_EQ(shown(), (Lines{"Edit Logic...|1006|122", "-|-1|-1", "Rename...|1010|-1", "Copy|1000|30",
                              "Duplicate|1003|-1", "-|-1|-1", "Delete!|1005|1"}));
    EXPECT_EQ(popup.items()[0]->key, "lb_edit");
    EXPECT_EQ(popup.findItem(1010)->key, "lb_rename");
    EXPECT_TRUE(popup.items()[1]->separator);
    // Items that can be picked must have a handler, and separators must not.
    for (const auto& item : popup.items())
        EXPECT_EQ(bool(item->onClick), !item->separator) << item->caption;
}

TEST_F(PopupDiagTest, ALogicNodeOffersCutPasteGroupAndUngroupAsTheLogicAllows)
{
    LogkRep logic("Patrol");
    // The nodes are created in this logic, and it is made current so that the menu can ask it
    // about cutting and grouping.
    currentLogic = &logic;
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    BaseObj* group = logic.newItem(7, 300, 100, "G1");
    // Something on the clipboard is what brings the Paste item into the expected menu.
    cutPaste.add(task);

    popup.showDiagramPopup(task);
    const Lines taskMenu{"Edit Task...|1006|18", "-|-1|-1", "Rename...|1010|-1", "Cut|1001|29", "Copy|1000|30",
                         "Paste|1002|31", "Duplicate|1003|-1", "-|-1|-1", "Delete!|1005|1", "-|-1|-1",
                         "Group|1008|-1"};
    EXPECT_EQ(shown(), taskMenu);

    popup.showDiagramPopup(group);
    // A group offers to be dissolved, so Ungroup takes the last place that Group has for a task.
    EXPECT_EQ(shown().back(), "Ungroup|1009|-1");
    EXPECT_EQ(shown().front(), "Edit Group...|1006|18");

    // Inside an open group any node offers ungrouping; an open transition in the selection
    // refuses grouping.
    logic.openGroup(group);
    // A transition made without ends counts as open; selecting it below makes the selection one
    // that cannot be grouped.
    BaseObj* link = logic.newItem(8, 0, 0, "T1");
    link->select(1);
    popup.showDiagramPopup(task);
    // The expected menu is the task's without its last two lines, the separator and Group, and
    // with a separator and Ungroup put in their place.
    Lines inside(taskMenu.begin(), taskMenu.end() - 2);
    inside.insert(inside.end(), {"-|-1|-1", "Ungroup|1009|-1"});
    EXPECT_EQ(shown(), inside);
    cutPaste.clear();  // its clone refers to the logic
}

TEST_F(PopupDiagTest, ARuleMovesInItsContextsOrder)
{
    CntxtRep context(100, 200, "Watch");
    // The rules stand in the order they are made, so second starts at index 1 and has room to move
    // up but not down.
    RuleRep* first = context.newRule(RuleRep::kType, nullptr);
    RuleRep* second = context.newRule(RuleRep::kType, nullptr);
    popup.showDiagramPopup(second);
    EXPECT_EQ(shown(), (Lines{"Edit Rule...|1006|122", "Move Up|0|-1", "Move Down|1|-1", "-|-1|-1",
                              "Rename...|1010|-1", "Cut|1001|29", "Copy|1000|30", "Duplicate|1003|-1", "-|-1|-1",
                              "Delete!|1005|1"}));
    // Tag 0 moves the rule up and refreshes once. The menu is not rebuilt between the picks, so
    // its items keep working on the same rule.
    pick(0);
    EXPECT_EQ(context.rules[0], second);
    EXPECT_EQ(main.refreshes, 1);
    // At index 0 there is nothing above to change places with, so the order must stay as it is.
    pick(0);  // already first
    EXPECT_EQ(context.rules[0], second);
    pick(1);
    EXPECT_EQ(context.rules[1], second);
    EXPECT_EQ(context.rules[0], first);
}

TEST_F(PopupDiagTest, TheDiagramModeAndTheShownContentDecideWithoutAPickedObject)
{
    LogkRep logic("Patrol");
    // A folder's menu whatever is picked: the logics folder builds its own (not the edit menu).
    workspace.diagramMode = 1005;
    popup.showDiagramPopup(&logic);
    ASSERT_FALSE(popup.items().empty());
    EXPECT_EQ(popup.items().front()->caption, "Add Logic");
    // The mode decides which menu is built, but the picked object is still remembered.
    EXPECT_EQ(popup.object(), &logic);
    workspace.diagramMode = 0;

    // An entity whose diagram is focused on nothing; a scenario has no menu.
    EntRep entity;
    // An entity is shown but nothing is picked and nothing has the focus, so the attachment kind
    // is 0 and the menu stays empty.
    currentEntity = &entity;
    popup.showDiagramPopup(nullptr);
    EXPECT_TRUE(popup.items().empty());
    EXPECT_EQ(main.diagramAttachmentKind(), 0);
    // The focus counts only while an entity is current: the kind is 16 now and 0 again once
    // currentEntity is null, although this flag stays set.
    main.focusOnKnowledge = 1;
    EXPECT_EQ(main.diagramAttachmentKind(), 16);
    currentEntity = nullptr;
    EXPECT_EQ(main.diagramAttachmentKind(), 0);
    ScnRep scenario;
    popup.showDiagramPopup(&scenario);
    EXPECT_TRUE(popup.items().empty());
    // A scenario is remembered as the object even though no item is made for it.
    EXPECT_EQ(popup.object(), &scenario);
}

TEST_F(PopupDiagTest, ATableGetsTheEditMenuUntilItsWindowIsOpen)
{
    // The table's menu depends only on whether a window is set, so this one does nothing.
    struct Window : Form {
        void closeForm() override {}
    } window;
    TableRep table(0, 0, "Pilots", nullptr);
    popup.showDiagramPopup(&table);
    EXPECT_EQ(shown().front(), "Edit Table...|1006|122");
    // With a window set, the same table gets a different menu that starts with tag 1011 and
    // includes Select All.
    table.win = &window;
    popup.showDiagramPopup(&table);
    ASSERT_FALSE(popup.items().empty());
    EXPECT_EQ(popup.items().front()->tag, 1011);
    EXPECT_NE(popup.findItem(PopupMenu::kSelectAll), nullptr);
    // The table only points at the local window, so the pointer is reset before both go out of
    // scope.
    table.win = nullptr;
}

TEST_F(PopupDiagTest, SelectAllOnlyOnEmptySpaceOfTheDiagramPane)
{
    // No object is given, so neither renaming nor deleting is offered. Select All comes with the
    // diagram kind and the last argument true; the second call below changes both and must not
    // offer it.
    popup.addStandardItems(PopupMenu::kDiagramKind, nullptr, true, false, true);
    EXPECT_EQ(shown(), (Lines{"-|-1|-1", "Copy|1000|30", "Duplicate|1003|-1", "Populate...|1004|-1",
                              "Select All|1023|154"}));
    popup.clear();
    popup.addStandardItems(11, nullptr, true, false, false);
    EXPECT_EQ(popup.findItem(PopupMenu::kSelectAll), nullptr);
}

TEST_F(PopupDiagTest, StandardItemsRunTheMainWindowsCommands)
{
    // The paste mode is set to 7 before each row, so a 7 in the last column means that the command
    // left it alone. Paste sets 1, while Duplicate, which copies and then pastes, and Populate set
    // 0.
    const struct {
        int tag;
        Lines calls;
        int pasteMode;
    } rows[] = {
        {1000, {"sl_copyClick"}, 7},
        {1001, {"sl_cutClick"}, 7},
        {1002, {"sl_pasteClick"}, 1},
        {1003, {"sl_copyClick", "sl_pasteClick"}, 0},
        {1004, {"MM_PopulateClick"}, 0},
        {1005, {"eraseSelection"}, 7},
        {1006, {"sel_properties"}, 7},
        {1008, {"sel_group"}, 7},
        {1009, {"sel_ungroup"}, 7},
        {1023, {"sel_selectall"}, 7},
        {1007, {}, 7},
        {0, {}, 7},
    };
    for (const auto& row : rows) {
        main.calls.clear();
        cutPaste.mode = 7;
        // The item is made by hand and carries only a tag, which is enough for the command to be
        // chosen. Tags without a command, such as 1007 and 0, run nothing.
        PopupItem item;
        item.tag = row.tag;
        popup.onStandardItem(&item);
        EXPECT_EQ(main.calls, row.calls) << row.tag;
        EXPECT_EQ(cutPaste.mode, row.pasteMode) << row.tag;
    }
    // A null item is accepted and runs nothing. The last row of the table made no call, so the
    // list is still empty here.
    popup.onStandardItem(nullptr);
    EXPECT_TRUE(main.calls.empty());
    cutPaste.mode = 0;
}

TEST_F(PopupDiagTest, RenameAsksTheNameDialogOfTheObjectsType)
{
    LogkRep logic("Patrol");
    popup.showDiagramPopup(&logic);
    // The recorder gives this text as the answer of the name dialog; a null answer means that the
    // dialog was cancelled.
    main.nameAnswer = "Scout";
    pick(PopupMenu::kRename);
    EXPECT_STREQ(logic.name, "Scout");
    EXPECT_EQ(main.nameDialogTypes, std::vector<int>{1});
    EXPECT_EQ(main.refreshes, 1);

    main.nameAnswer = nullptr;  // cancelled
    pick(PopupMenu::kRename);
    EXPECT_STREQ(logic.name, "Scout");
    // A cancelled dialog keeps the name, but the display is refreshed all the same, so the count
    // goes from 1 to 2.
    EXPECT_EQ(main.refreshes, 2);
}

TEST_F(PopupDiagTest, SubItemsGoUnderTheFirstItemOfTheTagDepthFirst)
{
    // Tags need not be unique. G1 has the tag 99 of its own parent, and G2 still goes under "Move
    // to", because the search meets the parent before its children.
    popup.addItem(Caption::literal("Move to"), 99);
    popup.addSubItem(99, Caption::literal("G1"), 99);
    popup.addSubItem(99, Caption::literal("G2"), 100);
    popup.addItem(Caption::literal("Import"), 5);
    popup.addSubItem(5, Caption::literal("a.lgk"), 7);
    popup.addItem(Caption::literal("Later"), 7);
    // Two items have tag 7 by now. The search goes through Import and its children before it comes
    // to Later, so "deep" lands under a.lgk.
    EXPECT_EQ(popup.addSubItem(7, Caption::literal("deep"), 8)->caption, "deep");
    // An unknown parent tag adds nothing and gives null, so the last item is still "deep".
    EXPECT_EQ(popup.addSubItem(404, Caption::literal("lost"), 9), nullptr);
    EXPECT_EQ(popup.lastItem()->caption, "deep");
    // A parent tag of -1 puts the item at the top level.
    popup.addSubItem(-1, Caption::literal("Top"), 10);
    popup.addCheckItem(Caption::ofKey("lb_edit"), 11, true);
    EXPECT_EQ(shown(), (Lines{"Move to|99|-1", "  G1|99|-1", "  G2|100|-1", "Import|5|-1", "  a.lgk|7|-1",
                              "    deep|8|-1", "Later|7|-1", "Top|10|-1", "Edit|11|-1"}));
    EXPECT_TRUE(popup.lastItem()->checked);
    // An item captioned by key keeps the key beside the shown text "Edit", which was looked up in
    // the wording.
    EXPECT_EQ(popup.lastItem()->key, "lb_edit");
}

TEST_F(PopupDiagTest, AnItemOfAnEarlierMenuRunsNothing)
{
    LogkRep logic("Patrol");
    popup.showDiagramPopup(&logic);
    // Showing a menu gives it a new build number, and click runs an item only if the number passed
    // is still the present one.
    const unsigned earlier = popup.build();
    // This pointer belongs to the first menu and is not used after the second is shown; the item
    // is then looked up again.
    const PopupItem* copy = popup.findItem(PopupMenu::kCopy);
    popup.click(earlier, copy);
    EXPECT_EQ(main.calls, Lines{"sl_copyClick"});
    popup.showDiagramPopup(&logic);
    popup.click(earlier, popup.findItem(PopupMenu::kCopy));
    // The item passed was from the present menu but the number from the earlier one, so the list
    // still holds just the first call.
    EXPECT_EQ(main.calls, Lines{"sl_copyClick"});
}

} // namespace
