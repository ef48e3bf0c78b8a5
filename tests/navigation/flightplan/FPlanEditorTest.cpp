// The flight-plan editor without its window: altitude texts, the list of a three-point plan, the
// duration, the store of the edition box and the point commands.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "FlightFixture.h"
#include "core/MessageRecorder.h"
#include "core/Wording.h"
#include "navigation/flightplan/FPlanEditor.h"
#include "navigation/NavUnits.h"

namespace {

// Gives each test an empty plan that is already open in the editor. The points are added later by
// the tests, which therefore call refreshList themselves before they look at rows or select one.
class FPlanEditorTest : public ::testing::Test {
protected:
    FPlanEditorTest()
    {
        // startedUp_ has already taken the former value, as member initialisers run before this
        // body; the destructor restores it.
        startingUp = 0;
        // No id file gives ids: the plans get their own.
        plan = list.create(0, 0, "Route");
        plan->id = 7;
        editor.openItem(plan);
    }
    ~FPlanEditorTest() override { startingUp = startedUp_; }

    // A point at the position, taken as linked so that the check lets it pass.
    FlightPoint* point(const char* name, const WCoord& at, float knots)
    {
        auto* p = new FlightPoint(plan);
        p->setName(name);
        p->pos = at;
        // The plan keeps speeds in metres per second while the tests speak in knots: 216 knots
        // become about 111.1.
        p->speed = static_cast<float>(knots * kKnot);
        p->terminator = PT_TF;
        plan->points.addElem(p, 0);
        plan->renumber();
        return p;
    }
    // The first leg runs one degree of latitude due north, which gives the round values the list
    // test expects: 60 nautical miles on track 0. The second leg turns east.
    void threePoints()
    {
        point("ALPHA", flatAt(0, 1), 200);
        point("BRAVO", flatAt(1, 1), 216)->frequency = 112.3f;
        point("CHARL", flatAt(1, 2), 240);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const FlightPoint* p : plan->points)
            out.push_back(p->name);
        return out;
    }

    FPlanList list;
    FlightPlan* plan = nullptr;
    FPlanEditor editor;
    MessageRecorder messages;

private:
    int startedUp_ = startingUp;
};

