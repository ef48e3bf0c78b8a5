/*
 * Keeps the navigation items in four containers, each made on first need and null until then, and
 * adds, deletes, selects, counts and searches them. A deletion enters through deleteItem, which
 * picks the list for the kind; a listed item is announced through forget, taken out of its list,
 * followed by the items that refer to it, and freed last. At most one item is selected, and the
 * highlight mark inside it has to be cleared while the item still exists. Items made by the add
 * methods carry an added flag, which countFlagged and countAdded read.
 */
#include "navigation/RNavDb.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/Str.h"
#include "navigation/RNavItemWatcher.h"
#include "navigation/RNavLists.h"

namespace {

using rnav::listIn;
using rnav::orEmpty;

// The identifier in byte order, the ICAO code in any case.
bool sameKey(const char* ident, const char* icao, const char* wantedIdent, const char* wantedIcao)
{
    // With equal ICAO codes, ABC and abc are two identifiers, while lf and LF are one code. Null
    // wanted texts count as empty.
    return std::strcmp(ident, orEmpty(wantedIdent)) == 0 && strSame(icao, orEmpty(wantedIcao));
}

// The slot of the item in the list, scanning from the end; -1 when it is not there.
template <class T>
int slotOf(const Array<T>* list, const void* item)
{
    if (!list)
        return -1;
    // Only addresses are compared and the item itself is not read, so a pointer that is not in the
    // list simply gives -1.
    for (int i = list->nbElem() - 1; i >= 0; --i)
        if ((*list)[i] == item)
            return i;
    return -1;
}

template <class T>
int countWhere(const Array<T>* list, int value, std::int16_t regionClass = 0)
{
    if (!list)
        return 0;
    int count = 0;
    for (const T* item : *list) {
        // The class filter is compiled for regions alone; class 0 lets all of them through.
        if constexpr (std::is_same_v<T, RNavRegion>)
            if (regionClass && item->classCode != regionClass)
                continue;
        count += item->added == value;
    }
    return count;
}

template <class T>
void clearAdded(Array<T>* list)
{
    for (T* item : *list)
        item->added = 0;
}

} // namespace

RNavSpaces::~RNavSpaces()
{
    // free matches a buffer from the malloc family, so scratch must not come from new.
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
    clear();
}

RNavGeoRef& RNavDb::makeGeoRef()
{
    // The reference holds until dropContainers deletes the container; the next call then makes an
    // empty one.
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
    // First, because select writes to the highlight of the old item, which dropContainers is about
    // to free.
    select(nullptr, RNAV_NONE);
    dropContainers(true, true, true, true);
}

