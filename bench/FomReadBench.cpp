// The public RPR FOM in the 1516 XML form read into the FOM tree ("vs_fgets_strstr") against
// reading the same file with fgets and looking for the reader's 33 element texts on each line.
// Both sides run interleaved. The RPR FOM in the 1516-2010 form read by its reader
// ("vs_fgets_xmlParseTag") against reading the same lines with fgets and parsing each with the tag
// parser.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "Ratio.h"
#include "core/Xml.h"
#include "hla/HlaDef.h"

namespace {

constexpr const char* kFile = BRX_FIXTURES "/hla/RPR_FOM_v2.0_1516-2000.xml";
constexpr const char* kEvolvedFile = BRX_FIXTURES "/hla/RPR_FOM_v2.0_1516-2010.xml";

constexpr const char* kElements[] = {
    "<objectModel", "<basicData", "<simpleData", "<dimension", "<timeStamp", "<lookahead", "<updateReflectTag",
    "<sendReceiveTag", "<deleteRemoveTag", "<divestitureRequestTag", "<divestitureCompletionTag",
    "<acquisitionRequestTag", "<requestUpdateTag", "<synchronization", "<transportation", "<switches",
    "<enumeratedData", "<enumerator", "</enumeratedData", "<arrayData", "<fixedRecordData", "<field",
    "</fixedRecordData", "<variantRecordData", "<alternative", "</variantRecordData", "<note", "<objectClass",
    "<attribute", "</objectClass", "<interactionClass", "<parameter", "</interactionClass"};

void readTree(HlaDef& def)
{
    benchmark::DoNotOptimize(def.readFom());
}

void scanLines()
{
    FILE* file = std::fopen(kFile, "r");
    if (!file)
        return;
    char line[2048];
    int found = 0;
    while (std::fgets(line, sizeof line, file))
        for (const char* element : kElements)
            found += std::strstr(line, element) != nullptr;
    benchmark::DoNotOptimize(found);
    std::fclose(file);
}

void BM_FomRead(benchmark::State& state)
{
    HlaDef def;
    def.setFomFile(kFile);
    compareInterleaved(state, "vs_fgets_strstr", [&] { readTree(def); }, [] { scanLines(); });
}
BENCHMARK(BM_FomRead)->Unit(benchmark::kMillisecond)->Iterations(10);

void parseLines()
{
    FILE* file = std::fopen(kEvolvedFile, "r");
    if (!file)
        return;
    char line[2048];
    int found = 0;
    while (std::fgets(line, sizeof line, file))
        found += *xmlParseTag(line) != '\0';
    benchmark::DoNotOptimize(found);
    std::fclose(file);
}

void BM_FomReadEvolved(benchmark::State& state)
{
    HlaDef def;
    def.setFomFile(kEvolvedFile);
    compareInterleaved(
        state, "vs_fgets_xmlParseTag", [&] { benchmark::DoNotOptimize(def.readFomEvolved()); }, [] { parseLines(); });
}
BENCHMARK(BM_FomReadEvolved)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
