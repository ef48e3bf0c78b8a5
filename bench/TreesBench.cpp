// The runtime tree filled with 10,000 players (100 units of 100) and the repository tree with
// 10,000 entries, each against filling a tree view with the same items; and a pass with nothing
// changed against that fill. Both sides run interleaved; the ratio is reported as "vs_fill".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "Ratio.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/Repository.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/RtTree.h"
#include "workspace/forms/DesignTree.h"
#include "workspace/forms/RepTree.h"

namespace {

// The units are nodes too: 100 units and 10,000 members make 10,100 entities.
constexpr int kUnits = 100;
constexpr int kMembers = 100;
constexpr int kEntries = 10000;

// The baseline: the same texts in a plain tree view, a level of groups when asked.
void fillPlain(QTreeWidget& plain, const std::vector<QString>& groups, const std::vector<QString>& items)
{
    // Deletes the items of the pass before, so clearing is part of the baseline's time.
    plain.clear();
    // Without groups everything hangs under a single root, the shape used for the repository tree.
    if (groups.empty()) {
        auto* root = new QTreeWidgetItem(&plain, {QStringLiteral("Logics")});
        for (const QString& item : items)
            new QTreeWidgetItem(root, {item});
        return;
    }
    // Runs on across the groups, so items must hold kMembers texts for each group, in group order:
    // the first member of group 7 is items[700].
    size_t next = 0;
    for (const QString& group : groups) {
        auto* node = new QTreeWidgetItem(&plain, {group});
        for (int i = 0; i < kMembers; ++i)
            new QTreeWidgetItem(node, {items[next++]});
    }
}

// A scenario set up as running, with its runtime tree and the plain tree beside it. It works
// through the global database, current scenario and rtcBlock, so only one may exist at a time.
struct RunningScenario {
    RunningScenario()
    {
        scenario = new ScnRep(&database());
        scenario->setName("Bench");
        // Ids count up through each unit and then its members: unit 0 gets 1 and its members 2 to
        // 101, unit 1 gets 102.
        int id = 1;
        for (int u = 0; u < kUnits; ++u) {
            EntRep* unit = add(u, -1, id++);
            unit->makeUnit(0);
            groups.push_back(QString::fromLatin1(unit->name));
            for (int m = 0; m < kMembers; ++m) {
                EntRep* member = add(u, m, id++);
                unit->joinUnit(member);
                items.push_back(QString::fromLatin1(member->name));
            }
        }
        database().addScenario(scenario);
        currentScenario = scenario;
        // The value goes into the first four bytes of the block before the runtime players are
        // built. rtcBlock points into this object's own vector, which is why the destructor resets
        // it.
        int32_t running = 4;
        std::memcpy(rtc.data(), &running, sizeof running);
        rtcBlock = rtc.data();
        scenario->buildRuntimePlayers();
        // Shown in list order, as the baseline shows them.
        scenario->runtimeSorted = 0;
        tree.runtimeView = &runtimeView;
        runtimeView.show();
        plain.show();
    }
    // Undone from the outside in: first the tree's nodes, then the players, then the globals and
    // the database. The views and the block are still alive here, as members go after this body.
    ~RunningScenario()
    {
        tree.clearRuntimeTree();
        scenario->clearRuntimePlayers();
        currentScenario = nullptr;
        rtcBlock = nullptr;
        database().clear();
    }
    // Named so that the entities come in name order: "G007", then "G007_000" on.
    EntRep* add(int unit, int member, int id)
    {
        auto* entity = new EntRep(scenario, 14);
        char name[24];
        // A negative member number asks for the unit itself.
        if (member < 0)
            std::snprintf(name, sizeof name, "G%03d", unit);
        else
            std::snprintf(name, sizeof name, "G%03d_%03d", unit, member);
        entity->setName(name);
        entity->id = id;
        // The index counts from 0 while ids count from 1.
        entity->rec->setIndex(id - 1);
        scenario->addEntity(entity, 1);
        return entity;
    }

