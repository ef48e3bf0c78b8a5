/*
 * Owns a network of road points and of roads whose strips refer to those points by pointer, so
 * that several roads can share a point. Map presses, drags and releases edit the lists in place;
 * an edit raises changeCount, which applySettings later uses to rebuild the simplified point
 * lists. Removing a strip or a point ends in refresh, which renumbers, simplifies and then calls
 * buildPaths, and findPath searches that snapshot instead of the live lists. Saving turns point
 * pointers into list indexes and loading turns them back, which is why the points come before the
 * roads in the record.
 */
#include "terrain/RoadMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "core/FileLimits.h"
#include "core/Geometry.h"
#include "core/ProgressWindow.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainRep.h"

namespace {

// The shortest records: a point, a road and a strip as written.
constexpr long kPointBytes = 40;
constexpr long kRoadBytes = 30;
constexpr long kStripBytes = 20;

// The road drawing's codes.
constexpr int kDrawRoads = 0;
constexpr int kRoadDeleted = 23;
constexpr int kNetworkCleared = 24;

// Height is left out: link costs and the nearest-point search both work on x and y alone.
double planeDistance(const WCoord& a, const WCoord& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Gives a strip's end as a list position for the record, since a pointer means nothing after
// reloading; -1 when the point is not in the list. The search is linear for each strip end saved.
int indexIn(const DArray<RoadPoint>& points, const RoadPoint* point)
{
    auto found = std::find(points.begin(), points.end(), point);
    return found == points.end() ? -1 : static_cast<int>(found - points.begin());
}

} // namespace

RoadMgr::RoadMgr(ScnRep* owner) : Root(kType, "Roads"), scenario(owner) {}

RoadMgr::~RoadMgr()
{
    // Strips refer to points that this list owns, so the roads go first and no strip outlives its
    // points.
    roads.clean(MDELETE);
    points.clean(MDELETE);
}

const char* RoadMgr::defaultCostCode()
{
    // This text is not run here. buildPaths computes its link costs itself, with the same formulas
    // for faster and shorter, so a change to one of them has to be repeated in the other.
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
    // The road is built before the check so that the comparison uses the name as the road holds
    // it. On a duplicate it is deleted at once, because no list owns it yet.
    auto* road = new RoadRep(roadName);
    if (findRoad(road->name)) {
        delete road;
        return "Already exist with this name!";
    }
    road->newId();
    add(road);
    ::database().modified = 1;
    return nullptr;
}

// Sets the back pointer that drawnRoad, isMode and setNetworkMode depend on. Neither the name
// check nor marking the database as modified happens here; addRoad does both.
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
    // The number must be set before the name: an empty name falls back to the number plus one, so
    // the third point gets id 2 and the name "#3".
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
    // The press place is the base of the first drag step, so it is stored before any of the
    // returns below.
    cursor = map.toWorld(x, y);
    unselectAll();
    // While a road is drawn a press places a point: the road stays the one selected.
    if (RoadRep* drawn = editMode == 1 ? drawnRoad() : nullptr) {
        drawn->select(1);
        return drawn;
    }
    // Points are tried before strips because a strip's ends lie on its points, and a press there
    // would otherwise pick the strip. The first point in list order within reach wins, even if a
    // later one is nearer.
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
            // Both ends are projected first, so the reach is measured in map pixels whatever the
            // scale of the map.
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
    const WCoord place = map.toWorld(x, y);
    // The step needs the old cursor and must be taken before the cursor is overwritten: from (100,
    // 200) to (130, 190) it is (30, -10).
    const WCoord step(place.x - cursor.x, place.y - cursor.y, 0.0);
    cursor = place;
    RoadRep* road = editMode == 1 ? nullptr : getSelected();
    if (!road)
        return;
    // A selected point goes straight to the pointer's place, so the offset of the press within the
    // pick distance disappears with the first move. Other roads using the point follow, since they
    // hold the same pointer.
    if (auto* point = dynamic_cast<RoadPoint*>(road->getSelectedItem(RoadPoint::kType))) {
        point->position.x = place.x;
        point->position.y = place.y;
    } else {
        for (RoadPoint* each : road->pointList()) {
            each->position.x += step.x;
            each->position.y += step.y;
        }
    }
    countEdit();
}

