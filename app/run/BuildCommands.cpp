/*
 * Carries a simulation from database to running engine in three stages: generate writes the
 * makefile, runtime copy and code; build has a script written and run, then judges its result;
 * launch writes the start script that fits the output type and viewer. Each stage stops at its
 * first refusal, usually after a dialog. The stages share generateFailed, rebuildAll, the lasting
 * failed flag and engineLoaded, which belongs to the run control. A build clears engineLoaded
 * before it generates, so that the launch offered at its end can go ahead.
 */
#include "app/run/BuildCommands.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/run/BuildScript.h"
#include "app/run/RunControl.h"
#include "app/shell/StartupOptions.h"
#include "app/THintDlg.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/Ui.h"
#include "database/CompileOut.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/GenSources.h"
#include "launch/GenerationStamp.h"
#include "launch/LinkBytes.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/StartScripts.h"
#include "viewers/ViewerList.h"

namespace {

constexpr int kCompilationPage = 2;
constexpr int kLastPage = -1;

template <size_t N>
void copyInto(char (&field)[N], const char* text)
{
    // Text that is too long is cut and still terminated: a 256-byte field keeps at most 255
    // characters. The array reference supplies N, so a plain pointer does not compile here.
    std::snprintf(field, N, "%s", text);
}

int32_t loadedWord()
{
    // Without a runtime block the view is given length 0 along with the null pointer.
    return LinkBytes{rtcBlock, rtcBlock ? rtc::kSize : 0}.int32(rtc::kLoaded);
}

// A tool named by the options, else by the preferences; false when neither names a file.
template <size_t N>
bool haveTool(char (&option)[N], const char* preferred)
{
    if (fileExists(option))
        return true;
    // The preferred path overwrites the option before it is tested, so the script written later
    // reads the tool from the options alone. After a false return the option holds the preferred
    // path.
    copyInto(option, preferred);
    return fileExists(option);
}

// Anything at the path, a folder too: what the build's output could not replace.
bool present(const std::string& path)
{
    std::error_code error;
    // The error_code overload does not throw on a file system error; it returns false, which
    // counts as nothing there.
    return std::filesystem::exists(path, error);
}

} // namespace

// The options, preferences and run control are kept by reference and must outlive this object.
// engineLoaded is bound to run's own flag, so a change on either side is seen by both.
BuildCommands::BuildCommands(const StartupOptions& options, Preferences& preferences, CodeInsight* insight,
                             RunControl& run, BuildRunner runner)
    : engineLoaded(run.engineLoaded), options_(options), preferences_(preferences), insight_(insight), run_(run),
      runner_(std::move(runner))
{
}

std::string BuildCommands::generationName() const
{
    // build refuses an empty simName, so the fallback to the database name serves a Generate asked
    // for by itself.
    const char* name = database().options.simName;
    return *name ? name : preferences_.databaseName;
}

void BuildCommands::generate(bool sender)
{
    // Cleared on entry, since build reads it right after the call and must not see the result of
    // an earlier run.
    generateFailed = 0;
    if (options_.readOnly) {
        TWarningDlg::ShowWarning("", "Locked mode!\nCannot Generate code", 1);
        return;
    }
    if (sender) {
        MainApp->setControlDown("sl_generate", true);
        MainApp->runCommand("startProgressBar");
    }
    // The save comes before the checks, so a database with errors is still saved.
    if (preferences_.saveAtGeneration)
        MainApp->saveDatabase(false);
    const char* error = database().checkErrors();
    // The name clash is looked for only when the database's own check found nothing; one error is
    // shown at a time.
    if (!error)
        error = generatedNameClash(database());
    if (error) {
        TErrorDlg::ShowError("Error", error, 1);
        generateFailed = 1;
    } else {
        generateCode(sender);
    }
    // Failures above set a flag instead of returning, so the button and progress bar are released
    // in either case.
    if (sender) {
        MainApp->setControlDown("sl_generate", false);
        MainApp->runCommand("endProgressBar");
    }
    if (generateFailed)
        failed = 1;
}

