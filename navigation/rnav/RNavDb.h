#pragma once

// The navigation database: settings, the item containers and the selection.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/Array.h"
#include "navigation/rnav/RNavRecords.h"

struct MouseRecord;
class TerrainRep;

// Navaids, waypoints, holdings.
struct RNavGeoRef {
    DArray<GeoRefNavaid> navaids;
    DArray<GeoRefWaypoint> waypoints;
    DArray<GeoRefHolding> holdings;
};

// Enroute airways and terminal procedures.
struct RNavAirways {
    DArray<AirRefEnroute> enroutes;
    DArray<AirRefProcedure> sids;
    DArray<AirRefProcedure> stars;
    DArray<AirRefProcedure> approaches;
};

// Airports and runways.
struct RNavGndRef {
    DArray<GndRefAirport> airports;
    DArray<GndRefRunway> runways;
};

// FIR/UIR regions and restrictive areas.
struct RNavSpaces {
    RNavSpaces() = default;
    ~RNavSpaces();
    RNavSpaces(const RNavSpaces&) = delete;
    RNavSpaces& operator=(const RNavSpaces&) = delete;

    DArray<RNavRegion> regions;
    DArray<RNavRestrict> restricts;
    void* scratch = nullptr; // malloc'ed; freed with the container
};

// What findNearest found besides the item's link: the item, its kind and its ICAO code.
struct RNavNearest {
    void* item = nullptr;
    std::int32_t kind = RNAV_NONE;
    char icao[6] = {};
};

// An item with its kind code.
struct RNavPair {
    int kind = RNAV_NONE;
    void* item = nullptr;
};

class RNavDb {
public:
    RNavDb();
    ~RNavDb();
    RNavDb(const RNavDb&) = delete;
    RNavDb& operator=(const RNavDb&) = delete;

    // Deletes every item through the per-kind deletions, then the containers.
    void clear();

    // A new zeroed item with the added flag 1 and the identifiers, appended to its list; null
    // when the database already holds one of those identifiers.
    GeoRefNavaid* addNavaid(const char* ident, const char* icao);
    GeoRefWaypoint* addWaypoint(const char* ident, const char* icao);
    GeoRefHolding* addHolding(const char* fixIdent, const char* fixIcao);
    GndRefAirport* addAirport(const char* ident, const char* icao);

    // Binary searches over the lists as sortAll leaves them: the identifier in byte order, then
    // the run of equal identifiers (any case) for the ICAO code (any case) and, when given, the
    // navaid's airport or the waypoint's regional code. A navaid or waypoint not found so falls
    // back to the search without the third code, then to a byte-exact scan of the whole list.
    GeoRefNavaid* findNavaid(const char* ident, const char* icao, const char* airport = nullptr) const;
    GeoRefWaypoint* findWaypoint(const char* ident, const char* icao, const char* region = nullptr) const;
    GeoRefHolding* findHolding(const char* fixIdent, const char* fixIcao) const;
    GndRefAirport* findAirport(const char* ident, const char* icao) const;
    // Scans, identifiers in any case; a null or empty ICAO code matches any.
    GndRefRunway* findRunway(const char* ident, const char* airport, const char* airportIcao = nullptr) const;
    // Logs "Cannot findRunway(...)" when the airport has none of the identifier.
    GndRefRunway* findAirportRunway(const char* ident, const GndRefAirport* airport) const;
    AirRefProcedure* findSid(const char* ident, const char* airport, const char* airportIcao = nullptr) const;
    AirRefProcedure* findStar(const char* ident, const char* airport, const char* airportIcao = nullptr) const;
    AirRefProcedure* findApproach(const char* ident, const char* airport, const char* airportIcao = nullptr) const;
    AirRefProcedure* findFinal(const char*, const char*) const { return nullptr; }
    AirRefEnroute* findEnroute(const char* ident) const;
    RNavRegion* findRegion(const char* ident) const;
    RNavRestrict* findRestrict(const char* designation, const char* icao) const;
    // The geodetic position (latitude, longitude, height 0) of a navaid, waypoint or airport,
    // found 1; for any other kind the default position, found 0.
    WCoord itemPosition(const void* item, int kind, int& found) const;
    // 1 when a leg of the procedure has the transition identifier or "ALL", in any case.
    static int procedureHasTransition(const AirRefProcedure* procedure, const char* transition);
    // Marks the items outside the area of the two corners (any kind of position); with remove,
    // deletes them, then the holdings, legs, airways and procedures left without their fixes.
    // The database is processed again.
    void optimize(const WCoord& corner1, const WCoord& corner2, int remove);
    // The airport, navaid, waypoint or holding (by its fix) of the identifier, any case,
    // nearest the position in flat metres; its link, or null when none bears the identifier.
    RNavLink* findNearest(const WCoord& position, const char* ident, RNavNearest& found) const;
    // findNearest among the airports only.
    RNavLink* findNearestAirport(const WCoord& position, const char* ident, RNavNearest& found) const;

