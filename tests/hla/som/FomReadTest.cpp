// The FOM file readers on public FED and XML files and on lines of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "TestFiles.h"
#include "TextPane.h"
#include "core/Str.h"
#include "hla/som/FomValues.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "launch/WarnBox.h"
#include "tests/database/DataFolder.h"
#include "tests/database/TestSupport.h"

namespace {

// Whether the record is the class Manager, a class under it or a member of one.
bool underManager(const HlaDef& def, const FomItem* item)
{
    // A class starts the walk at its own name, a member at the class that owns it. The lookups
    // below ask for kind 0 alone, so this suits records of the object list and not interactions.
    const char* name = item->kind == 0 ? item->name : item->parent;
    // An empty name ends the walk above a root class. The limit of 50 steps ends it too if parent
    // names ever form a circle, where the loop would otherwise run forever.
    for (int depth = 0; *name && depth < 50; ++depth) {
        if (std::string(name) == "Manager")
            return true;
        // Parents are held as names, not pointers, so each step up is a lookup by name. For the
        // attribute x of Mine under Manager the names tried are Mine, then Manager, and the second
        // one answers true.
        const FomItem* owner = def.findClass(0, name);
        if (!owner)
            return false;
        name = owner->parent;
    }
    return false;
}

// Gives each test its own folder and its own HlaDef. Tests that read several texts in a loop do it
// on one HlaDef, so they also check that a read leaves nothing of the one before it.
class FomReadTest : public ::testing::Test {
protected:
    // Reads the text as a file of that name, with the reader given.
    int read(const std::string& text, int (HlaDef::*reader)() = &HlaDef::readFom, const char* name = "test.fom")
    {
        // The text goes in as a std::string with its length, so a test can put NUL bytes in it. A
        // second call with the same name replaces the file of the first.
        writeBytes(dir.file(name), text);
        def.setFomFile(dir.file(name).c_str());
        // The reader is a pointer to member, so one helper serves readFom, which picks the format
        // from the content, and readFed, which takes the text as FED. The result is 1 for a file
        // that was read and 0 for one that was refused or gave nothing.
        return (def.*reader)();
    }

