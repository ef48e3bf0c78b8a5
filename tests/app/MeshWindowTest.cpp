// The mesh dialog on the main window's meshes as a user works it: a mesh drawn with the mesh
// tool, the dialog answered through its controls by the modal runner, files through the file
// chooser.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "core/forms/ModalRunner.h"
#include "database/FoundWindows.h"
#include "editors/terrain/forms/TMeshProp.h"
#include "map/forms/TItemList.h"
#include "terrain/MeshMgr.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

using Script = std::function<void(QDialog&)>;

// Puts the main window on its meshes tab before each test. The draw() and edit() helpers run a
// script inside the modal dialog, so most checks on the dialog are copied into locals there and
// asserted after it has closed.
class MeshWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        showWithMapTabs();
        showTab(MainShell::kMeshes);
    }
    void TearDown() override
    {
        // The current mesh, the editor's mesh and the map tool are kept outside the fixture. Left
        // as they are, they would carry a mesh of this test into the next one.
        currentMesh = nullptr;
        MeshEditor::setCurrent(nullptr);
        workspace.currentTool = 0;
        main().hide();
        MapPaneTest::TearDown();
    }
    MeshMgr& meshes() { return currentScenario->meshes; }
    // A mesh is listed by its kind, so the three lists are summed: a mesh that changes kind still
    // counts, and 0 means that none is left at all.
    int meshCount() { return meshes().materials.nbElem() + meshes().proximities.nbElem() + meshes().users.nbElem(); }
    // Each dialog shown is counted and worked by the script, which must close it.
    ScriptedModals working(Script& script)
    {
        // The runner holds the script by reference, so the script has to outlive the returned
        // guard. Callers keep it in a parameter or a local declared before the guard.
        return ScriptedModals([this, &script](QDialog& dialog) {
            ++dialogs;
            script(dialog);
            // A dialog left open would keep the modal call from returning. The failure is recorded
            // without stopping the test, and the dialog is then closed so that the run goes on.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the script left the dialog open";
                dialog.done(QDialog::Rejected);
            }
        });
    }
    // A mesh drawn with the mesh tool.
    void draw(Script script)
    {
        click("sl_addmesh");
        // The runner must be in place before the drag, because the dialog opens while the drag is
        // still being handled.
        const ScriptedModals modals = working(script);
        dragOnMap(main(), Qt::LeftButton, {at(100, 100), at(200, 180), at(300, 250)});
    }
    // The dialog on a mesh of the scenario, as the map's edit of the current mesh opens it.
    void edit(MeshRep& mesh, Script script)
    {
        // editCurrent() takes no argument and works on currentMesh, so the mesh is made current
        // first.
        currentMesh = &mesh;
        const ScriptedModals modals = working(script);
        meshes().editCurrent();
    }
    // A built material mesh of the scenario, 100 m square in cells of 10 m.
    MeshRep& builtMesh(const char* name = "Quay")
    {
        auto* mesh = new MeshRep(name, kMaterialMesh);
        mesh->upperRight = WCoord(100.0, 100.0, 0.0);
        // The scenario takes the mesh into its lists here; the tests never delete it themselves.
        meshes().add(mesh);
        // EXPECT is used because a fatal ASSERT needs a function returning void, and this one
        // returns a reference.
        EXPECT_EQ(mesh->build(1), 1);
        return *mesh;
    }
    // Ten cells across the drawn mesh, typed as its resolution.
    static void typeTenCellsAcross(QDialog& dialog)
    {
        const MeshRep* mesh = MeshEditor::current();
        ASSERT_NE(mesh, nullptr);
        // The width can be negative, depending on the direction of the drag, hence fabs. A width
        // of 200 m types "20.000000", which makes 200 / 20 = 10 columns.
        type(&dialog, "tf_sampling", std::to_string(std::fabs(mesh->width()) / 10.0).c_str());
    }
    // Counts over the whole test and is not reset between helper calls, so a second drawn mesh
    // brings it to 2.
    int dialogs = 0;
};

