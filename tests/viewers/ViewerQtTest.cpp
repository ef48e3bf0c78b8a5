// The viewers built as Qt applications: records, checks, the build and start lines, the glue
// files and the project's rewrite.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "core/Environment.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "platform/Process.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"
#include "viewers/ViewerList.h"
#include "viewers/ViewerQt.h"

namespace fs = std::filesystem;

// Checks the text, files and records of the Qt and Ostravel viewers, and runs the generated shell
// lines to see that they work. pass() collects what generate() writes for one code, to be compared
// or handed to runLines(). The fixture points OSTRAVEL_DIR at a scratch folder, from which the
// Ostravel viewer derives its build folder, project and glue files, so the variable has to be set
// before a viewer is made. The function declared here is defined elsewhere, so it has to stand
// outside the unnamed namespace, or the name would mean another function that nothing defines.
std::string genFolder(Database& db);

namespace {

class ViewerQtTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        setenv("OSTRAVEL_DIR", dbs_.file("Ostravel").c_str(), 1);
        // Freed after the variable has changed, here and in TearDown, so that a string built from
        // an earlier value is not used again.
        freeGlobalStrings();
        // The glue files go into Include and Src and the project lies in Gui; a test removes
        // Include to make a write fail.
        for (const char* folder : {"Ostravel/Include", "Ostravel/Src", "Ostravel/Gui"})
            fs::create_directories(dbs_.file(folder));
    }
    // Undoes the additions of this class first and leaves the base for last, the reverse of SetUp.
    void TearDown() override
    {
        unsetenv("OSTRAVEL_DIR");
        freeGlobalStrings();
        DatabaseTest::TearDown();
    }
    std::string pass(Viewer* viewer, int code) { return written([&](FILE* f) { viewer->generate(f, code); }); }
    // The lines run by sh as a script file; its exit status.
    int runLines(const std::string& lines)
    {
        const std::string script = dbs_.file("lines.sh");
        writeBytes(script, lines);
        return runShellScript(script);
    }
};

