// The web map page of the terrain layers dialog on plain data: its load and store, the key kept
// for the whole program, the tiles made ahead from the loopback tile server, and the cache
// emptied.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "editors/terrain/WebMapTab.h"
#include "tests/map/TileServer.h"
#include "tests/map/WebMapFixture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Checks WebMapTab by filling its plain fields, calling its commands and looking at the layer, its
// tile tree, the files in the cache and the messages shown. The tab works on the fixture's terrain
// through a LayersEditor. Questions are answered from a script queued before the command, 1 for
// yes and 0 for no. The start-up flag and the key belong to the whole program, so the fixture
// restores the one and resets the other after each test. The tests that make tiles build on a
// second fixture, which sends the downloads to a local server and counts its connections.
class WebMapTabTest : public WebMapFixture {
protected:
    WebMapTabTest()
    {
        startedUp_ = startingUp;
        // With the flag at 0 the commands ask their questions as they do once the program is
        // running.
        startingUp = 0;
        editor.setTerrain(&terrain);
    }
    ~WebMapTabTest() override
    {
        startingUp = startedUp_;
        // The key outlives the terrain and the tab, so without this a later test would find the
        // one stored here.
        WebMapSrv::setToken(nullptr);
    }

    WebMapRep& layer() { return terrain.webMap; }
    // The layer over most of the level-2 tile "12", with its tree.
    void openOverWideTile()
    {
        terrain.setView(nullptr);
        // A tree used just for measuring: it is filled for tile "12" at level 2 so that the tile's
        // size and centre can be read before the layer has a tree of its own.
        WebMapTiles sizes(&layer());
        sizes.fillQuad(sizes.rootNode(), tileCentre("12"), 2);
        const _WMQuad* root = sizes.rootNode();
        // A terrain three fifths as wide as the tile, placed at its centre, stays clear of the
        // tile's edges and so of its neighbours.
        const float side = 0.6f * static_cast<float>(root->northWest.y - root->southWest.y);
        placeTerrain(sizes.quadCentre(nullptr), side, side);
        layer().open();
        ASSERT_NE(tree(), nullptr);
        // Waits for the tiles that opening asks for, so that a connection count taken afterwards
        // no longer moves by itself.
        ASSERT_TRUE(WebMapTiles::waitForFetches(10000));
    }

    int startedUp_ = 0;
    LayersEditor editor;
    // Takes the editor in its constructor, so it has to be declared after it.
    WebMapTab tab{editor};
    MessageRecorder messages;
};