    // Members are built in the order declared and destroyed in reverse, so the data folder and the
    // temporary folder exist for the whole life of def. Keep def last.
    DataFolder data{{"mom.txt"}};
    TempDir dir;
    HlaDef def;
};

// The pile holds the open elements of a FED file, a tag and a name each. This walks through one
// life of it: empty, filled, popped down, filled again with a repeated tag, cleared.
TEST(TagPileTest, PushPopAndLookups)
{
    TagPile pile;
    EXPECT_EQ(pile.pop(), std::nullopt) << "an empty pile pops nothing";
    EXPECT_EQ(pile.size(), 0);
    // Long enough to show a name that is cut on its way in: the lookup with the whole name further
    // down would then miss it.
    const std::string longName(300, 'n');
    // Pushed without a name, which counts as an empty one; that is why the lookup of "" below
    // finds an item.
    pile.push(FedTag::kObjects);
    pile.push(FedTag::kClass, "Manager");
    pile.push(FedTag::kAttribute, longName.c_str());
    EXPECT_EQ(pile.size(), 3);
    EXPECT_TRUE(pile.hasTag(FedTag::kObjects));
    EXPECT_TRUE(pile.hasTag(FedTag::kClass));
    EXPECT_FALSE(pile.hasTag(FedTag::kInteractions));
    EXPECT_EQ(pile.hasName("Manager"), 1);
    EXPECT_EQ(pile.hasName(longName.c_str()), 1) << "names are kept whole";
    EXPECT_EQ(pile.hasName(""), 1) << "the section has no name";
    // Items come off in the reverse order of their pushes: attribute, then class, with the objects
    // section still below.
    EXPECT_EQ(pile.pop(), FedTag::kAttribute);
    EXPECT_EQ(pile.pop(), FedTag::kClass);
    EXPECT_EQ(pile.hasName("Manager"), 0);
    EXPECT_FALSE(pile.hasTag(FedTag::kClass)) << "the last item of a tag is gone";
    // Two items share a tag here. If a pop simply marked the tag as gone, the class A still on the
    // pile would be missed, so the pile has to know how many items of a tag it holds.
    pile.push(FedTag::kClass, "A");
    pile.push(FedTag::kClass, "B");
    EXPECT_EQ(pile.pop(), FedTag::kClass);
    EXPECT_TRUE(pile.hasTag(FedTag::kClass)) << "an item of the tag is left";
    pile.clear();
    EXPECT_FALSE(pile.hasTag(FedTag::kClass));
    EXPECT_EQ(pile.size(), 0);
    // The section pushed at the start was never popped, so only clear() can have removed it.
    EXPECT_FALSE(pile.hasTag(FedTag::kObjects));
}

TEST(TagPileTest, NamesAreFoundThroughPushesPopsAndClearsBetweenQuestions)
{
    // Each step pushes a class of that name (pops for null, clears for "-"), then asks for
    // "Manager" and "Other".
    const std::tuple<const char*, int, int> steps[] = {
        {"Manager", 1, 0}, {"Other", 1, 1}, {"Manager", 1, 1}, {nullptr, 1, 1}, {nullptr, 1, 0},
        {nullptr, 0, 0},   {nullptr, 0, 0}, {"Other", 0, 1},   {"-", 0, 0},     {"Manager", 1, 0},
        {"Manager", 1, 0}, {nullptr, 1, 0}, {nullptr, 0, 0},   {"Managers", 0, 0},
    };
    // The table covers a name held twice, where the answer stays 1 and is no count; a pop of an
    // empty pile (step 6), which changes nothing; and "Managers" at the end, which must not match
    // "Manager" by its beginning.
    TagPile pile;
    int n = 0;
    for (const auto& [push, manager, other] : steps) {
        if (!push)
            pile.pop();
        else if (std::string_view(push) == "-")
            pile.clear();
        else
            pile.push(FedTag::kClass, push);
        // The questions alternate between two names and return to the first. An answer remembered
        // from an earlier question must therefore belong to that name and still hold after the
        // other was asked.
        EXPECT_EQ(pile.hasName("Manager"), manager) << "step " << n;
        EXPECT_EQ(pile.hasName("Other"), other) << "step " << n;
        EXPECT_EQ(pile.hasName("Manager"), manager) << "asked again, step " << n;
        ++n;
    }
    // The pile holds "Managers" from the last step, so the 1 can come only from this push.
    pile.push(FedTag::kClass, "Manager");
    EXPECT_EQ(pile.hasName("Manager"), 1) << "a push after the question counts";
    // Puts the name on the pile a second time under another tag, then takes both off with no
    // question between. An answer kept from the question above would still say 1.
    pile.push(FedTag::kOther, "Manager");
    pile.pop();
    pile.pop();
    EXPECT_EQ(pile.hasName("Manager"), 0) << "pops after the question count";
}

TEST(TagPileTest, TheTopIsTheLastItemPushedAndNotPopped)
{
    // Each step pushes an item of that tag and name, or pops for a null name; then the top has
    // the tag and name given, or there is none for a null name.
    const std::string longName(300, 'l');
    // For a pop step the tag is not used, and where topName is null neither is topTag; both are
    // filled in only to complete the row.
    struct Step {
        FedTag tag;
        const char* name;
        FedTag topTag;
        const char* topName;
    };
    // The pile grows to objects, Vehicle, the long name and Sec_Level, then shrinks again, so each
    // pop must bring back the tag and name of the item below. The row with two nulls empties it,
    // and the last row shows that it can be used afterwards.
    const Step steps[] = {
        {FedTag::kObjects, "", FedTag::kObjects, ""},
        {FedTag::kClass, "Vehicle", FedTag::kClass, "Vehicle"},
        {FedTag::kAttribute, "speed", FedTag::kAttribute, "speed"},
        {FedTag::kAttribute, nullptr, FedTag::kClass, "Vehicle"},
        {FedTag::kClass, longName.c_str(), FedTag::kClass, longName.c_str()},
        {FedTag::kOther, "Sec_Level", FedTag::kOther, "Sec_Level"},
        {FedTag::kOther, nullptr, FedTag::kClass, longName.c_str()},
        {FedTag::kClass, nullptr, FedTag::kClass, "Vehicle"},
        {FedTag::kClass, "Car", FedTag::kClass, "Car"},
        {FedTag::kClass, nullptr, FedTag::kClass, "Vehicle"},
        {FedTag::kClass, nullptr, FedTag::kObjects, ""},
        {FedTag::kObjects, nullptr, FedTag::kObjects, nullptr},
        {FedTag::kSpaces, "", FedTag::kSpaces, ""},
    };
    TagPile pile;
    for (size_t n = 0; n < std::size(steps); ++n) {
        const Step& step = steps[n];
        if (step.name)
            pile.push(step.tag, step.name);
        else
            pile.pop();
        const std::optional<TagItem> top = pile.top();
        // An ASSERT, because the two sides must agree on whether there is a top before its tag and
        // name can be compared.
        ASSERT_EQ(top.has_value(), step.topName != nullptr) << "step " << n;
        if (top) {
            EXPECT_EQ(top->tag, step.topTag) << "step " << n;
            EXPECT_EQ(top->name, step.topName) << "step " << n;
        }
    }
}

// The expected counts are those of grep -c on each file.
TEST_F(FomReadTest, PublicFedFiles)
{
    // One public file with the totals its read must give. The two MOM flags say which records have
    // to be marked: those under the object class Manager, or all of them in a file that holds
    // nothing else.
    struct Case {
        const char* file;
        std::vector<int> counts;  // object classes, attributes, interaction classes, parameters
        bool momUnderManager;     // every class under Manager and its members are MOM
        bool allMom;
        int spaces;  // grep -ic "(space "
    };
    const Case cases[] = {
        {"RPR_FOM_v2.0_1.3.fed", {68, 343, 146, 363}, true, false, 0},
        {"portico_testfom.fed", {8, 39, 72, 96}, true, false, 2},
        {"HLAstandardMIM_13_portico.fed", {4, 32, 67, 86}, true, true, 0},
        {"HelloWorld_openrti.fed", {6, 34, 69, 87}, true, false, 2},
        {"certi_Sample.fed", {3, 3, 3, 2}, false, false, 0},
        {"certi_Billard_Test.fed", {4, 4, 3, 3}, false, false, 1},
    };
    for (const Case& c : cases) {
        // Made anew for each file, so the check for an empty log at the end of the loop body
        // speaks of this file alone.
        GuiLogCapture log;
        def.setFomFile(fomFixture(c.file).c_str());
        EXPECT_EQ(def.readFom(), 1) << c.file;
        EXPECT_EQ(counts(def), c.counts) << c.file;
        // 1 stands for a FED file; the XML tests below expect 2 for 1516-2000 and 3 for 1516-2010.
        EXPECT_EQ(def.fomFormat, 1) << c.file;
        // parents and nest follow the open elements during a read. After a whole file both must be
        // empty: an entry left over means that some opening was not matched with its close.
        EXPECT_EQ(def.parents.nbElem(), 0) << c.file;
        EXPECT_EQ(def.nest.size(), 0) << c.file;
        EXPECT_EQ(def.spaces.nbElem(), c.spaces) << c.file;
        for (const DArray<FomItem>* list : {&def.objects, &def.interactions})
            for (const FomItem* item : *list) {
                // underManager looks up object classes only, so the interaction list is left out
                // unless the whole file is MOM.
                const bool mom = c.allMom || (c.momUnderManager && list == &def.objects && underManager(def, item));
                // Tests one direction only: a record that should be MOM must be marked, while a
                // mark on another record is no failure. ObjectRoot, for one, is marked without
                // being under Manager, as the first case of FedLines shows.
                EXPECT_TRUE(!mom || item->isMom == 1) << c.file << " " << item->name;
            }
        EXPECT_EQ(log.text(), "") << c.file;
    }
}

TEST_F(FomReadTest, TheSpacesOfAFedFileAndTheirDimensions)
{
    def.setFomFile(fomFixture("portico_testfom.fed").c_str());
    ASSERT_EQ(def.readFed(), 1);
    ASSERT_EQ(def.spaces.nbElem(), 2);
    EXPECT_STREQ(def.spaces[0]->name, "TestSpace");
    EXPECT_STREQ(def.spaces[1]->name, "OtherSpace");
    for (const SpaceDef* space : def.spaces) {
        // Without this the loop below would pass on a space that has no dimensions at all.
        ASSERT_GT(space->items.nbElem(), 0) << space->name;
        for (const SpaceItemDef* dimension : space->items) {
            EXPECT_NE(dimension->name[0], '\0');
            // These two fields get nothing from a FED file and must then read as empty strings.
            EXPECT_STREQ(dimension->normalization, "");
            EXPECT_STREQ(dimension->upperBoundNotes, "");
        }
    }
}

// A copy of the compared fields of a FomItem in std::string, so that a whole list can be checked
// against a table by content. The name as written, hlaName, is not part of it and is checked apart
// where it matters.
struct Record {
    std::string name;
    // 0 is an object class, 1 an attribute, 2 an interaction class and 3 a parameter.
    int kind;
    std::string parent;
    std::string transportation;
    std::string order;
    std::string dimensions;
    int isMom;
};

// Keeps the order of the list, so a comparison also checks that records stand in the order the
// file gives them.
std::vector<Record> records(const DArray<FomItem>& list)
{
    std::vector<Record> found;
    for (const FomItem* item : list)
        found.push_back({item->name, item->kind, item->parent, item->transportation, item->order, item->dimensions,
                         item->isMom});
    return found;
}

// EXPECT_EQ on two vectors of Record needs this. It stands in the namespace of Record so that it
// is found from inside the library templates.
bool operator==(const Record& a, const Record& b)
{
    return a.name == b.name && a.kind == b.kind && a.parent == b.parent && a.transportation == b.transportation
           && a.order == b.order && a.dimensions == b.dimensions && a.isMom == b.isMom;
}

// GoogleTest calls this by its name to show a Record in a failure message; without it the message
// would show raw bytes.
void PrintTo(const Record& r, std::ostream* out)
{
    *out << "{" << r.name << " " << r.kind << " " << r.parent << " " << r.transportation << " " << r.order << " "
         << r.dimensions << " " << r.isMom << "}";
}

// Expected rows follow some fixed rules: an object class has "NA" for its dimensions, an attribute
// without a routing space has an empty string, and a member or subclass carries the name of its
// class as parent.
TEST_F(FomReadTest, FedLines)
{
    struct Case {
        const char* what;
        const char* body;  // inside "(FED (FEDversion v1.3)" ... ")"
        std::vector<Record> objects;
    };
    const Case cases[] = {
        {"the nested example",
         "(objects\n"
         "  (class ObjectRoot\n"
         "    (attribute privilegeToDelete reliable timestamp)\n"
         "    (class BaseEntity\n"
         "      (attribute Position best_effort receive Geo)\n"
         "    )\n"
         "  )\n"
         ")\n",
         {{"ObjectRoot", 0, "", "", "", "NA", 1},
          {"privilegeToDelete", 1, "ObjectRoot", "reliable", "timestamp", "", 1},
          {"BaseEntity", 0, "ObjectRoot", "", "", "NA", 0},
          {"Position", 1, "BaseEntity", "best_effort", "receive", "Geo", 0}}},
        {"a class, its attribute and both closed on one line",
         "(objects\n(class Car (attribute speed reliable timestamp))\n(class Boat)\n)\n",
         {{"Car", 0, "", "", "", "NA", 0},
          {"speed", 1, "Car", "reliable", "timestamp", "", 0},
          {"Boat", 0, "", "", "", "NA", 0}}},
        {"a comment after blanks", "(objects\n   ; (class Hidden\n(class Car)\n)\n", {{"Car", 0, "", "", "", "NA", 0}}},
        {"keywords in capitals and a name made an identifier",
         "(Objects\n(Class DDM-Test\n(Attribute a reliable timestamp)))\n",
         {{"DDM_Test", 0, "", "", "", "NA", 0}, {"a", 1, "DDM_Test", "reliable", "timestamp", "", 0}}},
        {"a class under Manager",
         "(objects\n(class Manager\n(class Mine\n(attribute x reliable receive))))\n",
         {{"Manager", 0, "", "", "", "NA", 1},
          {"Mine", 0, "Manager", "", "", "NA", 1},
          {"x", 1, "Mine", "reliable", "receive", "", 1}}},
        {"an attribute before any class", "(objects\n(attribute lone reliable timestamp)\n)\n",
         {{"lone", 1, "", "reliable", "timestamp", "", 0}}},
    };
    for (const Case& c : cases) {
        GuiLogCapture log;
        // The wrapper opens FED and closes it again, so each body has to be balanced by itself;
        // one parenthesis too few would leave an element open and the file would be refused.
        EXPECT_EQ(read(std::string("(FED\n(FEDversion v1.3)\n") + c.body + ")\n", &HlaDef::readFed), 1) << c.what;
        EXPECT_EQ(records(def.objects), c.objects) << c.what;
        // Several bodies close two or three elements on one line, and each of those closes must
        // take its own entry off.
        EXPECT_EQ(def.parents.nbElem(), 0) << c.what;
        EXPECT_EQ(def.nest.size(), 0) << c.what;
        EXPECT_EQ(log.text(), "") << c.what;
    }
    // def still holds the last case of the table, the attribute without a class.
    EXPECT_STREQ(def.objects[0]->hlaName, "lone");

    // The NUL is added as a single char, since a literal with a NUL inside would end there when
    // made into a string. The text is balanced only if the rest of that line is dropped: the three
    // closes after Boat end Boat, Car and objects, and one more for Hidden would be lacking.
    const std::string nul = std::string("(FED\n(FEDversion v1.3)\n(objects\n(class Car") + '\0'
                            + " (class Hidden\n(class Boat)))\n)\n";
    ASSERT_EQ(read(nul, &HlaDef::readFed), 1);
    EXPECT_EQ(records(def.objects),
              (std::vector<Record>{{"Car", 0, "", "", "", "NA", 0}, {"Boat", 0, "Car", "", "", "NA", 0}}))
        << "a NUL ends its line";
}

// The name becomes an identifier, with '-' turned into '_', and children refer to their parent in
// that form. The spelling of the file stays in hlaName.
TEST_F(FomReadTest, FedInteractionsAndTheNameAsWritten)
{
    ASSERT_EQ(read("(FED\n(FEDversion v1.3)\n(interactions\n(class DDM-Test reliable timestamp Geo\n"
                   "(parameter a-b)\n(class Sub best_effort receive)))\n)\n"),
              1);
    // An interaction class takes transportation, order and routing space from its own line. Its
    // parameters have none of these and get "NA" for the dimensions.
    EXPECT_EQ(records(def.interactions),
              (std::vector<Record>{{"DDM_Test", 2, "", "reliable", "timestamp", "Geo", 0},
                                   {"a_b", 3, "DDM_Test", "", "", "NA", 0},
                                   {"Sub", 2, "DDM_Test", "best_effort", "receive", "", 0}}));
    EXPECT_STREQ(def.interactions[0]->hlaName, "DDM-Test");
    EXPECT_STREQ(def.interactions[1]->hlaName, "a-b");
}

// A FED token longer than its field is cut to the field and logged once for that field.
TEST_F(FomReadTest, AFedTokenLongerThanItsFieldIsCutAndLogged)
{
    struct Case {
        std::string body;  // inside "(FED (FEDversion v1.3)" ... ")"
        bool interaction;
        std::vector<std::string> fields;  // transportation, order, dimensions
        const char* log;
    };
    // The lengths lie above the limits of 19, 19 and 49 characters; the 20 of the order is the
    // smallest length that is cut.
    const std::string t(25, 't');
    const std::string o(20, 'o');
    const std::string d(60, 'd');
    const Case cases[] = {
        {"(objects\n(class C\n(attribute a " + t + " timestamp Geo)))\n",
         false,
         {std::string(19, 't'), "timestamp", "Geo"},
         "The transportation of <HLA Manager> was cut to 19 characters\n"},
        {"(objects\n(class C\n(attribute a reliable " + o + ")))\n",
         false,
         {"reliable", std::string(19, 'o'), ""},
         "The order of <HLA Manager> was cut to 19 characters\n"},
        {"(objects\n(class C\n(attribute a reliable receive " + d + ")))\n",
         false,
         {"reliable", "receive", std::string(49, 'd')},
         "The dimensions of <HLA Manager> was cut to 49 characters\n"},
        {"(interactions\n(class I " + t + " " + o + " " + d + "))\n",
         true,
         {std::string(19, 't'), std::string(19, 'o'), std::string(49, 'd')},
         "The transportation of <HLA Manager> was cut to 19 characters\n"
         "The order of <HLA Manager> was cut to 19 characters\n"
         "The dimensions of <HLA Manager> was cut to 49 characters\n"},
    };
    for (const Case& c : cases) {
        GuiLogCapture log;
        ASSERT_EQ(read("(FED\n(FEDversion v1.3)\n" + c.body + ")\n", &HlaDef::readFed), 1) << c.body;
        // An interaction carries the three tokens on its class, the first record. For objects they
        // belong to the attribute, which comes second after its class C.
        const FomItem* item = c.interaction ? def.interactions[0] : def.objects[1];
        EXPECT_EQ((std::vector<std::string>{item->transportation, item->order, item->dimensions}), c.fields) << c.body;
        // The whole log is compared, so a message given twice, or one for a field that fitted,
        // fails the test. In the last case the three messages come in the order of the tokens.
        EXPECT_EQ(log.text(), c.log) << c.body;
    }
}

// A ";;" comment ends the line's tokens (after an interaction's order it is no routing space), and
// an element the reader does not take keeps the parameters after it in their class.
TEST_F(FomReadTest, FedCommentsAndUnreadElementsKeepTheTokensAndNesting)
{
    // The comment holds quotes and a pair of parentheses, none of which may count. Sec_Level is
    // not kept, but its opening and close are still matched; if only its close were counted, Fire
    // would end there and Range would lose its parent.
    ASSERT_EQ(read("(FED\n(FEDversion v1.3)\n(interactions\n"
                   "(class Fire reliable timestamp ;; the \"shot\" (see notes)\n"
                   "(Sec_Level \"Public\")\n(parameter Range)\n)\n"
                   "(class Hit best_effort receive) ;; Geo\n)\n)\n"),
              1);
    EXPECT_EQ(records(def.interactions),
              (std::vector<Record>{{"Fire", 2, "", "reliable", "timestamp", "", 0},
                                   {"Range", 3, "Fire", "", "", "NA", 0},
                                   {"Hit", 2, "", "best_effort", "receive", "", 0}}));
    EXPECT_EQ(def.nest.size(), 0);

    // The public file: an order followed by a comment.
    def.setFomFile(fomFixture("portico_testfom.fed").c_str());
    ASSERT_EQ(def.readFom(), 1);
    // A dimension holding ';' would mean that the start of the comment was taken for a routing
    // space.
    for (const FomItem* item : def.interactions)
        EXPECT_EQ(std::string(item->dimensions).find(';'), std::string::npos) << item->name;
}

// The lines of a FED file may break anywhere between its tokens.
TEST_F(FomReadTest, AFedFileOnOneLineReadsAsItsLines)
{
    struct Case {
        const char* file;
        std::vector<int> counts;
        int spaces;
    };
    const Case cases[] = {
        {"RPR_FOM_v2.0_1.3.fed", {68, 343, 146, 363}, 0},
        {"HelloWorld_openrti.fed", {6, 34, 69, 87}, 2},
    };
    for (const Case& c : cases) {
        std::string text = fileBytes(fomFixture(c.file));
        // Every line feed becomes a blank and the carriage returns go, so the file is one line. A
        // ";;" comment would now run to the end of the file, so this works only for files without
        // one ahead of their records.
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::erase(text, '\r');
        GuiLogCapture log;
        EXPECT_EQ(read(text, &HlaDef::readFom, "one.fed"), 1) << c.file;
        EXPECT_EQ(counts(def), c.counts) << c.file;
        EXPECT_EQ(def.spaces.nbElem(), c.spaces) << c.file;
        EXPECT_EQ(def.nest.size(), 0) << c.file;
        EXPECT_EQ(log.text(), "") << c.file;
    }
    // The opposite case: the tag, the name and the order of one attribute stand on three lines,
    // and the four closes end attribute, class, objects and FED.
    ASSERT_EQ(read("(FED (FEDversion v1.3) (objects (class A\n(attribute\n  speed reliable\n timestamp))))\n",
                   &HlaDef::readFed),
              1);
    EXPECT_EQ(records(def.objects), (std::vector<Record>{{"A", 0, "", "", "", "NA", 0},
                                                         {"speed", 1, "A", "reliable", "timestamp", "", 0}}));
}

// A public file cut at a byte is refused with the line where it ends, and its tree is empty.
TEST_F(FomReadTest, ACutFileIsRefusedWithItsLastLineAndGivesNothing)
{
    // Describes where to cut a file and the element the message must name. An entry such as
    // "(class " leaves the name open, while "(interactions at" also checks that no name follows.
    struct Case {
        const char* file;
        const char* cutBefore;  // the cut falls before this text's first occurrence past the half
        int sinceText;          // bytes of that text kept
        const char* inside;
    };
    const Case cases[] = {
        {"RPR_FOM_v2.0_1.3.fed", "(parameter", 0, "(class "},
        {"RPR_FOM_v2.0_1.3.fed", "(class", 0, "(interactions at"},
        {"RPR_FOM_v2.0_1.3.fed", "(attribute", 5, "(attr at"},
        {"RPR_FOM_v2.0_1516-2000.xml", "<enumerator", 0, "<enumeratedData>"},
        {"RPR_FOM_v2.0_1516-2000.xml", "<field", 30, "<field>"},
        {"RPR_FOM_v2.0_1516-2010.xml", "<enumerator>", 0, "<enumeratedData>"},
        {"certi_Test-02_1516-2000.xml", "</objectModel>", 0, "<objectModel>"},
        {"portico_testfom.fed", "(parameter", 0, "(class "},
    };
    for (const Case& c : cases) {
        const std::string whole = fileBytes(fomFixture(c.file));
        // The search starts at the middle, so many records have been read before the cut. The
        // empty tree checked below then shows that they are dropped, not that none was found.
        const size_t at = whole.find(c.cutBefore, whole.size() / 2);
        ASSERT_NE(at, std::string::npos) << c.file << " " << c.cutBefore;
        // Keeping some bytes of the text cuts inside the word or tag itself: 5 bytes of
        // "(attribute" leave "(attr", and that is what the message must show.
        const std::string cut = whole.substr(0, at + c.sinceText);
        const int lastLine = static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + (cut.back() != '\n');
        // Keeps the extension of the public file, giving cut.fed or cut.xml.
        const std::string name = std::string("cut.") + strAfterLast(c.file, '.');
        GuiLogCapture log;
        CountingPane pane;
        WarnBox::init(&pane);
        // Taken after init, so that only the boxes shown during the read are counted: a refused
        // file gives exactly one.
        const int shown = pane.shown;
        EXPECT_EQ(read(cut, &HlaDef::readFom, name.c_str()), 0) << c.file << " " << c.cutBefore;
        // The pane lives only for this turn of the loop, so WarnBox must let go of it before it is
        // destroyed.
        WarnBox::forget(&pane);
        EXPECT_EQ(pane.shown, shown + 1) << c.file;
        EXPECT_EQ(counts(def), (std::vector<int>{0, 0, 0, 0})) << c.file;
        // The data types are filled by the XML reader apart from the four counted lists, and a
        // refused file must leave them empty as well.
        for (int types : {def.basicData.nbElem(), def.simpleData.nbElem(), def.enumData.nbElem(),
                          def.arrayData.nbElem(), def.recordData.nbElem(), def.variantData.nbElem()})
            EXPECT_EQ(types, 0) << c.file;
        const std::string expected = std::string(def.fomFile) + ": the file ends inside " + c.inside;
        // Searched for rather than compared, as other messages may come before it; the check of
        // the ending below then requires the refusal to be the last message.
        EXPECT_NE(log.text().find(expected), std::string::npos) << c.file << ": " << log.text().substr(0, 2000);
        const std::string ending = " at line " + std::to_string(lastLine) + ": nothing of it is read\n";
        EXPECT_TRUE(log.text().ends_with(ending)) << c.file << ": " << log.text().substr(0, 2000);
    }
}

// A run of blanks, tabs, carriage returns and line feeds of whatever length becomes one blank,
// also at the start and the end, where it is not trimmed away. Vertical tabs and form feeds are no
// part of such a run and stay.
TEST(FomCleanTextTest, LineBreaksAndTabsBecomeOneBlank)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"a", "a"},           {"a\tb", "a b"},         {"  a  b ", " a b "},
        {"a\r\n\tb", "a b"}, {"\n\n", " "}, {"a \n b\t\tc", "a b c"}, {"a  ", "a "},
        {"\ta", " a"},      {"ab\r", "ab "},  {"a\vb\f", "a\vb\f"},   {"x \t\r\n \t\r\ny z", "x y z"},
    };
    for (const auto& [text, clean] : cases) {
        HeapText field;
        fomSetCleanText(field, text);
        EXPECT_STREQ(field.get(), clean) << text;
    }
}

