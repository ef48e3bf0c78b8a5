// The instance descriptors and the RTI callbacks of the ambassador of codes 1, 2, 3, 4 and 7: their
// texts over the items' SOM lists, the code-2 descriptors run by a driver against the fake RTI
// 1.3, and the whole generated federate of codes 1, 4 and 7 checked against their headers.

#include "FedCodeFixture.h"

#include <functional>

#include "FederateCompile.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedWords.h"

namespace {

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class FedAmbCallbacksTest : public FedCodeFixture {
protected:
    FedAmbCallbacksTest() : FedCodeFixture(2) {}

    std::string callbacks(int code)
    {
        hla().rtiCode = code;
        return written([&](FILE* file) { writeCallbacks(*fedWords(code), hla(), file); });
    }
    std::string descriptors(int code)
    {
        hla().rtiCode = code;
        return written([&](FILE* file) { writeDescriptors(*fedWords(code), hla(), file); });
    }
    // The function of the text whose signature starts with head, up to its closing brace.
    static std::string function(const std::string& text, const std::string& head)
    {
        const size_t at = text.find("\n" + head);
        if (at == std::string::npos)
            return "(no " + head + ")";
        return text.substr(at + 1, text.find("\n}", at) + 2 - at - 1);
    }
    FedRep* subscriber(int id, const char* name, const std::vector<EntryRow>& rows) { return item(id, name, 1, 0, rows); }
};

// The fixture of the table, whose set-ups make the items.
class FedAmbCallbacksCases : public FedAmbCallbacksTest {
public:
    using FedAmbCallbacksTest::subscriber;
    using FedAmbCallbacksTest::item;
};

// One SOM list: its items made by setUp (the merged list is built after), then what one function
// of the callbacks of the code holds, lacks, and how often it holds a part.
struct CallbackCase {
    const char* what;
    std::function<void(FedAmbCallbacksCases&)> setUp;
    int code;
    const char* head;
    std::vector<std::string> holds;
    std::vector<std::string> lacks;
    std::string counted;
    int count;
};

const std::vector<EntryRow> kFire = {{"Fire", "HLAinteractionRoot", 2, 0}, {"Power", "Fire", 3, 0}};

std::vector<EntryRow> withIds(std::vector<EntryRow> rows, int first)
{
    for (EntryRow& row : rows)
        row.id = first++;
    return rows;
}

TEST_F(FedAmbCallbacksCases, TheCallbacksRouteWhatTheFederationSendsToTheSubscribingItems)
{
    const std::vector<CallbackCase> cases = {
        {"two subscribers of one interaction: two equal tests, the second unreachable, both naming the first",
         [](FedAmbCallbacksCases& t) {
             t.item(1, "First", 1, 1, withIds(kFire, 11));
             t.item(2, "Second", 1, 1, withIds(kFire, 21));
         },
         2, "void BrindlexAmbassador::_receiveInteraction(",
         {"   if (theInteraction == _sIfire.Id) { // Fire\n",
          "   }\n   else    if (theInteraction == _sIfire.Id) { // Fire\n",
          "            qx_rtc->networks->feditems.subscribe(1, 12, (void*)&item); // Power -> First\n",
          "     qx_rtc->networks->feditems.subscribe(1, 11, NULL); // Fire -> First\n   }\n}"},
         {"Second"}, "-> First", 4},
        {"a reflected class without taking-part attributes: focusOn, a loop that leaves at once, no value",
         [](FedAmbCallbacksCases& t) {
             FedRep* watch = t.subscriber(
                 1, "Watch", {{"Tower", "HLAobjectRoot", 0, 11}, {"Range", "Tower", 1, 12}});
             watch->entries[1]->active = 0;
         },
         4, "void BrindlexAmbassador::_reflectAttributeValues(",
         {"        qx_rtc->networks->feditems.focusOn(1, 11, (void*)&theObject); // Tower -> Watch\n",
          "          break; // avoid waiting time in an empty loop!  \n        }  \n",
          "        if (_RTower) qx_rtc->networks->feditems.subscribe(1, 11, NULL); // Tower -> Watch\n"},
         {"_RTower++", "Range"}, "focusOn(", 1},
        {"a spy-only object class has no record member: no reflection block",
         [](FedAmbCallbacksCases& t) {
             FedRep* watch = t.subscriber(
                 1, "Watch", {{"Tower", "HLAobjectRoot", 0, 11}, {"Range", "Tower", 1, 12}});
             watch->entries[0]->active = 0;
             watch->entries[0]->spy = 1;
         },
         2, "void BrindlexAmbassador::_reflectAttributeValues(", {"   try { \n   } catch (RTI::Exception &e)"},
         {"_sOtower"}, "focusOn(", 0},
        {"removal: a class last in its item's list or followed by a class gets no block, a publisher none",
         [](FedAmbCallbacksCases& t) {
             auto& cases = t;
             cases.item(1, "Pub", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Speed", "Aircraft", 1, 12}});
             cases.subscriber(2, "Watch",
                              {{"Ship", "HLAobjectRoot", 0, 21},
                               {"Aircraft", "HLAobjectRoot", 0, 22},
                               {"Speed", "Aircraft", 1, 23},
                               {"Tower", "HLAobjectRoot", 0, 24}});
         },
         2, "void BrindlexAmbassador::_removeObjectInstance(",
         {"void BrindlexAmbassador::_removeObjectInstance(RTI::ObjectHandle const& theObject) \n{  \n"
          " { FedS_Watch* fed_object = (FedS_Watch*) qx_rtc->networks->find(TT_FedItem, \"Watch\");\n"
          "   if (fed_object) {\n"
          "      if (fed_object->remove(theObject)) \n"
          "         printf(\"Having removed: %s h(%d)\\n\", fed_object->getName(), (int)(theObject));\n"
          "   }\n"
          "   else printf(\"Cannot remove %s h(%d)\\n\", \"Watch\", (int)(theObject));\n"
          " }\n"
          "   qx_rtc->networks->feditems.remove(theObject); \n}"},
         {"FedP_Pub"}, "fed_object =", 1},
        {"removal with no subscriber still reports to the engine, the handle as an integer",
         [](FedAmbCallbacksCases& t) {
             t.item(
                 1, "Pub", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Speed", "Aircraft", 1, 12}});
         },
         4, "void BrindlexAmbassador::_removeObjectInstance(",
         {"{  \n   qx_rtc->networks->feditems.remove(int(handleNumber(theObject))); \n}"}, {}, "fed_object", 0},
        {"a scope change of an instance without descriptor prints its handle as an integer",
         [](FedAmbCallbacksCases&) {}, 1, "void BrindlexAmbassador::_attributesInScope(",
         {"void BrindlexAmbassador::_attributesInScope(ObjectInstanceHandle const& theObject, \n"
          "                                            std::auto_ptr< AttributeHandleSet > theAttributes) \n{  \n"
          "   ObjInstDesc* obj = getDesc(theObject); \n"
          "   if (obj) printf(\"Attributes in Scope for <%s>\\n\", wstring2char(obj->objectName));\n"
          "   else printf(\"Attributes in Scope for h(%d)\\n\", (int)(theObject.getImplementation()));\n}"},
         {}, "printf(", 2},
        {"a federate object is counted once, and every discovery is pooled while the engine is not ready",
         [](FedAmbCallbacksCases&) {}, 2, "void BrindlexAmbassador::_discoverObjectInstance(",
         {"         if (*fed_list[i] == theObject) { found = 1; break; }\n",
          "         RTI::ObjectHandle* clone = new RTI::ObjectHandle(theObject);\n",
          "      itm->objectName = strAlloc((char*)theObjectName);\n      earlyDiscover.addElem(itm, MULTIPLE);\n"
          "      printf(\"Early discover pooled: %s h(%d)\\n\", theObjectName, (int)(theObject));\n"
          "   }\n   else\n      registerInstance(theObject, theObjectClass, (char*)theObjectName); \n}"},
         {}, "_numberOfFederates++", 1},
    };
    for (const CallbackCase& row : cases) {
        SCOPED_TRACE(row.what);
        freshFederation();
        row.setUp(*this);
        hla().buildSom();
        const std::string text = function(callbacks(row.code), row.head);
        for (const std::string& part : row.holds)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n---\n" << text;
        for (const std::string& part : row.lacks)
            EXPECT_EQ(text.find(part), std::string::npos) << part << "\n---\n" << text;
        EXPECT_EQ(occurrences(text, row.counted), row.count) << text;
    }
}

// An entry with the subscribe flag that no subscriber holds is left out of both reception bodies,
// with a line in the output pane naming it.
TEST_F(FedAmbCallbacksTest, ASubscribedEntryThatNoSubscriberHoldsIsLeftOutWithAWarning)
{
    FedRep* pub = item(1, "Pub", 0, 0,
                       {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Speed", "Aircraft", 1, 12}, {"Fire", "HLAinteractionRoot", 2, 13},
                        {"Power", "Fire", 3, 14}});
    for (SomEntry* entry : pub->entries)
        entry->subscribed = 1;
    hla().buildSom();
    GuiLogCapture log;
    const std::string text = callbacks(2);
    EXPECT_EQ(text.find("_sIfire"), std::string::npos) << text;
    EXPECT_EQ(text.find("focusOn"), std::string::npos) << text;
    EXPECT_NE(log.text().find("holds Fire,"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("holds Aircraft,"), std::string::npos) << log.text();
}

// #213's subscription block of a spy-only object class would name the record member the
// declarations leave out; it is left out alike.
TEST_F(FedAmbCallbacksTest, ASpyOnlyObjectClassGetsNoSubscriptionBlock)
{
    FedRep* watch = item(1, "Watch", 1, 0, {{"Tower", "HLAobjectRoot", 0, 11}, {"Range", "Tower", 1, 12}});
    watch->entries[0]->active = 0;
    watch->entries[0]->spy = 1;
    hla().buildSom();
    for (int code : {1, 2, 3, 4, 7}) {
        hla().rtiCode = code;
        const std::string text = written([&](FILE* file) { writePublishSubscribe(*fedWords(code), hla(), file); });
        EXPECT_EQ(text.find("Tower"), std::string::npos) << code << "\n" << text;
    }
}

TEST_F(FedAmbCallbacksTest, TheDescriptorsKeepOneEntryPerHandleInEachInterface)
{
    item(1, "Watch", 1, 0,
         {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Speed", "Aircraft", 1, 12}, {"Ship", "HLAobjectRoot", 0, 13}});
    FedRep* off = item(2, "Off", 1, 0, {{"Tower", "HLAobjectRoot", 0, 21}, {"Range", "Tower", 1, 22}});
    off->entries[0]->active = 0;
    hla().buildSom();
    struct Row {
        int code;
        std::vector<std::string> holds;
    };
    const std::vector<Row> rows = {
        {2,
         {"//**********************************  \n"
          "void BrindlexAmbassador::pair(RTI::ObjectHandle handle, RTI::ObjectClassHandle cls, char* name) \n{ \n"
          "   for (int i=0; i<allHandles.count(); i++) {\n      ObjInstDesc* itm = allHandles[i];\n"
          "      if (itm->objectHandle == handle) {\n         itm->objectClass = cls;\n"
          "         itm->objectName = strAlloc(name);\n         return;\n      }\n   }\n   // add it\n",
          "      if (itm->objectHandle == handle) allHandles.delElem(i--, MDELETE); \n",
          "//********************************** \nObjInstDesc* BrindlexAmbassador::getDesc(char* name) \n",
          "      if (SAMESTR(itm->objectName, name)) return itm;\n",
          "ObjectHandleData* BrindlexAmbassador::retreiveData(RTI::ObjectHandle handle) \n{ \n"
          "   ObjectHandleData* found;\n    //Aircraft\n    found = _sOaircraft.instances.get(handle);\n"
          "    if (found) return found;\n    //Ship\n    found = _sOship.instances.get(handle);\n"
          "    if (found) return found;\n   return NULL;\n} \n"}},
        {4,
         {"void BrindlexAmbassador::pair(ObjectInstanceHandle const& handle, ObjectClassHandle const& cls, const "
          "std::wstring& name) \n",
          "         itm->objectName = name;\n",
          "   std::wstring oname = char2wstring(name);\n",
          "      if (itm->objectName == oname) return itm;\n"}},
    };
    for (const Row& row : rows) {
        const std::string text = descriptors(row.code);
        for (const std::string& part : row.holds)
            EXPECT_NE(text.find(part), std::string::npos) << row.code << ": " << part << "\n---\n" << text;
        EXPECT_EQ(text.find("Tower"), std::string::npos) << text;
    }
}

} // namespace

namespace {

// What the generated header includes after pass 0.
constexpr const char* kEngineIncludes =
    "#include <qx_scenarios.h>\n#include <qx_logics.h>\n#include <qx_knowledge.h>\n#include <qx_models.h>\n"
    "#include <qx_networks.h>\n#include <qx_rtc.h>\n#include <qx_patterns.h>\n#include <macros.h>\n";

// The two items of the HelloWorld federation: a publisher and a subscriber of Country { Name,
// Population } and of the interaction Communication { Message }.
class FedAmbCallbacksBuild : public FedAmbCallbacksTest {
protected:
    void SetUp() override
    {
        if (rtiPrefix().empty())
            GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    }
    void helloWorld()
    {
        item(1, "CountryPub", 0, 0,
             {{"Country", "HLAobjectRoot", 0, 11}, {"Name", "Country", 1, 12}, {"Population", "Country", 1, 13}});
        item(2, "CountrySub", 1, 0,
             {{"Country", "HLAobjectRoot", 0, 21}, {"Name", "Country", 1, 22}, {"Population", "Country", 1, 23}});
        item(3, "Talk", 1, 1, {{"Communication", "HLAinteractionRoot", 2, 31}, {"Message", "Communication", 3, 32}});
        hla().buildSom();
    }
    std::string pass(int number)
    {
        return written([&](FILE* file) { net->generate(file, number); });
    }
    // The generated federate in the generation's order: the header (passes 0, 92 and 1 after the
    // engine's includes), the ambassador pointer, the interface source (pass 2) and the FedItem
    // methods (pass 3).
    std::string federate(int code)
    {
        hla().rtiCode = code;
        // The database's entity class, which the FedItem classes create and cast to.
        const std::string head = pass(0) + kEngineIncludes +
                                 "class Entity : public Qx_Entity { public: Entity(const char*, const char*); };\n";
        return head + pass(92) + pass(1) + written([&](FILE* file) { hla().genAmbassador(file, 39); }) + pass(2) +
               pass(3);
    }

    TempDir dir;
};

// The code-2 descriptors and callbacks, generated for a publisher of Country, built with the
// driver of federates/Descriptors13.cpp against the recording fake RTI 1.3 and run: a federate
// object discovered twice is counted once, and every discovery of the idle engine is pooled
// until registerLateInstances hands it over.
TEST_F(FedAmbCallbacksBuild, TheCode2DescriptorsRunWithTheirDriver)
{
    item(1, "CountryPub", 0, 0, {{"Country", "HLAobjectRoot", 0, 11}, {"Name", "Country", 1, 12}});
    hla().buildSom();
    hla().rtiCode = 2;
    const std::string header = pass(0) + kEngineIncludes + pass(92) + pass(1);
    const std::string generated = written([&](FILE* file) {
        const FedWords& words = *fedWords(2);
        writeInstanceTable(words, hla(), file);
        writeDescriptors(words, hla(), file);
        writeRegisterInstance(words, hla(), file);
        writeRegisterLateInstances(words, hla(), file);
        writeCallbacks(words, hla(), file);
    });
    writeBytes(dir.file("header.inc"), header);
    writeBytes(dir.file("generated.inc"), generated);
    const std::string tests = testPath("FEDERATE_TESTS");
    const std::string engine = testPath("SOURCE_DIR") + "/engine";
    const std::string program = dir.file("descriptors13");
    std::vector<std::string> args = {tests + "/federates/Descriptors13.cpp", tests + "/fake/FakeRti13.cpp",
                                     engine + "/src/Federates.cpp", engine + "/src/Texts.cpp",
                                     "-DHEADER=\"" + dir.file("header.inc") + "\"",
                                     "-DGENERATED=\"" + dir.file("generated.inc") + "\"", "-o", program};
    for (const std::string& arg : federateIncludes(2))
        args.push_back(arg);
    for (const std::string& arg : fake13Libraries())
        args.push_back(arg);
    std::string log;
    ASSERT_EQ(gxx(dir, args, log), 0) << log;
    const std::string out = dir.file("run.out");
    ASSERT_EQ(runProgram({program}, {.output = out.c_str(), .errors = out.c_str()}, 60), 0) << fileBytes(out);
    EXPECT_EQ(fileBytes(out),
              "by handle 5: h(5) class 2 Country2\n"
              "by old name: NULL\n"
              "by shared name: h(5) class 2 Country2\n"
              "Attributes in Scope for <Country2>\n"
              "Attributes out of Scope for h(42)\n"
              "by handle 5 after del: NULL\n"
              "by shared name after del: h(6) class 3 Country2\n"
              "row of 7: 7\n"
              "row of 99: NULL\n"
              "Number of Federates Connected: 1\n"
              "Early discover pooled: Fed1 h(3)\n"
              "Early discover pooled: Fed1 h(3)\n"
              "Early discover pooled: Country1 h(4)\n"
              "Having discovered: Fed1 h(3)\n"
              "Having discovered: Fed1 h(3)\n"
              "Having discovered: Country1 h(4)\n");
}

TEST_F(FedAmbCallbacksBuild, TheWholeFederateOfEachIeeeAndKdInterfaceCompiles)
{
    helloWorld();
    for (int code : {1, 3, 4, 7}) {
        const std::string source = federate(code);
        ASSERT_NE(source.find("void BrindlexAmbassador::_attributesOutOfScope("), std::string::npos) << code;
        std::string log;
        EXPECT_EQ(compileFederateText(dir, "federate.cpp", source, code, log, "-fsyntax-only",
                                      {"-Wno-deprecated-declarations"}),
                  0)
            << code << "\n" << log;
    }
}

} // namespace
