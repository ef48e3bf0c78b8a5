#pragma once

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "model/entities/PlotBox.h"
#include "model/entities/PlotList.h"

class CurvesRep;

// One point of a curve: its values and its place in the open plot.
struct PDot {
    float x = 0.0f;
    float y = 0.0f;
    int sx = 0;
    int sy = 0;
    int selected = 0;
};

// One curve y = f(x) of a family, for one Z value; its points are kept sorted by sx.
class PlotRep {
public:
    explicit PlotRep(float z = 0.0f, CurvesRep* owner = nullptr) : z(z), owner(owner) {}

    // Every point by a screen delta, clamped into the plot area, with the values there.
    void move(int dx, int dy);
    // The first selected point takes the screen place (clamped into the plot area) and the
    // values there; the points are sorted again.
    void moveSelectedPoint(int x, int y);
    // The first point within 5 of (x, y) becomes the only selected one; with mode 1113 the
    // curve itself when a segment passes within 5; else null.
    PlotRep* pointAt(int x, int y, int mode);
    // Selects the points strictly inside; how many.
    int selectInRect(int x1, int y1, int x2, int y2);
    void unselect();
    PDot* selectedDot();
    void sortPoints();
    void save(FILE* file) const;
    // 0, logged, when the count or a line is broken.
    int load(FILE* file);
    void draw(Canvas* canvas);

    int colour = 0;
    float z = 0.0f;
    std::vector<PDot> points;
    int selected = 0;
    CurvesRep* owner = nullptr;  // not owned
};

// How values of a family map to the pixels of its open plot, which runs from x 20 to W - 20
// and from y 20 to H - 40 of the diagram pane. An axis without extent, a pane too small for the
// margins or values that are not finite make the mapping invalid: nothing is drawn or mapped.
struct PlotMapping {
    float xmin, xmax, ymin, ymax;
    int width, height;
    int offsetX, offsetY;

    bool valid() const;
    int screenX(float x) const;
    int screenY(float y) const;
    // The place clamped into the plot area, and the values there.
    void toValues(int& sx, int& sy, float& x, float& y) const;
    // The values at a place, inside the plot area or not.
    void valuesAt(int sx, int sy, float& x, float& y) const;
};

// The values of a grid from low (excluded) to high by step; none for a step that is not
// positive and finite or that would take too many lines.
template <class Line>
void forGrid(float low, float high, float step, Line line)
{
    constexpr double kMostGridLines = 100000;
    if (!(step > 0.0f) || !std::isfinite(step) || (high - low) / step > kMostGridLines)
        return;
    for (int i = 1;; ++i) {
        const float v = low + static_cast<float>(i) * step;
        if (!(v <= high))
            break;
        line(v);
    }
}

// A table of y = f(x) curves, one per Z value, of a graph: a box in the graph diagram that
// opens into its plot.
class CurvesRep final : public PlotBox {
public:
    static constexpr int kType = 42;
    static constexpr int kCurveType = 47;
    enum Constraint { kSingle = 0, kMultiple = 1 };

    CurvesRep(int x, int y, const char* name);
    // A copy of every field and curve, with id -1.
    CurvesRep(const CurvesRep& other);

    PlotRep* findCurve(float z);
    // A new black curve of that Z, the only one selected; 0 when a curve has that Z.
    int newCurve(float z);
    // The curve appended, the only one selected.
    PlotRep* addPlot(std::unique_ptr<PlotRep> curve);
    int deleteCurve(float z);
    PlotRep* getSelectedPlot();
    PDot* getSelectedDot();
    // The curve edits go to (type 47): the selected one, or with Single the first.
    PlotRep* curveInUse();
    void unselectCurves();
    void updateScreen();
    void addCurvePoint(int x, int y);
    void moveOrAddPoint(int x, int y);
    void shiftSelectedCurve(int dx, int dy);
    // Deletes the selected points of the curve in use (0), else that curve (the number of its
    // points); 0 without one.
    int deleteSelection();
    // The ".crv" file: exported into the shared folder, a bare name imported from the graphs
    // folder of the data folder.
    int exportFile(const char* path);
    int importFile(const char* path);
    PlotMapping mapping() const;

    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    CurvesRep* clone() override { return new CurvesRep(*this); }
    void draw(Canvas* canvas, int mode) override;
    Base* getSelected() override { return getSelectedOfType(kType); }
    Base* getSelectedOfType(int filter) override;
    void resetModified() override;
    void unlinkOwners() override;
    // Sorts the curves by Z.
    int relink();
    void relink(GfxObjList*) override { relink(); }
    const char* checkErrors() override;
    void generate(FILE* out, int pass) override;
    void unselect() override;
    void defaultSize() override;

    std::vector<std::unique_ptr<PlotRep>> curves;
    int constraintType = kSingle;
    int outbound = 0;
    float outboundValue = 0.0f;
    int open = 0;
    int viewOffsetX = 0;
    int viewOffsetY = 0;

private:
    void drawPlot(Canvas* canvas);
    void drawAxes(Canvas* canvas, const PlotMapping& map);
    void drawGrid(Canvas* canvas, const PlotMapping& map);
};

// The curve families of a graph.
class CurvesList final : public PlotList<CurvesRep> {
public:
    CurvesList() : PlotList("CurvesList") {}

    // Every family closed, its curves unselected and placed again.
    void closeAll();
    void generate(FILE* out, int pass);
};
