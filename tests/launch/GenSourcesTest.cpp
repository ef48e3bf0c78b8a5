// The three generated sources: rows of (database set-up, file, expected text), and the whole
// sources compiled with g++ against the engine's headers.

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "GenTestSupport.h"
#include "RunProgram.h"
#include "core/Locale.h"
#include "database/ClassDef.h"
#include "launch/GenSources.h"
#include "plugins/Plugin.h"
#include "terrain/RoadMgr.h"
#include "viewers/ViewerList.h"

namespace {

using Setup = std::function<void(GenFolders&)>;

// One row: a set-up applied to a fresh database, the source to look in and the text to find there.
// With present false the row asks for the text to be absent.
struct Case {
    const char* what;
    Setup setup;
    const char* file;  // "h", "intf" or "code"
    std::string text;
    bool present = true;
};

std::string sourceOf(GenFolders& folders, const char* file)
{
    const std::string kind = file;
    return folders.file(kind == "h" ? "demo.h" : "demo_" + kind + ".cpp");
}

// Each row gets folders of its own, so no set-up carries over to the next. A failed generation
// ends the whole run of rows, as there is no source to look in; a wrong text is reported and the
// rest go on.
void runCases(const std::vector<Case>& cases)
{
    for (const Case& test : cases) {
        GenFolders folders;
        test.setup(folders);
        ASSERT_EQ(folders.generate("demo"), 1) << test.what;
        const std::string source = sourceOf(folders, test.file);
        EXPECT_EQ(source.find(test.text) != std::string::npos, test.present) << test.what << "\n" << test.text;
    }
}

// Hands out a reference into the folders' database, so a change made through it reaches the
// generation. The section must have a class at position 0.
BaseCode& rootCode(GenFolders& folders, ClassList::Section section)
{
    return folders.db.classes.sections[section][0]->code;
}

// Clears the code items of the first scenario, player and entity classes, which leaves just what
// the generator writes around them.
void emptyCode(GenFolders& folders)
{
    for (auto section : {ClassList::kScenario, ClassList::kPlayer, ClassList::kEntity})
        for (CodeItem& item : rootCode(folders, section).code)
            item.clear();
}

void nothing(GenFolders&) {}

TEST(GenSourcesTest, Header)
{
    // Two compiler paths with 10.0 in them are told apart: the one straight under bin gives
    // _VISUAL2010, the one under amd64 no _VISUAL define at all. In the inline rows Ply:: and
    // Ent:: turn into the class names while P: and E: stay, whereas S:w of the scenario becomes
    // scen()->w.
    const Case cases[] = {
        {"Visual Studio 10", [](GenFolders& f) { setField(f.db.options.compName, "C:\\Program Files\\Microsoft Visual Studio 10.0\\VC\\bin\\cl.exe"); },
         "h", "#define _VISUAL2010\n"},
        {"Visual Studio 10 for amd64", [](GenFolders& f) { setField(f.db.options.compName, "C:\\Studio 10.0\\VC\\bin\\amd64\\cl.exe"); },
         "h", "#define _VISUAL", false},
        {"g++", [](GenFolders& f) { setField(f.db.options.compName, "/usr/bin/g++"); }, "h", "_VISUAL", false},
        {"empty declarations", emptyCode, "h", "     int behavTreeCond(int scn, int cond);\n\n// Declare here your global classes\n\n\n};\n\n"},
        {"empty inlines", emptyCode, "h",
         "inline Player*   Player::ply()  { return this; }\n\n// Declare here all global inline functions\n\n\n\n"},
        {"player inlines keep shortcuts",
         [](GenFolders& f) { rootCode(f, ClassList::kPlayer).code[BaseCode::kInlines].set("inline int Ply::x() { return P:y; }", nullptr); },
         "h", "inline int Player::x() { return P:y; }\n\n"},
        {"entity inlines keep shortcuts",
         [](GenFolders& f) { rootCode(f, ClassList::kEntity).code[BaseCode::kInlines].set("inline int Ent::x() { return E:y; }", nullptr); },
         "h", "inline int Entity::x() { return E:y; }\n\n"},
        {"scenario inlines are expanded",
         [](GenFolders& f) { rootCode(f, ClassList::kScenario).code[BaseCode::kInlines].set("inline int Scn::v() { return S:w; }", nullptr); },
         "h", "inline int Scenario::v() { return scen()->w; }\n\n"},
        {"no orbit", nothing, "h", "_ORBITS", false},
    };
    runCases({std::begin(cases), std::end(cases)});
}

const char* const kEntryPoints[] = {"DLL_EXPORT initRtc(void* data)\n", "DLL_EXPORT startRtc(void* data)\n",
                                    "DLL_EXPORT stopRtc(void* data)\n", "DLL_EXPORT getRtc(void* data)\n",
                                    "DLL_EXPORT ticRtc(void* data)\n", "DLL_EXPORT cleanRtc(void* data)\n"};

TEST(GenSourcesTest, InterfaceEntryPointsOnlyForALibrary)
{
    // Output kind 1 is the library; with 0 and 2 the source must hold neither the entry points nor
    // the definition of qx_rtc.
    for (int kind : {0, 1, 2}) {
        GenFolders folders;
        folders.db.options.out = kind;
        ASSERT_EQ(folders.generate("demo"), 1);
        const std::string source = folders.file("demo_intf.cpp");
        EXPECT_EQ(source.find("\n\nQx_RTC* qx_rtc = NULL; \n\n") != std::string::npos, kind == 1) << kind;
        for (const char* entry : kEntryPoints)
            EXPECT_EQ(source.find(entry) != std::string::npos, kind == 1) << kind << entry;
        EXPECT_EQ(source.find("\treturn (qx_rtc != NULL); \n") != std::string::npos, kind == 1);
    }
}

void scenarioWithPlayer(GenFolders& f)
{
    ScnRep* scenario = f.addScenario(3, "Scn");
    scenario->player.id = 7;
}

// The generated start selects the scenario by its name, Solo, so the default id is set to this
// scenario's 3 beside the standalone flag.
void standaloneScenario(GenFolders& f)
{
    ScnRep* scenario = f.addScenario(3, "Solo");
    scenario->standalone = 1;
    f.db.defaultScenario = 3;
}

TEST(GenSourcesTest, Interface)
{
    // The rows without a scenario pin the fallbacks: a table holding just its closing row and
    // functions that return NULL. The last two rows belong together: the message is put together
    // with snprintf and written with fputs, because an entity name holding a percent sign would be
    // read as a format if the message were passed to fprintf as one.
    const Case cases[] = {
        {"no scenario: table", nothing, "intf", "ScenarioTbl scenario_tbl[] = {\n\t{0, 0, NULL }\n};"},
        {"no scenario: players", nothing, "intf", "Player* Scenario::createPlayer(int id)\n{\n  return NULL;\n}\n"},
        {"no scenario: meshes", nothing, "intf", "   Qx_MshMatl* mesh= NULL;\n   return mesh;\n}\n"},
        {"no scenario: winds", nothing, "intf", "   Qx_WindTube* wind= NULL;\n   return wind;\n}\n"},
        {"player of scenario 3", scenarioWithPlayer, "intf", "  if (id == 3) return new Player(TT_Player, 7);\n"},
        {"scenario row", scenarioWithPlayer, "intf", "scenario_tbl[] = {\n\t{1, 3, \"Scn\" },\n\t{0, 0, NULL }\n};"},
        {"auto-start", [](GenFolders& f) { f.db.options.rtcStart = 2; }, "intf", "int autostart()\n{\n  return true;\n}\n"},
        {"launch only", nothing, "intf", "int autostart()\n{\n  return false;\n}\n"},
        {"standalone selects", standaloneScenario, "intf", "   qx_rtc->selectScenario(\"Solo\");\n"},
        {"standalone module path", standaloneScenario, "intf", "  if (GetModuleFileNameA(NULL, lpFilename, FILENAME_SIZE)) { \n"},
        {"standalone with the GUI", standaloneScenario, "intf", "  if (rt) return !qx_rtc->rtc_shm->gui;\n"},
        {"not standalone", nothing, "intf", "lpFilename", false},
        {"not standalone answer", nothing, "intf", "int standalone(int rt =false)\n{\n  return false;\n}\n"},
        {"no orbit", nothing, "intf", "\n\n//==================================\nint OrbitTLE::update() { return 0; }\n"},
        {"no feature plug-in", nothing, "intf",
         "FeatureMgr* createFeature(char* name)\n{\n  return NULL;\n}\n\n\n//==================================\n"
         "void Qx_Features::build()\n{\n}\n\n"},
        {"SQL stubs", [](GenFolders& f) { f.db.sqlDbs.disabled = 1; }, "intf",
         "//**********************************\nvoid Qx_SqlDb::init() {}\nvoid Qx_SqlDb::create() {}\nvoid Qx_SqlDb::clean() {}\n\n"},
        {"HMI stubs", nothing, "intf", "// ==================================== \nvoid Qx_Hmi::display() \n{\n}\n\n"},
        {"runtime path", [](GenFolders& f) { setField(f.db.options.simPath, "/sim/my \"x\""); }, "intf",
         "     rtpath = \"/sim/my \\\"x\\\"\";\n"},
        {"runtime file", nothing, "intf", "  return strAdd(getRuntimePath(), \"/\", file); \n"},
        {"entity message", nothing, "intf",
         "      snprintf(msg, sizeof msg, \"Cannot create Entity(%s) from Catalog<%s>\\n\", nname? nname: \"\", catg);\n"
         "      if (fout) fputs(msg, fout);\n"},
        {"no format of a name", nothing, "intf", "fprintf(fout, msg)", false},
    };
    runCases({std::begin(cases), std::end(cases)});
}

// Mode 1 with the integration step in milliseconds; a step of 0 leaves the rate to clockFreq.
void asynchronous(GenFolders& f, int ms)
{
    f.db.options.rtMode = 1;
    f.db.options.intTime = ms;
}

// The fact's 10 comes back in the loadFacts row, and the callback text in the case head, after the
// road cost setting.
void scenarioWithFact(GenFolders& f)
{
    ScnRep* scenario = f.addScenario(3, "Scn");
    char name[] = "Fuel";
    scenario->facts.set(name, 1, 10, 6);
    scenario->callbackCode.set("// init of Scn\n", nullptr);
}

TEST(GenSourcesTest, Code)
{
    const std::string stars(30, '*');
    // The opening of the case for scenario 3, with 30 stars on either side of its name. The tic,
    // react and fact rows expect the same text, so a change to it shows in all of them.
    const std::string head = "     case 3: {  // " + stars + " Scn " + stars + "\n";
    // The clock rate is the whole part of 1000 divided by the step: 20 ms gives 50 and 30 ms gives
    // 33. With 0 ms there is nothing to divide by, so clockFreq sets the rate and the generated
    // code works out the step from it at run time.
    const Case cases[] = {
        {"20 ms", [](GenFolders& f) { asynchronous(f, 20); }, "code",
         "   qx_rtc->engineIsAsynchronous();\n   qx_rtc->setClockFreq(50);\n   qx_rtc->setIntegrationTime(0.020000);\n}\n"},
        {"30 ms", [](GenFolders& f) { asynchronous(f, 30); }, "code", "   qx_rtc->setClockFreq(33);\n"},
        {"0 ms", [](GenFolders& f) { asynchronous(f, 0); f.db.options.clockFreq = 40; }, "code",
         "   qx_rtc->engineIsAsynchronous();\n   qx_rtc->setClockFreq(40);\n"
         "   qx_rtc->setIntegrationTime(1.0 /qx_rtc->getClockFreq());\n}\n"},
        {"real time", [](GenFolders& f) { f.db.options.clockFreq = 60; }, "code",
         "   qx_rtc->engineIsRealTime();\n   qx_rtc->setClockFreq(60);\n"},
        {"case head", scenarioWithFact, "code", head + "        // road cost function setting\n"
         "        Qx_Scenario::roads.setRoadCostFunc(Scn_RoadCostFunc);\n// init of Scn\n     } break;\n"},
        {"road cost function", scenarioWithFact, "code",
         "void Scn_RoadCostFunc(RoadData* n, RdNavType mode)\n{\n" + std::string(RoadMgr::defaultCostCode()) + "\n} \n\n"},
        {"no draw case", scenarioWithFact, "code", "void Scenario::draw(int _phase)\n{\n  //Scenario specific 3D code\n   switch (getId()) {\n  }\n}\n"},
        {"tic case", scenarioWithFact, "code", "int Scenario::tic()\n{\n  switch (getId()) {\n" + head},
        {"react case", scenarioWithFact, "code", "void Scenario::react(Event* _event)\n{\n  switch (getId()) {\n" + head + "     } break;\n"},
        {"fact", scenarioWithFact, "code", "void Scenario::loadFacts()\n{\n  switch (getId()) {\n" + head +
         "     fbase.add(\"Fuel\", 10, this->db);\n     } break;\n"},
        {"OSG block", nothing, "code", "\n//>> OSG 1700 === automatic code start ===\n#ifdef _VOSG\nextern OsgRoot* osg_root;\n"},
    };
    runCases({std::begin(cases), std::end(cases)});
}

// The database's targets, the map drawing held as an OpenGL view of the simulation would.
class MapDrawingTargets : public DatabaseTargets {
public:
    using DatabaseTargets::DatabaseTargets;
    // Forces MapDrawing alone and leaves the other conditions to the database, so the rest of the
    // source is generated as usual.
    bool holds(GenCondition condition) override
    {
        return condition == GenCondition::MapDrawing || DatabaseTargets::holds(condition);
    }
};

TEST(GenSourcesTest, MapDrawingSlotsWithALibraryAreDeclaredAndCalled)
{
    struct Row {
        int slot;
        const char* call;
        const char* library;  // null: none
        const char* file;
        std::vector<std::string> texts;
        bool present = true;
    };
    // GfxDraw is looked for in the interface source, the other slots in the code source. ScenDraw
    // is expected in two calls, with DRW_MAIN and with GFX_CLEAN. The last two rows have no
    // library and expect the plug-in's name to be absent from the file.
    const Row rows[] = {
        {Plugin::kGridDraw, "GridDraw", "grid.lib", "code",
         {"extern int GridDraw(OpenGlLib*, Qx_Scenario*);\n", "   GridDraw(ogl_draw, this);\n"}},
        {Plugin::kScenDraw, "ScenDraw", "C:\\libs\\scen.lib", "code",
         {"extern int ScenDraw(OpenGlLib*, void* data, int mode);\n", "   ScenDraw(ogl_draw, this, DRW_MAIN);\n",
          "     ScenDraw(ogl_draw, this, GFX_CLEAN);\n"}},
        {Plugin::kGfxDraw, "GfxDraw", "gfx.lib", "intf", {"extern int GfxDraw(OpenGlLib*, void* data, int mode);\n"}},
        {Plugin::kEntDraw, "EntDraw", "ent.lib", "code", {"extern void EntDraw(OpenGlLib*, Qx_Entity*, EntityExport*);\n"}},
        {Plugin::kGridDraw, "GridDraw", nullptr, "code", {"GridDraw"}, false},
        {Plugin::kGfxDraw, "GfxDraw", nullptr, "intf", {"GfxDraw"}, false},
    };
    for (const Row& row : rows) {
        GenFolders folders;
        folders.addScenario(3, "Scn");
        // A null library becomes an empty name, which stands for a slot without a library.
        SlotLibrary slot(folders.db.plugins.calls[row.slot], row.call, row.library ? row.library : "");
        // The driver is called directly, not through folders.generate, so that these targets can
        // be passed in.
        MapDrawingTargets targets(folders.db, nullptr);
        ASSERT_EQ(generateSources(folders.db, "demo", targets), 1) << row.call;
        const std::string source = sourceOf(folders, row.file);
        for (const std::string& text : row.texts)
            EXPECT_EQ(source.find(text) != std::string::npos, row.present) << row.call << "\n" << text;
    }
}

// In an OpenGL view each entity's drawing calls the entity and plan drawing plug-ins whose
// library is named; players, other viewers and slots without a library call none.
TEST(GenSourcesTest, EntitiesCallTheirDrawingPlugInsInAnOpenGlView)
{
    const std::string entDraw = "  EntDraw(ogl_draw, this, getExport());\n";
    const std::string planDraw = "  PlanDraw(ogl_draw, this, DRW_MAIN);\n";
    struct Row {
        const char* what;
        int viewer;  // -1: none
        const char* entLibrary;
        const char* planLibrary;
        std::string draw;  // the end of the entities' draw
    };
    // The entity call comes before the plan call. Since draw is the end of the function, the rows
    // without a call also show that nothing stands between the last inner brace and the closing
    // one.
    const Row rows[] = {
        {"OpenGL view, both named", kOpenGlViewer, "ent.lib", "plan.lib", "  }\n" + entDraw + planDraw + "}\n"},
        {"OpenGL view, plans only", kOpenGlViewer, "", "plan.lib", "  }\n" + planDraw + "}\n"},
        {"OpenGL view, none named", kOpenGlViewer, "", "", "  }\n}\n"},
        {"another viewer", kConsoleViewer, "ent.lib", "plan.lib", "  }\n}\n"},
        {"no viewer", -1, "ent.lib", "plan.lib", "  }\n}\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GenFolders folders;
        folders.addScenario(3, "Scn");
        if (row.viewer >= 0)
            folders.db.viewers.add(new ViewerRep(0, 0, row.viewer))->enabled = 1;
        SlotLibrary entity(folders.db.plugins.calls[Plugin::kEntDraw], "EntDraw", row.entLibrary);
        SlotLibrary plan(folders.db.plugins.calls[Plugin::kPlanDraw], "PlanDraw", row.planLibrary);
        ASSERT_EQ(folders.generate("demo"), 1);
        const std::string code = folders.file("demo_code.cpp");
        // Cuts one function out of the source, from its head to the first closing brace at the
        // start of a line; inner braces are indented and do not match. The 3 takes in that brace
        // and the newlines around it. A missing head gives an empty text, which then fails the
        // ends_with check.
        const auto body = [&](const char* head) {
            const size_t at = code.find(head);
            return at == std::string::npos ? std::string() : code.substr(at, code.find("\n}\n", at) + 3 - at);
        };
        const std::string entityDraw = body("void Entity::draw()\n");
        EXPECT_TRUE(entityDraw.ends_with(row.draw)) << entityDraw;
        const std::string playerDraw = body("void Player::draw()\n");
        EXPECT_TRUE(playerDraw.ends_with("  }\n}\n")) << playerDraw;
    }
}

// Two scenarios with entities and catalog entries carrying facts and events.
void richDatabase(GenFolders& f)
{
    // The fact Fuel is carried by scenarios, players, entities and catalog entries alike, so the
    // generated code has to compile with the same name at each of these levels. Players get the
    // ids 30 and 31, entities 100, 101, 110 and 111, catalog entries 200 and 201.
    char fuel[] = "Fuel";
    char hit[] = "Hit";
    char code[] = "E:setSpeed(0);";
    for (int i = 0; i < 2; ++i) {
        ScnRep* scenario = f.addScenario(3 + i, i ? "Second" : "First");
        scenario->player.id = 30 + i;
        scenario->player.facts.set(fuel, 1, 5, 6);
        scenario->facts.set(fuel, 1, 10 + i, 6);
        char evt[] = "Alarm";
        char react[] = "S:setEvent(NULL);";
        scenario->events.add(evt, react);
        scenario->displayCode.code3d.set("// 3-D of the scenario\n", nullptr);
        for (int k = 0; k < 2; ++k) {
            EntRep* entity = f.addEntity(scenario, 100 + 10 * i + k, k ? "Truck" : "Tank");
            entity->facts.set(fuel, 1, 20 + k, 6);
            entity->events.add(hit, code);
        }
        EntRep* entry = f.addEntity(scenario, 200 + i, "Jeep", true);
        entry->facts.set(fuel, 1, 7, 6);
    }
}

TEST(GenSourcesTest, SourcesCompileAgainstTheEngine)
{
    // Kind 1 adds the library's entry points to the interface source, so both forms of it go
    // through the compiler.
    for (int kind : {0, 1}) {
        GenFolders folders;
        richDatabase(folders);
        folders.db.options.out = kind;
        folders.db.options.rtMode = 1;
        folders.db.options.intTime = 20;
        ASSERT_EQ(folders.generate("demo"), 1);
        for (const char* source : {"demo_intf.cpp", "demo_code.cpp"}) {
            const std::string object = folders.sim.file(std::string(source) + ".o");
            const std::string errors = folders.sim.file("errors.txt");
            // Compiles without linking: a declaration that does not match the engine's headers
            // fails here, a missing definition does not. The option -Wno-write-strings silences
            // the warnings about string literals given to char pointers.
            const int status = runProgram({"/usr/bin/g++", "-std=gnu++17", "-Wno-write-strings", "-c",
                                           "-I" + stagedPath("/include"), folders.gen() + "/" + source, "-o", object},
                                          {.errors = errors.c_str()}, 120);
            EXPECT_EQ(status, 0) << "output kind " << kind << ", " << source << "\n" << fileBytes(errors);
        }
    }
}

// A road cost function using the network's run-time class, as the code insight offers it.
TEST(GenSourcesTest, ARoadCostFunctionCallingTheNetworkCompiles)
{
    GenFolders folders;
    richDatabase(folders);
    ScnRep* scenario = folders.db.getScenario("First");
    ASSERT_NE(scenario, nullptr);
    // The text becomes the body of the scenario's road cost function, whose parameters are n and
    // mode, so it may use both names without declaring them.
    scenario->roads.costCode.set("   const Qx_Roads& network = qx_rtc->scenario->roads;\n"
                                 "   if (mode == NV_Traffic && network.costFunc) n->cost = n->dist * 2;\n"
                                 "   else n->cost = n->dist;\n",
                                 RoadMgr::defaultCostCode());
    ASSERT_EQ(folders.generate("demo"), 1);
    const std::string object = folders.sim.file("demo_code.o");
    const std::string errors = folders.sim.file("errors.txt");
    const int status = runProgram({"/usr/bin/g++", "-std=gnu++17", "-Wno-write-strings", "-c", "-I" + stagedPath("/include"),
                                   folders.gen() + "/demo_code.cpp", "-o", object},
                                  {.errors = errors.c_str()}, 120);
    EXPECT_EQ(status, 0) << fileBytes(errors);
    // The compile would also pass if this text had been left out of the source, so its presence is
    // checked too.
    EXPECT_NE(fileBytes(folders.gen() + "/demo_code.cpp").find("qx_rtc->scenario->roads;"), std::string::npos);
}

// A German locale has a decimal comma, so a number printed by the C library would come out as
// 0,025000 and spoil the generated C++. The step of 25 ms puts such a number into the code source.
TEST(GenSourcesTest, SameBytesUnderAGermanLocale)
{
    GenFolders folders;
    richDatabase(folders);
    folders.db.options.rtMode = 1;
    folders.db.options.intTime = 25;
    ASSERT_EQ(folders.generate("demo"), 1);
    const std::string files[] = {"demo.h", "demo_intf.cpp", "demo_code.cpp"};
    // The reference is read before the locale changes, as the later generations write the same
    // files again.
    std::vector<std::string> inC;
    for (const std::string& file : files)
        inC.push_back(folders.file(file));
    // Copied into a string, because the text that setlocale returns may be overwritten by the next
    // call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A null result means that the locale cannot be set and the old one still holds, so the test
    // is skipped instead of comparing two runs under the same locale.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // The first round generates under the German locale, the second after restoreCLocale has run;
    // both must give the reference bytes.
    for (bool reset : {false, true}) {
        if (reset)
            restoreCLocale();
        ASSERT_EQ(folders.generate("demo"), 1);
        for (size_t i = 0; i < inC.size(); ++i)
            EXPECT_EQ(folders.file(files[i]), inC[i]) << files[i] << (reset ? " after the reset" : "");
    }
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_ALL, previous.c_str());
    // Equal bytes alone would not show which separator was written; this shows that the reference
    // itself holds a point.
    EXPECT_NE(inC[2].find("setIntegrationTime(0.025000)"), std::string::npos);
}

} // namespace
