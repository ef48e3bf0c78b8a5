// The raster page of the terrain layers dialog on the real main window: the tile list of ".map"
// sets and of pictures added one by one, the corner fields, and the options the dialog stores.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "core/forms/ModalRunner.h"
#include "editors/terrain/forms/TTLayersProp.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "PictureFiles.h"

namespace {

using Names = std::vector<std::string>;

// Checks what the terrain layers dialog shows and writes for raster tiles, comparing its controls
// with the terrain's raster layer. Each test prepares the layer or its picture files first, then
// passes a lambda to `inPage`, which opens the page and runs the lambda while the dialog is up.
// Inside it the test presses and types through the control helpers and reads `layer()` directly,
// so it sees at which press a value reaches the layer. Files go into the map folder under the data
// directory, which has to exist before a test writes there.
class RasterPageTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        // With the centre at 5000, the later expectation that an added picture starts at x = 0 can
        // tell the terrain's corner from its middle.
        terrain().setCentre(WCoord(WC_XYZ, 5000, 5000, 0));
        std::filesystem::create_directories(folder());
    }
    void TearDown() override
    {
        // A dialog still open is rejected while the main window it is reached through still
        // exists, so this comes before the base class's teardown.
        if (dialog().isVisible())
            dialog().reject();
        MapPaneTest::TearDown();
    }

    TTLayersProp& dialog() { return main().TLayersProp(); }
    RasterRep& layer() { return terrain().raster; }
    std::string folder() { return std::string(getDataDir()) + "/Map"; }
    // Acts in the dialog while it shows the raster page modally.
    void inPage(const std::function<void(TTLayersProp&)>& act)
    {
        // Expectations inside `act` count only if it runs; without this flag a page that never
        // opened would let the test pass.
        bool ran = false;
        ScriptedModals script([&](QDialog& shown) {
            // Other modal dialogs reach the same script. Comparing addresses keeps `act` from
            // running on them; they are just rejected below.
            if (&shown == &dialog()) {
                ran = true;
                act(dialog());
            }
            // Ends the modal run even when `act` left early through a failed ASSERT, which returns
            // from the lambda only.
            if (shown.isVisible())
                shown.reject();
        });
        dialog().showLayerPage(kRasterLayer);
        EXPECT_TRUE(ran);
    }
    // A picture of the map folder.
    std::string picture(const char* name)
    {
        const std::string path = folder() + "/" + name + ".png";
        // The size of 40 by 20 pixels is what later corner values rest on: one pixel covers one
        // world unit.
        EXPECT_TRUE(writePng(path, 40, 20, false, {255, 0, 0, 255}, {0, 0, 255, 255}));
        return path;
    }
    static QListWidget* list(TTLayersProp& shown) { return control<QListWidget>(&shown, "cb_mList"); }
    static std::vector<std::string> cornerTexts(TTLayersProp& shown)
    {
        std::vector<std::string> texts;
        // The order is lower left, upper left, upper right, lower right, x before y; the expected
        // lists in the tests follow it.
        for (const char* name : {"tf_mllx", "tf_mlly", "tf_mulx", "tf_muly", "tf_murx", "tf_mury", "tf_mlrx", "tf_mlry"})
            texts.push_back(textOf(&shown, name));
        return texts;
    }
};