TEST_F(WebMapTabTest, TheFieldsShowTheLayerAndApplyStoresThem)
{
    layer().server = 0;
    layer().style = 2;
    layer().hills = 1;
    layer().wireframe = 1;
    layer().saveMemory = 1;
    layer().maxDiagonal = 300;
    layer().level = 7;
    layer().enabled = 1;
    tab.load();
    EXPECT_EQ(tab.fields.server, 0);
    EXPECT_EQ(tab.fields.style, 2);
    EXPECT_TRUE(tab.fields.hills);
    EXPECT_TRUE(tab.fields.wireframe);
    EXPECT_TRUE(tab.fields.saveMemory);
    EXPECT_EQ(tab.fields.divideAt, "300");
    EXPECT_EQ(tab.fields.levelBar, 7);
    EXPECT_EQ(tab.fields.levelText, "7");
    EXPECT_TRUE(tab.fields.enabled);

    // The rows run on the same layer, each from the state the one before left, so the second one
    // switches the layer on again after the first switched it off.
    const struct {
        const char* name;
        bool enabled;
        int style;
        const char* divideAt;
        int storedDiagonal;
    } rows[] = {
        {"unticked, another style", false, 3, "250", 250},
        {"ticked again, style 1", true, 1, "90", 90},
        {"ticked, a number and text", true, 0, "120px", 120},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tab.fields.enabled = row.enabled;
        tab.fields.style = row.style;
        tab.fields.divideAt = row.divideAt;
        // Flipped in each row, so both values of the flag are stored at some point.
        tab.fields.hills = !tab.fields.hills;
        tab.store();
        EXPECT_EQ(layer().enabled, row.enabled ? 1 : 0);
        // The tree exists exactly while the layer is enabled: storing the unticked box drops it,
        // and the ticked one builds it.
        EXPECT_EQ(tree() != nullptr, row.enabled);
        // The style changes in each row, together with the box or while the layer stays on, and
        // has to be stored either way.
        EXPECT_EQ(layer().style, row.style);
        EXPECT_EQ(layer().server, 0);
        // "120px" is read as its leading number, 120.
        EXPECT_EQ(layer().maxDiagonal, row.storedDiagonal);
        EXPECT_EQ(layer().hills, tab.fields.hills ? 1 : 0);
        EXPECT_EQ(layer().level, 7);
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WebMapTabTest, ADivideAtOfNoPixelsIsRefusedWithItsLabelAndTheLayerKeepsItsOwn)
{
    layer().maxDiagonal = 300;
    tab.load();
    // Zero, a negative number, text without a number and an empty field are refused alike, and the
    // 300 stays.
    for (const char* text : {"0", "-1", "x", ""}) {
        SCOPED_TRACE(text);
        messages.messages.clear();
        tab.fields.divideAt = text;
        tab.fields.saveMemory = true;
        tab.store();
        EXPECT_EQ(layer().maxDiagonal, 300);
        EXPECT_EQ(layer().saveMemory, 1) << "the other fields are stored";
        EXPECT_EQ(messages.shown("error"), Lines{"Error|\"Divide At\" must be a whole number of pixels above 0"});
        // Put back so that the next pass shows again that the other field is stored in spite of
        // the refusal.
        layer().saveMemory = 0;
    }
}

TEST_F(WebMapTabTest, AnUnchangedStyleKeepsTheTreeAndTheLevelBarLeavesTheLayerAlone)
{
    layer().style = 1;
    layer().open();
    const WebMapTiles* before = tree();
    ASSERT_NE(before, nullptr);
    tab.load();
    tab.store();
    // The same address means that the tree was kept; rebuilding it on every Apply would throw away
    // the tiles it holds.
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(layer().style, 1);

    // Moving the bar changes the text beside it and nothing in the layer, whose level stays at 1.
    tab.moveLevel(12);
    EXPECT_EQ(tab.fields.levelText, "12");
    EXPECT_EQ(layer().level, 1);
}

TEST_F(WebMapTabTest, ApplyOnALayerSwitchedOffKeepsTheCornersItWasReadWith)
{
    // The layer is off and has no tree to work its corners out from, so the values it was read
    // with must come through a store unchanged.
    layer().rootSouthWest = WCoord(WC_XYZ, -10.0, -20.0, 0.0);
    layer().rootNorthEast = WCoord(WC_XYZ, 30.0, 40.0, 0.0);
    tab.load();
    tab.store();
    EXPECT_EQ(layer().enabled, 0);
    EXPECT_EQ(layer().rootSouthWest.x, -10.0);
    EXPECT_EQ(layer().rootNorthEast.y, 40.0);
}

TEST_F(WebMapTabTest, HillsReachTheTilesAtOnce)
{
    layer().open();
    ASSERT_NE(tree(), nullptr);
    // A height that no flat tile would have. It goes back to 0 only if switching the hills off
    // reaches the tiles that already exist.
    root()->southWest.z = 5.0;
    tab.setHills(false);
    EXPECT_EQ(root()->southWest.z, 0.0) << "the tiles took the flag";
    EXPECT_EQ(layer().hills, 0);
    tab.setHills(true);
    EXPECT_EQ(layer().hills, 1);
}

TEST_F(WebMapTabTest, TheKeyIsOneForEveryTerrainAndKeptOnlyInThePrivateFile)
{
    tab.load();
    // The program holds a placeholder while no key has been typed, and the field must show that as
    // empty.
    EXPECT_EQ(tab.fields.key, "") << "no key kept shows none, not the placeholder";
    tab.fields.key = "s3cr-et";
    tab.store();
    EXPECT_EQ(WebMapSrv::getToken(), "s3cr-et");

    // A second terrain with its own editor and tab. It sees the key without any load from a file,
    // because the key is not part of a terrain.
    TerrainRep other;
    LayersEditor otherEditor;
    otherEditor.setTerrain(&other);
    WebMapTab otherTab(otherEditor);
    otherTab.load();
    EXPECT_EQ(otherTab.fields.key, "s3cr-et");

    // The terrain's file holds the placeholder.
    TempDir folder;
    const std::string saved = folder.file("t.ter");
    FILE* out = std::fopen(saved.c_str(), "w");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(layer().save(out));
    // Closing writes out what is still buffered; the bytes are read back only after that.
    std::fclose(out);
    EXPECT_EQ(fileBytes(saved).find("s3cr-et"), std::string::npos);

    // Storing an empty field removes the key, and the program goes back to the placeholder.
    otherTab.fields.key = "";
    otherTab.store();
    EXPECT_EQ(WebMapSrv::getToken(), WebMapSrv::kTokenPlaceholder);
    EXPECT_TRUE(messages.messages.empty());
}

// Adds a local tile server and directs the tile downloads to it. The constructor sets the server's
// address and the download function before a test opens the layer. The destructor stops the
// fetches in its body, which runs before the server member is destroyed, so none is left talking
// to a server that is gone.
class ForceCreateTest : public WebMapTabTest {
protected:
    ForceCreateTest()
    {
        tileClientSettings().host = server.host();
        WebMapTiles::setDownload(&fetchTile);
    }
    ~ForceCreateTest() override { WebMapTiles::stopFetches(); }

    TileServer server;
};

TEST_F(ForceCreateTest, TheQuestionCountsTheTilesBeforeAnyIsFetched)
{
    openOverWideTile();
    // Opening the layer has already fetched tiles, so the checks below count from here and not
    // from zero.
    const int opened = server.connections();
    tab.fields.levelText = "4";
    // Uses the same level and cap as the command will, so the number in the expected question is
    // the layer's own count.
    const int count = layer().tileCount(4, WebMapTab::kTileCap);
    ASSERT_GT(count, 0);
    const std::string question = "Tile Maker|Load all tiles up to selected LOD (" + std::to_string(count) + " tiles)?";

    messages.script({{0, 0}});
    tab.forceCreate();
    EXPECT_EQ(messages.shown("question"), (Lines{question}));
    EXPECT_TRUE(messages.of("inform").empty());
    EXPECT_EQ(server.connections(), opened) << "No fetches nothing";

    messages.messages.clear();
    messages.script({{1, 0}});
    tab.forceCreate();
    EXPECT_EQ(messages.shown("question"), (Lines{question}));
    EXPECT_EQ(messages.shown("inform"), (Lines{"Done|" + std::to_string(count) + " tiles generated"}));
    EXPECT_GT(server.connections(), opened);
    // Opening may have brought some of the counted tiles already, so the count is an upper limit
    // on the new connections and not their exact number.
    EXPECT_LE(server.connections() - opened, count);
}

TEST_F(ForceCreateTest, ALevelWithoutANumberMakesNothingAndAPassOverTheCapIsRefused)
{
    openOverWideTile();
    const int opened = server.connections();
    // Text without a number counts as no tiles. The question and the report still appear, both
    // with 0.
    tab.fields.levelText = "x";
    messages.script({{1, 0}});
    tab.forceCreate();
    EXPECT_EQ(messages.shown("question"), (Lines{"Tile Maker|Load all tiles up to selected LOD (0 tiles)?"}));
    EXPECT_EQ(messages.shown("inform"), (Lines{"Done|0 tiles generated"}));

    messages.messages.clear();
    // The cap is lowered so that the few tiles of level 4 pass it. The warning then takes the
    // place of the question, so no answer is queued.
    tab.tileCap = 3;
    tab.fields.levelText = "4";
    tab.forceCreate();
    EXPECT_TRUE(messages.of("question").empty());
    EXPECT_EQ(messages.shown("warning"), (Lines{"Tile Maker|More than 3 tiles up to selected LOD"}));
    EXPECT_EQ(server.connections(), opened);
}

TEST_F(WebMapTabTest, ClearCacheEmptiesOnlyTheStyleFolderOnceTheUserAgrees)
{
    layer().style = 2;
    const std::string tile = cacheTile("1203");
    // A layer with its default settings, whose tile goes into another folder than that of style 2.
    // It shows that clearing stops at the chosen style.
    WebMapRep aerial;
    const std::string sibling = cacheTile("1203", aerial);
    const struct {
        const char* name;
        int answer;
        bool removed;
        Lines informed;
    } rows[] = {
        {"No", 0, false, {}},
        {"Yes", 1, true, {"Done|All files removed!"}},
    };
    // The No row has to come first, since the Yes row removes the tile that both look at.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        messages.messages.clear();
        messages.script({{row.answer, 0}});
        tab.clearCache();
        EXPECT_EQ(messages.shown("question"), (Lines{"Cleaning|Clear all tiles in offline cache?"}));
        EXPECT_EQ(fs::exists(tile), !row.removed);
        EXPECT_TRUE(fs::exists(sibling));
        EXPECT_EQ(messages.shown("inform"), row.informed);
    }
    // The folder itself stays and only its contents go.
    EXPECT_TRUE(fs::is_directory(layer().styleFolder()));
    EXPECT_TRUE(fs::is_empty(layer().styleFolder()));
}

