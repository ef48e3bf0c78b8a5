// The map pane's winds, meshes, roads and navigation tabs worked through the main window as a user
// works them: the tab clicked, a tool button pressed, presses, drags and releases on the map, the wind
// dialog answered through its controls.

#include <gtest/gtest.h>

#include <QAction>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "core/forms/ModalRunner.h"
#include "database/CurrentObjects.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
#include "terrain/MeshMgr.h"
#include "terrain/Narrow.h"
#include "launch/RtcBlock.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/forms/TRNavItemProp.h"
#include "plugins/Plugin.h"
#include "terrain/RoadMgr.h"
#include "tests/support/GuiEventCapture.h"
#include "tests/app/DiagramMenus.h"
#include "tests/app/DialogControls.h"
#include "tests/app/MapPane.h"

namespace {

using Script = std::function<void(QDialog&)>;

// Shows the main window with its map tabs and offers the steps shared by the tests below: world to
// pixel conversion, scripted answers to modal dialogs and the state of a tool button. A test picks
// its tab itself, through showTab.
class MapTabMouseTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        showWithMapTabs();
    }
    void TearDown() override
    {
        // These pointers do not belong to the fixture and outlast the test, so they are cleared
        // before the base class takes down the objects they may point to.
        currentWind = nullptr;
        currentMesh = nullptr;
        currentRoad = nullptr;
        workspace.currentTool = 0;
        main().hide();
        MapPaneTest::TearDown();
    }
    // Asks for the current scenario at each call, so after a database has been reopened it gives
    // the winds of the newly read scenario and not of the old one.
    WindMgr& winds() { return currentScenario->winds; }
    // The pane pixel (y from the bottom) of a world position.
    ScreenPoint pixelOf(double x, double y) { return terrain().toScreen(WCoord(x, y, 0.0)); }
    QPoint atWorld(double x, double y)
    {
        const ScreenPoint pixel = pixelOf(x, y);
        // Rounds to a whole pixel, so the place that is really pressed can be up to half a pixel
        // off the world position asked for.
        return at(int(std::lround(pixel.x)), int(std::lround(pixel.y)));
    }

    // Every wind dialog the map opens is counted, its tube name kept, and worked by the script.
    int dialogs = 0;
    // Copied while the dialog is up, because the tests look at it after the dialog has closed.
    std::string tubeName;
    // Must be called before the step that opens the dialog, and the result held in a variable: the
    // modal runs inside that step, and the script answers only while the returned object lives.
    // The script is captured by value, the counters through the fixture.
    ScriptedModals answering(Script script)
    {
        return ScriptedModals([this, script](QDialog& dialog) {
            ++dialogs;
            tubeName = textOf(&dialog, "tf_Tname");
            script(dialog);
        });
    }
    // Builds a script that first creates the wind object and then leaves the dialog by the given
    // button. Only the pointer to the name is captured, so the text must outlive the script; the
    // callers pass string literals.
    static Script createThen(const char* button)
    {
        return [button](QDialog& dialog) {
            press(&dialog, "bt_create");
            press(&dialog, button);
        };
    }
    bool buttonDown(const char* name) { return button(name)->isChecked(); }
};

// ---------------------------------------------------------------------------------------
// Winds

TEST_F(MapTabMouseTest, AnAreaBandDraggedLeftwardsOverManyMovesIsKeptOnOkThroughASave)
{
    showTab(MainShell::kWinds);
    ASSERT_EQ(currentScenario->mapFocus, ScnRep::kFocusWinds);
    click("sl_addwind");
    ASSERT_EQ(workspace.currentTool, WindMgr::kAreaTool);
    const ScriptedModals modals = answering(createThen("bt_ok"));
    // The press is the upper right corner and the release the lower left one, so the area's origin
    // has to come from the release, at (120, 110).
    dragOnMap(main(), Qt::LeftButton, {at(300, 260), at(280, 240), at(200, 180), at(120, 110)});

    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(winds().areas.nbElem(), 1);
    WindArea* made = winds().areas[0];
    EXPECT_EQ(currentWind, made);
    EXPECT_EQ(made->selected, 1);
    EXPECT_NEAR(made->origin.x, terrain().toWorldX(120), 0.5);
    EXPECT_NEAR(made->origin.y, terrain().toWorldY(110), 0.5);
    // The far corner is the press, not the move before the last.
    EXPECT_NEAR(made->origin.x + made->width, terrain().toWorldX(300), made->horzSampling);
    EXPECT_NEAR(made->origin.y + made->height, terrain().toWorldY(260), made->horzSampling);
    EXPECT_EQ(workspace.currentTool, 0);
    EXPECT_FALSE(buttonDown("sl_addwind"));

    // The values are copied out because opening the database replaces the scenario; from then on
    // the old area must not be read through its pointer.
    const std::string name = made->name;
    const WCoord origin = made->origin;
    const int width = made->width;
    const int height = made->height;
    const long long cells = made->cellCount();
    click("sl_savedb");
    // Reading the file back replaces the objects in memory, so the checks that follow compare what
    // was really saved.
    ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
    ASSERT_EQ(winds().areas.nbElem(), 1);
    const WindArea* reread = winds().areas[0];
    EXPECT_EQ(reread->name, name);
    EXPECT_NEAR(reread->origin.x, origin.x, 1e-3);
    EXPECT_NEAR(reread->origin.y, origin.y, 1e-3);
    EXPECT_EQ(reread->width, width);
    EXPECT_EQ(reread->height, height);
    EXPECT_EQ(reread->cellCount(), cells);
}

