// Reading an object model from OMT 1.3 text, its standard content, relinking and layout.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "TestFiles.h"
#include "TextPane.h"
#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "database/Annotation.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "launch/WarnBox.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// Every test gets its own fixture, so each one starts with an empty model and an empty temporary
// folder. The tests that go through import or importFile exercise the whole reader; the ones that
// call readClass, addStandardContent or a link method directly see one stage without the others.
class OmtImportTest : public ::testing::Test {
protected:
    // WarnBox holds the pane's address from here until the destructor body. The members are
    // already built when this body runs, and the destructor body runs before any of them goes, so
    // the registered pane is alive the whole time.
    OmtImportTest() { WarnBox::init(&pane); }
    ~OmtImportTest() override { WarnBox::forget(&pane); }

    // Goes through a real file, since importFile takes a path. A further call in the same test
    // imports into the same def. The result is importFile's own: 1 for a model read, 0 for none.
    int import(const std::string& text, const char* name = "model.omt")
    {
        writeBytes(dir.file(name), text);
        return def.importFile(dir.file(name).c_str());
    }
    std::vector<std::string> names(int kind)
    {
        std::vector<std::string> found;
        // The list is held by a named pointer in the loop's init part. Were the call dereferenced
        // directly as the range, the temporary unique_ptr would be gone before the first pass and
        // the loop would walk a freed array.
        for (const std::unique_ptr<KArray<OmtRep>>& list = def.getList(kind, 0); OmtRep* item : *list)
            found.emplace_back(item->omtName);
        return found;
    }
    // The cast is unchecked: Item has to be the class that belongs to kind. A name that is not
    // found stays null through the cast, which is why callers assert on the result before they use
    // it.
    template <class Item>
    Item* item(int kind, const char* name)
    {
        return static_cast<Item*>(def.findItem(kind, name, nullptr));
    }
    // The one attribute of a class read from its block, the attribute's entry given; null when
    // the class reads with another count of attributes.
    const ClassAttribute* attributeWith(const std::string& entry)
    {
        const std::string text = "(Class (ID 1)(Name \"C\")(Attribute (Name \"a\")" + entry + "))";
        // readClass takes the pointer by reference and moves it on, so it needs a variable of its
        // own and not text.c_str() itself.
        const char* position = text.c_str();
        def.readClass(position);
        // Each call leaves one more class named C in def, so the class just read is the last item
        // and not the one a lookup by name would be sure to give. The attribute returned belongs
        // to that class.
        auto* read = static_cast<OmtClass*>(def.items[def.items.nbElem() - 1]);
        return read->attributes.nbElem() == 1 ? read->attributes[0] : nullptr;
    }

    IdCounter ids;
    DataFolder data{{"mom.txt"}};
    CountingPane pane;
    TempDir dir;
    // Declared last and therefore destroyed first, while the pane, the folders and the counter
    // above still exist.
    OmtDef def;
};

// The model as the bytes that save writes. Two models are compared through this text, so a
// difference counts only if it reaches the saved file.
std::string saved(OmtDef& def)
{
    return written([&def](FILE* file) { def.save(file); });
}

// Where two texts part, with some bytes around it; "" when they are equal.
std::string whereTheyDiffer(const std::string& a, const std::string& b)
{
    // Equal texts give an empty string, so a test can compare the result with "" and a failure
    // prints a short window instead of two whole models.
    if (a == b)
        return "";
    size_t at = 0;
    // Stops at the end of the shorter text as well. When one text is the start of the other, the
    // position is the shorter one's length, which substr still accepts as a start.
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    // The test against 80 keeps the unsigned subtraction from wrapping. A difference at byte 200
    // shows bytes 120 to 279 of each text; one at byte 50 shows the text from its start.
    const size_t from = at > 80 ? at - 80 : 0;
    return "at byte " + std::to_string(at) + ":\n" + a.substr(from, 160) + "\n---\n" + b.substr(from, 160);
}

// The end-to-end case: a complete object model is read, its classes and types are linked, and the
// result has to survive a save and a load.
TEST_F(OmtImportTest, TheRprFom)
{
    GuiLogCapture log;
    ASSERT_EQ(def.importFile(fomFixture("RPR_FOM_v2.0_1.3.omt").c_str()), 1);
    EXPECT_EQ(def.countKind(kOmtClass), 64);
    EXPECT_EQ(def.countKind(kOmtInteraction), 79);
    EXPECT_EQ(def.countKind(kOmtEnum), 94);
    EXPECT_EQ(def.countKind(kOmtComplex), 149);
    // ArrayDataType blocks are skipped by the reader, as TheBlocksOfAFile shows, so these two
    // names do not come from such blocks.
    EXPECT_EQ(names(kOmtArray), (std::vector<std::string>{"HLAASCIIstring", "HLAstring"}));
    EXPECT_STREQ(def.name, "") << "the header leaves the identification alone";

    auto* root = item<OmtClass>(kOmtClass, "ObjectRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->classId, 1);
    // The root is the one class allowed to have no superclass. A null link on any other would mean
    // that its superclass ID matched no class once the import was done.
    for (const std::unique_ptr<KArray<OmtRep>>& classes = def.getList(kOmtClass, 0); OmtRep* member : *classes) {
        auto* objectClass = static_cast<OmtClass*>(member);
        if (objectClass != root)
            EXPECT_NE(objectClass->superItem, nullptr) << objectClass->omtName;
    }
    auto* entity = item<OmtClass>(kOmtClass, "BaseEntity");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->superItem, root);
    // The link is kept twice, as a pointer and as an ID, and the two have to agree: the root's
    // classId is 1, so this is 1 too.
    EXPECT_EQ(entity->superId, 1);
    EXPECT_STREQ(entity->attributes[0]->name, "EntityType");
    EXPECT_STREQ(entity->attributes[0]->dataType, "EntityTypeStruct");
    // Compared by pointer: the list of used types refers to the very item that the model finds
    // under that name, not to a copy.
    EXPECT_TRUE(entity->usedTypes.hasElem(def.findItem(kOmtComplex, "EntityTypeStruct", nullptr)));
    EXPECT_NE(item<OmtInteraction>(kOmtInteraction, "InteractionRoot"), nullptr);

    auto* environment = item<OmtComplex>(kOmtComplex, "EnvironmentRecStruct");
    ASSERT_NE(environment, nullptr);
    EXPECT_STREQ(environment->semantics, "Record specifying an environment (geometry or state) record");
    auto* acceleration = item<OmtComplex>(kOmtComplex, "AccelerationVectorStruct");
    EXPECT_STREQ(acceleration->fields[0]->dataType, "float");
    EXPECT_STREQ(acceleration->fields[0]->units, "meter per");

    // Saves, loads into a second, empty model and saves that one again. Equal bytes show that load
    // restores whatever save writes; something that save leaves out would not be noticed here.
    const std::string bytes = saved(def);
    OmtDef again;
    FileOf file(bytes);
    ASSERT_EQ(again.load(file, kFormatVersion), 1);
    EXPECT_EQ(whereTheyDiffer(saved(again), bytes), "") << "the model reads back as saved";
}