TEST_F(WebMapTabTest, ACacheThatCannotBeClearedIsNeverReportedAsRemoved)
{
    layer().style = 2;
    TempDir outside;
    // A file that the linked server folder below would lead to. If clearing followed the link,
    // this file would be lost.
    const std::string kept = outside.file("r/keep.png");
    fs::create_directories(outside.file("r"));
    writeBytes(kept, "tile");
    // Each row puts the layer or the cache into a state that clearing must refuse. The lambdas
    // capture nothing, as a plain function pointer requires, and get what they need as arguments.
    const struct {
        const char* name;
        void (*arrange)(WebMapRep& layer, const std::string& outside);
    } rows[] = {
        {"a server without a folder", [](WebMapRep& layer, const std::string&) { layer.server = 1; }},
        {"a server folder linked outside the cache",
         [](WebMapRep& layer, const std::string& elsewhere) {
             // The row before has changed the server, so it is set back here.
             layer.server = 0;
             // The parent has to exist before the link can be made in it, and the link fails if
             // its own name is already taken.
             fs::create_directories(WebMapSrv::cacheRoot() + "/Servers");
             fs::create_symlink(elsewhere, WebMapSrv::cacheRoot() + "/Servers/Bing");
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange(layer(), outside.path());
        messages.messages.clear();
        // The answer is yes, so the files stay because of the refusal and not because the user
        // declined.
        messages.script({{1, 0}});
        tab.clearCache();
        EXPECT_EQ(messages.shown("error"), (Lines{"Error|Cannot clear the offline cache"}));
        EXPECT_TRUE(messages.of("inform").empty());
        EXPECT_TRUE(fs::exists(kept));
    }
}

} // namespace
