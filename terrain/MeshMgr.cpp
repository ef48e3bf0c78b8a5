/*
 * Keeps the path-finding meshes of a scenario in three owning lists, one per kind, with a further,
 * borrowed list of those taking part in a run. Pointer events select a mesh, edit its cells or
 * span the rectangle of a new one, which joins a list through add once the dialog accepts it. Path
 * searches are passed to the selected mesh: applyTool starts one and continueTool takes it
 * further. Before a listed mesh is taken out or deleted, forget clears the current mesh and tells
 * the hook.
 */
#include "terrain/MeshMgr.h"

#include <algorithm>
#include <cstring>

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainFiles.h"

namespace {

// The order matches lists_, which save writes in turn: listOf pairs the two arrays by index and
// load reads the lists in this order. Changing one without the other would mix up the kinds.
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

// On 0 the mesh stays the caller's, its manager unchanged; on 1 the list owns it and clear will
// delete it.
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
    // Both corners start at the press, so a release without a move spans no rectangle.
    pressAt_ = pointAt_ = at;
    stretching_ = false;
    if (workspace.currentTool == kMeshTool)
        return nullptr;
    unselectAll();
    MeshRep* pressed = nullptr;
    for (const DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list) {
            // The loop goes on after the first hit, because the other meshes must still lose their
            // edit state.
            mesh->editState = 0;
            if (!pressed && mesh->holds(at))
                pressed = mesh;
        }
    if (pressed) {
        pressed->select(1);
        pressed->editState = 1;
        if (scenario && scenario->cellEdit)
            editCellOf(*pressed, at);
    }
    return pressed;
}

MeshRep* MeshMgr::cellEdited() const
{
    // The current mesh is shared through the workspace, so it may belong to another manager.
    // mouseDown sets editState to 1 on the mesh it pressed.
    MeshRep* mesh = currentMesh;
    const bool editing = mesh && mesh->manager == this && mesh->editState == 1;
    return editing && scenario && scenario->cellEdit ? mesh : nullptr;
}

void MeshMgr::mouseMove(const WCoord& at)
{
    pointAt_ = at;
    if (workspace.currentTool == kMeshTool) {
        // Both coordinates must differ: a drag from (5, 5) to (9, 5) has no area and makes no
        // mesh.
        stretching_ = pointAt_.x != pressAt_.x && pointAt_.y != pressAt_.y;
        return;
    }
    if (MeshRep* mesh = cellEdited())
        editCellOf(*mesh, at);
}

void MeshMgr::editCellOf(MeshRep& mesh, const WCoord& at)
{
    if (mesh.editCell(at, mesh.cellEditMode))
        ::database().modified = 1;
}

void MeshMgr::mouseUp(const WCoord& at)
{
    // The last move decides whether there is a rectangle; the release only sets its far corner.
    const bool made = workspace.currentTool == kMeshTool && stretching_;
    stretching_ = false;
    if (!made)
        return;
    pointAt_ = at;
    // The tool owns the mesh until the dialog accepts it; then its list does.
    auto* mesh = new MeshRep(freeName().c_str(), 0);
    mesh->lowerLeft = WCoord(pressAt_.x, pressAt_.y, 0.0);
    mesh->upperRight = WCoord(pointAt_.x, pointAt_.y, 0.0);
    // Set before the dialog opens, since the mesh reaches its scenario's terrain through the
    // manager.
    mesh->manager = this;
    mesh->newId();
    const bool accepted = MainApp && MainApp->showMeshDialog(mesh);
    // add can still refuse a mesh whose kind has no list; it is then dropped like a declined one.
    if (accepted && add(mesh)) {
        ::database().modified = 1;
        unselectAll();
        mesh->select(1);
        currentMesh = mesh;
        return;
    }
    forget(mesh);
    delete mesh;
}

int MeshMgr::editCurrent()
{
    if (!currentMesh)
        return 0;
    if (MainApp) {
        MainApp->showMeshDialog(currentMesh);
        MainApp->refreshAll();
    }
    return 1;
}

