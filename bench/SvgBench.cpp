// Reading a generated SVG drawing of 20,000 path commands (lines, cubic curves and arcs) into a
// vector-graphics set, against expat alone parsing the same bytes with empty handlers
// ("vs_bare_expat"). Both sides run interleaved.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

#include "Ratio.h"
#include "terrain/SvgReader.h"

namespace {

constexpr int kCommands = 20000;

std::string generatedDrawing()
{
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1000 1000\">\n"
                      "<g transform=\"translate(10,20) scale(2)\" stroke=\"#204080\" fill=\"none\">\n<path d=\"M0 0";
    // One cubic curve and one arc in eight commands: 95,000 points, within the set's cap.
    static const char* const kSteps[] = {" l5.5 3.25", " L12 -4", " h3", " l-2.5 1e1", " v-7.5", " l1,1",
                                         " c1 2, 3 4, 5 -6", " a4 4 0 0 1 8 0"};
    for (int i = 0; i < kCommands; ++i) {
        svg += kSteps[i % 8];
        if (i % 8 == 7)
            svg += "\n";
    }
    return svg + "\"/>\n</g>\n</svg>\n";
}

void readWithReader(const std::string& svg)
{
    SvgMapSet set;
    std::string reason;
    readSvgBytes(svg.data(), svg.size(), "/bench/drawing.svg", 0.0, 0.0, set, reason);
    benchmark::DoNotOptimize(set.shapes[kSvgPath].size());
}

void parseWithExpat(const std::string& svg)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
    benchmark::DoNotOptimize(XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), XML_TRUE));
    XML_ParserFree(parser);
}

void BM_SvgRead(benchmark::State& state)
{
    static const std::string svg = generatedDrawing();
    SvgMapSet check;
    std::string reason;
    if (!readSvgBytes(svg.data(), svg.size(), "/bench/drawing.svg", 0.0, 0.0, check, reason)) {
        state.SkipWithError(reason.c_str());
        return;
    }
    compareInterleaved(state, "vs_bare_expat", [] { readWithReader(svg); }, [] { parseWithExpat(svg); });
}

} // namespace

BENCHMARK(BM_SvgRead)->Unit(benchmark::kMillisecond);
