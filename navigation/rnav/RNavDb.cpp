/*
 * Holds the navigation items in four containers made on first use, and adds, deletes, selects,
 * counts and finds them there. A deletion first gathers the items given and whatever refers to
 * them, then reports each through forget, and only then frees them. Emptying the whole database
 * drops the containers instead and needs no search for references. The one selection is shared
 * state: its item carries a highlight mark, which has to be withdrawn while the item still exists.
 * Items made by addNew carry an added flag, which the counts read and takeAddedFlags resets.
 */
#include "navigation/rnav/RNavDb.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Str.h"
#include "navigation/rnav/RNavItemWatcher.h"
#include "navigation/rnav/RNavLists.h"

namespace {

using rnav::listIn;
using rnav::orEmpty;

// The identifier in byte order, the ICAO code in any case.
bool sameKey(const char* ident, const char* icao, const char* wantedIdent, const char* wantedIcao)
{
    // Only the wanted strings pass through orEmpty; ident and icao are read as they are and must
    // not be null.
    return std::strcmp(ident, orEmpty(wantedIdent)) == 0 && strSame(icao, orEmpty(wantedIcao));
}

// The slot of the item in the list, scanning from the end; -1 when it is not there.
template <class T>
int slotOf(const Array<T>* list, const void* item)
{
    if (!list)
        return -1;
    for (int i = list->nbElem() - 1; i >= 0; --i)
        if ((*list)[i] == item)
            return i;
    return -1;
}

// Counts the items whose added flag equals value, so 0 counts those without it. A regionClass of 0
// means every class; the test is compiled in for regions alone, so other records need no
// classCode.
template <class T>
int countWhere(const Array<T>* list, int value, std::int16_t regionClass = 0)
{
    if (!list)
        return 0;
    int count = 0;
    for (const T* item : *list) {
        if constexpr (std::is_same_v<T, RNavRegion>)
            if (regionClass && item->classCode != regionClass)
                continue;
        count += item->added == value;
    }
    return count;
}

// Notes the address of each flag it resets, so a caller can set exactly those again. The addresses
// hold only as long as the items do.
template <class T>
void clearAdded(Array<T>* list, std::vector<char*>& cleared)
{
    for (T* item : *list)
        if (item->added) {
            cleared.push_back(&item->added);
            item->added = 0;
        }
}

} // namespace

RNavSpaces::~RNavSpaces()
{
    // The buffer is released with free, so whatever fills scratch has to allocate it with malloc
    // or its relatives. Null is fine here.
    std::free(scratch);
}

RNavDb::RNavDb()
{
    settings.reset();
}

RNavDb::~RNavDb()
{
    // The owner of the hook may be gone already (the section destroys its database last).
    forgetHook = nullptr;
    // With the hook unset, the items are still reported to RNavItemWatcher.
    clear();
}

// This and the next three make their container when it is first needed. Until then the pointer is
// null, which is why the readers below test it.
RNavGeoRef& RNavDb::makeGeoRef()
{
    if (!geo_)
        geo_ = new RNavGeoRef;
    return *geo_;
}

RNavAirways& RNavDb::makeAirways()
{
    if (!airways_)
        airways_ = new RNavAirways;
    return *airways_;
}

RNavGndRef& RNavDb::makeGndRef()
{
    if (!gnd_)
        gnd_ = new RNavGndRef;
    return *gnd_;
}

RNavSpaces& RNavDb::makeSpaces()
{
    if (!spaces_)
        spaces_ = new RNavSpaces;
    return *spaces_;
}

void RNavDb::clear()
{
    // Comes first because select resets the mark inside the selected item, which is gone once the
    // containers are dropped.
    select(nullptr, RNAV_NONE);
    dropContainers(true, true, true, true);
}

