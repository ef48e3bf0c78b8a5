#pragma once

// A Julian date of the orbit kit: days from noon of 1 January 4713 BC (Julian calendar), UT,
// held as one double. The calendar side is the proleptic Gregorian calendar of the scenario's
// day numbers. Dates that are not finite or lie before JD 0, and calendar dates outside the
// years 1 to 9999, are refused with cKitException.

struct cCalendarTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double second = 0.0;
};

class cJulian {
public:
    // Year 2000, day 1.0 (1 January 2000, 0h UT).
    cJulian();
    explicit cJulian(double julianDate);
    // A year and a day of the year as element sets write them: day 1.0 is 1 January, 0h.
    cJulian(int year, double dayOfYear);
    cJulian(int year, int month, int day, int hour, int minute, double second);

    double date() const { return m_date; }
    // The calendar date and time, the second rounded to the millisecond.
    cCalendarTime toCalendar() const;
    // Greenwich mean sidereal time (IAU 1982) in radians, in [0, 2π).
    double gmst() const;

private:
    double m_date;
};