void RoadMgr::mouseUp(const TerrainRep& map, float x, float y)
{
    RoadRep* road = drawnRoad();
    if (editMode != 1 || !road)
        return;
    const WCoord place = map.toWorld(x, y);
    // Reusing a point is what connects roads: both then hold the same pointer and buildPaths can
    // link through it. With the default distance of 150, a release 120 away from a point reuses it
    // and one 200 away makes a new point.
    RoadPoint* point = nearestPoint(place, nodeDistance);
    RoadPoint* last = road->lastPoint();
    // A release on the road's own last point would make a strip that starts and ends at the same
    // point, so nothing is added or counted.
    if (point && point == last)
        return;
    if (!point)
        point = addPoint(place);
    if (!last) {
        // One point makes no strip yet; lastPoint returns the pending one until the next release
        // turns the pair into a strip.
        road->pending = point;
    } else {
        road->addStrip(last, point)->way = road->way;
        road->pending = nullptr;
        // Counted after the strip is added, so that this road is included. The earlier point is
        // checked too: while it was only pending, no strip of this road touched it.
        for (RoadPoint* end : {last, point})
            if (roadsThrough(end) >= 2)
                end->category = 1;
    }
    countEdit();
}

void RoadMgr::countEdit()
{
    ++changeCount;
    ::database().modified = 1;
}

RoadPoint* RoadMgr::nearestPoint(const WCoord& place, double within) const
{
    RoadPoint* nearest = nullptr;
    double best = within;
    for (RoadPoint* point : points) {
        const double distance = planeDistance(point->position, place);
        // The limit is inclusive, and among equally near points the later one in the list wins. An
        // infinite limit accepts the nearest point at any finite distance.
        if (distance <= best) {
            best = distance;
            nearest = point;
        }
    }
    return nearest;
}

RoadRep* RoadMgr::drawnRoad() const
{
    // The current road is kept outside this class and may be null or belong to another network, so
    // the editing methods ask here instead of using it directly.
    RoadRep* road = currentRoad;
    return road && road->network == this && roads.hasElem(road) ? road : nullptr;
}

int RoadMgr::roadsThrough(const RoadPoint* point) const
{
    int count = 0;
    for (RoadRep* road : roads)
        for (RoadStrip* strip : road->strips)
            if (strip->start == point || strip->end == point) {
                ++count;
                // An inner point touches two strips of the same road; leaving the strip loop at
                // the first match makes that road count once.
                break;
            }
    return count;
}

int RoadMgr::setMode(int newMode)
{
    RoadRep* road = drawnRoad();
    // Only leaving an edit mode is refused. Setting 0 when the mode is already 0 passes, and so
    // does switching between the other modes. The pending point tells which of the two messages
    // fits.
    if (newMode == 0 && editMode != 0 && road && road->strips.nbElem() == 0) {
        TWarningDlg::ShowWarning("Warning",
                                 road->pending ? "Road must have at least 2 Points" : "Road must have at least 1 Strip", 1);
        return 0;
    }
    editMode = newMode;
    return 1;
}

void RoadMgr::draw(Draw* drawing)
{
    ::database().plugins.call(Plugin::kRoadDraw, drawing, this, kDrawRoads);
}

void RoadMgr::tellDrawing(void* data, int code) const
{
    // A network without a scenario or terrain still notifies the drawing, with a null view.
    Draw* view = scenario && scenario->terrain ? scenario->terrain->view() : nullptr;
    ::database().plugins.call(Plugin::kRoadDraw, view, data, code);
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
    // The drawing is told while the road is still in the list and whole, before anything is taken
    // from it.
    tellDrawing(road, kRoadDeleted);
    roads.delItem(road, MKEEP, 1);
    road->network = nullptr;
    road->pending = nullptr;
    // These entries point to points owned by the network the road is leaving. The strips keep
    // their own point pointers.
    road->simplified.clean(MKEEP);
    ++changeCount;
    return 1;
}

