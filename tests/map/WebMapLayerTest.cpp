// The web map layer: the root its build finds, the corners it keeps, styles and servers, the
// cache it clears and the tiles it makes ahead.

#include <gtest/gtest.h>

#include <filesystem>

#include "WebMapFixture.h"
#include "core/Environment.h"
#include "core/ProgressRecorder.h"

namespace {

namespace fs = std::filesystem;

// The fixture installs no download, so tile images come from the cache. A test whose result
// depends on a tile's image writes that file before it opens the layer.
class WebMapLayerTest : public WebMapFixture {
protected:
    // The root's box holds the terrain's.
    bool rootHoldsTerrain() const
    {
        const _WMQuad* r = root();
        const double halfWidth = terrain.worldWidth / 2.0, halfHeight = terrain.worldHeight / 2.0;
        // Touching the border counts as held. worldWidth and worldHeight are full sides, so half
        // of each lies on either side of the centre.
        return terrain.centre.x - halfWidth >= r->southWest.x && terrain.centre.y - halfHeight >= r->southWest.y &&
               terrain.centre.x + halfWidth <= r->northEast.x && terrain.centre.y + halfHeight <= r->northEast.y;
    }
};

TEST_F(WebMapLayerTest, BuildRootsTheTreeAtTheOneTileThatHoldsTheTerrain)
{
    // Inside one tile of the level its size gives, just north of the equator.
    const std::string key = "122222222222222";
    cacheTile(key);
    placeTerrain(tileCentre(key), 800.0f, 800.0f);
    // Fixes the premise of the test: the key has 15 digits, one for each level, so the root can
    // match it only if 800 metres choose level 15.
    ASSERT_EQ(BingTileSystem::chooseLevel(800.0f), 15);
    terrain.webMap.open();
    ASSERT_NE(tree(), nullptr);
    EXPECT_EQ(root()->level, 15);
    EXPECT_STREQ(root()->image.name, key.c_str());
    EXPECT_TRUE(rootHoldsTerrain());
    terrain.webMap.close();

    // Across the border of the tiles of that level: a level up at a time until one tile holds it.
    WCoord border = tileCentre(key);
    WebMapTiles probe(&terrain.webMap);
    probe.fillQuad(probe.rootNode(), tileCentre(key), 15);
    // In a quad key a 2 picks the south-west child, so this tile keeps the west side of tile 1,
    // which is meridian 0. A terrain of 800 metres centred there reaches 400 metres to each side
    // of it.
    border.x = probe.rootNode()->southWest.x;
    placeTerrain(border, 800.0f, 800.0f);
    terrain.webMap.open();
    ASSERT_NE(tree(), nullptr);
    const int level = root()->level;
    EXPECT_LT(level, 15);
    EXPECT_TRUE(rootHoldsTerrain());
    terrain.webMap.close();
    terrain.webMap.open();
    WebMapTiles* const built = tree();
    // Overwrites the root in place with the tile one level further down around the same centre.
    // That this tile is too small shows that open climbed no further than it had to.
    built->fillQuad(built->rootNode(), terrain.centre, level + 1);
    EXPECT_FALSE(rootHoldsTerrain()) << "the level below does not hold it";
}

TEST_F(WebMapLayerTest, ATerrainAcrossTheEquatorOrMeridianZeroGetsTheWorldRoot)
{
    for (char digit : {'0', '1', '2', '3'})
        cacheTile(std::string(1, digit));
    terrain.setView(nullptr);
    struct Case {
        const char* what;
        double latitude, longitude;
    } cases[] = {{"the equator", 0.0, 30.0}, {"meridian 0", 45.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placeTerrain(WCoord(WC_LLA, c.latitude, c.longitude, 0.0), 20000.0f, 20000.0f);
        terrain.webMap.open();
        ASSERT_NE(tree(), nullptr);
        EXPECT_EQ(root()->level, 0);
        // The world root is level 0, yet the layer reports 1, the level of the four tiles below
        // it.
        EXPECT_EQ(terrain.webMap.level, 1);
        EXPECT_NEAR(root()->northWest.getLat(), 89.0, 1e-9);
        EXPECT_NEAR(root()->southEast.getLon(), 179.0, 1e-9);
        const char* order[] = {"0", "1", "2", "3"};
        ASSERT_TRUE(WebMapTiles::hasChildren(root()));
        // Child i carries digit i, so the order of the children and that of the quad key digits
        // have to agree.
        for (int i = 0; i < 4; ++i)
            EXPECT_STREQ(WebMapTiles::child(root(), i)->image.name, order[i]);
        terrain.webMap.refresh();
        EXPECT_EQ(terrain.webMap.rootSouthWest.x, root()->southWest.x) << "refresh takes the root's corners";
        EXPECT_EQ(terrain.webMap.rootNorthEast.y, root()->northEast.y);
        terrain.webMap.close();
    }

    // The level-1 tile that holds the centre cannot be had: the floor image only.
    fs::remove(terrain.webMap.cacheFolder(1) + "/3.png");
    // The point at latitude 0 and longitude 0 lies exactly halfway across the map on both axes and
    // falls into the second half of each. That gives digit 1 + 2 = 3, the tile just removed.
    placeTerrain(WCoord(0.0, 0.0, 0.0), 20000.0f, 20000.0f);
    terrain.webMap.open();
    ASSERT_NE(tree(), nullptr);
    EXPECT_EQ(root()->final, 1);
    // The other three tiles are still cached, but the root does not split without the one under
    // the centre.
    EXPECT_FALSE(WebMapTiles::hasChildren(root()));
    EXPECT_EQ(root()->image.file, terrain.webMap.floorImagePath());
    EXPECT_TRUE(fs::exists(root()->image.file)) << "the floor images ship with the installation";
}

TEST_F(WebMapLayerTest, ANewStyleResetsAClosedLayerWithoutBuilding)
{
    placeTerrain(tileCentre("0123"), 2000.0f, 2000.0f);
    // build and syncCorners are called directly instead of open, so enabled stays 0 and the change
    // of style below drops the tree without making a new one.
    terrain.webMap.build();
    terrain.webMap.syncCorners();
    ASSERT_NE(tree(), nullptr);
    const WCoord corner = terrain.webMap.rootSouthWest;
    EXPECT_NE(corner.x, 0.0);
    terrain.webMap.setStyle(0);
    EXPECT_NE(tree(), nullptr) << "the same style changes nothing";
    terrain.webMap.setStyle(2);
    EXPECT_EQ(terrain.webMap.style, 2);
    EXPECT_EQ(tree(), nullptr);
    EXPECT_EQ(terrain.webMap.rootSouthWest.x, 0.0);
    EXPECT_EQ(terrain.webMap.enabled, 0);
    terrain.webMap.syncCorners();
    EXPECT_EQ(terrain.webMap.rootSouthWest.x, 0.0) << "no tree, no corners";
}

TEST_F(WebMapLayerTest, StylesAndServersNameTheirFoldersAndRequests)
{
    struct Case {
        int server, style;
        const char* folder;
        const char* code;
        const char* option;
    } cases[] = {
        {0, 0, "Bing", "a", ""}, {0, 1, "Bing", "h", ""}, {0, 2, "Bing", "r", ""}, {0, 3, "Bing", "r", "&shading=hill"},
        {0, 4, "Bing", "x", ""}, {0, -1, "Bing", "x", ""}, {1, 0, "", "a", ""},
    };
    // Style 3 shares the code r with style 2 and differs in its request option. The values 4 and
    // -1 name no style and give the code x.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.server << "/" << c.style);
        WebMapSrv layer;
        layer.setServer(c.server);
        layer.setStyle(c.style);
        EXPECT_STREQ(layer.serverFolder(), c.folder);
        EXPECT_STREQ(layer.styleCode(), c.code);
        EXPECT_STREQ(layer.styleOption(), c.option);
        // Floor images lie under the installation and tiles under the cache, so emptying a style's
        // cache folder does not touch the floor image in use.
        EXPECT_EQ(layer.floorImagePath(),
                  std::string(getInstallDir()) + "/Data/Map/Servers/" + c.folder + "/" + c.code + "_floor.png");
        EXPECT_EQ(layer.styleFolder(), *c.folder ? cache_.path() + "/brindlex/Servers/Bing/" + c.code : "");
    }
    EnvironmentValue noCache("XDG_CACHE_HOME", nullptr);
    EnvironmentValue home("HOME", "/home/someone");
    EXPECT_EQ(WebMapSrv::cacheRoot(), "/home/someone/.cache/brindlex");
    // HOME is still set from above, so the path falls back to it. The XDG rules treat a relative
    // base folder as invalid.
    EnvironmentValue relative("XDG_CACHE_HOME", "cache");
    EXPECT_EQ(WebMapSrv::cacheRoot(), "/home/someone/.cache/brindlex") << "a relative cache folder is not used";
}

TEST_F(WebMapLayerTest, ClearCacheEmptiesTheStyleFolderOnly)
{
    const std::string tile = cacheTile("213");
    WebMapSrv roads;
    roads.setStyle(2);
    const std::string other = cacheTile("213", roads);
    // This file lies beside the style folders, one level above the tiles, so a removal that
    // started too far up would take it.
    const std::string floor = cache_.path() + "/brindlex/Servers/Bing/a_floor.png";
    writeBytes(floor, "floor");
    placeTerrain(tileCentre("213"), 1e6f, 1e6f);
    terrain.webMap.open();
    WebMapTiles* const before = tree();
    ASSERT_NE(before, nullptr);

    EXPECT_EQ(terrain.webMap.clearCache(), 1);
    EXPECT_FALSE(fs::exists(tile));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(floor));
    EXPECT_TRUE(fs::exists(terrain.webMap.floorImagePath()));
    EXPECT_TRUE(fs::is_directory(terrain.webMap.styleFolder()));
    EXPECT_NE(tree(), nullptr) << "an enabled layer is built again";

