#include "database/CompileOut.h"

#include <string>

#include "core/Files.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "database/Database.h"
#include "database/DbOptions.h"
#include "viewers/ViewerList.h"

CompileOut* compileOut = nullptr;

namespace {

constexpr const char* kOutputFile = "io1.err";
constexpr const char* kErrorFile = "io2.err";
constexpr long kNothingBuilt = 6;  // a smaller output file means the build did not run

// Compiler and linker errors: MSVC and nmake, then g++ and ld. Warning lines never count.
bool isErrorLine(const char* line)
{
    if (strFind("warning:", line, true))
        return false;
    for (const char* token : {"fatal error", ") : error", "Error:", ": error:", "undefined reference",
                              "collect2: error"})
        if (strFind(token, line, true))
            return true;
    return false;
}

std::string buildTarget(const DbOptions& options)
{
    if (options.out == DbOptions::kCom)
        return std::string(programPreferences().runtimePath) + "/COM/libqxCOM.so";
    return std::string(options.simPath) + "/" + options.simName;
}

} // namespace

const char* CompileOut::sisterViewerFolder()
{
    // The database's active viewer, whichever list the window shows.
    ViewerList& viewers = database().viewers;
    return viewers.isOstravel() ? static_cast<VwrOstravel*>(viewers.getActive()->viewer)->buildDir : nullptr;
}

std::string CompileOut::buildFolder(const DbOptions& options)
{
    if (const char* folder = sisterViewerFolder())
        return folder;
    if (options.out == DbOptions::kCom)
        return std::string(programPreferences().runtimePath) + "/COM";
    return options.simPath;
}

void CompileOut::removeErrorFiles(const char* folder)
{
    // No folder names no files (never those of the root folder).
    if (!folder || !*folder)
        return;
    for (const char* file : {kOutputFile, kErrorFile}) {
        std::string path = std::string(folder) + "/" + file;
        if (fileExists(path.c_str()))
            deleteFile(path.c_str());
    }
}

int CompileOut::scanBuildOutput(FILE* file)
{
    if (!file)
        return 0;
    int error = 0;
    char line[1024];
    while (std::fgets(line, sizeof line, file)) {
        if (strFind("link.exe", line, true))
            error = 0;
        if (isErrorLine(line))
            error = 1;
    }
    return error;
}

int CompileOut::checkBuildResult(const DbOptions& options, int exitStatus)
{
    const std::string folder = buildFolder(options);
    // A clean g++ build writes nothing to standard error: only the standard output tells
    // whether anything was built.
    if (fileSize((folder + "/" + kOutputFile).c_str()) < kNothingBuilt)
        return -1;
    int error = 0;
    for (const char* name : {kOutputFile, kErrorFile}) {
        FILE* file = std::fopen((folder + "/" + name).c_str(), "r");
        error = scanBuildOutput(file);
        if (file)
            std::fclose(file);
        if (error)
            break;
    }
    if (error && !fileExists(buildTarget(options).c_str()))
        return 1;
    return exitStatus == 0 ? 0 : 1;
}
