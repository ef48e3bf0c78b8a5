#pragma once

// The SGP4 propagation on plain doubles, with SDP4's deep-space terms for periods of 225 minutes
// or more: Spacetrack Report No. 3 with the corrections of "Revisiting Spacetrack Report #3"
// (AIAA 2006-6753). Times are minutes since the epoch; positions come out in km, velocities in
// km/s, in the TEME frame of the elements.

#include "navigation/orbit/Sdp4.h"
#include "navigation/orbit/WgsModel.h"

// The mean elements of a set: radians, radians per minute (the set's Kozai mean motion) and
// B* in 1/Earth radii; the epoch a Julian date.
struct Sgp4Elements {
    double epoch = 0.0;
    double bStar = 0.0;
    double eccentricity = 0.0;
    double argPerigee = 0.0;
    double inclination = 0.0;
    double meanAnomaly = 0.0;
    double meanMotion = 0.0;
    double raan = 0.0;
};

// What a step reports besides success.
enum Sgp4Error {
    kSgp4Ok = 0,
    kSgp4MeanEccentricity = 1,   // mean eccentricity outside [-0.001, 1)
    kSgp4MeanMotion = 2,         // mean motion of 0 or less
    kSgp4PerturbedEccentricity = 3,
    kSgp4SemiLatusRectum = 4,    // semi-latus rectum below 0
    kSgp4Decayed = 6,            // the radius is below the Earth's
};

// The terms the initialisation computes once for a set.
struct Sgp4Terms {
    // Model.
    double radius = 0.0, xke = 0.0, j2 = 0.0, j3oj2 = 0.0, vkmpersec = 0.0;
    // Elements, the mean motion recovered (Brouwer).
    double bstar = 0.0, ecco = 0.0, argpo = 0.0, inclo = 0.0, mo = 0.0, no = 0.0, nodeo = 0.0;
    // Derived.
    double ao = 0.0, con41 = 0.0, x1mth2 = 0.0, x7thm1 = 0.0, cc1 = 0.0, cc4 = 0.0, cc5 = 0.0;
    double d2 = 0.0, d3 = 0.0, d4 = 0.0, delmo = 0.0, eta = 0.0, argpdot = 0.0, omgcof = 0.0;
    double sinmao = 0.0, t2cof = 0.0, t3cof = 0.0, t4cof = 0.0, t5cof = 0.0, xlcof = 0.0;
    double aycof = 0.0, xmcof = 0.0, mdot = 0.0, nodecf = 0.0, nodedot = 0.0;
    // The simplified drag of perigees below 220 km, and of every deep-space set.
    bool isimp = false;
    // A period of 225 minutes or more: SDP4's, with its terms.
    bool deepSpace = false;
    Sdp4Terms deep;
};

Sgp4Terms sgp4Init(const Sgp4Elements& elements, const cWgsModel& model);
// The state at tsince minutes: kSgp4Ok, or the error with r and v as far as computed. A deep-space
// set's resonance integration goes on from integrator, which keeps one satellite's progress.
Sgp4Error sgp4Step(const Sgp4Terms& terms, Sdp4Integrator& integrator, double tsince, double r[3],
                   double v[3]);