    // The screen data of the kinds shown at the terrain's zoom while the current scenario's map
    // shows the navigation display; nothing without a terrain or a container.
    void project(TerrainRep* terrain);
    // Clears the selection, then selects the first item near the screen point (y up) of the
    // kinds shown at the zoom, tried in the map's order. 1 when an item was selected.
    int pick(int x, int y, float zoom);
    // pick at the record's point and the current terrain's zoom; nothing without a terrain.
    int pickAt(const MouseRecord& mouse);

    // Points the link, zeroed first (kind RNAV_NONE), at the fix of the ARINC 424 section and
    // subsection codes; a failure is logged unless the section code is empty. 1 when resolved.
    int resolveFix(RNavLink& link, char section, char subsection, const char* ident, const char* icao,
                   const char* airport);
    // The runway of the same airport at the other end, or null.
    GndRefRunway* findOppositeRunway(const GndRefRunway* runway) const;
    // Sorts the searchable lists by their keys in byte order, equal keys keeping their order;
    // Cancel in the progress window leaves the list being sorted as it stands.
    void sortAll();
    // Sorts, computes world positions, resolves the fixes, removes what refers to a missing
    // fix, rebuilds the airports' lists and prepares the boundaries; clears the selection.
    void process();

    // Deletes an item of the kind (RNavKind) with every item that refers to it; a leg (2400,
    // 2401) leaves its procedure or airway alone. 1 when deleted; 0 for a null item, a kind
    // none of these or an item the database does not hold.
    int deleteItem(int kind, void* item);
    // deleteItem of each item in one pass over the lists, the database left as by deleting them
    // one by one; every item going is forgotten before any is freed. The number of the items
    // given that the database held.
    int deleteItems(const std::vector<RNavPair>& items);
    // Deletes the selected item by its kind.
    int deleteSelected();

    // Makes the item the selection (kind 2300 when null), moving the highlight mark to it.
    void select(void* item, int kind);
    void* selected() const { return selected_; }
    int selectedKind() const { return selectedKind_; }
    // The display record of a kind (2301 to 2311) that the map shows at the zoom: its switch
    // set and its symbol mode On Zoom from the zoom on, On Select or Always; else null.
    const RNavDisplay* shownDisplay(int kind, float zoom) const;

    int countNavaids() const;
    int countWaypoints() const;
    int countHoldings() const;
    int countEnroutes() const;
    int countSids() const;
    int countStars() const;
    int countApproaches() const;
    int countProcedures() const;
    int countRegions() const;
    int countRestricts() const;
    int countAirports() const;
    int countRunways() const;
    int countHeliports() const { return 0; }
    int countFlightPlans() const { return 0; }
    // The items of the kind's list whose added flag equals value; for regions (2310) given a
    // class code (kRegionFir, kRegionUir), those of that class only.
    int countFlagged(int kind, int value, int regionClass = 0) const;
    // The items of every list added by the user.
    int countAdded() const;
    void clearAddedFlags();
    // clearAddedFlags, giving the flags it cleared.
    std::vector<char*> takeAddedFlags();

