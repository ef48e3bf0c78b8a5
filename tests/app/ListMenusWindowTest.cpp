// The menus of the graph, pattern and SQL schema lists, of an open formation, of the viewer and
// batch lists and of a shown SQL schema, on the real main window.

#include <gtest/gtest.h>

#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "DiagramMenus.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// Opens the diagram popup on the real window, reads its entries as plain tags and images, picks
// one and checks the database, the workspace or the recorded dialog requests. Graphs, patterns and
// SQL schemas go through the same tests by way of a table of functions, while formations, viewers
// and batches have tests of their own. Which menu appears depends on shared globals: the diagram
// mode, the current objects and what is selected. These must be set before each openAt, and the
// popup must be open before an entry is picked.
struct Shown {
    int tag;
    int image;
    bool separator;
};

// Copies the entries out of the one shared popup, so a list taken earlier can still be compared
// after the menu has been opened again.
std::vector<Shown> shownItems()
{
    std::vector<Shown> items;
    for (const auto& item : popupDiag().items())
        items.push_back({item->tag, item->image, item->separator});
    return items;
}

// Leaves separators out but keeps the order, so tests can compare a menu's sequence of commands
// without depending on how it is divided.
std::vector<int> tags()
{
    std::vector<int> tags;
    for (const Shown& item : shownItems())
        if (!item.separator)
            tags.push_back(item.tag);
    return tags;
}

// What sets the graph, pattern and SQL schema lists apart for the tests.
struct ListKind {
    const char* what;
    // Stored in workspace.diagramMode to bring up the list, and also used as the suffix that keeps
    // names apart.
    int mode;
    // Tag 0 adds a graph or a pattern, but in the SQL list 0 opens the connection and adding is 1.
    int addTag;
    int addImage;
    const char* question;  // the delete question's text before the member's name
    // These are functions and not stored pointers, because the table outlives a single test while
    // the database objects have to be looked up afresh at each use.
    std::function<BaseObj*(const char*)> make;
    std::function<GfxObjList&()> members;
    std::function<BaseObj*()> current;
    // The kinds keep their place in different fields, x and y or iconX and iconY; this brings them
    // to one pair of ints for comparison.
    std::function<std::pair<int, int>(BaseObj*)> position;
};

const std::vector<ListKind>& listKinds()
{
    // Built on the first call and shared by the tests after that. It holds no test data, as its
    // functions ask for the database each time they run.
    static const std::vector<ListKind> kinds = {
        {"graphs", 1022, 0, 73, "Delete Graph: ", [](const char* name) { return database().graphs.newGraph(name); },
         []() -> GfxObjList& { return database().graphs.members; }, [] { return static_cast<BaseObj*>(currentGraph); },
         [](BaseObj* object) {
             auto* graph = static_cast<GraphRep*>(object);
             return std::pair<int, int>(graph->x, graph->y);
         }},
        {"patterns", 1045, 0, 115, "Delete Pattern: ",
         [](const char* name) { return database().patterns.newPattern(name); },
         []() -> GfxObjList& { return database().patterns.members; }, [] { return static_cast<BaseObj*>(currentPattern); },
         [](BaseObj* object) {
             auto* pattern = static_cast<PatternRep*>(object);
             return std::pair<int, int>(pattern->iconX, pattern->iconY);
         }},
        {"SQL schemas", 1048, 1, 120, "Delete SqlDb: ",
         [](const char* name) { return database().sqlDbs.create(name); },
         []() -> GfxObjList& { return database().sqlDbs.schemas; }, [] { return static_cast<BaseObj*>(currentSqlDb); },
         [](BaseObj* object) {
             auto* schema = static_cast<SqlDbRep*>(object);
             return std::pair<int, int>(schema->x, schema->y);
         }},
    };
    return kinds;
}

class ListMenusWindowTest : public DiagramMenusTest {
protected:
    // The list shown with none of the lists' members current; names unique to the kind, as
    // patterns and schemas may not share one.
    static std::string show(const ListKind& kind, const char* name)
    {
        currentGraph = nullptr;
        currentPattern = nullptr;
        currentSqlDb = nullptr;
        // Clears the selection in the three lists, not just in the one to be shown, so nothing
        // selected in an earlier round can affect the menu.
        for (const ListKind& each : listKinds())
            each.members().unselectAll();
        workspace.diagramMode = kind.mode;
        // For example, "A1" becomes "A1_1022" in the graph list and "A1_1045" in the pattern list.
        return std::string(name) + "_" + std::to_string(kind.mode);
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so that these globals do not keep pointing at objects
        // of the finished test.
        currentGraph = nullptr;
        currentPattern = nullptr;
        workspace.currentViewer = nullptr;
        workspace.currentBatch = nullptr;
        DiagramMenusTest::TearDown();
    }
};

