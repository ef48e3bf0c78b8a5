#pragma once

// A filled logic and a filled knowledge for the tests of the behaviour records.

#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/behaviour/TaskRep.h"

// A logic with two tasks, a state with an entry point and a task's exit point.
inline LogkRep* filledLogic(const char* name)
{
    auto* logic = new LogkRep(name);
    logic->newId();
    auto* second = static_cast<TaskRep*>(logic->newItem(5, 300, 100, "Search"));
    logic->newItem(5, 100, 100, "Patrol");
    second->addPoint(new PointRep(0, 0, kExitPoint, second));
    BaseObj* state = logic->newItem(70, 100, 300, "Wait");
    state->addPoint(new PointRep(0, 0, kEntryPoint, state));
    logic->newLink(8, second, 4, state, 1, "Found");
    logic->newLink(8, state, 3, state, 1, "Again");
    return logic;
}

// A knowledge of the list with a context of two rules, one with else code, and a reaction-free
// record.
inline KnowRep* filledKnowledge(KnowList& list, const char* name)
{
    KnowRep* knowledge = list.newKnow(name);
    auto* context = static_cast<CntxtRep*>(knowledge->newItem(CntxtRep::kType, 100, 200, "Watch"));
    context->newRule(RuleRep::kType, nullptr)->condition.set("x > 1", nullptr);
    context->newRule(RuleRep::kType, nullptr)->elseCode.set("reset();", nullptr);
    knowledge->disabled = 1;
    return knowledge;
}
