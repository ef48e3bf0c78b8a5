/*
 * Turns a runtime tree list, whose links are handles, into tree widget items. DesignTree first has
 * the list brought up to date, by a plugin if one is bound and else by the built-in builder, then
 * fills the view only if the list is flagged as changed. A hold flag suspends the filling until
 * releaseRuntimeTree.
 */
#include "workspace/forms/RuntimeTree.h"

#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <set>

#include "core/Handles.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/entities/EntScnRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/RtTree.h"
#include "workspace/forms/DesignTree.h"

namespace {

constexpr int kEntityKind = 14;
constexpr int kMaxDepth = 32;

struct RuntimeFill {
    // Entries already entered, starting with the list itself, so a handle that leads back to an
    // ancestor can't recurse without end. A repeated entry still gets a node, but no children.
    std::set<const RtTreeEntry*> met;

    // The nodes of the list's entries, built apart from the view so that they go in at once.
    QList<QTreeWidgetItem*> nodes(const RtTreeEntry& list, int depth)
    {
        QList<QTreeWidgetItem*> built;
        const auto* handles = static_cast<const uint32_t*>(handleTarget(list.entries));
        // The count comes from the list, so it is capped by the number of handles there are.
        const int64_t count = std::min<int64_t>(list.count, handleCount());
        for (int64_t i = 0; handles && i < count; ++i) {
            auto* entry = static_cast<RtTreeEntry*>(handleTarget(handles[i]));
            const auto* player = entry ? static_cast<const EntScnRep*>(handleTarget(entry->player)) : nullptr;
            if (!player)
                break;
            auto* node = built.emplace_back(new QTreeWidgetItem);
            // The main window renames the entity when the node is edited in place.
            node->setFlags(node->flags() | Qt::ItemIsEditable);
            // The name may fill its array with no terminating zero, so its length is bounded by
            // the array.
            node->setText(0, QString::fromLatin1(entry->name, qsizetype(strnlen(entry->name, sizeof entry->name))));
            setEnvData(node, EnvData(kEntityKind, player->id));
            setNodeImage(node, entry->image);
            setNodeSelectedImage(node, entry->image);
            // The top entries are at depth 1, so the deepest nodes built are at depth 32. Depth is
            // tested before the insert, so an entry stopped by the cap is not marked as entered.
            if (entry->count > 0 && depth < kMaxDepth && met.insert(entry).second)
                node->addChildren(nodes(*entry, depth + 1));
            // Entries after a break are not reached and keep their flag.
            entry->changed = 0;
        }
        return built;
    }
};

} // namespace

bool fillRuntimeTree(RtTreeEntry* list, QTreeWidget* tree, QTreeWidgetItem* parent)
{
    if (!list || list->changed == 0)
        return false;
    if (parent)
        deleteChildren(parent);
    else
        tree->clear();
    RuntimeFill fill{{list}};
    const QList<QTreeWidgetItem*> built = fill.nodes(*list, 1);
    if (parent)
        parent->addChildren(built);
    else
        tree->addTopLevelItems(built);
    list->changed = 0;
    return true;
}

// Returns 0 when the view is missing, hidden or held, and 1 otherwise, even if no node was
// rebuilt.
int DesignTree::populateRuntimeTree()
{
    if (!runtimeView || !runtimeView->isVisible() || runtimeTreeHeld)
        return 0;
    ScnRep* scenario = currentScenario;
    const Plugin& plugins = database().plugins;
    // A bound plugin is called even without a scenario; the built-in list needs one.
    if (plugins.bound(Plugin::kEntList))
        plugins.call(Plugin::kEntList, nullptr, scenario, 0);
    else if (scenario)
        builtinRuntimeList.build(*scenario);
    if (scenario && scenario->runtimeTree) {
        const bool sorted = scenario->runtimeSorted == 1;
        if (runtimeView->isSortingEnabled() != sorted)
            runtimeView->setSortingEnabled(sorted);
        // Sorted again only after a rebuild; an unchanged list leaves the nodes as they are.
        if (fillRuntimeTree(scenario->runtimeTree, runtimeView, nullptr) && sorted)
            runtimeView->sortByColumn(0, Qt::AscendingOrder);
    }
    return 1;
}

// Reduces the selection to the current item, then lets populateRuntimeTree fill the view again.
void DesignTree::releaseRuntimeTree()
{
    if (runtimeView) {
        QTreeWidgetItem* primary = runtimeView->currentItem();
        runtimeView->clearSelection();
        if (primary)
            primary->setSelected(true);
    }
    runtimeTreeHeld = false;
}

void DesignTree::clearRuntimeTree()
{
    if (runtimeView)
        runtimeView->clear();
    builtinRuntimeList.forget();
}
