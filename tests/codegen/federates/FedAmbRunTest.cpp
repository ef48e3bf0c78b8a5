// publishSubscribe, runtime and the time members of the ambassadors of codes 1, 2, 3, 4 and 7: the
// text of each interface, its compilation against the interface's headers and the engine's,
// and a 1.3 federate running it against the recording fake RTI.

#include <clocale>
#include <filesystem>

#include "FedCodeFixture.h"
#include "FederateCompile.h"
#include "tests/hla/FomFiles.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedWords.h"

namespace {

using Writer = void (*)(const FedWords&, FedList&, FILE*);

// Plain substring test. An empty part is found at position 0, so it holds for any text.
bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Counts the places where part begins in text. The tests use it where the number of calls matters,
// since a plain find can't tell one call from two.
int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // The next search starts one character after the last hit, not after its end, so overlapping
    // hits count too: "aa" in "aaa" gives 2. When at + 1 reaches the end of the text, find returns
    // npos for a non-empty part and the loop ends.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class FedAmbRunTest : public FedCodeFixture {
protected:
    FedAmbRunTest() : FedCodeFixture(2) {}

    // Runs one writer for one interface and returns what it wrote as a string. Writer is a plain
    // function pointer, so the write functions are passed by name, and the string can be searched
    // or compared whole.
    std::string text(int code, Writer writer)
    {
        // The code goes into the shared manager as well as into fedWords, so that settings and
        // words speak of the same interface. It stays set after the call; a test that needs
        // another code gets it by the next call of text.
        hla().rtiCode = code;
        return written([&](FILE* file) { writer(*fedWords(code), hla(), file); });
    }
    // Sections count from 1 while the array counts from 0, hence the - 1. The reference lets a
    // test assign a placement directly, and the value holds for later texts until it is assigned
    // again.
    int& placement(FedList::Section section) { return hla().placements[section - 1]; }
    // The three members' text for the manager's settings.
    std::string runText(int code)
    {
        // The joined text has a fixed order, publishSubscribe, runtime, then the time members,
        // although C++ leaves open which of the three calls runs first. All three pass the same
        // code, so the rtiCode they set is the same either way.
        return text(code, writePublishSubscribe) + text(code, writeRuntime) + text(code, writeTimeManagement);
    }

    // A publisher of Aircraft { Speed, Fuel } and a subscriber of Fire { Power }.
    void twoClasses()
    {
        // In item, the third argument is 0 for a publisher and 1 for a subscriber, the fourth 0
        // for objects and 1 for interactions. An entry row holds the name, the class it belongs to
        // and its kind: 0 object class, 1 attribute, 2 interaction class, 3 parameter. Members
        // follow their class in the list.
        item(1, "Radar", 0, 0, {{"Aircraft", "", 0, 11}, {"Speed", "Aircraft", 1, 12}, {"Fuel", "Aircraft", 1, 13}});
        item(2, "Sirens", 1, 1, {{"Fire", "", 2, 21}, {"Power", "Fire", 3, 22}});
        // Builds the merged list that the tests index afterwards. Here its order is Aircraft 0,
        // Speed 1, Fuel 2, Fire 3, Power 4, so adding or moving an entry above shifts the indexes
        // used in the tests.
        hla().buildSom();
    }
};

// With syncOn the text looks up the federate class and its host attribute and notes success in
// _hfed; without it none of these names may appear. Both settings are tried for codes 1, 4 and 2.
TEST_F(FedAmbRunTest, TheFederateObjectIsSubscribedOnlyWithTheStartSynchronisation)
{
    struct Row {
        int code;
        std::vector<std::string> lookups;
    };
    // The short class name is tried first and the name with the object root in the catch, so the
    // text copes with an RTI that knows just one of them. The row of code 4 lists fewer lines than
    // the others; the common frame is checked for all three in the loop.
    const std::vector<Row> rows = {
        {1, {"      try { _CFed = _rtiAmbassador->getObjectClassHandle(L\"HLAmanager.HLAfederate\"); }\n"
             "      catch (...) { _CFed = _rtiAmbassador->getObjectClassHandle(L\"HLAobjectRoot.HLAmanager.HLAfederate\"); }\n",
             "      _FedHost = _rtiAmbassador->getAttributeHandle(_CFed, L\"HLAfederateHost\");\n",
             "      _subscribeAttributes.insert(_FedHost);\n"
             "      _rtiAmbassador->subscribeObjectClassAttributes(_CFed, _subscribeAttributes);\n"}},
        {4, {"      try { _CFed = _rtiAmbassador->getObjectClassHandle(L\"HLAmanager.HLAfederate\"); }\n",
             "      _FedHost = _rtiAmbassador->getAttributeHandle(_CFed, L\"HLAfederateHost\");\n"}},
        {2, {"      try { _CFed = _rtiAmbassador.getObjectClassHandle(\"Manager.Federate\"); }\n"
             "      catch (...) { _CFed = _rtiAmbassador.getObjectClassHandle(\"ObjectRoot.Manager.Federate\"); }\n",
             "      _FedHost = _rtiAmbassador.getAttributeHandle(\"FederateHost\", _CFed);\n",
             "      _subscribeAttributes = RTI::AttributeHandleSetFactory::create(1);\n"
             "      _subscribeAttributes->add(_FedHost);\n"
             "      _rtiAmbassador.subscribeObjectClassAttributes(_CFed, *_subscribeAttributes);\n"}},
    };
    twoClasses();
    for (const Row& row : rows) {
        hla().syncOn = 1;
        const std::string on = text(row.code, writePublishSubscribe);
        // _hfed is set to 1 before the try and put back to 0 in its catch, so a failed lookup
        // leaves it at 0 without another variable.
        EXPECT_NE(on.find("   _hfed = 1;\n   // PublishSubscribe the Federate Object\n   try {\n"), std::string::npos) << on;
        for (const std::string& line : row.lookups)
            EXPECT_NE(on.find(line), std::string::npos) << row.code << ": " << line << "\n" << on;
        // When the second name fails as well, the exception reaches this outer catch. The
        // subscription stands behind if (_hfed), so it is skipped and the handles that were never
        // fetched aren't used.
        EXPECT_NE(on.find("   } catch(...) {\n"
                          "      qx_err << \"Object Federate not found! Will not start-synchronize\" << std::endl;\n"
                          "      _hfed = 0; // failed!\n"
                          "   }\n"
                          "   if (_hfed) {\n"),
                  std::string::npos)
            << on;

        // The same loop pass switches the setting off again, which shows that the text depends on
        // syncOn alone and not on something the first call left in the manager.
        hla().syncOn = 0;
        const std::string off = text(row.code, writePublishSubscribe);
        for (const char* member : {"_hfed", "_CFed", "_FedHost"})
            EXPECT_EQ(off.find(member), std::string::npos) << row.code << ": " << member;
    }
}

