/*
 * Holds one mesh: its rectangle, its settings and a grid of nodes stored row by row in the vector
 * of its kind. load and build both settle columns and rows, size that vector with allocateNodes
 * and then compute the links with linkNodes, in this order, since linking indexes the nodes. World
 * positions become cells through cellOf, and tags and weights change through setCell, editCell and
 * resetNodes. Those changes drop the running path search, which has already counted the old
 * values.
 */
#include "terrain/MeshRep.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "database/SqlExchange.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshGrid.h"
#include "terrain/MeshMgr.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainRep.h"

namespace {

// The shortest a cell can be written: "0 0" and a separator.
constexpr long kCellBytes = 4;
constexpr int kEveryNode = 0;
constexpr int kEveryNodeAndWeight = 1112;
constexpr std::int16_t kDefaultWeight = 10;

const char* outOfMemoryTitle(int meshKind)
{
    switch (meshKind) {
    case kProximityMesh: return "Proximity Mesh";
    case kUserMesh: return "UserType Mesh";
    default: return "tag Mesh";
    }
}

// Cells along a side: half up, at least 1; a side too long to count is +infinity.
double cellsAlong(double side, double resolution)
{
    // At resolution 10 a side of 25 gives 3 cells, 24 gives 2, and 4 gives 0, raised to 1 below. A
    // resolution of 0 yields infinity or no number, and both end as HUGE_VAL.
    const double cells = std::floor(std::fabs(side) / resolution + 0.5);
    return std::isfinite(cells) ? std::max(1.0, cells) : HUGE_VAL;
}

// A grid asked beyond the mesh's bound: none kept, the refusal logged with the place.
int refuseGrid(FILE* file, MeshRep& mesh)
{
    // The size is zeroed together with built, so that inGrid refuses every cell of a grid that was
    // never made.
    mesh.columns = mesh.rows = mesh.built = 0;
    return readFailure(file, "the grid of a mesh: more cells than its terrain holds at its resolution");
}

} // namespace

// The path search of the mesh does not run this code; its stepCost applies the same rule, the
// weight of the cell left plus 2 on a diagonal.
const char* MeshRep::defaultCostCode()
{
    return "// This function is called with arguments:\n"
           "// (TagNode* f, TagNode* t, Entity* ent).\n"
           "// Must return an integer cost for moving f -> t\n"
           "\n"
           "  if (isDiagonal(f,t)) return f->getWeight()+2;\n"
           "  else return f->getWeight();\n";
}

// The order of the fields is the file format, and load reads them back in the same order. Links
// and path marks are not written.
void MeshRep::save(FILE* file)
{
    Base::save(file);
    saveNumbers(file, meshKind, resolution);
    lowerLeft.save(file);
    upperRight.save(file);
    saveNumbers(file, hideInMap, hideAtRunTime, seeGrid, wallCoat, autoWall);
    costCode.save(file);
    saveNumbers(file, built, columns, rows);
    if (!hasCells())
        return;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // tagNodeAt gives a default node past the end of tagNodes, so rows times columns cells
            // are written, the number loadCells reads.
            const TagNode cell = tagNodeAt(static_cast<std::size_t>(row) * columns + column);
            std::fprintf(file, column == 0 ? "%d %d" : "\t%d %d", cell.tag, cell.weight);
        }
        std::fputc('\n', file);
    }
}

bool MeshRep::holds(const WCoord& at) const
{
    // The corners may lie in any order, as a drag from upper right to lower left leaves them. The
    // edges count as inside.
    const auto within = [](double value, double a, double b) {
        return std::min(a, b) <= value && value <= std::max(a, b);
    };
    return within(at.x, lowerLeft.x, upperRight.x) && within(at.y, lowerLeft.y, upperRight.y);
}

