#pragma once

// The own controls of the OpenFlight and wire-frame pages of the terrain layers dialog, without
// their widgets: the records' size, header and options, and the chosen wire frame's texture,
// mode, pixel size and level of detail.

#include <string>

#include "editors/terrain/LayersEditor.h"

class OpenFltLayer;
class WireFrame;

class OpenFltPage final : public LayerTab {
public:
    explicit OpenFltPage(LayersEditor& editor) : editor_(editor) {}

    // The selectable and movable flags, and the size.
    void load() override;
    void store() override;
    // Width and height of the chosen record, else of the layer, in whole metres; empty without
    // records.
    void showSize();
    // The record of a line, when the line still names it; null otherwise.
    const OpenFltLayer* record(int row, const void* identity) const;
    const void* identityOf(int row) const;

    bool selectable = false;
    bool movable = false;
    std::string width;
    std::string height;

private:
    LayersEditor& editor_;
};

// The wire-frame page's controls.
struct WireFrameTabFields {
    enum Mode { kNoMode = -1, kWireMesh = 0, kQuadTree = 1 };

    // cb_wfTex and cb_wfAutoLod usable: a frame is chosen.
    bool frameEnabled = false;
    // "Temporary Hide": the frame's texture is not shown.
    bool textureHidden = false;
    std::string texture;
    bool modeEnabled = false;
    int mode = kNoMode;
    // lb_wpixels, tf_wpixels and ut_wpixels.
    bool pixelsEnabled = false;
    std::string pixels;
    bool autoLod = false;
    int lodPosition = 5;
};

class WireFramePage final : public LayerTab {
public:
    static int positionOfLod(int lod);
    static int lodOfPosition(int position);

    explicit WireFramePage(LayersEditor& editor) : editor_(editor) {}

    // The pixel size, the automatic flag and the bar; no frame chosen.
    void load() override;
    // The automatic flag, then the bar's level of detail.
    void store() override;

    // A line clicked: its frame's texture and mode are shown; row -1 or a line that no longer
    // names its frame chooses none.
    void choose(int row, const void* identity);
    const void* identityOf(int row) const;
    // "Temporary Hide" on the chosen frame at once.
    void hideTexture(bool hidden);
    // "Automatic LOD" clicked: the bar back at the layer's level of detail.
    void autoLodClicked(bool on);
    // Every key in the pixel field: its leading number into the layer.
    void typePixels(const std::string& text);
    // The bar moved: the level of detail of its position, the layers reprojected and the map
    // painted again.
    void moveLod(int position);
    // "Clear": no frame chosen, automatic off.
    void cleared();

    WireFrameTabFields fields;

private:
    WireFrame* frame(int row, const void* identity) const;

    LayersEditor& editor_;
    int chosen_ = -1;
    const void* chosenIdentity_ = nullptr;
};
