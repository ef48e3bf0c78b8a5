#pragma once

// The rebuild of the design tree: one dirty flag per branch, the driver that runs the flagged
// branches, and the branches of scenarios, scenario entities, catalogs, containers with their
// item folders, the Distribution managers and the flat lists.

#include <QList>
#include <QMetaObject>
#include <QPersistentModelIndex>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "workspace/RuntimeTreeList.h"
#include "workspace/forms/EnvTree.h"

template <class T>
class DArray;
class BaseObj;
class EntRep;
class EntScnRep;
class FedRep;
class GfxObjList;
class ScnRep;

class DesignTree {
public:
    // The branches in the order the driver tests their flags.
    enum Branch {
        kScenarios, kScenarioEntities, kCatalogs, kLogics, kKnowledge, kModels, kGraphs, kViewers,
        kAnalytics, kPatterns, kRNav, kOrbits, kSqlDbs, kBranchCount
    };

    explicit DesignTree(QTreeWidget* view);
    ~DesignTree();
    DesignTree(const DesignTree&) = delete;
    DesignTree& operator=(const DesignTree&) = delete;

    void rebuildTrees(bool force);
    // Deletes the listed branches' children and flags every branch.
    void clearEnvTree();
    void setAllDirty();

    void populateScenarios(bool clearOnly);
    // Takes the scenario nodes out of the view; the next fills make their new nodes of them, as
    // if new, and dropParkedNodes deletes those left.
    void parkScenarioNodes();
    void dropParkedNodes();
    void refreshScenarioNode(bool force);
    void populateScenarioEntities(bool force);
    void populateUnits(QTreeWidgetItem* unitNode, EntScnRep* unit);
    void populateCatalogs(bool force);

    void populateLogics(bool clearOnly) { populateContainer(kLogicBranch, clearOnly); }
    void populateKnowledge(bool clearOnly) { populateContainer(kKnowledgeBranch, clearOnly); }
    void populateModels(bool clearOnly) { populateContainer(kModelBranch, clearOnly); }
    void populateGraphs(bool clearOnly) { populateContainer(kGraphBranch, clearOnly); }
    void populatePatterns(bool clearOnly) { populateContainer(kPatternBranch, clearOnly); }
    void populateSqlDbs(bool clearOnly) { populateContainer(kSqlBranch, clearOnly); }
    void populateLogicFolder(int folderId) { populateFolder(kLogicBranch, folderId); }
    void populateKnowledgeFolder(int folderId) { populateFolder(kKnowledgeBranch, folderId); }
    void populateModelFolder(int folderId) { populateFolder(kModelBranch, folderId); }
    void populateGraphFolder(int folderId) { populateFolder(kGraphBranch, folderId); }
    void populatePatternFolder(int folderId) { populateFolder(kPatternBranch, folderId); }
    void populateSqlFolder(int folderId) { populateFolder(kSqlBranch, folderId); }

    void populateNetworks();
    void populateHla(bool clearOnly);
    void populateStanag(bool clearOnly);
    void populateNetworkManager(int id);
    void populateCigi() { populateNetworkManager(1046); }

    void populateViewers(bool force);
    void populateAnalytics(bool force);
    void populateRNav(bool force);
    void populateOrbits(bool force);
    void expandNavigation();

    // The runtime tree from the current scenario's runtime tree list, which the EntList
    // plug-in supplies or else the built-in list: 1 when it ran, 0 while the runtime view is
    // hidden or held (RuntimeTree.cpp).
    int populateRuntimeTree();
    // The runtime view's selection down to its primary node; the hold is cleared.
    void releaseRuntimeTree();
    // The runtime view emptied and the built-in list forgotten, so that the next pass refills.
    void clearRuntimeTree();

    EnvTree env;
    QTreeWidget* runtimeView = nullptr;
    // Set while the user holds a selection in the runtime view: refills leave it alone.
    bool runtimeTreeHeld = false;
    RuntimeTreeList builtinRuntimeList;
    uint16_t treeDirtyFlags[kBranchCount] = {};
    // Set by the open command when a database has just been loaded; the main timer clears it.
    int dbJustOpened = 0;

    // The six container kinds.
    enum ContainerBranch { kLogicBranch, kKnowledgeBranch, kModelBranch, kGraphBranch, kPatternBranch, kSqlBranch };

private:
    // The scenario branch as its last pass left it: the root, the scenarios in order with their
    // ids and names, and the current one. Until the view says otherwise, every node shows its
    // scenario's name and image and is folded unless current; the rows it said were changed or
    // unfolded since are noted.
    struct ScenarioPass {
        QTreeWidgetItem* root = nullptr;
        QPersistentModelIndex rootIndex;
        std::vector<std::pair<const ScnRep*, int>> scenarios;
        // Each name followed by a NUL.
        std::string names;
        const ScnRep* current = nullptr;
        std::set<int> touched;
        bool valid = false;
    };
    // Rows added, taken out or moved under the scenario root, or the view's model laid out or
    // reset, make the next pass go over every row.
    void watchScenarioRows();
    // The rows from first to last when they are the scenario root's.
    void noteScenarioRows(const QModelIndex& first, const QModelIndex& last);
    // Every row: the nodes there made to show their scenarios, new ones added, the rest deleted;
    // the node of the last selected scenario.
    QTreeWidgetItem* fillScenarioRows(QTreeWidgetItem* root);
    void rememberScenarioPass(QTreeWidgetItem* root);
    // Only the rows that can differ from what the last pass left: those noted, the former and the
    // new current scenario's; false when the scenarios or the rows changed otherwise.
    bool refreshChangedScenarioRows(QTreeWidgetItem* root, QTreeWidgetItem*& selected);

    void populateContainer(ContainerBranch branch, bool clearOnly);
    void populateFolder(ContainerBranch branch, int folderId);
    // A flat list under a root: the lazy rule, every child the image; false when the root is
    // missing or the lazy rule kept it.
    bool populateFlat(int rootId, const std::vector<Base*>& objects, int kind, int image, bool force, bool lazy);
    bool syncFlat(int rootId, const std::vector<Base*>& objects, const ChildSync& how, bool force, bool lazy);
    // The HLA and STANAG 4586 roots' clear-only call; true when there is nothing to fill.
    bool clearRoot(int rootId, bool clearOnly);
    void populateSomEntries(QTreeWidgetItem* itemNode, const FedRep& item);
    // The networks' items of the type, sorted by name.
    static std::vector<Base*> networkItems(int type);
    QTreeWidgetItem* fillUnit(QTreeWidgetItem* unitNode, EntScnRep* unit, std::set<const EntScnRep*>& visited);
    QTreeWidgetItem* addEntityNode(QTreeWidgetItem* folder, EntScnRep* entity, int kind, int image);
    // The nodes of the entities shown at the top of a folder; the last selected one.
    QTreeWidgetItem* addEntityNodes(QTreeWidgetItem* folder, DArray<EntRep>& entities, int kind, int image);

    // Parked scenario nodes, the next to take last.
    QList<QTreeWidgetItem*> parked_;
    ScenarioPass scenarioPass_;
    std::vector<QMetaObject::Connection> watches_;
};

// The objects of a list as the synchronisation takes them.
std::vector<Base*> objectsOf(const GfxObjList* list);
