#include "editors/behaviour/TimeCheck.h"

#include <cstring>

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
