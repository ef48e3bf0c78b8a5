#pragma once

// The designs the engine's tests run: moving entities of scenario S and the nodes of their
// logics, made in the program's database.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "GenTestSupport.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/behaviour/WatchRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/EntRep.h"
#include "tests/database/DiagramKinds.h"

// An entity of scenario S at (100, 200), 10 m/s east, running the logic as the behaviour; the
// database traces at 30 Hz.
inline EntRep* addMover(GenFolders& folders, int id, const char* name)
{
    ScnRep* scenario = folders.db.getScenario("S");
    if (!scenario)
        scenario = folders.addScenario(7, "S");
    EntRep* entity = folders.addEntity(scenario, id, name);
    entity->rec->setX(100);
    entity->rec->setY(200);
    entity->rec->setSpeed(10);
    entity->rec->setHeading(static_cast<float>(M_PI / 2));
    folders.db.options.monitor = 1;
    folders.db.options.clockFreq = 30;
    return entity;
}

inline void nameBehaviour(BhvRep* behaviour, const char* name)
{
    EXPECT_NE(behaviour, nullptr);
    if (behaviour)
        behaviour->rename(name, 0);
}

inline EntRep* addRunner(GenFolders& folders, int id, const char* name, LogkRep* logic, const char* behaviourName)
{
    EntRep* entity = addMover(folders, id, name);
    nameBehaviour(entity->addLogic(logic, 1, 0, 0), behaviourName);
    return entity;
}

// A point of the kind on the node, firing on nothing but what the caller sets.
inline PointRep* addPoint(BaseObj* node, int kind)
{
    PointRep* point = node->addPoint(new PointRep(0, 0, kind, node));
    point->reset();
    return point;
}

// An entry point firing on start.
inline void startsAtOnce(BaseObj* node)
{
    addPoint(node, kEntryPoint)->timeKind = TriggerRep::kOnStart;
}

inline TaskRep* addTask(LogkRep* logic, const char* name, const char* declarations, const char* init, const char* tic)
{
    auto* task = static_cast<TaskRep*>(logic->newItem(TaskRep::kType, 100, 100, name));
    task->setCode3(declarations);
    task->setCode1(init);
    task->setCode2(tic);
    return task;
}

// A logic of one task ticking from the start.
inline LogkRep* tickingLogic(GenFolders& folders, const char* name, const char* task, const char* tic)
{
    auto* logic = folders.db.logics.addLogic(new LogkRep(name));
    startsAtOnce(addTask(logic, task, "", "", tic));
    logic->newId();
    return logic;
}

// Counter: its parameter laps counted up by task Count at 10 Hz.
inline LogkRep* countingLogic(GenFolders& folders)
{
    auto* logic = folders.db.logics.addLogic(new LogkRep("Counter"));
    logic->setCode3("int laps; //&& DEF[0]\n");
    TaskRep* count = addTask(logic, "Count", "", "", "logk()->laps++;\nreturn AGAIN;\n");
    count->period = 3;
    count->baseHz = 30;
    startsAtOnce(count);
    logic->newId();
    return logic;
}

// A catalog entry of scenario S at the speed east, whose logic logs "beep <entity>" once a second.
inline EntRep* addBeepingEntry(GenFolders& folders, int id, const char* name, float speed)
{
    EntRep* entry = folders.addEntity(folders.db.getScenario("S"), id, name, true);
    entry->rec->setSpeed(speed);
    entry->rec->setHeading(static_cast<float>(M_PI / 2));
    auto* logic = folders.db.logics.addLogic(new LogkRep("Beeper"));
    TaskRep* beep = addTask(logic, "Beep", "", "", "fprintf(fout, \"beep %s\\n\", ent()->getName());\nreturn AGAIN;\n");
    beep->period = 30;
    beep->baseHz = 30;
    startsAtOnce(beep);
    logic->newId();
    nameBehaviour(entry->addLogic(logic, 1, 0, 0), "Beep1");
    return entry;
}

// The logic attached to the entity after its other behaviours, under the name.
inline BhvRep* attachLogic(EntRep* entity, LogkRep* logic, const char* name, int inactiveAtStart)
{
    BhvRep* behaviour = entity->addLogic(logic, 0, 0, 0);
    behaviour->rename(name, 0);
    behaviour->inactiveAtStart = inactiveAtStart;
    return behaviour;
}

// A transition from one node to another firing on nothing but what the caller sets.
inline LinkRep* addLink(LogkRep* logic, BaseObj* from, BaseObj* to, const char* name)
{
    LinkRep* link = logic->links.newLink(logic, from, 0, to, 1, name);
    link->reset();
    return link;
}

