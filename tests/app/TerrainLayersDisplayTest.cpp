#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QTabBar>
#include <QTest>

#include <array>
#include <filesystem>
#include <vector>

#include "TestPaths.h"
#include "app/shell/DialogRegistry.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "editors/terrain/forms/TAifQuery.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainRep.h"
#include "DemoOnDisplay.h"
#include "PictureFiles.h"
#include "tests/support/LayerSlots.h"

namespace {

using layer_slots::kLayerSlots;

// The draw calls (code 0) made.
std::vector<LayerCall> drawn()
{
    std::vector<LayerCall> made;
    for (const LayerCall& call : layer_slots::calls())
        if (call.code == 0)
            made.push_back(call);
    return made;
}

// A left press and release on the map pane at a pixel counted from its top.
void clickMap(QWidget* map, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, map->mapToGlobal(at), Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(map, &event);
    }
}

class TerrainLayersOnDisplay : public DemoOnDisplay {
protected:
    ~TerrainLayersOnDisplay() override
    {
        layer_slots::unbind(database().plugins);
    }
    static void bindSlots() { layer_slots::bind(database().plugins); }
};

// The map pane's own paint hands the Demo's elevation, read from a real DTED cell, to its slot
// with the main drawing, and no layer without data.
TEST_F(TerrainLayersOnDisplay, TheMapPaintHandsTheLoadedElevationToItsSlot)
{
    std::filesystem::create_directories(install_.file("Data/Elev"));
    std::filesystem::copy_file(fixturePath("/terrain/dted0/w122_n37.dt0"), install_.file("Data/Elev/w122_n37.dt0"));
    TMainApp& main = startedWindow();
    auto* map = main.findChild<QOpenGLWidget*>(QStringLiteral("MapArea"));
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ScnRep* scenario = currentScenario;
    ASSERT_NE(scenario, nullptr);
    TerrainRep& terrain = *scenario->terrain;
    ASSERT_EQ(terrain.elevation.open("w122_n37.dt0"), 1);
    bindSlots();
    layer_slots::calls().clear();
    const QImage frame = map->grabFramebuffer();
    ASSERT_FALSE(frame.isNull());
    ASSERT_FALSE(drawn().empty());
    for (const LayerCall& call : drawn())
        EXPECT_EQ(call, (LayerCall{8, &main.mainDraw, &terrain.elevation, 0}));

    // Closed, the layer is no longer handed to its slot.
    terrain.elevation.close();
    layer_slots::calls().clear();
    EXPECT_FALSE(map->grabFramebuffer().isNull());
    EXPECT_TRUE(drawn().empty());
}

