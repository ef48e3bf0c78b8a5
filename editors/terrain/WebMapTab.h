#pragma once

// The web map page's own controls of the terrain layers dialog, without their widgets: the layer
// switched on and off, its server, style and options, the program's service key, and the
// commands that fill the offline cache up to a level and empty it.

#include <string>

#include "editors/terrain/LayersEditor.h"

class WebMapRep;

struct WebMapFields {
    bool enabled = false;
    int server = 0;
    int style = 0;
    // The service key; "" when none is kept.
    std::string key;
    std::string divideAt;
    bool hills = false;
    bool wireframe = false;
    bool saveMemory = false;
    // The level bar and the level it shows.
    int levelBar = 1;
    std::string levelText;
};

class WebMapTab final : public LayerTab {
public:
    // The most tiles one "Force Create" may load.
    static constexpr int kTileCap = 20000;

    explicit WebMapTab(LayersEditor& editor) : editor_(editor) {}

    void load() override;
    // The options, the key, "Divide At", the layer opened or closed, then its server and style
    // (each resets the layer only when it changes).
    void store() override;

    // "Hills": the flag passed to the tiles at once.
    void setHills(bool on);
    // The level bar moved: its level shown; the layer keeps its own.
    void moveLevel(int position);
    // "Force Create": the tiles up to the shown level counted and, once the user agrees, loaded
    // into the cache; a pass beyond tileCap is refused. The layer is then reprojected.
    void forceCreate();
    // "Clear Cache": the cache of the server and style emptied once the user agrees.
    void clearCache();

    WebMapFields fields;
    int tileCap = kTileCap;

private:
    // "Divide At" read as its leading whole number; refused, the layer's kept, unless above 0.
    void storeDivideAt(WebMapRep& layer) const;

    LayersEditor& editor_;
};
