#include "database/CycleRate.h"

#include "core/CurrentOptions.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr double kSamePeriod = 1e-7;
constexpr double kOldBaseHz = 30.0;  // periods of files before the base was saved
constexpr float kLeastPeriod = 1e-6f;  // the least a save writes as more than 0

// Drops the fraction toward zero, then adds 1 when the dropped part is at least 0.5.
double roundHalfUp(double value)
{
    double whole = std::trunc(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}

bool isUnit(const char* unit, const char* shortName, const char* shortName2, const char* prefix)
{
    return strcmp(unit, shortName) == 0 || strcmp(unit, shortName2) == 0 || strStartsWith(unit, prefix);
}

double rowPeriod(int row)
{
    return rateTable()[row].period;
}

int exactRow(float period)
{
    for (int row = 0; row < kRateRows; ++row) {
        if (std::fabs(rowPeriod(row) - period) < kSamePeriod)
            return row;
    }
    return -1;
}

}  // namespace

CycleRate::CycleRate(float period)
{
    set(period);
}

void CycleRate::set(float value)
{
    const double cycles = roundHalfUp(value);
    // A rate faster than the engine runs every cycle, as the engine runs it.
    period = static_cast<float>(value > 0 ? std::max(1.0, cycles) : cycles);
    if (const CoreOptions* options = currentOptions())
        baseHz = static_cast<int16_t>(options->rtcFrequency());
}

float CycleRate::fromText(const char* text)
{
    if (!text || strFind("choose", text, 0))
        return kNoPeriod;

    char* number = nullptr;
    char* unit = nullptr;
    strSplitRate(text, &number, &unit);
    double n = 0;
    std::from_chars(number, number + strlen(number), n);
    const double base = rtcBaseFrequency();

    unit = strLower(unit);
    if (strstr(unit, "event"))
        return static_cast<float>(kOnEventPeriod);
    if (strstr(unit, "manual"))
        return static_cast<float>(kManualPeriod);

    double value = base / (n + 1e-7);  // hz, hertz and unknown units are frequencies
    if (isUnit(unit, "s", "sc", "sec"))
        value = base * n;
    else if (isUnit(unit, "m", "mn", "min"))
        value = base * 60 * n;
    else if (isUnit(unit, "h", "hr", "hour"))
        value = base * 3600 * n;
    return static_cast<float>(roundHalfUp(value * 100) * 0.01);
}

const char* CycleRate::text() const
{
    int row = exactRow(period);
    if (row >= 0)
        return rateTable()[row].label;
    return rateText(static_cast<float>(rtcBaseFrequency() / period));
}

int CycleRate::findIndex() const
{
    int below = -1;
    for (int row = 0; row < kRateRows; ++row) {
        if (std::fabs(rowPeriod(row) - period) < kSamePeriod)
            return row;
        if (rowPeriod(row) < period)
            below = row;
    }
    return below;
}

int CycleRate::getText(const char* text) const
{
    int row = findIndex();
    return row >= 0 && strSame(text, rateTable()[row].label);
}

void CycleRate::copyTo(CycleRate& other) const
{
    other = *this;
}

int CycleRate::save(FILE* file) const
{
    return saveNumbers(file, cycleAt, static_cast<double>(period), fixedHz, baseHz);
}

bool CycleRate::load(FILE* file, int version)
{
    if (version >= kVersionCycleRate) {
        float value = 0;
        int read = loadNumbers(file, cycleAt, value, fixedHz, baseHz);
        period = value > 0 ? value : 1.0f;  // also for a value that is not a number
        const CoreOptions* options = currentOptions();
        if (options && options->rtcFrequency() != baseHz) {
            if (baseHz > 0)
                period *= static_cast<float>(options->rtcFrequency()) / baseHz;
            baseHz = static_cast<int16_t>(options->rtcFrequency());
        }
        // A period that its six decimals would not give back is every cycle too.
        if (!std::isfinite(period) || period < kLeastPeriod)
            period = 1.0f;
        // No rate chosen, as a save writes it, reads back as such.
        if (value == kNoPeriod)
            period = kNoPeriod;
        return read == 4;
    }

    float value = 0;
    int read = loadNumbers(file, cycleAt, value);
    if (value == 18)
        value = 19;
    if (value > 0) {
        char hz[64];
        auto end = std::to_chars(hz, hz + sizeof hz - 1, kOldBaseHz / value, std::chars_format::fixed, 6).ptr;
        *end = 0;
        set(fromText(hz));
        // Faster than the engine rounds to no cycle at all: every cycle, as a newer file reads it.
        if (period < 1)
            period = 1;
    } else {
        period = kNoPeriod;
    }
    return read == 2;
}
