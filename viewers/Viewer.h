#pragma once

// The outside display programs a simulation drives. A ViewerRep is the item of the viewers
// diagram; the Viewer it owns is the kind object, which carries the kind's source files and
// settings and takes part in generation.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/CodeItem.h"
#include "database/NoPointObj.h"

class Canvas;
class Viewer;
class ViewerRep;

inline constexpr int kViewerType = 65;
inline constexpr int kViewerPathSize = 256;
// The generation passes of the build script's compile step and of the start script.
inline constexpr int kViewerBuildPass = 114;
inline constexpr int kViewerLaunchPass = 115;

enum ViewerKindCode : int32_t {
    kConsoleViewer = 0,
    kUserViewer = 1,
    kOpenGlViewer = 2,
    kVegaPrimeViewer = 3,
    kGEarthViewer = 4,
    kOsgViewer = 5,
    kStkViewer = 6,
    kDelta3DViewer = 7,
    kGlStudioViewer = 9,
    kTritonViewer = 10,
    kQtViewer = 11,
    kOstravelViewer = 12,
    kSilverLiningViewer = 13,
};

// A row of the kind table: the code, its name (shown, the base of default item names and the
// word of its runtime folder), the class made for it and whether its record can be read. A kind
// whose class is not built yet is made as a plain Viewer of its code, and a record of it, whose
// own fields no class can read, is refused.
struct ViewerKind {
    int32_t code;
    const char* name;
    Viewer* (*make)(ViewerRep* owner);
};

// A file of a viewer compiled into the simulation: its path and its object's name without ".o".
struct ViewerUnit {
    std::string path;
    std::string object;
};

// The row of a code, null for a code outside the table (8, negative, above 13).
const ViewerKind* viewerKind(int code);
// A new kind object of the code owned by owner; null for a code outside the table.
Viewer* makeViewer(int code, ViewerRep* owner);

class Viewer {
public:
    Viewer(int32_t kindCode, ViewerRep* holder) : kind(kindCode), owner(holder) {}
    virtual ~Viewer() = default;
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // The kind, the description, the source and the files into other; other keeps its owner.
    virtual void copyTo(Viewer* other) const;
    // The kind line, the source token, the description block, the count and the file tokens.
    virtual void save(FILE* file);
    // The record after the kind line; the files from version 164. 0 when it is broken (logged).
    virtual int load(FILE* file, int version);
    // The build rules of the viewer's units for the makefile passes 78, 79 and 80.
    virtual void generate(FILE* file, int pass);
    // The "Start" marker beside an enabled owner.
    virtual void draw(Canvas* canvas, float scale);
    virtual void forget(Base*) {}
    virtual void runStart() {}
    virtual void runStop() {}
    // The error of the check before generation, or null.
    virtual const char* check();
    virtual const char* defineText() { return ""; }
    virtual int isWindowed() { return 0; }
    virtual int isSubordinate() { return 0; }

    // The path with '\\' turned into '/' stands once, at the end; equal paths are found in any
    // case.
    void addFile(const char* path);
    void removeFile(const char* path);
    // The source, then the files, each whose object g++ builds; resource scripts are left out.
    virtual std::vector<ViewerUnit> buildUnits() const;

    int32_t kind;
    CodeItem description;
    ViewerRep* owner;
    char sourceFile[kViewerPathSize] = "";
    std::vector<std::string> files;
};

// An item of the viewers diagram, centred on (x, y), drawn as the on or off icon.
class ViewerRep final : public NoPointObj {
public:
    static constexpr int kType = kViewerType;

    // A disabled item of the kind at (x, y); its viewer is null for a code outside the table,
    // which the callers refuse.
    ViewerRep(int x, int y, int32_t kindCode);
    // A copy of source (none: an empty item without viewer, for the readers).
    explicit ViewerRep(const ViewerRep* source);
    ViewerRep(const ViewerRep&) = delete;
    ViewerRep& operator=(const ViewerRep&) = delete;
    ~ViewerRep() override;

    // A new item of the code, null (logged with the place) for a code outside the table.
    static ViewerRep* create(int32_t kindCode, FILE* file);

    void clear() override;
    // The viewer record, "%d\t%d\t%d\t%d\t%d\n" x, y, width, height, enabled, the object record.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    ViewerRep* clone() override;
    // The mode is the scale.
    void draw(Canvas* canvas, int mode) override { draw(canvas, static_cast<float>(mode)); }
    void draw(Canvas* canvas, float scale);
    void anchorPoint(int handle, CanvasPoint* out) override;
    void forget(Base* object) override;
    const char* checkErrors() override;
    // Pass 45: the viewer's define block and "\n"; every pass: the viewer's generate.
    void generate(FILE* file, int pass) override;
    void runStart() override;
    // The simulation stops.
    void runDetach() override;
    void fade() override { rtHighlight = 0; }
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    int isEnabled() override { return enabled; }
    int isDisabled() override { return enabled == 0 ? 1 : 0; }
    const char* defaultCallback() override { return ""; }
    const char* defaultCondition() override { return ""; }
    const char* defaultLocalData() override { return ""; }

    // The corner 1 (top-left) to 4 (bottom-left) within 10 pixels of the point, else -1.
    int cornerAt(int px, int py) const;
    // The name of the viewer's kind, "???" outside the table.
    const char* kindName() const;
    // width 100, height 60 and the icon's halves.
    void initSize();
    void fitIcon();
    // This item's every part into other; other gets a new viewer of the kind with the common
    // fields copied and id -1.
    void copyInto(ViewerRep* other) const;

    Viewer* viewer = nullptr;
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 100;
    int16_t height = 60;
    int16_t enabled = 0;
    int16_t rtHighlight = 0;
    int16_t halfWidth = 0;
    int16_t halfHeight = 0;

private:
    void drawIcon(Canvas* canvas);
    int penColour();
};
