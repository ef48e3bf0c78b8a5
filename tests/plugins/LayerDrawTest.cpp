/*
 * Draws each terrain layer through its slot function and checks the pixels, the hit test, the
 * flags that hide or lock a layer, and the release of textures. Small fixtures open a file or fill
 * a layer, fit the terrain to a pane and reproject, because screen positions exist only after that
 * step. Pixel tests then draw into a pane and read it back, while the outline test compares
 * recorded shapes. Layers drawn as lines share one table and one test, and a last table checks
 * null and mismatched arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "map/GlRecorder.h"
#include "core/Handles.h"
#include "map/WebMapTiles.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "terrain/TerrainRep.h"
#include "LayerPane.h"
#include "PictureFiles.h"
#include "RecordedDraw.h"
#include "TestFiles.h"

namespace {

std::string elevationFile()
{
    return fixturePath() + "/terrain/dted0/w122_n37.dt0";
}

// A terrain bounded to the elevation of w122_n37 on a 500 x 500 pane, hill shading off.
struct ElevationTerrain {
    // The order counts: opening the file yields the corners that setArea needs, and the plots are
    // redrawn last, once area, size and shading are settled. Shading is off so that a pixel has
    // the plain colour of its ramp layer.
    ElevationTerrain()
    {
        ok = terrain.elevation.open(elevationFile().c_str()) == 1;
        terrain.setArea(terrain.elevation.lowerLeft, terrain.elevation.upperRight);
        terrain.setSize(500, 500);
        terrain.elevation.setHillshade(0);
        terrain.elevation.viewLayer();
        terrain.elevation.redrawPlots();
    }
    TerrainRep terrain;
    // A constructor cannot use the fatal assertions of GoogleTest, so the outcome is kept for the
    // test to assert.
    bool ok = false;
};

TEST(ElevDrawTest, TheCentreShowsTheRampLayerOfItsAltitudeAndTheBackgroundUnderTheTransparency)
{
    ElevationTerrain fixture;
    ASSERT_TRUE(fixture.ok);
    ElevRep& elevation = fixture.terrain.elevation;
    Pane pane(500, 500);
    // Without a GL context nothing below could be drawn or read back.
    ASSERT_NE(pane.draw.hglrc, nullptr);

    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::ElevDraw(&draw, &elevation, 0), 1); });
    EXPECT_EQ(pane.at(250, 250), (Rgb{198, 85, 30})) << "the 800 m layer holds the centre's 864 m";
    EXPECT_EQ(pane.hit(layerdraw::ElevDraw, &elevation, 250.0f, 250.0f), 1);

    // The centre's 864 m are under 900 m, so its pixel must turn to background. The plots hold the
    // colours, hence the redraw before the next drawing.
    elevation.setTransparency(1, 900);
    elevation.redrawPlots();
    pane.show([&](Draw& draw) { layerdraw::ElevDraw(&draw, &elevation, 0); });
    EXPECT_EQ(pane.at(250, 250), kBackgroundRgb) << "below the transparency's 900 m";

    // A hidden layer answers 0 where a drawn one answers 1, so the caller can tell the two apart.
    elevation.hidden = 1;
    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::ElevDraw(&draw, &elevation, 0), 0); });
    EXPECT_TRUE(pane.blank());
}

// A raster layer of one 2 x 2-pixel picture, red above and blue below, spanning a 10 km terrain
// on a 200 x 200 pane.
struct RasterTerrain {
    RasterTerrain()
    {
        terrain.setSize(200, 200);
        const std::string picture = folder.file("tile.png");
        // The chain stops at the first failure: the picture must be written before it can be
        // opened, and exactly one tile must result. The tile's screen box is filled by the
        // reproject that follows.
        ok = writePng(picture, 2, 2, false, {255, 0, 0, 255}, {0, 0, 255, 255}) &&
             terrain.raster.open(picture.c_str()) == 1 && terrain.raster.tiles.size() == 1;
        terrain.raster.reproject(terrain.zoom, 0);
    }
    // Requires ok: with no tile, front() of the empty list would be undefined.
    RasterMap& tile() { return terrain.raster.tiles.front(); }
    // The pane point a quarter inside the tile from its top or bottom edge.
    float quarter(bool top)
    {
        // y1 is the upper edge. For a box from 50 to 150 the results are 125 and 75, the middles
        // of the picture's two rows and so the points farthest from the change of colour.
        const ScreenBox& s = tile().screen;
        return top ? s.y1 - s.height() / 4 : s.y0 + s.height() / 4;
    }
    // Declared before the terrain and so destroyed after it: the picture stays on disk as long as
    // the layer exists.
    TempDir folder;
    TerrainRep terrain;
    bool ok = false;
};

TEST(RasterDrawTest, TheTileIsTexturedOutlinedSkippedOrHiddenAndHitWithinFivePixels)
{
    RasterTerrain fixture;
    ASSERT_TRUE(fixture.ok);
    RasterRep& raster = fixture.terrain.raster;
    Pane pane(200, 200);
    // A copy, so the probe points stay put whatever the later drawings do to the tile.
    const ScreenBox box = fixture.tile().screen;
    // The box must be clearly larger than the offsets of 1 to 10 pixels used below, or the points
    // would not test what they are meant to.
    ASSERT_GT(box.width(), 20.0f);
    const int cx = static_cast<int>((box.x0 + box.x1) / 2);

    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::RasterDraw(&draw, &raster, 0), 1); });
    EXPECT_EQ(pane.at(cx, static_cast<int>(fixture.quarter(true))), (Rgb{255, 0, 0}));
    EXPECT_EQ(pane.at(cx, static_cast<int>(fixture.quarter(false))), (Rgb{0, 0, 255}));

    struct Hit {
        float x;
        float y;
        int selectable;
        int expected;
    };
    // The rows are a point inside, one 4 pixels outside, which still hits, one 6 pixels outside,
    // one beyond the far corner, and the inside point again with selection off.
    for (const Hit& row : {Hit{box.x0 + 1, box.y0 + 1, 1, 1}, Hit{box.x0 - 4, box.y0 + 10, 1, 1},
                           Hit{box.x0 - 6, box.y0 + 10, 1, 0}, Hit{box.x1 + 6, box.y1 + 6, 1, 0},
                           Hit{box.x0 + 1, box.y0 + 1, 0, 0}}) {
        raster.selectable = row.selectable;
        EXPECT_EQ(pane.hit(layerdraw::RasterDraw, &raster, row.x, row.y), row.expected)
            << row.x << ", " << row.y << " selectable " << row.selectable;
    }
    raster.selectable = 1;

    raster.wireFrame = 1;
    pane.show([&](Draw& draw) { layerdraw::RasterDraw(&draw, &raster, 0); });
    // This point was red before; with outlines only, the inside of the tile stays background while
    // the pane as a whole does not.
    EXPECT_EQ(pane.at(cx, static_cast<int>(fixture.quarter(true))), kBackgroundRgb) << "outlines only";
    EXPECT_FALSE(pane.blank());
    raster.wireFrame = 0;

    fixture.tile().notDisplayed = 1;
    pane.show([&](Draw& draw) { layerdraw::RasterDraw(&draw, &raster, 0); });
    EXPECT_TRUE(pane.blank()) << "a tile flagged not displayed";
    // A tile that is not displayed cannot be hit either, even at a point that hit before.
    EXPECT_EQ(pane.hit(layerdraw::RasterDraw, &raster, box.x0 + 1, box.y0 + 1), 0);
    fixture.tile().notDisplayed = 0;

    raster.hidden = 1;
    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::RasterDraw(&draw, &raster, 0), 0); });
    EXPECT_TRUE(pane.blank());
    EXPECT_EQ(pane.hit(layerdraw::RasterDraw, &raster, box.x0 + 1, box.y0 + 1), 0);
}

TEST(RasterDrawTest, ReleasingLeavesNoTextureAndTheNextDrawMakesItAgain)
{
    RasterTerrain fixture;
    ASSERT_TRUE(fixture.ok);
    RasterRep& raster = fixture.terrain.raster;
    Pane pane(200, 200);
    pane.show([&](Draw& draw) { layerdraw::RasterDraw(&draw, &raster, 0); });
    // The texture is made by the first drawing, and 0 stands for none.
    const GLuint made = fixture.tile().texture;
    ASSERT_NE(made, 0u);
    // glIsTexture asks the current context, so the pane's has to be current before each such
    // question.
    pane.area.makeCurrent();
    EXPECT_TRUE(glIsTexture(made));

    EXPECT_EQ(layerdraw::RasterDraw(&pane.draw, &raster, 16), 1);
    EXPECT_FALSE(glIsTexture(made));
    // The name has to be reset along with the texture; a stale one would make the next drawing
    // skip the upload and use a deleted texture.
    EXPECT_EQ(fixture.tile().texture, 0u);

    pane.show([&](Draw& draw) { layerdraw::RasterDraw(&draw, &raster, 0); });
    ASSERT_NE(fixture.tile().texture, 0u);
    pane.area.makeCurrent();
    EXPECT_TRUE(glIsTexture(fixture.tile().texture));
    EXPECT_EQ(pane.at(100, static_cast<int>(fixture.quarter(true))), (Rgb{255, 0, 0}));

    // Save-memory releases the texture of a tile that is not displayed.
    raster.saveMemory = 1;
    fixture.tile().notDisplayed = 1;
    // The name is kept before drawing, as the tile's own field may be cleared when its texture is
    // released.
    const GLuint again = fixture.tile().texture;
    pane.show([&](Draw& draw) { layerdraw::RasterDraw(&draw, &raster, 0); });
    pane.area.makeCurrent();
    EXPECT_FALSE(glIsTexture(again));
    EXPECT_EQ(layerdraw::RasterDraw(&pane.draw, &raster, 21), 0) << "no globe";
    // The pane is destroyed before the fixture, and its context with it, so textures are released
    // while the context still exists.
    layerdraw::RasterDraw(&pane.draw, &raster, 16);
}

TEST(ArcInfoDrawTest, ThePolygonsShowInTheLayerColourAndAreHitByTheQuery)
{
    TerrainRep terrain;
    ArcInfRep& arcInfo = terrain.arcInfo;
    ASSERT_EQ(arcInfo.open((fixturePath() + "/terrain/shapefile/polygon.shp").c_str()), 1);
    // Fitting the terrain to the file's own bounds brings the polygons into the pane, whatever
    // their coordinates.
    terrain.setArea(arcInfo.lowerLeft, arcInfo.upperRight);
    terrain.setSize(300, 300);
    // Automatic detail is switched off and a level set by hand, so the shapes do not depend on the
    // scale.
    arcInfo.autoLod = 0;
    arcInfo.setLod(1);
    ASSERT_FALSE(arcInfo.layers.empty());
    arcInfo.layers.front().setColor(0x0000FF);
    // Has to follow the choice of area, size and detail. The flat coordinates read below are x and
    // y in turn, so one vertex needs two values.
    arcInfo.reproject(terrain.metresPerPixel());
    const ArcInfShp& shape = arcInfo.layers.front().shapes.front();
    ASSERT_GE(shape.flat.size(), 2u);
    const float vx = terrain.toScreenX(shape.flat[0]);
    const float vy = terrain.toScreenY(shape.flat[1]);
    Pane pane(300, 300);

    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::ArcInfoDraw(&draw, &arcInfo, 0), 1); });
    EXPECT_FALSE(pane.blank());
    int red = 0;
    int other = 0;
    // Looks at every pixel and sorts it into red, background or other. Blended edge pixels would
    // land in the last group and fail the test.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            if (pane.at(x, y) == (Rgb{255, 0, 0}))
                ++red;
            else if (pane.at(x, y) != kBackgroundRgb)
                ++other;
    EXPECT_GT(red, 0);
    EXPECT_EQ(other, 0) << "every drawn pixel has the layer's colour";

    // A vertex of the first shape is sure to lie on an outline; (-20, -20) is outside the pane.
    EXPECT_EQ(pane.hit(layerdraw::ArcInfoDraw, &arcInfo, vx, vy), 1);
    EXPECT_EQ(pane.hit(layerdraw::ArcInfoDraw, &arcInfo, -20.0f, -20.0f), 0);
    // Selection can be switched off for the whole map or for one of its layers. The map's flag is
    // set back in between, so each is tested alone.
    arcInfo.selectable = 0;
    EXPECT_EQ(pane.hit(layerdraw::ArcInfoDraw, &arcInfo, vx, vy), 0);
    arcInfo.selectable = 1;
    arcInfo.layers.front().selectable = 0;
    EXPECT_EQ(pane.hit(layerdraw::ArcInfoDraw, &arcInfo, vx, vy), 0);

    arcInfo.hidden = 1;
    pane.show([&](Draw& draw) { layerdraw::ArcInfoDraw(&draw, &arcInfo, 0); });
    EXPECT_TRUE(pane.blank());
}

// The distance of p from the polyline of the points, in pixels.
float distanceToLine(const ScreenPoint& p, const std::vector<ScreenPoint>& line)
{
    // Needs at least one point. Starting from the first one also gives an answer for a line
    // without segments.
    float nearest = std::hypot(p.x - line[0].x, p.y - line[0].y);
    for (std::size_t i = 1; i < line.size(); ++i) {
        const float dx = line[i].x - line[i - 1].x;
        const float dy = line[i].y - line[i - 1].y;
        // This is the squared length, which the projection divides by; a segment of two equal
        // points takes t = 0. Clamping keeps the nearest point on the segment: from (0, 0) to (10,
        // 0), the point (13, 4) gives t = 1.3, cut to 1, and a distance of hypot(3, 4) = 5.
        const float length = dx * dx + dy * dy;
        const float t =
            length > 0.0f ? std::clamp(((p.x - line[i - 1].x) * dx + (p.y - line[i - 1].y) * dy) / length, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, std::hypot(p.x - (line[i - 1].x + t * dx), p.y - (line[i - 1].y + t * dy)));
    }
    return nearest;
}

// The rings the layer draws, in pane pixels.
std::vector<std::vector<ScreenPoint>> drawnRings(ArcInfRep& arcInfo)
{
    // The same 800 x 600 as the terrain in the test below, so vertices are in that view's pixels.
    RecordedDraw recorded(800, 600);
    EXPECT_EQ(layerdraw::ArcInfoDraw(&recorded.draw, &arcInfo, 0), 1);
    std::vector<std::vector<ScreenPoint>> rings;
    // Only closed loops are rings; shapes of other modes are left out.
    for (const GlRecorder::Shape& drawn : recorded.gl.shapes)
        if (drawn.mode == GL_LINE_LOOP) {
            std::vector<ScreenPoint>& ring = rings.emplace_back();
            for (const GlRecorder::Vertex& v : drawn.vertices)
                ring.push_back({v.x, v.y, 0.0f});
        }
    return rings;
}

// The Mexican states at the view that shows them whole, with automatic LOD: every drawn ring keeps
// four points or more and lies within a pixel of its whole outline, and the outline of it.
TEST(ArcInfoDrawTest, AtTheFittedViewEveryDrawnRingStaysWithinAPixelOfItsOutline)
{
    TerrainRep terrain;
    ArcInfRep& arcInfo = terrain.arcInfo;
    ASSERT_EQ(arcInfo.open((fixturePath() + "/terrain/shapefile/mexico/states.shp").c_str()), 1);
    terrain.setSize(800, 600);
    terrain.setArea(arcInfo.lowerLeft, arcInfo.upperRight);
    // The first pass draws with automatic detail off and serves as the reference. The second
    // changes only that setting, and each needs its own reproject for the change to reach the
    // shapes.
    arcInfo.autoLod = 0;
    arcInfo.setLod(1);
    arcInfo.reproject(terrain.metresPerPixel());
    const std::vector<std::vector<ScreenPoint>> outlines = drawnRings(arcInfo);
    arcInfo.autoLod = 1;
    arcInfo.reproject(terrain.metresPerPixel());
    const std::vector<std::vector<ScreenPoint>> rings = drawnRings(arcInfo);
    // Rings are compared by index, so both passes must draw the same number of them; none may
    // vanish through thinning.
    ASSERT_EQ(rings.size(), outlines.size());
    std::size_t drawnPoints = 0;
    std::size_t wholePoints = 0;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        drawnPoints += rings[i].size();
        wholePoints += outlines[i].size();
        EXPECT_GE(rings[i].size(), 4u) << i;
        // Distances are measured both ways. The points of a thinned ring could all lie on the
        // outline while a bay or headland is cut off; only the outline's points, measured against
        // the ring, reveal that.
        for (const ScreenPoint& p : rings[i])
            EXPECT_LE(distanceToLine(p, outlines[i]), 1.0f) << i;
        for (const ScreenPoint& p : outlines[i])
            EXPECT_LE(distanceToLine(p, rings[i]), 1.0f) << i;
    }
    EXPECT_LT(drawnPoints, wholePoints) << "thinned";
}

// A web map of one visible tile, a generated picture spanning pixels 40 to 160.
TEST(WebMapDrawTest, TheVisibleTileIsTexturedAndReleasedWithTheLayer)
{
    TempDir folder;
    const std::string picture = folder.file("tile.png");
    ASSERT_TRUE(writePng(picture, 2, 2, false, {0, 255, 0, 255}, {0, 255, 0, 255}));
    WebMapRep layer;
    layer.enabled = 1;
    auto* tree = new WebMapTiles(&layer);
    // The layer reaches the tree through this handle, while the plain pointer stays in use for
    // setting up its root tile.
    layer.tiles = makeHandle(tree);
    _WMQuad* root = tree->rootNode();
    // Four corners as x, y, z, going round from the lower left by way of the upper left. They are
    // set by hand, as is the visible flag, so the test needs no projection and no download.
    const float corners[12] = {40, 40, 0, 40, 160, 0, 160, 160, 0, 160, 40, 0};
    std::copy(corners, corners + 12, root->screen);
    root->visible = 1;
    std::snprintf(root->image.file, sizeof root->image.file, "%s", picture.c_str());
    Pane pane(200, 200);

    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::WebMapDraw(&draw, &layer, 0), 1); });
    EXPECT_EQ(pane.at(100, 100), (Rgb{0, 255, 0}));
    EXPECT_EQ(pane.at(20, 20), kBackgroundRgb);
    EXPECT_EQ(pane.hit(layerdraw::WebMapDraw, &layer, 100.0f, 100.0f), 0) << "a web map is not selectable";
    GLuint texture = 0;
    // The texture name is stored in the tile's reserved bytes. Copying it out avoids reading them
    // through a pointer of another type.
    std::memcpy(&texture, root->reserved, sizeof texture);
    pane.area.makeCurrent();
    ASSERT_TRUE(glIsTexture(texture));

    // Releasing works without a drawing, unlike the other layers' functions, which answer 0 to a
    // null one. The pane's context was made current just above.
    EXPECT_EQ(layerdraw::WebMapDraw(nullptr, &layer, WebMapTiles::kReleaseLayer), 1) << "no view needed";
    EXPECT_FALSE(glIsTexture(texture));

    root->visible = 0;
    pane.show([&](Draw& draw) { layerdraw::WebMapDraw(&draw, &layer, 0); });
    EXPECT_TRUE(pane.blank()) << "no tile marked visible";
}

// The layers drawn as lines, each with one item along the terrain's east-west axis from -3 km to
// 3 km (flat metres) on a 200 x 200 pane: its colour, a null selectable flag for a layer
// without one.
struct LineLayer {
    // One row of the table. The make function fills a layer inside the given terrain and returns a
    // reference to it, so the result is valid only as long as that terrain.
    const char* name;
    int (*slot)(Draw*, void*, int);
    std::function<TerrainLayer&(TerrainRep&)> make;
    Rgb colour;
    std::function<std::int32_t*(TerrainRep&)> selectable;
};

const LineLayer kLineLayers[] = {
    {"coastline", layerdraw::CoastDraw,
     [](TerrainRep& t) -> TerrainLayer& {
         // The coordinates are x and y in turn: from (-3000, 0) to (3000, 0).
         t.coastline.shapes.push_back({{}, {-3000.0, 0.0, 3000.0, 0.0}});
         return t.coastline;
     },
     {0, 0, 0}, [](TerrainRep& t) { return &t.coastline.selectable; }},
    {"navigation chart", layerdraw::NavChartDraw,
     [](TerrainRep& t) -> TerrainLayer& {
         OGRClass cls;
         // Channel 1 is green, which gives the row's expected colour.
         cls.colour[1] = 1.0f;
         cls.features.push_back({NavFeature::kLine, {{WC_XYZ, -3000.0, 0.0, 0.0}, {WC_XYZ, 3000.0, 0.0, 0.0}}, "L"});
         t.navChart.charts.push_back({"C", 0, {cls}});
         // The chart is in the layer before this call, because it is the layer's own charts that
         // get their screen positions.
         t.navChart.reproject(t.zoom, 0);
         return t.navChart;
     },
     {0, 255, 0}, [](TerrainRep& t) { return &t.navChart.selectable; }},
    {"wire frame", layerdraw::WireFrameDraw,
     [](TerrainRep& t) -> TerrainLayer& {
         WireFrame frame;
         // One row of two nodes, so the frame has a single edge.
         frame.nodes.alloc(1, 2);
         frame.nodes[0][0] = {-3000.0, 0.0, 0.0};
         frame.nodes[0][1] = {3000.0, 0.0, 0.0};
         t.wireFrame.frames.push_back(frame);
         t.wireFrame.reproject(t.zoom, t.metresPerPixel());
         return t.wireFrame;
     },
     {128, 128, 128}, [](TerrainRep&) { return nullptr; }},
    {"SVG map", layerdraw::SvgMapDraw,
     [](TerrainRep& t) -> TerrainLayer& {
         SvgMapSet set;
         SvgShape line;
         // Red is the low byte and green the next, so this value is the yellow expected below.
         line.stroke = 0x00FFFF;
         line.values = {-3000.0, 0.0, 3000.0, 0.0};
         set.shapes[kSvgLine].push_back(line);
         // Reprojected before it is added, so the layer receives a set with its screen positions
         // in place.
         set.reproject(t);
         t.svgMap.sets.push_back(set);
         return t.svgMap;
     },
     {255, 255, 0}, [](TerrainRep&) { return nullptr; }},
    {"OpenFlight", layerdraw::OpenFltDraw,
     [](TerrainRep& t) -> TerrainLayer& {
         OpenFltLayer record;
         record.setColor(0x0000FF);
         // A polygon of only two points shows as the line between them.
         record.polygons.push_back({{-3000.0, 0.0, 0.0}, {3000.0, 0.0, 0.0}});
         t.openFlight.add(record);
         return t.openFlight;
     },
     {255, 0, 0}, [](TerrainRep&) { return nullptr; }},
};

TEST(LineLayerDrawTest, EachLayerDrawsItsItemInItsColourIsHitWithinFivePixelsAndHides)
{
    Pane pane(200, 200);
    for (const LineLayer& row : kLineLayers) {
        // A new terrain for each row keeps layers, flags and positions of one row out of the next;
        // only the pane is shared.
        TerrainRep terrain;
        terrain.setSize(200, 200);
        TerrainLayer& layer = row.make(terrain);
        const float y = terrain.toScreenY(0.0);
        // 1500 m is halfway between the centre and the line's east end, so the probe is clear of
        // both ends and only its distance across the line matters.
        const float x = terrain.toScreenX(1500.0);
        pane.show([&](Draw& draw) { EXPECT_EQ(row.slot(&draw, &layer, 0), 1) << row.name; });
        EXPECT_TRUE(litNear(pane, static_cast<int>(x), static_cast<int>(y), row.colour)) << row.name;

        // The limit is 5 pixels: 4 away is a hit, 6 away is none.
        EXPECT_EQ(pane.hit(row.slot, &layer, x, y + 4.0f), 1) << row.name;
        EXPECT_EQ(pane.hit(row.slot, &layer, x, y + 6.0f), 0) << row.name;
        // Layers without such a flag return null and skip this check.
        if (std::int32_t* selectable = row.selectable(terrain)) {
            *selectable = 0;
            EXPECT_EQ(pane.hit(row.slot, &layer, x, y), 0) << row.name << " not selectable";
        }
        layer.hidden = 1;
        pane.show([&](Draw& draw) { EXPECT_EQ(row.slot(&draw, &layer, 0), 0) << row.name; });
        EXPECT_TRUE(pane.blank()) << row.name;
        EXPECT_EQ(pane.hit(row.slot, &layer, x, y), 0) << row.name << " hidden";
    }
}

// Every function answers 0, touching nothing, for a null drawing, a null object or a layer of
// another kind.
TEST(LayerDrawTest, EveryFunctionChecksItsDrawingAndTheLayerKind)
{
    TerrainRep terrain;
    // No pane stands behind this drawing, so a function must turn the call down before it tries to
    // draw.
    Draw draw("map");
    using Slot = int (*)(Draw*, void*, int);
    struct Row {
        const char* name;
        Slot slot;
        TerrainLayer* own;
    };
    // WebMapDraw has no row, because it accepts a null drawing when releasing its textures.
    const Row rows[] = {
        {"RasterDraw", layerdraw::RasterDraw, &terrain.raster},
        {"ArcInfoDraw", layerdraw::ArcInfoDraw, &terrain.arcInfo},
        {"OpenFltDraw", layerdraw::OpenFltDraw, &terrain.openFlight},
        {"NavChartDraw", layerdraw::NavChartDraw, &terrain.navChart},
        {"WireFrameDraw", layerdraw::WireFrameDraw, &terrain.wireFrame},
        {"SvgMapDraw", layerdraw::SvgMapDraw, &terrain.svgMap},
        {"ElevDraw", layerdraw::ElevDraw, &terrain.elevation},
        {"CoastDraw", layerdraw::CoastDraw, &terrain.coastline},
    };
    for (const Row& row : rows) {
        // The coastline serves as the wrong kind for every row but its own, which gets the raster.
        TerrainLayer* other = row.own == &terrain.coastline ? static_cast<TerrainLayer*>(&terrain.raster)
                                                            : static_cast<TerrainLayer*>(&terrain.coastline);
        for (int mode : {0, 1, 16}) {
            EXPECT_EQ(row.slot(nullptr, row.own, mode), 0) << row.name << " without a drawing, code " << mode;
            EXPECT_EQ(row.slot(&draw, nullptr, mode), 0) << row.name << " without an object, code " << mode;
            EXPECT_EQ(row.slot(&draw, other, mode), 0) << row.name << " on another kind, code " << mode;
        }
    }
}

} // namespace
