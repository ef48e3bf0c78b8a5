/*
 * Answers position requests by handing the date to an orbit, which is either borrowed or built
 * here from an element set.
 */
#include "navigation/orbit/Satellite.h"

#include <utility>

#include "navigation/orbit/Orbit.h"

cSatellite::cSatellite(const IOrbit& orbit, const cWgsModel& model, std::string name)
    : m_orbit(&orbit), m_model(&model), m_name(std::move(name))
{
}

// m_owned is declared before m_orbit, so the orbit exists when its address is taken.
cSatellite::cSatellite(const cTle& tle, const cWgsModel& model, std::string name)
    : m_owned(std::make_unique<cOrbit>(tle)), m_orbit(m_owned.get()), m_model(&model),
      m_name(std::move(name))
{
}

cEciTime cSatellite::position(const cJulian& date) const
{
    return m_orbit->positionAt(date.date());
}

std::string cSatellite::name() const
{
    return m_name.empty() ? m_orbit->satName(false) : m_name;
}
