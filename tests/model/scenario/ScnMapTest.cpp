/*
 * Checks how a scenario draws its map, finds what the pointer is on, moves and places entities,
 * and passes on changes of view. The fixture binds recording callbacks to eight plug-in slots and
 * to one validation routine, all writing to one shared call record. A test sets up entities and
 * the answers the slots give, calls the scenario, then takes the record and compares slot, drawing
 * object, data and code in order. Taking the record empties it, so each look covers just the calls
 * made since the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/FormatVersion.h"
#include "map/ViewRect.h"
#include "model/scenario/PlanDef.h"
#include "plugins/ValidFunc.h"
#include "ScenarioFixture.h"
#include "tests/database/TestSupport.h"
#include "tests/support/RecordedDraw.h"

namespace {

constexpr int kValidation = -1;  // a validation routine's map callback, not a plug-in slot

struct MapCall {
    int slot;
    Draw* draw;
    void* data;
    int code;
    // Pointers compare by identity, so an expected call must name the very drawing object and
    // entity that were handed over, not an equal one.
    bool operator==(const MapCall&) const = default;
};

// Lets a failed comparison print a call's four values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const MapCall& c)
{
    return out << "{" << c.slot << ", " << c.draw << ", " << c.data << ", " << c.code << "}";
}

// The callbacks are bound as plain functions and carry no pointer to the fixture, so the record
// lives in a function's static. It outlives a single test, which is why SetUp clears it.
std::vector<MapCall>& mapCalls()
{
    static std::vector<MapCall> made;
    return made;
}

// What each slot answers.
std::array<int, Plugin::kCalls>& answers()
{
    // Value-initialised, so a slot answers 0 until a test sets something else.
    static std::array<int, Plugin::kCalls> values{};
    return values;
}

// The terrain's ground queries to the 3-D editor (code 34) are no map calls: they go unanswered.
constexpr int kGroundQuery = 34;

// Each slot number makes a separate function with the same signature, so a call is recorded under
// its slot although the caller passes no slot number.
template <int Slot>
int recordCall(Draw* draw, void* data, int code)
{
    // This test comes before the recording, so a ground query neither shows up in the record nor
    // receives the answer a test has set for the editor's slot.
    if (Slot == Plugin::kEditor3D && code == kGroundQuery)
        return 0;
    mapCalls().push_back({Slot, draw, data, code});
    return answers()[Slot];
}

// The validation signature differs from a plug-in's: its two middle pointers are dropped and the
// data is recorded as null, so expected validation calls carry nullptr as their data.
int recordValidation(void* draw, void*, void*, intptr_t code)
{
    mapCalls().push_back({kValidation, static_cast<Draw*>(draw), nullptr, static_cast<int>(code)});
    return 0;
}

class ScnMapTest : public ScenarioTest {
protected:
    // The base set-up runs first, then the statics are reset, because a preceding test may have
    // left calls and answers in them.
    void SetUp() override
    {
        ScenarioTest::SetUp();
        mapCalls().clear();
        answers().fill(0);
        Plugin& plugins = db.plugins;
        plugins.calls[Plugin::kGridDraw].bindFunction(recordCall<Plugin::kGridDraw>);
        plugins.calls[Plugin::kScenDraw].bindFunction(recordCall<Plugin::kScenDraw>);
        plugins.calls[Plugin::kExtraDraw].bindFunction(recordCall<Plugin::kExtraDraw>);
        plugins.calls[Plugin::kGfxDraw].bindFunction(recordCall<Plugin::kGfxDraw>);
        plugins.calls[Plugin::kOvrlyDraw].bindFunction(recordCall<Plugin::kOvrlyDraw>);
        plugins.calls[Plugin::kEntDraw].bindFunction(recordCall<Plugin::kEntDraw>);
        plugins.calls[Plugin::kPlanDraw].bindFunction(recordCall<Plugin::kPlanDraw>);
        plugins.calls[Plugin::kEditor3D].bindFunction(recordCall<Plugin::kEditor3D>);
        // A selected routine with one bound object: one notify call per pass.
        routine.bindCalls(nullptr, recordValidation);
        routine.bindings.push_back({});
        // The selection holds the address of a fixture member, so TearDown has to empty it before
        // that member is destroyed.
        db.validation.selected = {&routine};
        TerrainRep& area = *scenario.terrain;
        // With this centre and an 800 by 600 area, the map position (1000, 2000) falls on pixel
        // (400, 300). Most pointing and placing tests rely on that pair of numbers.
        area.setCentre(WCoord(WC_XYZ, 1000.0, 2000.0, 0.0));
        area.setSize(800, 600);
        // The terrain keeps mainView as its own view. Tests that draw to view.draw can therefore
        // tell which calls use the drawing object passed in and which use the terrain's.
        area.setView(&mainView);
        scenario.mapFocus = ScnRep::kFocusTerrain;
    }
    void TearDown() override
    {
        // Every slot is unloaded, not just the eight bound in SetUp, so slots that a test bound
        // again are covered too.
        for (PlugFunc& call : db.plugins.calls)
            call.unload();
        db.validation.selected.clear();
        ScenarioTest::TearDown();
    }

    // A design entity at the map position.
    EntRep* at(const char* text, double x, double y)
    {
        EntRep* entity = add(scenario, text);
        // The position is set after the add, so it replaces whatever position the entity had on
        // joining the scenario.
        entity->rec->setX(x);
        entity->rec->setY(y);
        return entity;
    }
    // The calls made since the last look, then forgotten.
    static std::vector<MapCall> taken()
    {
        std::vector<MapCall> made = mapCalls();
        mapCalls().clear();
        return made;
    }
    // The calls of one slot made since the last look.
    static std::vector<MapCall> takenOf(int slot)
    {
        // taken() empties the whole record, so calls of the other slots are lost as well. A test
        // that needs two slots from one action must call taken() once and sort the calls itself.
        std::vector<MapCall> found;
        for (const MapCall& c : taken())
            if (c.slot == slot)
                found.push_back(c);
        return found;
    }

    // The database belongs to the base fixture, so it is already constructed when the scenario
    // takes its address.
    ScnRep scenario{&db};
    Draw mainView{"main"};
    RecordedDraw view;
    ValidFunc routine;
};

// ---------------------------------------------------------------------------------------
// drawMap

TEST_F(ScnMapTest, APlanFrameCallsThePluginsInOrderThenDrawsTheEntitiesWithOwnerAndRecord)
{
    EntRep* tank = at("Tank", 1000, 2000);
    EntRep* jeep = at("Jeep", 1100, 2000);
    EntRep* loose = at("Loose", 900, 2000);
    // By name Loose would come between Jeep and Tank, so its absence from the expected calls is
    // due to the missing owner and not to its place in the list.
    loose->owner = nullptr;
    Draw& draw = view.draw;
    // Each of these two panels brings its own overlay pass: the overview panel gives code 2 and
    // the scale panel code 7.
    draw.overviewPanel.shown = 1;
    draw.scalePanel.shown = 1;
    scenario.drawMap(&draw);
    void* s = &scenario;
    // The order matters as much as the contents. The extra-draw slot receives mainView, the
    // terrain's view, while the other calls receive the drawing object given to drawMap. Entity
    // calls carry the entity as data, not the scenario.
    const std::vector<MapCall> expected = {
        {Plugin::kGridDraw, &draw, s, 0}, {Plugin::kScenDraw, &draw, s, 0},  {Plugin::kOvrlyDraw, &draw, s, 2},
        {Plugin::kOvrlyDraw, &draw, s, 7}, {kValidation, &draw, nullptr, 0}, {Plugin::kGfxDraw, &draw, s, 0},
        {Plugin::kExtraDraw, &mainView, s, 0}, {Plugin::kEntDraw, &draw, jeep, 0}, {Plugin::kEntDraw, &draw, tank, 0},
    };
    EXPECT_EQ(taken(), expected) << "entities in list order (sorted by name); one without an owner is not drawn";
    EXPECT_TRUE(view.gl.texts.empty()) << "an unlocked scenario shows no label";
}

// Without the grid and entity plug-ins and without terrain layers, the plan shows the terrain's
// extent with the cross grid and each entity as a circle with a tick towards its heading and
// its name; the fitted view shows every entity.
TEST_F(ScnMapTest, WithoutPluginsThePlanShowsTheGridAndEachEntityTowardsItsHeading)
{
    // Binding null takes away the recorders from SetUp, so the scenario has to fall back on its
    // own drawing of the grid and the entities.
    db.plugins.calls[Plugin::kGridDraw].bindFunction(nullptr);
    db.plugins.calls[Plugin::kEntDraw].bindFunction(nullptr);
    db.options.gridType = 1;
    EntRep* north = at("North", 1250, 2300);
    EntRep* east = at("East", 1700, 2600);
    // Headings are in radians, clockwise from north: 0 gives a tick of (0, 16) and a quarter turn
    // gives (16, 0).
    east->rec->setHeading(static_cast<float>(M_PI / 2));
    TerrainRep& area = *scenario.terrain;
    scenario.fitViewToEntities();
    EXPECT_GT(area.getZoom(), 1.0f);
    scenario.drawMap(&view.draw);

    struct Tick {
        EntRep* entity;
        float dx, dy;
    };
    for (const Tick& tick : {Tick{north, 0, 16}, Tick{east, 16, 0}}) {
        const float x = area.toScreenX(tick.entity->rec->x());
        const float y = area.toScreenY(tick.entity->rec->y());
        EXPECT_TRUE(x >= 0 && x < area.width && y >= 0 && y < area.height) << tick.entity->name;
        bool found = false;
        // A tick is found by its start, within one pixel of the entity's position rounded down,
        // and by its direction, within half a pixel. Among many other lines this picks the one
        // that belongs to the entity.
        for (const GlRecorder::Shape& line : view.lines())
            found = found || (std::abs(line.vertices[0].x - std::floor(x)) < 1 && std::abs(line.vertices[0].y - std::floor(y)) < 1
                              && std::abs(line.vertices[1].x - line.vertices[0].x - tick.dx) < 0.5f
                              && std::abs(line.vertices[1].y - line.vertices[0].y - tick.dy) < 0.5f);
        EXPECT_TRUE(found) << tick.entity->name;
        bool named = false;
        for (const GlRecorder::Text& text : view.gl.texts)
            named = named || text.text == tick.entity->name;
        EXPECT_TRUE(named) << tick.entity->name;
    }
    // 11 by 11 crossings of the 1000 m grid on the 10 km terrain, two strokes each, in the grid
    // colour.
    const auto strokes = std::count_if(view.gl.shapes.begin(), view.gl.shapes.end(), [](const GlRecorder::Shape& shape) {
        // Only the red component is compared: 0x88 / 255 is about 0.533, and the tolerance of 0.01
        // absorbs float rounding.
        return shape.mode == GL_LINES && std::abs(shape.color[0] - 0x88 / 255.0f) < 0.01f;
    });
    // Ten intervals of 1000 m have 11 grid positions on each axis, which gives 121 crossings and
    // 242 strokes.
    EXPECT_EQ(strokes, 11 * 11 * 2);
}

TEST_F(ScnMapTest, TheOverlayPassesFollowTheViewModeAndTheOverlays)
{
    struct Case {
        int viewMode, overview, vertical, lineOfSight;
        std::vector<int> codes;
    };
    // In view mode 0 the overview adds code 2, the vertical scale 7 and the line of sight 10. With
    // all three shown the result is {2, 10}: the line of sight takes the place of the vertical
    // scale. View modes 1 and 3 get no overlay pass, whatever is shown.
    const Case cases[] = {
        {0, 0, 0, 0, {}},          {0, 1, 0, 0, {2}},     {0, 0, 1, 0, {7}}, {0, 1, 1, 1, {2, 10}},
        {0, 0, 0, 1, {10}},        {3, 1, 1, 0, {}},      {1, 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        Draw& draw = view.draw;
        draw.viewMode = c.viewMode;
        draw.overviewPanel.shown = c.overview;
        draw.scalePanel.shown = c.vertical;
        draw.profilePanel.shown = c.lineOfSight;
        scenario.drawMap(&draw);
        std::vector<int> codes;
        // takenOf empties the record in every round, so the codes of one case do not run into the
        // next.
        for (const MapCall& call : takenOf(Plugin::kOvrlyDraw))
            codes.push_back(call.code);
        EXPECT_EQ(codes, c.codes) << c.viewMode << c.overview << c.vertical << c.lineOfSight;
    }
}

TEST_F(ScnMapTest, WhileRunningTheCallbacksGet35AndTheRuntimePlayersAreDrawn)
{
    at("Tank", 1000, 2000);
    // The player goes straight into the runtime list and not into the design entities, so the two
    // sources can be told apart by pointer.
    auto* player = new EntRep(&scenario, 14);
    scenario.runtimePlayers.addElem(player, MULTIPLE);
    setRunState(4);
    scenario.drawMap(&view.draw);
    // The calls are taken before the run state is put back, so they belong to the running frame
    // alone.
    std::vector<MapCall> made = taken();
    setRunState(2);
    // The callback that gets code 0 in a design frame gets 35 here. Only its presence is checked,
    // not its place in the order.
    EXPECT_NE(std::find(made.begin(), made.end(), MapCall{kValidation, &view.draw, nullptr, 35}), made.end());
    std::vector<void*> drawn;
    for (const MapCall& c : made)
        if (c.slot == Plugin::kEntDraw)
            drawn.push_back(c.data);
    EXPECT_EQ(drawn, std::vector<void*>{player}) << "the runtime players, not the design entities";
}

TEST_F(ScnMapTest, WithAllEntitiesClearedOnlyTheEntitiesAreLeftOut)
{
    at("Tank", 1000, 2000);
    scenario.drawMap(&view.draw);
    const size_t withEntities = taken().size();
    scenario.displayFlags[ScnRep::kAllEntities] = 0;
    scenario.drawMap(&view.draw);
    const std::vector<MapCall> made = taken();
    // There is one entity, so exactly one call must go missing. A larger drop would mean that the
    // flag also switched off the grid, the graphics or the callbacks.
    EXPECT_EQ(made.size(), withEntities - 1);
    for (const MapCall& c : made)
        EXPECT_NE(c.slot, Plugin::kEntDraw);
}

TEST_F(ScnMapTest, ALockedScenarioShowsItsLabelAtTheUpperLeft)
{
    scenario.Base::locked = 1;
    // A fixed character width makes the size of the label's box predictable.
    view.gl.charWidth = 6;
    scenario.drawMap(&view.draw);
    ASSERT_EQ(view.gl.texts.size(), 1u);
    const GlRecorder::Text& label = view.gl.texts[0];
    EXPECT_EQ(label.text, " Locked! ");
    EXPECT_EQ(label.x, 10.0f);
    EXPECT_EQ(label.y, 56.0f);
    EXPECT_EQ(label.font, 4);
    EXPECT_EQ(std::vector<float>(label.color, label.color + 3), (std::vector<float>{1.0f, 1.0f, 0.0f}));
    ASSERT_EQ(view.gl.boxes.size(), 1u);
    const GlRecorder::Box& box = view.gl.boxes[0];
    // The label has 9 characters, spaces included, so it is 9 * 6 = 54 pixels wide. Starting at x
    // 10 with a margin of 4 on both sides, the box runs from 6 to 68. Vertically it runs from 4
    // below the text's y of 56 to 12 above it in value, 52 to 68.
    EXPECT_EQ(std::vector<int>({box.x0, box.y0, box.x1, box.y1}), (std::vector<int>{6, 52, 10 + 9 * 6 + 4, 68}));
    EXPECT_EQ(std::vector<float>(box.color, box.color + 3), (std::vector<float>{0.7f, 0.0f, 0.0f}));
}

// ---------------------------------------------------------------------------------------
// pointedBy, moves and notices

TEST_F(ScnMapTest, NothingIsPointedInTheFocusValuesWithoutEntities)
{
    EntRep* tank = at("Tank", 1000, 2000);
    // The tank lies exactly under the point asked for, so a null answer here can come only from
    // the focus.
    for (int focus : {2, 3, 8, 9, 10, 11}) {
        scenario.mapFocus = focus;
        EXPECT_EQ(scenario.pointedBy(400, 300, 0), nullptr) << focus;
    }
    for (int focus : {0, 1}) {
        scenario.mapFocus = focus;
        EXPECT_EQ(scenario.pointedBy(400, 300, 0), tank) << focus;
    }
}

TEST_F(ScnMapTest, TheLastEntityIsHitFirstAndASelectedOneMayBeHitByItsPlugin)
{
    // Alpha and Bravo share one position, so the search order alone decides, and Bravo comes later
    // in the list sorted by name.
    EntRep* first = at("Alpha", 1000, 2000);
    EntRep* last = at("Bravo", 1000, 2000);
    EXPECT_EQ(scenario.pointedBy(400, 300, 0), last);
    // Zulu is last in the list but far from the point, so it can be hit only through its plug-in's
    // answer.
    EntRep* far = at("Zulu", 5000, 5000);
    struct Case {
        int selected, answer;
        Base* expected;
    };
    // Answers 11 and 13 from the plug-in count as a hit on Zulu. Answer 12 does not, and the
    // search goes on to Bravo. In the last case Zulu is not selected, so the 13 is never asked for
    // and Bravo is hit again.
    for (const Case& c : {Case{1, 11, far}, Case{1, 13, far}, Case{1, 12, last}, Case{0, 13, last}}) {
        far->selected = static_cast<int16_t>(c.selected);
        answers()[Plugin::kEntDraw] = c.answer;
        mapCalls().clear();
        EXPECT_EQ(scenario.pointedBy(400, 300, 0), c.expected) << c.selected << " " << c.answer;
        std::vector<MapCall> asked = takenOf(Plugin::kEntDraw);
        EXPECT_EQ(asked.size(), size_t(c.selected)) << "only a selected entity asks its plug-in";
        if (!asked.empty()) {
            EXPECT_EQ(asked[0], (MapCall{Plugin::kEntDraw, &mainView, far, 27}));
        }
    }
    far->selected = 0;
    answers()[Plugin::kEntDraw] = 0;
    first->selected = 1;
    EXPECT_EQ(scenario.pointedBy(10, 10, 0), nullptr);
    EXPECT_EQ(first->selected, 1) << "a miss leaves the selection";
}

TEST_F(ScnMapTest, APlanWithPointsIsAskedAfterTheEntitysOwnTest)
{
    EntRep* tank = at("Tank", 5000, 5000);
    tank->newPlanPoint(new PlanPoint);
    // Answer 12 is a hit when it comes from the plan's plug-in, although the same number from the
    // entity's plug-in is a miss. The tank itself is far from the point, so the hit comes from its
    // plan.
    answers()[Plugin::kPlanDraw] = 12;
    EXPECT_EQ(scenario.pointedBy(400, 300, 0), tank);
    EXPECT_EQ(takenOf(Plugin::kPlanDraw), (std::vector<MapCall>{{Plugin::kPlanDraw, &mainView, tank, 27}}));
}

TEST_F(ScnMapTest, InThe3DEditorThePluginPicks)
{
    mainView.viewMode = Draw::kEditorView;
    EntRep* tank = at("Tank", 5000, 5000);
    EntRep* jeep = at("Jeep", 5000, 5000);
    auto* point = new PlanPoint;
    jeep->newPlanPoint(point);
    // A nonzero answer tells the scenario to read what was picked from the view's pick fields. The
    // entities' own positions play no part, and both stand away from the point asked for.
    answers()[Plugin::kEditor3D] = 1;
    mainView.pick.object = tank;
    mainView.pick.objectType = 14;
    EXPECT_EQ(scenario.pointedBy(1, 1, 0), tank);
    EXPECT_EQ(takenOf(Plugin::kEditor3D), (std::vector<MapCall>{{Plugin::kEditor3D, &mainView, &scenario, 1}}));
    // Type 93 marks the picked object as a plan point. The scenario then selects the point, marks
    // its plan as having a selected point and returns the entity that holds the plan.
    mainView.pick.object = point;
    mainView.pick.objectType = 93;
    EXPECT_EQ(scenario.pointedBy(1, 1, 0), jeep) << "a plan point answers its entity";
    EXPECT_EQ(point->selected, 1);
    EXPECT_EQ(jeep->plan->pointSelected, 1);

    answers()[Plugin::kEditor3D] = 0;
    // When the plug-in picks nothing, mode 1118 keeps the current selection and mode 0 clears it.
    // The tank is selected anew in each round, so the rounds do not depend on each other.
    for (int mode : {1118, 0}) {
        tank->select(1);
        EXPECT_EQ(scenario.pointedBy(1, 1, mode), nullptr);
        EXPECT_EQ(tank->selected >= 1, mode == 1118) << mode;
    }
}

TEST_F(ScnMapTest, MoveEntitiesMovesTheSelectedOrAllInTheActiveFocus)
{
    EntRep* tank = at("Tank", 1000, 2000);
    EntRep* jeep = at("Jeep", 1000, 2000);
    tank->select(1);
    // Pixels become map units by dividing by the terrain's scale. The zoom is 1 here; with another
    // zoom it would join the divisor, as in the test of the stored view.
    const double step = 10.0 / scenario.terrain->scale;
    scenario.moveEntities(10, 0, kSelectedOnly);
    EXPECT_DOUBLE_EQ(tank->rec->x(), 1000 + step);
    EXPECT_DOUBLE_EQ(jeep->rec->x(), 1000);
    // kAnyType moves both entities, so the tank has now moved twice and the jeep once.
    scenario.moveEntities(10, 0, kAnyType);
    EXPECT_DOUBLE_EQ(tank->rec->x(), 1000 + 2 * step);
    EXPECT_DOUBLE_EQ(jeep->rec->x(), 1000 + step);
    scenario.mapFocus = ScnRep::kFocusWinds;
    scenario.moveEntities(10, 0, kAnyType);
    EXPECT_DOUBLE_EQ(jeep->rec->x(), 1000 + step) << "no entity moves in the winds' focus";
}

TEST_F(ScnMapTest, NoticesGoToTheScenarioOrEditorPluginAndTheCallbacks)
{
    // Both slots answer 5 while notifyPlugins must still return 0, which shows that a plug-in's
    // answer is not passed back to the caller.
    answers()[Plugin::kScenDraw] = 5;
    answers()[Plugin::kEditor3D] = 5;
    for (int mode : {Draw::kPlanView, Draw::kEditorView}) {
        view.draw.viewMode = mode;
        EXPECT_EQ(scenario.notifyPlugins(&view.draw, 27), 0);
        const int slot = mode == Draw::kEditorView ? Plugin::kEditor3D : Plugin::kScenDraw;
        EXPECT_EQ(taken(), (std::vector<MapCall>{{slot, &view.draw, &scenario, 27}, {kValidation, &view.draw, nullptr, 27}}));
    }
}

// ---------------------------------------------------------------------------------------
// Placing, reprojection, resize, scale and view

TEST_F(ScnMapTest, AnEntityPlacedAtTheScreenCentreStandsAtTheTerrainCentreSelectedAlone)
{
    // An entity selected beforehand is needed to see that placing a new one clears the old
    // selection.
    EntRep* other = at("Other", 0, 0);
    other->select(1);
    auto* tank = new EntRep(&scenario, 14);
    tank->copyName("Tank", 0);
    scenario.addEntityAt(tank, 400, 300, 1);
    EXPECT_DOUBLE_EQ(tank->rec->x(), 1000);
    EXPECT_DOUBLE_EQ(tank->rec->y(), 2000);
    EXPECT_EQ(tank->selected, 1);
    EXPECT_EQ(other->selected, 0);
    EXPECT_EQ(scenario.countSelected(14), 1);
}

TEST_F(ScnMapTest, InThe3DEditorThePluginPlacesTheEntityFittedToTheTerrain)
{
    mainView.viewMode = Draw::kEditorView;
    scenario.terrain->setAltitudeSource([](double, double) { return 50.0; });
    // The scenario writes the screen point into the view's pick fields before the call, and the
    // plug-in writes the map position back into them. Returning 1 says that a position was found.
    db.plugins.calls[Plugin::kEditor3D].bindFunction([](Draw* draw, void*, int code) {
        if (code == kGroundQuery)
            return 0;
        mapCalls().push_back({Plugin::kEditor3D, draw, nullptr, code});
        EXPECT_EQ(draw->pick.screenX, 120);
        EXPECT_EQ(draw->pick.screenY, 80);
        draw->pick.x = 1500.0;
        draw->pick.y = 2500.0;
        return 1;
    });
    // The ground is flat at 50 and the plug-in leaves the altitude alone. A picked altitude of 80
    // is kept, while 20 is raised to 50.
    for (double altitude : {80.0, 20.0}) {
        mainView.pick.altitude = altitude;
        auto* tank = new EntRep(&scenario, 14);
        scenario.addEntityAt(tank, 120, 80, 1);
        EXPECT_DOUBLE_EQ(tank->rec->x(), 1500);
        EXPECT_DOUBLE_EQ(tank->rec->y(), 2500);
        EXPECT_DOUBLE_EQ(tank->rec->z(), altitude < 50 ? 50 : altitude) << "never below the ground";
        EXPECT_EQ(takenOf(Plugin::kEditor3D), (std::vector<MapCall>{{Plugin::kEditor3D, &mainView, nullptr, 33}}));
    }
}

TEST_F(ScnMapTest, ALockedScenarioRefusesAnEntityPlacedOnTheMap)
{
    scenario.Base::locked = 1;
    // A local entity will do because a locked scenario does not take it in. If it were added, the
    // list would hold a pointer to an object that ends with the test.
    EntRep tank(&scenario, 14);
    scenario.addEntityAt(&tank, 400, 300, 1);
    EXPECT_EQ(scenario.entities.nbElem(), 0);
    EXPECT_EQ(tank.selected, 0);
}

TEST_F(ScnMapTest, ReprojectRecomputesBySpritesOrByTheMapAndTellsTheGraphicsPlugins)
{
    WebMapRep& web = scenario.terrain->webMap;
    web.enabled = 1;
    // Both corners lie on the terrain's centre, so once the layer is recomputed its rectangle
    // starts at pixel (400, 300), which differs clearly from the initial 0.
    web.rootSouthWest = WCoord(WC_XYZ, 1000.0, 2000.0, 0.0);
    web.rootNorthEast = WCoord(WC_XYZ, 1000.0, 2000.0, 0.0);
    // No frame is being drawn, so the plug-ins get a null drawing object along with code 32.
    const std::vector<MapCall> told = {{Plugin::kGfxDraw, nullptr, &scenario, 32},
                                       {Plugin::kExtraDraw, nullptr, &scenario, 32}};
    scenario.mapFocus = ScnRep::kFocusSprites;
    scenario.reproject(1116);
    EXPECT_EQ(web.screenRect[0], 0.0f) << "the terrain is not redrawn for the sprites";
    EXPECT_EQ(taken(), told);
    scenario.mapFocus = ScnRep::kFocusTerrain;
    scenario.reproject(1116);
    EXPECT_EQ(web.screenRect[0], 400.0f) << "the terrain's layers follow the view";
    EXPECT_EQ(web.screenRect[1], 300.0f);
    EXPECT_EQ(taken(), told);
}

TEST_F(ScnMapTest, AResizeHandsThePluginsTheRectangleAndReprojects)
{
    // The callback must be a lambda without captures, so it can reach the list only if the list is
    // static.
    static std::vector<ViewRect> rects;
    rects.clear();
    auto keepRect = [](Draw* draw, void* data, int code) {
        EXPECT_EQ(draw, nullptr);
        EXPECT_EQ(code, 32);
        // The rectangle is copied during the call, so the checks below do not depend on how long
        // the caller keeps it.
        rects.push_back(*static_cast<ViewRect*>(data));
        return 0;
    };
    // These two slots no longer write to the shared record, so the final comparison sees just the
    // calls from the reprojection.
    db.plugins.calls[Plugin::kEditor3D].bindFunction(keepRect);
    db.plugins.calls[Plugin::kScenDraw].bindFunction(keepRect);
    scenario.resize(640, 480);
    ASSERT_EQ(rects.size(), 2u);
    for (const ViewRect& rect : rects) {
        EXPECT_EQ(rect.width, 640);
        EXPECT_EQ(rect.height, 480);
        EXPECT_EQ(rect.zoom, 1.0f);
    }
    EXPECT_EQ(scenario.terrain->width, 640);
    EXPECT_EQ(scenario.terrain->height, 480);
    // The centre follows the new size: 640 / 2 = 320.
    EXPECT_EQ(scenario.terrain->centreX, 320.0f);
    EXPECT_EQ(taken(), (std::vector<MapCall>{{Plugin::kGfxDraw, nullptr, &scenario, 32},
                                             {Plugin::kExtraDraw, nullptr, &scenario, 32}}));
}

TEST_F(ScnMapTest, TheVerticalScaleAndTheFocusReachTheTerrainAndTheDrawingObject)
{
    scenario.setVerticalScale(2.5f);
    EXPECT_EQ(scenario.verticalScale, 2.5f);
    EXPECT_EQ(scenario.terrain->verticalScale, 2.5f);
    EXPECT_EQ(mainView.verticalScale, 2.5f);
    // The setter also updates the view's focus. Tests that assign mapFocus directly change the
    // scenario alone.
    scenario.setMapFocus(ScnRep::kFocusRoads);
    EXPECT_EQ(scenario.mapFocus, ScnRep::kFocusRoads);
    EXPECT_EQ(mainView.mapFocus, ScnRep::kFocusRoads);
}

TEST_F(ScnMapTest, TheStoredViewComesBackFromTheFile)
{
    TerrainRep& area = *scenario.terrain;
    area.setZoom(2.0f);
    area.shiftX = -100.0f;
    scenario.saveView();
    EXPECT_EQ(scenario.viewStored, 1);
    // A shift of 100 pixels to the left moves the map position at the screen's centre to the east.
    // At zoom 2 that is 100 / (scale * 2) map units.
    EXPECT_DOUBLE_EQ(scenario.viewCentre.x, 1000 + 100 / (area.scale * 2.0));
    EXPECT_DOUBLE_EQ(scenario.viewCentre.y, 2000);
    EXPECT_EQ(scenario.viewZoom, 2.0f);
    ScnRep again(&db);
    FileOf file(record(scenario));
    ASSERT_EQ(again.load(file, kFormatVersion), 1);
    EXPECT_EQ(again.viewStored, 1);
    EXPECT_NEAR(again.viewCentre.x, scenario.viewCentre.x, 1e-5);
    EXPECT_NEAR(again.viewCentre.y, scenario.viewCentre.y, 1e-5);
    EXPECT_EQ(again.viewZoom, 2.0f);
}

TEST_F(ScnMapTest, LinkAppliesTheVerticalScaleAndArrangesTheEntities)
{
    EntRep* tank = at("Tank", 0, 0);
    tank->boxX = 700;
    // Assigning the field leaves the terrain and the view untouched, so the values found after
    // link() must have been passed on by it.
    scenario.verticalScale = 1.5f;
    scenario.link();
    EXPECT_EQ(scenario.terrain->verticalScale, 1.5f);
    EXPECT_EQ(mainView.verticalScale, 1.5f);
    EXPECT_EQ(tank->boxX, 50);
}

} // namespace