// A whole-text comparison, so a change of spacing, order or message in the 1.3 writer shows up
// here first. The other tests mostly search for parts.
TEST_F(FedAmbRunTest, The13TextFetchesTheHandlesOfTheTakingPartClassesAndPublishesAndSubscribesThem)
{
    twoClasses();
    hla().merged[1]->subscribed = 1;  // Speed both ways
    // The flags of members and class act separately. Speed is subscribed, so its handle is added
    // to both sets, but the class Aircraft is not, so publishObjectClass is the one call made with
    // a set. Both sets are created for 2 handles, the attribute count of Aircraft, though one of
    // them receives a single handle. They come from the factory as pointers, which is why the text
    // deletes them after the class.
    EXPECT_EQ(text(2, writePublishSubscribe),
              "//**********************************\n"
              "int BrindlexAmbassador::publishSubscribe()\n"
              "{\n"
              "   RTI::AttributeHandleSet* _publishAttributes;\n"
              "   RTI::AttributeHandleSet* _subscribeAttributes;\n"
              "   _publishAttributes = RTI::AttributeHandleSetFactory::create(2);\n"
              "   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(2);\n"
              "   // Publish Object Radar\n"
              "   try { _pOaircraft.Id = _rtiAmbassador.getObjectClassHandle(\"Aircraft\"); }\n"
              "   catch (RTI::NameNotFound) { qx_err << \"Aircraft: NameNotFound!\\n\"; }\n"
              "   catch (RTI::Exception& e) { qx_err << e._name << \": \" << (e._reason ? e._reason : \"\") << std::endl; }\n"
              "   try { _pOaircraft.SpeedId = _rtiAmbassador.getAttributeHandle(\"Speed\", _pOaircraft.Id); }\n"
              "   catch (RTI::NameNotFound) { qx_err << \"Speed: NameNotFound!\\n\"; }\n"
              "   catch (RTI::Exception& e) { qx_err << e._name << \": \" << (e._reason ? e._reason : \"\") << std::endl; }\n"
              "   _subscribeAttributes->add(_pOaircraft.SpeedId);\n"
              "   _publishAttributes->add(_pOaircraft.SpeedId);\n"
              "   try { _pOaircraft.FuelId = _rtiAmbassador.getAttributeHandle(\"Fuel\", _pOaircraft.Id); }\n"
              "   catch (RTI::NameNotFound) { qx_err << \"Fuel: NameNotFound!\\n\"; }\n"
              "   catch (RTI::Exception& e) { qx_err << e._name << \": \" << (e._reason ? e._reason : \"\") << std::endl; }\n"
              "   _publishAttributes->add(_pOaircraft.FuelId);\n"
              "   _rtiAmbassador.publishObjectClass(_pOaircraft.Id, *_publishAttributes);\n"
              "   _rtiAmbassador.tick(0.1, 0.2);\n"
              "   delete _publishAttributes;\n"
              "   delete _subscribeAttributes;\n"
              "   // Subscribe Interaction Sirens\n"
              "   try { _sIfire.Id = _rtiAmbassador.getInteractionClassHandle(\"Fire\"); }\n"
              "   catch (RTI::NameNotFound) { qx_err << \"Fire: NameNotFound!\\n\"; }\n"
              "   catch (RTI::Exception& e) { qx_err << e._name << \": \" << (e._reason ? e._reason : \"\") << std::endl; }\n"
              "   try { _sIfire.PowerId = _rtiAmbassador.getParameterHandle(\"Power\", _sIfire.Id); }\n"
              "   catch (RTI::NameNotFound) { qx_err << \"Power: NameNotFound!\\n\"; }\n"
              "   catch (RTI::Exception& e) { qx_err << e._name << \": \" << (e._reason ? e._reason : \"\") << std::endl; }\n"
              "   _rtiAmbassador.subscribeInteractionClass(_sIfire.Id);\n"
              "   _rtiAmbassador.tick(0.1, 0.2);\n"
              "   _rtiAmbassador.enableAsynchronousDelivery();\n"  // on by default
              "   return 1;\n"
              "}\n\n");
}

