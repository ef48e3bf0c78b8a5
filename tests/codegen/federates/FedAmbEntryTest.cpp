// The entry points, the constructor and the sending members of the ambassadors of codes 1, 2, 4
// and 7: their text over the manager's settings, and a 1.3 federate built from the generated
// header and functions running them against the recording fake RTI.

#include <filesystem>

#include "FedCodeFixture.h"
#include "FederateCompile.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"

namespace {

using Writer = void (*)(const FedWords&, FedList&, FILE*);

// Finds the part anywhere in the text, so a part of several lines also fixes their order and that
// nothing comes between them. Absence checks are only worth something on a text already known to
// be non-empty.
bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The text from the head, which opens its line after a separator, to the next separator.
std::string function(const std::string& text, const std::string& head)
{
    // Separators come in two spellings, with and without a space before the line end. The head has
    // to follow one directly, so a call or a declaration of the same function elsewhere in the
    // text is passed over.
    size_t start = text.find("//**********************************\n" + head);
    if (start == std::string::npos)
        start = text.find("//********************************** \n" + head);
    // Moves from the separator to the head. Without this step the search for the next separator
    // would find the one just matched and the result would be empty.
    if (start != std::string::npos)
        start = text.find(head, start);
    if (start == std::string::npos)
        return "";
    // Four stars are enough to match either spelling. The last function has no separator after it
    // and runs to the end of the text.
    const size_t end = text.find("//****", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

class FedAmbEntryTest : public FedCodeFixture {
protected:
    FedAmbEntryTest() : FedCodeFixture(2) {}

    std::string text(int code, Writer writer)
    {
        hla().rtiCode = code;
        return written([&](FILE* file) { writer(*fedWords(code), hla(), file); });
    }
    std::string entryPoints(int code = 2) { return text(code, writeEntryPoints); }
    std::string sending(int code = 2) { return text(code, writeSending); }
    // The settings as a new manager holds them.
    void defaults()
    {
        // The rows change one shared manager, so this brings back each setting that a row may have
        // touched. syncMaster is 1 while syncOn is 0, which by itself gives no RTC_Pausing case.
        // The lookahead 0.1f is written as 0.100000.
        FedList& m = hla();
        m.hlaDisabled = m.fedCall = m.timeConstrained = m.timeRegulating = m.trace = m.syncOn = 0;
        m.syncMaster = 1;
        m.lookahead = 0.1f;
        m.fixedHz = 1;
    }
};

// The calls after a successful connect, in their order. Init has them at this indent; the join at
// RTC_Starting is nested deeper, so its row spells out its own lines.
constexpr const char* kJoinSetUp = "      qx_amb->createRegions();\n"
                                   "      qx_amb->publishSubscribe();\n"
                                   "      qx_amb->registerObjects();\n"
                                   "      qx_amb->synchronize();\n"
                                   "      qx_amb->requestUpdates();\n";

TEST_F(FedAmbEntryTest, TheEntryPointsFollowTheManagersSettings)
{
    struct Row {
        const char* name;
        void (*set)(FedList&);
        const char* function;
        std::vector<std::string> lines;
        std::vector<std::string> absent;
    };
    // fedCall decides where the federate joins and leaves. With 0, Init connects and Exit
    // disconnects; with 1, State connects at RTC_Starting and disconnects before
    // BrindlexAmbassadorStop, so Exit just deletes the ambassador; with 2, none of the three
    // connects or disconnects. fixedHz is passed on as the second argument of _tick.reset, and a
    // disabled manager leaves the bodies of Init and Exit empty.
    const std::vector<Row> rows = {
        {"defaults", [](FedList&) {}, "void BrindlexAmbassadorInit()",
         {std::string("void BrindlexAmbassadorInit()\n{\n   if (!qx_amb) return;\n   puts(\"Joining Federation...\");\n"
                      "   if (!qx_amb->connect()) {\n      BrindlexAmbassadorExit();\n      puts(\"Cannot join!\");\n   } else {\n"
                      "      qx_amb->_tick.reset(qx_rtc->getHlaDef()? qx_rtc->getHlaDef()->getRate(): 0, 1, true);\n"
                      "      qx_amb->_busy = true;\n") +
              kJoinSetUp + "      qx_amb->_busy = false;\n   }\n}\n"},
         {}},
        {"defaults", [](FedList&) {}, "void BrindlexAmbassadorReset()",
         {"   qx_amb->registerLateInstances();\n   qx_amb->registerLateObjects();\n   // Time Management part\n",
          "   qx_amb->_lookahead = 0.100000;\n   qx_amb->_bIsTimeGranted = true;\n   if (qx_amb->_enabled) {\n   }\n}\n"},
         {}},
        {"defaults", [](FedList&) {}, "void BrindlexAmbassadorState(int state)",
         {"      case RTC_Starting:\n         break;\n      case RTC_Resuming:\n"},
         {"RTC_Pausing", "Joining", "Leaving"}},
        {"fixed Hz off", [](FedList& m) { m.fixedHz = 0; }, "void BrindlexAmbassadorInit()",
         {"getRate(): 0, 0, true);\n"}, {}},
        {"constrained, regulating, trace", [](FedList& m) { m.timeConstrained = m.timeRegulating = m.trace = 1; },
         "void BrindlexAmbassadorReset()",
         {"   if (qx_amb->_enabled) {\n"
          "      if (!qx_amb->_timeConstrained) qx_amb->setTimeConstrained(true);\n"
          "      puts(\"Requesting to be Time Constrained...\");\n"
          "      if (!qx_amb->_timeRegulating) qx_amb->setTimeRegulation(true);\n"
          "      puts(\"Requesting to be Time Regulating...\");\n   }\n"},
         {}},
        {"constrained without trace", [](FedList& m) { m.timeConstrained = 1; }, "void BrindlexAmbassadorReset()",
         {"      if (!qx_amb->_timeConstrained) qx_amb->setTimeConstrained(true);\n   }\n"}, {"puts", "Regulation"}},
        {"disabled", [](FedList& m) { m.hlaDisabled = 1; }, "void BrindlexAmbassadorInit()",
         {"void BrindlexAmbassadorInit()\n{\n}\n"}, {}},
        {"disabled", [](FedList& m) { m.hlaDisabled = 1; }, "void BrindlexAmbassadorExit()",
         {"void BrindlexAmbassadorExit()\n{\n}\n"}, {}},
        {"after start", [](FedList& m) { m.fedCall = 1; }, "void BrindlexAmbassadorInit()",
         {"void BrindlexAmbassadorInit()\n{\n   if (!qx_amb) return;\n}\n"}, {}},
        {"after start", [](FedList& m) { m.fedCall = 1; }, "void BrindlexAmbassadorState(int state)",
         {"      case RTC_Starting:\n         if (qx_amb) {\n            puts(\"Joining Federation...\");\n"
          "            if (!qx_amb->connect()) {\n",
          "               qx_amb->requestUpdates();\n            }\n"
          "         }\n         break;\n",
          "         puts(\"Leaving Federation...\");\n         if (qx_amb) qx_amb->disconnect();\n"
          "         BrindlexAmbassadorStop();\n"},
         {"_tick", "_busy", "BrindlexAmbassadorReset"}},
        {"after start", [](FedList& m) { m.fedCall = 1; }, "void BrindlexAmbassadorExit()",
         {"{\n   if (qx_amb) delete qx_amb;\n   puts(\"Federation left!\");\n   qx_amb = NULL;\n}\n"}, {"Leaving"}},
        {"before start", [](FedList&) {}, "void BrindlexAmbassadorExit()",
         {"{\n   if (!qx_amb) return;\n   puts(\"Leaving Federation...\");\n   qx_amb->disconnect();\n"
          "   if (qx_amb) delete qx_amb;\n"},
         {}},
        {"manual", [](FedList& m) { m.fedCall = 2; }, "void BrindlexAmbassadorState(int state)", {"BrindlexAmbassadorStop();"},
         {"connect", "Leaving"}},
        {"manual", [](FedList& m) { m.fedCall = 2; }, "void BrindlexAmbassadorInit()", {"{\n   if (!qx_amb) return;\n}\n"}, {}},
        {"manual", [](FedList& m) { m.fedCall = 2; }, "void BrindlexAmbassadorExit()", {"delete qx_amb;"},
         {"disconnect", "Leaving"}},
        {"master of the synchronisation", [](FedList& m) { m.syncOn = m.syncMaster = 1; },
         "void BrindlexAmbassadorState(int state)",
         {"      case RTC_Pausing:\n         // qx_amb->callForSyncPoint(\"_Pause\");\n         break;\n      case RTC_Resuming:\n"},
         {}},
        {"slave of the synchronisation", [](FedList& m) { m.syncOn = 1; m.syncMaster = 0; },
         "void BrindlexAmbassadorState(int state)", {}, {"RTC_Pausing"}},
    };
    for (const Row& row : rows) {
        defaults();
        row.set(hla());
        // The same lines are expected for every code, so these bodies must not depend on the
        // interface. No item exists here, which leaves out the lines that come from SOM classes.
        for (int code : {2, 7, 4, 1, 3}) {
            const std::string body = function(entryPoints(code), row.function);
            // An empty body would pass every absence check below, so the test stops here if the
            // function was not found.
            ASSERT_FALSE(body.empty()) << row.name << " " << code;
            for (const std::string& line : row.lines)
                EXPECT_TRUE(holds(body, line)) << row.name << " " << code << ": " << line << "\n" << body;
            for (const std::string& part : row.absent)
                EXPECT_FALSE(holds(body, part)) << row.name << " " << code << ": " << part << "\n" << body;
        }
    }
}

// The instances registered for the run's entities leave the federation with them.
TEST_F(FedAmbEntryTest, StoppingClearsTheSubscribedTablesAndReleasesThePublishedInstances)
{
    // Ship is published, Car is subscribed, Tower is subscribed but inactive, and Fire is an
    // interaction. Only Ship and Car should leave a line in the stopping case.
    item(1, "Pub", 0, 0, {{"Ship", "HLAobjectRoot", 0, 11}, {"Draft", "Ship", 1, 12}});
    FedRep* watch = item(2, "Watch", 1, 0,
                         {{"Car", "HLAobjectRoot", 0, 21}, {"Speed", "Car", 1, 22}, {"Tower", "HLAobjectRoot", 0, 23},
                          {"Range", "Tower", 1, 24}});
    watch->entries[2]->active = 0;
    item(3, "Hear", 1, 1, {{"Fire", "HLAinteractionRoot", 2, 31}, {"Power", "Fire", 3, 32}});
    hla().buildSom();
    const std::string state = function(entryPoints(), "void BrindlexAmbassadorState(int state)");
    // Subscribed tables are cleaned, which needs just the ambassador; published ones are released,
    // and that only while _joined is set, since it concerns instances registered with the
    // federation. Both steps come before BrindlexAmbassadorStop.
    EXPECT_TRUE(holds(state, "      case RTC_Stopping:\n         if (qx_amb) qx_amb->_sOcar.instances.clean();\n"
                             "         if (qx_amb && qx_amb->_joined) qx_amb->_pOship.instances.release();\n"
                             "         BrindlexAmbassadorStop();\n"))
        << state;
    // Member names have the class in lower case, as in _sOcar, so tower and fire would catch a
    // line for the inactive class or for the interaction.
    for (const char* part : {"_pOship.instances.clean", "tower", "fire"})
        EXPECT_FALSE(holds(state, part)) << part;
}

TEST_F(FedAmbEntryTest, TheStatePumpAndTheConstructorFollowTheInterface)
{
    struct Row {
        int code;
        const char* pump;
        const char* only;  // the member only this interface declares
    };
    // The pump is one step spelt in three ways: code 2 holds the RTI ambassador by value and calls
    // tick, codes 4 and 1 go through a pointer and call evokeMultipleCallbacks. The type caught
    // differs as well, and the times 0.1 and 0.2 stay the same.
    const std::vector<Row> rows = {
        {2, "try { qx_amb->_rtiAmbassador.tick(0.1, 0.2); }\n"
            "            catch (RTI::Exception& e) { qx_err << \"BrindlexAmbassadorState: \" << e._name",
         "   _regions(),\n"},
        {4, "try { qx_amb->_rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); }\n            catch (Exception& e)",
         "   _reserveOk(0),\n"},
        {1, "try { qx_amb->_rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2); }\n            catch (RTI::exception& e)",
         "   _reserveOk(0),\n"},
    };
    for (const Row& row : rows) {
        const std::string text = entryPoints(row.code);
        // RTC_Idle falls through to RTC_Paused, so callbacks are still served while the run stands
        // still, provided the ambassador exists and is enabled.
        EXPECT_TRUE(holds(text, std::string("      case RTC_Idle:\n      case RTC_Paused:\n"
                                            "         if (qx_amb && qx_amb->_enabled) {\n            ") +
                                    row.pump))
            << text;
        const std::string constructor = function(text, "BrindlexAmbassador::BrindlexAmbassador():");
        // The initialisers are checked as runs of adjacent lines because their order matters:
        // members are initialised in the order of their declaration, and a list in another order
        // draws a warning under -Wreorder.
        EXPECT_TRUE(holds(constructor, "BrindlexAmbassador::BrindlexAmbassador():\n   _lookahead(0.333),\n   _rtiTime(0.0),\n"
                                       "   _syncPointOk(-1),\n"))
            << constructor;
        for (const char* part : {"   _tkcpt(1),\n   _busy(0),\n   fed_id(0),\n   _hfed(0),\n   _bIsTimeGranted(true),\n",
                                 "   _fedname()\n{\n}\n", row.only})
            EXPECT_TRUE(holds(constructor, part)) << row.code << ": " << part << "\n" << constructor;
        EXPECT_EQ(holds(constructor, "_regions"), row.code == 2) << constructor;
    }
    // The order of the functions, each after its separator; Init's failed join calls Exit, declared first.
    const std::string text = entryPoints(2);
    EXPECT_EQ(text.rfind("void BrindlexAmbassadorExit();\n\n//**********************************\nvoid BrindlexAmbassadorInit()", 0), 0u);
    size_t at = 0;
    for (const char* head : {"void BrindlexAmbassadorInit()", "void BrindlexAmbassadorReset()", "void BrindlexAmbassadorStop()",
                             "void BrindlexAmbassadorReflect(int mode)", "void BrindlexAmbassadorState(int state)",
                             "void BrindlexAmbassadorExport(Qx_Entity* ent)", "void BrindlexAmbassadorExit()",
                             "BrindlexAmbassador::BrindlexAmbassador():"}) {
        const size_t found = text.find(std::string("//**********************************\n") + head, at);
        // Each search starts just behind the previous head, which is what enforces the order. The
        // assertion must come before the step: npos + 1 wraps to 0 and the next search would start
        // over from the beginning.
        ASSERT_NE(found, std::string::npos) << head;
        at = found + 1;
    }
}

// A publisher of Objects, one of Interactions with a disabled twin, a subscriber.
class FedAmbSendingTest : public FedAmbEntryTest {
protected:
    void SetUp() override
    {
        item(1, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"Speed", "Car", 1, 12}, {"Boat", "HLAobjectRoot", 0, 13},
                               {"Draft", "Boat", 1, 14}})
            ->entries[2]->active = 0;
        // Fire is made inactive on purpose, to show that sendInteraction writes it all the same.
        // Items 3 and 4 must give no case, one because it subscribes and the other because it is
        // disabled.
        fire = item(2, "Shots", 0, 1, {{"Fire", "HLAinteractionRoot", 2, 21}, {"Power", "Fire", 3, 22}});
        fire->entries[0]->active = 0;
        item(3, "Ears", 1, 1, {{"Radio", "HLAinteractionRoot", 2, 31}, {"Freq", "Radio", 3, 32}});
        item(4, "Off", 0, 1, {{"Horn", "HLAinteractionRoot", 2, 41}, {"Tone", "Horn", 3, 42}})->disabled = 1;
        hla().buildSom();
    }
    FedRep* fire = nullptr;
};

TEST_F(FedAmbSendingTest, OnlyEnabledPublishersGetACaseAndEachFunctionItsKindOfClass)
{
    for (int code : {2, 7, 4, 1, 3}) {
        const std::string text = sending(code);
        const std::string send = function(text, "void BrindlexAmbassador::sendInteraction(");
        const std::string update = function(text, "void BrindlexAmbassador::updateObject(");
        // Each enabled publisher gets its case in both functions, and the function of the other
        // kind leaves it empty: Cars has an empty case in sendInteraction, Shots one in
        // updateObject.
        for (const std::string* body : {&send, &update}) {
            EXPECT_TRUE(holds(*body, "    case(1) : { // Cars\n")) << code;
            EXPECT_TRUE(holds(*body, "    case(2) : { // Shots\n")) << code;
            for (const char* part : {"case(3)", "case(4)", "Radio", "Horn"})
                EXPECT_FALSE(holds(*body, part)) << code << ": " << part;
        }
        // The interaction is sent though not activated; the objects only when activated.
        EXPECT_TRUE(holds(send, "    case(1) : { // Cars\n    } break;\n")) << code << send;
        EXPECT_TRUE(holds(send, "    case(2) : { // Shots\n      if (pid == 21) { // HLAinteractionRoot::Fire\n")) << send;
        EXPECT_TRUE(holds(update, "    case(1) : { // Cars\n      if (pid == 11) { // HLAobjectRoot::Car\n")) << update;
        EXPECT_FALSE(holds(update, "pid == 13")) << update;
        EXPECT_TRUE(holds(update, "    case(2) : { // Shots\n    } break;\n")) << update;
        // An update needs a registered instance. The generated guard asks the table for its
        // current handle and returns with a message if it has none, before the update is sent.
        EXPECT_TRUE(holds(update, "        if (!_pOcar.instances.has(_pOcar.instances.getHandle())) "
                                  "{ printf(\"updateObject: no instance of Car to update\\n\"); return; }\n"))
            << update;
        // The default code: no region and no time.
        EXPECT_TRUE(holds(send, "   useRegion = false; \n   useTime   = false; \n")) << send;
        EXPECT_TRUE(holds(update, "   useTime = false; \n")) << update;
        EXPECT_FALSE(holds(text, "// Code for")) << text;
        EXPECT_EQ(holds(text, "constructTag(Qx_Entity* entity) const \n"), code != 2 && code != 7) << code;
    }
}

TEST_F(FedAmbSendingTest, EachInterfaceWritesItsOwnCallsAndTag)
{
    struct Row {
        int code;
        std::vector<std::string> lines;
    };
    // The text for code 2 takes the sets as pointers, and its region is a pointer that may be
    // null, in which case it clears useRegion and sends without one. Code 4 uses the sets without
    // a pointer and needs a tag object, an empty one or one made by constructTag.
    const std::vector<Row> rows = {
        {2,
         {"  int useRegion = 1; \n  int useTime   = 0; \n  RTI::Region* _userRegion = _regions[0];  \n"
          "  if (!_enabled || parameters->size()==0) return; // nothing to send! \n",
          "        RTIfedTime _userTime(qx_rtc->getCurrentRealTime()); \n   // parameters user code: \n",
          "        if (!_userRegion) useRegion = 0; \n",
          "           else { \n              _rtiAmbassador.sendInteraction(_pIfire.Id, *parameters, 0);\n",
          "              _rtiAmbassador.sendInteractionWithRegion(_pIfire.Id, *parameters, _userTime, 0, *_userRegion);\n",
          "        } catch (RTI::InvalidFederationTime) { \n\t\t     qx_err << \"sendInteraction: InvalidFederationTime: \" "
          "<< _userTime.getTime() << std::endl; \n",
          "              _rtiAmbassador.updateAttributeValues(_pOcar.instances.getHandle(), *attributes, 0);\n",
          "  if (!_enabled || attributes->size()==0) return; // nothing to update! \n"}},
        {4,
         {"  int useRegion = 1; \n  int useTime = 0; \n  if (!_enabled || parameters.size()==0) return;",
          "        LogicalTimeImpl _userTime(qx_rtc->getCurrentRealTime()); \n        VariableLengthData _userTag(0,0); \n",
          "              _rtiAmbassador->sendInteractionWithRegions(_pIfire.Id, parameters, _userRegion, _userTag, _userTime);\n",
          "        VariableLengthData _userTag = constructTag(entity); \n",
          "   return VariableLengthData(tag.c_str(), tagSize);\n} \n",
          "VariableLengthData BrindlexAmbassador::constructTag(Qx_Entity* entity) const \n{ \n"
          "   // Construct an unused tag, just based on the entity's ID \n"}},
        {1,
         {"        LogicalTimeDouble _userTime(qx_rtc->getCurrentRealTime()); \n        UserSuppliedTag _userTag(0,0); \n",
          "   return UserSuppliedTag(tag.c_str(), tagSize);\n} \n",
          "        } catch (RTI::InvalidLogicalTime) { \n\t\t     qx_err << \"InvalidLogicalTime: \" << _userTime.toString() "
          "<< std::endl;  \n"}},
    };
    hla().useRegions = 1;
    for (const Row& row : rows) {
        const std::string text = sending(row.code);
        for (const std::string& line : row.lines)
            EXPECT_TRUE(holds(text, line)) << row.code << ": " << line << "\n" << text;
        // The null check on the region belongs to the 1.3 text; the flag in the words says whether
        // the code is one of those.
        EXPECT_FALSE(holds(text, "if (!_userRegion)") && !fedWords(row.code)->hla13) << row.code;
    }
    hla().useRegions = 0;
    EXPECT_TRUE(holds(sending(2), "  int useRegion = 0; \n"));
}

TEST_F(FedAmbSendingTest, TheParametersCodeIsWrittenWithoutCommentsAndExpanded)
{
    // The code is set after SetUp built the merged list and still shows up, so no rebuild is
    // needed for a change to an entry's code. It has a comment line and a trailing comment; the
    // statement between them has to survive.
    fire->entries[0]->code[SomEntry::kCall].set("// mine\n   useTime = true; // timed\n", nullptr);
    const std::string send = function(sending(2), "void BrindlexAmbassador::sendInteraction(");
    EXPECT_TRUE(holds(send, "useTime = true;")) << send;
    EXPECT_FALSE(holds(send, "timed")) << send;
    EXPECT_FALSE(holds(send, "mine")) << send;
}

} // namespace