TEST_F(RasterPageTest, AMapSetListsAtMost22LinesDisabledAndTheOptionsAreStoredByApply)
{
    RasterDb set;
    // Thirty tiles exceed the 22 lines the list takes. They lie side by side, 100 wide, so the
    // last one ends at 100 * 29 + 100 = 3000, the right edge expected in the corner fields for the
    // whole set.
    for (int i = 0; i < 30; ++i) {
        RasterMap& tile = set.tiles.emplace_back();
        tile.name = "t" + std::to_string(i);
        tile.file = folder() + "/" + tile.name + ".png";
        tile.setCorners(100.0 * i, 0, 100.0 * i + 100, 100);
    }
    // Only the first tile is hidden, so leaving hidden tiles out must bring "t1" to the top of the
    // list.
    set.tiles[0].hidden = 1;
    ASSERT_EQ(set.save((folder() + "/big.map").c_str()), 1);
    ASSERT_EQ(layer().open("big.map"), 1);
    // Set before the page opens, since the page is expected to show these values. Wire frame and
    // selectable start opposite to each other, so one press on each box must flip them in
    // different directions.
    layer().minPixels = 12;
    layer().wireFrame = 1;
    layer().selectable = 0;
    inPage([&](TTLayersProp& shown) {
        EXPECT_FALSE(usable(&shown, "bt_addRaster"));
        EXPECT_FALSE(usable(&shown, "cb_mList"));
        // The list is cut at 22 rows while the label still counts all 30 tiles.
        EXPECT_EQ(rows(list(shown)).size(), 22u);
        EXPECT_EQ(textOf(&shown, "lb_layers"), "30");
        EXPECT_EQ(textOf(&shown, "tf_rasterFname"), "big.map");
        EXPECT_EQ(textOf(&shown, "tf_mpixels"), "12");
        EXPECT_TRUE(checked(&shown, "cb_rasterWire"));
        EXPECT_FALSE(checked(&shown, "cb_rasterSelectable"));
        EXPECT_FALSE(usable(&shown, "cb_rasterDaylight"));
        EXPECT_EQ(cornerTexts(shown), (std::vector<std::string>{"0", "0", "0", "100", "3000", "100", "3000", "0"}));

        // "Active Only" skips the hidden tile.
        press(&shown, "cb_rasterDisplayed");
        EXPECT_EQ(rows(list(shown)).front(), "t1");

        // Each key release writes the minimum pixel size at once.
        QLineEdit* pixels = control<QLineEdit>(&shown, "tf_mpixels");
        pixels->clear();
        QTest::keyClicks(pixels, QStringLiteral("47"));
        EXPECT_EQ(layer().minPixels, 47);

        press(&shown, "cb_rasterWire");
        press(&shown, "cb_rasterSelectable");
        press(&shown, "cb_rasterMemPerf");
        press(&shown, "cb_rasterHide");
        // Still 1 although the box was just unticked: unlike the pixel size, the check boxes reach
        // the layer only through Apply.
        EXPECT_EQ(layer().wireFrame, 1);
        press(&shown, "btn_Apply");
        EXPECT_EQ(layer().wireFrame, 0);
        EXPECT_EQ(layer().selectable, 1);
        EXPECT_EQ(layer().saveMemory, 1);
        EXPECT_EQ(layer().hidden, 1);
    });
}

