// The navigation database on the map: the screen data of the items for the current view, the
// item under the pointer, and the plug-in call that draws them.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>

#include "core/Geometry.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "navigation/rnav/RNavDb.h"
#include "navigation/rnav/RNavLists.h"
#include "navigation/rnav/RNavRep.h"
#include "plugins/Plugin.h"
#include "terrain/Narrow.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

using rnav::listIn;

// Given to the drawing plug-in by pickPlugin, where draw passes on its caller's mode.
constexpr int kPickMode = 1;

// Symbol display modes.
constexpr int kOnZoom = 1;
// Drawn data is prepared for the whole kind at any zoom, but pick accepts only those of its items
// whose highlight mark is not zero.
constexpr int kOnSelect = 2;
constexpr int kAlways = 3;

// Pick distances in pixels; a distance equal to one is no hit.
constexpr double kPointPick = 8.0;
constexpr double kRunwayPick = 5.0;
constexpr double kLinePick = 10.0;

// A kind as the map shows it: its switch and display record, in picking order.
struct KindView {
    int kind;
    // SIDs and STARs share one switch, which hides both together, while each has its own display
    // record.
    int switchIndex;
    int display;
};

// The order settles overlaps: pick stops at the first kind with a hit, so a navaid within 8 pixels
// wins over an airway line under the same pointer. A kind without an entry here is neither
// projected nor picked.
constexpr KindView kKindViews[] = {
    {RNAV_NAVAID, SW_NAVAIDS, DSP_NAVAIDS},       {RNAV_WAYPOINT, SW_WAYPOINTS, DSP_WAYPOINTS},
    {RNAV_HOLDING, SW_HOLDINGS, DSP_HOLDINGS},    {RNAV_AIRPORT, SW_AIRPORTS, DSP_AIRPORTS},
    {RNAV_RUNWAY, SW_RUNWAYS, DSP_RUNWAYS},       {RNAV_ENROUTE, SW_ENROUTES, DSP_ENROUTES},
    {RNAV_SID, SW_SIDS_STARS, DSP_SIDS},          {RNAV_STAR, SW_SIDS_STARS, DSP_STARS},
    {RNAV_APPROACH, SW_APPROACHES, DSP_APPROACHES}, {RNAV_REGION, SW_REGIONS, DSP_REGIONS},
    {RNAV_RESTRICT, SW_RESTRICTS, DSP_RESTRICTS},
};

bool shown(const RNavSettings& settings, const KindView& view, float zoom)
{
    if (!settings.switches[view.switchIndex])
        return false;
    const RNavDisplay& display = settings.displays[view.display];
    return (display.symbolMode == kOnZoom && zoom >= display.zoomFrom) || display.symbolMode == kOnSelect
           || display.symbolMode == kAlways;
}

bool rnavMapShown()
{
    return currentScenario && currentScenario->mapFocus == ScnRep::kFocusRNav;
}

// Asks for the bytes at that offset of the record some places ahead: the records lie apart, so
// the loops over them wait on memory otherwise.
template <class T>
void prefetchAhead(const DArray<T>& list, int i, std::size_t offset)
{
    constexpr int kAhead = 16;
    // The check keeps the index inside the list, so the last 16 records are not asked for. Only
    // the list's pointer is read here; the record itself is merely hinted to the cache.
    if (i + kAhead < list.nbElem())
        __builtin_prefetch(reinterpret_cast<const char*>(list[i + kAhead]) + offset);
}

WCoord flatOf(double lat, double lon)
{
    WCoord world(WC_LLA, lat, lon, 0);
    world.toFlat();
    return world;
}

// The terrain's transform of flat positions into screen points: x through the terrain's own when
// the map wraps, else (x - centre x) scale zoom + x offsets; y as (y - centre y) scale zoom times
// the y-direction factor + y offsets.
class Projector {
public:
    // Scale, centre and offsets are copied once, so a Projector fits only the view it was built
    // from; project makes a new one on each call.
    explicit Projector(const TerrainRep& terrain)
        : terrain_(terrain),
          wraps_(terrain.pacific != 0),
          centreX_(terrain.centre.x),
          centreY_(terrain.centre.y),
          scaleX_(static_cast<double>(terrain.scale) * terrain.zoom),
          scaleY_(scaleX_ * terrain.verticalAspect),
          offsetX_(terrain.centreX + terrain.scrollX + terrain.shiftX),
          offsetY_(terrain.centreY + terrain.scrollY + terrain.shiftY)
    {
    }

