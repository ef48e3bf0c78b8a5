// strAdd, strReplace and strExplode against std::string doing the same work. Each benchmark
// times both in turn on the same text and reports their ratio (pool/std: below 1 means the
// pool is faster).
#include "core/Str.h"

#include <benchmark/benchmark.h>

#include "Ratio.h"

#include <memory>
#include <string>
#include <vector>

namespace {

std::string sampleText(int64_t length)
{
    const std::string line = "double speed = entity->getSpeed(); // metres per second\n";
    std::string text;
    while (text.size() < static_cast<size_t>(length))
        text += line;
    return text;
}

// Each variant runs a batch of times per turn, so that the clock reads are negligible.
template <class Pool, class Std>
void compare(benchmark::State& state, Pool pool, Std std)
{
    compareInterleaved(state, "pool/std", pool, std, 32);
}

void BM_Add(benchmark::State& state)
{
    const std::string a = sampleText(state.range(0)), b = "_suffix";
    compare(
        state, [&] { benchmark::DoNotOptimize(strAdd(a.c_str(), b.c_str())); },
        [&] {
            std::string joined = a + b;
            benchmark::DoNotOptimize(joined.data());
        });
}

void BM_Replace(benchmark::State& state)
{
    const std::string text = sampleText(state.range(0)), from = "speed", to = "velocity";
    compare(
        state, [&] { benchmark::DoNotOptimize(strReplace(from.c_str(), to.c_str(), text.c_str())); },
        [&] {
            std::string out;
            out.reserve(text.size());
            size_t copied = 0;
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + from.size())) {
                out.append(text, copied, at - copied).append(to);
                copied = at + from.size();
            }
            out.append(text, copied);
            benchmark::DoNotOptimize(out.data());
        });
}

// The std variant makes the same fields: split at the separator or a tab, runs collapse,
// leading blanks skipped, line feeds dropped, empty fields left out.
void BM_Explode(benchmark::State& state)
{
    const std::string text = sampleText(state.range(0));
    compare(
        state,
        [&] {
            std::unique_ptr<FArray<char>> fields(strExplode(text.c_str(), ' '));
            benchmark::DoNotOptimize(fields->nbElem());
        },
        [&] {
            std::vector<std::string> fields;
            std::string field;
            for (char c : text) {
                if (c == ' ' || c == '\t') {
                    if (!field.empty())
                        fields.push_back(std::move(field));
                    field.clear();
                } else if (c != '\n') {
                    field += c;
                }
            }
            if (!field.empty())
                fields.push_back(std::move(field));
            benchmark::DoNotOptimize(fields.size());
        });
}

} // namespace

BENCHMARK(BM_Add)->Arg(64)->Arg(4096);
BENCHMARK(BM_Replace)->Arg(64)->Arg(4096);
BENCHMARK(BM_Explode)->Arg(64)->Arg(4096);
