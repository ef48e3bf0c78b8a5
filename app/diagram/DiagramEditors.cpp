// The diagram pane's click and double click: the editor of what was picked, chosen by the
// diagram shown.

#include <QToolBar>
#include <QTreeWidget>

#include "app/shell/DialogRegistry.h"
#include "navigation/flightplan/FlightPlan.h"
#include "app/shell/TMainApp.h"
#include "core/NamedText.h"
#include "core/Preferences.h"
#include "database/ClassList.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "hla/federation/FedRep.h"
#include "hla/som/OmtRep.h"
#include "hla/federation/forms/TFedSettingProp.h"
#include "hla/som/forms/TOmtProp.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiPkt.h"
#include "interop/lan/SocketRep.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "launch/DiagramOffset.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/ReactRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphList.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "viewers/forms/ViewerDialogs.h"
#include "plugins/SearchPatterns.h"
#include "workspace/WorkspaceState.h"

namespace {

// These three are the commands handed to sendSelection, telling which kind of behaviour was opened
// during a run.
constexpr int kLogicCommand = 1;
constexpr int kKnowledgeCommand = 28;
constexpr int kModelCommand = 38;
constexpr int kGroupType = 7;
constexpr int kEventType = 34;
constexpr int kFactType = 35;
// The value of the double click preference that goes to the definition instead of opening the
// behaviour's dialog.
constexpr int kJumpToDefinition = 0;
constexpr int kTextNote = 71;

// Gives null for a null container, for no selection and for a selection that is not a BaseObj.
// Callers can therefore assign the result straight to currentAttachment, which also drops an older
// pick.
BaseObj* selectedIn(Base* container)
{
    return container ? dynamic_cast<BaseObj*>(container->getSelected()) : nullptr;
}

// The model holding the item shown in the diagram, the item picked in it and no tool armed.
void showModelItem(TMainApp& app, BaseObj& item)
{
    database().models.unselectAll();
    app.memorize();
    // The caller has to make sure the item has an owner model, as it becomes the current model
    // unchecked.
    currentModel = item.ownerModel;
    workspace.currentBehaviour = nullptr;
    app.showModel();
    // The pick is made after the model is shown and the old selection is cleared, so it is the one
    // that stands.
    currentAttachment = &item;
    item.select(1);
    currentTool = -1;
}

bool isReaction(int type)
{
    return type == kEventType || type == kFactType;
}

// The item's own dialog; an event or a fact becomes the current reaction and opens modally.
void openItemEditor(BaseObj& item)
{
    if (isReaction(item.type)) {
        // The modal dialog is opened by name alone, so the reaction has to be current before that
        // call.
        workspace.currentReaction = dynamic_cast<ReactRep*>(static_cast<Base*>(&item));
        DialogRegistry::openModal("TReactProp");
    } else if (const char* className = DialogRegistry::formOfType(item.type)) {
        // A type with no registered form gives null above, and the double click then opens
        // nothing.
        DialogRegistry::openProperties(className, &item);
    }
}

} // namespace

void TMainApp::DrawAreaClick(QObject*)
{
    showCurrentObject();
}

// The common start of the page handlers: it lifts the buttons of the main tool bar and of the
// page's own bar, then forgets the armed tool and the mouse button. Null means that the page has
// no bar of its own to release.
void TMainApp::releaseEditorTools(QToolBar* own)
{
    releaseToolButtons(MainToolBar, nullptr);
    if (own)
        releaseToolButtons(own, nullptr);
    currentTool = 0;
    workspace.mouseButton = 0;
}

namespace {

// A double click on the networks overview opens the settings of the interface pressed.
void openOverviewSettings(Networks& networks)
{
    // The interfaces in the order they are asked, each with its settings dialog and manager.
    const struct {
        int code;
        const char* form;
        BWin* manager;
    } interfaces[] = {
        {Networks::kHla, "THlaProp", &networks.hla},        {Networks::kDis, "TDisProp", &networks.dis},
        {Networks::kStanag, "TStn4586Prop", &networks.stanag}, {Networks::kCigi, "TCigiProp", &networks.cigi},
        {Networks::kLan, "TLanProp", &networks.lan},
    };
    // The overview is tested in its own coordinates, so the diagram's offset is taken off the
    // press point: a press at x 250 with an offset of 50 is tested at 200.
    const int x = workspace.pressPoint.x - getDiagOffsetX();
    const int y = workspace.pressPoint.y - getDiagOffsetY();
    for (const auto& row : interfaces)
        if (networks.pointedByOverview(x, y, row.code)) {
            // The mark is set before the dialog opens, and the return ends the search, so one
            // double click opens one dialog even if two areas overlapped.
            workspace.swallowPress = 1;
            DialogRegistry::openProperties(row.form, row.manager);
            return;
        }
}

}  // namespace

