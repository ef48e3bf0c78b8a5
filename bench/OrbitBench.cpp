// Positions of one near-Earth satellite over a day at one-minute steps through the kit's
// satellite (dates, states with their dates, the error checks) against the inner SGP4 step
// on plain doubles with the same initialised terms ("vs_inner_step"), interleaved; the
// propagations per second of the satellite beside the ratio.
// An orbit's track of 5 revolutions (1251 points) against a loop of the same two-body states
// and geodetic conversions into a reserved vector ("vs_plain_loop").
#include <benchmark/benchmark.h>

#include <vector>

#include "Ratio.h"
#include "navigation/OrbitRep.h"
#include "navigation/orbit/Geo.h"
#include "navigation/orbit/KitException.h"
#include "navigation/orbit/TwoBody.h"
#include "navigation/orbit/Orbit.h"
#include "navigation/orbit/Satellite.h"

namespace {

constexpr int kMinutes = 1440;

// Satellite 88888 of the public SGP4 verification set.
const cTle& elements()
{
    static const cTle tle("88888", "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87",
                          "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058");
    return tle;
}

void BM_SatelliteDay(benchmark::State& state)
{
    const cOrbit orbit(elements());
    const cSatellite satellite(orbit, kWgs84);
    const Sgp4Terms terms = orbit.terms();
    const double epoch = orbit.epoch().date();
    const auto throughSatellite = [&] {
        for (int t = 0; t <= kMinutes; ++t) {
            try {
                const cEciTime eci = satellite.position(cJulian(epoch + t / 1440.0));
                benchmark::DoNotOptimize(eci.position.x);
            } catch (const cKitException&) {
                state.SkipWithError("the satellite did not propagate");
            }
        }
    };
    const auto innerStep = [&] {
        for (int t = 0; t <= kMinutes; ++t) {
            double r[3], v[3];
            benchmark::DoNotOptimize(sgp4Step(terms, t, r, v));
            benchmark::DoNotOptimize(r[0]);
        }
    };
    compareInterleaved(state, "vs_inner_step", throughSatellite, innerStep);
    state.counters["vs_inner_step_target"] = 1.5;
    state.counters["propagations_per_s"] = (kMinutes + 1) / (state.counters["subject_ms"] / 1000.0);
}
BENCHMARK(BM_SatelliteDay)->Unit(benchmark::kMillisecond);

void BM_TwoBodyTrack(benchmark::State& state)
{
    constexpr double kDate = 2451545.25;
    OrbitRep orbit(nullptr, 0, 0, "Bench");
    orbit.revolutions = 5;
    orbit.trackPlacement = 2;
    orbit.semiMajor = 6878.0;
    orbit.eccentricity = 0.01;
    if (!orbit.setUpPropagator()) {
        state.SkipWithError("the orbit has no propagator");
        return;
    }
    const auto& twoBody = static_cast<const cTwoBody&>(*orbit.propagator);
    const double step = 0.004 * twoBody.period();
    const double span = 5.0 * twoBody.period();
    struct Point {
        cEci eci;
        double latitude, longitude, altitude;
    };
    std::vector<Point> points;
    const auto track = [&] {
        orbit.computeTrack(kDate);
        benchmark::DoNotOptimize(orbit.track.data());
    };
    const auto plainLoop = [&] {
        points.clear();
        points.reserve(1252);
        double date = kDate;
        for (double cursor = 0.0; cursor <= span; cursor += step) {
            const cEciTime eci = twoBody.eciTimeAt(cJulian(date));
            date += step / 86400.0;
            const cGeo geo(eci, kWgs84);
            points.push_back({eci, geo.latitude, geo.longitude, geo.altitude});
        }
        benchmark::DoNotOptimize(points.data());
    };
    compareInterleaved(state, "vs_plain_loop", track, plainLoop);
    state.counters["vs_plain_loop_target"] = 1.5;
    state.counters["points"] = static_cast<double>(orbit.track.size());
}
BENCHMARK(BM_TwoBodyTrack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
