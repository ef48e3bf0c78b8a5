/*
 * Calls the drawing functions of a scenario's plug-in slots directly and checks their answer and
 * what they draw. Each test builds its grid, entity, wind area, road, mesh or plan in a fresh
 * scenario, under a fixed view that makes pixel positions computable. Most drawings go to a pane
 * whose pixels are read back; the grid and entity tests use a recorder of shapes and texts
 * instead. Tests also cover hit tests, hidden objects and objects of the wrong kind.
 */
#include <gtest/gtest.h>

#include "model/entities/EntRep.h"
#include "plugins/Plugin.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/WindRep.h"
#include "plugins/layerdraw/LayerDraw.h"
#include "terrain/MeshRep.h"
#include "tests/model/scenario/ScenarioFixture.h"
#include "tests/support/RecordedDraw.h"
#include "LayerPane.h"

namespace {

// A scenario on a 200 x 200 pane where a flat 10 km square from (0, 0) spans pixels 50 to 150.
class LayerDrawScenarioTest : public ScenarioTest {
protected:
    // The base class sets up first, since the scenario is added to what it prepares. At 0.01
    // pixels a metre with 5000 m in the middle of 200 pixels, a coordinate of m metres falls on
    // pixel 50 + m / 100, and y grows northwards.
    void SetUp() override
    {
        ScenarioTest::SetUp();
        scenario = addScenario("S");
        centreView(*scenario->terrain, WCoord(5000.0, 5000.0, 0.0), 0.01f);
    }

