#pragma once

#include <string>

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

// A trigger delay as the splitter and synchro dialogs show it: "hh:mm:ss", from 25 hours
// "%dd-hh:mm:ss", past 30 days "%dm/%dd-hh:mm:ss" (30-day months). Its whole seconds, else -1
// (a cycle count too, and a delay past the largest int).
int delayTextSeconds(const char* text);
// The text of a delay of whole seconds, exact over the whole int range; a negative delay shows
// signed ("-00:00:05"), a text delayTextSeconds refuses.
std::string delayText(int seconds);
// The up-down arrows beside a delay: a delay text one second on (step 1) or back (-1), not
// below 0, in the form shown; any other text's leading number (0 without one) likewise, in
// decimal.
std::string steppedDelay(const char* text, int step);
