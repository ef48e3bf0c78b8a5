// The IEEE 1516 bodies of the federate: the receive, reflect and request-updates bodies over
// the merged SOM list, the update and user-value blocks of a publishing item, and the type
// tables of the user values.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FedCodeFixture.h"
#include "FederateCompile.h"
#include "tests/hla/FomFiles.h"
#include "core/CodeText.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "codegen/federates/Fed1516Code.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/HlaConvert.h"
#include "hla/som/OmtTypes.h"
#include "interop/Networks.h"
#include "model/entities/EntScnRep.h"
#include "tests/database/TestSupport.h"

namespace {

class Fed1516CodeTest : public FedCodeFixture {};

constexpr const char* kReceiveGuard =
    "  if (qx_rtc->getSimMode() != RTC_Started && qx_rtc->getSimMode() != RTC_Paused) return;\n";

TEST_F(Fed1516CodeTest, TheReceiveBodyChainsTheSubscribedInteractionsAndForwardsEverySelectedParameter)
{
    item(1, "Pub", 0, 1, {{"Fire", "HLAinteractionRoot", 2, 11}, {"Power", "Fire", 3, 12}});
    hla().buildSom();
    EXPECT_EQ(body(genReceiveInteraction1516), kReceiveGuard) << "nothing subscribed";

    federation();
    EXPECT_EQ(body(genReceiveInteraction1516),
              std::string(kReceiveGuard) +
                  "   if (theInteraction == _sIfire.Id) { // Fire\n"
                  "     for (ParameterHandleValueMap::const_iterator i = theParameterValues.begin(); i != theParameterValues.end(); ++i) {\n"
                  "         if (i->first == _sIfire.PowerId) {\n"
                  "            qx_rtc->networks->feditems.subscribe(3, 32, (void*)&(i->second)); // Power -> Hear\n"
                  "         }\n"
                  "     }\n"
                  "     qx_rtc->networks->feditems.subscribe(3, 31, NULL); // Fire -> Hear\n"
                  "   }\n"
                  "   else    if (theInteraction == _sIradio.Id) { // Radio\n"
                  "     for (ParameterHandleValueMap::const_iterator i = theParameterValues.begin(); i != theParameterValues.end(); ++i) {\n"
                  "         if (i->first == _sIradio.FreqId) {\n"
                  "            qx_rtc->networks->feditems.subscribe(3, 34, (void*)&(i->second)); // Freq -> Hear\n"
                  "         }\n"
                  "     }\n"
                  "     qx_rtc->networks->feditems.subscribe(3, 33, NULL); // Radio -> Hear\n"
                  "   }\n");
}

TEST_F(Fed1516CodeTest, TheReflectBodyForwardsOnlySubscribedAttributesInTheWordsOfEachInterface)
{
    federation();
    const std::string evolved = body(genReflectAttributes1516);
    EXPECT_EQ(evolved,
              "   if (qx_rtc->getSimMode() != RTC_Started) return;\n"
              "   ObjInstDesc* desc = qx_amb->getDesc(theObject); \n"
              "   if (!desc) return;\n"
              "   try { \n"
              "     // Aircraft ?\n"
              "     if (desc->objectClass == _sOaircraft.Id) {\n"
              "        int _RAircraft = 0;\n"
              "        qx_rtc->networks->feditems.focusOn(2, 21, (void*)&theObject); // Aircraft -> Watch\n"
              "        for (AttributeHandleValueMap::const_iterator i = theAttributeValues.begin(); i != theAttributeValues.end(); ++i) {\n"
              "            if (i->first == _sOaircraft.SpeedId) {\n"
              "               qx_rtc->networks->feditems.subscribe(2, 22, (void*)&(i->second)); // Speed -> Watch\n"
              "               _RAircraft++;\n"
              "            }  \n"
              "        }  \n"
              "        if (_RAircraft) qx_rtc->networks->feditems.subscribe(2, 21, NULL); // Aircraft -> Watch\n"
              "     }  \n"
              "     // Tower ?\n"
              "     if (desc->objectClass == _sOtower.Id) {\n"
              "        int _RTower = 0;\n"
              "        qx_rtc->networks->feditems.focusOn(2, 24, (void*)&theObject); // Tower -> Watch\n"
              "        for (AttributeHandleValueMap::const_iterator i = theAttributeValues.begin(); i != theAttributeValues.end(); ++i) {\n"
              "          break; // avoid waiting time in an empty loop!  \n"
              "        }  \n"
              "        if (_RTower) qx_rtc->networks->feditems.subscribe(2, 24, NULL); // Tower -> Watch\n"
              "     }  \n"
              "\n      } catch (rti1516e::Exception &e) { qx_err << e.what() << endl; } \n");

    struct Row {
        int rti;
        const char* loop;
        const char* handler;
    };
    const Row rows[] = {
        {1, "for (AttributeHandleValueMap::iterator i = theAttributeValues->begin(); i != theAttributeValues->end(); ++i)",
         "\n      } catch (RTI::exception &e) { qx_err << e.what() << endl; } \n"},
        {4, "for (AttributeHandleValueMap::const_iterator i = theAttributeValues.begin(); i != theAttributeValues.end(); ++i)",
         "   } catch (exception &e) { qx_err << e.what() << endl; } \n"},
    };
    for (const Row& row : rows) {
        hla().rtiCode = row.rti;
        const std::string text = body(genReflectAttributes1516);
        EXPECT_NE(text.find(row.loop), std::string::npos) << row.rti << "\n" << text;
        EXPECT_EQ(text.substr(text.size() - std::strlen(row.handler)), row.handler) << row.rti;
        EXPECT_EQ(body(genReceiveInteraction1516).find("theParameterValues->begin()") != std::string::npos, row.rti == 1);
    }
}

TEST_F(Fed1516CodeTest, SpiedEntriesGetTheirTraceLines)
{
    federation();
    for (SomEntry* entry : hla().merged)
        entry->spy = std::strcmp(entry->name, "Speed") == 0 || std::strcmp(entry->name, "Freq") == 0;
    hla().rtiCode = 1;
    EXPECT_NE(body(genReflectAttributes1516)
                  .find("printf(\"-> h(%d) ReflectAttribute: Aircraft::Speed\\n\", theObject.getImplementation());\n"),
              std::string::npos);
    EXPECT_NE(body(genReceiveInteraction1516).find("\nprintf(\"-> Interaction: Radio::Freq\\n\");\n"), std::string::npos);
    hla().rtiCode = 3;
    EXPECT_NE(body(genReflectAttributes1516)
                  .find("printf(\"-> h(%ls) ReflectAttribute: Aircraft::Speed\\n\", theObject.toString().c_str());\n"),
              std::string::npos)
        << "the handle's text: the evolved handles keep their implementation to themselves";
}

TEST_F(Fed1516CodeTest, AnEntryNoSubscriberHoldsIsLeftOut)
{
    // A publisher's interaction marked subscribed: its parameter Heat only publishers hold.
    item(1, "Pub", 0, 1, {{"Fire", "HLAinteractionRoot", 2, 11}, {"Power", "Fire", 3, 12}, {"Heat", "Fire", 3, 13}});
    item(3, "Hear", 1, 1, {{"Fire", "HLAinteractionRoot", 2, 31}, {"Power", "Fire", 3, 32}});
    hla().buildSom();
    hla().merged[0]->subscribed = 1;
    const std::string text = body(genReceiveInteraction1516);
    EXPECT_EQ(text.find("HeatId"), std::string::npos) << text;
    EXPECT_NE(text.find("subscribe(3, 32, (void*)&(i->second)); // Power -> Hear"), std::string::npos) << text;
}

TEST_F(Fed1516CodeTest, TheSubscriberOfADottedClassNameIsFoundThroughUnderscores)
{
    item(3, "Hear", 1, 0, {{"Aircraft", "BaseEntity_PhysicalEntity", 0, 31}, {"Speed", "Aircraft", 1, 32}});
    hla().buildSom();
    setField(hla().merged[0]->parent, "BaseEntity.PhysicalEntity");
    EXPECT_NE(body(genReflectAttributes1516).find("focusOn(3, 31, (void*)&theObject); // Aircraft -> Hear"), std::string::npos);
}

// The published Aircraft and the Tower without a subscribed attribute are asked nothing.
TEST_F(Fed1516CodeTest, TheRequestUpdatesBodyAsksForEveryClassWithSubscribedAttributes)
{
    federation();
    hla().rtiCode = 1;
    EXPECT_EQ(body(genRequestUpdates1516),
              "   AttributeHandleSet _subscribeAttributes;\n"
              "   UserSuppliedTag theUserSuppliedTag(0,0);\n\n"
              "   _subscribeAttributes.clear(); \n"
              "   _subscribeAttributes.insert(_sOaircraft.SpeedId);\n"
              "   qx_amb->_rtiAmbassador->requestAttributeValueUpdate(_sOaircraft.Id, _subscribeAttributes, theUserSuppliedTag);\n\n");
}

TEST_F(Fed1516CodeTest, UpdateBlocksHoldTheMembersTextsAndWarnOnceAboutAMemberWithoutStatement)
{
    FedRep* pub = item(1, "Pub", 0, 0,
                       {{"Aircraft", "HLAobjectRoot", 0, 11},
                        {"Speed", "Aircraft", 1, 12, "\"speed\" <- (double) spd;"},
                        {"Heading", "Aircraft", 1, 13, "void;"},
                        {"Alt", "Aircraft", 1, 14, "alt = 1;"},
                        {"Quiet", "HLAobjectRoot", 0, 15},
                        {"Name", "Quiet", 1, 16, "void;"}});
    EXPECT_EQ(genUpdateBlocks1516(pub, pub->entries[0], 0), 3);
    EXPECT_EQ(genUpdateBlocks1516(pub, pub->entries[0], 0), 3);
    const std::string block = "  // Aircraft\n"
                              "  { AttributeHandleValueMap attributes;\n"
                              "attributes[qx_amb->_pOaircraft.SpeedId] = VariableLengthData(&spd, sizeof(double));;\n"
                              "void;\n"
                              "alt = 1;\n"
                              "    qx_amb->updateObject(1, 11, entity, attributes); // Aircraft\n"
                              "    if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
                              "  }\n";
    EXPECT_EQ(pool(), (std::vector<std::string>{block, block}));

    src_pool.clean(MFREE);
    EXPECT_EQ(genUpdateBlocks1516(pub, pub->entries[4], 4), 5);
    EXPECT_TRUE(pool().empty()) << "no block without a map statement";
    EXPECT_EQ(recorder.shown("warning"),
              (std::vector<std::string>{"HLA SOM: Pub|Wrong syntax for Alt!\nDo the following:\n\"Attribute\" <- (type) value;",
                                        "Warning|Pub will not publish/\nsubscribe any Attribute"}));
}

TEST_F(Fed1516CodeTest, AnInteractionBlockSendsItsParameters)
{
    FedRep* pub = item(1, "Pub", 0, 1,
                       {{"Fire", "HLAinteractionRoot", 2, 11}, {"Power", "Fire", 3, 12, "\"power\" <- (float) p;"}});
    EXPECT_EQ(genUpdateBlocks1516(pub, pub->entries[1], 1), 1) << "a member is no class";
    EXPECT_EQ(genUpdateBlocks1516(pub, pub->entries[0], 0), 1);
    EXPECT_EQ(pool(), std::vector<std::string>{"     { ParameterHandleValueMap parameters;\n"
                                               "parameters[qx_amb->_pIfire.PowerId] = VariableLengthData(&p, sizeof(float));;\n"
                                               "       qx_amb->sendInteraction(1, 11, parameters);  // Fire\n"
                                               "       if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
                                               "  }\n"});
}

TEST_F(Fed1516CodeTest, UserValueBlocksConvertTheTypedTextsOfTheInterfaceWindow)
{
    FedRep* pub = item(1, "Pub", 0, 0,
                       {{"Aircraft", "HLAobjectRoot", 0, 11},
                        {"flag", "Aircraft", 1, 12},
                        {"x", "Aircraft", 1, 13},
                        {"track", "Aircraft", 1, 14},
                        {"Empty", "HLAobjectRoot", 0, 15}});
    setField(pub->entries[1]->dataType, "HLAboolean");
    setField(pub->entries[2]->dataType, "HLAASCIIchar");
    setField(pub->entries[3]->dataType, "TrackList");
    auto* array = new OmtArray;
    array->define("TrackList", "HLAinteger32BE", "dynamic", "HLAvariableArray", "");
    hla().omt.items.addElem(array, 0);
    setField(pub->dataModelName, "Plane");
    hla().trace = 1;

    const std::string local = written([&](FILE* file) { EXPECT_EQ(genUserDataBlocks1516(pub, file, pub->entries[0], 0), 2); });
    EXPECT_EQ(local, "   local = entity? (Plane*)entity->findDataModel(\"Plane\"): NULL;\n");
    written([&](FILE* file) { EXPECT_EQ(genUserDataBlocks1516(pub, file, pub->entries[4], 4), 4); });
    EXPECT_EQ(pool(),
              (std::vector<std::string>{
                  "   // Aircraft\n"
                  "   { AttributeHandleValueMap attributes;\n"
                  "     value = intfc->getValue(12); // = Aircraft.flag\n"
                  "     if (GOTSTR(value)) printf(\"update Aircraft.flag with: %s\\n\", value); \n"
                  "     bool _flag = atoi(value);\n"
                  "     if (GOTSTR(value)) attributes[qx_amb->_pOaircraft.FlagId] = VariableLengthData(&_flag, sizeof(HLAboolean));;\n"
                  "     value = intfc->getValue(13); // = Aircraft.x\n"
                  "     if (GOTSTR(value)) printf(\"update Aircraft.x with: %s\\n\", value); \n"
                  "    // HLAASCIIchar _x = cannot convert!\n"
                  "     qx_amb->updateObject(1, 11, entity, attributes); // Aircraft\n"
                  "     if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
                  "   }\n",
                  "   // Empty\n   { AttributeHandleValueMap attributes;\n   }\n"}));
}

// What the ambassador writer declares around the bodies: the runtime's names the bodies call
// and the ambassador with a handle record per class of the SOM.
std::string bodiesPrologue(const FedList& manager, const std::string& interface)
{
    std::string text = "#include <RTI/RTI1516.h>\n#include <cstdio>\n#include <iostream>\n#include <qx_messages.h>\n"
                       "using namespace " + interface + ";\nusing namespace std;\n"
                       "enum { RTC_Idle, RTC_Started, RTC_Paused };\nenum { EE_HLA = 1 };\n"
                       "struct FedItems { void subscribe(int, int, void*); void focusOn(int, int, void*); };\n"
                       "struct Networks { FedItems feditems; };\n"
                       "struct Qx_RTC { int getSimMode(); bool doMonitor(int); Networks* networks; };\n"
                       "extern Qx_RTC* qx_rtc;\n"
                       "struct ObjInstDesc { ObjectClassHandle objectClass; };\n"
                       "class BrindlexAmbassador {\npublic:\n"
                       "  ObjInstDesc* getDesc(ObjectInstanceHandle);\n"
                       "  RTIambassador* _rtiAmbassador;\n"
                       "  void _receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const & theParameterValues);\n"
                       "  void _reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const & theAttributeValues);\n"
                       "  int requestUpdates();\n";
    return text + handleRecords(manager, {"ObjectClassHandle", "AttributeHandle", "InteractionClassHandle", "ParameterHandle"}) +
           "};\nextern BrindlexAmbassador* qx_amb;\n\n";
}

void expectBodiesCompileFor(FedList& manager, const std::string& interface)
{
    auto body = [&](void (*writer)(FedList*, FILE*)) { return written([&](FILE* file) { writer(&manager, file); }); };
    const std::string source =
        bodiesPrologue(manager, interface) +
        "void BrindlexAmbassador::_receiveInteraction(InteractionClassHandle theInteraction, ParameterHandleValueMap const & theParameterValues)\n{\n" +
        body(genReceiveInteraction1516) + "} \n\n" +
        "void BrindlexAmbassador::_reflectAttributeValues(ObjectInstanceHandle theObject, AttributeHandleValueMap const & theAttributeValues)\n{\n" +
        body(genReflectAttributes1516) + "} \n\n" + "int BrindlexAmbassador::requestUpdates()\n{\n" +
        body(genRequestUpdates1516) + "   return 1;\n} \n\n";
    TempDir dir;
    std::string log;
    EXPECT_EQ(compileFederateText(dir, "bodies.cpp", source, manager.rtiCode, log, "-fsyntax-only", {"-Werror"}), 0)
        << interface << "\n" << log << source;
}

// The bodies of RTI codes 3 (against rti1516e) and 4 (against rti1516), wrapped in the callers'
// function heads, compiled with g++ against OpenRTI's headers.
void expectBodiesCompile(FedList& manager)
{
    for (int code : {3, 4}) {
        manager.rtiCode = code;
        expectBodiesCompileFor(manager, rtiInterfaceFolder(code));
    }
}

TEST_F(Fed1516CodeTest, TheBodiesCompileAgainstTheRtiHeaders)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    item(2, "Watch", 1, 0, {{"Aircraft", "HLAobjectRoot", 0, 21}, {"Speed", "Aircraft", 1, 22}, {"Alt", "Aircraft", 1, 23}});
    item(3, "Hear", 1, 1, {{"Fire", "HLAinteractionRoot", 2, 31}, {"Power", "Fire", 3, 32}});
    hla().buildSom();
    for (SomEntry* entry : hla().merged)
        entry->spy = 1;
    expectBodiesCompile(hla());
}

