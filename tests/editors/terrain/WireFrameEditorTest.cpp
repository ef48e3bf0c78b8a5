// The wire-frame layer dialog without its window, on a scenario's wire frames: the raster
// texture hidden, the level of detail, Cancel, the surface effects at the picked position and
// Save.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Format.h"
#include "core/MessageRecorder.h"
#include "database/Database.h"
#include "editors/terrain/WireFrameEditor.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"
#include "tests/terrain/TerrainTestSupport.h"
#include "workspace/InteractionState.h"
#include "WireFrameFixture.h"

namespace {

using Lines = std::vector<std::string>;

// Registers a scenario in the database, makes it current and activates an editor on its wire-frame
// layer of two frames. The database, currentScenario and workspace outlive each test, so TearDown
// has to put them back.
class WireFrameEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scenario = new ScnRep(&database());
        database().scenarios.addElem(scenario, UNIQ);
        scenario->terrain = std::make_unique<TerrainRep>();
        scenario->terrain->setScenario(scenario);
        previous = currentScenario;
        currentScenario = scenario;
        WireFrame first = gridFrame("first", 3, 3, 100.0, 10.0);
        // The two frames start with different flags, 1 here and 0 below, so the tests can tell a
        // rule that follows the first frame from one that treats each frame by itself.
        first.textureShown = 1;
        WireFrame second = gridFrame("second", 2, 2, 50.0, 5.0, 1000.0, 0.0);
        second.textureShown = 0;
        layer().frames = {first, second};
        layer().recompute();
        layer().autoLod = 1;
        layer().lod = 4;
        // Activation comes last because it takes the flag and the level of detail that Cancel
        // later restores; values set after it would not be remembered.
        editor.activate();
    }
    void TearDown() override
    {
        currentScenario = previous;
        // A test that closes the scenario itself must set the pointer to null, or it would be
        // deleted twice here.
        if (scenario)
            database().scenarios.delItem(scenario, MDELETE, 1);
        workspace.mousePos = {};
    }
    // The reference points into the scenario's terrain, so it is valid only while the scenario
    // exists.
    WireFrameRep& layer() { return scenario->terrain->wireFrame; }
    // Reads exactly two frames, so it must not be called once a test has cleared them.
    std::vector<int> textureFlags() { return {layer().frames[0].textureShown, layer().frames[1].textureShown}; }
    std::string folder() const { return std::string(getenv("BRINDLEX_DATA")) + "/WFrame"; }

    Running running;
    SharedFolder data;
    MessageRecorder messages;
    MainHooksRecorder hooks;
    ScnRep* scenario = nullptr;
    ScnRep* previous = nullptr;
    WireFrameEditor editor;
};

TEST_F(WireFrameEditorTest, ActivationShowsTheFirstFramesTextureAndTheLayersLevelOfDetail)
{
    EXPECT_EQ(editor.layer(), &layer());
    EXPECT_FALSE(editor.fields.hideRaster) << "the first frame's texture is shown";
    EXPECT_TRUE(editor.fields.autoLod);
    EXPECT_FALSE(editor.fields.lodEnabled);
    EXPECT_EQ(editor.fields.lod, 4);

    // The layer changes behind the editor's back; its fields follow only at the next activation.
    // The manual level is enabled exactly when the automatic one is off.
    layer().frames[0].textureShown = 0;
    layer().autoLod = 0;
    layer().lod = 9;
    editor.activate();
    EXPECT_TRUE(editor.fields.hideRaster);
    EXPECT_FALSE(editor.fields.autoLod);
    EXPECT_TRUE(editor.fields.lodEnabled);
    EXPECT_EQ(editor.fields.lod, 9);
}

