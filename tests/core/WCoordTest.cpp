#include "core/WCoord.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Fields {
    double x, y, z;
    int zone, hemisphere, kind;
};

void expectFields(const WCoord& p, const Fields& f)
{
    EXPECT_DOUBLE_EQ(p.x, f.x);
    EXPECT_DOUBLE_EQ(p.y, f.y);
    EXPECT_DOUBLE_EQ(p.z, f.z);
    EXPECT_EQ(p.zone, f.zone);
    EXPECT_EQ(p.hemisphere, f.hemisphere);
    EXPECT_EQ(p.kind, f.kind);
}

TEST(WCoordTest, ConstructorsStartFromTheDefaults)
{
    const float mapPoint[2] = {1.5f, -2.25f};
    const WCoord utm(500000.0, 4000000.0, 33, 'S');
    struct Case {
        const char* what;
        WCoord p;
        Fields expected;
    };
    const Case cases[] = {
        {"default", WCoord(), {0, 0, 0, 24, 'N', WC_XYZ}},
        {"kind", WCoord(WC_LLA), {0, 0, 0, 24, 'N', WC_LLA}},
        {"xyz", WCoord(1.0, 2.0, 3.0), {1, 2, 3, 24, 'N', WC_XYZ}},
        {"kind xyz", WCoord(WC_ECEF, 1.0, 2.0, 3.0), {1, 2, 3, 24, 'N', WC_ECEF}},
        {"map point", WCoord(mapPoint), {1.5, -2.25, 0, 24, 'N', WC_XYZ}},
        {"utm", utm, {500000, 4000000, 0, 33, 'S', WC_UTM}},
        {"copy", WCoord(utm), {500000, 4000000, 0, 33, 'S', WC_UTM}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectFields(c.p, c.expected);
    }
    EXPECT_EQ(utm.hemisphere, 83);
    EXPECT_EQ(utm.hemisphereChar(), 'S');
}

TEST(WCoordTest, SetUtmZoneKeepsTheNumbers)
{
    WCoord p(500000.0, 4000000.0, 0.0);
    p.setUtmZone(33, 'S');
    expectFields(p, {500000, 4000000, 0, 33, 'S', WC_UTM});
    p.setUtmZone(12, static_cast<char>(0xC4));
    EXPECT_EQ(p.hemisphere, -60); // the character, sign-extended
}

TEST(WCoordTest, ZoneText)
{
    struct Case {
        short zone;
        char hemisphere;
        const char* text;
    };
    const Case cases[] = {
        {24, 'N', "24N"}, {5, 'S', "05S"}, {60, 'N', "60N"}, {-32768, 'S', "-32768S"},
    };
    EXPECT_STREQ(WCoord().zoneText(), "24N");
    for (const Case& c : cases) {
        const WCoord p(0.0, 0.0, c.zone, c.hemisphere);
        EXPECT_STREQ(p.zoneText(), c.text);
    }
}

TEST(WCoordTest, IsInBoxNeedsAnIncreasingXAndDistinctY)
{
    struct Case {
        WCoord c1, c2, p;
        int expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 10, 0}, {5, 5, 0}, 1},
        {{0, 10, 0}, {10, 0, 0}, {5, 5, 0}, 1},   // y corners either way round
        {{0, 0, 0}, {10, 10, 0}, {0, 10, 0}, 1},  // borders included
        {{0, 0, 0}, {10, 10, 0}, {10.001, 5, 0}, 0},
        {{0, 0, 0}, {10, 10, 0}, {5, -0.001, 0}, 0},
        {{10, 0, 0}, {0, 10, 0}, {5, 5, 0}, 0},   // c1.x > c2.x
        {{5, 0, 0}, {5, 10, 0}, {5, 5, 0}, 0},    // equal x
        {{0, 5, 0}, {10, 5, 0}, {5, 5, 0}, 0},    // equal y
        {{0, 0, 0}, {10, 10, 0}, {5, 5, 1e9}, 1}, // z not compared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(c.p.isInBox(c.c1, c.c2), c.expected);
    }
}

TEST(WCoordTest, ArithmeticResults)
{
    const WCoord a(500000.0, 4000000.0, 33, 'S');
    const WCoord b(WC_LLA, 10.0, 20.0, 30.0);

    expectFields(WCoord::plus(a, b), {500010, 4000020, 30, 24, 'N', WC_UTM});
    expectFields(WCoord::minus(b, a), {-499990, -3999980, 30, 24, 'N', WC_LLA});

    expectFields(WCoord::lerp(a, b, 0.25f), {375002.5, 3000005, 7.5, 24, 'N', WC_XYZ});
    expectFields(WCoord::lerp(a, b, 0.0f), {500000, 4000000, 0, 33, 'S', WC_UTM});
    expectFields(WCoord::lerp(a, b, -1.0f), {500000, 4000000, 0, 33, 'S', WC_UTM});
    expectFields(WCoord::lerp(a, b, 1.0f), {10, 20, 30, 24, 'N', WC_LLA});

    WCoord out(1.0, 1.0, 33, 'S');
    midPoint(out, WCoord(0, 0, 0), WCoord(2, 4, 6));
    expectFields(out, {1, 2, 3, 33, 'S', WC_UTM});

    // Chained results do not alias.
    const WCoord twice = WCoord::plus(WCoord::plus(b, b), WCoord::minus(b, WCoord(1, 1, 1)));
    expectFields(twice, {29, 59, 89, 24, 'N', WC_LLA});
}

TEST(WCoordTest, Dist2AddsZOnlyWhenItDiffers)
{
    const WCoord p(3.0, 4.0, 10.0);
    EXPECT_DOUBLE_EQ(dist2(p, 0, 0, 10), 25.0);
    EXPECT_DOUBLE_EQ(dist2(p, 0, 0, 8), 29.0);
}

