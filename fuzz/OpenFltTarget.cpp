// The OpenFlight layer's reader on a ".flt" file: a file read whole gives one record whose points
// lie within its corners, and the ".opf" file of that record reads back and writes the same bytes.
// A refused file adds no record.

#include "FuzzSupport.h"

#include <string>
#include <utility>

#include "terrain/TerrainLayers.h"
#include "tests/terrain/FltFile.h"

namespace {

using namespace fuzz;

bool within(const OpenFltLayer& record, const OpenFltPoint& p)
{
    return p.x >= record.lowerLeft.x && p.x <= record.upperRight.x && p.y >= record.lowerLeft.y
           && p.y <= record.upperRight.y && p.z >= record.lowerLeft.z && p.z <= record.upperRight.z;
}

FuzzRead checkOpenFlt(std::string_view input)
{
    const std::string folder = freshFolder("openflt");
    const std::string path = folder + "/input.flt";
    writeBytes(path, input);
    OpenFltRep layer;
    if (layer.open(path.c_str()) != 1) {
        if (!layer.records.empty())
            fuzzFault("openflt", "a refused file added a record");
        return {false, std::nullopt};
    }
    if (layer.records.size() != 1)
        fuzzFault("openflt", "a file read whole gave other than one record");
    const OpenFltLayer& record = layer.records[0];
    for (const OpenFltPolygon& polygon : record.polygons)
        for (const OpenFltPoint& point : polygon)
            if (!within(record, point))
                fuzzFault("openflt", "a point outside the record's corners");
    if (layer.save((folder + "/set").c_str()) != 1)
        fuzzFault("openflt", "the record's .opf file is not written");
    OpenFltRep again;
    if (again.open((folder + "/set.opf").c_str()) != 1 || again.save((folder + "/again").c_str()) != 1)
        fuzzFault("openflt", "the record's .opf file does not read back");
    if (fileBytes(folder + "/again.opf") != fileBytes(folder + "/set.opf"))
        fuzzFault("openflt", "the .opf file read back writes other bytes");
    return {true, std::nullopt};
}

// A square of two triangles in feet.
std::string openFltSeed()
{
    OpenFltHeader header;
    header.revision = 1610;
    header.vertexUnits = 4;
    FltFile file;
    file.header(header).palette({{0, 0, 0}, {30, 0, 0}, {30, 30, 3}, {0, 30, 3}});
    return std::move(file.face({8, 48, 88}).face({8, 88, 128}).bytes);
}

} // namespace

BRX_FUZZ_TARGET(openflt, openFltSeed) { return checkOpenFlt(input); }
