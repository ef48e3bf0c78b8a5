/*
 * Moves a mesh's settings between the edited mesh and the dialog's fields, and builds, clears or
 * removes its grid. The edited mesh is one pointer shared by the whole program; fill copies it
 * into the fields and store writes them back. Most grid commands therefore store first, change the
 * grid and fill again, so that the grid follows what was typed. OK demands a chosen type and a
 * built grid, while Cancel removes an unbuilt mesh its manager holds.
 */
#include "editors/terrain/MeshEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Environment.h"
#include "core/NamedText.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/Root.h"
#include "database/MainHooks.h"
#include "launch/WarnBox.h"
#include "terrain/MeshMgr.h"

namespace {

// Every node of every tag, weights too.
constexpr int kEveryNode = 1112;
// The index is the row of the type list. Row 0 must stay the material mesh, because the wall
// controls are enabled for row 0 alone.
constexpr int kKindOfRow[] = {kMaterialMesh, kProximityMesh, kUserMesh};
// Far beyond any grid: keeps a product of two counts inside 64 bits.
constexpr double kMostCells = 1e9;

// A kind outside the table gives -1, which typeChosen treats as no choice and store leaves
// unchanged.
int rowOfKind(int kind)
{
    const auto* row = std::find(std::begin(kKindOfRow), std::end(kKindOfRow), kind);
    return row == std::end(kKindOfRow) ? -1 : static_cast<int>(row - std::begin(kKindOfRow));
}

// Counts whole cells only: 105 at a resolution of 10 gives 10, and a negative length counts like a
// positive one. The cap is applied before the cast, since a tiny resolution could give a value no
// integer holds; two capped counts multiply to 1e18, which still fits. The resolution must be
// above zero.
long long cellsAcross(double length, double resolution)
{
    return static_cast<long long>(std::min(std::trunc(std::fabs(length) / resolution), kMostCells));
}

std::string cellsText(long long cells)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s %lld cells", namedText("lb_areaHas"), cells);
    return text;
}

void repaintMain()
{
    if (MainApp)
        MainApp->repaintAll();
}

// The mesh tool's new mesh names its manager before any list holds it.
bool heldByManager(MeshRep& mesh)
{
    MeshMgr* manager = mesh.manager;
    return manager && (manager->materials.hasElem(&mesh) || manager->proximities.hasElem(&mesh) ||
                       manager->users.hasElem(&mesh));
}

// A mesh of the scenario moves to the list of its new kind: its file is read back list by list.
void changeKind(MeshRep& mesh, int kind)
{
    MeshMgr* manager = mesh.manager;
    // Asked before the kind changes and the lists are touched. A mesh no list holds only takes the
    // new kind, and so does one whose new list is missing or already has it.
    const bool held = heldByManager(mesh);
    mesh.meshKind = kind;
    if (!held || !manager->listOf(kind) || manager->listOf(kind)->hasElem(&mesh))
        return;
    // Detaching can make the program let go of the mesh, so the current mesh is remembered here,
    // and it and the edited mesh are set again after the move.
    MeshRep* current = currentMesh;
    manager->detach(&mesh);
    manager->add(&mesh);
    currentMesh = current;
    MeshEditor::setCurrent(&mesh);
}

} // namespace

namespace {

// Does not own the mesh. It may be null, so the commands check it before use.
MeshRep* edited = nullptr;

} // namespace

MeshRep* MeshEditor::current()
{
    return edited;
}

void MeshEditor::setCurrent(MeshRep* mesh)
{
    // Installed on each call, so the hook is in place before a mesh is being edited and a deleted
    // one cannot stay behind here.
    MeshMgr::forgetHook = &MeshEditor::forget;
    edited = mesh;
}

// Compares addresses only and never reads the mesh, so it can be called while the mesh is being
// destroyed.
void MeshEditor::forget(const MeshRep* mesh)
{
    if (edited == mesh)
        edited = nullptr;
}

