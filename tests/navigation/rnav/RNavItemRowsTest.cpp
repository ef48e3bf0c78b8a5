/*
 * Checks how a navigation record becomes "key=value" lines for a list and how edited values go
 * back into it. Most tests take the same path: rnavItemLines gives the lines, rnavLineValue strips
 * the keys, one value is replaced, and rnavStoreItem gets the item with both the shown and the
 * edited values, so it can tell which rows changed. A refusal whose key is null means the store
 * went through. Rows count from 1 in the helpers and tables, while the vectors count from 0. The
 * remembered ICAO code lives outside the records, so the test that depends on it clears it first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "navigation/rnav/RNavDb.h"
#include "navigation/rnav/RNavItemRows.h"

namespace {

// The value parts of the item's lines, as the list shows them.
std::vector<std::string> shownValues(int kind, const void* item)
{
    std::vector<std::string> values;
    for (const std::string& line : rnavItemLines(kind, item))
        values.push_back(rnavLineValue(line));
    return values;
}

// The store of the item with row (1 the first) holding the text, every other row as shown.
RNavStoreRefusal storeRow(int kind, void* item, int row, const std::string& text)
{
    // Both vectors start equal, so the replaced row is the only possible edit. Row 0 or a row past
    // the end makes at() throw, which fails the test instead of writing outside the vector.
    const std::vector<std::string> shown = shownValues(kind, item);
    std::vector<std::string> values = shown;
    values.at(row - 1) = text;
    return rnavStoreItem(kind, item, shown, values);
}

std::string lineOf(int kind, const void* item, int row)
{
    return rnavItemLines(kind, item).at(row - 1);
}

// One record of every kind, zeroed.
struct Records {
    // The empty parentheses value-initialise each record, so a test can count on zero numbers and
    // empty strings in the fields it doesn't set.
    Records() : navaid(), waypoint(), holding(), airport(), runway(), region(), restrict(), procLeg(), routeLeg() {}

    GeoRefNavaid navaid;
    GeoRefWaypoint waypoint;
    GeoRefHolding holding;
    GndRefAirport airport;
    GndRefRunway runway;
    RNavRegion region;
    RNavRestrict restrict;
    RNavProcLeg procLeg;
    AirRefRouteLeg routeLeg;

    // Gives the record as the untyped pointer that the row functions take together with its kind.
    // The kind and the pointer must match, because a void pointer carries no type to check; an
    // unlisted kind gets the navaid.
    void* of(int kind)
    {
        switch (kind) {
        case RNAV_NAVAID: return &navaid;
        case RNAV_WAYPOINT: return &waypoint;
        case RNAV_HOLDING: return &holding;
        case RNAV_AIRPORT: return &airport;
        case RNAV_RUNWAY: return &runway;
        case RNAV_REGION: return &region;
        case RNAV_RESTRICT: return &restrict;
        case RNAV_PROC_LEG: return &procLeg;
        case RNAV_ROUTE_LEG: return &routeLeg;
        default: return &navaid;
        }
    }
};

class RNavItemRowsOnKsea : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // database that didn't open. The records are read only after process() has run.
        ASSERT_EQ(db.open(testPath("ARINC_RNAV").c_str()), 1);
        db.process();
    }
    RNavDb db;
};

TEST_F(RNavItemRowsOnKsea, EveryKindShowsItsRowsUnderItsCaption)
{
    // The containers and lists are checked before the table below is built, because its
    // initialisers already dereference their first elements.
    ASSERT_TRUE(db.geoRef() && db.gndRef() && db.airways() && db.spaces());
    ASSERT_GT(db.airways()->sids.nbElem(), 0);
    ASSERT_GT(db.airways()->enroutes.nbElem(), 0);
    GndRefRunway* runway = db.gndRef()->runways[0];
    RNavProcLeg* procLeg = db.airways()->sids[0]->legs[0];
    AirRefRouteLeg* routeLeg = db.airways()->enroutes[0]->legs[0];
    const struct {
        int kind;
        void* item;
        // The exact number of lines, so a row added to or taken from a kind's table shows up here.
        // Row numbers in the other tests depend on these positions.
        std::size_t rows;
        std::string caption;
        const char* firstKey;
    } kinds[] = {
        {RNAV_NAVAID, db.geoRef()->navaids[0], 17, std::string("Navaid: ") + db.geoRef()->navaids[0]->name,
         "Custom Area"},
        {RNAV_WAYPOINT, db.geoRef()->waypoints[0], 20, std::string("Waypoint: ") + db.geoRef()->waypoints[0]->name,
         "Custom Area"},
        {RNAV_HOLDING, db.geoRef()->holdings[0], 22, std::string("Holding: ") + db.geoRef()->holdings[0]->name,
         "Customer Area Code"},
        {RNAV_AIRPORT, db.findAirport("KSEA", "K1"), 28, "Airport: " + std::string(db.findAirport("KSEA", "K1")->name),
         "Customer Area Code"},
        {RNAV_RUNWAY, runway, 25, std::string("Runway: ") + runway->ident, "Customer Area Code"},
        {RNAV_REGION, db.spaces()->regions[0], 26, std::string("FIR/UIR: ") + db.spaces()->regions[0]->ident,
         "Customer Area Code"},
        {RNAV_RESTRICT, db.spaces()->restricts[0], 25,
         std::string("Restricted: ") + db.spaces()->restricts[0]->designation, "Customer Area Code"},
        {RNAV_PROC_LEG, procLeg, 40, std::string("Procedure: ") + procLeg->procIdent, "Customer Area Code"},
        {RNAV_ROUTE_LEG, routeLeg, 28, std::string("Route Leg: ") + routeLeg->routeIdent, "Customer Area Code"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        ASSERT_NE(k.item, nullptr);
        const std::vector<std::string> lines = rnavItemLines(k.kind, k.item);
        EXPECT_EQ(lines.size(), k.rows);
        EXPECT_EQ(rnavItemCaption(k.kind, k.item), k.caption);
        // Searching backwards from position 0 can only match at the start, so this is a "starts
        // with" test. The "=" is part of the prefix so that a longer key with the same beginning
        // doesn't pass.
        EXPECT_EQ(lines.front().rfind(std::string(k.firstKey) + "=", 0), 0u) << lines.front();
    }
    EXPECT_EQ(lineOf(RNAV_REGION, db.spaces()->regions[0], 26),
              "Number of Points=" + std::to_string(db.spaces()->regions[0]->points.nbElem()));
    EXPECT_EQ(lineOf(RNAV_NAVAID, db.findNavaid("BTG", "K1"), 4), "NBD Ident=BTG");
    EXPECT_EQ(lineOf(RNAV_AIRPORT, db.findAirport("KSEA", "K1"), 15).rfind("Recommanded VHS=", 0), 0u);
    // The prefix is 29 characters long, "=" included. Rows 20 and 35 carry the same key, so a row
    // has to be identified by its position and not by its key.
    EXPECT_EQ(lineOf(RNAV_PROC_LEG, procLeg, 20).substr(0, 29), "Recommended Navaid ICAO code=");
    EXPECT_EQ(lineOf(RNAV_PROC_LEG, procLeg, 35).substr(0, 29), "Recommended Navaid ICAO code=");
}

TEST(RNavItemRows, ValuesShowInTheFormatOfTheirType)
{
    Records r;
    // 112.3 has no exact float; the nearest one prints as 112.300003 with six decimals. 350.5 is
    // exact and prints with zeros only.
    r.navaid.frequency = 112.3f;
    EXPECT_EQ(lineOf(RNAV_NAVAID, &r.navaid, 7), "NDB Frequency=112.300003");
    r.navaid.frequency = 350.5f;
    EXPECT_EQ(lineOf(RNAV_NAVAID, &r.navaid, 7), "NDB Frequency=350.500000");
    // A zero character field gives an empty value, not a line with a null byte in it.
    EXPECT_EQ(lineOf(RNAV_WAYPOINT, &r.waypoint, 4), "Sub-Code=");
    r.waypoint.subCode = 'C';
    EXPECT_EQ(lineOf(RNAV_WAYPOINT, &r.waypoint, 4), "Sub-Code=C");
    // 34 characters and the terminator, 35 bytes in all, are copied; the size() + 1 brings the
    // terminator along.
    const std::string name(34, 'N');
    std::memcpy(r.navaid.name, name.c_str(), name.size() + 1);
    EXPECT_EQ(lineOf(RNAV_NAVAID, &r.navaid, 13), "NDB Name=" + name);
    EXPECT_EQ(rnavItemCaption(RNAV_NAVAID, &r.navaid), "Navaid: " + name);
    // A field without its terminator shows the field, never what follows it.
    std::memset(r.navaid.ident, 'I', sizeof r.navaid.ident);
    EXPECT_EQ(lineOf(RNAV_NAVAID, &r.navaid, 4), "NBD Ident=IIIIII");
    // The field is a float, but its row shows a whole number: 2.75 is cut to 2, not rounded to 3.
    r.procLeg.holdDistTime = 2.75f;
    EXPECT_EQ(lineOf(RNAV_PROC_LEG, &r.procLeg, 26), "Distance (NM)/Time (Min) from Hold=2");
    r.holding.contNr = -7;
    EXPECT_EQ(lineOf(RNAV_HOLDING, &r.holding, 9), "Continuous #=-7");

    // A real64 too large for the line is cut, never written past it.
    r.navaid.lat = 1e300;
    // Printed in full, 1e300 has 301 digits before the decimal point. The line keeps its first
    // kRNavLineSize - 1 characters, which leaves one place for the terminator.
    const std::string cut = lineOf(RNAV_NAVAID, &r.navaid, 9);
    EXPECT_EQ(cut.size(), kRNavLineSize - 1);
    EXPECT_EQ(cut.rfind("NBD Latitude=1000000", 0), 0u);

    // These kinds have no row table. They must give no lines and an empty caption even with a
    // valid pointer, and the item must not be read as some other type.
    for (int kind : std::vector<int>{RNAV_NONE, RNAV_ENROUTE, RNAV_SID, RNAV_STAR, RNAV_APPROACH, 9999}) {
        EXPECT_TRUE(rnavItemLines(kind, &r.navaid).empty()) << kind;
        EXPECT_EQ(rnavItemCaption(kind, &r.navaid), "") << kind;
    }
    EXPECT_TRUE(rnavItemLines(RNAV_NAVAID, nullptr).empty());
}

TEST(RNavItemRows, EachRowStoresByTheRuleOfItsType)
{
    // (kind, row, text) and the row as shown after the store.
    const struct {
        int kind;
        int row;
        // The text as typed. Whole-number rows skip leading blanks, take a sign and stop at the
        // first character that doesn't fit, so "1e3" gives 1 there but 1000 in a real-number row.
        // Text without a number gives 0, and a string is cut to its field less the terminator:
        // "ABCDEFG" becomes "ABCDE".
        const char* text;
        const char* shown;
    } cases[] = {
        {RNAV_NAVAID, 6, "  42abc", "Continuous #=42"},
        {RNAV_NAVAID, 6, "abc", "Continuous #=0"},
        {RNAV_NAVAID, 6, "1e3", "Continuous #=1"},
        {RNAV_NAVAID, 6, "-32768", "Continuous #=-32768"},
        {RNAV_NAVAID, 6, "+12", "Continuous #=12"},
        {RNAV_NAVAID, 6, "", "Continuous #=0"},
        {RNAV_NAVAID, 7, "1e3", "NDB Frequency=1000.000000"},
        {RNAV_NAVAID, 7, "3,5", "NDB Frequency=3.000000"},
        {RNAV_NAVAID, 7, "", "NDB Frequency=0.000000"},
        {RNAV_NAVAID, 9, " 47.25x", "NBD Latitude=47.250000"},
        {RNAV_NAVAID, 4, "ABCDEFG", "NBD Ident=ABCDE"},
        {RNAV_NAVAID, 4, "", "NBD Ident="},
        {RNAV_NAVAID, 8, "VORDMEX", "NBD Class=VORDM"},
        {RNAV_WAYPOINT, 4, "XYZ", "Sub-Code=X"},
        {RNAV_WAYPOINT, 4, "", "Sub-Code="},
        {RNAV_HOLDING, 9, "2.9", "Continuous #=2"},
        {RNAV_HOLDING, 9, "-2.9", "Continuous #=-2"},
        {RNAV_AIRPORT, 5, "12", "Continuous #=12"},
        {RNAV_PROC_LEG, 26, "2.5", "Distance (NM)/Time (Min) from Hold=2"},
        {RNAV_ROUTE_LEG, 25, "12000", "Maximum Altitude (Feet)=12000.000000"},
        {RNAV_ROUTE_LEG, 26, "4.5", "Fix Radius Transition (NM)=4.500000"},
        {RNAV_ROUTE_LEG, 18, "RNP10", "Required Nav Performance (NM)=RNP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " row " + std::to_string(c.row) + " <" + c.text + ">");
        // Fresh records for each case, with values that differ from the expected ones. "abc" must
        // turn 5 into 0 and an empty text must remove "OLD"; on a zeroed record these cases would
        // pass even if nothing were stored.
        Records r;
        r.navaid.contNr = 5;
        r.navaid.frequency = 9.0f;
        std::strcpy(r.navaid.ident, "OLD");
        void* item = r.of(c.kind);
        EXPECT_EQ(storeRow(c.kind, item, c.row, c.text).key, nullptr);
        EXPECT_EQ(lineOf(c.kind, item, c.row), c.shown);
    }

    Records r;
    // The field is filled to its last byte first, so the terminator found after the store must
    // have been written by it. Building the string with an explicit size compares all six bytes,
    // the terminator included.
    std::memset(r.navaid.ident, 'Q', sizeof r.navaid.ident);
    storeRow(RNAV_NAVAID, &r.navaid, 4, "ABCDEFG");
    EXPECT_EQ(std::string(r.navaid.ident, sizeof r.navaid.ident), std::string("ABCDE\0", 6));
    storeRow(RNAV_NAVAID, &r.navaid, 7, "113.90");
    EXPECT_EQ(r.navaid.frequency, 113.9f);
    storeRow(RNAV_HOLDING, &r.holding, 9, "-2.9");
    EXPECT_EQ(r.holding.contNr, -2);
    // The fraction is dropped on the way in as well: the float field itself holds 2.0 afterwards,
    // not 2.5 shown as 2.
    storeRow(RNAV_PROC_LEG, &r.procLeg, 26, "2.5");
    EXPECT_EQ(r.procLeg.holdDistTime, 2.0f);
    storeRow(RNAV_WAYPOINT, &r.waypoint, 4, "XYZ");
    EXPECT_EQ(r.waypoint.subCode, 'X');
    // A marker in another field of the same record: storing rows 25 and 26 must reach maxAlt and
    // fixRadius and leave minAlt2 at 77.
    r.routeLeg.minAlt2 = 77.0f;
    storeRow(RNAV_ROUTE_LEG, &r.routeLeg, 25, "9000");
    storeRow(RNAV_ROUTE_LEG, &r.routeLeg, 26, "3");
    EXPECT_EQ(r.routeLeg.maxAlt, 9000.0f);
    EXPECT_EQ(r.routeLeg.fixRadius, 3.0f);
    EXPECT_EQ(r.routeLeg.minAlt2, 77.0f);
}

TEST(RNavItemRows, AnInt16OutOfRangeIsRefusedAndNothingIsWritten)
{
    const struct {
        int kind;
        int row;
        // Values just outside -32768 to 32767, one too long for a 64-bit integer, and one with a
        // fraction. The limit depends on the row's type: 1e999 is too large for a double, while
        // 1e39 fits a double but not a float, whose maximum is about 3.4e38.
        const char* text;
        const char* key;
    } cases[] = {
        {RNAV_NAVAID, 6, "70000", "Continuous #"},
        {RNAV_NAVAID, 6, "-32769", "Continuous #"},
        {RNAV_NAVAID, 6, "99999999999999999999999", "Continuous #"},
        {RNAV_HOLDING, 9, "40000.5", "Continuous #"},
        {RNAV_REGION, 5, "32768", "Sequential Number"},
        {RNAV_NAVAID, 9, "1e999", "NBD Latitude"},
        {RNAV_NAVAID, 7, "1e39", "NDB Frequency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Records r;
        // A non-zero start value makes a store of 0, or of a number wrapped to 16 bits, visible in
        // the comparison at the end.
        r.navaid.contNr = 7;
        r.holding.contNr = 7;
        r.region.seqNr = 7;
        void* item = r.of(c.kind);
        const std::vector<std::string> shown = shownValues(c.kind, item);
        std::vector<std::string> values = shown;
        // A valid edit in row 1, ahead of the bad row. It may not be written either, so the values
        // have to be checked as a whole before the first one is stored.
        values[0] = "NEW";
        values.at(c.row - 1) = c.text;
        const RNavStoreRefusal refusal = rnavStoreItem(c.kind, item, shown, values);
        ASSERT_NE(refusal.key, nullptr);
        EXPECT_STREQ(refusal.key, c.key);
        EXPECT_EQ(shownValues(c.kind, item), shown) << "nothing written, not even row 1";
    }
}

TEST(RNavItemRows, RowsShownOnlyAndUneditedRowsKeepEveryByte)
{
    Records r;
    // More digits than the six decimals shown. Reading the shown "47.123457" back would change the
    // field, so a row whose value equals the shown one must be skipped, not parsed and stored
    // again.
    r.navaid.lat = 47.123456789012;
    r.navaid.lon = -122.987654321098;
    r.navaid.fileRecord = 11;
    r.navaid.fileCycle = 12;
    std::strcpy(r.navaid.icao, "K1");
    GeoRefNavaid before = r.navaid;
    const std::vector<std::string> shown = shownValues(RNAV_NAVAID, &r.navaid);
    EXPECT_EQ(rnavStoreItem(RNAV_NAVAID, &r.navaid, shown, shown).key, nullptr);
    EXPECT_EQ(std::memcmp(&before, &r.navaid, sizeof before), 0) << "a store without edits changes nothing";

    std::vector<std::string> typed = shown;
    // Indexes 15 and 16 are rows 16 and 17, the last two of the navaid. They are for showing only:
    // the typed values are ignored without a refusal.
    typed[15] = "99";
    typed[16] = "98";
    rnavStoreItem(RNAV_NAVAID, &r.navaid, shown, typed);
    EXPECT_EQ(r.navaid.fileRecord, 11);
    EXPECT_EQ(r.navaid.fileCycle, 12);

    const std::vector<std::string> regionShown = shownValues(RNAV_REGION, &r.region);
    std::vector<std::string> regionTyped = regionShown;
    // Rows 24 to 26 of the region behave the same way; the last one is the number of points, which
    // follows from the list of points and can't be typed.
    regionTyped[23] = "5";
    regionTyped[24] = "6";
    regionTyped[25] = "7";
    rnavStoreItem(RNAV_REGION, &r.region, regionShown, regionTyped);
    EXPECT_EQ(shownValues(RNAV_REGION, &r.region), regionShown);

    // A kind without a table stores nothing, whatever the values.
    typed[0] = "XXXX";
    before = r.navaid;
    rnavStoreItem(RNAV_NONE, &r.navaid, shown, typed);
    EXPECT_EQ(std::memcmp(&before, &r.navaid, sizeof before), 0);
}

TEST(RNavItemRows, TheStoreRemembersTheIcaoCodeThatTheShowingFillsIn)
{
    // The remembered code outlives a single test, and stores made by earlier tests in the same
    // process may have set it.
    rnavForgetIcaoCode();
    Records r;
    // The field holds two characters, so "ABCD" is stored as "AB". The memory takes the code as
    // stored, not as typed.
    storeRow(RNAV_NAVAID, &r.navaid, 5, "ABCD");
    EXPECT_STREQ(r.navaid.icao, "AB");
    EXPECT_STREQ(rnavLastIcaoCode(), "AB");

    rnavFillIcaoCode(RNAV_WAYPOINT, &r.waypoint);
    EXPECT_STREQ(r.waypoint.icao, "AB");
    std::strcpy(r.holding.icao, "K7");
    rnavFillIcaoCode(RNAV_HOLDING, &r.holding);
    EXPECT_STREQ(r.holding.icao, "K7") << "a code already there stays";
    // Storing a restrictive area does set the memory, as the end of this test shows, but filling
    // leaves the area's own code alone.
    rnavFillIcaoCode(RNAV_RESTRICT, &r.restrict);
    EXPECT_STREQ(r.restrict.icao, "") << "only navaids, waypoints, holdings and airports are filled";

    // A runway remembers its airport's code; regions, legs and empty codes leave the memory.
    std::strcpy(r.runway.airportIcao, "CY");
    // The edited row isn't the code itself. Storing another row of the runway is enough to
    // remember the airport code already in the record.
    storeRow(RNAV_RUNWAY, &r.runway, 1, "AREA");
    EXPECT_STREQ(rnavLastIcaoCode(), "CY");
    storeRow(RNAV_REGION, &r.region, 1, "AREA");
    storeRow(RNAV_PROC_LEG, &r.procLeg, 4, "ZZ");
    storeRow(RNAV_ROUTE_LEG, &r.routeLeg, 5, "ZZ");
    storeRow(RNAV_AIRPORT, &r.airport, 3, "");
    EXPECT_STREQ(rnavLastIcaoCode(), "CY");
    // A code other than "CY" proves that the memory still follows stores after the four that had
    // to leave it unchanged.
    storeRow(RNAV_RESTRICT, &r.restrict, 2, "LF");
    EXPECT_STREQ(rnavLastIcaoCode(), "LF");

    rnavForgetIcaoCode();
    EXPECT_STREQ(rnavLastIcaoCode(), "");
    // With nothing remembered, filling has nothing to give and the empty code stays empty.
    GeoRefWaypoint empty = GeoRefWaypoint();
    rnavFillIcaoCode(RNAV_WAYPOINT, &empty);
    EXPECT_STREQ(empty.icao, "");
}

} // namespace
