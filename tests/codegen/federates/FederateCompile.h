#pragma once

// Compiling generated federate text in tests: g++ -std=gnu++17 against the engine's headers and
// OpenRTI's headers of the interface an RTI code writes for.

#include <filesystem>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "TestPaths.h"

// OpenRTI's installation; empty when the build found no archive (the tests then skip).
inline const std::string& rtiPrefix()
{
    static const std::string prefix = testPath("OPENRTI_PREFIX");
    return prefix;
}

inline std::string rtiLib()
{
    return std::filesystem::exists(rtiPrefix() + "/lib64") ? rtiPrefix() + "/lib64" : rtiPrefix() + "/lib";
}

// OpenRTI's header folder of an RTI code: "RTI13" for the 1.3 codes 2, 5 and 7, "rti1516e" for
// code 3, "rti1516" for codes 1 and 4.
inline std::string rtiInterfaceFolder(int rtiCode)
{
    switch (rtiCode) {
    case 3: return "rti1516e";
    case 1:
    case 4: return "rti1516";
    default: return "RTI13";
    }
}

// "-I" the engine's headers, "-I" the code's RTI headers and "-I" the project's folder, which
// holds the core headers the engine's name (the installation stages them beside the engine's);
// code 3 also "-I" the engine's HlaEvolved folder, as its simulations are built.
inline std::vector<std::string> federateIncludes(int rtiCode)
{
    std::vector<std::string> includes = {"-I", testPath("ENGINE_INCLUDE"), "-I",
                                         rtiPrefix() + "/include/" + rtiInterfaceFolder(rtiCode), "-I",
                                         testPath("SOURCE_DIR")};
    if (rtiCode == 3)
        includes.insert(includes.end(), {"-I", testPath("ENGINE_INCLUDE") + "/HlaEvolved"});
    return includes;
}

// What a federate built with the recording fake RTI 1.3 links: the RTI's time library.
inline std::vector<std::string> fake13Libraries()
{
    return {"-L", rtiLib(), "-Wl,-rpath," + rtiLib(), "-lFedTime"};
}

// g++ -std=gnu++17 -Wall with the arguments, run in the folder: its status, what it wrote in log.
inline int gxx(const TempDir& dir, std::vector<std::string> args, std::string& log)
{
    args.insert(args.begin(), {"/usr/bin/g++", "-std=gnu++17", "-Wall"});
    const std::string out = dir.file("gxx.out");
    const int status =
        runProgram(args, {.dir = dir.path().c_str(), .output = out.c_str(), .errors = out.c_str()}, 180);
    log = fileBytes(out);
    return status;
}

// The source text written to name in the folder and checked by g++ (mode "-fsyntax-only" or "-c")
// against the code's headers, with the flags before them; its status, the compiler's words in log.
inline int compileFederateText(const TempDir& dir, const std::string& name, const std::string& source, int rtiCode,
                               std::string& log, const char* mode = "-fsyntax-only",
                               const std::vector<std::string>& flags = {})
{
    const std::string file = dir.file(name);
    writeBytes(file, source);
    std::vector<std::string> args = flags;
    args.push_back(mode);
    for (const std::string& arg : federateIncludes(rtiCode))
        args.push_back(arg);
    args.push_back(file);
    if (std::string(mode) == "-c")
        args.insert(args.end(), {"-o", file + ".o"});
    return gxx(dir, args, log);
}
