// The generators of the outside tools' items: rows of (fixture, pass, expected text) for the
// M-file functors, the Simulink component class by MATLAB release, the GL Studio component class
// around its application's code, their lists' table and factory, and the MATLAB glue of the
// model list.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GenRows.h"
#include "TestFiles.h"
#include "database/Database.h"
#include "model/entities/GlStRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/entities/SFilRep.h"
#include "tests/database/DiagramKinds.h"

namespace {

// Gives each test an emptied global database with one model, M, and makes currentModels point at
// that database's list. Options and pointers changed here are process-wide, so whatever a test may
// alter is saved first and put back afterwards.
class MatlabGenTest : public ::testing::Test {
public:
    MatlabGenTest()
    {
        database().clear();
        // Saved before the redirect on the next line, otherwise the destructor would restore the
        // redirected pointer.
        previousModels_ = currentModels;
        currentModels = &database().models;
        savedOptimize_ = database().options.mdlOptimize;
        savedMatlab_ = database().models.matlab.matlabDir;
        // Optimisation is off by default here, so components are written without having to be
        // marked. The one test about optimisation turns it on itself.
        database().options.mdlOptimize = 0;
        model = database().models.newModel("M");
    }
    ~MatlabGenTest() override
    {
        // Clearing comes first, while currentModels still points at the list the test filled. From
        // here on model and the items made from it must not be used.
        database().clear();
        database().options.mdlOptimize = savedOptimize_;
        database().models.matlab.matlabDir = savedMatlab_;
        currentModels = previousModels_;
    }

    // An M-file function named name whose M-file text and interface definition are given.
    MFilRep* function(const char* name, const char* text, const char* definition)
    {
        auto* made = static_cast<MFilRep*>(model->newItem(MFilRep::kType, 100, 100, nullptr));
        made->setName(name);
        made->setCode2(text);
        made->setCode3(definition);
        // Parsing has to follow both setCode calls, because the M-file text and the interface
        // definition are its input. Types such as scalar or vector come from the definition lines.
        made->parseInterface(false);
        return made;
    }
    // A Simulink component named name of the coder's model "plant" with the given root ports.
    SFilRep* simulink(const char* name, bool withInput = true, bool withOutput = true)
    {
        auto* made = static_cast<SFilRep*>(model->newItem(SFilRep::kType, 200, 100, nullptr));
        made->setName(name);
        // The coder's model name ends up inside generated type names: plant gives rtModel_plant,
        // ExternalInputs_plant and Parameters_plant.
        std::strcpy(made->modelName, "plant");
        if (withInput)
            made->inports.addElem(new SFilPort{"u", "double"}, MULTIPLE);
        if (withOutput)
            made->outports.addElem(new SFilPort{"y", "double"}, MULTIPLE);
        // The three texts each use one shorthand. $$gain stands for a member of Parameters_plant,
        // I:u for one of ExternalInputs_plant and O:y for one of ExternalOutputs_plant; the
        // generator replaces each with a cast and a path through mdl.
        made->setCode1("$$gain = 2;\n");
        made->setCode2("I:u = ent()->speed;\n");
        made->setCode3("ent()->setSpeed(O:y);\n");
        return made;
    }
    // A GL Studio component named name of the design "panel" with application code read.
    GlStRep* glStudio(const char* name)
    {
        auto* made = static_cast<GlStRep*>(model->newItem(GlStRep::kType, 300, 100, nullptr));
        std::strcpy(made->appName, "panel");
        made->setName(name);
        made->setCode3("  int level;\n");
        // Only the first O: is a reference to the application object. The one inside the quotes
        // must survive, so the expected line is panel->Show("O:").
        made->initCode.set("O:Show(\"O:\");\n", nullptr);
        // Base::O::x contains O: as part of a scope operator and must stay as it is, while
        // O:Value() becomes panel->Value().
        made->runtimeCode.set("Base::O::x = O:Value();\n", nullptr);
        // With no user clean-up code, the CLEAN branch of init holds only the application's exit
        // code, which makes the expected text exact.
        made->cleanCode.clear();
        made->appInitCode.set("O:Create();\n", nullptr);
        // Two replacements meet in this line: O: becomes panel->, and the frame timer call becomes
        // qx_rtc->getCurrentRealTime().
        made->appLoopCode.set("O:Calculate(frameTimer.ElapsedSecondsDouble());\n", nullptr);
        made->appExitCode.set("delete O:Self();\n", nullptr);
        return made;
    }
    // The writer captures nothing and looks up the database on each call, so one made before an
    // item is added would still write that item.
    static PassWriter modelList()
    {
        return [](FILE* out, int pass) { database().models.generate(out, pass); };
    }
    // Returns a whole pass of the model list as one string, for checks that count or search across
    // all components.
    static std::string models(int pass)
    {
        return written([&](FILE* out) { database().models.generate(out, pass); });
    }

