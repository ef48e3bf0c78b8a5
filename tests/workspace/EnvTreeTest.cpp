/*
 * Checks the environment tree from its fixed nodes up to the helpers that update its rows. EnvTree
 * builds the skeleton, captions it, finds nodes by kind and selects them by type and name; a
 * successful selection reports through the route callback. syncChildren then brings a parent's
 * rows in line with a list of objects, and rebuildChildren swaps children only if a freshly built
 * set differs. Both keep nodes where they can, so the tests compare node pointers as well as
 * texts.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "core/NamedText.h"
#include "model/behaviour/TaskRep.h"
#include "tests/model/scenario/ScenarioFixture.h"
#include "workspace/forms/DesignTree.h"

namespace {

std::string text(const QTreeWidgetItem* node)
{
    return node ? node->text(0).toStdString() : std::string("<none>");
}

TEST(EnvTreeTest, TheSkeletonHasTheFifteenRootsInOrder)
{
    // The texts are set up before the skeleton is built, because initEnvTree and the expected
    // table both take captions from them.
    EnglishTexts texts;
    QTreeWidget view;
    EnvTree env(&view);
    env.initEnvTree();
    // The literal captions are the ones initEnvTree gives even with the texts loaded: 1024 reads
    // "Distribution" here and becomes "Networks" only through captionFixedNodes, as the next test
    // shows.
    const struct {
        int id;
        const char* text;
    } roots[] = {{1001, "Database"}, {1019, "Classes"},   {1002, namedText("lb_scenarios")},
                 {1004, "Catalogs"}, {1056, "Terrain"},   {1005, namedText("lb_logics")},
                 {1016, namedText("lb_knowledge")},       {1020, namedText("lb_models")},
                 {1022, namedText("lb_graphs")},          {1045, namedText("lb_patterns")},
                 {1055, "Navigation"}, {1024, "Distribution"}, {1036, "Viewers"},
                 {1043, "Analytics"}, {1048, namedText("lb_sql")}};
    ASSERT_EQ(view.topLevelItemCount(), 15);
    for (int i = 0; i < 15; ++i) {
        QTreeWidgetItem* root = view.topLevelItem(i);
        EXPECT_EQ(treeNodeKind(root), roots[i].id);
        // A root stands for a kind and not for an object, so its owner and reference are both -1.
        EXPECT_EQ(treeNodeOwner(root), -1);
        EXPECT_EQ(treeNodeRef(root), -1);
        EXPECT_EQ(text(root), roots[i].text);
        EXPECT_EQ(nodeSelectedImage(root), EnvTree::envImage(roots[i].id));
    }
    EXPECT_EQ(text(env.findEnvChild(1004, 1029)), namedText("lb_entities"));
    EXPECT_EQ(text(env.findEnvChild(1055, 1067)), "Orbits");
    EXPECT_EQ(nodeImage(env.findEnvChild(1024, 1066)), 57);
}

TEST(EnvTreeTest, FixedNodesTakeTheNamedTexts)
{
    QTreeWidget view;
    EnvTree env(&view);
    env.initEnvTree();
    // Created only after the skeleton, so the captions checked below are the work of
    // captionFixedNodes and not of initEnvTree.
    EnglishTexts texts;
    env.captionFixedNodes();
    const struct {
        int id;
        const char* text;
    } nodes[] = {{1024, "Networks"}, {1043, "Analysis"}, {1044, "Validate"}, {1054, "RNAV"},
                 {1066, "4586"},     {1031, "Scenario"}, {1048, "SQL"},      {1057, "Settings"}};
    // Some of these kinds, such as 1044 and 1054, are not among the fifteen roots; findEnvRoot
    // reaches them because it searches below the top level too.
    for (const auto& node : nodes)
        EXPECT_EQ(text(env.findEnvRoot(node.id)), node.text) << node.id;
}

TEST(EnvTreeTest, ImagesOfKinds)
{
    // Kinds may share an image, as 1058, 1070 and 1072 do, and a kind without a fixed one gives
    // -1. That includes 14, the kind of entity nodes, whose image depends on the entity.
    const struct {
        int kind, image;
    } cases[] = {{1005, 4},  {1015, 14}, {1018, 17}, {1030, 18}, {1025, 24}, {1058, 53}, {1070, 53},
                 {1072, 53}, {1001, 65}, {1039, 35}, {1066, 57}, {1028, -1}, {1050, -1}, {1071, -1},
                 {14, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(EnvTree::envImage(c.kind), c.image) << c.kind;
}

TEST(EnvTreeTest, ANodeWithoutRecordReadsMinusOne)
{
    // An item that was never given a record reads as -1 throughout, and a null node has kind -1,
    // so a caller can ask for the kind without checking first.
    QTreeWidgetItem folder;
    EXPECT_EQ(envData(&folder), EnvData(-1, -1, -1));
    EXPECT_EQ(treeNodeKind(nullptr), -1);
}

// Replaces the tree's two callbacks by a counter and a list, so that a test can tell whether a
// selection was passed on and whether an entity search came to nothing. The callbacks capture the
// fixture, which outlives the calls.
class EnvTreeScenarios : public ScenarioTest {
protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        tree.env.initEnvTree();
        tree.env.route = [this] { ++routed; };
        // The name is turned into a std::string, so it must not be null; a failed entity search
        // passes an empty name.
        tree.env.showEntity = [this](const char* name) { shown.push_back(name); };
    }
    void TearDown() override
    {
        // Deletes the nodes while the scenario data they refer to still stands.
        view.clear();
        ScenarioTest::TearDown();
    }

    EnglishTexts texts;
    QTreeWidget view;
    DesignTree tree{&view};
    int routed = 0;
    std::vector<std::string> shown;
};

TEST_F(EnvTreeScenarios, LookupsWalkAllLevelsOrOneLevel)
{
    addScenario("Alpha");
    tree.populateScenarios(false);
    // Folder 1029 lies below the catalogs root 1004; the search over all levels and the one below
    // that root must give the same node.
    EXPECT_EQ(tree.env.findEnvRoot(1029), tree.env.findEnvChild(1004, 1029));
    EXPECT_NE(tree.env.findEnvRoot(1027), nullptr);
    // The entities folder 1027 is a child of Alpha's node and so two levels below 1002.
    // findEnvChild looks at direct children only and finds nothing.
    EXPECT_EQ(tree.env.findEnvChild(1002, 1027), nullptr);
    EXPECT_EQ(text(tree.env.findScenarioNode(db.scenarios[0]->id)), "Alpha");
}

TEST_F(EnvTreeScenarios, DesignedNodesAreFoundOnlyWhileInTheTree)
{
    QTreeWidgetItem* distribution = tree.env.findEnvRoot(1024);
    QTreeWidgetItem* hla = tree.env.findEnvRoot(1025);
    ASSERT_NE(hla, nullptr);

    // Taken away with its root, put back at the end of the top level.
    view.takeTopLevelItem(view.indexOfTopLevelItem(distribution));
    // takeTopLevelItem hands the node over without deleting it, so both nodes still exist; a
    // lookup must nevertheless not answer a node that is outside the view.
    EXPECT_EQ(tree.env.findEnvRoot(1024), nullptr);
    EXPECT_EQ(tree.env.findEnvRoot(1025), nullptr);
    // Root 1048 stood after the one taken out and has moved up a row, so a lookup that trusted the
    // row from the first build would miss it.
    EXPECT_EQ(tree.env.findEnvRoot(1048)->text(0).toStdString(), namedText("lb_sql"));
    view.addTopLevelItem(distribution);
    // The root now stands at the end instead of its old row; it and its child are found as the
    // same objects as before.
    EXPECT_EQ(tree.env.findEnvRoot(1024), distribution);
    EXPECT_EQ(tree.env.findEnvRoot(1025), hla);

    // Deleted alone; its siblings stay found.
    delete hla;
    // Deleting an item also takes it out of its parent, so hla must not be used from here on, and
    // the lookup has to give null instead of the old address.
    EXPECT_EQ(tree.env.findEnvRoot(1025), nullptr);
    EXPECT_EQ(tree.env.findEnvRoot(1026)->parent(), distribution);

    // A node moved by sorting its parent's children stays found.
    distribution->sortChildren(0, Qt::DescendingOrder);
    EXPECT_EQ(tree.env.findEnvRoot(1037)->text(0).toStdString(), "DIS");

    view.clear();
    EXPECT_EQ(tree.env.findEnvRoot(1002), nullptr);
    // The same EnvTree builds a second skeleton after the view deleted the first. Lookups must
    // give the new nodes and not addresses kept from before.
    tree.env.initEnvTree();
    EXPECT_EQ(tree.env.findEnvRoot(1025)->parent(), tree.env.findEnvRoot(1024));
}

TEST_F(EnvTreeScenarios, SelectingByTypeAndName)
{
    addScenario("Alpha");
    addScenario("Bravo");
    tree.populateScenarios(false);
    // For scenarios, type 17, an empty name takes the first one, an unknown name selects nothing
    // and a null name selects the scenarios root. The route callback runs once when a node was
    // selected and not at all otherwise.
    const struct {
        int type;
        const char* name;
        const char* selected;
        int routes;
    } cases[] = {{17, "", "Alpha", 1}, {17, "Bravo", "Bravo", 1}, {17, "Charlie", "<none>", 0},
                 {5, "", "<none>", 0},  {17, nullptr, namedText("lb_scenarios"), 1}};
    for (const auto& c : cases) {
        // Clearing the current item and the counter for each row keeps the result of the row
        // before from passing as this one's.
        view.setCurrentItem(nullptr);
        routed = 0;
        tree.env.selectInEnvTree(c.type, c.name);
        EXPECT_EQ(text(view.currentItem()), c.selected) << c.type << " " << (c.name ? c.name : "null");
        EXPECT_EQ(routed, c.routes) << c.type << " " << (c.name ? c.name : "null");
    }
    // The last row left the root selected, so Bravo is selected again to read the state image its
    // node gets.
    tree.env.selectInEnvTree(17, "Bravo");
    EXPECT_EQ(nodeStateImage(view.currentItem()), 1);
}

TEST_F(EnvTreeScenarios, AnEntityIsSearchedInTheCurrentScenariosFolder)
{
    ScnRep* scenario = addScenario("Alpha");
    add(*scenario, "Tank");
    currentScenario = scenario;
    // Scenarios go first, because this makes Alpha's node with the entities folder that the next
    // call fills.
    tree.populateScenarios(false);
    tree.populateScenarioEntities(true);

    tree.env.selectInEnvTree(14, "Tank");
    EXPECT_EQ(text(view.currentItem()), "Tank");
    EXPECT_EQ(routed, 1);

    view.setCurrentItem(nullptr);
    tree.env.selectInEnvTree(14, "Jeep");
    EXPECT_EQ(view.currentItem(), nullptr);
    EXPECT_EQ(routed, 1);
    // One empty name for two searches: the failed one for Jeep reported it, and the successful one
    // for Tank reported nothing.
    EXPECT_EQ(shown, std::vector<std::string>{""});

    // Tank's node is still in the tree, but without a current scenario there is no folder to
    // search, so nothing is routed.
    currentScenario = nullptr;
    tree.env.selectInEnvTree(14, "Tank");
    EXPECT_EQ(routed, 1);
}

// Objects with ids and names, as a list hands them to the synchronisation.
class Listed {
public:
    explicit Listed(std::vector<const char*> names)
    {
        for (const char* name : names)
            add(name);
    }
    // The objects are held by pointer, so the returned address stays valid when the vector grows
    // or is rotated. Ids count up from 100 and are not reused within a list.
    TaskRep* add(const char* name)
    {
        objects_.push_back(std::make_unique<TaskRep>(0, 0, name));
        objects_.back()->id = nextId_++;
        return objects_.back().get();
    }
    // Adds at the end, then rotates the last element to its place; at must not exceed the size
    // before the call. Inserting a2 at 1 into a, b, c, d gives the ids 100, 104, 101, 102, 103, so
    // ids need not follow the rows.
    void insert(size_t at, const char* name)
    {
        add(name);
        std::rotate(objects_.begin() + long(at), objects_.end() - 1, objects_.end());
    }
    // The pointers are borrowed and valid only while this list lives.
    std::vector<Base*> objects() const
    {
        std::vector<Base*> out;
        for (const auto& object : objects_)
            out.push_back(object.get());
        return out;
    }
    TaskRep& operator[](size_t i) { return *objects_[i]; }

private:
    std::vector<std::unique_ptr<TaskRep>> objects_;
    int nextId_ = 100;
};

// Captures by value, since the callbacks run after this function has returned. The changed
// callback is left for a test to set.
ChildSync byKind(int kind, int image)
{
    ChildSync how;
    how.record = [kind](const Base* object) { return EnvData(kind, object->id); };
    how.image = [image](const Base*) { return image; };
    return how;
}

std::vector<std::string> texts(const QTreeWidgetItem& parent)
{
    std::vector<std::string> out;
    for (int i = 0; i < parent.childCount(); ++i)
        out.push_back(text(parent.child(i)));
    return out;
}

TEST(ChildSyncTest, AnEqualListKeepsItemsAndRecords)
{
    Listed list({"a", "b", "c"});
    QTreeWidgetItem parent;
    syncChildren(&parent, list.objects(), byKind(1, 4));
    std::vector<QTreeWidgetItem*> before;
    for (int i = 0; i < parent.childCount(); ++i) {
        before.push_back(parent.child(i));
        // Marks the records with 900, 901 and 902, which the list would never give, as its ids
        // start at 100. If the second pass wrote records for unchanged rows, the marks would be
        // gone.
        setEnvData(parent.child(i), EnvData(1, 900 + i));
    }
    syncChildren(&parent, list.objects(), byKind(1, 4));
    ASSERT_EQ(parent.childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parent.child(i), before[size_t(i)]);
        EXPECT_EQ(treeNodeRef(parent.child(i)), 900 + i);
    }
}

TEST(ChildSyncTest, EmptyRenameAndInsertion)
{
    Listed list({"a", "b", "c", "d"});
    QTreeWidgetItem parent;
    syncChildren(&parent, list.objects(), byKind(1, 4));
    EXPECT_EQ(nodeImage(parent.child(3)), 4);

    std::vector<int> changed;
    ChildSync how = byKind(1, 4);
    // Collects the row of each node reported as changed, in the order of the calls.
    how.changed = [&](QTreeWidgetItem* node, Base*) { changed.push_back(parent.indexOfChild(node)); };

    // The object in row 1 stays the same and only its name differs, so that row alone is reported.
    list[1].setName("bb");
    syncChildren(&parent, list.objects(), how);
    EXPECT_EQ(texts(parent), (std::vector<std::string>{"a", "bb", "c", "d"}));
    EXPECT_EQ(changed, std::vector<int>{1});

    changed.clear();
    list.insert(1, "a2");
    syncChildren(&parent, list.objects(), how);
    EXPECT_EQ(texts(parent), (std::vector<std::string>{"a", "a2", "bb", "c", "d"}));
    // From the insertion on, each row stands for another object than before: row 2 held c and now
    // holds bb. Rows 1 to 4 are therefore reported, and only row 0 is left alone.
    EXPECT_EQ(changed, (std::vector<int>{1, 2, 3, 4}));
    // A changed row gets a new record along with its text; here it is id 104, given to a2 when it
    // was inserted.
    EXPECT_EQ(treeNodeRef(parent.child(1)), list[1].id);

    // An empty list is a valid input and removes all children.
    syncChildren(&parent, {}, how);
    EXPECT_EQ(parent.childCount(), 0);
}

TEST(ChildSyncTest, TheLastSelectedObjectsNodeIsAnswered)
{
    Listed list({"a", "b", "c"});
    // Two objects are selected, a with 1 and b with 2; the answer is the node of b, the later one
    // in the list.
    list[0].selected = 1;
    list[1].selected = 2;
    QTreeWidgetItem parent;
    QTreeWidgetItem* selected = syncChildren(&parent, list.objects(), byKind(1, 4));
    EXPECT_EQ(selected, parent.child(1));
}

// A built child "a" holding "a1", then "b"; each change is made to the built nodes.
struct Rebuild {
    const char* what;
    std::function<void(QTreeWidgetItem&)> change;
    // True if the old nodes must survive the rebuild, false if the new ones must take their place.
    bool kept;
};

// Builds the same small tree each time and applies the change last, so the result differs from a
// plain build in that one point. The returned a1 is the node picked for selection, so a change
// must not delete it.
QTreeWidgetItem* buildTwo(QTreeWidgetItem* parent, const std::function<void(QTreeWidgetItem&)>& change)
{
    QTreeWidgetItem* a = addChildNode(parent, "a", 3);
    setEnvData(a, EnvData(14, 1));
    QTreeWidgetItem* a1 = addChildNode(a, "a1", 3);
    setEnvData(a1, EnvData(14, 2));
    setEnvData(addChildNode(parent, "b", 3), EnvData(14, 3));
    change(*parent);
    return a1;
}

TEST(RebuildChildrenTest, TheSameChildrenStayAndAnyDifferenceReplacesThem)
{
    const Rebuild rows[] = {
        {"nothing changed", [](QTreeWidgetItem&) {}, true},
        {"a text", [](QTreeWidgetItem& p) { p.child(1)->setText(0, QStringLiteral("c")); }, false},
        {"a record", [](QTreeWidgetItem& p) { setEnvData(p.child(1), EnvData(63, 3)); }, false},
        {"an image", [](QTreeWidgetItem& p) { setNodeImage(p.child(0), 29); }, false},
        {"a nested child", [](QTreeWidgetItem& p) { addChildNode(p.child(0)->child(0), "deep", 3); }, false},
        {"one child more", [](QTreeWidgetItem& p) { addChildNode(&p, "c", 3); }, false},
    };
    for (const Rebuild& row : rows) {
        SCOPED_TRACE(row.what);
        QTreeWidgetItem parent;
        buildTwo(&parent, [](QTreeWidgetItem&) {});
        QTreeWidgetItem* first = parent.child(0);
        QTreeWidgetItem* built = nullptr;
        // The builder fills a separate parent, and rebuildChildren compares the outcome with the
        // present children before it decides which set stays.
        QTreeWidgetItem* picked = rebuildChildren(&parent, [&](QTreeWidgetItem* fresh) {
            return built = buildTwo(fresh, row.change);
        });
        // After a replacement the old node may be gone, so first is only compared by address here
        // and followed below only in rows where it was kept.
        EXPECT_EQ(parent.child(0) == first, row.kept);
        // When the children stay, the fresh a1 is not part of the tree, so the answer must be its
        // counterpart among the old nodes; otherwise it is the built node itself.
        EXPECT_EQ(picked, row.kept ? first->child(0) : built);
        // Two levels up from a1 must be the real parent in both cases, not the separate one the
        // builder was given.
        EXPECT_EQ(picked->parent()->parent(), &parent);
    }
}

} // namespace