// A level counts hundreds of feet: FL350 is 35000 feet, times 0.3048 gives 10668 metres. A prefix
// without digits, or no number at all, gives 0.
TEST(FPlanAltitude, TextsAndTheirMetres)
{
    const struct {
        const char* typed;
        float metres;
        const char* shown;
    } rows[] = {
        {"FL350", 10668.0f, "FL350"}, {"F350", 10668.0f, "FL350"}, {"7000", 2133.6f, "7000"},
        {"abc", 0.0f, "0"},           {"F", 0.0f, "0"},            {"FL", 0.0f, "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        const float metres = FPlanEditor::parseAltitude(row.typed);
        EXPECT_NEAR(metres, row.metres, 0.01);
        EXPECT_EQ(altitudeText(metres), row.shown);
    }
    // The text turns into a flight level at 10000 feet, which is 3048 metres. One metre less is
    // 9996.7 feet and shows rounded, as 9997.
    const struct {
        float metres;
        const char* shown;
    } heights[] = {{3000.0f, "9843"}, {3047.0f, "9997"}, {3048.0f, "FL100"}};
    for (const auto& height : heights)
        EXPECT_EQ(altitudeText(height.metres), height.shown) << height.metres;
}

// Track and distance belong to the leg that ends at a point, so the first row has dashes there.
// Zero also counts as no value for latitude and frequency: ALPHA lies on latitude 0 and shows
// dashes as well.
TEST_F(FPlanEditorTest, TheListOfAThreePointPlan)
{
    threePoints();
    editor.refreshList();
    ASSERT_EQ(editor.rows.size(), 3u);
    const auto& first = editor.rows[0];
    const auto& second = editor.rows[1];
    const struct {
        const char* what;
        std::string shown;
        std::string expected;
    } cells[] = {
        {"captions", editor.rows[0][0] + editor.rows[1][0] + editor.rows[2][0], "123"},
        {"first track", first[8], "---"},
        {"first distance", first[10], "---"},
        {"latitude 0", first[5], "---"},
        {"frequency 0", first[4], "---"},
        {"frequency", second[4], "112.3"},
        {"latitude", second[5], "1.000"},
        {"term", second[7], "TF"},
        {"speed in knots", second[9], "216"},
        {"distance in nmi", second[10], "60"},
        {"track", second[8], "0"},
        {"altitude", second[11], "0"},
    };
    for (const auto& cell : cells)
        EXPECT_EQ(cell.shown, cell.expected) << cell.what;
    // Only the form of the time is fixed, eight characters with a colon after the second, as in
    // 01:00:00.
    EXPECT_EQ(second[12].size(), 8u) << second[12];
    EXPECT_EQ(second[12][2], ':');
    EXPECT_EQ(editor.highlighted, -1);
    EXPECT_EQ(editor.point(), nullptr);
}

// 216 nautical miles at 216 knots take one hour. At 1 knot the result would be 216 hours and at 0
// there is none, and in both cases the former text stays.
TEST_F(FPlanEditorTest, TheDurationOfALeg)
{
    const struct {
        const char* speed;
        const char* eta;
    } rows[] = {{"216", "01:00:00"}, {"1", "kept"}, {"0", "kept"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.speed);
        // A text that no duration could produce shows whether the field was written at all.
        editor.box.eta = "kept";
        editor.box.dist = "216";
        editor.box.speed = row.speed;
        editor.duration();
        EXPECT_EQ(editor.box.eta, row.eta);
    }
}

// The box goes into a point in three situations: a free point, the first point of the plan, and a
// point that belongs to a procedure. The identifier is split at the bracket, so LFPG (LF) gives
// the name LFPG and the code LF.
TEST_F(FPlanEditorTest, TheBoxStoredIntoAPoint)
{
    threePoints();
    const struct {
        const char* ident;
        const char* name;
        const char* icao;
    } idents[] = {{"LFPG (LF)", "LFPG", "LF"}, {"LFPG", "LFPG", ""}, {"Choose...", "Choose...", ""}};
    for (const auto& row : idents) {
        SCOPED_TRACE(row.ident);
        FlightPoint stored(plan);
        editor.box.ident = row.ident;
        editor.box.desc = "a description of 25 chars";
        editor.box.speed = "216";
        editor.box.alt = "FL100";
        editor.storePoint(&stored);
        EXPECT_STREQ(stored.name, row.name);
        EXPECT_STREQ(stored.icao, row.icao);
        // The description is cut to 19 characters.
        EXPECT_STREQ(stored.desc, "a description of 25");
        EXPECT_FLOAT_EQ(stored.speed, static_cast<float>(216 * 0.514444));
    }

    FlightPoint* first = plan->points[0];
    // Storing the first point also hands its speed and altitude to later points that have none.
    // threePoints gave BRAVO a speed, so it has to be zeroed for the value to be taken over.
    plan->points[1]->speed = 0;
    plan->points[2]->altitude = 0;
    // Clears what the loop left behind, such as the long description, so that only the three texts
    // below are stored.
    editor.box = {};
    editor.box.ident = "ALPHA";
    editor.box.speed = "100";
    editor.box.alt = "5000";
    editor.storePoint(first);
    EXPECT_FLOAT_EQ(plan->points[1]->speed, first->speed);
    EXPECT_FLOAT_EQ(plan->points[2]->altitude, first->altitude);

    FlightPoint* leg = plan->points[1];
    // A point with a procedure keeps its name and description whatever the box says. Speed,
    // overfly and remark can still be changed.
    leg->procedure = 111;
    std::strcpy(leg->desc, "SID ONE");
    editor.box.ident = "OTHER (XX)";
    editor.box.desc = "changed";
    editor.box.speed = "250";
    editor.box.overfly = true;
    editor.box.remark = "noted";
    editor.storePoint(leg);
    EXPECT_STREQ(leg->name, "BRAVO");
    EXPECT_STREQ(leg->desc, "SID ONE");
    EXPECT_FLOAT_EQ(leg->speed, static_cast<float>(250 * 0.514444));
    EXPECT_EQ(leg->overfly, 1);
    EXPECT_STREQ(leg->remark(), "noted");
}

// The commands run one after the other on the same plan, so each step relies on the order and the
// count the steps before it left.
TEST_F(FPlanEditorTest, PointCommands)
{
    threePoints();
    editor.refreshList();
    // Up on the first and Down on the last move nothing.
    editor.selectRow(0);
    editor.moveUp();
    editor.selectRow(2);
    editor.moveDown();
    EXPECT_EQ(names(), (std::vector<std::string>{"ALPHA", "BRAVO", "CHARL"}));
    editor.selectRow(1);
    editor.moveDown();
    EXPECT_EQ(names(), (std::vector<std::string>{"ALPHA", "CHARL", "BRAVO"}));
    // The highlight follows the moved point from row 1 to row 2, yet no point is open for editing
    // afterwards.
    EXPECT_EQ(editor.highlighted, 2);
    EXPECT_EQ(editor.point(), nullptr);

    // Scripts the answer to the question that clearAll asks. With this answer the three points
    // stay.
    messages.script({{0, 0}});
    editor.clearAll();
    EXPECT_EQ(messages.shown("question"), (std::vector<std::string>{"|Empty/Clean Flight-Plan?"}));
    EXPECT_EQ(plan->points.nbElem(), 3);

    editor.setVisible(false);
    EXPECT_EQ(plan->show, 0);
    editor.setVisible(true);
    EXPECT_EQ(plan->show, 1);
    editor.setColour(0x00336699);
    EXPECT_EQ(plan->colour, 0x00336699u);

    // A point that names no fix is refused and never stays in the plan.
    editor.selectRow(0);
    editor.box.ident = "NOWHERE";
    editor.add();
    EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{"Error|Cannot find the Fix in database!"}));
    EXPECT_EQ(plan->points.nbElem(), 3);
}

