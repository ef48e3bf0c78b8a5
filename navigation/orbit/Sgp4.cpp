/*
 * Turns the mean elements of a set into a position in km and a velocity in km/s at a number of
 * minutes from the epoch. sgp4Init does the work that does not depend on time, and sgp4Step
 * evaluates the result for one time after another without changing it. Sets with long periods also
 * get terms from sdp4Init, which the step passes to sdp4Secular before the drag corrections to
 * axis and eccentricity and to sdp4Periodics after them. The integrator is the state carried from
 * step to step.
 */
#include "navigation/orbit/Sgp4.h"

#include <cmath>

#include "core/Angles.h"

namespace {

constexpr double kX2o3 = 2.0 / 3.0;
constexpr double kTemp4 = 1.5e-12;

// 1 + cos i, kept off zero at an inclination of 180 degrees.
double xlcofDivisor(double cosi)
{
    return std::fabs(cosi + 1.0) > kTemp4 ? 1.0 + cosi : kTemp4;
}

} // namespace

// Lengths are in Earth radii and times in minutes from here on. The order matters: the recovered
// mean motion feeds nearly everything after it. The mean motion must be above zero and the
// eccentricity below 1.
Sgp4Terms sgp4Init(const Sgp4Elements& e, const cWgsModel& model)
{
    Sgp4Terms s;
    s.radius = model.radiusKm();
    // The square root of mu in Earth radii and minutes: 6378.135 km and 398600.8 km3/s2 give
    // 0.0743669, and vkmpersec below is then 7.905 km/s.
    s.xke = 60.0 / std::sqrt(s.radius * s.radius * s.radius / model.mu());
    s.j2 = model.j2();
    s.j3oj2 = model.j3() / model.j2();
    const double j4 = model.j4();
    s.vkmpersec = s.radius * s.xke / 60.0;

    s.bstar = e.bStar;
    s.ecco = e.eccentricity;
    s.argpo = e.argPerigee;
    s.inclo = e.inclination;
    s.mo = e.meanAnomaly;
    s.nodeo = e.raan;

    const double ss = 78.0 / s.radius + 1.0;
    const double qzms2t = std::pow((120.0 - 78.0) / s.radius, 4.0);

    // The mean motion recovered from the set's (Kozai) value.
    const double eccsq = s.ecco * s.ecco;
    const double omeosq = 1.0 - eccsq;
    const double rteosq = std::sqrt(omeosq);
    const double cosio = std::cos(s.inclo);
    const double cosio2 = cosio * cosio;
    // Done in two rounds: the uncorrected mean motion gives a first axis ak, its correction a
    // better axis adel, and that one the del finally used.
    const double ak = std::pow(s.xke / e.meanMotion, kX2o3);
    const double d1 = 0.75 * s.j2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    s.no = e.meanMotion / (1.0 + del);
    s.ao = std::pow(s.xke / s.no, kX2o3);
    const double sinio = std::sin(s.inclo);
    const double po = s.ao * omeosq;
    const double con42 = 1.0 - 5.0 * cosio2;
    s.con41 = -con42 - cosio2 - cosio2;
    const double posq = po * po;
    const double rp = s.ao * (1.0 - s.ecco);

    // A perigee lower than 220 km drops the higher-order drag terms.
    s.isimp = rp < 220.0 / s.radius + 1.0;
    double sfour = ss;
    double qzms24 = qzms2t;
    const double perige = (rp - 1.0) * s.radius;
    // Perigees below 156 km change s and q0ms2t.
    if (perige < 156.0) {
        // s is lowered with the perigee: 120 km gives 42 km, and 90 km gives the floor of 20. The
        // pieces meet at 156 km (78) and at 98 km (20), so the drag has no jump there.
        sfour = perige < 98.0 ? 20.0 : perige - 78.0;
        qzms24 = std::pow((120.0 - sfour) / s.radius, 4.0);
        sfour = sfour / s.radius + 1.0;
    }
    const double pinvsq = 1.0 / posq;
    const double tsi = 1.0 / (s.ao - sfour);
    s.eta = s.ao * s.ecco * tsi;
    const double etasq = s.eta * s.eta;
    const double eeta = s.ecco * s.eta;
    // The absolute value keeps the power of 3.5 below defined when eta exceeds 1.
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qzms24 * std::pow(tsi, 4.0);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double cc2 = coef1 * s.no *
                       (s.ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                        0.375 * s.j2 * tsi / psisq * s.con41 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    s.cc1 = s.bstar * cc2;
    // Divides by the eccentricity, so nearly circular orbits take zero instead; xmcof below does
    // the same.
    const double cc3 = s.ecco > 1.0e-4 ? -2.0 * coef * tsi * s.j3oj2 * s.no * sinio / s.ecco : 0.0;
    s.x1mth2 = 1.0 - cosio2;
    s.cc4 = 2.0 * s.no * coef1 * s.ao * omeosq *
            (s.eta * (2.0 + 0.5 * etasq) + s.ecco * (0.5 + 2.0 * etasq) -
             s.j2 * tsi / (s.ao * psisq) *
                 (-3.0 * s.con41 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                  0.75 * s.x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * s.argpo)));
    s.cc5 = 2.0 * coef1 * s.ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * s.j2 * pinvsq * s.no;
    const double temp2 = 0.5 * temp1 * s.j2 * pinvsq;
    const double temp3 = -0.46875 * j4 * pinvsq * pinvsq * s.no;
    s.mdot = s.no + 0.5 * temp1 * rteosq * s.con41 +
             0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    s.argpdot = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
                temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    s.nodedot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
    s.omgcof = s.bstar * cc3 * std::cos(s.argpo);
    s.xmcof = s.ecco > 1.0e-4 ? -kX2o3 * coef * s.bstar / eeta : 0.0;
    s.nodecf = 3.5 * omeosq * xhdot1 * s.cc1;
    s.t2cof = 1.5 * s.cc1;
    s.xlcof = -0.25 * s.j3oj2 * sinio * (3.0 + 5.0 * cosio) / xlcofDivisor(cosio);
    s.aycof = -0.5 * s.j3oj2 * sinio;
    s.delmo = std::pow(1.0 + s.eta * std::cos(s.mo), 3.0);
    s.sinmao = std::sin(s.mo);
    s.x7thm1 = 7.0 * cosio2 - 1.0;

    // Judged by the recovered mean motion, not the one in the set. sdp4Init reads no and the three
    // rates, so it must stay below them; isimp is forced because deep-space sets go without the
    // higher-order drag terms.
    s.deepSpace = kTwoPi / s.no >= 225.0;
    if (s.deepSpace) {
        s.isimp = true;
        s.deep = sdp4Init(s, e.epoch);
    }

    // sgp4Step reads these coefficients under the same test on isimp.
    if (!s.isimp) {
        const double cc1sq = s.cc1 * s.cc1;
        s.d2 = 4.0 * s.ao * tsi * cc1sq;
        const double temp = s.d2 * tsi * s.cc1 / 3.0;
        s.d3 = (17.0 * s.ao + sfour) * temp;
        s.d4 = 0.5 * temp * s.ao * tsi * (221.0 * s.ao + 31.0 * sfour) * s.cc1;
        s.t3cof = s.d2 + 2.0 * cc1sq;
        s.t4cof = 0.25 * (3.0 * s.d3 + s.cc1 * (12.0 * s.d2 + 10.0 * cc1sq));
        s.t5cof = 0.2 * (3.0 * s.d4 + 12.0 * s.cc1 * s.d3 + 6.0 * s.d2 * s.d2 +
                         15.0 * cc1sq * (2.0 * s.d2 + cc1sq));
    }
    return s;
}

