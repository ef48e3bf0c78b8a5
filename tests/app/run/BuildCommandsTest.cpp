// Generate, Build and Launch over the database of the test: a simulation folder, a generation
// folder and an installation folder of their own, the control block on the heap and the
// command window replaced by a script of the test.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/LaunchFixture.h"
#include "app/run/BuildCommands.h"
#include "app/run/RunControl.h"
#include "app/shell/StartupOptions.h"
#include "app/THintDlg.h"
#include "core/GuiLog.h"
#include "launch/LinkBytes.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "RunProgram.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/viewers/ViewerFixtures.h"
#include "viewers/ViewerQt.h"

namespace {

// The lambda given to build takes the place of a real run: it keeps the script's text and the
// folder, writes nextOutput_ and nextErrors_ there as io1.err and io2.err, and returns nextRun_.
// No compiler is started through build, so a test sets the outcome first, calls generate, compile
// or launch, and then judges the scripts, the files on disk, the recorded messages and the calls
// noted by the main window.
class BuildCommandsTest : public LaunchTest {
protected:
    void SetUp() override
    {
        LaunchTest::SetUp();
        addQuietConsole(db);
    }
    std::string sim(const std::string& name) const { return sim_.file(name); }
    std::string install(const std::string& name) const { return install_.file(name); }
    // Compares the whole recorded text, arguments included, so "showPreferences 2" does not match
    // a call noted as "showPreferences" or with another number.
    bool called(const std::string& call) const
    {
        return std::count(mainWindow.calls.begin(), mainWindow.calls.end(), call) > 0;
    }
    // The compiler's output of the next build: standard output and error, and the exit status.
    void nextBuild(const std::string& output, const std::string& errors, int exitStatus)
    {
        // Of nextRun_ this changes the exit status alone. The aborted field keeps its value, so a
        // test of an aborted build has to set it, and put it back if a later build in the same
        // test should end normally.
        nextOutput_ = output;
        nextErrors_ = errors;
        nextRun_.exitStatus = exitStatus;
    }
    std::string logText() const { return streamBytes(guiLog); }

