// The runway, procedure and transition boxes of the flight-plan editor on the navigation
// database of the ARINC 424 examples, with a few procedures of KSEA made by hand: the chain of
// the boxes, the points Add makes of a procedure and Delete on one of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "FlightFixture.h"
#include "core/MessageRecorder.h"
#include "database/Annotation.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/rnav/RNavDb.h"

namespace {

// Drives the editor as a user would, through the click handlers, viaChange and add, and reads the
// outcome from editor.box and the points of the plan. The fixture opens the example database,
// gives KSEA its own runway and legs, then calls process(). The helpers choose type, airport,
// runway and procedure in that order, because each box is filled from the choice before it.
// Handlers take a position in a list, so the helpers first look up a text or a record. Highlight
// flags live in the database records and outlast a single choice, so the tests count them as well.
constexpr int kDepartureType = 0;
constexpr int kArrivalType = 1;
constexpr int kApproachType = 5;

using Texts = std::vector<std::string>;

// Keeps the order of the entries, so a position in the result is also the index that the click
// handlers expect; chooseIn relies on this.
Texts texts(const std::vector<FPlanBox::Ident>& entries)
{
    Texts out;
    for (const FPlanBox::Ident& entry : entries)
        out.push_back(entry.text);
    return out;
}

bool has(const Texts& listed, const char* text)
{
    return std::find(listed.begin(), listed.end(), text) != listed.end();
}

class FPlanProceduresTest : public ::testing::Test {
protected:
    // Runway and legs go in before process(), and KSEA is looked up after it, so the airport that
    // the tests use already knows the additions. The legs cover the ways a procedure can name a
    // runway: ALL for any runway, RW16L for one, and rw27l in small letters to show that case does
    // not matter. STAR1 has a common leg, a runway leg and a leg of the named transition ABCDE,
    // each with a different fix, so the point names tell which legs were taken. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override
    {
        startingUp = 0;
        ASSERT_EQ(db.open(testPath("ARINC_RNAV").c_str()), 1);
        auto* runway = new GndRefRunway{};
        setField(runway->ident, "27L");
        setField(runway->airportIdent, "KSEA");
        setField(runway->airportIcao, "K1");
        runway->lat = 47.45;
        runway->lon = -122.3;
        runway->bearing = 271.5f;
        runway->thresholdElevation = 412;
        db.gndRef()->runways.addElem(runway, 0);
        leg(kProcSid, "ALLONE", "ALL", "ELN");
        leg(kProcSid, "ALLONE", "ALL", "ANVIL");
        leg(kProcSid, "RWONLY", "RW16L", "ELN");
        leg(kProcSid, "LOWER", "rw27l", "ELN");
        leg(kProcStar, "STAR1", "ALL", "ELN");
        leg(kProcStar, "STAR1", "RW27L", "PARKK");
        leg(kProcStar, "STAR1", "ABCDE", "DONDO");
        db.process();
        ksea = db.findAirport("KSEA", "K1");
        ASSERT_NE(ksea, nullptr);
        plan = list.create(0, 0, "Route");
        plan->id = 7;
        plan->rnav = &db;
        editor.openItem(plan);
    }
    // Puts back the value saved at construction, since startingUp is shared with whatever runs
    // next in the same process.
    void TearDown() override { startingUp = startedUp_; }

