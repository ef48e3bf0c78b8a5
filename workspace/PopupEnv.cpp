/*
 * Fills one shared menu for either tree, clearing it first so that items of the previous opening
 * become stale. Design items run the standard commands of PopupMenu, while runtime items come back
 * to onRuntimeItem, which toggles options on the current scenario and marks its runtime list as
 * changed.
 */
#include "workspace/PopupEnv.h"

#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "plugins/RtTree.h"

namespace {

// Not the diagram's kind: the tree menu offers no select all.
constexpr int kTreeKind = 0;

} // namespace

void PopupEnv::buildDesignPopup(Base* object)
{
    clear();
    if (!object)
        return;
    // The object must be set before the standard items are added, because the rename item depends
    // on it.
    setObject(object);
    addStandardItems(kTreeKind, object, false, true, false);
}

void PopupEnv::buildRuntimePopup(Base* item, std::function<void()> refreshTree)
{
    clear();
    refreshTree_ = std::move(refreshTree);
    const ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    setObject(item);
    const PopupHandler handler = [this](const PopupItem& clicked) { onRuntimeItem(clicked); };
    addItem(Caption::ofKey("lb_refresh"), kRefresh)->onClick = handler;
    addCheckItem(Caption::ofKey("lb_treeView"), kTreeView, scenario->runtimeTreeView != 0)->onClick = handler;
    addCheckItem(Caption::ofKey("lb_sorted"), kSorted, scenario->runtimeSorted != 0)->onClick = handler;
}

void PopupEnv::onRuntimeItem(const PopupItem& item)
{
    // The scenario of the click, which may not be the one the menu was built for.
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    switch (item.tag) {
    case kRefresh: break;
    case kTreeView: scenario->runtimeTreeView = !scenario->runtimeTreeView; break;
    case kSorted: scenario->runtimeSorted = !scenario->runtimeSorted; break;
    // An unknown tag leaves before the list is marked as changed.
    default: return;
    }
    // RuntimeTreeList::build doesn't take its early exit while this flag is set, so its next call
    // rebuilds the entries.
    if (scenario->runtimeTree)
        scenario->runtimeTree->changed = 1;
    if (item.tag == kRefresh && refreshTree_)
        refreshTree_();
}

PopupEnv& popupEnv()
{
    static PopupEnv menu;
    return menu;
}
