/*
 * Turns an element set into SGP4 terms once, then propagates them to whatever time is asked. A
 * Julian date becomes minutes since the epoch, sgp4Step gives position and velocity, and its error
 * codes become the kit's exceptions. Perigee, apogee, semi-minor axis and period are derived from
 * the initialised terms, not from a propagated state.
 */
#include "navigation/orbit/Orbit.h"

#include <cmath>
#include <limits>

#include "core/Angles.h"
#include "navigation/orbit/KitException.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;

Sgp4Elements elementsOf(const cTle& tle, double meanMotion)
{
    // The set's angles are in degrees and the terms want radians; meanMotion arrives already in
    // radians per minute.
    Sgp4Elements e;
    e.epoch = tle.epoch().date();
    e.bStar = tle.bStar();
    e.eccentricity = tle.eccentricity();
    e.argPerigee = tle.argPerigee() * kDegToRad;
    e.inclination = tle.inclination() * kDegToRad;
    e.meanAnomaly = tle.meanAnomaly() * kDegToRad;
    e.meanMotion = meanMotion;
    e.raan = tle.raan() * kDegToRad;
    return e;
}

const char* errorText(Sgp4Error error)
{
    switch (error) {
    case kSgp4MeanEccentricity:
        return "the mean eccentricity has left the range -0.001 to 1";
    case kSgp4MeanMotion:
        return "the mean motion is 0 or less";
    case kSgp4PerturbedEccentricity:
        return "the perturbed eccentricity has left the range 0 to 1";
    case kSgp4SemiLatusRectum:
        return "the semi-latus rectum is below 0";
    default:
        return "the propagation failed";
    }
}

} // namespace

// The set counts revolutions per day: 15 of them give 15 * 2π / 1440, about 0.06545 radians per
// minute.
cOrbit::cOrbit(const cTle& tle)
    : m_tle(tle), m_epoch(tle.epoch()), m_meanMotionOfSet(tle.meanMotion() * kTwoPi / kMinutesPerDay)
{
    // The eccentricity's columns hold values below 1 only; a mean motion of 0 or less would
    // divide by zero and take roots of negative numbers.
    if (!(m_meanMotionOfSet > 0.0))
        throw cPropagationException(m_tle.name(), std::numeric_limits<double>::quiet_NaN(),
                                    "a mean motion of 0 or less");
    // Stays in the body, after the check above, so that sgp4Init does not receive a mean motion it
    // would divide by.
    m_terms = sgp4Init(elementsOf(m_tle, m_meanMotionOfSet), kWgs72);
}

cEci cOrbit::eciAfter(double minutes) const
{
    // Computed only when an error is thrown; the check for a non-finite time passes NaN instead,
    // as no date exists then.
    const auto date = [&] { return m_epoch.date() + minutes / kMinutesPerDay; };
    // An endless time would keep the resonance integration stepping for ever.
    if (!std::isfinite(minutes))
        throw cPropagationException(m_tle.name(), std::numeric_limits<double>::quiet_NaN(),
                                    "the time is not finite");
    double r[3], v[3];
    // m_integrator is mutable because this const method lets the step carry its progress over to
    // the next call.
    const Sgp4Error error = sgp4Step(m_terms, m_integrator, minutes, r, v);
    if (error == kSgp4Decayed)
        throw cDecayException(m_tle.name(), date());
    if (error != kSgp4Ok)
        throw cPropagationException(m_tle.name(), date(), errorText(error));
    cEci eci{{r[0], r[1], r[2], 0.0}, {v[0], v[1], v[2], 0.0}};
    // A step can report success and still yield NaN or infinity, so the six components are checked
    // before the state leaves.
    for (double value : {r[0], r[1], r[2], v[0], v[1], v[2]})
        if (!std::isfinite(value))
            throw cPropagationException(m_tle.name(), date(), "the state is not finite");
    return eci;
}

cEciTime cOrbit::position(double julianDate) const
{
    return positionAt(julianDate);
}

cEciTime cOrbit::positionAt(double julianDate) const
{
    // Building the cJulian first refuses a negative or non-finite date with cKitException before
    // any propagation.
    const cJulian date(julianDate);
    return cEciTime(eciAfter(timeSinceEpoch(date)), date);
}

double cOrbit::timeSinceEpoch(const cJulian& date) const
{
    return (date.date() - m_epoch.date()) * kMinutesPerDay;
}

std::string cOrbit::satName(bool) const
{
    return m_tle.name();
}

double cOrbit::semiMinor() const
{
    return m_terms.ao * std::sqrt(1.0 - m_terms.ecco * m_terms.ecco);
}

double cOrbit::perigee() const
{
    // ao counts Earth radii from the centre, so 1 is taken off for the height: ao = 1.1 and ecco =
    // 0.05 give 0.045 radii, then scaled to km.
    return (m_terms.ao * (1.0 - m_terms.ecco) - 1.0) * m_terms.radius;
}

double cOrbit::apogee() const
{
    return (m_terms.ao * (1.0 + m_terms.ecco) - 1.0) * m_terms.radius;
}

double cOrbit::period() const
{
    // no is in radians per minute, hence the factor 60: 0.06545 gives about 96 minutes, or 5760
    // seconds.
    return kTwoPi / m_terms.no * 60.0;
}