    IdCounter ids;
    ModelRep* model = nullptr;

private:
    ModelList* previousModels_ = nullptr;
    int savedOptimize_ = 1;
    std::string savedMatlab_;
};

// One MATLAB folder with the rows expected for it. The release is recognised from the folder's
// name, so no installation has to exist there.
struct ReleaseCase {
    const char* folder;
    std::vector<GenRow> rows;
};

} // namespace

// The release decides whether model data is reached through mdl->ModelData or directly through
// mdl, and whether the typedefs for the _T type names are written. R2018b and R2021a show both
// access forms; the exact release where they change is not pinned down here.
TEST_F(MatlabGenTest, TheSimulinkClassFollowsTheMatlabRelease)
{
    SFilRep* item = simulink("Nav");
    const std::string dataInputs = "((ExternalInputs_plant *) mdl->ModelData.inputs)->u = ent()->speed;";
    const std::string directInputs = "((ExternalInputs_plant *) mdl->inputs)->u = ent()->speed;";
    const std::string typedefs = "typedef rtModel_plant_T rtModel_plant; \ntypedef ExtU_plant_T ExternalInputs_plant; \n"
                                 "typedef ExtY_plant_T ExternalOutputs_plant; \n\n";
    const ReleaseCase cases[] = {
        {"/opt/MATLAB/R2018b",
         {{"ModelData inputs", 3, dataInputs},
          {"ModelData outputs", 3, "((ExternalOutputs_plant *) mdl->ModelData.outputs)->y"},
          {"ModelData parameters", 3, "((Parameters_plant *) mdl->ModelData.defaultParam)->gain = 2;"},
          {"typedefs", 1, typedefs}}},
        {"/opt/MATLAB/R2021a",
         {{"direct inputs", 3, directInputs},
          {"direct parameters", 3, "((Parameters_plant *) mdl->defaultParam)->gain = 2;"},
          {"typedefs", 1, typedefs}}},
        {"/opt/matlab", {{"ModelData without a release", 3, dataInputs}, {"no typedef", 1, "typedef", Match::Lacks}}},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.folder);
        // The item was created before this assignment, and one item serves all three cases, so the
        // folder must be read when generating and not when the component is made.
        database().models.matlab.matlabDir = c.folder;
        expectRows([&](FILE* out, int pass) { item->generate(out, pass); }, c.rows);
    }
    // The loop leaves the folder at /opt/matlab, which names no release, so these rows expect the
    // ModelData form. In tic, the inputs are copied before rt_OneStep and the outputs read after
    // it.
    expectRows([&](FILE* out, int pass) { item->generate(out, pass); },
               {
                   {"include", 0, "#include <plant.h> \n", Match::Is},
                   {"entry points", 56, "extern void rt_OneStep(rtModel_plant*);\n\n"},
                   {"class", 1, "class s_Nav : public Qx_Component\n{ \n  public: \n    s_Nav() : Qx_Component(0) { init(INIT, NULL); }\n"},
                   {"model pointer", 1, "  private: \n\t rtModel_plant* mdl;\n}; \n\n"},
                   {"step between input and output", 3,
                    "int s_Nav::tic()\n{\n" + dataInputs + "\n   rt_OneStep(mdl); \nent()->setSpeed(((ExternalOutputs_plant *) "
                    "mdl->ModelData.outputs)->y);\n\n  return AGAIN;\n}\n\n"},
                   {"ply", 2, "Player* s_Nav::ply() { return (Player*)scen()->ply(); }\n\n", Match::Is},
               });

    // A release that writes typedefs is needed again. Under /opt/matlab no typedef appears at all,
    // so the check for the missing input typedef would prove nothing.
    database().models.matlab.matlabDir = "/opt/MATLAB/R2021a";
    SFilRep* noInputs = simulink("Bare", false, true);
    expectRows([&](FILE* out, int pass) { noInputs->generate(out, pass); },
               {{"no input typedef", 1, "ExternalInputs_", Match::Lacks},
                {"output typedef", 1, "typedef ExtY_plant_T ExternalOutputs_plant; \n"}});
    // A disabled component must leave no trace in these passes, since a class without its include
    // or entry points would not compile.
    noInputs->disabled = 1;
    for (int pass : {0, 1, 2, 3, 56})
        EXPECT_EQ(written([&](FILE* out) { noInputs->generate(out, pass); }), "") << pass;
}

