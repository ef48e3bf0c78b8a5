#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "database/TypeIds.h"
#include "database/Undelete.h"
#include "tests/database/TestSupport.h"
#include "terrain/RoadMgr.h"
#include "terrain/TerrainRep.h"
#include "TerrainTestSupport.h"

namespace {

std::vector<RoadPoint*> pointsOf(KArray<RoadPoint>& list)
{
    return {list.begin(), list.end()};
}

// Points A (0, 0), B (300, 400) and C (300, 1400) and a road A to B to C at 10 m/s.
class RoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = network.addPoint(WCoord(0.0, 0.0, 0.0));
        b = network.addPoint(WCoord(300.0, 400.0, 0.0));
        c = network.addPoint(WCoord(300.0, 1400.0, 0.0));
        ASSERT_EQ(network.addRoad("Main"), nullptr);
        road = network.findRoad("Main");
        road->addStrip(a, b)->speed = 10.0f;
        road->addStrip(b, c)->stripType = 3;
    }

    RoadMgr network;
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
    EXPECT_EQ(network.changeCount, 1);
    EXPECT_STREQ(RoadMgr::defaultCostCode(),
                 "// This function is called with arguments:\n// (RoadData* n, RdNavType mode) // see qx_roads.h\n"
                 "// Must set n->cost\n\n"
                 "   if (mode == NV_Faster)  n->cost = n->dist/(n->speed+1);\n"
                 "   if (mode == NV_Shorter) n->cost = n->dist;\n#ifdef _GUI\n"
                 "   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1);\n#else\n"
                 "   if (mode == NV_Traffic) n->cost = n->dist/(n->speed+1)+n->traffic.count();\n#endif\n");
    RoadRep road("R");
    EXPECT_EQ(std::vector<int>({road.location, road.roadWidth, road.roadHeight, road.lanes, road.way, road.look,
                                road.transparency, road.shown, road.colour}),
              std::vector<int>({0, 10, 0, 0, 2, 0, 0, 1, 0x808080}));
}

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
    EXPECT_EQ(pointsOf(road->pointList()), (std::vector<RoadPoint*>{a, b, c}));
    network.prepareGen();
    EXPECT_EQ(a->usedBy, 1);
    EXPECT_EQ(b->usedBy, 2);
    EXPECT_EQ(c->usedBy, 1);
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

TEST_F(RoadTest, ARoadNeedsANameOfItsOwn)
{
    EXPECT_STREQ(network.addRoad(""), "Name the Road!");
    EXPECT_STREQ(network.addRoad(nullptr), "Name the Road!");
    EXPECT_STREQ(network.addRoad("Main"), "Already exist with this name!");
    EXPECT_EQ(network.addRoad("Side"), nullptr);
    EXPECT_EQ(network.roads.nbElem(), 2);
}

TEST_F(RoadTest, RemovingAStripRenumbersTheRestAndKeepsThePoints)
{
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
    RoadPoint* d = network.addPoint(WCoord(900.0, 0.0, 0.0));
    ASSERT_EQ(network.addRoad("Side"), nullptr);
    RoadRep* side = network.findRoad("Side");
    side->addStrip(b, d);
    auto letters = [&](RoadRep* of) {
        std::string text;
        for (RoadStrip* strip : of->strips)
            for (RoadPoint* point : {strip->start, strip->end})
                text += point == a ? 'a' : point == b ? 'b' : point == c ? 'c' : point == d ? 'd' : '?';
        return text;
    };
    const float speed = road->strips[0]->speed;

    network.removePoint(b, MKEEP);
    EXPECT_EQ(letters(road), "ac") << "the road passed through b";
    EXPECT_EQ(road->strips[0]->speed, speed) << "the first strip stays, reaching on";
    EXPECT_EQ(road->strips[0]->id, 1);
    EXPECT_EQ(letters(side), "") << "the side road ended at b";
    EXPECT_EQ(pointsOf(road->pointList()), (std::vector<RoadPoint*>{a, c}));
    ASSERT_EQ(network.points.nbElem(), 3);
    EXPECT_EQ(d->id, 2) << "the points are numbered again";
    EXPECT_FALSE(network.points.hasElem(b));

    network.removePoint(b);
    EXPECT_EQ(network.points.nbElem(), 3) << "a point outside the network changes nothing";
    delete b;
    network.removePoint(c);
    EXPECT_EQ(road->strips.nbElem(), 0);
    EXPECT_EQ(pointsOf(road->pointList()), (std::vector<RoadPoint*>{}));
    EXPECT_EQ(network.points.nbElem(), 2);
}

TEST_F(RoadTest, TheSelectedItemOfARoadIsAPointThenAStripThenTheRoad)
{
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
        RoadTest::SetUp();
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

    network.mouseDown(map, 300, 1700);
    network.mouseMove(map, 500, 1700);
    for (const RoadPoint* point : {a, b, c})
        EXPECT_DOUBLE_EQ(point->position.x, point == a ? 0.0 : 300.0);
    EXPECT_DOUBLE_EQ(d->position.x, 350.0);
}

TEST_F(RoadTest, TheRecordWritesReadsAndWritesAgainTheSameBytes)
{
    road->strips[1]->setName("");
    b->category = 1;
    b->signal = 4;
    network.costCode.set("n->cost = 1;\n", RoadMgr::defaultCostCode());
    const std::string first = written([&](FILE* f) { network.save(f); });
    EXPECT_EQ(first.substr(0, 4), "128\n");
    RoadMgr read;
    FileOf in(first);
    ASSERT_EQ(read.load(in, kFormatVersion), 1);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), first);
    RoadRep* main = read.findRoad("Main");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->strips.nbElem(), 2);
    EXPECT_EQ(main->strips[0]->end, main->strips[1]->start);
    EXPECT_EQ(main->strips[1]->end, read.points[2]);
    EXPECT_EQ(read.points[1]->signal, 4);
    EXPECT_STREQ(main->strips[1]->name, "~2");
}

TEST_F(RoadTest, ADetachedRoadBelongsToTheUndeleteStoreUntilRevivedOrReleased)
{
    Reviver main([&](Base* object) { network.add(static_cast<RoadRep*>(object)); });
    Running running;
    MessageRecorder messages;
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
    undeleteObj.clear();
    EXPECT_EQ(network.roads.nbElem(), 1);
}

} // namespace
