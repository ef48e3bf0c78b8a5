#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/BaseList.h"
#include "database/GfxObjList.h"
#include "viewers/Viewer.h"
#include "viewers/ViewerQt.h"
#include "workspace/InteractionState.h"

class Canvas;

// The viewers of a database, drawn as the viewers diagram. The active viewer is the first
// enabled one that works on its own; generation and launching ask which kind it is. With a
// folder the list lives in its own file "viewers.db"; without one inline.
class ViewerList final : public BaseList {
public:
    static constexpr const char* kFileName = "viewers.db";

    ViewerList();
    ~ViewerList() override;

    const char* what() const { return "the viewers"; }
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &members; }

    // No item, unlocked, the reserved word 0.
    void clear();
    // A new item of the kind at (x, y), added and enabled; null for a code outside the table.
    ViewerRep* newViewer(int x, int y, int kind);
    // Gives the item an id and a name of its kind no member carries, files it and sorts the
    // list by name.
    ViewerRep* add(ViewerRep* item);
    // Takes a member out (MKEEP: alive) after the database forgot it; null is ignored.
    void remove(BaseObj* item, int mode = MDELETE);
    // "Empty" at (100, 100) without items, else every item, moved by the diagram's scroll.
    void draw(Canvas* canvas, int scale);
    void unselectAll() { members.unselectAll(); }
    // Every item's icon size again.
    void updateSizes();
    BaseObj* findById(int type, int id) { return members.findById(type, id); }
    void newIds() { members.newIds(); }

    // The first enabled item whose viewer is not subordinate, or null.
    ViewerRep* getActive();
    // The viewer of the first item of the kind, enabled or not, or null.
    Viewer* findKind(int kind);
    // Whether the active viewer is of the kind.
    int isConsole() { return activeIs(kConsoleViewer); }
    int isOpenGl() { return activeIs(kOpenGlViewer); }
    int isGEarth() { return activeIs(kGEarthViewer); }
    int isOSG() { return activeIs(kOsgViewer); }
    int isSTK() { return activeIs(kStkViewer); }
    int isDelta3D() { return activeIs(kDelta3DViewer); }
    int isGLStudio() { return activeIs(kGlStudioViewer); }
    int isQt() { return activeIs(kQtViewer); }
    int isOstravel() { return activeIs(kOstravelViewer); }
    int isWindowed();
    // Whether an enabled item of the kind exists.
    int hasTriton() { return hasEnabled(kTritonViewer); }
    int hasSilverLining() { return hasEnabled(kSilverLiningViewer); }
    int hasOstravel() { return hasEnabled(kOstravelViewer); }
    // Enables the viewer's item, disables the items it excludes and offers the runtime folder.
    void enable(Viewer* viewer);
    // The runtime folder that suits the active viewer (pool text valid until the next call), or
    // null.
    const char* runtimePathFor();
    // Asks to take runtimePathFor as the database's runtime folder when it differs.
    void askRuntimePath();

    // The lock word, the reserved word, the count and each item after its kind line.
    void save(FILE* file);
    // With a folder: the token here and the list into its file the safe way; a failure joins the
    // database's save problems. Without one: the list here. False when the file was not written.
    bool saveFile(FILE* file, const char* folder);
    // The counterpart of save; 0, logged with the place, for a broken list (none is kept).
    int load(FILE* file, int version);
    // The counterpart of saveFile; a missing list file leaves the list empty.
    int loadFile(FILE* file, int version, const char* folder);
    const char* checkWarnings() { return nullptr; }
    // The viewers' check before generation: a Console offered when there is no item.
    const char* checkErrors();

    // The kind of viewer that the next placement makes, as the pressed viewer button chose it.
    int32_t nextKind = 0;

    // Whether the active viewer draws with OpenGL: an OpenGL or Ostravel viewer.
    int isOpenGlView();
    int isVegaPrime() { return activeIs(kVegaPrimeViewer); }
    // The ACF file of the active VegaPrime viewer; "" without one.
    const char* acfFile();
    // The viewer of the first item of the kind (2 OpenGL), enabled or not, or null.
    Viewer* getOfKind(int kind) { return findKind(kind); }
    // Every enabled item writes its lines of the pass into the file, in list order.
    void generate(FILE* file, int pass);
    // The same lines as a text.
    std::string passText(int pass);
    // The units the enabled viewers compile into the simulation.
    std::vector<ViewerUnit> buildUnits();
    // The compile defines of the viewer tests that hold, in the makefile's order ("_VConsole").
    std::vector<const char*> defineWords();

    int32_t reserved = 0;
    GfxObjList members;

private:
    int activeIs(int kind);
    int hasEnabled(int kind);
    ViewerRep* itemOf(const Viewer* viewer);
};

// The viewer list of the open database, published after each open; null while there is none.
inline ViewerList*& currentViewers = workspace.currentViewer;