TEST_F(FedAmbRunTest, TheWalkWritesABlockForEachTakingPartClassFollowedByAMember)
{
    // One variation of a small class list: the entries, a change to the built list or the
    // settings, the parts the text must hold in that order, and the parts it must not hold. The
    // field what names the row in failure messages.
    struct Row {
        const char* what;
        int code;
        std::vector<EntryRow> objects;     // of a subscriber
        std::function<void(FedList&)> change;
        std::vector<std::string> present;  // in this order
        std::vector<std::string> absent;
    };
    // For rows whose point lies in the entries alone; every row needs a callable change, because
    // calling an empty std::function throws.
    auto none = [](FedList&) {};
    // The list is flat, so a class is written only if a member entry comes right after it: Car
    // followed by Truck, or Car as the last entry, gives no block. An inactive class takes its
    // members with it, even an active Wheels, and no pump is written. An inactive member merely
    // loses its own lines: the class with Wheels switched off is still looked up and subscribed
    // with an empty set, and with Doors off the factory is still asked for 3 handles while two are
    // added.
    const std::vector<Row> rows = {
        {"a class without members after it", 2,
         {{"Car", "", 0, 1}, {"Truck", "", 0, 2}, {"Load", "Truck", 1, 3}}, none,
         {"getObjectClassHandle(\"Truck\")"}, {"\"Car\""}},
        {"a class neither activated nor spied", 2,
         {{"Car", "", 0, 1}, {"Wheels", "Car", 1, 2}},
         [](FedList& m) { m.merged[0]->active = 0; }, {"   return 1;\n"}, {"Car", "Wheels", "tick"}},
        {"a class that is the last entry", 4,
         {{"Truck", "", 0, 2}, {"Load", "Truck", 1, 3}, {"Car", "", 0, 1}}, none,
         {"getObjectClassHandle(L\"Truck\")"}, {"\"Car\""}},
        {"a class without taking-part members", 1,
         {{"Car", "", 0, 1}, {"Wheels", "Car", 1, 2}},
         [](FedList& m) { m.merged[1]->active = 0; },
         {"   _publishAttributes.clear();\n   _subscribeAttributes.clear();\n   // Subscribe Object Watch\n",
          "_sOcar.Id = _rtiAmbassador->getObjectClassHandle(L\"Car\")",
          "   _rtiAmbassador->subscribeObjectClassAttributes(_sOcar.Id, _subscribeAttributes);\n"
          "   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2);\n"},
         {"Wheels", "insert"}},
        {"every attribute counted by the set factory", 2,
         {{"Car", "", 0, 1}, {"Wheels", "Car", 1, 2}, {"Doors", "Car", 1, 3}, {"Seats", "Car", 1, 4}},
         [](FedList& m) { m.merged[2]->active = 0; },
         {"_publishAttributes = RTI::AttributeHandleSetFactory::create(3);\n",
          "_subscribeAttributes = RTI::AttributeHandleSetFactory::create(3);\n", "WheelsId", "SeatsId"},
         {"DoorsId"}},
        {"both flags: p, the subscription first", 4,
         {{"Car", "", 0, 1}, {"Wheels", "Car", 1, 2}},
         [](FedList& m) { m.merged[0]->published = m.merged[1]->published = 1; },
         {"   // Publish Object Watch\n", "   _subscribeAttributes.insert(_pOcar.WheelsId);\n",
          "   _publishAttributes.insert(_pOcar.WheelsId);\n",
          "   _rtiAmbassador->subscribeObjectClassAttributes(_pOcar.Id, _subscribeAttributes);\n",
          "   _rtiAmbassador->publishObjectClassAttributes(_pOcar.Id, _publishAttributes);\n"},
         {"_sOcar"}},
        {"1516 regions", 4,
         {{"Car", "", 0, 1}, {"Wheels", "Car", 1, 2}},
         [](FedList& m) { m.useRegions = 1; },
         {"   _rtiAmbassador->subscribeObjectClassAttributesWithRegions(_sOcar.Id, _regionHandleSet);\n"},
         {"subscribeObjectClassAttributes("}},
        {"1.3 regions: the first region when made", 2,
         {{"Car", "", 0, 1}, {"Wheels", "Car", 1, 2}},
         [](FedList& m) { m.useRegions = 1; },
         {"   if (_regions[0]) _rtiAmbassador.subscribeObjectClassAttributesWithRegion(_sOcar.Id, *_regions[0], "
          "*_subscribeAttributes);\n"
          "   else _rtiAmbassador.subscribeObjectClassAttributes(_sOcar.Id, *_subscribeAttributes);\n"},
         {}},
        {"1.3 asynchronous delivery", 2,
         {{"Car", "", 0, 1}, {"Wheels", "Car", 1, 2}},
         [](FedList& m) { m.asynchronous = 1; },
         {"   _rtiAmbassador.enableAsynchronousDelivery();\n   return 1;\n}\n"}, {}},
        {"no asynchronous delivery in Pitch RTI 1516", 1,
         {{"Car", "", 0, 1}, {"Wheels", "Car", 1, 2}},
         [](FedList& m) { m.asynchronous = 1; }, {"return 1;"}, {"Asynchronous"}},
        {"no asynchronous delivery in Mak RTI 1516", 4,
         {{"Car", "", 0, 1}, {"Wheels", "Car", 1, 2}},
         [](FedList& m) { m.asynchronous = 1; }, {"return 1;"}, {"Asynchronous"}},
    };
    // All rows share the one manager of the fixture, so every pass has to bring it back to a known
    // state before it adds its entries.
    for (const Row& row : rows) {
        hla().clear();
        // asynchronous is on by default and useRegions may be left on by an earlier row. With both
        // at 0, a region or delivery call in the text can come only from the row's own change.
        hla().useRegions = hla().asynchronous = 0;
        item(1, "Watch", 1, 0, row.objects);
        hla().buildSom();
        // Has to run after buildSom, because the changes reach into merged, which is filled there.
        row.change(hla());
        const std::string body = text(row.code, writePublishSubscribe);
        // Marks where the next search begins, so the parts must follow one another. In the row
        // with both flags, a publication written before the subscription would make the later part
        // unfound.
        size_t from = 0;
        for (const std::string& part : row.present) {
            const size_t at = body.find(part, from);
            EXPECT_NE(at, std::string::npos) << row.what << ": " << part << "\n" << body;
            // A missing part leaves the position where it was. The expectation above doesn't stop
            // the test, so the remaining parts are still looked for and one failure doesn't bring
            // the others down with it.
            from = at == std::string::npos ? from : at + part.size();
        }
        // Searched in the whole text, not from the last position. The search is case-sensitive, so
        // "Car" doesn't match the record name _sOcar, and "subscribeObjectClassAttributes(" with
        // its bracket doesn't match the longer name ending in WithRegions.
        for (const std::string& part : row.absent)
            EXPECT_EQ(body.find(part), std::string::npos) << row.what << ": " << part << "\n" << body;
    }
}

