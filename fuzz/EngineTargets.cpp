// The runtime copy of a database, as a generated simulation reads it.

#include "src/RuntimeCopy.h"

#include "FuzzFill.h"
#include "FuzzSupport.h"
#include "database/CodeItem.h"
#include "database/Database.h"
#include "model/scenario/ScnRep.h"

namespace {

using namespace fuzz;

// The scenarios read, by id and name.
std::string scenariosRead(const brx_engine::Database& read)
{
    std::string text;
    for (const brx_engine::ScnRep* scenario : read.scenarios)
        text += std::to_string(scenario->id) + " " + scenario->name + "\n";
    return text;
}

// The input as the runtime copy "<folder>/Sim.rt": one refused leaves nothing read, one read whole
// finds each scenario by its id.
FuzzRead checkRuntimeCopy(std::string_view input, brx_engine::Database& read)
{
    const std::string path = freshFolder("runtime") + "/Sim.rt";
    writeBytes(path, input);
    resetDatabase();
    const bool whole = brx_engine::readRuntimeCopy(path.c_str(), read);
    if (runtimeCopy)
        fuzzFault("runtime", "the reader is left in its runtime-copy mode");
    if (!whole) {
        if (!read.scenarios.empty() || !read.logics.empty() || !read.knowledges.empty())
            fuzzFault("runtime", "a refused copy left what it read");
        return {};
    }
    for (const brx_engine::ScnRep* scenario : read.scenarios)
        if (read.find(scenario->id) != scenario)
            fuzzFault("runtime", "the scenario " + std::string(scenario->name) + " is not found by its id");
    return {true, std::nullopt};
}

// The runtime copy of the filled database, which reads back as its scenarios.
std::string runtimeSeed()
{
    resetDatabase();
    fillScenarios();
    fillSchemas();
    std::string filled;
    for (const ScnRep* scenario : database().scenarios)
        filled += std::to_string(scenario->id) + " " + scenario->name + "\n";
    const std::string folder = freshFolder("runtime-seed");
    if (database().saveRT(folder.c_str(), "Sim") != 1)
        fuzzFault("runtime", "the filled database writes no runtime copy");
    const std::string seed = fileBytes(folder + "/Sim.rt");
    brx_engine::Database read;
    if (!checkRuntimeCopy(seed, read).whole || scenariosRead(read) != filled)
        fuzzFault("runtime", "the filled database's runtime copy reads back as\n" + scenariosRead(read));
    resetDatabase();
    return seed;
}

}  // namespace

BRX_FUZZ_TARGET(runtime, runtimeSeed)
{
    brx_engine::Database read;
    return checkRuntimeCopy(input, read);
}