void MeshEditor::fill()
{
    MeshRep* mesh = current();
    if (!mesh)
        return;
    fields.typeRow = rowOfKind(mesh->meshKind);
    char sampling[64];
    std::snprintf(sampling, sizeof sampling, "%.1f", mesh->resolution);
    fields.sampling = sampling;
    fields.autoWall = doubleToStr(mesh->autoWall, 1);
    fields.wallCoat = doubleToStr(mesh->wallCoat, 1);
    fields.name = mesh->name;
    fields.costCode = mesh->costCode.text ? mesh->costCode.text : MeshRep::defaultCostCode();
    fields.description = mesh->description();
    fields.hideAtDesign = mesh->hideInMap != 0;
    fields.hideAtRuntime = mesh->hideAtRunTime != 0;
    fields.locked = mesh->locked != 0;
    fields.seeGrid = mesh->seeGrid != 0;
    // Needs hideAtDesign from above, as it derives the runtime box's enabled state from it.
    hideAtDesignClicked();
    fields.wallsEnabled = fields.typeRow == 0;
    // The product is widened before multiplying so that large counts do not overflow. Without
    // cells there is no grid to measure, so the size is estimated from the sampling field, which
    // has to be filled by now.
    if (static_cast<long long>(mesh->columns) * mesh->rows != 0)
        showGridSize(*mesh);
    else
        previewSize();
    showGridState(*mesh);
    // Cleared last: once shown in the dialog, the mesh no longer counts as new.
    mesh->isNew = 0;
}

void MeshEditor::showGridSize(const MeshRep& mesh)
{
    // Holds the divisor at the finest resolution or above, so a zero or smaller value in the mesh
    // cannot upset the division.
    const double step = mesh.resolution >= MeshRep::kFinestResolution ? mesh.resolution : MeshRep::kFinestResolution;
    char text[160];
    std::snprintf(text, sizeof text, "%s %.1f x %.1f (%lld x %lld)", namedText("lb_sizeIs"), std::fabs(mesh.width()),
                  std::fabs(mesh.height()), cellsAcross(mesh.width(), step), cellsAcross(mesh.height(), step));
    fields.sizeText = text;
    fields.cellsText = cellsText(static_cast<long long>(mesh.columns) * mesh.rows);
}

// Create and OK exclude each other: an unbuilt mesh can only be created, a built one only
// accepted.
void MeshEditor::showGridState(const MeshRep& mesh)
{
    fields.createEnabled = !mesh.built;
    fields.okEnabled = mesh.built != 0;
}

void MeshEditor::previewSize()
{
    MeshRep* mesh = current();
    if (!mesh)
        return;
    const double resolution = std::atof(fields.sampling.c_str());
    // Text that is no number reads as 0 and shows dashes. The negated comparison also catches
    // not-a-number, which would pass a plain "<= 0" test.
    if (!(resolution > 0.0) || !std::isfinite(resolution)) {
        fields.sizeText = "-";
        fields.cellsText = "-";
        return;
    }
    // Works from the typed sampling without storing it: a box of 105 by 50 at 10 shows 10 x 5 and
    // 50 cells.
    const long long columns = cellsAcross(mesh->width(), resolution);
    const long long rows = cellsAcross(mesh->height(), resolution);
    char text[160];
    std::snprintf(text, sizeof text, "%s %lld x %lld (%.1f, %.1f)", namedText("lb_sizeIs"), columns, rows,
                  std::fabs(mesh->width()), std::fabs(mesh->height()));
    fields.sizeText = text;
    fields.cellsText = cellsText(columns * rows);
}

