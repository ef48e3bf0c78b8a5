/*
 * Checks the calendar functions, with std::chrono as an independent reference for dates and times
 * of day. Time zone, time locale, GUI log and wall clock belong to the whole process, so a test
 * that changes one puts it back; Zone and LogCapture do so in their destructors. The expected
 * local time comes from a UTC time plus the offset of the zone the test has set. Later tests drive
 * updateTime through its running and design modes and check that a saved date survives a run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "core/GuiLog.h"
#include "model/scenario/ScnCalendar.h"
#include "model/scenario/ScnDate.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace std::chrono;

// chrono counts 1 January of year 1 as day -719162, so adding this gives 1, the number dayNumber
// starts with.
constexpr int kChronoDayOffset = 719163;  // day number of 1 January 1970
// The half is there because Julian days begin at noon, while the epoch is a midnight.
constexpr double kJulianOfEpoch = 2440587.5;

// The C runtime's time zone for the time of a test.
class Zone {
public:
    explicit Zone(const char* tz)
    {
        tz_.emplace("TZ", tz);
        // The runtime keeps the zone it has read, so a changed TZ needs tzset to take effect.
        tzset();
    }
    ~Zone()
    {
        // The value goes first and tzset follows; the other way round the runtime would read the
        // test's zone again.
        tz_.reset();
        tzset();
    }

private:
    std::optional<EnvironmentValue> tz_;
};

// The GUI log's lines for the time of a test.
class LogCapture {
public:
    LogCapture() : file_(std::tmpfile()) { guiLog = file_; }
    ~LogCapture()
    {
        // Cleared before the file is closed, so that nothing can be logged to a closed stream. It
        // goes back to null and not to an earlier log, so captures must not be nested.
        guiLog = nullptr;
        std::fclose(file_);
    }
    std::string text() const { return streamBytes(file_); }

private:
    FILE* file_;
};

std::time_t utcTime(int year, unsigned month, unsigned day, int hour, int minute, int second)
{
    const sys_days date = std::chrono::year{year} / month / day;
    return (date + hours{hour} + minutes{minute} + seconds{second}).time_since_epoch().count();
}

// Julian date, time value and the wall clock and UTC flags are not set here; a test that needs
// them sets them itself.
ScnDate calendarDate(int year, int month, int day, int hour, int minute, float seconds)
{
    ScnDate date;
    date.setEnabled(1);
    date.setYear(static_cast<std::int16_t>(year));
    date.setMonth(static_cast<std::int16_t>(month));
    date.setDay(static_cast<std::int16_t>(day));
    date.setHour(static_cast<std::int16_t>(hour));
    date.setMinute(static_cast<std::int16_t>(minute));
    date.setSeconds(seconds);
    return date;
}

// The record's date and time of day are those of the clock time t + offset.
void expectClockTime(const ScnDate& date, long long t, long offset)
{
    // The offset is local time minus UTC, positive in the east. That is the opposite sign to
    // utcOffset: EET-2 is 7200 here and -7200 there.
    const sys_seconds clock{seconds{t + offset}};
    // floor and not a cast, since a cast would round times before 1970 towards the later day.
    const sys_days day = floor<days>(clock);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{clock - day};
    EXPECT_EQ(date.year(), static_cast<int>(ymd.year()));
    EXPECT_EQ(date.month(), static_cast<int>(static_cast<unsigned>(ymd.month())));
    EXPECT_EQ(date.day(), static_cast<int>(static_cast<unsigned>(ymd.day())));
    EXPECT_EQ(date.hour(), time.hours().count());
    EXPECT_EQ(date.minute(), time.minutes().count());
    EXPECT_EQ(date.seconds(), static_cast<float>(time.seconds().count()));
}

TEST(ScnCalendar, DayNumbersCountEveryDayOfTheYearsOneTo9999)
{
    EXPECT_EQ(dayNumber(1, 1, 1), 1);
    const sys_days last = std::chrono::year{9999} / December / 31;
    // Stops after five mismatches, so that a broken formula does not print a failure for each of
    // some 3.6 million days.
    int mismatches = 0;
    for (sys_days d = std::chrono::year{1} / January / 1; d <= last && mismatches < 5; d += days{1}) {
        const year_month_day ymd{d};
        const CalendarDay day{static_cast<int>(static_cast<unsigned>(ymd.month())),
                              static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(ymd.year())};
        const int n = dayNumber(day.month, day.day, day.year);
        // Checks both directions at once: date to number, and the number back to the same date.
        const bool same = n == d.time_since_epoch().count() + kChronoDayOffset && dayToDate(n) == day;
        EXPECT_TRUE(same) << day.year << "-" << day.month << "-" << day.day << " is day " << n;
        mismatches += same ? 0 : 1;
    }
}

// 0 can stand for no day because the numbers of real days start at 1.
TEST(ScnCalendar, AMonthOutsideTheYearHasNoDayNumber)
{
    EXPECT_EQ(dayNumber(0, 1, 2000), 0);
    EXPECT_EQ(dayNumber(13, 1, 2000), 0);
}

TEST(ScnCalendar, JulianDateOnlyWithTheCalendarEnabled)
{
    ScnDate date = calendarDate(2000, 1, 1, 12, 0, 0.0f);
    // Noon on 1 January 2000, hence a whole number.
    EXPECT_EQ(julianDate(date), 2451545.0);
    date.setEnabled(0);
    EXPECT_EQ(julianDate(date), 0.0);
}

TEST(ScnCalendar, SetFromJulianGivesTheDateAndTimeOfDay)
{
    // A quarter day after noon is 18:00, and 65 seconds after noon is 12:01:05. The last row is 60
    // days after 1 January, which is 1 March because February 2000 had 29 days.
    struct Case {
        double julian;
        CalendarDay day;
        int hour, minute;
        float seconds;
    } cases[] = {
        {2451545.25, {1, 1, 2000}, 18, 0, 0.0f},
        {2451545.0 + 65.0 / 86400, {1, 1, 2000}, 12, 1, 5.0f},
        {2451545.5 - 1e-9, {1, 2, 2000}, 0, 0, 0.0f},  // rounds up to the next midnight
        {2451604.5, {3, 1, 2000}, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        ScnDate date;
        // A mark to show that the conversion leaves the time value alone.
        date.setTimeValue(1234);
        ASSERT_TRUE(setFromJulian(c.julian, date)) << c.julian;
        EXPECT_EQ((CalendarDay{date.month(), date.day(), date.year()}), c.day) << c.julian;
        EXPECT_EQ(date.hour(), c.hour) << c.julian;
        EXPECT_EQ(date.minute(), c.minute) << c.julian;
        EXPECT_EQ(date.seconds(), c.seconds) << c.julian;
        EXPECT_EQ(date.julian(), c.julian);
        EXPECT_EQ(date.timeValue(), 1234);
    }
}

TEST(ScnCalendar, SetFromJulianRefusesADateOutsideTheYearsOneTo9999)
{
    const ScnDate before = calendarDate(2024, 7, 4, 10, 30, 0.0f);
    // The tight limits are 1721425.0, half a day before 1 January of year 1, and 5373484.5, the
    // midnight that ends 31 December 9999. NaN is in the list because it compares false with any
    // bound. A refused value must leave the date as it was.
    for (double julian : {0.0, 1721425.0, 5373484.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        ScnDate date = before;
        EXPECT_FALSE(setFromJulian(julian, date)) << julian;
        EXPECT_EQ(date, before) << julian;
    }
    ScnDate date;
    EXPECT_TRUE(setFromJulian(1721425.5, date));
    EXPECT_EQ((CalendarDay{date.month(), date.day(), date.year()}), (CalendarDay{1, 1, 1}));
}

TEST(ScnCalendar, UtcOffsetIsUtcMinusLocalTimeAtEveryHour)
{
    // In a TZ string the sign is that of UTC minus local time, so EET-2 lies two hours east of UTC
    // and the offset is -7200.
    struct Case {
        const char* tz;
        long offset;
    } cases[] = {
        {"UTC0", 0},
        {"EET-2", -7200},
        {"IST-5:30", -19800},
        {"<+0545>-5:45", -20700},
        {"<+13>-13", -46800},
        {"<+14>-14", -50400},
        {"EST5", 18000},
        {"<-11>11", 39600},
    };
    ScnDate date;
    date.setUtc(1);
    ScnDate withoutUtc;
    const std::time_t midnight = utcTime(2024, 7, 4, 0, 0, 0);
    for (const Case& c : cases) {
        Zone zone(c.tz);
        // Going through the whole day covers the hours at which the local date is another one: at
        // UTC+14, 12:30 UTC is already 02:30 on the next day.
        for (int hour = 0; hour < 24; ++hour) {
            const std::time_t t = midnight + hour * 3600 + 1800;
            EXPECT_EQ(utcOffset(date, t), c.offset) << c.tz << " at " << hour << ":30 UTC";
            EXPECT_EQ(utcOffset(withoutUtc, t), 0) << c.tz;
        }
    }
}

TEST(ScnCalendar, FillDateReadsTheLocalDateAndTime)
{
    Zone zone("EET-2");
    const std::time_t t = utcTime(2024, 7, 4, 8, 30, 0);
    ScnDate date;
    date.setEnabled(1);
    fillDate(t, date);
    EXPECT_EQ(date.timeValue(), t);
    expectClockTime(date, t, 7200);
    // The Julian date follows local time, so the two hours are added before dividing.
    EXPECT_DOUBLE_EQ(date.julian(), kJulianOfEpoch + (t + 7200) / 86400.0);
}

TEST(ScnCalendar, FillDateReadsEnglishMonthsWhateverTheTimeLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text it returned.
    const std::string previous = std::setlocale(LC_TIME, nullptr);
    if (!std::setlocale(LC_TIME, "de_DE.UTF-8") && !std::setlocale(LC_TIME, "de_DE.utf8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    Zone zone("UTC0");
    const std::time_t t = utcTime(2024, 5, 14, 23, 59, 59);  // "Mai" in German
    ScnDate date;
    fillDate(t, date);
    // Put back before the checks, so that a failure cannot leave the German locale to later tests.
    std::setlocale(LC_TIME, previous.c_str());
    expectClockTime(date, t, 0);
}

TEST(ScnCalendar, ATimeBeyondTheRecordIsClampedAndTheDateKept)
{
    Zone zone("UTC0");
    constexpr long long high = std::numeric_limits<std::int32_t>::max();
    constexpr long long low = std::numeric_limits<std::int32_t>::min();
    // Only the stored 32-bit time value is clamped; date and Julian date still follow the full
    // time. The last row lies exactly on the limit and must neither be changed nor logged.
    struct Case {
        long long t;
        long long kept;
    } cases[] = {{high + 86400, high}, {low - 86400, low}, {high, high}};
    for (const Case& c : cases) {
        LogCapture log;
        ScnDate date;
        date.setEnabled(1);
        fillDate(static_cast<std::time_t>(c.t), date);
        EXPECT_EQ(date.timeValue(), c.kept) << c.t;
        expectClockTime(date, c.t, 0);
        EXPECT_DOUBLE_EQ(date.julian(), kJulianOfEpoch + c.t / 86400.0) << c.t;
        const bool clamped = c.t != c.kept;
        EXPECT_EQ(log.text().find("is beyond the date record's range") != std::string::npos, clamped)
            << log.text();
    }
}

TEST(ScnCalendar, CurrentTimeValue)
{
    Zone zone("EET-2");
    ScnDate date = calendarDate(2024, 7, 4, 10, 30, 5.75f);
    date.setTimeValue(99);
    // 10:30 local time is 08:30 UTC, and the 5.75 seconds are cut to 5. With true as the second
    // argument the stored 99 comes back instead.
    EXPECT_EQ(currentTimeValue(date, false), utcTime(2024, 7, 4, 8, 30, 5));
    EXPECT_EQ(currentTimeValue(date, true), 99);
    // With the calendar off both forms give 0, although 99 is still stored.
    date.setEnabled(0);
    EXPECT_EQ(currentTimeValue(date, false), 0);
    EXPECT_EQ(currentTimeValue(date, true), 0);
}

TEST(ScnCalendar, WhileRunningTheTimeFollowsTheSimulation)
{
    Zone zone("EET-2");
    const std::time_t start = utcTime(2024, 7, 4, 8, 30, 0);
    ScnDate calendar = calendarDate(2000, 1, 1, 0, 0, 0.0f);
    updateTime(calendar, true, static_cast<std::int32_t>(start), 65.7f);
    // The fraction of the elapsed 65.7 seconds is dropped, and the year 2000 date gives way to the
    // start time plus 65.
    EXPECT_EQ(calendar.timeValue(), start + 65);
    expectClockTime(calendar, start + 65, 7200);

    ScnDate noStart = calendarDate(2000, 1, 1, 0, 0, 0.0f);
    // Without a start time the value is just the elapsed seconds and the date fields stay as they
    // were.
    updateTime(noStart, true, 0, 65.7f);
    EXPECT_EQ(noStart.timeValue(), 65);
    EXPECT_EQ(noStart.year(), 2000);

    LogCapture log;
    ScnDate elapsed;
    // 3e9 seconds alone exceed the 32-bit maximum of 2147483647, so the sum is clamped and logged.
    updateTime(elapsed, true, static_cast<std::int32_t>(start), 3e9f);
    EXPECT_EQ(elapsed.timeValue(), std::numeric_limits<std::int32_t>::max());
    EXPECT_NE(log.text().find("is beyond the date record's range"), std::string::npos);
}

TEST(ScnCalendar, InDesignTheWallClockSetsTheRecord)
{
    Zone zone("EET-2");
    for (int utc : {0, 1}) {
        ScnDate date = calendarDate(2000, 1, 1, 0, 0, 0.0f);
        date.setWallClock(1);
        date.setUtc(static_cast<std::int16_t>(utc));
        // The real clock moves on during the call, so the result is held between a reading before
        // it and one after it.
        const std::time_t before = std::time(nullptr);
        updateTime(date, false, 0, 0.0f);
        const std::time_t after = std::time(nullptr);
        // With the UTC flag the stored time is moved back by the zone's two hours. The fields add
        // them again, so they show the UTC clock time.
        const std::time_t shift = utc ? -7200 : 0;
        EXPECT_GE(date.timeValue(), before + shift) << utc;
        EXPECT_LE(date.timeValue(), after + shift) << utc;
        expectClockTime(date, date.timeValue(), 7200);
        EXPECT_DOUBLE_EQ(date.julian(), kJulianOfEpoch + (date.timeValue() + 7200) / 86400.0);
    }
}

TEST(ScnCalendar, InDesignAClockHeldStillSetsTheRecordToItsTime)
{
    Zone zone("EET-2");
    setWallClock([] { return std::time_t{1700000000}; });
    ScnDate date = calendarDate(2000, 1, 1, 0, 0, 0.0f);
    date.setWallClock(1);
    updateTime(date, false, 0, 0.0f);
    // Handed back at once, so that later tests read the real clock.
    setWallClock(nullptr);
    EXPECT_EQ(date.timeValue(), 1700000000);
    expectClockTime(date, 1700000000, 7200);
}

TEST(ScnCalendar, InDesignWithoutTheWallClock)
{
    ScnDate fixed = calendarDate(2024, 7, 4, 10, 30, 0.0f);
    fixed.setTimeValue(77);
    // 4 July 2024 at 10:30: the midnight is 2460495.5 and 10.5 hours are 0.4375 of a day.
    fixed.setJulian(2460495.9375);
    const ScnDate before = fixed;
    // Start time and elapsed seconds are passed but must have no effect while designing.
    updateTime(fixed, false, 5, 65.0f);
    EXPECT_EQ(fixed, before);

    ScnDate off = fixed;
    // The wall clock flag counts for nothing with the calendar off: time value and Julian date
    // become 0 and the year stays.
    off.setEnabled(0);
    off.setWallClock(1);
    updateTime(off, false, 5, 65.0f);
    EXPECT_EQ(off.timeValue(), 0);
    EXPECT_EQ(off.julian(), 0.0);
    EXPECT_EQ(off.year(), 2024);
}

TEST(ScnCalendar, TimeTextWithAndWithoutACalendar)
{
    ScnDate elapsed;
    updateTime(elapsed, true, 0, 65.0f);
    EXPECT_STREQ(timeText(elapsed), "00:01:05");

    Zone zone("EET-2");
    ScnDate calendar;
    calendar.setEnabled(1);
    fillDate(utcTime(2024, 7, 4, 8, 30, 0), calendar);
    EXPECT_STREQ(timeText(calendar), "4 Jly 2024 - 10:30:00");
}

TEST(ScnCalendar, ARunLeavesTheSavedDateAsItWas)
{
    const ScnDate before = calendarDate(2024, 7, 4, 10, 30, 0.0f);
    ScnDate date = before;
    std::unique_ptr<ScnDate> saved;
    backupDate(date, saved);
    ASSERT_NE(saved, nullptr);
    updateTime(date, true, 1720000000, 3600.0f);
    // Guards the restore check, which would prove nothing if the update had left the date
    // unchanged.
    ASSERT_NE(date, before);
    restoreDate(date, saved);
    EXPECT_EQ(date, before);
    EXPECT_EQ(saved, nullptr);

    date.setYear(1999);
    // The first restore emptied the saved date, so this one has nothing to bring back and must
    // leave the new year in place.
    restoreDate(date, saved);
    EXPECT_EQ(date.year(), 1999);
}

} // namespace
