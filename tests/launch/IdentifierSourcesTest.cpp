// Names that are no C++ identifiers, as a file may hold them, for every kind of object whose name
// becomes a class or member of the generated code: the generated tree builds with its makefile,
// GNU make and g++, and each name stands in its classes as its identifier.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GenTestSupport.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "tests/database/DiagramKinds.h"

namespace {

// A model holds a component and a data model; the generated class each name stands for.
struct NameCase {
    const char* name;
    const char* logic;
    const char* knowledge;
    const char* model;
    const char* component;
    const char* componentClass;
    const char* dataModel;
    const char* dataModelClass;
};
const NameCase kCases[] = {
    {"9lives", "_9lives_Lgk", "_9lives_Knw", "_9lives_Mdl", "switch", "switch_", "int", "int_"},
    {"2nd-pass", "_2nd_pass_Lgk", "_2nd_pass_Knw", "_2nd_pass_Mdl", "9lives", "_9lives", "x-y", "x_y"},
    {"_", "__Lgk", "__Knw", "__Mdl", "Radar;int", "Radar_int", "_", "_"},
};

// The entity of the case's name in the scenario, running a logic, a component and a data model
// of its names.
void addLogicsAndModels(GenFolders& folders, ScnRep* scenario, const NameCase& c)
{
    auto* logic = folders.db.logics.addLogic(new LogkRep("L"));
    logic->copyName(c.name, 0);
    logic->newId();
    BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Walk");
    ASSERT_NE(task, nullptr);
    task->addPoint(new PointRep(0, 0, kEntryPoint, task));
    auto* model = folders.db.models.addModel(new ModelRep("M"));
    model->copyName(c.name, 0);
    model->newId();
    auto* component = static_cast<CompRep*>(model->newItem(CompRep::kType, 100, 100, "C"));
    component->copyName(c.component, 0);
    component->setCode3("int range; //&& DEF[10]\nint twice(int x);\n");
    component->setCode2("int Cpt::twice(int x) { return 2 * x; }\n");
    auto* dataModel = static_cast<DModRep*>(model->newItem(DModRep::kType, 300, 100, "D"));
    dataModel->copyName(c.dataModel, 0);
    EntRep* entity = folders.addEntity(scenario, 0, "E");
    entity->copyName(c.name, 0);
    entity->newId();
    ASSERT_NE(entity->addLogic(logic, 0, 0, 0), nullptr);
    ASSERT_NE(entity->addModel(component, 0, 0), nullptr);
    ASSERT_NE(entity->addModel(dataModel, 0, 0), nullptr);
}

// A knowledge of the case's name, run by an entity.
void addKnowledge(GenFolders& folders, ScnRep* scenario, const NameCase& c)
{
    auto* knowledge = folders.db.knowledges.add(new KnowRep("K"));
    knowledge->copyName(c.name, 0);
    knowledge->newId();
    ASSERT_NE(knowledge->contexts.newContext(knowledge, 100, 100, "C"), nullptr);
    EntRep* entity = folders.addEntity(scenario, 0, "E");
    entity->copyName(c.name, 0);
    entity->newId();
    ASSERT_NE(entity->addKnowledge(knowledge, 0, 0, 0), nullptr);
}

} // namespace

TEST(IdentifierSourcesTest, NamesThatAreNoIdentifiersBuild)
{
    IdCounter ids{900};
    for (bool knowledge : {false, true}) {
        SCOPED_TRACE(knowledge ? "knowledge" : "logics and models");
        GenFolders folders;
        ModelList* previous = currentModels;
        currentModels = &folders.db.models;
        ScnRep* scenario = folders.addScenario(60, "Coast");
        for (const NameCase& c : kCases) {
            SCOPED_TRACE(c.name);
            (knowledge ? addKnowledge : addLogicsAndModels)(folders, scenario, c);
        }
        ASSERT_EQ(folders.generate("demo"), 1);
        const std::string header = folders.file("demo.h");
        for (const NameCase& c : kCases) {
            SCOPED_TRACE(c.name);
            const std::vector<const char*> classes = knowledge ? std::vector<const char*>{c.knowledge}
                                                               : std::vector<const char*>{c.logic, c.model, c.componentClass, c.dataModelClass};
            for (const char* cls : classes)
                EXPECT_NE(header.find(std::string("class ") + cls + " : public"), std::string::npos) << cls;
        }
        std::string log;
        EXPECT_EQ(folders.buildWithMakefile("demo", log), 0) << log;
        EXPECT_TRUE(std::filesystem::is_regular_file(folders.sim.file("demo")));
        currentModels = previous;
    }
}

// A logic and a knowledge of one name, and definitions named as the entities' point class: each
// point class has a name of its own and the tree builds; a knowledge no logic shares its name
// with keeps "<K>_PntDef".
TEST(IdentifierSourcesTest, LogicAndKnowledgeOfOneNameBuild)
{
    IdCounter ids{900};
    GenFolders folders;
    ModelList* previous = currentModels;
    currentModels = &folders.db.models;
    ScnRep* logics = folders.addScenario(60, "Coast");
    ScnRep* knowledge = folders.addScenario(61, "Bay");
    const struct {
        NameCase names;
        bool logic;
        const char* logicPoints;
        const char* knowledgePoints;
    } cases[] = {
        {kCases[0], true, "_9lives_PntDef", "_9lives_KnwPntDef"},
        {{"Ent", "Ent_Lgk", "Ent_Knw", "Ent_Mdl", "C", "C", "D", "D"}, true, "Ent_LgkPntDef", "Ent_KnwPntDef"},
        {{"Watch", "", "Watch_Knw", "", "", "", "", ""}, false, nullptr, "Watch_PntDef"},
    };
    for (const auto& c : cases) {
        if (c.logic)
            addLogicsAndModels(folders, logics, c.names);
        addKnowledge(folders, knowledge, c.names);
    }
    ASSERT_EQ(folders.generate("demo"), 1);
    const std::string header = folders.file("demo.h");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.name);
        for (const char* cls : {c.logicPoints, c.knowledgePoints})
            if (cls)
                EXPECT_NE(header.find(std::string("class ") + cls + " : public Qx_Point"), std::string::npos) << cls;
    }
    std::string log;
    EXPECT_EQ(folders.buildWithMakefile("demo", log), 0) << log;
    currentModels = previous;
}
