// Values at the limits of their types: every case runs under the undefined-behaviour checks
// (signed overflow, float-to-int conversions), so a case that overflows again stops the test.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "IdFileFixture.h"
#include "core/Format.h"
#include "core/RateTexts.h"
#include "core/UniqueId.h"
#include "core/WCoord.h"

namespace {

class LimitsTest : public IdFileFixture {
protected:
    void SetUp() override
    {
        IdFileFixture::SetUp();
        setIdFile(dir.c_str());
    }

    // newUniqueId refuses: -1, the failure line, the counter and the file as they were.
    void expectIdRefused(const std::string& fileBefore)
    {
        const int counterBefore = counter;
        testing::internal::CaptureStdout();
        EXPECT_EQ(newUniqueId(), -1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot access the ID file (" + path + ")\n");
        EXPECT_EQ(counter, counterBefore);
        EXPECT_EQ(fileText(), fileBefore);
    }
};

// A geodetic position that geodeticToUtm must leave exactly as it is.
void expectStaysGeodetic(double lat, double lon)
{
    WCoord p(WC_LLA, lat, lon, 5.0);
    p.geodeticToUtm();
    EXPECT_EQ(p.kind, WC_LLA);
    EXPECT_EQ(std::memcmp(&p.x, &lat, sizeof lat), 0);
    EXPECT_EQ(std::memcmp(&p.y, &lon, sizeof lon), 0);
    EXPECT_EQ(p.z, 5.0);
}

TEST_F(LimitsTest, ValuesAtTheLimitsOfTheirTypes)
{
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"an id file holding the largest int",
         [this] {
             writeFile("2147483647\n");
             counter = 5;
             expectIdRefused("2147483647\n");
         }},
        {"the counter at the largest int",
         [this] {
             writeFile("12\n");
             setIdMode(1);
             counter = INT_MAX;
             expectIdRefused("12\n");
             setIdMode(0);
         }},
        {"a colour of the largest parts",
         [] {
             EXPECT_EQ(makeColor(0, 32767, 32767), -2139160832);
             EXPECT_EQ(makeColor(32767, 32767, 32767), -2139128065);
             EXPECT_EQ(makeColor(-32768, -32768, -32768), 2139062272);
             EXPECT_EQ(parseColor("0,32767,32767"), -2139160832);
         }},
        {"a colour of parts that are no numbers", [] { EXPECT_EQ(rgbToColor(NAN, INFINITY, 1e30f), -65792); }},
        {"UTM of a position that is not finite",
         [] {
             expectStaysGeodetic(NAN, 10.0);
             expectStaysGeodetic(10.0, INFINITY);
             expectStaysGeodetic(-INFINITY, NAN);
         }},
        {"UTM of a huge longitude",
         [] {
             WCoord p(WC_LLA, 10.0, 1e300, 0.0);
             p.geodeticToUtm();
             EXPECT_EQ(p.kind, WC_UTM);
             EXPECT_GE(p.zone, 1);
             EXPECT_LE(p.zone, 60);
         }},
        {"rates that are no numbers or huge",
         [] {
             EXPECT_STREQ(rateText(NAN), "On Event");
             EXPECT_STREQ(rateText(-INFINITY), "On Event");
             EXPECT_STREQ(rateText(3e38f), "2147483647 hz");
             EXPECT_STREQ(rateText(-1e-30f), "-2147483648 sec");
         }},
        {"times and angles that are no numbers or huge",
         [] {
             EXPECT_STREQ(durationText(NAN), "0s");
             EXPECT_STREQ(durationText(1e30f), "596523h14m7s");
             EXPECT_STREQ(secondsToText(NAN), "00:00:00");
             EXPECT_STREQ(timeToText(1, 2, -INFINITY), "01:02:-2147483648");
             EXPECT_STREQ(latToText(NAN, 1), "S00:00:nan");
             EXPECT_STREQ(lonToText(1e300, 1), "E2147483647:00:0.000");
             EXPECT_FALSE(isHundredMultiple(INFINITY));
             EXPECT_FALSE(isHundredMultiple(NAN));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

} // namespace