// Sends the double click to one handler. A diagram mode other than 0 goes to the list pages;
// during a run a behaviour may be opened first; otherwise the current object decides.
void TMainApp::DrawAreaDoubleClick(QObject* sender)
{
    workspace.dragStarted = 0;
    // Only the mouse's double click is followed by a press to ignore.
    workspace.skipDiagramPress = sender != nullptr;
    if (diagramMode) {
        envDoubleClick();
        return;
    }
    auto* behaviour = dynamic_cast<BaseBhv*>(workspace.currentBehaviour);
    // During a run, a behaviour that is not a group is opened here if no object of its kind is
    // current yet. If one is, control falls through to the choice by current object below.
    if (simulationActive() && behaviour && !behaviour->isGroup()) {
        const int kind = behaviour->type;
        if ((kind == BaseBhv::kLogicKind && !currentLogic) || (kind == BaseBhv::kKnowledgeKind && !currentKnow)) {
            setDiagramTitle(4, shell.caption(MainShell::kLogics), shell.caption(MainShell::kKnowledge),
                            shell.caption(MainShell::kModels), "", "");
            const bool logic = kind == BaseBhv::kLogicKind;
            // The cast gives null if the behaviour has no definition or one of another class, and
            // currentLogic is then null as well.
            if (logic)
                currentLogic = dynamic_cast<LogkRep*>(behaviour->definition);
            else
                currentKnow = behaviour->definition;
            if (currentEntity)
                markRun(*currentEntity);
            // The name is null when the behaviour has no definition, so the selection is sent
            // either way.
            sendSelection(currentEntity, logic ? kLogicCommand : kKnowledgeCommand,
                          behaviour->definition ? behaviour->definition->name : nullptr);
            memorize();
            // The behaviour is done with, and the early return keeps the logic or knowledge just
            // made current from being double-clicked in the same turn.
            workspace.currentBehaviour = nullptr;
            repaintAll();
            return;
        }
        if (kind == BaseBhv::kModelKind && !currentModel) {
            sendSelection(currentEntity, kModelCommand, nullptr);
            memorize();
            // The dialog is opened while the behaviour is still current; it is cleared on the next
            // line.
            openBehaviorProp();
            workspace.currentBehaviour = nullptr;
            repaintAll();
            return;
        }
    }
    // The order of these tests is the rule. Several objects can be current at once, for example an
    // entity together with its scenario, and the first match takes the click. The entity must
    // therefore stand before the scenario, and what is opened from an entity before the entity.
    const InteractionState& ws = workspace;
    if (ws.currentLogic)
        logicDoubleClick(sender);
    else if (ws.currentKnowledge)
        knowledgeDoubleClick(sender);
    else if (ws.currentModel)
        modelDoubleClick(sender);
    else if (ws.currentGraph)
        graphDoubleClick();
    else if (ws.currentNetItem)
        networksDoubleClick(sender);
    else if (ws.currentViewer)
        viewersDoubleClick(sender);
    else if (ws.currentBatch)
        batchesDoubleClick(sender);
    else if (ws.currentFlightPlan)
        flightPlansDoubleClick(sender);
    else if (ws.currentOrbit)
        orbitsDoubleClick(sender);
    else if (ws.currentPattern)
        patternDoubleClick();
    else if (ws.currentSqlDb)
        sqlDbDoubleClick(sender);
    else if (ws.currentEntity)
        entityDoubleClick(sender);
    else if (ws.currentScenario)
        scenarioDoubleClick(sender);
    // Runs after whichever handler was chosen, and also when none was, so handlers need not
    // refresh the pane themselves. The early returns above skip it.
    showCurrentObject();
}

