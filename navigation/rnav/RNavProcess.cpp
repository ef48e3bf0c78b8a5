// The navigation database's look-ups and the processing that follows a read.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/ProgressWindow.h"
#include "core/Str.h"
#include "navigation/rnav/RNavDb.h"
#include "navigation/rnav/RNavLists.h"
#include "navigation/NavUnits.h"

namespace {

using rnav::listIn;
using rnav::orEmpty;

// Null and empty text both count as not given, so an optional qualifier can be left out either
// way.
bool given(const char* text)
{
    return text && *text;
}

// The progress window of one step of the pass, when one is installed.
struct Progress {
    void start(const char* text, bool cancellable)
    {
        // Without an installed window, start and step do nothing and cancelled returns false, so
        // callers never test for the window themselves.
        if (progressWindow)
            progressWindow->start(text, cancellable);
    }
    void step(long long done, long long total)
    {
        // The window takes whole percent: 50 of 200 gives 25. The test of total also keeps an
        // empty list from dividing by zero, and the product is formed in 64 bits before the
        // narrowing.
        if (progressWindow && total > 0)
            progressWindow->step(static_cast<int>(done * 100 / total));
    }
    bool cancelled() { return progressWindow && progressWindow->cancelled(); }
};

// The first item from the first key not below ident (byte order), through the run of keys equal
// to it in any case, that matches; null when none does.
template <class T, class Key, class Match>
T* searchSorted(const DArray<T>& list, const char* ident, Key key, Match match)
{
    // This comparison must agree with the byte order sortList leaves. On a list in another order
    // the binary search can miss an item that is present, which is why the callers here have a
    // linear fallback.
    auto below = [&](const T* item, const char* wanted) { return std::strcmp(key(item), wanted) < 0; };
    T* const* first = std::lower_bound(list.begin(), list.end(), ident, below);
    // Several items can share an identifier, so the whole run is tried until the match accepts
    // one, not just the first.
    for (; first != list.end() && strSame(key(*first), ident); ++first)
        if (match(*first))
            return *first;
    return nullptr;
}

// The binary search of a navaid or waypoint with its two fallbacks.
template <class T, class Third>
T* findFix(const DArray<T>* list, const char* ident, const char* icao, const char* third, Third thirdOf)
{
    // A null list, as when that part of the database is not loaded, gives null rather than an
    // error.
    if (!list)
        return nullptr;
    ident = orEmpty(ident);
    icao = orEmpty(icao);
    auto key = [](const T* item) { return item->ident; };
    // The third key is a preference and not a filter. Items that agree in ICAO code and third key
    // are tried first; if none exists, the call repeats without the third key, so the result may
    // carry a different one.
    if (given(third)) {
        T* found = searchSorted(*list, ident, key, [&](const T* item) {
            return strSame(item->icao, icao) && strSame(thirdOf(item), third);
        });
        return found ? found : findFix(list, ident, icao, nullptr, thirdOf);
    }
    if (T* found = searchSorted(*list, ident, key, [&](const T* item) { return strSame(item->icao, icao); }))
        return found;
    // The last resort walks the whole list and so also reaches items that are not in sorted
    // position. It is stricter than the searches above: identifier and ICAO code must match in
    // exact case.
    for (T* item : *list)
        if (std::strcmp(item->ident, ident) == 0 && std::strcmp(item->icao, icao) == 0)
            return item;
    return nullptr;
}

// Returns the first match in list order. It needs no sorting, but its cost grows with the list.
template <class T, class Match>
T* scan(const DArray<T>* list, Match match)
{
    if (!list)
        return nullptr;
    for (T* item : *list)
        if (match(item))
            return item;
    return nullptr;
}

// Identifier and airport must match in any case, with null compared as empty text. The airport's
// ICAO code counts only when given; without it the first procedure in list order wins.
AirRefProcedure* findProcedure(const DArray<AirRefProcedure>* list, const char* ident, const char* airport,
                               const char* airportIcao)
{
    return scan(list, [&](const AirRefProcedure* item) {
        return strSame(item->ident, orEmpty(ident)) && strSame(item->airportIdent, orEmpty(airport))
               && (!given(airportIcao) || strSame(item->airportIcao, airportIcao));
    });
}

// Bottom-up merge sort in byte order of the key, stable; the progress steps after every pass
// and Cancel ends the sort with the list as the last pass left it. True when sorted whole.
template <class T, class Key>
bool sortList(DArray<T>& list, Key key, const char* text)
{
    const int n = list.nbElem();
    if (n <= 2)
        return false;
    Progress progress;
    progress.start(text, true);
    // The sort works on a copy of the pointers and the list is written only at the end, so a
    // cancelled sort still leaves every item in the list exactly once.
    std::vector<T*> items(list.begin(), list.end());
    std::vector<T*> spare(items.size());
    // Strictly greater, so equal keys are never "after" one another. Both the insertion and the
    // merge rely on this to keep equal items in their former order.
    auto after = [&](const T* a, const T* b) { return std::strcmp(key(a), key(b)) > 0; };
    // Runs of a few items by insertion first, then passes that merge neighbouring runs.
    constexpr int kRun = 16;
    for (int low = 0; low < n; low += kRun)
        for (int i = low + 1; i < std::min(low + kRun, n); ++i)
            for (int j = i; j > low && after(items[j - 1], items[j]); --j)
                std::swap(items[j - 1], items[j]);
    progress.step(std::min(kRun, n), n);
    // Cancel is looked at between passes only, when items holds a complete arrangement; in the
    // middle of a pass spare would be partly filled. Runs double in width: 16, 32, 64 and so on
    // until one covers the list.
    for (int width = kRun; width < n && !progress.cancelled(); width *= 2) {
        for (int low = 0; low < n; low += 2 * width) {
            // Both bounds are clipped to the list. With n = 40 and width 16 the first pair is 0-16
            // and 16-32; the next starts at 32 with middle and high both 40, a run without a
            // partner.
            const int middle = std::min(low + width, n);
            const int high = std::min(low + 2 * width, n);
            // Runs already in order, as in a list sorted before, are copied without merging.
            if (middle == high || !after(items[middle - 1], items[middle])) {
                // The copy is needed even though nothing changes, since the buffers are swapped
                // after the pass and spare must hold every item.
                std::copy(items.begin() + low, items.begin() + high, spare.begin() + low);
                continue;
            }
            int left = low, right = middle, out = low;
            while (left < middle && right < high)
                spare[out++] = after(items[left], items[right]) ? items[right++] : items[left++];
            // One of the two runs is used up by now, so one of these copies is empty and the other
            // appends the rest of its run.
            out = std::copy(items.begin() + left, items.begin() + middle, spare.begin() + out) - spare.begin();
            std::copy(items.begin() + right, items.begin() + high, spare.begin() + out);
        }
        items.swap(spare);
        // Progress is the length of the runs now in order: after the first merging pass over 1000
        // items it is 32 of 1000, and the last pass reports n of n.
        progress.step(std::min(2LL * width, static_cast<long long>(n)), n);
    }
    for (int i = 0; i < n; ++i)
        list.setElem(i, items[i], -1);
    return !progress.cancelled();
}

// By airport identifier, then each airport's runways (the identifier in any case) by runway
// identifier.
void sortRunways(DArray<GndRefRunway>& runways)
{
    // The grouping below needs each airport's runways side by side, so it is skipped unless the
    // first sort reports that it finished.
    if (!sortList(runways, [](const GndRefRunway* item) { return item->airportIdent; }, "Sorting Runways..."))
        return;
    std::vector<GndRefRunway*> items(runways.begin(), runways.end());
    for (auto first = items.begin(); first != items.end();) {
        // A group ends at the first runway whose airport differs from that of the group's first
        // one. At least that first runway belongs to the group, so the outer loop always advances.
        auto end = std::find_if(first, items.end(), [&](const GndRefRunway* item) {
            return !strSame(item->airportIdent, (*first)->airportIdent);
        });
        // Being stable, this keeps runways with the same identifier, such as those of two airports
        // that share an identifier under different ICAO codes, in their former order.
        std::stable_sort(first, end, [](const GndRefRunway* a, const GndRefRunway* b) {
            return std::strcmp(a->ident, b->ident) < 0;
        });
        first = end;
    }
    for (int i = 0; i < runways.nbElem(); ++i)
        runways.setElem(i, items[static_cast<std::size_t>(i)], -1);
}

// A latitude and longitude in degrees with a height, in flat metres.
WCoord flat(double lat, double lon, double height)
{
    // The coordinate is built as latitude, longitude and height, then converted in place; callers
    // get only the flat form.
    WCoord position(WC_LLA, lat, lon, height);
    position.toFlat();
    return position;
}

// Zero in both flat axes stands for a position that was never given. The height is ignored.
bool unknown(const WCoord& position)
{
    return position.x == 0 && position.y == 0;
}

// The flat position of a resolved fix.
const WCoord* fixPosition(const RNavLink& link)
{
    // Null covers both an unresolved link and a link to a kind that is not a fix. The pointer
    // leads into the fix's own record, so it is valid only while that item exists, and its value
    // is only as good as the pass that filled the fix's position.
    if (!link.ref)
        return nullptr;
    // The reference is untyped and refKind alone decides the cast, so the two must always be set
    // together.
    switch (link.refKind) {
    case RNAV_NAVAID:
        return &static_cast<const GeoRefNavaid*>(link.ref)->link.world;
    case RNAV_WAYPOINT:
        return &static_cast<const GeoRefWaypoint*>(link.ref)->link.world;
    case RNAV_AIRPORT:
        return &static_cast<const GndRefAirport*>(link.ref)->link.world;
    default:
        return nullptr;
    }
}

// A leg at its fix, at the height of its minimum altitude.
void placeAtFix(RNavLink& link, float minAlt)
{
    // Only the horizontal position comes from the fix; its own height is replaced by the leg's
    // minimum altitude, converted from feet. An unresolved link is left as it is.
    if (const WCoord* fix = fixPosition(link)) {
        link.world = *fix;
        link.world.z = minAlt * kFeet;
    }
}

void spacePoints(DArray<RNavSpacePoint>& points)
{
    for (RNavSpacePoint* point : points) {
        // The two coordinates are converted in place, while distance, bearing and limits go to
        // separate fields and keep their source values in nautical miles, degrees and feet.
        point->position.toFlat();
        point->arcOrigin.toFlat();
        point->arcDistM = static_cast<float>(point->arcDist * kNauticalMile);
        point->arcBearingRad = static_cast<float>(point->arcBearing * kDegree);
        point->lowerLimitM = static_cast<float>(point->lowerLimit * kFeet);
        point->upperLimitM = static_cast<float>(point->upperLimit * kFeet);
    }
}

template <class T>
void processSpaceList(DArray<T>& list, const char* text)
{
    Progress progress;
    if (list.nbElem())
        progress.start(text, false);
    int done = 0;
    for (T* item : list) {
        // A latitude and longitude of exactly zero mean that the item has no point of its own, as
        // with an area described by an arc, and the arc's centre is used instead.
        const bool atArc = item->lat == 0 && item->lon == 0;
        item->link.world = flat(atArc ? item->arcLat : item->lat, atArc ? item->arcLon : item->lon, 0);
        spacePoints(item->points);
        progress.step(++done, list.nbElem());
    }
}

// The runway number of a bearing: a tenth of it, rounded half up.
int runwayNumber(double bearing)
{
    // For example 274 degrees gives 27.9 and so 27, while 275 gives 28.
    return static_cast<int>(std::floor(bearing * 0.1 + 0.5));
}

// The last character of a runway identifier in upper case; 0 for an empty one.
char lastLetter(const char* ident)
{
    const std::size_t length = std::strlen(ident);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    return length ? static_cast<char>(std::toupper(static_cast<unsigned char>(ident[length - 1]))) : 0;
}

} // namespace

