#pragma once

// The "3D World" page of the terrain dialog on plain fields: the 3-D database the 3-D editor
// shows, whether it loads at start, the offsets that place it and the scenario's objects, its
// internal coordinate system, and its bounding box, which the installation's bounding-box tool
// measures, shown in one of three coordinate forms.

#include <array>
#include <string>

class Draw;
class Editor3D;
class ScnRep;
class TerrainRep;

struct World3DFields {
    std::string file;
    bool showAtStart = false;
    // The internal system: -1 for "Choose...", else XYZ, ECEF, Lat-Lon, UTM.
    int internal = -1;
    std::string zone;
    std::string hemisphere;
    // The zone and hemisphere fields with their labels.
    bool utmEnabled = false;
    std::array<std::string, 3> terrainOffset;
    std::array<std::string, 3> objectsOffset;
    // The query's system and its labels: bottom-left, centre and top-right, x, y and z each.
    int system = 0;
    std::array<std::array<std::string, 3>, 3> query;
};

class World3DPage {
public:
    enum System { kXY, kLatLon, kLLDecimal };
    enum Corner { kBottomLeft, kCentre, kTopRight };
    static constexpr int kUtm = 3;
    // The 3-D editor's code that loads its database again.
    static constexpr int kReload = 16;
    static constexpr double kToolSeconds = 30.0;
    static constexpr const char* kFilter = "OSG File (*.osg *.ive *.flt *.obj)";

    // The file and the show box, as the dialog shows itself.
    void show(const Editor3D& world);
    // The show box, the internal system with its zone and hemisphere, and the offsets.
    void load(const Editor3D& world);
    // The fields into the record, the objects offset taking the terrain offset's system; the
    // file is left alone.
    void store(Editor3D& world) const;
    // The zone and hemisphere are usable with "UTM" only.
    void typeChanged(int index);
    // The box converted in place to the query's system and shown in it.
    void showQuery(Editor3D& world);

    // The chosen file becomes the record's, shown, and the 3-D editor loads it.
    void setFile(ScnRep& scenario, Draw* map, const std::string& path);
    // The 3-D editor loads its database again, when it is bound.
    static void reload(ScnRep& scenario, Draw* map);
    // No file; the 3-D editor told; the box back to the default position.
    void clear(ScnRep& scenario, Draw* map);
    // The box measured by the installation's bounding-box tool, then shown. A tool that fails,
    // outlives toolSeconds or writes anything but three lines of a word and three numbers
    // leaves the box at 0 (the zone and hemisphere kept).
    void recompute(Editor3D& world);

    // An offset's fields: the query's centre, or bottom-left, less the terrain's centre, or
    // lower-left corner, as the labels read.
    void mapCenter(bool objects, const TerrainRep& terrain);
    void mapCorner(bool objects, const TerrainRep& terrain);

    World3DFields fields;
    double toolSeconds = kToolSeconds;

private:
    void offsetFrom(bool objects, Corner corner, const double (&origin)[3]);
};
