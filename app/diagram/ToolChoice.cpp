// The tool choice commands of the diagram tool bars: what the next press into the diagram
// places, and the point, rule, batch activation and procedure manager commands that act at once.

#include <QToolBar>

#include <memory>
#include <string>

#include "app/shell/TMainApp.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiPkt.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/RoutineList.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "navigation/Navigation.h"
#include "viewers/ViewerList.h"
#include "workspace/InteractionState.h"

namespace {

// What an armed tool does to the shown diagram: true when the diagram is redrawn after.
using ToolEffect = bool (*)(InteractionState&);

// The current container's items unselected by its unselect-all.
template <auto Current, auto UnselectAll>
bool unselectCurrent(InteractionState& ws)
{
    // With no current object the tool stays armed, because sel_tool has already set it; false
    // merely skips the redraw.
    if (!(ws.*Current))
        return false;
    ((ws.*Current)->*UnselectAll)();
    return true;
}

// The diagram redrawn when the current object is shown, its selection kept.
template <auto Current>
bool redrawShown(InteractionState& ws)
{
    return ws.*Current != nullptr;
}

// For the batch bar's text and batch tools: it looks at no current object, so arming them redraws
// in every case.
bool redraw(InteractionState&)
{
    return true;
}

// One row of the tool table. The bar is a pointer to member because the table is constexpr and
// exists before the main window; runToolChoice resolves it against its own object.
struct ToolChoice {
    QToolBar* TMainApp::*bar;
    const char* button;
    int tool;
    ToolEffect effect;
};

using WS = InteractionState;
// Each constant is a separate instantiation tied to one current object, so a row can't unselect
// the items of another diagram. kNetworks differs: it redraws but leaves the selection as it is.
constexpr ToolEffect kLogic = unselectCurrent<&WS::currentLogic, &LogkRep::unselect>;
constexpr ToolEffect kKnowledge = unselectCurrent<&WS::currentKnowledge, &BaseObj::unselect>;
constexpr ToolEffect kModel = unselectCurrent<&WS::currentModel, &BaseObj::unselect>;
constexpr ToolEffect kGraph = unselectCurrent<&WS::currentGraph, &GraphRep::unselect>;
constexpr ToolEffect kEntity = unselectCurrent<&WS::currentEntity, &EntRep::unselect>;
constexpr ToolEffect kPattern = unselectCurrent<&WS::currentPattern, &PatternRep::unselect>;
constexpr ToolEffect kSqlDb = unselectCurrent<&WS::currentSqlDb, &SqlDbRep::unselect>;
constexpr ToolEffect kFlightPlans = unselectCurrent<&WS::currentFlightPlan, &FPlanList::unselectAll>;
constexpr ToolEffect kOrbits = unselectCurrent<&WS::currentOrbit, &OrbitList::unselectAll>;
constexpr ToolEffect kNetworks = redrawShown<&WS::currentNetItem>;

// Searched from the top by button name, so a name must occur once. Tool numbers may repeat: 71
// serves the text buttons of five bars. Rows with redrawShown keep the selection, as sl_pplot
// does, while sl_curves on the same bar clears it. The 47 of sl_pplot equals kPointTool in
// PlotWindows.cpp, and the two must stay equal.
constexpr ToolChoice kToolChoices[] = {
    {&TMainApp::TB_Lgk, "sl_task", 5, kLogic},
    {&TMainApp::TB_Lgk, "sl_state", 70, kLogic},
    {&TMainApp::TB_Lgk, "sl_lwatch", 73, kLogic},
    {&TMainApp::TB_Lgk, "sl_action", 6, kLogic},
    {&TMainApp::TB_Lgk, "sl_trans", 8, kLogic},
    {&TMainApp::TB_Lgk, "sl_choice", 9, kLogic},
    {&TMainApp::TB_Lgk, "sl_synchro", 10, kLogic},
    {&TMainApp::TB_Lgk, "sl_splitter", 11, kLogic},
    {&TMainApp::TB_Lgk, "sl_delay", 13, kLogic},
    {&TMainApp::TB_Lgk, "sl_ltext", 71, kLogic},
    {&TMainApp::TB_Knw, "sl_context", 29, kKnowledge},
    {&TMainApp::TB_Knw, "sl_ktext", 71, kKnowledge},
    {&TMainApp::TB_Mdl, "sl_component", 18, kModel},
    {&TMainApp::TB_Mdl, "sl_object", 40, kModel},
    {&TMainApp::TB_Mdl, "sl_simulink", 105, kModel},
    {&TMainApp::TB_Mdl, "sl_matlab", 46, kModel},
    {&TMainApp::TB_Mdl, "sl_glstudio", 106, kModel},
    {&TMainApp::TB_Mdl, "sl_mtext", 71, kModel},
    {&TMainApp::TB_Gph, "sl_curves", 42, kGraph},
    {&TMainApp::TB_Gph, "sl_pplot", 47, redrawShown<&WS::currentGraph>},
    {&TMainApp::TB_Gph, "sl_chart", 80, kGraph},
    {&TMainApp::TB_Ent, "sl_etext", 71, kEntity},
    {&TMainApp::TB_Bat, "sl_btext", 71, redraw},
    {&TMainApp::TB_Bat, "sl_batch", 81, redraw},
    {&TMainApp::TB_Hla, "sl_aObj", 96, kNetworks},
    {&TMainApp::TB_Hla, "sl_aInt", 97, kNetworks},
    {&TMainApp::TB_Stn, "sl_aMsg", 125, kNetworks},
    {&TMainApp::TB_Dis, "sl_aPdu", 55, kNetworks},
    {&TMainApp::TB_Lan, "sl_plug", 54, kNetworks},
    {&TMainApp::TB_Cgi, "sl_cPkt", 127, kNetworks},
    {&TMainApp::TB_Ptn, "sl_form", 99, kPattern},
    {&TMainApp::TB_Ptn, "sl_fslot", 100, redrawShown<&WS::currentPattern>},
    {&TMainApp::TB_Sql, "sl_table", 103, kSqlDb},
    {&TMainApp::TB_Fpl, "sl_fplan", 119, kFlightPlans},
    {&TMainApp::TB_Orb, "sl_orbit", 131, kOrbits},
    {&TMainApp::TB_Orb, "sl_orbitTle", 135, kOrbits},
};

// The viewer buttons and the kind of viewer each one places.
constexpr struct {
    const char* button;
    // Stored in nextKind of the current viewer object. It isn't the row's position: sl_vwgls is
    // the sixth row but has kind 9.
    int kind;
} kViewerTools[] = {{"sl_vwconsole", 0}, {"sl_vwuser", 1}, {"sl_vwogl", 2}, {"sl_vwvp", 3},  {"sl_vwge", 4},
                    {"sl_vwgls", 9},     {"sl_vwtrt", 10}, {"sl_vwqt", 11}, {"sl_vwjqt", 12}, {"sl_vwsln", 13}};
// Shared by all viewer buttons; which viewer is meant travels separately in nextKind.
constexpr int kViewerTool = 65;
constexpr int kBatchActivation = 2;

// The point buttons of the bars, in the order the point commands toggle them.
constexpr const char* kEntryButtons[] = {"sl_lepoint", "sl_kepoint", "sl_eepoint", "sl_cepoint"};
// The positions must match kEntryButtons: choosePointTool releases by index, with 0 for logic, 1
// for knowledge, 2 for an entity and 3 for a network item.
constexpr const char* kExitButtons[] = {"sl_lxpoint", "sl_kxpoint", "sl_expoint", "sl_cxpoint"};

// Taking the array by reference fixes its length at four, so a list of another length doesn't
// compile.
bool isPointButton(const std::string& button, const char* const (&buttons)[4])
{
    for (const char* name : buttons)
        if (button == name)
            return true;
    return false;
}

// An entity's attached logic or knowledge, which takes entry and exit points.
bool takesPoints(const BaseObj* object)
{
    // A null object casts to null and is answered with false, so callers need no check of their
    // own.
    const auto* behaviour = dynamic_cast<const BaseBhv*>(object);
    return behaviour && (behaviour->isKindOf(BaseBhv::kLogicKind) || behaviour->isKindOf(BaseBhv::kKnowledgeKind));
}

} // namespace