    ScnRep* scenario = nullptr;
    Pane pane{200, 200};
};

// The grid call draws the options' grid over the terrain's 10 km square in the grid colour.
TEST_F(LayerDrawScenarioTest, TheGridCallDrawsTheOptionsGridInItsColour)
{
    scenario->terrain->worldWidth = scenario->terrain->worldHeight = 10000.0f;
    // The options belong to the database and not to the scenario, so the old values are kept and
    // put back at the end.
    DbOptions& options = database().options;
    const int savedType = options.gridType;
    const int savedColour = options.gridColor;
    const float savedStep[2] = {options.gridX, options.gridY};
    options.gridType = 2;
    options.gridX = options.gridY = 2500.0f;
    options.gridColor = 0x0000FF;
    {
        RecordedDraw view(200, 200);
        EXPECT_EQ(layerdraw::GridDraw(&view.draw, scenario, 0), 1);
        // Primitives are collected before they are issued; without the flush the recorder could
        // miss lines.
        view.draw.flushPrimitives();
        int across = 0;
        // The vertices are taken in pairs, one pair a segment. A segment counts if it is red,
        // since the colour keeps red in its low byte, and runs more than 99 pixels vertically,
        // which the 100 pixels of 10 km do. A step of 2500 m gives 10000 / 2500 + 1 = 5 of them.
        for (const GlRecorder::Shape& line : view.lines())
            for (std::size_t i = 0; i + 1 < line.vertices.size(); i += 2)
                across += line.color[0] == 1.0f && line.color[2] == 0.0f &&
                          std::abs(line.vertices[i].y - line.vertices[i + 1].y) > 99.0f;
        EXPECT_EQ(across, 5) << "the lines at 0, 2.5, 5, 7.5 and 10 km";
        EXPECT_EQ(layerdraw::GridDraw(&view.draw, nullptr, 0), 0);
        EXPECT_EQ(layerdraw::GridDraw(&view.draw, scenario, 16), 1) << "nothing kept to release";
    }
    options.gridType = savedType;
    options.gridColor = savedColour;
    options.gridX = savedStep[0];
    options.gridY = savedStep[1];
}

// The entity slot's default entry draws the very symbol the map draws while the slot is unbound,
// and answers 0 to the hit test and to the other codes, as an unbound slot does.
TEST_F(LayerDrawScenarioTest, TheEntityEntryDrawsTheSymbolTheMapDrawsWithoutIt)
{
    EntRep* jeep = add(*scenario, "Jeep");
    jeep->setPosition(5000.0, 5000.0);
    // Turns a drawing into one string of shape modes, vertices and texts, so that two drawings can
    // be compared as a whole and a difference is readable in the failure message.
    auto drawn = [&] {
        RecordedDraw view(200, 200);
        jeep->draw(&view.draw);
        view.draw.flushPrimitives();
        std::string made;
        for (const GlRecorder::Shape& shape : view.gl.shapes) {
            made += std::to_string(shape.mode) + ":";
            for (const GlRecorder::Vertex& v : shape.vertices)
                made += std::to_string(v.x) + "," + std::to_string(v.y) + " ";
        }
        for (const GlRecorder::Text& text : view.gl.texts)
            made += "'" + text.text + "'";
        return made;
    };
    const std::string builtIn = drawn();
    // Makes sure the reference holds the entity's name; two empty drawings would also be equal.
    EXPECT_NE(builtIn.find("'Jeep'"), std::string::npos) << builtIn;
    PlugFunc& slot = database().plugins.calls[Plugin::kEntDraw];
    // From here on the entity's own draw finds a bound slot, so the second drawing takes the other
    // path to the same symbol.
    slot.bindFunction(&layerdraw::EntDraw);
    EXPECT_EQ(drawn(), builtIn);
    RecordedDraw view(200, 200);
    for (int code : {23, 25, 27})
        EXPECT_EQ(layerdraw::EntDraw(&view.draw, jeep, code), 0) << code;
    EXPECT_EQ(layerdraw::EntDraw(&view.draw, scenario, 0), 0) << "not an entity";
    EXPECT_EQ(layerdraw::GfxDraw(&view.draw, scenario, 0), 0);
    // Leaves the database's slot unbound again.
    slot.unload();
}

// Only one cell gets a force, so the arrow looked for below is known to be that cell's.
TEST_F(LayerDrawScenarioTest, AWindAreaIsOutlinedAndItsCellsShowArrows)
{
    auto* area = new WindArea(WCoord(500.0, 500.0, 0.0), 10000, 10000, &scenario->winds);
    ASSERT_EQ(area->build(), WindRep::kBuilt);
    scenario->winds.add(area);
    WindNode& cell = area->layers.front().at(5, 5);
    cell.force = 20.0f;
    cell.orientation = 90.0f;
    // The screen position and arrow end read below are worked out here, so this has to follow the
    // changes to force and orientation.
    area->reproject();

    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::WindDraw(&draw, scenario, 0), 1); });
    const Rgb wind = {0, 204, 255};
    // Pixels 50 and 150 stand for 0 and 10 km on the two axes.
    EXPECT_TRUE(litNear(pane, 50, 100, wind)) << "the west side";
    EXPECT_TRUE(litNear(pane, 100, 150, wind)) << "the north side";
    const int cx = static_cast<int>(cell.screen[0]);
    const int cy = static_cast<int>(cell.screen[1]);
    const int tx = static_cast<int>(cell.arrow[0]);
    const int ty = static_cast<int>(cell.arrow[1]);
    // With a shorter arrow, its middle would lie so close to the cell's own point that the next
    // check would prove little.
    ASSERT_GT(std::abs(tx - cx) + std::abs(ty - cy), 6) << "an arrow of the cell's force";
    EXPECT_TRUE(litNear(pane, (cx + tx) / 2, (cy + ty) / 2, wind)) << "the arrow's middle";

    area->hideInMap = 1;
    pane.show([&](Draw& draw) { layerdraw::WindDraw(&draw, scenario, 0); });
    EXPECT_TRUE(pane.blank());
}