// What the interface source writes before the networks' passes.
constexpr const char* kInterfaceHead =
    "extern Qx_RTC* qx_rtc;\n"
    "extern void BrindlexAmbassadorInit(); \nextern void BrindlexAmbassadorExit(); \n"
    "extern void BrindlexAmbassadorReset(); \nextern void BrindlexAmbassadorState(int); \n"
    "extern void BrindlexAmbassadorReflect(int); \nextern void BrindlexAmbassadorExport(Qx_Entity*); \n";

// The generated header (passes 0, 92 and 1 after the engine's includes) and the ambassador's
// pointer and functions (passes 39 and 2) of a publisher and a subscriber.
class FedAmbEntryBuild : public FedAmbEntryTest {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests below can rely on
        // the RTI headers being there.
        if (rtiPrefix().empty())
            GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
        // Car is published by one item and subscribed by another, so the text has both _pOcar and
        // _sOcar and their functions must compile side by side.
        item(1, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"Speed", "Car", 1, 12}});
        item(2, "Shots", 0, 1, {{"Fire", "HLAinteractionRoot", 2, 21}, {"Power", "Fire", 3, 22}});
        item(3, "Watch", 1, 0, {{"Car", "HLAobjectRoot", 0, 31}, {"Speed", "Car", 1, 32}});
    }
    std::string pass(int number)
    {
        return written([&](FILE* file) { hla().genAmbassador(file, number); });
    }
    // The header and, after the interface source's head, the writers' text.
    std::string federate(int code, const std::string& functions)
    {
        // The code is stored before the first pass because the passes write for the interface that
        // the manager holds. Pass 0 then comes first, as it builds the merged list.
        hla().rtiCode = code;
        const std::string head = pass(0) +
                                 "#include <qx_scenarios.h>\n#include <qx_logics.h>\n#include <qx_knowledge.h>\n"
                                 "#include <qx_models.h>\n#include <qx_networks.h>\n#include <qx_rtc.h>\n"
                                 "#include <qx_patterns.h>\n";
        // The networks' class, which the networks glue of a whole tree declares.
        return head + pass(92) + pass(1) + kInterfaceHead + pass(39) + functions;
    }
};