    void place(const WCoord& world, float& x, float& y) const
    {
        // Without wrapping, a centre of 100, a scale of 2 and an offset of 50 put world x 110 at
        // (110 - 100) * 2 + 50 = 70.
        x = wraps_ ? terrain_.toScreenX(world.x) : narrowToFloat((world.x - centreX_) * scaleX_ + offsetX_);
        y = narrowToFloat((world.y - centreY_) * scaleY_ + offsetY_);
    }
    void place(const WCoord& world, RNavLink& link) const { place(world, link.screenX, link.screenY); }
    void place(const WCoord& world, float* point) const { place(world, point[0], point[1]); }

    // For items that are a single point. The flat position is worked out from lat and lon on each
    // projection and not kept; only the screen point in link is written.
    template <class T>
    void points(DArray<T>* list) const
    {
        if (!list)
            return;
        const int count = list->nbElem();
        for (int i = 0; i < count; ++i) {
            prefetchAhead(*list, i, offsetof(T, lat));
            T* item = (*list)[i];
            place(flatOf(item->lat, item->lon), item->link);
        }
    }
    // screen holds four x, y pairs: link.world at 0, then the three racetrack points at 2, 4 and
    // 6. Pointer::hits relies on this layout. The positions are placed as stored, so they must
    // already be flat.
    void holdings(DArray<GeoRefHolding>* list) const
    {
        if (!list)
            return;
        for (GeoRefHolding* holding : *list) {
            place(holding->link.world, holding->link);
            place(holding->link.world, &holding->screen[0]);
            for (int i = 0; i < 3; ++i)
                place(holding->racetrack[i], &holding->screen[2 * i + 2]);
        }
    }
    void runways(DArray<GndRefRunway>* list) const
    {
        if (!list)
            return;
        for (GndRefRunway* runway : *list) {
            // This end is converted from lat and lon on each call, while farEnd is placed as
            // stored and must already be flat.
            place(flatOf(runway->lat, runway->lon), runway->link);
            place(runway->farEnd, runway->farScreen);
        }
    }
    // Each leg's screen point; the leg before each one gets the label of the segment between.
    template <class Leg>
    void legs(const DArray<Leg>& legs) const
    {
        // Null until one leg is placed. A label needs both ends on the screen, so it is written to
        // the earlier leg once the later one has its point; the last leg's label fields are not
        // touched.
        RNavLink* previous = nullptr;
        for (Leg* leg : legs) {
            place(leg->link.world, leg->link);
            if (previous)
                label(*previous, leg->link);
            previous = &leg->link;
        }
    }
    template <class Route>
    void routes(DArray<Route>* list) const
    {
        if (list)
            for (Route* route : *list)
                legs(route->legs);
    }
    template <class Space>
    void spaces(DArray<Space>* list) const
    {
        if (list)
            for (Space* space : *list)
                outline(*space);
    }

private:
    static void label(RNavLink& from, const RNavLink& to)
    {
        // The midpoint, moved 2 pixels along each axis: ends at x 10 and 30 give 22.
        from.labelX = (from.screenX + to.screenX) / 2 + 2;
        from.labelY = (from.screenY + to.screenY) / 2 + 2;
        const float a[2] = {from.screenX, from.screenY};
        const float b[2] = {to.screenX, to.screenY};
        // In degrees, brought back by one full turn when outside -180 to 180: an angleOf of 0
        // gives 270, then -90; one of pi gives 90 and stays.
        double angle = 270.0 - angleOf(a, b) * 180.0 / std::numbers::pi;
        if (angle > 180.0)
            angle -= 360.0;
        else if (angle < -180.0)
            angle += 360.0;
        from.labelAngle = static_cast<float>(angle);
    }

