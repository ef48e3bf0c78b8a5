/*
 * Tests how navigation items get onto the map and are found again by a click: drawing through a
 * plug-in call, projecting world positions to screen coordinates, and picking the item near a
 * point. Projection writes screen positions into the items and picking reads them, so projection
 * has to come first in use; the picking tests write these positions by hand instead. Both depend
 * on the current scenario, its map focus and the display mode of each kind. The fixture replaces
 * the global scenario pointer and the plug-in binding and puts both back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tests/navigation/flightplan/FlightFixture.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/RNavRep.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

template <class T>
T* append(DArray<T>& list)
{
    // The list gets the pointer and the caller keeps it to fill in the item, which is why the
    // fields can be set after the item was added.
    T* item = new T();
    list.addElem(item, MULTIPLE);
    return item;
}

// What the navigation drawing call was given, and what it answers.
struct RNavCall {
    int calls = 0;
    Draw* drawing = nullptr;
    void* data = nullptr;
    // The tests expect modes 0, 1 and 16, so -1 can't be mistaken for a mode that was passed.
    int mode = -1;
    int answer = 0;
};
// A global, because the plug-in slot is bound to a plain function that can't carry a test object.
// The fixture's destructor resets it, so the counts start from zero in each test.
RNavCall rnavCall;

int recordRNavCall(Draw* drawing, void* data, int mode)
{
    ++rnavCall.calls;
    rnavCall.drawing = drawing;
    rnavCall.data = data;
    rnavCall.mode = mode;
    return rnavCall.answer;
}

// The current scenario on the navigation tab over a flat terrain centred on Seattle, zoomed in
// and panned so that no offset is zero; every kind always shown.
class RNavMapTest : public ::testing::Test {
public:
    RNavMapTest() : previous_(currentScenario)
    {
        scenario.mapFocus = ScnRep::kFocusRNav;
        scenario.terrain = std::make_unique<TerrainRep>();
        TerrainRep& t = terrain();
        t.setSize(800, 600);
        t.setCentre(WCoord(WC_LLA, 47.45, -122.3, 0));
        t.setSize(20000.0f, 20000.0f);
        t.setZoom(2.0f);
        // The two shifts differ in size and sign, so an offset that is left out, swapped or added
        // the wrong way changes the expected position. The zoom of 2 is the value that the
        // zoom-from tests count on.
        t.shiftX = 13.0f;
        t.shiftY = -7.0f;
        currentScenario = &scenario;
        for (RNavDisplay& display : db.settings.displays)
            display.symbolMode = 3;
    }
    ~RNavMapTest() override
    {
        // Both are global: a later test would otherwise reach a destroyed scenario or have its
        // drawing calls recorded here.
        currentScenario = previous_;
        database().plugins.calls[Plugin::kRNavDraw].bindFunction(nullptr);
        rnavCall = {};
    }
    TerrainRep& terrain() { return *scenario.terrain; }
    // The transform written out: offsets, scale, zoom and the y-direction factor.
    double screenX(double x)
    {
        const TerrainRep& t = terrain();
        // Worked out here in doubles and not by calling the terrain, so an error in the terrain's
        // own transform can't hide in the expected value. At the centre the first term is zero and
        // only the offsets remain.
        return (x - t.centre.x) * t.scale * t.zoom + (t.centreX + t.scrollX + t.shiftX);
    }
    double screenY(double y)
    {
        const TerrainRep& t = terrain();
        // As for x, with the additional factor verticalAspect on the scaled distance but not on
        // the offsets.
        return (y - t.centre.y) * t.scale * t.zoom * t.verticalAspect + (t.centreY + t.scrollY + t.shiftY);
    }
    // The tolerance of a hundredth of a pixel allows for the items keeping floats while the
    // expected values are doubles.
    void expectScreen(float x, float y, const WCoord& world)
    {
        EXPECT_NEAR(x, screenX(world.x), 1e-2);
        EXPECT_NEAR(y, screenY(world.y), 1e-2);
    }
    // A world position at an offset in metres from the terrain's centre.
    WCoord offset(double dx, double dy) { return WCoord(WC_XYZ, terrain().centre.x + dx, terrain().centre.y + dy, 0); }

    ScnRep scenario;
    RNavRep db;

private:
    ScnRep* previous_;
};

// ---------------------------------------------------------------------------------------
// Drawing through the plug-in call

TEST_F(RNavMapTest, TheNavigationCallIsMadeOnlyWhenShownAndHoldingContainers)
{
    // Only the address of this byte is used, as a recognisable drawing pointer. The recording
    // function stores it and never reads through it.
    char marker = 0;
    auto* drawing = reinterpret_cast<Draw*>(&marker);
    database().plugins.calls[Plugin::kRNavDraw].bindFunction(recordRNavCall);
    rnavCall.answer = 42;

    db.draw(drawing, 0);
    EXPECT_EQ(db.pickPlugin(drawing), 0) << "no container";
    EXPECT_EQ(rnavCall.calls, 0);

    // One container is enough for the call to be made, even with nothing in it. It is created
    // before hiding, so that in the next step the hidden flag alone holds the call back.
    db.makeGndRef();
    db.hidden = 1;
    db.draw(drawing, 0);
    EXPECT_EQ(db.pickPlugin(drawing), 0) << "hidden";
    EXPECT_EQ(rnavCall.calls, 0);

    db.hidden = 0;
    const struct {
        int mode;
    } modes[] = {{0}, {16}};
    for (const auto& row : modes) {
        db.draw(drawing, row.mode);
        EXPECT_EQ(rnavCall.drawing, drawing);
        // The plug-in gets the current scenario as its data, not the navigation database.
        EXPECT_EQ(rnavCall.data, &scenario);
        EXPECT_EQ(rnavCall.mode, row.mode);
    }
    EXPECT_EQ(db.pickPlugin(drawing), 42);
    EXPECT_EQ(rnavCall.mode, 1);
    // Two draws and one pick; the four attempts without a container or while hidden haven't
    // reached the plug-in.
    EXPECT_EQ(rnavCall.calls, 3);
}

TEST_F(RNavMapTest, TheSectionDrawsReleasesAndPicksThroughTheNavigationDatabase)
{
    char marker = 0;
    auto* drawing = reinterpret_cast<Draw*>(&marker);
    database().plugins.calls[Plugin::kRNavDraw].bindFunction(recordRNavCall);
    rnavCall.answer = 7;
    Navigation section;
    section.rnav.makeGeoRef();

    section.draw(drawing);
    // Drawing and releasing use the same plug-in call and differ only in the mode, 0 and 16.
    // Picking uses mode 1 and hands back the plug-in's answer.
    EXPECT_EQ(rnavCall.mode, 0);
    section.release(drawing);
    EXPECT_EQ(rnavCall.mode, 16);
    EXPECT_EQ(section.getAt(drawing), 7);
    EXPECT_EQ(rnavCall.mode, 1);
    EXPECT_EQ(rnavCall.calls, 3);

    // The section has its own database. The fixture made the kinds visible in db only, so navaids
    // have to be switched on here as well.
    section.rnav.settings.displays[DSP_NAVAIDS].symbolMode = 3;
    GeoRefNavaid* navaid = section.rnav.addNavaid("SEA", "K1");
    navaid->lat = 47.45;
    navaid->lon = -122.3;
    section.reproject(&terrain());
    expectScreen(navaid->link.screenX, navaid->link.screenY, flatAt(47.45, -122.3));
}

TEST_F(RNavMapTest, RunStopPutsBackTheItemsEditedDuringTheRun)
{
    Navigation section;
    GeoRefNavaid* navaid = section.rnav.addNavaid("SEA", "K1");
    navaid->frequency = 116.8f;
    // The backup has to be taken before the change, because its copy is what the end of the run
    // restores. Afterwards the list of backups is empty, so a second stop has nothing to put back.
    ASSERT_EQ(section.rnav.backupItem(navaid, RNAV_NAVAID), 1);
    navaid->frequency = 110.0f;
    section.runStop();
    EXPECT_FLOAT_EQ(navaid->frequency, 116.8f);
    EXPECT_EQ(section.rnav.backups.nbElem(), 0);
}

// ---------------------------------------------------------------------------------------
// Projection

TEST_F(RNavMapTest, PointItemsTakeTheTerrainsTransformAndWrapThroughItsPacificX)
{
    GeoRefNavaid* navaid = db.addNavaid("SEA", "K1");
    navaid->lat = 47.435372;
    navaid->lon = -122.309617;
    GeoRefWaypoint* waypoint = db.addWaypoint("ALDER", "K1");
    waypoint->lat = 47.5;
    waypoint->lon = -122.25;
    // The elevation has no part in the expected position, which comes from latitude and longitude
    // alone.
    waypoint->elevation = 120.0f;
    GndRefAirport* airport = db.addAirport("KSEA", "K1");
    airport->lat = 47.449167;
    airport->lon = -122.308083;
    db.project(&terrain());
    expectScreen(navaid->link.screenX, navaid->link.screenY, flatAt(navaid->lat, navaid->lon));
    expectScreen(waypoint->link.screenX, waypoint->link.screenY, flatAt(waypoint->lat, waypoint->lon));
    expectScreen(airport->link.screenX, airport->link.screenY, flatAt(airport->lat, airport->lon));

    // With the flag set, a western longitude is drawn one Earth circumference further east. The
    // screen value is then so large that a float holds it more coarsely, hence the tolerance of a
    // whole pixel.
    terrain().pacific = 1;
    db.project(&terrain());
    EXPECT_FLOAT_EQ(navaid->link.screenX, terrain().toScreenX(flatAt(navaid->lat, navaid->lon).x));
    EXPECT_NEAR(navaid->link.screenX, screenX(flatAt(navaid->lat, navaid->lon).x + TerrainRep::kEarthCircumference),
                1.0);
}

TEST_F(RNavMapTest, NothingIsProjectedWithoutTerrainOffTheNavigationTabOrForAKindNotShown)
{
    GeoRefNavaid* navaid = db.addNavaid("SEA", "K1");
    navaid->lat = 47.45;
    navaid->lon = -122.3;
    // Zero stands for "not projected" throughout this test. It works because the navaid starts at
    // zero and its true position does not fall there. Each step leaves a single condition unmet.
    db.project(nullptr);
    EXPECT_EQ(navaid->link.screenX, 0.0f);
    scenario.mapFocus = ScnRep::kFocusTerrain;
    db.project(&terrain());
    EXPECT_EQ(navaid->link.screenX, 0.0f);
    scenario.mapFocus = ScnRep::kFocusRNav;
    db.settings.displays[DSP_NAVAIDS].symbolMode = 1;
    db.settings.displays[DSP_NAVAIDS].zoomFrom = 3.0f;
    db.project(&terrain());
    EXPECT_EQ(navaid->link.screenX, 0.0f) << "zoom 2 below zoom-from 3";
    // Zoom-from equal to the current zoom of 2 is enough; the limit is inclusive.
    db.settings.displays[DSP_NAVAIDS].zoomFrom = 2.0f;
    db.project(&terrain());
    EXPECT_NE(navaid->link.screenX, 0.0f);
}

TEST_F(RNavMapTest, ARunwaysFarEndAndAHoldingsRacetrackAreProjected)
{
    GndRefRunway* runway = append(db.makeGndRef().runways);
    runway->lat = 47.46;
    runway->lon = -122.31;
    // The far end is given as a world position and is projected separately from the near end,
    // which comes from latitude and longitude.
    runway->farEnd = offset(300, -2500);
    GeoRefHolding* holding = db.addHolding("SEA", "K1");
    holding->link.world = offset(100, 200);
    holding->racetrack[0] = offset(1100, 200);
    holding->racetrack[1] = offset(1100, -3000);
    holding->racetrack[2] = offset(100, -3000);
    db.project(&terrain());

    expectScreen(runway->link.screenX, runway->link.screenY, flatAt(47.46, -122.31));
    expectScreen(runway->farScreen[0], runway->farScreen[1], runway->farEnd);
    expectScreen(holding->link.screenX, holding->link.screenY, holding->link.world);
    // The screen array holds four x, y pairs, starting with the fix and followed by the three
    // racetrack points. Corner 2, for example, is in elements 4 and 5.
    const WCoord corners[] = {holding->link.world, holding->racetrack[0], holding->racetrack[1], holding->racetrack[2]};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectScreen(holding->screen[2 * i], holding->screen[2 * i + 1], corners[i]);
    }
}

TEST_F(RNavMapTest, ALegsLabelSitsHalfwayToTheNextLegTurnedAlongTheSegment)
{
    const struct {
        const char* what;
        double dx, dy;
        // The angles are those of the direction from the next leg back to this one: a next leg to
        // the east gives 180 and one to the west gives 0.
        float angle;
    } rows[] = {
        {"east", 1000, 0, 180.0f}, {"north", 0, 1000, -90.0f}, {"west", -1000, 0, 0.0f}, {"south", 0, -1000, 90.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Removes the airway of the previous direction, so each row is tested with two legs only.
        db.clear();
        AirRefEnroute* airway = append(db.makeAirways().enroutes);
        AirRefRouteLeg* a = append(airway->legs);
        AirRefRouteLeg* b = append(airway->legs);
        a->link.world = offset(0, 0);
        b->link.world = offset(row.dx, row.dy);
        db.project(&terrain());
        expectScreen(b->link.screenX, b->link.screenY, b->link.world);
        // The label belongs to the leg where the segment starts. It lies at the middle of the two
        // screen points, moved by 2 pixels in x and in y.
        EXPECT_NEAR(a->link.labelX, (a->link.screenX + b->link.screenX) / 2 + 2, 1e-3);
        EXPECT_NEAR(a->link.labelY, (a->link.screenY + b->link.screenY) / 2 + 2, 1e-3);
        EXPECT_NEAR(a->link.labelAngle, row.angle, 1e-2);
    }
}

TEST_F(RNavMapTest, ARegionsOutlineStartsABlockWhereItsPointNumbersDrop)
{
    RNavRegion* region = append(db.makeSpaces().regions);
    // Deliberately far from the outline: the projection must replace this position with one
    // derived from the points.
    region->link.world = offset(5000, 5000);
    const struct {
        std::int16_t number;
        // The numbers run 1, 2, 3 and then drop to 1, so the expected blocks have three and two
        // points.
        double dx, dy;
    } points[] = {{1, 0, 0}, {2, 900, 0}, {3, 900, 600}, {1, -400, -400}, {2, -800, -400}};
    for (const auto& p : points) {
        RNavSpacePoint* point = append(region->points);
        point->number = p.number;
        point->position = offset(p.dx, p.dy);
    }
    // A point without a boundary position stands at its arc origin.
    region->points[4]->position = WCoord(WC_XYZ, 0, 0, 0);
    // With the position at zero, the arc origin supplies the same place that the table gives for
    // this point, so the expected outline doesn't change.
    region->points[4]->arcOrigin = offset(-800, -400);

    // The second pass shows that the outline is rebuilt and not added to: there are still two
    // blocks.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        db.project(&terrain());
        ASSERT_EQ(region->outline.nbElem(), 2);
        const float* first = region->outline[0];
        const float* second = region->outline[1];
        // A block is a flat array of floats: the number of points, then x and y for each. Point i
        // is therefore at 1 + 2i and 2 + 2i, and the second point of a block at 3 and 4.
        ASSERT_EQ(first[0], 3.0f);
        ASSERT_EQ(second[0], 2.0f);
        for (int i = 0; i < 3; ++i)
            expectScreen(first[1 + 2 * i], first[2 + 2 * i], offset(points[i].dx, points[i].dy));
        expectScreen(second[3], second[4], offset(-800, -400));
        // The mean of the first block alone: (0 + 900 + 900) / 3 = 600 and (0 + 0 + 600) / 3 =
        // 200. The points of the second block don't count.
        const WCoord mean = offset(600, 200);
        expectScreen(region->link.screenX, region->link.screenY, mean);
    }

    // Fewer points later: the blocks follow.
    region->points.delElem(4, -1);
    // The higher index is removed first, so that index 3 still means the same point. What is left
    // is 1, 2, 3, a single block.
    region->points.delElem(3, -1);
    db.project(&terrain());
    EXPECT_EQ(region->outline.nbElem(), 1);
}

// ---------------------------------------------------------------------------------------
// Picking

// One item of a kind with its screen data laid by hand about (100, 100).
class RNavPickTest : public RNavMapTest {
public:
    static constexpr float kX = 100.0f, kY = 100.0f;

    // The navaid at (x, y), its link marked or not.
    GeoRefNavaid* navaidAt(float x, float y, std::int16_t mark = 0)
    {
        GeoRefNavaid* navaid = append(db.makeGeoRef().navaids);
        navaid->link.screenX = x;
        navaid->link.screenY = y;
        // Set directly on the link, without selecting the item in the database, to test the mode
        // that shows marked items only.
        navaid->link.highlight = mark;
        return navaid;
    }
    // A horizontal runway from (kX, kY + off) to (kX + 200, kY + off), clicked at its middle.
    GndRefRunway* runwayBelow(float off)
    {
        GndRefRunway* runway = append(db.makeGndRef().runways);
        // The ends lie 100 pixels to either side of kX. A click at (kX, kY) is therefore off
        // pixels from the segment but far from both ends, so only the distance to the line can
        // give a hit.
        runway->link.screenX = kX - 100;
        runway->link.screenY = kY + off;
        runway->farScreen[0] = kX + 100;
        runway->farScreen[1] = kY + off;
        return runway;
    }
    // Legs from (kX - 100, kY + off) rightwards, one per leg.
    template <class Leg>
    void legsBelow(DArray<Leg>& legs, int count, float off)
    {
        for (int i = 0; i < count; ++i) {
            Leg* leg = append(legs);
            // The legs are 200 pixels apart, so the click falls in the middle of the first
            // segment. A single leg forms no segment and can't be hit.
            leg->link.screenX = kX - 100 + 200 * i;
            leg->link.screenY = kY + off;
        }
    }
    template <class Space>
    void outlineBelow(Space& space, float off)
    {
        // Five floats: the number of points and two x, y pairs, laid out as the projection writes
        // a block. The outline receives the pointer, and it isn't freed here.
        auto* block = static_cast<float*>(std::malloc(5 * sizeof(float)));
        const float points[] = {2, kX - 100, kY + off, kX + 100, kY + off};
        std::memcpy(block, points, sizeof points);
        space.outline.addElem(block, MULTIPLE);
    }
};

TEST_F(RNavPickTest, TheFirstShownKindNearEnoughIsSelected)
{
    using Build = void (*)(RNavPickTest&);
    const struct {
        const char* what;
        int display;
        // Mode 1 shows a kind from its zoom-from upwards, mode 2 only where the link is marked,
        // mode 3 always. The loop sets the other kinds to 0, not shown.
        int mode;
        float zoom;
        Build build;
        // The expected kind after the click. The limits are exclusive: a navaid is hit at 7.9
        // pixels but not at 8, a runway at 4.9 but not at 5, an airway at 9.9, while an approach
        // is missed at 10.
        int selected;
    } rows[] = {
        {"navaid 5 px, zoom 2 over zoom-from 1", DSP_NAVAIDS, 1, 2.0f, [](RNavPickTest& t) { t.navaidAt(kX + 5, kY); },
         RNAV_NAVAID},
        {"navaid 5 px, zoom 0.5 under zoom-from 1", DSP_NAVAIDS, 1, 0.5f,
         [](RNavPickTest& t) { t.navaidAt(kX + 5, kY); }, RNAV_NONE},
        {"navaid 8 px", DSP_NAVAIDS, 3, 1.0f, [](RNavPickTest& t) { t.navaidAt(kX + 8, kY); }, RNAV_NONE},
        {"navaid 7.9 px", DSP_NAVAIDS, 3, 1.0f, [](RNavPickTest& t) { t.navaidAt(kX, kY - 7.9f); }, RNAV_NAVAID},
        {"on select, unmarked", DSP_NAVAIDS, 2, 1.0f, [](RNavPickTest& t) { t.navaidAt(kX, kY); }, RNAV_NONE},
        {"on select, marked", DSP_NAVAIDS, 2, 1.0f, [](RNavPickTest& t) { t.navaidAt(kX, kY, 1); }, RNAV_NAVAID},
        {"runway 4.9 px from its segment", DSP_RUNWAYS, 3, 1.0f, [](RNavPickTest& t) { t.runwayBelow(-4.9f); },
         RNAV_RUNWAY},
        {"runway 5 px from its segment", DSP_RUNWAYS, 3, 1.0f, [](RNavPickTest& t) { t.runwayBelow(5.0f); },
         RNAV_NONE},
        {"airway 9.9 px", DSP_ENROUTES, 3, 1.0f,
         [](RNavPickTest& t) { t.legsBelow(append(t.db.makeAirways().enroutes)->legs, 2, 9.9f); }, RNAV_ENROUTE},
        {"airway of one leg", DSP_ENROUTES, 3, 1.0f,
         [](RNavPickTest& t) { t.legsBelow(append(t.db.makeAirways().enroutes)->legs, 1, 0.0f); }, RNAV_NONE},
        {"star 9.9 px", DSP_STARS, 3, 1.0f,
         [](RNavPickTest& t) { t.legsBelow(append(t.db.makeAirways().stars)->legs, 3, -9.9f); }, RNAV_STAR},
        {"approach 10 px", DSP_APPROACHES, 3, 1.0f,
         [](RNavPickTest& t) { t.legsBelow(append(t.db.makeAirways().approaches)->legs, 2, 10.0f); }, RNAV_NONE},
        {"restrictive area", DSP_RESTRICTS, 3, 1.0f,
         [](RNavPickTest& t) { t.outlineBelow(*append(t.db.makeSpaces().restricts), 9.0f); }, RNAV_RESTRICT},
        {"UIR region by its class", DSP_REGIONS, 3, 1.0f,
         [](RNavPickTest& t) {
             RNavRegion* region = append(t.db.makeSpaces().regions);
             // A region is reported under its class code and not under the general kind for
             // regions.
             region->classCode = kRegionUir;
             t.outlineBelow(*region, 3.0f);
         },
         kRegionUir},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        db.clear();
        // With the other kinds switched off, a hit can only come from the kind under test.
        for (RNavDisplay& display : db.settings.displays)
            display.symbolMode = 0;
        db.settings.displays[row.display].symbolMode = static_cast<std::int16_t>(row.mode);
        row.build(*this);
        EXPECT_EQ(db.pick(int(kX), int(kY), row.zoom), row.selected != RNAV_NONE ? 1 : 0);
        EXPECT_EQ(db.selectedKind(), row.selected);
    }
}

TEST_F(RNavPickTest, KindsAreTriedInTheMapsOrderAfterTheSelectionIsCleared)
{
    // The waypoint is added first and lies on the same spot as the navaid. That the navaid is
    // still chosen shows that the order of kinds decides, not the order of adding.
    GeoRefWaypoint* waypoint = append(db.makeGeoRef().waypoints);
    waypoint->link.screenX = kX;
    waypoint->link.screenY = kY;
    GeoRefNavaid* navaid = navaidAt(kX, kY);
    ASSERT_EQ(db.pick(int(kX), int(kY), 1.0f), 1);
    EXPECT_EQ(db.selected(), navaid);
    EXPECT_EQ(db.selectedKind(), RNAV_NAVAID);
    EXPECT_EQ(navaid->link.highlight, 1);

    // Switching the navaids off lets the waypoint behind them be picked. The navaid must lose its
    // highlight, although it can no longer be clicked.
    db.settings.switches[SW_NAVAIDS] = 0;
    ASSERT_EQ(db.pick(int(kX), int(kY), 1.0f), 1);
    EXPECT_EQ(db.selected(), waypoint);
    EXPECT_EQ(navaid->link.highlight, 0);

    EXPECT_EQ(db.pick(int(kX) + 50, int(kY), 1.0f), 0);
    EXPECT_EQ(db.selected(), nullptr);
    EXPECT_EQ(waypoint->link.highlight, 0);

    // Selected again so that there is something to clear: a click off the navigation tab finds
    // nothing but still drops the selection.
    db.select(waypoint, RNAV_WAYPOINT);
    scenario.mapFocus = ScnRep::kFocusTerrain;
    EXPECT_EQ(db.pick(int(kX), int(kY), 1.0f), 0);
    EXPECT_EQ(db.selected(), nullptr);
}

TEST_F(RNavPickTest, AHoldingIsPickedAtItsFixOrAlongEitherLeg)
{
    const struct {
        const char* what;
        int x, y;
        // The legs run along x = 100 and x = 150. x = 147 is 3 pixels from the outbound leg, x =
        // 125 is 25 pixels from both, and y = 209 is 9 pixels past the end of the inbound leg.
        bool hit;
    } rows[] = {{"fix", 103, 100, true},      {"inbound leg", 100, 150, true}, {"outbound leg", 147, 150, true},
                {"between the legs", 125, 150, false}, {"beyond the far end", 100, 209, false}};
    GeoRefHolding* holding = append(db.makeGeoRef().holdings);
    holding->link.screenX = 100;
    holding->link.screenY = 100;
    // Fix, B, C, E: the inbound leg E to the fix, the outbound leg B to C.
    const float screen[8] = {100, 100, 150, 100, 150, 200, 100, 200};
    std::memcpy(holding->screen, screen, sizeof screen);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(db.pick(row.x, row.y, 1.0f), row.hit ? 1 : 0);
        EXPECT_EQ(db.selected(), row.hit ? holding : nullptr);
    }
}

TEST_F(RNavPickTest, APressPicksAtTheMouseRecordAndTheTerrainsZoom)
{
    db.settings.displays[DSP_NAVAIDS].symbolMode = 1;
    db.settings.displays[DSP_NAVAIDS].zoomFrom = 3.0f;
    GeoRefNavaid* navaid = navaidAt(kX, kY);
    MouseRecord mouse{};
    // The mouse position has fractions while pick takes whole pixels. Either way of converting
    // stays within reach of the navaid, so the zoom decides the result.
    mouse.pos[0] = kX + 0.7f;
    mouse.pos[1] = kY + 0.7f;
    EXPECT_EQ(db.pickAt(mouse), 0) << "zoom 2 below zoom-from 3";
    terrain().setZoom(3.0f);
    EXPECT_EQ(db.pickAt(mouse), 1);
    EXPECT_EQ(db.selected(), navaid);
    // The zoom comes from the terrain of the current scenario. Without one there is no hit, and
    // the navaid picked just before is deselected; the fixture restores the pointer at the end.
    currentScenario = nullptr;
    EXPECT_EQ(db.pickAt(mouse), 0) << "no scenario, no terrain";
    EXPECT_EQ(db.selected(), nullptr);
}

} // namespace