// Tries the tool table, then the viewers, then the commands that act at once. True means that the
// name was recognised, not that anything changed: sl_eProc returns true even with no class
// selected. False leaves the button to the caller.
bool TMainApp::runToolChoice(const std::string& button)
{
    for (const ToolChoice& choice : kToolChoices)
        if (button == choice.button) {
            sel_tool(this->*choice.bar, choice.button, choice.tool, choice.effect);
            return true;
        }
    for (const auto& viewer : kViewerTools)
        if (button == viewer.button) {
            sel_viewer(viewer.button, viewer.kind);
            return true;
        }
    if (isPointButton(button, kEntryButtons))
        sel_epoint(nullptr);
    else if (isPointButton(button, kExitButtons))
        sel_xpoint(nullptr);
    else if (button == "sl_rule")
        sel_rule(nullptr);
    else if (button == "sl_bstart")
        sl_bstartClick(nullptr);
    else if (button == "sl_eProc")
        sl_eProcClick(nullptr);
    else
        return false;
    return true;
}

// Arms the tool when pressToolButton answers nonzero and clears it otherwise. For sl_task a press
// sets tool 5, unselects the current logic and redraws; an answer of 0 sets tool 0 and does
// nothing more.
void TMainApp::sel_tool(QToolBar* bar, const char* button, int tool, bool (*effect)(InteractionState&))
{
    InteractionState& ws = workspace;
    ws.currentTool = pressToolButton(bar, button) ? tool : 0;
    // The tool is tested first, so that letting a button go never runs the effect and the
    // selection survives.
    if (ws.currentTool != 0 && effect(ws))
        showCurrentObject();
}

