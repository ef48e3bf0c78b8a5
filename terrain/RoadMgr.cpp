#include "terrain/RoadMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FileLimits.h"
#include "core/Geometry.h"
#include "core/TokenFile.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainRep.h"

namespace {

// The shortest records: a point, a road and a strip as written.
constexpr long kPointBytes = 40;
constexpr long kRoadBytes = 30;
constexpr long kStripBytes = 20;

int indexIn(const DArray<RoadPoint>& points, const RoadPoint* point)
{
    auto found = std::find(points.begin(), points.end(), point);
    return found == points.end() ? -1 : static_cast<int>(found - points.begin());
}

} // namespace

RoadMgr::RoadMgr(ScnRep* owner) : Root(kType, "Roads"), scenario(owner) {}

RoadMgr::~RoadMgr()
{
    roads.clean(MDELETE);
    points.clean(MDELETE);
}

const char* RoadMgr::defaultCostCode()
{
    return "// This function is called with arguments:\n"
           "// (RoadData* n, RdNavType mode) // see qx_roads.h\n"
           "// Must set n->cost\n"
           "\n"
           "   if (mode == NV_Faster)  n->cost = n->dist/(n->speed+1);\n"
           "   if (mode == NV_Shorter) n->cost = n->dist;\n"
           "#ifdef _GUI\n"
           "   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1);\n"
           "#else\n"
           "   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1)+n->traffic.count();\n"
           "#endif\n";
}

const char* RoadMgr::addRoad(const char* roadName)
{
    if (!roadName || !*roadName)
        return "Name the Road!";
    auto* road = new RoadRep(roadName);
    if (findRoad(road->name)) {
        delete road;
        return "Already exist with this name!";
    }
    add(road);
    return nullptr;
}

void RoadMgr::add(RoadRep* road)
{
    road->network = this;
    roads.addElem(road, MULTIPLE);
    ++changeCount;
}

RoadPoint* RoadMgr::addPoint(const WCoord& position)
{
    auto* point = new RoadPoint();
    point->position = position;
    point->id = points.nbElem();
    point->setName("");
    points.addElem(point, MULTIPLE);
    return point;
}

RoadRep* RoadMgr::findRoad(const char* roadName) const
{
    for (RoadRep* road : roads)
        if (std::strcmp(road->name, roadName) == 0)
            return road;
    return nullptr;
}

RoadRep* RoadMgr::getSelected() const
{
    for (RoadRep* road : roads)
        if (road->selected >= 1)
            return road;
    return nullptr;
}

void RoadMgr::unselectAll()
{
    for (RoadRep* road : roads) {
        road->select(0);
        road->unselectStrips();
    }
    for (RoadPoint* point : points)
        point->select(0);
}

BaseObj* RoadMgr::mouseDown(const TerrainRep& map, float x, float y)
{
    unselectAll();
    for (RoadPoint* point : points) {
        const ScreenPoint at = map.toScreen(point->position);
        if (std::hypot(at.x - x, at.y - y) <= kPickDistance) {
            point->select(1);
            if (RoadRep* road = roadThrough(point))
                road->select(1);
            return point;
        }
    }
    for (RoadRep* road : roads)
        for (RoadStrip* strip : road->strips) {
            const ScreenPoint a = map.toScreen(strip->start->position);
            const ScreenPoint b = map.toScreen(strip->end->position);
            if (distToSegment(x, y, a.x, a.y, b.x, b.y) <= kPickDistance) {
                strip->select(1);
                road->select(1);
                return strip;
            }
        }
    return nullptr;
}

void RoadMgr::mouseMove(const TerrainRep& map, float x, float y)
{
    RoadRep* road = getSelected();
    auto* point = road ? dynamic_cast<RoadPoint*>(road->getSelectedItem(RoadPoint::kType)) : nullptr;
    if (!point)
        return;
    const double height = point->position.z;
    point->position = map.toWorld(x, y);
    point->position.z = height;
    ++changeCount;
}

RoadRep* RoadMgr::roadThrough(const RoadPoint* point) const
{
    for (RoadRep* road : roads)
        for (RoadStrip* strip : road->strips)
            if (strip->start == point || strip->end == point)
                return road;
    return nullptr;
}

int RoadMgr::detach(RoadRep* road)
{
    if (!roads.hasElem(road))
        return 0;
    roads.delItem(road, MKEEP, 1);
    road->network = nullptr;
    ++changeCount;
    return 1;
}

void RoadMgr::removeRoad(RoadRep* road)
{
    if (detach(road))
        delete road;
    refresh();
}

void RoadMgr::removeStrip(RoadStrip* strip, int mode)
{
    for (RoadRep* road : roads) {
        if (road->strips.hasElem(strip)) {
            road->strips.delItem(strip, mode, 1);
            ++changeCount;
            break;
        }
    }
    refresh();
}

void RoadMgr::removePoint(RoadPoint* point, int mode)
{
    if (!points.hasElem(point))
        return;
    for (RoadRep* road : roads) {
        DArray<RoadStrip>& strips = road->strips;
        for (int i = 0; i < strips.nbElem();) {
            RoadStrip* strip = strips[i];
            RoadStrip* next = i + 1 < strips.nbElem() ? strips[i + 1] : nullptr;
            if (strip->end == point && next && next->start == point) {
                strip->end = next->end;
                strips.delElem(i + 1, MDELETE);
            } else if (strip->start == point || strip->end == point) {
                strips.delElem(i, MDELETE);
            } else {
                ++i;
            }
        }
    }
    points.delItem(point, mode, 1);
    ++changeCount;
    refresh();
}

