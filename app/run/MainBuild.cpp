// The main window's Generate, Build and Launch commands, their windows (the command window, the
// build output, the database properties, the hint dialog) and the window calls they make.

#include <QProgressBar>
#include <QToolButton>

#include <string>

#include "app/THintDlg.h"
#include "app/shell/TMainApp.h"
#include "app/forms/TPreferencesProp.h"
#include "core/Preferences.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/forms/TDbProp.h"
#include "launch/forms/TCommand.h"
#include "launch/forms/TCompError.h"

namespace {

// The exit status of sh for a command it does not find.
constexpr int kCommandNotFound = 127;

} // namespace

void TMainApp::sl_generateClick(QObject* sender)
{
    // Here and in the next two handlers, a null sender tells build_ that the call came from code
    // and not from a control.
    build_.generate(sender != nullptr);
}

void TMainApp::sl_compileClick(QObject* sender)
{
    build_.compile(sender != nullptr);
}

void TMainApp::MM_RecompileClick(QObject* sender)
{
    build_.recompileAll(sender != nullptr);
}

void TMainApp::sl_launchClick()
{
    build_.launch();
}

void TMainApp::MM_LaunchClick()
{
    sl_launchClick();
}

void TMainApp::connectBuildCommands()
{
    connect(sl_launch, &QToolButton::clicked, this, &TMainApp::sl_launchClick);
}

BuildRun TMainApp::runBuildScript(const std::string& script, const std::string& outputDir)
{
    // executeCommand creates Command when needed, so it can be read afterwards. The result is
    // copied out of its fields before another script can overwrite them.
    executeCommand(script.c_str(), outputDir.c_str(), nullptr);
    return {Command->aborted, Command->debug, Command->exitStatus};
}

int TMainApp::executeCommand(const char* script, const char* outputDir, const char* message)
{
    if (!Command)
        Command = new TCommand(this);
    Command->execute(script, outputDir, message);
    // Nonzero means aborted or command not found. Any other failure counts as 0 here: a script
    // that exits with 2 returns 0, so callers that need the status use runBuildScript or
    // runToolScript.
    return Command->aborted || Command->exitStatus == kCommandNotFound;
}

int TMainApp::runToolScript(const char* script, const char* outputDir)
{
    const BuildRun run = runBuildScript(script, outputDir);
    // -1 lies outside the 0 to 255 of sh exit statuses, so an abort cannot be mistaken for one.
    return run.aborted ? -1 : run.exitStatus;
}

TCompError* TMainApp::buildOutput()
{
    // Created at the first request and kept, so the commands below can use the result without a
    // null check.
    if (!CompError)
        CompError = new TCompError(this);
    return CompError;
}

// Maps a command name to its action. The click handlers get a null sender, which marks the call as
// coming from code; an unknown name changes nothing and returns false.
bool TMainApp::runBuildCommand(const std::string& name)
{
    if (name == "sl_generateClick") {
        sl_generateClick(nullptr);
    } else if (name == "sl_compileClick") {
        sl_compileClick(nullptr);
    } else if (name == "MM_RecompileClick") {
        MM_RecompileClick(nullptr);
    } else if (name == "sl_launchClick") {
        sl_launchClick();
    } else if (name == "selectInEnvTree") {
        // The open's scenario node, routed; the first one without a current scenario.
        designTree->env.selectInEnvTree(17, currentScenario ? currentScenario->name : "");
    } else if (name == "closeDesignDialogs") {
        dialogs.closeDesignDialogs();
    } else if (name == "dropBackMemory") {
        // The remembered target is forgotten as a whole and the back control disabled with it, so
        // it cannot lead to a dropped object.
        backEntity = nullptr;
        backAttachment = nullptr;
        backKind = 0;
        backNode = nullptr;
        setBackEnabled(0);
    } else if (name == "startProgressBar") {
        ProgressBar->setValue(0);
        ProgressBar->show();
    } else if (name == "endProgressBar") {
        // The bar stays visible at 100 after this branch, which starts sbBeat as well.
        sbBeat.start();
        ProgressBar->setValue(100);
    } else if (name == "clearBuildOutput") {
        buildOutput()->clear();
    } else if (name == "closeBuildOutput") {
        buildOutput()->hide();
    } else if (name == "showBuildOutput") {
        buildOutput()->showList();
    } else if (name == "focusBuildOutput") {
        TCompError* window = buildOutput();
        // A window already on screen keeps its list as it is; raising and activating then bring it
        // to the front in both cases.
        if (!window->isVisible())
            window->showList();
        window->raise();
        window->activateWindow();
    } else {
        return false;
    }
    return true;
}

void TMainApp::saveDatabase(bool sender)
{
    // The click handler takes an object pointer, so the flag becomes this or null.
    sl_savedbClick(sender ? this : nullptr);
}

void TMainApp::showDatabaseProperties()
{
    if (!DbProp)
        DbProp = new TDbProp(&mapBeat, this);
    // A second request while the window is open is ignored, which avoids a modal loop inside its
    // own.
    if (!DbProp->isVisible())
        runModal(*DbProp);
}

TPreferencesProp& TMainApp::preferencesProp()
{
    if (!PreferencesProp)
        PreferencesProp = new TPreferencesProp(preferences_, this);
    return *PreferencesProp;
}

void TMainApp::showPreferences(int page)
{
    // The call to preferencesProp() creates the window if needed, so the member is set when the
    // next line uses it. An open window keeps its current page.
    if (!preferencesProp().isVisible())
        PreferencesProp->showPage(page);
}

int TMainApp::showHint(const char* title, const char* text, int id)
{
    if (!HintDlg)
        HintDlg = new THintDlg(this);
    return HintDlg->showHint(title, text, id);
}
