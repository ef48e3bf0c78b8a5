// The registration group and the start-up synchronisation of the ambassador of codes 1, 2, 3, 4
// and 7: their texts over the settings and items, the 1516 texts compiled against their
// headers, and a 1.3 and a 1516-2010 federate built from the text played against the fakes.

#include "FedCodeFixture.h"
#include "FakeRti.h"
#include "Federate13Run.h"

#include <filesystem>

#include "FederateCompile.h"
#include "codegen/GenShapes.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"
#include "model/entities/EntRep.h"

namespace {

using Writer = void (*)(const FedWords&, FedList&, FILE*);

// Each test sets fields of hla(), the list of items it shares with the writers, then lets one
// writer print its C++ text and compares that text, whole or in part, with literals. Settings are
// not reset between two writings of the same test, so a step that depends on a field an earlier
// step or table row changed has to set it again. Most checks go through body(), which cuts one
// function out of what text() returns.
class FedAmbRegisterTest : public FedCodeFixture {
protected:
    FedAmbRegisterTest() : FedCodeFixture(2) {}

    std::string text(Writer writer, int code)
    {
        // The code goes to the writer twice, in the words and in the settings, and the two must
        // agree because a writer may read either. The setting keeps this value after the call.
        hla().rtiCode = code;
        return written([&](FILE* file) { writer(*fedWords(code), hla(), file); });
    }
    // The body of the function whose signature starts with head: from its "{" line to its "}".
    std::string body(Writer writer, int code, const std::string& head)
    {
        const std::string all = text(writer, code);
        // With the newline in front, head matches only where a line starts, so an indented call of
        // the same function is passed over. head may be just the beginning of a signature, and the
        // first match wins.
        const size_t at = all.find("\n" + head);
        // A missing function gives a text that names it, which shows up in the failure message. A
        // test that only checks that something is absent from the body would still pass on this
        // text, so it needs a check for something present beside it.
        if (at == std::string::npos)
            return "(no " + head + ")";
        // The 3 skips the newline, the brace and the newline after it, so open is the first
        // character of the body.
        const size_t open = all.find("\n{\n", at) + 3;
        // Only a closing brace in the first column ends the body, as those of inner blocks are
        // indented. The + 1 keeps the newline of the last line: a function holding a single return
        // gives "   return 1;\n".
        return all.substr(open, all.find("\n}\n", open) + 1 - open);
    }

