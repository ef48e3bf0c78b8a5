// What the user built in the navigation section, on the real main window's map pane of the
// Demo, drawn and picked through the installed layer drawing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLWidget>

#include "database/Database.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/forms/TFPlanProp.h"
#include "navigation/rnav/RNavRep.h"
#include "navigation/rnav/forms/TRNavItemProp.h"
#include "terrain/TerrainRep.h"
#include "TestPaths.h"
#include "DemoOnDisplay.h"
#include "MapPane.h"

namespace {

class NavigationOnMap : public DemoOnDisplay {
protected:
    // Runs after a failed assertion too, so a test that stops early leaves no windows or data
    // behind. The editors are closed before the plans and navaids they show are cleared.
    ~NavigationOnMap() override
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<TFPlanProp*>(top) || dynamic_cast<TRNavItemProp*>(top))
                top->close();
        database().navigation.fplans.clear();
        database().navigation.rnav.clear();
    }
    // A plan of points at pane pixels (x, y from the bottom), projected on the Demo's terrain.
    FlightPlan* planThrough(std::initializer_list<std::pair<float, float>> pixels)
    {
        // The scenario is used without a test for null, so callers check currentScenario first.
        TerrainRep& terrain = *currentScenario->terrain;
        FlightPlan* plan = database().navigation.fplans.create(0, 0, "Route");
        for (const auto& [x, y] : pixels) {
            auto* point = new FlightPoint(plan);
            point->terminator = PT_TF;
            // The pixel is turned into a world position with the terrain's present view, so the
            // plan fits the pane only as long as that view stays.
            point->pos = terrain.toWorld(x, y);
            plan->points.addElem(point, 0);
        }
        // Both steps come after the last point is added: the points get their numbers, then their
        // place on the screen is worked out from their world positions.
        plan->renumber();
        plan->reproject(&terrain);
        return plan;
    }
};

TEST_F(NavigationOnMap, AFreshInstallationDrawsALoadedFlightPlanAndADoubleClickOnALegOpensIt)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    ASSERT_TRUE(database().plugins.bound(Plugin::kFlightPlanDraw));
    const int w = map->width();
    const int h = map->height();
    // Taken before the plan exists, so a difference between the two frames comes from the plan's
    // drawing.
    const QImage before = map->grabFramebuffer();
    // The first leg runs level at 80% of the height, from 20% to 80% of the width, and the second
    // goes straight down at 80% of the width. The middles of the legs are checked, which lie on no
    // point.
    FlightPlan* plan = planThrough({{w * 0.2f, h * 0.8f}, {w * 0.8f, h * 0.8f}, {w * 0.8f, h * 0.2f}});
    const QImage after = map->grabFramebuffer();
    ASSERT_FALSE(after.isNull());
    // The frames' rows run from the top.
    EXPECT_TRUE(changedNear(before, after, w / 2, h - static_cast<int>(h * 0.8f))) << "the first leg";
    EXPECT_TRUE(changedNear(before, after, static_cast<int>(w * 0.8f), h / 2)) << "the second leg";

    // This position counts from the bottom, like the plan's, while the rows of the frames above
    // count from the top. The middle of the leg is clicked, so it is the line that gets picked and
    // not a point.
    doubleClickMap(*main_, fromBottom(*main_, w / 2, static_cast<int>(h * 0.8f)));
    QApplication::processEvents();
    EXPECT_GE(plan->selected, 1);
    auto* editor = dynamic_cast<TFPlanProp*>(plan->win);
    ASSERT_NE(editor, nullptr) << "the double click opens the plan's editor";
    EXPECT_TRUE(editor->isVisible());
}

// The navigation display over the navigation data of the ARINC 424 examples, the Demo's view
// its first navaid moved into the Demo's view: the navaid shows, and a double click on it opens its window.
TEST_F(NavigationOnMap, TheNavigationDisplayDrawsANavaidAndADoubleClickOpensItsWindow)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    ASSERT_TRUE(database().plugins.bound(Plugin::kRNavDraw));
    RNavRep& rnav = database().navigation.rnav;
    ASSERT_EQ(rnav.open(testPath("ARINC_RNAV").c_str()), 1);
    rnav.process();
    // The navaid layer is switched on and given a symbol mode before the frames are taken, so
    // there is a symbol to find.
    rnav.settings.switches[SW_NAVAIDS] = 1;
    rnav.settings.displays[DSP_NAVAIDS].symbolMode = 3;
    currentScenario->setMapFocus(ScnRep::kFocusRNav);
    TerrainRep& terrain = *currentScenario->terrain;
    // The first navaid is moved to 40% of the width and 60% of the height. Its screen position is
    // out of date until the reproject below.
    GeoRefNavaid& navaid = *rnav.geoRef()->navaids[0];
    const WCoord middle = terrain.toWorld(map->width() * 0.4f, map->height() * 0.6f);
    navaid.lat = middle.getLat();
    navaid.lon = middle.getLon();
    // Hidden for the first frame and shown for the second, with nothing else changed between them,
    // so the difference is the navigation display alone.
    rnav.hidden = 1;
    currentScenario->reproject(0);
    const QImage before = map->grabFramebuffer();
    rnav.hidden = 0;
    const QImage after = map->grabFramebuffer();
    const int x = static_cast<int>(navaid.link.screenX);
    const int y = static_cast<int>(navaid.link.screenY);
    // Keeps the symbol clear of the pane's edges, so the probes up to 3 pixels around it stay
    // inside the picture.
    ASSERT_TRUE(x > 5 && x < map->width() - 5 && y > 5 && y < map->height() - 5) << x << ", " << y;
    // The screen position counts from the bottom and image rows from the top: in a pane 600 high,
    // a y of 360 is row 240.
    const int row = map->height() - y;
    bool drawn = false;
    // Probes along a small cross, because a symbol need not paint its own centre.
    for (int d = -3; d <= 3 && !drawn; ++d)
        drawn = changedNear(before, after, x + d, row) || changedNear(before, after, x, row + d);
    EXPECT_TRUE(drawn) << "the navaid's symbol";

    doubleClickMap(*main_, fromBottom(*main_, x, y));
    QApplication::processEvents();
    EXPECT_EQ(rnav.selected(), &navaid);
    bool opened = false;
    // The window is found by its type among the visible top-level windows, since the navaid is not
    // asked for it here.
    for (QWidget* top : QApplication::topLevelWidgets())
        opened = opened || (dynamic_cast<TRNavItemProp*>(top) && top->isVisible());
    EXPECT_TRUE(opened) << "the navaid's item window";
}

} // namespace
