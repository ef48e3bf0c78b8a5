// The presses, releases and drags of the diagrams of nodes and links: the logics, knowledge,
// models, graphs, patterns and entities, with their placement tools, their point tools and the
// text notes they hold.

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/diagram/DiagramPress.h"
#include "app/shell/TMainApp.h"
#include "database/Database.h"
#include "database/OperObj.h"
#include "database/StateObj.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "launch/RtcBlock.h"
#include "launch/WarnBox.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "workspace/InteractionState.h"

using namespace diagram_press;

namespace {

// The same value as kLinkTool: dragDiagram looks up the object being placed with
// getSelectedOfType(currentTool), so a placement tool that is to drag its new object must carry
// that object's type number.
constexpr int kLinkType = 8;
constexpr int kActionType = 6;
constexpr int kTaskType = 5;
constexpr int kGroupType = 7;
constexpr int kTextTool = 71;
// Not a placement: this tool and kSlotTool work through openObjectTool at the press and through
// toolMove during the drag.
constexpr int kPointsTool = 47;
constexpr int kSlotTool = 100;

DiagramOwner logicOwner(LogkRep* logic)
{
    DiagramOwner owner = objectOwner(logic);
    owner.countSelected = [logic] { return logic->countSelected(kAnyType); };
    // Gives dragDiagram a direct answer on each drag step, so it does not count the selected items
    // there.
    owner.severalSelected = [logic] { return logic->severalSelected(); };
    owner.swallowRaises = false;
    return owner;
}

// Takes the owner by value, changes that copy and returns it, so a kind can wrap objectOwner in a
// single expression.
DiagramOwner withTypes(DiagramOwner owner, std::vector<int> ownTypes, std::vector<int> updatedTypes,
                       bool moveToolEnds = false)
{
    owner.ownTypes = std::move(ownTypes);
    owner.updatedTypes = std::move(updatedTypes);
    owner.moveToolEnds = moveToolEnds;
    return owner;
}

DiagramOwner knowledgeOwner(BaseObj* knowledge)
{
    // Type 30 is updated after a click but is not an own type, so a swallowed press may still
    // raise its count, while it skips type 29.
    return withTypes(objectOwner(knowledge), {29}, {29, 30});
}

DiagramOwner modelOwner(BaseObj* model)
{
    // The same five types appear in modelTools and modelDrag; a new kind of model item has to be
    // added in all three places to be placed, updated and dragged alike.
    const std::vector<int> types = {18, 40, 106, 105, 46};
    return withTypes(objectOwner(model), types, types);
}

DiagramOwner graphOwner(GraphRep* graph)
{
    // The last argument ends the move tool with the release, since graphDrag leaves it armed.
    return withTypes(objectOwner(graph), {42, 80}, {42, 80}, true);
}

DiagramOwner patternOwner(PatternRep* pattern)
{
    return withTypes(objectOwner(pattern), {99, 123}, {99, 123}, true);
}

DiagramOwner entityOwner(EntRep* entity)
{
    DiagramOwner owner = objectOwner(entity);
    // After a swallowed press the selected item keeps its count. The type lists stay empty, as
    // entityMouseUp refreshes the whole entity instead of one clicked item.
    owner.swallowRaises = false;
    return owner;
}

std::function<void(int, int)> note(TMainApp& main, Base* container)
{
    // The container is fixed when the tools are built, that is at the press, and not looked up
    // again when the note is created.
    return [&main, container](int x, int y) { main.newTextNote(container, x, y); };
}

PressTools logicTools(TMainApp& main)
{
    PressTools tools;
    tools.bar = main.TB_Lgk;
    // The link starts at the task or group under the press.
    auto link = [&main](int x, int y) {
        LogkRep* logic = workspace.currentLogic;
        if (Base* source = logic->pointedBy(x, y, kNarrowHit);
            source && (source->type == kTaskType || source->type == kGroupType)) {
            // A source that is already selected keeps the rest of the selection; otherwise the
            // logic is cleared first, so that the source is the only item selected when newLink
            // runs.
            if (source->selected < 1)
                logic->unselect();
            source->select(1);
        }
        // Runs also when no task or group lies under the press; the selection is then left as the
        // earlier steps made it.
        main.newLink(x, y, nullptr);
    };
    tools.placements = {{5, "sl_task", item(main, &TMainApp::newTask)},
                        {70, "sl_state", item(main, &TMainApp::newState)},
                        {73, "sl_lwatch", item(main, &TMainApp::newWatcher)},
                        {6, "sl_action", item(main, &TMainApp::newAction)},
                        {kLinkTool, "sl_trans", link},
                        {9, "sl_choice", item(main, &TMainApp::newChoice)},
                        {10, "sl_synchro", item(main, &TMainApp::newSynchro)},
                        {11, "sl_splitter", item(main, &TMainApp::newSplitter)},
                        {13, "sl_delay", item(main, &TMainApp::newDelay)},
                        {kTextTool, "sl_ltext", note(main, workspace.currentLogic)}};
    // Placing may release the tool, so selecting first lets the selection step still see the armed
    // tool and leave the selection alone.
    tools.selectsFirst = true;
    return tools;
}

PressTools knowledgeTools(TMainApp& main)
{
    PressTools tools;
    tools.bar = main.TB_Knw;
    // Type 30 has no placement here, although knowledgeDrag accepts it as a dragged type and as a
    // target.
    tools.placements = {{29, "sl_context", item(main, &TMainApp::newContext)},
                        {kTextTool, "sl_ktext", note(main, workspace.currentKnowledge)}};
    return tools;
}

PressTools modelTools(TMainApp& main)
{
    PressTools tools;
    tools.bar = main.TB_Mdl;
    tools.placements = {{18, "sl_component", item(main, &TMainApp::newComponent)},
                        {40, "sl_object", item(main, &TMainApp::newDataModel)},
                        {106, "sl_glstudio", item(main, &TMainApp::newGlStudio)},
                        {105, "sl_simulink", item(main, &TMainApp::newSimulink)},
                        {46, "sl_matlab", item(main, &TMainApp::newMFile)},
                        {kTextTool, "sl_mtext", note(main, workspace.currentModel)}};
    return tools;
}

// A tool that works on an open object: with the object it acts and stays; without one its
// button is released and disabled and the tool stays as it was.
template <class Open>
std::function<bool(int, int)> openObjectTool(TMainApp& main, QToolBar* bar, int tool, const char* button,
                                             std::function<Open*()> open, std::function<void(Open&, int, int)> act)
{
    return [&main, bar, tool, button, open, act](int x, int y) {
        // False hands the press back, so the kind's ordinary placements get their turn.
        if (workspace.currentTool != tool)
            return false;
        // The open object is asked for at the press itself, so one opened or closed since the
        // tools were built is judged by its present state.
        if (Open* object = open()) {
            act(*object, x, y);
            database().modified = 1;
        } else {
            main.releaseToolButton(bar, button);
            main.enableToolButton(bar, button, 0);
        }
        // True with or without an open object: the tool is this one, so no placement may run for
        // it.
        return true;
    };
}

PressTools graphTools(TMainApp& main, GraphRep* graph, const DiagramOwner& owner)
{
    PressTools tools;
    tools.bar = main.TB_Gph;
    tools.placements = {{42, "sl_curves", item(main, &TMainApp::newCurves)},
                        {80, "sl_chart", item(main, &TMainApp::newChart)}};
    // The type is given explicitly because a lambda cannot have it deduced through std::function.
    // The lambda that adds the point gets diagram coordinates, as the placements do.
    tools.openObjectTool = openObjectTool<CurvesRep>(
        main, main.TB_Gph, kPointsTool, "sl_pplot", [graph] { return graph->getOpenCurves(); },
        [](CurvesRep& curves, int x, int y) { curves.addCurvePoint(x, y); });
    tools.select = [owner](int x, int y) {
        pickStep(owner, x, y,
                 [](Base* hit) {
                     auto* curves = dynamic_cast<CurvesRep*>(hit);
                     // Curves can be picked only while closed. A press on open curves falls
                     // through to the second predicate, which keeps every hit, so the selection
                     // and the tool survive and points can be worked on. Only a press on nothing
                     // unselects the graph.
                     return (curves && !curves->open) || hit->type == 80;
                 },
                 [](Base*) { return true; });
    };
    return tools;
}

PressTools patternTools(TMainApp& main, PatternRep* pattern, const DiagramOwner& owner)
{
    PressTools tools;
    tools.bar = main.TB_Ptn;
    tools.placements = {{99, "sl_form", item(main, &TMainApp::newFormation)}};
    tools.openObjectTool = openObjectTool<FormPattern>(
        main, main.TB_Ptn, kSlotTool, "sl_fslot", [pattern] { return pattern->getOpenFormation(); },
        [](FormPattern& formation, int x, int y) { formation.addSlot(x, y); });
    tools.select = [owner](int x, int y) {
        pickStep(owner, x, y,
                 [](Base* hit) {
                     auto* formation = dynamic_cast<FormPattern*>(hit);
                     // As with curves, a formation can be picked only while closed; type 123 can
                     // be picked at any time.
                     return (formation && !formation->open) || hit->type == 123;
                 },
                 [](Base* hit) {
                     auto* formation = dynamic_cast<FormPattern*>(hit);
                     // An open formation is kept only while one of its slots is selected. With no
                     // slot selected, a press on it unselects the pattern and ends the tool,
                     // unlike a press on open curves in a graph.
                     return formation && formation->open && formation->getSelectedSlot();
                 });
    };
    return tools;
}

} // namespace

