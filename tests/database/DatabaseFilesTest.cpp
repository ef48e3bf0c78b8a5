#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Locale.h"
#include "database/ClassDef.h"
#include "database/FolderPath.h"
#include "database/SqlDbRep.h"
#include "model/behaviour/PatternRep.h"
#include "navigation/orbit/OrbitRep.h"
#include "DatabaseFixture.h"
#include "tests/model/behaviour/TreeRecords.h"

namespace {

namespace fs = std::filesystem;

// The database file "Demo" under the parent folder, with two scenarios and a user class.
class DatabaseFilesTest : public DatabaseTest {
protected:
    void fill()
    {
        ScnRep* first = addScenario("Scn");
        first->desc.set("First scenario\nof the test", nullptr);
        addScenario("Scn");
        // Where a load puts the scenarios' boxes.
        db.arrangeScenarios();
        ClassDef* cls = db.classes.addEntityClass();
        cls->code.code[BaseCode::kMethods].set("int secret = 42;\n", nullptr);
    }
    int saveDemo() { return db.save(dbs_.path().c_str(), "Demo"); }
    int openDemo() { return db.open(dbs_.path().c_str(), "Demo"); }
    std::string demo(const std::string& file) const { return dbFile("Demo", file); }
    std::string contents() const { return fileBytes(demo("Demo.db")); }
    std::vector<std::string> errors() const { return shown("error"); }
};

// The lines of a text, up to n of them.
std::vector<std::string> firstLines(const std::string& text, size_t n)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (lines.size() < n && start < text.size()) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST_F(DatabaseFilesTest, OneFileSavesEverythingInlineAndSavesBackTheSameBytes)
{
    fill();
    // As a new database after its template: the object model holds its standard content.
    db.networks.afterLoad();
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_EQ(db.modified, 0);
    std::string first = contents();
    std::string lastId = fileBytes(demo("last_id.txt"));
    lastId.pop_back();
    EXPECT_EQ(firstLines(first, 6), (std::vector<std::string>{"490", "1", std::to_string(db.defaultScenario), "-1",
                                                               "***", "2\t" + lastId}));
    for (const char* file : {"Demo.opt", "Demo.plg", "Demo.vld", "Demo.bdr"})
        EXPECT_TRUE(fileExists(demo(file).c_str())) << file;
    EXPECT_FALSE(fs::exists(demo("Scn.db")));

    ASSERT_EQ(openDemo(), 1);
    EXPECT_EQ(db.saveRefusal(), nullptr);
    EXPECT_EQ(scenarioNames(), (std::vector<std::string>{"Scn", "Scn2"}));
    EXPECT_STREQ(db.scenarios[0]->desc.text, "First scenario\nof the test");
    EXPECT_EQ(db.classes.sections[ClassList::kEntity].nbElem(), 2);
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_EQ(contents(), first);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(DatabaseFilesTest, MultipleFilesWriteOneFilePerObjectAndReadTheSameObjects)
{
    programPreferences().oneFilePackaging = 0;
    fill();
    ASSERT_EQ(saveDemo(), 1);
    int scenarioId = db.scenarios[0]->id;
    EXPECT_EQ(firstLines(contents(), 2)[1], "0") << "the code flag: objects in their own files";
    EXPECT_NE(contents().find("\nScn.db\nScn2.db\n"), std::string::npos);
    for (auto [file, header] : {std::pair{"Scn.db", "17\t490\n"}, {"Scn2.db", "17\t490\n"}, {"classes.db", "0\t490\n"}})
        EXPECT_EQ(fileBytes(demo(file)).substr(0, std::string(header).size()), header) << file;

    ASSERT_EQ(openDemo(), 1);
    EXPECT_EQ(db.saveRefusal(), nullptr);
    EXPECT_EQ(scenarioNames(), (std::vector<std::string>{"Scn", "Scn2"}));
    EXPECT_EQ(db.scenarios[0]->id, scenarioId);
    EXPECT_STREQ(db.scenarios[0]->desc.text, "First scenario\nof the test");
    ASSERT_EQ(db.classes.sections[ClassList::kEntity].nbElem(), 2);
    EXPECT_STREQ(db.classes.sections[ClassList::kEntity][1]->code.code[BaseCode::kMethods].text, "int secret = 42;\n");
}

TEST_F(DatabaseFilesTest, ACatalogEntryRecordedUnderAnotherKindReadsAsAnEntryThatKeepsItsUnit)
{
    // The entities' type word and one of no kind, in a scenario's own catalog and in the shared one.
    for (const int shared : {0, 1})
        for (const int kind : {14, 410}) {
            SCOPED_TRACE(std::to_string(kind) + (shared ? " in the shared catalog" : " in an own catalog"));
            reset();
            ScnRep* scenario = addScenario("Scn");
            std::vector<EntRep*> entries;
            for (const char* name : {"U", "M"}) {
                auto* entry = new EntRep(scenario, 63);
                entry->copyName(name, 0);
                entry->newId();
                scenario->catalog->addElem(entry, MULTIPLE);
                entries.push_back(entry);
            }
            entries[0]->makeUnit(1);
            entries[0]->joinUnit(entries[1]);
            db.setSingleCatalog(shared);
            // The contents as an open and a save give them back.
            ASSERT_EQ(saveDemo(), 1);
            ASSERT_EQ(openDemo(), 1);
            ASSERT_EQ(saveDemo(), 1);
            const std::string first = contents();
            const std::string head = "\nM\n" + std::to_string(db.scenarios[0]->findCatalog("M")->id) + "\t";
            const size_t at = first.find(head + "63\n");
            ASSERT_NE(at, std::string::npos);
            writeBytes(demo("Demo.db"), first.substr(0, at) + head + std::to_string(kind) + first.substr(at + head.size() + 2));

            ASSERT_EQ(openDemo(), 1);
            EXPECT_EQ(db.saveRefusal(), nullptr);
            ScnRep* again = db.scenarios[0];
            ASSERT_NE(again->findCatalog("M"), nullptr);
            EXPECT_EQ(again->findCatalog("M")->unit, again->findCatalog("U"));
            ASSERT_EQ(saveDemo(), 1);
            EXPECT_EQ(contents(), first) << "read as an entry of its unit";
            EXPECT_EQ(shown("warning"), std::vector<std::string>{});
        }
}

TEST_F(DatabaseFilesTest, BehaviourTreesOfOlderContentsAreReadPastAndNeverWritten)
{
    programPreferences().oneFilePackaging = 0;
    fill();
    ASSERT_EQ(saveDemo(), 1);
    const std::string saved = contents();
    // The trees follow the knowledge, the section after the logics; both lists are empty.
    const size_t scenarios = saved.find("\nScn.db\nScn2.db\n");
    ASSERT_NE(scenarios, std::string::npos);
    const size_t lists = scenarios + std::string("\nScn.db\nScn2.db\n").size();
    ASSERT_EQ(saved.substr(lists, 4), "0\n0\n");
    std::string older = saved;
    older.insert(lists + 4, "3\nTreeA\nTreeB\nGone\n");
    older.replace(0, 3, "470");
    writeBytes(demo("Demo.db"), older);
    writeBytes(demo("TreeA.bvt"), "0\t466\n" + nestedTree(466, "TreeA"));
    writeBytes(demo("TreeB.bvt"), "138\t458\n" + nestedTree(458, "TreeB"));

    FILE* log = std::tmpfile();
    guiLog = log;
    ASSERT_EQ(openDemo(), 1);
    guiLog = nullptr;
    const std::string logged = streamBytes(log);
    std::fclose(log);
    EXPECT_EQ(logged.find("behaviour tree"), std::string::npos) << "each tree file read at its header's version, "
                                                                   "the missing one skipped: "
                                                                << logged;
    EXPECT_EQ(db.saveRefusal(), nullptr);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(scenarioNames(), (std::vector<std::string>{"Scn", "Scn2"}));
    ASSERT_EQ(db.classes.sections[ClassList::kEntity].nbElem(), 2) << "the sections after the trees";
    EXPECT_STREQ(db.classes.sections[ClassList::kEntity][1]->code.code[BaseCode::kMethods].text, "int secret = 42;\n");

    ASSERT_EQ(saveDemo(), 1);
    EXPECT_EQ(contents().find("TreeA"), std::string::npos);
    EXPECT_EQ(contents().substr(0, 4), "490\n");
}

TEST_F(DatabaseFilesTest, TheDefaultScenarioIdIsWrittenWhole)
{
    struct Case {
        int id;
        const char* line;
    } cases[] = {{7, "7"}, {100000, "100000"}, {-3, "-3"}};
    for (const Case& c : cases) {
        db.clear();
        addScenario("Scn");
        db.defaultScenario = c.id;
        ASSERT_EQ(saveDemo(), 1);
        EXPECT_EQ(firstLines(contents(), 3)[2], c.line);
        ASSERT_EQ(openDemo(), 1);
        EXPECT_EQ(db.defaultScenario, c.id);
    }
}

TEST_F(DatabaseFilesTest, ANewerContentsFileIsNotReadButTheCatalogFilesAre)
{
    fill();
    db.options.setDbName("Newer");
    db.binder.addBinding(BindDef{18, "Radar", "range"}, BindDef{18, "Display", "scale"});
    ASSERT_EQ(saveDemo(), 1);
    std::string newer = "491\n" + contents().substr(4);
    writeBytes(demo("Demo.db"), newer);
    writeBytes(demo("Demo.plg"), "491\n");
    db.clear();
    db.binder.clear();

    EXPECT_EQ(openDemo(), 1);
    std::vector<std::string> expected = {"Cannot Load|Database version is newer\nthan Application version!",
                                         "Cannot Load|Cannot read the map-drawing plug-ins.\nThe database will not be saved, so that nothing is lost."};
    std::vector<std::string> loadErrors;
    for (const std::string& e : errors())
        if (e.rfind("Cannot Load|", 0) == 0)
            loadErrors.push_back(e);
    EXPECT_EQ(loadErrors.size(), 2u);
    for (const std::string& e : expected)
        EXPECT_NE(std::find(loadErrors.begin(), loadErrors.end(), e), loadErrors.end()) << e;
    EXPECT_EQ(db.scenarios.nbElem(), 0);
    EXPECT_EQ(db.classes.sections[ClassList::kEntity].nbElem(), 1) << "no contents read";
    EXPECT_STREQ(db.options.simName, "Newer");
    EXPECT_EQ(db.binder.bindings.nbElem(), 1);
    EXPECT_STREQ(db.saveRefusal(), "Database version is newer\nthan Application version!");

    messages.messages.clear();
    EXPECT_EQ(saveDemo(), 0);
    EXPECT_EQ(db.saveTemplate("FromNewer"), 0);
    EXPECT_EQ(contents(), newer);
    EXPECT_EQ(fileBytes(demo("Demo.plg")), "491\n");
    EXPECT_FALSE(fs::exists(data_.file("Template/FromNewer")));
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_EQ(errors()[0], "Cannot Save|Database version is newer\nthan Application version!\nThe database is not saved, so that nothing is lost.");
}

// Flight plans and orbits are written with the database and with a template made of it.
TEST_F(DatabaseFilesTest, PlansAndOrbitsAreWrittenWithTheDatabaseAndItsTemplate)
{
    fill();
    db.navigation.fplans.create(10, 10, "Fpl");
    db.navigation.orbits.create(10, 10, 0, "Orb");
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_EQ(db.saveTemplate("WithNavigation"), 1);
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(fs::exists(data_.file("Template/WithNavigation")));

    ASSERT_EQ(openDemo(), 1);
    EXPECT_EQ(db.saveRefusal(), nullptr);
    EXPECT_NE(db.navigation.fplans.find("Fpl", nullptr), nullptr);
    EXPECT_NE(db.navigation.orbits.find("Orb", nullptr), nullptr);
}

TEST_F(DatabaseFilesTest, AnUnreadableSectionStopsTheReadAndRefusesTheSave)
{
    fill();
    ASSERT_EQ(saveDemo(), 1);
    // A logic in the list, which follows the last scenario: the logics are not built yet.
    std::string text = contents();
    FILE* record = std::tmpfile();
    db.scenarios[1]->save(record);
    const std::string lastScenario = streamBytes(record);
    std::fclose(record);
    size_t logics = text.find(lastScenario) + lastScenario.size();
    ASSERT_EQ(text.compare(logics, 2, "0\n"), 0);
    text.replace(logics, 2, "1\n");
    writeBytes(demo("Demo.db"), text);

    EXPECT_EQ(openDemo(), 1);
    EXPECT_EQ(db.scenarios.nbElem(), 2) << "what came before the section is read";
    EXPECT_STREQ(db.saveRefusal(), "Cannot read the logics of the database.");
    EXPECT_EQ(saveDemo(), 0);
    EXPECT_EQ(contents(), text);
}

TEST_F(DatabaseFilesTest, AMissingContentsFileAnswers0WithTheCatalogFilesRead)
{
    fill();
    db.options.setDbName("Missing");
    db.binder.addBinding(BindDef{18, "Radar", "range"}, BindDef{18, "Display", "scale"});
    ASSERT_EQ(saveDemo(), 1);
    fs::remove(demo("Demo.db"));
    db.clear();
    db.binder.clear();
    EXPECT_EQ(openDemo(), 0);
    EXPECT_STREQ(db.options.simName, "Missing");
    EXPECT_EQ(db.binder.bindings.nbElem(), 1);
    EXPECT_EQ(db.scenarios.nbElem(), 0);
}

TEST_F(DatabaseFilesTest, ALockedDatabaseAsksAndANoWritesNothing)
{
    fill();
    db.locked = 1;
    messages.script({{0, 0}});
    EXPECT_EQ(saveDemo(), 0);
    EXPECT_FALSE(fs::exists(dbs_.file("Demo")));
    ASSERT_EQ(shown("question").size(), 1u);
    EXPECT_EQ(shown("question")[0], "Save|Database is locked.\nDo you want to save it anyway ?\n(some data/sprites may be lost)?");

    messages.script({{1, 0}});
    EXPECT_EQ(saveDemo(), 1);
    EXPECT_TRUE(fileExists(demo("Demo.db").c_str()));
}

TEST_F(DatabaseFilesTest, ALockedObjectFileIsWrittenAndLockedAgain)
{
    programPreferences().oneFilePackaging = 0;
    fill();
    ASSERT_EQ(saveDemo(), 1);
    setReadOnly(demo("Scn.db").c_str());
    db.scenarios[0]->desc.set("Changed after the lock", nullptr);
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_NE(fileBytes(demo("Scn.db")).find("Changed after the lock"), std::string::npos);
    EXPECT_TRUE(isReadOnly(demo("Scn.db").c_str()));
    EXPECT_EQ(db.scenarios[0]->BaseList::locked, 1);
    EXPECT_EQ(db.scenarios[0]->fileTime, fileAge(demo("Scn.db").c_str()));
    EXPECT_TRUE(shown("warning").empty());
}

TEST_F(DatabaseFilesTest, AnObjectFileThatCannotBeWrittenIsSkippedAndNamedInTheInfo)
{
    programPreferences().oneFilePackaging = 0;
    fill();
    fs::create_directories(demo("Scn2.db"));
    EXPECT_EQ(saveDemo(), 1);
    EXPECT_TRUE(fs::is_directory(demo("Scn2.db")));
    EXPECT_EQ(fileBytes(demo("Scn.db")).substr(0, 7), "17\t490\n");
    EXPECT_EQ(shown("warning"), (std::vector<std::string>{"Info|\nScenario <Scn2> is read-only!"}));
    for (const fs::directory_entry& entry : fs::directory_iterator(dbs_.file("Demo")))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
}

TEST_F(DatabaseFilesTest, AContentsFileThatCannotBeReplacedIsReportedAndAnswers0)
{
    fill();
    fs::create_directories(demo("Demo.db"));
    EXPECT_EQ(saveDemo(), 0);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].rfind("Cannot Save|" + demo("Demo.db") + ": ", 0), 0u) << errors()[0];
    EXPECT_EQ(db.modified, 1);
}

