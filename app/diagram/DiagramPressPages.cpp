// The presses, releases and drags on the environment pages: the database page, the scenarios
// and their icons, the list pages, the class root and sections, the terrain page; their rubber
// band, their icons' move and their hover hit.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/diagram/DiagramPress.h"
#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "core/Environment.h"
#include "core/GuiLog.h"
#include "core/Ui.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "platform/Process.h"
#include "terrain/TerrainPage.h"
#include "viewers/ViewerList.h"
#include "workspace/InteractionState.h"

using namespace diagram_press;

namespace {

// Pressing any other kind of object on the scenarios page still selects it, but leaves the
// template object alone.
constexpr int kScenarioType = 17;
// The hover passes this to pointAt in place of kHoverHit; presses and the other lists don't use
// it.
constexpr int kSqlTestOnly = 1118;

// A list page: its hit test, its list and the current object that its hit becomes.
struct ListPage {
    // The diagramMode that shows the page; pressListPage finds its row by it.
    int mode;
    // A hit of another type is still selected, but the page's current object then becomes null.
    int type;
    std::function<Base*(int x, int y)> hit;
    // Gives the list by reference when it is called, so that the unselecting works on the
    // database's own list and not on a copy.
    std::function<GfxObjList&()> members;
    // Receives null on a miss or a hit of the wrong type, so a press beside the icons clears the
    // current object.
    std::function<void(Base*)> makeCurrent;
};

// The table is built anew for each press, and its lambdas hold references to db and ws, so it must
// not outlive either. The static casts in makeCurrent hold only because the caller has compared
// the hit's type with the row's type first.
std::vector<ListPage> listPages(Database& db, InteractionState& ws)
{
    // The lambda refers to the list itself and stays valid after this helper returns. Without the
    // explicit return type it would return the list by value.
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
    // The number given to the hit test of the database options; the first icon that answers runs
    // its command, and the rest are not tested.
    int icon;
    const char* command;
} kDatabaseIcons[] = {
    {1033, "MM_SettingsClick"}, {1034, "MM_PluginsClick"},  {1044, "MM_ValidationsClick"},
    {1041, "MM_MakeTmplClick"}, {1068, "MM_ChannelsClick"}, {1069, "MM_AllEventsClick"},
};

// A section's number is added to this to get its picture: section value 1, for example, tests
// picture 1031. The order of the sections and the numbering of the pictures must therefore stay in
// step.
constexpr int kFirstClassPage = 1030;
// The second try of a press on a class section, made when kAnyType finds nothing while a class is
// selected. A find here keeps a single selection from being cleared.
constexpr int kClassUnderPointer = 1114;
// A hit of this type goes the ordinary way: envMouseDown selects it, and the current code stays as
// it was.
constexpr int kMethodList = 91;

// A press on a class section; true when a class's code became current and the press is taken
// without a selection change. hit is the class pressed, null for none.
bool pressClassSection(TMainApp& main, InteractionState& ws, ClassList& classes, int x, int y, Base*& hit)
{
    // With the multiple selection tool the earlier selection stays whatever is pressed, so the
    // whole step is skipped.
    if (ws.currentTool != kMultiTool) {
        Base* found = nullptr;
        if (classes.countSelected() >= 1) {
            found = classes.pointedBy(x, y, kAnyType);
            if (!found)
                found = classes.pointedBy(x, y, kClassUnderPointer);
        }
        // A lone selected class stays selected while the press finds something. With two or more
        // selected, or on a miss, all are unselected. With none selected, found is still null and
        // the call has nothing to clear.
        if (classes.countSelected() >= 2 || !found)
            classes.unselectAll();
    }
    // The hit that counts is taken after the unselecting, and goes back to the caller through the
    // reference, null included.
    hit = classes.pointedBy(x, y, kAnyType);
    if (!hit)
        return false;
    // Null for a hit that is no class, which the lines below have to allow for.
    auto* cls = dynamic_cast<ClassDef*>(hit);
    // An entity or player class without a procedure manager is offered one.
    main.setControlEnabled("sl_eProc", cls && (hit->type == 32 || hit->type == 64) && !cls->methods);
    // False with hit still set: the caller goes on to select it, whereas a miss returns false with
    // hit null.
    if (hit->type == kMethodList)
        return false;
    // A hit that is neither a class nor a method list clears the current code, and still counts as
    // a taken press.
    ws.currentCode = cls ? &cls->code : nullptr;
    return true;
}

// The terrain builder of the installation folder, started from its path alone; a missing
// program is logged.
void launchTerrainBuilder()
{
    const std::string path = std::string(getInstallDir()) + "/Garrowby";
    // The overload with an error code reports a failed lookup as false instead of throwing, so an
    // unreadable folder ends in the same log line as a missing program.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        guiLogPrintf("Cannot find the terrain builder %s\n", path.c_str());
        return;
    }
    // The list holds the program's path and no arguments; a negative result means that it did not
    // start.
    if (spawnProgram({path}) < 0)
        guiLogPrintf("Cannot start the terrain builder %s\n", path.c_str());
}

