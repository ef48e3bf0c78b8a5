/*
 * Keeps the environment tree's branches in step with the database, rebuilding a branch when its
 * flag in treeDirtyFlags is up. rebuildTrees gathers the flags dialogs raise in WorkspaceState,
 * runs the flagged branches in a fixed order, and leaves each branch to lower its own flag once it
 * has really been filled. Most branches turn a list into pointers with objectsOf and let
 * syncChildren or rebuildChildren fit the nodes to it. The scenario branch instead remembers its
 * last pass and listens to the view's signals, so that a later pass visits only the rows that may
 * differ.
 */
#include "workspace/forms/DesignTree.h"

#include <QList>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "core/NamedText.h"
#include "core/forms/Latin1.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/GfxObjList.h"
#include "database/MainHooks.h"
#include "database/SqlDbRep.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/SomEntry.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/RecordNode.h"

namespace {

// Folds the child at the row of a node of the view when it is unfolded. The view is asked by
// row: an item asked itself would look for its own row among all its parent's children.
void foldChild(QTreeWidget& view, const QModelIndex& parent, int row)
{
    // The index is looked up from the parent's index and the row, so the cost does not grow with
    // the number of siblings; this matters because fillScenarioRows calls it for row after row.
    const QModelIndex child = view.model()->index(row, 0, parent);
    if (view.isExpanded(child))
        view.collapse(child);
}

constexpr int kFolderImage = 26;
constexpr int kEntityImage = 3;
constexpr int kExternalUnitImage = 29;
constexpr int kUnitImage = 33;
constexpr int kCatalogEntryImage = 29;
constexpr int kCurrentScenarioImage = 14;
constexpr int kScenarioImage = 1;
constexpr int kPlayerImage = 28;
// The two kinds go into the records of a scenario's folders, both with the scenario's id, so the
// kind alone tells the folders apart.
constexpr int kPlayerFolderKind = 60;
constexpr int kEntitiesFolderKind = 1027;

// A folder of items under a container's node. The image is that of the items; the folder's own
// node shows kFolderImage.
struct Folder {
    int id;
    const char* key;
    int itemType;
    int image;
};

// What populateContainer and populateFolder need to know of a container kind. The lambdas stored
// here capture nothing and read the globals when called, so a static table still follows the
// current container.
struct Container {
    int rootId;
    const char* key;
    // The kind in the records of the container nodes; a folder's itemType plays that part for the
    // items.
    int kind;
    int image;
    // The entry of treeDirtyFlags that populateContainer lowers, also matched against
    // kOutsideFlags to lower the dialogs' flag.
    DesignTree::Branch flag;
    // The folders the branch makes, in order, and those only other callers ask for.
    std::vector<Folder> folders;
    std::vector<Folder> askedFor;
    BaseList* (*list)();
    BaseObj* (*current)();
    // The container's items of a type; null when the kind keeps none yet.
    GfxObjList* (*items)(BaseObj* container, int type);
    QTreeWidgetItem* (EnvTree::*findNode)(int id) const;
};

// Indexed directly by the enum, so the rows must stand in the order of ContainerBranch: logics,
// knowledge, models, graphs, patterns, SQL. The table is built on the first call and lives on,
// which lets callers keep references and Folder pointers into it.
const Container& container(DesignTree::ContainerBranch branch)
{
    static const Container containers[] = {
        {1005, "lb_logics", 1, 4, DesignTree::kLogics,
         {{1006, "lb_task", 5, 5}, {1038, "lb_state", 70, 34}, {1007, "lb_action", 6, 6}, {1008, "lb_link", 8, 7},
          {1009, "lb_junction", 9, 8}, {1010, "lb_synchro", 10, 9}, {1011, "lb_splitter", 11, 10},
          {1012, "lb_delay", 13, 11}, {1014, "lb_group", 7, 13}, {1039, "lb_text", 71, 35}},
         {{1040, "lb_watcher", 73, 35}},
         [] { return static_cast<BaseList*>(&database().logics); },
         [] { return static_cast<BaseObj*>(currentLogic); },
         [](BaseObj* logic, int type) { return static_cast<LogkRep*>(logic)->getObjList(type, 0); },
         &EnvTree::findLogicNode},
        {1016, "lb_knowledge", 28, 15, DesignTree::kKnowledge,
         {{1017, "lb_context", 29, 16}, {1039, "lb_text", 71, 35}},
         {{1018, "lb_rule", 30, 17}},
         [] { return static_cast<BaseList*>(&database().knowledges); },
         [] { return currentKnow; },
         [](BaseObj* knowledge, int type) { return static_cast<KnowRep*>(knowledge)->getObjList(type); },
         &EnvTree::findKnowledgeNode},
        {1020, "lb_models", 38, 19, DesignTree::kModels,
         {{1021, "lb_datamodel", 40, 20}, {1013, "lb_component", 18, 12}, {1053, "lb_glstudio", 106, 48},
          {1052, "lb_simulink", 105, 47}, {1051, "lb_mfile", 46, 46}, {1039, "lb_text", 71, 35}},
         {},
         [] { return static_cast<BaseList*>(&database().models); },
         [] { return currentModel; },
         [](BaseObj* model, int type) { return static_cast<ModelRep*>(model)->getObjList2(type); },
         &EnvTree::findModelNode},
        {1022, "lb_graphs", 41, 21, DesignTree::kGraphs,
         {{1023, "lb_curves", 42, 22}, {1042, "lb_chart", 80, 37}},
         {},
         [] { return static_cast<BaseList*>(&database().graphs); },
         [] { return static_cast<BaseObj*>(workspace.currentGraph); },
         [](BaseObj* graph, int type) { return static_cast<GraphRep*>(graph)->getObjList1(type); },
         &EnvTree::findGraphNode},
        {1045, "lb_patterns", 98, 40, DesignTree::kPatterns,
         {{1047, "lb_formation", 99, 41}, {1065, "lb_searchpath", 123, 56}},
         {},
         [] { return static_cast<BaseList*>(&database().patterns); },
         [] { return static_cast<BaseObj*>(workspace.currentPattern); },
         [](BaseObj* pattern, int type) { return static_cast<PatternRep*>(pattern)->getObjList(type); },
         &EnvTree::findPatternNode},
        {1048, "lb_sql", 102, 44, DesignTree::kSqlDbs,
         {{1049, "lb_sqltable", 103, 43}},
         {},
         [] { return static_cast<BaseList*>(&database().sqlDbs); },
         [] { return static_cast<BaseObj*>(currentSqlDb); },
         [](BaseObj* db, int type) { return static_cast<SqlDbRep*>(db)->getObjList2(type); },
         &EnvTree::findSqlDbNode},
    };
    return containers[branch];
}

// Searches one container only, since a folder id may occur in several: 1039 is in the logic,
// knowledge and model rows. Null for an id the container does not have, on which populateFolder
// does nothing.
const Folder* findFolder(const Container& c, int folderId)
{
    for (const auto* folders : {&c.folders, &c.askedFor})
        for (const Folder& folder : *folders)
            if (folder.id == folderId)
                return &folder;
    return nullptr;
}

void selectIfAny(EnvTree& env, QTreeWidgetItem* node)
{
    if (node)
        env.select(node);
}

// An entity without a rec counts as no unit.
bool isUnit(const EntScnRep* entity)
{
    return entity->rec && entity->rec->isUnit();
}

// A member of a unit is listed under its unit only.
bool listedAtTop(const EntScnRep* entity)
{
    // All three must hold to hide an entity: it has a unit, it has a rec, and that rec's unitId is
    // not 0. An entity with a unit but a unitId of 0 therefore still gets a node at the top.
    return !(entity->unit && entity->rec && entity->rec->unitId() != 0);
}

// What a new scenario node and its two folders are copies of: the data and flags of new nodes
// without a scenario's name and id.
struct ScenarioModels {
    // The records carry id -1 as a placeholder; newScenarioNode puts the real scenario id in each
    // copy.
    ScenarioModels()
    {
        setNodeImage(&scenario, kScenarioImage);
        setEnvData(&scenario, EnvData(17, -1));
        for (auto [folder, key, kind, image] :
             {std::tuple(&player, "lb_player", kPlayerFolderKind, kPlayerImage),
              std::tuple(&entities, "lb_entities", kEntitiesFolderKind, kFolderImage)}) {
            folder->setText(0, fromLatin1(namedText(key)));
            setNodeImage(folder, image);
            setEnvData(folder, EnvData(kind, -1));
        }
    }
    RecordNode scenario;
    RecordNode player;
    RecordNode entities;
};

// The last parked node the branch made, else a new one; parked nodes of another kind go.
RecordNode* takeParked(QList<QTreeWidgetItem*>& parked)
{
    // Taking from the end fits the order parkScenarioNodes leaves. The caller owns the node
    // returned until it is added to the tree.
    while (!parked.isEmpty()) {
        QTreeWidgetItem* taken = parked.takeLast();
        if (auto* node = dynamic_cast<RecordNode*>(taken))
            return node;
        delete taken;
    }
    return new RecordNode;
}

RecordNode* folderOf(QTreeWidgetItem* node, int row)
{
    return dynamic_cast<RecordNode*>(node->child(row));
}

// The node's two folders when it holds those alone, else two new ones in place of its children.
std::array<RecordNode*, 2> foldersOf(RecordNode* node)
{
    // A parked node usually comes back with its folders, which saves making them again. Both must
    // be RecordNodes, because newScenarioNode assigns whole RecordNodes to them.
    if (node->childCount() == 2) {
        const std::array folders{folderOf(node, 0), folderOf(node, 1)};
        if (folders[0] && folders[1])
            return folders;
    }
    // Children that do not fit are deleted first, so that row 0 is the player folder and row 1 the
    // entities folder, the rows populateScenarioEntities and showScenarioNode count on.
    deleteChildren(node);
    const std::array folders{new RecordNode, new RecordNode};
    node->addChildren({folders[0], folders[1]});
    return folders;
}

// A scenario's node with its folders, a parked one when there is one: every field is copied from
// the models, so that nothing of a former use stays.
QTreeWidgetItem* newScenarioNode(QList<QTreeWidgetItem*>& parked, const ScenarioModels& models,
                                 const ScnRep& scenario, int image)
{
    RecordNode* node = takeParked(parked);
    const std::array<RecordNode*, 2> folders = foldersOf(node);
    *node = models.scenario;
    node->setText(0, fromLatin1(scenario.name));
    node->setRecord(EnvData(17, scenario.id));
    // The model already carries kScenarioImage, so only another image, that of the current
    // scenario, has to be set.
    if (image != kScenarioImage)
        setNodeImage(node, image);
    const struct {
        const RecordNode* model;
        int kind;
    } shown[] = {{&models.player, kPlayerFolderKind}, {&models.entities, kEntitiesFolderKind}};
    for (int i = 0; i < 2; ++i) {
        *folders[i] = *shown[i].model;
        folders[i]->setRecord(EnvData(shown[i].kind, scenario.id));
        // A parked folder may still hold the entity nodes of the scenario it showed before; they
        // go here.
        deleteChildren(folders[i]);
    }
    return node;
}

// A scenario's node already in the view as the scenario shows: its image, folded unless current,
// and its name, with its folders' records when the name changed.
void showScenarioNode(QTreeWidget& view, const QModelIndex& rootIndex, int row, QTreeWidgetItem* node,
                      const ScnRep& scenario, bool current)
{
    // Image and folding are settled before the name test, since they depend on which scenario is
    // current and can change while the name stays. A current scenario's node is left folded or
    // unfolded as it is.
    setNodeImage(node, current ? kCurrentScenarioImage : kScenarioImage);
    if (!current)
        foldChild(view, rootIndex, row);
    // Most rows keep their name from pass to pass, and the return here spares them the text, the
    // records and the signals those would raise.
    if (node->text(0) == QLatin1String(scenario.name))
        return;
    node->setText(0, fromLatin1(scenario.name));
    setEnvData(node, EnvData(17, scenario.id));
    // The folders are addressed by row, so a node without both is left alone.
    if (node->childCount() >= 2) {
        setEnvData(node->child(0), EnvData(kPlayerFolderKind, scenario.id));
        setNodeImage(node->child(0), kPlayerImage);
        setEnvData(node->child(1), EnvData(kEntitiesFolderKind, scenario.id));
        setNodeImage(node->child(1), kFolderImage);
    }
}

} // namespace