TEST_F(MapTabMouseTest, OnlyABandOfMoreThanTenPixelsOpensTheDialogAndOnlyOkKeepsTheArea)
{
    showTab(MainShell::kWinds);
    // More than ten pixels along one side is enough: 11 x 3 and 3 x 11 open the dialog, 10 x 10
    // does not. With 11 x 11 the dialog opens, but cancel keeps no area.
    struct Case {
        const char* what;
        int width, height;
        const char* answer;
        int dialogs, areas;
    };
    const Case cases[] = {
        {"11 x 3, ok", 11, 3, "bt_ok", 1, 1},
        {"3 x 11, ok", 3, 11, "bt_ok", 1, 1},
        {"11 x 11, cancel", 11, 11, "bt_cancel", 1, 0},
        {"10 x 10", 10, 10, "bt_ok", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Areas and counter start from nothing in each case, so the expected numbers are those of
        // one band and not a running total.
        winds().clear();
        dialogs = 0;
        click("sl_addwind");
        const ScriptedModals modals = answering(createThen(c.answer));
        dragOnMap(main(), Qt::LeftButton, {at(400, 300), at(400 + c.width, 300 + c.height)});
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(winds().areas.nbElem(), c.areas);
        // Without an area kept, the current wind must be null, also after a cancel, when an area
        // had been made for a while.
        EXPECT_EQ(currentWind, c.areas ? winds().areas[0] : nullptr);
        EXPECT_EQ(workspace.currentTool, 0);
    }
}

TEST_F(MapTabMouseTest, TheTubeToolMakesATubeAtTheClick)
{
    showTab(MainShell::kWinds);
    click("sl_addtube");
    ASSERT_EQ(workspace.currentTool, WindMgr::kTubeTool);
    // The reply to the message box is queued, like the dialog's script, before the click, because
    // the dialog is opened and answered inside it.
    messages.script({{1, 0}});
    const ScriptedModals modals = answering([](QDialog& dialog) {
        press(&dialog, "bt_resampleTube");
        press(&dialog, "bt_ok");
    });
    clickMap(main(), at(150, 120));
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(winds().tubes.nbElem(), 1);
    EXPECT_NEAR(winds().tubes[0]->position.x, terrain().toWorldX(150), 1e-6);
    EXPECT_NEAR(winds().tubes[0]->position.y, terrain().toWorldY(120), 1e-6);
    EXPECT_EQ(currentWind, winds().tubes[0]);
    EXPECT_FALSE(buttonDown("sl_addtube"));
}

// Starts with two wind objects that lie apart on the pane: a tube at pixel (200, 150) and an area
// over the pixels from (500, 100) to (700, 300). A press can therefore hit one without touching
// the other.
class WindDragTest : public MapTabMouseTest {
protected:
    void SetUp() override
    {
        MapTabMouseTest::SetUp();
        showTab(MainShell::kWinds);
        tube = new WindTube(terrain().toWorld(200, 150), &winds());
        winds().add(tube);
        tube->reproject();
        // Width and height are cut to whole units, so the area may end slightly before pixel (700,
        // 300). The tests press near its middle, where this makes no difference.
        field = new WindArea(terrain().toWorld(500, 100), int(terrain().toWorldX(700) - terrain().toWorldX(500)),
                             int(terrain().toWorldY(300) - terrain().toWorldY(100)), &winds());
        // A failed assertion in SetUp keeps the test body from running, so the tests can rely on a
        // built area.
        ASSERT_EQ(field->build(), WindRep::kBuilt);
        winds().add(field);
    }
    WindTube* tube = nullptr;
    WindArea* field = nullptr;
};

TEST_F(WindDragTest, APressPicksTheWindObjectAndADragMovesOnlyAnUnlockedTube)
{
    struct Case {
        const char* what;
        QPoint from, to;
        int locked;
        int runState;
        BaseObj* picked;
        bool tubeMoves;
    };
    const WCoord areaOrigin = field->origin;
    // The order matters, because the cases share one tube. The first drags it from (200, 150) to
    // (260, 190), and the next two press at (260, 190) to find it there; as they must not move it,
    // they can use the same place.
    const Case cases[] = {
        {"an unlocked tube", at(200, 150), at(260, 190), 0, 2, tube, true},
        {"a locked tube", at(260, 190), at(300, 220), 1, 2, tube, false},
        {"an unlocked tube while running", at(260, 190), at(300, 220), 0, 4, tube, false},
        {"an area", at(600, 200), at(640, 240), 0, 2, field, false},
        {"empty ground", at(50, 400), at(90, 440), 0, 2, nullptr, false},
    };
    GuiEventCapture events;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setState(c.runState);
        tube->locked = static_cast<std::int16_t>(c.locked);
        // Read anew in each case, since an earlier one may have moved the tube.
        const WCoord before = tube->position;
        const QPoint middle = (c.from + c.to) / 2;
        // The steps are sent singly instead of as one drag, so that the pick can be checked after
        // the press and before anything has moved.
        sendMapMouse(main(), QEvent::MouseButtonPress, Qt::LeftButton, c.from);
        EXPECT_EQ(currentWind, c.picked);
        EXPECT_EQ(currentAttachment, c.picked);
        sendMapMouse(main(), QEvent::MouseMove, Qt::LeftButton, middle);
        sendMapMouse(main(), QEvent::MouseMove, Qt::LeftButton, c.to);
        sendMapMouse(main(), QEvent::MouseButtonRelease, Qt::LeftButton, c.to);
        // The case holds widget positions, counted from the top, while the terrain counts pixels
        // from the bottom; the height of the pane minus y turns one into the other.
        const WCoord expected = c.tubeMoves ? terrain().toWorld(float(c.to.x()), float(main().MapArea->height() - c.to.y()))
                                            : before;
        EXPECT_NEAR(tube->position.x, expected.x, 1e-6);
        EXPECT_NEAR(tube->position.y, expected.y, 1e-6);
        // The area's origin is compared in every case, also in the one that picks and drags the
        // area itself: a drag selects it but does not carry it along.
        EXPECT_DOUBLE_EQ(field->origin.x, areaOrigin.x);
        EXPECT_EQ(workspace.currentTool, 0) << "no band is left armed on the winds tab";
        EXPECT_EQ(dialogs, 0);
    }
}

