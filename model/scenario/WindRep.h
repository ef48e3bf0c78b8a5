#pragma once

// The wind objects of a scenario: wind areas (116), grids of cells over a rectangle of the map at
// several altitudes, and wind tubes (117), columns of cells at one point. Every cell holds the
// wind force (m/s), orientation (radians), temperature (°C) and pressure (Pa) at its place.
//
// WindRep.cpp: the cell, the common part and the building rules.
// WindArea.cpp, WindTube.cpp: the two kinds, with their records and their map geometry.

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/WCoord.h"
#include "database/CodeItem.h"
#include "database/NoPointObj.h"

class TerrainRep;
class WindMgr;

// One wind cell.
struct WindNode {
    WCoord position;
    float cellSize = 1000.0f;
    float orientation = 0.0f;
    float force = 0.0f;
    float temperature = 25.0f;
    float pressure = 101325.0f;
    // Map pixels, kept by the reprojection: the cell's point and the tip of its wind arrow.
    float screen[3] = {};
    float arrow[3] = {};

    // The values back to the defaults; the position stays.
    void setDefaults();
    // The position, "%f\t%f\t%f\n" size, orientation and force, "%f\t%f\n" temperature and
    // pressure. load reads the last line only from the version that has it.
    bool save(FILE* file) const;
    int load(FILE* file, int version);
    // The screen point from the terrain, and the arrow of pixelsPerMps pixels per m/s of force.
    void reproject(const TerrainRep& terrain, int pixelsPerMps);
};

// The common part of areas and tubes.
class WindRep : public NoPointObj {
public:
    // The building's answers.
    static constexpr int kBuilt = 0;
    static constexpr int kTooManyLayers = 1;
    static constexpr int kTooManyColumns = 2;
    static constexpr int kTooManyRows = 3;
    // No count of layers, columns, rows or nodes above this is built or read.
    static constexpr int kMaxCount = 1000;
    // No grid of more cells than this is built or read.
    static constexpr long long kMaxCells = 10000000;

    WindRep(int type, WindMgr* owner);

    // The world position moved by an offset, or set.
    virtual void translate(const WCoord& offset) = 0;
    virtual void setPosition(const WCoord& position) = 0;
    // The screen geometry from the manager's terrain.
    virtual void reproject() = 0;
    // Every cell's values back to the defaults.
    virtual void resetValues() = 0;
    virtual long long cellCount() const = 0;
    // The cells made again from the settings: kBuilt or the count that was too large.
    virtual int build() = 0;
    // Deletes every cell, closing first the window that holds them; the object stays.
    virtual void clearCells() = 0;
    // The cell the column window edits: an area's picked cell, a tube's lowest node; null for
    // none.
    virtual WindNode* columnCell() = 0;
    // The cells of the column of that cell, from the top down.
    virtual std::vector<WindNode*> column() = 0;

    // The pointer's map pixel as a world position, then setPosition.
    void drag(float px, float py);
    // Gives an object without an id a fresh one; 1.
    int ensureId();
    // The object's hit test on the map; null when missed.
    virtual WindRep* pointedBy(int px, int py) = 0;

    // Base's diagram operations: a wind is never on a diagram, and the map drawing belongs to
    // the map-drawing plug-in. Its creation branches are the manager's.
    using Base::translate;
    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    Base* pointedBy(int x, int y, int) override { return pointedBy(x, y); }
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    const char* conditionText() override { return nullptr; }
    void generate(FILE*, int) override {}
    // The lock is the object's flag: a wind has no file of its own.
    void toggleLock() override { Base::toggleLock(); }

    // The manager's terrain; null when the manager has no scenario.
    TerrainRep* terrain() const;
    // The standard atmosphere's pressure at an altitude (Pa), in 32-bit floats.
    static float standardPressure(float altitude);
    // The count of layers (or levels) between base and top, top adjusted to them; -1 above
    // kMaxCount.
    int layerCount();
    // The count of cells of a sampling along a length; -1 above kMaxCount or for a sampling not
    // above 0.
    static int cellsAlong(double length, float sampling);