// A FED text that ends inside an element is refused with that element as the file writes it.
TEST_F(FomReadTest, ACutFedTextNamesTheElementItEndsIn)
{
    // The text and the element it ends in.
    const std::pair<const char*, const char*> cases[] = {
        {"(FED\n(objects", "(objects"},
        {"(FED\n(objects\n(class A\n(attribute x reliable timestamp", "(attribute x"},
        {"(FED\n(objects\n(class A\n(Sec_Level x", "(Sec_Level"},
        {"(FED\n(objects\n(CLASS A\n", "(class A"},
        {"(FED\n(interactions", "(interactions"},
        {"(FED\n(interactions\n(class I reliable receive\n(parameter p", "(parameter p"},
        {"(FED\n(spaces", "(spaces"},
        {"(FED\n(spaces\n(space S", "(space S"},
        {"(FED\n(spaces\n(space S\n(dimension D", "(dimension D"},
    };
    CountingPane pane;
    WarnBox::init(&pane);
    // The innermost open element is named. A known keyword appears in small letters, so "(CLASS A"
    // is reported as "(class A", and an element the reader does not take is named by its tag
    // alone, without the x of "(Sec_Level x".
    for (const auto& [text, inside] : cases) {
        GuiLogCapture log;
        EXPECT_EQ(read(text, &HlaDef::readFed, "cut.fed"), 0) << text;
        const std::string expected = std::string(def.fomFile) + ": the file ends inside " + inside + " at line ";
        EXPECT_TRUE(log.text().starts_with(expected)) << text << ": " << log.text();
    }
    WarnBox::forget(&pane);
}

