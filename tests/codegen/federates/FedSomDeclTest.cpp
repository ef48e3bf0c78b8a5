/*
 * Checks the C++ text that the federate writers produce from a list of items: handle records, the
 * members that hold them, the Som_def comment, the tryWith_ hooks and the user hooks. Where the
 * merged list matters, a test adds items with their entries, adjusts their flags and only then
 * calls buildSom, since the writers read the list merged there. Each writer prints to a FILE, and
 * written returns the printed text as a string. Most comparisons are exact, blanks at line ends
 * included, so a change of layout fails here just as a wrong choice of entries does.
 */
#include "FedCodeFixture.h"

#include "core/CodeText.h"
#include "codegen/federates/FedSomDecl.h"

namespace {

class FedSomDeclTest : public FedCodeFixture {
protected:
    FedSomDeclTest() : FedCodeFixture(2) {}

    std::string records(const char* prefix)
    {
        return written([&](FILE* file) { writeHandleRecords(hla(), file, prefix); });
    }
    std::string members()
    {
        return written([&](FILE* file) { writeRecordMembers(hla(), file, "\n"); });
    }
    std::string somDef()
    {
        return written([&](FILE* file) { writeSomDef(hla(), file); });
    }
};

int occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character after the last match, not after its end, so overlapping
    // matches count too: "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(FedSomDeclTest, OneClassInTwoItemsGivesOneRecordWithTheMembersOfBoth)
{
    // The third value of an entry is its kind: 0 an object class, 1 an attribute, 2 an
    // interaction, 3 a parameter. The second names the class it belongs to.
    FedRep* first = item(1, "Radar", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Speed", "Aircraft", 1, 12}});
    FedRep* second = item(2, "Track", 0, 0,
                          {{"aircraft", "HLAobjectRoot", 0, 21}, {"Alt", "Aircraft", 1, 22}, {"speed", "Aircraft", 1, 23}});
    first->allowRuntimeEntities = second->allowRuntimeEntities = 0;
    hla().buildSom();

    // Names merge without regard to case: "aircraft" joins "Aircraft" and the second "speed" adds
    // no field. The first spelling wins, and the fields keep the order in which the items bring
    // them, Speed before Alt.
    EXPECT_EQ(records("RTI::"), "// Interaction Class Handle \n"
                                "// Object Class Handle \n"
                                "typedef struct {\n"
                                "   RTI::ObjectClassHandle Id; \n"
                                "   RTI::AttributeHandle SpeedId;\n"
                                "   RTI::AttributeHandle AltId;\n"
                                "   BaseSom instances; \n"
                                "} pOHandleAircraft;\n\n");
    EXPECT_EQ(members(), "       // Interactions  \n       // Objects  \n       pOHandleAircraft _pOaircraft;\n");
    // The comment lists the list as it is: both classes.
    EXPECT_EQ(occurrences(somDef(), "O HLAobjectRoot::"), 2);
}

TEST_F(FedSomDeclTest, TheListShowsWhatIsActivatedAndRecordsHoldLiveMembers)
{
    FedRep* radio = item(1, "Radio", 1, 1,
                         {{"Fire", "HLAinteractionRoot", 2, 11}, {"Power", "Fire", 3, 12}, {"Range", "Fire", 3, 13}});
    FedRep* cars = item(2, "Cars", 1, 0,
                        {{"Car", "HLAobjectRoot", 0, 21}, {"Wheels", "Car", 1, 22}, {"Truck", "HLAobjectRoot", 0, 23},
                         {"Load", "Truck", 1, 24}, {"Door", "Truck", 1, 25}});
    radio->entries[0]->active = 0;  // an interaction keeps its record
    radio->entries[1]->active = 0;
    radio->entries[1]->spy = 1;     // spied: a field, and listed as a parameter
    radio->entries[2]->active = 0;  // neither: no field, still listed
    cars->entries[0]->active = 0;   // no record and no line, while its attribute keeps its line
    cars->entries[4]->active = 0;
    cars->entries[4]->spy = 1;      // a spied attribute: a field but no line
    hla().buildSom();

    // Items are listed by name: Cars, then Radio.
    EXPECT_EQ(somDef(), "/* Som_def\n"
                        "+++ A Car::Wheels ( ,s)\n"
                        "O HLAobjectRoot::Truck ( ,s)\n"
                        "+++ A Truck::Load ( ,s)\n"
                        "I HLAinteractionRoot::Fire ( ,s)\n"
                        "+++ P Fire::Power ( ,s)\n"
                        "+++ P Fire::Range ( ,s)\n"
                        "*/\n\n");
    // Records are grouped by kind, interactions first, although the list above starts with the
    // objects of Cars. Wheels is active but gets no field, because its class Car has no record to
    // hold it. Only object records carry the instances member.
    EXPECT_EQ(records(""), "// Interaction Class Handle \n"
                           "typedef struct {\n   InteractionClassHandle Id;\n   ParameterHandle PowerId;\n} sIHandleFire;\n\n"
                           "// Object Class Handle \n"
                           "typedef struct {\n   ObjectClassHandle Id; \n   AttributeHandle LoadId;\n   AttributeHandle DoorId;\n"
                           "   BaseSom instances; \n} sOHandleTruck;\n\n");
}

TEST_F(FedSomDeclTest, AnEmptyListGivesTheFrameOnly)
{
    FedRep* off = item(1, "Off", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"Wheels", "Car", 1, 12}});
    // Disabling the item is enough to drop its class and attribute; the entries' own flags stay as
    // they were. The headings are written even with nothing below them.
    off->disabled = 1;
    hla().buildSom();
    EXPECT_EQ(somDef(), "/* Som_def\n*/\n\n");
    EXPECT_EQ(records(""), "// Interaction Class Handle \n// Object Class Handle \n");
    EXPECT_EQ(members(), "       // Interactions  \n       // Objects  \n");
}