void BuildCommands::generateCode(bool sender)
{
    Database& db = database();
    // The code and the runtime copy written now bear the same stamp.
    newGenerationStamp();
    MainApp->setWaitCursor(true);
    // Makefile, runtime copy and code are made in that order, and a failure skips what follows.
    // With buildEngine set and startEngine not, the runtime copy is left out.
    if (!db.makefile(generationName().c_str())) {
        TErrorDlg::ShowError("", "Cannot build!\nCheck Runtime directory!", 1);
        generateFailed = 1;
    } else if (!options_.buildEngine || options_.startEngine) {
        // A launch after the build (/b /s) reads the runtime copy: it is written then too.
        if (!preferences_.databaseName[0]) {
            TErrorDlg::ShowError("", "Database must be saved once!", 1);
            generateFailed = 1;
            // Saving here does not rescue this run: generateFailed is already set, and Generate
            // must be started again.
            MainApp->saveDatabase(sender);
        } else if (db.saveRT(db.options.simPath, db.options.simName) == 1) {
            MainApp->addOutput("Runtime Database saved");
        } else {
            TErrorDlg::ShowError("", "Cannot save the Runtime Database!\nCheck the path in Setting::Runtime", 1);
            generateFailed = 1;
            MainApp->showDatabaseProperties();
        }
    }
    MainApp->setWaitCursor(false);
    if (generateFailed)
        return;
    MainApp->runCommand("nameRunScenario");
    if (db.generate(generationName().c_str(), insight_)) {
        MainApp->addOutput("Code generated!");
    } else {
        TErrorDlg::ShowError("", "Cannot generate code!\nCheck GenPath in Options!", 1);
        generateFailed = 1;
        MainApp->showPreferences(kLastPage);
    }
}

void BuildCommands::releaseLaunch()
{
    engineLoaded = 0;
    MainApp->setControlDown("sl_launch", false);
}

void BuildCommands::recompileAll(bool sender)
{
    // The flag is a member because the script writers read it deep inside compile. It is cleared
    // afterwards so that the next ordinary Build does not clean.
    rebuildAll = 1;
    compile(sender);
    rebuildAll = 0;
}

void BuildCommands::compile(bool sender)
{
    // Refusals count as failures too, for example a Build asked for while the simulation runs.
    if (!build(sender))
        failed = 1;
}

bool BuildCommands::build(bool sender)
{
    const int32_t state = rtcRunState();
    // The run state counts only when a runtime block exists; a paused simulation blocks the build
    // as a running one does.
    if (rtcBlock && (state == kRunRunning || state == kRunPaused)) {
        TWarningDlg::ShowWarning("", "Cannot Compile during Runtime!", 1);
        return false;
    }
    MainApp->runCommand("closeDesignDialogs");
    MainApp->runCommand("MM_DetachClick");
    DbOptions& options = database().options;
    CompileOut().removeErrorFiles(options.simPath);
    if (options_.readOnly) {
        TWarningDlg::ShowWarning("", "Locked mode!\nCannot Build SimEngine", 1);
        return false;
    }
    // The old engine is told to quit and the launch flag is cleared before anything is generated.
    // If engineLoaded stayed 1, launch would return early after a good build.
    quitSimulation();
    releaseLaunch();
    if (!options.simPath[0] || !options.simName[0]) {
        TErrorDlg::ShowError("Error",
                             "In Database::settings, set the SimPath and Name\nMaybe you have not saved yet the Database?", 1);
        MainApp->showDatabaseProperties();
        return false;
    }
    generate(sender);
    if (generateFailed)
        return false;
    const std::string script = writeScript(options);
    if (script.empty())
        return false;
    MainApp->runCommand("clearBuildOutput");
    // The runner returns once the command window has closed, so the result below is final.
    const BuildRun run = runner_(script, CompileOut::buildFolder(options));
    if (run.aborted)
        TInformDlg::ShowInform("Compiler", "Compilation Aborted!\n", 0);
    // With buildEngine set, the script's exit status alone decides: judge is skipped, and with it
    // its dialogs and the offer to load.
    if (options_.buildEngine)
        return !run.aborted && run.exitStatus == 0;
    return judge(run, options) == 0;
}

