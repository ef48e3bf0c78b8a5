// The elevation layer's own file: a file read whole writes what it was read from; a broken one
// leaves the layer as it was.

#include "FuzzSupport.h"

#include "terrain/TerrainLayers.h"

namespace {

using namespace fuzz;

FuzzRead checkElevation(std::string_view input)
{
    const std::string folder = freshFolder("elevation");
    const std::string path = folder + "/layer.elev";
    writeBytes(path, input);
    ElevRep layer;
    layer.terrain.pop_back();
    const DtedRamp before = layer.terrain;
    if (!layer.open(path.c_str())) {
        if (!layer.maps.empty() || !layer.file.empty() || layer.terrain != before)
            fuzzFault("elevation", "a refused file changed the layer");
        return {false, std::nullopt};
    }
    // The view plot at a tenth of its size a side: the same cells' code, a hundredth of the cells.
    std::vector<DtedViewPlot> plot;
    layer.drawPlot(plot, layer.viewLowerLeft, layer.viewUpperRight, DtedDb::kPlotCols / 10, DtedDb::kPlotRows / 10, 1.0);
    const std::string copy = folder + "/copy.elev";
    if (!layer.save(copy.c_str()))
        fuzzFault("elevation", "a layer read whole cannot be saved");
    ElevRep again;
    if (!again.open(copy.c_str()) || !again.save(copy.c_str()))
        fuzzFault("elevation", "a saved layer does not read back");
    const std::string written = fileBytes(copy);
    if (again.maps.size() != layer.maps.size() || again.terrain != layer.terrain || fileBytes(copy) != written)
        fuzzFault("elevation", "a saved layer reads back otherwise");
    return {true, written};
}

// A layer of one 3 x 2 map with a void post and edited ramps.
std::string elevationSeed()
{
    ElevRep layer;
    DtedMap map;
    map.name = "seed";
    map.setCorners(WCoord(WC_LLA, 37.0, -122.0, 0.0), WCoord(WC_LLA, 37.5, -121.0, 0.0));
    map.setPosts(3, 2, {-20, 0, 15, 300, DtedMap::kVoid, 1200});
    map.setPlacement(-122.0, 37.0, 0.5, 0.5);
    layer.maps.push_back(map);
    layer.updateExtent();
    layer.terrain[1].altitude = 60;
    layer.hillShading = 1;
    const std::string path = freshFolder("elevation") + "/seed.elev";
    layer.save(path.c_str());
    return fileBytes(path);
}

} // namespace

BRX_FUZZ_TARGET(elevation, elevationSeed) { return checkElevation(input); }