void MeshEditor::store()
{
    MeshRep* mesh = current();
    if (!mesh)
        return;
    mesh->resolution = static_cast<float>(std::atof(fields.sampling.c_str()));
    mesh->costCode.set(fields.costCode.c_str(), MeshRep::defaultCostCode());
    mesh->desc.set(fields.description.c_str(), Base::defaultDescription());
    mesh->hideInMap = fields.hideAtDesign;
    mesh->hideAtRunTime = fields.hideAtRuntime;
    mesh->locked = fields.locked;
    mesh->seeGrid = fields.seeGrid;
    // Row -1 keeps the mesh's kind. The range check also guards the table lookup.
    if (fields.typeRow >= 0 && fields.typeRow < static_cast<int>(std::size(kKindOfRow)))
        changeKind(*mesh, kKindOfRow[fields.typeRow]);
    // Compared as the name it would become, so that no two meshes end up with one name; a mesh
    // keeps a name.
    const std::string becomes = storedObjectName(fields.name.c_str());
    // An unchanged name is found as well, being the mesh's own; the field then just gets that name
    // back. An empty or taken name is dropped in the same way, without a message.
    if (becomes.empty() || (mesh->manager && mesh->manager->find(becomes.c_str())))
        fields.name = mesh->name;
    else
        mesh->setName(fields.name.c_str());
    fields.nameWanted = mesh->isNew != 0;
    // Also true for not-a-number. The field is rewritten so that it shows the resolution in force,
    // not the one typed.
    if (!(mesh->resolution >= MeshRep::kFinestResolution)) {
        mesh->resolution = MeshRep::kFinestResolution;
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.15g", static_cast<double>(mesh->resolution));
        fields.sampling = shown;
    }
    mesh->autoWall = static_cast<float>(std::atof(fields.autoWall.c_str()));
    mesh->wallCoat = static_cast<float>(std::atof(fields.wallCoat.c_str()));
}

void MeshEditor::activate()
{
    // Cleared on entry, so a window closed without OK does not keep the last answer.
    accepted = 0;
    fill();
    // Has to follow fill, which enables OK for every built mesh.
    if (MeshRep* mesh = current(); mesh && mesh->locked)
        fields.okEnabled = false;
}

std::string MeshEditor::caption() const
{
    char text[64];
    std::snprintf(text, sizeof text, "Mesh Property Window (%d)", current() ? current()->id : 0);
    return text;
}

bool MeshEditor::typeChosen() const
{
    if (fields.typeRow >= 0)
        return true;
    TWarningDlg::ShowWarning("Unknown Type", "Select the Mesh type first", 1);
    return false;
}

// The description is copied out before the clear and set again after it, so that it outlasts the
// grid; deleteGrid calls clear directly and does not keep it this way.
void MeshEditor::freeGrid(MeshRep& mesh)
{
    const std::string kept = mesh.desc.text ? mesh.desc.text : "";
    mesh.clear();
    mesh.desc.set(kept.c_str(), nullptr);
}

void MeshEditor::buildGrid(MeshRep& mesh)
{
    // A failed build may leave parts behind, so they are freed. Path data and nodes are reset in
    // both cases.
    if (!mesh.build(1))
        freeGrid(mesh);
    mesh.clearPathData();
    mesh.resetNodes(kEveryNode);
}

void MeshEditor::create()
{
    MeshRep* mesh = current();
    if (!mesh || !typeChosen())
        return;
    // The build uses the mesh's own resolution and kind, so the fields must be stored first.
    store();
    buildGrid(*mesh);
    fill();
}

void MeshEditor::resample()
{
    MeshRep* mesh = current();
    if (!mesh)
        return;
    store();
    // Unlike create, this starts from an existing grid, which must go before the new one is built.
    freeGrid(*mesh);
    buildGrid(*mesh);
    fill();
}

void MeshEditor::clearAll()
{
    MeshRep* mesh = current();
    if (!mesh)
        return;
    store();
    // Resets the nodes' contents but keeps the grid, so OK stays possible, unlike after
    // deleteGrid.
    mesh->resetNodes(kEveryNode);
    fill();
    repaintMain();
}

void MeshEditor::deleteGrid()
{
    MeshRep* mesh = current();
    if (!mesh)
        return;
    store();
    mesh->clear();
    fill();
    repaintMain();
}