    // Adds one TF leg at KSEA. Calls with the same type and procedure name build up one procedure,
    // and the transition decides which runway or choice the leg belongs to.
    void leg(int type, const char* procedure, const char* transition, const char* fix)
    {
        auto* l = new RNavProcLeg{};
        setField(l->procIdent, procedure);
        setField(l->airportIdent, "KSEA");
        setField(l->airportIcao, "K1");
        setField(l->transIdent, transition);
        setField(l->fixIdent, fix);
        setField(l->fixIcao, "K1");
        setField(l->pathTerm, "TF");
        db.addProcLeg(l, type, 0);
    }
    // Appends a point that belongs to no procedure. Its place in front of or behind the added legs
    // shows where add() inserts them.
    void waypoint(const char* name)
    {
        auto* p = new FlightPoint(plan);
        p->setName(name);
        p->refKind = RNAV_WAYPOINT;
        p->terminator = PT_TF;
        p->pos = flatAt(47.6, -122.4);
        plan->points.addElem(p, 0);
        plan->renumber();
    }
    // Finds the airport by its record and not by its text, so the format of the list entries does
    // not matter here. The typeClick before the search refills the list, which also makes this the
    // way to start a fresh choice in the middle of a test.
    void chooseKsea(int type)
    {
        editor.box.typeIndex = type;
        editor.typeClick(false);
        for (std::size_t i = 0; i < editor.box.idents.size(); ++i)
            if (editor.box.idents[i].record == ksea)
                return editor.identClick(static_cast<int>(i));
        ADD_FAILURE() << "KSEA not listed";
    }
    // Turns a text into its position and passes that to the given handler, so runway and procedure
    // share one lookup. A text that is not listed fails the test, but the ASSERT leaves only this
    // helper: the caller goes on without the choice having been made.
    static void chooseIn(const FPlanBox::Choice& box, const char* text, void (FPlanEditor::*click)(int),
                         FPlanEditor& editor)
    {
        const Texts listed = texts(box.entries);
        const auto at = std::find(listed.begin(), listed.end(), text);
        ASSERT_NE(at, listed.end()) << text;
        (editor.*click)(static_cast<int>(at - listed.begin()));
    }
    void chooseRunway(const char* ident) { chooseIn(editor.box.runway, ident, &FPlanEditor::runwayClick, editor); }
    void chooseProcedure(const char* name)
    {
        chooseIn(editor.box.procedure, name, &FPlanEditor::procedureClick, editor);
    }
    // The airport of the type, its runway and procedure chosen and added.
    void addProcedure(int type, const char* runway, const char* procedure)
    {
        chooseKsea(type);
        if (runway)
            chooseRunway(runway);
        chooseProcedure(procedure);
        editor.add();
    }
    Texts names() const
    {
        Texts out;
        for (const FlightPoint* p : plan->points)
            out.emplace_back(p->name);
        return out;
    }
    // Counts over the whole database and not just KSEA, so a highlight left behind on any other
    // runway shows up as a count above 1.
    int highlightedRunways() const
    {
        int count = 0;
        for (const GndRefRunway* r : db.gndRef()->runways)
            count += r->link.highlight;
        return count;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // editor goes before the plan list and the database whose records it refers to.
    RNavDb db;
    FPlanList list;
    FlightPlan* plan = nullptr;
    FPlanEditor editor;
    GndRefAirport* ksea = nullptr;
    MessageRecorder messages;

private:
    // Initialised while the fixture is constructed, which is before SetUp sets startingUp to 0, so
    // it holds the value from outside the test.
    int startedUp_ = startingUp;
};

TEST_F(FPlanProceduresTest, ADepartureListsTheRunwaysAndTheSidsThatServeTheChosenOne)
{
    chooseKsea(kDepartureType);
    Texts runways;
    for (const GndRefRunway* r : ksea->runways)
        runways.emplace_back(r->ident);
    // The box must show the airport's runways in the airport's own order, hence the comparison of
    // whole lists.
    EXPECT_EQ(texts(editor.box.runway.entries), runways);
    EXPECT_TRUE(has(runways, "16L"));
    EXPECT_TRUE(editor.box.runway.enabled);
    // With no runway chosen yet the altitude is the airport's elevation; the loop below expects it
    // to change to the threshold elevation.
    EXPECT_EQ(editor.box.alt, plainNumber(ksea->elevation));
    EXPECT_TRUE(editor.box.freq.empty());

    // ALLONE has only ALL legs and is listed for every row. RWONLY appears for 16L alone and LOWER
    // for 27L alone, so 34R, which no leg made here names, is left with ALLONE.
    const struct {
        const char* runway;
        Texts listed, unlisted;
    } rows[] = {
        {"16L", {"ALLONE", "RWONLY"}, {"LOWER"}},
        {"27L", {"ALLONE", "LOWER"}, {"RWONLY"}},
        {"34R", {"ALLONE"}, {"RWONLY", "LOWER"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.runway);
        chooseRunway(row.runway);
        const GndRefRunway* chosen = db.findRunway(row.runway, "KSEA", "K1");
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->link.highlight, 1);
        // The rows choose one runway after another without reopening the airport, so a count of 1
        // means that the new choice took the highlight off the previous runway.
        EXPECT_EQ(highlightedRunways(), 1);
        EXPECT_EQ(editor.box.procedureLabel, "SID");
        EXPECT_TRUE(editor.box.procedure.enabled);
        EXPECT_FALSE(editor.box.via.enabled);
        const Texts listed = texts(editor.box.procedure.entries);
        for (const std::string& name : row.listed)
            EXPECT_TRUE(has(listed, name.c_str())) << name;
        for (const std::string& name : row.unlisted)
            EXPECT_FALSE(has(listed, name.c_str())) << name;
        EXPECT_EQ(editor.box.track, plainNumber(chosen->bearing));
        EXPECT_EQ(editor.box.alt, plainNumber(chosen->thresholdElevation));
        EXPECT_EQ(editor.box.lat, plainNumber(chosen->lat));
        EXPECT_EQ(editor.box.lon, plainNumber(chosen->lon));
        const FPlanEditor::NavItem see = editor.seeRunway();
        EXPECT_EQ(see.kind, RNAV_RUNWAY);
        EXPECT_EQ(see.record, chosen);
    }
    // 27L was made by hand with known values, so its texts can be written out. They pin the number
    // format, which the comparisons with plainNumber above cannot do.
    chooseRunway("27L");
    EXPECT_EQ(editor.box.track, "271.5");
    EXPECT_EQ(editor.box.alt, "412");
    EXPECT_EQ(editor.box.lat, "47.45");
    EXPECT_EQ(editor.box.lon, "-122.3");

    chooseProcedure("ALLONE");
    EXPECT_EQ(editor.seeProcedure().kind, RNAV_SID);
    EXPECT_EQ(editor.seeProcedure().record, db.findSid("ALLONE", "KSEA", "K1"));
    EXPECT_EQ(db.findSid("ALLONE", "KSEA", "K1")->highlight, 1);

    // Clearing must disable the whole chain and also forget the chosen runway, so that its
    // highlight goes and seeRunway() has no record to open.
    editor.clearEdition(true);
    EXPECT_FALSE(editor.box.runway.enabled || editor.box.procedure.enabled || editor.box.via.enabled);
    EXPECT_EQ(highlightedRunways(), 0);
    EXPECT_EQ(editor.seeRunway().record, nullptr);
}

// Fills the runway and procedure boxes by hand, so only the legs of each row decide what the
// transition box offers. ALL and empty transitions are no choice, and a repeated name is offered
// once.
TEST_F(FPlanProceduresTest, TheTransitionsOfAProcedureAndTheAddButton)
{
    GndRefRunway runway{};
    setField(runway.ident, "27L");
    // With 27L chosen, the arrival drops RW27L because that leg comes with the runway. The
    // departure also drops RW09, another runway, yet keeps RW1. The third row shows that repeats
    // go even when they are not neighbours, and that A and a count as different names. An approach
    // keeps RW27L as a choice.
    const struct {
        int type;
        Texts legs;
        Texts vias;
    } rows[] = {
        {kArrivalType, {"ALL", "RW27L", "ABCDE"}, {"ABCDE"}},
        {kDepartureType, {"ALL", "", "27L", "RW27L", "RW09", "RW1", "DONDO"}, {"RW1", "DONDO"}},
        {kDepartureType, {"A", "A", "B", "a", "A"}, {"A", "B", "a"}},
        {kApproachType, {"ALL", "", "X", "RW27L"}, {"X", "RW27L"}},
        {kArrivalType, {"ALL", "27L"}, {}},
    };
    for (const auto& row : rows) {
        // Gives each row its own number: 3 legs of an arrival (type 1) make 31, 7 legs of a
        // departure (type 0) make 70.
        SCOPED_TRACE(row.legs.size() * 10 + row.type);
        auto procedure = AirRefProcedure();
        setField(procedure.ident, "PROC");
        for (const std::string& transition : row.legs) {
            auto* l = new RNavProcLeg{};
            setField(l->transIdent, transition.c_str());
            procedure.legs.addElem(l, 0);
        }
        editor.box.typeIndex = row.type;
        // The result is dropped: typeClick is not run here, so this call tells the editor about
        // the type without refilling the ident list.
        editor.kindOfTypeIndex(row.type);
        editor.box.runway.entries = {{"27L", &runway}};
        editor.runwayClick(0);
        editor.box.procedure.entries = {{"PROC", &procedure}};
        editor.procedureClick(0);
        EXPECT_EQ(texts(editor.box.via.entries), row.vias);
        EXPECT_EQ(procedure.highlight, 1);
        const bool choices = !row.vias.empty();
        EXPECT_EQ(editor.box.via.enabled, choices);
        EXPECT_EQ(editor.box.via.text, choices ? "Choose..." : "");
        // Add waits for a transition only when there is one to choose; with an empty list it is
        // ready as soon as the procedure is chosen.
        EXPECT_EQ(editor.box.addEnabled, !choices);
        if (choices) {
            editor.viaChange(static_cast<int>(row.vias.size()) - 1);
            EXPECT_TRUE(editor.box.addEnabled);
            EXPECT_EQ(editor.box.via.text, row.vias.back());
        }
        // The procedure lives for one turn of the loop, so its highlight is taken off while it
        // still exists.
        editor.clearHighlights();
        EXPECT_EQ(procedure.highlight, 0);
    }
}

// Adds procedures without choosing a transition and checks the names, order and labels of the
// points made from them.
TEST_F(FPlanProceduresTest, AddExpandsTheProcedureIntoItsLegs)
{
    // With no transition chosen, STAR1 gives all three of its legs: ELN from ALL, PARKK from RW27L
    // and DONDO from ABCDE. A departure puts its airport in front of the plan and its legs behind
    // LAST, but on an empty plan no airport point appears. The approach needs no runway choice,
    // and its runway comes as a point of its own.
    const struct {
        const char* what;
        bool waypointFirst;
        int type;
        const char* runway;
        const char* procedure;
        Texts points;
    } rows[] = {
        {"STAR without a transition", true, kArrivalType, "27L", "STAR1", {"LAST", "ELN", "PARKK", "DONDO"}},
        {"departure on an empty plan", false, kDepartureType, "16L", "ALLONE", {"ELN", "ANVIL"}},
        {"departure after a waypoint", true, kDepartureType, "16L", "ALLONE", {"KSEA", "LAST", "ELN", "ANVIL"}},
        {"approach", true, kApproachType, nullptr, "I16R",
         {"LAST", "ANVIL", "ANVIL", "PARKK", "RW16R", "DONDO", "DONDO"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from an empty plan, as add() works on what is already there.
        plan->clear();
        if (row.waypointFirst)
            waypoint("LAST");
        addProcedure(row.type, row.runway, row.procedure);
        EXPECT_EQ(names(), row.points);
        const int code = row.type == kDepartureType ? kProcSid : row.type == kArrivalType ? kProcStar : kProcApproach;
        const std::string desc = std::string(code == kProcSid ? "SID " : code == kProcStar ? "STAR " : "APPR ") +
                                 row.procedure;
        for (const FlightPoint* p : plan->points) {
            // LAST and the airport point in front carry no procedure code, so they are left out of
            // the label checks.
            if (p->procedure == 0)
                continue;
            EXPECT_EQ(p->procedure, code) << p->name;
            // The runway point of an approach carries the procedure code but not necessarily the
            // label, so only its code is checked.
            if (p->refKind != RNAV_RUNWAY) {
                EXPECT_EQ(p->desc, desc) << p->name;
            }
        }
    }
    // The departure airport keeps its runway and procedure.
    plan->clear();
    waypoint("LAST");
    addProcedure(kDepartureType, "16L", "ALLONE");
    const FlightPoint* airport = plan->points[0];
    EXPECT_STREQ(airport->desc, "Departure 16L");
    EXPECT_STREQ(airport->runway, "16L");
    EXPECT_STREQ(airport->SidStar, "ALLONE");
    EXPECT_STREQ(airport->via, "");
    EXPECT_EQ(airport->procedure, 0);

    // Shown again, the airport point lists its runways with its own chosen.
    editor.selectRow(0);
    EXPECT_EQ(editor.box.runway.text, "16L");
    // Stops the test on a negative index, which the cast in the next line would turn into a huge
    // position.
    ASSERT_GE(editor.box.runway.index, 0);
    EXPECT_EQ(editor.box.runway.entries[static_cast<std::size_t>(editor.box.runway.index)].text, "16L");
    EXPECT_EQ(editor.box.procedure.text, "ALLONE");
    EXPECT_EQ(editor.seeRunway().record, db.findRunway("16L", "KSEA", "K1"));
}

TEST_F(FPlanProceduresTest, AChosenTransitionTakesOnlyItsLegsAndAnAirportWithoutProcedureIsAPoint)
{
    waypoint("LAST");
    chooseKsea(kArrivalType);
    chooseRunway("16L");
    chooseProcedure("STAR1");
    // RW27L is offered here because the chosen runway is 16L; with 27L chosen it would count as
    // the runway's own transition.
    ASSERT_EQ(texts(editor.box.via.entries), (Texts{"RW27L", "ABCDE"}));
    editor.viaChange(1);
    editor.add();
    // viaChange(1) chose ABCDE, so the plan gets the common leg ELN and then DONDO; PARKK belongs
    // to RW27L and stays out.
    ASSERT_EQ(names(), (Texts{"LAST", "ELN", "DONDO"}));
    EXPECT_STREQ(plan->points[2]->via, "ABCDE");

    // Choosing the airport again drops the procedure, so add() now appends KSEA itself as a single
    // point at the end.
    chooseKsea(kArrivalType);
    editor.add();
    EXPECT_EQ(names(), (Texts{"LAST", "ELN", "DONDO", "KSEA"}));
}

TEST_F(FPlanProceduresTest, TheBothRunwaysTransitionServesEachRunwayOfItsNumber)
{
    // The B matches a runway with a side letter, such as L or C, in either case of the name. A
    // bare 34 has no side and fails, and the number must match as a whole: RW4B does not serve
    // 34R.
    EXPECT_TRUE(FlightPlan::isTransitionOf("rw34b", "34L"));
    EXPECT_TRUE(FlightPlan::isTransitionOf("RW34B", "34C"));
    EXPECT_FALSE(FlightPlan::isTransitionOf("RW34B", "34"));
    EXPECT_FALSE(FlightPlan::isTransitionOf("RW34B", "16R"));
    EXPECT_FALSE(FlightPlan::isTransitionOf("RW4B", "34R"));

    const struct {
        const char* runway;
        bool listed;
    } rows[] = {{"34L", true}, {"34R", true}, {"16L", false}, {"16R", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.runway);
        chooseKsea(kArrivalType);
        chooseRunway(row.runway);
        EXPECT_EQ(has(texts(editor.box.procedure.entries), "ELN2"), row.listed);
        if (!row.listed)
            continue;
        chooseProcedure("ELN2");
        // The transition for both runways is missing from the choices, as it already belongs to
        // the chosen runway.
        EXPECT_EQ(texts(editor.box.via.entries), (Texts{"GEG", "HAMUR", "MLP", "ODESS"}));
    }

    // Added through GEG, the arrival on 34R flies its runway transition too (the database holds
    // neither GEG nor HAMUR).
    chooseKsea(kArrivalType);
    chooseRunway("34R");
    chooseProcedure("ELN2");
    editor.viaChange(0);
    editor.add();
    EXPECT_EQ(names(), (Texts{"ELN", "ELN", "BISSL"}));
}

TEST_F(FPlanProceduresTest, DeletingALegOfTheSidAsksForTheWholeProcedure)
{
    // Answer 1 removes ELN and ANVIL together; answer 0 removes only the selected ELN. KSEA and
    // LAST stay in both cases, since they are not legs of the procedure.
    const struct {
        int answer;
        Texts left;
    } rows[] = {{1, {"KSEA", "LAST"}}, {0, {"KSEA", "LAST", "ANVIL"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        plan->clear();
        waypoint("LAST");
        addProcedure(kDepartureType, "16L", "ALLONE");
        ASSERT_EQ(names(), (Texts{"KSEA", "LAST", "ELN", "ANVIL"}));
        // The recorder keeps messages across rows, so it is emptied first, and the answer must be
        // scripted before remove() asks for it.
        messages.messages.clear();
        messages.script({{row.answer, 0}});
        // Row 2 is ELN, the first leg after KSEA and LAST.
        editor.selectRow(2);
        editor.remove();
        EXPECT_EQ(messages.shown("question"), (Texts{"Deletion|Delete the full Procedure?"}));
        EXPECT_EQ(names(), row.left);
    }
}

} // namespace
