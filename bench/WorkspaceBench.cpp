// The main window's refresh with a current scenario of 10,000 entities whose Entities folder
// is open, so that every pass rebuilds it, against filling a tree view with as many items.
// Both sides run interleaved; the ratio is reported as "vs_fill".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "DesignEntities.h"
#include "Ratio.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "launch/RuntimeLink.h"
#include "launch/SharedMem.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr int kEntities = 10000;

struct RefreshedWindow {
    RefreshedWindow()
    {
        startingUp = 0;
        main = std::make_unique<TMainApp>(options, preferences);
        main->shell.beatBusy = 0;
        scenario = new ScnRep(&database());
        scenario->setName("Bench");
        addDesignEntities(*scenario, kEntities);
        database().addScenario(scenario);
        currentScenario = scenario;
        main->refreshAll();
        QTreeWidgetItem* node = main->designTree->env.findScenarioNode(scenario->id);
        node->setExpanded(true);
        node->child(1)->setExpanded(true);
        main->designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 1;
    }
    ~RefreshedWindow()
    {
        currentScenario = nullptr;
        main.reset();
        closeRuntimeLink();
        endRuntimeLink();
        database().clear();
        for (uint32_t key : {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
            shm_unlink(shmName(key).c_str());
    }

    // The baseline: as many items made in a plain tree view.
    void fillTree()
    {
        plain.clear();
        auto* root = new QTreeWidgetItem(&plain);
        root->setExpanded(true);
        for (EntRep* entity : scenario->entities)
            new QTreeWidgetItem(root, {QString::fromLatin1(entity->name)});
    }

    Preferences preferences;
    StartupOptions options;
    std::unique_ptr<TMainApp> main;
    ScnRep* scenario = nullptr;
    QTreeWidget plain;
};

void BM_RefreshAll(benchmark::State& state)
{
    RefreshedWindow window;
    compareInterleaved(state, "vs_fill", [&window] { window.main->refreshAll(); }, [&window] { window.fillTree(); });
}

}  // namespace

BENCHMARK(BM_RefreshAll)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
