#include "database/FolderPath.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/Environment.h"
#include "core/Files.h"
#include "core/GuiLog.h"

namespace {

std::string withSlashes(const char* text)
{
    std::string path = text ? text : "";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool hasParentStep(std::string_view name)
{
    for (size_t start = 0; start <= name.size();) {
        size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

// Some step of the name is neither empty nor ".".
bool namesBelow(std::string_view name)
{
    for (size_t start = 0; start < name.size();) {
        size_t end = std::min(name.find('/', start), name.size());
        if (end > start && name.substr(start, end - start) != ".")
            return true;
        start = end + 1;
    }
    return false;
}

bool isDrive(std::string_view name)
{
    return name.size() >= 2 && name[1] == ':';
}

// The name, its '\\' already turned into '/', may be joined to a folder.
bool joinableName(std::string_view name)
{
    return !name.empty() && name[0] != '/' && !isDrive(name) && !hasParentStep(name);
}

} // namespace

int isInsideName(const char* name)
{
    return joinableName(withSlashes(name));
}

std::string pathInside(const char* folder, const char* name)
{
    const std::string_view folderText = folder ? folder : "";
    const std::string_view nameText = name ? name : "";
    std::string joined;
    joined.reserve(folderText.size() + 1 + nameText.size());
    joined.append(folderText).append(1, '/').append(nameText);
    std::replace(joined.begin(), joined.end(), '\\', '/');
    const std::string_view slashed = std::string_view(joined).substr(folderText.size() + 1);
    // Without a ".." step, only a name of "." steps alone stays at the folder itself.
    if (!folderText.empty() && joinableName(slashed) && namesBelow(slashed))
        return joined;
    joined.resize(folderText.size());
    guiLogPrintf("<%s> is not a name inside the folder <%s>\n", name ? name : "", joined.c_str());
    return {};
}

std::string simulationFile(const char* folder, const char* name, const char* suffix)
{
    const std::string file = std::string(name ? name : "") + suffix;
    if (name && *name && !std::strpbrk(name, "/\\") && std::strcmp(name, "..") != 0)
        return pathInside(folder, file.c_str());
    guiLogPrintf("<%s> is not a name inside the folder <%s>\n", file.c_str(), folder ? folder : "");
    return {};
}

std::string templateRoot()
{
    std::string data = getDataDir();
    if (!dirExists((data + "/Template").c_str()) && dirExists((data + "/template").c_str()))
        return data + "/template";
    return data + "/Template";
}

std::string templateFolder(const char* name)
{
    return pathInside(templateRoot().c_str(), name);
}
