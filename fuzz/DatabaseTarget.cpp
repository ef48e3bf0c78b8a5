// The database folder: the input as the contents file of a database saved with the objects of
// every filled kind, or as one of the side files (options, plug-ins, validation, bindings) of a
// database saved with none, its other files beside it. An open read whole saves in its folder,
// and saves a folder that opens and saves the same bytes again; one read in part refuses the save
// and leaves the folder as it was.

#include "FuzzSupport.h"

#include <cstdio>
#include <filesystem>

#include "FuzzFill.h"
#include "core/FormatVersion.h"
#include "core/UniqueId.h"
#include "database/Database.h"

namespace {

using namespace fuzz;
namespace fs = std::filesystem;

constexpr const char* kName = "Db";

BindDef bindEnd(const char* entity, const char* path)
{
    BindDef end;
    end.type = 14;
    std::snprintf(end.name, sizeof end.name, "%s", entity);
    std::snprintf(end.path, sizeof end.path, "%s", path);
    return end;
}

// A saved database "Db" in a folder of the home, with a binding between its units; filled, it
// holds the objects of every filled kind.
std::string savedDatabase(const char* folder, bool filled)
{
    const std::string parent = freshFolder(folder);
    resetDatabase();
    if (filled) {
        fillScenarios();
        fillSchemas();
    }
    database().binder.addBinding(bindEnd("Target", "speed"), bindEnd("Scout", "range"));
    // As after an open: the object model holds its standard content, so it saves as it reads.
    database().networks.afterLoad();
    if (database().save(parent.c_str(), kName) != 1)
        fuzzFault("database", filled ? "the filled database cannot be saved" : "the bare database cannot be saved");
    resetDatabase();
    return parent;
}

// The parent folder of the database whose file of that extension a target reads, made once. The
// side files' readers read none of the objects: their database holds none, and opens and saves
// several times as fast.
const std::string& pristineFolder(const char* extension)
{
    static const std::string filled = savedDatabase("pristine", true);
    static const std::string bare = savedDatabase("pristine-side", false);
    return std::string_view(extension) == ".db" ? filled : bare;
}

// The database's files, the id file left out: the ids a read hands out move it on.
std::map<std::string, std::string> databaseFiles(const std::string& parent)
{
    std::map<std::string, std::string> files = folderBytes(parent + "/" + kName);
    files.erase(kIdFileName);
    return files;
}

// The file of the database with that extension.
std::string fileOf(const std::string& parent, const char* extension)
{
    return parent + "/" + kName + "/" + kName + extension;
}

// Files that settle after their first save, so the saves compared start from there: an options
// file older than the default list files reads without them, and every later read adds them; a
// plug-in file that ends early keeps the default libraries of the rest, and a later read drops
// those missing here.
bool settlesAfterASave(std::string_view input, const char* extension)
{
    const std::string_view kind(extension);
    if (kind == ".plg")
        return true;
    int version = 0;
    return kind == ".opt" && std::sscanf(std::string(input).c_str(), "%d", &version) == 1
           && version < kVersionOptionsDefaultLists;
}

// The input as the database's file with that extension.
FuzzRead checkDatabase(std::string_view input, const char* extension)
{
    const std::string parent = freshFolder("dbs");
    copyFolder(pristineFolder(extension), parent);
    writeBytes(fileOf(parent, extension), input);
    const std::map<std::string, std::string> before = databaseFiles(parent);
    resetDatabase();
    Database& db = database();
    const int opened = db.open(parent.c_str(), kName);
    if (opened != 1 || db.saveRefusal()) {
        if (opened == 1 && db.save(parent.c_str(), kName) != 0)
            fuzzFault("database", "a database read in part was saved");
        if (databaseFiles(parent) != before)
            fuzzFault("database", "a refused open changed the database's files");
        resetDatabase();
        return {};
    }
    // Saved where it was read, by its own id file: the input as the database writes it.
    if (db.save(parent.c_str(), kName) != 1)
        fuzzFault("database", "a database opened whole cannot be saved in its folder");
    const std::string written = fileBytes(fileOf(parent, extension));
    if (settlesAfterASave(input, extension)) {
        resetDatabase();
        setIdMode(0);
        if (db.open(parent.c_str(), kName) != 1 || db.saveRefusal())
            fuzzFault("database", "a database saved in its folder does not open whole again");
    }
    // Saved, opened and saved again in one place: the files name their folder.
    const std::string saved = freshFolder("saved");
    if (db.save(saved.c_str(), kName) != 1)
        fuzzFault("database", "a database opened whole cannot be saved");
    const std::map<std::string, std::string> once = databaseFiles(saved);
    resetDatabase();
    // As the program after a save: ids from the id file the save set up.
    setIdMode(0);
    if (db.open(saved.c_str(), kName) != 1 || db.saveRefusal())
        fuzzFault("database", "a saved database does not open whole again");
    if (db.save(saved.c_str(), kName) != 1)
        fuzzFault("database", "a database opened whole cannot be saved again");
    const std::map<std::string, std::string> twice = databaseFiles(saved);
    for (const auto& [path, bytes] : once)
        if (!twice.count(path) || !sameSaves(twice.at(path), bytes))
            fuzzFault("database", "the database saved twice differs in " + path + ":\n" + bytes + "\n----\n"
                                      + (twice.count(path) ? twice.at(path) : "(none)"));
    if (twice.size() != once.size())
        fuzzFault("database", "the database saved twice has other files");
    resetDatabase();
    return {true, written};
}

// The filled database's file with that extension, as the database read from it writes it.
std::string databaseSeed(const char* target, const char* extension)
{
    return wholeSeed(target, checkDatabase(fileBytes(fileOf(pristineFolder(extension), extension)), extension));
}

}  // namespace

#define BRX_DATABASE_TARGET(name, extension)                                   \
    BRX_FUZZ_TARGET(name, [] { return databaseSeed(#name, extension); }) \
    {                                                                          \
        return checkDatabase(input, extension);                                \
    }

BRX_DATABASE_TARGET(database, ".db")
BRX_DATABASE_TARGET(options, ".opt")
BRX_DATABASE_TARGET(plugins, ".plg")
BRX_DATABASE_TARGET(validation, ".vld")
BRX_DATABASE_TARGET(bindings, ".bdr")