    // A server without a folder removes nothing.
    terrain.webMap.setServer(1);
    EXPECT_EQ(terrain.webMap.clearCache(), 0);
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(cache_.path() + "/brindlex/Servers/Bing/a"));
}

TEST_F(WebMapLayerTest, CreateTilesSplitsOverTheTerrainDownToTheLevelAndStopsOnCancel)
{
    placeOverCachedTile();
    EXPECT_EQ(terrain.webMap.createTiles(12), 0) << "no tree";
    terrain.webMap.open();
    ASSERT_NE(tree(), nullptr);
    ASSERT_EQ(root()->level, 10);
    EXPECT_EQ(terrain.webMap.createTiles(1), 0) << "not below the layer's level";
    {
        ProgressRecorder progress(1);
        // One split makes four tiles and counts as one progress step, so a cancel there leaves 4.
        EXPECT_EQ(terrain.webMap.createTiles(12), 4) << "Cancel after the first step stops the pass";
        EXPECT_EQ(progress.steps, std::vector<int>{4});
    }
    // Closing drops the four tiles just made, so the next pass starts from a bare root.
    terrain.webMap.close();
    terrain.webMap.open();
    ProgressRecorder progress(1000);
    // The terrain covers the middle 0.8 of the root tile, from 0.1 to 0.9 of each side, so it
    // meets all 4 tiles of level 11 and all 16 of level 12: 4 + 16 = 20. The root itself is not
    // counted.
    EXPECT_EQ(terrain.webMap.createTiles(12), 20);
    EXPECT_EQ(progress.label, "Creating Tiles...");
    EXPECT_TRUE(progress.cancellable);
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.finishes, 1);
    // The figures are running totals: 4 after the root's split and 20 at the end, not 4 for each
    // split.
    EXPECT_EQ(progress.counts.front(), 4);
    EXPECT_EQ(progress.counts.back(), 20);
    EXPECT_EQ(progress.steps, progress.counts);
    EXPECT_EQ(levels(root()), (std::map<int, int>{{10, 1}, {11, 4}, {12, 16}}));
}

} // namespace

