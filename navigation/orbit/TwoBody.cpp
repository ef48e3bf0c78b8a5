/*
 * Turns six Keplerian elements into derived figures and into a position and velocity at a given
 * date. setElements fills the members that eciAt reads: the time since elementEpoch becomes a
 * change of mean anomaly, solveKepler and trueAnomalyOf turn that into an angle on the ellipse,
 * and a rotation brings it into the inertial frame. elementEpoch is set apart from the elements,
 * so the two must belong together before eciAt is called.
 */
#include "navigation/orbit/TwoBody.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// μ of the period and of the velocity, km³/s².
constexpr long double kInverseMuPeriod = 1.0L / 398600.44L;
constexpr double kMuVelocity = 398600.4418;
constexpr double kSphereRadius = 6371.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr int kKeplerSteps = 50;

} // namespace

cTwoBody::cTwoBody(const cWgsModel& model, std::string name)
    : m_name(std::move(name)), m_model(&model)
{
    // These values pass the check in setElements, so the result needs no test; they give a period
    // of about 5431 s and an altitude of 307.14 km.
    setElements(6678.14, 0.0, 28.5, 0.0, 0.0, 0.0);
    elementEpoch = cJulian(2451545.0);
}

bool cTwoBody::setElements(double a, double e, double i, double argPerigee, double raan, double m0)
{
    const bool finite = std::isfinite(a) && std::isfinite(e) && std::isfinite(i)
                        && std::isfinite(argPerigee) && std::isfinite(raan) && std::isfinite(m0);
    // Keeping e below 1 holds the divisors 1 - e in trueAnomalyOf and 1 - e cos E in solveKepler
    // above zero.
    if (!finite || !(a > 0.0) || !(e >= 0.0 && e < 1.0))
        return false;
    m_semiMajor = a;
    m_eccentricity = e;
    m_inclination = i;
    m_argPerigee = argPerigee;
    m_raan = raan;
    m_meanAnomaly = m0;
    const long double a3 = static_cast<long double>(a) * a * a;
    m_period = static_cast<double>(2.0L * std::numbers::pi_v<long double> * std::sqrt(a3 * kInverseMuPeriod));
    m_meanMotion = kSecondsPerDay / m_period;
    // With a = 7000 and e = 0.1 the perigee is 6300 - 6371 = -71 km: an ellipse that dips below
    // the sphere is accepted.
    m_perigee = (1.0 - e) * a - kSphereRadius;
    m_apogee = (1.0 + e) * a - kSphereRadius;
    m_semiMinor = a * std::sqrt(1.0 - e * e);
    return true;
}

double cTwoBody::solveKepler(double meanAnomaly, int iterations) const
{
    const double e = m_eccentricity;
    double E = meanAnomaly;
    double f = E - e * std::sin(E) - meanAnomaly;
    for (int k = 0; k < iterations; ++k) {
        E -= f / (1.0 - e * std::cos(E));
        f = E - e * std::sin(E) - meanAnomaly;
    }
    return E;
}

double cTwoBody::trueAnomalyOf(double eccentricAnomaly) const
{
    const double e = m_eccentricity;
    return 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(eccentricAnomaly / 2.0));
}

double cTwoBody::trueAnomalyAtEpoch() const
{
    return trueAnomalyOf(solveKepler(m_meanAnomaly * kDegToRad, kKeplerSteps));
}

cEci cTwoBody::eciAt(const cJulian& date) const
{
    const double revolutions = (date.date() - elementEpoch.date()) * kSecondsPerDay / m_period;
    // trunc keeps the sign, so dates before the epoch work too: 2.25 revolutions give 90 degrees
    // and -2.25 give -90.
    const double delta = (revolutions - std::trunc(revolutions)) * 360.0;
    const double e = m_eccentricity;
    const double E = solveKepler((m_meanAnomaly + delta) * kDegToRad, kKeplerSteps);
    const double nu = trueAnomalyOf(E);
    const double raan = m_raan * kDegToRad;
    const double incl = m_inclination * kDegToRad;
    const double u = nu + m_argPerigee * kDegToRad;
    const double r = m_semiMajor * (1.0 - e * std::cos(E));
    const double cu = std::cos(u), su = std::sin(u);
    const double cO = std::cos(raan), sO = std::sin(raan);
    const double ci = std::cos(incl), si = std::sin(incl);

    cEci state;
    cVector& p = state.position;
    p.x = r * (cu * cO - su * sO * ci);
    p.y = r * (cu * sO + su * cO * ci);
    p.z = r * su * si;
    const double slr = m_semiMajor * (1.0 - e * e);
    const double h = std::sqrt(kMuVelocity * slr);
    // The radial speed is already divided by r, because it multiplies the position vector below;
    // on a circle it is 0.
    const double radial = h * e * std::sin(nu) / (r * slr);
    const double transverse = h / r;
    cVector& v = state.velocity;
    v.x = p.x * radial - transverse * (cO * su + sO * cu * ci);
    v.y = p.y * radial - transverse * (sO * su - cO * cu * ci);
    v.z = p.z * radial + transverse * si * cu;
    return state;
}

double cTwoBody::timeSinceEpoch(const cJulian& date) const
{
    return (date.date() - m_reference.date()) * kSecondsPerDay;
}
