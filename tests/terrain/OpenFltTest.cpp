/*
 * Exercises the OpenFlight layer of a terrain: reading binary .flt files, turning their faces into
 * polygons in metres, and keeping the set of records in a text .opf file. FltFile builds the
 * binary input piece by piece, and an accepted .flt adds one record to the layer. Results are
 * compared through fieldsOf, the bytes of a saved .opf, or the captured log. Records, path and own
 * file name have to survive a refused file, so the refusal cases start from a layer that already
 * holds a good record.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "FltFile.h"
#include "TestFiles.h"
#include "core/Str.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"

namespace {

// A square of 100 m and a triangle over it, in metres.
FltFile squareAndTriangle()
{
    OpenFltHeader h;
    h.revision = 1640;
    // Kept as a header value and not added to the points: the square still begins at x = 0.
    h.southWestX = 1000.5;
    h.radius = 6371000.0;
    FltFile f;
    f.header(h).palette({{0, 0, 10}, {100, 0, 10}, {100, 100, 12}, {0, 100, 12}, {50, 50, 40}});
    // Faces name vertices by byte offset in the palette, an 8-byte head followed by 40 bytes a
    // vertex, so vertex i is at 8 + 40 * i. The triangle takes vertices 0, 1 and 4, the last at 8
    // + 160 = 168. face returns a reference to f, so the move spares a copy of the bytes.
    return std::move(f.face({8, 48, 88, 128}).face({8, 48, 168}));
}

// A header of values all different from each other, in feet on UTM zone 33.
OpenFltHeader feetHeader()
{
    OpenFltHeader h;
    h.revision = 1570;
    // Unit 4 means feet, 0.3048 m each. The default header means metres, and a later case uses 1
    // for kilometres.
    h.vertexUnits = 4;
    h.projection = 4;
    h.southWestX = 1.5;
    h.southWestY = 2.5;
    h.deltaX = 3.5;
    h.deltaY = 4.5;
    h.deltaZ = 5.5;
    h.southWestLat = 37.5;
    h.southWestLon = -122.25;
    h.northEastLat = 38.125;
    h.northEastLon = -121.75;
    h.originLat = 37.75;
    h.originLon = -122.0625;
    h.lambertUpperLat = 45.25;
    h.lambertLowerLat = 33.0;
    h.radius = 6370997.0;
    h.ellipsoid = -1;
    h.utmZone = 33;
    h.majorAxis = 6378137.0;
    h.minorAxis = 6356752.314245;
    return h;
}

// Four vertices 10 ft apart in a face, in feet.
FltFile feetFace()
{
    FltFile f;
    f.header(feetHeader()).palette({{0, 0, 0}, {10, 0, 0}, {10, 20, 5}, {0, 20, 5}});
    return std::move(f.face({8, 48, 88, 128}));
}

// Everything a record keeps, as text: flags, colour, header values, corners and points.
std::string fieldsOf(const OpenFltLayer& r)
{
    // Header doubles are printed with %.17g, enough digits to tell two different doubles apart.
    // Corners and points use %f because the .opf stores points with six decimals, and finer digits
    // would not survive a save.
    char line[512];
    std::string text = r.name + "\n";
    std::snprintf(line, sizeof line, "%d %d %d %d %06x %d %g %g %g\n", r.hidden, r.filled, r.lineSize, r.boxOnly,
                  r.color, r.autoColor, r.red, r.green, r.blue);
    text += line;
    const OpenFltHeader& h = r.header;
    std::snprintf(line, sizeof line, "%d %d %d %d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n",
                  h.revision, h.vertexUnits, h.projection, h.utmZone, h.southWestX, h.southWestY, h.deltaX, h.deltaY,
                  h.deltaZ, h.southWestLat, h.southWestLon, h.northEastLat, h.northEastLon, h.originLat, h.originLon,
                  h.lambertUpperLat, h.lambertLowerLat, h.radius, h.ellipsoid, h.majorAxis, h.minorAxis);
    text += line;
    std::snprintf(line, sizeof line, "%f %f %f / %f %f %f\n", r.lowerLeft.x, r.lowerLeft.y, r.lowerLeft.z,
                  r.upperRight.x, r.upperRight.y, r.upperRight.z);
    text += line;
    for (const OpenFltPolygon& polygon : r.polygons) {
        for (const OpenFltPoint& p : polygon) {
            std::snprintf(line, sizeof line, "(%f %f %f)", p.x, p.y, p.z);
            text += line;
        }
        text += "\n";
    }
    return text;
}

class OpenFltTest : public ::testing::Test {
protected:
    ~OpenFltTest() override { freeGlobalStrings(); }

    std::string written(const std::string& name, const std::string& bytes) const
    {
        writeBytes(folder_.file(name), bytes);
        return folder_.file(name);
    }

    TempDir folder_;
    TerrainRep terrain;
    OpenFltRep& layer = terrain.openFlight;
};

TEST_F(OpenFltTest, TwoRecordsSavedAsOpfReadBackTheSameAndWriteTheSameBytesAlsoInGerman)
{
    // Opening a .flt appends to the records, and the new one is named after the file without its
    // extension.
    ASSERT_EQ(layer.open(written("square.flt", squareAndTriangle().bytes).c_str()), 1);
    ASSERT_EQ(layer.open(written("feet.flt", feetFace().bytes).c_str()), 1);
    ASSERT_EQ(layer.records.size(), 2u);
    EXPECT_EQ(layer.records[0].name, "square");
    EXPECT_EQ(layer.records[1].name, "feet");
    EXPECT_TRUE(layer.fileName.empty()) << "a database read from .flt files has no file of its own";
    // Between them the two records change all six settings of the line, so columns mixed up on
    // writing or reading would show. 0xFF8000 appears as 16744448 in the expected text.
    layer.records[0].setColor(0xFF8000);
    layer.records[0].filled = 1;
    layer.records[0].lineSize = 3;
    layer.records[1].hidden = 1;
    layer.records[1].boxOnly = 1;
    layer.records[1].autoColor = 1;

    ASSERT_EQ(layer.save(folder_.file("o").c_str()), 1);
    const std::string opf = folder_.file("o.opf");
    EXPECT_EQ(layer.fileName, opf);
    const std::string first = fileBytes(opf);
    // rfind with position 0 tests just the beginning of the text. The settings stand in the order
    // hidden, filled, lineSize, boxOnly, colour, autoColor, and the header begins with revision
    // 1640.
    EXPECT_EQ(first.rfind("74\t490\n2\nsquare\n0\t1\t3\t0\t16744448\t0\n1640\t0\t0\t0\n1000.5\n", 0), 0u) << first;

    OpenFltRep again;
    ASSERT_EQ(again.open(opf.c_str()), 1);
    ASSERT_EQ(again.records.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(fieldsOf(again.records[i]), fieldsOf(layer.records[i])) << i;
    EXPECT_EQ(again.fileName, opf);
    // The layer's corners span both records: 100 comes from the square, while the face in feet
    // reaches only 6.096.
    EXPECT_EQ(again.upperRight.y, 100.0);
    ASSERT_EQ(again.save(folder_.file("p.opf").c_str()), 1);
    EXPECT_EQ(fileBytes(folder_.file("p.opf")), first);

    GuiLogCapture log;
    // The first 7 characters hold type and version. The rest is left valid, so the version alone
    // causes the refusal.
    const std::string newer = written("newer.opf", "74\t491\n" + first.substr(7));
    EXPECT_EQ(again.open(newer.c_str()), 0);
    EXPECT_NE(log.text().find("Cannot load layer: " + newer + "\n"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("version 491 is newer"), std::string::npos) << log.text();
    EXPECT_EQ(again.records.size(), 2u);
    EXPECT_EQ(again.fileName, folder_.file("p.opf"));

    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    OpenFltRep german;
    const int read = german.open(opf.c_str());
    const int saved = german.save(folder_.file("de").c_str());
    // Restored ahead of the assertions, because a failing ASSERT returns from the test at once.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(read, 1);
    ASSERT_EQ(saved, 1);
    EXPECT_EQ(fileBytes(folder_.file("de.opf")), first);
}

TEST_F(OpenFltTest, SavesGoToTheOwnNameAndAFailedSaveKeepsTheNameAndTheFile)
{
    EXPECT_EQ(layer.save(), 0) << "no file of its own yet";
    ASSERT_EQ(layer.open(written("feet.flt", feetFace().bytes).c_str()), 1);
    ASSERT_EQ(layer.save(folder_.file("set.opf").c_str()), 1);
    EXPECT_EQ(layer.fileName, folder_.file("set.opf")) << "no second extension";
    const std::string saved = fileBytes(layer.fileName);
    layer.records[0].lineSize = 7;
    ASSERT_EQ(layer.save(), 1);
    EXPECT_NE(fileBytes(layer.fileName), saved);
    const std::string kept = fileBytes(layer.fileName);

    GuiLogCapture log;
    // The folder does not exist, and save does not create it. The earlier name must stay, since a
    // later save() without a name goes there.
    EXPECT_EQ(layer.save(folder_.file("missing/set").c_str()), 0);
    EXPECT_EQ(layer.save(""), 0) << "no name to write to";
    EXPECT_EQ(layer.fileName, folder_.file("set.opf"));
    EXPECT_FALSE(log.text().empty());
    // On POSIX systems, renaming a new file over an old one needs write permission on the folder,
    // not on the file, so a save that works that way has to look at the file's own permission to
    // honour the lock.
    std::filesystem::permissions(layer.fileName, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_EQ(layer.save(), 0) << "a locked file is not replaced";
    EXPECT_EQ(fileBytes(layer.fileName), kept);
}

TEST_F(OpenFltTest, TheHeaderGivesItsValuesAndAFaceInFeetGivesAPolygonInMetres)
{
    ASSERT_EQ(layer.open(written("feet.flt", feetFace().bytes).c_str()), 1);
    ASSERT_EQ(layer.records.size(), 1u);
    const OpenFltLayer& r = layer.records[0];
    // Settings not named here keep their defaults, so the comparison also demands them of a
    // freshly read record. 10 ft become 3.048 m, 20 ft 6.096 and 5 ft 1.524; the header's deltas
    // of 3.5, 4.5 and 5.5 are not added to the points.
    OpenFltLayer expected;
    expected.name = "feet";
    expected.header = feetHeader();
    expected.polygons = {{{0, 0, 0}, {3.048, 0, 0}, {3.048, 6.096, 1.524}, {0, 6.096, 1.524}}};
    expected.lowerLeft = WCoord(WC_XYZ, 0.0, 0.0, 0.0);
    expected.upperRight = WCoord(WC_XYZ, 3.048, 6.096, 1.524);
    EXPECT_EQ(fieldsOf(r), fieldsOf(expected));
    EXPECT_EQ(r.header.revision, 1570);
    EXPECT_EQ(r.header.ellipsoid, -1.0);
    EXPECT_EQ(r.header.majorAxis, 6378137.0);
    EXPECT_DOUBLE_EQ(r.polygons[0][2].y, 20 * 0.3048);
    EXPECT_EQ(layer.upperRight.x, r.upperRight.x) << "the layer's corners grow over the record";
    // The point lies within the face, yet the layer does not answer with a height taken from it.
    EXPECT_EQ(layer.getAltAt(WCoord(WC_XYZ, 1.0, 1.0, 0.0)), -9999999.0);
}

TEST_F(OpenFltTest, UnknownRecordsAreSkippedAndATopLevelPopEndsTheRead)
{
    const std::vector<OpenFltPoint> vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    auto start = [&] {
        FltFile f;
        f.header(OpenFltHeader{}).palette(vertices);
        return f;
    };
    FltFile between = start();
    // Both foreign records, 12 and 4000 bytes long, must be stepped over by their stated length
    // for the second face to be found. Its third corner, offset 128, is the fourth vertex with y =
    // 10.
    between.face({8, 48, 88}).with(999, 12).with(31, 4000).face({8, 88, 128});
    ASSERT_EQ(layer.open(written("between.flt", between.bytes).c_str()), 1);
    ASSERT_EQ(layer.records[0].polygons.size(), 2u);
    EXPECT_EQ(layer.records[0].polygons[1][2].y, 10.0);

    FltFile popped = start();
    // Opcode 10 opens a level and 11 closes one. With no level open, 11 ends the read: the file is
    // accepted, but the face behind it is not taken.
    popped.face({8, 48, 88}).with(11, 4).face({8, 88, 128});
    ASSERT_EQ(layer.open(written("popped.flt", popped.bytes).c_str()), 1);
    EXPECT_EQ(layer.records[1].polygons.size(), 1u);

    FltFile loose = start();
    // In order: a list on its own, a list in a level without a face, a complete face, and a list
    // in a further level after that face has closed. Just the complete face gives a polygon, so a
    // reader must forget the face at its pop.
    loose.vertexList({8, 48}).with(10, 4).vertexList({8, 48}).with(11, 4).face({48, 88});
    loose.with(10, 4).vertexList({8, 88}).with(11, 4);
    ASSERT_EQ(layer.open(written("loose.flt", loose.bytes).c_str()), 1);
    ASSERT_EQ(layer.records[2].polygons.size(), 1u) << "a vertex list makes a polygon only between its face's push and pop";
    EXPECT_EQ(layer.records[2].polygons[0].size(), 2u);
}

TEST_F(OpenFltTest, APaletteOfVertexRecordsOfDifferentLengthsGivesEachListItsVertices)
{
    // Vertices with colour (68, 40 bytes), with normal and texture (70, 64) and with texture
    // (71, 48): at bytes 8, 48, 88, 152 and 192 of the palette.
    const struct {
        std::uint16_t opcode;
        size_t length;
        OpenFltPoint point;
    } vertices[] = {{68, 40, {0, 0, 1}}, {68, 40, {10, 0, 2}}, {70, 64, {10, 10, 3}}, {68, 40, {0, 10, 4}},
                    {71, 48, {5, 5, 5}}};
    FltFile f;
    f.header(OpenFltHeader{});
    // The palette's total length includes its own 8-byte head: 8 + 40 + 40 + 64 + 40 + 48 = 240.
    f.put(f.record(67, 8) + 4, std::int32_t{240});
    for (const auto& v : vertices) {
        const size_t at = f.record(v.opcode, v.length);
        // The coordinates are doubles at bytes 8, 16 and 24 in all three kinds of vertex; the
        // kinds differ in what follows, and so in length.
        f.put(at + 8, v.point.x);
        f.put(at + 16, v.point.y);
        f.put(at + 24, v.point.z);
    }
    f.face({8, 48, 88}).face({88, 152, 192}).face({192, 8});
    ASSERT_EQ(layer.open(written("mixed.flt", f.bytes).c_str()), 1);
    const std::vector<OpenFltPolygon>& polygons = layer.records[0].polygons;
    ASSERT_EQ(polygons.size(), 3u);
    // z numbers the vertices and so tells which one a corner came from: offsets 88, 152 and 192
    // give 3, 4 and 5. The final 0 is padding for the polygon of two points and is not compared.
    const double zs[3][3] = {{1, 2, 3}, {3, 4, 5}, {5, 1, 0}};
    for (size_t i = 0; i < polygons.size(); ++i)
        for (size_t j = 0; j < polygons[i].size(); ++j)
            EXPECT_EQ(polygons[i][j].z, zs[i][j]) << i << " " << j;
    EXPECT_EQ(polygons[2].size(), 2u);

    FltFile between = f;
    // With 40 bytes for all vertices, 128 = 8 + 3 * 40 would be the fourth one. Here it falls
    // inside the 64-byte record at 88 to 151, so offsets must be matched with the real starts of
    // records.
    between.face({8, 128});
    EXPECT_EQ(layer.open(written("mixed-between.flt", between.bytes).c_str()), 0)
        << "128 lies inside the third vertex's record";
}

TEST_F(OpenFltTest, LevelsOfDetailAndEditsFollowTheirRules)
{
    ASSERT_EQ(layer.open(written("a.flt", squareAndTriangle().bytes).c_str()), 1);
    ASSERT_EQ(layer.open(written("b.flt", feetFace().bytes).c_str()), 1);
    // The level is held between 1 and 100, which the zooms 0.001 and 100 run into. 3.0e38 is close
    // to the largest float, so nothing on the way to the integer may overflow.
    const struct {
        float zoom;
        int lod;
    } zooms[] = {{0.5f, 60}, {1.0f, 20}, {2.0f, 19}, {0.001f, 100}, {100.0f, 1}, {3.0e38f, 1}};
    for (const auto& z : zooms) {
        layer.reproject(z.zoom, 1116);
        EXPECT_EQ(layer.lod, z.lod) << z.zoom;
        EXPECT_EQ(layer.records[1].lod, z.lod) << z.zoom;
    }
    layer.autoLod = 0;
    // The same zoom gave 60 in the table; the 1 is what its last row left behind.
    layer.reproject(0.5f, 1116);
    EXPECT_EQ(layer.lod, 1) << "without automatic LOD the zoom changes nothing";
    // A level set by hand gets the same limits, in the layer and in its records, also while
    // automatic LOD is off.
    layer.setLod(150);
    EXPECT_EQ(layer.lod, 100);
    EXPECT_EQ(layer.records[0].lod, 100);
    EXPECT_EQ(layer.records[1].lod, 100);
    layer.setLod(-3);
    EXPECT_EQ(layer.records[0].lod, 1);

    OpenFltLayer& square = layer.records[0];
    const std::string before = fieldsOf(square);
    square.move(10.0f, 5.0f);
    EXPECT_EQ(fieldsOf(square), before) << "not movable";
    layer.movable = 1;
    square.move(10.0f, 5.0f);
    // The points were at x = 100 and y = 50. The record's corners move along, from 0 to 10 and
    // from 100 to 105.
    EXPECT_EQ(square.polygons[0][2].x, 110.0);
    EXPECT_EQ(square.polygons[1][2].y, 55.0);
    EXPECT_EQ(square.lowerLeft.x, 10.0);
    EXPECT_EQ(square.upperRight.y, 105.0);
    EXPECT_EQ(layer.records[1].polygons[0][1].x, 3.048) << "only the record moves";
    // Whether a record may move is decided by the layer it belongs to, so a copy must tie its
    // records to itself. Were they still tied to the first layer, whose flag is 1, the move would
    // take the corner from 10 to 11.
    OpenFltRep copy = layer;
    copy.movable = 0;
    copy.records[0].move(1.0f, 1.0f);
    EXPECT_EQ(copy.records[0].lowerLeft.x, 10.0) << "a copy's records follow the copy's flag";

    square.setColor(0x00FF00);
    EXPECT_EQ(square.color, 0x00FF00);
    EXPECT_EQ(square.red, 0.0f);
    EXPECT_EQ(square.green, 1.0f);
    EXPECT_EQ(square.blue, 0.0f);
}

TEST_F(OpenFltTest, ABrokenFileIsRefusedWithALogLineAndAddsNoRecord)
{
    const std::vector<OpenFltPoint> vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    auto start = [&] {
        FltFile f;
        f.header(OpenFltHeader{}).palette(vertices);
        return f;
    };
    FltFile shortLength = start();
    // The length two bytes into a record counts its 4-byte head as well, so 3 cannot be right:
    // stepping by it would land inside the same head.
    shortLength.put(shortLength.record(5, 4) + 2, std::uint16_t{3});
    FltFile pastEnd = start();
    // The record has 80 bytes but claims 200, which is more than the file still holds.
    pastEnd.put(pastEnd.record(5, 80) + 2, std::uint16_t{200});
    FltFile outside = start();
    // The three vertices start at 8, 48 and 88, and the palette ends at 128. So 9999 is far
    // outside, 12 falls into the first vertex, and 128 is the first byte after the last one.
    outside.face({8, 48, 9999});
    FltFile between = start();
    between.face({8, 48, 12});
    FltFile beyond = start();
    beyond.face({8, 48, 128});
    FltFile shortHeader;
    shortHeader.header(feetHeader(), 300).palette(vertices).face({8, 48, 88});
    FltFile noHeader;
    // The records themselves are valid, but the header has to come first.
    noHeader.palette(vertices).header(OpenFltHeader{}).face({8, 48, 88});
    FltFile deep = start();
    // 257 levels opened without a pop are more than the reader accepts.
    for (int i = 0; i < 257; ++i)
        deep.with(10, 4);
    FltFile cutHead = start();
    // An opcode without its length. The count 2 is needed because the literal begins with a zero
    // byte, at which a plain C string would end.
    cutHead.bytes += std::string("\0\5", 2);
    OpenFltHeader kilometres;
    // 1e308 km times 1000 is beyond the largest double, about 1.8e308, and turns infinite, so the
    // check has to come after the conversion to metres.
    kilometres.vertexUnits = 1;
    FltFile hugeVertex;
    hugeVertex.header(kilometres).palette({{1e308, 0, 0}});
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short.flt", shortLength.bytes}, {"past.flt", pastEnd.bytes},    {"outside.flt", outside.bytes},
        {"between.flt", between.bytes},   {"beyond.flt", beyond.bytes},   {"header.flt", shortHeader.bytes},
        {"first.flt", noHeader.bytes},
        {"deep.flt", deep.bytes},         {"cut.flt", cutHead.bytes},     {"empty.flt", ""},
        {"infinite.flt", hugeVertex.bytes},
    };
    // One good record is loaded first, so that each case can show the set neither grown nor
    // altered.
    ASSERT_EQ(layer.open(written("good.flt", feetFace().bytes).c_str()), 1);
    const std::string good = fieldsOf(layer.records[0]);
    for (const auto& c : cases) {
        GuiLogCapture log;
        const std::string path = written(c.name, c.bytes);
        EXPECT_EQ(layer.open(path.c_str()), 0) << c.name;
        EXPECT_NE(log.text().find("Cannot load layer: " + path + "\n"), std::string::npos) << c.name << log.text();
        EXPECT_NE(log.text().find(path + ": "), std::string::npos) << c.name << " gives its reason";
        ASSERT_EQ(layer.records.size(), 1u) << c.name;
        EXPECT_EQ(fieldsOf(layer.records[0]), good) << c.name;
        EXPECT_EQ(layer.file, folder_.file("good.flt")) << c.name;
    }
    GuiLogCapture log;
    EXPECT_EQ(layer.open(folder_.file("absent.flt").c_str()), 0);
    EXPECT_NE(log.text().find("Cannot load layer: " + folder_.file("absent.flt")), std::string::npos);
    const std::string folder = folder_.file("folder.flt");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(layer.open(folder.c_str()), 0);
    EXPECT_NE(log.text().find("Cannot load layer: " + folder), std::string::npos);
    const std::string pipe = folder_.file("pipe.flt");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(layer.open(pipe.c_str()), 0) << "a pipe is not waited on";
    EXPECT_NE(log.text().find("Cannot load layer: " + pipe), std::string::npos);
    EXPECT_EQ(layer.records.size(), 1u);
}

TEST_F(OpenFltTest, ABrokenOpfIsRefusedWholeAndKeepsTheSet)
{
    ASSERT_EQ(layer.open(written("feet.flt", feetFace().bytes).c_str()), 1);
    ASSERT_EQ(layer.save(folder_.file("set").c_str()), 1);
    const std::string good = fileBytes(folder_.file("set.opf"));
    // Finds the face's vertex count, 4, on the line before its first point. points + 3 skips the
    // line end, the 4 and the next line end, so a case can put another count in their place.
    const size_t points = good.find("\n4\n0.000000\t");
    ASSERT_NE(points, std::string::npos) << good;
    // Type, version and the record count 1 take 9 characters, so substr(9) lets a case announce
    // 99999 records with one following. The cut and tail cases are good up to their end, so the
    // set may not be replaced before the whole text is read.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"other.opf", "95\t490\n" + good.substr(7)},
        {"cut.opf", good.substr(0, good.size() - 20)},
        {"many.opf", "74\t490\n99999\n" + good.substr(9)},
        {"points.opf", good.substr(0, points) + "\n999999\n" + good.substr(points + 3)},
        {"word.opf", good.substr(0, points) + "\nfour\n" + good.substr(points + 3)},
        {"tail.opf", good + "extra\n"},
    };
    for (const auto& c : cases) {
        GuiLogCapture log;
        const std::string path = written(c.name, c.bytes);
        EXPECT_EQ(layer.open(path.c_str()), 0) << c.name;
        EXPECT_NE(log.text().find("Cannot load layer: " + path + "\n"), std::string::npos) << c.name << log.text();
        ASSERT_EQ(layer.records.size(), 1u) << c.name;
        EXPECT_EQ(layer.records[0].polygons.size(), 1u) << c.name;
        EXPECT_EQ(layer.fileName, folder_.file("set.opf")) << c.name;
    }
}

TEST_F(OpenFltTest, ABareNameIsFoundInTheDataFoldersOpenFlightFolder)
{
    // The temporary folder serves as the data folder. Both spellings, openflt and OpenFlt, are
    // searched, and file keeps the bare name as given, not the path found.
    const EnvironmentValue data("BRINDLEX_DATA", folder_.path());
    std::filesystem::create_directories(folder_.file("openflt"));
    writeBytes(folder_.file("openflt/feet.flt"), feetFace().bytes);
    EXPECT_EQ(layer.open("feet.flt"), 1);
    EXPECT_EQ(layer.file, "feet.flt");
    std::filesystem::create_directories(folder_.file("OpenFlt"));
    writeBytes(folder_.file("OpenFlt/square.flt"), squareAndTriangle().bytes);
    EXPECT_EQ(layer.open("square.flt"), 1);
    EXPECT_EQ(layer.records.size(), 2u);
    layer.records[1].lineSize = 4;
    // Other contents under the same name: one face instead of two, in feet, with revision 1570.
    // Name and line size have to come through the refresh, faces and header have to change.
    writeBytes(folder_.file("OpenFlt/square.flt"), feetFace().bytes);
    terrain.refresh();
    ASSERT_EQ(layer.records.size(), 2u) << "a file read again renews its record";
    EXPECT_EQ(layer.records[1].name, "square");
    EXPECT_EQ(layer.records[1].lineSize, 4) << "and keeps its settings";
    EXPECT_EQ(layer.records[1].polygons.size(), 1u) << "the file's new faces";
    EXPECT_EQ(layer.records[1].header.revision, 1570);
    // The corners have to be computed anew rather than grown, since the old square reached y = 100
    // and the new face ends at 6.096.
    EXPECT_EQ(layer.upperRight.y, 20 * 0.3048) << "the layer's corners over the new faces";
    layer.close();
    EXPECT_TRUE(layer.records.empty());
    EXPECT_TRUE(layer.file.empty());
    EXPECT_EQ(layer.upperRight.x, 0.0);
}

} // namespace
