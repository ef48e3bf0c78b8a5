// The path search of a material mesh: A* over the grid's links, the open set in a binary heap,
// taken on a slice of expanded nodes at a time.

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
// The same extra as in MeshRep::defaultCostCode.
constexpr int kDiagonalExtra = 2;
constexpr long long kUnreached = std::numeric_limits<long long>::max();

struct Open {
    long long estimate;   // cost so far plus the least cost left
    long long cost;
    std::int32_t node;
    // std::priority_queue puts the largest entry on top; with std::greater and this comparison the
    // smallest estimate comes first.
    bool operator>(const Open& other) const { return estimate > other.estimate; }
};

bool walkable(const TagNode& node)
{
    return node.tag != kWallCell && node.tag != kCoatCell;
}

// A step is charged by the cell it leaves, not the one it enters: weight 10 costs 10 straight and
// 12 diagonally. A negative weight counts as 0, so no step lowers the cost.
long long stepCost(const TagNode& from, bool diagonal)
{
    return std::max<long long>(from.weight, 0) + (diagonal ? kDiagonalExtra : 0);
}

} // namespace

// One search between two cells, run in slices by advance. Entries leave the heap by least
// estimate; a node is closed once expanded and never reopened, and cameFrom_ leads back to the
// start. Tags, weights and links are read from the mesh as the search goes, so a change to them
// calls for a new search.
class MeshRep::PathSearch {
public:
    PathSearch(const MeshRep& mesh, MeshCellAt from, MeshCellAt to) : from(from), to(to), mesh_(mesh)
    {
        const std::size_t count = static_cast<std::size_t>(mesh.nodeCount());
        // A refused request ends at once with closed_ empty, which path reads as no path.
        if (mesh.meshKind != kMaterialMesh || !mesh.inGrid(from) || !mesh.inGrid(to) || mesh.tagNodes.size() < count
            || !walkable(mesh.tagNodes[mesh.indexOf(from)]) || !walkable(mesh.tagNodes[mesh.indexOf(to)])) {
            done = true;
            return;
        }
        // Each step costs at least the lightest weight, so that many steps' worth is never too much.
        for (const TagNode& node : mesh.tagNodes)
            if (walkable(node))
                lightest_ = std::min(lightest_, stepCost(node, false));
        best_.assign(count, kUnreached);
        cameFrom_.assign(count, -1);
        // Its size also records that of the grid, which advance compares on each call.
        closed_.assign(count, 0);
        start_ = static_cast<std::int32_t>(mesh.indexOf(from));
        goal_ = static_cast<std::int32_t>(mesh.indexOf(to));
        best_[start_] = 0;
        open_.push({least(from), 0, start_});
    }

    // Expands at most budget nodes; true once the search has ended. A grid resized under way
    // ends it without a path.
    bool advance(long budget)
    {
        if (!done && mesh_.tagNodes.size() != closed_.size()) {
            closed_.clear();
            done = true;
        }
        for (; !done && budget > 0; --budget)
            expandNext();
        return done;
    }

    // The cells from start to end; empty for none or while under way.
    std::vector<MeshCellAt> path() const
    {
        if (!done || closed_.empty() || !closed_[goal_])
            return {};
        std::vector<MeshCellAt> cells;
        // The start keeps -1 as its predecessor, which ends the walk. The cells come goal first
        // and are then reversed.
        for (std::int32_t at = goal_; at >= 0; at = cameFrom_[at])
            cells.push_back(cellAt(at));
        std::reverse(cells.begin(), cells.end());
        return cells;
    }

    const MeshCellAt from;
    const MeshCellAt to;
    bool done = false;
    // Whether the mesh keeps the path found.
    bool kept = false;

private:
    MeshCellAt cellAt(std::int32_t node) const { return {node % mesh_.columns, node / mesh_.columns}; }
    // A step moves at most one column and one row, so the longer distance is the fewest steps
    // possible. From (0, 0) to (3, 5) that is 5, and a lightest weight of 10 makes it 50. An
    // estimate above the true cost could end the search on a dearer path.
    long long least(MeshCellAt at) const
    {
        return lightest_ * std::max(std::abs(at.column - to.column), std::abs(at.row - to.row));
    }