// Calls readClass alone, so no root class is added and no ID is shifted: the model holds exactly
// one item, and the IDs 5 and 1 stay as the text gives them.
TEST_F(OmtImportTest, TheBlocksOfAClass)
{
    GuiLogCapture log;
    const char* text =
        "(Class (ID 5)(Name \"Car\")(PSCapabilities PS)(SuperClass 1)(Description \"a (b) c\")\n"
        "  (Attribute (Name \"Car\")(DataType \"float\")(TransferAccept TA)(UpdateReflect UR))\n"
        "  (Attribute (Name \"x\")(TransferAccept keep)(UpdateReflect none))\n"
        "  (Attribute (Name \"speed\")(DataType \"speed\")(UpdateReflect u))\n"
        "  (Attribute (DataType \"float\")))";
    const char* position = text;
    def.readClass(position);
    // The reader leaves the pointer just behind the block's closing parenthesis. Here that is the
    // end of the text, which a caller reading several blocks would take as the place to go on
    // from.
    EXPECT_EQ(*position, '\0');
    ASSERT_EQ(def.items.nbElem(), 1);
    auto* car = static_cast<OmtClass*>(def.items[0]);
    EXPECT_STREQ(car->omtName, "Car");
    EXPECT_EQ(car->classId, 5);
    // PS sets both flags, publish and subscribe.
    EXPECT_EQ(car->publish, 1);
    EXPECT_EQ(car->subscribe, 1);
    EXPECT_EQ(car->superId, 1);
    // Nothing in the block sets this flag, so the value is the default.
    EXPECT_STREQ(car->momFlag, "False");
    EXPECT_STREQ(car->semantics, "a (b) c") << "a quoted value keeps its parentheses";
    ASSERT_EQ(car->attributes.nbElem(), 3) << "the member without name is dropped";
    const ClassAttribute* named = car->attributes[0];
    // An attribute may not carry its class's name, so it gets a leading underscore. A parameter
    // named as its interaction is treated the same way: Hit becomes _Hit in TheBlocksOfAFile.
    EXPECT_STREQ(named->name, "_Car");
    // The codes combine two flags each: TA sets divest and acquire, UR sets publish and subscribe.
    EXPECT_EQ((std::vector<int>{named->divest, named->acquire, named->publish, named->subscribe}),
              (std::vector<int>{1, 1, 1, 1}));
    // A code that is not known leaves both of its flags at 0 and logs one warning, while the
    // attribute itself is kept.
    const ClassAttribute* unknown = car->attributes[1];
    EXPECT_EQ((std::vector<int>{unknown->divest, unknown->acquire, unknown->publish, unknown->subscribe}),
              (std::vector<int>{0, 0, 0, 0}));
    // A member named exactly as its data type has the case of its first letter switched: speed
    // becomes Speed here, and the field Color becomes color in TheBlocksOfAFile.
    EXPECT_STREQ(car->attributes[2]->name, "Speed") << "named as its data type";
    // The code is a lower-case u, so case does not matter, and it sets publish alone.
    EXPECT_EQ(car->attributes[2]->publish, 1);
    EXPECT_EQ(car->attributes[2]->subscribe, 0);
    // The whole log is compared. It therefore also shows that the attribute speed, which has no
    // TransferAccept entry, causes no warning: a missing entry is not an unknown one.
    EXPECT_EQ(log.text(), "Warning: Class<Car>Attribute<x> ownership<keep> unknown!\n"
                          "Warning: Class<Car>Attribute<x> sharing<none> unknown!\n");
}

