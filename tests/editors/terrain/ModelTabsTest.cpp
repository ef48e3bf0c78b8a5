// The OpenFlight and wire-frame pages of the terrain layers dialog on plain data: the records'
// size and options, the chosen wire frame's texture and mode, the pixel size and the level of
// detail.

#include <gtest/gtest.h>

#include <string>

#include "database/MainHooksRecorder.h"
#include "editors/terrain/ModelTabs.h"
#include "terrain/TerrainRep.h"
#include "WireFrameFixture.h"

namespace {

using E = LayersEditor;
using Mode = WireFrameTabFields::Mode;

// Puts both pages on one editor and one terrain. The tests change the layers directly or through a
// page and then look at the other side, so load() or choose() has to be called before the fields
// follow a change made in the terrain.
class ModelTabsTest : public ::testing::Test {
protected:
    // The pages reach the layers through the editor, so it gets its terrain before a test calls
    // them.
    void SetUp() override { editor.setTerrain(&terrain); }

    OpenFltLayer& addRecord(const char* name, double x0, double y0, double x1, double y1)
    {
        OpenFltLayer& record = terrain.openFlight.records.emplace_back();
        record.name = name;
        record.lowerLeft = WCoord(WC_XYZ, x0, y0, 0.0);
        record.upperRight = WCoord(WC_XYZ, x1, y1, 0.0);
        // The layer takes the box of the record added last, not one around all records. A test
        // with several records that looks at the layer's size sets that box itself.
        terrain.openFlight.lowerLeft = record.lowerLeft;
        terrain.openFlight.upperRight = record.upperRight;
        return record;
    }

    // The order of the members matters: the pages are built from the editor, which points at the
    // terrain, so both of these are declared before the pages and destroyed after them.
    MainHooksRecorder hooks;
    TerrainRep terrain;
    E editor;
    OpenFltPage openFlt{editor};
    WireFramePage wire{editor};
};

TEST_F(ModelTabsTest, TheOpenFlightSizeIsInWholeMetresOfTheChosenRecordElseOfTheLayer)
{
    // With no records there is no size, and the texts are empty rather than "0".
    openFlt.load();
    EXPECT_EQ(openFlt.width, "");
    EXPECT_EQ(openFlt.height, "");
    EXPECT_EQ(editor.cornerTexts(E::kOpenFlight, E::kXY), (std::array<std::string, 4>{}));

    addRecord("hangar", 100.7, -20.0, 350.2, 80.9);
    openFlt.load();
    // The difference is cut, not rounded: 350.2 - 100.7 = 249.5 gives 249, and 80.9 + 20 = 100.9
    // gives 100.
    EXPECT_EQ(openFlt.width, "249");
    EXPECT_EQ(openFlt.height, "100");

    addRecord("tower", 0.0, 0.0, 12.99, 7.5);
    // The box around both records, so that the layer's width of 350 cannot be mistaken for that of
    // "tower".
    terrain.openFlight.lowerLeft = WCoord(WC_XYZ, 0.0, -20.0, 0.0);
    terrain.openFlight.upperRight = WCoord(WC_XYZ, 350.2, 80.9, 0.0);
    editor.lines(E::kOpenFlight);
    openFlt.showSize();
    EXPECT_EQ(openFlt.width, "350") << "no record chosen: the layer";
    editor.clickLine(E::kOpenFlight, 1, {true, true});
    openFlt.showSize();
    EXPECT_EQ(openFlt.width, "12");
    EXPECT_EQ(openFlt.height, "7");
}

TEST_F(ModelTabsTest, TheOpenFlightOptionsAreLoadedAndStored)
{
    const struct {
        bool selectable;
        bool movable;
    } cases[] = {{true, false}, {false, true}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selectable << c.movable);
        openFlt.selectable = c.selectable;
        openFlt.movable = c.movable;
        openFlt.store();
        EXPECT_EQ(terrain.openFlight.selectable, c.selectable ? 1 : 0);
        EXPECT_EQ(terrain.openFlight.movable, c.movable ? 1 : 0);
        // The page's fields are turned round before loading, so a load() that does nothing cannot
        // pass.
        openFlt.selectable = !c.selectable;
        openFlt.movable = !c.movable;
        openFlt.load();
        EXPECT_EQ(openFlt.selectable, c.selectable);
        EXPECT_EQ(openFlt.movable, c.movable);
    }
}

