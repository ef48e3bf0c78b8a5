// The commands that change the navigation database from outside its file: items made at a map
// position, run-time edits kept and put back, the cut to an area, and small lookups.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Str.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "launch/RtcBlock.h"
#include "navigation/rnav/RNavDb.h"
#include "navigation/rnav/RNavLists.h"
#include "navigation/rnav/RNavRep.h"

namespace {

using rnav::listIn;

// newItemAt hands this name to openPropertyDialog once the new item is selected.
constexpr const char* kItemEditor = "TRNavItemProp";

// The corners of an area, geodetic and flat.
struct Area {
    // The two corners may be opposite ones in any order: each axis is sorted by itself, so (50, 3)
    // and (48, 7) give latitudes 48 to 50 and longitudes 3 to 7.
    Area(const WCoord& one, const WCoord& two)
    {
        const double lat1 = one.getLat(), lat2 = two.getLat();
        const double lon1 = one.getLon(), lon2 = two.getLon();
        lowLat = std::min(lat1, lat2);
        highLat = std::max(lat1, lat2);
        lowLon = std::min(lon1, lon2);
        highLon = std::max(lon1, lon2);
        // convert works in place, so copies are converted and the caller's corners stay as they
        // were.
        WCoord a = one, b = two;
        a.convert(WC_XYZ);
        b.convert(WC_XYZ);
        lowX = std::min(a.x, b.x);
        highX = std::max(a.x, b.x);
        lowY = std::min(a.y, b.y);
        highY = std::max(a.y, b.y);
    }

    // Bounds included.
    bool holds(double lat, double lon) const
    {
        return lat >= lowLat && lat <= highLat && lon >= lowLon && lon <= highLon;
    }
    // Strictly inside.
    bool holdsFlat(const WCoord& p) const { return p.x > lowX && p.x < highX && p.y > lowY && p.y < highY; }

    double lowLat, highLat, lowLon, highLon;
    double lowX, highX, lowY, highY;
};

// Writes the mark on every item, inside or outside, so marks left by an earlier area do not
// survive.
template <class T>
void markPoints(DArray<T>* list, const Area& area)
{
    if (list)
        for (T* item : *list)
            item->link.outside = area.holds(item->lat, item->lon) ? 0 : 1;
}

// A space counts as inside as soon as one of its points does. It starts as outside, so one without
// points stays marked 1. Only the points are tested, not the edges between them.
template <class T>
void markSpaces(DArray<T>* list, const Area& area)
{
    if (!list)
        return;
    for (T* item : *list) {
        item->link.outside = 1;
        for (const RNavSpacePoint* point : item->points)
            if (area.holdsFlat(point->position))
                item->link.outside = 0;
    }
}

// Collects into a vector of its own, so the caller can delete the items found while the list
// itself shrinks. A null list gives an empty result.
template <class T>
std::vector<T*> where(DArray<T>* list, bool (*test)(const T*))
{
    std::vector<T*> found;
    if (list)
        for (T* item : *list)
            if (test(item))
                found.push_back(item);
    return found;
}

template <class T>
bool outside(const T* item)
{
    return item->link.outside != 0;
}

// Tells something only after the references were cleared and process() ran again, which is the
// order optimize keeps.
template <class T>
bool unresolved(const T* item)
{
    return item->link.ref == nullptr;
}

// An airway or procedure needs two legs to stay: with 2 it is kept, with 1 or none it goes.
template <class T>
bool tooShort(const T* item)
{
    return item->legs.nbElem() < 2;
}

// Pointer and kind change together, so no kind is left behind for a reference that is gone.
void clearRef(RNavLink& link)
{
    link.ref = nullptr;
    link.refKind = RNAV_NONE;
}

// The values of a record: every field before its link, so never the link nor an airport's lists.
template <class T>
void copyValues(T* to, const T* from)
{
    // Rests on the layout of T: the bytes from the start of the record up to link are copied. A
    // value field declared after link would be missed, and a field before it that owns memory
    // would end up shared by two records.
    std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), offsetof(T, link));
}

