// The database folder: the input as the contents file of a database saved with the objects of
// every filled kind, its other files beside it. An open read whole saves in its folder, and saves
// a folder that opens and saves the same bytes again; one read in part refuses the save and
// leaves the folder as it was. The catalog files (options, plug-ins, validation, bindings) read
// none of the objects: the input as one of them, beside the others of a database saved with
// none, is read and written as an open and a save read and write them, and nothing else.

#include "FuzzSupport.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

#include "FuzzFill.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/UniqueId.h"
#include "database/Database.h"

namespace {

using namespace fuzz;
namespace fs = std::filesystem;

constexpr const char* kName = "Db";

// Whether the database holds only what whole reads of catalog files, and their writes, made of it
// since its last clear. A process runs one target; the other uses of the database here set it off.
bool catalogSinceClear = false;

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
    catalogSinceClear = false;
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

// The parent folder of the filled database, made once.
const std::string& pristineFolder()
{
    static const std::string filled = savedDatabase("pristine", true);
    return filled;
}

// The database's files, the id file left out: the ids a read hands out move it on.
std::map<std::string, std::string> databaseFiles(const std::string& parent)
{
    std::map<std::string, std::string> files = folderBytes(parent + "/" + kName);
    files.erase(kIdFileName);
    return files;
}

// The filled database's files as made, the id file left out, read once.
const std::map<std::string, std::string>& pristineFiles()
{
    static const std::map<std::string, std::string> files = databaseFiles(pristineFolder());
    return files;
}

// Whether the files of a parent folder, by path relative to it, hold the filled database's as
// made in the database's folder, but for its contents file, which holds contents; its id file and
// what lies beside the folder are not compared.
bool filledFiles(const std::map<std::string, std::string>& files, std::string_view contents)
{
    const std::string folder = std::string(kName) + "/";
    const std::string contentsFile = std::string(kName) + ".db";
    const std::map<std::string, std::string>& made = pristineFiles();
    auto expected = made.begin();
    // Both by path: the database folder's files in the order of its own.
    for (auto file = files.lower_bound(folder); file != files.end() && file->first.starts_with(folder); ++file) {
        const std::string_view name = std::string_view(file->first).substr(folder.size());
        if (name == kIdFileName)
            continue;
        if (expected == made.end() || name != expected->first
            || file->second != (name == contentsFile ? contents : std::string_view(expected->second)))
            return false;
        ++expected;
    }
    return expected == made.end();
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

// The database's id file, by path relative to its parent folder.
const std::string idFile = std::string(kName) + "/" + kIdFileName;

// The filled database's id file as made, read once; none when it made none.
const std::optional<std::string>& madeIds()
{
    static const std::optional<std::string> ids = fs::exists(pristineFolder() + "/" + idFile)
                                                      ? std::optional(fileBytes(pristineFolder() + "/" + idFile))
                                                      : std::nullopt;
    return ids;
}

// Whether the folder "dbs" holds the filled database as made, but for its contents and id files,
// and whether its id file is as made too (none when none was made).
bool databaseAsMade = false;
bool idsAsMade = false;

// The folder of the filled database, the input as its contents file. A refused open that left
// its files and folders as they were leaves it to the next input, its id file written again
// unless it held the ids as made.
std::string databaseFolder(std::string_view input)
{
    const std::string parent = fuzzHome() + "/dbs";
    if (!databaseAsMade) {
        static const FolderImage made(pristineFolder(), "database");
        freshFolder("dbs");
        made.writeInto(parent);
    } else if (!idsAsMade && madeIds()) {
        writeBytes(parent + "/" + idFile, *madeIds());
    } else if (!idsAsMade) {
        fs::remove(parent + "/" + idFile);
    }
    databaseAsMade = false;
    writeBytes(fileOf(parent, ".db"), input);
    return parent;
}

// The input as the filled database's contents file.
FuzzRead readDatabase(std::string_view input)
{
    catalogSinceClear = false;
    constexpr const char* extension = ".db";
    // The folder holds the filled database's files, the input as its contents file.
    const std::string parent = databaseFolder(input);
    prepareOpen();
    Database& db = database();
    const int opened = db.open(parent.c_str(), kName);
    // One the open locked, as an HMI design whose sprites no loaded manager draws, saves only
    // at a yes to its question: at the no here it is refused as one read in part.
    if (opened != 1 || db.saveRefusal() || db.locked) {
        if (opened == 1 && db.save(parent.c_str(), kName) != 0)
            fuzzFault("database", "a database read in part was saved");
        // The files and folders in one walk.
        std::set<std::string> entries;
        const std::map<std::string, std::string> files = folderBytes(parent, &entries);
        if (!filledFiles(files, input))
            fuzzFault("database", "a refused open changed the database's files");
        static const std::set<std::string> made = [] {
            std::set<std::string> pristine;
            folderBytes(pristineFolder(), &pristine);
            return pristine;
        }();
        databaseAsMade = entries == made;
        const auto ids = files.find(idFile);
        idsAsMade = ids == files.end() ? !madeIds() : madeIds() && ids->second == *madeIds();
        return {};
    }
    // Saved where it was read, by its own id file: the input as the database writes it.
    if (db.save(parent.c_str(), kName) != 1)
        fuzzFault("database", "a database opened whole cannot be saved in its folder");
    const std::string written = fileBytes(fileOf(parent, extension));
    // Saved, opened and saved again in one place: the files name their folder.
    const std::string saved = freshFolder("saved");
    if (db.save(saved.c_str(), kName) != 1)
        fuzzFault("database", "a database opened whole cannot be saved");
    const std::map<std::string, std::string> once = databaseFiles(saved);
    prepareOpen();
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
    return {true, written};
}

FuzzRead checkDatabase(std::string_view input)
{
    const FuzzRead read = readDatabase(input);
    // The objects read go with the input, which then frees what it allocates: the leak check
    // libFuzzer makes after an input that allocates more runs only for a real leak.
    database().clear();
    return read;
}

constexpr const char* kCatalogExtensions[] = {".opt", ".plg", ".vld", ".bdr"};

// The catalog files of the database in parent, by extension.
std::map<std::string, std::string> catalogFiles(const std::string& parent)
{
    std::map<std::string, std::string> files;
    for (const char* extension : kCatalogExtensions)
        files[extension] = fileBytes(fileOf(parent, extension));
    return files;
}

// A folder of the home holding the folder of the database "Db", made once.
std::string catalogFolder(const char* name)
{
    const std::string parent = fuzzHome() + "/" + name;
    fs::create_directories(parent + "/" + kName);
    return parent;
}

// The catalog files of the database in parent read as an open reads them; whether whole. After
// whole catalog reads the database is prepared as an open prepares it, not cleared: each catalog
// file's reader starts afresh, and since the clear only catalog files were read and written and
// no refusal was set, so that a clear would make the same database.
bool readCatalog(const std::string& parent)
{
    if (catalogSinceClear)
        prepareOpen();
    else
        resetDatabase();
    Database& db = database();
    db.openCatalogFiles(parent + "/" + kName + "/" + kName, programPreferences().runtimePath);
    db.options.apply();
    catalogSinceClear = !db.saveRefusal();
    return catalogSinceClear;
}

void writeCatalog(const std::string& parent, const char* what)
{
    if (!database().writeCatalogFiles(parent + "/" + kName + "/" + kName))
        fuzzFault("database", std::string("the catalog files read whole cannot be written ") + what);
}

// The catalog files of a saved database that holds no object but the binding, as a read and a
// write leave them, made once: the save in place beside each input leaves them as they are.
const std::map<std::string, std::string>& pristineCatalog()
{
    static const std::map<std::string, std::string> files = [] {
        const std::string parent = savedDatabase("pristine-side", false);
        if (!readCatalog(parent))
            fuzzFault("database", "the bare database's catalog files are refused");
        writeCatalog(parent, "of the bare database");
        return catalogFiles(parent);
    }();
    return files;
}

// The catalog files of the database in a folder of the home, by extension, as they stand (none
// as empty): each one the watch saw touched is read again.
class WatchedCatalog {
public:
    explicit WatchedCatalog(const char* name) : parent_(catalogFolder(name))
    {
        watch_.watch(parent_ + "/" + kName, "");
        for (const char* extension : kCatalogExtensions)
            files_[extension] = fileBytes(fileOf(parent_, extension));
    }

    const std::string& parent() const { return parent_; }

    const std::map<std::string, std::string>& files()
    {
        for (const std::string& name : watch_.touched("database")) {
            const auto file = name.starts_with(kName) ? files_.find(name.substr(std::strlen(kName))) : files_.end();
            if (file != files_.end())
                file->second = fileBytes(parent_ + "/" + kName + "/" + name);
        }
        return files_;
    }

    // Writes each file that may not hold those bytes, the first time every one; those written
    // are read again, so that a write that fails shows.
    void hold(const std::map<std::string, std::string>& files)
    {
        this->files();
        for (const auto& [extension, bytes] : files)
            if (!held_ || files_.at(extension) != bytes)
                writeBytes(fileOf(parent_, extension.c_str()), bytes);
        held_ = true;
        this->files();
    }

private:
    std::string parent_;
    FolderWatch watch_;
    std::map<std::string, std::string> files_;
    bool held_ = false;
};

// The input as the catalog file of that extension, the others those of the database that holds
// no object.
FuzzRead checkCatalogFile(std::string_view input, const char* extension)
{
    static WatchedCatalog catalog("catalog");
    const std::string& parent = catalog.parent();
    // The files as written here: a write that fails shows as a change after a refused read.
    std::map<std::string, std::string> before;
    for (const auto& [kind, bytes] : pristineCatalog())
        before.emplace(kind, kind == extension ? std::string(input) : bytes);
    catalog.hold(before);
    if (!readCatalog(parent)) {
        if (database().save(parent.c_str(), kName) != 0)
            fuzzFault("database", "a database read in part was saved");
        if (catalog.files() != before)
            fuzzFault("database", "a refused open changed the database's files");
        return {};
    }
    writeCatalog(parent, "in their folder");
    const std::string written = catalog.files().at(extension);
    if (settlesAfterASave(input, extension) && !readCatalog(parent))
        fuzzFault("database", "the catalog files written in their folder do not read whole again");
    static WatchedCatalog saved("catalog-saved");
    writeCatalog(saved.parent(), "elsewhere");
    const std::map<std::string, std::string> once = saved.files();
    if (!readCatalog(saved.parent()))
        fuzzFault("database", "the catalog files written do not read whole again");
    writeCatalog(saved.parent(), "again");
    const std::map<std::string, std::string>& twice = saved.files();
    for (const auto& [kind, bytes] : once)
        if (!sameSaves(twice.at(kind), bytes))
            fuzzFault("database", "the catalog files written twice differ in " + kind + ":\n" + bytes + "\n----\n"
                                      + twice.at(kind));
    return {true, written};
}

// The filled database's contents file, and a catalog file of the other, as read and written.
std::string databaseSeed()
{
    return wholeSeed("database", checkDatabase(fileBytes(fileOf(pristineFolder(), ".db"))));
}

std::string catalogSeed(const char* target, const char* extension)
{
    return wholeSeed(target, checkCatalogFile(pristineCatalog().at(extension), extension));
}

}  // namespace

BRX_FUZZ_TARGET(database, databaseSeed)
{
    return checkDatabase(input);
}

#define BRX_CATALOG_TARGET(name, extension)                                   \
    BRX_FUZZ_TARGET(name, [] { return catalogSeed(#name, extension); }) \
    {                                                                         \
        return checkCatalogFile(input, extension);                            \
    }

BRX_CATALOG_TARGET(options, ".opt")
BRX_CATALOG_TARGET(plugins, ".plg")
BRX_CATALOG_TARGET(validation, ".vld")
BRX_CATALOG_TARGET(bindings, ".bdr")
