#pragma once

// The terrain page of the diagram pane: the terrain icon, the terrain-builder icon and one icon
// per layer. The page's drawing (TerrainRep::text) records here the box of each icon it draws,
// in page pixels, and the icon test answers from these boxes.

#include <vector>

class TerrainRep;

struct TerrainPageIcon {
    int x0, y0, x1, y1;
    // 1 the terrain builder, 0 the terrain, above 1 a layer number.
    int answer;
};

inline constexpr int kNoTerrainIcon = -1;
inline constexpr int kTerrainIcon = 0;
inline constexpr int kTerrainBuilderIcon = 1;

// The icons the page drew last, in drawing order.
inline std::vector<TerrainPageIcon> terrainPageIcons;

// The answer of the last icon drawn over the point (the icon of terrain, null without a
// scenario); kNoTerrainIcon for none.
int terrainPageIconAt(const TerrainRep* terrain, int x, int y);