// The airport is only preferred: a navaid with the right identifier and ICAO code but another
// airport is returned when no exact one exists.
GeoRefNavaid* RNavDb::findNavaid(const char* ident, const char* icao, const char* airport) const
{
    return findFix(listIn(geo_, &RNavGeoRef::navaids), ident, icao, airport,
                   [](const GeoRefNavaid* item) { return item->airportIdent; });
}

// Works like findNavaid, with the region code as the preferred third key.
GeoRefWaypoint* RNavDb::findWaypoint(const char* ident, const char* icao, const char* region) const
{
    return findFix(listIn(geo_, &RNavGeoRef::waypoints), ident, icao, region,
                   [](const GeoRefWaypoint* item) { return item->regionCode; });
}

namespace {

// The binary search by identifier and ICAO code, then a scan for an item added since the last
// sort: an item that the additions refuse as a duplicate is always found.
template <class T, std::size_t I, std::size_t C>
T* findKeyed(const DArray<T>& list, char (T::*key)[I], char (T::*code)[C], const char* ident, const char* icao)
{
    // The member pointers let one template serve records whose key arrays differ in length. Unlike
    // findFix, the fallback scan here compares the code in any case and only the identifier
    // exactly.
    ident = orEmpty(ident);
    icao = orEmpty(icao);
    auto sameCode = [&](const T* item) { return strSame(item->*code, icao); };
    if (T* found = searchSorted(list, ident, [&](const T* item) { return item->*key; }, sameCode))
        return found;
    return scan(&list, [&](const T* item) { return std::strcmp(item->*key, ident) == 0 && sameCode(item); });
}

} // namespace