TEST_F(WindDragTest, ADoubleClickOpensTheDialogOnThePickedWindObject)
{
    // The same cancel that throws away an area just drawn must leave an object that was there
    // before the dialog opened.
    const ScriptedModals modals = answering([](QDialog& dialog) { press(&dialog, "bt_cancel"); });
    doubleClickMap(main(), at(200, 150));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(tubeName, tube->name);
    EXPECT_EQ(currentWind, tube);
    EXPECT_EQ(winds().tubes.nbElem(), 1) << "cancel on an existing object keeps it";
}

// ---------------------------------------------------------------------------------------
// Meshes and roads

TEST_F(MapTabMouseTest, APressOnTheMeshesTabPicksTheMeshUnderItAndEnablesTheCellTools)
{
    showTab(MainShell::kMeshes);
    auto* mesh = new MeshRep("Dock");
    // The mesh gets its two corners and is never built, so the press has to find it by its
    // rectangle and not by its cells.
    mesh->lowerLeft = terrain().toWorld(100, 100);
    mesh->upperRight = terrain().toWorld(300, 250);
    currentScenario->meshes.add(mesh);
    struct Case {
        const char* what;
        QPoint where;
        MeshRep* picked;
    };
    // The miss stands between two hits, so the tools are seen to go on, off and on again. Pixel
    // (100, 100) is the lower left corner itself: the edge counts as inside.
    for (const Case& c : {Case{"inside", at(200, 200), mesh}, Case{"outside", at(400, 200), nullptr},
                          Case{"on the corner", at(100, 100), mesh}}) {
        SCOPED_TRACE(c.what);
        clickMap(main(), c.where);
        EXPECT_EQ(currentMesh, c.picked);
        EXPECT_EQ(currentAttachment, c.picked);
        EXPECT_EQ(mesh->selected, c.picked ? 1 : 0);
        for (const char* tool : {"sl_mline", "sl_mccell", "sl_maWall", "sl_maNoWalk", "sl_maWalkway"})
            EXPECT_EQ(button(tool)->isEnabled(), c.picked != nullptr) << tool;
    }
}