// Each flag drops one container, and a missing one is skipped. The selection is not touched here,
// so the caller has to withdraw it beforehand, as clear does.
void RNavDb::dropContainers(bool geo, bool gnd, bool airways, bool spaces)
{
    // Every item of a container goes, so no reference between them needs undoing.
    auto forgetAll = [this](const auto& list) {
        for (const auto* item : list)
            forget(item);
    };
    // Legs stand in no container list of their own, so they are reported through the airway or
    // procedure that holds them.
    auto forgetOwners = [&](const auto& list) {
        for (const auto* owner : list) {
            forgetAll(owner->legs);
            forget(owner);
        }
    };
    if (geo && geo_) {
        forgetAll(geo_->navaids);
        forgetAll(geo_->waypoints);
        forgetAll(geo_->holdings);
        // The member is already null while the container is being destroyed, so nothing reached
        // from there finds a half-destroyed container through it.
        delete std::exchange(geo_, nullptr);
    }
    if (gnd && gnd_) {
        forgetAll(gnd_->airports);
        forgetAll(gnd_->runways);
        delete std::exchange(gnd_, nullptr);
    }
    if (airways && airways_) {
        forgetOwners(airways_->enroutes);
        forgetOwners(airways_->sids);
        forgetOwners(airways_->stars);
        forgetOwners(airways_->approaches);
        delete std::exchange(airways_, nullptr);
    }
    if (spaces && spaces_) {
        forgetAll(spaces_->regions);
        forgetAll(spaces_->restricts);
        delete std::exchange(spaces_, nullptr);
    }
}

namespace {

// A zeroed item with the added flag 1 and the two identifiers (cut to their fields), added to
// the list unless it holds one of the same identifiers (scanned: the list may be unsorted).
template <class Record, std::size_t I, std::size_t C>
Record* addNew(DArray<Record>& list, char (Record::*key)[I], char (Record::*code)[C], const char* ident,
               const char* icao, const char* what)
{
    // Owned here until the list has it: the early return for a duplicate frees the record, and
    // release hands it over at the end.
    auto item = std::make_unique<Record>();
    setIdent(item.get()->*key, ident, strAdd(what, " identifier"));
    setIdent(item.get()->*code, icao, strAdd(what, " ICAO code"));
    // Compares the identifiers as cut to their fields. With room for five characters, "ABCDEF" and
    // "ABCDEG" both become "ABCDE", and the second is refused if the ICAO codes agree too.
    for (const Record* other : list)
        if (sameKey(other->*key, other->*code, item.get()->*key, item.get()->*code))
            return nullptr;
    item->added = 1;
    list.addElem(item.get(), MULTIPLE);
    return item.release();
}

} // namespace

GeoRefNavaid* RNavDb::addNavaid(const char* ident, const char* icao)
{
    return addNew(makeGeoRef().navaids, &GeoRefNavaid::ident, &GeoRefNavaid::icao, ident, icao, "navaid");
}

GeoRefWaypoint* RNavDb::addWaypoint(const char* ident, const char* icao)
{
    return addNew(makeGeoRef().waypoints, &GeoRefWaypoint::ident, &GeoRefWaypoint::icao, ident, icao, "waypoint");
}

// The key is the fix's pair of identifiers, so a second holding added with the same pair gets
// null.
GeoRefHolding* RNavDb::addHolding(const char* fixIdent, const char* fixIcao)
{
    return addNew(makeGeoRef().holdings, &GeoRefHolding::fixIdent, &GeoRefHolding::fixIcao, fixIdent, fixIcao,
                  "holding fix");
}

GndRefAirport* RNavDb::addAirport(const char* ident, const char* icao)
{
    return addNew(makeGndRef().airports, &GndRefAirport::ident, &GndRefAirport::icao, ident, icao, "airport");
}

// Has to run while the item still exists, since the watchers and the hook receive its pointer.
void RNavDb::forget(const void* item)
{
    RNavItemWatcher::notifyDeleted(item);
    if (forgetHook)
        forgetHook(item);
}

