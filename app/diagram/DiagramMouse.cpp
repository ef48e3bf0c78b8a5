// The diagram pane's presses, moves and releases: the environment pages, the press, the drag and
// the release of each diagram kind, the placement tools, the popup after a right click, the pan
// and the rubber band; and the key flags taken from every key and mouse event of the window.

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolBar>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/shell/ButtonIcons.h"
#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "core/Environment.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "database/OperObj.h"
#include "database/Repository.h"
#include "database/SqlDbRep.h"
#include "database/StateObj.h"
#include "database/TypeIds.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiPkt.h"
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
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "platform/Process.h"
#include "terrain/TerrainPage.h"
#include "viewers/ViewerList.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"
#include "workspace/forms/PopupMenuView.h"

namespace {

constexpr int kLeft = InteractionState::kLeftButton;
constexpr int kRight = InteractionState::kRightButton;
constexpr int kLeftDown = kLeft + 1;
constexpr int kRightReleased = -(kRight + 1);
constexpr int kNarrowHit = 1113;
constexpr int kBandTool = 25;
constexpr int kMultiTool = 26;
constexpr int kLinkTool = 8;
constexpr int kMoveTool = 62;
constexpr int kScenarioType = 17;
constexpr int kLinkType = 8;
constexpr int kScrollStep = 10;

bool isOneOf(int type, const std::vector<int>& types)
{
    for (int t : types)
        if (t == type)
            return true;
    return false;
}

int countOf(const std::unique_ptr<KArray<Base>>& list)
{
    return list ? list->nbElem() : 0;
}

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

DiagramOwner listOwner(GfxObjList& members, int type)
{
    DiagramOwner owner;
    owner.selected = [&members] { return members.getSelected(); };
    owner.hit = [&members](int x, int y, int mode) { return members.pointedBy(x, y, mode); };
    owner.unselectAll = [&members] { members.unselectAll(); };
    owner.selectInRect = [&members](const PaneRect& r) { return members.selectInRect(r.x0, r.y0, r.x1, r.y1); };
    owner.countSelected = [&members, type] { return members.countSelected(type); };
    owner.ownTypes = {type};
    owner.updatedTypes = {type};
    return owner;
}

// The flight-plan and orbit pages: the list's own hit tests, which know its database icon.
template <class List>
DiagramOwner iconListOwner(List* list, int type)
{
    DiagramOwner owner = listOwner(*list->getList(), type);
    owner.hit = [list](int x, int y, int mode) { return list->pointedBy(x, y, mode, nullptr); };
    owner.selectInRect = [list](const PaneRect& r) { return list->selectInRect(r.x0, r.y0, r.x1, r.y1); };
    return owner;
}

// The items of the networks panel shown.
DiagramOwner networksOwner(Networks* networks)
{
    DiagramOwner owner;
    owner.selected = [networks] { return networks->getSelected(); };
    owner.hit = [networks](int x, int y, int mode) { return networks->pointedBy(x, y, mode); };
    owner.unselectAll = [networks] { networks->unselectAll(); };
    owner.selectInRect = [networks](const PaneRect& r) { return networks->selectInRect(r.x0, r.y0, r.x1, r.y1); };
    owner.countSelected = [networks] { return networks->countSelected(); };
    owner.ownTypes = {53, 90, 127, 54, 125, 126, 55};
    owner.updatedTypes = {54, 127, 53, 90, 125, 126};
    return owner;
}

DiagramOwner logicOwner(LogkRep* logic)
{
    DiagramOwner owner = objectOwner(logic);
    owner.countSelected = [logic] { return logic->countSelected(kAnyType); };
    owner.severalSelected = [logic] { return logic->severalSelected(); };
    owner.swallowRaises = false;
    return owner;
}

DiagramOwner sqlDbOwner(SqlDbRep* schema)
{
    DiagramOwner owner = objectOwner(schema);
    owner.countSelected = [schema] { return schema->countSelected(kAnyType); };
    owner.ownTypes = owner.updatedTypes = {103};
    owner.moveToolEnds = true;
    return owner;
}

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
    return withTypes(objectOwner(knowledge), {29}, {29, 30});
}

DiagramOwner modelOwner(BaseObj* model)
{
    const std::vector<int> types = {18, 40, 106, 105, 46};
    return withTypes(objectOwner(model), types, types);
}

DiagramOwner graphOwner(GraphRep* graph)
{
    return withTypes(objectOwner(graph), {42, 80}, {42, 80}, true);
}

DiagramOwner patternOwner(PatternRep* pattern)
{
    return withTypes(objectOwner(pattern), {99, 123}, {99, 123}, true);
}

DiagramOwner entityOwner(EntRep* entity)
{
    DiagramOwner owner = objectOwner(entity);
    owner.swallowRaises = false;
    return owner;
}

BaseObj* asObject(Base* object)
{
    return dynamic_cast<BaseObj*>(object);
}

// The swallow step of a press: a press that follows an opened window holds no button.
void swallow(InteractionState& ws, const DiagramOwner* owner)
{
    if (!ws.swallowPress)
        return;
    ws.mouseButton = 0;
    ws.swallowPress = 0;
    if (!owner || !owner->swallowRaises)
        return;
    if (Base* selected = owner->selected(); selected && !isOneOf(selected->type, owner->ownTypes))
        selected->select(1);
}

// The selection at a press in diagram point (x, y); the hit, null for none.
// The hit of a press: the diagram's selected object, else the whole diagram narrow, then wide.
Base* hitAtPress(const DiagramOwner& owner, int x, int y)
{
    Base* hit = nullptr;
    if (Base* selected = owner.selected())
        hit = selected->pointedBy(x, y, kAnyType);
    if (!hit)
        hit = owner.hit(x, y, kNarrowHit);
    if (!hit)
        hit = owner.hit(x, y, kAnyType);
    return hit;
}

Base* selectAtPress(InteractionState& ws, const DiagramOwner& owner, int x, int y)
{
    Base* hit = hitAtPress(owner, x, y);
    if (hit && !ws.keyFlags.ctrlDown) {
        if (ws.currentTool != kMultiTool && hit->selected == 0)
            owner.unselectAll();
        hit->select(1);
    } else if (hit) {
        hit->select(hit->selected < 1 ? 1 : 0);
        ws.currentTool = kMultiTool;
    } else {
        owner.unselectAll();
        ws.currentTool = 0;
    }
    return hit;
}

// A list page: its hit test, its list and the current object that its hit becomes.
struct ListPage {
    int mode;
    int type;
    std::function<Base*(int x, int y)> hit;
    std::function<GfxObjList&()> members;
    std::function<void(Base*)> makeCurrent;
};

