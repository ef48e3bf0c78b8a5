#pragma once

// The string-tool benches' mesh: 1000 x 1000 cells over its corners, every tenth column a wall
// with a gap, so that a search has to wind.

#include "terrain/MeshRep.h"

constexpr int kMeshSide = 1000;

inline bool wallAt(int column, int row)
{
    return column % 10 == 5 && row % 200 != (column / 10 % 2 ? 3 : 196);
}

// Builds the mesh over the corners it has, at kMeshSide cells a side, and cuts its walls.
inline void buildWalledMesh(MeshRep& mesh)
{
    mesh.resolution = mesh.width() / kMeshSide;
    mesh.build(0);
    for (int row = 0; row < kMeshSide; ++row)
        for (int column = 0; column < kMeshSide; ++column)
            if (wallAt(column, row))
                mesh.setCell({column, row}, kWallCell, 10);
    mesh.build(1);
}