void RoadMgr::clear()
{
    roads.clean(MDELETE);
    points.clean(MDELETE);
    ++changeCount;
}

void RoadMgr::refresh()
{
    for (int i = 0; i < points.nbElem(); ++i)
        points[i]->id = i;
    for (RoadRep* road : roads)
        road->numberStrips();
}

void RoadMgr::prepareGen()
{
    for (RoadPoint* point : points)
        point->usedBy = 0;
    for (RoadRep* road : roads) {
        road->mark = 0;
        for (RoadStrip* strip : road->strips)
            for (RoadPoint* point : {strip->start, strip->end})
                if (point)
                    ++point->usedBy;
    }
}

int RoadMgr::newId()
{
    Root::newId();
    for (RoadRep* road : roads)
        road->newId();
    return id;
}

int RoadMgr::findText(const char* search, const char* replacement, int replace, KArray<Root>* result)
{
    int hits = costCode.replace(search, replacement, replace);
    if (hits && result)
        result->addElem(this, UNIQ);
    for (RoadRep* road : roads)
        hits += road->findText(search, replacement, replace, 0, result);
    return hits;
}

void RoadMgr::save(FILE* file)
{
    saveNumbers(file, kType);
    saveNumbers(file, mode, nodeDistance, drawWays, showSimplified, simplification);
    costCode.save(file);
    saveNumbers(file, points.nbElem());
    for (RoadPoint* point : points)
        point->save(file);
    saveNumbers(file, roads.nbElem());
    for (RoadRep* road : roads)
        saveRoad(file, road);
}

void RoadMgr::saveRoad(FILE* file, RoadRep* road)
{
    road->Base::save(file);
    saveNumbers(file, road->location, road->roadWidth, road->roadHeight, road->lanes, road->way, road->look,
                road->transparency, road->shown, road->colour);
    saveNumbers(file, road->strips.nbElem());
    for (RoadStrip* strip : road->strips) {
        strip->Root::save(file);
        saveNumbers(file, indexIn(points, strip->start), indexIn(points, strip->end), strip->way, strip->stripType,
                    strip->speed);
    }
}

int RoadMgr::load(FILE* file, int version)
{
    int count = 0;
    if (!loadMarker(file, kType))
        return readFailure(file, "the roads: expected their record");
    if (loadNumbers(file, mode, nodeDistance, drawWays, showSimplified, simplification) != 5)
        return readFailure(file, "the road network's settings");
    costCode.load(file, version);
    if (!loadCount(file, count, kPointBytes))
        return readFailure(file, "the number of road points");
    for (int i = 0; i < count; ++i) {
        auto* point = new RoadPoint();
        if (!point->load(file, version)) {
            delete point;
            return 0;
        }
        points.addElem(point, MULTIPLE);
    }
    if (!loadCount(file, count, kRoadBytes))
        return readFailure(file, "the number of roads");
    for (int i = 0; i < count; ++i)
        if (!loadRoad(file, version))
            return 0;
    return 1;
}

int RoadMgr::loadRoad(FILE* file, int version)
{
    auto* road = new RoadRep();
    int count = 0;
    int read = road->Base::load(file, version) && road->type == RoadRep::kType
               && loadNumbers(file, road->location, road->roadWidth, road->roadHeight, road->lanes, road->way,
                              road->look, road->transparency, road->shown, road->colour) == 9
               && loadCount(file, count, kStripBytes);
    if (!read) {
        delete road;
        return readFailure(file, "a road");
    }
    road->network = this;
    road->isNew = 0;
    roads.addElem(road, MULTIPLE);
    for (int i = 0; i < count; ++i)
        if (!loadStrip(file, version, road))
            return 0;
    return 1;
}

int RoadMgr::loadStrip(FILE* file, int version, RoadRep* road)
{
    auto* strip = new RoadStrip();
    int from = -1;
    int to = -1;
    int read = strip->Root::load(file, version) && strip->type == RoadStrip::kType
               && loadNumbers(file, from, to, strip->way, strip->stripType, strip->speed) == 5;
    int inList = read && from >= 0 && from < points.nbElem() && to >= 0 && to < points.nbElem();
    if (!inList) {
        delete strip;
        return readFailure(file, read ? "a road strip: a point index lies outside the point list" : "a road strip");
    }
    strip->start = points[from];
    strip->end = points[to];
    strip->road = road;
    road->strips.addElem(strip, MULTIPLE);
    return 1;
}

void RoadMgr::saveFile(const char* scenarioName, const char* dir, const char* name)
{
    saveSideFile(sideFilePath(scenarioName, dir, name, "rds"), [this](FILE* out) {
        save(out);
        return !std::ferror(out);
    });
}

int RoadMgr::loadFile(const char* scenarioName, const char* dir, const char* name)
{
    return loadSideFile(sideFilePath(scenarioName, dir, name, "rds"),
                        [this](FILE* in, int version) { return load(in, version); });
}

void RoadMgr::saveRT(const char* dir, const char* name)
{
    appendRuntimeCopy(dir, name, [this](FILE* out) {
        save(out);
        return !std::ferror(out);
    });
}
