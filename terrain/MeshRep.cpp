#include "terrain/MeshRep.h"

#include <algorithm>
#include <string>

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"
#include "terrain/TerrainFiles.h"

namespace {

// The shortest a cell can be written: "0 0" and a separator.
constexpr long kCellBytes = 4;

} // namespace

MeshRep::MeshRep(const char* name, int meshKind) : UnbuiltObj(kType, name), meshKind(meshKind) {}

const char* MeshRep::defaultCostCode()
{
    return "// This function is called with arguments:\n"
           "// (TagNode* f, TagNode* t, Entity* ent).\n"
           "// Must return an integer cost for moving f -> t\n"
           "\n"
           "  if (isDiagonal(f,t)) return f->getWeight()+2;\n"
           "  else return f->getWeight();\n";
}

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
            const MeshCell cell = cellAt(static_cast<long long>(row) * columns + column);
            std::fprintf(file, column == 0 ? "%d %d" : "\t%d %d", cell.tag, cell.weight);
        }
        std::fputc('\n', file);
    }
}

bool MeshRep::holds(const WCoord& at) const
{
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
    return hasCells() ? loadCells(file) : 1;
}

int MeshRep::loadCells(FILE* file)
{
    cells.clear();
    // A grid of that many cells must fit into what is left of the file.
    long long count = static_cast<long long>(columns) * rows;
    if (count > bytesLeft(file) / kCellBytes)
        return readFailure(file, "the cells of a mesh: the grid is larger than the file");
    cells.resize(static_cast<size_t>(count));
    for (MeshCell& cell : cells)
        if (loadNumbers(file, cell.tag, cell.weight) != 2)
            return readFailure(file, "a cell of a mesh");
    return 1;
}

MeshCell MeshRep::cellAt(long long index) const
{
    return index < static_cast<long long>(cells.size()) ? cells[static_cast<size_t>(index)] : MeshCell();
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
        cells.clear();
        columns = rows = 0;
        built = 0;
    }
    UnbuiltObj::clear();
}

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
    cells = other.cells;
}

int MeshRep::exportTo(const char* path)
{
    return writeExchangeFile(exchangePath(path, "msh"), kType, [this](FILE* out) { save(out); });
}

int MeshRep::importFrom(const char* path)
{
    MeshRep fresh;
    if (!readExchangeFile(path, "msh", kType, [&](FILE* in, int version) { return fresh.load(in, version); }))
        return 0;
    const int ownId = id;
    fresh.copyTo(this);
    copyMesh(fresh);
    id = ownId;
    isNew = 0;
    return 1;
}