// Opens each list's menu with two members selected, then one, then none. Properties and Rename
// need exactly one, Delete ends the menu for two, and the add entry with Select All at the end
// belongs to the empty selection.
TEST_F(ListMenusWindowTest, TheSelectionDecidesTheListMenusItems)
{
    for (const ListKind& kind : listKinds()) {
        SCOPED_TRACE(kind.what);
        // show is called for its side effects as well as for the name: it sets the mode and clears
        // the current objects and the selection.
        BaseObj* a = kind.make(show(kind, "A1").c_str());
        BaseObj* b = kind.make(show(kind, "B1").c_str());
        GfxObjList& members = kind.members();
        members.unselectAll();
        a->select(1);
        b->select(1);
        openAt(0.0f, 0.0f);
        std::vector<int> two = tags();
        EXPECT_EQ(std::count(two.begin(), two.end(), PopupMenu::kProperties), 0);
        EXPECT_EQ(std::count(two.begin(), two.end(), PopupMenu::kRename), 0);
        ASSERT_FALSE(two.empty());
        EXPECT_EQ(two.back(), PopupMenu::kDelete);
        EXPECT_EQ(shownItems().back().image, 1);
        EXPECT_NE(popupDiag().findItem(PopupMenu::kCopy), nullptr);
        // The graph and pattern menus start with two separators when several members are selected;
        // the SQL list is left out of this check.
        if (kind.mode != 1048) {
            const std::vector<Shown> items = shownItems();
            ASSERT_GE(items.size(), 2u);
            EXPECT_TRUE(items[0].separator && items[1].separator);
        }

        b->select(0);
        openAt(0.0f, 0.0f);
        const std::vector<int> one = tags();
        // One entry comes before Properties in the SQL list, so Properties is at index 1 and
        // Rename at 2; in the other lists they are at 0 and 1.
        const size_t first = kind.mode == 1048 ? 1 : 0;
        ASSERT_GT(one.size(), first + 1);
        EXPECT_EQ(one[first], PopupMenu::kProperties);
        EXPECT_EQ(one[first + 1], PopupMenu::kRename);

        members.unselectAll();
        openAt(0.0f, 0.0f);
        const PopupItem* add = popupDiag().findItem(kind.addTag);
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->image, kind.addImage);
        EXPECT_EQ(tags().back(), PopupMenu::kSelectAll);
    }
}

TEST_F(ListMenusWindowTest, AddingAtThePointerAndACancelledName)
{
    for (const ListKind& kind : listKinds()) {
        SCOPED_TRACE(kind.what);
        const std::string fresh = show(kind, "Fresh");
        kind.members().unselectAll();
        const int before = kind.members().nbElem();
        {
            // The scripted answer lives only to the end of this block, so the cancelling script is
            // gone before the next block installs one that gives a name.
            ScriptedModals cancel(nameAnswer(nullptr));
            openAt(10.0f, 20.0f);
            pick(kind.addTag);
        }
        EXPECT_EQ(kind.members().nbElem(), before);
        {
            ScriptedModals name(nameAnswer(fresh.c_str()));
            // Set again so that the second opening does not depend on the state the cancelled pick
            // left behind.
            workspace.diagramMode = kind.mode;
            openAt(333.0f, 444.0f);
            pick(kind.addTag);
        }
        ASSERT_EQ(kind.members().nbElem(), before + 1);
        BaseObj* made = kind.current();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name, fresh);
        // The popup was opened at 333, 444, and the new member must stand there, not where the
        // cancelled attempt was made.
        EXPECT_EQ(kind.position(made), (std::pair<int, int>(333, 444)));
    }
}

