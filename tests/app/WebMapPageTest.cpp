// The web map page of the terrain layers dialog, opened from the terrain's web map node of the
// real main window's design tree: the options shown and stored, the key kept apart from the
// database, the level bar, and the cache emptied.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "database/Database.h"
#include "database/PrivateFiles.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "map/TileClient.h"
#include "map/WebMapSrv.h"
#include "map/WebMapTiles.h"
#include "tests/map/TileKeys.h"
#include "tests/map/TileServer.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kWebMapNode = 1070;

// Every file under the folder holds none of the bytes.
bool noFileHolds(const std::string& folder, const std::string& bytes)
{
    // Whole files are read and searched as raw bytes, subfolders included. The search ends at the
    // first hit, which is reported with its path. An empty search string would match the first
    // regular file, and a missing folder makes the iterator throw.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && fileBytes(entry.path().string()).find(bytes) != std::string::npos) {
            ADD_FAILURE() << entry.path() << " holds the key";
            return false;
        }
    return true;
}

// Fixture that opens the page through the design tree and afterwards undoes what a test leaves
// behind: the open dialog, the layer's tiles and the key, which is held by WebMapSrv and not by a
// scenario.
class WebMapPageTest : public MapPaneTest {
protected:
    void TearDown() override
    {
        // Must precede the base class's TearDown, because dialog() is reached through main().
        if (dialog().isVisible())
            dialog().reject();
        terrain().webMap.close();
        WebMapSrv::setToken(nullptr);
        MapPaneTest::TearDown();
    }

    TTLayersProp& dialog() { return main().TLayersProp(); }
    WebMapRep& layer() { return terrain().webMap; }
    // Acts in the dialog while the tree's web map node shows it modally.
    void inPage(const std::function<void(TTLayersProp&)>& act)
    {
        main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
        main().refreshAll();
        bool ran = false;
        // The handler is in place before route(), which does not return while the modal dialog is
        // up. A modal other than the layers dialog is just rejected, without running act.
        ScriptedModals script([&](QDialog& shown) {
            if (&shown == &dialog()) {
                ran = true;
                act(dialog());
            }
            // The act may have closed the dialog itself. If it is still open it is rejected here,
            // also after a failed ASSERT in act, which leaves only that lambda.
            if (shown.isVisible())
                shown.reject();
        });
        route(nodeOfKind(kWebMapNode));
        // Without this check a dialog that never opened would skip the expectations in act and the
        // test would pass.
        EXPECT_TRUE(ran);
    }

    // Set while the fixture is constructed, so it is in force before SetUp, and it points into the
    // test's own install folder.
    EnvironmentValue cache_{"XDG_CACHE_HOME", install_.file("cache").c_str()};
};