TEST_F(DatabaseFilesTest, ASecondSaveMakesANumberedBackupWhenAsked)
{
    fill();
    for (auto [backup, name] : {std::pair{0, "NoBackup"}, {1, "Backup"}}) {
        programPreferences().autoBackup = backup;
        ASSERT_EQ(db.save(dbs_.path().c_str(), name), 1);
        std::string first = fileBytes(dbFile(name, std::string(name) + ".db"));
        db.scenarios[0]->desc.set(name, nullptr);
        ASSERT_EQ(db.save(dbs_.path().c_str(), name), 1);
        std::string backupFile = dbFile(name, std::string(name) + ".db.bak1");
        EXPECT_EQ(fs::exists(backupFile), backup == 1) << name;
        if (backup) {
            EXPECT_EQ(fileBytes(backupFile), first);
        }
        EXPECT_FALSE(fs::exists(dbFile(name, std::string(name) + ".db.bak2")));
    }
}

TEST_F(DatabaseFilesTest, NamesThatLeaveTheirFolderAreRefused)
{
    struct Case {
        const char* name;
        bool inside;
    } cases[] = {
        {"Demo", true},
        {"sub/Demo", true},
        {"odd name.v2", true},
        {"../Demo", false},
        {"sub/../../Demo", false},
        {"..\\Demo", false},
        {"/tmp/Demo", false},
        {"C:\\Demo", false},
        {"", false},
        {".", false},
        {"./.", false},
        {"sub/./Demo", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isInsideName(c.name) && !pathInside("/base", c.name).empty(), c.inside) << c.name;
        if (!c.inside && *c.name) {
            EXPECT_EQ(db.save(dbs_.path().c_str(), c.name), 0) << c.name;
            EXPECT_EQ(db.open(dbs_.path().c_str(), c.name), 0) << c.name;
            EXPECT_EQ(db.saveTemplate(c.name), 0) << c.name;
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dbs_.path()), fs::directory_iterator()), 0);
    EXPECT_FALSE(fs::exists(fs::path(dbs_.path()).parent_path() / "Demo"));
}

