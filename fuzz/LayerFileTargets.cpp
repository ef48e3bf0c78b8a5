// The terrain layers' own files: the wire frames' ".wrf" and the navigation charts' ".nav". Each
// input is opened into a layer that holds a frame or chart of its own: a refused file must leave
// it there, and a file read whole must write what reads back and writes the same again.

#include "FuzzSupport.h"

#include <string>

#include "terrain/TerrainLayers.h"

namespace {

using namespace fuzz;

// What the layer writes to path; the layer's file name is kept.
template <class Layer>
std::string savedBy(Layer& layer, const std::string& path, int (Layer::*save)())
{
    const std::string kept = layer.file;
    layer.file = path;
    const bool saved = (layer.*save)() == 1;
    layer.file = kept;
    return saved ? fileBytes(path) : std::string();
}

template <class Layer>
FuzzRead checkLayerFile(const char* target, const char* ext, std::string_view input, Layer& layer, int (Layer::*save)(),
                        const std::string& mark)
{
    const std::string folder = freshFolder(target);
    const std::string path = folder + "/input." + ext;
    writeBytes(path, input);
    const std::string before = savedBy(layer, folder + "/before." + ext, save);
    if (!layer.open(path.c_str())) {
        if (savedBy(layer, folder + "/refused." + ext, save) != before || before.find(mark) == std::string::npos)
            fuzzFault(target, "a refused file changed the layer");
        return {};
    }
    const std::string first = savedBy(layer, folder + "/first." + ext, save);
    Layer again;
    if (!again.open((folder + "/first." + ext).c_str()))
        fuzzFault(target, "what the layer wrote does not read back");
    if (savedBy(again, folder + "/second." + ext, save) != first)
        fuzzFault(target, "what the layer wrote writes otherwise when read back");
    return {true, first};
}

std::string wireFrameSeed()
{
    WireFrameRep layer;
    WireFrame frame;
    frame.name = "Seed frame";
    frame.textureFile = "tex/seed.tga";
    if (frame.nodes.alloc(2, 3))
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                frame.nodes[r][c] = {10.0 * c, 10.0 * r, 1.5 * (c + r)};
    layer.frames = {frame};
    layer.recompute();
    return savedBy(layer, freshFolder("wireframes-seed") + "/seed.wrf", &WireFrameRep::saveDatabase);
}

std::string navChartSeed()
{
    NavChartRep layer;
    OGRClass item;
    item.name = "Lights";
    item.colour[0] = 1.0f;
    NavFeature point;
    point.name = "Buoy";
    point.vertices = {WCoord(WC_LLA, 43.5, 7.25, 0.0)};
    item.features = {point};
    layer.charts = {NavChart{"Seed chart", 0, {item}}};
    return savedBy(layer, freshFolder("navcharts-seed") + "/seed.nav", &NavChartRep::save);
}

} // namespace

BRX_FUZZ_TARGET(wireframes, wireFrameSeed)
{
    WireFrameRep layer;
    layer.frames.emplace_back().name = "Held";
    return checkLayerFile("wireframes", "wrf", input, layer, &WireFrameRep::saveDatabase, "Held");
}

BRX_FUZZ_TARGET(navcharts, navChartSeed)
{
    NavChartRep layer;
    layer.charts.emplace_back().name = "Held";
    return checkLayerFile("navcharts", "nav", input, layer, &NavChartRep::save, "Held");
}
