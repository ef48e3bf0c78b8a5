/*
 * Checks how a two-line element set is read and when it is refused. Good sets come from the two
 * verification files, through readVerificationSets, and from literal lines; damaged ones are made
 * from the two constant lines by replacing or cutting a few columns. The cTle constructor does the
 * reading: a wrong checksum still gives an object, with a warning, whereas a malformed line throws
 * cPropagationException with the line and column. Substring indexes count from 0 and reported
 * columns from 1, so a letter put at index 22 is reported at column 23.
 */
#include <gtest/gtest.h>

#include <string>

#include "Verification.h"
#include "navigation/orbit/KitException.h"
#include "navigation/orbit/Tle.h"

namespace {

// SGP4-VER.TLE, satellite 00005.
const std::string kLine1 = "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
// The mean motion, the revolution number and the checksum run together without blanks:
// 10.82419157, 41366 and 7.
const std::string kLine2 = "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";

// The name given is the number without its leading zeros, so satellite 00005 is called "5".
cTle setOf(const std::pair<int, VerificationSet>& entry)
{
    return cTle(std::to_string(entry.first), entry.second.line1, entry.second.line2);
}

TEST(Tle, BothVerificationFilesReadTheSame)
{
    // The reader leaves a CR at the end of a line, so cTle has to cope with the line ends of each
    // file itself.
    const auto crlf = readVerificationSets(sgp4Fixture("SGP4-VER.TLE"));
    const auto lf = readVerificationSets(sgp4Fixture("SGP4-VER_dnwrnr_LF.TLE"));
    ASSERT_EQ(crlf.size(), 33u);
    // This must stop the test, because the loop below indexes lf by the size of crlf.
    ASSERT_EQ(lf.size(), crlf.size());
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        SCOPED_TRACE(crlf[i].first);
        const cTle a = setOf(crlf[i]);
        const cTle b = setOf(lf[i]);
        EXPECT_EQ(a.catalogueNumber(), crlf[i].first);
        EXPECT_EQ(a.catalogueNumber(), b.catalogueNumber());
        EXPECT_EQ(a.designator(), b.designator());
        EXPECT_EQ(a.epochYear(), b.epochYear());
        // The doubles are compared exactly: the same digits must give the same value, whatever the
        // line ends.
        EXPECT_EQ(a.epochDay(), b.epochDay());
        EXPECT_EQ(a.meanMotionDot(), b.meanMotionDot());
        EXPECT_EQ(a.meanMotionDotDot(), b.meanMotionDotDot());
        EXPECT_EQ(a.bStar(), b.bStar());
        EXPECT_EQ(a.inclination(), b.inclination());
        EXPECT_EQ(a.raan(), b.raan());
        EXPECT_EQ(a.eccentricity(), b.eccentricity());
        EXPECT_EQ(a.argPerigee(), b.argPerigee());
        EXPECT_EQ(a.meanAnomaly(), b.meanAnomaly());
        EXPECT_EQ(a.meanMotion(), b.meanMotion());
        EXPECT_EQ(a.revolutionAtEpoch(), b.revolutionAtEpoch());
        EXPECT_EQ(a.warnings(), b.warnings());
    }
}

TEST(Tle, ReadsTheColumnsOfTheVerificationSets)
{
    // Blanks and the CR around the name are trimmed, and the minutes after column 69 neither
    // disturb the elements nor cause a warning.
    const cTle s5(" 00005 \r", kLine1, kLine2 + "     0.00      4320.0        360.00\r");
    EXPECT_EQ(s5.name(), "00005");
    EXPECT_EQ(s5.catalogueNumber(), 5);
    EXPECT_EQ(s5.designator(), "58002B");
    EXPECT_EQ(s5.epochYear(), 2000);
    EXPECT_DOUBLE_EQ(s5.epochDay(), 179.78495062);
    // Day 1.0 of 2000 is Julian date 2451544.5, so day 179.78495062 is 2451543.5 + 179.78495062 =
    // 2451723.28495062.
    EXPECT_DOUBLE_EQ(s5.epoch().date(), 2451723.28495062);
    EXPECT_DOUBLE_EQ(s5.meanMotionDot(), 0.00000023);
    EXPECT_DOUBLE_EQ(s5.meanMotionDotDot(), 0.0);
    // The point before the mantissa is implied and the last two characters are a signed power of
    // ten: 28098-4 is 0.28098e-4. The eccentricity has the implied point only, so 1859667 is
    // 0.1859667.
    EXPECT_DOUBLE_EQ(s5.bStar(), 0.28098e-4);
    EXPECT_DOUBLE_EQ(s5.inclination(), 34.2682);
    EXPECT_DOUBLE_EQ(s5.raan(), 348.7242);
    EXPECT_DOUBLE_EQ(s5.eccentricity(), 0.1859667);
    EXPECT_DOUBLE_EQ(s5.argPerigee(), 331.7664);
    EXPECT_DOUBLE_EQ(s5.meanAnomaly(), 19.3264);
    EXPECT_DOUBLE_EQ(s5.meanMotion(), 10.82419157);
    EXPECT_EQ(s5.revolutionAtEpoch(), 41366);
    EXPECT_TRUE(s5.warnings().empty());

    // Year 80 is 1980, while 00 above is 2000. A blank designator, here and in the next set, reads
    // as an empty text and not as an error.
    const cTle s88888("", "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87",
                      "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058");
    EXPECT_EQ(s88888.epochYear(), 1980);
    EXPECT_DOUBLE_EQ(s88888.meanMotionDotDot(), 0.13844e-3);
    EXPECT_DOUBLE_EQ(s88888.bStar(), 0.66816e-4);
    EXPECT_EQ(s88888.designator(), "");
    EXPECT_EQ(s88888.name(), "");

    const cTle s11801("11801", "1 11801U          80230.29629788  .01431103  00000-0  14311-1      13",
                      "2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848    13");
    EXPECT_EQ(s11801.designator(), "");
    EXPECT_DOUBLE_EQ(s11801.bStar(), 0.14311e-1);
    EXPECT_DOUBLE_EQ(s11801.eccentricity(), 0.7318036);

    // A negative first derivative and a negative second-derivative mantissa.
    const cTle s16925("", "1 16925U 86065D   06151.67415771  .02550794 -30915-6  18784-3 0  4486",
                      "2 16925  62.0906 295.0239 5596327 245.1593  47.9690  4.88511875148616");
    EXPECT_DOUBLE_EQ(s16925.meanMotionDotDot(), -0.30915e-6);
    const cTle s04632("", "1 04632U 70093B   04031.91070959 -.00000084  00000-0  10000-3 0  9955",
                      "2 04632  11.4628 273.1101 1450506 207.6000 143.9350  1.20231981 44145");
    EXPECT_DOUBLE_EQ(s04632.meanMotionDot(), -0.00000084);
}