TEST_F(WebMapPageTest, TheControlsShowTheLayerAndApplyStoresThem)
{
    layer().server = 0;
    // The style is the zero-based row of the style box: 2 shows as "Roads", and choosing "Aerial
    // with Labels" below stores 1.
    layer().style = 2;
    layer().hills = 1;
    layer().wireframe = 1;
    layer().saveMemory = 1;
    layer().maxDiagonal = 300;
    layer().level = 7;
    layer().enabled = 1;
    inPage([&](TTLayersProp& shown) {
        EXPECT_EQ(visibleTabs(shown.LayersCtrl), Lines{"WebMap"});
        const struct {
            const char* name;
            const char* text;
        } rows[] = {
            {"cb_MapServer", "Bing Maps"}, {"cb_MapStyle", "Roads"}, {"tf_webDiag", "300"},
            {"tf_webLOD", "7"},           {"cb_webmapEnable", "Enabled"}, {"tf_webCreate", "Force Create"},
            {"bt_clearCache", "Clear Cache"},
        };
        for (const auto& row : rows)
            EXPECT_EQ(textOf(&shown, row.name), row.text) << row.name;
        EXPECT_EQ(items(control<QComboBox>(&shown, "cb_MapStyle")),
                  (Lines{"Aerial", "Aerial with Labels", "Roads", "Roads with Hills"}));
        for (const char* box : {"cb_webHills", "cb_webWireframe", "cb_webSaveMem", "cb_webmapEnable"})
            EXPECT_TRUE(checked(&shown, box)) << box;
        EXPECT_EQ(control<QSlider>(&shown, "tb_webLOD")->value(), 7);
        EXPECT_EQ(latin1(control<QWidget>(&shown, "tf_webKey")->toolTip()), "Bing Key");

        // The level bar shows its level and leaves the layer's.
        control<QSlider>(&shown, "tb_webLOD")->setValue(12);
        EXPECT_EQ(textOf(&shown, "tf_webLOD"), "12");
        EXPECT_EQ(layer().level, 7);

        // "Hills" acts at once.
        press(&shown, "cb_webHills");
        EXPECT_EQ(layer().hills, 0);

        // The box was checked, so the press unchecks it; the layer keeps enabled at 1 until Apply.
        press(&shown, "cb_webmapEnable");
        choose(control<QComboBox>(&shown, "cb_MapStyle"), "Aerial with Labels");
        type(&shown, "tf_webDiag", "256");
        press(&shown, "cb_webWireframe");
        EXPECT_EQ(layer().enabled, 1) << "only Apply stores";
        press(&shown, "btn_Apply");
        EXPECT_EQ(layer().enabled, 0);
        EXPECT_EQ(layer().tileTree(), nullptr);
        EXPECT_EQ(layer().style, 1);
        EXPECT_EQ(layer().server, 0);
        EXPECT_EQ(layer().maxDiagonal, 256);
        EXPECT_EQ(layer().wireframe, 0);
        // The bar was moved to 12 above, yet Apply leaves the level at 7.
        EXPECT_EQ(layer().level, 7);
        EXPECT_FALSE(checked(&shown, "cb_webmapEnable"));

        press(&shown, "btn_Help");
        EXPECT_NE(guiLogText().find("Help context 9743"), std::string::npos);
    });
}

TEST_F(WebMapPageTest, TheKeyIsEveryScenariosAndNoFileOfTheDatabaseHoldsIt)
{
    const std::string key = "Kq7-secret_key";
    inPage([&](TTLayersProp& shown) {
        auto* field = control<QLineEdit>(&shown, "tf_webKey");
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(textOf(&shown, "tf_webKey"), "");
        type(&shown, "tf_webKey", key.c_str());
        press(&shown, "btn_Apply");
        EXPECT_EQ(textOf(&shown, "tf_webKey"), key);
    });
    // Read after inPage has rejected the dialog: closing it does not take back a key that was
    // applied.
    EXPECT_EQ(WebMapSrv::getToken(), key);

    // Another scenario's page shows the same key.
    auto* other = new ScnRep(&database());
    other->setName("Beta");
    database().addScenario(other);
    // A terrain of its own lets the handler below tell by address which scenario the page is
    // showing.
    other->terrain = std::make_unique<TerrainRep>();
    other->terrain->setScenario(other);
    ScnRep* first = currentScenario;
    currentScenario = other;
    bool ran = false;
    ScriptedModals script([&](QDialog& shown) {
        if (&shown == &dialog()) {
            ran = true;
            EXPECT_EQ(dialog().editor().terrain(), other->terrain.get());
            EXPECT_EQ(textOf(&shown, "tf_webKey"), key);
        }
        if (shown.isVisible())
            shown.reject();
    });
    // Opened directly and not through the tree, so the handler above is set up separately. It runs
    // inside this call, while currentScenario is the other one.
    dialog().showLayerPage(kWebMapLayer);
    EXPECT_TRUE(ran);
    currentScenario = first;

    // Saved before the search, so that the database's files are written with the key already set.
    main().saveDatabase(false);
    EXPECT_TRUE(noFileHolds(dbFolder(), key));
    EXPECT_EQ(guiLogText().find(key), std::string::npos);
    EXPECT_EQ(output().find(key), std::string::npos);
    // The counterpart of the searches above: the key does reach the disk, in the private file
    // alone.
    EXPECT_NE(fileBytes(privateFile("web_map_token")).find(key), std::string::npos);
}

