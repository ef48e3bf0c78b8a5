/*
 * Tests the item database behind RNavRep: its defaults, adding without doubles, deleting along
 * references, selecting, counting and clearing. Most tests build a small Network in a fresh
 * database, change it, and compare the result as text, either as counts or as a picture of the
 * lists by name. A ForgetRecorder hooks into the database and notes the address of each item
 * announced for deletion. The pointers in a Network still serve as addresses to compare after
 * their items are deleted, but must not be followed then. References run one way, from an item's
 * link to what it depends on, and they decide what a deletion takes along.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/database/TestSupport.h"
#include "navigation/rnav/RNavRep.h"

namespace {

// Records every item the database is about to delete.
struct ForgetRecorder {
    // The hook holds this recorder's address, so the recorder has to stay where it was built. A
    // copy would have a list of its own that is never added to.
    explicit ForgetRecorder(RNavDb& db)
    {
        db.forgetHook = [this](const void* item) { seen.push_back(item); };
    }
    // Compares addresses without reading the items, so it may be asked after they are deleted.
    bool saw(const void* item) const { return std::find(seen.begin(), seen.end(), item) != seen.end(); }
    // In the order of the calls, with repeats kept, so a test can notice an item announced twice.
    std::vector<const void*> seen;
};

// Makes an item directly in a list, past the database's add functions. Its added flag therefore
// stays 0, which the tests of countAdded rely on.
template <class T>
T* append(DArray<T>& list)
{
    T* item = new T();
    list.addElem(item, MULTIPLE);
    return item;
}

// Sets one direction only: the target does not learn who refers to it. The kind must match the
// target, since ref itself is an untyped pointer.
template <class T>
void refer(T* item, void* to, int kind)
{
    item->link.ref = to;
    item->link.refKind = kind;
}

// A database with items of every kind and the references between them.
struct Network {
    explicit Network(RNavDb& db)
    {
        // These seven go through the add functions, so their added flags are set. They come first
        // because the links further down need their addresses.
        navaid = db.addNavaid("SEA", "K1");
        spareNavaid = db.addNavaid("PAE", "K1");
        waypoint = db.addWaypoint("ALDER", "K1");
        airport = db.addAirport("KSEA", "K1");
        otherAirport = db.addAirport("KBFI", "K1");
        // Doubles are looked for within one kind, so a holding may share KSEA with the airport and
        // SEA with the navaid.
        holdingOnAirport = db.addHolding("KSEA", "K1");
        holdingOnNavaid = db.addHolding("SEA", "K1");
        refer(holdingOnAirport, airport, RNAV_AIRPORT);
        refer(holdingOnNavaid, navaid, RNAV_NAVAID);

        RNavGndRef& gnd = db.makeGndRef();
        runway = append(gnd.runways);
        setIdent(runway->ident, "16L", "runway identifier");
        refer(runway, airport, RNAV_AIRPORT);
        // A runway and its airport know each other both ways, the runway by its link and the
        // airport by its list. Deleting either one has to deal with both.
        airport->runways.addElem(runway, UNIQ);
        secondRunway = append(gnd.runways);
        refer(secondRunway, airport, RNAV_AIRPORT);
        airport->runways.addElem(secondRunway, UNIQ);
        otherRunway = append(gnd.runways);
        refer(otherRunway, otherAirport, RNAV_AIRPORT);
        otherAirport->runways.addElem(otherRunway, UNIQ);

        RNavAirways& airways = db.makeAirways();
        // One leg depends on the airport and the other on the navaid, so deleting either shortens
        // the airway to one leg without emptying it.
        airway = append(airways.enroutes);
        setIdent(airway->ident, "J1", "route identifier");
        legToAirport = append(airway->legs);
        refer(legToAirport, airport, RNAV_AIRPORT);
        legToNavaid = append(airway->legs);
        refer(legToNavaid, navaid, RNAV_NAVAID);
        sid = procedure(airways.sids, kProcSid);
        sidLegToAirport = append(sid->legs);
        refer(sidLegToAirport, airport, RNAV_AIRPORT);
        sidLegToWaypoint = append(sid->legs);
        refer(sidLegToWaypoint, waypoint, RNAV_WAYPOINT);
        // The legs of the STAR and the approach refer to nothing, so they survive the deletion of
        // any fix.
        star = procedure(airways.stars, kProcStar);
        starLeg = append(star->legs);
        approach = procedure(airways.approaches, kProcApproach);
        approachLeg = append(approach->legs);
        // The airport lists its procedures, but they have no link back to it. They therefore stay
        // in the database when the airport is deleted.
        airport->sids.addElem(sid, UNIQ);
        airport->stars.addElem(star, UNIQ);
        airport->approaches.addElem(approach, UNIQ);

        RNavSpaces& spaces = db.makeSpaces();
        region = append(spaces.regions);
        region->classCode = kRegionFir;
        append(region->points);
        append(region->points);
        // The outline arrays and the scratch buffer come from the C allocator, so whatever
        // releases them has to use free and not delete.
        region->outline.addElem(static_cast<float*>(std::calloc(5, sizeof(float))), MULTIPLE);
        restrict = append(spaces.restricts);
        append(restrict->points);
        restrict->outline.addElem(static_cast<float*>(std::calloc(3, sizeof(float))), MULTIPLE);
        spaces.scratch = std::malloc(64);
    }

    static AirRefProcedure* procedure(DArray<AirRefProcedure>& list, std::int16_t type)
    {
        AirRefProcedure* item = append(list);
        item->type = type;
        return item;
    }

    // All of these are owned by the database and only borrowed here.
    GeoRefNavaid* navaid;
    GeoRefNavaid* spareNavaid;
    GeoRefWaypoint* waypoint;
    GndRefAirport* airport;
    GndRefAirport* otherAirport;
    GeoRefHolding* holdingOnAirport;
    GeoRefHolding* holdingOnNavaid;
    GndRefRunway* runway;
    GndRefRunway* secondRunway;
    GndRefRunway* otherRunway;
    AirRefEnroute* airway;
    AirRefRouteLeg* legToAirport;
    AirRefRouteLeg* legToNavaid;
    AirRefProcedure* sid;
    RNavProcLeg* sidLegToAirport;
    RNavProcLeg* sidLegToWaypoint;
    AirRefProcedure* star;
    RNavProcLeg* starLeg;
    AirRefProcedure* approach;
    RNavProcLeg* approachLeg;
    RNavRegion* region;
    RNavRestrict* restrict;
};

// The numbers of items of every kind, legs included, as one text to compare.
std::string counts(const RNavDb& db)
{
    // Takes a null list as having no legs, since a database without airways has no container to
    // look in.
    auto legs = [](const auto* list) {
        int n = 0;
        if (list)
            for (const auto* owner : *list)
                n += owner->legs.nbElem();
        return n;
    };
    const RNavAirways* airways = db.airways();
    char text[200];
    // The lists of airways and procedures give their legs in brackets, so a lost leg shows even
    // when its owner is still there.
    std::snprintf(text, sizeof text,
                  "navaids %d waypoints %d holdings %d airports %d runways %d airways %d(%d legs) sids %d(%d) "
                  "stars %d(%d) approaches %d(%d) regions %d restricts %d",
                  db.countNavaids(), db.countWaypoints(), db.countHoldings(), db.countAirports(), db.countRunways(),
                  db.countEnroutes(), legs(airways ? &airways->enroutes : nullptr), db.countSids(),
                  legs(airways ? &airways->sids : nullptr), db.countStars(), legs(airways ? &airways->stars : nullptr),
                  db.countApproaches(), legs(airways ? &airways->approaches : nullptr), db.countRegions(),
                  db.countRestricts());
    return text;
}

// What counts() gives for an untouched Network. A refused deletion must leave exactly this.
const char* kFullCounts = "navaids 2 waypoints 1 holdings 2 airports 2 runways 3 airways 1(2 legs) sids 1(2) stars 1(1) "
                          "approaches 1(1) regions 1 restricts 1";

} // namespace

TEST(RNavDb, StartsWithTheDefaultSettingsAndNothingElse)
{
    RNavRep db;
    // The wide type lets numbers, flags and pointer tests share one table. A pointer test gives 0
    // when the pointer is null.
    const struct {
        const char* field;
        long long value;
        long long expected;
    } fields[] = {
        {"version word", db.version, 1},
        {"parameter 1", db.params[0], 20},
        {"parameter 2", db.params[1], 1},
        {"parameter 3", db.params[2], 1},
        {"item counter", db.itemCounter, 0},
        {"point container", db.geoRef() != nullptr, 0},
        {"airway container", db.airways() != nullptr, 0},
        {"ground container", db.gndRef() != nullptr, 0},
        {"space container", db.spaces() != nullptr, 0},
        {"selection", db.selected() != nullptr, 0},
        {"selected kind", db.selectedKind(), RNAV_NONE},
        {"name length", static_cast<long long>(std::strlen(db.name)), 0},
        {"file", db.filePath() != nullptr, 0},
        {"hidden", db.hidden, 0},
        {"backups", db.backups.nbElem(), 0},
        {"other list", db.others.nbElem(), 0},
    };
    for (const auto& field : fields)
        EXPECT_EQ(field.value, field.expected) << field.field;

    // The switches that start on, by index. Each index stands here once, so std::count gives 1 for
    // these and 0 for the others, which is the expected value itself.
    const std::vector<int> on = {0, 1, 2, 4, 9, 10, 14, 15, 17, 18};
    for (int i = 0; i < kRNavSwitches; ++i)
        EXPECT_EQ(db.settings.switches[i], std::count(on.begin(), on.end(), i)) << "switch " << i;

    for (int i = 0; i < kRNavDisplays; ++i) {
        SCOPED_TRACE("display " + std::to_string(i));
        const RNavDisplay& display = db.settings.displays[i];
        // Only the first two displays start with a bitmap. The others have empty names and the
        // bitmap turned off.
        const char* file = i == 0 ? "ndb.tga" : i == 1 ? "wpt.tga" : "";
        const char* base = i == 0 ? "ndb" : i == 1 ? "wpt" : "";
        EXPECT_STREQ(display.bitmap.file, file);
        EXPECT_STREQ(display.bitmap.name, base);
        EXPECT_EQ(display.useBitmap, i < 2 ? 1 : 0);
        EXPECT_EQ(display.font, 4);
        EXPECT_EQ(display.stroked, 0);
        EXPECT_FLOAT_EQ(display.lineWidth, 1.0f);
        EXPECT_FLOAT_EQ(display.textSize, 0.08f);
        EXPECT_EQ(display.textZoom, 10);
        EXPECT_FLOAT_EQ(display.zoomFrom, 1.0f);
        EXPECT_FLOAT_EQ(display.scaleFrom, 0.2f);
        EXPECT_FLOAT_EQ(display.zoomTo, 20.0f);
        EXPECT_FLOAT_EQ(display.scaleTo, 1.0f);
        EXPECT_EQ(display.textColor, 0);
        EXPECT_EQ(display.symbolColor, 0);
        EXPECT_EQ(display.altSymbol, 0);
        EXPECT_EQ(display.textMode, 0);
        EXPECT_EQ(display.symbolMode, 0);
        EXPECT_FLOAT_EQ(display.bitmap.scale, 1.0f);
        EXPECT_EQ(display.bitmap.id, 0);
        EXPECT_STREQ(display.bitmap.code, "");
    }
}

namespace {

// One of the four kinds that add checks for doubles.
struct AddedKind {
    const char* kind;
    // Returns the item untyped so that four unrelated types fit one table, or null when the item
    // is refused as a double.
    std::function<void*(RNavDb&, const char*, const char*)> add;
    std::function<int(const RNavDb&)> count;
    std::function<std::string(void*)> ident;
    std::function<std::string(void*)> icao;
    std::function<int(void*)> added;
    std::function<const RNavLink&(void*)> link;
    // Tells whether the container that holds this kind has been made, which happens with the first
    // add.
    bool (*container)(const RNavDb&);
    // The characters an identifier can have, not counting the closing zero.
    int identWidth;
};

// Builds a row from member pointers, so each kind is described by names alone. The identifier's
// array size is part of its type, and the width is taken from it: an array of N characters gives N
// - 1.
template <class T>
AddedKind addedKind(const char* kind, T* (RNavDb::*add)(const char*, const char*), int (RNavDb::*count)() const,
                    char (T::*ident)[sizeof(T::ident)], auto icao, bool (*container)(const RNavDb&))
{
    // The lambdas turn the untyped pointer back into T. An item must therefore go only to the
    // functions of the row that made it.
    return {kind,
            [add](RNavDb& db, const char* i, const char* c) -> void* { return (db.*add)(i, c); },
            [count](const RNavDb& db) { return (db.*count)(); },
            [ident](void* item) { return std::string(static_cast<T*>(item)->*ident); },
            [icao](void* item) { return std::string(static_cast<T*>(item)->*icao); },
            [](void* item) { return static_cast<int>(static_cast<T*>(item)->added); },
            [](void* item) -> const RNavLink& { return static_cast<T*>(item)->link; },
            container,
            static_cast<int>(sizeof(T::ident)) - 1};
}

bool hasGeoRef(const RNavDb& db)
{
    return db.geoRef() != nullptr;
}

bool hasGndRef(const RNavDb& db)
{
    return db.gndRef() != nullptr;
}

std::vector<AddedKind> addedKinds()
{
    // The holding is written out by hand because the template needs a member called ident, and a
    // holding has fixIdent and fixIcao instead. Its width of 5 is given as a number for the same
    // reason.
    return {
        addedKind("navaid", &RNavDb::addNavaid, &RNavDb::countNavaids, &GeoRefNavaid::ident, &GeoRefNavaid::icao,
                  hasGeoRef),
        addedKind("waypoint", &RNavDb::addWaypoint, &RNavDb::countWaypoints, &GeoRefWaypoint::ident,
                  &GeoRefWaypoint::icao, hasGeoRef),
        {"holding", [](RNavDb& db, const char* i, const char* c) -> void* { return db.addHolding(i, c); },
         [](const RNavDb& db) { return db.countHoldings(); },
         [](void* item) { return std::string(static_cast<GeoRefHolding*>(item)->fixIdent); },
         [](void* item) { return std::string(static_cast<GeoRefHolding*>(item)->fixIcao); },
         [](void* item) { return static_cast<int>(static_cast<GeoRefHolding*>(item)->added); },
         [](void* item) -> const RNavLink& { return static_cast<GeoRefHolding*>(item)->link; }, hasGeoRef, 5},
        addedKind("airport", &RNavDb::addAirport, &RNavDb::countAirports, &GndRefAirport::ident, &GndRefAirport::icao,
                  hasGndRef),
    };
}

} // namespace

TEST(RNavDb, AddsAnItemOncePerIdentifierAndIcaoCode)
{
    for (const AddedKind& kind : addedKinds()) {
        SCOPED_TRACE(kind.kind);
        // A fresh database for each kind lets the counts start at zero.
        RNavDb db;
        void* first = kind.add(db, "SEA", "K1");
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(kind.container(db));
        EXPECT_EQ(kind.added(first), 1);
        EXPECT_EQ(kind.ident(first), "SEA");
        EXPECT_EQ(kind.icao(first), "K1");
        // A new item depends on nothing, is not highlighted and has no world position yet.
        EXPECT_EQ(kind.link(first).ref, nullptr);
        EXPECT_EQ(kind.link(first).highlight, 0);
        EXPECT_EQ(kind.link(first).world.x, 0.0);

        // A double is refused with null. The first item is not handed back, so a caller has to
        // look it up.
        EXPECT_EQ(kind.add(db, "SEA", "K1"), nullptr);
        EXPECT_EQ(kind.count(db), 1);
        // The ICAO code ignores case, the identifier does not.
        EXPECT_EQ(kind.add(db, "SEA", "k1"), nullptr);
        EXPECT_EQ(kind.count(db), 1);
        void* lower = kind.add(db, "sea", "K1");
        ASSERT_NE(lower, nullptr);
        EXPECT_NE(lower, first);
        EXPECT_EQ(kind.count(db), 2);
        // Both parts make the key: the same identifier under another code is a third item.
        void* otherCode = kind.add(db, "SEA", "K2");
        EXPECT_NE(otherCode, nullptr);
        EXPECT_EQ(kind.count(db), 3);
    }
}

TEST(RNavDb, CutsALongIdentifierToItsFieldAndLogsIt)
{
    for (const AddedKind& kind : addedKinds()) {
        SCOPED_TRACE(kind.kind);
        GuiLogCapture log;
        RNavDb db;
        void* item = kind.add(db, "ABCDEFGHIJ", "K1");
        ASSERT_NE(item, nullptr);
        // Takes the first identWidth characters: a width of 5 leaves ABCDE.
        EXPECT_EQ(kind.ident(item), std::string("ABCDEFGHIJ", kind.identWidth));
        EXPECT_NE(log.text().find("<ABCDEFGHIJ> was cut to " + std::to_string(kind.identWidth) + " characters"),
                  std::string::npos)
            << log.text();
        // The cut identifier is the one a second add meets.
        EXPECT_EQ(kind.add(db, "ABCDEFGHIJKL", "K1"), nullptr);
        EXPECT_EQ(kind.count(db), 1);
    }
    GuiLogCapture log;
    RNavDb db;
    // The code has its own limit of 4 characters, whatever the identifier's is, and the message
    // names the field that was cut.
    GeoRefNavaid* navaid = db.addNavaid("SEA", "K1234567");
    ASSERT_NE(navaid, nullptr);
    EXPECT_STREQ(navaid->icao, "K123");
    EXPECT_NE(log.text().find("navaid ICAO code <K1234567> was cut to 4 characters"), std::string::npos);
}

TEST(RNavDb, DeletingAnAirportTakesWhatRefersToIt)
{
    RNavDb db;
    Network net(db);
    ForgetRecorder forgotten(db);
    // The airport is selected first, so that deleting it must also clear the selection.
    db.select(net.airport, RNAV_AIRPORT);

    EXPECT_EQ(db.deleteItem(RNAV_AIRPORT, net.airport), 1);

    // Gone are the airport, its two runways, the holding on it and the two legs that go there. The
    // airway and the SID stay with one leg each, and the SID, STAR and approach outlive the
    // airport that listed them.
    EXPECT_EQ(counts(db), "navaids 2 waypoints 1 holdings 1 airports 1 runways 1 airways 1(1 legs) sids 1(1) "
                          "stars 1(1) approaches 1(1) regions 1 restricts 1");
    EXPECT_EQ(db.gndRef()->airports[0], net.otherAirport);
    EXPECT_EQ(db.gndRef()->runways[0], net.otherRunway);
    EXPECT_EQ(db.geoRef()->holdings[0], net.holdingOnNavaid);
    EXPECT_EQ(db.airways()->enroutes[0]->legs[0], net.legToNavaid);
    EXPECT_EQ(db.airways()->sids[0]->legs[0], net.sidLegToWaypoint);
    EXPECT_EQ(db.selected(), nullptr);
    EXPECT_EQ(db.selectedKind(), RNAV_NONE);
    const void* gone[] = {net.airport, net.runway, net.secondRunway, net.holdingOnAirport, net.legToAirport,
                          net.sidLegToAirport};
    // The size together with the loop below shows that exactly these six were announced, each
    // once.
    EXPECT_EQ(forgotten.seen.size(), std::size(gone));
    for (const void* item : gone)
        EXPECT_TRUE(forgotten.saw(item));

    forgotten.seen.clear();
    // Nothing refers to this navaid, so only the navaid itself goes.
    EXPECT_EQ(db.deleteItem(RNAV_NAVAID, net.spareNavaid), 1);
    EXPECT_EQ(counts(db), "navaids 1 waypoints 1 holdings 1 airports 1 runways 1 airways 1(1 legs) sids 1(1) "
                          "stars 1(1) approaches 1(1) regions 1 restricts 1");
    EXPECT_EQ(forgotten.seen, std::vector<const void*>{net.spareNavaid});
}

TEST(RNavDb, DeletingFollowsChainsOfReferencesAndEndsOnACycle)
{
    RNavDb db;
    Network net(db);
    // The waypoint's fix is the navaid, and the navaid's the waypoint.
    refer(net.waypoint, net.navaid, RNAV_NAVAID);
    // Together with the link above this closes a circle, so a deletion that simply followed
    // references would never end.
    refer(net.navaid, net.waypoint, RNAV_WAYPOINT);
    ForgetRecorder forgotten(db);

    // The navaid takes the waypoint, its holding and its airway leg. The waypoint takes the SID
    // leg and leads back to the navaid, which must not be deleted a second time.
    EXPECT_EQ(db.deleteItem(RNAV_NAVAID, net.navaid), 1);

    EXPECT_EQ(counts(db), "navaids 1 waypoints 0 holdings 1 airports 2 runways 3 airways 1(1 legs) sids 1(1) "
                          "stars 1(1) approaches 1(1) regions 1 restricts 1");
    for (const void* item : {static_cast<const void*>(net.navaid), static_cast<const void*>(net.waypoint),
                             static_cast<const void*>(net.holdingOnNavaid), static_cast<const void*>(net.legToNavaid),
                             static_cast<const void*>(net.sidLegToWaypoint)})
        EXPECT_EQ(std::count(forgotten.seen.begin(), forgotten.seen.end(), item), 1);
    EXPECT_EQ(forgotten.seen.size(), 5u);
}

namespace {

// Names for the items in the table of cases. The table cannot hold pointers, because each case
// builds its own Network later.
enum Target { kRunway, kRouteLeg, kSidLeg, kApproachLeg, kSid, kApproach, kAirway, kRegion, kRestrict, kNull, kForeign };

void* target(Network& net, Target which)
{
    // Belongs to no database, so looking for it must fail. It is static so that its address stays
    // valid after the return.
    static GeoRefNavaid foreign{};
    switch (which) {
    case kRunway:
        return net.runway;
    case kRouteLeg:
        return net.legToNavaid;
    case kSidLeg:
        return net.sidLegToWaypoint;
    case kApproachLeg:
        return net.approachLeg;
    case kSid:
        return net.sid;
    case kApproach:
        return net.approach;
    case kAirway:
        return net.airway;
    case kRegion:
        return net.region;
    case kRestrict:
        return net.restrict;
    case kNull:
        return nullptr;
    case kForeign:
        return &foreign;
    }
    return nullptr;
}

} // namespace

TEST(RNavDb, DeleteItemDispatchesByKind)
{
    // Each row states the whole count text, so a deletion that also touched another list would
    // show. The last five rows must be refused; a SID given as a STAR, for instance, is sought
    // among the STARs and not found.
    const struct {
        const char* name;
        int kind;
        Target item;
        // Selects the item before deleting it, to see the selection cleared.
        bool selectFirst;
        // Deletes through deleteSelected, which gets neither kind nor item, so such a row must
        // also set selectFirst.
        bool bySelection;
        int result;
        const char* counts;
    } cases[] = {
        {"runway", RNAV_RUNWAY, kRunway, true, false, 1,
         "navaids 2 waypoints 1 holdings 2 airports 2 runways 2 airways 1(2 legs) sids 1(2) stars 1(1) approaches 1(1) "
         "regions 1 restricts 1"},
        {"route leg", RNAV_ROUTE_LEG, kRouteLeg, false, false, 1,
         "navaids 2 waypoints 1 holdings 2 airports 2 runways 3 airways 1(1 legs) sids 1(2) stars 1(1) approaches 1(1) "
         "regions 1 restricts 1"},
        {"SID leg", RNAV_PROC_LEG, kSidLeg, false, false, 1,
         "navaids 2 waypoints 1 holdings 2 airports 2 runways 3 airways 1(2 legs) sids 1(1) stars 1(1) approaches 1(1) "
         "regions 1 restricts 1"},
        {"approach leg", RNAV_PROC_LEG, kApproachLeg, false, false, 1,
         "navaids 2 waypoints 1 holdings 2 airports 2 runways 3 airways 1(2 legs) sids 1(2) stars 1(1) approaches 1(0) "
         "regions 1 restricts 1"},
        {"SID", RNAV_SID, kSid, true, false, 1,
         "navaids 2 waypoints 1 holdings 2 airports 2 runways 3 airways 1(2 legs) sids 0(0) stars 1(1) approaches 1(1) "
         "regions 1 restricts 1"},
        {"airway", RNAV_ENROUTE, kAirway, false, false, 1,
         "navaids 2 waypoints 1 holdings 2 airports 2 runways 3 airways 0(0 legs) sids 1(2) stars 1(1) approaches 1(1) "
         "regions 1 restricts 1"},
        {"region", RNAV_REGION, kRegion, false, false, 1,
         "navaids 2 waypoints 1 holdings 2 airports 2 runways 3 airways 1(2 legs) sids 1(2) stars 1(1) approaches 1(1) "
         "regions 0 restricts 1"},
        {"restrictive area", RNAV_RESTRICT, kRestrict, false, false, 1,
         "navaids 2 waypoints 1 holdings 2 airports 2 runways 3 airways 1(2 legs) sids 1(2) stars 1(1) approaches 1(1) "
         "regions 1 restricts 0"},
        {"selected approach", RNAV_APPROACH, kApproach, true, true, 1,
         "navaids 2 waypoints 1 holdings 2 airports 2 runways 3 airways 1(2 legs) sids 1(2) stars 1(1) approaches 0(0) "
         "regions 1 restricts 1"},
        {"SID under the STAR kind", RNAV_STAR, kSid, false, false, 0, kFullCounts},
        {"null item", RNAV_RUNWAY, kNull, false, false, 0, kFullCounts},
        {"kind none", RNAV_NONE, kRunway, false, false, 0, kFullCounts},
        {"unknown kind", 2312, kRunway, false, false, 0, kFullCounts},
        {"item of no list", RNAV_NAVAID, kForeign, false, false, 0, kFullCounts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RNavDb db;
        Network net(db);
        ForgetRecorder forgotten(db);
        void* item = target(net, c.item);
        if (c.selectFirst)
            db.select(item, c.kind);
        // Both ways return 1 when the item was found and deleted, and 0 when nothing was done.
        EXPECT_EQ(c.bySelection ? db.deleteSelected() : db.deleteItem(c.kind, item), c.result);
        EXPECT_EQ(counts(db), c.counts);
        if (c.result) {
            EXPECT_TRUE(forgotten.saw(item));
        } else {
            // A refused deletion must not announce anything, or listeners would drop an item that
            // still exists.
            EXPECT_TRUE(forgotten.seen.empty());
        }
        if (c.selectFirst) {
            EXPECT_EQ(db.selected(), nullptr);
            EXPECT_EQ(db.selectedKind(), RNAV_NONE);
        }
        // No airport list keeps a deleted runway or procedure.
        for (const GndRefAirport* airport : db.gndRef()->airports) {
            // The casts only fit the item to the parameter type, whatever the item really is. The
            // result is part of the condition because a refused item may well remain listed, as
            // the runway does in the row with kind none.
            EXPECT_FALSE(airport->runways.hasElem(static_cast<GndRefRunway*>(item)) && c.result);
            for (const auto* list : {&airport->sids, &airport->stars, &airport->approaches})
                EXPECT_FALSE(list->hasElem(static_cast<AirRefProcedure*>(item)) && c.result);
        }
    }
}

TEST(RNavDb, DeletingAProcedureOrRunwayTakesItOffItsAirport)
{
    RNavDb db;
    Network net(db);
    ASSERT_EQ(db.deleteItem(RNAV_RUNWAY, net.runway), 1);
    ASSERT_EQ(db.deleteItem(RNAV_SID, net.sid), 1);
    ASSERT_EQ(db.deleteItem(RNAV_STAR, net.star), 1);
    ASSERT_EQ(db.deleteItem(RNAV_APPROACH, net.approach), 1);
    EXPECT_EQ(net.airport->runways.nbElem(), 1);
    // The list closes up after a removal, so the second runway moves to index 0.
    EXPECT_EQ(net.airport->runways[0], net.secondRunway);
    EXPECT_EQ(net.airport->sids.nbElem(), 0);
    EXPECT_EQ(net.airport->stars.nbElem(), 0);
    EXPECT_EQ(net.airport->approaches.nbElem(), 0);
}

namespace {

// Every item of a network by name, with its kind.
std::vector<std::pair<std::string, RNavPair>> named(Network& net)
{
    // Covers the whole Network, 16 items and 6 legs. The order matters to the test of deleting at
    // once, which gathers its items by walking this list.
    return {{"navaid", {RNAV_NAVAID, net.navaid}},
            {"spareNavaid", {RNAV_NAVAID, net.spareNavaid}},
            {"waypoint", {RNAV_WAYPOINT, net.waypoint}},
            {"airport", {RNAV_AIRPORT, net.airport}},
            {"otherAirport", {RNAV_AIRPORT, net.otherAirport}},
            {"holdingOnAirport", {RNAV_HOLDING, net.holdingOnAirport}},
            {"holdingOnNavaid", {RNAV_HOLDING, net.holdingOnNavaid}},
            {"runway", {RNAV_RUNWAY, net.runway}},
            {"secondRunway", {RNAV_RUNWAY, net.secondRunway}},
            {"otherRunway", {RNAV_RUNWAY, net.otherRunway}},
            {"airway", {RNAV_ENROUTE, net.airway}},
            {"legToAirport", {RNAV_ROUTE_LEG, net.legToAirport}},
            {"legToNavaid", {RNAV_ROUTE_LEG, net.legToNavaid}},
            {"sid", {RNAV_SID, net.sid}},
            {"sidLegToAirport", {RNAV_PROC_LEG, net.sidLegToAirport}},
            {"sidLegToWaypoint", {RNAV_PROC_LEG, net.sidLegToWaypoint}},
            {"star", {RNAV_STAR, net.star}},
            {"starLeg", {RNAV_PROC_LEG, net.starLeg}},
            {"approach", {RNAV_APPROACH, net.approach}},
            {"approachLeg", {RNAV_PROC_LEG, net.approachLeg}},
            {"region", {RNAV_REGION, net.region}},
            {"restrict", {RNAV_RESTRICT, net.restrict}}};
}

// The database as names: every list in order, the airports' lists, the selection and the items
// forgotten (sorted), so that two databases built alike compare as texts.
std::string picture(const RNavDb& db, Network& net, const ForgetRecorder& forgotten)
{
    // Only the stored addresses are read here, so this works although some of the items are
    // already deleted.
    const auto names = named(net);
    auto nameOf = [&](const void* item) {
        for (const auto& [name, pair] : names)
            if (pair.item == item)
                return name;
        // Marks an address the Network does not know, so a stray item shows in the text.
        return std::string("?");
    };
    std::string text;
    // One line for each list. A missing container prints the title alone, just like an empty list,
    // so the two count as the same.
    auto list = [&](const char* title, const auto* items) {
        text += std::string(title) + ":";
        if (items)
            for (const auto* item : *items)
                text += " " + nameOf(item);
        text += "\n";
    };
    // Prints the owners first and then a line of legs for each, so a leg that changed its owner or
    // its place makes a difference.
    auto owners = [&](const char* title, const auto* items) {
        list(title, items);
        if (items)
            for (const auto* owner : *items)
                list((nameOf(owner) + " legs").c_str(), &owner->legs);
    };
    const RNavGeoRef* geo = db.geoRef();
    const RNavGndRef* gnd = db.gndRef();
    const RNavAirways* airways = db.airways();
    const RNavSpaces* spaces = db.spaces();
    list("navaids", geo ? &geo->navaids : nullptr);
    list("waypoints", geo ? &geo->waypoints : nullptr);
    list("holdings", geo ? &geo->holdings : nullptr);
    list("airports", gnd ? &gnd->airports : nullptr);
    list("runways", gnd ? &gnd->runways : nullptr);
    // The airports' own lists are printed apart from the main ones, which reveals an item deleted
    // from the database but still listed by its airport.
    if (gnd)
        for (const GndRefAirport* airport : gnd->airports) {
            const std::string name = nameOf(airport);
            list((name + " runways").c_str(), &airport->runways);
            list((name + " sids").c_str(), &airport->sids);
            list((name + " stars").c_str(), &airport->stars);
            list((name + " approaches").c_str(), &airport->approaches);
        }
    owners("airways", airways ? &airways->enroutes : nullptr);
    owners("sids", airways ? &airways->sids : nullptr);
    owners("stars", airways ? &airways->stars : nullptr);
    owners("approaches", airways ? &airways->approaches : nullptr);
    list("regions", spaces ? &spaces->regions : nullptr);
    list("restricts", spaces ? &spaces->restricts : nullptr);
    text += "selected: " + (db.selected() ? nameOf(db.selected()) : std::string("none")) + "\n";
    std::vector<std::string> gone;
    for (const void* item : forgotten.seen)
        gone.push_back(nameOf(item));
    // The two ways of deleting may announce items in different orders, so the order is dropped.
    // Repeats stay, so an item announced twice on one side only still makes a difference.
    std::sort(gone.begin(), gone.end());
    text += "forgotten:";
    for (const std::string& name : gone)
        text += " " + name;
    return text;
}

} // namespace

TEST(RNavDb, DeletingItemsAtOnceLeavesWhatDeletingThemOneByOneLeaves)
{
    // Each case: the items given (a name of kind "!" given with the wrong kind), then the
    // selected one.
    const struct {
        std::vector<std::string> items;
        const char* selected;
    } cases[] = {
        {{"navaid"}, "holdingOnNavaid"},
        {{"airport"}, "runway"},
        {{"airport", "runway", "sid"}, "spareNavaid"},
        {{"runway", "airport"}, "airport"},
        {{"sid", "star", "approach", "secondRunway"}, "sid"},
        {{"airway", "legToNavaid", "navaid"}, "waypoint"},
        {{"legToNavaid", "sidLegToWaypoint", "approachLeg"}, "approach"},
        {{"waypoint", "navaid", "navaid", "otherAirport"}, "otherRunway"},
        {{"region", "restrict", "holdingOnAirport"}, "region"},
        {{"!waypoint", "!sid", "!legToAirport"}, "waypoint"},
        {{"navaid", "spareNavaid", "waypoint", "airport", "otherAirport", "airway", "sid", "star", "approach",
          "region", "restrict"},
         "star"},
        {{}, "navaid"},
    };
    // Each case runs on the plain Network and again with the navaid and the waypoint referring to
    // each other.
    for (const bool cycle : {false, true})
        for (const auto& c : cases) {
            // Two databases are built alike, one for each way of deleting. Their addresses differ,
            // which is why they are compared by name.
            RNavDb oneByOne;
            RNavDb atOnce;
            Network netOne(oneByOne);
            Network netAll(atOnce);
            std::vector<RNavPair> given[2];
            RNavDb* dbs[2] = {&oneByOne, &atOnce};
            Network* nets[2] = {&netOne, &netAll};
            for (int i = 0; i < 2; ++i) {
                // The circle is made before anything is selected or deleted, and in both databases
                // alike.
                if (cycle) {
                    refer(nets[i]->waypoint, nets[i]->navaid, RNAV_NAVAID);
                    refer(nets[i]->navaid, nets[i]->waypoint, RNAV_WAYPOINT);
                }
                // The items are gathered in the order of named() and not in the order the case
                // writes them: runway and airport are given as airport and then runway. A name
                // written twice is given twice.
                for (const auto& [name, pair] : named(*nets[i])) {
                    if (name == c.selected)
                        dbs[i]->select(pair.item, pair.kind);
                    for (const std::string& wanted : c.items)
                        if (wanted == name)
                            given[i].push_back(pair);
                        else if (wanted == "!" + name)
                            given[i].push_back({pair.kind == RNAV_NAVAID ? RNAV_WAYPOINT : RNAV_NAVAID, pair.item});
                }
            }
            const std::string label = testing::PrintToString(c.items) + (cycle ? " on a cycle" : "");
            ForgetRecorder forgottenOne(oneByOne);
            ForgetRecorder forgottenAll(atOnce);
            int held = 0;
            // An item that already went along with an earlier one returns 0 here. With airport and
            // then runway, the runway is gone by its turn, so only 1 is counted.
            for (const RNavPair& pair : given[0])
                held += oneByOne.deleteItem(pair.kind, pair.item);
            const int heldAtOnce = atOnce.deleteItems(given[1]);
            EXPECT_EQ(picture(atOnce, netAll, forgottenAll), picture(oneByOne, netOne, forgottenOne)) << label;
            EXPECT_EQ(counts(atOnce), counts(oneByOne)) << label;
            // Only a lower bound, because deleteItems may also count an item that another one in
            // the same call would have taken along.
            EXPECT_GE(heldAtOnce, held) << label;
        }
}

TEST(RNavDb, SelectionMovesTheHighlightMark)
{
    RNavDb db;
    Network net(db);
    db.select(net.navaid, RNAV_NAVAID);
    EXPECT_EQ(net.navaid->link.highlight, 1);
    EXPECT_EQ(db.selected(), net.navaid);
    EXPECT_EQ(db.selectedKind(), RNAV_NAVAID);

    // A null item clears the selection and the old mark, and the kind given with it is ignored.
    db.select(nullptr, RNAV_WAYPOINT);
    EXPECT_EQ(net.navaid->link.highlight, 0);
    EXPECT_EQ(db.selected(), nullptr);
    EXPECT_EQ(db.selectedKind(), RNAV_NONE);

    // Airways and procedures keep their mark in the item itself, the other kinds in their link, so
    // select has to find the right place from the kind.
    const struct {
        void* item;
        int kind;
        const std::int16_t* mark;
    } marks[] = {
        {net.sid, RNAV_SID, &net.sid->highlight},
        {net.airway, RNAV_ENROUTE, &net.airway->highlight},
        {net.star, RNAV_STAR, &net.star->highlight},
        {net.approach, RNAV_APPROACH, &net.approach->highlight},
        {net.runway, RNAV_RUNWAY, &net.runway->link.highlight},
        {net.holdingOnNavaid, RNAV_HOLDING, &net.holdingOnNavaid->link.highlight},
        {net.airport, RNAV_AIRPORT, &net.airport->link.highlight},
        {net.region, RNAV_REGION, &net.region->link.highlight},
        {net.restrict, RNAV_RESTRICT, &net.restrict->link.highlight},
        {net.waypoint, RNAV_WAYPOINT, &net.waypoint->link.highlight},
    };
    // Follows the mark set last. Each new selection must clear it, even when the next item is of
    // another kind.
    const std::int16_t* previous = nullptr;
    for (const auto& m : marks) {
        db.select(m.item, m.kind);
        EXPECT_EQ(*m.mark, 1) << m.kind;
        if (previous) {
            EXPECT_EQ(*previous, 0) << m.kind;
        }
        EXPECT_EQ(db.selectedKind(), m.kind);
        previous = m.mark;
    }
}

TEST(RNavDb, CountsItemsAndAddedFlags)
{
    RNavDb empty;
    // Counting must also work before any container is made, so the counters are tried on an empty
    // database first.
    const std::function<int(const RNavDb&)> counters[] = {
        &RNavDb::countNavaids, &RNavDb::countWaypoints, &RNavDb::countHoldings,  &RNavDb::countEnroutes,
        &RNavDb::countSids,    &RNavDb::countStars,     &RNavDb::countApproaches, &RNavDb::countProcedures,
        &RNavDb::countRegions, &RNavDb::countRestricts, &RNavDb::countAirports,  &RNavDb::countRunways,
        &RNavDb::countAdded,   &RNavDb::countHeliports, &RNavDb::countFlightPlans,
    };
    for (const auto& count : counters)
        EXPECT_EQ(count(empty), 0);
    // Runs one value past RNAV_RESTRICT, so the answer must be 0 for an empty list and for a value
    // at the edge of the kinds alike.
    for (int kind = RNAV_NONE; kind <= RNAV_RESTRICT + 1; ++kind)
        EXPECT_EQ(empty.countFlagged(kind, 0), 0) << kind;

    RNavDb db;
    AirRefProcedure* sid = append(db.makeAirways().sids);
    // Items appended by hand are not flagged, so the flag is set here.
    sid->added = 1;
    RNavRegion* fir = append(db.makeSpaces().regions);
    fir->classCode = kRegionFir;
    fir->added = 1;
    EXPECT_EQ(db.countAdded(), 2);
    EXPECT_EQ(db.countProcedures(), 1);

    RNavRegion* uir = append(db.spaces()->regions);
    uir->classCode = kRegionUir;
    uir->added = 1;
    // A second region of this class, left without the flag, so that flag and class can be told
    // apart.
    append(db.spaces()->regions)->classCode = kRegionUir;
    // Class 0 stands for every class. Two of the three regions are flagged, one of each class, so
    // flag 1 gives 2 overall and 1 for either class, while flag 0 finds only the last region.
    const struct {
        int value;
        int regionClass;
        int expected;
    } regions[] = {{1, 0, 2}, {0, 0, 1}, {1, kRegionFir, 1}, {1, kRegionUir, 1}, {0, kRegionUir, 1}, {0, kRegionFir, 0}};
    for (const auto& r : regions)
        EXPECT_EQ(db.countFlagged(RNAV_REGION, r.value, r.regionClass), r.expected) << r.value << " " << r.regionClass;
    EXPECT_EQ(db.countAdded(), 3);

    db.clearAddedFlags();
    EXPECT_EQ(db.countAdded(), 0);
    // The SID is still there and now counts among the items without the flag.
    EXPECT_EQ(db.countFlagged(RNAV_SID, 0), 1);
    EXPECT_EQ(db.countHeliports(), 0);
    EXPECT_EQ(db.countFlightPlans(), 0);

    // Two navaids, one waypoint, two airports and two holdings carry the flag. The runways,
    // airways and spaces were appended by hand and do not.
    RNavDb full;
    Network net(full);
    EXPECT_EQ(full.countAdded(), 7); // the items made by add
    full.clearAddedFlags();
    EXPECT_EQ(full.countAdded(), 0);
}

TEST(RNavDb, ClearDeletesEveryItemAndTheContainers)
{
    RNavRep db;
    Network net(db);
    ForgetRecorder forgotten(db);
    db.select(net.sid, RNAV_SID);
    setIdent(db.name, "Seattle", "name");
    db.setPath("/tmp/seattle.rnav");

    // The qualified call runs the base class's version, which empties the lists and the selection
    // but leaves the name and the path alone.
    db.RNavDb::clear();
    EXPECT_EQ(db.geoRef(), nullptr);
    EXPECT_EQ(db.airways(), nullptr);
    EXPECT_EQ(db.gndRef(), nullptr);
    EXPECT_EQ(db.spaces(), nullptr);
    EXPECT_EQ(db.selected(), nullptr);
    EXPECT_EQ(db.selectedKind(), RNAV_NONE);
    // A leg and a runway stand for the items reached through an owner or a second container; the
    // size below covers the rest.
    EXPECT_TRUE(forgotten.saw(net.starLeg));
    EXPECT_TRUE(forgotten.saw(net.otherRunway));
    EXPECT_EQ(forgotten.seen.size(), 22u); // 16 items and 6 legs
    EXPECT_STREQ(db.name, "Seattle");
    EXPECT_STREQ(db.filePath(), "/tmp/seattle.rnav");

    // Filling the database again shows that the containers can be remade after a clear.
    Network again(db);
    // RNavRep's own version also empties the name and forgets the path.
    db.clear();
    EXPECT_EQ(db.geoRef(), nullptr);
    EXPECT_EQ(db.spaces(), nullptr);
    EXPECT_STREQ(db.name, "");
    EXPECT_EQ(db.filePath(), nullptr);
    EXPECT_EQ(counts(db), "navaids 0 waypoints 0 holdings 0 airports 0 runways 0 airways 0(0 legs) sids 0(0) "
                          "stars 0(0) approaches 0(0) regions 0 restricts 0");
}
