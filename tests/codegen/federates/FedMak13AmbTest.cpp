// The ambassador of RTI code 5: the passes it answers, the declarations of pass 1, the
// life-cycle functions of pass 2 under the federation settings, the FED path and the RTI names
// of a read FOM, and the whole federate text compiled with g++.

#include <functional>
#include <string>
#include <vector>

#include "FedCodeFixture.h"
#include "FederateCompile.h"
#include "tests/hla/FomFiles.h"
#include "codegen/GenShapes.h"
#include "codegen/federates/FedSomDecl.h"
#include "model/entities/EntRep.h"

namespace {

// Generates the passes of the RTI 5 ambassador as strings and looks for exact fragments in them. A
// test adds its items, sets their flags and runs buildSom before it asks for a pass. The settings
// on hla() are read when a pass is written, so they may change after buildSom, as the life-cycle
// rows do. The helper function() cuts one generated function out of pass 2, which keeps a match
// from coming from a neighbour. One test goes further and hands the joined passes to g++.
class FedMak13AmbTest : public FedCodeFixture {
protected:
    FedMak13AmbTest() : FedCodeFixture(5) { hla().setFomFile(""); }

    // written lends the lambda a FILE* and returns what was put there, so each call generates the
    // pass afresh from the present state of the list.
    std::string pass(int number)
    {
        return written([&](FILE* file) { hla().genMak13Amb(file, number); });
    }
    // A publisher of the objects Aircraft { Altitude, speed }.
    FedRep* aircraftPublisher()
    {
        // The two numbers after the name choose the direction and the content: 0, 0 publishes
        // objects, 1, 1 in fireSubscriber subscribes to interactions. Each row then gives name,
        // parent, kind and id, with kind 0 for an object class and 1 for an attribute.
        FedRep* pub = item(1, "Pub", 0, 0,
                           {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Altitude", "Aircraft", 1, 12}, {"speed", "Aircraft", 1, 13}});
        // Switched off here because the tests on plain items expect no tryWith_ function at all. A
        // test that wants the hook sets it back to 1 on the returned item.
        pub->allowRuntimeEntities = 0;
        return pub;
    }
    // A subscriber of the interaction Fire { Power }.
    FedRep* fireSubscriber()
    {
        // Kinds 2 and 3 are the interaction class and its parameter, the counterparts of 0 and 1
        // for objects. The parent name Fire ties Power to its class.
        FedRep* hear = item(2, "Hear", 1, 1, {{"Fire", "HLAinteractionRoot", 2, 21}, {"Power", "Fire", 3, 22}});
        hear->allowRuntimeEntities = 0;
        return hear;
    }
};

// The match is literal, so spaces before a line end in the generated text count: a generator
// change that drops one makes the check fail.
bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The generated function that starts with head, up to its closing line.
std::string function(const std::string& text, const std::string& head)
{
    // The first match wins, so head must be long enough to tell overloads apart. The two
    // registerObject functions are reached by "(Qx_FedItem*" and by "(char* cname".
    const size_t at = text.find(head);
    // An unknown head gives no text, so a positive check on the result fails instead of finding
    // its fragment elsewhere in the pass.
    if (at == std::string::npos)
        return "";
    // The closing line is a brace in the first column, a space and an empty line. Inner braces are
    // indented and do not match. The marker is 5 characters long, so end + 5 - at keeps it whole.
    // The tryWith_ functions close without that space, so their bodies are looked up in the full
    // text of the pass.
    const size_t end = text.find("\n} \n\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end + 5 - at);
}

TEST_F(FedMak13AmbTest, OnlyItsPassesWriteAndTheGlobalsAreThoseOfTheInterface)
{
    aircraftPublisher();
    hla().buildSom();
    // Number 41 is also asked of genAmbassador in the compile test, but genMak13Amb itself writes
    // nothing for it.
    for (int other : {0, 4, 41, 45, 92})
        EXPECT_EQ(pass(other), "") << other;
    EXPECT_EQ(pass(39), "BrindlexAmbassador* qx_amb = NULL;\n\n");
    // Pass 39 defines the pointer and pass 40 declares it extern, so the two texts can go into
    // different sources of one program without a second definition.
    EXPECT_EQ(pass(40), "#include \"usergui.h\"\n\nextern BrindlexAmbassador* qx_amb;\nstatic char sbuff[250]; \n\n");
    // Compared with a direct run of writeUserHooks on the same list, so the hook text may change
    // without touching this line.
    EXPECT_EQ(pass(3), written([&](FILE* file) { writeUserHooks(hla(), file); }));
}

TEST_F(FedMak13AmbTest, TheDeclarationsHoldARecordAndAMemberPerDeclaredClass)
{
    aircraftPublisher();
    FedRep* watch = item(3, "Watch", 1, 0,
                         {{"Tower", "HLAobjectRoot", 0, 31}, {"Range", "Tower", 1, 32}, {"Ship", "HLAobjectRoot", 0, 33},
                          {"Mast", "Ship", 1, 34}});
    // Entries keep the order of the rows above: index 0 is Tower, 1 is Range, 2 is Ship and 3 is
    // Mast.
    watch->entries[0]->active = 0;  // no record, member or line; its attribute keeps its line
    watch->allowRuntimeEntities = 0;
    FedRep* hear = fireSubscriber();
    hear->entries[0]->active = 0;  // an interaction keeps its record and member
    // Run after the items and their flags are complete. The test of the disabled item has to call
    // it a second time after it changes a flag.
    hla().buildSom();
    const std::string header = pass(1);

    EXPECT_TRUE(has(header, "typedef struct {\n   RTI::ObjectClassHandle Id; \n   RTI::AttributeHandle AltitudeId;\n"
                            "   RTI::AttributeHandle SpeedId;\n   BaseSom instances; \n} pOHandleAircraft;\n\n"))
        << header;
    // The member name puts the same two letters in front of the class in lower case: Aircraft
    // published as an object gives _pOaircraft.
    EXPECT_TRUE(has(header, "       pOHandleAircraft _pOaircraft;\n"));
    // The brackets have one place for p and one for s, so a published entry reads (p, ) and a
    // subscribed one ( ,s). The letter before the name is O for a class and A for an attribute.
    EXPECT_TRUE(has(header, "O HLAobjectRoot::Aircraft (p, )\n+++ A Aircraft::Altitude (p, )\n+++ A Aircraft::speed (p, )\n"));
    EXPECT_FALSE(has(header, "Tower (")) << "an object class not activated has no Som_def line";
    EXPECT_FALSE(has(header, "sOHandleTower"));
    EXPECT_FALSE(has(header, "_sOtower"));
    // Range is still active itself, so it stays in the list although its class Tower has no line,
    // record or member.
    EXPECT_TRUE(has(header, "+++ A Tower::Range ( ,s)\n"));
    EXPECT_TRUE(has(header, "} sOHandleShip;\n\n"));
    EXPECT_TRUE(has(header, "       sOHandleShip _sOship;\n"));
    EXPECT_TRUE(has(header, "} sIHandleFire;\n\n"));
    EXPECT_TRUE(has(header, "       sIHandleFire _sIfire;\n"));
    EXPECT_FALSE(has(header, "tryWith_")) << "no item allows run-time entities";
    // The destructor without a throw list, room for the whole federate name, and the value
    // holder left to the base ambassador's header, which defines it.
    EXPECT_TRUE(has(header, "      ~BrindlexAmbassador() { clean(); } \n\n"));
    EXPECT_FALSE(has(header, "throw("));
    EXPECT_TRUE(has(header, "       char _fedname[100]; \n"));
    EXPECT_FALSE(has(header, "class VariableLengthData"));
    // The grant callbacks override the base ambassador's.
    EXPECT_TRUE(has(header, "      void _timeAdvanceGrant(const RTI::FedTime&);\n"));
}

TEST_F(FedMak13AmbTest, AnItemAllowingRuntimeEntitiesDeclaresAHookPerRegistrableClass)
{
    FedRep* tanks = item(1, "Tanks", 0, 0,
                         {{"Tank", "HLAobjectRoot", 0, 11}, {"Speed", "Tank", 1, 12}, {"Truck", "HLAobjectRoot", 0, 13},
                          {"Load", "Truck", 1, 14}});
    FedRep* cars = item(2, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"Wheels", "Car", 1, 22}});
    tanks->allowRuntimeEntities = cars->allowRuntimeEntities = 1;
    cars->disabled = 1;  // a disabled item keeps its hook
    hla().buildSom();
    const std::string header = pass(1);
    // An item with one object class gets a hook named after the item, tryWith_Cars. With two
    // classes the class name is added, or the hooks of Tank and Truck would be the same function.
    // Cars comes before Tanks although it was added later, since items are listed by name.
    EXPECT_TRUE(has(header, "      // Based-entity FedItem register functions\n"
                            "      Qx_Entity* tryWith_Cars(Qx_Entity*);\n"
                            "      Qx_Entity* tryWith_Tanks_Tank(Qx_Entity*);\n"
                            "      Qx_Entity* tryWith_Tanks_Truck(Qx_Entity*);\n"))
        << header;
}

// One federation setting against the functions it shapes.
struct LifeCycleRow {
    // Printed in front of a failed fragment, because all rows run inside one test and the line of
    // the check does not tell them apart.
    const char* setting;
    // Called after the loop has put the defaults back, so a row states just what differs from
    // them.
    std::function<void(FedList&)> set;
    // Fragments that must occur somewhere in pass 2. They span several lines where the order of
    // the generated statements matters, such as the message before the disconnect.
    std::vector<std::string> present;
    // Fragments that must not occur anywhere in pass 2. This shows that a setting moves a call,
    // for example the connect from the init function to a later event, and does not merely add a
    // second one.
    std::vector<std::string> absent;
};

// The items and buildSom come once, before the loop. This works because reset leaves the built
// classes alone: the row that joins after the start still finds _pOaircraft in its text.
TEST_F(FedMak13AmbTest, TheSettingsShapeTheLifeCycle)
{
    // fedCall chooses who joins: 0 before the start, 1 after it, 2 leaves it to the user, so
    // neither connect nor disconnect is called by the entry points. The placement constants are
    // one higher than their index, hence kConnect - 1. For connect, a full replacement returns
    // what usrConnect answers, while an addition before goes on to the generated body unless
    // usrConnect answers 0. In both cases the test of _enabled stays first, so a second call does
    // not join twice.
    const std::vector<LifeCycleRow> rows = {
        {"join manually",
         [](FedList& h) { h.fedCall = 2; },
         {"//********************************** \nvoid BrindlexAmbassadorInit()\n{ \n   if (!qx_amb) return; \n} \n\n",
          "      case RTC_Starting: \n      break; \n",
          "void BrindlexAmbassadorExit()\n{ \n   if (qx_amb) delete qx_amb; \n   puts(\"Federation left!\"); \n   qx_amb = NULL; \n} \n\n"},
         {"qx_amb->disconnect()", "qx_amb->connect()"}},
        {"join before the start",
         [](FedList& h) { h.fedCall = 0; },
         {"   if (!qx_amb->connect()) {\n", "   if (!qx_amb) return; \n   puts(\"Leaving Federation...\"); \n   qx_amb->disconnect(); \n"},
         {"         if (qx_amb) qx_amb->disconnect(); \n"}},
        {"join after the start",
         [](FedList& h) { h.fedCall = 1; },
         // The engine makes the reset once the run's scenario exists; the stop releases the
         // run's instances.
         {"         if (qx_amb && !qx_amb->connect()) {\n", "            qx_amb->requestUpdates(); \n         } \n      break; \n",
          "         if (qx_amb && qx_amb->_joined) qx_amb->_pOaircraft.instances.release();\n"
          "         puts(\"Leaving Federation...\"); \n         if (qx_amb) qx_amb->disconnect(); \n"},
         {"   if (!qx_amb->connect()) {\n", "            BrindlexAmbassadorReset(); \n"}},
        {"connect fully replaced",
         [](FedList& h) { h.placements[FedList::kConnect - 1] = FedList::kFullReplace; },
         {"int BrindlexAmbassador::connect()\n{\n     if (_enabled) return 1;\n    return usrConnect();\n     return _joined;\n} \n\n"},
         {"createFederationExecution"}},
        {"connect added before",
         [](FedList& h) { h.placements[FedList::kConnect - 1] = FedList::kAddBefore; },
         {"     if (_enabled) return 1;\n    if (!usrConnect()) return 0;\n     std::cout << ", "     return _joined;\n} \n\n"},
         {"    return usrConnect();\n"}},
        {"regions added after",
         [](FedList& h) { h.placements[FedList::kRegions - 1] = FedList::kAddAfter; },
         {"int BrindlexAmbassador::createRegions()\n{\n    return usrCreateRegions();\n} \n\n"},
         {}},
        {"regions fully replaced",
         [](FedList& h) { h.placements[FedList::kRegions - 1] = FedList::kFullReplace; },
         {"int BrindlexAmbassador::createRegions()\n{\n    return usrCreateRegions();\n     return 1;\n} \n\n"},
         {}},
        {"synchronisation off",
         [](FedList& h) { h.syncOn = 0; },
         {"int BrindlexAmbassador::synchronize()\n{\n     return 1;\n} \n\n"},
         {"Manager.Federate", "case RTC_Pausing", "waitForSyncPoint(_syncPoints.getLast())"}},
        {"synchronisation on, master",
         [](FedList& h) {
             h.syncOn = h.syncMaster = 1;
             // The number becomes the limit of the wait: with 3 the generated loop runs while
             // _numberOfFederates is below 3.
             h.syncNumFed = 3;
             // The quotes must come out escaped, since the label is written into a string literal
             // of the generated source. Unescaped, the literal would end after Go.
             std::strcpy(h.syncLabel, "Go \"now\"");
         },
         {"_rtiAmbassador.getObjectClassHandle(\"Manager.Federate\")", "      case RTC_Pausing: ",
          "   while (_numberOfFederates < 3) { \n", "   if (!callForSyncPoint((char*)\"Go \\\"now\\\"\")) return 0; \n",
          "   if (!_synchronized) { \n      waitForSyncPoint(_syncPoints.getLast()); \n   } \n"},
         {}},
        {"runtime called manually",
         [](FedList& h) {
             // With rtmCall clear, runtime() shrinks to a return of 1, even though the federate is
             // time constrained.
             h.rtmCall = 0;
             h.timeConstrained = 1;
         },
         {"int BrindlexAmbassador::runtime()\n{ \n   return 1;\n} \n\n"},
         {}},
        {"runtime called automatically",
         [](FedList& h) {
             h.rtmCall = 1;
             h.timeConstrained = 1;
             // Both values have an exact binary form, so printing them with six decimals gives
             // 0.500000 and 1.250000 without a rounding difference.
             h.tickMin = 0.5f;
             h.tickMax = 1.25f;
         },
         {"          _rtiAmbassador.tick(0.500000, 1.250000);\n", "      if (_tick.canCycle()) _rtiAmbassador.tick(0.500000, 1.250000);\n"},
         {}},
        {"trace clear",
         [](FedList& h) {
             // The trace setting governs the messages alone: the call of setTimeConstrained is
             // still expected, while the printed texts must be gone.
             h.trace = 0;
             h.timeConstrained = h.timeRegulating = 1;
         },
         {"      if (!qx_amb->_timeConstrained) qx_amb->setTimeConstrained(true);\n"},
         {"printf(\"Time ", "Requesting to be"}},
        {"trace set",
         [](FedList& h) {
             h.trace = 1;
             h.timeConstrained = h.timeRegulating = 1;
         },
         {"   RTIfedTime time(theTime); \n   printf(\"Time Advance Granted to: %f\\n \", time.getTime()); \n",
          "      printf(\"Time Advance Request: %f\\n \", time.getTime()); \n", "      puts(\"Requesting to be Time Regulating...\");  \n"},
         {}},
    };
    aircraftPublisher();
    fireSubscriber();
    hla().buildSom();
    for (const LifeCycleRow& row : rows) {
        // Brings every row to one starting state, so no row depends on those before it. The order
        // matters: reset first, then the defaults and the federation name, and the row's own
        // settings last, or they would be overwritten.
        hla().reset();
        hla().fedCall = 0;
        hla().rtmCall = 1;
        hla().trace = 0;
        // The reference makes the loop write into the list itself. kIgnore is the state in which
        // no user function replaces or joins a generated body.
        for (int32_t& placement : hla().placements)
            placement = FedList::kIgnore;
        std::strcpy(hla().fomName, "Flight");
        row.set(hla());
        const std::string functions = pass(2);
        for (const std::string& part : row.present)
            EXPECT_TRUE(has(functions, part)) << row.setting << ": " << part << "\n" << functions;
        for (const std::string& part : row.absent)
            EXPECT_FALSE(has(functions, part)) << row.setting << ": " << part;
    }
}

TEST_F(FedMak13AmbTest, TheFunctionsComeInTheirOrder)
{
    aircraftPublisher();
    hla().buildSom();
    const std::string functions = pass(2);
    // Each head is cut where it becomes distinct. The class name stays on pair and del because
    // BaseSom has functions of its own in the same pass, which a bare "::pair(" could hit first.
    const char* order[] = {"void BaseSom::release()", "BaseSom::get(",
                           "void BrindlexAmbassadorInit()", "void BrindlexAmbassadorReset()", "void BrindlexAmbassadorStop()",
                           "void BrindlexAmbassadorReflect(", "void BrindlexAmbassadorState(", "void BrindlexAmbassadorExport(",
                           "void BrindlexAmbassadorExit()", "BrindlexAmbassador::BrindlexAmbassador()", "::makeUniq(",
                           "::clean()", "::connect()", "::createRegions()", "::publishSubscribe()",
                           "::registerObject(Qx_FedItem*", "::buildEntityName(", "::registerObject(char*", "::registerObjects()",
                           "::registerLateObjects()", "::exportEntity(", "::inform(", "::synchronize()",
                           "::requestUpdates()", "::callForSyncPoint(", "::waitForSyncPoint(",
                           "::_synchronizationPointRegistrationSucceeded(", "::_federationSynchronized(",
                           "::sendInteraction(", "::updateObject(", "::registerInstance(", "BrindlexAmbassador::pair(", "BrindlexAmbassador::del(",
                           "::getDesc(RTI", "::getDesc(char", "::retreiveData(", "::registerLateInstances()",
                           "::_receiveInteraction(", "::_reflectAttributeValues(", "::_discoverObjectInstance(",
                           "::_removeObjectInstance(", "::_attributesInScope(", "::_attributesOutOfScope(",
                           "::setTimeConstrained(", "::setTimeRegulation(", "::_timeRegulationEnabled(",
                           "::_timeConstrainedEnabled (", "::_timeAdvanceGrant(", "::timeAdvanceRequest(", "::runtime()",
                           "::disconnect()"};
    size_t last = 0;
    for (const char* head : order) {
        // The search starts at the beginning of the text each time, so it is the first occurrence
        // of a head that must lie behind the first occurrence of the one before.
        const size_t at = functions.find(head);
        // Stops the test at once: npos is the largest size_t, and kept as last it would make every
        // later comparison fail as well.
        ASSERT_NE(at, std::string::npos) << head;
        EXPECT_GT(at, last) << head;
        last = at;
    }
    // The published class's instances are released before the resign.
    EXPECT_TRUE(has(function(functions, "int BrindlexAmbassador::disconnect()"),
                    "   if (_enabled) { \n      _pOaircraft.instances.release();\n"
                    "      _rtiAmbassador.resignFederationExecution("));
}

TEST_F(FedMak13AmbTest, TheFederateNameIsAnArgumentOfABoundedFormat)
{
    aircraftPublisher();
    hla().buildSom();
    std::strcpy(hla().fomName, "Test \"A\"");
    // The percent sign is the point of this name. Inside a format string, %s would be taken as a
    // conversion and read an argument that is not there. As an argument of "%s-%ld" it is copied
    // as it stands.
    std::strcpy(hla().federateName, "Pilot 100%s");
    const std::string connect = function(pass(2), "int BrindlexAmbassador::connect()");
    // The buffer first holds the time in seconds and then the name. If the time is 1700000123, the
    // last three digits make fed_id 123 and the buffer ends as Pilot 100%s-123. Digits such as 045
    // give 45, as atoi drops the leading zero. Both writes are bounded by sizeof _fedname.
    EXPECT_TRUE(has(connect, "     snprintf(_fedname, sizeof _fedname, \"%ld\", (long) time(0)); \n"
                             "     fed_id = atoi(_fedname+strlen(_fedname)-3); \n"
                             "     snprintf(_fedname, sizeof _fedname, \"%s-%ld\", \"Pilot 100%s\", fed_id); \n"))
        << connect;
    // The federation name goes into string literals too, so its quotes are escaped in the message
    // and in the join call.
    EXPECT_TRUE(has(connect, "     std::cout << \"Create Federation Execution: Test \\\"A\\\"\" << endl;\n"));
    EXPECT_TRUE(has(connect, "        federateHandle = _rtiAmbassador.joinFederationExecution(\n"
                             "                           _fedname,\n                           \"Test \\\"A\\\"\",\n"));
    // Five tries, then a connect that failed stays disabled.
    EXPECT_TRUE(has(connect, "     const int max_try  = 5; \n"));
    EXPECT_TRUE(has(connect, "        std::cout << \"Giving up.\" << endl;  \n"));
    // _enabled has to be cleared before the return, because connect starts with a return of 1 when
    // it is set. Left set, the next call would report success without having joined.
    EXPECT_TRUE(has(connect, "        _enabled = 0; \n        qxPause(); \n        return 0; \n"));
}

TEST_F(FedMak13AmbTest, TheFedFileAndTheRtiNamesAreThoseOfTheFom)
{
    hla().setFomFile(fomFixture("portico_testfom.fed").c_str());
    // An assertion, since the checks below compare names that come from the file just read and
    // mean nothing without it.
    ASSERT_EQ(hla().readFed(), 1);
    std::strcpy(hla().fomName, "Portico-Test");
    // The item is asked for by the name with an underscore, while the class is called DDM-Test in
    // the generated calls. A hyphen cannot be part of a C++ name.
    ASSERT_NE(fomItem("Ddm", SomEntry::kInteractionClass, "DDM_Test", 1), nullptr);
    hla().buildSom();
    // Copied before the passes run, so that the later comparison shows whether writing them
    // altered the stored path.
    const std::string stored = hla().fomFile;

    // With this option the create call gets the file name alone, without its folders.
    hla().noPath = 1;
    const std::string functions = pass(2);
    EXPECT_TRUE(has(functions, "       _rtiAmbassador.createFederationExecution(\n"
                               "                           \"Portico-Test\",\n"
                               "                           \"portico_testfom.fed\");\n"))
        << functions;
    // The member and the lookup use different spellings: _sIddm_test is the C++ name, "DDM-Test"
    // the one the RTI knows. Asking with the C++ spelling would end in NameNotFound.
    EXPECT_TRUE(has(functions, "     try { _sIddm_test.Id = _rtiAmbassador.getInteractionClassHandle(\"DDM-Test\");\n"));
    EXPECT_TRUE(has(functions, "     } catch (RTI::NameNotFound&) { qx_err << L\"DDM-Test\" << L\": NameNotFound!\\n\";\n"));
    // The parameter lookup takes the Id of its class as second argument, so the class handle must
    // have been fetched before.
    EXPECT_TRUE(has(functions, "     try { _sIddm_test.Ddm_parameterId = _rtiAmbassador.getParameterHandle(\"ddm-parameter\", "
                               "_sIddm_test.Id);\n"));
    EXPECT_TRUE(has(functions, "     _rtiAmbassador.subscribeInteractionClass(_sIddm_test.Id);\n"));
    // The record of an interaction closes right after its parameters; it has no list of instances,
    // unlike that of an object class.
    EXPECT_TRUE(has(pass(1), "   RTI::ParameterHandle Ddm_parameterId;\n} sIHandleDdm_test;\n\n"));
    EXPECT_EQ(hla().fomFile, stored);

    // Without the option the whole path goes, with '/' separators, the setting unchanged.
    hla().noPath = 0;
    // In memory the path has single backslashes. Copied unchanged into a literal of the generated
    // source, they would start escape sequences, such as a tab for the \t before est.fed.
    std::strcpy(hla().fomFile, "C:\\Feds\\test.fed");
    EXPECT_TRUE(has(pass(2), "                           \"C:/Feds/test.fed\");\n"));
    EXPECT_STREQ(hla().fomFile, "C:\\Feds\\test.fed");
}

// What the database header declares before the federation glue, over the engine's headers.
constexpr const char* kHeaderPrologue = R"(#include "macros.h"
class Entity : public Qx_Entity { public: Entity(const char*, const char*); };
class Scenario : public Qx_Scenario { public: Scenario(); Qx_Entity* findCatalog(const char*); };
class Net;
)";
// The entry points the interface source declares before the glue.
constexpr const char* kEntryPoints =
    "extern void BrindlexAmbassadorInit(); \nextern void BrindlexAmbassadorExit(); \n"
    "extern void BrindlexAmbassadorReset(); \nextern void BrindlexAmbassadorState(int); \n"
    "extern void BrindlexAmbassadorReflect(int); \nextern void BrindlexAmbassadorExport(Qx_Entity*); \n";

// The glue's passes of a two-item database, the header's, the interface source's and the code
// source's (but the user interface's include of pass 40), compiled to one object.
TEST_F(FedMak13AmbTest, TheWholeFederateTextCompiles)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    // The publisher allows run-time entities here, so the hook functions and their calls are part
    // of what gets compiled.
    FedRep* pub = aircraftPublisher();
    pub->allowRuntimeEntities = 1;
    fireSubscriber();
    // Synchronisation, time management and trace are all on, so the optional bodies they bring
    // pass through the compiler too.
    hla().syncOn = hla().syncMaster = 1;
    hla().timeConstrained = hla().timeRegulating = hla().trace = 1;
    std::strcpy(hla().fomName, "Flight");
    std::strcpy(hla().federateName, "Pilot");
    std::string source = kHeaderPrologue;
    // The order is that of the real sources: the header passes 0 and 1 declare the ambassador,
    // then come the entry points, then the definitions. Pass 39 goes before pass 2, whose
    // functions use the pointer it defines.
    source += written([&](FILE* file) {
        for (int number : {0, 1})
            hla().genAmbassador(file, number);
        genText(file, kEntryPoints);
        for (int number : {39, 41, 2, 3})
            hla().genAmbassador(file, number);
    });
    TempDir dir;
    std::string log;
    // With -c the text is compiled but not linked, so functions that are declared without a body
    // are no error. A result of 0 means success; otherwise the log and the whole source are
    // printed.
    EXPECT_EQ(compileFederateText(dir, "intf.cpp", source, 5, log, "-c"), 0) << log << source;
}

