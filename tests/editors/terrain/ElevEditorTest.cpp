// The elevation dialog without its window, on a scenario's elevation layer read from a DTED
// cell: the ramps listed and edited, the automatic colouring, Cancel, the surface effects and
// Save.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Format.h"
#include "core/MessageRecorder.h"
#include "database/Database.h"
#include "database/MainHooksRecorder.h"
#include "editors/terrain/ElevEditor.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"
#include "tests/terrain/TerrainTestSupport.h"
#include "workspace/InteractionState.h"

namespace {

using Lines = std::vector<std::string>;

// What a table case does to the selected layer; the switch in the altitude test turns each value
// into one call of the editor.
enum Step { kBar, kUpdate, kEnter, kNew, kDelete };

// Reduces a ramp to its altitudes, so that the tables can state the expected result as plain
// numbers. Colours are not compared this way.
std::vector<int> altitudes(const DtedRamp& ramp)
{
    std::vector<int> shown;
    for (const DtedLayer& layer : ramp)
        shown.push_back(layer.altitude);
    return shown;
}

// Every test gets a scenario of its own, made current, with an elevation layer read from a DTED
// cell and the editor activated on it. The tests edit the ramps directly or through the editor,
// and look at fields for what the window would show.
class ElevEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scenario = new ScnRep(&database());
        database().scenarios.addElem(scenario, UNIQ);
        scenario->terrain = std::make_unique<TerrainRep>();
        scenario->terrain->setScenario(scenario);
        previous = currentScenario;
        currentScenario = scenario;
        // Captures the log during the opening, so that a failure to read the cell prints its
        // reason with the assertion.
        GuiLogCapture log;
        ASSERT_EQ(layer().open((fixturePath() + "/terrain/dted0/w122_n37.dt0").c_str()), 1) << log.text();
        // Comes after the layer is open, because activation fills the list from the layer's ramp
        // and takes the snapshot that Cancel returns to.
        editor.activate();
    }
    void TearDown() override
    {
        // The global goes back first, so that it does not point to the scenario while that is
        // being deleted.
        currentScenario = previous;
        // Null when a test has deleted the scenario itself; it must not be deleted a second time.
        if (scenario)
            database().scenarios.delItem(scenario, MDELETE, 1);
        workspace.mousePos = {};
    }
    // Goes through the fixture's scenario and not through the current one. Tests without a current
    // scenario can therefore still check that the layer did not change, but the scenario must not
    // have been deleted.
    ElevRep& layer() { return scenario->terrain->elevation; }
    DtedRamp& shown() { return editor.fields.tab == ElevFields::kTerrain ? layer().terrain : layer().submarine; }
    // The plot marked as stale, to tell whether a step recomputed it.
    void markPlot() { layer().viewPlot.clear(); }
    // A cleared plot is empty, and a computed one has a value for each column and row. The answer
    // means something only after markPlot, since a plot from an earlier step has the full size as
    // well.
    bool recomputed() const
    {
        return scenario->terrain->elevation.viewPlot.size() == size_t(DtedDb::kPlotCols) * DtedDb::kPlotRows;
    }
    // The order matters: selecting a row fills the altitude field from the layer and would
    // overwrite the typed text.
    void selectAltitude(int row, const char* typed)
    {
        editor.select(row);
        editor.fields.altitude = typed;
    }

    Running running;
    SharedFolder data;
    MessageRecorder messages;
    MainHooksRecorder hooks;
    ScnRep* scenario = nullptr;
    ScnRep* previous = nullptr;
    ElevEditor editor;
};