    // References into folders_, so they name the same folders as the base fixture and own nothing.
    TempDir& install_ = folders_.install;
    TempDir& sim_ = folders_.sim;
    TempDir& gen_ = folders_.gen;
    TempDir& runtime_ = folders_.runtime;
    StartupOptions options;
    std::vector<std::string> scripts;  // build.sh as each run found it
    // Grows with each run like scripts, but the tests that clear scripts between their rows leave
    // this list alone; they therefore look at back() and not at index 0.
    std::vector<std::string> runFolders;
    // With the status and the aborted mark at 0 and the output below, a test that changes nothing
    // gets a successful build.
    BuildRun nextRun_{0, 0, 0};
    std::string nextOutput_ = "g++ -c walk_code.cpp\ng++ -o walk walk_code.o\n";
    std::string nextErrors_;
    // Members are constructed in the order they are declared, and build takes options and run in
    // its constructor, so both have to stay above it.
    RunControl run{[](int) {}};
    BuildCommands build{options, programPreferences(), nullptr, run, [this](const std::string& script, const std::string& dir) {
                            // The text is read while the run is going on, so a later build that
                            // writes the same script file again does not change what was recorded
                            // for this one.
                            scripts.push_back(fileBytes(script));
                            runFolders.push_back(dir);
                            writeBytes(dir + "/io1.err", nextOutput_);
                            writeBytes(dir + "/io2.err", nextErrors_);
                            return nextRun_;
                        }};
};

TEST_F(BuildCommandsTest, ReadOnlyRefusesGenerateAndBuildAfterTheDetach)
{
    options.readOnly = 1;
    build.generate(true);
    // A refusal does not count as a failed generation: the flag stays 0 here, whereas the tests
    // below that stop on an error expect 1.
    EXPECT_EQ(build.generateFailed, 0);
    build.compile(true);
    EXPECT_EQ(shown("warning"), (std::vector<std::string>{"|Locked mode!\nCannot Generate code",
                                                          "|Locked mode!\nCannot Build SimEngine"}));
    // The full list is compared, so the two refused commands together make just these two calls; a
    // progress bar or a save command would fail the test.
    EXPECT_EQ(mainWindow.calls, (std::vector<std::string>{"closeDesignDialogs", "MM_DetachClick"}));
    EXPECT_TRUE(scripts.empty());
    EXPECT_FALSE(std::filesystem::exists(sim("walk.mak")));
}

TEST_F(BuildCommandsTest, ANeverSavedDatabaseGetsItsMakefileAndTheSaveCommandButNoCode)
{
    // Cutting the name to an empty string is enough for generate to treat the database as one that
    // was not saved yet.
    programPreferences().databaseName[0] = '\0';
    build.generate(true);
    EXPECT_EQ(build.generateFailed, 1);
    // The makefile is there although generate failed, while walk.h and walk.rt are not: the name
    // is judged after the makefile is written and before the rest.
    EXPECT_TRUE(std::filesystem::exists(sim("walk.mak")));
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Database must be saved once!"});
    EXPECT_TRUE(called("saveDatabase sender"));
    EXPECT_FALSE(called("nameRunScenario"));
    EXPECT_FALSE(std::filesystem::exists(gen_.file("walk.h")));
    EXPECT_FALSE(std::filesystem::exists(sim("walk.rt")));
    // Stopping early must not leave the Generate button pressed.
    EXPECT_FALSE(mainWindow.down["sl_generate"]);
}

TEST_F(BuildCommandsTest, GenerateWritesTheRuntimeCopyAndTheCodeAndNamesTheScenario)
{
    // The argument says whether a sender stands behind the command. With true the progress bar is
    // started, as the test of the makefile that cannot be written shows; with false it is left
    // out.
    build.generate(false);
    EXPECT_EQ(build.generateFailed, 0);
    for (const std::string& file : {sim("walk.mak"), sim("walk.rt"), gen_.file("walk.h"), gen_.file("walk_code.cpp")})
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(mainWindow.outputs, (std::vector<std::string>{"Runtime Database saved", "Code generated!"}));
    EXPECT_TRUE(called("nameRunScenario"));
    EXPECT_FALSE(called("startProgressBar")) << "no sender, no progress";
    EXPECT_TRUE(messages.messages.empty());
}

// Two logics read from a file with names that give one identifier: Generate says so and
// writes nothing.
TEST_F(BuildCommandsTest, NamesClashingInTheGeneratedCodeStopGenerateBeforeAnyFile)
{
    // The names differ in one character, a blank against an underscore, and the blank turns into
    // an underscore in the identifier, so both end as a_b.
    for (const char* name : {"a b", "a_b"})
        db.logics.addLogic(new LogkRep("L"))->copyName(name, 0);
    build.generate(false);
    EXPECT_EQ(build.generateFailed, 1);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|a b and a_b give the same name a_b in the generated code"});
    // The makefile is the first file to appear when generate fails later on, so its absence shows
    // that the names are compared before it.
    for (const std::string& file : {sim("walk.mak"), sim("walk.rt"), gen_.file("walk.h")})
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

TEST_F(BuildCommandsTest, AMakefileThatCannotBeWrittenStopsGenerate)
{
    // The folder "missing" is not created by the test, and generate does not create it either, so
    // there is no place for walk.mak.
    BuildFolders::set(db.options.simPath, sim("missing"));
    build.generate(true);
    EXPECT_EQ(build.generateFailed, 1);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"|Cannot build!\nCheck Runtime directory!"});
    EXPECT_TRUE(called("startProgressBar"));
    // The bar started for the sender has to be ended on the error path too, or it would stay on
    // the screen after the message.
    EXPECT_TRUE(called("endProgressBar"));
}

TEST_F(BuildCommandsTest, ARuntimeCopyThatCannotBeWrittenOpensTheDatabaseProperties)
{
    // A folder with the name of the file makes the write fail for every user. Taking away
    // permissions would not stop a test that runs as root.
    std::filesystem::create_directories(sim("walk.rt"));
    build.generate(true);
    EXPECT_EQ(build.generateFailed, 1);
    // Only the last error is compared, so this test does not say whether others came before it.
    EXPECT_EQ(shown("error").back(), "|Cannot save the Runtime Database!\nCheck the path in Setting::Runtime");
    EXPECT_TRUE(called("showDatabaseProperties"));
    // The code comes after the runtime copy, so a failed copy must leave no header behind.
    EXPECT_FALSE(std::filesystem::exists(gen_.file("walk.h")));
}

