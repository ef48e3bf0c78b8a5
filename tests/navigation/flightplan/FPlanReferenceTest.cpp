// What a new flight point refers to, on the navigation database of the ARINC 424 examples: the
// type box, the ident list and its distance filter, the values a choice puts into the edition
// box, the highlights, and a new record made at a map position.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "FlightFixture.h"
#include "core/Ui.h"
#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/NavUnits.h"
#include "navigation/rnav/RNavDb.h"

namespace {

// Checks what the editor does between the choice of a type and the choice of a record: typeClick
// fills the ident list, identClick copies the record's values into editor.box and highlights it,
// and seeIdent names the record to open. The last point of the plan feeds both steps, as the
// centre of the distance filter and as the start of the leg, so tests run on an empty plan and
// again after point(). Opening a record goes through the openNavItem callback, which the fixture
// replaces with one that only notes the call.
constexpr int kWaypointType = 2;
constexpr int kNavaidType = 3;

class FPlanReferenceTest : public ::testing::Test {
protected:
    // The tests use the first two waypoints of the database, hence the check for more than one.
    // The callback stands in for a window, so a test can see which record would be opened, and
    // whether modally, without any user interface.
    void SetUp() override
    {
        startingUp = 0;
        ASSERT_EQ(db.open(testPath("ARINC_RNAV").c_str()), 1);
        db.process();
        plan = list.create(0, 0, "Route");
        plan->id = 7;
        plan->rnav = &db;
        editor.openItem(plan);
        ksea = db.findAirport("KSEA", "K1");
        ASSERT_NE(ksea, nullptr);
        ASSERT_GT(db.geoRef()->waypoints.nbElem(), 1);
        editor.openNavItem = [this](const FPlanEditor::NavItem& item, bool modal) {
            opened.push_back({item.kind, item.record, modal});
        };
    }
    void TearDown() override { startingUp = startedUp_; }

    // Appends the point that the editor treats as the last one. Speed is given in knots and
    // converted for storage, while altitude is passed in metres: 1524 m shows in the box as 5000
    // feet.
    FlightPoint* point(const WCoord& at, float knots, float metres)
    {
        auto* p = new FlightPoint(plan);
        p->setName("LAST");
        p->pos = at;
        p->speed = static_cast<float>(knots * kKnot);
        p->altitude = metres;
        plan->points.addElem(p, 0);
        plan->renumber();
        return p;
    }
    // Returns the entries in list order, so the tests can compare the whole list and not just look
    // for one name.
    std::vector<std::string> listed(int type)
    {
        editor.box.typeIndex = type;
        editor.typeClick(false);
        std::vector<std::string> texts;
        for (const FPlanBox::Ident& entry : editor.box.idents)
            texts.push_back(entry.text);
        return texts;
    }
    // Chooses the record's entry in the list of the type.
    void choose(int type, const void* record)
    {
        listed(type);
        for (std::size_t i = 0; i < editor.box.idents.size(); ++i)
            if (editor.box.idents[i].record == record)
                return editor.identClick(static_cast<int>(i));
        ADD_FAILURE() << "not listed";
    }
    // Adds up the flags of all four record kinds that the ident list can show, so a highlight left
    // on a record of an earlier type is counted too.
    int highlightedCount() const
    {
        int count = 0;
        for (const auto* r : db.gndRef()->airports)
            count += r->link.highlight;
        for (const auto* r : db.geoRef()->waypoints)
            count += r->link.highlight;
        for (const auto* r : db.geoRef()->navaids)
            count += r->link.highlight;
        for (const auto* r : db.geoRef()->holdings)
            count += r->link.highlight;
        return count;
    }