bool BuildCommands::checkTools(DbOptions& options)
{
    const struct {
        // A reference to the option's own array, so that haveTool can write the preferred path
        // into the database options.
        char (&option)[256];
        const char* preferred;
        const char* error;
    } tools[] = {
        {options.compName, preferences_.compilerPath, "In Preferences, set a valid Compiler"},
        {options.linkName, preferences_.linkerPath, "In Preferences, set a valid Linker"},
    };
    // The compiler is checked before the linker, and the first one missing ends the check with the
    // preferences open at the compilation page.
    for (const auto& tool : tools) {
        if (haveTool(tool.option, tool.preferred))
            continue;
        TErrorDlg::ShowError("Error", tool.error, 1);
        MainApp->showPreferences(kCompilationPage);
        return false;
    }
    return true;
}

bool BuildCommands::ostravelScript(const DbOptions& options, VwrOstravel& viewer, std::string& text)
{
    const char* qtDir = std::getenv("QT_DIR");
    // With QT_DIR set to /opt/qt this gives /opt/qt/bin/qmake. An unset variable gives /bin/qmake,
    // which the test on qtDir refuses even if that file exists.
    const std::string qmake = std::string(qtDir ? qtDir : "") + "/bin/qmake";
    if (!qtDir || !*qtDir || !fileExists(qmake.c_str())) {
        TErrorDlg::ShowError("Error", "Set QT_DIR environment variable\nCannot find qmake", 1);
        return false;
    }
    if (rebuildAll && !viewer.updateProject()) {
        TErrorDlg::ShowError("Error", "Cannot modify project file\nQuit Qt or check project file exists", 1);
        return false;
    }
    // The old output files are removed first; one that is still present afterwards could not be
    // deleted, and the build is refused.
    CompileOut().removeErrorFiles(viewer.buildDir);
    const std::string output = std::string(viewer.buildDir) + "/io1.err";
    const std::string errors = std::string(viewer.buildDir) + "/io2.err";
    if (present(output) || present(errors)) {
        // This local text hides the output parameter, which is left untouched on a refusal.
        const std::string text = "Cannot access:\n" + output + "\n" + errors + "\nClose the files or Window Session and retry";
        TErrorDlg::ShowError("Error", text.c_str(), 1);
        return false;
    }
    text = ostravelBuildScript(options, viewer, qmake, rebuildAll);
    return true;
}

std::string BuildCommands::writeScript(DbOptions& options)
{
    std::string text;
    ViewerList& viewers = database().viewers;
    // The viewer is tested before the output type, so an Ostravel build ignores options.out. The
    // cast below relies on this test.
    if (viewers.isOstravel()) {
        if (!ostravelScript(options, *static_cast<VwrOstravel*>(viewers.getActive()->viewer), text))
            return "";
    } else if (options.out == DbOptions::kCom) {
        database().makefileCOM(generationName().c_str());
        text = comBuildScript(options, CompileOut::buildFolder(options));
    } else {
        // Must run before buildScript, because it may fill the compiler and linker paths in the
        // options.
        if (!checkTools(options))
            return "";
        text = buildScript(options, rebuildAll);
    }
    const std::string path = std::string(getInstallDir()) + "/build.sh";
    SaveFile script(path);
    if (script.open())
        std::fputs(text.c_str(), script.file());
    // A file that did not open has no handle, and commit is then not tried. The path is returned
    // only after a successful commit.
    if (!script.file() || !script.commit()) {
        TErrorDlg::ShowError("Compiler Error", "Cannot access build.sh file!\nRetry or delete file", 1);
        return "";
    }
    return path;
}

