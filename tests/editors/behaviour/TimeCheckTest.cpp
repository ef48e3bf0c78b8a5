#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/MessageRecorder.h"
#include "core/Format.h"
#include "editors/behaviour/TimeCheck.h"

namespace {

struct TimeCase {
    bool fixed;
    const char* fixedTime;
    bool random;
    const char* randomMin;
    const char* randomMax;
    const char* title;  // of the error shown; null when the entry passes
    const char* text;
};

constexpr const char* kWrong = "Wrong time/cycle format!";
constexpr const char* kMix = "Cannot mix time and cycle format!";
constexpr const char* kOrder = "Min time must be less than Max time/cycle!";

const TimeCase kTimeCases[] = {
    {true, "00:00:05", false, "", "", nullptr, nullptr},
    {true, "5", false, "", "", nullptr, nullptr},
    {true, "", false, "", "", nullptr, nullptr},
    {true, "0:00:05", false, "", "", "Time", kWrong},
    {true, "00:00:5", false, "", "", "Time", kWrong},
    {true, "00-00-05", false, "", "", "Time", kWrong},
    {true, "5s", false, "", "", "Time", kWrong},
    {true, "1.5", false, "", "", "Time", kWrong},
    {false, "5s", false, "", "", nullptr, nullptr},
    {false, "", true, "00:00:02", "00:00:05", nullptr, nullptr},
    {false, "", true, "2", "5", nullptr, nullptr},
    {false, "", true, "5", "2", "Random", kOrder},
    {false, "", true, "00:00:05", "00:00:05", "Random", kOrder},
    {false, "", true, "3", "3", "Random", kOrder},
    {false, "", true, "00:00:02", "5", "Random", kMix},
    {false, "", true, "2", "00:00:05", "Random", kMix},
    {false, "", true, "abc", "00:00:05", "Random", kWrong},
    {false, "", true, "00:00:02", "abc", "Random", kWrong},
    {false, "", false, "abc", "x", nullptr, nullptr},
    {false, "", false, "5", "2", nullptr, nullptr},
    // A text longer than the trigger's 9-character field.
    {true, "123456789", false, "", "", nullptr, nullptr},
    {true, "1234567890", false, "", "", "Time", kWrong},
    {false, "", true, "1", "1234567890", "Random", kWrong},
    // The fixed time is checked first.
    {true, "x", true, "5", "2", "Time", kWrong},
};

TEST(TimeCheckTest, EntriesPassOrShowTheirFirstFault)
{
    for (const TimeCase& row : kTimeCases) {
        MessageRecorder messages;
        const bool passed =
            checkTimes({row.fixed, row.fixedTime, row.random, row.randomMin, row.randomMax}, kDelayTimeTexts);
        const std::string entry = std::string(row.fixedTime) + " | " + row.randomMin + " .. " + row.randomMax;
        EXPECT_EQ(passed, row.title == nullptr) << entry;
        if (row.title) {
            ASSERT_EQ(messages.messages.size(), 1u) << entry;
            EXPECT_EQ(messages.messages[0].kind, "error") << entry;
            EXPECT_EQ(messages.messages[0].title, row.title) << entry;
            EXPECT_EQ(messages.messages[0].text, row.text) << entry;
        } else {
            EXPECT_TRUE(messages.messages.empty()) << entry;
        }
    }
}

TEST(TimeCheckTest, TheCallerNamesItsTitlesAndItsFormatText)
{
    MessageRecorder messages;
    const TimeCheckTexts& point = kPointTimeTexts;
    EXPECT_FALSE(checkTimes({true, "1:2", false, "", ""}, point));
    EXPECT_FALSE(checkTimes({false, "", true, "x", "2"}, point));
    EXPECT_FALSE(checkTimes({false, "", true, "2", "1"}, point));
    EXPECT_FALSE(checkTimes({false, "", true, "00:00:01", "2"}, point));
    ASSERT_EQ(messages.messages.size(), 4u);
    EXPECT_EQ(messages.messages[0].title, "Fixed Time");
    EXPECT_EQ(messages.messages[0].text, "Wrong time/cyle format!");
    EXPECT_EQ(messages.messages[1].title, "Random Time");
    EXPECT_EQ(messages.messages[1].text, "Wrong time/cyle format!");
    // A wrong range has its own title.
    EXPECT_EQ(messages.messages[2].title, "Random");
    EXPECT_EQ(messages.messages[2].text, kOrder);
    EXPECT_EQ(messages.messages[3].title, "Random");
    EXPECT_EQ(messages.messages[3].text, kMix);
}

TEST(TimeCheckTest, TimesCountSecondsWithoutRangeCheckAndCountsCycles)
{
    EXPECT_EQ(timeEntryValue("00:99:99"), 6039);
    EXPECT_EQ(timeEntryValue("01:00:05"), 3605);
    EXPECT_EQ(timeEntryValue("45"), 45);
    EXPECT_EQ(timeEntryValue(""), 0);
    EXPECT_EQ(timeEntryValue("abc"), -1);
    // A range of seconds is compared in seconds, not as texts.
    MessageRecorder messages;
    EXPECT_TRUE(checkTimes({false, "", true, "00:00:59", "00:01:00"}, kDelayTimeTexts));
    EXPECT_TRUE(checkTimes({false, "", true, "9", "10"}, kDelayTimeTexts));
}

// Every form a delay is shown in reads back as the seconds it was made from.
TEST(DelayTextTest, TheShownFormsReadBackAsSeconds)
{
    const struct {
        const char* text;
        int seconds;
    } cases[] = {
        {"00:01:30", 90},      {"24:00:00", 86400},   {"1d-01:00:00", 90000}, {"1m/1d-00:00:00", 31 * 86400},
        {"90", -1},            {"", -1},              {"00:1:30", -1},        {"d-01:00:00", -1},
        {"1m/d-01:00:00", -1}, {"x1d-01:00:00", -1},  {"1d-1:00:00", -1},     {"9999999d-00:00:00", -1},
        // Past the float's whole numbers and up to the largest int, and one second beyond it.
        {"6m/14d-04:20:17", 16777217}, {"800m/0d-00:00:00", 2073600000}, {"828m/15d-03:14:06", INT_MAX - 1},
        {"828m/15d-03:14:07", INT_MAX}, {"828m/15d-03:14:08", -1},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(delayTextSeconds(row.text), row.seconds) << row.text;
        if (row.seconds >= 0) {
            EXPECT_EQ(delayText(row.seconds), row.text);
            if (row.seconds < (1 << 24)) {
                EXPECT_EQ(delayTextSeconds(secondsToText(static_cast<float>(row.seconds))), row.seconds) << row.text;
            }
        }
    }
    // A negative delay shows signed, and the sign is no form a delay is read in.
    EXPECT_EQ(delayText(-5), "-00:00:05");
    EXPECT_EQ(delayText(-90000), "-1d-01:00:00");
    EXPECT_EQ(delayText(INT_MIN), "-828m/15d-03:14:07");
    EXPECT_EQ(delayTextSeconds(delayText(-5).c_str()), -1);
}

TEST(DelayTextTest, TheArrowsStepSecondsOrALeadingNumber)
{
    const struct {
        const char* text;
        int step;
        const char* shown;
    } cases[] = {
        {"00:00:59", 1, "00:01:00"}, {"00:00:00", -1, "00:00:00"}, {"24:59:59", 1, "1d-01:00:00"},
        {"3", 1, "4"},               {"3", -1, "2"},               {"0", -1, "0"},
        {"12abc", 1, "13"},          {"abc", 1, "1"},              {"", -1, "0"},
        {"828m/15d-03:14:07", 1, "828m/15d-03:14:07"}, {"828m/15d-03:14:07", -1, "828m/15d-03:14:06"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(steppedDelay(row.text, row.step), row.shown) << row.text << " " << row.step;
}

} // namespace