namespace {

// Calls visit(list, kind) on each item list the containers hold.
template <class F>
void eachList(RNavGeoRef* geo, RNavGndRef* gnd, RNavAirways* airways, RNavSpaces* spaces, F&& visit)
{
    if (geo) {
        visit(geo->navaids, RNAV_NAVAID);
        visit(geo->waypoints, RNAV_WAYPOINT);
        visit(geo->holdings, RNAV_HOLDING);
    }
    if (gnd) {
        visit(gnd->airports, RNAV_AIRPORT);
        visit(gnd->runways, RNAV_RUNWAY);
    }
    if (airways) {
        visit(airways->enroutes, RNAV_ENROUTE);
        visit(airways->sids, RNAV_SID);
        visit(airways->stars, RNAV_STAR);
        visit(airways->approaches, RNAV_APPROACH);
    }
    if (spaces) {
        visit(spaces->regions, RNAV_REGION);
        visit(spaces->restricts, RNAV_RESTRICT);
    }
}

// Calls visit(owner, legKind) on each airway and procedure.
template <class F>
void eachOwner(RNavAirways* airways, F&& visit)
{
    if (!airways)
        return;
    for (AirRefEnroute* airway : airways->enroutes)
        visit(*airway, RNAV_ROUTE_LEG);
    for (const auto* procedures : {&airways->sids, &airways->stars, &airways->approaches})
        for (AirRefProcedure* procedure : *procedures)
            visit(*procedure, RNAV_PROC_LEG);
}

// Needs the kinds of airway, SID, STAR and approach to be consecutive. forgetDoomed relies on it
// too: an owner that is not an airway is cast to a procedure.
bool isOwner(int kind)
{
    return kind >= RNAV_ENROUTE && kind <= RNAV_APPROACH;
}

bool isLeg(int kind)
{
    return kind == RNAV_PROC_LEG || kind == RNAV_ROUTE_LEG;
}

// Airways, procedures and spaces refer to nothing that takes them along.
bool canDepend(int kind)
{
    return !isOwner(kind) && kind != RNAV_REGION && kind != RNAV_RESTRICT;
}

// Takes the items going out of the list in one pass, the others keeping their order; the
// items taken.
template <class T>
std::vector<T*> takeOut(Array<T>& list, const std::unordered_set<const void*>& going)
{
    // Slots are first set to null and closed up by pack at the end, so the indices do not shift
    // during the loop. The items are not freed here; the caller decides, as some lists only point
    // to items held elsewhere.
    std::vector<T*> taken;
    for (int i = 0; i < list.nbElem(); ++i)
        if (going.count(list[i])) {
            taken.push_back(list[i]);
            list.setElem(i, nullptr, -1);
        }
    list.pack();
    return taken;
}

} // namespace

int RNavDb::deleteItem(int kind, void* item)
{
    return deleteItems({RNavPair{kind, item}});
}

// Returns how many of the given items the database held, without those taken along: deleting a
// navaid that two holdings refer to returns 1, though three items go. A pointer not found in the
// list of its kind is ignored, and it is not dereferenced before it has been found.
int RNavDb::deleteItems(const std::vector<RNavPair>& items)
{
    std::unordered_map<int, std::unordered_set<const void*>> wanted;
    for (const RNavPair& pair : items)
        if (pair.item)
            wanted[pair.kind].insert(pair.item);
    if (wanted.empty())
        return 0;

    // One pass over every list: the items given that it holds, and who refers to whom.
    std::vector<RNavPair> doomed;
    std::unordered_set<const void*> going;
    std::unordered_multimap<const void*, RNavPair> dependents;
    auto collect = [&](const auto& list, int kind) {
        const auto given = wanted.find(kind);
        for (auto* item : list) {
            // The insert succeeds once per item, so one given twice is counted and freed once.
            if (given != wanted.end() && given->second.count(item) && going.insert(item).second)
                doomed.push_back({kind, item});
            // Compiled only for records that have link.ref. The map leads from an item to those
            // that refer to it, so the next step needs no further pass over the lists.
            if constexpr (requires { item->link.ref; })
                if (canDepend(kind) && item->link.ref)
                    dependents.emplace(item->link.ref, RNavPair{kind, item});
        }
    };
    eachList(geo_, gnd_, airways_, spaces_, collect);
    eachOwner(airways_, [&](const auto& owner, int legKind) { collect(owner.legs, legKind); });
    const int held = static_cast<int>(doomed.size());

    // Then what refers to an item going goes too; a leg takes nothing along.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        if (isLeg(doomed[i].kind))
            continue;
        const auto [first, last] = dependents.equal_range(doomed[i].item);
        for (auto it = first; it != last; ++it)
            if (going.insert(it->second.item).second)
                doomed.push_back(it->second);
    }
    if (doomed.empty())
        return 0;
    forgetDoomed(doomed, going);
    // Between the report and the freeing: select still writes to the old item's mark.
    if (going.count(selected_))
        select(nullptr, RNAV_NONE);
    dropDoomed(going);
    return held;
}