void MeshMgr::updateNodes()
{
    for (DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            mesh->clearPathData();
}

bool MeshMgr::applyTool(const WCoord& start, const WCoord& end)
{
    // With no mesh selected the comparison below spares none, so every path is dropped and the
    // answer is false.
    MeshRep* selected = getSelected();
    for (DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            if (mesh != selected)
                mesh->clearPathData();
    return selected && selected->applyTool(start, end);
}

bool MeshMgr::continueTool()
{
    MeshRep* selected = getSelected();
    return selected && selected->continueSearch();
}

std::string MeshMgr::freeName() const
{
    // With Msh_1 and Msh_3 taken, n = 2 is the first name that find does not know.
    for (int n = 1;; ++n) {
        std::string name = "Msh_" + std::to_string(n);
        if (!find(name.c_str()))
            return name;
    }
}

void MeshMgr::runStart()
{
    // The pointers are borrowed from the lists, so remove and clear take them out before deleting.
    // hideAtRunTime is looked at once: a change during a run shows in this list at the next start.
    runtime_.clear();
    for (DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            if (!mesh->hideAtRunTime)
                runtime_.push_back(mesh);
}

void MeshMgr::runStop()
{
    runtime_.clear();
}

namespace {

std::int32_t int32At(const unsigned char* data, size_t offset)
{
    // Widened to unsigned before the shift, so a top byte of 0x80 or more does not overflow a
    // signed int. The hex bytes 39 05 00 00 give 0x539, which is 1337.
    const auto byte = [&](size_t i) { return static_cast<std::uint32_t>(data[offset + i]); };
    return static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

// Five fields of four bytes: the last one, at offset 16, ends at 20.
constexpr size_t kMeshDataBytes = 20;

} // namespace

void MeshMgr::takeRuntimeData(const unsigned char* data, size_t size)
{
    if (!data || size < kMeshDataBytes)
        return;
    const std::int32_t id = int32At(data, 0);
    const auto mesh = std::find_if(runtime_.begin(), runtime_.end(), [id](MeshRep* m) { return m->id == id; });
    if (mesh == runtime_.end())
        return;
    const MeshCellAt cell{int32At(data, 4), int32At(data, 8)};
    // setCell refuses an unknown cell, tag or weight and a mesh that is not a material mesh, so
    // the map is repainted only after an accepted change.
    if ((*mesh)->setCell(cell, int32At(data, 12), int32At(data, 16)) && MainApp)
        MainApp->repaintAll();
}

void MeshMgr::draw(Draw* drawing)
{
    ::database().plugins.call(Plugin::kMeshDraw, drawing, scenario, 0);
}

void MeshMgr::unselectAll()
{
    for (DArray<MeshRep>* list : lists_)
        for (MeshRep* mesh : *list)
            mesh->select(0);
}

void MeshMgr::forget(const MeshRep* mesh)
{
    if (currentMesh == mesh)
        currentMesh = nullptr;
    if (forgetHook)
        forgetHook(mesh);
}

int MeshMgr::detach(MeshRep* mesh)
{
    // The hook is told first, even for a mesh that turns out to be in no list.
    forget(mesh);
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
    std::erase(runtime_, mesh);
    mesh->clear();
    // Only a mesh found in a list is deleted and marks the database modified; another one is
    // emptied but left to its caller.
    if (detach(mesh)) {
        delete mesh;
        ::database().modified = 1;
    }
}

void MeshMgr::clear()
{
    runtime_.clear();
    for (DArray<MeshRep>* list : lists_) {
        for (MeshRep* mesh : *list) {
            // All meshes of a list are announced before clean deletes them, while their pointers
            // are still valid.
            forget(mesh);
        }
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
    // The old meshes go first, so other must not be this manager: its lists would be empty before
    // they are copied.
    clear();
    for (const DArray<MeshRep>* list : other.lists_)
        for (MeshRep* mesh : *list)
            add(static_cast<MeshRep*>(mesh->clone()));
}

bool MeshMgr::save(FILE* file)
{
    bool ok = saveNumbers(file, kType) > 0;
    for (DArray<MeshRep>* list : lists_) {
        // ok is tested last, so the count is still written after an earlier failure.
        ok = saveNumbers(file, list->nbElem()) > 0 && ok;
        for (MeshRep* mesh : *list)
            mesh->save(file);
    }
    // MeshRep::save returns nothing, so a failed write inside a mesh shows only in the stream's
    // error flag.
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
            // The terrain bounds the grid the record asks.
            mesh->manager = this;
            // The record carries its own kind, which load puts over the one given above. It must
            // agree with the list being read, or add would file the mesh under another kind.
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
    const bool empty = std::all_of(std::begin(lists_), std::end(lists_),
                                   [](const DArray<MeshRep>* list) { return list->nbElem() == 0; });
    saveSideFileUnlessEmpty(sideFilePath(scenarioName, dir, name, "msh"), empty, [this](FILE* out) { return save(out); });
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
