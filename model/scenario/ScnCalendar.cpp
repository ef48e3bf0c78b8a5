/*
 * Converts a scenario's date between calendar fields, Julian dates and time values, and advances
 * it as the clock moves. Day numbers are the common ground: dayNumber and dayToDate are inverse
 * integer formulas, and the Julian functions add or remove a fixed offset. updateTime is the
 * driver, choosing between elapsed simulation time, the wall clock and a date left as set, with
 * fillDate writing the fields for the first two. backupDate and restoreDate bracket a period in
 * which the date may change.
 */
#include "model/scenario/ScnCalendar.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/Array.h"
#include "core/Format.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "model/scenario/ScnDate.h"

namespace {

// Day numbers start at midnight and Julian days at noon, hence the half. Day 1 is 1 January of
// year 1.
constexpr long double kJulianOfDayZero = 1721424.5L;
constexpr long long kMsPerDay = 86400000;
// Far beyond any date the record can hold, yet a safe time value.
constexpr double kFarSeconds = 1e15;

// The record's 32-bit time value of t: a value beyond its range is clamped and logged.
std::int32_t recordTimeValue(std::time_t t)
{
    constexpr std::time_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::time_t high = std::numeric_limits<std::int32_t>::max();
    if (t >= low && t <= high)
        return static_cast<std::int32_t>(t);
    const std::time_t kept = t < low ? low : high;
    guiLogPrintf("Scenario time %lld is beyond the date record's range: it keeps %lld\n",
                 static_cast<long long>(t), static_cast<long long>(kept));
    return static_cast<std::int32_t>(kept);
}

// Seconds truncated to a time value; not a number gives 0.
std::time_t truncatedSeconds(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    // Converting a double beyond the integer's range is undefined, so huge values and infinities
    // are capped before the cast.
    if (std::fabs(seconds) >= kFarSeconds)
        return static_cast<std::time_t>(seconds < 0 ? -kFarSeconds : kFarSeconds);
    return static_cast<std::time_t>(seconds);
}

void setTimeOfDay(ScnDate& date, double seconds)
{
    // The tiny addition keeps a value a rounding error short of a full hour or minute from falling
    // into the previous one. 37800 gives 10 h, 30 min and 0 s.
    const int hour = static_cast<int>((seconds + 0.0000001) / 3600);
    const int minute = static_cast<int>((seconds - 3600.0 * hour + 0.0000001) / 60);
    date.setHour(static_cast<std::int16_t>(hour));
    date.setMinute(static_cast<std::int16_t>(minute));
    date.setSeconds(static_cast<float>(seconds - 3600.0 * hour - 60.0 * minute));
}

void setDay(ScnDate& date, const CalendarDay& day)
{
    date.setYear(static_cast<std::int16_t>(day.year));
    date.setMonth(static_cast<std::int16_t>(day.month));
    date.setDay(static_cast<std::int16_t>(day.day));
}

} // namespace

int dayNumber(int month, int day, int year)
{
    static constexpr int offsets[13] = {0, 0, -31, 306, 275, 245, 214, 184, 153, 122, 92, 61, 31};
    if (month < 1 || month > 12)
        return 0;
    // January and February count with the year before, so the leap day falls at the end of the
    // counted year. For 1 March 2000 the sum is 0 + 730485 - 306 + 1 = 730180.
    const int y = month <= 2 ? year - 1 : year;
    return (1461 * (y % 100)) / 4 + (146097 * (y / 100)) / 4 - offsets[month] + day;
}

CalendarDay dayToDate(int dayNumber)
{
    // Day 730180 gives k = 2921943, c = 20, r = 3, y = 2000, e = 2 and i = 1: 1 March 2000. i
    // counts months from March, so 11 and 12 are January and February of the next year, which i /
    // 11 adds.
    const int k = 4 * dayNumber + 1223;
    const int c = k / 146097;
    const int r = 4 * ((k % 146097) / 4) + 3;
    const int y = 100 * c + r / 1461;
    const int e = 5 * ((r % 1461) / 4 + 1) - 3;
    const int i = e / 153 + 1;
    return {i <= 10 ? i + 2 : i - 10, (e % 153) / 5 + 1, y + i / 11};
}

double julianDate(const ScnDate& date)
{
    if (!date.enabled())
        return 0.0;
    const long double days = dayNumber(date.month(), date.day(), date.year()) + date.hour() / 24.0L +
                             date.minute() / 1440.0L + date.seconds() / 86400.0L;
    return static_cast<double>(days + kJulianOfDayZero);
}