// The copy's link keeps what the constructor gave it. The type is lost in the void pointer, so the
// kind has to be stored beside it for casting back.
template <class T>
void* valuesCopy(const void* item)
{
    auto* copy = new T();
    copyValues(copy, static_cast<const T*>(item));
    return copy;
}

WCoord flatOf(double lat, double lon, double height)
{
    WCoord world(WC_LLA, lat, lon, height);
    world.toFlat();
    return world;
}

// Places a new item and its world position at the geodetic degrees.
template <class T>
T* placed(T* item, double lat, double lon)
{
    // The add methods return null for a duplicate; the null passes through, and newItemAt then
    // returns 0.
    if (item) {
        item->lat = lat;
        item->lon = lon;
        item->link.world = flatOf(lat, lon, 0);
    }
    return item;
}

// Puts the kept values back into the item found for them; its world position follows them
// (navaids at height 0, the others at their elevation).
template <class T>
void putBack(T* live, const T* kept)
{
    // Null when no item has the kept identifiers any more; that backup is then skipped.
    if (!live)
        return;
    // The live item keeps its own link, and with it its reference and highlight. Its world
    // position also lies in the link, so it has to be worked out again from the restored degrees.
    copyValues(live, kept);
    double height = 0;
    if constexpr (!std::is_same_v<T, GeoRefNavaid>)
        height = live->elevation;
    live->link.world = flatOf(live->lat, live->lon, height);
}

} // namespace

// Sets found to 1 only for a navaid, waypoint or airport. A null item or another kind leaves it 0
// and returns a default position, so callers have to test found before using the result.
WCoord RNavDb::itemPosition(const void* item, int kind, int& found) const
{
    found = 0;
    if (!item)
        return WCoord();
    auto at = [&](double lat, double lon) {
        found = 1;
        return WCoord(WC_LLA, lat, lon, 0);
    };
    switch (kind) {
    case RNAV_NAVAID: return at(static_cast<const GeoRefNavaid*>(item)->lat, static_cast<const GeoRefNavaid*>(item)->lon);
    case RNAV_WAYPOINT:
        return at(static_cast<const GeoRefWaypoint*>(item)->lat, static_cast<const GeoRefWaypoint*>(item)->lon);
    case RNAV_AIRPORT:
        return at(static_cast<const GndRefAirport*>(item)->lat, static_cast<const GndRefAirport*>(item)->lon);
    default: return WCoord();
    }
}

// A leg marked "ALL" matches whatever transition is asked for. A null transition is treated as the
// empty one and so matches legs without a transition name. A procedure without legs gives 0.
int RNavDb::procedureHasTransition(const AirRefProcedure* procedure, const char* transition)
{
    if (!procedure)
        return 0;
    for (const RNavProcLeg* leg : procedure->legs)
        if (strSame(leg->transIdent, transition ? transition : "") || strSame(leg->transIdent, "ALL"))
            return 1;
    return 0;
}

