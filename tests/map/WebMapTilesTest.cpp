// The tile tree: filling a tile, splitting, refining and marking by view mode, releasing.

#include <gtest/gtest.h>

#include <cstring>

#include "WebMapFixture.h"

namespace {

// Tests reach the open layer's tree through tree() and root(); a test that needs one node on its
// own makes a second WebMapTiles over the same layer and fills its root by hand.
class WebMapTilesTest : public WebMapFixture {
protected:
    // An open layer over a terrain across the equator and meridian 0, with every tile down to
    // level 5 in the cache: a world root.
    void openWorld()
    {
        // A quad key has one digit for each level, so 4 levels below the keys 0 to 3 reach level
        // 5, one deeper than the plan view splits to.
        for (char digit : {'0', '1', '2', '3'})
            cacheBelow(std::string(1, digit), 4);
        placeTerrain(WCoord(0.0, 0.0, 0.0), 10000.0f, 10000.0f);
        // With a limit this high the projected size of a tile asks for no split, so the depth a
        // test finds comes from the view mode's own rule.
        terrain.webMap.maxDiagonal = 1 << 30;
        terrain.webMap.open();
        // An ASSERT returns from the function it stands in, so a failure here ends this helper and
        // not the test that called it.
        ASSERT_NE(tree(), nullptr);
        ASSERT_EQ(root()->level, 0);
    }
};

TEST_F(WebMapTilesTest, FillQuadPlacesTheTileFromItsNorthWestCorner)
{
    const std::string path = cacheTile("1202");
    WebMapTiles tiles(&terrain.webMap);
    _WMQuad* node = tiles.rootNode();
    const WCoord inside = tileCentre("1202");
    tiles.fillQuad(node, inside, 4);

    double latitude = 0.0, longitude = 0.0;
    int tileX = 0, tileY = 0, level = 0;
    BingTileSystem::quadKeyToTileXY("1202", &tileX, &tileY, &level);
    // Key 1202 is column 8, row 5 of the 16 by 16 tiles at level 4. At 256 pixels a tile its
    // north-west corner is pixel 2048, 1280, which lies on meridian 0 since the level's map is
    // 4096 pixels wide.
    BingTileSystem::pixelXYToLatLong(tileX * 256, tileY * 256, 4, &latitude, &longitude);
    WCoord northWest(WC_LLA, latitude, longitude, 0.0);
    northWest.convert(WC_XYZ);
    float eastWest = 0.0f, northSouth = 0.0f;
    // The ground size changes with latitude, so it is taken at the very point given to fillQuad();
    // taken at the corner it would miss the close comparison below.
    BingTileSystem::tileGroundSize(inside, 4, &eastWest, &northSouth);
    struct Corner {
        const char* name;
        const WCoord& at;
        double dx, dy;
    } corners[] = {{"north-west", node->northWest, 0.0, 0.0},
                   {"north-east", node->northEast, eastWest, 0.0},
                   {"south-east", node->southEast, eastWest, -northSouth},
                   {"south-west", node->southWest, 0.0, -northSouth}};
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.at.kind, WC_XYZ);
        EXPECT_DOUBLE_EQ(c.at.x, northWest.x + c.dx);
        EXPECT_DOUBLE_EQ(c.at.y, northWest.y + c.dy);
    }
    EXPECT_EQ(node->level, 4);
    EXPECT_STREQ(node->image.name, "1202");
    EXPECT_EQ(node->image.file, path);
    EXPECT_EQ(node->final, 0);

    // A tile the cache and the service lack shows the floor image, for good.
    WebMapTiles other(&terrain.webMap);
    other.fillQuad(other.rootNode(), tileCentre("1203"), 4);
    EXPECT_EQ(other.rootNode()->final, 1);
    EXPECT_STREQ(other.rootNode()->image.name, "");
    EXPECT_EQ(other.rootNode()->image.file, terrain.webMap.floorImagePath());
}

TEST_F(WebMapTilesTest, APlanViewSplitsTheWorldDownToLevelFourVisibleOrNot)
{
    terrain.setZoom(50.0f);
    openWorld();
    // A split makes four children, so level n holds 4 to the power n nodes: 1 + 4 + 16 + 64 + 256
    // = 341.
    EXPECT_EQ(levels(root()), (std::map<int, int>{{0, 1}, {1, 4}, {2, 16}, {3, 64}, {4, 256}}));
    const char* order[] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(WebMapTiles::child(root(), i)->image.name, order[i]) 
            << "north-west, north-east, south-west, south-east";
    terrain.draw(1116);
    EXPECT_EQ(levels(root()).size(), 5u) << "a redraw splits no further";
    int shown = 0;
    for (const _WMQuad* node : nodes(root()))
        shown += node->visible;
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 256) << "most of the world is off the zoomed pane";
}

