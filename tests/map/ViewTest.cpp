/*
 * Checks the view classes by setting one up, calling a few methods and comparing fields, recorded
 * calls or file bytes. The OpenGlLib tests read the view's own state, such as its world rectangle
 * and zoom. The Draw tests run against a GlRecorder, which keeps graphics calls as lines of text,
 * so arguments and order can be compared; gl.reset() empties that record between steps. The last
 * test takes AppWindow records through temporary files.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/GuiLog.h"
#include "core/MessageRecorder.h"
#include "map/AppWindow.h"
#include "map/Draw.h"
#include "map/GlRecorder.h"
#include "RecordedDraw.h"
#include "TestFiles.h"

namespace {

using Rect = std::array<float, 4>;

// EXPECT_EQ compares a std::array element by element, but two raw arrays by address.
Rect rectOf(const float (&r)[4])
{
    return {r[0], r[1], r[2], r[3]};
}

template <class Panel>
Rect boxOf(const Panel& p)
{
    return {p.x0, p.y0, p.x1, p.y1};
}

TEST(ViewTest, ANewViewShowsEightHundredPixelsAndKeepsBothCameras)
{
    OpenGlLib view("map");
    EXPECT_EQ(view.viewWidth, 800);
    EXPECT_EQ(view.viewHeight, 800);
    EXPECT_EQ(rectOf(view.worldRect), (Rect{0, 0, 800, 800}));
    EXPECT_EQ(view.zoom, 1.0f);
    EXPECT_EQ(view.simFlag, 1);
    EXPECT_STREQ(view.name, "map");
    EXPECT_EQ(view.viewMode, 0);
    EXPECT_EQ(view.hglrc, nullptr);
    EXPECT_EQ(view.scalePanel.maxAltitude, 1000.0f);
    EXPECT_EQ(view.profilePanel.altitude, 1.6f);
    EXPECT_EQ(view.lineWidth, 1.0f);
    EXPECT_EQ(view.penColor[2], 1.0f);
    EXPECT_EQ(view.camera.kind, 0);
    const Camera& c3 = view.saved3D;
    const Camera& cg = view.savedGlobe;
    EXPECT_EQ((std::array<double, 4>{double(c3.kind), c3.distance, c3.azimuth, c3.elevation}),
              (std::array<double, 4>{1, 700, 0, 50}));
    EXPECT_EQ((std::array<double, 4>{double(cg.kind), cg.distance, cg.azimuth, cg.elevation}),
              (std::array<double, 4>{2, 2000, 0, 0}));
    EXPECT_EQ(OpenGlLib(nullptr).name, nullptr);
}

TEST(ViewTest, ZoomPlacesTheWorldRectangleOnceAndTheViewportAlwaysRecomputesIt)
{
    OpenGlLib view(nullptr);
    view.setZoom(0.5f);
    // Half of 800 is 400, laid around the middle at 400, which gives 200 to 600.
    EXPECT_EQ(rectOf(view.worldRect), (Rect{200, 200, 600, 600}));
    view.worldRect[0] = 7.0f;
    view.setZoom(0.5f);
    EXPECT_EQ(view.worldRect[0], 7.0f) << "the same zoom again changes nothing";

    view.centred = 0;
    // The zoom is still 0.5 and repeating it changes nothing, so another value has to come first
    // for the new centred flag to show. The rectangle then reaches 400 to each side of the origin.
    view.setZoom(0.25f);
    view.setZoom(0.5f);
    EXPECT_EQ(rectOf(view.worldRect), (Rect{-400, -400, 400, 400}));

    view.centred = 1;
    view.setViewport(800, 600);
    EXPECT_EQ(view.zoom, 1.0f);
    EXPECT_EQ(rectOf(view.worldRect), (Rect{0, 0, 800, 600}));
    view.worldRect[0] = 7.0f;
    view.setViewport(800, 600);
    EXPECT_EQ(view.worldRect[0], 0.0f) << "setViewport forces the zoom";
}

TEST(ViewTest, EdgesAndTouchingRectanglesAreNotVisible)
{
    OpenGlLib view(nullptr);
    struct Point {
        float x, y;
        int visible;
    };
    // All four borders are exclusive: 0 and 800 are outside, 0.01 and 799.99 inside.
    for (Point p : std::vector<Point>{{400, 400, 1}, {0, 400, 0}, {800, 400, 0}, {400, 0, 0}, {400, 800, 0},
                                      {0.01f, 799.99f, 1}, {-1, 400, 0}})
        EXPECT_EQ(view.isVisible(p.x, p.y, 1.0f), p.visible) << p.x << "," << p.y;
    struct Box {
        Rect r;
        int visible;
    };
    // The first four boxes share just an edge with the view and count as outside. The last
    // surrounds the view with no corner inside it, so a test of the corners alone would miss it.
    for (Box b : std::vector<Box>{{{-10, -10, 0, 400}, 0},
                                  {{800, 0, 900, 400}, 0},
                                  {{0, -10, 400, 0}, 0},
                                  {{0, 800, 400, 900}, 0},
                                  {{-10, -10, 1, 1}, 1},
                                  {{-10, -10, 900, 900}, 1}})
        EXPECT_EQ(view.rectVisible(b.r[0], b.r[1], b.r[2], b.r[3], 1.0f), b.visible) << b.r[0] << "," << b.r[1];
    EXPECT_EQ(view.isVisible(150, 400, 0.5f), 0) << "the zoom narrows the rectangle";
}

TEST(ViewTest, TheViewportPlacesThePanelsAndSetsTheProjectionOfTheMode)
{
    RecordedDraw view(10, 10);
    Draw& draw = view.draw;
    draw.setViewport(800, 600);
    // y grows upwards, so the overview is a 200 by 200 square in the top left corner, from 600 -
    // 200 = 400 to 600.
    EXPECT_EQ(boxOf(draw.overviewPanel), (Rect{0, 400, 200, 600}));
    EXPECT_EQ(boxOf(draw.scalePanel), (Rect{0, 40, 795, 160}));
    EXPECT_EQ(boxOf(draw.profilePanel), (Rect{0, 40, 795, 160}));
    EXPECT_EQ(view.gl.callsOf("ortho2D"), std::vector<std::string>{"ortho2D 0 800 0 600"});
    EXPECT_EQ(view.gl.callsOf("viewport"), std::vector<std::string>{"viewport 0 0 800 600"});
    EXPECT_EQ(draw.orthoLoaded, 1);

    struct Mode {
        int mode;
        const char* perspective;
    };
    // The aspect is 800 / 600, recorded as 1.33333; near and far come from the camera. The two
    // modes differ in their angle, 42 against 50 degrees.
    for (Mode m : {Mode{1, "perspective 42 1.33333 10 100000"}, Mode{2, "perspective 50 1.33333 10 100000"}}) {
        view.gl.reset();
        draw.viewMode = m.mode;
        draw.camera.zNear = 10.0f;
        draw.camera.zFar = 100000.0f;
        draw.setViewport(800, 600);
        EXPECT_EQ(view.gl.callsOf("perspective"), std::vector<std::string>{m.perspective});
        EXPECT_EQ(draw.orthoLoaded, 0);
    }
    // Mode 3 stores the new size but makes no graphics call.
    view.gl.reset();
    draw.viewMode = 3;
    draw.setViewport(640, 480);
    EXPECT_TRUE(view.gl.calls.empty());
    EXPECT_EQ(draw.viewportWidth, 640);
}

TEST(ViewTest, APaneOfNoHeightLeavesTheProjectionToTheNextResize)
{
    RecordedDraw view(10, 10);
    view.draw.viewMode = 1;
    // The height divides the width in the aspect ratio, so a height of 0 sets no projection. The
    // resize to width 0 leaves the width at 300, and setProjection still does nothing until both
    // sides are positive.
    view.draw.setViewport(300, 0);
    view.draw.resize(0, 200);
    view.draw.setProjection();
    EXPECT_TRUE(view.gl.calls.empty());
    EXPECT_EQ(view.draw.viewportWidth, 300);
    view.draw.resize(300, 200);
    EXPECT_EQ(view.gl.callsOf("perspective").size(), 1u);
}

TEST(ViewTest, ARefusedPixelFormatShowsTheErrorAndDrawingThenDoesNothing)
{
    struct Case {
        int refuse;
        const char* text;
    };
    for (Case c : {Case{1, "ChoosePixelFormat failed"}, Case{2, "SetPixelFormat failed"}}) {
        GlRecorder gl;
        gl.refuse = c.refuse;
        MessageRecorder messages;
        File log(std::tmpfile(), std::fclose);
        FILE* before = guiLog;
        // The log goes to a temporary file for one call. guiLog is put back before the ASSERT
        // below, which leaves the test on failure and would keep it pointing at a closed file.
        guiLog = log.get();
        Draw draw;
        draw.createContext(nullptr, nullptr, nullptr, 800, 600);
        guiLog = before;
        EXPECT_EQ(draw.hglrc, nullptr);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].title, "bSetupPixelFormat");
        EXPECT_EQ(messages.messages[0].text, c.text);
        EXPECT_NE(streamBytes(log.get()).find(std::string("bSetupPixelFormat error: ") + c.text + "\n"),
                  std::string::npos);
        // Drops the calls of the failed set-up, so anything recorded from here on comes from
        // drawing without a context.
        gl.reset();
        draw.beginFrame();
        draw.drawLine2D(0, 0, 10, 10);
        draw.drawText(1, 1, "x", 4);
        draw.endFrame();
        EXPECT_TRUE(gl.calls.empty());
        EXPECT_TRUE(gl.shapes.empty() && gl.texts.empty());
    }
}

TEST(ViewTest, AContextIsMadeCurrentAndInitialisedThenReleased)
{
    GlRecorder gl;
    {
        Draw draw;
        int window = 0;
        draw.createContext(&window, &window, &window, 640, 480);
        EXPECT_NE(draw.hglrc, nullptr);
        EXPECT_EQ(draw.hwnd, &window);
        const std::vector<std::string> start(gl.calls.begin(), gl.calls.begin() + 6);
        EXPECT_EQ(start, (std::vector<std::string>{"choosePixelFormat", "setPixelFormat", "createContext",
                                                   "makeCurrent on", "clearColor 1 1 1 1", "clearDepth 1"}));
        EXPECT_EQ(draw.viewportHeight, 480);
        gl.reset();
        draw.releaseContext();
        // The context is taken off the thread before it is deleted.
        EXPECT_EQ(gl.calls, (std::vector<std::string>{"makeCurrent off", "deleteContext"}));
        EXPECT_EQ(draw.hglrc, nullptr);
        EXPECT_EQ(draw.hdc, nullptr);
    }
}

TEST(AppWindowRecordTest, EachVersionReadsItsFields)
{
    struct Case {
        int version;
        const char* text;
        std::array<int, 8> fields;  // width, height, frame w, h, x, y, anchor x, y
    };
    // Fields that a record lacks keep their defaults: a frame of 300 by 200, and 100 for position
    // and anchor. Decimals are cut towards zero, so 12.9 gives 12 and -3.7 gives -3.
    const Case cases[] = {
        {198, "640\t480\n", {640, 480, 300, 200, 100, 100, 100, 100}},
        {250, "640\t480\n50\t60\n12.9\t-3.7\n", {640, 480, 50, 60, 12, -3, 100, 100}},
        {281, "640\t480\n50\t60\n12.9\t3.2\n7.5\t8.5\n", {640, 480, 50, 60, 12, 3, 7, 8}},
        {283, "640\t480\n50\t60\n12\t13\n14\t15\n", {640, 480, 50, 60, 12, 13, 14, 15}},
    };
    struct Window : AppWindow {
        int kind() override { return 108; }
    };
    for (const Case& c : cases) {
        Window w;
        File file = fileWith(c.text);
        EXPECT_EQ(w.load(file.get(), c.version), 1) << c.version;
        EXPECT_EQ((std::array<int, 8>{w.width, w.height, w.frameWidth, w.frameHeight, w.x, w.y, w.anchorX, w.anchorY}),
                  c.fields)
            << c.version;
    }
    Window broken;
    // 1e30 is a readable number but fits no int, so the load fails instead of converting it.
    File file = fileWith("640\t480\n50\t60\n1e30\t3\n");
    EXPECT_EQ(broken.load(file.get(), 250), 0) << "a position outside the integers";

    Window saved;
    saved.setSize(5, 6);
    saved.setFrame(1, 2, 3, 4);
    saved.setAnchor(7, 8);
    File out(std::tmpfile(), std::fclose);
    EXPECT_TRUE(saved.save(out.get()));
    // setFrame takes the position before the size, while the record holds the size first: 1, 2, 3,
    // 4 comes out as 3 4 and then 1 2.
    EXPECT_EQ(streamBytes(out.get()), "5\t6\n3\t4\n1\t2\n7\t8\n");
}

} // namespace
