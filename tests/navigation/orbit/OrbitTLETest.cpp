/*
 * Checks OrbitTLE from raw element-set text to the track computed from it, and through saving,
 * loading and cloning. A typical test cuts a set out of the verification file, hands it to setTle,
 * calls setUpPropagator to build the tle and satellite, and then looks at the orbital elements or
 * calls computeTrack. Expected states come from a second cSatellite built from the same lines, so
 * they don't depend on the orbit under test. The order matters: setTle only stores text, and the
 * set-up reads it. The record tests assemble files of several format versions by hand from the
 * base object's own output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/ObjectRecord.h"
#include "core/MessageRecorder.h"
#include "launch/WarnBox.h"
#include "tests/support/TextPane.h"
#include "navigation/orbit/OrbitTLE.h"
#include "navigation/orbit/Geo.h"
#include "navigation/orbit/Orbit.h"
#include "navigation/orbit/Satellite.h"
#include "navigation/orbit/Tle.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "tests/navigation/ScenarioOnDate.h"
#include "tests/navigation/orbit/Verification.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;

// Line 1 and line 2 of a set of the verification file, cut to their standard columns.
std::pair<std::string, std::string> linesOf(int number)
{
    // The first entry with the number wins. A line shorter than 69 characters is taken whole,
    // since substr stops at the end of the string.
    for (const auto& [catalogue, set] : readVerificationSets(sgp4Fixture("SGP4-VER.TLE")))
        if (catalogue == number)
            return {set.line1.substr(0, 69), set.line2.substr(0, 69)};
    // This failure is not fatal, so the test goes on with two empty lines and may report further
    // failures after this one.
    ADD_FAILURE() << "no set " << number;
    return {};
}

// The set as a three-line text with CR LF line ends.
std::string setText(const char* nameLine, int number)
{
    const auto [line1, line2] = linesOf(number);
    return std::string(nameLine) + "\r\n" + line1 + "\r\n" + line2;
}

double epochOf(int number)
{
    const auto [line1, line2] = linesOf(number);
    return cTle("", line1, line2).epoch().date();
}

// Clears the global startingUp for the length of a test and puts the old value back afterwards, so
// tests don't affect one another through it. The log and the recorder live as long as one test and
// therefore collect over the cases of a loop inside it.
class OrbitTLETest : public ::testing::Test {
protected:
    OrbitTLETest() { startingUp = 0; }
    ~OrbitTLETest() override { startingUp = previousStartingUp; }

    // Must stay a member initialiser: members are initialised before the constructor body runs, so
    // this reads the global before it is set to 0.
    int previousStartingUp = startingUp;
    IdCounter ids;
    GuiLogCapture log;
    MessageRecorder messages;
};

std::string recordOf(OrbitRep& orbit)
{
    return written([&](FILE* file) { orbit.save(file); });
}

TEST_F(OrbitTLETest, ANewTwoLineOrbitHasTheTwoLineKindAndNothingToPropagate)
{
    OrbitTLE orbit(nullptr, 40, 70, "Sat1");
    EXPECT_EQ(orbit.type, 131);
    EXPECT_EQ(orbit.propagatorKind, 1);
    EXPECT_EQ(orbit.iconX, 40);
    EXPECT_TRUE(orbit.tleText.empty());
    EXPECT_EQ(orbit.tle, nullptr);
    // Without text the set-up reports 0 and leaves satellite null, and computeTrack then returns 0
    // as well.
    EXPECT_EQ(orbit.setUpPropagator(), 0);
    EXPECT_EQ(orbit.satellite, nullptr);
    EXPECT_EQ(orbit.propagator, nullptr);
    EXPECT_EQ(orbit.computeTrack(2451545.0), 0);
}

TEST_F(OrbitTLETest, TheTextIsKeptTrimmedWithTheNameBeforeASetWithoutNameLine)
{
    const auto [line1, line2] = linesOf(5);
    struct Case {
        std::string text, kept;
    } cases[] = {
        {line1 + "\r\n" + line2, "Sat1\r\n" + line1 + "\r\n" + line2},
        {" \t" + line1 + "\n" + line2 + "\t ", "Sat1\r\n" + line1 + "\n" + line2},
        {"\tSAT A\r\n" + line1 + "\r\n" + line2 + " ", "SAT A\r\n" + line1 + "\r\n" + line2},
        {" \t ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OrbitTLE orbit(nullptr, 0, 0, "Sat1");
        // A separate copy of the input, compared again after the call to show that setTle leaves
        // the caller's buffer untouched.
        std::string caller = c.text;
        orbit.setTle(caller.c_str());
        EXPECT_EQ(orbit.tleText, c.kept);
        EXPECT_EQ(caller, c.text);
    }
}

TEST_F(OrbitTLETest, LineEndsTrailingBlanksAndFurtherLinesGiveTheSameSet)
{
    const auto [line1, line2] = linesOf(5);
    struct Case {
        std::string text;
        const char* nameLine;
    } cases[] = {
        {"SAT 5\r\n" + line1 + "\r\n" + line2, "SAT 5"},
        {"SAT 5\n" + line1 + "\n" + line2 + "\n", "SAT 5"},
        {"SAT 5 \t\r\n" + line1 + "\t \r\n" + line2 + "  \r\nfourth line\r\nfifth line", "SAT 5"},
        {line1 + "\n" + line2, "SAT_5"},
    };
    // Trailing blanks and tabs must not reach the name or the lines of the set, and lines after
    // the third are ignored. The last case has no name line, so the set takes the orbit's own
    // name, SAT_5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OrbitTLE orbit(nullptr, 0, 0, "SAT_5");
        orbit.setTle(c.text.c_str());
        ASSERT_EQ(orbit.setUpPropagator(), 1) << log.text();
        ASSERT_NE(orbit.tle, nullptr);
        EXPECT_EQ(orbit.tle->name(), c.nameLine);
        EXPECT_EQ(orbit.tle->line1(), line1);
        EXPECT_EQ(orbit.tle->line2(), line2);
        EXPECT_STREQ(orbit.name, "SAT_5");
        EXPECT_NEAR(orbit.inclination, 34.2682, 1e-9);
    }
}

TEST_F(OrbitTLETest, ANewTextReachesTheKitOnlyAfterReset)
{
    OrbitTLE orbit(nullptr, 0, 0, "Sat1");
    orbit.setTle(setText("VANGUARD", 5).c_str());
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    // Only an observer, used for its address: the second set-up must return the satellite already
    // built rather than a new one.
    const cSatellite* first = orbit.satellite.get();
    orbit.setTle(setText("MOLNIYA 2-14", 8195).c_str());
    // Returns 1 although the text has changed, because a satellite exists. The elements, the name
    // and catalogue number 5 are still those of the first set.
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    EXPECT_EQ(orbit.satellite.get(), first);
    EXPECT_EQ(orbit.tle->catalogueNumber(), 5);
    EXPECT_NEAR(orbit.inclination, 34.2682, 1e-9);
    EXPECT_STREQ(orbit.name, "VANGUARD");

    // Drops the text along with the tle, the satellite and the track, so the text has to be set
    // again before the next set-up.
    orbit.reset();
    EXPECT_TRUE(orbit.tleText.empty());
    EXPECT_EQ(orbit.tle, nullptr);
    EXPECT_EQ(orbit.satellite, nullptr);
    EXPECT_TRUE(orbit.track.empty());
    orbit.setTle(setText("MOLNIYA 2-14", 8195).c_str());
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    EXPECT_EQ(orbit.tle->catalogueNumber(), 8195);
    EXPECT_NEAR(orbit.inclination, 64.1586, 1e-9);
}

TEST_F(OrbitTLETest, TheSetUpRenamesTheOrbitAndReadsTheKitsMeanElementsBack)
{
    OrbitTLE orbit(nullptr, 0, 0, "Sat1");
    // Values that differ from those of the set, to show below that the set-up leaves epoch and
    // trueAnomaly alone.
    orbit.epoch = 2451600.5;
    orbit.trueAnomaly = 0.25;
    orbit.setTle(setText("MOLNIYA 2-14", 8195).c_str());
    ASSERT_EQ(orbit.setUpPropagator(), 1) << log.text();
    // The set's name is adapted to an object name: the blank and the hyphen of "MOLNIYA 2-14" each
    // become an underscore.
    EXPECT_STREQ(orbit.name, "MOLNIYA_2_14");

    const auto [line1, line2] = linesOf(8195);
    const cSatellite kit(cTle("MOLNIYA 2-14", line1, line2), kWgs84);
    const IOrbit& elements = kit.orbit();
    // The kit gives the axes in earth radii, and the orbit holds them in kilometres. The
    // comparison is exact, so the orbit must scale by the same 6378.137.
    EXPECT_EQ(orbit.semiMajor, elements.semiMajor() * 6378.137);
    EXPECT_EQ(orbit.semiMinor, elements.semiMinor() * 6378.137);
    EXPECT_EQ(orbit.eccentricity, elements.eccentricity());
    EXPECT_NEAR(orbit.eccentricity, 0.6877146, 1e-12);
    EXPECT_NEAR(orbit.inclination, 64.1586, 1e-9);
    EXPECT_NEAR(orbit.raan, 279.0717, 1e-9);
    EXPECT_NEAR(orbit.argPerigee, 264.7651, 1e-9);
    EXPECT_NEAR(orbit.meanAnomaly, 20.2257, 1e-9);
    EXPECT_EQ(orbit.perigee, elements.perigee());
    EXPECT_EQ(orbit.apogee, elements.apogee());
    EXPECT_EQ(orbit.period, elements.period());
    // A plausibility check in seconds: 2.00491383 revolutions a day give 86400 / 2.00491383, about
    // 43094, and the kit's period may differ from that by up to a minute.
    EXPECT_NEAR(orbit.period, 86400.0 / 2.00491383, 60.0);
    EXPECT_EQ(orbit.meanMotion, elements.meanMotion());
    EXPECT_EQ(orbit.epoch, 2451600.5);
    EXPECT_EQ(orbit.trueAnomaly, 0.25);
    // Even after a successful set-up this stays null; the two-line orbit moves by its satellite
    // instead.
    EXPECT_EQ(orbit.propagator, nullptr);
}

TEST_F(OrbitTLETest, ARefusedNameKeepsTheOrbitsNameAndAShortTextBuildsNothing)
{
    OrbitTLE refused(nullptr, 0, 0, "Sat1");
    refused.setTle(setText("NULL", 8195).c_str());
    ASSERT_EQ(refused.setUpPropagator(), 1);
    EXPECT_STREQ(refused.name, "Sat1");
    EXPECT_NEAR(refused.inclination, 64.1586, 1e-9);

    const auto [line1, line2] = linesOf(8195);
    for (const std::string& text : {"MOLNIYA 2-14\r\n" + line1, "MOLNIYA 2-14\r\n" + line1 + "\r\n", std::string()}) {
        SCOPED_TRACE(text);
        OrbitTLE orbit(nullptr, 0, 0, "Sat1");
        orbit.setTle(text.c_str());
        EXPECT_EQ(orbit.setUpPropagator(), 0);
        EXPECT_EQ(orbit.tle, nullptr);
        EXPECT_EQ(orbit.satellite, nullptr);
        EXPECT_STREQ(orbit.name, "Sat1");
        EXPECT_EQ(orbit.semiMajor, 20000.0);
    }
}

TEST_F(OrbitTLETest, ASetTheKitRefusesBuildsNothingAndIsLogged)
{
    const auto [line1, line2] = linesOf(5);
    OrbitTLE orbit(nullptr, 0, 0, "Sat1");
    orbit.setTle(("BROKEN\r\n" + line1 + "\r\n2 00005  ab.cdef").c_str());
    EXPECT_EQ(orbit.setUpPropagator(), 0);
    EXPECT_EQ(orbit.tle, nullptr);
    EXPECT_EQ(orbit.satellite, nullptr);
    // The message carries the orbit's old name, as a refused set does not rename the orbit.
    EXPECT_NE(log.text().find("Orbit <Sat1>: the element set cannot be used"), std::string::npos) << log.text();
}

TEST_F(OrbitTLETest, EachTrackPointIsTheSatellitesStateAtItsDate)
{
    OrbitTLE orbit(nullptr, 0, 0, "Sat1");
    // With placement 0 the track is centred on the date: two revolutions run from one period
    // before it to one period after.
    orbit.trackPlacement = 0;
    orbit.revolutions = 2;
    orbit.setTle(setText("STR3", 88888).c_str());
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    const double date = epochOf(88888) + 0.1;
    ASSERT_EQ(orbit.computeTrack(date), 1);
    EXPECT_EQ(orbit.trackDate, date);

    const auto [line1, line2] = linesOf(88888);
    const cSatellite kit(cTle("STR3", line1, line2), kWgs84);
    const double period = kit.orbit().period();
    const double step = 0.004 * period;
    // Two periods in steps of 0.004 period make 2 / 0.004 = 500 intervals, hence about 501 points
    // with both ends counted.
    ASSERT_EQ(orbit.track.size(), static_cast<size_t>(2.0 * period / step) + 1);
    double at = date - period / 86400.0;
    for (const OrbData& point : orbit.track) {
        // The date is advanced by repeated addition, not computed as start plus index times step.
        // The comparisons below are exact, and another way of summing could round differently.
        const cEciTime state = kit.position(cJulian(at));
        at += step / 86400.0;
        const cGeo geo(state, kWgs84);
        // mapPosition is given latitude and longitude in degrees, so the radians of cGeo are
        // multiplied by 180 / pi.
        const WCoord expected = OrbData::mapPosition(geo.latitude * 57.29577951308232,
                                                     geo.longitude * 57.29577951308232, geo.altitude);
        ASSERT_EQ(point.eci[0], static_cast<float>(state.position.x));
        ASSERT_EQ(point.eci[2], static_cast<float>(state.position.z));
        ASSERT_EQ(point.velocity.y, static_cast<float>(state.velocity.y));
        ASSERT_EQ(point.position.x, expected.x);
        ASSERT_EQ(point.position.y, expected.y);
        ASSERT_EQ(point.position.z, expected.z);
        // The offset is in days from the requested date, negative for points before it.
        ASSERT_EQ(point.offset, static_cast<float>(state.date.date() - date));
    }
}

TEST_F(OrbitTLETest, ADecayedSatelliteIsSaidEachTimeAndKeepsThePointsBefore)
{
    TextPane pane;
    AttachedPane attached{pane};
    OrbitTLE orbit(nullptr, 0, 0, "Sat1");
    // Placement 2 starts the track at the requested date, here the epoch, so offsets read directly
    // as time since epoch.
    orbit.trackPlacement = 2;
    orbit.setTle(setText("MINOTAUR R/B", 28872).c_str());
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    // Makes the 55-minute bound below meaningful: a full revolution would run past it, so a
    // shorter track shows that the propagation stopped early.
    ASSERT_GT(orbit.period, 55.0 * 60.0);
    const std::string text = "<MINOTAUR_R_B> Satellite has decayed.\nIt is no longer in orbit.\n";
    for (size_t time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        // The result is 0, yet the points computed before the decay remain in the track. The
        // second pass must warn and log again, so the counts grow with time.
        EXPECT_EQ(orbit.computeTrack(epochOf(28872)), 0);
        ASSERT_FALSE(orbit.track.empty());
        for (const OrbData& point : orbit.track)
            EXPECT_LT(point.offset * kMinutesPerDay, 55.0);
        EXPECT_GT(orbit.track.back().offset * kMinutesPerDay, 40.0);
        EXPECT_EQ(messages.shown("warning"), std::vector<std::string>(time, "Orbit Error|" + text));
        // The log line of its own, besides the one of the warning.
        const std::string logged = "\n" + log.text();
        size_t said = 0;
        // Counts the text only where it begins a line. The newline put in front of the log lets
        // its first line match too. Searching on from at + 1 matters because the newline ending
        // one message may also be the one that begins the next match.
        for (size_t at = logged.find("\n" + text); at != std::string::npos; at = logged.find("\n" + text, at + 1))
            ++said;
        EXPECT_EQ(said, time) << log.text();
    }
    EXPECT_EQ(pane.height, 60);
}

// Unlike a decay, this failure leaves the result at 1 and produces neither a log line nor a
// message; the points concerned are simply missing.
TEST_F(OrbitTLETest, APointThatCannotBePropagatedIsLeftOutSilently)
{
    OrbitTLE orbit(nullptr, 0, 0, "Sat1");
    orbit.trackPlacement = 2;
    orbit.revolutions = 5;
    orbit.setTle(setText("SL-6 R/B(2)", 22312).c_str());
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    const std::string before = log.text();
    // Starting 400 minutes after the epoch puts the end of the listed span, 474.2 minutes, about
    // 74 minutes into the track.
    ASSERT_EQ(orbit.computeTrack(epochOf(22312) + 400.0 / kMinutesPerDay), 1);
    EXPECT_EQ(log.text(), before);
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_FALSE(orbit.track.empty());
    // The verification lists the set up to 474.2 minutes and no further.
    const double step = std::max(0.004 * orbit.period, 1.0) / 60.0;
    // The last point must fall between 474.2 and 494.2 minutes after the epoch, which leaves 20
    // minutes beyond the listed span.
    for (const OrbData& point : orbit.track)
        EXPECT_LT(400.0 + point.offset * kMinutesPerDay, 494.2);
    EXPECT_GT(400.0 + orbit.track.back().offset * kMinutesPerDay, 474.2);
    EXPECT_NEAR(orbit.track.front().offset, 0.0, 1e-9);
    // Five revolutions in steps of 0.004 period would give about 5 / 0.004 = 1250 points, so a
    // smaller count shows that points were left out.
    EXPECT_LT(orbit.track.size(), static_cast<size_t>(5.0 * orbit.period / 60.0 / step));
}

TEST_F(OrbitTLETest, RefreshComputesTheTrackOnlyWithAScenario)
{
    {
        // Lives only to the end of this block, so the second half of the test runs without a
        // scenario.
        ScenarioOnDate scenario;
        OrbitTLE orbit(nullptr, 0, 0, "Sat1");
        orbit.setTle(setText("VANGUARD", 5).c_str());
        EXPECT_EQ(orbit.refresh(), 1);
        EXPECT_EQ(orbit.trackDate, 2451545.0);
        // One revolution in steps of 0.004 period gives 1 / 0.004 = 250 intervals.
        EXPECT_GE(orbit.track.size(), 250u);
        OrbitTLE empty(nullptr, 0, 0, "Sat2");
        EXPECT_EQ(empty.refresh(), 0);
        EXPECT_TRUE(empty.track.empty());
    }
    OrbitTLE orbit(nullptr, 0, 0, "Sat1");
    orbit.setTle(setText("STR3", 88888).c_str());
    // Without a scenario there is no date to compute for, but refresh still builds the satellite
    // and returns 1.
    EXPECT_EQ(orbit.refresh(), 1);
    EXPECT_NE(orbit.satellite, nullptr);
    EXPECT_TRUE(orbit.track.empty());
}

TEST_F(OrbitTLETest, ACopyHasTheTextAndItsOwnSatellite)
{
    OrbitTLE orbit(nullptr, 10, 20, "Sat1");
    orbit.revolutions = 3;
    orbit.setTle(setText("MOLNIYA 2-14", 8195).c_str());
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    // The caller owns the clone. It arrives with a tle and a satellite of its own, without a
    // set-up call here.
    std::unique_ptr<OrbitTLE> copy(orbit.clone());
    EXPECT_EQ(copy->tleText, orbit.tleText);
    EXPECT_EQ(copy->propagatorKind, 1);
    EXPECT_EQ(copy->revolutions, 3);
    EXPECT_STREQ(copy->name, "MOLNIYA_2_14");
    ASSERT_NE(copy->tle, nullptr);
    EXPECT_NE(copy->tle.get(), orbit.tle.get());
    ASSERT_NE(copy->satellite, nullptr);
    EXPECT_NE(copy->satellite.get(), orbit.satellite.get());
    EXPECT_EQ(copy->semiMajor, orbit.semiMajor);
}

// The base object's record of a fresh orbit, and that of the files before its colour line.
std::string baseRecord()
{
    OrbitTLE orbit(nullptr, 0, 0, "Sat1");
    // The qualified call writes only the base part, bypassing the save of OrbitTLE.
    return written([&](FILE* file) { orbit.BaseObj::save(file); });
}

std::string baseRecordBeforeColour()
{
    std::string head = baseRecord();
    // Drops the final newline so that rfind finds the one before the last line: "a\nb\n" becomes
    // "a\nb", and "a\n" is kept. The record must not be empty.
    head.pop_back();
    return head.substr(0, head.rfind('\n') + 1);
}

// Going back from 418, each older layout lacks something: 417 has no kind line, 404 also has no
// colour line, revolutions or placement, and 399 has stored positions in front. Fields absent from
// a record must end up with the values listed in its case.
TEST_F(OrbitTLETest, RecordsOfEachVersionReadTheirFields)
{
    const std::string text = setText("MOLNIYA 2-14", 8195);
    const std::string token = written([&](FILE* file) { saveString(file, text.c_str()); });
    const std::string elements = "204.000000\t300.000000\t400.000000\t0.010000\t51.600000\t6000.000000\n";
    // Read only from the 418 record: spare 3, kind 1, mean anomaly 10.5 and semi-major axis 7000.
    // The 417 case expects 0, 1, 18.17 and 20000 instead.
    const std::string kind = "3\t1\t10.500000\t7000.000000\t6999.000000\t45.000000\n";
    const std::string positions = written([](FILE* file) {
        std::fprintf(file, "2\n");
        WCoord(WC_XYZ, 1.0, 2.0, 3.0).save(file);
        WCoord(WC_XYZ, 4.0, 5.0, 6.0).save(file);
    });
    // Three counted lists, of two, one and no entries. The load has to get past them to reach the
    // visible flag and the icon position.
    const std::string oldTrack = positions + "1\n1.000000\t2.000000\t3.000000\n" + "0\n";
    struct Case {
        int version;
        std::string record;
        int revolutions, placement;
        int spare;
        double meanAnomaly, semiMajor;
    } cases[] = {
        {418, baseRecord() + "0\t4\t2\t30\t40\n" + token + elements + kind, 4, 2, 3, 10.5, 7000.0},
        {417, baseRecord() + "0\t4\t2\t30\t40\n" + token + elements, 4, 2, 0, 18.17, 20000.0},
        {404, baseRecordBeforeColour() + "0\t30\t40\n" + token + elements, 1, 1, 0, 18.17, 20000.0},
        {399, baseRecordBeforeColour() + oldTrack + "0\t30\t40\n" + token + elements, 1, 1, 0, 18.17, 20000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OrbitTLE orbit(nullptr, 0, 0, "Other");
        // The END word after the record shows that the load consumed exactly its own fields; one
        // read too many or too few would make the next word differ.
        FileOf file(c.record + "END\n");
        ASSERT_EQ(orbit.load(file, c.version), 1) << log.text();
        char word[16];
        ASSERT_EQ(loadWord(file, word, sizeof word), 1);
        EXPECT_STREQ(word, "END");
        EXPECT_STREQ(orbit.name, "Sat1");
        EXPECT_EQ(orbit.visible, 0);
        EXPECT_EQ(orbit.revolutions, c.revolutions);
        EXPECT_EQ(orbit.trackPlacement, c.placement);
        EXPECT_EQ(orbit.iconX, 30);
        EXPECT_EQ(orbit.iconY, 40);
        EXPECT_EQ(orbit.tleText, text);
        EXPECT_EQ(orbit.raan, 204.0);
        EXPECT_EQ(orbit.eccentricity, 0.01);
        EXPECT_EQ(orbit.period, 6000.0);
        EXPECT_EQ(orbit.spare, c.spare);
        EXPECT_EQ(orbit.propagatorKind, 1);
        EXPECT_EQ(orbit.meanAnomaly, c.meanAnomaly);
        EXPECT_EQ(orbit.semiMajor, c.semiMajor);
        // Loading only restores the text and the numbers; it does not build the satellite.
        EXPECT_EQ(orbit.satellite, nullptr);
    }
}

TEST_F(OrbitTLETest, ARecordSavesAndReadsBackToTheSameBytes)
{
    const std::string texts[] = {setText("MOLNIYA 2-14", 8195), "", "NOT A SET"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        OrbitTLE orbit(nullptr, 30, 40, "Sat1");
        orbit.setTle(text.c_str());
        // The result is ignored on purpose: the empty text and "NOT A SET" build no satellite and
        // must still be saved.
        orbit.setUpPropagator();
        const std::string bytes = recordOf(orbit);
        // The last line of the record, which holds the text. The search starts at size - 2 to skip
        // the final newline.
        const std::string tail = bytes.substr(bytes.rfind('\n', bytes.size() - 2) + 1);
        // An empty text is stored as ***. Any other text must be one word, with its own blanks and
        // line ends encoded, so the first blank or line end found is the closing newline.
        if (text.empty())
            EXPECT_EQ(tail, "***\n");
        else
            EXPECT_EQ(tail.find_first_of(" \r\n"), tail.size() - 1) << tail;

        OrbitTLE copy(nullptr, 0, 0, "Other");
        FileOf file(bytes);
        ASSERT_EQ(copy.load(file, kFormatVersion), 1) << log.text();
        EXPECT_EQ(copy.tleText, orbit.tleText);
        // Gives the copy its chance to build the satellite from the loaded text before the two
        // orbits are compared.
        copy.resetModified();
        EXPECT_EQ(copy.satellite != nullptr, orbit.satellite != nullptr);
        EXPECT_EQ(recordOf(copy), bytes);
    }
}

TEST_F(OrbitTLETest, ARecordCutBeforeItsTextIsRefusedWithItsPlace)
{
    OrbitTLE orbit(nullptr, 30, 40, "Sat1");
    orbit.setTle(setText("MOLNIYA 2-14", 8195).c_str());
    const std::string bytes = recordOf(orbit);
    // The record without its last line, so the file ends just where the text should follow.
    const std::string record = bytes.substr(0, bytes.rfind('\n', bytes.size() - 2) + 1);
    struct Case {
        int version;
        std::string bytes;
        const char* what;
    } cases[] = {
        {490, record, "cannot read the orbit's element set"},
        {417, baseRecord() + "0\t4\t2\t30\t40\n", "cannot read the orbit's element set"},
        {418, baseRecord() + "0\t4\t2\t30\t40\nA\n1.0\t2.0\t3.0\t4.0\t5.0\t6.0\n3\t1\n",
         "cannot read the orbit's kind, anomaly and axes"},
        {399, baseRecordBeforeColour() + "5\n", "stored positions"},
    };
    // The cuts fall at different places: before the text in both layouts, after two fields of the
    // kind line, and after a count of 5 with no positions behind it. Each must make load return 0
    // and log what could not be read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OrbitTLE other(nullptr, 0, 0, "Other");
        FileOf file(c.bytes);
        EXPECT_EQ(other.load(file, c.version), 0);
        EXPECT_NE(log.text().find(c.what), std::string::npos) << log.text();
    }
}

} // namespace
