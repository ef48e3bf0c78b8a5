/*
 * Clicks the map's tools, or calls the main window's handlers for them, and reads the outcome from
 * shared state: the workspace's mouse mode and mesh, the current tool, the map cursor, the draw
 * object and the current scenario. The fixture shows the tool bar before a case and puts the
 * workspace fields and the view mode back after it. Later cases give the scenario a terrain or an
 * entity and check how tracking, the azimuth setter and drops from the tree act on them. A case
 * that points currentEntity at its entity clears it as its last step.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <string>

#include "core/WCoord.h"
#include "launch/LinkLayout.h"
#include "launch/RuntimeLink.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshRep.h"
#include "terrain/TerrainRep.h"
#include "tests/app/DiagramMenus.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

// The map pane's tool buttons, clicked on the shown scenario's tool bar.
class MapToolsTest : public WorkspaceCommandsTest {
protected:
    // The cases press buttons of this bar, so it is shown after the base set-up and before a
    // case's first click.
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        main().showToolBar(11, main().TB_Scn);
    }
    // The mesh case points currentMesh at a MeshRep on its own stack, which is already destroyed
    // when this runs, so the pointer must go before the base tear-down. The view mode is reset
    // because the tracking case ends in the globe view.
    void TearDown() override
    {
        workspace.currentTool = 0;
        workspace.mapMouseMode = 0;
        workspace.currentMesh = nullptr;
        main().mainDraw.viewMode = Draw::kPlanView;
        WorkspaceCommandsTest::TearDown();
    }
    Qt::CursorShape mapCursor() { return main().MapArea->cursor().shape(); }
    Draw& draw() { return main().mainDraw; }
    QAction* viewEntry(const char* name) { return main().findChild<QAction*>(fromLatin1(name)); }
};

// Each row clicks one button twice. For sl_szoom the first click gives mode 2 and the pointing
// hand, the second gives mode 0 and the arrow, so the next row starts with no tool down.
TEST_F(MapToolsTest, EachNavigationToolSetsItsModeAndCursorAndASecondClickClearsBoth)
{
    const struct {
        const char* button;
        int mode;
        Qt::CursorShape cursor;
    } rows[] = {{"sl_smove", 1, Qt::SizeAllCursor}, {"sl_szoom", 2, Qt::PointingHandCursor},
                {"sl_sline", 3, Qt::CrossCursor},   {"sl_slos", 4, Qt::CrossCursor},
                {"sl_saos", 5, Qt::CrossCursor}};
    for (const auto& row : rows) {
        click(row.button);
        EXPECT_EQ(workspace.mapMouseMode, row.mode) << row.button;
        EXPECT_EQ(mapCursor(), row.cursor) << row.button;
        EXPECT_TRUE(button(row.button)->isChecked()) << row.button;
        click(row.button);
        EXPECT_EQ(workspace.mapMouseMode, 0) << row.button;
        EXPECT_EQ(mapCursor(), Qt::ArrowCursor) << row.button;
    }

    // Another tool of the bar takes over; line of sight switches the vertical view off first.
    click("sl_smove");
    // Gives the sl_slos click a view to switch off; without it the verticalViewShown check below
    // would prove little.
    main().setVerticalView(1);
    click("sl_slos");
    EXPECT_EQ(workspace.mapMouseMode, 4);
    EXPECT_FALSE(button("sl_smove")->isChecked());
    EXPECT_FALSE(draw().verticalViewShown());
    EXPECT_TRUE(draw().lineOfSightOn());
    click("sl_slos");
    EXPECT_FALSE(draw().lineOfSightOn());

    // An entry without a button of its name releases the bar and sets no mode.
    QAction entry;
    // sl_szoom is pressed first so that there is a checked button and mode 2 for the handler to
    // release when it gets this action.
    entry.setObjectName(QStringLiteral("MM_Move"));
    click("sl_szoom");
    main().MM_MoveClick(&entry);
    EXPECT_EQ(workspace.mapMouseMode, 0);
    EXPECT_FALSE(button("sl_szoom")->isChecked());
    EXPECT_EQ(mapCursor(), Qt::ArrowCursor);
}

TEST_F(MapToolsTest, RevertZoomAsksTheNextBeatForARefitAndForgetsAResize)
{
    for (const char* name : {"ToolButton3", "sl_sUnzoom", "sl_wUnzoom", "sl_rUnzoom", "sl_nUnzoom"}) {
        // Both flags start at the opposite of the expected result, so each button has to change
        // them itself and cannot pass on what the one before it left.
        main().shell.mapRefitPending = 0;
        main().shell.resizePending = 1;
        click(name);
        EXPECT_EQ(main().shell.mapRefitPending, 1) << name;
        EXPECT_EQ(main().shell.resizePending, 0) << name;
    }
}

// A cell tool stays down only if the workspace has a current mesh and that mesh has editState 1.
// The case adds these conditions one at a time, clicking sl_maWall before each is met.
TEST_F(MapToolsTest, TheMeshToolsArmTheMeshAndEditCellsOnlyOfAMeshBeingEdited)
{
    click("sl_addmesh");
    EXPECT_EQ(currentTool, 59);
    EXPECT_EQ(mapCursor(), Qt::SizeFDiagCursor);
    for (const char* cell : {"sl_maNoWalk", "sl_maWalkway", "sl_maWall", "sl_mccell", "sl_mline"})
        EXPECT_FALSE(button(cell)->isEnabled()) << cell;
    click("sl_addmesh");
    EXPECT_EQ(currentTool, 0);
    EXPECT_EQ(mapCursor(), Qt::ArrowCursor);

    MeshRep mesh("Floor");
    // Starts at 1 so that the refused click is seen to reset it to 0.
    currentScenario->cellEdit = 1;
    click("sl_maWall");
    EXPECT_FALSE(button("sl_maWall")->isChecked()) << "no mesh";
    EXPECT_EQ(currentScenario->cellEdit, 0);
    workspace.currentMesh = &mesh;
    click("sl_maWall");
    EXPECT_FALSE(button("sl_maWall")->isChecked()) << "a mesh not being edited";
    mesh.editState = 1;
    // The modes do not follow the button order of the list above: sl_maWall is 2 and sl_maNoWalk
    // is 3. No row releases its button, so each click has to replace the mode set by the one
    // before.
    const struct {
        const char* button;
        int mode;
    } cells[] = {{"sl_mccell", 1}, {"sl_maWall", 2}, {"sl_maNoWalk", 3}, {"sl_maWalkway", 4}};
    for (const auto& cell : cells) {
        click(cell.button);
        EXPECT_TRUE(button(cell.button)->isChecked()) << cell.button;
        EXPECT_EQ(mesh.cellEditMode, cell.mode) << cell.button;
    }
    EXPECT_FALSE(button("sl_mccell")->isChecked()) << "one cell tool at a time";
}

// Clicking sl_addtube while sl_addwind is armed goes straight from tool 116 to 117 and lifts the
// first button. Clicking the armed button again gives tool 0 and the arrow.
TEST_F(MapToolsTest, TheWindAndRNavToolsArmTheirToolWithItsCursor)
{
    click("sl_addwind");
    EXPECT_EQ(currentTool, 116);
    EXPECT_EQ(mapCursor(), Qt::SizeBDiagCursor);
    click("sl_addtube");
    EXPECT_EQ(currentTool, 117);
    EXPECT_EQ(mapCursor(), Qt::CrossCursor);
    EXPECT_FALSE(button("sl_addwind")->isChecked());
    click("sl_addtube");
    EXPECT_EQ(currentTool, 0);
    EXPECT_EQ(mapCursor(), Qt::ArrowCursor);

    // The handler chooses the tool by the sender's caption property, so a button that is on no bar
    // will do, as long as it has a caption.
    QToolButton waypoint;
    waypoint.setProperty("caption", QStringLiteral("sl_rWaypoint"));
    main().sl_addRNav(&waypoint);
    EXPECT_EQ(currentTool, 2302);
    EXPECT_EQ(mapCursor(), Qt::CrossCursor);
    // Marks the map with a cursor that is neither the cross of the last tool nor the arrow. The
    // checks after the unknown caption then show that the tool drops to 0 while the cursor is left
    // alone.
    main().MapArea->setCursor(Qt::SizeFDiagCursor);
    QToolButton bogus;
    bogus.setProperty("caption", QStringLiteral("sl_rBogus"));
    main().sl_addRNav(&bogus);
    EXPECT_EQ(currentTool, 0);
    EXPECT_EQ(mapCursor(), Qt::SizeFDiagCursor);
    click("sl_rairport");
    EXPECT_EQ(currentTool, 2304);
}

TEST_F(MapToolsTest, TheRoadToolArmsOnlyForANewName)
{
    RoadMgr& roads = currentScenario->roads;
    // The name "Main" has to be taken before the first refused row, which expects the error for a
    // duplicate.
    ASSERT_EQ(roads.addRoad("Main"), nullptr);
    const struct {
        const char* name;
        const char* refusal;
    } refused[] = {{"Main", "Error|Already exist with this name!"}, {"", "Error|Name the Road!"}};
    for (const auto& row : refused) {
        // Drops the messages of the row before, as the check expects exactly one error.
        messages.messages.clear();
        {
            // The scripted answer must exist before the click, which asks for the name. The inner
            // scope ends it before the checks and before the next answer is made.
            ScriptedModals answer(nameAnswer(row.name));
            click("sl_addroad");
        }
        EXPECT_EQ(shown("error"), std::vector<std::string>{row.refusal}) << row.name;
        EXPECT_EQ(currentTool, 0) << row.name;
        EXPECT_FALSE(button("sl_addroad")->isChecked()) << row.name;
    }
    {
        ScriptedModals answer(nameAnswer("Ring"));
        click("sl_addroad");
    }
    EXPECT_NE(roads.findRoad("Ring"), nullptr);
    EXPECT_EQ(currentTool, 110);
    EXPECT_EQ(roads.editMode, 1);
    EXPECT_EQ(mapCursor(), Qt::CrossCursor);
    EXPECT_TRUE(button("sl_addroad")->isChecked());
}

// One view has two buttons and a menu entry, and all three must agree with what the draw object
// shows, whether the change comes from a call or from a click.
TEST_F(MapToolsTest, TheVerticalViewAndOverviewFollowTheirButtonsAndViewEntries)
{
    draw().profilePanel.shown = 1;
    main().setVerticalView(1);
    EXPECT_TRUE(button("sl_svertview")->isChecked());
    EXPECT_TRUE(button("sl_fvertview")->isChecked());
    EXPECT_TRUE(viewEntry("MM_ViewVV")->isChecked());
    EXPECT_TRUE(draw().verticalViewShown());
    EXPECT_FALSE(draw().lineOfSightOn());
    click("sl_svertview");
    EXPECT_FALSE(draw().verticalViewShown());
    EXPECT_FALSE(button("sl_svertview")->isChecked());
    EXPECT_FALSE(viewEntry("MM_ViewVV")->isChecked());

    viewEntry("MM_ViewOV")->trigger();
    EXPECT_TRUE(draw().overviewShown());
    EXPECT_TRUE(viewEntry("MM_ViewOV")->isChecked());
    viewEntry("MM_ViewOV")->trigger();
    EXPECT_FALSE(draw().overviewShown());
}

TEST_F(MapToolsTest, TrackModeFollowsTheEntityWhileRunningAndInTheGlobe)
{
    currentScenario->terrain = std::make_unique<TerrainRep>();
    TerrainRep& terrain = *currentScenario->terrain;
    EntRep* scout = addEntity("Scout");
    // The entity stands away from the terrain's centre, so centring on it has to move the map. At
    // the centre itself shiftX could stay 0 and the check below would fail.
    scout->rec->setX(terrain.centre.x + 1000.0);
    scout->rec->setY(terrain.centre.y + 500.0);
    currentEntity = scout;

    // In plan view and stopped the button comes back up; the map is still centred.
    terrain.shiftX = 0.0f;
    click("sl_strack");
    EXPECT_FALSE(button("sl_strack")->isChecked());
    EXPECT_NE(terrain.shiftX, 0.0f);

    setState(4);
    // In state 4 the button stays down, and the follow flag must reach both the runtime link and
    // trackFollow.
    click("sl_strack");
    EXPECT_TRUE(button("sl_strack")->isChecked());
    EXPECT_EQ(runtimeLink().upd.int32(upd::kFollow), 1);
    EXPECT_EQ(main().trackFollow, 1);
    click("sl_strack");
    EXPECT_EQ(runtimeLink().upd.int32(upd::kFollow), 0);

    draw().viewMode = Draw::kGlobeView;
    click("sl_strack");
    // The globe camera works in kilometres: the entity's flat position is turned into ECEF metres
    // and divided by 1000. The tolerance of 1e-2 is therefore ten metres.
    EXPECT_DOUBLE_EQ(draw().camera.distance, 500.0);
    WCoord at;
    at.x = scout->rec->x();
    at.y = scout->rec->y();
    at.flatToEcef();
    EXPECT_NEAR(draw().camera.target[0], at.x / 1000.0, 1e-2);
    click("sl_strack");
    // Releasing the button backs the camera off to three Earth radii, 3 * 6378137 / 1000 =
    // 19134.411 km, and aims it at the origin again.
    EXPECT_DOUBLE_EQ(draw().camera.distance, 3 * 6378137.0 / 1000.0);
    EXPECT_EQ(draw().camera.target[0], 0.0f);
    currentEntity = nullptr;
}

TEST_F(MapToolsTest, TheAzimuthSetterFlipsAndAnchorsAtTheEntity)
{
    EntRep* scout = addEntity("Scout");
    // The coordinates differ in size and sign, so an anchor with x and y swapped would fail.
    scout->rec->setX(120.0);
    scout->rec->setY(-40.0);
    currentEntity = scout;
    click("sl_setazim");
    EXPECT_EQ(scout->quickSetter, 1);
    EXPECT_EQ(scout->quickSetterAnchor.x, 120.0);
    EXPECT_EQ(scout->quickSetterAnchor.y, -40.0);
    click("sl_setazim");
    EXPECT_EQ(scout->quickSetter, 0);
    currentEntity = nullptr;
}

TEST_F(MapToolsTest, TheMapTakesEntitiesAndCatalogEntriesDroppedFromTheTree)
{
    currentScenario->terrain = std::make_unique<TerrainRep>();
    EntRep* scout = addEntity("Scout");
    EntRep catalog(currentScenario, 63);
    catalog.copyName("Tank", 0);
    EntRep player(currentScenario, 60);
    EXPECT_TRUE(main().MapAreaDragOver(scout));
    EXPECT_TRUE(main().MapAreaDragOver(&catalog));
    EXPECT_FALSE(main().MapAreaDragOver(&player));
    EXPECT_FALSE(main().MapAreaDragOver(currentScenario));
    EXPECT_FALSE(main().MapAreaDragOver(nullptr));

    // The terrain takes the map pane's size, as the window's refresh gives it.
    main().refreshAll();
    const int before = currentScenario->entities.nbElem();
    main().designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 0;
    main().DesignEnvEndDrag(&catalog, 40, 30);
    ASSERT_EQ(currentScenario->entities.nbElem(), before + 1);
    EntRep* added = nullptr;
    // The list holds the scout as well, so the new entity is found by its name and not by its
    // place.
    for (EntRep* entity : currentScenario->entities)
        if (std::string(entity->name) == "Tank")
            added = entity;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->type, 14);
    EXPECT_STREQ(added->name, "Tank");
    // The map's y runs up from its bottom edge.
    const TerrainRep& terrain = *currentScenario->terrain;
    // The drop point counts down from the pane's top. In a pane 400 pixels high, a drop at y 30
    // would be 370 from the bottom, and that is the value handed to toWorldY.
    EXPECT_NEAR(added->rec->x(), terrain.toWorldX(40), 1e-6);
    EXPECT_NEAR(added->rec->y(), terrain.toWorldY(main().MapArea->height() - 30), 1e-6);
    EXPECT_EQ(added->selected, 0);

    // The drop itself has to refuse this entry too, since it is called here without a drag-over
    // before it.
    main().DesignEnvEndDrag(&player, 40, 30);
    EXPECT_EQ(currentScenario->entities.nbElem(), before + 1);
    setState(4);
    main().DesignEnvEndDrag(&catalog, 40, 30);
    EXPECT_EQ(currentScenario->entities.nbElem(), before + 1) << "a running simulation is asked instead";
}

} // namespace
