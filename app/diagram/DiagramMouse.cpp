// The diagram pane's presses, moves and releases: each sent on to the page or the diagram kind
// shown, the steps that the kinds' presses, releases and drags share, the popup after a right
// click, the pan, the rubber band and the hover hint; and the key flags taken from every key and
// mouse event of the window.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/shell/ButtonIcons.h"
#include "app/diagram/DiagramPress.h"
#include "app/shell/TMainApp.h"
#include "core/Preferences.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "viewers/ViewerList.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"
#include "workspace/forms/PopupMenuView.h"

using namespace diagram_press;

namespace {

// While a button is held, mouseButton is compared with the button's code plus one; DiagMouseUp
// negates it for the release handlers and then sets it to 0. A value of 0 or less therefore means
// no press is in progress, and DiagMouseMove treats such moves as hovering.
constexpr int kLeft = InteractionState::kLeftButton;
constexpr int kLeftDown = kLeft + 1;
constexpr int kRightReleased = -(kRight + 1);
// Diagram units per scroll bar step: DiagMouseUp sets a bar to the negated origin divided by this,
// so an origin of -237 gives bar value 23.
constexpr int kScrollStep = 10;

// Hands the window's keys to its key handlers before the focused control, and records the
// modifiers of its mouse events as the key flags, before any handler reads them.
class KeyFlagsFilter : public QObject {
public:
    explicit KeyFlagsFilter(TMainApp& window) : QObject(&window), window_(window), frame_(&window)
    {
        // Installed on the application rather than the window, so it sees the events of child
        // widgets too. Qt runs application filters before those on single objects, so the flags
        // are up to date when DiagramMouseFilter gets the same mouse event.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt delivers input to the native window object before the widget; the cast drops that
        // first delivery, as well as events for widgets of other top-level windows.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != frame_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The short circuit matters: takeKey runs only at the first receiver, and its result
            // decides whether the key stops here. When a parent is offered the same key again, the
            // filter returns false and the key carries on.
            return firstReceiver(widget, event) && window_.takeKey(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            // Mouse events are recorded and then passed on, since the filter still returns false
            // for them.
            record(static_cast<QInputEvent*>(event)->modifiers());
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void record(Qt::KeyboardModifiers modifiers)
    {
        KeyFlags& flags = workspace.keyFlags;
        flags.shiftDown = modifiers.testFlag(Qt::ShiftModifier);
        flags.ctrlDown = modifiers.testFlag(Qt::ControlModifier);
        flags.altDown = modifiers.testFlag(Qt::AltModifier);
    }

    // A key that its receiver leaves goes on to the receiver's parents: it is handled once, at
    // the first.
    bool firstReceiver(QWidget* widget, const QEvent* event)
    {
        // Qt offers an unaccepted key to the parent with the same event object. The address alone
        // proves little, as a later event may reuse it, so the receiver must also be the parent of
        // the previous one.
        const bool propagated = event == lastKey_ && lastReceiver_ && lastReceiver_->parentWidget() == widget;
        lastKey_ = event;
        lastReceiver_ = widget;
        return !propagated;
    }

    TMainApp& window_;
    // The window as a widget, compared while it is taken down too.
    QWidget* frame_;
    // Compared by address only and not dereferenced, because the event is gone once its delivery
    // ends.
    const QEvent* lastKey_ = nullptr;
    // Becomes null if handling the key destroys the widget, so the parent test in firstReceiver
    // can't touch a dead object.
    QPointer<QWidget> lastReceiver_;
};

int buttonCode(Qt::MouseButton button)
{
    // Buttons other than right and middle, such as the back and forward ones, count as left.
    switch (button) {
    case Qt::RightButton: return kRight;
    case Qt::MiddleButton: return 2;
    default: return kLeft;
    }
}

// DrawArea's press, release and double click, as the window's handlers take them.
class DiagramMouseFilter : public QObject {
public:
    // Owned by the area and so destroyed with it; main must outlive both.
    DiagramMouseFilter(TMainApp& main, QWidget* area) : QObject(area), main_(main), area_(area)
    {
        area->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != area_)
            return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        // The static cast relies on the type test above, which lets through only the four mouse
        // event types.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (type == QEvent::MouseMove) {
            main_.DiagMouseMove(area_, at.x(), at.y());
            // Returning true ends the event here, so the area's own mouse handlers don't run for
            // it.
            return true;
        }
        const int button = buttonCode(mouse->button());
        if (type == QEvent::MouseButtonRelease) {
            // The click comes before DiagMouseUp, so its handler still finds the press state that
            // DiagMouseUp negates and clears.
            if (button == kLeft)
                main_.DrawAreaClick(area_);
            main_.DiagMouseUp(area_, at.x(), at.y());
        } else {
            // Qt sends a double click in place of the second press, so DiagMouseDown must follow
            // here as well; without it the second release would have no matching press.
            if (type == QEvent::MouseButtonDblClick && button == kLeft)
                main_.DrawAreaDoubleClick(area_);
            main_.DiagMouseDown(area_, button, at.x(), at.y());
        }
        return true;
    }

private:
    TMainApp& main_;
    QWidget* area_;
};

} // namespace

