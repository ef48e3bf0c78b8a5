/*
 * Presses, drags, zooms and switches tabs on an HmiRep, then compares its state and what it drew
 * with expected numbers. The fixture gives its front panel one window and draws into a recording
 * view, which the tests search by primitive mode or by text. Expected positions are design
 * coordinates turned into screen points with the current zoom and view offset, so a point must be
 * built after the zoom it is meant for. Edit states carry over from press to press, which makes
 * the order of calls part of most tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecordedDraw.h"
#include "plugins/sdk/SpriteMgr.h"
#include "viewers/HmiPanel.h"
#include "viewers/HmiRep.h"

namespace {

// The HMI design on a recorded pane: the runtime window area at (50, 50) 600 x 400, one window.
class HmiPaneTest : public ::testing::Test {
protected:
    HmiPaneTest() { window_ = hmi_.panels.front()->addWindow(); }

    HmiPanel& panel() { return *hmi_.panels.front(); }
    // The screen point of a design point.
    HmiMouse at(float x, float y) const { return {hmi_.screenX(x), hmi_.screenY(y)}; }
    std::vector<int> area() const { return {hmi_.x, hmi_.y, hmi_.frameWidth, hmi_.frameHeight}; }
    std::vector<int> rect() const { return {window_->x, window_->y, window_->width, window_->height}; }
    // The recorder is emptied first, so counts and indexes refer to this draw alone. The flush
    // comes last, before a test looks at the shapes.
    void draw()
    {
        view_.gl.reset();
        hmi_.draw(&view_.draw);
        view_.draw.flushPrimitives();
    }
    // Copies keep the drawing order, and the tests rely on it: among the line loops, index 0 is
    // the area and index 1 the window.
    std::vector<GlRecorder::Shape> shapesOf(GLenum mode) const
    {
        std::vector<GlRecorder::Shape> found;
        std::copy_if(view_.gl.shapes.begin(), view_.gl.shapes.end(), std::back_inserter(found),
                     [mode](const GlRecorder::Shape& shape) { return shape.mode == mode; });
        return found;
    }
    // Matches the whole string, spaces included, and gives null when nothing fits. The pointer
    // leads into the recorder's own list, so look the text up again after another draw().
    const GlRecorder::Text* text(const std::string& shown) const
    {
        for (const GlRecorder::Text& text : view_.gl.texts)
            if (text.text == shown)
                return &text;
        return nullptr;
    }

    HmiRep hmi_;
    HmiWindow* window_ = nullptr;
    RecordedDraw view_{800, 600};
};

std::vector<float> colourOf(const GlRecorder::Shape& shape)
{
    return {shape.color[0], shape.color[1], shape.color[2]};
}

std::vector<float> point(const GlRecorder::Shape& shape, size_t i)
{
    return {shape.vertices.at(i).x, shape.vertices.at(i).y};
}

TEST_F(HmiPaneTest, ASelectedAreaAndWindowShowTheirHandlesDashedOutlinesAndTexts)
{
    hmi_.setZoom(1.5f);
    hmi_.setViewX(30.0f);
    hmi_.areaEdit = 1;
    window_->setRect(100, 120, 200, 80);
    window_->edit = 1;
    draw();

    const std::vector<GlRecorder::Shape> handles = shapesOf(GL_POINTS);
    ASSERT_EQ(handles.size(), 4u);
    // Screen x is design x * 1.5 + 30, while y is only scaled. The area runs from 50 to 50 + 600 =
    // 650, so its corners are (105, 75) and (1005, 675).
    const float areaLeft = 50 * 1.5f + 30, areaTop = 50 * 1.5f, areaRight = 650 * 1.5f + 30, areaBottom = 450 * 1.5f;
    const float winLeft = 100 * 1.5f + 30, winTop = 120 * 1.5f, winRight = 300 * 1.5f + 30, winBottom = 200 * 1.5f;
    const std::vector<std::vector<float>> corners = {
        {areaLeft, areaTop}, {areaRight, areaBottom}, {winLeft, winTop}, {winRight, winBottom}};
    for (size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(colourOf(handles[i]), (std::vector<float>{1.0f, 0.0f, 1.0f}));
        EXPECT_EQ(handles[i].pointSize, 10.0f);
        EXPECT_EQ(point(handles[i], 0), corners[i]);
    }
    const std::vector<GlRecorder::Shape> outlines = shapesOf(GL_LINE_LOOP);
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(colourOf(outlines[0]), (std::vector<float>{0.4f, 0.4f, 0.4f}));
    EXPECT_EQ(point(outlines[0], 0), (std::vector<float>{areaLeft, areaTop}));
    EXPECT_EQ(point(outlines[0], 2), (std::vector<float>{areaRight, areaBottom}));
    EXPECT_EQ(colourOf(outlines[1]), (std::vector<float>{0.1f, 0.1f, 0.7f}));
    for (const GlRecorder::Shape& outline : outlines) {
        EXPECT_EQ(outline.lineWidth, 2.0f);
        EXPECT_EQ(outline.stipple, 2);
    }
    EXPECT_EQ(view_.gl.callsOf("lineStipple"), (std::vector<std::string>{"lineStipple 2 0xaaaa", "lineStipple 2 0xaaaa"}));
    EXPECT_EQ(view_.draw.lineWidth, 1.0f) << "width 1 again";

    const GlRecorder::Text* areaText = text("Runtime window area");
    ASSERT_NE(areaText, nullptr);
    // The offsets of 20 and 15 are screen pixels that the zoom does not scale: the text stands at
    // (125, 60).
    EXPECT_EQ(std::vector<float>({areaText->x, areaText->y}), std::vector<float>({areaLeft + 20, areaTop - 15}));
    EXPECT_EQ(areaText->font, 4);
    const GlRecorder::Text* nameText = text("Win1");
    ASSERT_NE(nameText, nullptr);
    EXPECT_EQ(std::vector<float>({nameText->x, nameText->y}), std::vector<float>({winLeft + 20, winTop - 15}));
    EXPECT_EQ(text(" Disabled! "), nullptr);

    // Unselected, without handles and thin; disabled, with the label.
    hmi_.unselect();
    hmi_.disabled = 1;
    draw();
    EXPECT_TRUE(shapesOf(GL_POINTS).empty());
    EXPECT_EQ(shapesOf(GL_LINE_LOOP).at(1).lineWidth, 1.0f);
    const GlRecorder::Text* disabled = text(" Disabled! ");
    ASSERT_NE(disabled, nullptr);
    EXPECT_EQ(std::vector<float>({disabled->x, disabled->y}), std::vector<float>({10.0f, 500.0f}));
    EXPECT_EQ(disabled->font, 5);
    EXPECT_EQ(std::vector<float>(disabled->color, disabled->color + 3), (std::vector<float>{1.0f, 1.0f, 1.0f}));
}

TEST_F(HmiPaneTest, APressNearTheOutlineSelectsTheAreaAndOneInsideGoesToTheWindows)
{
    window_->setRect(300, 300, 100, 50);
    draw();
    // The rows are one sequence, not separate cases: the corner in the third row answers 2 because
    // the second row has already selected the area. Answer 1 is an outline, 2 the top-left and 3
    // the bottom-right corner.
    const struct {
        const char* what;
        HmiMouse mouse;
        int answer;
        int areaEdit;
        int windowEdit;
    } presses[] = {
        {"20 px inside, away from every outline", at(70, 70), 0, 0, 0},
        {"3 px from the left side", at(47, 200), 1, 1, 0},
        {"the selected area's top-left corner", at(52, 48), 2, 2, 0},
        {"the bottom-right corner", at(655, 452), 3, 3, 0},
        {"inside again: unselected, then the window's outline", at(302, 320), 1, 0, 1},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.what);
        EXPECT_EQ(hmi_.mouseDown(press.mouse), press.answer);
        EXPECT_EQ(hmi_.areaEdit, press.areaEdit);
        EXPECT_EQ(window_->edit, press.windowEdit);
    }
}

TEST_F(HmiPaneTest, DraggingTheAreasTopLeftCornerStopsWithinAHundredPixelsOfTheOther)
{
    hmi_.automatic = 1;
    draw();
    // The first press selects the area; only then does a press on the corner take hold of it and
    // answer 2.
    hmi_.mouseDown(at(50, 50));
    ASSERT_EQ(hmi_.mouseDown(at(51, 51)), 2);
    EXPECT_EQ(hmi_.mouseMove(at(100, 80)), 2);
    // The corner lands on the pointer itself, although the press was one unit beside it. The
    // opposite corner (650, 450) stays put, so the size becomes 550 x 370.
    EXPECT_EQ(area(), (std::vector<int>{100, 80, 550, 370}));
    EXPECT_EQ(hmi_.automatic, 0);
    // Only the width would be too small, 650 - 560 = 90, yet the height keeps its old value too: a
    // refused move changes neither axis.
    EXPECT_EQ(hmi_.mouseMove(at(560, 300)), 2) << "within 100 px of the right side: it stays";
    EXPECT_EQ(area(), (std::vector<int>{100, 80, 550, 370}));
    hmi_.mouseMove(at(549, 349));
    EXPECT_EQ(area(), (std::vector<int>{549, 349, 101, 101}));
    hmi_.mouseMove(at(600, 420));
    EXPECT_GE(hmi_.frameWidth, 100);
    EXPECT_GE(hmi_.frameHeight, 100);

    // The other corner, at zoom 2 the same 100 screen pixels.
    hmi_.setZoom(2.0f);
    draw();
    hmi_.unselect();
    // This point lies on the left side at x = 549, between the corners, and selects the area again
    // after unselect().
    hmi_.mouseDown(at(549, 400));
    ASSERT_EQ(hmi_.mouseDown(at(650, 450)), 3);
    hmi_.mouseMove(at(560, 355));
    EXPECT_EQ(area(), (std::vector<int>{549, 349, 101, 101})) << "within 50 units of the top-left at zoom 2";
    // 700 - 549 and 500 - 349 both give 151, well above the 50 units that 100 pixels make at zoom
    // 2.
    hmi_.mouseMove(at(700, 500));
    EXPECT_EQ(area(), (std::vector<int>{549, 349, 151, 151}));
}

TEST_F(HmiPaneTest, AtZoomTwoAWindowMovesByWholeUnitsFromTheKeptReferencePoint)
{
    hmi_.setZoom(2.0f);
    window_->setRect(100, 100, 80, 60);
    draw();
    // The press is on the left side, clear of the corners, so it starts a move and not a resize.
    const HmiMouse press{hmi_.screenX(100), hmi_.screenY(130)};
    ASSERT_EQ(hmi_.mouseDown(press), 1);
    ASSERT_EQ(window_->edit, 1);
    EXPECT_EQ(hmi_.mouseMove({press.x + 1, press.y}), 1);
    EXPECT_EQ(rect(), (std::vector<int>{100, 100, 80, 60})) << "half a unit: kept";
    hmi_.mouseMove({press.x + 2, press.y});
    EXPECT_EQ(rect(), (std::vector<int>{101, 100, 80, 60}));
    // The reference is now press + 2, so 3 px make 1.5 units, cut to 1. It then jumps to press +
    // 5; had the half unit been saved, the next pixel would complete another unit and give x =
    // 103.
    hmi_.mouseMove({press.x + 5, press.y});
    EXPECT_EQ(rect(), (std::vector<int>{102, 100, 80, 60})) << "3 px: one unit, the rest dropped";
    hmi_.mouseMove({press.x + 6, press.y});
    EXPECT_EQ(rect(), (std::vector<int>{102, 100, 80, 60})) << "the pointer is the new reference";

    // A corner drag far beyond the 16-bit range is clamped, never wrapped.
    window_->edit = 3;
    // Edit state 3 stands in for a press on the bottom-right corner. At zoom 2 the pointer is
    // 500000 units out, so both sizes stop at 32767.
    hmi_.mouseMove({1.0e6f, 1.0e6f});
    EXPECT_EQ(window_->width, 32767);
    EXPECT_EQ(window_->height, 32767);
}

TEST_F(HmiPaneTest, TheZoomStaysAtOrAboveOneHundredthAndAtOneWithoutCanZoom)
{
    const struct {
        int canZoom;
        float start;
        float step;
        float set;
        float expected;
    } rows[] = {
        {1, 0.05f, -0.1f, -1.0f, 0.01f},
        {1, 1.0f, 0.5f, -1.0f, 1.5f},
        {0, 1.0f, 0.0f, 3.0f, 1.0f},
        {1, 1.0f, 0.0f, 0.0f, 0.01f},
        {1, 1.0f, 0.0f, 2.5f, 2.5f},
    };
    for (const auto& row : rows) {
        // The same HmiRep serves all rows, and with canZoom at 0 setZoom() would leave the start
        // value unset, so zooming is allowed until the start is in place.
        hmi_.canZoom = 1;
        hmi_.setZoom(row.start);
        hmi_.canZoom = row.canZoom;
        // A negative set value selects the zoomBy() path, which adds its step: 0.05 - 0.1 falls
        // below zero and ends at 0.01. Zero still goes to setZoom().
        if (row.set >= 0.0f)
            hmi_.setZoom(row.set);
        else
            hmi_.zoomBy(row.step);
        EXPECT_FLOAT_EQ(hmi_.zoom(), row.expected) << row.start << " " << row.step << " " << row.set;
    }
}

TEST_F(HmiPaneTest, TheTabsNameThePanelsAndTheCurrentPanelsWindowsAndPlusAddsOne)
{
    hmi_.addPanel("Second");
    hmi_.setCurrentPanel(1);
    // A start value that no tab has shows that the call really writes the index.
    int current = 7;
    EXPECT_EQ(hmi_.windowTabText(current), "Base Window,+");
    EXPECT_EQ(current, 0);
    EXPECT_EQ(hmi_.panelTabText(current), "Panel1,Second");
    EXPECT_EQ(current, 1);

    hmi_.selectPanelTab(0);
    panel().addWindow();
    hmi_.areaEdit = 1;
    window_->edit = 2;
    // Tab 0 is the base window and tab n is windows[n - 1]. With two windows, tab 3 is the plus,
    // so choosing it adds Win3 and makes that the current tab.
    hmi_.selectWindowTab(3);
    EXPECT_EQ(hmi_.areaEdit, 0);
    EXPECT_EQ(window_->edit, 0) << "choosing a tab unselects every edit state";
    ASSERT_EQ(panel().windows.size(), 3u);
    EXPECT_STREQ(panel().windows[2]->name, "Win3");
    EXPECT_EQ(hmi_.windowTabText(current), "Base Window,Win1,Win2,Win3,+");
    EXPECT_EQ(current, 3);
    EXPECT_EQ(hmi_.currentSprites, &panel().windows[2]->sprites);

    hmi_.selectWindowTab(0);
    hmi_.windowTabText(current);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(hmi_.currentSprites, &panel().sprites);
    // Without a current panel the plus disappears, the comma stays, and the index becomes -1.
    hmi_.setCurrentPanel(-1);
    EXPECT_EQ(hmi_.windowTabText(current), "Base Window,");
    EXPECT_EQ(current, -1);
}

} // namespace
