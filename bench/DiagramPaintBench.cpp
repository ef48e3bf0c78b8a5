// One paint of the diagram pane showing a logic of 10,000 tasks scrolled to one screen, against
// the paint of a logic holding only the tasks in that screen. The ratio "vs_view_only" is the
// cost of the tasks out of view (target: at most 1.2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "core/CanvasRecorder.h"
#include "core/UniqueId.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/TaskRep.h"
#include "workspace/DiagramPaint.h"
#include "workspace/WorkspaceState.h"
#include "Ratio.h"

namespace {

constexpr int kTasks = 10000;
constexpr int kColumns = 100;
constexpr int kPaneWidth = 1200;
constexpr int kPaneHeight = 800;
// The screen shown: the diagram scrolled by (-3000, -2000).
constexpr int kScrollX = -3000;
constexpr int kScrollY = -2000;

// The tasks of the grid, or only those whose box lies in the screen.
std::unique_ptr<LogkRep> taskGrid(bool inViewOnly)
{
    auto logic = std::make_unique<LogkRep>("Crowd");
    char name[16];
    for (int i = 0; i < kTasks; ++i) {
        const int x = 60 + (i % kColumns) * 100;
        const int y = 60 + (i / kColumns) * 50;
        const bool inView = x + 40 > -kScrollX && x - 40 < kPaneWidth - kScrollX && y + 20 > -kScrollY &&
                            y - 20 < kPaneHeight - kScrollY;
        if (inViewOnly && !inView)
            continue;
        std::snprintf(name, sizeof name, "T%d", i);
        logic->tasks.items.addElem(new TaskRep(x, y, name), MULTIPLE);
    }
    logic->adoptItems(0);
    return logic;
}

void paintOnce(LogkRep& logic, CanvasRecorder& canvas)
{
    DiagramPane pane;
    pane.width = kPaneWidth;
    pane.height = kPaneHeight;
    workspace.currentLogic = &logic;
    canvas.clear();
    paintDiagram(canvas, pane);
    benchmark::DoNotOptimize(canvas.calls().size());
}

void BM_PaintScrolledLogic(benchmark::State& state)
{
    setIdMode(1);
    setDiagOffset(kScrollX, kScrollY);
    const std::unique_ptr<LogkRep> whole = taskGrid(false);
    const std::unique_ptr<LogkRep> inView = taskGrid(true);
    CanvasRecorder canvas;
    compareInterleaved(
        state, "vs_view_only", [&] { paintOnce(*whole, canvas); }, [&] { paintOnce(*inView, canvas); });
    state.counters["vs_view_only_target"] = 1.2;
    workspace.currentLogic = nullptr;
    setDiagOffset(0, 0);
}

BENCHMARK(BM_PaintScrolledLogic)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