bool setFromJulian(double julian, ScnDate& date)
{
    const long double d = julian - kJulianOfDayZero;
    // The negated test also rejects a value that is not a number. Years 1 to 9999 pass; otherwise
    // the date is left untouched.
    if (!(d >= dayNumber(1, 1, 1) && d < dayNumber(1, 1, 10000)))
        return false;
    int n = static_cast<int>(d);
    // Rounding to whole milliseconds absorbs the error of the day fraction, which could otherwise
    // show 11:59:59 for noon. Julian 2451545.0 gives n = 730120 and ms = 43200000, so 12:00:00 on
    // 1 January 2000.
    long long ms = static_cast<long long>((d - n) * kMsPerDay + 0.5L);
    if (ms >= kMsPerDay) {  // rounded up to the next midnight
        ++n;
        ms -= kMsPerDay;
    }
    setDay(date, dayToDate(n));
    date.setHour(static_cast<std::int16_t>((ms / 3600000) % 24));
    date.setMinute(static_cast<std::int16_t>((ms / 60000) % 60));
    date.setSeconds(static_cast<float>((ms / 1000) % 60));
    date.setJulian(julian);
    return true;
}

void fillDate(std::time_t t, ScnDate& date)
{
    // The time value is stored even if the conversion below fails, in which case the calendar
    // fields keep their old values. The fields come from t itself, not from the clamped value.
    date.setTimeValue(recordTimeValue(t));
    std::tm local{};
    char text[26];
    if (!localtime_r(&t, &local) || !asctime_r(&local, text))
        return;
    // "Thu Jul  4 10:30:00 2024\n"
    FArray<char> fields("fillDate");
    strExplodeTo(text, ' ', fields);
    if (fields.nbElem() < 5)
        return;
    date.setMonth(static_cast<std::int16_t>(monthFromName(fields[1])));
    date.setDay(static_cast<std::int16_t>(textToInt(fields[2])));
    date.setYear(static_cast<std::int16_t>(textToInt(fields[4])));
    setTimeOfDay(date, parseTimeSeconds(fields[3]));
    // Comes last, since it is computed from the fields just set.
    date.setJulian(julianDate(date));
}

std::time_t currentTimeValue(const ScnDate& date, bool running)
{
    if (!date.enabled())
        return 0;
    if (running)
        return date.timeValue();
    std::tm local{};
    local.tm_year = date.year() - 1900;
    local.tm_mon = date.month() - 1;
    local.tm_mday = date.day();
    local.tm_hour = date.hour();
    local.tm_min = date.minute();
    local.tm_sec = static_cast<int>(truncatedSeconds(date.seconds()));
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

long utcOffset(const ScnDate& date, std::time_t t)
{
    std::tm local{};
    if (!date.utc() || !localtime_r(&t, &local))
        return 0;
    // A zone two hours ahead of UTC gives -7200. Added to the time before fillDate, this makes the
    // local conversion show UTC fields.
    return -local.tm_gmtoff;
}

namespace {

std::time_t computerClock()
{
    return std::time(nullptr);
}

WallClock wallClock = computerClock;

} // namespace

// Replaces the time source that updateTime reads for wall-clock dates; null brings the computer's
// clock back.
void setWallClock(WallClock clock)
{
    wallClock = clock ? clock : computerClock;
}

void updateTime(ScnDate& date, bool running, std::int32_t startTimeValue, float elapsedSeconds)
{
    if (running) {
        // With a start value the elapsed seconds move the calendar on from it. Without one, or
        // with the date disabled, the time value holds just the elapsed seconds.
        if (date.enabled() && startTimeValue != 0)
            fillDate(truncatedSeconds(static_cast<double>(startTimeValue) + elapsedSeconds), date);
        else
            date.setTimeValue(recordTimeValue(truncatedSeconds(elapsedSeconds)));
        return;
    }
    if (!date.enabled()) {
        date.setTimeValue(0);
        date.setJulian(0.0);
    } else if (date.wallClock()) {
        const std::time_t now = wallClock();
        fillDate(now + utcOffset(date, now), date);
    }
}

const char* timeText(const ScnDate& date)
{
    // The buffer is shared by all calls: the next one overwrites the text, so a caller that keeps
    // it must copy it.
    static char text[64];
    if (date.enabled())
        std::snprintf(text, sizeof text, "%d %s %d - %s", date.day(), monthAbbrev(date.month()), date.year(),
                      timeToText(date.hour(), date.minute(), date.seconds()));
    else
        std::snprintf(text, sizeof text, "%s", secondsToText(static_cast<float>(date.timeValue())));
    return text;
}

void backupDate(const ScnDate& date, std::unique_ptr<ScnDate>& saved)
{
    if (!saved)
        saved = std::make_unique<ScnDate>();
    *saved = date;
}

void restoreDate(ScnDate& date, std::unique_ptr<ScnDate>& saved)
{
    if (!saved)
        return;
    date = *saved;
    // Dropping the backup makes a second restore do nothing until backupDate is called again.
    saved.reset();
}
