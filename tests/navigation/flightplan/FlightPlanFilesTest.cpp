/*
 * Checks how flight plans are saved and loaded in the native .fpl record, the XML exchange file,
 * the simplified .txt list and, for reading, the X-Plane .fms route. The PlanFiles fixture
 * supplies a temporary data folder, an opened navigation database, scripted message answers and a
 * captured log. A typical test builds a plan with addPoint(), writes it or prepares bytes by hand,
 * reads them into another plan and compares names, links, positions and log text. Writers and
 * readers answer 1 for success and 0 for a refusal or failure, and readFms() answers -1 when
 * points were read but some found no record. Plans made with a null database show what reading
 * alone gives, while plans given db also show the linking to its records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/SqlFixtures.h"
#include "tests/database/TestSupport.h"
#include "FlightFixture.h"
#include "core/Environment.h"
#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "navigation/NavUnits.h"
#include "navigation/rnav/RNavDb.h"

namespace {

std::string planFixture(const char* name)
{
    return fixturePath() + "/" + name;
}

// Changes the first occurrence and leaves later ones as they are, so replacing <icao>K1</icao> in
// plan2.xml touches KSEA and not SEA. A missing pattern fails the test but still returns the
// unchanged text, because the function is called while row tables are being built.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> names(const FlightPlan& plan)
{
    std::vector<std::string> out;
    for (const FlightPoint* p : plan.points)
        out.emplace_back(p->name);
    return out;
}

std::vector<int> kinds(const FlightPlan& plan)
{
    std::vector<int> out;
    for (const FlightPoint* p : plan.points)
        out.push_back(p->refKind);
    return out;
}

// Appends a point at a position given in degrees, stored as flat coordinates with the height in
// metres as z. The height goes into the position alone, so a test that needs an altitude or a
// speed sets it on the returned point.
FlightPoint* addPoint(FlightPlan& plan, const char* name, int kind, double lat, double lon, double height = 0)
{
    auto* p = new FlightPoint(&plan);
    p->setName(name);
    p->refKind = kind;
    // The count is read before the point is added, so the first point of a plan gets PT_IF and the
    // later ones PT_TF.
    p->terminator = plan.points.nbElem() == 0 ? PT_IF : PT_TF;
    p->pos = flatAt(lat, lon);
    p->pos.z = height;
    // Copied after z is set, so that the terminator position carries the height too.
    p->termPos = p->pos;
    plan.points.addElem(p, 0);
    return p;
}

// The plan of the hand-made exchange file plan2.xml.
void planOfTwo(FlightPlan& plan)
{
    plan.x = 120;
    plan.y = 80;
    // Red is the lowest byte: 0x00336699 has red 0x99, green 0x66 and blue 0x33, which the
    // exchange file spells 996633.
    plan.colour = 0x00336699;
    FlightPoint* ksea = addPoint(plan, "KSEA", RNAV_AIRPORT, 47.449, -122.309, 131.5);
    std::strcpy(ksea->icao, "K1");
    std::strcpy(ksea->desc, "departure");
    std::strcpy(ksea->runway, "16L");
    ksea->way = 1;
    ksea->speed = 77.25f;
    ksea->track = 0.25f;
    ksea->distance = 1234.5f;
    ksea->altitude = 300.5f;
    ksea->eta = 16;
    FlightPoint* sea = addPoint(plan, "SEA", RNAV_NAVAID, 47.435, -122.31);
    std::strcpy(sea->icao, "K1");
    std::strcpy(sea->desc, "VOR");
    sea->way = -1;
    sea->termDistance = 2.5f;
    sea->termBearing = 1.75f;
    sea->termAltitude = 1500;
    sea->overfly = 1;
    sea->frequency = 116.25f;
    sea->speed = 128.5f;
    sea->altitude = 900;
    sea->eta = -1;
    // The ampersand makes the writer escape the text and the reader turn it back, which a plain
    // remark would not show.
    sea->setRemark("tune & identify");
}

// A data folder of the test's own, set before the test reads it.
struct OwnDataFolder {
    TempDir data;
    // Declared after data because its initialiser reads data.path(); members are built in the
    // order of their declaration.
    EnvironmentValue variable{"BRINDLEX_DATA", data.path().c_str()};
};

// OwnDataFolder is the first base, so the environment variable is in place before the test base
// and the members below are built, and the folder outlives them all on the way down.
class PlanFiles : public OwnDataFolder, public ::testing::Test {
protected:
    ~PlanFiles() override { freeGlobalStrings(); }

    void SetUp() override
    {
        // The strings are released before getDataDir() is asked, at a point where BRINDLEX_DATA
        // already names this test's folder. The tests rely on that answer when they look for files
        // under shared.
        freeGlobalStrings();
        std::filesystem::create_directories(std::string(getDataDir()) + "/shared");
        std::filesystem::create_directories(dir.file("plans"));
        // A fatal failure in SetUp() keeps the test body from running, so no test works on a
        // database that did not open.
        ASSERT_EQ(db.open(testPath("ARINC_RNAV").c_str()), 1);
        db.process();
    }

    std::string file(const char* name) const { return dir.file(name); }
    // The native record as bytes, without a file. Comparing two of these shows whether a refused
    // load changed anything that the record holds.
    std::string planBytes(FlightPlan& p) { return written([&](FILE* f) { p.save(f); }); }

    IdCounter ids;
    Running running;
    TempDir dir;
    MessageRecorder messages;
    GuiLogCapture log;
    RNavDb db;
    FPlanList list;
    // Last of the members because it takes the addresses of list and db: it is built after them
    // and destroyed before them.
    FlightPlan plan{&list, &db, 10, 20, "Plan_1"};
};

// Runs each writer twice on one name. The first call meets no file and must not ask; the second
// meets the file just written, gets the answer 0 and must leave it alone.
TEST_F(PlanFiles, EachWriterNamesItsFileAndAsksBeforeReplacingOne)
{
    addPoint(plan, "KSEA", RNAV_AIRPORT, 47.449, -122.309);
    // Turns the separators around the plans folder into backslashes and leaves the rest of the
    // path alone. The .xml ending is deliberate too: writeTxt() must still end up at plans/P2.txt.
    const std::string windowsName = replaced(file("plans/P2.xml"), "/plans/", "\\plans\\");
    // name is what the caller passes, file is where the bytes must land. P1.txt given to
    // writeFpl() becomes P1.fpl, and the bare P1 given to writeXml() goes to the shared folder of
    // the data directory with .xml added.
    const struct {
        std::string name;
        std::function<int(const char*)> write;
        std::string file;
        std::string firstLine;
    } rows[] = {
        {file("plans/P1.txt"), [&](const char* n) { return plan.writeFpl(n); }, file("plans/P1.fpl"), "119\t490"},
        {"P1", [&](const char* n) { return plan.writeXml(n); }, std::string(getDataDir()) + "/shared/P1.xml",
         "<FlightPlan>"},
        {windowsName, [&](const char* n) { return plan.writeTxt(n); }, file("plans/P2.txt"), "KSEA"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.write(row.name.c_str()), 1);
        const std::string bytes = fileBytes(row.file);
        EXPECT_EQ(bytes.substr(0, bytes.find('\n')), row.firstLine);
        EXPECT_TRUE(messages.messages.empty());

        // Scripts the answer 0 for the coming question, which makes the writer give up and answer
        // 0 itself.
        messages.script({{0, 0}});
        // The plan now differs from the saved one, so an overwrite despite the refusal would show
        // up in the byte comparison below.
        plan.points[0]->setName("KGEG");
        EXPECT_EQ(row.write(row.name.c_str()), 0);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Overwrite existing file:  " + row.file + "?");
        EXPECT_EQ(fileBytes(row.file), bytes);
        // The next row needs the old name, since the text file's expected first line is KSEA, and
        // an empty message list, since its first write must ask nothing.
        plan.points[0]->setName("KSEA");
        messages.messages.clear();
    }
}

TEST_F(PlanFiles, AFailedSaveAnswers0AndKeepsTheOldFile)
{
    addPoint(plan, "KSEA", RNAV_AIRPORT, 47.449, -122.309);
    const std::string target = file("plans/P1.txt");
    writeBytes(target, "old");
    // Takes away the right to write but not to read, so the content can still be compared after
    // the failed save.
    std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    // The question about overwriting is answered 1, so the 0 expected below comes from the write
    // that fails and not from a refusal.
    messages.script({{1, 0}});
    EXPECT_EQ(plan.writeTxt(target.c_str()), 0);
    EXPECT_EQ(fileBytes(target), "old");
    EXPECT_NE(log.text().find(target), std::string::npos);
}

// Saves, loads and saves again, then demands equal bytes, which covers the whole record without
// naming its fields. After that, input of other kinds must leave the loaded plan as it was.
TEST_F(PlanFiles, NativeFileRoundTripsAndRefusesOtherFiles)
{
    addPoint(plan, "KSEA", RNAV_AIRPORT, 47.449, -122.309)->speed = 60;
    addPoint(plan, "SEA", RNAV_NAVAID, 47.435, -122.31, 900)->frequency = 116.25f;
    addPoint(plan, "ANVIL", RNAV_WAYPOINT, 47.2, -122.0, 1500)->setRemark("over the sound");
    plan.fixAfterLoad();
    ASSERT_EQ(plan.writeFpl(file("P.fpl").c_str()), 1);
    const std::string first = fileBytes(file("P.fpl"));

    FlightPlan read(&list, &db, 0, 0, "Other");
    ASSERT_EQ(read.readFpl(file("P.fpl").c_str()), 1);
    // A load gives the plan an id of its own instead of taking over the one of the saved plan.
    EXPECT_NE(read.id, plan.id);
    EXPECT_EQ(names(read), names(plan));
    // The ids were just shown to differ, so they are made equal before the second save is compared
    // byte for byte with the first.
    read.id = plan.id;
    ASSERT_EQ(read.writeFpl(file("Q.fpl").c_str()), 1);
    EXPECT_EQ(fileBytes(file("Q.fpl")), first);

    const std::string kept = planBytes(read);
    const std::string record = first.substr(first.find('\n') + 1);
    const struct {
        const char* what;
        std::string source; // a fixture, or the bytes of the file
        bool isFixture;
    } rows[] = {
        {"another type", "120\t490\n" + record, false},
        {"a newer version", "119\t491\n" + record, false},
        {"a record cut short", "119\t490\n" + record.substr(0, record.size() / 2), false},
        {"an XML plan", planFixture("navdata/flightplans/garmin_basic.fpl"), true},
        {"an XML file of no plan", planFixture("navdata/flightplans/garmin_error_no_flightplan.fpl"), true},
        {"broken XML", planFixture("navdata/flightplans/garmin_error_syntax.fpl"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string target = file("R.fpl");
        writeBytes(target, row.isFixture ? fileBytes(row.source) : row.source);
        // Declared inside the loop, so that the message about the file is looked for in this row's
        // own capture; every row writes to the same file name.
        GuiLogCapture rowLog;
        EXPECT_EQ(read.readFpl(target.c_str()), 0);
        // A refusal has to leave the plan whole, also when the reader had already taken in half a
        // record.
        EXPECT_EQ(planBytes(read), kept);
        EXPECT_NE(rowLog.text().find(target), std::string::npos) << rowLog.text();
    }
    EXPECT_EQ(read.readFpl(file("missing.fpl").c_str()), 0);
    EXPECT_EQ(planBytes(read), kept);
}

// Tests writer and reader apart, both against the hand-made plan2.xml. An error made alike in both
// directions would pass a plain round trip but not this.
TEST_F(PlanFiles, ExchangeFileIsTheWritersLayoutAndReadsBackTheSamePlan)
{
    const std::string expected = fileBytes(planFixture("navigation/plan2.xml"));
    FlightPlan two(&list, nullptr, 0, 0, "Plan2");
    planOfTwo(two);
    ASSERT_EQ(two.writeXml(file("plan2.xml").c_str()), 1);
    EXPECT_EQ(fileBytes(file("plan2.xml")), expected);

    FlightPlan read(&list, nullptr, 0, 0, "Read");
    // The reader gets the fixture's bytes and not those the writer produced above. The copy is
    // called in.xml because the plan takes its name from the file.
    writeBytes(file("in.xml"), expected);
    ASSERT_EQ(read.readXml(file("in.xml").c_str()), 1);
    EXPECT_STREQ(read.name, "in");
    EXPECT_EQ(read.colour, 0x00336699u);
    EXPECT_EQ(read.x, 120);
    EXPECT_STREQ(read.points[1]->remark(), "tune & identify");
    // A point without a remark gives a null pointer and not an empty text.
    EXPECT_EQ(read.points[0]->remark(), nullptr);
    ASSERT_EQ(read.writeXml(file("again.xml").c_str()), 1);
    EXPECT_EQ(fileBytes(file("again.xml")), expected);
}

// Alters one detail of the good file per row. An accepted file adds its points behind HOME, so
// KSEA is point 1 and SEA point 2, while a refused one leaves HOME alone, which is the count of 1
// in those rows.
TEST_F(PlanFiles, ExchangeReaderTakesWhatTheFileHoldsAndNoMore)
{
    const std::string good = fileBytes(planFixture("navigation/plan2.xml"));
    // answer is what readXml() must return and check looks at the plan afterwards. In the row with
    // the huge count the reader stops at the end of the file and keeps HOME and the two points
    // present, 3 in all. In the row with the long text VHF OMNIDIRECTIONAL remains, which is 19
    // characters. An entity declaration refuses the file, while an undeclared entity stays as the
    // plain text &e;.
    const struct {
        const char* what;
        std::string bytes;
        int answer;
        std::function<void(const FlightPlan&)> check;
        const char* logged;
    } rows[] = {
        {"a way of 0", replaced(good, "<way>-1</way>", "<way>0</way>"), 1,
         [](const FlightPlan& p) { EXPECT_EQ(p.points[2]->way, 1); }, ""},
        {"a point without a name", replaced(good, "<Name>SEA</Name>", "<Name></Name>"), 1,
         [](const FlightPlan& p) { EXPECT_EQ(names(p), (std::vector<std::string>{"HOME", "KSEA"})); }, ""},
        {"a colour with '#'", replaced(good, "996633", "#ff0000"), 1,
         [](const FlightPlan& p) { EXPECT_EQ(p.colour, 0x000000FFu); }, ""},
        {"a count beyond the file", replaced(good, "<Count>2</Count>", "<Count>2147483647</Count>"), 1,
         [](const FlightPlan& p) { EXPECT_EQ(p.points.nbElem(), 3); }, "ends after"},
        {"texts longer than their fields", replaced(good, "<desc>VOR</desc>", "<desc>VHF OMNIDIRECTIONAL RANGE</desc>"),
         1, [](const FlightPlan& p) { EXPECT_STREQ(p.points[2]->desc, "VHF OMNIDIRECTIONAL"); },
         "was cut to 19 characters"},
        {"another first line", "<?xml version=\"1.0\"?>\n" + good, 0,
         [](const FlightPlan& p) { EXPECT_EQ(p.points.nbElem(), 1); }, "no <FlightPlan>"},
        {"an entity declaration", "<FlightPlan>\n<!DOCTYPE p [<!ENTITY e \"x\">]>\n" + good.substr(good.find('\n') + 1),
         0, [](const FlightPlan& p) { EXPECT_EQ(p.points.nbElem(), 1); }, "declares"},
        {"an undeclared entity", replaced(good, "<icao>K1</icao>", "<icao>&e;</icao>"), 1,
         [](const FlightPlan& p) { EXPECT_STREQ(p.points[1]->icao, "&e;"); }, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FlightPlan target(&list, nullptr, 0, 0, "Target");
        // A point that was there before the load, to show that reading adds to the plan and that a
        // refused file takes nothing away.
        addPoint(target, "HOME", RNAV_AIRPORT, 47.0, -122.0);
        writeBytes(file("x.xml"), row.bytes);
        GuiLogCapture rowLog;
        EXPECT_EQ(target.readXml(file("x.xml").c_str()), row.answer);
        row.check(target);
        EXPECT_NE(rowLog.text().find(row.logged), std::string::npos) << rowLog.text();
    }
}

// Reads the exchange file into a plan that has a database: KSEA must be linked to the existing
// airport record, and SEA, unknown there, must not become a new one.
TEST_F(PlanFiles, ExchangePointsJoinThePlanRelinkedWithForce)
{
    addPoint(plan, "HOME", RNAV_AIRPORT, 47.0, -122.0);
    writeBytes(file("x.xml"), fileBytes(planFixture("navigation/plan2.xml")));
    // Counted before the load, so that a record added by the reader shows as a difference at the
    // end.
    const int airports = db.countAirports();
    const int navaids = db.countNavaids();
    ASSERT_EQ(plan.readXml(file("x.xml").c_str()), 1);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"HOME", "KSEA", "SEA"}));
    const GndRefAirport* ksea = db.findAirport("KSEA", "K1");
    ASSERT_NE(ksea, nullptr);
    EXPECT_EQ(plan.points[1]->link, ksea);
    // The linked record has to stand where the file puts KSEA, within a millionth of a degree.
    EXPECT_NEAR(ksea->lat, 47.449, 1e-6);
    EXPECT_NEAR(ksea->lon, -122.309, 1e-6);
    // The database holds no navaid SEA: the point stays unlinked and none is added.
    EXPECT_EQ(plan.points[2]->link, nullptr);
    EXPECT_EQ(db.findNavaid("SEA", "K1"), nullptr);
    EXPECT_EQ(db.countAirports(), airports);
    EXPECT_EQ(db.countNavaids(), navaids);
}

// The simplified format has no kind for a point, so the reader goes by place in the list: the
// first point becomes the departure and the last the arrival, both airports, and those between get
// RNAV_NONE although they were written as waypoints.
TEST_F(PlanFiles, SimplifiedFileRestoresPointsAndMakesTheEndsAirports)
{
    FlightPlan four(&list, nullptr, 0, 0, "Four");
    const struct {
        const char* name;
        double lat, lon, height, speed;
    } rows[] = {
        {"KSEA1", 47.449, -122.309, 131.5, 0},
        {"SEA", 47.435, -122.31, 900, 128.5},
        {"ANVIL", 47.2, -122.0, 1500.25, 140},
        {"KGEG2", 47.62, -117.53, 723, 70},
    };
    for (const auto& row : rows)
        addPoint(four, row.name, RNAV_WAYPOINT, row.lat, row.lon, row.height)->speed = static_cast<float>(row.speed);
    ASSERT_EQ(four.writeTxt(file("four.txt").c_str()), 1);
    // A point takes eight lines, and SEA here is the first line of the next one. The height is in
    // feet: 131.5 m / 0.3048 = 431.430446.
    const std::string firstPoint = "KSEA1\n***\n47.449000\n-122.309000\n431.430446\n0.000000\n0\nC\nSEA\n";
    EXPECT_EQ(fileBytes(file("four.txt")).substr(0, firstPoint.size()), firstPoint);

    FlightPlan read(&list, nullptr, 0, 0, "Read");
    // The name comes without its ending, and the reader has to find four.txt by itself.
    ASSERT_EQ(read.readTxt(file("four").c_str()), 1);
    ASSERT_EQ(read.points.nbElem(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].name);
        const FlightPoint& p = *read.points[i];
        EXPECT_STREQ(p.name, rows[i].name);
        EXPECT_NEAR(p.pos.getLat(), rows[i].lat, 1e-6);
        EXPECT_NEAR(p.pos.getLon(), rows[i].lon, 1e-6);
        // The height went out in feet and came back in metres, so it is compared with a tolerance
        // of a millimetre.
        EXPECT_NEAR(p.altitude, rows[i].height, 1e-3);
        EXPECT_NEAR(p.speed, rows[i].speed, 1e-3);
    }
    // With no database to ask, the icao of an end is the first four characters of its name: KSEA1
    // gives KSEA and KGEG2 gives KGEG.
    const struct {
        int index;
        const char* desc;
        int kind;
        int code;
        const char* icao;
    } ends[] = {{0, "departure", RNAV_AIRPORT, PT_IF, "KSEA"}, {1, "", RNAV_NONE, PT_TF, ""},
                {2, "", RNAV_NONE, PT_TF, ""}, {3, "arrival", RNAV_AIRPORT, PT_TF, "KGEG"}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.index);
        const FlightPoint& p = *read.points[end.index];
        EXPECT_STREQ(p.desc, end.desc);
        EXPECT_EQ(p.refKind, end.kind);
        EXPECT_EQ(p.terminator, end.code);
        EXPECT_STREQ(p.icao, end.icao);
    }
    // A leg is stored with the point where it starts: point 1 holds the distance and the track to
    // point 2.
    EXPECT_NEAR(read.points[1]->distance, WCoord::distanceTo(read.points[1]->pos, read.points[2]->pos), 1e-2);
    EXPECT_NEAR(read.points[1]->track, WCoord::bearingTo(read.points[1]->pos, read.points[2]->pos), 1e-6);
}

// ZERO lies at latitude 0, longitude 0, between B and D. No leg is measured to or from it, so both
// B and ZERO have distance 0.
TEST_F(PlanFiles, SimplifiedLegsPassOverAPointAtTheOrigin)
{
    FlightPlan five(&list, nullptr, 0, 0, "Five");
    addPoint(five, "A", RNAV_WAYPOINT, 1, 1);
    addPoint(five, "B", RNAV_WAYPOINT, 2, 1);
    addPoint(five, "ZERO", RNAV_WAYPOINT, 0, 0);
    addPoint(five, "D", RNAV_WAYPOINT, 3, 3);
    addPoint(five, "E", RNAV_WAYPOINT, 4, 3);
    ASSERT_EQ(five.writeTxt(file("five.txt").c_str()), 1);
    FlightPlan read(&list, nullptr, 0, 0, "Read");
    ASSERT_EQ(read.readTxt(file("five.txt").c_str()), 1);
    const auto& p = read.points;
    EXPECT_EQ(p[1]->distance, 0);
    EXPECT_EQ(p[2]->distance, 0);
    // D and E are one degree of latitude apart, about 111 km, so their leg is measured as usual
    // after the gap.
    EXPECT_GT(p[3]->distance, 100000);
    // B's track looks past ZERO and aims at D, the next point that starts a leg.
    EXPECT_NEAR(p[1]->track, WCoord::bearingTo(p[1]->pos, p[3]->pos), 1e-6);
    EXPECT_EQ(p[2]->track, 0) << "no later point has a leg";
    EXPECT_NEAR(p[3]->track, WCoord::bearingTo(p[3]->pos, p[4]->pos), 1e-6);
}

TEST_F(PlanFiles, SimplifiedFileCutInsideAPointDropsThatPointOnly)
{
    FlightPlan three(&list, nullptr, 0, 0, "Three");
    addPoint(three, "A", RNAV_WAYPOINT, 1, 1);
    addPoint(three, "B", RNAV_WAYPOINT, 2, 1);
    addPoint(three, "C", RNAV_WAYPOINT, 3, 1);
    ASSERT_EQ(three.writeTxt(file("cut.txt").c_str()), 1);
    // Two points of eight lines, then the third up to inside its latitude.
    const std::string bytes = fileBytes(file("cut.txt"));
    std::size_t cut = 0;
    for (int line = 0; line < 18; ++line)
        cut = bytes.find('\n', cut) + 1;
    writeBytes(file("cut.txt"), bytes.substr(0, cut + 3));

    FlightPlan read(&list, nullptr, 0, 0, "Read");
    ASSERT_EQ(read.readTxt(file("cut.txt").c_str()), 1);
    EXPECT_EQ(names(read), (std::vector<std::string>{"A", "B"}));
    // The message gives the line where the dropped point starts, 2 * 8 + 1 = 17, and not the line
    // where the text ends.
    EXPECT_NE(log.text().find(file("cut.txt") + ":17: cannot read"), std::string::npos) << log.text();
    // None of the points kept may sit at the origin, as a point would whose position was never
    // filled in.
    for (const FlightPoint* p : read.points)
        EXPECT_TRUE(p->pos.x != 0 || p->pos.y != 0);
    // A missing file answers 0 and keeps the points of the load before it.
    EXPECT_EQ(read.readTxt(file("missing.txt").c_str()), 0);
    EXPECT_EQ(names(read), (std::vector<std::string>{"A", "B"}));
}

// The number that opens a row gives the kind: 1 an airport, 2 a navaid, 11 a waypoint. 28 is a
// free point whose kind comes from the database, so BTG turns out to be a navaid and ZZZZ keeps
// RNAV_NONE. The broken row and the row of kind 0 give no point, and reading goes on behind them.
TEST_F(PlanFiles, XPlaneRowsGiveTheirKindsAndUnknownFreePointsAreReported)
{
    writeBytes(file("route.fms"), "I\n3 version\n1\n6\n"
                                  "1 KDEP 400.000000 47.000000 -122.000000\n"
                                  "2 NAV1 5000.000000 47.100000 -122.100000\n"
                                  "11 WPT1 6000.000000 47.200000 -122.200000\n"
                                  "28 BTG 0.000000 45.750000 -122.590000\n"
                                  "28 ZZZZ 0.000000 10.000000 10.000000\n"
                                  "3 BROKEN\n"
                                  "0 NONE 0.000000 0.000000 0.000000\n"
                                  "1 KARR 300.000000 46.000000 -122.500000\n");
    // -1 means that the route was read but some of its points have no record. The points are in
    // the plan all the same.
    ASSERT_EQ(plan.readFms(file("route").c_str()), -1);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KDEP", "NAV1", "WPT1", "BTG", "ZZZZ", "KARR"}));
    EXPECT_EQ(kinds(plan), (std::vector<int>{RNAV_AIRPORT, RNAV_NAVAID, RNAV_WAYPOINT, RNAV_NAVAID, RNAV_NONE,
                                             RNAV_AIRPORT}));
    const GeoRefNavaid* btg = db.findNavaid("BTG", "K1");
    ASSERT_NE(btg, nullptr);
    EXPECT_EQ(plan.points[3]->link, btg);
    EXPECT_STREQ(plan.points[3]->icao, "K1");
    // A linked point takes over the exact position of its record, so this compares for equality
    // and not within a tolerance.
    EXPECT_EQ(plan.points[3]->pos.x, btg->link.world.x);
    EXPECT_NEAR(plan.points[1]->altitude, 5000 * kFeet, 1e-3);
    // Five of the six points are reported, in the order of the route. BTG is missing from the list
    // because it was linked.
    EXPECT_EQ(messages.shown("warning"),
              (std::vector<std::string>{"Import Flight-Plan|Cannot link: KDEP", "Import Flight-Plan|Cannot link: NAV1",
                                        "Import Flight-Plan|Cannot link: WPT1", "Import Flight-Plan|Cannot link: ZZZZ",
                                        "Import Flight-Plan|Cannot link: KARR"}));
    EXPECT_NE(log.text().find(file("route.fms") + ":10: cannot read the waypoint <3 BROKEN>"), std::string::npos)
        << log.text();

    // Without a database the relink of the common ending leaves the legs as the file gave them.
    FlightPlan alone(&list, nullptr, 0, 0, "Alone");
    // The same file answers 1 here, since without a database there is no linking that could fail.
    ASSERT_EQ(alone.readFms(file("route").c_str()), 1);
    const auto& p = alone.points;
    ASSERT_EQ(p.nbElem(), 6);
    for (int i = 0; i + 1 < p.nbElem(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(p[i]->distance, static_cast<float>(WCoord::distanceTo(p[i]->pos, p[i + 1]->pos)));
        EXPECT_FLOAT_EQ(p[i]->track, static_cast<float>(WCoord::bearingTo(p[i]->pos, p[i + 1]->pos)));
    }
    // The last point starts no leg.
    EXPECT_EQ(p[5]->distance, 0);
}

// Adds KHHR by hand, so that the route has one point the database knows and five it lacks. All six
// must stand where the file puts them, and the KHHR record must keep its own coordinates.
TEST_F(PlanFiles, XPlane11RouteKeepsTheFilesPositionsAndMovesNoRecord)
{
    GndRefAirport* khhr = db.addAirport("KHHR", "KHHR");
    ASSERT_NE(khhr, nullptr);
    khhr->lat = 33.922861;
    khhr->lon = -118.335083;
    // The flat position is a field of its own beside latitude and longitude, so it has to be set
    // along with them.
    khhr->link.world = flatAt(khhr->lat, khhr->lon);
    db.process();
    writeBytes(file("x11.fms"), fileBytes(planFixture("navdata/flightplans/xplane11.fms")));
    ASSERT_EQ(plan.readFms(file("x11").c_str()), -1);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KHHR", "SPACX", "LAX", "VTU", "RZS", "KSBP"}));
    EXPECT_EQ(kinds(plan), (std::vector<int>{RNAV_AIRPORT, RNAV_WAYPOINT, RNAV_NAVAID, RNAV_NAVAID, RNAV_NAVAID,
                                             RNAV_AIRPORT}));
    const double lats[] = {33.922861, 33.822339, 33.93315, 34.115064, 34.509533, 35.237278};
    const double lons[] = {-118.335083, -118.443939, -118.432014, -119.0495, -119.770992, -120.642611};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(plan.points[i]->pos.getLat(), lats[i], 1e-6);
        EXPECT_NEAR(plan.points[i]->pos.getLon(), lons[i], 1e-6);
    }
    EXPECT_NEAR(plan.points[0]->altitude, 66 * kFeet, 1e-3);
    EXPECT_EQ(plan.points[0]->link, khhr);
    EXPECT_NEAR(khhr->lat, 33.922861, 1e-9);
    EXPECT_NEAR(khhr->lon, -118.335083, 1e-9);
    EXPECT_EQ(messages.shown("warning").size(), 5u) << "the points the database lacks";
}

// From the point 1000, 2000 the airport is 5000 away, the navaid 3000 and the waypoint 9000, so
// the navaid wins although its identifier is in small letters. SEX lies at distance 0 and must
// still lose, because its identifier is another one.
TEST(RNavNearest, TheNearestItemOfTheIdentifierInAnyCase)
{
    RNavDb db;
    GndRefAirport* airport = db.addAirport("SEA", "KA");
    GeoRefNavaid* navaid = db.addNavaid("sea", "KN");
    GeoRefWaypoint* waypoint = db.addWaypoint("Sea", "KW");
    GeoRefNavaid* other = db.addNavaid("SEX", "KX");
    const WCoord at(1000, 2000, 0);
    airport->link.world = WCoord(1000, 7000, 0);
    navaid->link.world = WCoord(4000, 2000, 0);
    waypoint->link.world = WCoord(1000, -7000, 0);
    other->link.world = at;

    RNavNearest found;
    EXPECT_EQ(db.findNearest(at, "SEA", found), &navaid->link);
    EXPECT_EQ(found.item, navaid);
    EXPECT_EQ(found.kind, RNAV_NAVAID);
    EXPECT_STREQ(found.icao, "KN");

    // Uses the result of the first search again: a search without a hit has to clear it, or the
    // navaid would still be in it.
    EXPECT_EQ(db.findNearest(at, "SEB", found), nullptr);
    EXPECT_EQ(found.item, nullptr);
    EXPECT_EQ(found.kind, RNAV_NONE);
}

// The list already holds a plan P1, so importing P1.xml has to move on to the free name P2.
// Reading the file a second time must change the id once more.
TEST_F(PlanFiles, AnImportTakesAFreeNameOfItsListAndAFreshId)
{
    FlightPlan bearer(&list, nullptr, 0, 0, "P1");
    list.plans.addElem(&bearer, 0);
    list.plans.addElem(&plan, 0);
    addPoint(plan, "KSEA", RNAV_AIRPORT, 47.449, -122.309);
    ASSERT_EQ(plan.writeXml(file("P1.xml").c_str()), 1);
    const int before = plan.id;
    ASSERT_EQ(plan.readXml(file("P1.xml").c_str()), 1);
    EXPECT_STREQ(plan.name, "P2");
    EXPECT_NE(plan.id, before);
    const int second = plan.id;
    ASSERT_EQ(plan.readXml(file("P1.xml").c_str()), 1);
    EXPECT_NE(plan.id, second);
    // Neither plan belongs to the list: bearer is a local and plan a member of the fixture. The
    // list has to let go of them before bearer goes out of scope.
    list.plans.clean(MKEEP);
}

// The counts of the database's records kind by kind, and of those added by the user.
std::vector<int> recordCounts(const RNavDb& db)
{
    // Comparing the whole vector before and after an import catches a record added to any of these
    // kinds, not just the kinds the route uses.
    return {db.countNavaids(),   db.countWaypoints(), db.countHoldings(), db.countEnroutes(), db.countSids(),
            db.countStars(),     db.countApproaches(), db.countProcedures(), db.countRegions(),
            db.countRestricts(), db.countAirports(),  db.countRunways(),  db.countAdded()};
}

// KSEA at 429 ft, the navaid ELN at 3000 ft, the waypoint BISSL at 8000 ft and KSEA again,
// linked to the records of the examples' database.
constexpr double kSeattleFeet[] = {429, 3000, 8000, 429};

// The points are added at 0, 0 and then linked, so the database must know all four. A failed
// assertion leaves this function but not the calling test, which goes on with the plan as it is.
void seattlePlan(FlightPlan& plan)
{
    const struct {
        const char* name;
        int kind;
    } rows[] = {{"KSEA", RNAV_AIRPORT}, {"ELN", RNAV_NAVAID}, {"BISSL", RNAV_WAYPOINT}, {"KSEA", RNAV_AIRPORT}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        FlightPoint* point = addPoint(plan, rows[i].name, rows[i].kind, 0, 0);
        std::strcpy(point->icao, "K1");
        // Altitudes are kept in metres: 3000 ft * 0.3048 = 914.4 m.
        point->altitude = static_cast<float>(kSeattleFeet[i] * kFeet);
    }
    plan.relinkAll();
    for (const FlightPoint* point : plan.points)
        ASSERT_NE(point->link, nullptr) << point->name;
}

// Writes and reads a plan whose points all have records, then reads a route of which none has one.
// In both cases the database must have as many records afterwards as before.
TEST_F(PlanFiles, ListedImportsLinkTheDatabasesRecordsAndAddNone)
{
    FlightPlan seattle(&list, &db, 0, 0, "Seattle");
    seattlePlan(seattle);
    // Taken after seattlePlan() has done its linking, so that the comparison covers the imports
    // alone.
    const std::vector<int> counts = recordCounts(db);
    ASSERT_EQ(seattle.writeTxt(file("seattle.txt").c_str()), 1);
    ASSERT_EQ(plan.readTxt(file("seattle").c_str()), 1);
    EXPECT_EQ(recordCounts(db), counts);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KSEA", "ELN", "BISSL", "KSEA"}));
    const GndRefAirport* ksea = db.findAirport("KSEA", "K1");
    ASSERT_NE(ksea, nullptr);
    for (int end : {0, 3}) {
        SCOPED_TRACE(end);
        EXPECT_EQ(plan.points[end]->link, ksea);
        // K1 comes from the linked record. Without a database the same end would hold the first
        // letters of its own name, here KSEA.
        EXPECT_STREQ(plan.points[end]->icao, "K1");
    }
    // The file does not say that ELN is a navaid and BISSL a waypoint; the reader has to find that
    // out from the database.
    EXPECT_EQ(plan.points[1]->link, db.findNavaid("ELN", "K1"));
    EXPECT_EQ(plan.points[2]->link, db.findWaypoint("BISSL", "K1"));

    // None of the route's points is in the database: each stays unlinked where the file puts it.
    writeBytes(file("x11.fms"), fileBytes(planFixture("navdata/flightplans/xplane11.fms")));
    FlightPlan route(&list, &db, 0, 0, "Route");
    EXPECT_EQ(route.readFms(file("x11").c_str()), -1);
    EXPECT_EQ(recordCounts(db), counts);
    // One warning for each of the six points. The KHHR that another test adds is not in this
    // test's database.
    EXPECT_EQ(messages.shown("warning").size(), 6u);
    for (const FlightPoint* point : route.points)
        EXPECT_EQ(point->link, nullptr) << point->name;
    EXPECT_NEAR(route.points[5]->pos.getLat(), 35.237278, 1e-6);
    EXPECT_EQ(log.text().find("Fixing missing"), std::string::npos) << log.text();
}

// Linking must not put another height in place of the file's: the four altitudes have to come back
// as 429, 3000, 8000 and 429 ft, within a millimetre.
TEST_F(PlanFiles, SimplifiedFileKeepsTheAltitudesOfLinkedPoints)
{
    FlightPlan seattle(&list, &db, 0, 0, "Seattle");
    seattlePlan(seattle);
    ASSERT_EQ(seattle.writeTxt(file("seattle.txt").c_str()), 1);
    ASSERT_EQ(plan.readTxt(file("seattle").c_str()), 1);
    ASSERT_EQ(plan.points.nbElem(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(plan.points[i]->link, nullptr);
        EXPECT_NEAR(plan.points[i]->altitude, kSeattleFeet[i] * kFeet, 1e-3);
    }
}

// Spoils one value of the middle point B per row and expects the reader to answer 1, keep A and C,
// and log what it dropped.
TEST_F(PlanFiles, EveryReaderRefusesAPointOffTheEarthAndReadsTheOthers)
{
    FlightPlan three(&list, nullptr, 0, 0, "Three");
    addPoint(three, "A", RNAV_WAYPOINT, 1, 1);
    // The height is given twice, as z of the position here and as the altitude below, so that the
    // text and the XML file both hold 100 m for the patterns to match.
    FlightPoint* b = addPoint(three, "B", RNAV_WAYPOINT, 2.5, 1.5, 100);
    b->altitude = 100;
    b->speed = 50;
    addPoint(three, "C", RNAV_WAYPOINT, 3, 1);
    ASSERT_EQ(three.writeTxt(file("three.txt").c_str()), 1);
    ASSERT_EQ(three.writeXml(file("three.xml").c_str()), 1);
    const std::string txt = fileBytes(file("three.txt"));
    const std::string xml = fileBytes(file("three.xml"));
    // The native record holds flat metres, so B is spoilt before it is written.
    int spoilt = 0;
    // Gives the bytes of a native file whose point B was changed by spoil. The work is done on a
    // copy, so three stays good for the next row.
    auto fpl = [&](const std::function<void(FlightPoint&)>& spoil) {
        FlightPlan copy(&list, nullptr, 0, 0, "Copy");
        three.copyTo(&copy);
        spoil(*copy.points[1]);
        // A fresh number for each file, so the writer never finds an existing one and has nothing
        // to ask.
        const std::string name = file(("spoilt" + std::to_string(++spoilt) + ".fpl").c_str());
        EXPECT_EQ(copy.writeFpl(name.c_str()), 1);
        return fileBytes(name);
    };
    auto fms = [](const char* row) { return std::string("I\n3 version\n1\n3\n11 A 0 1 1\n") + row + "\n11 C 0 3 1\n"; };
    const std::string txtLog = ":9: cannot read the flight point's latitude, longitude, height and speed";
    const std::string xmlLog = ":40: cannot read the flight point's position, altitude and speed";
    const std::string fplLog = ": cannot read the flight point's position, altitude and speed";
    using Reader = int (FlightPlan::*)(const char*);
    // The bad values are a latitude beyond 90, a longitude beyond 180, a text that is not a
    // number, and 1e308, which fits a double but is far beyond the range of a float. The line
    // breaks around the text patterns make them match a whole line and not part of another number.
    const struct {
        const char* ext;
        Reader read;
        std::string bytes;
        std::string logged;
    } rows[] = {
        {"txt", &FlightPlan::readTxt, replaced(txt, "\n2.500000\n", "\n91\n"), txtLog},
        {"txt", &FlightPlan::readTxt, replaced(txt, "\n1.500000\n", "\n-181\n"), txtLog},
        {"txt", &FlightPlan::readTxt, replaced(txt, "\n328.083990\n", "\n1e308\n"), txtLog},
        {"txt", &FlightPlan::readTxt, replaced(txt, "\n97.192309\n", "\nnan\n"), txtLog},
        {"xml", &FlightPlan::readXml, replaced(xml, "<pos_lat>2.500000", "<pos_lat>91"), xmlLog},
        {"xml", &FlightPlan::readXml, replaced(xml, "<pos_lon>1.500000", "<pos_lon>-181"), xmlLog},
        {"xml", &FlightPlan::readXml, replaced(xml, "<altitude>100.000000", "<altitude>1e308"), xmlLog},
        {"xml", &FlightPlan::readXml, replaced(xml, "<speed>50.000000", "<speed>nan"), xmlLog},
        {"fms", &FlightPlan::readFms, fms("11 X 1e308 1e308 1e308"), ":6: cannot read the waypoint <11 X 1e308 1e308 1e308>"},
        {"fms", &FlightPlan::readFms, fms("11 X 0 91 1.5"), ":6: cannot read the waypoint <11 X 0 91 1.5>"},
        {"fms", &FlightPlan::readFms, fms("11 X 0 2.5 -181"), ":6: cannot read the waypoint <11 X 0 2.5 -181>"},
        {"fms", &FlightPlan::readFms, fms("11 X nan 2.5 1.5"), ":6: cannot read the waypoint <11 X nan 2.5 1.5>"},
        {"fpl", &FlightPlan::readFpl, fpl([](FlightPoint& p) { p.pos = flatAt(91, 1.5); }), fplLog},
        {"fpl", &FlightPlan::readFpl, fpl([](FlightPoint& p) { p.pos.y = 1e308; }), fplLog},
    };
    int count = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bytes);
        // The log is shared by all rows, so a name used once makes sure that the line found below
        // belongs to this row.
        const std::string name = file(("bad" + std::to_string(++count) + "." + row.ext).c_str());
        writeBytes(name, row.bytes);
        FlightPlan read(&list, nullptr, 0, 0, "Read");
        // The format's reader is called through a pointer to the member function. A dropped point
        // does not count as a failure, so the answer stays 1.
        EXPECT_EQ((read.*row.read)(name.c_str()), 1);
        EXPECT_EQ(names(read), (std::vector<std::string>{"A", "C"}));
        const std::string logged = log.text();
        const std::size_t at = logged.find(name + ":");
        ASSERT_NE(at, std::string::npos) << logged;
        // Cuts out what follows the file name up to the end of its line, for example :9: and the
        // message. The length is the place of the line break less the start and the length of the
        // name.
        const std::string line = logged.substr(at + name.size(), logged.find('\n', at) - at - name.size());
        EXPECT_TRUE(line.ends_with(row.logged)) << line;
        for (const FlightPoint* p : read.points)
            EXPECT_TRUE(p->onEarth()) << p->name;
    }
}

// The numeric locale of a test, the previous one back afterwards.
class NumericLocale {
public:
    // Asking with a null name returns the current locale without changing it. The answer is copied
    // into a string because a later setlocale() may overwrite the buffer it points to.
    explicit NumericLocale(const char* name) : saved_(std::setlocale(LC_NUMERIC, nullptr))
    {
        // A null answer means that the system lacks the locale. The old one then stays in force,
        // and the test can tell by set.
        set = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    // A copy would put the old locale back a second time, possibly while the original still needs
    // the new one.
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    bool set = false;

private:
    std::string saved_;
};

// German writes a comma as the decimal sign, and C functions such as printf and strtod follow the
// locale. Files written under it must still hold points and must read back with their fractions.
TEST_F(PlanFiles, WritersAndReadersUsePointDecimalsUnderAGermanLocale)
{
    // Stays in force until the test ends, so it covers writing and reading alike, and its
    // destructor restores the old locale also when an assertion leaves early.
    const NumericLocale german("de_DE.UTF-8");
    if (!german.set)
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    FlightPlan source(&list, nullptr, 0, 0, "Source");
    addPoint(source, "KSEA", RNAV_AIRPORT, 47.449, -122.309, 131.5)->speed = 77.25f;
    addPoint(source, "SEA", RNAV_NAVAID, 47.435, -122.31, 900);
    const struct {
        const char* ext;
        // The plan is the first argument, so one signature fits the member functions of all three
        // formats.
        std::function<int(FlightPlan&, const char*)> write, read;
    } rows[] = {
        {"fpl", &FlightPlan::writeFpl, &FlightPlan::readFpl},
        {"xml", &FlightPlan::writeXml, &FlightPlan::readXml},
        {"txt", &FlightPlan::writeTxt, &FlightPlan::readTxt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ext);
        const std::string name = file((std::string("de.") + row.ext).c_str());
        ASSERT_EQ(row.write(source, name.c_str()), 1);
        const std::string bytes = fileBytes(name);
        EXPECT_NE(bytes.find(".000000"), std::string::npos);
        // No comma may appear anywhere in the file, which also covers numbers that the checks
        // below do not look at.
        EXPECT_EQ(bytes.find(','), std::string::npos);
        FlightPlan read(&list, nullptr, 0, 0, "Read");
        ASSERT_EQ(row.read(read, name.c_str()), 1);
        ASSERT_EQ(read.points.nbElem(), 2);
        EXPECT_NEAR(read.points[0]->pos.getLat(), 47.449, 1e-6);
        // A reader that expected a comma would stop at the point and get 77, far outside the
        // tolerance.
        EXPECT_NEAR(read.points[0]->speed, 77.25, 1e-3);
    }
}

} // namespace
