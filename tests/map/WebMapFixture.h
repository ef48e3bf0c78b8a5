#pragma once

// The web map's tests: a tile cache of the test's own, no download (a test of the client installs
// it, pointed at a test server) and the client pointed at a refusing port with the test
// authority, the web-map slot recorded, and a terrain in plan view on a recorded drawing.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "RecordedDraw.h"
#include "TestFiles.h"
#include "TileKeys.h"
#include "database/Database.h"
#include "map/BingTileSystem.h"
#include "map/TileClient.h"
#include "map/WebMapSrv.h"
#include "map/WebMapTiles.h"
#include "terrain/TerrainRep.h"

struct SlotCall {
    void* first;
    void* data;
    int mode;
    bool hadChildren;  // mode 21: the node still had its children
};

class WebMapFixture : public ::testing::Test {
protected:
    WebMapFixture() : cacheHome_("XDG_CACHE_HOME", cache_.path().c_str()), saved_(tileClientSettings())
    {
        tileClientSettings().host = "127.0.0.1:1";
        tileClientSettings().authorities = fixturePath("/map/tls/ca.pem");
        calls().clear();
        database().plugins.calls[WebMapTiles::kWebMapSlot].bindFunction(&recordCall);
        terrain.setSize(800, 600);
        terrain.setView(&screen.draw);
        WebMapTiles::allowFetches(WebMapTiles::kFetchesPerRedraw);
    }
    ~WebMapFixture() override
    {
        terrain.webMap.close();
        database().plugins.calls[WebMapTiles::kWebMapSlot].bindFunction(nullptr);
        WebMapTiles::stopFetches();
        WebMapTiles::setDownload(nullptr);
        WebMapTiles::setArrival(nullptr);
        tileClientSettings() = saved_;
    }

    static std::vector<SlotCall>& calls()
    {
        static std::vector<SlotCall> made;
        return made;
    }
    static int recordCall(Draw* first, void* data, int mode)
    {
        const bool hadChildren =
            mode == WebMapTiles::kReleaseSubtree && WebMapTiles::hasChildren(static_cast<_WMQuad*>(data));
        calls().push_back({first, data, mode, hadChildren});
        return 0;
    }

    // The terrain, w by h metres, centred on a flat or geodetic position.
    void placeTerrain(WCoord centre, float w, float h)
    {
        terrain.setCentre(centre);
        terrain.setSize(w, h);
        terrain.setSize(800, 600);
    }

    // A file in the cache for the tile; its path.
    std::string cacheTile(const std::string& key, const WebMapSrv& layer) const
    {
        const std::string folder = layer.cacheFolder(static_cast<int>(key.size()));
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + key + ".png";
        writeBytes(path, "tile " + key);
        return path;
    }
    std::string cacheTile(const std::string& key) const { return cacheTile(key, terrain.webMap); }
    // The tile and its descendants down to depth levels below it.
    void cacheBelow(const std::string& key, int depth) const
    {
        cacheTile(key);
        if (depth > 0)
            for (char digit : {'0', '1', '2', '3'})
                cacheBelow(key + digit, depth - 1);
    }

    // A terrain over most of a level-10 tile just north of the equator, that tile and the two
    // levels below it in the cache, no view: a layer about to make its tiles ahead.
    void placeOverCachedTile()
    {
        const std::string key = "1222222222";
        cacheBelow(key, 2);
        WebMapTiles sizes(&terrain.webMap);
        sizes.fillQuad(sizes.rootNode(), tileCentre(key), 10);
        const float side = 0.8f * static_cast<float>(sizes.rootNode()->northWest.y - sizes.rootNode()->southWest.y);
        placeTerrain(sizes.quadCentre(nullptr), side, side);
        terrain.setView(nullptr);
    }

    // The number of nodes of each level of the subtree.
    static std::map<int, int> levels(const _WMQuad* node)
    {
        std::map<int, int> counts;
        countLevels(node, counts);
        return counts;
    }
    static void countLevels(const _WMQuad* node, std::map<int, int>& counts)
    {
        ++counts[node->level];
        for (int i = 0; i < 4 && WebMapTiles::hasChildren(node); ++i)
            countLevels(WebMapTiles::child(node, i), counts);
    }
    // Every node of the subtree, parents first.
    static std::vector<_WMQuad*> nodes(_WMQuad* node)
    {
        std::vector<_WMQuad*> all{node};
        for (int i = 0; i < 4 && WebMapTiles::hasChildren(node); ++i)
            for (_WMQuad* below : nodes(WebMapTiles::child(node, i)))
                all.push_back(below);
        return all;
    }

    WebMapTiles* tree() const { return terrain.webMap.tileTree(); }
    _WMQuad* root() const { return tree()->rootNode(); }

    TempDir cache_;
    EnvironmentValue cacheHome_;
    TileClientSettings saved_;
    RecordedDraw screen;
    TerrainRep terrain;
};
