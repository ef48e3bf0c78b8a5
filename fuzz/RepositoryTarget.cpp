// The repository: the input as the index "<folder>/lib.rep", or as its list file of logics, of a
// repository saved with filled objects, an entity, a schema, a scenario and code, its other files
// beside it. An index read whole, its lists
// read, saves under a new name an index and lists that read and save the same bytes again (a list
// that cannot be read is carried over as it stands); a refused index leaves the repository empty
// and writes nothing, a refused list leaves no object of its kind.

#include "FuzzSupport.h"

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include <sys/stat.h>

#include "FuzzFill.h"
#include "database/Database.h"
#include "database/Repository.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

using namespace fuzz;

constexpr const char* kName = "lib";

// The files of the saved repository "lib", by path relative to its folder, made once. They are
// kept in memory, so that the home, whose files each refused input is checked against, holds
// only the repository read.
const std::map<std::string, std::string>& pristineFiles()
{
    static const std::map<std::string, std::string> files = [] {
        const std::string parent = freshFolder("pristine-repository");
        resetDatabase();
        fillBehaviours();
        Repository filled;
        filled.add(readTargets().logic);
        filled.add(readTargets().knowledge);
        filled.add(readTargets().knowledge->contexts.find("Watch", nullptr));
        ModelRep engine("Engine");
        filled.add(&engine);
        EntRep rover(nullptr, 14);
        rover.setName("Rover_1");
        filled.add(&rover);
        SqlDbRep stock("Stock");
        filled.add(&stock);
        auto* harbour = new ScnRep;
        harbour->setName("Harbour");
        filled.scenarios.addElem(harbour, MULTIPLE);
        filled.entityCode.setCode2("int Entity::speed() { return 3; }\n");
        if (filled.save(parent.c_str(), kName) != 1)
            fuzzFault("repository", "the filled repository cannot be saved");
        resetDatabase();
        return takeFolder(parent);
    }();
    return files;
}

bool holdsObjects(Repository& repository, int kind)
{
    if (GfxObjList* members = databaseShelf(repository, kind)->members())
        return members->nbElem() > 0;
    // The entities and the catalog entries are kept in lists of their own.
    return (kind == 14 ? repository.entities.entities : repository.entities.catalog).nbElem() > 0;
}

// What the repository holds: its counter, its entries and the objects of each kind.
std::string repositoryState(Repository& repository)
{
    std::string state = std::to_string(repository.loaded) + " " + std::to_string(repository.idCounter) + "\n";
    for (RepCateg* category : repository.categories) {
        state += std::to_string(category->kind) + ":";
        for (RepEntry* entry : category->entries)
            state += std::string(" ") + entry->name + "=" + std::to_string(entry->id);
        state += holdsObjects(repository, category->kind) ? " (objects)\n" : "\n";
    }
    return state;
}

// Reads every list the index names; a list that cannot be read stays unread, as in the program,
// and leaves no object of its kind. Whether every list read.
bool readAllLists(Repository& repository)
{
    bool all = true;
    for (RepCateg* category : repository.categories) {
        if (repository.loadCategory(category->kind))
            continue;
        all = false;
        if (holdsObjects(repository, category->kind))
            fuzzFault("repository", std::string("a refused list of ") + getTypeName(category->kind)
                                        + " left objects");
    }
    return all;
}

// The folder of a save, beside the home and kept from input to input: most of its files hold the
// bytes the next save writes, and the home's stamps leave it out. Removed when the process ends.
std::string saveFolder(const char* name)
{
    static const std::string saves = [] {
        const std::string folder = fuzzHome() + "-saves";
        removeFolder(folder);
        mkdir(folder.c_str(), 0700);
        removeWhenGone(folder);
        return folder;
    }();
    const std::string folder = saves + "/" + name;
    mkdir(folder.c_str(), 0700);
    return folder;
}

// The repository saved as "<folder>/<name>" over what the last save left in folder: the index and
// lists it wrote or left holding their bytes, by name relative to folder. The last save's files
// that this one does not name are removed; any other file there is a fault.
std::map<std::string, std::string> savedAs(Repository& repository, const std::string& folder, const char* name)
{
    static std::map<std::string, std::set<std::string>> lastSaved;
    std::vector<std::string> saved;
    if (repository.save(folder.c_str(), name, &saved) != 1)
        fuzzFault("repository", "a repository read whole cannot be saved");
    std::map<std::string, std::string> files = folderBytes(folder);
    std::map<std::string, std::string> renamed;
    std::set<std::string>& last = lastSaved[folder];
    for (const std::string& path : saved) {
        const auto file = path.starts_with(folder + "/") ? files.find(path.substr(folder.size() + 1)) : files.end();
        if (file == files.end())
            fuzzFault("repository", "a save names a file it did not leave: " + path);
        renamed[file->first.substr(std::strlen(name))] = std::move(file->second);
        last.erase(file->first);
        files.erase(file);
    }
    for (const auto& other : files) {
        if (!last.count(other.first))
            fuzzFault("repository", "a save left a file it does not name: " + other.first);
        removeFolder(folder + "/" + other.first);
    }
    last.clear();
    for (const auto& file : renamed)
        last.insert(name + file.first);
    return renamed;
}

