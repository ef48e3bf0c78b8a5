#include "core/Preferences.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/Environment.h"
#include "core/Paths.h"
#include "core/Str.h"

namespace {

constexpr const char* kDefaultGlobeMap = "Map/Globe/earth.map";

// The file name part of a path, after its last '/' or '\\'.
const char* fileNamePart(const char* path)
{
    return strAfterLast(strAfterLast(path, '/'), '\\');
}

bool isFile(const char* path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool contains(const char* text, const char* sub)
{
    return strFind(sub, text, false) != nullptr;
}

} // namespace

namespace {

void setFolder(char (&field)[180], const char* base, const char* name)
{
    snprintf(field, sizeof field, "%s/%s", base, name);
}

} // namespace

Preferences::Preferences() : recentDatabases("recentDatabases")
{
    const char* data = getDataDir();
    const char* install = getInstallDir();
    setFolder(databasePath, data, "Db");
    setFolder(repositoryPath, data, "Rep");
    setFolder(generationPath, install, "Gen");
    setFolder(pluginsPath, install, "Plugins");
    setFolder(spritePath, install, "Sprite");
    setFolder(libraryPath, install, "Lib");
    setFolder(validationPath, install, "Validation");
    setFolder(importPath, install, "Import");
    setFolder(runtimePath, install, "Runtime");
    setFolder(modelPath, install, "Model");
    setFolder(snapshotPath, data, "Snap");
}

Preferences::~Preferences()
{
    free(globeMapPath);
}

const char* Preferences::globeMap(bool defaultOnly) const
{
    return defaultOnly || !globeMapPath ? kDefaultGlobeMap : globeMapPath;
}

// The data folder is matched ignoring case, but the path keeps its own letters: Linux paths
// are case-sensitive. Only a path that starts with the folder loses it, with the separators
// after it, so the rest stays relative.
void Preferences::setGlobeMap(const char* path)
{
    char* stored = nullptr;
    if (path && *path) {
        char* rest = strReplaceChar('\\', '/', strGetCopy(path));
        if (const char* below = pathBelow(rest, getDataDir(), true))
            rest = strGetCopy(below);
        if (!strSame(rest, kDefaultGlobeMap))
            stored = strAlloc(rest);
    }
    free(globeMapPath);
    globeMapPath = stored;
}

int Preferences::detectCompilerKind() const
{
    const char* fileName = fileNamePart(compilerPath);
    if (contains(fileName, "g++") || contains(fileName, "c++"))
        return kCompilerGcc;
    if (contains(compilerPath, "Studio 9.0"))
        return kCompilerVc9;
    if (contains(compilerPath, "Studio 10.0"))
        return contains(compilerPath, "amd64") ? kCompilerVc10x64 : kCompilerVc10;
    if (contains(compilerPath, "Studio 11.0"))
        return kCompilerVc12;
    if (contains(compilerPath, "2017"))
        return contains(compilerPath, "/x64") || contains(compilerPath, "\\x64") ? kCompilerVc14x64 : kCompilerVc2017;
    return compilerKind;
}

bool Preferences::isX64() const
{
    return compilerKind == kCompilerVc10x64 || compilerKind == kCompilerVc14x64;
}

const char* Preferences::compilerName() const
{
    return compilerKindName(detectCompilerKind());
}

const char* Preferences::compilerKindName(int kind)
{
    switch (kind) {
    case kCompilerVc8: return "VC++ 8 (2005)";
    case kCompilerVc9: return "VC++ 9 (2008)";
    case kCompilerVc10: return "VC++ 10 (2010)";
    case kCompilerVc12: return "VC++ 12 (2012)";
    case kCompilerVc10x64: return "VC++ 10 x64 (2010)";
    case kCompilerVc14x64: return "VC++ 14 x64 (2017)";
    case kCompilerGcc: return "g++ (Linux)";
    default: return "Unsupported";
    }
}

int Preferences::checkCompiler() const
{
    return (isFile(compilerPath) ? 0 : -1) + (isFile(linkerPath) ? 0 : -2);
}

Preferences& programPreferences()
{
    static Preferences preferences("default.db");
    return preferences;
}