TEST_F(DatabaseFilesTest, AFolderOrNameThatDoesNotFitItsFieldIsRefusedNotCut)
{
    // "<parent>/Demo/Demo.opt" just fits the options' path field, "<parent>/Demo2/Demo2.opt" does not.
    std::string parent = dbs_.path() + "/" + std::string(240 - dbs_.path().size(), 'p');
    fs::create_directories(parent);
    addScenario("Neighbour");
    ASSERT_EQ(db.save(parent.c_str(), "Demo"), 1);
    const std::string neighbour = fileBytes(parent + "/Demo/Demo.db");
    reset();
    fill();
    struct Case {
        std::string dir;
        std::string name;
        const char* why;
    } cases[] = {
        {parent, "Demo2", "The path of the database folder <"},
        {dbs_.path(), std::string(80, 'n'), "The database name <"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        EXPECT_EQ(db.save(c.dir.c_str(), c.name.c_str()), 0);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors()[0].rfind("Cannot Save|" + std::string(c.why), 0), 0u) << errors()[0];
        EXPECT_EQ(db.open(c.dir.c_str(), c.name.c_str()), 0);
        ASSERT_EQ(errors().size(), 2u);
        EXPECT_EQ(errors()[1].rfind("Cannot Load|" + std::string(c.why), 0), 0u) << errors()[1];
        EXPECT_FALSE(fs::exists(c.dir + "/" + c.name));
        fill();
    }
    EXPECT_EQ(fileBytes(parent + "/Demo/Demo.db"), neighbour) << "the neighbouring database is untouched";
    EXPECT_EQ(std::distance(fs::directory_iterator(parent), fs::directory_iterator()), 1);
}

