// The commands of the File, Edit, Tools, Import and Export menus that no other part of the
// window gives: the dialogs they open, delete, revert and compact of the database, the
// templates, duplicate, undelete, refresh, the hints and the mesh walls.

#include <QAction>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/THintDlg.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/Undelete.h"
#include "database/forms/TTmplSlctDlg.h"
#include "launch/forms/TCommand.h"
#include "model/behaviour/LogkRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/forms/TExtraConfig.h"
#include "terrain/MeshRep.h"
#include "workspace/WorkspaceState.h"

namespace fs = std::filesystem;

namespace {

// The database folder to delete: "<databases>/<name>", a folder strictly inside the databases
// folder that no link leads out of; empty when the name does not make one.
std::string databaseFolderToDelete(const char* databases, const char* name)
{
    // A separator or a dot name would lead away from a direct child of the databases folder: "a/b"
    // is refused, and so is "..", which would name the parent. The empty result is what
    // MM_DeleteDbClick takes as a refusal.
    if (!*databases || !*name || std::strpbrk(name, "/\\") || std::strcmp(name, ".") == 0
        || std::strcmp(name, "..") == 0)
        return {};
    std::error_code ec;
    // The root is resolved as well, because the comparison below is between two resolved paths.
    // Passing an error code keeps a missing folder from throwing.
    const fs::path root = fs::canonical(databases, ec);
    if (ec)
        return {};
    const fs::path folder = fs::path(databases) / name;
    // is_symlink looks at the entry itself, whereas is_directory follows a link, so a link to a
    // folder would pass the second test alone.
    if (fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec))
        return {};
    const fs::path resolved = fs::canonical(folder, ec);
    // With the root /data/db, the name "x" must resolve to /data/db/x, whose parent is the root;
    // any other parent is refused.
    if (ec || resolved.parent_path() != root)
        return {};
    return folder.string();
}

} // namespace

void TMainApp::MM_SettingsClick(QObject*)
{
    showDatabaseProperties();
}

void TMainApp::MM_PluginsClick(QObject*)
{
    DialogRegistry::openModal("TPlugProp");
}

void TMainApp::MM_ValidationsClick(QObject*)
{
    DialogRegistry::openModal("TValidProp");
}

// Opens the same dialog as MM_ValidationsClick; a change to one handler has to be made in the
// other to keep them alike.
void TMainApp::MM_ValidationClick(QObject*)
{
    DialogRegistry::openModal("TValidProp");
}

void TMainApp::MM_mySqlClick(QObject*)
{
    DialogRegistry::openModal("TSqlProp");
}

void TMainApp::MM_EntSymbolsClick(QObject*)
{
    DialogRegistry::openModal("TEntSymbolProp");
}

// Shares its dialog with MM_SpriteSettingsClick; only the tab it opens on differs.
void TMainApp::MM_FeatureSettingsClick(QObject*)
{
    openAddOnConfig(TExtraConfig::kFeaturesTab);
}

void TMainApp::MM_SpriteSettingsClick(QObject*)
{
    openAddOnConfig(TExtraConfig::kSpritesTab);
}

void TMainApp::MM_RasterMapClick(QObject*)
{
    DialogRegistry::showForm("TRasterProp");
}

void TMainApp::MM_elevClick(QObject*)
{
    DialogRegistry::showForm("TElevProp");
}

void TMainApp::MM_ArcInfoEditClick(QObject*)
{
    DialogRegistry::showForm("TArcinfoProp");
}

void TMainApp::MM_WireFrameEditClick(QObject*)
{
    DialogRegistry::showForm("TWireFrameProp");
}

void TMainApp::MM_NavChartEditClick(QObject*)
{
    DialogRegistry::showForm("TNavChartProp");
}

void TMainApp::MM_BuildWindowClick(QObject*)
{
    // The window is made at the first use and kept in Command, so later calls show the same one
    // again.
    if (!Command)
        Command = new TCommand(this);
    if (Command->isVisible())
        return;
    Command->show();
    // Paints at once instead of waiting for the event loop to come round.
    Command->repaint();
}

// The tests run from cheap to final: a name, no lock, the user's yes, a proper folder. The files
// go first and the memory after them, so a refused or failed removal leaves the open database as
// it was.
void TMainApp::MM_DeleteDbClick(QObject*)
{
    const char* name = preferences_.databaseName;
    if (!*name)
        return;
    if (options_.readOnly) {
        TWarningDlg::ShowWarning("", "Locked mode!\nCannot Delete Database", 1);
        return;
    }
    if (TQuestionDlg::AskQuestion("", "Delete current Database?\n(All files deleted!)", nullptr) != 1)
        return;
    const std::string folder = databaseFolderToDelete(preferences_.databasePath, name);
    // The empty path is tested first, so removeDir is never given one; any result of it but 0
    // counts as a failure.
    if (folder.empty() || removeDir(folder.c_str()) != 0) {
        const std::string text = std::string("Cannot Delete Database!\n<") + name + "> is not a database folder";
        TErrorDlg::ShowError("", text.c_str(), 1);
        return;
    }
    // Close All empties the database, the trees, the diagram and the current objects and forgets
    // the database's name, so that nothing is saved back into the removed folder.
    MM_CloseClick(nullptr);
    cutPaste.clear();
    cutPaste.resetFlags();
    setControlText("tf_timeJump", "00:00:00");
    setControlText("lb_DbSelected", "");
    refreshAll();
}

