/*
 * Collects the paths of files with a given extension by walking a folder recursively into one
 * shared result vector. Each level reads and sorts its names first, descends into sub-folders as
 * it meets them and appends its own files last. File system errors go into an error code instead
 * of being thrown, so an unreadable entry is skipped and the walk goes on.
 */
#include "navigation/flightplan/FPlanFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/Str.h"

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& name, const std::string& extension)
{
    // The length test comes first, as a name shorter than the extension would put the pointer
    // before its start.
    return name.size() >= extension.size() && strSame(name.c_str() + name.size() - extension.size(), extension.c_str());
}

} // namespace

std::vector<std::string> FPlanFolder::files(const std::string& folder, const std::string& extension, bool subfolders)
{
    std::vector<std::string> found;
    walk(folder, extension, subfolders, 0, found);
    return found;
}

void FPlanFolder::walk(const std::string& folder, const std::string& extension, bool subfolders, int depth,
                       std::vector<std::string>& found)
{
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    std::vector<std::string> files;
    for (const std::string& name : names) {
        const std::string path = prefix + name;
        // The entry's own status does not follow links: a link to a directory is no directory here
        // and no regular file below, so it is skipped and cannot lead the walk in a circle. A link
        // to a file is followed and taken.
        const fs::file_status own = fs::symlink_status(path, error);
        if (error)
            continue;
        if (fs::is_directory(own)) {
            // The top folder has depth 0, so a folder at depth 32 is still read but its
            // sub-folders are not.
            if (subfolders && name[0] != '.' && depth < kDeepest)
                walk(path, extension, subfolders, depth + 1, found);
        } else if (fs::is_regular_file(fs::status(path, error)) && !error && endsWith(name, extension)) {
            files.push_back(path);
        }
    }
    found.insert(found.end(), files.begin(), files.end());
}
