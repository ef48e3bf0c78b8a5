#pragma once

// A path-finding mesh of a scenario: a grid of nodes of the resolution's width over the area
// between its two corners, each node linked to its four neighbours and four diagonals. A material
// mesh keeps the tag and weight of each node of a built grid.

#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/WCoord.h"
#include "database/CodeItem.h"
#include "database/UnbuiltObj.h"
#include "terrain/Narrow.h"

class MeshMgr;
class TerrainRep;

// Mesh kinds.
enum : std::int32_t {
    kMaterialMesh = 1,
    kProximityMesh = 2,
    kUserMesh = 4,
};

// Cell tags of a material mesh.
enum : std::int32_t {
    kFreeCell = 1,
    kCoatCell = 2,
    kWallCell = 4,
};

// The eight links of a node, one bit each, counter-clockwise from east.
enum MeshLink : std::uint8_t {
    kLinkEast = 1,
    kLinkNorthEast = 2,
    kLinkNorth = 4,
    kLinkNorthWest = 8,
    kLinkWest = 16,
    kLinkSouthWest = 32,
    kLinkSouth = 64,
    kLinkSouthEast = 128,
};

struct MeshNode {
    std::uint8_t links = 0;
};

// A node of a material mesh: its tag, its 16-bit weight and its path data (1 on the kept path).
struct TagNode : MeshNode {
    std::int16_t weight = 10;
    std::int32_t tag = kFreeCell;
    std::int32_t pathData = 0;
};

// A node of a proximity mesh: what the proximity search left on it.
struct ProxNode : MeshNode {
    std::int32_t proximity = 0;
};

// A node of a user-data mesh: the simulation's value for it.
struct UserNode : MeshNode {
    std::int32_t userData = 0;
};

// A column and row of a grid.
struct MeshCellAt {
    int column = 0;
    int row = 0;
    friend bool operator==(const MeshCellAt&, const MeshCellAt&) = default;
};

// A mesh is no diagram object: the diagram operations do nothing.
class MeshRep final : public UnbuiltObj<MeshRep> {
public:
    static constexpr int kType = 59;

    explicit MeshRep(const char* name = nullptr, int meshKind = kMaterialMesh);
    ~MeshRep() override;

    // The default cost function of a mesh.
    static const char* defaultCostCode();

    // The Base record, then "%d\t%f\n" kind and resolution, the corners, the flags line, the cost
    // code, "%d\t%d\t%d\n" built, columns and rows, and for a built material mesh one line of
    // columns "%d %d" (tag, weight) per row.
    void save(FILE* file) override;
    // 0 when the record is broken, its cells larger than the file, or its grid more columns or
    // rows than the terrain's frame (without a terrain, the mesh's own area) holds at its
    // resolution (logged with the place); nothing is allocated for a refused grid.
    int load(FILE* file, int version) override;
    BaseObj* clone() override;
    // The cost function's declaration (0) and body (3) and the creation branches (43, 44, 116).
    void generate(FILE* out, int pass) override;
    // Frees the grid: no columns, rows or nodes, and the description emptied.
    void clear() override;