    // A publisher of three registrable classes A, B, C, each with an attribute.
    FedRep* publisher(int id, const char* name)
    {
        // The ids are spaced by ten per item, so publisher 2 gets 21 to 26 and two publishers
        // never share one. The third value of an entry tells a class (0) from an attribute (1),
        // and an attribute follows the class it belongs to.
        return item(id, name, 0, 0,
                    {{"A", "HLAobjectRoot", 0, id * 10 + 1},
                     {"a", "A", 1, id * 10 + 2},
                     {"B", "HLAobjectRoot", 0, id * 10 + 3},
                     {"b", "B", 1, id * 10 + 4},
                     {"C", "HLAobjectRoot", 0, id * 10 + 5},
                     {"c", "C", 1, id * 10 + 6}});
    }
    EntRep* entity(int id, const char* name, const char* profile)
    {
        // The fixture keeps the ownership and hands out a plain pointer, which the tests pass on
        // to addUser. The pointer is good for as long as the fixture lives.
        auto made = std::make_unique<EntRep>();
        made->id = id;
        made->copyName(name, 0);
        made->profile.set(profile);
        entities_.push_back(std::move(made));
        return entities_.back().get();
    }

private:
    // Held through unique_ptr so that an entity keeps its address when the vector grows. Storing
    // the entities by value would leave earlier results of entity() dangling.
    std::vector<std::unique_ptr<EntRep>> entities_;
};

// The search goes on one character after each match, so overlapping matches count as well: "aa" is
// found twice in "aaa".
int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The codes fall into two groups in the expectations below: 2 and 7 get the 1.3 text, which has
// tick and no name reservation, while 1, 3 and 4 get the 1516 text with evokeMultipleCallbacks and
// reserved names.
constexpr int kCodes[] = {1, 2, 3, 4, 7};

// The body of synchronize() is made of two parts: the wait for the other federates, written when
// syncOn is set, and the user's usrSynchronize(), whose place the placement decides. The table
// crosses the two and compares whole bodies, so an extra or missing line fails too.
TEST_F(FedAmbRegisterTest, SynchronizeFollowsThePlacementAndTheSyncSettings)
{
    struct Row {
        int placement;
        int syncOn;
        int master;
        int code;
        const char* expected;
    };
    // The wait ends in four ways: enough federates are counted, _hfed is null, the simulation
    // stops (return 0), or 30 seconds pass, which only breaks out of the loop so that the start
    // goes on. The 2 in the condition and in the message is syncNumFed, and "Start" is syncLabel,
    // both set below the table.
    const char* masterWait =
        "   // Wait for other federates to join, while they are counted.\n"
        "   _rtiAmbassador.tick(0.1, 0.2);\n"
        "   if (_hfed) std::cout << \"Master waiting for other Federates to Join...\" << std::endl;\n"
        "   const time_t syncEnd = time(NULL) + 30;\n"
        "   while (_hfed && _numberOfFederates < 2) {\n"
        "      qxYield();\n"
        "      if (qx_rtc->isStopping()) return 0;\n"
        "      if (time(NULL) > syncEnd) {\n"
        "         qx_err << \"Waited 30 s for 2 Federates, \" << _numberOfFederates << \" joined: starting without them\" << std::endl;\n"
        "         break;\n"
        "      }\n"
        "      _rtiAmbassador.tick(0.1, 0.2);\n"
        "   }\n"
        "   if (!callForSyncPoint((char*)\"Start\")) return 0;\n";
    // With kAddBefore a failing user function ends the start with 0, while with kAddAfter its
    // result becomes the result of synchronize(). kFullReplace drops the wait even though syncOn
    // is 1. The row with master 0 waits in the same way but ends without callForSyncPoint, since
    // only the master registers the point.
    const std::vector<Row> rows = {
        {FedList::kIgnore, 0, 1, 2, "   return 1;\n"},
        {FedList::kAddBefore, 0, 1, 2, "   if (!usrSynchronize()) return 0;\n   return 1;\n"},
        {FedList::kAddAfter, 0, 1, 2, "   return usrSynchronize();\n"},
        {FedList::kFullReplace, 1, 1, 2, "   return usrSynchronize();\n"},
        {FedList::kIgnore, 1, 1, 7, poolPrintf("%s   return 1;\n", masterWait)},
        {FedList::kAddAfter, 1, 1, 2, poolPrintf("%s   return usrSynchronize();\n", masterWait)},
        {FedList::kIgnore, 1, 0, 4,
         "   // Wait for other federates to join, while they are counted.\n"
         "   _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2);\n"
         "   if (_hfed) std::cout << \"Slave waiting for other Federates to Join...\" << std::endl;\n"
         "   const time_t syncEnd = time(NULL) + 30;\n"
         "   while (_hfed && _numberOfFederates < 2) {\n"
         "      qxYield();\n"
         "      if (qx_rtc->isStopping()) return 0;\n"
         "      if (time(NULL) > syncEnd) {\n"
         "         qx_err << \"Waited 30 s for 2 Federates, \" << _numberOfFederates << \" joined: starting without them\" << std::endl;\n"
         "         break;\n"
         "      }\n"
         "      _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2);\n"
         "   }\n"
         "   return 1;\n"},
    };
    hla().syncNumFed = 2;
    setField(hla().syncLabel, "Start");
    for (const Row& row : rows) {
        // The array counts from zero and the placement constants from one, hence the - 1.
        hla().placements[FedList::kSynchro - 1] = row.placement;
        hla().syncOn = row.syncOn;
        hla().syncMaster = row.master;
        EXPECT_EQ(body(writeSynchronisation, row.code, "int BrindlexAmbassador::synchronize()"), row.expected)
            << row.placement << " " << row.syncOn << " " << row.master;
    }
    // The label is written as a C literal.
    hla().placements[FedList::kSynchro - 1] = FedList::kIgnore;
    // The last row left syncMaster at 0, and a slave's text has no callForSyncPoint to look at.
    // syncOn is still 1 from that row, which this check needs as well.
    hla().syncMaster = 1;
    setField(hla().syncLabel, "Go \"now\"");
    EXPECT_NE(text(writeSynchronisation, 2).find("callForSyncPoint((char*)\"Go \\\"now\\\"\")"), std::string::npos);
}

// The function is written for each code whatever reqUpdD says, so that its callers always link.
// Without the setting it just returns 0.
TEST_F(FedAmbRegisterTest, RequestUpdatesHasABodyOnlyWhenAskedFor)
{
    item(1, "Watch", 1, 0, {{"A", "HLAobjectRoot", 0, 11}, {"a", "A", 1, 12}});
    hla().buildSom();
    hla().reqUpdD = 0;
    for (int code : kCodes)
        EXPECT_EQ(body(writeSynchronisation, code, "int BrindlexAmbassador::requestUpdates()"), "   return 0;\n") << code;
    hla().reqUpdD = 1;
    // Both texts ask by the class handle _sOa.Id, but the RTI call has another name in each
    // standard: requestAttributeValueUpdate in 1516 and requestClassAttributeValueUpdate in 1.3.
    const std::string ieee = body(writeSynchronisation, 4, "int BrindlexAmbassador::requestUpdates()");
    EXPECT_NE(ieee.find("requestAttributeValueUpdate(_sOa.Id"), std::string::npos) << ieee;
    const std::string hla13 = body(writeSynchronisation, 2, "int BrindlexAmbassador::requestUpdates()");
    EXPECT_NE(hla13.find("requestClassAttributeValueUpdate(_sOa.Id"), std::string::npos) << hla13;
    // 13 is the length of "   return 1;\n": three blanks, nine characters and the newline. The
    // comparison thus covers exactly the last line of the body.
    EXPECT_EQ(hla13.substr(hla13.size() - 13), "   return 1;\n");
}

// One line per bound entity and registrable class, the class's place in its item numbering the
// name; an item without users, a disabled item and classes that cannot register add none.
TEST_F(FedAmbRegisterTest, LateObjectsAreNamedAfterTheEntityAndTheClassPlace)
{
    FedRep* tanks = publisher(1, "Tanks");
    FedRep* blue = publisher(2, "Blue");
    // Its result is not kept because it gets no user. It adds no late object, but its classes
    // still count in the last check of this test.
    publisher(3, "Empty");
    FedRep* off = publisher(4, "Off");
    FedRep* odd = item(5, "Odd", 0, 0,
                       {{"N", "HLAobjectRoot", 0, 51},  // not active
                        {"n", "N", 1, 52},
                        {"M", "HLAobjectRoot", 0, 53},  // followed by a class
                        {"P", "HLAobjectRoot", 0, 54},
                        {"p", "P", 1, 55},
                        {"L", "HLAobjectRoot", 0, 56}});  // last
    // The indices are places in the list above: 0 is N and 3 is P. Both have an attribute, so the
    // flag cleared here is the only reason they drop out, whereas M and L drop out because no
    // attribute follows them.
    odd->entries[0]->active = 0;
    odd->entries[3]->published = 0;
    off->disabled = 1;
    // The ids 14 and 15 come back in the findEntity calls of the expected text. An empty profile
    // leaves the plain name "Tank", and the profile "Blue" makes it "Blue:Tank".
    tanks->addUser(entity(14, "Tank", ""));
    blue->addUser(entity(15, "Tank", "Blue"));
    // These two items get users as well, so that their absence from the text comes from the
    // disabled item and the unfit classes and not from a lack of entities.
    for (FedRep* other : {off, odd})
        other->addUser(entity(other->id + 20, "Lost", ""));
    hla().buildSom();

    // Each registered entity is handed to its item, which updates it.
    const auto late = [](const std::string& id, const std::string& cls, const std::string& name, const std::string& item) {
        // The generated code looks the entity up by id wherever it needs it, so the same call
        // stands three times in a block: in the test, as an argument of registerObject and in the
        // call of add.
        const std::string entity = "qx_rtc->scenario->findEntity(" + id + ")";
        return "   if (" + entity + " && registerObject(L\"" + cls + "\", L\"" + name + "\", " + entity +
               ")) {\n      Qx_FedItem* fed = qx_rtc->networks->feditems.find(\"" + item + "\");\n      if (fed) fed->add(" +
               entity + ");\n   }\n";
    };
    // One entity is registered once for each class of its item, and an object instance name must
    // be unique in a federation. The first class therefore takes the plain name, the second adds
    // ~{1} and the third ~{2}. The blocks of Blue come before those of Tanks, although Tanks was
    // created first.
    EXPECT_EQ(body(writeRegistration, 4, "int BrindlexAmbassador::registerLateObjects()"),
              "   if (!qx_rtc->networks) return 0; \n" + late("15", "A", "Blue:Tank", "Blue") +
                  late("15", "B", "Blue:Tank~{1}", "Blue") + late("15", "C", "Blue:Tank~{2}", "Blue") +
                  late("14", "A", "Tank", "Tanks") + late("14", "B", "Tank~{1}", "Tanks") + late("14", "C", "Tank~{2}", "Tanks") +
                  "   return 1;\n");
    const std::string hla13 = body(writeRegistration, 2, "int BrindlexAmbassador::registerLateObjects()");
    EXPECT_NE(hla13.find("registerObject((char*)\"B\", (char*)\"Tank~{1}\", "), std::string::npos) << hla13;

    // The classes that cannot register give no block in any function of the group.
    const std::string all = text(writeRegistration, 4);
    for (const char* key : {"L\"N\"", "L\"M\"", "L\"P\"", "L\"L\"", "\"Off\""})
        EXPECT_EQ(all.find(key), std::string::npos) << key;
    // Registration by class name does not ask for a bound entity, so Empty counts here although it
    // adds nothing to registerLateObjects(). Off has a class A too, but being disabled it would
    // only show up as a fourth match.
    EXPECT_EQ(occurrences(all, "if (cname == L\"A\")"), 3);  // Blue, Empty and Tanks
}

TEST_F(FedAmbRegisterTest, RuntimeEntitiesGoOutThroughTheHooksOfTheItemsThatAllowThem)
{
    FedRep* tanks = publisher(1, "Tanks");
    FedRep* hooked = item(2, "Hooked", 0, 0, {{"H", "HLAobjectRoot", 0, 21}, {"h", "H", 1, 22}});
    // The page's text goes in front of the hook's own "return entity;". A hook accepts an entity
    // by returning it and refuses it by setting it to NULL, which exportEntity() then tests.
    hooked->entries[0]->code[SomEntry::kRegister].set("if (!entity->isExternal()) entity = NULL;", nullptr);
    hla().buildSom();

    // Without an item allowing run-time entities: the first test and the result only.
    tanks->allowRuntimeEntities = hooked->allowRuntimeEntities = 0;
    EXPECT_EQ(body(writeRegistration, 2, "int BrindlexAmbassador::exportEntity("),
              "   if (_discovering || qx_rtc->isStarting() || entity->isExternal()) return 0;\n\n   return 1;\n");
    // With no item allowing run-time entities there is neither a hook nor a call of one, so the
    // definitions vanish together with the blocks in exportEntity().
    EXPECT_EQ(text(writeRegistration, 2).find("::tryWith_"), std::string::npos);

    tanks->allowRuntimeEntities = hooked->allowRuntimeEntities = 1;
    // One hook per registrable class, named after the class when the item has several; the
    // default Register page only accepts.
    EXPECT_EQ(body(writeRegistration, 4, "Qx_Entity* BrindlexAmbassador::tryWith_Tanks_B(Qx_Entity* entity)"),
              "   return entity; \n");
    EXPECT_EQ(body(writeRegistration, 4, "Qx_Entity* BrindlexAmbassador::tryWith_Hooked(Qx_Entity* entity)"),
              "if (!entity->isExternal()) entity = NULL;\n   return entity; \n");
    // Added to its FedItem once found and registered.
    const std::string exported = body(writeRegistration, 2, "int BrindlexAmbassador::exportEntity(");
    // The order matters: the hook is asked first, then the item is looked up, and only with both
    // is the object registered, so nothing is registered that no item would update.
    // registerLateObjects() differs in registering before it looks for the item.
    EXPECT_NE(exported.find("   if (tryWith_Tanks_C(entity)) {\n"
                            "      Qx_FedItem* fed = qx_rtc->networks->feditems.find(\"Tanks\");\n"
                            "      if (fed && registerObject((char*)\"C\", buildEntityName(entity), entity)) fed->add(entity);\n"
                            "   }\n"),
              std::string::npos)
        << exported;
    // The 1516 interface takes wide strings for names, so the char name from buildEntityName has
    // to be converted, while the 1.3 text above passes it as it is.
    EXPECT_NE(body(writeRegistration, 1, "int BrindlexAmbassador::exportEntity(")
                  .find("registerObject(L\"H\", char2wstring(buildEntityName(entity)), entity)"),
              std::string::npos);
    // The hooks written are those the declarations name.
    const std::string declared = written([&](FILE* file) { writeTryWithDeclarations(hla(), file, true); });
    // Only definitions carry the "::" in front, since exportEntity() calls the hooks unqualified.
    // Both sides should come to four here: Tanks has three classes and Hooked has one.
    EXPECT_EQ(occurrences(declared, "Qx_Entity* tryWith_"), occurrences(text(writeRegistration, 1), "::tryWith_"));
}

// The 1.3 text registers at once; the 1516 texts reserve the name first, a bounded number of
// names, and rename the entity of an item allowing run-time entities.
TEST_F(FedAmbRegisterTest, RegistrationByNamesReservesOnlyInThe1516Texts)
{
    FedRep* tanks = item(1, "Tanks", 0, 0, {{"A", "HLAobjectRoot", 0, 11}, {"a", "A", 1, 12}});
    // Set so that the item qualifies for the rename. Its absence from the 1.3 text then shows a
    // difference between the standards and not a missing setting.
    tanks->allowRuntimeEntities = 1;
    hla().buildSom();
    const char* head = "int BrindlexAmbassador::registerObject(";
    for (int code : {2, 7}) {
        const std::string hla13 = text(writeRegistration, code);
        EXPECT_EQ(hla13.find("reserve"), std::string::npos) << code;
        EXPECT_EQ(hla13.find("rename"), std::string::npos) << code;
    }
    // The parameter name in the head picks this one among the functions called registerObject. A
    // class name that matches no block falls through to the final 0 and an RTI exception is
    // printed and gives 0 too, so a caller can use the result as a condition, as exportEntity()
    // does.
    EXPECT_EQ(body(writeRegistration, 2, poolPrintf("%schar* cname", head)),
              "   if (!_joined) return 0;\n"
              "   try {\n"
              "      if (SAMESTR(cname, \"A\")) {\n"
              "         RTI::ObjectHandle theObject = _pOa.instances.pair(_rtiAmbassador.registerObjectInstance(_pOa.Id, oname), ent, ptr);\n"
              "         _rtiAmbassador.tick(0.1, 0.2);\n"
              "         qx_rtc->networks->feditems.publish(_pOa.Id,\n"
              "                                            theObject, oname);\n"
              "         return 1; \n"
              "      } \n"
              "   } catch (RTI::Exception& e) { std::cerr << (e._reason ? e._reason : \"\") << std::endl; return 0; }\n\n"
              "   return 0;  // nothing to register\n");
    for (int code : {1, 3, 4}) {
        // The texts of both writers are joined so that the checks hold whichever of them writes
        // the reservation loop and whichever writes the callbacks that end it.
        const std::string ieee = text(writeRegistration, code) + text(writeSynchronisation, code);
        EXPECT_NE(ieee.find("            _reserveOk = false; \n"
                            "            _rtiAmbassador->reserveObjectInstanceName(oname);\n"
                            "            while (!_reserveOk) { \n"
                            "               _rtiAmbassador->evokeMultipleCallbacks(0.1, 0.2);\n"
                            "               if (qx_rtc->isStopping()) return 0;\n"),
                  std::string::npos)
            << code;
        // The bound keeps a federation that refuses every name from holding the federate in this
        // loop for ever. The run on the fake further down counts the same 64.
        EXPECT_NE(ieee.find("for (int tries = 0; tries < 64; tries++)"), std::string::npos) << code;
        EXPECT_NE(ieee.find("if (ent->isNotName(wstring2char(oname))) ent->rename(wstring2char(oname));"), std::string::npos);
        EXPECT_NE(ieee.find("_objectInstanceNameReservationSucceeded(std::wstring const& Name)\n{\n   _reserveOk =1;\n}"),
                  std::string::npos);
        // A refusal is -1 and not 0 because the loop waits while _reserveOk is zero. Success (1)
        // and refusal (-1) both end the wait, and the sign tells them apart; a 0 here would leave
        // the loop running.
        EXPECT_NE(ieee.find("_objectInstanceNameReservationFailed(std::wstring const& Name)\n{\n   _reserveOk = -1;\n}"),
                  std::string::npos);
    }
    EXPECT_NE(text(writeRegistration, 1).find("catch (RTI::exception& e) { qx_err << e.what()"), std::string::npos);
    // A 1516 handle is a class object, so the text turns it into an integer before it reaches
    // feditems.publish. The 1.3 text above passes _pOa.Id unchanged.
    EXPECT_NE(text(writeRegistration, 4).find("feditems.publish(int(handleNumber(_pOa.Id)),"), std::string::npos);
    for (int code : kCodes) {
        // Cleared on each turn because the previous turn left it at 1.
        hla().trace = 0;
        EXPECT_EQ(text(writeRegistration, code).find("printf"), std::string::npos) << code;
        hla().trace = 1;
        EXPECT_EQ(occurrences(text(writeRegistration, code), "printf(\"Registering object %s as %s\\n\""), 1) << code;
    }
    EXPECT_EQ(text(writeSynchronisation, 2).find("Reservation"), std::string::npos);
}

TEST_F(FedAmbRegisterTest, DiscoveredInstancesGoToEverySubscribingItemWithTheHandleAsAnInteger)
{
    item(1, "Watch", 1, 0, {{"A", "HLAobjectRoot", 0, 11}, {"a", "A", 1, 12}});
    item(2, "Also", 1, 0, {{"A", "HLAobjectRoot", 0, 21}, {"a", "A", 1, 22}});
    hla().buildSom();
    const std::string hla13 = text(writeRegisterInstance, 2);
    EXPECT_NE(hla13.find("   // A Class\n"
                         "   if (theObjectClass == _sOa.Id) {\n"
                         "      FedS_Watch* fed_object = (FedS_Watch*) qx_rtc->networks->find(TT_FedItem, \"Watch\");\n"
                         "      if (fed_object) ent = fed_object->discover(theObject, theObjectClass, (char*)theObjectName);\n"
                         "   }\n"),
              std::string::npos)
        << hla13;
    // One block for each subscribing item, although both test the same class handle. A single
    // block per class would leave one of the two items without the instance.
    EXPECT_EQ(occurrences(hla13, "if (theObjectClass == _sOa.Id)"), 2);
    struct Row {
        int code;
        const char* handle;
    };
    // The generated printf prints the handle with %d, which needs a real int. How to get one
    // differs: code 1 asks the handle for its implementation, code 4 goes through handleNumber,
    // and in 1.3 a cast is enough.
    for (const Row& row : {Row{1, "(int)(theObject.getImplementation())"}, Row{2, "(int)(theObject)"},
                           Row{4, "(int)(int(handleNumber(theObject)))"}}) {
        const std::string written = text(writeRegisterInstance, row.code);
        // Two levels of formatting meet here: %%d becomes the %d of the generated printf, while
        // the %s are filled in now. For code 2 the searched text ends in h(%d)\n",
        // (char*)theObjectName, (int)(theObject));
        EXPECT_NE(written.find(poolPrintf("h(%%d)\\n\", %s, %s);", row.code == 2 ? "(char*)theObjectName"
                                                                                  : "wstring2char(theObjectInstanceName)",
                                          row.handle)),
                  std::string::npos)
            << written;
        EXPECT_NE(written.find(poolPrintf("if (ent) printf(\"%%d is bounded with Entity <%%s>\\n\", %s, ent->getName());",
                                          row.handle)),
                  std::string::npos)
            << written;
    }
}

TEST_F(FedAmbRegisterTest, WaitForSyncPointDropsEveryAnnouncedCopyOfItsLabel)
{
    for (int code : kCodes) {
        const std::string wait = body(writeSynchronisation, code, "int BrindlexAmbassador::waitForSyncPoint(char* label)");
        // The index moves on only when nothing was deleted, because the next element then takes
        // the freed place. With Other, Start, Start the loop deletes twice at index 1 and leaves
        // Other; stepping on after a deletion would skip the second Start.
        EXPECT_NE(wait.find("   for (int i=0; i<_syncPoints.count(); ) {\n"
                            "      if (SAMESTR(_syncPoints[i], label)) _syncPoints.delElem(i, MFREE);\n"
                            "      else i++;\n"
                            "   }\n"),
                  std::string::npos)
            << code;
        // Removing the last element would take the wrong point whenever another label was
        // announced after the one waited for.
        EXPECT_EQ(wait.find("delLast"), std::string::npos) << code;
        // The wait depends on the other federates achieving the point, so without this exit a
        // stopping simulation could hang here.
        EXPECT_NE(wait.find("if (qx_rtc->isStopping()) break;"), std::string::npos) << code;
    }
}

// The declarations of the ambassador's other pieces stand in around the text: the handle
// records and FedItem classes, the record members and hooks, the functions.
struct FederateFiles {
    std::string records;
    std::string members;
    std::string generated;
};

// The texts follow the settings at the time of the call, the code included, so a test must have
// set rtiCode, trace and useRegions before it.
FederateFiles federateFiles(FedList& manager)
{
    const FedWords& words = *fedWords(manager);
    FederateFiles files;
    files.records = written([&](FILE* file) {
        writeHandleRecords(manager, file, words.hla13 ? "RTI::" : "");
        // The generated code casts to the class of each item, such as FedS_Watch, so each of these
        // names must be a type. FedItemStandIn has to be declared before the place where the
        // records are included.
        for (BaseObj* member : manager.items)
            genf(file, "typedef FedItemStandIn %s;\n", fedClassName(static_cast<FedRep*>(member)));
    });
    files.members = written([&](FILE* file) {
        writeRecordMembers(manager, file, "\n");
        writeTryWithDeclarations(manager, file, true);
    });
    files.generated = written([&](FILE* file) {
        // All four writers go into one file, so a function written by two of them would fail the
        // build as a redefinition.
        writeRegistration(words, manager, file);
        writeSynchronisation(words, manager, file);
        writeRegisterInstance(words, manager, file);
        writeRegisterLateInstances(words, manager, file);
    });
    return files;
}

// The federate's files in the folder, as the -D arguments of the driver.
std::vector<std::string> federateDefines(const TempDir& dir, const FederateFiles& files)
{
    std::vector<std::string> defines;
    const std::pair<const char*, const std::string*> parts[] = {
        {"RECORDS", &files.records}, {"MEMBERS", &files.members}, {"GENERATED", &files.generated}};
    for (const auto& [name, content] : parts) {
        // The file names are fixed, so a later call with the same folder replaces the earlier
        // texts. A test that loops over settings has to compile before it asks for the next set.
        writeBytes(dir.file(std::string(name) + ".inc"), *content);
        // The quotes belong to the value of the macro, so that a driver can write #include
        // RECORDS. The argument has to reach the compiler with them intact.
        defines.push_back(std::string("-D") + name + "=\"" + dir.file(std::string(name) + ".inc") + "\"");
    }
    return defines;
}

// These three are set before main() runs, so testPath() must be usable during static
// initialisation.
const std::string kFederates = testPath("FEDERATE_TESTS") + "/federates";
const std::string kFake = testPath("FEDERATE_TESTS") + "/fake";
const std::string kEngine = testPath("SOURCE_DIR") + "/engine";

class FedAmbRegisterBuild : public FedAmbRegisterTest {
protected:
    void SetUp() override
    {
        // A skip in SetUp() keeps the test's body from running, so the tests below can use the RTI
        // headers and libraries without checking for them.
        if (rtiPrefix().empty())
            GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    }
    // Items of every kind the group writes for.
    void federation()
    {
        // Three registrable classes, a bound entity and run-time entities give each function of
        // the registration group something to write. The names return in the expected records,
        // where Tank becomes Tank, Tank~{1} and Tank~{2}. rtiCode is left to the test.
        FedRep* pub = publisher(1, "Pub");
        pub->allowRuntimeEntities = 1;
        pub->addUser(entity(14, "Tank", ""));
        item(2, "Watch", 1, 0, {{"A", "HLAobjectRoot", 0, 21}, {"a", "A", 1, 22}});
        hla().buildSom();
        hla().syncOn = hla().syncMaster = 1;
        hla().syncNumFed = 2;
        setField(hla().syncLabel, "Start");
    }