TEST_F(ListMenusWindowTest, DeleteAsksForEachSelectedMemberAndRenameTakesTheDialogsName)
{
    for (const ListKind& kind : listKinds()) {
        SCOPED_TRACE(kind.what);
        const std::string first = show(kind, "Del1");
        const std::string second = show(kind, "Del2");
        const std::string renamed = show(kind, "Renamed");
        BaseObj* a = kind.make(first.c_str());
        BaseObj* b = kind.make(second.c_str());
        BaseObj* kept = kind.make(show(kind, "Kept").c_str());
        // The members were made directly in the database, so the tree is marked dirty and
        // refreshed before the menu commands work on them.
        main().designTree->setAllDirty();
        main().refreshAll();
        GfxObjList& members = kind.members();
        members.unselectAll();
        a->select(1);
        b->select(1);
        // The answers are used in order: yes for the first member and no for the second. The
        // second must therefore stay in the list, though it ends up unselected.
        messages.script({{1, 0}, {0, 0}});
        openAt(0.0f, 0.0f);
        pick(PopupMenu::kDelete);
        // The recorded questions can include those of earlier kinds, so only the last two are
        // compared. For graphs the first of them reads "|Delete Graph: Del1_1022?", with nothing
        // before the bar because the question has no title.
        const std::vector<std::string> asked = messages.shown("question");
        ASSERT_GE(asked.size(), 2u);
        EXPECT_EQ(asked[asked.size() - 2], "|" + std::string(kind.question) + first + "?");
        EXPECT_EQ(asked.back(), "|" + std::string(kind.question) + second + "?");
        EXPECT_FALSE(members.hasElem(a));
        EXPECT_TRUE(members.hasElem(b));
        EXPECT_EQ(b->selected, 0);

        // Called just for the reset; the name it returns is not used. The mode and the selection
        // have to be right again for the rename menu.
        show(kind, "");
        members.unselectAll();
        kept->select(1);
        {
            ScriptedModals name(nameAnswer(renamed.c_str()));
            openAt(0.0f, 0.0f);
            pick(PopupMenu::kRename);
        }
        EXPECT_EQ(kept->name, renamed);
    }
}

TEST_F(ListMenusWindowTest, TheSqlListOpensTheConnectionAndTheSchemasDialogs)
{
    SqlDbRep* schema = database().sqlDbs.create("fleet");
    workspace.diagramMode = 1048;
    database().sqlDbs.schemas.unselectAll();
    openAt(0.0f, 0.0f);
    EXPECT_EQ(popupDiag().findItem(0)->key, "lb_edit");
    EXPECT_EQ(popupDiag().findItem(1)->image, 120);
    {
        // The connection dialog is modal, so it is rejected from the script; otherwise the pick
        // would not return.
        ScriptedModals close([](QDialog& shown) { shown.reject(); });
        pick(0);
    }
    schema->select(1);
    openAt(0.0f, 0.0f);
    EXPECT_EQ(popupDiag().findItem(1011)->image, 18);
    pick(1011);
    EXPECT_EQ(currentAttachment, schema);
    // The first request is the connection's and carries no object, while the last is for the
    // picked schema and carries it.
    EXPECT_EQ(requests.requests.front(), (Request{"TSqlProp", nullptr, true}));
    EXPECT_EQ(requests.requests.back(), (Request{"TSqlDbProp", schema, false}));
}

TEST_F(ListMenusWindowTest, TheShownSchemasMenuAddsATableAtThePointer)
{
    SqlDbRep* schema = database().sqlDbs.create("fleet");
    currentSqlDb = schema;
    main().showSqlDb();
    // The list mode is left, so the menu comes from the schema being shown: its entries are 1011,
    // the add entry 0 and Select All.
    workspace.diagramMode = 0;
    openAt(210.0f, 120.0f);
    EXPECT_EQ(tags(), (std::vector<int>{1011, 0, 1023}));
    EXPECT_EQ(popupDiag().findItem(0)->image, 121);
    pick(0);
    ASSERT_EQ(schema->tables.tables.nbElem(), 1);
    auto* table = static_cast<TableRep*>(schema->tables.tables[0]);
    EXPECT_EQ(table->x, 210);
    EXPECT_EQ(table->y, 120);
}

// Adds a pattern with one open formation holding a single slot at 10, 20, shown in the main
// window. The numbers in the slot tests start from that slot.
class FormationMenuTest : public ListMenusWindowTest {
protected:
    void SetUp() override
    {
        ListMenusWindowTest::SetUp();
        pattern = database().patterns.newPattern("P");
        formation = static_cast<FormPattern*>(pattern->newItem(99, 100, 100, "F"));
        // A failed assertion in SetUp keeps the test body from running, so the tests can use
        // formation without checking it.
        ASSERT_NE(formation, nullptr);
        FormSlot slot;
        slot.x = 10.0f;
        slot.y = 20.0f;
        formation->appendSlot(slot);
        currentPattern = pattern;
        main().showPattern();
        formation->open = 1;
        workspace.diagramMode = 0;
    }
    void TearDown() override
    {
        // The slot tool is a state of the window and not of the formation, so it is released even
        // when a test stops while the tool is down.
        main().setSlotTool(false);
        ListMenusWindowTest::TearDown();
    }

