// The raster map dialog without its window: the list of the current scenario's tiles, their
// marks, the offset of the checked tiles and the save of the set.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "database/MainHooksRecorder.h"
#include "editors/terrain/RasterEditor.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "TestFiles.h"

namespace {

using Names = std::vector<std::string>;
using Flags = std::vector<int>;

class RasterEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scenario.terrain = std::make_unique<TerrainRep>();
        currentScenario = &scenario;
        add("north", 0, 0);
        add("middle", 0, 100, 1);
        add("south", 0, 200);
    }
    void TearDown() override
    {
        currentScenario = nullptr;
        freeGlobalStrings();
    }

    RasterRep& layer() { return scenario.terrain->raster; }
    // A flat tile of 100 x 100 m at (x, y).
    void add(const char* name, double x, double y, int hidden = 0)
    {
        RasterMap tile;
        tile.name = name;
        tile.file = std::string(name) + ".png";
        tile.hidden = static_cast<std::int16_t>(hidden);
        tile.setCorners(x, y, x + 100, y + 100);
        layer().tiles.push_back(tile);
        layer().updateBounds();
    }
    Names listed() const
    {
        Names names;
        for (const RasterRow& row : editor.rows)
            names.push_back(row.name);
        return names;
    }
    Flags hidden()
    {
        Flags flags;
        for (const RasterMap& tile : layer().tiles)
            flags.push_back(tile.hidden);
        return flags;
    }

    MessageRecorder messages;
    MainHooksRecorder hooks;
    ScnRep scenario{nullptr};
    RasterEditor editor;
};

TEST_F(RasterEditorTest, EveryTileIsARowCheckedWhenShownAndSelectedWhenSelected)
{
    layer().tiles[2].selected = 1;
    ASSERT_TRUE(editor.fill());
    EXPECT_EQ(listed(), (Names{"north", "middle", "south"}));
    const std::vector<bool> checked = {editor.rows[0].checked, editor.rows[1].checked, editor.rows[2].checked};
    EXPECT_EQ(checked, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(editor.rows[0].selected);
    EXPECT_TRUE(editor.rows[2].selected);
    EXPECT_EQ(editor.tileOf(editor.rows[1]), &layer().tiles[1]);

    // A row's own mark changes no tile.
    editor.rows[0].checked = false;
    EXPECT_TRUE(editor.current());
    EXPECT_EQ(hidden(), (Flags{0, 1, 0}));

    // Without a current scenario the list stays as it was.
    currentScenario = nullptr;
    EXPECT_FALSE(editor.fill());
    EXPECT_EQ(listed(), (Names{"north", "middle", "south"}));
}

TEST_F(RasterEditorTest, AllNoneAndInvertWriteEveryMarkThroughToItsTile)
{
    ASSERT_TRUE(editor.fill());
    editor.rows[0].checked = false;
    const struct {
        RasterEditor::Marks marks;
        Flags flags;
    } rows[] = {
        {RasterEditor::Marks::invert, {0, 0, 1}},
        {RasterEditor::Marks::invert, {1, 1, 0}},
        {RasterEditor::Marks::none, {1, 1, 1}},
        {RasterEditor::Marks::all, {0, 0, 0}},
        {RasterEditor::Marks::invert, {1, 1, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.marks));
        editor.setMarks(row.marks);
        EXPECT_EQ(hidden(), row.flags);
        for (size_t at = 0; at < editor.rows.size(); ++at)
            EXPECT_EQ(editor.rows[at].checked, row.flags[at] == 0);
    }
}

TEST_F(RasterEditorTest, TheOffsetMovesTheCheckedTilesAndUpdatesTheLayer)
{
    const struct {
        const char* x;
        const char* y;
        double dx;
        double dy;
    } rows[] = {
        {"25", "", 25, 0},
        {"-2.5", " 4m", -2.5, 4},
        {"0", "0", 0, 0},
        {"abc", "abc", 0, 0},
        {"nan", "inf", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.x) + "|" + row.y);
        layer().tiles.clear();
        add("north", 0, 0);
        add("middle", 0, 100);
        add("south", 0, 200);
        ASSERT_TRUE(editor.fill());
        editor.rows[2].checked = false;
        // Bounds no tile gives: an update recomputes them.
        layer().upperRight.x = 5000;
        const bool moves = row.dx != 0 || row.dy != 0;
        EXPECT_EQ(editor.offset(row.x, row.y), moves);
        for (size_t at = 0; at < 3; ++at) {
            SCOPED_TRACE(at);
            const RasterMap& tile = layer().tiles[at];
            const bool moved = moves && at != 2;
            EXPECT_DOUBLE_EQ(tile.lowerLeft.x, moved ? row.dx : 0.0);
            EXPECT_DOUBLE_EQ(tile.upperRight.y, 100.0 * (at + 1) + (moved ? row.dy : 0.0));
            EXPECT_DOUBLE_EQ(tile.lowerRight.x, 100.0 + (moved ? row.dx : 0.0));
        }
        EXPECT_DOUBLE_EQ(layer().upperRight.x, moves ? 100.0 + std::max(row.dx, 0.0) : 5000.0);
    }
}