// The three functions cover no result, one scalar result and two matrix results. The number of
// results goes first in the MATLAB call, as in fact(1, y_ptr), and is left out when there is none,
// as in show(x_ptr).
TEST_F(MatlabGenTest, TheFunctorCallsTheFunctionWithItsConvertedValues)
{
    MFilRep* show = function("Show", "function show(x)\n", "x vector\n");
    MFilRep* fact = function("Fact", "function y = fact()\n", "return y scalar\n");
    MFilRep* grid = function("Grid", "function [a, b] = grid(n, s)\n", "return a matrix\nreturn b matrix\nn scalar\ns struct\n");
    expectRows([&](FILE* out, int pass) { show->generate(out, pass); },
               {
                   {"void operator", 1, "    void operator()(std::vector<double>& x);\n"},
                   {"no member section", 1, "\n\n  public: \n", Match::Lacks},
                   {"call without count", 2, "\t show(x_ptr);\n\n"},
                   {"vector input", 2, "\t mwArray x_ptr(1, x.size(), mxDOUBLE_CLASS, mxREAL);\n"},
                   {"member of CMatLab", 36, "    m_Show Show;\n", Match::Is},
               });
    expectRows([&](FILE* out, int pass) { fact->generate(out, pass); },
               {
                   {"double operator", 1, "    double operator()();\n"},
                   {"call with count", 2, "\t fact(1, y_ptr);\n\n"},
                   {"scalar result", 2, "\t y = y_ptr.Get(1,1); \n"},
                   {"returned", 2, "   return y; \n} \n\n"},
                   {"defined operator", 2, "double m_Fact::operator()()\n{ \n  try { \n"},
               });
    const std::string bodies = written([&](FILE* out) { grid->generate(out, 2); });
    // Both results of grid are matrices and need the same helper variables. Each may be declared
    // once only, because a second declaration in the same scope would not compile; the first
    // result declares them and the second reuses them.
    for (const char* once : {"\t int d = ", "\t int e = ", "\t int n = e/d;", "\t double* real_data = "})
        EXPECT_EQ(occurrences(bodies, once), 1) << once;
    EXPECT_EQ(occurrences(bodies, "\t d = b_ptr.GetDimensions(); \n"), 1);
    // After the count 2 come the results, then the inputs. The scalar n travels as the converted
    // n_ptr, while the struct s is passed under its own name.
    EXPECT_NE(bodies.find("\t grid(2, a_ptr, b_ptr, n_ptr, s);\n\n"), std::string::npos) << bodies;
    EXPECT_NE(bodies.find("\t double n_data[] = {n}; \n"), std::string::npos);
}

