// The raster map dialog on the real main window, opened from Tools > Terrain Data > RasterMap...
// on the tiles of the current scenario's raster layer, read from ".map" sets of generated PNG
// pictures.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "editors/terrain/forms/TRasterProp.h"
#include "DialogControls.h"
#include "MapPane.h"
#include "PictureFiles.h"

namespace {

using Names = std::vector<std::string>;
using Flags = std::vector<int>;

// Fixture for the raster map dialog. A test writes a set of tiles with openSet, opens the dialog
// from the menu, works its buttons and then compares the list's ticks with the tiles in the layer.
// The two are read separately, by marks() and hidden(), because a tick does not reach its tile
// until a button is pressed.
class RasterDialogTest : public MapPaneTest {
protected:
    void TearDown() override
    {
        // The start-up form is reused by later tests, so it must not stay visible.
        if (QDialog* form = DialogRegistry::startupFormOf("TRasterProp"))
            form->hide();
        MapPaneTest::TearDown();
    }

    RasterRep& layer() { return terrain().raster; }
    std::string folder() { return std::string(getDataDir()) + "/Map"; }
    // A set of tiles of 100 x 100 m one above the other, each of its own picture, written as
    // the data folder's map file of that name and opened by the layer.
    void openSet(const char* file, std::initializer_list<const char*> names)
    {
        std::filesystem::create_directories(folder());
        RasterDb set;
        double y = 0;
        for (const char* name : names) {
            const std::string picture = folder() + "/" + name + ".png";
            // A failed ASSERT leaves only this helper, which is why callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(writePng(picture, 4, 4, false, {255, 0, 0, 255}, {0, 0, 255, 255}));
            // The reference is good only until the next tile is added, as the container may move
            // its elements.
            RasterMap& tile = set.tiles.emplace_back();
            tile.name = name;
            tile.file = picture;
            // The tiles start at y = 0, 100, 200 and so on, all with x from 0 to 100, so any
            // change in x comes from the dialog.
            tile.setCorners(0, y, 100, y + 100);
            y += 100;
        }
        ASSERT_EQ(set.save((folder() + "/" + file).c_str()), 1);
        // The layer is given the bare file name and finds the set in the data folder's map folder.
        ASSERT_EQ(layer().open(file), 1);
    }
    // The dialog as the main menu's entry opens it.
    TRasterProp* open()
    {
        // May return null, when the entry or the form is missing, so callers check the result
        // before using it.
        QAction* entry = main().findChild<QAction*>(QStringLiteral("MM_RasterMap"));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        entry->trigger();
        QApplication::processEvents();
        auto* dialog = dynamic_cast<TRasterProp*>(DialogRegistry::startupFormOf("TRasterProp"));
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
    static std::vector<bool> marks(TRasterProp* dialog)
    {
        std::vector<bool> shown;
        // A tick means that the tile is shown, the opposite sense of the tile's hidden flag.
        for (int row = 0; row < dialog->cb_mList->count(); ++row)
            shown.push_back(dialog->cb_mList->item(row)->checkState() == Qt::Checked);
        return shown;
    }
    Flags hidden()
    {
        Flags flags;
        for (const RasterMap& tile : layer().tiles)
            flags.push_back(tile.hidden);
        return flags;
    }
    std::vector<double> lowerXs()
    {
        std::vector<double> xs;
        for (const RasterMap& tile : layer().tiles)
            xs.push_back(tile.lowerLeft.x);
        return xs;
    }
};

TEST_F(RasterDialogTest, TheMenuListsTheTilesAndTheMarksReachTheTilesOnlyThroughTheButtons)
{
    ASSERT_NO_FATAL_FAILURE(openSet("S.MAP", {"north", "middle", "south"}));
    // Set before the dialog opens, to show that the ticks are taken from the tiles.
    layer().tiles[1].hidden = 1;
    TRasterProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Raster Map Properties");
    // Qt's window types share bits, so the whole masked value is compared instead of testing for
    // one bit.
    EXPECT_EQ(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(textOf(dialog, "btn_Cancel"), "Close");
    EXPECT_EQ(latin1(dialog->bt_ofUpdate->toolTip()), "Update checked tiles");
    EXPECT_EQ(latin1(dialog->tf_ofsx->placeholderText()), "X/Lon offset in meters for all checked layers");
    EXPECT_EQ(rows(dialog->cb_mList), (Names{"north", "middle", "south"}));
    EXPECT_EQ(marks(dialog), (std::vector<bool>{true, false, true}));

    // One row's tick changes no tile.
    dialog->cb_mList->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(hidden(), (Flags{0, 1, 0}));
    // The cases build on each other. With north unticked by hand and middle hidden, the ticks
    // start as off, off, on. The first invert makes them on, on, off and so gives the flags 0, 0,
    // 1; the second turns that round.
    const struct {
        const char* button;
        Flags flags;
    } cases[] = {
        {"bt_invert", {0, 0, 1}}, {"bt_invert", {1, 1, 0}}, {"bt_none", {1, 1, 1}}, {"bt_all", {0, 0, 0}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.button);
        press(dialog, row.button);
        EXPECT_EQ(hidden(), row.flags);
        EXPECT_EQ(marks(dialog), (std::vector<bool>{row.flags[0] == 0, row.flags[1] == 0, row.flags[2] == 0}));
    }

    press(dialog, "btn_Help");
    EXPECT_NE(guiLogText().find("Help context 6042"), std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());

    // Without a current scenario the list keeps its rows and Save only closes.
    ScnRep* scenario = currentScenario;
    // The pointer is global, so it is put back at the end of the test.
    currentScenario = nullptr;
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rows(dialog->cb_mList).size(), 3u);
    press(dialog, "btn_Save");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.of("question").empty());
    currentScenario = scenario;
}

TEST_F(RasterDialogTest, TheOffsetMovesTheCheckedTilesAndOkAppliesItBeforeClosing)
{
    ASSERT_NO_FATAL_FAILURE(openSet("set.map", {"north", "middle", "south"}));
    // The offsets add up from row to row, with the middle tile left out. 25 moves the outer tiles
    // from 0 to 25, while 0 and "abc" add nothing. OK applies -5, giving 20, and Cancel drops the
    // 7.
    const struct {
        const char* x;
        const char* y;
        const char* button;
        std::vector<double> xs;
        bool open;
    } cases[] = {
        {"25", "", "bt_ofUpdate", {25, 0, 25}, true},
        {"0", "0", "bt_ofUpdate", {25, 0, 25}, true},
        {"abc", "abc", "bt_ofUpdate", {25, 0, 25}, true},
        {"-5", "abc", "bt_ok", {20, 0, 20}, false},
        {"7", "7", "btn_Cancel", {20, 0, 20}, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.x) + "|" + row.y + "|" + row.button);
        TRasterProp* dialog = open();
        ASSERT_NE(dialog, nullptr);
        // Opening the dialog ticks the row again from its tile, which was never hidden, so it is
        // unticked on each pass.
        dialog->cb_mList->item(1)->setCheckState(Qt::Unchecked);
        type(dialog, "tf_ofsx", row.x);
        type(dialog, "tf_ofsy", row.y);
        press(dialog, row.button);
        EXPECT_EQ(lowerXs(), row.xs);
        // The layer's own corner must follow its tiles. North and south move together, so the
        // first two values are enough for the minimum.
        EXPECT_DOUBLE_EQ(layer().lowerLeft.x, std::min(row.xs[0], row.xs[1]));
        EXPECT_EQ(hidden(), (Flags{0, 0, 0}));
        EXPECT_EQ(dialog->isVisible(), row.open);
        // The fields return to 0 after an update, so a second press does not move the tiles again.
        if (row.open) {
            EXPECT_EQ(textOf(dialog, "tf_ofsx"), "0");
            EXPECT_EQ(textOf(dialog, "tf_ofsy"), "0");
            press(dialog, "btn_Cancel");
        }
    }
}