int MeshRep::load(FILE* file, int version)
{
    if (!Base::load(file, version) || type != kType)
        return readFailure(file, "a mesh: expected its record");
    if (loadNumbers(file, meshKind, resolution) != 2 || !lowerLeft.load(file) || !upperRight.load(file)
        || loadNumbers(file, hideInMap, hideAtRunTime, seeGrid, wallCoat, autoWall) != 5)
        return readFailure(file, "the settings of a mesh");
    costCode.load(file, version);
    if (loadNumbers(file, built, columns, rows) != 3 || columns < 0 || rows < 0)
        return readFailure(file, "the grid size of a mesh");
    // A mesh without cells in its record skips loadCells and the tests there, so its size is
    // tested here, before allocateNodes makes room for it.
    if (built && !hasCells() && !gridFits())
        return refuseGrid(file, *this);
    if (hasCells() && !loadCells(file))
        return 0;
    if (built) {
        allocateNodes();
        // The links are not in the file. The tags have been read by now, so walls can cut them.
        linkNodes(true);
    }
    return 1;
}

int MeshRep::loadCells(FILE* file)
{
    tagNodes.clear();
    // A grid of that many cells must fit into what is left of the file.
    if (nodeCount() > bytesLeft(file) / kCellBytes)
        return readFailure(file, "the cells of a mesh: the grid is larger than the file");
    if (!gridFits())
        return refuseGrid(file, *this);
    // Both tests stand before this line, so that a size read from a broken file cannot ask for a
    // huge block of memory: 1000 by 1000 cells need at least 4,000,000 bytes left in the file.
    tagNodes.resize(static_cast<size_t>(nodeCount()));
    for (TagNode& cell : tagNodes)
        if (loadNumbers(file, cell.tag, cell.weight) != 2)
            return readFailure(file, "a cell of a mesh");
    return 1;
}

// Null for a mesh without a manager, scenario or terrain; gridFits then measures against the
// mesh's own rectangle.
const TerrainRep* MeshRep::ground() const
{
    return manager && manager->scenario ? manager->scenario->terrain.get() : nullptr;
}

bool MeshRep::gridFits() const
{
    const TerrainRep* terrain = ground();
    const double across = terrain ? terrain->frame : width();
    const double up = terrain ? terrain->frame : height();
    // With a frame of 1000 and a step of 10, up to 100 columns and 100 rows pass. An infinite
    // count from cellsAlong lets the first two tests through, and kMaxNodes still bounds the grid.
    return columns <= cellsAlong(across, step()) && rows <= cellsAlong(up, step()) && nodeCount() <= kMaxNodes;
}

TagNode MeshRep::tagNodeAt(std::size_t index) const
{
    return index < tagNodes.size() ? tagNodes[index] : TagNode();
}

int MeshRep::build(int finish)
{
    const double across = cellsAlong(width(), step());
    const double up = cellsAlong(height(), step());
    // Compared as doubles, before the casts to int below, which an infinite or huge count would
    // not survive.
    if (across * up > static_cast<double>(kMaxNodes)) {
        TWarningDlg::ShowWarning(outOfMemoryTitle(meshKind), "Out of Memory", 1);
        return 0;
    }
    const int newColumns = static_cast<int>(across);
    const int newRows = static_cast<int>(up);
    // A rebuild at the same size keeps the nodes with their tags and weights. Another size clears
    // them, as an index would then mean another cell.
    if (!built || newColumns != columns || newRows != rows) {
        tagNodes.clear();
        proxNodes.clear();
        userNodes.clear();
        path_.clear();
    }
    // The links change: a search starts again.
    restartSearch();
    columns = newColumns;
    rows = newRows;
    built = 1;
    allocateNodes();
    linkNodes(finish != 0);
    return 1;
}

// Only the vector of the mesh's kind is sized. resize keeps the nodes already there, so the cells
// read by load and those of an unchanged grid survive.
void MeshRep::allocateNodes()
{
    const auto count = static_cast<std::size_t>(nodeCount());
    switch (meshKind) {
    case kMaterialMesh: tagNodes.resize(count); break;
    case kProximityMesh: proxNodes.resize(count); break;
    case kUserMesh: userNodes.resize(count); break;
    default: break;
    }
}

