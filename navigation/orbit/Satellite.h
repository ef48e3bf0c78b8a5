#pragma once

// A satellite of the orbit kit over an orbit it does not own: the orbit must outlive it.

#include <string>

#include "navigation/orbit/IOrbit.h"

class cSatellite {
public:
    // An empty name takes the orbit's.
    cSatellite(const IOrbit& orbit, const cWgsModel& model, std::string name = std::string());

    // The state at the date, raising cDecayException or cPropagationException.
    cEciTime position(const cJulian& date) const;
    std::string name() const;
    const IOrbit& orbit() const { return *m_orbit; }
    const cWgsModel& model() const { return *m_model; }

private:
    const IOrbit* m_orbit;
    const cWgsModel* m_model;
    std::string m_name;
};