// An airway or procedure going takes all its legs along, including those not in doomed themselves,
// so these are reported here. Legs that are in going get their own turn in the outer loop and are
// skipped, which keeps it to one report each.
void RNavDb::forgetDoomed(const std::vector<RNavPair>& doomed, const std::unordered_set<const void*>& going)
{
    for (const RNavPair& pair : doomed) {
        forget(pair.item);
        auto forgetLegs = [&](const auto* owner) {
            for (const auto* leg : owner->legs)
                if (!going.count(leg))
                    forget(leg);
        };
        if (pair.kind == RNAV_ENROUTE)
            forgetLegs(static_cast<const AirRefEnroute*>(pair.item));
        else if (isOwner(pair.kind))
            forgetLegs(static_cast<const AirRefProcedure*>(pair.item));
    }
}

void RNavDb::dropDoomed(const std::unordered_set<const void*>& going)
{
    // The airports' lists and the airways and procedures staying first: nothing is freed yet.
    if (gnd_)
        for (GndRefAirport* airport : gnd_->airports) {
            // The result is dropped on purpose: the airport only points to its runways and
            // procedures, and the main lists free them below.
            takeOut(airport->runways, going);
            for (auto* procedures : {&airport->sids, &airport->stars, &airport->approaches})
                takeOut(*procedures, going);
        }
    eachOwner(airways_, [&](auto& owner, int) {
        // A staying owner loses single legs, which are freed here. One that is going keeps its
        // legs until it is deleted itself, so no leg is freed twice.
        if (!going.count(&owner))
            for (auto* leg : takeOut(owner.legs, going))
                delete leg;
    });
    // An airway or procedure going frees its legs.
    eachList(geo_, gnd_, airways_, spaces_, [&](auto& list, int) {
        // Each item has left its list before it is deleted, so the list no longer holds its
        // pointer.
        for (auto* item : takeOut(list, going))
            delete item;
    });
}

int RNavDb::deleteSelected()
{
    return deleteItem(selectedKind_, selected_);
}

// Gives the address of the mark, so select can both set and reset it. Airways and procedures carry
// it themselves, the others in their link. Legs and unknown kinds give null, as does a missing
// container, in which case the item is not touched.
std::int16_t* RNavDb::highlightOf(void* item, int kind) const
{
    switch (kind) {
    case RNAV_NAVAID:
        return geo_ ? &static_cast<GeoRefNavaid*>(item)->link.highlight : nullptr;
    case RNAV_WAYPOINT:
        return geo_ ? &static_cast<GeoRefWaypoint*>(item)->link.highlight : nullptr;
    case RNAV_HOLDING:
        return geo_ ? &static_cast<GeoRefHolding*>(item)->link.highlight : nullptr;
    case RNAV_AIRPORT:
        return gnd_ ? &static_cast<GndRefAirport*>(item)->link.highlight : nullptr;
    case RNAV_RUNWAY:
        return gnd_ ? &static_cast<GndRefRunway*>(item)->link.highlight : nullptr;
    case RNAV_ENROUTE:
        return airways_ ? &static_cast<AirRefEnroute*>(item)->highlight : nullptr;
    case RNAV_SID:
    case RNAV_STAR:
    case RNAV_APPROACH:
        return airways_ ? &static_cast<AirRefProcedure*>(item)->highlight : nullptr;
    case RNAV_REGION:
        return spaces_ ? &static_cast<RNavRegion*>(item)->link.highlight : nullptr;
    case RNAV_RESTRICT:
        return spaces_ ? &static_cast<RNavRestrict*>(item)->link.highlight : nullptr;
    default:
        return nullptr;
    }
}

