#pragma once

// A shapefile (".shp" with its ".shx" and ".dbf") read through shapelib into one GIS layer.

#include <string>

class ArcInfLayer;

// The layer is named after the file; its fields are the DBF field titles, each non-null record
// one shape with its DBF values as read (single-byte texts, NULL values empty) and its "GM_TYPE"
// value as type text. Every count is checked against the file before use. false, with the reason,
// when the file cannot be read whole; warnings (a file longer than its header says) go to the
// GUI log.
bool readShapeFile(const std::string& path, ArcInfLayer& layer, std::string& reason);
