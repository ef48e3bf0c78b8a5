/*
 * Checks a single flight point: the exact text of its record, the older forms of that record, its
 * two-letter codes, its link to the navigation database, and its selection, copying and
 * forgetting. Records are built from the base part plus the point's own lines, so a test can drop,
 * lengthen or spoil one line and look at both the load result and the log. The database tests
 * share a fixture that opens and processes the ARINC data first, then relink points standing at
 * one known position. Records added by one row stay in that database for the following rows, which
 * is why the invented names differ.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "TestPaths.h"
#include "tests/database/TestSupport.h"
#include "FlightFixture.h"
#include "core/FormatVersion.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/FlightPoint.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/RNavDb.h"

namespace {

// A point with a value in every field of its record.
void fillEveryField(FlightPoint& p)
{
    p.setName("ANVIL");
    p.terminator = PT_FD;
    p.overfly = 1;
    p.procedure = 113;
    p.way = -1;
    // The height is 0 because the record stores just the first two coordinates of termPos; another
    // value would be lost on reading.
    p.termPos = WCoord(100.5, 200.25, 0);
    p.termDistance = 1852;
    p.termBearing = 1.5f;
    p.termRadius = 120.5f;
    p.termAltitude = 914.4f;
    std::strcpy(p.icao, "K1");
    // The space is there on purpose, as in the remark: a record cannot hold it as it is and writes
    // @ instead.
    std::strcpy(p.desc, "APPR I16R");
    std::strcpy(p.runway, "16R");
    std::strcpy(p.SidStar, "I16R");
    std::strcpy(p.via, "RW27");
    p.pos = WCoord(-13615000.25, 5283000.5, 914.4);
    p.frequency = 116.8f;
    p.speed = 128.611f;
    p.track = 0.5f;
    p.distance = 5000;
    p.altitude = 914.4f;
    p.eta = 60;
    p.refKind = RNAV_NAVAID;
    p.setRemark("a b");
}

std::string pointRecord(FlightPoint& p)
{
    return written([&](FILE* f) { p.save(f); });
}

// The base record of a point of that type id.
std::string pointBase(int version, int type)
{
    PlanOnList owner;
    FlightPoint p(&owner.plan);
    p.setName("ANVIL");
    // In the oldest records the base part's type id carries the reference kind, so the caller can
    // choose it.
    p.type = type;
    return baseRecord(p, version);
}

// The position part of a record takes three lines, the first of which holds the coordinates.
const std::string kPosLines = "10.000000\t20.000000\t30.000000\n0\t24\t78\n0.000000\n";

} // namespace

TEST(FlightPoint, RecordWritesItsSevenLinesAndReadsBackToTheSameBytes)
{
    PlanOnList owner;
    FlightPoint p(&owner.plan);
    fillEveryField(p);
    const std::string bytes = pointRecord(p);
    // The qualified call writes the base part alone, so its length tells where the point's own
    // lines begin.
    const std::string base = written([&](FILE* f) { p.BaseObj::save(f); });
    ASSERT_EQ(bytes.compare(0, base.size(), base), 0);
    // Float members show their rounding in six decimals, 914.4 becoming 914.400024, while the
    // double in pos prints as 914.400000. The value after the two terminator coordinates is
    // already termDistance, and the final 2301 is the reference kind.
    EXPECT_EQ(bytes.substr(base.size()),
              "5\t1\t113\t-1\n"
              "100.500000\t200.250000\t1852.000000\t1.500000\t120.500000\t914.400024\n"
              "K1\nAPPR@I16R\n16R\nI16R\nRW27\n"
              "-13615000.250000\t5283000.500000\t914.400000\n0\t24\t78\n0.000000\n"
              "116.800003\t128.610992\t0.500000\n"
              "5000.000000\t914.400024\t60.000000\t2301\n"
              "a@b\n");

    FlightPoint read(&owner.plan);
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, kFormatVersion), 1);
    EXPECT_STREQ(read.remark(), "a b");
    EXPECT_STREQ(read.desc, "APPR I16R");
    EXPECT_EQ(pointRecord(read), bytes);

    FlightPoint bare(&owner.plan);
    bare.setName("ANVIL");
    const std::string none = pointRecord(bare);
    EXPECT_EQ(none.substr(none.size() - 5), "NULL\n");
    FlightPoint back(&owner.plan);
    // The earlier remark shows that a NULL line clears what the point held and is not just
    // skipped.
    back.setRemark("old");
    FileOf noneFile(none);
    ASSERT_EQ(back.load(noneFile, kFormatVersion), 1);
    EXPECT_EQ(back.remark(), nullptr);
}

TEST(FlightPoint, VersionGatesReadTheFieldsTheirFilesHold)
{
    // From the newest row down, one thing goes at a time: the terminator radius, the transition
    // line, and the kind at the end of the distance line. At 295 the kind is then 2300, at 294 it
    // is taken from the type id in the base part. A missing radius reads as 0 and the altitude
    // behind it must still be 6.
    const struct {
        int version;
        std::string line2;
        bool via;
        std::string line6;
        int readType;
        float termRadius;
        int refKind;
    } rows[] = {
        {490, "1\t2\t3\t4\t5\t6\n", true, "7\t8\t9\t2302\n", 121, 5, 2302},
        {487, "1\t2\t3\t4\t6\n", true, "7\t8\t9\t2302\n", 121, 0, 2302},
        {300, "1\t2\t3\t4\t6\n", false, "7\t8\t9\t2302\n", 121, 0, 2302},
        {295, "1\t2\t3\t4\t6\n", false, "7\t8\t9\n", 121, 0, 2300},
        {294, "1\t2\t3\t4\t6\n", false, "7\t8\t9\n", 2301, 0, 2301},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        const std::string record = pointBase(row.version, row.readType) + "1\t0\t0\t1\n" + row.line2
                                   + "K1\nDESC\n16R\nSID1\n" + (row.via ? "RW27\n" : "") + kPosLines
                                   + "0\t100\t0.5\n" + row.line6 + "NULL\n";
        PlanOnList owner;
        FlightPoint p(&owner.plan);
        // Stale values of another coordinate kind: loading must replace the whole position, so the
        // height becomes 0 and the kind WC_XYZ, although the record names neither.
        p.termPos = WCoord(WC_LLA, 9, 9, 9);
        FileOf file(record);
        ASSERT_EQ(p.load(file, row.version), 1);
        // Even when the base part held 2301, the object ends up with the type of a flight point.
        EXPECT_EQ(p.type, FlightPoint::kType);
        EXPECT_EQ(p.refKind, row.refKind);
        EXPECT_EQ(p.termPos.x, 1);
        EXPECT_EQ(p.termPos.y, 2);
        EXPECT_EQ(p.termPos.z, 0);
        EXPECT_EQ(p.termPos.kind, WC_XYZ);
        EXPECT_EQ(p.termDistance, 3);
        EXPECT_EQ(p.termBearing, 4);
        EXPECT_EQ(p.termRadius, row.termRadius);
        EXPECT_EQ(p.termAltitude, 6);
        EXPECT_STREQ(p.SidStar, "SID1");
        EXPECT_STREQ(p.via, row.via ? "RW27" : "");
        EXPECT_EQ(p.pos.x, 10);
        EXPECT_EQ(p.speed, 100);
        EXPECT_EQ(p.eta, 9);
    }
}

TEST(FlightPoint, CodesReadAndSetByTheirTwoLetters)
{
    PlanOnList owner;
    FlightPoint p(&owner.plan);
    // Case does not matter in setCode or isCode. An unknown pair such as XX leaves the code as it
    // was.
    p.setCode("tf");
    EXPECT_EQ(p.terminator, PT_TF);
    p.setCode("XX");
    EXPECT_EQ(p.terminator, PT_TF);
    EXPECT_STREQ(FlightPoint::codeText(23), "??");
    EXPECT_STREQ(FlightPoint::codeText(-1), "??");
    p.setCode("HM");
    EXPECT_EQ(p.terminator, 22);
    // Records store the number and not the letters, so moving an entry of the table would change
    // the meaning of saved plans. These pairs hold the numbers in place.
    EXPECT_STREQ(FlightPoint::codeText(9), "HA");
    EXPECT_STREQ(FlightPoint::codeText(10), "HF");
    EXPECT_STREQ(FlightPoint::codeText(12), "DF");
    EXPECT_STREQ(FlightPoint::codeText(21), "VM");
    p.terminator = PT_IF;
    EXPECT_EQ(p.isCode("if"), 1);
    EXPECT_EQ(p.isCode("TF"), 0);
    for (int code = 0; code <= PT_HM; ++code) {
        p.terminator = code;
        // RF is the one code that gives 0. Relinking, tested below, sets termPos to the point's
        // position for a TF point and leaves it alone for an RF arc.
        EXPECT_EQ(p.keepsTermPos(), code == PT_RF ? 0 : 1) << code;
    }
}

TEST(FlightPoint, RunwayPointsTakeTheirRunwayFromTheirName)
{
    const struct {
        const char* name;
        const char* runway;
    } rows[] = {{"RW27L", "27L"}, {" RW09", "09"}, {"09R", "09R"}};
    for (const auto& row : rows) {
        PlanOnList owner;
        FlightPoint p(&owner.plan);
        // Copied straight into the name, so that the leading space of " RW09" is there as given.
        // The space and the RW are dropped, and a name without RW is taken whole.
        std::strcpy(p.name, row.name);
        p.runwayFromName();
        EXPECT_STREQ(p.runway, row.runway) << row.name;
    }

    PlanOnList owner;
    FlightPoint p(&owner.plan);
    p.setName("RW27L");
    // The saved runway is empty, so the 27L after loading can only come from the name: load
    // derives it for points of this kind.
    p.refKind = RNAV_RUNWAY;
    FlightPoint read(&owner.plan);
    FileOf file(pointRecord(p));
    ASSERT_EQ(read.load(file, kFormatVersion), 1);
    EXPECT_STREQ(read.runway, "27L");
}

// Opens the database and processes it before a test relinks anything. If it cannot be opened, the
// assertion ends the test there. The plan is declared after the list and the database it refers
// to, and so is destroyed before them.
class FlightPointOnKsea : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(db.open(testPath("ARINC_RNAV").c_str()), 1);
        db.process();
        plan.rnav = &db;
    }

    // The point refers to the plan but is not in its list, so the test owns it through the
    // unique_ptr.
    std::unique_ptr<FlightPoint> point(int kind, const char* name, const char* icao)
    {
        auto p = std::make_unique<FlightPoint>(&plan);
        p->setName(name);
        std::strcpy(p->icao, icao);
        p->refKind = kind;
        p->terminator = PT_TF;
        p->pos = flatAt(47.5, -122.25);
        return p;
    }

    RNavDb db;
    FPlanList list;
    FlightPlan plan{&list, nullptr, 0, 0, "Plan_1"};
};

TEST_F(FlightPointOnKsea, RelinkRepairsMissingRecordsAndUpdateTakesTheirPositions)
{
    const GeoRefNavaid* known = db.geoRef()->navaids[0];
    // Taken as a copy before the rows run, so the expected value does not depend on what a later
    // relink does to the record.
    const WCoord knownAt = known->link.world;
    const GndRefAirport* ksea = db.findAirport("KSEA", "K1");
    ASSERT_NE(ksea, nullptr);
    const GndRefRunway* r16l = db.findRunway("16L", "KSEA", "K1");
    ASSERT_NE(r16l, nullptr);
    const WCoord at = flatAt(47.5, -122.25);

    // A missing record is added at the point's own position, logged and counted. A missing holding
    // counts 2, as both the holding and its fix are added, though just the fix is logged. With
    // force the point keeps its own position even if the navaid exists. An airport takes the
    // position of its runway, or its own if the runway is not found.
    const struct {
        const char* what;
        int kind;
        const char* name;
        const char* icao;
        const char* runway;
        int force;
        std::string log;
        int repairs;
        std::function<WCoord()> expected;
    } rows[] = {
        {"missing navaid", RNAV_NAVAID, "ZZNAV", "K1", "", 0, "Plan_1: Fixing missing Navaid <ZZNAV>\n", 1,
         [&] { return flatAt(at.getLat(), at.getLon()); }},
        {"existing navaid", RNAV_NAVAID, known->ident, known->icao, "", 0, "", 0, [&] { return knownAt; }},
        {"forced navaid", RNAV_NAVAID, known->ident, known->icao, "", 1, "", 0,
         [&] { return flatAt(at.getLat(), at.getLon()); }},
        {"missing waypoint", RNAV_WAYPOINT, "ZZWPT", "K1", "", 0, "Plan_1: Fixing missing Waypoint <ZZWPT>\n", 1,
         [&] { return flatAt(at.getLat(), at.getLon()); }},
        {"missing holding and fix", RNAV_HOLDING, "ZZHLD", "K1", "", 0, "Plan_1: Fixing missing Fix <ZZHLD>\n", 2,
         [&] { return at; }},
        {"airport runway", RNAV_AIRPORT, "KSEA", "K1", "16L", 0, "", 0, [&] { return r16l->link.world; }},
        {"airport, no runway", RNAV_AIRPORT, "KSEA", "K1", "99", 0, "Cannot findRunway(99, KSEA)!\n", 0,
         [&] { return ksea->link.world; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GuiLogCapture log;
        auto p = point(row.kind, row.name, row.icao);
        std::strcpy(p->runway, row.runway);
        // The count lives on the list and grows over the rows, so the difference is what this row
        // added.
        const int before = list.repairCount;
        p->relink(&db, row.force);
        EXPECT_EQ(log.text(), row.log);
        EXPECT_EQ(list.repairCount - before, row.repairs);
        ASSERT_NE(p->link, nullptr);
        // Worked out after relink. The added records keep latitude and longitude, so a position
        // goes to degrees and back, and the comparison allows 1e-3.
        const WCoord want = row.expected();
        EXPECT_NEAR(p->pos.x, want.x, 1e-3);
        EXPECT_NEAR(p->pos.y, want.y, 1e-3);
        EXPECT_EQ(p->termPos.x, p->pos.x);
        EXPECT_EQ(p->termPos.y, p->pos.y);
        EXPECT_EQ(p->checkWarnings(), nullptr);
    }
    const GeoRefNavaid* added = db.findNavaid("ZZNAV", "K1");
    ASSERT_NE(added, nullptr);
    EXPECT_NEAR(added->lat, 47.5, 1e-9);
    EXPECT_NEAR(added->lon, -122.25, 1e-9);
    EXPECT_EQ(added->link.world.kind, WC_XYZ);
    // Both records of the holding row exist under the same name, which accounts for its two
    // repairs.
    EXPECT_NE(db.findHolding("ZZHLD", "K1"), nullptr);
    EXPECT_NE(db.findNavaid("ZZHLD", "K1"), nullptr);
}

TEST_F(FlightPointOnKsea, AnArcKeepsItsCentreAndAFreePositionIsReportedOnEveryRelink)
{
    auto arc = point(RNAV_AIRPORT, "KSEA", "K1");
    arc->terminator = PT_RF;
    // An arc's centre is not the point's own position; overwriting it on relink, as happens for TF
    // points, would lose the shape of the leg.
    arc->termPos = WCoord(5, 6, 0);
    arc->relink(&db, 0);
    EXPECT_EQ(arc->termPos.x, 5);

    auto free = point(RNAV_NONE, "FREE1", "");
    const WCoord at = free->pos;
    // A point without a reference kind stays unlinked, so the second pass must report it again. A
    // fresh capture per pass keeps the two logs apart.
    for (int pass = 0; pass < 2; ++pass) {
        GuiLogCapture log;
        free->relink(&db, 0);
        EXPECT_EQ(log.text(), "Error: FlightPoint::update() type 2300 not processed!\n");
    }
    EXPECT_EQ(free->pos.x, at.x);
    EXPECT_EQ(free->link, nullptr);
    EXPECT_STREQ(free->checkWarnings(), "FlightPoint FREE1 unknown!");
    // An address that is not null is enough to get past the check for an unknown point and reach
    // the one on the kind, which 2310 fails.
    free->link = &db;
    free->refKind = 2310;
    EXPECT_STREQ(free->checkWarnings(), "FlightPoint FREE1 has wrong type!");
}

TEST(FlightPoint, HitTestForgetAndCopy)
{
    PlanOnList owner;
    FlightPoint p(&owner.plan);
    p.posScreen[0] = 100;
    p.posScreen[1] = 200;
    // Six pixels off in both directions at once is still a hit, so the reach is measured along
    // each axis and not as a straight distance. Seven on one axis misses, and a miss selects
    // nothing.
    EXPECT_EQ(p.pointedBy(106, 194, 0), &p);
    EXPECT_EQ(p.selected, 1);
    p.unselect();
    EXPECT_EQ(p.selected, 0);
    EXPECT_EQ(p.pointedBy(107, 200, 0), nullptr);
    EXPECT_EQ(p.pointedBy(100, 193, 0), nullptr);
    EXPECT_EQ(p.selected, 0);
    // The point lies within this rectangle, but a flight point does not take part in rectangle
    // selection.
    EXPECT_EQ(p.selectInRect(0, 0, 1000, 1000), 0);

    int record = 0;
    int other = 0;
    fillEveryField(p);
    p.link = &record;
    // An address other than the point's link changes nothing, so the texts stay too.
    EXPECT_EQ(p.forget(&other), 0);
    EXPECT_STREQ(p.icao, "K1");

    std::unique_ptr<FlightPoint> copy(p.clone());
    EXPECT_EQ(copy->plan, &owner.plan);
    // The copy shares the link and the plan but has its own remark text. That is why clearing the
    // original's remark at the end leaves the copy's readable.
    EXPECT_EQ(copy->link, &record);
    EXPECT_EQ(copy->termRadius, 120.5f);
    ASSERT_NE(copy->remark(), nullptr);
    EXPECT_NE(copy->remark(), p.remark());
    EXPECT_STREQ(copy->remark(), "a b");

    // Losing the record also empties the five texts that described it.
    EXPECT_EQ(p.forget(&record), 1);
    EXPECT_EQ(p.link, nullptr);
    for (const char* text : {p.icao, p.desc, p.runway, p.SidStar, p.via})
        EXPECT_STREQ(text, "");
    p.id = 4;
    EXPECT_EQ(p.findByIdOnly(4), &p);
    EXPECT_EQ(p.findByIdOnly(3), nullptr);
    p.setRemark(nullptr);
    EXPECT_STREQ(copy->remark(), "a b");
}

TEST(FlightPoint, HostileRecordsAreCutOrRefusedWithTheirPlace)
{
    PlanOnList owner;
    FlightPoint good(&owner.plan);
    fillEveryField(good);
    const std::string record = pointRecord(good);
    const std::string base = written([&](FILE* f) { good.BaseObj::save(f); });
    // The point's own lines, without the base part. The five text lines start at K1 and end where
    // the position begins, and that stretch is swapped for the long texts.
    const std::string tail = record.substr(base.size());
    const std::size_t textsAt = tail.find("K1\n");

    const std::string name(90, 'N');
    // Each text is longer than its field: 9 for a code of 4, 30 for 19, 12 for 9, 20 for 14 and 20
    // for 15.
    const std::string longTexts = std::string(9, 'I') + "\n" + std::string(30, 'D') + "\n" + std::string(12, 'R')
                                  + "\n" + std::string(20, 'S') + "\n" + std::string(20, 'V') + "\n";
    std::string cut = base;
    cut.replace(cut.find("ANVIL"), 5, name);
    cut += tail.substr(0, textsAt) + longTexts + tail.substr(tail.find("-13615000"));
    {
        GuiLogCapture log;
        FlightPoint p(&owner.plan);
        FileOf file(cut);
        // Long texts are cut, not refused. The log must name every field that lost characters.
        ASSERT_EQ(p.load(file, kFormatVersion), 1) << log.text();
        EXPECT_EQ(std::strlen(p.name), 79u);
        EXPECT_EQ(std::strlen(p.icao), 4u);
        EXPECT_EQ(std::strlen(p.desc), 19u);
        EXPECT_EQ(std::strlen(p.runway), 9u);
        EXPECT_EQ(std::strlen(p.SidStar), 14u);
        EXPECT_EQ(std::strlen(p.via), 15u);
        const std::string text = log.text();
        for (const char* what : {"name <", "ICAO code", "description", "runway", "procedure", "transition"})
            EXPECT_NE(text.find(what), std::string::npos) << what << "\n" << text;
        // The position follows the long texts, so the right value shows that the rest of a cut
        // line was skipped and not read as the next one.
        EXPECT_EQ(p.pos.x, good.pos.x);
    }

    // Every line end of the point's own lines: the record stops there.
    for (std::size_t end = base.size() - 1; end < record.size() - 1; end = record.find('\n', end + 1)) {
        SCOPED_TRACE(end);
        GuiLogCapture log;
        FlightPoint p(&owner.plan);
        // The first pass holds the base part alone, the last one lacks just the remark line. A
        // record ending after a complete line is still refused.
        FileOf file(record.substr(0, end + 1));
        EXPECT_EQ(p.load(file, kFormatVersion), 0);
        EXPECT_NE(log.text().find(":"), std::string::npos);
        EXPECT_NE(log.text().find("cannot read"), std::string::npos) << log.text();
    }
    {
        GuiLogCapture log;
        std::string bad = record;
        // The line is there but its first number is not one, so the load fails and the log names
        // the values expected on that line.
        bad.replace(bad.find("116.800003"), 10, "abc");
        FlightPoint p(&owner.plan);
        FileOf file(bad);
        EXPECT_EQ(p.load(file, kFormatVersion), 0);
        EXPECT_NE(log.text().find("frequency, speed and track"), std::string::npos) << log.text();
    }

    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // German uses a comma as decimal sign. Number reading that follows the locale would stop at
    // the point and turn 120.5 into 120, and writing would put commas into the file.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    FlightPoint german(&owner.plan);
    FileOf file(record);
    const int read = german.load(file, kFormatVersion);
    const std::string again = pointRecord(german);
    // Reading and writing are both done by now, and the old locale is back before the results are
    // checked.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(read, 1);
    EXPECT_EQ(german.termRadius, 120.5f);
    EXPECT_EQ(again, record);
}
