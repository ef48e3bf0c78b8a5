#pragma once

// The OpenFlight layer's data: its records, one per OpenFlight database (".flt") with the values
// of the file's header and its faces as polygons of flat metres, and the ".opf" file that keeps
// a set of them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/WCoord.h"

class OpenFltDb;

struct OpenFltPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

using OpenFltPolygon = std::vector<OpenFltPoint>;

// What the header record (opcode 1) of an OpenFlight file gave a record.
struct OpenFltHeader {
    std::int32_t revision = 0;
    std::int8_t vertexUnits = 0;  // 0 m, 1 km, 4 ft, 5 in, 8 nautical miles
    std::int16_t projection = 0;
    double southWestX = 0.0;
    double southWestY = 0.0;
    double deltaX = 0.0;
    double deltaY = 0.0;
    double deltaZ = 0.0;
    double southWestLat = 0.0;
    double southWestLon = 0.0;
    double northEastLat = 0.0;
    double northEastLon = 0.0;
    double originLat = 0.0;
    double originLon = 0.0;
    double lambertUpperLat = 0.0;
    double lambertLowerLat = 0.0;
    double radius = 0.0;
    double ellipsoid = 0.0;  // the header's code: 0 WGS 1984 ... -1 user defined
    std::int16_t utmZone = 0;
    double majorAxis = 0.0;
    double minorAxis = 0.0;
};

// One record of the layer: one OpenFlight file.
class OpenFltLayer {
public:
    // When the record's database is movable: dx and dy added to every vertex, and the corners
    // worked out again; otherwise nothing.
    void move(float dx, float dy);
    // Applies the colour again and makes the drawing data again: each face's colour (by its mean
    // altitude from blue to red with auto colour) and the filled flag.
    void refresh();
    // The faces the record's LOD keeps: every lod-th.
    void reproject();
    // The packed colour and its three components.
    void setColor(int packed);
    // The corners of the polygons; z the lowest and highest altitude; (0, 0, 0) without any.
    void computeBounds();

    bool save(FILE* file) const;
    // false when the record is broken (logged with the place).
    bool load(FILE* file);

    std::string name;
    // The OpenFlight file the record was read from; empty for a record of an ".opf" file.
    std::string source;
    std::int32_t hidden = 0;
    std::int32_t filled = 0;
    std::int32_t lineSize = 1;
    std::int32_t boxOnly = 0;
    std::int32_t color = 0xFFFFFF;
    std::int32_t autoColor = 0;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    std::int32_t lod = 1;
    OpenFltHeader header;
    WCoord lowerLeft;
    WCoord upperRight;
    std::vector<OpenFltPolygon> polygons;

    // What the map draws: refresh makes the colours and flag, reproject the faces.
    struct FaceColour {
        float rgb[3];
    };
    std::vector<FaceColour> faceColours;
    bool drawFilled = false;
    std::vector<std::size_t> drawnFaces;

private:
    friend class OpenFltDb;
    const OpenFltDb* owner_ = nullptr;
};

// Reads an OpenFlight file's bytes into record: the header's values, and the faces' vertex lists
// as polygons in metres. false, with the reason, for a file that cannot be read whole; record may
// then be half filled.
bool readOpenFlt(std::string_view bytes, OpenFltLayer& record, std::string& reason);
// As readOpenFlt, on the bytes of the file at path.
bool readOpenFltFile(const std::string& path, OpenFltLayer& record, std::string& reason);

// The records of the layer, their corners and level of detail, and the ".opf" file.
class OpenFltDb {
public:
    static constexpr int kType = 74;

    OpenFltDb() = default;
    // A copy's records belong to the copy.
    OpenFltDb(const OpenFltDb& other);
    OpenFltDb& operator=(const OpenFltDb& other);
    ~OpenFltDb() = default;

    // Adds a record as the last one and works out the corners again. A record read from the same
    // file as one already there gives that one its header and polygons instead; the settings stay.
    OpenFltLayer& add(OpenFltLayer record);
    void clearRecords();
    // The corners of every record again.
    void computeBounds();

    // Writes the records to path (".opf" appended when missing) the safe way and takes the
    // written name; 0, with the name kept, when it could not be written (logged).
    int save(const char* path);
    // Reads an ".opf" file into a fresh set, which replaces the records only when it was read
    // whole; 0 otherwise (logged with the place).
    int read(const std::string& path);
    // With automatic LOD the LOD of the zoom; then every shown record's drawn faces again.
    void reproject(float zoom, int detail);
    // The LOD clamped to 1..100, stored and passed to every record, whose drawn faces follow.
    void setLod(int level);

    std::vector<OpenFltLayer> records;
    // The ".opf" file the set was read from or last written to; empty for none.
    std::string fileName;
    WCoord lowerLeft;
    WCoord upperRight;
    std::int32_t lod = 1;
    std::int32_t autoLod = 1;
    std::int32_t selectable = 1;
    std::int32_t movable = 0;

private:
    // The records taken as this set's, their drawing data made.
    void adoptRecords();
};
