#include "database/CycleRate.h"

#include "core/CurrentOptions.h"
#include "core/RateTexts.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <clocale>

#include <memory>
#include <string>

namespace {

class Options : public CoreOptions {
public:
    explicit Options(int hz) : hz(hz) {}
    int preprocessUserCode() const override { return 1; }
    int rtcFrequency() const override { return hz; }
    int hz;
};

// Publishes database options at an engine rate for the life of the test; 0 publishes none.
class CycleRateTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        setCurrentOptions(nullptr);
        rebuildRateTexts();
    }
    void engineAt(int hz)
    {
        options = std::make_unique<Options>(hz);
        setCurrentOptions(options.get());
    }
    std::unique_ptr<Options> options;
};

CycleRate rateOf(float period)
{
    CycleRate rate;
    rate.set(period);
    return rate;
}

TEST_F(CycleRateTest, ANewRateRunsEveryCycleAtThirtyHz)
{
    CycleRate rate;
    EXPECT_EQ(rate.period, 1.0f);
    EXPECT_EQ(rate.cycleAt, 0);
    EXPECT_EQ(rate.fixedHz, 0);
    EXPECT_EQ(rate.baseHz, 30);
    EXPECT_STREQ(rate.text(), "30 hz");
}

TEST_F(CycleRateTest, SetRoundsToAWholeCycleAndTakesTheEngineRate)
{
    struct Case {
        float value;
        float period;
    } cases[] = {{2.5f, 3}, {2.49f, 2}, {1, 1}, {-1, -1}, {0.4f, 1}, {0, 0}, {float(kManualPeriod), float(kManualPeriod)}};
    for (const Case& c : cases)
        EXPECT_EQ(rateOf(c.value).period, c.period) << c.value;

    engineAt(60);
    EXPECT_EQ(CycleRate(4).baseHz, 60);
}

TEST_F(CycleRateTest, ARateFasterThanTheEngineRunsEveryCycleAndSaysSo)
{
    CycleRate rate;
    rate.set(CycleRate::fromText("100 hz"));
    EXPECT_EQ(rate.period, 1);
    EXPECT_STREQ(rate.text(), "30 hz");
}

TEST_F(CycleRateTest, TextsGivePeriodsAtThirtyHz)
{
    struct Case {
        const char* text;
        float period;
    } cases[] = {
        {"30 hz", 1}, {"15 Hz", 2}, {"1 hz", 30}, {"2 sec", 60}, {"5 min", 9000},
        {"1 hour", 108000}, {"2 hours", 216000}, {"1h", 108000}, {"3 s", 90}, {"2 mn", 3600},
        {"10 hertz", 3}, {"0.5", 60}, {"2 furlongs", 15}, {"7 hz", 4.29f},
        {"On Event", float(kOnEventPeriod)}, {"Manual", float(kManualPeriod)},
        {"Choose...", kNoPeriod}, {"CHOOSE", kNoPeriod}, {nullptr, kNoPeriod},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CycleRate::fromText(c.text), c.period) << (c.text ? c.text : "null");
}

TEST_F(CycleRateTest, TextsFollowTheEngineRate)
{
    engineAt(60);
    EXPECT_FLOAT_EQ(CycleRate::fromText("1 hz"), 60);
    EXPECT_FLOAT_EQ(CycleRate::fromText("2 sec"), 120);
    EXPECT_FLOAT_EQ(CycleRate::fromText("On Event"), float(kOnEventPeriod));
    EXPECT_FLOAT_EQ(CycleRate::fromText("Manual"), float(kManualPeriod));
}

TEST_F(CycleRateTest, RowsOfPeriods)
{
    struct Case {
        float period;
        int row;
        const char* text;
    } cases[] = {
        {1, 0, "30 hz"}, {3, 2, "10 hz"}, {4, 2, "8 hz"}, {60, 6, "2 sec"},
        {216000, 17, "2 hours"}, {float(kOnEventPeriod), 18, "On Event"}, {float(kManualPeriod), 19, "Manual"},
        {0.5f, -1, nullptr}, {2e9f, 19, nullptr},
    };
    for (const Case& c : cases) {
        CycleRate rate;
        rate.period = c.period;
        EXPECT_EQ(rate.findIndex(), c.row) << c.period;
        if (c.text) {
            EXPECT_STREQ(rate.text(), c.text) << c.period;
        }
    }
}

TEST_F(CycleRateTest, APeriodWithoutARowIsShownByItsFrequency)
{
    EXPECT_STREQ(rateOf(7).text(), rateText(30.0f / 7));
    EXPECT_STREQ(rateOf(7).text(), "4 hz");
    engineAt(60);
    EXPECT_STREQ(rateOf(60).text(), "2 sec");  // the row of period 60
    EXPECT_STREQ(rateOf(7).text(), "9 hz");
}

TEST_F(CycleRateTest, TextsOfTheRebuiltTable)
{
    engineAt(60);
    rebuildRateTexts();
    EXPECT_STREQ(rateOf(1).text(), "60 hz");
    EXPECT_STREQ(rateOf(2).text(), "30 hz");
    EXPECT_STREQ(rateOf(3).text(), "20 hz");
    EXPECT_STREQ(rateOf(float(kOnEventPeriod)).text(), "On Event");
    EXPECT_STREQ(rateOf(float(kManualPeriod)).text(), "Manual");
    EXPECT_EQ(rateOf(float(kManualPeriod)).findIndex(), 19);
}

TEST_F(CycleRateTest, GetTextComparesWithTheLabelOfTheRow)
{
    EXPECT_EQ(rateOf(60).getText("2 SEC"), 1);
    EXPECT_EQ(rateOf(61).getText("2 sec"), 1);  // the last row below
    EXPECT_EQ(rateOf(60).getText("5 sec"), 0);
    CycleRate none;
    none.period = kNoPeriod;
    EXPECT_EQ(none.getText("Choose..."), 0);
}