TEST_F(DatabaseFilesTest, NewNamesTurnBackslashesAndStoredOnesAreNotSavedAsFiles)
{
    EXPECT_STREQ(addScenario("Sales\\2024")->name, "Sales_2024");
    ScnRep* renamed = addScenario("Other");
    EXPECT_EQ(renamed->rename("Q1\\2025", 1), 1);
    EXPECT_STREQ(renamed->name, "Q1_2025");
    std::snprintf(renamed->name, sizeof renamed->name, "%s", "Stored\\Name");

    programPreferences().oneFilePackaging = 0;
    messages.messages.clear();
    EXPECT_EQ(saveDemo(), 0);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Cannot Save|Scenario <Stored\\Name>: a name holding '\\' cannot name its own file.\n"
                            "Rename it, or save as \"One File\"."}));
    EXPECT_FALSE(fs::exists(dbFile("Demo", ""))) << "nothing is written";

    programPreferences().oneFilePackaging = 1;
    ASSERT_EQ(saveDemo(), 1);
    ASSERT_EQ(openDemo(), 1);
    EXPECT_EQ(scenarioNames(), (std::vector<std::string>{"Sales_2024", "Stored\\Name"}))
        << "a stored name is read as it is";
}

TEST_F(DatabaseFilesTest, ACatalogFileThatCannotBeWrittenAnswers0AndKeepsTheChanges)
{
    for (const char* catalogFile : {"Demo.opt", "Demo.bdr"}) {
        fill();
        ASSERT_EQ(saveDemo(), 1);
        fs::remove(demo(catalogFile));
        fs::create_directories(demo(catalogFile));
        messages.messages.clear();
        db.modified = 1;
        EXPECT_EQ(saveDemo(), 0) << catalogFile;
        EXPECT_EQ(db.modified, 1) << catalogFile;
        EXPECT_EQ(errors().size(), 1u) << catalogFile;
        fs::remove_all(dbs_.file("Demo"));
        reset();
    }
}

