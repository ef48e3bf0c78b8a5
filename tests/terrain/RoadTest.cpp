/*
 * Exercises a road network through its calls: roads are built from points and strips, then picked,
 * dragged, drawn with mouse releases, searched for paths, simplified, pruned, saved and undeleted.
 * The fixtures place points so that lengths and distances can be worked out by hand. Points are
 * shared between roads and strips hold pointers to them, so many tests follow what one edit does
 * to the neighbouring strips and roads. Drawing needs currentRoad set and mode 1 before the first
 * release, and the path tests call buildPaths after writing a way or a mode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "core/ProgressRecorder.h"
#include "core/UniqueId.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "database/Undelete.h"
#include "tests/database/TestSupport.h"
#include "terrain/RoadMgr.h"
#include "terrain/TerrainRep.h"
#include "TerrainTestSupport.h"

namespace {

// Copies the pointers, not the points, so a whole list can be compared in order with one
// EXPECT_EQ.
std::vector<RoadPoint*> pointsOf(KArray<RoadPoint>& list)
{
    return {list.begin(), list.end()};
}

// A map of a metre per pixel centred on the origin.
void plainMap(TerrainRep& map)
{
    // With factors of 1 and offsets of 0, mouse and world positions have the same numbers: a move
    // to (350, 2100) puts the dragged point at (350, 2100), with no flip of y.
    map.centre = WCoord(0.0, 0.0, 0.0);
    map.scale = map.zoom = map.verticalAspect = 1.0f;
    map.centreX = map.centreY = map.scrollX = map.scrollY = map.shiftX = map.shiftY = 0.0f;
}

// Points A (0, 0), B (300, 400) and C (300, 1400) and a road A to B to C at 10 m/s.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first strip is the 3-4-5 triangle times 100, so 500 m long, and the second runs
        // straight for 1000 m: 1500 m in all.
        a = network.addPoint(WCoord(0.0, 0.0, 0.0));
        b = network.addPoint(WCoord(300.0, 400.0, 0.0));
        c = network.addPoint(WCoord(300.0, 1400.0, 0.0));
        // addRoad gives null on success and the text of the refusal otherwise, so null is the good
        // result throughout these tests.
        ASSERT_EQ(network.addRoad("Main"), nullptr);
        road = network.findRoad("Main");
        // Only the first strip gets this speed; the second keeps its default, which lets the
        // travel time test show whose speed counts.
        road->addStrip(a, b)->speed = 10.0f;
        road->addStrip(b, c)->stripType = 3;
    }

    RoadMgr network;
    // These point into the network; a test that removes one of them must not read it afterwards
    // unless it asked to keep it.
    RoadPoint* a = nullptr;
    RoadPoint* b = nullptr;
    RoadPoint* c = nullptr;
    RoadRep* road = nullptr;
};

TEST(RoadMgrNew, HasTheDefaultSettingsAndCostFunction)
{
    RoadMgr network;
    EXPECT_EQ(network.mode, 0);
    EXPECT_FLOAT_EQ(network.nodeDistance, 150.0f);
    EXPECT_EQ(network.drawWays, 1);
    EXPECT_EQ(network.showSimplified, 0);
    EXPECT_EQ(network.simplification, 500);
    // A count of 1 means the settings are still to be applied: applySettings rebuilds on 1 and
    // does nothing on 0.
    EXPECT_EQ(network.changeCount, 1);
    EXPECT_STREQ(RoadMgr::defaultCostCode(),
                 "// This function is called with arguments:\n// (RoadData* n, RdNavType mode) // see qx_roads.h\n"
                 "// Must set n->cost\n\n"
                 "   if (mode == NV_Faster)  n->cost = n->dist/(n->speed+1);\n"
                 "   if (mode == NV_Shorter) n->cost = n->dist;\n#ifdef _GUI\n"
                 "   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1);\n#else\n"
                 "   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1)+n->traffic.count();\n#endif\n");
    RoadRep road("R");
    // One comparison of all the fields prints every value when a single one differs. Way 2 is "Two
    // Ways", so a new road can be travelled in both directions.
    EXPECT_EQ(std::vector<int>({road.location, road.roadWidth, road.roadHeight, road.lanes, road.way, road.look,
                                road.transparency, road.shown, road.colour}),
              std::vector<int>({0, 10, 0, 0, 2, 0, 0, 1, 0x808080}));
}

// Point ids are indexes from 0 but are shown from 1, so id 4 reads "#5". Strip ids already start
// at 1, so id 3 reads "~3". A null name counts as an empty one.
TEST(RoadNames, AnEmptyNameFallsBackToTheNumber)
{
    RoadPoint point;
    point.id = 4;
    point.setName("");
    EXPECT_STREQ(point.name, "#5");
    point.setName("Gate 2");
    EXPECT_STREQ(point.name, "Gate_2");
    RoadStrip strip;
    strip.id = 3;
    strip.setName(nullptr);
    EXPECT_STREQ(strip.name, "~3");
}

TEST(RoadTexts, TypesAndWaysHaveTheirWords)
{
    RoadStrip strip;
    const std::pair<int, const char*> types[] = {{0, "???"}, {1, "Road"}, {2, "???"}, {3, "HighWay"},
                                                 {4, "Ferry"}, {5, "Route"}, {6, "???"}, {-1, "???"}};
    for (auto [type, text] : types) {
        strip.stripType = type;
        EXPECT_STREQ(strip.typeText(), text) << type;
    }
    const std::pair<int, const char*> ways[] = {{0, "Forward"}, {1, "Backward"}, {2, "Two Ways"}, {3, "No Way"},
                                                {4, "???"}, {-1, "???"}};
    for (auto [way, text] : ways) {
        strip.way = way;
        EXPECT_STREQ(strip.wayText(), text) << way;
    }
}

// The whole length is divided by the speed of strip 0 alone: 1500 / 10 = 150. A speed of 0, or no
// strip to ask, gives 99999 instead of a division by zero.
TEST_F(RoadTest, TravelTimeIsTheLengthOverTheFirstStripsSpeed)
{
    EXPECT_FLOAT_EQ(road->length(), 1500.0f);
    EXPECT_FLOAT_EQ(road->travelTime(), 150.0f);
    road->strips[0]->speed = 0.0f;
    EXPECT_FLOAT_EQ(road->travelTime(), 99999.0f);
    RoadRep empty("Empty");
    EXPECT_FLOAT_EQ(empty.travelTime(), 99999.0f);
    EXPECT_TRUE(pointsOf(empty.pointList()).empty());
}

TEST_F(RoadTest, PointsFollowTheStripsAndCountEveryStripAtEitherEnd)
{
    // B ends one strip and starts the next, yet it is listed once, while its usedBy counts both
    // strips.
    EXPECT_EQ(pointsOf(road->pointList()), (std::vector<RoadPoint*>{a, b, c}));
    network.prepareGen();
    EXPECT_EQ(a->usedBy, 1);
    EXPECT_EQ(b->usedBy, 2);
    EXPECT_EQ(c->usedBy, 1);
    // Without a reset, this second run would add to the first and leave B at 4.
    network.prepareGen();
    EXPECT_EQ(b->usedBy, 2) << "the counts start again";

    RoadStrip* first = road->strips[0];
    RoadStrip* last = road->strips[1];
    EXPECT_EQ(road->stripAfter(first), last);
    EXPECT_EQ(road->stripAfter(last), nullptr);
    EXPECT_EQ(road->stripBefore(last), first);
    EXPECT_EQ(road->stripBefore(first), nullptr);
    EXPECT_STREQ(last->typeText(), "HighWay");
}

// A refused call must leave the list alone: three refusals and one success take it from one road
// to two.
TEST_F(RoadTest, ARoadNeedsANameOfItsOwn)
{
    EXPECT_STREQ(network.addRoad(""), "Name the Road!");
    EXPECT_STREQ(network.addRoad(nullptr), "Name the Road!");
    EXPECT_STREQ(network.addRoad("Main"), "Already exist with this name!");
    EXPECT_EQ(network.addRoad("Side"), nullptr);
    EXPECT_EQ(network.roads.nbElem(), 2);
}

TEST_F(RoadTest, NewRoadsTakeIdsOfTheirOwn)
{
    int ids = 0;
    // The fixture's road got its id before this scope began, so the test compares two roads that
    // are both added inside it.
    const IdCounterScope counter(&ids);
    ASSERT_EQ(network.addRoad("Main2"), nullptr);
    ASSERT_EQ(network.addRoad("Side"), nullptr);
    road = network.findRoad("Main2");
    const RoadRep* side = network.findRoad("Side");
    EXPECT_GE(road->id, 0);
    EXPECT_GE(side->id, 0);
    EXPECT_NE(road->id, side->id);
}

TEST_F(RoadTest, EveryEditOfTheNetworkModifiesTheDatabase)
{
    TerrainRep map;
    plainMap(map);
    // The rows share one network and must run in this order: the strip A-B goes first, then C
    // takes the remaining strip with it, and the road is removed last because the earlier rows use
    // it. The edits return void, as ASSERT_EQ inside a lambda requires.
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"a road added", [&] { ASSERT_EQ(network.addRoad("Side"), nullptr); }},
        {"a point dragged", [&] { network.mouseDown(map, 0, 0), network.mouseMove(map, 10, 10); }},
        {"a strip removed", [&] { network.removeStrip(road->strips[0]); }},
        {"a point removed", [&] { network.removePoint(c); }},
        {"a road removed", [&] { network.removeRoad(road); }},
    };
    for (const auto& row : edits) {
        SCOPED_TRACE(row.what);
        ::database().modified = 0;
        // The flag was set back to 0 just before, so a 1 can come from this edit alone and not
        // from an earlier row.
        row.edit();
        EXPECT_EQ(::database().modified, 1);
    }
}

TEST_F(RoadTest, RemovingAStripRenumbersTheRestAndKeepsThePoints)
{
    // The strips are now A-B, B-C and C-A with ids 1, 2 and 3. Once B-C is gone, C-A moves to
    // index 1 and takes id 2. The gap is not closed: the strip still starts at C.
    road->addStrip(c, a);
    network.removeStrip(road->strips[1]);
    ASSERT_EQ(road->strips.nbElem(), 2);
    EXPECT_EQ(road->strips[1]->id, 2);
    EXPECT_EQ(road->strips[1]->start, c);
    EXPECT_EQ(network.points.nbElem(), 3);
    network.removeRoad(road);
    EXPECT_EQ(network.findRoad("Main"), nullptr);
}

// The strips each road keeps after a point goes, as "start-end" in the letters of the points.
TEST_F(RoadTest, RemovingAPointJoinsTheStripsThroughItAndDropsThoseEndingThere)
{
    // D is the fourth point, so its id is 3 until B goes and the later points move down by one.
    RoadPoint* d = network.addPoint(WCoord(900.0, 0.0, 0.0));
    ASSERT_EQ(network.addRoad("Side"), nullptr);
    RoadRep* side = network.findRoad("Side");
    side->addStrip(b, d);
    // The addresses are compared without reading the points, so the helper also works for a point
    // that has left the network.
    auto letters = [&](RoadRep* of) {
        std::string text;
        for (RoadStrip* strip : of->strips)
            for (RoadPoint* point : {strip->start, strip->end})
                text += point == a ? 'a' : point == b ? 'b' : point == c ? 'c' : point == d ? 'd' : '?';
        return text;
    };
    const float speed = road->strips[0]->speed;

    // MKEEP leaves B alive for the test, which still compares its address and deletes it below.
    // Main's A-B and B-C become A-C, while Side's B-D has nothing on the other side of B to join
    // and is dropped.
    network.removePoint(b, MKEEP);
    EXPECT_EQ(letters(road), "ac") << "the road passed through b";
    EXPECT_EQ(road->strips[0]->speed, speed) << "the first strip stays, reaching on";
    EXPECT_EQ(road->strips[0]->id, 1);
    EXPECT_EQ(letters(side), "") << "the side road ended at b";
    EXPECT_EQ(pointsOf(road->pointList()), (std::vector<RoadPoint*>{a, c}));
    ASSERT_EQ(network.points.nbElem(), 3);
    EXPECT_EQ(d->id, 2) << "the points are numbered again";
    EXPECT_FALSE(network.points.hasElem(b));

    // B is no longer in the list, so this call neither renumbers nor frees anything, and B remains
    // the test's to delete.
    network.removePoint(b);
    EXPECT_EQ(network.points.nbElem(), 3) << "a point outside the network changes nothing";
    delete b;
    // C now ends the road's last strip, so the strip is dropped. The road itself stays in the
    // network with no strips, and only A and D are left as points.
    network.removePoint(c);
    EXPECT_EQ(road->strips.nbElem(), 0);
    EXPECT_EQ(pointsOf(road->pointList()), (std::vector<RoadPoint*>{}));
    EXPECT_EQ(network.points.nbElem(), 2);
}

TEST_F(RoadTest, TheSelectedItemOfARoadIsAPointThenAStripThenTheRoad)
{
    // The letters name what is selected: r the road, s its second strip, b and c the points. With
    // "rsb" selected, no filter gives the point, the strip filter gives s and the road filter
    // gives r. A filter that matches nothing selected gives null, written here as "".
    const struct {
        const char* selected;
        int filter;
        const char* expected;
    } rows[] = {
        {"", kAnyType, ""},         {"r", kAnyType, "r"},     {"rs", kAnyType, "s"},
        {"rsb", kAnyType, "b"},     {"rsb", RoadStrip::kType, "s"}, {"rsb", RoadRep::kType, "r"},
        {"sb", RoadRep::kType, ""}, {"c", RoadPoint::kType, "c"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.selected) + " " + std::to_string(row.filter));
        network.unselectAll();
        const std::string selected = row.selected;
        road->select(selected.find('r') != std::string::npos);
        road->strips[1]->select(selected.find('s') != std::string::npos);
        b->select(selected.find('b') != std::string::npos);
        c->select(selected.find('c') != std::string::npos);
        const BaseObj* item = road->getSelectedItem(row.filter);
        const std::string found = !item ? "" : item == road ? "r" : item == road->strips[1] ? "s" : item == b ? "b" : "c";
        EXPECT_EQ(found, row.expected);
    }
}

// A spur from C to D (300, 2000) beside the main road, on a map of a metre per pixel.
class RoadPickTest : public RoadTest {
protected:
    void SetUp() override
    {
        // The base network must exist first, because the spur starts at its point C.
        RoadTest::SetUp();
        // The altitude of 7 differs from the 0 of the other points, so a drag that overwrote z
        // would show.
        d = network.addPoint(WCoord(300.0, 2000.0, 7.0));
        ASSERT_EQ(network.addRoad("Spur"), nullptr);
        spur = network.findRoad("Spur");
        spur->addStrip(c, d);
        map.centre = WCoord(0.0, 0.0, 0.0);
        map.scale = map.zoom = map.verticalAspect = 1.0f;
        map.centreX = map.centreY = map.scrollX = map.scrollY = map.shiftX = map.shiftY = 0.0f;
    }
    TerrainRep map;
    RoadPoint* d = nullptr;
    RoadRep* spur = nullptr;
};

TEST_F(RoadPickTest, APressPicksAPointBeforeAStripAndSelectsOneRoadOnly)
{
    // Distances in metres equal pixels here. (306, 2008) is 10 from D. (300, 1395) is 5 from C,
    // which both roads share, and the road added first gets it. (300, 1990) lies right on the
    // strip but 10 from D, and the point still wins. (309, 1700) is 9 beside the strip, and (100,
    // 1000) is 200 from the nearest one.
    const struct {
        const char* what;
        float x, y;
        BaseObj* item;
        RoadRep* road;
    } rows[] = {
        {"the spur's end", 306, 2008, d, spur},
        {"a point of both roads", 300, 1395, c, road},
        {"near a point and a strip", 300, 1990, d, spur},
        {"the spur's strip", 309, 1700, spur->strips[0], spur},
        {"the main road's strip", 150, 200, road->strips[0], road},
        {"open ground", 100, 1000, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(network.mouseDown(map, row.x, row.y), row.item);
        EXPECT_EQ(network.getSelected(), row.road);
        // Each press must also drop the selection of the row before, so the road that was not
        // picked is checked too.
        EXPECT_EQ((row.road == spur ? road : spur)->selected, 0);
    }
}

TEST_F(RoadPickTest, ADragMovesOnlyThePickedPointAndKeepsItsAltitude)
{
    network.mouseDown(map, 300, 2000);
    network.mouseMove(map, 350, 2100);
    EXPECT_DOUBLE_EQ(d->position.x, 350.0);
    EXPECT_DOUBLE_EQ(d->position.y, 2100.0);
    EXPECT_DOUBLE_EQ(d->position.z, 7.0);

    // D has moved, so the spur now passes y = 1700 at about x = 321. The press lies some 21 m
    // beside it and picks nothing, and the following move must not go on dragging D.
    network.mouseDown(map, 300, 1700);
    network.mouseMove(map, 500, 1700);
    for (const RoadPoint* point : {a, b, c})
        EXPECT_DOUBLE_EQ(point->position.x, point == a ? 0.0 : 300.0);
    EXPECT_DOUBLE_EQ(d->position.x, 350.0);
}

TEST_F(RoadTest, TheRecordWritesReadsAndWritesAgainTheSameBytes)
{
    // The values set here differ from the defaults, so a field lost on the way through the file
    // would change the second set of bytes.
    road->strips[1]->setName("");
    b->category = 1;
    b->signal = 4;
    network.costCode.set("n->cost = 1;\n", RoadMgr::defaultCostCode());
    const std::string first = written([&](FILE* f) { network.save(f); });
    EXPECT_EQ(first.substr(0, 4), "128\n");
    RoadMgr read;
    FileOf in(first);
    ASSERT_EQ(read.load(in, kFormatVersion), 1);
    // Comparing the bytes of both saves covers every field that is written, without naming each
    // one.
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), first);
    RoadRep* main = read.findRoad("Main");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->strips.nbElem(), 2);
    // Equal addresses show that the strips were linked to one shared point on reading, not each
    // given a copy.
    EXPECT_EQ(main->strips[0]->end, main->strips[1]->start);
    EXPECT_EQ(main->strips[1]->end, read.points[2]);
    EXPECT_EQ(read.points[1]->signal, 4);
    EXPECT_STREQ(main->strips[1]->name, "~2");
}

TEST_F(RoadTest, ADetachedRoadBelongsToTheUndeleteStoreUntilRevivedOrReleased)
{
    // The reviver gives the store the way back: a revived road is added to the network again as
    // the same object, so pointers to it stay good.
    Reviver main([&](Base* object) { network.add(static_cast<RoadRep*>(object)); });
    Running running;
    MessageRecorder messages;
    // Detaching comes before the push, so the road has one owner at a time. The second call
    // returns 0 because the road is no longer in the network.
    ASSERT_EQ(network.detach(road), 1);
    EXPECT_EQ(network.detach(road), 0);
    undeleteObj.push(road);
    messages.script({{1, 0}});
    ASSERT_EQ(undeleteObj.revive(), 1);
    EXPECT_EQ(network.findRoad("Main"), road);

    ASSERT_EQ(network.addRoad("Gone"), nullptr);
    RoadRep* gone = network.findRoad("Gone");
    gone->addStrip(a, c);
    network.detach(gone);
    undeleteObj.push(gone);
    // Clearing the store releases the detached road. Its strips used A and C, which stay with the
    // network, and only "Main" is left in the list.
    undeleteObj.clear();
    EXPECT_EQ(network.roads.nbElem(), 1);
}

// The road drawing's calls: the data and the code.
std::vector<std::pair<void*, int>>& drawingCalls()
{
    // The bound function below captures nothing, so the record has to live where it can be reached
    // without a capture.
    static std::vector<std::pair<void*, int>> calls;
    return calls;
}

// Records the road drawing calls for as long as an instance lives. The constructor empties the
// list, which outlasts a single test, and the destructor unbinds the function so later tests do
// not add to it. Copying is barred because the copy's destructor would unbind the function while
// the first object still counts on it.
class RoadDrawingCalls {
public:
    RoadDrawingCalls()
    {
        drawingCalls().clear();
        database().plugins.calls[Plugin::kRoadDraw].bindFunction([](Draw*, void* data, int code) {
            drawingCalls().push_back({data, code});
            return 0;
        });
    }
    ~RoadDrawingCalls() { database().plugins.calls[Plugin::kRoadDraw].bindFunction(nullptr); }
    RoadDrawingCalls(const RoadDrawingCalls&) = delete;
    RoadDrawingCalls& operator=(const RoadDrawingCalls&) = delete;
};

// Releases on the map of a metre per pixel, drawing the current road.
class RoadDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { plainMap(map); }
    // currentRoad outlives the fixture while the road belongs to its network, so it is reset
    // before the network is destroyed.
    void TearDown() override { currentRoad = nullptr; }
    RoadRep* startRoad(const char* name)
    {
        // EXPECT is used since ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(network.addRoad(name), nullptr);
        // A new road goes to the end of the list, so the last one is the road just added. It is
        // made current before the mode is set, so that releases have a road to extend.
        currentRoad = network.roads[network.roads.nbElem() - 1];
        network.setMode(1);
        return currentRoad;
    }
    void release(float x, float y) { network.mouseUp(map, x, y); }

    TerrainRep map;
    RoadMgr network;
};

TEST_F(RoadDrawingTest, ReleasesAddPointsAndStripsAndReuseANearPoint)
{
    RoadRep* r1 = startRoad("R1");
    // The way is set before any release because each new strip takes it over from the road.
    r1->way = kForward;
    release(0, 0);
    EXPECT_EQ(r1->strips.nbElem(), 0);
    ASSERT_EQ(network.points.nbElem(), 1);
    // One point makes no strip yet; it waits in pending until the next release supplies the other
    // end.
    EXPECT_EQ(r1->pending, network.points[0]);
    release(500, 0);
    release(1000, 0);
    // (1040, 30) is 50 m from the last point at (1000, 0), within the default nodeDistance of 150,
    // so that point is reused. A strip from it to itself would have no length, so none is made.
    release(1040, 30);
    ASSERT_EQ(network.points.nbElem(), 3) << "a release on the road's last point adds nothing";
    ASSERT_EQ(r1->strips.nbElem(), 2);
    RoadPoint* middle = network.points[1];
    EXPECT_EQ(r1->strips[1]->start, middle);
    EXPECT_EQ(r1->strips[1]->way, kForward);
    EXPECT_EQ(middle->category, 0);

    RoadRep* r2 = startRoad("R2");
    // This spot is 600 m from the middle point, too far for reuse, so it becomes the fourth point.
    release(500, -600);
    EXPECT_EQ(network.mouseDown(map, 500, 0), r2) << "a press while drawing picks no point of R1";
    EXPECT_EQ(network.getSelected(), r2);
    network.mouseMove(map, 520, 0);
    EXPECT_DOUBLE_EQ(middle->position.x, 500.0) << "nothing moves while drawing";
    release(500, -100);
    ASSERT_EQ(network.points.nbElem(), 4) << "the point 100 m from the middle one is reused";
    ASSERT_EQ(r2->strips.nbElem(), 1);
    EXPECT_EQ(r2->strips[0]->end, middle);
    // The category turns to 1 once a second road joins at the point; the start of R2, used by one
    // road, stays at 0.
    EXPECT_EQ(middle->category, 1);
    EXPECT_EQ(network.points[3]->category, 0);
    network.prepareGen();
    // Two strips of R1 and one of R2 meet here.
    EXPECT_EQ(middle->usedBy, 3);
    for (RoadRep* road : network.roads)
        for (RoadStrip* strip : road->strips)
            EXPECT_GT(strip->length(), 0.0f);

    network.setMode(0);
    release(2000, 2000);
    EXPECT_EQ(network.points.nbElem(), 4) << "out of edit mode 1 a release adds nothing";
}

TEST_F(RoadDrawingTest, EndingARoadWithoutAStripIsRefusedWithAWarning)
{
    // No release leaves the road without a point, one leaves only the pending point, and two make
    // the strip that lets the road end. The releases are 500 m apart, so the second does not reuse
    // the first point.
    const struct {
        int releases;
        const char* warning;
    } rows[] = {
        {0, "Road must have at least 1 Strip"},
        {1, "Road must have at least 2 Points"},
        {2, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.releases);
        Running running;
        MessageRecorder messages;
        // Points of the row before lie at the same spots and would be reused, so each row starts
        // from an empty network.
        network.clear();
        RoadRep* road = startRoad("R");
        for (int i = 0; i < row.releases; ++i)
            release(float(i) * 500.0f, 0.0f);
        EXPECT_EQ(network.setMode(0), row.warning ? 0 : 1);
        // A refusal leaves the road in mode 1, so drawing can go on.
        EXPECT_EQ(road->isMode(row.warning ? 1 : 0), 1);
        if (row.warning) {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].kind, "warning");
            EXPECT_EQ(messages.messages[0].title, "Warning");
            EXPECT_EQ(messages.messages[0].text, row.warning);
        } else {
            EXPECT_TRUE(messages.messages.empty());
        }
        road->setNetworkMode(2);
        EXPECT_EQ(network.editMode, 2);
    }
}

// A network A (0, 0), B (500, 1000), C (1000, 0) with the road A-B-C at 10 m/s.
class RoadPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both strips are about 1118 m long, so the road takes some 2236 m between two ends that
        // lie 1000 m apart.
        a = network.addPoint(WCoord(0.0, 0.0, 0.0));
        b = network.addPoint(WCoord(500.0, 1000.0, 0.0));
        c = network.addPoint(WCoord(1000.0, 0.0, 0.0));
        ASSERT_EQ(network.addRoad("Main"), nullptr);
        road = network.findRoad("Main");
        road->addStrip(a, b)->speed = 10.0f;
        road->addStrip(b, c)->speed = 10.0f;
    }
    std::vector<RoadPoint*> path(const RoadPoint* from, const RoadPoint* to) { return network.findPath(from, to); }

    RoadMgr network;
    RoadPoint* a = nullptr;
    RoadPoint* b = nullptr;
    RoadPoint* c = nullptr;
    RoadRep* road = nullptr;
};

TEST_F(RoadPathTest, TheWayOfAStripDecidesTheDirectionsOfThePath)
{
    using Path = std::vector<RoadPoint*>;
    const struct {
        int way;
        bool forth, back;
    } rows[] = {
        {kTwoWays, true, true},
        {kForward, true, false},
        {kBackward, false, true},
        {kNoWay, false, false},
    };
    // Only the second strip changes; the first stays open both ways, so the result depends on B-C
    // alone. With kBackward the path from C to A exists and the one from A stops at B, which gives
    // an empty list. A point reaches itself even when the strip is closed.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.way);
        road->strips[1]->way = row.way;
        network.buildPaths();
        EXPECT_EQ(path(a, c), row.forth ? (Path{a, b, c}) : Path{});
        EXPECT_EQ(path(c, a), row.back ? (Path{c, b, a}) : Path{});
        EXPECT_EQ(path(b, b), Path{b});
    }
}

TEST_F(RoadPathTest, TheModeChoosesTheShorterOrTheFasterRoad)
{
    RoadPoint* d = network.addPoint(WCoord(500.0, 0.0, 0.0));
    ASSERT_EQ(network.addRoad("Detour"), nullptr);
    RoadRep* detour = network.findRoad("Detour");
    // Shorter compares 1000 m through D with 2236 m through B and takes D. Faster divides by speed
    // + 1: 1000 / 3 is about 333 against 2236 / 11, about 203, so B wins. Mode 2 agrees with mode
    // 0 here.
    detour->addStrip(a, d)->speed = 2.0f;
    detour->addStrip(d, c)->speed = 2.0f;
    const struct {
        int mode;
        std::vector<RoadPoint*> path;
    } rows[] = {{1, {a, d, c}}, {0, {a, b, c}}, {2, {a, b, c}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        network.mode = row.mode;
        network.buildPaths();
        EXPECT_EQ(path(a, c), row.path);
    }
    // A missing end, or a point that is not in the network, gives an empty path rather than a
    // failure.
    EXPECT_EQ(path(a, nullptr), std::vector<RoadPoint*>{});
    RoadPoint outside;
    EXPECT_EQ(path(&outside, a), std::vector<RoadPoint*>{});
}

TEST_F(RoadPathTest, TheInfoLineKeepsThePathBetweenTheNearestPoints)
{
    network.buildPaths();
    // The ends need not lie on a road: the first is about 301 m from A, its nearest point, and the
    // second about 400 m from C, against some 775 m from B.
    network.keepPath(WCoord(-300.0, 20.0, 0.0), WCoord(990.0, 400.0, 0.0));
    EXPECT_EQ(network.keptPath, (std::vector<RoadPoint*>{a, b, c}));
    network.removeStrip(road->strips[1]);
    EXPECT_TRUE(network.keptPath.empty()) << "a change drops the kept path";
}

TEST_F(RoadPathTest, RemovalsTellTheDrawingAndLeaveThePathDataSound)
{
    RoadDrawingCalls drawing;
    network.draw(nullptr);
    network.removePoint(b, MKEEP);
    // No buildPaths is called here, so the search itself must notice the removal and use the
    // joined strip.
    EXPECT_EQ(path(a, c), (std::vector<RoadPoint*>{a, c})) << "the strips through B are joined";
    undeleteObj.push(b);
    // B is released at this point, so the search that follows would read freed memory if the path
    // data still referred to it.
    undeleteObj.clear();
    EXPECT_EQ(path(a, c), (std::vector<RoadPoint*>{a, c}));

    ASSERT_EQ(network.addRoad("Other"), nullptr);
    RoadRep* other = network.findRoad("Other");
    // With the main road gone, this one-way strip is the sole link, which leaves C to A open and A
    // to C closed.
    other->addStrip(c, a)->way = kForward;
    network.removeRoad(road);
    EXPECT_EQ(path(a, c), std::vector<RoadPoint*>{});
    EXPECT_EQ(path(c, a), (std::vector<RoadPoint*>{c, a}));
    network.clear();
    // The calls come from draw, removeRoad and clear, in that order. Removing the point adds none,
    // and clear makes one call for the network, not one for each road.
    EXPECT_EQ(drawingCalls(), (std::vector<std::pair<void*, int>>{{&network, 0}, {road, 23}, {&network, 24}}));
    EXPECT_EQ(network.roads.nbElem(), 0);
}

// A road of no strip is measured, listed, drawn, linked and saved.
TEST(RoadWithoutStrip, IsToleratedEverywhere)
{
    RoadMgr network;
    ASSERT_EQ(network.addRoad("Empty"), nullptr);
    RoadRep* road = network.findRoad("Empty");
    // The road has a first point but no strip, the state it is in after one release while drawing.
    road->pending = network.addPoint(WCoord(5.0, 5.0, 0.0));
    EXPECT_EQ(road->length(), 0.0f);
    EXPECT_EQ(road->travelTime(), 99999.0f);
    EXPECT_EQ(road->pointList().nbElem(), 0);
    network.refresh();
    EXPECT_EQ(road->simplified.nbElem(), 0);
    network.draw(nullptr);
    EXPECT_EQ(network.findPath(road->pending, road->pending), std::vector<RoadPoint*>{road->pending});
    const std::string text = written([&](FILE* f) { network.save(f); });
    RoadMgr read;
    FileOf in(text);
    ASSERT_EQ(read.load(in, kFormatVersion), 1);
    ASSERT_NE(read.findRoad("Empty"), nullptr);
    EXPECT_EQ(read.findRoad("Empty")->strips.nbElem(), 0);
    // The road must forget the removed point, or the next release would start a strip from it.
    network.removePoint(road->pending);
    EXPECT_EQ(road->pending, nullptr);
}

TEST_F(RoadTest, RoadsOutsideTheTerrainArePruned)
{
    TerrainRep terrain;
    // The terrain is 1000 m wide and high around this centre, so it covers -900 to 100 on both
    // axes.
    terrain.centre = WCoord(-400.0, -400.0, 0.0);
    terrain.worldWidth = 1000.0f;
    terrain.worldHeight = 1000.0f;
    {
        // The block ends this recorder before the next one starts, so the empty network's result,
        // no progress at all, stays apart from the real run.
        ProgressRecorder progress;
        RoadMgr empty;
        empty.removeOutside(terrain);
        EXPECT_EQ(progress.starts, 0);
    }
    RoadPoint* far1 = network.addPoint(WCoord(2000.0, 0.0, 0.0));
    RoadPoint* far2 = network.addPoint(WCoord(2000.0, 900.0, 0.0));
    ASSERT_EQ(network.addRoad("Away"), nullptr);
    network.findRoad("Away")->addStrip(far1, far2);
    ProgressRecorder progress;
    network.removeOutside(terrain);
    EXPECT_EQ(progress.label, "Processing Roads...");
    EXPECT_EQ(progress.starts, 1);
    // There is one step for each of the two roads, and the road being removed counts as well. A
    // road goes only if none of its points lies inside.
    EXPECT_EQ(progress.steps, (std::vector<int>{50, 100}));
    EXPECT_EQ(progress.finishes, 1);
    EXPECT_EQ(network.findRoad("Away"), nullptr);
    EXPECT_EQ(network.findRoad("Main"), road) << "A lies inside, B and C outside";
}

TEST_F(RoadTest, SettingsRebuildTheSimplifiedListsOfRoadsNotNew)
{
    // D lies 100 m beyond C, so the road measures 1600 m in all, with gaps of 500, 1000 and 100 m.
    RoadPoint* d = network.addPoint(WCoord(300.0, 1500.0, 0.0));
    road->addStrip(c, d);
    ASSERT_EQ(network.addRoad("Fresh"), nullptr);
    RoadRep* fresh = network.findRoad("Fresh");
    fresh->addStrip(a, b);
    fresh->addStrip(b, d);
    // Clearing isNew lets applySettings rebuild this road, while "Fresh" keeps the flag. refresh
    // rebuilds both regardless.
    road->isNew = 0;
    network.simplification = 2000;
    network.refresh();
    EXPECT_EQ(pointsOf(road->simplified), (std::vector<RoadPoint*>{a, d})) << "both ends stay";
    EXPECT_EQ(pointsOf(fresh->simplified), (std::vector<RoadPoint*>{a, d}));

    // The limit changes but the count says nothing did, so the list from the limit of 2000 must
    // remain.
    network.simplification = 1;
    network.changeCount = 0;
    network.applySettings();
    EXPECT_EQ(pointsOf(road->simplified), (std::vector<RoadPoint*>{a, d})) << "no change: nothing rebuilt";

    network.changeCount = 1;
    network.applySettings();
    EXPECT_EQ(network.changeCount, 0);
    EXPECT_EQ(pointsOf(road->simplified), (std::vector<RoadPoint*>{a, b, c, d}));
    EXPECT_EQ(pointsOf(fresh->simplified), (std::vector<RoadPoint*>{a, d})) << "a new road keeps its list";

    // B is exactly 500 m from A and is kept, so a point is dropped only when it is nearer than the
    // limit. C is 1000 m from B but 100 m from D, and the end always stays.
    network.simplification = 500;
    network.refresh();
    EXPECT_EQ(pointsOf(road->simplified), (std::vector<RoadPoint*>{a, b, d})) << "C lies too near the end";
}

TEST_F(RoadPickTest, ADragOfAStripMovesItsRoadByTheStep)
{
    // The press hits the strip and no point, so the whole spur moves. Each move adds the step
    // since the last one, (10, 20) twice, which takes C to x = 320. Adding the full offset from
    // the press each time would give 330.
    network.mouseDown(map, 300, 1700);
    network.mouseMove(map, 310, 1720);
    network.mouseMove(map, 320, 1740);
    EXPECT_DOUBLE_EQ(c->position.x, 320.0);
    EXPECT_DOUBLE_EQ(d->position.y, 2040.0);
    EXPECT_DOUBLE_EQ(b->position.x, 300.0) << "the main road is not the one picked";
}

} // namespace
