#pragma once

// Not built yet: the terrain settings dialog and the terrain layer dialog. Neither is ever
// visible; the layer dialog only keeps the page it was asked for. The terrain editors replace
// them.

class TTerrainProp {
public:
    static constexpr int kPickRequester = 1448;
    // Not built yet: the dialog's answer to a completed map pick; nothing is done.
    static void onMapPick(void*) {}
    bool isVisible() const { return false; }
    // Shows the dialog non-modally and brings it to the front.
    void showNonModal() {}
};

class TTLayersProp {
public:
    bool isVisible() const { return false; }
    // Selects the page of the layer type (45 raster, 51 elevation, 95 wire frame, 74 OpenFlight,
    // 66 Arc/Info, 94 navigation chart, 57 coastline, 136 web map, 137 vector graphics; another
    // keeps the page) and shows the dialog modally.
    void showLayerPage(int layerType)
    {
        if (layerType == 45 || layerType == 51 || layerType == 95 || layerType == 74 || layerType == 66 ||
            layerType == 94 || layerType == 57 || layerType == 136 || layerType == 137)
            page = layerType;
    }

    int page = 0;
};

// Not built yet: the elevation and wire-frame layer dialogs' answers to a completed map pick;
// nothing is done.
class TElevProp {
public:
    static constexpr int kPickRequester = 1032;
    static void onMapPick(void*) {}
};

class TWireFrameProp {
public:
    static constexpr int kPickRequester = 992;
    static void onMapPick(void*) {}
};