// The RTI is asked for the names the FOM file spells, which the entries keep in their
// identifier form: "DDM-Test" and "ddm-parameter" of the Portico test FOM.
TEST_F(FedAmbRunTest, TheRtiIsAskedForTheNamesOfTheFomFile)
{
    // The entries come from reading a file instead of from item, since only the reader meets names
    // that are not identifiers.
    hla().setFomFile(fomFixture("portico_testfom.fed").c_str());
    ASSERT_EQ(hla().readFed(), 1);
    // Proves that the entry really is kept as DDM_Test. Without this the absence check at the end
    // of the test could pass simply because no such form existed.
    ASSERT_NE(fomItem("Ddm", SomEntry::kInteractionClass, "DDM_Test", 1), nullptr);
    hla().buildSom();
    for (int code : {1, 2}) {
        const std::string pubSub = text(code, writePublishSubscribe);
        // Code 1 writes wide literals and code 2 narrow ones, so the prefix with its opening quote
        // is chosen per code: L"DDM-Test" against "DDM-Test".
        const char* quote = code == 1 ? "L\"" : "\"";
        EXPECT_TRUE(holds(pubSub, std::string("getInteractionClassHandle(") + quote + "DDM-Test\")")) << pubSub;
        EXPECT_TRUE(holds(pubSub, std::string(quote) + "ddm-parameter\"")) << pubSub;
        // The quotes belong to the search: the identifier form may appear in the text as part of a
        // C++ name, but not as a string given to the RTI. The part also matches inside a wide
        // literal.
        EXPECT_FALSE(holds(pubSub, "\"DDM_Test\"")) << pubSub;
    }
}

TEST_F(FedAmbRunTest, AnInteractionWithNeitherFlagGetsItsHandlesAndOnePump)
{
    item(1, "Sirens", 1, 1, {{"Fire", "", 2, 1}, {"Power", "Fire", 3, 2}});
    hla().buildSom();
    // The entry came in as a subscriber and was never a publisher, so clearing this flag leaves it
    // with neither. It still takes part, and its handles are still fetched.
    hla().merged[0]->subscribed = 0;
    const std::string body = text(4, writePublishSubscribe);
    EXPECT_NE(body.find("   try { _sIfire.PowerId = _rtiAmbassador->getParameterHandle(_sIfire.Id, L\"Power\"); }\n"
                        "   catch (NameNotFound) { qx_err << L\"Power: NameNotFound!\" << endl; }\n"
                        "   catch (Exception& e) { qx_err << e.what() << std::endl; }\n"
                        "   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2);\n   return 1;\n"),
              std::string::npos)
        << body;
    // The pump belongs to the class block and not to the subscribe or publish call, so it stays
    // when both calls are gone, and it comes once.
    EXPECT_EQ(occurrences(body, "evokeMultipleCallbacks"), 1);
    // The first letters are left off, so the search hits the call however its beginning is
    // written.
    EXPECT_EQ(body.find("scribeInteractionClass"), std::string::npos);
    EXPECT_EQ(body.find("publishInteractionClass"), std::string::npos);
}

// Goes through the four placements of a user hook. Before: a zero from the hook ends the method
// with 0. After: the hook's result becomes the method's result in place of return 1. Ignored: the
// hook isn't named at all. Full replacement: the hook's call is the whole work of the method.
TEST_F(FedAmbRunTest, TheHooksArePlacedInPublishSubscribeAndRuntime)
{
    struct Row {
        FedList::Section section;
        Writer writer;
        const char* hook;
    };
    // Both methods treat the hook alike apart from its name, so the first three placements share
    // one loop; full replacement differs in the declarations that remain and is compared as whole
    // texts below.
    for (const Row& row : {Row{FedList::kPubSub, writePublishSubscribe, "usrPublishSubscribe"},
                           Row{FedList::kRuntime, writeRuntime, "usrRuntime"}}) {
        const std::string call = std::string(row.hook) + "()";
        placement(row.section) = FedList::kAddBefore;
        std::string body = text(2, row.writer);
        EXPECT_NE(body.find("   if (!" + call + ") return 0;\n"), std::string::npos) << body;
        EXPECT_NE(body.find("   return 1;\n}\n"), std::string::npos) << body;
        placement(row.section) = FedList::kAddAfter;
        body = text(2, row.writer);
        EXPECT_NE(body.find("   return " + call + ";\n}\n"), std::string::npos) << body;
        // The fixed return must be gone, since it would otherwise stand beside the returned hook
        // call.
        EXPECT_EQ(body.find("return 1;"), std::string::npos) << body;
        placement(row.section) = FedList::kIgnore;
        EXPECT_EQ(text(2, row.writer).find(row.hook), std::string::npos);
    }
    // Switched on so that the replacement has something to drop: the lookup of the federate object
    // must vanish with the rest. The declarations of the two attribute sets stay.
    hla().syncOn = 1;
    placement(FedList::kPubSub) = FedList::kFullReplace;
    EXPECT_EQ(text(4, writePublishSubscribe), "//**********************************\n"
                                              "int BrindlexAmbassador::publishSubscribe()\n"
                                              "{\n"
                                              "   AttributeHandleSet _publishAttributes;\n"
                                              "   AttributeHandleSet _subscribeAttributes;\n"
                                              "   return usrPublishSubscribe();\n"
                                              "}\n\n");
    placement(FedList::kRuntime) = FedList::kFullReplace;
    // For the same reason as syncOn above: a constrained federate would get the block that follows
    // the RTI time, and neither that nor the wait for the synchronisation point may survive the
    // replacement.
    hla().timeConstrained = 1;
    EXPECT_EQ(text(2, writeRuntime), "//**********************************\n"
                                     "int BrindlexAmbassador::runtime()\n"
                                     "{\n"
                                     "   return usrRuntime();\n"
                                     "}\n\n");
}

