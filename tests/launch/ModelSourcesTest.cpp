// A database with one model: a Local component with a base, a rate, parameters and an entity's
// callback, a Local data model it uses, and the engine's External components. The generated tree
// builds with its makefile, GNU make and g++ against the staged engine.

#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "GenTestSupport.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/SFilRep.h"
#include "tests/database/DiagramKinds.h"

// Both tests fill a model with items, generate the sources, look for telling pieces of text in
// them and then hand them to the compiler. The first goes all the way to a linked program through
// the written makefile; the second stops at object files. The code texts set on the items end up
// in the generated classes and refer to each other, as Radar's body calls a function of Track, so
// names must agree across items. The components are only built, never run.
TEST(ModelSourcesTest, AModelOfComponentsBuildsWithTheMakefile)
{
    GenFolders folders;
    IdCounter ids{900};
    ModelList& models = folders.db.models;
    ModelList* previous = currentModels;
    currentModels = &models;
    // No model is created by hand here; find below expects addItem to have made Sensors.
    ASSERT_EQ(models.addItem("Sensors", 18, "Export", "export.h", "brindlex_sim.lib"), 1);
    ASSERT_EQ(models.addItem("Sensors", 18, "BasicDyn", "basic_dyn.h", "brindlex_sim.lib"), 1);
    auto* model = static_cast<ModelRep*>(models.find(ModelRep::kType, "Sensors"));
    ASSERT_NE(model, nullptr);

    auto* track = static_cast<DModRep*>(model->newItem(DModRep::kType, 300, 100, "Track"));
    track->setName("Track");
    // The three functions get their bodies in different places: deeper inside the class, deepest
    // from the second code text, and shallow as an inline definition from the fourth. With depth
    // at its default of 2 they would return 3, 4 and 1.
    track->setCode3("int depth; //&& DEF[2]\nint deeper() { return depth + 1; }\nint deepest();\nint shallow();\n");
    track->setCode2("int Dml::deepest() { return deeper() + 1; }\n");
    track->setCode4("inline int DataModel::shallow() { return depth - 1; }\n");
    track->acceptEvents = 1;
    auto* radar = static_cast<CompRep*>(model->newItem(CompRep::kType, 100, 100, "Radar"));
    radar->setName("Radar");
    radar->setParent("Export");
    // Radar holds a Track by value, so it has to declare the use; the order of the two classes is
    // checked below.
    radar->addUse("Track");
    // The qualified name picks the set function of the CycleRate base.
    radar->CycleRate::set(CycleRate::fromText("5 Hz"));
    radar->setCode3("Track track;\nint range; //&& DEF[10]\nint twice(int x);\n");
    // With Track's defaults deepest() is 4, so twice(10) would give 2 * 10 + 4 = 24.
    radar->setCode2("int Cpt::twice(int x) { return 2 * x + track.deepest(); }\n");
    // From the default of 10 one run would leave range at 24 % 100 = 24. The test of ent() covers
    // a component without an entity.
    radar->runCode.set("range = twice(range) % 100;\nif (ent()) ent()->setSpeed(range);\n", nullptr);
    radar->reactCode.set("   if (_type == 1) rval = 2;\n", nullptr);

    ScnRep* scenario = folders.addScenario(60, "Coast");
    EntRep* boat = folders.addEntity(scenario, 61, "Boat");
    BhvRep* watch = boat->addModel(radar, 0, 0);
    ASSERT_NE(watch, nullptr);
    watch->setCode1("range = 5;\n");
    ASSERT_EQ(folders.generate("demo"), 1);

    // The three files are joined so that a search need not know which one holds a piece. The
    // header comes first, which the order check below relies on.
    const std::string sources = folders.file("demo.h") + folders.file("demo_intf.cpp") + folders.file("demo_code.cpp");
    const std::string rid = std::to_string(radar->id);
    EXPECT_NE(sources.find("ModelTbl model_tbl[] = {\n\t{1, " + std::to_string(model->id) + ", \"Sensors\" },\n"),
              std::string::npos)
        << sources;
    EXPECT_NE(sources.find("  if (id == " + rid + ") return new Radar(" + rid + ");\n"), std::string::npos);
    EXPECT_NE(sources.find("class Radar : public Export\n"), std::string::npos);
    // The callback text is expected unchanged, without indentation, inside the branch for entity
    // 61 and this behaviour's id.
    EXPECT_NE(sources.find("  if (_id == 61 && _bid == " + std::to_string(watch->id) + ") {\nrange = 5;\n"),
              std::string::npos);
    // A member by value needs the complete class, so Track must be defined before Radar. A missing
    // Track fails too, because find then gives npos, the largest value; a missing Radar is caught
    // by the search for its class line above.
    EXPECT_LT(sources.find("class Track : public"), sources.find("class Radar : public"));

    std::string log;
    EXPECT_EQ(folders.buildWithMakefile("demo", log), 0) << log;
    EXPECT_TRUE(std::filesystem::is_regular_file(folders.sim.file("demo")));
    currentModels = previous;
}