void TMainApp::envDoubleClick()
{
    Database& db = database();
    const int page = diagramMode;
    // A list page: its selected object of the type becomes current and is shown.
    auto showPicked = [](GfxObjList* list, int type, auto show) {
        // A page without a list is treated like one with nothing picked, and both give false. The
        // pointer is taken before unselectAll, since the selection can no longer be asked
        // afterwards.
        auto* picked = list ? dynamic_cast<BaseObj*>(list->getSelectedOfType(type)) : nullptr;
        if (!picked)
            return false;
        list->unselectAll();
        show(picked);
        return true;
    };
    switch (page) {
    case 1024:
        openOverviewSettings(db.networks);
        break;
    case 1002:
        // The result is assigned before it is tested, so a double click on an empty spot leaves no
        // scenario current.
        currentScenario = dynamic_cast<ScnRep*>(db.getSelected(17));
        if (currentScenario) {
            db.unselectAll();
            showScenario();
            workspace.swallowPress = 1;
        }
        break;
    case 1005:
        // The plain static_cast here and in the cases below rests on getSelectedOfType, which was
        // asked for just this type.
        showPicked(db.logics.getList(), LogkRep::kType, [this](BaseObj* logic) {
            currentLogic = static_cast<LogkRep*>(logic);
            showLogic();
        });
        break;
    case 1016:
        showPicked(db.knowledges.getList(), KnowRep::kType, [this](BaseObj* knowledge) {
            // Knowledge is held as a plain BaseObj and needs no cast here; knowledgeDoubleClick
            // casts it back to KnowRep.
            currentKnow = knowledge;
            showKnowledge();
        });
        break;
    case 1020:
        showPicked(db.models.getList(), ModelRep::kType, [this](BaseObj* model) {
            currentModel = model;
            showModel();
        });
        break;
    case 1022:
        showPicked(db.graphs.getList(), GraphRep::kType, [this](BaseObj* graph) {
            currentGraph = static_cast<GraphRep*>(graph);
            showGraph();
        });
        break;
    case 1045:
        showPicked(db.patterns.getList(), PatternRep::kType, [this](BaseObj* pattern) {
            currentPattern = static_cast<PatternRep*>(pattern);
            showPattern();
        });
        break;
    case 1048:
        // The one page that uses the result of showPicked: with no schema picked, it opens the
        // general dialog instead of doing nothing.
        if (!showPicked(db.sqlDbs.getList(), SqlDbRep::kType, [this](BaseObj* schema) {
                currentSqlDb = static_cast<SqlDbRep*>(schema);
                showSqlDb();
            })) {
            DialogRegistry::openModal("TSqlProp");
            workspace.swallowPress = 1;
        }
        break;
    case 1027:
    case 1029:
        // Both pages pick an entity of the current scenario. The entity is taken before the
        // scenario's selection is cleared, and with none picked currentEntity becomes null.
        if (ScnRep* scenario = currentScenario) {
            currentEntity = dynamic_cast<EntRep*>(scenario->getSelected());
            if (currentEntity) {
                scenario->unselectAll(1112);
                showEntity("");
                workspace.swallowPress = 1;
            }
        }
        break;
    case 1030:
    case 1031:
    case 1032:
        // A routine list opens its routines, a class its code.
        if (auto list = dynamic_cast<RoutineList*>(db.classes.getSelected())) {
            DialogRegistry::openProperties("TRoutineProp", list);
            workspace.swallowPress = 1;
        } else if (BaseCode* code = db.classes.selectedCode()) {
            DialogRegistry::openCodeWindow(code);
            workspace.swallowPress = 1;
        }
        break;
    default:
        break;
    }
}

// During a run the scenario's hook is opened in place of its property dialog. The database is
// marked as modified on both paths.
void TMainApp::scenarioDoubleClick(QObject*)
{
    releaseEditorTools(nullptr);
    if (simulationActive()) {
        workspace.swallowPress = 1;
        currentScenario->openHook();
    } else {
        DialogRegistry::openProperties("TScnProp", currentScenario);
    }
    database().modified = 1;
    repaintAll();
}

