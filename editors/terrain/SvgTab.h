#pragma once

// The vector-graphics page of the terrain layers dialog without its widgets: the SVG map's size
// and symbol scale fields, its ignore flags, adding SVG drawings at an origin, and the commands
// that move, resize, stretch and prune the sets and fit the terrain to the map.

#include <array>
#include <string>

#include "editors/terrain/LayersEditor.h"

class SvgMapRep;

class SvgTab final : public LayerTab {
public:
    explicit SvgTab(LayersEditor& editor) : editor_(editor) {}

    // The ignore flags from the map.
    void load() override;
    // The hidden flag is the shared "Hide" box's.
    void store() override {}

    // Width and height in metres with 1 decimal (along the parallel and the meridian in
    // "Lat-Lon" and "LL Decimal") of the chosen set, else of the map; empty for an empty map.
    std::array<std::string, 2> sizeTexts(int system) const;
    // The chosen set's symbol scale with 4 decimals; empty without one.
    std::string scaleText() const;
    // The set of the row takes the scale typed at once; an empty or infinite text changes nothing.
    void setScale(int row, const std::string& text);
    // Every box of "Ignore Flags" into the map's flags at once.
    void setIgnore(const std::array<bool, 9>& boxes);

    // The SVG file read as a new set at the origin; true when read.
    bool add(const std::string& path, const WCoord& origin);
    // A position typed in the system's fields, in flat metres.
    static WCoord readPosition(int system, const std::string& x, const std::string& y);
    // "Offset LL": the row's set (-1: the whole map) moved so that its lower-left corner lies at
    // the typed position, once the user agrees.
    void offsetLowerLeft(int row, int system, const std::string& x, const std::string& y);
    // "Offset UR": the row's set stretched so that its upper-right corner lies at the typed
    // position, once the user agrees; nothing without a row.
    void offsetUpperRight(int row, int system, const std::string& x, const std::string& y);
    // "Resize": the row's set (-1: every set) given the typed width and height, once the user
    // agrees.
    void resize(int row, const std::string& width, const std::string& height);
    // "Stretch to Terrain": every set on the terrain's area, once the user agrees.
    void stretch();
    // "Resize Terrain": the terrain centred on the map and sized to it; nothing for a map whose
    // corners lie less than 10 m apart.
    void resizeTerrain();
    // "Prune Out": the shapes outside the terrain removed from every set.
    void prune();
    // The row's set removed.
    void remove(int row);

    std::array<bool, 9> ignore{};

private:
    SvgMapRep& map() const;
    // The map's box and map-pane points after its sets changed.
    void reproject() const;

    LayersEditor& editor_;
};
