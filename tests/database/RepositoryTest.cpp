/*
 * Checks the repository that keeps copies of objects by kind in an index file and one list file
 * per category. Most tests add small named items to a repository, save it into a temporary folder,
 * and then compare the bytes written or open them with a second repository. Opening reads the
 * index only, and loadCategory reads a list when it is needed, so many tests depend on which lists
 * were read before a change or a save. The later tests leave out the item shelves and use the
 * repository's own lists with real objects. Broken, newer and unreadable files are tried
 * throughout, to show that a failure leaves both the files and the repository's state as they
 * were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/CanvasRecorder.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "database/GfxObjList.h"
#include "database/Repository.h"
#include "database/TypeIds.h"
#include "database/SqlDbRep.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/ChartRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GlStRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/SFilRep.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/FlightPoint.h"
#include "navigation/orbit/OrbitRep.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/ParamFakes.h"
#include "tests/support/GuiLogCapture.h"
#include "tests/support/TestFiles.h"
#include "viewers/Viewer.h"

namespace {

// The order matters: the index lists its categories in exactly this order, and the expected index
// text is built by walking this array.
constexpr int kKinds[] = {1,   38,  7,  5,  70, 6,  8,  9,  10, 13, 28, 29, 18, 40, 106,
                          105, 46, 41, 98, 42, 80, 99, 65, 81, 14, 63, 102, 119, 131};

// The index's end when the repository holds no scenario and no code.
constexpr const char* kNoScenarioNoCode = "17\t0\n31\t1\n31\n0\n0\n0\n0\n0\n32\t1\n32\n0\n0\n0\n0\n0\n";

// An object of any repository kind that copies, writes and reads its name and id.
class Item final : public PlainObj {
public:
    Item(int kind, const char* text) : PlainObj(kind, text) {}
    // Adding an object stores its clone, so this has to return a new object, which then belongs to
    // the caller.
    Item* clone() override
    {
        auto* copy = new Item(type, name);
        copyTo(copy);
        return copy;
    }
    // Saving and loading go through Root only, which keeps the expected list files short: a name
    // line, then the id and the type.
    void save(FILE* file) override { Root::save(file); }
    int load(FILE* file, int version) override { return Root::load(file, version); }
    // The mode is written as the x position, so a test can read from the recorded call which zoom
    // mode the repository drew with.
    void draw(Canvas* canvas, int mode) override { canvas->textOut(mode, 0, name); }
};

// The holders of the items, drawn as their names.
Item logicHolder(1, "LogicHolder");
Item knowledgeHolder(28, "KnowledgeHolder");
Item modelHolder(38, "ModelHolder");
Item graphHolder(41, "GraphHolder");
Item patternHolder(98, "PatternHolder");

// A kind without a case here gets null, and its shelf then reports that it has no holder.
Item* holderFor(int kind)
{
    switch (kind) {
    case 5: case 70: case 6: case 8: case 9: case 10: case 13: return &logicHolder;
    case 29: return &knowledgeHolder;
    case 18: case 40: case 106: case 105: case 46: return &modelHolder;
    case 42: case 80: return &graphHolder;
    case 99: return &patternHolder;
    default: return nullptr;
    }
}

// A list of items: "%d\n" with the count, then each item's name and id.
class ItemShelf final : public ObjectShelf {
public:
    // The holder is only referred to and has to outlive the shelf; the items in the list belong to
    // the shelf, which deletes them when it is cleared or destroyed.
    ItemShelf(int kind, BaseObj* holder) : kind_(kind), holder_(holder) {}
    ~ItemShelf() override { clear(); }

    GfxObjList* members() override { return &items_; }
    BaseObj* holder() override { return holder_; }
    void clear() override
    {
        while (items_.nbElem() > 0)
            items_.removeAt(0, MDELETE);
    }
    // Fails when the count cannot be read or an item is cut short; the items read before that stay
    // on the shelf.
    int load(FILE* file, int version) override
    {
        int count = 0;
        if (loadNumbers(file, count) != 1)
            return 0;
        for (int i = 0; i < count; ++i) {
            // The pointer owns the item until it is in the list, so an item that fails to load is
            // freed on the early return.
            auto item = std::make_unique<Item>(kind_, "");
            if (!item->load(file, version))
                return 0;
            items_.add(item.release());
        }
        return 1;
    }
    int save(FILE* file) override
    {
        items_.save(file);
        return 1;
    }
    void addObject(BaseObj* object) override { items_.add(object); }
    void removeObject(BaseObj* object) override { items_.remove(object, MDELETE); }

private:
    int kind_;
    BaseObj* holder_;
    GfxObjList items_;
};

// A repository object as the diagram object it is.
BaseObj* object(Base* found)
{
    // Gives null when the object is not a diagram object or when nothing was found, so callers can
    // pass the result of find directly.
    return dynamic_cast<BaseObj*>(found);
}

// Handed to the Repository constructor, which asks it for the shelf of a kind; the repository
// itself is not needed to build one.
std::unique_ptr<RepShelf> itemShelf(Repository&, int kind)
{
    return std::make_unique<ItemShelf>(kind, holderFor(kind));
}

class RepositoryTest : public ::testing::Test {
protected:
    // The repository name is a program-wide preference that opening can change, so it is
    // remembered here and put back by the destructor to keep the tests independent of each other.
    RepositoryTest() : previousName_(programPreferences().repositoryName) {}
    ~RepositoryTest() override { std::strcpy(programPreferences().repositoryName, previousName_.c_str()); }

    std::string index(const char* name) const { return dir.file(std::string(name) + ".rep"); }
    std::string list(const char* name, const char* kind) const
    {
        return dir.file(std::string(name) + "/" + kind + ".db");
    }
    // A repository "name" on disk holding the objects, each added once.
    void saved(const char* name, std::vector<std::pair<int, const char*>> objects)
    {
        // The ids follow the order of the objects: the first one added gets 1, the next 2. An
        // assertion that fails here ends this helper and not the calling test.
        Repository repo(itemShelf);
        for (auto [kind, text] : objects) {
            Item item(kind, text);
            repo.add(&item);
        }
        ASSERT_EQ(repo.save(dir.path().c_str(), name), 1);
    }
    int entryCount(Repository& repo, int kind) { return repo.getCateg(kind)->entries.nbElem(); }

    TempDir dir;
    ShownMessages messages;
    // The database's ids start far above the repository's, so an id of 1 or 2 can only come from
    // the repository's own counter.
    IdCounter ids{1000};

private:
    std::string previousName_;
};

TEST_F(RepositoryTest, IndexListsEveryCategoryInOrder)
{
    Repository repo(itemShelf);
    Item logic(1, "Alpha");
    Item task(5, "Step");
    repo.add(&logic);
    repo.add(&task);
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);

    // The first line holds the format version and the id counter, 2 after two additions. Each
    // category then gives its kind and number of entries, followed by one line with name and id
    // for each entry.
    std::string expected = "490\t2\n";
    for (int kind : kKinds) {
        expected += std::to_string(kind) + (kind == 1 || kind == 5 ? "\t1\n" : "\t0\n");
        if (kind == 1)
            expected += "Alpha\t1\n";
        if (kind == 5)
            expected += "Step\t2\n";
    }
    expected += kNoScenarioNoCode;
    EXPECT_EQ(fileBytes(index("lib")), expected);
    // A list file starts with the version and the count; each item follows as its name, then its
    // id and type. The ids have to agree with those in the index.
    EXPECT_EQ(fileBytes(list("lib", "Logic")), "490\n1\nAlpha\n1\t1\n");
    EXPECT_EQ(fileBytes(list("lib", "Task")), "490\n1\nStep\n2\t5\n");
    // A save makes the written folder the repository's own and leaves it loaded and unmodified, so
    // a later save to the same place only has to write changes.
    EXPECT_STREQ(repo.folder, (dir.path() + "/lib").c_str());
    EXPECT_EQ(repo.modified, 0);
    EXPECT_EQ(repo.loaded, 1);
}

TEST_F(RepositoryTest, AddKeepsACopyNumberedByTheRepository)
{
    Repository repo(itemShelf);
    Item logic(1, "Alpha");
    // The id 7 and the owner are set so that the test can tell what the copy drops: it gets id 1
    // and no owner.
    logic.id = 7;
    logic.setOwnerLogic(&logic);
    repo.add(&logic);

    RepEntry* entry = repo.getCateg(1)->entries[0];
    ASSERT_NE(entry->object, nullptr);
    EXPECT_NE(entry->object, &logic) << "a copy, not the database's object";
    EXPECT_STREQ(entry->object->name, "Alpha");
    EXPECT_EQ(entry->object->id, 1);
    EXPECT_EQ(entry->id, 1);
    EXPECT_EQ(entry->kind, 1);
    EXPECT_EQ(object(entry->object)->ownerLogic, nullptr) << "the copy drops its owners";
    EXPECT_EQ(repo.find(1, "Alpha"), entry->object);
    EXPECT_EQ(repo.idCounter, 1);
    EXPECT_EQ(repo.getCateg(1)->changed, 1);
    EXPECT_EQ(repo.modified, 1);
    // Adding switches the id source to the repository's counter for the time of the copy. Had it
    // not been switched back, the next id asked from the database would not be 1001.
    EXPECT_EQ(getIdMode(), 1) << "the id source is given back";
    EXPECT_EQ(newUniqueId(), 1001) << "the database's ids were not used";
}

TEST_F(RepositoryTest, RefusedAdditionsShowWhyAndChangeNothing)
{
    struct Case {
        int kind;
        const char* name;
        const char* message;
    } cases[] = {
        {1, "Alpha", "Name already exists in repository\nfor this object type!"},
        {17, "Scenario1", "Type not supported in repository!"},
        {121, "Point1", "Type not supported in repository!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        Repository repo(itemShelf);
        Item first(1, "Alpha");
        repo.add(&first);
        // The first addition marked both the repository and the category as changed. The marks are
        // cleared so that the checks below speak of the refused addition alone.
        repo.modified = 0;
        repo.getCateg(1)->changed = 0;

        Item refused(c.kind, c.name);
        repo.add(&refused);

        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].kind, "error");
        EXPECT_EQ(messages.messages[0].title, "");
        EXPECT_EQ(messages.messages[0].text, c.message);
        EXPECT_EQ(entryCount(repo, 1), 1);
        EXPECT_EQ(repo.getCateg(1)->changed, 0);
        EXPECT_EQ(repo.modified, 0);
        // A refused object does not use up an id: the counter still stands at the first item's 1.
        EXPECT_EQ(repo.idCounter, 1);
    }
}

TEST_F(RepositoryTest, SavingUnderANewNameCreatesItsFolder)
{
    Repository repo(itemShelf);
    Item logic(1, "Alpha");
    repo.add(&logic);
    std::string nested = dir.path() + "/deeper";
    // The parent folder exists already; only lib below it has to be created by the save.
    std::filesystem::create_directories(nested);
    ASSERT_FALSE(std::filesystem::exists(nested + "/lib"));
    ASSERT_EQ(repo.save(nested.c_str(), "lib"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(nested + "/lib"));
    // A first save writes a list file for every kind, also for those without objects.
    for (int kind : kKinds)
        EXPECT_TRUE(std::filesystem::exists(nested + "/lib/" + getTypeName(kind) + ".db")) << kind;
}

TEST_F(RepositoryTest, SecondSaveWritesOnlyTheChangedCategories)
{
    Repository repo(itemShelf);
    Item logic(1, "Alpha");
    repo.add(&logic);
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
    // One list file is overwritten and one deleted behind the repository's back. If the second
    // save wrote unchanged categories, both would be restored and the checks below would fail.
    writeBytes(list("lib", "Logic"), "untouched");
    std::filesystem::remove(list("lib", "Task"));

    Item model(38, "Engine");
    repo.add(&model);
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);

    EXPECT_EQ(fileBytes(list("lib", "Logic")), "untouched");
    EXPECT_FALSE(std::filesystem::exists(list("lib", "Task")));
    EXPECT_EQ(fileBytes(list("lib", "Model")), "490\n1\nEngine\n2\t38\n");
    EXPECT_EQ(repo.getCateg(38)->changed, 0);
}

TEST_F(RepositoryTest, SaveAsCarriesEveryCategoryReadOrNot)
{
    saved("first", {{1, "Alpha"}, {5, "Step"}, {38, "Engine"}});
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "first"), 1);
    // Only the logics are read into memory. The other lists have to reach the new folder too,
    // although the repository holds no objects for them, or their index entries would lead
    // nowhere.
    ASSERT_EQ(repo.loadCategory(1), 1);
    ASSERT_EQ(repo.save(dir.path().c_str(), "second"), 1);

    for (const char* kind : {"Logic", "Task", "Model", "Delay"})
        EXPECT_EQ(fileBytes(list("second", kind)), fileBytes(list("first", kind))) << kind;

    // A fresh repository reads the new folder, so the objects found come from the second set of
    // files and not from memory.
    Repository reopened(itemShelf);
    ASSERT_EQ(reopened.open(dir.path().c_str(), "second"), 1);
    for (auto [kind, name] : {std::pair{1, "Alpha"}, {5, "Step"}, {38, "Engine"}}) {
        ASSERT_EQ(reopened.loadCategory(kind), 1);
        EXPECT_NE(reopened.find(kind, name), nullptr) << name;
    }
}

// A list file that is a pipe is neither waited on nor copied: the save under a new name is
// refused with its line.
TEST_F(RepositoryTest, SaveAsRefusesAListFileItCannotRead)
{
    saved("first", {{1, "Alpha"}, {5, "Step"}});
    std::filesystem::remove(list("first", "Task"));
    // Opening a pipe for reading waits for a writer, and none comes here: a save that opened the
    // file without looking at its type first would hang the test.
    ASSERT_EQ(mkfifo(list("first", "Task").c_str(), 0600), 0);
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "first"), 1);
    GuiLogCapture log;
    EXPECT_EQ(repo.save(dir.path().c_str(), "second"), 0);
    EXPECT_NE(log.text().find("Cannot copy the list <" + list("first", "Task") + ">: not a regular file\n"),
              std::string::npos)
        << log.text();
    // The refusal comes before the index is written, so the failed save does not leave a
    // repository behind that could be opened.
    EXPECT_FALSE(std::filesystem::exists(index("second")));
}

// The inode of each file of the repository "name": its index and its list files.
std::map<std::string, ino_t> inodesOf(const std::string& dir, const std::string& name)
{
    std::map<std::string, ino_t> inodes;
    std::vector<std::string> paths{dir + "/" + name + ".rep"};
    for (const auto& entry : std::filesystem::directory_iterator(dir + "/" + name))
        paths.push_back(entry.path().string());
    for (const std::string& path : paths) {
        struct stat st;
        inodes[path] = stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    return inodes;
}

// A save over the files of an earlier one replaces only those whose bytes change, and names each
// file it wrote or left: under a new name the index and every list, in place the index and the
// lists changed.
TEST_F(RepositoryTest, ASaveOverEarlierFilesLeavesThoseHoldingItsBytesAndNamesEachFile)
{
    saved("lib", {{1, "Alpha"}, {5, "Step"}});
    const std::map<std::string, ino_t> before = inodesOf(dir.path(), "lib");
    // One list file for each kind and the index beside the folder.
    ASSERT_EQ(before.size(), std::size(kKinds) + 1);
    // One list read and one changed, the others carried over.
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    ASSERT_EQ(repo.loadCategory(1), 1);
    Item model(38, "Engine");
    repo.add(&model);
    // Saving to copy first makes that the repository's folder, so the following save to lib counts
    // as one under a new name, although lib's files already exist.
    ASSERT_EQ(repo.save(dir.path().c_str(), "copy"), 1);

    std::vector<std::string> files;
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib", &files), 1);
    // The map below is sorted by path, so the list of files is sorted as well before the two are
    // compared.
    std::sort(files.begin(), files.end());
    const std::map<std::string, ino_t> after = inodesOf(dir.path(), "lib");
    std::vector<std::string> all;
    for (const auto& [path, inode] : after) {
        all.push_back(path);
        // Adding Engine changes the model list and the index, through its entry and the id
        // counter. The other lists hold the same bytes as before and keep their inodes, but are
        // still named in the list of files.
        const bool changed = path == index("lib") || path == list("lib", "Model");
        EXPECT_EQ(inode != before.at(path), changed) << path;
    }
    EXPECT_EQ(files, all);
    EXPECT_EQ(fileBytes(list("lib", "Model")), fileBytes(list("copy", "Model")));

    repo.remove(5, "Step");
    files.clear();
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib", &files), 1);
    // The repository's own folder is lib now, so only the changed list is written, and the index
    // comes after it.
    EXPECT_EQ(files, (std::vector<std::string>{list("lib", "Task"), index("lib")}));
    files.clear();
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib", &files), 1);
    // With nothing changed an in-place save names the index alone.
    EXPECT_EQ(files, std::vector<std::string>{index("lib")});
}

TEST_F(RepositoryTest, OpenReadsTheIndexAndTheListsOnFirstUse)
{
    saved("lib", {{1, "Alpha"}, {1, "Beta"}, {29, "Ctx"}});
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    // The counter is taken from the index's first line, so new objects continue after the three
    // ids already given.
    EXPECT_EQ(repo.idCounter, 3);
    RepCateg* logics = repo.getCateg(1);
    ASSERT_EQ(logics->entries.nbElem(), 2);
    EXPECT_STREQ(logics->entries[1]->name, "Beta");
    EXPECT_EQ(logics->entries[1]->id, 2);
    // After opening, an entry has its name and id but no object. A find that gives null therefore
    // does not mean that the name is unknown.
    EXPECT_EQ(logics->loaded, 0);
    EXPECT_EQ(logics->entries[0]->object, nullptr);
    EXPECT_EQ(repo.find(1, "Alpha"), nullptr) << "not read yet";

    ASSERT_EQ(repo.loadCategory(1), 1);
    EXPECT_EQ(logics->loaded, 1);
    BaseObj* alpha = object(repo.find(1, "Alpha"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(logics->entries[0]->object, alpha);
    // Reading the list connects each entry to its object, so lookups by name, by id and through
    // the entry all lead to the same one.
    EXPECT_EQ(repo.findById(1, 2), logics->entries[1]->object);
    EXPECT_EQ(alpha->isNew, 0);

    ASSERT_EQ(repo.loadCategory(29), 1);
    // An item read from a list has no owner of its own, so it is given the holder of its shelf.
    EXPECT_EQ(object(repo.find(29, "Ctx"))->ownerKnowledge, &knowledgeHolder) << "items get their holder";
    EXPECT_EQ(repo.find(28, "Ctx"), nullptr) << "found by kind";
}

TEST_F(RepositoryTest, OldIndexFormReadsEveryListAtOnce)
{
    std::filesystem::create_directories(dir.file("old"));
    // The version 20 index gives names without ids. The ids are found only in the list files,
    // which is why this form has to read them all while opening.
    writeBytes(index("old"), "20\t9\n1\t2\nAlpha\nBeta\n38\t1\nEngine\n");
    // The list holds Beta before Alpha, the reverse of the index, so the entries can only be
    // matched to their objects by name: Alpha takes 3 and Beta 4.
    writeBytes(list("old", "Logic"), "20\n2\nBeta\n4\t1\nAlpha\n3\t1\n");
    writeBytes(list("old", "Model"), "20\n1\nEngine\n8\t38\n");

    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "old"), 1);
    EXPECT_EQ(repo.idCounter, 9);
    RepCateg* logics = repo.getCateg(1);
    EXPECT_EQ(logics->loaded, 1);
    ASSERT_EQ(logics->entries.nbElem(), 2);
    EXPECT_EQ(logics->entries[0]->id, 3) << "the entries take the ids of their objects";
    EXPECT_EQ(logics->entries[1]->id, 4);
    EXPECT_EQ(repo.getCateg(38)->entries[0]->id, 8);
    EXPECT_EQ(repo.find(1, "Beta"), logics->entries[1]->object);
}

TEST_F(RepositoryTest, MissingRepositoryFallsBackToBase)
{
    saved("base", {{1, "Alpha"}});
    // The preference names the repository that is missing, so the test can see it change to the
    // one opened in its place.
    std::strcpy(programPreferences().repositoryName, "mine");
    Repository repo(itemShelf);
    EXPECT_EQ(repo.open(dir.path().c_str(), "mine"), 1);
    EXPECT_STREQ(programPreferences().repositoryName, "base");
    EXPECT_STREQ(repo.folder, (dir.path() + "/base").c_str());
    EXPECT_EQ(entryCount(repo, 1), 1);

    // With base gone as well there is nothing left to fall back to and opening fails.
    std::filesystem::remove(index("base"));
    Repository empty(itemShelf);
    EXPECT_EQ(empty.open(dir.path().c_str(), "mine"), 0);
    EXPECT_EQ(empty.loaded, 0);
    EXPECT_EQ(empty.loadCategory(1), 1) << "nothing is read without an index";
    EXPECT_EQ(empty.getCateg(1)->loaded, 1);
}

TEST_F(RepositoryTest, NamesOutsideTheRepositoryFolderAreRefused)
{
    namespace fs = std::filesystem;
    fs::create_directories(dir.file("inner"));
    saved("base", {{1, "Alpha"}});
    // An absolute path that starts inside the folder but climbs out of it again, to show that
    // looking at its beginning is not enough.
    std::string outside = dir.file("inner/../../away");
    for (const std::string& name : {std::string("../base"), std::string("a/../../b"), std::string("..\\b"), outside}) {
        SCOPED_TRACE(name);
        std::string before = fileBytes(index("base"));
        Repository repo(itemShelf);
        Item logic(1, "Beta");
        repo.add(&logic);
        // Saving and opening are given the inner folder, so "../base" would reach the index
        // written above and "a/../../b" would create b.rep next to it.
        std::string inner = dir.file("inner");
        EXPECT_EQ(repo.save(inner.c_str(), name.c_str()), 0);
        EXPECT_EQ(repo.open(inner.c_str(), name.c_str()), 0);
        EXPECT_EQ(repo.loaded, 0);
        // The repository held Beta when it was saved, so a save that followed the name outwards
        // would have changed these bytes.
        EXPECT_EQ(fileBytes(index("base")), before);
        EXPECT_FALSE(fs::exists(dir.file("b.rep")));
        EXPECT_FALSE(fs::exists(dir.file("away.rep")));
    }
}

TEST_F(RepositoryTest, BrokenIndexLeavesTheRepositoryEmpty)
{
    struct Case {
        const char* name;
        const char* bytes;
    } cases[] = {
        {"empty", ""},
        {"no id counter", "490\n"},
        {"entry cut off", "490\t3\n1\t2\nAlpha\t1\n"},
        {"entry without id", "490\t3\n1\t1\nAlpha\n5\t0\n"},
        {"count not a number", "490\t3\n1\tmany\n"},
        {"negative count", "490\t3\n1\t-2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(index("broken"), c.bytes);
        Repository repo(itemShelf);
        // The failed opening may already have read a counter of 3 from the header; the 7 has to be
        // back afterwards, and no entry read on the way may remain.
        repo.idCounter = 7;
        EXPECT_EQ(repo.open(dir.path().c_str(), "broken"), 0);
        EXPECT_EQ(repo.loaded, 0);
        EXPECT_EQ(repo.idCounter, 7) << "the counter as it was";
        for (int kind : kKinds)
            EXPECT_EQ(entryCount(repo, kind), 0);
    }
}

TEST_F(RepositoryTest, UnknownKindsOfTheIndexAreSkipped)
{
    // The entries of the unknown kind 4 have to be read past and dropped. Otherwise the line of
    // Point1 would be taken for the next category's header and Alpha would be lost.
    writeBytes(index("lib"), "490\t3\n4\t1\nPoint1\t2\n1\t1\nAlpha\t1\n");
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    ASSERT_EQ(entryCount(repo, 1), 1);
    EXPECT_STREQ(repo.getCateg(1)->entries[0]->name, "Alpha");
}

TEST_F(RepositoryTest, MissingListFileLeavesTheEntriesUnlinked)
{
    saved("lib", {{1, "Alpha"}});
    std::filesystem::remove(list("lib", "Logic"));
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    // The failure leaves the entry in the index with no object, so it can be told from a name that
    // does not exist.
    EXPECT_EQ(repo.loadCategory(1), 0);
    EXPECT_EQ(repo.getCateg(1)->entries[0]->object, nullptr);
    EXPECT_EQ(repo.find(1, "Alpha"), nullptr);
}

TEST_F(RepositoryTest, NewerListFileIsNotRead)
{
    saved("lib", {{1, "Alpha"}});
    // The list claims version 491, one above the 490 the repository writes. Its content may look
    // familiar, but it is not read.
    writeBytes(list("lib", "Logic"), "491\n1\nAlpha\n1\t1\n");
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    EXPECT_EQ(repo.loadCategory(1), 0);
    EXPECT_EQ(repo.find(1, "Alpha"), nullptr);
}

TEST_F(RepositoryTest, ChangesToACategoryWhoseListFileWasNotReadAreRefused)
{
    // The change is a plain function pointer, which is enough for the lambdas below because they
    // capture nothing.
    struct Change {
        const char* name;
        void (*apply)(Repository& repo);
    };
    const Change changes[] = {
        {"add", [](Repository& repo) {
             Item added(1, "Added");
             repo.add(&added);
         }},
        {"rename", [](Repository& repo) { EXPECT_EQ(repo.rename(repo.getCateg(1), "Alpha", "Omega"), 0); }},
        {"remove", [](Repository& repo) { repo.remove(1, "Alpha"); }},
    };
    struct ListFile {
        const char* name;
        const char* bytes;   // null: no file
    };
    // Three ways for a list not to be read: a later version, a count of 3 with only part of one
    // object behind it, and no file at all.
    const ListFile files[] = {{"newer", "491\n1\nAlpha\n1\t1\n"}, {"unreadable", "490\n3\nAlpha\n"}, {"missing", nullptr}};
    for (const ListFile& file : files) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(file.name) + " " + change.name);
            // Every combination starts from a newly written repository, since the one before it
            // has damaged or deleted the list file.
            std::filesystem::remove_all(dir.file("lib"));
            saved("lib", {{1, "Alpha"}});
            if (file.bytes)
                writeBytes(list("lib", "Logic"), file.bytes);
            else
                std::filesystem::remove(list("lib", "Logic"));
            std::string before = fileBytes(list("lib", "Logic"));
            messages.messages.clear();
            Repository repo(itemShelf);
            ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);

            // None of the changes calls loadCategory itself; the repository has to try the list
            // before it changes anything, and the failure shows up as one message naming the file.
            change.apply(repo);
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "Cannot read <" + list("lib", "Logic")
                                                     + ">.\nIts objects are left as they are, so that none is lost.");
            ASSERT_EQ(entryCount(repo, 1), 1);
            EXPECT_STREQ(repo.getCateg(1)->entries[0]->name, "Alpha");
            EXPECT_EQ(repo.modified, 0);
            // The save itself still succeeds: the category was not changed, so its list file is
            // passed over and the entry in the index stays.
            ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
            EXPECT_EQ(fileBytes(list("lib", "Logic")), before) << "the list file is kept";
        }
    }
}

TEST_F(RepositoryTest, ACategoryNeverWrittenTakesItsFirstObject)
{
    saved("lib", {{1, "Alpha"}});
    std::filesystem::remove(list("lib", "Knowledge"));
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    Item context(29, "Ctx");
    // The index holds no entry of this kind, so no object can be lost by writing the list, and the
    // addition goes through without a message.
    repo.add(&context);
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);

    Repository reopened(itemShelf);
    ASSERT_EQ(reopened.open(dir.path().c_str(), "lib"), 1);
    ASSERT_EQ(reopened.loadCategory(29), 1);
    EXPECT_NE(reopened.find(29, "Ctx"), nullptr);
}

TEST_F(RepositoryTest, RenameRefusesWhatWouldBreakTheCategory)
{
    struct Case {
        const char* oldName;
        const char* newName;
        int result;
        const char* alphaAfter;
    } cases[] = {
        {"Alpha", "", 0, "Alpha"},
        {"Alpha", "Beta", 0, "Alpha"},
        {"Gamma", "Delta", 0, "Alpha"},
        {"Alpha", "Delta", 1, "Delta"},
        {"Alpha", "new name", 1, "new_name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oldName) + " -> " + c.newName);
        Repository repo(itemShelf);
        Item alpha(1, "Alpha");
        Item beta(1, "Beta");
        repo.add(&alpha);
        repo.add(&beta);
        RepCateg* logics = repo.getCateg(1);
        // Adding marked the category as changed. With the mark cleared, it has to end equal to the
        // result of the rename: 1 when it was done, 0 when refused.
        logics->changed = 0;

        EXPECT_EQ(repo.rename(logics, c.oldName, c.newName), c.result);
        EXPECT_STREQ(logics->entries[0]->name, c.alphaAfter);
        // The entry and its object carry the name separately and go into different files, so a
        // rename has to change both.
        EXPECT_STREQ(logics->entries[0]->object->name, c.alphaAfter);
        EXPECT_EQ(logics->changed, c.result) << "a renamed object's list file is written again";
    }
}

TEST_F(RepositoryTest, RenamedObjectIsFoundAfterReopening)
{
    saved("lib", {{1, "Alpha"}});
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    // The list was not read before, so the rename has to read it to reach the object; without that
    // only the index would get the new name and the entry would find no object after reopening.
    ASSERT_EQ(repo.rename(repo.getCateg(1), "Alpha", "Omega"), 1);
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);

    Repository reopened(itemShelf);
    ASSERT_EQ(reopened.open(dir.path().c_str(), "lib"), 1);
    ASSERT_EQ(reopened.loadCategory(1), 1);
    EXPECT_NE(reopened.find(1, "Omega"), nullptr);
    EXPECT_NE(reopened.getCateg(1)->entries[0]->object, nullptr);
}

TEST_F(RepositoryTest, RemoveDeletesTheObjectAndKeepsTheOthersOfItsFile)
{
    saved("lib", {{1, "Alpha"}, {1, "Beta"}});
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    // The list has not been read yet, and the next save writes it again from memory. Removing
    // therefore has to read it first, or Beta would vanish from the file along with Alpha.
    repo.remove(1, "Alpha");
    EXPECT_EQ(entryCount(repo, 1), 1);
    EXPECT_EQ(repo.find(1, "Alpha"), nullptr);
    EXPECT_EQ(repo.modified, 1);
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);

    // Beta keeps its id 2 after the removal; ids are not closed up.
    EXPECT_EQ(fileBytes(list("lib", "Logic")), "490\n1\nBeta\n2\t1\n");
    repo.removeById(1, 2);
    EXPECT_EQ(entryCount(repo, 1), 0);
    // An id that is not there is passed over without a failure.
    repo.removeById(1, 99);
}

TEST_F(RepositoryTest, SelectGivesItemsTheirHolder)
{
    struct Case {
        int kind;
        // A pointer to the member that select has to fill, so that one loop can check a different
        // owner field for each kind.
        BaseObj* BaseObj::*owner;
        Item* holder;
    } cases[] = {
        {5, &BaseObj::ownerLogic, &logicHolder},
        {7, &BaseObj::ownerLogic, &logicHolder},
        {13, &BaseObj::ownerLogic, &logicHolder},
        {29, &BaseObj::ownerKnowledge, &knowledgeHolder},
        {46, &BaseObj::ownerModel, &modelHolder},
        {80, &BaseObj::ownerGraph, &graphHolder},
        {99, &BaseObj::ownerPattern, &patternHolder},
    };
    Repository repo(itemShelf);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Item item(c.kind, "Item");
        // A value other than 0, so that the check shows select resetting it.
        repo.selection = 5;
        repo.select(&item);
        EXPECT_EQ(repo.current, &item);
        EXPECT_EQ(repo.selection, 0);
        EXPECT_EQ(item.*c.owner, c.holder);
    }
    Item logic(1, "Alpha");
    repo.select(&logic);
    // A logic is an owner itself and not an item of the holder, so selecting it leaves its owner
    // null.
    EXPECT_EQ(logic.ownerLogic, nullptr);
    // Choosing by number gives up the selected object: the current object and the number are not
    // both set.
    repo.setSelection(3);
    EXPECT_EQ(repo.current, nullptr);
    EXPECT_EQ(repo.selection, 3);
}

TEST_F(RepositoryTest, DrawsTheCurrentObjectOrItsHolderAtZoomOne)
{
    struct Case {
        // Some kinds are drawn as themselves, the others through their holder. A task, kind 5, is
        // drawn directly although it has a holder.
        int kind;
        const char* drawn;
    } cases[] = {
        {1, "Current"}, {5, "Current"}, {7, "LogicHolder"}, {29, "KnowledgeHolder"},
        {18, "ModelHolder"}, {42, "GraphHolder"}, {99, "PatternHolder"}, {81, "Current"},
    };
    Repository repo(itemShelf);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Item item(c.kind, "Current");
        repo.select(&item);
        CanvasRecorder canvas;
        repo.drawCurrent(&canvas);
        ASSERT_EQ(canvas.texts(), std::vector<std::string>{c.drawn});
        EXPECT_EQ(canvas.callsOf("textOut")[0].args[0], 1) << "drawn unzoomed";
    }
    // With nothing selected, drawing does not touch the canvas.
    repo.select(nullptr);
    CanvasRecorder canvas;
    repo.drawCurrent(&canvas);
    EXPECT_TRUE(canvas.calls().empty());
}

TEST_F(RepositoryTest, RenumberStartsTheIdsAgain)
{
    Repository repo(itemShelf);
    for (auto [kind, name] : {std::pair{1, "Alpha"}, {28, "Rules"}, {7, "Group1"}, {38, "Engine"}}) {
        Item item(kind, name);
        repo.add(&item);
    }
    // Adding marked the categories as changed; the marks are cleared so that those seen below come
    // from renumber.
    for (RepCateg* category : repo.categories)
        category->changed = 0;
    ASSERT_EQ(repo.idCounter, 4);

    repo.renumber();
    // The counter starts again and gives 1 to Alpha, 2 to Rules and 3 to Group1. Engine is left
    // out, so the counter ends at 3.
    EXPECT_EQ(repo.idCounter, 3);
    EXPECT_EQ(repo.find(1, "Alpha")->id, 1);
    EXPECT_EQ(repo.find(28, "Rules")->id, 2);
    EXPECT_EQ(repo.find(7, "Group1")->id, 3);
    EXPECT_EQ(repo.find(38, "Engine")->id, 4) << "models keep theirs";
    EXPECT_EQ(repo.getCateg(7)->entries[0]->id, 3) << "entries follow their objects";
    EXPECT_EQ(repo.findById(28, 2), repo.find(28, "Rules"));
    // The category is marked although its model kept its id, so the mark goes with having entries
    // and not with a changed number.
    EXPECT_EQ(repo.getCateg(38)->changed, 1);
    EXPECT_EQ(repo.getCateg(5)->changed, 0) << "no entries";
}

TEST_F(RepositoryTest, ClearEmptiesEveryCategoryAndList)
{
    Repository repo(itemShelf);
    for (int kind : {1, 38, 65, 13}) {
        Item item(kind, "Thing");
        repo.add(&item);
    }
    // A current object and a selection number are set first, because the current object is about
    // to be deleted and must not be left pointing at it.
    repo.select(repo.find(38, "Thing"));
    repo.selection = 4;
    repo.clear();
    for (int kind : kKinds) {
        RepCateg* category = repo.getCateg(kind);
        EXPECT_EQ(category->entries.nbElem(), 0);
        // An emptied category counts as loaded: there is no list file it still has to read.
        EXPECT_EQ(category->loaded, 1);
        EXPECT_EQ(category->changed, 0);
        EXPECT_EQ(repo.find(kind, "Thing"), nullptr) << kind << ": no object of the last repository is left";
    }
    EXPECT_EQ(repo.current, nullptr);
    EXPECT_EQ(repo.selection, 0);
}

TEST_F(RepositoryTest, UnselectAllReachesTheListsAndHolders)
{
    Repository repo(itemShelf);
    // The items are selected on the repository's copies, since the local item is gone at the end
    // of each round.
    for (int kind : {1, 28, 7, 5, 29, 38}) {
        Item item(kind, "Thing");
        repo.add(&item);
        repo.find(kind, "Thing")->selected = 1;
    }
    repo.unselectAll();
    for (int kind : {1, 28, 7, 5, 29})
        EXPECT_EQ(repo.find(kind, "Thing")->selected, 0) << kind;
    EXPECT_EQ(repo.find(38, "Thing")->selected, 1) << "the models are left alone";
}

TEST(RepositoryKinds, TheKindsOfTheCategoriesAreAccepted)
{
    for (int kind : kKinds)
        EXPECT_EQ(isRepType(kind), 1) << kind;
    // The numbers 17, 31 and 32 do appear in the index, for the scenarios and the two code
    // sections, but they are not categories and take no objects.
    for (int kind : {0, 2, 3, 4, 11, 17, 31, 32, 121, kAnyType})
        EXPECT_EQ(isRepType(kind), 0) << kind;
}

// The kinds' lists are not built yet: their list files are read only when empty and never
// written over with less than they hold.
TEST_F(RepositoryTest, ListsNotBuiltYetNeverLoseTheirFiles)
{
    // Written with the item shelves, so the Logic file holds a name and an id only, which the
    // repository's own list below cannot read as a logic.
    saved("lib", {{1, "Alpha"}, {6, "Act"}});
    std::string logicFile = fileBytes(list("lib", "Logic"));
    Repository repo;
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    EXPECT_EQ(repo.loadCategory(1), 0) << "a list this build cannot read";

    // The removal is refused because the list could not be read, so the save that follows has to
    // leave the file's bytes alone.
    repo.remove(1, "Alpha");
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
    EXPECT_EQ(fileBytes(list("lib", "Logic")), logicFile) << "a list never read is not written";

    repo.clear();

    Repository fresh;
    ASSERT_EQ(fresh.save(dir.path().c_str(), "empty"), 1);
    // Two counts follow the version, because this file holds two lists; both are empty here and
    // can be read back.
    EXPECT_EQ(fileBytes(list("empty", "Action")), "490\n0\n0\n") << "the actions, then the delays";
    ASSERT_EQ(fresh.open(dir.path().c_str(), "empty"), 1);
    EXPECT_EQ(fresh.loadCategory(6), 1);
    EXPECT_STREQ(fresh.logicHolder.name, "_repository");
}

TEST_F(RepositoryTest, AnAddedLogicOwnsItsItemsAndTheHolderKeepsItemsInItsLists)
{
    Repository repo;
    LogkRep logic("Patrol");
    logic.newItem(5, 100, 100, "T1");
    repo.add(&logic);
    auto* copy = dynamic_cast<LogkRep*>(repo.find(1, "Patrol"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &logic);
    // The copied logic owns itself, and its items point to the copy. If they still pointed to the
    // original, they would refer to an object that the repository does not keep.
    EXPECT_EQ(copy->ownerLogic, copy);
    ASSERT_EQ(copy->count(5), 1);
    EXPECT_EQ(copy->tasks.items[0]->ownerLogic, copy);

    TaskRep task(0, 0, "Scan");
    repo.add(&task);
    ASSERT_EQ(repo.logicHolder.count(5), 1);
    // A task added by itself has no logic to live in, so its copy goes into the task list of the
    // repository's holder and takes the holder as its owner.
    EXPECT_EQ(repo.logicHolder.tasks.items[0]->ownerLogic, &repo.logicHolder);
    EXPECT_NE(repo.find(5, "Scan"), nullptr);
    EXPECT_EQ(repo.saveCategory(5), 0) << "a repository never saved has no folder to write into";

    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
    Repository reopened;
    ASSERT_EQ(reopened.open(dir.path().c_str(), "lib"), 1);
    ASSERT_EQ(reopened.loadCategory(5), 1);
    ASSERT_EQ(reopened.logicHolder.count(5), 1);
    // The reopened task has to belong to the holder of the repository that read it, as the first
    // one has a holder of its own.
    EXPECT_EQ(reopened.logicHolder.tasks.items[0]->ownerLogic, &reopened.logicHolder);
    EXPECT_EQ(reopened.getCateg(5)->entries[0]->object, reopened.find(5, "Scan"));
}

TEST_F(RepositoryTest, DataModelsAndComponentsAreKeptInTheirListFiles)
{
    {
        Repository repo;
        DModRep nav(100, 100, "Nav");
        nav.addUse("Gps");
        CompRep radar(0, 0, "");
        radar.copyName("Radar", 0);
        // A setting of the component itself, beyond name and id, to show that the list file keeps
        // the whole object.
        radar.callParent = CompRep::kManual;
        repo.add(&nav);
        repo.add(&radar);
        ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
    }
    Repository repo;
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    ASSERT_EQ(repo.loadCategory(40), 1);
    ASSERT_EQ(repo.loadCategory(18), 1);
    auto* nav = dynamic_cast<DModRep*>(repo.find(40, "Nav"));
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->hasUse("Gps"), 1);
    auto* radar = dynamic_cast<CompRep*>(repo.find(18, "Radar"));
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->callParent, CompRep::kManual);
    EXPECT_EQ(repo.modelHolder.components.members.nbElem(), 1);
}

// One object of each category whose kind this build writes (the viewers are not among them
// yet).
std::vector<std::unique_ptr<Base>> objectOfEachCategory()
{
    // Takes over the new object and gives it its name. Setting it here covers the classes whose
    // constructor takes no name, such as EntRep.
    auto named = [](Base* object, const char* name) {
        object->setName(name);
        return std::unique_ptr<Base>(object);
    };
    // There is one object for a kind, which lets the test look for it as the first entry of its
    // category.
    std::vector<std::unique_ptr<Base>> objects;
    objects.push_back(named(new LogkRep("Patrol"), "Patrol"));
    objects.push_back(named(new ModelRep("Sensors"), "Sensors"));
    objects.push_back(named(new TaskRep(10, 10, "Leave"), "Leave"));
    objects.push_back(named(new StateRep(20, 10, "Rest"), "Rest"));
    objects.push_back(named(new ActnRep(30, 10, "Turn"), "Turn"));
    objects.push_back(named(new LinkRep(nullptr, 0, nullptr, 0, "Arrived"), "Arrived"));
    objects.push_back(named(new ChoiceRep(40, 10, "Again"), "Again"));
    objects.push_back(named(new SyncRep(50, 10, "Meet"), "Meet"));
    objects.push_back(named(new DelayRep(60, 10, "Pause"), "Pause"));
    objects.push_back(named(new KnowRep("Watch"), "Watch"));
    objects.push_back(named(new CntxtRep(10, 20, "Near"), "Near"));
    objects.push_back(named(new CompRep(30, 40, "Radar"), "Radar"));
    objects.push_back(named(new DModRep(50, 60, "Track"), "Track"));
    objects.push_back(named(new GlStRep(70, 80, "Panel"), "Panel"));
    objects.push_back(named(new SFilRep(90, 100, "Autopilot"), "Autopilot"));
    objects.push_back(named(new MFilRep(110, 120, "Filter"), "Filter"));
    objects.push_back(named(new GraphRep("Speeds"), "Speeds"));
    objects.push_back(named(new PatternRep("Escort"), "Escort"));
    objects.push_back(named(new CurvesRep(130, 140, "Climb"), "Climb"));
    objects.push_back(named(new ChartRep(150, 160, "Fuel"), "Fuel"));
    objects.push_back(named(new FormPattern(170, 180, "Wedge"), "Wedge"));
    objects.push_back(named(new BatchRep(nullptr, 190, 200, "Sweep"), "Sweep"));
    objects.push_back(named(new ViewerRep(195, 205, kConsoleViewer), "Console"));
    objects.push_back(named(new EntRep(nullptr, 14), "Rover_1"));
    objects.push_back(named(new EntRep(nullptr, 63), "Rover"));
    objects.push_back(named(new SqlDbRep("Stock"), "Stock"));
    objects.push_back(named(new FlightPlan(nullptr, nullptr, 210, 220, "Approach"), "Approach"));
    // An orbit read back carries the values derived from its elements.
    auto* orbit = new OrbitRep(nullptr, 230, 240, "Leo");
    orbit->setUpPropagator();
    objects.push_back(named(orbit, "Leo"));
    return objects;
}

TEST_F(RepositoryTest, EachCategoryTheScenariosAndTheCodeAreWrittenAgainByteForByte)
{
    const std::vector<std::unique_ptr<Base>> objects = objectOfEachCategory();
    {
        Repository repo;
        // The repository copies each object, so the originals stay with the test and can be
        // compared after reopening.
        for (const auto& object : objects)
            repo.add(object.get());
        auto* scenario = new ScnRep;
        scenario->setName("Harbour");
        repo.scenarios.addElem(scenario, MULTIPLE);
        repo.scenarioCode.setCode0("#include <cmath>\n");
        repo.entityCode.setCode2("int Entity::speed() { return 3; }\n");
        ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
    }
    // A refused object shows a message, so an empty list means that all of them were taken.
    EXPECT_TRUE(messages.messages.empty());

    Repository repo;
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    // Every list has to be read here: a list left unread would be carried over as a file, and the
    // comparison at the end would say nothing about reading and writing its objects.
    for (int kind : kKinds)
        EXPECT_EQ(repo.loadCategory(kind), 1) << kind;
    for (const auto& object : objects) {
        Base* found = repo.find(object->type, object->name);
        ASSERT_NE(found, nullptr) << object->name;
        EXPECT_EQ(found->type, object->type) << object->name;
        EXPECT_EQ(repo.getCateg(object->type)->entries[0]->object, found) << object->name;
    }
    ASSERT_EQ(repo.scenarios.nbElem(), 1);
    EXPECT_STREQ(repo.scenarios[0]->name, "Harbour");
    EXPECT_STREQ(repo.scenarioCode.getCode0(), "#include <cmath>\n");
    EXPECT_STREQ(repo.entityCode.getCode2(), "int Entity::speed() { return 3; }\n");

    // Under another name every list file is written from the objects read.
    ASSERT_EQ(repo.save(dir.path().c_str(), "again"), 1);
    // Equal bytes in the index and in each list show that nothing is dropped, reordered or
    // renumbered between reading and writing.
    EXPECT_EQ(fileBytes(index("again")), fileBytes(index("lib")));
    for (int kind : kKinds)
        EXPECT_EQ(fileBytes(list("again", getTypeName(kind))), fileBytes(list("lib", getTypeName(kind)))) << kind;
    repo.clear();
    // Clearing also empties the scenarios and the code texts, which belong to no category.
    EXPECT_EQ(repo.scenarios.nbElem(), 0);
    EXPECT_EQ(repo.entityCode.code[BaseCode::kMethods].text, nullptr);
}

// The copy of an entity keeps its behaviours by name, so that it is still written whole once the
// database's logic is gone.
TEST_F(RepositoryTest, AnEntityCopyOutlivesTheDefinitionsOfItsBehaviours)
{
    Repository repo;
    {
        // The logic lives in this block only, so it no longer exists when the repository is saved
        // below.
        LogkRep patrol("Patrol");
        EntRep rover(nullptr, 14);
        rover.setName("Rover_1");
        ASSERT_NE(rover.addLogic(&patrol, 0, 0, 0), nullptr);
        repo.add(&rover);
    }
    auto* copy = dynamic_cast<EntRep*>(repo.find(14, "Rover_1"));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->logics.nbElem(), 1);
    // The copy does not point to the definition. A pointer kept here would lead to the destroyed
    // logic as soon as the save used it.
    EXPECT_EQ(dynamic_cast<BaseBhv*>(copy->logics[0])->definition, nullptr);
    ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);

    Repository reopened;
    ASSERT_EQ(reopened.open(dir.path().c_str(), "lib"), 1);
    ASSERT_EQ(reopened.loadCategory(14), 1);
    auto* read = dynamic_cast<EntRep*>(reopened.find(14, "Rover_1"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->logics.nbElem(), 1);
    // The behaviour is written and read by its name alone, without the logic being in this
    // repository.
    EXPECT_STREQ(read->logics[0]->name, "Patrol");
}

// An index as builds without the entity, catalog and SQL categories wrote it: no scenario and no
// code after the categories.
TEST_F(RepositoryTest, AnIndexWithoutScenariosAndCodeOpensAsBefore)
{
    // The header and the categories are built by hand, since the repository now writes more
    // categories and the closing sections.
    std::string before = "490\t1\n";
    for (int kind : {1, 38, 7, 5, 70, 6, 8, 9, 10, 13, 28, 29, 18, 40, 106, 105, 46, 41, 98, 42, 80, 99, 65, 81})
        before += std::to_string(kind) + (kind == 1 ? "\t1\nAlpha\t1\n" : "\t0\n");
    writeBytes(index("lib"), before);
    Repository repo(itemShelf);
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    EXPECT_EQ(repo.idCounter, 1);
    ASSERT_EQ(entryCount(repo, 1), 1);
    EXPECT_STREQ(repo.getCateg(1)->entries[0]->name, "Alpha");
    // Kinds that the index does not mention open as empty categories, and the end of the file
    // after the last known kind is not an error.
    for (int kind : {14, 63, 102, 119, 131})
        EXPECT_EQ(entryCount(repo, kind), 0) << kind;
    EXPECT_EQ(repo.scenarios.nbElem(), 0);
    EXPECT_EQ(repo.scenarioCode.code[BaseCode::kIncludes].text, nullptr);
}

// A broken scenario or code section refuses the whole index, which leaves nothing behind.
TEST_F(RepositoryTest, BrokenScenariosOrCodeRefuseTheIndex)
{
    // The section starts with its id, 31, and goes on with five empty parts; the rows below join
    // it to headers that do not fit.
    const char* const kSectionCode = "31\n0\n0\n0\n0\n0\n";
    struct Case {
        const char* what;
        std::string tail;
    } cases[] = {
        {"a scenario cut short", "17\t1\nHarbour\n"},
        {"more scenarios than written", "17\t2\n"},
        {"a code section counted twice", std::string("31\t2\n") + kSectionCode + kSectionCode},
        {"the scenario code under the entity code's id", std::string("32\t1\n") + kSectionCode},
        {"a code section cut short", "31\t1\n31\n0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every index begins with a valid category, so Alpha has been read by the time the tail
        // fails and has to be taken out again.
        writeBytes(index("lib"), "490\t4\n1\t1\nAlpha\t1\n" + c.tail);
        Repository repo(itemShelf);
        // The header holds 4; finding 9 again shows that the counter is restored as well.
        repo.idCounter = 9;
        EXPECT_EQ(repo.open(dir.path().c_str(), "lib"), 0);
        EXPECT_EQ(repo.loaded, 0);
        EXPECT_EQ(entryCount(repo, 1), 0);
        EXPECT_EQ(repo.scenarios.nbElem(), 0);
        EXPECT_EQ(repo.idCounter, 9);
    }
}

} // namespace

// A plan's copy keeps its points but not the navigation records of the database it came from;
// the plan and the orbit come back whole from their list files.
TEST_F(RepositoryTest, FlightPlansAndOrbitsAreKeptWholeInTheirListFiles)
{
    // Only the address of this number is used, as the record a point refers to.
    int record = 0;
    FlightPlan plan(nullptr, nullptr, 10, 20, "Approach");
    for (const char* name : {"KSEA", "ANVIL"}) {
        auto* point = new FlightPoint(&plan);
        point->setName(name);
        point->pos = WCoord(1000, 2000, 300);
        point->altitude = 1500.0f;
        point->link = &record;
        plan.points.addElem(point, 0);
    }
    // The points are numbered after the last one was added, so the plan is complete before it is
    // copied.
    plan.renumber();
    OrbitRep orbit(nullptr, 30, 40, "Leo");
    orbit.semiMajor = 6900.0;
    orbit.inclination = 51.6;
    {
        Repository repo;
        repo.add(&plan);
        repo.add(&orbit);
        auto* copy = dynamic_cast<FlightPlan*>(repo.find(119, "Approach"));
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->points.nbElem(), 2);
        for (const FlightPoint* point : copy->points)
            EXPECT_EQ(point->link, nullptr) << point->name;
        EXPECT_EQ(plan.points[0]->link, &record) << "the original keeps its records";
        ASSERT_EQ(repo.save(dir.path().c_str(), "lib"), 1);
    }
    Repository repo;
    ASSERT_EQ(repo.open(dir.path().c_str(), "lib"), 1);
    ASSERT_EQ(repo.loadCategory(119), 1);
    ASSERT_EQ(repo.loadCategory(131), 1);
    // Looked up through the id in the index entry, which also shows that the index and the list
    // file agree on it.
    auto* read = dynamic_cast<FlightPlan*>(repo.findById(119, repo.getCateg(119)->entries[0]->id));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->points.nbElem(), 2);
    EXPECT_STREQ(read->points[1]->name, "ANVIL");
    EXPECT_EQ(read->points[1]->altitude, 1500.0f);
    EXPECT_EQ(read->points[1]->pos.x, 1000);
    auto* readOrbit = dynamic_cast<OrbitRep*>(repo.find(131, "Leo"));
    ASSERT_NE(readOrbit, nullptr);
    // The elements are stored as text and checked with a small tolerance, since the last digits
    // may differ after reading.
    EXPECT_NEAR(readOrbit->semiMajor, 6900.0, 1e-6);
    EXPECT_NEAR(readOrbit->inclination, 51.6, 1e-6);
    // The orbit read back has to refer to the list of the repository that holds it.
    EXPECT_EQ(readOrbit->list, &repo.orbits);
}