void TMainApp::connectDiagramMouse()
{
    // Neither filter is kept in a member: the first has the window as its parent, the second
    // DrawArea, and those delete them.
    new KeyFlagsFilter(*this);
    new DiagramMouseFilter(*this, DrawArea);
    // The placement outline follows the pointer with no button down.
    DrawArea->setMouseTracking(true);
}

QMenu* TMainApp::ownedMenu(const QString& name)
{
    // The object name is the key: the first call creates the menu and later calls find it again,
    // so callers may ask for it each time without storing it.
    if (auto* menu = findChild<QMenu*>(name))
        return menu;
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    return menu;
}

QMenu* TMainApp::popupMenu()
{
    return ownedMenu(QStringLiteral("PopupMenu"));
}

// Fills the popup at the press; DiagMouseUp shows it at the release, and only if popupFilled_ was
// set. The object can be null when the diagram has no selection.
void TMainApp::buildDiagramPopup(Base* object)
{
    popupDiag().showDiagramPopup(object);
    popupFilled_ = fillMenu(*popupMenu(), popupDiag(), imageIcon);
    skinPopup(popupMenu());
}

void TMainApp::rectToView(PaneRect& rect) const
{
    // Takes pane coordinates to diagram coordinates by subtracting the origin: with an origin of
    // -100, pane x 30 becomes diagram x 130. The rectangle is changed in place.
    rect.x0 -= getDiagOffsetX();
    rect.x1 -= getDiagOffsetX();
    rect.y0 -= getDiagOffsetY();
    rect.y1 -= getDiagOffsetY();
}

void TMainApp::DiagMouseDown(QObject*, int button, int x, int y)
{
    InteractionState& ws = workspace;
    // The flag covers a single press: it is cleared as it is used, and the next press goes
    // through.
    if (ws.skipDiagramPress) {
        ws.skipDiagramPress = 0;
        return;
    }
    // A full left press runs first so that the object under the pointer is selected; the right
    // press after it then builds the popup for that selection. In the other order the menu would
    // belong to the earlier selection.
    if (button == kRight && preferences_.rightClickSelect)
        diagramMouseDown(kLeft, x, y);
    diagramMouseDown(button, x, y);
}

void TMainApp::diagramMouseDown(int button, int x, int y)
{
    InteractionState& ws = workspace;
    // Has to come first: the steps below read the button and position from the workspace as well
    // as from their arguments.
    ws.pressPrologue(button, InteractionState::kDiagramPane, x, y, 0);
    DiagramControl->setFocus();
    // A result of 1 means the page has taken the press. Other results let it go on to the kind
    // shown, if there is one.
    if (ws.diagramMode && envMouseDown(button, x, y) == 1)
        return;
    if (ws.mapMouseMode)
        ws.dragAnchor = ws.mousePos;
    // The first kind that is set takes the press. DiagMouseUp and DiagMouseMove test them in the
    // same order, so a press, its drag and its release reach the same kind as long as the current
    // objects stay put.
    if (ws.currentLogic)
        logicMouseDown(button, x, y);
    else if (ws.currentKnowledge)
        knowledgeMouseDown(button, x, y);
    else if (ws.currentModel)
        modelMouseDown(button, x, y);
    else if (ws.currentGraph)
        graphMouseDown(button, x, y);
    else if (ws.currentNetItem)
        networksMouseDown(button, x, y);
    else if (ws.currentViewer)
        viewersMouseDown(button, x, y);
    else if (ws.currentBatch)
        batchesMouseDown(button, x, y);
    else if (ws.currentFlightPlan)
        flightPlansMouseDown(button, x, y);
    else if (ws.currentOrbit)
        orbitsMouseDown(button, x, y);
    else if (ws.currentPattern)
        patternMouseDown(button, x, y);
    else if (ws.currentSqlDb)
        sqlDbMouseDown(button, x, y);
    else if (ws.currentEntity)
        entityMouseDown(button, x, y);
    else if (button == kRight && !ws.diagramMode) {
        // A folder page has built its menu already.
        buildDiagramPopup(ws.currentScenario);
    }
    // Replaces the anchor that startPress may have set. A swallowed press has mouseButton 0 by now
    // and keeps the anchor it had.
    if (ws.mouseButton == kLeftDown)
        ws.dragAnchor = ws.mousePos;
    showCurrentObject();
}