namespace {

// The count made ahead of a pass walks the tree as the pass does, fetching nothing.
TEST_F(WebMapLayerTest, TileCountCountsWhatCreateTilesMakesWithoutTouchingTheTree)
{
    placeOverCachedTile();
    EXPECT_EQ(terrain.webMap.tileCount(12, 1000), 0) << "no tree";
    terrain.webMap.open();
    ASSERT_NE(tree(), nullptr);
    // The limit is checked between splits and must be exceeded to stop the count, so the result
    // can pass it. With limit 3, the first 4 tiles are enough; with limit 4, they are not, and the
    // next split brings 8.
    const struct {
        int level;
        int limit;
        int count;
    } rows[] = {{1, 1000, 0}, {10, 1000, 0}, {11, 1000, 4}, {12, 1000, 20}, {12, 3, 4}, {12, 4, 8}};
    for (const auto& row : rows) {
        // Packs both numbers into one trace value: level 12 with limit 3 reads 120003.
        SCOPED_TRACE(row.level * 10000 + row.limit);
        EXPECT_EQ(terrain.webMap.tileCount(row.level, row.limit), row.count);
        EXPECT_EQ(levels(root()), (std::map<int, int>{{10, 1}})) << "nothing split";
    }
    EXPECT_EQ(terrain.webMap.createTiles(12), 20);
    // Tiles already in the tree are left out, so the count gives what a pass would still have to
    // make.
    EXPECT_EQ(terrain.webMap.tileCount(12, 1000), 0) << "every tile made";
}

} // namespace