// First tries the nodes that take a point of this kind. What remains matters only for the exit
// tool: an action loses the target of its exit link, and a junction has its link set free.
void TMainApp::givePoint(BaseObj* node, int kind)
{
    // The nodes of logics and the contexts of knowledge that take the point.
    static const std::vector<int> kEntryTakers = {5, 70, 6, 9, 10, 11, 13, 7, 29};
    // Types 6, 9, 11 and 13 take an entry but no exit. With the exit tool they go on to the cases
    // below, while type 10 is in both lists and never gets there.
    static const std::vector<int> kExitTakers = {5, 70, 7, 10, 29};
    if (isOneOf(node->type, kind == kEntryTool ? kEntryTakers : kExitTakers)) {
        // addPoint is not told the node, so the node is selected just for the call and reset
        // straight after; leaving out either call would change what is selected around it.
        node->select(1);
        addPoint(kind, 0);
        node->select(0);
        return;
    }
    // An entry point on a node outside the list changes nothing.
    if (kind != kExitTool)
        return;
    if (auto* action = dynamic_cast<StateObj*>(node); action && node->type == kActionType) {
        // An action without an exit link is only unselected; with one, the link stays and loses
        // its target.
        if (action->exitLink)
            action->exitLink->setTarget(nullptr, -1);
        node->select(0);
    } else if (auto* junction = dynamic_cast<OperObj*>(node)) {
        junction->setLinkFree(1);
    }
}