// Whether a press without Ctrl unselects the page before the hit is selected.
bool unselectsPage(const InteractionState& ws, Base* hit)
{
    // A press on an icon that is already selected keeps the whole selection, so that a group can
    // be dragged: with three selected, pressing one of them leaves all three. A press on an
    // unselected icon clears the others unless the multiple selection tool is on, and a miss
    // clears them with any tool.
    return !ws.keyFlags.ctrlDown && (!hit || (ws.currentTool != kMultiTool && !hit->selected));
}

// A Ctrl press on a selected icon unselects it and picks nothing.
Base* droppedByCtrl(const InteractionState& ws, Base* hit)
{
    // The null result makes the caller treat the press as a miss, so the icon is not selected
    // again at the end of envMouseDown. As Ctrl is still down, unselectsPage then leaves the other
    // icons selected.
    if (ws.keyFlags.ctrlDown && hit && hit->selected) {
        hit->select(0);
        return nullptr;
    }
    return hit;
}

Base* pressScenarios(TMainApp& main, InteractionState& ws, Database& db, int x, int y)
{
    // The hit comes first because unselectsPage reads its selected flag. Ctrl does not drop a
    // selected icon on this page, since droppedByCtrl is not asked.
    Base* hit = db.pointedBy(x, y, kAnyType);
    if (unselectsPage(ws, hit))
        for (ScnRep* scenario : db.scenarios)
            scenario->select(0);
    // envMouseDown has just disabled the control, so it is a scenario under the pointer that
    // enables it again.
    if (hit && hit->type == kScenarioType) {
        main.setControlEnabled("MM_MakeTmpl", true);
        main.templateObject = hit;
    }
    return hit;
}

Base* pressScenarioIcons(TMainApp& main, InteractionState& ws, int x, int y)
{
    // Used without a null test: envMouseDown calls this function only when there is a current
    // scenario.
    ScnRep* scenario = ws.currentScenario;
    Base* hit = droppedByCtrl(ws, scenario->diagramHit(x, y, ScnRep::kKeepSelection));
    if (unselectsPage(ws, hit))
        scenario->unselectAll(kAnyType);
    // The control and the template object follow the hit together, so a miss or an icon dropped by
    // Ctrl turns off the one and clears the other.
    main.setControlEnabled("MM_MakeTmpl", hit != nullptr);
    main.templateObject = hit;
    return hit;
}

