// The HLA 1.3 bodies of the federate: the receive, reflect and request-updates bodies and the
// update and user-value blocks in the words of the 1.3 interface (RTI codes 2, 5 and 7).

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FedCodeFixture.h"
#include "FederateCompile.h"
#include "codegen/federates/Fed1516Code.h"

namespace {

class Fed13CodeTest : public FedCodeFixture {
protected:
    Fed13CodeTest() : FedCodeFixture(5) {}
};

constexpr const char* kReflectHandler =
    "   } catch (RTI::Exception &e) { std::cerr << (e._reason ? e._reason : \"\") << std::endl; }\n"
    "   catch (std::exception &e) { qx_err << e.what() << std::endl; } \n";

TEST_F(Fed13CodeTest, TheReceiveAndReflectBodiesTakeEachValueOutOfItsSet)
{
    federation();
    const std::string receive = body(genReceiveInteraction13);
    EXPECT_EQ(receive,
              "  if (qx_rtc->getSimMode() != RTC_Started && qx_rtc->getSimMode() != RTC_Paused) return;\n"
              "   if (theInteraction == _sIfire.Id) { // Fire\n"
              "     for (unsigned int i=0; i < theParameters.size(); ++i) {\n"
              "         if (theParameters.getHandle(i) == _sIfire.PowerId) {\n"
              "            RTI::ULong length;\n"
              "            VariableLengthData item(theParameters.getValuePointer(i,length));\n"
              "            item.setSize(length);\n"
              "            qx_rtc->networks->feditems.subscribe(3, 32, (void*)&item); // Power -> Hear\n"
              "         }\n"
              "     }\n"
              "     qx_rtc->networks->feditems.subscribe(3, 31, NULL); // Fire -> Hear\n"
              "   }\n"
              "   else    if (theInteraction == _sIradio.Id) { // Radio\n"
              "     for (unsigned int i=0; i < theParameters.size(); ++i) {\n"
              "         if (theParameters.getHandle(i) == _sIradio.FreqId) {\n"
              "            RTI::ULong length;\n"
              "            VariableLengthData item(theParameters.getValuePointer(i,length));\n"
              "            item.setSize(length);\n"
              "            qx_rtc->networks->feditems.subscribe(3, 34, (void*)&item); // Freq -> Hear\n"
              "         }\n"
              "     }\n"
              "     qx_rtc->networks->feditems.subscribe(3, 33, NULL); // Radio -> Hear\n"
              "   }\n");
    EXPECT_EQ(body(genReflectAttributes13),
              std::string("   if (qx_rtc->getSimMode() != RTC_Started) return;\n"
                          "   ObjInstDesc* desc = qx_amb->getDesc(theObject); \n"
                          "   if (!desc) return;\n"
                          "   try { \n"
                          "     // Aircraft ?\n"
                          "     if (desc->objectClass == _sOaircraft.Id) {\n"
                          "        int _RAircraft = 0;\n"
                          "        qx_rtc->networks->feditems.focusOn(2, 21, (void*)&theObject); // Aircraft -> Watch\n"
                          "        for (unsigned int i=0; i < theAttributes.size(); ++i) {\n"
                          "            if (theAttributes.getHandle(i) == _sOaircraft.SpeedId) {\n"
                          "               RTI::ULong length;\n"
                          "               VariableLengthData item(theAttributes.getValuePointer(i,length));\n"
                          "               item.setSize(length);\n"
                          "               qx_rtc->networks->feditems.subscribe(2, 22, (void*)&item); // Speed -> Watch\n"
                          "               _RAircraft++;\n"
                          "            }  \n"
                          "        }  \n"
                          "        if (_RAircraft) qx_rtc->networks->feditems.subscribe(2, 21, NULL); // Aircraft -> Watch\n"
                          "     }  \n"
                          "     // Tower ?\n"
                          "     if (desc->objectClass == _sOtower.Id) {\n"
                          "        int _RTower = 0;\n"
                          "        qx_rtc->networks->feditems.focusOn(2, 24, (void*)&theObject); // Tower -> Watch\n"
                          "        for (unsigned int i=0; i < theAttributes.size(); ++i) {\n"
                          "        }  \n"
                          "        if (_RTower) qx_rtc->networks->feditems.subscribe(2, 24, NULL); // Tower -> Watch\n"
                          "     }  \n") +
                  kReflectHandler)
        << "the class without usable attributes loops without a break line";
}

TEST_F(Fed13CodeTest, EachCodeOfTheFamilyWrapsAValueInItsOwnType)
{
    federation();
    for (SomEntry* entry : hla().merged)
        entry->spy = 1;
    struct Row {
        int rti;
        const char* wrapper;
    };
    for (const Row& row : {Row{2, "ParameterValue"}, Row{5, "VariableLengthData"}, Row{7, "VariableLengthData"}}) {
        hla().rtiCode = row.rti;
        const std::string receive = body(genReceiveInteraction13);
        const std::string reflect = body(genReflectAttributes13);
        EXPECT_NE(receive.find(std::string("            ") + row.wrapper + " item(theParameters.getValuePointer(i,length));\n"),
                  std::string::npos)
            << row.rti << "\n" << receive;
        EXPECT_NE(reflect.find(std::string("               ") + row.wrapper + " item(theAttributes.getValuePointer(i,length));\n"),
                  std::string::npos)
            << row.rti << "\n" << reflect;
        EXPECT_NE(reflect.find("printf(\"-> h(%d) ReflectAttribute: Aircraft::Speed\\n\", theObject);\n"), std::string::npos);
        EXPECT_NE(receive.find("\nprintf(\"-> Interaction: Radio::Freq\\n\");\n"), std::string::npos);
        EXPECT_EQ(reflect.substr(reflect.size() - std::strlen(kReflectHandler)), kReflectHandler) << row.rti;
    }
}

// The published Aircraft and the Tower without a subscribed attribute are asked nothing.
TEST_F(Fed13CodeTest, TheRequestedSetIsCreatedForAllAttributesOfItsClass)
{
    federation();
    EXPECT_EQ(body(genRequestUpdates13),
              "   RTI::AttributeHandleSet* _subscribeAttributes;\n\n"
              "\n   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(2);\n"
              "   _subscribeAttributes->add(_sOaircraft.SpeedId);\n"
              "   qx_amb->_rtiAmbassador.requestClassAttributeValueUpdate(_sOaircraft.Id, *_subscribeAttributes);\n"
              "   delete _subscribeAttributes;\n\n");
}

TEST_F(Fed13CodeTest, TheRequestedSetCountsEvenTheAttributesNotAdded)
{
    FedRep* watch = item(2, "Watch", 1, 0,
                         {{"Car", "HLAobjectRoot", 0, 21}, {"X", "Car", 1, 22}, {"Y", "Car", 1, 23}, {"Z", "Car", 1, 24}});
    watch->entries[2]->subscribed = 0;
    hla().buildSom();
    const std::string text = body(genRequestUpdates13);
    EXPECT_NE(text.find("create(3);\n   _subscribeAttributes->add(_sOcar.XId);\n   _subscribeAttributes->add(_sOcar.ZId);\n"),
              std::string::npos)
        << text;
}

TEST_F(Fed13CodeTest, UpdateBlocksCountTheAddStatementsAndDeleteTheirSet)
{
    FedRep* pub = item(1, "Pub", 0, 0,
                       {{"Car", "HLAobjectRoot", 0, 11},
                        {"x", "Car", 1, 12, "\"x\" <- (double) x; \"y\" <- (double) y;"},
                        {"z", "Car", 1, 13, "\"z\" <- (int) z;"},
                        {"Quiet", "HLAobjectRoot", 0, 14},
                        {"q", "Quiet", 1, 15, "\"q\" <- (int) q;"}});
    pub->entries[4]->active = 0;
    EXPECT_EQ(genUpdateBlocks13(pub, pub->entries[0], 0), 2);
    EXPECT_EQ(pool(), std::vector<std::string>{
                          "   // Car\n"
                          "   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(3);\n"
                          "attributes->add(qx_amb->_pOcar.XId, (char*)&x, sizeof(double));; "
                          "attributes->add(qx_amb->_pOcar.YId, (char*)&y, sizeof(double));;\n"
                          "attributes->add(qx_amb->_pOcar.ZId, (char*)&z, sizeof(int));;\n"
                          "     qx_amb->updateObject(1, 11, entity, attributes); // Car\n"
                          "     if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
                          "     delete attributes;\n"
                          "   }\n"});

    src_pool.clean(MFREE);
    EXPECT_EQ(genUpdateBlocks13(pub, pub->entries[3], 3), 4);
    EXPECT_TRUE(pool().empty()) << "the inactive member adds nothing";
    EXPECT_EQ(recorder.shown("warning"), std::vector<std::string>{"Warning|Pub will not publish/\nsubscribe any Attribute"});

    hla().rtiCode = 2;
    FedRep* send = item(2, "Send", 0, 1, {{"Fire", "HLAinteractionRoot", 2, 21}, {"Power", "Fire", 3, 22, "\"power\" <- (float) p;"}});
    src_pool.clean(MFREE);
    EXPECT_EQ(genUpdateBlocks13(send, send->entries[0], 0), 1);
    EXPECT_EQ(pool(), std::vector<std::string>{
                          "     { RTI::ParameterHandleValuePairSet* parameters = RTI::ParameterSetFactory::create(1);\n"
                          "parameters->add(qx_amb->_pIfire.PowerId, (char*)&p, sizeof(float));;\n"
                          "       qx_amb->sendInteraction(2, 21, parameters);  // Fire\n"
                          "       if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
                          "       delete parameters;\n"
                          "     }\n"});
}

TEST_F(Fed13CodeTest, AnAutomaticUserValueIsSentAsItsText)
{
    FedRep* pub = item(1, "Pub", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"x", "Car", 1, 12}, {"Empty", "HLAobjectRoot", 0, 13}});
    pub->entries[1]->automatic = 1;
    setField(pub->entries[1]->dataType, "HLAASCIIchar");
    setField(pub->dataModelName, "Plane");

    const std::string local = written([&](FILE* file) { EXPECT_EQ(genUserDataBlocks13(pub, file, pub->entries[0], 0), 1); });
    EXPECT_EQ(local, "    local = entity? (Plane*)entity->findDataModel(\"Plane\"): NULL;\n");
    written([&](FILE* file) { EXPECT_EQ(genUserDataBlocks13(pub, file, pub->entries[2], 2), 2); });
    EXPECT_EQ(pool(), (std::vector<std::string>{
                          "   // Car\n"
                          "   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(nb);\n"
                          "     value = intfc->getValue(12); // = Car.x\n"
                          "     if (GOTSTR(value)) attributes->add(qx_amb->_pOcar.XId, (char*)value, strlen(value)+1);;\n"
                          "     qx_amb->updateObject(1, 11, entity, attributes); // Car\n"
                          "     if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
                          "     delete attributes;\n"
                          "   }\n",
                          "   // Empty\n"
                          "   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(nb);\n"
                          "   }\n"}))
        << "a type no converter knows is still sent as text";
}

