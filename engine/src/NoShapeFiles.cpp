// A simulation reads no GIS layers: the terrain code its run-time copy reader takes from the
// workstation's model meets this reader instead of the shapefile library's.

#include <string>

#include "terrain/ShapeFileReader.h"

bool readShapeFile(const std::string&, ArcInfLayer&, std::string& reason)
{
    reason = "shapefiles are not read in a simulation";
    return false;
}