TEST_F(MatlabGenTest, OptimizedModelsDropTheUnusedSimulinkRowAndFactoryLine)
{
    database().options.mdlOptimize = 1;
    SFilRep* used = simulink("Used");
    // The mark is what counts as used when optimisation is on. Idle keeps mark 0 and should drop
    // out of the table and the factory.
    used->mark = 1;
    SFilRep* idle = simulink("Idle");
    // The terminator is expected directly after the row of Used, so a row for Idle between them
    // would make the search fail.
    const std::string table = written([&](FILE* out) { model->simulinks.generate(out, 96, model); });
    EXPECT_NE(table.find("SimulinkTbl M_Mdl::simulink_tbl[] = {\n\t{1, " + std::to_string(used->id) + ", \"Used\" },\n\t{0, 0, NULL }\n};\n\n"),
              std::string::npos)
        << table;
    const std::string factory = written([&](FILE* out) { model->simulinks.generate(out, 2, model); });
    EXPECT_NE(factory.find("  if (id == " + std::to_string(used->id) + ") return new s_Used("), std::string::npos);
    EXPECT_EQ(factory.find("new s_Idle"), std::string::npos);
    // Optimisation removes only the row and the factory line. The class of Idle and its member
    // functions are still written, so both must be found here and in pass 1.
    EXPECT_NE(factory.find("Player* s_Idle::ply()"), std::string::npos);
    EXPECT_NE(models(1).find("class s_Idle : public Qx_Component\n"), std::string::npos);
    // Writing must not mark a component as a side effect, or a later pass would treat Idle as used
    // and disagree with the table.
    EXPECT_EQ(idle->mark, 0);
}

TEST_F(MatlabGenTest, TheModelListWritesTheMatlabGlueOnlyForMFileFunctions)
{
    // A Simulink component is present from the start, to show that it brings its own entry points
    // and table but none of the MATLAB glue.
    simulink("Nav");
    const std::vector<GenRow> without = {
        {"no holder", 1, "CMatLab", Match::Lacks},
        {"no library include", 0, "matlab.h", Match::Lacks},
        {"no runtime include", 39, "mclcppclass.h", Match::Lacks},
        {"no initialisation", 94, "", Match::Is},
        {"Simulink initialiser", 56, "extern void initializeSimulink(); \n"},
        {"Simulink entry points", 56, "extern int_T rt_initializeModel(rtModel_plant*);\n"},
        {"Simulink table", 2, "SimulinkTbl M_Mdl::simulink_tbl[] = {\n"},
    };
    // Has to run before the M-file function is added below, since that one function switches all
    // the glue on.
    expectRows(modelList(), without);
    function("Fact", "function y = fact(n)\n", "return y scalar\nn scalar\n");
    // CMatLab holds its functors by value, so m_Fact must be a complete class before it. The
    // single instance m is defined in pass 2 and declared extern for the handlers in pass 56.
    expectRows(modelList(),
               {
                   {"library include", 0, "\n#include <matlab.h>\n"},
                   {"holder", 1, "\n//========================\nclass CMatLab \n{\n  public: \n    m_Fact Fact;\n};\n\n"},
                   {"functor before the holder", 1, "class m_Fact\n{ \n"},
                   {"instance", 2, "CMatLab m;\n\n"},
                   {"runtime includes", 39, "#include \"mclcppclass.h\"\n#include \"table.cpp\"\n\n"},
                   {"handlers", 56, "#include \"matlab.h\"\n#include \"mclcppclass.h\"\n#include \"table.cpp\"\nextern CMatLab m;\n\n"},
                   {"error handler", 56, "  if (len > 0 && s[ len-1 ] != '\\n') written += mclWrite(2 /* stderr */, \"\\n\", sizeof(char));\n"},
                   {"initialisation", 94, "\t  if (!matlabInitializeWithHandlers(mclDefaultErrorHandler, mclNoPrintHandler)) {\n"},
                   {"termination", 95, "\t  matlabTerminate(); \n\t  mclTerminateApplication(); \n", Match::Is},
                   {"functor bodies", 2, "m_Fact::m_Fact()\n{\n  puts(\"Matlab m.Fact() function registered\"); \n}\n\n"},
               });
}

