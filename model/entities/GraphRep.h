#pragma once

#include <cstdio>
#include <memory>

#include "database/NoPointObj.h"
#include "model/entities/ChartRep.h"
#include "model/entities/CurvesRep.h"

// A graph: the curve families and charts of a simulation, drawn as boxes in its diagram (or,
// while a family is open, as that family's plot) and as an icon in the view of all graphs.
class GraphRep final : public NoPointObj {
public:
    static constexpr int kType = 41;
    static constexpr int kStartX = 100;
    static constexpr int kStartY = 100;

    explicit GraphRep(const char* name);
    // A copy with copies of every item (charts without points), 10 right and below, id -1.
    GraphRep(const GraphRep& other);
    ~GraphRep() override;

    // Sets the graph as the graph owner of itself and every item.
    void adoptItems();
    // A new family (42) or chart (80) at (x, y); null for another type.
    BaseObj* newItem(int type, int x, int y, const char* name);
    // Adds a family or chart to its list, named uniquely.
    void addItem(BaseObj* item);
    // Takes a family or chart out and deletes it; MKEEP leaves it alive.
    void delItem(BaseObj* item, int mode = MDELETE);
    CurvesRep* getOpenCurves();
    void refreshOpenCurves();
    void closeCurves() { curves.closeAll(); }
    // Every family closed and its curves unselected and placed again.
    void resetCurves() { closeCurves(); }
    int countSelected(int type);
    // The families (42), charts (80) or both (1112); null when none.
    std::unique_ptr<GfxObjList> getAll(int type);
    // The shared list of the families (42) or charts (80), refilled and sorted by name on each
    // call; not the caller's.
    GfxObjList* getObjList1(int type);
    int itemCount() const { return curves.count() + charts.count(); }

    int newId() override;
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint) override {}
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    GraphRep* clone() override { return new GraphRep(*this); }
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int, CanvasPoint* out) override { *out = {0, 0}; }
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    std::unique_ptr<KArray<Base>> getAllSelected() override;
    void resetModified() override;
    void relink(GfxObjList*) override {}
    void forget(Base* object) override;
    const char* checkErrors() override;
    void generate(FILE* out, int pass) override;
    Base* pointedByExcept(int x, int y, int mode, Base* ignored) override;
    Base* pointedByType(int x, int y, int mode, int filter) override;
    Base* pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored) override;
    void runDetach() override { charts.clearData(); }
    void unselect() override;
    BaseObj* findById(int filter, int objectId) override;
    BaseObj* find(int filter, const char* text) override;

    CurvesList curves;
    ChartList charts;
    int32_t x = kStartX;
    int32_t y = kStartY;
    int32_t reserved = 0;
};