TEST_F(BuildCommandsTest, BuildWithoutARuntimeNameAsksForTheSettings)
{
    db.options.simName[0] = '\0';
    build.compile(true);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|In Database::settings, set the SimPath and Name\n"
                                                       "Maybe you have not saved yet the Database?"});
    EXPECT_TRUE(called("showDatabaseProperties"));
    // The state is a quit request although the build stopped at its settings. In the next test a
    // run is going on, and there the state must keep its value.
    EXPECT_EQ(control().int32(rtc::kState), rtc::kQuitRequest);
    EXPECT_TRUE(scripts.empty());
}

TEST_F(BuildCommandsTest, BuildDuringTheRunTouchesNothing)
{
    // A paused run counts as a run just like a moving one. The output file is written afresh in
    // each round and must keep its text, so the refusal has to come before compile clears the
    // output of the last build.
    for (int state : {rtc::kRunning, rtc::kPaused}) {
        control().setInt32(rtc::kState, state);
        writeBytes(sim("io1.err"), "old output");
        build.compile(true);
        EXPECT_EQ(shown("warning").back(), "|Cannot Compile during Runtime!");
        EXPECT_EQ(fileBytes(sim("io1.err")), "old output");
        EXPECT_EQ(control().int32(rtc::kState), state);
    }
    EXPECT_TRUE(mainWindow.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(install("build.sh")));
    EXPECT_FALSE(std::filesystem::exists(sim("walk.mak")));
}

TEST_F(BuildCommandsTest, TheBuildScriptRunsMakeInTheRuntimeFolder)
{
    const std::string cd = "cd '" + sim_.path() + "'\n";
    // Each script removes the old product first, so that a failed make cannot leave an earlier
    // program that looks like the new one. "|| exit $?" hands on the failure of make; without it
    // the script would go on to "cd ..", whose success would hide it. The kCom row works in the
    // runtime's COM folder with its own makefile and has no end step.
    const struct {
        int out;
        bool rebuildAll;
        std::string expected;
    } rows[] = {
        {DbOptions::kExe, false,
         cd + "rm -f 'walk'\nmake -f 'walk.mak' 1> io1.err 2> io2.err || exit $?\nmake -f 'walk.mak' end\ncd ..\n"},
        {DbOptions::kDll, false,
         cd + "rm -f 'walk.so'\nmake -f 'walk.mak' 1> io1.err 2> io2.err || exit $?\nmake -f 'walk.mak' end\ncd ..\n"},
        {DbOptions::kExe, true,
         cd + "rm -f 'walk'\nmake -f 'walk.mak' clean\nmake -f 'walk.mak' 1> io1.err 2> io2.err || exit $?\n"
              "make -f 'walk.mak' end\ncd ..\n"},
        {DbOptions::kCom, false,
         "cd '" + runtime_.path() + "/COM'\nrm -f 'libqxCOM.so'\nmake -f 'qxCOM.mak' 1> io1.err 2> io2.err || exit $?\ncd ..\n"},
    };
    std::filesystem::create_directories(runtime_.file("COM"));
    // With this hint suppressed a successful build goes on without its question, so the rows need
    // no scripted answers.
    THintDlg::suppress(BuildCommands::kLoadHint);
    nextBuild("", "", 0);
    for (const auto& row : rows) {
        scripts.clear();
        db.options.out = row.out;
        if (row.rebuildAll)
            build.recompileAll(true);
        else
            build.compile(true);
        // scripts was cleared for this row, so one entry means one run. The assertion stops the
        // test before index 0 of an empty list is read.
        ASSERT_EQ(scripts.size(), 1u) << row.out;
        EXPECT_EQ(scripts[0], row.expected);
        EXPECT_EQ(runFolders.back(), row.out == DbOptions::kCom ? runtime_.file("COM") : sim_.path());
        // The mark raised for a full rebuild has to be down afterwards, or the next plain build
        // would run "clean" as well; the kCom row follows a rebuild and expects no such line.
        EXPECT_EQ(build.rebuildAll, 0);
    }
}

TEST_F(BuildCommandsTest, VariablesBecomeExportLinesAndNothingElseRuns)
{
    // Four lines, three outcomes. "set P=%PATH%:/x" loses its "set", and %PATH% becomes "${PATH}"
    // in double quotes, which the shell still expands, with the rest in single quotes. The rm line
    // is logged and left out of the script. In the value C:\Qt's the single quote is closed,
    // escaped and opened again, giving 'C:\Qt'\''s', so the shell reads the text unchanged.
    db.options.setEnvVars("set P=%PATH%:/x\nrm -rf ~\nexport CXX=g++ -O2\nQT_DIR=C:\\Qt's\n");
    build.compile(true);
    ASSERT_EQ(scripts.size(), 1u);
    // The variables stand in front of the first "cd ", so the part up to there is all that they
    // produced.
    EXPECT_EQ(scripts[0].substr(0, scripts[0].find("cd ")),
              "export P=\"${PATH}\"':/x'\nexport CXX='g++ -O2'\nexport QT_DIR='C:\\Qt'\\''s'\n");
    EXPECT_NE(logText().find("Variables: line not used: rm -rf ~\n"), std::string::npos) << logText();
}