// Settings build up from step to step in this test, so the order of the blocks matters: each one
// changes some flags and relies on the rest as they were left.
TEST_F(FedAmbRunTest, RuntimePumpsAtTheTickTimesAndFollowsTheTimeAsAsked)
{
    // The counter thins out the pump. With a speed factor of 3 and _tkcpt at 1, the calls raise it
    // to 2, 3 and 4; 4 exceeds 3, so the third call resets it to 1 and may pump, if
    // _tick.canCycle() agrees. The times are the manager's defaults, written with six decimals.
    EXPECT_EQ(text(4, writeRuntime), "//**********************************\n"
                                     "int BrindlexAmbassador::runtime()\n"
                                     "{\n"
                                     "   if (++_tkcpt > qx_rtc->getSimSpeedFactor()) {\n"
                                     "      _tkcpt = 1;\n"
                                     "      if (_tick.canCycle()) _rtiAmbassador->evokeMultipleCallbacks(0.001000, 0.010000);\n"
                                     "   }\n"
                                     "   return 1;\n"
                                     "}\n\n");
    EXPECT_NE(text(1, writeRuntime).find("_rtiAmbassador->evokeMultipleCallbacks(0.001000, 0.010000);"), std::string::npos);
    EXPECT_NE(text(2, writeRuntime).find("      if (_tick.canCycle()) _rtiAmbassador.tick(0.001000, 0.010000);\n"),
              std::string::npos);

    hla().syncOn = 1;
    // Turns off the pump and the following of the time together: timeConstrained is set on the
    // next line, yet the expected text has neither. The wait for the synchronisation point doesn't
    // depend on it and remains, after the hook.
    hla().rtmCall = 0;
    hla().timeConstrained = 1;
    placement(FedList::kRuntime) = FedList::kAddBefore;
    EXPECT_EQ(text(2, writeRuntime), "//**********************************\n"
                                     "int BrindlexAmbassador::runtime()\n"
                                     "{\n"
                                     "   if (!usrRuntime()) return 0;\n"
                                     "   if (!_synchronized) {\n"
                                     "      waitForSyncPoint(_syncPoints.getLast());\n"
                                     "   }\n"
                                     "   return 1;\n"
                                     "}\n\n");

    // A constrained Slave also waits for the point in the grant wait.
    hla().rtmCall = 1;
    hla().syncMaster = 0;
    placement(FedList::kRuntime) = FedList::kIgnore;
    // With _rtiTime at 10 and a lookahead of 0.5, the block is entered once the real time exceeds
    // 10.5. _rtiTime becomes 10.5, the request goes out if the last one was granted, and the loop
    // pumps until the grant arrives. The isStopping check lets the simulation end although no
    // grant comes. The ordinary pump follows in the same call.
    EXPECT_EQ(text(2, writeRuntime), "//**********************************\n"
                                     "int BrindlexAmbassador::runtime()\n"
                                     "{\n"
                                     "   if (!_synchronized) {\n"
                                     "      waitForSyncPoint(_syncPoints.getLast());\n"
                                     "   }\n"
                                     "   // time to synchronize with RTI time...\n"
                                     "   if (qx_rtc->getCurrentRealTime() > _rtiTime.getTime() +_lookahead.getTime()) {\n"
                                     "      _rtiTime += _lookahead;\n"
                                     "      if (_bIsTimeGranted) timeAdvanceRequest(_rtiTime);\n"
                                     "      while (!_bIsTimeGranted) {\n"
                                     "         if (qx_rtc->isStopping()) break;\n"
                                     "         //qxYield();\n"
                                     "         _rtiAmbassador.tick(0.001000, 0.010000);\n"
                                     "         if (!_synchronized) waitForSyncPoint(_syncPoints.getLast());\n"
                                     "      }\n"
                                     "   }\n"
                                     "   if (++_tkcpt > qx_rtc->getSimSpeedFactor()) {\n"
                                     "      _tkcpt = 1;\n"
                                     "      if (_tick.canCycle()) _rtiAmbassador.tick(0.001000, 0.010000);\n"
                                     "   }\n"
                                     "   return 1;\n"
                                     "}\n\n");
    hla().syncMaster = 1;
    // The master keeps the wait at the head of the method and has none inside the grant loop,
    // hence one occurrence against the two of the Slave.
    EXPECT_EQ(occurrences(text(2, writeRuntime), "waitForSyncPoint"), 1);

    // Only regulating: the step and the request, no grant wait.
    hla().syncOn = 0;
    // The constraint is what brings the grant loop, so it has to be off here for the regulating
    // federate's text to show without it.
    hla().timeConstrained = 0;
    hla().timeRegulating = 1;
    struct Row {
        int code;
        const char* step;
    };
    // The next time is worked out in a copy, so _rtiTime moves only when the real time has passed
    // it. With _rtiTime 2.0 and lookahead 0.5, a real time of 2.4 changes nothing, while 2.6 makes
    // _rtiTime 2.5 and requests it. Code 1 has to use increaseBy and isGreaterThan where codes 4
    // and 3 use operators.
    for (const Row& row : {Row{4, "   LogicalTimeImpl rtcTime(qx_rtc->getCurrentRealTime());\n"
                                  "   LogicalTimeImpl nextTime(_rtiTime);\n"
                                  "   nextTime += _lookahead;\n"
                                  "   if (rtcTime > nextTime) {\n"
                                  "      _rtiTime = nextTime;\n"},
                           Row{1, "   LogicalTimeDouble rtcTime(qx_rtc->getCurrentRealTime());\n"
                                  "   LogicalTimeDouble nextTime(_rtiTime);\n"
                                  "   nextTime.increaseBy(_lookahead);\n"
                                  "   if (rtcTime.isGreaterThan(nextTime)) {\n"
                                  "      _rtiTime = nextTime;\n"},
                           // The 1516-2010 federate's one time type, its double time.
                           Row{3, "   LogicalTimeDouble rtcTime(qx_rtc->getCurrentRealTime());\n"
                                  "   LogicalTimeDouble nextTime(_rtiTime);\n"
                                  "   nextTime += _lookahead;\n"
                                  "   if (rtcTime > nextTime) {\n"
                                  "      _rtiTime = nextTime;\n"}}) {
        const std::string body = text(row.code, writeRuntime);
        // The closing bracket right after the request is part of the search, so it also proves
        // that nothing follows the request inside the block.
        EXPECT_NE(body.find(std::string("   // time to synchronize with RTI time...\n") + row.step +
                            "      if (_bIsTimeGranted) timeAdvanceRequest(_rtiTime);\n   }\n"),
                  std::string::npos)
            << body;
        EXPECT_EQ(body.find("while"), std::string::npos) << body;
    }
    hla().timeConstrained = 1;
    // This is the pump inside the grant loop. It has no space after the comma, unlike the ordinary
    // pump, and the search relies on that to tell the two apart.
    for (int code : {4, 3})
        EXPECT_NE(text(code, writeRuntime).find("         _rtiAmbassador->evokeMultipleCallbacks(0.001000,0.010000);\n"),
                  std::string::npos)
            << code;
}

