// The HLA definition's life, its FOM tree's lookups and the line helpers of its readers.

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "TextPane.h"
#include "core/Environment.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "hla/som/AttributeLine.h"
#include "hla/som/HlaDef.h"
#include "tests/database/TestSupport.h"

namespace {

// Makes a record of the kinds used throughout these tests: 0 is an object class, 1 an attribute, 2
// an interaction class and 3 a parameter. A record that goes into no list of a definition has to
// be deleted by the test that made it.
FomItem* item(const char* name, int kind, const char* parent, int isMom = 0)
{
    FomItem* record = HlaDef::newFomItem();
    setField(record->name, name);
    setField(record->parent, parent);
    record->kind = kind;
    record->isMom = isMom;
    return record;
}

// One record of every kind, each with its heap texts and sub-lists, and the other tree fields.
void fillTree(HlaDef& def)
{
    // Objects and interactions get a class and a member each, the other ten lists one record each.
    // That gives the sizes 2, 2 and ten times 1 that the test of clear() expects.
    FomItem* object = item("Vehicle", 0, "ObjectRoot");
    object->semantics.set("a thing that moves");
    def.objects.addElem(object, MULTIPLE);
    def.objects.addElem(item("speed", 1, "Vehicle"), MULTIPLE);
    def.interactions.addElem(item("Fire", 2, "InteractionRoot"), MULTIPLE);
    def.interactions.addElem(item("target", 3, "Fire"), MULTIPLE);
    // Spaces, enumerations, records and variants hold lists of their own, so releasing the tree
    // has to go one level further down for them.
    auto* space = new SpaceDef;
    auto* dimension = new SpaceItemDef;
    dimension->upperBoundNotes.set("note");
    dimension->normalization.set("linear");
    space->items.addElem(dimension, MULTIPLE);
    def.spaces.addElem(space, MULTIPLE);
    auto* basic = new BasicDataDef;
    basic->interpretation.set("integer");
    basic->encoding.set("big endian");
    def.basicData.addElem(basic, MULTIPLE);
    auto* simple = new SimpleDataDef;
    simple->semantics.set("meters");
    def.simpleData.addElem(simple, MULTIPLE);
    auto* enumerated = new EnumDataDef;
    enumerated->semantics.set("colours");
    enumerated->enumerators.addElem(new EnumeratorDef, MULTIPLE);
    def.enumData.addElem(enumerated, MULTIPLE);
    auto* array = new ArrayDataDef;
    array->semantics.set("a list");
    def.arrayData.addElem(array, MULTIPLE);
    auto* record = new RecordDataDef;
    record->semantics.set("a pair");
    auto* field = new RecordFieldDef;
    field->semantics.set("first");
    record->fields.addElem(field, MULTIPLE);
    def.recordData.addElem(record, MULTIPLE);
    auto* variant = new VariantDataDef;
    variant->semantics.set("either");
    auto* alternative = new VariantEnumDef;
    alternative->semantics.set("one");
    variant->alternatives.addElem(alternative, MULTIPLE);
    def.variantData.addElem(variant, MULTIPLE);
    def.synchros.addElem(new SynchroDef, MULTIPLE);
    auto* transport = new TransportDef;
    transport->description.set("tcp");
    def.transports.addElem(transport, MULTIPLE);
    auto* note = new NoteDef;
    note->semantics.set("remark");
    def.notes.addElem(note, MULTIPLE);
    // Puts a name on the parents stack as well, so that clear() has something to empty there. The
    // record itself stays with the objects list.
    def.pushParent(object);
}

// The pointers lead to the fields of the definition, so a caller can write through them as well as
// read. They must not be used after the definition is gone.
std::vector<char*> switchesAndTags(HlaDef& def)
{
    return {def.autoProvide, def.conveyRegionDesignatorSets, def.conveyProducingFederate, def.attributeScopeAdvisory,
            def.attributeRelevanceAdvisory, def.objectClassRelevanceAdvisory, def.interactionRelevanceAdvisory,
            def.serviceReporting, def.exceptionReporting, def.delaySubscriptionEvaluation,
            def.automaticResignAction, def.updateReflectTagType, def.sendReceiveTagType, def.deleteRemoveTagType,
            def.divestitureRequestTagType, def.divestitureCompletionTagType, def.acquisitionRequestTagType,
            def.requestUpdateTagType};
}

// The order counts, because the tests compare the answer with a written-out list that starts with
// objects and interactions. A further list in here also changes the 12 in those tests.
std::vector<int> listSizes(const HlaDef& def)
{
    return {def.objects.nbElem(),     def.interactions.nbElem(), def.spaces.nbElem(),   def.basicData.nbElem(),
            def.simpleData.nbElem(),  def.enumData.nbElem(),     def.arrayData.nbElem(), def.recordData.nbElem(),
            def.variantData.nbElem(), def.synchros.nbElem(),     def.transports.nbElem(), def.notes.nbElem()};
}

TEST(HlaDefTest, TheConstructorSetsTheFlagsThatTheDefaultsLeaveAlone)
{
    HlaDef def;
    // These are the constructor's values. The first four, hlaDisabled and fixedHz are given here
    // because setDefaults() does not set them back, as the second half of the test shows.
    EXPECT_EQ(def.trace, 0);
    EXPECT_EQ(def.fedCall, 0);
    EXPECT_EQ(def.rtmCall, 1);
    EXPECT_EQ(def.reqUpdD, 1);
    EXPECT_EQ(def.hlaDisabled, 0);
    EXPECT_EQ(def.fixedHz, 1);
    EXPECT_STREQ(def.crcHost, "localhost");
    EXPECT_FLOAT_EQ(def.period, 2);

    // Gives every field checked below a value that is neither the constructor's nor the default
    // one. After setDefaults() a field left alone can then be told from one that was set back.
    def.trace = 1;
    def.fedCall = 2;
    def.rtmCall = 0;
    def.reqUpdD = 0;
    def.hlaDisabled = 1;
    def.fixedHz = 0;
    setField(def.syncLabel, "Go");
    setField(def.timeStampType, "HLAfloat64Time");
    setField(def.lookaheadType, "HLAfloat64Interval");
    setField(def.fomName, "Rpr");
    setField(def.federateName, "Blue");
    setField(def.ambHeader, "/a.h");
    def.rtiCode = 3;
    def.crcPort = 1;
    def.syncOn = 1;
    def.syncMaster = 0;
    def.tickMin = 0.5f;
    def.fomFormat = 2;
    def.set(7);
    fillTree(def);

    // The fields down to lookaheadType must keep the values given above. Those after it return to
    // their defaults: the federate name goes from Blue to Brindlex and the port from 1 to 8989.
    def.setDefaults();
    EXPECT_EQ(def.trace, 1);
    EXPECT_EQ(def.fedCall, 2);
    EXPECT_EQ(def.rtmCall, 0);
    EXPECT_EQ(def.reqUpdD, 0);
    EXPECT_EQ(def.hlaDisabled, 1);
    EXPECT_EQ(def.fixedHz, 0);
    EXPECT_STREQ(def.syncLabel, "Go");
    EXPECT_STREQ(def.timeStampType, "HLAfloat64Time");
    EXPECT_STREQ(def.lookaheadType, "HLAfloat64Interval");
    EXPECT_STREQ(def.fomName, "");
    EXPECT_STREQ(def.federateName, "Brindlex");
    EXPECT_STREQ(def.ambHeader, "");
    EXPECT_EQ(def.rtiCode, 0);
    EXPECT_EQ(def.crcPort, 8989);
    EXPECT_EQ(def.syncOn, 0);
    EXPECT_EQ(def.syncMaster, 1);
    EXPECT_FLOAT_EQ(def.tickMin, 0.001f);
    EXPECT_EQ(def.fomFormat, 0);
    EXPECT_FLOAT_EQ(def.period, 2);
    EXPECT_EQ(listSizes(def), std::vector<int>(12, 0)) << "the defaults empty the tree";
}

TEST(HlaDefTest, ClearEmptiesTheTreeAndKeepsTheFormatAndTimeTypes)
{
    HlaDef def;
    fillTree(def);
    // Any text that is not empty would do here; it only has to be gone after clear().
    for (char* field : switchesAndTags(def))
        std::strcpy(field, "true");
    def.fomFormat = 2;
    setField(def.timeStampType, "HLAfloat64Time");
    setField(def.lookaheadType, "HLAfloat64Interval");
    // Stops the test if the tree was not filled, because sizes of 0 after clear() would then prove
    // nothing.
    ASSERT_EQ(listSizes(def), (std::vector<int>{2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

    EXPECT_EQ(def.clear(), 1);
    EXPECT_EQ(listSizes(def), std::vector<int>(12, 0));
    for (char* field : switchesAndTags(def))
        EXPECT_STREQ(field, "");
    // The stack holds the name that fillTree() pushed, so this is 0 only if clear() empties the
    // stack too.
    EXPECT_EQ(def.parents.nbElem(), 0);
    EXPECT_EQ(def.fomFormat, 2);
    EXPECT_STREQ(def.timeStampType, "HLAfloat64Time");
    EXPECT_STREQ(def.lookaheadType, "HLAfloat64Interval");

    // Nothing is compared for this definition. A record released twice would show as a crash, and
    // one that is not released only under a leak checker.
    HlaDef full;
    fillTree(full);  // its destructor releases every record
}

TEST(HlaDefTest, SetFomFileNamesTheFomAndClearsTheTreeOnlyForNoFile)
{
    TempDir dir;
    // The test writes no FOM to this path. The name and the format are expected to change all the
    // same.
    const std::string path = dir.file("RPR.fed");
    HlaDef def;
    fillTree(def);
    def.fomFormat = 1;
    def.setFomFile(path.c_str());
    EXPECT_EQ(def.fomFile, path);
    EXPECT_STREQ(def.fomName, "RPR");
    EXPECT_EQ(def.fomFormat, 0);
    EXPECT_EQ(def.objects.nbElem(), 2) << "the caller reads the file";

    def.setFomFile(dir.file("Other.xml").c_str());
    EXPECT_STREQ(def.fomName, "RPR") << "a FOM name is kept";
    def.setFomFile("");
    EXPECT_STREQ(def.fomFile, "");
    EXPECT_EQ(listSizes(def), std::vector<int>(12, 0));
}

TEST(HlaDefTest, TooLongPathsAndNamesAreCutAndLogged)
{
    GuiLogCapture log;
    HlaDef def;
    const std::string longName(100, 'n');
    // The path has 1 + 300 + 1 + 100 + 4 = 406 characters. Its first 255 are the slash and 254
    // times p, with nothing of the file name left. The FOM name must therefore come from the path
    // before it is cut.
    const std::string path = "/" + std::string(300, 'p') + "/" + longName + ".fed";
    def.setFomFile(path.c_str());
    EXPECT_EQ(def.fomFile, path.substr(0, 255));
    EXPECT_EQ(def.fomName, longName.substr(0, 79));
    // The order of the two messages is part of the check: the file is stored and reported before
    // the name.
    EXPECT_EQ(log.text(), "The FOM file of <HLA Manager> was cut to 255 characters\n"
                          "The FOM name of <HLA Manager> was cut to 79 characters\n");
}

TEST(HlaDefTest, TheDefaultAmbassadorOfEachRti)
{
    TempDir dir;
    // The backslash in the directory name checks that the ambassador paths come out with forward
    // slashes: in\st must read in/st.
    const std::string installDir = dir.path() + "/in\\st";
    EnvironmentValue variable("BRINDLEX_DIR", installDir.c_str());
    // Drops the global strings after the variable is set, so that the install directory is taken
    // from the new value. The same call at the end keeps the temporary directory from reaching
    // later tests.
    freeGlobalStrings();
    const std::string in = dir.path() + "/in/st";
    struct Case {
        int rtiCode;
        std::string header;
        std::string source;
    };
    // The RTI code chooses both the directory and the file name. The sources for 4 and 5 end in
    // .cxx, the others in .cpp. Codes 0 and 6 have no ambassador files.
    const Case cases[] = {
        {3, in + "/include/HlaEvolved/PitchFederateAmbassador.h", in + "/src/HlaEvolved/PitchFederateAmbassador.cpp"},
        {1, in + "/include/Hla1516/PitchFederateAmbassador.h", in + "/src/Hla1516/PitchFederateAmbassador.cpp"},
        {2, in + "/include/Hla13/PitchFederateAmbassador.h", in + "/src/Hla13/PitchFederateAmbassador.cpp"},
        {7, in + "/include/Hla13/KdFederateAmbassador.h", in + "/src/Hla13/KdFederateAmbassador.cpp"},
        {4, in + "/include/Hla1516/MakFederateAmbassador.h", in + "/src/Hla1516/MakFederateAmbassador.cxx"},
        {5, in + "/include/Hla13/MakFederateAmbassador.h", in + "/src/Hla13/MakFederateAmbassador.cxx"},
        {0, "", ""},
        {6, "", ""},
    };
    for (const Case& c : cases) {
        HlaDef def;
        // With old paths in place, codes 0 and 6 show that the two fields are emptied and not just
        // left as they were.
        setField(def.ambHeader, "/old.h");
        setField(def.ambSource, "/old.cpp");
        def.rtiCode = c.rtiCode;
        def.setDefaultAmbassador();
        EXPECT_EQ(def.ambHeader, c.header) << c.rtiCode;
        EXPECT_EQ(def.ambSource, c.source) << c.rtiCode;
    }
    freeGlobalStrings();
}

// Keeps the order of the list, so comparing the answer checks the sorting as well as the choice of
// records.
std::vector<std::string> names(const KArray<FomItem>* list)
{
    std::vector<std::string> found;
    for (const FomItem* record : *list)
        found.push_back(record->name);
    return found;
}

// Object classes under the roots of both versions and under MOM classes, with members, MOM
// records, a nested class and a class without a parent.
class HlaTreeTest : public ::testing::Test {
protected:
    // The tests refer to these records by position: Vehicle is 2, its attribute speed 3, the
    // attribute Vehicle 9, Boat 10, Zeppelin 11 and the class speed 12. The searches depend on the
    // order too, so a new record belongs at the end, and the tests that append their own then need
    // new numbers.
    void SetUp() override
    {
        for (FomItem* record : {item("ObjectRoot", 0, "", 1), item("privilegeToDelete", 1, "ObjectRoot", 1),
                                item("Vehicle", 0, "ObjectRoot"), item("speed", 1, "Vehicle"),
                                item("HLAobjectRoot", 0, "ObjectRoot"), item("apple", 0, "HLAobjectRoot"),
                                item("Manager", 0, "ObjectRoot", 1), item("Tank", 0, "Manager", 1),
                                item("Aircraft", 0, "Manager"), item("Vehicle", 1, "ObjectRoot"),
                                item("Boat", 0, "Vehicle"), item("Zeppelin", 0, ""), item("speed", 0, "Boat")})
            def.objects.addElem(record, MULTIPLE);
        for (FomItem* record : {item("InteractionRoot", 2, "", 1), item("Fire", 2, "InteractionRoot"),
                                item("target", 3, "Fire")})
            def.interactions.addElem(record, MULTIPLE);
    }

    FomItem* object(int i) const { return def.objects[i]; }

    HlaDef def;
};

TEST_F(HlaTreeTest, TopLevelUserClassesInByteOrder)
{
    KArray<FomItem>* top = def.getListOf(def.objects, 0);
    // Vehicle and apple stand under a root, and Aircraft under the MOM class Manager without being
    // MOM itself. Tank is left out as MOM, Boat and the class speed as nested, Zeppelin for having
    // no parent, and HLAobjectRoot as a root. Byte order puts capitals first, so apple comes last.
    EXPECT_EQ(names(top), (std::vector<std::string>{"Aircraft", "Vehicle", "apple"}));
    // The list only refers to records that def.objects owns. They are used again after the delete
    // below, so deleting the list must not release them.
    EXPECT_EQ(top->mode(), MKEEP);
    delete top;

    KArray<FomItem>* one = def.getListOf(def.interactions, 2);
    EXPECT_EQ(names(one), std::vector<std::string>{"Fire"});
    delete one;
    // A kind that does not occur in the list gives an empty list, not null, and the caller still
    // has to delete it.
    KArray<FomItem>* none = def.getListOf(def.interactions, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->nbElem(), 0);
    delete none;

    KArray<FomItem>* objects = def.getTopClasses(0);
    EXPECT_EQ(names(objects).size(), 3u);
    delete objects;
    KArray<FomItem>* interactions = def.getTopClasses(2);
    EXPECT_EQ(names(interactions), std::vector<std::string>{"Fire"});
    delete interactions;
    // Attributes and parameters have no top classes. Here the answer is null, unlike the empty
    // list of getListOf(), so a caller has to check for it.
    EXPECT_EQ(def.getTopClasses(1), nullptr);
    EXPECT_EQ(def.getTopClasses(3), nullptr);
}

TEST_F(HlaTreeTest, FindClassAnswersTheFirstRecordOfTheName)
{
    // The kind only chooses the list to search, 0 for objects and 2 for interactions; the kind of
    // the record found is not compared. The attribute speed at 3 therefore wins over the class
    // speed at 12, and the parameter target is found as well.
    EXPECT_EQ(def.findClass(0, "speed"), object(3)) << "an attribute of the name comes first";
    EXPECT_EQ(def.findClass(0, "Boat"), object(10));
    EXPECT_EQ(def.findClass(2, "target"), def.interactions[2]);
    EXPECT_EQ(def.findClass(0, "boat"), nullptr) << "the name is compared exactly";
    EXPECT_EQ(def.findClass(2, "Boat"), nullptr);
    // Kind 1 stands for no list of its own, so even a name that exists in the objects is not
    // found.
    EXPECT_EQ(def.findClass(1, "Boat"), nullptr);
    EXPECT_EQ(def.findClass(0, nullptr), nullptr);
}

TEST_F(HlaTreeTest, FindParentSearchesBackwardsForAClassOfTheParentName)
{
    // These two land at 13 and 14, behind the records of SetUp(), so there is now one Boat at 10
    // and another at 13.
    def.objects.addElem(item("Boat", 0, "Vehicle"), MULTIPLE);
    def.objects.addElem(item("Wheel", 0, "Boat"), MULTIPLE);
    // The search goes back from 9. The record there is named Vehicle but is an attribute, so it
    // goes on to the class at 2.
    EXPECT_EQ(def.findParent(object(10)), object(2)) << "Boat under Vehicle, past the attribute of that name";
    EXPECT_EQ(def.findParent(object(12)), object(10)) << "the Boat before it, not the one after";
    EXPECT_EQ(def.findParent(object(14)), object(13)) << "the nearest Boat before it";
    EXPECT_EQ(def.findParent(object(2)), object(0));
    EXPECT_EQ(def.findParent(object(0)), nullptr) << "no parent";
    EXPECT_EQ(def.findParent(object(3)), nullptr) << "an attribute";
    EXPECT_EQ(def.findParent(def.interactions[1]), def.interactions[0]);
    EXPECT_EQ(def.findParent(def.interactions[2]), nullptr) << "a parameter";
    // The search starts from the record's own place in the list. This one has the name and parent
    // of a listed Boat, but it is found by identity and not by its texts, so there is no place to
    // start from.
    FomItem* outside = item("Boat", 0, "Vehicle");
    EXPECT_EQ(def.findParent(outside), nullptr) << "a record not in the list";
    delete outside;
    EXPECT_EQ(def.findParent(nullptr), nullptr);
}

TEST(HlaDefTest, StringTypes)
{
    struct Case {
        const char* typeName;
        int isString;
    };
    // Upper and lower case count as the same: hlastring and CHAR* are strings like MyString and
    // char*. A char without the star is not one, and null is answered with 0.
    const Case cases[] = {
        {"MyString", 1}, {"HLAunicodeString", 1}, {"char*", 1}, {"CHAR*", 1}, {"HLAASCIIstring", 1},
        {"hlastring", 1}, {"float", 0}, {"char", 0}, {"", 0}, {nullptr, 0},
    };
    // A null pointer must not be streamed as text, so the message puts the word null in its place.
    for (const Case& c : cases)
        EXPECT_EQ(HlaDef::isStringType(c.typeName), c.isString) << (c.typeName ? c.typeName : "null");
}

TEST(HlaDefTest, ANewRecordHoldsTheDefaultsOfItsTexts)
{
    FomItem* record = HlaDef::newFomItem();
    EXPECT_STREQ(record->name, "");
    EXPECT_STREQ(record->parent, "");
    EXPECT_STREQ(record->dataType, "String");
    EXPECT_STREQ(record->ownership, "Neither");
    EXPECT_STREQ(record->sharing, "PublishSubscribe");
    EXPECT_STREQ(record->dimensions, "NA");
    EXPECT_STREQ(record->transportation, "");
    // The text on the heap exists from the start, although it is empty, so readers can use it
    // without a check for null.
    ASSERT_NE(record->semantics.get(), nullptr);
    EXPECT_STREQ(record->semantics, "");
    EXPECT_EQ(record->isMom, 0);
    // No kind has the value -1. Until its maker sets one, the record counts neither as a class nor
    // as a member.
    EXPECT_EQ(record->kind, -1);
    delete record;
}

TEST(HlaDefTest, TokensAfterAKeyword)
{
    struct Case {
        const char* keyword;
        int n;
        const char* line;
        const char* token;
    };
    // Tokens are counted from 1 after the keyword, and 0 gives an empty text. A closing bracket or
    // a line end finishes the count: in "(attribute a) reliable timestamp" token 1 is a, and token
    // 2 is empty although more words follow. Tabs and runs of blanks separate tokens, and a line
    // without the keyword gives an empty text.
    const Case cases[] = {
        {"(attribute", 1, "(attribute a reliable timestamp)", "a"},
        {"(attribute", 3, "(attribute a reliable timestamp)", "timestamp"},
        {"(attribute", 4, "(attribute a reliable timestamp)", ""},
        {"(attribute", 2, "(attribute a) reliable timestamp", ""},
        {"(attribute", 3, "(attribute a) reliable timestamp", ""},
        {"(class", 1, "    (class Manager reliable receive\n", "Manager"},
        {"(class", 3, "    (class Manager reliable receive\r\n", "receive"},
        {"(class", 4, "    (class Manager reliable receive\r\n", ""},
        {"(class", 2, "(class\tFire\t  best_effort", "best_effort"},
        {"(class", 2, "(space Geo (dimension X))", ""},
        {"(class", 0, "(class Fire", ""},
        {"(attribute", 1, "(attribute a)b", "a"},
        {"(class", 2, "(class A\nB", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(HlaDef::getToken(c.keyword, c.n, c.line), c.token) << c.line << " " << c.n;
}

TEST(HlaDefTest, QuotedValuesAfterAKey)
{
    struct Case {
        const char* key;
        const char* line;
        const char* value;
    };
    // A key counts only outside quotes and at the start of the line or after a blank, so
    // DTDversion= does not answer for version=, and name= inside the semantics text is passed
    // over. The first match wins. A value without a closing quote runs to the end of the line. For
    // "name= type=\"b\"" the answer is b, as the next quoted text on the line is taken.
    const Case cases[] = {
        {"name=", "<objectClass name=\"abc\" sharing=\"Publish\">", "abc"},
        {"sharing=", "<objectClass name=\"abc\" sharing=\"Publish\">", "Publish"},
        {"name=", "<x name=  \"a b\"/>", "a b"},
        {"name=", "<x name=\"abc", "abc"},
        {"name=", "<x name=\"abc\n<y>\"", "abc"},
        {"name=", "<x name=abc>\n\"q\"", ""},
        {"name=", "<x label=\"abc\">", ""},
        {"name=", "<x name=\"\">", ""},
        {"version=", "<objectModel DTDversion=\"1516.2\" version=\"2.0\">", "2.0"},
        {"version=", "<objectModel DTDversion=\"1516.2\">", ""},
        {"name=", "<x semantics=\"a name=b\" name=\"c\">", "c"},
        {"name=", "<x semantics=\"a name=b\">", ""},
        {"name=", "<x\tname=\"tab\">", "tab"},
        {"name=", "<xname=\"glued\">", ""},
        {"name=", "name=\"first\" id=\"1\"", "first"},
        {"name=", "<x \t name=\"spaced\">", "spaced"},
        {"name=", "<x a=\"1\"name=\"glued\">", ""},
        {"name=", "<x semantics=\"a  b\t name=z \" name=\"d\">", "d"},
        {"name=", "<x semantics=\"a name=\"b\"", ""},
        {"name=", "<x name=\"a\" name=\"b\">", "a"},
        {"name=", "<x name =\"a\" name=\"b\">", "b"},
        {"name=", "<x na\"me=\"a\" name=\"b\">", ""},
        {"name=", "<x =\"a\" name=\"b\">", "b"},
        {"name=", "<x name==\"a\">", "a"},
        {"name=", "<x name=\"a\" type=\"b\"", "a"},
        {"type=", "<x name= type=\"b\"", "b"},
        {"name=", "<x name= type=\"b\"", "b"},
        {"name=", "<x name=\"a\rb\">", "a"},
        {"name=", "<x name=\r\"a\">", ""},
        {"name=", "<x names=\"a\" name=\"b\">", "b"},
        {"names=", "<x name=\"a\">", ""},
        {"", "<x name=\"a\">", ""},
        {"name=", "", ""},
        {"b=", "<x a=b=\"1\" b=\"2\">", "2"},
        {"name=", "<x a=\"1\" \"q\" name=\"v\">", "v"},
        {"name=", "=\"a\" name=\"b\"", "b"},
        {"name=", "<x a=\"1\"\tname=\"v\">", "v"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(HlaDef::getQuoted(c.key, c.line), c.value) << c.line;
        // An attribute with an empty value counts as missing, since hasQuoted() is expected to be
        // true only where the value has characters.
        EXPECT_EQ(HlaDef::hasQuoted(c.key, c.line), *c.value != '\0') << c.line;
        // The same table is run through AttributeLine, which reads a line once and then answers
        // for any key. It has to agree with getQuoted() even on malformed lines.
        AttributeLine line;
        line.read(c.line);
        EXPECT_STREQ(line.quoted(c.key), c.value) << c.line;
    }
}

TEST(HlaDefTest, AnAttributeLineAnswersEveryKeyOfOneReadAsGetQuoted)
{
    // Many names, some twice, some whose first letters and lengths meet, one read asked all.
    std::string line = "<x";
    std::vector<std::string> keys;
    for (int n = 0; n < 90; ++n) {
        // The length runs through 1 to 7, the letter through a to e, and the number grows every
        // third name: n = 0 gives a0, 1 gives bb0, 2 gives ccc0 and 8 gives dd2.
        const std::string name = std::string(1 + n % 7, static_cast<char>('a' + n % 5)) + std::to_string(n / 3);
        line += " " + name + "=\"v" + std::to_string(n) + "\"";
        keys.push_back(name + "=");
    }
    // The name a0 is already on the line with the value v0, which must stay the answer. The name
    // zz appears here for the first time.
    for (const char* again : {"a0=\"again\"", "e29=\"late\"", "ddddd28=\"again\"", "zz=\"new\""})
        line += std::string(" ") + again;
    // Three of these keys must find nothing: none= is not on the line, a= is only the beginning of
    // names such as a0, and v0= occurs only as a value.
    keys.insert(keys.end(), {"zz=", "none=", "a=", "v0="});
    AttributeLine attributes;
    attributes.read(line.c_str());
    for (const std::string& key : keys)
        EXPECT_EQ(std::string(attributes.quoted(key)), HlaDef::getQuoted(key.c_str(), line.c_str())) << key;
}

TEST(HlaDefTest, AnAttributeLineOfNamesBlanksSignsAndQuotesAnswersAsGetQuoted)
{
    // Lines of the characters that end or begin names and values, each key asked of each.
    std::mt19937 random(7);
    // The letter a and the equals sign are listed twice, so that keys such as a= turn up more
    // often. The generator has a fixed seed, so each run makes the same lines and a failure can be
    // repeated.
    const char pieces[] = {'a', 'b', '=', '"', ' ', '\t', 'a', '='};
    const char* keys[] = {"a=", "b=", "ab=", "ba=", "aa="};
    AttributeLine attributes;
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        // A line has 0 to 23 characters, so the empty line is among them.
        for (int length = static_cast<int>(random() % 24); length > 0; --length)
            line += pieces[random() % std::size(pieces)];
        // One object reads all the lines, so names left over from the line before would show up as
        // wrong answers.
        attributes.read(line.c_str());
        for (const char* key : keys)
            EXPECT_EQ(std::string(attributes.quoted(key)), HlaDef::getQuoted(key, line.c_str())) << key << " in " << line;
    }
}

TEST(HlaDefTest, TheParentsStackGivesWholeNamesBackInReverse)
{
    HlaDef def;
    // A name this long shows that the stack keeps the whole text and does not cut it to a fixed
    // length.
    const std::string longName(300, 'c');
    FomItem* outer = item("Outer", 0, "");
    FomItem* inner = item(longName.c_str(), 0, "Outer");
    EXPECT_EQ(def.pushParent(outer), 1);
    EXPECT_EQ(def.pushParent(inner), 1);
    // Null is refused with 0 and leaves the stack as it was, so the next pop still gives the inner
    // name.
    EXPECT_EQ(def.pushParent(nullptr), 0);
    EXPECT_EQ(std::string(def.popParent()), longName);
    EXPECT_STREQ(def.popParent(), "Outer");
    EXPECT_EQ(def.parents.nbElem(), 0);
    // The stack does not own the records whose names were pushed, so the test releases them
    // itself.
    delete outer;
    delete inner;
}

TEST(HlaDefTest, PoppingAnEmptyStackWarnsInTheOutputPane)
{
    GuiLogCapture log;
    CountingPane pane;
    WarnBox::init(&pane);
    // Counted after init(), so that only what the warning itself shows is measured.
    const int shownBefore = pane.shown;
    HlaDef def;
    // The answer for an empty stack is an empty text and not null, so callers can go on using it.
    EXPECT_STREQ(def.popParent(), "");
    // The pane is a local object, so WarnBox has to let go of it before the test ends.
    WarnBox::forget(&pane);
    EXPECT_EQ(log.text(), "Warning: popParent() called outside nest!\n");
    EXPECT_EQ(pane.shown, shownBefore + 1);
}

TEST(HlaDefTest, TheCppTypeOfADataTypeIsItsHlaMapping)
{
    HlaDef def;
    EXPECT_STREQ(HlaDef::cppTypeOf(&def, "HLAinteger32BE"), "int");
    // The HLA names are mapped without a definition as well. A name that has no mapping, such as
    // Vec3, is answered unchanged.
    EXPECT_STREQ(HlaDef::cppTypeOf(nullptr, "HLAunicodeString"), "std::string");
    EXPECT_STREQ(HlaDef::cppTypeOf(nullptr, "Vec3"), "Vec3");
}

}  // namespace