TEST_F(BuildCommandsTest, AMissingCompilerOpensThePreferences)
{
    // Both the compiler of the database and that of the preferences are set to a path that does
    // not exist, so that neither can serve in place of the other.
    BuildFolders::set(db.options.compName, "/nowhere/g++");
    BuildFolders::set(programPreferences().compilerPath, "/nowhere/g++");
    build.compile(true);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|In Preferences, set a valid Compiler"});
    EXPECT_TRUE(called("showPreferences 2"));
    EXPECT_TRUE(scripts.empty());
}

TEST_F(BuildCommandsTest, WithTheBuildOptionNoRuntimeCopyIsWrittenAndNothingIsJudged)
{
    options.buildEngine = 1;
    // A status of 2 with no output at all must pass without a message when the option is set. The
    // code is still generated; what is left out is the runtime copy.
    nextBuild("", "", 2);
    build.compile(true);
    EXPECT_EQ(scripts.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(sim("walk.rt")));
    EXPECT_TRUE(std::filesystem::exists(gen_.file("walk.h")));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(BuildCommandsTest, NoCompilerOutputMeansTheCompilerIsWrong)
{
    // The run reports status 0 and no errors, but its output is nothing more than the word "make".
    // The status alone is therefore not enough for compile to call a build successful.
    nextBuild("make", "", 0);
    build.compile(true);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Compiler Error|Cannot build Makefile!\n"
                                                       "Check the current Database compiler!"});
    EXPECT_TRUE(called("showDatabaseProperties"));
}

TEST_F(BuildCommandsTest, ACleanBuildAsksToLoadAndATickedBoxStopsAsking)
{
    // The pair is the answer and the tick of the box: 1 and 1 say yes and tick it.
    messages.script({{1, 1}});
    build.compile(true);
    ASSERT_EQ(shown("question"), std::vector<std::string>{"Build|Build is Successful!\nDo you want to Load the simulation?"});
    // find_if returns end() when there is no question, and that must not be dereferenced; the
    // assertion above has made sure that there is one.
    const MessageRecorder::Message& question = *std::find_if(
        messages.messages.begin(), messages.messages.end(), [](const auto& shown) { return shown.kind == "question"; });
    EXPECT_EQ(question.checkVisible, 1);
    EXPECT_EQ(question.checkText, "Do not ask again");
    // Recorded as 0 although the scripted answer ticks the box: the question has to open with the
    // box clear.
    EXPECT_EQ(question.checked, 0);
    // The tick reaches a file of the installation folder and not just the memory of this process.
    EXPECT_EQ(fileBytes(install("hint.lst")), "1004\n");
    EXPECT_TRUE(called("closeBuildOutput"));
    // The build of the test leaves no program in the simulation folder, so Launch can only report
    // it as absent. This error is the sign that the yes led to Launch.
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Cannot launch: |" + sim("walk")}) << "Launch ran";

    messages.messages.clear();
    // The first launch failed and put engineLoaded down again. Were it still up, this launch would
    // return silently and there would be no second error to see.
    build.compile(true);
    EXPECT_TRUE(shown("question").empty());
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Cannot launch: |" + sim("walk")}) << "Launch ran unasked";
}

