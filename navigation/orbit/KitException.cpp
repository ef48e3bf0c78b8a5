/*
 * Builds the messages of the kit's exceptions. The decay and propagation exceptions put the
 * satellite and the date into the text, and also hand both to the base class, so a catcher can
 * read them without parsing the message.
 */
#include "navigation/orbit/KitException.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

// "<name> text at Julian date d", without the date when there is none (not a number).
std::string withSatellite(const std::string& satName, double julianDate, const std::string& text)
{
    if (std::isnan(julianDate))
        return "<" + satName + "> " + text;
    // A sign, 309 digits, the point and 8 decimals make 319 characters, so to_chars has room for
    // the largest double.
    char date[330];  // the longest fixed double with 8 decimals
    const auto end = std::to_chars(date, date + sizeof date, julianDate, std::chars_format::fixed, 8);
    return "<" + satName + "> " + text + " at Julian date " + std::string(date, end.ptr);
}

} // namespace

cKitException::cKitException(const std::string& text, std::string satName, double julianDate)
    : std::runtime_error(text), m_satName(std::move(satName)), m_julianDate(julianDate)
{
}

cDecayException::cDecayException(const std::string& satName, double julianDate)
    : cKitException(withSatellite(satName, julianDate, "Satellite has decayed"), satName, julianDate)
{
}

cPropagationException::cPropagationException(const std::string& satName, double julianDate,
                                             const std::string& reason)
    : cKitException(withSatellite(satName, julianDate, "Cannot propagate: " + reason), satName,
                    julianDate)
{
}
