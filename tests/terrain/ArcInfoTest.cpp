/*
 * Tests ArcInfRep, the vector layer of the terrain, from file to query. Small ".geo" texts written
 * in the test and shapefile fixtures are opened, then the layers, shapes, field values and corners
 * are compared with literals or with a shapelib dump parsed here. Other tests save and reopen,
 * thin, prune and query the shapes, or damage a file at a computed offset and check the answer,
 * the log and what the layer still holds. Each test works in a folder of its own or just reads the
 * fixtures, so the order of the tests does not matter.
 */
#include <gtest/gtest.h>
#include <shapefil.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "TestFiles.h"
#include "core/Environment.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"
#include "tests/terrain/TerrainTestSupport.h"

namespace {

std::string shapeFixture(const std::string& name)
{
    return fixturePath() + "/terrain/shapefile/" + name;
}

// The lines of the oracle's test section whose title line holds title.
std::vector<std::string> oracleSection(const std::string& title)
{
    std::ifstream in(shapeFixture("shapelib_expect1.out"));
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Every line that starts with "Test " opens or closes the section and is itself left out.
        // A missing dump or title gives an empty list, so callers check that they found enough
        // lines before they rely on the comparison.
        if (line.rfind("Test ", 0) == 0) {
            inside = line.find(title) != std::string::npos;
            continue;
        }
        if (inside)
            lines.push_back(line);
    }
    return lines;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // A text of blanks only has no first character to keep and gives an empty string. Otherwise
    // both ends count: " ab " has first 1 and last 2, hence a length of 2.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The check is an EXPECT, since an ASSERT cannot leave a function that returns a value. A layer
// that failed to open is still returned, so callers assert the layer count before they index.
ArcInfRep opened(const std::string& path)
{
    ArcInfRep layer;
    EXPECT_EQ(layer.open(path.c_str()), 1) << path;
    return layer;
}

// After type 66 and version 490 come the corner kind and the number of layers. Each layer gives
// its name, a row of settings, its field names and its shapes: "5\t2\t7" is a shape of type 5 with
// 2 parts and 7 vertices, followed by the part starts 0 and 4. "***" stands for an empty type text
// and "@" for a blank in a value. The Latin-1 literal is split after \xD1 because the "a" that
// follows is a hex digit and would join the escape.
const std::string kTwoLayers = "66\t490\n0\t2\n"
                               "Roads\n0\t255\t2\t1\t1\t1\t0\n2\nKIND\nNAME\n1\n"
                               "3\t1\t2\n0\n10.000000\t20.000000\t0.000000\n30.000000\t40.000000\t0.000000\n"
                               "***\na,b\nMain@Street\n"
                               "Towns\n1\t65280\t1\t0\t0\t1\t1\n1\nNAME\n1\n"
                               "5\t2\t7\n0\t4\n0.000000\t0.000000\t0.000000\n1.000000\t0.000000\t0.000000\n"
                               "1.000000\t1.000000\t0.000000\n0.000000\t0.000000\t0.000000\n"
                               "0.200000\t0.200000\t0.000000\n0.400000\t0.200000\t0.000000\n0.200000\t0.200000\t0.000000\n"
                               "town\n\xD1" "and\xFA\n";

// The second save starts from the file the first one wrote, so a loss that shows only on rereading
// is caught. The first path has no extension and the second has one; both must end in ".geo".
std::pair<std::string, std::string> twoSaves(const TempDir& dir, const std::string& bytes)
{
    writeBytes(dir.file("in.geo"), bytes);
    ArcInfRep first = opened(dir.file("in.geo"));
    EXPECT_EQ(first.save(dir.file("one").c_str()), 1);
    ArcInfRep second = opened(dir.file("one.geo"));
    EXPECT_EQ(second.save(dir.file("two.geo").c_str()), 1);
    return {fileBytes(dir.file("one.geo")), fileBytes(dir.file("two.geo"))};
}

TEST(ArcInfoLayer, GeoFileRoundTripKeepsCommasAndLatin1AlsoUnderAGermanLocale)
{
    TempDir dir;
    const auto [one, two] = twoSaves(dir, kTwoLayers);
    EXPECT_EQ(one, kTwoLayers);
    EXPECT_EQ(two, kTwoLayers);

    ArcInfRep layer = opened(dir.file("one.geo"));
    ASSERT_EQ(layer.layers.size(), 2u);
    const ArcInfLayer& roads = layer.layers[0];
    EXPECT_EQ(roads.fieldNames, (std::vector<std::string>{"KIND", "NAME"}));
    EXPECT_EQ(roads.shapes[0].values.strings(), (std::vector<std::string>{"a,b", "Main Street"}));
    EXPECT_EQ(roads.shapes[0].typeText, "");
    EXPECT_EQ(layer.layers[1].shapes[0].values[0], "\xD1" "and\xFA");
    EXPECT_EQ(layer.layers[1].shapes[0].partStarts, (std::vector<std::int32_t>{0, 4}));
    EXPECT_EQ(layer.lowerLeft.kind, WC_XYZ);
    // The upper corner spans all layers: 30 and 40 come from the end of the road, while the
    // vertices of "Towns" reach no further than 1.
    EXPECT_DOUBLE_EQ(layer.upperRight.x, 30.0);
    EXPECT_DOUBLE_EQ(layer.upperRight.y, 40.0);

    // The name is copied into a string because a later setlocale call may overwrite the storage
    // the returned pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // A locale with a decimal comma would change numbers written or read by the C library's
    // locale-dependent functions. The checks inside twoSaves do not end the test, so the next line
    // restores the old locale even when one fails.
    const auto german = twoSaves(dir, kTwoLayers);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(german.first, kTwoLayers);
    EXPECT_EQ(german.second, kTwoLayers);
}

TEST(ArcInfoLayer, ValuesResizedKeepTheirLeadingValuesEachEndedByANul)
{
    struct Case {
        ArcInfValues values;
        std::size_t count;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"a,b", "", "Main Street"}, 5, {"a,b", "", "Main Street", "", ""}},
        {{"a,b", "", "Main Street"}, 2, {"a,b", ""}},
        {{"a,b", "", "Main Street"}, 3, {"a,b", "", "Main Street"}},
        {{"a,b", "Main Street"}, 0, {}},
        {{}, 2, {"", ""}},
    };
    // Each case is copied, since the loop changes both its values and its expectation.
    for (Case c : cases) {
        c.values.resize(c.count);
        EXPECT_EQ(c.values.strings(), c.expected) << c.count;
        // Adding a value after the resize shows that the end was moved correctly: the three values
        // cut to 2 must become "a,b", "" and "next", with nothing left of "Main Street".
        c.values.push_back("next");
        c.expected.emplace_back("next");
        EXPECT_EQ(c.values.strings(), c.expected) << c.count;
        // Reads the character just after each value, which must be a NUL for code that takes
        // data() as a C string.
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(c.values[i].data()[c.values[i].size()], '\0') << c.count << " value " << i;
        EXPECT_EQ(c.values, ArcInfValues(c.expected)) << c.count;
    }
}

