#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/entities/PlotBox.h"
#include "model/entities/PlotList.h"

class Database;
class EntRep;

// One data point of a chart entry.
struct Coord2D {
    float x = 0.0f;
    float y = 0.0f;
};

// One entry of a chart: the entity whose data the simulation writes, or (entity null) a data
// file the user loaded by hand, which is never saved.
struct DataList {
    int entityId = 0;
    int shown = 1;
    EntRep* entity = nullptr;  // not owned
    std::vector<Coord2D> points;
};

// A run-time x/y plot of entities in a graph: a rounded box in the graph diagram.
class ChartRep final : public PlotBox {
public:
    static constexpr int kType = 80;
    static constexpr int kStopAtStop = 8;
    static constexpr int kStopAtExit = 9;

    ChartRep(int x, int y, const char* name);
    // A copy with the same entries, without their points, and id -1.
    ChartRep(const ChartRep& other);

    void addEntity(EntRep* entity);
    void removeEntity(EntRep* entity);
    // Resolves the entries by entity id; an entry whose entity is gone is dropped.
    void relinkEntities(Database& db);
    void clearData();
    // The file the simulation writes for an entry with an entity: "<scenario>_<id>_<chart>.cht"
    // in the current database's folder; "" without an entity, or when the name would leave
    // that folder.
    std::string dataFile(const DataList& entry) const;
    // The entry's points become the x and y of each line of the file holding three numbers;
    // other lines are skipped. A file that cannot be opened leaves no points.
    static void readData(DataList& entry, const std::string& path);
    // Reads the entry's own data file again.
    void reloadData(DataList& entry) const { readData(entry, dataFile(entry)); }
    // The ".cht" file of the path: its folder and base name, or the base name in the shared
    // folder of the data folder. 1 when written or read whole.
    int exportFile(const char* path);
    int importFile(const char* path);
    // The entries that follow an entity, which the record holds.
    int savedEntries() const;

    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    ChartRep* clone() override { return new ChartRep(*this); }
    void draw(Canvas* canvas, int mode) override;
    Base* getSelected() override { return getSelectedOfType(kType); }
    Base* getSelectedOfType(int filter) override;
    void resetModified() override;
    void forget(Base* object) override;
    const char* checkErrors() override { return nullptr; }
    void generate(FILE* out, int pass) override;
    void runDetach() override { clearData(); }
    void defaultSize() override;
    int isEnabled() override { return enabled; }
    int isDisabled() override { return !enabled; }

    std::vector<DataList> entries;
    int highPrecision = 1;
    int enabled = 1;
    int closeAt = kStopAtStop;
};

// The charts of a graph.
class ChartList final : public PlotList<ChartRep> {
public:
    ChartList() : PlotList("ChartList") {}

    // Every chart loses its run-time points.
    void clearData() { members.detachAll(); }
    void generate(FILE* out, int pass);
};