// A group behaviour opens in place. Logic, knowledge and model behaviours go to their definition
// or their dialog by preference and run state. Anything else is looked up in the entity's own
// selection.
void TMainApp::entityDoubleClick(QObject* sender)
{
    releaseEditorTools(TB_Ent);
    EntRep* entity = currentEntity;
    auto* behaviour = dynamic_cast<BaseBhv*>(workspace.currentBehaviour);
    const bool jump = preferences_.doubleClickMode == kJumpToDefinition;
    if (behaviour && behaviour->isGroup()) {
        entity->showBhv(behaviour);
    } else if (behaviour && (behaviour->type == BaseBhv::kLogicKind || behaviour->type == BaseBhv::kKnowledgeKind)) {
        const bool logic = behaviour->type == BaseBhv::kLogicKind;
        BaseObj* definition = behaviour->definition;
        if (simulationActive()) {
            behaviour->replayMonitor(-10);
            // A behaviour may have no definition; the label is then empty and a null name is sent.
            setObjectLabels(namedText(logic ? "lb_logic" : "lb_knowledge"), definition ? definition->name : "");
            sendSelection(entity, logic ? kLogicCommand : kKnowledgeCommand, definition ? definition->name : nullptr);
            if (definition)
                definition->fade();
            designTree->rebuildTrees(false);
        } else if (jump) {
            // The jump clears the old selection in the list, drops the behaviour and the
            // attachment, and then makes the definition current, so the next double click goes to
            // the logic or knowledge handler.
            if (logic)
                database().logics.unselectAll();
            else
                database().knowledges.unselectAll();
            memorize();
            workspace.currentBehaviour = nullptr;
            currentAttachment = nullptr;
            if (logic) {
                currentLogic = dynamic_cast<LogkRep*>(definition);
                showLogic();
            } else {
                currentKnow = definition;
                showKnowledge();
            }
            // Must return here: the clearing further down would wipe the logic or knowledge that
            // was just made current.
            return;
        } else {
            currentAttachment = behaviour;
            openBehaviorProp();
        }
        // DrawAreaDoubleClick asks for a current logic or knowledge before the entity, so either
        // must be null for the next double click to come back here.
        if (logic)
            currentLogic = nullptr;
        else
            currentKnow = nullptr;
    } else if (behaviour && behaviour->type == BaseBhv::kModelKind) {
        // While running, the diagram's entry has sent the selection and opened the behaviour.
        BaseObj* item = behaviour->definition;
        // A jump needs a definition that belongs to a model, and no run in progress. If one of
        // these is missing, the behaviour just becomes the attachment, and its dialog opens when
        // the preference is not to jump and nothing runs.
        if (jump && item && item->ownerModel && !simulationActive()) {
            showModelItem(*this, *item);
            return;
        }
        currentAttachment = behaviour;
        if (!jump && !simulationActive())
            openBehaviorProp();
    } else {
        currentAttachment = selectedIn(entity);
        const int type = currentAttachment ? currentAttachment->type : 0;
        if (!currentAttachment) {
            // An empty spot means going up. During a run in a behaviour diagram this is left to
            // the group-up command; otherwise the parent of the open behaviour is opened, if there
            // is one.
            if (simulationActive() && isBehaviorDiagram())
                sl_grpupClick(sender);
            else if (BaseObj* open = entity->getOpenBhv(kAnyType))
                entity->openParent(open->type);
        } else if (isReaction(type) || type == kEntryPoint || type == kExitPoint || type == kTextNote) {
            // Other picked types open nothing here but stay the current attachment.
            openItemEditor(*currentAttachment);
        }
    }
    // Asked after the work above, which may have opened or left a group, so the two buttons follow
    // the final state.
    const bool groupOpen = entity->getOpenBhv(kAnyType) != nullptr;
    enableToolButton(MainToolBar, "sl_ungroup", groupOpen);
    enableToolButton(MainToolBar, "sl_grpup", groupOpen);
    database().modified = 1;
    showCurrentObject();
}