TEST(WCoordTest, LonLatDataSwapsIntoGeodetic)
{
    WCoord p(151.2, -33.9, 5.0);
    p.setFromLonLat();
    expectFields(p, {-33.9, 151.2, 5, 24, 'N', WC_LLA});
    EXPECT_DOUBLE_EQ(p.getLat(), -33.9);
    EXPECT_DOUBLE_EQ(p.getLon(), 151.2);
}

TEST(WCoordTest, LatLonOfOtherKindsLeaveThePositionAlone)
{
    const WCoord flat(40075016.6856 / 8.0, 40075016.6856 / 36.0, 7.0);
    EXPECT_DOUBLE_EQ(flat.getLat(), 10.0);
    EXPECT_DOUBLE_EQ(flat.getLon(), 45.0);
    expectFields(flat, {40075016.6856 / 8.0, 40075016.6856 / 36.0, 7, 24, 'N', WC_XYZ});
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

std::string savedRecord(const WCoord& p)
{
    File file(std::tmpfile());
    EXPECT_TRUE(p.save(file.get()));
    return streamBytes(file.get());
}

TEST(WCoordRecord, WritesThreeLines)
{
    struct Case {
        const char* what;
        WCoord p;
        const char* record;
    };
    const Case cases[] = {
        {"default", WCoord(), "0.000000\t0.000000\t0.000000\n0\t24\t78\n0.000000\n"},
        {"geodetic", WCoord(WC_LLA, -33.8688197, 151.2092956, 58.25),
         "-33.868820\t151.209296\t58.250000\n2\t24\t78\n0.000000\n"},
        {"utm south", WCoord(334786.5, 6252080.25, 56, 'S'), "334786.500000\t6252080.250000\t0.000000\n3\t56\t83\n0.000000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(savedRecord(c.p), c.record);
    }
}

TEST(WCoordRecord, ReadsBackRoundedToSixDecimals)
{
    const WCoord original(WC_LLA, -33.8688197, 151.2092956, 58.25);
    File file(streamOf(savedRecord(original) + savedRecord(WCoord(1.0, 2.0, 3.0))));
    WCoord first;
    WCoord second(WC_UTM);
    ASSERT_TRUE(first.load(file.get()));
    ASSERT_TRUE(second.load(file.get()));
    expectFields(first, {-33.868820, 151.209296, 58.25, 24, 'N', WC_LLA});
    expectFields(second, {1, 2, 3, 24, 'N', WC_XYZ});
}

// Every line of the record is read, also after a broken one; what follows is left for the next read.
TEST(WCoordRecord, ReadsWhatOtherWritersLeave)
{
    struct Case {
        const char* what;
        const char* record;
        bool complete;
        Fields expected;
        const char* rest;  // the bytes left after the record
    };
    // Loaded over a position (7, 8, 9) in zone 12 'S', kind UTM.
    const Case cases[] = {
        {"any number on the third line", "1.5\t2.5\t3.5\n2\t24\t78\n123.456\n", true, {1.5, 2.5, 3.5, 24, 'N', 2}, ""},
        {"Windows line ends", "1.5\t2.5\t3.5\r\n3\t33\t83\r\n0.000000\r\n", true, {1.5, 2.5, 3.5, 33, 'S', 3}, ""},
        {"blanks for tabs", "1.5 2.5   3.5\n3 33 83 0\n5\n", true, {1.5, 2.5, 3.5, 33, 'S', 3}, "5\n"},
        {"ends after the first line", "1.5\t2.5\t3.5\n", false, {1.5, 2.5, 3.5, 12, 'S', 3}, ""},
        {"ends inside the second line", "1.5\t2.5\t3.5\n0\t31", false, {1.5, 2.5, 3.5, 31, 'S', 0}, ""},
        {"no third line", "1.5\t2.5\t3.5\n0\t31\t78\n", false, {1.5, 2.5, 3.5, 31, 'N', 0}, ""},
        // The letters go as a failed "inf" or "nan"; the next lines then read "3" and ".5".
        {"not a number", "1.5\tabc\t3.5\n0\t31\t78\n0.0\n", false, {1.5, 8, 9, 12, 'S', 3}, "0\t31\t78\n0.0\n"},
        {"a zone that does not fit", "1.5\t2.5\t3.5\n0\t40000\t78\n0.000000\n5\n", false, {1.5, 2.5, 3.5, 12, 'N', 0},
         "5\n"},
        {"a coordinate that does not fit", "1e999\t2.5\t3.5\n0\t31\t78\n0.000000\n5\n", false,
         {7, 2.5, 3.5, 31, 'N', 0}, "5\n"},
        {"a spare value that does not fit", "1.5\t2.5\t3.5\n0\t31\t78\n1e999\n5\n", false,
         {1.5, 2.5, 3.5, 31, 'N', 0}, "5\n"},
        {"empty", "", false, {7, 8, 9, 12, 'S', 3}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WCoord p(7.0, 8.0, 12, 'S');
        p.z = 9.0;
        File file(streamOf(c.record));
        EXPECT_EQ(p.load(file.get()), c.complete);
        expectFields(p, c.expected);
        std::string rest;
        for (int ch; (ch = std::fgetc(file.get())) != EOF;)
            rest += static_cast<char>(ch);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST(WCoordRecord, SaveReportsAFailedWrite)
{
    File file(std::fopen("/dev/full", "w"));
    ASSERT_NE(file, nullptr);
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    EXPECT_FALSE(WCoord().save(file.get()));
}

} // namespace
