#pragma once

// The road network of a scenario: its points and its roads, whose strips join two points each,
// with the navigation settings and the cost function. It is kept in the scenario's side file
// "<dir>/<name>/<scenario>.rds".

#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/Array.h"
#include "database/CodeItem.h"
#include "database/Root.h"
#include "terrain/RoadRep.h"

class Draw;
class ScnRep;
class TerrainRep;

class RoadMgr : public Root {
public:
    static constexpr int kType = 128;
    // How near, in map pixels, a press must come to a point or a strip to pick it.
    static constexpr float kPickDistance = 10.0f;

    explicit RoadMgr(ScnRep* owner = nullptr);
    ~RoadMgr() override;
    RoadMgr(const RoadMgr&) = delete;
    RoadMgr& operator=(const RoadMgr&) = delete;

    // What names the roads in messages.
    const char* what() const { return "the roads"; }

    // The default cost function of a network.
    static const char* defaultCostCode();

    // A new road of that name: null on success, else "Name the Road!" or "Already exist with
    // this name!".
    const char* addRoad(const char* roadName);
    // Appends the road to the network.
    void add(RoadRep* road);
    RoadPoint* addPoint(const WCoord& position);
    RoadRep* findRoad(const char* roadName) const;
    RoadRep* getSelected() const;
    void unselectAll();
    // Takes the road out of the network without deleting it, telling the road drawing first.
    // 1 when it was there.
    int detach(RoadRep* road);
    // Detaches and deletes the road, then refreshes the network.
    void removeRoad(RoadRep* road);
    // Deletes every road none of whose strips starts or ends inside the terrain's area, with the
    // progress window "Processing Roads..." when there are roads; then refreshes the network.
    void removeOutside(const TerrainRep& terrain);
    // With a change counted: rebuilds the simplified point list of every road not new or
    // modified, and counts no change any more.
    void applySettings();
    // A user's edit: counted for the next applySettings, and the database is modified.
    void countEdit();
    // The edit mode (0 none, 1 adding points, 2 moving a point). Mode 0 is refused, with a
    // warning, while the current road of the network has no strip; 1 when the mode is set.
    int setMode(int newMode);
    // The road that holds the strip deletes it (MKEEP: lets go of it alive); the network is
    // refreshed.
    void removeStrip(RoadStrip* strip, int mode = MDELETE);
    // Takes the point out of the network, deleting it (MKEEP: alive). A road that passes
    // through it joins its two strips there into one; a strip that ends at it otherwise is
    // deleted. The network is refreshed.
    void removePoint(RoadPoint* point, int mode = MDELETE);
    // Deletes every road and point, telling the road drawing first; counts a change.
    void clear() override;
    // Numbers the points from 0 and every road's strips from 1, rebuilds the roads' simplified
    // point lists and the path data.
    void refresh();
    // Links the points over the strips by their way, at the cost of the navigation mode; the
    // path kept for the drawing is dropped.
    void buildPaths();
    // The points of the cheapest path from one point to the other, both included, over the
    // data of the last buildPaths; empty when there is none.
    std::vector<RoadPoint*> findPath(const RoadPoint* from, const RoadPoint* to) const;
    // The point nearest the map place not farther than within metres, or null.
    RoadPoint* nearestPoint(const WCoord& place, double within) const;
    // Keeps, for the drawing, the path between the points nearest two map places.
    void keepPath(const WCoord& from, const WCoord& to);
    // Clears the roads' marks and counts, for every point, the strips that start or end there.
    void prepareGen();
    int newId() override;
    // The hits of the cost code and of every road's code and description, replaced when asked;
    // a hit in the cost code adds the network once to result.
    int findText(const char* search, const char* replacement, int replace, KArray<Root>* result);

    // "128\n", the settings line, the cost code, the points and the roads with their strips.
    void save(FILE* file) override;
    // 0 when the record is broken (logged with the place).
    int load(FILE* file, int version) override;

    // A network that holds nothing a missing file would not give back makes no file where there is none.
    void saveFile(const char* scenarioName, const char* dir, const char* name);
    // No point, no road and the settings and cost code a new network has.
    bool holdsNothing() const;
    // A missing or empty file leaves no road; 0 when the file cannot be read.
    int loadFile(const char* scenarioName, const char* dir, const char* name);
    // Appends the record to the run-time copy "<dir>/<name>.rt".
    void saveRT(const char* dir, const char* name);
    // The road cost function: its declaration for pass 0, its body for pass 3.
    void generate(FILE* out, int pass);
    // The roads tab's press at a map pixel (y up): the point within kPickDistance pixels, else
    // the strip, becomes the only selected item, together with its road (a point's first road);
    // the item is the answer; null, and nothing selected, for none. While the current road is
    // drawn (edit mode 1) it is the one selected and the answer.
    BaseObj* mouseDown(const TerrainRep& map, float x, float y);
    // A drag of the roads tab: the selected point of the selected road goes to the pixel's
    // place, else the selected road's points move by the step; the place is kept as the cursor.
    // While a road is drawn nothing moves.
    void mouseMove(const TerrainRep& map, float x, float y);
    // The roads tab's release: in edit mode 1 the pixel's place is added to the current road
    // of the network. The first place gives the road's pending first point, each next one a
    // point and a strip from the road's last point, taking the road's way. A place within the
    // node-finding distance of a point reuses it; a point of two roads becomes an intersection.
    void mouseUp(const TerrainRep& map, float x, float y);
    // The roads on the map are drawn by the road drawing; reprojecting needs nothing more.
    void draw(Draw* drawing);
    void reproject() {}

    DArray<RoadRep> roads;
    DArray<RoadPoint> points;
    ScnRep* scenario;
    std::int32_t mode = 0;           // 0 faster, 1 shorter, 2 faster avoiding traffic
    std::int32_t editMode = 0;       // 1 while the map adds points to the new road; not saved
    float nodeDistance = 150.0f;
    std::int32_t drawWays = 1;
    std::int32_t showSimplified = 0;
    std::int32_t simplification = 500;
    std::int32_t changeCount = 1;
    CodeItem costCode;
    WCoord cursor;                   // the last place of the road tools
    std::vector<RoadPoint*> keptPath; // the info line's path, for the drawing

private:
    struct Link {
        int to;
        double cost;
    };
    // The road being drawn: the current road when it belongs to this network.
    RoadRep* drawnRoad() const;
    // The number of roads with a strip that starts or ends at the point.
    int roadsThrough(const RoadPoint* point) const;
    // Tells the road drawing, with the map's drawing, of a change.
    void tellDrawing(void* data, int code) const;
    // Detaches and deletes the road, without refreshing.
    void deleteRoad(RoadRep* road);

    // The first road through the point, or null.
    RoadRep* roadThrough(const RoadPoint* point) const;
    void saveRoad(FILE* file, RoadRep* road);
    int loadRoad(FILE* file, int version);
    int loadStrip(FILE* file, int version, RoadRep* road);

    // The path data: the points by number, and the links leaving each point, from
    // linkStart_[i] to linkStart_[i + 1].
    std::vector<RoadPoint*> pathPoints_;
    std::vector<int> linkStart_;
    std::vector<Link> links_;
};
