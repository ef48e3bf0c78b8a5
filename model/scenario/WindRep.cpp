/*
 * Holds what areas and tubes share: the wind cell with its record and screen points, and the rules
 * that turn an object's settings into cells. layerCount and cellsAlong give grid sizes, and nodeAt
 * makes one cell, using the offset from pressureOffset. The terrain comes through the manager's
 * scenario, so without one drag does nothing.
 */
#include "model/scenario/WindRep.h"

#include <cmath>

#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindMgr.h"
#include "terrain/TerrainRep.h"

void WindNode::setDefaults()
{
    const WindNode defaults;
    cellSize = defaults.cellSize;
    orientation = defaults.orientation;
    force = defaults.force;
    temperature = defaults.temperature;
    pressure = defaults.pressure;
}

bool WindNode::save(FILE* file) const
{
    bool ok = position.save(file);
    ok = saveNumbers(file, cellSize, orientation, force) > 0 && ok;
    return saveNumbers(file, temperature, pressure) > 0 && ok;
}

int WindNode::load(FILE* file, int version)
{
    if (!position.load(file) || loadNumbers(file, cellSize, orientation, force) != 3)
        return readFailure(file, "a wind cell");
    if (version >= kVersionWindCellWeather && loadNumbers(file, temperature, pressure) != 2)
        return readFailure(file, "the temperature and pressure of a wind cell");
    return 1;
}

void WindNode::reproject(const TerrainRep& terrain, int pixelsPerMps)
{
    const ScreenPoint point = terrain.toScreen(position);
    screen[0] = point.x;
    screen[1] = point.y;
    screen[2] = point.z;
    // The arrow's length is cut to whole pixels: 3.7 m/s at 5 pixels per m/s makes 18.5, so 18.
    // Orientation 0 points along +y and a quarter turn along +x.
    const double length = std::trunc(static_cast<double>(force) * pixelsPerMps);
    arrow[0] = static_cast<float>(point.x + length * std::sin(orientation));
    arrow[1] = static_cast<float>(point.y + length * std::cos(orientation));
    arrow[2] = point.z;
}

int importWindFile(WindRep&, const char*)
{
    return 0;
}

WindRep::WindRep(int type, WindMgr* owner) : NoPointObj(type, nullptr), windMgr(owner) {}

void WindRep::drag(float px, float py)
{
    if (TerrainRep* map = terrain())
        setPosition(map->toWorld(px, py));
}

int WindRep::ensureId()
{
    if (id == -1)
        newId();
    return 1;
}

TerrainRep* WindRep::terrain() const
{
    return windMgr && windMgr->scenario ? windMgr->scenario->terrain.get() : nullptr;
}

float WindRep::standardPressure(float altitude)
{
    const float ratio = 1.0f - 0.0065f * altitude / 288.15f;
    return 1013.25f * 100.0f * std::pow(ratio, 5.255f);
}

namespace {

// A count of the quotient: truncated, plus one from a remainder of one half; -1 above the
// largest count, whatever the quotient.
int roundedCount(double quotient)
{
    // Negated so that NaN, which fails every ordered comparison, gives -1 too, and tested before
    // the cast, which is undefined for values beyond int.
    if (!(quotient <= WindRep::kMaxCount))
        return -1;
    const int whole = static_cast<int>(quotient);
    return quotient - whole >= 0.5 ? whole + 1 : whole;
}

} // namespace

int WindRep::layerCount()
{
    // The small addend keeps a sampling of 0 from dividing by zero. Base 0, top 2600 and sampling
    // 1000 make 2.6, so 3 layers and a top of 3000; top 400 makes 0, which becomes one layer up to
    // 1000.
    int count = roundedCount((static_cast<double>(top) - base) / (vertSampling + 0.0000001));
    if (count < 0)
        return -1;
    top = static_cast<float>(count * vertSampling + base);
    if (count == 0) {
        count = 1;
        top = base + 1000.0f;
    }
    return count;
}

int WindRep::cellsAlong(double length, float sampling)
{
    return sampling > 0.0f ? roundedCount(length / sampling) : -1;
}

// selectedNode is not copied, as it points to a cell of the other object; windMgr is left alone
// too.
void WindRep::copyWindFields(const WindRep& other)
{
    top = other.top;
    base = other.base;
    hideInMap = other.hideInMap;
    hideAtRuntime = other.hideAtRuntime;
    seeGrid = other.seeGrid;
    vertSampling = other.vertSampling;
    orientation = other.orientation;
    force = other.force;
    temperature = other.temperature;
    pressure = other.pressure;
    other.codeSection.copyTo(&codeSection);
    for (int i = 0; i < 8; ++i) {
        handles[i][0] = other.handles[i][0];
        handles[i][1] = other.handles[i][1];
    }
    topPixels = other.topPixels;
    basePixels = other.basePixels;
    locked = other.locked;
}

WindNode WindRep::nodeAt(const WCoord& place, float altitude, float offset) const
{
    WindNode node;
    node.position = place;
    node.position.z = altitude;
    node.orientation = orientation;
    node.force = force;
    // The temperature falls 6 °C per 1000 m above the base: 25 at base 0 becomes 13 at 2000 m.
    node.temperature = static_cast<float>(temperature - 0.001 * (altitude - base) * 6.0);
    node.pressure = standardPressure(altitude) + offset;
    return node;
}

// nodeAt adds this to the standard pressure, so the object's own pressure holds at its base:
// 102325 Pa at base 0 gives an offset of about 1000.
float WindRep::pressureOffset() const
{
    return pressure - standardPressure(base);
}