void TMainApp::logicMouseDown(int, int x, int y)
{
    LogkRep* logic = workspace.currentLogic;
    // Logics and knowledge pass their diagram as the last argument, the other kinds leave it null;
    // the nodes that givePoint accepts belong to these two.
    pressDiagram(*this, logicOwner(logic), x, y, logicTools(*this), logic);
}

void TMainApp::knowledgeMouseDown(int, int x, int y)
{
    BaseObj* knowledge = workspace.currentKnowledge;
    pressDiagram(*this, knowledgeOwner(knowledge), x, y, knowledgeTools(*this), knowledge);
}

void TMainApp::modelMouseDown(int, int x, int y)
{
    pressDiagram(*this, modelOwner(workspace.currentModel), x, y, modelTools(*this));
    // dragDiagram moves selected items only under tool 0 or kMultiTool. A tool left at -1 would
    // reach the kind's own drag tools, of which a model has none, and the following drag would do
    // nothing.
    if (workspace.currentTool == -1)
        workspace.currentTool = 0;
}

void TMainApp::graphMouseDown(int, int x, int y)
{
    GraphRep* graph = workspace.currentGraph;
    // Built once and shared: pressDiagram reads it, and the selection closure in the tools holds a
    // copy.
    const DiagramOwner owner = graphOwner(graph);
    pressDiagram(*this, owner, x, y, graphTools(*this, graph, owner));
}

void TMainApp::patternMouseDown(int, int x, int y)
{
    PatternRep* pattern = workspace.currentPattern;
    const DiagramOwner owner = patternOwner(pattern);
    pressDiagram(*this, owner, x, y, patternTools(*this, pattern, owner));
}