GeoRefHolding* RNavDb::findHolding(const char* fixIdent, const char* fixIcao) const
{
    return geo_ ? findKeyed(geo_->holdings, &GeoRefHolding::fixIdent, &GeoRefHolding::fixIcao, fixIdent, fixIcao)
                : nullptr;
}

GndRefAirport* RNavDb::findAirport(const char* ident, const char* icao) const
{
    return gnd_ ? findKeyed(gnd_->airports, &GndRefAirport::ident, &GndRefAirport::icao, ident, icao) : nullptr;
}

// A linear search over all runways, so it does not depend on their order. An omitted ICAO code
// accepts the first airport with that identifier.
GndRefRunway* RNavDb::findRunway(const char* ident, const char* airport, const char* airportIcao) const
{
    return scan(listIn(gnd_, &RNavGndRef::runways), [&](const GndRefRunway* item) {
        return strSame(item->ident, orEmpty(ident)) && strSame(item->airportIdent, orEmpty(airport))
               && (!given(airportIcao) || strSame(item->airportIcao, airportIcao));
    });
}

// Searches the airport's own list, which processRunways rebuilds, instead of the whole database. A
// miss is logged, but a null airport returns silently.
GndRefRunway* RNavDb::findAirportRunway(const char* ident, const GndRefAirport* airport) const
{
    if (!airport)
        return nullptr;
    for (GndRefRunway* runway : airport->runways)
        if (strSame(runway->ident, orEmpty(ident)))
            return runway;
    guiLogPrintf("Cannot findRunway(%s, %s)!\n", orEmpty(ident), airport->ident);
    return nullptr;
}

