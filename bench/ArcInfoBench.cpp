// A shapefile opened as a GIS layer and reprojected at ten zooms (thinned to a pixel of the
// zoom's size), against shapelib's own SHPReadObject loop over the same file with the zoom's
// every-n-th thinning on a flat vertex array ("vs_shapelib_loop", target: at most 1.5). Both sides
// run interleaved.
#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <vector>

#include "Ratio.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr float kZooms[] = {0.001f, 0.01f, 0.05f, 0.1f, 0.3f, 0.5f, 0.9f, 1.5f, 3.0f, 10.0f};

void layerOpenAndReproject()
{
    ArcInfRep layer;
    layer.open(BRX_SHAPEFILE);
    for (float zoom : kZooms)
        layer.reproject(1.0 / zoom);
    benchmark::DoNotOptimize(layer.layers.data());
}

void shapelibLoop()
{
    SHPHandle shp = SHPOpen(BRX_SHAPEFILE, "rb");
    int count = 0;
    SHPGetInfo(shp, &count, nullptr, nullptr, nullptr);
    std::vector<double> vertices;
    std::vector<int> starts;
    for (int i = 0; i < count; ++i) {
        SHPObject* object = SHPReadObject(shp, i);
        for (int part = 0; part < object->nParts; ++part)
            starts.push_back(static_cast<int>(vertices.size() / 2) + object->panPartStart[part]);
        for (int v = 0; v < object->nVertices; ++v) {
            vertices.push_back(object->padfX[v]);
            vertices.push_back(object->padfY[v]);
        }
        SHPDestroyObject(object);
    }
    SHPClose(shp);
    starts.push_back(static_cast<int>(vertices.size() / 2));
    std::vector<double> drawn;
    for (float zoom : kZooms) {
        const std::size_t step = static_cast<std::size_t>(automaticLod(zoom));
        drawn.clear();
        for (std::size_t part = 0; part + 1 < starts.size(); ++part)
            everyLodPoint(starts[part], starts[part + 1], step, [&](std::size_t v) {
                drawn.push_back(vertices[2 * v]);
                drawn.push_back(vertices[2 * v + 1]);
            });
        benchmark::DoNotOptimize(drawn.data());
    }
}

void BM_ShapefileOpenAndReproject(benchmark::State& state)
{
    ArcInfRep probe;
    if (!probe.open(BRX_SHAPEFILE) || probe.layers[0].shapes.size() != 474) {
        state.SkipWithError("the shapefile did not load");
        return;
    }
    compareInterleaved(state, "vs_shapelib_loop", layerOpenAndReproject, shapelibLoop);
    state.counters["vs_shapelib_loop_target"] = 1.5;
}

} // namespace

BENCHMARK(BM_ShapefileOpenAndReproject)->Unit(benchmark::kMillisecond);
