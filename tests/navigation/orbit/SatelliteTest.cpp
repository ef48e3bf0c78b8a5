#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "navigation/orbit/IOrbit.h"
#include "navigation/orbit/KitException.h"
#include "navigation/orbit/Satellite.h"

namespace {

// An orbit that answers each slot with its own value and records the calls.
class RecordingOrbit : public IOrbit {
public:
    // Mutable, because the IOrbit functions that write to it are const.
    mutable std::vector<std::string> calls;
    mutable double askedDate = 0.0;

    // Forwards to positionAt, so the log shows the same single entry whichever of the two was
    // called.
    cEciTime position(double julianDate) const override { return positionAt(julianDate); }
    cEciTime positionAt(double julianDate) const override
    {
        calls.push_back("positionAt");
        askedDate = julianDate;
        // The state is constant and only the date follows the argument, which lets a test tell
        // whether the date was passed on unchanged.
        return cEciTime(cEci{{1.0, 2.0, 3.0, 0.0}, {4.0, 5.0, 6.0, 0.0}}, cJulian(julianDate));
    }
    // Each numeric slot has its own value, so neighbouring accessors that were swapped, such as
    // semiMajor with 9 and semiMinor with 10, cannot pass for each other.
    double inclination() const override { return record("inclination", 1.0); }
    double eccentricity() const override { return record("eccentricity", 2.0); }
    double raan() const override { return record("raan", 3.0); }
    double argPerigee() const override { return record("argPerigee", 4.0); }
    double bStar() const override { return record("bStar", 5.0); }
    double meanMotionDot() const override { return record("meanMotionDot", 6.0); }
    double meanMotionOfSet() const override { return record("meanMotionOfSet", 7.0); }
    double meanAnomaly() const override { return record("meanAnomaly", 8.0); }
    cJulian epoch() const override { return cJulian(record("epoch", 2451545.0)); }
    double timeSinceEpoch(const cJulian& date) const override
    {
        // A plain difference in days, unlike cOrbit, which answers in minutes. Asked for 2451546.0
        // it gives 1.0.
        return record("timeSinceEpoch", date.date() - 2451545.0);
    }
    std::string satName(bool) const override
    {
        calls.push_back("satName");
        return "RECORDER";
    }
    std::string nameLine() const override { return text("nameLine"); }
    std::string line1() const override { return text("line1"); }
    std::string line2() const override { return text("line2"); }
    double semiMajor() const override { return record("semiMajor", 9.0); }
    double semiMinor() const override { return record("semiMinor", 10.0); }
    double meanMotion() const override { return record("meanMotion", 11.0); }
    double majorAxis() const override { return record("majorAxis", 12.0); }
    double minorAxis() const override { return record("minorAxis", 13.0); }
    double perigee() const override { return record("perigee", 14.0); }
    double apogee() const override { return record("apogee", 15.0); }
    double period() const override { return record("period", 16.0); }
    const cWgsModel& model() const override
    {
        calls.push_back("model");
        // Refers to the shared object, so that a test can give the satellite a different model and
        // tell the two apart.
        return kWgs84;
    }

private:
    // Logs first and then hands the value back, which lets the overrides above stay single return
    // statements.
    double record(const char* slot, double value) const
    {
        calls.push_back(slot);
        return value;
    }
    std::string text(const char* slot) const
    {
        calls.push_back(slot);
        // The slot's own name is the answer, so the caller can compare text and slot directly.
        return slot;
    }
};

TEST(Satellite, PositionIsTheOrbitsStateAtTheDateAsked)
{
    // Declared before the satellite and so destroyed after it. The calls are read from this very
    // object, which works only because the satellite asks it and not a copy.
    RecordingOrbit orbit;
    const cSatellite sat(orbit, kWgs84);
    // An eighth of a day is exact in binary, so the comparisons below can demand equality.
    const cEciTime state = sat.position(cJulian(2451545.125));
    // Exactly one entry: neither building the satellite nor asking for the position may call
    // anything else on the orbit.
    EXPECT_EQ(orbit.calls, std::vector<std::string>{"positionAt"});
    EXPECT_EQ(orbit.askedDate, 2451545.125);
    EXPECT_EQ(state.date.date(), 2451545.125);
    EXPECT_EQ(state.position.z, 3.0);
    EXPECT_EQ(state.velocity.x, 4.0);
    EXPECT_EQ(&sat.model(), &kWgs84);
}

TEST(Satellite, NameIsItsOwnOrElseTheOrbits)
{
    RecordingOrbit orbit;
    // Without a name of its own the satellite falls back on the orbit's satName; the third
    // argument in the next line takes precedence over it.
    EXPECT_EQ(cSatellite(orbit, kWgs84).name(), "RECORDER");
    EXPECT_EQ(cSatellite(orbit, kWgs84, "ISS").name(), "ISS");
}

TEST(Satellite, AccessorsReachTheOrbit)
{
    RecordingOrbit orbit;
    // The satellite gets kWgs72 while the orbit reports kWgs84. The model row expects the orbit's
    // radius of 6378.137, and the last check of this test the satellite's own model.
    const cSatellite sat(orbit, kWgs72);
    const IOrbit& o = sat.orbit();
    const struct {
        const char* slot;
        // Wrapped in a function so that the call happens inside the loop, after the log has been
        // cleared, and not while the table is being built.
        std::function<double()> ask;
        double expected;
    } rows[] = {
        {"inclination", [&] { return o.inclination(); }, 1.0},
        {"eccentricity", [&] { return o.eccentricity(); }, 2.0},
        {"raan", [&] { return o.raan(); }, 3.0},
        {"argPerigee", [&] { return o.argPerigee(); }, 4.0},
        {"bStar", [&] { return o.bStar(); }, 5.0},
        {"meanMotionDot", [&] { return o.meanMotionDot(); }, 6.0},
        {"meanMotionOfSet", [&] { return o.meanMotionOfSet(); }, 7.0},
        {"meanAnomaly", [&] { return o.meanAnomaly(); }, 8.0},
        {"epoch", [&] { return o.epoch().date(); }, 2451545.0},
        {"timeSinceEpoch", [&] { return o.timeSinceEpoch(cJulian(2451546.0)); }, 1.0},
        {"semiMajor", [&] { return o.semiMajor(); }, 9.0},
        {"semiMinor", [&] { return o.semiMinor(); }, 10.0},
        {"meanMotion", [&] { return o.meanMotion(); }, 11.0},
        {"majorAxis", [&] { return o.majorAxis(); }, 12.0},
        {"minorAxis", [&] { return o.minorAxis(); }, 13.0},
        {"perigee", [&] { return o.perigee(); }, 14.0},
        {"apogee", [&] { return o.apogee(); }, 15.0},
        {"period", [&] { return o.period(); }, 16.0},
        {"model", [&] { return o.model().radiusKm(); }, 6378.137},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slot);
        orbit.calls.clear();
        EXPECT_EQ(row.ask(), row.expected);
        // The value alone would not show a second call, so the log must hold this one slot and
        // nothing more.
        EXPECT_EQ(orbit.calls, std::vector<std::string>{row.slot});
    }
    // The text slots return strings and do not fit the table of numbers. They are checked by their
    // answers, which are the slot names.
    for (const auto& [slot, text] : {std::pair{"nameLine", o.nameLine()}, std::pair{"line1", o.line1()},
                                     std::pair{"line2", o.line2()}})
        EXPECT_EQ(text, slot);
    EXPECT_EQ(&sat.model(), &kWgs72);
}

TEST(KitException, DecayAndPropagationAreKitExceptionsWithNameAndDate)
{
    const struct {
        const char* what;
        // Called twice for each row: once to look at the exception through cKitException, and once
        // to show that a handler for std::runtime_error catches it too.
        std::function<void()> raise;
        const char* text;
    } rows[] = {
        {"decay", [] { throw cDecayException("SAT 1", 2453700.5); },
         "<SAT 1> Satellite has decayed at Julian date 2453700.50000000"},
        {"propagation", [] { throw cPropagationException("SAT 1", 2453700.5, "mean motion below zero"); },
         "<SAT 1> Cannot propagate: mean motion below zero at Julian date 2453700.50000000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            row.raise();
            ADD_FAILURE() << "nothing raised";
        } catch (const cKitException& e) {
            EXPECT_EQ(e.satName(), "SAT 1");
            EXPECT_EQ(e.julianDate(), 2453700.5);
            // The whole text is compared, including the date with eight decimals. The reason
            // stands between the name and the date, and decay has a fixed one.
            EXPECT_STREQ(e.what(), row.text);
        }
        EXPECT_THROW(row.raise(), std::runtime_error);
    }
}

} // namespace