// Patrol: On Start -> task A (speed 12, DONE at its 3rd tic, arrow Nothing) -> Lnk1 on event
// "Go" -> state S -> Lnk2 at "00:00:02" -> task B; each logs what it does.
inline LogkRep* patrolLogic(GenFolders& folders)
{
    auto* logic = folders.db.logics.addLogic(new LogkRep("Patrol"));
    TaskRep* a = addTask(logic, "A", "int n;\n", "if (_phase == RESET) n = 0;\n",
                         "ent()->setSpeed(12);\n"
                         "fprintf(fout, \"A tic %d\\n\", ++n);\n"
                         "return n >= 3 ? DONE : AGAIN;\n");
    a->exitLink->atEnd = ArrowRep::kNothing;
    startsAtOnce(a);
    auto* s = static_cast<StateRep*>(logic->newItem(StateRep::kType, 100, 200, "S"));
    s->setCode2("fprintf(fout, \"S onDo at %.4f\\n\", qx_rtc->getCurrentRealTime());\n");
    s->setCode1("fprintf(fout, \"S onExit\\n\");\n");
    TaskRep* b = addTask(logic, "B", "", "if (_phase == RESET) fprintf(fout, \"B at %.4f\\n\", qx_rtc->getCurrentRealTime());\n",
                         "return AGAIN;\n");
    LinkRep* go = addLink(logic, a, s, "Lnk1");
    go->reactionKind = TriggerRep::kOnEvent;
    go->setReactNames("Go");
    LinkRep* later = addLink(logic, s, b, "Lnk2");
    later->timeKind = TriggerRep::kFixedTime;
    later->setTime("00:00:02");
    logic->newId();
    return logic;
}

// Watcher W at 5 Hz: set("v=%d", ++n), ON while n is below 10.
inline WatchRep* addCountingWatcher(LogkRep* logic)
{
    auto* watcher = static_cast<WatchRep*>(logic->newItem(WatchRep::kType, 300, 300, "W"));
    watcher->setCode2("static int n = 0;\nset(\"v=%d\", ++n);\nreturn n < 10 ? ON : OFF;\n");
    watcher->period = 6;
    watcher->baseHz = 30;
    return watcher;
}

// The line of code that logs "<entity> <what> <time>" into the simulation's log.
inline std::string logTime(const char* what)
{
    return std::string("fprintf(fout, \"%s ") + what + " %.4f\\n\", ent()->getName(), qx_rtc->getCurrentRealTime());\n";
}

// Rules 5 and 6: T0 (DONE at once) -Immediate-> P -> R (DONE at tic 2), L (DONE at tic 5) -> Y -> Z,
// Y after the trigger delay.
inline LogkRep* joinLogic(GenFolders& folders, const char* name, int triggerDelay)
{
    auto* logic = folders.db.logics.addLogic(new LogkRep(name));
    TaskRep* first = addTask(logic, "T0", "", "", (logTime("T0") + "return DONE;\n").c_str());
    startsAtOnce(first);
    auto* fork = static_cast<SplitRep*>(logic->newItem(SplitRep::kType, 100, 150, "P"));
    first->exitLink->setTarget(fork, 1);
    first->exitLink->immediate = 1;
    TaskRep* right = addTask(logic, "R", "int n;\n", ("if (_phase == RESET) {\n n = 0;\n" + logTime("R") + "}\n").c_str(),
                             "return ++n >= 2 ? DONE : AGAIN;\n");
    TaskRep* left = addTask(logic, "L", "int n;\n", "if (_phase == RESET) n = 0;\n",
                            ("if (++n < 5) return AGAIN;\n" + logTime("L5") + "return DONE;\n").c_str());
    fork->right->setTarget(right, 1);
    fork->left->setTarget(left, 1);
    auto* join = static_cast<SyncRep*>(logic->newItem(SyncRep::kType, 100, 300, "Y"));
    for (TaskRep* branch : {right, left}) {
        branch->exitLink->setTarget(join, 1);
        join->addInput(branch);
    }
    join->triggerDelay = triggerDelay;
    TaskRep* last = addTask(logic, "Z", "", ("if (_phase == RESET) {\n" + logTime("Z") + "}\n").c_str(), "return AGAIN;\n");
    join->exitLink->setTarget(last, 1);
    logic->newId();
    return logic;
}

inline RuleRep* addRule(CntxtRep& context, int kind, const char* condition, const char* action)
{
    RuleRep* rule = context.newRule(RuleRep::kType, "r");
    rule->action = kind;
    rule->condition.set(condition, nullptr);
    rule->thenCode.set(action, nullptr);
    return rule;
}

// Facts: context C, rule 1 "Restart Rule After 00:00:02" from the time from on, logging
// "rule 1 at <time>", rule 2 "Exit Knowledge" once the time is 3 s past it, logging "rule 2".
inline KnowRep* restartingKnowledge(GenFolders& folders, double from = 0)
{
    auto* knowledge = folders.db.knowledges.add(new KnowRep("Facts"));
    CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, "C");
    const std::string now = "qx_rtc->getCurrentRealTime()";
    RuleRep* again = addRule(*context, RuleRep::kRestartRuleAfter, (now + " >= " + std::to_string(from)).c_str(),
                             ("fprintf(fout, \"rule 1 at %.4f\\n\", " + now + ")").c_str());
    std::snprintf(again->restartTime, sizeof again->restartTime, "%s", "00:00:02");
    addRule(*context, RuleRep::kExitKnowledge, (now + " > " + std::to_string(from + 3)).c_str(),
            "fprintf(fout, \"rule 2\\n\")");
    knowledge->newId();
    return knowledge;
}

// A mover running the knowledge as the behaviour.
inline EntRep* addKnower(GenFolders& folders, int id, const char* name, KnowRep* knowledge, const char* behaviourName)
{
    EntRep* entity = addMover(folders, id, name);
    nameBehaviour(entity->addKnowledge(knowledge, 1, 0, 0), behaviourName);
    return entity;
}
