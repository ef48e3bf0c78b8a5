/*
 * Paints and picks flight plans in a data folder that holds no pictures, where the page still has
 * to show names and react to the mouse.
 */
#include <gtest/gtest.h>

#include "core/CanvasRecorder.h"
#include "database/MainHooksRecorder.h"
#include "database/SharedBitmap.h"
#include "navigation/flightplan/FPlanList.h"
#include "navigation/flightplan/FlightPlan.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

// Without the pictures of the flight-plan page; in the program that has no pictures.
namespace {

TEST(FPlanIconlessTest, WithoutPicturesThePageDrawsNoPictureAndABoxIsTenPixelsAroundThePoint)
{
    IdCounter ids;
    GuiLogCapture log;
    MainHooksRecorder hooks;
    // An empty list of files gives a folder without pictures. The asserts below make sure that
    // none is left loaded.
    DataFolder data{std::initializer_list<const char*>()};
    lookForMissingBitmaps();
    ASSERT_FALSE(resourceBitmap("fplan.bmp").loaded);
    ASSERT_FALSE(resourceBitmap("map.bmp").loaded);
    FPlanList list;
    CanvasRecorder canvas;
    list.paint(&canvas);
    EXPECT_TRUE(canvas.callsOf("drawBitmap").empty());

    FlightPlan* plan = list.create(100, 100, "A");
    plan->select(1);
    canvas.clear();
    list.paint(&canvas);
    EXPECT_TRUE(canvas.callsOf("drawBitmap").empty());
    EXPECT_EQ(canvas.texts().back(), "A");
    // With no picture size the box runs from 95 to 105 both ways, edges excluded: 96 and 104 hit,
    // 105 misses.
    EXPECT_EQ(list.pointedBy(96, 104, 1118, nullptr), plan);
    EXPECT_EQ(list.pointedBy(105, 100, 1118, nullptr), nullptr);
}

} // namespace