    void expandNext()
    {
        // Nothing is left to expand: the goal cannot be reached and stays unclosed.
        if (open_.empty()) {
            done = true;
            return;
        }
        const Open top = open_.top();
        open_.pop();
        // A cheaper way to a node pushes a second entry instead of changing the first; the dearer
        // one surfaces later and is dropped here.
        if (closed_[top.node])
            return;
        closed_[top.node] = 1;
        // Tested when the node is taken out, not when it is first reached, since a cheaper way may
        // turn up until then.
        if (top.node == goal_) {
            done = true;
            return;
        }
        const TagNode& here = mesh_.tagNodes[top.node];
        const MeshCellAt at = cellAt(top.node);
        for (const MeshStep& step : kMeshSteps) {
            // linkNodes sets links only towards neighbours inside the grid, so next needs no range
            // check.
            if (!(here.links & step.link))
                continue;
            const MeshCellAt next{at.column + step.dx, at.row + step.dy};
            const auto index = static_cast<std::int32_t>(mesh_.indexOf(next));
            if (closed_[index] || !walkable(mesh_.tagNodes[index]))
                continue;
            const long long cost = top.cost + stepCost(here, step.diagonal());
            if (cost >= best_[index])
                continue;
            best_[index] = cost;
            cameFrom_[index] = top.node;
            open_.push({cost + least(next), cost, index});
        }
    }

    const MeshRep& mesh_;
    long long lightest_ = std::numeric_limits<std::int16_t>::max();
    std::vector<long long> best_;
    std::vector<std::int32_t> cameFrom_;
    std::vector<std::uint8_t> closed_;
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open_;
    std::int32_t start_ = 0;
    std::int32_t goal_ = 0;
};

// Where the search is a whole type.
MeshRep::MeshRep(const char* name, int meshKind) : UnbuiltObj(kType, name), meshKind(meshKind) {}

MeshRep::~MeshRep() = default;

// The nodes keep their pathData marks; clearPathData resets those as well.
void MeshRep::dropPath()
{
    path_.clear();
    restartSearch();
}

// path_ stays, so the last path found remains until a later search replaces it or dropPath clears
// it.
void MeshRep::restartSearch()
{
    search_.reset();
}

// Runs a search of its own to the end in one call and leaves the mesh's path, marks and running
// search alone.
std::vector<MeshCellAt> MeshRep::findPath(MeshCellAt from, MeshCellAt to) const
{
    PathSearch search(*this, from, to);
    search.advance(std::numeric_limits<long>::max());
    return search.path();
}

bool MeshRep::applyTool(const WCoord& start, const WCoord& end)
{
    if (workspace.mapMouseMode != kStringMode)
        return false;
    MeshCellAt from;
    MeshCellAt to;
    if (!cellOf(start, from) || !cellOf(end, to)) {
        clearPathData();
        return false;
    }
    // Positions within the same two cells carry on the search under way or leave a finished one as
    // it is; another pair of cells starts anew.
    if (!search_ || search_->from != from || search_->to != to)
        search_ = std::make_unique<PathSearch>(*this, from, to);
    return continueSearch();
}

bool MeshRep::continueSearch()
{
    if (!search_ || search_->kept)
        return false;
    if (!search_->advance(kSearchSlice))
        return true;
    search_->kept = true;
    // The old marks are cleared only now that the new result is there. An unreachable goal leaves
    // no marks and an empty path_.
    for (TagNode& node : tagNodes)
        node.pathData = 0;
    path_ = search_->path();
    for (const MeshCellAt& cell : path_)
        tagNodes[indexOf(cell)].pathData = 1;
    return false;
}