TEST_F(MeshWindowTest, ADrawnMeshIsFreedOnCancelAndKeptAfterCreateAndOk)
{
    std::string shownName;
    draw([&](QDialog& dialog) {
        shownName = textOf(&dialog, "tf_name");
        // QComboBox reports -1 when no entry is selected.
        EXPECT_EQ(control<QComboBox>(&dialog, "cb_mtype")->currentIndex(), -1) << "a drawn mesh has no kind yet";
        EXPECT_FALSE(usable(&dialog, "bt_ok"));
        press(&dialog, "bt_cancel");
    });
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shownName, "Msh_1");
    EXPECT_EQ(meshCount(), 0) << "the refused mesh is freed once (ASan)";
    EXPECT_EQ(currentMesh, nullptr);
    // Cancelling a mesh that was never built drops it without the deletion question that a built
    // one can raise.
    EXPECT_TRUE(messages.shown("question").empty());

    bool okAfterCreate = false;
    draw([&](QDialog& dialog) {
        choose(control<QComboBox>(&dialog, "cb_mtype"), "Material");
        typeTenCellsAcross(dialog);
        press(&dialog, "bt_create");
        // Read between the two presses, since OK closes the dialog. Creating the grid swaps the
        // buttons: OK becomes usable and Create does not.
        okAfterCreate = usable(&dialog, "bt_ok") && !usable(&dialog, "bt_create");
        press(&dialog, "bt_ok");
    });
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(okAfterCreate);
    ASSERT_EQ(meshes().materials.nbElem(), 1);
    MeshRep* kept = meshes().materials[0];
    EXPECT_EQ(currentMesh, kept);
    EXPECT_EQ(kept->built, 1);
    EXPECT_EQ(kept->columns, 10);
    // The second mesh gets the same name as the refused one, so a cancelled mesh does not use up a
    // number.
    EXPECT_STREQ(kept->name, "Msh_1");
}

TEST_F(MeshWindowTest, TheControlsShowTheMeshAndFollowItsState)
{
    MeshRep& mesh = builtMesh();
    mesh.id = 7;
    // Locked before the dialog opens, so that OK starts out disabled and the script can watch it
    // become usable when the lock is released.
    mesh.locked = 1;
    struct Seen {
        std::string caption, type, sampling, autoWall, cost, help;
        // Each flag starts as the opposite of what is expected below, so a script that did not run
        // cannot pass the checks.
        bool ok = true, okUnlocked = false, runtimeWhileHidden = true, wallsOnProximity = true;
        QColor helpBackground;
    } seen;
    edit(mesh, [&](QDialog& dialog) {
        seen.caption = latin1(dialog.windowTitle());
        seen.type = textOf(&dialog, "cb_mtype");
        seen.sampling = textOf(&dialog, "tf_sampling");
        seen.autoWall = textOf(&dialog, "tf_awall");
        // The cost code is compared through the control's "code" property, not through the text it
        // displays.
        seen.cost = control<QPlainTextEdit>(&dialog, "CostFunc")->property("code").toByteArray().toStdString();
        seen.help = latin1(control<QPlainTextEdit>(&dialog, "HelpDef")->toPlainText());
        seen.helpBackground = control<QPlainTextEdit>(&dialog, "HelpDef")->palette().color(QPalette::Base);
        seen.ok = usable(&dialog, "bt_ok");
        press(&dialog, "cb_locked");
        seen.okUnlocked = usable(&dialog, "bt_ok");
        press(&dialog, "cb_hideAtDesign");
        seen.runtimeWhileHidden = usable(&dialog, "cb_hideAtRuntime");
        // Two agreeing answers are queued beforehand, because changing the kind of a built mesh
        // and then cancelling raises the deletion question twice in all.
        messages.script({{1, 0}, {1, 0}});
        choose(control<QComboBox>(&dialog, "cb_mtype"), "Proximity");
        // Joined with "or", so the check fails if either wall control is still usable for a
        // proximity mesh.
        seen.wallsOnProximity = usable(&dialog, "tf_awall") || usable(&dialog, "lb_wallc");
        press(&dialog, "bt_cancel");
    });
    EXPECT_EQ(seen.caption, "Mesh Property Window (7)");
    EXPECT_EQ(seen.type, "Material");
    EXPECT_EQ(seen.sampling, "10.0");
    EXPECT_EQ(seen.autoWall, "5");
    EXPECT_EQ(seen.cost, std::string(MeshRep::defaultCostCode()));
    EXPECT_EQ(seen.help, "No Description");
    EXPECT_EQ(seen.helpBackground, QColor(255, 251, 240));
    EXPECT_FALSE(seen.ok) << "a locked mesh";
    EXPECT_TRUE(seen.okUnlocked);
    EXPECT_FALSE(seen.runtimeWhileHidden);
    EXPECT_FALSE(seen.wallsOnProximity);
    const std::string deletion = "Deletion|Current Mesh will be deleted.\nContinue?";
    EXPECT_EQ(messages.shown("question"), (std::vector<std::string>{deletion, deletion}));
    EXPECT_EQ(meshCount(), 0) << "Cancel on the freed grid removes the mesh as the user agreed";
}

