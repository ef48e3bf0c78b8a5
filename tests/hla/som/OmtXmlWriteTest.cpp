// The object model written as an IEEE 1516 XML file, checked against the DTD and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/hla/FomFiles.h"
#include "OmtItems.h"
#include "TestFiles.h"
#include "core/MessageRecorder.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"
#include "hla/som/FomToOmt.h"
#include "tests/support/RunProgram.h"

namespace {

// The tree and the model the writers and readers use, as the HLA manager's, for the test's
// lifetime, after the start-up (questions are asked).
class Current {
public:
    // The members are initialised before the body runs, so startingUp_ takes the old value and
    // only then is the global cleared. The two pointers are left as they were; a test that needs a
    // tree or a model sets them itself.
    Current() : tree_(currentHlaDef), model_(currentOmtDef), startingUp_(startingUp) { startingUp = 0; }
    ~Current()
    {
        currentHlaDef = tree_;
        currentOmtDef = model_;
        startingUp = startingUp_;
    }
    // A copy would put the globals back a second time, possibly after a later holder had changed
    // them, so there is exactly one owner of the saved values.
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

private:
    HlaDef* tree_;
    OmtDef* model_;
    int startingUp_;
};

const std::string kDtd = fomFixture("schema/hla_1516-2000.dtd");

// Fixture shared by all tests: an empty model, a temporary folder and helpers that fill the model
// by hand. The helpers and the data are public because the case tables use captureless lambdas
// that get an OmtXmlWriteTest&, and protected members can't be reached through a reference to the
// base class from a test's derived class. xml() and lint() are called only on the test itself, so
// they can stay protected.
class OmtXmlWriteTest : public ::testing::Test {
public:
    // A superId of 0 makes a top-level class; otherwise it is the classId of the class the new one
    // is nested in. Classes and interactions may use the same ids: tests here give 1 to one of
    // each in the same model.
    OmtClass* addClass(const char* name, int classId, int superId)
    {
        return addOmtClassItem<OmtClass>(model, name, classId, superId);
    }
    OmtInteraction* addInteraction(const char* name, int classId, int superId)
    {
        return addOmtClassItem<OmtInteraction>(model, name, classId, superId);
    }
    // Only the name and the type are set. The other fields keep what newAttribute gave them, which
    // is why the "an attribute" case below expects an update type, an order and a transport that
    // it never sets.
    static ClassAttribute* addAttribute(OmtClass* item, const char* name, const char* dataType)
    {
        ClassAttribute* attribute = OmtClass::newAttribute();
        setField(attribute->name, name);
        setField(attribute->dataType, dataType);
        item->attributes.addElem(attribute, MULTIPLE);
        return attribute;
    }
    // Returns the pointer with its own type, so that a case can create an item, add it and call
    // define or addField on it in one expression. The tests don't delete what they pass in.
    template <class Item>
    Item* add(Item* item)
    {
        model.items.addElem(item, MULTIPLE);
        return item;
    }
    // Serves records and variants alike, as a variant is passed here as an OmtComplex. For a
    // variant the field is an alternative, and its name comes out as the enumerator attribute.
    static TypeItem* addField(OmtComplex* item, const char* name, const char* dataType)
    {
        TypeItem* field = OmtComplex::newField();
        setField(field->name, name);
        setField(field->dataType, dataType);
        item->fields.addElem(field, MULTIPLE);
        return field;
    }

protected:
    // Expected is the result writeXml must give: 1 for a complete file, 0 when a No to a question
    // stopped it. The text is returned in both cases. The name "model.xml" shows up in the output
    // as the name attribute while the model has no name of its own.
    std::string xml(int expected = 1)
    {
        return written([&](FILE* file) { EXPECT_EQ(model.writeXml(file, "model.xml"), expected); });
    }
    // xmllint's status; what it reports goes to the file errors when given.
    int lint(const std::vector<std::string>& options, const std::string& path, const std::string& errors = "")
    {
        // With --noout xmllint prints no copy of the document, so the exit status, 0 for a file
        // that passes, is the result. Options come before the path.
        std::vector<std::string> args{"/usr/bin/xmllint", "--noout"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(path);
        SpawnOptions spawn;
        // Spawn keeps only a pointer into errors, which is good until lint returns and so outlasts
        // the run. Without a file name the pointer is null.
        spawn.errors = errors.empty() ? nullptr : errors.c_str();
        return runProgram(args, spawn, 60);
    }

public:
    // Declared first and therefore destroyed last: the globals get their old values back after the
    // model, the folders and the ids are gone. Keep it ahead of the other members.
    Current current;
    IdCounter ids;
    DataFolder data{{"mom.txt"}};
    TempDir dir;
    OmtDef model;
};

// Everything after the opening tag when there is neither a tree nor an item in the model. It is
// compared byte for byte, so the blank after the second transportation's "/>" and the line breaks
// inside the tags count. There are no objects, interactions or notes blocks, since empty ones are
// not written, while dataTypes appears even when empty.
const char* const kFixedTail =
    "<dimensions>\n"
    "<dimension name=\"Federate\" dataType=\"HLAfederateHandle\" upperBound=\"200000000\" "
    "normalization=\"Normalize Federate Handle service\" value=\"Excluded\"/>\n"
    "<dimension name=\"ServiceGroup\" dataType=\"HLAserviceGroupName\" upperBound=\"7\" "
    "normalization=\"Normalize Service Group service\" value=\"Excluded\"/>\n"
    "</dimensions>\n"
    "<time>\n<timeStamp\n dataType=\"NA\"/>\n<lookahead\n dataType=\"NA\"/>\n</time>\n"
    "<synchronizations>\n"
    "<synchronization label=\"First\" dataType=\"NA\" capability=\"RegisterAchieve\"/>\n"
    "<synchronization label=\"Second\" dataType=\"NA\" capability=\"RegisterAchieve\"/>\n"
    "</synchronizations>\n"
    "<transportations>\n"
    "<transportation name=\"HLAreliable\" description=\"Provide reliable delivery of data in the sense that "
    "TCP/IP delivers its data reliably\"/>\n"
    "<transportation name=\"HLAbestEffort\" description=\"Make an effort to deliver data in the sense that UDP "
    "provides best-effort delivery\"/> \n"
    "</transportations>\n"
    "<switches\n autoProvide=\"Disabled\"\n conveyRegionDesignatorSets=\"Disabled\"\n"
    " attributeScopeAdvisory=\"Disabled\"\n attributeRelevanceAdvisory=\"Disabled\"\n"
    " objectClassRelevanceAdvisory=\"Enabled\"\n interactionRelevanceAdvisory=\"Enabled\"\n"
    " serviceReporting=\"Disabled\"/>\n"
    "<dataTypes>\n</dataTypes>\n"
    "</objectModel>\n";

TEST_F(OmtXmlWriteTest, AnEmptyModelWithoutTree)
{
    // Without a tree the writer has no dimensions, synchronizations, transports or switches to
    // take over and falls back to the fixed text of kFixedTail.
    currentHlaDef = nullptr;
    // The whole file is compared here, not a part of it, so the date needs a known value.
    setField(model.date, "2026");
    EXPECT_EQ(xml(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<!DOCTYPE objectModel SYSTEM \"HLA.dtd\">\n"
                                 "<objectModel\n"
                                 "\t DTDversion=\"1516.2\"\n"
                                 "\t name=\"model.xml\"\n"
                                 "\t type=\"FOM\"\n"
                                 "\t version=\"1.0\"\n"
                                 "\t date=\"2026\"\n"
                                 "\t purpose=\"\"\n"
                                 "\t appDomain=\"\"\n"
                                 "\t sponsor=\"\"\n"
                                 "\t pocName=\"\"\n"
                                 "\t pocOrg=\"\"\n"
                                 "\t pocPhone=\"\"\n"
                                 "\t pocEmail=\"\"\n"
                                 "\t references=\"\"\n"
                                 "\t other=\"Generated by Brindlex 6.2\">\n")
                         + kFixedTail);
}

// Each case fills an emptied model and looks for one fragment of the written file. The fragments
// fix the order of the attributes, which ones are left out when empty, and whether an element
// closes itself or has an end tag.
TEST_F(OmtXmlWriteTest, ElementTexts)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas can't capture anything and get the fixture as
        // their argument.
        void (*fill)(OmtXmlWriteTest&);
        const char* text;  // a part of the file
    };
    const Case cases[] = {
        {"the model's own name",
         [](OmtXmlWriteTest& t) { setField(t.model.name, "Mine"); },
         "<objectModel\n\t DTDversion=\"1516.2\"\n\t name=\"Mine\"\n"},
        {"a class without members",
         [](OmtXmlWriteTest& t) { t.addClass("A", 1, 0); },
         "<objects>\n<objectClass\n name=\"A\"\n sharing=\"Neither\"/>\n</objects>\n"},
        {"a class with only sub-classes",
         [](OmtXmlWriteTest& t) {
             // B names A's id 1 as its super, so its element is written inside A's. That gives A
             // an end tag, where a class with no members and no sub-classes ends in "/>". The note
             // on B's name goes between name and sharing; A has none and gets no such attribute.
             t.addClass("A", 1, 0);
             setField(t.addClass("B", 2, 1)->nameNotes, "n");
         },
         "<objectClass\n name=\"A\"\n sharing=\"Neither\">\n"
         "<objectClass\n name=\"B\"\n nameNotes=\"n\"\n sharing=\"Neither\"/>\n</objectClass>\n"},
        {"an attribute",
         [](OmtXmlWriteTest& t) {
             // The C word float is a known type: it is written as HLAfloat and raises no question.
             ClassAttribute* attribute = addAttribute(t.addClass("A", 1, 0), "speed", "float");
             attribute->semantics.set("fast");
         },
         "  <attribute\n name=\"speed\"\n dataType=\"HLAfloat\"\n updateType=\"NA\"\n updateCondition=\"NA\"\n"
         " ownership=\"NoTransfer\"\n sharing=\"PublishSubscribe\"\n"
         " transportation=\"HLAbestEffort\"\n order=\"TimeStamp\"\n semantics=\"fast\"/>\n</objectClass>\n"},
        {"an interaction with a parameter",
         [](OmtXmlWriteTest& t) {
             // An interaction carries transport and order itself, and its parameters have only a
             // name and a type, unlike attributes, which each have their own. "NA" is accepted as
             // a parameter's type and written as it is.
             InterParameter* parameter = OmtInteraction::newParameter();
             setField(parameter->name, "p");
             setField(parameter->dataType, "NA");
             t.addInteraction("I", 1, 0)->parameters.addElem(parameter, MULTIPLE);
         },
         "<interactions>\n<interactionClass\n name=\"I\"\n sharing=\"PublishSubscribe\"\n"
         " transportation=\"HLAbestEffort\"\n order=\"Receive\">\n"
         "  <parameter\n name=\"p\"\n dataType=\"NA\"/>\n</interactionClass>\n</interactions>\n"},
        {"a basic and a simple type",
         [](OmtXmlWriteTest& t) {
             // The arguments of define are not in the order of the written attributes: for the
             // basic type 16 is the size, "e" the encoding, "Big" the endianness and "i" the
             // interpretation. The three empty arguments of the simple type are left out of its
             // element.
             t.add(new OmtBasic(0, 0, "B"))->define("B", 16, "e", "Big", "i");
             t.add(new OmtSimple(0, 0, "S"))->define("S", "B", "m", "", "", "");
         },
         "<basicDataRepresentations>\n<basicData\n name=\"B\"\n size=\"16\"\n interpretation=\"i\"\n"
         " endian=\"Big\"\n encoding=\"e\"/>\n</basicDataRepresentations>\n"
         "<simpleDataTypes>\n<simpleData\n name=\"S\"\n representation=\"B\"\n units=\"m\"/>\n</simpleDataTypes>\n"},
        {"an enumeration without enumerators",
         [](OmtXmlWriteTest& t) { t.add(new OmtEnum(0, 0, "E")); },
         "<enumeratedDataTypes>\n<enumeratedData \n name=\"E\"\n representation=\"HLAinteger\"/>\n"
         "</enumeratedDataTypes>\n"},
        {"an enumeration with enumerators",
         [](OmtXmlWriteTest& t) {
             // The representation set here replaces the HLAinteger that the case above shows as
             // the default. The first enumerator also turns the self-closing element into one with
             // an end tag.
             OmtEnum* item = t.add(new OmtEnum(0, 0, "E"));
             setField(item->representation, "HLAoctet");
             item->addEnumerator("On", 1);
         },
         "<enumeratedData \n name=\"E\"\n representation=\"HLAoctet\">\n<enumerator\n name=\"On\"\n values=\"1\"/>\n"
         "</enumeratedData>\n"},
        {"an array",
         [](OmtXmlWriteTest& t) { t.add(new OmtArray(0, 0, "A"))->define("A", "double", "3", "HLAfixedArray", ""); },
         "<arrayDataTypes>\n<arrayData\n name=\"A\"\n dataType=\"HLAdouble\"\n cardinality=\"3\"\n"
         " encoding=\"HLAfixedArray\"/>\n</arrayDataTypes>\n"},
        {"a record without fields",
         [](OmtXmlWriteTest& t) { t.add(new OmtComplex(0, 0, "R")); },
         "<fixedRecordDataTypes>\n<fixedRecordData \n name=\"R\"\n encoding=\"HLAfixedRecord\">\n"
         "</fixedRecordData>\n</fixedRecordDataTypes>\n"},
        {"a record with a field",
         [](OmtXmlWriteTest& t) { addField(t.add(new OmtComplex(0, 0, "R")), "f", "float"); },
         "<fixedRecordData \n name=\"R\"\n encoding=\"HLAfixedRecord\">\n"
         "<field\n name=\"f\"\n dataType=\"HLAfloat\"/>\n"
         "</fixedRecordData>\n"},
        {"a variant with an alternative",
         [](OmtXmlWriteTest& t) {
             // The discriminant's name and type become attributes of the record element itself,
             // and each field becomes an alternative: "One" is written as enumerator="One".
             OmtVariant* item = t.add(new OmtVariant(0, 0, "V"));
             setField(item->discriminant.name, "Kind");
             setField(item->discriminant.dataType, "HLAinteger32BE");
             addField(item, "One", "HLAoctet");
         },
         "<variantRecordDataTypes>\n<variantRecordData \n name=\"V\"\n discriminant=\"Kind\"\n"
         " dataType=\"HLAinteger32BE\"\n encoding=\"HLAvariantRecord\">\n"
         "<alternative\n enumerator=\"One\"\n dataType=\"HLAoctet\"/>\n</variantRecordData>\n"
         "</variantRecordDataTypes>\n"},
    };
    for (const Case& c : cases) {
        // The cases share one model, so it is emptied before each. The name is cleared by hand as
        // well, because the first case sets it to "Mine".
        model.deleteAll();
        setField(model.name, "");
        c.fill(*this);
        const std::string text = xml();
        EXPECT_NE(text.find(c.text), std::string::npos) << c.what << "\n" << text;
    }
}

