#pragma once

// The scenario's calendar: day numbers of the proleptic Gregorian calendar, Julian dates, the
// date record from and to C time values, and the scenario time shown in the status line.
//
// "running" means that the simulation runs or is paused. Time values are 64-bit here; the
// record's 32-bit field holds a value beyond its range clamped, the date fields and the Julian
// date still those of the full value.

#include <cstdint>
#include <ctime>
#include <memory>

class ScnDate;

struct CalendarDay {
    int month = 0;
    int day = 0;
    int year = 0;
    bool operator==(const CalendarDay&) const = default;
};

// 1 January of year 1 is day 1.
int dayNumber(int month, int day, int year);
CalendarDay dayToDate(int dayNumber);

// 0 when the record is not Enabled.
double julianDate(const ScnDate& date);
// The date and time of day (whole seconds) and the Julian date; the time value is kept.
// False, the record unchanged, for a Julian date outside the years 1 to 9999.
bool setFromJulian(double julian, ScnDate& date);

// The record's time value, date and time of day from a time value, as local time.
void fillDate(std::time_t t, ScnDate& date);
// 0 without a calendar; while running the record's time value, in design its local date and time.
std::time_t currentTimeValue(const ScnDate& date, bool running);
// UTC minus local time at t, in seconds, when the UTC flag is set; else 0.
long utcOffset(const ScnDate& date, std::time_t t);
// While running, from the simulation's start time value (0: none) and elapsed seconds; in
// design, from the computer's clock when the record follows it.
void updateTime(ScnDate& date, bool running, std::int32_t startTimeValue, float elapsedSeconds);
// The clock a record that follows the computer's takes its time from in design: a reader whose
// files are compared read after read holds it still; none is the computer's again.
using WallClock = std::time_t (*)();
void setWallClock(WallClock clock);
// "4 Jly 2024 - 10:30:00" with a calendar, the elapsed "00:01:05" without; one static buffer
// that the next call overwrites.
const char* timeText(const ScnDate& date);

// The record kept over a run: a copy taken at run start and put back at its stop.
void backupDate(const ScnDate& date, std::unique_ptr<ScnDate>& saved);
void restoreDate(ScnDate& date, std::unique_ptr<ScnDate>& saved);