TEST_F(WireFrameEditorTest, TheSettingsActAtOnceAndCancelRestoresThoseOfTheActivation)
{
    editor.hideRaster(true);
    EXPECT_EQ(textureFlags(), (std::vector<int>{0, 0}));
    // Showing again writes 1 to both frames, although the second one started at 0: the switch
    // keeps no flag per frame.
    editor.hideRaster(false);
    EXPECT_EQ(textureFlags(), (std::vector<int>{1, 1}));
    editor.hideRaster(true);
    editor.setAutoLod(false);
    EXPECT_EQ(layer().autoLod, 0);
    EXPECT_TRUE(editor.fields.lodEnabled);
    EXPECT_EQ(editor.fields.lod, 4);
    const struct {
        int position;
        int stored;
    } bar[] = {{10, 10}, {3, 3}, {0, 1}, {11, 10}};
    for (const auto& c : bar) {
        editor.setLod(c.position);
        EXPECT_EQ(layer().lod, c.stored) << c.position;
    }
    // Eight setting calls have run by now: three for the raster, one for the automatic level and
    // four for the level. The test asks only for a lower bound.
    EXPECT_GE(hooks.refreshes, 7);

    editor.cancel();
    EXPECT_EQ(textureFlags(), (std::vector<int>{1, 1})) << "every frame gets the first frame's former flag";
    EXPECT_EQ(layer().autoLod, 1);
    EXPECT_EQ(layer().lod, 4);

    // A level out of range at activation restores within it.
    const struct {
        int held;
        int restored;
    } levels[] = {{14, 10}, {0, 1}};
    for (const auto& c : levels) {
        layer().lod = c.held;
        editor.activate();
        // Moves the level away from the held one, so the value found after Cancel must come from
        // the restore: 14 comes back as 10, and 0 as 1.
        editor.setLod(5);
        editor.cancel();
        EXPECT_EQ(layer().lod, c.restored) << c.held;
    }

    // Without frames Cancel restores only the level of detail.
    layer().frames.clear();
    layer().lod = 6;
    // Activation normally reads the first frame's flag, so it and the calls below must cope with
    // an empty list.
    editor.activate();
    editor.hideRaster(true);
    editor.setLod(2);
    editor.cancel();
    EXPECT_EQ(layer().lod, 6);
}

TEST_F(WireFrameEditorTest, TheEffectGetsTheSignedAltitudeAndThePositiveRadius)
{
    struct Call {
        int type;
        double altitude;
        double radius;
    };
    std::vector<Call> calls;
    // Replaces the effect with a recorder, so only the arguments the dialog works out are tested
    // and no node moves.
    editor.effect = [&](WireFrameRep& shown, int type, double altitude, double radius, const WCoord& centre) {
        EXPECT_EQ(&shown, &layer());
        EXPECT_EQ(centre.x, editor.effectPosition().x);
        calls.push_back({type, altitude, radius});
    };
    const struct {
        int row;
        const char* altitude;
        const char* radius;
        // Type 1 passes the altitude as negative whatever sign was typed, so "30" and "-8" give
        // -30 and -8, while type 0 passes it as positive. Text is read up to the first character
        // that doesn't fit a whole number: "12.9" gives 12, "15m" gives 15 and "abc" gives 0.
        Call expected;
    } cases[] = {
        {1, "30", "500", {1, -30, 500}},
        {0, "-30", "500", {0, 30, 500}},
        {-1, "-30", "-200", {-1, -30, 200}},
        {0, "abc", "12.9", {0, 0, 12}},
        {1, "-8", "7", {1, -8, 7}},
        {0, "15m", "x", {0, 15, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.altitude);
        // Each row needs its own pick, because applying the effect disables Apply again.
        editor.positionPicked();
        EXPECT_TRUE(editor.fields.applyEnabled);
        editor.fields.effectType = c.row;
        editor.fields.effectAltitude = c.altitude;
        editor.fields.effectRadius = c.radius;
        calls.clear();
        editor.applyEffect();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].type, c.expected.type);
        EXPECT_EQ(calls[0].altitude, c.expected.altitude);
        EXPECT_EQ(calls[0].radius, c.expected.radius);
        EXPECT_FALSE(editor.fields.applyEnabled) << "a new pick is needed";
    }
}

TEST_F(WireFrameEditorTest, ACavityPickedOnAVertexDigsItToTheAltitude)
{
    TerrainRep& terrain = *scenario->terrain;
    // With a step of 100 this is node [1][1] of the first frame, the middle of its 3 x 3 nodes.
    const WCoord vertex(WC_XYZ, 100.0, 100.0, 0.0);
    terrain.setCentre(vertex);
    const ScreenPoint pixel = terrain.toScreen(vertex);
    workspace.mousePos = {pixel.x, pixel.y};
    editor.positionPicked();
    // The expected position goes back through the pixel instead of using the vertex itself, so any
    // rounding on the way to the screen and back is the same on both sides.
    const WCoord expected = terrain.toWorld(pixel.x, pixel.y);
    EXPECT_EQ(editor.effectPosition().x, expected.x);
    EXPECT_EQ(editor.effectPosition().y, expected.y);
    EXPECT_EQ(editor.effectPosition().z, 0.0);
    EXPECT_EQ(editor.effectPosition().kind, WC_XYZ);
    // Converts a copy, because convert changes the coordinate it is called on.
    WCoord geodetic = expected;
    geodetic.convert(WC_LLA);
    EXPECT_EQ(editor.fields.latitude, latToText(geodetic.getLat(), 0));
    EXPECT_EQ(editor.fields.longitude, lonToText(geodetic.getLon(), 0));

    editor.fields.effectType = 1;
    editor.fields.effectAltitude = "30";
    editor.fields.effectRadius = "50";
    editor.applyEffect();
    // Type 1 turns the typed 30 into -30. The nearest other nodes are 100 away, beyond the radius
    // of 50, so only this one is dug.
    EXPECT_NEAR(layer().frames[0].nodes[1][1].z, -30.0, 1e-6);
    EXPECT_EQ(layer().frames[0].nodes[0][0].z, 10.0) << "outside the radius";
    EXPECT_NEAR(layer().lowerLeft.z, -30.0, 1e-6) << "the layer recomputed";
}

