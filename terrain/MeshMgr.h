#pragma once

// The path-finding meshes of a scenario, in three lists by kind: material, proximity and user
// meshes. They are kept in the scenario's side file "<dir>/<name>/<scenario>.msh".

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Array.h"
#include "terrain/MeshRep.h"
#include "workspace/InteractionState.h"

class Draw;
class ScnRep;

// The mesh the mesh dialog and the map tools work on; null for none.
inline MeshRep*& currentMesh = workspace.currentMesh;

class MeshMgr {
public:
    static constexpr int kType = 130;
    // The map tool that draws a new mesh.
    static constexpr int kMeshTool = 59;

    explicit MeshMgr(ScnRep* owner = nullptr) : scenario(owner) {}
    ~MeshMgr() { clear(); }
    MeshMgr(const MeshMgr&) = delete;
    MeshMgr& operator=(const MeshMgr&) = delete;

    // What names the meshes in messages.
    const char* what() const { return "the meshes"; }

    // The list of a mesh kind; null for another kind.
    DArray<MeshRep>* listOf(int meshKind);
    // Appends the mesh to the list of its kind and becomes its manager; 0 for a kind without one.
    int add(MeshRep* mesh);
    // The mesh named exactly so, or null.
    MeshRep* find(const char* name) const;
    // The first selected mesh, or null.
    MeshRep* getSelected() const;
    void unselectAll();
    // Takes the mesh out of its list without deleting it; the current mesh is cleared when it
    // was this one. 1 when the mesh was in a list.
    int detach(MeshRep* mesh);
    // Frees the mesh's grid, takes it out of its list and of the run's, and deletes it.
    void remove(MeshRep* mesh);
    // Deletes every mesh.
    void clear();
    // Told of each mesh that leaves its manager or is deleted; the mesh dialog's editor
    // installs it.
    static inline void (*forgetHook)(const MeshRep* mesh) = nullptr;
    // A run lists the meshes not hidden at run time; its end empties the list.
    void runStart();
    void runStop();
    const std::vector<MeshRep*>& runtimeMeshes() const { return runtime_; }
    // The simulation's "_MeshData" block: int32 LE mesh id, column, row, tag and weight; the cell
    // of that run-time mesh takes them. Anything unknown or out of range changes nothing.
    void takeRuntimeData(const unsigned char* data, size_t size);
    // The meshes' draw call of the plug-ins, with the scenario and code 0.
    void draw(Draw* drawing);
    // The meshes keep no projected positions: each draw projects them.
    void reproject() {}
    void newId();
    // The meshes tab's press at a world position. With the mesh tool it starts a new mesh's
    // rectangle; else the first mesh whose area holds it becomes the only selected mesh, the
    // mesh being edited, and is the answer (null, and no mesh selected, for none); a material
    // mesh in a cell edit has the cell under the press edited.
    MeshRep* mouseDown(const WCoord& at);
    // A drag: it stretches the new mesh's rectangle, or edits the cell under the pointer.
    void mouseMove(const WCoord& at);
    // The release of the mesh tool's drag: a mesh "Msh_<n>" of the rectangle is offered to the mesh
    // dialog, kept and made current when it is accepted, else deleted. A click without a drag
    // makes none.
    void mouseUp(const WCoord& at);
    // The mesh dialog on the current mesh, then a refresh; 0 when there is no current mesh.
    int editCurrent();
    // Every mesh drops its path data and kept path.
    void updateNodes();
    // The map tool between two world positions on the selected mesh (MeshRep::applyTool); every
    // other mesh drops its path. True while the selected mesh's search is under way.
    bool applyTool(const WCoord& start, const WCoord& end);
    // The selected mesh's search taken one slice further; true while it is still under way.
    bool continueTool();
    // "Msh_<n>" with the smallest n from 1 that no mesh of the three lists is named.
    std::string freeName() const;
    // The hits of every mesh's code and description (BaseObj::findText), replaced when asked.
    int findText(const char* search, const char* replacement, int replace, KArray<Root>* result);
    // Copies of every mesh of other.
    void copyFrom(const MeshMgr& other);

    // "130\n", then for each kind "%d\n" its count and the meshes.
    bool save(FILE* file);
    // 0 when the record is broken (logged with the place): the meshes read so far are kept.
    int load(FILE* file, int version);

    // The side file, "490\n" and the record; without meshes, none where there is none.
    void saveFile(const char* scenarioName, const char* dir, const char* name);
    // A missing or empty file leaves no mesh; 0 when the file cannot be read.
    int loadFile(const char* scenarioName, const char* dir, const char* name);
    // Appends the record to the run-time copy "<dir>/<name>.rt".
    void saveRT(const char* dir, const char* name);
    // The meshes of the pass: 43 the material meshes, 44 the proximity meshes, 116 the user
    // meshes, any other pass all three lists.
    void generate(FILE* out, int pass);

    DArray<MeshRep> materials;
    DArray<MeshRep> proximities;
    DArray<MeshRep> users;
    ScnRep* scenario;

private:
    // The cell edit of the mesh at the position; an edited cell modifies the database.
    static void editCellOf(MeshRep& mesh, const WCoord& at);
    // The mesh being edited whose cell edit is on, or null.
    MeshRep* cellEdited() const;
    // The mesh leaves: no longer current, and the hook told.
    static void forget(const MeshRep* mesh);

    DArray<MeshRep>* lists_[3] = {&materials, &proximities, &users};
    std::vector<MeshRep*> runtime_;
    // The mesh tool's rectangle, from the press to the pointer.
    WCoord pressAt_;
    WCoord pointAt_;
    bool stretching_ = false;
};
