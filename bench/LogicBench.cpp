// Saving and reading one logic record of 200 groups of eight items each: a task leading into a
// synchro, an action with its delay into a splitter whose legs end on two states, and a nested
// group holding a task that is a second input of the synchro. Each benchmark reports the ratio
// of its time to writing or reading the very same bytes with plain stdio as "vs_stdio".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "core/FormatVersion.h"
#include "core/UniqueId.h"
#include "database/TypeIds.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kGroups = 200;

template <class Kind>
Kind* add(LogkRep& logic, int x, int y)
{
    return static_cast<Kind*>(logic.newItem(Kind::kType, x, y, nullptr));
}

std::unique_ptr<LogkRep> filledLogic()
{
    setIdMode(1);
    auto logic = std::make_unique<LogkRep>("Bench");
    for (int i = 0; i < kGroups; ++i) {
        const int x = 100 + 200 * i;
        auto* group = add<GroupRep>(*logic, x, 100);
        logic->openGroup(group);
        auto* task = add<TaskRep>(*logic, x, 200);
        auto* synchro = add<SyncRep>(*logic, x, 300);
        synchro->addInput(task);
        auto* action = add<ActnRep>(*logic, x, 400);
        action->getDelay();
        auto* splitter = add<SplitRep>(*logic, x, 500);
        splitter->right->setTarget(logic->newItem(70, x + 50, 600, nullptr), 2);
        splitter->left->setTarget(logic->newItem(70, x - 50, 600, nullptr), 2);
        auto* inner = add<GroupRep>(*logic, x, 700);
        logic->openGroup(inner);
        synchro->addInput(add<TaskRep>(*logic, x, 800));
        logic->groupUp(kAnyType);
    }
    return logic;
}

LogkRep& logic()
{
    static std::unique_ptr<LogkRep> filled = filledLogic();
    return *filled;
}

std::string recordBytes()
{
    FILE* file = std::tmpfile();
    logic().save(file);
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_SaveLogic(benchmark::State& state)
{
    const std::string bytes = recordBytes();
    double saving = 0;
    double plain = 0;
    for (auto _ : state) {
        FILE* file = std::tmpfile();
        Clock::time_point start = Clock::now();
        logic().save(file);
        std::fflush(file);
        saving += seconds(start);
        std::rewind(file);
        start = Clock::now();
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fflush(file);
        plain += seconds(start);
        std::fclose(file);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["vs_stdio"] = saving / plain;
}

void BM_ReadLogic(benchmark::State& state)
{
    const std::string bytes = recordBytes();
    FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::string buffer(bytes.size(), '\0');
    double reading = 0;
    double plain = 0;
    int items = 0;
    for (auto _ : state) {
        std::rewind(file);
        Clock::time_point start = Clock::now();
        LogkRep read("");
        benchmark::DoNotOptimize(read.load(file, kFormatVersion));
        read.resetModified();
        read.fillGroups();
        reading += seconds(start);
        items = read.count(kAnyType);
        std::rewind(file);
        start = Clock::now();
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
        plain += seconds(start);
    }
    std::fclose(file);
    state.counters["items"] = items;
    state.counters["vs_stdio"] = reading / plain;
}

BENCHMARK(BM_SaveLogic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLogic)->Unit(benchmark::kMillisecond);

}  // namespace
