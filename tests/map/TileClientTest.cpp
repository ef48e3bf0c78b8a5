// The tile client against a loopback TLS server: the request, the replies it stores and the ones
// it refuses, the cache, and the downloads a redraw may make.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "TestPaths.h"
#include "TileServer.h"
#include "WebMapFixture.h"
#include "tests/database/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Points the tile client at a loopback server and counts the tiles that arrive. The server is a
// member, so it is running before the constructor body asks for its host, and it is destroyed only
// after the destructor body has stopped the downloads.
class TileClientTest : public WebMapFixture {
protected:
    TileClientTest()
    {
        tileClientSettings().host = server.host();
        WebMapSrv::setToken("T0k-en");
        WebMapTiles::setDownload(&fetchTile);
        // The counter is static and keeps its value from one test to the next, so it goes back to
        // 0 before the new callback is set.
        arrivals = 0;
        // The callback captures nothing, which is why the counter has to be static; being atomic,
        // it may be raised on another thread while a test reads it.
        WebMapTiles::setArrival([] { ++arrivals; });
    }
    ~TileClientTest() override
    {
        // Downloads end first, so that none is still under way when the token is taken away and
        // the server goes.
        WebMapTiles::stopFetches();
        WebMapSrv::setToken(nullptr);
    }

    // The tile's path once its download has ended.
    static std::string fetched(WebMapTiles& tiles, const char* key, int level, bool& deferred)
    {
        // The first call finds no file, starts the download and sets deferred. After the wait a
        // second call takes the stored file, or gives an empty path if the reply was refused. The
        // caller sees the value of deferred from the last call made.
        std::string path = tiles.tileImagePath(key, level, &deferred);
        if (path.empty() && deferred) {
            EXPECT_TRUE(WebMapTiles::waitForFetches(10000));
            path = tiles.tileImagePath(key, level, &deferred);
        }
        return path;
    }
    // The tiles shown on the floor image while their downloads are under way or to come.
    int waiting()
    {
        int shownOnTheFloor = 0;
        // Counting also checks: no node may be final while its tile can still arrive, so call this
        // only in tests where that holds for the whole tree.
        for (const _WMQuad* node : nodes(root())) {
            EXPECT_EQ(node->final, 0) << node->image.name;
            // An empty image name marks the floor image. The condition is a bool and adds 0 or 1.
            shownOnTheFloor += node->visible && !node->image.name[0];
        }
        return shownOnTheFloor;
    }
    // A terrain at the centre of a cached level-12 tile, whose smaller tiles the cache lacks.
    void placeOverOneCachedTile()
    {
        // A key has one digit for each level, so these 12 digits name a level-12 tile.
        const std::string key = "120202100312";
        cacheTile(key);
        placeTerrain(tileCentre(key), 1000.0f, 1000.0f);
    }

    static inline std::atomic<int> arrivals{0};

