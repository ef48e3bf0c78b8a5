// The object model's record in the database files: what a save writes, the loads of older
// versions and the records that break off.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/CodeItem.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// Ids from a counter of the test's own.
class OmtRecordTest : public ::testing::Test {
protected:
    IdCounter ids;
};

// Gives the model's record as one string, so two models can be compared through their bytes and a
// difference in a saved field shows without a check of its own.
std::string saved(OmtDef& def)
{
    return written([&def](FILE* file) { def.save(file); });
}

// Puts one class with two attributes and one interaction with one parameter in the model, in that
// order, and fills part of the identification. The round-trip test spells out these values in its
// expected lines, so a change here has to be made there too.
void fillModel(OmtDef& def)
{
    setField(def.fomFile, "/data/fom/rpr.fed");
    def.hideMom = 1;
    auto* car = static_cast<OmtClass*>(def.newItem(kOmtClass, 10, 20, "Car"));
    car->superId = 3;
    // The tab and the double space are there on purpose: the save writes this text as
    // A@land@vehicle, one @ for a run of blanks.
    car->semantics.set("A\tland  vehicle");
    for (const char* attributeName : {"Speed", "Fuel"}) {
        ClassAttribute* attribute = OmtClass::newAttribute();
        setField(attribute->name, attributeName);
        attribute->divest = 1;
        attribute->semantics.set("per  second");
        car->attributes.addElem(attribute, 0);
    }
    auto* radio = static_cast<OmtInteraction*>(def.newItem(kOmtInteraction, -5, 7, "Radio"));
    setField(radio->momFlag, "TRUE");
    setField(radio->nameNotes, "note 1");
    InterParameter* parameter = OmtInteraction::newParameter();
    setField(parameter->name, "Channel");
    setField(parameter->dataType, "HLAinteger32BE");
    radio->parameters.addElem(parameter, 0);
    setField(def.name, "Rpr");
    setField(def.date, "2026-12-30");
    def.purpose.set("Training");
    def.pocEmail.set("poc@example.org");
    setField(def.standardTag, "IEEE1516");
    setField(def.dtdVersion, "2010");
}

// The object part of an item's record as a file of that version holds it.
std::string objectPart(const char* rootName, int version)
{
    // Saves an object in today's layout and then takes the lines back to the older one, so the
    // helper needs no text of its own for each version. The item name stays empty and only the
    // object name is set, because the item name is no part of these lines.
    OmtClass item(0, 0, "");
    item.copyName(rootName, 0);
    // A fixed id keeps the lines the same wherever the helper is called.
    item.id = 7;
    // The qualified call goes round the virtual save, so only the base part is written and none of
    // the class lines follow it.
    std::istringstream in(written([&item](FILE* file) { item.BaseObj::save(file); }));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Before this version the third and fourth lines were one line with a tab between them: "a"
    // and "b" become "a\tb", and the fourth line is removed.
    if (version < kVersionRootRecord) {
        lines[2] += "\t" + lines[3];
        lines.erase(lines.begin() + 3);
    }
    // The object's last line came with this version, so an older record ends one line earlier.
    if (version < kVersionObjectColour)
        lines.pop_back();
    // getline took the line ends off, so each line gets its own back.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return bytes;
}

