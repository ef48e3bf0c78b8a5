/*
 * Keeps a rectangular wind area as a stack of layers, each a grid of WindNode cells over the same
 * ground. build() derives the grid from size, altitudes and sampling; moving, saving, loading and
 * cloning then work on the stored cells. Cell positions are in world coordinates, and reproject()
 * must follow a change to them so that screen points and the handle box match. The picked node is
 * a pointer into the layers, with its row and column beside it, and column() uses these to reach
 * the cells above and below.
 */
#include <cmath>
#include <cstdlib>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Geometry.h"
#include "core/TokenFile.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
#include "terrain/TerrainRep.h"

namespace {

// The shortest a cell record can be written.
constexpr long kCellBytes = 20;

} // namespace

// The horizontal sampling starts at 5% of width plus height, a tenth of the mean side: 1000 by 600
// gives 80. The sum is taken in double, so two large sides cannot overflow an int.
WindArea::WindArea(const WCoord& at, int w, int h, WindMgr* owner)
    : WindRep(kType, owner), origin(at), width(w), height(h),
      horzSampling(static_cast<float>(0.05 * (static_cast<double>(w) + h)))
{
    // One vertical step spans the whole height between base and top.
    vertSampling = top - base;
    if (windMgr)
        windMgr->giveDefaultName(*this);
    else
        copyName("Area_1", 0);
    updateScreenBox();
}

int WindArea::build()
{
    // The old cells go before any check, so a build refused for its size leaves the area without
    // cells.
    clearCells();
    const int layerTotal = layerCount();
    if (layerTotal < 0)
        return kTooManyLayers;
    const int columnTotal = cellsAlong(width, horzSampling);
    if (columnTotal < 0)
        return kTooManyColumns;
    // The side is set to what the columns really cover, cut to a whole number: 12 columns of 80
    // make a width of 960. The rows do the same for the height.
    width = static_cast<int>(columnTotal * horzSampling);
    const int rowTotal = cellsAlong(height, horzSampling);
    if (rowTotal < 0)
        return kTooManyRows;
    height = static_cast<int>(rowTotal * horzSampling);
    // Each count may be acceptable while the product is not. The cast makes the product 64 bits
    // wide before it is compared.
    if (static_cast<long long>(layerTotal) * columnTotal * rowTotal > kMaxCells)
        return kTooManyColumns;
    if (columnTotal > 0 && rowTotal > 0) {
        const float offset = pressureOffset();
        const float size = static_cast<float>((width / columnTotal + height / rowTotal) / 2);
        layers.resize(static_cast<size_t>(layerTotal));
        for (int l = 0; l < layerTotal; ++l) {
            // Takes the altitude at the middle of the layer: with a base of 0 and a step of 100,
            // layer 1 lies at 150. Layer 0 is the lowest when the step is positive.
            const float z = base + l * vertSampling + vertSampling / 2;
            WindLayer& layer = layers[static_cast<size_t>(l)];
            layer.rows = rowTotal;
            layer.columns = columnTotal;
            layer.cells.reserve(static_cast<size_t>(rowTotal) * columnTotal);
            for (int i = 0; i < rowTotal; ++i)
                for (int j = 0; j < columnTotal; ++j) {
                    // Columns run along x and rows along y. The origin is the centre of cell (0,
                    // 0), not the area's corner, which is why updateScreenBox steps back half a
                    // cell.
                    const WCoord place(WC_XYZ, static_cast<float>(origin.x) + j * horzSampling,
                                       static_cast<float>(origin.y) + i * horzSampling, 0.0);
                    WindNode& cell = layer.cells.emplace_back(nodeAt(place, z, offset));
                    cell.cellSize = size;
                }
        }
    }
    reproject();
    selectedRow = 0;
    selectedColumn = 0;
    return kBuilt;
}

void WindArea::translate(const WCoord& offset)
{
    // Shifts the existing cells instead of building them again, so their wind values are kept.
    origin = WCoord::plus(origin, offset);
    for (WindLayer& layer : layers)
        for (WindNode& cell : layer.cells)
            cell.position = WCoord::plus(cell.position, offset);
    reproject();
}