// How the text of one entry becomes a value, seen through UpdateType because that field keeps the
// text as it is read.
TEST_F(OmtImportTest, AnEntrysValue)
{
    struct Row {
        const char* entry;
        const char* value;
    };
    // A quote in the middle of a word opens a quoted part, and the value ends where that part
    // closes: Peri"od"ic gives Peri, then od, and drops ic. Escaped quotes do not end the value
    // and keep their backslashes. The entry's keyword matches in any case. An empty entry and a
    // missing one both give an empty text.
    const Row rows[] = {
        {"(UpdateType \t Periodic)", "Periodic"},
        {"(UpdateType Peri\"od\"ic)", "Period"},
        {"(updatetype Conditional)", "Conditional"},
        {"(UpdateType \"a (b) c\")", "a (b) c"},
        {"(UpdateType \"say \\\"hi\\\"\")", "say \\\"hi\\\""},
        {"(UpdateType)", ""},
        {"", ""},
    };
    for (const Row& row : rows) {
        const ClassAttribute* attribute = attributeWith(row.entry);
        ASSERT_NE(attribute, nullptr) << row.entry;
        EXPECT_STREQ(attribute->updateType, row.value) << row.entry;
    }
}

TEST_F(OmtImportTest, ADescriptionReadsWithOneBlankForEachRun)
{
    struct Row {
        const char* entry;
        const char* semantics;  // null: none set
    };
    // Blanks in front of an unquoted value are skipped, but inside quotes a leading or trailing
    // run is kept as one blank. In two"  quo"ted the value runs up to the closing quote, so the
    // two blanks shrink to one and ted is lost, which gives "two quo".
    const Row rows[] = {
        {"(Description \"a\t\tb   c \t d\")", "a b c d"},
        {"(Description \" \tlead and trail\t \")", " lead and trail "},
        {"(Description  \t plain  words)", "plain words"},
        {"(Description two\"  quo\"ted)", "two quo"},
        {"(Description \"(a)  \\\"b\\\"\")", "(a) \\\"b\\\""},
        {"(Description \"\")", nullptr},
        {"", nullptr},
    };
    for (const Row& row : rows) {
        const ClassAttribute* attribute = attributeWith(row.entry);
        ASSERT_NE(attribute, nullptr) << row.entry;
        // An empty description has to leave the pointer null, just as a missing one does, so code
        // that reads semantics has to expect null and not an empty text.
        if (row.semantics)
            EXPECT_STREQ(attribute->semantics.get(), row.semantics) << row.entry;
        else
            EXPECT_EQ(attribute->semantics.get(), nullptr) << row.entry;
    }
}

