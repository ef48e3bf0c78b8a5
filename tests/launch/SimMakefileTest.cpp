// The simulation's makefile: what each option makes of it, read back from the file.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CaseNumber.h"
#include "MakefileTestSupport.h"
#include "launch/SimMakefile.h"
#include "model/entities/GlStRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/SFilRep.h"
#include "plugins/BaseSprites.h"
#include "plugins/Plugin.h"
#include "viewers/ViewerList.h"

namespace {

TEST(ObjName, StripsOnlyTheFinalSourceExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.cpp", "a"}, {"b.cxx", "b"}, {"c.c", "c"}, {"my.config.cpp", "my.config"},
        {"x.cc", "x.cc"}, {"main.cpp.bak", "main.cpp.bak"}, {"a.c.cpp", "a.c"}, {"noext", "noext"},
    };
    for (auto [file, object] : cases)
        EXPECT_EQ(objName(file), object) << file;
}

TEST(OptionItems, SplitsAtCommasAndTabsWithoutEmptyItems)
{
    EXPECT_EQ(optionItems("a.cpp,\tb.cxx,,  sub/c.c"), (std::vector<std::string>{"a.cpp", "b.cxx", "sub/c.c"}));
    EXPECT_EQ(optionItems("one\ntwo, three "), (std::vector<std::string>{"onetwo", "three "}));
    EXPECT_TRUE(optionItems(",\t,").empty());
    EXPECT_TRUE(optionItems(nullptr).empty());
    EXPECT_EQ(optionItems(std::string(600, 'x').c_str()).front().size(), 512u);
}