TEST_F(RasterDialogTest, SaveWritesTheMapFileOrAChosenOneInTheMapFolderAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(openSet("S.MAP", {"north", "south"}));
    std::vector<FileQuery> queries;
    std::string answer = folder() + "/chosen";
    // Stands in for the file dialog and records each query. The answer is captured by reference,
    // so a later step can change it.
    ScriptedFiles files([&](const FileQuery& query) {
        queries.push_back(query);
        return answer;
    });
    auto savedHidden = [](const std::string& file) {
        // Reads the file into a set of its own, so the result shows what is on disk and not what
        // the layer holds.
        RasterDb reread;
        EXPECT_EQ(reread.readSet(file), 1) << file;
        Flags flags;
        for (const RasterMap& tile : reread.tiles)
            flags.push_back(tile.hidden);
        return flags;
    };

    // A ".map" layer, its extension in capitals: written there without a file dialog.
    TRasterProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "bt_none");
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    EXPECT_EQ(messages.shown("question"), (Names{"|Overwrite Raster Map File\nwith current settings?"}));
    EXPECT_TRUE(queries.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(savedHidden(folder() + "/S.MAP"), (Flags{1, 1}));

    // No writes nothing and closes all the same.
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Changes the tiles in the layer only; after the No, the file must still hold the flags of the
    // first save.
    press(dialog, "bt_all");
    messages.script({{0, 0}});
    press(dialog, "btn_Save");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(savedHidden(folder() + "/S.MAP"), (Flags{1, 1}));

    // A single picture: the name is asked for in the data folder's map folder, ".map" added.
    ASSERT_EQ(layer().open("north.png"), 1);
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_TRUE(queries[0].save);
    EXPECT_EQ(queries[0].folder, folder());
    EXPECT_EQ(queries[0].filter, "Raster File (*.map)");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(savedHidden(folder() + "/chosen.map"), (Flags{0}));

    // A write that fails is reported; the dialog closes.
    answer = folder() + "/missing/c";
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    messages.script({{1, 0}});
    press(dialog, "btn_Save");
    EXPECT_EQ(messages.shown("error"), (Names{"Error|Cannot save Raster Map:\n" + folder() + "/missing/c.map"}));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(RasterDialogTest, ALayerChangedUnderTheOpenDialogIsListedAgainNotReached)
{
    ASSERT_NO_FATAL_FAILURE(openSet("set.map", {"north", "middle", "south"}));
    TRasterProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The dialog still lists three rows for tiles that are gone. The next button must list the
    // layer again and not use the old rows.
    layer().close();
    press(dialog, "bt_none");
    EXPECT_TRUE(rows(dialog->cb_mList).empty());

    ASSERT_NO_FATAL_FAILURE(openSet("other.map", {"west", "east"}));
    type(dialog, "tf_ofsx", "10");
    // The rows on display do not belong to the new set, so this press only lists the tiles again
    // and resets the offset; the 10 is not applied.
    press(dialog, "bt_ofUpdate");
    EXPECT_EQ(lowerXs(), (std::vector<double>{0, 0}));
    EXPECT_EQ(rows(dialog->cb_mList), (Names{"west", "east"}));
    EXPECT_EQ(textOf(dialog, "tf_ofsx"), "0");
    // The list now matches the layer, so the button acts again: both tiles were ticked and both
    // become hidden.
    press(dialog, "bt_invert");
    EXPECT_EQ(hidden(), (Flags{1, 1}));
}

} // namespace
