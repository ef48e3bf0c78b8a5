/*
 * Turns years, days and clock times into one Julian date and back, and derives the sidereal angle
 * from it. The constructors check their input and pass the result through checkedDate, so a
 * constructed date is finite and not negative. The calendar arithmetic rests on the scenario's day
 * numbers, shifted by kJulianOfDayZero.
 */
#include "navigation/orbit/Julian.h"

#include <cmath>
#include <string>

#include "core/Angles.h"
#include "model/scenario/ScnCalendar.h"
#include "navigation/orbit/KitException.h"

namespace {

constexpr double kJulianOfDayZero = 1721424.5;  // the day before 1 January of year 1, 0h
constexpr double kJ2000 = 2451545.0;
constexpr long long kMsPerDay = 86400000;

void checkYear(int year)
{
    if (year < 1 || year > 9999)
        throw cKitException("Year " + std::to_string(year) + " is outside the years 1 to 9999",
                            std::string(), 0.0);
}

double checkedDate(double julianDate)
{
    // The finiteness test is needed besides the sign test, since a NaN compares false with 0 and
    // would pass.
    if (!std::isfinite(julianDate) || julianDate < 0.0)
        throw cKitException("Not a Julian date", std::string(), julianDate);
    return julianDate;
}

} // namespace

cJulian::cJulian() : cJulian(2000, 1.0) {}

cJulian::cJulian(double julianDate) : m_date(checkedDate(julianDate)) {}

cJulian::cJulian(int year, double dayOfYear) : m_date(0.0)
{
    checkYear(year);
    if (!std::isfinite(dayOfYear))
        throw cKitException("Not a day of the year", std::string(), dayOfYear);
    // Day 0 of January is the base because dayOfYear counts from 1: for 2000 and 1.0 it is
    // 1721424.5 + 730119 + 1.0 = 2451544.5.
    m_date = checkedDate(kJulianOfDayZero + dayNumber(1, 0, year) + dayOfYear);
}

cJulian::cJulian(int year, int month, int day, int hour, int minute, double second) : m_date(0.0)
{
    checkYear(year);
    // The day must survive the round trip through its day number, which refuses dates such as 30
    // February. The month is tested first, so dayNumber is not called with a month outside 1 to
    // 12.
    const bool dayExists = month >= 1 && month <= 12 && day >= 1 &&
                           dayToDate(dayNumber(month, day, year)) == CalendarDay{month, day, year};
    const bool timeExists = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0.0 &&
                            second < 61.0;
    if (!dayExists || !timeExists)
        throw cKitException("Not a calendar date", std::string(), 0.0);
    const double dayFraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    m_date = checkedDate(kJulianOfDayZero + dayNumber(month, day, year) + dayFraction);
}

cCalendarTime cJulian::toCalendar() const
{
    const double days = m_date - kJulianOfDayZero;
    int n = static_cast<int>(std::floor(days));
    long long ms = std::llround((days - n) * kMsPerDay);
    // 23:59:59.9996 rounds to 86400000 ms, which would read as hour 24; it becomes 0h of the
    // following day.
    if (ms >= kMsPerDay) {  // rounded up to the next midnight
        ++n;
        ms -= kMsPerDay;
    }
    // Tested after the rounding, so a time that rounds up into year 10000 is refused too.
    if (n < dayNumber(1, 1, 1) || n >= dayNumber(1, 1, 10000))
        throw cKitException("The date lies outside the years 1 to 9999", std::string(), m_date);
    const CalendarDay day = dayToDate(n);
    cCalendarTime t;
    t.year = day.year;
    t.month = day.month;
    t.day = day.day;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<double>(ms % 60000) / 1000.0;
    return t;
}

double cJulian::gmst() const
{
    // IAU 1982 in degrees (Meeus 12.4): the daily turn times the days since J2000.
    const double d = m_date - kJ2000;
    const double t = d / 36525.0;
    const double degrees =
        280.46061837 + 360.98564736629 * d + t * t * (0.000387933 - t / 38710000.0);
    double radians = std::fmod(degrees, 360.0) * kDegToRad;
    // fmod keeps the sign of its argument, so dates before J2000 can give a negative angle: d = -1
    // gives about -80.5 degrees, which becomes 279.5.
    if (radians < 0.0)
        radians += kTwoPi;
    return radians;
}