void MeshEditor::changeType(int row)
{
    MeshRep* mesh = current();
    if (!mesh)
        return;
    fields.typeRow = row;
    // The row was already changed above, so a refusal refills the fields and the old type comes
    // back from the mesh.
    if (mesh->built && TQuestionDlg::AskQuestion("Deletion", "Current Mesh will be deleted.\nContinue", "") != 1) {
        fill();
        return;
    }
    fields.wallsEnabled = row == 0;
    freeGrid(*mesh);
    // Only the buttons are refreshed. A full fill would set the row back, because the mesh takes
    // its new kind later, in store.
    showGridState(*mesh);
    repaintMain();
}

void MeshEditor::applyWalls()
{
    MeshRep* mesh = current();
    if (!mesh || !mesh->built)
        return;
    // Wall height and coating are read from the mesh below, so the typed values must reach it
    // first.
    store();
    if (mesh->autoWall > 0.0f)
        mesh->buildWalls();
    if (mesh->wallCoat > 0.0f) {
        // Only informs: the marking below still runs with the small value. A coating of 0 skips
        // both.
        if (mesh->wallCoat < mesh->resolution)
            TInformDlg::ShowInform("Coating", "Minimum value is the mesh resolution\nAll coating will be removed", 0);
        mesh->markWalls(1);
    }
    repaintMain();
}

bool MeshEditor::ok()
{
    MeshRep* mesh = current();
    accepted = 0;
    if (!mesh || !typeChosen())
        return false;
    if (!mesh->built) {
        TWarningDlg::ShowWarning("Empty Mesh", "Press the Create button to build the Mesh!\nor Cancel.", 1);
        return false;
    }
    // Nothing is stored before both checks pass, so a refused OK leaves the mesh's settings as
    // they were.
    store();
    ::database().modified = 1;
    accepted = 1;
    return true;
}

bool MeshEditor::cancel()
{
    accepted = 0;
    MeshRep* mesh = current();
    if (mesh && !mesh->built) {
        // A mesh of the scenario goes with its settings and code: only when the user says so.
        if (heldByManager(*mesh)) {
            // A refusal returns false with the mesh still current, so the window can stay open.
            if (TQuestionDlg::AskQuestion("Deletion", "Current Mesh will be deleted.\nContinue", "") != 1)
                return false;
            mesh->manager->remove(mesh);
        }
    }
    // A built mesh arrives here untouched and keeps whatever earlier commands stored in it; Cancel
    // does not undo them.
    setCurrent(nullptr);
    return true;
}

void MeshEditor::hideAtDesignClicked()
{
    fields.hideAtRuntimeEnabled = !fields.hideAtDesign;
}

void MeshEditor::lockedClicked()
{
    // Unlocking gives OK back at once, while ticking the box leaves OK enabled so that the lock
    // itself can be accepted.
    if (!fields.locked)
        fields.okEnabled = true;
}

std::string MeshEditor::sharedFolder()
{
    return std::string(getDataDir()) + "/shared";
}

void MeshEditor::exportTo(const char* chosen)
{
    MeshRep* mesh = current();
    if (!mesh)
        return;
    // Only the name is taken from the choice: the file stays inside the shared folder.
    const std::string base = baseName(chosen);
    // An empty name, "." and ".." name no file and are refused before the mesh is asked to write.
    if (base.empty() || base == "." || base == ".." || !mesh->exportTo(base.c_str())) {
        TErrorDlg::ShowError("", "Cannot Export Mesh!", 1);
        return;
    }
    WarnBox::add("Mesh exported successfully");
}

void MeshEditor::importFrom(const char* chosen)
{
    MeshRep* mesh = current();
    if (!mesh)
        return;
    // Takes the whole chosen path, unlike the export, so a mesh can be read from another folder.
    if (mesh->importFrom(chosen))
        TInformDlg::ShowInform("Importer", "Mesh imported successfully", 0);
    else
        TErrorDlg::ShowError("Importer", "Cannot Import Mesh!", 1);
    repaintMain();
}