TEST_F(ViewerQtTest, AQtViewerBuildsAndStartsItsProjectInItsBuildFolder)
{
    // The blank in the folder's name shows that the generated lines quote their paths; unquoted,
    // cd would get two words.
    const std::string build = dbs_.file("my build/x");
    const std::string runtime = dbs_.file("rt");
    fs::create_directories(build + "/release");
    fs::create_directories(build + "/debug");
    fs::create_directories(runtime);
    std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", runtime.c_str());
    VwrQt qt(nullptr);
    std::snprintf(qt.buildDir, kViewerPathSize, "%s", build.c_str());
    std::snprintf(qt.exeName, kQtExeNameSize, "%s", "Viewer");
    // The build sends the output of make to io1.err and its errors to io2.err, both in the runtime
    // folder.
    EXPECT_EQ(pass(&qt, 114), "cd '" + build + "'\nmake -f Makefile.Release 1> '" + runtime + "/io1.err' 2> '" + runtime
                                  + "/io2.err'\n");
    // The final & starts the viewer in the background, so the script does not wait for it.
    EXPECT_EQ(pass(&qt, 115), "cd '" + build + "'\ncd release\n'./Viewer' &\n");

    // The lines run under sh: a fake make on PATH tells its arguments and folder, and its
    // outputs land in the runtime folder.
    const std::string tools = dbs_.file("tools");
    fs::create_directories(tools);
    // The fake make writes its arguments to the standard output and its folder to the error
    // output, so the two files below show the arguments, the cd and both redirections.
    writeBytes(tools + "/make", "#!/bin/sh\necho \"$@\"\npwd >&2\n");
    fs::permissions(tools + "/make", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    // Copied before setenv(), which may invalidate the pointer from getenv(). A null pointer must
    // not reach the string, so an unset PATH becomes an empty text.
    const std::string saved = path ? path : "";
    // The tools folder stands in front, so sh finds the fake make before a real one.
    setenv("PATH", (tools + ":" + saved).c_str(), 1);
    EXPECT_EQ(runLines(pass(&qt, 114)), 0);
    // PATH belongs to the whole process, so it is restored right after the run.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(fileBytes(runtime + "/io1.err"), "-f Makefile.Release\n");
    EXPECT_EQ(fileBytes(runtime + "/io2.err"), build + "\n");

    // The start lines start the executable of the release folder.
    writeBytes(build + "/release/Viewer", "#!/bin/sh\necho started > '" + runtime + "/started'\n");
    fs::permissions(build + "/release/Viewer", fs::perms::owner_all);
    // The executable runs in the background; the added wait lets it finish before its file is
    // read.
    EXPECT_EQ(runLines(pass(&qt, 115) + "wait\n"), 0);
    EXPECT_EQ(fileBytes(runtime + "/started"), "started\n");

    // The debug option changes both the makefile and the folder that the executable is started
    // from.
    db.options.debug = 1;
    EXPECT_NE(pass(&qt, 114).find("make -f Makefile.Debug 1> '" + runtime + "/io1.err'"), std::string::npos);
    EXPECT_NE(pass(&qt, 115).find("\ncd debug\n"), std::string::npos);
    db.options.debug = 0;
}

TEST_F(ViewerQtTest, TheChecksAndDefinesOfTheQtKinds)
{
    const std::string build = dbs_.file("build");
    fs::create_directories(build);
    struct Case {
        const char* what;
        std::string buildDir;
        const char* exeName;
        const char* error;
    };
    // The name ends up in the start line as './name'. With ../x the shell would leave the release
    // folder, and a line break would split the line in two, so such names are refused, as is a
    // leading '-'. The build folder has to exist.
    const Case cases[] = {
        {"no build folder", "", "Viewer", "Build Directory not found for Viewer Qt"},
        {"a missing build folder", dbs_.file("missing"), "Viewer", "Build Directory not found for Viewer Qt"},
        {"no executable", build, "", "No Qt executable name"},
        {"a path for a name", build, "../x", "The Qt executable name <../x> may not hold '/' or control characters nor begin with '-'"},
        {"an option for a name", build, "-rf", "The Qt executable name <-rf> may not hold '/' or control characters nor begin with '-'"},
        {"a line break in the name", build, "a\nb", "The Qt executable name <a\nb> may not hold '/' or control characters nor begin with '-'"},
        {"all there", build, "Viewer", nullptr},
    };
    for (const Case& c : cases) {
        // A new viewer for each case, so no folder or name carries over.
        VwrQt qt(nullptr);
        std::snprintf(qt.buildDir, kViewerPathSize, "%s", c.buildDir.c_str());
        std::snprintf(qt.exeName, kQtExeNameSize, "%s", c.exeName);
        EXPECT_STREQ(qt.check(), c.error) << c.what;
    }
    VwrOstravel ostravel(nullptr);
    // The default build folder lies under the scratch OSTRAVEL_DIR, where SetUp does not create
    // it, so the check reports it.
    EXPECT_STREQ(ostravel.check(), "Build Directory not found for Ostravel");
    EXPECT_EQ(std::string(ostravel.buildDir), dbs_.file("Ostravel") + "/build-Ostravel-osg-Desktop_vc90-Release");
    EXPECT_EQ(std::string(ostravel.sourceFile), dbs_.file("Ostravel") + "/Gui/Ostravel-osg.pro");
    // The temporary viewer lives until the end of the full expression, long enough for its buffer
    // to be copied into the string.
    EXPECT_EQ(std::string(VwrQt(nullptr).buildDir), std::string(getInstallDir()) + "/Runtime/Qt/");
    EXPECT_STREQ(VwrQt(nullptr).defineText(), "#ifndef _VQT\n#define _VQT  // Viewer Qt\n#endif\n");
    EXPECT_STREQ(ostravel.defineText(), "#ifndef _VJQT\n#define _VJQT  // Viewer Brindlex deprecated\n#endif\n");

    ViewerRep* qt = db.viewers.add(new ViewerRep(100, 100, kQtViewer));
    qt->enabled = 1;
    for (int openGl : {0, 1}) {
        // Whether a Qt viewer counts as an OpenGL view is a setting of the viewer, read when the
        // list is asked.
        static_cast<VwrQt*>(qt->viewer)->openGl = openGl;
        EXPECT_EQ(db.viewers.isOpenGlView(), openGl);
    }
    ViewerRep* item = db.viewers.add(new ViewerRep(300, 100, kOstravelViewer));
    item->enabled = 1;
    // With Qt switched off, Ostravel is the enabled viewer, and the words and the folder for
    // generated code below follow from it.
    qt->enabled = 0;
    const std::vector<const char*> words = db.viewers.defineWords();
    EXPECT_NE(std::find_if(words.begin(), words.end(), [](const char* w) { return std::string(w) == "_VJQT"; }), words.end());
    EXPECT_EQ(genFolder(db), dbs_.file("Ostravel") + "/Gen");
    std::snprintf(static_cast<VwrOstravel*>(item->viewer)->buildDir, kViewerPathSize, "%s", build.c_str());
    // With a build folder of its own, Ostravel gives the same build lines as the plain Qt viewer.
    EXPECT_EQ(pass(item->viewer, 114).rfind("cd '" + build + "'\nmake -f Makefile.Release 1> ", 0), 0u);
}

TEST_F(ViewerQtTest, TheRecordsReadTheirVersionsAndWriteTheNewest)
{
    struct Case {
        int kind;
        int version;
        std::string tail;
        std::string written;
    };
    // A Qt record of version 324 ends after the folder, so the name is written as *** and the
    // OpenGL flag as 0; version 325 has the name, and the newest has the flag too. Ostravel
    // records before 371 hold one more line, here "old", which is read and dropped: at 370 the
    // flag 1 behind it is kept, at 341 there is none and 0 is written.
    const Case cases[] = {
        {kQtViewer, 324, "/q/b\n", "/q/b\n***\n0\n"},
        {kQtViewer, 325, "/q/b\nViewer\n", "/q/b\nViewer\n0\n"},
        {kQtViewer, kFormatVersion, "/q/b\nViewer\n1\n", "/q/b\nViewer\n1\n"},
        {kOstravelViewer, 341, "/o/b\nold\n", "/o/b\n0\n"},
        {kOstravelViewer, 370, "/o/b\nold\n1\n", "/o/b\n1\n"},
        {kOstravelViewer, 371, "/o/b\n1\n", "/o/b\n1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.version));
        // The record begins with the kind as a number, the source path and two zeros, the same for
        // both kinds.
        const std::string head = std::to_string(c.kind) + "\n***\n0\n0\n";
        ViewerRep item(0, 0, c.kind);
        File in = fileWith(head + c.tail);
        ASSERT_EQ(item.viewer->load(in.get(), c.version), 1);
        // An empty path is written as ***, which is what the expected head holds; a fresh Ostravel
        // viewer would have its project path there.
        item.viewer->sourceFile[0] = '\0';
        EXPECT_EQ(written([&](FILE* f) { item.viewer->save(f); }), head + c.written);
    }
    EXPECT_STREQ(ViewerRep(0, 0, kQtViewer).viewer->sourceFile, "");
}

TEST_F(ViewerQtTest, TheGlueFilesNameTheGeneratedSourcesOfTheDatabase)
{
    VwrOstravel ostravel(nullptr);
    // With no name in the options, the glue files take the database name from the program's
    // preferences, here "demo".
    db.options.simName[0] = '\0';
    std::snprintf(programPreferences().databaseName, sizeof programPreferences().databaseName, "%s", "demo");
    // The returned text is ignored, since what counts is the file written on the side: code 45
    // writes the header in Include, code 39 the source in Src.
    pass(&ostravel, 45);
    pass(&ostravel, 39);
    const std::string gen = dbs_.file("Ostravel") + "/Gen/demo";
    EXPECT_EQ(fileBytes(dbs_.file("Ostravel/Include/db_config.h")), "#include \"" + gen + ".h\"\n");
    EXPECT_EQ(fileBytes(dbs_.file("Ostravel/Src/db_config.cpp")),
              "#include \"" + gen + "_intf.cpp\"\n#include \"" + gen + "_code.cpp\"\n");
    // The preferences outlast the test, so the name is emptied again for the tests that follow.
    programPreferences().databaseName[0] = '\0';

    // A glue file that cannot be written is told in the log.
    fs::remove_all(dbs_.file("Ostravel/Include"));
    GuiLogCapture log;
    pass(&ostravel, 45);
    EXPECT_NE(log.text().find("Cannot write "), std::string::npos) << log.text();
}

TEST_F(ViewerQtTest, TheProjectNamesTheDatabaseAndKeepsTheOtherLines)
{
    const std::string pro = dbs_.file("Ostravel/Gui/Ostravel-osg.pro");
    // The input mixes lines to replace with lines that merely contain the same words. A commented
    // DESTDIR, QMAKE_TARGET and a TARGET behind win32: stay as they are, an indented TARGET is
    // replaced without its indent, and the last line has no line break, which has to stay so.
    writeBytes(pro, "QT += opengl\nDESTDIR = ../bin\n   TARGET = viewer\nTARGETDEPS += x\n#DESTDIR = old\n"
                    "QMAKE_TARGET = q\nwin32:TARGET = w\nLAST = 1");
    // The backslashes of the runtime path have to come out as slashes in the project.
    std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", "C:\\rt\\sim");
    db.options.setDbName("demo");
    VwrOstravel ostravel(nullptr);
    ASSERT_EQ(ostravel.updateProject(), 1);
    EXPECT_EQ(fileBytes(pro), "QT += opengl\nDESTDIR = C:/rt/sim\nTARGET = demo\nTARGET = demo\n#DESTDIR = old\n"
                              "QMAKE_TARGET = q\nwin32:TARGET = w\nLAST = 1");

    // A project that cannot be read answers 0 and stays whole.
    const std::string before = fileBytes(pro);
    chmod(pro.c_str(), 0);
    // Root can read the file even without permissions, so the test tries to open it and skips the
    // refusal if that works.
    const bool root = std::ifstream(pro).good();
    if (!root)
        EXPECT_EQ(ostravel.updateProject(), 0);
    // The permissions come back before the comparison, which has to read the file.
    chmod(pro.c_str(), 0644);
    EXPECT_EQ(fileBytes(pro), before);
    std::snprintf(ostravel.sourceFile, kViewerPathSize, "%s", dbs_.file("Ostravel/Gui").c_str());
    EXPECT_EQ(ostravel.updateProject(), 0) << "a folder is no project";
    std::snprintf(ostravel.sourceFile, kViewerPathSize, "%s", dbs_.file("none.pro").c_str());
    EXPECT_EQ(ostravel.updateProject(), 0);
    // A missing project must not be created by the attempt to rewrite it.
    EXPECT_FALSE(fs::exists(dbs_.file("none.pro")));
}

TEST(QtBuildFolder, TheFolderProposesTheProjectsNameAsExecutable)
{
    // The proposed name runs from behind the first '-' to the next one, or to the end if there is
    // none: build-Viewer-Desktop_Qt_5-Debug and build-Viewer both give Viewer. A folder without a
    // '-' gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"/q/build-Viewer-Desktop_Qt_5-Debug", "Viewer"},
        {"/my-work/build-Viewer", "work/build"},
        {"/q/build-Viewer", "Viewer"},
        {"/q/plain", ""},
    };
    for (auto [folder, name] : cases)
        EXPECT_STREQ(proposedExeName(folder), name) << folder;
}

} // namespace