// The numbers end up in C++ source. With a decimal comma, tick(0,002500, ...) would be read as
// more arguments, so the writer must not follow the locale of the process.
TEST_F(FedAmbRunTest, TickTimesAreWrittenWithAFullStopInEveryLocale)
{
    // Called with a null locale, setlocale only asks for the current one. The name is copied into
    // a string because a later setlocale may overwrite the buffer it points to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means the locale isn't installed and nothing was changed, so the test can
    // leave without restoring anything.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // The float nearest to 0.0025 is slightly off, but six decimals round it to 0.002500. A value
    // with a fraction of its own also shows that the setting is read and not just the default.
    hla().tickMin = 0.0025f;
    const std::string body = text(2, writeRuntime);
    // The locale belongs to the whole process, so it is put back before the check, and later tests
    // don't run under the German one.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_NE(body.find("_rtiAmbassador.tick(0.002500, 0.010000);"), std::string::npos) << body;
}

// The 1.3 text serves as the reference: code 7 must give exactly the same, while code 1 is
// compared by its differences, such as bool in place of int parameters, setTo in place of
// assignment and qx_out in place of std::cout.
TEST_F(FedAmbRunTest, TheTimeMembersOfEachInterface)
{
    const std::string hla13 = text(2, writeTimeManagement);
    // After asking for regulation the text pumps until the callback has set _timeRegulating or the
    // simulation stops, and only then queries the federate time. The callback can arrive only
    // while the RTI is being pumped, so the flag would not change without the loop.
    for (const char* part : {"void BrindlexAmbassador::setTimeConstrained(int mode)\n",
                             "         std::cout << \"Enable time constrained\" << std::endl;\n",
                             "         std::cout << \"Enable time regulation...\" << std::endl;\n",
                             "         _rtiAmbassador.enableTimeRegulation(_rtiTime, _lookahead);\n",
                             "         while (!_timeRegulating && !qx_rtc->isStopping())\n            _rtiAmbassador.tick(0.1, 1);\n"
                             "         _rtiAmbassador.queryFederateTime(_rtiTime);\n         _rtiAmbassador.tick(0.1, 0.2);\n",
                             "         _rtiAmbassador.disableTimeConstrained();\n         _timeConstrained = false;\n",
                             "void BrindlexAmbassador::_timeConstrainedEnabled (const RTI::FedTime& theTime)\n"
                             "{\n   _rtiTime = theTime;\n   _timeConstrained = true;\n}\n"})
        EXPECT_NE(hla13.find(part), std::string::npos) << part << "\n" << hla13;
    EXPECT_EQ(text(7, writeTimeManagement), hla13);
    // 1.3: the grant before the request; 1516: the request first.
    EXPECT_LT(hla13.find("::_timeAdvanceGrant("), hla13.find("::timeAdvanceRequest("));
    const std::string pitch = text(1, writeTimeManagement);
    EXPECT_LT(pitch.find("::timeAdvanceRequest("), pitch.find("::_timeAdvanceGrant("));
    for (const char* part : {"void BrindlexAmbassador::setTimeRegulation(bool m_bRegulation)\n",
                             "         _rtiAmbassador->enableTimeRegulation(_lookahead);\n",
                             "      qx_out << _rtiTime.toString() << endl << endl;\n",
                             "   _rtiTime.setTo(theTime);\n   _timeRegulating = true;\n",
                             "   _bIsTimeGranted = true;\n   _rtiTime.setTo(theTime);\n",
                             "   } catch (RTI::exception& e) {\n      qx_err << e.what() << std::endl;\n"})
        EXPECT_NE(pitch.find(part), std::string::npos) << part << "\n" << pitch;
    EXPECT_EQ(pitch.find("std::cout"), std::string::npos);

    // Runs before trace is switched on below; with the lines the other way round the messages
    // would be in the text and the check would fail.
    for (int code : {1, 2, 4})
        EXPECT_EQ(text(code, writeTimeManagement).find("Time Advance Request: "), std::string::npos) << code;
    hla().trace = 1;
    EXPECT_NE(text(4, writeTimeManagement).find("      qx_out << L\"Time Advance Request: \" << time.toString() << endl;\n"),
              std::string::npos);
    EXPECT_NE(text(4, writeTimeManagement).find("   printf(\"Time Advance Granted to: %f\\n\", _rtiTime.getTime());\n"),
              std::string::npos);
    EXPECT_NE(text(1, writeTimeManagement).find("   qx_out << L\"Time Regulation Enabled at: \" << _rtiTime.toString() << endl;\n"),
              std::string::npos);
    // In the 1.3 text the time is first turned into an RTIfedTime, and the message prints the
    // getTime() of that one.
    EXPECT_NE(text(2, writeTimeManagement).find("      RTIfedTime requested(time);\n"
                                                "      printf(\"Time Advance Request: %f\\n \", requested.getTime());\n"),
              std::string::npos);
}

// The declarations the text needs, as the ambassador's declarations give them, of each
// interface; the Mak RTI's time headers are stood in for by the interface's float times.
struct CompileRow {
    int code;
    // What stands before the class: the includes, using directives and typedefs that let the
    // members and the text name their types without further help.
    const char* head;
    // The type names handed to handleRecords, which writes the records such as _pOaircraft as
    // members of the class.
    HandleTypes types;
    // Members whose types differ between interfaces that otherwise share a list; empty for the two
    // 1.3 rows.
    const char* members;
};