// Checks the record in two ways. The literal lines fix the layout, which a round trip alone can't
// do, since a save and a load that were wrong in the same way would still agree. The second save
// then shows that the load brought back what the first one wrote.
TEST_F(OmtRecordTest, AModelSavedAndReadBackSavesTheSameBytes)
{
    OmtDef def;
    fillModel(def);
    const std::string bytes = saved(def);
    // With a start position of 0, rfind can match only at the very beginning. The lines are the
    // file name, the hide flag 1, the item count 2 and the kind 2 of the class.
    EXPECT_EQ(bytes.rfind("/data/fom/rpr.fed\n1\n2\n2\n", 0), 0u) << bytes;
    // *** stands for an empty text. The line of four numbers after it is position and size, and
    // the next one starts with the class id and ends with the super id 3. After the description
    // comes the count of 2 attributes. The 1 that starts Speed's flag line is its divest value.
    EXPECT_NE(
        bytes.find("\nCar\nFalse\n***\n10\t20\t100\t50\n1\t0\t0\t3\nA@land@vehicle\n2\n"
                   "Speed\nString\n1\n***\n***\nperfect\nalways\nNA\nNA\n***\n1\t0\t1\t1\n***\nper@second\n"
                   "best_effort\ntimestamp\nNA\nFuel\n"),
        std::string::npos)
        << bytes;
    // The interaction has its transportation, order and dimensions before the parameter count,
    // while an attribute has them at its end.
    EXPECT_NE(
        bytes.find("\nRadio\nTRUE\nnote@1\n-5\t7\t100\t50\n1\t1\t1\t-1\n***\nbest_effort\nreceive\n***\n1\n"
                   "Channel\nHLAinteger32BE\n***\n***\n"),
        std::string::npos)
        << bytes;
    EXPECT_NE(
        bytes.find("\nRpr\nFOM\n1.0\n2026-12-30\nTraining\n***\n***\n***\n***\n***\npoc@example.org\n***\n"
                   "IEEE1516\n2010\n"),
        std::string::npos)
        << bytes;
    // The tag and the DTD version close the record, so nothing may follow them.
    EXPECT_EQ(bytes.substr(bytes.size() - std::string("IEEE1516\n2010\n").size()), "IEEE1516\n2010\n");

    OmtDef copy;
    FileOf file(bytes);
    ASSERT_EQ(copy.load(file, kFormatVersion), 1);
    // Comparing the second save with the first covers the saved fields of the items as well, so
    // only the count and one text are looked at directly.
    EXPECT_EQ(saved(copy), bytes);
    ASSERT_EQ(copy.items.nbElem(), 2);
    EXPECT_STREQ(copy.purpose.get(), "Training");
}

// A run of tabs and spaces becomes one space, also at the start and the end, where it isn't
// trimmed away. A text of blanks alone therefore stays a single space and doesn't turn into an
// empty text.
TEST_F(OmtRecordTest, ADescriptionIsSavedAndKeptInItsOneSpaceForm)
{
    // The text, and the form saved and kept.
    const std::pair<const char*, const char*> rows[] = {
        {"plain", "plain"},  {"one space", "one space"}, {"a\tb", "a b"},     {"a  b", "a b"},
        {"a \t b", "a b"},   {"\tlead", " lead"},        {"trail  ", "trail "}, {"   ", " "},
        {"\t\t", " "},       {"", ""},
    };
    for (const auto& [text, form] : rows) {
        SCOPED_TRACE(text);
        OmtSimple item(0, 0, "S");
        item.semantics.set(text);
        const std::string bytes = written([&item](FILE* file) { item.save(file); });
        // This is read after the save, so it shows the form the member itself holds and not only
        // what went to the file.
        EXPECT_STREQ(item.semantics.get(), form);
        // The description is the last text of a simple type's record, so the end of the bytes is
        // compared with what saveString writes for the expected form. The test needs no knowledge
        // of how that function encodes a space.
        const std::string token = written([form](FILE* file) { saveString(file, form); });
        EXPECT_EQ(bytes.substr(bytes.size() - token.size()), token);
    }
}

// An item with an empty name has to stay without one. It must not take over the object's name on
// the way back, as the line ==omtrep== makes an older record do.
TEST_F(OmtRecordTest, AnItemWithoutNameReadsBackWithoutName)
{
    OmtDef def;
    def.newItem(kOmtClass, 10, 20, "");
    const std::string bytes = saved(def);
    OmtDef copy;
    FileOf file(bytes);
    ASSERT_EQ(copy.load(file, kFormatVersion), 1);
    ASSERT_EQ(copy.items.nbElem(), 1);
    EXPECT_STREQ(static_cast<OmtRep*>(copy.items[0])->omtName, "");
    EXPECT_STREQ(static_cast<OmtRep*>(copy.items[0])->momFlag, "False");
    EXPECT_EQ(saved(copy), bytes);
}

// The model holds two items, yet the count line is 0 and the identification follows at once. The
// file name and the hide flag are still written.
TEST_F(OmtRecordTest, ARuntimeExportWritesNoItem)
{
    OmtDef def;
    fillModel(def);
    // This flag is global and save reads it, so it is set for this one call and put back before
    // the checks. Left on, it would empty the records of later tests in the same process.
    runtimeCopy = true;
    const std::string bytes = saved(def);
    runtimeCopy = false;
    EXPECT_EQ(bytes.rfind("/data/fom/rpr.fed\n1\n0\nRpr\nFOM\n", 0), 0u) << bytes;
}