namespace {

// The hit of a press: the diagram's selected object, else the whole diagram narrow, then wide.
Base* hitAtPress(const DiagramOwner& owner, int x, int y)
{
    Base* hit = nullptr;
    // The selected object is asked first, so where objects overlap it keeps the press instead of
    // losing it to a neighbour.
    if (Base* selected = owner.selected())
        hit = selected->pointedBy(x, y, kAnyType);
    if (!hit)
        hit = owner.hit(x, y, kNarrowHit);
    if (!hit)
        hit = owner.hit(x, y, kAnyType);
    return hit;
}

// The networks' placements release every button of the section's bars.
void releaseNetworkBars(TMainApp& main)
{
    // Reached from placeStep when the tools name no bar. The null button stands for the whole bar.
    for (QToolBar* bar : {main.TB_Hla, main.TB_Lan, main.TB_Cgi, main.TB_Dis, main.TB_Stn})
        main.releaseToolButtons(bar, nullptr);
}

// The point tools' step: the node under the press takes its point and the tool ends; a press on
// empty space leaves the tool armed.
void pointStep(TMainApp& main, BaseObj& diagram, const PressTools& tools, int x, int y)
{
    InteractionState& ws = workspace;
    if (ws.currentTool != kEntryTool && ws.currentTool != kExitTool)
        return;
    // A hit that isn't a BaseObj gives null here and counts as empty space.
    auto* node = asObject(diagram.pointedBy(x, y, kNarrowHit));
    if (!node)
        return;
    const int kind = ws.currentTool;
    main.givePoint(node, kind);
    main.releaseToolButton(tools.bar, kind == kEntryTool ? "sl_epoint" : "sl_xpoint");
    // Set whatever creationsMark says; that flag is consulted only by placeStep.
    database().modified = 1;
    ws.currentTool = 0;
}

} // namespace