void TMainApp::logicDoubleClick(QObject* sender)
{
    releaseEditorTools(TB_Lgk);
    LogkRep* logic = currentLogic;
    currentAttachment = selectedIn(logic);
    // Inside a group, a double click on an empty spot goes up one level.
    if (logic->depth() && !currentAttachment) {
        // The open group must be fetched before groupUp leaves it. It then becomes the selected
        // item one level higher, or the logic itself does if there was no open group.
        GroupRep* left = logic->getOpenGroup();
        logic->groupUp(1);
        currentAttachment = left ? static_cast<BaseObj*>(left) : logic;
        currentAttachment->select(1);
        // At depth 0 there is nothing further up, so the button goes off; while still nested it
        // stays on.
        if (!logic->depth())
            enableToolButton(MainToolBar, "sl_grpup", 0);
        refreshAll();
        // Moving between levels returns before the modified mark, unlike opening a group further
        // down.
        return;
    }
    if (!currentAttachment) {
        if (simulationActive()) {
            GoBack();
        } else {
            // Picks the tree root with the same number that envDoubleClick uses for the list of
            // logics, so leaving the logic lands on that list.
            DesignEnv->setCurrentItem(designTree->env.findEnvRoot(1005));
            sel_environment();
        }
        return;
    }
    // A picked group is entered when the call has a sender. Without one, the group goes to its
    // item editor like any other item.
    if (currentAttachment->type == kGroupType && sender) {
        logic->openGroup(currentAttachment);
        enableToolButton(MainToolBar, "sl_grpup", 1);
        logic->refresh();
        refreshAll();
    } else {
        openItemEditor(*currentAttachment);
    }
    database().modified = 1;
}

void TMainApp::knowledgeDoubleClick(QObject*)
{
    releaseEditorTools(TB_Knw);
    auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
    currentAttachment = selectedIn(knowledge);
    // With nothing picked, an open context counts as picked, so a double click on an empty spot
    // closes it. The page itself is left by a further double click, when no context is open.
    if (!currentAttachment && knowledge)
        currentAttachment = knowledge->getOpenContext();
    if (!currentAttachment) {
        if (simulationActive()) {
            GoBack();
        } else {
            DesignEnv->setCurrentItem(designTree->env.findEnvRoot(1016));
            sel_environment();
        }
        return;
    }
    if (auto* context = dynamic_cast<CntxtRep*>(currentAttachment)) {
        // The old state is kept because it decides all that follows. Closing an open context
        // enables the three tools again; opening one disables them and enables the property
        // button.
        const bool closing = context->open != 0;
        context->open = closing ? 0 : 1;
        for (const char* tool : {"sl_context", "sl_kepoint", "sl_kxpoint"})
            enableToolButton(TB_Knw, tool, closing);
        if (!closing)
            enableToolButton(MainToolBar, "sl_prop", 1);
        // Runs on opening and closing alike, so no rule stays selected from before.
        context->unselectRules();
    } else {
        openItemEditor(*currentAttachment);
    }
    database().modified = 1;
}

void TMainApp::modelDoubleClick(QObject*)
{
    releaseEditorTools(TB_Mdl);
    currentAttachment = selectedIn(currentModel);
    // A model has no level to go up to, so an empty spot leaves the page at once: back during a
    // run, otherwise to the list of models.
    if (!currentAttachment) {
        if (simulationActive()) {
            GoBack();
        } else {
            DesignEnv->setCurrentItem(designTree->env.findEnvRoot(1020));
            sel_environment();
        }
        return;
    }
    openItemEditor(*currentAttachment);
    database().modified = 1;
}

void TMainApp::graphDoubleClick()
{
    releaseEditorTools(TB_Gph);
    GraphRep* graph = currentGraph;
    currentAttachment = selectedIn(graph);
    // An open curve family stands in for a missing pick, so an empty spot first closes the family
    // and does not leave the graph.
    if (!currentAttachment && graph)
        currentAttachment = graph->getOpenCurves();
    if (!currentAttachment) {
        // Outside a run, leaving the graph also resets its curves and puts the tools back to the
        // closed state: families and charts can be added, plots cannot.
        if (!simulationActive() && graph) {
            graph->resetCurves();
            enableToolButton(TB_Gph, "sl_pplot", 0);
            enableToolButton(TB_Gph, "sl_curves", 1);
            enableToolButton(TB_Gph, "sl_chart", 1);
            database().modified = 1;
        }
        // Unlike the logic, knowledge and model pages, this goes to the list during a run too.
        DesignEnv->setCurrentItem(designTree->env.findEnvRoot(1022));
        sel_environment();
        return;
    }
    if (auto* family = dynamic_cast<CurvesRep*>(currentAttachment)) {
        // Opening a family turns the family and chart tools off and the plot and group-up tools
        // on; closing it does the reverse. The property button is enabled on opening and left
        // alone on closing.
        const bool closing = family->open != 0;
        family->open = closing ? 0 : 1;
        enableToolButton(TB_Gph, "sl_curves", closing);
        enableToolButton(TB_Gph, "sl_chart", closing);
        enableToolButton(TB_Gph, "sl_pplot", !closing);
        enableToolButton(MainToolBar, "sl_grpup", !closing);
        if (!closing)
            enableToolButton(MainToolBar, "sl_prop", 1);
        family->unselectCurves();
        family->updateScreen();
    } else if (currentAttachment->type == ChartRep::kType) {
        // A picked chart leaves the chart tool as the one enabled of the three, before its dialog
        // opens.
        enableToolButton(TB_Gph, "sl_pplot", 0);
        enableToolButton(TB_Gph, "sl_curves", 0);
        enableToolButton(TB_Gph, "sl_chart", 1);
        workspace.swallowPress = 1;
        openPropertyDialog("TChartProp", currentAttachment);
    }
    database().modified = 1;
}

