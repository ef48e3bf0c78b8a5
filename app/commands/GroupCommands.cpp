// The selection commands of the shown diagram: select all, make a group, return to the parent
// level, ungroup, the next connector shape and the default shape.

#include <QApplication>

#include <vector>

#include "app/shell/TMainApp.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "database/Undelete.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "viewers/ViewerList.h"
#include "workspace/InteractionState.h"

namespace {

constexpr int kAll = 99999;
constexpr int kMultiTool = 26;
constexpr int kGroupType = 7;

// Selects what the page or diagram shows inside the widest rectangle; 1 when one was shown.
template <class Shown>
bool selectAllOf(Shown* shown)
{
    if (!shown)
        return false;
    shown->selectInRect(-kAll, -kAll, kAll, kAll);
    return true;
}

bool selectAllOnPage(int page)
{
    Database& db = database();
    switch (page) {
    case 1005: return selectAllOf(&db.logics);
    case 1016: return selectAllOf(&db.knowledges);
    case 1020: return selectAllOf(&db.models);
    case 1022: return selectAllOf(&db.graphs);
    case 1045: return selectAllOf(&db.patterns);
    case 1048: return selectAllOf(&db.sqlDbs);
    case 1054: return selectAllOf(&db.navigation.fplans);
    case 1055: return selectAllOf(&db.navigation);
    case 1067: return selectAllOf(&db.navigation.orbits);
    default: return false;
    }
}

bool selectAllInDiagram()
{
    InteractionState& ws = workspace;
    return selectAllOf(ws.currentLogic) || selectAllOf(ws.currentKnowledge) || selectAllOf(ws.currentModel) ||
           selectAllOf(ws.currentGraph) || selectAllOf(ws.currentPattern) || selectAllOf(ws.currentSqlDb) ||
           (ws.currentViewer && selectAllOf(&ws.currentViewer->members)) ||
           (ws.currentBatch && selectAllOf(&ws.currentBatch->members)) ||
           selectAllOf(ws.currentFlightPlan) || selectAllOf(ws.currentOrbit) || selectAllOf(ws.currentNetItem) ||
           selectAllOf(ws.currentEntity) ||
           selectAllOf(ws.currentScenario);
}

void cycleConnectors(BaseObj* node)
{
    for (ArrowRep* link : exitLinksOf(node))
        if (link)
            link->cycleKind();
}

} // namespace

void TMainApp::sel_selectall(QObject*)
{
    if (QApplication::activeWindow() != this)
        return;
    if (workspace.diagramMode)
        selectAllOnPage(workspace.diagramMode);
    else if (selectAllInDiagram())
        workspace.currentTool = kMultiTool;
    refreshAll();
}

void TMainApp::sel_group(QObject*)
{
    if (currentLogic)
        newGroup(0, 0, 0, nullptr);
    else if (currentEntity)
        newBehaviorGroup(0, 0, nullptr);
    database().modified = 1;
    showCurrentObject();
}

void TMainApp::sl_grpupClick(QObject*)
{
    if (LogkRep* logic = currentLogic) {
        logic->unselect();
        GroupRep* open = logic->groupUp(1);
        currentAttachment = open ? static_cast<BaseObj*>(open) : logic;
        if (open)
            open->select(1);
    } else if (auto* knowledge = dynamic_cast<KnowRep*>(workspace.currentKnowledge)) {
        if (CntxtRep* context = knowledge->getOpenContext()) {
            context->open = 0;
            context->unselectRules();
            enableToolButton(MainToolBar, "sl_grpup", 0);
            enableToolButton(TB_Knw, "sl_epoint", 1);
            enableToolButton(TB_Knw, "sl_xpoint", 1);
        }
    } else if (workspace.currentGraph) {
        if (workspace.currentGraph->getOpenCurves()) {
            workspace.currentGraph->closeCurves();
            enableToolButton(MainToolBar, "sl_grpup", 0);
        }
    } else if (workspace.currentPattern) {
        if (workspace.currentPattern->getOpenFormation()) {
            workspace.currentPattern->closeFormations();
            enableToolButton(MainToolBar, "sl_grpup", 0);
        }
    } else if (EntRep* entity = currentEntity) {
        // The entity shows the parent of its open group, selected once.
        const int kind = diagramAttachmentKind();
        if (entity->getOpenBhv(kind))
            entity->openParent(kind);
    }
    refreshAll();
}

void TMainApp::sel_ungroup(QObject*)
{
    if (LogkRep* logic = currentLogic) {
        auto* group = dynamic_cast<GroupRep*>(logic->getSelected());
        if (group && group->type == kGroupType) {
            group->ungroup();
            workspace.currentTool = kMultiTool;
        } else if (logic->depth()) {
            // The level is left before its group is dissolved, so that no open path names it.
            GroupRep* open = logic->getOpenGroup();
            GroupRep* parent = logic->groupUp(1);
            if (open) {
                open->ungroup();
                workspace.currentTool = kMultiTool;
            }
            currentAttachment = parent ? static_cast<BaseObj*>(parent) : logic;
            currentAttachment->select(1);
        }
        logic->groups.purgeMembers();
        database().modified = 1;
    } else if (EntRep* entity = currentEntity) {
        // The group goes into the undelete store whole: the entity lets it go without deleting it.
        BaseObj* shown = workspace.currentBehaviour ? workspace.currentBehaviour : currentBehaviorAttachment();
        auto* group = dynamic_cast<BaseBhv*>(shown);
        if (group && group->isGroup()) {
            if (shown == currentBehaviorAttachment())
                entity->openParent(group->type);
            undeleteObj.push(group);
            group->ungroup();
            entity->takeBhv(group);
            workspace.currentBehaviour = nullptr;
        }
    }
    currentAttachment = nullptr;
    refreshAll();
}

void TMainApp::sel_connector(QObject*)
{
    if (LogkRep* logic = currentLogic) {
        Base* selected = logic->getSelected();
        if (auto* link = dynamic_cast<LinkRep*>(selected))
            link->cycleKind();
        else
            cycleConnectors(dynamic_cast<BaseObj*>(selected));
    } else if (EntRep* entity = currentEntity) {
        auto* selected = dynamic_cast<BaseObj*>(entity->getSelected());
        if (selected && (selected->type == BaseBhv::kLogicKind || selected->type == BaseBhv::kKnowledgeKind))
            cycleConnectors(selected);
    }
    database().modified = 1;
    refreshAll();
}

void TMainApp::sl_revertClick(QObject*)
{
    if (currentAttachment)
        currentAttachment->defaultSize();
    showCurrentObject();
}
