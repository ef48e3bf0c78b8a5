// What the workstation reads of a build's and a run's output: the compiler's output files and
// the simulation's log that the output pane shows.

#include "FuzzSupport.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "database/CompileOut.h"
#include "database/DbOptions.h"
#include "launch/WarnBox.h"

#include "TextPane.h"

namespace {

using namespace fuzz;

// Whether the scan of the bytes tells an error.
int scanned(const std::string& bytes)
{
    CompileOut scan;
    FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    const int error = bytes.empty() ? scan.scanBuildOutput(nullptr) : scan.scanBuildOutput(file);
    if (file)
        std::fclose(file);
    return error;
}

// The input as both output files of a build whose program is missing: the build's result
// follows the scan, and a linker line after the output cancels its errors. Whole when the scan
// finds an error.
FuzzRead checkBuildOutput(std::string_view input)
{
    const std::string bytes(input);
    const int error = scanned(bytes);
    if (error != 0 && error != 1)
        fuzzFault("buildoutput", "the scan answered " + std::to_string(error));
    if (scanned(bytes + "\nlink.exe\n") != 0)
        fuzzFault("buildoutput", "a linker line after the output does not cancel its errors");
    const std::string folder = freshFolder("build");
    for (const char* name : {"io1.err", "io2.err"})
        writeBytes(folder + "/" + name, input);
    DbOptions options;
    options.out = DbOptions::kExe;
    std::snprintf(options.simPath, sizeof options.simPath, "%s", folder.c_str());
    std::snprintf(options.simName, sizeof options.simName, "%s", "Sim");
    const int result = CompileOut().checkBuildResult(options);
    const int expected = input.size() < 6 ? -1 : error;
    if (result != expected)
        fuzzFault("buildoutput", "the build's result is " + std::to_string(result) + ", not " + std::to_string(expected));
    return {error == 1, std::nullopt};
}

std::string buildOutputSeed()
{
    return "g++ -c Sim.cpp\n"
           "Sim.cpp:12:5: warning: unused variable 'speed'\n"
           "Sim.cpp:40:1: error: expected ';' before '}' token\n";
}

// The text the pane shows of the simulation's log holding bytes.
std::string shownLog(const std::string& bytes)
{
    writeBytes(installFolder() + "/" + WarnBox::kSimLogFile, bytes);
    TextPane pane{true};
    WarnBox::init(&pane);
    WarnBox::setMode(WarnBox::kSimLog);
    const std::string shown = pane.text();
    WarnBox::forget(&pane);
    return shown;
}

// The input as the simulation's log: the pane shows its bytes in order, and shows its own text
// as it stands. Whole when it shows the log as it stands.
FuzzRead checkSimLog(std::string_view input)
{
    const std::string shown = shownLog(std::string(input));
    size_t at = 0;
    for (char c : shown) {
        at = input.find(c, at);
        if (at == std::string_view::npos)
            fuzzFault("simlog", "the pane shows what the log does not hold");
        ++at;
    }
    if (shownLog(shown) != shown)
        fuzzFault("simlog", "the pane's own text shows otherwise");
    if (shown != input)
        return {};
    return {true, shown};
}

}  // namespace

BRX_FUZZ_TARGET(buildoutput, buildOutputSeed) { return checkBuildOutput(input); }
BRX_FUZZ_TARGET(simlog, [] { return std::string("Simulation started\nstep 1: 4 entities\nSimulation ended\n"); })
{
    return checkSimLog(input);
}