// SIDs, STARs and approaches share findProcedure and differ only in the list they search; a part
// that is not loaded gives null.
AirRefProcedure* RNavDb::findSid(const char* ident, const char* airport, const char* airportIcao) const
{
    return findProcedure(listIn(airways_, &RNavAirways::sids), ident, airport, airportIcao);
}

AirRefProcedure* RNavDb::findStar(const char* ident, const char* airport, const char* airportIcao) const
{
    return findProcedure(listIn(airways_, &RNavAirways::stars), ident, airport, airportIcao);
}

AirRefProcedure* RNavDb::findApproach(const char* ident, const char* airport, const char* airportIcao) const
{
    return findProcedure(listIn(airways_, &RNavAirways::approaches), ident, airport, airportIcao);
}

AirRefEnroute* RNavDb::findEnroute(const char* ident) const
{
    return scan(listIn(airways_, &RNavAirways::enroutes),
                [&](const AirRefEnroute* item) { return strSame(item->ident, orEmpty(ident)); });
}

RNavRegion* RNavDb::findRegion(const char* ident) const
{
    return scan(listIn(spaces_, &RNavSpaces::regions),
                [&](const RNavRegion* item) { return strSame(item->ident, orEmpty(ident)); });
}

// Both keys are compared every time, so a null ICAO code finds only an item whose code is empty.
RNavRestrict* RNavDb::findRestrict(const char* designation, const char* icao) const
{
    return scan(listIn(spaces_, &RNavSpaces::restricts), [&](const RNavRestrict* item) {
        return strSame(item->designation, orEmpty(designation)) && strSame(item->icao, orEmpty(icao));
    });
}

