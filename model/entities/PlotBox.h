#pragma once

// What a chart and a curve family share: their axes, their box in the graph diagram (drawn,
// hit, moved and resized alike), the name check against the other items of their graph, and
// the names of their exchange files.

#include <cstdio>
#include <functional>
#include <string>

#include "database/SimpleObj.h"

class Canvas;
struct SharedBitmap;

// One axis of a plot.
struct PlotAxis {
    float min = 0.0f;
    float max = 100.0f;
    float step = 10.0f;
    char units[80] = "";

    // "%f\t%f\t%f\n" with min, max and step, then the units token.
    void save(FILE* file) const;
    // 0, logged, when the line or the token is missing.
    int load(FILE* file);
};

class PlotBox : public SimpleObj {
public:
    // The icon's picture size, which the box centres.
    static constexpr int kIconWidth = 90;
    static constexpr int kIconHeight = 62;

    PlotBox(int type, int x, int y, const char* name);

    // With check, another item of the kind in the graph with that name refuses it ("Rename
    // Error"); else Base::rename.
    int rename(const char* text, int check) override;
    // Without a handle the box is centred on the point; a corner handle resizes it, never below
    // 5 by 5. A locked box stays.
    void moveTo(CanvasPoint point) override;
    // The box, else a corner handle under the point (kept as the active handle).
    Base* pointedBy(int x, int y, int mode) override;
    int relink();
    void relink(GfxObjList*) override { relink(); }
    void unselect() override { select(0); }
    int kindOperation() override { return 0; }

    static bool isResizeCorner(int handle);

    PlotAxis xAxis;
    PlotAxis yAxis;
    PlotAxis zAxis;

protected:
    // The box, object record and axes of other, with id -1.
    void copyPlotFrom(const PlotBox& other);
    // The box with its name, handles, icon and lock: a rounded rectangle for a chart, a plain
    // one for a family, filled with fill.
    void drawBox(Canvas* canvas, float zoom, int fill, bool rounded, const SharedBitmap& icon);
    void saveAxes(FILE* file) const;
    int loadAxes(FILE* file);
};

// The file an export or import names: the path's folder and base name with the extension,
// or the base name in the data folder's bareFolder ("shared", "graphs").
std::string plotFilePath(const char* path, const char* ext, const char* bareFolder);

// Writes "%d\t%d\n" with the type and the format version, then the object's record, the safe
// way; an existing file is replaced only when the user answers yes to "Overwrite existing
// file: " with its name. 1 when written.
int exportPlotFile(BaseObj* object, const std::string& path);
// The same with the header's first number and the record given.
int exportRecordFile(int headerId, const std::string& path, const std::function<void(FILE*)>& record);

// Reads a file of the object's type into scratch first, then, only when the whole file reads,
// into target, which gets a fresh id. 1 on success; 0 leaves target as it was.
int importPlotFile(BaseObj* target, BaseObj* scratch, const std::string& path);