    // The names in a folder.
    static std::set<std::string> listing(const std::string& folder)
    {
        // A set makes the comparison independent of the order in which the folder is read, and a
        // leftover temporary file would show up in it.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    TileServer server;
};

TEST_F(TileClientTest, StoresOnlyAWholeStatus200Reply)
{
    // 4 << 20 is 4194304 bytes; only the length of this string is used, as the body size of the
    // case beyond the cap.
    const std::string big(std::size_t{4} << 20, 'b');
    // The body of 1033 bytes is refused by its length alone, so 1032 and 1034 stand on either side
    // of it as tiles that are kept. A reply that states its length is judged by that length: all
    // 1032 bytes count even if the connection is dropped, while 1032 of 2000 are refused even
    // after a proper end. Status 2000 guards against matching just the first three digits.
    struct Case {
        const char* what;
        std::string reply;
        TileServer::Ending ending;
        bool stored;
    } cases[] = {
        {"1032 bytes", TileServer::okReply(1032), TileServer::Ending::Closed, true},
        {"1034 bytes", TileServer::okReply(1034), TileServer::Ending::Closed, true},
        {"the service's no-tile body", TileServer::okReply(1033), TileServer::Ending::Closed, false},
        {"status 404", "HTTP/1.0 404 Not Found\r\n\r\n" + std::string(1032, 'n'), TileServer::Ending::Closed, false},
        {"status 2000", "HTTP/1.0 2000 Odd\r\n\r\n" + std::string(1032, 'n'), TileServer::Ending::Closed, false},
        {"no blank line", "HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\n" + std::string(1032, 'n'),
         TileServer::Ending::Closed, false},
        {"header ended by \\n\\r\\n\\r", "HTTP/1.0 200 OK\n\r\n\r" + std::string(1032, 'j'), TileServer::Ending::Closed,
         true},
        {"beyond the size cap", TileServer::okReply(big.size()), TileServer::Ending::Closed, false},
        {"cut short of its length", "HTTP/1.0 200 OK\r\nContent-Length: 2000\r\n\r\n" + std::string(1032, 'j'),
         TileServer::Ending::Cut, false},
        {"short of its length, then the end of the session",
         "HTTP/1.0 200 OK\r\nContent-Length: 2000\r\n\r\n" + std::string(1032, 'j'), TileServer::Ending::Closed, false},
        {"an empty body", TileServer::okReply(0), TileServer::Ending::Closed, false},
        {"an empty body of its length", "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n", TileServer::Ending::Closed,
         false},
        {"dropped with its whole length", "HTTP/1.0 200 OK\r\nContent-Length: 1032\r\n\r\n" + std::string(1032, 'j'),
         TileServer::Ending::Cut, true},
        {"a silent server", TileServer::okReply(1032), TileServer::Ending::Silent, false},
    };
    // Keeps the case of the silent server short; fetched waits up to 10000 ms, well beyond this
    // limit.
    tileClientSettings().replyTimeoutMs = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All the cases ask for tile 213, so a copy stored by an earlier one would be served
        // without a connection.
        terrain.webMap.clearCache();
        server.answer(c.reply, c.ending);
        const int before = server.connections();
        WebMapTiles tiles(&terrain.webMap);
        bool deferred = false;
        const std::string path = fetched(tiles, "213", 3, deferred);
        // A server that did not answer is asked again later.
        EXPECT_EQ(deferred, c.ending == TileServer::Ending::Silent);
        // One connection for two calls of tileImagePath: the second call must not ask again,
        // whether the reply was stored or refused.
        EXPECT_EQ(server.connections(), before + 1);
        // Stops the downloads before the folder is listed, so that no file comes or goes during
        // the checks.
        WebMapTiles::stopFetches();
        const std::string expected = cache_.path() + "/brindlex/Servers/Bing/a/3/213.png";
        if (c.stored) {
            EXPECT_EQ(path, expected);
            // The file holds the body alone, so its size is the reply's size less its header: 1032
            // bytes for the first case.
            EXPECT_EQ(fileBytes(expected).size(), c.reply.size() - static_cast<size_t>(headerLength(c.reply)));
            EXPECT_EQ(listing(cache_.path() + "/brindlex/Servers/Bing/a/3"), std::set<std::string>{"213.png"});
        } else {
            EXPECT_EQ(path, "");
            EXPECT_TRUE(listing(cache_.path() + "/brindlex/Servers/Bing/a/3").empty()) << "no file, no temporary";
        }
    }
}