    // The outline blocks, a new one where the point numbers drop; a block is a count and that
    // many screen points, kept in place when its size stays.
    template <class Space>
    void outline(Space& space) const
    {
        // The starting place of the link; centre replaces it below when the outline has a first
        // block with points.
        place(space.link.world, space.link);
        FArray<float>& blocks = space.outline;
        int used = 0;
        const int total = space.points.nbElem();
        for (int first = 0; first < total;) {
            int end = first + 1;
            // Equal numbers stay together and only a drop splits: numbers 1, 2, 3, 1, 2 end the
            // first block at index 3 and the second at 5, giving blocks of 3 and 2 points.
            while (end < total && space.points[end]->number >= space.points[end - 1]->number)
                ++end;
            float* block = sized(blocks, used, end - first);
            if (!block)
                return;
            for (int i = first; i < end; ++i) {
                const RNavSpacePoint& point = *space.points[i];
                // A position of exactly 0, 0 counts as not given, and the arc's origin stands in
                // for it. Slot 0 of the block is the count, so its point k goes to slots 1 + 2k
                // and 2 + 2k.
                const bool unset = point.position.x == 0 && point.position.y == 0;
                place(unset ? point.arcOrigin : point.position, &block[1 + 2 * (i - first)]);
            }
            ++used;
            first = end;
        }
        // Blocks left over from an earlier, longer outline would still be tested by nearOutline.
        // Removing from the end leaves the indexes of the blocks in use unchanged.
        while (blocks.nbElem() > used)
            blocks.delElem(blocks.nbElem() - 1, -1);
        if (used && blocks[0][0] > 0)
            centre(blocks[0], space.link);
    }
    // The outline's block of that index with room for that many points; null when memory runs
    // out.
    static float* sized(FArray<float>& blocks, int index, int count)
    {
        // One float for the count and two for each point: 3 points need 7 floats.
        const std::size_t bytes = sizeof(float) * (1 + 2 * static_cast<std::size_t>(count));
        float* old = index < blocks.nbElem() ? blocks[index] : nullptr;
        // The caller overwrites the points of a reused block, so projecting an unchanged outline
        // again allocates nothing.
        if (old && static_cast<int>(old[0]) == count)
            return old;
        // With a null old block this allocates a new one. On success the block may have moved, so
        // the list must receive the new address; on failure the old block is still valid and still
        // in the list.
        auto* block = static_cast<float*>(std::realloc(old, bytes));
        if (!block)
            return nullptr;
        if (old)
            blocks.setElem(index, block, -1);
        else
            blocks.addElem(block, MULTIPLE);
        // Written on each resize, because realloc carries over the old count, and the readers of a
        // block trust this slot for its length.
        block[0] = static_cast<float>(count);
        return block;
    }
    // The plain average of the points, not the centre of the area, so a stretch with many points
    // pulls it closer. The count must be above 0, which outline checks before the call.
    static void centre(const float* block, RNavLink& link)
    {
        const int count = static_cast<int>(block[0]);
        double x = 0, y = 0;
        for (int i = 0; i < count; ++i) {
            x += block[1 + 2 * i];
            y += block[2 + 2 * i];
        }
        link.screenX = static_cast<float>(x / count);
        link.screenY = static_cast<float>(y / count);
    }

    const TerrainRep& terrain_;
    const bool wraps_;
    // Members are initialised in this order, and scaleY_ is computed from scaleX_, so scaleX_ must
    // stay declared ahead of it.
    const double centreX_, centreY_, scaleX_, scaleY_, offsetX_, offsetY_;
};

// The pointer of a pick.
struct Pointer {
    double x, y;