void TMainApp::sel_viewer(const char* button, int kind)
{
    InteractionState& ws = workspace;
    ws.currentTool = pressToolButton(TB_Vwr, button) ? kViewerTool : 0;
    if (!ws.currentViewer)
        return;
    // Must be set before the redraw and before the next press into the diagram, since the tool
    // number alone doesn't tell the viewers apart.
    ws.currentViewer->nextKind = kind;
    showCurrentObject();
}

// Adds a point at once when something suitable is selected, otherwise leaves the kind armed as the
// tool. With a logic node selected, an entry command calls givePoint, releases sl_lepoint and ends
// with tool 0; with nothing selected, the tool stays kEntryPoint.
void TMainApp::choosePointTool(int kind)
{
    InteractionState& ws = workspace;
    QToolBar* bar = currentDiagramToolBar();
    const auto& buttons = kind == kEntryPoint ? kEntryButtons : kExitButtons;
    int pressed = 0;
    // Stops at the first button that answers nonzero. If all four answer 0, pressed ends as 0 and
    // the tool is cleared.
    for (const char* button : buttons)
        if ((pressed = pressToolButton(bar, button)) != 0)
            break;
    ws.currentTool = pressed ? kind : 0;
    if (!ws.currentLogic && !ws.currentEntity && !ws.currentKnowledge && !ws.currentNetItem)
        return;
    if (kind == kExitPoint && ws.currentTool == 0)
        return;
    // Logic goes before knowledge when both are set. The cast gives both branches a common type,
    // and the result is null when just an entity or a network item is current.
    BaseObj* diagram = ws.currentLogic ? static_cast<BaseObj*>(ws.currentLogic) : ws.currentKnowledge;
    if (auto* node = diagram ? dynamic_cast<BaseObj*>(diagram->getSelected()) : nullptr) {
        givePoint(node, kind);
        // The point has been given, so the button and the tool are reset together; otherwise the
        // next press would still find the point tool armed.
        releaseToolButton(bar, buttons[ws.currentLogic ? 0 : 1]);
        ws.currentTool = 0;
    } else if (auto* attached = ws.currentEntity ? dynamic_cast<BaseObj*>(ws.currentEntity->getSelected()) : nullptr) {
        // An attached object that is neither logic nor knowledge gets no point, yet the button is
        // still released and the tool cleared.
        if (takesPoints(attached))
            addPoint(kind, 0);
        releaseToolButton(bar, buttons[2]);
        ws.currentTool = 0;
    } else if (auto* packet = ws.currentNetItem
                                  ? dynamic_cast<CigiPkt*>(ws.currentNetItem->getSelectedOfType(CigiPkt::kType))
                                  : nullptr) {
        // The database is marked as modified only when the packet reports that it took the point.
        if (packet->addPoint(kind))
            database().modified = 1;
        releaseToolButton(bar, buttons[3]);
        ws.currentTool = 0;
    }
    showCurrentObject();
}

void TMainApp::sel_epoint(QObject*)
{
    choosePointTool(kEntryPoint);
}

void TMainApp::sel_xpoint(QObject*)
{
    choosePointTool(kExitPoint);
}

void TMainApp::sel_rule(QObject*)
{
    newRule(nullptr);
    database().modified = 1;
    showCurrentObject();
}

// With a batch selected, the press activates it immediately and the tool falls back to 0. Without
// one, kBatchActivation stays armed.
void TMainApp::sl_bstartClick(QObject*)
{
    InteractionState& ws = workspace;
    ws.currentTool = pressToolButton(TB_Bat, "sl_bstart") ? kBatchActivation : 0;
    if (!ws.currentBatch)
        return;
    // A selected item that isn't a batch, or no selection, casts to null and leaves the tool
    // armed.
    if (auto* batch = dynamic_cast<BatchRep*>(ws.currentBatch->members.getSelected()); batch && ws.currentTool) {
        releaseToolButton(TB_Bat, "sl_bstart");
        ws.currentTool = 0;
        ws.currentBatch->setActive(batch);
    }
    showCurrentObject();
}

void TMainApp::sl_eProcClick(QObject*)
{
    // No selected class casts to null. A class that already has a routine list is left alone,
    // since assigning a new one would destroy its routines.
    auto* cls = dynamic_cast<ClassDef*>(database().classes.getSelected());
    if (!cls || cls->methods)
        return;
    cls->methods = std::make_unique<RoutineList>(cls, cls->name);
    database().modified = 1;
    refreshAll();
}