// Works in two rounds. The first marks the items against the area and, with remove set, deletes
// those outside. The references of holdings and legs are then dropped and process() runs; with
// remove set, the second round deletes what still has none and the airways and procedures left too
// short. Without remove the items stay, but the marks and references are still renewed.
void RNavDb::optimize(const WCoord& corner1, const WCoord& corner2, int remove)
{
    const Area area(corner1, corner2);
    markPoints(listIn(geo_, &RNavGeoRef::navaids), area);
    markPoints(listIn(geo_, &RNavGeoRef::waypoints), area);
    markPoints(listIn(gnd_, &RNavGndRef::airports), area);
    markPoints(listIn(gnd_, &RNavGndRef::runways), area);
    markSpaces(listIn(spaces_, &RNavSpaces::regions), area);
    markSpaces(listIn(spaces_, &RNavSpaces::restricts), area);

    // The items of a kind go in one deletion, which lets every reference to them go.
    auto removeAll = [this](int kind, const auto& items) {
        std::vector<RNavPair> pairs;
        for (auto* item : items)
            pairs.push_back({kind, item});
        deleteItems(pairs);
    };
    // Each where() reads its list after the deletion before it, so items already taken along as
    // dependents are not named again.
    if (remove) {
        removeAll(RNAV_NAVAID, where(listIn(geo_, &RNavGeoRef::navaids), outside));
        removeAll(RNAV_WAYPOINT, where(listIn(geo_, &RNavGeoRef::waypoints), outside));
        removeAll(RNAV_RUNWAY, where(listIn(gnd_, &RNavGndRef::runways), outside));
        removeAll(RNAV_AIRPORT, where(listIn(gnd_, &RNavGndRef::airports), outside));
        removeAll(RNAV_REGION, where(listIn(spaces_, &RNavSpaces::regions), outside));
        removeAll(RNAV_RESTRICT, where(listIn(spaces_, &RNavSpaces::restricts), outside));
    }

    // Old references have to go first: unresolved tests for null, so a stale pointer would make a
    // holding or leg look resolved in the second round.
    if (geo_)
        for (GeoRefHolding* holding : geo_->holdings)
            clearRef(holding->link);
    if (airways_) {
        for (AirRefEnroute* airway : airways_->enroutes)
            for (AirRefRouteLeg* leg : airway->legs)
                clearRef(leg->link);
        for (auto* list : {&airways_->sids, &airways_->stars, &airways_->approaches})
            for (AirRefProcedure* procedure : *list)
                for (RNavProcLeg* leg : procedure->legs)
                    clearRef(leg->link);
    }
    process();
    if (!remove)
        return;

    removeAll(RNAV_HOLDING, where(listIn(geo_, &RNavGeoRef::holdings), unresolved));
    if (airways_) {
        // The legs of all airways are gathered before the deletion, so one call serves them all
        // and no leg list changes while it is being walked.
        std::vector<void*> legs;
        for (AirRefEnroute* airway : airways_->enroutes)
            for (AirRefRouteLeg* leg : where(&airway->legs, unresolved))
                legs.push_back(leg);
        removeAll(RNAV_ROUTE_LEG, legs);
        // Has to follow the deletion of the legs: an airway of three legs that lost two has one
        // left and goes now, though it would have passed before.
        removeAll(RNAV_ENROUTE, where(&airways_->enroutes, tooShort));
        const struct {
            DArray<AirRefProcedure>* list;
            int kind;
        } procedures[] = {{&airways_->sids, RNAV_SID}, {&airways_->stars, RNAV_STAR},
                          {&airways_->approaches, RNAV_APPROACH}};
        for (const auto& each : procedures) {
            // The vector is reused for each kind of procedure; what it holds from the round before
            // has been deleted by now.
            legs.clear();
            for (AirRefProcedure* procedure : *each.list)
                for (RNavProcLeg* leg : where(&procedure->legs, unresolved))
                    legs.push_back(leg);
            removeAll(RNAV_PROC_LEG, legs);
            removeAll(each.kind, where(each.list, tooShort));
        }
    }
    // The second round changed the lists again, so process() runs once more on what is left.
    process();
}

