// The values grid filled with a class of 2,000 items against filling a plain table with the
// same 2,000 name and value texts. Both sides run interleaved; the ratio is reported as
// "vs_table".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

#include <cstdio>
#include <cstdlib>

#include "Ratio.h"
#include "database/CInterface.h"
#include "database/UsrInterface.h"
#include "model/entities/forms/ValuesGrid.h"

namespace {

constexpr int kItems = 2000;

struct FilledGrids {
    FilledGrids() : grid(&infos, nullptr), plain(0, 2)
    {
        auto* set = new CInterface("Bench");
        for (int i = 0; i < kItems; ++i) {
            char name[16];
            char value[16];
            std::snprintf(name, sizeof name, "item%04d", i);
            std::snprintf(value, sizeof value, "%d", i * 7);
            set->addItem(new CIntfcItem(name, value));
        }
        sets.add(set);
    }

    // The baseline: the same texts made into the items of a plain table.
    void fillTable()
    {
        plain.setRowCount(0);
        plain.setRowCount(kItems);
        int row = 0;
        for (const CIntfcItem* item : sets.sets[0]->items) {
            plain.setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(item->label)));
            plain.setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(item->value)));
            ++row;
        }
    }

    UsrInterface sets{nullptr, "Bench"};
    QLineEdit infos;
    ValuesGrid grid;
    QTableWidget plain;
};

void BM_FillValues(benchmark::State& state)
{
    FilledGrids grids;
    compareInterleaved(state, "vs_table", [&grids] { grids.grid.fill(&grids.sets, "", static_cast<BaseBhv*>(nullptr)); },
                       [&grids] { grids.fillTable(); });
}

}  // namespace

BENCHMARK(BM_FillValues)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
