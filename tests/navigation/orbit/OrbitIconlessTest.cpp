/*
 * Checks hits, rectangle selection and drawing of an orbit whose picture cannot be loaded: it is
 * then reduced to a small box around its point, and only its name is drawn.
 */
#include <gtest/gtest.h>

#include "core/CanvasRecorder.h"
#include "database/MainHooksRecorder.h"
#include "database/SharedBitmap.h"
#include "navigation/orbit/OrbitList.h"
#include "navigation/orbit/OrbitRep.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

// Without the pictures of the orbit page; a program of its own, as a picture once found is
// kept for the run.
namespace {

TEST(OrbitIconlessTest, WithoutPicturesAnOrbitsBoxIsTenPixelsAroundItsPoint)
{
    IdCounter ids;
    GuiLogCapture log;
    MainHooksRecorder hooks;
    DataFolder data{std::initializer_list<const char*>()};
    lookForMissingBitmaps();
    // The expected numbers hold only without a picture, so a picture found after all ends the test
    // here.
    ASSERT_FALSE(resourceBitmap("orbit.bmp").loaded);
    OrbitList list;
    OrbitRep* orbit = list.create(100, 100, 0, "A");
    // The box runs from 95 to 105 and its edges miss: 96 and 104 hit, 95 and 105 do not.
    const struct {
        int x, y;
        bool hit;
    } cases[] = {{95, 100, false}, {96, 100, true}, {104, 104, true}, {105, 100, false}, {100, 105, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(list.pointedBy(c.x, c.y, 1118, nullptr), c.hit ? orbit : nullptr);
    }
    // The whole box must lie strictly inside the rectangle, so a left edge at 95 fails and 94
    // selects.
    EXPECT_EQ(list.selectInRect(95, 94, 106, 106), 0);
    EXPECT_EQ(list.selectInRect(94, 94, 106, 106), 1);

    CanvasRecorder canvas;
    list.drawDiagram(&canvas);
    EXPECT_TRUE(canvas.callsOf("drawBitmap").empty());
    EXPECT_EQ(canvas.texts().back(), "A");
}

} // namespace