void TMainApp::MM_RevertDbClick(QObject* sender)
{
    const char* name = preferences_.databaseName;
    const std::string path =
        std::string(preferences_.databasePath) + "/" + name + "/" + lastDirOfPath(name) + ".db";
    // A null sender skips the question, so a call from code reverts without asking, while the menu
    // item always asks.
    if (sender && TQuestionDlg::AskQuestion("", "Revert to the saved database", nullptr) != 1)
        return;
    openDatabase(path.c_str(), 0);
}

void TMainApp::MM_CompactDbClick(QObject*)
{
    if (TQuestionDlg::AskQuestion("", "This action will remove all\ndatabase backup files\nDo you want to continue",
                                  nullptr) == 1)
        database().notAvailable();
}

void TMainApp::MM_MakeTmplClick(QObject*)
{
    // The base template is required only when an object is to become a template; with no
    // templateObject the dialog opens without this test.
    if (templateObject && !*database().templateName) {
        TErrorDlg::ShowError("Warning", "Database has no Base Template!\nCannot continue.", 1);
        return;
    }
    TTmplSlctDlg templates(this);
    templates.reset();
    templates.setObject(templateObject);
    templates.loadMode = 0;
    // The name stays visible here, whereas MM_EditTmplClick runs the same dialog in the same mode
    // with it hidden.
    templates.nameHidden = 0;
    templates.execute("Make");
    setCaption();
}

void TMainApp::MM_EditTmplClick(QObject*)
{
    TTmplSlctDlg templates(this);
    templates.reset();
    templates.setObject(templateObject);
    templates.loadMode = 0;
    templates.nameHidden = 1;
    templates.execute("Make");
}

// Takes the selected object of the diagram that has the focus and runs Copy and Paste on it, so a
// duplicate goes through the clipboard.
void TMainApp::MM_DuplicateClick(QObject* sender)
{
    Base* selected = nullptr;
    // Each branch needs the focus and a current object together. The knowledge, model and scenario
    // branches are tried only when the ones before them fail.
    if (DiagFocusOnLogics() && currentLogic)
        selected = currentLogic->getSelectedOfType(kAnyType);
    else if (DiagFocusOnKnowledge() && currentKnow)
        selected = currentKnow->getSelectedOfType(kAnyType);
    else if (DiagFocusOnModels() && currentModel)
        selected = currentModel->getSelected();
    else if (DiagFocusOnScenario() && currentScenario)
        selected = currentScenario->getSelected();
    // Leaves before the clipboard's mode is touched, so a call with nothing selected changes
    // nothing.
    if (!selected)
        return;
    // Set ahead of the copy, so that neither step runs under a mode left by an earlier command.
    cutPaste.mode = 0;
    sl_copyClick(sender);
    sl_pasteClick(sender);
}

void TMainApp::MM_UndeleteClick(QObject*)
{
    undeleteObj.revive();
    dialogs.refillDialogs();
    // Comes after the revival, which can empty the undelete list, so that the menu entry reflects
    // what is left.
    enableEditEntries();
}

// The entry's state is worked out from the list each time, not kept, so this has to be called
// again after the list changes.
void TMainApp::enableEditEntries()
{
    setControlEnabled("MM_Undelete", undeleteObj.items.nbElem() > 0);
}

void TMainApp::MM_RefreshClick(QObject*)
{
    designTree->clearEnvTree();
    refreshAll();
}

void TMainApp::MM_resetHintsClick(QObject*)
{
    THintDlg::resetHints();
}

void TMainApp::MM_BuildWallsClick(QObject*)
{
    // A missing mesh gives a warning in place of the work; the repaint below runs either way.
    if (!currentMesh) {
        TWarningDlg::ShowWarning("Warning", "No Mesh selected!", 1);
    } else {
        currentMesh->buildWalls();
        addOutput("Done!");
    }
    repaintAll();
}

void TMainApp::MM_SecureWallsClick(QObject*)
{
    if (!currentMesh) {
        TWarningDlg::ShowWarning("Display", "No Mesh selected!", 1);
    } else {
        // Works on the walls of the current mesh as MM_BuildWallsClick does, but marks them and
        // builds none.
        currentMesh->markWalls(1);
        addOutput("Done!");
    }
    repaintAll();
}

void TMainApp::MM_ChannelsClick(QObject*) {}

void TMainApp::MM_AllEventsClick(QObject*) {}

void TMainApp::MM_PackageClick(QObject*) {}

void TMainApp::MM_MakePackageClick(QObject*) {}
