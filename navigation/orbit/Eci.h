#pragma once

// The orbit kit's vectors and Earth-centred inertial states: positions in km, velocities in
// km/s.

#include "navigation/orbit/Julian.h"

struct cVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;  // a fourth component the caller may use; the kit leaves it at 0

    double magnitude() const;
};

struct cEci {
    cVector position;
    cVector velocity;
};

// A state with the date it holds at.
struct cEciTime : cEci {
    cEciTime(const cEci& eci, const cJulian& date) : cEci(eci), date(date) {}

    cJulian date;
};
