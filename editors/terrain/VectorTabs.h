#pragma once

// The own controls of the coastline, Arc/Info and NavChart pages of the terrain layers dialog,
// without their widgets: their "Selectable" boxes, "Outlined", and the commands that cut the
// coastline and the Arc/Info layer to the terrain.

#include "editors/terrain/LayersEditor.h"

class CoastTab final : public LayerTab {
public:
    explicit CoastTab(LayersEditor& editor) : editor_(editor) {}

    void load() override;
    void store() override;
    // "Prune Out": the shapes cut to the terrain's area; told when done.
    void prune();
    // "Pacific Centered", once the user agrees; told to save the file.
    void pacificCentre();

    bool selectable = false;

private:
    LayersEditor& editor_;
};

class ArcInfoTab final : public LayerTab {
public:
    explicit ArcInfoTab(LayersEditor& editor) : editor_(editor) {}

    void load() override;
    void store() override;
    // "Prune Out": the shapes cut to the terrain's corners; told when done.
    void prune();

    bool selectable = false;

private:
    LayersEditor& editor_;
};

class NavChartTab final : public LayerTab {
public:
    explicit NavChartTab(LayersEditor& editor) : editor_(editor) {}

    void load() override;
    // The selectable flag, and "Outlined" into the layer, each chart and each of its classes.
    void store() override;

    bool selectable = false;
    bool outlined = false;

private:
    LayersEditor& editor_;
};