// The index is not checked, so allocateNodes must have run. linkNodes turns other kinds away
// before the default case could serve them from tagNodes.
MeshNode& MeshRep::nodeAt(std::size_t index)
{
    switch (meshKind) {
    case kProximityMesh: return proxNodes[index];
    case kUserMesh: return userNodes[index];
    default: return tagNodes[index];
    }
}

bool MeshRep::inGrid(MeshCellAt cell) const
{
    return built && cell.column >= 0 && cell.row >= 0 && cell.column < columns && cell.row < rows;
}

const MeshNode* MeshRep::node(MeshCellAt cell) const
{
    if (!inGrid(cell))
        return nullptr;
    // The size of the vector is checked as well, since columns and rows alone do not prove that it
    // has been filled.
    const std::size_t index = indexOf(cell);
    switch (meshKind) {
    case kMaterialMesh: return index < tagNodes.size() ? &tagNodes[index] : nullptr;
    case kProximityMesh: return index < proxNodes.size() ? &proxNodes[index] : nullptr;
    case kUserMesh: return index < userNodes.size() ? &userNodes[index] : nullptr;
    default: return nullptr;
    }
}

const TagNode* MeshRep::tagNode(MeshCellAt cell) const
{
    return meshKind == kMaterialMesh ? static_cast<const TagNode*>(node(cell)) : nullptr;
}

// Computes the links anew, whatever they held. A straight link into a wall stays, and the path
// search refuses the wall cell itself through walkable; only diagonals beside a wall are cut.
void MeshRep::linkNodes(bool cutAtWalls)
{
    if (meshKind != kMaterialMesh && meshKind != kProximityMesh && meshKind != kUserMesh)
        return;
    // A tag vector shorter than the grid counts as having no walls, so that the test below never
    // reads past its end.
    const bool tagged = cutAtWalls && meshKind == kMaterialMesh && tagNodes.size() >= static_cast<std::size_t>(nodeCount());
    // Only for cells inside the grid.
    const auto wall = [&](int column, int row) { return tagged && tagNodes[indexOf({column, row})].tag == kWallCell; };
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            std::uint8_t links = 0;
            for (const MeshStep& step : kMeshSteps) {
                const int toColumn = column + step.dx;
                const int toRow = row + step.dy;
                // Must come before the wall test: the two cells looked at there lie inside the
                // grid only when the target does.
                if (toColumn < 0 || toRow < 0 || toColumn >= columns || toRow >= rows)
                    continue;
                // The link from (2, 2) to (3, 3) is dropped when (3, 2) or (2, 3) is a wall, so
                // that a path does not cut its corner.
                if (step.diagonal() && (wall(toColumn, row) || wall(column, toRow)))
                    continue;
                links |= step.link;
            }
            nodeAt(indexOf({column, row})).links = links;
        }
}

void MeshRep::clearPathData()
{
    for (TagNode& node : tagNodes)
        node.pathData = 0;
    for (ProxNode& node : proxNodes)
        node.proximity = 0;
    dropPath();
}

// kind is a tag, which frees only the nodes carrying it, or one of two special values: 0 frees
// every node and keeps the weights, 1112 also sets each weight to 10.
void MeshRep::resetNodes(int kind)
{
    if (meshKind != kMaterialMesh)
        return;
    const bool every = kind == kEveryNode || kind == kEveryNodeAndWeight;
    for (TagNode& node : tagNodes) {
        if (every || node.tag == kind) {
            node.pathData = 0;
            node.tag = kFreeCell;
        }
        if (kind == kEveryNodeAndWeight)
            node.weight = kDefaultWeight;
    }
    dropPath();
    if (MainApp)
        MainApp->repaintAll();
}