int RNavDb::resolveFix(RNavLink& link, char section, char subsection, const char* ident, const char* icao,
                       const char* airport)
{
    // The whole link is cleared first, its position included. After a failure it therefore holds
    // no reference, the kind RNAV_NONE and nothing left from an earlier resolve.
    std::memset(static_cast<void*>(&link), 0, sizeof link);
    link.refKind = RNAV_NONE;
    ident = orEmpty(ident);
    icao = orEmpty(icao);
    const char code[3] = {section, subsection, 0};
    // Sets reference and kind together on success and returns 1; a miss is logged and returns 0
    // with the link still cleared.
    auto refer = [&](void* item, int kind, const char* what) {
        if (!item) {
            guiLogPrintf("RNav: Cannot find %s <%s (%s)>\n", what, ident, icao);
            return 0;
        }
        link.ref = item;
        link.refKind = kind;
        return 1;
    };
    if (std::strcmp(code, "PA") == 0)
        return refer(findAirport(ident, icao), RNAV_AIRPORT, "Airport");
    // For a waypoint the airport argument is compared with the region code, and for a navaid with
    // its airport identifier. In both cases findFix drops it when nothing matches.
    if (std::strcmp(code, "EA") == 0 || std::strcmp(code, "PC") == 0)
        return refer(findWaypoint(ident, icao, airport), RNAV_WAYPOINT, "Waypoint");
    if (section == 'D' || std::strcmp(code, "PN") == 0)
        return refer(findNavaid(ident, icao, airport), RNAV_NAVAID, "Navaid");
    // A blank section means that no fix is named, which is normal for some legs, so it fails
    // without a log entry. Other unknown codes are logged.
    if (section == 0 || section == ' ')
        return 0;
    guiLogPrintf("RNav: Cannot understand code [%s]\n", code);
    return 0;
}

GndRefRunway* RNavDb::findOppositeRunway(const GndRefRunway* runway) const
{
    if (!gnd_ || !runway)
        return nullptr;
    const char last = lastLetter(runway->ident);
    // Parallel runways swap sides when seen from the other end, so 09L pairs with 27R. Any other
    // last character gives 0, which puts no condition on the side.
    const char side = last == 'L' ? 'R' : last == 'R' ? 'L' : 0;
    const int number = runwayNumber(runway->bearing);
    for (GndRefRunway* other : gnd_->runways) {
        if (other == runway || !strSame(other->airportIdent, runway->airportIdent)
            || !strSame(other->airportIcao, runway->airportIcao))
            continue;
        if (side && lastLetter(other->ident) != side)
            continue;
        // Turns the candidate's bearing round and keeps it below 360 before comparing. For a
        // runway of bearing 92 (number 9), a candidate of 272 gives 452, then 92, and matches.
        double reciprocal = other->bearing + 180.0;
        if (reciprocal >= 360.0)
            reciprocal -= 360.0;
        if (runwayNumber(reciprocal) == number)
            return other;
    }
    return nullptr;
}

// The keys for navaids, waypoints, holdings and airports must stay the ones their binary searches
// use. The other look-ups here scan, so for them the order does not decide whether an item is
// found. Cancelling one sort does not stop the next.
void RNavDb::sortAll()
{
    if (geo_) {
        sortList(geo_->navaids, [](const GeoRefNavaid* item) { return item->ident; }, "Sorting Navaids...");
        sortList(geo_->waypoints, [](const GeoRefWaypoint* item) { return item->ident; }, "Sorting Waypoints...");
        sortList(geo_->holdings, [](const GeoRefHolding* item) { return item->fixIdent; }, "Sorting Holdings...");
    }
    if (gnd_) {
        sortList(gnd_->airports, [](const GndRefAirport* item) { return item->ident; }, "Sorting Airports...");
        sortRunways(gnd_->runways);
    }
    if (airways_) {
        auto procedureKey = [](const AirRefProcedure* item) { return item->ident; };
        sortList(airways_->enroutes, [](const AirRefEnroute* item) { return item->ident; }, "Sorting Airways...");
        sortList(airways_->sids, procedureKey, "Sorting SID...");
        sortList(airways_->stars, procedureKey, "Sorting STAR...");
        sortList(airways_->approaches, procedureKey, "Sorting Approaches...");
    }
    if (spaces_) {
        sortList(spaces_->regions, [](const RNavRegion* item) { return item->ident; }, "Sorting FIR/UIR...");
        sortList(spaces_->restricts, [](const RNavRestrict* item) { return item->designation; },
                 "Sorting Restricted...");
    }
}