TEST_F(FedSomDeclTest, RegistrationHooksAreNamedPerClassWhenAnItemHasSeveral)
{
    FedRep* tanks = item(1, "Tanks", 0, 0,
                         {{"Tank", "HLAobjectRoot", 0, 11}, {"Speed", "Tank", 1, 12}, {"Heavy-Tank", "Tank", 0, 13},
                          {"Armour", "Heavy-Tank", 1, 14}, {"Last", "HLAobjectRoot", 0, 15}});
    FedRep* cars = item(2, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"Wheels", "Car", 1, 22}});
    item(3, "Quiet", 0, 0, {{"Bus", "HLAobjectRoot", 0, 31}, {"Seats", "Bus", 1, 32}});
    tanks->allowRuntimeEntities = cars->allowRuntimeEntities = 1;
    cars->disabled = 1;
    hla().buildSom();

    EXPECT_EQ(registrableClasses(*tanks).size(), 2u);  // "Last" ends the list
    EXPECT_STREQ(tryWithName(*cars, *cars->entries[0]), "tryWith_Cars");
    // Tanks has two registrable classes, so the class name is appended to tell the hooks apart,
    // and the hyphen becomes an underscore to give a valid C++ identifier. Cars has one class and
    // needs the item name only.
    EXPECT_STREQ(tryWithName(*tanks, *tanks->entries[2]), "tryWith_Tanks_Heavy_Tank");
    // With false the disabled Cars is declared too, and with true, further down, it is left out.
    // The order follows the item names, not the order of creation.
    const std::string all = written([&](FILE* file) { writeTryWithDeclarations(hla(), file, false); });
    EXPECT_EQ(all, "      Qx_Entity* tryWith_Cars(Qx_Entity*);\n"
                   "      Qx_Entity* tryWith_Tanks_Tank(Qx_Entity*);\n"
                   "      Qx_Entity* tryWith_Tanks_Heavy_Tank(Qx_Entity*);\n");
    const std::string enabled = written([&](FILE* file) { writeTryWithDeclarations(hla(), file, true); });
    EXPECT_EQ(enabled.find("Cars"), std::string::npos);
}

TEST_F(FedSomDeclTest, UserHooksHoldTheSectionsAndReturnOnALineOfTheirOwn)
{
    // The section ends in a line comment without a line end. If the return were written straight
    // after it, the comment would swallow it and the hook would return nothing.
    hla().code[FedList::kSynchro].set("int waited = 1; // no line end", nullptr);
    const std::string hooks = written([&](FILE* file) { writeUserHooks(hla(), file); });

    const std::string connect = std::string("//********************************** \nint BrindlexAmbassador::usrConnect() \n{ \n") +
                                expandCodeShortcuts(FedList::defaultConnect()) + "   return 1;\n}\n\n";
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with usrConnect, filled with the default section after its shortcuts are expanded.
    EXPECT_EQ(hooks.rfind(connect, 0), 0u);
    EXPECT_NE(hooks.find("int waited = 1; // no line end\n   return 1;\n"), std::string::npos);
    EXPECT_NE(hooks.find("int BrindlexAmbassador::usrDisconnect() \n\n{ \n"), std::string::npos);
    const char* order[] = {"usrConnect", "usrSynchronize", "usrCreateRegions", "usrPublishSubscribe", "usrRuntime", "usrDisconnect"};
    size_t last = 0;
    for (const char* hook : order) {
        const size_t at = hooks.find(std::string("::") + hook + "()");
        // This has to stop the test: npos is the largest size_t, so a missing hook would pass the
        // order check below.
        ASSERT_NE(at, std::string::npos) << hook;
        EXPECT_GT(at, last) << hook;
        last = at;
    }
}

} // namespace