// A FED text reads the same with line feeds, with carriage returns before them and without the
// last one after a line that is not empty: the same records, result and log, the cut line counted
// alike.
TEST_F(FomReadTest, FedLinesReadTheSameWhateverTheirEnds)
{
    using namespace std::string_literals;
    // Chosen so that an end of line matters: comments up to the line's end, an empty comment,
    // blank lines, an open quote, a NUL, and files cut inside an element, whose message holds a
    // line number.
    const std::string texts[] = {
        "(FED\n(objects\n(class A\n(attribute x reliable timestamp)\n)\n)\n)",
        "(FED\n\n  (objects ;; a comment (class Z\n\t(class A (attribute y best_effort receive)\n)))\n",
        "(FED\n(objects\n(class A ;\n;(class B)\n)\n)\n)",
        "(FED\n(objects\n(class A ;\n;; (class B\n)\n)\n)",
        "(FED\n(interactions\n(class I reliable receive\n(parameter p)\n)\n)\n)",
        "(FED\n(objects\n(class A\n",
        "(FED\n\n\n(objects\n(class A \"q\n\"\n\n",
        "(FED\n(objects\n(class A\0(class B\n)\n)\n)"s,
        "(FED\n(spaces\n(space S\n(dimension D)\n)\n)\n)",
        "(FED\n(objects\n(class A\n(Sec_Level\n",
    };
    // The records' names and parents, the result and the log of a text.
    const auto outcome = [this](const std::string& text) {
        // The capture belongs to one call, so two outcomes can be compared as plain strings. Each
        // call writes the same file name too, or the path in the messages would differ.
        GuiLogCapture log;
        std::string found = std::to_string(read(text, &HlaDef::readFed, "lines.fed")) + "\n";
        for (const FomItem* item : def.objects)
            found += std::string(item->hlaName.get()) + " in " + item->parent + "\n";
        for (const FomItem* item : def.interactions)
            found += std::string(item->hlaName.get()) + " in " + item->parent + "\n";
        found += std::to_string(def.spaces.nbElem()) + "\n";
        return found + log.text();
    };
    CountingPane pane;
    WarnBox::init(&pane);
    for (const std::string& text : texts) {
        const std::string expected = outcome(text);
        std::string crlf;
        for (const char c : text)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        EXPECT_EQ(outcome(crlf), expected) << text;
        // The last line feed ends a line of its own; without it an empty last line would be gone.
        if (text.ends_with("\n\n")) {
            EXPECT_NE(outcome(text.substr(0, text.size() - 1)), expected) << text;
        } else if (text.ends_with('\n')) {
            // Here the last line holds text, so it counts as a line with or without its line feed.
            EXPECT_EQ(outcome(text.substr(0, text.size() - 1)), expected) << text;
            // Dropping only the line feed leaves a carriage return as the last byte; it must
            // neither join the last token nor count as a line.
            EXPECT_EQ(outcome(crlf.substr(0, crlf.size() - 1)), expected) << "a last carriage return: " << text;
        } else {
            // The same rule from the other side: a line feed added after the last line of text
            // starts no new line.
            EXPECT_EQ(outcome(text + "\n"), expected) << text;
        }
    }
    WarnBox::forget(&pane);
}