// The caller must have checked geo_. Holdings and legs later copy the positions set here, so this
// has to run before them.
void RNavDb::processPositions()
{
    // Both lists share one window, so the percentage runs on from navaids into waypoints instead
    // of starting again.
    const long long total = geo_->navaids.nbElem() + geo_->waypoints.nbElem();
    Progress progress;
    if (total)
        progress.start("Processing Navaids...", false);
    long long done = 0;
    for (GeoRefNavaid* navaid : geo_->navaids) {
        navaid->link.world = flat(navaid->lat, navaid->lon, 0);
        // The item is only logged and stays in the database, still available to the look-ups.
        if (unknown(navaid->link.world))
            guiLogPrintf("Navaid <%s> position is unknown\n", navaid->ident);
        progress.step(++done, total);
    }
    for (GeoRefWaypoint* waypoint : geo_->waypoints) {
        waypoint->link.world = flat(waypoint->lat, waypoint->lon, waypoint->elevation);
        if (unknown(waypoint->link.world))
            guiLogPrintf("Waypoints <%s> position is unknown\n", waypoint->ident);
        progress.step(++done, total);
    }
}

void RNavDb::processRunways()
{
    const long long total = gnd_->airports.nbElem() + gnd_->runways.nbElem();
    Progress progress;
    if (total)
        progress.start("Processing Airports...", false);
    long long done = 0;
    for (GndRefAirport* airport : gnd_->airports) {
        airport->link.world = flat(airport->lat, airport->lon, airport->elevation);
        if (unknown(airport->link.world))
            guiLogPrintf("Airport <%s> position is unknown\n", airport->ident);
        // Rebuilt by this pass.
        airport->runways.reset(-1);
        // The three procedure lists stay empty until linkProcedures fills them at the end of the
        // pass.
        airport->sids.reset(-1);
        airport->stars.reset(-1);
        airport->approaches.reset(-1);
        progress.step(++done, total);
    }
    for (GndRefRunway* runway : gnd_->runways) {
        // A link that is already set is kept; otherwise reference and kind are set as a pair, with
        // RNAV_NONE for a runway whose airport is not found.
        if (!runway->link.ref) {
            GndRefAirport* airport = findAirport(runway->airportIdent, runway->airportIcao);
            runway->link.ref = airport;
            runway->link.refKind = airport ? RNAV_AIRPORT : RNAV_NONE;
        }
        runway->link.world = flat(runway->lat, runway->lon, 0);
        // The far end is the position of the opposite runway, or else a point one runway length
        // along the bearing. It is computed from the other runway's latitude and longitude because
        // its flat position may not have been set yet in this loop.
        if (const GndRefRunway* opposite = findOppositeRunway(runway))
            runway->farEnd = flat(opposite->lat, opposite->lon, 0);
        else
            runway->farEnd = WCoord::moveGeodetic(runway->link.world, runway->bearing * kDegree, 0,
                                                  runway->length * kFeet);
        // A runway without an airport is reported and stays in the main list, but belongs to no
        // airport's list.
        if (runway->link.ref && runway->link.refKind == RNAV_AIRPORT)
            static_cast<GndRefAirport*>(runway->link.ref)->runways.addElem(runway, UNIQ);
        else
            guiLogPrintf("Cannot find Airport <%s,%s> for Runway: %s\n", runway->airportIdent, runway->airportIcao,
                         runway->ident);
        progress.step(++done, total);
    }
}