TEST_F(RasterEditorTest, RowsOfAClearedOrReopenedLayerAreListedAgainNotFollowed)
{
    ASSERT_TRUE(editor.fill());
    const RasterRow old = editor.rows[0];

    // Cleared, then another tile in the place of the first: it is not taken for it.
    layer().close();
    add("west", 0, 0);
    EXPECT_EQ(editor.tileOf(old), nullptr);
    editor.setMarks(RasterEditor::Marks::none);
    EXPECT_EQ(editor.offset("10", "10"), true);
    EXPECT_EQ(layer().tiles[0].hidden, 0);
    EXPECT_DOUBLE_EQ(layer().tiles[0].lowerLeft.x, 0.0);
    EXPECT_FALSE(editor.current());
    EXPECT_EQ(listed(), Names{"west"});
    EXPECT_TRUE(editor.current());

    // A tile more is listed again.
    add("east", 500, 0);
    EXPECT_FALSE(editor.current());
    EXPECT_EQ(listed(), (Names{"west", "east"}));

    // A scenario whose terrain was replaced lists its own tiles.
    scenario.terrain = std::make_unique<TerrainRep>();
    add("new", 0, 0);
    EXPECT_FALSE(editor.current());
    EXPECT_EQ(listed(), Names{"new"});
    currentScenario = nullptr;
    EXPECT_FALSE(editor.current());
    EXPECT_TRUE(editor.rows.empty());
}

// The data folder is set before the scenario is made, which takes the data folder's name; the
// folder's name kept by an earlier test is forgotten.
struct OwnDataFolder {
    OwnDataFolder() { freeGlobalStrings(); }
    TempDir folder;
    EnvironmentValue data{"BRINDLEX_DATA", folder.path().c_str()};
};

class RasterSaveTest : public OwnDataFolder, public RasterEditorTest {
protected:
    std::string path(const char* name) const { return folder.file(name); }
    // The tiles' pictures lie in the map folder, where the set is written.
    void SetUp() override
    {
        RasterEditorTest::SetUp();
        std::filesystem::create_directories(path("Map"));
        for (RasterMap& tile : layer().tiles)
            tile.file = path("Map/") + tile.name + ".png";
    }
    Flags savedHidden(const std::string& file)
    {
        RasterDb reread;
        EXPECT_EQ(reread.readSet(file), 1) << file;
        Flags flags;
        for (const RasterMap& tile : reread.tiles)
            flags.push_back(tile.hidden);
        return flags;
    }
};

TEST_F(RasterSaveTest, AMapLayerSavesUnderItsNameAnImageLayerUnderTheChosenOne)
{
    layer().file = "single.png";
    EXPECT_TRUE(editor.saveNeedsName());
    EXPECT_EQ(RasterEditor::saveFolder(), path("Map"));
    ASSERT_TRUE(editor.save(path("Map/chosen")));
    EXPECT_EQ(savedHidden(path("Map/chosen.map")), (Flags{0, 1, 0}));
    EXPECT_EQ(layer().file, "single.png");

    // A bare name in capitals lies in the map folder and is written there.
    layer().file = "S.MAP";
    EXPECT_FALSE(editor.saveNeedsName());
    layer().tiles[0].hidden = 1;
    ASSERT_TRUE(editor.save());
    EXPECT_EQ(savedHidden(path("Map/S.MAP")), (Flags{1, 1, 0}));
    EXPECT_FALSE(std::filesystem::exists(path("Map/S.MAP.map")));
    EXPECT_TRUE(messages.of("error").empty());
}

TEST_F(RasterSaveTest, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    layer().file = path("Map/a.map");
    ASSERT_TRUE(editor.save());
    const std::string before = fileBytes(path("Map/a.map"));
    // A picture outside the map folder cannot be named in the set.
    layer().tiles[0].hidden = 1;
    layer().tiles[0].file = path("elsewhere.png");
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(messages.shown("error"), (Names{"Error|Cannot save Raster Map:\n" + path("Map/a.map")}));
    EXPECT_EQ(fileBytes(path("Map/a.map")), before);

    EXPECT_FALSE(editor.save(path("missing/c")));
    EXPECT_EQ(messages.shown("error").back(), "Error|Cannot save Raster Map:\n" + path("missing/c.map"));
}

} // namespace
