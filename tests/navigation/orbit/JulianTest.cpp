/*
 * Checks cJulian in three ways: conversion between calendar and Julian dates in both directions,
 * refusal of impossible input with cKitException, and Greenwich sidereal time. The expected values
 * come mostly from published examples, so an error shared by both directions of a conversion would
 * still show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/Angles.h"
#include "navigation/orbit/Julian.h"
#include "navigation/orbit/KitException.h"

namespace {

// One millisecond. A double near 2.45e6 days has steps of about 0.04 ms, so this leaves room for
// rounding but not for a real error.
constexpr double kMsInDays = 1.0 / 86400000.0;

// One moment in three forms: date is built by the constructor under test, while julian and
// calendar are what it must give.
struct DateRow {
    const char* what;
    cJulian date;
    double julian;
    cCalendarTime calendar;
};

TEST(Julian, CalendarAndJulianDatesAgreeBothWays)
{
    const DateRow rows[] = {
        // J2000, the epoch of the IAU 1976 system.
        {"J2000", cJulian(2000, 1, 1, 12, 0, 0.0), 2451545.0, {2000, 1, 1, 12, 0, 0.0}},
        // Meeus, Astronomical Algorithms, example 7.a: 1957 October 4.81.
        {"Sputnik", cJulian(1957, 10, 4, 19, 26, 24.0), 2436116.31, {1957, 10, 4, 19, 26, 24.0}},
        // SGP4-VER.TLE satellite 00005: epoch 00179.78495062; tcppver.out prints
        // 2000 6 28 0:50:19.733571 on its 360-minute line.
        {"epoch of 00005", cJulian(2000, 179.78495062), 2451723.28495062,
         {2000, 6, 27, 18, 50, 19.734}},
        // 2^31 seconds after 1970-01-01 0h: JD 2440587.5 + 2147483648 / 86400.
        {"32-bit time limit", cJulian(2038, 1, 19, 3, 14, 8.0), 2465442.6348148147,
         {2038, 1, 19, 3, 14, 8.0}},
        // 2100 is no leap year: 1 March follows 28 February.
        {"after February 2100", cJulian(2100, 3, 1, 0, 0, 0.0), 2488128.5, {2100, 3, 1, 0, 0, 0.0}},
        {"the kit's default date", cJulian(), 2451544.5, {2000, 1, 1, 0, 0, 0.0}},
    };
    for (const DateRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(row.date.date(), row.julian, kMsInDays);
        const cCalendarTime c = row.date.toCalendar();
        // Fields down to the minute are compared exactly. The rows with second 0.0 have Julian
        // dates ending in .0 or .5, which a double holds exactly, so rounding cannot push them
        // into the minute before.
        EXPECT_EQ(c.year, row.calendar.year);
        EXPECT_EQ(c.month, row.calendar.month);
        EXPECT_EQ(c.day, row.calendar.day);
        EXPECT_EQ(c.hour, row.calendar.hour);
        EXPECT_EQ(c.minute, row.calendar.minute);
        EXPECT_NEAR(c.second, row.calendar.second, 0.001);
        const cJulian back(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_NEAR(back.date(), row.date.date(), kMsInDays);
    }
}

TEST(Julian, RefusesWhatIsNoDate)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Each date is built inside a callable, so the exception is thrown within EXPECT_THROW and not
    // while the table is set up. Not-a-number needs its own rows because every ordered comparison
    // with it is false, and a simple range check would let it pass.
    const struct {
        const char* what;
        std::function<void()> make;
    } rows[] = {
        {"not a number", [&] { cJulian d(nan); }},
        {"infinite", [&] { cJulian d(inf); }},
        {"before JD 0", [] { cJulian d(-0.5); }},
        {"year 0", [] { cJulian d(0, 12, 31, 0, 0, 0.0); }},
        {"year 10000", [] { cJulian d(10000, 1, 1, 0, 0, 0.0); }},
        {"year 0 by day of year", [] { cJulian d(0, 100.5); }},
        {"day of year not a number", [&] { cJulian d(2000, nan); }},
        {"month 13", [] { cJulian d(2000, 13, 1, 0, 0, 0.0); }},
        {"30 February", [] { cJulian d(2001, 2, 30, 0, 0, 0.0); }},
        {"29 February of 2100", [] { cJulian d(2100, 2, 29, 0, 0, 0.0); }},
        {"hour 24", [] { cJulian d(2000, 1, 1, 24, 0, 0.0); }},
        {"negative minute", [] { cJulian d(2000, 1, 1, 0, -1, 0.0); }},
        {"second not a number", [&] { cJulian d(2000, 1, 1, 0, 0, nan); }},
        {"JD 0 has no calendar date of the years 1 to 9999", [] { cJulian(0.0).toCalendar(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_THROW(row.make(), cKitException);
    }
    // The accepted side of the limits: 2000 is a leap year because it divides by 400, unlike 2100,
    // and 1 January of year 1 is the earliest calendar date.
    EXPECT_NO_THROW(cJulian(2000, 2, 29, 23, 59, 59.999));
    EXPECT_NO_THROW(cJulian(1, 1, 1, 0, 0, 0.0).toCalendar());
}

TEST(Julian, GreenwichMeanSiderealTime)
{
    // The second row is 19.35 hours after the first: 197.6932 + 19.35 * 15 * 1.0027379 = 488.7379,
    // less one turn of 360 is 128.7379 degrees.
    const struct {
        const char* what;
        cJulian date;
        double degrees;
    } rows[] = {
        // Meeus, Astronomical Algorithms, example 12.a: 13h10m46.3668s.
        {"Meeus 12.a", cJulian(1987, 4, 10, 0, 0, 0.0), (13 + 10 / 60.0 + 46.3668 / 3600.0) * 15.0},
        // Meeus, example 12.b.
        {"Meeus 12.b", cJulian(1987, 4, 10, 19, 21, 0.0), 128.7378734},
        // Vallado, Fundamentals of Astrodynamics and Applications, example 3-5.
        {"Vallado 3-5", cJulian(1992, 8, 20, 12, 14, 0.0), 152.578787886},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // No full turn is taken off before comparing, so gmst() has to return the angle from 0
        // upwards: -162.3 degrees in place of 197.7 would fail. The tolerance equals about 0.24 ms
        // of time.
        EXPECT_NEAR(row.date.gmst() * kRadToDeg, row.degrees, 1e-6);
    }
}

} // namespace