TEST_F(CycleRateTest, CopyToCopiesEveryField)
{
    CycleRate rate(150);
    rate.cycleAt = 1;
    rate.fixedHz = 1;
    rate.baseHz = 25;
    CycleRate copy;
    rate.copyTo(copy);
    EXPECT_EQ(copy.period, 150);
    EXPECT_EQ(copy.cycleAt, 1);
    EXPECT_EQ(copy.fixedHz, 1);
    EXPECT_EQ(copy.baseHz, 25);
}

TEST_F(CycleRateTest, SavesOneLineAndReadsItBack)
{
    CycleRate rate(150);
    rate.cycleAt = 1;
    rate.fixedHz = 1;
    File file(tmpfile(), fclose);
    EXPECT_GT(rate.save(file.get()), 0);
    EXPECT_EQ(streamBytes(file.get()), "1\t150.000000\t1\t30\n");

    rewind(file.get());
    CycleRate read;
    ASSERT_TRUE(read.load(file.get(), 490));
    EXPECT_EQ(read.period, 150);
    EXPECT_EQ(read.cycleAt, 1);
    EXPECT_EQ(read.fixedHz, 1);
    EXPECT_EQ(read.baseHz, 30);
}

TEST_F(CycleRateTest, NumbersAreTheSameInAGermanLocale)
{
    std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    float period = CycleRate::fromText("2.5 sec");
    File file(tmpfile(), fclose);
    CycleRate(150).save(file.get());
    std::string line = streamBytes(file.get());
    File old = fileWith("0\t12.000000\n");
    CycleRate read;
    read.load(old.get(), 428);
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_FLOAT_EQ(period, 75);
    EXPECT_EQ(line, "0\t150.000000\t0\t30\n");
    EXPECT_EQ(read.period, 12);  // through the text "2.500000"
}

TEST_F(CycleRateTest, ARateSavedAtThirtyHzKeepsItsFrequencyAtSixtyHz)
{
    File file = fileWith("1\t30.000000\t0\t30\n");
    engineAt(60);
    CycleRate rate;
    ASSERT_TRUE(rate.load(file.get(), 490));
    EXPECT_EQ(rate.period, 60);
    EXPECT_EQ(rate.baseHz, 60);
}

TEST_F(CycleRateTest, UnusablePeriodsReadAsEveryCycle)
{
    // Also periods that a save would write as 0 or not as a number, and a base rate below 0.
    engineAt(30);
    const std::string lines[] = {"1\t0.000000\t0\t30\n", "1\t-5.000000\t0\t30\n", "1\tnan\t0\t30\n",
                                 "1\tabc\t0\t30\n", "1\t0.0000001\t0\t30\n", "1\t1.000000\t0\t-30\n",
                                 "1\t3" + std::string(38, '0') + "\t0\t1\n"};
    for (const std::string& line : lines) {
        File file = fileWith(line);
        CycleRate rate(60);
        rate.load(file.get(), 490);
        EXPECT_EQ(rate.period, 1) << line;
    }
}

TEST_F(CycleRateTest, NoRateChosenReadsBackAsNoRate)
{
    // As an old file's rate of 0 reads, and as a component without frequency is set up.
    File old = fileWith("1\t0.000000\n");
    CycleRate rate;
    ASSERT_TRUE(rate.load(old.get(), 428));
    ASSERT_EQ(rate.period, kNoPeriod);
    auto record = [](const CycleRate& read) {
        File file(std::tmpfile(), std::fclose);
        read.save(file.get());
        return streamBytes(file.get());
    };
    const std::string saved = record(rate);
    File file = fileWith(saved);
    CycleRate back(60);
    ASSERT_TRUE(back.load(file.get(), 490));
    EXPECT_EQ(back.period, kNoPeriod);
    EXPECT_EQ(record(back), saved);
    engineAt(60);
    File faster = fileWith(saved);
    CycleRate atSixty;
    ASSERT_TRUE(atSixty.load(faster.get(), 490));
    EXPECT_EQ(atSixty.period, kNoPeriod) << "no rate is not scaled to the engine";
}

TEST_F(CycleRateTest, ATruncatedRecordIsReported)
{
    File file = fileWith("1\t30.000000\n");
    CycleRate rate;
    EXPECT_FALSE(rate.load(file.get(), 490));
}

TEST_F(CycleRateTest, OlderFilesHoldPeriodsAtThirtyHz)
{
    struct Case {
        const char* line;
        int cycleAt;
        float period;
    } cases[] = {
        {"1\t15.000000\n", 1, 15}, {"0\t18.000000\n", 0, 19}, {"0\t1.000000\n", 0, 1},
        {"0\t0.000000\n", 0, kNoPeriod}, {"0\t-3.000000\n", 0, kNoPeriod}, {"0\t0.020000\n", 0, 1},
    };
    for (const Case& c : cases) {
        File file = fileWith(c.line);
        CycleRate rate;
        rate.fixedHz = 1;
        ASSERT_TRUE(rate.load(file.get(), 428)) << c.line;
        EXPECT_EQ(rate.cycleAt, c.cycleAt) << c.line;
        EXPECT_EQ(rate.period, c.period) << c.line;
        EXPECT_EQ(rate.fixedHz, 1) << c.line;  // not in files before the flag
    }

    engineAt(60);
    File file = fileWith("0\t15.000000\n");
    CycleRate rate;
    ASSERT_TRUE(rate.load(file.get(), 428));
    EXPECT_EQ(rate.period, 30);
}

}  // namespace