// The instance functions of pass 2, in the order of the generated text.
std::string instanceFunctions(const std::string& functions)
{
    // The tryWith_ bodies are left out on purpose of the search: a disabled item still has its
    // hook, and its name there would spoil a check that the item is gone from the rest.
    return function(functions, "int BrindlexAmbassador::registerObject(Qx_FedItem*") +
           function(functions, "int BrindlexAmbassador::registerLateObjects()") +
           function(functions, "int BrindlexAmbassador::exportEntity(") +
           function(functions, "void BrindlexAmbassador::updateObject(") +
           function(functions, "void BrindlexAmbassador::registerInstance(") +
           function(functions, "void BrindlexAmbassador::_removeObjectInstance(");
}

TEST_F(FedMak13AmbTest, AnItemRegistersItsUsersOncePerClassTheLaterClassesUnderSuffixedNames)
{
    FedRep* tanks = item(1, "Tanks", 0, 0,
                         {{"Tank", "HLAobjectRoot", 0, 11}, {"Speed", "Tank", 1, 12}, {"Truck", "HLAobjectRoot", 0, 13},
                          {"Load", "Truck", 1, 14}});
    tanks->allowRuntimeEntities = 0;
    EntRep tiger;
    tiger.rename("Tiger", 0);
    EntRep panther;
    panther.rename("Panther", 0);
    // The profile shows up in front of the instance name: Panther with the profile Heavy is
    // registered as Heavy:Panther, Tiger without one as Tiger.
    panther.profile.set("Heavy");
    for (auto [id, entity] : {std::pair{41, &tiger}, std::pair{42, &panther}}) {
        // Each row ties an item to an entity by both id and pointer. The id is what the generated
        // findEntity call uses, while the names are those of the entity.
        auto* row = new EntUsedBy;
        row->entityId = id;
        row->entity = entity;
        tanks->users.addElem(row, MULTIPLE);
    }
    hla().buildSom();
    const std::string functions = pass(2);
    // The rows point to tiger and panther, which live on this function's stack, so the list is
    // emptied while both still exist. The generated text is already held in functions.
    tanks->users.clean(-1);

    // Each registered entity is handed to its item, which updates it.
    const auto late = [](const std::string& id, const std::string& cls, const std::string& name) {
        // The expected text finds the entity by id at run time and tests the result before
        // registering, so an entity that no longer exists is passed over.
        const std::string entity = "qx_rtc->scenario->findEntity(" + id + ")";
        return "   if (" + entity + " && registerObject((char*)\"" + cls + "\", (char*)\"" + name + "\", " + entity +
               ")) { \n      Qx_FedItem* fed = qx_rtc->networks->feditems.find(\"Tanks\"); \n      if (fed) fed->add(" +
               entity + "); \n   } \n";
    };
    // The classes form the outer loop and the users the inner one: both entities as Tank, then
    // both as Truck. The first class keeps the plain name and the second gets ~{1}, because an
    // object instance name must be unique within a federation. Tiger is thus registered as Tiger
    // and as Tiger~{1}.
    EXPECT_TRUE(has(function(functions, "int BrindlexAmbassador::registerLateObjects()"),
                    "   if (!qx_rtc->networks) return 0; \n" + late("41", "Tank", "Tiger") + late("42", "Tank", "Heavy:Panther") +
                        late("41", "Truck", "Tiger~{1}") + late("42", "Truck", "Heavy:Panther~{1}") + "   return 1;\n"))
        << functions;
    // An entity the item holds and an external one are not registered again; nothing before the join.
    const std::string byItem = function(functions, "int BrindlexAmbassador::registerObject(Qx_FedItem*");
    EXPECT_TRUE(has(byItem, "   if (ent->isExternal()) return 0; // cannot publish external entity; \n\n"));
    // The item's own list is asked first: has(ent) being true ends the condition before
    // registerObject is reached, which prevents a second registration.
    EXPECT_TRUE(has(byItem, "\tif (fed->isName(\"Tanks\")) { \n"
                            "      if (!fed->has(ent) && registerObject((char*)\"Truck\", buildEntityName(ent), ent, ptr)) { \n"));
    const std::string byName = function(functions, "int BrindlexAmbassador::registerObject(char* cname");
    EXPECT_TRUE(has(byName, "{\n   if (!_joined) return 0;\n   try {\n   if (SAMESTR(cname, \"Tank\")) { \n")) << byName;
    // pair stores the new handle together with the entity and the user pointer, and the rest of
    // the function works with the handle it returns.
    EXPECT_TRUE(has(byName, "      RTI::ObjectHandle theObject =_pOtank.instances.pair(_rtiAmbassador.registerObjectInstance(_pOtank.Id, oname), ent, ptr);\n"));
    // The pair answers the handle it keeps, never its own argument.
    const std::string pairing = function(functions, "RTI::ObjectHandle& BaseSom::pair(");
    // The function returns a reference, so it has to refer to the stored record, which outlives
    // the call.
    EXPECT_TRUE(has(pairing, "\treturn hp->hdl; \n"));
    EXPECT_FALSE(has(pairing, "return ohdl;"));
}