TEST_F(FedAmbEntryBuild, TheFunctionsCompileAgainstEachInterface)
{
    for (int code : {2, 7, 4, 1, 3}) {
        TempDir dir;
        std::string log;
        const std::string text = federate(code, entryPoints(code) + sending(code));
        EXPECT_EQ(compileFederateText(dir, "federate.cpp", text, code, log), 0) << code << "\n" << log;
    }
}

// The ambassador's functions in the order of pass 2, with the user hooks of pass 3.
std::string ambassadorFunctions(FedList& manager, const FedWords& words)
{
    // The writers share one signature, so the order of the functions is simply the order of this
    // list; the user hooks take no words and are written last.
    return written([&](FILE* file) {
        for (Writer writer : {writeInstanceTable, writeEntryPoints, writeConnection, writePublishSubscribe, writeRegistration,
                              writeSynchronisation, writeSending, writeRegisterInstance, writeDescriptors,
                              writeRegisterLateInstances, writeCallbacks, writeTimeManagement, writeRuntime, writeDisconnect})
            writer(words, manager, file);
        writeUserHooks(manager, file);
    });
}

// Not built yet in the text: the subscriber's discovery and removal, stood in for by empty bodies.
constexpr const char* kFedItemStandIns =
    "Qx_Entity* FedS_Watch::discover(RTI::ObjectHandle const&, RTI::ObjectClassHandle const&, char*) { return NULL; }\n"
    "int FedS_Watch::remove(RTI::ObjectHandle const&) { return 0; }\n";

