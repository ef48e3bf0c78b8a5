// The engine's cycle with 10,000 entities writing the entity pool, against copying the same
// 10,000 records of 102 bytes with memcpy. Both sides run in each iteration; the "ratio"
// counter is cycle time over memcpy time.
#include "qx_rtc.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/SharedMem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kEntities = 10000;
constexpr int kCycles = 100;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

ScenarioTbl scenarios[] = {{1, 1, (char*)"S"}, {0, 0, nullptr}};

} // namespace

// What a generated simulation defines, as far as the cycle calls it: no runtime copy, so the
// bench's entities are made below.
Qx_RTC* qx_rtc = nullptr;
char* curr_db = (char*)"Bench";
char* getRuntimePath() { return (char*)"/nonexistent"; }
void globalInit(int, MData*) {}
void setUserData(int) {}
Qx_Logic* createLogic(int) { return nullptr; }
Qx_Knowledge* createKnowledge(int) { return nullptr; }
int rtEntPoolSize() { return kEntities; }
int sgEvtPoolSize(char*) { return 8; }
ScenarioTbl* getScenarioTbl() { return scenarios; }
Qx_Scenario* createScenario(int id) { return new Qx_Scenario(id); }
class Player;
class Entity;
class Scenario : public Qx_Scenario {
public:
    Player* createPlayer(int);
    Entity* createEntity(char*, int, int);
};
Player* Scenario::createPlayer(int) { return nullptr; }
Entity* Scenario::createEntity(char*, int, int) { return nullptr; }

namespace {

// The link's segments under keys of this process, the moving-entities word set.
struct Segments {
    Segments()
    {
        const char* names[] = {"BRX_RTC_SHMKEY", "BRX_UPD_SHMKEY", "BRX_IFC_SHMKEY", "BRX_ENT_SHMKEY"};
        for (int i = 0; i < 4; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "%x", (static_cast<unsigned>(getpid()) << 10) + i * 0x100u);
            setenv(names[i], key, 1);
        }
        segments.create(rtc::kSize, kShmCreate, rtcKey());
        unsigned char* upd = segments.create(upd::kSize, kShmCreate, updKey());
        LinkBytes{upd, upd::kSize}.setInt32(upd::kMovingEntities, 1);
    }
    ~Segments()
    {
        segments.get(eventPoolKey("sim"), 0);
        segments.get(eventPoolKey("gui"), 0);
        segments.get(entityKey(), 0);
        segments.unlinkAll();
    }
    RtSharedMem segments;
};

double cycles(Qx_RTC& engine)
{
    auto start = Clock::now();
    for (int i = 0; i < kCycles; ++i)
        engine.tic();
    return seconds(start);
}

double copies(std::vector<unsigned char>& pool, const unsigned char* record)
{
    auto start = Clock::now();
    for (int i = 0; i < kCycles; ++i) {
        for (int e = 0; e < kEntities; ++e)
            std::memcpy(pool.data() + static_cast<size_t>(e) * EntRecord::kSize, record, EntRecord::kSize);
        benchmark::ClobberMemory();
    }
    return seconds(start);
}

void BM_EngineCycleAgainstMemcpy(benchmark::State& state)
{
    Segments segments;
    Qx_RTC engine;
    engine.selectScenario("S");
    engine.start();
    for (int e = 0; e < kEntities; ++e) {
        Qx_Entity* entity = new Qx_Entity(TT_Entity, e + 1);
        entity->setSpeed(10);
        engine.scenario->entities.add(entity);
    }
    std::vector<unsigned char> pool(static_cast<size_t>(kEntities) * EntRecord::kSize);
    unsigned char record[EntRecord::kSize] = {1};
    double cycle = 0, copy = 0;
    for (auto _ : state) {
        cycle += cycles(engine);
        copy += copies(pool, record);
    }
    state.counters["cycle_s"] = cycle / static_cast<double>(state.iterations());
    state.counters["memcpy_s"] = copy / static_cast<double>(state.iterations());
    state.counters["ratio"] = copy > 0 ? cycle / copy : 0;
}

} // namespace

BENCHMARK(BM_EngineCycleAgainstMemcpy)->Iterations(5)->Unit(benchmark::kMillisecond);
