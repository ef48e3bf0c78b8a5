// Saving and reading one logic record of 200 groups of eight items each: a task leading into a
// synchro, an action with its delay into a splitter whose legs end on two states, and a nested
// group holding a task that is a second input of the synchro; and of one knowledge of 50
// contexts of four rules. Each benchmark reports the ratio of its time to printing or scanning
// the same tokens with plain stdio (one fprintf or fscanf a token) as "vs_stdio".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/FormatVersion.h"
#include "core/UniqueId.h"
#include "database/TypeIds.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"
#include "PlainTokens.h"

namespace {

constexpr int kGroups = 200;
constexpr int kContexts = 50;
constexpr int kRulesPerContext = 4;

template <class Kind>
Kind* add(LogkRep& logic, int x, int y)
{
    return static_cast<Kind*>(logic.newItem(Kind::kType, x, y, nullptr));
}

std::unique_ptr<LogkRep> filledLogic()
{
    setIdMode(1);
    auto logic = std::make_unique<LogkRep>("Bench");
    for (int i = 0; i < kGroups; ++i) {
        const int x = 100 + 200 * i;
        auto* group = add<GroupRep>(*logic, x, 100);
        logic->openGroup(group);
        auto* task = add<TaskRep>(*logic, x, 200);
        auto* synchro = add<SyncRep>(*logic, x, 300);
        synchro->addInput(task);
        auto* action = add<ActnRep>(*logic, x, 400);
        action->getDelay();
        auto* splitter = add<SplitRep>(*logic, x, 500);
        splitter->right->setTarget(logic->newItem(70, x + 50, 600, nullptr), 2);
        splitter->left->setTarget(logic->newItem(70, x - 50, 600, nullptr), 2);
        auto* inner = add<GroupRep>(*logic, x, 700);
        logic->openGroup(inner);
        synchro->addInput(add<TaskRep>(*logic, x, 800));
        logic->groupUp(kAnyType);
    }
    return logic;
}

LogkRep& logic()
{
    static std::unique_ptr<LogkRep> filled = filledLogic();
    return *filled;
}

// 50 knowledge contexts of four rules each, every rule with its condition and its code.
std::unique_ptr<KnowRep> filledKnowledge()
{
    setIdMode(1);
    auto knowledge = std::make_unique<KnowRep>("Rules");
    for (int c = 0; c < kContexts; ++c) {
        CntxtRep* context = knowledge->contexts.newContext(knowledge.get(), 100, 100 + 200 * c, nullptr);
        for (int r = 0; r < kRulesPerContext; ++r) {
            RuleRep* rule = context->newRule(RuleRep::kType, ("r" + std::to_string(r)).c_str());
            rule->condition.set("ent()->getSpeed() > 1", nullptr);
            rule->thenCode.set("ent()->setSpeed(1);\nent()->turn(5);\n", nullptr);
        }
    }
    return knowledge;
}

KnowRep& knowledge()
{
    static std::unique_ptr<KnowRep> filled = filledKnowledge();
    return *filled;
}

void BM_SaveLogic(benchmark::State& state)
{
    compareSave(state, [](FILE* file) { logic().save(file); });
}

void BM_ReadLogic(benchmark::State& state)
{
    int items = 0;
    compareRead(
        state, [](FILE* file) { logic().save(file); },
        [&items](FILE* file) {
            LogkRep read("");
            benchmark::DoNotOptimize(read.load(file, kFormatVersion));
            read.resetModified();
            read.fillGroups();
            items = read.count(kAnyType);
        });
    state.counters["items"] = items;
}

void BM_SaveKnowledge(benchmark::State& state)
{
    compareSave(state, [](FILE* file) { knowledge().save(file); });
}

void BM_ReadKnowledge(benchmark::State& state)
{
    compareRead(
        state, [](FILE* file) { knowledge().save(file); },
        [](FILE* file) {
            KnowRep read;
            benchmark::DoNotOptimize(read.load(file, kFormatVersion));
        });
}

BENCHMARK(BM_SaveLogic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLogic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveKnowledge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKnowledge)->Unit(benchmark::kMillisecond);

}  // namespace