bool MeshRep::cellOf(const WCoord& at, MeshCellAt& cell) const
{
    // The counts must be at least 1 for the clamp below. cell is written only when the answer is
    // true.
    if (!built || columns <= 0 || rows <= 0 || !holds(at))
        return false;
    const double left = std::min(lowerLeft.x, upperRight.x);
    const double bottom = std::min(lowerLeft.y, upperRight.y);
    const double w = std::fabs(width());
    const double h = std::fabs(height());
    const auto along = [](double offset, double side, int count) {
        // Offset 37 on a side of 100 with 10 cells gives 3.7, so cell 3. The far edge, offset 100,
        // gives 10 and is clamped to 9.
        const int index = side > 0.0 ? static_cast<int>(offset / side * count) : 0;
        return std::clamp(index, 0, count - 1);
    };
    cell = {along(at.x - left, w, columns), along(at.y - bottom, h, rows)};
    return true;
}

int MeshRep::setCell(MeshCellAt cell, int tag, int weight)
{
    const TagNode* known = tagNode(cell);
    const bool tagKnown = tag == kFreeCell || tag == kCoatCell || tag == kWallCell;
    // The weight is checked as an int, since the cast below would wrap a larger one: 40000 would
    // become -25536.
    if (!known || !tagKnown || weight < 0 || weight > INT16_MAX)
        return 0;
    TagNode& node = tagNodes[indexOf(cell)];
    node.tag = tag;
    node.weight = static_cast<std::int16_t>(weight);
    restartSearch();
    return 1;
}

int MeshRep::editCell(const WCoord& at, int mode)
{
    MeshCellAt cell;
    const TagNode* node = cellOf(at, cell) ? tagNode(cell) : nullptr;
    if (!node)
        return 0;
    TagNode& edited = tagNodes[indexOf(cell)];
    restartSearch();
    // A wall or coat keeps the cell's weight, while modes 1 and 4 free the cell with weight 10 or
    // 1. For another mode the cell stays as it is, and the 0 keeps MeshMgr from marking the
    // database modified.
    switch (mode) {
    case 1: edited.tag = kFreeCell; edited.weight = kDefaultWeight; return 1;
    case 2: edited.tag = kWallCell; return 1;
    case 3: edited.tag = kCoatCell; return 1;
    case 4: edited.tag = kFreeCell; edited.weight = 1; return 1;
    default: return 0;
    }
}

BaseObj* MeshRep::clone()
{
    auto* copy = new MeshRep(name, meshKind);
    copyTo(copy);
    copy->copyMesh(*this);
    return copy;
}

void MeshRep::clear()
{
    if (!destroying) {
        tagNodes.clear();
        proxNodes.clear();
        userNodes.clear();
        dropPath();
        columns = rows = 0;
        built = 0;
    }
    UnbuiltObj::clear();
}

// Path, search and manager are left out: a search refers to its own mesh, and MeshMgr::add sets
// the manager. A new setting of the mesh has to be added here as well as in save and load.
void MeshRep::copyMesh(const MeshRep& other)
{
    meshKind = other.meshKind;
    resolution = other.resolution;
    lowerLeft = other.lowerLeft;
    upperRight = other.upperRight;
    hideInMap = other.hideInMap;
    hideAtRunTime = other.hideAtRunTime;
    seeGrid = other.seeGrid;
    wallCoat = other.wallCoat;
    autoWall = other.autoWall;
    other.costCode.copyTo(&costCode);
    built = other.built;
    columns = other.columns;
    rows = other.rows;
    tagNodes = other.tagNodes;
    proxNodes = other.proxNodes;
    userNodes = other.userNodes;
}

int MeshRep::exportTo(const char* path)
{
    return writeExchangeFile(exchangePath(path, "msh"), kType, [this](FILE* out) { save(out); });
}

int MeshRep::importFrom(const char* path)
{
    // The file is read into a mesh of its own, so a failed read leaves this one as it was.
    MeshRep fresh;
    // Lets load measure the grid against the terrain of this mesh.
    fresh.manager = manager;
    if (!readExchangeFile(path, "msh", kType, [&](FILE* in, int version) { return fresh.load(in, version); }))
        return 0;
    const int ownId = id;
    fresh.copyTo(this);
    copyMesh(fresh);
    // The mesh keeps its own id across the copy, so that MeshMgr::takeRuntimeData, which looks
    // meshes up by id, still finds it.
    id = ownId;
    isNew = 0;
    return 1;
}
