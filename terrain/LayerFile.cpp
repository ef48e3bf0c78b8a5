/*
 * Turns layer names into paths and wraps the reading and writing of layer files. Both path
 * builders rest on layerFolderPath, which searches the data folder without regard to case;
 * layerFileUnder also confines a foreign name to that folder. The read and write wrappers own the
 * open file and its closing, while callbacks handle the records, with loadLayerName and
 * layerCountFits to bound what they take in.
 */
#include "terrain/LayerFile.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"

namespace {

// The data folder's folder of that name in any case; empty when there is none.
std::string existingFolder(const std::string& data, const char* folder)
{
    const std::string exact = data + "/" + folder;
    if (dirExists(exact.c_str()))
        return exact;
    std::error_code error;
    // With the error code, a data folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(data, error)) {
        const std::string other = entry.path().filename().string();
        if (strcasecmp(other.c_str(), folder) == 0 && entry.is_directory(error))
            return entry.path().string();
    }
    return {};
}

} // namespace

std::string layerFolderPath(const char* folder, const char* otherSpelling)
{
    const std::string data = getDataDir();
    std::string found = existingFolder(data, folder);
    if (found.empty() && otherSpelling)
        found = existingFolder(data, otherSpelling);
    // With no folder found, the path keeps the first spelling, so callers still get a full path to
    // try and to log.
    return found.empty() ? data + "/" + folder : found;
}

std::string layerFilePath(const std::string& name, const char* folder, const char* otherSpelling)
{
    if (hasDir(name.c_str()))
        return name;
    return layerFolderPath(folder, otherSpelling) + "/" + name;
}

std::string layerFileUnder(const std::string& name, const char* folder, const char* otherSpelling)
{
    namespace fs = std::filesystem;
    const fs::path base = layerFolderPath(folder, otherSpelling);
    std::string slashed = name;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const fs::path given = slashed;
    // Compares whole path parts, so a name such as "a..b" passes while "a/../b" does not.
    const bool climbs = std::any_of(given.begin(), given.end(), [](const fs::path& part) { return part == ".."; });
    std::error_code error;
    const fs::path root = fs::weakly_canonical(base, error);
    // The weak form accepts a path whose tail does not exist yet, so a missing file is not refused
    // here.
    const fs::path resolved = error ? fs::path() : fs::weakly_canonical(base / given, error);
    const fs::path inside = error ? fs::path() : resolved.lexically_relative(root);
    // A resolved path outside root starts with "..": /d/x against /d/charts gives ../x. An empty
    // inside means that resolving failed or no relative path exists.
    if (name.empty() || climbs || given.is_absolute() || inside.empty() || *inside.begin() == "..") {
        guiLogPrintf("The layer file <%s> lies outside the folder <%s> and was not opened\n", name.c_str(),
                     base.c_str());
        return {};
    }
    return given.has_parent_path() ? (base / given).string() : slashed;
}

bool readLayerFile(const std::string& path, const std::function<bool(FILE*)>& read)
{
    FILE* in = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    // The order matters: readToEnd checks what read left over, and runs only if read succeeded.
    const bool whole = in && read(in) && readToEnd(in);
    if (in)
        std::fclose(in);
    if (!whole)
        guiLogPrintf("Cannot load layer: %s\n", path.c_str());
    return whole;
}

bool writeLayerFile(const std::string& path, const std::function<bool(FILE*)>& write)
{
    SaveFile out(path);
    // commit comes last, so a failed write callback never reaches it.
    if (out.open() && write(out.file()) && out.commit())
        return true;
    guiLogPrintf("%s\n", out.errorText().empty() ? ("Cannot write " + path).c_str() : out.errorText().c_str());
    return false;
}

bool loadLayerName(FILE* file, std::string& name)
{
    name = loadString(file);
    // An empty name counts as missing only at the end of the file; elsewhere it is a valid value.
    if (name.empty() && std::feof(file))
        return false;
    if (name.size() > kLayerNameLength) {
        guiLogPrintf("%s: name <%s> cut to %d characters\n", streamPlace(file).c_str(), name.c_str(),
                     static_cast<int>(kLayerNameLength));
        name.resize(kLayerNameLength);
    }
    return true;
}

bool layerCountFits(FILE* file, long long count, long bytesEach)
{
    const long left = bytesLeft(file);
    // Dividing avoids the overflow that count * bytesEach could meet. With 100 bytes left and 30
    // each, 3 records fit and 4 do not. bytesEach must be above 0.
    return count >= 0 && left >= 0 && count <= left / bytesEach;
}
