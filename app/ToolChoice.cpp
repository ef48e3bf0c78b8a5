// The tool choice commands of the logic and knowledge tool bars: what the next press into the
// diagram places, and the point and rule commands that act at once.

#include <QToolBar>

#include <string>

#include "app/TMainApp.h"
#include "database/Database.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "workspace/InteractionState.h"

namespace {

// Pairs a tool button's name with the number that currentTool takes while the button is down.
struct ToolChoice {
    const char* button;
    int tool;
};

constexpr ToolChoice kLogicTools[] = {{"sl_task", 5},    {"sl_state", 70},    {"sl_lwatch", 73},
                                      {"sl_action", 6},  {"sl_trans", 8},     {"sl_choice", 9},
                                      {"sl_synchro", 10}, {"sl_splitter", 11}, {"sl_delay", 13}};
constexpr ToolChoice kKnowledgeTools[] = {{"sl_context", 29}};

// The point buttons of the bars, in the order the point commands toggle them.
constexpr const char* kEntryButtons[] = {"sl_lepoint", "sl_kepoint", "sl_eepoint", "sl_cepoint"};
constexpr const char* kExitButtons[] = {"sl_lxpoint", "sl_kxpoint", "sl_expoint", "sl_cxpoint"};

} // namespace

// Returns true when the name was one of this file's commands, so the caller can try others on
// false. The tables are searched first: sl_state, for example, chooses tool 70 with the current
// logic as container.
bool TMainApp::runToolChoice(const std::string& button)
{
    for (const ToolChoice& choice : kLogicTools)
        if (button == choice.button) {
            sel_tool(TB_Lgk, choice.button, choice.tool, workspace.currentLogic);
            return true;
        }
    for (const ToolChoice& choice : kKnowledgeTools)
        if (button == choice.button) {
            sel_tool(TB_Knw, choice.button, choice.tool, workspace.currentKnowledge);
            return true;
        }
    if (button == "sl_lepoint" || button == "sl_kepoint")
        sel_epoint(nullptr);
    else if (button == "sl_lxpoint" || button == "sl_kxpoint")
        sel_xpoint(nullptr);
    else if (button == "sl_rule")
        sel_rule(nullptr);
    else
        return false;
    return true;
}

// A press result of 0 means the button is no longer down, and currentTool goes back to 0. The
// container may be null; it loses its selection only when a tool was really chosen, so letting a
// tool go keeps the selected item.
void TMainApp::sel_tool(QToolBar* bar, const char* button, int tool, BaseObj* container)
{
    InteractionState& ws = workspace;
    ws.currentTool = pressToolButton(bar, button) ? tool : 0;
    if (container && ws.currentTool != 0) {
        container->unselect();
        showCurrentObject();
    }
}

// Serves both point commands; kind picks the set of buttons and is also the tool number.
void TMainApp::choosePointTool(int kind)
{
    InteractionState& ws = workspace;
    QToolBar* bar = currentDiagramToolBar();
    const auto& buttons = kind == kEntryPoint ? kEntryButtons : kExitButtons;
    int pressed = 0;
    // The current bar holds its own variant of the button, so the names are tried in turn until
    // one reports that it is down. If none does, pressed stays 0 and no tool is chosen.
    for (const char* button : buttons)
        if ((pressed = pressToolButton(bar, button)) != 0)
            break;
    ws.currentTool = pressed ? kind : 0;
    if (!ws.currentLogic && !ws.currentEntity && !ws.currentKnowledge && !ws.currentNetItem)
        return;
    if (kind == kExitPoint && ws.currentTool == 0)
        return;
    // Not built yet: the points of an entity's attachments and of the networks' packets.
    BaseObj* diagram = ws.currentLogic ? static_cast<BaseObj*>(ws.currentLogic) : ws.currentKnowledge;
    // A selected node gets its point at once, and the tool is then dropped, button and currentTool
    // together. With no diagram or no selected node the tool stays chosen for the next press.
    if (auto* node = diagram ? dynamic_cast<BaseObj*>(diagram->getSelected()) : nullptr) {
        givePoint(node, kind);
        // Index 0 is the logic bar's button and 1 the knowledge bar's, so the order of the two
        // arrays must not change.
        releaseToolButton(bar, buttons[ws.currentLogic ? 0 : 1]);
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

// Acts at once and leaves currentTool as it was, since there is nothing to place.
void TMainApp::sel_rule(QObject*)
{
    newRule(nullptr);
    database().modified = 1;
    showCurrentObject();
}
