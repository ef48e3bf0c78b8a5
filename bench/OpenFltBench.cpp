// Reading an OpenFlight file of 100,000 triangles (a palette of their 300,000 vertices, then a
// face with its vertex list for each) into a record, against a plain loop that walks the same
// records by their lengths and copies the vertices of each list ("vs_walk"). Both read the bytes in
// memory and run interleaved.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Ratio.h"
#include "tests/terrain/FltFile.h"

namespace {

constexpr int kTriangles = 100000;

std::string triangles()
{
    std::vector<OpenFltPoint> vertices;
    vertices.reserve(3 * kTriangles);
    for (int i = 0; i < kTriangles; ++i) {
        const double x = (i % 1000) * 10.0;
        const double y = (i / 1000) * 10.0;
        vertices.push_back({x, y, 1.0});
        vertices.push_back({x + 10.0, y, 2.0});
        vertices.push_back({x, y + 10.0, 3.0});
    }
    OpenFltHeader header;
    header.revision = 1640;
    FltFile file;
    file.header(header).palette(vertices);
    for (int i = 0; i < kTriangles; ++i)
        file.face({8 + 120 * i, 48 + 120 * i, 88 + 120 * i});
    return std::move(file.bytes);
}

unsigned field16(const std::string& bytes, size_t at)
{
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]));
}

template <class T>
T fieldAt(const std::string& bytes, size_t at)
{
    std::uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits = bits << 8 | static_cast<unsigned char>(bytes[at + i]);
    return std::bit_cast<T>(static_cast<std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>>(bits));
}

// The records by their lengths: the vertices in order, each list's vertices copied by index.
size_t plainWalk(const std::string& bytes)
{
    std::vector<OpenFltPoint> vertices;
    std::vector<OpenFltPolygon> polygons;
    size_t palette = 0;
    for (size_t at = 0; at + 4 <= bytes.size();) {
        const unsigned opcode = field16(bytes, at);
        const size_t length = field16(bytes, at + 2);
        if (opcode == 67)
            palette = at;
        else if (opcode == 68)
            vertices.push_back({fieldAt<double>(bytes, at + 8), fieldAt<double>(bytes, at + 16),
                                fieldAt<double>(bytes, at + 24)});
        else if (opcode == 72) {
            OpenFltPolygon& polygon = polygons.emplace_back();
            for (size_t offset = 4; offset + 4 <= length; offset += 4)
                polygon.push_back(vertices[(fieldAt<std::int32_t>(bytes, at + offset) - 8) / 40]);
        }
        at += length;
    }
    return polygons.size() + palette;
}

void BM_OpenFltRead(benchmark::State& state)
{
    static const std::string bytes = triangles();
    compareInterleaved(
        state, "vs_walk",
        [] {
            OpenFltLayer record;
            std::string reason;
            benchmark::DoNotOptimize(readOpenFlt(bytes, record, reason));
            benchmark::DoNotOptimize(record.polygons.size());
        },
        [] { benchmark::DoNotOptimize(plainWalk(bytes)); });
    state.counters["vs_walk_target"] = 2.0;
}
BENCHMARK(BM_OpenFltRead)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
