// Saving and loading 10,000 entities with events, orders and code, against writing and reading
// the same bytes with plain stdio. Each benchmark reports its ratio to the plain side as
// "records/plain". Importing a chain of units nested as deep as a file may nest them, against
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
#include "Ratio.h"

namespace {

constexpr int kEntities = 10000;

struct Sample {
    Sample()
    {
        startingUp = 0;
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
        FILE* file = std::tmpfile();
        writeRecords(file);
        bytes.resize(static_cast<size_t>(std::ftell(file)));
        std::rewind(file);
        benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }

    void writeRecords(FILE* file) const
    {
        for (const auto& entity : entities)
            entity->save(file);
    }

    std::vector<std::unique_ptr<EntRep>> entities;
    std::string bytes;
};

Sample& sample()
{
    static Sample made;
    return made;
}

void BM_SaveEntities(benchmark::State& state)
{
    Sample& s = sample();
    FILE* records = std::tmpfile();
    FILE* plain = std::tmpfile();
    compareInterleaved(
        state, "records/plain",
        [&] {
            std::rewind(records);
            s.writeRecords(records);
            std::fflush(records);
        },
        [&] {
            std::rewind(plain);
            std::fwrite(s.bytes.data(), 1, s.bytes.size(), plain);
            std::fflush(plain);
        });
    std::fclose(records);
    std::fclose(plain);
    state.SetItemsProcessed(state.iterations() * kEntities);
}

void BM_LoadEntities(benchmark::State& state)
{
    Sample& s = sample();
    FILE* file = std::tmpfile();
    std::fwrite(s.bytes.data(), 1, s.bytes.size(), file);
    std::string buffer(s.bytes.size(), '\0');
    compareInterleaved(
        state, "records/plain",
        [&] {
            std::rewind(file);
            int read = 0;
            for (int i = 0; i < kEntities; ++i)
                read += EntRep().load(file, kFormatVersion);
            benchmark::DoNotOptimize(read);
        },
        [&] {
            std::rewind(file);
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), file));
        });
    std::fclose(file);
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
