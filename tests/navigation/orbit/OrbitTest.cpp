/*
 * Propagates the satellite sets of SGP4-VER.TLE with cOrbit and holds the results against the
 * states listed in tcppver.out, then checks accessors, refusals and independence between requests.
 * Both files are read once, on first use, and shared by the tests. The run comparisons go through
 * driveSet, which takes one orbit through its minutes and folds the differences and a possible
 * exception into a Driven record that its callers judge. Sets and listings are paired by satellite
 * number and occurrence, or by index, so the two files must hold them in the same order. The
 * independence tests use exact equality instead of tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "Verification.h"
#include "core/Angles.h"
#include "navigation/orbit/KitException.h"
#include "navigation/orbit/Orbit.h"
#include "navigation/orbit/Satellite.h"

namespace {

// One centimetre, applied to each coordinate separately and not to the length of the difference.
constexpr double kKmTolerance = 1e-5;
// A hundredth of a millimetre per second: 1e-8 km/s is 1e-5 m/s. It also holds for the far states,
// which get a wider margin in position only.
constexpr double kKmPerSecondTolerance = 1e-8;

const std::vector<std::pair<int, VerificationSet>>& verificationSets()
{
    // The static is filled on the first call and lives until the program ends, so the references
    // that setNumbered hands out stay valid between tests.
    static const auto sets = readVerificationSets(sgp4Fixture("SGP4-VER.TLE"));
    return sets;
}

const std::vector<std::pair<int, std::vector<ListedState>>>& listings()
{
    // Kept in file order with one entry per listing, because a satellite number can occur twice
    // and TheWholeVerificationFileMatchesSetBySet pairs the entries with the sets by index.
    static const auto all = readListings(sgp4Fixture("tcppver.out"));
    return all;
}

// The occurrence-th of the entries numbered number, in file order.
template <class T>
const T& numbered(const std::vector<std::pair<int, T>>& entries, int number, int occurrence)
{
    // The countdown runs only on entries whose number matches, since && stops before the decrement
    // otherwise. For 20413 with occurrence 1, the first match sees 1 and leaves 0, and the second
    // match sees 0 and is returned.
    for (const auto& [n, entry] : entries)
        if (n == number && occurrence-- == 0)
            return entry;
    // Reached when the number is absent or occurs too few times. The exception fails the calling
    // test, so no caller has to check for a missing entry.
    throw std::runtime_error("no entry " + std::to_string(number));
}

const VerificationSet& setNumbered(int number, int occurrence = 0)
{
    return numbered(verificationSets(), number, occurrence);
}

cTle tleOf(int number, const VerificationSet& set)
{
    // The satellite number in plain decimal serves as the name, so 5 becomes "5" without leading
    // zeros. The exception texts are later searched for this name between angle brackets.
    return cTle(std::to_string(number), set.line1, set.line2);
}

cTle tleNumbered(int number, int occurrence = 0)
{
    return tleOf(number, setNumbered(number, occurrence));
}

// How a run ended. The two kinds of exception are kept apart so that a decay reported as a
// propagation failure does not pass.
enum class Raised { nothing, decay, propagation };

// Past this many minutes the listed states are compared to a tenth of a metre.
constexpr double kFarMinutes = 1e5;
constexpr double kFarKmTolerance = 1e-4;

// The worst values are the largest absolute differences of single components over the run.
// raisedAt and text carry meaning only when raised is not nothing.
struct Driven {
    // Doubles as the index of the next listed state, which is why it advances only after a state
    // has been compared.
    std::size_t matched = 0;
    double worstKm = 0.0;
    double worstKmPerSecond = 0.0;
    double worstFarKm = 0.0;  // past kFarMinutes
    Raised raised = Raised::nothing;
    double raisedAt = 0.0;
    std::string text;
};

// Propagates a set through the verification run's minutes, comparing each state with the
// listed one, until the run ends or the orbit raises.
Driven driveSet(int number, const VerificationSet& set, const std::vector<ListedState>& states)
{
    // One orbit answers the whole run, so the requests reach the same object in the run's order,
    // as a caller stepping through time would make them.
    const cOrbit orbit(tleOf(number, set));
    Driven d;
    for (double t : verificationMinutes(set)) {
        try {
            const cEci eci = orbit.eciAfter(t);
            // This check must come before the indexing below, which would otherwise read past the
            // end of the list. The run stops at the first surplus state, and ADD_FAILURE alone
            // reports it, because the count at the end still agrees.
            if (d.matched >= states.size()) {
                ADD_FAILURE() << "a state at " << t << " min that the file does not list";
                break;
            }
            const ListedState& s = states[d.matched];
            // Shows that the run and the listing are still in step. Once they slip, the
            // differences below would compare states of different minutes.
            EXPECT_NEAR(t, s.minutes, 1e-7);
            const double r[3] = {eci.position.x, eci.position.y, eci.position.z};
            const double v[3] = {eci.velocity.x, eci.velocity.y, eci.velocity.z};
            for (int i = 0; i < 3; ++i) {
                // Chooses the record by time: a state at 1440 minutes counts towards worstKm, one
                // at 1844340 towards worstFarKm. Negative minutes go with the near ones.
                double& worst = t > kFarMinutes ? d.worstFarKm : d.worstKm;
                worst = std::max(worst, std::fabs(r[i] - s.r[i]));
                d.worstKmPerSecond = std::max(d.worstKmPerSecond, std::fabs(v[i] - s.v[i]));
            }
            ++d.matched;
        } catch (const cDecayException& e) {
            // The whole record is replaced, so what was found before the exception is carried over
            // by hand. The values follow the field order of Driven, and a field added or moved
            // there has to be matched here and in the other handler.
            d = {d.matched, d.worstKm, d.worstKmPerSecond, d.worstFarKm, Raised::decay, t, e.what()};
            break;
        } catch (const cPropagationException& e) {
            d = {d.matched, d.worstKm, d.worstKmPerSecond, d.worstFarKm, Raised::propagation, t, e.what()};
            break;
        }
    }
    // Catches the opposite case to the surplus state: a run that ends or raises too early leaves
    // listed states unmatched.
    EXPECT_EQ(d.matched, states.size());
    std::printf("%05d: %zu states, largest differences %.3g km (%.3g km past %g min), %.3g km/s\n",
                number, d.matched, d.worstKm, d.worstFarKm, kFarMinutes, d.worstKmPerSecond);
    return d;
}

Driven drive(int number, int occurrence = 0)
{
    // Number and occurrence pick both the set and its listing, so the second set of 20413 is
    // compared with the second listing of 20413.
    return driveSet(number, setNumbered(number, occurrence), numbered(listings(), number, occurrence));
}

// For a row with Raised::nothing the minute and the meaning are not looked at, so such rows fill
// them with 0.0 and an empty text.
struct RunRow {
    int number;
    Raised raised;
    double at;  // the first minute past the last listed state
    const char* meaning;
    // Last and defaulted, so only a row for a repeated satellite has to give it.
    int occurrence = 0;  // which of the satellite's sets in the file
};

// Drives the row's set through its run: every listed state matches, and the run ends where the
// row says, with the satellite's name, the reason and the date in the exception's text.
void expectRun(const RunRow& row)
{
    const Driven d = drive(row.number, row.occurrence);
    // These are EXPECT and not ASSERT, so a run outside the tolerance still has its ending
    // checked.
    EXPECT_LE(d.worstKm, kKmTolerance);
    EXPECT_LE(d.worstFarKm, kFarKmTolerance);
    EXPECT_LE(d.worstKmPerSecond, kKmPerSecondTolerance);
    EXPECT_EQ(d.raised, row.raised);
    if (row.raised == Raised::nothing)
        return;
    // Compared with the row's own minute. A run that raises one step early or late fails here even
    // when the kind of exception is right.
    EXPECT_NEAR(d.raisedAt, row.at, 1e-6);
    // Minutes become days by dividing by 1440: a decay at 55 minutes lies 0.03819444 days after
    // the epoch. The date is worked out from the row and not from the exception, so the text is
    // checked against an independent value.
    const double date = tleNumbered(row.number, row.occurrence).epoch().date() + row.at / 1440.0;
    char dateText[32];
    // Eight decimals, as in the exception's text, because the search below compares digit by
    // digit. The last digit stands for a little under a millisecond.
    std::snprintf(dateText, sizeof dateText, "%.8f", date);
    // The brackets keep a short number from being found inside a longer one or inside the date.
    EXPECT_NE(d.text.find("<" + std::to_string(row.number) + ">"), std::string::npos) << d.text;
    EXPECT_NE(d.text.find(row.meaning), std::string::npos) << d.text;
    EXPECT_NE(d.text.find(dateText), std::string::npos) << d.text;
}

TEST(Orbit, NearEarthSetsMatchTheVerificationRun)
{
    const RunRow rows[] = {
        {5, Raised::nothing, 0.0, ""},
        {6251, Raised::nothing, 0.0, ""},
        {22312, Raised::propagation, 494.2028672, "the mean eccentricity has left the range -0.001 to 1"},
        {28057, Raised::nothing, 0.0, ""},
        {28350, Raised::propagation, 1560.0, "the mean eccentricity has left the range -0.001 to 1"},
        {28872, Raised::decay, 55.0, "Satellite has decayed"},
        {29141, Raised::decay, 440.0, "Satellite has decayed"},
        {29238, Raised::nothing, 0.0, ""},
        {88888, Raised::nothing, 0.0, ""},
    };
    for (const RunRow& row : rows) {
        // Adds the satellite number to failures raised inside the helpers, which would otherwise
        // name only the helper's line.
        SCOPED_TRACE(row.number);
        expectRun(row);
    }
}

TEST(Orbit, DeepSpaceSetsMatchTheVerificationRun)
{
    // 20413 stands here twice. Its first set runs to the end, while its second, chosen by the
    // trailing 1, decays about 1,281 days after the epoch.
    const RunRow rows[] = {
        {4632, Raised::nothing, 0.0, ""},    // Lyddane, backwards
        {8195, Raised::nothing, 0.0, ""},    // 12-hour resonance
        {9880, Raised::nothing, 0.0, ""},    // 12-hour resonance
        {9998, Raised::nothing, 0.0, ""},    // the integrator, backwards
        {11801, Raised::nothing, 0.0, ""},   // the report's own deep-space case
        {14128, Raised::nothing, 0.0, ""},   // Lyddane
        {16925, Raised::nothing, 0.0, ""},   // low perigee
        {20413, Raised::nothing, 0.0, ""},   // Lyddane choice
        {21897, Raised::nothing, 0.0, ""},   // 12-hour resonance
        {22674, Raised::nothing, 0.0, ""},   // 12-hour resonance
        {23177, Raised::nothing, 0.0, ""},   // Lyddane
        {23333, Raised::nothing, 0.0, ""},   // Kepler's equation past 200 minutes
        {23599, Raised::nothing, 0.0, ""},   // Lyddane
        {24208, Raised::nothing, 0.0, ""},   // 24-hour resonance
        {25954, Raised::nothing, 0.0, ""},   // low inclination
        {26900, Raised::nothing, 0.0, ""},   // negative inclination
        {26975, Raised::nothing, 0.0, ""},   // 12-hour resonance
        {28129, Raised::nothing, 0.0, ""},   // half a day, not resonant
        {28623, Raised::nothing, 0.0, ""},   // low perigee
        {28626, Raised::nothing, 0.0, ""},   // 24-hour resonance
        {33333, Raised::propagation, 25.0, "the semi-latus rectum is below 0"},
        {33335, Raised::nothing, 0.0, ""},
        {20413, Raised::decay, 1844345.0, "Satellite has decayed", 1},  // the long run
    };
    for (const RunRow& row : rows) {
        SCOPED_TRACE(row.number);
        // Confirms that the set really takes the deep-space branch, so that a row placed in the
        // wrong table is noticed.
        EXPECT_TRUE(cOrbit(tleNumbered(row.number, row.occurrence)).terms().deepSpace);
        expectRun(row);
    }
}

TEST(Orbit, FirstStateOf88888)
{
    // tcppver.out, satellite 88888 at 0 min.
    const cEci eci = cOrbit(tleNumbered(88888)).eciAfter(0.0);
    // The expected numbers are written out here, so this test does not depend on readListings, and
    // a mistake in reading the listing cannot hide one in the propagation.
    EXPECT_NEAR(eci.position.x, 2328.96975262, kKmTolerance);
    EXPECT_NEAR(eci.position.y, -5995.22051338, kKmTolerance);
    EXPECT_NEAR(eci.position.z, 1719.97297192, kKmTolerance);
    EXPECT_NEAR(eci.velocity.x, 2.912073281, kKmPerSecondTolerance);
    EXPECT_NEAR(eci.velocity.y, -0.983417956, kKmPerSecondTolerance);
    EXPECT_NEAR(eci.velocity.z, -7.090816210, kKmPerSecondTolerance);
}

TEST(Orbit, AccessorsInTheKitsUnits)
{
    for (int number : {88888, 5}) {
        SCOPED_TRACE(number);
        const cTle tle = tleNumbered(number);
        const cOrbit orbit(tle);
        const double a = orbit.semiMajor();
        const double e = orbit.eccentricity();
        // The set holds angles in degrees, the orbit answers in radians.
        EXPECT_DOUBLE_EQ(orbit.inclination(), tle.inclination() * kDegToRad);
        EXPECT_DOUBLE_EQ(e, tle.eccentricity());
        EXPECT_DOUBLE_EQ(orbit.raan(), tle.raan() * kDegToRad);
        EXPECT_DOUBLE_EQ(orbit.argPerigee(), tle.argPerigee() * kDegToRad);
        EXPECT_DOUBLE_EQ(orbit.meanAnomaly(), tle.meanAnomaly() * kDegToRad);
        EXPECT_DOUBLE_EQ(orbit.bStar(), tle.bStar());
        // Revolutions per day become radians per minute: one revolution a day gives 2π / 1440,
        // about 0.004363.
        EXPECT_DOUBLE_EQ(orbit.meanMotionOfSet(), tle.meanMotion() * kTwoPi / 1440.0);
        // The period is in seconds. The margin is half a percent, so 16 revolutions a day allow
        // 5400 s give or take 27 s. SGP4 recovers its own mean motion from the one in the set, and
        // the two differ slightly.
        EXPECT_NEAR(orbit.period(), 86400.0 / tle.meanMotion(), 0.005 * 86400.0 / tle.meanMotion());
        // The semi-major axis is in Earth radii and the result is a height above the surface in
        // km. With a = 1.1 and e = 0.01 it is (1.089 - 1) * 6378.135, about 567.65 km.
        EXPECT_NEAR(orbit.perigee(), (a * (1.0 - e) - 1.0) * 6378.135, 1e-9);
        EXPECT_NEAR(orbit.apogee(), (a * (1.0 + e) - 1.0) * 6378.135, 1e-9);
        EXPECT_DOUBLE_EQ(orbit.semiMinor(), a * std::sqrt(1.0 - e * e));
        EXPECT_DOUBLE_EQ(orbit.majorAxis(), 2.0 * a);
        // Mean motion is in radians per minute but the period in seconds, hence the factor 60.
        // This ties the two accessors to each other, whatever mean motion the set states.
        EXPECT_NEAR(orbit.meanMotion() * orbit.period(), kTwoPi * 60.0, 1e-9);
        EXPECT_GT(a, 1.0);
        EXPECT_EQ(orbit.epoch().date(), tle.epoch().date());
        // Time since the epoch is in minutes, so half a day gives 720.
        EXPECT_DOUBLE_EQ(orbit.timeSinceEpoch(cJulian(tle.epoch().date() + 0.5)), 720.0);
        EXPECT_EQ(orbit.satName(false), std::to_string(number));
        EXPECT_EQ(orbit.line1(), tle.line1());
        // Compares addresses: an orbit built without naming a model refers to the shared kWgs72
        // object itself.
        EXPECT_EQ(&orbit.model(), &kWgs72);
    }
}

TEST(Orbit, SatelliteOverASetGivesTheOrbitsStates)
{
    const cTle tle = tleNumbered(88888);
    const cOrbit orbit(tle);
    // The satellite is given kWgs84 but must return the states of an orbit built without a model.
    // The model passed here therefore must not alter the propagation of the set.
    const cSatellite sat(tle, kWgs84);
    EXPECT_EQ(sat.name(), "88888");
    EXPECT_EQ(&sat.model(), &kWgs84);
    for (double days : {0.0, 0.25, 1.0}) {
        const cJulian date(tle.epoch().date() + days);
        const cEciTime a = sat.position(date);
        const cEciTime b = orbit.positionAt(date.date());
        EXPECT_EQ(a.date.date(), date.date());
        // Exact equality, since both sides have to come from the same calculation on the same
        // date. A tolerance would hide a second, slightly different path.
        EXPECT_EQ(a.position.x, b.position.x);
        EXPECT_EQ(a.position.y, b.position.y);
        EXPECT_EQ(a.velocity.z, b.velocity.z);
    }
    const VerificationSet& set = setNumbered(88888);
    EXPECT_EQ(cSatellite(cTle("", set.line1, set.line2), kWgs84).name(), "");
}

TEST(Orbit, EachOrbitKeepsItsOwnTerms)
{
    const cOrbit alone88888(tleNumbered(88888));
    const cOrbit alone5(tleNumbered(5));
    std::vector<cEci> expected88888, expected5;
    // Thirteen times, from 0 to 1440 in steps of 120. A second pair of orbits built later from the
    // same two sets has to repeat these states to the last bit.
    for (int t = 0; t <= 1440; t += 120) {
        expected88888.push_back(alone88888.eciAfter(t));
        expected5.push_back(alone5.eciAfter(t));
    }
    const cOrbit a(tleNumbered(88888));
    const cOrbit b(tleNumbered(5));
    // The index and the minutes advance together, so i is t / 120 and ends at 12.
    for (int i = 0, t = 0; t <= 1440; ++i, t += 120) {
        const cEci ea = a.eciAfter(t);
        const cEci eb = b.eciAfter(t);
        EXPECT_EQ(ea.position.x, expected88888[i].position.x);
        EXPECT_EQ(ea.velocity.y, expected88888[i].velocity.y);
        EXPECT_EQ(eb.position.z, expected5[i].position.z);
        EXPECT_EQ(eb.velocity.x, expected5[i].velocity.x);
    }
}

TEST(Orbit, RefusesElementsTheModelCannotTake)
{
    const std::string line1 = "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87";
    const struct {
        const char* what;
        // Has to be eleven characters wide, which is why zero is padded with a space. The text
        // before it fills columns 1 to 52, and another width would shift the fields that follow.
        const char* meanMotion;  // columns 53 to 63 of line 2
        const char* text;
    } rows[] = {
        {"no mean motion", " 0.00000000", "a mean motion of 0 or less"},
        {"negative mean motion", "-1.00000000", "a mean motion of 0 or less"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string line2 = std::string("2 88888  72.8435 115.9689 0086731  52.6988 110.5714 ") +
                                  row.meanMotion + "  1058";
        const cTle tle("SAT", line1, line2);
        try {
            // The refusal must come from the constructor, before a time has been asked for. The
            // exact comparison below also requires that the text ends without a date.
            cOrbit orbit(tle);
            ADD_FAILURE() << "built";
        } catch (const cPropagationException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("<SAT> Cannot propagate: ") + row.text);
        }
        EXPECT_THROW(cSatellite(tle, kWgs84), cPropagationException);
    }
}

TEST(Orbit, DeepSpaceSetsPropagateTowardsNegativeTimes)
{
    // The listed runs lie before the epoch; asked from the farthest back towards the epoch,
    // every request lies behind a resonant set's integrator and starts again from the epoch.
    const struct {
        int number;
        Sdp4Resonance resonance;
    } rows[] = {
        {4632, kSdp4NoResonance},
        {9998, kSdp4Synchronous},
    };
    for (const auto& [number, resonance] : rows) {
        SCOPED_TRACE(number);
        const cOrbit orbit(tleNumbered(number));
        EXPECT_EQ(orbit.terms().deep.irez, resonance);
        // A copy, because it is sorted below and the shared listing has to keep its file order for
        // the other tests.
        std::vector<ListedState> states = numbered(listings(), number, 0);
        // Stops the test here if the listing is too short, before back() is called on it.
        ASSERT_GT(states.size(), 2u);
        // Must be read before the sort: the last listed state has a negative time only if the run
        // goes backwards from the epoch.
        EXPECT_LT(states.back().minutes, 0.0);
        std::sort(states.begin(), states.end(),
                  [](const ListedState& a, const ListedState& b) { return a.minutes < b.minutes; });
        for (const ListedState& s : states) {
            SCOPED_TRACE(s.minutes);
            const cEci eci = orbit.eciAfter(s.minutes);
            EXPECT_NEAR(eci.position.x, s.r[0], kKmTolerance);
            EXPECT_NEAR(eci.position.y, s.r[1], kKmTolerance);
            EXPECT_NEAR(eci.position.z, s.r[2], kKmTolerance);
            EXPECT_NEAR(eci.velocity.x, s.v[0], kKmPerSecondTolerance);
            EXPECT_NEAR(eci.velocity.y, s.v[1], kKmPerSecondTolerance);
            EXPECT_NEAR(eci.velocity.z, s.v[2], kKmPerSecondTolerance);
        }
    }
}

// A set that raises: the exception, the minute and the reason's text.
struct Expected {
    int number;
    Raised raised;
    double at;
    // In the list collected from the runs this is the exception's full text, in the table of
    // expected endings only a fragment to be found in it.
    std::string text;
};

// The same position and velocity, whatever the minutes written beside them.
bool sameState(const ListedState& a, const ListedState& b)
{
    // Exact comparison is right here, because it looks for one state written twice and not for two
    // results that are close.
    return std::equal(a.r, a.r + 3, b.r) && std::equal(a.v, a.v + 3, b.v);
}

TEST(Orbit, TheWholeVerificationFileMatchesSetBySet)
{
    const auto& sets = verificationSets();
    const auto& all = listings();
    ASSERT_EQ(sets.size(), 33u);
    ASSERT_EQ(all.size(), sets.size());
    // Starts at one line per listing, for its heading, and adds the states: 33 headings and 667
    // states make 700. A reader that dropped a line would be noticed here and not as a propagation
    // error.
    std::size_t lines = all.size();
    for (const auto& listing : all)
        lines += listing.second.size();
    EXPECT_EQ(lines, 700u);

    std::vector<int> skipped;
    std::vector<Expected> raised;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const int number = sets[i].first;
        SCOPED_TRACE(number);
        // Sets and listings are paired by index, which also gives the two sets of 20413 their own
        // listings. A mismatch ends the test, since later pairs would be wrong as well.
        ASSERT_EQ(all[i].first, number);
        std::vector<ListedState> states = all[i].second;
        // A run that raises at once lists nothing of its own: the writer's buffer still holds
        // the previous satellite's last state, written with this run's first minute.
        if (i > 0 && states.size() == 1 && !all[i - 1].second.empty() &&
            sameState(states.front(), all[i - 1].second.back())) {
            skipped.push_back(number);
            // With an empty list driveSet accepts only a run that raises at its first minute; a
            // returned state would count as unlisted.
            states.clear();
        }
        // The run raises at the first minute past its last listed state: every listed state
        // is matched first, and a state the file does not list fails.
        const Driven d = driveSet(number, sets[i].second, states);
        EXPECT_LE(d.worstKm, kKmTolerance);
        EXPECT_LE(d.worstFarKm, kFarKmTolerance);
        EXPECT_LE(d.worstKmPerSecond, kKmPerSecondTolerance);
        if (d.raised != Raised::nothing)
            raised.push_back({number, d.raised, d.raisedAt, d.text});
    }
    EXPECT_EQ(skipped, std::vector<int>{33334});
    const Expected expected[] = {
        {22312, Raised::propagation, 494.2028672, "the mean eccentricity has left the range -0.001 to 1"},
        {28350, Raised::propagation, 1560.0, "the mean eccentricity has left the range -0.001 to 1"},
        {28872, Raised::decay, 55.0, "Satellite has decayed"},
        {29141, Raised::decay, 440.0, "Satellite has decayed"},
        {33333, Raised::propagation, 25.0, "the semi-latus rectum is below 0"},
        {33334, Raised::propagation, 0.0, "the perturbed eccentricity has left the range 0 to 1"},
        {20413, Raised::decay, 1844345.0, "Satellite has decayed"},
    };
    // The table is in file order and compared by index, so the sizes must agree before the loop
    // reads from it.
    ASSERT_EQ(raised.size(), std::size(expected));
    for (std::size_t i = 0; i < raised.size(); ++i) {
        SCOPED_TRACE(raised[i].text);
        EXPECT_EQ(raised[i].number, expected[i].number);
        EXPECT_EQ(raised[i].raised, expected[i].raised);
        EXPECT_NEAR(raised[i].at, expected[i].at, 1e-6);
        EXPECT_NE(raised[i].text.find(expected[i].text), std::string::npos);
    }
}

TEST(Orbit, ADeepSpaceStateDoesNotDependOnTheRequestsBeforeIt)
{
    // The orders jump back and forth on purpose: towards the epoch and out again, and for 9998
    // across it to the other side. The request at 1844340 lies just before the minute at which
    // that set decays.
    const struct {
        int number;
        int occurrence;
        std::vector<double> minutes;  // asked in this order of one orbit
    } rows[] = {
        {20413, 1, {1844340.0, 0.0, 1844340.0}},
        {28626, 0, {1440.0, 720.0}},
        {28626, 0, {1844000.0, 720.0, 1844000.0, 1844720.0}},  // far: 2,561 integrator steps
        {9998, 0, {-1440.0, 1440.0, -720.0, 2000.0}},
        {8195, 0, {2880.0, 100.0, 2880.0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        const cTle tle = tleNumbered(row.number, row.occurrence);
        const cOrbit orbit(tle);
        for (double t : row.minutes) {
            SCOPED_TRACE(t);
            const cEci asked = orbit.eciAfter(t);
            // A fresh orbit has no earlier requests behind it and so gives the reference. Equality
            // is exact, so an integration resumed from a kept point must reach the same bits as
            // one started at the epoch.
            const cEci alone = cOrbit(tle).eciAfter(t);
            EXPECT_EQ(asked.position.x, alone.position.x);
            EXPECT_EQ(asked.position.y, alone.position.y);
            EXPECT_EQ(asked.position.z, alone.position.z);
            EXPECT_EQ(asked.velocity.x, alone.velocity.x);
            EXPECT_EQ(asked.velocity.y, alone.velocity.y);
            EXPECT_EQ(asked.velocity.z, alone.velocity.z);
        }
    }
}

TEST(Orbit, EachDeepSpaceOrbitKeepsItsOwnIntegration)
{
    // Two resonant satellites asked in turn answer as each asked alone.
    const cTle tleA = tleNumbered(28626), tleB = tleNumbered(8195);
    const cOrbit a(tleA), b(tleB);
    // Both orbits are asked at each time before either is compared, and 1440 after 2160 makes them
    // go back. Integration state shared between objects would show up as a difference from the
    // fresh orbits.
    for (double t : {0.0, 720.0, 2160.0, 1440.0, 4320.0}) {
        SCOPED_TRACE(t);
        const cEci ea = a.eciAfter(t);
        const cEci eb = b.eciAfter(t);
        EXPECT_EQ(ea.position.x, cOrbit(tleA).eciAfter(t).position.x);
        EXPECT_EQ(ea.velocity.z, cOrbit(tleA).eciAfter(t).velocity.z);
        EXPECT_EQ(eb.position.y, cOrbit(tleB).eciAfter(t).position.y);
        EXPECT_EQ(eb.velocity.x, cOrbit(tleB).eciAfter(t).velocity.x);
    }
}

TEST(Orbit, ATimeThatIsNotFiniteIsRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    // One near-Earth set, one with 24-hour and one with 12-hour resonance, and another deep-space
    // set, so the refusal is checked on different branches of the model.
    for (int number : {88888, 28626, 8195, 11801}) {
        // NaN makes ordered comparisons false, so a plain range check can let it through, and an
        // integrator moving in fixed steps would never arrive at infinity.
        for (double t : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
            SCOPED_TRACE(number);
            SCOPED_TRACE(t);
            const cOrbit orbit(tleNumbered(number));
            try {
                orbit.eciAfter(t);
                ADD_FAILURE() << "propagated";
            } catch (const cPropagationException& e) {
                EXPECT_EQ(std::string(e.what()),
                          "<" + std::to_string(number) + "> Cannot propagate: the time is not finite");
            }
            // The orbit answers as before.
            EXPECT_EQ(orbit.eciAfter(720.0).position.x,
                      cOrbit(tleNumbered(number)).eciAfter(720.0).position.x);
        }
    }
}

} // namespace