TEST_F(WebMapTilesTest, SplittingStopsAtLevel23AndWhereNoChildHasAnImage)
{
    WebMapTiles tiles(&terrain.webMap);
    _WMQuad* deepest = tiles.rootNode();
    // A 23-digit key is a level 23 tile. It is cached so that the node is not final for want of an
    // image, and the level alone refuses the split.
    const std::string key(23, '1');
    cacheTile(key);
    tiles.fillQuad(deepest, tileCentre(key), 23);
    ASSERT_EQ(deepest->final, 0);
    EXPECT_EQ(tiles.split(deepest), 0);
    EXPECT_FALSE(WebMapTiles::hasChildren(deepest));

    // A layer whose tiles are all missing below a cached one: the split is undone.
    placeTerrain(tileCentre("120"), 1000.0f, 1000.0f);
    cacheTile("120");
    WebMapTiles small(&terrain.webMap);
    _WMQuad* node = small.rootNode();
    small.fillQuad(node, tileCentre("120"), 3);
    ASSERT_EQ(node->final, 0);
    EXPECT_EQ(small.split(node), 0);
    EXPECT_FALSE(WebMapTiles::hasChildren(node));

    // In a refinement the node becomes final.
    small.project(node);
    terrain.webMap.maxDiagonal = 0;
    EXPECT_EQ(small.refine(), -1);
    EXPECT_EQ(node->final, 1);
}

TEST_F(WebMapTilesTest, SaveMemoryFreesTheSubtreesBelowVisibleNodesAfterTellingTheSlot)
{
    openWorld();
    terrain.draw(1116);
    _WMQuad* parent = nullptr;
    for (_WMQuad* node : nodes(root()))
        if (node->level == 4 && node->visible && !parent)
            parent = node;
    ASSERT_NE(parent, nullptr);
    // The plan view stops at level 4, so the children are added by hand; level 5 is in the cache,
    // which lets the split succeed. They are projected before mark() looks at them.
    ASSERT_EQ(tree()->split(parent), 1);
    tree()->project(root());
    calls().clear();
    terrain.webMap.saveMemory = 1;
    ASSERT_EQ(tree()->mark(), 1);
    EXPECT_FALSE(WebMapTiles::hasChildren(parent));
    bool told = false;
    for (const SlotCall& call : calls()) {
        EXPECT_EQ(call.mode, WebMapTiles::kReleaseSubtree);
        EXPECT_EQ(call.first, static_cast<void*>(tree()));
        // hadChildren was noted during the call. Looking at the node now would tell nothing, as
        // its children are gone by the time mark() returns.
        if (call.data == parent)
            told = call.hadChildren;
    }
    EXPECT_TRUE(told) << "the slot hears of the subtree before it goes";
    for (const _WMQuad* node : nodes(root()))
        EXPECT_TRUE(!node->visible || !WebMapTiles::hasChildren(node));

    calls().clear();
    WebMapTiles* const released = tree();
    terrain.webMap.close();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].first, static_cast<void*>(&screen.draw));
    EXPECT_EQ(calls()[0].data, static_cast<void*>(&terrain.webMap));
    EXPECT_EQ(calls()[0].mode, WebMapTiles::kReleaseLayer);
    EXPECT_NE(released, nullptr);
    EXPECT_EQ(tree(), nullptr);
}

TEST_F(WebMapTilesTest, In3DWithHillsEveryLeafDecisionDescends)
{
    openWorld();
    screen.draw.viewMode = Draw::k3DView;
    // An eye so far above that every tile spans a tiny angle, looking far aside.
    const float eye[3] = {400.0f, 300.0f, 1e9f};
    const float target[3] = {1e9f, 0.0f, 0.0f};
    std::memcpy(screen.draw.camera.eye, eye, sizeof eye);
    std::memcpy(screen.draw.camera.target, target, sizeof target);
    ASSERT_EQ(tree()->mark(), 1);
    EXPECT_EQ(root()->visible, 1) << "without hills the root is already a leaf";

    // The camera stays as it was, so the change from a visible root to visible leaves comes from
    // the hills alone.
    terrain.webMap.hills = 1;
    ASSERT_EQ(terrain.webMap.applyHills(), 1);
    ASSERT_EQ(tree()->mark(), 1);
    EXPECT_EQ(root()->visible, 0);
    int leaves = 0;
    for (const _WMQuad* node : nodes(root())) {
        EXPECT_EQ(node->visible, WebMapTiles::hasChildren(node) ? 0 : 1) << node->image.name;
        leaves += !WebMapTiles::hasChildren(node);
    }
    EXPECT_EQ(leaves, 256);
}

TEST_F(WebMapTilesTest, OnlyPlanAnd3DViewsRefineAndMark)
{
    openWorld();
    struct Case {
        int mode;
        int result;
    } cases[] = {{Draw::kPlanView, 1}, {Draw::k3DView, 1}, {Draw::kGlobeView, -1}, {Draw::kEditorView, -1}};
    for (const Case& c : cases) {
        screen.draw.viewMode = c.mode;
        EXPECT_EQ(tree()->refine(), c.result) << c.mode;
        EXPECT_EQ(tree()->mark(), c.result) << c.mode;
    }
    screen.draw.viewMode = Draw::kPlanView;
    // The mode is back to plan, which gave 1 in the loop, so -1 now comes from the missing view.
    terrain.webMap.setView(nullptr);
    EXPECT_EQ(tree()->refine(), -1) << "no view";
    EXPECT_EQ(tree()->mark(), -1);
}

} // namespace