TEST_F(FedMak13AmbTest, PublishersSendTheirInteractionsAndOnlyRuntimeItemsExport)
{
    aircraftPublisher();
    fireSubscriber();
    FedRep* radio = item(3, "Radio", 0, 1, {{"Call", "HLAinteractionRoot", 2, 31}, {"Freq", "Call", 3, 32}});
    radio->entries[0]->code[SomEntry::kCall].set("// only a remark\n", nullptr);
    radio->allowRuntimeEntities = 0;
    hla().buildSom();
    const std::string functions = pass(2);
    const std::string send = function(functions, "void BrindlexAmbassador::sendInteraction(");
    // Items are listed by name: Hear, Pub, Radio.
    EXPECT_TRUE(has(send, "  switch(fid) {\n    case(1) : { // Pub\n    } break;\n    case(3) : { // Radio\n"
                          "      if (pid == 31) { // HLAinteractionRoot::Call\n"
                          "        RTIfedTime _userTime(qx_rtc->getCurrentRealTime()); \n   // parameters user code: \n"
                          "        try {\n           if (useRegion && useTime) { \n"))
        << send;
    EXPECT_TRUE(has(send, "              _rtiAmbassador.sendInteraction(_pIcall.Id, *parameters, 0);\n"));
    EXPECT_FALSE(has(send, "case(2)")) << "a subscriber sends nothing";
    EXPECT_FALSE(has(functions, "tryWith_"));
    // Without run-time items nothing stands between the guard and the return of 1. The guard
    // answers 0 during a discovery, during the start and for external entities.
    EXPECT_TRUE(has(functions, "int BrindlexAmbassador::exportEntity(Qx_Entity* entity)\n{\n"
                               "   if (_discovering || qx_rtc->isStarting() || entity->isExternal()) return 0;\n\n   return 1;\n} \n\n"));
    // The message is cut to the room of the event and always ended.
    EXPECT_TRUE(has(functions, "      strncpy(evt_dt.message.value, msg, MESSAGE_SIZE-1); \n"
                               "      evt_dt.message.value[MESSAGE_SIZE-1] = '\\0'; \n"));
}