TEST_F(WireFrameEditorTest, APickWithoutScenarioIsTheOriginAndAClosedScenarioTakesNoEffect)
{
    workspace.mousePos = {5.0f, 5.0f};
    currentScenario = nullptr;
    editor.positionPicked();
    EXPECT_EQ(editor.effectPosition().x, 0.0);
    EXPECT_EQ(editor.effectPosition().y, 0.0);
    EXPECT_TRUE(editor.fields.applyEnabled);

    // A dialog never activated on a layer changes nothing.
    WireFrameEditor fresh;
    // Activated while no scenario is current, so it finds no layer.
    fresh.activate();
    EXPECT_EQ(fresh.layer(), nullptr);
    int calls = 0;
    fresh.effect = [&](WireFrameRep&, int, double, double, const WCoord&) { ++calls; };
    // Set by hand, since no pick has enabled it; applyEffect is then called as if the button were
    // usable.
    fresh.fields.applyEnabled = true;
    fresh.applyEffect();
    fresh.hideRaster(true);
    fresh.cancel();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fresh.fields.applyEnabled);
    // Still the flags from SetUp, so hideRaster and cancel on the fresh dialog didn't reach the
    // scenario's layer.
    EXPECT_EQ(textureFlags(), (std::vector<int>{1, 0}));

    // The editor was activated on this scenario, and from here on it must not touch the deleted
    // layer.
    database().scenarios.delItem(scenario, MDELETE, 1);
    scenario = nullptr;
    EXPECT_EQ(editor.layer(), nullptr) << "the scenario closed";
    editor.effect = fresh.effect;
    editor.applyEffect();
    editor.hideRaster(true);
    editor.cancel();
    messages.script({{1, 0}});
    // With no layer left, save reports success, so the dialog can close, and no error is shown.
    EXPECT_TRUE(editor.save());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(messages.of("error").empty());
}

TEST_F(WireFrameEditorTest, SaveRewritesTheLayersFileOnYesAndTellsAFailure)
{
    const std::string question = "Overwrite WireFrame Database\nwith current settings";
    std::filesystem::create_directories(folder());
    layer().file = "frames.wrf";
    const std::string path = folder() + "/frames.wrf";

    messages.script({{0, 0}});
    EXPECT_TRUE(editor.save());
    ASSERT_EQ(messages.of("question").size(), 1u);
    // Compares only the beginning, as the message may carry more text after the question.
    EXPECT_EQ(messages.of("question")[0].text.substr(0, question.size()), question);
    EXPECT_FALSE(std::filesystem::exists(path)) << "No writes nothing";

    messages.script({{1, 0}});
    EXPECT_TRUE(editor.save());
    const std::string written = fileBytes(path);
    EXPECT_EQ(written.substr(0, 6), "2\t100\n");
    WireFrameRep read;
    ASSERT_EQ(read.open(path.c_str()), 1);
    read.file = "again.wrf";
    ASSERT_EQ(read.saveDatabase(), 1);
    // Reading the file and saving it under another name must give the same bytes, so nothing
    // written is lost or changed on the way.
    EXPECT_EQ(fileBytes(folder() + "/again.wrf"), written);

    // A layer without a name, and a write that fails, keep the dialog open and are told.
    layer().file.clear();
    messages.script({{1, 0}});
    EXPECT_FALSE(editor.save());
    // A full path without an extension; the error expected below shows that ".wrf" is added to it.
    layer().file = folder() + "/locked/frames";
    std::filesystem::create_directories(folder() + "/locked");
    // Without write permission on the folder the file can't be created. The permission is given
    // back right after the save, before any check, so the folder can be removed later.
    chmod((folder() + "/locked").c_str(), 0500);
    messages.script({{1, 0}});
    const bool closed = editor.save();
    chmod((folder() + "/locked").c_str(), 0700);
    // Root may write in spite of the permission bits, so the failure can be expected only of other
    // users.
    if (geteuid() != 0) {
        EXPECT_FALSE(closed);
        EXPECT_EQ(messages.shown("error"), (Lines{"Error|Cannot save database:\n",
                                                  "Error|Cannot save database:\n" + folder() + "/locked/frames.wrf"}));
    }
    EXPECT_EQ(fileBytes(path), written);
}

} // namespace