    std::vector<unsigned char> rtc = std::vector<unsigned char>(256, 0);
    ScnRep* scenario = nullptr;
    // Declared before tree, which takes its address; it is therefore made first and destroyed
    // last.
    QTreeWidget designView;
    QTreeWidget runtimeView;
    DesignTree tree{&designView};
    QTreeWidget plain;
    std::vector<QString> groups;
    std::vector<QString> items;
};

// The repository's first category filled with 10,000 entries, each pointing at a logic kept here.
struct ShelvedLogics {
    ShelvedLogics()
    {
        for (int i = 0; i < kEntries; ++i) {
            // A deque keeps its elements in place as it grows, so the addresses stored in
            // entry->object stay good; a vector would move them.
            LogkRep& logic = logics.emplace_back();
            std::snprintf(logic.name, sizeof logic.name, "L%05d", i);
            auto* entry = new RepEntry;
            entry->kind = 1;
            entry->id = i + 1;
            std::snprintf(entry->name, sizeof entry->name, "%s", logic.name);
            entry->object = &logic;
            repository().getCateg(1)->entries.addElem(entry, MULTIPLE);
            items.push_back(QString::fromLatin1(entry->name));
        }
        tree.initRepTree();
        view.show();
        plain.show();
    }
    // The entries point into logics, so they are cleared while the deque still exists.
    ~ShelvedLogics() { repository().clear(); }

    std::deque<LogkRep> logics;
    QTreeWidget view;
    RepTree tree{&view};
    QTreeWidget plain;
    std::vector<QString> items;
};

void BM_RuntimeTreeFill(benchmark::State& state)
{
    RunningScenario run;
    run.tree.populateRuntimeTree();
    int shownNodes = 0;
    // Counts the nodes at every level, collapsed ones included; the counter shows whether the tree
    // really was filled.
    for (QTreeWidgetItemIterator it(&run.runtimeView); *it; ++it)
        ++shownNodes;
    state.counters["nodes"] = shownNodes;
    compareInterleaved(
        state, "vs_fill",
        [&run] {
            // Marks the runtime tree as changed before each pass. Without this step the pass would
            // be the one BM_RuntimeTreeUnchanged measures.
            ++run.scenario->runtimeTree->changed;
            run.tree.populateRuntimeTree();
        },
        [&run] { fillPlain(run.plain, run.groups, run.items); });
}

void BM_RuntimeTreeUnchanged(benchmark::State& state)
{
    RunningScenario run;
    // The first fill happens before the comparison, so the measured passes find nothing new.
    run.tree.populateRuntimeTree();
    compareInterleaved(state, "vs_fill", [&run] { run.tree.populateRuntimeTree(); },
                       [&run] { fillPlain(run.plain, run.groups, run.items); });
}

void BM_RepositoryTreeFill(benchmark::State& state)
{
    ShelvedLogics shelf;
    compareInterleaved(
        state, "vs_fill",
        [&shelf] {
            // Emptied first, so that the refresh has all 10,000 entries to put back.
            shelf.tree.clearRepTree();
            shelf.tree.refreshRepository();
        },
        [&shelf] { fillPlain(shelf.plain, {}, shelf.items); });
}

void BM_RepositoryTreeUnchanged(benchmark::State& state)
{
    ShelvedLogics shelf;
    shelf.tree.refreshRepository();
    compareInterleaved(state, "vs_fill", [&shelf] { shelf.tree.refreshRepository(); },
                       [&shelf] { fillPlain(shelf.plain, {}, shelf.items); });
}

}  // namespace

BENCHMARK(BM_RuntimeTreeFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuntimeTreeUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepositoryTreeFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepositoryTreeUnchanged)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform that is already set, so the bench can still be run on a
    // display. It has to come before QApplication, which reads the variable when it is made.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // Ids from a counter: no id file.
    setIdMode(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
