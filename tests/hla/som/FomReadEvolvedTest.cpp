// The 1516-2010 FOM reader on public modules and on modules of the test's own.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "TextPane.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtDef.h"
#include "launch/WarnBox.h"
#include "tests/database/DataFolder.h"
#include "tests/database/TestSupport.h"

namespace {

// The reader's object model for the test's lifetime.
class CurrentModel {
public:
    // Saves the old pointer in the initializer, before the body overwrites it, so the destructor
    // has something to put back. The address taken is that of the member, so the reader writes
    // straight into this object.
    CurrentModel() : before_(currentOmtDef) { currentOmtDef = &model; }
    // Puts the previous model back, so a later test does not find currentOmtDef pointing into a
    // destroyed object. Nested instances work as long as they are destroyed in reverse order.
    ~CurrentModel() { currentOmtDef = before_; }
    // A copy would carry the same saved pointer while currentOmtDef still pointed at the first
    // object's model, and two destructors would then restore it.
    CurrentModel(const CurrentModel&) = delete;
    CurrentModel& operator=(const CurrentModel&) = delete;

    // Public so that a test can check what the read stored, through current.model.
    OmtDef model;

private:
    OmtDef* before_;
};

// Counts in the fixed order basic, simple, enumerated, array, record, variant. A result of {1, 2,
// 1, 5, 1, 1} therefore means two simple types and five array types.
std::vector<int> dataTypeCounts(const HlaDef& def)
{
    return {def.basicData.nbElem(), def.simpleData.nbElem(), def.enumData.nbElem(),
            def.arrayData.nbElem(), def.recordData.nbElem(), def.variantData.nbElem()};
}

// Each class by name with its parent.
std::map<std::string, std::string> classParents(const DArray<FomItem>& list, int kind)
{
    // The list mixes classes with their attributes or parameters, so kind picks the classes: 0 for
    // object classes, 2 for interaction classes. The map drops the file order, which lets two
    // files that list the same classes differently compare equal. If a name occurs twice, the last
    // parent stands.
    std::map<std::string, std::string> parents;
    for (const FomItem* item : list)
        if (item->kind == kind)
            parents[item->name] = item->parent;
    return parents;
}

// Counts the places where the given text starts a line. Callers end it with a newline, which makes
// it match whole lines. In "ab\nb\n" the search for "b\n" hits at 1 and 3, but 1 follows an 'a',
// so the answer is 1.
int countLines(const std::string& text, const std::string& line)
{
    int count = 0;
    // The test for position 0 comes first because there is no character before it to look at. The
    // next search starts one further on, so a rejected hit does not stop the count.
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        count += at == 0 || text[at - 1] == '\n';
    return count;
}

// The transportation and order that attributes and interaction classes need.
constexpr const char* kDelivery = "<transportation>HLAreliable</transportation>\n<order>Receive</order>\n";
// What the default transportation logs.
constexpr const char* kReliableLog = "<transportations>, tag reliable unknown!\n";

// The sections of a module by element, and the module of the 2010 form with its required
// sections filled where a case leaves them out.
using Sections = std::map<std::string, std::string>;

// Builds a module from default sections, which the caller's sections replace by element name. An
// element name missing from the list in the writing loop below has no effect on the text.
std::string moduleText(const Sections& given)
{
    std::string switches;
    for (const char* name :
         {"autoProvide", "conveyRegionDesignatorSets", "conveyProducingFederate", "attributeScopeAdvisory",
          "attributeRelevanceAdvisory", "objectClassRelevanceAdvisory", "interactionRelevanceAdvisory",
          "serviceReporting", "exceptionReporting", "delaySubscriptionEvaluation"})
        switches += std::string("<") + name + " isEnabled=\"false\"/>\n";
    // The least content for the sections a case usually leaves alone. The reliable transportation
    // given here is what causes the kReliableLog line that PartRules takes out of the log.
    Sections sections = {
        {"objects", "<objectClass>\n<name>HLAobjectRoot</name>\n</objectClass>\n"},
        {"interactions", "<interactionClass>\n<name>HLAinteractionRoot</name>\n" + std::string(kDelivery)
                             + "</interactionClass>\n"},
        {"transportations", "<transportation>\n<name>HLAreliable</name>\n<reliable>Yes</reliable>\n"
                            "</transportation>\n"},
        {"switches", switches},
    };
    // Replaces a section whole and does not merge it. A case that changes one switch must
    // therefore spell out all the others, as the case on XML attributes does. An empty body
    // removes a default section.
    for (const auto& [element, body] : given)
        sections[element] = body;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n";
    // The order of the sections comes from this list, since the map would yield them
    // alphabetically, with dataTypes ahead of objects.
    for (const char* element : {"modelIdentification", "objects", "interactions", "dimensions", "time", "tags",
                                "synchronizations", "transportations", "switches", "dataTypes", "notes"}) {
        // Indexing adds an empty body for a section nobody gave, and the loop then skips it. This
        // is why the map cannot be const.
        const std::string& body = sections[element];
        // The string_view makes this a comparison of characters; two plain pointers would be
        // compared by address. Without a body, dimensions is still written, as an empty element.
        const bool required = std::string_view(element) == "dimensions";
        if (!body.empty())
            text += std::string("<") + element + ">\n" + body + "</" + element + ">\n";
        else if (required)
            text += std::string("<") + element + "/>\n";
    }
    return text + "</objectModel>\n";
}

// gtest builds a new fixture for each test, but the cases looped over inside one test share def,
// so they also show that a read replaces what the one before left. Members go in reverse order:
// current restores the global model before def and the folders are destroyed.
class FomReadEvolvedTest : public ::testing::Test {
protected:
    // Writes the text to the test's own folder and hands it straight to the 2010 reader, returning
    // its answer: 1 when the module was read, 0 when it was refused. Repeated calls with the
    // default name overwrite the same file.
    int read(const std::string& text, const char* name = "module.xml")
    {
        writeBytes(dir.file(name), text);
        def.setFomFile(dir.file(name).c_str());
        return def.readFomEvolved();
    }