TEST_F(Fed1516CodeTest, TheRprClassesReachTheirSubscribersAndCompile)
{
    hla().setFomFile(fomFixture("RPR_FOM_v2.0_1516-2010.xml").c_str());
    ASSERT_EQ(hla().readFom(), 1);
    for (const auto& [name, className, kind] : {std::tuple{"Platforms", "BaseEntity", 0}, std::tuple{"Fire", "WeaponFire", 2}})
        ASSERT_NE(fomItem(name, kind, className, 1), nullptr) << className;
    hla().buildSom();
    const std::string reflect = body(genReflectAttributes1516);
    const std::string receive = body(genReceiveInteraction1516);
    for (const SomEntry* entry : hla().merged) {
        const std::string& text = entry->kind <= SomEntry::kAttribute ? reflect : receive;
        EXPECT_NE(text.find(std::string("// ") + entry->name + " -> "), std::string::npos) << entry->name;
    }
    const std::string rti = testPath("OPENRTI_PREFIX");
    if (!rti.empty())
        expectBodiesCompile(hla());
}

TEST(Fed1516Types, TheValueTypesAndTheirConverters)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> rows = {
        {"HLAinteger16BE", "short", "atoi"},  {"HLAinteger32LE", "int", "atoi"},     {"HLAinteger64BE", "long", "atoi"},
        {"hlaoctet", "char", "atoi"},         {"unsignedshort", "unsigned short", "atoi"},
        {"HLAfloat32BE", "float", "atof"},    {"HLAfloat64LE", "double", "atof"},   {"string", "std::string", ""},
        {"HLAunicodeString", "std::string", ""}, {"HLAASCIIchar", "HLAASCIIchar", nullptr},
        {"HLAboolean", "HLAboolean", "atoi"}, {"char*", "char*", ""},
    };
    for (const auto& [type, cpp, function] : rows) {
        EXPECT_STREQ(hlaTypeToCpp1516(type), cpp) << type;
        EXPECT_STREQ(valueConverter(type), function) << type;
    }
    // The declared type of a user value: an RPR unsigned basic type is a C++ type.
    EXPECT_STREQ(hlaTypeToCpp(hlaTypeToCpp1516("RPRunsignedInteger16BE")), "unsigned short");
    EXPECT_STREQ(valueConverter("RPRunsignedInteger16BE"), "atoi");
}

} // namespace
