/*
 * Reads SVG drawings into map sets and checks what is then done with those sets: saving, loading,
 * moving, resizing, pruning and projecting to the screen. Many tests build a drawing in memory
 * with svgOf and read it with drawing; others send fixture files through addLayer, or save and
 * open maps in a temporary folder. SVG's y runs down and the map's y runs up, so with the default
 * viewBox of 100 by 100 a y of 10 is expected at 90. Where whole sets are compared, it is by the
 * bytes they save.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "EditedBytes.h"
#include "TestFiles.h"
#include "core/ProgressRecorder.h"
#include "core/Str.h"
#include "terrain/SvgReader.h"
#include "terrain/TerrainLayers.h"
#include "terrain/TerrainRep.h"
#include "tests/database/TestSupport.h"

namespace {

// Ends in a slash, so a bare file name can be appended to it.
const std::string kFixtures = fixturePath() + "/terrain/svg/";

std::string svgOf(const std::string& body, const char* frame = "viewBox=\"0 0 100 100\"")
{
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + frame + ">\n" + body + "\n</svg>\n";
}

// The drawing's set, its lower-left corner at (x, y).
SvgMapSet drawing(const std::string& svg, double x = 0.0, double y = 0.0)
{
    SvgMapSet set;
    std::string reason;
    // The path names no real file: the bytes come from memory. It gives the name used in log lines
    // and the folder that relative image names are joined to. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    EXPECT_TRUE(readSvgBytes(svg.data(), svg.size(), "/maps/drawing.svg", x, y, set, reason)) << reason;
    return set;
}

// The set as the bytes it saves, which serves as its equality: two sets count as the same when
// these strings match.
std::string saved(const SvgMapSet& set)
{
    FILE* out = std::tmpfile();
    EXPECT_TRUE(set.save(out));
    // The bytes must be taken before fclose, because a tmpfile is deleted when it is closed.
    const std::string bytes = streamBytes(out);
    std::fclose(out);
    return bytes;
}

// The parameter is a copy, so the conversion leaves the caller's position in its own kind.
WCoord flatOf(WCoord position)
{
    position.convert(WC_XYZ);
    return position;
}

// Compares x and y within a millionth; the height is not looked at.
void expectAt(const WCoord& position, double x, double y)
{
    EXPECT_NEAR(position.x, x, 1e-6);
    EXPECT_NEAR(position.y, y, 1e-6);
}

// GoogleTest builds a new fixture object for each test, so no test sees files that another one
// wrote into its folder.
class SvgMapTest : public ::testing::Test {
protected:
    std::string file(const std::string& name, const std::string& bytes) const
    {
        writeBytes(dir_.file(name), bytes);
        return dir_.file(name);
    }
    std::string path(const std::string& name) const { return dir_.file(name); }
    const std::string& folder() const { return dir_.path(); }

private:
    TempDir dir_;
};

// The saved text must not depend on the C locale. Under a German one printf writes 2,500000 and
// strtod stops at a decimal point, so number code that followed the locale would change the file
// or fail to read it back. The same round trip therefore runs in both locales and the two files
// are compared.
TEST_F(SvgMapTest, SavedSetsReadBackAndSaveTheSameBytesAlsoUnderAGermanLocale)
{
    auto roundTrip = [&](const std::string& first, const std::string& second) {
        SvgMapRep map;
        EXPECT_EQ(map.addLayer((kFixtures + "shapes.svg").c_str(), WCoord(1000.0, 2000.0, 0.0)), 1);
        EXPECT_EQ(map.addLayer((kFixtures + "harbour.svg").c_str(), WCoord(0.0, 0.0, 0.0)), 1);
        // Values other than the defaults go into the second set, so that a flag or scale lost on
        // the way shows up in the bytes.
        map.sets[1].hidden = 1;
        map.sets[1].symbolScale = 2.5f;
        // A name without an extension gets .vgm added; the second save below passes the full name
        // and it is not extended again.
        EXPECT_EQ(map.save(path(first).c_str()), 1);
        SvgMapRep reread;
        EXPECT_EQ(reread.open(path(first + ".vgm").c_str()), 1);
        EXPECT_EQ(reread.file, path(first + ".vgm"));
        EXPECT_EQ(reread.sets.size(), 2u);
        EXPECT_EQ(reread.save(path(second + ".vgm").c_str()), 1);
        EXPECT_EQ(fileBytes(path(second + ".vgm")), fileBytes(path(first + ".vgm")));
        return fileBytes(path(first + ".vgm"));
    };
    const std::string plain = roundTrip("v", "w");
    // The file begins with its kind and version, then the number of sets, then the first set's
    // name and its hidden flag and symbol scale.
    EXPECT_EQ(plain.rfind("137\t490\n2\nshapes\n0\t1.000000\n", 0), 0u) << plain.substr(0, 60);
    EXPECT_NE(plain.find("harbour\n1\t2.500000\n"), std::string::npos);
    // A blank inside a text is written as @.
    EXPECT_NE(plain.find("Harbour@entrance\n"), std::string::npos);

    // setlocale returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the locale changes.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A setlocale that fails leaves the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const std::string german = roundTrip("g", "h");
    // The locale belongs to the whole process and is put back before the comparison, so later
    // tests run under the one they expect.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(german, plain);
}

TEST_F(SvgMapTest, AnEmptyNameSavesNothingAndABareNameLiesUnderTheDataFoldersSvgMaps)
{
    SvgMapDb map;
    EXPECT_EQ(map.save(""), 0);
    EXPECT_EQ(map.save(nullptr), 0);
    {
        // The variable holds for this block. The global strings are freed after it is set and
        // again after the block, so none built from the temporary folder outlives the test.
        EnvironmentValue data("BRINDLEX_DATA", folder().c_str());
        freeGlobalStrings();
        EXPECT_EQ(svgMapPath("harbour.vgm"), path("SvgMaps/harbour.vgm"));
        // Until now neither folder existed and the answer was SvgMaps. Once a folder named SvgMap
        // exists, that one is taken, while an absolute path is returned unchanged.
        std::filesystem::create_directories(path("SvgMap"));
        EXPECT_EQ(svgMapPath("harbour.vgm"), path("SvgMap/harbour.vgm"));
        EXPECT_EQ(svgMapPath("/x/harbour.vgm"), "/x/harbour.vgm");
        EXPECT_EQ(map.save("harbour"), 1);
    }
    freeGlobalStrings();
    // A map without sets is still saved as a valid file: the header and a count of 0.
    EXPECT_EQ(fileBytes(path("SvgMap/harbour.vgm")), "137\t490\n0\n");
}

// A failed open must be all or nothing: the sets and the file name from the earlier open stay as
// they were.
TEST_F(SvgMapTest, ABrokenOrNewerVgmFileIsRefusedAndTheLayerKeepsItsSets)
{
    SvgMapRep good;
    ASSERT_EQ(good.addLayer((kFixtures + "harbour.svg").c_str(), WCoord(0.0, 0.0, 0.0)), 1);
    ASSERT_EQ(good.addLayer((kFixtures + "shapes.svg").c_str(), WCoord(0.0, 0.0, 0.0)), 1);
    ASSERT_EQ(good.save(path("good").c_str()), 1);
    const std::string bytes = fileBytes(path("good.vgm"));
    // Each broken file is the good one with a single edit, so that edit is what the refusal has to
    // come from.
    auto replaced = [&](const std::string& from, const std::string& to) { return replacedOnce(bytes, from, to); };
    // The counts are tried far too high and also just one too high: 3 sets announced where 2 are
    // written must fail as surely as 99999. Bytes left over after the last set are refused too.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"newer version", replaced("137\t490\n", "137\t491\n")},
        {"another kind", replaced("137\t490\n", "136\t490\n")},
        {"sets beyond the file", replaced("137\t490\n2\n", "137\t490\n99999\n")},
        {"one set more than written", replaced("137\t490\n2\n", "137\t490\n3\n")},
        {"points beyond the file", replaced("\n3\n", "\n40000\n")},
        {"a point that is no number", replaced("25.000000", "x")},
        {"cut inside a set", bytes.substr(0, bytes.size() / 2)},
        {"trailing garbage", bytes + "junk\n"},
    };
    for (const auto& c : cases) {
        SvgMapRep map;
        ASSERT_EQ(map.open(path("good.vgm").c_str()), 1);
        // The capture starts after the good file is open, so it holds what the bad one logs.
        GuiLogCapture log;
        EXPECT_EQ(map.open(file("bad.vgm", c.bytes).c_str()), 0) << c.name;
        EXPECT_EQ(map.sets.size(), 2u) << c.name;
        EXPECT_EQ(map.file, path("good.vgm")) << c.name;
        EXPECT_NE(log.text().find("Cannot load layer: " + path("bad.vgm")), std::string::npos) << c.name << log.text();
    }
}

// The fixture has one shape of each kind, placed with its origin at 1000, 2000.
TEST_F(SvgMapTest, EveryShapeKindIsReadOverSeveralLinesAndPlacedAtTheOrigin)
{
    SvgMapDb map;
    ASSERT_EQ(map.addLayer((kFixtures + "shapes.svg").c_str(), WCoord(1000.0, 2000.0, 0.0)), 1);
    const SvgMapSet& set = map.sets.at(0);
    EXPECT_EQ(set.name, "shapes");
    for (int kind = 0; kind < kSvgKinds; ++kind)
        EXPECT_EQ(set.countOf(kind), 1) << kind;
    // There are nine kinds, 0 to 8. A kind outside that range counts as 0 instead of indexing past
    // the shapes.
    EXPECT_EQ(set.countOf(9), 0);
    EXPECT_EQ(set.countOf(-1), 0);

    const SvgShape& rect = set.shapes[kSvgRect][0];
    // A rectangle is kept as its lower left corner, width and height. From 2090 with a height of
    // 10 it reaches 2100, which is the top of the set's box checked below.
    EXPECT_EQ(rect.values, (std::vector<double>{1010.0, 2090.0, 20.0, 10.0}));
    EXPECT_EQ(rect.stroke, 0x0000FF);
    EXPECT_EQ(rect.fill, 0x00FF00);
    // A paint is a three-byte integer, so -1 lies outside the colours and cannot be mistaken for
    // black, which is 0.
    EXPECT_EQ(set.shapes[kSvgPolygon][0].fill, -1);
    EXPECT_EQ(set.shapes[kSvgCircle][0].fill, 0xFF0000);
    EXPECT_EQ(set.shapes[kSvgCircle][0].stroke, -1);
    // Stroke widths take units like other lengths: 18.897638 is 5 * 96 / 25.4, or 5 mm at 96 units
    // an inch.
    EXPECT_NEAR(set.shapes[kSvgLine][0].strokeWidth, 18.897638, 1e-5);
    const SvgShape& path = set.shapes[kSvgPath][0];
    // Points are stored flat as x, y pairs. One curve gives its start and 16 segment ends, so 17
    // points fill 34 numbers and the last pair sits at 32 and 33.
    ASSERT_EQ(path.points.size(), 2u * 17);
    EXPECT_EQ(path.points[0], 1070.0);
    EXPECT_EQ(path.points[1], 2040.0);
    EXPECT_NEAR(path.points[32], 1100.0, 1e-9);
    EXPECT_NEAR(path.points[33], 2040.0, 1e-9);
    const SvgShape& text = set.shapes[kSvgText][0];
    EXPECT_EQ(text.text, "Harbour entrance");
    // A text keeps the x and y of its anchor and its font size.
    EXPECT_EQ(text.values, (std::vector<double>{1015.0, 2020.0, 10.0}));
    EXPECT_EQ(set.shapes[kSvgImage][0].text, kFixtures + "pic.png");
    // When x and y are lists, the first entry of each places the whole text: 4 and 100 - 7 = 93.
    // Without a font size the text takes 16.
    const SvgMapSet placed = drawing(svgOf("<text x=\"4 5 6\" y=\"7,7,7\">abc</text>"));
    ASSERT_EQ(placed.countOf(kSvgText), 1);
    EXPECT_EQ(placed.shapes[kSvgText][0].values, (std::vector<double>{4.0, 93.0, 16.0}));
    // The box hugs the shapes and does not start at the origin: the lowest x and y found are 1010
    // and 2005. The map's own corner equals the set's, since it is the sole one.
    expectAt(set.lowerLeft, 1010.0, 2005.0);
    expectAt(set.upperRight, 1100.0, 2100.0);
    expectAt(map.lowerLeft, 1010.0, 2005.0);
}

// A set's coordinates are flat, so an origin in latitude and longitude has to be converted before
// shapes are placed on it.
TEST_F(SvgMapTest, AGeodeticOriginPlacesTheSetAtItsFlatValueAndAnUnknownOneAtZero)
{
    SvgMapDb map;
    const WCoord geodetic(WC_LLA, 45.0, 7.0, 0.0);
    ASSERT_EQ(map.addLayer((kFixtures + "harbour.svg").c_str(), geodetic), 1);
    WCoord unknown(kSvgUnknownOrigin);
    // The stray x shows that an unknown origin counts as zero whatever its coordinates hold.
    unknown.x = 500.0;
    ASSERT_EQ(map.addLayer((kFixtures + "harbour.svg").c_str(), unknown), 1);
    const WCoord flat = flatOf(geodetic);
    expectAt(map.sets[0].lowerLeft, flat.x, flat.y);
    expectAt(map.sets[1].lowerLeft, 0.0, 0.0);
    // The sides stay 50 by 20 in flat units, so the geodetic origin moves the drawing without
    // stretching it.
    EXPECT_NEAR(map.sets[0].getWidth(), 50.0f, 1e-3);
    EXPECT_NEAR(map.sets[0].getHeight(), 20.0f, 1e-3);
}

TEST_F(SvgMapTest, TransformsNestAndComposeInTheirOrder)
{
    // A list applies from right to left: translate(10) , scale(2) takes 10, 10 to 20, 20 and then
    // to 30, 20. With y running down, rotate(90) takes 10, 10 to -10, 10, and about the centre 10,
    // 0 it takes it to 0, 0.
    const struct {
        const char* body;
        double x, y;  // the line's end (10, 10) in user units
    } cases[] = {
        {"transform=\"translate(5,7)\"", 15, 17},
        {"transform=\"translate(5)\"", 15, 10},
        {"transform=\"scale(2,3)\"", 20, 30},
        {"transform=\"scale(2)\"", 20, 20},
        {"transform=\"rotate(90)\"", -10, 10},
        {"transform=\"rotate(90 10 0)\"", 0, 0},
        {"transform=\"skewX(45)\"", 20, 10},
        {"transform=\"skewY(45)\"", 10, 20},
        {"transform=\"matrix(1 0 0 1 3 4)\"", 13, 14},
        {"transform=\"translate(10) , scale(2)\"", 30, 20},
    };
    for (const auto& c : cases) {
        // The transform is tried on the line itself and on an outer group with a plain group in
        // between; both must give the same point.
        for (bool grouped : {false, true}) {
            const std::string line = "<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"10\" ";
            const std::string body = grouped ? std::string("<g ") + c.body + "><g>" + line + "/></g></g>"
                                             : line + c.body + "/>";
            const SvgMapSet set = drawing(svgOf(body));
            ASSERT_EQ(set.countOf(kSvgLine), 1) << c.body;
            EXPECT_NEAR(set.shapes[kSvgLine][0].values[2], c.x, 1e-9) << c.body;
            EXPECT_NEAR(set.shapes[kSvgLine][0].values[3], 100.0 - c.y, 1e-9) << c.body;
        }
    }
    // The line's own scale applies before the group's translate: 10 becomes 20 and then 21. The
    // other order would give 22.
    const SvgMapSet nested = drawing(svgOf("<g transform=\"translate(1,1)\">"
                                           "<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"10\" "
                                           "transform=\"scale(2)\"/></g>"));
    EXPECT_NEAR(nested.shapes[kSvgLine][0].values[2], 21.0, 1e-9);
    EXPECT_NEAR(nested.shapes[kSvgLine][0].values[3], 79.0, 1e-9);
    // A turned rectangle no longer fits a corner, a width and a height, so it becomes a polygon of
    // four corners, which is 8 numbers.
    const SvgMapSet turned = drawing(svgOf("<rect width=\"10\" height=\"5\" transform=\"rotate(30)\"/>"));
    EXPECT_EQ(turned.countOf(kSvgRect), 0);
    ASSERT_EQ(turned.countOf(kSvgPolygon), 1);
    EXPECT_EQ(turned.shapes[kSvgPolygon][0].points.size(), 8u);
}

TEST_F(SvgMapTest, LengthsTakeTheirUnitsAtNinetySixPerInch)
{
    // These are one inch written in different units, the last with blanks around it: 72 points, 6
    // picas, 25.4 mm and 2.54 cm all come to 96.
    for (const char* length : {"96", "96px", "1in", "72pt", "6pc", "25.4mm", "2.54cm", " 1in "}) {
        const SvgMapSet set = drawing(svgOf(std::string("<line x1=\"0\" y1=\"0\" x2=\"") + length + "\" y2=\"0\"/>"));
        ASSERT_EQ(set.countOf(kSvgLine), 1) << length;
        EXPECT_NEAR(set.shapes[kSvgLine][0].values[2], 96.0, 1e-9) << length;
    }
    // Without a viewBox the height attribute sets the line that y is flipped about: 1in is 96, so
    // y 0 lands at 96 and 0.5in at 96 - 48 = 48.
    const SvgMapSet tall = drawing(svgOf("<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"0.5in\"/>", "height=\"1in\""));
    EXPECT_NEAR(tall.shapes[kSvgLine][0].values[1], 96.0, 1e-9);
    EXPECT_NEAR(tall.shapes[kSvgLine][0].values[3], 48.0, 1e-9);
}

// A path is flattened while it is read: a straight command adds one point, a curve or arc adds 16,
// and Z adds the start again.
TEST_F(SvgMapTest, PathCommandsBecomePolylinesWithSixteenSegmentsACurve)
{
    const struct {
        const char* d;
        size_t points;
        double x, y;  // the last point in user units
    } cases[] = {
        {"M0 0 L10 0 H20 V10 Z", 5, 0, 0},
        {"m0 0 l10 0 h10 v10 z", 5, 0, 0},
        {"M0 0 C0 10 10 10 10 0", 17, 10, 0},
        {"M0 0 c0 10 10 10 10 0 s10 -10 10 0", 33, 20, 0},
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", 33, 20, 0},
        {"M0 0 Q5 10 10 0 T20 0", 33, 20, 0},
        {"M0 0 q5 10 10 0 t10 0", 33, 20, 0},
        {"M0 0 A5 5 0 0 1 10 0", 17, 10, 0},
        {"M0 0 a5 5 0 1 0 10 0", 17, 10, 0},
        {"M0 0 10 0 20 5", 3, 20, 5},
        {"m1 1 10 0", 2, 11, 1},
        {"M0,0L10-5.5.5.5", 3, 0.5, 0.5},
        {"M0 0 A0 5 0 0 1 10 0", 2, 10, 0},
    };
    for (const auto& c : cases) {
        const SvgMapSet set = drawing(svgOf(std::string("<path d=\"") + c.d + "\"/>"));
        ASSERT_EQ(set.countOf(kSvgPath), 1) << c.d;
        const std::vector<double>& points = set.shapes[kSvgPath][0].points;
        // The size is asserted because the next lines index from the end of the vector.
        ASSERT_EQ(points.size(), 2 * c.points) << c.d;
        EXPECT_NEAR(points[points.size() - 2], c.x, 1e-9) << c.d;
        EXPECT_NEAR(points.back(), 100.0 - c.y, 1e-9) << c.d;
    }
    const SvgMapSet arc = drawing(svgOf("<path d=\"M0 0 A5 5 0 0 1 10 0\"/>"));
    const std::vector<double>& points = arc.shapes[kSvgPath][0].points;
    // The end point alone would also fit a straight line, so the points in between are measured:
    // they must lie 5 from the centre 5, 0, which is 5, 100 on the map.
    for (size_t i = 0; i < points.size(); i += 2)
        EXPECT_NEAR(std::hypot(points[i] - 5.0, points[i + 1] - 100.0), 5.0, 1e-9) << i;
    // Each move starts a shape of its own, and the last one, with no line after it, leaves none.
    EXPECT_EQ(drawing(svgOf("<path d=\"M0 0 L10 0 M20 0 L30 0 M40 0\"/>")).countOf(kSvgPath), 2);
}

TEST_F(SvgMapTest, AValueThatIsNoNumberSkipsItsElementWithALogLine)
{
    // Besides plain non-numbers, the list has an odd count of coordinates, a path that does not
    // begin with a move, an unknown command, a unit that is not taken and a transform with too
    // many arguments. Bad values on a group count against what is inside it.
    for (const char* body : {
             "<rect x=\"a\" width=\"1\" height=\"1\"/>",
             "<line x1=\"0\" y1=\"0\" x2=\"3em\" y2=\"0\"/>",
             "<polyline points=\"0,0 1,x\"/>",
             "<polygon points=\"0,0 1,1 2\"/>",
             "<path d=\"M0 0 L 1\"/>",
             "<path d=\"L0 0 L 1 1\"/>",
             "<path d=\"M0 0 X 1 1\"/>",
             "<rect width=\"1\" height=\"1\" transform=\"rotate(x)\"/>",
             "<g transform=\"scale(1,2,3)\"><rect width=\"1\" height=\"1\"/></g>",
             "<g stroke-width=\"wide\"><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/></g>",
             "<text x=\"1\" y=\"1\" font-size=\"big\">A</text>",
         }) {
        GuiLogCapture log;
        // The circle comes after the faulty element to show that the reader carries on: it must be
        // the one shape left.
        const SvgMapSet set = drawing(svgOf(std::string(body) + "<circle cx=\"5\" cy=\"5\" r=\"1\"/>"));
        int shapes = 0;
        for (int kind = 0; kind < kSvgKinds; ++kind)
            shapes += set.countOf(kind);
        EXPECT_EQ(shapes, 1) << body;
        EXPECT_EQ(set.countOf(kSvgCircle), 1) << body;
        EXPECT_NE(log.text().find("drawing.svg:2: "), std::string::npos) << body << log.text();
        EXPECT_NE(log.text().find("is skipped"), std::string::npos) << body << log.text();
    }
}

// An href is joined to the drawing's folder, /maps, as long as it stays below that folder.
TEST_F(SvgMapTest, AnImageLeavingTheFolderKeepsItsHrefAsText)
{
    // What counts is where the path ends up, not how it starts: sub/../../pic.png goes down one
    // level and up two, so it stays as written. Backslashes are turned into slashes in the kept
    // ones as well.
    const struct {
        const char* href;
        std::string file;
    } cases[] = {
        {"pic.png", "/maps/pic.png"},
        {"sub/pic.png", "/maps/sub/pic.png"},
        {"../pic.png", "../pic.png"},
        {"sub/../../pic.png", "sub/../../pic.png"},
        {"/etc/passwd", "/etc/passwd"},
        {"http://example.com/a.png", "http://example.com/a.png"},
        {"data:image/png;base64,AAAA", "data:image/png;base64,AAAA"},
        {"C:\\pic.png", "C:/pic.png"},
        {"sub\\pic.png", "/maps/sub/pic.png"},
        {"..\\pic.png", "../pic.png"},
    };
    for (const auto& c : cases) {
        const SvgMapSet set =
            drawing(svgOf(std::string("<image width=\"2\" height=\"2\" href=\"") + c.href + "\"/>"));
        ASSERT_EQ(set.countOf(kSvgImage), 1) << c.href;
        EXPECT_EQ(set.shapes[kSvgImage][0].text, c.file);
    }
}

TEST_F(SvgMapTest, AnImageHrefWithABackslashSavesTheSameBytesAfterItsLoad)
{
    const SvgMapSet set = drawing(svgOf("<image width=\"4\" height=\"3\" href=\"maps\\pic.png\"/>"));
    const std::string first = saved(set);
    // The slash is put in while the drawing is read, so the saved text already has the form that
    // load gives back.
    EXPECT_NE(first.find("/maps/maps/pic.png"), std::string::npos) << first;
    FILE* in = std::tmpfile();
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(std::fwrite(first.data(), 1, first.size(), in), first.size());
    // The stream stands at its end after the write, and C requires a reposition between writing
    // and reading the same stream.
    std::rewind(in);
    SvgMapSet back;
    EXPECT_TRUE(back.load(in));
    std::fclose(in);
    EXPECT_EQ(saved(back), first);
}

// A broken document or a passed limit drops the whole drawing, unlike a bad value, which costs one
// element. The set loaded earlier stays.
TEST_F(SvgMapTest, HostileDrawingsAreRefusedWholeWithALogLine)
{
    // This file really exists, so an entity that was followed could bring its text into the log,
    // where the loop looks for it.
    const std::string secret = file("secret.txt", "TOPSECRET");
    // 65 groups are one more than the limit of 64; the end of this test tries exactly 64.
    std::string deep;
    for (int i = 0; i < 65; ++i)
        deep += "<g>";
    deep += "<circle r=\"1\"/>";
    for (int i = 0; i < 65; ++i)
        deep += "</g>";
    // A million line commands in one element go well past the limit of 100000 points.
    std::string commands = "<path d=\"M0 0";
    for (int i = 0; i < 1000000; ++i)
        commands += " L1 1";
    commands += "\"/>";
    // The first case would grow to 10 to the power of 9 copies of its text. The reason expected is
    // the DOCTYPE itself, so the refusal must not wait for a size limit to be reached.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"billion laughs",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n <!ENTITY lol \"lol\">\n"
         " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
         " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
         " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
         " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
         " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
         " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
         " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
         " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
         " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
         "]>\n<svg height=\"10\"><text x=\"0\" y=\"5\">&lol9;</text></svg>\n",
         "a DOCTYPE is not read"},
        {"external entity",
         "<!DOCTYPE svg [<!ENTITY secret SYSTEM \"file://" + secret + "\">]>\n"
         "<svg height=\"10\"><text x=\"0\" y=\"5\">&secret;</text></svg>\n",
         "a DOCTYPE is not read"},
        {"public DTD", "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\">\n" + svgOf("<circle r=\"1\"/>"),
         "a DOCTYPE is not read"},
        {"undeclared entity", svgOf("<text x=\"0\" y=\"5\">&secret;</text>"), "undefined entity"},
        {"a path of a million commands", svgOf(commands), "more than 100000 points"},
        {"groups nested 65 deep", svgOf(deep), "nested deeper than 64"},
        {"ends inside an element", "<svg height=\"10\"><rect x=\"1\" width=\"2\"", "at line 1"},
        {"ends before its end tag", "<svg height=\"10\"><rect width=\"2\" height=\"2\"/>", "at line 1"},
        {"empty file", "", "no element found"},
        {"not a drawing", "<html><rect width=\"2\" height=\"2\"/></html>", "not an svg drawing"},
        {"no height", "<svg><rect width=\"2\" height=\"2\"/></svg>", "neither a viewBox nor a height"},
        {"a broken viewBox", svgOf("", "viewBox=\"0 0 10\""), "viewBox is not four numbers"},
    };
    for (const auto& c : cases) {
        SvgMapDb map;
        // A set is already there, so a count of 1 afterwards shows both that nothing was added and
        // that nothing was lost.
        ASSERT_EQ(map.addLayer((kFixtures + "harbour.svg").c_str(), WCoord()), 1);
        GuiLogCapture log;
        const std::string svg = file("hostile.svg", c.bytes);
        EXPECT_EQ(map.addLayer(svg.c_str(), WCoord()), 0) << c.name;
        EXPECT_EQ(map.sets.size(), 1u) << c.name;
        const std::string text = log.text();
        EXPECT_NE(text.find("Cannot load layer: " + svg + "\n"), std::string::npos) << c.name << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << text;
        EXPECT_EQ(text.find("TOPSECRET"), std::string::npos) << c.name;
    }
    std::string level64;
    for (int i = 0; i < 64; ++i)
        level64 = "<g>" + level64 + "</g>";
    // The 64 opening tags are three characters each, so offset 192 is the middle, between the last
    // opening tag and the first closing one.
    level64.insert(64 * 3, "<circle r=\"1\"/>");
    EXPECT_EQ(drawing(svgOf(level64)).countOf(kSvgCircle), 1);
}

// In a viewBox of 100 by 50 the rectangle fills the drawing, so the set's sides are exactly 100
// and 50. The text is anchored at 10, 10 on the map.
const char* const kEdited = "<rect width=\"100\" height=\"50\"/><text x=\"10\" y=\"40\" font-size=\"10\">Quay</text>";

TEST_F(SvgMapTest, ResizeScalesAboutTheLowerCornerAndExtendToMatchesIt)
{
    SvgMapSet set = drawing(svgOf(kEdited, "viewBox=\"0 0 100 50\""), 300.0, 400.0);
    // Copied before the resize, so that extendTo starts from the same state and its bytes can be
    // compared.
    SvgMapSet extended = set;
    ProgressRecorder progress;
    set.resize(200.0f, 100.0f);
    EXPECT_EQ(progress.label, "Resizing...");
    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.finishes, 1);
    EXPECT_EQ(set.shapes[kSvgRect][0].values, (std::vector<double>{300.0, 400.0, 200.0, 100.0}));
    // Distances from the lower corner double: the text at 310, 410 goes to 320, 420, and its size
    // goes from 10 to 20.
    EXPECT_EQ(set.shapes[kSvgText][0].values, (std::vector<double>{320.0, 420.0, 20.0}));
    expectAt(set.lowerLeft, 300.0, 400.0);
    expectAt(set.upperRight, 500.0, 500.0);
    // extendTo takes the new upper corner, not a size: 500, 500 less 300, 400 gives the same 200
    // by 100.
    extended.extendTo(WCoord(500.0, 500.0, 0.0));
    EXPECT_EQ(saved(extended), saved(set));

    SvgMapSet uneven = drawing(svgOf(kEdited, "viewBox=\"0 0 100 50\""));
    uneven.resize(300.0f, 50.0f);
    // With unequal factors the font size follows their mean: (300 / 100 + 50 / 50) / 2 = 2, so 10
    // becomes 20.
    EXPECT_DOUBLE_EQ(uneven.shapes[kSvgText][0].values[2], 20.0);

    SvgMapSet mirrored = drawing(svgOf(kEdited, "viewBox=\"0 0 100 50\""));
    // A negative width mirrors the set about its lower corner. The rectangle then spans -200 to 0
    // and is stored from its new left edge, so its width stays positive.
    mirrored.resize(-200.0f, 100.0f);
    EXPECT_EQ(mirrored.shapes[kSvgRect][0].values, (std::vector<double>{-200.0, 0.0, 200.0, 100.0}));
    expectAt(mirrored.lowerLeft, -200.0, 0.0);

    SvgMapSet thin = drawing(svgOf("<text x=\"1\" y=\"1\">A</text>"));
    SvgMapSet unsized = drawing(svgOf(kEdited, "viewBox=\"0 0 100 50\""));
    const std::string before[] = {saved(thin), saved(unsized)};
    // The resizes that change nothing, on a set with a lone text and to a width that is NaN, must
    // not start a progress display either.
    ProgressRecorder untouched;
    thin.resize(10.0f, 10.0f);
    unsized.resize(std::nanf(""), 10.0f);
    EXPECT_EQ(saved(thin), before[0]);
    EXPECT_EQ(saved(unsized), before[1]);
    EXPECT_EQ(untouched.starts, 0);
}

TEST_F(SvgMapTest, AGeodeticSetMeasuresItsSidesInMetresAndResizesToMetres)
{
    SvgMapSet flat = drawing(svgOf(kEdited, "viewBox=\"0 0 100 50\""), 300.0, 400.0);
    EXPECT_FLOAT_EQ(flat.getWidth(), 100.0f);
    EXPECT_FLOAT_EQ(flat.getHeight(), 50.0f);

    SvgMapSet degrees = drawing(svgOf("<rect x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>", "viewBox=\"0 0 1 1\""));
    // The corners are overwritten by hand to make a geodetic set of one degree by one degree at
    // the equator.
    degrees.lowerLeft = WCoord(WC_LLA, 0.0, 0.0, 0.0);
    degrees.upperRight = WCoord(WC_LLA, 1.0, 1.0, 0.0);
    // 111195 metres is one degree on a sphere of radius 6371 km: 6371000 * pi / 180.
    EXPECT_NEAR(degrees.getWidth(), 111195.0, 200.0) << "a degree near the equator, not 1";
    EXPECT_NEAR(degrees.getHeight(), 111195.0, 200.0);

    // The size is given in metres although the corners are in degrees, so the resize has to
    // convert and still leave the corners geodetic.
    degrees.resize(degrees.getWidth() * 2.0f, degrees.getHeight());
    EXPECT_EQ(degrees.lowerLeft.kind, WC_LLA);
    EXPECT_NEAR(degrees.getWidth(), 2 * 111195.0, 400.0) << "a resize in metres doubles the side";
    EXPECT_NEAR(degrees.getHeight(), 111195.0, 200.0);
}

TEST_F(SvgMapTest, ShiftAndMoveToMoveTheSetsAndTheirBoxes)
{
    SvgMapSet set = drawing(svgOf(kEdited, "viewBox=\"0 0 100 50\""));
    // The shapes and the box must move together: the box 0, 0 to 100, 50 becomes 5, -3 to 105, 47,
    // and the text's x goes from 10 to 15.
    set.shift(5.0, -3.0);
    expectAt(set.lowerLeft, 5.0, -3.0);
    expectAt(set.upperRight, 105.0, 47.0);
    EXPECT_EQ(set.shapes[kSvgText][0].values[0], 15.0);
    set.moveTo(WCoord(500.0, 600.0, 0.0));
    expectAt(set.lowerLeft, 500.0, 600.0);
    const WCoord geodetic(WC_LLA, 10.0, 20.0, 0.0);
    // A geodetic target is converted to flat coordinates, and the set's lower corner lands there.
    set.moveTo(geodetic);
    expectAt(set.lowerLeft, flatOf(geodetic).x, flatOf(geodetic).y);

    SvgMapDb map;
    map.sets = {drawing(svgOf(kEdited, "viewBox=\"0 0 100 50\""), 10.0, 10.0),
                drawing(svgOf(kEdited, "viewBox=\"0 0 100 50\""), 50.0, 0.0)};
    // Assigning the sets directly does not touch the map's own box, so it is computed here: 10, 10
    // to 110, 60 joined with 50, 0 to 150, 50 gives 10, 0 to 150, 60.
    map.updateBounds();
    expectAt(map.lowerLeft, 10.0, 0.0);
    expectAt(map.upperRight, 150.0, 60.0);
    // The map moves by -10, 100, which is applied to both sets, so their distance from one another
    // is kept.
    map.moveTo(WCoord(0.0, 100.0, 0.0));
    expectAt(map.lowerLeft, 0.0, 100.0);
    expectAt(map.sets[0].lowerLeft, 0.0, 110.0);
    expectAt(map.sets[1].lowerLeft, 40.0, 100.0);
}

TEST_F(SvgMapTest, PruneKeepsWhatReachesIntoTheBox)
{
    // The lines and polylines lie at a map y of 90, inside the box, so x decides about them. The
    // text at y -5 lands at 105, above the box.
    const std::string svg = svgOf("<line x1=\"10\" y1=\"10\" x2=\"200\" y2=\"10\"/>"
                                  "<line x1=\"150\" y1=\"10\" x2=\"200\" y2=\"10\"/>"
                                  "<polyline points=\"10,10 150,10 160,10\"/>"
                                  "<polyline points=\"10,10 20,10 150,10\"/>"
                                  "<circle cx=\"50\" cy=\"50\" r=\"1\"/><circle cx=\"150\" cy=\"50\" r=\"1\"/>"
                                  "<text x=\"50\" y=\"-5\">out</text>");
    SvgMapSet set = drawing(svg);
    ProgressRecorder progress;
    set.prune(WCoord(0.0, 0.0, 0.0), WCoord(100.0, 100.0, 0.0));
    EXPECT_EQ(progress.label, "Optimizing...");
    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(progress.steps.empty());
    EXPECT_EQ(progress.steps.back(), 100);
    EXPECT_EQ(set.countOf(kSvgLine), 1);
    // A line with one end inside is kept whole and not cut at the box, so its far end is still
    // 200.
    EXPECT_EQ(set.shapes[kSvgLine][0].values[2], 200.0);
    ASSERT_EQ(set.countOf(kSvgPolyline), 1);
    // One point inside is not enough for a polyline: the one kept has its second point, 20, inside
    // as well.
    EXPECT_EQ(set.shapes[kSvgPolyline][0].points[2], 20.0);
    EXPECT_EQ(set.countOf(kSvgCircle), 1);
    EXPECT_EQ(set.countOf(kSvgText), 0);
    // The box is computed again from what is left, and the uncut line carries it to 200.
    expectAt(set.upperRight, 200.0, 90.0);

    SvgMapDb map;
    map.sets = {drawing(svg)};
    // A box without extent means no pruning, not that everything goes.
    map.prune(WCoord(3.0, 3.0, 0.0), WCoord(3.0, 3.0, 0.0));
    EXPECT_EQ(saved(map.sets[0]), saved(drawing(svg)));
    map.prune(WCoord(0.0, 0.0, 0.0), WCoord(100.0, 100.0, 0.0));
    EXPECT_EQ(saved(map.sets[0]), saved(set));
}

TEST_F(SvgMapTest, OptimizeDropsEmptyShapesAndRemoveLayerItsSet)
{
    SvgMapSet set = drawing(svgOf("<text x=\"1\" y=\"1\"> </text><text x=\"1\" y=\"1\">A</text>"
                                  "<image width=\"2\" height=\"2\"/><image width=\"2\" height=\"2\" href=\"a.png\"/>"
                                  "<circle r=\"0\"/><circle r=\"2\"/><ellipse rx=\"2\"/><rect width=\"3\"/>"
                                  "<polyline points=\"1,1\"/><path d=\"M1 1 L2 2\"/>"));
    set.optimize();
    // Four shapes remain, one each of circle, path, text and image. The blank text, the image
    // without an href, the zero circle, the ellipse and rectangle missing a side and the polyline
    // of one point are dropped.
    const int kept[kSvgKinds] = {0, 0, 0, 1, 0, 0, 1, 1, 1};
    for (int kind = 0; kind < kSvgKinds; ++kind)
        EXPECT_EQ(set.countOf(kind), kept[kind]) << kind;
    EXPECT_EQ(set.shapes[kSvgText][0].text, "A");

    SvgMapDb map;
    ASSERT_EQ(map.addLayer((kFixtures + "shapes.svg").c_str(), WCoord()), 1);
    ASSERT_EQ(map.addLayer((kFixtures + "harbour.svg").c_str(), WCoord(5000.0, 0.0, 0.0)), 1);
    // Index 2 is one past the last of two sets and is ignored.
    map.removeLayer(2);
    EXPECT_EQ(map.sets.size(), 2u);
    map.removeLayer(0);
    ASSERT_EQ(map.sets.size(), 1u);
    EXPECT_EQ(map.sets[0].name, "harbour");
    // The map's box is computed again after the removal, so it starts at the remaining set.
    expectAt(map.lowerLeft, 5000.0, 0.0);
}

TEST_F(SvgMapTest, ReprojectPutsTheSetsOnTheMapPaneAtTheZoomAndAnEditWaitsForTheNext)
{
    TerrainRep terrain;
    // The literals pick the overload: two ints set the pane in pixels, two floats the size of the
    // terrain.
    terrain.setSize(800, 600);
    terrain.setCentre(WCoord(0.0, 0.0, 0.0));
    terrain.setSize(4000.0f, 2000.0f);
    SvgMapDb map;
    map.sets = {drawing(svgOf("<line x1=\"0\" y1=\"0\" x2=\"100\" y2=\"50\"/><circle cx=\"10\" cy=\"10\" r=\"5\"/>"),
                        -50.0, -20.0)};
    // The second zoom shows that screen points are computed afresh and not kept from the first.
    for (float zoom : {1.0f, 3.0f}) {
        terrain.setZoom(zoom);
        map.reproject(terrain);
        const SvgMapSet& set = map.sets[0];
        LayerBox box;
        box.grow(set.lowerLeft);
        box.grow(set.upperRight);
        EXPECT_NEAR(set.screen.width(), screenBoxOf(terrain, box).width(), 1e-3);
        const std::vector<double>& line = set.shapes[kSvgLine][0].values;
        // Exact equality holds because the expected values come from the same terrain functions.
        EXPECT_EQ(set.shapes[kSvgLine][0].screen,
                  (std::vector<float>{terrain.toScreenX(line[0]), terrain.toScreenY(line[1]),
                                      terrain.toScreenX(line[2]), terrain.toScreenY(line[3])}));
        const std::vector<double>& circle = set.shapes[kSvgCircle][0].values;
        // A circle's screen values begin with its left edge, the centre less the radius of 5.
        EXPECT_EQ(set.shapes[kSvgCircle][0].screen[0], terrain.toScreenX(circle[0] - 5.0));
    }
    map.sets[0].shift(1.0, 1.0);
    // An edit empties the screen points, so nothing is drawn from stale ones before the next
    // reproject.
    EXPECT_TRUE(map.sets[0].shapes[kSvgLine][0].screen.empty());
}

TEST_F(SvgMapTest, CloseDropsTheSetsAndTheFile)
{
    SvgMapRep map;
    // The origin 1, 2 gives the map a box away from zero, so the zero expected after close proves
    // a reset.
    ASSERT_EQ(map.addLayer((kFixtures + "harbour.svg").c_str(), WCoord(1.0, 2.0, 0.0)), 1);
    ASSERT_EQ(map.save(path("m.vgm").c_str()), 1);
    ASSERT_EQ(map.open(path("m.vgm").c_str()), 1);
    map.close();
    EXPECT_TRUE(map.sets.empty());
    EXPECT_TRUE(map.file.empty());
    expectAt(map.lowerLeft, 0.0, 0.0);
}

} // namespace