namespace diagram_press {

bool isOneOf(int type, const std::vector<int>& types)
{
    for (int t : types)
        if (t == type)
            return true;
    return false;
}

int countOf(const std::unique_ptr<KArray<Base>>& list)
{
    // A list that was not created counts as empty.
    return list ? list->nbElem() : 0;
}

BaseObj* asObject(Base* object)
{
    // Null stays null, so the result of a hit test can be passed in unchecked.
    return dynamic_cast<BaseObj*>(object);
}

// Takes the button out of a flagged press, once. With mouseButton 0 no popup is built and later
// moves count as hovering, but startPress still returns true, so the selection and tool steps run.
void swallow(InteractionState& ws, const DiagramOwner* owner)
{
    if (!ws.swallowPress)
        return;
    ws.mouseButton = 0;
    ws.swallowPress = 0;
    if (!owner || !owner->swallowRaises)
        return;
    // Selects the current object again unless its type is among the owner's own types.
    if (Base* selected = owner->selected(); selected && !isOneOf(selected->type, owner->ownTypes))
        selected->select(1);
}

// Returns the object hit, or null on empty space. The object is returned even when Ctrl has just
// deselected it, so a result doesn't mean it is selected.
Base* selectAtPress(InteractionState& ws, const DiagramOwner& owner, int x, int y)
{
    Base* hit = hitAtPress(owner, x, y);
    if (hit && !ws.keyFlags.ctrlDown) {
        // Pressing an object that is already selected keeps the whole group, so that it can be
        // dragged together. The multiple-selection tool also keeps the group when a new object is
        // added.
        if (ws.currentTool != kMultiTool && hit->selected == 0)
            owner.unselectAll();
        hit->select(1);
    } else if (hit) {
        // Ctrl toggles the one object and leaves the others alone: with A and B selected, a press
        // on B leaves A, and one on C then gives A and C.
        hit->select(hit->selected < 1 ? 1 : 0);
        ws.currentTool = kMultiTool;
    } else {
        owner.unselectAll();
        ws.currentTool = 0;
    }
    return hit;
}

// Expects diagram coordinates. False means a right press has been answered with the popup, and the
// caller must stop there.
bool startPress(TMainApp& main, const DiagramOwner& owner, int x, int y)
{
    InteractionState& ws = workspace;
    // Must precede the button test below, since it may set mouseButton to 0.
    swallow(ws, &owner);
    ws.dragAnchor = {float(x), float(y)};
    if (ws.mouseButton != kRight + 1)
        return true;
    main.buildDiagramPopup(owner.selected());
    return false;
}

// A selection step with the kind's own rules: picks tells which hits become selected, keeps which
// other hits leave the selection as it is. Unlike selectAtPress, it has no Ctrl toggle.
void pickStep(const DiagramOwner& owner, int x, int y, const std::function<bool(Base*)>& picks,
              const std::function<bool(Base*)>& keeps)
{
    InteractionState& ws = workspace;
    if (ws.currentTool != 0 && ws.currentTool != kMultiTool)
        return;
    Base* hit = hitAtPress(owner, x, y);
    // Set even when the hit isn't picked. A non-null attachment stops DiagMouseMove from starting
    // a rubber band on this press.
    ws.currentAttachment = asObject(hit);
    if (hit && picks(hit)) {
        if (hit->selected == 0)
            owner.unselectAll();
        hit->select(1);
    } else if (!hit || !keeps(hit)) {
        owner.unselectAll();
        ws.currentTool = 0;
    }
}

void selectStep(const DiagramOwner& owner, int x, int y)
{
    InteractionState& ws = workspace;
    // An armed placement tool skips this step, so the selection and the attachment stay as they
    // were.
    if (ws.currentTool == 0 || ws.currentTool == kMultiTool)
        ws.currentAttachment = asObject(selectAtPress(ws, owner, x, y));
}

void placeStep(TMainApp& main, const PressTools& tools, bool repeat, int x, int y)
{
    InteractionState& ws = workspace;
    // This hook runs before the table of placements, and a true result uses up the press.
    if (tools.openObjectTool && tools.openObjectTool(x, y))
        return;
    for (const Placement& placement : tools.placements) {
        if (placement.tool != ws.currentTool)
            continue;
        placement.place(x, y);
        // With repeat on, the tool and its button stay as they are for the next press. Otherwise
        // the tool ends and the button goes up: a null bar means the networks' bars, a null button
        // the whole bar.
        if (!repeat) {
            ws.currentTool = 0;
            if (!tools.bar)
                releaseNetworkBars(main);
            else if (placement.button)
                main.releaseToolButton(tools.bar, placement.button);
            else
                main.releaseToolButtons(tools.bar, nullptr);
        }
        if (!tools.creationsMark)
            database().modified = 1;
        // At most one placement runs for a press, even if the tool were listed twice.
        return;
    }
}

// Takes pane coordinates and converts them once; the steps below work in diagram coordinates. A
// null pointDiagram leaves out the entry and exit point tools.
void pressDiagram(TMainApp& main, const DiagramOwner& owner, int x, int y, const PressTools& tools,
                  BaseObj* pointDiagram)
{
    const int px = x - getDiagOffsetX();
    const int py = y - getDiagOffsetY();
    if (!startPress(main, owner, px, py))
        return;
    auto select = [&] {
        if (tools.select)
            tools.select(px, py);
        else
            selectStep(owner, px, py);
    };
    // The order matters because selectStep does nothing while a placement tool is armed. Selecting
    // last, it runs after placeStep has set the tool to 0 and can pick up what was just placed;
    // with repeat on, the tool is still armed and the step is skipped.
    if (tools.selectsFirst)
        select();
    placeStep(main, tools, main.toolsRepeat(), px, py);
    if (pointDiagram)
        pointStep(main, *pointDiagram, tools, px, py);
    if (!tools.selectsFirst)
        select();
}

} // namespace diagram_press