// A code-2 federate of the generated text with the driver federates/Entry13.cpp, linked with
// the recording fake RTI 1.3.
class FedAmbEntryRun : public FedAmbEntryBuild {
protected:
    std::string build(std::string& log)
    {
        // With no functions given, this is the header, the interface head and pass 39. It runs
        // first so that pass 0 has built the merged list when the functions are written below.
        const std::string header = federate(2, "");
        // The head doubles as the cutting mark: what stands before it goes into header.h, and the
        // head itself opens functions.inc.
        const size_t cut = header.find(kInterfaceHead);
        writeBytes(dir_.file("header.h"), header.substr(0, cut));
        writeBytes(dir_.file("functions.inc"), header.substr(cut) + ambassadorFunctions(hla(), *fedWords(2)) + kFedItemStandIns);
        const std::string program = dir_.file("entry13");
        const std::string tests = testPath("FEDERATE_TESTS");
        std::vector<std::string> args = {tests + "/federates/Entry13.cpp", tests + "/fake/FakeRti13.cpp", "-I", dir_.path()};
        for (const std::string& arg : federateIncludes(2))
            args.push_back(arg);
        args.insert(args.end(), {"-o", program});
        // Libraries come after the sources because the linker resolves symbols from left to right.
        for (const std::string& arg : fake13Libraries())
            args.push_back(arg);
        return gxx(dir_, args, log) == 0 ? program : std::string();
    }
    // The play with the fake's script: the program's status, output and the fake's record.
    struct Run {
        int status;
        std::string output;
        std::string record;
    };
    Run run(const std::string& program, const char* play, const std::string& script = "")
    {
        // Written on each run, even when empty, so a script from an earlier play does not carry
        // over. The record is removed for the same reason: a program that makes no RTI call may
        // leave no file, and that has to read as an empty record.
        writeBytes(dir_.file("script.txt"), script);
        const std::string record = dir_.file("record.txt");
        std::filesystem::remove(record);
        const std::string out = dir_.file("run.out");
        Run result;
        result.status = runProgram({program, play},
                                   {.output = out.c_str(),
                                    .errors = out.c_str(),
                                    .environment = {"BRX_FAKE_RTI_RECORD=" + record,
                                                    "BRX_FAKE_RTI_SCRIPT=" + dir_.file("script.txt")}},
                                   60);
        result.output = fileBytes(out);
        result.record = std::filesystem::exists(record) ? fileBytes(record) : std::string();
        return result;
    }

