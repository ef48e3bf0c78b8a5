#pragma once

// What the presses, releases and drags of the diagram kinds share: the owner of the shown items,
// the placement tools, the common steps of a press, a release and a drag, and the tool values.

#include <functional>
#include <memory>
#include <vector>

#include "app/diagram/EraseSupport.h"
#include "core/Array.h"
#include "database/BaseObj.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "workspace/InteractionState.h"

class LogkRep;
class QToolBar;
class TMainApp;

namespace diagram_press {

inline constexpr int kRight = InteractionState::kRightButton;
inline constexpr int kNarrowHit = 1113;
inline constexpr int kHoverHit = 1118;
inline constexpr int kBandTool = 25;
inline constexpr int kMultiTool = 26;
inline constexpr int kLinkTool = 8;
inline constexpr int kMoveTool = 62;
inline constexpr int kEntryTool = kEntryPoint;
inline constexpr int kExitTool = kExitPoint;

bool isOneOf(int type, const std::vector<int>& types);
int countOf(const std::unique_ptr<KArray<Base>>& list);
BaseObj* asObject(Base* object);

// What the press and the release of a diagram kind ask of the shown diagram.
struct DiagramOwner {
    std::function<Base*()> selected;
    std::function<Base*(int x, int y, int mode)> hit;
    std::function<void()> unselectAll;
    std::function<int(const PaneRect&)> selectInRect;
    // Selected items of any type, and whether there are more than one (empty: by the count).
    std::function<int()> countSelected;
    std::function<bool()> severalSelected = {};
    // Whether a swallowed press gives the selected item one more count, and the kind's own
    // node types, which it skips.
    bool swallowRaises = true;
    std::vector<int> ownTypes;
    // The types whose update runs after a click; empty for any type.
    std::vector<int> updatedTypes;
    // The move tool ends with the release.
    bool moveToolEnds = false;
};

// A diagram that is an object of its own; Diagram gives its unselect-all.
template <class Diagram>
DiagramOwner objectOwner(Diagram* diagram)
{
    DiagramOwner owner;
    owner.selected = [diagram] { return diagram->getSelected(); };
    owner.hit = [diagram](int x, int y, int mode) { return diagram->pointedBy(x, y, mode); };
    owner.unselectAll = [diagram] { diagram->unselect(); };
    owner.selectInRect = [diagram](const PaneRect& r) { return diagram->selectInRect(r.x0, r.y0, r.x1, r.y1); };
    owner.countSelected = [diagram] { return countOf(diagram->getAllSelected()); };
    return owner;
}

// The swallow step of a press: a press that follows an opened window holds no button.
void swallow(InteractionState& ws, const DiagramOwner* owner);
// The selection at a press in diagram point (x, y); the hit, null for none.
Base* selectAtPress(InteractionState& ws, const DiagramOwner& owner, int x, int y);
// The first steps of a diagram press at diagram point (x, y): swallow, anchor and, for a right
// press, the popup; false when the press ends with the popup.
bool startPress(TMainApp& main, const DiagramOwner& owner, int x, int y);

// A placement tool of a diagram kind: the tool value, its button on the kind's tool bar (null:
// every button of the bar) and the creation at diagram point (x, y).
struct Placement {
    int tool;
    const char* button;
    std::function<void(int x, int y)> place;
};

// The tools of a diagram kind's press: its tool bar, its placements and its steps.
struct PressTools {
    QToolBar* bar = nullptr;
    std::vector<Placement> placements;
    // The logic selects before it places; the other kinds after.
    bool selectsFirst = false;
    // The networks' creations mark the database modified themselves.
    bool creationsMark = false;
    // A tool that works on an open object instead of placing one: true when it took the press
    // (the common placement then does not run); may be empty.
    std::function<bool(int x, int y)> openObjectTool;
    // The kind's selection step; empty for the common one.
    std::function<void(int x, int y)> select;
};

// The creation of a container's item named by the user: (x, y, name).
template <class Create>
std::function<void(int, int)> item(TMainApp& main, Create create)
{
    return [&main, create](int x, int y) { (main.*create)(x, y, nullptr); };
}

// The selection step of the kinds that toggle nothing with Ctrl: a hit that picks is selected
// (after the diagram is unselected when it was not selected), a hit that keeps is left as it
// is; any other press unselects the diagram and ends the tool.
void pickStep(const DiagramOwner& owner, int x, int y, const std::function<bool(Base*)>& picks,
              const std::function<bool(Base*)>& keeps);
// The selection step of a press, while no placement tool is armed.
void selectStep(const DiagramOwner& owner, int x, int y);
// The placement step: the armed tool's object at (x, y), the tool released unless tools repeat.
void placeStep(TMainApp& main, const PressTools& tools, bool repeat, int x, int y);
// The common steps of a diagram press: the first steps, then the selection and the kind's tools
// in the kind's order.
void pressDiagram(TMainApp& main, const DiagramOwner& owner, int x, int y, const PressTools& tools,
                  BaseObj* pointDiagram = nullptr);

// The rubber band of a release: its items selected twice, so that the next drag moves them.
void releaseBand(TMainApp& main, const DiagramOwner& owner);
// The release of a diagram: the rubber band, the update of a clicked item of the owner's types,
// the end of the drop target and of the move tool.
void releaseDiagram(TMainApp& main, const DiagramOwner& owner);

// What a drag asks of the shown diagram kind.
struct DragRules {
    // The types dragged while their placement tool is still armed.
    std::vector<int> placedTypes;
    std::vector<int> targetTypes;
    std::function<void(int dx, int dy)> moveSelected;
    // The kind's own move of its one selected object; empty: move-to at a count of 2 or more.
    std::function<void(Base& selected, int x, int y)> singleMove = {};
    // The kind's own drag tools: true when the tool is one of them.
    std::function<bool(int x, int y)> toolMove = {};
};

// The object under (x, y) of a target type becomes the drop target, marked; else the last one
// loses its mark.
template <class Diagram>
void markDropTarget(Diagram& diagram, const std::vector<int>& targetTypes, Base* moved, int x, int y)
{
    InteractionState& ws = workspace;
    auto* target = asObject(diagram.pointedByExcept(x, y, kNarrowHit, moved));
    if (target && isOneOf(target->type, targetTypes)) {
        target->setMark(kAnyType);
        ws.dropTarget = target;
    } else if (ws.dropTarget) {
        ws.dropTarget->setMark(0);
        ws.dropTarget = nullptr;
    }
}

// The diagram point of pane pixel (x, y).
CanvasPoint diagramPoint(int x, int y);
// Runs move by the whole-pixel way from the anchor to (x, y); the anchor follows on each axis
// the move took.
void moveFromAnchor(int x, int y, const std::function<void(int dx, int dy)>& move);
// Every selected item of the list by (dx, dy).
void translateEach(const std::unique_ptr<KArray<Base>>& selected, int dx, int dy);
// A single move by the whole-pixel way from the anchor.
void moveByFromAnchor(Base& selected, int x, int y);

// A logic's grid hears of a move of one of its items; the other diagrams keep no grid.
void reportMoved(LogkRep& logic, Base* object);
template <class Diagram>
void reportMoved(Diagram&, Base*)
{
}

// The common steps of a diagram kind's drag to pane pixel (x, y).
template <class Diagram>
void dragDiagram(Diagram& diagram, const DiagramOwner& owner, const DragRules& rules, int x, int y)
{
    InteractionState& ws = workspace;
    if (ws.mouseButton <= 0)
        return;
    const int px = x - getDiagOffsetX();
    const int py = y - getDiagOffsetY();
    if (isOneOf(ws.currentTool, rules.placedTypes)) {
        Base* placed = diagram.getSelectedOfType(ws.currentTool);
        if (placed && placed->selected >= 2) {
            placed->moveTo({px, py});
            reportMoved(diagram, placed);
        }
        if (ws.currentTool == kLinkTool)
            markDropTarget(diagram, rules.targetTypes, placed, px, py);
    } else if (ws.currentTool == kBandTool) {
        ws.bandRect.x1 = x;
        ws.bandRect.y1 = y;
        return;
    } else if (ws.currentTool == 0 || ws.currentTool == kMultiTool) {
        Base* selected = owner.selected();
        if (!selected)
            return;
        if (owner.severalSelected ? owner.severalSelected() : owner.countSelected() > 1) {
            moveFromAnchor(x, y, rules.moveSelected);
        } else {
            if (rules.singleMove)
                rules.singleMove(*selected, x, y);
            else if (selected->selected >= 2)
                selected->moveTo({px, py});
            reportMoved(diagram, selected);
            markDropTarget(diagram, rules.targetTypes, selected, px, py);
        }
    } else if (!rules.toolMove || !rules.toolMove(x, y)) {
        return;
    }
    markModified();
}

// Whether the tool drags the whole of a shown object: the selected one moves by the way from
// the anchor.
template <class Diagram>
bool moveToolDrag(Diagram* diagram, int x, int y)
{
    if (workspace.currentTool != kMoveTool)
        return false;
    if (Base* selected = diagram->getSelected())
        moveByFromAnchor(*selected, x, y);
    return true;
}

// The hover hit of an icon page at diagram point (x, y); null for pages without icons.
Base* pageHover(int page, int x, int y);

} // namespace diagram_press
