#pragma once

// The elevation page's own controls of the terrain layers dialog, without their widgets:
// transparency, hill shading and display, and the commands that move and cut the layer.

#include <string>

#include "editors/terrain/LayersEditor.h"

struct ElevationFields {
    // "Enabled at..." rather than "None", and the altitude field with its unit label.
    bool transparent = false;
    bool altitudeEnabled = false;
    std::string altitudeText;
    bool hillshade = false;
    std::string plotSizeText;
    bool dynamic = false;
    bool textures = false;
};

class ElevationTab final : public LayerTab {
public:
    explicit ElevationTab(LayersEditor& editor) : editor_(editor) {}

    void load() override;
    // Hill shading, transparency, plot size, dynamic and textures into the layer; textures
    // missing for the maps are made after the user is told.
    void store() override;

    // "None" or "Enabled at..." ticked: the altitude field emptied, or the layer's altitude.
    void setTransparent(bool on);
    // "Tuning" is usable only while hill shading is ticked.
    bool tuningEnabled() const { return fields.hillshade; }
    // The layer's lower-left corner moved to the typed point (in the system) once the user
    // agrees; nothing without maps. A text without a number reads as 0.
    void offsetCorner(int system, const std::string& xText, const std::string& yText);
    // One map over the terrain's box in place of all maps.
    void optimize();

    ElevationFields fields;

private:
    LayersEditor& editor_;
};
