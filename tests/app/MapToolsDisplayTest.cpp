// The map tools and inset panels on the real main window's map pane of the Demo, drawn through
// the installed layer drawing: the tools while dragged and gone at Escape, the insets while shown.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QOpenGLWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "app/shell/DialogRegistry.h"
#include "DemoOnDisplay.h"
#include "MapPane.h"

namespace {

// Adds nothing to the Demo fixture and serves to group these tests under a name of their own.
class MapToolsOnMap : public DemoOnDisplay {};

TEST_F(MapToolsOnMap, ADragOfEachToolDrawsItsLineAndEscapeRemovesIt)
{
    static constexpr const char* kTools[] = {"sl_sline", "sl_slos", "sl_saos"};
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    // The lines are drawn through the installed drawing plugin. Unbound, no tool would show and
    // the image checks would fail for a misleading reason.
    ASSERT_TRUE(database().plugins.bound(Plugin::kScenDraw));
    const int w = map->width();
    const int h = map->height();
    // The drag is level and passes the middle of the pane, so the tool's line is bound to cross
    // the place where the images are compared.
    const QPoint from{w / 4, h / 2};
    const QPoint to{w * 3 / 4, h / 2};
    const QPoint middle{w / 2, h / 2};
    for (const char* name : kTools) {
        SCOPED_TRACE(name);
        auto* button = main_->TB_Scn->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        // Taken anew for each tool before its button is clicked, so the comparison isolates what
        // this tool adds.
        const QImage before = map->grabFramebuffer();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(button->isChecked());
        dragOnMap(*main_, Qt::LeftButton, {from, middle, to});
        const QImage drawn = map->grabFramebuffer();
        // Ten pixels right of the middle is still on the line, as the drag runs on to three
        // quarters of the width.
        EXPECT_TRUE(changedNear(before, drawn, middle.x() + 10, middle.y())) << "the tool's drawing";

        QTest::keyClick(main_->MapArea, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(button->isChecked());
        const QImage ended = map->grabFramebuffer();
        // Compared with the image from before the tool, not with the drawn one: the place must
        // look as it did at first.
        EXPECT_FALSE(changedNear(before, ended, middle.x() + 10, middle.y())) << "Escape removes it";
    }
}

// The view menu's entry, ticked as the user ticks it.
void tick(TMainApp& main, const char* name)
{
    auto* item = main.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(item, nullptr) << name;
    // trigger() toggles a checkable action, so the item has to be unticked beforehand. A failed
    // ASSERT in this helper ends the helper alone, and the calling test goes on.
    item->trigger();
    ASSERT_TRUE(item->isChecked()) << name;
}

TEST_F(MapToolsOnMap, TheOverviewShowsAndAPressInItMovesTheViewsCentre)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    ASSERT_TRUE(database().plugins.bound(Plugin::kOvrlyDraw));
    TerrainRep& terrain = *currentScenario->terrain;
    const QImage before = map->grabFramebuffer();
    tick(*main_, "MM_ViewOV");
    const QImage shown = map->grabFramebuffer();
    EXPECT_TRUE(changedNear(before, shown, 5, 5)) << "the overview's corner";

    // Works out the world point under the middle of the view afresh at each call, so it has to be
    // called after a click to see that click's effect.
    const auto centre = [&] { return terrain.toWorld(terrain.width * 0.5f, terrain.height * 0.5f); };
    // Fifty pixels in from either side of the panel, both at half its height. The two presses thus
    // differ in x alone, and the view's centre should too.
    const float left = main_->mainDraw.overviewPanel.x0 + 50.0f;
    const float right = main_->mainDraw.overviewPanel.x1 - 50.0f;
    const float middle = (main_->mainDraw.overviewPanel.y0 + main_->mainDraw.overviewPanel.y1) * 0.5f;
    clickMap(*main_, fromBottom(*main_, int(left), int(middle)));
    const WCoord west = centre();
    clickMap(*main_, fromBottom(*main_, int(right), int(middle)));
    const WCoord east = centre();
    EXPECT_LT(west.x, east.x) << "the view follows the presses";
    // The tolerance grows with the coordinate, and the added 1 keeps it usable when y is close to
    // zero.
    EXPECT_NEAR(west.y, east.y, 1e-3 * std::abs(west.y) + 1.0);
}

TEST_F(MapToolsOnMap, TheAltitudeScaleShowsAndADoubleClickOnItOpensTheVerticalViewsDialog)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    QDialog* dialog = DialogRegistry::startupFormOf("TVertViewProp");
    ASSERT_NE(dialog, nullptr);
    // Hidden first, so that being visible at the end can only come from the double click.
    dialog->hide();
    const QImage before = map->grabFramebuffer();
    tick(*main_, "MM_ViewVV");
    const QImage shown = map->grabFramebuffer();
    const AltitudePanel& panel = main_->mainDraw.scalePanel;
    // The middle of the panel in whole pixels: the sum is cut to an integer and then halved, so
    // edges at 10 and 21 give 15. Panel edges count y from the bottom, hence the conversion.
    const QPoint inside = fromBottom(*main_, int(panel.x0 + panel.x1) / 2, int(panel.y0 + panel.y1) / 2);
    EXPECT_TRUE(changedNear(before, shown, inside.x(), inside.y())) << "the scale panel";

    doubleClickMap(*main_, inside);
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    dialog->hide();
}

TEST_F(MapToolsOnMap, TheLineOfSightDrawsTheGroundsProfileInItsPanel)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    const QImage before = map->grabFramebuffer();
    QTest::mouseClick(main_->TB_Scn->findChild<QToolButton*>(QStringLiteral("sl_slos")), Qt::LeftButton);
    const int w = map->width();
    const int h = map->height();
    dragOnMap(*main_, Qt::LeftButton, {{w / 4, h / 4}, {w * 3 / 4, h / 4}});
    const QImage drawn = map->grabFramebuffer();
    const ProfilePanel& panel = main_->mainDraw.profilePanel;
    // Checked before the panel's edges are used, as the place compared below is worked out from
    // them.
    ASSERT_TRUE(panel.shown);
    const QPoint inside = fromBottom(*main_, int(panel.x0 + panel.x1) / 2, int(panel.y0 + panel.y1) / 2);
    EXPECT_TRUE(changedNear(before, drawn, inside.x(), inside.y())) << "the profile panel";
    // Ends the tool, and the dialog is hidden if it exists, so the next test finds the main window
    // without either.
    QTest::keyClick(main_->MapArea, Qt::Key_Escape);
    if (QDialog* dialog = DialogRegistry::startupFormOf("TVertViewProp"))
        dialog->hide();
}

} // namespace
