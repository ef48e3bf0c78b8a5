#pragma once

// A generated 1.3 ambassador's pass-2 and pass-3 text built with the stand-in declarations of
// federates/Ambassador13.cpp against the recording fake RTI 1.3, and run under a time-out as any
// federate program of the tests is.

#include <filesystem>
#include <string>

#include "FederateCompile.h"
#include "TestFiles.h"
#include "codegen/federates/FedAmbassador.h"
#include "hla/federation/FedList.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"
#include "tests/database/TestSupport.h"

// What the run left: the program's status, its standard output and error, the fake's record.
struct FederateRun {
    int status = -1;
    std::string output;
    std::string errors;
    std::string record;
};

// The instance table, the connection, the disconnection and the user hooks of the manager, in
// code 2's words.
inline std::string ambassador13Text(FedList& manager)
{
    return written([&](FILE* file) {
        const FedWords& words = *fedWords(2);
        writeInstanceTable(words, manager, file);
        writeConnection(words, manager, file);
        writeDisconnect(words, manager, file);
        writeUserHooks(manager, file);
    });
}

// The text built with the driver in the folder; the build's words in log, empty on failure of
// the build.
inline std::string buildAmbassador13(const TempDir& dir, const std::string& text, std::string& log)
{
    const std::string generated = dir.file("generated.inc");
    writeBytes(generated, text);
    const std::string program = dir.file("ambassador13");
    const std::string tests = testPath("FEDERATE_TESTS");
    std::vector<std::string> args = {tests + "/federates/Ambassador13.cpp", tests + "/fake/FakeRti13.cpp",
                                     "-I", testPath("ENGINE_INCLUDE"), "-I", rtiPrefix() + "/include/RTI13",
                                     "-DGENERATED=\"" + generated + "\"", "-o", program};
    for (const std::string& arg : fake13Libraries())
        args.push_back(arg);
    return gxx(dir, args, log) == 0 ? program : std::string();
}

// The command run under a time-out with the fake's script.
inline FederateRun runFederateProgram(const TempDir& dir, const std::vector<std::string>& command,
                                      const std::string& script = "")
{
    const std::string scriptFile = dir.file("script.txt");
    writeBytes(scriptFile, script);
    const std::string record = dir.file("record.txt");
    std::filesystem::remove(record);
    const std::string out = dir.file("run.out");
    const std::string err = dir.file("run.err");
    FederateRun run;
    run.status = runProgram(command,
                            {.output = out.c_str(),
                             .errors = err.c_str(),
                             .environment = {"BRX_FAKE_RTI_RECORD=" + record, "BRX_FAKE_RTI_SCRIPT=" + scriptFile}},
                            60);
    run.output = fileBytes(out);
    run.errors = fileBytes(err);
    run.record = std::filesystem::exists(record) ? fileBytes(record) : std::string();
    return run;
}

// The program's play ("table" or "connect") with the fake's script.
inline FederateRun runAmbassador13(const TempDir& dir, const std::string& program, const char* play,
                                   const std::string& script = "")
{
    return runFederateProgram(dir, {program, play}, script);
}