TEST(AppendList, KeepsOrderAndSkipsKnownItemsWhenUnique)
{
    std::vector<std::string> target = {"a", "b"};
    std::vector<std::string> source = {"b", "c", "c"};
    appendList(target, source, true);
    EXPECT_EQ(target, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(source.empty());
    source = {"a"};
    appendList(target, source, false);
    EXPECT_EQ(target.size(), 4u);
}

TEST(MakefileWords, RunNothingInShellOrMake)
{
    EXPECT_EQ(definedWord("it's $(x) #y\nz"), "'it'\\''s $$(x) \\#yz'");
    EXPECT_EQ(recipeWord("a #b $c"), "'a #b $$c'");
    EXPECT_EQ(rulePath("/my dir/a#b:c%$x"), "/my\\ dir/a\\#b\\:c\\%$$x");
}

struct MakefileCase {
    const char* what;
    std::function<void(MakefileFolders&)> setUp;
    std::vector<std::string> present;  // "<sim>" and "<gen>" stand for the folders
    std::vector<std::string> absent;
};

class MakefileDecisions : public ::testing::TestWithParam<MakefileCase> {};

std::string withFolders(std::string text, const MakefileFolders& folders)
{
    using Key = std::pair<std::string, std::string>;
    for (auto [key, value] : {Key{"<sim>", folders.sim.path()}, Key{"<gen>", folders.gen()}})
        for (size_t at; (at = text.find(key)) != std::string::npos;)
            text.replace(at, key.size(), value);
    return text;
}

TEST_P(MakefileDecisions, WriteTheirLines)
{
    const MakefileCase& c = GetParam();
    MakefileFolders folders;
    c.setUp(folders);
    const std::string text = folders.makefile("demo");
    ASSERT_FALSE(text.empty());
    for (const std::string& line : c.present)
        EXPECT_NE(text.find(withFolders(line, folders)), std::string::npos) << c.what << ": " << line << "\n" << text;
    for (const std::string& line : c.absent)
        EXPECT_EQ(text.find(withFolders(line, folders)), std::string::npos) << c.what << ": " << line << "\n" << text;
}

void none(MakefileFolders&) {}

INSTANTIATE_TEST_SUITE_P(Options, MakefileDecisions, ::testing::Values(
    MakefileCase{"defaults", none,
        {"ALL : <sim>/demo\n", "-O2 -std=gnu++17 -Wno-write-strings '-I$(BRINDLEX_DIR)' ",
         "'-I/opt/models/include' ", "'-I<gen>' -DNDEBUG -D_CONSOLE -D_MBCS -D_AFXDLL \n",
         "LINK_FLAGS='-lpthread' '-lrt' -lbrindlex -lbrindlex_mil ",
         "LINK_OBJS= \\\n\t$(INTDIR)/'demo_code.o' \\\n\t$(INTDIR)/'demo_intf.o'\n",
         "\t$(LINK) $(LINK_OBJS) $(LINK_FLAGS) -o '<sim>/demo'\n",
         "<sim>/Release/demo_code.o : <gen>/demo_code.cpp | <sim>/Release\n"
         "\t$(CPP) $(CPP_PROJ) -c '<gen>/demo_code.cpp' -o '<sim>/Release/demo_code.o'\n",
         "<sim>/Release/demo_intf.o : <gen>/demo_intf.cpp | <sim>/Release\n",
         "\nclean :\n\t-rm -f '<sim>/Release/demo_code.o'\n", "\t-rm -f '<sim>/demo'\n", "\nend :\n"},
        {"-fPIC", "-shared", "-flto", "-g ", "MYSQL"}},
    MakefileCase{"extra sources",
        [](MakefileFolders& f) { setField(f.db.options.compInc, "a.cpp,\tb.cxx,,  sub/c.c,my.config.cpp"); },
        {"\t$(INTDIR)/'a.o' \\\n\t$(INTDIR)/'b.o' \\\n\t$(INTDIR)/'c.o' \\\n\t$(INTDIR)/'my.config.o'\n",
         "<sim>/Release/a.o : <sim>/a.cpp | ", "<sim>/Release/b.o : <sim>/b.cxx | ",
         "<sim>/Release/c.o : sub/c.c | ", "\t$(CPP) $(CPP_PROJ) -c 'sub/c.c' -o '<sim>/Release/c.o'\n",
         "<sim>/Release/my.config.o : <sim>/my.config.cpp", "\t-rm -f '<sim>/Release/my.config.o'\n"},
        {"myonfig"}},
    MakefileCase{"an extra library named as a default one",
        [](MakefileFolders& f) { setField(f.db.options.linkInc, "pthread"); },
        {"LINK_FLAGS='-lrt' '-lpthread' -lbrindlex "}, {"'-lpthread' '-lrt'"}},
    MakefileCase{"other capitals",
        [](MakefileFolders& f) { setField(f.db.options.linkInc, "Pthread,/opt/x/libq.a,z.so,libm.a"); },
        {"LINK_FLAGS='-lpthread' '-lrt' '-lPthread' '/opt/x/libq.a' 'z.so' 'libm.a' -lbrindlex "}, {}},
    MakefileCase{"own base library",
        [](MakefileFolders& f) { setField(f.db.options.linkInc, "mybrindlex2"); },
        {"'-lmybrindlex2' -lbrindlex_mil "}, {"-lbrindlex "}},
    MakefileCase{"debug with optimisation",
        [](MakefileFolders& f) {
            f.db.options.debug = 1;
            f.db.options.optimize = 2;
            f.db.options.glbOptimize = 1;
        },
        {"CPP_PROJ=-g -O0 -std=gnu++17", "-D_DEBUG -D_CONSOLE -D_AFXDLL \n", "CFG=Debug\n",
         "<sim>/Debug/demo_code.o : "},
        {"-flto", "-O2", "_MBCS"}},
    MakefileCase{"whole program optimisation",
        [](MakefileFolders& f) {
            f.db.options.optimize = 1;
            f.db.options.glbOptimize = 1;
            f.db.options.mfc = 0;
        },
        {"CPP_PROJ=-O1 -flto -std=gnu++17", " -flto \n"}, {"_AFXDLL"}},
    MakefileCase{"no optimisation", [](MakefileFolders& f) { f.db.options.optimize = 0; },
        {"CPP_PROJ=-O0 -std"}, {}},
    MakefileCase{"relative code generation path",
        [](MakefileFolders&) { setField(programPreferences().generationPath, "gen"); },
        {"<sim>/Release/demo_code.o : ../gen/demo_code.cpp", "-c '../gen/demo_intf.cpp'", "'-Igen' "}, {}},
    MakefileCase{"library",
        [](MakefileFolders& f) { f.db.options.out = DbOptions::kDll; },
        {"ALL : <sim>/demo.so\n", "CPP_PROJ=-O2 -fPIC ", "-D_CONSOLE -D_WINDLL \n", " -shared ",
         "-o '<sim>/demo.so'\n"},
        {"_MBCS"}},
    MakefileCase{"compiler options, include and library paths",
        [](MakefileFolders& f) {
            setField(f.db.options.compOpt, "SIM_X,-Wextra -fno-rtti\t/opt/inc.h");
            setField(f.db.options.compPath, " /my inc ,rel");
            setField(f.db.options.linkPath, "/l1");
            setField(f.db.options.linkOpt, "-Wl,--as-needed  -s");
        },
        {"'-I/my inc' '-Irel' ", "'-DSIM_X' '-Wextra' '-fno-rtti' '/opt/inc.h' \n", "'-L/l1' ",
         "'-Wl,--as-needed' '-s' \n"},
        {}},
    MakefileCase{"an active SQL schema",
        [](MakefileFolders& f) { f.db.sqlDbs.create("Sql"); },
        {"MYSQL_DIR ?= /usr\n", "'-I<gen>' '-I$(MYSQL_DIR)/include' '-I$(MYSQL_DIR)/include/mariadb' -DNDEBUG ",
         "LINK_FLAGS='-lpthread' '-lrt' '-lmariadb' -lbrindlex -lbrindlex_mil '-L$(MYSQL_DIR)/lib' "},
        {}},
    MakefileCase{"a STANAG 4586 definition",
        [](MakefileFolders& f) { f.db.networks.stanag.defs.newDef(0, 0, "Nav"); },
        {"MOC ?= $(shell pkg-config --variable=libexecdir Qt6Core)/moc\n",
         "'-I<gen>' $(shell pkg-config --cflags Qt6Core Qt6Network) -fPIC -DNDEBUG ",
         " $(shell pkg-config --libs Qt6Core Qt6Network) '-L", " \\\n\t$(INTDIR)/'moc_demo.o'",
         "\n<sim>/Release/moc_demo.o : <sim>/Release/moc_demo.cpp | <sim>/Release\n",
         "\n<sim>/Release/moc_demo.cpp : <gen>/demo.h | <sim>/Release\n"
         "\t$(MOC) '<gen>/demo.h' -o '<sim>/Release/moc_demo.cpp'\n",
         "\t-rm -f '<sim>/Release/moc_demo.cpp'\n"},
        {}},
    MakefileCase{"no STANAG 4586 definition", none, {}, {"MOC", "moc_", "pkg-config"}},
    MakefileCase{"an extra library named as the SQL client",
        [](MakefileFolders& f) {
            f.db.sqlDbs.create("Sql");
            setField(f.db.options.linkInc, "mariadb");
        },
        {"LINK_FLAGS='-lpthread' '-lrt' '-lmariadb' -lbrindlex "}, {"'-lmariadb' '-lmariadb'"}},
    MakefileCase{"component and data-model libraries",
        [](MakefileFolders& f) {
            f.db.models.addItem("Dynamic", 18, "Export", "export.h", "brindlex_sim.lib");
            f.db.models.addItem("Dynamic", 40, "Track", "sensors/track.h", "/opt/x/libtrack.a");
            f.db.models.addItem("Other", 18, "Sonar", "sensors/sonar.h", "brindlex_sim.lib");
        },
        {"'-I/opt/models/include' '-I/opt/models/include/sensors' '-I$(BRINDLEX_DIR)/mapping/include' ",
         "LINK_FLAGS='-lpthread' '-lrt' '/opt/x/libtrack.a' '-lbrindlex_sim' -lbrindlex -lbrindlex_mil "},
        {"brindlex_sim.lib", "'-lbrindlex_sim' '-lbrindlex_sim'"}},
    MakefileCase{"component and data-model libraries in a debug build",
        [](MakefileFolders& f) {
            f.db.options.debug = 1;
            f.db.models.addItem("Dynamic", 18, "Export", "export.h", "brindlex_sim.lib");
            f.db.models.addItem("Dynamic", 40, "Track", "sensors/track.h", "/opt/x/libtrack.a");
            f.db.models.addItem("Other", 18, "Sonar", "sensors/sonar.h", "sonar.LIB");
            f.db.models.addItem("Other", 40, "Radar", "sensors/radar.h", "radar");
            f.db.models.addItem("Other", 40, "Codec", "sensors/codec.h", "codec.1");
        },
        {"LINK_FLAGS='-lpthread' '-lrt' '/opt/x/libtrack.a' '-lbrindlex_sim' '-lcodec.1' '-lradarD' '-lsonarD' "
         "-lbrindlex "},
        {"-lbrindlex_simD", "'-lradar' ", "'-lsonar' "}},
    MakefileCase{"a folder with blanks and marks",
        [](MakefileFolders& f) {
            setField(f.db.options.simPath, f.sim.file("my sim#1"));
            std::filesystem::create_directories(f.db.options.simPath);
        },
        {"ALL : <sim>/my\\ sim\\#1/demo\n", "INTDIR='<sim>/my sim\\#1/Release'\n", "-o '<sim>/my sim#1/demo'\n"}, {}}
), CaseNumber());

// A model "Matlab" of the database with an M-file function, the MATLAB library "simlib" of the
// functions in "/opt/mfiles".
void mfileFunction(MakefileFolders& f)
{
    ModelRep* model = f.db.models.newModel("Matlab");
    model->newItem(MFilRep::kType, 100, 100, nullptr);
    setField(f.db.models.matlab.name, "simlib");
    f.db.models.matlab.mfileDir = "/opt/mfiles";
}

// A Simulink component of the code folder "<sim>/rtw code" with three sources (two of one base
// name), a backup, its defines and the ode4 solver, then a second one of another folder.
void simulinkComponent(MakefileFolders& f)
{
    const std::string code = f.sim.file("rtw code");
    std::filesystem::create_directories(code);
    for (const char* file : {"plant.cpp", "rt_data.c", "plant.cpp~", "plant.c"})
        writeBytes(code + "/" + file, "int x;\n");
    writeBytes(code + "/defines.txt", "MODEL=plant NUMST=2\n$(shell) -o/x\n");
    ModelRep* model = f.db.models.newModel("Plant");
    for (const char* folder : {code.c_str(), "/elsewhere"}) {
        auto* simulink = static_cast<SFilRep*>(model->newItem(SFilRep::kType, 100, 100, nullptr));
        simulink->setCodeDir(folder);
        simulink->collectSources();
    }
}

INSTANTIATE_TEST_SUITE_P(Matlab, MakefileDecisions, ::testing::Values(
    MakefileCase{"M-file functions", mfileFunction,
        {"'-I<gen>' '-I$(MATLAB)/extern/include' '-I/opt/mfiles' -DNDEBUG ",
         "-lmwmclmcrrt '-lsimlib' '-L/opt/mfiles' '-L$(MATLAB)/runtime/glnxa64' "},
        {"simulink"}},
    MakefileCase{"the first Simulink component", simulinkComponent,
        {"'-I$(MATLAB)/extern/include' '-I$(MATLAB)/simulink/include' '-I<sim>/rtw code' '-I$(MATLAB)/rtw/c/src' "
         "'-I$(MATLAB)/rtw/c/src/ext_mode/common' '-DMODEL=plant' '-DNUMST=2' -DNDEBUG ",
         "\t$(INTDIR)/'plant.o' \\\n\t$(INTDIR)/'plant_c.o' \\\n\t$(INTDIR)/'rt_data.o' \\\n\t$(INTDIR)/'ode4.o'\n",
         "<sim>/Release/plant_c.o : <sim>/rtw\\ code/plant.c | ",
         "<sim>/Release/plant.o : <sim>/rtw\\ code/plant.cpp | ",
         "\t$(CPP) $(CPP_PROJ) -c '<sim>/rtw code/rt_data.c' -o '<sim>/Release/rt_data.o'\n",
         "<sim>/Release/ode4.o : $(MATLAB)/rtw/c/src/ode4.c | ",
         "\t$(CPP) $(CPP_PROJ) -c '$(MATLAB)/rtw/c/src/''ode4.c' -o '<sim>/Release/ode4.o'\n"},
        {"plant.cpp~", "$(shell)", "-o/x", "elsewhere", "mclmcrrt"}}
), CaseNumber());

// Two GL Studio components: "panel" of the source folder "<sim>/ui source" embedding the knob
// design, and "dash" of "/opt/dash/source".
void glStudioComponents(MakefileFolders& f)
{
    ModelRep* model = f.db.models.newModel("Panels");
    const struct {
        std::string folder;
        const char* app;
    } designs[] = {{f.sim.file("ui source"), "panel"}, {"/opt/dash/source", "dash"}};
    for (const auto& design : designs) {
        auto* component = static_cast<GlStRep*>(model->newItem(GlStRep::kType, 100, 100, nullptr));
        setField(component->appName, design.app);
        component->setSourceDir(design.folder.c_str());
    }
    static_cast<GlStRep*>(model->find(GlStRep::kType, "Gls"))->subComponents.addElem(new GLComponent{"k", "knob.gls", "live"},
                                                                                     MULTIPLE);
}

INSTANTIATE_TEST_SUITE_P(GlStudio, MakefileDecisions, ::testing::Values(
    MakefileCase{"GL Studio components", glStudioComponents,
        {"'-I<gen>' '-I$(GLSTUDIO)/plugins/include' '-I$(GLSTUDIO)/include' '-I<sim>/ui source' '-I/opt/dash/source' "
         "'-DGLSGEN_panelClass_STANDALONE' '-DGLSGEN_dashClass_STANDALONE' -DNDEBUG ",
         "-lbrindlex -lbrindlex_mil '-L$(GLSTUDIO)/plugins/lib' '-L$(GLSTUDIO)/lib' ",
         "\t$(INTDIR)/'panelApp.o' \\\n\t$(INTDIR)/'knob.o' \\\n\t$(INTDIR)/'dashApp.o'\n",
         "\t-rm -f '<sim>/Release/knob.o'\n",
         "<sim>/Release/panelApp.o : <sim>/ui\\ source/panelApp.cpp | ",
         "\t$(CPP) $(CPP_PROJ) -c '<sim>/ui source/knob.cpp' -o '<sim>/Release/knob.o'\n",
         "<sim>/Release/dashApp.o : /opt/dash/source/dashApp.cpp | "},
        {"winmm", "MATLAB"}}
), CaseNumber());

TEST(Makefile, EmptySimulationNameNamesFileAndTargetAfterTheDatabase)
{
    MakefileFolders folders;
    setField(folders.db.options.simName, "");
    setField(programPreferences().databaseName, "mydb");
    const std::string text = folders.makefile("mydb");
    EXPECT_NE(text.find("ALL : " + folders.sim.path() + "/mydb\n"), std::string::npos) << text;
    EXPECT_NE(text.find("-o '" + folders.sim.path() + "/mydb'\n"), std::string::npos);
    EXPECT_NE(text.find("$(INTDIR)/'mydb_code.o'"), std::string::npos);
    EXPECT_EQ(count(text, "based on mydb\n"), 1u);
}

// The loaded plug-ins TestPoints (a feature) and TestLamp (a sprite), used by nothing; the
// options and the tables are given back at the end.
class PluginLibraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        add(*baseFeatures, "TestPoints");
        add(*baseSprites, "TestLamp");
    }
    void TearDown() override
    {
        baseFeatures->definitions.clear();
        baseSprites->definitions.clear();
        folders.db.options.feaOptimize = kept_[0];
        folders.db.options.sptOptimize = kept_[1];
        folders.db.options.debug = kept_[2];
    }
    static void add(AddOnDefs& table, const char* name)
    {
        auto entry = std::make_unique<AddOnDef>();
        std::snprintf(entry->name, sizeof entry->name, "%s", name);
        std::snprintf(entry->lib, sizeof entry->lib, "%sLib", name);
        table.definitions.push_back(std::move(entry));
    }

    MakefileFolders folders;

