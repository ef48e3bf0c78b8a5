/*
 * Reads definition files into a manager and checks the definitions, fields, name table and
 * messages that result. Two formats go through the one importFile: text files, which must match
 * the manager's edition, and XML message sets, which are read whatever that edition is and write a
 * name table for the edition they name. Questions the import asks are answered by messages.script,
 * which therefore has to be called before the import. What was shown to the user is then read back
 * through shown, the log capture or the text window recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/TextWindow.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsgList.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"

namespace {

// The texts of the text windows shown while it is installed.
class TextWindowRecorder {
public:
    // The initialiser installs the recorder and keeps the window set before, which the destructor
    // puts back. The list outlives the object, so it is cleared for each new recorder.
    TextWindowRecorder() : previous_(installTextWindow(&record)) { shown().clear(); }
    ~TextWindowRecorder() { installTextWindow(previous_); }
    // A copy would put the earlier window back a second time when destroyed.
    TextWindowRecorder(const TextWindowRecorder&) = delete;
    TextWindowRecorder& operator=(const TextWindowRecorder&) = delete;

    // Static because the installed function is a plain one, with no object to store the texts in.
    static std::vector<std::string>& shown()
    {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    static void record(const char* text) { shown().push_back(text); }
    TextWindow previous_;
};

// Definition files read into the definitions of an edition-3 manager.
class StanagImportTest : public DatabaseTest {
protected:
    StanagImportTest() { manager.link.edition = 3; }

    static std::string stanagFixture(const char* name)
    {
        return fixturePath() + "/interop/stanag4586/" + name;
    }
    // For a text file the result is the number of definitions made, or 0 when the import is
    // refused or stops. For an XML set it is 0 even when definitions were made, so those tests
    // look at the list.
    int import(const char* name) { return defs().importFile(stanagFixture(name).c_str()); }
    StnDefList& defs() { return manager.defs; }
    StnDef& def(int index) { return *static_cast<StnDef*>(defs().defs[index]); }
    // Throws instead of returning null because a reference needs an object; GoogleTest reports the
    // exception as a failure of the running test.
    StnDef& defNamed(const char* name)
    {
        auto* found = static_cast<StnDef*>(defs().find(name, nullptr));
        if (!found)
            throw std::runtime_error(std::string("no definition ") + name);
        return *found;
    }
    std::vector<std::string> defNames()
    {
        std::vector<std::string> names;
        for (BaseObj* member : defs().defs)
            names.push_back(member->name);
        return names;
    }
    std::vector<std::string> msgNames()
    {
        std::vector<std::string> names;
        for (const StnName& entry : defs().msgNames)
            names.push_back(std::to_string(entry.value) + " " + entry.name);
        return names;
    }
    std::string nameTable(int edition)
    {
        return data_.file("data/4586/ed" + std::to_string(edition) + "/message_names.def");
    }

    // Separate from the manager inside the database. GoogleTest builds a new fixture for each
    // test, so list and edition start afresh.
    StnMsgList manager;
};

TEST_F(StanagImportTest, ATextFileOfTheManagersEditionMakesItsDefinitionsInAColumn)
{
    EXPECT_EQ(import("messages_ed3.def"), 3);
    ASSERT_EQ(defNames(), (std::vector<std::string>{"VehicleId", "Position", "Status"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(def(i).x, 100);
        EXPECT_EQ(def(i).y, 100 + 80 * i);
    }
    EXPECT_EQ(def(0).msgType, 20);
    EXPECT_EQ(def(1).msgType, 1002);
    ASSERT_EQ(def(0).fields.size(), 2u);
    EXPECT_STREQ(def(0).fields[0].name, "vehicleId");
    EXPECT_EQ(def(0).fields[0].description, "the vehicle");
    EXPECT_EQ(def(1).fields.size(), 2u);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(StanagImportTest, ATextFileOfAnotherTypeOrEditionIsRefusedAndMakesNothing)
{
    const struct {
        const char* file;
        const char* shown;
    } cases[] = {
        {"messages_ed2.def", "Cannot Import|Definition Edition is 2\nCurrent Edition is 3"},
        {"pdus_ed3.def", "Cannot Import|File type is not supported!"},
    };
    for (const auto& row : cases) {
        // Cleared so that the box expected below comes from this row's import alone.
        messages.messages.clear();
        EXPECT_EQ(import(row.file), 0) << row.file;
        EXPECT_EQ(shown("error"), std::vector<std::string>{row.shown}) << row.file;
        EXPECT_EQ(defs().defs.nbElem(), 0) << row.file;
    }
}

// Definitions are added while the file is read and are not rolled back. The result is 0, yet
// VehicleId stays, and so does Broken, which the count of 2 in the message includes.
TEST_F(StanagImportTest, AClassWithoutArgumentsStopsTheTextImportAndKeepsWhatWasMade)
{
    EXPECT_EQ(import("no_args.def"), 0);
    EXPECT_EQ(defNames(), (std::vector<std::string>{"VehicleId", "Broken"}));
    ASSERT_EQ(def(0).fields.size(), 1u);
    const std::vector<std::string> errors = shown("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken has no args block\n2 Definitions imported"), std::string::npos) << errors[0];
}

// An unknown type does not stop the import: blob becomes type 3 with size 4 and is logged. For
// count the type text ends where the comment starts, so the type is still found and "// count"
// becomes the description.
TEST_F(StanagImportTest, TextTypesMapByTheFirstRowTheyHold)
{
    GuiLogCapture log;
    ASSERT_EQ(import("types.def"), 1);
    const struct {
        const char* name;
        int type;
        int size;
        int isUnsigned;
        const char* description;
    } rows[] = {
        {"wide", 6, 2, 1, ""},    {"huge", 12, 8, 0, ""},      {"label", 13, 12, 0, ""},
        {"small", 5, 1, 0, ""},   {"count", 2, 4, 0, "// count"}, {"blob", 3, 4, 0, ""},
    };
    const StnDef& types = def(0);
    ASSERT_EQ(types.fields.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const StnField& field = types.fields[i];
        EXPECT_STREQ(field.name, rows[i].name);
        EXPECT_EQ(field.type, rows[i].type) << rows[i].name;
        EXPECT_EQ(field.size, rows[i].size) << rows[i].name;
        EXPECT_EQ(field.isUnsigned, rows[i].isUnsigned) << rows[i].name;
        EXPECT_EQ(field.description, rows[i].description) << rows[i].name;
    }
    EXPECT_NE(log.text().find("4586 Importer: Cannot find type<blob> for <blob>\n"), std::string::npos) << log.text();
    EXPECT_EQ(log.text().find("for <count>"), std::string::npos) << "the type text is cut before the comment";
}

TEST_F(StanagImportTest, OtherExtensionsImportNothing)
{
    EXPECT_EQ(defs().importFile(stanagFixture("SOURCES.md").c_str()), 0);
    EXPECT_EQ(defs().importFile("/no/such/file.xml"), 0);
    EXPECT_EQ(defs().importFile("/no/such/file.def"), 0);
    EXPECT_EQ(defs().defs.nbElem(), 0);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(StanagImportTest, MsgSet3FieldTypesMapByTypeAndLength)
{
    // This set has errors, so the import asks whether to show them; the 0 answers no.
    messages.script({{0, 0}});
    EXPECT_EQ(import("field_types_ed3.xml"), 0);
    // The length picks the type and the sign is kept apart: presence and altitude are both type 7
    // with 3 bytes and differ only in isUnsigned. A length without a type of its own, as the 6 of
    // odd, falls back to type 3 but keeps its size.
    const StnDef& types = defNamed("Field_Types");
    const struct {
        const char* name;
        int type;
        int size;
        int isUnsigned;
    } rows[] = {
        {"stamp2", 4, 8, 1},   {"stamp3", 9, 5, 1},   {"presence", 7, 3, 1}, {"id", 2, 4, 0},
        {"mode", 1, 2, 1},     {"flags", 2, 4, 1},    {"bits", 9, 5, 1},     {"counter", 12, 8, 1},
        {"label", 13, 12, 1},  {"note", 13, 20, 1},   {"speed", 4, 8, 0},    {"altitude", 7, 3, 0},
        {"address", 8, 4, 1},  {"sign", 0, 1, 0},     {"parts", 0, 1, 1},    {"data", 13, 100, 0},
        {"choice", 6, 2, 1},   {"list", 3, 2, 0},     {"odd", 3, 6, 1},
    };
    ASSERT_EQ(types.fields.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const StnField& field = types.fields[i];
        EXPECT_STREQ(field.name, rows[i].name);
        EXPECT_EQ(field.type, rows[i].type) << rows[i].name;
        EXPECT_EQ(field.size, rows[i].size) << rows[i].name;
        EXPECT_EQ(field.isUnsigned, rows[i].isUnsigned) << rows[i].name;
    }
    // The conditional field takes the attributes of its ifTrue line, not those after "</fields>".
    EXPECT_EQ(types.fields[16].description, "when set");
    EXPECT_EQ(types.fields[7].description, "A counter");
    EXPECT_STREQ(types.fields[4].defaultValue, "5");
    EXPECT_EQ(types.fields[10].scale, 0.5f);
    EXPECT_EQ(types.fields[10].minimum, -10.0f);
    EXPECT_EQ(types.fields[10].maximum, 10.5f);
    // An unsupported field type marks the field itself; an undefined size, as in odd, is reported
    // without marking it.
    EXPECT_EQ(types.fields[17].errorMark, 1);
    EXPECT_EQ(types.fields[18].errorMark, 0);
}

TEST_F(StanagImportTest, MsgSet3MessagesTakeTheirAttributesAndLevels)
{
    messages.script({{0, 0}});
    import("field_types_ed3.xml");
    const StnDef& types = defNamed("Field_Types");
    EXPECT_EQ(types.msgType, 2001);
    EXPECT_EQ(types.maxLatency, 50);
    EXPECT_STREQ(types.source, "VSM");
    EXPECT_EQ(types.pushPull, 1);
    EXPECT_EQ(std::vector<int>(types.loi, types.loi + 4), (std::vector<int>{1, 3, 2, 2}));
    // A message set is laid out from (50, 50) with x growing by 150, unlike the column that a text
    // file makes.
    EXPECT_EQ(types.x, 50);
    EXPECT_EQ(types.y, 50);
    const StnDef& other = defNamed("Long_Source");
    EXPECT_EQ(other.pushPull, 2);
    EXPECT_STREQ(other.source, "VEHICLE");
    EXPECT_EQ(other.x, 200);
    EXPECT_EQ(std::vector<int>(other.loi, other.loi + 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(msgNames(), (std::vector<std::string>{"2001 Field_Types", "2002 Long_Source"}));
}

// The plain LOI2 attribute decides if its value is known, so "no" gives 0 in spite of the
// ControlOnly after it. "maybe" is not known, so the search goes on and ControlOnly gives 1.
// MonitorOnly gives 2 and ControlAndMonitor 3, and "YES" counts as "yes". An attribute of another
// level, LOI3 here, is passed over and leaves 0.
TEST_F(StanagImportTest, ReadLoiTakesTheFirstAttributeThatApplies)
{
    const struct {
        const char* line;
        int level;
    } rows[] = {
        {"<LOI LOI2=\"no\" LOI2ControlOnly=\"yes\"/>", 0},
        {"<LOI LOI2=\"Optional\"/>", 2},
        {"<LOI LOI2=\"maybe\" LOI2ControlOnly=\"yes\"/>", 1},
        {"<LOI LOI2MonitorOnly=\"YES\"/>", 2},
        {"<LOI LOI2ControlAndMonitor=\"yes\"/>", 3},
        {"<LOI LOI2ControlAndMonitor=\"no\"/>", 0},
        {"<LOI LOI3=\"yes\"/>", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StnDefList::readLoi(2, row.line), row.level) << row.line;
}

TEST_F(StanagImportTest, MsgSet3ErrorsMarkTheDefinitionAndAreShownOnRequest)
{
    GuiLogCapture log;
    // Has to be installed before the import, which opens the window itself once the scripted 1
    // answers yes.
    TextWindowRecorder textWindows;
    messages.script({{1, 0}});
    EXPECT_EQ(import("field_types_ed3.xml"), 0);
    const std::vector<std::string> errors = {
        "Unsupported type: msgSet3:RepeatedFields",
        "#2001: Size 6 not defined for: msgSet3:UnsignedIntegerField",
        "#2002: source cut to 7 characters: VEHICLE-SPECIFIC",
        "#2002: Unknown type: msgSet3:OtherField",
    };
    std::string lines;
    for (const std::string& error : errors) {
        lines += error + "\n";
        EXPECT_NE(log.text().find(error + "\n"), std::string::npos) << error;
    }
    EXPECT_EQ(shown("question"),
              std::vector<std::string>{"Importer|Definitions imported with errors\nDo you want to see them?"});
    EXPECT_EQ(textWindows.shown(), std::vector<std::string>{lines});
    // The collected errors are emptied once shown, so a later import does not report them again.
    EXPECT_TRUE(defs().importErrors.empty());
    EXPECT_EQ(defs().importedTypes.size(), 19u) << "each type once, whatever its case";

    StnDef& types = defNamed("Field_Types");
    EXPECT_STREQ(types.checkErrors(), "Field_Types");
    // The field's error is added to the definition's description on a line of its own, after the
    // field's name.
    EXPECT_EQ(types.description, "One field per type\nlist: Unsupported type: msgSet3:RepeatedFields");
    EXPECT_STREQ(defNamed("Long_Source").checkErrors(), "Long_Source");
}

// The manager is at edition 3, but the set names edition 2 and its table goes to ed2. The second
// import numbers its definitions as copies, while the name table keeps one entry per message,
// without the added numbers.
TEST_F(StanagImportTest, AGoodSetImportedTwiceMakesCopiesAndKeepsOneNameTable)
{
    EXPECT_EQ(import("vehicle_ed2.xml"), 0);
    EXPECT_EQ(shown("inform"), std::vector<std::string>{"Importer|All definitions imported successully"});
    EXPECT_EQ(fileBytes(nameTable(2)), "20 Vehicle_ID\n1002 Vehicle_Position\n");

    messages.messages.clear();
    messages.script({{1, 0}});
    import("vehicle_ed2.xml");
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Importer|Overwrite existing file:  " + nameTable(2) + "?"});
    EXPECT_EQ(defNames(),
              (std::vector<std::string>{"Vehicle_ID", "Vehicle_Position", "Vehicle_ID2", "Vehicle_Position2"}));
    EXPECT_EQ(msgNames(), (std::vector<std::string>{"20 Vehicle_ID", "1002 Vehicle_Position"}));
    EXPECT_EQ(defNamed("Vehicle_ID2").loi[0], 1);

    // The table written is the one the edition reads.
    manager.link.edition = 2;
    defs().loadTables();
    EXPECT_EQ(msgNames(), (std::vector<std::string>{"20 Vehicle_ID", "1002 Vehicle_Position"}));
}

TEST_F(StanagImportTest, AnExistingNameTableIsKeptWhenTheUserSaysNo)
{
    std::filesystem::create_directories(data_.file("data/4586/ed2"));
    writeBytes(nameTable(2), "7 Kept\n");
    // The 0 declines the overwriting. That protects the table alone: both definitions are still
    // made.
    messages.script({{0, 0}});
    import("vehicle_ed2.xml");
    EXPECT_EQ(fileBytes(nameTable(2)), "7 Kept\n");
    EXPECT_EQ(defs().defs.nbElem(), 2);
}

// The name "Plain" holds no edition, so there is no folder to write to. The definition is made all
// the same, and not even the parent folder data/4586 appears.
TEST_F(StanagImportTest, ASetNamingNoEditionWritesNoTable)
{
    TempDir folder;
    const std::string path = folder.file("plain.xml");
    writeBytes(path, "<msgSet3:MessageSet name=\"Plain\">\n<messages name=\"Only\" type=\"5\">\n</messages>\n"
                     "</msgSet3:MessageSet>\n");
    EXPECT_EQ(defs().importFile(path.c_str()), 0);
    EXPECT_EQ(defNames(), std::vector<std::string>{"Only"});
    EXPECT_FALSE(std::filesystem::exists(data_.file("data/4586/ed0")));
    EXPECT_FALSE(std::filesystem::exists(data_.file("data/4586")));
}

// The description is kept at its full 3000 characters, while the name is cut to 79 and the default
// value to 21. Each report carries the uncut text. Cuts count as import errors, so the question is
// asked once and needs the scripted answer.
TEST_F(StanagImportTest, LongLinesAreReadWholeAndTextsLongerThanTheirFieldsAreCutAndReported)
{
    GuiLogCapture log;
    TempDir folder;
    const std::string path = folder.file("long.xml");
    const std::string description(3000, 'd');
    const std::string name(100, 'n');
    const std::string value(30, '7');
    writeBytes(path, "<msgSet3:MessageSet name=\"Edition 3\">\n<messages name=\"" + name + "\" type=\"9\" description=\""
                         + description + "\">\n<fields name=\"f\" xsi:type=\"msgSet3:FloatField\" lengthInBytes=\"4\""
                         + " defaultValue=\"" + value + "\"/>\n</messages>\n</msgSet3:MessageSet>\n");
    messages.script({{0, 0}});
    EXPECT_EQ(defs().importFile(path.c_str()), 0);
    ASSERT_EQ(defs().defs.nbElem(), 1);
    EXPECT_EQ(def(0).name, name.substr(0, 79));
    EXPECT_EQ(def(0).description, description);
    ASSERT_EQ(def(0).fields.size(), 1u);
    EXPECT_STREQ(def(0).fields[0].defaultValue, value.substr(0, 21).c_str());
    EXPECT_EQ(shown("question").size(), 1u);
    for (const std::string& cut : {"#9: name cut to 79 characters: " + name, "#9: defaultValue cut to 21 characters: " + value})
        EXPECT_NE(log.text().find(cut + "\n"), std::string::npos) << cut;
}

TEST_F(StanagImportTest, ALongTextLineIsReadWhole)
{
    TempDir folder;
    const std::string path = folder.file("long.def");
    const std::string description(2000, 'd');
    // The type and edition lines have to pass the checks of a text import before the long line is
    // reached. Tabs part the field's name, type and description.
    writeBytes(path, "<type>messages</type>\n<version>1</version>\n<edition>3</edition>\n<class>\nLong\t5\n<args>\n"
                         "wide\tint16\t" + description + "\n</args>\n");
    EXPECT_EQ(defs().importFile(path.c_str()), 1);
    ASSERT_EQ(def(0).fields.size(), 1u);
    EXPECT_EQ(def(0).fields[0].type, 6);
    EXPECT_EQ(def(0).fields[0].description, description);
}

} // namespace
