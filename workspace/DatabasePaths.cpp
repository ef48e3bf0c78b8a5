/*
 * Splits a database file's path into root folder and name, and builds the paths for a save. The
 * work is on path text, except that locateDatabase first resolves absolute paths against the file
 * system. databaseFile gives the layout that saveAsTarget relies on for its file.
 */
#include "workspace/DatabasePaths.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

fs::path canonicalOrAsIs(const fs::path& path)
{
    // With the error code passed in, a failed lookup is reported there instead of thrown, and the
    // path is used as given.
    std::error_code error;
    fs::path found = fs::weakly_canonical(path, error);
    return (error ? path : found).lexically_normal();
}

bool isInside(const fs::path& path, const fs::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty())
            continue;  // the trailing separator of a folder
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

std::string withoutTrailingSeparator(std::string path)
{
    // The size test keeps the root folder / from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

DatabaseLocation locateDatabase(const std::string& file, const std::string& databaseFolder)
{
    DatabaseLocation location;
    const fs::path given(file);
    if (!given.is_absolute()) {
        location.root = databaseFolder;
        location.name = given.lexically_normal().parent_path().generic_string();
        return location;
    }
    const fs::path path = canonicalOrAsIs(given);
    const fs::path folder = databaseFolder.empty() ? fs::path() : canonicalOrAsIs(databaseFolder);
    const fs::path dir = path.parent_path();
    // With the folder /data/Db, /data/Db/a/b/b.db gives root /data/Db and name a/b, while
    // /other/z/z.db is foreign and gives root /other and name z.
    location.foreign = folder.empty() || !isInside(path, folder);
    const fs::path root = location.foreign ? dir.parent_path() : folder;
    location.root = withoutTrailingSeparator(root.generic_string());
    location.name = dir.lexically_relative(root).generic_string();
    return location;
}

SaveAsTarget saveAsTarget(std::string path, const std::string& dataFolder)
{
    std::replace(path.begin(), path.end(), ' ', '_');
    const fs::path chosen(path);
    SaveAsTarget target;
    fs::path folder;
    if (path.find(".db") != std::string::npos) {
        target.name = chosen.stem().string();
        folder = chosen.parent_path().parent_path();
    } else {
        target.name = fs::path(withoutTrailingSeparator(path)).filename().string();
        folder = fs::path(withoutTrailingSeparator(path)).parent_path();
    }
    // A bare name such as new leaves folder empty; the join then ends in a slash, which the next
    // step strips so that databaseFile adds just one.
    if (!folder.is_absolute())
        folder = fs::path(dataFolder) / "Db" / folder;
    target.folder = withoutTrailingSeparator(folder.lexically_normal().generic_string());
    target.file = databaseFile(target.folder, target.name);
    return target;
}

std::string databaseFile(const std::string& databaseFolder, const std::string& name)
{
    return databaseFolder + "/" + name + "/" + fs::path(name).filename().string() + ".db";
}