using Stamps = std::map<std::string, FileStamp>;

// Visits the home's stamps of the files under prefix but the one at input, in order.
template <typename Visit>
void forOtherStamps(const Stamps& known, const std::string& prefix, const std::string& input, Visit visit)
{
    for (auto at = known.lower_bound(prefix); at != known.end() && at->first.starts_with(prefix); ++at)
        if (at->first != input)
            visit(*at);
}

// The folder of the target's repository: the pristine one, the file at that path holding the
// input. A read writes nothing there, so it is written once, and again only when another of its
// files changed. The home's stamps stay known: neither a refused index nor one read whole, whose
// saves lie outside the home, changes them.
std::string repositoryFolder(const char* target, const std::string& file, std::string_view input, KnownHome& home)
{
    // The stamps of the folder's other files, by path relative to the home, when it was written.
    static std::map<std::string, Stamps> copies;
    const std::string name = std::string(target) + "-folder";
    const std::string dir = fuzzHome() + "/" + name;
    const std::string prefix = name + "/";
    const std::string path = prefix + file;
    const auto copy = copies.find(dir);
    bool same = copy != copies.end();
    if (same) {
        auto kept = copy->second.begin();
        forOtherStamps(home.stamps(), prefix, path, [&](const Stamps::value_type& stamp) {
            if (!same || kept == copy->second.end() || *kept != stamp)
                same = false;
            else
                ++kept;
        });
        same = same && kept == copy->second.end();
    }
    if (!same) {
        freshFolder(name.c_str());
        writeFolder(dir, pristineFiles());
        home.forget();
        Stamps& others = copies[dir];
        others.clear();
        forOtherStamps(home.stamps(), prefix, path, [&](const Stamps::value_type& stamp) { others.insert(stamp); });
    }
    writeBytes(dir + "/" + file, input);
    home.restamp(path);
    return dir;
}

// The input as the file of the repository "lib" at that path: whole when the index opens and
// every list reads, the file then written as the saved one under the same name.
FuzzRead checkRepository(const char* target, std::string_view input, const std::string& file)
{
    static KnownHome home;
    resetDatabase();
    const std::string dir = repositoryFolder(target, file, input, home);
    static const std::string empty = [] {
        Repository fresh;
        return repositoryState(fresh);
    }();
    auto read = std::make_unique<Repository>();
    restartIds();
    if (read->open(dir.c_str(), kName) != 1) {
        const std::string after = repositoryState(*read);
        if (after != empty)
            fuzzFault("repository", "a refused index left the repository\n" + after + "----\nnot as it was\n" + empty);
        if (!home.unchanged())
            fuzzFault("repository", "a refused index changed the files of the home");
        return {};
    }
    // A read whole writes only the saves, which lie outside the home.
    const bool whole = readAllLists(*read);
    static const std::string firstFolder = saveFolder("repository-first");
    static const std::string secondFolder = saveFolder("repository-second");
    const std::map<std::string, std::string> first = savedAs(*read, firstFolder, "first");
    read = std::make_unique<Repository>();
    restartIds();
    if (read->open(firstFolder.c_str(), "first") != 1)
        fuzzFault("repository", "the index written after a read is refused:\n" + first.at(".rep"));
    readAllLists(*read);
    const std::map<std::string, std::string> second = savedAs(*read, secondFolder, "second");
    read.reset();
    for (const auto& [file, bytes] : first)
        if (!second.count(file) || second.at(file) != bytes)
            fuzzFault("repository", "the repository saved twice differs in " + file + ":\n" + bytes + "\n----\n"
                                        + (second.count(file) ? second.at(file) : "(none)"));
    if (first.size() != second.size())
        fuzzFault("repository", "the repository saved twice writes other files");
    if (!whole)
        return {};
    const std::string saved = file.substr(std::string(kName).size());
    return {true, first.count(saved) ? std::optional<std::string>(first.at(saved)) : std::nullopt};
}

std::string indexFile()
{
    return std::string(kName) + ".rep";
}

std::string logicListFile()
{
    return std::string(kName) + "/" + getTypeName(LogkRep::kType) + ".db";
}

// The file of the filled repository at that path, as the repository read from it writes it.
std::string repositorySeed(const char* target, const std::string& file)
{
    return wholeSeed(target, checkRepository(target, pristineFiles().at(file), file));
}

}  // namespace

BRX_FUZZ_TARGET(repository, [] { return repositorySeed("repository", indexFile()); })
{
    return checkRepository("repository", input, indexFile());
}
BRX_FUZZ_TARGET(replists, [] { return repositorySeed("replists", logicListFile()); })
{
    return checkRepository("replists", input, logicListFile());
}
