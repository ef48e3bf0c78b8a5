#pragma once

// What the mesh dialog does, without its window: the controls' texts and states as fields, and
// the actions on the dialog's current mesh that its buttons run.

#include <string>

class MeshRep;

// The controls of the mesh dialog.
struct MeshFields {
    int typeRow = -1;  // 0 "Material", 1 "Proximity", 2 "User Data"; -1 no row
    std::string name;
    std::string sampling;
    std::string autoWall;
    std::string wallCoat;
    bool hideAtDesign = false;
    bool hideAtRuntime = false;
    bool locked = false;
    bool seeGrid = false;
    std::string costCode;
    std::string description;

    std::string sizeText;
    std::string cellsText;
    bool createEnabled = true;
    bool okEnabled = false;
    bool hideAtRuntimeEnabled = true;
    bool wallsEnabled = true;
    // A store found the mesh still new: the General page shows with the name selected.
    bool nameWanted = false;
};

class MeshEditor {
public:
    static constexpr int kHelpContext = 4733;

    // The mesh the dialog edits; null for none. Only the dialog's callers set it; the map's
    // presses change the workspace's current mesh, never this one.
    static MeshRep* current();
    static void setCurrent(MeshRep* mesh);
    // The mesh leaves its manager or is deleted: the dialog edits none.
    static void forget(const MeshRep* mesh);

    // The controls from the current mesh.
    void fill();
    // The controls into the current mesh.
    void store();
    // The fill of a showing, OK off for a locked mesh, the accepted flag 0.
    void activate();
    // "Mesh Property Window (<id>)".
    std::string caption() const;
    // The size texts for the typed resolution, nothing stored.
    void previewSize();

    void create();
    void resample();
    void clearAll();
    void deleteGrid();
    // The type row chosen by the user.
    void changeType(int row);
    void applyWalls();
    // Whether the dialog closes; the accepted flag tells how.
    bool ok();
    bool cancel();
    void hideAtDesignClicked();
    void lockedClicked();

    // The data folder's shared folder, where export and import start.
    static std::string sharedFolder();
    // The chosen file's base name, as "<name>.msh" in the shared folder.
    void exportTo(const char* chosen);
    void importFrom(const char* chosen);

    MeshFields fields;
    // 1 after OK succeeded, 0 after Cancel or a refused OK.
    int accepted = 0;

private:
    // The size texts of a grid that has cells.
    void showGridSize(const MeshRep& mesh);
    void showGridState(const MeshRep& mesh);
    // Frees the grid; the description stays.
    void freeGrid(MeshRep& mesh);
    // A fresh grid at the stored resolution, nodes reset; a refused build leaves none.
    void buildGrid(MeshRep& mesh);
    // The "Unknown Type" warning when no type row is chosen.
    bool typeChosen() const;
};
