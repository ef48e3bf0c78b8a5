#pragma once

// What the wire-frame layer dialog does, without its window: the current scenario's wire frames
// drawn with or without their raster texture, the automatic or fixed level of detail restored by
// Cancel, the hill or cavity raised at a picked point, and the layer written to its ".wrf" file.

#include <functional>
#include <string>

#include "core/WCoord.h"

class ScnRep;
class WireFrameRep;

// The controls of the wire-frame layer dialog.
struct WireFrameFields {
    bool hideRaster = false;
    bool autoLod = false;
    bool lodEnabled = true;
    int lod = 5;

    int effectType = -1;  // 0 "Hill", 1 "Cavity", -1 none chosen
    std::string effectAltitude = "0";
    std::string effectRadius = "0";
    std::string latitude = "???:??:??";
    std::string longitude = "???:??:??";
    bool applyEnabled = false;
};

class WireFrameEditor {
public:
    static constexpr int kHelpContext = 4540;

    // The layer the dialog works on: null without one, or once its scenario or terrain is gone.
    WireFrameRep* layer() const;
    // The current scenario's wire-frame layer, with the settings Cancel restores.
    void activate();
    // Every frame drawn without (checked) or with its texture.
    void hideRaster(bool checked);
    void setAutoLod(bool on);
    void setLod(int position);
    // The map pane's last mouse position becomes the effect's centre.
    void positionPicked();
    void applyEffect();
    void cancel();
    // The question, then the layer rewritten on Yes; false, with the failure reported, when the
    // dialog should stay open.
    bool save();

    const WCoord& effectPosition() const { return position_; }

    WireFrameFields fields;
    // How an effect reaches the layer: the type row, the signed altitude, the radius and the
    // centre; the layer's own rule unless replaced.
    using Effect = std::function<void(WireFrameRep&, int type, double altitude, double radius, const WCoord& centre)>;
    static void layerEffect(WireFrameRep& layer, int type, double altitude, double radius, const WCoord& centre);
    Effect effect = layerEffect;

private:
    ScnRep* scenario_ = nullptr;
    WireFrameRep* layer_ = nullptr;
    int textureShown_ = 1;
    int autoLod_ = 1;
    int lod_ = 5;
    WCoord position_{WC_XYZ, 0.0, 0.0, 0.0};
};
