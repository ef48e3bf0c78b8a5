// One move event of a group drag in the main window's diagram pane: 2,000 selected tasks of a
// logic of 10,000, moved one pixel by DiagMouseMove (through logicDrag) and the pane redrawn
// into an image, against the same moves of the 2,000 tasks and the same redraw issued
// directly, in turn in one loop (target ratio: at most 1.5). The main window runs offscreen on
// an installation folder of the benchmark's own, removed at the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/shell/Application.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/TaskRep.h"
#include "workspace/InteractionState.h"
#include "BenchWindow.h"
#include "Ratio.h"

namespace {

constexpr int kTasks = 10000;
constexpr int kSelected = 2000;
constexpr int kColumns = 100;
constexpr int kMouseY = 400;

// The logic of the tasks "T0" to "T9999", 100 to a row, centred 100 apart across and 50 down;
// the first 2,000 selected twice, as a press on one of them leaves them.
LogkRep* crowdLogic(std::vector<TaskRep*>& selected)
{
    LogkRep* logic = database().logics.newLogic("Crowd");
    char name[16];
    for (int i = 0; i < kTasks; ++i) {
        std::snprintf(name, sizeof name, "T%d", i);
        auto* task = new TaskRep(60 + (i % kColumns) * 100, 60 + (i / kColumns) * 50, name);
        logic->tasks.items.addElem(task, MULTIPLE);
        if (i < kSelected)
            selected.push_back(task);
    }
    logic->adoptItems(0);
    logic->unselect();
    for (TaskRep* task : selected)
        task->select(2);
    return logic;
}

// The state of a left-button drag under way from a press on the first task.
void holdDrag(LogkRep* logic, TaskRep* pressed, int x)
{
    InteractionState& ws = workspace;
    ws.currentLogic = logic;
    ws.diagramMode = 0;
    ws.currentTool = 0;
    ws.mouseButton = InteractionState::kLeftButton + 1;
    ws.currentAttachment = pressed;
    ws.dragStarted = 1;
    ws.dragAnchor = {float(x), float(kMouseY)};
    ws.lastDragPos = {x, kMouseY};
}

void BM_GroupDragMove(benchmark::State& state)
{
    setIdMode(1);
    BenchWindow window("Bench");
    TMainApp& main = *window.main;
    main.resize(1400, 1000);
    main.show();
    QApplication::processEvents();
    std::vector<TaskRep*> selected;
    LogkRep* logic = crowdLogic(selected);
    QImage image(main.DrawArea->size(), QImage::Format_ARGB32_Premultiplied);

    // Each move goes one pixel right, then back.
    int x = 600;
    holdDrag(logic, selected.front(), x);
    int direction = 1;
    int directStep = 1;
    compareInterleaved(
        state, "vs_direct_moves",
        [&] {
            x += direction;
            main.DiagMouseMove(nullptr, x, kMouseY);
            main.DrawArea->render(&image);
            direction = -direction;
        },
        [&] {
            for (TaskRep* task : selected)
                task->translate(directStep, 0);
            main.DrawArea->render(&image);
            directStep = -directStep;
            benchmark::DoNotOptimize(image.constBits());
        });
    state.counters["vs_direct_moves_target"] = 1.5;
    state.counters["tasks"] = logic->count(TaskRep::kType);
    state.counters["moved"] = static_cast<double>(selected.size());
    workspace = InteractionState();
    database().clear();
}

BENCHMARK(BM_GroupDragMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return runWindowBenches(argc, argv);
}
