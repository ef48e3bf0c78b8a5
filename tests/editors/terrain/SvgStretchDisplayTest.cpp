// The SVG map stretched onto the terrain by the vector-graphics page, as the map pane paints it
// through slot 6 with the layer drawing; the picture is kept in the build folder.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>

#include "TestPaths.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "editors/terrain/SvgTab.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "terrain/TerrainRep.h"
#include "tests/plugins/LayerPane.h"

namespace {

class SvgOnPane : public ::testing::Test {
protected:
    // The question is asked as after start-up.
    SvgOnPane() { startingUp = 0; }
    ~SvgOnPane() override
    {
        startingUp = startedUp_;
        database().plugins.calls[6].bindFunction(nullptr);
    }

private:
    int startedUp_ = startingUp;
};

TEST_F(SvgOnPane, TheStretchedDrawingCoversTheTerrainOnTheMapPane)
{
    constexpr int kSide = 200;
    Pane pane(kSide, kSide);
    TerrainRep terrain;
    terrain.setSize(kSide, kSide);
    terrain.setSize(1000.0f, 1000.0f);
    SvgMapRep& map = terrain.svgMap;
    ASSERT_EQ(map.addLayer(fixturePath("/terrain/svg/two_paths.svg").c_str(), WCoord(WC_XYZ, 0, 0, 0)), 1);
    map.file = "two_paths.vgm";
    database().plugins.calls[6].bindFunction(layerdraw::SvgMapDraw);

    LayersEditor editor;
    editor.setTerrain(&terrain);
    SvgTab tab(editor);
    MessageRecorder messages;
    messages.script({{1, 0}});
    tab.stretch();
    ASSERT_EQ(messages.shown("question").size(), 1u);

    pane.show([&](Draw& draw) { terrain.drawOnMap(&draw); });
    const QImage frame = pane.area.grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    std::filesystem::create_directories(std::filesystem::path(testPath("SVG_GRAB_FILE")).parent_path());
    EXPECT_TRUE(frame.save(QString::fromUtf8(testPath("SVG_GRAB_FILE"))));

    // The drawing's blue strokes reach from one side of the terrain to the other.
    int left = kSide;
    int right = -1;
    int bottom = kSide;
    int top = -1;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (near(pane.at(x, y), Rgb{0, 0, 255})) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    const float lowX = terrain.toScreenX(-500.0);
    const float highX = terrain.toScreenX(500.0);
    ASSERT_GE(right, 0) << "nothing drawn";
    EXPECT_NEAR(left, lowX, 3);
    EXPECT_NEAR(right, highX, 3);
    EXPECT_GT(top - bottom, (highX - lowX) * 0.8f);
}

} // namespace