TEST_F(DatabaseFilesTest, ASaveLeavesTheCatalogFilesThatHoldItsBytesAndWritesTheOthersAgain)
{
    fill();
    ASSERT_EQ(saveDemo(), 1);
    const std::vector<std::string> catalog = {"Demo.opt", "Demo.plg", "Demo.vld", "Demo.bdr"};
    std::map<std::string, std::string> saved;
    for (const std::string& file : catalog)
        saved[file] = fileBytes(demo(file));
    const auto inodeOf = [this](const std::string& file) {
        struct stat st {};
        return stat(demo(file).c_str(), &st) == 0 ? st.st_ino : 0;
    };
    // How a file is made to differ from what the save writes: the last byte other (same size),
    // a byte more, a byte less, or no file.
    const std::vector<std::pair<const char*, std::string (*)(std::string)>> changes = {
        {"other last byte", [](std::string bytes) { return bytes.back() ^= 1, bytes; }},
        {"longer", [](std::string bytes) { return bytes + "\n"; }},
        {"shorter", [](std::string bytes) { return bytes.substr(0, bytes.size() - 1); }},
        {"removed", nullptr},
    };
    for (const std::string& changed : catalog) {
        for (const auto& [what, change] : changes) {
            std::map<std::string, ino_t> before;
            for (const std::string& file : catalog)
                before[file] = inodeOf(file);
            if (change)
                writeBytes(demo(changed), change(saved[changed]));
            else
                fs::remove(demo(changed));
            ASSERT_EQ(saveDemo(), 1) << changed << ", " << what;
            for (const std::string& file : catalog) {
                EXPECT_EQ(fileBytes(demo(file)), saved[file]) << file << " after " << changed << ", " << what;
                if (file != changed)
                    EXPECT_EQ(inodeOf(file), before[file]) << file << " is left after " << changed << ", " << what;
            }
        }
    }
}

