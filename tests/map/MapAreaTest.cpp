/*
 * Shows a real map pane, lets the event loop paint it, and reads the pixels back from its
 * framebuffer. Each test supplies the painter that draws the frame. The last test uses a recording
 * library that refuses the context, and checks that the failure is reported once and that nothing
 * is drawn afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/GuiLog.h"
#include "core/MessageRecorder.h"
#include "map/Draw.h"
#include "map/GlRecorder.h"
#include "map/forms/MapArea.h"
#include "GlApplication.h"
#include "TestFiles.h"

namespace {

// A map pane shown on the display, painting with a test's painter.
struct ShownMap {
    explicit ShownMap(std::function<void(Draw&)> paint)
    {
        // Set before the pane is shown, so the first paint already uses it. It captures this
        // object's address, so a ShownMap must stay where it was built.
        area.painter = [this, paint] { paint(draw); };
        area.resize(200, 100);
        area.show();
        // Delivers the pending show and paint events; without it a test would go on before the
        // first frame.
        QApplication::processEvents();
    }
    // Declared before the area, which is built with its address and so has to be destroyed first.
    Draw draw{"map"};
    MapArea area{&draw, nullptr};
};

bool near(QRgb pixel, int r, int g, int b)
{
    // One step per channel is allowed for rounding between float colours and bytes.
    return std::abs(qRed(pixel) - r) <= 1 && std::abs(qGreen(pixel) - g) <= 1 && std::abs(qBlue(pixel) - b) <= 1;
}

TEST(MapAreaTest, TheMapPaneDrawsInPlanPixels)
{
    ShownMap map([](Draw& draw) {
        // Red is the lowest byte: 0x00336699 reads back as red 0x99, green 0x66, blue 0x33.
        draw.setClearColor(0x00336699, 1.0f);
        draw.beginFrame();
        draw.penColor[0] = 1.0f;
        draw.penColor[1] = draw.penColor[2] = 0.0f;
        draw.drawLine2D(10.0f, 50.5f, 190.0f, 50.5f);
        draw.endFrame();
    });
    ASSERT_NE(map.draw.hglrc, nullptr) << "a context on the display";
    EXPECT_EQ(map.draw.viewportWidth, 200);
    EXPECT_EQ(map.draw.viewportHeight, 100);
    // Tested as "not core" because a context older than OpenGL 3.2 reports no profile at all.
    EXPECT_NE(map.area.context()->format().profile(), QSurfaceFormat::CoreProfile);
    EXPECT_GE(map.area.context()->format().depthBufferSize(), 16);
    const QImage image = map.area.grabFramebuffer();
    ASSERT_EQ(image.height(), 100);
    // The plan counts rows from the bottom and QImage from the top, so plan row 50 is image row
    // 49. The neighbouring rows are accepted too.
    const int row = image.height() - 1 - 50;
    bool lit = false;
    for (int y = row - 1; y <= row + 1; ++y)
        lit = lit || near(image.pixel(100, y), 255, 0, 0);
    EXPECT_TRUE(lit) << "the half-pixel row is lit";
    EXPECT_TRUE(near(image.pixel(5, 10), 0x99, 0x66, 0x33)) << "the clear colour reads back";
    EXPECT_TRUE(near(image.pixel(100, 10), 0x99, 0x66, 0x33));
}

TEST(MapAreaTest, TextsUseTheBitmapFonts)
{
    // Stays -1 if the painter never runs, which the width check below would catch.
    int width = -1;
    ShownMap map([&width](Draw& draw) {
        draw.setClearColor(0xFFFFFF, 1.0f);
        draw.beginFrame();
        draw.penColor[0] = draw.penColor[1] = draw.penColor[2] = 0.0f;
        width = draw.textWidth("Map", kHelvetica18);
        draw.drawText(20.0f, 40.0f, "Map", kHelvetica18);
        draw.endFrame();
    });
    const QImage image = map.area.grabFramebuffer();
    EXPECT_GT(width, 10);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qRed(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 10);
}

TEST(MapAreaTest, ARefusedContextShowsTheErrorAndLaterDrawingDoesNothing)
{
    GlRecorder gl;
    // Has to be set before the pane is shown, as the context is asked for during its first paint.
    gl.refuse = 1;
    MessageRecorder messages;
    File log(std::tmpfile(), std::fclose);
    FILE* before = guiLog;
    guiLog = log.get();
    {
        // The inner scope destroys the pane while the recorder and the temporary log are still in
        // place.
        ShownMap map([](Draw& draw) {
            draw.beginFrame();
            draw.drawRect(0, 0, 10, 10);
            draw.endFrame();
        });
        map.area.grabFramebuffer();
        EXPECT_EQ(map.draw.hglrc, nullptr);
        map.area.update();
        QApplication::processEvents();
    }
    // Restored before the temporary log closes at the end of the test.
    guiLog = before;
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "bSetupPixelFormat");
    EXPECT_EQ(messages.messages[0].text, "ChoosePixelFormat failed");
    EXPECT_NE(streamBytes(log.get()).find("bSetupPixelFormat error: ChoosePixelFormat failed\n"), std::string::npos);
    // The pane was asked to paint on show, on the grab and on the update, yet the context was
    // requested only once.
    EXPECT_EQ(gl.callsOf("choosePixelFormat").size(), 1u);
    EXPECT_TRUE(gl.shapes.empty());
    EXPECT_EQ(gl.swaps, 0);
}

} // namespace