TEST_F(ElevEditorTest, TheListShowsTheShownRampAndItsEndsCannotBeMovedByTheBar)
{
    // A reference to the live fields, so each check sees what the step before it did.
    const ElevFields& f = editor.fields;
    EXPECT_EQ(f.tab, ElevFields::kTerrain);
    ASSERT_EQ(f.rows.size(), 10u);
    EXPECT_EQ(f.rows.front(), "0   -   (0,128,0)");
    EXPECT_EQ(f.rows.back(), "1000   -   (255,0,0)");
    EXPECT_FALSE(f.layerEnabled);
    // The first and the last layer have a neighbour on one side only, so there is no range for the
    // bar and it stays disabled. The other controls of the layer are enabled.
    for (int row : {0, 9}) {
        editor.select(row);
        EXPECT_EQ(f.selectedRow, row);
        EXPECT_FALSE(f.varElevEnabled) << row;
        EXPECT_TRUE(f.layerEnabled);
    }
    EXPECT_EQ(f.altitude, "1000");
    // Row 9 was selected last. Its red, "(255,0,0)" in the list, is 0x0000FF as a colour value,
    // because red is the low byte.
    EXPECT_EQ(f.colour, 0x0000FF);

    // The other ramp replaces the list, and the selection goes with it, so the layer controls are
    // disabled and the altitude is blank.
    editor.changeTab(ElevFields::kSubmarine);
    EXPECT_EQ(f.rows.size(), 7u);
    EXPECT_EQ(f.rows.front(), "-1000   -   (0,57,115)");
    EXPECT_EQ(f.selectedRow, -1);
    EXPECT_FALSE(f.layerEnabled);
    EXPECT_EQ(f.altitude, "");

    // A row beyond the list selects nothing.
    editor.select(7);
    EXPECT_FALSE(f.layerEnabled);
    EXPECT_EQ(f.selectedRow, -1);
}

