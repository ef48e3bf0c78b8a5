#pragma once

// The deep-space part of the NORAD propagation (SDP4) for sets with a period of 225 minutes or
// more: the lunar and solar secular and periodic terms and the 12-hour and 24-hour geopotential
// resonances with their numerical integrator, with the corrections of "Revisiting Spacetrack
// Report #3" (AIAA 2006-6753). Angles in radians, times in minutes since the epoch.

struct Sgp4Terms;

// The resonance a set is in.
enum Sdp4Resonance {
    kSdp4NoResonance = 0,
    kSdp4Synchronous = 1,  // 24 hours
    kSdp4HalfDay = 2,      // 12 hours, eccentricity 0.5 or more
};

// The terms the deep-space initialisation computes once for a set.
struct Sdp4Terms {
    // Lunar and solar periodics.
    double e3 = 0.0, ee2 = 0.0, se2 = 0.0, se3 = 0.0, sgh2 = 0.0, sgh3 = 0.0, sgh4 = 0.0;
    double sh2 = 0.0, sh3 = 0.0, si2 = 0.0, si3 = 0.0, sl2 = 0.0, sl3 = 0.0, sl4 = 0.0;
    double xgh2 = 0.0, xgh3 = 0.0, xgh4 = 0.0, xh2 = 0.0, xh3 = 0.0, xi2 = 0.0, xi3 = 0.0;
    double xl2 = 0.0, xl3 = 0.0, xl4 = 0.0, zmol = 0.0, zmos = 0.0;
    // Lunar and solar secular rates.
    double dedt = 0.0, didt = 0.0, dmdt = 0.0, dnodt = 0.0, domdt = 0.0;
    // Resonance.
    Sdp4Resonance irez = kSdp4NoResonance;
    double d2201 = 0.0, d2211 = 0.0, d3210 = 0.0, d3222 = 0.0, d4410 = 0.0, d4422 = 0.0;
    double d5220 = 0.0, d5232 = 0.0, d5421 = 0.0, d5433 = 0.0;
    double del1 = 0.0, del2 = 0.0, del3 = 0.0, xfact = 0.0, xlamo = 0.0;
    // Greenwich sidereal time at the epoch.
    double gsto = 0.0;
};

// How far the resonance integrator has come: its time and the mean longitude and mean motion
// there. A zero time starts the integration again from the epoch.
struct Sdp4Integrator {
    double atime = 0.0;
    double xli = 0.0;
    double xni = 0.0;
};

// The deep-space terms of near-Earth terms s (mean elements, rates), the epoch a Julian date.
Sdp4Terms sdp4Init(const Sgp4Terms& s, double epoch);
// The secular lunar-solar effects and the resonance at t on the mean elements, integrating
// from where integrator has come (or from the epoch when t lies behind it or on the other side).
void sdp4Secular(const Sgp4Terms& s, Sdp4Integrator& integrator, double t, double& em,
                 double& argpm, double& inclm, double& mm, double& nodem, double& nm);
// The lunar-solar periodics at t added to the elements; below 0.2 rad of inclination with
// Lyddane's form, which keeps the node steady near zero inclination.
void sdp4Periodics(const Sdp4Terms& d, double t, double& ep, double& inclp, double& nodep,
                   double& argpp, double& mp);
