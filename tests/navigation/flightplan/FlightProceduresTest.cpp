/*
 * Checks how a FlightPlan turns the legs of a flight procedure into plan points, with hand-made
 * legs in a small RNavDb and with one approach read from a data file. The tests load legs with
 * ProcedureDb::leg, name the procedure, runway and route in an airport point, and let
 * insertProcedure choose the legs. fillFromProcLeg is also called alone, to see how a single leg
 * is converted or refused. plan.rnav must point to the database before either call, because fixes
 * are looked up there. The last test removes points again, with scripted answers to the question
 * the plan asks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "FlightFixture.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "navigation/rnav/RNavDb.h"

namespace {

// A navigation database of hand-made fixes and procedures at the airport KXXX.
class ProcedureDb {
public:
    // The longitude is fixed at 1 degree, so the fixes differ only in latitude. link.world is
    // filled with flatAt, which lets a test compare a point's position with that of its fix.
    GeoRefNavaid* navaid(const char* ident, double lat)
    {
        GeoRefNavaid* n = db.addNavaid(ident, "K1");
        n->lat = lat;
        n->lon = 1;
        n->frequency = 113.5f;
        n->link.world = flatAt(lat, 1);
        return n;
    }
    // The leg enters the database with its altitudes and other values still zero. Callers set them
    // afterwards through the returned reference, which works because the database keeps this very
    // object and not a copy.
    RNavProcLeg& leg(int type, const char* transition, const char* fix, const char* code)
    {
        auto* l = new RNavProcLeg{};
        setField(l->procIdent, "PROC1");
        setField(l->airportIdent, "KXXX");
        setField(l->airportIcao, "K1");
        setField(l->transIdent, transition);
        setField(l->fixIdent, fix);
        setField(l->fixIcao, fix[0] ? "K1" : "");
        setField(l->pathTerm, code);
        db.addProcLeg(l, type, 0);
        return *l;
    }

    RNavDb db;
};

// An airport point of KXXX for the procedure PROC1.
FlightPoint* airportPoint(FlightPlan& plan, const char* runway, const char* via, const char* name = "KXXX")
{
    // The point is not added to the plan here. After a SID it can be the plan's own first point,
    // so a caller that hands it to insertProcedure must not delete it. PointsFilledFromSingleLegs
    // only lends it to fillFromProcLeg and deletes it itself.
    auto* a = new FlightPoint(&plan);
    a->setName(name);
    a->refKind = RNAV_AIRPORT;
    std::strcpy(a->icao, "K1");
    std::strcpy(a->SidStar, "PROC1");
    std::strcpy(a->runway, runway);
    std::strcpy(a->via, via);
    return a;
}

// Appends a point without any procedure call. The 0 given to addElem does not mean the front of
// the list: HAND and LAST, added this way in the last test, end up behind the points already
// there.
FlightPoint* handPoint(FlightPlan& plan, const char* name, int kind = RNAV_NONE, int code = PT_IF)
{
    auto* p = new FlightPoint(&plan);
    p->setName(name);
    p->refKind = kind;
    p->terminator = code;
    plan.points.addElem(p, 0);
    return p;
}

// A start index skips points that were in the plan before the procedure; one past the end gives an
// empty list.
std::vector<std::string> names(const FlightPlan& plan, int from = 0)
{
    std::vector<std::string> out;
    for (int i = from; i < plan.points.nbElem(); ++i)
        out.emplace_back(plan.points[i]->name);
    return out;
}

// The order of the members matters. The database is declared before the plan's owner and so
// outlives the plan that points to it, and owner must exist before the reference plan is bound to
// a part of it.
class FlightProcedures : public ::testing::Test {
protected:
    FlightProcedures()
    {
        startingUp = 0;
        plan.rnav = &fixes.db;
        // The letter sets the latitude: NA lies at 10.0 degrees, and NC at 10 + 2 * 0.1 = 10.2.
        for (const char* ident : {"NA", "NB", "NC", "ND"})
            fixes.navaid(ident, 10 + (ident[1] - 'A') * 0.1);
    }
    ~FlightProcedures() override { startingUp = startedUp_; }

    ProcedureDb fixes;
    PlanOnList owner;
    FlightPlan& plan = owner.plan;
    MessageRecorder messages;
    GuiLogCapture log;

private:
    // This initializer runs before the constructor body sets startingUp to 0, so it holds the
    // earlier value. The destructor puts it back, and later tests in the same program are not
    // affected.
    int startedUp_ = startingUp;
};

} // namespace

// The transition of a leg decides whether it is taken. RW27 fits runway 27 and RW09 does not, a
// route name must equal via, and legs marked ALL or left blank are taken whatever the route. RW34B
// fits 34L, so for runway 16L only the ALL leg is left.
TEST_F(FlightProcedures, TransitionsPickTheLegsOfTheRunwayAndTheRoute)
{
    const struct {
        const char* what;
        int code;
        std::vector<std::pair<const char*, const char*>> legs; // transition, fix
        const char* runway;
        const char* via;
        std::vector<std::string> taken;
    } rows[] = {
        {"SID by runway", kProcSid, {{"RW27", "NA"}, {"RW09", "NB"}, {"ALL", "NC"}}, "27", "", {"NA", "NC"}},
        {"SID by route", kProcSid, {{"ALL", "NA"}, {"GEG", "NB"}, {"MLP", "NC"}}, "27", "GEG", {"NA", "NB"}},
        {"STAR by route and runway", kProcStar, {{"RW27", "NA"}, {"MLP", "NB"}, {"", "NC"}}, "27", "MLP",
         {"NA", "NB", "NC"}},
        {"approach whole", kProcApproach, {{"ALL", "NA"}, {"", "NB"}}, "16R", "", {"NA", "NB"}},
        {"approach by route", kProcApproach, {{"X", "NA"}, {"ALL", "NB"}, {"", "NC"}, {"Y", "ND"}}, "16R", "X",
         {"NA", "NB", "NC"}},
        {"both runways 34 serve 34L", kProcStar, {{"RW34B", "NA"}, {"ALL", "NB"}}, "34L", "", {"NA", "NB"}},
        {"both runways 34 do not serve 16L", kProcStar, {{"RW34B", "NA"}, {"ALL", "NB"}}, "16L", "", {"NB"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs its own database, because all rows store their legs under the same name,
        // PROC1.
        ProcedureDb db;
        for (const char* ident : {"NA", "NB", "NC", "ND"})
            db.navaid(ident, 10 + (ident[1] - 'A') * 0.1);
        for (const auto& [transition, fix] : row.legs)
            db.leg(row.code, transition, fix, "TF");
        FlightPlan star(&owner.list, &db.db, 0, 0, "Plan_2");
        // The plan starts with an airport so that a SID adds no departure point. From index 1 on
        // it then holds the procedure's points alone.
        handPoint(star, "START", RNAV_AIRPORT);
        EXPECT_EQ(star.insertProcedure(airportPoint(star, row.runway, row.via), row.code), 1);
        EXPECT_EQ(names(star, 1), row.taken);
        for (int i = 1; i < star.points.nbElem(); ++i)
            EXPECT_EQ(star.points[i]->procedure, row.code);
    }

    // A code that is no procedure kind gives 0 and leaves the plan as it was.
    for (int code : {0, 110, 115})
        EXPECT_EQ(plan.insertProcedure(airportPoint(plan, "27", ""), code), 0) << code;
    auto* missing = airportPoint(plan, "27", "");
    std::strcpy(missing->SidStar, "NONE");
    // The result 1 does not mean that points were added. No legs were loaded into the fixture's
    // database for this test, so the plan is still empty after both calls.
    EXPECT_EQ(plan.insertProcedure(missing, kProcApproach), 1);
    EXPECT_EQ(plan.insertProcedure(airportPoint(plan, "27", ""), kProcFinal), 1);
    EXPECT_EQ(plan.points.nbElem(), 0);

    // A runway transition is RW, in capitals or not, followed by two digits. RW1 has one digit too
    // few and RWXY has none.
    const struct {
        const char* text;
        int runway;
    } transitions[] = {{"RW27", 1}, {"RW16R", 1}, {"rw09", 1}, {"RW1", 0}, {"RWXY", 0}, {"ALL", 0}, {"", 0}};
    for (const auto& t : transitions)
        EXPECT_EQ(FlightPlan::isRunwayTransition(t.text), t.runway) << t.text;
}

TEST_F(FlightProcedures, TheSeattleApproachI16R)
{
    RNavDb ksea;
    ASSERT_EQ(ksea.open(testPath("ARINC_RNAV").c_str()), 1);
    ksea.process();
    plan.rnav = &ksea;
    handPoint(plan, "START");
    // Runway and via are both empty, so the legs have to be found by airport and procedure name
    // alone.
    FlightPoint* airport = airportPoint(plan, "", "", "KSEA");
    std::strcpy(airport->SidStar, "I16R");
    EXPECT_EQ(plan.insertProcedure(airport, kProcApproach), 1);

    // ANVIL and DONDO each come twice in a row. The same fix makes a second point when its leg
    // code differs, as with CF and then IF.
    const struct {
        const char* name;
        int code;
    } want[] = {{"ANVIL", PT_CF}, {"ANVIL", PT_IF}, {"PARKK", PT_CF}, {"RW16R", PT_CF}, {"DONDO", PT_CF}, {"DONDO", PT_HM}};
    // START and the six points in want make 7. The check has to stop the test on failure, since
    // the lines below index the points directly.
    ASSERT_EQ(plan.points.nbElem(), 7) << log.text();
    for (int i = 0; i < 6; ++i) {
        const FlightPoint* p = plan.points[i + 1];
        SCOPED_TRACE(p->name);
        EXPECT_STREQ(p->name, want[i].name);
        EXPECT_EQ(p->terminator, want[i].code);
        EXPECT_EQ(p->procedure, kProcApproach);
        EXPECT_EQ(p->id, i + 1);
        if (std::strcmp(p->name, "RW16R") != 0) {
            EXPECT_STREQ(p->desc, "APPR I16R");
        }
    }
    // Index 4 is RW16R, the fourth entry of want after START. Its position equals the runway
    // record's exactly, yet its link is null, so a runway point cannot be traced back through link
    // as a navaid point can. Its desc holds the airport instead of the procedure.
    const FlightPoint* threshold = plan.points[4];
    const GndRefRunway* r16r = ksea.findRunway("16R", "KSEA", "K1");
    ASSERT_NE(r16r, nullptr);
    EXPECT_EQ(threshold->refKind, RNAV_RUNWAY);
    EXPECT_STREQ(threshold->runway, "16R");
    EXPECT_STREQ(threshold->desc, "KSEA");
    EXPECT_EQ(threshold->pos.x, r16r->link.world.x);
    EXPECT_EQ(threshold->pos.y, r16r->link.world.y);
    EXPECT_EQ(threshold->link, nullptr);
    EXPECT_EQ(plan.points[6]->way, 1);
    EXPECT_NE(plan.points[1]->link, nullptr);
}

TEST_F(FlightProcedures, PointsFilledFromSingleLegs)
{
    const double pi = std::numbers::pi;
    // NA with code TF is the plan's last point, and a new leg is compared with it. The same fix
    // and code are refused, even when written tf, but NA with CF is accepted. The points filled
    // below never join the plan, so NA stays last for every row.
    handPoint(plan, "NA", RNAV_NAVAID, PT_TF);
    const struct {
        const char* what;
        const char* fix;
        const char* code;
        std::function<void(RNavProcLeg&)> set;
        int accepted;
        std::function<void(const FlightPoint&)> check;
    } rows[] = {
        {"CA without a fix", "", "CA", [](RNavProcLeg&) {}, 1,
         [](const FlightPoint& p) {
             EXPECT_STREQ(p.name, "--");
             EXPECT_EQ(p.terminator, PT_CA);
         }},
        {"TF without a fix", "", "TF", [](RNavProcLeg&) {}, 0, nullptr},
        {"the last point's leg again", "NA", "tf", [](RNavProcLeg&) {}, 0, nullptr},
        {"same fix, other code", "NA", "CF", [](RNavProcLeg&) {}, 1,
         [](const FlightPoint& p) {
             EXPECT_EQ(p.refKind, RNAV_NAVAID);
             EXPECT_EQ(p.frequency, 113.5f);
             EXPECT_NE(p.link, nullptr);
         }},
        {"fix found nowhere", "ZZZZ", "TF", [](RNavProcLeg&) {}, 0, nullptr},
        {"altitude in feet", "NB", "TF", [](RNavProcLeg& l) { l.minAlt = 5000; }, 1,
         [](const FlightPoint& p) {
             // 5000 ft * 0.3048 = 1524 m, stored both as the leg's altitude and the point's. In
             // the next row a value of 50 is kept unconverted.
             EXPECT_FLOAT_EQ(p.termAltitude, 1524);
             EXPECT_FLOAT_EQ(p.altitude, 1524);
         }},
        {"altitude not in feet", "NB", "TF", [](RNavProcLeg& l) { l.minAlt = 50; }, 1,
         [](const FlightPoint& p) { EXPECT_EQ(p.termAltitude, 50); }},
        {"units", "NB", "TF",
         [](RNavProcLeg& l) {
             l.theta = 90;
             l.speedLimit = 250;
             l.minAlt = 3000;
             l.arcRadius = 2.5f;
             l.rho = 10;
         },
         1,
         [&](const FlightPoint& p) {
             // Expected values are in radians, metres and metres per second: 250 kt * 0.514444 =
             // 128.611, 3000 ft * 0.3048 = 914.4, and 2.5 and 10 nautical miles * 1852 = 4630 and
             // 18520.
             EXPECT_FLOAT_EQ(p.track, static_cast<float>(pi / 2));
             EXPECT_NEAR(p.speed, 128.611, 1e-3);
             EXPECT_FLOAT_EQ(p.altitude, 914.4f);
             EXPECT_FLOAT_EQ(p.termRadius, 4630);
             EXPECT_FLOAT_EQ(p.termDistance, 18520);
             EXPECT_EQ(p.way, 1);
         }},
        {"left hold", "NB", "HF", [](RNavProcLeg& l) { l.turnDir = 'L'; }, 1,
         [](const FlightPoint& p) { EXPECT_EQ(p.way, -1); }},
        {"left turn of another code", "NB", "TF", [](RNavProcLeg& l) { l.turnDir = 'L'; }, 1,
         [](const FlightPoint& p) { EXPECT_EQ(p.way, 1); }},
        {"arc round a known centre", "NB", "RF", [](RNavProcLeg& l) {
             setField(l.centerFix, "ND");
             setField(l.centerFixIcao, "K1");
         }, 1,
         [&](const FlightPoint& p) { EXPECT_EQ(p.termPos.y, fixes.db.findNavaid("ND", "K1")->link.world.y); }},
        {"arc round an unknown centre", "NB", "RF", [](RNavProcLeg& l) { setField(l.centerFix, "QQ"); }, 1,
         [&](const FlightPoint& p) {
             // When the centre is not found, the leg is still accepted: the point's own position
             // stands in for the centre, and the log names the missing fix.
             EXPECT_EQ(p.termPos.y, p.pos.y);
             EXPECT_NE(log.text().find("<QQ>"), std::string::npos) << log.text();
         }},
    };
    FlightPoint* airport = airportPoint(plan, "27", "GEG");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Value-initialization makes every field that a row does not set zero or empty.
        RNavProcLeg leg{};
        setField(leg.fixIdent, row.fix);
        setField(leg.fixIcao, row.fix[0] ? "K1" : "");
        setField(leg.pathTerm, row.code);
        row.set(leg);
        FlightPoint point(&plan);
        EXPECT_EQ(plan.fillFromProcLeg(airport, &point, &leg), row.accepted);
        if (row.check) {
            row.check(point);
            EXPECT_STREQ(point.SidStar, "PROC1");
            EXPECT_STREQ(point.via, "GEG");
        }
    }
    delete airport;
}

TEST_F(FlightProcedures, SidClimbAndTheDeparturePoint)
{
    // Limits are in feet, altitude in metres. The third leg asks for at least 4000 ft, but the
    // second already reached 5000, so the climb stays at 1524 m. The fourth has only an upper
    // limit of 4000 ft, which brings it down to 1219.2 m.
    const struct {
        float minAlt;
        float maxAlt;
        float altitude;
    } legs[] = {{3000, 0, 914.4f}, {5000, 0, 1524}, {4000, 0, 1524}, {0, 4000, 1219.2f}};
    const char* fixesOf[] = {"NA", "NB", "NC", "ND"};
    for (int i = 0; i < 4; ++i) {
        RNavProcLeg& leg = fixes.leg(kProcSid, "ALL", fixesOf[i], "TF");
        leg.minAlt = legs[i].minAlt;
        leg.maxAlt = legs[i].maxAlt;
    }
    handPoint(plan, "WPT1", RNAV_WAYPOINT);
    FlightPoint* airport = airportPoint(plan, "27", "");
    EXPECT_EQ(plan.insertProcedure(airport, kProcSid), 1);
    ASSERT_EQ(plan.points.nbElem(), 6);
    // The plan began with a waypoint, so the airport point itself is put in front of it. The legs
    // therefore start at index 2, after the airport and WPT1.
    EXPECT_EQ(plan.points[0], airport);
    EXPECT_STREQ(airport->desc, "Departure 27");
    EXPECT_EQ(airport->plan, &plan);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(plan.points[i + 2]->altitude, legs[i].altitude) << i;
        EXPECT_STREQ(plan.points[i + 2]->desc, "SID PROC1");
    }

    // After an airport the departure point is not inserted (and goes with the call).
    FlightPlan arrival(&owner.list, &fixes.db, 0, 0, "Plan_3");
    handPoint(arrival, "KYYY", RNAV_AIRPORT);
    EXPECT_EQ(arrival.insertProcedure(airportPoint(arrival, "27", ""), kProcSid), 1);
    EXPECT_EQ(names(arrival), (std::vector<std::string>{"KYYY", "NA", "NB", "NC", "ND"}));
}

TEST_F(FlightProcedures, DeletingAsksForTheWholeProcedure)
{
    for (const char* fix : {"NA", "NB", "NC"})
        fixes.leg(kProcSid, "ALL", fix, "TF");
    handPoint(plan, "WPT1", RNAV_WAYPOINT);
    ASSERT_EQ(plan.insertProcedure(airportPoint(plan, "27", ""), kProcSid), 1);
    handPoint(plan, "HAND", RNAV_WAYPOINT, PT_TF);
    handPoint(plan, "LAST", RNAV_WAYPOINT, PT_TF);
    ASSERT_EQ(names(plan), (std::vector<std::string>{"KXXX", "WPT1", "NA", "NB", "NC", "HAND", "LAST"}));

    // The answer 0 declines the full deletion, and only the point passed in, NB, is removed.
    messages.script({{0, 0}});
    EXPECT_EQ(plan.deleteProcedure(plan.points[3]), 1);
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"Deletion|Delete the full Procedure?"});
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KXXX", "WPT1", "NA", "NC", "HAND", "LAST"}));

    messages.messages.clear();
    // With NB gone, index 4 is HAND, which belongs to no procedure. The call returns 0 and asks
    // nothing; the list was cleared first so that the earlier question does not count.
    EXPECT_EQ(plan.deleteProcedure(plan.points[4]), 0);
    EXPECT_TRUE(messages.messages.empty());

    // The answer 1 removes NA and NC together although only NA was passed. HAND moves up to index
    // 2, and its id has to follow.
    messages.script({{1, 0}});
    plan.removePoint(plan.points[2], 1);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KXXX", "WPT1", "HAND", "LAST"}));
    EXPECT_EQ(plan.points[2]->id, 2);
}
