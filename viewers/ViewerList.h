#pragma once

// Not built yet: the database's list of outside viewers. It holds none and has no active
// viewer; the viewers subsystem replaces it.

#include <cstdint>
#include <cstdio>

#include "database/EmptySection.h"
#include "workspace/InteractionState.h"

// The kind object of a viewer.
class Viewer {
public:
    explicit Viewer(int viewerKind) : kind(viewerKind) {}
    virtual ~Viewer() = default;

    int32_t kind;
};

inline constexpr int kOstravelViewer = 12;

// The sister 3-D viewer, built as a Qt project in its build folder.
class VwrOstravel : public Viewer {
public:
    VwrOstravel() : Viewer(kOstravelViewer) {}

    char buildDir[256] = "";
};

// One viewer of the list; owns its kind object.
class ViewerRep {
public:
    explicit ViewerRep(Viewer* kindObject) : viewer(kindObject) {}
    ~ViewerRep() { delete viewer; }
    ViewerRep(const ViewerRep&) = delete;
    ViewerRep& operator=(const ViewerRep&) = delete;

    Viewer* viewer;
};

class ViewerList : public EmptyList {
public:
    ViewerList() : EmptyList("the viewers") {}

    // The form of the list in a template.
    void saveTemplate(FILE* file) const { EmptySection::save(file); }
    int loadTemplate(FILE* file, int) const { return EmptySection::load(file); }
    void layout() {}
    // A new viewer of the kind at (x, y) of the list page, added to the list: none is made yet.
    BaseObj* newViewer(int, int, int) { return nullptr; }

    // The kind of viewer that the next placement makes, as the pressed viewer button chose it.
    int32_t nextKind = 0;

    // The active viewer, or null.
    virtual ViewerRep* getActive();
    // 1 when the active viewer is the sister 3-D viewer.
    int isOstravel();
    // Kind tests of the active viewer: it draws with OpenGL; it is a VegaPrime viewer.
    int isOpenGlView() { return 0; }
    int isVegaPrime() { return 0; }
    // The ACF file of the active VegaPrime viewer.
    const char* acfFile() { return ""; }
    // The first viewer of the kind (2 OpenGL), enabled or not, or null.
    ViewerRep* getOfKind(int) { return nullptr; }
    // Every enabled viewer writes its lines of the pass into the file: none while the list
    // holds no viewer.
    void generate(FILE* file, int pass);
};

// The viewer list of the open database, published after each open; null while there is none.
inline ViewerList*& currentViewers = workspace.currentViewer;