// An older record of one class with one attribute, or of one interaction.
struct OldRecord {
    const char* what;
    // Decides which optional lines the helpers write and how load reads them, so the two have to
    // agree.
    int version;
    std::string items;  // kind and item lines
    // The identification lines, empty for versions whose record ends with the items.
    std::string tail;   // after the items
    // From here on the members are the values expected after the load.
    const char* omtName;
    const char* momFlag;
    const char* transportation;  // of the attribute or the interaction
    const char* order;
    const char* dimensions;
    // "HLA" is expected where the record has no identification, and an empty text where it has one
    // that ends before the tag.
    const char* standardTag;
    const char* dtdVersion;
};

std::string classLines(int version, const char* nameLine, const char* mom, bool transport)
{
    std::string bytes = "2\n" + objectPart("Truck", version);
    if (version >= kVersionOmtName)
        bytes += std::string(nameLine) + "\n";
    // In "4\t1\t0\t1" the 4 is the class id that the older-record test looks for. The lone 1 after
    // the description is the attribute count.
    bytes += std::string(mom) + "\n***\n1\t2\t100\t50\n4\t1\t0\t1\n***\n1\n"
             "Load\nString\n1\n***\n***\nperfect\nalways\nNA\nNA\n***\n0\t0\t1\t1\n***\n***\n";
    // These lines belong to the attribute and can be added at the end only because it is the last
    // one.
    if (transport)
        bytes += "reliable\nreceive\nX\n";
    return bytes;
}

// Builds an interaction without parameters. It writes no name line, so it fits only versions
// before that line, such as the 115 and 116 used here.
std::string interactionLines(int version, bool transport)
{
    std::string bytes = "3\n" + objectPart("Shot", version) + "False\n***\n0\t0\t100\t50\n2\t1\t1\t1\n***\n";
    // Here the three texts belong to the interaction itself and have to come before the parameter
    // count, which is the closing 0.
    if (transport)
        bytes += "reliable\ntimestamp\nSpace\n";
    return bytes + "0\n";
}

// The twelve identification lines that come before the tag. Callers add the tag and the DTD
// version themselves when the version has them.
const std::string kIdentity = "Rpr\nFOM\n1.0\n***\n***\n***\n***\n***\n***\n***\n***\n***\n";

// The rows sit on both sides of a change in the layout, for example 205 without a name line and
// 206 with one, or 115 without the delivery texts and 116 with them. A missing line must leave the
// default in place and must not shift the lines after it.
TEST_F(OmtRecordTest, OlderRecordsReadTheirFields)
{
    const std::vector<OldRecord> rows = {
        {"205 takes the object name", 205, classLines(205, "", "True", true), kIdentity, "Truck", "True",
         "reliable", "receive", "X", "", ""},
        {"a name line ==omtrep==", 206, classLines(206, "==omtrep==", "False", true), kIdentity, "Truck",
         "False", "reliable", "receive", "X", "", ""},
        {"an empty MOM token", 206, classLines(206, "Lorry", "***", true), kIdentity, "Lorry", "False",
         "reliable", "receive", "X", "", ""},
        {"117 ends after the items", 117, classLines(117, "", "False", true), "", "Truck", "False",
         "reliable", "receive", "X", "HLA", ""},
        {"115 keeps the attribute defaults", 115, classLines(115, "", "False", false), "", "Truck", "False",
         "best_effort", "timestamp", "NA", "HLA", ""},
        {"115 keeps the interaction texts", 115, interactionLines(115, false), "", "Shot", "False",
         "best_effort", "receive", "", "HLA", ""},
        {"116 reads the interaction texts", 116, interactionLines(116, true), "", "Shot", "False", "reliable",
         "timestamp", "Space", "HLA", ""},
        {"209 reads the tag", 209, classLines(209, "Lorry", "False", true), kIdentity + "Tag\n", "Lorry",
         "False", "reliable", "receive", "X", "Tag", ""},
        {"222 reads both", 222, classLines(222, "Lorry", "False", true), kIdentity + "Tag\n1.3\n", "Lorry",
         "False", "reliable", "receive", "X", "Tag", "1.3"},
    };
    for (const OldRecord& row : rows) {
        SCOPED_TRACE(row.what);
        // An older file has no hide line at all. Writing one for it would be read as the item
        // count.
        const std::string hide = row.version >= kVersionOmtHideMom ? "1\n" : "";
        FileOf file("old.fed\n" + hide + "1\n" + row.items + row.tail + "END\n");
        OmtDef def;
        ASSERT_EQ(def.load(file, row.version), 1);
        // END is no part of the record. Reading it next proves that the load took exactly the
        // lines of its version: one too few would give a leftover line here, and one too many
        // would have swallowed END.
        EXPECT_EQ(loadString(file), std::string("END"));
        ASSERT_EQ(def.items.nbElem(), 1);
        auto* item = static_cast<OmtRep*>(def.items[0]);
        EXPECT_STREQ(item->omtName, row.omtName);
        EXPECT_STREQ(item->momFlag, row.momFlag);
        if (auto* c = dynamic_cast<OmtClass*>(item)) {
            ASSERT_EQ(c->attributes.nbElem(), 1);
            // For version 115 these are the values a new attribute starts with, as its record has
            // no lines for them.
            EXPECT_STREQ(c->attributes[0]->transportation, row.transportation);
            EXPECT_STREQ(c->attributes[0]->order, row.order);
            EXPECT_STREQ(c->attributes[0]->dimensions, row.dimensions);
            EXPECT_EQ(c->classId, 4);
        } else {
            auto* i = dynamic_cast<OmtInteraction*>(item);
            ASSERT_NE(i, nullptr);
            EXPECT_STREQ(i->transportation, row.transportation);
            EXPECT_STREQ(i->order, row.order);
            EXPECT_STREQ(i->dimensions, row.dimensions);
        }
        // A version without the flag line leaves the 0 of a new model.
        EXPECT_EQ(def.hideMom, row.version >= kVersionOmtHideMom ? 1 : 0);
        EXPECT_STREQ(def.standardTag, row.standardTag);
        EXPECT_STREQ(def.dtdVersion, row.dtdVersion);
    }
}