std::vector<ListPage> listPages(Database& db, InteractionState& ws)
{
    auto members = [](GfxObjList& list) { return [&list]() -> GfxObjList& { return list; }; };
    return {
        {1005, LogkRep::kType, [&db](int x, int y) { return db.logics.pointedBy(x, y, kAnyType); },
         members(db.logics.members), [&ws](Base* hit) { ws.currentLogic = static_cast<LogkRep*>(hit); }},
        {1016, KnowRep::kType, [&db](int x, int y) { return db.knowledges.pointedBy(x, y, kAnyType); },
         members(db.knowledges.members), [&ws](Base* hit) { ws.currentKnowledge = asObject(hit); }},
        {1020, 38, [&db](int x, int y) { return db.models.pointedBy(x, y, kAnyType); },
         members(db.models.members), [&ws](Base* hit) { ws.currentModel = asObject(hit); }},
        {1022, 41, [&db](int x, int y) { return db.graphs.pointedBy(x, y, kAnyType); },
         members(db.graphs.members), [&ws](Base* hit) { ws.currentGraph = static_cast<GraphRep*>(hit); }},
        {1045, 98, [&db](int x, int y) { return db.patterns.pointedBy(x, y, kAnyType); },
         members(db.patterns.members), [&ws](Base* hit) { ws.currentPattern = static_cast<PatternRep*>(hit); }},
        {1048, SqlDbRep::kType, [&db](int x, int y) { return db.sqlDbs.pointAt(x, y, kAnyType); },
         [&db]() -> GfxObjList& { return *db.sqlDbs.getList(); },
         [&ws](Base* hit) { ws.currentSqlDb = static_cast<SqlDbRep*>(hit); }},
    };
}

// The icons of the database page and the commands they run, in the order they are tested.
constexpr struct {
    int icon;
    const char* command;
} kDatabaseIcons[] = {
    {1033, "MM_SettingsClick"}, {1034, "MM_PluginsClick"},  {1044, "MM_ValidationsClick"},
    {1041, "MM_MakeTmplClick"}, {1068, "MM_ChannelsClick"}, {1069, "MM_AllEventsClick"},
};

constexpr int kFirstClassPage = 1030;
constexpr int kClassUnderPointer = 1114;
constexpr int kMethodList = 91;

// A press on a class section; true when a class's code became current and the press is taken
// without a selection change. hit is the class pressed, null for none.
bool pressClassSection(TMainApp& main, InteractionState& ws, ClassList& classes, int x, int y, Base*& hit)
{
    if (ws.currentTool != kMultiTool) {
        Base* found = nullptr;
        if (classes.countSelected() >= 1) {
            found = classes.pointedBy(x, y, kAnyType);
            if (!found)
                found = classes.pointedBy(x, y, kClassUnderPointer);
        }
        if (classes.countSelected() >= 2 || !found)
            classes.unselectAll();
    }
    hit = classes.pointedBy(x, y, kAnyType);
    if (!hit)
        return false;
    auto* cls = dynamic_cast<ClassDef*>(hit);
    // An entity or player class without a procedure manager is offered one.
    main.setControlEnabled("sl_eProc", cls && (hit->type == 32 || hit->type == 64) && !cls->methods);
    if (hit->type == kMethodList)
        return false;
    ws.currentCode = cls ? &cls->code : nullptr;
    return true;
}

// The terrain builder of the installation folder, started from its path alone; a missing
// program is logged.
void launchTerrainBuilder()
{
    const std::string path = std::string(getInstallDir()) + "/Garrowby";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        guiLogPrintf("Cannot find the terrain builder %s\n", path.c_str());
        return;
    }
    if (spawnProgram({path}) < 0)
        guiLogPrintf("Cannot start the terrain builder %s\n", path.c_str());
}

// Whether a press without Ctrl unselects the page before the hit is selected.
bool unselectsPage(const InteractionState& ws, Base* hit)
{
    return !ws.keyFlags.ctrlDown && (!hit || (ws.currentTool != kMultiTool && !hit->selected));
}

// A Ctrl press on a selected icon unselects it and picks nothing.
Base* droppedByCtrl(const InteractionState& ws, Base* hit)
{
    if (ws.keyFlags.ctrlDown && hit && hit->selected) {
        hit->select(0);
        return nullptr;
    }
    return hit;
}

Base* pressScenarios(TMainApp& main, InteractionState& ws, Database& db, int x, int y)
{
    Base* hit = db.pointedBy(x, y, kAnyType);
    if (unselectsPage(ws, hit))
        for (ScnRep* scenario : db.scenarios)
            scenario->select(0);
    if (hit && hit->type == kScenarioType) {
        main.setControlEnabled("MM_MakeTmpl", true);
        main.templateObject = hit;
    }
    return hit;
}

Base* pressScenarioIcons(TMainApp& main, InteractionState& ws, int x, int y)
{
    ScnRep* scenario = ws.currentScenario;
    Base* hit = droppedByCtrl(ws, scenario->diagramHit(x, y, ScnRep::kKeepSelection));
    if (unselectsPage(ws, hit))
        scenario->unselectAll(kAnyType);
    main.setControlEnabled("MM_MakeTmpl", hit != nullptr);
    main.templateObject = hit;
    return hit;
}

Base* pressListPage(InteractionState& ws, Database& db, int x, int y)
{
    for (const ListPage& page : listPages(db, ws)) {
        if (page.mode != ws.diagramMode)
            continue;
        Base* hit = droppedByCtrl(ws, page.hit(x, y));
        page.makeCurrent(hit && hit->type == page.type ? hit : nullptr);
        if (unselectsPage(ws, hit))
            page.members().unselectAll();
        return hit;
    }
    return nullptr;
}

// The class root page: a section's picture opens the code of its first class.
void pressClassRoot(InteractionState& ws, ClassList& classes, int x, int y)
{
    ws.currentCode = nullptr;
    for (int section = ClassList::kGlobal; section <= ClassList::kEntity; ++section)
        if (classes.helpPointedBy(x, y, kFirstClassPage + section)) {
            if (classes.sections[section].nbElem() > 0) {
                ws.currentCode = &classes.sections[section][0]->code;
                ws.swallowPress = 1;
                DialogRegistry::openCodeWindow(ws.currentCode);
            }
            return;
        }
}

void pressTerrainPage(TMainApp& main, ScnRep* scenario, int x, int y)
{
    const int icon = terrainPageIconAt(scenario ? scenario->terrain.get() : nullptr, x, y);
    if (icon == kTerrainBuilderIcon)
        launchTerrainBuilder();
    else if (!scenario && icon != kNoTerrainIcon)
        TErrorDlg::ShowError("Scenario", "Forbidden without any Scenario defined", 1);
    else if (scenario && icon == kTerrainIcon && !DialogRegistry::isShown("TTerrainProp"))
        DialogRegistry::showForm("TTerrainProp");
    else if (scenario && icon > kTerrainBuilderIcon && !main.TLayersProp.isVisible())
        main.TLayersProp.showLayerPage(icon);
}