TEST_F(DatabaseFilesTest, AScenarioNamedOutOfTheFolderIsNotWritten)
{
    programPreferences().oneFilePackaging = 0;
    ScnRep* scenario = addScenario("Scn");
    std::snprintf(scenario->name, sizeof scenario->name, "%s", "../Escaped");
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_FALSE(fs::exists(dbs_.file("Escaped.db")));
    EXPECT_EQ(shown("warning"), (std::vector<std::string>{"Info|\nScenario <../Escaped> is read-only!"}));
}

TEST_F(DatabaseFilesTest, AScenarioFileNamedLikeAFileOfTheDatabaseIsRefusedAndNothingIsWritten)
{
    struct Case {
        std::vector<const char*> scenarios;
        const char* error;
    };
    const Case cases[] = {
        {{"Demo"}, "Cannot Save|the database <Demo> and the scenario <Demo> would both be saved as <Demo.db>."},
        {{"classes"}, "Cannot Save|the user classes and the scenario <classes> would both be saved as <classes.db>."},
        {{"Twin", "Twin"}, "Cannot Save|the scenario <Twin> and the scenario <Twin> would both be saved as <Twin.db>."},
    };
    for (const Case& c : cases) {
        programPreferences().oneFilePackaging = 0;
        reset();
        messages.messages.clear();
        for (const char* name : c.scenarios) {
            ScnRep* scenario = addScenario("Placeholder");
            std::snprintf(scenario->name, sizeof scenario->name, "%s", name);
        }
        EXPECT_EQ(saveDemo(), 0) << c.scenarios[0];
        EXPECT_EQ(errors(), (std::vector<std::string>{c.error}));
        EXPECT_FALSE(fs::exists(dbs_.file("Demo"))) << "nothing is written";

        programPreferences().oneFilePackaging = 1;
        EXPECT_EQ(saveDemo(), 1) << "one file holds any name";
        fs::remove_all(dbs_.file("Demo"));
    }
}