void RNavDb::processHoldings()
{
    DArray<GeoRefHolding>& holdings = geo_->holdings;
    const int total = holdings.nbElem();
    Progress progress;
    if (total)
        progress.start("Processing Holdings...", false);
    int done = 0;
    // The index moves on only when a holding is kept, as deletion brings the next one to the same
    // place. The total is taken beforehand, so progress still reaches the end.
    for (int i = 0; i < holdings.nbElem();) {
        GeoRefHolding* holding = holdings[i];
        progress.step(++done, total);
        if (!holding->link.ref)
            resolveFix(holding->link, holding->fixSection, holding->fixSubsection, holding->fixIdent,
                       holding->fixIcao, nullptr);
        // The fix must already have its flat position, hence the earlier passes over navaids,
        // waypoints and airports.
        const WCoord* fix = fixPosition(holding->link);
        if (!fix) {
            guiLogPrintf("Removing Holding: %s\n", holding->fixIdent);
            deleteItem(RNAV_HOLDING, holding);
            continue;
        }
        const bool low = holding->minAlt < 14000;
        WCoord a = *fix;
        a.z = holding->minAlt * kFeet;
        holding->link.world = a;
        // Speed is in metres per second from here on. A missing or tiny value is replaced by a
        // default that depends on the altitude band.
        double speed = holding->speed * kKnot;
        if (speed < 1)
            speed = low ? 118.32212 : 141.4721;
        // The leg comes from its length if given, else from its time in minutes, else from 60 or
        // 90 seconds of flight. At 100 m/s a time of 1.5 gives 9000 metres.
        double leg = holding->legLength * kNauticalMile;
        if (leg < 1)
            leg = holding->legTime * 60 * speed;
        if (leg < 1)
            leg = (low ? 60 : 90) * speed;
        double diameter = holding->arcRadius * kNauticalMile * 2;
        // Without a radius the turn is sized so that a full circle takes two minutes, a half turn
        // one: at 100 m/s the diameter is 12000 / pi, about 3820 metres.
        if (diameter < 1)
            diameter = speed * 60 * 2 / std::numbers::pi;
        // Anything but 'L', a blank included, turns right. With an inbound course of 90 the
        // parallel leg then lies on bearing 180 from the fix, and for a left turn on bearing 0.
        const double side = holding->turnDir == 'L' ? -1 : 1;
        const double inbound = holding->inboundCourse;
        const WCoord b = WCoord::moveGeodetic(a, (inbound + side * 90) * kDegree, 0, diameter);
        // Together with the fix, the three points are the corners in flying order: abeam the fix,
        // the end of the outbound leg, and the start of the inbound leg.
        holding->racetrack[0] = b;
        holding->racetrack[1] = WCoord::moveGeodetic(b, (inbound + 180) * kDegree, 0, leg);
        holding->racetrack[2] = WCoord::moveGeodetic(a, (inbound + 180) * kDegree, 0, leg);
        ++i;
    }
}

void RNavDb::processEnroutes()
{
    DArray<AirRefEnroute>& enroutes = airways_->enroutes;
    const int total = enroutes.nbElem();
    Progress progress;
    if (total)
        progress.start("Processing Enroutes...", false);
    int done = 0;
    for (int i = 0; i < enroutes.nbElem();) {
        AirRefEnroute* airway = enroutes[i];
        progress.step(++done, total);
        // The index stays put after a removal, because extracting a leg moves the following one
        // into its place.
        for (int j = 0; j < airway->legs.nbElem();) {
            AirRefRouteLeg* leg = airway->legs[j];
            if (!leg->link.ref)
                resolveFix(leg->link, leg->fixSection, leg->fixSubsection, leg->fixIdent, leg->fixIcao, nullptr);
            if (leg->link.ref) {
                placeAtFix(leg->link, leg->minAlt);
                ++j;
                continue;
            }
            guiLogPrintf("Removing Waypoint <%s,%s> on Enroute: %s\n", leg->fixIdent, leg->fixIcao, airway->ident);
            // forget has to come before the delete, while the pointer still refers to a living
            // leg.
            forget(leg);
            delete airway->legs.extract(j);
        }
        // This also catches an airway that has just lost its last leg, not only one that was read
        // without any.
        if (airway->legs.nbElem()) {
            ++i;
            continue;
        }
        guiLogPrintf("Removing empty Enroute <%s>\n", airway->ident);
        deleteItem(RNAV_ENROUTE, airway);
    }
}

