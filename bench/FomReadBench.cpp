// The public RPR FOM in the 1516 XML form read into the FOM tree ("vs_fgets_strstr") against
// reading the same file with fgets and looking for the reader's 33 element texts on each line.
// Both sides run interleaved. The RPR FOM in the 1516-2010 form read by its reader
// ("vs_fgets_xmlParseTag") against reading the same lines with fgets and parsing each with the tag
// parser. The RPR FOM in OMT 1.3 text imported into an object model ("vs_strGetBlock") against
// reading the same file and cutting each block of the model's header with strGetBlock.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Ratio.h"
#include "core/Files.h"
#include "core/Str.h"
#include "core/Xml.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtDef.h"

namespace {

constexpr const char* kFile = BRX_FIXTURES "/hla/RPR_FOM_v2.0_1516-2000.xml";
constexpr const char* kEvolvedFile = BRX_FIXTURES "/hla/RPR_FOM_v2.0_1516-2010.xml";
constexpr const char* kOmtFile = BRX_FIXTURES "/hla/RPR_FOM_v2.0_1.3.omt";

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

void cutBlocks()
{
    char* text = readFile(kOmtFile);
    const char* position = text;
    int blocks = 0;
    for (std::string key = strGetTagName(position); !key.empty(); key = strGetTagName(position)) {
        const char* before = position;
        if (key == "(ObjectModel")
            position = std::strstr(position, "(ObjectModel") + key.size();
        else
            strGetBlock(key.c_str(), &position);
        if (position == before)
            break;
        ++blocks;
    }
    benchmark::DoNotOptimize(blocks);
    std::free(text);
}

void BM_OmtImport(benchmark::State& state)
{
    OmtDef model;
    compareInterleaved(
        state, "vs_strGetBlock", [&] { benchmark::DoNotOptimize(model.importFile(kOmtFile)); }, [] { cutBlocks(); });
    state.counters["vs_strGetBlock_target"] = 3;
}
BENCHMARK(BM_OmtImport)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