// Each class line's name is its first "name=" where an attribute begins, outside quotes.
TEST_F(FomReadTest, AClassLineGivesTheNameWhereAnAttributeBegins)
{
    // Covers the words "name=" inside a quoted value, a tab as the separator, an attribute whose
    // name merely ends in "name", one glued to the quote before it, which does not count, and two
    // names, of which the first wins.
    const std::pair<const char*, const char*> cases[] = {
        {"<objectClass semantics=\"a name=b\" name=\"C\"/>", "C"},
        {"<objectClass\tname=\"T\"/>", "T"},
        {"<objectClass xname=\"G\" name=\"N\"/>", "N"},
        {"<objectClass a=\"1\"name=\"glued\" name=\"R\"/>", "R"},
        {"<objectClass name=\"F\" name=\"S\"/>", "F"},
    };
    for (const auto& [line, name] : cases) {
        ASSERT_EQ(read(std::string("<objectModel>\n") + line + "\n</objectModel>\n"), 1) << line;
        // Stops here if the class is missing, since the next line takes the first record.
        ASSERT_EQ(def.objects.nbElem(), 1) << line;
        EXPECT_STREQ(def.objects[0]->name, name) << line;
    }
}

struct XmlCounts {
    const char* file;
    std::vector<int> counts;
};

