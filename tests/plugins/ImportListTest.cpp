#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "PluginFolder.h"
#include "PluginTexts.h"
#include "TestPaths.h"
#include "TextPane.h"
#include "core/MessageRecorder.h"
#include "plugins/ImportList.h"
#include "plugins/ImportRecord.h"
#include "plugins/PluginHandles.h"
#include "tests/database/TestSupport.h"

namespace {

// An import folder of the test's own with the example importers, named by the preferences for
// the test's time, with the GUI log open; the importers record their calls into a file there.
class ImportListTest : public ::testing::Test {
protected:
    ImportListTest()
    {
        for (const char* file : {"test_import.so", "noexport.so", "noimport.so"})
            std::filesystem::copy_file(testPath("TEST_IMPORTERS", std::string("/") + file), folder_.file(file));
    }
    ~ImportListTest() override { startingUp = startingUp_; }
    void list(const std::string& bytes, const char* file = "import.lst") const { writeBytes(path(file), bytes); }
    std::string path(const char* file) const { return folder_.file(file); }

    TempDir folder_;
    std::string recordFile_ = folder_.file("calls.txt");
    EnvironmentValue recordName_{"BRX_PLUGIN_RECORD", recordFile_};
    PluginFolder importFolder_{folder_.path(), &Preferences::importPath};
    int startingUp_ = std::exchange(startingUp, 0);
    MessageRecorder messages;
    GuiLogCapture log;
    TextPane pane;
    AttachedPane attached{pane};
    ImportList importers;
};

struct ListRow {
    const char* what;
    std::string lst;
    std::string user;                   // import_user.lst, "" for none
    std::vector<std::string> importers;  // "name dll askFile status import export clean" (1 bound)
    std::vector<std::string> errors;    // "title|text", "@" standing for the folder
    int loadErrors;
};

std::string importerText(const Importer& importer)
{
    return std::string(importer.name) + " " + importer.dllName + " " + std::to_string(importer.askFile) + " "
           + std::to_string(importer.status) + " " + std::to_string(importer.importCall != nullptr)
           + std::to_string(importer.exportCall != nullptr) + std::to_string(importer.cleanCall != nullptr);
}

std::vector<std::string> withFolder(std::vector<std::string> texts, const std::string& folder)
{
    for (std::string& text : texts)
        if (const std::size_t at = text.find('@'); at != std::string::npos)
            text.replace(at, 1, folder);
    return texts;
}

// Hand-made lists read into an empty list: the importers kept, the dialogs shown and the
// statuses summed.
TEST_F(ImportListTest, ListFilesKeepTheImportersThatLoadAndNameWhatDoesNot)
{
    const std::string longName(80, 'n');
    const std::string all = "\tImport\tExport\tClean\ttest_import.so";
    const std::vector<ListRow> rows = {
        {"version 2, six columns", "2\n1\tcsv" + all + "\n", "", {"csv test_import.so 0 0 111"}, {}, 0},
        {"version 2, seven columns", "2\n1\tcsv" + all + "\t1\n", "", {},
         {"Importer|Error line 1 in file: @/import.lst\n"}, 0},
        {"version 3, six columns", "3\n1\tcsv" + all + "\n", "", {},
         {"Importer|Error line 1 in file: @/import.lst\n"}, 0},
        {"version 3 asks for a file", "3\n1\tcsv" + all + "\t1\n", "", {"csv test_import.so 1 0 111"}, {}, 0},
        {"\"0\" loads nothing, \"00\" and any text enable",
         "2\n0\tnone\tImport\tExport\tClean\tmissing.so\n00\ta" + all + "\nyes\tb" + all + "\n", "",
         {"a test_import.so 0 0 111", "b test_import.so 0 0 111"}, {}, 0},
        {"NULL and null declare no call", "2\n1\tcsv\tImport\tNULL\tnull\ttest_import.so\n", "",
         {"csv test_import.so 0 0 100"}, {}, 0},
        {"comments, empty lines and tab runs count",
         "2\n// a comment\n\n  // indented\r\n1\t\t csv\t Import\tExport\t\tClean\t test_import.dll\r\n", "",
         {"csv test_import.dll 0 0 111"}, {}, 0},
        {"without the import call", "2\n1\tbad\tImport\tExport\tClean\tnoimport.so\n", "", {},
         {"Importers|Problem with noimport.so\nCheck function names"}, 0},
        {"without the export call", "2\n1\tpartial\tImport\tExport\tClean\tnoexport.so\n", "",
         {"partial noexport.so 0 4 101"}, {}, 4},
        {"a library that is not there", "2\n1\tgone\tImport\tExport\tClean\tmissing.so\n", "", {},
         {"Importers|missing.so could not be loaded\nCheck Importers list",
          "Importers|Problem with missing.so\nCheck function names"}, 0},
        {"a name longer than its field", "2\n1\t" + longName + all + "\n", "", {},
         {"Importer|Error line 1 in file: @/import.lst\n"}, 0},
        {"the user's list follows", "2\n1\tcsv" + all + "\n", "3\n1\tCSV" + all + "\t0\n",
         {"csv test_import.so 0 0 111", "CSV test_import.so 0 0 111"}, {}, 0},
        {"no list files", "", "", {}, {}, 0},
    };
    for (const ListRow& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(path("import.lst"));
        std::filesystem::remove(path("import_user.lst"));
        if (!row.lst.empty())
            list(row.lst);
        if (!row.user.empty())
            list(row.user, "import_user.lst");
        messages.messages.clear();
        EXPECT_EQ(importers.readLists(), !row.lst.empty() + !row.user.empty());
        std::vector<std::string> kept;
        for (const auto& importer : importers.importers)
            kept.push_back(importerText(*importer));
        EXPECT_EQ(kept, row.importers);
        std::vector<std::string> shown = messages.shown("error");
        for (const std::string& warning : messages.shown("warning"))
            shown.insert(shown.begin(), warning);
        EXPECT_EQ(shown, withFolder(row.errors, folder_.path()));
        for (const MessageRecorder::Message& message : messages.messages)
            EXPECT_TRUE(message.modal);
        EXPECT_EQ(importers.loadErrors(), row.loadErrors);
    }
    EXPECT_TRUE(pane.tabsVisible());
    const std::string text = log.text();
    EXPECT_NE(text.find("Cannot find Call<Import> in ImportList: " + path("noimport.so") + "\n"), std::string::npos);
    EXPECT_NE(text.find("Cannot find Call<Export> in ExportList: " + path("noexport.so") + "\n"), std::string::npos);
    EXPECT_NE(text.find("Cannot find Plugin: " + path("missing.so") + "\n"), std::string::npos);
}

// A library that does not load is named with the loader's text; one without a file part is
// refused before anything is looked up.
TEST_F(ImportListTest, ALibraryThatDoesNotLoadIsDroppedWithTheLoadersText)
{
    writeBytes(path("broken.so"), "not a shared object\n");
    list("2\n1\tbroken\tImport\tExport\tClean\tbroken.so\n1\tnofile\tImport\tExport\tClean\tsub/\n");
    importers.readLists();
    EXPECT_TRUE(importers.importers.empty());
    const std::string text = log.text();
    EXPECT_NE(text.find("::LoadLibrary(" + path("broken.so") + ") fails with error: " + dlopenError(path("broken.so"))),
              std::string::npos);
    EXPECT_NE(text.find("No filename found: sub/\n"), std::string::npos);
    EXPECT_EQ(messages.shown("error"), (std::vector<std::string>{"Importers|Problem with broken.so\nCheck function names",
                                                                "Importers|Problem with sub/\nCheck function names"}));
}

// find ignores the letter case; the calls reach the library with the record, a missing call
// answers 0 and calls nothing.
TEST_F(ImportListTest, TheImporterIsFoundInAnyCaseAndCalledWithTheRecord)
{
    list("2\n1\tstk\tImport\tExport\tNULL\ttest_import.so\n1\tstk\tImport\tNULL\tClean\ttest_import.so\n");
    importers.readLists();
    ASSERT_EQ(importers.importers.size(), 2u);
    Importer* found = importers.find("STK");
    EXPECT_EQ(found, importers.importers[0].get());
    EXPECT_EQ(importers.find("other"), nullptr);
    ImportRecord record;
    record.setFile("/data/in.csv");
    int context = 0;
    EXPECT_EQ(found->callImport(&context, record.data()), 0);
    EXPECT_EQ(record.text(), "Done /data/in.csv");
    EXPECT_EQ(found->callClean(1, record.data()), 0);
    EXPECT_EQ(importers.importers[1]->callExport(&context, record.data()), 0);
    EXPECT_EQ(recordLines(recordFile_), (std::vector<std::string>{"Import scenario /data/in.csv 0 0"}));
}

// The record's fields at the offsets the plug-ins read them at; texts bounded by their fields.
TEST(ImportRecordTest, FieldsLieAtTheirOffsetsAndTextsStayInsideThem)
{
    ImportRecord record;
    record.setStatus(-7);
    record.setTranslator(0x01020304u);
    record.setObject(9);
    const unsigned char* bytes = record.data();
    const struct {
        std::size_t offset;
        int32_t value;
    } words[] = {{384, -7}, {392, 0x01020304}, {396, 9}, {388, 0}};
    for (const auto& word : words) {
        int32_t value;
        std::memcpy(&value, bytes + word.offset, sizeof value);
        EXPECT_EQ(value, word.value) << word.offset;
    }
    const std::string longText(200, 't');
    record.setText(longText.c_str());
    EXPECT_EQ(record.text(), std::string(127, 't'));
    std::memcpy(record.data(), longText.c_str(), longText.size());
    EXPECT_EQ(record.text(), std::string(128, 't').substr(0, 127)) << "read up to the field's end only";
    record.endText();
    EXPECT_EQ(record.data()[127], 0);
    const std::string longPath(300, 'p');
    EXPECT_FALSE(record.setFile(longPath));
    EXPECT_EQ(record.file(), std::string(255, 'p'));
    EXPECT_EQ(record.status(), -7) << "the file field keeps to its bytes";
    EXPECT_TRUE(record.setFile(std::string(255, 'q')));
}

// A handle stands for its object of its kind only, the same one each time, and finds nothing
// once removed.
TEST(PluginHandlesTest, AHandleFindsItsObjectOfItsKindOnly)
{
    PluginHandles table;
    int first = 0;
    int second = 0;
    const uint32_t handle = table.handleOf(&first, 1);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(table.handleOf(&first, 1), handle);
    EXPECT_EQ(table.find(handle, 1), &first);
    EXPECT_EQ(table.find(handle, 2), nullptr);
    EXPECT_EQ(table.find(0, 1), nullptr);
    EXPECT_EQ(table.find(handle + 7, 1), nullptr);
    const uint32_t other = table.handleOf(&second, 2);
    EXPECT_NE(other, handle);
    table.remove(handle);
    EXPECT_EQ(table.find(handle, 1), nullptr);
    EXPECT_EQ(table.find(other, 2), &second);
}

} // namespace