// One file with a block of each data type and an interaction, then a second file that breaks off
// inside a block.
TEST_F(OmtImportTest, TheBlocksOfAFile)
{
    GuiLogCapture log;
    MessageRecorder messages;
    // Written as mom.omt and not under the default name; the notice expected next is about the MOM
    // version. It is shown without blocking, as the modal check says.
    ASSERT_EQ(import("(ObjectModel (Name \"M\")\n"
                     "(EnumeratedDataType (Name \"Color\")(Description \"c\")\n"
                     "  (Enumeration (Enumerator \"Red\")(Representation 1))\n"
                     "  (Enumeration (Representation 2))\n"
                     "  (Enumeration (Enumerator \"Blue\")(Representation 3)))\n"
                     "(ArrayDataType (Name \"A\")(DataType \"Color\"))\n"
                     "(VariantDataType (Name \"V\"))\n"
                     "(ComplexDataType (Name \"Rec\")\n"
                     "  (ComplexComponent (FieldName \"Color\")(DataType \"Color\"))\n"
                     "  (ComplexComponent (FieldName \"b\")(DataType \"Rec\")(Description \"d\")))\n"
                     "(Interaction (ID 1)(Name \"Hit\")(ISRType IR)\n"
                     "  (Parameter (Name \"Hit\")(DataType \"Color\")))\n"
                     ")\n",
                     "mom.omt"),
              1);
    EXPECT_EQ(messages.shown("inform"), (std::vector<std::string>{"MOM Version|Use MOM.xml for 1516 FDD!"}));
    EXPECT_FALSE(messages.of("inform")[0].modal);
    auto* color = item<OmtEnum>(kOmtEnum, "Color");
    ASSERT_NE(color, nullptr);
    // The enumerator without a name is dropped and the others close up, so Blue moves to index 1.
    // Its value stays the 3 from its own Representation and is not counted anew.
    ASSERT_EQ(color->enumerators.nbElem(), 2);
    EXPECT_STREQ(color->enumerators[1]->name, "Blue");
    EXPECT_EQ(color->enumerators[1]->value, 3);
    EXPECT_EQ(item<OmtArray>(kOmtArray, "A"), nullptr) << "array blocks are skipped";
    EXPECT_EQ(def.countKind(kOmtVariant), 0);
    auto* record = item<OmtComplex>(kOmtComplex, "Rec");
    ASSERT_EQ(record->fields.nbElem(), 2);
    // The second component does have a description. This one has to stay without, so the search
    // for an entry must not run on into the next component's block.
    EXPECT_EQ(record->fields[0]->semantics.get(), nullptr) << "no description of its own";
    EXPECT_STREQ(record->fields[0]->name, "color") << "named as its data type";
    // The two are Color and Rec itself: a record with a field of its own type lists itself among
    // the types it uses. Code that follows these lists has to expect such a cycle.
    EXPECT_EQ(record->usedTypes.nbElem(), 2);
    auto* hit = item<OmtInteraction>(kOmtInteraction, "Hit");
    ASSERT_NE(hit, nullptr);
    // The file gives Hit the ID 1, but the added InteractionRoot takes 1 and moves Hit to 2.
    EXPECT_EQ(hit->classId, 2);
    EXPECT_STREQ(hit->parameters[0]->name, "_Hit");
    EXPECT_EQ(item<OmtInteraction>(kOmtInteraction, "InteractionRoot")->classId, 1);

    // The message about the open block goes to standard output and not to the log, hence the
    // capture around the import.
    testing::internal::CaptureStdout();
    // B's block never closes, because the parentheses after it only balance C's. C lies inside B's
    // text and is lost with it. A was complete before that and is kept, and the import still
    // counts as done with 1.
    ASSERT_EQ(import("(Class (ID 1)(Name \"A\"))\n(Class (ID 2)(Name \"B\"\n(Class (ID 3)(Name \"C\"))\n"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "strGetBlock((Class... is not closed!\n");
    EXPECT_EQ(names(kOmtClass), (std::vector<std::string>{"A", "ObjectRoot"})) << "the read ends at B";
}

// A type's enumerators: a name another one took gets a suffix (logged), a name that is no
// identifier becomes one, and a name too long for its field is cut (logged).
TEST_F(OmtImportTest, AnEnumeratedTypesNamesAreEachTakenOnce)
{
    GuiLogCapture log;
    const std::string longName(600, 'x');
    std::string text = "(EnumeratedDataType (Name \"E\")\n";
    int value = 0;
    // The suffix is checked against the names already taken, including those made here. The second
    // Red becomes Red_2, so the real Red_2 has to become Red_2_2, and the third Red finds Red_2
    // taken and becomes Red_3. Dark-Red and "Dark Red" both turn into Dark_Red, so the later one
    // gets a suffix as well. A keyword such as int gets a trailing underscore and a leading digit
    // an underscore in front.
    for (const std::string& name : {std::string("Red"), std::string("Red"), std::string("Red_2"), std::string("Red"),
                                    std::string("Dark-Red"), std::string("Dark Red"), std::string("int"),
                                    std::string("1st"), longName, longName})
        text += "  (Enumeration (Enumerator \"" + name + "\")(Representation " + std::to_string(++value) + "))\n";
    ASSERT_EQ(import(text + ")\n"), 1);
    const auto* type = item<OmtEnum>(kOmtEnum, "E");
    ASSERT_NE(type, nullptr);
    std::vector<std::string> read;
    for (const EnumItem* enumerator : type->enumerators)
        read.emplace_back(enumerator->name);
    const std::string cut(511, 'x');
    EXPECT_EQ(read, (std::vector<std::string>{"Red", "Red_2", "Red_2_2", "Red_3", "Dark_Red", "Dark_Red_2", "int_",
                                              "_1st", cut, cut}));
    // The values count up with the input, so 10 at index 9 shows that renaming and cutting dropped
    // no enumerator and shifted no value.
    EXPECT_EQ(type->enumerators[9]->value, 10);
    const std::string logged = log.text();
    // Each line is searched for on its own, so neither the order of the lines nor further lines in
    // the log matter.
    for (const char* line : {"The enumerator <Red> of <E> is <Red_2>: <Red> is another one's\n",
                             "The enumerator <Red_2> of <E> is <Red_2_2>: <Red_2> is another one's\n",
                             "The enumerator <Dark Red> of <E> is <Dark_Red_2>: <Dark_Red> is another one's\n",
                             "The enumerator of <E> was cut to 511 characters\n"})
        EXPECT_NE(logged.find(line), std::string::npos) << line << logged;
}

// The blocks' parentheses and quotes are found wherever they fall in the text, up to its last
// byte.
TEST_F(OmtImportTest, ALongDescriptionsRunsOfBlanksAreOneWhereverTheyFall)
{
    struct Row {
        const char* run;
        const char* kept;
    };
    // Each run after every count of leading letters, so that it falls at each place of a chunk
    // of the text and across chunks, with a long plain stretch and a short tail after it.
    const Row rows[] = {{"  ", " "}, {"\t", " "}, {" \t ", " "}, {"                  ", " "}, {"_", "_"}, {" ", " "}};
    // The last two rows are the counterpart: an underscore and a single blank have to come through
    // unchanged, so a reader that shortens too much fails as well as one that shortens too little.
    for (const Row& row : rows)
        for (size_t lead = 0; lead < 34; ++lead) {
            const std::string head(lead, 'x');
            const std::string plain = "a plain stretch of words with single blanks";
            // The run occurs twice, before the long stretch and just before the final z. With two
            // leading letters and a tab, the first part reads as "xx a plain stretch".
            const std::string entry = "(Description \"" + head + row.run + plain + row.run + "z\")";
            const ClassAttribute* attribute = attributeWith(entry);
            ASSERT_NE(attribute, nullptr) << lead;
            EXPECT_EQ(attribute->semantics.get(), head + row.kept + plain + row.kept + "z")
                << "run \"" << row.run << "\" after " << lead;
        }
}

// The same class is read with 0 to 16 blanks between its blocks, which moves every parenthesis and
// quote along the text. With no padding the blocks touch each other.
TEST_F(OmtImportTest, ABlocksMarksAreFoundAtAnyPlace)
{
    for (size_t pad = 0; pad < 17; ++pad) {
        const std::string blanks(pad, ' ');
        const std::string text = "(Class (ID 1)" + blanks + "(Name \"C\")" + blanks +
                                 "(Attribute" + blanks + "(Name \"a" + blanks + "b\")(DataType \"d\"))" + blanks + ")";
        // Every round imports into the same def, so the lookup below has to give this round's C
        // and not one left from the round before.
        ASSERT_EQ(import(text), 1) << pad;
        const auto* read = item<OmtClass>(kOmtClass, "C");
        ASSERT_NE(read, nullptr) << pad;
        ASSERT_EQ(read->attributes.nbElem(), 1) << pad;
        // In a name each blank becomes an underscore of its own, unlike in a description, where a
        // run shrinks to one: three blanks give a___b.
        EXPECT_EQ(read->attributes[0]->name, "a" + std::string(pad, '_') + "b") << pad;
        EXPECT_STREQ(read->attributes[0]->dataType, "d") << pad;
    }
}

// An XML FOM goes through the same importFile, but its result takes the place of the model instead
// of joining it.
TEST_F(OmtImportTest, AFomFileReplacesTheModelWithItsMerge)
{
    GuiLogCapture log;
    // Put in beforehand only to be gone afterwards, which tells replacing apart from adding.
    def.add(new OmtClass(0, 0, "Kept"));
    const std::string path = fomFixture("RPR_FOM_v2.0_1516-2010.xml");
    ASSERT_EQ(def.importFile(path.c_str()), 1);
    EXPECT_EQ(def.findItem(kOmtClass, "Kept", nullptr), nullptr);
    // The same 64 classes and 79 interactions as the 1.3 text of this FOM gives in TheRprFom.
    EXPECT_EQ(def.countKind(kOmtClass), 64);
    EXPECT_EQ(def.countKind(kOmtInteraction), 79);
    EXPECT_STREQ(def.fomFile, path.c_str());
    EXPECT_STREQ(def.name, "RPR_FOM_v2.0_1516-2010") << "the tree's FOM name";
    EXPECT_STREQ(def.version, "2.0") << "the rest of the file's identification";
    auto* entity = item<OmtClass>(kOmtClass, "BaseEntity");
    ASSERT_NE(entity, nullptr);
    // In a 1516 model the root is named HLAobjectRoot, where the 1.3 import has ObjectRoot.
    EXPECT_EQ(entity->superItem, item<OmtClass>(kOmtClass, "HLAobjectRoot"));
}

// The old model may be given up only once a new one has been read. Both ways to fail are tried: a
// file that does not exist and one that exists but holds no object model.
TEST_F(OmtImportTest, AFomFileThatGivesNothingLeavesTheModelAsItIs)
{
    GuiLogCapture log;
    def.add(new OmtClass(0, 0, "Kept"));
    setField(def.name, "Mine");
    writeBytes(dir.file("random.xml"), "no <object model> here\n");
    for (const std::string& path : {dir.file("missing.xml"), dir.file("random.xml")}) {
        EXPECT_EQ(def.importFile(path.c_str()), 0) << path;
        EXPECT_EQ(names(kOmtClass), (std::vector<std::string>{"Kept"}));
        EXPECT_STREQ(def.name, "Mine");
        // The log gathers the lines of both rounds, so the path is part of the text searched for;
        // otherwise the first round's line would also satisfy the second.
        EXPECT_NE(log.text().find(path + ": no object model was read from the file; the model is kept\n"),
                  std::string::npos)
            << log.text();
    }
}

TEST_F(OmtImportTest, StandardContent)
{
    GuiLogCapture log;
    // Uses the name of a standard type but differs from it in encoding and byte order, so it shows
    // whether the standard content overwrites what the model already has.
    auto* own = new OmtBasic();
    def.add(own);
    own->define("HLAinteger16LE", 16, "mine", "Big", "my own");
    // The types short and int are taken out, but Short stays: the names are compared with their
    // case.
    for (const char* name : {"short", "int", "Short"}) {
        auto* basic = new OmtBasic();
        def.add(basic);
        basic->define(name, 16, "", "Big", "");
    }
    // IDs 1 to 3, with C3 below C2 and the other two without a superclass. C1 holds the ID that
    // the added root needs.
    for (int id : {1, 2, 3}) {
        auto* objectClass = new OmtClass(10, 10, ("C" + std::to_string(id)).c_str());
        objectClass->classId = id;
        objectClass->superId = id == 3 ? 2 : 0;
        def.items.addElem(objectClass, MULTIPLE);
    }
    // An invalid ID on the first item, which the check for non-negative IDs at the end expects to
    // be replaced.
    static_cast<OmtRep*>(def.items[0])->id = -5;
    def.addStandardContent(1);

    EXPECT_STREQ(own->encoding, "mine") << "an own standard type is kept";
    EXPECT_EQ(item<OmtBasic>(kOmtBasic, "short"), nullptr);
    EXPECT_EQ(item<OmtBasic>(kOmtBasic, "int"), nullptr);
    EXPECT_NE(item<OmtBasic>(kOmtBasic, "Short"), nullptr);
    auto* little = item<OmtBasic>(kOmtBasic, "HLAinteger32LE");
    ASSERT_NE(little, nullptr);
    EXPECT_STREQ(little->endian, "Little");
    EXPECT_EQ(little->size, 32);
    auto* time = item<OmtSimple>(kOmtSimple, "VerfierIntegerTime");
    ASSERT_NE(time, nullptr);
    EXPECT_STREQ(time->resolution, "1");
    // The added types are linked as well as created: the simple type already points to its basic
    // type.
    EXPECT_EQ(time->representationItem, item<OmtBasic>(kOmtBasic, "HLAinteger64LE"));
    EXPECT_EQ(item<OmtEnum>(kOmtEnum, "HLAserviceGroupName")->enumerators.nbElem(), 7);
    EXPECT_NE(item<OmtArray>(kOmtArray, "HLAhandle"), nullptr);
    EXPECT_EQ(item<OmtArray>(kOmtArray, "HLAstring")->usedTypes[0], item<OmtSimple>(kOmtSimple, "HLAASCIIchar"));

    EXPECT_EQ(item<OmtClass>(kOmtClass, "ObjectRoot")->classId, 1);
    // ObjectRoot takes ID 1, so every class moves up by one and 1, 2, 3 become 2, 3, 4. References
    // move along, so C3's superclass goes from 2 to 3, while a 0 becomes the root's ID.
    EXPECT_EQ((std::vector<int>{item<OmtClass>(kOmtClass, "C1")->classId, item<OmtClass>(kOmtClass, "C2")->classId,
                                item<OmtClass>(kOmtClass, "C3")->classId}),
              (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(item<OmtClass>(kOmtClass, "C3")->superId, 3);
    EXPECT_EQ(item<OmtClass>(kOmtClass, "C1")->superId, 1) << "a root class gets ObjectRoot";
    for (BaseObj* member : def.items) {
        // Items have a general name and an OMT name, and the two have to be equal afterwards.
        EXPECT_STREQ(member->name, static_cast<OmtRep*>(member)->omtName);
        EXPECT_GE(member->id, 0) << member->name;
    }

    const std::string once = saved(def);
    // The root is already there with ID 1, so a second run must not shift the IDs again or add any
    // type twice.
    def.addStandardContent(1);
    EXPECT_EQ(whereTheyDiffer(saved(def), once), "") << "a second run changes nothing";
}

TEST_F(OmtImportTest, AnItemWithoutAnOmtNameKeepsItsOwnName)
{
    auto* nameless = new OmtClass(10, 10, "");
    // The qualified call runs Root's own setName and sets the general name while the OMT name
    // stays empty. Taking over the empty OMT name would wipe it out.
    nameless->Root::setName("Keep");
    def.items.addElem(nameless, MULTIPLE);
    def.addStandardContent(1);
    EXPECT_STREQ(nameless->name, "Keep");
}

// The lowest class ID has to end up at 2, just above the root's 1. From -99999998 that is a single
// shift by 100000000; moving up one step at a time would take that many passes.
TEST_F(OmtImportTest, TheRootShiftsFarIdsAtOnce)
{
    auto* far = new OmtClass(10, 10, "Far");
    far->classId = -99999998;
    far->superId = 0;
    def.items.addElem(far, MULTIPLE);
    def.addHla13Roots(1);
    EXPECT_EQ(far->classId, 2);
    EXPECT_EQ(item<OmtClass>(kOmtClass, "ObjectRoot")->classId, 1);
    OmtDef ieee;
    ieee.items.addElem(new OmtClass(10, 10, "Car"), MULTIPLE);
    // Format 2 leaves the model alone, so Car remains its only class.
    ieee.addHla13Roots(2);
    EXPECT_EQ(ieee.countKind(kOmtClass), 1) << "only a FED 1.3 model gets the roots";
}

// IDs past the int's range come within the model's, so that the roots' shift stays in range.
TEST_F(OmtImportTest, FarIdsOfAFileShiftWithinRange)
{
    ASSERT_EQ(import("(Class (ID 99999999999)(Name \"Far\"))\n(Class (ID -99999999999)(Name \"Low\"))\n"
                     "(Interaction (ID 99999999999)(Name \"Big\")(SuperInteraction 99999999999))\n"
                     "(Interaction (ID 1)(Name \"One\"))\n"),
              1);
    // The file's IDs are held to between -kLimit and kLimit. Among the classes Low, at -kLimit,
    // has to become 2, so the shift is kLimit + 2 and Far lands on 2 * kLimit + 2, which has to
    // fit an int. Interactions are shifted on their own: One goes from 1 to 2, so Big and its
    // superclass ID move by only one.
    constexpr int kLimit = OmtDef::kIdLimit;
    EXPECT_EQ(item<OmtClass>(kOmtClass, "ObjectRoot")->classId, 1);
    EXPECT_EQ(item<OmtClass>(kOmtClass, "Low")->classId, 2);
    EXPECT_EQ(item<OmtClass>(kOmtClass, "Far")->classId, 2 * kLimit + 2);
    EXPECT_EQ(item<OmtInteraction>(kOmtInteraction, "InteractionRoot")->classId, 1);
    EXPECT_EQ(item<OmtInteraction>(kOmtInteraction, "One")->classId, 2);
    EXPECT_EQ(item<OmtInteraction>(kOmtInteraction, "Big")->classId, kLimit + 1);
    EXPECT_EQ(item<OmtInteraction>(kOmtInteraction, "Big")->superId, kLimit + 1);
}

TEST_F(OmtImportTest, The1516RootKeepsItsFormat)
{
    // A root under its 1.3 name in a model treated as format 2. It has to be renamed in place:
    // adding a second root would leave three classes and link Car to the wrong one.
    auto* root = new OmtClass(10, 10, "ObjectRoot");
    root->classId = 1;
    root->superId = 0;
    def.items.addElem(root, MULTIPLE);
    auto* other = new OmtClass(10, 10, "Car");
    other->classId = 2;
    other->superId = 0;
    def.items.addElem(other, MULTIPLE);
    def.addStandardContent(2);
    EXPECT_EQ(names(kOmtClass), (std::vector<std::string>{"HLAobjectRoot", "Car"}));
    EXPECT_EQ(other->superItem, root);
}

// Covers three link steps in turn: simple types to their representation, variants to the types
// they use, and classes to their superclass.
TEST_F(OmtImportTest, Relinking)
{
    struct Missing {
        const char* representation;
        int size;
        const char* endian;
    };
    // A representation that no type carries gets a basic type made for it, with size and byte
    // order read from the name: X16BE gives 16 and Big, myoctet gives 8, and Foo, which tells
    // nothing, falls back to 32 and Little.
    for (const Missing& m : {Missing{"X16BE", 16, "Big"}, Missing{"myoctet", 8, "Little"}, Missing{"Foo", 32, "Little"}}) {
        GuiLogCapture log;
        OmtDef model;
        auto* simple = new OmtSimple();
        model.add(simple);
        simple->define("S", m.representation, "NA", "NA", "NA", "");
        model.addSimpleTypes();
        auto* basic = static_cast<OmtBasic*>(model.findItem(kOmtBasic, m.representation, nullptr));
        ASSERT_NE(basic, nullptr) << m.representation;
        EXPECT_EQ(simple->representationItem, basic);
        EXPECT_EQ(basic->size, m.size) << m.representation;
        EXPECT_STREQ(basic->endian, m.endian) << m.representation;
        EXPECT_STREQ(basic->interpretation, "Automatically generated by Brindlex");
        // rfind with position 0 matches only at the very start, so this asks that the log begins
        // with the message and leaves what follows open.
        EXPECT_EQ(log.text().rfind(std::string("Cannot find Basic Type<S> for <") + m.representation
                                       + ">!\nFix it!\n",
                                   0),
                  0u);
    }

    // A representation that is no identifier: the type made for it is named as one, and the
    // simple type names it so, so that a second link finds it and makes no other.
    {
        GuiLogCapture log;
        OmtDef model;
        auto* simple = new OmtSimple();
        model.add(simple);
        // Two bytes outside ASCII and a blank come before the t. Each of the three becomes an
        // underscore, which gives ___t.
        simple->define("S", "\xf6\xb7 t", "NA", "NA", "NA", "");
        model.addSimpleTypes();
        const int basics = model.countKind(kOmtBasic);
        model.addSimpleTypes();
        EXPECT_EQ(model.countKind(kOmtBasic), basics);
        ASSERT_NE(simple->representationItem, nullptr);
        EXPECT_STREQ(simple->representation, simple->representationItem->omtName);
        EXPECT_STREQ(simple->representation, "___t");
    }

    auto* variant = new OmtVariant(0, 0, "V");
    def.add(variant);
    setField(variant->discriminant.dataType, "Kind");
    // Rec occurs twice, and Kind is also the discriminant's type, so both would be listed twice if
    // the link step did not check for types it already has.
    for (const char* type : {"Arr", "Rec", "Kind", "Simple", "Rec"}) {
        TypeItem* alternative = OmtComplex::newField();
        setField(alternative->dataType, type);
        variant->fields.addElem(alternative, MULTIPLE);
    }
    auto* array = new OmtArray();
    def.add(array);
    array->define("Arr", "Rec", "Dynamic", "HLAvariableArray", "");
    def.add(new OmtComplex(0, 0, "Rec"));
    auto* kind = new OmtEnum();
    def.add(kind);
    kind->define("Kind", "HLAinteger32BE", "");
    auto* simple = new OmtSimple();
    def.add(simple);
    simple->define("Simple", "HLAinteger32BE", "NA", "NA", "NA", "");
    auto* sameName = new OmtArray(0, 0, "Rec");
    // Put straight into the items, because add would rename an item whose name is taken, and the
    // test needs an array and a record that are both called Rec.
    def.items.addElem(sameName, MULTIPLE);
    def.linkVariantTypes();
    std::vector<std::string> used;
    for (OmtRep* type : variant->usedTypes)
        used.emplace_back(std::string(type->kindName()) + " " + type->omtName);
    // The order is that in which the alternatives first name the types, not the order of the types
    // in the model.
    EXPECT_EQ(used, (std::vector<std::string>{std::string(OmtRep::kindText(kOmtArray)) + " Arr",
                                              std::string(OmtRep::kindText(kOmtComplex)) + " Rec",
                                              std::string(OmtRep::kindText(kOmtEnum)) + " Kind",
                                              std::string(OmtRep::kindText(kOmtSimple)) + " Simple"}))
        << "each once, a record before an array of its name, the discriminant too";

    auto* root = new OmtClass(0, 0, "HLAobjectRoot");
    root->classId = 7;
    root->superId = 0;
    def.add(root);
    auto* car = new OmtClass(0, 0, "Car");
    car->classId = 8;
    car->superId = 0;
    def.add(car);
    // With format 1 the root gets its 1.3 name back. Car's superclass ID 0 stands for no
    // superclass, so Car is put below the root and takes over its ID 7; this step shifts no IDs.
    def.linkClasses(1);
    EXPECT_STREQ(root->omtName, "ObjectRoot");
    EXPECT_EQ(root->superItem, nullptr);
    EXPECT_EQ(car->superItem, root);
    EXPECT_EQ(car->superId, 7);
}

// The record stays the same while the types around it change. A name lookup kept from one link to
// the next would give an old result at one of these steps, or a pointer to an item already
// removed.
TEST_F(OmtImportTest, EachRelinkingSeesTheTypesAsTheyAreThen)
{
    auto* record = new OmtComplex(0, 0, "R");
    TypeItem* field = OmtComplex::newField();
    setField(field->dataType, "T");
    record->fields.addElem(field, 0);
    def.items.addElem(record, MULTIPLE);
    // Links anew on each call and then gives kind and name of every type used, because the name
    // alone would not tell the array T from the basic type T.
    auto used = [&] {
        def.linkComplexTypes();
        std::vector<std::string> found;
        for (OmtRep* type : record->usedTypes)
            found.emplace_back(std::string(type->kindName()) + " " + type->omtName);
        return found;
    };
    // An unknown type in a field is simply left out, whereas a simple type's unknown
    // representation gets a type made for it.
    EXPECT_EQ(used(), std::vector<std::string>{});
    auto* array = new OmtArray(0, 0, "T");
    def.items.addElem(array, MULTIPLE);
    EXPECT_EQ(used(), std::vector<std::string>{"Array T"}) << "added";
    auto* basic = new OmtBasic(0, 0, "U");
    def.items.addElem(basic, MULTIPLE);
    EXPECT_EQ(used(), std::vector<std::string>{"Array T"});
    basic->rename("T", 0);
    EXPECT_EQ(used(), std::vector<std::string>{"Basic T"}) << "renamed, and of an earlier kind";
    def.remove(basic);
    EXPECT_EQ(used(), std::vector<std::string>{"Array T"}) << "removed";
    // Resetting one kind takes the array away and leaves the record, which is still linked and
    // read afterwards.
    def.reset(kOmtArray);
    EXPECT_EQ(used(), std::vector<std::string>{}) << "cleared";
}

TEST_F(OmtImportTest, ATypeNameLinksTheFirstItemOfTheEarliestKindThatCarriesIt)
{
    struct Row {
        std::vector<int> kinds;  // the items named "T", in model order
        int linked;              // the index of the one linked; -1 none
    };
    // Together the rows fix the precedence: simple, enumerated, complex, variant, array, with
    // basic types ahead of arrays too. Model order decides only between items of one kind. Classes
    // and interactions are not data types, so they never match, even when they come first.
    const Row rows[] = {
        {{kOmtArray, kOmtArray}, 0},
        {{kOmtArray, kOmtBasic, kOmtBasic}, 1},
        {{kOmtEnum, kOmtSimple}, 1},
        {{kOmtComplex, kOmtVariant, kOmtEnum}, 2},
        {{kOmtArray, kOmtVariant, kOmtVariant}, 1},
        {{kOmtVariant, kOmtComplex}, 1},
        {{kOmtClass, kOmtInteraction, kOmtArray}, 2},
        {{kOmtClass}, -1},
    };
    // The type looked up alone, and after a run of names no item carries.
    for (const int unknown : {0, 20}) {
        for (const Row& row : rows) {
            def.reset(kOmtAnyKind);
            auto* record = new OmtComplex(0, 0, "R");
            for (int i = 0; i <= unknown; ++i) {
                TypeItem* field = OmtComplex::newField();
                // With 20 unknown names the record gets the fields X0 to X19 and then T. The
                // temporary string lives until the setField call ends, so its c_str() may be
                // passed on like this.
                setField(field->dataType, i < unknown ? ("X" + std::to_string(i)).c_str() : "T");
                record->fields.addElem(field, MULTIPLE);
            }
            def.add(record);
            std::vector<OmtRep*> named;
            for (int kind : row.kinds) {
                // Named past add, which would rename a second "T".
                OmtRep* item = def.newItem(kind, 0, 0, ("U" + std::to_string(named.size())).c_str());
                setField(item->omtName, "T");
                named.push_back(item);
            }
            def.linkComplexTypes();
            const std::vector<OmtRep*> used(record->usedTypes.begin(), record->usedTypes.end());
            // Compares pointers, since all the candidates are called T and a name could not tell
            // which one was linked.
            EXPECT_EQ(used, row.linked < 0 ? std::vector<OmtRep*>{} : std::vector{named[row.linked]})
                << unknown << " unknown names first; " << row.kinds.size() << " items, the first of kind "
                << row.kinds[0];
        }
    }
}

// Data types are set out in columns and classes as a tree. Each kind has a place of its own, which
// is why the first enumerated type and the top class both expect (100, 100).
TEST_F(OmtImportTest, Layout)
{
    for (int i = 0; i < 30; ++i) {
        auto* type = new OmtEnum();
        def.add(type);
        char name[8];
        std::snprintf(name, sizeof name, "E%02d", i);
        type->define(name, "HLAinteger32BE", "");
    }
    auto* mom = new OmtEnum();
    def.add(mom);
    mom->define("HLAmom", "HLAinteger32BE", "");
    setField(mom->momFlag, "True");
    auto* top = new OmtClass(0, 0, "Top");
    top->classId = 1;
    def.add(top);
    auto* left = new OmtClass(0, 0, "Left");
    // Set by hand instead of through linkClasses: the tree is built from these pointers, and the
    // two subclasses have no class IDs here.
    left->superItem = top;
    def.add(left);
    auto* right = new OmtClass(0, 0, "Right");
    right->superItem = top;
    def.add(right);
    def.hideMom = 1;
    // Gives the item a place other than the origin, so the (0, 0) expected below shows that the
    // layout sets the position of a hidden item too.
    mom->x = 5;
    def.layout(1);

    auto at = [this](const char* name) {
        const OmtRep* type = def.findItem(kOmtEnum, name, nullptr);
        return std::vector<int>{type->x, type->y};
    };
    EXPECT_EQ(at("E00"), (std::vector<int>{100, 100}));
    // A column holds 24 items, 80 apart: 100 + 23 * 80 = 1940. The next one, E24, opens a column
    // 250 further right, and that column starts at 80 instead of 100.
    EXPECT_EQ(at("E23"), (std::vector<int>{100, 1940}));
    EXPECT_EQ(at("E24"), (std::vector<int>{350, 80}));
    EXPECT_EQ(at("HLAmom"), (std::vector<int>{0, 0})) << "a hidden MOM item stays";
    EXPECT_EQ((std::vector<int>{top->x, top->y}), (std::vector<int>{100, 100}));
    EXPECT_EQ((std::vector<int>{left->x, left->y}), (std::vector<int>{100, 200}));
    // Subclasses stand 100 below their superclass. The first is level with its left edge, and the
    // next follows after the first one's width plus a gap of 50.
    EXPECT_EQ((std::vector<int>{right->x, right->y}), (std::vector<int>{100 + left->width + 50, 200}));
}

}  // namespace
