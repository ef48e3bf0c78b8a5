// The raster page of the terrain layers dialog without its widgets: its load and store, the tile
// list, the corner fields and the commands on the terrain's raster layer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Format.h"
#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/MainHooksRecorder.h"
#include "editors/terrain/RasterTab.h"
#include "terrain/TerrainRep.h"

namespace {

using Names = std::vector<std::string>;
using Texts = std::array<std::string, 8>;

// Fixture that drives the tab through its plain fields: a test changes the terrain's raster layer
// or tab.fields, calls a tab method and reads the other side. The fields catch up with the layer
// in calls such as load, fillList, clickLine or showCoords, so a change made straight on a tile is
// not shown before one of them runs.
class RasterTabTest : public ::testing::Test {
protected:
    // startingUp is a global, so its old value is kept in startedUp_ before it is set to 0, and
    // TearDown puts it back for the tests that follow.
    void SetUp() override
    {
        // Questions are asked, and "Lat-Lon" must force degrees, minutes and seconds.
        startedUp_ = startingUp;
        startingUp = 0;
        setDecimalDegrees(1);
        terrain.setCentre(WCoord(WC_XYZ, 5000, 5000, 0));
        editor.setTerrain(&terrain);
    }
    void TearDown() override
    {
        startingUp = startedUp_;
        freeGlobalStrings();
    }

    RasterRep& layer() { return terrain.raster; }
    // A flat tile of w x h m at (x, y).
    RasterMap& add(const std::string& name, double x, double y, double w = 100, double h = 100)
    {
        // The tests finish with the returned reference before they add another tile, so nothing
        // depends on a tile keeping its address while the list grows.
        RasterMap& tile = layer().tiles.emplace_back();
        tile.name = name;
        tile.file = name + ".png";
        // The far corner is start plus size: add("b", 100, 100) covers 100 to 200 both ways.
        tile.setCorners(x, y, x + w, y + h);
        // The layer's own box is what the corner fields show while no tile is selected, so it has
        // to follow each added tile.
        layer().updateBounds();
        return tile;
    }
    // Names of the listed rows from top to bottom, so one comparison covers both the filter and
    // the order of the list.
    Names listed() const
    {
        Names names;
        for (const RasterTabFields::Line& line : tab.fields.lines)
            names.push_back(line.name);
        return names;
    }