// Does not go through pressDiagram, because an entity selects under any tool and then gives points
// to the behaviour it hit. It reuses the first steps, the placement and the selection, and leaves
// the current behaviour and attachment set for later commands.
void TMainApp::entityMouseDown(int, int x, int y)
{
    InteractionState& ws = workspace;
    EntRep* entity = ws.currentEntity;
    const DiagramOwner owner = entityOwner(entity);
    // From pane pixel to diagram point: with x at 150 and an offset of 40, px is 110.
    const int px = x - getDiagOffsetX();
    const int py = y - getDiagOffsetY();
    // False means that the press ended with the popup, so neither placement nor selection may
    // follow.
    if (!startPress(*this, owner, px, py))
        return;
    PressTools tools;
    tools.bar = TB_Ent;
    tools.placements = {{kTextTool, "sl_etext", note(*this, entity)}};
    // Placing comes before the hit test, so the selection below works on the entity as it stands
    // with the new note in it.
    placeStep(*this, tools, toolsRepeat(), px, py);
    // The selection runs whatever the tool; a press on nothing ends any tool.
    Base* hit = selectAtPress(ws, owner, px, py);
    ws.currentBehaviour = asObject(hit);
    // Any hit ends the point tool, but only a logic or knowledge behaviour gets the point. A press
    // on nothing does not enter here, as the selection has its own rule for that.
    if (hit && (ws.currentTool == kEntryTool || ws.currentTool == kExitTool)) {
        if (auto* behaviour = dynamic_cast<BaseBhv*>(hit);
            behaviour && (behaviour->isKindOf(BaseBhv::kLogicKind) || behaviour->isKindOf(BaseBhv::kKnowledgeKind))) {
            // Selected around the call for the same reason as in givePoint: addPoint is given only
            // the kind of point.
            behaviour->select(1);
            addPoint(ws.currentTool, 0);
            behaviour->select(0);
        }
        // Both buttons are released without testing which one was down. currentTool has to keep
        // its value until addPoint has used it, so it is cleared last.
        releaseToolButton(TB_Ent, "sl_epoint");
        releaseToolButton(TB_Ent, "sl_xpoint");
        database().modified = 1;
        ws.currentTool = 0;
    }
    // Every hit becomes the attachment, but one of type 2, 3 or 71 is no behaviour, so
    // currentBehaviour is cleared again for it.
    ws.currentAttachment = asObject(hit);
    if (hit && (hit->type == 2 || hit->type == 3 || hit->type == 71))
        ws.currentBehaviour = nullptr;
    // The cast gives null for no behaviour as well as for another class, so the ungroup button is
    // enabled only while a group is the current behaviour.
    auto* group = dynamic_cast<BaseBhv*>(ws.currentBehaviour);
    enableToolButton(MainToolBar, "sl_ungroup", group && group->isGroup());
}

namespace {

// The node a link being drawn ends on, in the order of the types; null for none.
BaseObj* linkTarget(LogkRep* logic, Base* link, int x, int y)
{
    // The order decides between overlapping nodes: where a task (5) lies over a group (7), the
    // link ends on the task, because the group is asked last. The types are the entry takers of
    // givePoint without the contexts of knowledge (29).
    for (int type : {5, 70, 6, 9, 10, 11, 13, 7})
        if (Base* target = logic->pointedByTypeExcept(x, y, kNarrowHit, type, link))
            return asObject(target);
    return nullptr;
}

} // namespace

// Uses only the band step of the common release, since a logic must also end the link being drawn
// and bring its grid up to date. The band comes first, while the tool still has its value from the
// drag.
void TMainApp::logicMouseUp(int x, int y)
{
    InteractionState& ws = workspace;
    LogkRep* logic = ws.currentLogic;
    const int px = x - getDiagOffsetX();
    const int py = y - getDiagOffsetY();
    releaseBand(*this, logicOwner(logic));
    if (ws.currentTool == kLinkTool) {
        auto* link = dynamic_cast<LinkRep*>(logic->getSelectedOfType(kLinkType));
        // Needs both a node and a link. Released over empty ground, the link keeps the end where
        // the drag left it, and the selection is cleared all the same.
        if (BaseObj* target = linkTarget(logic, link, px, py); target && link) {
            link->dropEndOn(target, px, py);
            link->select(0);
        }
        logic->unselect();
    }
    // The selected item is refreshed only with no tool active, and not while a simulation runs.
    if (ws.currentTool == 0 && !simulationActive())
        if (Base* selected = logic->getSelected())
            selected->refresh();
    // The release may have attached ends and laid arrows out anew.
    logic->itemGrid.refile();
    ws.dropTarget = nullptr;
}

void TMainApp::knowledgeMouseUp()
{
    // Ends the drag begun under the same owner rules: a clicked item of type 29 or 30 gets its
    // update.
    releaseDiagram(*this, knowledgeOwner(workspace.currentKnowledge));
}