// The window started with the installation's layer drawing, as the program starts: the real
// functions are bound into the slots and the map pane paints the terrain's elevation in its ramp
// colours, and nothing of it once the layers are hidden.
class InstalledLayerDrawing : public DemoOnDisplay {
protected:
    ~InstalledLayerDrawing() override
    {
        if (currentScenario)
            currentScenario->terrain->closeAll();
        layer_slots::unbind(database().plugins);
    }
    std::string guiLog()
    {
        guiLogFlush();
        return fileBytes(install_.file(kGuiLogFile));
    }
    static int pixelsOf(const QImage& frame, QRgb colour)
    {
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                count += (frame.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return count;
    }
};

TEST_F(InstalledLayerDrawing, TheMapPaintsTheTerrainsLayersThroughTheInstalledLibrary)
{
    installLayerDrawing();
    TMainApp& main = startedWindow();
    auto* map = main.findChild<QOpenGLWidget*>(QStringLiteral("MapArea"));
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    EXPECT_EQ(guiLog().find("Cannot "), std::string::npos) << guiLog();
    for (int slot : kLayerSlots)
        EXPECT_NE(database().plugins.calls[slot].function, nullptr) << "slot " << slot;
    ASSERT_NE(currentScenario, nullptr);
    TerrainRep& terrain = *currentScenario->terrain;
    ASSERT_EQ(terrain.elevation.open(fixturePath("/terrain/dted0/w122_n37.dt0").c_str()), 1);
    ASSERT_EQ(terrain.arcInfo.open(fixturePath("/terrain/shapefile/polygon.shp").c_str()), 1);
    terrain.setArea(terrain.elevation.lowerLeft, terrain.elevation.upperRight);
    terrain.elevation.setHillshade(0);
    terrain.elevation.viewLayer();
    terrain.elevation.redrawPlots();

    const QImage shown = map->grabFramebuffer();
    ASSERT_FALSE(shown.isNull());
    std::filesystem::create_directories(testPath("BUILD_TESTS", "/terrain"));
    EXPECT_TRUE(shown.save(QString::fromStdString(testPath("BUILD_TESTS", "/terrain/layers.png"))));
    // The Demo's view shows the low ground of the cell, most of it in the ramp's first layer.
    const QRgb layer0 = qRgb(0, 128, 0);
    EXPECT_GT(pixelsOf(shown, layer0), shown.width() * shown.height() / 4) << "the 0 m layer of the terrain ramp";

    terrain.elevation.hidden = 1;
    terrain.arcInfo.hidden = 1;
    const QImage hidden = map->grabFramebuffer();
    EXPECT_EQ(pixelsOf(hidden, layer0), 0);
    EXPECT_NE(hidden, shown);
}

// The options' line grid shows over the terrain's elevation, drawn by the installed library.
TEST_F(InstalledLayerDrawing, TheGridShowsOverTheTerrainsLayers)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    ASSERT_TRUE(database().plugins.bound(Plugin::kGridDraw));
    TerrainRep& terrain = *currentScenario->terrain;
    ASSERT_EQ(terrain.elevation.open(fixturePath("/terrain/dted0/w122_n37.dt0").c_str()), 1);
    terrain.setArea(terrain.elevation.lowerLeft, terrain.elevation.upperRight);
    terrain.elevation.viewLayer();
    terrain.elevation.redrawPlots();
    DbOptions& options = database().options;
    const int savedType = options.gridType;
    const int savedColour = options.gridColor;
    const float savedStep[2] = {options.gridX, options.gridY};
    options.gridColor = 0x0000FF;
    const QRgb red = qRgb(255, 0, 0);
    options.gridType = 0;
    const int withoutLines = pixelsOf(map->grabFramebuffer(), red);
    options.gridType = 2;
    const QImage gridded = map->grabFramebuffer();
    options.gridType = savedType;
    options.gridColor = savedColour;
    options.gridX = savedStep[0];
    options.gridY = savedStep[1];
    EXPECT_GT(pixelsOf(gridded, red), withoutLines + gridded.height()) << "at least one line across the pane";
}

// The pane pixel (from the top) of a flat point of the terrain.
QPoint paneAt(const QOpenGLWidget& map, const TerrainRep& terrain, double x, double y)
{
    return {qRound(terrain.toScreenX(x)), map.height() - qRound(terrain.toScreenY(y))};
}

// The flat point at the pane's centre.
WCoord paneCentre(const QOpenGLWidget& map, const TerrainRep& terrain)
{
    return terrain.toWorld(static_cast<float>(map.width() / 2), static_cast<float>(map.height() / 2));
}

