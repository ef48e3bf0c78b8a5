// The MATLAB compiler's scripts: its set-up, a test compile and the compile of the database's
// M-files into a shared library, each an sh script "mbuild.sh" of the installation folder whose
// every value is one quoted word.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/ShellWords.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelList.h"
#include "platform/Process.h"

namespace {

constexpr int kNoMatlab = -2;
constexpr int kNoCompiler = -1;
constexpr int kNothingToDo = -2;

bool matlabDefined()
{
    return std::getenv("MATLAB") != nullptr;
}

bool compilerFound(const MatlabSettings& matlab)
{
    std::error_code error;
    return std::filesystem::is_regular_file(matlab.mccPath, error);
}

// The script's output goes where the command window reads it.
std::string scriptHead(const std::string& folder)
{
    return "exec 1> " + shellQuoted(folder + "/io1.err") + " 2> " + shellQuoted(folder + "/io2.err") + "\n";
}

std::string echoLines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string("echo ") + shellQuoted(line) + "\n";
    return text;
}

std::string changeFolder(const std::string& folder)
{
    return "cd " + shellQuoted(folder) + " || exit 1\n";
}

// The compiler's line building the C++ library of the settings from the files.
std::string mccLine(const MatlabSettings& matlab, const std::vector<std::string>& files)
{
    std::string line = shellQuoted(matlab.mccPath) + " -W " + shellQuoted(std::string("cpplib:") + matlab.name) +
                       " -T link:lib";
    for (const std::string& file : files)
        line += " " + shellQuoted(file);
    return line;
}

// Writes the script whole and runs it; 0 when it could not be written, else 1.
int runMbuild(const std::string& body)
{
    const std::string folder = getInstallDir();
    const std::string path = folder + "/mbuild.sh";
    SaveFile file(path);
    if (file.open())
        std::fputs((scriptHead(folder) + body).c_str(), file.file());
    if (!file.file() || !file.commit()) {
        TErrorDlg::ShowError("Matlab Error", ("Cannot write " + path).c_str(), 1);
        return 0;
    }
    if (MainApp)
        MainApp->runToolScript(path.c_str(), folder.c_str());
    else
        runShellScript(path);
    return 1;
}

// A relative simulation folder is the workstation's, as the build script takes it.
std::string absoluteFolder(const char* folder)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    return error ? std::string(folder) : absolute.string();
}

} // namespace

int Database::writeMbuildSetup()
{
    if (!matlabDefined())
        return kNoMatlab;
    return runMbuild(changeFolder(models.matlab.matlabDir + "/bin") + "./mbuild -setup\n");
}

int Database::writeMccTest()
{
    if (!matlabDefined())
        return kNoMatlab;
    const MatlabSettings& matlab = models.matlab;
    if (!compilerFound(matlab))
        return kNoCompiler;
    return runMbuild(echoLines({"Testing MCC compiler", "Please wait..."}) + changeFolder(matlab.mfileFolder()) +
                     mccLine(matlab, {"foo"}) + "\n");
}

int Database::compileMFiles()
{
    MatlabSettings& matlab = models.matlab;
    const std::unique_ptr<GfxObjList> functions = models.getAll(MFilRep::kType);
    if (functions->nbElem() == 0 || matlab.compile < 2)
        return kNothingToDo;
    if (!compilerFound(matlab)) {
        TErrorDlg::ShowError("Matlab Error", "Could not find MCC compiler!\nAborting m-files compilation.", 1);
        return kNoCompiler;
    }
    // The M-files lie in the function folder: their own folders are dropped.
    std::vector<std::string> files;
    for (BaseObj* function : *functions)
        if (const char* file = fileOfPath(static_cast<MFilRep*>(function)->mfile); *file)
            files.push_back(file);
    const std::string library = std::string("lib") + matlab.name + ".so";
    const int written = runMbuild(
        echoLines({"Wait for the Matlab compiler to finish.", "This can take some time.", "Do not close this window!"}) +
        changeFolder(matlab.mfileFolder()) + echoLines({"."}) + mccLine(matlab, files) + " || exit $?\n" + "cp -f " +
        shellQuoted(library) + " " + shellQuoted(absoluteFolder(options.simPath)) + "\n");
    if (written)
        matlab.compile = 1;
    return written;
}