TEST_F(MapTabMouseTest, TheStringToolOverALargeMeshShowsThePathOnceItsSearchEndsBetweenEvents)
{
    showTab(MainShell::kMeshes);
    // 400 x 300 cells, a wall down column 200 open only at the top row: more than one move's slice.
    auto* mesh = new MeshRep("Quay");
    mesh->lowerLeft = terrain().toWorld(40, 40);
    mesh->upperRight = terrain().toWorld(440, 340);
    // The mesh is 400 pixels wide, so a 400th of its width makes each column about one pixel wide.
    mesh->resolution = mesh->width() / 400.0f;
    ASSERT_EQ(mesh->build(0), 1);
    ASSERT_EQ(mesh->columns, 400);
    // Stops one short of the last row, which leaves {200, rows - 1} as the one opening in the
    // wall. Start and end lie near the bottom on either side, so the path must climb to the top
    // row and come down again.
    for (int row = 0; row + 1 < mesh->rows; ++row)
        mesh->setCell({200, row}, kWallCell, 10);
    // Built again after the wall is set, this time with 1; the wall must survive it, or the path
    // would have no reason to go through the gap.
    mesh->build(1);
    currentScenario->meshes.add(mesh);
    // The mesh has to be picked first, because the line tool is enabled only with a mesh selected.
    clickMap(main(), at(200, 200));
    ASSERT_EQ(mesh->selected, 1);
    click("sl_mline");
    ASSERT_EQ(workspace.mapMouseMode, 3);

    sendMapMouse(main(), QEvent::MouseButtonPress, Qt::LeftButton, at(41, 41));
    sendMapMouse(main(), QEvent::MouseMove, Qt::LeftButton, at(438, 42));
    EXPECT_TRUE(mesh->path().empty()) << "the move returns before the search ends";
    // The wait runs the event loop, which is what lets the search go on. It returns as soon as
    // there is a path; the two minutes are only the limit.
    ASSERT_TRUE(QTest::qWaitFor([mesh] { return !mesh->path().empty(); }, 120000));
    // Kept in a vector of its own, as the release further down empties the mesh's path.
    const std::vector<MeshCellAt> path = mesh->path();
    // The search done in slices must find the same cells as one made in a single call between the
    // same ends.
    EXPECT_EQ(path, mesh->findPath(path.front(), path.back()));
    EXPECT_EQ(path.front().column, 0);
    // The pointer is at 438 - 40 = 398 pixels from the left edge, so about column 398; a few
    // columns are allowed for rounding.
    EXPECT_GE(path.back().column, 395);
    EXPECT_NE(std::find(path.begin(), path.end(), MeshCellAt{200, mesh->rows - 1}), path.end()) << "through the gap";
    sendMapMouse(main(), QEvent::MouseButtonRelease, Qt::LeftButton, at(438, 42));
    EXPECT_TRUE(mesh->path().empty()) << "the release drops the path";
    workspace.mapMouseMode = 0;
}

// The mesh dialog stands in a plain dialog the test answers: it sees the new mesh, makes it a
// material mesh and is accepted or refused.
class MeshesTabTest : public MapTabMouseTest {
protected:
    void SetUp() override
    {
        MapTabMouseTest::SetUp();
        showTab(MainShell::kMeshes);
        // The form handed out is a member of the fixture, so the registration has to be taken back
        // in TearDown, before that member is destroyed.
        DialogRegistry::addStartupForm("TMeshProp", [this] { return &meshDialog; });
    }
    void TearDown() override
    {
        DialogRegistry::removeForm("TMeshProp");
        MapTabMouseTest::TearDown();
    }
    // Hides the base class's version that takes a script. The flag is held by reference, so a test
    // can change its answer between two drags without setting up new modals; it must outlive the
    // object returned.
    ScriptedModals answering(bool& accept)
    {
        return ScriptedModals([this, &accept](QDialog& dialog) {
            ++dialogs;
            ASSERT_NE(currentMesh, nullptr);
            // Kind and corners are noted before the kind is changed, so they show the mesh as the
            // drag made it.
            kindAsked = currentMesh->meshKind;
            corners[0] = currentMesh->lowerLeft;
            corners[1] = currentMesh->upperRight;
            currentMesh->meshKind = kMaterialMesh;
            accept ? dialog.accept() : dialog.reject();
        });
    }
    QDialog meshDialog;
    // No mesh is expected to report -1, so a dialog that never ran is not mistaken for one that
    // saw kind 0.
    int kindAsked = -1;
    WCoord corners[2];
};