// The expected counts are those of grep -c on each file.
TEST_F(FomReadTest, PublicXmlFiles)
{
    // Takes the boxes that a read may show. Unlike the FED test, this one makes no claim about
    // boxes or log.
    CountingPane pane;
    WarnBox::init(&pane);
    const XmlCounts cases[] = {
        {"RPR_FOM_v2.0_1516-2000.xml", {67, 351, 154, 366}},
        {"portico_testfom_1516.xml", {4, 8, 3, 6}},
        {"certi_Test-02_1516-2000.xml", {6, 42, 78, 93}},
    };
    for (const XmlCounts& c : cases) {
        def.setFomFile(fomFixture(c.file).c_str());
        EXPECT_EQ(def.readFom(), 1) << c.file;
        EXPECT_EQ(counts(def), c.counts) << c.file;
        EXPECT_EQ(def.fomFormat, 2) << c.file;
        EXPECT_EQ(def.parents.nbElem(), 0) << c.file;
    }
    WarnBox::forget(&pane);
}

// Checks a large public file for what the class counts do not cover: the data type tables, the
// notes and the identification of the model.
TEST_F(FomReadTest, TheDataTypesAndIdentificationOfTheRprFom)
{
    OmtDef model;
    OmtDef* before = currentOmtDef;
    // The reader writes the identification into the model that currentOmtDef points to. A local
    // one is put there for the read and the earlier pointer is set back afterwards, since the
    // local model ends with the test.
    currentOmtDef = &model;
    def.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2000.xml").c_str());
    ASSERT_EQ(def.readFom(), 1);
    currentOmtDef = before;
    EXPECT_EQ((std::vector<int>{def.basicData.nbElem(), def.simpleData.nbElem(), def.enumData.nbElem(),
                                def.arrayData.nbElem(), def.recordData.nbElem(), def.variantData.nbElem(),
                                def.spaces.nbElem(), def.transports.nbElem(), def.notes.nbElem()}),
              (std::vector<int>{17, 49, 101, 73, 84, 9, 2, 2, 122}));
    EXPECT_STREQ(model.version, "2.0");
    EXPECT_STREQ(model.dtdVersion, "1516.2");
    EXPECT_STREQ(model.date, "2015-08-10");
    // The name of the model is made an identifier like those of classes, one '_' for each
    // character replaced, so several can stand in a row.
    EXPECT_STREQ(model.name, "SISO_STD_001_1_2015___Real_time_Platform_Reference_FOM");
    EXPECT_STREQ(model.type, "FOM");
    EXPECT_STREQ(model.pocEmail, "siso-help@sisostds.org");
    const std::string references = model.references.get();
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with these words.
    EXPECT_EQ(references.rfind("Text Document: Standard for Guidance", 0), 0u);
    // The character reference for a line feed is kept as the file writes it and not decoded.
    EXPECT_NE(references.find("Model (RPR FOM)&#10;SISO-STD-001-2015&#10;"), std::string::npos);
    EXPECT_EQ(std::string(model.purpose.get()).rfind("The RPR FOM supports interoperability", 0), 0u);
    EXPECT_EQ(HlaDef::cppTypeOf(&def, "AngleRadianFloat32"), std::string("float"));
}

// "other" is used when "references" is absent or empty. In the last case the words "other=x" stand
// inside the quoted semantics and must not be taken for the attribute.
TEST_F(FomReadTest, TheReferencesFallBackOnOther)
{
    struct Case {
        const char* line;
        const char* references;
    };
    const Case cases[] = {
        {"<objectModel name=\"M\" references=\"R\" other=\"O\">", "R"},
        {"<objectModel name=\"M\" references=\"\" other=\"O\">", "O"},
        {"<objectModel name=\"M\" other=\"O\">", "O"},
        {"<objectModel name=\"M\" semantics=\"see other=x\" references=\"R\">", "R"},
    };
    OmtDef model;
    OmtDef* before = currentOmtDef;
    currentOmtDef = &model;
    for (const Case& c : cases) {
        read(std::string(c.line) + "\n<basicData name=\"B\"/>\n</objectModel>\n");
        // The same model serves all cases, so each read has to replace the references of the one
        // before.
        EXPECT_STREQ(model.references, c.references) << c.line;
        EXPECT_STREQ(model.name, "M");
    }
    currentOmtDef = before;
}

