/*
 * Checks an entity on the plan view: pointing, selecting, moving, placing, drawing, recording its
 * track and fitting it to the terrain. As the fixture makes a metre a pixel, positions in the
 * entity's record compare directly with pointer, rectangle and vertex coordinates. The tests act
 * on an entity, then read back its record, its pick and selection state, or the shapes a recorder
 * caught. Some steps depend on state left by earlier ones, such as the pick that a drag or moveTo
 * needs, or the globals mapDragging and repositoryMode.
 */
#include <array>
#include <cmath>
#include <limits>

#include "EntityFixture.h"
#include "RecordedDraw.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"

namespace {

// A scenario whose plan view shows one metre as one pixel through zoom 2 and map scale 0.5.
class EntMapTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        scenario.terrain->setZoom(2.0f);
        scenario.terrain->scale = 0.5f;
    }

    ScnRep scenario;
};

// An entity whose checks report an error.
class FaultyEntity : public EntRep {
public:
    using EntRep::EntRep;
    // A non-null text puts the entity in error, which makes draw add the red cross that the
    // drawing tests look for.
    const char* checkErrors() override { return "no class"; }
};

TEST_F(EntMapTest, APointerHitsWithinNinePointSixPixels)
{
    EntRep* tank = addEntity(scenario, "Tank", 1, 100.0, 50.0);
    const struct {
        int dx, dy;
        bool hit;
    } cases[] = {{0, 0, true}, {9, 9, true}, {-9, -9, true}, {10, 10, false}, {9, 10, false}, {-10, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // The qualified name calls the EntScnRep version directly, so an override further down the
        // hierarchy would not be what is tested.
        Base* found = tank->EntScnRep::pointedBy(100 + c.dx, 50 + c.dy, 0);
        EXPECT_EQ(found, c.hit ? tank : nullptr);
        EXPECT_EQ(tank->pickState, c.hit ? 1 : -1);
    }
    // The last case in the loop was a miss and left pickState at -1, so a hit is needed first to
    // give the drag a pick to keep.
    tank->EntScnRep::pointedBy(100, 50, 0);
    mapDragging = 1;
    EXPECT_EQ(tank->EntScnRep::pointedBy(200, 200, 0), nullptr);
    EXPECT_EQ(tank->pickState, 1) << "a drag keeps the pick";
}

TEST_F(EntMapTest, ARectangleSelectsOnlyASymbolStrictlyInside)
{
    // The symbol needs a margin of 9 pixels on each side of its centre: 91 to 109 around 100
    // selects it. Each further case pulls one side in to a margin of 8, which alone is enough to
    // refuse it.
    EntRep* tank = addEntity(scenario, "Tank", 1, 100.0, 50.0);
    const struct {
        int x1, y1, x2, y2;
        int selected;
    } cases[] = {
        {91, 41, 109, 59, 1}, {92, 41, 109, 59, 0}, {91, 42, 109, 59, 0}, {91, 41, 108, 59, 0}, {91, 41, 109, 58, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
        // Clears the selection so that a refused case cannot pass or fail on what the case before
        // it left behind.
        tank->select(0);
        EXPECT_EQ(tank->EntScnRep::selectInRect(c.x1, c.y1, c.x2, c.y2), c.selected);
        EXPECT_EQ(tank->selected, c.selected);
    }
}

// A screen value that is no number or beyond the int range has no pixel: no point, no hit.
TEST_F(EntMapTest, APositionWithoutPixelIsNeverHit)
{
    // Converting such a double to int is undefined in C++, so the range must be tested before the
    // conversion. -3e9 is an ordinary number that lies just below the smallest int, -2147483648.
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -3e9};
    for (double value : values) {
        SCOPED_TRACE(value);
        EntRep* entity = addEntity(scenario, "Odd", 1, value, 0.0);
        // Filled beforehand to show that a failed screenPos leaves the caller's point as it was.
        CanvasPoint point{5, 5};
        EXPECT_FALSE(entity->screenPos(&point));
        EXPECT_EQ(point, (CanvasPoint{5, 5}));
        EXPECT_EQ(entity->EntScnRep::pointedBy(0, 0, 0), nullptr);
        // This is the widest rectangle an int can describe, so the refusal comes from the missing
        // pixel and not from the bounds.
        EXPECT_EQ(entity->EntScnRep::selectInRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 0);
        RecordedDraw view;
        FaultyEntity faulty(&scenario, 14);
        faulty.rec->setX(value);
        faulty.draw(&view.draw);
        EXPECT_TRUE(view.lines().empty());
    }
}

TEST_F(EntMapTest, ASymbolAtTheIntLimitIsTestedWithoutOverflow)
{
    // One above the smallest int, so taking the symbol's half width off in int arithmetic would
    // overflow. The symbol sticks out past the rectangle and is refused. The high one lies 647
    // below the largest int, which leaves room for the whole symbol, and is selected.
    EntRep* low = addEntity(scenario, "Low", 1, -2147483647.0, -2147483647.0);
    EntRep* high = addEntity(scenario, "High", 2, 2147483000.0, 2147483000.0);
    EXPECT_EQ(low->EntScnRep::selectInRect(INT32_MIN, INT32_MIN, 0, 0), 0);
    EXPECT_EQ(high->EntScnRep::selectInRect(0, 0, INT32_MAX, INT32_MAX), 1);
}

TEST_F(EntMapTest, ATerrainWithoutScaleMovesNothing)
{
    EntRep* tank = addEntity(scenario, "Tank", 1, 100.0, 50.0);
    scenario.terrain->scale = 0.0f;
    tank->EntScnRep::translate(10, 10);
    EXPECT_DOUBLE_EQ(tank->rec->x(), 100.0);
}

TEST_F(EntMapTest, MovesFollowTheViewAndNeverMoveALockedEntity)
{
    EntRep* tank = addEntity(scenario, "Tank", 1, 100.0, 50.0);
    tank->EntScnRep::translate(10, -10);
    EXPECT_DOUBLE_EQ(tank->rec->x(), 110.0);
    EXPECT_DOUBLE_EQ(tank->rec->y(), 40.0);

    tank->pickState = -1;
    tank->EntScnRep::moveTo({130, 60});
    EXPECT_DOUBLE_EQ(tank->rec->x(), 110.0) << "only a picked entity";
    // Pointing at the exact centre sets the pick again, and moveTo then brings that centre to the
    // given pixel.
    ASSERT_EQ(tank->EntScnRep::pointedBy(110, 40, 0), tank);
    tank->EntScnRep::moveTo({130, 60});
    EXPECT_DOUBLE_EQ(tank->rec->x(), 130.0);
    EXPECT_DOUBLE_EQ(tank->rec->y(), 60.0);

    tank->setPosition(1.0, 2.0);
    EXPECT_DOUBLE_EQ(tank->rec->x(), 1.0);
    EXPECT_DOUBLE_EQ(tank->rec->y(), 2.0);

    // The lock has to hold on each of the four ways to move: translate, moveBy, setPosition and
    // moveTo. The position therefore stays at the 1, 2 set just before.
    tank->Base::locked = 1;
    tank->EntScnRep::translate(10, 10);
    tank->moveBy(5.0, 5.0);
    tank->setPosition(50.0, 50.0);
    tank->EntScnRep::moveTo({300, 300});
    EXPECT_DOUBLE_EQ(tank->rec->x(), 1.0);
    EXPECT_DOUBLE_EQ(tank->rec->y(), 2.0);
}

// Placed, as a read places a unit member, an entity stands at the place itself, whatever place
// it had: its old place plus the way there missed it by a hair, which a file read again from
// another old place saved otherwise. Its members move by as much.
TEST_F(EntMapTest, APlacedEntityStandsAtThePlaceItself)
{
    EntRep* unit = addEntity(scenario, "Unit", 1, -0.7312715117751976, 0.0);
    EntRep* member = addEntity(scenario, "M1", 2, 0.5, 0.5);
    unit->makeUnit(1);
    unit->joinUnit(member);
    const double x = 6.948674738744655e-05;
    unit->placeAt(x, 0.25);
    // Compared exactly, since EXPECT_DOUBLE_EQ tolerates a few units in the last place and would
    // accept the very error this test is about. The member moves by about 0.73134 in x, from 0.5
    // to about 1.23134, and by 0.25 in y.
    EXPECT_EQ(unit->rec->x(), x);
    EXPECT_EQ(unit->rec->y(), 0.25);
    EXPECT_DOUBLE_EQ(member->rec->x(), 0.5 + (x + 0.7312715117751976));
    EXPECT_DOUBLE_EQ(member->rec->y(), 0.75);
}

TEST_F(EntMapTest, DrawingCallsThePluginsAndCrossesAnEntityInError)
{
    bindPlugins();
    RecordedDraw view;
    Draw& draw = view.draw;
    draw.pixelScale = 1.5f;
    FaultyEntity tank(&scenario, 14);
    tank.rec->setX(100.0);
    tank.rec->setY(50.0);
    tank.draw(&draw);
    ASSERT_EQ(pluginCalls().size(), 1u);
    EXPECT_EQ(pluginCalls()[0].slot, 21);
    EXPECT_EQ(pluginCalls()[0].draw, &draw);
    // The plugin is handed the address of the EntScnRep part, which can differ from that of the
    // whole entity when a class has several bases.
    EXPECT_EQ(pluginCalls()[0].data, static_cast<EntScnRep*>(&tank));
    EXPECT_EQ(pluginCalls()[0].mode, 0);

    ASSERT_EQ(view.lines().size(), 2u);
    // At a pixel scale of 1.5 the strokes reach 12 pixels from the centre: 100 gives 88 and 112,
    // 50 gives 38 and 62.
    const float expected[2][4] = {{88, 38, 112, 62}, {88, 62, 112, 38}};
    for (int i = 0; i < 2; ++i) {
        const GlRecorder::Shape line = view.lines()[i];
        ASSERT_EQ(line.vertices.size(), 2u);
        EXPECT_EQ(line.vertices[0].x, expected[i][0]);
        EXPECT_EQ(line.vertices[0].y, expected[i][1]);
        EXPECT_EQ(line.vertices[1].x, expected[i][2]);
        EXPECT_EQ(line.vertices[1].y, expected[i][3]);
        EXPECT_EQ(line.color[0], 1.0f);
        EXPECT_EQ(line.color[1], 0.0f);
        EXPECT_EQ(line.color[2], 0.0f);
    }

    pluginCalls().clear();
    view.gl.reset();
    repositoryMode = 1;
    auto* point = new PlanPoint;
    tank.newPlanPoint(point);
    tank.plan->redraw = 5;
    tank.draw(&draw);
    EXPECT_TRUE(view.lines().empty()) << "no cross in repository mode";
    ASSERT_EQ(pluginCalls().size(), 2u);
    EXPECT_EQ(pluginCalls()[1].slot, 22);
    EXPECT_EQ(tank.plan->redraw, 0);

    // Repository mode is off again, so here the cross is absent because the entity reports no
    // error.
    EntRep sound(&scenario, 14);
    repositoryMode = 0;
    sound.draw(&draw);
    EXPECT_TRUE(view.lines().empty());
}

// A recorded view of 200 by 100 pixels that knows which boxes lie beyond it.
class BoundedView : public GlRecorder {
public:
    bool beyondView(void*, const float (&lo)[3], const float (&hi)[3], float margin) override
    {
        asked.push_back({lo[0], lo[1], hi[0], hi[1]});
        // A box counts as beyond only if it clears an edge by more than the margin; one that just
        // touches the widened view is still drawn.
        return hi[0] < -margin || lo[0] > 200.0f + margin || hi[1] < -margin || lo[1] > 100.0f + margin;
    }
    std::vector<std::array<float, 4>> asked;
};

// An entity in error that counts its checks.
class CountedFaultyEntity : public FaultyEntity {
public:
    using FaultyEntity::FaultyEntity;
    const char* checkErrors() override
    {
        ++checks;
        return FaultyEntity::checkErrors();
    }
    int checks = 0;
};

TEST_F(EntMapTest, ASymbolBeyondTheViewIsNeitherDrawnNorChecked)
{
    BoundedView gl;
    Draw draw;
    draw.createContext(nullptr, nullptr, nullptr, 200, 100);
    // A centre 18 or 19 pixels outside is still shown, as the symbol has a size of its own. At 22
    // pixels outside it is skipped, tried once for each of the four sides.
    const struct {
        double x, y;
        bool shown;
    } cases[] = {{100.0, 50.0, true}, {-18.0, 50.0, true}, {100.0, 119.0, true}, {-22.0, 50.0, false},
                 {222.0, 50.0, false}, {100.0, -22.0, false}, {100.0, 122.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        gl.reset();
        gl.asked.clear();
        CountedFaultyEntity tank(&scenario, 14);
        tank.rec->setX(c.x);
        tank.rec->setY(c.y);
        tank.rec->setHeading(0.7f);
        tank.draw(&draw);
        draw.flushPrimitives();
        ASSERT_EQ(gl.asked.size(), 1u);
        // No check for a hidden entity means that the view is asked before checkErrors runs.
        EXPECT_EQ(tank.checks, c.shown ? 1 : 0);
        EXPECT_EQ(gl.shapes.size(), c.shown ? 4u : 0u) << "circle, tick and cross";
        EXPECT_EQ(gl.texts.size(), c.shown ? 1u : 0u);
        // The box asked about holds all that is drawn.
        const std::array<float, 4> box = gl.asked[0];
        for (const GlRecorder::Shape& shape : gl.shapes)
            for (const GlRecorder::Vertex& v : shape.vertices) {
                EXPECT_TRUE(box[0] <= v.x && v.x <= box[2] && box[1] <= v.y && v.y <= box[3]) << v.x << "," << v.y;
            }
        for (const GlRecorder::Text& text : gl.texts)
            EXPECT_TRUE(box[0] <= text.x && text.x <= box[2] && box[1] <= text.y && text.y <= box[3]);
    }
}

TEST_F(EntMapTest, DrawingWhileRunningRecordsTheTrack)
{
    EntRep* tank = addEntity(scenario, "Tank", 1, 10.0, 20.0);
    tank->track = new HTrackRep;
    tank->rec->setGeoValid(1);
    tank->rec->setLat(48.5f);
    Draw draw;
    tank->draw(&draw);
    EXPECT_EQ(tank->track->points.nbElem(), 0) << "not while stopped";

    // The third argument is the run time, which comes back as the time of the recorded point.
    setRun(4, 0, 12.0f);
    tank->draw(&draw);
    ASSERT_EQ(tank->track->points.nbElem(), 1);
    const HTPlot* point = tank->track->points[0];
    EXPECT_EQ(point->x, 10.0f);
    EXPECT_EQ(point->y, 20.0f);
    EXPECT_EQ(point->lat, 48.5f);
    EXPECT_EQ(point->time, 12.0f);
}

TEST_F(EntMapTest, AClampedEntityLiesOnTheSlope)
{
    // The ground rises one metre per metre of y, so at y = 20 it is 20 high and the slope is
    // atan(1), about 0.785 radians. With heading 0 the whole slope goes into pitch, and the roll
    // of 0.3 is levelled to 0.
    scenario.terrain->setAltitudeSource([](double, double y) { return y; });
    EntRep* tank = addEntity(scenario, "Tank", 1, 0.0, 20.0);
    tank->rec->setClamped(1);
    tank->rec->setHeading(0.0f);
    tank->rec->setRoll(0.3f);
    tank->fitToTerrain();
    EXPECT_DOUBLE_EQ(tank->rec->z(), 20.0);
    EXPECT_EQ(tank->rec->pitch(), static_cast<float>(std::atan(1.0)));
    EXPECT_NEAR(tank->rec->pitch(), 0.785398f, 1e-6);
    EXPECT_EQ(tank->rec->roll(), 0.0f);
}

TEST_F(EntMapTest, AnUnclampedEntityIsOnlyKeptAboveTheTerrain)
{
    // An entity below the ground is raised to it and one above keeps its height. Ground at exactly
    // 0 raises nothing: -5 stays -5, while ground at -10 lifts -20 to -10.
    const struct {
        double ground;
        double z;
        double fitted;
    } cases[] = {{20.0, 5.0, 20.0}, {20.0, 30.0, 30.0}, {0.0, -5.0, -5.0}, {-10.0, -20.0, -10.0}};
    // Static because the lambda captures nothing and can still read a variable of static storage;
    // each case sets it anew.
    static double ground = 0.0;
    scenario.terrain->setAltitudeSource([](double, double) { return ground; });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ground << " " << c.z);
        ground = c.ground;
        EntRep* tank = addEntity(scenario, "Tank", 1, 0.0, 20.0);
        tank->rec->setZ(c.z);
        tank->fitToTerrain();
        EXPECT_DOUBLE_EQ(tank->rec->z(), c.fitted);
    }
}

} // namespace