std::vector<Base*> objectsOf(const GfxObjList* list)
{
    // The result is a copy of the pointers, not of the objects, which stay owned elsewhere. A null
    // list gives an empty vector, so callers can pass on what a getter returns untested.
    std::vector<Base*> objects;
    if (list)
        objects.assign(list->begin(), list->end());
    return objects;
}

DesignTree::DesignTree(QTreeWidget* view) : env(view)
{
    watchScenarioRows();
}

DesignTree::~DesignTree()
{
    // The connections have the view as their context and would outlast this object, while their
    // lambdas capture this; a signal after the destructor would then reach a dead DesignTree.
    for (const QMetaObject::Connection& watch : watches_)
        QObject::disconnect(watch);
    // Parked nodes were taken out of the view, so nothing else would delete them.
    dropParkedNodes();
}

void DesignTree::setAllDirty()
{
    std::fill(std::begin(treeDirtyFlags), std::end(treeDirtyFlags), uint16_t(1));
}

void DesignTree::clearEnvTree()
{
    // Entity nodes of the catalog hang under 1029, a child of 1004, and are emptied separately
    // below.
    for (int id : {1002, 1005, 1016, 1020, 1022, 1025, 1026, 1037, 1046, 1066, 1036, 1043, 1054, 1067, 1045, 1048})
        if (QTreeWidgetItem* root = env.findEnvRoot(id))
            deleteChildren(root);
    if (QTreeWidgetItem* entries = env.findEnvChild(1004, 1029))
        deleteChildren(entries);
    // The emptied branches come back only through their flags, so the next rebuildTrees has to
    // find them raised.
    setAllDirty();
}

