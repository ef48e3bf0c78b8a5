/*
 * Exercises the list of flight plans: its record in the file, names, painting, picking, arranging,
 * run-time reports and the map call. The fixture's list is filled through plan and addPoint, and
 * its output is compared as bytes, recorded canvas calls or recorded hook calls. Plans stay sorted
 * by name, so an index or a drawing order follows the names and not the order of creation. Tests
 * that need the surrounding section, for its dialog or for the deletion of navaids, build a
 * Navigation and use the list inside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "core/Wording.h"
#include "database/CodeItem.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "launch/RtEnds.h"
#include "launch/RtcBlock.h"
#include "navigation/Navigation.h"
#include "plugins/Plugin.h"
#include "tests/database/CanvasCalls.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "tests/navigation/NavigationListTest.h"
#include "tests/navigation/ScenarioOnDate.h"

namespace {

using Names = std::vector<std::string>;

// Renumbers after every insertion, so the plan is consistent as soon as the call returns. The
// returned pointer lets a test follow the link of the point.
FlightPoint* addPoint(FlightPlan& plan, const char* name, int kind)
{
    auto* point = new FlightPoint(&plan);
    point->setName(name);
    point->refKind = kind;
    std::strcpy(point->icao, "K1");
    plan.points.addElem(point, 0);
    plan.renumber();
    return point;
}

// A report of code 1005 naming a plan at data offset 12, about an entity starting on it.
EvtItem startReport(const std::string& plan, const char* entity)
{
    EvtItem event;
    event.code = fplan_event::kReportCode;
    // Copies the name without its terminating zero, as the length comes from strlen.
    std::memcpy(event.text, entity, std::strlen(entity));
    const int32_t kind = fplan_event::kStartKind;
    std::memcpy(event.data + fplan_event::kKind, &kind, sizeof kind);
    // Copies at most the size of the field. A name of 80 characters fills it and leaves no room
    // for an end, which is the case the test of the eighty bytes needs.
    std::memcpy(event.data + fplan_event::kPlanName, plan.data(), std::min(plan.size(), fplan_event::kPlanNameSize));
    std::strcpy(reinterpret_cast<char*>(event.data + fplan_event::kLine), "0\t100\t1000");
    return event;
}

class FPlanListTest : public NavigationListTest<FPlanList, FlightPlan> {
protected:
    FPlanListTest() { list.rnav = &rnav; }
    // The plans go before the navaid database they point into.
    ~FPlanListTest() override { list.clear(); }

    FlightPlan* plan(const char* name, int x = 0, int y = 0) { return list.create(x, y, name); }

    // A member of the derived class is destroyed before the inherited list, which is why the
    // destructor has to clear the list first.
    RNavRep rnav;
};

// The record is the number of plans, each plan in list order, and a closing 0. Reading it must
// also tie every plan to the list that reads it and to that list's navaid database, not to those
// it was saved from.
TEST_F(FPlanListTest, TheListRecordReadsBackToTheSameBytesWithEveryPlanOnThisList)
{
    FlightPlan* west = plan("West", 10, 20);
    addPoint(*west, "KSEA", RNAV_AIRPORT);
    addPoint(*west, "SEA", RNAV_NAVAID);
    west->setCode1("int planCode;");
    addPoint(*plan("East", 30, 40), "KBFI", RNAV_AIRPORT);
    const std::string bytes = saved();
    const std::string records = written([&](FILE* file) {
        for (BaseObj* member : list.plans)
            member->save(file);
    });
    EXPECT_EQ(bytes, "2\n" + records + "0\n");

    FPlanList reopened;
    reopened.rnav = &rnav;
    {
        FileOf file(bytes);
        ASSERT_EQ(reopened.load(file, kFormatVersion), 1) << log.text();
    }
    ASSERT_EQ(reopened.plans.nbElem(), 2);
    for (BaseObj* member : reopened.plans) {
        auto* read = static_cast<FlightPlan*>(member);
        EXPECT_EQ(read->list, &reopened);
        EXPECT_EQ(read->rnav, &rnav);
    }
    // Index 1 is West with its two points, because East sorts before it.
    EXPECT_EQ(static_cast<FlightPlan*>(reopened.plans[1])->points.nbElem(), 2);
    EXPECT_EQ(written([&](FILE* out) { reopened.save(out); }), bytes);

    // The plans go whole into the run-time copy; the flag is given back after it, also when
    // the writes fail.
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        // Saving has to set the flag aside to write the plans whole, so it starts set and is
        // checked again after the save.
        runtimeCopy = true;
        std::string runtime;
        if (failing) {
            // A stream opened for reading rejects every write, which takes the save through its
            // failing path.
            FILE* readOnly = std::fopen("/dev/null", "r");
            ASSERT_NE(readOnly, nullptr);
            list.save(readOnly);
            std::fclose(readOnly);
        } else {
            runtime = saved();
        }
        EXPECT_TRUE(runtimeCopy);
        runtimeCopy = false;
        if (!failing)
            EXPECT_EQ(runtime, bytes);
    }
}

// Each case damages one part of a good record: the count, a plan, or the closing 0. The load must
// return 0 and leave the list empty.
TEST_F(FPlanListTest, ABrokenListIsRefusedAndKeepsNoPlan)
{
    addPoint(*plan("West"), "KSEA", RNAV_AIRPORT);
    const std::string bytes = saved();
    // The part after the count line, so that a false count can be put before otherwise good plans.
    const std::string body = bytes.substr(bytes.find('\n') + 1);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a count beyond the rest of the file", "900\n" + body},
        {"no count", "x\n"},
        {"a cut plan record", bytes.substr(0, bytes.size() / 2)},
        {"no trailer", bytes.substr(0, bytes.size() - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FPlanList reopened;
        // A plan that was in the list before the load has to go as well, so a refused file cannot
        // leave a mixture of old and new.
        addPoint(*reopened.create(0, 0, "Kept"), "X", RNAV_AIRPORT);
        FileOf file(c.bytes);
        EXPECT_EQ(reopened.load(file, kFormatVersion), 0);
        EXPECT_EQ(reopened.plans.nbElem(), 0);
    }
}

// A taken name gives way to the first free default name: the second Fpl1 becomes Fpl2, and a plan
// without a name then becomes Fpl3.
TEST_F(FPlanListTest, AddedPlansTakeIdsAndFreeNamesAndStaySortedByName)
{
    FlightPlan* first = plan("Fpl1");
    FlightPlan* second = plan("Fpl1");
    EXPECT_STREQ(second->name, "Fpl2");
    EXPECT_NE(second->id, -1);
    EXPECT_NE(second->id, first->id);
    EXPECT_EQ(second->list, &list);
    EXPECT_EQ(second->rnav, &rnav);
    plan("Alpha");
    EXPECT_STREQ(plan(nullptr)->name, "Fpl3") << "an unnamed plan takes the first free default name";
    EXPECT_EQ(names(), (Names{"Alpha", "Fpl1", "Fpl2", "Fpl3"}));

}

// The rules apply in turn. A free name stays; a taken one gets the first free number, so Route
// passes over Route1 to Route2; an empty one is built from the id as FPlan_7; and if that is taken
// too, _7 remains.
TEST_F(FPlanListTest, AnImportedPlanKeepsAFreeNameAndOtherwiseTakesTheNextRule)
{
    plan("Route");
    plan("Route1");
    FlightPlan* imported = new FlightPlan(&list, nullptr, 0, 0, "Solo");
    imported->id = 7;
    EXPECT_EQ(list.newName(imported), "Solo");
    imported->copyName("Route", 0);
    EXPECT_EQ(list.newName(imported), "Route2");
    imported->copyName("", 0);
    EXPECT_EQ(list.newName(imported), "FPlan_7");
    plan("FPlan_7");
    EXPECT_EQ(list.newName(imported), "_7");
    // newName only proposes a name and does not put the plan into the list, so the test still has
    // to delete it.
    delete imported;
}

// The page is painted empty and then with two plans, at two offsets. Everything moves with the
// offset except the notice that there is no plan.
TEST_F(FPlanListTest, ThePageShowsTheDatabaseIconTheTitleAndEachPlanAtTheOffsets)
{
    const SharedBitmap& database = resourceBitmap("map.bmp");
    const SharedBitmap& icon = resourceBitmap("fplan.bmp");
    ASSERT_TRUE(database.loaded && icon.loaded && resourceBitmap("handle.bmp").loaded);
    const int w = icon.width, h = icon.height;
    wording().load("english");
    for (auto [dx, dy] : {std::pair{0, 0}, std::pair{30, 200}}) {
        SCOPED_TRACE(testing::Message() << dx << ", " << dy);
        setDiagOffset(dx, dy);
        list.clear();
        CanvasRecorder canvas;
        list.paint(&canvas);
        const std::vector<CanvasRecorder::Call> header = canvas.callsOf("drawBitmap");
        ASSERT_EQ(header.size(), 1u);
        EXPECT_EQ(header[0].text, database.path);
        EXPECT_EQ(header[0].args, (std::vector<int>{50 + dx, 50 + dy}));
        const auto* title = textCall(canvas, "Database");
        ASSERT_NE(title, nullptr);
        // The title starts 20 pixels right of the icon and 10 above its middle.
        EXPECT_EQ(title->args, (std::vector<int>{50 + database.width + 20 + dx, 50 + database.height / 2 - 10 + dy}));
        EXPECT_EQ(title->state.fontStyle, FontBold);
        EXPECT_EQ(title->state.fontColor, 0);
        EXPECT_EQ(title->state.penColor, 0xFF0000);
        const auto* none = textCall(canvas, "No Flight-Plan");
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->args, (std::vector<int>{100, 150})) << "whatever the offsets";
        EXPECT_EQ(none->state.fontColor, 0x0000FF);
        EXPECT_EQ(none->state.fontStyle, FontPlain);
        EXPECT_EQ(canvas.font().style, FontPlain);

        plan("Low", 200, 150);
        plan("High", 300, 150)->select(1);
        canvas.clear();
        // Leaves a foreign style on the canvas, so the styles found afterwards must have been set
        // by the painting itself.
        canvas.setFontStyle(FontItalic);
        list.paint(&canvas);
        EXPECT_EQ(textCall(canvas, "No Flight-Plan"), nullptr);
        const std::vector<CanvasRecorder::Call> pictures = canvas.callsOf("drawBitmap");
        // One database icon, two plan icons and the four handles of the selected plan make seven.
        ASSERT_EQ(pictures.size(), 7u);
        EXPECT_EQ(pictures[1].text, icon.path);
        EXPECT_EQ(pictures[1].args, (std::vector<int>{300 + dx, 150 + dy})) << "High sorts first";
        // The handles run clockwise from the upper left. Those on the left stand 10 pixels outside
        // the icon and those at the top 8 above it, while the others start at its right and lower
        // edges.
        const std::vector<std::vector<int>> marks = {
            {290 + dx, 142 + dy}, {300 + w + dx, 142 + dy}, {300 + w + dx, 150 + h + dy}, {290 + dx, 150 + h + dy}};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pictures[2 + i].args, marks[i]);
        EXPECT_EQ(pictures[6].args, (std::vector<int>{200 + dx, 150 + dy}));

        const auto* selected = textCall(canvas, "High");
        const auto* plain = textCall(canvas, "Low");
        ASSERT_TRUE(selected && plain);
        EXPECT_EQ(selected->state.fontColor, 0x008000);
        EXPECT_EQ(selected->state.penColor, 0x008000);
        EXPECT_EQ(selected->state.fontStyle, FontBold);
        EXPECT_EQ(plain->state.fontColor, 0);
        // The name is centred under the icon: half the icon's width to the right, then back by
        // half of three characters.
        EXPECT_EQ(plain->args, (std::vector<int>{200 + w / 2 - 3 * canvas.charWidth / 2 + dx, 150 + h + 8 + dy}));
        EXPECT_EQ(canvas.font().style, FontPlain);
    }
    // The offset is global and would otherwise shift the pages of later tests.
    setDiagOffset(0, 0);
}

// Mode 1113 on the database icon asks for the dialog, with the section itself as its window. Modes
// 1112 and 1118 at the same place ask for nothing, so the count stays at 1. The click does not
// count as a miss either, hence the plan remains selected.
TEST_F(FPlanListTest, TheDatabaseIconOpensTheNavigationDialogOnTheSectionAndHitsNothing)
{
    Navigation section;
    FlightPlan* kept = section.fplans.create(300, 300, "A");
    kept->select(1);
    EXPECT_EQ(section.fplans.pointedBy(60, 60, 1113, nullptr), nullptr);
    using Asked = std::vector<std::pair<std::string, BWin*>>;
    EXPECT_EQ(hooks.dialogs, (Asked{{"TRNavProp", static_cast<BWin*>(&section)}}));
    for (int mode : {1112, 1118})
        EXPECT_EQ(section.fplans.pointedBy(60, 60, mode, nullptr), nullptr);
    EXPECT_EQ(hooks.dialogs.size(), 1u);
    EXPECT_EQ(kept->selected, 1);
}

// A box reaches 5 pixels beyond the 32-pixel icon, with the edges excluded: A covers 296 to 336
// and B 316 to 356. At 330 both match and the later plan B wins, unless it is the one to be passed
// over.
TEST_F(FPlanListTest, PlanIconsHitFromTheLastPlanAndAMissUnselectsUnlessHovering)
{
    const SharedBitmap& icon = resourceBitmap("fplan.bmp");
    ASSERT_EQ(icon.width, 32);
    FlightPlan* a = plan("A", 300, 300);
    FlightPlan* b = plan("B", 320, 300);
    const struct {
        int x, y;
        Base* except;
        FlightPlan* hit;
    } cases[] = {
        {295, 310, nullptr, nullptr}, {296, 310, nullptr, a}, {310, 296, nullptr, a}, {310, 337, nullptr, nullptr},
        {330, 310, nullptr, b},       {330, 310, b, a},       {356, 310, nullptr, b}, {357, 310, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(list.pointedBy(c.x, c.y, 1118, c.except), c.hit);
    }
    a->select(1);
    EXPECT_EQ(list.pointedBy(10, 400, 1118, nullptr), nullptr);
    EXPECT_EQ(a->selected, 1) << "a hover leaves the selection";
    EXPECT_EQ(list.pointedBy(10, 400, 1113, nullptr), nullptr);
    EXPECT_EQ(a->selected, 0);

    // The rectangle takes only the boxes strictly inside: A's box is 295..337.
    EXPECT_EQ(list.selectInRect(294, 294, 337, 338), 0);
    EXPECT_EQ(list.selectInRect(294, 294, 338, 338), 1);
    EXPECT_EQ(a->selected, 1);
    EXPECT_EQ(b->selected, 0);
    EXPECT_EQ(list.moveSelected(5, -7), 1);
    EXPECT_EQ(std::pair(a->x, a->y), std::pair(305, 293));
    EXPECT_EQ(std::pair(b->x, b->y), std::pair(320, 300));
}

// Short names take 50 pixels each, so an area of 400 holds six plans from 50 to 300. The seventh
// starts a new row 80 lower.
TEST_F(FPlanListTest, ArrangeLinesTheIconsUpInRowsAcrossTheDrawingArea)
{
    hooks.areaWidth = 400;
    for (const char* name : {"P1", "P2", "P3", "P4", "P5", "P6", "P7"})
        plan(name, 999, 999);
    list.arrange();
    EXPECT_EQ(std::pair(at(0)->x, at(0)->y), std::pair(999, 999)) << "nothing moves while arrange is clear";

    list.autoArrange = 1;
    list.arrange();
    std::vector<std::pair<int, int>> places;
    for (BaseObj* member : list.plans)
        places.emplace_back(static_cast<FlightPlan*>(member)->x, static_cast<FlightPlan*>(member)->y);
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{
                          {50, 150}, {100, 150}, {150, 150}, {200, 150}, {250, 150}, {300, 150}, {50, 230}}));

    // A name of 10 characters: 3 x 10 before its icon, 6 x 5 + 50 after it.
    list.clear();
    plan("A1");
    plan("B123456789");
    plan("C1");
    list.arrange();
    EXPECT_EQ(at(1)->x, 100 + 30);
    EXPECT_EQ(at(2)->x, 130 + 30 + 50);
}

// A plan created in state 4 or 6 is marked as made at run time and goes at the stop. The plan from
// the design stays but loses the followers the run gave it.
TEST_F(FPlanListTest, PlansMadeWhileTheSimulationRunsOrPausesGoAtItsStop)
{
    FlightPlan* design = plan("Design");
    addPoint(*design, "KSEA", RNAV_AIRPORT);
    design->onRuntimeEvent(startReport("Design", "Jet_1"));
    ASSERT_EQ(design->followers.nbElem(), 1);
    for (int state : {4, 6}) {
        SCOPED_TRACE(state);
        RunState run(state);
        EXPECT_EQ(plan("Run")->rtCreated, 1);
    }
    EXPECT_EQ(design->rtCreated, 0);
    // The second Run finds its name taken and becomes Fpl1.
    EXPECT_EQ(names(), (Names{"Design", "Fpl1", "Run"}));
    list.runStop();
    EXPECT_EQ(names(), (Names{"Design"}));
    EXPECT_EQ(design->followers.nbElem(), 0);
}

// Deleting a navaid takes its points out of every plan. Single loses its only point and is
// deleted, and Longer keeps PAE. Kept never had a point and stays, so it is losing the last point
// that counts, not being empty.
TEST_F(FPlanListTest, AForgottenPlanLeavesWholeAndAPlanLosingItsLastPointIsDeleted)
{
    Navigation section;
    FPlanList& plans = section.fplans;
    FlightPlan* single = plans.create(0, 0, "Single");
    FlightPoint* point = addPoint(*single, "SEA", RNAV_NAVAID);
    FlightPlan* longer = plans.create(0, 0, "Longer");
    addPoint(*longer, "SEA", RNAV_NAVAID);
    addPoint(*longer, "PAE", RNAV_NAVAID);
    // A count left from before must not be added to, so it starts at a value the result cannot
    // hide.
    plans.repairCount = 5;
    plans.finishLoad();
    EXPECT_EQ(plans.repairCount, 2) << "counted from 0: each navaid made once, then found";
    ASSERT_NE(point->link, nullptr);
    FlightPlan* kept = plans.create(0, 0, "Kept");

    ASSERT_EQ(section.rnav.deleteItem(RNAV_NAVAID, point->link), 1);
    // The address is only compared here; the plan behind it is already gone.
    EXPECT_EQ(hooks.forgotten, (std::vector<Base*>{single}));
    ASSERT_EQ(plans.plans.nbElem(), 2);
    EXPECT_EQ(longer->points.nbElem(), 1);

    // forget takes the plan out of the list without deleting it, so its name can still be read and
    // the test has to delete it.
    plans.forget(kept);
    EXPECT_EQ(plans.plans.nbElem(), 1);
    EXPECT_STREQ(kept->name, "Kept");
    delete kept;
}

// The name is read within its field of 80 bytes. With 79 characters and an end it finds its plan;
// 80 characters without an end must stop at the field and match no plan.
TEST_F(FPlanListTest, AReportGoesToThePlanItNamesWithinItsEightyBytes)
{
    FlightPlan* named = plan("Named");
    const std::string longName(80, 'L');
    FlightPlan* full = plan(longName.substr(0, 79).c_str());
    addPoint(*named, "KSEA", RNAV_AIRPORT);
    addPoint(*full, "KSEA", RNAV_AIRPORT);
    const struct {
        const char* what;
        std::string plan;
        FlightPlan* taker;
    } cases[] = {
        {"a known name", "Named", named},
        {"an unknown name", "Nobody", nullptr},
        {"80 bytes without an end, read as 80", longName, nullptr},
        {"79 bytes", longName.substr(0, 79), full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (FlightPlan* each : {named, full})
            each->followers.reset(-1);
        list.onRuntimeEvent(startReport(c.plan, "Jet_1"));
        for (FlightPlan* each : {named, full})
            EXPECT_EQ(each->followers.nbElem(), each == c.taker ? 1 : 0) << each->name;
    }
    PlainRoot jet;
    jet.setName("Jet_1");
    // The last row left Jet_1 following the plan with the long name, and the search relies on
    // that.
    EXPECT_EQ(list.findPlanOfEntity(&jet), full);
    jet.setName("Jet_2");
    EXPECT_EQ(list.findPlanOfEntity(&jet), nullptr);
}

// Drawing and picking share one call and differ only in the mode, 0 to draw and 1 to pick. While
// nothing is bound, drawing does nothing and picking returns 0.
TEST_F(FPlanListTest, TheMapDrawsAndPicksThroughTheFlightPlanCall)
{
    char marker = 0;
    // Serves only as an address that can be recognised when the recorder receives it; there is no
    // drawing behind it.
    auto* drawing = reinterpret_cast<Draw*>(&marker);
    MapCallRecorder planCall;
    list.drawMap(drawing);
    EXPECT_EQ(list.pickMap(drawing), 0) << "unbound";
    EXPECT_EQ(planCall.calls, 0);

    ScenarioOnDate scenario;
    // An answer that differs from the unbound result of 0 shows that pickMap passes on what the
    // call returns.
    planCall.answer = 119;
    planCall.bind(Plugin::kFlightPlanDraw);
    list.drawMap(drawing);
    EXPECT_EQ(planCall.calls, 1);
    EXPECT_EQ(planCall.drawing, drawing);
    EXPECT_EQ(planCall.data, &scenario.scenario);
    EXPECT_EQ(planCall.mode, 0);
    EXPECT_EQ(list.pickMap(drawing), 119);
    EXPECT_EQ(planCall.mode, 1);
}

// The returned list belongs to the caller, but the plans in it do not: destroying it must leave
// both plans where they are.
TEST_F(FPlanListTest, GetAllListsThePlansWithoutOwningThem)
{
    FlightPlan* a = plan("A");
    FlightPlan* b = plan("B");
    std::unique_ptr<GfxObjList> all = list.getAll(FlightPlan::kType);
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->nbElem(), 2);
    EXPECT_EQ((*all)[0], a);
    EXPECT_EQ((*all)[1], b);
    all.reset();
    EXPECT_EQ(list.plans.nbElem(), 2);
    // A type this list does not hold gives a null pointer and not an empty list, so callers have
    // to check for it.
    EXPECT_EQ(list.getAll(131), nullptr);
}

} // namespace