TEST_F(MeshesTabTest, ADraggedRectangleBecomesTheMeshTheDialogAcceptsAndItsCellsAreEditedByDrags)
{
    bool accept = true;
    const ScriptedModals modals = answering(accept);
    click("sl_addmesh");
    dragOnMap(main(), Qt::LeftButton, {at(100, 100), at(200, 180), at(300, 250)});
    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(kindAsked, 0);
    EXPECT_NEAR(corners[0].x, terrain().toWorldX(100), 1e-3);
    EXPECT_NEAR(corners[0].y, terrain().toWorldY(100), 1e-3);
    EXPECT_NEAR(corners[1].x, terrain().toWorldX(300), 1e-3);
    EXPECT_NEAR(corners[1].y, terrain().toWorldY(250), 1e-3);
    // The mesh is found among the materials because the script set that kind before accepting.
    ASSERT_EQ(currentScenario->meshes.materials.nbElem(), 1);
    MeshRep* mesh = currentScenario->meshes.materials[0];
    EXPECT_STREQ(mesh->name, "Msh_1");
    EXPECT_EQ(currentMesh, mesh);
    EXPECT_EQ(workspace.currentTool, 0);
    EXPECT_FALSE(buttonDown("sl_addmesh"));

    // The script reads this variable at the next dialog, so the second mesh is refused.
    accept = false;
    click("sl_addmesh");
    dragOnMap(main(), Qt::LeftButton, {at(400, 300), at(450, 350), at(500, 400)});
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(currentScenario->meshes.materials.nbElem(), 1) << "the refused mesh is gone (LSan)";
    EXPECT_EQ(currentMesh, nullptr);
    click("sl_addmesh");
    clickMap(main(), at(450, 350));
    EXPECT_EQ(dialogs, 2) << "a click without a drag makes no mesh";

    // Ten cells across; a press inside edits the mesh, the wall tool's drag walls three cells.
    mesh->resolution = narrowToFloat(std::fabs(mesh->width()) / 10.0);
    ASSERT_EQ(mesh->build(1), 1);
    const double cell = std::fabs(mesh->width()) / mesh->columns;
    const double cellY = std::fabs(mesh->height()) / mesh->rows;
    // Half a cell is added to aim at the middle: over 200 pixels with ten columns a cell is 20
    // pixels wide, so the centre of column 2 is 50 pixels from the left edge. Rounding to a pixel
    // then cannot slip into the neighbouring cell.
    const auto centre = [&](int column, int row) {
        return atWorld(mesh->lowerLeft.x + (column + 0.5) * cell, mesh->lowerLeft.y + (row + 0.5) * cellY);
    };
    // A plain click comes first to make the mesh current and put it into its edit state, before
    // the wall tool is chosen.
    clickMap(main(), centre(2, 2));
    EXPECT_EQ(currentMesh, mesh);
    EXPECT_EQ(mesh->editState, 1);
    click("sl_maWall");
    ASSERT_TRUE(buttonDown("sl_maWall"));
    dragOnMap(main(), Qt::LeftButton, {centre(2, 2), centre(3, 2), centre(4, 2)});
    // The whole row is looked at, not just the dragged cells, to show that the wall stops at
    // columns 2 and 4; the cell above its middle shows that it is one row thick.
    for (int column = 0; column < mesh->columns; ++column)
        EXPECT_EQ(mesh->tagNode({column, 2})->tag, column >= 2 && column <= 4 ? kWallCell : kFreeCell) << column;
    EXPECT_EQ(mesh->tagNode({3, 3})->tag, kFreeCell);
}

// One road with a single level strip between the pixels (100, 100) and (300, 100). The tests keep
// pointers to its parts and compare them with what a press picks.
class RoadPressTest : public MapTabMouseTest {
protected:
    void SetUp() override
    {
        MapTabMouseTest::SetUp();
        showTab(MainShell::kRoads);
        RoadMgr& roads = currentScenario->roads;
        // Null is the successful answer here, so the new road has to be fetched from the manager's
        // list.
        ASSERT_EQ(roads.addRoad("Quay"), nullptr);
        road = roads.roads[0];
        west = roads.addPoint(terrain().toWorld(100, 100));
        east = roads.addPoint(terrain().toWorld(300, 100));
        strip = road->addStrip(west, east);
    }
    RoadRep* road = nullptr;
    RoadPoint* west = nullptr;
    RoadPoint* east = nullptr;
    RoadStrip* strip = nullptr;
};