    bool near(float px, float py, double limit) const
    {
        // Comparing squares avoids a root: offsets of 3 and 4 give 25, a hit for a limit of 8 (64)
        // but not for a limit of 5 (25).
        const double dx = px - x, dy = py - y;
        return dx * dx + dy * dy < limit * limit;
    }
    bool near(const RNavLink& link, double limit) const { return near(link.screenX, link.screenY, limit); }
    bool nearSegment(const float* a, const float* b, double limit) const
    {
        return distToSegment(x, y, a[0], a[1], b[0], b[1]) < limit;
    }
    bool nearSegment(const RNavLink& a, const RNavLink& b, double limit) const
    {
        const float from[2] = {a.screenX, a.screenY};
        const float to[2] = {b.screenX, b.screenY};
        return nearSegment(from, to, limit);
    }
    // An airway or procedure: a segment between two consecutive legs.
    template <class Leg>
    bool nearLegs(const DArray<Leg>& legs) const
    {
        // Starting at 1 leaves a route of fewer than two legs without a segment, so it is never
        // hit.
        for (int i = 1; i < legs.nbElem(); ++i)
            if (nearSegment(legs[i - 1]->link, legs[i]->link, kLinePick))
                return true;
        return false;
    }
    bool nearOutline(const FArray<float>& blocks) const
    {
        for (const float* block : blocks) {
            const int count = static_cast<int>(block[0]);
            for (int i = 1; i < count; ++i)
                if (nearSegment(&block[2 * i - 1], &block[2 * i + 1], kLinePick))
                    return true;
        }
        return false;
    }
    bool hits(const GeoRefHolding& holding) const
    {
        // Beside the holding's own point, two lines count: from the first screen point to the
        // fourth, and from the second to the third.
        const float* s = holding.screen;
        return near(holding.link, kPointPick) || nearSegment(&s[0], &s[6], kPointPick)
               || nearSegment(&s[2], &s[4], kPointPick);
    }
    bool hits(const GndRefRunway& runway) const
    {
        const float threshold[2] = {runway.link.screenX, runway.link.screenY};
        return near(runway.link, kRunwayPick) || nearSegment(threshold, runway.farScreen, kRunwayPick);
    }
};

template <class T>
std::int16_t markOf(const T& item)
{
    return item.link.highlight;
}
// Airways and procedures carry their mark on the record itself, not in a link. Overload resolution
// prefers these plain functions to the template above, so firstHit can call markOf for any of its
// types.
std::int16_t markOf(const AirRefEnroute& airway)
{
    return airway.highlight;
}
std::int16_t markOf(const AirRefProcedure& procedure)
{
    return procedure.highlight;
}

// The first item of the list that the test hits; under On Select only marked items count.
template <class T, class Hit>
T* firstHit(DArray<T>* list, bool markedOnly, Hit hit)
{
    if (!list)
        return nullptr;
    const int count = list->nbElem();
    for (int i = 0; i < count; ++i) {
        // Decided at compile time: for a type without a link member the line is dropped, as
        // offsetof could not be formed for it.
        if constexpr (requires { &T::link; })
            prefetchAhead(*list, i, offsetof(T, link));
        T* item = (*list)[i];
        // The mark is tested first, which spares unmarked items the distance test.
        if ((!markedOnly || markOf(*item)) && hit(*item))
            return item;
    }
    return nullptr;
}

} // namespace

// Writes screen points into the records themselves, where pick reads them later. A kind that is
// not shown is skipped and keeps the points of an earlier view, which is why pick applies the same
// shown test.
void RNavDb::project(TerrainRep* terrain)
{
    if (!terrain || !(geo_ || airways_ || gnd_ || spaces_) || !rnavMapShown())
        return;
    const Projector to(*terrain);
    const float zoom = terrain->getZoom();
    for (const KindView& view : kKindViews) {
        if (!shown(settings, view, zoom))
            continue;
        switch (view.kind) {
        case RNAV_NAVAID: to.points(listIn(geo_, &RNavGeoRef::navaids)); break;
        case RNAV_WAYPOINT: to.points(listIn(geo_, &RNavGeoRef::waypoints)); break;
        case RNAV_HOLDING: to.holdings(listIn(geo_, &RNavGeoRef::holdings)); break;
        case RNAV_AIRPORT: to.points(listIn(gnd_, &RNavGndRef::airports)); break;
        case RNAV_RUNWAY: to.runways(listIn(gnd_, &RNavGndRef::runways)); break;
        case RNAV_ENROUTE: to.routes(listIn(airways_, &RNavAirways::enroutes)); break;
        case RNAV_SID: to.routes(listIn(airways_, &RNavAirways::sids)); break;
        case RNAV_STAR: to.routes(listIn(airways_, &RNavAirways::stars)); break;
        case RNAV_APPROACH: to.routes(listIn(airways_, &RNavAirways::approaches)); break;
        case RNAV_REGION: to.spaces(listIn(spaces_, &RNavSpaces::regions)); break;
        // Stands for RNAV_RESTRICT, the one kind of the table without a case. A kind added to
        // kKindViews needs its own case here and in pick, or it would be handled as a restrict.
        default: to.spaces(listIn(spaces_, &RNavSpaces::restricts)); break;
        }
    }
}

