#pragma once

// The output files of a build: the compiler's standard output and standard error, which the
// build script sends to "io1.err" and "io2.err" of the build folder.

#include <cstdio>
#include <string>

class DbOptions;

class CompileOut {
public:
    CompileOut() = default;
    CompileOut(const CompileOut&) = delete;
    CompileOut& operator=(const CompileOut&) = delete;

    // The build folder of the sister viewer when it is the database's active viewer; null
    // otherwise.
    static const char* sisterViewerFolder();
    // The folder of the output files and the build's working folder: the active sister
    // viewer's build folder, the COM folder of the runtime path, else the runtime folder.
    static std::string buildFolder(const DbOptions& options);
    // Deletes the two output files of the folder that exist; an empty folder names none.
    void removeErrorFiles(const char* folder);
    // 1 when the output read to its end ends in an error: a compiler or linker error line
    // that no later "link.exe" line cancels; 0 otherwise and for no file.
    int scanBuildOutput(FILE* file);
    // -1 when nothing was built (the standard output file is missing or under 6 bytes), 1 when
    // the output holds errors and the target is missing or the build script's exit status is
    // not 0, 0 otherwise.
    int checkBuildResult(const DbOptions& options, int exitStatus = 0);
};

// The program's list, made by the runtime link at start; null before.
extern CompileOut* compileOut;
