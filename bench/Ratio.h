#pragma once

// Times a subject and its baseline in turn within every iteration, so that both meet the same
// machine load, and reports the ratio of their times (subject/baseline: below 1 means the
// subject is faster) with the time of each per call.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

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