    // gtest makes a new fixture object for each test, so each test has its own folder and cannot
    // pick up the program or texts of another.
    TempDir dir;
};

// The 1516 texts, and the 1.3 text with regions, which the run below does not build.
TEST_F(FedAmbRegisterBuild, TheTextsCompileAgainstTheirHeaders)
{
    federation();
    // Tracing adds printf lines to the texts, and turning it on has them compiled as well.
    hla().trace = 1;
    struct Row {
        int code;
        const char* driver;
        std::vector<std::string> defines;
        int useRegions;
    };
    const std::vector<Row> rows = {
        {4, "Register1516.cpp", {"-DBASE_HEADER=\"Hla1516/MakFederateAmbassador.h\""}, 0},
        {4, "Register1516.cpp", {"-DBASE_HEADER=\"Hla1516/MakFederateAmbassador.h\""}, 1},
        {1, "Register1516.cpp", {"-DBASE_HEADER=\"Hla1516/PitchFederateAmbassador.h\"", "-DPITCH"}, 0},
        {3, "Register1516.cpp", {"-DBASE_HEADER=\"HlaEvolved/PitchFederateAmbassador.h\"", "-DHLA_EVOLVED"}, 0},
        {3, "Register1516.cpp", {"-DBASE_HEADER=\"HlaEvolved/PitchFederateAmbassador.h\"", "-DHLA_EVOLVED"}, 1},
        {2, "Register13.cpp", {}, 1},
    };
    for (const Row& row : rows) {
        hla().rtiCode = row.code;
        hla().useRegions = row.useRegions;
        // Must come after the two settings above, since it writes the texts of this row from them.
        std::vector<std::string> flags = federateDefines(dir, federateFiles(hla()));
        flags.insert(flags.end(), row.defines.begin(), row.defines.end());
        // The driver is compiled from a copy: its folder is searched for its own headers.
        flags.insert(flags.end(), {"-I", testPath("SOURCE_DIR"), "-I", kFederates, "-Wno-deprecated-declarations"});
        std::string log;
        // Only syntax and types are checked: no object file is made and nothing is linked, so
        // calls without a definition do not matter here. The runs below do link.
        EXPECT_EQ(compileFederateText(dir, "register.cpp", fileBytes(kFederates + "/" + row.driver), row.code, log,
                                      "-fsyntax-only", flags),
                  0)
            << row.code << " " << row.useRegions << "\n"
            << log;
    }
}

// The 1516-2010 registration of the text on the fake, which refuses every name: the bounded
// tries, each under the engine's next name, end with 0.
TEST_F(FedAmbRegisterBuild, AnEvolvedRegistrationGivesUpAfterItsNamesAreAllRefused)
{
    federation();
    hla().rtiCode = 3;
    const std::string program = dir.file("federate");
    const std::string unfaked = dir.file("unfaked.inc");
    // The compilation below includes this file through UNFAKED_CALLS, so it has to exist first,
    // and there is no point in going on without it.
    ASSERT_TRUE(writeUnfakedCalls1516e(rtiPrefix(), unfaked));
    std::vector<std::string> args = federateDefines(dir, federateFiles(hla()));
    args.insert(args.end(), {kFederates + "/Register1516.cpp", kFake + "/FakeRti1516e.cpp", kEngine + "/src/Federates.cpp",
                             kEngine + "/src/Texts.cpp", "-DSCENES", "-DHLA_EVOLVED",
                             "-DBASE_HEADER=\"HlaEvolved/PitchFederateAmbassador.h\"", "-DUNFAKED_CALLS=\"" + unfaked + "\"",
                             "-I", testPath("SOURCE_DIR"), "-o", program});
    for (const std::string& arg : federateIncludes(3))
        args.push_back(arg);
    // The libraries stand after the sources that use them, as the linker resolves symbols in that
    // order. The rpath lets the program find the shared libraries at run time without a setting in
    // the environment.
    args.insert(args.end(), {"-L", rtiLib(), "-Wl,-rpath," + rtiLib(), "-lrti1516e", "-lfedtime1516e"});
    std::string log;
    ASSERT_EQ(gxx(dir, args, log), 0) << log;
    const FederateRun run = runFederateProgram(dir, {program, "names"}, "refuseNames\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "registerObject 0\n") << run.errors;
    // The leading newline ties the match to the start of a line and the trailing blank to the end
    // of the call's name, so only whole calls with a name behind them count.
    const std::string reserve = "\nreserveObjectInstanceName ";
    int tries = 0;
    for (size_t at = run.record.find(reserve); at != std::string::npos; at = run.record.find(reserve, at + 1))
        ++tries;
    EXPECT_EQ(tries, 64) << run.record;
    EXPECT_NE(run.record.find(reserve + "Tank\n"), std::string::npos) << run.record;
    EXPECT_NE(run.errors.find("No Object Name reserved after 64 tries: A"), std::string::npos) << run.errors;
    // No name was ever granted, so the RTI must not have been asked to register an object.
    EXPECT_EQ(run.record.find("registerObjectInstance"), std::string::npos) << run.record;
}

// The 1.3 federate of the text, built with its driver, the fake RTI 1.3 and the engine's
// federate sources, plays each scene of the driver on its script.
TEST_F(FedAmbRegisterBuild, A13FederateRegistersAndSynchronisesOnTheFakeRti)
{
    federation();
    hla().rtiCode = 2;
    hla().reqUpdD = 0;
    const std::string program = dir.file("federate");
    std::vector<std::string> args = federateDefines(dir, federateFiles(hla()));
    args.insert(args.end(), {kFederates + "/Register13.cpp", kFake + "/FakeRti13.cpp", kEngine + "/src/Federates.cpp",
                             kEngine + "/src/Texts.cpp", "-I", kEngine + "/include", "-I", testPath("SOURCE_DIR"), "-I",
                             rtiPrefix() + "/include/RTI13", "-o", program});
    for (const std::string& arg : fake13Libraries())
        args.push_back(arg);
    std::string log;
    ASSERT_EQ(gxx(dir, args, log), 0) << log;

    // Each row runs the same program anew with another scene. script is what the fake plays back,
    // record the RTI calls it must have seen and output what the federate must have printed.
    struct Row {
        const char* scene;
        const char* script;
        const char* record;  // after the join
        const char* output;
    };
    const char* masterWaits = "Master waiting for other Federates to Join...\n";
    // Scripts and records match line by tick. In the first "synchronize" row the opening tick
    // takes "idle" and the tick after the registration takes the failure, which makes
    // synchronize() return 0. "stop" records a single tick because the loop tests isStopping()
    // before it ticks again. In "wait" three ticks bring the three announcements and a fourth,
    // after the point is achieved, brings the synchronisation.
    const std::vector<Row> rows = {
        {"late", "",
         "registerObjectInstance 0 Tank\ntick\nregisterObjectInstance 0 Tank~{1}\ntick\n"
         "registerObjectInstance 0 Tank~{2}\ntick\n",
         "registerLateObjects 1\n"},
        {"synchronize", "idle\nsynchronizationPointRegistrationFailed Start\n",
         "tick\nregisterFederationSynchronizationPoint Start 123\ntick\n",
         poolPrintf("%sCall for SyncPoint: Start...\nCannot Register SyncPoint Start\nsynchronize 0\n", masterWaits)},
        {"synchronize", "idle\nsynchronizationPointRegistrationSucceeded Start\n",
         "tick\nregisterFederationSynchronizationPoint Start 123\ntick\n",
         poolPrintf("%sCall for SyncPoint: Start...\nsynchronize 1\n", masterWaits)},
        // The federates are not counted: no wait.
        {"uncounted", "idle\nsynchronizationPointRegistrationSucceeded Start\n",
         "tick\nregisterFederationSynchronizationPoint Start 123\ntick\n", "Call for SyncPoint: Start...\nsynchronize 1\n"},
        // No federate joins: the wait ends when the simulation stops.
        {"stop", "", "tick\n", poolPrintf("%ssynchronize 0\n", masterWaits)},
        // Both announced copies of the label go; the other point stays.
        {"wait",
         "announceSynchronizationPoint Other 123\nannounceSynchronizationPoint Start 123\n"
         "announceSynchronizationPoint Start 123\nfederationSynchronized Start\n",
         "tick\ntick\ntick\nsynchronizationPointAchieved Start\ntick\n",
         "Announce SyncPoint: Other\nAnnounce SyncPoint: Start\nAnnounce SyncPoint: Start\n"
         "Waiting on SyncPoint: Start...\nSyncPoint Start passed!\ntimeStart\nwaitForSyncPoint 1\npoints left 1\n"},
        // Pooled as A~{1}, B, A: the base names first.
        {"instances", "", "",
         "discover B 2\nHaving discovered: B h(2)\ndiscover A 3\nHaving discovered: A h(3)\n"
         "discover A~{1} 1\nHaving discovered: A~{1} h(1)\npooled 0\n"},
    };
    for (const Row& row : rows) {
        const std::string script = dir.file("script.txt");
        writeBytes(script, row.script);
        const std::string record = dir.file("record.txt");
        // Without this, a run that writes no record of its own would be compared with the record
        // of the row before.
        std::filesystem::remove(record);
        const std::string out = dir.file("federate.out");
        // Both streams go to the same file, so the expected output lists ordinary lines and error
        // messages in one text. The exit status is 0 even where synchronize() gives 0, as the
        // scene prints that result.
        EXPECT_EQ(runProgram({program, row.scene},
                             {.output = out.c_str(),
                              .errors = out.c_str(),
                              .environment = {"BRX_FAKE_RTI_RECORD=" + record, "BRX_FAKE_RTI_SCRIPT=" + script}},
                             60),
                  0)
            << row.scene << "\n" << fileBytes(out);
        // The join comes first in each scene, so the rows leave it out and it is put back here.
        EXPECT_EQ(fileBytes(record), std::string("joinFederationExecution probe scene\n") + row.record) << row.scene;
        EXPECT_EQ(fileBytes(out), row.output) << row.scene;
    }
}

}  // namespace