void WindArea::setPosition(const WCoord& position)
{
    // Moves by the difference, so the cells come along: from (10, 10) to (40, 30) the shift is
    // (30, 20).
    translate(WCoord::minus(position, origin));
}

void WindArea::reproject()
{
    // Without a terrain the cells keep their old screen points and the box is left as it was.
    if (TerrainRep* map = terrain())
        for (WindLayer& layer : layers)
            for (WindNode& cell : layer.cells)
                cell.reproject(*map, 1);
    updateScreenBox();
}

void WindArea::resetValues()
{
    for (WindLayer& layer : layers)
        for (WindNode& cell : layer.cells)
            cell.setDefaults();
    selectedRow = 0;
    selectedColumn = 0;
}

long long WindArea::cellCount() const
{
    return static_cast<long long>(layers.size()) * columns() * rows();
}

void WindArea::clearCells()
{
    closeWin();
    layers.clear();
    // selectedNode points into the layers just dropped, so it must be cleared with them.
    clearPick();
}

void WindArea::clear()
{
    clearCells();
    Base::clear();
}

std::vector<WindNode*> WindArea::column()
{
    // Lists the picked row and column from the last layer down to the first; nothing picked gives
    // an empty list. The pointers hold only until the layers are rebuilt or cleared.
    std::vector<WindNode*> cells;
    if (!selectedNode)
        return cells;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        cells.push_back(&layer->at(selectedRow, selectedColumn));
    return cells;
}

void WindArea::clearPick()
{
    selectedNode = nullptr;
    selectedRow = 0;
    selectedColumn = 0;
}

void WindArea::save(FILE* file)
{
    // The order is the file format and must match load(). The three counts come before the cells
    // because loadCells sizes the grid from them.
    Base::save(file);
    origin.save(file);
    codeSection.save(file);
    saveNumbers(file, width, height, top, base, horzSampling, vertSampling, hideInMap, hideAtRuntime, seeGrid);
    saveNumbers(file, static_cast<int>(layers.size()), columns(), rows());
    for (const WindLayer& layer : layers)
        for (const WindNode& cell : layer.cells)
            cell.save(file);
    saveNumbers(file, force, orientation, temperature, pressure);
}

int WindArea::load(FILE* file, int version)
{
    if (!Base::load(file, version) || type != kType)
        return readFailure(file, "the name, id and description of a wind area");
    if (!origin.load(file))
        return readFailure(file, "the origin of a wind area");
    if (!codeSection.load(file, version))
        return readFailure(file, "the code of a wind area");
    if (loadNumbers(file, width, height, top, base, horzSampling, vertSampling, hideInMap, hideAtRuntime, seeGrid) != 9)
        return readFailure(file, "the size, altitudes and sampling of a wind area");
    if (!loadCells(file, version))
        return 0;
    // Files older than this version end before these four numbers, so the area keeps the values it
    // already has.
    if (version >= kVersionWindAreaValues && loadNumbers(file, force, orientation, temperature, pressure) != 4)
        return readFailure(file, "the values at the base of a wind area");
    return 1;
}

int WindArea::loadCells(FILE* file, int version)
{
    int layerTotal = 0;
    int columnTotal = 0;
    int rowTotal = 0;
    if (loadNumbers(file, layerTotal, columnTotal, rowTotal) != 3)
        return readFailure(file, "the number of layers, columns and rows of a wind area");
    auto within = [](int count) { return count >= 0 && count <= kMaxCount; };
    const long long cells = static_cast<long long>(layerTotal) * columnTotal * rowTotal;
    // The counts come from the file and are checked before memory is reserved for them. At 20
    // bytes or more per cell, 2 layers of 10 by 10 need at least 4000 bytes still unread.
    if (!within(layerTotal) || !within(columnTotal) || !within(rowTotal) || cells > kMaxCells ||
        (cells > 0 && cells > bytesLeft(file) / kCellBytes))
        return readFailure(file, "the cells of a wind area: more layers, columns or rows than it can hold");
    layers.clear();
    // A file may hold an area without cells; it loads with no layers and counts as success.
    if (cells == 0)
        return 1;
    layers.resize(static_cast<size_t>(layerTotal));
    for (WindLayer& layer : layers) {
        layer.rows = rowTotal;
        layer.columns = columnTotal;
        layer.cells.resize(static_cast<size_t>(rowTotal) * columnTotal);
        for (WindNode& cell : layer.cells)
            if (!cell.load(file, version)) {
                // One unreadable cell drops the whole grid, so no partly filled layer remains.
                layers.clear();
                return 0;
            }
    }
    return 1;
}