TEST_F(BuildCommandsTest, BuildResultsOtherThanALoadableProgram)
{
    const std::string error = "walk_code.cpp:4:1: error: 'x' does not name a type\n";
    // A dll has nothing to load, so its success is told without a question. A status of 2 opens
    // the output window whether or not there is error text. The aborted run is the one row that is
    // both told in a message and shown in the window.
    const struct {
        int out;
        std::string errors;
        int exitStatus;
        int aborted;
        std::vector<std::string> informs;
        const char* window;
    } rows[] = {
        {DbOptions::kDll, "", 0, 0, {"Build|Build is Successful!\nThe dll has been generated."}, "closeBuildOutput"},
        {DbOptions::kExe, error, 2, 0, {}, "showBuildOutput"},
        {DbOptions::kExe, "", 2, 0, {}, "showBuildOutput"},
        {DbOptions::kExe, "", -1, 1, {"Compiler|Compilation Aborted!\n"}, "showBuildOutput"},
    };
    for (const auto& row : rows) {
        messages.messages.clear();
        mainWindow.calls.clear();
        db.options.out = row.out;
        // Handing in nextOutput_ keeps the current output: nextBuild assigns the string to itself,
        // which leaves it as it is.
        nextBuild(nextOutput_, row.errors, row.exitStatus);
        nextRun_.aborted = row.aborted;
        build.compile(true);
        EXPECT_EQ(shown("inform"), row.informs) << row.errors;
        EXPECT_TRUE(shown("question").empty());
        EXPECT_TRUE(called(row.window)) << row.window;
    }
    // Each row clears the messages first, so back() belongs to the last row, the aborted build.
    // That row has to stay last for this line to judge the right message.
    EXPECT_FALSE(messages.messages.back().modal) << "the abort is shown without waiting";
}

TEST_F(BuildCommandsTest, LaunchWithTheEngineLoadedOrASimulationAttachedDoesNothing)
{
    build.engineLoaded = 1;
    build.launch();
    build.engineLoaded = 0;
    control().setInt32(rtc::kLoaded, 4242);
    build.launch();
    // The mark was put to 0 just before, so this 1 comes from the second launch: finding kLoaded
    // set in the control block, it raises the mark but starts no script.
    EXPECT_EQ(build.engineLoaded, 1);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(install("start.sh")));
}

TEST_F(BuildCommandsTest, AMissingExecutableIsReportedAndReleasesTheLaunch)
{
    build.launch();
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Cannot launch: |" + sim("walk")});
    // Both the mark and the button go back, since a mark left up would turn away the next launch,
    // as the test above shows.
    EXPECT_EQ(build.engineLoaded, 0);
    EXPECT_FALSE(mainWindow.down["sl_launch"]);
    EXPECT_TRUE(called("focusBuildOutput"));
    EXPECT_TRUE(called("dropBackMemory"));
    EXPECT_FALSE(std::filesystem::exists(install("start.sh")));
}

TEST_F(BuildCommandsTest, LaunchStartsTheProgramThroughTheStartScript)
{
    // A script that ends at once is program enough here; the mode set below lets the start script
    // execute it.
    writeBytes(sim("walk"), "#!/bin/sh\nexit 0\n");
    chmod(sim("walk").c_str(), 0755);
    build.launch();
    EXPECT_EQ(build.engineLoaded, 1);
    EXPECT_TRUE(mainWindow.down["sl_launch"]);
    EXPECT_EQ(mainWindow.outputs, std::vector<std::string>{"Simulation Engine loaded!"});
    // "3>&-" closes descriptor 3 for the program, and the final "&" lets the start script go on
    // without waiting for its end.
    EXPECT_NE(fileBytes(install("start.sh")).find("'./walk' 3>&- &\n"), std::string::npos);
}

// With a Qt viewer active the Qt project is made in its build folder and its executable started.
TEST_F(BuildCommandsTest, AQtViewerBuildsItsProjectAndLaunchesItsExecutable)
{
    // The viewers already in the database are switched off, so the one added below is the only
    // enabled viewer.
    db.viewers.members.unselectAll();
    for (BaseObj* item : db.viewers.members)
        static_cast<ViewerRep*>(item)->enabled = 0;
    ViewerRep* item = db.viewers.add(new ViewerRep(300, 200, kQtViewer));
    item->enabled = 1;
    auto* qt = static_cast<VwrQt*>(item->viewer);
    // The blank and the extra folder level check that the path is quoted as a whole in the script.
    const std::string folder = install("my build/x");
    std::filesystem::create_directories(folder + "/release");
    std::snprintf(qt->buildDir, kViewerPathSize, "%s", folder.c_str());
    std::snprintf(qt->exeName, kQtExeNameSize, "%s", "Viewer");
    THintDlg::suppress(BuildCommands::kLoadHint);
    nextBuild("", "", 0);
    build.compile(true);
    ASSERT_EQ(scripts.size(), 1u);
    // make runs in the build folder of the viewer while the output is wanted in the simulation
    // folder, so both redirections carry full, quoted paths.
    EXPECT_EQ(scripts[0], "cd '" + folder + "'\nmake -f Makefile.Release 1> '" + sim("io1.err") + "' 2> '" + sim("io2.err") + "'\n");

    messages.messages.clear();
    mainWindow.outputs.clear();
    // The build may have gone on to a launch of its own, as the hint is suppressed; with the mark
    // down the launch below is not turned away.
    build.engineLoaded = 0;
    build.launch();
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Cannot launch: |" + folder + "/release/Viewer"});
    const std::string started = install("started");
    // The program writes to a .tmp file and then renames it, so "started" appears with its text
    // complete and the wait below cannot catch it half written.
    writeBytes(folder + "/release/Viewer", "#!/bin/sh\necho started > '" + started + ".tmp'\nmv '" + started + ".tmp' '" + started + "'\n");
    chmod((folder + "/release/Viewer").c_str(), 0755);
    build.launch();
    EXPECT_EQ(mainWindow.outputs, std::vector<std::string>{"Qt Simulation Engine loaded!"});
    EXPECT_NE(fileBytes(install("start.sh")).find("cd release\n'./Viewer' &\n"), std::string::npos);
    // The program runs in the background, so launch may return before it has done anything. The
    // loop waits at most 2000 times 10 ms, that is 20 seconds.
    for (int i = 0; i < 2000 && !std::filesystem::exists(started); ++i)
        usleep(10000);
    EXPECT_EQ(fileBytes(started), "started\n");
}