// One text gathers many rules of the line reader: tags over several lines, several elements on a
// line, closes on the same line, and elements outside the one they belong to.
TEST_F(FomReadTest, XmlLineRules)
{
    GuiLogCapture log;
    CountingPane pane;
    WarnBox::init(&pane);
    const int shownBefore = pane.shown;
    ASSERT_EQ(read("<objectModel>\n"
                   "<objects>\n"
                   "<objectClass name=\"Root\"\n"
                   "  sharing=\"Neither\">\n"
                   "<objectClass name=\"Flat\" sharing=\"Publish\"/>\n"
                   "<objectClass name=\"Both\"></objectClass>\n"
                   "<attribute name=\"a\" dataType=\"Angle\"/>\n"
                   "<!----><!----><!----><!----><!----><!----><!----><!----><attribute name=\"m\"/>\n"
                   "</objectClass>\n"
                   "</objects>\n"
                   "<dimensions>\n<dimension name=\"X\" upperBound=\"10\"/>\n</dimensions>\n"
                   "<basicDataRepresentations>\n<basicData name=\"B\" endian=\"Big\"/>\n"
                   "</basicDataRepresentations>\n"
                   "<simpleDataTypes>\n<simpleData name=\"Angle\" representation=\"HLAfloat32BE\"\n"
                   "  semantics=\"one\ttwo   three\"/>\n</simpleDataTypes>\n"
                   "<enumerator name=\"E\" values=\"1\"/>\n"
                   "<field name=\"F\"/>\n"
                   "<alternative name=\"A\"/>\n"
                   "<fixedRecordDataTypes>\n<fixedRecordData name=\"Rec\">\n<field name=\"f\" dataType=\"Angle\"/>\n"
                   "</fixedRecordData>\n</fixedRecordDataTypes>\n</objectModel>\n"),
              1);
    WarnBox::forget(&pane);
    // An enumerator, a field and an alternative outside their data type are each logged with one
    // box and skipped, and the read still answers 1.
    EXPECT_EQ(log.text(), "Problem reading <enumerator!!\nProblem reading <field!!\nProblem reading <alternative!!\n");
    EXPECT_EQ(pane.shown, shownBefore + 3);
    // Both is closed on its own line, so the attribute after it belongs to Root. The eight empty
    // comments before m check that the reader goes on through a line with many elements.
    EXPECT_EQ(records(def.objects), (std::vector<Record>{{"Root", 0, "", "", "", "NA", 0},
                                                         {"Flat", 0, "Root", "", "", "NA", 0},
                                                         {"Both", 0, "Root", "", "", "NA", 0},
                                                         {"a", 1, "Root", "", "", "", 0},
                                                         {"m", 1, "Root", "", "", "", 0}}))
        << "an element after many others on its line";
    EXPECT_STREQ(def.objects[0]->sharing, "Neither") << "joined over two lines";
    EXPECT_STREQ(def.objects[1]->sharing, "Publish");
    EXPECT_STREQ(def.objects[2]->sharing, "") << "no sharing= gives an empty sharing";
    EXPECT_STREQ(def.objects[3]->dataType, "Angle");
    EXPECT_STREQ(def.objects[3]->sharing, "");
    EXPECT_EQ(def.parents.nbElem(), 0);
    // An XML dimension becomes a space of its own name, with one item that keeps the upper bound
    // as text.
    ASSERT_EQ(def.spaces.nbElem(), 1);
    EXPECT_STREQ(def.spaces[0]->name, "X");
    EXPECT_STREQ(def.spaces[0]->items[0]->upperBound, "10");
    ASSERT_EQ(def.basicData.nbElem(), 1);
    // The element has no size attribute, which reads as 0.
    EXPECT_EQ(def.basicData[0]->size, 0);
    ASSERT_EQ(def.simpleData.nbElem(), 1);
    EXPECT_STREQ(def.simpleData[0]->semantics, "one two three");
    ASSERT_EQ(def.recordData.nbElem(), 1);
    // Only the field inside the record counts; the stray one named F was not added to it.
    EXPECT_EQ(def.recordData[0]->fields.nbElem(), 1);
    // The type is followed from Angle to its representation HLAfloat32BE and from there to float.
    // A name that is not a known type, or a null definition, gives the name back unchanged.
    EXPECT_STREQ(HlaDef::cppTypeOf(&def, "Angle"), "float");
    EXPECT_STREQ(HlaDef::cppTypeOf(&def, "Foo"), "Foo");
    EXPECT_STREQ(HlaDef::cppTypeOf(nullptr, "Angle"), "Angle");
}