// An early error return leaves r and v untouched, while kSgp4Decayed comes with both filled in.
// Calls for one set should share one integrator, and no other set may use it.
Sgp4Error sgp4Step(const Sgp4Terms& s, Sdp4Integrator& integrator, double t, double r[3], double v[3])
{
    // Secular gravity and atmospheric drag.
    const double xmdf = s.mo + s.mdot * t;
    const double argpdf = s.argpo + s.argpdot * t;
    const double nodedf = s.nodeo + s.nodedot * t;
    double argpm = argpdf;
    double mm = xmdf;
    const double t2 = t * t;
    double nodem = nodedf + s.nodecf * t2;
    // Drag acts through three factors: tempa shrinks the axis, tempe lowers the eccentricity and
    // templ advances the mean longitude.
    double tempa = 1.0 - s.cc1 * t;
    double tempe = s.bstar * s.cc4 * t;
    double templ = s.t2cof * t2;

    if (!s.isimp) {
        const double delomg = s.omgcof * t;
        const double delm = s.xmcof * (std::pow(1.0 + s.eta * std::cos(xmdf), 3.0) - s.delmo);
        const double temp = delomg + delm;
        // The anomaly gains what the perigee loses, so their sum is unchanged. tempe below needs
        // this corrected mm.
        mm = xmdf + temp;
        argpm = argpdf - temp;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - s.d2 * t2 - s.d3 * t3 - s.d4 * t4;
        tempe = tempe + s.bstar * s.cc5 * (std::sin(mm) - s.sinmao);
        templ = templ + s.t3cof * t3 + t4 * (s.t4cof + t * s.t5cof);
    }

    double nm = s.no;
    double em = s.ecco;
    double inclm = s.inclo;
    if (s.deepSpace)
        sdp4Secular(s, integrator, t, em, argpm, inclm, mm, nodem, nm);
    // Stops here because the power below has no real value for a negative mean motion.
    if (nm <= 0.0)
        return kSgp4MeanMotion;
    const double am = std::pow(s.xke / nm, kX2o3) * tempa * tempa;
    // Drag has changed the axis, so the mean motion is computed again to match it.
    nm = s.xke / std::pow(am, 1.5);
    em = em - tempe;
    // Slightly negative values are tolerated: -0.0005 passes and is raised to 1.0e-6 below.
    if (em >= 1.0 || em < -0.001)
        return kSgp4MeanEccentricity;
    if (em < 1.0e-6)  // keeps the divisions below away from zero
        em = 1.0e-6;
    mm = mm + s.no * templ;
    // The sum is taken before the angles are reduced, and the anomaly is then recovered from it,
    // so that the four stay consistent within a turn.
    double xlm = mm + argpm + nodem;
    nodem = std::fmod(nodem, kTwoPi);
    argpm = std::fmod(argpm, kTwoPi);
    xlm = std::fmod(xlm, kTwoPi);
    mm = std::fmod(xlm - argpm - nodem, kTwoPi);

    // The lunar-solar periodics of a deep-space set; a negative inclination turns the node
    // and the perigee by half a turn.
    double ep = em, xincp = inclm, argpp = argpm, nodep = nodem, mp = mm;
    double aycof = s.aycof, xlcof = s.xlcof;
    double con41 = s.con41, x1mth2 = s.x1mth2, x7thm1 = s.x7thm1;
    if (s.deepSpace) {
        sdp4Periodics(s.deep, t, ep, xincp, nodep, argpp, mp);
        if (xincp < 0.0) {
            xincp = -xincp;
            nodep = nodep + kPi;
            argpp = argpp - kPi;
        }
        if (ep < 0.0 || ep > 1.0)
            return kSgp4PerturbedEccentricity;
    }
    const double sinip = std::sin(xincp);
    const double cosip = std::cos(xincp);
    if (s.deepSpace) {
        // The periodics have changed the inclination, so the values sgp4Init derived from it no
        // longer fit and are formed again for this time. Near-Earth sets keep the stored ones.
        aycof = -0.5 * s.j3oj2 * sinip;
        xlcof = -0.25 * s.j3oj2 * sinip * (3.0 + 5.0 * cosip) / xlcofDivisor(cosip);
        const double cosisq = cosip * cosip;
        con41 = 3.0 * cosisq - 1.0;
        x1mth2 = 1.0 - cosisq;
        x7thm1 = 7.0 * cosisq - 1.0;
    }

    // Long-period periodics.
    const double axnl = ep * std::cos(argpp);
    double temp = 1.0 / (am * (1.0 - ep * ep));
    const double aynl = ep * std::sin(argpp) + temp * aycof;
    const double xl = mp + argpp + nodep + temp * xlcof * axnl;

    // Kepler's equation.
    const double u = std::fmod(xl - nodep, kTwoPi);
    double eo1 = u;
    // Starts above the tolerance so that the loop runs at least once.
    double tem5 = 9999.9;
    double sineo1 = 0.0, coseo1 = 0.0;
    // Newton's method, ending when the correction is under 1.0e-12 or after ten rounds. Each
    // correction is held to 0.95 rad, which stops a small divisor at high eccentricity from
    // throwing the solution far off.
    for (int ktr = 1; std::fabs(tem5) >= 1.0e-12 && ktr <= 10; ++ktr) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        if (std::fabs(tem5) >= 0.95)
            tem5 = tem5 > 0.0 ? 0.95 : -0.95;
        eo1 = eo1 + tem5;
    }

    // Short-period preliminary quantities.
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1.0 - el2);
    // Negative when el2 exceeds 1; returning here keeps the square roots below real.
    if (pl < 0.0)
        return kSgp4SemiLatusRectum;
    const double rl = am * (1.0 - ecose);
    const double rdotl = std::sqrt(am) * esine / rl;
    const double rvdotl = std::sqrt(pl) / rl;
    const double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    double su = std::atan2(sinu, cosu);
    // Double-angle values come from sinu and cosu directly, before su gets its own correction.
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    const double temp1 = 0.5 * s.j2 * temp;
    const double temp2 = temp1 * temp;

    // Short-period periodics.
    const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    su = su - 0.25 * temp2 * x7thm1 * sin2u;
    const double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
    const double xinc = xincp + 1.5 * temp2 * cosip * sinip * cos2u;
    // Dividing by xke turns the per-minute rate into the velocity unit that vkmpersec converts to
    // km/s.
    const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / s.xke;
    const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / s.xke;

    // Orientation vectors.
    const double sinsu = std::sin(su), cossu = std::cos(su);
    const double snod = std::sin(xnode), cnod = std::cos(xnode);
    const double sini = std::sin(xinc), cosi = std::cos(xinc);
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    // u points from the Earth's centre to the satellite and v is perpendicular to it in the
    // orbital plane, towards the motion.
    const double ux = xmx * sinsu + cnod * cossu;
    const double uy = xmy * sinsu + snod * cossu;
    const double uz = sini * sinsu;
    const double vx = xmx * cossu - cnod * sinsu;
    const double vy = xmy * cossu - snod * sinsu;
    const double vz = sini * cossu;

    r[0] = mrt * ux * s.radius;
    r[1] = mrt * uy * s.radius;
    r[2] = mrt * uz * s.radius;
    v[0] = (mvt * ux + rvdot * vx) * s.vkmpersec;
    v[1] = (mvt * uy + rvdot * vy) * s.vkmpersec;
    v[2] = (mvt * uz + rvdot * vz) * s.vkmpersec;

    // mrt is the distance in Earth radii, so a value below 1 puts the satellite beneath the
    // surface.
    return mrt < 1.0 ? kSgp4Decayed : kSgp4Ok;
}
