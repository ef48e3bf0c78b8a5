// Positions of one near-Earth satellite over a day at one-minute steps through the kit's
// satellite (dates, states with their dates, the error checks) against the inner SGP4 step
// on plain doubles with the same initialised terms ("vs_inner_step"), interleaved; the
// propagations per second of the satellite beside the ratio.
#include <benchmark/benchmark.h>

#include "Ratio.h"
#include "navigation/orbit/KitException.h"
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

} // namespace

BENCHMARK_MAIN();