TEST_F(ElevEditorTest, AltitudesMoveBetweenNeighboursAndAreTypedInTheirRange)
{
    const struct {
        const char* what;
        // 0 shows the submarine ramp and 1 the terrain ramp.
        int tab;
        std::vector<int> ramp;  // empty: the default
        int row;
        // Update and Enter differ under the sea: a typed 50 is stored as -50 by Update but as 50
        // by Enter. New inserts a copy one higher after the selected layer, 300 giving 301, even
        // if the next layer is at 301 already. Delete leaves a ramp's only layer in place.
        Step step;
        // The bar runs from -100 to 100 and stops one short of each neighbour: between 100 and 200
        // its ends give 101 and 199, and its middle 150. Between 100 and 102 just 101 is left.
        // Between 100 and 101 there is no room, so nothing moves.
        int position;       // the bar's
        // Read up to the first character that is no digit, so "50abc" is 50. Values beyond 16 bits
        // are held at 32767 and -32768. A typed 0 on land leaves the layer at its 100 under
        // Update.
        const char* typed;
        std::vector<int> expected;
        // Moving, storing and deleting compute the plot again, even when the altitudes come out as
        // they were. Inserting does not.
        bool recomputes;
    } cases[] = {
        {"bar at -100", 1, {}, 3, kBar, -100, "", {0, 50, 100, 101, 200, 300, 400, 600, 800, 1000}, true},
        {"bar at 0", 1, {}, 3, kBar, 0, "", {0, 50, 100, 150, 200, 300, 400, 600, 800, 1000}, true},
        {"bar at +100", 1, {}, 3, kBar, 100, "", {0, 50, 100, 199, 200, 300, 400, 600, 800, 1000}, true},
        {"bar between close neighbours", 1, {0, 100, 100, 101, 1000}, 2, kBar, 100, "", {0, 100, 100, 101, 1000},
         false},
        {"bar between neighbours 2 apart", 1, {0, 100, 100, 102}, 2, kBar, -100, "", {0, 100, 101, 102}, true},
        {"new after 300", 1, {0, 300, 400}, 1, kNew, 0, "", {0, 300, 301, 400}, false},
        {"new before a 301", 1, {0, 300, 301}, 1, kNew, 0, "", {0, 300, 301, 301}, false},
        {"update 50 under the sea", 0, {}, 2, kUpdate, 0, "50", {-1000, -500, -200, -100, -50, -10, -1},
         true},
        {"enter 50 under the sea", 0, {}, 2, kEnter, 0, "50", {-1000, -500, 50, -100, -50, -10, -1}, true},
        {"update -20 under the sea", 0, {}, 2, kUpdate, 0, "-20", {-1000, -500, -20, -100, -50, -10, -1},
         true},
        {"update 50 on land", 1, {}, 2, kUpdate, 0, "50abc", {0, 50, 50, 150, 200, 300, 400, 600, 800, 1000},
         true},
        {"update 0 on land", 1, {}, 2, kUpdate, 0, "0", {0, 50, 100, 150, 200, 300, 400, 600, 800, 1000},
         true},
        {"enter beyond 16 bits", 1, {0, 10}, 1, kEnter, 0, "99999", {0, 32767}, true},
        {"enter below 16 bits", 1, {0, 10}, 1, kEnter, 0, "-99999", {0, -32768}, true},
        {"new on the highest", 1, {0, 32767}, 1, kNew, 0, "", {0, 32767, 32767}, false},
        {"delete", 1, {0, 300, 400}, 1, kDelete, 0, "", {0, 400}, true},
        {"delete the only layer", 1, {300}, 0, kDelete, 0, "", {300}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case edited the ramps, so both start again from their defaults.
        layer().terrain = DtedDb::defaultTerrain();
        layer().submarine = DtedDb::defaultSubmarine();
        editor.changeTab(c.tab);
        if (!c.ramp.empty()) {
            // Shortening the default ramp keeps the colours of its first layers; the loop then
            // replaces just their altitudes.
            shown().resize(c.ramp.size());
            for (size_t i = 0; i < c.ramp.size(); ++i)
                shown()[i].altitude = static_cast<std::int16_t>(c.ramp[i]);
            // The ramp was changed behind the editor's back, so the list has to be filled again
            // before a row can be selected.
            editor.resetSelection();
        }
        // A copy and not a reference, because the step may insert into or delete from the ramp.
        const DtedLayer chosen = shown()[size_t(c.row)];
        selectAltitude(c.row, c.typed);
        // Marked after the selection, so that a full plot can only come from the step itself.
        markPlot();
        switch (c.step) {
        case kBar: editor.scroll(c.position); break;
        case kUpdate: editor.update(); break;
        case kEnter: editor.enter(); break;
        case kNew: editor.newLayer(); break;
        case kDelete: editor.deleteLayer(); break;
        }
        EXPECT_EQ(altitudes(shown()), c.expected);
        EXPECT_EQ(recomputed(), c.recomputes);
        if (c.step == kNew) {
            EXPECT_EQ(shown()[size_t(c.row) + 1].g, chosen.g) << "a copy of the selected layer";
            EXPECT_EQ(editor.fields.rows.size(), c.expected.size());
        }
        if (c.step == kBar && c.recomputes) {
            EXPECT_EQ(editor.fields.altitude, std::to_string(c.expected[size_t(c.row)]));
            // Three characters are enough here, as each altitude the bar moves to in the table has
            // three digits.
            EXPECT_EQ(editor.fields.rows[size_t(c.row)].substr(0, 3), std::to_string(c.expected[size_t(c.row)]));
            EXPECT_EQ(editor.fields.selectedRow, c.row) << "the moved layer stays selected";
            EXPECT_GT(hooks.refreshes, 0);
        }
        if (c.step == kBar && !c.recomputes) {
            EXPECT_FALSE(editor.fields.varElevEnabled);
        }
        if (c.step == kEnter) {
            EXPECT_TRUE(editor.fields.layerEnabled) << "Enter keeps the selection";
        }
        // These steps drop the selection and fill the list again, so its length has to match the
        // ramp, also after a layer was added or removed.
        if (c.step == kUpdate || c.step == kNew || c.step == kDelete) {
            EXPECT_FALSE(editor.fields.layerEnabled) << "the selection is reset";
            EXPECT_EQ(editor.fields.rows.size(), c.expected.size());
        }
    }
}

TEST_F(ElevEditorTest, SelectingALayerPutsTheBarWhereItsAltitudeLiesBetweenItsNeighbours)
{
    // The neighbours are at 100 and 200, so the middle is 150 and each unit of altitude is two
    // steps of the bar: 175 lies 25 above the middle and gives 50, while 101 lies 49 below it and
    // gives -98.
    const struct {
        int altitude;
        int position;
    } cases[] = {{150, 0}, {101, -98}, {199, 98}, {175, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.altitude);
        layer().terrain[3].altitude = static_cast<std::int16_t>(c.altitude);
        editor.select(3);
        EXPECT_TRUE(editor.fields.varElevEnabled);
        EXPECT_EQ(editor.fields.varElevPosition, c.position);
    }
}

TEST_F(ElevEditorTest, EnterKeepsTheListTextUntilTheListIsFilledAgain)
{
    selectAltitude(3, "170");
    // Enter writes the altitude into the layer but leaves the row's text alone. The list shows 170
    // only after resetSelection has filled it again.
    editor.enter();
    EXPECT_EQ(layer().terrain[3].altitude, 170);
    EXPECT_EQ(editor.fields.rows[3], "150   -   (198,255,100)");
    editor.resetSelection();
    EXPECT_EQ(editor.fields.rows[3], "170   -   (198,255,100)");
}

TEST_F(ElevEditorTest, AutomaticColouringSpreadsTheShownRampAndCancelGoesBackToJustBefore)
{
    // The terrain ramp climbs by a tenth of the range, but by at least 2: from 0 to 5 the ten
    // layers end at 9 * 2 = 18, above the maximum asked for. A maximum of 1e9 is held at 32767, so
    // the step is 3276 and the last layer lies at 9 * 3276.
    const struct {
        const char* what;
        int tab;
        // Empty texts take the limits from the data, whose lowest altitude is -17. The submarine
        // ramp does not go above 0, and a minimum of 0 leaves it at its default.
        const char* min;
        const char* max;
        int first;  // the shown ramp's first and last altitudes afterwards
        int last;
        // Colouring spreads the existing layers and neither adds nor removes one.
        size_t count;
    } cases[] = {
        {"submarine near the sea", 0, "-5", "0", -14, 0, 7},
        {"submarine from 0", 0, "0", "", -1000, -1, 7},
        {"terrain up to 5", 1, "0", "5", 0, 18, 10},
        {"terrain of the data", 1, "", "", -17, -17 + 9 * 124, 10},
        {"submarine of the data", 0, "", "", -17, 0, 7},
        {"terrain beyond 16 bits", 1, "0", "1e9", 0, 9 * 3276, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layer().terrain = DtedDb::defaultTerrain();
        layer().submarine = DtedDb::defaultSubmarine();
        editor.changeTab(c.tab);
        editor.fields.minAltitude = c.min;
        editor.fields.maxAltitude = c.max;
        editor.autoColour();
        ASSERT_EQ(shown().size(), c.count);
        EXPECT_EQ(shown().front().altitude, c.first);
        EXPECT_EQ(shown().back().altitude, c.last);
        EXPECT_EQ(editor.fields.rows.size(), c.count);
        EXPECT_FALSE(editor.fields.layerEnabled);
    }

    // The snapshot of the colouring, not the activation's, is what Cancel returns to.
    editor.activate();
    editor.changeTab(ElevFields::kTerrain);
    // Changed after the activation's snapshot, where this layer is at 50. Colouring from 0 to 100
    // moves it to 10, and Cancel brings back 60, which only a snapshot taken by the colouring
    // itself can hold.
    layer().terrain[1].altitude = 60;
    editor.fields.minAltitude = "0";
    editor.fields.maxAltitude = "100";
    editor.autoColour();
    ASSERT_EQ(layer().terrain[1].altitude, 10);
    editor.cancel();
    EXPECT_EQ(layer().terrain[1].altitude, 60);
    EXPECT_EQ(layer().terrain.size(), 10u);
}

TEST_F(ElevEditorTest, AChosenColourGoesIntoTheSelectedLayerOnly)
{
    editor.select(2);
    markPlot();
    // The low byte is red, so 0x804020 is stored as red 20, green 40 and blue 80. The altitude of
    // 100 stays as it is.
    editor.storeColour(0x804020);
    EXPECT_EQ(layer().terrain[2], (DtedLayer{0x20, 0x40, 0x80, 100}));
    EXPECT_TRUE(recomputed());

    const DtedRamp before = layer().terrain;
    // With no layer selected a chosen colour goes nowhere, and the plot is not computed again
    // either.
    editor.resetSelection();
    markPlot();
    editor.storeColour(0x0000FF);
    EXPECT_EQ(layer().terrain, before);
    EXPECT_FALSE(recomputed());
}

TEST_F(ElevEditorTest, OkKeepsTheEditsAndCancelRestoresTheRampsButNotThePosts)
{
    layer().terrain[1].altitude = 70;
    // OK empties the snapshot, so a Cancel after it finds nothing to restore and the 70 stays.
    editor.ok();
    EXPECT_TRUE(layer().terrainSnapshot.empty());
    editor.cancel();
    EXPECT_EQ(layer().terrain[1].altitude, 70) << "nothing to restore after OK";

    // Takes a new snapshot that holds the 70, which is why Cancel returns to 70 and not to the
    // default of 50.
    editor.activate();
    layer().terrain[1].altitude = 80;
    // Posts are not part of the snapshot. The 999 outlives Cancel, which restores the ramps and
    // computes the plot again.
    layer().maps[0].setPost(0, 0, 999);
    markPlot();
    editor.cancel();
    EXPECT_EQ(layer().terrain[1].altitude, 70);
    EXPECT_EQ(layer().maps[0].posts()[0], 999);
    EXPECT_TRUE(recomputed());
}

TEST_F(ElevEditorTest, TheEffectIsRaisedOrDugAtThePickedPosition)
{
    // The middle of the one-degree cell read in SetUp, which reaches from 37 to 38 north and from
    // 122 to 121 west.
    WCoord post(WC_LLA, 37.5, -121.5, 0.0);
    post.convert(WC_XYZ);
    TerrainRep& terrain = *scenario->terrain;
    terrain.setCentre(WCoord(WC_XYZ, post.x + 0.25, post.y - 0.25, 0.0));
    const ScreenPoint pixel = terrain.toScreen(post);
    workspace.mousePos = {pixel.x, pixel.y};
    editor.positionPicked();
    // Computed back from the pixel, because the way through screen coordinates need not return the
    // exact post. The check in degrees below therefore allows a small difference.
    const WCoord expected = terrain.toWorld(pixel.x, pixel.y);
    EXPECT_EQ(editor.effectPosition().x, expected.x);
    EXPECT_EQ(editor.effectPosition().y, expected.y);
    EXPECT_EQ(editor.effectPosition().z, 0.0);
    // convert changes the object itself, so a copy is converted and expected keeps its
    // coordinates.
    WCoord geodetic = expected;
    geodetic.convert(WC_LLA);
    EXPECT_EQ(editor.fields.latitude, latToText(geodetic.getLat(), 0));
    EXPECT_EQ(editor.fields.longitude, lonToText(geodetic.getLon(), 0));
    EXPECT_NEAR(geodetic.getLat(), 37.5, 1e-5);
    EXPECT_TRUE(editor.fields.applyEnabled);

    // The type decides the sign: a cavity of 30 gives -30 and a hill of -30 gives 30. A negative
    // radius works like a positive one. Without a type the altitude is taken as typed. The last
    // case depends on the one before it: a radius of 0 changes nothing, so -7 remains.
    const struct {
        const char* what;
        int type;
        const char* altitude;
        const char* radius;
        double expected;
    } cases[] = {
        {"cavity of 30", DtedDb::kCavity, "30", "500", -30.0},
        {"hill of -30", DtedDb::kHill, "-30", "-500", 30.0},
        {"none chosen", -1, "-7", "500", -7.0},
        {"no radius", DtedDb::kHill, "40", "0", -7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Applying clears this flag, so it is raised again for each case.
        editor.fields.applyEnabled = true;
        editor.fields.effectType = c.type;
        editor.fields.effectAltitude = c.altitude;
        editor.fields.effectRadius = c.radius;
        const int refreshes = hooks.refreshes;
        editor.applyEffect();
        EXPECT_EQ(layer().getAltAt(post), c.expected);
        EXPECT_FALSE(editor.fields.applyEnabled);
        EXPECT_EQ(hooks.refreshes, refreshes + 1);
    }

    // Without a scenario the position is the origin; without a layer nothing changes.
    currentScenario = nullptr;
    editor.positionPicked();
    EXPECT_EQ(editor.effectPosition().x, 0.0);
    EXPECT_EQ(editor.effectPosition().y, 0.0);
    // The scenario goes while the editor is still active on it. The editor then has to report no
    // layer instead of using the deleted one.
    database().scenarios.delItem(scenario, MDELETE, 1);
    // Tells TearDown that there is nothing left to delete.
    scenario = nullptr;
    EXPECT_EQ(editor.layer(), nullptr) << "the scenario closed";
    const int refreshes = hooks.refreshes;
    editor.applyEffect();
    EXPECT_EQ(hooks.refreshes, refreshes + 1);
    editor.resetSelection();
    EXPECT_TRUE(editor.fields.rows.empty());
}

TEST_F(ElevEditorTest, WithoutACurrentScenarioTheListIsEmptyAndTheButtonsChangeNothing)
{
    currentScenario = nullptr;
    editor.activate();
    EXPECT_EQ(editor.layer(), nullptr);
    EXPECT_TRUE(editor.fields.rows.empty());
    // Copies of the ramp and the posts from the fixture's own scenario, which the editor must not
    // reach while no scenario is current.
    const DtedRamp terrainRamp = layer().terrain;
    const std::vector<std::int16_t> posts = layer().maps[0].posts();
    editor.fields.altitude = "5";
    // Large enough to alter posts if the effect found a layer, just as the altitude of 5 would
    // alter the ramp.
    editor.fields.effectRadius = "100000";
    editor.fields.applyEnabled = true;
    bool asked = false;
    for (auto step : {&ElevEditor::update, &ElevEditor::enter, &ElevEditor::newLayer, &ElevEditor::deleteLayer,
                      &ElevEditor::autoColour, &ElevEditor::applyEffect, &ElevEditor::ok, &ElevEditor::cancel}) {
        // The selection, the bar and the colour are tried before each button, so none of them may
        // reach the layer either. Resetting them once would not cover the state that each button
        // leaves.
        editor.select(0);
        editor.scroll(50);
        editor.storeColour(0x123456);
        (editor.*step)();
    }
    messages.script({{1, 0}});
    // The question is answered with Yes, but with no layer to save the chooser is not called and
    // no error is shown.
    editor.save([&](const std::string&) {
        asked = true;
        return std::string("x");
    });
    EXPECT_EQ(messages.of("question").size(), 1u) << "the question is still asked";
    EXPECT_FALSE(asked);
    EXPECT_TRUE(messages.of("error").empty());
    EXPECT_EQ(layer().terrain, terrainRamp);
    EXPECT_EQ(layer().maps[0].posts(), posts);
    EXPECT_TRUE(editor.fields.rows.empty());
    EXPECT_TRUE(editor.fields.applyEnabled) << "no effect applied";
}

TEST_F(ElevEditorTest, SaveWritesTheOwnFileOrAChosenOneAndTellsAFailure)
{
    const std::string folder = std::string(getenv("BRINDLEX_DATA")) + "/Elev";
    std::filesystem::create_directories(folder);
    std::vector<std::string> asked;
    std::string answer;
    // Records the folder in which the choosing starts and returns whatever answer holds at that
    // moment, so the test steers later saves by assigning to it.
    auto choose = [&](const std::string& start) {
        asked.push_back(start);
        return answer;
    };
    const std::string question = "Overwrite Elevation Database\nwith current settings";

    // No to the question writes nothing, and the snapshot goes either way.
    messages.script({{0, 0}});
    editor.save(choose);
    ASSERT_EQ(messages.of("question").size(), 1u);
    // Compared as a beginning, so text after these words does not matter.
    EXPECT_EQ(messages.of("question")[0].text.substr(0, question.size()), question);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(layer().terrainSnapshot.empty());

    // A layer read from a DTED cell asks for a file in the data folder's Elev.
    layer().terrain[1].r = 9;
    messages.script({{1, 0}});
    editor.save(choose);
    // The answer is still empty here, which means that no file was chosen. Nothing may be written
    // then, not even a file consisting of the extension alone.
    EXPECT_EQ(asked, Lines{folder});
    EXPECT_FALSE(std::filesystem::exists(folder + "/.elev"));
    answer = folder + "/mine";
    messages.script({{1, 0}});
    editor.save(choose);
    // The chosen name has no extension; the save adds ".elev".
    const std::string written = fileBytes(folder + "/mine.elev");
    // The layer is also saved directly, so the file from the dialog can be compared byte by byte
    // with what the layer itself writes.
    ASSERT_EQ(layer().save((folder + "/check").c_str()), 1);
    EXPECT_EQ(written, fileBytes(folder + "/check.elev"));

    // A layer read from its own file is written back there without asking for a file.
    ASSERT_EQ(layer().open("mine.elev"), 1);
    // Changed after reading, so mine.elev matches the second direct save only if the dialog really
    // wrote it again.
    layer().terrain[1].r = 11;
    asked.clear();
    messages.script({{1, 0}});
    editor.activate();
    editor.save(choose);
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(layer().save((folder + "/check").c_str()), 1);
    EXPECT_EQ(fileBytes(folder + "/mine.elev"), fileBytes(folder + "/check.elev"));
    EXPECT_TRUE(messages.of("error").empty());

    // Failures are told.
    layer().file = "other.dt0";
    answer = "/nonexistent/folder/x";
    messages.script({{1, 0}});
    editor.save(choose);
    // The closed layer cannot be saved either. Its message ends after the line break and does not
    // name the path that answer still holds.
    layer().close();
    messages.script({{1, 0}});
    editor.save(choose);
    EXPECT_EQ(messages.shown("error"), (Lines{"|Cannot save Elevation Database:\n/nonexistent/folder/x",
                                              "|Cannot save Elevation Database:\n"}));
}

} // namespace
