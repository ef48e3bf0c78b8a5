/*
 * Checks the LAN diagram's geometry, hit testing, dragging and labels with no real window: a
 * CanvasRecorder stands in for the canvas and keeps each call with its arguments and pen, brush
 * and font state. The fixture fixes the pane at 1000 by 600 with no scroll, so the bus lies at y
 * 300 and the expected coordinates can be written as plain numbers. Sockets are made through the
 * database's Networks, shaped by updateShape, then drawn, hit or moved. A socket's posY counts
 * from the bus, negative above it, while the canvas and pointer coordinates count from the top of
 * the pane.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "database/CycleRate.h"
#include "interop/Networks.h"
#include "interop/lan/SocketRep.h"
#include "launch/DiagramOffset.h"
#include "tests/database/DatabaseFixture.h"
#include "workspace/WorkspaceState.h"

namespace {

using Points = std::vector<CanvasPoint>;

// Copies the fixed array into a vector, so that one EXPECT_EQ compares all the corners at once.
Points outlineOf(const SocketRep& socket)
{
    return Points(std::begin(socket.outline), std::end(socket.outline));
}

// The LAN diagram on a pane of 1000 by 600, not scrolled.
class LanDiagramTest : public DatabaseTest {
protected:
    // The pane size and the scroll offset live outside the fixture, so the old size is kept here
    // for TearDown to put back. Tests that compare coordinates depend on these values.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        savedWidth_ = diagPaneWidth;
        savedHeight_ = diagPaneHeight;
        diagPaneWidth = 1000;
        diagPaneHeight = 600;
        setDiagOffset(0, 0);
    }
    // Undoes what a test may have left in shared state, the shown section and the drag flag
    // included, before the base fixture is taken down.
    void TearDown() override
    {
        diagPaneWidth = savedWidth_;
        diagPaneHeight = savedHeight_;
        setDiagOffset(0, 0);
        mouseMoving = 0;
        net.shownSection = 0;
        DatabaseTest::TearDown();
    }
    // A socket of the mode at posX 200 and the offset, 120 by 50, its outline at zoom 1.
    SocketRep* socketAt(int mode, int posY, const char* name = "Skt")
    {
        // newItem takes pane coordinates, hence 300 + posY: an offset of -150 is passed as y 150.
        auto* socket = static_cast<SocketRep*>(net.newItem(SocketRep::kType, 200, 300 + posY, name));
        socket->mode = static_cast<int16_t>(mode);
        socket->width = 120;
        socket->height = 50;
        // The outline is derived from the size, so it has to be rebuilt after the width and height
        // are set, or hit tests would use the shape of the default size.
        socket->updateShape();
        return socket;
    }
    std::vector<std::string> drawnTexts(SocketRep* socket, float zoom)
    {
        CanvasRecorder canvas;
        socket->draw(&canvas, zoom);
        return canvas.texts();
    }

    // The networks of the fixture's own database, so an item made here belongs to that database.
    Networks& net = db.networks;

private:
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

TEST_F(LanDiagramTest, TheBandLabelsAndOutlinesFollowThePane)
{
    net.lan.layout();
    // The band reaches 11 pixels to each side of the bus at 300 and spans the whole pane width.
    EXPECT_EQ(std::vector<int>(std::begin(net.lan.band), std::end(net.lan.band)), (std::vector<int>{0, 289, 1000, 311}));
    EXPECT_EQ(SocketRep::busLineY(), 300);

    const struct {
        int mode;
        int posY;
        Points outline;
    } rows[] = {
        {SocketRep::kSend, -150, {{160, 125}, {240, 125}, {256, 150}, {240, 175}, {160, 175}, {160, 150}}},
        {SocketRep::kReceive, 150, {{160, 425}, {240, 425}, {240, 450}, {240, 475}, {160, 475}, {176, 450}}},
    };
    // The two modes mirror each other about the bus, but their shapes differ: the sender has a tip
    // at x 256, 16 beyond its right edge, and the receiver a notch at x 176, 16 inside its left
    // edge.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        SocketRep* socket = socketAt(row.mode, row.posY);
        EXPECT_EQ(socket->posY, row.posY);
        EXPECT_EQ(outlineOf(*socket), row.outline);
        CanvasRecorder canvas;
        socket->draw(&canvas, 1.0f);
        // Stops the test before the first call is indexed, should no line have been drawn.
        ASSERT_GE(canvas.callsOf("lineTo").size(), 1u);
        // The connector runs straight from the socket's centre to the bus, for the sender from
        // (200, 150) to (200, 300).
        EXPECT_EQ(canvas.callsOf("moveTo")[0].args, (std::vector<int>{200, 300 + row.posY}));
        EXPECT_EQ(canvas.callsOf("lineTo")[0].args, (std::vector<int>{200, 300}));
        net.remove(socket);
    }

    CanvasRecorder panel;
    net.lan.drawPanel(&panel, 1.0f);
    const std::vector<CanvasRecorder::Call> texts = panel.callsOf("textOut");
    // Gives the arguments of the first call that drew the text, or an empty vector, so a missing
    // label shows up as a failed comparison.
    auto at = [&](const char* text) {
        for (const CanvasRecorder::Call& call : texts)
            if (call.text == text)
                return call.args;
        return std::vector<int>{};
    };
    // The side labels follow the pane width: 1000 * 10 / 17 - 43 is 545.2, cut to 545. The lower
    // one sits 40 above the pane's bottom.
    EXPECT_EQ(at("Send"), (std::vector<int>{545, 10}));
    EXPECT_EQ(at("Receive"), (std::vector<int>{545, 560}));
    EXPECT_EQ(at((std::string("LAN ") + getLocalIp()).c_str()), (std::vector<int>{10, 290}));
    EXPECT_EQ(panel.callsOf("rectangle")[0].args, (std::vector<int>{0, 289, 1000, 311}));
}

TEST_F(LanDiagramTest, ASocketTakesTheSideOfTheBusItIsCreatedOn)
{
    // A socket created exactly on the bus, at y 300, counts as a sender with posY 0; one pixel
    // lower makes it a receiver.
    const struct {
        int y;
        int mode;
    } rows[] = {{300, SocketRep::kSend}, {299, SocketRep::kSend}, {301, SocketRep::kReceive}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.y);
        SocketRep socket(200, row.y, "Skt");
        EXPECT_EQ(socket.mode, row.mode);
        EXPECT_EQ(socket.posY, row.y - 300);
        EXPECT_EQ(socket.height, 60);
    }
    // 100000 - 300 is 99700, more than the 16-bit posY can hold.
    SocketRep far(200, 100000, "Skt");
    EXPECT_EQ(far.posY, INT16_MAX) << "held at the end of its range";
}

TEST_F(LanDiagramTest, CornersAreHitWithinTenPixelsAndTheBodyStrictlyInside)
{
    SocketRep* socket = socketAt(SocketRep::kSend, -150);
    // Parts 1 to 4 are the corners clockwise from the top left, 0 is the body and -1 a miss. The
    // corner at (160, 125) is hit from (150, 115), exactly 10 away on both axes, but not from x
    // 149. Points on the outline miss: (200, 125) on the top edge and (256, 150) on the tip.
    const struct {
        int x, y;
        bool hit;
        int part;
    } rows[] = {
        {150, 115, true, 1}, {250, 115, true, 2}, {250, 185, true, 3}, {150, 185, true, 4},
        {149, 115, false, -1}, {200, 125, false, -1}, {200, 175, false, -1}, {200, 150, true, 0},
        {255, 150, true, 0},  {256, 150, false, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        // pointedBy also records the part it hit in hitPart, so it has to run before the next
        // check reads that field.
        EXPECT_EQ(socket->pointedBy(row.x, row.y, 0) == socket, row.hit);
        EXPECT_EQ(socket->hitPart, row.part);
    }
    // Networks passes a hit test on to the shown section, so the same point finds the socket once
    // the LAN section is shown.
    EXPECT_EQ(net.pointedBy(200, 150, 0), nullptr) << "the LAN page is not shown";
    net.shownSection = SocketRep::kType;
    EXPECT_EQ(net.pointedBy(200, 150, 0), socket);
}

TEST_F(LanDiagramTest, DraggingACornerResizesAndTheBodyStopsShortOfTheBus)
{
    SocketRep* socket = socketAt(SocketRep::kSend, -150);
    // Sets the part that a hit test would have left, here the bottom right corner, which moveTo
    // then drags.
    socket->hitPart = 3;
    // The corner goes from (240, 175) to (270, 195), so the size grows by 30 and 20 and the centre
    // moves by half of that, 15 right and 10 down.
    socket->moveTo({240 + 30, 175 + 20});
    EXPECT_EQ(socket->width, 150);
    EXPECT_EQ(socket->height, 70);
    EXPECT_EQ(socket->posX, 215);
    EXPECT_EQ(socket->posY, -140);

    // The top left corner is pulled 500 to the right and 30 down: the width would fall below zero
    // and is held, while the height goes from 70 to 40.
    socket->hitPart = 1;
    socket->moveTo({socket->outline[0].x + 500, socket->outline[0].y + 30});
    EXPECT_EQ(socket->width, 5) << "shrinking stops at 5";
    EXPECT_EQ(socket->height, 40);

    // The body follows the pointer until it comes within 50 of the bus. Pointer y 290 would mean
    // posY -10 and gives -50; y 100 is far enough away and gives 100 - 300.
    const struct {
        int mode;
        int posY;
        int pointerY;
        int expected;
    } rows[] = {{SocketRep::kSend, -150, 290, -50}, {SocketRep::kReceive, 150, 310, 50}, {SocketRep::kSend, -150, 100, -200}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pointerY);
        SocketRep* dragged = socketAt(row.mode, row.posY, "Drag");
        dragged->hitPart = 0;
        dragged->moveTo({260, row.pointerY});
        EXPECT_EQ(dragged->posX, 260);
        EXPECT_EQ(dragged->posY, row.expected);
        net.remove(dragged);
    }

    SocketRep* far = socketAt(SocketRep::kReceive, 150, "Far");
    far->hitPart = 0;
    far->moveTo({0, 60000});
    EXPECT_EQ(far->posY, INT16_MAX) << "held instead of wrapping";
}

TEST_F(LanDiagramTest, TheRateLabelShowsTheRateAndTheEvent)
{
    SocketRep* socket = socketAt(SocketRep::kSend, -150);
    // Fixes the base that the rows rely on, a period of 1 shown as 30 hz.
    socket->set(1.0f);
    ASSERT_STREQ(socket->text(), "30 hz");
    // A socket sent on its event shows the event's name alone, and an empty event name leaves no
    // trailing comma.
    const struct {
        float period;
        const char* event;
        const char* label;
    } rows[] = {
        {1.0f, "Tick", "30 hz, Tick"},
        {static_cast<float>(kOnEventPeriod), "Tick", "Tick"},
        {1.0f, "", "30 hz"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        socket->period = row.period;
        std::snprintf(socket->eventName, sizeof socket->eventName, "%s", row.event);
        CanvasRecorder canvas;
        socket->draw(&canvas, 1.0f);
        const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
        // The rate label comes last, after the name, address and port, which is why it is read at
        // index 3.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[3].text, row.label);
        EXPECT_EQ(texts[3].args, (std::vector<int>{150, 78})) << "beside the dot at (140, 85)";
        EXPECT_EQ(texts[3].state.fontStyle, FontUnderline);
        EXPECT_EQ(canvas.callsOf("ellipse")[0].args, (std::vector<int>{135, 80, 145, 90}));
    }
}

TEST_F(LanDiagramTest, TheLabelsShowTheSocketAtFullZoomInTheColourOfItsState)
{
    SocketRep* socket = socketAt(SocketRep::kSend, -150, "Uplink");
    // 50000 does not fit a signed 16-bit field and is stored as -15536, so the label has to read
    // the port as unsigned to show 50000.
    socket->port = static_cast<int16_t>(50000);
    std::snprintf(socket->ip, sizeof socket->ip, "10.0.0.1");
    EXPECT_EQ(drawnTexts(socket, 1.0f), (std::vector<std::string>{"Uplink", "10.0.0.1", "port 50000", "30 hz"}));
    EXPECT_TRUE(drawnTexts(socket, 0.99f).empty()) << "no name, address, port or rate text";

    // Selection decides the colour even when the socket is also disabled and highlighted, while
    // the strike-out still follows the disabled flag. A highlight of 2 or 3 widens the pen to 2; a
    // highlight of 1 keeps it at 1.
    const struct {
        const char* state;
        int selected, disabled, highlight, active;
        int colour;
        int fontStyle;
        int penWidth;
    } rows[] = {
        {"plain", 0, 0, 0, 0, 0x000000, FontPlain, 1},
        {"selected", 1, 1, 2, 0, 0xFF0000, FontStrikeOut, 2},
        {"disabled", 0, 1, 0, 0, 0x808080, FontStrikeOut, 1},
        {"highlight 3", 0, 0, 3, 0, 0xFF00FF, FontPlain, 2},
        {"active", 0, 0, 1, 1, 0x008000, FontPlain, 1},
        {"inactive", 0, 0, 2, 0, 0x0000FF, FontPlain, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        socket->selected = static_cast<int16_t>(row.selected);
        socket->disabled = static_cast<int16_t>(row.disabled);
        socket->highlight = static_cast<int16_t>(row.highlight);
        socket->active = row.active;
        CanvasRecorder canvas;
        socket->draw(&canvas, 1.0f);
        const CanvasRecorder::Call polygon = canvas.callsOf("polygon")[0];
        EXPECT_EQ(polygon.state.penColor, row.colour);
        EXPECT_EQ(polygon.state.penWidth, row.penWidth);
        EXPECT_EQ(polygon.state.brushColor, 0x77FFFF) << "a TCP socket";
        const CanvasRecorder::Call name = canvas.callsOf("textOut")[0];
        EXPECT_EQ(name.state.fontColor, row.colour);
        EXPECT_EQ(name.state.fontStyle, row.fontStyle);
    }
}

}  // namespace
