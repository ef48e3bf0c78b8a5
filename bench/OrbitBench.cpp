// Positions over a day at one-minute steps through the kit's satellite (dates, states with
// their dates, the error checks) against the inner propagation step on plain doubles with the
// same initialised terms ("vs_inner_step"), interleaved: a near-Earth satellite (SGP4) and one
// in the 24-hour resonance (SDP4, the inner step with its own integrator). The propagations per
// second of the satellite stand beside the ratio, and beside the deep-space ratio the time of
// one position of a satellite 1,844,000 minutes past its epoch from a fresh orbit.
// An orbit's track of 5 revolutions (1251 points) against a loop of the same two-body states
// and geodetic conversions into a reserved vector ("vs_plain_loop"). The orbit list's computeAll
// over 200 such orbits against a plain loop of their computeTrack calls ("vs_track_loop").
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Ratio.h"
#include "navigation/orbit/OrbitList.h"
#include "navigation/orbit/OrbitRep.h"
#include "navigation/orbit/Geo.h"
#include "navigation/orbit/KitException.h"
#include "navigation/orbit/Orbit.h"
#include "navigation/orbit/Satellite.h"
#include "navigation/orbit/TwoBody.h"

namespace {

constexpr int kMinutes = 1440;

// Satellites 88888, 28626 and 20413 of the public SGP4 verification set.
const cTle& nearEarth()
{
    static const cTle tle("88888", "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87",
                          "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058");
    return tle;
}

const cTle& synchronous()
{
    static const cTle tle("28626", "1 28626U 05008A   06176.46683397 -.00000205  00000-0  10000-3 0  2190",
                          "2 28626   0.0019 286.9433 0000335  13.7918  55.6504  1.00270176  4891");
    return tle;
}

const cTle& longRun()
{
    static const cTle tle("20413", "1 20413U 83020D   05363.79166667  .00000000  00000-0  00000+0 0  7041",
                          "2 20413  12.3514 187.4253 7864447 196.3027 356.5478  0.24690082  7978");
    return tle;
}

void compareDay(benchmark::State& state, const cTle& tle)
{
    const cOrbit orbit(tle);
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
    Sdp4Integrator integrator;
    const auto innerStep = [&] {
        for (int t = 0; t <= kMinutes; ++t) {
            double r[3], v[3];
            benchmark::DoNotOptimize(sgp4Step(terms, integrator, t, r, v));
            benchmark::DoNotOptimize(r[0]);
        }
    };
    compareInterleaved(state, "vs_inner_step", throughSatellite, innerStep);
    state.counters["vs_inner_step_target"] = 1.5;
    state.counters["propagations_per_s"] = (kMinutes + 1) / (state.counters["subject_ms"] / 1000.0);
}

void BM_SatelliteDay(benchmark::State& state)
{
    compareDay(state, nearEarth());
}
BENCHMARK(BM_SatelliteDay)->Unit(benchmark::kMillisecond);

void BM_DeepSpaceSatelliteDay(benchmark::State& state)
{
    compareDay(state, synchronous());
    constexpr int kFarRuns = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFarRuns; ++i) {
        const cOrbit orbit(longRun());
        try {
            benchmark::DoNotOptimize(orbit.eciAfter(1844000.0).position.x);
        } catch (const cKitException&) {
            state.SkipWithError("the far position did not propagate");
        }
    }
    const std::chrono::duration<double, std::milli> far = std::chrono::steady_clock::now() - start;
    state.counters["far_position_ms"] = far.count() / kFarRuns;
}
BENCHMARK(BM_DeepSpaceSatelliteDay)->Unit(benchmark::kMillisecond);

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

void BM_ComputeAll(benchmark::State& state)
{
    constexpr double kDate = 2451545.25;
    OrbitList list;
    for (int i = 0; i < 200; ++i) {
        OrbitRep* orbit = list.create(0, 0, 0, "Bench");
        orbit->revolutions = 5;
        orbit->semiMajor = 6878.0 + i;
        orbit->eccentricity = 0.01;
        if (!orbit->setUpPropagator()) {
            state.SkipWithError("an orbit has no propagator");
            return;
        }
    }
    const auto all = [&] { list.computeAll(kDate); };
    const auto trackLoop = [&] {
        for (BaseObj* orbit : list.orbits)
            static_cast<OrbitRep*>(orbit)->computeTrack(kDate);
    };
    // The first sweep allocates every track; neither side may pay for it.
    trackLoop();
    compareInterleavedMedian(state, "vs_track_loop", all, trackLoop);
    state.counters["vs_track_loop_target"] = 1.1;
}
// Rounds of about a second each side: the median of five alternating rounds.
BENCHMARK(BM_ComputeAll)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
