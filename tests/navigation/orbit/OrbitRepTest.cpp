/*
 * Tests a single orbit: its defaults, propagator and track, its text record across format
 * versions, file import, copying and its link to an entity. setUpPropagator() turns the elements
 * into a propagator and reads derived values back, computeTrack() samples that propagator around a
 * date, and refresh() does both for the current scenario. Failing calls are checked for what they
 * leave behind: a failed computation drops the track, while a failed import changes nothing.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "database/MainHooks.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnDate.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "navigation/orbit/OrbitRep.h"
#include "navigation/orbit/Geo.h"
#include "navigation/orbit/Satellite.h"
#include "navigation/orbit/TwoBody.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "tests/navigation/ScenarioOnDate.h"

namespace {

constexpr double kJ2000 = 2451545.0;

// A two-body orbit whose period the track reads as given.
class PeriodOrbit final : public cTwoBody {
public:
    // The elements describe an ordinary low orbit, so positions can be computed, while the
    // reported period is free. The track's window and step can then be tested with round numbers.
    explicit PeriodOrbit(double seconds) : cTwoBody(kWgs84, "Test"), seconds_(seconds)
    {
        setElements(7000.0, 0.01, 51.6, 30.0, 60.0, 10.0);
    }
    double period() const override { return seconds_; }

private:
    double seconds_;
};

class OrbitRepTest : public ::testing::Test {
protected:
    IdCounter ids;
    GuiLogCapture log;
};

std::string recordOf(OrbitRep& orbit)
{
    return written([&](FILE* file) { orbit.save(file); });
}

// The base object's record of a fresh orbit, which every version from 410 on writes alike.
std::string baseRecord()
{
    OrbitRep orbit(nullptr, 0, 0, "Sat1");
    // The qualified call writes only the base part, without the orbit's own five lines.
    return written([&](FILE* file) { orbit.BaseObj::save(file); });
}

TEST_F(OrbitRepTest, ANewOrbitHasTheTablesDefaults)
{
    OrbitList list;
    OrbitRep orbit(&list, 40, 70, "Sat1");
    EXPECT_EQ(orbit.type, 131);
    EXPECT_STREQ(orbit.name, "Sat1");
    EXPECT_EQ(orbit.iconX, 40);
    EXPECT_EQ(orbit.iconY, 70);
    EXPECT_EQ(orbit.list, &list);
    EXPECT_EQ(orbit.visible, 1);
    EXPECT_EQ(orbit.revolutions, 1);
    EXPECT_EQ(orbit.trackPlacement, 1);
    EXPECT_EQ(orbit.semiMajor, 20000.0);
    EXPECT_EQ(orbit.eccentricity, 0.0003);
    EXPECT_EQ(orbit.epoch, kJ2000);
    EXPECT_EQ(orbit.propagator, nullptr);
    EXPECT_EQ(orbit.satellite, nullptr);
    EXPECT_EQ(list.newName(&orbit), "Sat1");
    OrbitRep unnamed(nullptr, 0, 0, "");
    // An empty name is replaced by the default one.
    EXPECT_STREQ(unnamed.name, "Orb");
}

TEST_F(OrbitRepTest, TheTrackWindowFollowsRevolutionsPlacementAndPeriod)
{
    // A revolution is cut into 250 steps: 6000 / 250 = 24 seconds, so one revolution has 251
    // points and three have 751. A step is at least one second: a period of 200 would give 0.8 and
    // therefore has 201 points.
    struct Case {
        int revolutions, placement;
        double period;
        size_t points;
        double first, last, step;  // seconds
    } cases[] = {
        {1, 0, 6000.0, 251, -3000.0, 3000.0, 24.0}, {1, 1, 6000.0, 251, -2000.0, 4000.0, 24.0},
        {1, 2, 6000.0, 251, 0.0, 6000.0, 24.0},     {1, 3, 6000.0, 251, -6000.0, 0.0, 24.0},
        {1, 7, 6000.0, 251, -3000.0, 3000.0, 24.0}, {3, 0, 6000.0, 751, -9000.0, 9000.0, 24.0},
        {1, 2, 200.0, 201, 0.0, 200.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.revolutions << " revolutions, placement " << c.placement
                                        << ", period " << c.period);
        OrbitRep orbit(nullptr, 0, 0, "Sat1");
        orbit.revolutions = static_cast<int16_t>(c.revolutions);
        orbit.trackPlacement = static_cast<int16_t>(c.placement);
        // Set directly, because setUpPropagator() would install a propagator with its own period.
        orbit.propagator = std::make_unique<PeriodOrbit>(c.period);
        ASSERT_EQ(orbit.computeTrack(kJ2000 + 0.25), 1);
        EXPECT_EQ(orbit.trackDate, kJ2000 + 0.25);
        ASSERT_EQ(orbit.track.size(), c.points);
        // The track sums its dates step by step: the last drifts by some milliseconds.
        EXPECT_NEAR(orbit.track.front().offset * 86400.0, c.first, 1e-3);
        EXPECT_NEAR(orbit.track.back().offset * 86400.0, c.last, 1e-2);
        EXPECT_NEAR((orbit.track[1].offset - orbit.track[0].offset) * 86400.0, c.step, 1e-3);
    }
}

TEST_F(OrbitRepTest, EachTrackPointHoldsTheStateAndItsFlatPosition)
{
    OrbitRep orbit(nullptr, 0, 0, "Sat1");
    orbit.trackPlacement = 0;
    orbit.propagator = std::make_unique<PeriodOrbit>(6000.0);
    const double date = kJ2000 + 0.25;
    ASSERT_EQ(orbit.computeTrack(date), 1);
    // A centred window of one 6000-second period starts 3000 seconds before the date.
    double t = date - 3000.0 / 86400.0;
    for (const OrbData& point : orbit.track) {
        const cEciTime state = orbit.propagator->positionAt(t);
        // The date is summed step by step just as the track does it. Computing start + i * step
        // would round differently and break the exact comparisons below.
        t += 24.0 / 86400.0;
        // The track stores single precision, so the computed state is narrowed before it is
        // compared.
        EXPECT_EQ(point.eci[0], static_cast<float>(state.position.x));
        EXPECT_EQ(point.eci[1], static_cast<float>(state.position.y));
        EXPECT_EQ(point.eci[2], static_cast<float>(state.position.z));
        EXPECT_EQ(point.velocity.x, static_cast<float>(state.velocity.x));
        EXPECT_EQ(point.velocity.z, static_cast<float>(state.velocity.z));
        const cGeo geo(state, kWgs84);
        // The geodetic angles are in radians and mapPosition() takes degrees; the altitude is
        // passed in kilometres.
        const WCoord expected = OrbData::mapPosition(geo.latitude * (180.0 / M_PI), geo.longitude * (180.0 / M_PI), geo.altitude);
        EXPECT_EQ(point.position.kind, WC_XYZ);
        EXPECT_EQ(point.position.x, expected.x);
        EXPECT_EQ(point.position.y, expected.y);
        EXPECT_EQ(point.position.z, expected.z);
        EXPECT_FALSE(std::isnan(point.position.x) || std::isnan(point.position.y));
    }
}

TEST_F(OrbitRepTest, ALongitudeBeyondTheDatelineIsBroughtBackBeforeTheFlatConversion)
{
    struct Case {
        // A longitude beyond 180 is moved by a full turn: 190 - 360 = -170 and -190 + 360 = 170.
        // Exactly 180 stays.
        double longitude, stored;
    } cases[] = {{190.0, -170.0}, {-190.0, 170.0}, {180.0, 180.0}, {-45.0, -45.0}};
    for (const Case& c : cases) {
        WCoord expected(WC_LLA, 12.0, c.stored, 400000.0);
        expected.convert(WC_XYZ);
        // The altitude goes in as 400 kilometres and comes out as 400000 metres.
        const WCoord got = OrbData::mapPosition(12.0, c.longitude, 400.0);
        EXPECT_EQ(got.kind, WC_XYZ) << c.longitude;
        EXPECT_DOUBLE_EQ(got.x, expected.x) << c.longitude;
        EXPECT_DOUBLE_EQ(got.y, expected.y) << c.longitude;
        EXPECT_DOUBLE_EQ(got.z, 400000.0) << c.longitude;
    }
}

TEST_F(OrbitRepTest, NoTrackWithoutADateOrAPropagator)
{
    OrbitRep orbit(nullptr, 0, 0, "Sat1");
    orbit.propagator = std::make_unique<PeriodOrbit>(6000.0);
    // A good track first, so that the failing calls below can be seen to clear it.
    ASSERT_EQ(orbit.computeTrack(kJ2000), 1);
    EXPECT_EQ(orbit.computeTrack(0.0), 0);
    EXPECT_TRUE(orbit.track.empty());
    // The requested date is stored even when there is no track, here 0 and further down the
    // reference date.
    EXPECT_EQ(orbit.trackDate, 0.0);
    orbit.propagator.reset();
    EXPECT_EQ(orbit.computeTrack(kJ2000), 0);
    EXPECT_TRUE(orbit.track.empty());
    EXPECT_EQ(orbit.trackDate, kJ2000);
    // A window reaching before the first Julian date has no track either.
    orbit.propagator = std::make_unique<PeriodOrbit>(6000.0);
    // 0.01 day is 864 seconds. The default placement starts a third of the period earlier, 2000
    // seconds, which lies before date zero.
    EXPECT_EQ(orbit.computeTrack(0.01), 0);
    EXPECT_TRUE(orbit.track.empty());
}

TEST_F(OrbitRepTest, TheSetUpMakesThePropagatorOnceAndReadsTheDerivedValuesBack)
{
    OrbitRep orbit(nullptr, 0, 0, "Sat1");
    // A circular orbit makes the derived values easy to follow: perigee and apogee are both
    // 6678.14 - 6371 = 307.14, and the semi-minor axis equals the semi-major one.
    orbit.semiMajor = 6678.14;
    orbit.eccentricity = 0.0;
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    IOrbit* made = orbit.propagator.get();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(orbit.satellite, nullptr);
    // The satellite works on the very propagator that the orbit holds, so the two must be made and
    // dropped together.
    EXPECT_EQ(&orbit.satellite->orbit(), made);
    EXPECT_EQ(made->satName(false), "Sat1");
    EXPECT_NEAR(orbit.period, 5431.18, 0.01);
    EXPECT_NEAR(orbit.perigee, 307.14, 1e-9);
    EXPECT_NEAR(orbit.apogee, 307.14, 1e-9);
    EXPECT_EQ(orbit.semiMinor, 6678.14);
    // Revolutions per day: 86400 / 5431.18 is about 15.908.
    EXPECT_NEAR(orbit.meanMotion, 15.908, 1e-3);

    // Changed elements must reach the existing objects: the second set-up keeps the same
    // propagator and satellite, so pointers to them stay valid.
    orbit.eccentricity = 0.0003;
    orbit.meanAnomaly = 18.17;
    orbit.epoch = kJ2000 + 10.0;
    const cSatellite* satellite = orbit.satellite.get();
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    EXPECT_EQ(orbit.propagator.get(), made);
    EXPECT_EQ(orbit.satellite.get(), satellite);
    // The true anomaly is in radians. 18.17 degrees are 0.31712, and the small eccentricity adds
    // about 2 * 0.0003 * sin(18.17°) = 0.00019.
    EXPECT_NEAR(orbit.trueAnomaly, 0.31731, 1e-5);
    EXPECT_EQ(static_cast<cTwoBody*>(made)->elementEpoch.date(), kJ2000 + 10.0);
    EXPECT_EQ(made->eccentricity(), 0.0003);
    EXPECT_EQ(made->argPerigee(), 288.35);
    EXPECT_EQ(made->raan(), 204.0);
    EXPECT_EQ(made->inclination(), 28.4);

    // This class builds only kind 0. Any failure drops the propagator and the satellite instead of
    // leaving the old ones in use.
    orbit.propagatorKind = 1;
    EXPECT_EQ(orbit.setUpPropagator(), 0);
    EXPECT_EQ(orbit.propagator, nullptr);
    EXPECT_EQ(orbit.satellite, nullptr);
}

TEST_F(OrbitRepTest, ElementsWithoutAnEllipseKeepNoPropagatorAndNoTrack)
{
    struct Case {
        // An ellipse needs a positive axis and an eccentricity from 0 to below 1; the epoch must
        // be a number and not negative.
        double semiMajor, eccentricity, epoch;
    } cases[] = {{7000.0, 1.0, kJ2000}, {7000.0, 1.3, kJ2000}, {7000.0, -0.2, kJ2000},
                 {0.0, 0.1, kJ2000},    {-7000.0, 0.1, kJ2000}, {7000.0, 0.1, -1.0},
                 {7000.0, 0.1, NAN}};
    // With an enabled scenario a date is available, so refresh() can only fail because of the
    // elements.
    ScenarioOnDate scenario;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.semiMajor << " " << c.eccentricity << " " << c.epoch);
        OrbitRep orbit(nullptr, 0, 0, "Sat1");
        // A valid set-up first: the bad elements then have to remove an existing propagator, not
        // merely fail to make one.
        ASSERT_EQ(orbit.setUpPropagator(), 1);
        orbit.semiMajor = c.semiMajor;
        orbit.eccentricity = c.eccentricity;
        orbit.epoch = c.epoch;
        EXPECT_EQ(orbit.setUpPropagator(), 0);
        EXPECT_EQ(orbit.propagator, nullptr);
        EXPECT_EQ(orbit.satellite, nullptr);
        EXPECT_EQ(orbit.refresh(), 0);
        EXPECT_TRUE(orbit.track.empty());
    }
    EXPECT_NE(log.text().find("Orbit <Sat1>: the elements and epoch describe no ellipse"), std::string::npos);
}

TEST_F(OrbitRepTest, RefreshComputesTheTrackAtTheScenariosDate)
{
    {
        ScenarioOnDate scenario;
        EXPECT_EQ(scenario.scenario.startDate(), kJ2000);
        OrbitRep orbit(nullptr, 0, 0, "Sat1");
        EXPECT_EQ(orbit.refresh(), 1);
        EXPECT_EQ(orbit.trackDate, kJ2000);
        // Summing the dates in floating point may carry the last step just past the window's end,
        // so 250 points are as good as 251.
        EXPECT_GE(orbit.track.size(), 250u);
        EXPECT_LE(orbit.track.size(), 251u);
        // Kepler's third law, with the axis in kilometres and the Earth's gravitational parameter
        // in km³/s².
        EXPECT_NEAR(orbit.period, 2.0 * M_PI * std::sqrt(std::pow(20000.0, 3) / 398600.44), 1e-6);
        orbit.revolutions = 2;
        EXPECT_EQ(orbit.computeAtScenarioTime(), 1);
        EXPECT_GE(orbit.track.size(), 500u);
    }
    {
        // A scenario that is not enabled has the start date 0, and with that date there can be no
        // track.
        ScenarioOnDate scenario(0);
        EXPECT_EQ(scenario.scenario.startDate(), 0.0);
        OrbitRep orbit(nullptr, 0, 0, "Sat1");
        EXPECT_EQ(orbit.refresh(), 0);
        EXPECT_TRUE(orbit.track.empty());
    }
    ASSERT_EQ(currentScenario, nullptr);
    EntRep entity;
    OrbitRep orbit(nullptr, 0, 0, "Sat1");
    orbit.entity = &entity;
    entity.orbit = &orbit;
    // Without any scenario refresh() still succeeds: it sets up the propagator and leaves the
    // track empty. computeAtScenarioTime() has nothing else to do and answers 0.
    EXPECT_EQ(orbit.refresh(), 1);
    EXPECT_NE(orbit.propagator, nullptr);
    EXPECT_TRUE(orbit.track.empty());
    EXPECT_EQ(orbit.computeAtScenarioTime(), 0);
}

TEST_F(OrbitRepTest, RecordsOfEachVersionReadTheirFields)
{
    const std::string line1 = "1\t2\t0\t30\t40\n";
    const std::string line2 = "204.000000\t300.000000\t400.000000\t0.010000\t51.600000\t6000.000000\n";
    const std::string line4 = "10.500000\t14.200000\t7000.000000\t6999.000000\t45.000000\n";
    // What follows the first two lines grew with the versions. 420 has a single line and no mean
    // motion; 421 splits it and adds the mean motion; 422 adds a third number after the kind; 433
    // adds the epoch and 436 the true anomaly in front of it. 450 has neither of the two, and 451
    // has both again. Fields that a version lacks keep their defaults.
    struct Case {
        int version;
        std::string rest;
        double meanMotion, trueAnomaly, epoch;
    } cases[] = {
        {490, "3\t0\t0.000000\n" + line4 + "0.250000\t2451600.500000\n", 14.2, 0.25, 2451600.5},
        {451, "3\t0\t0.000000\n" + line4 + "0.250000\t2451600.500000\n", 14.2, 0.25, 2451600.5},
        {450, "3\t0\t0.000000\n" + line4, 14.2, 0.0, kJ2000},
        {436, "3\t0\t0.000000\n" + line4 + "0.250000\t2451600.500000\n", 14.2, 0.25, 2451600.5},
        {435, "3\t0\t0.000000\n" + line4 + "2451600.500000\n", 14.2, 0.0, 2451600.5},
        {433, "3\t0\t0.000000\n" + line4 + "2451600.500000\n", 14.2, 0.0, 2451600.5},
        {432, "3\t0\t0.000000\n" + line4, 14.2, 0.0, kJ2000},
        {422, "3\t0\t7.5\n" + line4, 14.2, 0.0, kJ2000},
        {421, "3\t0\n" + line4, 14.2, 0.0, kJ2000},
        {420, "3\t0\t10.500000\t7000.000000\t6999.000000\t45.000000\n", 0.0, 0.0, kJ2000},
    };
    const std::string head = baseRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        OrbitRep orbit(nullptr, 0, 0, "Other");
        // The word behind the record shows that load() reads exactly the fields of its version:
        // one field too many would swallow it, one too few would leave a number in its place.
        FileOf file(head + line1 + line2 + c.rest + "END\n");
        ASSERT_EQ(orbit.load(file, c.version), 1) << log.text();
        char word[16];
        ASSERT_EQ(loadWord(file, word, sizeof word), 1);
        EXPECT_STREQ(word, "END");
        EXPECT_STREQ(orbit.name, "Sat1");
        EXPECT_EQ(orbit.visible, 1);
        // The first own line holds the visibility, the revolutions, the placement and the icon's
        // position, in this order.
        EXPECT_EQ(orbit.revolutions, 2);
        EXPECT_EQ(orbit.trackPlacement, 0);
        EXPECT_EQ(orbit.iconX, 30);
        EXPECT_EQ(orbit.iconY, 40);
        EXPECT_EQ(orbit.raan, 204.0);
        EXPECT_EQ(orbit.apogee, 400.0);
        EXPECT_EQ(orbit.period, 6000.0);
        EXPECT_EQ(orbit.spare, 3);
        EXPECT_EQ(orbit.propagatorKind, 0);
        EXPECT_EQ(orbit.meanAnomaly, 10.5);
        EXPECT_EQ(orbit.meanMotion, c.meanMotion);
        EXPECT_EQ(orbit.semiMajor, 7000.0);
        EXPECT_EQ(orbit.semiMinor, 6999.0);
        EXPECT_EQ(orbit.argPerigee, 45.0);
        EXPECT_EQ(orbit.trueAnomaly, c.trueAnomaly);
        EXPECT_EQ(orbit.epoch, c.epoch);
    }
}

TEST_F(OrbitRepTest, ARecordSavesAndReadsBackToTheSameBytes)
{
    OrbitRep orbit(nullptr, 30, 40, "Sat1");
    orbit.spare = 3;
    orbit.revolutions = 4;
    orbit.epoch = 2451600.5;
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    const std::string bytes = recordOf(orbit);
    const std::string head = baseRecord();
    // The orbit's own lines begin right behind the base part, so that part has to match before the
    // rest is split.
    ASSERT_EQ(bytes.compare(0, head.size(), head), 0);
    std::vector<std::string> lines;
    for (size_t at = head.size(); at < bytes.size();) {
        const size_t end = bytes.find('\n', at);
        lines.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 5u);
    // Visible, four revolutions, the default placement 1 and the icon at (30, 40).
    EXPECT_EQ(lines[0], "1\t4\t1\t30\t40");
    EXPECT_EQ(lines[2], "3\t0\t0.000000");
    EXPECT_EQ(lines[4].substr(lines[4].find('\t')), "\t2451600.500000");

    OrbitRep copy(nullptr, 0, 0, "Other");
    FileOf file(bytes);
    ASSERT_EQ(copy.load(file, kFormatVersion), 1);
    // Saving the copy again compares the whole record at once: a field that is saved but not read
    // back would differ here.
    EXPECT_EQ(recordOf(copy), bytes);
}

TEST_F(OrbitRepTest, ARecordIsWrittenAndReadWithPointsInAGermanLocale)
{
    OrbitRep orbit(nullptr, 30, 40, "Sat1");
    orbit.eccentricity = 0.25;
    // Copied into a string because the next setlocale() call may overwrite the text it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // This locale writes a decimal comma, which would make the record unreadable for programs
    // running in another one.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    const std::string bytes = recordOf(orbit);
    OrbitRep copy(nullptr, 0, 0, "Other");
    FileOf file(bytes);
    const int read = copy.load(file, kFormatVersion);
    // Set back before the assertions that follow, since a fatal one leaves the test and the locale
    // would stay for the others.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_NE(bytes.find("0.250000"), std::string::npos);
    EXPECT_EQ(bytes.find(','), std::string::npos);
    ASSERT_EQ(read, 1);
    EXPECT_EQ(copy.eccentricity, 0.25);
    EXPECT_EQ(copy.epoch, kJ2000);
}

TEST_F(OrbitRepTest, ARecordCutShortIsRefusedWithItsPlace)
{
    OrbitRep orbit(nullptr, 30, 40, "Sat1");
    const std::string bytes = recordOf(orbit);
    const size_t head = baseRecord().size();
    // Cut inside each of the five lines: after its first number.
    for (size_t at = head; at < bytes.size(); at = bytes.find('\n', at) + 1) {
        // The cut falls at the line's first tab, so the line keeps one number and lacks the rest.
        // For the last line that leaves the true anomaly without the epoch.
        const std::string cut = bytes.substr(0, bytes.find('\t', at));
        SCOPED_TRACE(cut.substr(head));
        OrbitRep other(nullptr, 0, 0, "Other");
        FileOf file(cut);
        EXPECT_EQ(other.load(file, kFormatVersion), 0);
    }
    EXPECT_NE(log.text().find("cannot read the orbit's epoch"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("cannot read the orbit's display line"), std::string::npos);
}

// Adds a data folder and a temporary folder, so imports can be tried by bare name and by path.
class OrbitFileTest : public OrbitRepTest {
protected:
    // An orbit file: the header, then the record of an orbit named name with its own values.
    static std::string orbFile(const char* name, int type = 131, int version = kFormatVersion)
    {
        OrbitRep orbit(nullptr, 30, 40, name);
        // An id that an importing orbit must not take over.
        orbit.id = 77;
        orbit.semiMajor = 7000.0;
        orbit.eccentricity = 0.001;
        orbit.revolutions = 2;
        return std::to_string(type) + "\t" + std::to_string(version) + "\n" + recordOf(orbit);
    }
    void write(const std::string& path, const std::string& bytes)
    {
        // The folders above the file are made first, as neither the shared folder nor the
        // subfolder x exists yet.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeBytes(path, bytes);
    }

    DataFolder data{std::initializer_list<const char*>()};
    TempDir dir;
};

TEST_F(OrbitFileTest, ABareNameReadsTheSharedFolderAndAPathItsOwnFolder)
{
    ScenarioOnDate scenario;
    write(std::string(getDataDir()) + "/shared/Sat1.orb", orbFile("Sat1"));
    write(dir.file("x/Sat2.orb"), orbFile("Sat2"));
    struct Case {
        std::string path;
        // A bare name is looked up in the shared folder. With a path, the extension is replaced by
        // .orb or added: Sat2.txt and Sat2 both read Sat2.orb.
        const char* name;
    } cases[] = {{"Sat1", "Sat1"}, {dir.file("x/Sat2.txt"), "Sat2"}, {dir.file("x/Sat2"), "Sat2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OrbitRep orbit(nullptr, 0, 0, "Mine");
        const int before = ids.next;
        ASSERT_EQ(orbit.importFile(c.path.c_str()), 1) << log.text();
        EXPECT_STREQ(orbit.name, c.name);
        EXPECT_EQ(orbit.semiMajor, 7000.0);
        EXPECT_EQ(orbit.iconX, 30);
        // The id comes from the running counter and not from the file, where it is 77; two imports
        // of one file would otherwise share it.
        EXPECT_NE(orbit.id, 77);
        EXPECT_GE(orbit.id, before);
        // The import also refreshes: the track stands at the scenario's date and spans the file's
        // two revolutions, hence at least 500 points.
        EXPECT_EQ(orbit.trackDate, kJ2000);
        EXPECT_GE(orbit.track.size(), 500u);
    }
}

TEST_F(OrbitFileTest, AFileThatCannotBeTakenLeavesTheOrbitUnchanged)
{
    const std::string good = orbFile("Sat1");
    struct Case {
        const char* what;
        std::string bytes;  // none: no file
        const char* logged;
    } cases[] = {
        {"missing", "", ""},
        {"another type", orbFile("Sat1", 132), "holds type 132, not 131"},
        {"a newer version", orbFile("Sat1", 131, kFormatVersion + 1), "is newer than this program"},
        {"cut short", good.substr(0, good.rfind('\t')), "Sat1.orb:"},
        {"no header", "Sat1\n", "expected the type and the version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("Sat1.orb");
        std::filesystem::remove(path);
        if (!c.bytes.empty())
            write(path, c.bytes);
        OrbitRep orbit(nullptr, 5, 6, "Mine");
        orbit.id = 12;
        ASSERT_EQ(orbit.setUpPropagator(), 1);
        const std::string before = recordOf(orbit);
        // Comparing the pointer as well shows that a refused import does not even rebuild the
        // propagator.
        IOrbit* propagator = orbit.propagator.get();
        EXPECT_EQ(orbit.importFile(path.c_str()), 0);
        EXPECT_EQ(recordOf(orbit), before);
        EXPECT_EQ(orbit.propagator.get(), propagator);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

TEST_F(OrbitRepTest, ACopyHasTheFieldsAndItsOwnTrackButNoPropagatorSatelliteOrEntity)
{
    EntRep entity;
    OrbitList list;
    OrbitRep orbit(&list, 30, 40, "Sat1");
    orbit.entity = &entity;
    entity.orbit = &orbit;
    orbit.spare = 5;
    orbit.runtimeCreated = 1;
    orbit.inclination = 63.4;
    ASSERT_EQ(orbit.setUpPropagator(), 1);
    ASSERT_EQ(orbit.computeTrack(kJ2000), 1);
    const size_t points = orbit.track.size();
    ASSERT_GE(points, 250u);

    // The copy belongs to the caller and is not added to the list, although it points to the same
    // one.
    std::unique_ptr<OrbitRep> copy(orbit.clone());
    EXPECT_EQ(copy->type, 131);
    EXPECT_STREQ(copy->name, "Sat1");
    EXPECT_EQ(copy->list, &list);
    EXPECT_EQ(copy->spare, 5);
    EXPECT_EQ(copy->runtimeCreated, 1);
    EXPECT_EQ(copy->inclination, 63.4);
    EXPECT_EQ(copy->period, orbit.period);
    EXPECT_EQ(copy->trackDate, kJ2000);
    ASSERT_EQ(copy->track.size(), orbit.track.size());
    // Equal points in separate storage: recomputing or releasing one track must not touch the
    // other.
    EXPECT_NE(copy->track.data(), orbit.track.data());
    EXPECT_EQ(copy->track.back().position.x, orbit.track.back().position.x);
    EXPECT_EQ(copy->propagator, nullptr);
    EXPECT_EQ(copy->satellite, nullptr);
    EXPECT_EQ(copy->entity, nullptr);
    // The entity still drives the original; a copy takes no part in that link.
    EXPECT_EQ(entity.orbit, &orbit);
    // The orbit's own lines of both records, after the base object's.
    const std::string own = "\n1\t1\t1\t30\t40\n";
    const std::string source = recordOf(orbit), copied = recordOf(*copy);
    // The leading line break ties the search to the start of the display line: visible, one
    // revolution, placement 1, icon at (30, 40).
    ASSERT_NE(copied.find(own), std::string::npos);
    EXPECT_EQ(copied.substr(copied.find(own)), source.substr(source.find(own)));

    ASSERT_EQ(copy->setUpPropagator(), 1);
    EXPECT_NE(copy->propagator.get(), orbit.propagator.get());
    // Releasing the copy clears its track, date and propagator, while the original keeps all its
    // points.
    copy->release();
    EXPECT_TRUE(copy->track.empty());
    EXPECT_EQ(copy->trackDate, 0.0);
    EXPECT_EQ(copy->propagator, nullptr);
    EXPECT_EQ(orbit.track.size(), points);
    orbit.entity = nullptr;
    entity.orbit = nullptr;
}

TEST_F(OrbitRepTest, TheIconPointIsSelectedStrictlyInsideARectangle)
{
    struct Case {
        // The point (100, 50) is inside only if it touches no edge. Cases two to five each move
        // one edge onto it.
        int x1, y1, x2, y2, selected;
    } cases[] = {{99, 49, 101, 51, 1}, {100, 49, 101, 51, 0}, {99, 50, 101, 51, 0},
                 {99, 49, 100, 51, 0}, {99, 49, 101, 50, 0}, {0, 0, 50, 50, 0}};
    OrbitRep orbit(nullptr, 100, 50, "Sat1");
    for (const Case& c : cases) {
        EXPECT_EQ(orbit.selectInRect(c.x1, c.y1, c.x2, c.y2), c.selected) << c.x1 << " " << c.y1;
        // The same orbit serves all cases, so after the first one a miss must also take the
        // selection away.
        EXPECT_EQ(orbit.selected, c.selected);
    }
}

TEST_F(OrbitRepTest, TheOrbitAnswersItsTypeAndAnyTypeOnlyWhenSelected)
{
    OrbitRep orbit(nullptr, 100, 50, "Sat1");
    // Nothing is selected yet, so even the matching type and the wildcard find nothing.
    for (int type : {131, kAnyType, 119})
        EXPECT_EQ(orbit.getSelectedOfType(type), nullptr) << type;
    orbit.select(1);
    EXPECT_EQ(orbit.getSelectedOfType(131), &orbit);
    EXPECT_EQ(orbit.getSelectedOfType(kAnyType), &orbit);
    EXPECT_EQ(orbit.getSelectedOfType(119), nullptr);
    // The orbit does not hit itself, not even at its own point: the call answers null and drops
    // the selection.
    EXPECT_EQ(orbit.pointedBy(100, 50, 0), nullptr);
    EXPECT_EQ(orbit.selected, 0);
    // translate() adds to the position, while moveTo() replaces it.
    orbit.translate(5, -10);
    EXPECT_EQ(orbit.iconX, 105);
    EXPECT_EQ(orbit.iconY, 40);
    orbit.moveTo({7, 8});
    EXPECT_EQ(orbit.iconX, 7);
    EXPECT_EQ(orbit.iconY, 8);
}

TEST_F(OrbitRepTest, ADeletedOrbitIsForgottenByItsEntity)
{
    EntRep entity;
    auto* orbit = new OrbitRep(nullptr, 0, 0, "Sat1");
    ASSERT_EQ(orbit->setUpPropagator(), 1);
    orbit->entity = &entity;
    entity.orbit = orbit;
    // The destructor has to clear the entity's pointer, which would otherwise lead to freed
    // memory.
    delete orbit;
    EXPECT_EQ(entity.orbit, nullptr);

    // An entity that drives another orbit keeps it.
    OrbitRep kept(nullptr, 0, 0, "Kept");
    auto* other = new OrbitRep(nullptr, 0, 0, "Other");
    other->entity = &entity;
    // The link is one-sided here: other names the entity, but the entity names kept. A deleted
    // orbit may clear the entity's pointer only if it points to that orbit.
    entity.orbit = &kept;
    delete other;
    EXPECT_EQ(entity.orbit, &kept);
    // Cleared by hand because kept has no entity set and so cannot find this pointer when it is
    // destroyed.
    entity.orbit = nullptr;
}

} // namespace