// The three points fall on pixels (60, 100), (100, 100) and (100, 140), so one strip runs east and
// the other north. The same road is then drawn with each look in turn.
TEST_F(LayerDrawScenarioTest, ARoadOfTwoStripsShowsByItsLookWidthAndColour)
{
    RoadMgr& network = scenario->roads;
    RoadPoint* a = network.addPoint(WCoord(1000.0, 5000.0, 0.0));
    RoadPoint* b = network.addPoint(WCoord(5000.0, 5000.0, 0.0));
    RoadPoint* c = network.addPoint(WCoord(5000.0, 9000.0, 0.0));
    // Null means success here.
    ASSERT_EQ(network.addRoad("Main"), nullptr);
    RoadRep* road = network.findRoad("Main");
    road->addStrip(a, b);
    road->addStrip(b, c);
    road->roadWidth = 600;  // 6 pixels
    road->colour = 0x0000FF;
    road->look = 1;

    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::RoadDraw(&draw, &network, 0), 1); });
    // The road is 6 pixels wide, 3 on either side of its axis at y = 100: 101 lies inside and 110
    // well outside.
    EXPECT_EQ(pane.at(80, 101), (Rgb{255, 0, 0})) << "the first strip, 1 px off its axis";
    EXPECT_EQ(pane.at(101, 130), (Rgb{255, 0, 0})) << "the second strip";
    EXPECT_EQ(pane.at(80, 110), kBackgroundRgb) << "beyond half the width";

    road->look = 2;
    road->transparency = 50;
    pane.show([&](Draw& draw) { layerdraw::RoadDraw(&draw, &network, 0); });
    const Rgb half = pane.at(80, 100);
    // At 50 percent each channel is the mean of road and background. The road's blue is 0, which
    // leaves half the background's blue. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(half[0], (255 + kBackgroundRgb[0]) / 2, 2) << "half transparent";
    EXPECT_NEAR(half[2], kBackgroundRgb[2] / 2, 2);

    road->look = 0;
    pane.show([&](Draw& draw) { layerdraw::RoadDraw(&draw, &network, 0); });
    EXPECT_EQ(pane.at(80, 100), kBackgroundRgb) << "an outline leaves the inside";
    // The outline runs half the width from the axis, at 100 + 3.
    EXPECT_TRUE(litNear(pane, 80, 103, {255, 0, 0}));

    road->shown = 0;
    pane.show([&](Draw& draw) { layerdraw::RoadDraw(&draw, &network, 0); });
    EXPECT_TRUE(pane.blank());
    EXPECT_EQ(layerdraw::RoadDraw(&pane.draw, road, 23), 0);
    EXPECT_EQ(layerdraw::RoadDraw(&pane.draw, &network, 24), 0);
}

// Cells of 1000 m make this a mesh of 3 x 2 cells. It has to be built before a cell can be set.
TEST_F(LayerDrawScenarioTest, AMaterialMeshShowsItsWallUnlessTheTerrainMasksIt)
{
    auto* mesh = new MeshRep("M", kMaterialMesh);
    mesh->lowerLeft = WCoord(0.0, 0.0, 0.0);
    mesh->upperRight = WCoord(3000.0, 2000.0, 0.0);
    mesh->resolution = 1000.0f;
    ASSERT_NE(mesh->build(0), 0);
    ASSERT_EQ(mesh->setCell({1, 1}, kWallCell, 250), 1);
    scenario->meshes.add(mesh);

    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::MeshDraw(&draw, scenario, 0), 1); });
    // Cell (1, 1) covers 1000 to 2000 m on both axes, so (65, 65) is its middle; (55, 55) is the
    // middle of cell (0, 0).
    EXPECT_EQ(pane.at(65, 65), (Rgb{153, 0, 0})) << "the wall cell (1, 1) spans pixels 60 to 70";
    EXPECT_EQ(pane.at(55, 55), kBackgroundRgb) << "a free cell";

    // The mask belongs to the terrain and hides the mesh without any change to the mesh itself.
    scenario->terrain->meshMask = 0;
    pane.show([&](Draw& draw) { layerdraw::MeshDraw(&draw, scenario, 0); });
    EXPECT_TRUE(pane.blank());
}