namespace {

// The flags that dialogs outside the tree raise when a branch must be rebuilt.
struct OutsideFlag {
    DesignTree::Branch branch;
    int* dirty;
};
const OutsideFlag kOutsideFlags[] = {{DesignTree::kLogics, &logicTreeDirty},
                                     {DesignTree::kKnowledge, &knowledgeTreeDirty},
                                     {DesignTree::kSqlDbs, &sqlBranchDirty},
                                     {DesignTree::kModels, &modelsNodeDirty}};

} // namespace

void DesignTree::rebuildTrees(bool force)
{
    // While a simulation runs with a current scenario, the runtime tree is refreshed on each call,
    // and the design branches wait with their flags still up unless the call is forced.
    if (simulationActive() && currentScenario) {
        populateRuntimeTree();
        if (!force)
            return;
    }
    using Call = void (DesignTree::*)(bool);
    // The argument means clearOnly for some calls and force for others. For a clearOnly call false
    // means fill; for a force call false means that a filled but folded branch may be passed over.
    struct Row {
        Branch flag;
        Call call;
        bool argument;
    };
    // The order matters: refreshScenarioNode can raise the catalogs' flag, and as kCatalogs is
    // tested after it, the same pass rebuilds that branch too.
    static const Row rows[] = {
        {kScenarios, &DesignTree::populateScenarios, false},
        {kScenarioEntities, &DesignTree::refreshScenarioNode, true},
        {kCatalogs, &DesignTree::populateCatalogs, true},
        {kLogics, &DesignTree::populateLogics, false},
        {kKnowledge, &DesignTree::populateKnowledge, false},
        {kModels, &DesignTree::populateModels, false},
        {kGraphs, &DesignTree::populateGraphs, false},
        {kViewers, &DesignTree::populateViewers, false},
        {kAnalytics, &DesignTree::populateAnalytics, false},
        {kPatterns, &DesignTree::populatePatterns, false},
        {kRNav, &DesignTree::populateRNav, false},
        {kOrbits, &DesignTree::populateOrbits, true},
        {kSqlDbs, &DesignTree::populateSqlDbs, false},
    };
    // Flags are only raised here, never lowered, so a branch flagged by setAllDirty or by an
    // earlier pass that could not fill it stays flagged.
    for (const OutsideFlag& outside : kOutsideFlags)
        if (*outside.dirty)
            treeDirtyFlags[outside.branch] = 1;
    for (const Row& row : rows)
        if (treeDirtyFlags[row.flag])
            (this->*row.call)(row.argument);
    // These two have no dirty flag and run on every pass that gets this far.
    expandNavigation();
    populateNetworks();
}