void TMainApp::modelMouseUp()
{
    releaseDiagram(*this, modelOwner(workspace.currentModel));
}

void TMainApp::graphMouseUp()
{
    // Through the owner's flag this also ends the move tool, which graphDrag serves without
    // resetting it.
    releaseDiagram(*this, graphOwner(workspace.currentGraph));
}

void TMainApp::patternMouseUp()
{
    releaseDiagram(*this, patternOwner(workspace.currentPattern));
}

void TMainApp::entityMouseUp()
{
    releaseBand(*this, entityOwner(workspace.currentEntity));
    // Runs at every release, whether or not a band was drawn, so notes and behaviours moved by
    // entityDrag are covered without a list of types.
    workspace.currentEntity->refresh();
}

namespace diagram_press {

// For a LogkRep this overload is preferred over the template of the same name, which does nothing.
// A diagram of a class derived from LogkRep would match the template better, and its grid would
// not hear of the move.
void reportMoved(LogkRep& logic, Base* object)
{
    logic.itemGrid.moved(object);
}

} // namespace diagram_press

void TMainApp::logicDrag(int x, int y)
{
    LogkRep* logic = workspace.currentLogic;
    // Choices, synchros, splitters and delays (9, 10, 11, 13) are absent from the first list, so a
    // drag with their tool still armed moves nothing. They are in the second, because a link or
    // another item can be dropped on them.
    const DragRules rules{{5, 70, 73, 6, kLinkTool},
                          {2, 5, 70, 6, 9, 10, 11, 13, 7},
                          [logic](int dx, int dy) { logic->translateItems(dx, dy, kSelectedOnly); }};
    dragDiagram(*logic, logicOwner(logic), rules, x, y);
}

void TMainApp::knowledgeDrag(int x, int y)
{
    // The workspace holds the knowledge as a BaseObj, and the move needs the contexts of KnowRep;
    // null or another class ends the drag here.
    auto* knowledge = dynamic_cast<KnowRep*>(workspace.currentKnowledge);
    if (!knowledge)
        return;
    const DragRules rules{{29, 30}, {29, 30}, [knowledge](int dx, int dy) {
                              // Several selected items are moved through the list of contexts,
                              // whereas a single one is moved by dragDiagram itself.
                              knowledge->contexts.members.translate(dx, dy, kSelectedOnly);
                          }};
    dragDiagram(*knowledge, knowledgeOwner(knowledge), rules, x, y);
}

namespace {

// The object the tool edits gets the move unless it is locked, which the output pane is told.
template <class Object>
bool lockedOrMoved(Object* object, const char* lockedText, const std::function<void(Object&)>& move)
{
    // No object and a locked object both give false. The toolMove closures return this value, so
    // dragDiagram stops before markModified and the database is not marked for a move that did not
    // happen.
    if (!object)
        return false;
    // The lock is tested on every drag step, so the message is added again for each step while the
    // object stays locked.
    if (object->locked) {
        WarnBox::add(lockedText);
        return false;
    }
    move(*object);
    return true;
}

} // namespace

void TMainApp::modelDrag(int x, int y)
{
    BaseObj* model = workspace.currentModel;
    // Used both as the types dragged under their own tool and as the drop targets, so a new model
    // item can be moved within the press that placed it.
    const std::vector<int> types = {18, 40, 106, 105, 46};
    const DragRules rules{types, types, [model](int dx, int dy) { translateEach(model->getAllSelected(), dx, dy); }};
    dragDiagram(*model, modelOwner(model), rules, x, y);
}