    // Copy of one openNavItem call. The record is kept as a bare address, to be compared with the
    // expected one.
    struct Opened {
        int kind;
        void* record;
        bool modal;
    };
    RNavDb db;
    FPlanList list;
    FlightPlan* plan = nullptr;
    FPlanEditor editor;
    GndRefAirport* ksea = nullptr;
    MessageRecorder messages;
    std::vector<Opened> opened;

private:
    int startedUp_ = startingUp;
};

// Types 0, 1 and 5 all stand for an airport, so the record kind alone cannot tell them apart;
// procKind does. The way back from kind to index therefore works only while procKind still holds
// what typeClick set.
TEST_F(FPlanReferenceTest, TheTypeIndexGivesTheKindTheProcedureKindAndTheDescription)
{
    const struct {
        int index;
        int kind;
        int procKind;
        const char* desc;
    } rows[] = {
        {0, RNAV_AIRPORT, 111, "SID/"}, {1, RNAV_AIRPORT, 112, "STAR"}, {2, RNAV_WAYPOINT, 0, ""},
        {3, RNAV_NAVAID, 0, ""},        {4, RNAV_HOLDING, 0, ""},       {5, RNAV_AIRPORT, 113, "Approach"},
        {-1, -1, 0, "kept"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        // Set again for each row, so index -1 is seen to leave the description alone while the
        // others overwrite it, some with an empty text.
        editor.box.desc = "kept";
        editor.box.typeIndex = row.index;
        editor.typeClick(false);
        EXPECT_EQ(editor.box.desc, row.desc);
        EXPECT_EQ(editor.procKind, row.procKind);
        EXPECT_EQ(editor.box.identEnabled, row.index != -1);
        EXPECT_EQ(editor.kindOfTypeIndex(row.index), row.kind);
        if (row.index >= 0)
            EXPECT_EQ(editor.typeIndexOfKind(row.kind), row.index);
    }
    // Kinds without an entry of the box.
    for (int kind : {static_cast<int>(RNAV_RUNWAY), static_cast<int>(RNAV_PROC_LEG)}) {
        // Either a negative index or one past the entries will do, since both mean that the box
        // has nothing to select.
        const int index = editor.typeIndexOfKind(kind);
        EXPECT_TRUE(index < 0 || index >= static_cast<int>(std::size(FPlanEditor::kTypeEntries))) << kind;
    }
    // An airport with a procedure kind other than the three of the box must not fall back to
    // departure, arrival or approach.
    editor.procKind = kProcFinal;
    EXPECT_GE(editor.typeIndexOfKind(RNAV_AIRPORT), static_cast<int>(std::size(FPlanEditor::kTypeEntries)));
}

TEST_F(FPlanReferenceTest, TheFilterKeepsTheRecordsWithinItsDistanceFromTheLastPoint)
{
    const WCoord at = ksea->link.world;
    // Moves the airports along x only, so their distance from KSEA on the flat map is just the
    // number given: 100 and 150 nautical miles.
    for (const auto& [ident, nmi] : {std::pair{"NEAR", 100.0}, {"FAR", 150.0}}) {
        GndRefAirport* added = db.addAirport(ident, "K1");
        ASSERT_NE(added, nullptr);
        added->link.world = at;
        added->link.world.x += nmi * kNauticalMile;
    }
    const std::vector<std::string> all{"KSEA (K1)", "NEAR (K1)", "FAR (K1)"};
    EXPECT_EQ(listed(0), all) << "an empty plan";
    // From here the plan has a last point, at KSEA itself. The filter the editor starts with keeps
    // KSEA at 0 and NEAR at 100, and drops FAR at 150.
    point(at, 100, 0);
    EXPECT_EQ(listed(0), (std::vector<std::string>{"KSEA (K1)", "NEAR (K1)"}));
    // A filter that gives no number switches the distance check off instead of hiding everything.
    // Types 1 and 5 list the same airports as type 0, so all three can be compared with one list.
    editor.filter = "";
    EXPECT_EQ(listed(1), all) << "no filter";
    editor.filter = "abc";
    EXPECT_EQ(listed(5), all) << "a filter without a number";
}

TEST_F(FPlanReferenceTest, AChosenWaypointGivesTheLegFromTheLastPoint)
{
    GeoRefWaypoint* waypoint = db.geoRef()->waypoints[0];
    choose(kWaypointType, waypoint);
    // A reference, so the checks after the second choice read the new values of the box.
    const FPlanBox& box = editor.box;
    // On an empty plan there is no leg to measure: track, distance and time are zero, speed and
    // altitude are defaults, and the point becomes an initial fix (IF).
    EXPECT_EQ(box.speed, "216");
    EXPECT_EQ(box.alt, "7000");
    EXPECT_EQ(box.track, "0");
    EXPECT_EQ(box.dist, "0");
    EXPECT_EQ(box.eta, "00:00:00");
    EXPECT_EQ(box.term.index, FPlanEditor::termIndexOfCode(PT_IF));
    EXPECT_TRUE(box.addEnabled);
    EXPECT_TRUE(editor.termEnabled);
    // Works on a copy, because toGeodetic() converts in place and the record's map position is
    // needed again below. Its x then holds the latitude.
    WCoord geodetic = waypoint->link.world;
    geodetic.toGeodetic();
    EXPECT_EQ(box.lat, doubleToStr(geodetic.x, 5));

    // A point 10 nmi north of the waypoint (on the Earth as on the flat map).
    WCoord north = waypoint->link.world;
    north.y += 10 * kNauticalMile;
    point(north, 100, 1524.0f);
    choose(kWaypointType, waypoint);
    // The waypoint lies south of the last point, hence 180. 10 nautical miles at 100 knots take
    // 0.1 hour, which is the 6 minutes of the eta. Speed and altitude are carried over from the
    // last point, and the leg is now a track to a fix (TF).
    EXPECT_EQ(box.track, "180");
    EXPECT_EQ(box.dist, "10");
    EXPECT_EQ(box.speed, "100");
    EXPECT_EQ(box.alt, "5000");
    EXPECT_EQ(box.eta, "00:06:00");
    EXPECT_EQ(box.term.index, FPlanEditor::termIndexOfCode(PT_TF));
}

TEST_F(FPlanReferenceTest, AnArrivalKeepsTheAirportsSpeedAndElevation)
{
    point(ksea->link.world, 100, 1524.0f);
    // Only the arrival (type 1) takes speed and altitude from the airport. Departure and approach
    // keep the 100 knots and 5000 feet of the last point, although the same airport is chosen.
    const struct {
        int type;
        std::string speed, alt;
    } rows[] = {
        {1, doubleToStr(ksea->speedLimit * 1.9438461717893492, 0), plainNumber(ksea->elevation)},
        {0, "100", "5000"},
        {5, "100", "5000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        choose(row.type, ksea);
        EXPECT_EQ(editor.box.speed, row.speed);
        EXPECT_EQ(editor.box.alt, row.alt);
    }
}

TEST_F(FPlanReferenceTest, AHoldingFillsTheRacetrackAndOnlyTheChosenRecordsAreHighlighted)
{
    GeoRefHolding* holding = db.geoRef()->holdings[0];
    // Without a leg length or speed in the record, the length in the box has to be worked out from
    // the leg time of 1.
    holding->legLength = 0;
    holding->legTime = 1;
    holding->speed = 0;
    holding->minAlt = 0;
    choose(FPlanEditor::kHoldingType, holding);
    EXPECT_EQ(editor.box.term.texts.len, "3.7");
    EXPECT_FALSE(editor.box.term.lengthOn);
    EXPECT_EQ(editor.box.term.index, FPlanEditor::termIndexOfCode(PT_IF));
    EXPECT_EQ(holding->link.highlight, 1);
    EXPECT_EQ(highlightedCount(), 1);
    const FPlanEditor::NavItem see = editor.seeIdent();
    EXPECT_EQ(see.kind, RNAV_HOLDING);
    EXPECT_EQ(see.record, holding);

    // A second waypoint of the same list takes the highlight of the first.
    choose(kWaypointType, db.geoRef()->waypoints[0]);
    // The plan is empty, so nothing is filtered out and entry 1 is the second waypoint of the
    // database.
    editor.identClick(1);
    EXPECT_EQ(db.geoRef()->waypoints[1]->link.highlight, 1);
    EXPECT_EQ(highlightedCount(), 1);
    GeoRefNavaid* navaid = db.geoRef()->navaids[0];
    choose(kNavaidType, navaid);
    EXPECT_EQ(navaid->link.highlight, 1);
    EXPECT_EQ(editor.box.freq, doubleToStr(navaid->frequency, 1));
    EXPECT_EQ(highlightedCount(), 1) << "the list of a type forgets the choices before";
    EXPECT_EQ(editor.seeIdent().record, navaid);
    editor.clearHighlights();
    EXPECT_EQ(highlightedCount(), 0);
    EXPECT_EQ(editor.seeIdent().record, nullptr);
    editor.box.typeIndex = 5;
    EXPECT_EQ(editor.seeIdent().record, nullptr) << "an approach opens nothing";

    // A chosen record the database deletes is forgotten, never touched again.
    choose(kNavaidType, navaid);
    // From here on the navaid pointer serves only as an address to compare, never to read from.
    // The list must lose its entry too, or a later click could reach the deleted record.
    ASSERT_EQ(db.deleteItem(RNAV_NAVAID, navaid), 1);
    EXPECT_EQ(editor.seeIdent().record, nullptr);
    for (const FPlanBox::Ident& entry : editor.box.idents)
        EXPECT_NE(entry.record, static_cast<void*>(navaid));
    // Would write to the highlight of the deleted navaid if the editor still kept it.
    editor.clearHighlights();
}

// The typed ident holds the name and the region code. A new record is made, processed, listed and
// opened only if the text gives both and no such record exists yet.
TEST_F(FPlanReferenceTest, ANewItemAtAPositionIsMadeOnceAndOpenedModally)
{
    editor.box.typeIndex = kWaypointType;
    editor.box.ident = "ABC, LF";
    editor.newNavItemAt(plan, 47.25, -122.5);
    GeoRefWaypoint* made = db.findWaypoint("ABC", "LF");
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->lat, 47.25);
    EXPECT_DOUBLE_EQ(made->lon, -122.5);
    // The expected map position comes from the same latitude and longitude, so the comparison
    // fails if the world position was never worked out for the new record.
    const WCoord at = flatAt(47.25, -122.5);
    EXPECT_NEAR(made->link.world.x, at.x, 1e-3) << "the database was processed";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].kind, RNAV_WAYPOINT);
    EXPECT_EQ(opened[0].record, made);
    EXPECT_TRUE(opened[0].modal);
    bool listed = false;
    for (const FPlanBox::Ident& entry : editor.box.idents)
        listed = listed || entry.text == "ABC (LF)";
    EXPECT_TRUE(listed);
    EXPECT_TRUE(messages.shown("error").empty());