void RNavDb::processProcedures(DArray<AirRefProcedure>& list, int kind, const char* text, const char* name)
{
    const int total = list.nbElem();
    Progress progress;
    if (total)
        progress.start(text, false);
    int done = 0;
    for (int i = 0; i < list.nbElem();) {
        AirRefProcedure* procedure = list[i];
        progress.step(++done, total);
        if (!procedure->legs.nbElem()) {
            guiLogPrintf("Removing empty %s <%s>\n", name, procedure->ident);
            deleteItem(kind, procedure);
            continue;
        }
        // Counts runs of rising sequence numbers: 10, 20, 30, 10, 20 makes two. An equal number
        // also begins a new run.
        procedure->transitions = 1;
        for (int j = 0; j < procedure->legs.nbElem(); ++j) {
            RNavProcLeg* leg = procedure->legs[j];
            if (j > 0 && leg->seqNr <= procedure->legs[j - 1]->seqNr)
                ++procedure->transitions;
            // Only the first leg falls back to its airport, and only after its own fix failed to
            // resolve. Later legs stay unresolved and, unlike those of an airway, are kept, so the
            // leg order and count do not change.
            if (!leg->link.ref
                && !resolveFix(leg->link, leg->fixSection, leg->fixSubsection, leg->fixIdent, leg->fixIcao,
                               leg->airportIdent)
                && j == 0) {
                leg->link.ref = findAirport(leg->airportIdent, leg->airportIcao);
                leg->link.refKind = leg->link.ref ? RNAV_AIRPORT : RNAV_NONE;
            }
            placeAtFix(leg->link, leg->minAlt);
        }
        ++i;
    }
}

void RNavDb::linkProcedures()
{
    // Counted after empty procedures were deleted, so the total matches the items visited below.
    const long long total = countProcedures();
    Progress progress;
    if (total)
        progress.start("Checking dependancies...", false);
    long long done = 0;
    // Pairs each database list with the airport member that receives its procedures, so one loop
    // serves all three kinds.
    struct Kind {
        DArray<AirRefProcedure>& list;
        KArray<AirRefProcedure> GndRefAirport::*under;
        const char* name;
    };
    for (const Kind& kind : {Kind{airways_->sids, &GndRefAirport::sids, "SID"},
                             Kind{airways_->stars, &GndRefAirport::stars, "STAR"},
                             Kind{airways_->approaches, &GndRefAirport::approaches, "Approach"}})
        for (AirRefProcedure* procedure : kind.list) {
            // A procedure without a known airport is logged and remains in its database list; it
            // is just not reachable through an airport.
            if (GndRefAirport* airport = findAirport(procedure->airportIdent, procedure->airportIcao))
                (airport->*kind.under).addElem(procedure, UNIQ);
            else
                guiLogPrintf("Cannot find Airport <%s,%s> for %s: %s\n", procedure->airportIdent,
                             procedure->airportIcao, kind.name, procedure->ident);
            progress.step(++done, total);
        }
}

void RNavDb::process()
{
    // The order of the steps matters. Sorting comes first for the binary searches; positions and
    // airports precede the holdings and legs that copy them; linking comes last, after
    // processRunways has emptied the airports' lists and empty procedures are gone.
    sortAll();
    if (geo_)
        processPositions();
    if (gnd_)
        processRunways();
    if (geo_)
        processHoldings();
    if (airways_) {
        processEnroutes();
        processProcedures(airways_->sids, RNAV_SID, "Processing SIDs...", "SIDs");
        processProcedures(airways_->stars, RNAV_STAR, "Processing STARs...", "STAR");
        processProcedures(airways_->approaches, RNAV_APPROACH, "Processing Approaches...", "Approach");
        linkProcedures();
    }
    if (spaces_) {
        processSpaceList(spaces_->regions, "Processing FIR/UIR...");
        processSpaceList(spaces_->restricts, "Processing Restrictive...");
    }
    if (progressWindow)
        progressWindow->finish();
    // Items may have been deleted during the pass, so it ends by selecting nothing instead of
    // keeping an earlier choice.
    select(nullptr, RNAV_NONE);
}