TEST_F(ModelTabsTest, ALineReachesItsRecordOnlyWhileItStillNamesIt)
{
    addRecord("a", 0, 0, 1, 1);
    addRecord("b", 0, 0, 2, 2);
    // A line keeps its position together with the identity of the record it was made for. record()
    // answers only when both still agree, so position 0 fails here although a record is there.
    const void* second = openFlt.identityOf(1);
    EXPECT_EQ(openFlt.record(1, second), &terrain.openFlight.records[1]);
    EXPECT_EQ(openFlt.record(0, second), nullptr);
    EXPECT_EQ(openFlt.record(2, second), nullptr);
    EXPECT_EQ(openFlt.record(-1, nullptr), nullptr);
    EXPECT_EQ(openFlt.identityOf(2), nullptr);
    terrain.openFlight.close();
    EXPECT_EQ(openFlt.record(1, second), nullptr) << "the layer was cleared";

    fillThreeFrames(terrain.wireFrame);
    const void* quad = wire.identityOf(1);
    wire.choose(1, quad);
    EXPECT_TRUE(wire.fields.frameEnabled);
    terrain.wireFrame.close();
    // The page's chosen frame has just gone with the layer. The call has nothing to act on and
    // only has to return.
    wire.hideTexture(true);
    wire.choose(1, quad);
    EXPECT_FALSE(wire.fields.frameEnabled) << "the frame is gone";
}

TEST_F(ModelTabsTest, TheWireFrameBarShowsElevenLessTheLevelOfDetail)
{
    // The level is 11 less the position, kept within 1 to 10: position 5 gives 6, while 0 would
    // give 11 and is held at 10, and 11 would give 0 and is held at 1.
    const struct {
        int position;
        int lod;
    } cases[] = {{1, 10}, {10, 1}, {5, 6}, {0, 10}, {11, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const int repaints = hooks.repaints;
        wire.moveLod(c.position);
        EXPECT_EQ(terrain.wireFrame.lod, c.lod);
        EXPECT_EQ(hooks.repaints, repaints + 1);
    }
    // The three values are tied to the level so that they differ in every pass; only level 4 has
    // the automatic flag set.
    for (int lod : {1, 4, 10}) {
        terrain.wireFrame.lod = lod;
        terrain.wireFrame.autoLod = lod == 4;
        terrain.wireFrame.minPixels = 3 * lod;
        wire.load();
        EXPECT_EQ(wire.fields.lodPosition, 11 - lod);
        EXPECT_EQ(wire.fields.autoLod, lod == 4);
        EXPECT_EQ(wire.fields.pixels, std::to_string(3 * lod));
        EXPECT_FALSE(wire.fields.frameEnabled);
    }

    // "Automatic LOD" puts the bar back at the layer's level; the store writes the flag, then
    // the bar's level.
    terrain.wireFrame.lod = 7;
    terrain.wireFrame.autoLod = 0;
    // The last pass above left the bar at 1. The click moves it to 11 - 7 = 4, and the store below
    // turns that back into level 7.
    wire.autoLodClicked(true);
    EXPECT_EQ(wire.fields.lodPosition, 4);
    EXPECT_EQ(terrain.wireFrame.autoLod, 0) << "the click alone stores nothing";
    wire.store();
    EXPECT_EQ(terrain.wireFrame.autoLod, 1);
    EXPECT_EQ(terrain.wireFrame.lod, 7);
    wire.fields.autoLod = false;
    // With the flag off the bar's own position counts: 11 - 2 = 9.
    wire.fields.lodPosition = 2;
    wire.store();
    EXPECT_EQ(terrain.wireFrame.autoLod, 0);
    EXPECT_EQ(terrain.wireFrame.lod, 9);
}

TEST_F(ModelTabsTest, EveryKeyWritesThePixelSize)
{
    // The leading whole number is taken and the rest ignored, so "7px" gives 7. A text without one
    // gives 0, and a minus sign is kept.
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"25", 25}, {"", 0}, {"7px", 7}, {"abc", 0}, {"-3", -3}};
    for (const auto& c : cases) {
        wire.typePixels(c.typed);
        EXPECT_EQ(terrain.wireFrame.minPixels, c.stored) << c.typed;
    }
}

