// Events through an event ring of 50 records, writer and reader taking turns, against copying
// the same records with memcpy into and out of a 50-record buffer. Both sides run in each
// iteration, one after the other; the "ratio" counter is ring time over memcpy time.
#include "launch/LinkLayout.h"
#include "launch/RtRing.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int kEvents = 1000000;
constexpr int kPool = 50;
constexpr int kBatch = kPool - 1;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double throughRing(const unsigned char* record, unsigned char* out)
{
    std::vector<unsigned char> head(kEventHead.size, 0), pool(kPool * evt::kSize, 0);
    RtRing writer(kEventHead, evt::kSize, nullptr, nullptr);
    RtRing reader(kEventHead, evt::kSize, nullptr, nullptr);
    writer.attach({head.data(), head.size()}, {pool.data(), pool.size()}, kPool);
    reader.attach({head.data(), head.size()}, {pool.data(), pool.size()}, kPool);
    auto start = Clock::now();
    for (int sent = 0; sent < kEvents; sent += kBatch) {
        for (int i = 0; i < kBatch; ++i)
            writer.push(record);
        for (int i = 0; i < kBatch; ++i)
            reader.pop(out);
        benchmark::DoNotOptimize(out);
    }
    return seconds(start);
}

double throughMemcpy(const unsigned char* record, unsigned char* out)
{
    std::vector<unsigned char> pool(kPool * evt::kSize, 0);
    auto start = Clock::now();
    for (int sent = 0; sent < kEvents; sent += kBatch) {
        for (int i = 0; i < kBatch; ++i)
            std::memcpy(pool.data() + i * evt::kSize, record, evt::kSize);
        benchmark::ClobberMemory();
        for (int i = 0; i < kBatch; ++i)
            std::memcpy(out, pool.data() + i * evt::kSize, evt::kSize);
        benchmark::DoNotOptimize(out);
    }
    return seconds(start);
}

void BM_EventRingAgainstMemcpy(benchmark::State& state)
{
    unsigned char record[evt::kSize] = {'e'};
    unsigned char out[evt::kSize];
    double ring = 0, copy = 0;
    for (auto _ : state) {
        ring += throughRing(record, out);
        copy += throughMemcpy(record, out);
    }
    state.counters["ring_s"] = ring / static_cast<double>(state.iterations());
    state.counters["memcpy_s"] = copy / static_cast<double>(state.iterations());
    state.counters["ratio"] = copy > 0 ? ring / copy : 0;
}

} // namespace

BENCHMARK(BM_EventRingAgainstMemcpy)->Iterations(5)->Unit(benchmark::kMillisecond);