void TMainApp::graphDrag(int x, int y)
{
    GraphRep* graph = workspace.currentGraph;
    DragRules rules{{}, {42, 80}, [graph](int dx, int dy) { translateEach(graph->getAllSelected(), dx, dy); }};
    // A count of 1 or more moves the whole object to the pointer. Open curves can be the selected
    // object with a count of 0; they then move by the way from the anchor: with the pointer 7
    // pixels right of it, they shift by 7.
    rules.singleMove = [graph](Base& selected, int px, int py) {
        CurvesRep* open = graph->getOpenCurves();
        if (selected.selected >= 1)
            selected.moveTo(diagramPoint(px, py));
        else if (open == &selected)
            moveByFromAnchor(selected, px, py);
    };
    rules.toolMove = [graph](int px, int py) {
        if (workspace.currentTool == kMoveTool) {
            // Moves the selected curve inside the object, not the object itself. This must come
            // before the anchor is set below, since the distance is measured from the old anchor.
            if (auto* curves = dynamic_cast<CurvesRep*>(graph->getSelected()))
                moveFromAnchor(px, py, [curves](int dx, int dy) { curves->shiftSelectedCurve(dx, dy); });
            const CanvasPoint at = diagramPoint(px, py);
            // Puts the anchor at the pointer on both axes, even where moveFromAnchor took no whole
            // pixel or no curves were selected, so each step measures only the way since the last
            // one.
            workspace.dragAnchor = {float(at.x), float(at.y)};
            return true;
        }
        if (workspace.currentTool != kPointsTool)
            return false;
        // The cast gives null when no object of the type is selected, and lockedOrMoved then
        // answers false.
        return lockedOrMoved<CurvesRep>(dynamic_cast<CurvesRep*>(graph->getSelectedOfType(CurvesRep::kType)),
                                        "Curve is Locked!", [px, py](CurvesRep& curves) {
                                            const CanvasPoint at = diagramPoint(px, py);
                                            // The points of curves are kept in diagram
                                            // coordinates, so the pane pixel is converted before
                                            // it is passed on.
                                            curves.moveOrAddPoint(at.x, at.y);
                                        });
    };
    dragDiagram(*graph, graphOwner(graph), rules, x, y);
}

void TMainApp::patternDrag(int x, int y)
{
    PatternRep* pattern = workspace.currentPattern;
    // Formations (99) are the only drop targets; type 123 can be moved but nothing is dropped on
    // it.
    DragRules rules{{}, {99}, [pattern](int dx, int dy) { translateEach(pattern->getAllSelected(), dx, dy); }};
    rules.singleMove = [pattern](Base& selected, int px, int py) {
        FormPattern* open = pattern->getOpenFormation();
        // With a count of 0, an open formation with at most one selected slot goes to moveTo, and
        // one with two or more has those slots moved together by the distance from the anchor.
        // Comparing open with the selected object also rules out a null before the slots are
        // counted.
        if (selected.selected >= 1 || (open == &selected && open->countSelectedSlots() < 2))
            selected.moveTo(diagramPoint(px, py));
        else if (open == &selected)
            moveFromAnchor(px, py, [open](int dx, int dy) { open->moveSelectedSlots(dx, dy); });
    };
    rules.toolMove = [pattern](int px, int py) {
        // Comes before the slot tool and ends the step for the move tool, even when nothing is
        // selected.
        if (moveToolDrag(pattern, px, py))
            return true;
        if (workspace.currentTool != kSlotTool)
            return false;
        // Unlike graphDrag, this asks for the open formation and not for a selected one, so a slot
        // can be dragged while the formation itself has no count.
        return lockedOrMoved<FormPattern>(pattern->getOpenFormation(), "Formation is Locked!",
                                          [px, py](FormPattern& formation) {
                                              const CanvasPoint at = diagramPoint(px, py);
                                              formation.moveSelectedSlotTo(at.x, at.y);
                                          });
    };
    dragDiagram(*pattern, patternOwner(pattern), rules, x, y);
}

void TMainApp::entityDrag(int x, int y)
{
    InteractionState& ws = workspace;
    EntRep* entity = ws.currentEntity;
    // A swallowed press holds no button, so the mouse moves that follow it drag nothing.
    if (ws.mouseButton <= 0)
        return;
    // With the multiple-selection tool but nothing selected, the step goes on to the single move
    // below.
    if (ws.currentTool == kMultiTool && countOf(entity->getAllSelected()) > 0) {
        // The lock of the entity itself stops the move of several items; the single move below
        // asks the lock of the selected item instead.
        if (entity->Base::locked)
            WarnBox::add("Objects are Locked!");
        else
            moveFromAnchor(x, y, [entity](int dx, int dy) { translateEach(entity->getAllSelected(), dx, dy); });
        return;
    }
    Base* selected = entity->getSelected();
    if (selected) {
        const CanvasPoint at = diagramPoint(x, y);
        if (selected->locked)
            WarnBox::add("Object is Locked!");
        else if (selected->selected >= 2)
            selected->moveTo(at);
        // Items accept others of their own type, and type 2 accepts any. The target is marked also
        // when the selected item is locked or its count is below 2, so the mark does not depend on
        // an actual move.
        markDropTarget(*entity, {selected->type, 2}, selected, at.x, at.y);
    }
    markModified();
}
