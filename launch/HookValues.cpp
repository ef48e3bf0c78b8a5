/*
 * Converts entity values and positions between the units of the record (m/s, m, rad, flat
 * coordinates) and the text shown or typed in a chosen unit, and pushes commands as events. A unit
 * is an index into the table of its value: hookUnits lists the names in that order, and
 * hookValueText and hookValueToSend take the same index. The two sending conversions return false
 * and leave their outputs untouched when a number does not fit a float.
 */
#include "launch/HookValues.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Format.h"
#include "core/WCoord.h"
#include "launch/EntCommandBlock.h"
#include "launch/RtEvents.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

// The two factors of a row are reciprocals and must change together, so that a sent value shows as
// it was typed: 100 km/h is sent as 27.7778, and 27.7778 * 3.59999712 prints as 100.00.
struct UnitRow {
    const char* name;
    double shownFactor;  // record value to the unit
    const char* format;
    double sentFactor;   // unit to the record value
};

constexpr UnitRow kSpeedUnits[] = {
    {"m/s", 1.0, "%.1f", 1.0},
    {"km/h", 3.5999971200023038, "%.2f", 0.277778},
    {"knots", 1.9438461717893492, "%.2f", 0.514444},
};
constexpr UnitRow kAltitudeUnits[] = {
    {"m", 1.0, "%.1f", 1.0},
    {"km", 0.001, "%.2f", 1000.0},
    {"ft", 3.280839895013123, "%.1f", 0.3048},
};
constexpr UnitRow kAngleUnits[] = {
    {"deg", kRadToDeg, "%.1f", kDegToRad},
    {"rad", 1.0, "%.2f", 1.0},
};

struct UnitTable {
    const UnitRow* rows;
    int count;
};

// The counts are written by hand and must follow the arrays. Heading, pitch and roll share the
// angle table through the default.
UnitTable unitsOf(HookValue value)
{
    switch (value) {
    case HookValue::Speed: return {kSpeedUnits, 3};
    case HookValue::Altitude: return {kAltitudeUnits, 3};
    default: return {kAngleUnits, 2};
    }
}

// An index outside the table falls back to the first row, the unit of factor 1 for speed and
// altitude but degrees for angles.
const UnitRow& unitRow(HookValue value, int unit)
{
    const UnitTable table = unitsOf(value);
    return table.rows[unit >= 0 && unit < table.count ? unit : 0];
}

std::string printed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Rejects NaN and infinities as well, which keeps the later casts to float within range.
bool fitsFloat(double value)
{
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

// Returns false in every case so that callers can return it directly; a null why just drops the
// message.
bool refused(const char* typed, std::string* why)
{
    if (why)
        *why = std::string("the value ") + typed + " does not fit a float";
    return false;
}

} // namespace

std::vector<const char*> hookUnits(HookValue value)
{
    const UnitTable table = unitsOf(value);
    std::vector<const char*> names;
    for (int unit = 0; unit < table.count; ++unit)
        names.push_back(table.rows[unit].name);
    return names;
}

int32_t hookCommandCode(HookValue value)
{
    switch (value) {
    case HookValue::Speed: return EntCommandBlock::kSpeed;
    case HookValue::Altitude: return EntCommandBlock::kAltitude;
    case HookValue::Heading: return EntCommandBlock::kHeading;
    case HookValue::Pitch: return EntCommandBlock::kPitch;
    case HookValue::Roll: return EntCommandBlock::kRoll;
    }
    return 0;
}

std::string hookValueText(HookValue value, int unit, double recordValue)
{
    const UnitRow& row = unitRow(value, unit);
    return printed(row.format, recordValue * row.shownFactor);
}

bool hookValueToSend(HookValue value, int unit, const char* typed, float* out, std::string* why)
{
    double number = std::strtod(typed ? typed : "", nullptr);
    if (!fitsFloat(number))
        return refused(typed, why);
    // Unit 0 of the angles is degrees. A typed 270 becomes -90 and is sent as about -1.5708, while
    // 180 and -180 stay as they are.
    if (value == HookValue::Heading && unit == 0) {
        // The wrap is made once, in single precision.
        float degrees = static_cast<float>(number);
        if (degrees > 180.0f)
            degrees -= 360.0f;
        else if (degrees < -180.0f)
            degrees += 360.0f;
        number = degrees;
    }
    // The product needs its own check: 1e38 km fits a float, but the 1e41 m made of it does not.
    const double sent = number * unitRow(value, unit).sentFactor;
    if (!fitsFloat(sent))
        return refused(typed, why);
    *out = static_cast<float>(sent);
    return true;
}

void hookPositionTexts(int format, const WCoord& flat, std::string* first, std::string* second)
{
    if (format == kPositionXY) {
        *first = printed("%+.1f", flat.x);
        *second = printed("%+.1f", flat.y);
        return;
    }
    // The conversion works in place, so it is done on a copy of the caller's position.
    WCoord geodetic = flat;
    geodetic.toGeodetic();
    if (format == kPositionLL) {
        *first = latToText(geodetic.getLat(), 1);
        *second = lonToText(geodetic.getLon(), 1);
    } else {
        *first = printed("%+.5f", geodetic.getLat());
        *second = printed("%+.5f", geodetic.getLon());
    }
}

bool hookPositionToSend(int format, const char* first, const char* second, float* x, float* y, std::string* why)
{
    const auto number = [format](const char* text) {
        return format == kPositionLL ? parseLatLon(text) : std::strtod(text, nullptr);
    };
    double a = number(first);
    double b = number(second);
    // Both numbers are needed before the conversion, since x and y come out of one geodetic point,
    // taken at altitude 0.
    if (format != kPositionXY) {
        WCoord geodetic(WC_LLA, a, b, 0.0);
        geodetic.toFlat();
        a = geodetic.x;
        b = geodetic.y;
    }
    // The range is tested on the converted coordinates, yet the message quotes the typed text.
    // Both tests come before either output is written, so a refusal never leaves half a position.
    if (!fitsFloat(a))
        return refused(first, why);
    if (!fitsFloat(b))
        return refused(second, why);
    *x = static_cast<float>(a);
    *y = static_cast<float>(b);
    return true;
}

// The block takes the value as an int32_t, so a float from hookValueToSend has to be brought into
// that form by the caller.
void pushEntityCommand(const char* event, const char* entityName, int32_t code, int32_t value)
{
    EntCommandBlock block;
    block.setCode(code);
    block.setName(entityName);
    block.setValue(value);
    guiEvents().push(event, "", block.data(), 0, 0);
}
