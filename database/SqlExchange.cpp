#include "database/SqlExchange.h"

#include "core/Environment.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "core/Ui.h"

std::string exchangePath(const char* path, const char* ext)
{
    std::string folder = hasDir(path) ? dirOfPath(path) : std::string(getDataDir()) + "/shared/";
    return folder + baseName(path) + "." + ext;
}

std::string importPath(const char* path, const char* ext)
{
    return hasDir(path) && fileExists(path) ? std::string(path) : exchangePath(path, ext);
}

int writeAskedFile(const std::string& path, const std::function<void(FILE*)>& write, const char* title,
                   const char* question)
{
    if (fileExists(path.c_str()) && TQuestionDlg::AskQuestion(title, question, path.c_str()) != 1)
        return 0;
    SaveFile out(path);
    if (!out.open()) {
        guiLogPrintf("%s\n", out.errorText().c_str());
        return 0;
    }
    write(out.file());
    if (!out.commit()) {
        guiLogPrintf("%s\n", out.errorText().c_str());
        return 0;
    }
    return 1;
}

int writeExchangeFile(const std::string& path, int type, const std::function<void(FILE*)>& write,
                      const char* title, const char* question)
{
    return writeAskedFile(
        path,
        [&](FILE* file) {
            saveNumbers(file, type, kFormatVersion);
            write(file);
        },
        title, question);
}

bool readFileHeader(FILE* file, const char* path, int type, int* version)
{
    int fileType = 0;
    int fileVersion = 0;
    if (loadNumbers(file, fileType, fileVersion) != 2) {
        guiLogPrintf("%s: expected the type and the version on the first line\n", path);
        return false;
    }
    if (fileType != type) {
        guiLogPrintf("%s: holds type %d, not %d\n", path, fileType, type);
        return false;
    }
    if (fileVersion > kFormatVersion) {
        guiLogPrintf("%s: version %d is newer than this program\n", path, fileVersion);
        return false;
    }
    *version = fileVersion;
    return true;
}