// Hands the window's keys to its key handlers before the focused control, and records the
// modifiers of its mouse events as the key flags, before any handler reads them.
class KeyFlagsFilter : public QObject {
public:
    explicit KeyFlagsFilter(TMainApp& window) : QObject(&window), window_(window), frame_(&window)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != frame_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return firstReceiver(widget, event) && window_.takeKey(watched, *static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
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
        const bool propagated = event == lastKey_ && lastReceiver_ && lastReceiver_->parentWidget() == widget;
        lastKey_ = event;
        lastReceiver_ = widget;
        return !propagated;
    }

    TMainApp& window_;
    // The window as a widget, compared while it is taken down too.
    QWidget* frame_;
    const QEvent* lastKey_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return kRight;
    case Qt::MiddleButton: return 2;
    default: return kLeft;
    }
}

// DrawArea's press, release and double click, as the window's handlers take them.
class DiagramMouseFilter : public QObject {
public:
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
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (type == QEvent::MouseMove) {
            main_.DiagMouseMove(area_, at.x(), at.y());
            return true;
        }
        const int button = buttonCode(mouse->button());
        if (type == QEvent::MouseButtonRelease) {
            if (button == kLeft)
                main_.DrawAreaClick(area_);
            main_.DiagMouseUp(area_, at.x(), at.y());
        } else {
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
    new KeyFlagsFilter(*this);
    new DiagramMouseFilter(*this, DrawArea);
    // The placement outline follows the pointer with no button down.
    DrawArea->setMouseTracking(true);
}

QMenu* TMainApp::ownedMenu(const QString& name)
{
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

void TMainApp::buildDiagramPopup(Base* object)
{
    popupDiag().showDiagramPopup(object);
    popupFilled_ = fillMenu(*popupMenu(), popupDiag(), imageIcon);
    skinPopup(popupMenu());
}

void TMainApp::rectToView(PaneRect& rect) const
{
    rect.x0 -= getDiagOffsetX();
    rect.x1 -= getDiagOffsetX();
    rect.y0 -= getDiagOffsetY();
    rect.y1 -= getDiagOffsetY();
}

void TMainApp::DiagMouseDown(QObject*, int button, int x, int y)
{
    InteractionState& ws = workspace;
    if (ws.skipDiagramPress) {
        ws.skipDiagramPress = 0;
        return;
    }
    if (button == kRight && preferences_.rightClickSelect)
        diagramMouseDown(kLeft, x, y);
    diagramMouseDown(button, x, y);
}

void TMainApp::diagramMouseDown(int button, int x, int y)
{
    InteractionState& ws = workspace;
    ws.pressPrologue(button, InteractionState::kDiagramPane, x, y, 0);
    DiagramControl->setFocus();
    if (ws.diagramMode && envMouseDown(button, x, y) == 1)
        return;
    if (ws.mapMouseMode)
        ws.dragAnchor = ws.mousePos;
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
    if (ws.mouseButton == kLeftDown)
        ws.dragAnchor = ws.mousePos;
    showCurrentObject();
}

int TMainApp::envMouseDown(int button, int x, int y)
{
    InteractionState& ws = workspace;
    Database& db = database();
    const int px = x - getDiagOffsetX();
    const int py = y - getDiagOffsetY();
    setControlEnabled("MM_MakeTmpl", false);
    swallow(ws, nullptr);
    ws.dragAnchor = {float(px), float(py)};
    if (button == kRight) {
        buildDiagramPopup(ws.currentEntity ? ws.currentEntity->getSelected() : nullptr);
        return 0;
    }
    Base* hit = nullptr;
    switch (ws.diagramMode) {
    case 1001:
        for (const auto& icon : kDatabaseIcons)
            if (db.options.pointedBy(px, py, icon.icon)) {
                runCommand(icon.command);
                break;
            }
        break;
    case 1002:
        hit = pressScenarios(*this, ws, db, px, py);
        break;
    case 1004:
        if (db.onEntitiesButton(px, py)) {
            ws.diagramMode = 1029;
            DrawArea->update();
        }
        break;
    case 1027:
    case 1029:
        if (ws.currentScenario)
            hit = pressScenarioIcons(*this, ws, px, py);
        break;
    case 1019:
        pressClassRoot(ws, db.classes, px, py);
        break;
    case 1030:
    case 1031:
    case 1032:
        if (pressClassSection(*this, ws, db.classes, px, py, hit))
            return 1;
        break;
    case 1056:
        pressTerrainPage(*this, ws.currentScenario, px, py);
        break;
    default:
        hit = pressListPage(ws, db, px, py);
        break;
    }
    showCurrentObject();
    if (!hit)
        return 0;
    hit->select(1);
    ws.pickCount = 1;
    return 1;
}

namespace {

// The first steps of a diagram press at diagram point (x, y): swallow, anchor and, for a right
// press, the popup; false when the press ends with the popup.
bool startPress(TMainApp& main, const DiagramOwner& owner, int x, int y)
{
    InteractionState& ws = workspace;
    swallow(ws, &owner);
    ws.dragAnchor = {float(x), float(y)};
    if (ws.mouseButton != kRight + 1)
        return true;
    main.buildDiagramPopup(owner.selected());
    return false;
}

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

constexpr int kEntryTool = kEntryPoint;
constexpr int kExitTool = kExitPoint;
constexpr int kActionType = 6;
constexpr int kTaskType = 5;
constexpr int kGroupType = 7;
constexpr int kTextTool = 71;
constexpr int kPointsTool = 47;
constexpr int kSlotTool = 100;
constexpr int kBatchActivation = 2;

// The creation of a container's item named by the user: (x, y, name).
template <class Create>
std::function<void(int, int)> item(TMainApp& main, Create create)
{
    return [&main, create](int x, int y) { (main.*create)(x, y, nullptr); };
}

std::function<void(int, int)> note(TMainApp& main, Base* container)
{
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
            if (source->selected < 1)
                logic->unselect();
            source->select(1);
        }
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
    tools.selectsFirst = true;
    return tools;
}

PressTools knowledgeTools(TMainApp& main)
{
    PressTools tools;
    tools.bar = main.TB_Knw;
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

// The selection step of the kinds that toggle nothing with Ctrl: a hit that picks is selected
// (after the diagram is unselected when it was not selected), a hit that keeps is left as it
// is; any other press unselects the diagram and ends the tool.
void pickStep(const DiagramOwner& owner, int x, int y, const std::function<bool(Base*)>& picks,
              const std::function<bool(Base*)>& keeps)
{
    InteractionState& ws = workspace;
    if (ws.currentTool != 0 && ws.currentTool != kMultiTool)
        return;
    Base* hit = hitAtPress(owner, x, y);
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

// A tool that works on an open object: with the object it acts and stays; without one its
// button is released and disabled and the tool stays as it was.
template <class Open>
std::function<bool(int, int)> openObjectTool(TMainApp& main, QToolBar* bar, int tool, const char* button,
                                             std::function<Open*()> open, std::function<void(Open&, int, int)> act)
{
    return [&main, bar, tool, button, open, act](int x, int y) {
        if (workspace.currentTool != tool)
            return false;
        if (Open* object = open()) {
            act(*object, x, y);
            database().modified = 1;
        } else {
            main.releaseToolButton(bar, button);
            main.enableToolButton(bar, button, 0);
        }
        return true;
    };
}

PressTools graphTools(TMainApp& main, GraphRep* graph, const DiagramOwner& owner)
{
    PressTools tools;
    tools.bar = main.TB_Gph;
    tools.placements = {{42, "sl_curves", item(main, &TMainApp::newCurves)},
                        {80, "sl_chart", item(main, &TMainApp::newChart)}};
    tools.openObjectTool = openObjectTool<CurvesRep>(
        main, main.TB_Gph, kPointsTool, "sl_pplot", [graph] { return graph->getOpenCurves(); },
        [](CurvesRep& curves, int x, int y) { curves.addCurvePoint(x, y); });
    tools.select = [owner](int x, int y) {
        pickStep(owner, x, y,
                 [](Base* hit) {
                     auto* curves = dynamic_cast<CurvesRep*>(hit);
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
                     return (formation && !formation->open) || hit->type == 123;
                 },
                 [](Base* hit) {
                     auto* formation = dynamic_cast<FormPattern*>(hit);
                     return formation && formation->open && formation->getSelectedSlot();
                 });
    };
    return tools;
}

PressTools sqlDbTools(TMainApp& main, const DiagramOwner& owner)
{
    PressTools tools;
    tools.bar = main.TB_Sql;
    tools.placements = {{103, "sl_table", item(main, &TMainApp::newTable)}};
    tools.select = [owner](int x, int y) {
        pickStep(owner, x, y, [](Base* hit) { return hit->type == 103; }, [](Base*) { return false; });
    };
    return tools;
}

// The point tools on the networks page: the CIGI packet under the press takes its point and
// the tool ends; a press elsewhere leaves the tool armed.
bool packetPointTool(TMainApp& main, int x, int y)
{
    InteractionState& ws = workspace;
    if (ws.currentTool != kEntryTool && ws.currentTool != kExitTool)
        return false;
    auto* packet = ws.currentNetItem ? dynamic_cast<CigiPkt*>(ws.currentNetItem->pointedBy(x, y, kNarrowHit)) : nullptr;
    if (!packet)
        return false;
    if (packet->addPoint(ws.currentTool))
        database().modified = 1;
    main.releaseToolButton(main.TB_Cgi, ws.currentTool == kEntryTool ? "sl_cepoint" : "sl_cxpoint");
    ws.currentTool = 0;
    return true;
}

PressTools networksTools(TMainApp& main)
{
    PressTools tools;
    tools.creationsMark = true;
    tools.openObjectTool = [&main](int x, int y) { return packetPointTool(main, x, y); };
    tools.placements = {{96, nullptr, [&main](int x, int y) { main.newFedItem(x, y, 0, nullptr); }},
                        {97, nullptr, [&main](int x, int y) { main.newFedItem(x, y, 1, nullptr); }},
                        {54, nullptr, item(main, &TMainApp::newSocket)},
                        {127, nullptr, item(main, &TMainApp::newCigiPacket)},
                        {55, nullptr, [](int, int) {}},
                        {125, nullptr, item(main, &TMainApp::newStanagMessage)}};
    return tools;
}

// The networks' placements release every button of the section's bars.
void releaseNetworkBars(TMainApp& main)
{
    for (QToolBar* bar : {main.TB_Hla, main.TB_Lan, main.TB_Cgi, main.TB_Dis, main.TB_Stn})
        main.releaseToolButtons(bar, nullptr);
}

// The selection step of a press, while no placement tool is armed.
void selectStep(const DiagramOwner& owner, int x, int y)
{
    InteractionState& ws = workspace;
    if (ws.currentTool == 0 || ws.currentTool == kMultiTool)
        ws.currentAttachment = asObject(selectAtPress(ws, owner, x, y));
}

// The placement step: the armed tool's object at (x, y), the tool released unless tools repeat.
void placeStep(TMainApp& main, const PressTools& tools, bool repeat, int x, int y)
{
    InteractionState& ws = workspace;
    if (tools.openObjectTool && tools.openObjectTool(x, y))
        return;
    for (const Placement& placement : tools.placements) {
        if (placement.tool != ws.currentTool)
            continue;
        placement.place(x, y);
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
        return;
    }
}

// The point tools' step: the node under the press takes its point and the tool ends; a press on
// empty space leaves the tool armed.
void pointStep(TMainApp& main, BaseObj& diagram, const PressTools& tools, int x, int y)
{
    InteractionState& ws = workspace;
    if (ws.currentTool != kEntryTool && ws.currentTool != kExitTool)
        return;
    auto* node = asObject(diagram.pointedBy(x, y, kNarrowHit));
    if (!node)
        return;
    const int kind = ws.currentTool;
    main.givePoint(node, kind);
    main.releaseToolButton(tools.bar, kind == kEntryTool ? "sl_epoint" : "sl_xpoint");
    database().modified = 1;
    ws.currentTool = 0;
}

// The common steps of a diagram press: the first steps, then the selection and the kind's tools
// in the kind's order.
void pressDiagram(TMainApp& main, const DiagramOwner& owner, int x, int y, const PressTools& tools,
                  BaseObj* pointDiagram = nullptr)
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
    if (tools.selectsFirst)
        select();
    placeStep(main, tools, main.toolsRepeat(), px, py);
    if (pointDiagram)
        pointStep(main, *pointDiagram, tools, px, py);
    if (!tools.selectsFirst)
        select();
}

} // namespace

bool TMainApp::toolsRepeat() const
{
    return preferences_.toolRepeat != 0;
}

void TMainApp::givePoint(BaseObj* node, int kind)
{
    // The nodes of logics and the contexts of knowledge that take the point.
    static const std::vector<int> kEntryTakers = {5, 70, 6, 9, 10, 11, 13, 7, 29};
    static const std::vector<int> kExitTakers = {5, 70, 7, 10, 29};
    if (isOneOf(node->type, kind == kEntryTool ? kEntryTakers : kExitTakers)) {
        node->select(1);
        addPoint(kind, 0);
        node->select(0);
        return;
    }
    if (kind != kExitTool)
        return;
    if (auto* action = dynamic_cast<StateObj*>(node); action && node->type == kActionType) {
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
    if (workspace.currentTool == -1)
        workspace.currentTool = 0;
}

void TMainApp::graphMouseDown(int, int x, int y)
{
    GraphRep* graph = workspace.currentGraph;
    const DiagramOwner owner = graphOwner(graph);
    pressDiagram(*this, owner, x, y, graphTools(*this, graph, owner));
}

void TMainApp::networksMouseDown(int, int x, int y)
{
    if (Networks* networks = workspace.currentNetItem)
        pressDiagram(*this, networksOwner(networks), x, y, networksTools(*this));
}

void TMainApp::viewersMouseDown(int, int x, int y)
{
    ViewerList* viewers = workspace.currentViewer;
    PressTools tools;
    tools.bar = TB_Vwr;
    tools.placements = {{65, nullptr, [this, viewers](int px, int py) { newViewer(px, py, viewers->nextKind, 0); }}};
    pressDiagram(*this, listOwner(viewers->members, 65), x, y, tools);
}

void TMainApp::batchesMouseDown(int, int x, int y)
{
    InteractionState& ws = workspace;
    BatchList* batches = ws.currentBatch;
    const DiagramOwner owner = listOwner(batches->members, 81);
    PressTools tools;
    tools.bar = TB_Bat;
    tools.placements = {{81, nullptr, item(*this, &TMainApp::newBatch)}};
    // The activation tool takes the selected batch, else the one under the press; the press
    // ends with it.
    tools.openObjectTool = [this, batches, owner](int px, int py) {
        if (workspace.currentTool != kBatchActivation)
            return false;
        Base* batch = batches->members.getSelected();
        if (!batch)
            batch = owner.hit(px, py, kAnyType);
        if (auto* active = dynamic_cast<BatchRep*>(batch)) {
            batches->setActive(active);
            releaseToolButton(TB_Bat, "sl_bstart");
            database().modified = 1;
            workspace.currentTool = 0;
        }
        return true;
    };
    tools.select = [owner, armed = ws.currentTool == kBatchActivation](int px, int py) {
        if (!armed)
            selectStep(owner, px, py);
    };
    pressDiagram(*this, owner, x, y, tools);
}

void TMainApp::flightPlansMouseDown(int, int x, int y)
{
    PressTools tools;
    tools.bar = TB_Fpl;
    tools.placements = {{119, nullptr, [this](int px, int py) { newFlightPlan(px, py, 1, nullptr); }}};
    pressDiagram(*this, iconListOwner(workspace.currentFlightPlan, FlightPlan::kType), x, y, tools);
}

void TMainApp::orbitsMouseDown(int, int x, int y)
{
    PressTools tools;
    tools.bar = TB_Orb;
    tools.placements = {{131, nullptr, [this](int px, int py) { newOrbit(px, py, 0, 1, nullptr); }},
                        {135, nullptr, [this](int px, int py) { newOrbit(px, py, 1, 1, nullptr); }}};
    pressDiagram(*this, iconListOwner(workspace.currentOrbit, OrbitRep::kType), x, y, tools);
}

void TMainApp::patternMouseDown(int, int x, int y)
{
    PatternRep* pattern = workspace.currentPattern;
    const DiagramOwner owner = patternOwner(pattern);
    pressDiagram(*this, owner, x, y, patternTools(*this, pattern, owner));
}

void TMainApp::sqlDbMouseDown(int, int x, int y)
{
    const DiagramOwner owner = sqlDbOwner(workspace.currentSqlDb);
    pressDiagram(*this, owner, x, y, sqlDbTools(*this, owner));
}

void TMainApp::entityMouseDown(int, int x, int y)
{
    InteractionState& ws = workspace;
    EntRep* entity = ws.currentEntity;
    const DiagramOwner owner = entityOwner(entity);
    const int px = x - getDiagOffsetX();
    const int py = y - getDiagOffsetY();
    if (!startPress(*this, owner, px, py))
        return;
    PressTools tools;
    tools.bar = TB_Ent;
    tools.placements = {{kTextTool, "sl_etext", note(*this, entity)}};
    placeStep(*this, tools, toolsRepeat(), px, py);
    // The selection runs whatever the tool; a press on nothing ends any tool.
    Base* hit = selectAtPress(ws, owner, px, py);
    ws.currentBehaviour = asObject(hit);
    if (hit && (ws.currentTool == kEntryTool || ws.currentTool == kExitTool)) {
        if (auto* behaviour = dynamic_cast<BaseBhv*>(hit);
            behaviour && (behaviour->isKindOf(BaseBhv::kLogicKind) || behaviour->isKindOf(BaseBhv::kKnowledgeKind))) {
            behaviour->select(1);
            addPoint(ws.currentTool, 0);
            behaviour->select(0);
        }
        releaseToolButton(TB_Ent, "sl_epoint");
        releaseToolButton(TB_Ent, "sl_xpoint");
        database().modified = 1;
        ws.currentTool = 0;
    }
    ws.currentAttachment = asObject(hit);
    if (hit && (hit->type == 2 || hit->type == 3 || hit->type == 71))
        ws.currentBehaviour = nullptr;
    auto* group = dynamic_cast<BaseBhv*>(ws.currentBehaviour);
    enableToolButton(MainToolBar, "sl_ungroup", group && group->isGroup());
}

void TMainApp::DiagMouseUp(QObject*, int x, int y)
{
    InteractionState& ws = workspace;
    ws.mouseButton = -ws.mouseButton;
    ws.pickCount = 0;
    if (ws.mouseButton == kRightReleased && popupFilled_)
        popupMenu()->popup(DrawArea->mapToGlobal(QPoint(x, y)));
    if (ws.pendingPanCount) {
        diagOffsetX += ws.pendingPanX;
        diagOffsetY += ws.pendingPanY;
        ws.pendingPanX = ws.pendingPanY = 0.0f;
        ws.pendingPanCount = 0;
        // The origin goes onto the bars' step even when their position stays.
        {
            const QSignalBlocker holdV(sb_DiagV);
            const QSignalBlocker holdH(sb_DiagH);
            sb_DiagV->setValue(int(-diagOffsetY / kScrollStep));
            sb_DiagH->setValue(int(-diagOffsetX / kScrollStep));
        }
        VDiagScrollChange();
        HDiagScrollChange();
    }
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
    ws.mouseButton = 0;
}

void TMainApp::envMouseUp()
{
    InteractionState& ws = workspace;
    if (ws.currentTool == kBandTool)
        selectPageBand();
    if (ws.diagramMode >= 1030 && ws.diagramMode <= 1032)
        database().classes.refresh();
}

void TMainApp::selectPageBand()
{
    InteractionState& ws = workspace;
    PaneRect band = ws.bandRect;
    normalizeRect(band);
    rectToView(band);
    Database& db = database();
    int count = 0;
    if (ws.diagramMode == 1002) {
        db.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.countSelected();
    } else if ((ws.diagramMode == 1027 || ws.diagramMode == 1029) && ws.currentScenario) {
        ws.currentScenario->diagramSelectInRect(band.x0, band.y0, band.x1, band.y1);
        count = ws.currentScenario->countAllSelected();
    } else if (ws.diagramMode == 1005) {
        db.logics.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.logics.members.countSelected(LogkRep::kType);
    } else if (ws.diagramMode == 1016) {
        db.knowledges.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.knowledges.members.countSelected(KnowRep::kType);
    } else if (ws.diagramMode == 1045) {
        db.patterns.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.patterns.members.countSelected(PatternRep::kType);
    } else if (ws.diagramMode == 1020) {
        db.models.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.models.members.countSelected(38);
    } else if (ws.diagramMode == 1048) {
        db.sqlDbs.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.sqlDbs.getList()->countSelected(SqlDbRep::kType);
    }
    const bool classPage = ws.diagramMode >= 1030 && ws.diagramMode <= 1032;
    if (classPage) {
        db.classes.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.classes.countSelected();
    }
    // Not built yet: the icon view of the graphs.
    if (count > 0)
        ws.pickCount = count;
    if (classPage)
        ws.currentCode = db.classes.selectedCode();
}

namespace {

// The rubber band of a release: its items selected twice, so that the next drag moves them.
void releaseBand(TMainApp& main, const DiagramOwner& owner)
{
    InteractionState& ws = workspace;
    if (ws.currentTool != kBandTool)
        return;
    PaneRect band = ws.bandRect;
    normalizeRect(band);
    main.rectToView(band);
    owner.selectInRect(band);
    owner.selectInRect(band);
    const int count = owner.countSelected();
    if (count > 0)
        ws.pickCount = count;
    ws.currentTool = count > 0 ? kMultiTool : 0;
}

// The release of a diagram: the rubber band, the update of a clicked item of the owner's types,
// the end of the drop target and of the move tool.
void releaseDiagram(TMainApp& main, const DiagramOwner& owner)
{
    InteractionState& ws = workspace;
    releaseBand(main, owner);
    if (ws.currentTool == 0)
        if (Base* selected = owner.selected();
            selected && (owner.updatedTypes.empty() || isOneOf(selected->type, owner.updatedTypes)))
            selected->refresh();
    ws.dropTarget = nullptr;
    if (owner.moveToolEnds && ws.currentTool == kMoveTool)
        ws.currentTool = 0;
}

// The node a link being drawn ends on, in the order of the types; null for none.
BaseObj* linkTarget(LogkRep* logic, Base* link, int x, int y)
{
    for (int type : {5, 70, 6, 9, 10, 11, 13, 7})
        if (Base* target = logic->pointedByTypeExcept(x, y, kNarrowHit, type, link))
            return asObject(target);
    return nullptr;
}

} // namespace

void TMainApp::logicMouseUp(int x, int y)
{
    InteractionState& ws = workspace;
    LogkRep* logic = ws.currentLogic;
    const int px = x - getDiagOffsetX();
    const int py = y - getDiagOffsetY();
    releaseBand(*this, logicOwner(logic));
    if (ws.currentTool == kLinkTool) {
        auto* link = dynamic_cast<LinkRep*>(logic->getSelectedOfType(kLinkType));
        if (BaseObj* target = linkTarget(logic, link, px, py); target && link) {
            link->dropEndOn(target, px, py);
            link->select(0);
        }
        logic->unselect();
    }
    if (ws.currentTool == 0 && !simulationActive())
        if (Base* selected = logic->getSelected())
            selected->refresh();
    // The release may have attached ends and laid arrows out anew.
    logic->itemGrid.refile();
    ws.dropTarget = nullptr;
}

void TMainApp::knowledgeMouseUp()
{
    releaseDiagram(*this, knowledgeOwner(workspace.currentKnowledge));
}

void TMainApp::modelMouseUp()
{
    releaseDiagram(*this, modelOwner(workspace.currentModel));
}

void TMainApp::graphMouseUp()
{
    releaseDiagram(*this, graphOwner(workspace.currentGraph));
}

void TMainApp::networksMouseUp()
{
    if (Networks* networks = workspace.currentNetItem)
        releaseDiagram(*this, networksOwner(networks));
}

void TMainApp::viewersMouseUp()
{
    releaseDiagram(*this, listOwner(workspace.currentViewer->members, 65));
}

void TMainApp::batchesMouseUp()
{
    releaseDiagram(*this, listOwner(workspace.currentBatch->members, 81));
}

void TMainApp::flightPlansMouseUp()
{
    releaseDiagram(*this, iconListOwner(workspace.currentFlightPlan, FlightPlan::kType));
}

void TMainApp::orbitsMouseUp()
{
    releaseDiagram(*this, iconListOwner(workspace.currentOrbit, OrbitRep::kType));
}

void TMainApp::patternMouseUp()
{
    releaseDiagram(*this, patternOwner(workspace.currentPattern));
}

void TMainApp::sqlDbMouseUp()
{
    releaseDiagram(*this, sqlDbOwner(workspace.currentSqlDb));
}

void TMainApp::entityMouseUp()
{
    releaseBand(*this, entityOwner(workspace.currentEntity));
    workspace.currentEntity->refresh();
}

namespace {

// The tools whose placement outline follows the pointer.
const std::vector<int> kIndicatedTools = {2,  3,  5,  6,  8,  9,  10, 11, 13,  18,  29,  40,  42,  46,  52,
                                          65, 70, 71, 73, 80, 81, 98, 99, 102, 103, 105, 106, 119, 131};
// The squared distance the pointer leaves the press point by before a drag starts.
constexpr float kDragThreshold = 20.0f;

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

int nearest(float value)
{
    return int(std::lround(value));
}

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

void markModified()
{
    if (workspace.repositoryMode)
        repository().modified = 1;
    else
        database().modified = 1;
}

// The diagram point of pane pixel (x, y).
CanvasPoint diagramPoint(int x, int y)
{
    return {x - getDiagOffsetX(), y - getDiagOffsetY()};
}

// Runs move by the whole-pixel way from the anchor to (x, y); the anchor follows on each axis
// the move took.
void moveFromAnchor(int x, int y, const std::function<void(int dx, int dy)>& move)
{
    InteractionState& ws = workspace;
    const CanvasPoint at = diagramPoint(x, y);
    const int dx = nearest(at.x - ws.dragAnchor.x);
    const int dy = nearest(at.y - ws.dragAnchor.y);
    move(dx, dy);
    if (dx != 0)
        ws.dragAnchor.x = float(at.x);
    if (dy != 0)
        ws.dragAnchor.y = float(at.y);
}

// Every selected item of the list by (dx, dy).
void translateEach(const std::unique_ptr<KArray<Base>>& selected, int dx, int dy)
{
    if (!selected)
        return;
    for (int i = 0; i < selected->nbElem(); ++i)
        (*selected)[i]->translate(dx, dy);
}

// A logic's grid hears of a move of one of its items; the other diagrams keep no grid.
void reportMoved(LogkRep& logic, Base* object)
{
    logic.itemGrid.moved(object);
}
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

// The page's move of its selected icons by (dx, dy), how many moved; none for other pages.
std::function<int(int dx, int dy)> pageIconsMove(int page)
{
    Database& db = database();
    switch (page) {
    case 1030:
    case 1031:
    case 1032:
        return [&db](int dx, int dy) {
            if (db.classes.countSelected() > 1)
                return db.classes.translate(dx, dy);
            return 0;
        };
    case 1002: return [&db](int dx, int dy) { return db.moveSelected(dx, dy); };
    case 1027:
    case 1029:
        return [](int dx, int dy) {
            ScnRep* scenario = workspace.currentScenario;
            return scenario ? scenario->diagramMoveSelected(dx, dy) : 0;
        };
    case 1005: return [&db](int dx, int dy) { return db.logics.translate(dx, dy); };
    case 1016: return [&db](int dx, int dy) { return db.knowledges.moveSelected(dx, dy); };
    case 1020: return [&db](int dx, int dy) { return db.models.moveSelected(dx, dy); };
    case 1022: return [&db](int dx, int dy) { return db.graphs.moveSelected(dx, dy); };
    case 1045: return [&db](int dx, int dy) { return db.patterns.translateSelected(dx, dy); };
    case 1048: return [&db](int dx, int dy) { return db.sqlDbs.moveSelected(dx, dy); };
    default: return {};
    }
}

constexpr int kHoverHit = 1118;

// The hover hit of an icon page at diagram point (x, y); null for pages without icons.
Base* pageHover(int page, int x, int y)
{
    Database& db = database();
    ScnRep* scenario = workspace.currentScenario;
    switch (page) {
    case 1030:
    case 1031:
    case 1032: return db.classes.pointedBy(x, y, kHoverHit);
    case 1002:
    case 1004: return db.pointedBy(x, y, kHoverHit);
    case 1029: return scenario ? scenario->pointedBy(x, y, kHoverHit) : db.pointedBy(x, y, kHoverHit);
    case 1027: return scenario ? scenario->pointedBy(x, y, kHoverHit) : nullptr;
    case 1005: return db.logics.pointedBy(x, y, kHoverHit);
    case 1016: return db.knowledges.pointedBy(x, y, kHoverHit);
    case 1020: return db.models.pointedBy(x, y, kHoverHit);
    case 1022: return db.graphs.pointedBy(x, y, kHoverHit);
    case 1045: return db.patterns.pointedBy(x, y, kHoverHit);
    case 1043: return db.batches.members.pointedBy(x, y, kHoverHit);
    case 1036: return db.viewers.members.pointedBy(x, y, kHoverHit);
    case 1054: return db.navigation.fplans.pointedBy(x, y, kHoverHit, nullptr);
    // Not built yet: the SQL database list and the networks section show no icon to hover.
    default: return nullptr;
    }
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
    for (Base* hit : {hoverIn(ws.currentLogic, x, y), hoverIn(ws.currentKnowledge, x, y),
                      hoverIn(ws.currentModel, x, y), hoverIn(ws.currentGraph, x, y),
                      ws.currentViewer ? ws.currentViewer->members.pointedBy(x, y, kHoverHit) : nullptr,
                      ws.currentBatch ? ws.currentBatch->members.pointedBy(x, y, kHoverHit) : nullptr,
                      hoverIn(ws.currentPattern, x, y), hoverIn(ws.currentSqlDb, x, y),
                      iconHoverIn(ws.currentFlightPlan, x, y), iconHoverIn(ws.currentOrbit, x, y),
                      hoverIn(ws.currentEntity, x, y)})
        if (hit)
            return hit;
    return nullptr;
}

} // namespace

void TMainApp::DiagMouseMove(QObject*, int x, int y)
{
    InteractionState& ws = workspace;
    ws.diagramMove(x, y);
    ws.toolIndicator = isOneOf(ws.currentTool, kIndicatedTools);
    if (ws.toolIndicator)
        DrawArea->update();
    if (x == ws.lastDragPos.x && y == ws.lastDragPos.y)
        return;
    if (ws.mouseButton <= 0) {
        if (!preferences_.showHints)
            return;
        const CanvasPoint at = diagramPoint(x, y);
        Base* hovered = ws.diagramMode ? pageHover(ws.diagramMode, at.x, at.y) : nullptr;
        if (!hovered)
            hovered = diagramHover(at.x, at.y);
        if (hovered != hintObject)
            hideObjectDescription();
        if (hovered)
            showObjectDescription(hovered, at.x, at.y);
        return;
    }
    if (preferences_.showHints)
        hideObjectDescription();
    ws.lastDragPos = {x, y};
    if (ws.mouseButton == kLeftDown && ws.currentTool == 0 && ws.pickCount == 0 && !ws.currentAttachment &&
        !simulationActive()) {
        ws.bandRect = {x, y, x, y};
        releaseToolButtons(MainToolBar, nullptr);
        releaseToolButtons(TB_Mdl, nullptr);
        ws.currentTool = kBandTool;
    }
    if (ws.mouseButton == kLeftDown && ws.keyFlags.ctrlDown) {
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
    if (ws.mouseButton == kRight + 1 || ws.mapMouseMode) {
        DrawArea->update();
        return;
    }
    if (!ws.dragStarted) {
        const float dx = float(ws.pressPoint.x - (x - getDiagOffsetX()));
        const float dy = float(ws.pressPoint.y - (y - getDiagOffsetY()));
        if (dx * dx + dy * dy <= kDragThreshold)
            return;
        ws.dragStarted = 1;
    }
    ws.mouseMoving = 1;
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

void TMainApp::logicDrag(int x, int y)
{
    LogkRep* logic = workspace.currentLogic;
    const DragRules rules{{5, 70, 73, 6, kLinkTool},
                          {2, 5, 70, 6, 9, 10, 11, 13, 7},
                          [logic](int dx, int dy) { logic->translateItems(dx, dy, kSelectedOnly); }};
    dragDiagram(*logic, logicOwner(logic), rules, x, y);
}

void TMainApp::knowledgeDrag(int x, int y)
{
    auto* knowledge = dynamic_cast<KnowRep*>(workspace.currentKnowledge);
    if (!knowledge)
        return;
    const DragRules rules{{29, 30}, {29, 30}, [knowledge](int dx, int dy) {
                              knowledge->contexts.members.translate(dx, dy, kSelectedOnly);
                          }};
    dragDiagram(*knowledge, knowledgeOwner(knowledge), rules, x, y);
}

namespace {

// The drag of a list diagram whose items of the type only move.
void dragList(GfxObjList& members, int type, int x, int y)
{
    const DragRules rules{{type}, {type}, [&members](int dx, int dy) { members.translate(dx, dy, kSelectedOnly); }};
    dragDiagram(members, listOwner(members, type), rules, x, y);
}

// A single move by the whole-pixel way from the anchor.
void moveByFromAnchor(Base& selected, int x, int y)
{
    moveFromAnchor(x, y, [&selected](int dx, int dy) { selected.translate(dx, dy); });
}

// A flight-plan or orbit page: one icon follows the anchor, several move together.
template <class List>
void dragIconList(List* list, int type, int x, int y)
{
    GfxObjList& members = *list->getList();
    DragRules rules{{type}, {}, [&members](int dx, int dy) { members.translate(dx, dy, kSelectedOnly); }};
    rules.singleMove = moveByFromAnchor;
    dragDiagram(members, iconListOwner(list, type), rules, x, y);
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

// The object the tool edits gets the move unless it is locked, which the output pane is told.
template <class Object>
bool lockedOrMoved(Object* object, const char* lockedText, const std::function<void(Object&)>& move)
{
    if (!object)
        return false;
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
    const std::vector<int> types = {18, 40, 106, 105, 46};
    const DragRules rules{types, types, [model](int dx, int dy) { translateEach(model->getAllSelected(), dx, dy); }};
    dragDiagram(*model, modelOwner(model), rules, x, y);
}

void TMainApp::graphDrag(int x, int y)
{
    GraphRep* graph = workspace.currentGraph;
    DragRules rules{{}, {42, 80}, [graph](int dx, int dy) { translateEach(graph->getAllSelected(), dx, dy); }};
    rules.singleMove = [graph](Base& selected, int px, int py) {
        CurvesRep* open = graph->getOpenCurves();
        if (selected.selected >= 1)
            selected.moveTo(diagramPoint(px, py));
        else if (open == &selected)
            moveByFromAnchor(selected, px, py);
    };
    rules.toolMove = [graph](int px, int py) {
        if (workspace.currentTool == kMoveTool) {
            if (auto* curves = dynamic_cast<CurvesRep*>(graph->getSelected()))
                moveFromAnchor(px, py, [curves](int dx, int dy) { curves->shiftSelectedCurve(dx, dy); });
            const CanvasPoint at = diagramPoint(px, py);
            workspace.dragAnchor = {float(at.x), float(at.y)};
            return true;
        }
        if (workspace.currentTool != kPointsTool)
            return false;
        return lockedOrMoved<CurvesRep>(dynamic_cast<CurvesRep*>(graph->getSelectedOfType(CurvesRep::kType)),
                                        "Curve is Locked!", [px, py](CurvesRep& curves) {
                                            const CanvasPoint at = diagramPoint(px, py);
                                            curves.moveOrAddPoint(at.x, at.y);
                                        });
    };
    dragDiagram(*graph, graphOwner(graph), rules, x, y);
}

// The items of the panel shown, through the list of their type.
void TMainApp::networksDrag(int x, int y)
{
    if (Networks* networks = workspace.currentNetItem)
        dragList(*networks->getObjList2(networks->shownSection), networks->shownSection, x, y);
}

void TMainApp::viewersDrag(int x, int y)
{
    dragList(workspace.currentViewer->members, 65, x, y);
}

void TMainApp::batchesDrag(int x, int y)
{
    dragList(workspace.currentBatch->members, 81, x, y);
}

void TMainApp::flightPlansDrag(int x, int y)
{
    dragIconList(workspace.currentFlightPlan, FlightPlan::kType, x, y);
}

void TMainApp::orbitsDrag(int x, int y)
{
    dragIconList(workspace.currentOrbit, OrbitRep::kType, x, y);
}

void TMainApp::patternDrag(int x, int y)
{
    PatternRep* pattern = workspace.currentPattern;
    DragRules rules{{}, {99}, [pattern](int dx, int dy) { translateEach(pattern->getAllSelected(), dx, dy); }};
    rules.singleMove = [pattern](Base& selected, int px, int py) {
        FormPattern* open = pattern->getOpenFormation();
        if (selected.selected >= 1 || (open == &selected && open->countSelectedSlots() < 2))
            selected.moveTo(diagramPoint(px, py));
        else if (open == &selected)
            moveFromAnchor(px, py, [open](int dx, int dy) { open->moveSelectedSlots(dx, dy); });
    };
    rules.toolMove = [pattern](int px, int py) {
        if (moveToolDrag(pattern, px, py))
            return true;
        if (workspace.currentTool != kSlotTool)
            return false;
        return lockedOrMoved<FormPattern>(pattern->getOpenFormation(), "Formation is Locked!",
                                          [px, py](FormPattern& formation) {
                                              const CanvasPoint at = diagramPoint(px, py);
                                              formation.moveSelectedSlotTo(at.x, at.y);
                                          });
    };
    dragDiagram(*pattern, patternOwner(pattern), rules, x, y);
}

void TMainApp::sqlDbDrag(int x, int y)
{
    SqlDbRep* schema = workspace.currentSqlDb;
    DragRules rules{{}, {103}, [schema](int dx, int dy) { translateEach(schema->getAllSelected(), dx, dy); }};
    rules.singleMove = [](Base& selected, int px, int py) {
        if (selected.selected >= 1)
            selected.moveTo(diagramPoint(px, py));
    };
    rules.toolMove = [schema](int px, int py) { return moveToolDrag(schema, px, py); };
    dragDiagram(*schema, sqlDbOwner(schema), rules, x, y);
}

void TMainApp::entityDrag(int x, int y)
{
    InteractionState& ws = workspace;
    EntRep* entity = ws.currentEntity;
    if (ws.mouseButton <= 0)
        return;
    if (ws.currentTool == kMultiTool && countOf(entity->getAllSelected()) > 0) {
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
        markDropTarget(*entity, {selected->type, 2}, selected, at.x, at.y);
    }
    markModified();
}

void TMainApp::pageDrag(int x, int y)
{
    InteractionState& ws = workspace;
    const bool classPage = ws.diagramMode >= 1030 && ws.diagramMode <= 1032;
    Base* onlyClass = classPage && database().classes.countSelected() == 1 ? database().classes.getSelected() : nullptr;
    // Icon layout alone does not mark the database.
    if (onlyClass)
        onlyClass->moveTo(diagramPoint(x, y));
    else if (const auto move = pageIconsMove(ws.diagramMode))
        moveFromAnchor(x, y, move);
    DrawArea->update();
}
