/*
 * Checks the dialog that edits, saves and deletes one item of a navigation database, and the event
 * block that tells a running simulation of a change. Each test starts from the processed
 * ARINC_RNAV data and a zeroed block whose first bytes hold the run state. Dialogs are opened
 * through openOn(), their lines are turned into values, edited by index and passed to save().
 * Recorders catch the messages, repaints and pushed events. Several dialogs may watch one
 * database, so a deletion through one must reach the others.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "tests/database/SqlFixtures.h"
#include "tests/database/TestSupport.h"
#include "tests/support/GuiEventCapture.h"
#include "core/MessageRecorder.h"
#include "database/MainHooksRecorder.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "navigation/rnav/RNavItemDialog.h"
#include "navigation/rnav/RNavItemRows.h"
#include "navigation/rnav/RNavRep.h"

namespace {

class RNavItemDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global is pointed at the fixture's own block, so setRunState() changes the run state
        // that the dialog reads. TearDown() resets it before the block is destroyed.
        rtcBlock = block_.data();
        ASSERT_EQ(rep.open(testPath("ARINC_RNAV").c_str()), 1);
        rep.process();
    }
    void TearDown() override { rtcBlock = nullptr; }
    void setRunState(std::int32_t state) { std::memcpy(block_.data(), &state, sizeof state); }

    // A dialog open and shown on the item.
    std::unique_ptr<RNavItemDialog> openOn(int kind, void* item)
    {
        auto dialog = std::make_unique<RNavItemDialog>();
        dialog->open(&rep, kind, item);
        dialog->showItem();
        return dialog;
    }
    // Takes the part after "=" of each line, in line order. save() expects its values in the same
    // order, so a test changes one field by its index.
    static std::vector<std::string> valuesOf(const RNavItemDialog& dialog)
    {
        std::vector<std::string> values;
        for (const std::string& line : dialog.lines)
            values.push_back(rnavLineValue(line));
        return values;
    }
    template <class V>
    static V at(const PushedEvent& event, std::size_t offset)
    {
        // Copied byte by byte because the offset in the event data need not be aligned for V.
        V value;
        std::memcpy(&value, event.data.data() + offset, sizeof value);
        return value;
    }

    GuiLogCapture log;
    Running running;
    MessageRecorder messages;
    MainHooksRecorder main;
    GuiEventCapture events;
    RNavRep rep;

private:
    std::vector<unsigned char> block_ = std::vector<unsigned char>(rtc::kSize, 0);
};

TEST_F(RNavItemDialogTest, SaveStoresProcessesRepaintsAndTellsARunningSimulation)
{
    GeoRefNavaid* navaid = rep.findNavaid("BTG", "K1");
    ASSERT_NE(navaid, nullptr);
    // Running and paused both count as a run and get the event. The other two states save in the
    // same way but push nothing.
    const struct {
        std::int32_t state;
        bool pushed;
    } states[] = {{kRunRunning, true}, {kRunPaused, true}, {2, false}, {0, false}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.state);
        setRunState(s.state);
        events.clear();
        // Processing drops the selection, so selecting the item first makes it visible below that
        // save() ran the processing.
        rep.select(navaid, RNAV_NAVAID);
        auto dialog = openOn(RNAV_NAVAID, navaid);
        std::vector<std::string> values = valuesOf(*dialog);
        values[12] = "BATTLE GROUND EDITED";
        const int repaints = main.repaints;
        ASSERT_TRUE(dialog->save(values));
        EXPECT_STREQ(navaid->name, "BATTLE GROUND EDITED");
        EXPECT_EQ(main.repaints, repaints + 1);
        EXPECT_EQ(rep.selected(), nullptr) << "the database was processed";
        const std::vector<PushedEvent>& pushed = events.pushed();
        ASSERT_EQ(pushed.size(), s.pushed ? 1u : 0u);
        if (!s.pushed)
            continue;
        const PushedEvent& event = pushed[0];
        EXPECT_EQ(event.name, "__RNav");
        EXPECT_EQ(event.text, "");
        EXPECT_EQ(event.code, 0);
        EXPECT_EQ(event.argument, 0);
        // The block starts with the kind, followed by the identifier at 8, the region at 13 and
        // the position as two floats at 16 and 20. The remaining bytes must be zero, so no stray
        // memory is sent.
        EXPECT_EQ(at<std::int32_t>(event, 0), RNAV_NAVAID);
        EXPECT_EQ(at<std::int32_t>(event, 4), 23);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(event.data.data() + 8)), "BTG");
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(event.data.data() + 13)), "K1");
        EXPECT_EQ(at<float>(event, 16), static_cast<float>(navaid->lat));
        EXPECT_EQ(at<float>(event, 20), static_cast<float>(navaid->lon));
        for (std::size_t i = 24; i < event.data.size(); ++i)
            ASSERT_EQ(event.data[i], 0) << i;
    }
}

TEST_F(RNavItemDialogTest, TheEventBlockOfAFiveLetterIdentAndOfARunway)
{
    GeoRefWaypoint waypoint = GeoRefWaypoint();
    std::strcpy(waypoint.ident, "ANVIL");
    std::strcpy(waypoint.icao, "K1");
    waypoint.lat = 47.5;
    const auto block = rnavItemEvent(RNAV_WAYPOINT, &waypoint);
    // Five letters fill offsets 8 to 12 completely and leave no room for a terminator, so the
    // region follows directly at 13. A reader has to limit the identifier to five characters; BTG
    // ends earlier only because it is shorter.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 8), 7), std::string("ANVILK1"));
    EXPECT_EQ(block[15], 0);
    float lat;
    std::memcpy(&lat, block.data() + 16, sizeof lat);
    EXPECT_EQ(lat, 47.5f);

    // A runway sends its kind but no identifier, region or position: everything from offset 8 on
    // is zero.
    const auto runway = rnavItemEvent(RNAV_RUNWAY, rep.gndRef()->runways[0]);
    std::int32_t kind;
    std::memcpy(&kind, runway.data(), sizeof kind);
    EXPECT_EQ(kind, RNAV_RUNWAY);
    for (std::size_t i = 8; i < runway.size(); ++i)
        ASSERT_EQ(runway[i], 0) << i;
}

TEST_F(RNavItemDialogTest, ARefusedValueKeepsTheRecordWarnsAndSendsNothing)
{
    setRunState(kRunRunning);
    GeoRefNavaid* navaid = rep.findNavaid("BTG", "K1");
    const std::int16_t before = navaid->contNr;
    auto dialog = openOn(RNAV_NAVAID, navaid);
    std::vector<std::string> values = valuesOf(*dialog);
    // 70000 does not fit the 16-bit contNr, whose largest value is 32767. The name further down
    // the list is valid but must not be stored either, so the values are checked before the record
    // is touched.
    values[5] = "70000";
    values[12] = "CHANGED";
    EXPECT_FALSE(dialog->save(values));
    EXPECT_EQ(navaid->contNr, before);
    EXPECT_STRNE(navaid->name, "CHANGED");
    EXPECT_EQ(messages.shown("warning"),
              std::vector<std::string>{"Warning|The value of \"Continuous #\" is out of range: nothing was saved"});
    EXPECT_TRUE(events.pushed().empty());
}

TEST_F(RNavItemDialogTest, AnOpenDialogFillsInTheCodeAnotherOneSavedAndANewOneForgetsIt)
{
    GeoRefWaypoint* waypoint = rep.geoRef()->waypoints[0];
    waypoint->icao[0] = '\0';
    // Both dialogs are opened before the save, because opening another one afterwards would empty
    // the remembered code.
    auto second = openOn(RNAV_WAYPOINT, waypoint);
    auto first = openOn(RNAV_NAVAID, rep.findNavaid("BTG", "K1"));
    std::vector<std::string> values = valuesOf(*first);
    // The region holds two characters, so "ABCD" is stored as "AB", and that shortened code is the
    // one remembered.
    values[4] = "ABCD";
    ASSERT_TRUE(first->save(values));
    EXPECT_STREQ(rep.findNavaid("BTG", "AB")->icao, "AB");

    // Showing the item again writes the remembered code into a record whose region is empty, not
    // just into the displayed line.
    second->showItem();
    EXPECT_STREQ(waypoint->icao, "AB") << "the record holds it before any Save";
    EXPECT_EQ(second->lines[5], "Waypoint ICAO=AB");

    GeoRefWaypoint* other = rep.geoRef()->waypoints[1];
    other->icao[0] = '\0';
    auto third = openOn(RNAV_WAYPOINT, other);
    EXPECT_STREQ(other->icao, "") << "a new dialog emptied the remembered code";
}

TEST_F(RNavItemDialogTest, DeleteAsksAndRefusesDuringARun)
{
    GeoRefNavaid* navaid = rep.findNavaid("BTG", "K1");
    const int navaids = rep.countNavaids();
    auto dialog = openOn(RNAV_NAVAID, navaid);
    // During a run the refusal comes before the question: two warnings are shown and nothing is
    // asked.
    for (std::int32_t state : {kRunRunning, kRunPaused}) {
        setRunState(state);
        EXPECT_FALSE(dialog->remove());
    }
    EXPECT_EQ(messages.shown("warning"), std::vector<std::string>(2, "Warning|Cannot delete during runtime"));
    EXPECT_TRUE(messages.of("question").empty());
    setRunState(0);
    messages.script({{0, 0}});
    EXPECT_FALSE(dialog->remove());
    EXPECT_EQ(rep.countNavaids(), navaids);
    ASSERT_EQ(messages.shown("question"), std::vector<std::string>{"Delete|Delete the current Item?"});

    int gone = 0;
    // The callback is set after the refused attempts, and the accepted one has to call it exactly
    // once and leave the dialog without an item.
    dialog->itemGone = [&] { ++gone; };
    messages.script({{1, 0}});
    EXPECT_TRUE(dialog->remove());
    EXPECT_EQ(rep.countNavaids(), navaids - 1);
    EXPECT_EQ(rep.findNavaid("BTG", "K1"), nullptr);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(dialog->item, nullptr);
}

TEST_F(RNavItemDialogTest, ADialogWhoseItemIsDeletedElsewhereLetsGoOfIt)
{
    GndRefRunway* runway = rep.gndRef()->runways[0];
    const int runways = rep.countRunways();
    auto onRunway = openOn(RNAV_RUNWAY, runway);
    auto other = openOn(RNAV_RUNWAY, runway);
    auto onAirport = openOn(RNAV_AIRPORT, rep.findAirport("KSEA", "K1"));
    int gone = 0;
    // The callback destroys a second dialog on the same runway while the deletion is still being
    // announced, so the notification must cope with watchers that vanish during its walk.
    onRunway->itemGone = [&] {
        ++gone;
        other.reset(); // a watcher gone during the notification is not told
    };
    messages.script({{1, 0}});
    ASSERT_TRUE(onAirport->remove());
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(other, nullptr);
    EXPECT_LT(rep.countRunways(), runways) << "the airport's runways went with it";
    EXPECT_EQ(onRunway->item, nullptr);
    EXPECT_EQ(onRunway->itemKind, RNAV_NONE);

    // Saving what is left stores nothing and still runs the other steps.
    const int repaints = main.repaints;
    // With no item left the values have nowhere to go, yet the save reports success and repaints.
    EXPECT_TRUE(onRunway->save({"AREA"}));
    EXPECT_EQ(main.repaints, repaints + 1);

    auto cleared = openOn(RNAV_NAVAID, rep.findNavaid("BTG", "K1"));
    ASSERT_NE(cleared->item, nullptr);
    rep.clear();
    EXPECT_EQ(cleared->item, nullptr) << "a clear lets go of every item";
}

TEST_F(RNavItemDialogTest, ARunwayIsDeletedOutOfItsAirport)
{
    GndRefAirport* airport = rep.findAirport("KSEA", "K1");
    ASSERT_GT(airport->runways.nbElem(), 0);
    // The runway is taken from the airport's own list, so the count and the lookup below show that
    // this entry left that list and no reference to it remains there.
    GndRefRunway* runway = airport->runways[0];
    const int listed = airport->runways.nbElem();
    auto dialog = openOn(RNAV_RUNWAY, runway);
    messages.script({{1, 0}});
    EXPECT_TRUE(dialog->remove());
    EXPECT_EQ(airport->runways.nbElem(), listed - 1);
    EXPECT_FALSE(airport->runways.hasElem(runway));
}

} // namespace