// Makes the item under a generated identifier, places it, selects it and opens the editor on it.
// Returns 1 on success, and 0 when refused: during a simulation, for another kind, for a
// duplicate, or for a holding without a selected navaid or waypoint.
int RNavRep::newItemAt(const WCoord& position, int kind, void* selected, int selectedKind)
{
    if (simulationActive()) {
        TWarningDlg::ShowWarning("Error", "Not allowed in runtime", 1);
        return 0;
    }
    const double lat = position.getLat();
    const double lon = position.getLon();
    static constexpr char kLetters[] = "NWHA";
    // Also guards the index into kLetters, which needs the four kinds to be consecutive and in the
    // order of the letters. A navaid made when the counter reaches 7 is called "N7".
    if (kind < RNAV_NAVAID || kind > RNAV_AIRPORT)
        return 0;
    // Raised before the item is added and not lowered on a refusal, so numbers can be skipped but
    // are not handed out again.
    ++itemCounter;
    const std::string ident = kLetters[kind - RNAV_NAVAID] + std::to_string(itemCounter);
    void* item = nullptr;
    switch (kind) {
    case RNAV_NAVAID: item = placed(addNavaid(ident.c_str(), ""), lat, lon); break;
    case RNAV_WAYPOINT: item = placed(addWaypoint(ident.c_str(), ""), lat, lon); break;
    case RNAV_AIRPORT: item = placed(addAirport(ident.c_str(), ""), lat, lon); break;
    default: {
        // The fix is checked before the holding is added, so a refusal leaves none behind.
        const char* fixIdent = nullptr;
        const char* fixIcao = nullptr;
        const RNavLink* fixLink = nullptr;
        char subsection = 0;
        if (selected && selectedKind == RNAV_WAYPOINT) {
            const auto* waypoint = static_cast<const GeoRefWaypoint*>(selected);
            fixIdent = waypoint->ident;
            fixIcao = waypoint->icao;
            fixLink = &waypoint->link;
            subsection = 'C';
        } else if (selected && selectedKind == RNAV_NAVAID) {
            const auto* navaid = static_cast<const GeoRefNavaid*>(selected);
            fixIdent = navaid->ident;
            fixIcao = navaid->icao;
            fixLink = &navaid->link;
            subsection = 'N';
        } else {
            TWarningDlg::ShowWarning("Error", "Must select Navaid or Waypoint", 1);
            return 0;
        }
        // Added under the generated identifier, which addNew checks for duplicates, and given the
        // identifiers of its fix only afterwards. So a second holding on the same fix is not
        // refused here.
        GeoRefHolding* holding = addHolding(ident.c_str(), "");
        if (!holding)
            return 0;
        setField(holding->fixIdent, fixIdent);
        setField(holding->fixIcao, fixIcao);
        // The reference is set directly, without waiting for process(). From now on deleting the
        // fix takes this holding along, since deleteItems follows link.ref.
        holding->link.ref = selected;
        holding->link.refKind = selectedKind;
        holding->link.world = fixLink->world;
        holding->fixSection = 'P';
        holding->fixSubsection = subsection;
        holding->turnDir = 'R';
        holding->inboundCourse = 45.0f;
        holding->legLength = 5.0f;
        holding->minAlt = 5000.0f;
        holding->speed = 220.0f;
        setField(holding->name, ("Hold_" + ident).c_str());
        item = holding;
        break;
    }
    }
    if (!item)
        return 0;
    select(item, kind);
    // The item editor opens on the selection.
    if (MainApp)
        MainApp->openPropertyDialog(kItemEditor, nullptr);
    return 1;
}

// Keeps a copy of the item's values for restoreEdits. The same item may be kept several times;
// each call adds a further copy. Kinds other than navaid, waypoint and airport are not kept and
// give 0.
int RNavRep::backupItem(const void* item, int kind)
{
    if (!item)
        return 0;
    void* copy = nullptr;
    switch (kind) {
    case RNAV_NAVAID: copy = valuesCopy<GeoRefNavaid>(item); break;
    case RNAV_WAYPOINT: copy = valuesCopy<GeoRefWaypoint>(item); break;
    case RNAV_AIRPORT: copy = valuesCopy<GndRefAirport>(item); break;
    default: return 0;
    }
    auto* backup = new RNavBackup;
    backup->kind = kind;
    backup->record = copy;
    backups.addElem(backup, MULTIPLE);
    return 1;
}

void RNavRep::restoreEdits()
{
    // Newest first, so the oldest copy of an item is written last and wins: with elevation 100
    // kept first and 200 later, the item passes through 200 and ends at 100. The items are looked
    // up by the kept identifiers, since no pointer to the live item is stored.
    for (int i = backups.nbElem() - 1; i >= 0; --i) {
        const RNavBackup* backup = backups[i];
        switch (backup->kind) {
        case RNAV_NAVAID: {
            const auto* kept = static_cast<const GeoRefNavaid*>(backup->record);
            putBack(findNavaid(kept->ident, kept->icao), kept);
            break;
        }
        case RNAV_WAYPOINT: {
            const auto* kept = static_cast<const GeoRefWaypoint*>(backup->record);
            putBack(findWaypoint(kept->ident, kept->icao), kept);
            break;
        }
        case RNAV_AIRPORT: {
            const auto* kept = static_cast<const GndRefAirport*>(backup->record);
            putBack(findAirport(kept->ident, kept->icao), kept);
            break;
        }
        default: break;
        }
    }
    backups.reset(-1);
}