void DesignTree::populateScenarios(bool clearOnly)
{
    QTreeWidgetItem* root = env.findEnvRoot(1002);
    if (!root)
        return;
    root->setText(0, fromLatin1(namedText("lb_scenarios")));
    // A clear-only call leaves the flag as it is, so a branch that was flagged is still filled by
    // the next pass.
    if (clearOnly) {
        deleteChildren(root);
        return;
    }
    // Sorting comes first because both ways below match scenarios to nodes by row.
    database().sortScenarios();
    QTreeWidgetItem* selected = nullptr;
    // The short way is tried first. When it reports that rows or scenarios changed, every row is
    // gone over and the result is recorded for the next pass.
    if (!refreshChangedScenarioRows(root, selected)) {
        selected = fillScenarioRows(root);
        rememberScenarioPass(root);
    }
    if (dbJustOpened)
        root->setExpanded(true);
    selectIfAny(env, selected);
    treeDirtyFlags[kScenarios] = 0;
}

QTreeWidgetItem* DesignTree::fillScenarioRows(QTreeWidgetItem* root)
{
    // With the pass invalid, the signals raised by the fill's own changes are not noted;
    // rememberScenarioPass makes it valid again at the end.
    scenarioPass_.valid = false;
    Database& db = database();
    const int count = db.scenarios.nbElem();
    QTreeWidgetItem* selected = nullptr;
    // New nodes are made apart and added at once, so that the view takes them in one go.
    QList<QTreeWidgetItem*> fresh;
    fresh.reserve(std::max(0, count - root->childCount()));
    const ScenarioModels models;
    std::vector<QTreeWidgetItem*> unfolded;
    const QModelIndex rootIndex = env.view->indexFromItem(root);
    for (int i = 0; i < count; ++i) {
        ScnRep* scenario = db.scenarios[i];
        const bool current = scenario == currentScenario;
        // Nodes are reused by position. With 3 nodes and 5 scenarios, rows 0 to 2 are reused and
        // two nodes are made; root's child count stays 3 during the loop because the new ones are
        // held back in fresh.
        QTreeWidgetItem* node = i < root->childCount() ? root->child(i) : nullptr;
        if (node) {
            showScenarioNode(*env.view, rootIndex, i, node, *scenario, current);
        } else {
            node = newScenarioNode(parked_, models, *scenario, current ? kCurrentScenarioImage : kScenarioImage);
            fresh.append(node);
            // A database just opened shows its start scenario unfolded, the others folded.
            if (current || (!currentScenario && !dbJustOpened))
                unfolded.push_back(node);
        }
        // When several scenarios are selected, the last one wins.
        if (scenario->selected >= 1)
            selected = node;
    }
    root->addChildren(fresh);
    // A node can be unfolded only once it is in a view, so this has to follow addChildren.
    for (QTreeWidgetItem* node : unfolded)
        node->setExpanded(true);
    // With 5 nodes and 3 scenarios the last two go. Taking from the end leaves the rows already
    // shown where they are.
    while (root->childCount() > count)
        delete root->takeChild(root->childCount() - 1);
    return selected;
}

void DesignTree::rememberScenarioPass(QTreeWidgetItem* root)
{
    ScenarioPass& pass = scenarioPass_;
    pass.root = root;
    // Kept as a persistent index, which follows the root when rows above it come or go and turns
    // invalid when the model is reset.
    pass.rootIndex = env.view->indexFromItem(root);
    pass.scenarios.clear();
    pass.names.clear();
    for (const ScnRep* scenario : database().scenarios) {
        pass.scenarios.emplace_back(scenario, scenario->id);
        // The names are copied because a scenario can be renamed in place, with the same address
        // and id. "Alpha" and "Bo" take 6 and 3 bytes, so the second name starts at offset 6.
        pass.names.append(scenario->name).push_back('\0');
    }
    pass.current = currentScenario;
    pass.touched.clear();
    // Set last: from here on noteScenarioRows collects what changes.
    pass.valid = true;
}

