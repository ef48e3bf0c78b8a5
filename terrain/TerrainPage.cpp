#include "terrain/TerrainPage.h"

int terrainPageIconAt(const TerrainRep*, int x, int y)
{
    for (auto icon = terrainPageIcons.rbegin(); icon != terrainPageIcons.rend(); ++icon)
        if (icon->x0 <= x && x <= icon->x1 && icon->y0 <= y && y <= icon->y1)
            return icon->answer;
    return kNoTerrainIcon;
}