TEST_F(ModelTabsTest, AChosenFrameShowsItsTextureAndModeAndTheModeClickChangesNothing)
{
    fillThreeFrames(terrain.wireFrame);
    // The three frames cover the combinations: a shown texture in wire mesh mode, a hidden one in
    // quad tree mode, and a frame with neither texture nor mode. Only the quad tree makes use of
    // the pixel size.
    const struct {
        int row;
        std::string texture;
        bool textureHidden;
        int mode;
        bool pixels;
    } cases[] = {
        {0, "tex/mesh.tga", false, Mode::kWireMesh, false},
        {1, "quad_tex", true, Mode::kQuadTree, true},
        {2, "", true, Mode::kNoMode, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        wire.choose(c.row, wire.identityOf(c.row));
        EXPECT_TRUE(wire.fields.frameEnabled);
        EXPECT_TRUE(wire.fields.modeEnabled);
        EXPECT_EQ(wire.fields.texture, c.texture);
        EXPECT_EQ(wire.fields.textureHidden, c.textureHidden);
        EXPECT_EQ(wire.fields.mode, c.mode);
        EXPECT_EQ(wire.fields.pixelsEnabled, c.pixels);
        // A mode clicked shows the frame's own again.
        const WireFrame before = terrain.wireFrame.frames[c.row];
        // For a whole number, 1 - mode is never the mode itself, so the field surely holds a wrong
        // value before the frame is chosen again.
        wire.fields.mode = 1 - c.mode;
        wire.choose(c.row, wire.identityOf(c.row));
        EXPECT_EQ(wire.fields.mode, c.mode);
        EXPECT_EQ(terrain.wireFrame.frames[c.row].textureMode, before.textureMode);
        EXPECT_EQ(terrain.wireFrame.frames[c.row].rows(), before.rows());
    }

    // A texture file not loaded yet is no texture.
    terrain.wireFrame.frames[0].loadedTexture.clear();
    // Choosing the line again is what refreshes the field after the change in the layer.
    wire.choose(0, wire.identityOf(0));
    EXPECT_EQ(wire.fields.texture, "");

    // "Temporary Hide" acts on the chosen frame at once.
    for (bool hidden : {true, false}) {
        wire.hideTexture(hidden);
        // The layer keeps the opposite of the box: hidden stores 0 and shown stores 1. Frame 1 is
        // watched as well, to see that a frame not chosen stays as it was.
        EXPECT_EQ(terrain.wireFrame.frames[0].textureShown, hidden ? 0 : 1);
        EXPECT_EQ(terrain.wireFrame.frames[1].textureShown, 0);
    }

    // Without a line nothing is usable; "Clear" also ends the automatic LOD.
    wire.fields.autoLod = true;
    wire.choose(-1, nullptr);
    EXPECT_FALSE(wire.fields.frameEnabled);
    EXPECT_FALSE(wire.fields.modeEnabled);
    EXPECT_FALSE(wire.fields.pixelsEnabled);
    EXPECT_EQ(wire.fields.mode, Mode::kNoMode);
    // Losing the chosen line leaves the automatic flag alone; only cleared() ends it.
    EXPECT_TRUE(wire.fields.autoLod);
    wire.cleared();
    EXPECT_FALSE(wire.fields.autoLod);
    wire.hideTexture(true);
    // The loop above ended with the texture shown, so the 1 would have turned to 0 if the page
    // still held on to frame 0.
    EXPECT_EQ(terrain.wireFrame.frames[0].textureShown, 1) << "no frame chosen";
}

} // namespace
