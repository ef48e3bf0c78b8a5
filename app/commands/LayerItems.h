#pragma once

// The View > Terrain items and the hide flags of the terrain layers they show: an item is
// checked when its layer is shown, its flag 0, as the map draws it.

#include <QAction>

#include <cstdint>
#include <cstring>

#include "terrain/TerrainRep.h"

struct LayerItem {
    const char* entry;
    std::int32_t* (*flag)(TerrainRep&);
};

inline constexpr LayerItem kLayerItems[] = {
    {"MM_ViewElev", [](TerrainRep& t) { return &t.elevation.hidden; }},
    {"MM_ViewOpenFlt", [](TerrainRep& t) { return &t.openFlight.hidden; }},
    {"MM_ViewArcInfo", [](TerrainRep& t) { return &t.arcInfo.hidden; }},
    {"MM_ViewCoast", [](TerrainRep& t) { return &t.coastline.hidden; }},
    {"MM_ViewRaster", [](TerrainRep& t) { return &t.raster.hidden; }},
    {"MM_ViewWFrame", [](TerrainRep& t) { return &t.wireFrame.hidden; }},
    {"MM_ViewNav", [](TerrainRep& t) { return &t.navChart.hidden; }},
    {"MM_ViewSvgMap", [](TerrainRep& t) { return &t.svgMap.hidden; }},
    {"MM_ViewWebMap", [](TerrainRep& t) { return &t.webMapHidden; }},
};

// The row of the item; the table holds every entry asked for.
inline const LayerItem& layerItem(const char* entry)
{
    for (const LayerItem& item : kLayerItems)
        if (std::strcmp(item.entry, entry) == 0)
            return item;
    return kLayerItems[0];
}

// Each item of the window checked as the terrain shows its layer; find gives the window's
// QAction of a name, or null.
template <class Find>
void checkLayerItems(Find find, TerrainRep& terrain)
{
    for (const LayerItem& item : kLayerItems)
        if (QAction* action = find(item.entry)) {
            action->setCheckable(true);
            action->setChecked(*item.flag(terrain) == 0);
        }
}
