// The path search of a material mesh: A* over the grid's links, the open set in a binary heap.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>

#include "terrain/MeshGrid.h"
#include "terrain/MeshRep.h"
#include "workspace/InteractionState.h"

namespace {

constexpr int kStringMode = 3;
constexpr int kDiagonalExtra = 2;

struct Open {
    long long estimate;   // cost so far plus the least cost left
    long long cost;
    std::int32_t node;
    bool operator>(const Open& other) const { return estimate > other.estimate; }
};

bool walkable(const TagNode& node)
{
    return node.tag != kWallCell && node.tag != kCoatCell;
}

long long stepCost(const TagNode& from, bool diagonal)
{
    return std::max<long long>(from.weight, 0) + (diagonal ? kDiagonalExtra : 0);
}

} // namespace

std::vector<MeshCellAt> MeshRep::findPath(MeshCellAt from, MeshCellAt to) const
{
    const std::size_t count = static_cast<std::size_t>(nodeCount());
    if (meshKind != kMaterialMesh || !inGrid(from) || !inGrid(to) || tagNodes.size() < count)
        return {};
    if (!walkable(tagNodes[indexOf(from)]) || !walkable(tagNodes[indexOf(to)]))
        return {};
    // Each step costs at least the lightest weight, so that many steps' worth is never too much.
    long long lightest = std::numeric_limits<std::int16_t>::max();
    for (const TagNode& node : tagNodes)
        if (walkable(node))
            lightest = std::min(lightest, stepCost(node, false));
    const auto least = [&](MeshCellAt at) {
        return lightest * std::max(std::abs(at.column - to.column), std::abs(at.row - to.row));
    };
    constexpr long long kUnreached = std::numeric_limits<long long>::max();
    std::vector<long long> best(count, kUnreached);
    std::vector<std::int32_t> cameFrom(count, -1);
    std::vector<std::uint8_t> closed(count, 0);
    std::vector<Open> heap;
    heap.reserve(count);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open(std::greater<>{}, std::move(heap));
    const auto start = static_cast<std::int32_t>(indexOf(from));
    const auto goal = static_cast<std::int32_t>(indexOf(to));
    best[start] = 0;
    open.push({least(from), 0, start});
    while (!open.empty()) {
        const Open top = open.top();
        open.pop();
        if (closed[top.node])
            continue;
        closed[top.node] = 1;
        if (top.node == goal)
            break;
        const TagNode& here = tagNodes[top.node];
        const MeshCellAt at{top.node % columns, top.node / columns};
        for (const MeshStep& step : kMeshSteps) {
            if (!(here.links & step.link))
                continue;
            const MeshCellAt next{at.column + step.dx, at.row + step.dy};
            const auto index = static_cast<std::int32_t>(indexOf(next));
            if (closed[index] || !walkable(tagNodes[index]))
                continue;
            const long long cost = top.cost + stepCost(here, step.diagonal());
            if (cost >= best[index])
                continue;
            best[index] = cost;
            cameFrom[index] = top.node;
            open.push({cost + least(next), cost, index});
        }
    }
    if (!closed[goal])
        return {};
    std::vector<MeshCellAt> cells;
    for (std::int32_t at = goal; at >= 0; at = cameFrom[at])
        cells.push_back({at % columns, at / columns});
    std::reverse(cells.begin(), cells.end());
    return cells;
}

void MeshRep::applyTool(const WCoord& start, const WCoord& end)
{
    if (workspace.mapMouseMode != kStringMode)
        return;
    clearPathData();
    MeshCellAt from;
    MeshCellAt to;
    if (!cellOf(start, from) || !cellOf(end, to))
        return;
    path_ = findPath(from, to);
    for (const MeshCellAt& cell : path_)
        tagNodes[indexOf(cell)].pathData = 1;
}