// A ".wrf" file beside a green picture, its one 3 x 3 frame round the pane's centre 160 pixels
// wide, its texture file shown: opened, the pane shows the picture inside the frame.
TEST_F(InstalledLayerDrawing, AWireFramesShownTextureFillsItOnTheMap)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    TerrainRep& terrain = *currentScenario->terrain;
    const std::string folder = install_.file("frames");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(writePng(folder + "/green.png", 2, 2, false, {0, 255, 0, 255}, {0, 255, 0, 255}));
    const double step = 80.0 * terrain.metresPerPixel();
    const WCoord middle = paneCentre(*map, terrain);
    WireFrameDb written;
    WireFrame frame;
    frame.nodes.alloc(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            frame.nodes[r][c] = {middle.x + (c - 1) * step, middle.y + (r - 1) * step, 0.0};
    frame.textureFile = "green.png";
    frame.textureShown = 1;
    written.frames.push_back(frame);
    written.recompute();
    FILE* out = std::fopen((folder + "/frames.wrf").c_str(), "w");
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(written.write(out));
    std::fclose(out);
    ASSERT_EQ(terrain.wireFrame.open((folder + "/frames.wrf").c_str()), 1);

    const QPoint inside = paneAt(*map, terrain, middle.x + step / 2, middle.y + step / 2);
    const QImage shown = map->grabFramebuffer();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(inside) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(terrain.wireFrame.frames.at(0).hasTexture(), 1);

    terrain.wireFrame.frames[0].textureShown = 0;
    EXPECT_NE(map->grabFramebuffer().pixel(inside) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF) << "the lines only";
}

// An OpenFlight face over the pane's centre takes a new colour at its record's refresh.
TEST_F(InstalledLayerDrawing, AnOpenFlightColourShowsAfterItsRefresh)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    TerrainRep& terrain = *currentScenario->terrain;
    const double half = 80.0 * terrain.metresPerPixel();
    const WCoord middle = paneCentre(*map, terrain);
    const double x = middle.x;
    const double y = middle.y;
    OpenFltLayer face;
    face.polygons.push_back({{x - half, y - half, 0.0}, {x + half, y - half, 0.0}, {x + half, y + half, 0.0},
                             {x - half, y + half, 0.0}});
    face.setColor(0x0000FF);
    face.filled = 1;
    face.computeBounds();
    OpenFltLayer& record = terrain.openFlight.add(face);
    terrain.openFlight.file = "faces.opf";
    const QPoint centre = paneAt(*map, terrain, x, y);
    EXPECT_EQ(map->grabFramebuffer().pixel(centre) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);

    record.color = 0x00FF00;
    record.refresh();
    EXPECT_EQ(map->grabFramebuffer().pixel(centre) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF);
}

// The globe view chosen on its tab over a built globe: the earth at the pane's centre shows the
// raster's picture, which spans the whole earth; the sky in the corner does not.
TEST_F(InstalledLayerDrawing, TheGlobeViewShowsTheRastersPictureOnTheEarth)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    TerrainRep& terrain = *currentScenario->terrain;
    const std::string picture = install_.file("world.png");
    ASSERT_TRUE(writePng(picture, 2, 2, false, {255, 0, 0, 255}, {255, 0, 0, 255}));
    ASSERT_EQ(terrain.raster.open(picture.c_str()), 1);
    RasterMap& tile = terrain.raster.tiles.at(0);
    tile.lowerLeft = WCoord(WC_LLA, -90.0, -180.0, 0.0);
    tile.upperLeft = WCoord(WC_LLA, 90.0, -180.0, 0.0);
    tile.upperRight = WCoord(WC_LLA, 90.0, 180.0, 0.0);
    tile.lowerRight = WCoord(WC_LLA, -90.0, 180.0, 0.0);
    Preferences& options = programPreferences();
    const int savedDaylight = options.daylight;
    options.daylight = 0;

    terrain.buildGlobe();
    QTest::mouseClick(main_->ModeTab, Qt::LeftButton, {}, main_->ModeTab->tabRect(2).center());
    ASSERT_EQ(main_->mainDraw.viewMode, Draw::kGlobeView);
    // The first frame after the switch still clears in the plan view's colour.
    ASSERT_FALSE(map->grabFramebuffer().isNull());
    const QImage globe = map->grabFramebuffer();
    options.daylight = savedDaylight;
    ASSERT_FALSE(globe.isNull());
    const QRgb centre = globe.pixel(globe.width() / 2, globe.height() / 2);
    EXPECT_GT(qRed(centre), 200) << std::hex << centre;
    EXPECT_LT(qGreen(centre), 40) << std::hex << centre;
    EXPECT_LT(qBlue(centre), 40) << std::hex << centre;
    const QRgb sky = globe.pixel(3, globe.height() - 3);
    EXPECT_LT(qRed(sky), 100) << std::hex << sky;

    QTest::mouseClick(main_->ModeTab, Qt::LeftButton, {}, main_->ModeTab->tabRect(0).center());
    EXPECT_EQ(main_->mainDraw.viewMode, Draw::kPlanView);
}

