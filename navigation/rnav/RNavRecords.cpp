#include "navigation/rnav/RNavRecords.h"

void RNavSettings::reset()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    for (int on : {SW_NAVAIDS, SW_WAYPOINTS, SW_HOLDINGS, SW_ENROUTES, SW_SIDS_STARS, SW_APPROACHES, SW_RESTRICTS,
                   SW_REGIONS, SW_AIRPORTS, SW_RUNWAYS})
        switches[on] = 1;
    for (RNavDisplay& display : displays) {
        display.bitmap.scale = 1.0f;
        display.font = 4;
        display.lineWidth = 1.0f;
        display.textSize = 0.08f;
        display.textZoom = 10;
        display.zoomFrom = 1.0f;
        display.scaleFrom = 0.2f;
        display.zoomTo = 20.0f;
        display.scaleTo = 1.0f;
    }
    const struct {
        int index;
        const char* name;
        const char* file;
    } bitmaps[] = {{DSP_NAVAIDS, "ndb", "ndb.tga"}, {DSP_WAYPOINTS, "wpt", "wpt.tga"}};
    for (const auto& bitmap : bitmaps) {
        RNavDisplay& display = displays[bitmap.index];
        setField(display.bitmap.name, bitmap.name);
        setField(display.bitmap.file, bitmap.file);
        display.useBitmap = 1;
    }
}