void RNavDb::select(void* item, int kind)
{
    // The old mark is reset before the new one is set; the other way round, selecting the same
    // item again would leave it unmarked.
    if (selected_)
        if (std::int16_t* mark = highlightOf(selected_, selectedKind_))
            *mark = 0;
    selected_ = item;
    // A null item is stored with RNAV_NONE whatever kind was passed, so the pair cannot name a
    // kind without an item.
    selectedKind_ = item ? kind : RNAV_NONE;
    if (item)
        if (std::int16_t* mark = highlightOf(item, kind))
            *mark = 1;
}

// Like the counts that follow, gives 0 for a missing container as for an empty list.
int RNavDb::countNavaids() const
{
    return geo_ ? geo_->navaids.nbElem() : 0;
}

int RNavDb::countWaypoints() const
{
    return geo_ ? geo_->waypoints.nbElem() : 0;
}

int RNavDb::countHoldings() const
{
    return geo_ ? geo_->holdings.nbElem() : 0;
}

int RNavDb::countEnroutes() const
{
    return airways_ ? airways_->enroutes.nbElem() : 0;
}

int RNavDb::countSids() const
{
    return airways_ ? airways_->sids.nbElem() : 0;
}

int RNavDb::countStars() const
{
    return airways_ ? airways_->stars.nbElem() : 0;
}

int RNavDb::countApproaches() const
{
    return airways_ ? airways_->approaches.nbElem() : 0;
}

int RNavDb::countProcedures() const
{
    return countSids() + countStars() + countApproaches();
}

int RNavDb::countRegions() const
{
    return spaces_ ? spaces_->regions.nbElem() : 0;
}

int RNavDb::countRestricts() const
{
    return spaces_ ? spaces_->restricts.nbElem() : 0;
}

int RNavDb::countAirports() const
{
    return gnd_ ? gnd_->airports.nbElem() : 0;
}

int RNavDb::countRunways() const
{
    return gnd_ ? gnd_->runways.nbElem() : 0;
}

// regionClass matters for regions alone and is ignored for the other kinds. Legs have no case here
// and give 0.
int RNavDb::countFlagged(int kind, int value, int regionClass) const
{
    switch (kind) {
    case RNAV_NAVAID:
        return countWhere(listIn(geo_, &RNavGeoRef::navaids), value);
    case RNAV_WAYPOINT:
        return countWhere(listIn(geo_, &RNavGeoRef::waypoints), value);
    case RNAV_HOLDING:
        return countWhere(listIn(geo_, &RNavGeoRef::holdings), value);
    case RNAV_AIRPORT:
        return countWhere(listIn(gnd_, &RNavGndRef::airports), value);
    case RNAV_RUNWAY:
        return countWhere(listIn(gnd_, &RNavGndRef::runways), value);
    case RNAV_ENROUTE:
        return countWhere(listIn(airways_, &RNavAirways::enroutes), value);
    case RNAV_SID:
        return countWhere(listIn(airways_, &RNavAirways::sids), value);
    case RNAV_STAR:
        return countWhere(listIn(airways_, &RNavAirways::stars), value);
    case RNAV_APPROACH:
        return countWhere(listIn(airways_, &RNavAirways::approaches), value);
    case RNAV_REGION:
        return countWhere(listIn(spaces_, &RNavSpaces::regions), value, static_cast<std::int16_t>(regionClass));
    case RNAV_RESTRICT:
        return countWhere(listIn(spaces_, &RNavSpaces::restricts), value);
    default:
        return 0;
    }
}

int RNavDb::countAdded() const
{
    int count = 0;
    // Runs over the numeric range of kinds; one in between that has no case in countFlagged adds
    // 0.
    for (int kind = RNAV_NAVAID; kind <= RNAV_RESTRICT; ++kind)
        count += countFlagged(kind, 1);
    return count;
}

