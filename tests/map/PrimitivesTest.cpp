/*
 * Runs the drawing primitives, the colour stack, the frame end and the vector helpers against a
 * recorder that takes the place of the graphics library. Each drawing test builds its own
 * RecordedDraw, sets pen, mode or width on its Draw, calls a primitive and then reads the shapes,
 * texts, boxes or calls that view.gl noted. The colour stack is reached through a free function
 * and not through the Draw, so a test that pushes colours also has to leave the stack empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "map/Draw.h"
#include "RecordedDraw.h"

namespace {

using Rgb = std::array<float, 3>;

// Copies a colour into a std::array, because built-in arrays cannot be compared by value with
// EXPECT_EQ.
Rgb rgbOf(const float (&c)[3])
{
    return {c[0], c[1], c[2]};
}

TEST(PrimitivesTest, APenOfNoWidthDrawsOnlyPoints)
{
    RecordedDraw view;
    Draw& draw = view.draw;
    // A width of zero silences text and labels as well as lines; no shape, text or box may be
    // recorded.
    draw.lineWidth = 0.0f;
    const float p[3] = {5, 5, 0};
    draw.drawLine2D(0, 0, 10, 10);
    draw.drawLine(0, 0, 0, 10, 10, 10);
    draw.drawRect(0, 0, 10, 10);
    draw.drawSquare(5, 5, 4);
    draw.drawSquareAt(p, 4);
    draw.drawCircle(5, 5, 3);
    draw.drawText(5, 5, "text", 4);
    draw.drawLabel(5, 5, "label", 4);
    EXPECT_TRUE(view.gl.shapes.empty());
    EXPECT_TRUE(view.gl.texts.empty());
    EXPECT_TRUE(view.gl.boxes.empty());
    // Points depend on pointSize alone: lineWidth is still 0 here and the point is recorded all
    // the same.
    draw.pointSize = 3.0f;
    draw.drawPoint(2, 3);
    ASSERT_EQ(view.gl.shapes.size(), 1u);
    EXPECT_EQ(view.gl.shapes[0].mode, static_cast<GLenum>(GL_POINTS));
    EXPECT_EQ(view.gl.shapes[0].pointSize, 3.0f);
}

TEST(PrimitivesTest, LineShapesUseThePen)
{
    RecordedDraw view;
    Draw& draw = view.draw;
    draw.lineWidth = 2.0f;
    draw.penColor[0] = 0.5f;
    draw.drawRect(1, 2, 3, 4);
    draw.drawSquare(10, 10, 4);
    ASSERT_EQ(view.gl.shapes.size(), 2u);
    const GlRecorder::Shape& rect = view.gl.shapes[0];
    EXPECT_EQ(rect.mode, static_cast<GLenum>(GL_LINE_LOOP));
    EXPECT_EQ(rect.lineWidth, 2.0f);
    EXPECT_EQ(rect.color[0], 0.5f);
    ASSERT_EQ(rect.vertices.size(), 4u);
    // The loop goes from (1, 2) along x first, so its second corner is (3, 2).
    EXPECT_EQ(rect.vertices[1].x, 3.0f);
    EXPECT_EQ(rect.vertices[1].y, 2.0f);
    // A square is given by its centre and full side: 10 - 4 / 2 = 8 for the first corner and 10 +
    // 4 / 2 = 12 for the opposite one.
    EXPECT_EQ(view.gl.shapes[1].vertices[0].x, 8.0f);
    EXPECT_EQ(view.gl.shapes[1].vertices[2].y, 12.0f);
}

TEST(PrimitivesTest, CirclesTakeMoreVerticesAsTheyGrow)
{
    struct Case {
        float r;
        size_t n;
    };
    RecordedDraw view;
    // The count has a floor and a ceiling: radius 0 still gets 20 vertices, and 700 and 10000 both
    // get 300.
    for (Case c : {Case{0, 20}, Case{100, 59}, Case{700, 300}, Case{10000, 300}}) {
        view.gl.reset();
        view.draw.drawCircle(50, 50, c.r);
        ASSERT_EQ(view.gl.shapes.size(), 1u);
        EXPECT_EQ(view.gl.shapes[0].vertices.size(), c.n) << c.r;
    }
    // The recorder was last reset for radius 10000, so this is that circle's start: x = 50 and y =
    // 50 + 10000.
    const GlRecorder::Vertex first = view.gl.shapes[0].vertices[0];
    EXPECT_EQ(first.x, 50.0f) << "the first vertex is straight above the centre";
    EXPECT_EQ(first.y, 10050.0f);
}

TEST(PrimitivesTest, LabelsHaveABoxInPlanViewOnly)
{
    RecordedDraw view;
    Draw& draw = view.draw;
    const float white[3] = {1, 1, 1};
    const float purple[3] = {0.5f, 0, 0.5f};
    std::copy(white, white + 3, draw.penColor);
    std::copy(purple, purple + 3, draw.labelColor);
    draw.drawLabel(10.5f, 20.7f, "abc", kHelvetica10);
    draw.drawLabel(100, 100, "", kHelvetica10);
    ASSERT_EQ(view.gl.boxes.size(), 2u);
    const GlRecorder::Box& box = view.gl.boxes[0];
    const int w = 3 * view.gl.charWidth;
    // The box uses the position cut to whole numbers, (10, 20), with a margin of 4 to the left,
    // below and after the text: 10 - 4 = 6 and 20 - 4 = 16. Its top is 20 + 12 = 32.
    EXPECT_EQ((std::array<int, 4>{box.x0, box.y0, box.x1, box.y1}), (std::array<int, 4>{6, 16, 10 + w + 4, 32}));
    EXPECT_EQ(rgbOf(box.color), (Rgb{0.5f, 0, 0.5f}));
    // With no characters the two side margins remain, 4 + 4 = 8.
    EXPECT_EQ(view.gl.boxes[1].x1 - view.gl.boxes[1].x0, 8);
    ASSERT_EQ(view.gl.texts.size(), 1u) << "the empty label draws no character";
    EXPECT_EQ(view.gl.texts[0].text, "abc");
    EXPECT_EQ(view.gl.texts[0].font, kHelvetica10);
    EXPECT_EQ(rgbOf(view.gl.texts[0].color), (Rgb{1, 1, 1}));
    // The text itself keeps the fraction that the box drops.
    EXPECT_EQ(view.gl.texts[0].x, 10.5f);

    view.gl.reset();
    for (int mode : {1, 2}) {
        draw.viewMode = mode;
        draw.drawLabel(10, 20, "abc", kHelvetica10);
    }
    EXPECT_TRUE(view.gl.boxes.empty());
    EXPECT_EQ(view.gl.texts.size(), 2u);

    view.gl.reset();
    draw.viewMode = 0;
    draw.drawLabel(10, 20, nullptr, 4);
    draw.drawText(10, 20, nullptr, 4);
    // Null text has to return before any graphics call, so the list of calls is checked along with
    // boxes and texts.
    EXPECT_TRUE(view.gl.calls.empty() && view.gl.boxes.empty() && view.gl.texts.empty());
    EXPECT_EQ(draw.textWidth(nullptr, 4), 0);
    EXPECT_EQ(draw.textWidth("ab", 4), 2 * view.gl.charWidth);
}

TEST(PrimitivesTest, TheColourStackSavesAndRestoresThePen)
{
    RecordedDraw view;
    Draw& draw = view.draw;
    draw.penColor[0] = 0.25f;
    draw.popColor();
    EXPECT_EQ(rgbOf(draw.penColor), (Rgb{0.25f, 1, 1})) << "an empty stack keeps the pen";
    // The lowest byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    draw.pushColor(0x00336699, 1.0f);
    EXPECT_EQ(rgbOf(draw.penColor), (Rgb{0x99 / 255.0f, 0x66 / 255.0f, 0x33 / 255.0f}));
    // The second argument scales the colour, so full red at 0.5 becomes 0.5.
    draw.pushColor(0x0000FF, 0.5f);
    EXPECT_EQ(rgbOf(draw.penColor), (Rgb{0.5f, 0, 0}));
    EXPECT_EQ(colorStack().nbElem(), 2);
    draw.popColor();
    draw.popColor();
    EXPECT_EQ(rgbOf(draw.penColor), (Rgb{0.25f, 1, 1}));
    EXPECT_EQ(colorStack().nbElem(), 0);
}

// The callbacks are lambdas without captures, so they reach their record through this function.
// The vector outlives a single frame and has to be cleared before each one that is checked.
std::vector<int>& callbackOrder()
{
    static std::vector<int> order;
    return order;
}

TEST(PrimitivesTest, TheFrameEndRunsTheEnabledCallbacksAndEmptiesTheColourStack)
{
    RecordedDraw view;
    Draw& draw = view.draw;
    callbackOrder().clear();
    // The number after the function switches the callback on: 1 and 3 run in the order they were
    // added, and 2 is passed over.
    draw.callbacks.addElem(new DrawCallback{[] { callbackOrder().push_back(1); }, 1}, MULTIPLE);
    draw.callbacks.addElem(new DrawCallback{[] { callbackOrder().push_back(2); }, 0}, MULTIPLE);
    draw.callbacks.addElem(new DrawCallback{[] { callbackOrder().push_back(3); }, 1}, MULTIPLE);
    // These two colours are left on the stack on purpose, since endFrame has to drop what a frame
    // did not pop.
    draw.pushColor(0xFF, 1.0f);
    draw.pushColor(0xFF00, 1.0f);
    draw.endFrame();
    EXPECT_EQ(callbackOrder(), (std::vector<int>{1, 3}));
    EXPECT_EQ(colorStack().nbElem(), 0);
    EXPECT_EQ(view.gl.swaps, 1);

    callbackOrder().clear();
    // In mode 3 the callbacks are skipped, while the swap and the emptying of the stack still take
    // place.
    draw.viewMode = 3;
    draw.pushColor(0xFF, 1.0f);
    draw.endFrame();
    EXPECT_TRUE(callbackOrder().empty());
    EXPECT_EQ(view.gl.swaps, 2) << "the editor mode still swaps";
    EXPECT_EQ(colorStack().nbElem(), 0);
}

TEST(PrimitivesTest, TheStippleAndTheClearColour)
{
    RecordedDraw view;
    view.draw.setStipple(3);
    view.draw.drawRect(0, 0, 5, 5);
    EXPECT_EQ(view.gl.callsOf("lineStipple"), std::vector<std::string>{"lineStipple 3 0xaaaa"});
    EXPECT_EQ(view.gl.shapes.at(0).stipple, 3);
    // The bytes are read in the same order as for pushColor, but here the second argument goes
    // into the fourth component and does not scale the colour.
    view.draw.setClearColor(0x00336699, 0.5f);
    EXPECT_EQ(view.gl.clearRgba[0], 0x99 / 255.0f);
    EXPECT_EQ(view.gl.clearRgba[2], 0x33 / 255.0f);
    EXPECT_EQ(view.gl.clearRgba[3], 0.5f);
}

TEST(PrimitivesTest, VectorHelpers)
{
    const double a[3] = {1, 2, 3};
    const double b[3] = {4, 5, 6};
    // 1 * 4 + 2 * 5 + 3 * 6 = 32; a length of 0 adds nothing and gives 0.
    EXPECT_EQ(vecDot(a, b, 3), 32.0);
    EXPECT_EQ(vecDot(a, b, 0), 0.0);
    const double* c = vecCross(a, b);
    // The components are 2 * 6 - 3 * 5 = -3, 3 * 4 - 1 * 6 = 6 and 1 * 5 - 2 * 4 = -3.
    EXPECT_EQ((std::array<double, 3>{c[0], c[1], c[2]}), (std::array<double, 3>{-3, 6, -3}));
    float x = 0, y = 0;
    // A positive angle turns from x towards y. A quarter turn cannot be held exactly in a float,
    // hence the tolerance below.
    rotate2D(1, 0, static_cast<float>(3.14159265358979 / 2), &x, &y);
    EXPECT_NEAR(x, 0.0f, 1e-6);
    EXPECT_NEAR(y, 1.0f, 1e-6);
}

} // namespace