// With a tree, the blocks around the object model come from the tree's lists in place of the fixed
// text.
TEST_F(OmtXmlWriteTest, TheTreesBlocks)
{
    HlaDef tree;
    currentHlaDef = &tree;
    // A space only groups dimensions: its items are written one after the other, and the name
    // "Geo" appears nowhere in the expected block.
    auto* space = new SpaceDef;
    setField(space->name, "Geo");
    auto* dimension = new SpaceItemDef;
    setField(dimension->name, "X");
    setField(dimension->dataType, "HLAinteger32BE");
    setField(dimension->value, "0");
    setField(dimension->upperBound, "9");
    space->items.addElem(dimension, MULTIPLE);
    tree.spaces.addElem(space, MULTIPLE);
    // A space without items must add nothing. The expected dimensions block runs from its opening
    // to its closing tag with X alone, so a stray element would break the match.
    tree.spaces.addElem(new SpaceDef, MULTIPLE);
    // Only the label is set, so the element has no dataType and no capability.
    auto* synchro = new SynchroDef;
    setField(synchro->label, "Go");
    tree.synchros.addElem(synchro, MULTIPLE);
    auto* transport = new TransportDef;
    setField(transport->name, "HLAreliable");
    // An empty description is still written, as description="", whereas an empty type of a
    // synchronization is left out.
    transport->description.set("");
    tree.transports.addElem(transport, MULTIPLE);
    auto* note = new NoteDef;
    setField(note->name, "n1");
    note->semantics.set("s");
    tree.notes.addElem(note, MULTIPLE);
    // Only the time stamp gets a type, so the lookahead must stay at "NA". The two switches are
    // set to the opposite of their values in kFixedTail, so a writer that ignored the tree would
    // fail here.
    setField(tree.timeStampType, "HLAfloat64Time");
    setField(tree.autoProvide, "Enabled");
    setField(tree.interactionRelevanceAdvisory, "Disabled");

    const std::string text = xml();
    for (const char* part :
         {"<dimensions>\n<dimension\n name=\"X\"\n dataType=\"HLAinteger32BE\"\n upperBound=\"9\"\n value=\"0\"/>\n"
          "</dimensions>\n",
          "<time>\n<timeStamp\n dataType=\"HLAfloat64Time\"/>\n<lookahead\n dataType=\"NA\"/>\n</time>\n",
          "<synchronizations>\n<synchronization label=\"Go\"/>\n</synchronizations>\n",
          "<transportations>\n<transportation\n name=\"HLAreliable\"\n description=\"\"/>\n</transportations>\n",
          "<switches\n autoProvide=\"Enabled\"\n", " interactionRelevanceAdvisory=\"Disabled\"\n",
          "</dataTypes>\n<notes>\n<note name=\"n1\"\n semantics=\"s\"/>\n</notes>\n</objectModel>\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// Each undefined type asks its question; a No stops the writing.
// What the model holds outside the DTD's values is written as the DTD's value or left out: "NA"
// orders and transports, empty dimension types, ";;" dimension lists, "true"/"false" switches,
// an "NA" capability, an empty model type, C type words.
TEST_F(OmtXmlWriteTest, ValuesOutsideTheDtdAreMappedOrLeftOut)
{
    HlaDef tree;
    currentHlaDef = &tree;
    // The tree holds the switches as words: "true" must come out as Enabled and "false" as
    // Disabled, the only two spellings expected in the file.
    setField(tree.autoProvide, "true");
    setField(tree.serviceReporting, "false");
    auto* synchro = new SynchroDef;
    setField(synchro->label, "Ready");
    setField(synchro->dataType, "NA");
    setField(synchro->capability, "NA");
    tree.synchros.addElem(synchro, MULTIPLE);
    auto* space = new SpaceDef;
    setField(space->name, "Geo");
    // The dimension has no type and empty texts for normalization and for the notes on its upper
    // bound. All of these are left out, but upperBound itself is written even when empty.
    auto* dimension = new SpaceItemDef;
    setField(dimension->name, "Geo");
    dimension->normalization.set("");
    dimension->upperBoundNotes.set("");
    space->items.addElem(dimension, MULTIPLE);
    tree.spaces.addElem(space, MULTIPLE);
    setField(model.type, "");
    // The C type is written as RPRunsignedInteger64BE. The list ";;" has three empty entries, so
    // nothing remains of it and the whole dimensions attribute is dropped, as are the order "NA"
    // and the empty transport.
    ClassAttribute* attribute = addAttribute(addClass("A", 1, 0), "count", "unsigned long long");
    setField(attribute->dimensions, ";;");
    setField(attribute->order, "NA");
    setField(attribute->transportation, "");
    OmtInteraction* interaction = addInteraction("I", 1, 0);
    // From "Geo;NA" only "Geo" is kept. The order "timestamp" differs from the DTD's value only in
    // case and comes out as "TimeStamp".
    setField(interaction->dimensions, "Geo;NA");
    setField(interaction->order, "timestamp");
    add(new OmtBasic(0, 0, "B"))->define("B", 64, "e", "Big", "i");

    MessageRecorder messages;
    // In a reply the first number is the answer, 1 for Yes and 0 for No. Enough Yes replies are
    // laid in for the save to run to its end whatever it asks.
    messages.script(std::vector<MessageRecorder::Reply>(5, {1, 0}));
    const std::string path = dir.file("values.xml");
    ASSERT_EQ(model.saveXml(path.c_str()), 1);
    const std::string report = dir.file("lint.txt");
    // The written DOCTYPE names HLA.dtd, which is not in the temporary folder; --dtdvalid checks
    // the file against the given DTD. The report is read only when the check fails.
    EXPECT_EQ(lint({"--dtdvalid", kDtd}, path, report), 0) << fileBytes(report);
    const std::string text = fileBytes(path);
    for (const char* part : {"\t type=\"FOM\"\n", " dataType=\"RPRunsignedInteger64BE\"\n",
                             " sharing=\"PublishSubscribe\"/>\n",
                             " dimensions=\"Geo\"\n transportation=\"HLAbestEffort\"\n order=\"TimeStamp\"/>",
                             "<synchronization label=\"Ready\"/>", " autoProvide=\"Enabled\"\n",
                             " serviceReporting=\"Disabled\"/>", "<dimension\n name=\"Geo\"\n upperBound=\"\"/>"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // The attribute's unknown order, transport and dimensions are left out.
    for (const char* part : {"order=", "transportation=", "dimensions="})
        EXPECT_EQ(text.substr(0, text.find("<interactions>")).find(part), std::string::npos) << part;
}

// Every case runs twice, once answered No and once Yes. A No must make writeXml return 0, a Yes
// must let it finish with 1, and in both runs the question must be shown exactly once with the
// expected text.
TEST_F(OmtXmlWriteTest, UnknownTypesAreAsked)
{
    struct Case {
        const char* what;
        void (*fill)(OmtXmlWriteTest&, HlaDef&);
        // A question is recorded as its title and its text with "|" between them: "Object: Car" is
        // the title in the first case.
        const char* question;  // "" for none
    };
    const Case cases[] = {
        {"an attribute",
         [](OmtXmlWriteTest& t, HlaDef&) { addAttribute(t.addClass("Car", 1, 0), "speed", "Foo"); },
         "Object: Car|Unknown type for: speed \nContinue?"},
        {"an attribute without type",
         [](OmtXmlWriteTest& t, HlaDef&) { addAttribute(t.addClass("Car", 1, 0), "speed", ""); },
         "Object: Car|Unknown type for: speed \nContinue?"},
        {"a parameter",
         [](OmtXmlWriteTest& t, HlaDef&) {
             InterParameter* parameter = OmtInteraction::newParameter();
             setField(parameter->name, "p");
             setField(parameter->dataType, "Foo");
             t.addInteraction("Hit", 1, 0)->parameters.addElem(parameter, MULTIPLE);
         },
         "Interaction: Hit|Unknown type for: p \nContinue?"},
        {"a dimension",
         [](OmtXmlWriteTest&, HlaDef& tree) {
             auto* space = new SpaceDef;
             auto* dimension = new SpaceItemDef;
             setField(dimension->name, "X");
             setField(dimension->dataType, "Foo");
             space->items.addElem(dimension, MULTIPLE);
             tree.spaces.addElem(space, MULTIPLE);
         },
         "Dimension: X|Unknown type: Foo \nContinue?"},
        {"a synchronization",
         [](OmtXmlWriteTest&, HlaDef& tree) {
             auto* synchro = new SynchroDef;
             setField(synchro->label, "Go");
             setField(synchro->dataType, "Foo");
             tree.synchros.addElem(synchro, MULTIPLE);
         },
         "Synchronization: Go|Unknown type: Foo \nContinue?"},
        {"an array",
         [](OmtXmlWriteTest& t, HlaDef&) { t.add(new OmtArray(0, 0, "A"))->define("A", "Foo", "1", "", ""); },
         "Array: A|Unknown type: Foo \nContinue?"},
        {"a record field",
         [](OmtXmlWriteTest& t, HlaDef&) { addField(t.add(new OmtComplex(0, 0, "R")), "f", "Foo"); },
         "Complex: R|Unknown type (Foo) for: f \nContinue?"},
        {"a discriminant",
         [](OmtXmlWriteTest& t, HlaDef&) {
             OmtVariant* item = t.add(new OmtVariant(0, 0, "V"));
             setField(item->discriminant.name, "Kind");
             setField(item->discriminant.dataType, "Foo");
         },
         "Variant: V|Unknown type (Foo) for: Kind \nContinue?"},
        {"an alternative",
         [](OmtXmlWriteTest& t, HlaDef&) {
             OmtVariant* item = t.add(new OmtVariant(0, 0, "V"));
             // The discriminant gets a known type, so that the only question comes from the
             // alternative.
             setField(item->discriminant.dataType, "HLAoctet");
             addField(item, "One", "Foo");
         },
         "Variant: V|Unknown type Foo) for: One \nContinue?"},
        {"NA, an HLA name, a defined type and an empty array type",
         [](OmtXmlWriteTest& t, HlaDef&) {
             // Four ways to pass without a question: the word NA, a name that starts with HLA
             // although the test defines no such type, the name of an enumeration in the same
             // model, and an array with no type. An attribute with no type does ask, as the second
             // case shows.
             OmtClass* item = t.addClass("Car", 1, 0);
             addAttribute(item, "a", "NA");
             addAttribute(item, "b", "HLAwhatever");
             addAttribute(item, "c", "E");
             t.add(new OmtEnum(0, 0, "E"));
             t.add(new OmtArray(0, 0, "A"));
         },
         ""},
    };
    for (const Case& c : cases)
        for (int answer : {0, 1}) {
            // A new tree for each run keeps the spaces and synchronizations of one case out of the
            // next. The global has to be set again each time, as the previous tree is gone.
            HlaDef tree;
            currentHlaDef = &tree;
            model.deleteAll();
            c.fill(*this, tree);
            // Created after the filling and once per run, so it holds the questions of this one
            // writing alone.
            MessageRecorder messages;
            messages.script({{answer, 0}});
            const bool asks = *c.question;
            // The result is 0 only if the case asks and the answer is No. A case without a
            // question gives 1 for both answers and leaves its reply unused.
            xml(asks && !answer ? 0 : 1);
            const std::vector<std::string> expected =
                asks ? std::vector<std::string>{c.question} : std::vector<std::string>{};
            EXPECT_EQ(messages.shown("question"), expected) << c.what;
        }
}

// A save replaces the target only after the whole text has been written, so a No or an error
// leaves the folder as it was.
TEST_F(OmtXmlWriteTest, ANoOrAFailedSaveKeepsTheOldFile)
{
    GuiLogCapture log;
    // The type Foo is undefined, so each writing asks exactly one question, and the one reply
    // scripted before each save below decides how it ends.
    addAttribute(addClass("Car", 1, 0), "speed", "Foo");
    MessageRecorder messages;
    // No path, an empty path and a folder that doesn't exist all give 0. The missing folder is not
    // created, and the user is not troubled with questions for a file that can't be written.
    EXPECT_EQ(model.saveXml(nullptr), 0);
    EXPECT_EQ(model.saveXml(""), 0);
    EXPECT_EQ(model.saveXml(dir.file("missing/model.xml").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    EXPECT_EQ(messages.shown("question").size(), 0u) << "nothing is asked before the file opens";

    const std::string fresh = dir.file("fresh.xml");
    // A No on a path where nothing was before must leave nothing there, not even an empty file.
    messages.script({{0, 0}});
    EXPECT_EQ(model.saveXml(fresh.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(fresh));
    const std::string path = dir.file("old.xml");
    writeBytes(path, "old");
    messages.script({{0, 0}});
    EXPECT_EQ(model.saveXml(path.c_str()), 0);
    EXPECT_EQ(fileBytes(path), "old");
    // Only old.xml may be in the folder by now: fresh.xml was never kept, and a leftover of either
    // stopped save would raise the count.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left";

    // The answer is Yes this time, so the read-only mode is what makes the save fail. A rename
    // alone would not notice it: on POSIX systems replacing a file needs write permission on the
    // folder, not on the file.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    messages.script({{1, 0}});
    EXPECT_EQ(model.saveXml(path.c_str()), 0);
    EXPECT_EQ(fileBytes(path), "old");
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    messages.script({{1, 0}});
    // With the file writable again the same save goes through. The model has no name, so the last
    // part of the path, old.xml, is written as its name.
    EXPECT_EQ(model.saveXml(path.c_str()), 1);
    EXPECT_NE(fileBytes(path).find(" name=\"old.xml\"\n"), std::string::npos);
}

TEST_F(OmtXmlWriteTest, ValuesAreEscapedAndReferencesKept)
{
    currentHlaDef = nullptr;
    model.references.set("x&#10;y");
    OmtClass* item = addClass("A", 1, 0);
    // An ampersand is escaped only where it doesn't already begin a reference. "&amp;" and
    // "&#x41;" stay as they are, "& #1;" becomes "&amp; #1;" because of the blank, and "&;"
    // becomes "&amp;;" because it names nothing. Quotes of both kinds and the angle brackets are
    // always replaced.
    item->semantics.set("a < b & \"c\" 'd' > &amp; &#x41; & #1; &;");
    const std::string path = dir.file("escaped.xml");
    ASSERT_EQ(model.saveXml(path.c_str()), 1);
    const std::string text = fileBytes(path);
    EXPECT_NE(text.find("\t references=\"x&#10;y\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" semantics=\"a &lt; b &amp; &quot;c&quot; &apos;d&apos; &gt; &amp; &#x41; &amp; #1; "
                        "&amp;;\"/>\n"),
              std::string::npos)
        << text;
    // Without options xmllint checks only that the file is well-formed, which is what a wrong
    // escape would break.
    EXPECT_EQ(lint({}, path), 0) << text;
}

// The model holds names with underscores, the tree also the spelling with hyphens. The XML and the
// FED file must both use the tree's spelling.
TEST_F(OmtXmlWriteTest, TheNamesTheTreeSpells)
{
    HlaDef tree;
    currentHlaDef = &tree;
    // Adds one entry to the tree. Kinds 0 and 1, a class and its attribute, go to objects; 2 and
    // 3, an interaction and its parameter, go to interactions.
    auto record = [&](int kind, const char* name, const char* hlaName, const char* parent) {
        FomItem* item = HlaDef::newFomItem();
        item->kind = kind;
        setField(item->name, name);
        setField(item->parent, parent);
        item->hlaName.set(hlaName);
        (kind < 2 ? tree.objects : tree.interactions).addElem(item, MULTIPLE);
        return item;
    };
    OmtClass* item = addClass("DDM_Test", 1, 0);
    // The class is tied to its tree entry directly. Its attributes have no such link and are found
    // by their name together with the parent's name.
    item->setFomItem(record(0, "DDM_Test", "DDM-Test", ""));
    record(1, "max_speed", "max-speed", "DDM_Test");
    // Same name as an attribute of DDM_Test but under another parent, so its spelling must not be
    // used: the attribute is written as "other", not "not-this".
    record(1, "other", "not-this", "Elsewhere");
    addAttribute(item, "max_speed", "NA");
    addAttribute(item, "other", "NA");
    OmtInteraction* hit = addInteraction("Hit_Me", 1, 0);
    hit->setFomItem(record(2, "Hit_Me", "Hit-Me", ""));
    record(3, "p_1", "p-1", "Hit_Me");
    InterParameter* parameter = OmtInteraction::newParameter();
    setField(parameter->name, "p_1");
    setField(parameter->dataType, "NA");
    hit->parameters.addElem(parameter, MULTIPLE);

    const std::string text = xml();
    for (const char* part : {"<objectClass\n name=\"DDM-Test\"\n", "  <attribute\n name=\"max-speed\"\n",
                             "  <attribute\n name=\"other\"\n", "<interactionClass\n name=\"Hit-Me\"\n",
                             "  <parameter\n name=\"p-1\"\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // The FED writer takes the same names, so "max_speed" is written as max-speed there too.
    const std::string fed = written([&](FILE* file) { model.writeFed(file); });
    for (const char* part : {"   (class DDM-Test\n     (attribute max-speed best_effort timestamp)\n"
                             "     (attribute other best_effort timestamp)\n",
                             "   (class Hit-Me best_effort receive\n     (parameter p-1)\n"})
        EXPECT_NE(fed.find(part), std::string::npos) << part << "\n" << fed;
}

// A and B each name the other as super, so neither is top-level, and simply following the ids
// would never end. The writer takes A as the root with B inside it, writes each once and logs the
// cycle for A.
TEST_F(OmtXmlWriteTest, ACycleOfSuperIdsEndsWithEachClassOnce)
{
    GuiLogCapture log;
    currentHlaDef = nullptr;
    addClass("A", 1, 2);
    addClass("B", 2, 1);
    const std::string text = xml();
    EXPECT_NE(text.find("<objects>\n<objectClass\n name=\"A\"\n sharing=\"Neither\">\n"
                        "<objectClass\n name=\"B\"\n sharing=\"Neither\"/>\n</objectClass>\n</objects>\n"),
              std::string::npos)
        << text;
    EXPECT_NE(log.text().find("Omt <A>: its super classes lead back to it\n"), std::string::npos);
}

// The name a class or interaction is written with.
std::string exported(OmtRep* item)
{
    // The kind decides the cast, so only classes and interactions may be passed; an item of
    // another kind would be treated as an interaction.
    return item->kind == kOmtClass ? static_cast<OmtClass*>(item)->xmlName()
                                   : static_cast<OmtInteraction*>(item)->xmlName();
}

// The RPR model with the tree of another FOM, against the DTD and read back.
TEST_F(OmtXmlWriteTest, AnImportedModelPassesTheDtdAndReadsBack)
{
    // The tree is read from one FOM and the model from another, so the names in the model have to
    // be written without help from matching tree entries.
    HlaDef tree;
    currentHlaDef = &tree;
    tree.setFomFile(fomFixture("portico_testfom.fed").c_str());
    ASSERT_EQ(tree.readFed(), 1);
    ASSERT_EQ(model.importFile(fomFixture("RPR_FOM_v2.0_1.3.omt").c_str()), 1);
    MessageRecorder messages;
    // More replies than needed: the save must ask exactly five questions, and an additional one
    // would show up in the count below and not as a stopped save.
    messages.script(std::vector<MessageRecorder::Reply>(10, {1, 0}));
    const std::string path = dir.file("rpr.xml");
    ASSERT_EQ(model.saveXml(path.c_str()), 1);
    EXPECT_EQ(messages.of("question").size(), 5u);

    // The members' "unsigned long long" is written as its HLA name, the dimensions' empty types
    // are left out: the file passes the DTD.
    const std::string report = dir.file("lint.txt");
    EXPECT_EQ(lint({"--dtdvalid", kDtd}, path, report), 0) << fileBytes(report);
    EXPECT_EQ(fileBytes(path).find("unsigned long long"), std::string::npos);

    // The non-MOM classes and interactions with their parents, the members with their classes.
    std::vector<std::string> expected;
    // The list is declared in the head of the inner loop, so the unique_ptr keeps it alive while
    // its items are visited.
    for (int kind : {kOmtClass, kOmtInteraction})
        for (const std::unique_ptr<KArray<OmtRep>>& list = model.getList(kind, 0); OmtRep* item : *list) {
            // The MOM's own items are skipped here and again among the items read back, so both
            // sides cover the same set.
            if (item->isMom())
                continue;
            // The file nests by written names, so the parent is given as exported() spells it, not
            // by its name in the model.
            OmtRep* super = item->getSuper();
            expected.push_back(std::string(item->omtName) + "<" + (super ? exported(super) : ""));
            if (kind == kOmtClass)
                for (const ClassAttribute* attribute : static_cast<OmtClass*>(item)->attributes)
                    expected.push_back(std::string(attribute->name) + "<" + item->omtName);
            else
                for (const InterParameter* parameter : static_cast<OmtInteraction*>(item)->parameters)
                    expected.push_back(std::string(parameter->name) + "<" + item->omtName);
        }
    // While the file is read back, an OmtDef apart from the model being checked is the current
    // one.
    OmtDef identification;
    currentOmtDef = &identification;
    HlaDef back;
    back.setFomFile(path.c_str());
    ASSERT_EQ(back.readFom(), 1);
    std::vector<std::string> read;
    for (const DArray<FomItem>* list : {&back.objects, &back.interactions})
        for (const FomItem* item : *list)
            if (!item->isMom)
                read.push_back(std::string(item->name) + "<" + item->parent);
    // The model and the reader list their items in different orders. Sorting both removes that
    // difference but still counts duplicates, so an item lost, doubled or moved to another parent
    // fails the comparison.
    std::sort(expected.begin(), expected.end());
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, expected);
}

// What the RPR FOM's file holds is written whole: each cardinality, the points of contact and
// the references.
TEST_F(OmtXmlWriteTest, TheRprFomReadAndWrittenKeepsEveryValueWhole)
{
    // A second holder besides the fixture's. Being local, it puts the globals back when the test
    // body ends, before the fixture destroys the model that currentOmtDef points to here; being
    // declared ahead of the tree, it does so after the tree is gone.
    const Current current;
    const std::string source = fileBytes(fomFixture("RPR_FOM_v2.0_1516-2000.xml"));
    HlaDef tree;
    currentHlaDef = &tree;
    // The model is made current before the reading; fomToOmt then fills it from the tree.
    currentOmtDef = &model;
    tree.setFomFile(fomFixture("RPR_FOM_v2.0_1516-2000.xml").c_str());
    ASSERT_EQ(tree.readFom(), 1);
    fomToOmt(&model, &tree);
    MessageRecorder messages;
    // Enough Yes replies that no question stops the save. How many are asked is not checked here.
    messages.script(std::vector<MessageRecorder::Reply>(1000, {1, 0}));
    const std::string path = dir.file("rpr.xml");
    ASSERT_EQ(model.saveXml(path.c_str()), 1);
    const std::string text = fileBytes(path);
    // Counts the places where a text occurs. The search goes on one character after each hit, so
    // overlapping places count too: "aa" is found twice in "aaa".
    const auto occurrences = [](const std::string& in, const std::string& what) {
        size_t count = 0;
        for (size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1))
            ++count;
        return count;
    };
    for (const char* value : {"cardinality=\"[1..2147483647]\"", "cardinality=\"[8..2147483647]\"",
                              "pocName=\"RPR FOM Product Development Group\"", "pocEmail=\"siso-help@sisostds.org\"",
                              "pocPhone=\"+1 (407) 882-1348\"",
                              "pocOrg=\"SISO - Simulation Interoperability Standards Organization\"",
                              "SISO-STD-001-2015"})
        EXPECT_EQ(occurrences(text, value) > 0, true) << value;
    // Presence alone would not show that one of several was cut or lost, so the number in the
    // written file must equal that in the source.
    EXPECT_EQ(occurrences(text, "cardinality=\"[1..2147483647]\""), occurrences(source, "cardinality=\"[1..2147483647]\""));
    // Every note list the reader takes, the long ones too (it takes none of the enumerators' and
    // arrays').
    for (const std::string key : {" nameNotes=\"", " updateConditionNotes=\""})
        for (size_t at = source.find(key); at != std::string::npos; at = source.find(key, at + 1)) {
            // Finds the first character of the line that isn't blank, where the element's tag is
            // expected. If no line break comes before, rfind gives npos, and adding 1 wraps it to
            // 0, the start of the file.
            const size_t line = source.find_first_not_of(" \t", source.rfind('\n', at) + 1);
            // The lengths 11 and 10 are those of the two texts compared. "<enumeratedData" is not
            // skipped, since it differs from "<enumerator" after "<enumerat", so the notes on an
            // enumeration's own name are still checked.
            if (source.compare(line, 11, "<enumerator") == 0 || source.compare(line, 10, "<arrayData") == 0)
                continue;
            // The value runs from behind the opening quote to the next quote. The search in the
            // written file includes the closing quote again, so a list cut short there, or one
            // that goes on longer, doesn't count as found.
            const size_t start = at + key.size();
            const std::string notes = source.substr(start, source.find('"', start) - start);
            EXPECT_TRUE(occurrences(text, key + notes + "\"") > 0) << key << notes;
        }
    const std::string report = dir.file("lint.txt");
    // Only the start of the report is shown on failure, as a large file can give a great many
    // messages.
    EXPECT_EQ(lint({"--dtdvalid", kDtd}, path, report), 0) << fileBytes(report).substr(0, 3000);
}

}  // namespace