// Finds the row of the shown page and runs the hit, the current object and the unselecting from
// it. A mode without a row picks nothing and changes nothing.
Base* pressListPage(InteractionState& ws, Database& db, int x, int y)
{
    for (const ListPage& page : listPages(db, ws)) {
        if (page.mode != ws.diagramMode)
            continue;
        Base* hit = droppedByCtrl(ws, page.hit(x, y));
        // This comes after droppedByCtrl, so unselecting an icon with Ctrl also clears the current
        // object.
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
    // Cleared before the search, so a press beside the pictures or on an empty section leaves no
    // current code.
    ws.currentCode = nullptr;
    for (int section = ClassList::kGlobal; section <= ClassList::kEntity; ++section)
        if (classes.helpPointedBy(x, y, kFirstClassPage + section)) {
            // Element 0 may be read only when the section holds a class; a press on an empty
            // section ends the search without opening a window.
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
    // The hit test also runs without a scenario, with a null terrain, because the builder icon
    // works without one.
    const int icon = terrainPageIconAt(scenario ? scenario->terrain.get() : nullptr, x, y);
    // The order of the tests matters: the builder needs no scenario and goes first, then any other
    // icon without a scenario is refused, and the last two branches can rely on having one. A
    // window that is already shown is left as it is.
    if (icon == kTerrainBuilderIcon)
        launchTerrainBuilder();
    else if (!scenario && icon != kNoTerrainIcon)
        TErrorDlg::ShowError("Scenario", "Forbidden without any Scenario defined", 1);
    else if (scenario && icon == kTerrainIcon && !DialogRegistry::isShown("TTerrainProp"))
        DialogRegistry::showForm("TTerrainProp");
    else if (scenario && icon > kTerrainBuilderIcon && !main.TLayersProp().isVisible())
        main.TLayersProp().showLayerPage(icon);
}

} // namespace

// Hands the press to the shown page, then selects what the page returned. The result is 1 when
// something was picked or a class section took the press, and 0 for a miss, a right press or a
// page that only runs commands.
int TMainApp::envMouseDown(int button, int x, int y)
{
    InteractionState& ws = workspace;
    Database& db = database();
    // The hit tests take positions within the diagram: a press at x = 120 with an offset of 20 is
    // tested at 100.
    const int px = x - getDiagOffsetX();
    const int py = y - getDiagOffsetY();
    setControlEnabled("MM_MakeTmpl", false);
    swallow(ws, nullptr);
    // The drag anchor is set before the button is looked at, in the same coordinates as the hit
    // tests.
    ws.dragAnchor = {float(px), float(py)};
    // A right press opens the popup and goes no further, so no page handler runs and no hit is
    // selected.
    if (button == kRight) {
        buildDiagramPopup(ws.currentEntity ? ws.currentEntity->getSelected() : nullptr);
        return 0;
    }
    Base* hit = nullptr;
    switch (ws.diagramMode) {
    case 1001:
        // The inner break leaves only this loop. The hit stays null here, so the press returns 0
        // even when a command has run.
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
        // The button on this page moves on to page 1029, which needs a repaint at once.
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
        // Returning here skips the common end: no showCurrentObject, no selection and no new pick
        // count.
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
    // Runs after a miss too, because the page handler may have just cleared the current object.
    showCurrentObject();
    if (!hit)
        return 0;
    // The selecting comes last, as the page's own unselecting would undo it if it ran later.
    hit->select(1);
    ws.pickCount = 1;
    return 1;
}

// Ends a rubber band first, so that the refresh of a class page already sees the new selection.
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
    // A copy is put in order and converted, so the band stored in the workspace keeps its own
    // coordinates.
    PaneRect band = ws.bandRect;
    normalizeRect(band);
    rectToView(band);
    Database& db = database();
    // Stays 0 on pages without a branch below, which then leave the pick count alone.
    int count = 0;
    if (ws.diagramMode == 1002) {
        db.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.countSelected();
    } else if ((ws.diagramMode == 1027 || ws.diagramMode == 1029) && ws.currentScenario) {
        ws.currentScenario->diagramSelectInRect(band.x0, band.y0, band.x1, band.y1);
        count = ws.currentScenario->countAllSelected();
    } else if (ws.diagramMode == 1005) {
        db.logics.selectInRect(band.x0, band.y0, band.x1, band.y1);
        // On the list pages only objects of the page's own type are counted, though the band is
        // applied to the whole list.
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
    } else if (ws.diagramMode == 1022) {
        db.graphs.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.graphs.members.countSelected(41);
    }
    const bool classPage = ws.diagramMode >= 1030 && ws.diagramMode <= 1032;
    if (classPage) {
        db.classes.selectInRect(band.x0, band.y0, band.x1, band.y1);
        count = db.classes.countSelected();
    }
    // An empty band keeps the earlier pick count instead of setting it to zero.
    if (count > 0)
        ws.pickCount = count;
    // Unlike the pick count, the current code is renewed even when the band caught no class.
    if (classPage)
        ws.currentCode = db.classes.selectedCode();
}

namespace {

// The page's move of its selected icons by (dx, dy), how many moved; none for other pages.
std::function<int(int dx, int dy)> pageIconsMove(int page)
{
    Database& db = database();
    switch (page) {
    case 1030:
    case 1031:
    case 1032:
        return [&db](int dx, int dy) {
            // A single class is left out because pageDrag moves it to the pointer itself.
            if (db.classes.countSelected() > 1)
                return db.classes.translate(dx, dy);
            return 0;
        };
    case 1002: return [&db](int dx, int dy) { return db.moveSelected(dx, dy); };
    case 1027:
    case 1029:
        return [](int dx, int dy) {
            // The scenario is read when the move runs, not when the function is made; without one,
            // nothing moves and the count is 0.
            ScnRep* scenario = workspace.currentScenario;
            return scenario ? scenario->diagramMoveSelected(dx, dy) : 0;
        };
    case 1005: return [&db](int dx, int dy) { return db.logics.translate(dx, dy); };
    case 1016: return [&db](int dx, int dy) { return db.knowledges.moveSelected(dx, dy); };
    case 1020: return [&db](int dx, int dy) { return db.models.moveSelected(dx, dy); };
    case 1022: return [&db](int dx, int dy) { return db.graphs.moveSelected(dx, dy); };
    case 1045: return [&db](int dx, int dy) { return db.patterns.translateSelected(dx, dy); };
    case 1048: return [&db](int dx, int dy) { return db.sqlDbs.moveSelected(dx, dy); };
    // An empty function tests as false, which is how pageDrag learns that the page has nothing to
    // move.
    default: return {};
    }
}

} // namespace

namespace diagram_press {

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
    // Without a current scenario this page falls back to the database's own icons, while page 1027
    // has no hover at all.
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
    // The SQL list's test-only hit leaves the selection as it is.
    case 1048: return db.sqlDbs.pointAt(x, y, kSqlTestOnly);
    default: return nullptr;
    }
}

} // namespace diagram_press

// A lone selected class is placed at the pointer's position, while the other moves are relative
// and go through the drag's anchor. Both depend on the selection made by the press.
void TMainApp::pageDrag(int x, int y)
{
    InteractionState& ws = workspace;
    const bool classPage = ws.diagramMode >= 1030 && ws.diagramMode <= 1032;
    // Null unless exactly one class is selected on a class page; two or more go through
    // pageIconsMove.
    Base* onlyClass = classPage && database().classes.countSelected() == 1 ? database().classes.getSelected() : nullptr;
    // Icon layout alone does not mark the database.
    if (onlyClass)
        onlyClass->moveTo(diagramPoint(x, y));
    else if (const auto move = pageIconsMove(ws.diagramMode))
        moveFromAnchor(x, y, move);
    // Repaints on every page, whether or not anything moved.
    DrawArea->update();
}
