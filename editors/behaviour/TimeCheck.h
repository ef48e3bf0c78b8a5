#pragma once

// The time entry of the trigger dialogs: a time typed as "hh:mm:ss" or a whole number of
// cycles, a fixed one or a random range of two.

// A time text's seconds (no range check on minutes or seconds: "00:99:99" is 6039), a cycle
// count's value, else -1.
int timeEntryValue(const char* text);

// What the dialog shows: each time with whether its box is checked.
struct TimeEntry {
    bool fixed;
    const char* fixedTime;
    bool random;
    const char* randomMin;
    const char* randomMax;
};

// The dialog's titles of a wrong fixed time, of a wrong random bound and of a wrong random
// range (mixed forms, or bounds out of order), and its text of a wrong format.
struct TimeCheckTexts {
    const char* fixedTitle;
    const char* randomTitle;
    const char* rangeTitle;
    const char* wrongFormat;
};

inline constexpr TimeCheckTexts kDelayTimeTexts{"Time", "Random", "Random", "Wrong time/cycle format!"};
inline constexpr TimeCheckTexts kTransitionTimeTexts = kDelayTimeTexts;
// The point dialog's own spelling, on which its translations depend.
inline constexpr TimeCheckTexts kPointTimeTexts{"Fixed Time", "Random Time", "Random", "Wrong time/cyle format!"};

// Whether the entry may be stored. The first fault shows its error: a fixed time or a random
// bound of neither form (or longer than its field), bounds of the two forms, or a maximum not
// above the minimum.
bool checkTimes(const TimeEntry& entry, const TimeCheckTexts& texts);