bool TMainApp::toolsRepeat() const
{
    return preferences_.toolRepeat != 0;
}

void TMainApp::DiagMouseUp(QObject*, int x, int y)
{
    InteractionState& ws = workspace;
    ws.mouseButton = -ws.mouseButton;
    // Cleared before the kind's release runs, because releaseBand stores the new count there.
    ws.pickCount = 0;
    // popup() returns without waiting for a choice, so the rest of the release runs while the menu
    // is open.
    if (ws.mouseButton == kRightReleased && popupFilled_)
        popupMenu()->popup(DrawArea->mapToGlobal(QPoint(x, y)));
    // A Ctrl drag only gathers its shift during the moves; the origin itself changes here, once,
    // at the release.
    if (ws.pendingPanCount) {
        diagOffsetX += ws.pendingPanX;
        diagOffsetY += ws.pendingPanY;
        ws.pendingPanX = ws.pendingPanY = 0.0f;
        ws.pendingPanCount = 0;
        // The origin goes onto the bars' step even when their position stays.
        {
            // The blockers keep setValue from calling the scroll handlers, which then run once
            // each below, after both bars are set. Qt sends no signal for an unchanged value, so
            // the explicit calls are needed in any case.
            const QSignalBlocker holdV(sb_DiagV);
            const QSignalBlocker holdH(sb_DiagH);
            sb_DiagV->setValue(int(-diagOffsetY / kScrollStep));
            sb_DiagH->setValue(int(-diagOffsetX / kScrollStep));
        }
        VDiagScrollChange();
        HDiagScrollChange();
    }
    // A page handles the release alone: the tool and button are reset here and the kinds below are
    // not called.
    if (ws.diagramMode) {
        envMouseUp();
        ws.currentTool = 0;
        ws.mouseButton = 0;
        showCurrentObject();
        return;
    }
    if (ws.currentLogic)
        logicMouseUp(x, y);
    else if (ws.currentKnowledge)
        knowledgeMouseUp();
    else if (ws.currentModel)
        modelMouseUp();
    else if (ws.currentGraph)
        graphMouseUp();
    else if (ws.currentNetItem)
        networksMouseUp();
    else if (ws.currentViewer)
        viewersMouseUp();
    else if (ws.currentBatch)
        batchesMouseUp();
    else if (ws.currentFlightPlan)
        flightPlansMouseUp();
    else if (ws.currentOrbit)
        orbitsMouseUp();
    else if (ws.currentPattern)
        patternMouseUp();
    else if (ws.currentSqlDb)
        sqlDbMouseUp();
    else if (ws.currentEntity)
        entityMouseUp();
    showCurrentObject();
    if (ws.currentAttachment)
        enableToolButton(MainToolBar, "sl_prop", 1);
    // Cleared last, so that the kinds' release handlers can still read the negated button.
    ws.mouseButton = 0;
}

namespace {

// The tools whose placement outline follows the pointer.
const std::vector<int> kIndicatedTools = {2,  3,  5,  6,  8,  9,  10, 11, 13,  18,  29,  40,  42,  46,  52,
                                          65, 70, 71, 73, 80, 81, 98, 99, 102, 103, 105, 106, 119, 131};
// The squared distance the pointer leaves the press point by before a drag starts.
constexpr float kDragThreshold = 20.0f;

int nearest(float value)
{
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, and a drag behaves alike in
    // both directions.
    return int(std::lround(value));
}

template <class Shown>
Base* hoverIn(Shown* shown, int x, int y)
{
    return shown ? shown->pointedBy(x, y, kHoverHit) : nullptr;
}

// The same on a flight-plan or orbit page, whose hit test can leave a member out.
template <class List>
Base* iconHoverIn(List* list, int x, int y)
{
    return list ? list->pointedBy(x, y, kHoverHit, nullptr) : nullptr;
}

// The hover hit of the open diagram at diagram point (x, y).
Base* diagramHover(int x, int y)
{
    InteractionState& ws = workspace;
    // The braces run each of these tests before the loop starts; kinds that aren't open give null,
    // and the first hit in this order wins.
    for (Base* hit : {hoverIn(ws.currentLogic, x, y), hoverIn(ws.currentKnowledge, x, y),
                      hoverIn(ws.currentModel, x, y), hoverIn(ws.currentGraph, x, y),
                      ws.currentViewer ? ws.currentViewer->members.pointedBy(x, y, kHoverHit) : nullptr,
                      ws.currentBatch ? ws.currentBatch->members.pointedBy(x, y, kHoverHit) : nullptr,
                      hoverIn(ws.currentPattern, x, y), hoverIn(ws.currentSqlDb, x, y),
                      hoverIn(ws.currentNetItem, x, y),
                      iconHoverIn(ws.currentFlightPlan, x, y), iconHoverIn(ws.currentOrbit, x, y),
                      hoverIn(ws.currentEntity, x, y)})
        if (hit)
            return hit;
    return nullptr;
}

} // namespace

