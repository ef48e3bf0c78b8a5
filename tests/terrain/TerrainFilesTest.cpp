/*
 * Writes terrain and 3D editor records as text, reads them back and compares the bytes, first on
 * plain streams and then through export and import in a shared folder. fillTerrain supplies
 * distinctive values, so that a field lost or read out of order shows up. The broken inputs are
 * made by cutting or replacing parts of a good record, and the load or import must answer 0 for
 * them. The file tests also script the answers to the overwrite question.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "tests/database/TestSupport.h"
#include "terrain/Editor3D.h"
#include "terrain/MeshRep.h"
#include "terrain/TerrainRep.h"
#include "TerrainTestSupport.h"

namespace {

// A terrain with a value of its own in every part of its record.
void fillTerrain(TerrainRep& terrain)
{
    terrain.setArea(WCoord(WC_LLA, 40.0, -3.0, 0.0), WCoord(WC_LLA, 41.0, -2.0, 0.0));
    terrain.centre.z = 650.0;
    terrain.pacific = 1;
    terrain.projection = 4;
    terrain.setZoom(3.5f);
    terrain.groundSampling = 25.0f;
    terrain.meshMask = 5;
    terrain.elevation.file = "elev/madrid.elev";
    terrain.elevation.transparency = 1;
    terrain.elevation.transparencyAltitude = -120;
    terrain.elevation.hillShading = 1;
    terrain.elevation.plotSize = 4;
    terrain.elevation.brightness = 1.25f;
    terrain.elevation.sunAltitude = 3500.0f;
    terrain.elevation.sunPosition = 0.75f;
    terrain.coastline.hidden = 1;
    // The blank matters: the record's fields are separated by tabs and line breaks, and the name
    // must come back as one piece.
    terrain.raster.file = "maps/city tiles.map";
    terrain.raster.hidden = 1;
    terrain.raster.minPixels = 12;
    terrain.svgMap.ignore[SvgMapRep::kText] = 1;
    terrain.openFlight.hidden = 1;
    terrain.openFlight.movable = 1;
    terrain.wireFrame.lod = 9;
    terrain.webMap.enabled = 1;
    terrain.webMap.style = 3;
    terrain.webMap.hills = 1;
    terrain.globe = 1;
}

TEST(TerrainRecord, WritesReadsAndWritesAgainTheSameBytes)
{
    SharedFolder folders;
    TerrainRep terrain;
    fillTerrain(terrain);
    const std::string first = written([&](FILE* f) { terrain.save(f); });
    // On a stream the record opens with its kind alone; an exported file has the version on that
    // line too.
    EXPECT_EQ(first.substr(0, 3), "44\n");

    TerrainRep read;
    FileOf in(first);
    // The bare record carries no version, so the caller passes the one to read it as.
    ASSERT_EQ(read.load(in, kFormatVersion), 1);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), first);
    // Equal bytes would not reveal a field that save leaves out, so values are also checked on the
    // terrain that was read.
    EXPECT_EQ(read.areaKind, 2);
    EXPECT_EQ(read.pacific, 1);
    EXPECT_FLOAT_EQ(read.getZoom(), 3.5f);
    EXPECT_EQ(read.raster.file, "maps/city tiles.map");
    EXPECT_EQ(read.elevation.transparencyAltitude, -120);
    EXPECT_FLOAT_EQ(read.elevation.sunPosition, 0.75f);
    EXPECT_EQ(read.coastline.hidden + read.raster.hidden + read.openFlight.hidden, 3);
    EXPECT_EQ(read.svgMap.ignore[SvgMapRep::kText], 1);
    EXPECT_EQ(read.webMap.enabled, 1);
    EXPECT_EQ(read.webMap.style, 3);
    EXPECT_EQ(read.webMap.kind, kWebMapLayer);
    EXPECT_FLOAT_EQ(read.worldWidth, terrain.worldWidth);
    EXPECT_FLOAT_EQ(read.frame, terrain.frame);
}

// A size too small to save reads as the size of zero it saves: the terrain keeps its own.
TEST(TerrainRecord, ASizeThatSavesAsZeroKeepsTheTerrainsSize)
{
    SharedFolder folders;
    TerrainRep fresh;
    const std::string kept = written([&](FILE* f) { fresh.save(f); });
    // The size of a new terrain as it is saved, with six decimals; this is the piece replaced
    // below.
    const std::string size = "10000.000000\t10000.000000\t";
    const size_t at = kept.find(size);
    ASSERT_NE(at, std::string::npos);
    // Both sizes are below half a millionth, so six decimals print them as zero, the second with a
    // minus sign. Saving must give the default size again.
    for (const char* tiny : {"0.0000001\t0.0000001\t", "-0.0000004\t0.0000004\t"}) {
        SCOPED_TRACE(tiny);
        TerrainRep read;
        FileOf in(kept.substr(0, at) + tiny + kept.substr(at + size.size()));
        ASSERT_EQ(read.load(in, kFormatVersion), 1);
        EXPECT_EQ(written([&](FILE* f) { read.save(f); }), kept);
    }
}

TEST(TerrainRecord, ALayerWhoseFileDoesNotOpenKeepsItsName)
{
    GuiLogCapture log;
    TerrainRep terrain;
    fillTerrain(terrain);
    // Neither file exists in this test, so both layers fail to open; keeping the names means a
    // later save does not lose them.
    terrain.refresh();
    EXPECT_EQ(terrain.elevation.file, "elev/madrid.elev");
    EXPECT_EQ(terrain.raster.file, "maps/city tiles.map");
    EXPECT_EQ(log.text(), "Cannot load layer: elev/madrid.elev\nelev/madrid.elev: cannot open the file\n"
                          "Cannot load layer: maps/city tiles.map\n");
    // A layer that could not be opened still counts as a layer. closeAll does drop them, and it
    // turns the web map off too.
    EXPECT_EQ(terrain.hasLayers(), 1);
    terrain.closeAll();
    EXPECT_EQ(terrain.hasLayers(), 0);
    EXPECT_EQ(terrain.webMap.enabled, 0);
}

TEST(TerrainRecord, ABrokenRecordStopsWithThePlaceAndWhatWasExpected)
{
    SharedFolder folders;
    TerrainRep terrain;
    fillTerrain(terrain);
    const std::string good = written([&](FILE* f) { terrain.save(f); });
    // The raster layer's kind and its hidden flag, which fillTerrain set to 1.
    const size_t raster = good.find("45\t1\n");
    ASSERT_NE(raster, std::string::npos);
    // The search begins at the line holding 11, so that an earlier 136 is not taken. If that line
    // is missing, the inner find gives npos, the outer one finds nothing either, and the assertion
    // stops the test.
    const size_t webMapKind = good.find("\t136\n", good.find("\n11\n"));
    ASSERT_NE(webMapKind, std::string::npos);
    // The offsets follow the text replaced: 3 skips the first line, raster + 2 the two digits of
    // the kind, and webMapKind + 5 the tab, three digits and line break. Taking 4 bytes off the
    // end cuts into the globe flags, which come last.
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"another record", "59\n" + good.substr(3), "cannot read the terrain: expected its record"},
        {"cut in the area", good.substr(0, 60), "cannot read the terrain's area and view"},
        {"a layer out of its place", good.substr(0, raster) + "57" + good.substr(raster + 2),
         "cannot read a terrain layer: expected its kind and hidden flag"},
        {"cut before the globe", good.substr(0, good.size() - 4), "cannot read the terrain's globe flags"},
        {"a web map of another kind", good.substr(0, webMapKind) + "\t137\n" + good.substr(webMapKind + 5),
         "cannot read the web map: expected its kind 136"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiLogCapture log;
        TerrainRep read;
        FileOf in(c.bytes);
        EXPECT_EQ(read.load(in, kFormatVersion), 0);
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
        EXPECT_NE(log.text().find("<stream>:"), std::string::npos) << log.text();
    }
}

TEST(Editor3DRecord, WritesReadsAndWritesAgainTheSameBytes)
{
    Editor3D editor;
    editor.showAtStart = 1;
    editor.setFile("a b.osg");
    editor.terrainOffset = WCoord(500000.0, 4649776.0, 12.0);
    editor.terrainOffset.kind = WC_UTM;
    editor.terrainOffset.setUtmZone(33, 'S');
    editor.objectsOffset = editor.terrainOffset;
    editor.bottomLeft = WCoord(-10.0, -20.0, 0.0);
    editor.topRight = WCoord(10.0, 20.0, 300.0);
    editor.centre = WCoord(0.0, 0.0, 150.0);
    const std::string first = written([&](FILE* f) { editor.save(f); });
    // The first line is the flag for showing at the start; the blank in the file name is written
    // as @.
    EXPECT_EQ(first.substr(0, 10), "1\na@b.osg\n");

    Editor3D read;
    FileOf in(first);
    ASSERT_EQ(read.load(in), 1);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), first);
    EXPECT_STREQ(read.getFile(), "a b.osg");
    EXPECT_EQ(read.terrainOffset.kind, WC_UTM);
    EXPECT_EQ(read.terrainOffset.zone, 33);
    EXPECT_EQ(read.terrainOffset.hemisphereChar(), 'S');

    // An empty name reads back as a null pointer and not as an empty string, so callers have to
    // check for it.
    read.setFile("");
    EXPECT_EQ(read.getFile(), nullptr);
    FileOf cut(first.substr(0, first.size() / 2));
    EXPECT_EQ(read.load(cut), 0);
}

// Members are destroyed in reverse order, so the recorder and the running state go before the
// folders they were built after.
class TerrainFileTest : public ::testing::Test {
protected:
    SharedFolder folders;
    Running running;
    MessageRecorder messages;
};

TEST_F(TerrainFileTest, ExportWritesTheSharedFileAndAsksBeforeReplacingOne)
{
    TerrainRep terrain;
    fillTerrain(terrain);
    ASSERT_EQ(terrain.exportFile("x"), 1);
    const std::string path = folders.shared("x.ter");
    const std::string exported = fileBytes(path);
    // In a file the first line holds the kind and the format version. Nothing was there to
    // replace, so no question may have been asked.
    EXPECT_EQ(exported.substr(0, 7), "44\t490\n");
    EXPECT_TRUE(messages.messages.empty());

    // The zoom changes so that a second export has different bytes; otherwise an overwrite could
    // not be told from a refusal.
    terrain.setZoom(1.0f);
    // The scripted answer 0 declines the overwrite, and 1 further down accepts it.
    messages.script({{0, 0}});
    EXPECT_EQ(terrain.exportFile("x"), 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Overwrite existing file:  " + path + "?");
    EXPECT_EQ(fileBytes(path), exported);

    messages.script({{1, 0}});
    EXPECT_EQ(terrain.exportFile("x"), 1);
    EXPECT_NE(fileBytes(path), exported);
}

TEST_F(TerrainFileTest, AnExportThatCannotReplaceTheFileAnswers0AndKeepsIt)
{
    TerrainRep terrain;
    MeshRep mesh("Ground");
    struct Case {
        const char* file;
        std::function<int()> exportIt;
    } cases[] = {
        {"locked.ter", [&] { return terrain.exportFile("locked"); }},
        {"locked.msh", [&] { return mesh.exportTo("locked"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folders.shared(c.file);
        writeBytes(path, "old");
        // permissions replaces the whole mode by default, so the owner's right to read is all that
        // is left.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        // The overwrite is accepted, so the 0 expected next has to come from the failed write and
        // not from the answer.
        messages.script({{1, 0}});
        EXPECT_EQ(c.exportIt(), 0);
        EXPECT_EQ(fileBytes(path), "old");
    }
}

TEST_F(TerrainFileTest, ImportTakesOnlyAWholeFileOfItsKind)
{
    TerrainRep source;
    fillTerrain(source);
    ASSERT_EQ(source.exportFile("x"), 1);
    const std::string good = fileBytes(folders.shared("x.ter"));
    GuiLogCapture log;
    // The header 44, tab, 490 and line break is 7 characters, so substr(7) is the body, and the
    // first two cases differ from a good file in the header alone.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another type", "45\t490\n" + good.substr(7)},
        {"a newer version", "44\t491\n" + good.substr(7)},
        {"a body cut short", good.substr(0, good.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(folders.shared("bad.ter"), c.bytes);
        TerrainRep terrain;
        // The terrain's state is taken as bytes before the import, so that even a partly applied
        // file would show.
        const std::string before = written([&](FILE* f) { terrain.save(f); });
        EXPECT_EQ(terrain.importFile("bad"), 0);
        EXPECT_EQ(written([&](FILE* f) { terrain.save(f); }), before);
    }

    TerrainRep terrain;
    // The pane is 600 high, and the scale after the import must be worked out from it and the
    // imported frame: 600 / frame.
    terrain.setSize(800, 600);
    EXPECT_EQ(terrain.importFile(folders.shared("x.ter").c_str()), 1) << "a path with a folder";
    // The import refreshes the open web map, which takes the corners of the root it builds.
    source.refresh();
    EXPECT_NE(source.webMap.rootSouthWest.x, 0.0);
    EXPECT_EQ(written([&](FILE* f) { terrain.save(f); }), written([&](FILE* f) { source.save(f); }));
    EXPECT_FLOAT_EQ(terrain.scale, 600.0f / terrain.frame);
    // The web map refers to its terrain by address; after an import it must name this terrain and
    // no temporary one.
    EXPECT_EQ(terrain.webMap.terrainOf(), &terrain);
}

// A token of an old file is kept only when the file is read whole: a refused import leaves the
// private file as it was.
TEST_F(TerrainFileTest, OnlyAWholeImportKeepsTheTokenItCarries)
{
    TerrainRep source;
    ASSERT_EQ(source.exportFile("x"), 1);
    std::string carrying = fileBytes(folders.shared("x.ter"));
    // The line breaks on both sides make the match a whole line, so the same characters inside
    // another value are not replaced.
    const std::string placeholder = std::string("\n") + WebMapSrv::kTokenPlaceholder + "\n";
    carrying.replace(carrying.find(placeholder), placeholder.size(), "\nold-Token\n");
    // The cut falls in the last four bytes, after the token, so the token has already been read
    // when the load fails.
    writeBytes(folders.shared("cut.ter"), carrying.substr(0, carrying.size() - 4));
    writeBytes(folders.shared("whole.ter"), carrying);
    GuiLogCapture log;
    TerrainRep terrain;
    // The cut file has to go first: once the whole one is imported the private file exists and its
    // absence can no longer be checked.
    EXPECT_EQ(terrain.importFile("cut"), 0);
    EXPECT_FALSE(std::filesystem::exists(folders.config("web_map_token")));
    EXPECT_EQ(terrain.importFile("whole"), 1);
    EXPECT_EQ(WebMapSrv::getToken(), "old-Token");
}

} // namespace
