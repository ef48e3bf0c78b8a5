// The shapefile reader of a simulation without an ArcInfo layer: the terrain code its run-time
// copy reader takes from the workstation's model meets this one, so it links no GIS library. It
// is weak: a simulation with an ArcInfo layer links the staged brindlex_shp.o, whose reader
// (the workstation's, on shapelib's shared library) takes its place.

#include <string>

#include "terrain/ShapeFileReader.h"

__attribute__((weak)) bool readShapeFile(const std::string&, ArcInfLayer&, std::string& reason)
{
    reason = "shapefiles are not read in a simulation";
    return false;
}
