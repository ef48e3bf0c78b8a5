/*
 * Keeps a vertical stack of wind nodes above one map position and covers its building, moving, hit
 * tests, files and copies. The position is the master: build makes the nodes from it, and
 * reproject hands its x and y to them again after a move and works out their screen places.
 * Changes to base, vertSampling or radius reach the nodes when build runs, not when they are set.
 */
#include <algorithm>
#include <cmath>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainRep.h"

namespace {

// The shortest a node record can be written.
constexpr long kNodeBytes = 20;

} // namespace

WindTube::WindTube(const WCoord& at, WindMgr* owner) : WindRep(kType, owner), position(at)
{
    // A tube without a manager has nobody to ask for a default name, so it takes a fixed one.
    if (windMgr)
        windMgr->giveDefaultName(*this);
    else
        copyName("Tube_1", 0);
}

int WindTube::build()
{
    clearCells();
    const int levels = layerCount();
    // The old nodes are already gone at this point, so a refused build leaves the tube empty.
    if (levels < 0)
        return kTooManyLayers;
    const float offset = pressureOffset();
    nodes.reserve(static_cast<size_t>(levels));
    // Heights climb from base in steps of vertSampling: base 100, step 50 and 3 levels give nodes
    // at 100, 150 and 200.
    for (int l = 0; l < levels; ++l) {
        WindNode& node = nodes.emplace_back(nodeAt(position, base + l * vertSampling, offset));
        node.cellSize = radius;
    }
    reproject();
    return kBuilt;
}

void WindTube::translate(const WCoord& offset)
{
    position = WCoord::plus(position, offset);
    reproject();
}

void WindTube::setPosition(const WCoord& at)
{
    position = at;
    reproject();
}

void WindTube::reproject()
{
    TerrainRep* map = terrain();
    if (!map)
        return;
    const ScreenPoint foot = map->toScreen(position);
    screen[0] = foot.x;
    screen[1] = foot.y;
    // Heights stay as built. Only x and y follow the tube, which is why translate and setPosition
    // need not touch the nodes.
    for (WindNode& node : nodes) {
        node.position.x = position.x;
        node.position.y = position.y;
        node.reproject(*map, 4);
    }
}

void WindTube::resetValues()
{
    for (WindNode& node : nodes)
        node.setDefaults();
}

void WindTube::clearCells()
{
    closeWin();
    nodes.clear();
}

std::vector<WindNode*> WindTube::column()
{
    std::vector<WindNode*> cells;
    // Top layer first, the reverse of storage. The pointers reach into nodes, so they are void
    // once it is rebuilt, cleared or reloaded.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node)
        cells.push_back(&*node);
    return cells;
}

void WindTube::save(FILE* file)
{
    Root::save(file);
    saveNumbers(file, base, top);
    saveNumbers(file, hideInMap, hideAtRuntime, seeGrid);
    codeSection.save(file);
    position.save(file);
    saveNumbers(file, vertSampling, radius);
    saveNumbers(file, force, orientation, temperature, pressure);
    saveNumbers(file, static_cast<int>(nodes.size()));
    for (const WindNode& node : nodes)
        node.save(file);
}

int WindTube::load(FILE* file, int version)
{
    if (!Root::load(file, version) || type != kType)
        return readFailure(file, "the name, id and type of a wind tube");
    const bool column = version >= kVersionWindTubeColumn;
    // Files from before the column version hold a node record ahead of the base; it is read just
    // to get past it.
    WindNode dropped;
    if (!column && !dropped.load(file, version))
        return 0;
    if (loadNumbers(file, base, top) != 2)
        return readFailure(file, "the base and top of a wind tube");
    if (version >= kVersionWindTubeFlags) {
        if (loadNumbers(file, hideInMap, hideAtRuntime, seeGrid) != 3)
            return readFailure(file, "the flags of a wind tube");
        if (!codeSection.load(file, version))
            return readFailure(file, "the code of a wind tube");
    }
    if (!column)
        return 1;
    if (!position.load(file) || loadNumbers(file, vertSampling, radius) != 2 ||
        loadNumbers(file, force, orientation, temperature, pressure) != 4)
        return readFailure(file, "the position, sampling and values of a wind tube");
    int count = 0;
    if (!loadCount(file, count, kNodeBytes) || count > kMaxCount)
        return readFailure(file, "the nodes of a wind tube: more than it can hold");
    nodes.resize(static_cast<size_t>(count));
    for (WindNode& node : nodes)
        if (!node.load(file, version)) {
            // A column is kept whole or not at all: one bad record drops those already read.
            nodes.clear();
            return 0;
        }
    return 1;
}

int WindTube::selectInRect(int x1, int y1, int x2, int y2)
{
    // The corners may come in either order, and a foot exactly on an edge is outside: x1 = 50 and
    // x2 = 10 accept 11 but not 10.
    const auto [left, right] = std::minmax(x1, x2);
    const auto [bottom, upper] = std::minmax(y1, y2);
    return left < screen[0] && screen[0] < right && bottom < screen[1] && screen[1] < upper;
}

WindRep* WindTube::pointedBy(int px, int py)
{
    return std::fabs(px - screen[0]) <= kReach && std::fabs(py - screen[1]) <= kReach ? this : nullptr;
}

BaseObj* WindTube::clone()
{
    auto* copy = new WindTube(position, windMgr);
    Base::copyTo(copy);
    copy->copyWindFields(*this);
    copy->radius = radius;
    copy->nodes = nodes;
    copy->screen[0] = screen[0];
    copy->screen[1] = screen[1];
    return copy;
}