// The update changes the point first and then finds that it cannot be processed. The point has to
// leave the plan and the editor's selection before it is freed, otherwise the next refresh would
// read freed memory.
TEST_F(FPlanEditorTest, AnUpdateThatMakesThePointUnprocessableTakesItOutBeforeItIsFreed)
{
    const struct {
        const char* what;
        int code;
        bool atPreviousFix;
        const char* error;
    } rows[] = {
        {"a DME arc from its own fix", PT_FD, true, "Error|Cannot process the Terminator"},
        {"no fix and no terminator", PT_IF, false, "Error|Cannot find the Fix in database!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        plan->clear();
        messages.messages.clear();
        threePoints();
        editor.refreshList();
        editor.selectRow(1);
        // The code is set both in the point and in the box, so the update does not bring the
        // former terminator back.
        plan->points[1]->terminator = row.code;
        editor.box.term.index = FPlanEditor::termIndexOfCode(row.code);
        if (row.atPreviousFix)
            plan->points[1]->pos = plan->points[0]->pos;
        editor.box.ident = "NOWHERE";
        editor.update();
        EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{row.error}));
        EXPECT_EQ(names(), (std::vector<std::string>{"ALPHA", "CHARL"}));
        EXPECT_EQ(editor.point(), nullptr);
        // Walks the plan once more after the point is gone; two rows show that nothing of it is
        // left.
        editor.refresh();
        EXPECT_EQ(editor.rows.size(), 2u);
    }
}

// A taken name keeps the dialog open and the plan's old name. A free one renames the plan, and
// because the plan has no points, its removal is announced too. That removal waits for drop, after
// the editor has let go of the plan in close.
TEST_F(FPlanEditorTest, OkRenamesDropsAnEmptyPlanAndRefusesATakenName)
{
    list.create(0, 0, "Taken")->id = 8;
    editor.name = "Taken";
    EXPECT_FALSE(editor.ok().closes);
    // Read from the wording table, so the expectation holds for whichever language is loaded.
    const std::string taken = wording().getText(1, "LexicalList", "lb_thisNameIsAlreadyDefined");
    EXPECT_EQ(messages.shown("warning"), (std::vector<std::string>{"|" + taken}));
    EXPECT_STREQ(plan->name, "Route");

    editor.name = "Renamed";
    const FPlanEditor::Closing closing = editor.ok();
    EXPECT_TRUE(closing.closes);
    EXPECT_STREQ(plan->name, "Renamed");
    EXPECT_EQ(messages.shown("warning").back(), "Warning|Flight-Plan is empty.\nWill be deleted.");
    editor.close();
    FPlanEditor::drop(closing);
    EXPECT_EQ(list.find("Renamed", nullptr), nullptr);
    // The plan is already gone, so a second drop with the same closing must find nothing to
    // delete.
    FPlanEditor::drop(closing);
    EXPECT_EQ(editor.plan(), nullptr);
}

} // namespace
