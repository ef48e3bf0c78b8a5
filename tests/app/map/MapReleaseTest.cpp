/*
 * Drives mouse releases on the map pane and checks what each one ends, commits or leaves alone: a
 * position pick, a popup, a pan, a zoom or terrain box, a selection band, a turn of the view. A
 * test arms a tool by writing straight into the shared workspace (mapMouseMode, currentTool,
 * mapPick), sends press, move and release to the pane or calls the handler itself, and reads the
 * result back from workspace, terrain, scenario or dialog. Plug-in slots are bound to one
 * recording function whose codes gather in a list shared by the tests, so the list is cleared just
 * before the step being measured.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Preferences.h"
#include "database/Database.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/TEntProp.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainRep.h"
#include "tests/support/GuiEventCapture.h"
#include "tests/app/MapPane.h"

namespace {

// The codes the scenario-drawing plug-in was called with.
std::vector<int>& sceneCalls()
{
    // Being static, the list outlives each fixture: codes of an earlier test stay in it until
    // somebody clears it.
    static std::vector<int> codes;
    return codes;
}

// Keeps the code alone, in call order. Which slot was called cannot be told from the list, since
// several slots are bound to this same function.
int recordSceneCall(Draw*, void*, int code)
{
    sceneCalls().push_back(code);
    return 0;
}

class MapReleaseTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        sceneCalls().clear();
        database().plugins.calls[Plugin::kScenDraw].bindFunction(recordSceneCall);
        database().plugins.calls[Plugin::kEditor3D].bindFunction(recordSceneCall);
    }
    void TearDown() override
    {
        // Goes through the whole table rather than the two slots bound in SetUp, because a test
        // may bind another one, as the pan test does with kExtraDraw.
        for (PlugFunc& call : database().plugins.calls)
            call.unload();
        MapPaneTest::TearDown();
    }
    // The bar's own tool buttons, without those of its overflow; the view toggles stay as they
    // are.
    static std::vector<QToolButton*> toolButtons(QToolBar* bar)
    {
        std::vector<QToolButton*> buttons;
        // The search by type covers the bar's whole child tree. Without the two names skipped
        // here, the zoom test would press the view toggles down and then expect them to come up.
        for (QToolButton* button : bar->findChildren<StickyToolButton*>())
            if (button->objectName() != QStringLiteral("sl_strack") && button->objectName() != QStringLiteral("sl_svertview"))
                buttons.push_back(button);
        return buttons;
    }
    // Gives null when the bar has no button of that name, so callers assert the result before they
    // press it.
    QToolButton* barButton(QToolBar* bar, const char* name)
    {
        return bar->findChild<QToolButton*>(fromLatin1(name));
    }
};

TEST_F(MapReleaseTest, APickUnderWayGoesToItsDialogAndNothingElseOfTheReleaseRuns)
{
    EntRep* tank = entityAt("Tank", 10, 10);
    DialogRegistry::openEntityDialog(tank);
    // The cast yields null both when no window was opened and when it is of another type, so one
    // assertion covers the two cases.
    auto* dialog = dynamic_cast<TEntProp*>(tank->win);
    ASSERT_NE(dialog, nullptr);
    auto* selector = dialog->findChild<QToolButton*>(QStringLiteral("sb_xymanual"));
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(selector->isEnabled());
    // The click hides the dialog, files the pick under the dialog's requester number and turns the
    // cursor into a cross. These are checked before the map is touched, so a later failure belongs
    // to the release.
    QTest::mouseClick(selector, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(workspace.mapPick.requester, TEntProp::kPickRequester);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);
    // A zoom box left armed: the release that answers the pick must not end it.
    workspace.mapMouseMode = 2;
    workspace.currentTool = 49;

    clickMap(main(), at(120, 80));
    EXPECT_DOUBLE_EQ(tank->rec->x(), terrain().toWorldX(120));
    EXPECT_DOUBLE_EQ(tank->rec->y(), terrain().toWorldY(80));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(workspace.mapPick.state, 0);
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor);
    // Mode 2 and tool 49 surviving shows that the release stopped after the pick: the zoom branch
    // sets both to 0, as the zoom box test below shows.
    EXPECT_EQ(workspace.mapMouseMode, 2);
    EXPECT_EQ(workspace.currentTool, 49);
    EXPECT_EQ(workspace.mouseButton, 0);
    EXPECT_EQ(tank->selected, 0) << "the pick's press selects nothing";
}

TEST_F(MapReleaseTest, APickOfAnUnknownRequesterIsLeftAsItStands)
{
    // The int only lends its address to stand as the pick's dialog; the test compares that address
    // and never reads through it.
    int owner = 0;
    workspace.mapPick = {2, 4242, &owner, 4, 0, 0, 0, 0};
    workspace.mapMouseMode = 2;
    workspace.currentTool = 49;
    clickMap(main(), at(30, 40));
    EXPECT_EQ(workspace.mapPick.state, 2);
    EXPECT_EQ(workspace.mapPick.requester, 4242);
    EXPECT_EQ(workspace.mapPick.dialog, &owner);
    EXPECT_EQ(workspace.mapMouseMode, 2);
    EXPECT_EQ(workspace.currentTool, 49);
}

TEST_F(MapReleaseTest, ARightReleaseOpensAFilledPopupUnlessTheWindowIsBusy)
{
    QMenu* menu = main().popupMenu();
    // The popup opens when it is filled and the shell is not busy. In row 1 the busy flag goes in
    // as 1 and is expected back as 0, so it holds back one release and no more.
    const struct {
        bool filled;
        int busy;
        bool opens;
    } rows[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}};
    for (const auto& row : rows) {
        // The index is the distance of the row from the start of the array, which works only while
        // the loop variable is a reference; a copy would have an unrelated address.
        const int index = int(&row - rows);
        // Row 0 leaves the popup open; without hiding it, row 1 would find it visible whatever its
        // own release did.
        menu->hide();
        // The press has to come before the row's values are written, because it runs the popup
        // builder itself. It is also sent at another place than the release, (50, 60) against (70,
        // 90), so the position check tells which of the two places the menu.
        sendMapMouse(main(), QEvent::MouseButtonPress, Qt::RightButton, at(50, 60));
        // As the press's popup builder leaves it.
        if (row.filled)
            menu->addAction(QStringLiteral("Item"));
        main().popupFilled_ = row.filled;
        main().shell.beatBusy = row.busy;
        sendMapMouse(main(), QEvent::MouseButtonRelease, Qt::RightButton, at(70, 90));
        EXPECT_EQ(menu->isVisible(), row.opens) << "row " << index;
        if (row.opens) {
            EXPECT_EQ(menu->pos(), main().MapArea->mapToGlobal(at(70, 90))) << "row " << index;
        }
        EXPECT_EQ(main().shell.beatBusy, 0) << "row " << index;
        EXPECT_EQ(workspace.mouseButton, 0) << "row " << index;
    }
}

TEST_F(MapReleaseTest, APanReleaseReprojectsOnlyInThreeD)
{
    database().plugins.calls[Plugin::kExtraDraw].bindFunction(recordSceneCall);
    for (int view : {Draw::kPlanView, Draw::k3DView}) {
        main().mainDraw.viewMode = view;
        workspace.mapMouseMode = 1;
        sendMapMouse(main(), QEvent::MouseButtonPress, Qt::LeftButton, at(20, 20));
        // Drops whatever the press caused, so that the count below belongs to the release alone.
        sceneCalls().clear();
        sendMapMouse(main(), QEvent::MouseButtonRelease, Qt::LeftButton, at(20, 20));
        // The reprojection tells the extra drawing plug-in of the changed view.
        EXPECT_EQ(sceneCalls().size(), view == Draw::k3DView ? 1u : 0u) << view;
        EXPECT_EQ(workspace.mapMouseMode, 1) << "the pan tool stays armed";
    }
}

TEST_F(MapReleaseTest, AZoomBoxZoomsOnItsCentreAndAlwaysEndsTheZoomTool)
{
    QToolBar* bar = main().currentMapToolBar();
    ASSERT_NE(bar, nullptr);
    // Row 0 zooms; row 1 has a terrain of no width and is refused with a warning; row 2 is dropped
    // silently. The zoom stays at 1 in the last two, yet tool, mode, cursor and buttons must be
    // reset in all three.
    const struct {
        float worldWidth;
        QPoint from, to;
        bool zooms;
        bool warns;
    } rows[] = {
        {10000.0f, {100, 100}, {200, 150}, true, false},
        {0.0f, {100, 100}, {200, 150}, false, true},
        // A box of no extent would need an endless zoom: ignored.
        {10000.0f, {100, 100}, {100, 100}, false, false},
    };
    for (const auto& row : rows) {
        const int index = int(&row - rows);
        terrain().worldWidth = row.worldWidth;
        // Zoom and shift are put back before anything is projected: a row that zoomed leaves
        // another projection behind, and the expected values below are derived from the current
        // one.
        terrain().setZoom(1.0f);
        terrain().shiftX = terrain().shiftY = 0.0f;
        messages.messages.clear();
        // Every button is pressed down first; otherwise the closing check that none is down would
        // hold without the release doing anything.
        for (QToolButton* button : toolButtons(bar))
            main().putToolButton(button, 1);
        workspace.mapMouseMode = 2;
        workspace.lastMapPos = {-1, -1};
        // The expected zoom and the box's centre are taken before the drag, since the drag changes
        // the projection they come from. For row 0 the centre is pixel (150, 125).
        const float expected = terrain().zoomForRect(row.from.x(), row.from.y(), row.to.x(), row.to.y());
        const double centreX = terrain().toWorldX((row.from.x() + row.to.x()) * 0.5);
        const double centreY = terrain().toWorldY((row.from.y() + row.to.y()) * 0.5);
        dragOnMap(main(), Qt::LeftButton, {at(row.from.x(), row.from.y()), at(row.to.x(), row.to.y())});
        if (row.zooms) {
            EXPECT_FLOAT_EQ(terrain().getZoom(), expected) << "row " << index;
            // The world point that lay in the middle of the box must now project onto the middle
            // of the pane.
            EXPECT_NEAR(terrain().toScreenX(centreX), terrain().centreX, 1e-3) << "row " << index;
            EXPECT_NEAR(terrain().toScreenY(centreY), terrain().centreY, 1e-3) << "row " << index;
        } else {
            EXPECT_FLOAT_EQ(terrain().getZoom(), 1.0f) << "row " << index;
        }
        EXPECT_EQ(shown("warning"), row.warns ? std::vector<std::string>{"Warning|Check terrain size (width & height)"}
                                              : std::vector<std::string>{})
            << "row " << index << " zoom " << expected;
        EXPECT_EQ(workspace.currentTool, 0) << "row " << index;
        EXPECT_EQ(workspace.mapMouseMode, 0) << "row " << index;
        EXPECT_EQ(main().MapArea->cursor().shape(), Qt::ArrowCursor) << "row " << index;
        for (QToolButton* button : toolButtons(bar))
            EXPECT_FALSE(main().GetToolButton(button)) << "row " << index << " " << latin1(button->objectName());
    }
}

TEST_F(MapReleaseTest, ATerrainAreaBoxGivesTheSameTerrainWhicheverWayItIsDrawn)
{
    struct Area {
        double x, y;
        float width, height;
    };
    // Puts the terrain back to 10000 by 10000 around the origin, draws one box and returns the
    // outcome by value, because the next call overwrites the terrain it was read from.
    auto drawn = [&](QPoint from, QPoint to) {
        terrain().setCentre(WCoord(WC_XYZ, 0.0, 0.0, 0.0));
        terrain().setSize(10000.0f, 10000.0f);
        main().refreshAll();
        workspace.mapMouseMode = 6;
        dragOnMap(main(), Qt::LeftButton, {at(from.x(), from.y()), at(to.x(), to.y())});
        EXPECT_EQ(workspace.currentTool, 0);
        EXPECT_EQ(workspace.mapMouseMode, 0);
        EXPECT_EQ(terrain().scenario, currentScenario) << "the terrain keeps its scenario";
        return Area{terrain().centre.x, terrain().centre.y, terrain().worldWidth, terrain().worldHeight};
    };
    // 200 pixels, from 60 to 260, in world units. Read before the first box is drawn, because the
    // box changes the terrain this conversion uses.
    const double expectedWidth = terrain().toWorldX(260) - terrain().toWorldX(60);
    const Area leftToRight = drawn({60, 200}, {260, 80});
    const Area rightToLeft = drawn({260, 80}, {60, 200});
    EXPECT_NEAR(leftToRight.width, std::fabs(expectedWidth), 1e-2);
    EXPECT_GT(leftToRight.height, 0.0f);
    EXPECT_DOUBLE_EQ(leftToRight.x, rightToLeft.x);
    EXPECT_DOUBLE_EQ(leftToRight.y, rightToLeft.y);
    EXPECT_FLOAT_EQ(leftToRight.width, rightToLeft.width);
    EXPECT_FLOAT_EQ(leftToRight.height, rightToLeft.height);
}

TEST_F(MapReleaseTest, ABandSelectsEntitiesAndTakesTheDiagramOwnersOnlyWhenItCatchesSome)
{
    LogkRep* logic = database().logics.newLogic("Watch");
    EntRep* first = entityAt("First", 100, 100);
    EntRep* second = entityAt("Second", 140, 120);
    // The first band runs over empty ground; the second, from (60, 60) to (200, 180), encloses
    // both entities at (100, 100) and (140, 120).
    const struct {
        QPoint from, to;
        int count;
    } rows[] = {{{300, 300}, {250, 250}, 0}, {{60, 60}, {200, 180}, 2}};
    for (const auto& row : rows) {
        currentScenario->unselectAll(kAnyType);
        workspace.currentLogic = logic;
        workspace.pickCount = 0;
        workspace.lastMapPos = {-1, -1};
        // The band starts at the first move past the drag threshold.
        const QPoint started = row.from + (row.to - row.from) / 10;
        // For the second row the middle point is (74, 72), still below and left of the entity at
        // (100, 100), so a band starting there loses neither of the two.
        dragOnMap(main(), Qt::LeftButton,
                  {at(row.from.x(), row.from.y()), at(started.x(), started.y()), at(row.to.x(), row.to.y())});
        EXPECT_EQ(currentScenario->countAllSelected(), row.count);
        if (row.count) {
            EXPECT_EQ(workspace.pickCount, 2);
            EXPECT_EQ(workspace.currentTool, 26);
            EXPECT_TRUE(main().MainToolBar->findChild<QToolButton*>(QStringLiteral("sl_prop"))->isEnabled());
            // A band that catches entities takes the current object away from the diagram; an
            // empty one must leave the diagram current, as the other branch checks.
            EXPECT_EQ(workspace.currentLogic, nullptr);
            EXPECT_GE(first->selected, 1);
            EXPECT_GE(second->selected, 1);
        } else {
            EXPECT_EQ(workspace.currentTool, 0);
            EXPECT_EQ(workspace.currentLogic, logic);
        }
    }
}

TEST_F(MapReleaseTest, AReleaseDuringAHandleDragSelectsNoNodeAndTellsNoPlugin)
{
    main().mainDraw.viewMode = Draw::k3DView;
    EntRep* tank = entityAt("Tank", 100, 100);
    LogkRep* attached = database().logics.newLogic("Attached");
    workspace.currentEntity = tank;
    for (int dragging : {1, 0}) {
        sceneCalls().clear();
        tank->handleState = int16_t(dragging);
        workspace.currentAttachment = attached;
        main().scenarioMapMouseUp();
        // Code 29 is counted on its own, so other codes would not disturb the check: none while
        // the handle is dragged, exactly one once it is not.
        EXPECT_EQ(std::count(sceneCalls().begin(), sceneCalls().end(), 29), dragging ? 0 : 1) << dragging;
        EXPECT_EQ(workspace.currentAttachment, attached);
    }
    tank->handleState = 0;
}

TEST_F(MapReleaseTest, ThreeDReleasesCommitTheTurnAndTellThePlugins)
{
    // Turning and telling are separate: the editor view tells the plug-ins but keeps the pending
    // turn, the plan view does neither, the other two do both.
    const struct {
        int view;
        bool turns;
        bool tells;
    } rows[] = {{Draw::kPlanView, false, false}, {Draw::k3DView, true, true}, {Draw::kGlobeView, true, true},
                {Draw::kEditorView, false, true}};
    for (const auto& row : rows) {
        Camera& camera = main().mainDraw.camera;
        main().mainDraw.viewMode = row.view;
        camera.azimuth = 0.0;
        // A commit moves the pending 5 degrees into the azimuth, 0 to 5, and leaves 0 pending.
        // Five is exact as a float, so plain equality will do.
        camera.pendingAzimuth = 5.0f;
        sceneCalls().clear();
        main().scenarioMapMouseUp();
        EXPECT_EQ(sceneCalls(), row.tells ? std::vector<int>{29} : std::vector<int>{}) << row.view;
        EXPECT_EQ(camera.azimuth, row.turns ? 5.0 : 0.0) << row.view;
        EXPECT_EQ(camera.pendingAzimuth, row.turns ? 0.0f : 5.0f) << row.view;
    }
}

TEST_F(MapReleaseTest, AReleaseOnAnEntityWithASelectedPlanPointUpdatesItWhileRunning)
{
    EntRep* tank = entityAt("Tank", 100, 100);
    auto* point = new PlanPoint("Leg");
    tank->newPlanPoint(point);
    LogkRep* attached = database().logics.newLogic("Attached");
    tank->plan->selectOnly(point);
    for (int state : {2, 4}) {
        // A new capture for each state, so that an event of one state cannot be counted in the
        // next.
        GuiEventCapture events;
        setState(state);
        workspace.currentEntity = tank;
        workspace.currentAttachment = attached;
        main().scenarioMapMouseUp();
        const bool running = state == 4;
        ASSERT_EQ(events.pushed().size(), running ? 1u : 0u) << state;
        if (running) {
            EXPECT_EQ(events.pushed()[0].name, "_PlanUpdate");
        }
    }
}

TEST_F(MapReleaseTest, TheWindToolsEndAfterOnePlacement)
{
    currentScenario->mapFocus = ScnRep::kFocusWinds;
    // The stub answers 0 in place of the wind dialog, so that placing a wind object waits for
    // nobody. The hook is static and outlasts the test, hence the null at its end.
    WindMgr::windDialog = [](WindRep&) { return 0; };
    const struct {
        int tool;
        int focus;
        // A pointer to member lets the table name a toolbar; main().*row.bar finds the actual one
        // in the main window.
        QToolBar* TMainApp::*bar;
        std::vector<const char*> buttons;
    } rows[] = {
        {116, ScnRep::kFocusWinds, &TMainApp::TB_Wnd, {"sl_addwind", "sl_addtube"}},
        {117, ScnRep::kFocusWinds, &TMainApp::TB_Wnd, {"sl_addwind", "sl_addtube"}},
        {59, ScnRep::kFocusMeshes, &TMainApp::TB_Msh, {"sl_addmesh"}},
        {110, ScnRep::kFocusRoads, &TMainApp::TB_Rds, {"sl_addroad"}},
    };
    for (const auto& row : rows) {
        currentScenario->mapFocus = row.focus;
        QToolBar* bar = main().*row.bar;
        for (const char* name : row.buttons) {
            ASSERT_NE(barButton(bar, name), nullptr) << name;
            main().putToolButton(barButton(bar, name), 1);
        }
        workspace.currentTool = row.tool;
        main().mapTabMouseUp();
        EXPECT_EQ(workspace.currentTool, 0) << row.tool;
        for (const char* name : row.buttons)
            EXPECT_FALSE(main().GetToolButton(barButton(bar, name))) << row.tool << " " << name;
    }
    WindMgr::windDialog = nullptr;
}

TEST_F(MapReleaseTest, AWheelStepIsRecordedAndTheEditorViewTellsThePlugins)
{
    // A fixed height gives the recorded position a known value: 50 from the top is 300 - 50 = 250
    // from the bottom.
    main().MapArea->resize(400, 300);
    for (int view : {Draw::kPlanView, Draw::kEditorView}) {
        main().mainDraw.viewMode = view;
        // The timer is stopped first, so that finding it active can only come from this wheel
        // step.
        main().WheelTimer.stop();
        sceneCalls().clear();
        workspace.mouseRecord = {};
        main().mapWheelStep(120, 0, 50, 10);
        const MouseRecord& record = workspace.mouseRecord;
        EXPECT_EQ(record.wheelPos[0], 10.0f);
        EXPECT_EQ(record.wheelPos[1], 250.0f);
        EXPECT_EQ(record.wheelDelta, 120);
        EXPECT_EQ(record.wheelPending, 1);
        const bool editor = view == Draw::kEditorView;
        EXPECT_EQ(sceneCalls(), editor ? std::vector<int>{30} : std::vector<int>{}) << view;
        EXPECT_EQ(main().WheelTimer.isActive(), editor) << view;
        if (editor) {
            EXPECT_EQ(main().WheelTimer.interval(), 1000);
        }
    }
    main().WheelTimer.stop();
}

} // namespace
