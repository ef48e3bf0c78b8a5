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
#include "terrain/TerrainRep.h"
#include "DemoOnDisplay.h"
#include "MapPane.h"

namespace {

class NavigationOnMap : public DemoOnDisplay {
protected:
    ~NavigationOnMap() override
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (dynamic_cast<TFPlanProp*>(top))
                top->close();
        database().navigation.fplans.clear();
    }
    // The window of the installation's drawing, its map pane on show.
    QOpenGLWidget* startedMap()
    {
        installLayerDrawing();
        main_ = &startedWindow();
        auto* map = main_->findChild<QOpenGLWidget*>(QStringLiteral("MapArea"));
        if (map && currentScenario)
            currentScenario->setMapFocus(ScnRep::kFocusTerrain);
        return map;
    }
    // A plan of points at pane pixels (x, y from the bottom), projected on the Demo's terrain.
    FlightPlan* planThrough(std::initializer_list<std::pair<float, float>> pixels)
    {
        TerrainRep& terrain = *currentScenario->terrain;
        FlightPlan* plan = database().navigation.fplans.create(0, 0, "Route");
        for (const auto& [x, y] : pixels) {
            auto* point = new FlightPoint(plan);
            point->terminator = PT_TF;
            point->pos = terrain.toWorld(x, y);
            plan->points.addElem(point, 0);
        }
        plan->renumber();
        plan->reproject(&terrain);
        return plan;
    }

    TMainApp* main_ = nullptr;
};

// Whether the colour of any pixel of the 3 x 3 block round (x, y) changed between the frames.
bool changedNear(const QImage& before, const QImage& after, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (before.pixel(x + dx, y + dy) != after.pixel(x + dx, y + dy))
                return true;
    return false;
}

TEST_F(NavigationOnMap, AFreshInstallationDrawsALoadedFlightPlanAndADoubleClickOnALegOpensIt)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    ASSERT_TRUE(database().plugins.bound(Plugin::kFlightPlanDraw));
    const int w = map->width();
    const int h = map->height();
    const QImage before = map->grabFramebuffer();
    FlightPlan* plan = planThrough({{w * 0.2f, h * 0.8f}, {w * 0.8f, h * 0.8f}, {w * 0.8f, h * 0.2f}});
    const QImage after = map->grabFramebuffer();
    ASSERT_FALSE(after.isNull());
    // The frames' rows run from the top.
    EXPECT_TRUE(changedNear(before, after, w / 2, h - static_cast<int>(h * 0.8f))) << "the first leg";
    EXPECT_TRUE(changedNear(before, after, static_cast<int>(w * 0.8f), h / 2)) << "the second leg";

    doubleClickMap(*main_, fromBottom(*main_, w / 2, static_cast<int>(h * 0.8f)));
    QApplication::processEvents();
    EXPECT_GE(plan->selected, 1);
    auto* editor = dynamic_cast<TFPlanProp*>(plan->win);
    ASSERT_NE(editor, nullptr) << "the double click opens the plan's editor";
    EXPECT_TRUE(editor->isVisible());
}

} // namespace
