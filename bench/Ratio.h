#pragma once

// Times a subject and its baseline in turn within every iteration, so that both meet the same
// machine load, and reports the ratio of their times (subject/baseline: below 1 means the
// subject is faster) with the time of each per call.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

template <class Subject, class Baseline>
void compareInterleaved(benchmark::State& state, const std::string& ratioName, Subject subject, Baseline baseline,
                        int batch = 1)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration subjectTime{}, baselineTime{};
    bool subjectFirst = true;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            auto start = Clock::now();
            bool runSubject = (pass == 0) == subjectFirst;
            for (int i = 0; i < batch; ++i) {
                if (runSubject)
                    subject();
                else
                    baseline();
            }
            (runSubject ? subjectTime : baselineTime) += Clock::now() - start;
        }
        subjectFirst = !subjectFirst;
    }
    double calls = static_cast<double>(state.iterations()) * batch;
    state.counters["subject_ms"] = std::chrono::duration<double, std::milli>(subjectTime).count() / calls;
    state.counters["baseline_ms"] = std::chrono::duration<double, std::milli>(baselineTime).count() / calls;
    state.counters[ratioName] = static_cast<double>(subjectTime.count()) / static_cast<double>(baselineTime.count());
}

// As compareInterleaved, for subjects whose time swings with the disk: every round times the
// subject and the baseline in turn (alternating which goes first), and the counters give the
// median time of each side and the ratio of the medians, so that a few slow syncs on either side
// do not decide the figure.
template <class Subject, class Baseline>
void compareInterleavedMedian(benchmark::State& state, const std::string& ratioName, Subject subject,
                              Baseline baseline)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> subjectMs, baselineMs;
    bool subjectFirst = true;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool runSubject = (pass == 0) == subjectFirst;
            const auto start = Clock::now();
            if (runSubject)
                subject();
            else
                baseline();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            (runSubject ? subjectMs : baselineMs).push_back(ms);
        }
        subjectFirst = !subjectFirst;
    }
    auto median = [](std::vector<double>& times) {
        std::sort(times.begin(), times.end());
        const size_t half = times.size() / 2;
        return times.size() % 2 ? times[half] : (times[half - 1] + times[half]) / 2;
    };
    const double subjectMedian = median(subjectMs);
    const double baselineMedian = median(baselineMs);
    state.counters["subject_ms"] = subjectMedian;
    state.counters["baseline_ms"] = baselineMedian;
    state.counters[ratioName] = subjectMedian / baselineMedian;
}