// The sister viewer: its sources in the viewer folder, its Qt project built in its build folder
// with the qmake of QT_DIR; the environment and the global strings are put back.
class OstravelBuildTest : public BuildCommandsTest {
protected:
    void SetUp() override
    {
        BuildCommandsTest::SetUp();
        // Only variables that exist are saved. TearDown unsets both and then sets the saved ones,
        // so a variable that was not there before is absent again and not left as an empty value.
        for (const char* name : {"QT_DIR", "OSTRAVEL_DIR"})
            if (const char* value = std::getenv(name))
                savedEnv_.emplace_back(name, value);
        setenv("OSTRAVEL_DIR", viewerDir_.path().c_str(), 1);
        setenv("QT_DIR", qtDir_.path().c_str(), 1);
        // Here and in TearDown the strings are freed after the environment has changed, so that
        // text taken from the old variables does not live on.
        freeGlobalStrings();
        for (const char* folder : {"Gen", "Include", "Src", "Gui", "build"})
            std::filesystem::create_directories(viewerDir_.file(folder));
        db.viewers.members.unselectAll();
        for (BaseObj* item : db.viewers.members)
            static_cast<ViewerRep*>(item)->enabled = 0;
        ViewerRep* item = db.viewers.add(new ViewerRep(300, 200, kOstravelViewer));
        item->enabled = 1;
        viewer = static_cast<VwrOstravel*>(item->viewer);
        std::snprintf(viewer->buildDir, kViewerPathSize, "%s", buildDir().c_str());
        THintDlg::suppress(BuildCommands::kLoadHint);
    }
    void TearDown() override
    {
        for (const char* name : {"QT_DIR", "OSTRAVEL_DIR"})
            unsetenv(name);
        for (const auto& [name, value] : savedEnv_)
            setenv(name.c_str(), value.c_str(), 1);
        freeGlobalStrings();
        BuildCommandsTest::TearDown();
    }
    std::string buildDir() const { return viewerDir_.file("build"); }
    std::string project() const { return viewerDir_.file("Gui/Ostravel-osg.pro"); }
    // A qmake of QT_DIR: the real one linked there, or a stand-in script.
    void linkQmake(const std::string& target) const
    {
        std::filesystem::create_directories(qtDir_.file("bin"));
        // create_symlink throws when bin/qmake is already there, so a test can call this once.
        std::filesystem::create_symlink(target, qtDir_.file("bin/qmake"));
    }

    TempDir viewerDir_;
    TempDir qtDir_;
    VwrOstravel* viewer = nullptr;
    std::vector<std::pair<std::string, std::string>> savedEnv_;
};