TEST_F(MeshWindowTest, TheItemListsEditOpensTheDialogOnTheChosenMesh)
{
    builtMesh("Basin");
    TItemList& items = main().itemList();
    items.openList(TItemList::kMeshes);
    clickRow(items.lb_list, 1);
    std::string shown;
    // Held in a named variable because working() takes a non-const reference, which cannot bind to
    // a temporary lambda.
    Script script = [&](QDialog& dialog) {
        shown = textOf(&dialog, "tf_name");
        press(&dialog, "bt_cancel");
    };
    {
        // The block limits the runner to this one click.
        const ScriptedModals modals = working(script);
        QTest::mouseClick(items.bt_edit, Qt::LeftButton);
    }
    items.hide();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shown, "Basin");
    // Unlike a drawn mesh without a grid, one that is already built survives Cancel.
    EXPECT_EQ(meshCount(), 1) << "a built mesh stays on Cancel";
}

TEST_F(MeshWindowTest, AMeshTheFindWindowFoundOpensTheDialogNonModally)
{
    MeshRep& mesh = builtMesh("Pier");
    ASSERT_EQ(openFoundObject(&mesh), &mesh);
    // The cast gives null both when no such form is registered and when it is of another type; the
    // ASSERT stops the test before the form is used.
    auto* form = dynamic_cast<TMeshProp*>(DialogRegistry::startupFormOf("TMeshProp"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(MeshEditor::current(), &mesh);
    EXPECT_EQ(textOf(form, "tf_name"), "Pier");

    // The script would count a dialog if the drag opened one. The form already open stays on its
    // own mesh, so the script does not run and the drawn mesh is not kept.
    draw([](QDialog& dialog) { press(&dialog, "bt_cancel"); });
    EXPECT_EQ(dialogs, 0) << "the open dialog is not taken over by a drawn mesh";
    EXPECT_EQ(meshCount(), 1);
    EXPECT_EQ(MeshEditor::current(), &mesh) << "nor by the map's presses";

    type(form, "tf_name", "Jetty");
    // OK is what carries the typed name into the mesh and sets accepted() to 1.
    press(form, "bt_ok");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->accepted(), 1);
    EXPECT_STREQ(mesh.name, "Jetty");
}

TEST_F(MeshWindowTest, ExportWritesIntoTheSharedFolderAndImportTakesOnlyAMeshFile)
{
    MeshRep& mesh = builtMesh("Harbour");
    const std::string shared = std::string(getDataDir()) + "/shared";
    std::filesystem::create_directories(shared);
    const std::string exported = shared + "/Harbour.msh";
    // Removes the result of an earlier run, so that the file read below must come from this
    // export.
    std::filesystem::remove(exported);
    std::vector<FileQuery> asked;
    std::string answer = exported;
    // Stands in for the user at the file chooser. The answer is captured by reference, so
    // assigning to it later changes the file chosen next.
    const ScriptedFiles files([&](const FileQuery& query) {
        asked.push_back(query);
        return answer;
    });
    // Makes a script that presses one button and then cancels. The button name is captured by
    // value because the parameter is gone by the time the script runs.
    const auto andCancel = [](const char* button) {
        return [button](QDialog& dialog) {
            press(&dialog, button);
            press(&dialog, "bt_cancel");
        };
    };
    edit(mesh, andCancel("bt_export"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].folder, shared);
    EXPECT_EQ(asked[0].proposed, "Harbour");
    std::ifstream written(exported);
    std::string head;
    std::getline(written, head);
    EXPECT_EQ(head, "59\t490");
    EXPECT_NE(latin1(main().tf_warnBox->toPlainText()).find("Mesh exported successfully"), std::string::npos);

    // The chooser still answers with the file written above; with a reply of 0 queued, this export
    // ends in its error message.
    messages.script({{0, 0}});
    edit(mesh, andCancel("bt_export"));
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"|Cannot Export Mesh!"});

    const std::string terrainFile = shared + "/Harbour.ter";
    // The first line differs from that of the exported mesh, and the import refuses the file.
    std::ofstream(terrainFile) << "51\t490\n";
    answer = terrainFile;
    // Cells of 25 m give 100 / 25 = 4 columns against 10 in the exported file, so the column count
    // tells whether an import replaced the grid.
    mesh.resolution = 25.0f;
    ASSERT_EQ(mesh.build(1), 1);
    // Drops the export error recorded above, so that the next check sees the import's message
    // alone.
    messages.messages.clear();
    edit(mesh, andCancel("bt_import"));
    EXPECT_EQ(asked.back().folder, shared);
    EXPECT_FALSE(asked.back().save);
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Importer|Cannot Import Mesh!"});
    EXPECT_EQ(mesh.columns, 4) << "the grid stays";

    answer = exported;
    edit(mesh, andCancel("bt_import"));
    EXPECT_EQ(messages.shown("inform"), std::vector<std::string>{"Importer|Mesh imported successfully"});
    EXPECT_EQ(mesh.columns, 10);
    EXPECT_EQ(dialogs, 4);
    std::filesystem::remove(exported);
    std::filesystem::remove(terrainFile);
}

} // namespace