// A model with an M-file function (a vector parameter, a scalar and a struct return value) and a
// Simulink component: the model parts of its sources compile against the engine and stand-in
// headers of the MATLAB runtime, its compiled library and the coder's model.
TEST(ModelSourcesTest, MatlabItemsCompileAgainstTheMatlabHeaders)
{
    GenFolders folders;
    IdCounter ids{900};
    EnvironmentValue matlab("MATLAB", "/opt/MATLAB/R2021a");
    ModelList& models = folders.db.models;
    ModelList* previous = currentModels;
    currentModels = &models;
    models.matlab.matlabDir = "/opt/MATLAB/R2021a";
    ModelRep* model = models.newModel("Control");
    writeBytes(folders.sim.file("stats.m"), "function [m, s] = stats(v)\nm = mean(v);\n");
    auto* stats = static_cast<MFilRep*>(model->newItem(MFilRep::kType, 100, 100, nullptr));
    stats->setName("Stats");
    stats->setMFile(folders.sim.file("stats.m").c_str());
    // The names repeat those of the function line in stats.m: m and s are returned, v is passed
    // in. Each gets a kind here, as the M-file itself states no types.
    stats->setCode3("return m scalar\nreturn s struct\nv vector\n");
    writeBytes(folders.sim.file("plant.mdl"), "Model {\n  Name \"plant\"\n  GraphicalInterface {\n  NumRootInports 1\n"
                                              "  Inport {\n  Name \"u\"\n  }\n  NumRootOutports 1\n"
                                              "  Outport {\n  Name \"y\"\n  }\n  }\n}\n");
    std::filesystem::create_directories(folders.sim.file("code"));
    auto* plant = static_cast<SFilRep*>(model->newItem(SFilRep::kType, 200, 100, nullptr));
    plant->setName("Plant");
    plant->setModelFile(folders.sim.file("plant.mdl").c_str());
    plant->setCodeDir(folders.sim.file("code").c_str());
    // This text and the next two use the notations $$gain, I:u and O:y, which the generator has to
    // turn into C++ before they can compile. u and y are the ports named in plant.mdl.
    plant->setCode1("$$gain = 2.0;\n");
    plant->setCode2("I:u = 1.0;\n");
    plant->setCode3("double out = O:y;\n(void)out;\n");
    model->resetModified();
    ASSERT_EQ(folders.generate("demo"), 1) << (folders.db.info ? folders.db.info : "");

    const std::string sources = folders.file("demo.h") + folders.file("demo_intf.cpp") + folders.file("demo_code.cpp");
    EXPECT_NE(sources.find("class CMatLab \n{\n  public: \n    m_Stats Stats;\n};"), std::string::npos) << sources;
    EXPECT_NE(sources.find("class s_Plant : public Qx_Component\n"), std::string::npos);
    EXPECT_NE(sources.find("SimulinkTbl Control_Mdl::simulink_tbl[] = {\n"), std::string::npos);
    // The leading 2 is the number of return values, m and s, which come before the argument v.
    EXPECT_NE(sources.find("\t stats(2, m_ptr, *s, v_ptr);\n"), std::string::npos);
    for (const char* source : {"demo_intf.cpp", "demo_code.cpp"}) {
        const std::string errors = folders.sim.file("errors.txt");
        // The second include folder supplies the MATLAB headers, so no installation is needed; -c
        // stops before the link, which would ask for the compiled library.
        const int status = runProgram({"/usr/bin/g++", "-std=gnu++17", "-Wno-write-strings", "-c",
                                       "-I" + stagedPath("/include"), "-I" + fixturePath("/matlab"),
                                       folders.gen() + "/" + source, "-o", folders.sim.file(std::string(source) + ".o")},
                                      {.errors = errors.c_str()}, 120);
        EXPECT_EQ(status, 0) << source << "\n" << fileBytes(errors);
    }
    currentModels = previous;
}
