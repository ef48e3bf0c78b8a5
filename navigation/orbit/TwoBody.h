#pragma once

// The two-body orbit: an unperturbed Keplerian ellipse around a point-mass Earth, in the
// inertial frame of its elements. It answers in its own units: angles in degrees, axes and
// altitudes in km (perigee and apogee above a sphere of 6371 km), the period in seconds, the
// mean motion in revolutions a day, times since the reference date in seconds.

#include <string>

#include "navigation/orbit/IOrbit.h"

class cTwoBody : public IOrbit {
public:
    // Starts with a = 6678.14 km, a circle at 28.5 degrees, and the epoch 2451545.0.
    cTwoBody(const cWgsModel& model, std::string name);

    // Stores the elements (km, degrees) and derives period, altitudes, mean motion and the
    // semi-minor axis. Refuses (false, nothing changed) elements that are not finite, an
    // eccentricity outside [0, 1) and a semi-major axis of 0 or less: they have no ellipse.
    bool setElements(double a, double e, double i, double argPerigee, double raan, double m0);
    // The eccentric anomaly of a mean anomaly (radians) after a fixed number of Newton steps.
    double solveKepler(double meanAnomaly, int iterations) const;
    // The true anomaly at the epoch, radians in (-π, π).
    double trueAnomalyAtEpoch() const;
    cEci eciAt(const cJulian& date) const;
    cEciTime eciTimeAt(const cJulian& date) const { return cEciTime(eciAt(date), date); }

    cEciTime position(double julianDate) const override { return positionAt(julianDate); }
    cEciTime positionAt(double julianDate) const override { return eciTimeAt(cJulian(julianDate)); }
    double inclination() const override { return m_inclination; }
    double eccentricity() const override { return m_eccentricity; }
    double raan() const override { return m_raan; }
    double argPerigee() const override { return m_argPerigee; }
    double bStar() const override { return 1.0; }
    double meanMotionDot() const override { return 1.0; }
    double meanMotionOfSet() const override { return meanMotion(); }
    double meanAnomaly() const override { return m_meanAnomaly; }
    cJulian epoch() const override { return m_reference; }
    double timeSinceEpoch(const cJulian& date) const override;
    std::string satName(bool) const override { return m_name; }
    std::string nameLine() const override { return {}; }
    std::string line1() const override { return {}; }
    std::string line2() const override { return {}; }
    double semiMajor() const override { return m_semiMajor; }
    double semiMinor() const override { return m_semiMinor; }
    double meanMotion() const override { return m_meanMotion; }
    double majorAxis() const override { return 2.0 * m_semiMajor; }
    double minorAxis() const override { return 2.0 * m_semiMinor; }
    double perigee() const override { return m_perigee; }
    double apogee() const override { return m_apogee; }
    double period() const override { return m_period; }
    const cWgsModel& model() const override { return *m_model; }

    // The date of the elements; the orbit sets it before each setElements.
    cJulian elementEpoch;

private:
    // The true anomaly of an eccentric anomaly, radians.
    double trueAnomalyOf(double eccentricAnomaly) const;

    double m_semiMajor = 0.0;
    double m_eccentricity = 0.0;
    double m_inclination = 0.0;
    double m_argPerigee = 0.0;
    double m_raan = 0.0;
    double m_meanAnomaly = 0.0;
    double m_period = 0.0;
    double m_perigee = 0.0;
    double m_apogee = 0.0;
    double m_meanMotion = 0.0;
    double m_semiMinor = 0.0;
    cJulian m_reference;
    std::string m_name;
    const cWgsModel* m_model;
};