TEST_F(TileClientTest, TheRequestIsOneGetWithTheHostAndTheFirstOneMakesTheLevelFolders)
{
    // The style picks the letter before the key, and style 3 also adds a shading parameter. The
    // key's length is passed as the level: "213" is level 3.
    struct Case {
        int style;
        const char* key;
        const char* path;
    } cases[] = {
        {0, "213", "/tiles/a213.jpeg?g=965&token=T0k-en"},
        {3, "213", "/tiles/r213.jpeg?g=965&shading=hill&token=T0k-en"},
        {1, "0", "/tiles/h0.jpeg?g=965&token=T0k-en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        terrain.webMap.setStyle(c.style);
        WebMapTiles tiles(&terrain.webMap);
        bool deferred = false;
        EXPECT_NE(fetched(tiles, c.key, static_cast<int>(std::strlen(c.key)), deferred), "");
        ASSERT_FALSE(server.requests().empty());
        // The whole request is compared, so an extra header or a changed line end would fail here.
        EXPECT_EQ(server.requests().back(),
                  std::string("GET ") + c.path + " HTTP/1.0\r\nHost: " + server.host() + "\r\n\r\n");
        std::set<std::string> levelFolders;
        // All 23 level folders appear with the first tile of a style, although that tile needs
        // just one of them.
        for (int level = 1; level <= 23; ++level)
            levelFolders.insert(std::to_string(level));
        EXPECT_EQ(listing(terrain.webMap.styleFolder()), levelFolders);
    }

    // A token that could end the request line goes escaped.
    WebMapSrv::setToken("a b\nX: y");
    // Style 1 is still set from the last case, hence the letter h. Key 1 is not in the cache yet,
    // so a request is sure to go out. Space, line feed and colon are sent as %20, %0A and %3A.
    WebMapTiles tiles(&terrain.webMap);
    bool deferred = false;
    fetched(tiles, "1", 1, deferred);
    EXPECT_EQ(server.requests().back(),
              "GET /tiles/h1.jpeg?g=965&token=a%20b%0AX%3A%20y HTTP/1.0\r\nHost: " + server.host() + "\r\n\r\n");
}

TEST_F(TileClientTest, ACachedTileNeedsNoConnection)
{
    const std::string path = cacheTile("0123");
    WebMapTiles tiles(&terrain.webMap);
    // Starts as true so that the check below proves that a cached tile clears it.
    bool deferred = true;
    EXPECT_EQ(tiles.tileImagePath("0123", 4, &deferred), path);
    EXPECT_FALSE(deferred);
    EXPECT_EQ(server.connections(), 0);
    // Another server has neither cache nor requests.
    terrain.webMap.setServer(1);
    // The same key that was just found gives an empty path, and no connection is made, once the
    // server setting has changed.
    EXPECT_EQ(tiles.tileImagePath("0123", 4, &deferred), "");
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(TileClientTest, ATilePathTooLongForItsRecordCountsAsMissing)
{
    // The extra folder lengthens each tile path by 61 characters, enough to exceed what a node's
    // image record can hold.
    const std::string deep = cache_.path() + "/" + std::string(60, 'd');
    fs::create_directories(deep);
    EnvironmentValue longCache("XDG_CACHE_HOME", deep.c_str());
    GuiLogCapture log;
    WebMapTiles tiles(&terrain.webMap);
    _WMQuad* node = tiles.rootNode();
    tiles.fillQuad(node, tileCentre("0213"), 4);
    // The node is settled with the floor image and not left waiting, since a later try would meet
    // the same path.
    EXPECT_EQ(node->final, 1);
    EXPECT_EQ(node->image.file, terrain.webMap.floorImagePath());
    EXPECT_EQ(server.connections(), 0) << "nothing is fetched that could not be recorded";
    const std::string text = log.text();
    // One line for one tile, and it names the path that did not fit.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find("/Bing/a/4/0213.png"), std::string::npos) << text;
}

TEST_F(TileClientTest, OnlyAVerifiedServerOverTlsGetsTheRequest)
{
    const std::string file = cache_.file("tile.png");
    const std::string url = "https://" + server.host() + "/x";
    // The same certificate, which names 127.0.0.1, on another loopback address.
    TileServer elsewhere("127.0.0.2");
    struct Case {
        const char* what;
        std::string url;
        std::string authorities;
        int result;
        int connections;  // of the server on 127.0.0.1
    } cases[] = {
        {"the test authority", url, fixturePath("/map/tls/ca.pem"), 1, 1},
        {"another authority", url, fixturePath("/map/tls/other_ca.pem"), 0, 1},
        {"a name the certificate lacks", "https://" + elsewhere.host() + "/x", fixturePath("/map/tls/ca.pem"), 0, 0},
        {"plain http", "http://" + server.host() + "/x", fixturePath("/map/tls/ca.pem"), 0, 0},
        {"no such port", "https://127.0.0.1:1/x", fixturePath("/map/tls/ca.pem"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the case before, so that its existence afterwards tells the outcome
        // of this one.
        fs::remove(file);
        // The authorities are changed between calls, so the client has to take the setting anew
        // for each request.
        tileClientSettings().authorities = c.authorities;
        const int before = server.connections();
        EXPECT_EQ(httpGetToFile(c.url.c_str(), file.c_str()), c.result);
        EXPECT_EQ(fs::exists(file), c.result == 1);
        EXPECT_EQ(server.connections(), before + c.connections);
    }
}

TEST_F(TileClientTest, AUrlWithoutAPathAsksForTheTop)
{
    const std::string file = cache_.file("top.png");
    // The address ends right after the port, and the request must still name a path, "/".
    ASSERT_EQ(httpGetToFile(("https://" + server.host()).c_str(), file.c_str()), 1);
    EXPECT_EQ(server.requests().back(), "GET / HTTP/1.0\r\nHost: " + server.host() + "\r\n\r\n");
    // The host keeps its port, and last is what follows the final slash of the path, query
    // included: /a/b.png?q=1 gives b.png?q=1. An address without a scheme counts as not secure.
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        const char* path;
        const char* last;
    } cases[] = {
        {"https://h.example", true, "h.example", "/", ""},
        {"http://h.example:8/a/b.png?q=1", false, "h.example:8", "/a/b.png?q=1", "b.png?q=1"},
        {"h.example/", false, "h.example", "/", ""},
    };
    for (const Case& c : cases) {
        const ParsedUrl parsed = parseUrl(c.url);
        EXPECT_EQ(parsed.secure, c.secure) << c.url;
        EXPECT_EQ(parsed.host, c.host) << c.url;
        EXPECT_EQ(parsed.path, c.path) << c.url;
        EXPECT_EQ(parsed.last, c.last) << c.url;
    }
}

TEST_F(TileClientTest, ARedrawFetchesAtMostSixteenTilesAndTheRestWhenTheyArrive)
{
    // All the smaller tiles are the server's.
    placeOverOneCachedTile();
    terrain.webMap.open();
    ASSERT_NE(tree(), nullptr);
    EXPECT_STREQ(root()->image.name, "120202100312");
    // Opening the layer already starts downloads, and the limit of one redraw applies to them too.
    ASSERT_TRUE(WebMapTiles::waitForFetches(20000));
    EXPECT_LE(server.connections(), WebMapTiles::kFetchesPerRedraw);
    // Each connection here brings a tile that is stored, so both counts have to agree.
    EXPECT_EQ(arrivals, server.connections()) << "each stored tile asks for a redraw";
    int mostWaiting = 0;
    // Draws at least once, then until no visible tile is left on the floor image. The bound of 20
    // ends the test if tiles never arrive.
    for (int redraw = 0; redraw < 20 && (redraw == 0 || waiting()); ++redraw) {
        const int before = server.connections();
        terrain.draw(1116);
        ASSERT_TRUE(WebMapTiles::waitForFetches(20000));
        EXPECT_LE(server.connections() - before, WebMapTiles::kFetchesPerRedraw);
        // The downloads have ended at this point, but a node takes its tile only at the next
        // redraw, so it still counts as waiting.
        mostWaiting = std::max(mostWaiting, waiting());
    }
    // Without this check the loop would also pass if all the tiles had been there from the start.
    EXPECT_GT(mostWaiting, 0) << "tiles on their way wait on the floor image, not final";
    EXPECT_EQ(waiting(), 0) << "later redraws take the tiles that arrived";
    EXPECT_EQ(arrivals, server.connections());
}

// Making tiles ahead waits for each download: every node made has its tile.
TEST_F(TileClientTest, TilesMadeAheadAreFetchedBeforeTheyCount)
{
    placeOverOneCachedTile();
    terrain.setView(nullptr);
    terrain.webMap.open();
    ASSERT_NE(tree(), nullptr);
    // The opening's downloads have to end before the count is taken, or they would be added to
    // those of createTiles.
    ASSERT_TRUE(WebMapTiles::waitForFetches(10000));
    const int before = server.connections();
    // Makes tiles down to level 14, two levels below the cached one, and returns how many nodes it
    // made.
    const int made = terrain.webMap.createTiles(14);
    EXPECT_GT(made, 0);
    // The tiles the layer's opening fetched are in the cache already.
    EXPECT_GT(server.connections() - before, made / 2);
    EXPECT_LE(server.connections() - before, made);
    // A wait of 0 ms succeeds only if nothing is under way, so createTiles has not returned ahead
    // of its downloads.
    EXPECT_TRUE(WebMapTiles::waitForFetches(0));
    // No node may be left on the floor image, which has an empty name.
    for (const _WMQuad* node : nodes(root()))
        EXPECT_NE(node->image.name[0], '\0') << node->level;
}

TEST_F(TileClientTest, ASilentServerHoldsUpNoRedrawAndRestsAfterATimeOut)
{
    using Clock = std::chrono::steady_clock;
    tileClientSettings().replyTimeoutMs = 300;
    placeOverOneCachedTile();
    terrain.webMap.open();
    ASSERT_NE(tree(), nullptr);
    ASSERT_TRUE(WebMapTiles::waitForFetches(10000));
    // The server falls silent only now, after the tiles of the opening have been served, so the
    // counts below start from a settled state.
    server.answer(TileServer::okReply(1032), TileServer::Ending::Silent);
    const int answered = server.connections();
    const int stored = arrivals;
    // Generous for the sanitizers; a redraw takes a few milliseconds.
    constexpr auto kRedrawBound = std::chrono::milliseconds(50);
    // Returns the time a call takes on the steady clock, which changes of the system time do not
    // affect.
    auto timed = [](auto redraw) {
        const auto start = Clock::now();
        redraw();
        return Clock::now() - start;
    };

    const auto first = timed([&] { terrain.draw(1116); });
    std::printf("A redraw asking for %d tiles of a silent server took %.1f ms\n", waiting(),
                std::chrono::duration<double, std::milli>(first).count());
    EXPECT_LT(first, kRedrawBound);
    // Tiles beyond the limit of one redraw wait on the floor image as well, so the count may be
    // higher than sixteen.
    EXPECT_GE(waiting(), WebMapTiles::kFetchesPerRedraw) << "the redraw asked for its sixteen tiles";
    ASSERT_TRUE(WebMapTiles::waitForFetches(10000));
    // Of the sixteen downloads asked for, the first connects and times out, and the other fifteen
    // are dropped without a connection. Otherwise each could cost another 300 ms.
    EXPECT_EQ(server.connections(), answered + 1) << "the time-out drops the rest of the redraw's downloads";

    // The server rests: redraws ask it nothing, then one tries again.
    const auto timedOut = Clock::now();
    EXPECT_LT(timed([&] { terrain.draw(1116); }), kRedrawBound);
    // Nothing was started by the redraw, so there is nothing to wait for.
    EXPECT_TRUE(WebMapTiles::waitForFetches(0));
    EXPECT_EQ(server.connections(), answered + 1);
    // Redraws every 20 ms until the server is asked again, and gives up after 10 seconds so that a
    // client that never retries fails the test and does not hang it.
    while (server.connections() == answered + 1 && Clock::now() - timedOut < std::chrono::seconds(10)) {
        EXPECT_LT(timed([&] { terrain.draw(1116); }), kRedrawBound);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Many redraws may have passed, yet they led to a single new connection.
    EXPECT_EQ(server.connections(), answered + 2);
    EXPECT_GE(waiting(), WebMapTiles::kFetchesPerRedraw) << "no tile is given up for a server that did not answer";
    // A silent server delivers nothing, so no arrival may be reported since the baseline was
    // taken.
    EXPECT_EQ(arrivals, stored);
}

} // namespace