    // One directory for the whole test: the program is built once and each play overwrites the
    // script, the output and the record.
    TempDir dir_;
};

TEST_F(FedAmbEntryRun, TheEntryPointsDriveTheFederate)
{
    // The interaction asks for the region, which no region code made.
    static_cast<FedRep*>(hla().items[1])->entries[0]->code[SomEntry::kCall].set("   useRegion = 1;\n", nullptr);
    // Runs after the code is set. With useRegion = 1 and no region made, the generated null check
    // has to clear the flag, so the plain sendInteraction is what should reach the record.
    hla().buildSom();
    std::string log;
    const std::string program = build(log);
    ASSERT_FALSE(program.empty()) << log;

    const Run idle = run(program, "idle");
    EXPECT_EQ(idle.status, 0) << idle.output;
    EXPECT_TRUE(holds(idle.output, "enabled 0\n")) << idle.output;
    EXPECT_EQ(idle.record, "") << "no RTI call before the join";

    // The script refuses the join, so Init goes into its failure branch: it calls Exit, which
    // deletes the ambassador and sets the pointer to NULL, and then prints that it cannot join.
    // That is why the next line of output already reads ambassador 0.
    const Run refused = run(program, "refused", "refuseJoin\nrefuseJoin\nrefuseJoin\nrefuseJoin\nrefuseJoin\n");
    EXPECT_EQ(refused.status, 0) << refused.output;
    EXPECT_TRUE(holds(refused.output, "Cannot join!\nambassador 0\n")) << refused.output;
    // Every later entry point returns at its null check: Exit prints nothing when joining at Init.
    EXPECT_TRUE(holds(refused.output, "Cannot join!\nambassador 0\nambassador 0\n")) << refused.output;
    // Exit calls disconnect even after a failed join, and disconnect must not resign from a
    // federation it never joined.
    EXPECT_FALSE(holds(refused.record, "resign")) << refused.record;

    const Run send = run(program, "send");
    EXPECT_EQ(send.status, 0) << send.output;
    // One interaction of Fire (handle 3) with its two values, without region: the empty set and
    // the subscriber's id send nothing.
    ASSERT_TRUE(holds(send.record, "publishInteractionClass 3\n")) << send.record;
    // The space at the end keeps sendInteractionWithRegion from matching. The 20 characters taken
    // below are 15 for the name, two spaces, two digits and the line end.
    const size_t sent = send.record.find("sendInteraction ");
    EXPECT_EQ(send.record.substr(sent, 20), "sendInteraction 3 2\n") << send.record;
    EXPECT_EQ(send.record.find("sendInteraction ", sent + 1), std::string::npos) << send.record;
    // There is no instance of Car, so updateObject stops at its guard: the message is in the
    // output and the record has no update.
    EXPECT_FALSE(holds(send.record, "updateAttributeValues")) << send.record;
    EXPECT_TRUE(holds(send.output, "updateObject: no instance of Car to update\n")) << send.output;
    EXPECT_TRUE(holds(send.record, "resignFederationExecution")) << send.record;

    const Run reflect = run(program, "reflect");
    EXPECT_EQ(reflect.status, 0) << reflect.output;
    EXPECT_TRUE(holds(reflect.output, "inside 1\n")) << reflect.output;
    // Exit prints its last message before it sets the pointer to NULL, so the 0 that follows shows
    // that it ran to its last line.
    EXPECT_TRUE(holds(reflect.output, "Federation left!\nambassador at the end 0\n")) << reflect.output;
}

