// The array's mix of adds, lookups and removals from the end against std::vector<T*> doing the
// same, both in turn in one loop; "array/vector" is the ratio of their times.
#include "core/Array.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Ratio.h"

namespace {

void BM_ArrayMix(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<int> storage(static_cast<size_t>(n));
    compareInterleaved(
        state, "array/vector",
        [&] {
            KArray<int> a;
            for (int& x : storage)
                a.addElem(&x, MULTIPLE);
            int found = 0;
            for (int i = 0; i < n; i += 16)
                found += a.hasElem(&storage[static_cast<size_t>(i)]);
            while (a.nbElem() > 0)
                a.delElem(a.nbElem() - 1, -1);
            benchmark::DoNotOptimize(found);
        },
        [&] {
            std::vector<int*> v;
            v.reserve(20);
            for (int& x : storage)
                v.push_back(&x);
            int found = 0;
            for (int i = 0; i < n; i += 16)
                found += std::find(v.begin(), v.end(), &storage[static_cast<size_t>(i)]) != v.end();
            while (!v.empty())
                v.pop_back();
            benchmark::DoNotOptimize(found);
        });
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_ArrayMix)->Arg(100)->Arg(10000);