// A press inside a drawn state of the fitted shapefile shows the query window with that
// state's line; a press off every shape hides it.
TEST_F(InstalledLayerDrawing, APressOnADrawnStateShowsItsQuery)
{
    QOpenGLWidget* map = startedMap();
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    ASSERT_NE(currentScenario, nullptr);
    TerrainRep& terrain = *currentScenario->terrain;
    ArcInfRep& arcInfo = terrain.arcInfo;
    ASSERT_EQ(arcInfo.open(fixturePath("/terrain/shapefile/mexico/states.shp").c_str()), 1);
    arcInfo.layers.at(0).nameIndex = 3;
    arcInfo.layers.at(0).refresh();
    terrain.setArea(arcInfo.lowerLeft, arcInfo.upperRight);
    ASSERT_FALSE(map->grabFramebuffer().isNull());
    auto* query = dynamic_cast<TAifQuery*>(DialogRegistry::startupFormOf("TAifQuery"));
    ASSERT_NE(query, nullptr);

    WCoord jalisco;
    WCoord::convertedTo(jalisco, WCoord(WC_LLA, 20.67, -103.35, 0.0), WC_XYZ);
    const QPoint inside(qRound(terrain.toScreenX(jalisco.x)), map->height() - qRound(terrain.toScreenY(jalisco.y)));
    clickMap(map, inside);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    ASSERT_FALSE(map->grabFramebuffer().isNull());
    ASSERT_TRUE(query->isVisible());
    EXPECT_EQ(query->windowTitle(), QStringLiteral("ArcInfo"));
    ASSERT_EQ(query->lb_list->count(), 1);
    EXPECT_TRUE(query->lb_list->item(0)->text().startsWith(QStringLiteral("Jalisco : ")));

    clickMap(map, QPoint(2, 2));
    EXPECT_FALSE(query->isVisible());
}

// With the plug-in folder empty the window starts all the same, logs one line for each slot's
// library and draws no layer.
TEST_F(InstalledLayerDrawing, WithoutTheLibraryTheWindowStartsAndLogsOneLinePerSlot)
{
    TMainApp& main = startedWindow();
    auto* map = main.findChild<QOpenGLWidget*>(QStringLiteral("MapArea"));
    ASSERT_NE(map, nullptr) << "no OpenGL on this display";
    const std::string log = guiLog();
    int missing = 0;
    for (const PlugFunc& slot : database().plugins.calls) {
        if (!slot.dllName[0])
            continue;
        ++missing;
        const std::string dll(slot.dllName);
        const std::string line = "Cannot find plugin: " + install_.file("Plugins/" + dll.substr(0, dll.size() - 4)) + ".so\n";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << line << log;
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << line << log;
    }
    EXPECT_EQ(missing, 22);
    for (int slot = 0; slot < Plugin::kCalls; ++slot)
        EXPECT_EQ(database().plugins.calls[slot].function, nullptr) << "slot " << slot;
    ASSERT_NE(currentScenario, nullptr);
    ASSERT_EQ(currentScenario->terrain->elevation.open(fixturePath("/terrain/dted0/w122_n37.dt0").c_str()), 1);
    EXPECT_FALSE(map->grabFramebuffer().isNull());
}

} // namespace