void RoadMgr::deleteRoad(RoadRep* road)
{
    if (!detach(road))
        return;
    // The current road must be forgotten before the delete, or it would point to freed memory. The
    // road's points stay in the network's list, where other roads may be using them.
    if (currentRoad == road)
        currentRoad = nullptr;
    delete road;
}

void RoadMgr::removeRoad(RoadRep* road)
{
    deleteRoad(road);
    ::database().modified = 1;
    refresh();
}

void RoadMgr::removeOutside(const TerrainRep& terrain)
{
    const WCoord low = terrain.getLowerLeft();
    const WCoord high = terrain.getUpperRight();
    // The borders count as inside. Only strip ends are tested, so a strip that crosses the area
    // with both ends beyond it does not keep its road, and a road without strips is removed as
    // well.
    auto inside = [&](const RoadPoint* point) {
        return point && point->position.x >= low.x && point->position.x <= high.x && point->position.y >= low.y
               && point->position.y <= high.y;
    };
    const int count = roads.nbElem();
    if (count == 0)
        return;
    if (progressWindow)
        progressWindow->start("Processing Roads...", false);
    // The roads are collected first, because deleting one shortens the list that the loop walks
    // with a fixed count.
    std::vector<RoadRep*> outside;
    for (int i = 0; i < count; ++i) {
        RoadRep* road = roads[i];
        bool touches = false;
        for (RoadStrip* strip : road->strips)
            touches = touches || inside(strip->start) || inside(strip->end);
        if (!touches)
            outside.push_back(road);
        // Percentage of the roads examined, in whole numbers: after 3 of 8 roads it is 300 / 8 =
        // 37.
        if (progressWindow)
            progressWindow->step((i + 1) * 100 / count);
    }
    for (RoadRep* road : outside)
        deleteRoad(road);
    if (!outside.empty())
        ::database().modified = 1;
    if (progressWindow)
        progressWindow->finish();
    refresh();
}

void RoadMgr::applySettings()
{
    // The count starts at 1 in a new network, so the first call does its work even before any
    // edit.
    if (changeCount == 0)
        return;
    for (RoadRep* road : roads)
        if (road->isNew == 0)
            road->simplify(float(simplification));
    changeCount = 0;
}