// User code and application code share two functions. In init, the user's code comes before the
// application's; in tic, the user's runtime code comes first, then the frame interval, the
// application's loop code and FrameAnimate.
TEST_F(MatlabGenTest, TheGlStudioClassRunsTheApplicationCodeAroundTheUserCode)
{
    GlStRep* item = glStudio("Dash");
    expectRows([&](FILE* out, int pass) { item->generate(out, pass); },
               {
                   {"class", 1, "//=================================\nclass g_Dash : public Qx_Component\n{ \n  public: \n"},
                   {"declarations before the accessors", 1, "    int  tic();\n\n  int level;\n  public: \n\t M_Mdl*    model();\n"},
                   {"no private member", 1, "  private: \n}; \n\n"},
                   {"application header", 56, "#include \"panelApp.h\"\n\n", Match::Is},
                   {"nothing at 0", 0, "", Match::Is},
                   {"namespace", 3, "using namespace disti; \n\n"},
                   {"init and clean", 3,
                    "void g_Dash::init(int _phase, MData* _mdata)\n{\n   if (_phase == INIT) {\npanel->Show(\"O:\");\n"
                    "panel->Create();\n   } \n   if (_phase == CLEAN) {\ndelete panel->Self();\n   }\n\n}\n\n"},
                   {"frame", 3,
                    "int g_Dash::tic()\n{\nBase::O::x = panel->Value();\nint _ti = 1.f/qx_rtc->getCurrentClockFreq()*166666; \n"
                    "panel->FrameInterval(_ti); \npanel->Calculate(qx_rtc->getCurrentRealTime());\n  panel->FrameAnimate();\n"
                    "\n  return AGAIN;\n}\n\n"},
                   {"ply", 2, "Player* g_Dash::ply() { return (Player*)scen()->ply(); }\n\n", Match::Is},
               });
    item->disabled = 1;
    for (int pass : {1, 2, 3, 56})
        EXPECT_EQ(written([&](FILE* out) { item->generate(out, pass); }), "") << pass;
}

TEST_F(MatlabGenTest, TheGlStudioListWritesATableRowAndAFactoryLinePerCountedComponent)
{
    GlStRep* first = glStudio("Dash");
    GlStRep* second = glStudio("Knob");
    GlStRep* off = glStudio("Off");
    off->disabled = 1;
    // Compared as a whole, so the order of creation is checked too: Dash, Knob, then the
    // terminator, with nothing for the disabled component.
    const std::string table = written([&](FILE* out) { model->glStudios.generate(out, 97, model); });
    EXPECT_EQ(table, "\n\n//==================================\nGlStudioTbl M_Mdl::glstudio_tbl[] = {\n\t{1, " +
                         std::to_string(first->id) + ", \"Dash\" },\n\t{1, " + std::to_string(second->id) +
                         ", \"Knob\" },\n\t{0, 0, NULL }\n};\n\n");
    const std::string factory = written([&](FILE* out) { model->glStudios.generate(out, 2, model); });
    EXPECT_NE(factory.find("//**********************************\nQx_Component* M_Mdl::createGlStudio(int id)\n{\n  if (id == " +
                           std::to_string(first->id) + ") return new g_Dash(" + std::to_string(first->id) + ");\n"),
              std::string::npos)
        << factory;
    EXPECT_EQ(occurrences(factory, "return new g_"), 2);
    EXPECT_EQ(occurrences(factory, "::ply()"), 2);
    // Each enabled component writes its own using line, hence two for the model. The table appears
    // once in pass 2 of the model list, although the component list itself writes it under pass
    // 97.
    EXPECT_EQ(occurrences(models(3), "using namespace disti; \n\n"), 2);
    EXPECT_EQ(occurrences(models(2), "GlStudioTbl M_Mdl::glstudio_tbl[] = {\n"), 1);
}
