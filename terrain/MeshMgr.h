#pragma once

// The path-finding meshes of a scenario, in three lists by kind: material, proximity and user
// meshes. They are kept in the scenario's side file "<dir>/<name>/<scenario>.msh".

#include <cstddef>
#include <cstdio>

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
    // Frees the mesh's grid, detaches and deletes it.
    void remove(MeshRep* mesh);
    // Deletes every mesh.
    void clear();
    // Not built yet: the meshes' share of a run, and the simulation's run-time data for them
    // (taken and dropped).
    void runStart() {}
    void runStop() {}
    void takeRuntimeData(const unsigned char*, size_t) {}
    // Not built yet: the meshes on the map, drawn and reprojected; nothing is.
    void draw(Draw*) {}
    void reproject() {}
    void newId();
    // The meshes tab's press at a world position: the first mesh whose area holds it becomes the
    // only selected mesh and is the answer; null, and no mesh selected, for none.
    MeshRep* mouseDown(const WCoord& at);
    // Not built yet: the mesh tools' drags (a new mesh's corner, the edited mesh's cells); a move
    // changes nothing.
    void mouseMove(float, float) {}
    // Not built yet: the meshes tab's release, the editor of the current mesh (0: none to edit)
    // and the renewal of every mesh's nodes; nothing is done.
    void mouseUp(int, int) {}
    int editCurrent() { return 0; }
    void updateNodes() {}
    // The hits of every mesh's code and description (BaseObj::findText), replaced when asked.
    int findText(const char* search, const char* replacement, int replace, KArray<Root>* result);
    // Copies of every mesh of other.
    void copyFrom(const MeshMgr& other);

    // "130\n", then for each kind "%d\n" its count and the meshes.
    bool save(FILE* file);
    // 0 when the record is broken (logged with the place): the meshes read so far are kept.
    int load(FILE* file, int version);

    // The side file, "490\n" and the record.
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
    DArray<MeshRep>* lists_[3] = {&materials, &proximities, &users};
};
