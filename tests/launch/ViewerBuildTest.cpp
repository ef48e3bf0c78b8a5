// What the viewers write into the generated files and the makefile, and a simulation built with
// a viewer's own sources by GNU make and g++.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GenTestSupport.h"
#include "TestPaths.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "tests/database/TestSupport.h"
#include "viewers/ViewerKinds.h"
#include "viewers/ViewerList.h"
#include "viewers/VwrStk.h"

namespace fs = std::filesystem;

namespace {

// Checks what viewers leave in generated text at three levels. The smallest calls generate for one
// pass number and compares the whole text, or saves and loads a record. The next has GenFolders
// write a makefile or the sources and searches them, and the largest runs that makefile and
// searches the build log as well. A test sets the viewer's fields directly and must do so before
// generating, since the text is made from the fields as they stand at that moment. An item also
// has to be enabled to appear in the output.
std::string passText(ViewerRep& item, int pass)
{
    return written([&](FILE* f) { item.generate(f, pass); });
}

TEST(ViewerGeneration, EachKindMarksItselfInPass45)
{
    // The texts are compared whole, so blanks count: the kGlStudioViewer marker has two blanks
    // before its comment where the other kinds have one.
    const std::pair<int, const char*> cases[] = {
        {kConsoleViewer, "#ifndef _VConsole // Viewer Console\n#define _VConsole\n#endif\n\n"},
        {kUserViewer, "#ifndef _VUser // Viewer User\n#define _VUser\n#endif\n\n"},
        {kOpenGlViewer, "#ifndef _VOpenGL // Viewer OpenGL\n#define _VOpenGL\n#endif\n\n"},
        {kVegaPrimeViewer, "#ifndef _VVegaPrime // Viewer Vega-Prime\n#define _VVegaPrime\n#endif\n\n"},
        {kGlStudioViewer, "#ifndef _VGLSTUDIO  // Viewer GL-Studio\n#define _VGLSTUDIO\n#endif\n\n"},
        {kGEarthViewer, "#ifndef _VGEarth // Viewer Google-Earth\n#define _VGEarth\n#endif\n\n"},
    };
    for (auto [kind, text] : cases) {
        ViewerRep item(0, 0, kind);
        item.enabled = 1;
        EXPECT_EQ(passText(item, 45), text) << kind;
    }
    // The list must leave out an item that is not enabled. The test never sets enabled on this one
    // and expects every pass below to write nothing.
    ViewerList list;
    ViewerRep* disabled = list.add(new ViewerRep(0, 0, kConsoleViewer));
    // An extra file gives the makefile passes something to write, so their empty text comes from
    // the disabled state and not from a viewer without files.
    disabled->viewer->addFile("extra.cpp");
    for (int pass : {45, 39, 0, 78, 79, 80, 114, 115})
        EXPECT_EQ(written([&](FILE* f) { list.generate(f, pass); }), "") << pass;
}

TEST(ViewerGeneration, TheMakefilePassesBuildTheSourceAndTheFiles)
{
    // The last three strings are what passes 78, 79 and 80 must write: the removal of the objects,
    // the objects as a continued list, and one compile rule for each object.
    struct Case {
        const char* what;
        std::string source;
        std::vector<std::string> files;
        std::string clean, objects, rules;
    };
    // Every compile command starts like this; the cases add the quoted source and object paths.
    const std::string rule = "$(CPP) $(CPP_PROJ) -c ";
    const Case cases[] = {
        {"a source alone", "/rt/Console/qx_console.cpp", {}, "\t-rm -f $(INTDIR)/'qx_console.o'\n",
         " \\\n\t$(INTDIR)/'qx_console.o'",
         "\n$(INTDIR_RULE)/qx_console.o : /rt/Console/qx_console.cpp | $(INTDIR_RULE)\n\t" + rule
             + "'/rt/Console/qx_console.cpp' -o $(INTDIR)/'qx_console.o'\n"},
        {"two files", "", {"/u/a.cpp", "/u/b.cxx"}, "\t-rm -f $(INTDIR)/'a.o'\n\t-rm -f $(INTDIR)/'b.o'\n",
         " \\\n\t$(INTDIR)/'a.o' \\\n\t$(INTDIR)/'b.o'",
         "\n$(INTDIR_RULE)/a.o : /u/a.cpp | $(INTDIR_RULE)\n\t" + rule + "'/u/a.cpp' -o $(INTDIR)/'a.o'\n"
             + "\n$(INTDIR_RULE)/b.o : /u/b.cxx | $(INTDIR_RULE)\n\t" + rule + "'/u/b.cxx' -o $(INTDIR)/'b.o'\n"},
        {"a resource script is skipped", "", {"/u/app.RC"}, "", "", ""},
        {"only the final extension goes", "/u/a.c.cpp", {}, "\t-rm -f $(INTDIR)/'a.c.o'\n", " \\\n\t$(INTDIR)/'a.c.o'",
         "\n$(INTDIR_RULE)/a.c.o : /u/a.c.cpp | $(INTDIR_RULE)\n\t" + rule + "'/u/a.c.cpp' -o $(INTDIR)/'a.c.o'\n"},
        {"a blank and a '$' are quoted", "/my dir/p$q.cpp", {}, "\t-rm -f $(INTDIR)/'p$$q.o'\n", " \\\n\t$(INTDIR)/'p$$q.o'",
         "\n$(INTDIR_RULE)/p$$q.o : /my\\ dir/p$$q.cpp | $(INTDIR_RULE)\n\t" + rule
             + "'/my dir/p$$q.cpp' -o $(INTDIR)/'p$$q.o'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewerRep item(0, 0, kUserViewer);
        item.enabled = 1;
        // Written for every case, because an empty string here also clears any path the
        // constructor has put in. That leaves the added files as the only sources of "two files".
        std::snprintf(item.viewer->sourceFile, kViewerPathSize, "%s", c.source.c_str());
        for (const std::string& file : c.files)
            item.viewer->addFile(file.c_str());
        EXPECT_EQ(passText(item, 78), c.clean);
        EXPECT_EQ(passText(item, 79), c.objects);
        EXPECT_EQ(passText(item, 80), c.rules);
    }
}

TEST(ViewerRecords, AnOpenGlViewerReadsEachVersionsLines)
{
    ViewerRep plain(0, 0, kOpenGlViewer);
    plain.viewer->sourceFile[0] = '\0';
    // These lines open the record in every version tested, and save has to write them back
    // unchanged.
    const std::string head = "2\n***\n0\n";
    struct Case {
        int version;
        std::string lines;
        int width, height, pan, zoom, move;
    };
    // Older records hold fewer numbers, and the rest come from defaults: 800 by 800, pan and zoom
    // on, entity move off. Version 60 has a single size used for both sides, so "640" gives 640 by
    // 640. Version 96 has two sizes, 300 adds pan and zoom, and 390 adds the move flag, so "1 0 1"
    // reads as pan on, zoom off, move on.
    const Case cases[] = {
        {48, "0.5\t0\t1\n", 800, 800, 1, 1, 0},
        {60, "0.5\t0\t1\n640\n", 640, 640, 1, 1, 0},
        {96, "0.5\t0\t1\n640\t480\n", 640, 480, 1, 1, 0},
        {300, "0.5\t0\t1\n640\t480\n0\t1\n", 640, 480, 0, 1, 0},
        {390, "0.5\t0\t1\n640\t480\n1\t0\t1\n", 640, 480, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        VwrOpenGl read(nullptr);
        // This line is in a record only from kVersionViewerFiles on. Putting it in an older one
        // would shift the colour and all that follows by a line.
        const std::string files = c.version >= kVersionViewerFiles ? "0\n" : "";
        File in = fileWith(head + files + c.lines);
        ASSERT_EQ(read.load(in.get(), c.version), 1);
        EXPECT_EQ(read.winWidth, c.width);
        EXPECT_EQ(read.winHeight, c.height);
        EXPECT_EQ(read.allowPan, c.pan);
        EXPECT_EQ(read.allowZoom, c.zoom);
        EXPECT_EQ(read.allowEntityMove, c.move);
        EXPECT_FLOAT_EQ(read.bkgColor[0], 0.5f);
        // Emptied so that the saved head can equal the one that was read.
        read.sourceFile[0] = '\0';
        // Saving writes the newest layout whatever version was read: the version 48 record, which
        // had a colour only, comes back with the "0" line, "800 800" and "1 1 0" added.
        EXPECT_EQ(written([&](FILE* f) { read.save(f); }),
                  head + "0\n0.500000\t0.000000\t1.000000\n" + std::to_string(c.width) + "\t" + std::to_string(c.height) + "\n"
                      + std::to_string(c.pan) + "\t" + std::to_string(c.zoom) + "\t" + std::to_string(c.move) + "\n");
    }
}

// Starts from ready-made sources of a simulation called Sim, so a test has to write and run only
// the makefile.
class ViewerBuild : public ::testing::Test {
protected:
    ViewerBuild()
    {
        // The copied names and simName must agree, as the makefile is asked for by the same name.
        for (const char* file : {"Sim.h", "Sim_code.cpp", "Sim_intf.cpp"})
            fs::copy_file(testPath("ENGINE_SIM") + "/" + file, folders.gen() + "/" + file);
        setField(folders.db.options.simName, "Sim");
    }
    // Adds the viewer already enabled, since a disabled one leaves no trace in the makefile. The
    // pointer is for filling in the fields before the makefile is written.
    ViewerRep* viewer(int kind)
    {
        ViewerRep* item = folders.db.viewers.add(new ViewerRep(10, 10, kind));
        item->enabled = 1;
        return item;
    }
    // Gives the first CPP_PROJ line without its line end. The makefile must have been written
    // before; if the text is not in it, substr throws std::out_of_range and the test fails.
    std::string compileLine() const
    {
        const std::string text = fileBytes(std::string(folders.db.options.simPath) + "/Sim.mak");
        const size_t at = text.find("CPP_PROJ=");
        return text.substr(at, text.find('\n', at) - at);
    }

    GenFolders folders;
};

TEST_F(ViewerBuild, AUserViewersSourcesAreCompiledAndLinkedOnce)
{
    // The blank in the folder name puts the quoting through a real make and shell.
    const std::string blank = folders.sim.file("my viewer");
    fs::create_directories(blank);
    writeBytes(blank + "/show.cpp", "int viewerShow() { return 1; }\n");
    writeBytes(folders.sim.file("extra.cpp"), "int viewerExtra() { return 2; }\n");
    ViewerRep* user = viewer(kUserViewer);
    std::snprintf(user->viewer->sourceFile, kViewerPathSize, "%s", (blank + "/show.cpp").c_str());
    user->viewer->addFile(folders.sim.file("extra.cpp").c_str());
    // The same file among the options' extra sources is still built once.
    setField(folders.db.options.compInc, folders.sim.file("extra.cpp"));
    std::string log;
    ASSERT_EQ(folders.buildWithMakefile("Sim", log), 0) << log;
    EXPECT_TRUE(fs::exists(folders.sim.file("Sim")));
    // The closing quote and "-o" occur together in the compile command that make echoes, so the
    // count is the number of times the file was compiled.
    EXPECT_EQ(count(log, "show.cpp' -o"), 1u) << log;
    EXPECT_EQ(count(log, "extra.cpp' -o"), 1u) << log;
    const std::string makefile = fileBytes(folders.sim.file("Sim.mak"));
    // The newline in front ties the match to the start of a line, where the program's own rule
    // begins.
    const size_t target = makefile.find("\n" + folders.sim.path() + "/Sim :");
    ASSERT_NE(target, std::string::npos) << makefile;
    // The search for the line's end starts at target + 1 because target is itself a newline;
    // starting there would give an empty line.
    const std::string targetLine = makefile.substr(target, makefile.find('\n', target + 1) - target);
    EXPECT_NE(targetLine.find("$(INTDIR_RULE)/show.o"), std::string::npos) << targetLine;
    EXPECT_NE(targetLine.find("$(INTDIR_RULE)/extra.o"), std::string::npos) << targetLine;
    // One rule although the file is named twice, by the viewer and by compInc. A second rule for
    // the same object would make GNU make warn and override the first.
    EXPECT_EQ(count(makefile, "extra.o :"), 1u);
    EXPECT_EQ(compileLine().find("-D_V"), std::string::npos) << "the User kind has no define";
}

TEST_F(ViewerBuild, TheActiveViewerChoosesTheDefinesAndTheApplicationKind)
{
    // expected must stand in the line as one run, so it also fixes the order of the defines. An
    // empty absent means there is nothing to rule out.
    struct Case {
        int kind;
        const char* source;  // "" for none
        std::string expected;
        std::string absent;
    };
    // The two files show that the source's text decides for kGlStudioViewer, and that case
    // matters: "WinMain" gives -D_WINDOWS, "winmain" gives -D_CONSOLE. A source that cannot be
    // found counts as a console one too.
    const std::string windows = folders.sim.file("win.cpp");
    const std::string lower = folders.sim.file("lower.cpp");
    writeBytes(windows, "int WINAPI WinMain(void*, void*, char*, int);\n");
    writeBytes(lower, "// winmain\n");
    const Case cases[] = {
        {kConsoleViewer, "", "-DNDEBUG -D_CONSOLE ", "-D_WINDOWS"},
        {kVegaPrimeViewer, "", "-DNDEBUG -D_CONSOLE -D_WINDOWS -D_HAS_ITERATOR_DEBUGGING=0 -DVSG_GL_OPENGL_2 -D_MBCS ", ""},
        {kOsgViewer, "", "-DNDEBUG -D_CONSOLE -D_UNICODE -DUNICODE ", "-D_WINDOWS"},
        {kOpenGlViewer, "", "-DNDEBUG -D_WINDOWS ", "-D_CONSOLE"},
        {kGlStudioViewer, windows.c_str(), "-DNDEBUG -D_WINDOWS ", "-D_CONSOLE"},
        {kGlStudioViewer, lower.c_str(), "-DNDEBUG -D_CONSOLE ", "-D_WINDOWS"},
        {kGlStudioViewer, "/nowhere/main.cpp", "-DNDEBUG -D_CONSOLE ", "-D_WINDOWS"},
        {kGEarthViewer, "", "-DNDEBUG -D_CONSOLE ", "-D_WINDOWS"},
        {kDelta3DViewer, "", "-DNDEBUG -D_CONSOLE ", "-D_WINDOWS"},
        {kStkViewer, "", "-DNDEBUG -D_CONSOLE ", "-D_WINDOWS"},
    };
    // Each define ends in a blank so that a longer name starting the same way cannot match.
    const std::pair<int, const char*> defines[] = {{kConsoleViewer, "-D_VConsole "}, {kVegaPrimeViewer, "-D_VVegaPrime "},
                                                   {kOsgViewer, "-D_VOSG "}, {kOpenGlViewer, "-D_VOpenGL "},
                                                   {kGlStudioViewer, "-D_VGLSTUDIO "}, {kGEarthViewer, "-D_VGEarth "},
                                                   {kDelta3DViewer, "-D_VDelta3D "}, {kStkViewer, "-D_VSTK "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.source);
        // All cases share one database, so the viewer of the case before has to go or two would be
        // active.
        folders.db.viewers.clear();
        ViewerRep* item = viewer(c.kind);
        std::snprintf(item->viewer->sourceFile, kViewerPathSize, "%s", c.source);
        // Drops any files the constructor has added, leaving the source above as the only one.
        item->viewer->files.clear();
        // This call writes the Sim.mak that compileLine reads, so it has to come first.
        ASSERT_FALSE(folders.makefile("Sim").empty());
        const std::string line = compileLine();
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        if (!c.absent.empty())
            EXPECT_EQ(line.find(c.absent), std::string::npos) << line;
        // Compares two truths: the define is in the line exactly when it belongs to this case's
        // kind. So the other seven are checked for absence in every case.
        for (auto [kind, define] : defines)
            EXPECT_EQ(line.find(define) != std::string::npos, kind == c.kind) << define << " in " << line;
    }
}

TEST_F(ViewerBuild, AConsoleDatabaseBuildsWithItsDefine)
{
    // The #error makes the compiler do the check: without the define the build fails and the
    // assertion on its result shows the log.
    writeBytes(folders.sim.file("console.cpp"), "#ifndef _VConsole\n#error no define\n#endif\nint consoleShown = 1;\n");
    ViewerRep* console = viewer(kConsoleViewer);
    std::snprintf(console->viewer->sourceFile, kViewerPathSize, "%s", folders.sim.file("console.cpp").c_str());
    std::string log;
    ASSERT_EQ(folders.buildWithMakefile("Sim", log), 0) << log;
    EXPECT_NE(log.find("-D_VConsole "), std::string::npos) << log;
}

// The sources are generated here and not copied, because the include of the viewer's header is
// written into demo_code.cpp. The same item is then switched to the other mode to see what drops
// out of the makefile.
TEST(StkViewerBuild, AConnectDatabaseIncludesItsHeaderAndBuildsItsGlue)
{
    GenFolders folders;
    const std::string glue = folders.sim.file("stk glue");
    fs::create_directories(glue);
    // demo_code.cpp includes this header as well as the glue source, so the define has to reach
    // both compilations for the build to pass.
    writeBytes(glue + "/qx_connect.h", "#ifndef _VSTK\n#error no define\n#endif\nint stkConnect();\n");
    writeBytes(glue + "/qx_connect.cpp", "#include \"qx_connect.h\"\nint stkConnect() { return 1; }\n");
    ViewerRep* item = folders.db.viewers.add(new ViewerRep(0, 0, kStkViewer));
    item->enabled = 1;
    // The cast holds because the item was made with kStkViewer.
    auto& stk = *static_cast<VwrSTK*>(item->viewer);
    stk.mode = VwrSTK::kConnect;
    std::snprintf(stk.headerFile, kViewerPathSize, "%s", (glue + "/qx_connect.h").c_str());
    std::snprintf(stk.sourceFile, kViewerPathSize, "%s", (glue + "/qx_connect.cpp").c_str());
    stk.files.clear();
    ASSERT_EQ(folders.generate("demo"), 1);
    EXPECT_NE(folders.file("demo_code.cpp").find("#include <" + glue + "/qx_connect.h>\n"), std::string::npos);
    std::string log;
    ASSERT_EQ(folders.buildWithMakefile("demo", log), 0) << log;
    EXPECT_EQ(count(log, "qx_connect.cpp' -o"), 1u) << log;

    // Only the makefile is written in this mode, and nothing is compiled. The test leaves
    // sourceFile alone, yet neither its object nor the default modules may appear.
    stk.mode = VwrSTK::kActiveX;
    stk.setDefaultModules();
    const std::string makefile = folders.makefile("demo");
    EXPECT_NE(makefile.find("-D_VSTK "), std::string::npos);
    EXPECT_NE(makefile.find("-D_WINDOWS "), std::string::npos);
    EXPECT_EQ(makefile.find("AgDrawElem"), std::string::npos) << "the Windows modules are not built here";
    EXPECT_EQ(makefile.find("qx_connect.o"), std::string::npos);
}

TEST(ViewerChecks, MissingHeadersAndConfigurationFilesAreErrors)
{
    TempDir dir;
    // An empty file is enough, as the check looks at whether the file exists.
    writeBytes(dir.file("here.h"), "");
    ViewerRep user(0, 0, kUserViewer);
    std::snprintf(user.name, sizeof user.name, "Mine");
    // A pointer to the array field itself, so both writes below go into the viewer.
    auto* header = &static_cast<VwrUser*>(user.viewer)->headerFile;
    std::snprintf(*header, kViewerPathSize, "%s", dir.file("gone.h").c_str());
    EXPECT_STREQ(user.checkErrors(), "Header file not found \nfor User Viewer: Mine") << "disabled too";
    std::snprintf(*header, kViewerPathSize, "%s", dir.file("here.h").c_str());
    // A null pointer means that no error was found.
    EXPECT_EQ(user.checkErrors(), nullptr);

    ViewerRep vega(0, 0, kVegaPrimeViewer);
    auto* kind = static_cast<VwrVegaPrime*>(vega.viewer);
    std::snprintf(kind->headerFile, kViewerPathSize, "%s", dir.file("here.h").c_str());
    std::snprintf(kind->acfFile, kViewerPathSize, "%s", dir.file("gone.acf").c_str());
    EXPECT_STREQ(vega.checkErrors(), "ACF file not found for Viewer VegaPrime");
    // Now both files are missing, and the header is the one reported: the ACF message comes only
    // when the header is there.
    std::snprintf(kind->headerFile, kViewerPathSize, "%s", dir.file("gone.h").c_str());
    EXPECT_STREQ(vega.checkErrors(), "Header file not found for Viewer VegaPrime");
}

TEST(ViewerRecords, KindsKeepTheirFieldsAndCopiesOnlyTheCommonOnes)
{
    programPreferences();
    ViewerRep user(0, 0, kUserViewer);
    std::snprintf(static_cast<VwrUser*>(user.viewer)->headerFile, kViewerPathSize, "%s", "C:\\u\\mine.h");
    std::snprintf(user.viewer->sourceFile, kViewerPathSize, "%s", "/u/mine.cpp");
    const std::string record = written([&](FILE* f) { user.save(f); });
    ViewerRep read(0, 0, kUserViewer);
    File in = fileWith(record);
    ASSERT_EQ(read.load(in.get(), kFormatVersion), 1);
    EXPECT_STREQ(static_cast<VwrUser*>(read.viewer)->headerFile, "C:/u/mine.h");
    // The clone belongs to the caller. It keeps sourceFile, which all kinds have, and loses
    // headerFile, which belongs to this kind.
    std::unique_ptr<ViewerRep> pasted(user.clone());
    EXPECT_STREQ(static_cast<VwrUser*>(pasted->viewer)->headerFile, "");
    EXPECT_STREQ(pasted->viewer->sourceFile, "/u/mine.cpp");

    Preferences& prefs = programPreferences();
    // The preferences are shared by the whole program, so the path is copied here and put back at
    // the end for the tests that follow.
    const std::string kept = prefs.runtimePath;
    std::snprintf(prefs.runtimePath, sizeof prefs.runtimePath, "%s", "/rt");
    const std::pair<int, const char*> defaults[] = {{kConsoleViewer, "/rt/Console/qx_console.cpp"},
                                                    {kOpenGlViewer, "/rt/OpenGl/qx_opengl.cpp"},
                                                    {kVegaPrimeViewer, "/rt/VegaPrime/brx_vega.cpp"},
                                                    {kGlStudioViewer, "/rt/GL-Studio/glstudio_main.cpp"}};
    // Each item is built after runtimePath was changed, because its constructor makes the default
    // path from it. The temporary lives until the comparison is done, so the path it holds can
    // still be read.
    for (auto [code, path] : defaults)
        EXPECT_STREQ(ViewerRep(0, 0, code).viewer->sourceFile, path) << code;
    EXPECT_STREQ(static_cast<VwrVegaPrime*>(ViewerRep(0, 0, kVegaPrimeViewer).viewer)->headerFile, "/rt/VegaPrime/brx_vega.h");
    std::snprintf(prefs.runtimePath, sizeof prefs.runtimePath, "%s", kept.c_str());
}

TEST(ViewerGeneration, AnOpenGlViewerGivesTheAutorunItsWindow)
{
    GenFolders folders;
    ViewerRep* item = folders.db.viewers.add(new ViewerRep(0, 0, kOpenGlViewer));
    item->enabled = 1;
    auto* window = static_cast<VwrOpenGl*>(item->viewer);
    window->winWidth = 640;
    window->winHeight = 480;
    // The lowest byte of the colour comes first: 0x80 is 128, and 128 / 255 gives 0.501961, then
    // 0x00 gives 0 and 0xFF gives 1.
    window->setBackground(0xFF0080);
    ASSERT_EQ(folders.generate(), 1);
    const std::string intf = folders.file("demo_intf.cpp");
    // The calls are searched for as one block, which also checks their order.
    EXPECT_NE(intf.find("   ogl_draw->window.setDimensions(640, 480);\n   ogl_draw->window.setOrigin(0); // center\n"
                        "   ogl_draw->setScreenBackground(0.501961, 0.000000, 1.000000);\n"),
              std::string::npos)
        << intf;
    // The viewer's size has to replace the 500 by 500 window, not follow it.
    EXPECT_EQ(intf.find("setDimensions(500, 500)"), std::string::npos);
}

TEST(ViewerGeneration, AVegaPrimeDatabaseNamesItsAcfFileInTheCode)
{
    GenFolders folders;
    ViewerRep* item = folders.db.viewers.add(new ViewerRep(0, 0, kVegaPrimeViewer));
    item->enabled = 1;
    // The path holds quotes and a backslash, which must be escaped to form a valid string in the
    // generated source: "b"\c becomes \"b\"\\c there.
    std::snprintf(static_cast<VwrVegaPrime*>(item->viewer)->acfFile, kViewerPathSize, "%s", "/acf/a \"b\"\\c.acf");
    ASSERT_EQ(folders.generate(), 1);
    const std::string code = folders.file("demo_code.cpp");
    EXPECT_NE(code.find("char* getAcfFile() { return \"/acf/a \\\"b\\\"\\\\c.acf\"; }\n"), std::string::npos)
        << code.substr(0, 400);
}

} // namespace
