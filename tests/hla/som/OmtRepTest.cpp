// The box of an object-model item: its size, handles, hit tests, dragging, the display filter
// and the arrow between two items, on the recording canvas.

#include <gtest/gtest.h>

#include <vector>

#include "core/CanvasRecorder.h"
#include "database/Annotation.h"
#include "hla/som/OmtClass.h"
#include "launch/DiagramOffset.h"

namespace {

// An item at (100, 100): its box runs from (50, 75) to (150, 125).
class OmtBox : public ::testing::Test {
protected:
    // The display filter is global. It is reset before and after each test so that a tab or hide
    // flag set in one can't hide the items of another.
    void SetUp() override { omtDisplay = {}; }
    void TearDown() override { omtDisplay = {}; }

    OmtClass item{100, 100, "Car"};
};

TEST_F(OmtBox, ANewItemIsOneHundredByFifty)
{
    EXPECT_EQ(item.width, 100);
    EXPECT_EQ(item.height, 50);
    EXPECT_EQ(item.box.left, 50);
    EXPECT_EQ(item.box.top, 75);
    EXPECT_EQ(item.box.right, 150);
    EXPECT_EQ(item.box.bottom, 125);
    // The box is in scaled units: the right edge 150 becomes 300, while position and size keep
    // their own. Without a canvas no name is measured.
    item.scale = 2.0f;
    item.fitBox(nullptr);
    EXPECT_EQ(item.box.right, 300);
}

TEST_F(OmtBox, TheBoxGrowsToHoldTheName)
{
    // The width changes only when the name is wider than the box, and then gets 10 more. Car takes
    // 3 * 40 = 120 and gives 130. Truck with 95 and Crane with exactly 100 stay at 100, although
    // 95 + 10 would be more.
    const struct {
        const char* name;
        int charWidth;
        int width;
    } rows[] = {{"Car", 40, 130}, {"Truck", 19, 100}, {"Crane", 20, 100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OmtClass named(0, 0, row.name);
        CanvasRecorder canvas;
        canvas.charWidth = row.charWidth;
        named.fitBox(&canvas);
        EXPECT_EQ(named.width, row.width);
        EXPECT_EQ(named.height, 50);
    }
}

TEST_F(OmtBox, CornersGrabWithinTenUnits)
{
    // Handles count clockwise from 1 at the top left, with 0 for the centre and -1 for none. A
    // corner can be grabbed from outside the box, a side's middle can't: those rows return no
    // item. A point inside but off the handles counts as a move, so hitPart is 0.
    const struct {
        int x, y;
        int handle;
        bool hit;
        int hitPart;
    } rows[] = {
        {40, 65, 1, true, 1},      // 10 units off the top-left corner, outside the box
        {39, 75, -1, false, -1},   // 11 units
        {160, 135, 5, true, 5},    // bottom-right
        {100, 75, 2, false, 2},    // the top middle is no corner and not strictly inside
        {100, 100, 0, true, 0},    // the centre moves
        {120, 110, -1, true, 0},   // inside
        {150, 100, 4, false, 4},   // on the right edge
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << "," << row.y);
        EXPECT_EQ(item.handleAt(row.x, row.y), row.handle);
        EXPECT_EQ(item.pointedBy(row.x, row.y, 0) != nullptr, row.hit);
        EXPECT_EQ(item.hitPart, row.hitPart);
    }
}

TEST_F(OmtBox, ARectangleSelectsABoxStrictlyInside)
{
    // The left side 50 touches the box's own left edge, which isn't enough. One unit further out,
    // at 49, it is selected.
    EXPECT_EQ(item.selectInRect(50, 74, 151, 126), 0);
    EXPECT_EQ(item.selected, 0);
    EXPECT_EQ(item.selectInRect(49, 74, 151, 126), 1);
    EXPECT_EQ(item.selected, 1);
}

TEST_F(OmtBox, DraggingMovesOrResizes)
{
    struct Row {
        const char* what;
        int hitPart;
        CanvasPoint to;
        int x, y, width, height;
    };
    // Dragging a corner keeps the opposite one in place. Top-left to (70, 85) leaves 70 to 150 and
    // 85 to 125, so 80 by 40 around (110, 105). Past the opposite edge the size stops at 5, but
    // the centre still lies between the two edges: (200 + 150) / 2 = 175. Halves are cut towards
    // the top edge's value, 100 + 12 = 112 and 75 - 37 = 38.
    const std::vector<Row> rows = {
        {"move", 0, {300, 200}, 300, 200, 100, 50},
        {"top-left inwards", 1, {70, 85}, 110, 105, 80, 40},
        {"top-left past the right edge", 1, {200, 100}, 175, 112, 5, 25},
        {"bottom-right outwards", 5, {170, 135}, 110, 105, 120, 60},
        {"top-right", 3, {160, 65}, 105, 95, 110, 60},
        {"bottom-left past the top", 7, {50, 0}, 100, 38, 100, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OmtClass box(100, 100, "Car");
        box.hitPart = static_cast<int16_t>(row.hitPart);
        box.moveTo(row.to);
        EXPECT_EQ(box.x, row.x);
        EXPECT_EQ(box.y, row.y);
        EXPECT_EQ(box.width, row.width);
        EXPECT_EQ(box.height, row.height);
    }
}

TEST_F(OmtBox, ALockedItemRecordsTheOffsetsOnly)
{
    item.locked = 1;
    item.hitPart = 5;
    item.moveTo({130, 90});
    // The offsets run from the centre to the pointer, 130 - 100 and 90 - 100, although a corner is
    // held.
    EXPECT_EQ(item.dragDx, 30);
    EXPECT_EQ(item.dragDy, -10);
    EXPECT_EQ(item.x, 100);
    EXPECT_EQ(item.width, 100);
}

TEST_F(OmtBox, TheDisplayFilterSelectsAKindAndHidesMom)
{
    OmtClass note(100, 100, "Note");
    note.kind = kOmtNote;
    omtDisplay.currentTab = 8;
    EXPECT_EQ(note.isShown(), 1);
    EXPECT_EQ(item.isShown(), 0);
    // A hidden item can be neither hit at its centre nor caught by a rectangle around it.
    EXPECT_EQ(item.pointedBy(100, 100, 0), nullptr);
    EXPECT_EQ(item.selectInRect(0, 0, 200, 200), 0);
    // With this tab both kinds are shown.
    omtDisplay.currentTab = 12;
    EXPECT_EQ(note.isShown(), 1);
    EXPECT_EQ(item.isShown(), 1);
    omtDisplay.currentTab = 0;
    EXPECT_EQ(item.isShown(), 1);
    EXPECT_EQ(note.isShown(), 0);

    setField(item.momFlag, "TRUE");
    omtDisplay.hideMom = 1;
    EXPECT_EQ(item.isShown(), 0);
    // Highlighting wins over the hide flag.
    item.highlighted = 1;
    EXPECT_EQ(item.isShown(), 1);
}

TEST_F(OmtBox, AnArrowRunsBetweenTheFacingAnchors)
{
    OmtClass below(100, 300, "Below");
    CanvasRecorder canvas;
    below.drawLink(&item, PenStyle::Dot, &canvas, 1.0f);
    // The arrow starts at the top of the lower box, 300 - 25 = 275, and ends at the bottom of the
    // upper one, 125.
    ASSERT_EQ(canvas.callsOf("moveTo").size(), 1u);
    EXPECT_EQ(canvas.callsOf("moveTo")[0].args, (std::vector<int>{100, 275}));
    ASSERT_EQ(canvas.callsOf("lineTo").size(), 1u);
    EXPECT_EQ(canvas.callsOf("lineTo")[0].args, (std::vector<int>{100, 125}));
    EXPECT_EQ(canvas.callsOf("lineTo")[0].state.penStyle, PenStyle::Dot);
    ASSERT_EQ(canvas.callsOf("polygon").size(), 1u);
    const CanvasRecorder::Call head = canvas.callsOf("polygon")[0];
    EXPECT_EQ(head.state.brushColor, 0xC0C0C0);
    ASSERT_EQ(head.args.size(), 6u);
    EXPECT_EQ(head.args[2], 100);  // the tip
    EXPECT_EQ(head.args[3], 125);

    struct Row {
        const char* what;
        CanvasPoint at;
        // When the horizontal distance is the larger one, the arrow joins the middles of the
        // facing sides. When the vertical one is larger, it ends at the near corner: from (0, 300)
        // that is (50, 125).
        std::vector<int> from, to;
    } rows[] = {
        {"flat, other to the left", {300, 100}, {250, 100}, {150, 100}},
        {"flat, other to the right", {-200, 110}, {-150, 110}, {50, 100}},
        {"flat and sloped, other above", {300, 250}, {300, 225}, {150, 100}},
        {"steep, other above and right", {0, 300}, {0, 275}, {50, 125}},
        {"steep, other below and left", {300, -200}, {300, -175}, {150, 75}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OmtClass from(static_cast<int16_t>(row.at.x), static_cast<int16_t>(row.at.y), "From");
        CanvasRecorder arrow;
        from.drawLink(&item, PenStyle::Solid, &arrow, 1.0f);
        EXPECT_EQ(arrow.callsOf("moveTo")[0].args, row.from);
        EXPECT_EQ(arrow.callsOf("lineTo")[0].args, row.to);
    }
}

TEST_F(OmtBox, AScrolledViewMovesTheOtherItemForTheArrowAndBack)
{
    OmtClass below(100, 300, "Below");
    CanvasRecorder canvas;
    setDiagOffset(30, 40);
    below.drawLink(&item, PenStyle::Solid, &canvas, 2.0f);
    setDiagOffset(0, 0);
    // Only the other item is shifted: the start is 100 * 2 and 275 * 2, the end (100 + 30) * 2 =
    // 260 and (125 + 40) * 2 = 330. The item must be back in its place afterwards.
    EXPECT_EQ(canvas.callsOf("moveTo")[0].args, (std::vector<int>{200, 550}));
    EXPECT_EQ(canvas.callsOf("lineTo")[0].args, (std::vector<int>{260, 330}));
    EXPECT_EQ(item.x, 100);
    EXPECT_EQ(item.y, 100);
    EXPECT_EQ(item.box.left, 50);
}

}  // namespace
