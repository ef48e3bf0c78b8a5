// The terrain dialog's "Settings" page on plain fields: what it shows of a terrain, how the four
// "Select" boxes choose the way that is read back, and what a store writes.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/Format.h"
#include "editors/terrain/TerrainSettings.h"
#include "terrain/ElevMaps.h"
#include "terrain/TerrainRep.h"

namespace {

using S = TerrainSettings;
using Ticks = std::array<bool, S::kBoxCount>;

// Checks TerrainSettings as a round trip: load fills the text fields from a terrain, a ticked box
// picks which group of fields counts, and store reads that group, writes the terrain and fills the
// fields again. The test terrain is centred at 100,-50 at altitude 12 and measures 2000 by 1000 m,
// so its corners are -900,-550 and 1100,450. Tests type by changing a field's text and tick
// through click or choose, which run the page's own rule. The choice between decimal degrees and
// the hemisphere form is a setting of the whole program, so each test sets it and puts it back.
class TerrainSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before load, because the latitude and longitude texts are formatted while
        // loading.
        setDecimalDegrees(1);
        terrain.setCentre(WCoord(WC_XYZ, 100.0, -50.0, 12.0));
        terrain.setSize(2000.0f, 1000.0f);
        settings.load(terrain);
    }
    // Runs after a failed assertion too, so the next test does not inherit decimal degrees.
    void TearDown() override { setDecimalDegrees(0); }

    // The box as a user's click leaves it, then its rule.
    void click(S::Box box)
    {
        // The box is flipped first because the rule works on the state after the click, as a check
        // box would report it.
        settings.ticked[box] = !settings.ticked[box];
        settings.boxClicked(box);
    }
    // Only that way's box ticked, as the rule leaves it.
    void choose(S::Box box)
    {
        // Clearing the other boxes first makes the result independent of what load or an earlier
        // row left ticked.
        settings.ticked = {};
        settings.ticked[box] = true;
        settings.boxClicked(box);
    }
    // Changes the text alone and leaves the hint from the last load, so a store that follows has
    // to go by what was typed.
    void set(S::Field field, const char* text) { settings.fields[field].text = text; }
    std::string text(S::Field field) const { return settings.fields[field].text; }

    TerrainRep terrain;
    TerrainSettings settings;
};

