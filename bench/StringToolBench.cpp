// The string tool dragged through the main window over a mesh of 1000 x 1000 cells on the map's
// meshes tab: a press at the mesh's lower-left cell, 100 moves to cells across its top row, each
// followed by the events and paints it asks for, and the release; against the same press, moves,
// paints and release with the tool off ("vs_tool_off", target 2). Both sides run in turn in one
// loop. On a display: run it through cmake/with-display.sh.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

#include <memory>

#include "app/shell/Application.h"
#include "core/forms/Latin1.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshMgr.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"
#include "BenchWindow.h"
#include "Ratio.h"
#include "WalledMesh.h"

namespace {

constexpr int kMoves = 100;

// A mouse event on the map pane at the pane pixel (x, y), y from the bottom.
void sendToMap(TMainApp& main, QEvent::Type type, int x, int y)
{
    QWidget* map = main.MapArea;
    const QPoint at(x, map->height() - y);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, map->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(map, &event);
}

// The press, the moves with the events and paints each asks for, and the release, in the mouse
// mode: the moves after which the mesh showed a path.
int dragAcross(TMainApp& main, const MeshRep& mesh, int mode)
{
    workspace.mapMouseMode = mode;
    sendToMap(main, QEvent::MouseButtonPress, 41, 41);
    int shown = 0;
    for (int move = 0; move < kMoves; ++move) {
        sendToMap(main, QEvent::MouseMove, 41 + 7 * move, 738);
        QApplication::processEvents();
        shown += !mesh.path().empty();
    }
    sendToMap(main, QEvent::MouseButtonRelease, 41 + 7 * (kMoves - 1), 738);
    QApplication::processEvents();
    workspace.mapMouseMode = 0;
    workspace.currentTool = 0;
    return shown;
}

void BM_StringToolThroughTheWindow(benchmark::State& state)
{
    startingUp = 0;
    setIdMode(1);
    BenchWindow window("Bench");
    TMainApp& main = *window.main;
    auto* scenario = new ScnRep(&database());
    scenario->setName("Quay");
    database().addScenario(scenario);
    currentScenario = scenario;
    scenario->terrain = std::make_unique<TerrainRep>();
    scenario->terrain->setScenario(scenario);
    main.showScenario();
    main.resize(1000, 800);
    main.show();
    QApplication::processEvents();
    main.setFullMapTabs();
    QTabBar* tabs = main.MapControl;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == fromLatin1(main.shell.caption(MainShell::kMeshes)))
            tabs->setCurrentIndex(i);
    QApplication::processEvents();

    auto* mesh = new MeshRep("Quay", kMaterialMesh);
    mesh->lowerLeft = scenario->terrain->toWorld(40, 40);
    mesh->upperRight = scenario->terrain->toWorld(740, 740);
    buildWalledMesh(*mesh);
    scenario->meshes.add(mesh);
    mesh->select(1);
    if (scenario->mapFocus != ScnRep::kFocusMeshes || mesh->columns != kMeshSide || mesh->rows != kMeshSide) {
        state.SkipWithError("the meshes tab does not show the mesh of 1000 x 1000 cells");
        return;
    }
    int shown = 0;
    compareInterleaved(
        state, "vs_tool_off", [&] { shown += dragAcross(main, *mesh, 3); }, [&] { dragAcross(main, *mesh, 0); });
    state.counters["vs_tool_off_target"] = 2.0;
    state.counters["moves_showing_a_path"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
    currentScenario = nullptr;
    database().clear();
}
BENCHMARK(BM_StringToolThroughTheWindow)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenches(argc, argv);
}
