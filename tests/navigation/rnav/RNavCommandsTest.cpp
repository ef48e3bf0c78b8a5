/*
 * Exercises the editing commands of an RNavRep: making items at a position, putting run-time edits
 * back, trimming the data to an area, and reading positions and transitions. The creation tests
 * start with an empty database and go through create(), which hands one fixed position to
 * newItemAt, while recorders collect the warnings and dialogs that result. The run state comes
 * from the global rtcBlock, which the fixture points at memory of its own as long as it lives. The
 * other tests open and process the ARINC_RNAV data anew each time, so an edit in one cannot reach
 * the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "tests/database/SqlFixtures.h"
#include "tests/database/TestSupport.h"
#include "tests/navigation/flightplan/FlightFixture.h"
#include "core/MessageRecorder.h"
#include "database/MainHooksRecorder.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "navigation/rnav/RNavRep.h"

namespace {

// The run state word in a block of the test's own.
class RunState {
public:
    // The block is already allocated and zeroed here, since members are initialised before the
    // constructor body runs. The run state therefore reads 0 until set() is called.
    RunState() { rtcBlock = block_.data(); }
    // The global must not keep pointing at block_, which is freed right after this body.
    ~RunState() { rtcBlock = nullptr; }
    // A copy would own a second block that the global does not point at, and its destructor would
    // clear the global under the first object.
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;
    // The state word is the first four bytes of the block. It is copied as bytes because the block
    // is a plain byte array.
    void set(std::int32_t state) { std::memcpy(block_.data(), &state, sizeof state); }

private:
    // It is never resized, so the address given to rtcBlock stays valid for the life of the
    // object.
    std::vector<unsigned char> block_ = std::vector<unsigned char>(rtc::kSize, 0);
};

// The main window, with the property dialogs asked for.
class EditorRecorder : public MainHooksRecorder {
public:
    // Keeps only the form's class name, in call order, and opens nothing.
    void openPropertyDialog(const char* formClass, BWin*) override { propertyDialogs.emplace_back(formClass); }
    std::vector<std::string> propertyDialogs;
};

// Members are destroyed in reverse order, so rep goes first, while the recorders and the run state
// block still exist.
class RNavCreation : public ::testing::Test {
protected:
    // Returns what newItemAt returns, which is 1 for an item made and 0 for a refusal. Without a
    // selected fix the arguments say so with a null pointer and RNAV_NONE.
    int create(int kind, void* selected = nullptr, int selectedKind = RNAV_NONE)
    {
        return rep.newItemAt(at, kind, selected, selectedKind);
    }
    int count() const { return rep.countNavaids() + rep.countWaypoints() + rep.countHoldings() + rep.countAirports(); }

    RunState run;
    Running running;
    MessageRecorder messages;
    EditorRecorder main;
    RNavRep rep;
    const WCoord at = flatAt(47.5, -122.25);
};

// One counter serves all the kinds, so after W1, W2 and W3 the first navaid is N4 and not N1.
TEST_F(RNavCreation, ItemsAreNamedAfterTheCounterPlacedAndSelected)
{
    const struct {
        int kind;
        const char* ident;
    } rows[] = {{RNAV_WAYPOINT, "W1"}, {RNAV_WAYPOINT, "W2"}, {RNAV_WAYPOINT, "W3"}, {RNAV_NAVAID, "N4"},
                {RNAV_AIRPORT, "A5"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ident);
        ASSERT_EQ(create(row.kind), 1);
        EXPECT_EQ(rep.selectedKind(), row.kind);
        int found = 0;
        const WCoord position = rep.itemPosition(rep.selected(), row.kind, found);
        EXPECT_EQ(found, 1);
        EXPECT_NEAR(position.x, 47.5, 1e-9);
        EXPECT_NEAR(position.y, -122.25, 1e-9);
    }
    // Created items carry no ICAO code, so they are looked up with an empty one.
    EXPECT_NE(rep.findWaypoint("W1", ""), nullptr);
    EXPECT_NE(rep.findWaypoint("W3", ""), nullptr);
    const GeoRefNavaid* navaid = rep.findNavaid("N4", "");
    ASSERT_NE(navaid, nullptr);
    EXPECT_STREQ(navaid->icao, "");
    EXPECT_NEAR(navaid->link.world.x, at.x, 1e-6);
    EXPECT_NE(rep.findAirport("A5", ""), nullptr);
    EXPECT_EQ(main.propertyDialogs, std::vector<std::string>(5, "TRNavItemProp"));
    EXPECT_TRUE(messages.messages.empty());

    // A runway cannot be made this way. The refusal uses up no number: five items were made and
    // the counter stays at 5.
    EXPECT_EQ(create(RNAV_RUNWAY), 0);
    EXPECT_EQ(rep.itemCounter, 5);
}

TEST_F(RNavCreation, AHoldingTakesTheSelectedFixOrIsRefused)
{
    ASSERT_EQ(create(RNAV_WAYPOINT), 1);
    auto* w1 = static_cast<GeoRefWaypoint*>(rep.selected());
    // Only the waypoint gets a code, so the loop below can tell a copied code (K1) from a copied
    // empty one.
    std::strcpy(w1->icao, "K1");
    ASSERT_EQ(create(RNAV_NAVAID), 1);
    auto* n2 = static_cast<GeoRefNavaid*>(rep.selected());
    // The fixes took numbers 1 and 2, so the holdings are H3 and H4. The subsection letter depends
    // on the kind of the fix.
    const struct {
        const char* what;
        void* fix;
        int fixKind;
        const char* name;
        const char* fixIdent;
        char subsection;
    } rows[] = {
        {"a waypoint", w1, RNAV_WAYPOINT, "Hold_H3", "W1", 'C'},
        {"a navaid", n2, RNAV_NAVAID, "Hold_H4", "N2", 'N'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(create(RNAV_HOLDING, row.fix, row.fixKind), 1);
        ASSERT_EQ(rep.selectedKind(), RNAV_HOLDING);
        const auto* holding = static_cast<const GeoRefHolding*>(rep.selected());
        EXPECT_STREQ(holding->name, row.name);
        EXPECT_STREQ(holding->fixIdent, row.fixIdent);
        EXPECT_STREQ(holding->fixIcao, row.fixKind == RNAV_WAYPOINT ? "K1" : "");
        EXPECT_EQ(holding->link.ref, row.fix);
        EXPECT_EQ(holding->link.refKind, row.fixKind);
        EXPECT_EQ(holding->fixSection, 'P');
        EXPECT_EQ(holding->fixSubsection, row.subsection);
        EXPECT_EQ(holding->turnDir, 'R');
        EXPECT_EQ(holding->inboundCourse, 45.0f);
        EXPECT_EQ(holding->legLength, 5.0f);
        EXPECT_EQ(holding->minAlt, 5000.0f);
        EXPECT_EQ(holding->speed, 220.0f);
    }

    // Without a selected fix there is nothing to hold at, so the call warns and adds no holding.
    const int holdings = rep.countHoldings();
    EXPECT_EQ(create(RNAV_HOLDING), 0);
    EXPECT_EQ(messages.shown("warning"), std::vector<std::string>{"Error|Must select Navaid or Waypoint"});
    EXPECT_EQ(rep.countHoldings(), holdings);
    // Four items exist, yet the counter is 5: a holding refused for want of a fix has already
    // taken its number, unlike the runway in the test above.
    EXPECT_EQ(rep.itemCounter, 5);
}

TEST_F(RNavCreation, NothingIsMadeWhileTheSimulationRunsOrPauses)
{
    for (const std::int32_t state : {kRunRunning, kRunPaused}) {
        SCOPED_TRACE(state);
        // The recorder lives through both passes, so the first warning would otherwise be compared
        // again in the second.
        messages.messages.clear();
        run.set(state);
        EXPECT_EQ(create(RNAV_NAVAID), 0);
        EXPECT_EQ(messages.shown("warning"), std::vector<std::string>{"Error|Not allowed in runtime"});
        // The run state is checked before a number is taken, so the counter does not move.
        EXPECT_EQ(rep.itemCounter, 0);
        EXPECT_EQ(count(), 0);
        EXPECT_TRUE(main.propertyDialogs.empty());
    }
}

class RNavOnKsea : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on data that
        // did not load.
        ASSERT_EQ(rep.open(testPath("ARINC_RNAV").c_str()), 1);
        rep.process();
    }

    GuiLogCapture log;
    RNavRep rep;
};

TEST_F(RNavOnKsea, RunTimeEditsArePutBackNewestFirstAndLeaveTheListsAlone)
{
    GeoRefNavaid* btg = rep.findNavaid("BTG", "K1");
    GndRefAirport* ksea = rep.findAirport("KSEA", "K1");
    GeoRefWaypoint* waypoint = rep.geoRef()->waypoints[0];
    GeoRefWaypoint* doomed = rep.geoRef()->waypoints[1];
    ASSERT_TRUE(btg && ksea && waypoint && doomed);
    // The old values are copied out because the edits below overwrite the items in place.
    const float frequency = btg->frequency;
    const double lat = btg->lat;
    const float elevation = ksea->elevation;
    const std::string name = waypoint->name;
    const WCoord world = btg->link.world;

    ASSERT_EQ(rep.backupItem(btg, RNAV_NAVAID), 1);
    btg->frequency = 108.0f;
    // The second backup of the same navaid holds 108.0. Restoring newest first sets 108.0 and then
    // the original; the other order would end on 108.0.
    ASSERT_EQ(rep.backupItem(btg, RNAV_NAVAID), 1);
    btg->frequency = 109.0f;
    btg->lat = 10;
    ASSERT_EQ(rep.backupItem(ksea, RNAV_AIRPORT), 1);
    ksea->elevation = 9999;
    ASSERT_GT(ksea->runways.nbElem(), 0);
    ksea->runways.extract(0);
    // Counted after the removal, because restoring brings back the airport's fields but not its
    // list of runways.
    const int runways = ksea->runways.nbElem();
    ASSERT_EQ(rep.backupItem(waypoint, RNAV_WAYPOINT), 1);
    std::strcpy(waypoint->name, "CHANGED");
    ASSERT_EQ(rep.backupItem(doomed, RNAV_WAYPOINT), 1);
    // The backup of an item that is then deleted stays in the list, and restoreEdits has to cope
    // with it.
    ASSERT_EQ(rep.deleteItem(RNAV_WAYPOINT, doomed), 1);
    EXPECT_EQ(rep.backupItem(rep.gndRef()->runways[0], RNAV_RUNWAY), 0);
    // Two for BTG and one each for KSEA, the changed waypoint and the deleted one. The refused
    // runway adds none.
    EXPECT_EQ(rep.backups.nbElem(), 5);

    rep.restoreEdits();
    EXPECT_EQ(btg->frequency, frequency);
    EXPECT_EQ(btg->lat, lat);
    EXPECT_NEAR(btg->link.world.x, world.x, 1e-6);
    EXPECT_EQ(ksea->elevation, elevation);
    EXPECT_EQ(ksea->runways.nbElem(), runways);
    EXPECT_STREQ(waypoint->name, name.c_str());
    EXPECT_EQ(rep.backups.nbElem(), 0);
}

TEST_F(RNavOnKsea, OptimiseRemovesWhatLiesOutsideAndWhatLostItsFix)
{
    const GeoRefNavaid* btg = rep.findNavaid("BTG", "K1");
    ASSERT_NE(btg, nullptr);
    ASSERT_NE(rep.findHolding("BTG", "K1"), nullptr);
    // Around Seattle, with the lowest navaid there on the area's border.
    std::vector<const GeoRefNavaid*> inside;
    // Starts at the highest latitude there is, so the first navaid in the box replaces it.
    double lowLat = 90;
    for (const GeoRefNavaid* navaid : rep.geoRef()->navaids)
        if (navaid->lat >= 47.0 && navaid->lat <= 48.5 && navaid->lon >= -123.5 && navaid->lon <= -121.0)
            lowLat = std::min(lowLat, navaid->lat);
    // The second pass uses the lowest latitude found as the border, so one navaid lies exactly on
    // it and shows that the border counts as inside.
    for (const GeoRefNavaid* navaid : rep.geoRef()->navaids)
        if (navaid->lat >= lowLat && navaid->lat <= 48.5 && navaid->lon >= -123.5 && navaid->lon <= -121.0)
            inside.push_back(navaid);
    // There must be something to keep and something to remove, or the checks below would prove
    // nothing.
    ASSERT_GE(inside.size(), 2u);
    ASSERT_LT(inside.size(), static_cast<std::size_t>(rep.countNavaids()));
    const WCoord low(WC_LLA, lowLat, -123.5, 0);
    const WCoord high(WC_LLA, 48.5, -121.0, 0);

    RNavRep kept;
    ASSERT_EQ(kept.open(testPath("ARINC_RNAV").c_str()), 1);
    kept.process();
    const int navaids = kept.countNavaids(), holdings = kept.countHoldings(), airways = kept.countEnroutes();
    // With 0 as the last argument optimize only marks what lies outside, so the counts stay the
    // same.
    kept.optimize(low, high, 0);
    EXPECT_EQ(kept.countNavaids(), navaids);
    EXPECT_EQ(kept.countHoldings(), holdings);
    EXPECT_EQ(kept.countEnroutes(), airways);
    for (const GeoRefNavaid* navaid : kept.geoRef()->navaids) {
        const bool in = navaid->lat >= lowLat && navaid->lat <= 48.5 && navaid->lon >= -123.5 && navaid->lon <= -121.0;
        EXPECT_EQ(navaid->link.outside, in ? 0 : 1) << navaid->ident;
    }

    // With 1 the items outside are deleted, and so is a holding whose fix went with them.
    rep.optimize(low, high, 1);
    EXPECT_EQ(rep.findNavaid("BTG", "K1"), nullptr);
    EXPECT_EQ(rep.findHolding("BTG", "K1"), nullptr);
    std::vector<std::string> left, wanted;
    for (const GeoRefNavaid* navaid : rep.geoRef()->navaids)
        left.emplace_back(navaid->ident);
    for (const GeoRefNavaid* navaid : inside)
        wanted.emplace_back(navaid->ident);
    // Both lists are in database order, so the survivors must also have kept their order.
    EXPECT_EQ(left, wanted);
    for (const GeoRefHolding* holding : rep.geoRef()->holdings)
        EXPECT_NE(holding->link.ref, nullptr) << holding->fixIdent;
    // An airway or procedure needs two legs to describe a path, so shorter ones must be gone.
    for (const AirRefEnroute* airway : rep.airways()->enroutes)
        EXPECT_GE(airway->legs.nbElem(), 2) << airway->ident;
    for (const auto* list : {&rep.airways()->sids, &rep.airways()->stars, &rep.airways()->approaches})
        for (const AirRefProcedure* procedure : *list)
            EXPECT_GE(procedure->legs.nbElem(), 2) << procedure->ident;
}

TEST_F(RNavOnKsea, ItemPositionsAndTransitions)
{
    const struct {
        const char* what;
        const void* item;
        int kind;
        int found;
    } rows[] = {
        {"navaid", rep.geoRef()->navaids[0], RNAV_NAVAID, 1},
        {"waypoint", rep.geoRef()->waypoints[0], RNAV_WAYPOINT, 1},
        {"airport", rep.findAirport("KSEA", "K1"), RNAV_AIRPORT, 1},
        {"runway", rep.gndRef()->runways[0], RNAV_RUNWAY, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Set to -1 so that a call that left it unwritten would fail for both expected values, 0
        // and 1.
        int found = -1;
        const WCoord position = rep.itemPosition(row.item, row.kind, found);
        EXPECT_EQ(found, row.found);
        EXPECT_EQ(position.kind, row.found ? WC_LLA : WC_XYZ);
        EXPECT_EQ(position.z, 0);
    }
    const auto* ksea = rep.findAirport("KSEA", "K1");
    int found = 0;
    // For a position of kind WC_LLA, x is the latitude.
    EXPECT_EQ(rep.itemPosition(ksea, RNAV_AIRPORT, found).x, ksea->lat);

    AirRefProcedure runways, all;
    auto addLeg = [](AirRefProcedure& procedure, const char* transition) {
        auto* leg = new RNavProcLeg{};
        setField(leg->transIdent, transition);
        procedure.legs.addElem(leg, MULTIPLE);
    };
    addLeg(runways, "RW16L");
    addLeg(runways, "RW16C");
    addLeg(all, "ALL");
    // The transition name is compared without regard to case.
    EXPECT_EQ(RNavDb::procedureHasTransition(&runways, "rw16l"), 1);
    EXPECT_EQ(RNavDb::procedureHasTransition(&runways, "RW34R"), 0);
    // A leg marked ALL answers for whatever transition is asked for.
    EXPECT_EQ(RNavDb::procedureHasTransition(&all, "ANY"), 1);
}

} // namespace