TEST_F(TerrainSettingsTest, BothPagesShowTheAreaWithTheCornersAtTheCentresAltitude)
{
    // The corners are the centre less or plus half the size, for example 100 - 2000 / 2 = -900 and
    // -50 + 1000 / 2 = 450. The Lat-Lon sizes are in kilometres, so 2000 m shows as 2.0, and the
    // altitudes on that page drop the trailing zero.
    const struct {
        S::Field field;
        const char* text;
    } rows[] = {
        {S::tf_ox, "100.0"},      {S::tf_oy, "-50.0"},    {S::tf_oz, "12.0"},      {S::tf_twidth, "2000.0"},
        {S::tf_theight, "1000.0"}, {S::tf_blx, "-900.0"},  {S::tf_bly, "-550.0"},   {S::tf_blz, "12.0"},
        {S::tf_trx, "1100.0"},    {S::tf_try, "450.0"},   {S::tf_trz, "12.0"},     {S::tf_orgAlt, "12"},
        {S::tf_lwidth, "2.0"},    {S::tf_lheight, "1.0"}, {S::tf_blAlt, "12"},     {S::tf_trAlt, "12"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(text(row.field), row.text) << S::kFieldNames[row.field];
    WCoord origin(WC_XYZ, 100.0, -50.0, 0.0);
    origin.toGeodetic();
    EXPECT_EQ(text(S::tf_orgLat), latToText(origin.x, 0));
    EXPECT_EQ(text(S::tf_orgLon), lonToText(origin.y, 0));
    // The latitude is about -0.00045 degrees, so this tolerance asks for some fifteen significant
    // digits in the hint, more than the rounded text could give.
    EXPECT_NEAR(std::stod(settings.fields[S::tf_orgLat].hint), origin.x, 1e-18);
    EXPECT_EQ(settings.fields[S::tf_ox].hint, "");

    // The degrees follow the program-wide setting; the hint stays the plain decimal degrees.
    setDecimalDegrees(0);
    settings.showLLFields(terrain);
    EXPECT_EQ(text(S::tf_orgLat), latToText(origin.x, 1));
    // The centre lies 50 m south of the origin, so the letter form begins with S where the decimal
    // form has a minus sign.
    EXPECT_EQ(text(S::tf_orgLat).front(), 'S');
    EXPECT_NEAR(std::stod(settings.fields[S::tf_orgLat].hint), origin.x, 1e-18);
}

TEST_F(TerrainSettingsTest, StoreWritesTheTickedWayAndShowsTheAreaAgain)
{
    // Each row names the way that is read back and the edits typed into it. The centre ways also
    // set the area kind, X-Y to 0 and Lat-Lon to 2, while the rectangles keep the one they find.
    const struct {
        const char* name;
        S::Box way;
        int maps;
        int kind;  // the area kind before the store
        std::vector<std::pair<S::Field, const char*>> edits;
        float width, height;
        int storedKind;
    } rows[] = {
        {"X-Y centre with a map is square", S::cb_xy_center, 1, 2,
         {{S::tf_twidth, "1000"}, {S::tf_theight, "400"}},
         1000.0f, 1000.0f, 0},
        {"X-Y centre without maps", S::cb_xy_center, 0, 2,
         {{S::tf_twidth, "1000"}, {S::tf_theight, "400 m"}},
         1000.0f, 400.0f, 0},
        {"Lat-Lon centre in km, never square", S::cb_ll_center, 1, 0,
         {{S::tf_lwidth, "2.5"}, {S::tf_lheight, "1"}},
         2500.0f, 1000.0f, 2},
        {"X-Y rectangle keeps kind 2", S::cb_xy_rect, 0, 2,
         {{S::tf_blx, "-100"}, {S::tf_trx, "300"}, {S::tf_bly, "0"}, {S::tf_try, "50"}},
         400.0f, 50.0f, 2},
        {"X-Y rectangle keeps kind 0", S::cb_xy_rect, 0, 0,
         {{S::tf_blx, "0"}, {S::tf_trx, "10"}},
         10.0f, 1000.0f, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        terrain.elevation.maps.assign(static_cast<size_t>(row.maps), DtedMap{});
        terrain.areaKind = row.kind;
        // The previous row has stored its own area, so the starting one is put back before the
        // fields are loaded.
        terrain.setCentre(WCoord(WC_XYZ, 100.0, -50.0, 12.0));
        terrain.setSize(2000.0f, 1000.0f);
        settings.load(terrain);
        // Comes after load, which may itself change the ticked box according to the area kind.
        choose(row.way);
        for (const auto& [field, typed] : row.edits)
            set(field, typed);
        ASSERT_TRUE(settings.store(terrain));
        // In the first row the terrain has a map, so the typed height of 400 gives way to the
        // width and the area becomes 1000 by 1000. In the last row only the x corners are typed,
        // and the height of 1000 comes from the loaded y corners, -550 and 450.
        EXPECT_EQ(terrain.worldWidth, row.width);
        EXPECT_EQ(terrain.worldHeight, row.height);
        EXPECT_EQ(terrain.areaKind, row.storedKind);
        const WCoord& c = terrain.centre;
        char expected[64];
        // After a store the fields of the other ways have to follow as well, so the expected texts
        // are worked out from the stored area and not from the edits.
        for (const auto& [field, value] : {std::pair(S::tf_twidth, double(row.width)),
                                           std::pair(S::tf_blx, c.x - row.width / 2.0),
                                           std::pair(S::tf_try, c.y + row.height / 2.0),
                                           std::pair(S::tf_blz, c.z), std::pair(S::tf_trz, c.z)}) {
            std::snprintf(expected, sizeof expected, "%.1f", value);
            EXPECT_EQ(text(field), expected) << S::kFieldNames[field];
        }
    }
    // Left from the last row, which is 10 m wide: that is 0.01 km, and one decimal shows it as
    // 0.0.
    EXPECT_EQ(text(S::tf_twidth), "10.0");
    EXPECT_EQ(text(S::tf_lwidth), "0.0");
}

TEST_F(TerrainSettingsTest, TheLatLonWaysTakeDegreesAndMeasureTheRectangleAlongItsMiddle)
{
    choose(S::cb_ll_center);
    set(S::tf_orgLat, "N0:30");
    set(S::tf_orgLon, "1.5E");
    set(S::tf_orgAlt, "250.5");
    set(S::tf_lwidth, "2.5");
    set(S::tf_lheight, "1");
    ASSERT_TRUE(settings.store(terrain));
    // "N0:30" is thirty minutes, 0.5 degrees, and "1.5E" carries its letter at the end. The
    // altitude is left at 0 here because the typed 250.5 is stored as it stands, apart from the
    // conversion.
    WCoord centre(WC_LLA, 0.5, 1.5, 0.0);
    centre.toFlat();
    EXPECT_EQ(terrain.centre.x, centre.x);
    EXPECT_EQ(terrain.centre.y, centre.y);
    // Latitude is x in degrees but becomes y in flat metres, and half a degree north is roughly 55
    // km. The bound shows that the comparison above was not made between two small or unconverted
    // values.
    EXPECT_GT(centre.y, 50000.0);
    EXPECT_EQ(terrain.centre.z, 250.5);
    EXPECT_EQ(text(S::tf_twidth), "2500.0");
    EXPECT_EQ(text(S::tf_theight), "1000.0");
    EXPECT_EQ(text(S::tf_orgAlt), "250.5");

    // Kept for the last check, since the next line overwrites the 2 that the Lat-Lon centre
    // stored. With 0 in its place the rectangle can be seen to leave the kind alone.
    const int kind = terrain.areaKind;
    terrain.areaKind = 0;
    choose(S::cb_ll_rect);
    set(S::tf_blLat, "10");
    set(S::tf_blLon, "20");
    set(S::tf_trLat, "10.5");
    set(S::tf_trLon, "21");
    ASSERT_TRUE(settings.store(terrain));
    EXPECT_EQ(terrain.areaKind, 0) << "a rectangle keeps the kind";
    const auto distance = [](double lat0, double lon0, double lat1, double lon1) {
        return float(WCoord::distanceTo(WCoord(WC_LLA, lat0, lon0, 0.0), WCoord(WC_LLA, lat1, lon1, 0.0)));
    };
    // A degree of longitude gets shorter away from the equator, so the width depends on where it
    // is measured. It is taken at the middle latitude, 10.25, and the height along the middle
    // longitude, 20.5.
    EXPECT_NEAR(terrain.worldWidth, distance(10.25, 20.0, 10.25, 21.0), 1.0);
    EXPECT_NEAR(terrain.worldHeight, distance(10.0, 20.5, 10.5, 20.5), 1.0);
    EXPECT_GT(terrain.worldWidth, 100000.0f);
    EXPECT_EQ(kind, 2);
}

TEST_F(TerrainSettingsTest, AStoreWithoutEditsRoundsToWhatTheFieldsShow)
{
    terrain.setCentre(WCoord(WC_XYZ, 10.04, -3.06, 0.349));
    terrain.setSize(1000.06f, 399.94f);
    settings.load(terrain);
    ASSERT_TRUE(settings.store(terrain));
    // The store reads the texts, which have one decimal, and not the terrain's finer values. So
    // 10.04 becomes 10.0, -3.06 becomes -3.1 and 0.349 becomes 0.3 although nothing was typed.
    EXPECT_EQ(terrain.centre.x, 10.0);
    EXPECT_EQ(terrain.centre.y, -3.1);
    EXPECT_EQ(terrain.centre.z, 0.3);
    EXPECT_EQ(terrain.worldWidth, 1000.1f);
    EXPECT_EQ(terrain.worldHeight, 399.9f);
}

TEST_F(TerrainSettingsTest, ASizeTheTerrainCannotTakeIsRefusedAndNothingIsStored)
{
    // Besides zero, negative and unreadable sizes there are values that fail less plainly. 1e39
    // fits a double but not a float, and a right edge of -1000 lies left of the loaded -900. A top
    // of -550 equals the bottom and leaves no height, and a left longitude of 179 passes the right
    // one.
    const struct {
        S::Box way;
        S::Field field;
        const char* text;
    } rows[] = {
        {S::cb_xy_center, S::tf_twidth, "0"},    {S::cb_xy_center, S::tf_theight, "-5"},
        {S::cb_xy_center, S::tf_twidth, "abc"},  {S::cb_xy_center, S::tf_twidth, "inf"},
        {S::cb_xy_center, S::tf_theight, "1e39"}, {S::cb_xy_center, S::tf_ox, "nan"},
        {S::cb_ll_center, S::tf_lwidth, "0"},    {S::cb_ll_center, S::tf_lheight, "-1"},
        {S::cb_ll_center, S::tf_orgAlt, "nan"},  {S::cb_xy_rect, S::tf_trx, "-1000"},
        {S::cb_xy_rect, S::tf_try, "-550"},      {S::cb_xy_rect, S::tf_blz, "inf"},
        {S::cb_ll_rect, S::tf_trLat, "-90"},     {S::cb_ll_rect, S::tf_blLon, "179"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(S::kFieldNames[row.field]) + " " + row.text);
        // The refused text of the previous row is still in its field, so the fields are filled
        // anew from the unchanged terrain.
        settings.load(terrain);
        choose(row.way);
        set(row.field, row.text);
        EXPECT_FALSE(settings.store(terrain));
        EXPECT_EQ(terrain.worldWidth, 2000.0f);
        EXPECT_EQ(terrain.worldHeight, 1000.0f);
        EXPECT_EQ(terrain.centre.x, 100.0);
        EXPECT_EQ(terrain.centre.z, 12.0);
        // A stored Lat-Lon centre would have made this 2, so the check also catches a store that
        // sets the kind before it refuses.
        EXPECT_EQ(terrain.areaKind, 0);
        EXPECT_EQ(text(row.field), row.text) << "the entry stays to be corrected";
    }
}

TEST_F(TerrainSettingsTest, OneBoxStaysTickedAndOnlyItsFieldsAreEnabled)
{
    // Clicks are played in order from the loaded state. Clicking the Lat-Lon centre twice first
    // ticks it and clears the X-Y page, then unticks it, and its rectangle takes over so that one
    // way is still ticked.
    const struct {
        const char* name;
        std::vector<S::Box> clicks;
        Ticks ticked;
    } rows[] = {
        {"as loaded", {}, {true, false, false, false}},
        {"the rectangle", {S::cb_xy_rect}, {false, true, false, false}},
        {"the ticked centre away ticks its rectangle", {S::cb_xy_center}, {false, true, false, false}},
        {"the other page clears this one", {S::cb_ll_center}, {false, false, true, false}},
        {"the Lat-Lon centre away", {S::cb_ll_center, S::cb_ll_center}, {false, false, false, true}},
        {"the Lat-Lon rectangle away", {S::cb_ll_rect, S::cb_ll_rect}, {false, false, true, false}},
        {"back to X-Y", {S::cb_ll_rect, S::cb_xy_center}, {true, false, false, false}},
        {"back to X-Y, ticked", {S::cb_ll_rect, S::cb_xy_rect}, {false, true, false, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A centre box is ticked on both pages; load has to reduce that to one, and for this
        // terrain of kind 0 it keeps the X-Y one.
        settings.ticked = {true, false, true, false};
        settings.load(terrain);
        for (S::Box box : row.clicks)
            click(box);
        const Ticks& expected = row.ticked;
        EXPECT_EQ(settings.ticked, expected);
        for (int field = 0; field < S::kFieldCount; ++field) {
            // Relies on the order of the Field values, in which the fields of each way follow one
            // another. A new field has to go inside its own way's run, or this mapping gives it to
            // the wrong box.
            const S::Box way = field <= S::tf_theight ? S::cb_xy_center
                               : field <= S::tf_trz   ? S::cb_xy_rect
                               : field <= S::tf_lheight ? S::cb_ll_center
                                                        : S::cb_ll_rect;
            // The Box values serve as indexes into the ticks, so they have to keep the order in
            // which the rows list them.
            EXPECT_EQ(settings.fields[field].enabled, expected[way]) << S::kFieldNames[field];
        }
    }
}

TEST_F(TerrainSettingsTest, ALatLonTerrainShownAfterAnXYBoxOpensOnTheLatLonRectangle)
{
    // A box on the page that fits the area kind stays as it was. If just the other page has one
    // ticked, the fitting page opens on its rectangle. In the last row both pages have one, and
    // for kind 0 the X-Y centre wins.
    const struct {
        int kind;
        Ticks before;
        Ticks after;
    } rows[] = {
        {2, {true, false, false, false}, {false, false, false, true}},
        {2, {false, true, false, false}, {false, false, false, true}},
        {2, {false, false, true, false}, {false, false, true, false}},
        {0, {false, false, true, false}, {false, true, false, false}},
        {0, {true, false, true, false}, {true, false, false, false}},
    };
    for (const auto& row : rows) {
        terrain.areaKind = row.kind;
        settings.ticked = row.before;
        settings.load(terrain);
        EXPECT_EQ(settings.ticked, row.after) << row.kind;
    }
}

} // namespace
