/*
 * Drives the main window's map and item list with mouse events and direct handler calls, and
 * checks which editor, menu, message or scenario change follows. Plug-ins are played by small
 * functions bound to slots of the database's call table; they answer by mode, partly through
 * file-level variables that a case sets first. The larger cases walk a table of rows and reset the
 * shared records, such as the dialog requests and workspace flags, before each click. Workspace,
 * scenario, database and plug-in slots are shared state, so cases undo what they leave there, and
 * the fixture unloads the slots.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/CurrentObjects.h"
#include "map/forms/TItemList.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "TestFeature.h"
#include "model/scenario/WindRep.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/forms/TPlanPointProp.h"
#include "launch/EntCommandBlock.h"
#include "navigation/Navigation.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/forms/TBulkImport.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "plugins/Plugin.h"
#include "tests/support/GuiEventCapture.h"
#include "terrain/MeshRep.h"
#include "tests/app/MapPane.h"

namespace {

// The overlay plug-in: it takes the presses on the overview inset, and the double click, which
// follows the press, closes the inset.
int overviewCalls = 0;
// Mode 6 is the one it answers; calls in other modes are neither counted nor taken. Returning 1
// tells the caller that the click was used up.
int overlayClosingTheOverview(Draw* draw, void*, int mode)
{
    if (mode != 6)
        return 0;
    // The first call leaves the inset shown and the second hides it. The count is file-level, so a
    // case has to zero it before clicking.
    if (++overviewCalls == 2)
        draw->overviewPanel.shown = 0;
    return 1;
}

// Adds to the map pane fixture the item list's helpers, the run-time helpers and a maker of wind
// areas, and cleans up the state these touch.
class MapEditorsTest : public MapPaneTest {
protected:
    void TearDown() override
    {
        // The slots belong to the database, not to the case, so a function left bound would go on
        // answering clicks in the next one.
        for (PlugFunc& call : database().plugins.calls)
            call.unload();
        main().itemList().close();
        // The current wind may be an area of this case's scenario, so it is dropped before the
        // base class tears down.
        currentWind = nullptr;
        MapPaneTest::TearDown();
    }
    TItemList& items() { return main().itemList(); }
    std::vector<std::string> rows()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < items().lb_list->count(); ++i)
            texts.push_back(latin1(items().lb_list->item(i)->text()));
        return texts;
    }
    // The click goes to the viewport, which is where a Qt item view takes its mouse events and
    // whose coordinates visualItemRect uses. The row must exist and be scrolled into view, since
    // the click lands on a real position.
    void clickRow(int row)
    {
        QListWidget* list = items().lb_list;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // The simulation reports the entity flying the plan.
    static void follow(FlightPlan& plan, const char* entity)
    {
        // The follower is handed to the plan's list and not deleted here. Its name is cut to the
        // buffer's size if it is too long, and stays terminated.
        auto* follower = new FltEntData;
        std::snprintf(follower->name, sizeof follower->name, "%s", entity);
        plan.followers.addElem(follower, 0);
    }
    // The events pushed, each as its name, code and the entity its block names.
    static std::vector<std::string> sent(GuiEventCapture& events)
    {
        // A pushed event _UnitCtrl whose block holds code 10 and the name Tank becomes "_UnitCtrl
        // 10 Tank", the form used in the menu table below.
        std::vector<std::string> texts;
        for (const PushedEvent& event : events.pushed()) {
            const EntCommandBlock block = EntCommandBlock::of(event.data.data());
            texts.push_back(event.name + " " + std::to_string(block.code()) + " " + block.name());
        }
        return texts;
    }
    static bool shownWindow(const char* title)
    {
        // Qt lists hidden top-level windows too, so visibility is tested along with the exact
        // title.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && latin1(window->windowTitle()) == title)
                return true;
        return false;
    }
    // The returned pointer stays usable while the area is in the scenario's list; a case that
    // deletes the area through the item list must not use it afterwards.
    WindArea* addArea(const char* name)
    {
        auto* area = new WindArea(WCoord(WC_XYZ, 0, 0, 0), 100, 100, &currentScenario->winds);
        area->copyName(name, 0);
        currentScenario->winds.add(area);
        return area;
    }
};

TEST_F(MapEditorsTest, ADoubleClickOpensTheEditorOfWhatLiesUnderTheMouse)
{
    // A plan point hangs on an entity, so a row with planPoint set must have onEntity set too.
    // Entities of earlier rows stay on the map, which is why each row clicks a different place.
    const struct {
        const char* name;
        QPoint at;
        bool onEntity;
        bool planPoint;
        const char* opens;
    } rows[] = {
        {"empty ground", {300, 300}, false, false, "TScnProp"},
        {"an entity", {100, 100}, true, false, "TEntProp"},
        {"an entity's selected plan point", {200, 60}, true, true, "TPlanPointProp"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        requests.requests.clear();
        // Each mouse double click sets this flag to 1, so without the reset the check below could
        // pass on the previous row's value.
        workspace.swallowPress = 0;
        EntRep* tank = row.onEntity ? entityAt(row.name, row.at.x(), row.at.y()) : nullptr;
        if (row.planPoint) {
            auto* point = new PlanPoint("Leg");
            // The point has to be in the entity's plan before it can be selected there.
            tank->newPlanPoint(point);
            tank->plan->selectOnly(point);
        }
        // A first click picks the entity as the current one, the second opens its editor.
        doubleClickMap(main(), at(row.at.x(), row.at.y()));
        // The plan point's editor is looked up among the shown dialogs, while the other two rows
        // are checked through the recorded requests.
        if (row.planPoint)
            EXPECT_TRUE(DialogRegistry::isShown("TPlanPointProp"));
        else
            EXPECT_EQ(requested(), std::vector<std::string>{row.opens});
        EXPECT_EQ(workspace.swallowPress, 1);
        EXPECT_EQ(workspace.skipMapPress, 0) << "the press of the double click was skipped";
        // An editor left open would still count as shown in the next row.
        main().dialogs.closeDesignDialogs();
    }
}

// The overlay plug-in taking every press on its scale panel.
int scaleTakingPresses(Draw*, void*, int mode)
{
    // Mode 9 alone is taken; a 0 in the other modes leaves them to the normal handling.
    return mode == 9 ? 1 : 0;
}

// The answer of the map pick of the orbit and flight-plan calls.
int pickedAnswer = 0;
// The arguments carry nothing of the case, so the answer comes through the file-level variable,
// which must be set before the click. An answer of 0 means that nothing was picked.
int pickAnswer(Draw*, void*, int mode)
{
    return mode == 1 ? pickedAnswer : 0;
}

// An orbit, a flight plan or a flight point the map pick answers, selected by the pick, opens
// the dialog of its kind.
TEST_F(MapEditorsTest, ADoubleClickOnAPickedNavigationObjectOpensItsDialog)
{
    Navigation& navigation = database().navigation;
    OrbitRep* orbit = navigation.orbits.create(0, 0, 0, "Sat");
    FlightPlan* plan = navigation.fplans.create(0, 0, "Route");
    auto* point = new FlightPoint(plan);
    point->setName("SEA");
    plan->points.addElem(point, 0);
    // The orbit is answered by its id, a plan or a flight point by its type. Those two share a
    // slot and a dialog, and differ in the answer and in the object that is selected.
    const struct {
        const char* what;
        int slot;
        int answer;
        BaseObj* selected;
        const char* opens;
    } rows[] = {
        {"orbit", Plugin::kOrbitDraw, orbit->id, orbit, "TOrbitProp"},
        {"flight plan", Plugin::kFlightPlanDraw, FlightPlan::kType, plan, "TFPlanProp"},
        {"flight point", Plugin::kFlightPlanDraw, FlightPoint::kType, point, "TFPlanProp"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The answer for a plan or point names just a type, so the object itself is found by its
        // selection. The previous row's object must be unselected first.
        navigation.unselectAll();
        row.selected->select(1);
        pickedAnswer = row.answer;
        // Without this the orbit slot bound in the first row would also answer in the plan rows,
        // with a plan's type.
        for (PlugFunc& call : database().plugins.calls)
            call.unload();
        database().plugins.calls[row.slot].bindFunction(pickAnswer);
        requests.requests.clear();
        doubleClickMap(main(), at(300, 300));
        EXPECT_EQ(requested(), std::vector<std::string>{row.opens});
        // For the flight point the plan's dialog opens, yet the attachment is the point itself and
        // not its plan.
        EXPECT_EQ(currentAttachment, row.selected);
        main().dialogs.closeDesignDialogs();
    }
    // The attachment still points at the last row's flight point, so it is cleared before the
    // lists are emptied.
    currentAttachment = nullptr;
    navigation.orbits.clear();
    navigation.fplans.clear();
}

// The right press's menu on the map: what the press picked gives its entry, then the four
// entries every map menu holds; the release shows it and a click on an entry runs it.
TEST_F(MapEditorsTest, ARightPressOpensTheMenuOfWhatItPicked)
{
    showWithMapTabs();
    Navigation& navigation = database().navigation;
    FlightPlan* plan = navigation.fplans.create(0, 0, "Route");
    EntRep* tank = entityAt("Tank", 100, 100);
    WindArea* wind = addArea("North");
    // Reprojecting fills the handles with map positions, which the next lines need to aim the
    // press at the cell.
    wind->reproject();
    const float(&corner)[8][2] = wind->handles;
    // The press lands midway between handles 0 and 4: handles at (10, 20) and (30, 60) would give
    // (20, 40).
    const QPoint windAt((corner[0][0] + corner[4][0]) / 2, (corner[0][1] + corner[4][1]) / 2);
    WindRep* edited = nullptr;
    // The hook is static and the replacement writes to a local of this case, so the old one is
    // kept and put back at the end.
    const auto windDialog = WindMgr::windDialog;
    WindMgr::windDialog = [&edited](WindRep& shown) {
        edited = &shown;
        return 0;
    };
    // The road network's dialog is modal.
    ScriptedModals modals([](QDialog& dialog) { dialog.reject(); });
    const std::vector<std::string> always{"Move", "Zoom", "String", "LOS"};
    // The row's own entries come first and the four fixed ones after them, so Edit and Delete
    // become Edit, Delete, Move, Zoom, String, LOS. The comparison is sensitive to this order.
    const auto plus = [&always](std::vector<std::string> entries) {
        entries.insert(entries.end(), always.begin(), always.end());
        return entries;
    };
    // A row with no chosen entry just has its menu compared. For the others the first outcome set
    // decides the check, in the order opens, sends, tool, scale panel; the mesh and wind rows have
    // none of these and are told apart by their focus.
    const struct {
        const char* what;
        int focus;
        QPoint at;
        int pick;
        std::vector<std::string> entries;
        const char* chosen;
        const char* opens;
        bool running = false;
        // The event the choice sends: its name, code and the entity it names.
        const char* sends = nullptr;
        // The player's state before the press decides the wording: unit 0 offers Make Unit and 1
        // Release All, enabled 1 offers Disable and 0 Activate.
        int16_t unit = 0;
        int16_t enabled = 1;
        // The tool the choice takes.
        int tool = 0;
        // The overlay's scale panel is shown and takes the press.
        bool scalePanel = false;
    } rows[] = {
        {"empty ground", ScnRep::kFocusTerrain, {300, 300}, 0, plus({"Properties..."}), "Properties...", "TScnProp"},
        {"an entity", ScnRep::kFocusTerrain, {100, 100}, 0, plus({"Properties..."}), "Properties...", "TEntProp"},
        {"a flight plan", ScnRep::kFocusTerrain, {300, 300}, FlightPlan::kType, plus({"Properties..."}),
         "Properties...", "TFPlanProp"},
        {"a wind cell", ScnRep::kFocusWinds, windAt, 0, plus({"Edit...", "Delete!"}), "Edit...", nullptr},
        {"the road network", ScnRep::kFocusRoads, {300, 300}, 0, plus({"Properties..."}), "Properties...",
         "TRoadNetProp"},
        {"nothing of the tab", ScnRep::kFocusMeshes, {300, 300}, 0, always, nullptr, nullptr},
        {"the vertical view's scale", ScnRep::kFocusTerrain, {100, 100}, 0, plus({"Properties..."}), "Properties...",
         nullptr, false, nullptr, 0, 1, 0, true},
        {"a mesh", ScnRep::kFocusMeshes, {100, 300}, 0, plus({"Edit...", "Delete!"}), "Delete!", nullptr},
        {"the navigation map", ScnRep::kFocusRNav, {300, 300}, 0, plus({"Bulk Import...", "Add an Holding"}),
         "Add an Holding", nullptr, false, nullptr, 0, 1, 2303},
        {"a flight plan at run time", ScnRep::kFocusTerrain, {300, 300}, FlightPlan::kType,
         plus({"Properties...", "Runtime..."}), "Runtime...", "TFPlanRtProp", true},
        {"an entity flying a plan at run time", ScnRep::kFocusTerrain, {100, 100}, 0,
         plus({"Properties...", "Runtime...", "Make Unit", "Disable the Entity"}), "Runtime...", "TFPlanRtProp",
         true},
        {"an entity made a unit at run time", ScnRep::kFocusTerrain, {100, 100}, 0,
         plus({"Properties...", "Runtime...", "Make Unit", "Disable the Entity"}), "Make Unit", nullptr, true,
         "_UnitCtrl 10 Tank"},
        {"a unit released at run time", ScnRep::kFocusTerrain, {100, 100}, 0,
         plus({"Properties...", "Runtime...", "Release All", "Disable the Entity"}), "Release All", nullptr, true,
         "_UnitCtrl 11 Tank", 1},
        {"an entity disabled at run time", ScnRep::kFocusTerrain, {100, 100}, 0,
         plus({"Properties...", "Runtime...", "Make Unit", "Disable the Entity"}), "Disable the Entity", nullptr,
         true, "_DisableEnt 0 Tank"},
        {"a disabled entity activated at run time", ScnRep::kFocusTerrain, {100, 100}, 0,
         plus({"Properties...", "Runtime...", "Make Unit", "Activate the Entity"}), "Activate the Entity", nullptr,
         true, "_EnableEnt 0 Tank", 0, 0},
    };
    // A mesh over the left part of the map.
    auto* ground = new MeshRep("Ground", kMaterialMesh);
    // The mesh covers pixels 50 to 150 across and 250 to 350 down, so the press at (100, 300) hits
    // its middle while (300, 300) misses it. Pixel rows grow downwards, hence 350 for the lower
    // corner.
    ground->lowerLeft = WCoord(WC_XYZ, terrain().toWorldX(50), terrain().toWorldY(350), 0);
    ground->upperRight = WCoord(WC_XYZ, terrain().toWorldX(150), terrain().toWorldY(250), 0);
    currentScenario->meshes.add(ground);
    GuiEventCapture events;
    // The simulation's player of the tank.
    auto* player = new EntRep(currentScenario, 14);
    // The player has the same name as the entity placed on the map and as the follower added to
    // the plan, so at run time one name ties the three together.
    player->copyName("Tank", 0);
    player->id = 77;
    currentScenario->runtimePlayers.addElem(player, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // State 4 is running and 2 is not; the run-time entries are expected in state 4 alone.
        setState(row.running ? 4 : 2);
        if (row.running)
            follow(*plan, "Tank");
        // Where the press is: a refresh may fit the terrain to the pane again.
        player->rec->setX(terrain().toWorldX(row.at.x()));
        player->rec->setY(terrain().toWorldY(row.at.y()));
        player->rec->setIsUnit(row.unit);
        player->rec->setEnabled(row.enabled);
        events.clear();
        main().mainDraw.scalePanel.shown = row.scalePanel ? 1 : 0;
        // Rows without the scale panel bind null, which drops the function a previous row left in
        // the slot. The flight-plan slot below is treated the same way.
        database().plugins.calls[Plugin::kOvrlyDraw].bindFunction(row.scalePanel ? scaleTakingPresses : nullptr);
        currentScenario->mapFocus = row.focus;
        pickedAnswer = row.pick;
        database().plugins.calls[Plugin::kFlightPlanDraw].bindFunction(row.pick ? pickAnswer : nullptr);
        // The pick answers with the plan's type, so the plan must be selected in the rows that
        // pick it and unselected in the rest.
        plan->select(row.pick != 0);
        requests.requests.clear();
        EXPECT_EQ(mapMenu(row.at, row.chosen), row.entries);
        // Nothing was opened or sent here. The row is not a running one either, so skipping the
        // run stop below leaves no follower behind.
        if (!row.chosen)
            continue;
        if (row.opens) {
            EXPECT_EQ(requested(), std::vector<std::string>{row.opens});
        } else if (row.sends) {
            EXPECT_EQ(sent(events), std::vector<std::string>{row.sends});
        } else if (row.tool) {
            EXPECT_EQ(workspace.currentTool, row.tool);
            EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);
            // The tool is put back so that the next row's press starts without one.
            workspace.currentTool = 0;
        } else if (row.scalePanel) {
            // This dialog is a start-up form, so it is looked up there instead of among the
            // requests, and it is hidden by hand.
            QDialog* form = DialogRegistry::startupFormOf("TVertViewProp");
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isVisible());
            form->hide();
        } else if (row.focus == ScnRep::kFocusMeshes) {
            EXPECT_EQ(currentScenario->meshes.find("Ground"), nullptr) << "the mesh is deleted";
        } else {
            // The wind cell's row alone gets this far, and the replaced hook has recorded which
            // wind it was shown.
            EXPECT_EQ(edited, wind) << "the wind dialog on the cell";
        }
        if (row.opens && row.running) {
            EXPECT_TRUE(shownWindow("Flight-Plan Runtime Window"));
        }
        // The plan's run stop closes its run-time window.
        plan->runStop();
        main().dialogs.closeDesignDialogs();
    }
    setState(2);
    currentScenario->clearRuntimePlayers();
    EXPECT_FALSE(tank->selected) << "a right press selects nothing";

    // A second choice on the plan raises the window the first opened.
    currentScenario->mapFocus = ScnRep::kFocusTerrain;
    // The last table rows bound null to the flight-plan slot, so the pick has to be set up again
    // before the plan's menu can open.
    pickedAnswer = FlightPlan::kType;
    database().plugins.calls[Plugin::kFlightPlanDraw].bindFunction(pickAnswer);
    plan->select(1);
    mapMenu({300, 300}, "Properties...");
    // The plan keeps a pointer to its window, and the same pointer after the second choice proves
    // that no second window was made.
    Form* first = plan->win;
    ASSERT_NE(first, nullptr);
    mapMenu({300, 300}, "Properties...");
    EXPECT_EQ(plan->win, first);
    EXPECT_TRUE(dynamic_cast<QWidget*>(first)->isVisible());
    // The plan's window is closed while the plan still exists; the plans are cleared last.
    main().dialogs.closeDesignDialogs();
    WindMgr::windDialog = windDialog;
    navigation.fplans.clear();
}

// The navigation map's menu imports a folder's flight plans in a row from (50, 150).
TEST_F(MapEditorsTest, TheNavigationMapsMenuImportsAFoldersFlightPlans)
{
    showWithMapTabs();
    TempDir folder;
    // This separate list serves just to write the files. The plans are not put in the database's
    // list, so what is found there later came from the import.
    FPlanList written;
    for (const char* name : {"alpha", "bravo"})
        ASSERT_EQ(written.create(0, 0, name)->writeFpl(folder.file(std::string(name) + ".fpl").c_str()), 1);
    currentScenario->mapFocus = ScnRep::kFocusRNav;
    // The script runs once the menu choice has opened the dialog. The cast is to a reference, so a
    // dialog of another type throws instead of being used wrongly.
    const ScriptedModals import([&folder](QDialog& shown) {
        auto& bulk = dynamic_cast<TBulkImport&>(shown);
        bulk.chooseFolder(folder.path());
        // The file type is chosen by its text, so the case does not depend on the order of the
        // box.
        bulk.cb_fileType->setCurrentIndex(bulk.cb_fileType->findText(QStringLiteral("*.fpl")));
        QTest::mouseClick(bulk.bt_import, Qt::LeftButton);
    });
    EXPECT_EQ(mapMenu({300, 300}, "Bulk Import..."),
              (std::vector<std::string>{"Bulk Import...", "Add an Holding", "Move", "Zoom", "String", "LOS"}));
    EXPECT_EQ(messages.shown("inform"), std::vector<std::string>{"Bulk Import|2 Flight-Plans imported"});
    FPlanList& plans = database().navigation.fplans;
    std::vector<std::tuple<std::string, int, int>> made;
    for (BaseObj* item : plans.plans) {
        auto* plan = static_cast<FlightPlan*>(item);
        made.emplace_back(plan->name, plan->x, plan->y);
    }
    // The plans stand 60 apart in a row: the first at x 50, the second at 50 + 60 = 110, both at y
    // 150.
    EXPECT_EQ(made, (std::vector<std::tuple<std::string, int, int>>{{"alpha", 50, 150}, {"bravo", 110, 150}}));
    // The database is shared between cases, so the imported plans are taken out again.
    plans.clear();
}

TEST_F(MapEditorsTest, WhileRunningTheScenarioOpensItsHookWindow)
{
    setState(4);
    // The handler is called directly; in state 4 it opens the scenario's hook window and asks for
    // no editor.
    main().MapAreaDoubleClick(main().MapArea);
    EXPECT_NE(currentScenario->hookWin, nullptr);
    EXPECT_TRUE(requested().empty());
    // The window is closed while the state is still running, and only then is the state set back.
    currentScenario->closeHookWindow();
    setState(2);
}

TEST_F(MapEditorsTest, ThePressAfterADoubleClickIsSkipped)
{
    main().MapAreaDoubleClick(nullptr);
    EXPECT_EQ(workspace.skipMapPress, 1);
    EXPECT_EQ(workspace.swallowPress, 0) << "only the mouse's double click swallows the press";
    // The press uses up the skip: no button is recorded and the flag falls back to 0, so a further
    // press would count again.
    sendMapMouse(main(), QEvent::MouseButtonPress, Qt::LeftButton, at(50, 50));
    EXPECT_EQ(workspace.mouseButton, 0);
    EXPECT_EQ(workspace.skipMapPress, 0);
}

TEST_F(MapEditorsTest, TheOverviewInsetTakesTheDoubleClickAndUnchecksItsMenuItem)
{
    QAction* overview = main().viewAction("MM_ViewOV");
    ASSERT_NE(overview, nullptr);
    // The menu item and the inset start out in agreement, both on. The plug-in turns off just the
    // inset, so the unchecking has to come from the window's own handling.
    overview->setChecked(true);
    main().mainDraw.overviewPanel.shown = 1;
    database().plugins.calls[Plugin::kOvrlyDraw].bindFunction(overlayClosingTheOverview);
    overviewCalls = 0;
    doubleClickMap(main(), at(300, 300));
    EXPECT_EQ(overviewCalls, 2) << "the press, then the double click";
    EXPECT_FALSE(overview->isChecked());
    EXPECT_TRUE(requested().empty()) << "no map object opens";
    EXPECT_EQ(workspace.swallowPress, 1);
}

TEST_F(MapEditorsTest, TheWindsTabWithoutACurrentCellListsTheWinds)
{
    // An area exists but none is current, so there is no single wind to edit and the list opens
    // instead.
    currentScenario->mapFocus = ScnRep::kFocusWinds;
    addArea("North");
    main().MapAreaDoubleClick(main().MapArea);
    ASSERT_TRUE(items().isVisible());
    EXPECT_EQ(items().listKind(), TItemList::kWinds);
    // The handler was called directly and not through a mouse event, so no press is waiting to be
    // swallowed.
    EXPECT_EQ(workspace.swallowPress, 0);
}

TEST_F(MapEditorsTest, ASingleClickOnlyRepaints)
{
    EntRep* tank = entityAt("Tank", 100, 100);
    clickMap(main(), at(100, 100));
    EXPECT_TRUE(requested().empty());
    EXPECT_EQ(workspace.swallowPress, 0);
    // The click still makes the entity the current one, which is the part of a double click that
    // comes before the editor opens.
    EXPECT_EQ(workspace.currentEntity, tank);
}

TEST_F(MapEditorsTest, TheItemListGroupsItsKindUnderHeaders)
{
    // No proximity mesh is added, and its header is still expected: a group without items keeps
    // its header.
    currentScenario->meshes.add(new MeshRep("Ground", kMaterialMesh));
    currentScenario->meshes.add(new MeshRep("Drawn", kUserMesh));
    addArea("North");
    const struct {
        int kind;
        const char* caption;
        std::vector<std::string> rows;
    } tables[] = {
        {TItemList::kMeshes, "Meshes",
         {"----- Material --------", "Ground", "----- Proximity -------", "----- User ------------", "Drawn"}},
        {TItemList::kWinds, "Winds", {"----- Volumes ----------", "North", "----- Tubes ------------"}},
    };
    // The same list window is opened for one kind after the other, so the second row also shows
    // that the meshes are gone from it.
    for (const auto& table : tables) {
        items().openList(table.kind);
        EXPECT_EQ(latin1(items().windowTitle()), table.caption);
        EXPECT_EQ(latin1(items().gb->title()), "List");
        EXPECT_EQ(rows(), table.rows);
        EXPECT_FALSE(items().bt_edit->isEnabled());
        EXPECT_FALSE(items().bt_delete->isEnabled());
    }
}

TEST_F(MapEditorsTest, AHeaderClickOnlyRefreshesAndDeleteRemovesTheItem)
{
    WindArea* north = addArea("North");
    addArea("South");
    items().openList(TItemList::kWinds);
    // With two areas the rows are: 0 the volumes header, 1 North, 2 South, 3 the tubes header. A
    // header stands for no item, so the buttons stay disabled and nothing is selected.
    clickRow(0);
    EXPECT_FALSE(items().bt_edit->isEnabled());
    EXPECT_FALSE(items().bt_delete->isEnabled());
    EXPECT_EQ(items().selectedItem(), nullptr);
    EXPECT_EQ(north->selected, 0);

    clickRow(1);
    // The list returns an untyped pointer to the WindRep part. The area is cast to that base
    // first, because its address could differ from that of the whole object.
    EXPECT_EQ(items().selectedItem(), static_cast<void*>(static_cast<WindRep*>(north)));
    EXPECT_GE(north->selected, 1);
    EXPECT_TRUE(items().bt_delete->isEnabled());
    QTest::mouseClick(items().bt_delete, Qt::LeftButton);
    EXPECT_EQ(currentScenario->winds.areas.nbElem(), 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"----- Volumes ----------", "South", "----- Tubes ------------"}));
    // The deleted area must not stay behind as the selected item, or a second press of Delete
    // would reach a dead pointer.
    EXPECT_EQ(items().selectedItem(), nullptr);
    EXPECT_FALSE(items().bt_delete->isEnabled());
}

TEST_F(MapEditorsTest, DeleteAllAsksFirst)
{
    addArea("North");
    addArea("South");
    items().openList(TItemList::kWinds);
    // The question is answered with 0 and both areas stay; the later script answers 1 and the list
    // is emptied down to its two headers.
    messages.script({{0, 0}});
    QTest::mouseClick(items().bt_delAll, Qt::LeftButton);
    EXPECT_EQ(currentScenario->winds.areas.nbElem(), 2);
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Warning|Delete All Items?"});
    messages.script({{1, 0}});
    QTest::mouseClick(items().bt_delAll, Qt::LeftButton);
    EXPECT_EQ(currentScenario->winds.areas.nbElem(), 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"----- Volumes ----------", "----- Tubes ------------"}));
}

TEST_F(MapEditorsTest, TheItemListLetsGoOfAScenarioThatIsNoLongerShown)
{
    WindArea* north = addArea("North");
    items().openList(TItemList::kWinds);
    clickRow(1);
    ASSERT_TRUE(items().bt_delete->isEnabled());
    ScnRep* shownScenario = currentScenario;
    currentScenario = nullptr;
    QTest::mouseClick(items().bt_delete, Qt::LeftButton);
    // The scenario is put back before the checks, which read through this pointer, as does the
    // clean-up after the case.
    currentScenario = shownScenario;
    EXPECT_EQ(currentScenario->winds.areas.nbElem(), 1) << "nothing deleted in a scenario not shown";
    EXPECT_EQ(currentScenario->winds.areas[0], north);
    // Although North still exists, the list has given up its selection, so it holds no item of a
    // scenario that went out of view.
    EXPECT_EQ(items().selectedItem(), nullptr);
}

TEST_F(MapEditorsTest, FeatureManagersShowAsHeadedGroups)
{
    TestFeatureMgr roads("Roads");
    TestFeatureMgr zones("Zones");
    currentScenario->features.addManager(&roads);
    currentScenario->features.addManager(&zones);
    // The feature is added after its manager joined the scenario and is still listed, as openList
    // reads the managers when it is called. Zones has no feature and shows its header alone.
    Feature* bridge = roads.add("Bridge");
    items().openList(TItemList::kFeatures);
    EXPECT_EQ(rows(), (std::vector<std::string>{"----- Roads -----", "Bridge", "----- Zones -----"}));
    clickRow(1);
    EXPECT_EQ(bridge->selected, 1);
    EXPECT_EQ(currentScenario->features.selectedFeature(), bridge);
    // From here on the bridge pointer must not be used; the checks look at the manager's count and
    // the scenario's selection instead.
    QTest::mouseClick(items().bt_delete, Qt::LeftButton);
    EXPECT_EQ(roads.features.nbElem(), 0);
    EXPECT_EQ(currentScenario->features.selectedFeature(), nullptr) << "no selection keeps a deleted feature";
    // Both managers are locals, so the scenario must forget them before they go out of scope; this
    // fixture's tear-down does not do it.
    currentScenario->features.managers.clear();
}

} // namespace
