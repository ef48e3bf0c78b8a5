#pragma once

// Generate, Build and Launch: the order in which the main window calls the makefile, the
// runtime copy, the generator, the build script, the command window and the start scripts,
// and every refusal on the way. The window's side goes through MainHooks.

#include <functional>
#include <string>

class CodeInsight;
class Database;
class DbOptions;
class Preferences;
class RunControl;
class VwrOstravel;
struct StartupOptions;

// What the command window reports of a build script it ran.
struct BuildRun {
    int aborted = 0;       // the script did not start, or the user stopped it
    int debug = 0;         // the user asked for the error list
    int exitStatus = -1;   // of the script, when it ended by itself
};

// Runs the script in the command window, its output files in outputDir; returns when the
// window closes.
using BuildRunner = std::function<BuildRun(const std::string& script, const std::string& outputDir)>;

class BuildCommands {
public:
    static constexpr int kLoadHint = 1004;

    // The run commands' launch flag (engineLoaded), which Detach and the unload clear, is run's;
    // Launch hands run the simulation it starts.
    BuildCommands(const StartupOptions& options, Preferences& preferences, CodeInsight* insight, RunControl& run,
                  BuildRunner runner);

    // Generate (sl_generateClick); a sender (a button, a menu, Build) animates the button and
    // the progress bar. The outcome is in generateFailed.
    void generate(bool sender);
    // Build (sl_compileClick): generates, writes and runs build.sh, judges the result and
    // offers to launch.
    void compile(bool sender);
    // Recompile All (MM_RecompileClick): a build that cleans first.
    void recompileAll(bool sender);
    // Launch (sl_launchClick).
    void launch();

    int generateFailed = 0;
    int rebuildAll = 0;
    // Set by any Generate or Build that failed, and kept: the exit status of a /x run.
    int failed = 0;
    int& engineLoaded;

private:
    void generateCode(bool sender);
    // The name of the makefile, the program and the runtime copy.
    std::string generationName() const;
    void releaseLaunch();
    // The tools of the options name files, from the preferences when theirs do not.
    bool checkTools(DbOptions& options);
    // Writes build.sh; its path, or "" when it was refused or cannot be written.
    std::string writeScript(DbOptions& options);
    // The lines of the active sister viewer's build; false when its tools, its project or its
    // output files refuse.
    bool ostravelScript(const DbOptions& options, VwrOstravel& viewer, std::string& text);
    // CompileOut::checkBuildResult's verdict (0 a good build), acted on.
    int judge(const BuildRun& run, const DbOptions& options);
    // The steps of compile; false when the build failed or was refused.
    bool build(bool sender);
    void built(const DbOptions& options);
    // The executable of the active Qt viewer's build folder started by its start script.
    void launchQt(Database& db);
    // The sister viewer's program, when it was built, started by the viewer's start script.
    void launchOstravel(const DbOptions& options);
    void launchFailed(const std::string& path);

    const StartupOptions& options_;
    Preferences& preferences_;
    CodeInsight* insight_;
    RunControl& run_;
    BuildRunner runner_;
};
