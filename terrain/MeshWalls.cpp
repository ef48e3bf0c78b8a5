// The walls of a material mesh: raised from the ground's steps and coated.

#include <cmath>
#include <deque>

#include "core/ProgressWindow.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshGrid.h"
#include "terrain/MeshMgr.h"
#include "terrain/MeshRep.h"
#include "terrain/TerrainRep.h"

namespace {

// The progress window for the time of a pass.
class Progress {
public:
    // The window stays up for this object's lifetime, so the destructor takes it down on whichever
    // path the pass leaves by. Without a progress window each call does nothing.
    explicit Progress(const char* label)
    {
        if (progressWindow)
            progressWindow->start(label, false);
    }
    ~Progress()
    {
        if (progressWindow)
            progressWindow->finish();
    }
    // A copy's destructor would finish the window a second time, while the first pass still runs.
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void step(int done, int total) const
    {
        if (progressWindow && total > 0)
            progressWindow->step(done * 100 / total);
    }
};

} // namespace

// A cell is compared with its neighbours by the altitude at its centre, and only the higher side
// of a step becomes a wall. With autoWall 5, a cell at 12 beside one at 6 is a wall (6 > 5), the
// lower cell is not, and a step of exactly 5 raises none. Tags already set are not cleared first,
// so earlier walls stay.
void MeshRep::buildWalls()
{
    const TerrainRep* terrain = ground();
    if (meshKind != kMaterialMesh || !built || !terrain || tagNodes.size() < static_cast<std::size_t>(nodeCount()))
        return;
    Progress progress("Building Walls...");
    // The corners may come in either order, hence the minimum here and the absolute cell sizes
    // below.
    const double left = std::min(lowerLeft.x, upperRight.x);
    const double bottom = std::min(lowerLeft.y, upperRight.y);
    const double cellWidth = std::fabs(width()) / columns;
    const double cellHeight = std::fabs(height()) / rows;
    std::vector<double> altitudes(tagNodes.size());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            altitudes[indexOf({column, row})] =
                terrain->getAltAt(left + (column + 0.5) * cellWidth, bottom + (row + 0.5) * cellHeight);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::size_t index = indexOf({column, row});
            for (const MeshStep& step : kMeshSteps) {
                const MeshCellAt next{column + step.dx, row + step.dy};
                if (inGrid(next) && altitudes[index] - altitudes[indexOf(next)] > autoWall) {
                    tagNodes[index].tag = kWallCell;
                    break;
                }
            }
        }
        progress.step(row + 1, rows);
    }
}

// Coat cells of an earlier run are freed first, so a thinner coat leaves no old rings behind, even
// when the new one reaches no cell.
void MeshRep::markWalls(int flag)
{
    if (meshKind != kMaterialMesh || !built || tagNodes.size() < static_cast<std::size_t>(nodeCount()))
        return;
    resetNodes(kCoatCell);
    // A cell without a node gives 0, which equals no cell tag, so the tests below need no border
    // checks.
    const auto tagAt = [&](int column, int row) {
        const TagNode* node = tagNode({column, row});
        return node ? node->tag : 0;
    };
    if (!flag) {
        // A free cell with walls on two sides at right angles.
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                if (tagAt(column, row) != kFreeCell)
                    continue;
                const bool east = tagAt(column + 1, row) == kWallCell;
                const bool north = tagAt(column, row + 1) == kWallCell;
                const bool west = tagAt(column - 1, row) == kWallCell;
                const bool south = tagAt(column, row - 1) == kWallCell;
                // Walls east and north make a corner; walls east and west alone do not. Only wall
                // tags count, so a cell coated earlier in this pass cannot cause another.
                if ((east || west) && (north || south))
                    tagNodes[indexOf({column, row})].tag = kCoatCell;
            }
        return;
    }
    // The rings the coat reaches: one more while a cell is narrower than what is left of it.
    const double cellWidth = std::fabs(width()) / columns;
    const int most = columns + rows;
    int rings = 0;
    // With cells 10 wide and a coat of 25, what is left runs 25, 15, 5 and gives two rings; a coat
    // of exactly 10 gives none. The bound on rings ends the loop even for a cell width of 0.
    for (double left = wallCoat; rings < most && cellWidth < left; left -= cellWidth)
        ++rings;
    if (rings == 0)
        return;
    // Outwards from every wall at once, through free and coated cells.
    std::vector<int> depth(tagNodes.size(), -1);
    std::deque<MeshCellAt> open;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (tagAt(column, row) == kWallCell) {
                depth[indexOf({column, row})] = 0;
                open.push_back({column, row});
            }
    // First in, first out: cells come off in order of depth, so the first visit gives each its
    // distance to the nearest wall.
    while (!open.empty()) {
        const MeshCellAt at = open.front();
        open.pop_front();
        const int reached = depth[indexOf(at)];
        if (reached == rings)
            continue;
        for (const MeshStep& step : kMeshSteps) {
            const MeshCellAt next{at.column + step.dx, at.row + step.dy};
            const int tag = tagAt(next.column, next.row);
            // The tag is tested first because it is 0 outside the grid, where indexOf would give a
            // wrong place.
            if ((tag != kFreeCell && tag != kCoatCell) || depth[indexOf(next)] >= 0)
                continue;
            depth[indexOf(next)] = reached + 1;
            tagNodes[indexOf(next)].tag = kCoatCell;
            open.push_back(next);
        }
    }
}
