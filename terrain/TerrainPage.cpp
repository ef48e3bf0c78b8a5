/*
 * Draws the row of terrain icons on the diagram page and tells which one lies under a point.
 * TerrainRep::text walks a constant table from left to right, paints each entry through drawIcon
 * and records its box in terrainPageIcons. terrainPageIconAt reads that shared list, so it finds
 * icons only once text has run.
 */
#include "terrain/TerrainPage.h"

#include <initializer_list>

#include "core/Canvas.h"
#include "launch/DiagramOffset.h"
#include "terrain/TerrainLayers.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kIconSize = 64;
// Step between the left edges of two boxes: 110 less the 64 of a box leaves 46 pixels, which
// captions wider than their box can spread into.
constexpr int kIconPitch = 110;
constexpr int kPageLeft = 20;
constexpr int kPageTop = 20;
constexpr int kCaptionGap = 6;
constexpr int kFrameColor = 0x404040;
constexpr int kPaperColor = 0xF8F8F8;

// One icon of the page: its answer, its caption and the shape drawn in its box, a polygon in
// box pixels filled with its colour (a polyline when open).
struct PageIcon {
    int answer;
    const char* caption;
    int color;
    bool open;
    // At most 16 points, since drawIcon copies them into an array of that size.
    std::initializer_list<CanvasPoint> shape;
};

// clang-format off
const PageIcon kPageIcons[] = {
    {kTerrainIcon, "Terrain", 0x3C8C3C, false, {{4, 56}, {20, 24}, {32, 40}, {44, 16}, {60, 56}}},
    {kTerrainBuilderIcon, "Terrain Builder", 0x2080C0, false, {{4, 56}, {20, 32}, {36, 56}, {36, 12}, {48, 12}, {48, 56}, {60, 56}}},
    {kRasterLayer, "RasterMaps", 0x6060C0, true, {{8, 8}, {56, 8}, {56, 56}, {8, 56}, {8, 8}, {32, 8}, {32, 56}, {56, 56}, {56, 32}, {8, 32}}},
    {kWebMapLayer, "WebMaps", 0xC08040, false, {{32, 4}, {56, 16}, {60, 32}, {56, 48}, {32, 60}, {8, 48}, {4, 32}, {8, 16}}},
    {kElevationLayer, "Elevations", 0x2090A0, false, {{4, 60}, {16, 36}, {24, 44}, {36, 12}, {48, 36}, {60, 60}}},
    {kWireFrameLayer, "WireFrames", 0x808080, true, {{4, 56}, {32, 8}, {60, 56}, {4, 56}, {32, 40}, {60, 56}, {32, 40}, {32, 8}}},
    {kOpenFltLayer, "OpenFlight", 0x4060A0, false, {{12, 20}, {36, 8}, {56, 16}, {56, 44}, {32, 56}, {12, 48}}},
    {kArcInfoLayer, "Arc/Info", 0x40A0A0, false, {{8, 12}, {40, 6}, {58, 28}, {44, 58}, {14, 50}, {24, 30}}},
    {kNavChartLayer, "NavChart", 0x2040A0, true, {{32, 4}, {32, 60}, {32, 32}, {4, 32}, {60, 32}, {32, 32}, {12, 12}, {52, 52}}},
    {kCoastLayer, "CoastLines", 0xA06020, true, {{4, 40}, {14, 28}, {24, 36}, {34, 20}, {44, 30}, {52, 14}, {60, 22}}},
    {kSvgMapLayer, "VectorGraphics", 0x8040C0, false, {{8, 56}, {8, 24}, {32, 8}, {56, 24}, {56, 56}, {32, 40}}},
};
// clang-format on

void drawIcon(Canvas& canvas, const PageIcon& icon, int left, int top)
{
    canvas.setPenColor(kFrameColor);
    canvas.setPenWidth(1);
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(kPaperColor);
    canvas.rectangle(left, top, left + kIconSize, top + kIconSize);
    CanvasPoint points[16];
    int count = 0;
    for (const CanvasPoint& point : icon.shape)
        points[count++] = {left + point.x, top + point.y};
    if (icon.open) {
        canvas.setPenColor(icon.color);
        canvas.setPenWidth(2);
        canvas.polyline(points, count);
    } else {
        canvas.setBrushColor(icon.color);
        canvas.polygon(points, count);
    }
    canvas.setBrushStyle(BrushStyle::Clear);
    const int width = canvas.textWidth(icon.caption);
    // A caption wider than the box gets a negative inset: 90 pixels give (64 - 90) / 2 = -13, so
    // it starts 13 pixels left of the box and stays centred.
    canvas.textOut(left + (kIconSize - width) / 2, top + kIconSize + kCaptionGap, icon.caption);
}

} // namespace

void TerrainRep::text(Canvas* canvas)
{
    terrainPageIcons.clear();
    const int offsetX = getDiagOffsetX();
    const int offsetY = getDiagOffsetY();
    int left = kPageLeft;
    for (const PageIcon& icon : kPageIcons) {
        drawIcon(*canvas, icon, left + offsetX, kPageTop + offsetY);
        // The box is kept without the diagram offset. With an offset of -50 the first icon is
        // drawn at x = -30 but recorded as 20 to 84, so points to test must be free of the offset
        // too.
        terrainPageIcons.push_back({left, kPageTop, left + kIconSize, kPageTop + kIconSize, icon.answer});
        left += kIconPitch;
    }
    canvas->setPenWidth(1);
}

int terrainPageIconAt(const TerrainRep*, int x, int y)
{
    // Both edges count as inside: x = 84 still hits the first icon and 85 misses it. Captions
    // start at y = 90, below the boxes, and do not answer.
    for (auto icon = terrainPageIcons.rbegin(); icon != terrainPageIcons.rend(); ++icon)
        if (icon->x0 <= x && x <= icon->x1 && icon->y0 <= y && y <= icon->y1)
            return icon->answer;
    return kNoTerrainIcon;
}