    MessageRecorder messages;
    MainHooksRecorder hooks;
    // The editor holds a pointer to the terrain and the tab is built on the editor. Declared in
    // this order, they are destroyed in reverse, and neither outlives what it refers to.
    TerrainRep terrain;
    LayersEditor editor;
    RasterTab tab{editor};
    int startedUp_ = 0;
};

TEST_F(RasterTabTest, AMapSetListsAtMost22DisabledLinesAndTakesNoImage)
{
    // Thirty tiles laid edge to edge, from t0 at x = 0 to t29 at x = 2900, are more than the 22
    // lines a map set may list.
    for (int i = 0; i < 30; ++i)
        add("t" + std::to_string(i), 100.0 * i, 0);
    layer().minPixels = 12;
    layer().wireFrame = 1;
    layer().selectable = 0;
    layer().saveMemory = 1;
    // The file's extension alone makes the difference between the rows. "S.MAP" here and "S.map"
    // in a later test are both taken as a set, so the case of the extension does not matter.
    const struct {
        const char* file;
        bool set;
        size_t lines;
    } rows[] = {{"S.MAP", true, 22}, {"one.png", false, 30}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        layer().file = row.file;
        tab.load();
        EXPECT_EQ(tab.fields.addEnabled, !row.set);
        EXPECT_EQ(tab.fields.listEnabled, !row.set);
        EXPECT_EQ(tab.fields.lines.size(), row.lines);
        // The count is that of the layer's tiles, so it stays 30 even where the list is cut to 22.
        EXPECT_EQ(tab.fields.count, "30");
        // The cut keeps the first tiles: the last line is t21 for the set and t29 for the single
        // picture.
        EXPECT_EQ(tab.fields.lines.back().name, "t" + std::to_string(row.lines - 1));
        EXPECT_EQ(tab.fields.minPixels, "12");
        EXPECT_TRUE(tab.fields.wireFrame);
        EXPECT_FALSE(tab.fields.selectable);
        EXPECT_TRUE(tab.fields.saveMemory);
        EXPECT_FALSE(tab.fields.daylightEnabled);
        EXPECT_EQ(tab.fields.lod, "");
    }

    // Each of the three boxes is turned to the opposite of what load showed, so a flag that store
    // left out would keep its old value and fail below.
    tab.fields.wireFrame = false;
    tab.fields.selectable = true;
    tab.fields.saveMemory = false;
    tab.store();
    EXPECT_EQ(layer().wireFrame, 0);
    EXPECT_EQ(layer().selectable, 1);
    EXPECT_EQ(layer().saveMemory, 0);
    // The number at the start of the text counts and the unit after it is ignored; text without a
    // number gives 0.
    tab.setMinPixels("40px");
    EXPECT_EQ(layer().minPixels, 40);
    tab.setMinPixels("x");
    EXPECT_EQ(layer().minPixels, 0);
}

// "Show Daylight" is the globe's: enabled once the terrain has one, ticked from and stored to
// its daylight flag.
TEST_F(RasterTabTest, ShowDaylightFollowsTheGlobesDaylightFlag)
{
    // The flag is on while there is no globe, so an unticked box shows that load looks at the
    // globe before the flag.
    terrain.daylight = 1;
    tab.load();
    EXPECT_FALSE(tab.fields.daylightEnabled);
    EXPECT_FALSE(tab.fields.daylight);
    // A store that ignored the missing globe would turn the flag to 0 here.
    tab.fields.daylight = false;
    tab.store();
    EXPECT_EQ(terrain.daylight, 1) << "no globe takes it";

    // The globe is noticed by the next load, which also ticks the box again from the flag that is
    // still 1.
    terrain.buildGlobe();
    tab.load();
    EXPECT_TRUE(tab.fields.daylightEnabled);
    EXPECT_TRUE(tab.fields.daylight);
    tab.fields.daylight = false;
    tab.store();
    EXPECT_EQ(terrain.daylight, 0);
}

TEST_F(RasterTabTest, ActiveOnlySkipsHiddenTilesAndUndisplayedLevelsAndTicksReachTheListedTiles)
{
    // Five tiles for the four combinations that matter: plain, hidden, not displayed with a level
    // of 2, and not displayed with level 0. The last kind stays in the filtered list, so it takes
    // both a level and notDisplayed to drop a tile.
    add("shown", 0, 0);
    add("hidden", 100, 0).hidden = 1;
    RasterMap& level = add("level", 200, 0);
    level.lodLevel = 2;
    level.notDisplayed = 1;
    add("small", 300, 0).notDisplayed = 1;
    add("last", 400, 0);
    layer().file = "pictures.png";
    tab.fillList();
    EXPECT_EQ(listed(), (Names{"shown", "hidden", "level", "small", "last"}));
    // A tick is the reverse of the tile's hidden flag.
    EXPECT_FALSE(tab.fields.lines[1].ticked);
    // The box itself changes nothing; the list follows it at the next fillList.
    tab.fields.activeOnly = true;
    tab.fillList();
    EXPECT_EQ(listed(), (Names{"shown", "small", "last"}));

    // Ticks go by listed row and not by tile index. With the filter on, rows 0, 1 and 2 are tiles
    // 0, 3 and 4, so the two unticked rows hide tiles 3 and 4. Tile 1 keeps its own hidden flag
    // and tile 2 stays shown, as neither is listed.
    tab.tickLines({true, false, false});
    std::vector<int> hidden;
    for (const RasterMap& tile : layer().tiles)
        hidden.push_back(tile.hidden);
    EXPECT_EQ(hidden, (std::vector<int>{0, 1, 0, 1, 1}));
}

TEST_F(RasterTabTest, AClickSelectsThatTileAloneAndShowsItsCorners)
{
    add("west", 0, 0, 100, 50);
    add("east", 1000, 2000, 30, 40).lodLevel = 3;
    // Selected straight on the layer, so load has to find the selection by itself and show this
    // tile's corners.
    layer().tiles[0].selected = 1;
    layer().file = "pictures.png";
    tab.load();
    // The eight texts are x and y of the lower-left, upper-left, upper-right and lower-right
    // corner, in that order.
    EXPECT_EQ(tab.fields.corners, (Texts{"0", "0", "0", "50", "100", "50", "100", "0"}));
    EXPECT_EQ(tab.fields.lod, "0");

    tab.clickLine(1);
    EXPECT_EQ(layer().tiles[0].selected, 0);
    EXPECT_EQ(layer().tiles[1].selected, 1);
    EXPECT_TRUE(tab.fields.stretchEnabled);
    EXPECT_EQ(tab.fields.corners,
              (Texts{"1000", "2000", "1000", "2040", "1030", "2040", "1030", "2000"}));
    EXPECT_EQ(tab.fields.width, "30.00");
    EXPECT_EQ(tab.fields.height, "40.00");
    EXPECT_EQ(tab.fields.lod, "3");
    EXPECT_TRUE(tab.fields.lodEnabled);

    // Nothing selected: the map's box.
    tab.unselect();
    EXPECT_FALSE(tab.fields.stretchEnabled);
    EXPECT_EQ(tab.fields.corners, (Texts{"0", "0", "0", "2040", "1030", "2040", "1030", "0"}));
    EXPECT_EQ(tab.fields.width, "1030.00");
    EXPECT_EQ(tab.fields.height, "2040.00");
    EXPECT_EQ(tab.fields.lod, "");
    EXPECT_FALSE(tab.fields.lodEnabled);

    // A geodetic tile is measured on the earth; LL Decimal gives 4 and 5 decimals.
    RasterMap& geodetic = layer().tiles[1];
    // The kind sits on each corner, so all four are switched. From here x is a latitude and y a
    // longitude, as the checks with latToText and lonToText show.
    for (WCoord* corner : {&geodetic.lowerLeft, &geodetic.upperLeft, &geodetic.upperRight, &geodetic.lowerRight})
        corner->kind = WC_LLA;
    geodetic.setCorners(40.25, -3.5, 40.5, -3.25);
    tab.clickLine(1);
    // Changing the system does not rewrite the texts; showCoords has to run after it.
    tab.fields.system = LayersEditor::kLLDecimal;
    tab.showCoords();
    EXPECT_EQ(tab.fields.corners[0], "40.2500");
    EXPECT_EQ(tab.fields.corners[1], "-3.50000");
    // The expected text goes through float first, because a distance rounded to float can end in
    // another second decimal than the double.
    EXPECT_EQ(tab.fields.width, doubleToStr(static_cast<float>(WCoord::distanceTo(geodetic.lowerLeft, geodetic.lowerRight)), 2));
    tab.fields.system = LayersEditor::kLatLon;
    tab.showCoords();
    EXPECT_EQ(tab.fields.corners[0], latToText(40.25, 1));
    // SetUp turned decimal degrees on, so the two forms differ. Without this check the comparison
    // above could pass for a tab that merely follows the global setting.
    EXPECT_NE(tab.fields.corners[0], latToText(40.25, 0));
    EXPECT_EQ(tab.fields.corners[1], lonToText(-3.5, 1));

    // An emptied layer shows "--" as its count instead of "0", and blank corners instead of a box
    // of zeros.
    tab.clear();
    EXPECT_TRUE(layer().tiles.empty());
    EXPECT_TRUE(tab.fields.lines.empty());
    EXPECT_EQ(tab.fields.count, "--");
    EXPECT_EQ(tab.fields.corners, Texts{});
    EXPECT_EQ(tab.fields.width, "");
}

TEST_F(RasterTabTest, TwoOppositeCornersOrAllFourAreAppliedAnythingElseWarns)
{
    // Typed texts come as x, y pairs from the lower-left corner round to the lower-right one.
    // Refused rows expect the untouched tile from 0 to 100. In the last row "nan" and "inf" count
    // as filled fields and are stored as 0, which gives llx = 0 and ury = 0 beside the typed 20
    // and 110.
    const struct {
        const char* name;
        Texts typed;
        bool applied;
        double llx, lly, urx, ury;
    } rows[] = {
        {"lower and upper", {"10", "20", "", "", "110", "220", "", ""}, true, 10, 20, 110, 220},
        {"upper-left and lower-right", {"", "", "10", "220", "", "", "110", "20"}, true, 10, 20, 110, 220},
        {"all four", {"1", "2", "1", "9", "8", "9", "8", "2"}, true, 1, 2, 8, 9},
        {"three", {"10", "20", "10", "220", "110", "220", "", ""}, false, 0, 0, 100, 100},
        {"half a corner", {"10", "", "", "", "110", "220", "", ""}, false, 0, 0, 100, 100},
        {"not finite", {"nan", "20", "", "", "110", "inf", "", ""}, true, 0, 20, 110, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from a fresh selected tile and an empty message record; otherwise the
        // corners and questions of the row before would show up in the checks.
        layer().tiles.clear();
        add("only", 0, 0).selected = 1;
        messages.messages.clear();
        messages.script({{1, 0}});
        tab.fields.corners = row.typed;
        // The level travels with the corners: it is stored when they are applied and stays 0 when
        // they are refused.
        tab.fields.lod = "4";
        EXPECT_EQ(tab.applyRasterCorners(), row.applied);
        const RasterMap& tile = layer().tiles[0];
        EXPECT_DOUBLE_EQ(tile.lowerLeft.x, row.llx);
        EXPECT_DOUBLE_EQ(tile.lowerLeft.y, row.lly);
        EXPECT_DOUBLE_EQ(tile.upperLeft.x, row.llx);
        EXPECT_DOUBLE_EQ(tile.upperLeft.y, row.ury);
        EXPECT_DOUBLE_EQ(tile.upperRight.x, row.urx);
        EXPECT_DOUBLE_EQ(tile.lowerRight.x, row.urx);
        EXPECT_DOUBLE_EQ(tile.lowerRight.y, row.lly);
        EXPECT_EQ(tile.lodLevel, row.applied ? 4 : 0);
        EXPECT_EQ(messages.shown("warning"),
                  row.applied ? Names{} : Names{"|Fill all fields or\nonly 2 opposite corners"});
        // The entry is checked before the question, so a refused one gives the warning and never
        // asks.
        EXPECT_EQ(messages.shown("question"), row.applied ? Names{"Question|Redimension the tile?"} : Names{});
    }
}

TEST_F(RasterTabTest, AutofillCopiesTheOppositeCornersFields)
{
    // Lower-left is (1, 2) and upper-right (3, 4). Once the box is ticked, the upper-left becomes
    // (1, 4), x from the first and y from the second, and the lower-right (3, 2).
    tab.fields.corners = {"1", "2", "x", "x", "3", "4", "x", "x"};
    tab.autofillCorners();
    EXPECT_EQ(tab.fields.corners[2], "x");
    tab.fields.autofill = true;
    tab.autofillCorners();
    EXPECT_EQ(tab.fields.corners, (Texts{"1", "2", "1", "4", "3", "4", "3", "2"}));
}

TEST_F(RasterTabTest, WithoutASelectedTileTheCornersMoveAMapSetOrScaleTheMap)
{
    add("a", 0, 0);
    add("b", 100, 100);
    // Lat-Lon corners are stored in flat metres.
    tab.fields.system = LayersEditor::kLatLon;
    // The corners are chosen in metres and typed as degrees, minutes and seconds. That text
    // rounds, which is why the checks below allow 0.5 m.
    WCoord low(WC_XYZ, 500, 600, 0);
    low.convert(WC_LLA);
    WCoord high(WC_XYZ, 900, 1000, 0);
    high.convert(WC_LLA);
    const Texts typed = {latToText(low.x, 1), lonToText(low.y, 1), "", "", latToText(high.x, 1), lonToText(high.y, 1),
                         "", ""};

    layer().file = "S.map";
    messages.script({{1, 0}});
    tab.fields.corners = typed;
    ASSERT_TRUE(tab.applyRasterCorners());
    EXPECT_EQ(messages.shown("question"), Names{"Question|Move Map to the Lower-Left Corner?"});
    // A set is only moved. Its box began at (0, 0), so each tile shifts by (500, 600): tile "b"
    // ends at 200 + 500 = 700, and the typed upper-right of 900 has no effect.
    EXPECT_NEAR(layer().tiles[0].lowerLeft.x, 500, 0.5);
    EXPECT_NEAR(layer().tiles[0].lowerLeft.y, 600, 0.5);
    EXPECT_NEAR(layer().tiles[1].upperRight.x, 700, 0.5);

    // Not a set: the tiles are scaled from the old box to the new one, which the bounds keep.
    layer().file = "a.png";
    messages.messages.clear();
    messages.script({{1, 0}});
    tab.fields.corners = typed;
    ASSERT_TRUE(tab.applyRasterCorners());
    EXPECT_EQ(messages.shown("question"), Names{"Question|Redimension the map?"});
    // Recomputing the box from the tiles proves that the tiles themselves were scaled and not just
    // the stored bounds.
    layer().updateBounds();
    EXPECT_NEAR(layer().lowerLeft.x, 500, 0.5);
    EXPECT_NEAR(layer().upperRight.x, 900, 0.5);
    EXPECT_NEAR(layer().upperRight.y, 1000, 0.5);
    EXPECT_NEAR(layer().tiles[0].upperRight.x, 700, 0.5);
    EXPECT_NEAR(layer().tiles[1].lowerLeft.y, 800, 0.5);

    // Answered No, nothing moves.
    messages.script({{0, 0}});
    tab.fields.system = LayersEditor::kXY;
    tab.fields.corners = {"0", "0", "", "", "1", "1", "", ""};
    // True means that the entry could be used, not that the tiles were changed.
    ASSERT_TRUE(tab.applyRasterCorners());
    EXPECT_NEAR(layer().tiles[0].upperRight.x, 700, 0.5);
}

TEST_F(RasterTabTest, TheCommandsFitTheTerrainAndTheTilesToEachOther)
{
    // Together the tiles span 1000 to 2000 by 2000 to 3000, which gives the centre (1500, 2500)
    // and a side of 1000.
    add("a", 1000, 2000, 400, 300);
    add("b", 1400, 2300, 600, 700);
    tab.resizeTerrain();
    EXPECT_DOUBLE_EQ(terrain.centre.x, 1500);
    EXPECT_DOUBLE_EQ(terrain.centre.y, 2500);
    EXPECT_FLOAT_EQ(terrain.worldWidth, 1000);
    EXPECT_FLOAT_EQ(terrain.worldHeight, 1000);

    // No tile is selected yet, so there is nothing to stretch and the command reports false.
    EXPECT_FALSE(tab.stretchOnTerrain());
    EXPECT_FALSE(tab.fields.stretchEnabled);
    layer().file = "a.png";
    tab.fillList();
    tab.clickLine(0);
    // Round the centre (1500, 2500) a terrain of 200 by 100 reaches from 1400 to 1600 and from
    // 2450 to 2550, the corners tile "a" must take.
    terrain.setSize(200.0f, 100.0f);
    ASSERT_TRUE(tab.stretchOnTerrain());
    const RasterMap& a = layer().tiles[0];
    EXPECT_DOUBLE_EQ(a.lowerLeft.x, 1400);
    EXPECT_DOUBLE_EQ(a.lowerLeft.y, 2450);
    EXPECT_DOUBLE_EQ(a.upperRight.x, 1600);
    EXPECT_DOUBLE_EQ(a.upperRight.y, 2550);
    // Tile "a" held the bottom edge at 2000 before. It now starts at 2450, so the lowest edge is
    // that of "b", which shows that the layer's box was recomputed.
    EXPECT_DOUBLE_EQ(layer().lowerLeft.y, 2300);

    // Optimize tells whether it removed a tile.
    terrain.setSize(10000.0f, 10000.0f);
    EXPECT_FALSE(tab.optimize());
    layer().tiles[1].hidden = 1;
    EXPECT_TRUE(tab.optimize());
    EXPECT_EQ(layer().tiles.size(), 1u);

    // No comes before Yes because Yes turns the one tile into two, and both rows count on starting
    // with one.
    const struct {
        int answer;
        size_t tiles;
        Names informs;
    } rows[] = {{0, 1, {}}, {1, 2, {"Done|Pacific Center Set\nSave the Map file!"}}};
    layer().tiles[0].setCorners(-1000, 0, -500, 500);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        messages.messages.clear();
        messages.script({{row.answer, 0}});
        // Cleared so that a true value afterwards can only come from the command.
        tab.fields.saveEnabled = false;
        tab.pacificCentre();
        EXPECT_EQ(messages.shown("question"), Names{"Action|Make Map Pacific Centered?"});
        EXPECT_EQ(layer().tiles.size(), row.tiles);
        EXPECT_EQ(messages.shown("inform"), row.informs);
        EXPECT_EQ(tab.fields.saveEnabled, row.answer == 1);
    }
}

TEST_F(RasterTabTest, FixLodRecomputesAtTheStandardView)
{
    add("a", 0, 0);
    // Each value of the view is moved off its standard. The four offsets are equal and positive,
    // so their sum of 28 must drop to 0.
    terrain.scrollX = terrain.scrollY = terrain.shiftX = terrain.shiftY = 7.0f;
    terrain.scale = 3.0f;
    terrain.setZoom(4.0f);
    tab.fixLod();
    EXPECT_EQ(terrain.scrollX + terrain.scrollY + terrain.shiftX + terrain.shiftY, 0.0f);
    EXPECT_EQ(terrain.scale, 1.0f);
    EXPECT_EQ(terrain.getZoom(), 1.0f);
    EXPECT_EQ(messages.shown("inform"), Names{"Done|All LOD recomputed.\nSave the Map!"});
    EXPECT_TRUE(tab.fields.saveEnabled);
}

} // namespace
