#pragma once

// A satellite of the orbit kit: over an orbit it does not own (which must outlive it), or over
// the NORAD orbit of an element set, which it owns.

#include <memory>
#include <string>

#include "navigation/orbit/IOrbit.h"

class cTle;

class cSatellite {
public:
    // An empty name takes the orbit's.
    cSatellite(const IOrbit& orbit, const cWgsModel& model, std::string name = std::string());
    // Raises cPropagationException for elements the NORAD orbit cannot take.
    cSatellite(const cTle& tle, const cWgsModel& model, std::string name = std::string());

    // The state at the date, raising cDecayException or cPropagationException.
    cEciTime position(const cJulian& date) const;
    std::string name() const;
    const IOrbit& orbit() const { return *m_orbit; }
    const cWgsModel& model() const { return *m_model; }

private:
    std::unique_ptr<const IOrbit> m_owned;
    const IOrbit* m_orbit;
    const cWgsModel* m_model;
    std::string m_name;
};
