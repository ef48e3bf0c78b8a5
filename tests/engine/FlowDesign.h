#pragma once

// The designs the engine's tests run: moving entities of scenario S and the nodes of their
// logics, made in the program's database.

#include <gtest/gtest.h>

#include <cmath>

#include "GenTestSupport.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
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

inline EntRep* addRunner(GenFolders& folders, int id, const char* name, LogkRep* logic, const char* behaviourName)
{
    EntRep* entity = addMover(folders, id, name);
    BhvRep* behaviour = entity->addLogic(logic, 1, 0, 0);
    EXPECT_NE(behaviour, nullptr);
    if (behaviour)
        behaviour->rename(behaviourName, 0);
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
