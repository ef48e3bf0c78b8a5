// A database whose logic holds every node kind, whose knowledge holds rules of every kind and
// whose user entity and player classes are used by the entities and players of two scenarios:
// the generated tree builds with the written makefile against the staged engine, into a program
// and into a shared object with the run-time entry points.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "GenTestSupport.h"
#include "PointTestSupport.h"
#include "RunProgram.h"
#include "database/ClassDef.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "tests/database/DiagramKinds.h"

namespace {

// The generated code relies on two of these names: the tasks and the behaviours set logk()->speed
// and the delays return logk()->armed. Renaming either parameter here alone breaks the build.
constexpr const char* kParameters =
    "int speed; //&& DEF[3] LIST[slow=1,fast=3]\n"
    "double rate; //&& DEF[1.5]\n"
    "char name[32]; //&& DEF[scout]\n"
    "bool armed; //&& DEF[true]\n";

// The item of the type named after its kind and the group's depth (names are unique in a
// logic's list).
BaseObj* addItem(LogkRep& logic, int type, const std::string& name, const char* group)
{
    BaseObj* item = logic.newItem(type, 100, 100, name.c_str());
    if (group)
        item->setFolder(group);
    return item;
}

// Every node kind at the top level and in the groups Outer and Outer::Inner.
LogkRep* everyNodeLogic()
{
    auto* logic = new LogkRep("Patrol");
    logic->setCode3(kParameters);
    addItem(*logic, GroupRep::kType, "Outer", nullptr);
    addItem(*logic, GroupRep::kType, "Inner", "Outer")->setCode3("int inner_count;\n");
    const char* groups[] = {nullptr, "Outer", "Outer::Inner"};
    // Reactions and validations run parallel to the groups: depth 0 has neither, depth 1 reacts to
    // an event and tests _event, depth 2 reacts to a fact and tests _fact. Keep the three arrays
    // in step, so that each validation reads the variable of its own reaction.
    const int reactions[] = {0, TriggerRep::kOnEvent, TriggerRep::kOnFact};
    const char* validations[] = {nullptr, "return _event->arg == 1;\n", "return _fact != NULL;\n"};
    for (int g = 0; g < 3; ++g) {
        const char* group = groups[g];
        // The depth is the suffix that keeps the names apart across the groups: Run0, Run1 and
        // Run2.
        const std::string depth = std::to_string(g);
        BaseObj* task = addItem(*logic, TaskRep::kType, "Run" + depth, group);
        task->setCode2("logk()->speed = 2;\nreturn AGAIN;\n");
        BaseObj* state = addItem(*logic, StateRep::kType, "Idle" + depth, group);
        BaseObj* action = addItem(*logic, ActnRep::kType, "Go" + depth, group);
        BaseObj* choice = addItem(*logic, ChoiceRep::kType, "Ask" + depth, group);
        auto* delay = static_cast<DelayRep*>(addItem(*logic, DelayRep::kType, "Hold" + depth, group));
        delay->conditionKind = TriggerRep::kOnCondition;
        delay->setCondition("return logk()->armed;\n");
        auto* synchro = static_cast<SyncRep*>(addItem(*logic, SyncRep::kType, "Join" + depth, group));
        // The header check on Outer_Join1_io[2] counts on exactly these two inputs, the task and
        // the action.
        synchro->addInput(task);
        synchro->addInput(action);
        addItem(*logic, SplitRep::kType, "Fork" + depth, group);
        addItem(*logic, WatchRep::kType, "Lamp" + depth, group);
        // The cast gives the list a single element type; a DelayRep* among BaseObj* would stop the
        // deduction.
        for (BaseObj* node : {task, state, action, choice, static_cast<BaseObj*>(delay)})
            addPoints(node, reactions[g], validations[g]);
        logic->links.newLink(logic, action, 0, choice, 1, ("toAsk" + depth).c_str());
    }
    return logic;
}

// Each rule kind appears twice in the context Watch, once without and once with an else part. A
// second context stays without rules, so that an empty one is generated and compiled too.
KnowRep* everyRuleKnowledge(KnowList& list)
{
    KnowRep* knowledge = list.newKnow("Rules");
    knowledge->setCode3("int alerts; //&& DEF[0]\n");
    CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, "Watch");
    addPoints(context, TriggerRep::kOnEvent, "return _event != NULL;\n");
    // The loop steps through the enumerators as numbers, so it covers the kinds from kDone to
    // kExitKnowledge, both included; one placed outside that range would go untested.
    for (int kind = RuleRep::kDone; kind <= RuleRep::kExitKnowledge; ++kind)
        for (bool withElse : {false, true}) {
            RuleRep* rule = context->newRule(RuleRep::kType, "r");
            rule->action = kind;
            rule->condition.set("ent()->getSpeed() > 1", nullptr);
            rule->thenCode.set("ent()->setSpeed(1)", nullptr);
            if (withElse)
                rule->elseCode.set("ent()->setSpeed(2)", nullptr);
            // Ten seconds here come out as 10.000000 in the restart call that BuildsTheProgram
            // looks for in the code source.
            rule->setRestartTime("00:00:10");
        }
    knowledge->contexts.newContext(knowledge, 100, 300, "Empty");
    return knowledge;
}