TEST_F(FedMak13AmbTest, ADisabledItemKeepsItsHooksAndNothingElse)
{
    FedRep* pub = aircraftPublisher();
    pub->allowRuntimeEntities = 1;
    FedRep* off = item(2, "Off", 0, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"Wheels", "Car", 1, 22}});
    // Watch subscribes to the class that Off publishes, so Car stays in the generated text after
    // Off is disabled, through the subscriber's record _sOcar.
    FedRep* watch = item(3, "Watch", 1, 0, {{"Car", "HLAobjectRoot", 0, 31}, {"Wheels", "Car", 1, 32}});
    off->allowRuntimeEntities = 1;
    // User code for the hook is placed ahead of the closing return of the entity, so it can leave
    // early with NULL to refuse it.
    off->entries[0]->code[SomEntry::kRegister].set("   if (!entity) return NULL;\n", nullptr);
    watch->allowRuntimeEntities = 0;
    hla().buildSom();
    // Taken while the item is still enabled. It proves that the name Off does occur in these
    // functions, so that its absence later is due to the flag.
    const std::string enabled = instanceFunctions(pass(2));
    off->disabled = 1;
    // Built again so that the classes reflect the changed flag before the second pass is written.
    hla().buildSom();
    const std::string functions = pass(2);
    const std::string instances = instanceFunctions(functions);

    EXPECT_TRUE(has(enabled, "fed->isName(\"Off\")"));
    EXPECT_TRUE(has(enabled, "tryWith_Off(entity)"));
    EXPECT_TRUE(has(functions, "Qx_Entity* BrindlexAmbassador::tryWith_Off(Qx_Entity* entity)\n{\n   if (!entity) return NULL;\n"
                               "   return entity; \n}\n\n"));
    EXPECT_FALSE(has(instances, "Off")) << instances;
    // A FedItem looked up for an export may be missing: it is checked.
    EXPECT_TRUE(has(instances, "      Qx_FedItem* fed = qx_rtc->networks->feditems.find(\"Pub\"); \n      if (fed) fed->add(entity); \n"));
    // The subscriber discovers and removes its class.
    EXPECT_TRUE(has(instances, "   // Car Class\n   if (theObjectClass == _sOcar.Id) {\n"
                               "       FedS_Watch* fed_object = (FedS_Watch*) qx_rtc->networks->find(TT_FedItem, \"Watch\");\n"));
    EXPECT_TRUE(has(instances, "   else printf(\"Cannot remove Watch h(%d)\\n\", theObject);\n"));
}

} // namespace
