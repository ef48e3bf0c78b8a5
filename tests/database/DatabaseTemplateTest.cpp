/*
 * Saves and applies templates, and writes the runtime copy, on the global database. A template is
 * a folder of files named after it; the tests save one from a prepared database, clear, create
 * from it, and compare options, contents and the recorded template name. They work in the
 * fixture's copy of the template folder, so overwriting or deleting there leaves the staged
 * originals alone, which two tests read to hold the shipped templates to what the code writes and
 * opens today.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Files.h"
#include "core/Str.h"
#include "database/ClassDef.h"
#include "database/CodeItem.h"
#include "viewers/ViewerList.h"
#include "DatabaseFixture.h"
#include "tests/database/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class DatabaseTemplateTest : public DatabaseTest {
protected:
    std::string templateFile(const char* name, const std::string& file) const
    {
        return data_.file("Template/") + name + "/" + file;
    }
    std::set<std::string> filesOf(const char* name) const
    {
        // A set, because a directory is listed in no fixed order: the result compares equal to a
        // list of expected names however they come.
        std::set<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(data_.file("Template/") + name))
            files.insert(entry.path().filename().string());
        return files;
    }
    // A template name with options that tell it apart.
    void saveMarked(const char* name)
    {
        // The name goes into the options as a mark. It is emptied again after the clear, so a test
        // that later finds it in simName knows that it was read from the template.
        db.options.setDbName(name);
        ASSERT_EQ(db.saveTemplate(name), 1);
        db.clear();
        db.options.setDbName("");
    }
};

TEST_F(DatabaseTemplateTest, SavingATemplateTwiceLeavesOneFolderAndMarksTheDatabaseOnce)
{
    db.classes.addEntityClass();
    // Cleared after the class is added, so that the 1 expected below is the work of
    // saveTemplate(), which records a new template name.
    db.modified = 0;
    ASSERT_EQ(db.saveTemplate("Demo"), 1);
    EXPECT_STREQ(db.templateName, "Demo");
    EXPECT_EQ(db.modified, 1);
    std::set<std::string> files = {"Demo.opt", "Demo.plg", "Demo.vld", "Demo.bdr", "Demo.db"};
    EXPECT_EQ(filesOf("Demo"), files);
    std::string first = fileBytes(templateFile("Demo", "Demo.db"));
    EXPECT_EQ(first.substr(0, 7), "490\n-1\n");

    // Demo is the recorded name already, so this save changes nothing in the database: modified
    // must stay 0 and the contents file must match byte for byte.
    db.modified = 0;
    ASSERT_EQ(db.saveTemplate("Demo"), 1);
    EXPECT_EQ(db.modified, 0);
    EXPECT_EQ(filesOf("Demo"), files);
    EXPECT_EQ(fileBytes(templateFile("Demo", "Demo.db")), first);
    int demos = 0;
    // rfind at position 0 tests for a prefix, so a leftover such as a folder "Demo.old" would be
    // counted too and make the sum 2.
    for (const fs::directory_entry& entry : fs::directory_iterator(data_.file("Template")))
        demos += entry.path().filename().string().rfind("Demo", 0) == 0;
    EXPECT_EQ(demos, 1);
}

TEST_F(DatabaseTemplateTest, ATemplateGivesBackItsDefinitionsAndItsName)
{
    ClassDef* cls = db.classes.addEntityClass();
    cls->code.code[BaseCode::kMethods].set("int fromTemplate;\n", nullptr);
    // Added only to be missing later: the template must bring back the class and the catalog
    // setting but no scenario.
    addScenario("NotInTemplates");
    db.setSingleCatalog(true);
    saveMarked("Demo");

    db.createFromTemplate("Demo");
    EXPECT_EQ(db.saveRefusal(), nullptr);
    EXPECT_STREQ(db.templateName, "Demo");
    EXPECT_STREQ(db.options.simName, "Demo");
    EXPECT_EQ(db.singleCatalog, 1);
    EXPECT_EQ(db.scenarios.nbElem(), 0);
    // The added class is the second entry, after one that the section has besides it. The count is
    // asserted first, as index 1 is read next.
    ASSERT_EQ(db.classes.sections[ClassList::kEntity].nbElem(), 2);
    EXPECT_STREQ(db.classes.sections[ClassList::kEntity][1]->code.code[BaseCode::kMethods].text, "int fromTemplate;\n");
}

TEST_F(DatabaseTemplateTest, BlankStandsForNoTemplateAndIsNeverRecorded)
{
    // Replaces Blank in the test's copy with a marked one. "No_Template!" must then show the same
    // mark, which proves that it reads the Blank folder, while templateName stays empty for both.
    saveMarked("Blank");
    for (const char* name : {"No_Template!", "Blank"}) {
        db.clear();
        db.createFromTemplate(name);
        EXPECT_STREQ(db.options.simName, "Blank") << name;
        EXPECT_STREQ(db.templateName, "") << name;
    }
}

TEST_F(DatabaseTemplateTest, ATemplateWithoutItsContentsFileStillGivesItsOptions)
{
    saveMarked("Half");
    // Only the contents file goes; the options file stays and still supplies simName. The
    // template's name is not recorded in that case.
    fs::remove(templateFile("Half", "Half.db"));
    db.createFromTemplate("Half");
    EXPECT_STREQ(db.options.simName, "Half");
    EXPECT_STREQ(db.templateName, "");
}

TEST_F(DatabaseTemplateTest, TemplateListsNeedATemplateAndTheirListFile)
{
    // Without a template both types answer 0. With Demo recorded, 14 and 17 answer 1 only once
    // their list file exists, whereas 99 answers 1 with no file written for it.
    EXPECT_EQ(db.templateList(14), 0) << "no template";
    EXPECT_EQ(db.templateList(99), 0);
    ASSERT_EQ(db.saveTemplate("Demo"), 1);
    struct Case {
        int type;
        const char* listFile;
    } cases[] = {{14, "entity.lst"}, {17, "scenario.lst"}};
    for (const Case& c : cases) {
        EXPECT_EQ(db.templateList(c.type), 0) << c.listFile;
        writeBytes(templateFile("Demo", c.listFile), "Tank\n");
        EXPECT_EQ(db.templateList(c.type), 1) << c.listFile;
    }
    EXPECT_EQ(db.templateList(99), 1);
}

TEST_F(DatabaseTemplateTest, ATemplateNameWhoseFolderIsGoneIsDroppedOnOpen)
{
    // The template is saved before the database, so that its name is stored with it. The first
    // open shows that the name comes back while the folder exists; the second, after the removal,
    // that it is dropped.
    ASSERT_EQ(db.saveTemplate("Gone"), 1);
    addScenario("Scn");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_STREQ(db.templateName, "Gone");
    fs::remove_all(data_.file("Template/Gone"));
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_STREQ(db.templateName, "");
}

// Blank is the template of an empty database with the Console that the check before
// generation adds on its Yes; Basic holds besides the components that the check asks for once
// there are entities, as its Yes adds them.
TEST_F(DatabaseTemplateTest, TheShippedTemplatesAreTheTemplatesOfAnEmptyDatabase)
{
    // The entry id counter and the STANAG 4586 tag start at random; the shipped templates hold 0.
    db.networks.hla.entryIdCounter = 0;
    db.networks.stanag.tag = 0;
    // Two scripted answers for the two checks below: after the first the check still returns its
    // message, after the second it has added the viewer and returns nullptr.
    messages.script({{0, 0}, {1, 0}});
    ASSERT_STREQ(db.viewers.checkErrors(), "Create a Viewer First!\nCannot continue.");
    ASSERT_EQ(db.viewers.checkErrors(), nullptr);
    // The installation ships no console display: a source path would fail the check on every
    // machine.
    ViewerRep* console = static_cast<ViewerRep*>(db.viewers.members[0]);
    console->viewer->sourceFile[0] = '\0';
    ASSERT_EQ(db.saveTemplate("Fresh"), 1);
    const std::string fresh = fileBytes(templateFile("Fresh", "Fresh.db"));
    int draw = 0;
    // Replaces the random source with a fixed sequence, as the saved bytes are compared. Calls 0
    // to 3 give 0, 0, 200, 0 and call 4 starts over with 0, so the third of each four gives 200.
    db.models.random = [&draw] { return (draw++ % 4 == 2) ? 200 : 0; };
    ASSERT_EQ(db.models.addItem("Dynamic", 18, "Export", "export.h", "brindlex_sim.lib"), 1);
    ASSERT_EQ(db.models.addItem("Dynamic", 18, "BasicDyn", "basic_dyn.h", "brindlex_sim.lib"), 1);
    // Saved on top of the state behind Fresh, so the two expected files differ by the components
    // just added.
    ASSERT_EQ(db.saveTemplate("Required"), 1);
    const std::string required = fileBytes(templateFile("Required", "Required.db"));
    db.clear();
    for (const auto& [name, expected] : {std::pair<const char*, const std::string&>{"Blank", fresh}, {"Basic", required}}) {
        // Read from the staged folder, while createFromTemplate() below uses the copy that the
        // fixture made of it.
        std::string shipped = stagedPath() + "/Data/Template/" + name + "/" + name + ".db";
        EXPECT_EQ(fileBytes(shipped), expected) << name;
        db.clear();
        db.createFromTemplate(name);
        EXPECT_EQ(db.saveRefusal(), nullptr) << name;
        ASSERT_EQ(db.viewers.members.nbElem(), 1) << name;
        EXPECT_TRUE(db.viewers.isConsole()) << name;
        EXPECT_EQ(db.viewers.checkErrors(), nullptr) << name;
        // The fixture's symbol files are empty, so messages that begin with "Entity " are accepted
        // here; another beginning fails the test.
        for (const std::string& error : shown("error"))
            EXPECT_EQ(error.rfind("Entity ", 0), 0u) << "only the symbol sets of the installation may be missing: " << error;
    }
    EXPECT_EQ(fileBytes(stagedPath() + "/Data/Template/templates.lst"), "Basic\n");
}

TEST_F(DatabaseTemplateTest, TheShippedTemplatesFindTheSymbolSetsOfTheDataFolder)
{
    setenv("BRINDLEX_DATA", stagedPath("/Data").c_str(), 1);
    // Goes with each change of BRINDLEX_DATA, as in the fixture, so that strings kept from the
    // former folder are not used on.
    freeGlobalStrings();
    for (const char* name : {"Blank", "Basic"}) {
        db.clear();
        db.createFromTemplate(name);
        EXPECT_EQ(shown("error"), std::vector<std::string>{}) << name;
    }
    // Points back to the test's own folder before the fixture's TearDown() resets the database.
    setenv("BRINDLEX_DATA", data_.path().c_str(), 1);
    freeGlobalStrings();
}

TEST_F(DatabaseTemplateTest, TheRuntimeCopyHoldsTheOptionsAndTheContentsWithoutCode)
{
    ScnRep* scenario = addScenario("Scn");
    // This text and the code below are marks to search for: neither may turn up in the copy.
    scenario->desc.set("A description the simulation never reads", nullptr);
    db.classes.addEntityClass()->code.code[BaseCode::kMethods].set("int secret = 42;\n", nullptr);
    std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", dbs_.path().c_str());
    db.options.setDbName("Sim");

    ASSERT_EQ(db.saveRT(db.options.simPath, db.options.simName), 1);
    EXPECT_FALSE(runtimeCopy);
    std::string copy = fileBytes(dbs_.file("Sim.rt"));
    std::string options = written([&](FILE* f) { db.options.writeTo(f); });
    // The flag is global and changes what the writers put out. Options are written with it clear,
    // contents and side records with it set, and the copy must equal the three in that order.
    runtimeCopy = true;
    std::string contents = written([&](FILE* f) { db.writeContents(f, nullptr); });
    // The scenario's features (the count of its managers: none), meshes, winds (with their
    // version) and roads follow, appended by their managers, then the HMI's part: no sprite
    // manager holds sprites.
    std::string sideRecords = written([&](FILE* f) {
        std::fputs("0\n", f);
        scenario->meshes.save(f);
        std::fputs("490\n", f);
        scenario->winds.save(f);
        scenario->roads.save(f);
        std::fputs("0\n", f);
    });
    // Cleared before the contents are written once more, which must now include the code.
    runtimeCopy = false;
    EXPECT_EQ(copy, options + contents + sideRecords);
    EXPECT_EQ(contents.substr(0, 6), "490\n1\n") << "every object inline";
    EXPECT_EQ(copy.find("secret"), std::string::npos);
    EXPECT_EQ(copy.find("description"), std::string::npos);
    std::string withCode = written([&](FILE* f) { db.writeContents(f, nullptr); });
    EXPECT_NE(withCode.find("int secret = 42;"), std::string::npos) << "the flag is clear afterwards";
}

TEST_F(DatabaseTemplateTest, ARuntimeCopyThatCannotBeWrittenAnswers0WithTheFlagClear)
{
    // A missing folder and an empty path both have to fail, and the flag must be clear after a
    // failure as after a success.
    for (const char* dir : {"/nonexistent/folder", ""}) {
        EXPECT_EQ(db.saveRT(dir, "Sim"), 0) << dir;
        EXPECT_FALSE(runtimeCopy);
    }
    // A name that leads out of the folder is refused: "../Sim" would put Sim.rt beside the
    // database folder, where the next line looks for it.
    EXPECT_EQ(db.saveRT(dbs_.path().c_str(), "../Sim"), 0);
    EXPECT_FALSE(fs::exists(fs::path(dbs_.path()).parent_path() / "Sim.rt"));
}

} // namespace