void setClass(EntRep& entity, const char* name)
{
    entity.className.set(name);
}

// An assertion that fails in here returns from this function alone, which has to be void for that;
// the calling test goes on, already marked as failed. The one logic is shared by the players and
// entities of both scenarios, the one knowledge by the entities.
void richDatabase(GenFolders& f)
{
    LogkRep* logic = f.db.logics.addLogic(everyNodeLogic());
    KnowRep* knowledge = everyRuleKnowledge(f.db.knowledges);
    f.db.classes.addEntityClass()->rename("Tank", 0);
    f.db.classes.addPlayerClass()->rename("Pilot", 0);
    char alarm[] = "Alarm";
    char stop[] = "E:setSpeed(0);";
    for (int s = 0; s < 2; ++s) {
        ScnRep* scenario = f.addScenario(3 + s, s ? "Second" : "First");
        setClass(scenario->player, "Pilot");
        ASSERT_NE(scenario->player.addLogic(logic, 0, 0, 0), nullptr);
        for (int e = 0; e < 2; ++e) {
            // The ids come out as 100 and 101 in the first scenario and 110 and 111 in the second,
            // so no two entities share one.
            EntRep* entity = f.addEntity(scenario, 100 + 10 * s + e, e ? "Truck" : "Tank");
            setClass(*entity, "Tank");
            entity->events.add(alarm, stop);
            entity->code2.set("int n = Ent::getId();\nreturn AGAIN;\n", nullptr);
            entity->display.code3d.set("// 3-D of the tank\n", nullptr);
            BhvRep* user = entity->addLogic(logic, 0, 0, 0);
            ASSERT_NE(user, nullptr);
            user->setCode1("logk()->speed = 3;\n");
            ASSERT_NE(entity->addKnowledge(knowledge, 0, 0, 0), nullptr);
        }
    }
}

class DatabaseLink : public ::testing::Test {
protected:
    // Runs make in the simulation folder and returns its result, 0 for a build that went through.
    // Both output streams go to files there, which log() joins for the failure message, so log()
    // is of use after make() has run.
    int make()
    {
        const std::string sim = folders.db.options.simPath;
        return runProgram({"/usr/bin/make", "-f", "demo.mak"},
                          {.dir = sim.c_str(), .output = (sim + "/io1.err").c_str(), .errors = (sim + "/io2.err").c_str()}, 600);
    }
    std::string log() const
    {
        const std::string sim = folders.db.options.simPath;
        return fileBytes(sim + "/io1.err") + fileBytes(sim + "/io2.err");
    }

    GenFolders folders;
    IdCounter ids{500};
};

TEST_F(DatabaseLink, BuildsTheProgram)
{
    richDatabase(folders);
    ASSERT_EQ(folders.generate("demo"), 1);
    const std::string header = folders.file("demo.h");
    // Group paths are flattened into the class names: Run2 in Outer::Inner of Patrol becomes
    // Patrol_Tsk_Outer_Inner_Run2.
    for (const char* cls : {"class Patrol_Tsk_Outer_Inner_Run2 : public Qx_Task\n", "class Patrol_Grp_Outer_Inner : public Qx_Group\n",
                            "class Patrol_WchDef : public Qx_Watcher\n", "    SyncIOTbl Outer_Join1_io[2];\n",
                            "class Rules_Ctx_Watch : public Qx_Context\n", "class Tank : public Entity\n",
                            "class Pilot : public Player\n"})
        EXPECT_NE(header.find(cls), std::string::npos) << cls;
    EXPECT_NE(folders.file("demo_code.cpp").find("Qx_Context::restart(ALL,10.000000)"), std::string::npos);
    ASSERT_FALSE(folders.makefile("demo").empty());
    ASSERT_EQ(make(), 0) << log();
    struct stat info {};
    ASSERT_EQ(stat(folders.sim.file("demo").c_str(), &info), 0) << log();
    EXPECT_TRUE(S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR));
}

TEST_F(DatabaseLink, BuildsTheSharedObjectWithTheEntryPoints)
{
    richDatabase(folders);
    // Both settings come before the generation, so the sources and the makefile are written with
    // them.
    folders.db.options.out = DbOptions::kDll;
    setField(folders.db.options.compOpt, "SIM_DLL");
    ASSERT_EQ(folders.generate("demo"), 1);
    ASSERT_FALSE(folders.makefile("demo").empty());
    ASSERT_EQ(make(), 0) << log();
    const std::string symbols = folders.sim.file("symbols.txt");
    // These options list the dynamic symbols that the library itself defines, so an entry point it
    // merely refers to would not count.
    ASSERT_EQ(runProgram({"/usr/bin/nm", "-D", "--defined-only", folders.sim.file("demo.so")}, {.output = symbols.c_str()}, 60), 0);
    const std::string listed = fileBytes(symbols);
    // The space before and the newline after make the match exact: a C++ mangled name such as
    // _Z8startRtcPv would not pass for startRtc.
    for (const char* entry : {"initRtc", "startRtc", "stopRtc", "getRtc", "ticRtc", "cleanRtc"})
        EXPECT_NE(listed.find(std::string(" ") + entry + "\n"), std::string::npos) << entry << "\n" << listed;
}

} // namespace