// Shared by codes 1, 3 and 4. The names are unqualified, and the using directive in each head
// decides which namespace they come from. The override on the callbacks makes the compilation fail
// if a signature no longer matches the header. _rtiTime and _lookahead are left to the rows, as
// their types vary.
constexpr const char* kIeeeMembers =
    "  int publishSubscribe();\n  int runtime();\n  int usrPublishSubscribe();\n  int usrRuntime();\n"
    "  int waitForSyncPoint(char*);\n"
    "  void _timeAdvanceGrant(const LogicalTime&) override;\n"
    "  void _timeRegulationEnabled(const LogicalTime&) override;\n"
    "  void _timeConstrainedEnabled(const LogicalTime&) override;\n"
    "  void timeAdvanceRequest(LogicalTime&);\n  void setTimeRegulation(bool);\n  void setTimeConstrained(bool);\n"
    "  int _tkcpt;\n  bool _hfed;\n  ObjectClassHandle _CFed;\n  AttributeHandle _FedHost;\n"
    "  bool _bIsTimeGranted;\n  bool _timeRegulating;\n  bool _timeConstrained;\n  int _synchronized;\n"
    "  FArray<char> _syncPoints;\n  RegionHandleSet _userRegion;\n"
    "  AttributeHandleSetRegionHandleSetPairVector _regionHandleSet;\n  Qx_CycleRate _tick;\n"
    "  std::unique_ptr<RTIambassador> _rtiAmbassador;\n";

// Here the names carry the RTI:: prefix, since the heads of codes 2 and 7 have no using directive.
// _rtiAmbassador is an object and not a pointer, which matches the dots in the 1.3 text, and the
// two times are included because both codes use RTIfedTime.
constexpr const char* k13Members =
    "  int publishSubscribe();\n  int runtime();\n  int usrPublishSubscribe();\n  int usrRuntime();\n"
    "  int waitForSyncPoint(char*);\n"
    "  void timeAdvanceRequest(RTI::FedTime&);\n  void setTimeConstrained(int);\n  void setTimeRegulation(int);\n"
    "  void _timeAdvanceGrant(const RTI::FedTime&) override;\n"
    "  void _timeRegulationEnabled(const RTI::FedTime& theTime) override;\n"
    "  void _timeConstrainedEnabled(const RTI::FedTime& theTime) override;\n"
    "  int _tkcpt;\n  bool _hfed;\n  RTI::ObjectClassHandle _CFed;\n  RTI::AttributeHandle _FedHost;\n"
    "  Qx_CycleRate _tick;\n  RTI::RTIambassador _rtiAmbassador;\n  RTIfedTime _lookahead;\n  RTIfedTime _rtiTime;\n"
    "  int _bIsTimeGranted;\n  bool _timeRegulating;\n  bool _timeConstrained;\n  int _synchronized;\n"
    "  FArray<char> _syncPoints;\n  RTI::Region* _regions[5];\n";

constexpr HandleTypes kIeeeTypes = {"ObjectClassHandle", "AttributeHandle", "InteractionClassHandle", "ParameterHandle"};
constexpr HandleTypes k13Types = {"RTI::ObjectClassHandle", "RTI::AttributeHandle", "RTI::InteractionClassHandle",
                                  "RTI::ParameterHandle"};

// Code 4's text speaks of LogicalTimeImpl, so its head maps that name to the 64-bit float time of
// the interface. The heads of codes 1 and 3 need no typedef, as their text names LogicalTimeDouble
// itself.
const std::vector<CompileRow> kCompileRows = {
    {4,
     "#include \"qx_rtc.h\"\n#include \"Hla1516/MakFederateAmbassador.h\"\n#include <RTI/HLAfloat64Interval.h>\n"
     "#include <RTI/HLAfloat64Time.h>\n#include <iostream>\n#include <qx_messages.h>\n#include <memory>\n"
     "using namespace std;\nusing namespace rti1516;\n"
     "typedef HLAfloat64Time LogicalTimeImpl;\ntypedef HLAfloat64Interval LogicalTimeIntervalImpl;\n",
     kIeeeTypes, "  LogicalTimeImpl _rtiTime;\n  LogicalTimeIntervalImpl _lookahead;\n"},
    {1,
     "#include \"qx_rtc.h\"\n#include \"Hla1516/PitchFederateAmbassador.h\"\n#include <iostream>\n#include <qx_messages.h>\n#include <memory>\n"
     "using namespace std;\nusing namespace RTI;\n",
     kIeeeTypes, "  LogicalTimeDouble _rtiTime;\n  LogicalTimeIntervalDouble _lookahead;\n"},
    {3,
     "#include \"qx_rtc.h\"\n#include \"HlaEvolved/PitchFederateAmbassador.h\"\n#include \"logicaltimedouble.h\"\n"
     "#include <iostream>\n#include <qx_messages.h>\n#include <memory>\nusing namespace std;\nusing namespace rti1516e;\n",
     kIeeeTypes, "  LogicalTimeDouble _rtiTime;\n  LogicalTimeIntervalDouble _lookahead;\n"},
    {2, "#include \"qx_rtc.h\"\n#include \"hla13/PitchFederateAmbassador.h\"\n#include <iostream>\n#include <qx_messages.h>\n", k13Types, ""},
    {7,
     "#include \"stdafx13.h\"\n#include <RTI.h>\n#include \"KdFederateAmbassador.h\"\n#include \"qx_rtc.h\"\n"
     "#include \"Hla13/KdFederateAmbassador.h\"\n#include <iostream>\n#include <qx_messages.h>\n",
     k13Types, ""},
};