// The bodies of a two-item code-5 federation in the callers' function heads, with the runtime's
// names they call and a stand-in of the ambassador (not written yet), compiled with g++
// against OpenRTI's RTI 1.3 headers.
TEST_F(Fed13CodeTest, TheBodiesCompileAgainstTheRti13Headers)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    item(2, "Watch", 1, 0, {{"Aircraft", "HLAobjectRoot", 0, 21}, {"Speed", "Aircraft", 1, 22}, {"Alt", "Aircraft", 1, 23}});
    item(3, "Hear", 1, 1, {{"Fire", "HLAinteractionRoot", 2, 31}, {"Power", "Fire", 3, 32}});
    hla().buildSom();
    for (SomEntry* entry : hla().merged)
        entry->spy = 1;
    const std::string source =
        "#include <RTI.hh>\n#include <cstdio>\n#include <iostream>\n#include <qx_messages.h>\nusing namespace std;\n"
        "enum { RTC_Idle, RTC_Started, RTC_Paused };\n"
        "struct FedItems { void subscribe(int, int, void*); void focusOn(int, int, void*); };\n"
        "struct Networks { FedItems feditems; };\n"
        "struct Qx_RTC { int getSimMode(); Networks* networks; };\nextern Qx_RTC* qx_rtc;\n"
        "class VariableLengthData { public: VariableLengthData(char*); void setSize(int); };\n"
        "struct ObjInstDesc { RTI::ObjectHandle objectHandle; RTI::ObjectClassHandle objectClass; };\n"
        "class BrindlexAmbassador {\npublic:\n"
        "  ObjInstDesc* getDesc(RTI::ObjectHandle);\n"
        "  void _receiveInteraction(RTI::InteractionClassHandle, const RTI::ParameterHandleValuePairSet&, const char*);\n"
        "  void _reflectAttributeValues(RTI::ObjectHandle, const RTI::AttributeHandleValuePairSet&, const char*);\n"
        "  int requestUpdates();\n  RTI::RTIambassador _rtiAmbassador;\n" +
        handleRecords(hla(), {"RTI::ObjectClassHandle", "RTI::AttributeHandle", "RTI::InteractionClassHandle", "RTI::ParameterHandle"}) +
        "};\nextern BrindlexAmbassador* qx_amb;\n\n"
        "void BrindlexAmbassador::_receiveInteraction(\n"
        "         RTI::InteractionClassHandle theInteraction,\n"
        "         const RTI::ParameterHandleValuePairSet& theParameters,\n"
        "         const char* theTag)\n{\n" +
        body(genReceiveInteraction13) + "}\n\nvoid BrindlexAmbassador::_reflectAttributeValues(\n"
        "       RTI::ObjectHandle theObject,\n"
        "       const RTI::AttributeHandleValuePairSet& theAttributes,\n"
        "       const char* theTag)\n{\n" +
        body(genReflectAttributes13) + "}\n\nint BrindlexAmbassador::requestUpdates()\n{\n" + body(genRequestUpdates13) +
        "   return 1;\n}\n";
    TempDir dir;
    std::string log;
    EXPECT_EQ(compileFederateText(dir, "bodies13.cpp", source, 5, log, "-fsyntax-only", {"-Werror=format"}), 0)
        << log << source;
}

} // namespace
