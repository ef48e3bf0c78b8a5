/*
 * Tests the list that owns the orbits: naming and sorting, saving and loading, simulation events,
 * hits and drawing on the page, and calls to the map. Orbits are made through create(), whose
 * third argument chooses a Keplerian orbit (0) or a two-line one (1). A track needs a propagator
 * and a date, so tests that look at tracks set up or refresh the orbits first. Several tests
 * install a scenario or a run state as a local object, and its lifetime decides which calls see
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "core/Wording.h"
#include "database/CodeItem.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "launch/RtEnds.h"
#include "launch/RtcBlock.h"
#include "navigation/Navigation.h"
#include "navigation/orbit/OrbitTLE.h"
#include "navigation/orbit/TwoBody.h"
#include "plugins/Plugin.h"
#include "model/entities/EntRep.h"
#include "tests/database/CanvasCalls.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "tests/navigation/NavigationListTest.h"
#include "tests/navigation/ProgressRecorder.h"
#include "tests/navigation/ScenarioOnDate.h"
#include "tests/navigation/orbit/Verification.h"

namespace {

// Noon on 1 January 2000 as a Julian date, which is also the epoch of an orbit made without a
// scenario.
constexpr double kJ2000 = 2451545.0;

// Vanguard 1 under a name line, as pasted from a catalogue.
std::string vanguardText(const char* name)
{
    // The cut at 69 characters keeps just the two-line format and drops whatever a line of the
    // verification file carries behind it.
    for (const auto& [catalogue, set] : readVerificationSets(sgp4Fixture("SGP4-VER.TLE")))
        if (catalogue == 5)
            return std::string(name) + "\r\n" + set.line1.substr(0, 69) + "\r\n" + set.line2.substr(0, 69);
    // The function returns a value, so it records the failure and goes on with an empty text
    // instead of using a fatal assertion.
    ADD_FAILURE() << "no set 5";
    return {};
}

class OrbitListTest : public NavigationListTest<OrbitList, OrbitRep> {
protected:
    OrbitRep* kepler(const char* name, int x = 0, int y = 0) { return list.create(x, y, 0, name); }
    OrbitTLE* vanguard(const char* name, int x = 0, int y = 0)
    {
        // The cast relies on kind 1 making an OrbitTLE; a test below confirms it with a
        // dynamic_cast.
        auto* orbit = static_cast<OrbitTLE*>(list.create(x, y, 1, name));
        orbit->setTle(vanguardText(name).c_str());
        return orbit;
    }
};

TEST_F(OrbitListTest, AddedOrbitsTakeIdsAndFreeNamesAndStaySortedByName)
{
    kepler("Orb");
    kepler("Orb1");
    // "Orb" and "Orb1" are both taken, so the third orbit gets the next number, 2.
    OrbitRep* added = kepler("Orb");
    EXPECT_STREQ(added->name, "Orb2");
    EXPECT_NE(added->id, -1);
    EXPECT_EQ(added->list, &list);
    kepler("Alpha");
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "Orb", "Orb1", "Orb2"}));

    // The new-name rule counts from 1: with "Orb1" free, "Orb2" present gives "Orb1".
    OrbitList other;
    other.create(0, 0, 0, "Orb");
    other.create(0, 0, 0, "Orb2");
    EXPECT_STREQ(other.create(0, 0, 0, "Orb")->name, "Orb1");

    OrbitRep stray(nullptr, 0, 0, "Free");
    // An orbit outside the list keeps a name that nobody in the list bears.
    EXPECT_EQ(list.newName(&stray), "Free");
    // The orbit's own entry is no clash, or asking again would rename it each time.
    EXPECT_EQ(list.newName(added), "Orb2");
    OrbitRep namesake(nullptr, 0, 0, "Alpha");
    // With another id and a name already in the list, this one counts as a second orbit and gets a
    // number.
    namesake.id = 77;
    EXPECT_EQ(list.newName(&namesake), "Alpha1");
}

TEST_F(OrbitListTest, AKeplerianOrbitTakesTheScenariosDateAsEpochAndNoTrack)
{
    EXPECT_EQ(kepler("Bare")->epoch, kJ2000);
    ScenarioOnDate scenario;
    // The scenario starts at noon on the 3rd, two days after the reference date.
    scenario.scenario.date.setDay(3);
    OrbitRep* orbit = kepler("Dated");
    EXPECT_EQ(orbit->epoch, kJ2000 + 2.0);
    // Creating an orbit computes nothing; the track stays empty until a refresh or a compute call.
    EXPECT_TRUE(orbit->track.empty());
    OrbitRep* twoLine = list.create(0, 0, 1, "Set");
    EXPECT_NE(dynamic_cast<OrbitTLE*>(twoLine), nullptr);
    EXPECT_TRUE(twoLine->track.empty());
}

TEST_F(OrbitListTest, AnImportedOrbitKeepsItsNameUnlessAnotherOrbitBearsIt)
{
    DataFolder data{std::initializer_list<const char*>()};
    const std::string shared = std::string(getDataDir()) + "/shared/";
    std::filesystem::create_directories(shared);
    for (const char* name : {"Taken", "Mine"}) {
        OrbitRep orbit(nullptr, 0, 0, name);
        orbit.id = 5;
        // An orbit file is one line with the type and the format version, followed by the plain
        // record.
        writeBytes(shared + name + ".orb", "131\t" + std::to_string(kFormatVersion) + "\n"
                                               + written([&](FILE* file) { orbit.save(file); }));
    }
    kepler("Taken");
    OrbitRep* mine = kepler("Mine");
    // This orbit imports a name that another one bears and is numbered. The next import brings the
    // name its own orbit already has, which must not count as a clash.
    OrbitRep* other = kepler("Other");
    ASSERT_EQ(other->importFile("Taken"), 1) << log.text();
    EXPECT_STREQ(other->name, "Taken1");
    ASSERT_EQ(mine->importFile("Mine"), 1) << log.text();
    EXPECT_STREQ(mine->name, "Mine");
}

TEST_F(OrbitListTest, OrbitsMadeWhileTheSimulationRunsOrPausesGoAtItsStop)
{
    // Running and paused both mark a new orbit as made at run time; stopped does not.
    const struct {
        int32_t state;
        int16_t marked;
    } cases[] = {{rtc::kRunning, 1}, {rtc::kPaused, 1}, {rtc::kStopped, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        RunState run(c.state);
        EXPECT_EQ(kepler("Made")->runtimeCreated, c.marked);
        list.clear();
    }
    kepler("A");
    kepler("D");
    {
        // The run state lasts for this block only, so B and C are marked while A and D are not.
        RunState run(rtc::kPaused);
        kepler("B");
        kepler("C");
    }
    list.attach();
    // Detaching ends the run and takes the marked orbits with it; unmarked ones stay.
    list.detach();
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "D"}));
}

TEST_F(OrbitListTest, ComputingAllShowsProgressFromFiftyOneOrbits)
{
    // The two sides of the threshold: 50 orbits are computed silently, 51 show progress.
    for (int count : {50, 51}) {
        SCOPED_TRACE(count);
        list.clear();
        // computeAll() needs the propagators: without one an orbit's track stays empty.
        for (int i = 0; i < count; ++i)
            kepler("Sat")->setUpPropagator();
        ProgressRecorder progress;
        list.computeAll(kJ2000 + 0.5);
        for (BaseObj* orbit : list.orbits) {
            EXPECT_EQ(static_cast<OrbitRep*>(orbit)->trackDate, kJ2000 + 0.5);
            EXPECT_FALSE(static_cast<OrbitRep*>(orbit)->track.empty());
        }
        // The end is reported in both cases, even when no progress was shown.
        EXPECT_EQ(progress.finished, 1);
        if (count == 50) {
            EXPECT_TRUE(progress.labels.empty());
            EXPECT_TRUE(progress.steps.empty());
            continue;
        }
        EXPECT_EQ(progress.labels, (std::vector<std::string>{"Computing Orbits..."}));
        EXPECT_EQ(progress.cancellables, (std::vector<bool>{false}));
        ASSERT_EQ(progress.steps.size(), 51u);
        // A step is the share done in whole percent, rounded down: 1 of 51 gives 1, the 25th gives
        // 2500 / 51 = 49 and the last gives 100.
        EXPECT_EQ(progress.steps.front(), 1);
        EXPECT_EQ(progress.steps[24], 49);
        EXPECT_EQ(progress.steps.back(), 100);
    }
}

TEST_F(OrbitListTest, DateEventsMoveTheOrbitOfTheIdOrElseOfTheName)
{
    OrbitRep* byId = kepler("ById");
    OrbitRep* byName = kepler("ByName");
    // 79 characters and a terminating zero fill the event's 80-byte name field, so this is the
    // longest name an event can carry.
    OrbitRep* longName = kepler(std::string(79, 'N').c_str());
    for (OrbitRep* orbit : {byId, byName, longName})
        orbit->setUpPropagator();
    const double inf = std::numeric_limits<double>::infinity();
    // Only sub-code 29 with a finite date moves an orbit. The id is tried first and the name only
    // if no orbit has the id; a null in the last column means that no orbit may move.
    const struct {
        const char* what;
        int32_t id, subCode;
        std::string name;
        double date;
        OrbitRep* moved;
    } cases[] = {
        {"known id", byId->id, 29, "", kJ2000 + 1.0, byId},
        {"unknown id, known name", 999, 29, "ByName", kJ2000 + 2.0, byName},
        {"sub-code 28", byId->id, 28, "", kJ2000 + 3.0, nullptr},
        {"sub-code 30", byId->id, 30, "ByName", kJ2000 + 3.0, nullptr},
        {"unknown id and name", 999, 29, "Nobody", kJ2000 + 3.0, nullptr},
        {"80 bytes without end", 999, 29, std::string(80, 'N'), kJ2000 + 3.0, nullptr},
        {"NaN date", byId->id, 29, "", std::nan(""), nullptr},
        {"infinite date", byId->id, 29, "", inf, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts all three orbits back to a common date, so that a different trackDate can only come
        // from this case's event.
        list.computeAll(kJ2000);
        EvtItem event;
        event.code = OrbitList::kSimEventCode;
        // The event's layout: the id at byte 0, the sub-code at 4, the name from 8 up to 88, the
        // date as a double at 88. The name is copied without a terminating zero, which lets the
        // 80-letter case fill its field completely.
        std::memcpy(event.data + 0, &c.id, 4);
        std::memcpy(event.data + 4, &c.subCode, 4);
        std::memcpy(event.data + 8, c.name.data(), c.name.size());
        std::memcpy(event.data + 88, &c.date, 8);
        list.handleSimEvent(event);
        for (OrbitRep* orbit : {byId, byName, longName})
            EXPECT_EQ(orbit->trackDate, orbit == c.moved ? c.date : kJ2000) << orbit->name;
    }
}

TEST_F(OrbitListTest, TheCatalogueIconOpensTheCatalogueOnAClickAndHitsNothing)
{
    OrbitRep* orbit = kepler("A", 300, 300);
    orbit->select(1);
    // Mode 1113 is the click. The point lies on the catalogue picture, which is drawn from (50,
    // 50); it opens the catalogue but is no object, so the answer is null.
    EXPECT_EQ(list.pointedBy(60, 60, 1113, nullptr), nullptr);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"showSatelliteCatalogue"}));
    for (int mode : {1112, 1118})
        EXPECT_EQ(list.pointedBy(60, 60, mode, nullptr), nullptr);
    EXPECT_EQ(hooks.calls.size(), 1u);
    // A press on the catalogue is not a miss: in mode 1112 a miss elsewhere would have cleared
    // this selection.
    EXPECT_EQ(orbit->selected, 1);
}

TEST_F(OrbitListTest, OrbitIconsHitFromTheLastOrbitAndAMissUnselectsUnlessHovering)
{
    const SharedBitmap& icon = resourceBitmap("orbit.bmp");
    ASSERT_TRUE(icon.loaded);
    // The coordinates below are worked out from a picture 32 pixels wide, so another size must
    // stop the test.
    ASSERT_EQ(icon.width, 32);
    OrbitRep* a = kepler("A", 300, 300);
    OrbitRep* b = kepler("B", 320, 300);
    // A box is the picture with 5 pixels around it, edges excluded: A hits from 296 to 336, B from
    // 316 to 356. At x 330 both match and the later orbit, B, wins unless it is the one to be
    // excepted.
    const struct {
        int x, y;
        Base* except;
        OrbitRep* hit;
    } cases[] = {
        {295, 310, nullptr, nullptr}, {296, 310, nullptr, a}, {310, 296, nullptr, a}, {310, 337, nullptr, nullptr},
        {330, 310, nullptr, b},       {330, 310, b, a},       {356, 310, nullptr, b}, {357, 310, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(list.pointedBy(c.x, c.y, 1118, c.except), c.hit);
    }
    a->select(1);
    // Mode 1118 is hovering and leaves the selection alone; the same miss in mode 1112 clears it.
    EXPECT_EQ(list.pointedBy(10, 400, 1118, nullptr), nullptr);
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(list.pointedBy(10, 400, 1112, nullptr), nullptr);
    EXPECT_EQ(a->selected, 0);

    // A's box is 295..337 by 295..337, B's reaches x 357.
    EXPECT_EQ(list.selectInRect(295, 294, 338, 338), 0);
    EXPECT_EQ(list.selectInRect(294, 294, 338, 338), 1);
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(b->selected, 0);
    // The answer is the number of orbits moved; B is not selected and stays at 320.
    EXPECT_EQ(list.moveSelected(5, -3), 1);
    EXPECT_EQ(a->iconX, 305);
    EXPECT_EQ(a->iconY, 297);
    EXPECT_EQ(b->iconX, 320);
}

TEST_F(OrbitListTest, ConversionReplacesOnlyTheSelectedTwoLineOrbitsInTheirPlace)
{
    ScenarioOnDate scenario;
    OrbitRep* keplerian = kepler("K");
    OrbitTLE* twoLine = vanguard("V");
    ASSERT_EQ(list.refreshAll(), 1) << log.text();
    // Both orbits are selected, so only their kind can decide which one is converted.
    keplerian->select(1);
    twoLine->select(1);
    workspace.currentAttachment = twoLine;
    // The values are copied now because the conversion deletes the two-line orbit. Afterwards its
    // pointer is only compared, never followed.
    const double inclination = twoLine->inclination, eccentricity = twoLine->eccentricity;
    const double epoch = twoLine->epoch;
    const int id = twoLine->id;
    const size_t points = twoLine->track.size();
    ASSERT_GT(points, 0u);

    list.convertTleToKepler();
    EXPECT_EQ(at(0), keplerian);
    OrbitRep* converted = at(1);
    EXPECT_EQ(dynamic_cast<OrbitTLE*>(converted), nullptr);
    EXPECT_EQ(converted->propagatorKind, 0);
    EXPECT_STREQ(converted->name, "V");
    EXPECT_EQ(converted->id, id);
    EXPECT_EQ(converted->inclination, inclination);
    EXPECT_EQ(converted->eccentricity, eccentricity);
    EXPECT_EQ(converted->epoch, epoch);
    // The track is carried over point by point in number, without a new computation.
    EXPECT_EQ(converted->track.size(), points);
    EXPECT_EQ(converted->selected, 0);
    EXPECT_EQ(keplerian->selected, 1);
    EXPECT_EQ(hooks.forgotten, (std::vector<Base*>{twoLine}));
    // The workspace pointed to the deleted orbit, so the conversion has to clear that pointer.
    EXPECT_EQ(workspace.currentAttachment, nullptr);

    // The first refresh after the conversion gives the orbit a two-body propagator in place of the
    // two-line one.
    ASSERT_EQ(converted->refresh(), 1);
    EXPECT_NE(dynamic_cast<cTwoBody*>(converted->propagator.get()), nullptr);
    EXPECT_EQ(converted->trackDate, scenario.scenario.startDate());
}

TEST_F(OrbitListTest, TheListSavesKindsAndRecordsAndReadsThemBack)
{
    kepler("K", 10, 20)->inclination = 63.4;
    vanguard("V", 30, 40)->setCode1("int orbitCode;");
    const std::string bytes = saved();
    // The file starts with the number of orbits; in front of each record stands its kind, 0 for
    // Keplerian and 1 for two-line. A closing line with 0 ends the list.
    EXPECT_EQ(bytes.rfind("2\n0\nNULL\nK\n", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("\n1\nNULL\nV\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "0\n");

    OrbitList reopened;
    FileOf file(bytes);
    ASSERT_EQ(reopened.load(file, kFormatVersion), 1) << log.text();
    ASSERT_EQ(reopened.orbits.nbElem(), 2);
    EXPECT_EQ(dynamic_cast<OrbitTLE*>(reopened.orbits[0]), nullptr);
    EXPECT_NE(dynamic_cast<OrbitTLE*>(reopened.orbits[1]), nullptr);
    // Loaded orbits must point to the list that read them, not to the one that saved them.
    EXPECT_EQ(static_cast<OrbitRep*>(reopened.orbits[0])->list, &reopened);
    EXPECT_EQ(written([&](FILE* out) { reopened.save(out); }), bytes);

    runtimeCopy = true;
    // Saving with the flag set must give the same bytes, the orbit's code included, and must leave
    // the flag as it was.
    const std::string runtime = saved();
    EXPECT_TRUE(runtimeCopy);
    runtimeCopy = false;
    EXPECT_EQ(runtime, bytes);
    EXPECT_NE(runtime.find("int orbitCode;"), std::string::npos);
}

TEST_F(OrbitListTest, RecordsBeforeTheKindLinesAreTwoLineOrbits)
{
    // Builds an old record by hand. The qualified BaseObj::save() writes the base part alone; the
    // display line, the two-line text and the elements follow as text.
    auto record = [](const char* name) {
        OrbitRep orbit(nullptr, 0, 0, name);
        return written([&](FILE* file) { orbit.BaseObj::save(file); }) + "0\t4\t2\t30\t40\n"
               + written([&](FILE* file) { saveString(file, vanguardText(name).c_str()); })
               + "204.000000\t300.000000\t400.000000\t0.010000\t51.600000\t6000.000000\n"
               + "3\t1\t10.500000\t7000.000000\t6999.000000\t45.000000\n";
    };
    FileOf file("2\n" + record("A") + record("B") + "0\n");
    // Version 419 has no kind lines. The loader must not look for them and makes each record an
    // OrbitTLE.
    ASSERT_EQ(list.load(file, 419), 1) << log.text();
    ASSERT_EQ(names(), (std::vector<std::string>{"A", "B"}));
    for (BaseObj* orbit : list.orbits)
        EXPECT_NE(dynamic_cast<OrbitTLE*>(orbit), nullptr);
}

TEST_F(OrbitListTest, ABrokenListIsRefusedWithItsPlaceAndKeepsNoOrbit)
{
    OrbitRep whole(nullptr, 0, 0, "Whole");
    whole.id = 3;
    const std::string record = "0\n" + written([&](FILE* file) { whole.save(file); });
    // A count is checked against what the file can hold before any record is read; the other two
    // cases fail at a record and at a kind line.
    const struct {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"a count beyond the file", "500\n" + record, "cannot fit"},
        {"a record cut short", "2\n" + record + "0\nNULL\nCut\n", "<stream>:23: cannot read an orbit's record"},
        {"no kind line", "1\nabc\n", "cannot read the orbit's kind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An orbit already present shows that a failed load leaves the list empty, without the old
        // orbits or the half-read new ones.
        kepler("Before");
        FileOf file(c.bytes);
        EXPECT_EQ(list.load(file, kFormatVersion), 0);
        EXPECT_EQ(list.orbits.nbElem(), 0);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

TEST_F(OrbitListTest, GetAllAnswersTheOrbitsAndRefreshAllEveryOrbit)
{
    std::unique_ptr<GfxObjList> none = list.getAll(131);
    // An empty list still answers with a result of no elements; null is kept for a type that is
    // not the list's own, as 119 below.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->nbElem(), 0);
    EXPECT_STREQ(none->label(), "OrbitList::getAll");
    OrbitRep* unset = list.create(0, 0, 1, "A");
    OrbitRep* keplerian = kepler("B");
    std::unique_ptr<GfxObjList> all = list.getAll(131);
    ASSERT_EQ(all->nbElem(), 2);
    EXPECT_EQ((*all)[0], unset);
    EXPECT_EQ(list.getAll(119), nullptr);
    // The result only refers to the orbits: destroying it must leave both in the list.
    all.reset();
    EXPECT_EQ(list.orbits.nbElem(), 2);

    ScenarioOnDate scenario;
    // Orbit A has no two-line text and fails, which makes the answer 0, yet B after it is still
    // refreshed.
    EXPECT_EQ(list.refreshAll(), 0);
    EXPECT_EQ(keplerian->trackDate, scenario.scenario.startDate());
    EXPECT_FALSE(keplerian->track.empty());
}

TEST_F(OrbitListTest, ThePageShowsTheCatalogueAndEachOrbitAtThePaneOffset)
{
    const SharedBitmap& catalogue = resourceBitmap("sat_db.bmp");
    const SharedBitmap& orbitPicture = resourceBitmap("orbit.bmp");
    const SharedBitmap& satellite = resourceBitmap("satellite.bmp");
    const SharedBitmap& handle = resourceBitmap("handle.bmp");
    ASSERT_TRUE(catalogue.loaded && orbitPicture.loaded && satellite.loaded && handle.loaded);
    const int w = orbitPicture.width, h = orbitPicture.height;
    wording().load("english");
    // The second offset proves that each position moves with the pane, both for pictures and for
    // texts.
    for (auto [dx, dy] : {std::pair{0, 0}, std::pair{30, 200}}) {
        SCOPED_TRACE(testing::Message() << dx << ", " << dy);
        setDiagOffset(dx, dy);
        list.clear();
        CanvasRecorder canvas;
        // A style that the page does not use for its labels, so the checks after drawing can tell
        // whether it was put back.
        canvas.setFontStyle(FontItalic);
        list.drawDiagram(&canvas);
        const auto* none = textCall(canvas, "No Orbit");
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->args, (std::vector<int>{100 + dx, 150 + dy}));
        EXPECT_EQ(none->state.fontColor, 0);
        EXPECT_EQ(canvas.font().style, FontItalic);

        kepler("Kep", 200, 150);
        vanguard("Sat", 300, 150)->select(1);
        canvas.clear();
        list.drawDiagram(&canvas);
        EXPECT_EQ(textCall(canvas, "No Orbit"), nullptr);
        const std::vector<CanvasRecorder::Call> pictures = canvas.callsOf("drawBitmap");
        // One catalogue picture, two orbit pictures and four handles around the selected orbit.
        ASSERT_EQ(pictures.size(), 7u);
        EXPECT_EQ(pictures[0].text, catalogue.path);
        EXPECT_EQ(pictures[0].args, (std::vector<int>{50 + dx, 50 + dy}));
        EXPECT_EQ(pictures[0].state.fontStyle, FontBold);
        EXPECT_EQ(pictures[1].text, orbitPicture.path);
        EXPECT_EQ(pictures[1].args, (std::vector<int>{200 + dx, 150 + dy}));
        EXPECT_EQ(pictures[2].text, satellite.path);
        EXPECT_EQ(pictures[2].args, (std::vector<int>{300 + dx, 150 + dy}));
        // The handles stand outside the picture at (300, 150): 10 to the left, 8 above, and
        // directly at its right and lower ends.
        const std::vector<std::vector<int>> marks = {{290 + dx, 142 + dy},
                                                     {300 + w + dx, 142 + dy},
                                                     {300 + w + dx, 150 + h + dy},
                                                     {290 + dx, 150 + h + dy}};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pictures[3 + i].args, marks[i]);

        const auto* label = textCall(canvas, "Database");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->args, (std::vector<int>{50 + catalogue.width + 20 + dx, 50 + catalogue.height / 2 - 10 + dy}));
        EXPECT_EQ(label->state.fontColor, 0);
        const auto* plain = textCall(canvas, "Kep");
        const auto* selected = textCall(canvas, "Sat");
        ASSERT_TRUE(plain && selected);
        // The name is centred under the picture: half the picture's width minus half of three
        // characters, 8 pixels below the lower edge.
        EXPECT_EQ(plain->args, (std::vector<int>{200 + w / 2 - 3 * canvas.charWidth / 2 + dx, 150 + h + 8 + dy}));
        EXPECT_EQ(plain->state.fontColor, 0);
        EXPECT_EQ(selected->state.fontColor, 0xFF0000);
        EXPECT_EQ(selected->state.penColor, 0xFF0000);
        EXPECT_EQ(selected->state.fontStyle, FontBold);
        EXPECT_EQ(canvas.font().style, FontItalic);
    }
    // The offset is shared by the whole program, so it is set back for the tests that hit icons at
    // fixed points.
    setDiagOffset(0, 0);
}

TEST_F(OrbitListTest, TheMapDrawsAndPicksThroughTheOrbitCall)
{
    char marker = 0;
    // Only the address matters: it has to arrive unchanged at the map call and is never used as a
    // drawing.
    auto* drawing = reinterpret_cast<Draw*>(&marker);
    kepler("A");
    OrbitRep* b = kepler("B");
    // With neither a scenario nor a bound call, drawing does nothing and picking finds nothing.
    list.draw(drawing);
    EXPECT_EQ(list.pick(drawing), nullptr);

    ScenarioOnDate scenario;
    MapCallRecorder orbitCall;
    // The call answers with an orbit's id, which pick() turns back into the list's object. Mode 0
    // draws and mode 1 picks.
    orbitCall.answer = b->id;
    orbitCall.bind(Plugin::kOrbitDraw);
    list.draw(drawing);
    EXPECT_EQ(orbitCall.calls, 1);
    EXPECT_EQ(orbitCall.drawing, drawing);
    EXPECT_EQ(orbitCall.data, &scenario.scenario);
    EXPECT_EQ(orbitCall.mode, 0);
    EXPECT_EQ(list.pick(drawing), b);
    EXPECT_EQ(orbitCall.mode, 1);
    // An answer of 0 stands for no orbit under the pointer.
    orbitCall.answer = 0;
    EXPECT_EQ(list.pick(drawing), nullptr);
}

TEST_F(OrbitListTest, DeletedOrbitsCloseTheirDialogFirstAndAForgottenOneStaysWhole)
{
    OrbitRep* closed = kepler("A");
    CountingForm form;
    closed->win = &form;
    OrbitRep* kept = kepler("B");
    EntRep entity;
    kept->entity = &entity;
    // Forgetting an entity only cuts the orbit's link to it; the orbit itself stays listed.
    list.forget(&entity);
    EXPECT_EQ(kept->entity, nullptr);
    // Forgetting an orbit takes it out of the list without deleting it. From here on the test owns
    // it and has to delete it at the end.
    list.forget(kept);
    EXPECT_EQ(names(), (std::vector<std::string>{"A"}));
    list.clear();
    EXPECT_EQ(hooks.unregistered, (std::vector<Form*>{&form}));
    // Only the orbit deleted by clear() is reported; the pointer to it is compared but no longer
    // followed.
    EXPECT_EQ(hooks.forgotten, (std::vector<Base*>{closed}));
    EXPECT_EQ(list.orbits.nbElem(), 0);
    EXPECT_STREQ(kept->name, "B");
    delete kept;
}

} // namespace
