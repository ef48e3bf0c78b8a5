// The repository: the input as the index "<folder>/lib.rep", or as its list file of logics, of a
// repository saved with filled objects, an entity, a schema, a scenario and code, its other files
// beside it. An index read whole, its lists
// read, saves under a new name an index and lists that read and save the same bytes again, but
// for the mark of a CR in a text block, read back as a blank (a list that cannot be read is
// carried over as it stands); a refused index leaves the repository empty
// and writes nothing, a refused list leaves no object of its kind.

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include <sys/stat.h>

#include "FuzzFill.h"
#include "core/UniqueId.h"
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

// Reads the list of the kind; one that cannot be read leaves no object of its kind. Whether it
// read.
bool readList(Repository& repository, int kind)
{
    if (repository.loadCategory(kind))
        return true;
    if (holdsObjects(repository, kind))
        fuzzFault("repository", std::string("a refused list of ") + getTypeName(kind) + " left objects");
    return false;
}

// Reads every list the index names; a list that cannot be read stays unread, as in the program,
// and leaves no object of its kind. Whether every list read.
bool readAllLists(Repository& repository)
{
    bool all = true;
    for (RepCateg* category : repository.categories)
        all &= readList(repository, category->kind);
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

using Saved = std::map<std::string, std::string>;

std::string logicListFile()
{
    return std::string(kName) + "/" + getTypeName(LogkRep::kType) + ".db";
}

// The list of logics in a save, as savedAs names it.
std::string savedLogicList()
{
    return logicListFile().substr(std::strlen(kName));
}

// A repository kept from input to input and saved in place into a folder beside the home: read
// whole once, it then reads only its list of logics again, which holds each input, with the ids
// handed out as a read of the whole repository hands them out there. Its other lists stand as
// they were read; their files, which its saves leave, hold what it wrote of them first.
class KeptRepository {
public:
    // Reads "<from>/<fromName>.rep" and every list, and saves it as "<saves>/<name>/<name>".
    KeptRepository(const std::string& from, const char* fromName, const char* name)
        : folder_(saveFolder(name)), name_(name), list_(name + savedLogicList())
    {
        resetDatabase();
        if (repository_.open(from.c_str(), fromName) != 1)
            fuzzFault("repository", "the kept repository's index is refused");
        idsAtOpen_ = readLastId();
        for (RepEntry* entry : logics()->entries)
            ids_.push_back(entry->id);
        if (!repository_.loadCategory(LogkRep::kType))
            fuzzFault("repository", "the kept repository's logics are refused");
        idsAfterList_ = readLastId();
        if (!readAllLists(repository_))
            fuzzFault("repository", "the kept repository's lists are refused");
        idsAfterAll_ = readLastId();
        if (repository_.save(folder_.c_str(), name_) != 1)
            fuzzFault("repository", "the kept repository cannot be saved");
        unloadLogics();
        writeLastId(idsAfterAll_);
        for (RepCateg* category : repository_.categories)
            if (category->kind != LogkRep::kType)
                others_.push_back(databaseShelf(repository_, category->kind));
        otherLists_ = otherLists();
        for (auto& [path, bytes] : folderBytes(folder_))
            pristine_[path.substr(std::strlen(name_))] = std::move(bytes);
        files_ = pristine_;
        pristineStamps_ = folderStamps(folder_);
        watch_.watch(folder_, "");
        watch_.watch(folder_ + "/" + name_, std::string(name_) + "/");
    }

    // The files of its first save, by path relative to the folder, without the name.
    const Saved& pristine() const { return pristine_; }
    const std::string& folder() const { return folder_; }
    const char* name() const { return name_; }

    // The list as its list of logics, read, then the repository saved in place: its files as
    // savedAs gives them, kept to its next save, and whether the list read. None when the lists
    // read after it might have read otherwise: it handed out fewer ids than the first list, or
    // other ids while the other lists handed out some.
    const Saved* save(std::string_view list, bool& read)
    {
        writeLastId(idsAtOpen_);
        writeBytes(folder_ + "/" + list_, list);
        read = readList(repository_, LogkRep::kType);
        const int ids = readLastId();
        writeLastId(idsAfterAll_);
        if (const std::string_view others = otherLists(); others != otherLists_)
            fuzzFault("repository", "a list of logics read changed the other lists of the repository:\n"
                                        + std::string(others) + "\n----\nwere\n" + otherLists_);
        // The other lists handed out no id and raised the counter to none of theirs, as they do
        // after a list that hands out more.
        if (ids != idsAfterList_ && (ids < idsAfterList_ || idsAfterAll_ != idsAfterList_)) {
            unloadLogics();
            return nullptr;
        }
        writeLastId(ids + idsAfterAll_ - idsAfterList_);
        logics()->changed = read;
        std::vector<std::string> named;
        if (repository_.save(folder_.c_str(), name_, &named) != 1)
            fuzzFault("repository", "a repository read whole cannot be saved");
        unloadLogics();
        // A list left unread stays as it stands, as a save under a new name carries it over.
        return &savedFiles(named, read ? std::nullopt : std::optional<std::string_view>(list));
    }

private:
    RepCateg* logics() const { return repository_.getCateg(LogkRep::kType); }

    // What the lists but the logics hold, as their lists write them, with the ids handed out as
    // after a read of them all: the save writes none of them.
    std::string_view otherLists()
    {
        return otherStream_.written([this](FILE* file) {
            for (const std::unique_ptr<RepShelf>& shelf : others_)
                shelf->save(file);
        });
    }

    // The logics go and their list is left to read, its entries as the index gives them. Between
    // two inputs the repository holds nothing of either, so that an input frees what it took.
    void unloadLogics()
    {
        databaseShelf(repository_, LogkRep::kType)->clear();
        RepCateg* category = logics();
        category->loaded = 0;
        for (size_t i = 0; i < ids_.size(); ++i) {
            category->entries[i]->object = nullptr;
            category->entries[i]->id = ids_[i];
        }
    }

    // The folder's files after a save that named those: each named one read, the list of logics
    // when it holds an unread list read, and every other one as the first save left it, by its
    // stamp. A file neither touched since nor named by the last save is known to be so.
    const Saved& savedFiles(const std::vector<std::string>& named, std::optional<std::string_view> unread)
    {
        std::set<std::string> touched = watch_.touched("repository");
        touched.insert(lastNamed_.begin(), lastNamed_.end());
        lastNamed_.clear();
        for (const std::string& path : named) {
            const std::string inFolder = path.starts_with(folder_ + "/") ? path.substr(folder_.size() + 1) : std::string();
            if (inFolder.empty() || !fileStamp(folder_ + "/" + inFolder))
                fuzzFault("repository", "a save names a file it did not leave: " + path);
            keep(inFolder, fileBytes(path));
            touched.erase(inFolder);
            lastNamed_.insert(inFolder);
        }
        for (const std::string& path : touched) {
            const std::optional<FileStamp> stamp = fileStamp(folder_ + "/" + path);
            const auto stamped = pristineStamps_.find(path);
            if (unread && path == list_ && stamp)
                keep(path, fileBytes(folder_ + "/" + path));
            else if (stamp && (stamped == pristineStamps_.end() || stamped->second != *stamp))
                fuzzFault("repository", "a save left a file it does not name: " + path);
            else if (stamped != pristineStamps_.end() && !stamp)
                fuzzFault("repository", "a save in place leaves other files than the first");
            else if (stamp)
                keep(path, pristine_.at(path.substr(std::strlen(name_))));
        }
        if (unread && files_.at(savedLogicList()) != *unread)
            fuzzFault("repository", "a save changed the unread list " + list_);
        return files_;
    }

    // The bytes of the file at path, relative to the folder, as one of the first save's.
    void keep(const std::string& path, std::string bytes)
    {
        const auto file = files_.find(path.substr(std::strlen(name_)));
        if (!path.starts_with(name_) || file == files_.end())
            fuzzFault("repository", "a save in place leaves other files than the first");
        file->second = std::move(bytes);
    }

    Repository repository_;
    std::string folder_;
    const char* name_;
    std::string list_;               // the list of logics, relative to the folder
    std::vector<int32_t> ids_;       // of the logics' entries, as the index gives them
    int idsAtOpen_ = 0;
    int idsAfterList_ = 0;
    int idsAfterAll_ = 0;
    std::vector<std::unique_ptr<RepShelf>> others_;   // the shelves of the other lists
    MemoryStream otherStream_;
    std::string otherLists_;         // as the first save left them
    Saved pristine_;
    Saved files_;                    // as the last save left them
    std::set<std::string> lastNamed_;   // by the last save, relative to the folder
    std::map<std::string, FileStamp> pristineStamps_;   // by path relative to the folder
    FolderWatch watch_;              // of the folder and the repository's folder
};

// The repository read from the pristine files and the one read from its save, each kept.
struct KeptPasses {
    static std::string pristineFolder()
    {
        const std::string folder = saveFolder("kept-pristine");
        writeFolder(folder, pristineFiles());
        return folder;
    }

    KeptPasses() : first(pristineFolder(), kName, "first"), second(first.folder(), first.name(), "second")
    {
        if (first.pristine() != second.pristine())
            fuzzFault("repository", "the kept repository saved twice differs");
    }

    KeptRepository first;
    KeptRepository second;
};

KeptPasses& keptPasses()
{
    static KeptPasses passes;
    return passes;
}

// Whether two saves hold the same files but for their list of logics.
bool sameButLogics(const Saved& one, const Saved& other)
{
    const std::string list = savedLogicList();
    if (one.size() != other.size())
        return false;
    for (auto at = one.begin(), to = other.begin(); at != one.end(); ++at, ++to)
        if (at->first != to->first || (at->first != list && at->second != to->second))
            return false;
    return true;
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

// The folder of the first save of a repository read afresh.
const std::string& freshFirstFolder()
{
    static const std::string folder = saveFolder("repository-first");
    return folder;
}

// The repository read whole from the folder of the target's pristine files, the input at that
// path, saved as "first"; none when the index is refused, which leaves the repository empty and
// writes nothing.
std::optional<Saved> firstSave(const char* target, std::string_view input, const std::string& file, bool& whole)
{
    static KnownHome home;
    resetDatabase();
    const std::string dir = repositoryFolder(target, file, input, home);
    static const std::string empty = [] {
        Repository fresh;
        return repositoryState(fresh);
    }();
    Repository read;
    restartIds();
    if (read.open(dir.c_str(), kName) != 1) {
        const std::string after = repositoryState(read);
        if (after != empty)
            fuzzFault("repository", "a refused index left the repository\n" + after + "----\nnot as it was\n" + empty);
        if (!home.unchanged())
            fuzzFault("repository", "a refused index changed the files of the home");
        return std::nullopt;
    }
    // A read whole writes only the saves, which lie outside the home.
    whole = readAllLists(read);
    return savedAs(read, freshFirstFolder(), "first");
}

// The repository read again from its save "<folder>/first" and saved as "second".
Saved secondSave(const std::string& folder, const Saved& first)
{
    Repository read;
    restartIds();
    if (read.open(folder.c_str(), "first") != 1)
        fuzzFault("repository", "the index written after a read is refused:\n" + first.at(".rep"));
    readAllLists(read);
    static const std::string second = saveFolder("repository-second");
    return savedAs(read, second, "second");
}

// The input as the file of the repository "lib" at that path: whole when the index opens and
// every list reads, the file then written as the saved one under the same name. An input of the
// list of logics is read into the kept repositories while its read hands out the ids a read of
// the pristine list hands out, and while the first save's other files are the pristine ones.
FuzzRead checkRepository(const char* target, std::string_view input, const std::string& file)
{
    const bool logics = file == logicListFile();
    bool whole = false;
    if (logics)
        resetDatabase();
    const Saved* first = logics ? keptPasses().first.save(input, whole) : nullptr;
    const std::string& firstFolder = first ? keptPasses().first.folder() : freshFirstFolder();
    std::optional<Saved> fresh;
    if (!first && (fresh = firstSave(target, input, file, whole)))
        first = &*fresh;
    if (!first)
        return {};
    bool listRead = false;
    const Saved* second = nullptr;
    if (logics && sameButLogics(*first, keptPasses().first.pristine()))
        second = keptPasses().second.save(first->at(savedLogicList()), listRead);
    Saved again;
    if (!second) {
        again = secondSave(firstFolder, *first);
        second = &again;
    }
    for (const auto& [file, bytes] : *first)
        if (!second->count(file) || !sameSaves(second->at(file), bytes))
            fuzzFault("repository", "the repository saved twice differs in " + file + ":\n" + bytes + "\n----\n"
                                        + (second->count(file) ? second->at(file) : "(none)"));
    if (first->size() != second->size())
        fuzzFault("repository", "the repository saved twice writes other files");
    if (!whole)
        return {};
    const std::string saved = file.substr(std::string(kName).size());
    return {true, first->count(saved) ? std::optional<std::string>(first->at(saved)) : std::nullopt};
}

std::string indexFile()
{
    return std::string(kName) + ".rep";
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