int BuildCommands::judge(const BuildRun& run, const DbOptions& options)
{
    // build takes only 0 as success. -1 leads to the database properties, and any other value
    // leaves the output window open, in front when the user asked for the error list.
    const int result = CompileOut().checkBuildResult(options, run.exitStatus);
    switch (result) {
    case -1:
        TErrorDlg::ShowError("Compiler Error", "Cannot build Makefile!\nCheck the current Database compiler!", 1);
        MainApp->showDatabaseProperties();
        break;
    case 0:
        MainApp->runCommand("closeBuildOutput");
        built(options);
        break;
    default:
        MainApp->runCommand(run.debug ? "focusBuildOutput" : "showBuildOutput");
        break;
    }
    return result;
}

void BuildCommands::built(const DbOptions& options)
{
    // Once the hint is suppressed, a good executable build launches without a question and a dll
    // build ends without a message.
    const bool asked = !THintDlg::isSuppressed(kLoadHint);
    if (options.out == DbOptions::kDll) {
        if (asked)
            TInformDlg::ShowInform("Build", "Build is Successful!\nThe dll has been generated.", 0);
        return;
    }
    if (options.out != DbOptions::kExe)
        return;
    if (asked) {
        TQuestionDlg::setCheck("Do not ask again", 0);
        if (TQuestionDlg::AskQuestion("Build", "Build is Successful!\nDo you want to Load the simulation", nullptr) != 1)
            return;
        // The check box is read only after a yes; with any other answer the question comes back at
        // the next build.
        if (TQuestionDlg::isChecked())
            THintDlg::suppress(kLoadHint);
    }
    launch();
}

void BuildCommands::launch()
{
    MainApp->runCommand("closeDesignDialogs");
    MainApp->runCommand("dropBackMemory");
    // A second Launch stops here, until releaseLaunch or the run control clears the flag.
    if (engineLoaded)
        return;
    engineLoaded = 1;
    MainApp->setControlDown("sl_launch", true);
    // A nonzero word means an engine is already loaded: the flag and button now show it, and no
    // start script is written.
    if (loadedWord() != 0)
        return;
    resetSimulationRings();
    Database& db = database();
    const DbOptions& options = db.options;
    // The order of the tests matters: Ostravel wins over any output type, and a Qt viewer must be
    // caught before the plain executable, which shares kExe with it.
    if (db.viewers.isOstravel()) {
        launchOstravel(options);
    } else if (options.out == DbOptions::kDll) {
        writeDllStartBat(options);
    } else if (options.out == DbOptions::kExe && db.viewers.isQt()) {
        launchQt(db);
    } else if (options.out == DbOptions::kExe) {
        const std::string path = std::string(options.simPath) + "/" + options.simName;
        if (!fileExists(path.c_str())) {
            launchFailed(path);
            return;
        }
        run_.launched(writeStartBat(options));
        // During startup the message is left out, though the launch itself is the same.
        if (!startingUp)
            MainApp->addOutput("Simulation Engine loaded!");
    }
}

void BuildCommands::launchQt(Database& db)
{
    const auto* qt = static_cast<const VwrQt*>(db.viewers.getActive()->viewer);
    // With buildDir /b, exeName sim and debug off, the path is /b/release/sim. The cast above
    // relies on launch having tested isQt.
    const std::string path = std::string(qt->buildDir) + "/" + (db.options.debug ? "debug" : "release") + "/" + qt->exeName;
    if (!fileExists(path.c_str())) {
        launchFailed(path);
        return;
    }
    writeQtStartBat(db.options, db.viewers);
    if (!startingUp)
        MainApp->addOutput("Qt Simulation Engine loaded!");
}

void BuildCommands::launchOstravel(const DbOptions& options)
{
    const std::string path = std::string(options.simPath) + "/" + options.simName;
    if (!fileExists(path.c_str()))
        return;
    writeViewerStartBat(options);
    if (!startingUp)
        MainApp->addOutput("Ostravel loaded!");
}

void BuildCommands::launchFailed(const std::string& path)
{
    TErrorDlg::ShowError("Cannot launch: ", path.c_str(), 1);
    // Takes back the flag and button that launch set before it looked for the program; otherwise
    // the next Launch would return at once.
    releaseLaunch();
    MainApp->runCommand("focusBuildOutput");
    database().fadeAll();
}