BaseObj* WindArea::clone()
{
    auto* copy = new WindArea(origin, width, height, windMgr);
    Base::copyTo(copy);
    copy->copyWindFields(*this);
    // The constructor works out its own sampling from the size, so the source's value is put back.
    // The layers are copied by value, giving the clone its own cells.
    copy->horzSampling = horzSampling;
    copy->layers = layers;
    return copy;
}

// ---------------------------------------------------------------------------------------
// On the map

void WindArea::updateScreenBox()
{
    TerrainRep* map = terrain();
    if (!map)
        return;
    const double hs = horzSampling;
    // The edges lie half a cell outside the outer centres: with 10 columns of 80 from x = 0, the
    // box runs from -40 to 760.
    const float x0 = map->toScreenX(origin.x - hs / 2);
    const float x4 = map->toScreenX(origin.x + columns() * hs - hs / 2);
    const float y0 = map->toScreenY(origin.y - hs / 2);
    const float y4 = map->toScreenY(origin.y + rows() * hs - hs / 2);
    const float midX = x0 + std::fabs(x4 - x0) / 2;
    const float midY = y0 + std::fabs(y4 - y0) / 2;
    // Goes round the box from (x0, y0), corners at even and side middles at odd indexes. pointedBy
    // relies on 0 and 4 being opposite corners.
    const float corners[8][2] = {{x0, y0}, {midX, y0}, {x4, y0}, {x4, midY},
                                 {x4, y4}, {midX, y4}, {x0, y4}, {x0, midY}};
    for (int i = 0; i < 8; ++i) {
        handles[i][0] = corners[i][0];
        handles[i][1] = corners[i][1];
    }
    const double pixelsPerMetre = static_cast<double>(map->scale) * map->zoom * map->verticalScale;
    topPixels = wholePixels(pixelsPerMetre * top);
    basePixels = wholePixels(pixelsPerMetre * base);
}

WindRep* WindArea::pointedBy(int px, int py)
{
    // Handles are tried before the inside, since their reach extends into the box. hitPart is the
    // handle's index plus 1, so corner 4 gives 5, and 0 stands for the inside.
    for (int i = 0; i < 8; ++i)
        if (std::fabs(px - handles[i][0]) <= kHandleReach && std::fabs(py - handles[i][1]) <= kHandleReach) {
            hitPart = static_cast<int16_t>(i + 1);
            pickNode(px, py);
            return this;
        }
    if (handles[0][0] < px && px < handles[4][0] && handles[0][1] < py && py < handles[4][1]) {
        hitPart = 0;
        pickNode(px, py);
        return this;
    }
    clearPick();
    return nullptr;
}

WindNode* WindArea::pickNode(float px, float py)
{
    clearPick();
    TerrainRep* map = terrain();
    if (layers.empty() || !map)
        return nullptr;
    // Only the first layer is searched, as the cells of the other layers share its ground
    // positions; column() gives those.
    WindLayer& layer = layers.front();
    for (int i = 0; i < layer.rows; ++i)
        for (int j = 0; j < layer.columns; ++j) {
            WindNode& cell = layer.at(i, j);
            // Half the cell size in screen pixels: a size of 80 at a scale times zoom of 0.5 gives
            // 20. The test is a circle round the centre, so a point near a cell's corner can pick
            // nothing.
            const double reach = cell.cellSize / 2.0 * map->scale * map->zoom;
            if (std::hypot(cell.screen[0] - px, cell.screen[1] - py) < reach) {
                selectedNode = &cell;
                selectedRow = i;
                selectedColumn = j;
                break;
            }
        }
    return selectedNode;
}

int WindArea::selectInRect(int, int, int, int)
{
    selectedRow = 0;
    selectedColumn = 0;
    return 0;
}
