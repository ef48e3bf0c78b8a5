/*
 * Closes the dialogs open on objects that are about to leave the database, and keeps the related
 * selection count, modified flag and current-container pointers. closeDialogsWithin and closeItems
 * call each other through closeAll, so the walk goes down from a container to its items, and to
 * theirs in turn, before the container's own dialogs are closed. keepForUndelete runs that walk
 * before it pushes the object on the undelete store. Nothing here deletes an object.
 */
#include "app/diagram/EraseSupport.h"

#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/Repository.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "database/Undelete.h"
#include "editors/behaviour/forms/BehaviourDialog.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "viewers/ViewerList.h"
#include "workspace/WorkspaceState.h"

namespace {

// A logic's items are reached only through the kinds in this list, so a kind left out would keep
// its dialogs open.
constexpr int kLogicItemKinds[] = {5, 70, 73, 6, 9, 10, 11, 13, 8, 7, 71};
constexpr int kModelItemKinds[] = {18, 40, 106, 105, 46};
constexpr int kBehaviourKinds[] = {15, 16, 39};

void closeAll(GfxObjList* items)
{
    // A null list counts as empty, so callers pass on the result of a lookup unchecked.
    if (!items)
        return;
    for (BaseObj* item : *items)
        closeDialogsWithin(*item);
}

void closeItems(Base& object)
{
    // The first cast that succeeds decides which lists are walked; an object of no listed class
    // goes straight to its points.
    if (auto* logic = dynamic_cast<LogkRep*>(&object)) {
        for (int kind : kLogicItemKinds) {
            // The logic's list is refilled by the next call: the items are taken first.
            GfxObjList items("closeItems");
            for (BaseObj* item : *logic->getObjList(kind, kAnyType))
                items.add(item);
            closeAll(&items);
        }
    } else if (auto* knowledge = dynamic_cast<KnowRep*>(&object)) {
        closeAll(&knowledge->contexts.members);
        closeAll(&knowledge->labels);
    } else if (auto* context = dynamic_cast<CntxtRep*>(&object)) {
        for (RuleRep* rule : context->rules)
            closeDialogsWithin(*rule);
    } else if (auto* model = dynamic_cast<ModelRep*>(&object)) {
        // The list returned by getAll is held by a temporary that lives until the end of the
        // statement, long enough for closeAll.
        for (int kind : kModelItemKinds)
            closeAll(model->getAll(kind).get());
        closeAll(&model->labels);
    } else if (auto* graph = dynamic_cast<GraphRep*>(&object)) {
        closeAll(graph->getAll(kAnyType).get());
    } else if (auto* pattern = dynamic_cast<PatternRep*>(&object)) {
        closeAll(pattern->getAll(kAnyType).get());
    } else if (auto* schema = dynamic_cast<SqlDbRep*>(&object)) {
        schema->closeTableWindows();
    } else if (auto* entity = dynamic_cast<EntRep*>(&object)) {
        for (int kind : kBehaviourKinds) {
            closeAll(entity->bhvList(kind));
            closeAll(entity->labelList(kind));
        }
        // A unit's members leave with it.
        for (EntScnRep* member : entity->members)
            closeDialogsWithin(*member);
    }
    // This stands outside the chain above, so nodes reached as items have their points handled
    // too. A point that reports itself is skipped, else the recursion would not end.
    if (auto* node = dynamic_cast<BaseObj*>(&object))
        for (int kind : {kEntryPoint, kExitPoint})
            if (PointRep* point = node->getPoint(kind); point && point != &object)
                closeDialogsWithin(*point);
}

} // namespace

void closeDialogsWithin(Base& object)
{
    closeItems(object);
    BehaviourDialog::closeDialogsOn(object);
}

void closeScenarioDialogs(ScnRep& scenario)
{
    for (EntRep* entity : scenario.entities)
        closeDialogsWithin(*entity);
    // The database's own catalog is shared, so its entries keep their dialogs when one scenario
    // goes.
    if (scenario.catalog && scenario.catalog != &database().catalog)
        for (EntRep* entity : *scenario.catalog)
            closeDialogsWithin(*entity);
    BehaviourDialog::closeDialogsOn(scenario);
}

void keepForUndelete(Base& object)
{
    closeDialogsWithin(object);
    undeleteObj.push(&object);
}

int selectedCount(Base& owner)
{
    // No list at all counts as zero selected.
    const auto all = owner.getAllSelected();
    return all ? all->nbElem() : 0;
}

void markModified()
{
    if (repositoryMode)
        repository().modified = 1;
    else
        database().modified = 1;
}

void dropDiagramOwners()
{
    // Only the pointers are cleared, the objects stay alive. The current scenario and entity are
    // left as they are.
    currentLogic = nullptr;
    currentKnow = nullptr;
    currentModel = nullptr;
    currentGraph = nullptr;
    currentNetworks = nullptr;
    currentViewers = nullptr;
    currentBatches = nullptr;
    currentPattern = nullptr;
    currentFlightPlans = nullptr;
    currentOrbits = nullptr;
    currentSqlDb = nullptr;
}