TEST(ArcInfoLayer, QueryPicksALineWithinThePickDistanceAndSkipsHiddenLayers)
{
    TempDir dir;
    writeBytes(dir.file("two.geo"), kTwoLayers);
    ArcInfRep layer = opened(dir.file("two.geo"));
    // The road runs from (10, 20) to (30, 40), so at x = 20 it passes y = 30. The point 0.5 above
    // it is about 0.35 away from the line, inside a pick distance of 1.0 and outside 0.1. Both end
    // vertices are more than 13 away, so the hit has to come from the segment.
    const WCoord nearRoad(20.0, 30.5, 0.0);
    layer.query(nearRoad, 1.0);
    ASSERT_EQ(layer.queryRecord.shapes.size(), 1u);
    EXPECT_EQ(layer.queryRecord.shapes[0], &layer.layers[0].shapes[0]);
    layer.query(nearRoad, 0.1);
    EXPECT_TRUE(layer.queryRecord.shapes.empty());
    // The square of the hidden "Towns" layer.
    layer.query(WCoord(0.5, 0.5, 0.0), 0.0);
    EXPECT_TRUE(layer.queryRecord.shapes.empty());
    // Only the flag changes between the two queries, so the new hit is due to it. A pick distance
    // of 0 is enough because the point lies on the edge from (1, 1) back to (0, 0).
    layer.layers[1].hidden = 0;
    layer.query(WCoord(0.5, 0.5, 0.0), 0.0);
    EXPECT_EQ(layer.queryRecord.shapes.size(), 1u);

    // The query record points at shapes inside its own layer object. A copy must not carry
    // pointers into the source's shapes, so it starts with none, while the queried position is
    // copied.
    const ArcInfRep copy = layer;
    EXPECT_TRUE(copy.queryRecord.shapes.empty());
    EXPECT_DOUBLE_EQ(copy.queryRecord.position.x, 0.5);
}

