/*
 * Runs the layer draw functions on small terrains and checks the result in two ways. The texture
 * and colour tests paint a Pane and read pixels back, while the LOD and globe tests draw into a
 * RecordedDraw, flush it and inspect the recorded shapes. The last argument of a draw function is
 * a code: here 0 paints the layer, 16 drops its textures and 21 draws the globe. Several layer
 * changes are followed by a reproject, refresh or code 16 call before the next paint, and that
 * order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "map/GlRecorder.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "terrain/TerrainRep.h"
#include "GuiTest.h"
#include "LayerPane.h"
#include "PictureFiles.h"
#include "RecordedDraw.h"
#include "TestFiles.h"
#include "TestPaths.h"

namespace {

// A frame of columns x rows nodes step metres apart, centred on the terrain's centre.
WireFrame centredFrame(int columns, int rows, double step)
{
    WireFrame frame;
    // Rows come first, matching nodes[r][c] below. With 3 columns 2000 m apart, x runs -2000, 0,
    // 2000; dividing by 2.0 keeps the half step of an even count, so 2 columns lie at -1000 and
    // 1000.
    frame.nodes.alloc(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            frame.nodes[r][c] = {(c - (columns - 1) / 2.0) * step, (r - (rows - 1) / 2.0) * step, 0.0};
    frame.recompute();
    return frame;
}

// A 4000 m textured frame of 3 x 3 nodes on a 200 x 200 pane: its texture a green picture in the
// frame's folder, or a file that is not there.
struct TexturedFrame {
    explicit TexturedFrame(const char* texture)
    {
        terrain.setSize(200, 200);
        writePng(folder.file("green.png"), 2, 2, false, {0, 255, 0, 255}, {0, 255, 0, 255});
        WireFrame frame = centredFrame(3, 3, 2000.0);
        frame.textureFile = texture;
        frame.textureShown = 1;
        terrain.wireFrame.frames.push_back(frame);
        terrain.wireFrame.folder = folder.path();
        // With autoLod on, reproject picks the LOD from the zoom, so it is off to hold lod at 1.
        // Both are set before the reproject that uses them.
        terrain.wireFrame.autoLod = 0;
        terrain.wireFrame.lod = 1;
        terrain.wireFrame.reproject(terrain.zoom, terrain.metresPerPixel());
    }
    // Declared before terrain and so destroyed after it: the folder object outlives the terrain
    // whose texture path points into it.
    TempDir folder;
    TerrainRep terrain;
};

TEST(WireFrameTextureTest, AShownTextureFillsTheFrameAndAMissingOneLeavesTheLinesAndOneLogLine)
{
    Pane pane(200, 200);
    TemporaryGuiLog log;
    TexturedFrame textured("green.png");
    // 1000 m is halfway between the middle column at 0 and the right one at 2000, so the pixel
    // lies inside a cell, off the grid lines. The pane and the frame are square, so the same
    // number serves as x and y.
    const int inside = static_cast<int>(textured.terrain.toScreenX(1000.0));
    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::WireFrameDraw(&draw, &textured.terrain.wireFrame, 0), 1); });
    EXPECT_EQ(pane.at(inside, inside), (Rgb{0, 255, 0}));
    EXPECT_EQ(textured.terrain.wireFrame.frames[0].hasTexture(), 1);

    textured.terrain.wireFrame.frames[0].textureShown = 0;
    pane.show([&](Draw& draw) { layerdraw::WireFrameDraw(&draw, &textured.terrain.wireFrame, 0); });
    EXPECT_EQ(pane.at(inside, inside), kBackgroundRgb) << "the grid lines only";
    // Code 16 releases the GL texture, which leaves its name at 0.
    layerdraw::WireFrameDraw(&pane.draw, &textured.terrain.wireFrame, 16);
    EXPECT_EQ(textured.terrain.wireFrame.frames[0].texture.name, 0u);

    TexturedFrame missing("missing.png");
    // Painted twice, so that a lookup repeated on the second paint would add a second log line.
    for (int paint = 0; paint < 2; ++paint)
        pane.show([&](Draw& draw) { layerdraw::WireFrameDraw(&draw, &missing.terrain.wireFrame, 0); });
    EXPECT_EQ(pane.at(inside, inside), kBackgroundRgb);
    // x is the middle column at 0 m and y stays between two rows, so only the column's line can
    // light this spot.
    const int centre = static_cast<int>(missing.terrain.toScreenX(0.0));
    EXPECT_TRUE(litNear(pane, centre, inside, {128, 128, 128})) << "the middle column's line";
    EXPECT_EQ(missing.terrain.wireFrame.frames[0].hasTexture(), 0);
    const std::string text = log.text();
    const std::size_t first = text.find("Cannot find texture: ");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("missing.png", first), std::string::npos) << text;
    // Searching on from first + 1 finds a second message if there is one. The log was opened
    // before either frame, so this also shows that green.png logged no such line.
    EXPECT_EQ(text.find("Cannot find texture: ", first + 1), std::string::npos) << text;
}

// A TGA of one colour, 2 x 2 pixels, as the elevation's textures are written.
bool writeTga(const std::string& path, Rgb colour)
{
    // 18 header bytes, then 4 pixels of 4 bytes. Bytes not set here or below stay 0.
    unsigned char bytes[18 + 16] = {0, 0, 2};
    bytes[12] = 2;
    bytes[14] = 2;
    bytes[16] = 32;
    bytes[17] = 8;
    for (int i = 0; i < 4; ++i) {
        // The file holds blue, green, red, alpha, the reverse of Rgb's order: {198, 85, 30} is
        // written as 30, 85, 198, 255.
        bytes[18 + 4 * i] = static_cast<unsigned char>(colour[2]);
        bytes[19 + 4 * i] = static_cast<unsigned char>(colour[1]);
        bytes[20 + 4 * i] = static_cast<unsigned char>(colour[0]);
        bytes[21 + 4 * i] = 255;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    const bool written = f && std::fwrite(bytes, 1, sizeof bytes, f) == sizeof bytes;
    // The file is closed before written is looked at, so a short write does not leak the handle. A
    // failed close also counts as failure, since buffered bytes may reach the disk only then.
    return f && std::fclose(f) == 0 && written;
}

// The elevation of w122_n37 copied into a folder, fitted to a 500 x 500 pane, with use-textures.
TEST(ElevTextureTest, UseTexturesDrawsTheMapsTextureAndThePlotWhereItCannotBeRead)
{
    TempDir folder;
    const std::string copy = folder.file("w122_n37.dt0");
    std::filesystem::copy_file(fixturePath() + "/terrain/dted0/w122_n37.dt0", copy);
    TerrainRep terrain;
    ASSERT_EQ(terrain.elevation.open(copy.c_str()), 1);
    ElevRep& elevation = terrain.elevation;
    terrain.setArea(elevation.lowerLeft, elevation.upperRight);
    terrain.setSize(500, 500);
    // Hillshading would vary the colour with the slope, and the checks below compare exact
    // colours.
    elevation.setHillshade(0);
    elevation.viewLayer();
    elevation.redrawPlots();
    elevation.useTextures = 1;
    Pane pane(500, 500);
    TemporaryGuiLog log;

    // The draw returns 1 even though the texture is missing, because the plot is drawn in its
    // place. The second paint must not log the failure again.
    for (int paint = 0; paint < 2; ++paint)
        pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::ElevDraw(&draw, &elevation, 0), 1); });
    EXPECT_EQ(pane.at(250, 250), (Rgb{198, 85, 30})) << "the plot's 800 m layer without a texture";
    const std::string text = log.text();
    const std::size_t first = text.find("Cannot find texture: ");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("Cannot find texture: ", first + 1), std::string::npos) << text;

    // fopen does not create directories, so the folder has to exist before writeTga runs.
    std::filesystem::create_directories(elevation.textureFolder());
    ASSERT_TRUE(writeTga(elevation.textureOf(elevation.maps.at(0)), {255, 0, 255}));
    // Two paints have already failed to find the texture. Code 16 comes after the file is written
    // and before the next paint, which then shows it.
    layerdraw::ElevDraw(&pane.draw, &elevation, 16);
    pane.show([&](Draw& draw) { layerdraw::ElevDraw(&draw, &elevation, 0); });
    EXPECT_EQ(pane.at(250, 250), (Rgb{255, 0, 255}));

    // The texture file is still there, so the plot's colour coming back is due to the switch
    // alone.
    elevation.useTextures = 0;
    pane.show([&](Draw& draw) { layerdraw::ElevDraw(&draw, &elevation, 0); });
    EXPECT_EQ(pane.at(250, 250), (Rgb{198, 85, 30}));
    // The pane is declared after the terrain and is destroyed first, so the textures are released
    // here while its GL context still exists.
    layerdraw::ElevDraw(&pane.draw, &elevation, 16);
}

// Sums the vertices over the recorded shapes. Callers flush the Draw first, so that primitives it
// still holds are counted too.
std::size_t verticesOf(const GlRecorder& gl)
{
    std::size_t count = 0;
    for (const GlRecorder::Shape& shape : gl.shapes)
        count += shape.vertices.size();
    return count;
}

// The wire frame's and OpenFlight record's vertices drawn at LOD 1 and at a coarser LOD.
TEST(LodDrawTest, ACoarserLodDrawsFewerVertices)
{
    TerrainRep terrain;
    terrain.setSize(800, 600);
    WireFrameRep& frames = terrain.wireFrame;
    frames.frames.push_back(centredFrame(41, 41, 100.0));
    frames.autoLod = 0;
    OpenFltRep& flight = terrain.openFlight;
    OpenFltLayer record;
    for (int i = 0; i < 100; ++i)
        record.polygons.push_back({{i * 10.0, 0.0, 0.0}, {i * 10.0 + 5.0, 0.0, 0.0}, {i * 10.0, 5.0, 0.0}});
    flight.add(record);
    flight.autoLod = 0;

    // The two layers take a LOD differently: the wire frame needs lod set and then a reproject,
    // while OpenFlight has one call for it. setLod hides that from the loop.
    struct Row {
        const char* name;
        std::function<void(int lod)> setLod;
        int (*slot)(Draw*, void*, int);
        void* layer;
    };
    const Row rows[] = {
        {"wire frame",
         [&](int lod) {
             frames.lod = lod;
             frames.reproject(terrain.zoom, terrain.metresPerPixel());
         },
         layerdraw::WireFrameDraw, &frames},
        {"OpenFlight", [&](int lod) { flight.setLod(lod); }, layerdraw::OpenFltDraw, &flight},
    };
    for (const Row& row : rows) {
        std::size_t counts[2] = {};
        const int lods[2] = {1, 10};
        for (int i = 0; i < 2; ++i) {
            row.setLod(lods[i]);
            // A new recorder for each LOD, so the second count does not include the first.
            RecordedDraw view;
            EXPECT_EQ(row.slot(&view.draw, row.layer, 0), 1) << row.name;
            view.draw.flushPrimitives();
            counts[i] = verticesOf(view.gl);
        }
        // An empty drawing would pass the ratio check below, so something must be drawn at LOD 10.
        EXPECT_GT(counts[1], 0u) << row.name;
        // The coarse drawing must have less than a fifth of the vertices: against 1000 at LOD 1,
        // 199 passes and 200 fails.
        EXPECT_LT(counts[1] * 5, counts[0]) << row.name << ": " << counts[0] << " at LOD 1, " << counts[1] << " at 10";
    }

    // Automatic LOD follows the zoom: finer zoomed in.
    frames.autoLod = 1;
    // A higher lod is coarser, so zoom 0.1 must give a larger number than zoom 3.
    frames.reproject(0.1f, terrain.metresPerPixel());
    const int out = frames.lod;
    frames.reproject(3.0f, terrain.metresPerPixel());
    EXPECT_LT(frames.lod, out);

    // A frame smaller than the minimum pixel size is not drawn.
    frames.minPixels = 10000;
    // The new minimum, far beyond the 800 x 600 view, is followed by a reproject before the draw.
    frames.reproject(terrain.zoom, terrain.metresPerPixel());
    RecordedDraw view;
    layerdraw::WireFrameDraw(&view.draw, &frames, 0);
    view.draw.flushPrimitives();
    EXPECT_EQ(verticesOf(view.gl), 0u);
}

// The record's colour and fill reach the map through refresh, with no reload.
TEST(OpenFltRefreshTest, AColourAndFillChangeShowAfterRefresh)
{
    TerrainRep terrain;
    terrain.setSize(200, 200);
    OpenFltLayer face;
    face.polygons.push_back({{-3000.0, -3000.0, 0.0}, {3000.0, -3000.0, 0.0}, {3000.0, 3000.0, 0.0}, {-3000.0, 3000.0, 0.0}});
    // Colours are 0x00BBGGRR, so 0x0000FF is red and reads back as {255, 0, 0}.
    face.setColor(0x0000FF);
    face.filled = 1;
    // add returns the record held by the layer. Later edits go through this reference, as changing
    // face would not touch what is drawn.
    OpenFltLayer& record = terrain.openFlight.add(face);
    Pane pane(200, 200);
    auto paint = [&] { pane.show([&](Draw& draw) { layerdraw::OpenFltDraw(&draw, &terrain.openFlight, 0); }); };
    paint();
    EXPECT_EQ(pane.at(100, 100), (Rgb{255, 0, 0}));

    // The fields are written directly, which leaves the drawn picture as it was until refresh.
    record.color = 0x00FF00;
    record.filled = 0;
    paint();
    EXPECT_EQ(pane.at(100, 100), (Rgb{255, 0, 0})) << "before refresh";
    record.refresh();
    paint();
    // The square's edges are 3000 m from the centre, so without a fill the centre pixel keeps the
    // background.
    EXPECT_EQ(pane.at(100, 100), kBackgroundRgb) << "outline only";
    record.filled = 1;
    record.refresh();
    paint();
    EXPECT_EQ(pane.at(100, 100), (Rgb{0, 255, 0}));
}

} // namespace

namespace {

// A globe over a terrain whose one raster tile, a 2 x 2 picture, spans the whole earth.
struct GlobeTerrain {
    GlobeTerrain()
    {
        terrain.setSize(200, 200);
        const std::string picture = folder.file("world.png");
        ok = writePng(picture, 2, 2, false, {255, 0, 0, 255}, {255, 0, 0, 255}) &&
             terrain.raster.open(picture.c_str()) == 1 && terrain.raster.tiles.size() == 1;
        RasterMap& tile = terrain.raster.tiles.front();
        // Corners are given as latitude, longitude and height.
        tile.lowerLeft = WCoord(WC_LLA, -90.0, -180.0, 0.0);
        tile.upperLeft = WCoord(WC_LLA, 90.0, -180.0, 0.0);
        tile.upperRight = WCoord(WC_LLA, 90.0, 180.0, 0.0);
        tile.lowerRight = WCoord(WC_LLA, -90.0, 180.0, 0.0);
        terrain.buildGlobe();
    }
    TempDir folder;
    TerrainRep terrain;
    // A constructor has no return value, so the set-up's outcome is kept here for the test to
    // assert first.
    bool ok = false;
};

// Vertices are in kilometres and shifted by the globe's origin, so the origin is taken off to get
// the distance from the earth's centre.
double radiusOf(const GlRecorder::Vertex& v, const EarthRep& earth)
{
    return std::hypot(v.x - earth.origin[0], v.y - earth.origin[1], v.z - earth.origin[2]);
}

// Code 21 draws the sphere of the WGS84 radius and the tile over it; the terminator only when
// asked, on the sphere's great circle; nothing without a globe.
TEST(GlobeDrawTest, TheEarthImageCodeDrawsTheSphereTheTileAndTheTerminatorWhenAsked)
{
    GlobeTerrain fixture;
    ASSERT_TRUE(fixture.ok);
    TerrainRep& terrain = fixture.terrain;
    RecordedDraw view;
    EXPECT_EQ(layerdraw::RasterDraw(&view.draw, &terrain.raster, 21), 1);
    view.draw.flushPrimitives();
    const EarthRep& earth = *terrain.earth();
    std::size_t strips = 0;
    for (const GlRecorder::Shape& shape : view.gl.shapes) {
        EXPECT_EQ(shape.mode, static_cast<GLenum>(GL_QUAD_STRIP));
        ++strips;
        for (const GlRecorder::Vertex& v : shape.vertices)
            EXPECT_NEAR(radiusOf(v, earth) / EarthRep::kRadiusKm, 1.0, 0.001);
    }
    // 180 degrees from pole to pole in 5-degree bands make 36 strips, once for the sphere and once
    // for the tile: 72.
    EXPECT_EQ(strips, 2 * 36u) << "the sphere's and the tile's 5-degree bands";

    terrain.globeTerminator = 1;
    RecordedDraw lit;
    layerdraw::RasterDraw(&lit.draw, &terrain.raster, 21);
    lit.draw.flushPrimitives();
    std::size_t loops = 0;
    for (const GlRecorder::Shape& shape : lit.gl.shapes)
        if (shape.mode == GL_LINE_LOOP) {
            ++loops;
            EXPECT_EQ(shape.vertices.size(), 180u);
            // The loop is drawn a thousandth of the radius above the sphere. The tolerance is a
            // tenth of that, so a loop on the surface itself would fail.
            for (const GlRecorder::Vertex& v : shape.vertices)
                EXPECT_NEAR(radiusOf(v, earth) / EarthRep::kRadiusKm, 1.001, 0.0001);
        }
    EXPECT_EQ(loops, 1u);

    TerrainRep bare;
    EXPECT_EQ(layerdraw::RasterDraw(&view.draw, &bare.raster, 21), 0) << "no globe";
}

// The sun stands over the tropics, and near noon's longitude at 12:00 UTC.
TEST(GlobeDrawTest, TheSunsDirectionFollowsTheDateAndHour)
{
    struct Case {
        std::time_t utc;
        double latitude;
        double longitude;
    };
    // 2024-06-20 12:00 and 2024-12-21 12:00 UTC: the solstices.
    for (const Case& c : {Case{1718884800, 23.44, 0.0}, Case{1734782400, -23.44, 0.0}}) {
        const std::array<double, 3> sun = EarthRep::sunDirection(c.utc);
        // The direction is a unit vector, so the arcsine of z is the latitude: 0.3978 gives 23.44
        // degrees.
        EXPECT_NEAR(std::asin(sun[2]) * 180.0 / M_PI, c.latitude, 0.1);
        // The earth turns one degree in 4 minutes, so the tolerance lets solar noon fall up to 4
        // minutes from 12:00.
        EXPECT_NEAR(std::atan2(sun[1], sun[0]) * 180.0 / M_PI, c.longitude, 1.0) << "the equation of time";
    }
}

// A position of the view's space comes back as the map position it was made from, the globe's
// origin subtracted.
TEST(GlobeDrawTest, CartesianToMapSubtractsTheGlobesOrigin)
{
    TerrainRep terrain;
    terrain.buildGlobe();
    // An origin this far from zero makes a forgotten subtraction show as an error of many
    // kilometres.
    terrain.earth()->origin = {100.0, -50.0, 20.0};
    WCoord ecef;
    WCoord::convertedTo(ecef, WCoord(WC_XYZ, 2500.0, -1200.0, 0.0), WC_ECEF);
    const std::array<double, 3> origin = terrain.earth()->origin;
    // Metres become kilometres before the origin is added. Near 6378 km a float steps by about
    // 0.0005 km, or half a metre, hence the 2 m tolerance below.
    const float km[3] = {static_cast<float>(ecef.x / 1000.0 + origin[0]), static_cast<float>(ecef.y / 1000.0 + origin[1]),
                         static_cast<float>(ecef.z / 1000.0 + origin[2])};
    const WCoord back = terrain.cartesianToMap(km);
    EXPECT_NEAR(back.x, 2500.0, 2.0);
    EXPECT_NEAR(back.y, -1200.0, 2.0);
}

} // namespace
