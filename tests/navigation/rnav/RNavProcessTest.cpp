/*
 * Checks how the navigation database turns loose records into a linked network: it sorts its
 * lists, resolves fix codes to records, makes positions flat and fills the lists held by the
 * airports. The helpers in the unnamed namespace append records to a database and hand back raw
 * pointers, so a test can sort or process and then look at the same objects again. Some tests
 * build such small databases, others open the ARINC_RNAV sample. Expected positions are computed
 * here through WCoord. Recorders for the log and the progress must be in scope before process()
 * runs, since messages and labels are compared too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "tests/database/TestSupport.h"
#include "tests/support/TestFiles.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/RNavRep.h"
#include "tests/navigation/ProgressRecorder.h"

namespace {

// Bearings are written in degrees here, while WCoord::moveGeodetic is given radians: 90 * kDeg is
// pi / 2.
constexpr double kDeg = std::numbers::pi / 180.0;

// Restarts the search one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

WCoord flatAt(double lat, double lon, double height)
{
    WCoord p(WC_LLA, lat, lon, height);
    p.toFlat();
    return p;
}

// Compares the kind exactly, because equal numbers in two coordinate systems are different places,
// and the coordinates to within 1e-6. The checks do not stop the test, so one failure shows which
// of the four values differ.
void expectSame(const WCoord& a, const WCoord& b, const char* what)
{
    EXPECT_EQ(a.kind, b.kind) << what;
    EXPECT_NEAR(a.x, b.x, 1e-6) << what;
    EXPECT_NEAR(a.y, b.y, 1e-6) << what;
    EXPECT_NEAR(a.z, b.z, 1e-6) << what;
}

// Adds a new item and returns the pointer that the list now holds. Sorting rearranges pointers and
// not objects, which is why tests may keep the result and use it after sortAll() or process().
template <class T>
T* append(DArray<T>& list)
{
    T* item = new T();
    list.addElem(item, MULTIPLE);
    return item;
}

// Calls makeGeoRef() for every record; the records of one test end up in one container, so
// repeated calls must not replace it.
GeoRefNavaid* navaid(RNavDb& db, const char* ident, double lat, double lon)
{
    GeoRefNavaid* item = append(db.makeGeoRef().navaids);
    setIdent(item->ident, ident, "navaid identifier");
    setIdent(item->icao, "K1", "navaid ICAO code");
    item->lat = lat;
    item->lon = lon;
    return item;
}

// The position is the same for every waypoint, so the region is what tells two waypoints of one
// identifier apart: "ENRT" for an enroute one, an airport identifier for a terminal one.
GeoRefWaypoint* waypoint(RNavDb& db, const char* ident, const char* region)
{
    GeoRefWaypoint* item = append(db.makeGeoRef().waypoints);
    setIdent(item->ident, ident, "waypoint identifier");
    setIdent(item->icao, "K1", "waypoint ICAO code");
    setIdent(item->regionCode, region, "region code");
    item->lat = 47.5;
    item->lon = -122.5;
    return item;
}

// The elevation is left as the constructor set it; runways made below share this longitude.
GndRefAirport* airport(RNavDb& db, const char* ident)
{
    GndRefAirport* item = append(db.makeGndRef().airports);
    setIdent(item->ident, ident, "airport identifier");
    setIdent(item->icao, "K1", "airport ICAO code");
    item->lat = 47.45;
    item->lon = -122.3;
    return item;
}

// The length is in feet: a runway without an opposite end is expected to extend 10000 * 0.3048 =
// 3048 m along its bearing. Only the latitude varies between runways, which keeps their thresholds
// distinguishable.
GndRefRunway* runway(RNavDb& db, const char* airportIdent, const char* ident, float bearing, double lat)
{
    GndRefRunway* item = append(db.makeGndRef().runways);
    setIdent(item->ident, ident, "runway identifier");
    setIdent(item->airportIdent, airportIdent, "airport identifier");
    setIdent(item->airportIcao, "K1", "airport ICAO code");
    item->bearing = bearing;
    item->length = 10000;
    item->lat = lat;
    item->lon = -122.3;
    return item;
}

// Files the procedure under KSEA. A test that needs another airport overwrites airportIdent
// afterwards, and must do so before process() attaches procedures to airports.
AirRefProcedure* procedure(DArray<AirRefProcedure>& list, const char* ident, std::int16_t type)
{
    AirRefProcedure* item = append(list);
    setIdent(item->ident, ident, "procedure identifier");
    setIdent(item->airportIdent, "KSEA", "airport identifier");
    setIdent(item->airportIcao, "K1", "airport ICAO code");
    item->type = type;
    return item;
}

// Appends in call order, and that order matters: a sequence number that falls back marks the start
// of another transition when the procedure is processed.
RNavProcLeg* procLeg(AirRefProcedure* owner, std::int16_t seqNr, const char* fix, char section)
{
    RNavProcLeg* leg = append(owner->legs);
    leg->seqNr = seqNr;
    setIdent(leg->fixIdent, fix, "fix identifier");
    setIdent(leg->fixIcao, "K1", "fix ICAO code");
    setIdent(leg->airportIdent, "KSEA", "airport identifier");
    setIdent(leg->airportIcao, "K1", "airport ICAO code");
    leg->fixSection = section;
    leg->fixSubsection = ' ';
    return leg;
}

// The minimum altitude of 10000 ft becomes the height of the leg's position, 3048 m, when the leg
// is linked to its fix.
AirRefRouteLeg* routeLeg(AirRefEnroute* owner, const char* fix, char section)
{
    AirRefRouteLeg* leg = append(owner->legs);
    setIdent(leg->fixIdent, fix, "fix identifier");
    setIdent(leg->fixIcao, "K1", "fix ICAO code");
    leg->fixSection = section;
    leg->fixSubsection = ' ';
    leg->minAlt = 10000;
    return leg;
}

// Turns a list into its identifiers in list order, so that a whole order is compared at once and a
// failure prints readable names. The key function supplies the text because the record types do
// not all keep it in the same field.
template <class T>
std::vector<std::string> keys(const DArray<T>& list, const char* (*key)(const T*))
{
    std::vector<std::string> out;
    for (const T* item : list)
        out.push_back(key(item));
    return out;
}

const char* navaidKey(const GeoRefNavaid* item)
{
    return item->ident;
}

const char* waypointKey(const GeoRefWaypoint* item)
{
    return item->ident;
}

// A holding is identified by the fix it is flown at, so its sort key is fixIdent.
const char* holdingKey(const GeoRefHolding* item)
{
    return item->fixIdent;
}

// A plain search with exact case that returns the first match or null. It does not go through the
// database's own look-ups, so it can serve as the reference they are compared with.
template <class T>
T* named(const Array<T>& list, const char* ident)
{
    for (T* item : list)
        if (std::strcmp(item->ident, ident) == 0)
            return item;
    return nullptr;
}

} // namespace

// Resolves one fix code after another against a tiny database and checks the link, the return
// value and the log message together. A terminal waypoint is preferred when its region equals the
// airport passed in, otherwise the enroute one is taken.
TEST(RNavProcess, ResolveFixFollowsTheSectionCode)
{
    RNavDb db;
    GndRefAirport* ksea = airport(db, "KSEA");
    GeoRefWaypoint* enroute = waypoint(db, "ALDER", "ENRT");
    GeoRefWaypoint* terminal = waypoint(db, "ALDER", "KSEA");
    GeoRefNavaid* sea = navaid(db, "SEA", 47.4, -122.3);
    db.sortAll();
    // ALDER exists twice. With airport KSEA both E/A and P/C give the terminal one; with no
    // airport, or with KBFI, which has no ALDER of its own, the enroute one is found. An empty
    // section code fails silently, whereas the unknown code UR and an identifier that is not found
    // each leave a message.
    const struct {
        char section, subsection;
        const char* ident;
        const char* airport;
        void* ref;
        int kind;
        const char* log;
    } cases[] = {
        {'P', 'A', "KSEA", nullptr, ksea, RNAV_AIRPORT, ""},
        {'P', 'A', "KBFI", nullptr, nullptr, RNAV_NONE, "RNav: Cannot find Airport <KBFI (K1)>\n"},
        {'E', 'A', "ALDER", "KSEA", terminal, RNAV_WAYPOINT, ""},
        {'P', 'C', "ALDER", "KSEA", terminal, RNAV_WAYPOINT, ""},
        {'E', 'A', "ALDER", nullptr, enroute, RNAV_WAYPOINT, ""},
        {'P', 'C', "ALDER", "KBFI", enroute, RNAV_WAYPOINT, ""},
        {'D', ' ', "SEA", nullptr, sea, RNAV_NAVAID, ""},
        {'D', 'B', "SEA", "KSEA", sea, RNAV_NAVAID, ""},
        {'P', 'N', "SEA", nullptr, sea, RNAV_NAVAID, ""},
        {'D', ' ', "PAE", nullptr, nullptr, RNAV_NONE, "RNav: Cannot find Navaid <PAE (K1)>\n"},
        {'\0', '\0', "SEA", nullptr, nullptr, RNAV_NONE, ""},
        {'U', 'R', "SEA", nullptr, nullptr, RNAV_NONE, "RNav: Cannot understand code [UR]\n"},
        {'E', 'A', "ANVIL", nullptr, nullptr, RNAV_NONE, "RNav: Cannot find Waypoint <ANVIL (K1)>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.section) + c.subsection + " " + c.ident);
        RNavLink link;
        // Fills the link with a nonzero pattern, so any field that resolveFix() leaves untouched
        // shows up as rubbish in the checks below. It has to clear the link on failure as well as
        // on success.
        std::memset(static_cast<void*>(&link), 0x5a, sizeof link);
        // A new capture per case keeps the messages of earlier cases out of the comparison.
        GuiLogCapture log;
        EXPECT_EQ(db.resolveFix(link, c.section, c.subsection, c.ident, "K1", c.airport), c.ref ? 1 : 0);
        EXPECT_EQ(link.ref, c.ref);
        EXPECT_EQ(link.refKind, c.kind);
        EXPECT_EQ(link.outside, 0);
        EXPECT_EQ(link.highlight, 0);
        EXPECT_EQ(link.screenX, 0.0f);
        EXPECT_EQ(link.labelAngle, 0.0f);
        // Resolving only sets the reference and its kind; the position stays zero here and is
        // filled in by process().
        EXPECT_EQ(link.world.x, 0.0);
        EXPECT_EQ(link.world.kind, 0);
        EXPECT_EQ(log.text(), c.log);
    }
}

// Opens the sample data, processes it and follows the references from the airport to its runways
// and procedures, then tries the look-up functions with their differing rules on case and ICAO
// code.
TEST(RNavProcess, TheSeattleExamplesBecomeANetwork)
{
    GuiLogCapture log;
    RNavDb db;
    ASSERT_EQ(db.open(testPath("ARINC_RNAV").c_str()), 1) << log.text();
    db.process();
    // The brackets hold section and subsection, here P and G. The sample has two fixes with this
    // code, which resolveFix() does not handle; processing reports them and carries on.
    EXPECT_EQ(occurrences(log.text(), "RNav: Cannot understand code [PG]\n"), 2) << log.text();

    GndRefAirport* ksea = db.findAirport("KSEA", "K1");
    ASSERT_NE(ksea, nullptr);
    expectSame(ksea->link.world, flatAt(ksea->lat, ksea->lon, ksea->elevation), "KSEA");
    EXPECT_EQ(ksea->runways.nbElem(), 4);
    ASSERT_NE(named(ksea->sids, "MOUNT1"), nullptr);
    ASSERT_NE(named(ksea->stars, "ELN2"), nullptr);
    ASSERT_NE(named(ksea->approaches, "I16R"), nullptr);
    ASSERT_NE(named(ksea->approaches, "I16L"), nullptr);
    // Transitions are counted by process() from the order of the legs, not read as a number from
    // the table of procedures.
    EXPECT_EQ(named(ksea->sids, "MOUNT1")->transitions, 4);
    EXPECT_EQ(named(ksea->approaches, "I16R")->transitions, 2);
    EXPECT_EQ(named(ksea->approaches, "I16L")->transitions, 3);

    const struct {
        const char* runway;
        const char* farEnd;
    } ends[] = {{"16L", "34R"}, {"16R", "34L"}};
    // Opposite ends differ by 18 and swap left and right: 16 + 18 = 34, so 16L pairs with 34R and
    // 16R with 34L. The far end is looked up without an ICAO code, which shows that this argument
    // is optional.
    for (const auto& e : ends) {
        GndRefRunway* near = db.findRunway(e.runway, "KSEA", "K1");
        GndRefRunway* far = db.findRunway(e.farEnd, "KSEA");
        ASSERT_NE(near, nullptr) << e.runway;
        ASSERT_NE(far, nullptr) << e.farEnd;
        EXPECT_EQ(db.findOppositeRunway(near), far) << e.runway;
        EXPECT_EQ(near->link.ref, ksea);
        EXPECT_EQ(near->link.refKind, RNAV_AIRPORT);
        // The link refers to the airport, yet the position is the runway's own threshold at height
        // 0. The far end then has to equal the position of the opposite runway.
        expectSame(near->link.world, flatAt(near->lat, near->lon, 0), e.runway);
        expectSame(near->farEnd, far->link.world, e.runway);
    }

    // The linear look-ups ignore case.
    EXPECT_EQ(db.findRunway("16l", "ksea"), db.findRunway("16L", "KSEA"));
    // Searches by airport pointer rather than by airport identifier and must reach the same runway
    // object.
    EXPECT_EQ(db.findAirportRunway("16l", ksea), db.findRunway("16L", "KSEA"));
    EXPECT_EQ(db.findSid("mount1", "ksea"), named(ksea->sids, "MOUNT1"));
    EXPECT_EQ(db.findStar("eln2", "KSEA", "k1"), named(ksea->stars, "ELN2"));
    EXPECT_EQ(db.findApproach("i16r", "KSEA"), named(ksea->approaches, "I16R"));
    // An approach identifier is not enough for findFinal(): the name that findApproach() has just
    // found gives null here.
    EXPECT_EQ(db.findFinal("I16R", "KSEA"), nullptr);
    EXPECT_EQ(db.findSid("MOUNT1", "KBFI"), nullptr);
    // Identifiers in byte order, the ICAO code in the equal run in any case.
    EXPECT_EQ(db.findAirport("KSEA", "k1"), ksea);
    // Unlike the runway and procedure look-ups above, this one is exact about the case of the
    // identifier; only the ICAO code may differ in case.
    EXPECT_EQ(db.findAirport("ksea", "K1"), nullptr);
    {
        // The inner capture takes the messages while it lives, so the text can be compared whole,
        // without the output of loading.
        GuiLogCapture missing;
        EXPECT_EQ(db.findAirportRunway("09", ksea), nullptr);
        EXPECT_EQ(missing.text(), "Cannot findRunway(09, KSEA)!\n");
    }
    // Stops the test on an empty list, because the next line takes element 0. The same guard
    // precedes the region and the restricted area.
    ASSERT_GT(db.countEnroutes(), 0);
    const AirRefEnroute* airway = db.airways()->enroutes[0];
    EXPECT_EQ(db.findEnroute(airway->ident), airway);
    ASSERT_GT(db.countRegions(), 0);
    EXPECT_EQ(db.findRegion(db.spaces()->regions[0]->ident), db.spaces()->regions[0]);
    ASSERT_GT(db.countRestricts(), 0);
    const RNavRestrict* area = db.spaces()->restricts[0];
    EXPECT_EQ(db.findRestrict(area->designation, area->icao), area);
    // The designation alone does not identify an area; a wrong ICAO code must give null.
    EXPECT_EQ(db.findRestrict(area->designation, "XX"), nullptr);
}

// The far end of a runway is the threshold of its opposite runway if there is one, otherwise a
// point at its length along its bearing. A runway of an unknown airport is reported and kept,
// without a link.
TEST(RNavProcess, RunwaysEndAtTheOppositeThresholdOrAtTheirLength)
{
    RNavDb db;
    GndRefAirport* field = airport(db, "KSEA");
    GndRefRunway* west = runway(db, "KSEA", "09L", 92, 47.40);
    GndRefRunway* right = runway(db, "KSEA", "27R", 272, 47.41);
    // A decoy: 9 + 18 = 27 fits, but the opposite of a left runway is a right one, so 09L must
    // take 27R and not this.
    runway(db, "KSEA", "27L", 272, 47.42);
    // The opposite of 05 would be 23, which is not added, so the far end has to come from bearing
    // and length.
    GndRefRunway* lone = runway(db, "KSEA", "05", 50, 47.43);
    GndRefRunway* stray = runway(db, "KXXX", "01", 10, 47.44);
    GuiLogCapture log;
    db.process();
    EXPECT_EQ(db.findOppositeRunway(west), right);
    EXPECT_EQ(db.findOppositeRunway(right), west);
    EXPECT_EQ(db.findOppositeRunway(lone), nullptr);
    expectSame(west->farEnd, flatAt(47.41, -122.3, 0), "09L");
    expectSame(lone->farEnd, WCoord::moveGeodetic(flatAt(47.43, -122.3, 0), 50 * kDeg, 0, 10000 * 0.3048), "05");
    // Four of the five runways belong to KSEA; the one of KXXX must not be attached here.
    EXPECT_EQ(field->runways.nbElem(), 4);
    EXPECT_EQ(stray->link.refKind, RNAV_NONE);
    // Sorted by airport, then by runway.
    std::vector<std::string> order;
    for (const GndRefRunway* r : db.gndRef()->runways)
        order.push_back(std::string(r->airportIdent) + " " + r->ident);
    EXPECT_EQ(order, (std::vector<std::string>{"KSEA 05", "KSEA 09L", "KSEA 27L", "KSEA 27R", "KXXX 01"}));
    EXPECT_NE(log.text().find("Cannot find Airport <KXXX,K1> for Runway: 01\n"), std::string::npos) << log.text();
}

// Computes the four corners of a holding from speed, turn direction and inbound course and
// compares them with what process() stored. A holding whose fix is missing is removed instead.
TEST(RNavProcess, HoldingsGetTheirRacetrack)
{
    // The field s is the speed in metres per second: 200 kt * 0.514444 = 102.8888. A speed of 0
    // means that none is given, and the value then depends on the altitude: 118.32212 is 230 kt
    // and 141.4721 is 275 kt. The higher holding also flies its legs for 90 seconds instead of 60.
    const struct {
        float minAlt, speed;
        char turn;
        double s, legSeconds;
    } cases[] = {
        {5000, 0, 'R', 118.32212, 60},
        {5000, 0, 'L', 118.32212, 60},
        {15000, 0, 'R', 141.4721, 90},
        {5000, 200, 'R', 102.8888, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minAlt) + " ft " + std::to_string(c.speed) + " kt " + c.turn);
        RNavDb db;
        navaid(db, "SEA", 47.4, -122.3);
        GeoRefHolding* holding = db.addHolding("SEA", "K1");
        holding->fixSection = 'D';
        holding->fixSubsection = ' ';
        holding->minAlt = c.minAlt;
        holding->speed = c.speed;
        holding->turnDir = c.turn;
        holding->inboundCourse = 30;
        db.process();
        ASSERT_EQ(db.countHoldings(), 1);
        EXPECT_EQ(holding->link.refKind, RNAV_NAVAID);
        WCoord a = flatAt(47.4, -122.3, c.minAlt * 0.3048);
        // Right turns put the parallel leg at 30 + 90 = 120 degrees from the fix, left turns at 30
        // - 90 = -60, which is 300 degrees.
        const double side = c.turn == 'L' ? -1 : 1;
        const double length = c.legSeconds * c.s;
        // A half turn takes 60 seconds, so half the circumference is s * 60 and the diameter is
        // twice that divided by pi. For 118.32212 m/s this gives about 4519.6 m, next to a leg of
        // 60 * 118.32212 = 7099.3 m.
        const double diameter = c.s * 60 * 2 / std::numbers::pi;
        const WCoord b = WCoord::moveGeodetic(a, (30 + side * 90) * kDeg, 0, diameter);
        // The speeds are given to a few decimals.
        auto near = [](const WCoord& got, const WCoord& want) {
            return std::hypot(got.x - want.x, got.y - want.y) < 0.01 && std::abs(got.z - want.z) < 1e-6;
        };
        // The corners run from the fix across to b, then back along 210 degrees, the reverse of
        // the inbound course 30, and last to the point behind the fix. Drawing code that joins
        // them in this order gets a closed racetrack without crossing lines.
        EXPECT_TRUE(near(holding->link.world, a));
        EXPECT_TRUE(near(holding->racetrack[0], b));
        EXPECT_TRUE(near(holding->racetrack[1], WCoord::moveGeodetic(b, 210 * kDeg, 0, length)));
        EXPECT_TRUE(near(holding->racetrack[2], WCoord::moveGeodetic(a, 210 * kDeg, 0, length)));
    }

    // The database has no navaid at all, so the fix cannot be resolved. The message about the fix
    // comes first, then the one about removing the holding.
    RNavDb db;
    GeoRefHolding* lost = db.addHolding("GONE", "K1");
    lost->fixSection = 'D';
    GuiLogCapture log;
    db.process();
    EXPECT_EQ(db.countHoldings(), 0);
    EXPECT_EQ(log.text(), "RNav: Cannot find Navaid <GONE (K1)>\nRemoving Holding: GONE\n");
}

// Follows a missing fix upwards: the route leg goes, then a route left without legs. Procedures
// are treated differently: legs with a missing fix stay, and only procedures without legs are
// removed.
TEST(RNavProcess, WhatRefersToAMissingFixIsRemoved)
{
    RNavDb db;
    GeoRefNavaid* sea = navaid(db, "SEA", 47.4, -122.3);
    // A position of 0/0 counts as unknown and is reported.
    navaid(db, "NUL", 0, 0);
    GndRefAirport* ksea = airport(db, "KSEA");
    RNavAirways& airways = db.makeAirways();
    AirRefEnroute* kept = append(airways.enroutes);
    setIdent(kept->ident, "J1", "route identifier");
    AirRefRouteLeg* atSea = routeLeg(kept, "SEA", 'D');
    // J1 keeps its leg at SEA and loses this one, so the route survives. J2 has only a missing fix
    // and disappears entirely.
    routeLeg(kept, "GONE", 'D');
    AirRefEnroute* lost = append(airways.enroutes);
    setIdent(lost->ident, "J2", "route identifier");
    routeLeg(lost, "LOST", 'D');

    // The sequence numbers run 10, 20, 10, 20. The fall from 20 to 10 begins a second transition,
    // hence the expected count of 2.
    AirRefProcedure* sid = procedure(airways.sids, "SID1", kProcSid);
    RNavProcLeg* first = procLeg(sid, 10, "NONE", 'D');
    procLeg(sid, 20, "SEA", 'D');
    procLeg(sid, 10, "SEA", 'D');
    RNavProcLeg* last = procLeg(sid, 20, "NONE", 'D');
    procedure(airways.sids, "SIDX", kProcSid);
    procedure(airways.stars, "STARX", kProcStar);
    procedure(airways.approaches, "APPX", kProcApproach);

    GuiLogCapture log;
    db.process();
    const std::string text = log.text();
    for (const char* line : {"Navaid <NUL> position is unknown\n", "Removing Waypoint <GONE,K1> on Enroute: J1\n",
                             "Removing Waypoint <LOST,K1> on Enroute: J2\n", "Removing empty Enroute <J2>\n",
                             "Removing empty SIDs <SIDX>\n", "Removing empty STAR <STARX>\n",
                             "Removing empty Approach <APPX>\n"})
        EXPECT_EQ(occurrences(text, line), 1) << line << text;
    // The order matters: a route can only be found empty after its last leg has been removed.
    EXPECT_LT(text.find("Removing Waypoint <LOST,K1>"), text.find("Removing empty Enroute <J2>"));

    ASSERT_EQ(db.countEnroutes(), 1);
    ASSERT_EQ(kept->legs.nbElem(), 1);
    EXPECT_EQ(atSea->link.ref, sea);
    expectSame(atSea->link.world, flatAt(47.4, -122.3, 10000 * 0.3048), "leg at SEA");
    EXPECT_EQ(db.countSids(), 1);
    EXPECT_EQ(db.countStars(), 0);
    EXPECT_EQ(db.countApproaches(), 0);
    EXPECT_EQ(sid->transitions, 2);
    // The first leg of a SID whose fix cannot be resolved is linked to the procedure's airport.
    // The last leg gets no such substitute and stays without a reference.
    EXPECT_EQ(first->link.ref, ksea);
    EXPECT_EQ(first->link.refKind, RNAV_AIRPORT);
    EXPECT_EQ(last->link.ref, nullptr);
    EXPECT_EQ(last->link.refKind, RNAV_NONE);
    ASSERT_EQ(ksea->sids.nbElem(), 1);
    EXPECT_EQ(ksea->sids[0], sid);
}

// Checks the sort key on waypoints that differ in case and length, and that two with the same
// identifier keep the order in which they were added.
TEST(RNavProcess, SortsInByteOrderKeepingEqualKeysInOrder)
{
    RNavDb db;
    navaid(db, "B", 1, 1);
    navaid(db, "A", 1, 1);
    // Keeps the waypoints in the order added. The first, "b", alone gets region ONE; it would lead
    // the list if the region were compared before the identifier, but it ends up last.
    std::vector<GeoRefWaypoint*> made;
    for (const char* ident : {"b", "A", "a", "B", "A", "AB"})
        made.push_back(waypoint(db, ident, made.empty() ? "ONE" : "TWO"));
    db.sortAll();
    EXPECT_EQ(keys(db.geoRef()->navaids, navaidKey), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(keys(db.geoRef()->waypoints, waypointKey),
              (std::vector<std::string>{"A", "A", "AB", "B", "a", "b"}));
    // Both are called A and look alike, so the pointers are compared: the one added second has to
    // precede the one added fifth.
    EXPECT_EQ(db.geoRef()->waypoints[0], made[1]);
    EXPECT_EQ(db.geoRef()->waypoints[1], made[4]);
}

// Lists longer than the insertion runs: in order already, reversed, ordered runs meeting on equal
// keys, and a mixture; each ends as a stable sort of the items leaves it.
TEST(RNavProcess, SortsLongListsLikeAStableSort)
{
    struct Case {
        const char* name;
        std::function<std::string(int)> ident;
    };
    // Byte order is not numeric order. The reversed case begins with W1000, which already sorts
    // before W901 to W999. With i / 16 the keys are equal in groups of 16, W1000 to W1006, the
    // last group having four. The mixture spreads 100 items over 23 identifiers, so every
    // identifier occurs at least four times.
    const std::vector<Case> cases = {
        {"sorted", [](int i) { return "W" + std::to_string(1000 + i); }},
        {"reversed", [](int i) { return "W" + std::to_string(1000 - i); }},
        {"equal keys where runs meet", [](int i) { return "W" + std::to_string(1000 + i / 16); }},
        {"mixed with repeats", [](int i) { return "W" + std::to_string((i * 37) % 23); }},
    };
    for (const Case& c : cases) {
        RNavDb db;
        std::vector<GeoRefWaypoint*> made;
        for (int i = 0; i < 100; ++i)
            made.push_back(waypoint(db, c.ident(i).c_str(), "ENRT"));
        std::vector<GeoRefWaypoint*> expected = made;
        // Looks at the identifier alone, so equal ones keep their order and std::stable_sort gives
        // the one permitted result.
        std::stable_sort(expected.begin(), expected.end(), [](const GeoRefWaypoint* a, const GeoRefWaypoint* b) {
            return std::strcmp(a->ident, b->ident) < 0;
        });
        db.sortAll();
        const DArray<GeoRefWaypoint>& sorted = db.geoRef()->waypoints;
        // Compares pointers, not names, because a swap of two equal identifiers would otherwise go
        // unnoticed.
        EXPECT_EQ(std::vector<GeoRefWaypoint*>(sorted.begin(), sorted.end()), expected) << c.name;
    }
}

// Runs the whole of process() with one list's sorting cancelled and checks the labels, their order
// and that the steps after the cancelled one still take place.
TEST(RNavProcess, ProgressComesInOrderAndCancelStopsOneList)
{
    RNavDb db;
    // Adding in descending order means that a list which was not sorted shows it. Everything
    // refers to a fix or airport of the same letter, so nothing is missing and nothing gets
    // removed.
    for (const char* ident : {"C", "B", "A"}) {
        navaid(db, ident, 47, -122);
        GndRefAirport* field = airport(db, ident);
        runway(db, ident, "01", 10, 47.1);
        GeoRefHolding* holding = append(db.geoRef()->holdings);
        setIdent(holding->fixIdent, ident, "fix identifier");
        setIdent(holding->fixIcao, "K1", "fix ICAO code");
        holding->fixSection = 'D';
        RNavAirways& airways = db.makeAirways();
        AirRefEnroute* airway = append(airways.enroutes);
        setIdent(airway->ident, ident, "route identifier");
        routeLeg(airway, ident, 'D');
        for (auto [list, type] : {std::pair{&airways.sids, kProcSid}, std::pair{&airways.stars, kProcStar},
                                  std::pair{&airways.approaches, kProcApproach}}) {
            AirRefProcedure* p = procedure(*list, ident, type);
            // Replaces the KSEA set by the helper, so each of the three airports ends up with one
            // SID of its own.
            setIdent(p->airportIdent, field->ident, "airport identifier");
            procLeg(p, 10, ident, 'D');
        }
        RNavSpaces& spaces = db.makeSpaces();
        setIdent(append(spaces.regions)->ident, ident, "region identifier");
        setIdent(append(spaces.restricts)->designation, ident, "designation");
    }
    // More than one run of the first pass, in descending order.
    std::vector<std::string> idents;
    // Gives 40 waypoints from W49 down to W10.
    for (int i = 39; i >= 0; --i) {
        idents.push_back("W" + std::to_string(10 + i));
        waypoint(db, idents.back().c_str(), "ENRT");
    }

    // Asks for cancellation when this label comes up. It has to exist before process() starts so
    // that it hears the first label.
    ProgressRecorder recorder("Sorting Waypoints...");
    GuiLogCapture log;
    db.process();
    // The eleven sorting steps come first, then the processing, since the links are made on sorted
    // lists. Waypoints and runways have a sorting label but no processing label of their own.
    const std::vector<std::string> expected = {
        "Sorting Navaids...",    "Sorting Waypoints...",  "Sorting Holdings...",     "Sorting Airports...",
        "Sorting Runways...",    "Sorting Airways...",    "Sorting SID...",          "Sorting STAR...",
        "Sorting Approaches...", "Sorting FIR/UIR...",    "Sorting Restricted...",   "Processing Navaids...",
        "Processing Airports...", "Processing Holdings...", "Processing Enroutes...", "Processing SIDs...",
        "Processing STARs...",   "Processing Approaches...", "Checking dependancies...", "Processing FIR/UIR...",
        "Processing Restrictive..."};
    EXPECT_EQ(recorder.labels, expected);
    // Index 0 is the first sorting step and 11 the first processing step: sorting can be
    // cancelled, processing cannot, as half-made links would be left behind.
    EXPECT_TRUE(recorder.cancellables[0]);
    EXPECT_FALSE(recorder.cancellables[11]);
    // The cancelled list does not end the progress early or a second time.
    EXPECT_EQ(recorder.finished, 1);
    for (int value : recorder.steps) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 100);
    }
    EXPECT_EQ(log.text(), "");

    // The waypoints stay as the first pass left them, in sorted runs; the lists after them are sorted.
    const std::vector<std::string> left = keys(db.geoRef()->waypoints, waypointKey);
    EXPECT_FALSE(std::is_sorted(left.begin(), left.end()));
    // The first 16 added are W49 down to W34. Sorted among themselves they start with W34, while
    // the next run begins at W18, so the list as a whole is out of order.
    EXPECT_EQ(left.front(), "W34");
    EXPECT_TRUE(std::is_sorted(left.begin(), left.begin() + 16));
    EXPECT_EQ(keys(db.geoRef()->navaids, navaidKey), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(keys(db.geoRef()->holdings, holdingKey), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(std::string(db.airways()->approaches[0]->ident), "A");
    EXPECT_EQ(std::string(db.spaces()->restricts[0]->designation), "A");
    // Look-ups have to work on a list whose sorting was cancelled as well.
    for (const std::string& ident : idents)
        EXPECT_NE(db.findWaypoint(ident.c_str(), "K1"), nullptr) << ident;
    for (const char* ident : {"A", "B", "C"})
        EXPECT_EQ(db.findAirport(ident, "K1")->sids.nbElem(), 1) << ident;
}

// Processing converts boundary points for drawing, but keeps the values that were read, because
// those are what gets saved.
TEST(RNavProcess, BoundaryPointsBecomeFlatAndKeepWhatWasRead)
{
    RNavRep db;
    RNavSpaces& spaces = db.makeSpaces();
    RNavRestrict* area = append(spaces.restricts);
    setIdent(area->designation, "R6703", "designation");
    setIdent(area->icao, "K1", "ICAO code");
    area->arcLat = 47.0;
    area->arcLon = -122.0;
    RNavSpacePoint* point = append(area->points);
    point->number = 1;
    point->position = WCoord(WC_LLA, 47.1, -122.1, 0);
    point->arcOrigin = WCoord(WC_LLA, 47.2, -122.2, 0);
    point->arcDist = 10;
    point->arcBearing = 90;
    point->lowerLimit = 1000;
    point->upperLimit = 5000;

    // The second run meets positions that are already flat and must leave them alone. Distances,
    // bearings and limits are converted into separate fields, so they are not scaled twice: 10
    // nautical miles stay 10 * 1852 = 18520 m, and 1000 ft stay 304.8 m.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        db.process();
        expectSame(area->link.world, flatAt(47.0, -122.0, 0), "area at its arc origin");
        expectSame(point->position, flatAt(47.1, -122.1, 0), "position");
        expectSame(point->arcOrigin, flatAt(47.2, -122.2, 0), "arc origin");
        EXPECT_FLOAT_EQ(point->arcDistM, 18520.0f);
        EXPECT_FLOAT_EQ(point->arcBearingRad, static_cast<float>(std::numbers::pi / 2));
        EXPECT_FLOAT_EQ(point->lowerLimitM, 304.8f);
        EXPECT_FLOAT_EQ(point->upperLimitM, 1524.0f);
    }

    TempDir dir;
    GuiLogCapture log;
    // The name is given without extension; saving adds .rnav, as the following open() shows.
    ASSERT_EQ(db.save(dir.file("area").c_str(), 0), 1) << log.text();
    RNavDb back;
    ASSERT_EQ(back.open(dir.file("area.rnav").c_str()), 1) << log.text();
    ASSERT_EQ(back.countRestricts(), 1);
    const RNavSpacePoint* read = back.spaces()->restricts[0]->points[0];
    // The file holds the original units: 10 and not 18520 for the distance, 90 degrees and not pi
    // / 2 for the bearing.
    EXPECT_EQ(read->arcDist, 10.0f);
    EXPECT_EQ(read->arcBearing, 90.0f);
    EXPECT_EQ(read->lowerLimit, 1000.0f);
    EXPECT_EQ(read->upperLimit, 5000.0f);
}

// The airport's lists are filled by process(), so a second run has to empty them first; otherwise
// the four runways would become eight.
TEST(RNavProcess, ProcessingTwiceRebuildsTheAirportsLists)
{
    GuiLogCapture log;
    RNavDb db;
    ASSERT_EQ(db.open(testPath("ARINC_RNAV").c_str()), 1) << log.text();
    db.process();
    GndRefAirport* ksea = db.findAirport("KSEA", "K1");
    ASSERT_NE(ksea, nullptr);
    // Reads the counts anew at each call through the same airport pointer, which stays valid
    // across the second run.
    auto lists = [&] {
        return std::vector<int>{ksea->runways.nbElem(), ksea->sids.nbElem(), ksea->stars.nbElem(),
                                ksea->approaches.nbElem()};
    };
    const std::vector<int> once = lists();
    db.process();
    EXPECT_EQ(lists(), once);
}

// Loading through Navigation includes the processing: the airport already has a flat position and
// its runways, although the test never calls process(). Nothing is selected afterwards.
TEST(RNavProcess, LoadingAFileForTheSectionProcessesIt)
{
    GuiLogCapture log;
    Navigation navigation;
    ASSERT_EQ(navigation.loadRNav(testPath("ARINC_RNAV").c_str()), 1) << log.text();
    const GndRefAirport* ksea = navigation.rnav.findAirport("KSEA", "K1");
    ASSERT_NE(ksea, nullptr);
    EXPECT_NE(ksea->link.world.x, 0.0);
    EXPECT_EQ(ksea->runways.nbElem(), 4);
    EXPECT_EQ(navigation.rnav.selected(), nullptr);
}

// A new database has no containers until a make or add function creates them. Look-ups then return
// null, a null airport included, and process() skips its steps without a label but still finishes
// the progress once.
TEST(RNavProcess, LookupsWithoutTheirContainersFindNothing)
{
    RNavDb db;
    EXPECT_EQ(db.findNavaid("SEA", "K1", "KSEA"), nullptr);
    EXPECT_EQ(db.findWaypoint("ALDER", "K1"), nullptr);
    EXPECT_EQ(db.findHolding("SEA", "K1"), nullptr);
    EXPECT_EQ(db.findAirport("KSEA", "K1"), nullptr);
    EXPECT_EQ(db.findRunway("16L", "KSEA"), nullptr);
    EXPECT_EQ(db.findSid("MOUNT1", "KSEA"), nullptr);
    EXPECT_EQ(db.findStar("ELN2", "KSEA"), nullptr);
    EXPECT_EQ(db.findApproach("I16R", "KSEA"), nullptr);
    EXPECT_EQ(db.findEnroute("J1"), nullptr);
    EXPECT_EQ(db.findRegion("KZSE"), nullptr);
    EXPECT_EQ(db.findRestrict("R6703", "K1"), nullptr);
    EXPECT_EQ(db.findAirportRunway("16L", nullptr), nullptr);
    ProgressRecorder recorder;
    db.process();
    EXPECT_TRUE(recorder.labels.empty());
    EXPECT_EQ(recorder.finished, 1);
}
