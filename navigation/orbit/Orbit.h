#pragma once

// The NORAD orbit of an element set, propagated on the WGS-72 model with SGP4, or with SDP4 for
// a period of 225 minutes or more. It answers in the kit's units: angles in radians, semi-axes
// in Earth radii, perigee and apogee in km, the period in seconds, mean motions in radians per
// minute, times since epoch in minutes. A deep-space orbit keeps its resonance integration's
// progress, so one orbit is not asked from two threads at once.

#include "navigation/orbit/IOrbit.h"
#include "navigation/orbit/Sgp4.h"
#include "navigation/orbit/Tle.h"

class cOrbit : public IOrbit {
public:
    // Raises cPropagationException for elements the model cannot take.
    explicit cOrbit(const cTle& tle);

    // The state the given minutes after the epoch; raises cDecayException once the satellite
    // has come down, cPropagationException when the elements cannot be propagated so far or
    // the time is not finite.
    cEci eciAfter(double minutes) const;
    // The initialised terms of the set.
    const Sgp4Terms& terms() const { return m_terms; }

    cEciTime position(double julianDate) const override;
    cEciTime positionAt(double julianDate) const override;
    double inclination() const override { return m_terms.inclo; }
    double eccentricity() const override { return m_terms.ecco; }
    double raan() const override { return m_terms.nodeo; }
    double argPerigee() const override { return m_terms.argpo; }
    double bStar() const override { return m_tle.bStar(); }
    double meanMotionDot() const override { return m_tle.meanMotionDot(); }
    double meanMotionOfSet() const override { return m_meanMotionOfSet; }
    double meanAnomaly() const override { return m_terms.mo; }
    cJulian epoch() const override { return m_epoch; }
    double timeSinceEpoch(const cJulian& date) const override;
    std::string satName(bool flag) const override;
    std::string nameLine() const override { return m_tle.name(); }
    std::string line1() const override { return m_tle.line1(); }
    std::string line2() const override { return m_tle.line2(); }
    double semiMajor() const override { return m_terms.ao; }
    double semiMinor() const override;
    double meanMotion() const override { return m_terms.no; }
    double majorAxis() const override { return 2.0 * semiMajor(); }
    double minorAxis() const override { return 2.0 * semiMinor(); }
    double perigee() const override;
    double apogee() const override;
    double period() const override;
    const cWgsModel& model() const override { return kWgs72; }

private:
    cTle m_tle;
    cJulian m_epoch;
    double m_meanMotionOfSet;
    Sgp4Terms m_terms;
    mutable Sdp4Integrator m_integrator;
};