// Blanks and one sign may come before the digits, and whatever follows the digits is ignored. No
// digits, or a second sign as in "+-1", give 0, and a value out of range stops at the nearest
// limit of int.
TEST_F(FomReadTest, NumbersAreTheirLeadingDecimalInteger)
{
    struct Case {
        const char* size;
        int value;
    };
    const Case cases[] = {
        {"16", 16}, {" 32bits", 32}, {"+8", 8}, {"-3", -3}, {"x1", 0}, {"", 0}, {"+-1", 0},
        {"99999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        // The element stands alone without an objectModel around it, and that is accepted.
        ASSERT_EQ(read(std::string("<basicData name=\"B\" size=\"") + c.size + "\"/>\n"), 1) << c.size;
        EXPECT_EQ(def.basicData[0]->size, c.value) << c.size;
    }
}

// Every text is written under the same file name, so the format can come only from the content. A
// text with neither a FEDversion nor a sign of 1516-2010 is taken as format 2, and if no
// definition is found there the answer is 0.
TEST_F(FomReadTest, TheFormatDecidesTheReader)
{
    struct Case {
        const char* what;
        const char* text;
        int result;
        int fomFormat;
        int classes;
        const char* log;
    };
    const Case cases[] = {
        {"FEDversion on the third line", "(FED\n  (Federation F)\n  (FEDversion v1.3)\n(objects\n(class A)\n)\n)\n", 1, 1,
         1, ""},
        {"FedVersion in other capitals", "(FED\n(FedVersion v1.3)\n(Objects\n(Class A)\n)\n)\n", 1, 1, 1, ""},
        {"a 1516-2010 file", "<objectModel>\n<modelIdentification>\n</modelIdentification>\n<objectClass>\n<name>A</name>\n"
         "</objectClass>\n",
         1, 3, 1, ""},
        {"a 1516-2010 module without identification",
         "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n<objectClass>\n<name>A</name>\n</objectClass>\n",
         1, 3, 1, ""},
        {"a text file", "some text\nno definitions\n", 0, 2, 0, "%s: no FOM definitions found\n"},
        {"an empty file", "", 0, 2, 0, "%s: no FOM definitions found\n"},
        {"a file that ends inside a tag", "<objectModel>\n<objectClass name=\"A\"\n  sharing=\"Neither\"", 0, 2, 0,
         "%s: the file ends inside <objectClass> at line 3: nothing of it is read\n"},
        {"CRLF line ends", "<objectModel>\r\n<objectClass name=\"A\"\r\n sharing=\"Neither\"/>\r\n</objectModel>\r\n", 1, 2, 1,
         ""},
    };
    for (const Case& c : cases) {
        GuiLogCapture log;
        EXPECT_EQ(read(c.text), c.result) << c.what;
        EXPECT_EQ(def.fomFormat, c.fomFormat) << c.what;
        EXPECT_EQ(countKind(def.objects, 0), c.classes) << c.what;
        std::string expected = c.log;
        // The messages begin with the path of the file, which is known only at run time, so the
        // table holds "%s" in its place.
        if (const size_t at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, def.fomFile);
        EXPECT_EQ(log.text(), expected) << c.what;
        // Only a case with classes has a first record to look at.
        if (c.classes) {
            EXPECT_STREQ(def.objects[0]->name, "A") << c.what;
        }
    }
    // The value is found by its key and taken from between the quotes, even though the tag is not
    // finished.
    EXPECT_STREQ(HlaDef::getQuoted("sharing=", "<objectClass name=\"A\" sharing=\"Neither\""), "Neither");
}

// A tag ends at its first '>' outside double or single quotes; a quote left open runs to the
// line's end, and the element stays open.
TEST_F(FomReadTest, QuotedTextInsideATagNeitherEndsNorClosesIt)
{
    struct Case {
        const char* text;
        int result;
        int classes;
        const char* inside;  // the element the file is refused inside, or none
    };
    // In the refused cases the "/>" or ">" lies inside quotes, so the class is never closed and
    // the end of objectModel cannot complete the file. In the accepted ones the other kind of
    // quote inside a value is plain text: name='it"s>' ends at its second single quote.
    const Case cases[] = {
        {"<objectModel>\n<objectClass name=\"a>b\" sharing=\"Neither\">\n</objectClass>\n</objectModel>\n", 1, 1, ""},
        {"<objectModel>\n<objectClass name='it\"s>' sharing=\"Neither\"/>\n</objectModel>\n", 1, 1, ""},
        {"<objectModel>\n<objectClass name=\"it's\" sharing='x\"/>'/>\n</objectModel>\n", 1, 1, ""},
        {"<objectModel>\n<objectClass name=\"A/>\" >\n</objectModel>\n", 0, 0, "<objectModel> at line 3"},
        {"<objectModel>\n<objectClass name=\"A>\n</objectModel>\n", 0, 0, "<objectModel> at line 3"},
        {"<objectModel>\n<objectClass name=\"A\"/><objectClass name='B>\n</objectModel>\n", 0, 0,
         "<objectModel> at line 3"},
        {"<objectModel>\n<note name='n>'></note><objectClass name=\"A\"/>\n</objectModel>\n", 1, 1, ""},
    };
    for (const Case& c : cases) {
        GuiLogCapture log;
        EXPECT_EQ(read(c.text), c.result) << c.text;
        EXPECT_EQ(countKind(def.objects, 0), c.classes) << c.text;
        const std::string expected =
            *c.inside ? std::string(def.fomFile) + ": the file ends inside " + c.inside + ": nothing of it is read\n" : "";
        EXPECT_EQ(log.text(), expected) << c.text;
    }
}

// In XML a NUL is passed over, unlike in a FED line, which it ends. The first and last cases
// differ only in the '/' after the NUL: with it the class is closed, without it the file is
// refused.
TEST_F(FomReadTest, NulBytesInsideATagNeitherEndNorCutIt)
{
    using namespace std::string_literals;
    // The text is a std::string made from a literal with the suffix s, which keeps its full
    // length; a const char* would end at the first NUL.
    struct Case {
        std::string text;
        int result;
        int classes;
    };
    const Case cases[] = {
        {"<objectModel>\n<objectClass name=\"A\"\0/>\n</objectModel>\n"s, 1, 1},
        {"<objectModel>\n<objectClass name=\"A\" \0\0 sharing=\"x\"/>\n</objectModel>\n"s, 1, 1},
        {"<objectModel>\n<objectClass\0/>\n</objectModel>\n"s, 1, 1},
        {"<objectModel>\n<objectClass name=\"A\"\0>\n</objectModel>\n"s, 0, 0},
    };
    for (const Case& c : cases) {
        GuiLogCapture log;
        EXPECT_EQ(read(c.text), c.result) << c.text;
        EXPECT_EQ(countKind(def.objects, 0), c.classes) << c.text;
    }
}

TEST_F(FomReadTest, NoFileAnswersZeroWithAnEmptyTree)
{
    // A class is read first, so the empty tree below shows that a read without a file removes the
    // old records.
    read("(FED\n(FEDversion v1.3)\n(objects\n(class A)\n)\n)\n");
    def.setFomFile("");
    EXPECT_EQ(def.readFom(), 0);
    EXPECT_EQ(def.objects.nbElem(), 0);
    for (int (HlaDef::*reader)() : {&HlaDef::readFom, &HlaDef::readFed}) {
        read("(FED\n(FEDversion v1.3)\n(objects\n(class A)\n)\n)\n");
        // Nothing was ever written under this name, so the path points into an existing folder but
        // to no file.
        def.setFomFile(dir.file("missing.fed").c_str());
        EXPECT_EQ((def.*reader)(), 0);
        EXPECT_EQ(def.objects.nbElem(), 0);
    }
}

// For most of these files the test is only that the read comes to an end; whether they are
// accepted is left open.
TEST_F(FomReadTest, HostileFilesReadWithoutHarm)
{
    CountingPane pane;
    WarnBox::init(&pane);
    for (const char* file :
         {"portico_testfom-badcomment.fed", "portico_testfom-nospaces.fed", "portico_testfom-randomtext.fed",
          "portico_testfom-unbalanced.fed", "portico_testfom-undefinedAttributeOrder.fed",
          "portico_testfom-undefinedAttributeSpace.fed", "portico_testfom-undefinedAttributeTransport.fed",
          "portico_testfom-undefinedInteractionOrder.fed", "portico_testfom-undefinedInteractionSpace.fed",
          "portico_testfom-undefinedInteractionTransport.fed", "portico_1516e_testfom-undefinedAttributeOrder.xml",
          "portico_1516e_testfom-undefinedAttributeTransport.xml"}) {
        GuiLogCapture log;
        def.setFomFile(fomFixture(std::string("invalid/") + file).c_str());
        def.readFom();
        if (std::string(file) == "portico_testfom-unbalanced.fed") {
            // Five parentheses left open: the file ends inside its objects.
            EXPECT_EQ(counts(def), (std::vector<int>{0, 0, 0, 0}));
            // A file with too few closes must be refused as cut, and not also bring messages about
            // taking parents off.
            EXPECT_EQ(log.text().find("popParent"), std::string::npos) << log.text();
            EXPECT_NE(log.text().find(": the file ends inside ("), std::string::npos) << log.text();
        }
    }
    WarnBox::forget(&pane);
}

// 600 characters are more than the 511 the identifier can hold. The cut touches the identifier
// only: hlaName keeps the whole name in both formats.
TEST_F(FomReadTest, ALongNameIsCutInItsIdentifierAndKeptAsWritten)
{
    GuiLogCapture log;
    const std::string name(600, 'n');
    ASSERT_EQ(read("(FED\n(FEDversion v1.3)\n(objects\n(class " + name + ")\n)\n)\n"), 1);
    EXPECT_EQ(def.objects[0]->name, name.substr(0, 511));
    EXPECT_EQ(def.objects[0]->hlaName.get(), name);
    EXPECT_EQ(log.text(), "The name of <HLA Manager> was cut to 511 characters\n");
    ASSERT_EQ(read("<objectModel>\n<interactionClass name=\"" + name + "\" transportation=\"" + std::string(30, 't')
                   + "\"/>\n</objectModel>\n"),
              1);
    EXPECT_EQ(def.interactions[0]->hlaName.get(), name);
    // The 19 character limit on transportation holds for an XML attribute as it does for a FED
    // token.
    EXPECT_EQ(std::string(def.interactions[0]->transportation), std::string(19, 't'));
}

}  // namespace
