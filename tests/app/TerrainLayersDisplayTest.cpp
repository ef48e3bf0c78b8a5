#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLWidget>

#include <array>
#include <filesystem>
#include <vector>

#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "DemoOnDisplay.h"

namespace {

struct LayerCall {
    int slot;
    Draw* draw;
    void* layer;
    bool operator==(const LayerCall&) const = default;
};

std::vector<LayerCall>& drawn()
{
    static std::vector<LayerCall> made;
    return made;
}

template <int Slot>
int recordDraw(Draw* draw, void* layer, int code)
{
    if (code == 0)
        drawn().push_back({Slot, draw, layer});
    return 0;
}

constexpr int kLayerSlots[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};

class TerrainLayersOnDisplay : public DemoOnDisplay {
protected:
    ~TerrainLayersOnDisplay() override
    {
        for (int slot : kLayerSlots)
            database().plugins.calls[slot] = nullptr;
    }
    static void bindSlots()
    {
        Plugin& plugins = database().plugins;
        plugins.calls[0] = recordDraw<0>;
        plugins.calls[1] = recordDraw<1>;
        plugins.calls[2] = recordDraw<2>;
        plugins.calls[3] = recordDraw<3>;
        plugins.calls[4] = recordDraw<4>;
        plugins.calls[5] = recordDraw<5>;
        plugins.calls[6] = recordDraw<6>;
        plugins.calls[8] = recordDraw<8>;
        plugins.calls[9] = recordDraw<9>;
    }
};

// The map pane's own paint hands the Demo's elevation, read from a real DTED cell, to its slot
// with the main drawing, and no layer without data.
TEST_F(TerrainLayersOnDisplay, TheMapPaintHandsTheLoadedElevationToItsSlot)
{
    std::filesystem::create_directories(install_.file("Data/Elev"));
    std::filesystem::copy_file(BRX_FIXTURES "/terrain/dted0/w122_n37.dt0", install_.file("Data/Elev/w122_n37.dt0"));
    TMainApp& main = startedWindow();
    auto* map = main.findChild<QOpenGLWidget*>(QStringLiteral("MapArea"));
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ScnRep* scenario = currentScenario;
    ASSERT_NE(scenario, nullptr);
    TerrainRep& terrain = *scenario->terrain;
    ASSERT_EQ(terrain.elevation.open("w122_n37.dt0"), 1);
    bindSlots();
    drawn().clear();
    const QImage frame = map->grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    ASSERT_FALSE(drawn().empty());
    for (const LayerCall& call : drawn())
        EXPECT_EQ(call, (LayerCall{8, &main.mainDraw, &terrain.elevation}));

    // Closed, the layer is no longer handed to its slot.
    terrain.elevation.close();
    drawn().clear();
    EXPECT_FALSE(map->grabFramebuffer().isNull());
    EXPECT_TRUE(drawn().empty());
}

} // namespace
