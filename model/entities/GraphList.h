#pragma once

#include <cstdio>
#include <memory>

#include "database/BaseList.h"
#include "database/GfxObjList.h"

class Base;
class BaseObj;
class Canvas;
class GraphRep;

// The graphs of a database: it owns them, keeps their names unique and sorted, draws, hit-tests
// and moves their icons in the view of all graphs, and writes each graph inline or to its own
// "<name>.gph" beside the catalog.
class GraphList final : public BaseList {
public:
    GraphList();
    ~GraphList() override;

    // The graph with exactly the name; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &members; }

    const char* what() const { return "the graphs"; }
    // A fresh id for id -1, a free name (the list's next, else "Gph_<id>"), added once, sorted.
    GraphRep* add(GraphRep* graph);
    // A graph 100 below the lowest icon (at 150 in an empty list), at x 100, added.
    GraphRep* newGraph(const char* name);
    // The first graph holding an item of that type and id.
    GraphRep* findById(int type, int id);
    // The graph of that id.
    GraphRep* findGraphById(int id);
    GraphRep* getById(int id) { return findGraphById(id); }
    // The first item of that type and id held by a graph, or the graph itself.
    BaseObj* findObject(int type, int id);
    // Type 41: the graphs; another type: every graph's items of it; null when none.
    std::unique_ptr<GfxObjList> getAll(int type);
    // 0 when a graph bears the new name; else the graph of the old name takes it.
    int rename(const char* oldName, const char* newName);
    // Takes the graph out, has the database forget it and deletes it; MKEEP leaves it alive.
    void remove(BaseObj* graph, int mode = MDELETE);

    // The count, then per graph its record inline without folder, or its name with its own file
    // in folder. A graph whose file cannot be written, or could not be read on load, is reported
    // in the save's info and its file left as it is.
    void save(FILE* file, const char* folder);
    // Replaces the graphs with the section's; 0 when a record or an own file breaks off.
    int load(FILE* file, int version, const char* folder);
    void resetModified();
    void relink() { resetModified(); }
    const char* checkErrors() { return members.checkErrors(); }
    const char* checkWarnings() { return members.checkWarnings(); }
    void refreshOpenCurves();
    // Passes 0, 1 and 3 go to the graphs; pass 2 writes graph_tbl and the three factories.
    void generate(FILE* out, int pass);
    void unselectAll() { members.unselectAll(); }
    void newIds() { members.newIds(); }
    void updateMap() { refreshOpenCurves(); }
    void clear();

    // The view of all graphs, shifted by the view's scroll offset; "Empty" without graphs.
    void draw(Canvas* canvas);
    // The last graph whose icon, widened by 5, holds the point strictly; without a hit every
    // graph is unselected unless mode only tests (1118).
    Base* pointedBy(int x, int y, int mode);
    int selectInRect(int x1, int y1, int x2, int y2);
    int moveSelected(int dx, int dy);

    GfxObjList members{"GraphList"};  // owned

    // Opens the chart window (TChartProp) on the chart of that id, when a graph holds one.
    void popupChart(int chartId);

private:
    bool loadOwnFile(GraphRep* graph, const char* name, const char* folder);
    // Graphs whose file exists but could not be read on load: their files are never replaced.
    KArray<BaseObj> unreadFiles{"GraphList::unreadFiles"};
};