void RoadMgr::removeStrip(RoadStrip* strip, int mode)
{
    for (RoadRep* road : roads) {
        if (road->strips.hasElem(strip)) {
            // The search stops after this because a strip belongs to one road; the refresh below
            // runs even if no road held it.
            road->strips.delItem(strip, mode, 1);
            countEdit();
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
        // The index advances only when a strip is left alone. After a deletion the next strip has
        // moved into this place, and after a join the longer strip is tested again.
        for (int i = 0; i < strips.nbElem();) {
            RoadStrip* strip = strips[i];
            RoadStrip* next = i + 1 < strips.nbElem() ? strips[i + 1] : nullptr;
            // Strips A-P and P-B become A-B when P is removed: the first strip takes over the
            // second one's end and keeps its own way, type and speed. A following strip that does
            // not start at P leads to the deletion below instead.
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
    // A road with only its first point placed has no strip that would show it, so its pending
    // pointer is cleared separately.
    for (RoadRep* road : roads)
        if (road->pending == point)
            road->pending = nullptr;
    // The point goes only after no strip and no pending pointer names it. Simplified lists and
    // path data may still do so, so the refresh must follow before anyone reads them.
    points.delItem(point, mode, 1);
    countEdit();
    refresh();
}

void RoadMgr::clear()
{
    tellDrawing(this, kNetworkCleared);
    // Asked while the roads still exist, since drawnRoad reads the road and searches the list.
    if (drawnRoad())
        currentRoad = nullptr;
    roads.clean(MDELETE);
    points.clean(MDELETE);
    ++changeCount;
    // Run on the emptied lists, this drops the kept path and the snapshot, which would otherwise
    // hold pointers to deleted points.
    buildPaths();
}

void RoadMgr::refresh()
{
    // The ids must equal the list positions before buildPaths, whose arrays are indexed by them.
    for (int i = 0; i < points.nbElem(); ++i)
        points[i]->id = i;
    for (RoadRep* road : roads) {
        road->numberStrips();
        road->simplify(float(simplification));
    }
    buildPaths();
}

void RoadMgr::buildPaths()
{
    // The kept path may name points that have since been deleted, so it is dropped rather than
    // recomputed.
    keptPath.clear();
    pathPoints_.assign(points.begin(), points.end());
    const int count = int(pathPoints_.size());
    for (int i = 0; i < count; ++i)
        pathPoints_[i]->id = i;
    // Each strip gives a link from and a link to its points as its way allows.
    std::vector<std::pair<int, Link>> found;
    // Mode 1 costs the plain distance, the other modes distance over speed plus one: 1000 at speed
    // 49 costs 20. The added one keeps speed 0 from dividing by zero. Traffic plays no part in
    // this cost.
    auto link = [&](const RoadPoint* from, const RoadPoint* to, const RoadStrip& strip) {
        const double distance = planeDistance(from->position, to->position);
        const double cost = mode == 1 ? distance : distance / (strip.speed + 1.0);
        found.push_back({from->id, Link{to->id, cost}});
    };
    // Comparing the pointer as well as the range catches a point of another network whose id
    // happens to fit.
    auto known = [&](const RoadPoint* point) {
        return point && point->id >= 0 && point->id < count && pathPoints_[point->id] == point;
    };
    for (RoadRep* road : roads)
        for (RoadStrip* strip : road->strips) {
            // Strips with a missing or foreign end, or with both ends at one point, give no link;
            // they stay in the road.
            if (!known(strip->start) || !known(strip->end) || strip->start == strip->end)
                continue;
            if (strip->way == kForward || strip->way == kTwoWays)
                link(strip->start, strip->end, *strip);
            if (strip->way == kBackward || strip->way == kTwoWays)
                link(strip->end, strip->start, *strip);
        }
    // Counts the links per point one place to the right, then sums them up, so that each entry
    // becomes the start of a point's range. With links 0-1, 1-0 and 1-2 among three points the
    // counts are 0, 1, 2, 0 and the starts 0, 1, 3, 3: point 1 owns links 1 and 2, point 2 none.
    linkStart_.assign(count + 1, 0);
    for (const auto& each : found)
        ++linkStart_[each.first + 1];
    for (int i = 0; i < count; ++i)
        linkStart_[i + 1] += linkStart_[i];
    links_.resize(found.size());
    // A copy of the starts serves as the write position of each point and moves on with every link
    // placed; linkStart_ itself must stay unchanged for findPath.
    std::vector<int> next(linkStart_.begin(), linkStart_.end() - 1);
    for (const auto& each : found)
        links_[next[each.first]++] = each.second;
}

// Dijkstra's search over the snapshot, which needs costs that are not negative. Edits made since
// the last buildPaths do not show in the result. When both points are the same, the path is that
// single point.
std::vector<RoadPoint*> RoadMgr::findPath(const RoadPoint* from, const RoadPoint* to) const
{
    const int count = int(pathPoints_.size());
    auto known = [&](const RoadPoint* point) {
        return point && point->id >= 0 && point->id < count && pathPoints_[point->id] == point;
    };
    if (!known(from) || !known(to))
        return {};
    const double unreached = std::numeric_limits<double>::infinity();
    std::vector<double> cost(count, unreached);
    std::vector<int> previous(count, -1);
    std::vector<char> done(count, 0);
    using Entry = std::pair<double, int>;
    // Ordered by cost with the smallest on top; entries of equal cost come out by point number.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    cost[from->id] = 0.0;
    heap.push({0.0, from->id});
    while (!heap.empty()) {
        const int at = heap.top().second;
        heap.pop();
        // A point is pushed again whenever a cheaper way to it turns up, and its older entries
        // stay in the heap. The cheapest comes out first, so the later ones are skipped here.
        if (done[at])
            continue;
        done[at] = 1;
        // Once the target is taken from the heap its cost is final, and the remaining points need
        // no visit.
        if (at == to->id)
            break;
        for (int i = linkStart_[at]; i < linkStart_[at + 1]; ++i) {
            const Link& each = links_[i];
            const double reached = cost[at] + each.cost;
            if (!done[each.to] && reached < cost[each.to]) {
                cost[each.to] = reached;
                previous[each.to] = at;
                heap.push({reached, each.to});
            }
        }
    }
    if (!done[to->id])
        return {};
    std::vector<RoadPoint*> path;
    // Walks back from the target; the start never gets a predecessor, so its -1 ends the loop. The
    // points come out last to first and are reversed afterwards.
    for (int at = to->id; at >= 0; at = previous[at])
        path.push_back(pathPoints_[at]);
    std::reverse(path.begin(), path.end());
    return path;
}

void RoadMgr::keepPath(const WCoord& from, const WCoord& to)
{
    const double anywhere = std::numeric_limits<double>::infinity();
    // In a network without points both searches give null, which findPath answers with an empty
    // path.
    keptPath = findPath(nearestPoint(from, anywhere), nearestPoint(to, anywhere));
}

void RoadMgr::prepareGen()
{
    // The counts restart from zero on each call. For a single road A-B-C the result is 1 for A and
    // C and 2 for B.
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
    // The network enters the result only for a hit in its own code; the roads receive the list and
    // add to it themselves.
    int hits = costCode.replace(search, replacement, replace);
    if (hits && result)
        result->addElem(this, UNIQ);
    for (RoadRep* road : roads)
        hits += road->findText(search, replacement, replace, 0, result);
    return hits;
}

void RoadMgr::save(FILE* file)
{
    // The order and number of these values must match load, which reads them back by position.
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
        // Points are written as positions in the list saved just before, so the list must not
        // change between the two.
        saveNumbers(file, indexIn(points, strip->start), indexIn(points, strip->end), strip->way, strip->stripType,
                    strip->speed);
    }
}

int RoadMgr::load(FILE* file, int version)
{
    int count = 0;
    if (!loadMarker(file, kType))
        return readFailure(file, "the roads: expected their record");
    // Fewer than five numbers read means a cut or damaged line, and the load stops there.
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
        // The list owns each point as soon as it is read, so a later failure leaves the points
        // already loaded to the destructor or clear.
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
    // The checks run left to right and stop at the first failure, so the numbers are read only
    // after a valid base record of the road type.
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
    // The road joins the network before its strips are read; if a strip fails, the road remains in
    // the list and is freed with it.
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
    // Indexes come from the file and are checked before use: with 10 points only 0 to 9 pass. The
    // -1 set above fails the test too.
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
    saveSideFileUnlessEmpty(sideFilePath(scenarioName, dir, name, "rds"), holdsNothing(), [this](FILE* out) {
        // A failed write is passed back through the stream's error state, because save itself
        // returns nothing.
        save(out);
        return !std::ferror(out);
    });
}

bool RoadMgr::holdsNothing() const
{
    // Comparing with a freshly built network takes the defaults from the class itself, so changing
    // one there needs no change here. A setting added to the record has to be added to this
    // comparison too.
    const RoadMgr fresh(nullptr);
    return points.nbElem() == 0 && roads.nbElem() == 0 && !costCode.text && mode == fresh.mode
           && nodeDistance == fresh.nodeDistance && drawWays == fresh.drawWays
           && showSimplified == fresh.showSimplified && simplification == fresh.simplification;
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