TEST_F(RoadPressTest, APressPicksAPointBeforeItsStripAndSelectsTheirRoad)
{
    struct Case {
        const char* what;
        QPoint where;
        BaseObj* picked;
    };
    // (303, 104) is 5 pixels from the east point and 4 above the strip's line, and the point wins.
    // On the strip alone, 8 pixels away still picks it and 12 pixels no longer does.
    const Case cases[] = {
        {"on a point", at(303, 104), east},
        {"on the strip", at(200, 108), strip},
        {"beside the strip", at(200, 112), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickMap(main(), c.where);
        EXPECT_EQ(currentAttachment, c.picked);
        EXPECT_EQ(currentRoad, c.picked ? road : nullptr);
        EXPECT_EQ(road->getSelectedItem(1112), c.picked ? c.picked : nullptr);
    }
}

TEST_F(RoadPressTest, WhileTheRunIsOnADragMovesNoPoint)
{
    const WCoord before = east->position;
    setState(rtc::kRunning);
    // The same drag moves the point in the dragging test below; here the running state is the only
    // difference.
    dragOnMap(main(), Qt::LeftButton, {at(300, 100), at(320, 130), at(340, 160)});
    setState(rtc::kStopped);
    EXPECT_DOUBLE_EQ(east->position.x, before.x);
    EXPECT_DOUBLE_EQ(east->position.y, before.y);
}

// Roads drawn with the road tool, at places given in metres from a point of the map.
class RoadToolTest : public MapTabMouseTest {
protected:
    void SetUp() override
    {
        MapTabMouseTest::SetUp();
        showTab(MainShell::kRoads);
        origin = terrain().toWorld(150, 400);
        const double metresPerPixel = terrain().toWorldX(151) - terrain().toWorldX(150);
        // Points 500 m apart must be well separated on the pane, or a release meant for a new
        // place could be taken for one on an existing point.
        ASSERT_GT(500.0 / metresPerPixel, 20.0) << "the map shows 500 m over enough pixels";
        // The origin is at pixel 150, so 1000 m to the right ends before pixel 850.
        ASSERT_LT(1000.0 / metresPerPixel, 700.0) << "the map shows 1000 m inside the pane";
    }
    RoadRep* drawRoad(const char* name)
    {
        {
            // The scope ends the scripted answer with the click: the name dialog is answered
            // inside it, and later dialogs are not given a road name.
            ScriptedModals answer(nameAnswer(name));
            click("sl_addroad");
        }
        // Looked up by name, so the result is null if no such road was made; the tests assert it
        // before using it.
        return currentScenario->roads.findRoad(name);
    }
    void releaseAt(double dx, double dy) { clickMap(main(), atWorld(origin.x + dx, origin.y + dy)); }
    RoadMgr& roads() { return currentScenario->roads; }
    WCoord origin;
};

TEST_F(RoadToolTest, ReleasesDrawARoadAndJoinANearPointOfAnother)
{
    RoadRep* r1 = drawRoad("R1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(currentRoad, r1);
    for (double dx : {0.0, 500.0, 1000.0})
        releaseAt(dx, 0.0);
    // With the tool already back at 0, the later releases go on adding points because of the
    // manager's edit mode, which stays 1.
    EXPECT_EQ(workspace.currentTool, 0) << "the tool ends after one release";
    EXPECT_EQ(roads().editMode, 1) << "the road is still drawn";
    releaseAt(1000.0, 0.0);
    ASSERT_EQ(r1->strips.nbElem(), 2) << "a release on the last point adds nothing";
    ASSERT_EQ(roads().points.nbElem(), 3);
    // The point 500 m along the road, shared by its two strips; the second road is to join it.
    RoadPoint* middle = r1->strips[0]->end;

    RoadRep* r2 = drawRoad("R2");
    ASSERT_NE(r2, nullptr);
    releaseAt(500.0, -600.0);
    messages.messages.clear();
    EXPECT_EQ(r2->isMode(1), 1);
    // With one point only, ending the road is refused: a warning is shown and the edit mode stays
    // 1, so the next release still extends R2.
    r2->setNetworkMode(0);
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Warning|Road must have at least 2 Points"});
    EXPECT_EQ(roads().editMode, 1);
    // This is 100 m short of the middle point, near enough to join it. R2 therefore adds one point
    // of its own, which makes 3 + 1 = 4 in all.
    releaseAt(500.0, -100.0);
    ASSERT_EQ(r2->strips.nbElem(), 1);
    EXPECT_EQ(r2->strips[0]->end, middle);
    EXPECT_EQ(roads().points.nbElem(), 4);
    EXPECT_EQ(middle->category, 1);
    // The use count is read after this call: two strips of R1 meet in the middle point and one of
    // R2 ends there, which gives 3.
    roads().prepareGen();
    EXPECT_EQ(middle->usedBy, 3);
    EXPECT_EQ(r1->strips.nbElem(), 2);

    // Escape goes back from mode 2 to mode 1, so the drawing of the road is not ended by it.
    roads().editMode = 2;
    QTest::keyClick(main().DrawArea, Qt::Key_Escape);
    EXPECT_EQ(roads().editMode, 1);
}

// The road drawn ends through the map's menu, which opens the road's dialog; a road without a
// strip cannot end.
TEST_F(RoadToolTest, TheMapsMenuEndsTheDrawnRoadAndOpensItsDialog)
{
    RoadRep* road = drawRoad("Ring");
    ASSERT_NE(road, nullptr);
    releaseAt(0.0, 0.0);
    const std::vector<std::string> entries{"End Road", "Properties...", "Move", "Zoom", "String", "LOS"};
    // Both records are emptied, so that what is found afterwards was caused by the menu and not by
    // drawing the road.
    requests.requests.clear();
    messages.messages.clear();
    // Returns the entries offered and chooses the one named; with null it only lists them. The
    // road has a single point so far, so the choice is refused and no dialog is asked for.
    EXPECT_EQ(mapMenu({300, 300}, "End Road"), entries);
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Warning|Road must have at least 2 Points"});
    EXPECT_EQ(roads().editMode, 1);
    EXPECT_TRUE(requested().empty());

    releaseAt(500.0, 0.0);
    ASSERT_EQ(road->strips.nbElem(), 1);
    EXPECT_EQ(mapMenu({300, 300}, "End Road"), entries);
    EXPECT_EQ(roads().editMode, 0);
    EXPECT_EQ(requested(), std::vector<std::string>{"TRoadProp"});
    // The expected list is the earlier one without its first entry, since End Road is offered only
    // while a road is being drawn.
    EXPECT_EQ(mapMenu({300, 300}, nullptr), std::vector<std::string>(entries.begin() + 1, entries.end()))
        << "no road is drawn any more";
    main().dialogs.closeDesignDialogs();
}

TEST_F(RoadToolTest, TheInfoLineKeepsThePathBetweenThePressAndTheRelease)
{
    RoadRep* road = drawRoad("Ring");
    for (double dx : {0.0, 500.0, 1000.0})
        releaseAt(dx, 0.0);
    ASSERT_EQ(road->strips.nbElem(), 2);
    // Ends the drawing first, so that the presses that follow serve the line tool and do not add
    // points.
    roads().setMode(0);
    click("sl_rline");
    // Press and release are 20 m beside the road and 10 m inside its ends, so the path has to snap
    // to the end points and run through the middle one. Unlike the mesh path, it stays after the
    // release.
    dragOnMap(main(), Qt::LeftButton,
              {atWorld(origin.x + 10.0, origin.y + 20.0), atWorld(origin.x + 990.0, origin.y - 20.0)});
    std::vector<RoadPoint*> expected = {road->strips[0]->start, road->strips[1]->start, road->strips[1]->end};
    EXPECT_EQ(roads().keptPath, expected);
}

TEST_F(RoadPressTest, DraggingAPointMovesItAndLeavesTheOthers)
{
    const WCoord other = west->position;
    dragOnMap(main(), Qt::LeftButton, {at(300, 100), at(320, 130), at(340, 160)});
    EXPECT_NEAR(east->position.x, terrain().toWorldX(340), 1e-6);
    EXPECT_NEAR(east->position.y, terrain().toWorldY(160), 1e-6);
    EXPECT_EQ(strip->end, east) << "the strip follows its point";
    // The length must follow the moved end; the west point's old position serves for it because
    // that point stays where it was.
    EXPECT_NEAR(strip->length(), std::hypot(east->position.x - other.x, east->position.y - other.y), 1e-3);
    EXPECT_DOUBLE_EQ(west->position.x, other.x);
    EXPECT_EQ(workspace.currentTool, 0);

    // A drag from the middle of the strip moves the whole road by the step.
    const WCoord moved = east->position;
    // The strip now runs from (100, 100) to (340, 160), so its middle is (220, 130), which is
    // exactly where this press is. The step is 20 pixels right and 40 up.
    dragOnMap(main(), Qt::LeftButton, {at(220, 130), at(240, 170)});
    const double dx = terrain().toWorldX(240) - terrain().toWorldX(220);
    const double dy = terrain().toWorldY(170) - terrain().toWorldY(130);
    EXPECT_NEAR(east->position.x, moved.x + dx, 1e-6);
    EXPECT_NEAR(east->position.y, moved.y + dy, 1e-6);
    EXPECT_NEAR(west->position.x, other.x + dx, 1e-6);
    EXPECT_NEAR(west->position.y, other.y + dy, 1e-6);

    // A drag from open ground moves nothing.
    const WCoord kept = east->position;
    dragOnMap(main(), Qt::LeftButton, {at(600, 600), at(650, 650)});
    EXPECT_DOUBLE_EQ(east->position.x, kept.x);
}

// ---------------------------------------------------------------------------------------
// Navigation

// The navigation tab over the scenario's terrain, navaids always shown, the navigation drawing
// call counting its picks.
class RNavPressTest : public MapTabMouseTest {
protected:
    void SetUp() override
    {
        MapTabMouseTest::SetUp();
        rnav().settings.displays[DSP_NAVAIDS].symbolMode = 3;
        // The counter is static, so it would carry the count of the previous test over; it is
        // zeroed before the function is bound.
        picks = 0;
        database().plugins.calls[Plugin::kRNavDraw].bindFunction(countPicks);
        showTab(MainShell::kRNav);
    }
    void TearDown() override
    {
        // Unbound first, so that clearing the navigation data can no longer reach the counter.
        database().plugins.calls[Plugin::kRNavDraw].bindFunction(nullptr);
        rnav().clear();
        rnav().settings.reset();
        MapTabMouseTest::TearDown();
    }
    static RNavRep& rnav() { return database().navigation.rnav; }
    // A static function, because the slot is bound to a plain function; hence the static counter
    // too. Only mode 1 is a pick and adds one; calls with other modes count nothing.
    static int countPicks(Draw*, void*, int mode)
    {
        picks += mode == 1;
        return 0;
    }
    static inline int picks = 0;
};

TEST_F(RNavPressTest, AnArmedNavaidToolMakesN1WhereThePressIsAndAPlainPressSelectsIt)
{
    ASSERT_EQ(currentScenario->mapFocus, ScnRep::kFocusRNav);
    click("sl_rnavaid");
    ASSERT_EQ(workspace.currentTool, RNAV_NAVAID);
    clickMap(main(), at(400, 300));

    ASSERT_EQ(rnav().countNavaids(), 1);
    GeoRefNavaid* made = rnav().findNavaid("N1", "");
    ASSERT_NE(made, nullptr);
    // The navaid stores latitude and longitude, so the pixel goes to a world position first and
    // from there to degrees.
    WCoord world = terrain().toWorld(400.0f, 300.0f);
    EXPECT_NEAR(made->lat, world.getLat(), 1e-9);
    EXPECT_NEAR(made->lon, world.getLon(), 1e-9);
    EXPECT_EQ(rnav().selected(), made);
    EXPECT_EQ(rnav().selectedKind(), RNAV_NAVAID);
    const QList<TRNavItemProp*> editors = main().findChildren<TRNavItemProp*>();
    // Asserted rather than expected, because the lines below read the first element.
    ASSERT_EQ(editors.size(), 1) << "the item editor opens on the new navaid";
    EXPECT_EQ(editors[0]->dialog.item, made);
    EXPECT_TRUE(editors[0]->isVisible());
    EXPECT_EQ(workspace.currentTool, 0);
    EXPECT_FALSE(buttonDown("sl_rnavaid"));

    // Open ground: the selection is dropped, and since the tool ended with its one placement,
    // nothing is added.
    clickMap(main(), at(600, 500));
    EXPECT_EQ(rnav().selected(), nullptr);
    EXPECT_EQ(rnav().countNavaids(), 1) << "no tool, no item";
    // Three pixels off in each direction, so the press needs to be near the navaid, not exactly on
    // it.
    clickMap(main(), at(403, 297));
    EXPECT_EQ(rnav().selected(), made);
    EXPECT_EQ(made->link.highlight, 1);
}

TEST_F(RNavPressTest, TheRNavViewEntryHidesTheLayerFromThePluginUntilCheckedAgain)
{
    rnav().addNavaid("SEA", "K1");
    // Each click on the map asks the plug-in for one pick as long as the layer is shown; this
    // first one sets the count to 1.
    clickMap(main(), at(200, 200));
    EXPECT_EQ(picks, 1);

    QAction* entry = main().findChild<QAction*>(QStringLiteral("MM_ViewRNav"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isChecked());
    entry->trigger();
    EXPECT_FALSE(entry->isChecked());
    EXPECT_EQ(rnav().hidden, 1);
    // Two more clicks while the layer is hidden must leave the count at 1, and the one after it is
    // shown again takes it to 2.
    clickMap(main(), at(200, 200));
    clickMap(main(), at(300, 250));
    EXPECT_EQ(picks, 1);

    entry->trigger();
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(rnav().hidden, 0);
    clickMap(main(), at(200, 200));
    EXPECT_EQ(picks, 2);
}

} // namespace
