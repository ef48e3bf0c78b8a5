#pragma once

// A path-finding mesh of a scenario: a grid of cells of the resolution's width over the area
// between its two corners. A material mesh keeps the tag and weight of each cell of a built grid.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/WCoord.h"
#include "database/CodeItem.h"
#include "database/UnbuiltObj.h"
#include "terrain/Narrow.h"

class MeshMgr;

// Mesh kinds.
enum : std::int32_t {
    kMaterialMesh = 1,
    kProximityMesh = 2,
    kUserMesh = 4,
};

// A cell of a material mesh: tag 1 free, 2 wall coat or 4 wall, and its weight.
struct MeshCell {
    std::int32_t tag = 1;
    std::int16_t weight = 10;
};

// A mesh is no diagram object: the diagram operations do nothing.
class MeshRep final : public UnbuiltObj<MeshRep> {
public:
    static constexpr int kType = 59;

    explicit MeshRep(const char* name = nullptr, int meshKind = kMaterialMesh);

    // The default cost function of a mesh.
    static const char* defaultCostCode();

    // The Base record, then "%d\t%f\n" kind and resolution, the corners, the flags line, the cost
    // code, "%d\t%d\t%d\n" built, columns and rows, and for a built material mesh one line of
    // columns "%d %d" (tag, weight) per row.
    void save(FILE* file) override;
    // 0 when the record is broken or its grid larger than the file (logged with the place).
    int load(FILE* file, int version) override;
    BaseObj* clone() override;
    // The cost function's declaration (0) and body (3) and the creation branches (43, 44, 116).
    void generate(FILE* out, int pass) override;
    // Frees the grid: no columns, rows or cells, and the description emptied.
    void clear() override;

    float width() const { return narrowToFloat(upperRight.x - lowerLeft.x); }
    // Whether the flat position lies within the mesh's corners, edges included.
    bool holds(const WCoord& at) const;
    float height() const { return narrowToFloat(upperRight.y - lowerLeft.y); }

    // The exchange file "<folder>/<base>.msh", or "<data>/shared/<base>.msh" for a bare name,
    // headed "59\t490". importFrom reads a fresh mesh and takes it over only when it was read whole;
    // the mesh keeps its id.
    int exportTo(const char* path);
    int importFrom(const char* path);

    // Not built yet: the walls of the mesh from the terrain, and the wall-securing pass over
    // every wall cell; neither changes the mesh.
    void buildWalls() {}
    void markWalls(int) {}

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
    std::vector<MeshCell> cells;   // rows x columns, row by row, for a built material mesh
    // Not saved: 1 while the mesh's cells are edited on the map, and what a click on a cell makes
    // it (1 clear, 2 wall, 3 not walkable, 4 walkway).
    std::int32_t editState = 0;
    std::int32_t cellEditMode = 0;
    MeshMgr* manager = nullptr;

private:
    bool hasCells() const { return built && meshKind == kMaterialMesh; }
    // A cell of the grid; a free cell where the grid holds fewer cells than columns x rows.
    MeshCell cellAt(long long index) const;
    int loadCells(FILE* file);
    // The mesh's own fields from other.
    void copyMesh(const MeshRep& other);
};