// Drops whole containers without touching the selection, so a selected item in one of them has to
// be deselected beforehand, as clear does.
void RNavDb::dropContainers(bool geo, bool gnd, bool airways, bool spaces)
{
    // Every item of a container goes, so no reference between them needs undoing.
    auto forgetAll = [this](const auto& list) {
        // The listeners hear of the items before the container is deleted, while the pointers
        // still lead to live objects.
        for (const auto* item : list)
            forget(item);
    };
    auto forgetOwners = [&](const auto& list) {
        for (const auto* owner : list) {
            // Legs sit in the own list of their airway or procedure, not in the container, so they
            // are announced here with their owner.
            forgetAll(owner->legs);
            forget(owner);
        }
    };
    if (geo && geo_) {
        forgetAll(geo_->navaids);
        forgetAll(geo_->waypoints);
        forgetAll(geo_->holdings);
        // exchange nulls the member before the delete starts, so the freed container cannot be
        // reached through it.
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
    // Held by unique_ptr until the list has it, so a duplicate is freed on the early return.
    auto item = std::make_unique<Record>();
    // Cut to field size before the comparison, so two long identifiers that shorten to the same
    // text count as duplicates.
    setIdent(item.get()->*key, ident, strAdd(what, " identifier"));
    setIdent(item.get()->*code, icao, strAdd(what, " ICAO code"));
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

GeoRefHolding* RNavDb::addHolding(const char* fixIdent, const char* fixIcao)
{
    // The key is the fix, so a second holding on the same fix and ICAO code is refused with null.
    return addNew(makeGeoRef().holdings, &GeoRefHolding::fixIdent, &GeoRefHolding::fixIcao, fixIdent, fixIcao,
                  "holding fix");
}

GndRefAirport* RNavDb::addAirport(const char* ident, const char* icao)
{
    return addNew(makeGndRef().airports, &GndRefAirport::ident, &GndRefAirport::icao, ident, icao, "airport");
}

void RNavDb::forget(const void* item)
{
    RNavItemWatcher::notifyDeleted(item);
    if (forgetHook)
        forgetHook(item);
}

template <class T>
int RNavDb::deleteHeld(DArray<T>* list, int kind, T* item)
{
    // Also the guard against a mistaken deletion: an item that is not in the list changes nothing
    // and gives 0.
    const int slot = slotOf(list, item);
    if (slot < 0)
        return 0;
    forget(item);
    // Out of its list first, so that no dependent's deletion comes back to it.
    list->extract(slot);
    // If A refers to B and B to A, deleting A takes A out of its list, then deletes B, whose own
    // search no longer finds A.
    deleteDependents(item);
    // These kinds are also listed by airports, whose lists would otherwise keep a pointer to freed
    // memory. The range test needs the SID, STAR and approach values to be consecutive.
    if (kind == RNAV_RUNWAY || (kind >= RNAV_SID && kind <= RNAV_APPROACH))
        dropFromAirports(item);
    // Before the delete, since select clears the mark inside the item.
    if (selected_ == item)
        select(nullptr, RNAV_NONE);
    // The item has already left its list, so deleteDependents did not look at its legs; they are
    // announced here, before the item is freed.
    if constexpr (std::is_same_v<T, AirRefEnroute> || std::is_same_v<T, AirRefProcedure>)
        for (const auto* leg : item->legs)
            forget(leg);
    delete item;
    return 1;
}

void RNavDb::deleteDependents(const void* item)
{
    struct Dependent {
        int kind;
        void* item;
    };
    // Collected first and deleted afterwards, because each deletion changes the lists being walked
    // and can lead to further deletions.
    std::vector<Dependent> dependents;
    auto collect = [&](const auto* list, int kind) {
        if (!list)
            return;
        for (auto* other : *list)
            if (other->link.ref == item)
                dependents.push_back({kind, other});
    };
    if (geo_) {
        collect(&geo_->navaids, RNAV_NAVAID);
        collect(&geo_->waypoints, RNAV_WAYPOINT);
        collect(&geo_->holdings, RNAV_HOLDING);
    }
    if (gnd_) {
        collect(&gnd_->airports, RNAV_AIRPORT);
        collect(&gnd_->runways, RNAV_RUNWAY);
    }
    if (airways_) {
        // An airway is not itself a dependent: only the leg that refers to the item goes, and the
        // airway stays with its other legs.
        for (const AirRefEnroute* airway : airways_->enroutes)
            collect(&airway->legs, RNAV_ROUTE_LEG);
        for (const auto* procedures : {&airways_->sids, &airways_->stars, &airways_->approaches})
            for (const AirRefProcedure* procedure : *procedures)
                collect(&procedure->legs, RNAV_PROC_LEG);
    }
    for (const Dependent& dependent : dependents)
        deleteItem(dependent.kind, dependent.item);
}

void RNavDb::dropFromAirports(const void* item)
{
    if (!gnd_)
        return;
    for (GndRefAirport* airport : gnd_->airports) {
        // MKEEP only takes the pointer out of the airport's list; deleteHeld still needs the
        // object and frees it afterwards.
        airport->runways.delItem(static_cast<const GndRefRunway*>(item), MKEEP, 0);
        for (auto* procedures : {&airport->sids, &airport->stars, &airport->approaches})
            procedures->delItem(static_cast<const AirRefProcedure*>(item), MKEEP, 0);
    }
}

int RNavDb::deleteRouteLeg(AirRefRouteLeg* leg)
{
    if (!airways_)
        return 0;
    for (AirRefEnroute* airway : airways_->enroutes) {
        const int slot = slotOf(&airway->legs, leg);
        if (slot >= 0) {
            forget(leg);
            delete airway->legs.extract(slot);
            return 1;
        }
    }
    return 0;
}

int RNavDb::deleteProcLeg(RNavProcLeg* leg)
{
    if (!airways_)
        return 0;
    for (const auto* procedures : {&airways_->sids, &airways_->stars, &airways_->approaches})
        for (AirRefProcedure* procedure : *procedures) {
            const int slot = slotOf(&procedure->legs, leg);
            if (slot >= 0) {
                forget(leg);
                delete procedure->legs.extract(slot);
                return 1;
            }
        }
    return 0;
}

int RNavDb::deleteItem(int kind, void* item)
{
    if (!item)
        return 0;
    // The kind picks the list and the cast. A kind that does not fit the item finds no such
    // address in that list and gives 0.
    switch (kind) {
    case RNAV_NAVAID:
        return deleteHeld(listIn(geo_, &RNavGeoRef::navaids), kind, static_cast<GeoRefNavaid*>(item));
    case RNAV_WAYPOINT:
        return deleteHeld(listIn(geo_, &RNavGeoRef::waypoints), kind, static_cast<GeoRefWaypoint*>(item));
    case RNAV_HOLDING:
        return deleteHeld(listIn(geo_, &RNavGeoRef::holdings), kind, static_cast<GeoRefHolding*>(item));
    case RNAV_AIRPORT:
        return deleteHeld(listIn(gnd_, &RNavGndRef::airports), kind, static_cast<GndRefAirport*>(item));
    case RNAV_RUNWAY:
        return deleteHeld(listIn(gnd_, &RNavGndRef::runways), kind, static_cast<GndRefRunway*>(item));
    case RNAV_ENROUTE:
        return deleteHeld(listIn(airways_, &RNavAirways::enroutes), kind, static_cast<AirRefEnroute*>(item));
    case RNAV_SID:
        return deleteHeld(listIn(airways_, &RNavAirways::sids), kind, static_cast<AirRefProcedure*>(item));
    case RNAV_STAR:
        return deleteHeld(listIn(airways_, &RNavAirways::stars), kind, static_cast<AirRefProcedure*>(item));
    case RNAV_APPROACH:
        return deleteHeld(listIn(airways_, &RNavAirways::approaches), kind, static_cast<AirRefProcedure*>(item));
    case RNAV_REGION:
        return deleteHeld(listIn(spaces_, &RNavSpaces::regions), kind, static_cast<RNavRegion*>(item));
    case RNAV_RESTRICT:
        return deleteHeld(listIn(spaces_, &RNavSpaces::restricts), kind, static_cast<RNavRestrict*>(item));
    case RNAV_PROC_LEG:
        return deleteProcLeg(static_cast<RNavProcLeg*>(item));
    case RNAV_ROUTE_LEG:
        return deleteRouteLeg(static_cast<AirRefRouteLeg*>(item));
    default:
        return 0;
    }
}

int RNavDb::deleteSelected()
{
    return deleteItem(selectedKind_, selected_);
}

std::int16_t* RNavDb::highlightOf(void* item, int kind) const
{
    // The item has to be alive and of that kind, as the result points into it. Airways and
    // procedures hold the mark themselves, the others in their link.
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
    // The old mark is cleared before the new one is set, so selecting the same item again leaves
    // it at 1.
    if (selected_)
        if (std::int16_t* mark = highlightOf(selected_, selectedKind_))
            *mark = 0;
    selected_ = item;
    selectedKind_ = item ? kind : RNAV_NONE;
    if (item)
        if (std::int16_t* mark = highlightOf(item, kind))
            *mark = 1;
}

int RNavDb::countNavaids() const
{
    // A container not yet made counts as 0 and is not created by asking; the counts below work the
    // same way.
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

int RNavDb::countFlagged(int kind, int value, int regionClass) const
{
    // value is compared with the added flag; regionClass matters for regions alone, and legs give
    // 0.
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
    // Walks the kind values from navaid to restrict; a value in between without a list adds 0.
    for (int kind = RNAV_NAVAID; kind <= RNAV_RESTRICT; ++kind)
        count += countFlagged(kind, 1);
    return count;
}

void RNavDb::clearAddedFlags()
{
    // The flags go but the items stay, and countAdded gives 0 afterwards.
    if (geo_) {
        clearAdded(&geo_->navaids);
        clearAdded(&geo_->waypoints);
        clearAdded(&geo_->holdings);
    }
    if (gnd_) {
        clearAdded(&gnd_->airports);
        clearAdded(&gnd_->runways);
    }
    if (airways_) {
        clearAdded(&airways_->enroutes);
        clearAdded(&airways_->sids);
        clearAdded(&airways_->stars);
        clearAdded(&airways_->approaches);
    }
    if (spaces_) {
        clearAdded(&spaces_->regions);
        clearAdded(&spaces_->restricts);
    }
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
        // Flat distance in x and y; height plays no part.
        const double distance = std::hypot(item->link.world.x - at.x, item->link.world.y - at.y);
        // A tie keeps the earlier find: with an airport and a navaid both 500 away the airport
        // stays, while a navaid at 400 replaces it.
        if (distance >= best)
            continue;
        best = distance;
        link = &item->link;
        found.item = item;
        found.kind = kind;
        setField(found.icao, item->*code);
    }
}

} // namespace

RNavLink* RNavDb::findNearest(const WCoord& position, const char* ident, RNavNearest& found) const
{
    // Reset before the identifier is tested, so an empty request does not leave an earlier result
    // behind.
    found = RNavNearest();
    if (!ident || !*ident)
        return nullptr;
    // A converted copy: the distances need the same kind of coordinates as the items' world
    // position, and the caller's position is const.
    WCoord at = position;
    at.convert(WC_XYZ);
    // Also the search limit: an item this far away or farther is not found.
    double best = 99999999;
    RNavLink* link = nullptr;
    nearestOf(gnd_ ? &gnd_->airports : nullptr, &GndRefAirport::ident, &GndRefAirport::icao, RNAV_AIRPORT, at,
              ident, best, link, found);
    if (geo_) {
        nearestOf(&geo_->navaids, &GeoRefNavaid::ident, &GeoRefNavaid::icao, RNAV_NAVAID, at, ident, best, link,
                  found);
        nearestOf(&geo_->waypoints, &GeoRefWaypoint::ident, &GeoRefWaypoint::icao, RNAV_WAYPOINT, at, ident, best,
                  link, found);
        nearestOf(&geo_->holdings, &GeoRefHolding::fixIdent, &GeoRefHolding::fixIcao, RNAV_HOLDING, at, ident,
                  best, link, found);
    }
    // Points into the item found, so it lasts only as long as that item; null when nothing was
    // found.
    return link;
}
