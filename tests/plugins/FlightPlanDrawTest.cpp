/*
 * Draws and picks a small flight plan through layerdraw::FlightPlanDraw and compares the outcome
 * with pixel positions worked out by hand. One fixture puts the scenario, the view and the plan in
 * place; a second draws into a context that records shapes and texts, and a third draws on a pane
 * and reads pixels back. The plan sits in the database's own list, so the tear-down has to empty
 * it. A test that adds or changes points reprojects the plan before it draws or picks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/Database.h"
#include "navigation/Navigation.h"
#include "navigation/flightplan/FlightPlan.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "tests/model/scenario/ScenarioFixture.h"
#include "tests/support/RecordedDraw.h"
#include "LayerPane.h"

namespace {

// A plan of the database's list over a scenario on a 200 x 200 pane, where a flat 10 km square
// from (0, 0) spans pixels 50 to 150: A (60, 100), B (100, 100), C (100, 140).
class FlightPlanOnMap : public ScenarioTest {
protected:
    // The scenario comes first because the plan is projected over its terrain. At 0.01 pixel a
    // metre round (5000, 5000), A's x of 1000 lands on 100 + (1000 - 5000) * 0.01 = 60.
    void SetUp() override
    {
        ScenarioTest::SetUp();
        scenario = addScenario("S");
        currentScenario = scenario;
        centreView(*scenario->terrain, WCoord(5000.0, 5000.0, 0.0), 0.01f);
        plan = list().create(0, 0, "Route");
        addPoint("A", 1000.0, 5000.0);
        addPoint("B", 5000.0, 5000.0);
        addPoint("C", 5000.0, 9000.0);
        plan->renumber();
        plan->reproject(scenario->terrain.get());
    }
    void TearDown() override
    {
        // Plans left in the shared list would still be there for the next test, so they go before
        // the scenario does.
        list().clear();
        ScenarioTest::TearDown();
    }
    static FPlanList& list() { return database().navigation.fplans; }
    // The plan's list takes the new point and callers delete nothing; they reproject once their
    // points are complete.
    FlightPoint* addPoint(const char* name, double x, double y)
    {
        auto* point = new FlightPoint(plan);
        point->setName(name);
        point->terminator = PT_TF;
        point->pos = WCoord(x, y, 0.0);
        plan->points.addElem(point, 0);
        return point;
    }

    ScnRep* scenario = nullptr;
    FlightPlan* plan = nullptr;
};

// The drawing on a recorded context.
class FlightPlanDrawTest : public FlightPlanOnMap {
protected:
    // What the drawing call drew.
    RecordedDraw& recorded()
    {
        // A last argument of 0 draws, where pickAt passes 1. The flush comes before the record is
        // read, so that pending primitives are counted too.
        EXPECT_EQ(layerdraw::FlightPlanDraw(&view.draw, scenario, 0), 1);
        view.draw.flushPrimitives();
        return view;
    }
    // Answers the type of what lies under the pixel, 0 for nothing. The context still points at
    // the mouse record after the call, so the record is a member rather than a local.
    int pickAt(float x, float y)
    {
        mouse.pos[0] = x;
        mouse.pos[1] = y;
        view.draw.mouseRecord = &mouse;
        return layerdraw::FlightPlanDraw(&view.draw, scenario, 1);
    }
    // The recorded shapes of the mode, in drawing order.
    std::vector<GlRecorder::Shape> shapesOf(GLenum mode) const
    {
        // The shapes are copied, so a result stays valid after view.gl.reset().
        std::vector<GlRecorder::Shape> found;
        for (const GlRecorder::Shape& shape : view.gl.shapes)
            if (shape.mode == mode)
                found.push_back(shape);
        return found;
    }

    RecordedDraw view{200, 200};
    MouseRecord mouse{};
};

// Equal to within a hundredth of a pixel in x and y; z is ignored.
bool at(const GlRecorder::Vertex& v, float x, float y)
{
    return std::abs(v.x - x) < 0.01f && std::abs(v.y - y) < 0.01f;
}

// The centre of a square mark.
GlRecorder::Vertex centreOf(const GlRecorder::Shape& mark)
{
    float x = 0.0f;
    float y = 0.0f;
    for (const GlRecorder::Vertex& v : mark.vertices) {
        x += v.x / static_cast<float>(mark.vertices.size());
        y += v.y / static_cast<float>(mark.vertices.size());
    }
    return {x, y, 0.0f};
}

TEST_F(FlightPlanDrawTest, APlanIsOneLineThroughItsPointsEachMarkedAndNamed)
{
    plan->points[1]->selected = 1;
    recorded();
    const auto legs = shapesOf(GL_LINE_STRIP);
    ASSERT_EQ(legs.size(), 1u);
    ASSERT_EQ(legs[0].vertices.size(), 3u);
    EXPECT_TRUE(at(legs[0].vertices[0], 60, 100));
    EXPECT_TRUE(at(legs[0].vertices[1], 100, 100));
    EXPECT_TRUE(at(legs[0].vertices[2], 100, 140));
    EXPECT_FLOAT_EQ(legs[0].color[0], 1.0f);
    EXPECT_FLOAT_EQ(legs[0].color[1], 0.0f);

    const auto marks = shapesOf(GL_LINE_LOOP);
    ASSERT_EQ(marks.size(), 3u) << "one mark per point";
    const float expected[3][2] = {{60, 100}, {100, 100}, {100, 140}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(at(centreOf(marks[i]), expected[i][0], expected[i][1])) << i;
    // Relies on a mark's first edge running from left to right, which makes the difference
    // positive.
    auto width = [](const GlRecorder::Shape& mark) { return mark.vertices[1].x - mark.vertices[0].x; };
    EXPECT_GT(width(marks[1]), width(marks[0])) << "the selected point's mark is larger";

    std::vector<std::string> names;
    for (const GlRecorder::Text& text : view.gl.texts)
        names.push_back(text.text);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(FlightPlanDrawTest, ARadiusLegFollowsItsArcAndAHoldingItsRacetrack)
{
    // B to C as a right turn round (100, 120): from the south point clockwise by the west.
    FlightPoint* c = plan->points[2];
    c->terminator = PT_RF;
    c->way = 1;
    // The centre lands on (100, 120), 20 pixels from both B and C, which is the radius tested
    // below.
    c->termPos = WCoord(5000.0, 7000.0, 0.0);
    FlightPoint* hold = addPoint("H", 5000.0, 9000.0);
    hold->terminator = PT_HM;
    hold->holdCorners[0] = WCoord(6000.0, 9000.0, 0.0);
    hold->holdCorners[1] = WCoord(6000.0, 7000.0, 0.0);
    hold->holdCorners[2] = WCoord(5000.0, 7000.0, 0.0);
    // SetUp projected the plan before the arc and the holding existed, so it is projected again.
    plan->reproject(scenario->terrain.get());
    recorded();

    const auto legs = shapesOf(GL_LINE_STRIP);
    ASSERT_EQ(legs.size(), 1u);
    std::size_t onArc = 0;
    bool westOfCentre = false;
    // Leaves out A and the last two vertices. Written as i + 2 < size because size - 2 would wrap
    // round on a strip of fewer than two.
    for (std::size_t i = 1; i + 2 < legs[0].vertices.size(); ++i) {
        const GlRecorder::Vertex& v = legs[0].vertices[i];
        onArc += std::abs(std::hypot(v.x - 100.0f, v.y - 120.0f) - 20.0f) < 0.05f;
        // The western half reaches x = 80, while an arc by the east would stay at 100 or more.
        westOfCentre = westOfCentre || v.x < 90.0f;
    }
    EXPECT_GT(onArc, 5u) << "the arc's vertices lie at its radius";
    EXPECT_TRUE(westOfCentre) << "a right turn from the south goes round by the west";

    bool racetrack = false;
    // The point marks are line loops as well; the corners (110, 140), (110, 120) and (100, 120)
    // tell the racetrack from them.
    for (const GlRecorder::Shape& loop : shapesOf(GL_LINE_LOOP))
        racetrack = racetrack || (loop.vertices.size() == 4 && at(loop.vertices[1], 110, 140) &&
                                  at(loop.vertices[2], 110, 120) && at(loop.vertices[3], 100, 120));
    EXPECT_TRUE(racetrack);
}

TEST_F(FlightPlanDrawTest, WhileRunningThePointEachFollowerFliesToIsMarked)
{
    auto* follower = new FltEntData;
    follower->leg = 2;
    plan->followers.addElem(follower, 0);
    const std::size_t designMarks = recorded().gl.shapes.size();
    // Without the reset the second drawing would add to the first one's shapes and the count below
    // would mean nothing.
    view.gl.reset();
    setRunState(4);
    recorded();
    const auto marks = shapesOf(GL_LINE_LOOP);
    ASSERT_EQ(view.gl.shapes.size(), designMarks + 1);
    // Leg 2 is the index of C, whose extra mark is drawn after the marks of the points.
    EXPECT_TRUE(at(centreOf(marks.back()), 100, 140));
    EXPECT_FLOAT_EQ(marks.back().color[1], 1.0f) << "in the flown point's colour";
}

TEST_F(FlightPlanDrawTest, AClickPicksTheLegOrThePointUnderItAndNothingBeside)
{
    struct Case {
        const char* what;
        float x, y;
        int type;
    };
    // The first click is 2 pixels off the leg at y = 100. The second is beside B, where both legs
    // also pass, so the point has to win. The third is 20 pixels from either leg.
    const Case cases[] = {
        {"the first leg", 80, 102, FlightPlan::kType},
        {"the second point", 101, 99, FlightPoint::kType},
        {"beside both legs", 80, 120, 0},
    };
    for (const Case& c : cases) {
        list().unselectAll();
        EXPECT_EQ(pickAt(c.x, c.y), c.type) << c.what;
        Base* selected = list().getSelectedOfType(kAnyType);
        if (c.type == FlightPlan::kType)
            EXPECT_EQ(selected, plan) << c.what;
        else if (c.type == FlightPoint::kType)
            EXPECT_EQ(selected, plan->points[1]) << c.what;
        else
            EXPECT_EQ(selected, nullptr) << c.what;
    }

    // A second plan's pick leaves the first one unselected.
    FlightPlan* other = list().create(0, 0, "Other");
    auto* point = new FlightPoint(other);
    point->pos = WCoord(9000.0, 1000.0, 0.0);
    other->points.addElem(point, 0);
    other->reproject(scenario->terrain.get());
    plan->selected = 1;
    // (9000, 1000) projects to (140, 60), far from the first plan.
    EXPECT_EQ(pickAt(140, 60), FlightPoint::kType);
    EXPECT_EQ(plan->selected, 0);
}

TEST_F(FlightPlanDrawTest, AHiddenPlanIsNeitherDrawnNorPicked)
{
    plan->show = 0;
    // recorded() still expects the answer 1: a hidden plan draws nothing without failing the call,
    // whereas a null scenario gives 0.
    EXPECT_TRUE(recorded().gl.shapes.empty());
    // The pixel lies exactly on the first leg, so only the hidden state explains the 0.
    EXPECT_EQ(pickAt(80, 100), 0);
    EXPECT_EQ(layerdraw::FlightPlanDraw(&view.draw, nullptr, 0), 0) << "no scenario";
}

// On the display: the legs in their colour over the background.
class FlightPlanPixelsTest : public FlightPlanOnMap {
protected:
    Pane pane{200, 200};
};

TEST_F(FlightPlanPixelsTest, TheLegsShowOnThePane)
{
    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::FlightPlanDraw(&draw, scenario, 0), 1); });
    const Rgb magenta = {255, 0, 255};
    // The probes are the middles of the legs, away from the point marks; (80, 120) is 20 pixels
    // from both.
    EXPECT_TRUE(litNear(pane, 80, 100, magenta)) << "the first leg";
    EXPECT_TRUE(litNear(pane, 100, 120, magenta)) << "the second leg";
    EXPECT_EQ(pane.at(80, 120), kBackgroundRgb);
}

} // namespace