// The points fall on pixels (60, 100), (100, 100) and (100, 140). The entity has its plan once
// points have been added, which is checked before the plan is used.
TEST_F(LayerDrawScenarioTest, APlanJoinsItsPointsMarksTheSelectedOneAndIsHitNearThem)
{
    EntRep* entity = add(*scenario, "E");
    const WCoord places[] = {{0, 1000.0, 5000.0, 0.0}, {0, 5000.0, 5000.0, 0.0}, {0, 5000.0, 9000.0, 0.0}};
    PlanPoint* last = nullptr;
    for (const WCoord& place : places) {
        auto* point = new PlanPoint;
        point->position = place;
        last = entity->newPlanPoint(point);
    }
    ASSERT_NE(entity->plan, nullptr);
    entity->plan->selectOnly(last);

    pane.show([&](Draw& draw) { EXPECT_EQ(layerdraw::PlanDraw(&draw, entity, 0), 1); });
    const Rgb plan = {255, 255, 0};
    EXPECT_TRUE(litNear(pane, 80, 100, plan)) << "the first leg";
    EXPECT_TRUE(litNear(pane, 100, 130, plan)) << "the second leg";
    // Counts the pixels in about the plan's colour. The same plan is counted with and without a
    // selection, so any difference comes from the mark alone.
    auto planPixels = [&] {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                n += near(pane.at(x, y), plan) ? 1 : 0;
        return n;
    };
    const int selected = planPixels();
    entity->plan->unselectAll();
    pane.show([&](Draw& draw) { layerdraw::PlanDraw(&draw, entity, 0); });
    EXPECT_GT(selected, planPixels()) << "the selected point's mark is the larger";

    struct Hit {
        float x;
        float y;
        int expected;
    };
    // The first leg runs along y = 100: a point 4 pixels off it is hit and one 6 pixels off is
    // not. The answer for a hit is 12 here, not 1.
    for (const Hit& row : {Hit{60.0f, 100.0f, 12}, Hit{80.0f, 104.0f, 12}, Hit{80.0f, 106.0f, 0}, Hit{30.0f, 30.0f, 0}}) {
        pane.mouse.pos[0] = row.x;
        pane.mouse.pos[1] = row.y;
        EXPECT_EQ(layerdraw::PlanDraw(&pane.draw, entity, 27), row.expected) << row.x << ", " << row.y;
    }
    EXPECT_EQ(layerdraw::PlanDraw(&pane.draw, scenario, 0), 0) << "a scenario is no entity";
    EXPECT_EQ(layerdraw::WindDraw(&pane.draw, entity, 0), 0) << "an entity is no scenario";
    EXPECT_EQ(layerdraw::PlanDraw(nullptr, entity, 0), 0);
}

// The scenario's slots answer 0, touching nothing, without a drawing, without an object, for an
// object of another kind and for a code they do not take.
TEST_F(LayerDrawScenarioTest, TheScenarioSlotsCheckTheirDrawingObjectAndCode)
{
    EntRep* entity = add(*scenario, "E");
    entity->newPlanPoint(new PlanPoint);
    struct Row {
        const char* name;
        int (*slot)(Draw*, void*, int);
        void* own;
    };
    const Row rows[] = {
        {"MeshDraw", layerdraw::MeshDraw, scenario},
        {"WindDraw", layerdraw::WindDraw, scenario},
        {"RoadDraw", layerdraw::RoadDraw, &scenario->roads},
        {"PlanDraw", layerdraw::PlanDraw, entity},
    };
    for (const Row& row : rows) {
        // Scenario slots are given the entity, and the road and plan slots the scenario, so the
        // object is valid but of the wrong kind for each.
        void* other = row.own == static_cast<void*>(scenario) ? static_cast<void*>(entity) : scenario;
        EXPECT_EQ(row.slot(nullptr, row.own, 0), 0) << row.name;
        EXPECT_EQ(row.slot(&pane.draw, nullptr, 0), 0) << row.name;
        EXPECT_EQ(row.slot(&pane.draw, other, 0), 0) << row.name << " on another kind";
        // Code 16 is not taken by these four, whereas GridDraw answers it with 1.
        EXPECT_EQ(row.slot(&pane.draw, row.own, 16), 0) << row.name << " code 16";
    }
}

} // namespace
