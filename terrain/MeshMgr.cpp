#include "terrain/MeshMgr.h"

#include <cstring>

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "terrain/TerrainFiles.h"

namespace {

constexpr int kMeshKinds[] = {kMaterialMesh, kProximityMesh, kUserMesh};
// The shortest a mesh record can be written.
constexpr long kMeshBytes = 40;

} // namespace

DArray<MeshRep>* MeshMgr::listOf(int meshKind)
{
    for (int i = 0; i < 3; ++i)
        if (kMeshKinds[i] == meshKind)
            return lists_[i];
    return nullptr;
}

int MeshMgr::add(MeshRep* mesh)
{
    DArray<MeshRep>* list = listOf(mesh->meshKind);
    if (!list)
        return 0;
    list->addElem(mesh, MULTIPLE);
    mesh->manager = this;
    return 1;
}

MeshRep* MeshMgr::find(const char* name) const
{
    for (const DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            if (std::strcmp(mesh->name, name) == 0)
                return mesh;
    return nullptr;
}

MeshRep* MeshMgr::getSelected() const
{
    for (const DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            if (mesh->selected >= 1)
                return mesh;
    return nullptr;
}

MeshRep* MeshMgr::mouseDown(const WCoord& at)
{
    unselectAll();
    for (const DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            if (mesh->holds(at)) {
                mesh->select(1);
                return mesh;
            }
    return nullptr;
}

void MeshMgr::unselectAll()
{
    for (DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            mesh->select(0);
}

int MeshMgr::detach(MeshRep* mesh)
{
    if (currentMesh == mesh)
        currentMesh = nullptr;
    for (DArray<MeshRep>* list : lists_) {
        if (list->hasElem(mesh)) {
            list->delItem(mesh, MKEEP, 1);
            mesh->manager = nullptr;
            return 1;
        }
    }
    return 0;
}

void MeshMgr::remove(MeshRep* mesh)
{
    if (!mesh)
        return;
    mesh->clear();
    if (detach(mesh))
        delete mesh;
}

void MeshMgr::clear()
{
    for (DArray<MeshRep>* list : lists_) {
        for (MeshRep* mesh : *list)
            if (currentMesh == mesh)
                currentMesh = nullptr;
        list->clean(MDELETE);
    }
}

void MeshMgr::newId()
{
    for (DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            mesh->newId();
}

int MeshMgr::findText(const char* search, const char* replacement, int replace, KArray<Root>* result)
{
    int hits = 0;
    for (DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            hits += mesh->findText(search, replacement, replace, 0, result);
    return hits;
}

void MeshMgr::copyFrom(const MeshMgr& other)
{
    clear();
    for (const DArray<MeshRep>* list : other.lists_)
        for (MeshRep* mesh : *list)
            add(static_cast<MeshRep*>(mesh->clone()));
}

bool MeshMgr::save(FILE* file)
{
    bool ok = saveNumbers(file, kType) > 0;
    for (DArray<MeshRep>* list : lists_) {
        ok = saveNumbers(file, list->nbElem()) > 0 && ok;
        for (MeshRep* mesh : *list)
            mesh->save(file);
    }
    return ok && !std::ferror(file);
}

int MeshMgr::load(FILE* file, int version)
{
    if (!loadMarker(file, kType))
        return readFailure(file, "the meshes: expected their record");
    for (int kind : kMeshKinds) {
        int count = 0;
        if (!loadCount(file, count, kMeshBytes))
            return readFailure(file, "the number of meshes");
        for (int i = 0; i < count; ++i) {
            auto* mesh = new MeshRep(nullptr, kind);
            if (!mesh->load(file, version) || mesh->meshKind != kind) {
                delete mesh;
                return readFailure(file, "a mesh of its list");
            }
            mesh->isNew = 0;
            add(mesh);
        }
    }
    return 1;
}

void MeshMgr::saveFile(const char* scenarioName, const char* dir, const char* name)
{
    saveSideFile(sideFilePath(scenarioName, dir, name, "msh"), [this](FILE* out) { return save(out); });
}

int MeshMgr::loadFile(const char* scenarioName, const char* dir, const char* name)
{
    return loadSideFile(sideFilePath(scenarioName, dir, name, "msh"),
                        [this](FILE* in, int version) { return load(in, version); });
}

void MeshMgr::saveRT(const char* dir, const char* name)
{
    appendRuntimeCopy(dir, name, [this](FILE* out) { return save(out); });
}
