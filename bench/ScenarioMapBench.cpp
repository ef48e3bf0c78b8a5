// The scenario on the map with 10,000 design entities: a plan frame drawn through
// ScnRep::drawMap, and 1,000 points hit-tested through ScnRep::pointedBy, each against the
// entities' own draws and hit tests called in a loop. Both sides run interleaved; the ratios
// are reported as "vs_entity_draws" and "vs_entity_hits".
#include <benchmark/benchmark.h>

#include <cstdio>

#include "Ratio.h"
#include "core/Ui.h"
#include "map/Draw.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr int kEntities = 10000;
constexpr int kPoints = 1000;
constexpr int kPaneWidth = 800;
constexpr int kPaneHeight = 600;

// A scenario of kEntities design entities spread over its terrain, shown in an 800 x 600 pane
// whose drawing object has no context (the GL calls go nowhere on both sides).
struct MapScenario {
    MapScenario()
    {
        startingUp = 0;
        TerrainRep& area = *scenario.terrain;
        area.setSize(kPaneWidth, kPaneHeight);
        area.setView(&draw);
        scenario.mapFocus = ScnRep::kFocusTerrain;
        for (int i = 0; i < kEntities; ++i) {
            auto* entity = new EntRep(&scenario, 14);
            char text[16];
            std::snprintf(text, sizeof text, "E%05d", i);
            entity->setName(text);
            entity->owner = &scenario;
            entity->rec->setX(-5000.0 + i % 100 * 100.0);
            entity->rec->setY(-5000.0 + i / 100 * 100.0);
            scenario.entities.addElem(entity, MULTIPLE);
        }
    }

    // The i-th point of a pass: spread over the pane, off the entities' symbols mostly.
    static int pointX(int i) { return i * 37 % kPaneWidth; }
    static int pointY(int i) { return i * 53 % kPaneHeight; }

    void drawFrame() { scenario.drawMap(&draw); }
    void drawEntities()
    {
        for (EntRep* entity : scenario.entities)
            if (entity->owner && entity->rec)
                entity->draw(&draw);
    }

    int hitThroughScenario()
    {
        int hits = 0;
        for (int i = 0; i < kPoints; ++i)
            hits += scenario.pointedBy(pointX(i), pointY(i), 0) != nullptr;
        return hits;
    }
    int hitEntities()
    {
        int hits = 0;
        DArray<EntRep>& entities = scenario.entities;
        for (int i = 0; i < kPoints; ++i)
            for (int e = entities.nbElem() - 1; e >= 0; --e)
                if (entities[e]->EntScnRep::pointedBy(pointX(i), pointY(i), 0)) {
                    ++hits;
                    break;
                }
        return hits;
    }

    Draw draw{"bench"};
    ScnRep scenario;
};

MapScenario& mapScenario()
{
    static MapScenario shown;
    return shown;
}

void BM_PlanFrame(benchmark::State& state)
{
    MapScenario& shown = mapScenario();
    compareInterleaved(state, "vs_entity_draws", [&] { shown.drawFrame(); }, [&] { shown.drawEntities(); });
}

void BM_HitTest1000Points(benchmark::State& state)
{
    MapScenario& shown = mapScenario();
    int hits = 0;
    compareInterleaved(
        state, "vs_entity_hits", [&] { hits += shown.hitThroughScenario(); }, [&] { hits += shown.hitEntities(); });
    benchmark::DoNotOptimize(hits);
}

BENCHMARK(BM_PlanFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_HitTest1000Points)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
