/*
 * Draws the terrain page into a recording canvas and compares the result with terrainPageIcons,
 * the shared list that drawing fills and the lookup by point answers from. A test therefore draws
 * first and asks for a point afterwards. The list and the diagram offset outlive a test, so the
 * fixture puts both back after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "launch/DiagramOffset.h"
#include "terrain/TerrainLayers.h"
#include "terrain/TerrainPage.h"
#include "terrain/TerrainRep.h"

namespace {

class TerrainPageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        setDiagOffset(0, 0);
        terrainPageIcons.clear();
    }
    // The middle of the icon drawn with that answer.
    static std::pair<int, int> middleOf(int answer)
    {
        for (const TerrainPageIcon& icon : terrainPageIcons)
            if (icon.answer == answer)
                return {(icon.x0 + icon.x1) / 2, (icon.y0 + icon.y1) / 2};
        // ADD_FAILURE marks the test as failed but lets it run on, so a pair still has to be
        // returned.
        ADD_FAILURE() << "no icon " << answer;
        return {-1000, -1000};
    }
};

TEST_F(TerrainPageTest, ThePageDrawsElevenBoxesWithTheirCaptions)
{
    CanvasRecorder canvas;
    TerrainRep::text(&canvas);
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"Terrain", "Terrain Builder", "RasterMaps", "WebMaps",
                                                        "Elevations", "WireFrames", "OpenFlight", "Arc/Info",
                                                        "NavChart", "CoastLines", "VectorGraphics"}));
    const std::vector<CanvasRecorder::Call> boxes = canvas.callsOf("rectangle");
    ASSERT_EQ(boxes.size(), 11u);
    ASSERT_EQ(terrainPageIcons.size(), 11u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TerrainPageIcon& icon = terrainPageIcons[i];
        EXPECT_EQ(boxes[i].args, (std::vector<int>{icon.x0, icon.y0, icon.x1, icon.y1})) << i;
        EXPECT_EQ(icon.x1 - icon.x0, 64);
        EXPECT_EQ(icon.y1 - icon.y0, 64);
        EXPECT_EQ(icon.y0, terrainPageIcons[0].y0) << "one row";
        if (i > 0)
            EXPECT_GT(icon.x0, terrainPageIcons[i - 1].x1) << "apart";
    }
    std::vector<int> answers;
    for (const TerrainPageIcon& icon : terrainPageIcons)
        answers.push_back(icon.answer);
    EXPECT_EQ(answers, (std::vector<int>{0, 1, 45, 136, 51, 95, 74, 66, 94, 57, 137}));

    // Drawn again, the page keeps one box per icon.
    TerrainRep::text(&canvas);
    EXPECT_EQ(terrainPageIcons.size(), 11u);
}

TEST_F(TerrainPageTest, TheIconTestAnswersTheIconUnderThePoint)
{
    // The offset has to be set before the drawing, which adds it to the canvas calls only: a box
    // kept at x0 is drawn at x0 + 30, and points are looked up without it.
    setDiagOffset(30, 40);
    CanvasRecorder canvas;
    TerrainRep::text(&canvas);
    // Drawn at the offset, the boxes are kept in page pixels.
    EXPECT_EQ(canvas.callsOf("rectangle")[0].args[0], terrainPageIcons[0].x0 + 30);
    EXPECT_EQ(canvas.callsOf("rectangle")[0].args[1], terrainPageIcons[0].y0 + 40);
    const auto [tx, ty] = middleOf(kTerrainIcon);
    const auto [bx, by] = middleOf(kTerrainBuilderIcon);
    const auto [ex, ey] = middleOf(kElevationLayer);
    struct Case {
        int x, y;
        int answer;
    };
    // The fourth point is the corner x0, y1 of the fifth icon, so the border belongs to the box.
    // The last two lie 5 pixels beside the first box and 30 past its y1, and get -1, the answer
    // for no icon.
    const Case cases[] = {
        {bx, by, 1},
        {tx, ty, 0},
        {ex, ey, 51},
        {terrainPageIcons[4].x0, terrainPageIcons[4].y1, 51},
        {terrainPageIcons[0].x1 + 5, ty, -1},
        {tx, terrainPageIcons[0].y1 + 30, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terrainPageIconAt(nullptr, c.x, c.y), c.answer) << c.x << "," << c.y;
}

} // namespace