bool DesignTree::refreshChangedScenarioRows(QTreeWidgetItem* root, QTreeWidgetItem*& selected)
{
    ScenarioPass& pass = scenarioPass_;
    const QModelIndex rootIndex = env.view->indexFromItem(root);
    const DArray<ScnRep>& scenarios = database().scenarios;
    const int count = scenarios.nbElem();
    // Both counts must agree with the last pass, since the rows are matched one to one below. The
    // root is compared by pointer and by index, so a root made anew or moved sends the caller to
    // the full fill.
    if (!pass.valid || pass.root != root || !pass.rootIndex.isValid() || pass.rootIndex != rootIndex ||
        pass.scenarios.size() != static_cast<size_t>(count) || root->childCount() != count)
        return false;
    // The rows' own changes below are noted again: a later pass looks at them once more.
    std::set<int> rows = std::exchange(pass.touched, {});
    const char* name = pass.names.c_str();
    int chosen = -1;
    for (int i = 0; i < count; ++i) {
        const ScnRep* scenario = scenarios[i];
        // The remembered pointer is only compared, not followed, as its scenario may be gone. The
        // id catches a new scenario at an old address, and the name a renaming. Returning false is
        // harmless before any node has been touched, as the caller then goes over every row.
        if (pass.scenarios[i] != std::pair(scenario, scenario->id) || std::strcmp(name, scenario->name) != 0)
            return false;
        name += std::strlen(name) + 1;
        // Both the former and the new current scenario change their image, and the former one is
        // folded.
        if (scenario == pass.current || scenario == currentScenario)
            rows.insert(i);
        if (scenario->selected >= 1)
            chosen = i;
    }
    pass.current = currentScenario;
    for (int row : rows) {
        const ScnRep* scenario = scenarios[row];
        showScenarioNode(*env.view, rootIndex, row, root->child(row), *scenario, scenario == currentScenario);
    }
    // Looked up after the rows are shown; a null here means that no scenario is selected and the
    // view's selection is left alone.
    selected = chosen < 0 ? nullptr : root->child(chosen);
    return true;
}

void DesignTree::watchScenarioRows()
{
    QTreeWidget* view = env.view;
    if (!view)
        return;
    const QAbstractItemModel* model = view->model();
    auto drop = [this] { scenarioPass_.valid = false; };
    // Rows that come or go in other branches do not matter, so only a parent equal to the
    // remembered root drops the pass.
    auto dropUnder = [this](const QModelIndex& parent) {
        if (scenarioPass_.rootIndex == parent)
            scenarioPass_.valid = false;
    };
    // Only unfolding is watched, not folding: a scenario that is not current has to be folded,
    // while the current one may be either, so folding breaks no rule that the pass relies on.
    watches_ = {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, dropUnder),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, dropUnder),
        QObject::connect(model, &QAbstractItemModel::rowsMoved, view,
                         [dropUnder](const QModelIndex& from, int, int, const QModelIndex& to) {
                             // A move can take rows out of the scenario root or bring them in, so
                             // both ends are checked.
                             dropUnder(from);
                             dropUnder(to);
                         }),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, drop),
        QObject::connect(model, &QAbstractItemModel::modelReset, view, drop),
        QObject::connect(model, &QAbstractItemModel::dataChanged, view,
                         [this](const QModelIndex& first, const QModelIndex& last) { noteScenarioRows(first, last); }),
        QObject::connect(view, &QTreeView::expanded, view,
                         [this](const QModelIndex& index) { noteScenarioRows(index, index); }),
    };
}

void DesignTree::noteScenarioRows(const QModelIndex& first, const QModelIndex& last)
{
    // Changes deeper down, such as those of a scenario's folders, have another parent and are
    // ignored. A change from row 4 to row 6 notes 4, 5 and 6; the set absorbs repeats.
    if (scenarioPass_.valid && scenarioPass_.rootIndex == first.parent())
        for (int row = first.row(); row <= last.row(); ++row)
            scenarioPass_.touched.insert(row);
}

void DesignTree::parkScenarioNodes()
{
    if (QTreeWidgetItem* root = env.findEnvRoot(1002)) {
        QList<QTreeWidgetItem*> nodes = root->takeChildren();
        // takeParked takes from the end, so the list is reversed to give the nodes back in their
        // former order: A, B, C is parked as C, B, A and A comes first. Nodes parked earlier stay
        // behind the new ones and are used up before them. Taking the children out also makes the
        // remembered pass invalid through rowsRemoved.
        std::reverse(nodes.begin(), nodes.end());
        parked_ = nodes + parked_;
    }
}

void DesignTree::dropParkedNodes()
{
    qDeleteAll(parked_);
    parked_.clear();
}