namespace {

// The dialog of a picked network item and the tool bar its double click releases, by type.
struct NetItemEditor {
    int type;
    const char* form;   // none: the tool bar is released only
    bool designOnly;    // nothing opens while the simulation runs
    // A member pointer, so the table can be a constant made before any window exists; the bar is
    // looked up in the window at the double click. Null means that no bar of its own is released.
    QToolBar* TMainApp::*bar;
};

// A federation has no row here: its window depends on whether a run is in progress, so
// networksDoubleClick handles it separately.
constexpr NetItemEditor kNetItemEditors[] = {
    {StnDef::kType, "TStnDefProp", false, &TMainApp::TB_Stn},
    {CigiPkt::kType, "TCigiPktProp", false, &TMainApp::TB_Cgi},
    {StnMsg::kType, "TStnMsgProp", true, &TMainApp::TB_Stn},
    {2, "TPointProp", false, nullptr},
    {3, "TPointProp", false, nullptr},
    {SocketRep::kType, "TSocketProp", false, &TMainApp::TB_Lan},
    {PduList::kItemType, nullptr, false, &TMainApp::TB_Dis},
};

// A double click on nothing of a manager's page opens its settings.
void openSectionSettings(Networks& networks)
{
    const int section = networks.shownSection;
    // This section has no manager in the table below. Its form is one of the startup forms, so it
    // is fetched and opened, and if it is not found nothing happens.
    if (section == OmtRep::kType) {
        if (auto* form = dynamic_cast<TOmtProp*>(DialogRegistry::startupFormOf("TOmtProp")))
            form->open();
        return;
    }
    const struct {
        int section;
        const char* form;
        BWin* manager;
    } managers[] = {
        {FedList::kItemType, "THlaProp", &networks.hla}, {StnMsg::kType, "TStn4586Prop", &networks.stanag},
        {PduList::kItemType, "TDisProp", &networks.dis}, {SocketRep::kType, "TLanProp", &networks.lan},
        {CigiPkt::kType, "TCigiProp", &networks.cigi},
    };
    // A section without a row opens nothing.
    for (const auto& row : managers)
        if (row.section == section)
            DialogRegistry::openProperties(row.form, row.manager);
}

} // namespace

void TMainApp::networksDoubleClick(QObject*)
{
    // These items are recognised by their class and finished here, before the networks object is
    // needed.
    if (auto* omtItem = dynamic_cast<OmtRep*>(currentAttachment)) {
        releaseEditorTools(TB_Hla);
        // Basic and simple kinds are data types and share one dialog; the other kinds go to the
        // object dialog.
        const bool dataType = omtItem->kind == kOmtBasic || omtItem->kind == kOmtSimple;
        DialogRegistry::openProperties(dataType ? "TOmtDataProp" : "TOmtObjProp", omtItem);
        database().modified = 1;
        return;
    }
    releaseEditorTools(nullptr);
    Networks* networks = workspace.currentNetItem;
    if (!networks)
        return;
    BaseObj* picked = currentAttachment;
    if (!picked) {
        // With nothing picked there is no item to tell which tool bar to release, so the section
        // shown decides it.
        if (networks->shownSection == FedList::kItemType)
            releaseEditorTools(TB_Hla);
        else if (networks->shownSection == StnDef::kType)
            releaseEditorTools(TB_Stn);
        openSectionSettings(*networks);
        return;
    }
    if (picked->type == FedRep::kType) {
        releaseEditorTools(TB_Hla);
        // During a run the federation gets its runtime window instead of the property dialog.
        if (simulationActive())
            openFedRuntimeWindow(*picked);
        else
            DialogRegistry::openProperties("TFedProp", picked);
    }
    for (const NetItemEditor& row : kNetItemEditors)
        if (row.type == picked->type) {
            // The bar is released even when the row has no form or its form is held back by a run.
            releaseEditorTools(row.bar ? this->*row.bar : nullptr);
            if (row.form && !(row.designOnly && simulationActive()))
                DialogRegistry::openProperties(row.form, picked);
        }
    database().modified = 1;
}