    // The most nodes a grid may have.
    static constexpr long long kMaxNodes = 16'777'216;
    // The finest resolution; a finer or non-finite one is taken as this.
    static constexpr float kFinestResolution = 0.1f;
    // Builds the grid of the mesh's kind: columns and rows from the width and height at the
    // resolution, half up and at least 1, every node linked to its eight neighbours. A grid of the
    // same size keeps its nodes. With finish the diagonals passing by a wall are cut. 0, with
    // "Out of Memory" and nothing changed, for a grid of more than kMaxNodes nodes.
    int build(int finish);
    // Clears every node's path data, the kept path and the search under way.
    void clearPathData();
    // Material meshes: every node of the tag (0 or 1112: every node) gets tag 1 and no path data;
    // with 1112 also weight 10. The map is redrawn.
    void resetNodes(int kind);
    // Material meshes: walls (tag 4) where the scenario's ground rises more than the auto-wall
    // height from a neighbouring cell.
    void buildWalls();
    // Material meshes: the coat cells are freed; then with a flag every wall is coated by the rings
    // of cells the wall coat reaches, else only free cells in the corner of two walls are coated.
    void markWalls(int flag);
    // The map mouse mode's tool between two world positions: the string mode (3) searches a path
    // from the start's cell to the end's and keeps its cells; the sight modes compute nothing.
    // A search starts only when a cell changes and one call expands at most kSearchSlice nodes;
    // the last path found is kept until the search ends. True while a search is under way.
    bool applyTool(const WCoord& start, const WCoord& end);
    // The search under way taken one slice further; true while it is still under way.
    bool continueSearch();
    // The most nodes one move's search expands.
    static constexpr long kSearchSlice = 10'000;
    // The cell edit of the grid edit mode (1 clear, 2 wall, 3 not walkable, 4 walkway) at a world
    // position; 0 outside the grid or for no such mode.
    int editCell(const WCoord& at, int mode);
    // Sets a material node's tag (1, 2 or 4) and weight (0 to 32767); 0 and nothing changed for a
    // cell outside the grid, another mesh kind or value.
    int setCell(MeshCellAt cell, int tag, int weight);
    // The cell holding a world position; false outside the grid.
    bool cellOf(const WCoord& at, MeshCellAt& cell) const;
    const TagNode* tagNode(MeshCellAt cell) const;
    const MeshNode* node(MeshCellAt cell) const;
    // The cheapest path between two cells of a material mesh, by the default cost (the weight
    // of the node left, 2 more on a diagonal), over the links and through no wall or coat cell:
    // its cells from start to end; empty for none.
    std::vector<MeshCellAt> findPath(MeshCellAt from, MeshCellAt to) const;
    // The cells of the last path found, from start to end; empty for none.
    const std::vector<MeshCellAt>& path() const { return path_; }

    float width() const { return narrowToFloat(upperRight.x - lowerLeft.x); }
    // Whether the flat position lies within the mesh's corners, edges included.
    bool holds(const WCoord& at) const;
    float height() const { return narrowToFloat(upperRight.y - lowerLeft.y); }

    // The exchange file "<folder>/<base>.msh", or "<data>/shared/<base>.msh" for a bare name,
    // headed "59\t490". importFrom reads a fresh mesh and takes it over only when it was read whole;
    // the mesh keeps its id.
    int exportTo(const char* path);
    int importFrom(const char* path);

    std::int32_t meshKind;
    float resolution = 10.0f;
    WCoord lowerLeft;
    WCoord upperRight;
    std::int32_t hideInMap = 0;
    std::int32_t hideAtRunTime = 0;
    std::int32_t seeGrid = 0;
    float wallCoat = 1.0f;
    float autoWall = 5.0f;
    CodeItem costCode;
    std::int32_t built = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    // rows x columns, row by row from the lower left corner, for a built mesh of the kind.
    std::vector<TagNode> tagNodes;
    std::vector<ProxNode> proxNodes;
    std::vector<UserNode> userNodes;
    // Not saved: 1 while the mesh's cells are edited on the map, and what a click on a cell makes
    // it (1 clear, 2 wall, 3 not walkable, 4 walkway).
    std::int32_t editState = 0;
    std::int32_t cellEditMode = 0;
    MeshMgr* manager = nullptr;

private:
    bool hasCells() const { return built && meshKind == kMaterialMesh; }
    // The resolution, the finest for a finer or non-finite one.
    double step() const { return resolution >= kFinestResolution ? resolution : kFinestResolution; }
    // The scenario's terrain through the manager; null for none.
    const TerrainRep* ground() const;
    // Whether the record's columns and rows fit the area load bounds them by.
    bool gridFits() const;
    long long nodeCount() const { return static_cast<long long>(columns) * rows; }
    std::size_t indexOf(MeshCellAt cell) const { return static_cast<std::size_t>(cell.row) * columns + cell.column; }
    bool inGrid(MeshCellAt cell) const;
    // A node of the grid; a free one where the grid holds fewer nodes than columns x rows.
    TagNode tagNodeAt(std::size_t index) const;
    // The node table of the kind sized to columns x rows.
    void allocateNodes();
    MeshNode& nodeAt(std::size_t index);
    // Every node linked to the neighbours inside the grid; with cutAtWalls no diagonal passing
    // by a wall.
    void linkNodes(bool cutAtWalls);
    int loadCells(FILE* file);
    // The mesh's own fields from other.
    void copyMesh(const MeshRep& other);

    // A path search between two cells, taken on slice by slice.
    class PathSearch;
    // No kept path and no search under way.
    void dropPath();
    // No search under way; the kept path stays shown.
    void restartSearch();

    std::vector<MeshCellAt> path_;
    std::unique_ptr<PathSearch> search_;
};