void DesignTree::refreshScenarioNode(bool force)
{
    // Without a current scenario, or before its node exists, nothing is done and the flag stays as
    // it was.
    QTreeWidgetItem* node = currentScenario ? env.findScenarioNode(currentScenario->id) : nullptr;
    if (!node || (!node->isExpanded() && !force))
        return;
    populateScenarioEntities(force);
    // Without singleCatalog the catalog branch is flagged along with the entities.
    if (!database().singleCatalog)
        treeDirtyFlags[kCatalogs] = 1;
}

QTreeWidgetItem* DesignTree::addEntityNode(QTreeWidgetItem* folder, EntScnRep* entity, int kind, int image)
{
    QTreeWidgetItem* node = addChildNode(folder, entity->name, image);
    setEnvData(node, EnvData(kind, entity->id));
    QTreeWidgetItem* selected = entity->selected >= 1 ? node : nullptr;
    if (isUnit(entity)) {
        std::set<const EntScnRep*> visited;
        // A selected member below the unit takes precedence over the unit itself.
        if (QTreeWidgetItem* member = fillUnit(node, entity, visited))
            selected = member;
    }
    return selected;
}

QTreeWidgetItem* DesignTree::addEntityNodes(QTreeWidgetItem* folder, DArray<EntRep>& entities, int kind, int image)
{
    QTreeWidgetItem* selected = nullptr;
    for (EntRep* entity : entities)
        if (listedAtTop(entity))
            if (QTreeWidgetItem* picked = addEntityNode(folder, entity, kind, image))
                selected = picked;
    return selected;
}

void DesignTree::populateScenarioEntities(bool force)
{
    QTreeWidgetItem* node = currentScenario ? env.findScenarioNode(currentScenario->id) : nullptr;
    // The entities folder is the second child, so a node without both folders has nothing to fill.
    if (!node || node->childCount() < 2)
        return;
    QTreeWidgetItem* folder = node->child(1);
    // The folding is noted before the children are replaced and put back afterwards; a selection
    // is passed to the view only when the folder was unfolded.
    const bool expanded = folder->isExpanded();
    QTreeWidgetItem* selected = rebuildChildren(folder, [this](QTreeWidgetItem* built) {
        return addEntityNodes(built, currentScenario->entities, 14, kEntityImage);
    });
    folder->setExpanded(expanded);
    if (expanded)
        selectIfAny(env, selected);
    // The flag takes the value of force: a forced call, as rebuildTrees makes, leaves the branch
    // flagged for the next pass, an unforced one settles it.
    treeDirtyFlags[kScenarioEntities] = force;
}

QTreeWidgetItem* DesignTree::fillUnit(QTreeWidgetItem* unitNode, EntScnRep* unit, std::set<const EntScnRep*>& visited)
{
    // Marked before the members are looked at, which ends the recursion on units that contain each
    // other: if A lists B and B lists A, A is already visited when B's members are gone through,
    // so it is shown there but not filled again.
    visited.insert(unit);
    setNodeImage(unitNode, unit->rec && unit->rec->controllable() ? kExternalUnitImage : kUnitImage);
    QTreeWidgetItem* selectedBelow = nullptr;
    ChildSync how;
    how.record = [](const Base* member) { return EnvData(member->type, member->id); };
    how.image = [](const Base*) { return kEntityImage; };
    // A member that is itself a unit is filled from within the synchronisation; fillUnit then also
    // replaces the entity image given above with a unit's.
    how.changed = [&](QTreeWidgetItem* node, Base* object) {
        auto* member = static_cast<EntScnRep*>(object);
        if (isUnit(member) && !visited.count(member))
            if (QTreeWidgetItem* picked = fillUnit(node, member, visited))
                selectedBelow = picked;
    };
    std::vector<Base*> members(unit->members.begin(), unit->members.end());
    QTreeWidgetItem* selected = syncChildren(unitNode, members, how);
    // A selected direct member goes before one found deeper.
    return selected ? selected : selectedBelow;
}

void DesignTree::populateUnits(QTreeWidgetItem* unitNode, EntScnRep* unit)
{
    // Each call starts with an empty set, as visited guards one walk only.
    std::set<const EntScnRep*> visited;
    selectIfAny(env, fillUnit(unitNode, unit, visited));
}

void DesignTree::populateCatalogs(bool force)
{
    QTreeWidgetItem* node = env.findEnvChild(1004, 1029);
    if (!node)
        return;
    const bool expanded = node->isExpanded();
    // The current scenario's catalog is shown when there is a current scenario, else the
    // database's. The scenario's may be null, and the builder then adds no nodes.
    DArray<EntRep>* catalog = currentScenario ? currentScenario->catalog : &database().catalog;
    node->setText(0, fromLatin1(namedText("lb_entities")));
    QTreeWidgetItem* selected = rebuildChildren(node, [this, catalog](QTreeWidgetItem* built) {
        return catalog ? addEntityNodes(built, *catalog, 63, kCatalogEntryImage) : nullptr;
    });
    node->setExpanded(expanded);
    // As with the scenario entities, a forced call leaves the flag up.
    treeDirtyFlags[kCatalogs] = force;
    selectIfAny(env, selected);
}

