#pragma once

// What the road network dialog does, without its window: the rows of the roads, the settings'
// texts as fields, and the actions on the current scenario's network that its buttons run.

#include <string>
#include <vector>

class RoadMgr;
class RoadRep;

// The controls of the road network dialog.
struct RoadNetFields {
    std::string points;
    std::vector<std::string> rows;
    int navigationRow = -1;   // -1 no row
    std::string findDistance;
    bool drawWays = false;
    bool showSimplified = false;
    std::string simplification;
    std::string costCode;
    // bt_del and bt_prop: a road is current.
    bool roadChosen = false;
};

class RoadNetEditor {
public:
    static constexpr int kHelpContext = 4899;

    // The current scenario's network, filled into the fields; false, and no network, without a
    // current scenario.
    bool fill();
    // The same for the points and the rows only, the settings fields kept.
    bool fillRows();
    // The settings fields into the network.
    void store();
    // Store, then the network rebuilds what depends on its settings and the map repaints.
    void apply();
    // The row clicked (-1 none): its road becomes the current road, selected, and the map
    // repaints.
    void select(int row);
    // Whether the rows no longer list the network's roads, in order: a road was deleted or made
    // elsewhere since the fill, or the scenario went away.
    bool stale() const;
    // Each asks first, acts on Yes and fills again: true when the rows were filled again. A
    // network no longer the current scenario's is filled again from the current one, and
    // without one the editor has no network and the dialog closes.
    bool deleteRoad();
    bool deleteAll();
    bool optimize();

    // The network the rows list; null before a fill or without a scenario.
    RoadMgr* network() const { return network_; }

    // "<name> [<n> strips] for <km> km - travel time <time>".
    static std::string rowText(const RoadRep& road);

    RoadNetFields fields;

private:
    // The network is still the current scenario's.
    bool current() const;

    RoadMgr* network_ = nullptr;
    // The road of each row, compared by address only: a deleted road is never touched.
    std::vector<const RoadRep*> rowRoads_;
};