TEST(ArcInfoLayer, FailedSavesAnswerZeroAndLeaveNoFile)
{
    TempDir dir;
    writeBytes(dir.file("two.geo"), kTwoLayers);
    ArcInfRep layer = opened(dir.file("two.geo"));
    CoastRep coast;
    GuiLogCapture log;
    // The path has no extension, yet the log must name "out.geo" and "out.cst": the message gives
    // the file that was really tried. The missing parent folders must not be created on the way.
    EXPECT_EQ(layer.save(dir.file("no/such/folder/out").c_str()), 0);
    EXPECT_EQ(coast.save(dir.file("no/such/folder/out").c_str(), 1), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
    EXPECT_NE(log.text().find(dir.file("no/such/folder/out.geo")), std::string::npos) << log.text();
    EXPECT_NE(log.text().find(dir.file("no/such/folder/out.cst")), std::string::npos) << log.text();
}

TEST(ArcInfoLayer, TerrainDrawReprojectsTheShownVectorLayersForItsZoom)
{
    TerrainRep terrain;
    terrain.setZoom(2.0f);
    // Both layers get a file name because one without it has nothing shown, as the last part of
    // the test checks.
    terrain.coastline.file = "c.cst";
    terrain.arcInfo.file = "a.geo";
    ArcInfLayer& shapes = terrain.arcInfo.layers.emplace_back();
    ArcInfShp& line = shapes.shapes.emplace_back();
    line.type = 3;
    line.vertices = {{0, 0, 0}, {0.1, 0, 0}, {50, 0, 0}};
    // While the layer is hidden, draw must leave its flat vertices empty, although the coastline's
    // level is already set for the zoom.
    terrain.arcInfo.hidden = 1;
    terrain.draw(1116);
    EXPECT_EQ(terrain.coastline.lod, 10);
    EXPECT_TRUE(line.flat.empty());
    terrain.arcInfo.hidden = 0;
    terrain.draw(1116);
    // Thinned to the pane's pixel: the middle vertex lies within one of the first.
    EXPECT_EQ(line.flat, (std::vector<double>{0, 0, 50, 0}));
    EXPECT_EQ(terrain.arcInfo.lod, 1) << "the manual step stays";
    // A layer without a file has nothing shown: its level stays, so a save keeps its record.
    terrain.coastline.file.clear();
    terrain.setZoom(0.5f);
    terrain.draw(1116);
    EXPECT_EQ(terrain.coastline.lod, 10);
    EXPECT_EQ(terrain.openFlight.lod, 1);
}

TEST(ArcInfoLayer, BrokenGeoFilesAreRefusedAndTheLayerKeepsItsShapes)
{
    // The text up to the shape count, for one layer without fields and with one shape. The cases
    // append the shape, so "5\t1\t9000" claims 9000 vertices that the file cannot hold, and "1\t0"
    // after "5\t2\t3" gives part starts that go back. The cases with a fault before that point
    // bring their whole text.
    const std::string head = "66\t490\n0\t1\nL\n0\t0\t1\t0\t0\t1\t0\n0\n1\n";
    const struct {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"newer version", "66\t491\n0\t0\n", "version 491 is newer"},
        {"a coastline", "57\t490\n0\n", "holds type 57, not 66"},
        {"layers beyond the file", "66\t490\n0\t90\n", "layer count within the file"},
        {"unknown corner kind", "66\t490\n7\t0\n", "corner kind"},
        {"fields beyond the file", "66\t490\n0\t1\nL\n0\t0\t1\t0\t0\t1\t0\n500\nA\n0\n", "field count"},
        {"vertices beyond the file", head + "5\t1\t9000\n0\n", "within the file"},
        {"more parts than vertices", head + "5\t3\t2\n0\t1\t2\n0\t0\t0\n1\t1\t0\n***\n", "parts"},
        {"part start past the vertices", head + "5\t1\t2\n2\n0\t0\t0\n1\t1\t0\n***\n", "parts do not fit"},
        {"part starts going back", head + "5\t2\t3\n1\t0\n0\t0\t0\n1\t1\t0\n2\t2\t0\n***\n", "parts do not fit"},
        {"cut before the type text", head + "1\t0\t1\n0\t0\t0\n", "type text"},
        {"trailing text", kTwoLayers + "x\n", "more follows"},
    };
    TempDir dir;
    writeBytes(dir.file("good.geo"), kTwoLayers);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case opens the good file first, then the broken one over it. A refused open must
        // change neither the two layers nor the file name, so the new content may replace the old
        // only once all of it has been read.
        ArcInfRep layer = opened(dir.file("good.geo"));
        writeBytes(dir.file("bad.geo"), c.bytes);
        GuiLogCapture log;
        EXPECT_EQ(layer.open(dir.file("bad.geo").c_str()), 0);
        EXPECT_EQ(layer.layers.size(), 2u);
        EXPECT_EQ(layer.file, dir.file("good.geo"));
        EXPECT_NE(log.text().find("Cannot load layer: " + dir.file("bad.geo")), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

TEST(ArcInfoLayer, AnnoShapefileMatchesTheShapelibDump)
{
    ArcInfRep layer = opened(shapeFixture("anno.shp"));
    ASSERT_EQ(layer.layers.size(), 1u);
    const ArcInfLayer& anno = layer.layers[0];
    EXPECT_EQ(anno.name, "anno");
    ASSERT_EQ(anno.shapes.size(), 201u);
    EXPECT_EQ(anno.shapes[0].type, 5);
    EXPECT_DOUBLE_EQ(anno.shapes[0].vertices[0].x, 486089.53125);
    EXPECT_DOUBLE_EQ(anno.shapes[0].vertices[0].y, 4764549.5);

    // Every shape the dump lists, with its vertex and part counts, and the file bounds.
    int listed = 0;
    double bounds[4] = {};
    bool fileBounds = false;
    for (const std::string& line : oracleSection("anno.shp")) {
        int index = 0, vertices = 0, parts = 0;
        if (std::sscanf(line.c_str(), "Shape:%d (Polygon)  nVertices=%d, nParts=%d", &index, &vertices, &parts) == 3) {
            // An ASSERT, because the index comes from the dump and is used on the shapes right
            // below.
            ASSERT_LT(index, 201);
            EXPECT_EQ(anno.shapes[index].vertices.size(), static_cast<std::size_t>(vertices)) << index;
            EXPECT_EQ(anno.shapes[index].partStarts.size(), static_cast<std::size_t>(parts)) << index;
            ++listed;
        }
        // The dump puts the bounds on two lines, the lower corner after "File Bounds:" and the
        // upper one after "to". The flag still tells about the previous line here, so it must be
        // set after this check, not before.
        if (fileBounds)
            std::sscanf(line.c_str(), " to (%lf,%lf", &bounds[2], &bounds[3]);
        fileBounds = std::sscanf(line.c_str(), "File Bounds: (%lf,%lf", &bounds[0], &bounds[1]) == 2;
    }
    // Without a lower limit the comparison would pass on an empty section too.
    EXPECT_GT(listed, 10);
    EXPECT_EQ(layer.lowerLeft.kind, WC_XYZ);
    EXPECT_DOUBLE_EQ(layer.lowerLeft.x, bounds[0]);
    EXPECT_DOUBLE_EQ(layer.lowerLeft.y, bounds[1]);
    EXPECT_NEAR(layer.upperRight.x, bounds[2], 1e-6);
    EXPECT_NEAR(layer.upperRight.y, bounds[3], 1e-6);
}

TEST(ArcInfoLayer, PlineShapefileKeepsTheFieldTitlesAndValuesOfTheDbfDump)
{
    std::vector<std::string> titles;
    std::vector<std::string> values;
    bool record0 = false;
    for (const std::string& line : oracleSection("pline.dbf")) {
        const auto title = line.find("Title=`");
        if (title != std::string::npos)
            titles.push_back(line.substr(title + 7, line.find('\'', title) - title - 7));
        // Only the lines between "Record: 0" and the next "Record:" line count. The value starts
        // after the first colon, so further colons stay part of it.
        if (line.rfind("Record:", 0) == 0)
            record0 = line == "Record: 0";
        else if (record0 && line.find(':') != std::string::npos) {
            const std::string value = trimmed(line.substr(line.find(':') + 1));
            values.push_back(value == "(NULL)" ? "" : value);
        }
    }
    ASSERT_EQ(titles.size(), 19u);
    EXPECT_EQ(titles.front(), "FNODE_");
    EXPECT_EQ(titles.back(), "CMPN");

    ArcInfRep layer = opened(shapeFixture("pline.shp"));
    ASSERT_EQ(layer.layers.size(), 1u);
    EXPECT_EQ(layer.layers[0].fieldNames, titles);
    ASSERT_FALSE(layer.layers[0].shapes.empty());
    // The values as the file holds them; the dump prints numbers with the field's decimals.
    const ArcInfShp& first = layer.layers[0].shapes[0];
    ASSERT_EQ(first.values.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        char* end = nullptr;
        const double number = std::strtod(values[i].c_str(), &end);
        // A text counts as a number when strtod uses all of it. Empty texts are excluded first,
        // because strtod stops at their NUL as well and they would pass for numbers. Numbers may
        // differ by 5e-4, half a unit in the third decimal, as the dump rounds them.
        if (!values[i].empty() && *end == '\0')
            EXPECT_NEAR(std::stod(std::string(first.values[i])), number, 5e-4) << titles[i];
        else
            EXPECT_EQ(first.values[i], values[i]) << titles[i];
    }
    // The layer keeps the number as text in the file's own notation, not the 139.45... that a
    // conversion and reprint would give.
    EXPECT_EQ(first.values[4], "1.3945052E+02");
    EXPECT_EQ(first.values[0], "351");
    EXPECT_EQ(first.values[13], "Overhead Primary");
    EXPECT_EQ(first.values[17], "");
}

// A field of a table: its name, kind, width and decimals.
struct TableField {
    const char* name;
    char kind;
    int width;
    int decimals;
};

// A shapefile of points along x, one a record, and its table of the fields, to which the values
// are written; close writes both and answers the ".shp" path.
struct PointFile {
    // The members are initialised in the order of their declaration, so base has to stay declared
    // before the two handles that are created from it. Record 0 lies at (0, 0), record 1 at (1, 0)
    // and so on; the shape number -1 appends.
    PointFile(const TempDir& dir, const char* name, int points, std::initializer_list<TableField> fields)
        : base(dir.file(name)), shp(SHPCreate(base.c_str(), SHPT_POINT)), dbf(DBFCreate(base.c_str()))
    {
        for (const TableField& field : fields)
            DBFAddNativeFieldType(dbf, field.name, field.kind, field.width, field.decimals);
        for (int record = 0; record < points; ++record) {
            const double x = record;
            const double y = 0.0;
            SHPObject* point = SHPCreateSimpleObject(SHPT_POINT, 1, &x, &y, nullptr);
            SHPWriteObject(shp, -1, point);
            SHPDestroyObject(point);
        }
    }
    // No destructor closes the handles, so each user calls this once, and before reading the
    // files: shapelib may hold back records and headers until then. The handles are dead
    // afterwards, while base can still be used.
    std::string close()
    {
        DBFClose(dbf);
        SHPClose(shp);
        return base + ".shp";
    }

    std::string base;
    SHPHandle shp;
    DBFHandle dbf;
};

// The values of each shape of the shapefile opened as a layer; none unless it gives one layer.
std::vector<std::vector<std::string>> valuesOf(const std::string& path)
{
    ArcInfRep layer = opened(path);
    std::vector<std::vector<std::string>> values;
    // A failed open leaves no layer and gives an empty list, which then fails the caller's
    // comparison.
    if (layer.layers.size() == 1)
        for (const ArcInfShp& shape : layer.layers[0].shapes)
            values.push_back(shape.values.strings());
    return values;
}

// Points with a text, a number, a date and a logical field, each field null in one record.
std::string writeNullValues(const TempDir& dir)
{
    PointFile file(dir, "nulls", 2,
                   {{"NAME", 'C', 12, 0}, {"COUNT", 'N', 6, 0}, {"SEEN", 'D', 8, 0}, {"OPEN", 'L', 1, 0}});
    DBFHandle dbf = file.dbf;
    DBFWriteStringAttribute(dbf, 0, 0, "Harbour");
    DBFWriteIntegerAttribute(dbf, 0, 1, 42);
    char date[] = "20200517";
    DBFWriteAttributeDirectly(dbf, 0, 2, date);
    DBFWriteLogicalAttribute(dbf, 0, 3, 'T');
    // Shapelib marks a null differently by kind, for instance with stars in a number and a
    // question mark in a logical field, so each kind needs its own check.
    for (int field = 0; field < 4; ++field)
        DBFWriteNULLAttribute(dbf, 1, field);
    return file.close();
}

TEST(ArcInfoLayer, ANullValueOfAnyFieldKindReadsEmpty)
{
    TempDir dir;
    EXPECT_EQ(valuesOf(writeNullValues(dir)),
              (std::vector<std::vector<std::string>>{{"Harbour", "42", "20200517", "T"}, {"", "", "", ""}}));
}

// Values as they lie in the table: blanks around them, short and longer than a word, a NUL inside
// one (put in after the write, which would stop there), numbers of stars.
std::string writeRawValues(const TempDir& dir)
{
    PointFile file(dir, "raw", 3,
                   {{"NAME", 'C', 8, 0}, {"COUNT", 'N', 6, 0}, {"SHARE", 'F', 6, 2}, {"NOTE", 'C', 21, 0}});
    // Every text fills the width of its field, 8, 6, 6 and 21 characters, so the bytes reach the
    // table with their blanks in place. Only the outer blanks may go: "two  words here" keeps the
    // two in its middle.
    const char* const records[][4] = {
        {" Quay   ", "    42", "  0.50", "   two  words here   "},
        {"ab#cd   ", "******", "**.**", "                  ab "},
        {"        ", "      ", "   *.*", "x                    "},
    };
    for (int record = 0; record < 3; ++record)
        for (int field = 0; field < 4; ++field) {
            std::string value = records[record][field];
            DBFWriteAttributeDirectly(file.dbf, record, field, value.data());
        }
    const std::string path = file.close();
    std::string table = fileBytes(file.base + ".dbf");
    // The "#" two characters into "ab#cd" becomes the NUL. The length of the table does not
    // change, so the records keep their places, and the value must read "ab".
    table[table.find("ab#cd") + 2] = '\0';
    writeBytes(file.base + ".dbf", table);
    return path;
}

TEST(ArcInfoLayer, AValueReadsWithoutItsBlanksUpToANulAndStarsReadEmpty)
{
    TempDir dir;
    EXPECT_EQ(valuesOf(writeRawValues(dir)),
              (std::vector<std::vector<std::string>>{
                  {"Quay", "42", "0.50", "two  words here"}, {"ab", "", "", "ab"}, {"", "", "", "x"}}));
}

class MexicoStates : public ::testing::Test {
protected:
    // Opened anew for each test, so a test may prune, hide or recolour the shapes without touching
    // the next one.
    ArcInfRep layer = opened(shapeFixture("mexico/states.shp"));

    // Finds a state by its third value, the NAME column. The pointer leads into the layer's own
    // list and must not be used after prune has changed that list.
    const ArcInfShp* named(const std::string& name) const
    {
        for (const ArcInfShp& shape : layer.layers[0].shapes)
            if (shape.values[2] == name)
                return &shape;
        return nullptr;
    }
};

TEST_F(MexicoStates, GeodeticCornersNamesAndColour)
{
    ASSERT_EQ(layer.layers.size(), 1u);
    ArcInfLayer& states = layer.layers[0];
    ASSERT_EQ(states.shapes.size(), 32u);
    EXPECT_EQ(states.fieldNames, (std::vector<std::string>{"AREA", "CODE", "NAME"}));
    for (const WCoord* corners : {&layer.lowerLeft, &states.lowerLeft})
        EXPECT_EQ(corners->kind, WC_LLA);
    // In WC_LLA coordinates x is the latitude and y the longitude, both in degrees: Mexico lies
    // between 14.55 and 32.72 north and between 117.12 and 86.74 west.
    EXPECT_NEAR(layer.lowerLeft.x, 14.5505, 1e-4);
    EXPECT_NEAR(layer.lowerLeft.y, -117.1224, 1e-4);
    EXPECT_NEAR(layer.upperRight.x, 32.7208, 1e-4);
    EXPECT_NEAR(layer.upperRight.y, -86.7350, 1e-4);

    // nameIndex counts the fields from 1, so 3 takes values[2].
    states.nameIndex = 3;
    states.refresh();
    for (const ArcInfShp& shape : states.shapes)
        EXPECT_EQ(shape.name, shape.values[2]);
    EXPECT_EQ(states.shapes[23].name, "Chihuahua");
    EXPECT_FALSE(states.shapes[23].flat.empty());

    // The lowest byte of the colour is red, so 0x0000FF gives the components 1, 0, 0.
    states.setColor(0x0000FF);
    for (const ArcInfShp& shape : states.shapes) {
        EXPECT_EQ(shape.color[0], 1.0f);
        EXPECT_EQ(shape.color[1], 0.0f);
        EXPECT_EQ(shape.color[2], 0.0f);
    }
    states.selectAll();
    EXPECT_EQ(states.shapes[5].selected, 1);
    states.deselectAll();
    EXPECT_EQ(states.shapes[5].selected, 0);
}

TEST_F(MexicoStates, QueryFindsTheStateUnderThePoint)
{
    const WCoord chihuahuaCity(WC_LLA, 28.6, -106.1, 0.0);
    layer.query(chihuahuaCity, 0.0);
    ASSERT_EQ(layer.queryRecord.shapes.size(), 1u);
    EXPECT_EQ(layer.queryRecord.shapes[0], named("Chihuahua"));
    EXPECT_DOUBLE_EQ(layer.queryRecord.position.x, 28.6);

    // The same point in flat coordinates must find the state as well: a query takes either kind.
    WCoord flat = chihuahuaCity;
    flat.convert(WC_XYZ);
    layer.query(flat, 0.0);
    EXPECT_EQ(layer.queryRecord.shapes.size(), 1u);

    // The longitude -140 lies far west of the layer's edge at -117.12, so a miss must also clear
    // the hit of the query before.
    layer.query(WCoord(WC_LLA, 0.0, -140.0, 0.0), 0.0);
    EXPECT_TRUE(layer.queryRecord.shapes.empty());
    layer.layers[0].hidden = 1;
    layer.query(chihuahuaCity, 0.0);
    EXPECT_TRUE(layer.queryRecord.shapes.empty());
}

TEST_F(MexicoStates, LodAndPruneToTheNorthernHalf)
{
    // Levels are held within 1 to 100, and the value so limited is handed on to each layer.
    layer.setLod(150);
    EXPECT_EQ(layer.lod, 100);
    EXPECT_EQ(layer.layers[0].lod, 100);
    layer.setLod(-3);
    EXPECT_EQ(layer.layers[0].lod, 1);
    // The manual LOD keeps every n-th vertex of a part, its last too.
    layer.autoLod = 0;
    layer.setLod(55);
    layer.reproject(1000.0);
    const ArcInfShp& chihuahua = *named("Chihuahua");
    ASSERT_EQ(chihuahua.partCount(), 1u);
    // With n vertices the kept ones are 0, 55, 110 and so on, plus the last if the step misses it.
    // For n = 112, 111 / 55 + 1 gives 3, and the remainder 1 adds vertex 111, so 4 are kept. The
    // flat list holds two numbers a vertex, and the single part means just one last vertex to add.
    EXPECT_EQ(chihuahua.flat.size() / 2, (chihuahua.vertices.size() - 1) / 55 + 1 + ((chihuahua.vertices.size() - 1) % 55 != 0));

    // About 23.64 degrees north, halfway between the lower and upper corners.
    const double middle = (layer.lowerLeft.x + layer.upperRight.x) / 2.0;
    // Fills the query record with Chihuahua first. Although that state is kept, prune has to empty
    // the record, since its pointers lead into the list being changed.
    layer.query(WCoord(WC_LLA, 28.6, -106.1, 0.0), 0.0);
    layer.prune(WCoord(WC_LLA, middle, -118.0, 0.0), WCoord(WC_LLA, 33.0, -86.0, 0.0));
    EXPECT_TRUE(layer.queryRecord.shapes.empty());
    const auto& kept = layer.layers[0].shapes;
    EXPECT_LT(kept.size(), 32u);
    EXPECT_GT(kept.size(), 5u);
    EXPECT_NE(named("Chihuahua"), nullptr);
    EXPECT_EQ(named("Oaxaca"), nullptr);
    EXPECT_EQ(named("Chiapas"), nullptr);
    for (const ArcInfShp& shape : kept)
        EXPECT_GE(shape.bounds().y1, middle);
    // The corners follow the shapes that remain: the southern edge may move north, but the
    // northern one stays, as the northernmost state is kept.
    EXPECT_GE(layer.lowerLeft.x, 14.5505);
    EXPECT_NEAR(layer.upperRight.x, 32.7208, 1e-4);
}

// A copy of the fixture's ".shp", ".shx" and ".dbf" in dir under the name, the ".shp" changed.
std::string brokenCopy(const TempDir& dir, const std::string& fixture, const std::string& name,
                       const std::function<void(std::string&)>& change)
{
    // The index and the table are copied unchanged, so they still describe the undamaged file.
    // copy_file fails if the target exists, hence a new name for each copy in the same folder.
    for (const char* ext : {".shx", ".dbf"})
        std::filesystem::copy_file(shapeFixture(fixture + ext), dir.file(name + ext));
    std::string shp = fileBytes(shapeFixture(fixture + ".shp"));
    change(shp);
    writeBytes(dir.file(name + ".shp"), shp);
    return dir.file(name + ".shp");
}

// The offset of record i in the ".shp", from the index.
std::size_t recordOffset(const std::string& fixture, int i)
{
    const std::string shx = fileBytes(shapeFixture(fixture + ".shx"));
    // An index has a header of 100 bytes and then 8 bytes a record, the first 4 being the offset,
    // high byte first, in 16-bit words. The bytes 0, 0, 0, 50 mean 50 words, or byte 100, where
    // the first record starts. They are read as unsigned so that values from 128 up do not turn
    // negative.
    const auto* at = reinterpret_cast<const unsigned char*>(shx.data()) + 100 + 8 * i;
    return 2 * ((std::size_t{at[0]} << 24) | (std::size_t{at[1]} << 16) | (std::size_t{at[2]} << 8) | at[3]);
}

TEST(ArcInfoLayer, BrokenShapefilesAreCheckedBeforeUse)
{
    TempDir dir;
    // Record 4 is the fifth. Of its bytes 20 remain, the 8 of the record header and 12 of the
    // shape, while the index goes on listing all 201 records.
    const std::string cut = brokenCopy(dir, "anno", "cut", [](std::string& shp) { shp.resize(recordOffset("anno", 4) + 20); });
    const std::string overfull = brokenCopy(dir, "anno", "overfull", [](std::string& shp) {
        const std::uint32_t points = 1000;
        // The vertex count of a polygon lies 48 bytes into its record: 8 of record header, 4 of
        // type, 32 of bounds and 4 of part count come before it.
        std::memcpy(shp.data() + recordOffset("anno", 0) + 48, &points, 4);
    });
    for (const char* ext : {".shp", ".dbf"})
        std::filesystem::copy_file(shapeFixture(std::string("latin1") + ext), dir.file(std::string("latin1") + ext));
    for (const char* ext : {".shp", ".shx"})
        std::filesystem::copy_file(shapeFixture(std::string("mexico/states") + ext), dir.file(std::string("nodbf") + ext));
    // This fixture is copied without an index, so shapelib rebuilds one from the ".shp" before the
    // layer is opened.
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    ASSERT_EQ(SHPRestoreSHX(dir.file("latin1.shp").c_str(), "rb", &hooks), 1);
    // An index of the first 6 of the 201 records, its header's length in 16-bit words.
    for (const char* ext : {".shp", ".dbf"})
        std::filesystem::copy_file(shapeFixture(std::string("anno") + ext), dir.file(std::string("short") + ext));
    std::string shx = fileBytes(shapeFixture("anno.shx")).substr(0, 100 + 6 * 8);
    // The length field takes bytes 24 to 27, high byte first. The shortened index has 100 + 48 =
    // 148 bytes, or 74 words, which fits in the last byte, so the other three are zero.
    shx[24] = shx[25] = shx[26] = 0;
    shx[27] = static_cast<char>(shx.size() / 2);
    writeBytes(dir.file("short.shx"), shx);

    const struct {
        const char* what;
        std::string path;
        int read;
        std::size_t shapes;
        const char* logged;
    } cases[] = {
        {"NULL shapes skipped", shapeFixture("csah.shp"), 1, 100, ""},
        {"a byte past the header's length", shapeFixture("corrupt_too_long.shp"), 1, 10, "past the length its header gives (1 bytes more)"},
        {"cut inside the 5th record", cut, 0, 0, "shorter than its header"},
        {"more vertices than the record holds", overfull, 0, 0, "cannot read shape 0"},
        {"Latin-1 texts", dir.file("latin1.shp"), 1, 1, ""},
        {"no attribute table", dir.file("nodbf.shp"), 1, 32, "no attribute table read"},
        {"an index shorter than the file", dir.file("short.shp"), 1, 6,
         "short.shp: the index lists 6 shapes but the file holds 201; only the listed ones are read\n"},
        {"no such file", dir.file("missing.shp"), 0, 0, "cannot open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GuiLogCapture log;
        ArcInfRep layer;
        EXPECT_EQ(layer.open(c.path.c_str()), c.read);
        EXPECT_EQ(layer.layers.empty() ? 0 : layer.layers[0].shapes.size(), c.shapes);
        // An empty expected text is found at 0 in any log, so those cases check nothing about the
        // messages. The search for a second occurrence below leaves them out for the same reason.
        const std::size_t at = log.text().find(c.logged);
        EXPECT_NE(at, std::string::npos) << log.text();
        if (*c.logged) {
            EXPECT_EQ(log.text().find(c.logged, at + 1), std::string::npos) << "logged once: " << log.text();
        }
        if (!c.read) {
            EXPECT_NE(log.text().find("Cannot load layer: " + c.path), std::string::npos) << log.text();
        }
    }

    ArcInfRep latin = opened(dir.file("latin1.shp"));
    const ArcInfLayer& only = latin.layers[0];
    ASSERT_EQ(only.fieldNames, (std::vector<std::string>{"id", "Name"}));
    EXPECT_EQ(only.shapes[0].values[0], "2");
    // The Latin-1 bytes stay as they are, one a character, and are not turned into UTF-8.
    EXPECT_EQ(only.shapes[0].values[1], "\xD1" "and\xFA");
}

TEST(ArcInfoLayer, BareNameLiesInTheDataFoldersArcInfoAndSaveWritesTheOwnFile)
{
    SharedFolder data;
    const std::string dir = std::string(getDataDir()) + "/arcinfo";
    std::filesystem::create_directories(dir);
    for (const char* ext : {".shp", ".shx", ".dbf"})
        std::filesystem::copy_file(shapeFixture(std::string("mexico/states") + ext), dir + "/states" + ext);
    ArcInfRep layer;
    ASSERT_EQ(layer.open("states.shp"), 1);
    // The layer keeps the bare name it was given, not the full path it was found under.
    EXPECT_EQ(layer.file, "states.shp");
    // The new name has no extension and no folder, and save is called without a path. That the
    // layer then opens as "mexico.geo" shows that saving and opening resolve a bare name alike.
    layer.file = "mexico";
    EXPECT_EQ(layer.save(), 1);
    ArcInfRep again;
    ASSERT_EQ(again.open("mexico.geo"), 1);
    EXPECT_EQ(again.layers[0].shapes.size(), 32u);
    EXPECT_EQ(again.layers[0].shapes[31].values[2], "Veracruz-Llave");
    EXPECT_EQ(again.lowerLeft.kind, WC_LLA);
    EXPECT_NEAR(again.upperRight.y, -86.7350, 1e-4);

    again.close();
    EXPECT_TRUE(again.layers.empty());
    EXPECT_TRUE(again.file.empty());
    // A closed layer has no file name left; saving it answers 1, not the 0 of a failed write.
    EXPECT_EQ(again.save(), 1);
}

} // namespace
