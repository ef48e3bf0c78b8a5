// The shape list of a GIS layer of 663 shapes and 43 fields filled and sorted by one column,
// against a plain tree widget filled with the same texts, the rows stable-sorted by that
// column and filled again ("vs_plain_tree"). Both sides run interleaved.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Ratio.h"
#include "editors/terrain/ShapeTable.h"
#include "editors/terrain/forms/TAifLayers.h"
#include "terrain/TerrainLayers.h"

namespace {

constexpr int kColumn = 1;

// Fills the tree from scratch: clear() deletes the items of the previous fill, and
// addTopLevelItems hands the new ones to the tree, so nothing here frees them.
void fillPlain(QTreeWidget& tree, const std::vector<std::vector<std::string>>& rows)
{
    tree.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(rows.size()));
    for (const std::vector<std::string>& row : rows) {
        QStringList cells;
        cells.reserve(static_cast<int>(row.size()));
        for (const std::string& cell : row)
            cells << QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size()));
        items << new QTreeWidgetItem(cells);
    }
    tree.addTopLevelItems(items);
}

void BM_ShapeListFillAndSort(benchmark::State& state)
{
    ArcInfRep rep;
    // The layer count is tested before layers[0] is touched. The exact 663 and 43 keep the timed
    // work the same from run to run.
    if (!rep.open(BRX_BLOCKGROUPS) || rep.layers.size() != 1 || rep.layers[0].shapes.size() != 663
        || rep.layers[0].fieldNames.size() != 43) {
        // SkipWithError does not leave the function, so the return is needed to keep layers[0]
        // from being used below.
        state.SkipWithError("the shapefile did not load");
        return;
    }
    ArcInfLayer& layer = rep.layers[0];
    // The texts are copied out once here, so the baseline's time excludes reading them from the
    // shapes.
    std::vector<std::vector<std::string>> values;
    for (const ArcInfShp& shape : layer.shapes)
        values.push_back(shape.values.strings());

    TAifLayers list;
    QTreeWidget plain;
    plain.setColumnCount(static_cast<int>(layer.fieldNames.size()));
    compareInterleaved(
        state, "vs_plain_tree",
        [&] {
            list.setLayer(&layer);
            list.onActivate();
            list.lv_listColumnClick(kColumn);
        },
        [&] {
            fillPlain(plain, values);
            // Cells compare as text, so "10" sorts before "9"; rows with equal cells keep their
            // order.
            std::stable_sort(values.begin(), values.end(),
                             [](const auto& a, const auto& b) { return a[kColumn] < b[kColumn]; });
            fillPlain(plain, values);
        });
    state.counters["vs_plain_tree_target"] = 2.0;
}

} // namespace

BENCHMARK(BM_ShapeListFillAndSort)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform already set in the environment. This must precede
    // QApplication, which picks its platform when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Must exist before the benchmarks run, since they create widgets.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