    DataFolder data{{"mom.txt"}};
    TempDir dir;
    HlaDef def;
    CurrentModel current;
};

// The expected counts are those of grep -c on each file.
TEST_F(FomReadEvolvedTest, TheRprFom)
{
    // The capture must exist before the read, because the log is checked further down for a line
    // written during it.
    GuiLogCapture log;
    def.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2010.xml").c_str());
    ASSERT_EQ(def.readFom(), 1);
    EXPECT_EQ(def.fomFormat, 3);
    EXPECT_EQ(counts(def), (std::vector<int>{64, 311, 79, 277}));
    EXPECT_EQ(dataTypeCounts(def), (std::vector<int>{4, 42, 92, 59, 80, 9}));
    EXPECT_EQ(def.notes.nbElem(), 121) << "the notes are named by their labels";
    EXPECT_STREQ(def.notes[0]->name, "RPRnoteAggregate1");
    EXPECT_EQ(def.parents.nbElem(), 0);

    // <objectClass notes="RPRnoteBase1"> opens the class.
    const FomItem* entity = def.findClass(0, "BaseEntity");
    // Stops the test here when the class is missing; the next line would otherwise follow a null
    // pointer.
    ASSERT_NE(entity, nullptr);
    EXPECT_STREQ(entity->parent, "HLAobjectRoot");
    // Attributes stand in the same flat list as the classes, with kind 1 and the name of their
    // class as parent. Collecting them in list order checks their sequence as well as their names.
    std::vector<std::string> attributes;
    for (const FomItem* item : def.objects)
        if (item->kind == 1 && std::string(item->parent) == "BaseEntity")
            attributes.push_back(item->name);
    EXPECT_EQ(attributes, (std::vector<std::string>{"EntityType", "EntityIdentifier", "IsPartOf", "Spatial",
                                                    "RelativeSpatial"}));

    const OmtDef& model = current.model;
    EXPECT_STREQ(model.name, "SISO_STD_001_1_2015___Real_time_Platform_Reference_FOM");
    EXPECT_STREQ(model.type, "FOM") << "not the type of a reference";
    EXPECT_STREQ(model.version, "2.0");
    EXPECT_STREQ(model.date, "2015-08-10");
    EXPECT_STREQ(model.pocName, "RPR FOM Product Development Group");
    // Searching backwards from position 0 can match at the very start or not at all, so this tests
    // how the text begins without comparing all of it.
    EXPECT_EQ(std::string(model.purpose.get()).rfind("The RPR FOM supports interoperability", 0), 0u);
    EXPECT_EQ(countLines(log.text(), "<modelIdentification>, tag glyph unknown!\n"), 1)
        << "the glyph's line of 2390 characters is one line";

    // currentOmtDef still points at the fixture's model during this second read, so checks on the
    // first file's identification belong above it.
    HlaDef older;
    older.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2000.xml").c_str());
    ASSERT_EQ(older.readFom(), 1);
    // The older file adds the MOM classes.
    std::map<std::string, std::string> before = classParents(older.objects, 0);
    // Erasing answers how many entries went, so one step proves that the class was there and takes
    // it out before the two maps are compared.
    for (const char* mom : {"HLAmanager", "HLAfederate", "HLAfederation"})
        EXPECT_EQ(before.erase(mom), 1u) << mom;
    EXPECT_EQ(classParents(def.objects, 0), before);
    before = classParents(older.interactions, 2);
    // This comparison runs one way: each interaction class of the newer file must have the same
    // parent in the older one, which may hold more. A name the older file lacks gives an empty
    // string, which differs from any named parent.
    for (const auto& [name, parent] : classParents(def.interactions, 2))
        EXPECT_EQ(before[name], parent) << name;
}

TEST_F(FomReadEvolvedTest, EveryKindOfDataType)
{
    def.setFomFile(fomFixture("portico_datatypes_valid.xml").c_str());
    ASSERT_EQ(def.readFom(), 1);
    EXPECT_EQ(dataTypeCounts(def), (std::vector<int>{1, 2, 1, 5, 1, 1}));
    EXPECT_STREQ(current.model.name, "Portico_Test_FOM");

    const BasicDataDef* basic = def.basicData[0];
    EXPECT_STREQ(basic->name, "UnsignedShort");
    EXPECT_EQ(basic->size, 16);
    EXPECT_STREQ(basic->interpretation, "Integer in the range [0, 2^16 - 1]");
    EXPECT_STREQ(basic->endian, "Big");
    EXPECT_STREQ(basic->encoding, "16-bit unsigned integer.");
    EXPECT_STREQ(def.simpleData[1]->representation, "UnsignedShort");
    EXPECT_STREQ(def.simpleData[1]->accuracy, "perfect");

    const EnumDataDef* tasks = def.enumData[0];
    EXPECT_STREQ(tasks->representation, "HLAinteger32BE");
    EXPECT_STREQ(tasks->semantics, "Possible activities of waiters");
    // Gathering name and value as pairs lets a single comparison cover the number of enumerators,
    // their order and their values.
    std::vector<std::pair<std::string, int>> enumerators;
    for (const EnumeratorDef* enumerator : tasks->enumerators)
        enumerators.emplace_back(enumerator->name, enumerator->values);
    EXPECT_EQ(enumerators, (std::vector<std::pair<std::string, int>>{
                               {"TakingOrder", 1}, {"Serving", 2}, {"Cleaning", 3}, {"CalculatingBill", 4}, {"Other", 5}}));

    const ArrayDataDef* array = def.arrayData[0];
    EXPECT_STREQ(array->name, "FixedArray");
    EXPECT_STREQ(array->dataType, "HLAbyte");
    // The cardinality is kept as text, not as a number; HostileModules relies on this for "-6".
    EXPECT_STREQ(array->cardinality, "2");
    EXPECT_STREQ(array->encoding, "HLAfixedArray");

    const RecordDataDef* record = def.recordData[0];
    // The indexes below are valid only with both fields present, so a wrong count ends the test.
    // The alternatives are guarded in the same way.
    ASSERT_EQ(record->fields.nbElem(), 2);
    EXPECT_STREQ(record->fields[0]->name, "FirstField");
    EXPECT_STREQ(record->fields[1]->dataType, "WaiterTasks");

    const VariantDataDef* variant = def.variantData[0];
    // The discriminant is the name of the selecting field, and the variant's dataType is the type
    // of that field. Each alternative has a data type of its own besides.
    EXPECT_STREQ(variant->discriminant, "ValIndex");
    EXPECT_STREQ(variant->dataType, "WaiterTasks");
    EXPECT_STREQ(variant->encoding, "HLAvariantRecord");
    ASSERT_EQ(variant->alternatives.nbElem(), 3);
    EXPECT_STREQ(variant->alternatives[0]->enumerator, "TakingOrder");
    EXPECT_STREQ(variant->alternatives[1]->name, "AlternativeTwo");
    EXPECT_STREQ(variant->alternatives[2]->dataType, "HLAtoken");
    EXPECT_STREQ(variant->alternatives[2]->semantics, "All others");
}

// The expected counts are those of grep -c on each file.
TEST(FomReadEvolvedMomTest, TheStandardMimIsMomWithoutTheNamesFile)
{
    // An empty list, unlike the fixture's folder with mom.txt, and the reason this test does not
    // use the fixture. The MOM flags checked below must then come about without that file.
    DataFolder data({});
    CountingPane pane;
    WarnBox::init(&pane);
    HlaDef portico;
    HlaDef openrti;
    for (HlaDef* def : {&portico, &openrti}) {
        def->setFomFile(fomFixture(def == &portico ? "HLAstandardMIM_1516e_portico.xml" : "HLAstandardMIM_1516e_openrti.xml")
                            .c_str());
        ASSERT_EQ(def->readFom(), 1);
        EXPECT_EQ(def->fomFormat, 3);
        EXPECT_EQ(counts(*def), (std::vector<int>{4, 45, 85, 101}));
        EXPECT_EQ(dataTypeCounts(*def), (std::vector<int>{13, 10, 9, 17, 4, 0}));
        // Runs over all items of both lists, so attributes and parameters must carry the flag as
        // well as the classes.
        for (const DArray<FomItem>* list : {&def->objects, &def->interactions})
            for (const FomItem* item : *list)
                EXPECT_EQ(item->isMom, 1) << item->name;
    }
    WarnBox::forget(&pane);
    // The kinds double as the choice of list: 0 is false and selects the objects, 2 is true and
    // selects the interactions. Equal maps mean that both copies of the MIM give the same class
    // tree, whatever their order.
    for (int kind : {0, 2}) {
        const DArray<FomItem>& a = kind ? portico.interactions : portico.objects;
        const DArray<FomItem>& b = kind ? openrti.interactions : openrti.objects;
        EXPECT_EQ(classParents(a, kind), classParents(b, kind));
    }
}

// The expected counts are those of grep -c on each file.
TEST_F(FomReadEvolvedTest, ModulesWithoutIdentificationAreTold)
{
    struct Case {
        const char* file;
        std::vector<int> counts;
    };
    const Case cases[] = {
        {"openrti_fdd-1_1516e.xml", {4, 4, 4, 3}},
        {"modules-merge/openrti_ObjectClass1.xml", {2, 0, 0, 0}},
        {"restaurant/RestaurantProcesses.xml", {9, 7, 15, 3}},
    };
    // One HlaDef reads the modules in turn. Exact counts show that nothing is left over: after the
    // four object classes of the first module, the second must give 2 and not 6.
    for (const Case& c : cases) {
        def.setFomFile(fomFixture(c.file).c_str());
        EXPECT_EQ(def.readFom(), 1) << c.file;
        EXPECT_EQ(def.fomFormat, 3) << c.file;
        EXPECT_EQ(counts(def), c.counts) << c.file;
    }
    // After the loop def holds the last module of the table, so this class is looked up in the
    // restaurant module. The other module has to be read again before its class can be checked.
    EXPECT_STREQ(def.findClass(0, "Customer")->parent, "HLAobjectRoot");
    def.setFomFile(fomFixture("modules-merge/openrti_ObjectClass1.xml").c_str());
    def.readFom();
    EXPECT_STREQ(def.findClass(0, "ObjectClass1")->parent, "HLAobjectRoot");
}

// One small module with what reading it must log and store. The log text is the complete expected
// output apart from the kReliableLog line, so an unexpected message fails the case just as a
// missing one does.
struct RuleCase {
    const char* what;
    Sections module;
    const char* log;
    std::function<void(const HlaDef&, const OmtDef&)> check;
    // Cases that leave the field out are also run through the schema; those that break it on
    // purpose set false.
    bool valid = true;  // against the FDD schema
};

// Each field has a letter of its own, so a value stored in the wrong member shows up in the check.
const std::string kPoc = "<poc>\n<pocType>Author</pocType>\n<pocName>N</pocName>\n<pocOrg>O</pocOrg>\n"
                         "<pocTelephone>T</pocTelephone>\n<pocEmail>E</pocEmail>\n</poc>\n";

// The body goes between the name and the transportation, which is where the schema-checked cases
// need their dimensions.
std::string attribute(const char* name, const std::string& body = "")
{
    return std::string("<attribute>\n<name>") + name + "</name>\n" + body + kDelivery + "</attribute>\n";
}

// An object class under the root, with the body given.
std::string underRoot(const std::string& body)
{
    return "<objectClass>\n<name>HLAobjectRoot</name>\n" + body + "</objectClass>\n";
}

// Unlike an object class, an interaction class carries transportation and order itself, and they
// stand before the nested classes.
std::string interactionUnderRoot(const std::string& body)
{
    return "<interactionClass>\n<name>HLAinteractionRoot</name>\n" + std::string(kDelivery) + body
           + "</interactionClass>\n";
}

// Finds the first item of any kind with this name, so it serves for attributes too. It answers
// null when there is none, and its callers use the result unchecked: the names they pass must be
// in the module.
const FomItem* named(const DArray<FomItem>& list, const char* name)
{
    for (const FomItem* item : list)
        if (std::string(item->name) == name)
            return item;
    return nullptr;
}

TEST_F(FomReadEvolvedTest, PartRules)
{
    const RuleCase cases[] = {
        {"an unknown identification element and its closing tag",
         {{"modelIdentification", "<name>M</name>\n<keyword>\n</keyword>\n"}},
         "<modelIdentification>, tag keyword unknown!\n",
         [](const HlaDef&, const OmtDef& model) { EXPECT_STREQ(model.name, "M"); }},
        {"the points of contact inside their wrapper",
         {{"modelIdentification", "<type>FOM</type>\n" + kPoc
                            + "<reference>\n<type>Text</type>\n<identification>I</identification>\n</reference>\n"}},
         "<modelIdentification>, tag poc unknown!\n<modelIdentification>, tag pocType unknown!\n"
         "<modelIdentification>, tag reference unknown!\n<modelIdentification>, tag type unknown!\n"
         "<modelIdentification>, tag identification unknown!\n",
         [](const HlaDef&, const OmtDef& model) {
             // The wrapper and pocType are logged as unknown, yet the other fields inside the
             // wrapper still reach the model.
             EXPECT_STREQ(model.pocName, "N");
             EXPECT_STREQ(model.pocOrg, "O");
             EXPECT_STREQ(model.pocPhone, "T");
             EXPECT_STREQ(model.pocEmail, "E");
             EXPECT_STREQ(model.type, "FOM") << "a reference's type is its own";
         }},
        {"a time stamp with its semantics",
         {{"time", "<timeStamp>\n<dataType>HLAfloat64Time</dataType>\n<semantics>S</semantics>\n</timeStamp>\n"
                  "<lookahead>\n<dataType>HLAfloat64Interval</dataType>\n<semantics>S</semantics>\n</lookahead>\n"}},
         "<timeStamp>, tag semantics unknown!\n<lookahead>, tag semantics unknown!\n",
         [](const HlaDef& def, const OmtDef&) {
             // The unknown semantics is logged once for each element and does not disturb the data
             // type read before it.
             EXPECT_STREQ(def.timeStampType, "HLAfloat64Time");
             EXPECT_STREQ(def.lookaheadType, "HLAfloat64Interval");
         }},
        {"the dimensions of attributes and interactions",
         {{"objects", underRoot(attribute("two", "<dimensions>\n<dimension>A</dimension>\n"
                                                "<dimension>B</dimension>\n</dimensions>\n")
                               + attribute("none", "<dimensions>\n</dimensions>\n")
                               + attribute("closed", "<dimensions/>\n") + attribute("absent"))},
          {"interactions", interactionUnderRoot("<interactionClass>\n<name>I</name>\n<dimensions>\n"
                                               "<dimension>A</dimension>\n<dimension>B</dimension>\n</dimensions>\n"
                                               + std::string(kDelivery) + "</interactionClass>\n")},
          {"dimensions", "<dimension>\n<name>A</name>\n<upperBound>10</upperBound>\n</dimension>\n"
                        "<dimension>\n<name>B</name>\n</dimension>\n"}},
         "",
         [](const HlaDef& def, const OmtDef&) {
             // Several dimensions are joined with a space. An opened and closed list without
             // entries gives an empty string, while a self-closing element reads like a missing
             // one and gives "NA".
             EXPECT_STREQ(named(def.objects, "two")->dimensions, "A B");
             EXPECT_STREQ(named(def.objects, "none")->dimensions, "");
             EXPECT_STREQ(named(def.objects, "closed")->dimensions, "NA");
             EXPECT_STREQ(named(def.objects, "absent")->dimensions, "NA");
             EXPECT_STREQ(named(def.interactions, "I")->dimensions, "A B");
             // Each dimension of the module becomes a space of its own, with the upper bound, kept
             // as text, on its first item.
             ASSERT_EQ(def.spaces.nbElem(), 2);
             EXPECT_STREQ(def.spaces[0]->items[0]->upperBound, "10");
             EXPECT_STREQ(def.spaces[1]->name, "B");
         }},
        {"a nested class as the first child",
         {{"objects", underRoot("<objectClass>\n<name>Inner</name>\n" + attribute("x")
                               + "</objectClass>\n<objectClass>\n<name>Second</name>\n</objectClass>\n")}},
         "",
         [](const HlaDef& def, const OmtDef&) {
             // The list is flat and in file order: root, Inner, the attribute x, Second. The
             // closing tag of Inner has to bring the reader back to the root, or Second would
             // become a child of Inner.
             ASSERT_EQ(def.objects.nbElem(), 4);
             EXPECT_STREQ(def.objects[0]->name, "HLAobjectRoot");
             EXPECT_STREQ(def.objects[1]->name, "Inner");
             EXPECT_STREQ(def.objects[1]->parent, "HLAobjectRoot");
             EXPECT_STREQ(def.objects[2]->parent, "Inner");
             EXPECT_STREQ(def.objects[3]->parent, "HLAobjectRoot") << "Second follows the closing of Inner";
         }},
        {"a value over three lines",
         {{"objects", underRoot("<objectClass>\n<name>C</name>\n<semantics>one\ntwo\nthree</semantics>\n"
                               "</objectClass>\n")}},
         "<objectClass>, tag  unknown!\n",
         [](const HlaDef& def, const OmtDef&) { EXPECT_STREQ(def.findClass(0, "C")->semantics, "one"); }},
        {"a tag data type on the next line only",
         {{"tags", "<updateReflectTag>\n<dataType>HLAtoken</dataType>\n</updateReflectTag>\n"
                  "<sendReceiveTag>\n<!-- the type follows -->\n<dataType>HLAtoken</dataType>\n</sendReceiveTag>\n"}},
         "",
         [](const HlaDef& def, const OmtDef&) {
             // The first tag has its data type on the line right after it and is filled. In the
             // second a comment line comes between, and the type stays empty.
             EXPECT_STREQ(def.updateReflectTagType, "HLAtoken");
             EXPECT_STREQ(def.sendReceiveTagType, "");
         }},
        {"synchronization points without label are dropped",
         {{"synchronizations", "<synchronizationPoint>\n<label>Ready</label>\n<dataType>HLAtoken</dataType>\n"
                              "<capability>Achieve</capability>\n</synchronizationPoint>\n"
                              "<synchronizationPoint>\n<capability>Register</capability>\n</synchronizationPoint>\n"}},
         "",
         [](const HlaDef& def, const OmtDef&) {
             // The second point has a capability but no label, so one entry remains and its values
             // are those of the first point.
             ASSERT_EQ(def.synchros.nbElem(), 1);
             EXPECT_STREQ(def.synchros[0]->label, "Ready");
             EXPECT_STREQ(def.synchros[0]->capability, "Achieve");
         },
         false},
        {"alternatives without name are dropped",
         {{"dataTypes", "<variantRecordDataTypes>\n<variantRecordData>\n<name>V</name>\n"
                       "<discriminant>D</discriminant>\n<dataType>HLAboolean</dataType>\n"
                       "<alternative>\n<enumerator>HLAtrue</enumerator>\n<name>Yes</name>\n"
                       "<dataType>HLAoctet</dataType>\n</alternative>\n"
                       "<alternative>\n<enumerator>HLAfalse</enumerator>\n</alternative>\n"
                       "<encoding>HLAvariantRecord</encoding>\n</variantRecordData>\n</variantRecordDataTypes>\n"}},
         "",
         [](const HlaDef& def, const OmtDef&) {
             ASSERT_EQ(def.variantData.nbElem(), 1);
             // The alternative for HLAfalse has an enumerator and no name, so it leaves no entry;
             // the named one before it is kept.
             ASSERT_EQ(def.variantData[0]->alternatives.nbElem(), 1);
             EXPECT_STREQ(def.variantData[0]->alternatives[0]->name, "Yes");
         },
         false},
        {"elements with XML attributes",
         {{"objects", "<objectClass notes=\"n1\">\n<name>HLAobjectRoot</name>\n<attribute notes=\"n1\">\n"
                     "<name>a</name>\n<dataType notes=\"n1\">HLAinteger32BE</dataType>\n"
                     + std::string(kDelivery) + "</attribute>\n</objectClass>\n"},
          {"switches", "<autoProvide isEnabled=\"true\"/>\n<conveyRegionDesignatorSets isEnabled=\"false\"/>\n"
                      "<conveyProducingFederate isEnabled=\"false\"/>\n<attributeScopeAdvisory isEnabled=\"false\"/>\n"
                      "<attributeRelevanceAdvisory isEnabled=\"false\"/>\n"
                      "<objectClassRelevanceAdvisory isEnabled=\"false\"/>\n"
                      "<interactionRelevanceAdvisory isEnabled=\"false\"/>\n"
                      "<serviceReporting isEnabled=\"false\"/>\n<exceptionReporting isEnabled=\"false\"/>\n"
                      "<delaySubscriptionEvaluation isEnabled=\"false\"/>\n"
                      "<automaticResignAction resignAction=\"DeleteObjects\"/>\n"},
          {"notes", "<note>\n<label>n1</label>\n<semantics>The   note</semantics>\n</note>\n"}},
         "",
         [](const HlaDef& def, const OmtDef&) {
             // A notes attribute on the class, the attribute or the data type must not hide the
             // element: both items are there and the type is read.
             ASSERT_EQ(def.objects.nbElem(), 2);
             EXPECT_STREQ(def.objects[1]->dataType, "HLAinteger32BE");
             EXPECT_EQ(def.objects[1]->isMom, 1);
             // Switches hold their value in an XML attribute, isEnabled or resignAction, and not
             // between tags. It is stored as text.
             EXPECT_STREQ(def.autoProvide, "true");
             EXPECT_STREQ(def.attributeScopeAdvisory, "false");
             EXPECT_STREQ(def.automaticResignAction, "DeleteObjects");
             ASSERT_EQ(def.notes.nbElem(), 1);
             EXPECT_STREQ(def.notes[0]->name, "n1");
             // The run of three spaces in the note's text comes back as a single space.
             EXPECT_STREQ(def.notes[0]->semantics, "The note");
         }},
    };
    const std::string schema = fomFixture("schema/IEEE1516-FDD-2010.xsd");
    for (const RuleCase& c : cases) {
        GuiLogCapture log;
        const std::string text = moduleText(c.module);
        ASSERT_EQ(read(text), 1) << c.what;
        EXPECT_EQ(def.fomFormat, 3) << c.what;
        std::string logged = log.text();
        // Most modules here log this line because of the default transportation. Taking out its
        // first occurrence keeps the expected logs short, and the rest must match in full.
        if (const size_t at = logged.find(kReliableLog); at != std::string::npos)
            logged.erase(at, std::strlen(kReliableLog));
        EXPECT_EQ(logged, c.log) << c.what;
        c.check(def, current.model);
        EXPECT_EQ(def.parents.nbElem(), 0) << c.what;
        // Checks the case itself: xmllint answers 0 if the file just written fits the schema, so a
        // typing error in a case does not pass for a rule of the reader.
        if (c.valid) {
            EXPECT_EQ(runProgram({"/usr/bin/xmllint", "--noout", "--schema", schema, def.fomFile}, {}, 60), 0)
                << c.what << "\n" << text;
        }
    }
}

TEST_F(FomReadEvolvedTest, LongLinesAndLongValues)
{
    GuiLogCapture log;
    const std::string description(3000, 'd');
    const std::string name(600, 'n');
    const std::string dimensions = "<dimensions>\n" + std::string(6, ' ') + "<dimension>Dimension01</dimension>\n"
                                   + "<dimension>Dimension02</dimension>\n<dimension>Dimension03</dimension>\n"
                                   + "<dimension>Dimension04</dimension>\n<dimension>Dimension05</dimension>\n"
                                   + "</dimensions>\n";
    // Most lines end in a carriage return and a newline, so the exact comparisons below also show
    // that no carriage return gets into a value.
    ASSERT_EQ(read("<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\r\n<modelIdentification>\r\n"
                   "<description>" + description + "</description>\r\n</modelIdentification>\r\n"
                   "<objects>\r\n<objectClass>\r\n<name>" + name + "</name>\r\n<attribute>\r\n<name>a</name>\r\n"
                   + dimensions + "</attribute>\r\n</objectClass>\r\n</objects>\r\n</objectModel>\r\n"),
              1);
    // The description is stored in the model's references, all 3000 characters of it.
    EXPECT_EQ(current.model.references.get(), description);
    // The 600 characters are cut to 511 in name, while hlaName keeps them all. The attribute's
    // parent is cut at the same place, so it still matches the name of its class.
    EXPECT_EQ(def.objects[0]->name, name.substr(0, 511));
    EXPECT_EQ(def.objects[0]->hlaName.get(), name);
    // Each dimension takes 11 characters and a space, so four of them fill 48. The limit of 49
    // leaves room for the first letter of the fifth.
    EXPECT_EQ(std::string(def.objects[1]->dimensions), "Dimension01 Dimension02 Dimension03 Dimension04 D");
    EXPECT_EQ(def.objects[1]->parent, name.substr(0, 511));
    EXPECT_EQ(log.text(), "The name of <HLA Manager> was cut to 511 characters\n"
                          "The dimensions of <HLA Manager> was cut to 49 characters\n");
}

// Elements are read wherever the lines break: several on a line, each attribute on one.
TEST_F(FomReadEvolvedTest, ElementsAreReadWhereverTheLinesBreak)
{
    def.setFomFile(fomFixture("portico_largeAttributeCount.xml").c_str());
    ASSERT_EQ(def.readFomEvolved(), 1);
    EXPECT_EQ(counts(def), (std::vector<int>{2, 300, 0, 0}));
    // Two classes and 300 attributes make 302 items, so index 301 is the last one, and its being
    // named "300" shows that none was lost on the way.
    EXPECT_STREQ(def.objects[301]->hlaName.get(), "300");
    EXPECT_STREQ(def.objects[301]->parent, "BigBertha");
    EXPECT_STREQ(def.objects[301]->order, "Receive");

    const std::string broken =
        "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n<objects>\n<objectClass>\n"
        "<name>HLAobjectRoot</name>\n<objectClass>\n<name>Car</name>\n<sharing>Publish</sharing>\n<attribute>\n"
        "<name>speed</name>\n<dataType>HLAfloat64BE</dataType>\n<dimensions>\n<dimension>X</dimension>\n"
        "</dimensions>\n<transportation>HLAbestEffort</transportation>\n<order>Receive</order>\n<semantics>How\n"
        "fast</semantics>\n</attribute>\n</objectClass>\n</objectClass>\n</objects>\n</objectModel>\n";
    std::string joined;
    // Turns a newline into a space when it follows a tag. The one inside the semantics follows the
    // 'w' of "How" and stays, since it belongs to a value. The look at the last character is
    // reached for newlines alone, and by then joined is not empty.
    for (const char c : broken)
        joined += c == '\n' && joined.back() == '>' ? ' ' : c;
    std::vector<std::string> trees;
    for (const std::string& text : {broken, joined}) {
        GuiLogCapture log;
        ASSERT_EQ(read(text), 1) << log.text();
        std::string tree;
        // Writes each item as one line with its parent and fields, so that the two layouts can be
        // compared as plain strings.
        for (const FomItem* item : def.objects)
            tree += std::string(item->name) + "<" + item->parent + " " + item->dataType + " " + item->sharing + " " +
                    item->dimensions + " " + item->transportation + " " + item->order + " " +
                    item->semantics.get() + "\n";
        trees.push_back(tree);
    }
    EXPECT_EQ(trees[1], trees[0]);
    // Two empty trees would be equal as well, so this makes sure that the attribute was read with
    // its class and its type.
    EXPECT_NE(trees[0].find("speed<Car HLAfloat64BE"), std::string::npos) << trees[0];
}

// A file that ends inside a section is refused with its last line: nothing of it is kept.
TEST_F(FomReadEvolvedTest, FilesThatEndInsideASection)
{
    struct Case {
        const char* what;
        const char* text;
        int lastLine;
        const char* element;
    };
    const Case cases[] = {
        {"a class header", "<objectModel>\n<basicData>\n<name>B</name>\n</basicData>\n<objectClass>\n<name>A</name>\n", 6,
         "objectClass"},
        {"a class after its attribute",
         "<objectModel>\n<objectClass>\n<name>A</name>\n<attribute>\n<name>a</name>\n</attribute>\n", 6, "objectClass"},
        {"an attribute", "<objectModel>\n<objectClass>\n<name>A</name>\n<attribute>\n<name>a</name>\n", 5, "attribute"},
        {"an enumerator", "<objectModel>\n<basicData>\n<name>B</name>\n</basicData>\n<enumeratedData>\n<name>E</name>\n"
                          "<enumerator>\n<name>e</name>\n",
         8, "enumerator"},
        {"a basic type", "<objectModel>\n<basicData>\n<name>B</name>\n", 3, "basicData"},
    };
    for (const Case& c : cases) {
        GuiLogCapture log;
        EXPECT_EQ(read(c.text), 0) << c.what;
        EXPECT_EQ(counts(def), (std::vector<int>{0, 0, 0, 0})) << c.what;
        // Some cases hold a complete basic type ahead of the cut. It must be gone as well, which
        // shows that the whole read is dropped and not just the open section.
        EXPECT_EQ(def.basicData.nbElem(), 0) << c.what;
        const std::string ends = std::string(def.fomFile) + ": the file ends inside <" + c.element + "> at line "
                                 + std::to_string(c.lastLine) + ": nothing of it is read\n";
        EXPECT_EQ(log.text(), ends) << c.what;
    }
}

TEST_F(FomReadEvolvedTest, HostileModules)
{
    struct Case {
        const char* file;
        std::function<void(const HlaDef&)> check;
    };
    // These modules are readable but wrong in content. The reader stores names that refer to
    // nothing and odd values as they stand and still answers 1.
    const Case cases[] = {
        {"portico_datatype_arrayCardinalityNegative.xml",
         [](const HlaDef& def) { EXPECT_STREQ(def.arrayData[0]->cardinality, "-6"); }},
        {"portico_datatype_basicSizeNonNumeric.xml", [](const HlaDef& def) {
             // A size that is not a number becomes 0, and the fields after it are still read.
             EXPECT_EQ(def.basicData[0]->size, 0);
             EXPECT_STREQ(def.basicData[0]->endian, "Big");
         }},
        {"portico_datatype_enumeratedNoEnumerators.xml",
         [](const HlaDef& def) { EXPECT_EQ(def.enumData[0]->enumerators.nbElem(), 0); }},
        {"portico_datatype_fixedRecordFieldDatatypeDoesntExist.xml",
         [](const HlaDef& def) { EXPECT_STREQ(def.recordData[0]->fields[0]->dataType, "DoesNotExist"); }},
        {"portico_datatype_simpleRepresentationNotABasicType.xml",
         [](const HlaDef& def) { EXPECT_STREQ(def.simpleData[0]->representation, "HLAboolean"); }},
        {"portico_datatype_variantRecordAlternativeEnumeratorDoesntExist.xml",
         [](const HlaDef& def) {
             ASSERT_EQ(def.variantData[0]->alternatives.nbElem(), 3);
             EXPECT_STREQ(def.variantData[0]->alternatives[0]->enumerator, "DoesNotExist");
         }},
    };
    for (const Case& c : cases) {
        GuiLogCapture log;
        def.setFomFile(fomFixture(std::string("invalid/") + c.file).c_str());
        ASSERT_EQ(def.readFom(), 1) << c.file;
        EXPECT_EQ(def.fomFormat, 3) << c.file;
        c.check(def);
    }
}

TEST_F(FomReadEvolvedTest, NoFileAnswersZero)
{
    // The model element is left open here, but the class is closed, so the file does not end
    // inside a section and the class is kept.
    read("<objectModel>\n<objectClass>\n<name>A</name>\n</objectClass>\n");
    ASSERT_EQ(def.objects.nbElem(), 1);
    def.setFomFile(dir.file("missing.xml").c_str());
    EXPECT_EQ(def.readFomEvolved(), 0);
    // A failed read must also empty what the earlier one left, or the old class would pass for the
    // content of the missing file.
    EXPECT_EQ(def.objects.nbElem(), 0);
}

}  // namespace
