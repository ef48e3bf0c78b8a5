/*
 * Checks the raster map layer of a terrain from four sides: the set files it saves and opens, the
 * geometry of its tiles, the choice of what is shown, and the textures made from the pictures.
 * Most tests build a RasterTerrain, put tiles straight into its layer or open a file, then compare
 * the layer's fields, the bytes on disk or the captured log. Filling the tile list by hand goes
 * round the layer's own bookkeeping, so updateBounds has to follow wherever the bounds matter and
 * the next call does not refresh them. Texture tests draw into a RecordedDraw and read back the
 * recorded calls and pixels. Numbers are chosen for 1 pixel a metre, so metres and pixels can be
 * compared directly.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "PictureFiles.h"
#include "RecordedDraw.h"
#include "TerrainTestSupport.h"
#include "TestFiles.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"

namespace {

// A terrain of 10000 x 10000 m about (0, 0) on a pane of 1100 x 1100 pixels at 1 pixel a metre.
struct RasterTerrain {
    RasterTerrain()
    {
        terrain.setSize(1100, 1100);
        terrain.setZoom(10.0f);
    }
    // Returns the terrain's own layer by reference, so tiles set through it are the ones that
    // terrain.draw and terrain.raster.open work on.
    RasterDb& raster() { return terrain.raster; }

    TerrainRep terrain;
};

// The corners keep their default kind, which the tests read as metres, and the picture's path is
// only stored, so no such file need exist until a texture is asked for.
RasterMap flatTile(const std::string& name, const std::string& file, double x1, double y1, double x2, double y2)
{
    RasterMap tile;
    tile.name = name;
    tile.file = file;
    tile.setCorners(x1, y1, x2, y2);
    return tile;
}

// Set files carry six decimals, so a value read back may be off by up to half of 1e-6; the kind
// must match exactly. The text in what tells which corner failed.
void expectSameCorner(const WCoord& read, const WCoord& written, const std::string& what)
{
    EXPECT_NEAR(read.x, written.x, 1e-6) << what;
    EXPECT_NEAR(read.y, written.y, 1e-6) << what;
    EXPECT_NEAR(read.z, written.z, 1e-6) << what;
    EXPECT_EQ(read.kind, written.kind) << what;
}

// Order is lower left, upper left, upper right, lower right, and the index loops below rely on it.
// The pointers lead into the tile, which must outlive them.
std::vector<const WCoord*> cornersOf(const RasterMap& tile)
{
    return {&tile.lowerLeft, &tile.upperLeft, &tile.upperRight, &tile.lowerRight};
}

// A tile of latitudes x1..x2 and longitudes y1..y2.
RasterMap geodeticTile(double x1, double y1, double x2, double y2)
{
    RasterMap tile;
    // setCorners takes bare numbers, so the kind on each corner is what makes them count as
    // degrees, with latitude in x and longitude in y.
    for (WCoord* corner : {&tile.lowerLeft, &tile.upperLeft, &tile.upperRight, &tile.lowerRight})
        corner->kind = WC_LLA;
    tile.setCorners(x1, y1, x2, y2);
    return tile;
}

// Three tiles, the second hidden and on LOD level 1, the third geodetic, their pictures in folder.
void fillSet(RasterDb& raster, const TempDir& dir)
{
    // The pictures lie in or below the folder the set is saved to, because a set stores them
    // relative to itself and a save refuses any that lie outside.
    raster.tiles = {flatTile("north", dir.file("north.png"), -500, 0, 500, 1000),
                    flatTile("south west", dir.file("tiles/south west.jpg"), -1000, -1000, 0, 0),
                    flatTile("east", dir.file("east.png"), 0, 0, 1, 1)};
    raster.tiles[1].hidden = 1;
    raster.tiles[1].lodLevel = 1;
    // Only the corners are copied over: assigning the whole geodetic tile would wipe the name and
    // the picture set above.
    RasterMap& east = raster.tiles[2];
    const RasterMap geodetic = geodeticTile(40.25, -3.5, 40.5, -3.25);
    east.lowerLeft = geodetic.lowerLeft;
    east.upperLeft = geodetic.upperLeft;
    east.upperRight = geodetic.upperRight;
    east.lowerRight = geodetic.lowerRight;
}

TEST(RasterSetFile, ASavedSetReadsBackAndWritesTheSameBytes)
{
    TempDir dir;
    RasterTerrain map;
    fillSet(map.raster(), dir);
    // The name has no extension, and the save adds .map to it.
    ASSERT_EQ(map.raster().save(dir.file("s").c_str()), 1);
    const std::string first = fileBytes(dir.file("s.map"));
    // The head is the type 45, the version 490 and the number of tiles; then comes a tile with its
    // name, its relative picture, and its hidden flag and LOD level on one line. Finding the text
    // at position 0 makes this a test of the beginning.
    EXPECT_EQ(first.rfind("45\t490\n3\nnorth\nnorth.png\n0\t0\n", 0), 0u) << first;
    // Spaces in names and paths are written as @, and the comparison further down shows that
    // reading turns them back.
    EXPECT_NE(first.find("south@west\ntiles/south@west.jpg\n1\t1\n"), std::string::npos) << first;

    // A fresh terrain makes sure that what is compared comes from the file and not from the layer
    // that wrote it.
    RasterTerrain read;
    ASSERT_EQ(read.terrain.raster.open(dir.file("s.map").c_str()), 1);
    ASSERT_EQ(read.raster().tiles.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const RasterMap& got = read.raster().tiles[i];
        const RasterMap& want = map.raster().tiles[i];
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.file, want.file);
        EXPECT_EQ(got.hidden, want.hidden);
        EXPECT_EQ(got.lodLevel, want.lodLevel);
        for (size_t c = 0; c < 4; ++c)
            expectSameCorner(*cornersOf(got)[c], *cornersOf(want)[c], want.name + " corner " + std::to_string(c));
    }
    EXPECT_EQ(read.terrain.raster.file, dir.file("s.map"));
    // The bounds are in metres even with a geodetic tile in the set. That tile, at longitude -3.5
    // and latitude 40.5, gives the western and northern edges, while the flat south west tile
    // gives the southern edge of -1000.
    EXPECT_NEAR(read.raster().lowerLeft.x, map.raster().tiles[2].box().x0, 1e-6);
    EXPECT_NEAR(read.raster().lowerLeft.y, -1000.0, 1e-6);
    EXPECT_NEAR(read.raster().upperRight.y, map.raster().tiles[2].box().y1, 1e-6);

    // The second file goes into the same folder, so the relative picture names, and with them all
    // the bytes, must come out the same.
    ASSERT_EQ(read.raster().save(dir.file("again.map").c_str()), 1);
    EXPECT_EQ(fileBytes(dir.file("again.map")), first);
    // The text setlocale returns may be overwritten by the next call, so it is copied before the
    // locale changes.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so nothing has to be restored before
    // skipping. The checks above have already run by then.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // German writes decimals with a comma. The file must keep its points, both when written and
    // when read, or sets could not be exchanged between locales.
    const int savedGerman = read.raster().save(dir.file("german").c_str());
    RasterTerrain german;
    const int readGerman = german.terrain.raster.open(dir.file("german.map").c_str());
    // The locale is restored before the results are checked, so that neither the checks nor later
    // tests run under the German one.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(savedGerman, 1);
    EXPECT_EQ(readGerman, 1);
    EXPECT_EQ(fileBytes(dir.file("german.map")), first);
    EXPECT_EQ(german.raster().tiles.size(), 3u);
}

TEST(RasterSetFile, ABareNameLiesInTheDataFoldersMap)
{
    SharedFolder data;
    // BRINDLEX_DATA must be set by now, since a string cannot be built from the null pointer
    // getenv gives for an unknown variable.
    const std::string folder = std::string(getenv("BRINDLEX_DATA")) + "/Map";
    std::filesystem::create_directories(folder);
    RasterTerrain map;
    map.raster().tiles = {flatTile("a", folder + "/a.png", 0, 0, 10, 10)};
    ASSERT_EQ(map.raster().save("bare"), 1);
    EXPECT_EQ(fileBytes(folder + "/bare.map").rfind("45\t490\n1\na\na.png\n", 0), 0u);
    RasterTerrain read;
    ASSERT_EQ(read.terrain.raster.open("bare.map"), 1);
    // The layer keeps the name as it was given, without the folder, while the tile's picture is
    // expanded to its full path.
    EXPECT_EQ(read.terrain.raster.file, "bare.map");
    EXPECT_EQ(read.raster().tiles.at(0).file, folder + "/a.png");
}

TEST(RasterSetFile, BrokenSetsAreRefusedAndLeaveTheLayerAsItWas)
{
    // A corner takes three lines, 44 bytes in all. With its name, picture and flags the whole tile
    // below comes to 188 bytes.
    const std::string corner = "0.000000\t0.000000\t0.000000\n0\t24\t78\n0.000000\n";
    const std::string tile = "t\nt.png\n0\t0\n" + corner + corner + corner + corner;
    struct Case {
        const char* name;
        std::string bytes;
        // A part of the message expected in the log, which shows that the set was refused for the
        // intended reason and not for another one.
        const char* logged;
    };
    // The two large counts fail at different stages. With 4000 the file has 200 bytes, too few for
    // so many tiles, and the count itself is refused. With 40 the count passes that test, the one
    // tile is read, and the next finds no name.
    const Case cases[] = {
        {"newer version", "45\t491\n1\n" + tile, "version 491 is newer than this program"},
        {"another kind", "51\t490\n1\n" + tile, "holds type 51, not 45"},
        {"count beyond the file", "45\t490\n4000\n" + tile, "4000 tiles cannot fit in the"},
        {"a count short of the tiles' bytes", "45\t490\n40\n" + tile, "cannot read a tile: expected its name"},
        {"negative count", "45\t490\n-1\n", "the number of tiles is negative"},
        {"tile cut in its corners", "45\t490\n1\nt\nt.png\n0\t0\n" + corner, "cannot read the corners of a tile"},
        {"no flags", "45\t490\n1\nt\nt.png\nx\n" + corner, "cannot read a tile's hidden flag"},
        {"a picture above the folder", "45\t490\n1\nt\n../t.png\n0\t0\n" + corner + corner + corner + corner,
         "<../t.png> is not a name inside the folder"},
        {"an absolute picture", "45\t490\n1\nt\n/etc/passwd\n0\t0\n" + corner + corner + corner + corner,
         "</etc/passwd> is not a name inside the folder"},
        {"more after the tiles", "45\t490\n1\n" + tile + "junk\n", "more follows its record"},
        {"empty", "", "expected the type and the version"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.file("broken.map");
        writeBytes(path, c.bytes);
        RasterTerrain map;
        // The layer starts with a tile and a file name of its own, so a load that changed either
        // before failing would show up.
        map.raster().tiles = {flatTile("keep", dir.file("keep.png"), 0, 0, 1, 1)};
        map.terrain.raster.file = "keep.map";
        GuiLogCapture log;
        EXPECT_EQ(map.terrain.raster.open(path.c_str()), 0) << c.name;
        // Stops the test if the count is wrong, as the next check reads the first tile.
        ASSERT_EQ(map.raster().tiles.size(), 1u) << c.name;
        EXPECT_EQ(map.raster().tiles[0].name, "keep") << c.name;
        EXPECT_EQ(map.terrain.raster.file, "keep.map") << c.name;
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << c.name << ": " << log.text();
        // Besides the reason, a line naming the path is logged for every refused set.
        EXPECT_NE(log.text().find("Cannot load layer: " + path + "\n"), std::string::npos) << c.name;
    }
}

TEST(RasterSetFile, ALongTileNameIsCutAndReported)
{
    TempDir dir;
    const std::string corner = "0.000000\t0.000000\t0.000000\n0\t24\t78\n0.000000\n";
    // One character over the limit of 30. The set still opens; only the name is shortened, and the
    // log quotes it in full.
    const std::string name31(31, 'n');
    writeBytes(dir.file("long.map"), "45\t490\n1\n" + name31 + "\nt.png\n0\t0\n" + corner + corner + corner + corner);
    RasterTerrain map;
    GuiLogCapture log;
    ASSERT_EQ(map.terrain.raster.open(dir.file("long.map").c_str()), 1);
    EXPECT_EQ(map.raster().tiles.at(0).name, std::string(30, 'n'));
    EXPECT_NE(log.text().find("The tile name <" + name31 + "> is cut to 30 characters"), std::string::npos) << log.text();
    // Saving writes the shortened name, so the lost character does not come back with a later
    // load.
    ASSERT_EQ(map.raster().save(dir.file("cut").c_str()), 1);
    EXPECT_EQ(fileBytes(dir.file("cut.map")).rfind("45\t490\n1\n" + std::string(30, 'n') + "\nt.png\n", 0), 0u);

    // A name of exactly 30 characters fits and stays whole.
    RasterMap exact;
    exact.setName(std::string(30, 'e'));
    EXPECT_EQ(exact.name.size(), 30u);
}

TEST(RasterSetFile, ASaveThatCannotBeMadeAnswersZeroAndKeepsTheOldFile)
{
    TempDir dir;
    RasterTerrain map;
    map.raster().tiles = {flatTile("in", dir.file("in.png"), 0, 0, 1, 1)};
    ASSERT_EQ(map.raster().save(dir.file("s.map").c_str()), 1);
    const std::string good = fileBytes(dir.file("s.map"));
    GuiLogCapture log;
    // A set holds pictures relative to its own folder, so this one has no name that could be
    // written.
    map.raster().tiles.push_back(flatTile("out", "/elsewhere/out.png", 0, 0, 1, 1));
    EXPECT_EQ(map.raster().save(dir.file("s.map").c_str()), 0);
    EXPECT_NE(log.text().find("The picture </elsewhere/out.png> lies outside the folder"), std::string::npos)
        << log.text();
    // The refused save must leave the earlier file's bytes untouched, not a half-written set.
    EXPECT_EQ(fileBytes(dir.file("s.map")), good);
    EXPECT_EQ(map.raster().save(dir.file("missing/s.map").c_str()), 0);
    EXPECT_NE(log.text().find("Cannot save the raster map <" + dir.file("missing/s.map") + ">"), std::string::npos);
    EXPECT_EQ(map.raster().save(""), 0);
    EXPECT_EQ(map.raster().save(nullptr), 0);
    EXPECT_NE(log.text().find("Cannot save the raster map without a file name\n"), std::string::npos);
}

TEST(RasterTiles, CornersMovesAndBounds)
{
    RasterMap tile;
    tile.setCorners(1, 2, 3, 4);
    // Corners (1, 2) and (3, 4) span the box: the left corners share x = 1, the right ones x = 3,
    // the lower ones y = 2 and the upper ones y = 4. The pairs stand in the order of cornersOf.
    const std::vector<std::pair<double, double>> want = {{1, 2}, {1, 4}, {3, 4}, {3, 2}};
    for (size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(cornersOf(tile)[c]->x, want[c].first) << c;
        EXPECT_EQ(cornersOf(tile)[c]->y, want[c].second) << c;
    }

    RasterMap geodetic = geodeticTile(40.0, -3.0, 40.5, -2.5);
    const RasterMap before = geodetic;
    // The offset is in metres although the tile is in degrees. The expected corner is therefore
    // taken to metres, shifted and taken back, and the tile must stay geodetic.
    geodetic.move(WCoord(100.0, 50.0, 0.0));
    for (size_t c = 0; c < 4; ++c) {
        WCoord expected = *cornersOf(before)[c];
        expected.convert(WC_XYZ);
        expected.x += 100.0;
        expected.y += 50.0;
        expected.convert(WC_LLA);
        EXPECT_EQ(cornersOf(geodetic)[c]->kind, WC_LLA);
        EXPECT_NEAR(cornersOf(geodetic)[c]->x, expected.x, 1e-9) << c;
        EXPECT_NEAR(cornersOf(geodetic)[c]->y, expected.y, 1e-9) << c;
        // Moving east by 100 m must raise the longitude, which a geodetic corner holds in y; this
        // catches a move that does nothing or uses the wrong axis.
        EXPECT_GT(cornersOf(geodetic)[c]->y, cornersOf(before)[c]->y);
    }
}

TEST(RasterTiles, AnAddedImageIsOneMetreAPixelAtThePosition)
{
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("field.png"), 200, 100, false, {1, 2, 3, 255}, {4, 5, 6, 255}));
    writeBytes(dir.file("set.map"), "45\t490\n0\n");
    RasterTerrain map;
    // The terrain is 10000 m wide about the origin, so its lower left corner is (-5000, -5000).
    // The picture of 200 x 100 pixels then ends at (-4800, -4900).
    const WCoord at = map.terrain.getLowerLeft();
    RasterMap* tile = map.raster().addImage(dir.file("field.png").c_str(), at);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->name, "field");
    EXPECT_EQ(tile->file, dir.file("field.png"));
    EXPECT_DOUBLE_EQ(tile->lowerLeft.x, -5000.0);
    EXPECT_DOUBLE_EQ(tile->lowerLeft.y, -5000.0);
    EXPECT_DOUBLE_EQ(tile->upperRight.x, -4800.0);
    EXPECT_DOUBLE_EQ(tile->upperRight.y, -4900.0);
    // Adding an image refreshes the layer's bounds without a call to updateBounds.
    EXPECT_DOUBLE_EQ(map.raster().upperRight.x, -4800.0);
    // A picture already in the layer, a set file and a missing file are each refused with null,
    // and the layer keeps its single tile.
    EXPECT_EQ(map.raster().addImage(dir.file("field.png").c_str(), WCoord()), nullptr);
    EXPECT_EQ(map.raster().addImage(dir.file("set.map").c_str(), WCoord()), nullptr);
    EXPECT_EQ(map.raster().addImage(dir.file("none.png").c_str(), WCoord()), nullptr);
    EXPECT_EQ(map.raster().tiles.size(), 1u);

    // Pushed past addImage, so the bounds are stale until updateBounds joins both tiles to x
    // -5000..300 and y -6000..-4900.
    map.raster().tiles.push_back(flatTile("b", "b.png", 100, -6000, 300, -5500));
    map.raster().updateBounds();
    EXPECT_DOUBLE_EQ(map.raster().lowerLeft.x, -5000.0);
    EXPECT_DOUBLE_EQ(map.raster().lowerLeft.y, -6000.0);
    EXPECT_DOUBLE_EQ(map.raster().upperRight.x, 300.0);
    EXPECT_DOUBLE_EQ(map.raster().upperRight.y, -4900.0);

    // The lower left corner of the bounds goes to the given point and the tiles shift together,
    // here by 5100 and 6200. The right edge thus goes from 300 to 5400, and tile b's lower edge
    // from -6000 to 200.
    map.raster().moveTo(WCoord(100.0, 200.0, 0.0));
    EXPECT_DOUBLE_EQ(map.raster().lowerLeft.x, 100.0);
    EXPECT_DOUBLE_EQ(map.raster().lowerLeft.y, 200.0);
    EXPECT_DOUBLE_EQ(map.raster().upperRight.x, 5400.0);
    EXPECT_DOUBLE_EQ(map.raster().tiles[1].lowerLeft.y, 200.0);
    EXPECT_DOUBLE_EQ(map.raster().tiles[0].lowerLeft.x, 100.0);
}

TEST(RasterTiles, OptimizeDropsHiddenAndOutsideTiles)
{
    RasterTerrain map;
    // The terrain ends at 5000 m. The tile across that edge still overlaps it and is kept whole,
    // so the bounds reach 5100. The hidden tile covers the same ground as the first, so only its
    // flag can be why it goes.
    map.raster().tiles = {flatTile("in", "", 0, 0, 100, 100), flatTile("hidden", "", 0, 0, 100, 100),
                          flatTile("outside", "", 6000, 6000, 7000, 7000), flatTile("across", "", 4900, 0, 5100, 10)};
    map.raster().tiles[1].hidden = 1;
    // The answer is the number of tiles dropped; those left keep their order.
    EXPECT_EQ(map.raster().optimize(), 2);
    ASSERT_EQ(map.raster().tiles.size(), 2u);
    EXPECT_EQ(map.raster().tiles[0].name, "in");
    EXPECT_EQ(map.raster().tiles[1].name, "across");
    EXPECT_DOUBLE_EQ(map.raster().upperRight.x, 5100.0);
}

TEST(RasterTiles, PacificCentreCopiesTheWesternTilesOneTurnEast)
{
    WCoord meridian(WC_LLA, 0.0, 180.0, 0.0);
    meridian.convert(WC_XYZ);
    // A full turn in metres is twice the x of the 180th meridian.
    const double turn = 2.0 * meridian.x;
    RasterTerrain map;
    // What counts is the left edge: west and across begin below 0 and are copied, east begins at
    // 10 and is not.
    map.raster().tiles = {flatTile("west", "", -300, 0, -100, 100), flatTile("across", "", -50, 0, 50, 100),
                          flatTile("east", "", 10, 0, 20, 10)};
    map.raster().pacificCentre();
    // The originals stay in place and the copies follow them in the same order, at indexes 3 and
    // 4.
    ASSERT_EQ(map.raster().tiles.size(), 5u);
    EXPECT_EQ(map.raster().tiles[3].name, "west");
    EXPECT_DOUBLE_EQ(map.raster().tiles[3].lowerLeft.x, -300.0 + turn);
    EXPECT_DOUBLE_EQ(map.raster().tiles[3].upperRight.x, -100.0 + turn);
    EXPECT_EQ(map.raster().tiles[4].name, "across");
    EXPECT_DOUBLE_EQ(map.raster().tiles[4].lowerLeft.x, -50.0 + turn);
    EXPECT_DOUBLE_EQ(map.raster().upperRight.x, 50.0 + turn);

    map.raster().tiles = {geodeticTile(10.0, -170.0, 11.0, -169.0)};
    map.raster().pacificCentre();
    ASSERT_EQ(map.raster().tiles.size(), 2u);
    // A geodetic copy gains 360 degrees of longitude, so -170 becomes 190 and is not wrapped back;
    // the latitude stays the same.
    EXPECT_NEAR(map.raster().tiles[1].lowerLeft.y, 190.0, 1e-9);
    EXPECT_NEAR(map.raster().tiles[1].lowerLeft.x, 10.0, 1e-9);
}

TEST(RasterTextures, EachPacificCopyMakesItsOwnTextureSoThatReleasingOneLeavesTheOther)
{
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("west.png"), 4, 2, true, {255, 0, 0, 10}, {0, 0, 255, 128}));
    RasterTerrain map;
    map.raster().tiles = {flatTile("west", dir.file("west.png"), -300, 0, -100, 100)};
    RecordedDraw view;
    // The texture is made before the copying, so that there is a number a plain copy of the tile
    // would carry along.
    const GLuint original = map.raster().tiles[0].getTexture(view.draw);
    ASSERT_NE(original, 0u);
    map.raster().pacificCentre();
    ASSERT_EQ(map.raster().tiles.size(), 2u);
    // Taken only now, because pacificCentre adds to the tile list and may move its elements.
    RasterMap& copy = map.raster().tiles[1];
    EXPECT_EQ(copy.texture, 0u) << "no share of the original's texture";
    const GLuint own = copy.getTexture(view.draw);
    EXPECT_NE(own, 0u);
    EXPECT_NE(own, original);
    EXPECT_EQ(map.raster().tiles[0].texture, original);
}

TEST(RasterTiles, LevelsSelectionAndTheDisplayThreshold)
{
    RasterTerrain map;
    map.raster().tiles = {flatTile("big", "", 0, 0, 200, 200), flatTile("inside", "", 50, 50, 150, 150),
                          flatTile("elsewhere", "", 2000, 2000, 2100, 2100)};
    // A tile lying within another goes one level above it; one that overlaps nothing stays on
    // level 0.
    map.raster().fixLod();
    EXPECT_EQ(map.raster().tiles[0].lodLevel, 0);
    EXPECT_EQ(map.raster().tiles[1].lodLevel, 1);
    EXPECT_EQ(map.raster().tiles[2].lodLevel, 0);
    // 200 m at 1 pixel a metre.
    EXPECT_FLOAT_EQ(map.raster().tiles[0].screenSize, 200.0f);

    // A tile inside but less than 10 pixels smaller stays on the level.
    map.raster().tiles = {flatTile("big", "", 0, 0, 200, 200), flatTile("near", "", 10, 10, 205, 205),
                          flatTile("small", "", 20, 20, 60, 60)};
    map.raster().fixLod();
    EXPECT_EQ(map.raster().tiles[1].lodLevel, 0);
    // The near tile is 195 pixels across against 200, too close to count as a detail. The small
    // one lies within both others, yet rises only to level 1, since both of them are on level 0.
    EXPECT_EQ(map.raster().tiles[2].lodLevel, 1);

    EXPECT_EQ(map.raster().selectedTile(), nullptr);
    map.raster().tiles[1].selected = 1;
    map.raster().tiles[2].selected = 1;
    // With two tiles selected, the first in the list is the answer.
    EXPECT_EQ(map.raster().selectedTile(), &map.raster().tiles[1]);
    map.raster().unselectAll();
    EXPECT_EQ(map.raster().selectedTile(), nullptr);

    // The larger side decides, and the limit is 70 pixels: 69 x 10 is too small to show, 10 x 70
    // is just large enough.
    map.raster().tiles = {flatTile("69", "", 0, 0, 69, 10), flatTile("70", "", 0, 0, 10, 70)};
    map.terrain.raster.file = "s.map";
    map.raster().updateBounds();
    map.terrain.draw(1116);
    EXPECT_EQ(map.raster().tiles[0].notDisplayed, 1);
    EXPECT_EQ(map.raster().tiles[1].notDisplayed, 0);
    // The layer's area on the screen spans both tiles, taking its width from the first and its
    // height from the second.
    EXPECT_FLOAT_EQ(map.raster().screen.width(), 69.0f);
    EXPECT_FLOAT_EQ(map.raster().screen.height(), 70.0f);
    // Twice the zoom makes the 69 m tile 138 pixels wide, and update alone, without another draw,
    // must clear its flag.
    map.terrain.setZoom(20.0f);
    map.terrain.raster.update();
    EXPECT_EQ(map.raster().tiles[0].notDisplayed, 0);
}

TEST(RasterTextures, OnlyAPictureThatIsThereOpensAsATileAndCloseDropsIt)
{
    TempDir dir;
    ASSERT_TRUE(writePng(dir.file("one.png"), 2, 2, false, {1, 1, 1, 255}, {2, 2, 2, 255}));
    writeBytes(dir.file("notes.txt"), "text");
    RasterTerrain map;
    ASSERT_EQ(map.terrain.raster.open(dir.file("one.png").c_str()), 1);
    // Capture begins after the successful open, so the exact comparison below holds just the three
    // refusals, in their order.
    GuiLogCapture log;
    EXPECT_EQ(map.terrain.raster.open(dir.file("notes.txt").c_str()), 0);
    EXPECT_EQ(map.terrain.raster.open(dir.file("gone.png").c_str()), 0);
    EXPECT_EQ(map.terrain.raster.open(""), 0);
    EXPECT_EQ(log.text(), "Cannot load layer: " + dir.file("notes.txt") + "\nCannot load layer: " + dir.file("gone.png")
                              + "\nCannot load layer: \n");
    // The failed opens leave the tile and the file name of the earlier one in place.
    ASSERT_EQ(map.raster().tiles.size(), 1u);
    EXPECT_EQ(map.terrain.raster.file, dir.file("one.png"));
    map.terrain.raster.close();
    EXPECT_TRUE(map.raster().tiles.empty());
    EXPECT_TRUE(map.terrain.raster.file.empty());
    // Closing resets the bounds too, not just the tiles and the file name.
    EXPECT_DOUBLE_EQ(map.raster().upperRight.x, 0.0);
}

TEST(RasterTextures, PicturesBecomeTexturesOnFirstNeed)
{
    TempDir dir;
    // The first colour fills the top and the second the bottom. JPEG is lossy, so its pixels are
    // compared with a tolerance of 6, those of the PNG exactly.
    ASSERT_TRUE(writeJpeg(dir.file("photo.jpg"), 16, 8, {200, 40, 40, 255}, {30, 60, 220, 255}));
    ASSERT_TRUE(writePng(dir.file("clear.png"), 4, 2, true, {255, 0, 0, 10}, {0, 0, 255, 128}));

    RasterTerrain map;
    ASSERT_EQ(map.terrain.raster.open(dir.file("photo.jpg").c_str()), 1);
    ASSERT_EQ(map.raster().tiles.size(), 1u);
    RasterMap& photo = map.raster().tiles[0];
    WCoord ll;
    WCoord ul;
    WCoord ur;
    WCoord lr;
    // A picture opened as the layer itself is stretched over the terrain's four corners, unlike an
    // added image with its metre a pixel.
    map.terrain.getCorners4(ll, ul, ur, lr);
    // The first entry fixes the type of the list, so the others can be plain braces.
    for (auto [got, want] : {std::pair{&photo.lowerLeft, &ll}, {&photo.upperLeft, &ul}, {&photo.upperRight, &ur},
                             {&photo.lowerRight, &lr}})
        expectSameCorner(*got, *want, "a corner of the picture");
    EXPECT_EQ(photo.name, "photo");

    RecordedDraw view;
    const GLuint name = photo.getTexture(view.draw);
    EXPECT_NE(name, 0u);
    // The second call must return the stored name; the single recorded upload shows that the
    // picture was not loaded again.
    EXPECT_EQ(photo.getTexture(view.draw), name);
    // 0x1907 is GL_RGB, with three bytes a pixel; the PNG with alpha further down gives 0x1908,
    // GL_RGBA, with four.
    EXPECT_EQ(view.gl.callsOf("texImage2D"), std::vector<std::string>{"texImage2D 3 16 8 0x1907"});
    ASSERT_EQ(view.gl.texturePixels.size(), 16u * 8u * 3u);
    // The bottom row comes first.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(view.gl.texturePixels[i], (std::array<int, 3>{30, 60, 220})[i], 6) << i;

    // Forgets the photo's upload, so that the exact comparison below sees only the next tile's.
    view.gl.reset();
    RasterMap clear = flatTile("clear", dir.file("clear.png"), 0, 0, 4, 2);
    EXPECT_NE(clear.getTexture(view.draw), 0u);
    EXPECT_EQ(view.gl.callsOf("texImage2D"), std::vector<std::string>{"texImage2D 4 4 2 0x1908"});
    // The first 8 bytes are two pixels of the bottom row, the last 4 are the final pixel of the
    // top row; alpha comes through unchanged.
    EXPECT_EQ(std::vector<unsigned char>(view.gl.texturePixels.begin(), view.gl.texturePixels.begin() + 8),
              (std::vector<unsigned char>{0, 0, 255, 128, 0, 0, 255, 128}));
    EXPECT_EQ(std::vector<unsigned char>(view.gl.texturePixels.end() - 4, view.gl.texturePixels.end()),
              (std::vector<unsigned char>{255, 0, 0, 10}));

    view.gl.reset();
    // GIF and BMP pictures get no texture, just like a missing file.
    for (const std::string& path : {std::string(fixturePath("/map/picture_6x3.gif")),
                                    std::string(fixturePath("/database/bitmaps/bottom_up_7x5.bmp")),
                                    dir.file("missing.jpg")}) {
        GuiLogCapture log;
        RasterMap tile = flatTile("t", path, 0, 0, 1, 1);
        EXPECT_EQ(tile.getTexture(view.draw), 0u) << path;
        EXPECT_EQ(tile.getTexture(view.draw), 0u) << path;
        // Two calls but one message: a failure is remembered, so drawing again does not fill the
        // log.
        EXPECT_EQ(log.text(), "Cannot find texture: " + path + "\n");
    }
    // No texture name is requested for a picture that cannot be used, so nothing is left to
    // release.
    EXPECT_TRUE(view.gl.callsOf("genTexture").empty());
}

} // namespace