    // The region may follow a comma, with or without a space, or stand in brackets as in the list
    // entries; the three forms must all find the existing record. An empty text and the prompt of
    // the box name no record, so they are refused as not found.
    const struct {
        int type;
        const char* ident;
        const char* error;
    } refusals[] = {
        {kWaypointType, "ABC, LF", "Waypoint|ABCalready exist!"},
        {kWaypointType, "ABC (LF)", "Waypoint|ABCalready exist!"},
        {0, "KSEA,K1", "Airport|KSEAalready exist!"},
        {kNavaidType, "", "Navaid|Cannot find "},
        {kWaypointType, "Choose...", "Waypoint|Cannot find Choose..."},
    };
    for (const auto& row : refusals) {
        SCOPED_TRACE(row.ident);
        // Emptied for each row, so the check below sees exactly one error, the one of this row.
        messages.messages.clear();
        editor.box.typeIndex = row.type;
        editor.box.ident = row.ident;
        editor.newNavItemAt(plan, 47.0, -122.0);
        EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{row.error}));
        EXPECT_FALSE(editor.box.idents.empty()) << "the list refilled all the same";
    }
    // Still the one call for ABC: a refused ident opens nothing.
    EXPECT_EQ(opened.size(), 1u);

    // A holding type makes nothing and says nothing; a long ident is cut to its field.
    messages.messages.clear();
    editor.box.typeIndex = FPlanEditor::kHoldingType;
    editor.box.ident = "HOLD";
    editor.newNavItemAt(plan, 47.0, -122.0);
    EXPECT_TRUE(messages.messages.empty());
    editor.box.typeIndex = kNavaidType;
    editor.box.ident = "LONGIDENT, K1";
    // Has to exist before the call, as it catches only what is logged while it lives.
    GuiLogCapture log;
    editor.newNavItemAt(plan, 47.0, -122.0);
    // Found under its first five characters, so the cut name is what was stored, and the log tells
    // the user about the lost part.
    EXPECT_NE(db.findNavaid("LONGI", "K1"), nullptr);
    EXPECT_NE(log.text().find("the Navaid identifier <LONGIDENT> was cut to 5 characters"), std::string::npos)
        << log.text();
    // ABC and LONGI were opened; the holding in between added nothing.
    EXPECT_EQ(opened.size(), 2u);
}

} // namespace
