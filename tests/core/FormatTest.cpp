/*
 * Checks the conversions between values and display text, and a few numeric helpers, against fixed
 * expected results. Most tests walk a table of input and expected output, with a trace naming the
 * row so that a failure inside the loop can be located. The tests share one piece of state, the
 * decimal degrees switch, which changes what the latitude and longitude texts look like; the tests
 * that depend on it use a fixture that turns it off again afterwards.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

TEST(FormatTest, TimeTexts)
{
    struct Case {
        short hours, minutes;
        float seconds;
        const char* text;
    };
    // Days are split off only above 24 hours and months only above 30 days, so 24 and 720 hours
    // stay in the smaller unit. 1500 hours are 62 days and 12 hours, which gives 2 months, 2 days
    // and 12 hours. A negative hour count is written as it is.
    const Case cases[] = {
        {0, 0, 0, "00:00:00"},
        {1, 2, 3.99f, "01:02:03"},   // seconds truncated
        {24, 0, 0, "24:00:00"},
        {25, 3, 4.9f, "1d-01:03:04"},
        {744, 59, 59, "1m/1d-00:59:59"},
        {745, 0, 0, "1m/1d-01:00:00"}, // 31 days and 1 hour, 30-day months
        {720, 0, 0, "30d-00:00:00"},
        {1500, 5, 6, "2m/2d-12:05:06"},
        {-1, 5, 6, "-1:05:06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(timeToText(c.hours, c.minutes, c.seconds), c.text);
    }

    struct Seconds {
        float seconds;
        const char* text;
    };
    // 86400 seconds are exactly 24 hours and keep the plain form; 90000 are 25 hours and move into
    // the day form. Fractions of a second are cut, so 59.999 does not carry into the next minute.
    const Seconds fromSeconds[] = {
        {3661.5f, "01:01:01"},
        {0.0f, "00:00:00"},
        {59.999f, "00:00:59"},
        {86400.0f, "24:00:00"},
        {90000.0f, "1d-01:00:00"},
    };
    for (const Seconds& c : fromSeconds) {
        SCOPED_TRACE(c.seconds);
        EXPECT_STREQ(secondsToText(c.seconds), c.text);
    }
    // Past the 16-bit hours the parts wrap, but the text stays within its 30 characters.
    for (float huge : {1e30f, -1e30f, std::nanf("")})
        EXPECT_LE(std::string(secondsToText(huge)).size(), 30u);
}

TEST(FormatTest, DurationTexts)
{
    struct Case {
        float seconds;
        const char* text;
    };
    // Parts that are zero are left out, except that a zero duration still reads "0s". Hours are
    // the largest unit here: 360000 seconds stay "100h" and are not turned into days.
    const Case cases[] = {
        {3600, "1h"},      {3661, "1h1m1s"}, {3660, "1h1m"}, {3601, "1h1s"}, {59.9f, "59s"},
        {0, "0s"},         {60, "1m"},       {61, "1m1s"},   {7322, "2h2m2s"}, {360000, "100h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(durationText(c.seconds), c.text);
    }
}

TEST(FormatTest, ParseTime)
{
    struct Case {
        const char* text;
        float total;
        short hours, minutes;
        float seconds;
    };
    // A text must have exactly the form of two digits, colon, two digits, colon, two digits.
    // Otherwise the total and all three parts become -1. For the first row the total is 3600 + 30
    // * 60 + 15 = 5415.
    const Case cases[] = {
        {"01:30:15", 5415, 1, 30, 15},
        {"00:00:00", 0, 0, 0, 0},
        {"99:99:99", 99 * 3600 + 99 * 60 + 99, 99, 99, 99}, // ranges are not checked
        {"1:30:15", -1, -1, -1, -1},                      // seven characters
        {"01:30:15.5", -1, -1, -1, -1},
        {"01-30-15", -1, -1, -1, -1},
        {"0a:30:15", -1, -1, -1, -1},
        {"", -1, -1, -1, -1},
        {nullptr, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        // Starting from 7, a value no row expects, shows that a rejected text really overwrites
        // the parts with -1.
        short hours = 7;
        short minutes = 7;
        float seconds = 7;
        EXPECT_EQ(parseTime(c.text, hours, minutes, seconds), c.total);
        EXPECT_EQ(hours, c.hours);
        EXPECT_EQ(minutes, c.minutes);
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(parseTimeSeconds(c.text), c.total);
    }
}

TEST(FormatTest, ParseDateDays)
{
    struct Case {
        const char* text;
        int days;
        short year, month, day;
    };
    // The count is an approximation with average lengths, not a calendar count: about 365.242 days
    // per year since 1900 and 29.53 per elapsed month, plus the day, rounded at the end. For
    // 15/07/2024 that is 124 years, 6 months and 15 days, 45482.21 in sum. 01/02/1900 therefore
    // gives 31, where a calendar would give 32.
    const Case cases[] = {
        {"01/01/1900", 1, 1900, 1, 1},
        {"02/01/1900", 2, 1900, 1, 2},
        {"01/02/1900", 31, 1900, 2, 1},     // 30.53 rounds up
        {"01/03/1900", 60, 1900, 3, 1},     // 60.06 rounds down
        {"01/04/1900", 90, 1900, 4, 1},     // 89.59 rounds up
        {"01/01/2000", 36525, 2000, 1, 1},  // 36525.22
        {"15/07/2024", 45482, 2024, 7, 15}, // 45290.03 + 177.18 + 15
        {"1/1/1900", -1, -1, -1, -1},
        {"01.01.1900", -1, -1, -1, -1},
        {"01/01/19000", -1, -1, -1, -1},
        {nullptr, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        short year = 0;
        short month = 0;
        short day = 0;
        EXPECT_EQ(parseDateDays(c.text, year, month, day), c.days);
        EXPECT_EQ(year, c.year);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(day, c.day);
    }
}

TEST(FormatTest, RecognisersOfTimeDateAndInteger)
{
    EXPECT_TRUE(isTimeText("12:34:56"));
    EXPECT_FALSE(isTimeText("12:34:5a"));
    EXPECT_TRUE(isDateText("31/12/1999"));
    EXPECT_FALSE(isDateText("31-12-1999"));
    struct Case {
        const char* text;
        int value;
    };
    // An empty text counts as 0, while null, any non-digit and a number too large for an int give
    // -1. Since a minus sign is rejected too, -1 cannot be confused with a parsed value.
    const Case cases[] = {
        {"0", 0}, {"42", 42}, {"", 0}, {"-3", -1}, {"4 2", -1}, {"1:2", -1}, {"99999999999", -1}, {nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(textToInt(c.text), c.value);
    }
}

TEST(FormatTest, Months)
{
    const char* expected[13] = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m <= 12; ++m)
        EXPECT_STREQ(monthAbbrev(m), expected[m]) << m;
    EXPECT_STREQ(monthAbbrev(13), "");
    EXPECT_STREQ(monthAbbrev(-1), "");

    struct Case {
        const char* name;
        int month;
    };
    // Full names and three-letter forms match in any case, but nothing in between, such as "Sept".
    // July is accepted as "Jul" and not as the "Jly" that monthAbbrev writes, so that abbreviation
    // does not convert back.
    const Case cases[] = {
        {"july", 7},   {"Jul", 7},       {"JLY", 0},      {"Jly", 0},  {"January", 1}, {"sep", 9},
        {"SEPTEMBER", 9}, {"May", 5},    {"December", 12}, {"Sept", 0}, {"", 0},        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "null");
        EXPECT_EQ(monthFromName(c.name), c.month);
    }
}

class LatLonText : public testing::Test {
protected:
    // The switch outlives a test, so without this reset a test that turns it on would change the
    // texts expected by later ones. It also runs when a test is skipped.
    void TearDown() override { setDecimalDegrees(0); }
};

TEST_F(LatLonText, DegreesMinutesSeconds)
{
    struct Case {
        double value;
        int isLatitude;
        const char* text;
    };
    // Zero reads as N for a latitude but W for a longitude. Degrees take two digits for latitude
    // and three for longitude, and the seconds are not padded. For -0.4614, 0.4614 * 60 = 27.684
    // minutes, and 0.684 * 60 = 41.04 seconds.
    const Case cases[] = {
        {-33.5, 1, "S33:30:0.000"},
        {0.0, 1, "S00:00:0.000"},
        {51.4775, 1, "N51:28:39.000"},
        {5.0 + 1.0 / 60 + 5.25 / 3600, 1, "N05:01:5.250"},
        {151.2125, 0, "E151:12:45.000"},
        {-0.4614, 0, "W000:27:41.040"},
        {0.0, 0, "W000:00:0.000"},
        {-179.999999, 0, "W179:59:59.996"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_STREQ(c.isLatitude ? latToText(c.value, 1) : lonToText(c.value, 1), c.text);
        // A second argument of 0 follows the switch, which is off here, so the text matches the
        // one that 1 forces.
        EXPECT_STREQ(c.isLatitude ? latToText(c.value, 0) : lonToText(c.value, 0), c.text);
    }
}

TEST_F(LatLonText, DecimalSwitch)
{
    setDecimalDegrees(1);
    EXPECT_STREQ(latToText(-33.5, 0), "-33.500000");
    EXPECT_STREQ(lonToText(151.2125, 0), "151.212500");
    EXPECT_STREQ(latToText(-33.5, 1), "S33:30:0.000");
    EXPECT_EQ(std::string(latToText(1e300, 0)).size(), 50u); // bounded to the pool size
}

TEST_F(LatLonText, WrittenInTheCLocaleWhateverTheUsersLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    setDecimalDegrees(1);
    // The results are collected while the comma is the decimal separator and compared only after
    // the previous locale is back.
    const std::string decimal = latToText(-33.5, 0);
    const std::string dms = lonToText(151.2125, 1);
    const double parsed = parseLatLon("-33.25");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(decimal, "-33.500000");
    EXPECT_EQ(dms, "E151:12:45.000");
    EXPECT_EQ(parsed, -33.25);
}

TEST(FormatTest, ParseLatLon)
{
    struct Case {
        const char* text;
        double degrees;
    };
    // The letter may stand before, within or after the numbers; S and W in either case make the
    // result negative. "s33:30:36" is 33 + 30/60 + 36/3600 = 33.51, negated. In "S33.5:30" the .5
    // is dropped, giving 33 + 30/60 and not 34.
    const Case cases[] = {
        {"S33:30", -33.5},
        {"N33:30", 33.5},
        {"s33:30:36", -33.51},
        {"W0:27:41.04", -0.4614},
        {"E151:12:45", 151.2125},
        {"X10:30", 10.5},             // any other letter is positive
        {"33S30", -33.5},
        {"151E12:45", 151.2125},
        {"33S", -33.0},
        {"33n30", 33.5},
        {"-33.5", -33.5},
        {"151.2125", 151.2125},
        {"  S33:30  ", -33.5},
        {"S33.5", -33.5},             // decimal after the letter
        {"33.5S", -33.5},             // decimal before the letter keeps its fraction
        {"45:30:00N", 45.5},          // the letter after the seconds
        {"33:30:36S", -33.51},
        {"151:12W", -151.2},
        {"S33.5:30", -33.5},          // degrees read as an integer
        {"", 0.0},
        {nullptr, 0.0},
        {"S", -0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_NEAR(parseLatLon(c.text), c.degrees, 1e-12);
    }
    // 500 digits exceed the range of a double. With the S in front, an overflow would end in minus
    // infinity, which fails this comparison, as a NaN would.
    const std::string longText(500, '1');
    EXPECT_GT(parseLatLon(("S1:2:" + longText).c_str()), -1e300);
}

TEST(FormatTest, Colours)
{
    struct Case {
        const char* text;
        int color;
    };
    // Red is the lowest byte, then green, then blue: "#ff8000" is 255 + 128 * 256 = 33023. Text
    // with commas is read as decimal parts, other text as hex with or without the #. The lone
    // digit of "#f" counts as the high one of red.
    const Case cases[] = {
        {"#ff8000", 33023},
        {"255,128,0", 33023},
        {"FF8000", 33023},
        {"#000000", 0},
        {"#ffffff", 0xFFFFFF},
        {"#0000ff", 0xFF0000},    // blue in the third byte
        {"1, 2 ,3", 1 + 2 * 256 + 3 * 65536},
        {"10,20", 10 + 20 * 256},
        {"#f", 15 * 16},          // a short text reads no further than its end
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        EXPECT_EQ(parseColor(c.text), c.color);
    }

    // Two hex digits and the terminating zero for each part.
    char r[3], g[3], b[3];
    colorToHex(33023, r, g, b);
    EXPECT_STREQ(r, "ff");
    EXPECT_STREQ(g, "80");
    EXPECT_STREQ(b, "00");

    short red = 0, green = 0, blue = 0;
    splitColor(makeColor(18, 52, 86), red, green, blue);
    EXPECT_EQ(red, 18);
    EXPECT_EQ(green, 52);
    EXPECT_EQ(blue, 86);
    // A part above 255 spills into the next one: 300 is 44 in red plus 1 in green.
    EXPECT_EQ(makeColor(300, 0, 0), 300); // no masking

    // 0.5 * 255 = 127.5 is truncated, not rounded.
    EXPECT_EQ(rgbToColor(1.0f, 0.5f, 0.0f), 255 + 127 * 256);
    float fr = 0, fg = 0, fb = 0;
    colorToRgb(makeColor(255, 51, 0), fr, fg, fb);
    EXPECT_FLOAT_EQ(fr, 1.0f);
    EXPECT_FLOAT_EQ(fg, 0.2f);
    EXPECT_FLOAT_EQ(fb, 0.0f);
}

TEST(FormatTest, HexDigits)
{
    // The second f at index 16 expects a value just above 15 to be held at 'f'. There is no such
    // limit below zero, as the -1 check shows.
    const char* digits = "0123456789abcdeff";
    for (int v = 0; v <= 16; ++v)
        EXPECT_EQ(hexDigit(v), digits[v]) << v;
    EXPECT_EQ(hexDigit(-1), '0' - 1);
    EXPECT_EQ(hexValue('A'), 10);
    EXPECT_EQ(hexValue('f'), 15);
    EXPECT_EQ(hexValue('7'), 7);
    EXPECT_EQ(hexValue('g'), 'g' - '0');
}

TEST(FormatTest, BinaryTexts)
{
    struct Case {
        int value;
        std::string text;
    };
    // No leading zeros are written, so 0 gives an empty text, which reads back as 0. Negative
    // values appear as their 32-bit two's complement.
    const Case cases[] = {
        {5, "101"},
        {0, ""},
        {1, "1"},
        {255, "11111111"},
        {1 << 30, "1" + std::string(30, '0')},
        {-1, std::string(32, '1')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(intToBinary(c.value), c.text);
        EXPECT_EQ(binaryToInt(c.text.c_str()), c.value);
    }
    // The x still takes up a binary place, so the result is 4 + 0 + 1.
    EXPECT_EQ(binaryToInt("1x1"), 5); // other characters add nothing
    EXPECT_EQ(binaryToInt(nullptr), 0);
    EXPECT_EQ(binaryToInt(std::string(40, '1').c_str()), -1); // low 32 bits, no overflow
}

TEST(FormatTest, TrueAirspeed)
{
    struct Case {
        double altitude;
        double factor; // F(h) * 0.0002
    };
    // Between the table altitudes the factor is interpolated linearly: 7500 lies halfway between
    // 1.08 and 1.17, giving 1.125. Below zero the first segment is extended, so -1000 gives 1 -
    // 0.016. The 4999.9 row checks the first segment right before its end, where it meets 1.08.
    const Case cases[] = {
        {0, 1.00},      {5000, 1.08},  {10000, 1.17}, {15000, 1.26}, {20000, 1.37},
        {25000, 1.50},  {30000, 1.64}, {35000, 1.79}, {2500, 1.04},  {7500, 1.125},
        {40000, 2.02},  {-1000, 0.984}, {4999.9, (0.08 * 4999.9 + 5000) * 0.0002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        EXPECT_NEAR(trueAirspeed(100.0, c.altitude), 100.0 * c.factor, 1e-9);
    }
    EXPECT_NEAR(trueAirspeed(100, 10000), 117, 1e-9);
    EXPECT_NEAR(trueAirspeed(100, 40000), 202, 1e-9);
}

TEST(FormatTest, AnglesAndAltitudeTests)
{
    EXPECT_DOUBLE_EQ(radToDeg360(-3.14159265358979323846 / 2), 270.0);
    EXPECT_DOUBLE_EQ(radToDeg360(1.0), 57.29577951308232);
    EXPECT_DOUBLE_EQ(degToRad2Pi(-90.0), 1.5 * 3.14159265358979323846);
    EXPECT_DOUBLE_EQ(degToRad2Pi(180.0), 3.14159265358979323846);
    EXPECT_TRUE(exceedsTwoPi(6.3f));
    EXPECT_TRUE(exceedsTwoPi(-6.3f));
    EXPECT_FALSE(exceedsTwoPi(6.28f));

    struct Case {
        float value;
        bool hundred;
    };
    // The fraction is dropped before the test, so 3500.7 passes, and zero does not count as a
    // multiple. 3e9 lies beyond the range of a 32-bit int.
    const Case cases[] = {{100, true}, {3500, true}, {3500.7f, true}, {99, false}, {0, false}, {150, false}, {3e9f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(isHundredMultiple(c.value), c.hundred) << c.value;
}

TEST(FormatTest, AnsiCopyAndCat)
{
    char buffer[32] = "old text";
    EXPECT_EQ(ansiCopy(buffer, "abc"), buffer);
    EXPECT_STREQ(buffer, "abc");
    // The hyphen ends the hex escape; a d directly after it would be read as another hex digit.
    EXPECT_EQ(ansiCat(buffer, "\xe9-d"), buffer);
    EXPECT_STREQ(buffer, "abc\xe9-d");
    ansiCopy(buffer, "");
    EXPECT_STREQ(buffer, "");
    // A default string_view has a null data pointer and length 0, and appending it must leave the
    // buffer as it is.
    ansiCat(buffer, std::string_view());
    EXPECT_STREQ(buffer, "");
}

} // namespace
