// Saving and loading 10,000 entities with events, orders and code, against printing and scanning
// the same tokens with plain stdio. Each benchmark reports its ratio to the plain side as
// "vs_stdio". Importing a chain of units nested as deep as a file may nest them, against
// importing as many members of one unit, reports "chain/flat".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "BenchFolder.h"
#include "PlainTokens.h"
#include "Ratio.h"

namespace {

constexpr int kEntities = 10000;

// kEntities entities with an event, an order and code.
std::vector<std::unique_ptr<EntRep>> sampleEntities()
{
    startingUp = 0;
    std::vector<std::unique_ptr<EntRep>> entities;
    for (int i = 0; i < kEntities; ++i) {
        auto entity = std::make_unique<EntRep>();
        entity->copyName(("Tank" + std::to_string(i)).c_str(), 0);
        entity->id = i + 1;
        std::string name = "Hit";
        std::string text = "hit(" + std::to_string(i) + ");";
        entity->events.add(name.data(), text.data());
        entity->orders.set("Go", "Move", 1, 0, "1", "go on", 1, 0);
        entity->code1.set("int speed = 10;\nspeed += 1;\n", nullptr);
        entity->code2.set("return AGAIN;\n", nullptr);
        entities.push_back(std::move(entity));
    }
    return entities;
}

void writeRecords(FILE* file)
{
    static const std::vector<std::unique_ptr<EntRep>> entities = sampleEntities();
    for (const auto& entity : entities)
        entity->save(file);
}

void BM_SaveEntities(benchmark::State& state)
{
    compareSave(state, writeRecords);
    state.SetItemsProcessed(state.iterations() * kEntities);
}

void BM_LoadEntities(benchmark::State& state)
{
    compareRead(state, writeRecords, [](FILE* file) {
        int read = 0;
        for (int i = 0; i < kEntities; ++i)
            read += EntRep().load(file, kFormatVersion);
        benchmark::DoNotOptimize(read);
    });
    state.SetItemsProcessed(state.iterations() * kEntities);
}

constexpr int kUnitMembers = 200;

// The entity files of a chain of units kUnitMembers deep and of one unit of kUnitMembers members.
struct UnitFiles {
    UnitFiles()
    {
        startingUp = 0;
        setIdMode(1);
        ScnRep scenario;
        auto unit = [&scenario](const std::string& name) {
            auto* entity = new EntRep(&scenario, 14);
            entity->copyName(name.c_str(), 0);
            entity->makeUnit(1);
            scenario.addEntity(entity, 0);
            return entity;
        };
        EntRep* top = unit("Chain");
        EntRep* flat = unit("Flat");
        EntRep* above = top;
        for (int i = 0; i < kUnitMembers; ++i) {
            EntRep* below = unit("C" + std::to_string(i));
            above->joinUnit(below);
            above = below;
        }
        for (int i = 0; i < kUnitMembers; ++i)
            flat->joinUnit(unit("F" + std::to_string(i)));
        chain = folder.file("chain");
        members = folder.file("flat");
        top->exportFile(chain.c_str());
        flat->exportFile(members.c_str());
    }

    BenchFolder folder;
    std::string chain;
    std::string members;
};

// Imports the file into an entity of a scenario of its own.
void importUnit(const std::string& path)
{
    ScnRep scenario;
    auto* target = new EntRep(&scenario, 14);
    scenario.addEntity(target, 0);
    benchmark::DoNotOptimize(target->importFile(path.c_str()));
}

void BM_ImportUnitChain(benchmark::State& state)
{
    static UnitFiles files;
    compareInterleaved(
        state, "chain/flat", [] { importUnit(files.chain); }, [] { importUnit(files.members); });
    state.SetItemsProcessed(state.iterations() * kUnitMembers);
}

} // namespace

BENCHMARK(BM_SaveEntities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEntities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportUnitChain)->Unit(benchmark::kMillisecond);
