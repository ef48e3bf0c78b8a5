#include "navigation/rnav/RNavRep.h"

#include <cstdlib>

#include "core/Str.h"

RNavBackup::~RNavBackup()
{
    switch (kind) {
    case RNAV_NAVAID:
        delete static_cast<GeoRefNavaid*>(record);
        break;
    case RNAV_WAYPOINT:
        delete static_cast<GeoRefWaypoint*>(record);
        break;
    case RNAV_AIRPORT:
        delete static_cast<GndRefAirport*>(record);
        break;
    default:
        break;
    }
}

RNavRep::~RNavRep()
{
    std::free(path_);
}

void RNavRep::clear()
{
    RNavDb::clear();
    name[0] = '\0';
    setPath(nullptr);
}

void RNavRep::setPath(const char* path)
{
    std::free(path_);
    path_ = path ? strAlloc(path) : nullptr;
}