void RNavDb::clearAddedFlags()
{
    takeAddedFlags();
}

// Resets the added flags in all containers and returns their addresses, so the caller can set them
// to 1 again. That has to happen before any of these items is deleted.
std::vector<char*> RNavDb::takeAddedFlags()
{
    std::vector<char*> cleared;
    if (geo_) {
        clearAdded(&geo_->navaids, cleared);
        clearAdded(&geo_->waypoints, cleared);
        clearAdded(&geo_->holdings, cleared);
    }
    if (gnd_) {
        clearAdded(&gnd_->airports, cleared);
        clearAdded(&gnd_->runways, cleared);
    }
    if (airways_) {
        clearAdded(&airways_->enroutes, cleared);
        clearAdded(&airways_->sids, cleared);
        clearAdded(&airways_->stars, cleared);
        clearAdded(&airways_->approaches, cleared);
    }
    if (spaces_) {
        clearAdded(&spaces_->regions, cleared);
        clearAdded(&spaces_->restricts, cleared);
    }
    return cleared;
}

namespace {

// Keeps the nearer of the items of the list whose key equals the identifier in any case.
template <class Record, std::size_t I, std::size_t C>
void nearestOf(const DArray<Record>* list, char (Record::*key)[I], char (Record::*code)[C], int kind,
               const WCoord& at, const char* ident, double& best, RNavLink*& link, RNavNearest& found)
{
    if (!list)
        return;
    for (Record* item : *list) {
        if (!strSame(item->*key, ident))
            continue;
        // Distance in the flat plane of the world positions; height plays no part.
        const double distance = std::hypot(item->link.world.x - at.x, item->link.world.y - at.y);
        if (distance >= best)
            continue;
        best = distance;
        link = &item->link;
        found.item = item;
        found.kind = kind;
        setField(found.icao, item->*code);
    }
}

WCoord flatOf(const WCoord& position)
{
    WCoord at = position;
    at.convert(WC_XYZ);
    return at;
}

// Start value of the search and also its limit, since an item at this distance or beyond is not
// taken.
constexpr double kFarAway = 99999999;

} // namespace

RNavLink* RNavDb::findNearestAirport(const WCoord& position, const char* ident, RNavNearest& found) const
{
    // Reset before anything else, so a search that finds nothing leaves an empty record and not
    // the last result.
    found = RNavNearest();
    double best = kFarAway;
    RNavLink* link = nullptr;
    if (ident && *ident)
        nearestOf(gnd_ ? &gnd_->airports : nullptr, &GndRefAirport::ident, &GndRefAirport::icao, RNAV_AIRPORT,
                  flatOf(position), ident, best, link, found);
    return link;
}

RNavLink* RNavDb::findNearest(const WCoord& position, const char* ident, RNavNearest& found) const
{
    RNavLink* link = findNearestAirport(position, ident, found);
    // Tested after the airport search, which has already reset found.
    if (!ident || !*ident)
        return nullptr;
    const WCoord at = flatOf(position);
    // The airport search returns no distance, so it is worked out again to start the comparison.
    // An airport 3 east and 4 north gives 5: a navaid at 6 is passed over, one at 4 takes its
    // place. On equal distance the airport stays, then navaids come before waypoints and these
    // before holdings.
    double best = link ? std::hypot(link->world.x - at.x, link->world.y - at.y) : kFarAway;
    if (geo_) {
        nearestOf(&geo_->navaids, &GeoRefNavaid::ident, &GeoRefNavaid::icao, RNAV_NAVAID, at, ident, best, link,
                  found);
        nearestOf(&geo_->waypoints, &GeoRefWaypoint::ident, &GeoRefWaypoint::icao, RNAV_WAYPOINT, at, ident, best,
                  link, found);
        nearestOf(&geo_->holdings, &GeoRefHolding::fixIdent, &GeoRefHolding::fixIcao, RNAV_HOLDING, at, ident,
                  best, link, found);
    }
    return link;
}