    PatternRep* pattern = nullptr;
    FormPattern* formation = nullptr;
};

TEST_F(FormationMenuTest, TheOpenFormationsMenuFollowsTheSlotToolAndTheSelection)
{
    openAt(0.0f, 0.0f);
    EXPECT_EQ(tags(), (std::vector<int>{1006, 1, 1007}));
    EXPECT_EQ(popupDiag().findItem(1006)->image, 116);
    // Opening the popup for the formation itself has to give the same entries as opening it at a
    // point of the diagram.
    popupDiag().showDiagramPopup(formation);
    EXPECT_EQ(tags(), (std::vector<int>{1006, 1, 1007}));

    // Entry 1 puts the slot tool down, and the menu then shrinks to the single entry 2, which
    // releases it.
    pick(1);
    EXPECT_TRUE(main().isControlDown("sl_fslot"));
    openAt(0.0f, 0.0f);
    EXPECT_EQ(tags(), (std::vector<int>{2}));
    pick(2);
    EXPECT_FALSE(main().isControlDown("sl_fslot"));

    formation->formSlots[0].selected = 1;
    openAt(0.0f, 0.0f);
    EXPECT_EQ(tags(), (std::vector<int>{1003, 1005}));
    // Entry 1003 duplicates the selected slot with an offset of 4 in both directions, so 10, 20
    // gives a second slot at 14, 24.
    pick(1003);
    ASSERT_EQ(formation->formSlots.size(), 2u);
    EXPECT_FLOAT_EQ(formation->formSlots[1].x, 14.0f);
    EXPECT_FLOAT_EQ(formation->formSlots[1].y, 24.0f);

    // The selection is cleared and then set on the copy alone, so entry 1005 removes just that one
    // and the slot at 10 remains.
    formation->clearSlotSelection();
    formation->formSlots[1].selected = 1;
    openAt(0.0f, 0.0f);
    pick(1005);
    ASSERT_EQ(formation->formSlots.size(), 1u);
    EXPECT_FLOAT_EQ(formation->formSlots[0].x, 10.0f);
}

TEST_F(FormationMenuTest, UpLeavesThePatternAndAClosedFormationOffersTheAddEntry)
{
    openAt(0.0f, 0.0f);
    pick(1006);
    EXPECT_EQ(currentAttachment, formation);
    EXPECT_EQ(requests.requests.back(), (Request{"TFormationProp", formation, false}));

    // With the formation closed the same click gives the pattern's own menu, whose add entry has
    // tag 0.
    formation->open = 0;
    openAt(0.0f, 0.0f);
    EXPECT_EQ(tags(), (std::vector<int>{0, 1023}));
    EXPECT_EQ(popupDiag().findItem(0)->image, 116);

    formation->open = 1;
    openAt(0.0f, 0.0f);
    // Entry 1007 closes the formation, after which the pattern reports no open one.
    pick(1007);
    EXPECT_EQ(pattern->getOpenFormation(), nullptr);
}

TEST_F(ListMenusWindowTest, TheViewerListOffersThirteenKindsAndTheBatchListOne)
{
    workspace.currentViewer = &database().viewers;
    openAt(0.0f, 0.0f);
    // The order is the menu's own and not numeric. The last tag is Select All, which leaves the
    // thirteen viewer kinds counted below.
    const std::vector<int> viewerTags = {2, 1, 3, 5, 6, 11, 10, 9, 12, 13, 4, 7, 8, 1023};
    EXPECT_EQ(tags(), viewerTags);
    std::vector<std::string> keys;
    for (const auto& item : popupDiag().items())
        if (!item->separator && item->tag != PopupMenu::kSelectAll) {
            EXPECT_EQ(item->image, 69);
            keys.push_back(item->caption);
        }
    EXPECT_EQ(keys.size(), 13u);
    // The viewer list is taken away before the batch list is set, so that just one of the two is
    // current when the menu opens.
    workspace.currentViewer = nullptr;

    workspace.currentBatch = &database().batches;
    openAt(0.0f, 0.0f);
    EXPECT_EQ(tags(), (std::vector<int>{1, 1023}));
    EXPECT_EQ(popupDiag().findItem(1)->image, 105);
}

} // namespace
