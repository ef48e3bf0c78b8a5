#include "database/PrivateFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/SaveFile.h"

namespace {

constexpr const char* kFolder = "brindlex";

std::string settingsFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/" + kFolder;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config/" + kFolder;
    return "";
}

// The folder (mode 0700) and the file (mode 0600) exist before anything secret is written, so
// that the safe save, which keeps the mode of the file it replaces, never widens it.
bool prepare(const std::string& folder, const std::string& path)
{
    std::string parent = folder.substr(0, folder.rfind('/'));
    if (!dirExists(parent.c_str()) && makeDir(parent.c_str()) != 0)
        return false;
    if (!dirExists(folder.c_str()) && mkdir(folder.c_str(), 0700) != 0)
        return false;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool restricted = fchmod(fd, 0600) == 0;
    close(fd);
    return restricted;
}

} // namespace

std::string privateFile(const char* name)
{
    std::string folder = settingsFolder();
    return folder.empty() ? folder : folder + "/" + name;
}

bool writePrivateFile(const char* name, const std::string& bytes)
{
    const std::string folder = settingsFolder();
    if (folder.empty()) {
        guiLogPrintf("No folder for the file %s: HOME is not set\n", name);
        return false;
    }
    const std::string path = folder + "/" + name;
    if (!prepare(folder, path)) {
        guiLogPrintf("%s: cannot be made readable by its user only\n", path.c_str());
        return false;
    }
    SaveFile out(path);
    if (out.open()) {
        std::fwrite(bytes.data(), 1, bytes.size(), out.file());
        if (out.commit())
            return true;
    }
    guiLogPrintf("%s\n", out.errorText().c_str());
    return false;
}

std::string readPrivateFile(const char* name)
{
    const std::string path = privateFile(name);
    if (path.empty())
        return "";
    char* text = readFile(path.c_str());
    std::string bytes = text;
    std::free(text);
    return bytes;
}
