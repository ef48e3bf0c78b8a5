/*
 * Sends Qt mouse events to the map pane and checks what the handlers leave behind: selection, pan,
 * armed tool, entity records, plan points, orders and the events pushed to the simulation. The
 * fixture places entities by pane pixel through the same terrain conversions the expectations use,
 * so a press at that pixel hits the entity. Most handler state lives in the shared workspace,
 * preferences and current scenario, which outlive a single press; a test therefore sets them up,
 * presses, moves and then reads them back. The table-driven tests run several rows against one
 * fixture, so the order of rows and the resets between them matter.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/forms/TNameDlg.h"
#include "core/Preferences.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "launch/LinkLayout.h"
#include "model/behaviour/OrderRep.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TPlanPointProp.h"
#include "terrain/TerrainRep.h"
#include "tests/support/GuiEventCapture.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

// Reads a T out of the event's raw bytes. The memcpy avoids any demand on the alignment of the
// offset; nothing checks the range, so offset plus sizeof(T) must stay within the event's data.
template <class T>
T wordAt(const PushedEvent& event, int offset)
{
    T value;
    std::memcpy(&value, event.data.data() + offset, sizeof value);
    return value;
}

// Returns copies in the order they were pushed, so the result stays valid when the capture is
// cleared afterwards. Filtering by name keeps counts exact even when the same action also pushes
// other events.
std::vector<PushedEvent> named(const std::vector<PushedEvent>& events, const std::string& name)
{
    std::vector<PushedEvent> found;
    for (const PushedEvent& event : events)
        if (event.name == name)
            found.push_back(event);
    return found;
}

// The map pane of the shown scenario, pressed and moved as a user would, with y of the
// handlers counted up from the pane's bottom edge.
class MapMouseTest : public WorkspaceCommandsTest {
protected:
    // The base fixture runs first because the terrain is attached to the current scenario. The
    // height must be settled before the first entity is placed, as place() and the expectations
    // both subtract from it; a later layout change would shift every y.
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        currentScenario->terrain = std::make_unique<TerrainRep>();
        main().refreshAll();
        // The window's pending layout settles the pane's height before anything is placed.
        QApplication::processEvents();
        // With both preferences off, a right press pans without Ctrl and does not select first.
        // Tests that need the other behaviour turn the preference on themselves.
        prefs().ctrlMoveMap = 0;
        prefs().rightClickSelect = 0;
    }
    // The workspace, preferences and main window state are put back by hand, as a tool, pick or
    // skip flag left by one test would change how the next one's first press is handled. This
    // happens before the base fixture takes down what it built.
    void TearDown() override
    {
        prefs().ctrlMoveMap = 0;
        prefs().rightClickSelect = 1;
        workspace.currentTool = 0;
        workspace.mapMouseMode = 0;
        workspace.mouseButton = 0;
        workspace.mapPick = {};
        workspace.currentOrder = nullptr;
        workspace.skipMapPress = 0;
        main().shell.mapPageShown = 1;
        main().mainDraw.viewMode = Draw::kPlanView;
        WorkspaceCommandsTest::TearDown();
    }
    Preferences& prefs() { return preferences; }
    QWidget* map() { return main().MapArea; }
    int height() { return map()->height(); }
    TerrainRep& terrain() { return *currentScenario->terrain; }
    // Remembers the button so that later calls to move() report it as still held. A test that
    // starts a second drag simply presses again, without a release between the two.
    void press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers keys = {})
    {
        held_ = button;
        send(QEvent::MouseButtonPress, button, at, keys);
    }
    void move(QPoint at, Qt::KeyboardModifiers keys = {}) { send(QEvent::MouseMove, held_, at, keys); }
    // The release belongs to another handler: the button stays down for the moves that follow.
    void send(QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers keys)
    {
        // Qt reports a move with no causing button and puts the held ones in the button set, so
        // the button goes only into the second argument for moves. A press passes it in both.
        QMouseEvent event(type, at, map()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          button, keys);
        QCoreApplication::sendEvent(map(), &event);
    }
    // An entity standing at pane pixel `at` (y from the top).
    EntRep* entityAt(const char* name, QPoint at)
    {
        EntRep* entity = addEntity(name);
        place(entity, at);
        return entity;
    }
    // The same among the players of a run.
    EntRep* playerAt(const char* name, QPoint at)
    {
        // The player goes into the scenario's runtime list rather than through addEntity. Tests
        // that act on a running scenario use it for the entity they expect the press to find.
        auto* player = new EntRep(currentScenario, 14);
        player->copyName(name, 0);
        currentScenario->runtimePlayers.addElem(player, MULTIPLE);
        place(player, at);
        return player;
    }
    // Turns a pane pixel into a world position. Pixel y counts from the top while the terrain
    // conversion takes y from the bottom, so pixel (60, 40) is converted from x 60 and y height()
    // - 40.
    void place(EntRep* entity, QPoint at)
    {
        entity->rec->setX(terrain().toWorldX(at.x()));
        entity->rec->setY(terrain().toWorldY(height() - at.y()));
    }
    Qt::CursorShape cursor() { return map()->cursor().shape(); }
    // NoButton until the first press, so a move sent before any press arrives as plain hovering.
    Qt::MouseButton held_ = Qt::NoButton;
};

TEST_F(MapMouseTest, ALeftPressWhileRunningReportsThePixelAndTheWorldPoint)
{
    GuiEventCapture events;
    setState(4);
    press(Qt::LeftButton, {100, 50});
    ASSERT_EQ(events.pushed().size(), 1u);
    const PushedEvent& mouse = events.pushed()[0];
    EXPECT_EQ(mouse.name, "__Mouse");
    EXPECT_EQ(mouse.text, "");
    EXPECT_EQ(mouse.code, 0);
    EXPECT_EQ(mouse.argument, 0);
    // The payload holds a 1 at offset 0, the pixel as two integers at 4 and 8, and the world point
    // as two floats at 16 and 20. The pixel's y is already flipped: a press 50 below the top is
    // sent as height() - 50. The bytes from 12 to 15 and from 24 on must stay zero.
    EXPECT_EQ(wordAt<std::int32_t>(mouse, 0), 1);
    EXPECT_EQ(wordAt<std::int32_t>(mouse, 4), 100);
    EXPECT_EQ(wordAt<std::int32_t>(mouse, 8), height() - 50);
    EXPECT_FLOAT_EQ(wordAt<float>(mouse, 16), float(terrain().toWorldX(100)));
    EXPECT_FLOAT_EQ(wordAt<float>(mouse, 20), float(terrain().toWorldY(height() - 50)));
    for (size_t i = 24; i < evt::kDataSize; ++i)
        ASSERT_EQ(mouse.data[i], 0) << "byte " << i;
    for (size_t i = 12; i < 16; ++i)
        ASSERT_EQ(mouse.data[i], 0) << "byte " << i;

    // Neither of the other cases may push an event: a right press in the running state, and a left
    // press once the state is 2.
    events.clear();
    press(Qt::RightButton, {100, 50});
    setState(2);
    press(Qt::LeftButton, {100, 50});
    EXPECT_TRUE(events.pushed().empty());
}

TEST_F(MapMouseTest, ARightClickOnTheMapShowsTheMapsMenuNotTheOneTheDiagramLeft)
{
    route(root(1005));
    QTest::mousePress(area(), Qt::RightButton, {}, {50, 50});
    QTest::mouseRelease(area(), Qt::RightButton, {}, {50, 50});
    // The reference is taken once and used for both pages, so the test depends on the diagram and
    // the map filling the same menu object. Hiding it in between makes the second visibility check
    // prove that the map opened it again.
    QMenu& menu = *main().popupMenu();
    ASSERT_TRUE(menu.isVisible()) << "the logic page's menu";
    menu.hide();

    // The menu is expected after the press and the release together, so this test sends the
    // release explicitly, which press() leaves out.
    press(Qt::RightButton, {100, 50});
    send(QEvent::MouseButtonRelease, Qt::RightButton, {100, 50}, {});
    EXPECT_TRUE(menu.isVisible());
    std::vector<std::string> texts;
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            texts.push_back(latin1(action->text()));
    EXPECT_EQ(texts, (std::vector<std::string>{"Properties...", "Move", "Zoom", "String", "LOS"}));
    menu.hide();
}

TEST_F(MapMouseTest, APressPreparesThePanAsTheCtrlPreferenceSays)
{
    // A press that prepares a pan stores the negated shift as its start, so shifts of 7 and -3
    // must give -7 and 3. Distinct, non-zero values expose a swapped axis or a missing sign.
    terrain().shiftX = 7.0f;
    terrain().shiftY = -3.0f;
    const struct {
        int ctrlMove;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        int viewMode;
        bool pans;
        bool moveCursor;
    } rows[] = {
        {1, Qt::LeftButton, {}, Draw::kPlanView, false, false},
        {1, Qt::LeftButton, Qt::ControlModifier, Draw::kPlanView, true, false},
        {1, Qt::RightButton, {}, Draw::kPlanView, false, false},
        {1, Qt::RightButton, Qt::ControlModifier, Draw::kPlanView, true, true},
        {0, Qt::RightButton, {}, Draw::kPlanView, true, true},
        {0, Qt::RightButton, {}, Draw::kEditorView, true, false},
        {0, Qt::LeftButton, {}, Draw::kPlanView, false, false},
    };
    // Taking row by reference is what makes the pointer difference below a valid index; a copy
    // would not lie inside the array.
    for (const auto& row : rows) {
        const int index = int(&row - rows);
        prefs().ctrlMoveMap = row.ctrlMove;
        main().mainDraw.viewMode = row.viewMode;
        // 99 is a marker that no negated shift here can equal, so a row that must not pan fails if
        // the previous row's start is still taken for its own result. The cursor is reset for the
        // same reason.
        workspace.mapPanStart = {99.0f, 99.0f};
        map()->setCursor(Qt::ArrowCursor);
        press(row.button, {40, 30}, row.keys);
        const bool panned = workspace.mapPanStart.x == -7.0f && workspace.mapPanStart.y == 3.0f;
        EXPECT_EQ(panned, row.pans) << "row " << index;
        EXPECT_EQ(map()->cursor().shape() == Qt::SizeAllCursor, row.moveCursor) << "row " << index;
        if (row.pans) {
            EXPECT_EQ(workspace.dragAnchor.y, float(height() - 30)) << "row " << index;
        }
    }
}

TEST_F(MapMouseTest, RightButtonSelectRunsTheLeftPressFirstAndAPressAfterADoubleClickIsSkipped)
{
    EntRep* scout = entityAt("Scout", {60, 40});
    prefs().rightClickSelect = 1;
    // The entity can only become selected if the left press handling runs too, and the final
    // button value of 2 shows that the right press was still handled after it.
    press(Qt::RightButton, {60, 40});
    EXPECT_NE(scout->selected, 0) << "the left press selected it";
    EXPECT_EQ(workspace.mouseButton, 2);

    currentScenario->unselectAll(1112);
    // The flag works once: the press clears it and does nothing else, so the button stays 0 and
    // the entity under the pointer stays unselected. A following press would be handled normally.
    workspace.skipMapPress = 1;
    workspace.mouseButton = 0;
    press(Qt::LeftButton, {60, 40});
    EXPECT_EQ(workspace.skipMapPress, 0);
    EXPECT_EQ(workspace.mouseButton, 0);
    EXPECT_EQ(scout->selected, 0);
}

TEST_F(MapMouseTest, TheBoxModesArmTheirToolAtThePressPointOnlyOnTheScenarioTab)
{
    // Each row pairs a mouse mode with the tool it arms and, through a member pointer, the
    // rectangle it fills, so one loop body checks both modes.
    const struct {
        int mode;
        int tool;
        PaneRect InteractionState::*box;
    } rows[] = {{2, 49, &InteractionState::zoomRect}, {6, 113, &InteractionState::areaRect}};
    for (const auto& row : rows) {
        workspace.mapMouseMode = row.mode;
        workspace.currentTool = 0;
        press(Qt::LeftButton, {33, 21});
        EXPECT_EQ(workspace.currentTool, row.tool);
        // Bound by reference, so the checks after the move read the live rectangle. At the press
        // both corners coincide; the move to (72, 12) or (76, 12) changes only x1 and y1.
        const PaneRect& box = workspace.*row.box;
        const int y = height() - 21;
        EXPECT_EQ(box.x0, 33);
        EXPECT_EQ(box.y0, y);
        EXPECT_EQ(box.x1, 33);
        EXPECT_EQ(box.y1, y);
        // The moves stretch the box's far corner; each row moves to a pixel of its own, as the
        // move to the last pixel again is ignored.
        move({70 + row.mode, 12});
        EXPECT_EQ(box.x0, 33);
        EXPECT_EQ(box.x1, 70 + row.mode);
        EXPECT_EQ(box.y1, height() - 12);

        main().shell.mapPageShown = 0;
        workspace.currentTool = 0;
        press(Qt::LeftButton, {33, 21});
        EXPECT_EQ(workspace.currentTool, 0) << "not on the sprite design";
        main().shell.mapPageShown = 1;
    }
    workspace.mapMouseMode = 0;
    // Tool 26 is the multi-selection. No entity exists in this test, so the press lands on empty
    // ground and has to drop the tool.
    workspace.currentTool = 26;
    press(Qt::LeftButton, {5, 5});
    EXPECT_EQ(workspace.currentTool, 0) << "a press that picks nothing leaves no multi-selection";
}

TEST_F(MapMouseTest, APressSelectsOnTheScenarioMapAndEmptyGroundClearsTheSelection)
{
    EntRep* scout = entityAt("Scout", {60, 40});
    EntRep* tank = entityAt("Tank", {160, 90});
    press(Qt::LeftButton, {60, 40});
    EXPECT_EQ(scout->selected, 1);
    EXPECT_EQ(currentEntity, scout) << "the only selected entity is shown";

    // The current entity follows the number selected: one selected entity is shown, two leave it
    // null. The next press, without Ctrl, hits an entity that is already selected and so must not
    // reduce the selection, which is what lets a group be dragged.
    press(Qt::LeftButton, {160, 90}, Qt::ControlModifier);
    EXPECT_NE(scout->selected, 0) << "Ctrl adds to the selection";
    EXPECT_NE(tank->selected, 0);
    EXPECT_EQ(currentEntity, nullptr) << "two selected: none shown";

    press(Qt::LeftButton, {160, 90});
    EXPECT_NE(scout->selected, 0) << "a selected entity keeps the others";

    // Leaves the first tab before the press, because pressing empty ground is expected to clear
    // the selection and the current attachment and also bring the tabs back to index 0.
    main().MapControl->setCurrentIndex(main().MapControl->count() - 1);
    press(Qt::LeftButton, {250, 5});
    EXPECT_EQ(scout->selected, 0);
    EXPECT_EQ(tank->selected, 0);
    EXPECT_EQ(currentAttachment, nullptr);
    EXPECT_EQ(main().MapControl->currentIndex(), 0);
    EXPECT_EQ(latin1(main().MapControl->tabText(0)), "Terrain");
}

TEST_F(MapMouseTest, MovesFeedAMapPickAndIgnoreTheSamePixel)
{
    press(Qt::LeftButton, {10, 10});
    // Shapes 0 and 1 keep their start and take the pointer as end point. Shape 2 keeps its centre
    // and stores a radius in x1, here 40 - 10 = 30, leaving y1 at -1. Shape 4 takes the pointer as
    // its only point, in x0 and y0.
    const struct {
        int shape;
        float x0, y0, x1, y1;
    } rows[] = {
        {0, 3.0f, 4.0f, 40.0f, 0.0f}, {1, 3.0f, 4.0f, 40.0f, 0.0f}, {2, 10.0f, 0.0f, 30.0f, -1.0f},
        {4, 40.0f, 0.0f, -1.0f, -1.0f}};
    for (const auto& row : rows) {
        const int index = int(&row - rows);
        workspace.mapPick = {2, 0, nullptr, row.shape, 3.0f, 4.0f, -1.0f, -1.0f};
        if (row.shape == 2)
            workspace.mapPick.x0 = 10.0f, workspace.mapPick.y0 = 0.0f;
        // The end point at (40, 0) and, for the circle, its distance from (10, 0).
        move({40, height()});
        const MapPick& pick = workspace.mapPick;
        const float expected[] = {row.x0, row.y0, row.x1, row.y1};
        const float got[] = {pick.x0, pick.y0, pick.x1, pick.y1};
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(got[i], expected[i]) << "row " << index << " field " << i;
        // Both fields are spoiled because the shapes write different ones: shape 4 writes x0, the
        // others x1. If the repeated move were handled, one of the two would be overwritten.
        workspace.mapPick.x1 = -5.0f;
        workspace.mapPick.x0 = -5.0f;
        move({40, height()});
        EXPECT_EQ(workspace.mapPick.x1, -5.0f) << "row " << index << ": the same pixel again";
        EXPECT_EQ(workspace.mapPick.x0, -5.0f) << "row " << index;
        // Moves the last pixel elsewhere; otherwise the next row's move to (40, height()) would
        // count as the same pixel and be ignored.
        move({0, 0});
    }
}

TEST_F(MapMouseTest, APlanPanFollowsTheWholeTravelFromThePressWithoutDrift)
{
    terrain().shiftX = 5.0f;
    terrain().shiftY = 2.0f;
    const int y = height() - 100;
    press(Qt::RightButton, {100, y});
    // Under 4 pixels of travel nothing moves.
    move({101, y});
    move({102, y - 1});
    EXPECT_EQ(terrain().shiftX, 5.0f);
    // Fifty moves of one pixel must add exactly 50 to the shift of 5. The first few lie under the
    // threshold, so the result is 55 only if the shift is computed from the press point; adding up
    // the steps after the threshold would fall short.
    for (int step = 1; step <= 50; ++step)
        move({100 + step, y});
    EXPECT_FLOAT_EQ(terrain().shiftX, 55.0f);
    EXPECT_FLOAT_EQ(terrain().shiftY, 2.0f);

    // With Ctrl moving the map the right button does not pan.
    prefs().ctrlMoveMap = 1;
    press(Qt::RightButton, {100, y});
    move({150, y - 30});
    EXPECT_FLOAT_EQ(terrain().shiftX, 55.0f);
    // Ctrl with the left button pans in this mode, continuing from the shift already reached: 55
    // plus 10 pixels of travel gives 65.
    press(Qt::LeftButton, {100, y}, Qt::ControlModifier);
    move({110, y}, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(terrain().shiftX, 65.0f);
}

TEST_F(MapMouseTest, ALeftDragPastTheThresholdStartsTheBand)
{
    // The two rows sit on either side of the limit: (4, 2) is about 4.47 pixels of travel and does
    // not start the band, (4, 3) is exactly 5 and does.
    const struct {
        int dx, dy;
        bool starts;
    } rows[] = {{4, 2, false}, {4, 3, true}};
    for (const auto& row : rows) {
        workspace.currentTool = 0;
        press(Qt::LeftButton, {50, 50});
        move({50 + row.dx, 50 - row.dy});
        EXPECT_EQ(workspace.dragStarted != 0, row.starts) << row.dx << "," << row.dy;
        EXPECT_EQ(workspace.currentTool == 25, row.starts) << row.dx << "," << row.dy;
        if (row.starts) {
            // The band begins where the threshold was crossed, not where the button went down: the
            // pointer is then at (54, 47), so y from the bottom is height() - 47.
            EXPECT_EQ(workspace.bandRect.x0, 54);
            EXPECT_EQ(workspace.bandRect.y0, height() - 47);
        }
    }
}

TEST_F(MapMouseTest, DragsMoveTheSelectionOrASecondTimePressedEntity)
{
    EntRep* scout = entityAt("Scout", {60, 40});
    EntRep* tank = entityAt("Tank", {160, 90});
    const double scoutX = scout->rec->x();
    const double tankX = tank->rec->x();

    // Pressed once, the entity stays under the drag.
    press(Qt::LeftButton, {60, 40});
    // Cleared after the setup and the press, so the flag tells only whether the move itself
    // changed anything.
    database().modified = 0;
    move({80, 40});
    EXPECT_DOUBLE_EQ(scout->rec->x(), scoutX);
    EXPECT_EQ(database().modified, 0);

    // Pressed again, it follows the mouse and the database is modified.
    press(Qt::LeftButton, {60, 40});
    // The second press raises the selection level from 1 to 2, and that level is what allows a
    // single entity to be dragged. It protects an entity from being shifted by the click that
    // first selects it.
    EXPECT_EQ(scout->selected, 2);
    move({85, 40});
    EXPECT_NEAR(scout->rec->x(), terrain().toWorldX(85), 1e-6);
    EXPECT_EQ(database().modified, 1);

    // The multi-selection moves every selected entity by whole pixels; locked, none.
    tank->select(1);
    const double movedScout = scout->rec->x();
    workspace.currentTool = 26;
    currentScenario->Base::locked = 1;
    press(Qt::LeftButton, {80, 40});
    // Set again after the press, since a press may change the tool and the move must be handled as
    // a multi-selection drag.
    workspace.currentTool = 26;
    main().tf_warnBox->clear();
    move({100, 40});
    EXPECT_DOUBLE_EQ(tank->rec->x(), tankX);
    EXPECT_NE(latin1(main().tf_warnBox->toPlainText()).find("Objects are Locked!"), std::string::npos);
    currentScenario->Base::locked = 0;
    move({110, 40});
    // The step is measured from the press at 80, not from the refused move at 100, so the travel
    // made while locked is included once the lock is off: 30 pixels for both entities.
    const double step = terrain().toWorldX(110) - terrain().toWorldX(80);
    EXPECT_NEAR(tank->rec->x(), tankX + step, 1e-6);
    EXPECT_NEAR(scout->rec->x(), movedScout + step, 1e-6);
}

TEST_F(MapMouseTest, AnOrderPickGivesTheRunningOrderItsTargetAndGoesNoFurther)
{
    GuiEventCapture events;
    EntRep* scout = addEntity("Scout");
    OrderRep* strike = scout->orders.set("Strike", "", OrderRep::kMousePosition, 0, "old", "How far?", 1, 1);
    EntRep* tank = playerAt("Tank", {160, 90});
    const struct {
        const char* what;
        int input;
        int valueKind;
        QPoint at;
        int state;
        bool targeted;
    } rows[] = {
        {"a location", OrderRep::kMousePosition, 0, {40, 30}, 4, true},
        {"a location with a text asked", OrderRep::kMousePosition, OrderRep::kRequestValue, {40, 30}, 4, true},
        {"an object, on empty ground", OrderRep::kMouseSelection, 0, {40, 30}, 4, false},
        {"an object, on a player", OrderRep::kMouseSelection, 0, {160, 90}, 6, true},
        {"while stopped", OrderRep::kMousePosition, 0, {40, 30}, 2, false},
    };
    // The order, tool, state and cursor are set anew for each row, because a targeted row clears
    // the tool and restores the arrow cursor. A missed pick must leave both as they are so that
    // the user can try again.
    for (const auto& row : rows) {
        strike->input = row.input;
        strike->valueKind = row.valueKind;
        strike->sender = tank;
        workspace.currentOrder = strike;
        workspace.currentTool = 68;
        setState(row.state);
        map()->setCursor(Qt::CrossCursor);
        events.clear();
        int prompts = 0;
        {
            // The press blocks while a modal dialog is open, so the dialog has to be answered from
            // this callback. Rejecting whatever is still visible keeps an unexpected or refused
            // dialog from hanging the test.
            ScriptedModals script([&](QDialog& dialog) {
                if (auto* prompt = dynamic_cast<TNameDlg*>(&dialog)) {
                    ++prompts;
                    EXPECT_EQ(textOf(prompt, "tf_name"), "old");
                    type(prompt, "tf_name", "250");
                    ::press(prompt, "bt_ok");
                }
                if (dialog.isVisible())
                    dialog.reject();
            });
            press(Qt::LeftButton, row.at);
        }
        const std::vector<PushedEvent> sent = named(events.pushed(), "Strike");
        ASSERT_EQ(sent.size(), row.targeted ? 1u : 0u) << row.what;
        EXPECT_EQ(workspace.currentTool, row.targeted ? 0 : 68) << row.what;
        EXPECT_EQ(cursor(), row.targeted ? Qt::ArrowCursor : Qt::CrossCursor) << row.what;
        EXPECT_EQ(prompts, row.valueKind == OrderRep::kRequestValue ? 1 : 0) << row.what;
        // In a running state the order consumes the press even when it misses its target. While
        // stopped, the press is handled as an ordinary one, so these two checks do not apply.
        if (row.state != 2) {
            EXPECT_EQ(workspace.mouseButton, 0) << row.what;
            EXPECT_EQ(tank->selected, 0) << row.what << ": the press goes no further";
        }
        if (!row.targeted)
            continue;
        // The event carries the sender's name as its text. A location is sent as world floats at
        // 16 and 20; a picked object is sent as 14, the number playerAt() passes to the
        // constructor, at offset 4 and the object's id at 12.
        EXPECT_EQ(sent[0].text, "Tank") << row.what;
        if (row.input == OrderRep::kMousePosition) {
            EXPECT_FLOAT_EQ(wordAt<float>(sent[0], 16), float(terrain().toWorldX(40))) << row.what;
            EXPECT_FLOAT_EQ(wordAt<float>(sent[0], 20), float(terrain().toWorldY(height() - 30))) << row.what;
        } else {
            EXPECT_EQ(wordAt<std::int32_t>(sent[0], 4), 14) << row.what;
            EXPECT_EQ(wordAt<std::int32_t>(sent[0], 12), tank->id) << row.what;
        }
        if (row.valueKind == OrderRep::kRequestValue) {
            EXPECT_STREQ(strike->data, "250");
            EXPECT_STREQ(reinterpret_cast<const char*>(sent[0].data.data() + 28), "250");
            // Typing 250 changed the order itself, so the old text is put back for any later row
            // whose prompt is expected to start with it.
            std::snprintf(strike->data, sizeof strike->data, "old");
        }
    }
}

TEST_F(MapMouseTest, APendingPlanPointIsInsertedWhereItsWordSaysOnlyWhenItsDialogIsConfirmed)
{
    // The new point is expected to carry Drive, so the entity's class needs a routine list holding
    // it before any point is inserted.
    ClassDef* entityClass = database().classes.sections[ClassList::kEntity][0];
    entityClass->methods = std::make_unique<RoutineList>(entityClass, "Entity");
    RoutineRep* drive = entityClass->methods->newRoutine("Drive");
    EntRep* scout = entityAt("Scout", {60, 40});
    // A pending value of 1 inserts after the selected point and -1 before it. After First and
    // before Second both give index 1; with nothing selected the point goes to the end, index 2.
    // Cancelling removes it again and leaves no point selected.
    const struct {
        int pending;
        int selected;  // -1 none
        bool confirm;
        int at;        // where the new point stands, -1 gone
    } rows[] = {{1, 0, true, 1}, {-1, 1, true, 1}, {1, -1, true, 2}, {-1, 0, false, -1}};
    for (const auto& row : rows) {
        const int index = int(&row - rows);
        scout->clearPlan();
        for (const char* name : {"First", "Second"}) {
            auto* point = new PlanPoint(name);
            point->routine = drive;
            scout->newPlanPoint(point);
        }
        PlanDef& plan = *scout->plan;
        // Keeps the two original pointers, so that the inserted point can be told apart by
        // identity after the indexes have shifted.
        const std::vector<PlanPoint*> before{plan.points[0], plan.points[1]};
        if (row.selected < 0)
            plan.unselectAll();
        else
            plan.selectOnly(before[row.selected]);
        scout->pendingPlanPoint = int16_t(row.pending);
        currentEntity = scout;
        map()->setCursor(Qt::CrossCursor);
        std::vector<std::string> shown;
        {
            ScriptedModals script([&](QDialog& dialog) {
                shown.push_back(dialog.metaObject()->className());
                if (auto* props = dynamic_cast<TPlanPointProp*>(&dialog))
                    QTest::mouseClick(row.confirm ? props->btn_OK : props->btn_Cancel, Qt::LeftButton);
                if (dialog.isVisible())
                    dialog.reject();
            });
            press(Qt::LeftButton, {150, 90});
        }
        EXPECT_EQ(shown, std::vector<std::string>{"TPlanPointProp"}) << "row " << index;
        EXPECT_EQ(scout->pendingPlanPoint, 0) << "row " << index;
        EXPECT_EQ(workspace.mouseButton, 0) << "row " << index;
        EXPECT_EQ(cursor(), Qt::ArrowCursor) << "row " << index;
        EXPECT_EQ(currentAttachment, nullptr) << "row " << index;
        if (row.at < 0) {
            EXPECT_EQ(plan.count(), 2) << "row " << index;
            EXPECT_EQ(plan.getSelected(), nullptr) << "row " << index;
            continue;
        }
        ASSERT_EQ(plan.count(), 3) << "row " << index;
        PlanPoint* added = plan.points[row.at];
        EXPECT_NE(added, before[0]) << "row " << index;
        EXPECT_NE(added, before[1]) << "row " << index;
        EXPECT_EQ(plan.getSelected(), added) << "row " << index;
        EXPECT_EQ(added->routine, drive) << "row " << index;
        // The dialog writes the position back to a tenth.
        EXPECT_NEAR(added->position.x, terrain().toWorldX(150), 0.05) << "row " << index;
        EXPECT_NEAR(added->position.y, terrain().toWorldY(height() - 90), 0.05) << "row " << index;
    }
}

TEST_F(MapMouseTest, TheSpeedHandleGivesTheReachBeyond25PixelsUpTo50)
{
    EntRep* scout = entityAt("Scout", {100, 100});
    scout->dragOn = 1;
    scout->dragKind = 2;
    // The speed is the reach less 25, held between 0 and 50: 20 pixels give 0, 40 give 15, and 100
    // would give 75 but stop at 50.
    const struct {
        int reach;
        float speed;
    } rows[] = {{20, 0.0f}, {40, 15.0f}, {100, 50.0f}};
    for (const auto& row : rows) {
        press(Qt::LeftButton, {100, 100});
        ASSERT_EQ(currentEntity, scout);
        move({100 + row.reach, 100});
        EXPECT_FLOAT_EQ(scout->rec->speed(), row.speed) << row.reach << " pixels";
    }
    EXPECT_DOUBLE_EQ(scout->rec->x(), terrain().toWorldX(100)) << "the handle moves no entity";
}

TEST_F(MapMouseTest, TheHeadingHandleTurnsTheEntityTowardsThePointer)
{
    GuiEventCapture events;
    EntRep* scout = entityAt("Scout", {100, 100});
    scout->dragOn = 1;
    scout->dragKind = 1;
    // Heading 0 points up the pane and grows clockwise: right is pi/2. The pointer at (70, 130) is
    // 30 left and 30 below, which gives -3 pi/4, so the left half comes out negative rather than
    // above pi.
    const struct {
        QPoint to;
        float heading;
    } rows[] = {{{100, 60}, 0.0f}, {{140, 100}, float(M_PI / 2)}, {{70, 130}, float(-3 * M_PI / 4)}};
    for (const auto& row : rows) {
        press(Qt::LeftButton, {100, 100});
        move(row.to);
        EXPECT_NEAR(scout->rec->heading(), row.heading, 1e-6) << row.to.x() << "," << row.to.y();
    }
    EXPECT_TRUE(named(events.pushed(), "_UpdateEnt").empty()) << "stopped, nothing reaches a simulation";
}

TEST_F(MapMouseTest, WhileRunningTheHandlesReachTheSimulationAsUpdateEnt)
{
    GuiEventCapture events;
    setState(4);
    // 79 characters plus the terminator fill the 80 bytes from offset 8 to 87. The longest name
    // therefore shows that nothing is cut off and that nothing spills into the bytes that must
    // stay zero.
    const std::string longest(79, 'N');
    EntRep* tank = playerAt(longest.c_str(), {100, 100});
    ASSERT_EQ(std::string(tank->name), longest);
    tank->rec->setHeading(1.0f);
    tank->dragOn = 1;
    // The event's kind numbers run opposite to the handle numbers: handle 1, the heading, is sent
    // as kind 2, and handle 2, the speed, as kind 1. The values are pi/4 for 30 right and 30 up,
    // and 40 - 25 = 15.
    const struct {
        int handle;
        QPoint to;
        int kind;
        float value;
    } rows[] = {{1, {130, 70}, 2, float(M_PI / 4)}, {2, {140, 100}, 1, 15.0f}};
    for (const auto& row : rows) {
        tank->dragKind = int16_t(row.handle);
        press(Qt::LeftButton, {100, 100});
        ASSERT_EQ(currentEntity, tank);
        events.clear();
        move(row.to);
        const std::vector<PushedEvent> updates = named(events.pushed(), "_UpdateEnt");
        ASSERT_EQ(updates.size(), 1u) << "handle " << row.handle;
        const PushedEvent& update = updates[0];
        EXPECT_EQ(update.text, "");
        EXPECT_EQ(update.code, 0);
        EXPECT_EQ(update.argument, 0);
        EXPECT_EQ(wordAt<std::int32_t>(update, 4), row.kind);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(update.data.data() + 8)), longest);
        EXPECT_NEAR(wordAt<float>(update, 228), row.value, 1e-5);
        for (size_t i = 0; i < evt::kDataSize; ++i)
            if (i < 4 || (i >= 88 && i < 228) || i >= 232) {
                ASSERT_EQ(update.data[i], 0) << "handle " << row.handle << " byte " << i;
            }
    }
    // While running, a heading is only sent and the local record keeps its 1.0, whereas a speed is
    // both sent and written to the record.
    EXPECT_FLOAT_EQ(tank->rec->heading(), 1.0f) << "the simulation turns the entity";
    EXPECT_FLOAT_EQ(tank->rec->speed(), 15.0f) << "the pool takes the speed";
}

TEST_F(MapMouseTest, TheVectorHandleKeepsItsGrabOffsetAndTakesLengthAndHeadingFromThePointer)
{
    EntRep* scout = entityAt("Scout", {100, 100});
    scout->handleLen = 15;
    scout->handleAngle = 0.0f;
    // The vector points up the map: its end is 15 pixels above the symbol. It is grabbed 3
    // pixels right of its end.
    press(Qt::LeftButton, {103, 85});
    // Puts the vector handle into its grabbed state by hand after the press. The first move then
    // records the grab offset and raises the state to 2.
    currentEntity = scout;
    scout->select(1);
    scout->handleState = 1;
    move({133, 85});
    EXPECT_EQ(scout->handleState, 2);
    EXPECT_FLOAT_EQ(workspace.handleGrabOffset.x, 3.0f);
    EXPECT_FLOAT_EQ(workspace.handleGrabOffset.y, 0.0f);
    // The offset of 3 is taken off the pointer, so the vector ends at (130, 85): 30 right and 15
    // up of the entity. Its length of about 33.54 is stored rounded as 34. The next move ends at
    // (100, 70), straight up, length 30.
    EXPECT_EQ(scout->handleLen, 34);
    EXPECT_NEAR(scout->handleAngle, std::atan2(30.0, 15.0), 1e-6);
    move({103, 70});
    EXPECT_EQ(scout->handleLen, 30);
    EXPECT_NEAR(scout->handleAngle, 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(scout->rec->x(), terrain().toWorldX(100)) << "the handle moves no entity";
}

TEST_F(MapMouseTest, AnEntityWithoutPoolRecordHasNoHandleToDrag)
{
    GuiEventCapture events;
    EntRep* scout = entityAt("Scout", {100, 100});
    press(Qt::LeftButton, {100, 100});
    ASSERT_EQ(currentEntity, scout);
    // The record is taken away only after the press, which needs the entity's position to find it.
    // Until it is put back there are only EXPECT checks, which do not leave the function, so the
    // entity gets its record back even if one fails.
    EntRecord* record = std::exchange(scout->rec, nullptr);
    const struct {
        int16_t vector, symbol, kind;
    } rows[] = {{1, 0, 0}, {0, 1, 1}, {0, 1, 2}};
    // Advances by one pixel per row, so that no move is dropped as a repeat of the last pixel and
    // the missing record is really what stops the drag.
    int x = 130;
    for (const auto& row : rows) {
        scout->handleState = row.vector;
        scout->dragOn = row.symbol;
        scout->dragKind = row.kind;
        move({x++, 100});
        EXPECT_EQ(scout->handleState, row.vector);
        EXPECT_EQ(scout->handleLen, 15);
    }
    scout->rec = record;
    EXPECT_TRUE(named(events.pushed(), "_UpdateEnt").empty());
}

TEST_F(MapMouseTest, TheSelectedPlanPointFollowsTheDrag)
{
    EntRep* scout = entityAt("Scout", {100, 100});
    auto* point = new PlanPoint("Turn");
    scout->newPlanPoint(point);
    // A newly added point is already selected, and a selected plan point takes precedence over its
    // entity in a drag, although the press itself hit the entity.
    ASSERT_EQ(scout->plan->getSelected(), point);
    press(Qt::LeftButton, {100, 100});
    ASSERT_EQ(currentEntity, scout);
    move({150, 60});
    EXPECT_NEAR(point->position.x, terrain().toWorldX(150), 1e-6);
    EXPECT_NEAR(point->position.y, terrain().toWorldY(height() - 60), 1e-6);
    EXPECT_DOUBLE_EQ(scout->rec->x(), terrain().toWorldX(100)) << "the entity stays";
}

TEST_F(MapMouseTest, AMapPickWhoseDialogHasGoneIsWithdrawnBeforeAMoveFeedsIt)
{
    auto dialog = std::make_unique<QDialog>();
    press(Qt::LeftButton, {10, 10});
    // The dialog is deliberately not shown: being hidden does not end a pick, only the dialog's
    // destruction does.
    workspace.mapPick = {2, 1152, dialog.get(), 4, 0.0f, 0.0f, 0.0f, 0.0f};
    map()->setCursor(Qt::CrossCursor);
    move({40, height() - 20});
    EXPECT_FLOAT_EQ(workspace.mapPick.x0, 40.0f) << "a hidden dialog still waits for its point";
    dialog.reset();
    move({70, height() - 20});
    EXPECT_EQ(workspace.mapPick.state, 0);
    EXPECT_EQ(workspace.mapPick.dialog, nullptr);
    // The value is 0 and not 70, which shows that the pick was emptied before the move could write
    // its point.
    EXPECT_FLOAT_EQ(workspace.mapPick.x0, 0.0f);
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
}

} // namespace
