/*
 * Checks RepTree, which shows the repository's categories as fixed root nodes with one child for
 * each entry. The skeleton tests cover the roots that initRepTree makes, the static lookups by
 * root id and the captions taken from the named texts. The remaining tests put entries into the
 * repository by hand, call refreshRepository and compare the children with the category.
 * Refreshing matches nodes to entries by position, and the tests rely on this when they compare
 * node pointers.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "TreeOutline.h"
#include "core/NamedText.h"
#include "database/Repository.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "tests/database/DatabaseFixture.h"
#include "workspace/forms/EnvTree.h"
#include "workspace/forms/RepTree.h"

namespace {

// Reads the direct children only, in tree order, so a comparison checks the order as well as the
// names.
std::vector<std::string> childTexts(const QTreeWidgetItem* node)
{
    std::vector<std::string> texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts.push_back(text(node->child(i)));
    return texts;
}

TEST(RepTreeSkeletonTest, TheTwentyFourRootsCarryTheirIdTypeAndImages)
{
    QTreeWidget view;
    RepTree tree(&view);
    tree.initRepTree();
    // The two image columns differ for BTrees alone: its node shows 64, while the selected image
    // and repImage give -1. The rows are in the order of the roots, since each is compared with
    // the top-level item at the same index.
    const struct {
        const char* text;
        int id;
        int type;
        int image;
        int designedImage;
    } roots[] = {
        {"Models", 1019, 38, 19, 19},      {"DataModels", 1020, 40, 20, 20}, {"Components", 1012, 18, 12, 12},
        {"Graphs", 1021, 41, 21, 21},      {"Curves", 1022, 42, 22, 22},     {"Charts", 1030, 80, 37, 37},
        {"Logics", 1004, 1, 4, 4},         {"Groups", 1013, 7, 13, 13},      {"Tasks", 1005, 5, 5, 5},
        {"States", 1027, 70, 34, 34},      {"Actions", 1006, 6, 6, 6},       {"Transitions", 1007, 8, 7, 7},
        {"Choices", 1008, 9, 8, 8},        {"Delays", 1011, 13, 11, 11},     {"Synchros", 1009, 10, 9, 9},
        {"Knowledge", 1015, 28, 15, 15},   {"BTrees", 1036, -1, -1, 64},     {"Contexts", 1016, 29, 16, 16},
        {"Viewers", 1026, 65, 31, 31},     {"Batch", 1029, 81, 38, 38},      {"Patterns", 1031, 98, 40, 40},
        {"Formations", 1032, 99, 41, 41},  {"FlightPlans", 1037, 119, 52, 52}, {"Orbits", 1038, 131, 59, 59},
    };
    ASSERT_EQ(view.topLevelItemCount(), int(std::size(roots)));
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        const auto& root = roots[i];
        QTreeWidgetItem* node = view.topLevelItem(i);
        EXPECT_EQ(text(node), root.text);
        // A root's record is its own id with -1, whereas an entry's record is its type with its
        // id, such as (1, 11) for the first logic.
        EXPECT_EQ(envData(node), EnvData(root.id, -1)) << root.text;
        EXPECT_EQ(nodeImage(node), root.designedImage) << root.text;
        EXPECT_EQ(nodeSelectedImage(node), root.image) << root.text;
        EXPECT_EQ(RepTree::repKindType(root.id), root.type) << root.text;
        EXPECT_EQ(RepTree::repImage(root.id), root.image) << root.text;
        EXPECT_EQ(tree.findRepRoot(root.id), node) << root.text;
    }

    // Ids without a root.
    const struct {
        int id;
        int type;
        int image;
    } others[] = {{1001, 17, 2}, {1003, 14, 3},   {1028, 73, -1}, {1033, 46, -1},
                  {1034, 105, -1}, {1035, 106, -1}, {1999, -1, -1}, {1002, -1, -1}};
    // Having no root does not mean being unknown: 1001 still gives type 17 and image 2, while 1999
    // gives -1 for both. findRepRoot returns null for all of them.
    for (const auto& other : others) {
        EXPECT_EQ(RepTree::repKindType(other.id), other.type) << other.id;
        EXPECT_EQ(RepTree::repImage(other.id), other.image) << other.id;
        EXPECT_EQ(tree.findRepRoot(other.id), nullptr) << other.id;
    }
}

TEST(RepTreeSkeletonTest, TheNamedTextsCaptionTheRootsButDataModelsAndBTrees)
{
    EnglishTexts texts;
    // The captions are compared with namedText, so the test stops here if the texts did not load.
    ASSERT_TRUE(texts.loaded);
    QTreeWidget view;
    RepTree tree(&view);
    tree.initRepTree();
    tree.captionFixedNodes();
    const struct {
        int id;
        const char* key;
    } captions[] = {{1004, "lb_logics"},   {1015, "lb_knowledge"}, {1016, "lb_contexts"}, {1019, "lb_models"},
                    {1012, "lb_components"}, {1021, "lb_graphs"},  {1022, "lb_curves"},   {1030, "lb_charts"},
                    {1031, "lb_patterns"}, {1032, "lb_formations"}, {1013, "lb_groups"},  {1005, "lb_tasks"},
                    {1027, "lb_states"},   {1006, "lb_actions"},   {1007, "lb_links"},    {1008, "lb_choices"},
                    {1009, "lb_synchros"}, {1011, "lb_delays"},    {1026, "lb_viewers"},  {1029, "lb_batchs"},
                    {1038, "lb_orbits"}};
    for (const auto& caption : captions)
        EXPECT_EQ(text(tree.findRepRoot(caption.id)), namedText(caption.key)) << caption.key;
    // This root changes from Transitions to Links, which proves that the caption was really
    // rewritten. The three roots checked after it keep the text from initRepTree.
    EXPECT_EQ(text(tree.findRepRoot(1007)), "Links");
    EXPECT_EQ(text(tree.findRepRoot(1020)), "DataModels");
    EXPECT_EQ(text(tree.findRepRoot(1036)), "BTrees");
    EXPECT_EQ(text(tree.findRepRoot(1037)), "FlightPlans");
}

class RepTreeTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        tree.initRepTree();
    }
    void TearDown() override
    {
        // The entries hold plain pointers to l1, l2 and k. Fixture members outlive TearDown, so
        // those objects still exist while the entries are cleared.
        repository().clear();
        DatabaseTest::TearDown();
    }

    // An entry of the repository's category of the type (the object's by default), wrapping it.
    RepEntry* enter(BaseObj& object, int id, int type = -1)
    {
        // A negative type means the object's own. Passing 81 instead files a LogkRep under Batch,
        // so that category can be filled without another class.
        type = type < 0 ? object.type : type;
        auto* entry = new RepEntry;
        entry->kind = type;
        entry->id = id;
        // A name too long for the field is cut and still ends in a zero.
        std::snprintf(entry->name, sizeof entry->name, "%s", object.name);
        entry->object = &object;
        repository().getCateg(type)->entries.addElem(entry, MULTIPLE);
        return entry;
    }

    QTreeWidgetItem* root(int id) { return tree.findRepRoot(id); }

    QTreeWidget view;
    // Declared after the view because it takes the view's address; members are built in this order
    // and destroyed in reverse.
    RepTree tree{&view};
    LogkRep l1{"L1"};
    LogkRep l2{"L2"};
    KnowRep k{"K"};
};

TEST_F(RepTreeTest, EntriesFollowTheirCategoryByPosition)
{
    enter(l1, 11);
    RepEntry* second = enter(l2, 12);
    enter(k, 13);
    tree.refreshRepository();

    ASSERT_EQ(childTexts(root(1004)), (std::vector<std::string>{"L1", "L2"}));
    for (int i = 0; i < 2; ++i) {
        // The record joins the category's type and the entry's id, so the two logics read (1, 11)
        // and (1, 12).
        EXPECT_EQ(envData(root(1004)->child(i)), EnvData(1, 11 + i));
        EXPECT_EQ(nodeImage(root(1004)->child(i)), 4);
    }
    ASSERT_EQ(childTexts(root(1015)), std::vector<std::string>{"K"});
    EXPECT_EQ(envData(root(1015)->child(0)), EnvData(28, 13));
    EXPECT_EQ(nodeImage(root(1015)->child(0)), 15);
    EXPECT_EQ(root(1036)->childCount(), 0);

    // A rename rewrites the node in place; a removal drops the surplus node from the end.
    QTreeWidgetItem* first = root(1004)->child(0);
    ASSERT_EQ(repository().rename(repository().getCateg(1), "L2", "L2b"), 1);
    // The id changes together with the name, so the refresh has to rewrite the record as well as
    // the text.
    second->id = 22;
    tree.refreshRepository();
    EXPECT_EQ(root(1004)->child(0), first);
    EXPECT_EQ(childTexts(root(1004)), (std::vector<std::string>{"L1", "L2b"}));
    EXPECT_EQ(envData(root(1004)->child(1)), EnvData(1, 22));

    QTreeWidgetItem* kept = root(1004)->child(0);
    // Removes L1, the first entry. By position, L2b now belongs to the first node, so that node
    // takes over the text and the record (1, 22), and the second node is dropped. A node pointer
    // therefore does not stay with its entry.
    repository().getCateg(1)->entries.delElem(0, -1);
    tree.refreshRepository();
    ASSERT_EQ(childTexts(root(1004)), std::vector<std::string>{"L2b"});
    EXPECT_EQ(root(1004)->child(0), kept);
    EXPECT_EQ(envData(kept), EnvData(1, 22));
}

TEST_F(RepTreeTest, TheLastSelectedEntryInRefreshOrderIsSelected)
{
    LogkRep batch("Run");
    enter(l1, 11);
    enter(batch, 14, 81);
    enter(k, 13);
    l1.selected = 1;
    k.selected = 1;
    // Both L1 and K are marked as selected. Each newly made node of a selected entry becomes the
    // current item, so the later one wins.
    tree.refreshRepository();
    // Knowledge comes after Logics; Batch, unselected, comes last.
    EXPECT_EQ(view.currentItem(), root(1015)->child(0));

    batch.selected = 1;
    // Dropping the current item by hand shows whether the refresh sets it again. It must not,
    // although batch is now marked, because no node had to change.
    view.setCurrentItem(nullptr);
    tree.refreshRepository();
    EXPECT_EQ(view.currentItem(), nullptr) << "nodes already in line are not selected again";
    // Clearing forces the nodes to be made anew, which brings the selection back. Batch is
    // refreshed after Knowledge, so its node ends up current although K is still marked.
    tree.clearRepTree();
    tree.refreshRepository();
    EXPECT_EQ(view.currentItem(), root(1029)->child(0));
}

TEST_F(RepTreeTest, ClearingKeepsTheDataModelsUntilTheNextRefresh)
{
    // These children match no repository entry, so whatever is left of them shows which roots each
    // call touches.
    for (int id : {1004, 1020, 1036, 1029})
        addChildNode(root(id), "stale", 4);
    tree.clearRepTree();
    EXPECT_EQ(root(1004)->childCount(), 0);
    EXPECT_EQ(root(1029)->childCount(), 0);
    EXPECT_EQ(childTexts(root(1020)), std::vector<std::string>{"stale"});
    EXPECT_EQ(childTexts(root(1036)), std::vector<std::string>{"stale"});

    tree.refreshRepository();
    // The category has no entries, so the stale child is surplus and the refresh drops it.
    EXPECT_EQ(root(1020)->childCount(), 0) << "the empty data-model category";
    EXPECT_EQ(childTexts(root(1036)), std::vector<std::string>{"stale"}) << "BTrees is never refreshed";
}

} // namespace