TEST_F(FedAmbEntryRun, TheMak1516TagHoldsTheWideTextOfTheEntity)
{
    const std::string tag = function(sending(4), "VariableLengthData BrindlexAmbassador::constructTag(");
    ASSERT_FALSE(tag.empty());
    const std::string generated = dir_.file("tag.inc");
    writeBytes(generated, tag);
    const std::string program = dir_.file("tag1516");
    // Of the generated text, just constructTag is compiled here. The escaped quotes make GENERATED
    // expand to a quoted path, and rpath lets the program find the RTI libraries at run time
    // without a setting in the environment.
    std::vector<std::string> args = {testPath("FEDERATE_TESTS") + "/federates/Tag1516.cpp", "-I", rtiPrefix() + "/include/rti1516",
                                     "-DGENERATED=\"" + generated + "\"", "-o", program, "-L", rtiLib(),
                                     "-Wl,-rpath," + rtiLib(), "-lrti1516", "-lfedtime1516"};
    std::string log;
    ASSERT_EQ(gxx(dir_, args, log), 0) << log;
    const Run tags = run(program, "");
    EXPECT_EQ(tags.status, 0) << tags.output;
    // With a wchar_t of 4 bytes, as g++ has on Linux, the two lines are 36 same and 24 same.
    // Multiplying by sizeof keeps the expectation right for another width.
    EXPECT_EQ(tags.output, std::to_string(9 * sizeof(wchar_t)) + " same\n" + std::to_string(6 * sizeof(wchar_t)) + " same\n");
}