TEST_F(DatabaseFilesTest, APatternAndASchemaOfOneNameAreRefusedBeforeAnythingIsWritten)
{
    programPreferences().oneFilePackaging = 0;
    PatternRep* pattern = db.patterns.newPattern("Shared");
    pattern->newItem(FormPattern::kType, 10, 10, "Wedge");
    SqlDbRep* schema = db.sqlDbs.create("Shared");
    ASSERT_NE(schema, nullptr);
    EXPECT_STRNE(schema->name, "Shared") << "a schema takes no pattern's name";
    EXPECT_STRNE(db.patterns.newPattern(schema->name)->name, schema->name) << "nor a pattern a schema's";
    std::snprintf(schema->name, sizeof schema->name, "%s", "Shared");
    EXPECT_EQ(saveDemo(), 0);
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Cannot Save|the SQL schema <Shared> and the pattern <Shared> would both be saved as <Shared.ptn>."}));
    EXPECT_FALSE(fs::exists(dbs_.file("Demo")));

    std::snprintf(schema->name, sizeof schema->name, "%s", "Tables");
    ASSERT_EQ(saveDemo(), 1);
    EXPECT_EQ(fileBytes(demo("Shared.ptn")).substr(0, 7), "98\t490\n");
    ASSERT_EQ(openDemo(), 1);
    auto* read = static_cast<PatternRep*>(db.patterns.find("Shared", nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_NE(read->find(FormPattern::kType, "Wedge"), nullptr);
}

TEST_F(DatabaseFilesTest, RepeatedScenarioNamesOfAFileAreMadeFreeAndTheDatabaseSavesAndReopens)
{
    struct Case {
        const char* what;
        std::vector<const char*> names;
        const char* twice;   // the scenario whose file the contents names twice ("Multiple Files")
        std::vector<std::string> opened;
        const char* logged;
    };
    const Case cases[] = {
        {"repeated", {"Twin", "Twin", "Scn1"}, nullptr, {"Scn1", "Scn2", "Twin"},
         "The scenario <Twin> of the file is renamed <Scn2>"},
        {"one file named twice", {"Twin", "Other"}, "Twin", {"Scn1", "Twin"},
         "The scenario <Twin> of the file is renamed <Scn1>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        fs::remove_all(dbs_.file("Demo"));
        programPreferences().oneFilePackaging = c.twice ? 0 : 1;
        for (const char* name : c.names) {
            ScnRep* scenario = addScenario("Placeholder");
            std::snprintf(scenario->name, sizeof scenario->name, "%s", name);
        }
        ASSERT_EQ(saveDemo(), 1);
        if (c.twice) {
            std::string bytes = contents();
            bytes.replace(bytes.find("Other.db\n"), 8, std::string(c.twice) + ".db");
            writeBytes(demo("Demo.db"), bytes);
            fs::remove(demo("Other.db"));
        }
        reset();
        FILE* log = std::tmpfile();
        guiLog = log;
        ASSERT_EQ(openDemo(), 1);
        guiLog = nullptr;
        std::string logged = streamBytes(log);
        std::fclose(log);
        std::vector<std::string> names = scenarioNames();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.opened);
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;

        for (int oneFile : {0, 1}) {
            programPreferences().oneFilePackaging = oneFile;
            ASSERT_EQ(saveDemo(), 1) << oneFile;
            reset();
            ASSERT_EQ(openDemo(), 1) << oneFile;
            names = scenarioNames();
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, c.opened) << oneFile;
            EXPECT_EQ(db.saveRefusal(), nullptr) << oneFile;
        }
    }
}

TEST_F(DatabaseFilesTest, ASideFileWithDataOfAKindNotBuiltMakesTheDatabaseUnsaveable)
{
    struct Case {
        const char* file;
        const char* bytes;   // null: no file
        bool saveable;
    };
    const Case cases[] = {{"Scn.wnd", nullptr, true}, {"Scn.wnd", "", true}, {"Scn.wnd", "1\n", false},
                          {"Scn.rds", "1\n", false}, {"Other.msh", "1\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.bytes ? c.bytes : "(none)"));
        reset();
        fs::remove_all(dbs_.file("Demo"));
        addScenario("Scn");
        ASSERT_EQ(saveDemo(), 1);
        if (c.bytes)
            writeBytes(demo(c.file), c.bytes);
        reset();
        ASSERT_EQ(openDemo(), 1);
        EXPECT_EQ(db.saveRefusal() == nullptr, c.saveable);
    }
}

TEST_F(DatabaseFilesTest, AMissingClassPictureIsLookedForAndLoggedOncePerOpen)
{
    for (int i = 0; i < 5; ++i)
        db.classes.addEntityClass();
    ASSERT_EQ(saveDemo(), 1);
    for (int open = 0; open < 2; ++open) {
        reset();
        FILE* log = std::tmpfile();
        guiLog = log;
        ASSERT_EQ(openDemo(), 1);
        for (ClassDef* cls : db.classes.sections[ClassList::kEntity])
            cls->pointedBy(0, 0, 0);
        guiLog = nullptr;
        std::string logged = streamBytes(log);
        std::fclose(log);
        size_t lines = 0;
        for (size_t at = logged.find("classe.bmp"); at != std::string::npos; at = logged.find("classe.bmp", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << logged;
    }
}

TEST_F(DatabaseFilesTest, AMissingScenarioFileLeavesAnEmptyScenarioUnderItsName)
{
    programPreferences().oneFilePackaging = 0;
    addScenario("Lost");
    ASSERT_EQ(saveDemo(), 1);
    fs::remove(demo("Lost.db"));
    ASSERT_EQ(openDemo(), 1);
    EXPECT_EQ(scenarioNames(), (std::vector<std::string>{"Lost"}));
    EXPECT_EQ(db.saveRefusal(), nullptr);
}

TEST_F(DatabaseFilesTest, AGermanLocaleSavesTheSameBytesAsTheCLocale)
{
    fill();
    db.options.zoomSpeed = 12.5f;
    ASSERT_EQ(saveDemo(), 1);
    std::string inC = contents();
    std::string optionsInC = fileBytes(demo("Demo.opt"));
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    restoreCLocale();
    bool saved = saveDemo() == 1;
    bool opened = openDemo() == 1;
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(saved && opened);
    EXPECT_EQ(contents(), inC);
    EXPECT_EQ(fileBytes(demo("Demo.opt")), optionsInC);
    EXPECT_FLOAT_EQ(db.options.zoomSpeed, 12.5f);
    EXPECT_EQ(scenarioNames(), (std::vector<std::string>{"Scn", "Scn2"}));
}

} // namespace
