/*
 * Shows the overview window on a real display and judges it by the frame read back from its OpenGL
 * area. Both tests start the main window first, then fetch the form from the registry, show it and
 * let it paint before the frame is grabbed. The global currentScenario decides the picture: one
 * plain colour without a scenario, a drawn map with one. Both pictures are also saved.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QTest>

#include "TestPaths.h"
#include "app/shell/DialogRegistry.h"
#include "map/forms/TOverview.h"
#include "model/scenario/ScnRep.h"
#include "DemoOnDisplay.h"

namespace {

// The overview, a start-up form, shown on the display and painted; its frame as read back.
class OverviewOnDisplay : public DemoOnDisplay {
protected:
    TOverview* shownOverview()
    {
        auto* overview = dynamic_cast<TOverview*>(DialogRegistry::startupFormOf("TOverview"));
        EXPECT_NE(overview, nullptr);
        if (!overview)
            return nullptr;
        overview->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(overview));
        // Exposure alone does not mean that the painting is done; these rounds let the queued
        // paint and resize events run before a frame is read.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        return overview;
    }
    static QImage frameOf(TOverview& overview)
    {
        auto* area = qobject_cast<QOpenGLWidget*>(overview.OvwArea);
        // Without an OpenGL area the image is null, which the tests assert on before they look at
        // pixels.
        return area ? area->grabFramebuffer() : QImage();
    }
};

TEST_F(OverviewOnDisplay, WithoutAScenarioTheOverviewShowsTheClearedFrameOnly)
{
    startedWindow();
    // Cleared only after the start, because the started window comes with a scenario, as the other
    // test asserts.
    currentScenario = nullptr;
    TOverview* overview = shownOverview();
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->windowTitle(), QStringLiteral("Overview Window"));
    ASSERT_TRUE(overview->hasContext()) << "no OpenGL on this display";
    const QImage frame = frameOf(*overview);
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame.save(QString::fromStdString(testPath("OVERVIEW_PICTURES", "/overview_empty.png"))));
    EXPECT_TRUE(oneColour(frame));
    EXPECT_EQ(frame.pixelColor(0, 0), QColor(Qt::white)) << "the colour the context was made with";
}

TEST_F(OverviewOnDisplay, WithAScenarioTheOverviewDrawsItsMapInTheMapsShareGroup)
{
    TMainApp& main = startedWindow();
    ASSERT_NE(currentScenario, nullptr);
    auto* map = main.findChild<QOpenGLWidget*>(QStringLiteral("MapArea"));
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    TOverview* overview = shownOverview();
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(overview->hasContext());
    EXPECT_STREQ(overview->ogl_ovw.name, "ogl_ovw");
    EXPECT_NE(overview->ogl_ovw.hglrc, main.mainDraw.hglrc) << "a context of its own";
    auto* area = qobject_cast<QOpenGLWidget*>(overview->OvwArea);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->context(), nullptr);
    // Two contexts can use each other's textures and display lists only within one share group, so
    // the overview needs this although its context is its own.
    EXPECT_EQ(area->context()->shareGroup(), map->context()->shareGroup());
    const QImage frame = frameOf(*overview);
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame.save(QString::fromStdString(testPath("OVERVIEW_PICTURES", "/overview.png"))));
    EXPECT_FALSE(oneColour(frame)) << "the scenario's grid and entities";
}

} // namespace