// At version 210 the record has no hide line, so the 1 set before the load has to survive it. The
// 0 in the file is the item count, and the END check shows that it was read as such.
TEST_F(OmtRecordTest, TheHideFlagComesWithLaterVersions)
{
    OmtDef def;
    def.hideMom = 1;
    FileOf file("old.fed\n0\n" + kIdentity + "Tag\nEND\n");
    ASSERT_EQ(def.load(file, 210), 1);
    EXPECT_EQ(loadString(file), std::string("END"));
    EXPECT_EQ(def.hideMom, 1);
}

// The count of 2 includes the class that is dropped. Its lines still have to be read to the end,
// or the load would not find the start of the class after it.
TEST_F(OmtRecordTest, AnRtiPrivateClassIsDropped)
{
    OmtDef def;
    std::string bytes = classLines(kFormatVersion, "RTIprivate", "False", true);
    FileOf file("f\n0\n2\n" + bytes + classLines(kFormatVersion, "Kept", "False", true) + kIdentity
                + "T\nD\n");
    ASSERT_EQ(def.load(file, kFormatVersion), 1);
    ASSERT_EQ(def.items.nbElem(), 1);
    EXPECT_STREQ(static_cast<OmtRep*>(def.items[0])->omtName, "Kept");
}

// A load that fails returns 0 and leaves the model empty. Both the items read before the break and
// what the model held earlier are gone, so a caller never meets half a record.
TEST_F(OmtRecordTest, ABrokenRecordKeepsNoItem)
{
    const std::string item = classLines(kFormatVersion, "Lorry", "False", true);
    struct Row {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    // Cutting 12 characters takes away "X", "receive" and the end of "reliable", so the second
    // class breaks off in its last attribute while the first one is complete. That first one must
    // not be kept either.
    const std::vector<Row> rows = {
        {"a count beyond the file", "f\n0\n900\n" + item, "900 OMT items cannot fit"},
        {"an item cut short", "f\n0\n2\n" + item + item.substr(0, item.size() - 12), "cannot read"},
        {"a data type cut short", "f\n0\n2\n" + item + "7\n", "expected a folder line"},
        {"no item kind", "f\n0\n1\n12\n", "12 is no item kind"},
        {"the identification cut short", "f\n0\n1\n" + item + "Rpr\nFOM\n", "cannot read the model version"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new capture for each row keeps the message of one row from satisfying the check of the
        // next.
        GuiLogCapture log;
        OmtDef def;
        // This item and the name below are there to show that a failed load clears older contents
        // too.
        def.newItem(kOmtClass, 0, 0, "Before");
        setField(def.name, "Before");
        FileOf file(row.bytes);
        EXPECT_EQ(def.load(file, kFormatVersion), 0);
        EXPECT_EQ(def.items.nbElem(), 0);
        EXPECT_STREQ(def.name, "");
        EXPECT_NE(log.text().find(row.logged), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(":"), std::string::npos);
    }
}

// The message names the path, so this test needs a real file on disk. The count 40 is on the third
// line, after "f" and "0", and the few bytes behind it can't hold that many items.
TEST_F(OmtRecordTest, TheLogNamesTheFileAndLineWhereTheRecordBreaks)
{
    TempDir dir;
    const std::string path = dir.path() + "/model.db";
    writeBytes(path, "f\n0\n40\n2\n");
    GuiLogCapture log;
    OmtDef def;
    File file(std::fopen(path.c_str(), "rb"), std::fclose);
    EXPECT_EQ(def.load(file.get(), kFormatVersion), 0);
    EXPECT_NE(log.text().find(path + ":3: 40 OMT items cannot fit"), std::string::npos) << log.text();
}

// Of the 600 characters 511 are kept. The other 89 have to be read past, since the load would
// otherwise take them for the next field. A text that is too long is logged but doesn't make the
// load fail.
TEST_F(OmtRecordTest, LongTextsAreCutToTheirFields)
{
    GuiLogCapture log;
    OmtDef def;
    const std::string longName(600, 'n');
    FileOf file("f\n0\n1\n" + classLines(kFormatVersion, longName.c_str(), "False", true) + kIdentity
                + "T\nD\n");
    ASSERT_EQ(def.load(file, kFormatVersion), 1);
    EXPECT_EQ(std::string(static_cast<OmtRep*>(def.items[0])->omtName), std::string(511, 'n'));
    EXPECT_NE(log.text().find("was cut to 511 characters"), std::string::npos) << log.text();
}

// Every field of an item of the kind set away from its default.
void fillItem(OmtRep* item)
{
    // The casts below find the item's type. A variant is also an OmtComplex, so it goes through
    // the record branch and gets its discriminant there.
    setField(item->nameNotes, "notes");
    if (auto* basic = dynamic_cast<OmtBasic*>(item)) {
        basic->define("Octet16", 16, "Two bytes", "Big", "An integer");
    } else if (auto* simple = dynamic_cast<OmtSimple*>(item)) {
        simple->define("Speed", "Octet16", "m/s", "0.1", "0.01", "Ground speed");
        setField(simple->unitsNotes, "SI");
    } else if (auto* array = dynamic_cast<OmtArray*>(item)) {
        array->define("Speeds", "Speed", "Dynamic", "HLAvariableArray", "Speeds in turn");
    } else if (auto* enumeration = dynamic_cast<OmtEnum*>(item)) {
        enumeration->define("Colour", "HLAoctet", "Paint");
        // A new enumeration has size 32 and safe naming 1, so 8 and 0 show that both are really
        // saved.
        enumeration->size = 8;
        enumeration->safeNaming = 0;
        enumeration->addEnumerator("Red", 1);
        enumeration->addEnumerator("Blue", -4);
    } else if (auto* record = dynamic_cast<OmtComplex*>(item)) {
        setField(record->encoding, "HLAextendableRecord");
        record->semantics.set("A record");
        for (const char* fieldName : {"X", "Y"}) {
            TypeItem* field = OmtComplex::newField();
            setField(field->name, fieldName);
            setField(field->nameNotes, "n");
            field->semantics.set("axis");
            record->fields.addElem(field, 0);
        }
        if (auto* variant = dynamic_cast<OmtVariant*>(item)) {
            setField(variant->discriminant.name, "Which");
            setField(variant->discriminant.dataType, "Colour");
            variant->discriminant.semantics.set("selects");
        }
    } else if (auto* c = dynamic_cast<OmtClass*>(item)) {
        c->semantics.set("A class");
        c->attributes.addElem(OmtClass::newAttribute(), 0);
    } else if (auto* i = dynamic_cast<OmtInteraction*>(item)) {
        i->semantics.set("An interaction");
        i->parameters.addElem(OmtInteraction::newParameter(), 0);
    }
}

// The test that loads a model twice expects one item for each entry, so its count of 8 changes
// with this list.
constexpr int kAllKinds[] = {kOmtBasic,   kOmtSimple,  kOmtArray, kOmtEnum,
                             kOmtComplex, kOmtVariant, kOmtClass, kOmtInteraction};

// Each kind is tried as created and with its fields filled. The first case shows that empty texts
// and empty lists come back as such, the second that the filled values do.
TEST_F(OmtRecordTest, EveryKindReadsBackWhatItSaved)
{
    for (int kind : kAllKinds)
        for (bool filled : {false, true}) {
            SCOPED_TRACE(testing::Message() << OmtRep::kindText(kind) << (filled ? " filled" : " new"));
            OmtDef def;
            OmtRep* item = def.newItem(kind, 10, 20, "Item");
            ASSERT_NE(item, nullptr);
            if (filled)
                fillItem(item);
            const std::string bytes = saved(def);
            OmtDef copy;
            FileOf file(bytes);
            ASSERT_EQ(copy.load(file, kFormatVersion), 1);
            ASSERT_EQ(copy.items.nbElem(), 1);
            EXPECT_EQ(static_cast<OmtRep*>(copy.items[0])->kind, kind);
            EXPECT_EQ(saved(copy), bytes);
        }
}

// Loading twice into the same model shows that a load replaces the items: adding to them would
// give 16 instead of 8.
TEST_F(OmtRecordTest, AModelOfEveryKindLoadsTwiceAndCopies)
{
    OmtDef def;
    for (int kind : kAllKinds)
        fillItem(def.newItem(kind, 0, 0, OmtRep::kindText(kind)));
    const std::string bytes = saved(def);
    OmtDef copy;
    for (int round = 0; round < 2; ++round) {
        FileOf file(bytes);
        ASSERT_EQ(copy.load(file, kFormatVersion), 1);
    }
    ASSERT_EQ(copy.items.nbElem(), 8);
    EXPECT_EQ(saved(copy), bytes);
    for (BaseObj* member : copy.items) {
        // clone hands over a new object, which the pointer deletes at the end of each round.
        std::unique_ptr<BaseObj> clone(member->clone());
        auto* item = static_cast<OmtRep*>(clone.get());
        EXPECT_EQ(item->kind, static_cast<OmtRep*>(member)->kind);
        EXPECT_STREQ(item->omtName, static_cast<OmtRep*>(member)->omtName);
        // The copy has an id of its own: its lines from the name on are the same.
        const std::string from = std::string("\n") + item->omtName + "\nFalse\n";
        const std::string original = written([&](FILE* file) { member->save(file); });
        const std::string copied = written([&](FILE* file) { item->save(file); });
        // If the name line were missing, find would return npos and substr would throw, so the
        // test stops here and prints the record.
        ASSERT_NE(copied.find(from), std::string::npos) << copied;
        EXPECT_EQ(copied.substr(copied.find(from)), original.substr(original.find(from)));
    }
}

TEST_F(OmtRecordTest, DataTypeRecordsWriteTheirLines)
{
    OmtBasic basic(0, 0, "B");
    const std::string bytes = written([&](FILE* file) { basic.save(file); });
    // The end of the position line, the default size 8 and three empty texts.
    const std::string sizeAndTokens = "\t50\n8\n***\n***\n***\n";
    EXPECT_EQ(bytes.substr(bytes.size() - sizeAndTokens.size()), sizeAndTokens) << bytes;

    // Holds a double tab, a single space and a double space. Each of them becomes one @ in the
    // file and one space in the member.
    const std::string semantics = "One\t\ttwo three  four";
    OmtSimple simple(0, 0, "S");
    OmtArray array(0, 0, "A");
    OmtEnum enumeration(0, 0, "E");
    OmtComplex record(0, 0, "C");
    simple.semantics.set(semantics.c_str());
    array.semantics.set(semantics.c_str());
    enumeration.semantics.set(semantics.c_str());
    record.semantics.set(semantics.c_str());
    // The list type is spelled out because pointers to different classes give the compiler no
    // common type to deduce.
    for (OmtRep* item : std::initializer_list<OmtRep*>{&simple, &array, &enumeration, &record}) {
        SCOPED_TRACE(item->kindLabel());
        const std::string lines = written([&](FILE* file) { item->save(file); });
        EXPECT_NE(lines.find("\nOne@two@three@four\n"), std::string::npos) << lines;
    }
    for (const HeapText* text : {&simple.semantics, &array.semantics, &enumeration.semantics, &record.semantics})
        EXPECT_STREQ(text->get(), "One two three four");

    enumeration.addEnumerator("Red", 3);
    const std::string lines = written([&](FILE* file) { enumeration.save(file); });
    // The line "32\t1\t1" is size, safe naming and the count of enumerators. Comparing up to the
    // end of the bytes also shows that nothing follows the value 3.
    EXPECT_EQ(lines.substr(lines.find("\t50\n")), "\t50\n***\nOne@two@three@four\n32\t1\t1\nRed\n3\n");
}

// The item part of a data type's record as a file of that version holds it.
std::string itemPart(int kind, const char* itemName, int version)
{
    // The name is used for the object as well as for the item, so getItem finds the item under it
    // in versions without a name line too.
    std::string bytes = std::to_string(kind) + "\n" + objectPart(itemName, version);
    if (version >= kVersionOmtName)
        bytes += std::string(itemName) + "\n";
    return bytes + "False\n***\n0\t0\t100\t50\n";
}

// The lines before the enumerators grew with the versions: 118 has the count alone, 200 adds
// representation and description, 250 puts safe naming before the count and 273 puts the size
// before that. "16\t0\t2" is thus size 16, safe naming 0 and two enumerators. What a version lacks
// keeps the defaults 32 and 1.
TEST_F(OmtRecordTest, OlderEnumerationsReadWhatTheirVersionHolds)
{
    const struct {
        int version;
        std::string lines;
        const char* representation;
        const char* semantics;
        int size;
        int safeNaming;
    } rows[] = {
        {118, "2\n", "", nullptr, 32, 1},
        {200, "HLAoctet\nPaint\n2\n", "HLAoctet", "Paint", 32, 1},
        {250, "HLAoctet\nPaint\n0\t2\n", "HLAoctet", "Paint", 32, 0},
        {273, "HLAoctet\nPaint\n16\t0\t2\n", "HLAoctet", "Paint", 16, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.version);
        FileOf file("old.fed\n" + std::string(row.version >= kVersionOmtHideMom ? "0\n" : "") + "1\n"
                    + itemPart(kOmtEnum, "Colour", row.version) + row.lines + "Red\n1\nBlue\n2\n" + kIdentity
                    + (row.version >= kVersionOmtTag ? "Tag\n" : "")
                    + (row.version >= kVersionOmtDtdVersion ? "1.3\n" : "") + "END\n");
        OmtDef def;
        ASSERT_EQ(def.load(file, row.version), 1);
        EXPECT_EQ(loadString(file), std::string("END"));
        auto* item = dynamic_cast<OmtEnum*>(def.getItem(kOmtEnum, "Colour"));
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->representation, row.representation);
        // EXPECT_STREQ tells a null pointer from an empty text, so the row for 118 asks for a
        // description that was never set.
        EXPECT_STREQ(item->semantics.get(), row.semantics);
        EXPECT_EQ(item->size, row.size);
        EXPECT_EQ(item->safeNaming, row.safeNaming);
        ASSERT_EQ(item->enumerators.nbElem(), 2);
        EXPECT_STREQ(item->enumerators[1]->name, "Blue");
        EXPECT_EQ(item->enumerators[1]->value, 2);
    }
}

TEST_F(OmtRecordTest, OlderRecordsAndVariantsReadWhatTheirVersionHolds)
{
    // The eight lines of a field without its description. The rows from 211 on add "axis" after
    // them, and at 118 the field's description stays null.
    const std::string field = "X\nReal\n1\nm\n0.1\nperfect\nalways\n***\n";
    // The discriminant ends with a description of its own, "selects", in the rows of every
    // version, also at 118 where the fields have none.
    const std::string discriminant = "Which\nColour\n1\nNA\nNA\nperfect\nalways\n***\nselects\n";
    const struct {
        int kind;
        int version;
        std::string lines;
        const char* encoding;
        const char* fieldSemantics;
    } rows[] = {
        {kOmtComplex, 118, "About\n1\n" + field, "HLAfixedRecord", nullptr},
        {kOmtComplex, 211, "About\n1\n" + field + "axis\n", "HLAfixedRecord", "axis"},
        {kOmtComplex, 212, "About\nHLAextendableRecord\n1\n" + field + "axis\n", "HLAextendableRecord",
         "axis"},
        {kOmtVariant, 118, "About\n1\n" + field + discriminant, "HLAfixedRecord", nullptr},
        {kOmtVariant, 211, "About\n1\n" + field + "axis\n" + discriminant, "HLAfixedRecord", "axis"},
        {kOmtVariant, kFormatVersion, "About\nHLAfixedRecord\n1\n" + field + "axis\n" + discriminant,
         "HLAfixedRecord", "axis"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind << " at " << row.version);
        OmtDef def;
        const std::string identity = kIdentity + (row.version >= kVersionOmtTag ? "Tag\n" : "")
                                     + (row.version >= kVersionOmtDtdVersion ? "1.3\n" : "");
        FileOf file("old.fed\n" + std::string(row.version >= kVersionOmtHideMom ? "0\n" : "") + "1\n"
                    + itemPart(row.kind, "Pos", row.version) + row.lines + identity + "END\n");
        ASSERT_EQ(def.load(file, row.version), 1);
        EXPECT_EQ(loadString(file), std::string("END"));
        // The cast fits both kinds, since a variant is an OmtComplex. The discriminant is checked
        // apart below.
        auto* item = dynamic_cast<OmtComplex*>(def.getItem(row.kind, "Pos"));
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->semantics.get(), "About");
        EXPECT_STREQ(item->encoding, row.encoding);
        ASSERT_EQ(item->fields.nbElem(), 1);
        EXPECT_STREQ(item->fields[0]->units, "m");
        EXPECT_STREQ(item->fields[0]->semantics.get(), row.fieldSemantics);
        if (auto* variant = dynamic_cast<OmtVariant*>(item)) {
            EXPECT_STREQ(variant->discriminant.name, "Which");
            EXPECT_STREQ(variant->discriminant.dataType, "Colour");
            EXPECT_STREQ(variant->discriminant.semantics.get(), "selects");
        }
    }
}