TEST_F(RasterPageTest, AClickedTileTakesTheTypedCornersWhenTheUserAgrees)
{
    const std::string first = picture("first");
    ASSERT_EQ(layer().open(first.c_str()), 1);
    ASSERT_NE(layer().addImage(picture("second").c_str(), WCoord(WC_XYZ, 100, 200, 0)), nullptr);
    inPage([&](TTLayersProp& shown) {
        EXPECT_TRUE(usable(&shown, "bt_addRaster"));
        EXPECT_TRUE(usable(&shown, "cb_mList"));
        EXPECT_EQ(rows(list(shown)), (Names{"first", "second"}));
        // Row 1 of the list is tile 1 of the layer, so the click must select "second" and leave
        // "first" alone.
        clickRow(list(shown), 1);
        EXPECT_EQ(layer().tiles[1].selected, 1);
        EXPECT_EQ(layer().tiles[0].selected, 0);
        EXPECT_TRUE(usable(&shown, "cb_stretchOnTerrain"));
        // The picture was put with its lower left at (100, 200); adding 40 by 20 gives 140 for the
        // right side and 220 for the top.
        EXPECT_EQ(cornerTexts(shown), (std::vector<std::string>{"100", "200", "100", "220", "140", "220", "140", "200"}));
        EXPECT_EQ(textOf(&shown, "tf_mwidth"), "40.00");
        EXPECT_EQ(textOf(&shown, "tf_lod"), "0");
        EXPECT_TRUE(usable(&shown, "lb_lod"));

        // Three corners warn and change nothing.
        type(&shown, "tf_mlrx", "");
        type(&shown, "tf_mlry", "");
        press(&shown, "bt_mUpdate");
        EXPECT_EQ(messages.shown("warning"), Names{"|Fill all fields or\nonly 2 opposite corners"});
        EXPECT_DOUBLE_EQ(layer().tiles[1].upperRight.x, 140);

        // Two opposite corners, answered Yes.
        for (const char* name : {"tf_mulx", "tf_muly"})
            type(&shown, name, "");
        type(&shown, "tf_mllx", "0");
        type(&shown, "tf_mlly", "0");
        type(&shown, "tf_murx", "500");
        type(&shown, "tf_mury", "300");
        // The answer has to be queued before the press, because the question comes up during it.
        messages.script({{1, 0}});
        press(&shown, "bt_mUpdate");
        const RasterMap& tile = layer().tiles[1];
        EXPECT_DOUBLE_EQ(tile.upperLeft.y, 300);
        EXPECT_DOUBLE_EQ(tile.lowerRight.x, 500);
        EXPECT_DOUBLE_EQ(tile.lowerLeft.y, 0);
        EXPECT_EQ(messages.shown("question"), Names{"Question|Redimension the tile?"});
        EXPECT_TRUE(usable(&shown, "bt_mapSave"));

        // A press on the page's empty part shows the map again.
        QTest::mouseClick(shown.controls(0).page, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(layer().tiles[1].selected, 0);
        EXPECT_FALSE(usable(&shown, "cb_stretchOnTerrain"));
        EXPECT_FALSE(usable(&shown, "lb_lod"));
        EXPECT_EQ(textOf(&shown, "tf_lod"), "");
    });
}

TEST_F(RasterPageTest, AnAddedPictureLiesAtTheTerrainsLowerLeftAndClearEmptiesTheList)
{
    const std::string chosen = picture("added");
    std::vector<FileQuery> queries;
    // Stands in for the file chooser: every query is recorded and answered with the same picture,
    // so the second press offers a file that is already a tile.
    ScriptedFiles files([&](const FileQuery& query) {
        queries.push_back(query);
        return chosen;
    });
    inPage([&](TTLayersProp& shown) {
        press(&shown, "bt_addRaster");
        // Guards the index below; on failure it leaves the lambda, and `inPage` then closes the
        // dialog.
        ASSERT_EQ(queries.size(), 1u);
        EXPECT_EQ(queries[0].folder, folder());
        ASSERT_EQ(layer().tiles.size(), 1u);
        EXPECT_DOUBLE_EQ(layer().tiles[0].lowerLeft.x, 0);
        EXPECT_DOUBLE_EQ(layer().tiles[0].upperRight.x, 40);
        EXPECT_EQ(rows(list(shown)), Names{"added"});
        // The same picture again adds nothing; the page is filled again all the same.
        list(shown)->clear();
        // The list was emptied by hand, so a row seen afterwards can come only from a refill.
        press(&shown, "bt_addRaster");
        EXPECT_EQ(layer().tiles.size(), 1u);
        EXPECT_EQ(rows(list(shown)), Names{"added"});

        press(&shown, "bt_Rclear");
        EXPECT_TRUE(layer().tiles.empty());
        EXPECT_TRUE(rows(list(shown)).empty());
        // An empty layer shows "--" rather than a count of 0, and the corner fields go blank.
        EXPECT_EQ(textOf(&shown, "lb_layers"), "--");
        EXPECT_EQ(textOf(&shown, "tf_mllx"), "");
    });
}

} // namespace