TEST_F(OstravelBuildTest, TheScriptRebuildsTheProjectInTheBuildFolderAndAPlainBuildLeavesItAlone)
{
    writeBytes(qtDir_.file("qmake-stand-in"), "#!/bin/sh\nexit 0\n");
    linkQmake(qtDir_.file("qmake-stand-in"));
    // The text tries the rewriting of the project: the indented TARGET has to be replaced, the
    // commented DESTDIR has to stay, and the last line, which has no newline, must not gain one.
    writeBytes(project(), "DESTDIR = ../bin\n  TARGET = viewer\n#DESTDIR = x\nSOURCES = main.cpp");
    // With db_config.o gone make has to compile it again, so the header that points to the newly
    // generated walk.h gets into the program.
    const std::string head = "rm -f '" + sim("walk") + "'\nrm -f '" + buildDir() + "/release/db_config.o'\ncd '" +
                             buildDir() + "'\n";
    const std::string makeRelease = "make -f 'Makefile.Release' 1> io1.err 2> io2.err || exit $?\ncd ..\n";
    // The rows depend on their order, because the project file is not written anew between them.
    // The first build leaves it alone, the rebuild rewrites it, and the debug build, again a plain
    // one, finds and keeps the rewritten text.
    const struct {
        bool rebuildAll;
        int debug;
        std::string expected;
        std::string projectAfter;
    } rows[] = {
        {false, 0, head + makeRelease, "DESTDIR = ../bin\n  TARGET = viewer\n#DESTDIR = x\nSOURCES = main.cpp"},
        {true, 0,
         head + "'" + qtDir_.file("bin/qmake") + "' '" + project() +
             "' -r -spec linux-g++ CONFIG+=debug_and_release\nmake -f 'Makefile.Release' clean\n" + makeRelease,
         "DESTDIR = " + sim_.path() + "\nTARGET = walk\n#DESTDIR = x\nSOURCES = main.cpp"},
        {false, 1,
         "rm -f '" + sim("walk") + "'\nrm -f '" + buildDir() + "/debug/db_config.o'\ncd '" + buildDir() +
             "'\nmake -f 'Makefile.Debug' 1> io1.err 2> io2.err || exit $?\ncd ..\n",
         "DESTDIR = " + sim_.path() + "\nTARGET = walk\n#DESTDIR = x\nSOURCES = main.cpp"},
    };
    for (const auto& row : rows) {
        scripts.clear();
        db.options.debug = row.debug;
        if (row.rebuildAll)
            build.recompileAll(true);
        else
            build.compile(true);
        ASSERT_EQ(scripts.size(), 1u) << row.rebuildAll << row.debug;
        EXPECT_EQ(scripts[0], row.expected);
        EXPECT_EQ(runFolders.back(), buildDir());
        EXPECT_EQ(fileBytes(project()), row.projectAfter);
    }
    EXPECT_TRUE(shown("error").empty());
    EXPECT_EQ(fileBytes(viewerDir_.file("Include/db_config.h")), "#include \"" + viewerDir_.file("Gen/walk.h") + "\"\n");
}

TEST_F(OstravelBuildTest, MissingToolsAProjectThatCannotBeRewrittenAndStuckOutputsStopTheBuild)
{
    const std::string stuck = buildDir() + "/io1.err";
    // The project text shows how far each build came. qmake is looked for before the project is
    // touched, so the first three rows keep "viewer"; the output files are tried after the
    // rewriting, so the last row already has "walk".
    const struct {
        const char* qtDir;  // null: unset; else below the test's Qt folder
        bool projectReadable;
        bool outputStuck;
        std::string expected;
        std::string projectAfter;
    } rows[] = {
        {nullptr, true, false, "Error|Set QT_DIR environment variable\nCannot find qmake", "TARGET = viewer\n"},
        {"", true, false, "Error|Set QT_DIR environment variable\nCannot find qmake", "TARGET = viewer\n"},
        {"none", true, false, "Error|Set QT_DIR environment variable\nCannot find qmake", "TARGET = viewer\n"},
        {"qt", false, false, "Error|Cannot modify project file\nQuit Qt or check project file exists",
         "TARGET = viewer\n"},
        {"qt", true, true,
         "Error|Cannot access:\n" + stuck + "\n" + buildDir() + "/io2.err\nClose the files or Window Session and retry",
         "TARGET = walk\n"},
    };
    std::filesystem::create_directories(qtDir_.file("qt/bin"));
    writeBytes(qtDir_.file("qt/bin/qmake"), "#!/bin/sh\n");
    for (const auto& row : rows) {
        messages.messages.clear();
        // An empty string in the row sets QT_DIR to an empty value; without the test of its first
        // character it would name the Qt folder of the test instead.
        if (row.qtDir)
            setenv("QT_DIR", (*row.qtDir ? qtDir_.file(row.qtDir) : std::string()).c_str(), 1);
        else
            unsetenv("QT_DIR");
        writeBytes(project(), "TARGET = viewer\n");
        // A project the check finds but that cannot be read; root reads it all the same.
        chmod(project().c_str(), row.projectReadable ? 0644 : 0);
        if (!row.projectReadable && std::ifstream(project()).good())
            continue;
        // A folder in the place of io1.err cannot be opened for writing, and the entry inside it
        // keeps a plain remove from clearing it away.
        if (row.outputStuck)
            std::filesystem::create_directories(stuck + "/held");
        build.recompileAll(true);
        // The mode has to be back before the project is read for the comparison and written for
        // the next row.
        chmod(project().c_str(), 0644);
        EXPECT_EQ(shown("error"), std::vector<std::string>{row.expected});
        EXPECT_TRUE(scripts.empty());
        EXPECT_EQ(fileBytes(project()), row.projectAfter);
    }
}