// The record breaks inside the lines of one data type, after a complete item part. A count that is
// too large is refused as such, while a missing line is reported as one that cannot be read. In
// both cases the unfinished item is not added to the model.
TEST_F(OmtRecordTest, BrokenDataTypesAreNotKept)
{
    const struct {
        const char* what;
        int kind;
        std::string lines;
        const char* logged;
    } rows[] = {
        {"more enumerators than the file holds", kOmtEnum, "***\n***\n32\t1\t900\nRed\n1\n",
         "900 enumerators cannot fit"},
        {"an enumerator without value", kOmtEnum, "***\n***\n32\t1\t1\nRed\n", "cannot read"},
        {"more fields than the file holds", kOmtComplex, "***\nHLAfixedRecord\n900\nX\n",
         "900 record fields cannot fit"},
        {"a field cut short", kOmtComplex, "***\nHLAfixedRecord\n1\nX\nReal\n", "cannot read"},
        {"a variant without discriminant", kOmtVariant, "***\nHLAfixedRecord\n0\nWhich\n", "cannot read"},
        {"a basic without size", kOmtBasic, "Big\n", "the basic size line"},
        {"an array cut short", kOmtArray, "Real\n", "cannot read"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        GuiLogCapture log;
        OmtDef def;
        FileOf file("f\n0\n1\n" + itemPart(row.kind, "Bad", kFormatVersion) + row.lines);
        EXPECT_EQ(def.load(file, kFormatVersion), 0);
        EXPECT_EQ(def.items.nbElem(), 0);
        EXPECT_NE(log.text().find(row.logged), std::string::npos) << log.text();
    }
}

TEST_F(OmtRecordTest, LongDataTypeTextsAreCutWithALogLine)
{
    GuiLogCapture log;
    const std::string longText(80, 'u');
    OmtSimple simple(0, 0, "S");
    // define cuts the 80 characters to 49 for the units, with no file involved.
    simple.define("S", "Octet", longText.c_str(), "0.1", "1", nullptr);
    EXPECT_EQ(std::string(simple.units), std::string(49, 'u'));
    // The same text as the cardinality of an array is cut by the load, here to 29. Both messages
    // land in the one capture, so the two lengths tell them apart.
    FileOf file("f\n0\n1\n" + itemPart(kOmtArray, "A", kFormatVersion) + "Real\n" + longText + "\nX\n***\n"
                + kIdentity + "T\nD\n");
    OmtDef def;
    ASSERT_EQ(def.load(file, kFormatVersion), 1);
    EXPECT_EQ(std::string(static_cast<OmtArray*>(def.items[0])->cardinality), std::string(29, 'u'));
    EXPECT_NE(log.text().find("was cut to 49 characters"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("was cut to 29 characters"), std::string::npos) << log.text();
}

}  // namespace
