#pragma once

// Small wire frames for the tests of the wire-frame page and dialog.

#include <string>

#include "terrain/WireFrameDb.h"

// A flat frame of columns x rows nodes step metres apart from (x0, y0) at altitude z; no nodes
// for columns 0.
inline WireFrame gridFrame(const char* name, int columns, int rows, double step, double z = 0.0, double x0 = 0.0,
                           double y0 = 0.0)
{
    WireFrame frame;
    frame.name = name;
    if (columns > 0 && frame.nodes.alloc(rows, columns))
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                frame.nodes[r][c] = {x0 + c * step, y0 + r * step, z};
    return frame;
}

// Three frames: a wire mesh with a loaded texture file, a quad tree without nodes, and one with
// neither; the layer's corners worked out.
inline void fillThreeFrames(WireFrameDb& layer)
{
    WireFrame mesh = gridFrame("Mesh", 3, 3, 100.0, 10.0);
    mesh.textureFile = "tex/mesh.tga";
    mesh.loadedTexture = "tex/mesh.tga";
    mesh.textureShown = 1;
    WireFrame quad = gridFrame("Quad", 0, 0, 0.0);
    quad.textureMode = WireFrame::kQuadTree;
    quad.quadTexture = "quad_tex";
    quad.lowerLeft = WCoord(WC_XYZ, 1000.0, 1000.0, 0.0);
    quad.upperRight = WCoord(WC_XYZ, 1500.0, 1800.0, 0.0);
    WireFrame bare = gridFrame("Bare", 0, 0, 0.0);
    layer.frames = {mesh, quad, bare};
    layer.recompute();
}
