#include "editors/behaviour/TimeCheck.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/Format.h"
#include "core/Ui.h"
#include "model/behaviour/TriggerRep.h"

namespace {

bool isCycleCount(const char* text)
{
    return isIntText(text);
}

// A text longer than the trigger's field would be stored cut.
bool isTimeEntry(const char* text)
{
    return std::strlen(text) < TriggerRep::kTimeSize && (isTimeText(text) || isCycleCount(text));
}

bool refuse(const char* title, const char* text)
{
    TErrorDlg::ShowError(title, text, 1);
    return false;
}

// A whole number of at most six digits.
bool readCount(std::string_view text, long& value)
{
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    value = std::strtol(std::string(text).c_str(), nullptr, 10);
    return true;
}

} // namespace

int timeEntryValue(const char* text)
{
    if (isTimeText(text))
        return static_cast<int>(parseTimeSeconds(text));
    return textToInt(text);
}

bool checkTimes(const TimeEntry& entry, const TimeCheckTexts& texts)
{
    if (entry.fixed && !isTimeEntry(entry.fixedTime))
        return refuse(texts.fixedTitle, texts.wrongFormat);
    if (!entry.random)
        return true;
    // Both bounds must be valid: one valid bound would let the other be stored as typed.
    if (!isTimeEntry(entry.randomMin) || !isTimeEntry(entry.randomMax))
        return refuse(texts.randomTitle, texts.wrongFormat);
    if (isTimeText(entry.randomMin) != isTimeText(entry.randomMax))
        return refuse(texts.rangeTitle, "Cannot mix time and cycle format!");
    if (timeEntryValue(entry.randomMax) <= timeEntryValue(entry.randomMin))
        return refuse(texts.rangeTitle, "Min time must be less than Max time/cycle!");
    return true;
}

int delayTextSeconds(const char* text)
{
    std::string_view rest(text);
    long days = 0;
    if (const size_t dash = rest.find("d-"); dash != std::string_view::npos) {
        std::string_view prefix = rest.substr(0, dash);
        long months = 0;
        if (const size_t slash = prefix.find("m/"); slash != std::string_view::npos) {
            if (!readCount(prefix.substr(0, slash), months))
                return -1;
            prefix = prefix.substr(slash + 2);
        }
        if (!readCount(prefix, days))
            return -1;
        days += 30 * months;
        rest = rest.substr(dash + 2);
    }
    const std::string clock(rest);
    if (!isTimeText(clock.c_str()))
        return -1;
    const double total = 86400.0 * days + parseTimeSeconds(clock.c_str());
    return total > INT_MAX ? -1 : static_cast<int>(total);
}

std::string delayText(int seconds)
{
    if (seconds < 0)
        return "-" + delayText(static_cast<int>(std::min<long>(-long{seconds}, INT_MAX)));
    return timeToText(seconds / 3600, static_cast<short>(seconds / 60 % 60), static_cast<float>(seconds % 60));
}

std::string steppedDelay(const char* text, int step)
{
    if (const int seconds = delayTextSeconds(text); seconds >= 0)
        return delayText(static_cast<int>(std::clamp<long>(long{seconds} + step, 0, INT_MAX)));
    long start = 0;
    if (std::isdigit(static_cast<unsigned char>(*text)))
        start = std::min<long>(std::strtol(text, nullptr, 10), INT_MAX - 1);
    return std::to_string(std::max<long>(0, start + step));
}