TEST_F(WebMapPageTest, ClearCacheAsksAndEmptiesTheStylesFolderOnly)
{
    layer().style = 0;
    const std::string folder = layer().styleFolder();
    fs::create_directories(folder + "/3");
    writeBytes(folder + "/3/120.png", "tile");
    WebMapRep roads;
    roads.style = 2;
    fs::create_directories(roads.styleFolder() + "/3");
    writeBytes(roads.styleFolder() + "/3/120.png", "tile");
    inPage([&](TTLayersProp& page) {
        // Answers in the order asked: 0 declines the first question and leaves the tile, 1 agrees
        // to the second.
        messages.script({{0, 0}, {1, 0}});
        press(&page, "bt_clearCache");
        EXPECT_TRUE(fs::exists(folder + "/3/120.png"));
        press(&page, "bt_clearCache");
        EXPECT_EQ(shown("question"),
                  (Lines{"Cleaning|Clear all tiles in offline cache?", "Cleaning|Clear all tiles in offline cache?"}));
        // One message for two presses: the declined one reports nothing.
        EXPECT_EQ(shown("inform"), (Lines{"Done|All files removed!"}));
        // The folder itself stays while its subfolder "3" goes; is_empty would throw if the folder
        // were missing.
        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_TRUE(fs::exists(roads.styleFolder() + "/3/120.png"));
    });
}

// The tiles of a level typed into the page come from the loopback server once the user agrees
// to the number the question names, and that number is the one told when they are in.
TEST_F(WebMapPageTest, ForceCreateLoadsTheTilesOfTheTypedLevelOnceTheUserAgrees)
{
    TileServer server;
    // A copy taken before the host and authorities are changed, put back at the end of the test.
    const TileClientSettings saved = tileClientSettings();
    tileClientSettings().host = server.host();
    tileClientSettings().authorities = fixturePath("/map/tls/ca.pem");
    WebMapTiles::setDownload(&fetchTile);
    terrain().setCentre(tileCentre("12"));
    terrain().setSize(4.0e6f, 4.0e6f);
    layer().open();
    inPage([&](TTLayersProp& page) {
        ASSERT_NE(layer().tileTree(), nullptr);
        // Fetches begun by opening the layer must finish before connections are counted; a late
        // one could otherwise satisfy the last check without any forced load.
        ASSERT_TRUE(WebMapTiles::waitForFetches(10000));
        const int opened = server.connections();
        // Typed without Apply: the button works from the field's text.
        type(&page, "tf_webLOD", "4");
        messages.script({{1, 0}});
        press(&page, "tf_webCreate");
        const std::vector<std::string> asked = shown("question");
        ASSERT_EQ(asked.size(), 1u);
        const std::string prefix = "Tile Maker|Load all tiles up to selected LOD (";
        // rfind with position 0 tests for a prefix. It has to hold before the count is read, since
        // the pointer below skips prefix.size() characters.
        ASSERT_EQ(asked[0].rfind(prefix, 0), 0u) << asked[0];
        // atoi stops at the first non-digit, so "85 tiles)?" gives 85. The full text is then
        // rebuilt from that number and compared.
        const int count = std::atoi(asked[0].c_str() + prefix.size());
        EXPECT_GT(count, 0);
        EXPECT_EQ(asked[0], prefix + std::to_string(count) + " tiles)?");
        EXPECT_EQ(shown("inform"), (Lines{"Done|" + std::to_string(count) + " tiles generated"}));
        EXPECT_GT(server.connections(), opened);
    });
    // Fetching stops before the download function and settings are replaced, so none is under way
    // during the change. A failed ASSERT in the lambda still gets here.
    WebMapTiles::stopFetches();
    WebMapTiles::setDownload(nullptr);
    tileClientSettings() = saved;
}

} // namespace