namespace diagram_press {

void releaseBand(TMainApp& main, const DiagramOwner& owner)
{
    InteractionState& ws = workspace;
    if (ws.currentTool != kBandTool)
        return;
    PaneRect band = ws.bandRect;
    // A band drawn up or to the left has its corners reversed: x from 200 to 50 becomes 50 to 200.
    // This works on a copy in pane coordinates, which is then shifted to the diagram's.
    normalizeRect(band);
    main.rectToView(band);
    owner.selectInRect(band);
    owner.selectInRect(band);
    const int count = owner.countSelected();
    if (count > 0)
        ws.pickCount = count;
    // The multiple-selection tool lets the next press keep the group. A band that caught nothing
    // leaves no tool armed.
    ws.currentTool = count > 0 ? kMultiTool : 0;
}

void releaseDiagram(TMainApp& main, const DiagramOwner& owner)
{
    InteractionState& ws = workspace;
    // Must come first, as it decides the tool tested below: a band that caught objects leaves the
    // multiple-selection tool and skips the refresh, an empty one leaves 0.
    releaseBand(main, owner);
    if (ws.currentTool == 0)
        if (Base* selected = owner.selected();
            selected && (owner.updatedTypes.empty() || isOneOf(selected->type, owner.updatedTypes)))
            selected->refresh();
    ws.dropTarget = nullptr;
    if (owner.moveToolEnds && ws.currentTool == kMoveTool)
        ws.currentTool = 0;
}

CanvasPoint diagramPoint(int x, int y)
{
    return {x - getDiagOffsetX(), y - getDiagOffsetY()};
}

// Calls move with the whole units travelled since the anchor, even when both are 0. Takes pane
// coordinates.
void moveFromAnchor(int x, int y, const std::function<void(int dx, int dy)>& move)
{
    InteractionState& ws = workspace;
    const CanvasPoint at = diagramPoint(x, y);
    const int dx = nearest(at.x - ws.dragAnchor.x);
    const int dy = nearest(at.y - ws.dragAnchor.y);
    move(dx, dy);
    // An axis moves its anchor only after a step, so small remainders add up instead of getting
    // lost: from anchor 10.4, a pointer at 10 gives 0 and the anchor stays, one at 12 gives 2 and
    // the anchor becomes 12.
    if (dx != 0)
        ws.dragAnchor.x = float(at.x);
    if (dy != 0)
        ws.dragAnchor.y = float(at.y);
}

void translateEach(const std::unique_ptr<KArray<Base>>& selected, int dx, int dy)
{
    // No selection list means there is nothing to move.
    if (!selected)
        return;
    for (int i = 0; i < selected->nbElem(); ++i)
        (*selected)[i]->translate(dx, dy);
}

void moveByFromAnchor(Base& selected, int x, int y)
{
    moveFromAnchor(x, y, [&selected](int dx, int dy) { selected.translate(dx, dy); });
}

} // namespace diagram_press

