#pragma once

// The eight steps from a node of a mesh grid to its neighbours, in the order of their links.

#include <array>

#include "terrain/MeshRep.h"

struct MeshStep {
    int dx;
    int dy;
    MeshLink link;
    constexpr bool diagonal() const { return dx != 0 && dy != 0; }
};

inline constexpr std::array<MeshStep, 8> kMeshSteps{{
    {1, 0, kLinkEast},
    {1, 1, kLinkNorthEast},
    {0, 1, kLinkNorth},
    {-1, 1, kLinkNorthWest},
    {-1, 0, kLinkWest},
    {-1, -1, kLinkSouthWest},
    {0, -1, kLinkSouth},
    {1, -1, kLinkSouthEast},
}};