void DesignTree::populateContainer(ContainerBranch branch, bool clearOnly)
{
    const Container& c = container(branch);
    QTreeWidgetItem* root = env.findEnvRoot(c.rootId);
    if (!root)
        return;
    root->setText(0, fromLatin1(namedText(c.key)));
    // Returns before the flags are lowered, so clearing a branch does not count as having rebuilt
    // it.
    if (clearOnly) {
        deleteChildren(root);
        return;
    }
    GfxObjList* list = c.list()->getList();
    // Sorted in place before the nodes are matched, so that the nodes follow the names.
    list->sortByName();
    ChildSync how;
    how.record = [&c](const Base* object) { return EnvData(c.kind, object->id); };
    how.image = [&c](const Base*) { return c.image; };
    if (branch == kModelBranch)
        how.changed = [](QTreeWidgetItem* node, Base*) { node->setExpanded(false); };
    selectIfAny(env, syncChildren(root, objectsOf(list), how));
    // The folders come after the container nodes, because populateFolder looks for the current
    // container's node among them. Folders listed in askedFor are not made here.
    for (const Folder& folder : c.folders)
        populateFolder(branch, folder.id);
    treeDirtyFlags[c.flag] = 0;
    // The dialogs' flag is lowered together with the branch's own; left up, it would raise the
    // branch again on the next rebuildTrees.
    for (const OutsideFlag& outside : kOutsideFlags)
        if (outside.branch == c.flag)
            *outside.dirty = 0;
}

void DesignTree::populateFolder(ContainerBranch branch, int folderId)
{
    const Container& c = container(branch);
    const Folder* folder = findFolder(c, folderId);
    BaseObj* owner = c.current();
    // Only the current container has its folders filled, so without one there is nothing to do.
    if (!folder || !owner)
        return;
    const QString text = fromLatin1(namedText(folder->key));
    const std::vector<Base*> items = objectsOf(c.items(owner, folder->itemType));
    QTreeWidgetItem* node = (env.*c.findNode)(owner->id);
    if (!node)
        return;
    // The folder is found by its label, since its node carries no record to tell it by; the text
    // compared must therefore be the same namedText the node was made with.
    QTreeWidgetItem* folderNode = nullptr;
    for (int i = 0; i < node->childCount() && !folderNode; ++i)
        if (node->child(i)->text(0) == text)
            folderNode = node->child(i);
    if (folderNode) {
        setNodeImage(folderNode, kFolderImage);
        clearEnvData(folderNode);
    }
    if (items.empty()) {
        // An empty folder is not shown. Deleting the item also takes it out of its parent, and
        // deleting null does nothing when there was no folder.
        delete folderNode;
        return;
    }
    if (!folderNode)
        folderNode = addChildNode(node, namedText(folder->key), kFolderImage);
    const int ownerId = owner->id;
    ChildSync how;
    // The owner's id goes into the record as well, so an item's node names both the item and the
    // container it belongs to.
    how.record = [folder, ownerId](const Base* item) { return EnvData(folder->itemType, item->id, ownerId); };
    how.image = [folder](const Base*) { return folder->image; };
    how.imageOnReused = true;
    syncChildren(folderNode, items, how);
}

bool DesignTree::populateFlat(int rootId, const std::vector<Base*>& objects, int kind, int image, bool force, bool lazy)
{
    ChildSync how;
    how.record = [kind](const Base* object) { return EnvData(kind, object->id); };
    how.image = [image](const Base*) { return image; };
    how.imageOnReused = true;
    return syncFlat(rootId, objects, how, force, lazy);
}

// The lazy rule: a root that already has children, is folded and is not forced stays as it is. An
// empty root is filled even when folded. The false result tells callers to leave their flag up, so
// the branch is filled on a pass after it is unfolded.
bool DesignTree::syncFlat(int rootId, const std::vector<Base*>& objects, const ChildSync& how, bool force, bool lazy)
{
    QTreeWidgetItem* root = env.findEnvRoot(rootId);
    if (!root || (lazy && root->childCount() > 0 && !root->isExpanded() && !force))
        return false;
    syncChildren(root, objects, how);
    return true;
}

void DesignTree::populateNetworks()
{
    // Right after a database is opened only the root is unfolded; the managers are filled by a
    // later pass, once dbJustOpened has been cleared.
    if (dbJustOpened) {
        if (QTreeWidgetItem* root = env.findEnvRoot(1024))
            root->setExpanded(true);
        return;
    }
    populateHla(false);
    populateStanag(false);
    for (int id : {1037, 1046, 1026})
        populateNetworkManager(id);
}

// Under every item node its attribute and parameter entries.
void DesignTree::populateHla(bool clearOnly)
{
    if (clearRoot(1025, clearOnly))
        return;
    const std::vector<Base*> items = networkItems(FedList::kItemType);
    if (!populateFlat(1025, items, FedList::kItemType, 24, false, true))
        return;
    QTreeWidgetItem* root = env.findEnvRoot(1025);
    // Row i is taken to be the node of items[i], which holds because syncChildren has just fitted
    // the root's children to this same vector. When the lazy rule kept the root, the return above
    // prevents pairing old rows with new items.
    for (size_t i = 0; i < items.size(); ++i)
        populateSomEntries(root->child(int(i)), *static_cast<FedRep*>(items[i]));
}