void TMainApp::DiagMouseMove(QObject*, int x, int y)
{
    InteractionState& ws = workspace;
    ws.diagramMove(x, y);
    ws.toolIndicator = isOneOf(ws.currentTool, kIndicatedTools);
    if (ws.toolIndicator)
        DrawArea->update();
    // lastDragPos is updated only with a button held, so this drops repeated moves at the same
    // spot before any drag work; the tool outline has been refreshed by then.
    if (x == ws.lastDragPos.x && y == ws.lastDragPos.y)
        return;
    if (ws.mouseButton <= 0) {
        if (!preferences_.showHints)
            return;
        const CanvasPoint at = diagramPoint(x, y);
        // On a page its own objects come first, and the diagram is searched only if the page finds
        // none.
        Base* hovered = ws.diagramMode ? pageHover(ws.diagramMode, at.x, at.y) : nullptr;
        if (!hovered)
            hovered = diagramHover(at.x, at.y);
        // Also hides the hint when the pointer moves from an object to empty space, where hovered
        // is null.
        if (hovered != hintObject)
            hideObjectDescription();
        // The box goes under the pointer, where it is in the pane.
        if (hovered)
            showObjectDescription(hovered, x, y);
        return;
    }
    if (preferences_.showHints)
        hideObjectDescription();
    ws.lastDragPos = {x, y};
    // A band starts only on a left drag that began on nothing: no tool, no attachment, no group
    // from an earlier band and no running simulation. Both corners begin at the current pointer,
    // in pane coordinates.
    if (ws.mouseButton == kLeftDown && ws.currentTool == 0 && ws.pickCount == 0 && !ws.currentAttachment &&
        !simulationActive()) {
        ws.bandRect = {x, y, x, y};
        releaseToolButtons(MainToolBar, nullptr);
        releaseToolButtons(TB_Mdl, nullptr);
        ws.currentTool = kBandTool;
    }
    if (ws.mouseButton == kLeftDown && ws.keyFlags.ctrlDown) {
        // Worked out afresh from the anchor at each move, not added up: with anchor 150 and origin
        // -100, a pointer at 70 gives 20 and one at 80 gives 30. The release then adds 30 once,
        // moving the origin to -70.
        ws.pendingPanX = float(x) - ws.dragAnchor.x - diagOffsetX;
        ws.pendingPanY = float(y) - ws.dragAnchor.y - diagOffsetY;
        ++ws.pendingPanCount;
        DrawArea->update();
        return;
    }
    if (ws.diagramMode && ws.currentTool == kBandTool) {
        ws.bandRect.x1 = x;
        ws.bandRect.y1 = y;
        DrawArea->update();
        return;
    }
    if (ws.diagramMode) {
        pageDrag(x, y);
        return;
    }
    // A right drag and the map mode only repaint; objects aren't moved.
    if (ws.mouseButton == kRight + 1 || ws.mapMouseMode) {
        DrawArea->update();
        return;
    }
    if (!ws.dragStarted) {
        const float dx = float(ws.pressPoint.x - (x - getDiagOffsetX()));
        const float dy = float(ws.pressPoint.y - (y - getDiagOffsetY()));
        // A shift of (4, 2) gives 20 and is still a click; (4, 3) gives 25 and starts the drag.
        // Once started, later moves skip this test, so coming back near the press point goes on
        // dragging.
        if (dx * dx + dy * dy <= kDragThreshold)
            return;
        ws.dragStarted = 1;
    }
    // Raised only around the kinds' drag handlers, so code they call can tell that a drag is under
    // way.
    ws.mouseMoving = 1;
    // During a simulation the kinds get no drag, but the area is still repainted.
    if (!simulationActive()) {
        if (ws.currentLogic)
            logicDrag(x, y);
        else if (ws.currentKnowledge)
            knowledgeDrag(x, y);
        else if (ws.currentModel)
            modelDrag(x, y);
        else if (ws.currentGraph)
            graphDrag(x, y);
        else if (ws.currentNetItem)
            networksDrag(x, y);
        else if (ws.currentViewer)
            viewersDrag(x, y);
        else if (ws.currentBatch)
            batchesDrag(x, y);
        else if (ws.currentFlightPlan)
            flightPlansDrag(x, y);
        else if (ws.currentOrbit)
            orbitsDrag(x, y);
        else if (ws.currentPattern)
            patternDrag(x, y);
        else if (ws.currentSqlDb)
            sqlDbDrag(x, y);
        else if (ws.currentEntity)
            entityDrag(x, y);
    }
    ws.mouseMoving = 0;
    DrawArea->update();
}