    float top = 1000.0f;
    float base = 0.0f;
    std::int32_t hideInMap = 0;
    std::int32_t hideAtRuntime = 0;
    std::int32_t seeGrid = 1;
    float vertSampling = 1000.0f;
    float orientation = 0.0f;
    float force = 0.0f;
    float temperature = 25.0f;
    float pressure = 101325.0f;
    CodeItem codeSection;
    // The area's handles p0 to p7 and its top and base in pixels.
    float handles[8][2] = {};
    std::int32_t topPixels = 0;
    std::int32_t basePixels = 0;
    WindNode* selectedNode = nullptr;
    WindMgr* windMgr;

protected:
    // The values, sampling and flags of other; the cells are the kind's.
    void copyWindFields(const WindRep& other);
    // The object's pressure less the standard one at its base.
    float pressureOffset() const;
    // A node at an altitude with the object's values, its temperature and pressure for it.
    WindNode nodeAt(const WCoord& place, float altitude, float offset) const;
};

// One layer of an area's cells: rows x columns, row by row.
struct WindLayer {
    int rows = 0;
    int columns = 0;
    std::vector<WindNode> cells;

    WindNode& at(int row, int column) { return cells[static_cast<size_t>(row) * columns + column]; }
};

class WindArea final : public WindRep {
public:
    static constexpr int kType = 116;
    // Half the side of a handle's hit square, in pixels.
    static constexpr int kHandleReach = 10;

    WindArea(const WCoord& origin, int width, int height, WindMgr* owner);

    int build() override;
    void translate(const WCoord& offset) override;
    void setPosition(const WCoord& position) override;
    void reproject() override;
    void resetValues() override;
    long long cellCount() const override;
    void clearCells() override;
    WindNode* columnCell() override { return selectedNode; }
    std::vector<WindNode*> column() override;
    // Every cell deleted, the description and the picked cell cleared.
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    using WindRep::pointedBy;
    WindRep* pointedBy(int px, int py) override;
    BaseObj* clone() override;

    // The frame and handles from layer 0's grid.
    void updateScreenBox();
    // The cell of layer 0 under the pointer, which becomes the picked one; null for none.
    WindNode* pickNode(float px, float py);
    int columns() const { return layers.empty() ? 0 : layers.front().columns; }
    int rows() const { return layers.empty() ? 0 : layers.front().rows; }

    WCoord origin;
    std::int32_t width;
    std::int32_t height;
    float horzSampling;
    std::int32_t selectedRow = 0;
    std::int32_t selectedColumn = 0;
    std::vector<WindLayer> layers;

private:
    void clearPick();
    int loadCells(FILE* file, int version);
};

// The import of an outside wind text file into a wind object; no format is read yet: 0.
int importWindFile(WindRep& wind, const char* path);

class WindTube final : public WindRep {
public:
    static constexpr int kType = 117;
    // Half the side of the tube's hit square, in pixels.
    static constexpr int kReach = 50;

    WindTube(const WCoord& position, WindMgr* owner);

    int build() override;
    void translate(const WCoord& offset) override;
    void setPosition(const WCoord& position) override;
    void reproject() override;
    void resetValues() override;
    long long cellCount() const override { return static_cast<long long>(nodes.size()); }
    void clearCells() override;
    WindNode* columnCell() override { return nodes.empty() ? nullptr : &nodes.front(); }
    std::vector<WindNode*> column() override;
    // Closes the object's windows and deletes its nodes.
    void clear() override { clearCells(); }
    // The Root record only: lock flag and description are not kept.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    using WindRep::pointedBy;
    WindRep* pointedBy(int px, int py) override;
    BaseObj* clone() override;

    WCoord position;
    float radius = 500.0f;
    // Bottom first.
    std::vector<WindNode> nodes;
    // The screen point of the position.
    float screen[2] = {};
};