void TMainApp::viewersDoubleClick(QObject*)
{
    releaseEditorTools(TB_Vwr);
    // The pick is the current attachment as it stands; unlike the logic or model handler, this one
    // does not read the selection again.
    if (currentAttachment && currentAttachment->type == ViewerRep::kType)
        openViewerProp(dynamic_cast<ViewerRep*>(currentAttachment));
}

// A picked batch opens its dialog.
void TMainApp::batchesDoubleClick(QObject*)
{
    releaseEditorTools(TB_Bat);
    BaseObj* picked = currentAttachment;
    // Anything other than a batch returns before the modified mark.
    if (!picked || picked->type != BatchRep::kType)
        return;
    openItemEditor(*picked);
    database().modified = 1;
}

void TMainApp::flightPlansDoubleClick(QObject*)
{
    releaseEditorTools(TB_Fpl);
    FPlanList* plans = workspace.currentFlightPlan;
    // A plan takes precedence over a point. A picked point opens nothing and just has the next
    // press swallowed; with neither picked, the database is not marked.
    if (Base* plan = plans->getSelectedOfType(FlightPlan::kType))
        DialogRegistry::openProperties("TFPlanProp", plan);
    else if (plans->getSelectedOfType(FlightPoint::kType))
        workspace.swallowPress = 1;
    else
        return;
    database().modified = 1;
}

void TMainApp::orbitsDoubleClick(QObject*)
{
    releaseEditorTools(TB_Orb);
    // The list is used without a null test, which holds because DrawAreaDoubleClick comes here
    // when it is set.
    if (Base* orbit = workspace.currentOrbit->getSelectedOfType(OrbitRep::kType)) {
        DialogRegistry::openProperties("TOrbitProp", orbit);
        database().modified = 1;
    }
}

void TMainApp::patternDoubleClick()
{
    releaseEditorTools(TB_Ptn);
    PatternRep* pattern = currentPattern;
    currentAttachment = selectedIn(pattern);
    // As with curves in a graph, an open formation stands in for a missing pick, so an empty spot
    // closes it.
    if (!currentAttachment && pattern)
        currentAttachment = pattern->getOpenFormation();
    if (!currentAttachment) {
        // Outside a run this brings the pattern back to its closed state: formations can be added,
        // slots cannot. The page is not left.
        if (pattern && !simulationActive()) {
            pattern->resetFormations();
            enableToolButton(TB_Ptn, "sl_form", 1);
            enableToolButton(TB_Ptn, "sl_fslot", 0);
        }
    } else if (auto* formation = dynamic_cast<FormPattern*>(currentAttachment)) {
        // Opening a formation swaps the formation tool for the slot tool and enables group-up;
        // closing swaps them back.
        const bool closing = formation->open != 0;
        formation->open = closing ? 0 : 1;
        enableToolButton(TB_Ptn, "sl_form", closing);
        enableToolButton(TB_Ptn, "sl_fslot", !closing);
        enableToolButton(MainToolBar, "sl_grpup", !closing);
        if (!closing)
            enableToolButton(MainToolBar, "sl_prop", 1);
        // The slot selection is dropped before the slots are computed anew.
        formation->clearSlotSelection();
        formation->computeSlots();
    } else if (currentAttachment->type == SearchPathRep::kType && currentScenario) {
        openSearchPath(currentScenario, currentAttachment);
    }
    database().modified = 1;
}

void TMainApp::sqlDbDoubleClick(QObject*)
{
    releaseEditorTools(TB_Sql);
    currentAttachment = selectedIn(currentSqlDb);
    // An empty spot stands for the schema itself and opens its dialog, so there is no way back to
    // the list from here.
    if (currentAttachment)
        openItemEditor(*currentAttachment);
    else
        DialogRegistry::openProperties("TSqlDbProp", currentSqlDb);
    database().modified = 1;
}
