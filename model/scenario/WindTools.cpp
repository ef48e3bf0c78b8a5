#include <cmath>

#include "database/CurrentObjects.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
#include "terrain/TerrainRep.h"

namespace {

// Whole metres: truncated, plus one from a remainder of one half.
int wholeMetres(double metres)
{
    const double whole = std::trunc(metres);
    return static_cast<int>(metres - whole >= 0.5 ? whole + 1 : whole);
}

// The band's corners along one axis from the press to the pointer: the press takes the lower
// value (whole pixels when it is the pointer's), the point the higher. Measured from the press
// itself, so that a band dragged leftwards over many moves keeps its far edge.
void orderBand(float anchor, float& press, float& point)
{
    press = anchor;
    if (point < anchor) {
        press = std::trunc(point);
        point = anchor;
    }
}

} // namespace

WindRep* WindMgr::mouseDown(float x, float y)
{
    pressX = pointX = bandAnchorX_ = x;
    pressY = pointY = bandAnchorY_ = y;
    const int tool = workspace.currentTool;
    if (tool == kAreaTool || tool == kTubeTool) {
        creating = tool == kTubeTool;
        return nullptr;
    }
    unselectAll();
    if (selectionLock)
        return nullptr;
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    for (WindArea* area : areas)
        if (area->pointedBy(px, py)) {
            area->select(1);
            return area;
        }
    for (WindTube* tube : tubes)
        if (tube->pointedBy(px, py)) {
            tube->select(1);
            return tube;
        }
    return nullptr;
}

void WindMgr::mouseMove(float x, float y)
{
    pointX = x;
    pointY = y;
    const int tool = workspace.currentTool;
    if (tool == kAreaTool) {
        orderBand(bandAnchorX_, pressX, pointX);
        orderBand(bandAnchorY_, pressY, pointY);
        if (pointX - pressX > kSmallestBand || pointY - pressY > kSmallestBand)
            creating = 1;
    } else if (tool == kTubeTool) {
        creating = 1;
    } else if (auto* tube = dynamic_cast<WindTube*>(currentWind); tube && !tube->locked) {
        tube->drag(x, y);
    }
}

WindRep* WindMgr::createFromBand()
{
    TerrainRep* map = scenario ? scenario->terrain.get() : nullptr;
    if (!map)
        return nullptr;
    const WCoord a = map->toWorld(pressX, pressY);
    const WCoord b = map->toWorld(pointX, pointY);
    if (workspace.currentTool == kAreaTool)
        return new WindArea(a, wholeMetres(b.x - a.x), wholeMetres(b.y - a.y), this);
    if (workspace.currentTool == kTubeTool)
        return new WindTube(a, this);
    return nullptr;
}

void WindMgr::mouseUp()
{
    if (!creating)
        return;
    WindRep* made = createFromBand();
    currentWind = made;
    if (made) {
        if (windDialog && windDialog(*made)) {
            add(made);
            made->select(1);
            made->reproject();
        } else {
            made->clear();
            delete made;
            currentWind = nullptr;
        }
    }
    creating = 0;
}

int WindMgr::editWindCell()
{
    auto* wind = dynamic_cast<WindRep*>(currentWind);
    if (!wind)
        return 0;
    if (windDialog)
        windDialog(*wind);
    return 1;
}