private:
    int kept_[3] = {folders.db.options.feaOptimize, folders.db.options.sptOptimize, folders.db.options.debug};
};

TEST_F(PluginLibraries, AGeneratedHmiLinksGlutAndOpenGlAndEachGluedPlugInItsLibrary)
{
    struct Row {
        const char* what;
        int feaOptimize, sptOptimize, debug;
        std::vector<const char*> present, absent;
    };
    const Row rows[] = {
        {"both optimized, nothing used", 1, 1, 0, {}, {"TestPointsLib", "TestLampLib", "-lglut"}},
        {"every sprite plug-in", 1, 0, 0, {"-lTestLampLib", "-lglut -lGLU -lGL "}, {"TestPointsLib"}},
        {"every feature plug-in, debug", 0, 1, 1, {"-lTestPointsLibD"}, {"TestLampLib", "-lglut"}},
    };
    for (const Row& row : rows) {
        folders.db.options.feaOptimize = row.feaOptimize;
        folders.db.options.sptOptimize = row.sptOptimize;
        folders.db.options.debug = row.debug;
        const std::string text = folders.makefile("demo");
        for (const char* part : row.present)
            EXPECT_NE(text.find(part), std::string::npos) << row.what << ": " << part;
        for (const char* part : row.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << row.what << ": " << part;
    }
    // A plug-in's static library uses the engine's: it is linked first.
    folders.db.options.sptOptimize = 0;
    const std::string text = folders.makefile("demo");
    EXPECT_LT(text.find("-lTestLampLib"), text.find("-lbrindlex ")) << text;
}

// In an OpenGL view the makefile links each map-drawing slot's library, before the engine's
// libraries; in a debug build its debug form; with another viewer none.
TEST(Makefile, AnOpenGlViewLinksTheLibrariesOfTheMapDrawingSlots)
{
    struct Row {
        const char* what;
        int viewer;
        int debug;
        std::vector<const char*> present, absent;
    };
    const Row rows[] = {
        {"OpenGL view", kOpenGlViewer, 0, {"'-lgrid' '-lplan' "}, {"-lgridD"}},
        {"OpenGL view, debug", kOpenGlViewer, 1, {"'-lgridD' '-lplanD' "}, {}},
        {"console", kConsoleViewer, 0, {}, {"-lgrid", "-lplan"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MakefileFolders folders;
        folders.db.viewers.add(new ViewerRep(0, 0, row.viewer))->enabled = 1;
        folders.db.options.debug = row.debug;
        SlotLibrary grid(folders.db.plugins.calls[Plugin::kGridDraw], "GridDraw", "grid.lib");
        SlotLibrary plan(folders.db.plugins.calls[Plugin::kPlanDraw], "PlanDraw", "plan");
        const std::string text = folders.makefile("demo");
        for (const char* part : row.present) {
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
            EXPECT_LT(text.find(part), text.find("-lbrindlex ")) << part;
        }
        for (const char* part : row.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
        folders.db.options.debug = 0;
    }
}

TEST(Makefile, UnwritableSimulationFolderWritesNothing)
{
    MakefileFolders folders;
    setField(folders.db.options.simPath, folders.sim.file("missing"));
    EXPECT_EQ(folders.db.makefile("demo"), 0);
    EXPECT_FALSE(std::filesystem::exists(folders.sim.file("missing")));
}

// A simulation name that is no plain file name: the makefile, the runtime copy and the
// generated sources refuse it alike, and nothing is written anywhere in or above the folders.
TEST(Makefile, ASimulationNameOutsideItsFolderIsRefusedByEveryWriter)
{
    MakefileFolders folders;
    const std::string sim = folders.sim.file("a/b"), gen = folders.sim.file("a/b/gen");
    std::filesystem::create_directories(gen);
    setField(folders.db.options.simPath, sim);
    setField(programPreferences().generationPath, gen);
    for (const char* name : {"../../esc", "sub/esc", "sub\\esc", "/tmp/esc", "..", ""}) {
        SCOPED_TRACE(name);
        setField(folders.db.options.simName, name);
        EXPECT_EQ(folders.db.makefile(name), 0);
        EXPECT_EQ(folders.db.saveRT(sim.c_str(), name), 0);
        EXPECT_EQ(folders.db.generate(name, nullptr), 0);
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folders.sim.path()))
            if (!entry.is_directory())
                written.push_back(entry.path().string());
        EXPECT_TRUE(written.empty()) << written.front();
        EXPECT_FALSE(std::filesystem::exists("/tmp/esc.mak"));
    }
    setField(folders.db.options.simName, "esc");
    EXPECT_EQ(folders.db.makefile("esc"), 1);
    EXPECT_EQ(folders.db.saveRT(sim.c_str(), "esc"), 1);
    EXPECT_EQ(folders.db.generate("esc", nullptr), 1);
    EXPECT_TRUE(std::filesystem::exists(sim + "/esc.mak") && std::filesystem::exists(sim + "/esc.rt") &&
                std::filesystem::exists(gen + "/esc.h"));
}

} // namespace
