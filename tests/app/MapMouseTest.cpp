/*
 * Sends Qt mouse events straight to the map pane and reads back what the press and move handlers
 * left behind: the tool, boxes and pan start in the workspace, the entities' selection and
 * position, the terrain's shift, and the events pushed while running. Tests give pixels from the
 * top of the pane, while the handlers store y from its bottom edge, so expected values are written
 * as height() minus the pixel's y. A press records its button in the fixture, and later moves
 * report that button as held until the next press. The handlers work on shared globals, so SetUp
 * fixes the preferences and TearDown puts tool, mode and view back for the next test.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/Preferences.h"
#include "database/Database.h"
#include "launch/LinkLayout.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "../support/GuiEventCapture.h"
#include "WorkspaceCommands.h"

namespace {

// Copies the bytes out with memcpy, so the offset needs no alignment for T. T must be trivially
// copyable, and offset plus its size must stay within the event's data, as nothing here checks the
// range.
template <class T>
T wordAt(const PushedEvent& event, int offset)
{
    T value;
    std::memcpy(&value, event.data.data() + offset, sizeof value);
    return value;
}

// The map pane of the shown scenario, pressed and moved as a user would, with y of the
// handlers counted up from the pane's bottom edge.
class MapMouseTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // terrain() and entityAt() dereference the scenario's terrain, so it has to exist before a
        // test body runs.
        currentScenario->terrain = std::make_unique<TerrainRep>();
        main().refreshAll();
        // With both preferences at 0 a plain right press pans and does not select. Tests of the
        // other settings switch them on themselves.
        prefs().ctrlMoveMap = 0;
        prefs().rightClickSelect = 0;
    }
    void TearDown() override
    {
        prefs().ctrlMoveMap = 0;
        // Goes back to 1, not to the 0 that SetUp chose. The base TearDown comes last, because
        // main() is still used above it.
        prefs().rightClickSelect = 1;
        workspace.currentTool = 0;
        workspace.mapMouseMode = 0;
        workspace.mouseButton = 0;
        workspace.mapPick = {};
        workspace.skipMapPress = 0;
        main().shell.mapPageShown = 1;
        main().mainDraw.viewMode = Draw::kPlanView;
        WorkspaceCommandsTest::TearDown();
    }
    Preferences& prefs() { return preferences; }
    QWidget* map() { return main().MapArea; }
    int height() { return map()->height(); }
    TerrainRep& terrain() { return *currentScenario->terrain; }
    // Keeps the button for the moves that follow. No release is sent, so two presses in a test
    // reach the pane with nothing between them.
    void press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers keys = {})
    {
        held_ = button;
        send(QEvent::MouseButtonPress, button, at, keys);
    }
    void move(QPoint at, Qt::KeyboardModifiers keys = {}) { send(QEvent::MouseMove, held_, at, keys); }
    // The release belongs to another handler: the button stays down for the moves that follow.
    void send(QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers keys)
    {
        // Qt reports a move with no button of its own and the held one among the pressed buttons,
        // while a press carries its button in both places.
        QMouseEvent event(type, at, map()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          button, keys);
        // sendEvent runs the handlers before it returns, so the effects can be checked on the very
        // next line.
        QCoreApplication::sendEvent(map(), &event);
    }
    // An entity standing at pane pixel `at` (y from the top).
    EntRep* entityAt(const char* name, QPoint at)
    {
        EntRep* entity = addEntity(name);
        // The record holds world coordinates. The pixel's y is flipped first, as the handlers do:
        // in a pane 400 high, y 40 becomes 360 before the conversion.
        entity->rec->setX(terrain().toWorldX(at.x()));
        entity->rec->setY(terrain().toWorldY(height() - at.y()));
        return entity;
    }
    Qt::MouseButton held_ = Qt::NoButton;
};

TEST_F(MapMouseTest, ALeftPressWhileRunningReportsThePixelAndTheWorldPoint)
{
    // The capture has to exist before the press, or the pushed event would not be seen.
    GuiEventCapture events;
    setState(4);
    press(Qt::LeftButton, {100, 50});
    ASSERT_EQ(events.pushed().size(), 1u);
    const PushedEvent& mouse = events.pushed()[0];
    EXPECT_EQ(mouse.name, "__Mouse");
    EXPECT_EQ(mouse.text, "");
    EXPECT_EQ(mouse.code, 0);
    EXPECT_EQ(mouse.argument, 0);
    // The payload starts with the word 1, then the pixel at offsets 4 and 8, with y from the
    // bottom. The world point follows as two floats at 16 and 20, and the gap at 12 to 15 stays
    // zero.
    EXPECT_EQ(wordAt<std::int32_t>(mouse, 0), 1);
    EXPECT_EQ(wordAt<std::int32_t>(mouse, 4), 100);
    EXPECT_EQ(wordAt<std::int32_t>(mouse, 8), height() - 50);
    EXPECT_FLOAT_EQ(wordAt<float>(mouse, 16), float(terrain().toWorldX(100)));
    EXPECT_FLOAT_EQ(wordAt<float>(mouse, 20), float(terrain().toWorldY(height() - 50)));
    for (size_t i = 24; i < evt::kDataSize; ++i)
        ASSERT_EQ(mouse.data[i], 0) << "byte " << i;
    for (size_t i = 12; i < 16; ++i)
        ASSERT_EQ(mouse.data[i], 0) << "byte " << i;

    events.clear();
    // Still in state 4, so this press shows that the button alone keeps the event back. The left
    // press after it shows the same for the state.
    press(Qt::RightButton, {100, 50});
    setState(2);
    press(Qt::LeftButton, {100, 50});
    EXPECT_TRUE(events.pushed().empty());
}

TEST_F(MapMouseTest, APressPreparesThePanAsTheCtrlPreferenceSays)
{
    // Two different shifts, neither of them zero, make a prepared pan recognisable: the start is
    // the negated shift, here (-7, 3).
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
    for (const auto& row : rows) {
        const int index = int(&row - rows);
        prefs().ctrlMoveMap = row.ctrlMove;
        main().mainDraw.viewMode = row.viewMode;
        // A marker no row expects. Without it a press that prepares nothing would still show the
        // start left by the row before. The cursor is reset for the same reason.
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
    press(Qt::RightButton, {60, 40});
    EXPECT_NE(scout->selected, 0) << "the left press selected it";
    // The right press runs the left one first and records its own button afterwards, so the value
    // left is 2.
    EXPECT_EQ(workspace.mouseButton, 2);

    currentScenario->unselectAll(1112);
    // The flag works once: the press clears it and stops there. The button therefore stays at the
    // 0 set below, and the entity under the pointer stays unselected.
    workspace.skipMapPress = 1;
    workspace.mouseButton = 0;
    press(Qt::LeftButton, {60, 40});
    EXPECT_EQ(workspace.skipMapPress, 0);
    EXPECT_EQ(workspace.mouseButton, 0);
    EXPECT_EQ(scout->selected, 0);
}

TEST_F(MapMouseTest, TheBoxModesArmTheirToolAtThePressPointOnlyOnTheScenarioTab)
{
    const struct {
        int mode;
        int tool;
        // A pointer to member lets each row name the rectangle its mode fills: mode 2 the zoom
        // rectangle, mode 6 the area rectangle.
        PaneRect InteractionState::*box;
    } rows[] = {{2, 49, &InteractionState::zoomRect}, {6, 113, &InteractionState::areaRect}};
    for (const auto& row : rows) {
        workspace.mapMouseMode = row.mode;
        workspace.currentTool = 0;
        press(Qt::LeftButton, {33, 21});
        EXPECT_EQ(workspace.currentTool, row.tool);
        // A reference, so the checks after the move read the stretched box and not a copy from the
        // press.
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

        // The mode is still set here, so a tool left at 0 shows that the page alone decides. The
        // flag goes back to 1 before the next row needs the scenario tab.
        main().shell.mapPageShown = 0;
        workspace.currentTool = 0;
        press(Qt::LeftButton, {33, 21});
        EXPECT_EQ(workspace.currentTool, 0) << "not on the sprite design";
        main().shell.mapPageShown = 1;
    }
    workspace.mapMouseMode = 0;
    // Starts from the multi-selection tool with no box mode, so the 0 expected below can only come
    // from the press on empty ground.
    workspace.currentTool = 26;
    press(Qt::LeftButton, {5, 5});
    EXPECT_EQ(workspace.currentTool, 0) << "a press that picks nothing leaves no multi-selection";
}

TEST_F(MapMouseTest, APressSelectsOnTheScenarioMapAndEmptyGroundClearsTheSelection)
{
    EntRep* scout = entityAt("Scout", {60, 40});
    EntRep* tank = entityAt("Tank", {160, 90});
    press(Qt::LeftButton, {60, 40});
    // The field is a number, not a flag: a first press gives 1 and a repeated press on the entity
    // gives 2. Where the count does not matter, the checks below ask just for non-zero.
    EXPECT_EQ(scout->selected, 1);
    EXPECT_EQ(currentEntity, scout) << "the only selected entity is shown";

    press(Qt::LeftButton, {160, 90}, Qt::ControlModifier);
    EXPECT_NE(scout->selected, 0) << "Ctrl adds to the selection";
    EXPECT_NE(tank->selected, 0);
    EXPECT_EQ(currentEntity, nullptr) << "two selected: none shown";

    press(Qt::LeftButton, {160, 90});
    EXPECT_NE(scout->selected, 0) << "a selected entity keeps the others";

    // Leaves the first tab, so that the press on empty ground can be seen to bring the Terrain tab
    // back as well as clear the selection.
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
    const struct {
        int shape;
        float x0, y0, x1, y1;
    } rows[] = {
        {0, 3.0f, 4.0f, 40.0f, 0.0f}, {1, 3.0f, 4.0f, 40.0f, 0.0f}, {2, 10.0f, 0.0f, 30.0f, -1.0f},
        {4, 40.0f, 0.0f, -1.0f, -1.0f}};
    for (const auto& row : rows) {
        const int index = int(&row - rows);
        workspace.mapPick = {2, 0, nullptr, row.shape, 3.0f, 4.0f, -1.0f, -1.0f};
        // The centre lies on the bottom edge like the pointer, so the radius is plainly 40 - 10 =
        // 30.
        if (row.shape == 2)
            workspace.mapPick.x0 = 10.0f, workspace.mapPick.y0 = 0.0f;
        // The end point at (40, 0) and, for the circle, its distance from (10, 0).
        move({40, height()});
        const MapPick& pick = workspace.mapPick;
        const float expected[] = {row.x0, row.y0, row.x1, row.y1};
        const float got[] = {pick.x0, pick.y0, pick.x1, pick.y1};
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(got[i], expected[i]) << "row " << index << " field " << i;
        // Marks both fields with a value the handler would overwrite, so an ignored move shows as
        // -5 staying in place.
        workspace.mapPick.x1 = -5.0f;
        workspace.mapPick.x0 = -5.0f;
        move({40, height()});
        EXPECT_EQ(workspace.mapPick.x1, -5.0f) << "row " << index << ": the same pixel again";
        EXPECT_EQ(workspace.mapPick.x0, -5.0f) << "row " << index;
        // Leaves the pixel, or the next row's move to (40, height()) would count as the same one
        // and be ignored.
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
    // Fifty moves of one pixel end 50 pixels from the press, so the shift goes from 5 to 55.
    // Adding the travel since the press to the current shift at every move would overshoot that by
    // far.
    for (int step = 1; step <= 50; ++step)
        move({100 + step, y});
    EXPECT_FLOAT_EQ(terrain().shiftX, 55.0f);
    EXPECT_FLOAT_EQ(terrain().shiftY, 2.0f);

    // With Ctrl moving the map the right button does not pan.
    prefs().ctrlMoveMap = 1;
    press(Qt::RightButton, {100, y});
    move({150, y - 30});
    EXPECT_FLOAT_EQ(terrain().shiftX, 55.0f);
    press(Qt::LeftButton, {100, y}, Qt::ControlModifier);
    // Ten pixels of travel on top of the 55 already there give 65: a new press starts from the
    // present shift.
    move({110, y}, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(terrain().shiftX, 65.0f);
}

TEST_F(MapMouseTest, ALeftDragPastTheThresholdStartsTheBand)
{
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
            // The band begins where the threshold was passed, at (54, 47) from the top, and not at
            // the pressed pixel (50, 50).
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
    // Cleared after the press, so that what is checked is the drag's own effect on the database.
    database().modified = 0;
    move({80, 40});
    EXPECT_DOUBLE_EQ(scout->rec->x(), scoutX);
    EXPECT_EQ(database().modified, 0);

    // Pressed again, it follows the mouse and the database is modified.
    press(Qt::LeftButton, {60, 40});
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
    // Set again after the press, since a press can put the current tool back to 0.
    workspace.currentTool = 26;
    // Emptied just before the move, so the warning found below comes from this drag.
    main().tf_warnBox->clear();
    move({100, 40});
    EXPECT_DOUBLE_EQ(tank->rec->x(), tankX);
    EXPECT_NE(latin1(main().tf_warnBox->toPlainText()).find("Objects are Locked!"), std::string::npos);
    currentScenario->Base::locked = 0;
    move({110, 40});
    // The locked move to 100 changed nothing and lost nothing: once unlocked, the entities go the
    // full 30 pixels from the press at 80 to 110.
    const double step = terrain().toWorldX(110) - terrain().toWorldX(80);
    EXPECT_NEAR(tank->rec->x(), tankX + step, 1e-6);
    EXPECT_NEAR(scout->rec->x(), movedScout + step, 1e-6);
}

} // namespace
