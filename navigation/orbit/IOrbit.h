#pragma once

// The orbit interface of the kit: a propagator that answers states at dates and its elements.
// Each orbit answers in its own units, which its class names (the NORAD orbit in the kit's:
// radians, Earth radii, minutes; the two-body one in degrees, km and seconds). The slot order
// is fixed.

#include <string>

#include "navigation/orbit/Eci.h"
#include "navigation/orbit/WgsModel.h"

class IOrbit {
public:
    virtual ~IOrbit() = default;

    // The state at a Julian date; the first forwards to the second.
    virtual cEciTime position(double julianDate) const = 0;
    virtual cEciTime positionAt(double julianDate) const = 0;

    virtual double inclination() const = 0;
    virtual double eccentricity() const = 0;
    virtual double raan() const = 0;
    virtual double argPerigee() const = 0;
    // Drag terms of the NORAD sets: B* and the first derivative of the mean motion.
    virtual double bStar() const = 0;
    virtual double meanMotionDot() const = 0;
    // The mean motion as the elements give it.
    virtual double meanMotionOfSet() const = 0;
    virtual double meanAnomaly() const = 0;
    virtual cJulian epoch() const = 0;
    virtual double timeSinceEpoch(const cJulian& date) const = 0;
    // The flag is the orbit's own to use.
    virtual std::string satName(bool flag) const = 0;
    // The texts the elements were read from.
    virtual std::string nameLine() const = 0;
    virtual std::string line1() const = 0;
    virtual std::string line2() const = 0;
    virtual double semiMajor() const = 0;
    virtual double semiMinor() const = 0;
    // The mean motion the propagation turns with.
    virtual double meanMotion() const = 0;
    virtual double majorAxis() const = 0;
    virtual double minorAxis() const = 0;
    virtual double perigee() const = 0;
    virtual double apogee() const = 0;
    virtual double period() const = 0;
    virtual const cWgsModel& model() const = 0;
};