TEST(Tle, ChecksumCountsDigitsAndMinusSigns)
{
    // Line 1 of 00005 ends in its checksum 3; line 2 in 7.
    const struct {
        const char* what;
        std::string line1;
        std::string line2;
        std::vector<std::string> warnings;
    } rows[] = {
        {"both right", kLine1, kLine2, {}},
        {"no checksum digit (68 columns)", kLine1.substr(0, 68), kLine2.substr(0, 68), {}},
        {"line 1 wrong", kLine1.substr(0, 68) + "4", kLine2,
         {"Line 1: checksum 3 expected, 4 found"}},
        {"a minus sign counts 1", "1 00005U 58002B   00179.78495062 -.00000023  00000-0  28098-4 0  4754",
         kLine2, {}},
        {"line 2 wrong", kLine1, kLine2.substr(0, 68) + "0", {"Line 2: checksum 7 expected, 0 found"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The whole list is compared, so a warning too many fails as well as a missing one.
        EXPECT_EQ(cTle("", row.line1, row.line2).warnings(), row.warnings);
    }
}

// A short line is reported at its first missing column: 67 columns give column 68, an empty line
// column 1. A bad character is reported at its own place, such as the second point at column 14,
// but a value out of range at the start of its field, column 9 for both inclinations.
TEST(Tle, RefusesWhatIsNotAnElementSet)
{
    const struct {
        const char* what;
        std::string line1;
        std::string line2;
        const char* text;
    } rows[] = {
        {"line 1 short", kLine1.substr(0, 67), kLine2, "line 1, column 68: the line ends before column 68"},
        {"line 2 short", kLine1, kLine2.substr(0, 40), "line 2, column 41: the line ends before column 68"},
        {"empty line 1", "", kLine2, "line 1, column 1: the line ends before column 68"},
        {"line 1 starts with 2", "2" + kLine1.substr(1), kLine2, "line 1, column 1: the line does not start with \"1 \""},
        {"line 2 without its blank", kLine1, "2x" + kLine2.substr(2),
         "line 2, column 1: the line does not start with \"2 \""},
        {"letter in the epoch", kLine1.substr(0, 22) + "X" + kLine1.substr(23), kLine2,
         "line 1, column 23: 'X' where a digit stands"},
        {"letter in the catalogue number", "1 0A005" + kLine1.substr(7), kLine2,
         "line 1, column 4: 'A' where a digit stands"},
        {"two points in the inclination", kLine1, kLine2.substr(0, 10) + "4.2.82" + kLine2.substr(16),
         "line 2, column 14: '.' where a digit stands"},
        {"inclination beyond 180", kLine1, kLine2.substr(0, 8) + "999.9999" + kLine2.substr(16),
         "line 2, column 9: the inclination is not between 0 and 180 degrees"},
        {"negative inclination", kLine1, kLine2.substr(0, 8) + "-34.2682" + kLine2.substr(16),
         "line 2, column 9: the inclination is not between 0 and 180 degrees"},
        {"blank mean motion", kLine1, kLine2.substr(0, 52) + std::string(11, ' ') + kLine2.substr(63),
         "line 2, column 53: a number is missing"},
        {"letter in the eccentricity", kLine1, kLine2.substr(0, 30) + "e" + kLine2.substr(31),
         "line 2, column 31: 'e' where a digit stands"},
        {"B* exponent sign", kLine1.substr(0, 59) + "*" + kLine1.substr(60), kLine2,
         "line 1, column 60: '*' where the exponent's sign stands"},
        {"other catalogue number on line 2", kLine1, "2 00006" + kLine2.substr(7),
         "line 2, column 3: the catalogue number differs from line 1's"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            // Only the constructor matters here. If it returns, the damaged set was read; that is
            // recorded as a failure and the loop goes on with the next row.
            cTle("SAT", row.line1, row.line2);
            ADD_FAILURE() << "read";
        } catch (const cPropagationException& e) {
            // The message puts the satellite's name in angle brackets before the reason, and
            // satName() gives the name alone.
            EXPECT_EQ(std::string(e.what()), std::string("<SAT> Cannot propagate: ") + row.text);
            EXPECT_EQ(e.satName(), "SAT");
        }
    }
}

} // namespace