// The real qmake and make build the project into the runtime folder, whose name holds a blank
// as a user's may; Launch starts it.
TEST_F(OstravelBuildTest, QmakeAndMakeBuildTheProjectAndLaunchStartsTheProgram)
{
    std::string qmake;
    // The first candidate that exists is taken, since later ones are skipped once qmake holds a
    // path.
    for (const char* candidate : {"/usr/lib/qt6/bin/qmake", "/usr/bin/qmake6", "/usr/bin/qmake"})
        if (qmake.empty() && std::filesystem::exists(candidate))
            qmake = candidate;
    if (qmake.empty() || !std::filesystem::exists("/usr/bin/make"))
        GTEST_SKIP() << "qmake or make is not installed";
    linkQmake(qmake);
    const std::string runtime = sim("run time");
    std::filesystem::create_directory(runtime);
    std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", runtime.c_str());
    const std::string started = viewerDir_.file("started");
    writeBytes(viewerDir_.file("Gui/main.cpp"), "#include <cstdio>\nint main()\n{\n    std::FILE* f = std::fopen(\"" +
                                                    started + ".tmp\", \"w\");\n    std::fputs(\"started\\n\", f);\n"
                                                    "    std::fclose(f);\n    return std::rename(\"" + started +
                                                    ".tmp\", \"" + started + "\");\n}\n");
    // DESTDIR and TARGET name another place and another program, so "walk" can turn up in the
    // runtime folder only if the project was rewritten before qmake read it.
    writeBytes(project(), "TEMPLATE = app\nCONFIG -= qt\nCONFIG += console\nSOURCES = main.cpp\nDESTDIR = ../bin\n"
                          "    TARGET = viewer\n");
    // A second BuildCommands whose runner does execute the script, with /bin/sh and in the folder
    // it is given; the exit status of the shell becomes that of the build.
    BuildCommands real{options, programPreferences(), nullptr, run, [](const std::string& script, const std::string& dir) {
                           SpawnOptions spawn;
                           spawn.dir = dir.c_str();
                           return BuildRun{0, 0, runProgram({"/bin/sh", script}, spawn, 120)};
                       }};
    // There is no call of launch in this test: the load question is suppressed in SetUp, so a
    // successful build starts the program itself.
    real.recompileAll(true);
    EXPECT_TRUE(shown("error").empty()) << fileBytes(buildDir() + "/io2.err");
    EXPECT_TRUE(std::filesystem::exists(buildDir() + "/Makefile.Release"));
    EXPECT_TRUE(std::filesystem::exists(runtime + "/walk"));
    EXPECT_NE(fileBytes(buildDir() + "/io1.err").find("main.cpp"), std::string::npos);
    ASSERT_TRUE(waitUntil(30, [&] { return std::filesystem::exists(started); }));
    EXPECT_EQ(fileBytes(started), "started\n");
    EXPECT_EQ(real.engineLoaded, 1);
    EXPECT_NE(std::find(mainWindow.outputs.begin(), mainWindow.outputs.end(), "Ostravel loaded!"), mainWindow.outputs.end());
}

TEST_F(OstravelBuildTest, LaunchWithoutTheProgramStartsNothingAndKeepsTheMark)
{
    build.launch();
    // Unlike the plain simulation and the Qt viewer, a program that is not there is not reported
    // here, and the mark stays up.
    EXPECT_EQ(build.engineLoaded, 1);
    EXPECT_TRUE(mainWindow.outputs.empty());
    EXPECT_TRUE(shown("error").empty());
    EXPECT_FALSE(std::filesystem::exists(viewerDir_.file("start.sh")));
}

} // namespace
