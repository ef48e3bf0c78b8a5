/*
 * Builds small plans by hand, puts them through saving and loading, point editing, the push to the
 * simulation, runtime reports, hit testing and cloning, and compares the results with literal
 * values. The anonymous helpers make the points and turn a plan or an old-format point into record
 * text, which the load test reads back, changes or cuts short. Tests that need a running
 * simulation use a fixture that points the global rtcBlock at a zeroed buffer and captures the
 * pushed events. Several tests are one long sequence in which a step relies on the order, flags or
 * followers left by the steps before it. Globals and static callbacks set to test locals are put
 * back to null before those locals go away.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/database/TestSupport.h"
#include "FlightFixture.h"
#include "database/MainHooks.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "model/scenario/ScnRep.h"
#include "navigation/rnav/RNavDb.h"
#include "terrain/TerrainRep.h"
#include "tests/support/GuiEventCapture.h"

namespace {

// Puts the point straight into the plan's list, without insertAfter, so its id is not set here. A
// caller that relies on ids has to call renumber afterwards, as threePoints does. The new point is
// handed to the plan and the tests do not delete it.
FlightPoint* addPoint(FlightPlan& plan, const char* name, int kind, int code = PT_TF)
{
    auto* p = new FlightPoint(&plan);
    p->setName(name);
    p->refKind = kind;
    p->terminator = code;
    std::strcpy(p->icao, "K1");
    plan.points.addElem(p, 0);
    return p;
}

// A plan of three points: an airport, a navaid and a waypoint.
void threePoints(FlightPlan& plan)
{
    // The first point is given PT_IF because renumber would turn a leading PT_TF into it.
    addPoint(plan, "KSEA", RNAV_AIRPORT, PT_IF)->pos = WCoord(1000, 2000, 0);
    FlightPoint* navaid = addPoint(plan, "SEA", RNAV_NAVAID);
    navaid->pos = WCoord(3000, 4000, 500);
    // One point with both a frequency and a remark makes the round trip and the clone test cover a
    // value that is not zero and a text that is not NULL.
    navaid->frequency = 116.8f;
    navaid->setRemark("over the sound");
    addPoint(plan, "ANVIL", RNAV_WAYPOINT, PT_CF)->pos = WCoord(5000, 6000, 900);
    // Gives the points the ids 0, 1 and 2, which the push test later finds at the start of the
    // events.
    plan.renumber();
}

std::vector<std::string> names(const FlightPlan& plan)
{
    std::vector<std::string> out;
    for (const FlightPoint* p : plan.points)
        out.emplace_back(p->name);
    return out;
}

// A hand-made point record of an old version: no transition, no radius, the reference kind
// only from 296.
std::string oldPoint(int version, const char* name, int kind, float frequency)
{
    // A point needs a plan to belong to; this one serves just for writing the base part of the
    // record.
    PlanOnList owner;
    FlightPoint p(&owner.plan);
    p.setName(name);
    // After the base part come the terminator line, five terminator numbers where newer records
    // hold six, four texts without the transition, the three position lines, the frequency line
    // and the start of the distance line. That last line stays open, because the kind may still
    // follow on it.
    std::string record = baseRecord(p, version) + "1\t0\t0\t0\n0\t0\t0\t0\t0\nK1\nD\nR\nS\n"
                         + "10.000000\t20.000000\t0.000000\n0\t24\t78\n0.000000\n" + std::to_string(frequency)
                         + "\t0\t0\n0\t0\t0";
    // At 296 the kind is a fourth value on the distance line; at 290 the line ends after three.
    // One tab or value too many here would make the reader take the next line wrongly.
    if (version >= kVersionFPlanPointKinds - 1)
        record += "\t" + std::to_string(kind);
    // NULL is how a record says that the point has no remark.
    return record + "\nNULL\n";
}

std::string planRecord(FlightPlan& plan)
{
    return written([&](FILE* f) { plan.save(f); });
}

} // namespace

TEST(FlightPlan, RecordRoundTripAndVersionGates)
{
    PlanOnList owner;
    FlightPlan plan(&owner.list, nullptr, 10, 20, "Plan_1");
    threePoints(plan);
    const std::string bytes = planRecord(plan);
    const std::string base = baseRecord(plan, kFormatVersion);
    ASSERT_EQ(bytes.compare(0, base.size(), base), 0);
    // The nine characters are the display flag, the plan's two coordinates and, on the next line,
    // the number of points. The last of them, at offset 8, is the 3 that the damaged record below
    // replaces.
    EXPECT_EQ(bytes.compare(base.size(), 9, "1\t10\t20\n3"), 0) << bytes.substr(base.size(), 12);

    FlightPlan read(&owner.list, nullptr, 0, 0, "Other");
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, kFormatVersion), 1);
    EXPECT_EQ(names(read), (std::vector<std::string>{"KSEA", "SEA", "ANVIL"}));
    // A loaded point must refer to the plan that read it, not to the one that was saved.
    EXPECT_EQ(read.points[1]->plan, &read);
    // Saving again compares fields not checked one by one, and shows that the name "Other" gave
    // way to the stored one.
    EXPECT_EQ(planRecord(read), bytes);

    // Before the position: the display flag alone; before the kinds: airports at the ends,
    // waypoints without frequency, navaids with one.
    for (int version : {290, 296}) {
        SCOPED_TRACE(version);
        FlightPlan old(&owner.list, nullptr, 0, 0, "Old");
        old.show = 0;
        // Version 290 holds the flag alone, so x must stay at 0; 296 adds 7 and 8 on the same
        // line. The 4 is the number of point records that follow.
        std::string record = baseRecord(old, version) + (version < kVersionFPlanPosition ? "1\n" : "1\t7\t8\n") + "4\n"
                             + oldPoint(version, "A", 2300, 0) + oldPoint(version, "B", 2300, 0)
                             + oldPoint(version, "C", 2399, 112.5f) + oldPoint(version, "D", 2300, 0);
        FlightPlan loaded(&owner.list, nullptr, 0, 0, "Loaded");
        FileOf oldFile(record);
        ASSERT_EQ(loaded.load(oldFile, version), 1);
        EXPECT_EQ(loaded.show, 1);
        EXPECT_EQ(loaded.x, version < kVersionFPlanPosition ? 0 : 7);
        ASSERT_EQ(loaded.points.nbElem(), 4);
        // A and D become airports because they are first and last. B has frequency 0 and becomes a
        // waypoint, C has 112.5 and becomes a navaid. At 296 the records do hold kinds, 2300 and
        // 2399, but the loaded plan replaces them in the same way.
        const int kinds[] = {RNAV_AIRPORT, RNAV_WAYPOINT, RNAV_NAVAID, RNAV_AIRPORT};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(loaded.points[i]->refKind, kinds[i]) << i;
    }

    // White read as version 489 turns into 0xFFFF00, while from 490 it is kept. The plan has no
    // points, so the same current record can be read under both versions without touching the
    // gates of the point lines.
    for (const auto& [version, colour] : {std::pair{489, 0xFFFF00u}, std::pair{490, 0xFFFFFFu}}) {
        FlightPlan white(&owner.list, nullptr, 0, 0, "White");
        white.colour = 0xFFFFFF;
        const std::string record = planRecord(white);
        FlightPlan loaded(&owner.list, nullptr, 0, 0, "Loaded");
        FileOf whiteFile(record);
        ASSERT_EQ(loaded.load(whiteFile, version), 1);
        EXPECT_EQ(loaded.colour, colour) << version;
    }

    GuiLogCapture log;
    std::string claimed = bytes;
    // The record now claims 999999 points but holds three. The load must fail when the records run
    // out and must not keep the three it could read.
    claimed.replace(base.size() + 8, 1, "999999");
    FlightPlan broken(&owner.list, nullptr, 0, 0, "Broken");
    FileOf brokenFile(claimed);
    EXPECT_EQ(broken.load(brokenFile, kFormatVersion), 0);
    EXPECT_EQ(broken.points.nbElem(), 0);
    EXPECT_NE(log.text().find(":"), std::string::npos) << log.text();

    // Twenty bytes take away the last point's remark line and part of the line before it. The
    // first two points are whole, yet the plan has to end up empty: a failed load leaves no half
    // plan.
    std::string cut = bytes.substr(0, bytes.size() - 20);
    FlightPlan half(&owner.list, nullptr, 0, 0, "Half");
    FileOf cutFile(cut);
    EXPECT_EQ(half.load(cutFile, kFormatVersion), 0);
    EXPECT_EQ(half.points.nbElem(), 0);
}

TEST(FlightPlan, PointOperationsKeepTheOrderAndTheNumbering)
{
    PlanOnList owner;
    FlightPlan& plan = owner.plan;
    threePoints(plan);
    FlightPoint* first = plan.points[0];
    FlightPoint* middle = plan.points[1];
    FlightPoint* last = plan.points[2];

    auto* appended = new FlightPoint(&plan);
    appended->setName("END");
    // Inserting after the last point appends. The loop below shows that insertAfter also
    // renumbers, since no call to renumber stands in between.
    plan.insertAfter(last, appended);
    auto* inserted = new FlightPoint(&plan);
    inserted->setName("MID");
    plan.insertAfter(middle, inserted);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KSEA", "SEA", "MID", "ANVIL", "END"}));
    for (int i = 0; i < plan.points.nbElem(); ++i)
        EXPECT_EQ(plan.points[i]->id, i);

    // Moving past either end returns 0 and leaves the order as it was.
    EXPECT_EQ(plan.moveUp(first), 0);
    EXPECT_EQ(plan.moveDown(appended), 0);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KSEA", "SEA", "MID", "ANVIL", "END"}));
    // SEA moves below MID, giving KSEA, SEA after MID, then ANVIL; moving ANVIL up then puts it
    // before SEA, so the two calls together give KSEA, MID, ANVIL, SEA, END.
    EXPECT_EQ(plan.moveDown(middle), 1);
    EXPECT_EQ(plan.moveUp(last), 1);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KSEA", "MID", "ANVIL", "SEA", "END"}));

    // The order is now first, last, middle, appended: the variable last is ANVIL at index 1, no
    // longer the end of the plan. The steps below depend on this.
    plan.removePoint(inserted, 1);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KSEA", "ANVIL", "SEA", "END"}));

    // renumber: a TF first point becomes IF, DF stays; a last airport without speed gets one.
    first->terminator = PT_TF;
    appended->refKind = RNAV_AIRPORT;
    EXPECT_EQ(plan.renumber(), 1);
    EXPECT_EQ(first->terminator, PT_IF);
    // The speed is compared by its bits, so a value that merely prints alike does not pass.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(appended->speed), 0x4248000Au);
    first->terminator = PT_DF;
    plan.renumber();
    EXPECT_EQ(first->terminator, PT_DF);

    // propagate fills only zero speeds and altitudes of later points other than airports.
    first->speed = 100;
    first->altitude = 3000;
    last->speed = 80;
    appended->speed = 0;
    appended->altitude = 0;
    middle->speed = 0;
    middle->altitude = 500;
    // Starting from 100 and 3000, ANVIL keeps its 80 and takes 3000, SEA takes 100 and keeps 500,
    // and the airport END keeps both zeros.
    plan.propagate(first);
    EXPECT_EQ(last->speed, 80);
    EXPECT_EQ(last->altitude, 3000);
    // The value comes from the starting point: SEA gets 100 although ANVIL with 80 lies between
    // them.
    EXPECT_EQ(middle->speed, 100);
    EXPECT_EQ(middle->altitude, 500);
    EXPECT_EQ(appended->speed, 0);
    EXPECT_EQ(appended->altitude, 0);

    // The leg point of FC, FD, CR and VR is the terminator position.
    last->termPos = WCoord(1, 2, 3);
    // Index 1 is ANVIL, which last points to. Addresses are compared, so legPoint has to return a
    // reference to the point's own member and not to a copy.
    for (int code = 0; code <= PT_HM; ++code) {
        last->terminator = code;
        const bool term = code == PT_FC || code == PT_FD || code == PT_CR || code == PT_VR;
        EXPECT_EQ(&plan.legPoint(1), term ? &last->termPos : &last->pos) << code;
    }

    // A link is matched by its address, so a plain int can stand for a database record here.
    int record = 0;
    last->link = &record;
    appended->link = &record;
    // Both linked points leave the plan and the result counts them, so last and appended must not
    // be used after this line. A second call finds nothing and returns 0.
    EXPECT_EQ(plan.forget(&record), 2);
    EXPECT_EQ(names(plan), (std::vector<std::string>{"KSEA", "SEA"}));
    EXPECT_EQ(plan.forget(&record), 0);

    // The wrong id 9 shows that newId renumbers the points as well as giving the plan its own id.
    plan.points[1]->id = 9;
    const int id = plan.newId();
    EXPECT_EQ(plan.id, id);
    EXPECT_EQ(plan.points[1]->id, 1);
    EXPECT_EQ(plan.findById(FlightPlan::kType, id), &plan);
    EXPECT_EQ(plan.findById(RNAV_NAVAID, 1), plan.points[1]);
    // The kind must match as well as the id: point 1 is a navaid, so asking for a waypoint with id
    // 1 finds nothing.
    EXPECT_EQ(plan.findById(RNAV_WAYPOINT, 1), nullptr);
    EXPECT_EQ(plan.findByIdOnly(id), &plan);
    // The value of newId is not fixed here, so it may equal a point's id. In that case the plan is
    // found before its point.
    EXPECT_EQ(plan.findByIdOnly(1), id == 1 ? static_cast<BaseObj*>(&plan) : plan.points[1]);
    EXPECT_EQ(plan.findByIdOnly(5), id == 5 ? &plan : nullptr);

    // The points were never linked to a record, and the first of them is the one reported. An
    // empty plan gives a warning too, but no error.
    EXPECT_STREQ(plan.checkWarnings(), "FlightPoint KSEA unknown!");
    plan.clear();
    EXPECT_STREQ(plan.checkWarnings(), "FlightPlan Plan_1 is empty!");
    EXPECT_EQ(plan.checkErrors(), nullptr);
}

// Supplies a run state and captured events. The state lies at the start of the buffer that
// rtcBlock points to; tearing down sets the pointer to null before the buffer goes, so that a
// later test does not find it dangling.
class FlightPlanRun : public ::testing::Test {
protected:
    void SetUp() override { rtcBlock = rtc_.data(); }
    void TearDown() override { rtcBlock = nullptr; }
    void setRunState(std::int32_t state) { std::memcpy(rtc_.data(), &state, sizeof state); }

    // Copies the bytes out, because a field at an arbitrary offset of a byte buffer need not be
    // aligned for T. The caller must keep offset plus the size of T within the event's data.
    template <class T>
    static T at(const PushedEvent& event, std::size_t offset)
    {
        T value;
        std::memcpy(&value, event.data.data() + offset, sizeof value);
        return value;
    }
    // The length is bounded by the field's size, so a field without a closing zero is not read
    // into its neighbour.
    static std::string textAt(const PushedEvent& event, std::size_t offset, std::size_t size)
    {
        const char* text = reinterpret_cast<const char*>(event.data.data() + offset);
        return std::string(text, strnlen(text, size));
    }

    std::vector<unsigned char> rtc_ = std::vector<unsigned char>(rtc::kSize, 0);
    GuiEventCapture events;
};

TEST_F(FlightPlanRun, PushSendsThePlanAndOneEventPerPointWhileRunning)
{
    PlanOnList owner;
    FlightPlan& plan = owner.plan;
    threePoints(plan);
    plan.id = 77;
    plan.points[2]->icao[0] = 0;
    for (int state : {4, 6}) {
        SCOPED_TRACE(state);
        setRunState(state);
        events.clear();
        plan.pushToSim();
        const std::vector<PushedEvent>& sent = events.pushed();
        // One event for the plan and three for its points, in plan order.
        ASSERT_EQ(sent.size(), 4u);
        for (const PushedEvent& e : sent) {
            EXPECT_EQ(e.name, "__FlightPlan");
            EXPECT_EQ(e.text, "");
            EXPECT_EQ(e.code, 1001);
            EXPECT_EQ(e.argument, 0);
            EXPECT_EQ(textAt(e, 12, 80), "Plan_1");
        }
        EXPECT_EQ(at<std::int32_t>(sent[0], 0), 77);
        EXPECT_EQ(at<std::int32_t>(sent[0], 4), 119);
        EXPECT_EQ(at<std::int32_t>(sent[0], 8), 20);
        // In a point's event this range holds the text line and the position. In the plan's event
        // it must be zero, so nothing left over from another event is sent.
        for (std::size_t i = 92; i < 264; ++i)
            ASSERT_EQ(sent[0].data[i], 0) << i;
        for (int i = 0; i < 3; ++i) {
            // The plan's event comes first, so point i is found at i + 1.
            const PushedEvent& e = sent[static_cast<std::size_t>(i) + 1];
            const FlightPoint* p = plan.points[i];
            EXPECT_EQ(at<std::int32_t>(e, 0), i);
            EXPECT_EQ(at<std::int32_t>(e, 4), 121);
            EXPECT_EQ(at<std::int32_t>(e, 8), 18);
            EXPECT_EQ(at<float>(e, 220), static_cast<float>(p->pos.x));
            EXPECT_EQ(at<float>(e, 224), static_cast<float>(p->pos.y));
            EXPECT_EQ(at<float>(e, 228), static_cast<float>(p->pos.z));
        }
        // Cut at its field's end, as most lines with flat metres are.
        const std::string line = "SEA\tK1\t???\t2301\t0\t116.800003\t0.000000\t0.000000\t0.000000\t0.000000\t"
                                 "0.000000\t1\t0\t0.000000\t0.000000\t0.000000\t0.000000\t3000.000000\t4000.000000";
        // The full line has 137 characters and the field takes 127 and a closing zero. It
        // therefore ends after the first digit of 4000.000000, which is why the position is also
        // sent as floats behind it.
        EXPECT_EQ(textAt(sent[2], 92, 128), line.substr(0, 127));
        EXPECT_EQ(textAt(sent[3], 92, 128).substr(0, 14), "ANVIL\t???\t???\t");
    }

    // A line longer than its field is cut there and leaves the floats after it.
    FlightPoint* far = plan.points[1];
    far->pos = WCoord(-13615000.123, 5283000.456, 914.4);
    far->distance = 123456789.0f;
    far->termDistance = 123456789.0f;
    events.clear();
    plan.pushToSim();
    // Index 2 is the event of points[1]. The reference is used up before the next clear.
    const PushedEvent& longLine = events.pushed().at(2);
    EXPECT_EQ(textAt(longLine, 92, 128).size(), 127u);
    EXPECT_EQ(at<float>(longLine, 220), static_cast<float>(far->pos.x));
    EXPECT_EQ(at<float>(longLine, 224), static_cast<float>(far->pos.y));
    EXPECT_EQ(at<float>(longLine, 228), static_cast<float>(far->pos.z));

    plan.rtCreated = 1;
    for (int state : {2, 4, 6}) {
        setRunState(state);
        events.clear();
        plan.pushToSim();
        // State 2 sends nothing, even with rtCreated set beforehand; 4 and 6 send. The capture is
        // cleared before each push, so emptiness speaks for that push alone.
        EXPECT_EQ(events.pushed().empty(), state == 2) << state;
    }
    EXPECT_EQ(plan.rtCreated, 4);
}

TEST_F(FlightPlanRun, ReportsKeepTheFollowersOfThePlan)
{
    RNavDb rnav;
    PlanOnList owner;
    FlightPlan& plan = owner.plan;
    plan.rnav = &rnav;
    threePoints(plan);
    addPoint(plan, "END", RNAV_AIRPORT);

    GuiLogCapture log;
    // The rows run in order on one plan, and each starts from what the row before left. Event 17
    // starts a follower, 5 moves it on and 19, used further down, ends it; the text holds leg,
    // speed and altitude. A repeated start, a leg outside 0 to 3, a text without numbers and
    // progress of an entity that never started leave Jet_1 unchanged and add no follower.
    const struct {
        const char* what;
        EvtItem event;
        int count;
        int leg;
        float speed;
        float altitude;
        float x;
    } rows[] = {
        {"start", report("Jet_1", 17, "3\t120.5\t3000", 10, 20, 30), 1, 3, 120.5f, 3000, 10},
        {"start again", report("Jet_1", 17, "1\t99\t99", 50, 60, 70), 1, 3, 120.5f, 3000, 10},
        {"progress", report("Jet_1", 5, "2\t130\t3500", 11, 21, 31), 1, 2, 130, 3500, 11},
        {"leg outside the plan", report("Jet_1", 5, "4\t1\t1", 12, 22, 32), 1, 2, 130, 3500, 11},
        {"no number", report("Jet_1", 5, "x\t1\t1", 12, 22, 32), 1, 2, 130, 3500, 11},
        {"start outside the plan", report("Jet_2", 17, "-1\t1\t1"), 1, 2, 130, 3500, 11},
        {"other entity", report("Jet_3", 5, "1\t1\t1"), 1, 2, 130, 3500, 11},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        plan.onRuntimeEvent(row.event);
        ASSERT_EQ(plan.followers.nbElem(), row.count);
        const FltEntData* jet = plan.findFollower("Jet_1");
        ASSERT_NE(jet, nullptr);
        EXPECT_EQ(jet->leg, row.leg);
        EXPECT_EQ(jet->speed, row.speed);
        EXPECT_EQ(jet->altitude, row.altitude);
        EXPECT_EQ(jet->pos.x, row.x);
        EXPECT_EQ(jet->pos.kind, WC_XYZ);
        EXPECT_EQ(jet->holders, 0);
    }
    EXPECT_NE(log.text().find("names leg 4 of 4 points"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("names leg -1 of 4 points"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("no leg, speed and altitude"), std::string::npos) << log.text();

    // A name that fills the event's text is read within it.
    EvtItem full = report("", 17, "0\t1\t1");
    // The whole field is filled, leaving no closing zero. The name has to be cut at 79 characters
    // instead of being read past the end of the field.
    std::memset(full.text, 'N', sizeof full.text);
    plan.onRuntimeEvent(full);
    EXPECT_NE(plan.findFollower(std::string(79, 'N').c_str()), nullptr);

    plan.onRuntimeEvent(report("Jet_2", 17, "0\t100\t1000"));
    FltEntData* shown = plan.findFollower("Jet_2");
    // The hold keeps the pointer usable after event 19 has taken Jet_2 off the list, until
    // releaseFollower. The checks on stale and name in between need it.
    plan.holdFollower(shown);
    PlainRoot entity;
    entity.setName("Jet_2");
    EXPECT_EQ(plan.hasFollower(&entity), 1);
    plan.onRuntimeEvent(report("Jet_2", 19, ""));
    EXPECT_EQ(plan.findFollower("Jet_2"), nullptr);
    EXPECT_EQ(plan.hasFollower(&entity), 0);
    EXPECT_EQ(shown->stale, 1);
    EXPECT_STREQ(shown->name, "Jet_2");
    // The end of Jet_2 also marks the followers that stay on the list, such as Jet_1, as stale.
    for (const FltEntData* each : plan.followers)
        EXPECT_EQ(each->stale, 1);
    plan.releaseFollower(shown);

    plan.onRuntimeEvent(report("Jet_1", 19, ""));
    EXPECT_EQ(plan.findFollower("Jet_1"), nullptr);

    FlightPlan bare(&owner.list, nullptr, 0, 0, "Bare");
    addPoint(bare, "A", RNAV_AIRPORT);
    // Leg 0 exists in this plan of one point, but its rnav was not set as it was for the plan
    // above, and the report adds no follower.
    bare.onRuntimeEvent(report("Jet_1", 17, "0\t1\t1"));
    EXPECT_EQ(bare.followers.nbElem(), 0);
}

TEST(FlightPlan, HitTestOnPointsLegsAndThePickedPosition)
{
    PlanOnList owner;
    FlightPlan& plan = owner.plan;
    threePoints(plan);
    const float screens[3][2] = {{100, 100}, {200, 100}, {300, 300}};
    for (int i = 0; i < 3; ++i) {
        plan.points[i]->posScreen[0] = screens[i][0];
        plan.points[i]->posScreen[1] = screens[i][1];
    }
    // Six pixels beside the point is still a hit. The spot is more than five pixels from both
    // legs, so it is the point itself that answers.
    EXPECT_EQ(plan.pointedBy(206, 100, 0), plan.points[1]);
    plan.unselect();
    EXPECT_EQ(plan.points[1]->selected, 0);
    // The first leg runs level at 100. Five pixels off it selects the plan, six pixels off selects
    // nothing.
    EXPECT_EQ(plan.pointedBy(150, 105, 0), &plan);
    EXPECT_EQ(plan.selected, 1);
    plan.unselect();
    EXPECT_EQ(plan.pointedBy(150, 106, 0), nullptr);

    // An FC leg ends at its terminator's screen point.
    plan.points[2]->terminator = PT_FC;
    // The last leg now runs straight down from (200, 100) to (200, 200), so at height 150 it is
    // hit at 205 and missed at 206. Drawn to the point's own (300, 300) it would pass there at
    // 225, and both would miss.
    plan.points[2]->termScreen[0] = 200;
    plan.points[2]->termScreen[1] = 200;
    EXPECT_EQ(plan.pointedBy(206, 150, 0), nullptr);
    EXPECT_EQ(plan.pointedBy(205, 150, 0), &plan);
    plan.unselect();

    EXPECT_EQ(plan.getSelectedOfType(kAnyType), nullptr);
    plan.points[1]->selected = 1;
    EXPECT_EQ(plan.getSelectedOfType(kAnyType), plan.points[1]);
    EXPECT_EQ(plan.getSelectedOfType(121), plan.points[1]);
    EXPECT_EQ(plan.getSelectedOfType(119), nullptr);
    plan.selected = 1;
    EXPECT_EQ(plan.getSelectedOfType(119), &plan);
    plan.unselect();

    plan.x = 50;
    plan.y = 60;
    // The plan at (50, 60) must lie strictly inside: a rectangle whose left edge is 50 or whose
    // bottom edge is 60 does not take it. A miss also clears the earlier selection.
    EXPECT_EQ(plan.selectInRect(0, 0, 100, 100), 1);
    EXPECT_EQ(plan.selected, 1);
    EXPECT_EQ(plan.selectInRect(50, 0, 100, 100), 0);
    EXPECT_EQ(plan.selectInRect(0, 0, 100, 60), 0);
    EXPECT_EQ(plan.selected, 0);

    ScnRep scenario;
    scenario.terrain = std::make_unique<TerrainRep>();
    // The scenario supplies the terrain that turns the screen point into a world position. It is a
    // local, as is the list captured by the receiver, so both globals are reset once the click is
    // done.
    currentScenario = &scenario;
    std::vector<std::pair<double, double>> picked;
    FlightPlan::positionReceiver = [&](double lat, double lon) { picked.emplace_back(lat, lon); };
    owner.list.pickMode = FlightPlan::kPickPosition;
    // The click is exactly on points[1], but in pick mode it goes to the receiver: nothing is
    // returned or selected, and the mode falls back to 0 after this one click.
    EXPECT_EQ(plan.pointedBy(200, 100, 0), nullptr);
    FlightPlan::positionReceiver = nullptr;
    currentScenario = nullptr;
    EXPECT_EQ(owner.list.pickMode, 0);
    ASSERT_EQ(picked.size(), 1u);
    const WCoord world = scenario.terrain->toWorld(200, 100);
    EXPECT_DOUBLE_EQ(picked[0].first, world.getLat());
    EXPECT_DOUBLE_EQ(picked[0].second, world.getLon());
    EXPECT_EQ(plan.points[1]->selected, 0);
}

TEST(FlightPlan, CloneRunStopAndClear)
{
    RNavDb rnav;
    PlanOnList owner;
    FlightPlan& plan = owner.plan;
    plan.rnav = &rnav;
    plan.rtCreated = 2;
    plan.x = 5;
    threePoints(plan);
    addPoint(plan, "END", RNAV_AIRPORT);
    plan.onRuntimeEvent(report("Jet_1", 17, "1\t100\t1000"));
    ASSERT_EQ(plan.followers.nbElem(), 1);

    // The caller owns the clone. It still refers to the list in owner, and being declared later it
    // is destroyed first.
    std::unique_ptr<FlightPlan> copy(plan.clone());
    ASSERT_EQ(copy->points.nbElem(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(copy->points[i], plan.points[i]);
        EXPECT_EQ(copy->points[i]->plan, copy.get());
        EXPECT_STREQ(copy->points[i]->name, plan.points[i]->name);
    }
    EXPECT_STREQ(copy->points[1]->remark(), "over the sound");
    // Followers belong to the running plan and are not copied, unlike rtCreated, the coordinates,
    // rnav and the list.
    EXPECT_EQ(copy->followers.nbElem(), 0);
    EXPECT_EQ(copy->rtCreated, 2);
    EXPECT_EQ(copy->x, 5);
    EXPECT_EQ(copy->rnav, &rnav);
    EXPECT_EQ(copy->list, &owner.list);

    int closed = 0;
    // Counts a call only if it is made for this plan, not for the copy.
    FlightPlan::closeRuntimeWindow = [&](FlightPlan* p) { closed += p == &plan; };
    FltEntData* held = plan.followers[0];
    // A hold does not keep the follower listed: runStop empties the list all the same.
    plan.holdFollower(held);
    plan.runStop();
    FlightPlan::closeRuntimeWindow = nullptr;
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(plan.followers.nbElem(), 0);

    // The copy keeps its four points, as they are objects of its own.
    plan.clear();
    EXPECT_EQ(plan.points.nbElem(), 0);
    EXPECT_EQ(copy->points.nbElem(), 4);
}
