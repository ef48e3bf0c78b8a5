/*
 * Runs DesignTree against a real QTreeWidget and a small scenario database and reads the resulting
 * nodes back. The fixture builds the fixed skeleton first and marks the branches dirty; a test
 * then changes the database or the current scenario or logic, runs rebuildTrees or one of the
 * populate methods, and compares texts, kinds, images and folding. Data flows from the database
 * through DesignTree into the widget, while lookups go through its env member. The current
 * scenario, the current logic and the logic dirty flag are globals shared with the code under
 * test, so their values at the moment of a pass decide what it shows.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "TreeOutline.h"
#include "core/NamedText.h"
#include "model/behaviour/LogkRep.h"
#include "tests/model/scenario/ScenarioFixture.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/DesignTree.h"

namespace {

// The view is declared before the tree that takes its address, so it is built first and destroyed
// last.
class DesignTreeTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        // The order matters: the base fixture comes first, then the skeleton, because the populate
        // methods hang their nodes under its roots. Marking all branches dirty lets a test's first
        // unforced rebuild fill them without setting flags itself.
        ScenarioTest::SetUp();
        tree.env.initEnvTree();
        tree.setAllDirty();
    }
    void TearDown() override
    {
        // currentLogic outlives the test, so it is reset here, and the nodes are deleted before
        // the base fixture ends the scenario data they were made from.
        currentLogic = nullptr;
        view.clear();
        ScenarioTest::TearDown();
    }

    // Looked up at each call and not stored, because some tests clear the view and build the
    // skeleton again, which deletes the earlier root.
    QTreeWidgetItem* scenarios() { return tree.env.findEnvRoot(1002); }
    // Child 0 of a scenario node is its kind 60 node and child 1 the entities folder. The node is
    // used without a null check, so the scenario must have been populated before this is called.
    QTreeWidgetItem* entitiesOf(ScnRep* scenario) { return tree.env.findScenarioNode(scenario->id)->child(1); }

    EnglishTexts texts;
    QTreeWidget view;
    DesignTree tree{&view};
};

TEST_F(DesignTreeTest, WhileRunningOnlyAForcedRebuildTouchesTheDesignTree)
{
    currentScenario = addScenario("Alpha");
    setRunState(kRunRunning);
    // During a run the unforced pass adds no node and also leaves the flag at 1, so the pending
    // change is not lost and a later pass can still pick it up.
    tree.rebuildTrees(false);
    EXPECT_EQ(scenarios()->childCount(), 0);
    EXPECT_EQ(tree.treeDirtyFlags[DesignTree::kScenarios], 1);

    // Forcing overrides the run state: Alpha now appears although the run is still on.
    tree.rebuildTrees(true);
    EXPECT_EQ(scenarios()->childCount(), 1);
    for (int branch = 0; branch < DesignTree::kBranchCount; ++branch) {
        // These three branches keep their flag at 1 even after a forced rebuild; for the other
        // branches a finished rebuild leaves 0.
        const bool staysSet = branch == DesignTree::kScenarioEntities || branch == DesignTree::kCatalogs ||
                              branch == DesignTree::kOrbits;
        EXPECT_EQ(tree.treeDirtyFlags[branch], staysSet ? 1 : 0) << branch;
    }
}

TEST_F(DesignTreeTest, ScenarioNodesCarryThePlayerAndTheEntitiesFolder)
{
    // Bravo is added first but expected in row 1: db.scenarios is kept in name order, and the
    // nodes follow its rows. This is why db.scenarios[i] can be compared with child(i) below.
    ScnRep* bravo = addScenario("Bravo");
    addScenario("Alpha");
    currentScenario = bravo;
    tree.rebuildTrees(false);
    ASSERT_EQ(scenarios()->childCount(), 2);
    const char* names[] = {"Alpha", "Bravo"};
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem* node = scenarios()->child(i);
        const bool current = i == 1;
        EXPECT_EQ(text(node), names[i]);
        EXPECT_EQ(envData(node), EnvData(17, db.scenarios[i]->id));
        // Image 14 marks the current scenario and 1 the others. The same condition decides
        // folding, so here only Bravo's node is open.
        EXPECT_EQ(nodeImage(node), current ? 14 : 1);
        EXPECT_EQ(node->isExpanded(), current);
        ASSERT_EQ(node->childCount(), 2);
        EXPECT_EQ(envData(node->child(0)), EnvData(60, db.scenarios[i]->id));
        EXPECT_EQ(nodeImage(node->child(0)), 28);
        EXPECT_EQ(envData(node->child(1)), EnvData(1027, db.scenarios[i]->id));
        EXPECT_EQ(nodeImage(node->child(1)), 26);
    }

    // The current scenario moves: the former one is collapsed, the new one marked.
    scenarios()->child(1)->setExpanded(true);
    // Alpha becomes current. populateScenarios is then called directly, so the pass runs whatever
    // the dirty flags hold after the rebuild above.
    currentScenario = db.scenarios[0];
    tree.populateScenarios(false);
    EXPECT_EQ(nodeImage(scenarios()->child(0)), 14);
    EXPECT_EQ(nodeImage(scenarios()->child(1)), 1);
    EXPECT_FALSE(scenarios()->child(1)->isExpanded());
}

// New scenario nodes unfold as the current scenario's alone, or all without one; a database just
// opened has them folded until its start scenario is shown.
TEST_F(DesignTreeTest, NewScenarioNodesUnfoldByTheCurrentScenarioAndTheOpen)
{
    // The unfolded column gives the expected state of Alpha, Bravo and Charlie in that order. The
    // open flag only matters without a current scenario: {nullptr, 1} folds all three, while both
    // Bravo rows give the same result.
    const struct {
        const char* current;
        int justOpened;
        std::vector<bool> unfolded;
    } cases[] = {
        {nullptr, 0, {true, true, true}},
        {nullptr, 1, {false, false, false}},
        {"Bravo", 0, {false, true, false}},
        {"Bravo", 1, {false, true, false}},
    };
    for (const char* name : {"Alpha", "Bravo", "Charlie"})
        addScenario(name);
    for (const auto& c : cases) {
        // The unfolding rule is about new nodes, so the old ones are deleted for each row;
        // otherwise the folding left by the row before would carry over.
        view.clear();
        tree.env.initEnvTree();
        // The name only tells whether there is a current scenario; index 1 is Bravo because the
        // list is in name order.
        currentScenario = c.current ? db.scenarios[1] : nullptr;
        tree.dbJustOpened = c.justOpened;
        tree.populateScenarios(false);
        ASSERT_EQ(scenarios()->childCount(), 3);
        // With a database just opened the root itself must be unfolded even when the scenario
        // nodes under it stay folded. For the other rows the root's state is not checked.
        if (c.justOpened)
            EXPECT_TRUE(scenarios()->isExpanded());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(text(scenarios()->child(i)), db.scenarios[i]->name);
            EXPECT_EQ(scenarios()->child(i)->isExpanded(), c.unfolded[i]) << c.justOpened << " " << i;
        }
    }
    currentScenario = nullptr;
}

// Every node as "text(kind,image)", "+" when unfolded, with its children; then the current node
// and the selected ones.
std::string shownTree(const QTreeWidget& view)
{
    // A std::function is used so that the lambda can call itself by name. An open node A of kind
    // 17 and image 14 with two leaves reads "A(17,14)+[x(60,28) y(1027,26)]"; a leaf gets no
    // brackets, since they are written only with its first and last child.
    std::function<std::string(const QTreeWidgetItem*)> shown = [&](const QTreeWidgetItem* node) {
        std::string out = text(node) + "(" + std::to_string(treeNodeKind(node)) + "," +
                          std::to_string(nodeImage(node)) + ")" + (node->isExpanded() ? "+" : "");
        for (int i = 0; i < node->childCount(); ++i)
            out += (i ? " " : "[") + shown(node->child(i)) + (i + 1 == node->childCount() ? "]" : "");
        return out;
    };
    std::string out;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        out += shown(view.topLevelItem(i)) + "\n";
    out += "current " + text(view.currentItem()) + "; selected";
    for (const QTreeWidgetItem* node : view.selectedItems())
        out += " " + text(node);
    return out;
}

// A pass after another looks again only at the rows that can have changed; the tree it leaves is
// the one a pass over every row leaves, which a design tree new to the view makes.
TEST_F(DesignTreeTest, APassAfterAnotherShowsWhatAPassOverEveryRowShows)
{
    QTreeWidget fullView;
    auto passOverEveryRow = [&fullView](int justOpened) {
        // A DesignTree made for one pass remembers nothing of earlier passes, while the nodes stay
        // in fullView and are updated by the next one. Its dbJustOpened has to be set each time,
        // because the object starts anew.
        DesignTree once{&fullView};
        once.dbJustOpened = justOpened;
        once.populateScenarios(false);
    };
    using Change = std::function<void(QTreeWidgetItem* root)>;
    // A database change is made once, as both views show the same database; a tree change edits
    // nodes and is made in each view. Row numbers in the tree changes refer to Alpha, Bravo and
    // Charlie as 0, 1 and 2.
    const struct {
        const char* name;
        int startCurrent; // the row of the current scenario at the first passes, -1 for none
        int justOpened;
        std::function<void()> database;
        Change tree;
    } cases[] = {
        {"nothing", 1, 0, [] {}, nullptr},
        {"the current scenario moves", 1, 0, [&] { currentScenario = db.scenarios[2]; }, nullptr},
        {"the current scenario goes", 1, 0, [&] { currentScenario = nullptr; }, nullptr},
        {"the opened database's start scenario shown", -1, 1,
         [&] {
             // The passes before this ran with no current scenario and the open flag set, so the
             // nodes were made folded; now Bravo becomes current and selected at once.
             currentScenario = db.scenarios[1];
             currentScenario->select(1);
         },
         nullptr},
        {"a folded node unfolded", 1, 0, [] {}, [](QTreeWidgetItem* root) { root->child(0)->setExpanded(true); }},
        {"the current node folded", 1, 0, [] {}, [](QTreeWidgetItem* root) { root->child(1)->setExpanded(false); }},
        {"a folder unfolded", 1, 0, [] {},
         [](QTreeWidgetItem* root) { root->child(2)->child(1)->setExpanded(true); }},
        {"a node renamed", 1, 0, [] {},
         [](QTreeWidgetItem* root) { root->child(2)->setText(0, QStringLiteral("Edited")); }},
        {"a node's image changed", 1, 0, [] {}, [](QTreeWidgetItem* root) { setNodeImage(root->child(0), 14); }},
        {"a node's state image changed", 1, 0, [] {},
         [](QTreeWidgetItem* root) { setNodeStateImage(root->child(1), 2); }},
        {"a scenario renamed in place", 1, 0, [&] { db.scenarios[0]->setName("Alpine"); }, nullptr},
        {"a scenario renamed to the end", 1, 0, [&] { db.scenarios[0]->setName("Zulu"); }, nullptr},
        {"a scenario added", 1, 0, [&] { addScenario("Bison"); }, nullptr},
        {"a scenario deleted", 1, 0, [&] { db.delScenario(db.scenarios[2]); }, nullptr},
        {"a scenario of the same name in its place", 1, 0,
         [&] {
             // The new Alpha returns to row 0 under the same name but is another object, so
             // comparing rows by name alone would miss the change.
             db.delScenario(db.scenarios[0]);
             addScenario("Alpha");
         },
         nullptr},
        {"a scenario selected", 1, 0, [&] { db.scenarios[2]->select(1); }, nullptr},
        {"a node taken out", 1, 0, [] {}, [](QTreeWidgetItem* root) { delete root->takeChild(0); }},
        {"a node moved", 1, 0, [] {}, [](QTreeWidgetItem* root) { root->addChild(root->takeChild(0)); }},
        {"a stray node put in", 1, 0, [] {},
         [](QTreeWidgetItem* root) {
             // The stray item has no record and pushes Bravo and Charlie one row down, so rows and
             // scenarios no longer match one to one.
             root->insertChild(1, new QTreeWidgetItem(QStringList{QStringLiteral("Stray")}));
         }},
        {"the nodes deleted", 1, 0, [] {}, [](QTreeWidgetItem* root) { deleteChildren(root); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before the scenarios are deleted, so that the global does not point at a deleted
        // one. Each case then starts from the same three scenarios.
        currentScenario = nullptr;
        // Deleting index 0 until the list is empty avoids stepping over elements as the list
        // shrinks.
        while (db.scenarios.nbElem() > 0)
            db.delScenario(db.scenarios[0]);
        for (const char* name : {"Alpha", "Bravo", "Charlie"})
            addScenario(name);
        currentScenario = c.startCurrent < 0 ? nullptr : db.scenarios[c.startCurrent];
        view.clear();
        tree.env.initEnvTree();
        // The temporary EnvTree only puts the skeleton into fullView; the nodes belong to the
        // widget and stay when it is gone.
        EnvTree(&fullView).initEnvTree();
        tree.dbJustOpened = c.justOpened;
        // The first pass fills the cleared tree and the second finds nothing changed, so the
        // case's change meets a design tree that has already made a pass over settled rows.
        tree.populateScenarios(false);
        tree.populateScenarios(false);
        passOverEveryRow(c.justOpened);
        c.database();
        // Rows that change only the database hold an empty function here, and calling an empty
        // std::function throws.
        if (c.tree)
            for (QTreeWidget* shown : {&view, &fullView})
                c.tree(EnvTree(shown).findEnvRoot(1002));
        // Round 0 compares the trees after the case's own change; round 1 compares them after the
        // current scenario has moved as well, which shows that the first pass left nothing stale
        // behind for the next.
        for (int round = 0; round < 2; ++round) {
            tree.populateScenarios(false);
            passOverEveryRow(c.justOpened);
            EXPECT_EQ(shownTree(view), shownTree(fullView)) << "round " << round;
            // Then the first scenario made current, on the trees that pass left.
            currentScenario = db.scenarios[0];
        }
    }
    currentScenario = nullptr;
}

TEST_F(DesignTreeTest, UnitsHoldTheirMembersOnly)
{
    // Six entities are made, of which Platoon, Tank and Truck become members. The folder must then
    // list only Company, Convoy and Scout at its top, with the members nested under their units.
    ScnRep* scenario = addScenario("Alpha");
    currentScenario = scenario;
    add(*scenario, "Scout");
    EntRep* company = add(*scenario, "Company");
    EntRep* platoon = add(*scenario, "Platoon");
    EntRep* tank = add(*scenario, "Tank");
    EntRep* convoy = add(*scenario, "Convoy");
    EntRep* truck = add(*scenario, "Truck");
    company->makeUnit(0);
    platoon->makeUnit(0);
    convoy->makeUnit(0);
    // Convoy differs from the other units in this setting: it is expected with image 29, while
    // Company and Platoon show 33.
    convoy->rec->setControllable(1);
    company->joinUnit(platoon);
    platoon->joinUnit(tank);
    convoy->joinUnit(truck);

    tree.rebuildTrees(false);
    // Siblings come in name order, not in the order of adding: Scout was added first and stands
    // last.
    EXPECT_EQ(outline(entitiesOf(scenario)),
              std::string(namedText("lb_entities")) +
                  "(1027,26)[Company(14,33)[Platoon(14,33)[Tank(14,3)]] Convoy(14,29)[Truck(14,3)] Scout(14,3)]");
}

TEST_F(DesignTreeTest, AUnitHoldingItselfOrAnAncestorIsNotEnteredAgain)
{
    ScnRep* scenario = addScenario("Alpha");
    currentScenario = scenario;
    EntRep* outer = add(*scenario, "Outer");
    EntRep* inner = add(*scenario, "Inner");
    outer->makeUnit(0);
    inner->makeUnit(0);
    outer->joinUnit(inner);
    // Membership as a damaged file may give it: each holds the other's ancestor and itself.
    inner->members.addElem(outer, UNIQ);
    outer->members.addElem(outer, UNIQ);

    tree.rebuildTrees(false);
    // Outer is entered once. Below it, Inner lists Outer again and Outer lists itself; both
    // repeats are on the path already being entered, so each is a leaf with image 3 instead of 33
    // and the walk ends.
    EXPECT_EQ(outline(entitiesOf(scenario)),
              std::string(namedText("lb_entities")) +
                  "(1027,26)[Outer(14,33)[Inner(14,33)[Outer(14,3)] Outer(14,3)]]");
    // The loops are taken out again, so the fixture tears down a scenario with ordinary
    // membership.
    outer->members.delItem(outer, MKEEP, 1);
    inner->members.delItem(outer, MKEEP, 1);
}

TEST_F(DesignTreeTest, AnOpenEntitiesFolderStaysOpenAndListsEachEntityOnce)
{
    ScnRep* scenario = addScenario("Alpha");
    currentScenario = scenario;
    add(*scenario, "Scout");
    tree.rebuildTrees(false);
    // Unfolded by hand, as a user would do it; the next rebuild adds a node to this folder and has
    // to keep it open.
    entitiesOf(scenario)->setExpanded(true);
    // Only the entity's own selected field is set. The rebuild carries it into the view, where
    // Tank's node becomes the current item.
    add(*scenario, "Tank")->selected = 1;
    // The test sets no flag before this pass: the entities branch keeps its flag through a
    // rebuild. A count of 2 shows that Scout was not listed a second time.
    tree.rebuildTrees(false);
    QTreeWidgetItem* folder = entitiesOf(scenario);
    EXPECT_TRUE(folder->isExpanded());
    ASSERT_EQ(folder->childCount(), 2);
    EXPECT_EQ(text(folder->child(0)), "Scout");
    EXPECT_EQ(text(folder->child(1)), "Tank");
    EXPECT_EQ(view.currentItem(), folder->child(1));
}

TEST_F(DesignTreeTest, WithoutCurrentScenarioTheDefaultCatalogIsListed)
{
    // The test leaves currentScenario unset, so the folder 1029 below the catalogs root is filled
    // from db.catalog. The entry's own kind 63 becomes the kind of its node.
    auto* entry = new EntRep(nullptr, 63);
    entry->setName("Depot");
    db.catalog.addElem(entry, MULTIPLE);
    tree.rebuildTrees(false);
    EXPECT_EQ(outline(tree.env.findEnvChild(1004, 1029)),
              std::string(namedText("lb_entities")) + "(1029,51)[Depot(63,29)]");
}

TEST_F(DesignTreeTest, TheLastScenarioDeletedLeavesTheRootEmpty)
{
    ScnRep* scenario = addScenario("Alpha");
    tree.rebuildTrees(false);
    ASSERT_EQ(scenarios()->childCount(), 1);
    db.delScenario(scenario);
    // The rebuild before used up the flag, so it is raised by hand. The pass then reads an empty
    // list and still has to remove Alpha's old node.
    tree.treeDirtyFlags[DesignTree::kScenarios] = 1;
    tree.rebuildTrees(false);
    EXPECT_EQ(scenarios()->childCount(), 0);
}

TEST_F(DesignTreeTest, ADialogsDirtyFlagRebuildsItsBranchOnceAndIsCleared)
{
    // This first pass uses up the flags raised in SetUp; without it the next rebuild would list
    // Patrol and the check for an absent node would fail.
    tree.rebuildTrees(false);
    LogkRep* logic = db.logics.addLogic(new LogkRep("Patrol"));
    tree.rebuildTrees(false);
    EXPECT_EQ(tree.env.findLogicNode(logic->id), nullptr) << "no flag, no rebuild";

    // This flag is a global, apart from tree.treeDirtyFlags. rebuildTrees reads it, rebuilds the
    // logics branch and sets it back to 0, so one request causes one rebuild.
    logicTreeDirty = 1;
    tree.rebuildTrees(false);
    EXPECT_NE(tree.env.findLogicNode(logic->id), nullptr);
    EXPECT_EQ(logicTreeDirty, 0);
}

// nodeOf searches anew at each call, because a pass may replace nodes, and gives null for a logic
// that has no node yet. Tests therefore populate the logics before they use its result.
class LogicFolders : public DesignTreeTest {
protected:
    LogkRep* addLogic(const char* name) { return db.logics.addLogic(new LogkRep(name)); }
    QTreeWidgetItem* nodeOf(LogkRep* logic) { return tree.env.findLogicNode(logic->id); }
};

TEST_F(LogicFolders, TheTaskFolderComesWithTheFirstTaskAndGoesWithTheLast)
{
    LogkRep* patrol = addLogic("Patrol");
    // Set before populating, since only the current logic is given folders. With no task in it,
    // Patrol's node stays without children.
    currentLogic = patrol;
    tree.populateLogics(false);
    ASSERT_NE(nodeOf(patrol), nullptr);
    EXPECT_EQ(nodeOf(patrol)->childCount(), 0);

    BaseObj* task = patrol->newItem(5, 10, 10, "Move");
    tree.populateLogicFolder(1006);
    QTreeWidgetItem* node = nodeOf(patrol);
    ASSERT_GE(node->childCount(), 1);
    // Taken from the end because the check above allows other folders ahead of it.
    QTreeWidgetItem* folder = node->child(node->childCount() - 1);
    EXPECT_EQ(text(folder), namedText("lb_task"));
    EXPECT_EQ(nodeImage(folder), 26);
    // The folder is only a grouping node without a record. The task below it has one, made of its
    // kind 5, its own id and the id of the logic that owns it.
    EXPECT_FALSE(hasEnvData(folder));
    ASSERT_EQ(folder->childCount(), 1);
    EXPECT_EQ(envData(folder->child(0)), EnvData(5, task->id, patrol->id));
    EXPECT_EQ(nodeImage(folder->child(0)), 5);

    // Taking out the only task must remove the folder too, not leave an empty one.
    patrol->delItem(task);
    tree.populateLogicFolder(1006);
    EXPECT_EQ(nodeOf(patrol)->childCount(), 0);
}

TEST_F(LogicFolders, OnlyTheCurrentLogicGetsFoldersAndAFormerOneKeepsItsOwn)
{
    LogkRep* patrol = addLogic("Patrol");
    LogkRep* guard = addLogic("Guard");
    patrol->newItem(5, 10, 10, "Move");
    guard->newItem(5, 10, 10, "Watch");
    currentLogic = patrol;
    tree.populateLogics(false);
    // Both logics hold a task, but only Patrol is current, so Guard's node has no folder yet.
    EXPECT_EQ(nodeOf(patrol)->childCount(), 1);
    EXPECT_EQ(nodeOf(guard)->childCount(), 0);

    currentLogic = guard;
    tree.populateLogics(false);
    // Patrol is no longer current, yet the pass does not strip the folder it was given earlier.
    EXPECT_EQ(nodeOf(patrol)->childCount(), 1);
    EXPECT_EQ(nodeOf(guard)->childCount(), 1);
}

} // namespace
