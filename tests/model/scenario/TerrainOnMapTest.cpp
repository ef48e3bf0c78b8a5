/*
 * Checks how a scenario's terrain calls its map layers through a numbered table of plugin slots,
 * with recording slots bound to it. The fixture binds the slots and gives the terrain a view and a
 * mouse record; the tests then paint, clear, start up, hit test or send layer events. Where slots
 * are involved, the shared list of recorded calls is compared with an expected list of slot, view,
 * layer and code. That list grows until it is cleared, so a test with several checks empties it in
 * between.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "map/Draw.h"
#include "terrain/ArcInfDb.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"
#include "RuntimeFixture.h"
#include "tests/support/LayerSlots.h"
#include "tests/support/TestFiles.h"

namespace {

using layer_slots::hitAreas;

class TerrainOnMapTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        layer_slots::bind(db.plugins);
        view.mouseRecord = &mouse;
        terrain().setView(&view);
        // The int overload sets the pane in pixels, the float one the ground covered. Without the
        // f the second call would resize the pane instead.
        terrain().setSize(400, 400);
        terrain().setSize(10000.0f, 10000.0f);
        scenario.mapFocus = ScnRep::kFocusTerrain;
        currentScenario = &scenario;
    }
    void TearDown() override
    {
        // The slots go first, so closing the layers finds none of them to call.
        layer_slots::unbind(db.plugins);
        terrain().closeAll();
        RuntimeTest::TearDown();
    }

    TerrainRep& terrain() { return *scenario.terrain; }
    // Every layer holding data, shown, the web map enabled.
    void loadAll()
    {
        TerrainRep& t = terrain();
        // A file name that is not empty is enough to mark a layer as holding data, so no real file
        // is needed. The web map goes by its enabled flag instead.
        for (TerrainLayer* layer : {static_cast<TerrainLayer*>(&t.elevation), static_cast<TerrainLayer*>(&t.raster),
                                    static_cast<TerrainLayer*>(&t.svgMap), static_cast<TerrainLayer*>(&t.wireFrame),
                                    static_cast<TerrainLayer*>(&t.navChart), static_cast<TerrainLayer*>(&t.arcInfo),
                                    static_cast<TerrainLayer*>(&t.openFlight), static_cast<TerrainLayer*>(&t.coastline)})
            layer->file = "loaded";
        t.webMap.enabled = 1;
    }
    // The calls of each slot with the code, in the order made.
    std::vector<LayerCall> expected(std::initializer_list<int> slots, int code)
    {
        TerrainRep& t = terrain();
        // The index is the slot number, not the paint position: slot 8 is the elevation, though it
        // is painted first. The null pointer keeps the place of slot 7, which has no layer here.
        const std::array<void*, 10> layers{&t.raster,   &t.webMap,    &t.arcInfo, &t.openFlight, &t.navChart,
                                           &t.wireFrame, &t.svgMap,   nullptr,    &t.elevation,  &t.coastline};
        std::vector<LayerCall> calls;
        for (int slot : slots)
            calls.push_back({slot, &view, layers[slot], code});
        return calls;
    }
    void pointAt(float x, float y)
    {
        mouse.pos[0] = x;
        mouse.pos[1] = y;
    }

    Draw view;
    MouseRecord mouse{};
};

TEST_F(TerrainOnMapTest, TheMapPaintCallsTheShownLayersWithDataInTheSimulationsOrder)
{
    struct Case {
        const char* what;
        std::function<void(TerrainRep&)> change;
        std::initializer_list<int> slots;
    };
    // With everything shown the order is 8, 0, 1, 6, 5, 4, 2, 3, 9. Each later row loses one slot
    // and keeps the rest in order; the globe view drops slot 0, just as hiding the raster does.
    const Case cases[] = {
        {"all nine", [](TerrainRep&) {}, {8, 0, 1, 6, 5, 4, 2, 3, 9}},
        {"hidden raster", [](TerrainRep& t) { t.raster.hidden = 1; }, {8, 1, 6, 5, 4, 2, 3, 9}},
        {"elevation without data", [](TerrainRep& t) { t.elevation.file.clear(); }, {0, 1, 6, 5, 4, 2, 3, 9}},
        {"web map disabled", [](TerrainRep& t) { t.webMap.enabled = 0; }, {8, 0, 6, 5, 4, 2, 3, 9}},
        {"web map hidden", [](TerrainRep& t) { t.webMapHidden = 1; }, {8, 0, 6, 5, 4, 2, 3, 9}},
        {"closed coastline", [](TerrainRep& t) { t.coastline.close(); }, {8, 0, 1, 6, 5, 4, 2, 3}},
        {"globe view", [this](TerrainRep&) { view.viewMode = Draw::kGlobeView; }, {8, 1, 6, 5, 4, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        // A case's change outlives it, so layers, flags and view mode are put back before the next
        // one.
        loadAll();
        terrain().raster.hidden = 0;
        terrain().webMapHidden = 0;
        view.viewMode = Draw::kPlanView;
        c.change(terrain());
        layer_slots::calls().clear();
        scenario.drawMap(&view);
        std::vector<LayerCall> made;
        for (const LayerCall& call : layer_slots::calls())
            if (call.slot != 7)
                made.push_back(call);
        EXPECT_EQ(made, expected(c.slots, 0)) << c.what;
    }
    view.viewMode = Draw::kPlanView;
    terrain().webMapHidden = 0;

    layer_slots::unbind(db.plugins);
    loadAll();
    layer_slots::calls().clear();
    scenario.drawMap(&view);
    EXPECT_TRUE(layer_slots::calls().empty());
}

TEST_F(TerrainOnMapTest, ClearingTheScenarioSendsSixteenOnceToEachLoadedLayer)
{
    terrain().elevation.file = "dem";
    terrain().arcInfo.file = "roads.geo";
    // Hiding a layer stops its painting but not the message about the clearing: slot 2 is still
    // expected below.
    terrain().arcInfo.hidden = 1;
    terrain().webMap.enabled = 1;
    scenario.clear();
    EXPECT_EQ(layer_slots::calls(), expected({8, 1, 2}, 16));

    // Emptied before closeAll(), so a call made by the closing itself would fail the check too.
    layer_slots::calls().clear();
    terrain().closeAll();
    scenario.clear();
    EXPECT_TRUE(layer_slots::calls().empty());
}

TEST_F(TerrainOnMapTest, StartUpLinksAndReprojectsEachLoadedLayerForTheZoom)
{
    ScnRep* opened = addScenario("Opened");
    TerrainRep& t = *opened->terrain;
    t.setSize(300, 200);
    t.centreX = t.centreY = 0.0f;
    t.setZoom(0.05f);
    t.arcInfo.file = "roads.geo";
    t.coastline.file = "coast.cst";
    t.arcInfo.autoLod = t.coastline.autoLod = 1;
    // 77 is a marker: a layer left alone still has it afterwards.
    t.arcInfo.lod = t.coastline.lod = 77;
    t.openFlight.autoLod = 1;
    t.openFlight.lod = 77;
    // A separate coastline reprojected at the same zoom supplies the expected step, so no number
    // is fixed here. Were that step 77 as well, an untouched layer would pass for a reprojected
    // one, hence the assertion.
    CoastDb coast;
    coast.reproject(t.getZoom(), 1117);
    ASSERT_NE(coast.lod, 77);

    db.initTerrains();
    // The Arc/Info layer thins by pane pixels: its manual step stays.
    EXPECT_EQ(t.arcInfo.lod, 77);
    EXPECT_EQ(t.coastline.lod, coast.lod);
    // 1117 re-centres the view on the pane.
    EXPECT_EQ(t.centreX, 150.0f);
    EXPECT_EQ(t.centreY, 100.0f);
    // A layer without a file is not reprojected.
    EXPECT_EQ(t.openFlight.lod, 77);
    EXPECT_TRUE(layer_slots::calls().empty());
}

TEST_F(TerrainOnMapTest, TheHitTestAsksTheLayersInReverseOrderAndTheFirstHitWins)
{
    loadAll();
    // Pixel rectangles by slot. Those of slots 0 and 9 overlap from 110 to 120, so (115, 115) lies
    // in both and (105, 105) in the raster's alone.
    hitAreas()[2] = {10, 10, 20, 20};
    hitAreas()[0] = {100, 100, 120, 120};
    hitAreas()[9] = {110, 110, 130, 130};

    pointAt(300, 300);
    EXPECT_EQ(terrain().hitTest(&view), 0);
    // A miss shows the full order, since a hit ends the round. It is the paint order reversed: the
    // layer painted last, on top, is asked first.
    EXPECT_EQ(layer_slots::calls(), expected({9, 3, 2, 4, 5, 6, 1, 0, 8}, 1));
    layer_slots::calls().clear();
    EXPECT_EQ(db.getAt(&view), 0);

    pointAt(115, 115);
    layer_slots::calls().clear();
    EXPECT_EQ(terrain().hitTest(&view), kCoastLayer);
    EXPECT_EQ(layer_slots::calls(), expected({9}, 1));
    pointAt(105, 105);
    EXPECT_EQ(terrain().hitTest(&view), kRasterLayer);

    pointAt(15, 12);
    EXPECT_EQ(terrain().hitTest(&view), kArcInfoLayer);
    // Reset after hitTest(), so the position checked below was written by db.getAt().
    terrain().arcInfo.queryRecord.position = WCoord();
    EXPECT_EQ(db.getAt(&view), kArcInfoLayer);
    const WCoord at = terrain().toWorld(15, 12);
    EXPECT_EQ(terrain().arcInfo.queryRecord.position.x, at.x);
    EXPECT_EQ(terrain().arcInfo.queryRecord.position.y, at.y);

    // A hidden layer is not asked.
    terrain().arcInfo.hidden = 1;
    layer_slots::calls().clear();
    EXPECT_EQ(terrain().hitTest(&view), 0);
    EXPECT_EQ(layer_slots::calls(), expected({9, 3, 4, 5, 6, 1, 0, 8}, 1));

    // Unbound slots are skipped.
    layer_slots::unbind(db.plugins);
    EXPECT_EQ(terrain().hitTest(&view), 0);
    EXPECT_EQ(db.getAt(&view), 0);
}

TEST_F(TerrainOnMapTest, TheTerrainIsUnderThePointerWithinItsArea)
{
    const ScreenPoint middle = terrain().toScreen(terrain().centre);
    pointAt(middle.x, middle.y);
    EXPECT_EQ(terrain().getAt(&view), &terrain());
    const ScreenPoint outside = terrain().toScreen(WCoord(WC_XYZ, 6000.0, 0.0, 0.0));
    pointAt(outside.x, outside.y);
    EXPECT_EQ(terrain().getAt(&view), nullptr);
    EXPECT_EQ(terrain().getAt(nullptr), nullptr);
}

TEST_F(TerrainOnMapTest, LayerEventsOpenOnlyFilesUnderTheLayersFolder)
{
    namespace fs = std::filesystem;
    const std::string elev = std::string(getDataDir()) + "/Elev";
    fs::create_directories(elev + "/sub");
    const std::string cell = fixturePath() + "/terrain/dted0/w122_n37.dt0";
    fs::copy_file(cell, elev + "/w122_n37.dt0");
    fs::copy_file(cell, elev + "/sub/w122_n37.dt0");
    TempDir outside;
    fs::copy_file(cell, outside.file("x.dt0"));
    // The link sits inside the folder and its name has no "..", so a check of the name alone would
    // accept it; its target is what lies outside.
    fs::create_symlink(outside.file("x.dt0"), elev + "/link.dt0");

    ElevRep& elevation = terrain().elevation;
    WebMapRep& web = terrain().webMap;
    struct Case {
        const char* event;
        int kind;
        const char* name;
        const char* elevationFile;  // after the event
        int webEnabled;
        bool refused;
    };
    // The rows build on each other's state. Kind 50 is the elevation and 136 the web map; 51 and
    // 99 change neither and are not refused. A refused name leaves the earlier file in place. The
    // last two rows switch off the web map, then empty the elevation.
    const Case cases[] = {
        {"_LoadLayer", 50, "w122_n37.dt0", "w122_n37.dt0", 1, false},
        {"_LoadLayer", 136, "w122_n37.dt0", "w122_n37.dt0", 1, false},
        {"_LoadLayer", 99, "other.dt0", "w122_n37.dt0", 1, false},
        {"_LoadLayer", 51, "other.dt0", "w122_n37.dt0", 1, false},
        {"_LoadLayer", 50, "../x.dt0", "w122_n37.dt0", 1, true},
        {"_LoadLayer", 50, "sub/../../x.dt0", "w122_n37.dt0", 1, true},
        {"_LoadLayer", 50, "/tmp/x.dt0", "w122_n37.dt0", 1, true},
        {"_LoadLayer", 50, "link.dt0", "w122_n37.dt0", 1, true},
        {"_CleanLayer", 99, "", "w122_n37.dt0", 1, false},
        {"_CleanLayer", 136, "", "w122_n37.dt0", 0, false},
        {"_CleanLayer", 50, "", "", 0, false},
    };
    web.enabled = 1;
    for (const Case& c : cases) {
        GuiLogCapture capture;
        handle(Event(c.event).at<int32_t>(0, c.kind).text(88, c.name));
        const std::string row = std::string(c.event) + " " + std::to_string(c.kind) + " " + c.name;
        EXPECT_EQ(elevation.file, c.elevationFile) << row;
        EXPECT_EQ(web.enabled, c.webEnabled) << row;
        const std::string logged = capture.text();
        EXPECT_EQ(logged.find("lies outside the folder") != std::string::npos, c.refused) << row << ": " << logged;
    }
    EXPECT_TRUE(elevation.maps.empty());

    // A backslash works as a separator. This file is kept with its full path, while the one
    // directly in the folder was kept by its bare name.
    handle(Event("_LoadLayer").at<int32_t>(0, 50).text(88, "sub\\w122_n37.dt0"));
    EXPECT_EQ(elevation.file, elev + "/sub/w122_n37.dt0");
    EXPECT_EQ(elevation.maps.size(), 1u);

    // A name up to the end of the data block, without a terminator, is cut there.
    const std::string longName(evt::kDataSize - 88, 'a');
    GuiLogCapture capture;
    handle(Event("_LoadLayer").at<int32_t>(0, 50).text(88, longName.c_str()));
    // The newline right after the name shows that nothing beyond the data block was taken into it.
    EXPECT_NE(capture.text().find("Cannot load layer: " + elev + "/" + longName + "\n"), std::string::npos)
        << capture.text();
    EXPECT_EQ(elevation.file, elev + "/sub/w122_n37.dt0");
}

} // namespace