const RNavDisplay* RNavDb::shownDisplay(int kind, float zoom) const
{
    // Null covers both a kind that is hidden now and one that is not in the table. Otherwise the
    // pointer leads into settings, so it follows later changes there.
    for (const KindView& view : kKindViews)
        if (view.kind == kind)
            return shown(settings, view, zoom) ? &settings.displays[view.display] : nullptr;
    return nullptr;
}

// Works on the stored screen points and does not project, so project must have run for the current
// view. The select with null comes ahead of the focus check and so is made even when the map does
// not show this database. Returns 1 for a hit, else 0.
int RNavDb::pick(int x, int y, float zoom)
{
    select(nullptr, RNAV_NONE);
    if (!rnavMapShown())
        return 0;
    const Pointer at{static_cast<double>(x), static_cast<double>(y)};
    const auto nearPoint = [&at](const auto& item) { return at.near(item.link, kPointPick); };
    const auto nearLegs = [&at](const auto& route) { return at.nearLegs(route.legs); };
    const auto nearOutline = [&at](const auto& space) { return at.nearOutline(space.outline); };
    const auto hits = [&at](const auto& item) { return at.hits(item); };
    for (const KindView& view : kKindViews) {
        if (!shown(settings, view, zoom))
            continue;
        const bool marked = settings.displays[view.display].symbolMode == kOnSelect;
        void* hit = nullptr;
        int kind = view.kind;
        switch (view.kind) {
        case RNAV_NAVAID: hit = firstHit(listIn(geo_, &RNavGeoRef::navaids), marked, nearPoint); break;
        case RNAV_WAYPOINT: hit = firstHit(listIn(geo_, &RNavGeoRef::waypoints), marked, nearPoint); break;
        case RNAV_HOLDING: hit = firstHit(listIn(geo_, &RNavGeoRef::holdings), marked, hits); break;
        case RNAV_AIRPORT: hit = firstHit(listIn(gnd_, &RNavGndRef::airports), marked, nearPoint); break;
        case RNAV_RUNWAY: hit = firstHit(listIn(gnd_, &RNavGndRef::runways), marked, hits); break;
        case RNAV_ENROUTE: hit = firstHit(listIn(airways_, &RNavAirways::enroutes), marked, nearLegs); break;
        case RNAV_SID: hit = firstHit(listIn(airways_, &RNavAirways::sids), marked, nearLegs); break;
        case RNAV_STAR: hit = firstHit(listIn(airways_, &RNavAirways::stars), marked, nearLegs); break;
        case RNAV_APPROACH: hit = firstHit(listIn(airways_, &RNavAirways::approaches), marked, nearLegs); break;
        case RNAV_REGION:
            if (RNavRegion* region = firstHit(listIn(spaces_, &RNavSpaces::regions), marked, nearOutline)) {
                hit = region;
                // A region is selected under its own class code instead of RNAV_REGION, so what
                // select receives can differ from the table's kind.
                kind = region->classCode;
            }
            break;
        default: hit = firstHit(listIn(spaces_, &RNavSpaces::restricts), marked, nearOutline); break;
        }
        if (hit) {
            select(hit, kind);
            return 1;
        }
    }
    return 0;
}

// The casts drop the fraction of the pointer position: 12.7 becomes 12. Without a scenario or
// terrain there is no zoom to pick with, so select gets null, as at the start of pick.
int RNavDb::pickAt(const MouseRecord& mouse)
{
    const TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
    if (!terrain) {
        select(nullptr, RNAV_NONE);
        return 0;
    }
    return pick(static_cast<int>(mouse.pos[0]), static_cast<int>(mouse.pos[1]), terrain->getZoom());
}

bool RNavRep::drawable() const
{
    // One container present is enough; with none of the four there is nothing to draw and the
    // plug-in is not called.
    return !hidden && (geoRef() || airways() || gndRef() || spaces());
}

void RNavRep::draw(Draw* drawing, int mode)
{
    if (drawable())
        database().plugins.call(Plugin::kRNavDraw, drawing, currentScenario, mode);
}

int RNavRep::pickPlugin(Draw* drawing)
{
    // The same plug-in call as draw, but here its result is returned; 0 when nothing is drawable.
    return drawable() ? database().plugins.call(Plugin::kRNavDraw, drawing, currentScenario, kPickMode) : 0;
}

void RNavRep::reproject(TerrainRep* terrain)
{
    project(terrain);
}
