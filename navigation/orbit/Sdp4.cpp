/*
 * Works out how the Sun, the Moon and the Earth's resonant gravity terms change a deep-space
 * orbit. sdp4Init runs once for a set: it calls bodyTerms for the Sun and again for the Moon,
 * folds the results into secular rates and periodic coefficients, and fills the resonance terms
 * when the mean motion falls in a resonant band. For a given time sdp4Secular comes first, as it
 * moves the mean elements, and sdp4Periodics then adds the oscillations to them. The terms stay
 * constant after the set-up; what changes between calls is the integrator that the caller passes
 * in, so each set needs its own.
 */
#include "navigation/orbit/Sdp4.h"

#include <array>
#include <cmath>

#include "core/Angles.h"
#include "navigation/orbit/Julian.h"
#include "navigation/orbit/Sgp4.h"

namespace {

constexpr double kZes = 0.01675;       // solar eccentricity
constexpr double kZel = 0.05490;       // lunar eccentricity
constexpr double kZns = 1.19459e-5;    // solar mean motion, rad/min
constexpr double kZnl = 1.5835218e-4;  // lunar mean motion, rad/min
// One turn in 2 pi / kRptim = 1436.07 minutes, the sidereal day and not the solar one.
constexpr double kRptim = 4.37526908801129966e-3;  // Earth rotation, rad/min
constexpr double kJulian1950 = 2433281.5;          // 1950 January 0, 0h

// The coefficients of one body (Sun or Moon) on the orbit.
struct BodyTerms {
    // s1 to s4 carry the strength of the body's pull, and s5 to s7 are pure geometry. The z terms
    // are quadratic forms in the direction cosines between the two orbits.
    double s1, s2, s3, s4, s5, s6, s7;
    double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// Cosines and sines of three angles of the body's orbit: its argument of perigee (g), its
// inclination to the equator (i), and the satellite's node measured from the body's node (h).
struct Orientation {
    double cosg, sing, cosi, sini, cosh, sinh;
};

// The a terms express the body's orbit in the satellite's orbital plane, the x terms turn them by
// the argument of perigee, and the z terms combine both with the eccentricity. The eccentricity
// must stay below 1 and nm above zero, since both end up in divisors. A circular orbit gives s1 =
// 0, so the body then leaves the eccentricity alone.
BodyTerms bodyTerms(const Orientation& b, double cc, double em, double inclm, double argpm, double nm)
{
    const double emsq = em * em;
    const double betasq = 1.0 - emsq;
    const double rtemsq = std::sqrt(betasq);
    const double sinim = std::sin(inclm), cosim = std::cos(inclm);
    const double sinomm = std::sin(argpm), cosomm = std::cos(argpm);

    const double a1 = b.cosg * b.cosh + b.sing * b.cosi * b.sinh;
    const double a3 = -b.sing * b.cosh + b.cosg * b.cosi * b.sinh;
    const double a7 = -b.cosg * b.sinh + b.sing * b.cosi * b.cosh;
    const double a8 = b.sing * b.sini;
    const double a9 = b.sing * b.sinh + b.cosg * b.cosi * b.cosh;
    const double a10 = b.cosg * b.sini;
    const double a2 = cosim * a7 + sinim * a8;
    const double a4 = cosim * a9 + sinim * a10;
    const double a5 = -sinim * a7 + cosim * a8;
    const double a6 = -sinim * a9 + cosim * a10;

    const double x1 = a1 * cosomm + a2 * sinomm;
    const double x2 = a3 * cosomm + a4 * sinomm;
    const double x3 = -a1 * sinomm + a2 * cosomm;
    const double x4 = -a3 * sinomm + a4 * cosomm;
    const double x5 = a5 * sinomm;
    const double x6 = a6 * sinomm;
    const double x7 = a5 * cosomm;
    const double x8 = a6 * cosomm;

    BodyTerms t;
    t.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    t.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    t.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    t.z1 = 3.0 * (a1 * a1 + a2 * a2) + t.z31 * emsq;
    t.z2 = 6.0 * (a1 * a3 + a2 * a4) + t.z32 * emsq;
    t.z3 = 3.0 * (a3 * a3 + a4 * a4) + t.z33 * emsq;
    t.z11 = -6.0 * a1 * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    t.z12 = -6.0 * (a1 * a6 + a3 * a5) +
            emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    t.z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    t.z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    t.z22 = 6.0 * (a4 * a5 + a2 * a6) +
            emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    t.z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    // z1 to z3 are completed in place: the partial sums above are doubled before the last term is
    // added, so these three lines must run once and after z31 to z33.
    t.z1 = t.z1 + t.z1 + betasq * t.z31;
    t.z2 = t.z2 + t.z2 + betasq * t.z32;
    t.z3 = t.z3 + t.z3 + betasq * t.z33;
    // s3 comes first because s2 and s4 are scaled from it, and s1 from s4.
    t.s3 = cc * (1.0 / nm);
    t.s2 = -0.5 * t.s3 / rtemsq;
    t.s4 = t.s3 * rtemsq;
    t.s1 = -15.0 * em * t.s4;
    t.s5 = x1 * x3 + x2 * x4;
    t.s6 = x2 * x3 + x1 * x4;
    t.s7 = x2 * x4 - x1 * x3;
    return t;
}

// The 12-hour resonance terms; sinim and cosim of the mean inclination.
void initHalfDay(Sdp4Terms& d, const Sgp4Terms& s, double sinim, double cosim, double aonv, double theta)
{
    const double em = s.ecco;
    const double emsq = em * em;
    const double eoc = em * emsq;
    const double cosisq = cosim * cosim;
    const double g201 = -0.306 - (em - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520, g521, g532, g533;
    // The g terms are polynomial fits in the eccentricity, with different pieces per range: most
    // change at 0.65, g520 again at 0.715, and the last three at 0.7. An eccentricity of 0.68
    // takes the second set here, the quadratic for g520, and the first set for g533, g521 and
    // g532. Values below 0.5 don't reach this function.
    if (em <= 0.65) {
        g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
        g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
        g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
        g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
        g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
        g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
    } else {
        g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
        g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
        g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
        g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
        g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
        g520 = em > 0.715 ? -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc
                          : 1464.74 - 4664.75 * em + 3763.64 * emsq;
    }
    if (em < 0.7) {
        g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
        g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
        g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
    } else {
        g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
        g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
        g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
    }

    const double sini2 = sinim * sinim;
    // The f terms depend on the inclination alone.
    const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
    const double f221 = 1.5 * sini2;
    const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
    const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
    const double f441 = 35.0 * sini2 * f220;
    const double f442 = 39.3750 * sini2 * sini2;
    const double f522 = 9.84375 * sinim *
                        (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                         0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
    const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                 6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
    const double f542 = 29.53125 * sinim *
                        (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
    const double f543 = 29.53125 * sinim *
                        (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));

    constexpr double root22 = 1.7891679e-6, root32 = 3.7393792e-7, root44 = 7.3636953e-9;
    constexpr double root52 = 1.1428639e-7, root54 = 2.1765803e-9;
    const double xno2 = s.no * s.no;
    const double ainv2 = aonv * aonv;
    // temp1 gains one more factor of aonv, the inverse semi-major axis in Earth radii, before each
    // new group: power 2 for the d22 terms, 3 for d32, 4 for d44 and 5 for both d52 and d54. The
    // groups therefore cannot be reordered.
    double temp1 = 3.0 * xno2 * ainv2;
    double temp = temp1 * root22;
    d.d2201 = temp * f220 * g201;
    d.d2211 = temp * f221 * g211;
    temp1 = temp1 * aonv;
    temp = temp1 * root32;
    d.d3210 = temp * f321 * g310;
    d.d3222 = temp * f322 * g322;
    temp1 = temp1 * aonv;
    temp = 2.0 * temp1 * root44;
    d.d4410 = temp * f441 * g410;
    d.d4422 = temp * f442 * g422;
    temp1 = temp1 * aonv;
    temp = temp1 * root52;
    d.d5220 = temp * f522 * g520;
    d.d5232 = temp * f523 * g532;
    temp = 2.0 * temp1 * root54;
    d.d5421 = temp * f542 * g521;
    d.d5433 = temp * f543 * g533;
    // The resonance angle at the epoch: mean anomaly plus twice the node less twice the sidereal
    // angle. sdp4Secular starts its integration here and undoes the same sum to get the mean
    // anomaly back.
    d.xlamo = std::fmod(s.mo + s.nodeo + s.nodeo - theta - theta, kTwoPi);
    // The rate of that angle without the mean motion, which the integrator adds as its own
    // changing value xni. At the epoch xni equals s.no, and the two cancel.
    d.xfact = s.mdot + d.dmdt + 2.0 * (s.nodedot + d.dnodt - kRptim) - s.no;
}

// The 24-hour resonance terms.
void initSynchronous(Sdp4Terms& d, const Sgp4Terms& s, double sinim, double cosim, double aonv, double theta)
{
    constexpr double q22 = 1.7891679e-6, q31 = 2.1460748e-6, q33 = 2.2123015e-7;
    const double emsq = s.ecco * s.ecco;
    const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
    const double g310 = 1.0 + 2.0 * emsq;
    const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
    const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
    const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
    double f330 = 1.0 + cosim;
    f330 = 1.875 * f330 * f330 * f330;
    // This local del1 is a factor shared by the three terms; the stored d.del1 is a different
    // value, set from it below.
    const double del1 = 3.0 * s.no * s.no * aonv * aonv;
    d.del2 = 2.0 * del1 * f220 * g200 * q22;
    d.del3 = 3.0 * del1 * f330 * g300 * q33 * aonv;
    d.del1 = del1 * f311 * g310 * q31 * aonv;
    // Here the angle is mean anomaly plus node plus perigee less the sidereal angle, so the rate
    // below takes in domdt as well.
    d.xlamo = std::fmod(s.mo + s.nodeo + s.argpo - theta, kTwoPi);
    d.xfact = s.mdot + (s.argpdot + s.nodedot) - kRptim + d.dmdt + d.domdt + d.dnodt - s.no;
}

} // namespace

// Needs the elements, no, xke and the rates mdot, argpdot and nodedot already in s, which is why
// sgp4Init calls it after working them out. Without a resonance irez and the resonance
// coefficients keep their zero defaults.
Sdp4Terms sdp4Init(const Sgp4Terms& s, double epoch)
{
    Sdp4Terms d;
    const double em = s.ecco;
    const double emsq = em * em;
    const double sinim = std::sin(s.inclo), cosim = std::cos(s.inclo);
    const double snodm = std::sin(s.nodeo), cnodm = std::cos(s.nodeo);

    // The Moon's orbit at the epoch (days from 1900 January 0.5).
    const double day = epoch - kJulian1950 + 18261.5;
    // day comes to epoch - 2415020.0, so a Julian date of 2451545.0 gives 36525. The Moon's node
    // moves backwards, one turn in about 6798 days.
    const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
    const double stem = std::sin(xnodce), ctem = std::cos(xnodce);
    // The Moon's inclination to the equator follows from its node: the cosine runs from 0.878 to
    // 0.949, or 28.6 down to 18.3 degrees. Its sine thus stays above 0.31, and the divisions by
    // zsinil below cannot meet a zero.
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double gam = 5.8351514 + 0.0019443680 * day;
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    // zx is reused: until here a sine-like component for atan2, from here on the angle of the
    // Moon's perigee measured from its node on the equator.
    zx = gam + std::atan2(zx, zy) - xnodce;

    // The Sun's node is the zero point of right ascension, so the satellite's own node serves as
    // the difference of nodes.
    const Orientation sun{0.1945905, -0.98088458, 0.91744867, 0.39785416, cnodm, snodm};
    // The last two values are the cosine and sine of the satellite's node less the Moon's, by the
    // angle-difference formulas.
    const Orientation moon{std::cos(zx), std::sin(zx), zcosil, zsinil,
                           zcoshl * cnodm + zsinhl * snodm, snodm * zcoshl - cnodm * zsinhl};
    const BodyTerms ss = bodyTerms(sun, 2.9864797e-6, em, s.inclo, s.argpo, s.no);
    const BodyTerms sm = bodyTerms(moon, 4.7968065e-7, em, s.inclo, s.argpo, s.no);
    // The Moon's mean longitude less its perigee gives its mean anomaly. The daily rate left,
    // 0.22997150 - 0.0019443680 = 0.228027132, divided by 1440 minutes is kZnl, with which
    // sdp4Periodics carries the angle on from the epoch.
    d.zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
    d.zmos = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);

    // Solar periodics.
    d.se2 = 2.0 * ss.s1 * ss.s6;
    // The digit at the end of a periodic coefficient tells which factor it meets in sdp4Periodics:
    // 2 goes with f2, 3 with f3 and 4 with the sine of the body's true anomaly. The terms ending
    // in 4 scale with the eccentricity of the body's own orbit.
    d.se3 = 2.0 * ss.s1 * ss.s7;
    d.si2 = 2.0 * ss.s2 * ss.z12;
    d.si3 = 2.0 * ss.s2 * (ss.z13 - ss.z11);
    d.sl2 = -2.0 * ss.s3 * ss.z2;
    d.sl3 = -2.0 * ss.s3 * (ss.z3 - ss.z1);
    d.sl4 = -2.0 * ss.s3 * (-21.0 - 9.0 * emsq) * kZes;
    d.sgh2 = 2.0 * ss.s4 * ss.z32;
    d.sgh3 = 2.0 * ss.s4 * (ss.z33 - ss.z31);
    d.sgh4 = -18.0 * ss.s4 * kZes;
    d.sh2 = -2.0 * ss.s2 * ss.z22;
    d.sh3 = -2.0 * ss.s2 * (ss.z23 - ss.z21);
    // Lunar periodics.
    d.ee2 = 2.0 * sm.s1 * sm.s6;
    d.e3 = 2.0 * sm.s1 * sm.s7;
    d.xi2 = 2.0 * sm.s2 * sm.z12;
    d.xi3 = 2.0 * sm.s2 * (sm.z13 - sm.z11);
    d.xl2 = -2.0 * sm.s3 * sm.z2;
    d.xl3 = -2.0 * sm.s3 * (sm.z3 - sm.z1);
    d.xl4 = -2.0 * sm.s3 * (-21.0 - 9.0 * emsq) * kZel;
    d.xgh2 = 2.0 * sm.s4 * sm.z32;
    d.xgh3 = 2.0 * sm.s4 * (sm.z33 - sm.z31);
    d.xgh4 = -18.0 * sm.s4 * kZel;
    d.xh2 = -2.0 * sm.s2 * sm.z22;
    d.xh3 = -2.0 * sm.s2 * (sm.z23 - sm.z21);

    // Secular rates; the node's are left out within 3 degrees of 0 and 180 degrees of
    // inclination, where dividing by the sine would blow them up.
    const bool nearEquatorial = s.inclo < 5.2359877e-2 || s.inclo > kPi - 5.2359877e-2;
    // Clearing shs near the equator is not enough by itself: zero divided by a sine of exactly
    // zero would be NaN, hence the separate test on sinim.
    double shs = nearEquatorial ? 0.0 : -kZns * ss.s2 * (ss.z21 + ss.z23);
    if (sinim != 0.0)
        shs = shs / sinim;
    const double sgs = ss.s4 * kZns * (ss.z31 + ss.z33 - 6.0) - cosim * shs;
    d.dedt = ss.s1 * kZns * ss.s5 + sm.s1 * kZnl * sm.s5;
    d.didt = ss.s2 * kZns * (ss.z11 + ss.z13) + sm.s2 * kZnl * (sm.z11 + sm.z13);
    d.dmdt = -kZns * ss.s3 * (ss.z1 + ss.z3 - 14.0 - 6.0 * emsq) -
             kZnl * sm.s3 * (sm.z1 + sm.z3 - 14.0 - 6.0 * emsq);
    const double sghl = sm.s4 * kZnl * (sm.z31 + sm.z33 - 6.0);
    const double shll = nearEquatorial ? 0.0 : -kZnl * sm.s2 * (sm.z21 + sm.z23);
    // sgs already contains the Sun's share of the node motion; the Moon's is taken off below,
    // where the sine allows the division.
    d.domdt = sgs + sghl;
    d.dnodt = shs;
    if (sinim != 0.0) {
        d.domdt = d.domdt - cosim / sinim * shll;
        d.dnodt = d.dnodt + shll / sinim;
    }

    // Resonance: a period near a day, or near half a day with a high eccentricity.
    if (s.no < 0.0052359877 && s.no > 0.0034906585)
        d.irez = kSdp4Synchronous;
    // The synchronous band above spans periods between 1200 and 1800 minutes, and this one about
    // 680 to 761, so a set cannot match both. A period of 718 minutes with an eccentricity of 0.7
    // is resonant, with 0.1 it is not.
    if (s.no >= 8.26e-3 && s.no <= 9.24e-3 && em >= 0.5)
        d.irez = kSdp4HalfDay;
    d.gsto = cJulian(epoch).gmst();
    // The inverse of the semi-major axis in Earth radii: a 720-minute period gives about 0.24.
    const double aonv = std::pow(s.no / s.xke, 2.0 / 3.0);
    // The resonance set-up reads dmdt, dnodt and, for the 24-hour case, domdt, so it has to follow
    // the secular rates.
    if (d.irez == kSdp4HalfDay)
        initHalfDay(d, s, sinim, cosim, aonv, d.gsto);
    if (d.irez == kSdp4Synchronous)
        initSynchronous(d, s, sinim, cosim, aonv, d.gsto);
    return d;
}

// The elements come in as mean values at t and are changed in place. Without a resonance they just
// drift linearly, and nm and the integrator are left alone. With one, mm is replaced, not
// corrected, and nm takes the integrated mean motion.
void sdp4Secular(const Sgp4Terms& s, Sdp4Integrator& in, double t, double& em, double& argpm,
                 double& inclm, double& mm, double& nodem, double& nm)
{
    const Sdp4Terms& d = s.deep;
    em = em + d.dedt * t;
    inclm = inclm + d.didt * t;
    argpm = argpm + d.domdt * t;
    nodem = nodem + d.dnodt * t;
    mm = mm + d.dmdt * t;
    if (d.irez == kSdp4NoResonance)
        return;

    constexpr double fasx2 = 0.13130908, fasx4 = 2.8843198, fasx6 = 0.37448087;
    constexpr double g22 = 5.7686396, g32 = 0.95240898, g44 = 1.8014998;
    constexpr double g52 = 1.0508330, g54 = 4.4108898;
    // step2 is half of stepp squared: 720 * 720 / 2 = 259200.
    constexpr double stepp = 720.0, step2 = 259200.0;

    // Euler-Maclaurin steps of 720 minutes towards t, from the epoch when t lies behind the
    // integrator or on the other side of the epoch.
    if (in.atime == 0.0 || t * in.atime <= 0.0 || std::fabs(t) < std::fabs(in.atime)) {
        // A new integrator lands here because its time is zero. With atime at 1440, t = 1000 or t
        // = -100 starts again from the epoch, t = 2000 needs no step, and t = 2200 takes one more,
        // to 2160.
        in.atime = 0.0;
        in.xni = s.no;
        in.xli = d.xlamo;
    }
    const double delt = t > 0.0 ? stepp : -stepp;
    double xndt, xldot, xnddt;
    // The rates are computed before the test for leaving, so on exit they belong to the final
    // atime and can be used for the remainder below. From the epoch, t = 2000 takes two steps and
    // leaves 560 minutes.
    for (;;) {
        if (d.irez != kSdp4HalfDay) {
            xndt = d.del1 * std::sin(in.xli - fasx2) + d.del2 * std::sin(2.0 * (in.xli - fasx4)) +
                   d.del3 * std::sin(3.0 * (in.xli - fasx6));
            xldot = in.xni + d.xfact;
            xnddt = d.del1 * std::cos(in.xli - fasx2) + 2.0 * d.del2 * std::cos(2.0 * (in.xli - fasx4)) +
                    3.0 * d.del3 * std::cos(3.0 * (in.xli - fasx6));
        } else {
            // The perigee is taken at the integrator's time, not at t, to match xli.
            const double xomi = s.argpo + s.argpdot * in.atime;
            const double x2omi = xomi + xomi;
            const double x2li = in.xli + in.xli;
            xndt = d.d2201 * std::sin(x2omi + in.xli - g22) + d.d2211 * std::sin(in.xli - g22) +
                   d.d3210 * std::sin(xomi + in.xli - g32) + d.d3222 * std::sin(-xomi + in.xli - g32) +
                   d.d4410 * std::sin(x2omi + x2li - g44) + d.d4422 * std::sin(x2li - g44) +
                   d.d5220 * std::sin(xomi + in.xli - g52) + d.d5232 * std::sin(-xomi + in.xli - g52) +
                   d.d5421 * std::sin(xomi + x2li - g54) + d.d5433 * std::sin(-xomi + x2li - g54);
            xldot = in.xni + d.xfact;
            xnddt = d.d2201 * std::cos(x2omi + in.xli - g22) + d.d2211 * std::cos(in.xli - g22) +
                    d.d3210 * std::cos(xomi + in.xli - g32) + d.d3222 * std::cos(-xomi + in.xli - g32) +
                    d.d5220 * std::cos(xomi + in.xli - g52) + d.d5232 * std::cos(-xomi + in.xli - g52) +
                    2.0 * (d.d4410 * std::cos(x2omi + x2li - g44) + d.d4422 * std::cos(x2li - g44) +
                           d.d5421 * std::cos(xomi + x2li - g54) + d.d5433 * std::cos(-xomi + x2li - g54));
        }
        // The sum above is the derivative of xndt by the longitude; multiplying by the longitude's
        // rate makes it a derivative by time.
        xnddt = xnddt * xldot;
        // The negated comparison also ends the loop when t is NaN. The number of steps grows with
        // the distance of t from atime.
        if (!(std::fabs(t - in.atime) >= stepp))
            break;
        // A second-order Taylor step. step2 comes from a square, so it keeps its sign when delt is
        // negative.
        in.xli = in.xli + xldot * delt + xndt * step2;
        in.xni = in.xni + xndt * delt + xnddt * step2;
        in.atime = in.atime + delt;
    }

    // The rest of the way, less than 720 minutes, is extrapolated without being stored. The
    // integrator thus stays on multiples of 720 minutes, and the result for a time does not depend
    // on which times were asked for before.
    const double ft = t - in.atime;
    const double drift = (in.xni + xndt * ft + xnddt * ft * ft * 0.5) - s.no;
    const double xl = in.xli + xldot * ft + xndt * ft * ft * 0.5;
    const double theta = std::fmod(d.gsto + t * kRptim, kTwoPi);
    // Solves the definition of xlamo for the mean anomaly, with the node and perigee already moved
    // to t above; theta is the sidereal angle at t.
    if (d.irez != kSdp4Synchronous)
        mm = xl - 2.0 * nodem + 2.0 * theta;
    else
        mm = xl - nodem - argpm + theta;
    nm = s.no + drift;
}

// Changes the five elements in place and does not check them: the eccentricity may leave its range
// and the inclination may turn negative, both of which sgp4Step deals with afterwards.
void sdp4Periodics(const Sdp4Terms& d, double t, double& ep, double& inclp, double& nodep,
                   double& argpp, double& mp)
{
    // Finds the body's true anomaly zf from its mean anomaly with a first-order correction. The
    // first two results equal -cos(2 zf) / 4 and -sin(2 zf) / 4, so zf = 0 gives -0.25, 0 and 0.
    const auto body = [t](double zmo, double zn, double ze) {
        const double zm = zmo + zn * t;
        const double zf = zm + 2.0 * ze * std::sin(zm);
        const double sinzf = std::sin(zf);
        return std::array<double, 3>{0.5 * sinzf * sinzf - 0.25, -0.5 * sinzf * std::cos(zf), sinzf};
    };
    const auto [f2s, f3s, sinzfs] = body(d.zmos, kZns, kZes);
    const auto [f2l, f3l, sinzfl] = body(d.zmol, kZnl, kZel);
    const double pe = (d.se2 * f2s + d.se3 * f3s) + (d.ee2 * f2l + d.e3 * f3l);
    const double pinc = (d.si2 * f2s + d.si3 * f3s) + (d.xi2 * f2l + d.xi3 * f3l);
    const double pl = (d.sl2 * f2s + d.sl3 * f3s + d.sl4 * sinzfs) +
                      (d.xl2 * f2l + d.xl3 * f3l + d.xl4 * sinzfl);
    double pgh = (d.sgh2 * f2s + d.sgh3 * f3s + d.sgh4 * sinzfs) +
                 (d.xgh2 * f2l + d.xgh3 * f3l + d.xgh4 * sinzfl);
    double ph = (d.sh2 * f2s + d.sh3 * f3s) + (d.xh2 * f2l + d.xh3 * f3l);

    inclp = inclp + pinc;
    ep = ep + pe;
    const double sinip = std::sin(inclp), cosip = std::cos(inclp);
    // The perturbed inclination chooses the form.
    if (inclp >= 0.2) {
        // ph is so far the change of the node times the sine of the inclination. It must be
        // divided before pgh uses it.
        ph = ph / sinip;
        pgh = pgh - cosip * ph;
        argpp = argpp + pgh;
        nodep = nodep + ph;
        mp = mp + pl;
        return;
    }
    const double sinop = std::sin(nodep), cosop = std::cos(nodep);
    // The node is treated as the direction of a vector of length sin i, and the changes are added
    // to its components, which avoids dividing by a small sine.
    const double alfdp = sinip * sinop + (ph * cosop + pinc * cosip * sinop);
    const double betdp = sinip * cosop + (-ph * sinop + pinc * cosip * cosop);
    nodep = std::fmod(nodep, kTwoPi);
    // Must be formed before nodep and mp change: it holds the perturbed sum from which the new
    // perigee is taken at the end.
    const double xls = (mp + argpp + cosip * nodep) + (pl + pgh - pinc * nodep * sinip);
    const double xnoh = nodep;
    // atan2 answers between -pi and pi. With a previous node of 3.5 and an answer of -2.75 the gap
    // of 6.25 exceeds pi, so a full turn is added and the node becomes 3.53.
    nodep = std::atan2(alfdp, betdp);
    // The node keeps to the revolution it was in.
    if (std::fabs(xnoh - nodep) > kPi)
        nodep = nodep < xnoh ? nodep + kTwoPi : nodep - kTwoPi;
    mp = mp + pl;
    argpp = xls - mp - cosip * nodep;
}
