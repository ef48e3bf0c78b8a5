/*
 * Checks the whole-pixel diagram offset and the lock and freeze marks drawn on a diagram. The
 * marks test points BRINDLEX_DATA at a temporary folder, draws once with no bitmaps there and once
 * after copying them in, and a recording canvas shows what was drawn. At their end the tests set
 * the offset back to zero and unset the variable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "TestPaths.h"
#include "TestFiles.h"
#include "core/CanvasRecorder.h"
#include "core/Str.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"

namespace {

TEST(DiagramMarksTest, OffsetsAreWholePixelsTowardZero)
{
    // 1e12 does not fit an int and is held at INT_MAX or INT_MIN. 0.4 and -0.6 both become 0, so
    // that pair does not count as scrolled.
    const struct {
        double x, y;
        int px, py, scrolled;
    } cases[] = {{12.7, -3.2, 12, -3, 1}, {0.4, -0.6, 0, 0, 0}, {-0.9, 5.0, 0, 5, 1}, {1e12, -1e12, INT_MAX, INT_MIN, 1}};
    for (const auto& c : cases) {
        setDiagOffset(c.x, c.y);
        EXPECT_EQ(getDiagOffsetX(), c.px) << c.x;
        EXPECT_EQ(getDiagOffsetY(), c.py) << c.y;
        EXPECT_EQ(isDiagOffset(), c.scrolled) << c.x;
    }
    setDiagOffset(0, 0);
}

TEST(DiagramMarksTest, MarksAreDrawnFromTheResourceFolderWhenTheyExist)
{
    TempDir data;
    std::filesystem::create_directories(data.file("Resource"));
    setenv("BRINDLEX_DATA", data.path().c_str(), 1);
    freeGlobalStrings();

    CanvasRecorder canvas;
    drawLockIcon(&canvas, 10, 20, 1.5f);
    drawFreezeIcon(&canvas, 10, 20);
    EXPECT_TRUE(canvas.calls().empty());

    for (const char* file : {"lock.bmp", "freeze.bmp"})
        std::filesystem::copy_file(stagedPath("/Data/Resource/catalog.bmp"), data.file("Resource/") + file);
    lookForMissingBitmaps();
    drawLockIcon(&canvas, 10, 20, 1.5f);
    drawFreezeIcon(&canvas, 10, 20);
    auto bitmaps = canvas.callsOf("drawBitmap");
    ASSERT_EQ(bitmaps.size(), 2u);
    // The lock's place is scaled: 10 and 20 times 1.5 give 15 and 30.
    EXPECT_EQ(bitmaps[0].args, (std::vector<int>{15, 30}));
    EXPECT_EQ(bitmaps[0].text, data.file("Resource/lock.bmp"));
    EXPECT_EQ(bitmaps[1].args, (std::vector<int>{10, 20}));
    EXPECT_EQ(bitmaps[1].text, data.file("Resource/freeze.bmp"));

    unsetenv("BRINDLEX_DATA");
    freeGlobalStrings();
}

} // namespace
