/*
 * Translates the leg ending of a point between the model's metres, radians and flat position and
 * the texts of the edit fields in nautical miles, degrees and feet. show fills the texts and keeps
 * a copy of them; store compares against that copy and writes back only what was edited, so
 * rounding in the texts never alters an untouched value. enableFor decides which fields take input
 * and empties the texts, so it has to run before they are filled.
 */
#include "navigation/flightplan/FPlanTerm.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/Str.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/FlightPoint.h"
#include "navigation/NavUnits.h"
#include "navigation/rnav/RNavRecords.h"

namespace {

constexpr double kNmiPerMetre = 0.0005399568034557236;
// The order is that of the choices, so an index is not a code. PT_AF, PT_CA and PT_VA are not
// among them, and indexOfCode gives -1 for these.
constexpr int kEntryCodes[FPlanTerm::kEntryCount] = {PT_IF, PT_TF, PT_RF, PT_CF, PT_DF, PT_FC, PT_FD,
                                                     PT_FA, PT_CR, PT_VR, PT_PI, PT_HA, PT_HF, PT_HM};

std::string number(double value, int decimals)
{
    return doubleToStr(value, decimals);
}

// Whole hundreds from 100 on: a value kept in feet.
bool looksLikeFeet(double value)
{
    if (value < 100)
        return false;
    // The fraction is dropped first, so 2500.7 counts as a whole hundred.
    char whole[32];
    std::snprintf(whole, sizeof whole, "%d", static_cast<int>(value));
    const std::size_t length = std::strlen(whole);
    return length >= 2 && whole[length - 1] == '0' && whole[length - 2] == '0';
}

// 1524 is taken as metres and reads "5000"; 3000 is taken as feet and stays "3000".
std::string feetText(double value)
{
    return number(looksLikeFeet(value) ? value : value * kFeetPerMetre, 0);
}

} // namespace

int FPlanTerm::indexOfCode(int code)
{
    for (int i = 0; i < kEntryCount; ++i)
        if (kEntryCodes[i] == code)
            return i;
    return -1;
}

// Only the first word counts. A null, empty or unknown text gives PT_IF. The loop relies on the
// codes running without a gap from PT_IF to PT_HM.
int FPlanTerm::codeOfText(const char* text)
{
    if (!text)
        return PT_IF;
    std::string word;
    while (*text && !std::isspace(static_cast<unsigned char>(*text)))
        word += *text++;
    for (int code = PT_IF; code <= PT_HM; ++code)
        if (strSame(word.c_str(), FlightPoint::codeText(code)))
            return code;
    return PT_IF;
}

int FPlanTerm::code() const
{
    return index >= 0 && index < kEntryCount ? kEntryCodes[index] : PT_IF;
}

void FPlanTerm::enableFor(int termCode, bool holdingType)
{
    lengthOn = angleOn = radiusOn = altitudeOn = positionOn = wayOn = false;
    switch (termCode) {
    case PT_RF:
    case PT_AF: positionOn = wayOn = true; break;
    case PT_CF:
    case PT_CR:
    case PT_VR: angleOn = true; break;
    case PT_FC: lengthOn = angleOn = true; break;
    case PT_FD: angleOn = radiusOn = positionOn = true; break;
    case PT_PI: lengthOn = angleOn = wayOn = true; break;
    // For a holding type, length, course, radius and turn stay locked, as they come from the
    // holding record. Only PT_HA opens the altitude.
    case PT_HA:
    case PT_HF:
    case PT_HM:
        altitudeOn = termCode == PT_HA;
        if (!holdingType)
            lengthOn = angleOn = radiusOn = wayOn = true;
        break;
    case PT_FA:
    case PT_CA: altitudeOn = true; break;
    default: break;
    }
    texts = {};
}

void FPlanTerm::show(FlightPoint& point, const GeoRefHolding* holding)
{
    // A procedure leg keeps the texts already there, and they become the copy store compares with.
    // For PT_CA this also writes to the point, not just to the fields.
    if (point.refKind == RNAV_PROC_LEG) {
        if (point.terminator == PT_CA)
            point.altitude = point.termAltitude;
        shown = texts;
        return;
    }
    WCoord at = point.termPos;
    at.kind = WC_XYZ;
    at.toGeodetic();
    texts.lat = number(at.x, 5);
    texts.lon = number(at.y, 5);
    bool turns = FlightPlan::isHold(point.terminator);
    if (point.refKind == RNAV_HOLDING) {
        if (holding) {
            texts.len = number(holding->legLength, 2);
            texts.agl = number(holding->inboundCourse, 0);
            texts.rad = number(holding->arcRadius, 2);
            texts.alt = feetText(holding->minAlt);
        }
    } else {
        turns = turns || point.terminator == PT_RF;
        texts.len = number(point.termDistance * kNmiPerMetre, 2);
        const double bearing = point.termBearing;
        // A magnitude above 2 pi cannot be a normal angle in radians and is shown as degrees: 90
        // reads "90", and so does 1.5708.
        texts.agl = number(std::fabs(bearing) > 2 * std::numbers::pi ? bearing : radToDeg360(bearing), 0);
        texts.rad = number(point.termRadius * kNmiPerMetre, 2);
        texts.alt = feetText(point.termAltitude);
    }
    // -1 stands for no turn choice; otherwise a negative way is left and anything else the entry
    // after it.
    way = turns ? (point.way < 0 ? kLeft : kLeft + 1) : -1;
    shown = texts;
}

void FPlanTerm::store(FlightPoint& point) const
{
    point.terminator = code();
    // With no copy from show, every field counts as changed.
    auto changed = [this](std::string FPlanTermTexts::*field) {
        return !shown || texts.*field != (*shown).*field;
    };
    // Latitude and longitude make one position, so editing either rewrites both, with a height of
    // 0.
    if (changed(&FPlanTermTexts::lat) || changed(&FPlanTermTexts::lon)) {
        WCoord at(WC_LLA, parseLatLon(texts.lat.c_str()), parseLatLon(texts.lon.c_str()), 0);
        at.toFlat();
        point.termPos = at;
    }
    if (changed(&FPlanTermTexts::agl))
        point.termBearing = static_cast<float>(degToRad2Pi(leadingReal(texts.agl.c_str())));
    if (changed(&FPlanTermTexts::rad))
        point.termRadius = static_cast<float>(leadingReal(texts.rad.c_str()) * kNauticalMile);
    if (changed(&FPlanTermTexts::alt))
        point.termAltitude = static_cast<float>(leadingReal(texts.alt.c_str()) * kFeet);
    if (changed(&FPlanTermTexts::len))
        point.termDistance = static_cast<float>(leadingReal(texts.len.c_str()) * kNauticalMile);
    const int code = point.terminator;
    point.way = FlightPlan::isHold(code) || code == PT_RF ? (way == kLeft ? -1 : 1) : 0;
    // Comes after the altitude text is stored, so the point takes the edited value.
    if (code == PT_FA || code == PT_CA || code == PT_VA)
        point.altitude = point.termAltitude;
}