void DesignTree::populateSomEntries(QTreeWidgetItem* itemNode, const FedRep& item)
{
    rebuildChildren(itemNode, [&item](QTreeWidgetItem* built) {
        // Only entries of member kind get a node. Image 50 marks an active entry and 49 one that
        // is not; the record holds the entry's id and that of its item.
        for (const SomEntry* entry : item.entries)
            if (entry->isMemberKind())
                setEnvData(addChildNode(built, entry->name, entry->active ? 50 : 49), EnvData(88, entry->id, item.id));
        return nullptr;
    });
}

void DesignTree::populateStanag(bool clearOnly)
{
    if (!clearRoot(1066, clearOnly))
        populateFlat(1066, networkItems(125), 125, 57, false, true);
}

bool DesignTree::clearRoot(int rootId, bool clearOnly)
{
    QTreeWidgetItem* root = env.findEnvRoot(rootId);
    if (root && clearOnly)
        deleteChildren(root);
    // True for a missing root too, so a caller that goes on knows the root exists.
    return !root || clearOnly;
}

void DesignTree::populateNetworkManager(int id)
{
    // 1026 gives type 54, 1037 gives 55 and any other id, such as the 1046 of populateCigi, gives
    // 127. The type both selects the items and marks their records.
    const int type = id == 1026 ? 54 : id == 1037 ? 55 : 127;
    populateFlat(id, networkItems(type), type, EnvTree::envImage(id), false, false);
}

std::vector<Base*> DesignTree::networkItems(int type)
{
    return objectsOf(database().networks.getObjList2(type));
}

void DesignTree::populateViewers(bool force)
{
    ViewerList& viewers = database().viewers;
    ChildSync how;
    how.record = [](const Base* object) { return EnvData(kViewerType, object->id); };
    // The active viewer is read once, when the lambda is made. Another viewer can become active
    // while the list stays the same, so reused nodes get their image again too.
    how.image = [active = viewers.getActive()](const Base* object) { return object == active ? 14 : 31; };
    how.imageOnReused = true;
    if (!syncFlat(1036, objectsOf(viewers.getList()), how, force, true))
        return;
    treeDirtyFlags[kViewers] = force;
    // The root is known to exist here, as syncFlat returns false without one. Once unfolded, it no
    // longer falls under the lazy rule.
    env.findEnvRoot(1036)->setExpanded(true);
}

void DesignTree::populateAnalytics(bool force)
{
    // The flag is touched only when the list was filled; a folded root keeps it for a later pass.
    if (populateFlat(1043, objectsOf(database().batches.getList()), 81, 38, force, true))
        treeDirtyFlags[kAnalytics] = force;
}

void DesignTree::populateRNav(bool force)
{
    // Without a current scenario the list is not filled and the flag stays up until there is one.
    if (currentScenario && populateFlat(1054, objectsOf(database().navigation.fplans.getList()), 119, 52, force, true))
        treeDirtyFlags[kRNav] = force;
}

void DesignTree::populateOrbits(bool force)
{
    QTreeWidgetItem* root = env.findEnvRoot(1067);
    if (!root || !currentScenario)
        return;
    const bool expanded = root->isExpanded();
    // The lazy rule again, written out here because this branch does not go through syncFlat.
    if (root->childCount() > 0 && !expanded && !force)
        return;
    const std::vector<Base*> orbits = objectsOf(database().navigation.orbits.getList());
    // The orbits after those the parent lists.
    auto addOrbits = [&orbits](QTreeWidgetItem* parent) {
        QTreeWidgetItem* selected = nullptr;
        // Starts after the nodes already there: with 3 nodes and 5 orbits it adds those at 3 and
        // 4, and with an empty parent it adds all. Nodes already there are not changed, and only
        // added ones can be returned as selected.
        for (size_t i = size_t(parent->childCount()); i < orbits.size(); ++i) {
            QTreeWidgetItem* node = addChildNode(parent, orbits[i]->name, 59);
            setEnvData(node, EnvData(131, orbits[i]->id));
            if (orbits[i]->selected >= 1)
                selected = node;
        }
        return selected;
    };
    QTreeWidgetItem* selected = force ? rebuildChildren(root, addOrbits) : addOrbits(root);
    // An unfolded root loses its surplus nodes from the end: with 5 nodes and 3 orbits the last
    // two are deleted.
    if (expanded)
        while (size_t(root->childCount()) > orbits.size())
            delete root->takeChild(root->childCount() - 1);
    root->setExpanded(expanded);
    if (expanded)
        selectIfAny(env, selected);
    treeDirtyFlags[kOrbits] = force;
}

void DesignTree::expandNavigation()
{
    // Unfolds the root only in the passes after an open, so that a user who folds it later finds
    // it still folded.
    if (!dbJustOpened)
        return;
    if (QTreeWidgetItem* root = env.findEnvRoot(1055))
        root->setExpanded(true);
}
