/*
 * Runs the header writer of the definition list and checks its results in three places: the files
 * under the generation folder, the text that a single definition puts into a stream, and the lines
 * reported to the main window. A test chooses the edition, fills the definitions and name tables,
 * calls the writer for pass 1, then compares exact fragments. The edition, the definitions, the
 * failure flag and the reported lines are shared state, so tests that go round a loop reset what
 * they depend on. The last test compiles the headers with Qt and runs the program, which exact
 * text alone can't vouch for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "StanagFixture.h"
#include "tests/codegen/federates/FederateCompile.h"

namespace {

namespace fs = std::filesystem;

// Plain substring search, so a check can pin one fragment of a generated file without fixing the
// rest of it. Line breaks and tabs count, and two lines given as one part must be adjacent.
bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

using StanagHeadersTest = StanagFixture;

// Runs all the driver's passes for three combinations of edition and definitions. An edition
// without definitions gives no files, and the country table belongs to edition 3 alone.
TEST_F(StanagHeadersTest, EachEditionWritesItsHeadersIntoTheGenerationFolderAtPassOneOnly)
{
    const std::map<std::string, std::string> kept = {{"country_names.h", "kept"}};
    struct Row {
        int edition;
        int defs;
        std::vector<std::string> files;
    };
    // Names stand in alphabetical order, because the comparison below is of whole vectors and
    // order counts.
    const std::vector<Row> rows = {
        {3, 0, {}},
        {2, 1, {"message_builder.h", "message_names.h", "message_types.h", "vehicle_names.h"}},
        {3, 1, {"country_names.h", "message_builder.h", "message_names.h", "message_types.h", "vehicle_names.h"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.edition) + " with definitions " + std::to_string(row.defs));
        fs::remove_all(folders.gen());
        fs::create_directories(headerFolder(2));
        // Planted before the passes run. Edition 2 writes no country table, so this file must come
        // through each row with its bytes unchanged.
        writeBytes(headerFolder(2) + "/country_names.h", "kept");
        manager.defs.clear();
        manager.link.edition = row.edition;
        if (row.defs)
            addDef("VehicleId", 20, {stnField("vehicleId", 2)});
        // The stream stays empty over all nine passes: the headers go to files of their own and
        // add nothing to the generated source.
        EXPECT_EQ(headerPasses(), "");
        std::vector<std::string> files;
        // With no definitions the edition 3 folder may not exist, hence the check before listing
        // it. For edition 2 the planted country file is skipped, as the writer didn't make it; for
        // edition 3 it counts as output.
        if (fs::exists(headerFolder(row.edition)))
            for (const auto& [file, bytes] : folderBytes(headerFolder(row.edition)))
                if (row.edition == 3 || file != "country_names.h")
                    files.push_back(file);
        EXPECT_EQ(files, row.files);
        EXPECT_EQ(folderBytes(headerFolder(2)).at("country_names.h"), "kept");
        // The headers belong to the generation folder, so the installation's include folder must
        // not gain a 4586 folder.
        EXPECT_FALSE(fs::exists(std::string(getInstallDir()) + "/include/4586"));
        EXPECT_FALSE(generationFailed());
    }
}

// Three numbers cover the merge of records and definitions: 5 has both and takes the definition's
// Beta over the record's Alpha, 9 has a record alone, 77 a definition alone. The result is ordered
// by number.
TEST_F(StanagHeadersTest, TheNameTablesTakeADefinitionsNameForItsNumberAndEscapeTheRecords)
{
    addName(manager.defs.msgNames, 5, "Alpha");
    addName(manager.defs.msgNames, 9, "Qu\"ote\\");
    addDef("Beta", 5);
    addDef("Gamma", 77);
    addName(manager.defs.vehicleNames, 3, "Drone");
    // A null stream will do here, since pass 1 writes the headers to files it opens itself.
    manager.defs.genHeaders(nullptr, 1);
    const std::string names = header("message_names.h");
    // The record's quote and backslash each gain a backslash in the generated literal, so the name
    // reads back unchanged once the header is compiled.
    EXPECT_TRUE(has(names, "     MessageNames() { \n"
                           "        names[5] = \"Beta\";\n"
                           "        names[9] = \"Qu\\\"ote\\\\\";\n"
                           "        names[77] = \"Gamma\";\n"
                           "\t  } \n"))
        << names;
    EXPECT_FALSE(has(names, "Alpha"));
    EXPECT_TRUE(has(names, "     inline static MessageNames *msg_names = NULL; \n}; \n\n#endif // MESSAGE_NAMES_H \n"));
    EXPECT_TRUE(has(header("vehicle_names.h"), "    VehicleNames() {\n        names[3] = \"Drone\";\n    } \n"));
}

// Each row gives a field and the fragments its type code must produce: the member's C++ type, the
// push call and the read call.
TEST_F(StanagHeadersTest, EachFieldTypeGivesItsCodersAndMember)
{
    struct Row {
        StnField field;
        std::vector<std::string> parts;
    };
    // Widths without a C++ type of their own take the next larger one while the coder keeps the
    // true width: 3 bytes become an int with the int24 coder, and 5, 6 or 7 bytes an int64_t with
    // int40, int48 or int56. The unsigned flag changes the member's type. A description gets
    // comment slashes unless it brings its own, as the two km rows show.
    const std::vector<Row> rows = {
        {stnField("x", 1, 2), {"\t  short x; \n", "\t\tb.push_int16(x);\n", "\t\tif (!b.read_int16(x)) return false;\n"}},
        {stnField("x", 1, 2, true), {"\t unsigned short x; \n"}},
        {stnField("s", 13, 12), {"\t  char s[12]; \n", "\t\tmemcpy(s, \"\", 12);\n", "\t\tb.push_string(s);\n"}},
        {stnField("s", 13, 12, true), {"\t unsigned char s[12]; \n"}},
        {stnField("x", 0, 1), {"\t  char x; \n", "b.push_byte(x);"}},
        {stnField("x", 5, 1), {"\t  byte x; \n", "b.read_int8(x)"}},
        {stnField("x", 7, 3), {"\t  int x; \n", "b.push_int24(x);"}},
        {stnField("x", 9, 5), {"\t  int64_t x; \n", "b.push_int40(x);"}},
        {stnField("x", 10, 6), {"\t  int64_t x; \n", "b.read_int48(x)"}},
        {stnField("x", 11, 7), {"\t  int64_t x; \n", "b.push_int56(x);"}},
        {stnField("x", 12, 8), {"\t  int64_t x; \n", "b.push_int64(x);"}},
        {stnField("x", 12, 8, true), {"\t  uint64_t x; \n"}},
        {stnField("x", 4, 8, false, "  // km"), {"\t  double x;   // km\n"}},
        {stnField("x", 3, 4, false, "km"), {"\t  float x; // km\n"}},
    };
    for (const Row& row : rows) {
        // The definition is a local outside the manager's list, so the class text is tested
        // without name tables, builder or files.
        StnDef def(0, 0, "Nav");
        def.fields = {row.field};
        const std::string out = written([&](FILE* file) { def.generate(file, 1); });
        for (const std::string& part : row.parts)
            EXPECT_TRUE(has(out, part)) << row.field.name << " " << row.field.type << ": " << part << "\n" << out;
        // Compared as two booleans, so the check also fails when a field that isn't text gets the
        // copy line.
        EXPECT_EQ(has(out, "memcpy(s"), row.field.type == 13) << out;
    }
}

// Compares the whole class text, which pins the order: latitude comes before label in encode, in
// decode and among the members. Both ends of a link rely on the same order, as the bytes carry no
// field names here.
TEST_F(StanagHeadersTest, AMessageClassEncodesAndDecodesItsFieldsInOrder)
{
    StnDef def(0, 0, "navData");
    def.msgType = 1002;
    def.fields = {stnField("latitude", 4, 8), stnField("label", 13, 4)};
    EXPECT_EQ(written([&](FILE* file) { def.generate(file, 1); }),
              "// ============================================================== \n"
              "class navData : public Message \n{ \n  public: \n"
              "\t navData() { \n\t\t// set msg version \n\t\tmemset(msg_version.data, 0, 7); \n"
              "\t\tmsg_version.data[0] = '3'; \n\t\tmsg_version.data[1] = '0'; \n\t\t// set msg_type \n"
              "\t\tmsg_type = 1002; \n\t\tmemcpy(label, \"\", 4);\n\t } \n\n"
              "\t void encode(Buffer & b) { \n\t\tb.push_double(latitude);\n\t\tb.push_string(label);\n\t } \n\n"
              "\t bool decode(Buffer & b) { \n\t\t// range check is omitted here \n"
              "\t\tif (!b.read_double(latitude)) return false;\n\t\tif (!b.read_string(label)) return false;\n"
              "\t\treturn true; \n\t } \n\n"
              "\t  double latitude; \n\t  char label[4]; \n}; // navData\n\n");
    // Of the passes tried, pass 1 alone yields text; a class written in another one too would be
    // defined twice.
    for (int pass : {0, 2, 3, 113})
        EXPECT_EQ(written([&](FILE* file) { def.generate(file, pass); }), "") << pass;
    std::ostringstream described;
    def.describe(described);
    EXPECT_EQ(described.str(), "4586 <navData>: ");
}

// The builder's switch has cases for definitions that some message refers to, and a disabled
// message counts: Quiet is used by a disabled receiver and still gets case 11. Unused has no
// message and no case, yet keeps its class and its entry in the name table.
TEST_F(StanagHeadersTest, TheBuilderMakesTheDefinitionsThatMessagesUseDisabledOnesToo)
{
    addDef("Unused", 10);
    StnDef* quiet = addDef("Quiet", 11);
    StnDef* used = addDef("Used", 12);
    addMsg("Off", StnMsg::kReceiver, quiet, true);
    addMsg("On", StnMsg::kEmitter, used);
    manager.defs.genHeaders(nullptr, 1);
    const std::string builder = header("message_builder.h");
    EXPECT_TRUE(has(builder, "\t\t   switch(type) { \n"
                             "\t\t\t  case 11 : return QSharedPointer<Message>(new Quiet); \n"
                             "\t\t\t  case 12 : return QSharedPointer<Message>(new Used); \n"
                             "\t\t   } \n"))
        << builder;
    EXPECT_FALSE(has(builder, "Unused"));
    EXPECT_TRUE(has(header("message_types.h"), "class Unused : public Message \n"));
    EXPECT_TRUE(has(header("message_names.h"), "names[10] = \"Unused\";"));
}

// Each row makes one thing wrong and expects exactly one reported line, the failure flag and no
// 4586 folder.
TEST_F(StanagHeadersTest, ADefinitionThatCannotBeWrittenFailsTheGenerationNamingIt)
{
    struct Row {
        const char* def;
        StnField field;
        int edition;
        const char* said;
    };
    const std::vector<Row> rows = {
        {"Nav", stnField("x", 14, 4), 2, "4586 definition <Nav>: field <x> has the unknown type code 14"},
        {"Nav", stnField("x", -1, 4), 3, "4586 definition <Nav>: field <x> has the unknown type code -1"},
        {"Nav data", stnField("x", 1, 2), 2, "4586 definition <Nav data> is not a C++ name"},
        {"Nav", stnField("class", 1, 2), 2, "4586 definition <Nav>: field <class> is not a C++ name"},
        {"Nav", stnField("x", 1, 2), 0, "STANAG 4586: no edition is chosen, the message headers cannot be written"},
        {"Nav", stnField("x", 1, 2), 3, "STANAG 4586: no code generation folder is set, the message headers cannot be written"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.said);
        fs::remove_all(folders.gen());
        resetGenerationFailure();
        // The reported lines are compared as a whole vector, so a line left from the row before
        // would fail this one.
        mainWindow.outputs.clear();
        manager.defs.clear();
        manager.link.edition = row.edition;
        // The row's own expected text tells which case it is: the word folder occurs in the last
        // row's message alone.
        const bool noFolder = std::string(row.said).find("folder") != std::string::npos;
        Preferences& prefs = programPreferences();
        // The path is emptied just for the writer's call and restored before the expectations,
        // because later rows need the folder again.
        if (noFolder)
            prefs.generationPath[0] = '\0';
        // A valid definition goes ahead of the bad one. As no folder may appear afterwards, the
        // check must cover all definitions before the first file is written.
        addDef("First", 1, {stnField("ok", 1, 2)});
        // Past the sanitising of names, as a file of another program may give it.
        std::snprintf(addDef("Nav", 2, {row.field})->name, Root::kNameSize, "%s", row.def);
        manager.defs.genHeaders(nullptr, 1);
        if (noFolder)
            setField(prefs.generationPath, folders.gen());
        EXPECT_TRUE(generationFailed());
        EXPECT_EQ(mainWindow.outputs, std::vector<std::string>{row.said});
        EXPECT_FALSE(fs::exists(folders.gen() + "/4586"));
    }
}

TEST_F(StanagHeadersTest, AHeaderThatCannotBeSavedFailsTheGenerationAndLeavesTheOthersUnwritten)
{
    addDef("Nav", 1);
    // A folder that bears the header's name can't be opened as a file for writing, which fails
    // this one header while its neighbours stay writable.
    fs::create_directories(headerFolder(2) + "/message_types.h");
    manager.defs.genHeaders(nullptr, 1);
    EXPECT_TRUE(generationFailed());
    ASSERT_EQ(mainWindow.outputs.size(), 1u);
    EXPECT_TRUE(has(mainWindow.outputs[0], "Cannot write " + headerFolder(2) + "/message_types.h")) << mainWindow.outputs[0];
    // The names header was written before the failure and remains; the vehicle header comes after
    // it and is never reached. The test thus depends on the order in which the headers are
    // written.
    EXPECT_TRUE(fs::is_regular_file(headerFolder(2) + "/message_names.h"));
    EXPECT_FALSE(fs::exists(headerFolder(2) + "/vehicle_names.h"));

    // Without this reset the flag and the line from the first half would satisfy the checks of the
    // second.
    resetGenerationFailure();
    mainWindow.outputs.clear();
    fs::remove_all(folders.gen());
    // A regular file in place of the generation folder makes it impossible to create the edition's
    // folder below it, so the message names that folder and no single header.
    writeBytes(folders.gen(), "a file where the folder goes");
    manager.defs.genHeaders(nullptr, 1);
    EXPECT_TRUE(generationFailed());
    ASSERT_EQ(mainWindow.outputs.size(), 1u);
    EXPECT_TRUE(has(mainWindow.outputs[0], "Cannot write " + headerFolder(2))) << mainWindow.outputs[0];
}

// The headers of the fixtures' definitions, with their name tables, included by two units
// linked together with a main that makes every message through the builder.
TEST_F(StanagHeadersTest, TheHeadersOfBothEditionsCompileAndLinkFromTwoUnits)
{
    for (int edition : {2, 3}) {
        SCOPED_TRACE(edition);
        manager.clear();
        manager.link.edition = edition;
        ASSERT_GT(import(edition == 2 ? "messages_ed2.def" : "messages_ed3.def"), 0);
        // Number 20 also belongs to an imported definition, whose name must win: the program
        // prints VehicleId and not Vehicle ID.
        addName(manager.defs.msgNames, 20, "Vehicle ID");
        addName(manager.defs.vehicleNames, 1, "Drone");
        addName(manager.defs.countryNames, 44, "Kingdom");
        // The builder makes only what messages use, so without this receiver it would return a
        // null pointer for number 20 and the program would print -1.
        addMsg("Ids", StnMsg::kReceiver, static_cast<StnDef*>(manager.defs.defs[0]));
        manager.defs.genHeaders(nullptr, 1);
        ASSERT_FALSE(generationFailed()) << (mainWindow.outputs.empty() ? "" : mainWindow.outputs[0]);

        TempDir dir;
        const std::string ed = "4586/ed" + std::to_string(edition);
        // Both units include the same full set of headers, so a static member that isn't inline
        // would show up as a duplicate symbol at link time.
        std::string includes = "#include <" + ed + "/message_types.h>\n#include <" + ed + "/message_names.h>\n#include <" +
                               ed + "/vehicle_names.h>\n#include <" + ed + "/message_builder.h>\n";
        if (edition == 3)
            includes += "#include <" + ed + "/country_names.h>\n";
        writeBytes(dir.file("one.cpp"), includes + "const char* first() { return MessageNames::getName(20); }\n");
        // Calls into the other unit for the message name and uses the builder itself, so the
        // output proves that the tables and the factory work across the link.
        writeBytes(dir.file("two.cpp"),
                   includes + "#include <cstdio>\nconst char* first();\n"
                              "int main() {\n  IddVersion ver = {{'3', '0', 0, 0, 0, 0, 0}};\n"
                              "  QSharedPointer<Message> msg = MessageBuilder::get_msg(ver, 20);\n"
                              "  std::printf(\"%s %s %d\\n\", first(), VehicleNames::getName(1), msg ? msg->type() : -1);\n"
                              "  return 0;\n}\n");
        // The generation folder resolves the 4586/ed includes, and the stub folder supplies the
        // message base and data types that the generated classes name.
        std::vector<std::string> args = {"-fPIC", "-I", folders.gen(), "-I", testPath("STANAG_STUB")};
        for (const std::string& folder : qtIncludeFolders())
            args.insert(args.end(), {"-I", folder});
        args.insert(args.end(), {"one.cpp", "two.cpp", "-o", "prog", testPath("QT_CORE_LIB")});
        std::string log;
        ASSERT_EQ(gxx(dir, args, log), 0) << log;
        const std::string out = dir.file("out.txt");
        ASSERT_EQ(runProgram({dir.file("prog")}, {.dir = dir.path().c_str(), .output = out.c_str()}, 60), 0);
        EXPECT_EQ(fileBytes(out), "VehicleId Drone 20\n");
    }
}

} // namespace
