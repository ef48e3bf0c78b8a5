#include "database/FolderPath.h"

#include <algorithm>
#include <cstring>

#include "core/Environment.h"
#include "core/Files.h"
#include "core/GuiLog.h"

namespace {

std::string withSlashes(const char* text)
{
    std::string path = text ? text : "";
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

bool hasParentStep(const std::string& name)
{
    for (size_t start = 0; start <= name.size();) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Some step of the name is neither empty nor ".".
bool namesBelow(const std::string& name)
{
    for (size_t start = 0; start < name.size();) {
        size_t end = std::min(name.find('/', start), name.size());
        if (end > start && name.compare(start, end - start, ".") != 0)
            return true;
        start = end + 1;
    }
    return false;
}

bool isDrive(const std::string& name)
{
    return name.size() >= 2 && name[1] == ':';
}

} // namespace

int isInsideName(const char* name)
{
    std::string path = withSlashes(name);
    return !path.empty() && path[0] != '/' && !isDrive(path) && !hasParentStep(path);
}

std::string pathInside(const char* folder, const char* name)
{
    std::string parent = withSlashes(folder);
    std::string joined = parent + "/" + withSlashes(name);
    // Without a ".." step, only a name of "." steps alone stays at the folder itself.
    if (!parent.empty() && isInsideName(name) && namesBelow(withSlashes(name)))
        return joined;
    guiLogPrintf("<%s> is not a name inside the folder <%s>\n", name ? name : "", parent.c_str());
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