    // The containers, null until made.
    RNavGeoRef* geoRef() const { return geo_; }
    RNavAirways* airways() const { return airways_; }
    RNavGndRef* gndRef() const { return gnd_; }
    RNavSpaces* spaces() const { return spaces_; }
    // The containers, made when missing.
    RNavGeoRef& makeGeoRef();
    RNavAirways& makeAirways();
    RNavGndRef& makeGndRef();
    RNavSpaces& makeSpaces();

    // The .rnav file at the path (".rnav" added when the path lacks it), the settings and the
    // items not added by the user; merge clears every added flag first. 1 when written; a
    // failed write keeps the old file, and the added flags a merge cleared.
    int save(const char* path, int merge);
    // Empties the database, then reads the file found for the path (findFile). 1 when it was
    // read whole; else the database stays empty and the GUI log says where the file broke.
    int open(const char* path);
    // The settings block; loadSettings takes it only when read whole and gives its version.
    void saveSettings(FILE* file) const;
    int loadSettings(FILE* file, int* version = nullptr);
    // The four item sections and the version word, of the items whose added flag is added.
    void writeItems(FILE* file, int added) const;
    void writeProcedure(FILE* file, const AirRefProcedure* procedure) const;
    // Reads the sections of that version, every item given the added flag; with added 0 each
    // section read replaces the one held, else its items join it. Nothing is taken from a
    // broken file. Clears the selection.
    int readItems(FILE* file, int version, int added);
    // Hands a read leg to the last airway of its route identifier (any case), or to a new one.
    AirRefEnroute* addRouteLeg(AirRefRouteLeg* leg, int added);
    // Hands a read leg to the last procedure of the type with its procedure, airport and ICAO
    // identifiers (any case), or to a new one; a leg of another type is deleted (null).
    AirRefProcedure* addProcLeg(RNavProcLeg* leg, int type, int added);
    // The file of a path ('\\' read as '/'): the path, else the file name in the data folder's
    // RNav folder, else in the open database's folder; empty when none exists.
    static std::string findFile(const char* path);

    // Told of every item before it is deleted (the flight plans forget it).
    std::function<void(const void* item)> forgetHook;

    std::int32_t version = 1;
    RNavSettings settings;

private:
    RNavGeoRef* geo_ = nullptr;
    RNavAirways* airways_ = nullptr;
    RNavGndRef* gnd_ = nullptr;
    RNavSpaces* spaces_ = nullptr;

public:
    std::int32_t itemCounter = 0;
    std::int32_t params[3] = {20, 1, 1};

private:
    void* selected_ = nullptr;
    std::int32_t selectedKind_ = RNAV_NONE;

    // The lists' parts of deleteItems, over the items going (the given ones held and their
    // dependents, in the order found).
    void forgetDoomed(const std::vector<RNavPair>& doomed, const std::unordered_set<const void*>& going);
    void dropDoomed(const std::unordered_set<const void*>& going);
    void forget(const void* item);
    // Deletes the containers named, every item forgotten first.
    void dropContainers(bool geo, bool gnd, bool airways, bool spaces);
    void writeProcedures(FILE* file, const DArray<AirRefProcedure>& list, int added) const;
    bool readSections(FILE* file, int version, int added);
    // Takes the items of a database read whole.
    void takeItems(RNavDb& from, int added);
    std::int16_t* highlightOf(void* item, int kind) const;
    void processPositions();
    void processRunways();
    void processHoldings();
    void processEnroutes();
    void processProcedures(DArray<AirRefProcedure>& list, int kind, const char* text, const char* name);
    void linkProcedures();
    void processSpaces();
};