// Compares nothing with an expected text; it asks the compiler whether the three methods, the
// declared members and the headers fit together, which the searches above can't show.
TEST_F(FedAmbRunTest, TheTextOfEachInterfaceCompilesAgainstItsHeaders)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    twoClasses();
    hla().merged[0]->subscribed = hla().merged[1]->subscribed = 1;  // Aircraft both ways
    // Entry 2 is Fuel, which stays published but not subscribed, so the compiled text includes a
    // spied member next to Speed, which goes both ways.
    hla().merged[2]->spy = 1;
    // Synchronisation, time following and tracing are all on, so that as many branches of the
    // writers as possible reach the compiler in one text.
    hla().syncOn = 1;
    hla().timeRegulating = hla().timeConstrained = 1;
    hla().trace = 1;
    TempDir dir;
    for (const CompileRow& row : kCompileRows) {
        // Regions change the subscribe calls and the members they use, so each interface is
        // compiled with and without them: five rows give ten compilations.
        for (int regions : {0, 1}) {
            hla().useRegions = regions;
            // The order is that of C++: head, class with its shared, own and record members, then
            // the method bodies, which can name the members only once the class is complete.
            const std::string source = std::string(row.head) +
                                       "class BrindlexAmbassador : public BaseFederateAmbassador {\npublic:\n" +
                                       (row.code == 2 || row.code == 7 ? k13Members : kIeeeMembers) + row.members +
                                       handleRecords(hla(), row.types) + "};\n\n" + runText(row.code);
            const std::string file = dir.file("run.cpp");
            // The same file is overwritten in each pass. That is why the failure message below
            // prints the whole source beside the compiler's log.
            writeBytes(file, source);
            // The engine's headers name the core's and the model's, staged beside them.
            std::vector<std::string> args = {"-fsyntax-only", "-I", testPath("ENGINE_INCLUDE") + "/../.."};
            for (const std::string& arg : federateIncludes(row.code))
                args.push_back(arg);
            args.push_back(file);
            std::string log;
            // An expectation rather than an assertion, so a failing interface doesn't hide the
            // results of those after it.
            EXPECT_EQ(gxx(dir, args, log), 0) << row.code << " regions " << regions << "\n" << log << source;
        }
    }
}

// The 1.3 driver runs the text of two classes, a constrained federate, against the recording
// fake: the lookups, publications and subscriptions in list order; a constraint never
// confirmed ends with the simulation's stop; a grant after three idle ticks ends the wait.
TEST_F(FedAmbRunTest, A13FederateRunsTheTextAgainstTheFakeRti)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    twoClasses();
    hla().timeConstrained = 1;
    // On by default; left on, it would add an enableAsynchronousDelivery call to what the fake
    // records for publishSubscribe.
    hla().asynchronous = 0;
    TempDir dir;
    // The records and the method bodies go into two separate files because they belong in
    // different places, inside the class and after it. The directory is put on the include path
    // below so that the compiler can find them.
    writeBytes(dir.file("records.inc"), handleRecords(hla(), k13Types));
    writeBytes(dir.file("functions.inc"), runText(2));
    const std::string tests = testPath("FEDERATE_TESTS");
    const std::string program = dir.file("run13");
    std::vector<std::string> args = {tests + "/federates/Run13.cpp", tests + "/fake/FakeRti13.cpp", "-I", dir.path()};
    for (const std::string& arg : federateIncludes(2))
        args.push_back(arg);
    args.insert(args.end(), {"-o", program});
    // Libraries come after the source files, as the linker looks in a static library only for
    // symbols that are still open when it gets there.
    for (const std::string& arg : fake13Libraries())
        args.push_back(arg);
    std::string log;
    // Stops the test here, since without the program none of the rows below could run.
    ASSERT_EQ(gxx(dir, args, log), 0) << log;

    // One start of the program: its argument, the script for the fake, and the exact record of
    // calls and exact output expected.
    struct Row {
        const char* run;
        const char* script;
        const char* record;
        const char* output;
    };
    // The record shows handles numbered in the order of the lookups: Aircraft 1, Speed 2, Fuel 3,
    // Fire 4. So publishObjectClass 1 [2 3] publishes Aircraft with both attributes, and
    // subscribeInteractionClass 4 means Fire. In the grant row, three idle ticks and the grant
    // make four, and one more tick follows. The time reads 2.5, the value granted, and not the
    // 0.333 requested, because the grant callback stores its own time.
    const std::vector<Row> rows = {
        {"publishSubscribe", "",
         "joinFederationExecution probe run\n"
         "getObjectClassHandle Aircraft\n"
         "getAttributeHandle Speed\n"
         "getAttributeHandle Fuel\n"
         "publishObjectClass 1 [2 3]\n"
         "tick\n"
         "getInteractionClassHandle Fire\n"
         "getParameterHandle Power\n"
         "subscribeInteractionClass 4\n"
         "tick\n",
         "1\n"},
        {"constrained", "",
         "joinFederationExecution probe run\n"
         "enableTimeConstrained\n"
         "tick\ntick\ntick\n"
         "queryFederateTime\n"
         "tick\n",
         "Enable time constrained\nconstrained 0\n"},
        {"grant", "idle\nidle\nidle\ntimeAdvanceGrant 2.5\n",
         "joinFederationExecution probe run\n"
         "timeAdvanceRequest 0.333000\n"
         "tick\ntick\ntick\ntick\n"
         "tick\n",
         "1\ngranted 1 time 2.500000\n"},
    };
    for (const Row& row : rows) {
        const std::string script = dir.file("script.txt");
        writeBytes(script, row.script);
        const std::string record = dir.file("record.txt");
        // Without this, a run that recorded nothing would be compared with the calls of the row
        // before it.
        std::filesystem::remove(record);
        const std::string out = dir.file("run.out");
        // Output and errors share one file, so an unexpected message on either stream makes the
        // comparison of the output fail, and the failure message shows both. The environment tells
        // the fake where to write its record and where to read its script.
        EXPECT_EQ(runProgram({program, row.run},
                             {.output = out.c_str(),
                              .errors = out.c_str(),
                              .environment = {"BRX_FAKE_RTI_RECORD=" + record, "BRX_FAKE_RTI_SCRIPT=" + script}},
                             60),
                  0)
            << row.run << "\n" << fileBytes(out);
        // Compared in full, so an extra, missing or reordered call to the RTI fails the row even
        // if the program ended with 0.
        EXPECT_EQ(fileBytes(record), row.record) << row.run;
        EXPECT_EQ(fileBytes(out), row.output) << row.run;
    }
}

} // namespace
