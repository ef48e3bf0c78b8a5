// The ambassador's declarations of the database header for RTI codes 1, 2, 4 and 7: the records
// and members of the merged SOM, the lines each interface writes its own way, and the header
// of a small federation compiled against each interface's headers.

#include "FedCodeFixture.h"
#include "FederateCompile.h"

#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedWords.h"

namespace {

constexpr int kCodes[] = {1, 2, 4, 7};

class FedAmbDeclTest : public FedCodeFixture {
protected:
    FedAmbDeclTest() : FedCodeFixture(4) {}

    // The code goes into the manager and picks the words as well, so the two agree on one
    // interface; the manager keeps it after the call. The merged list is not made here: each test
    // runs buildSom or pass 0 first.
    std::string declarations(int code)
    {
        hla().rtiCode = code;
        return written([&](FILE* file) { writeAmbassadorDeclarations(*fedWords(code), hla(), file); });
    }
    // The argument is the number of a generation pass, such as 0, 92 or 1, and not an RTI code;
    // the interface is the one last stored in rtiCode, so set that first.
    std::string pass(int code)
    {
        return written([&](FILE* file) { hla().genAmbassador(file, code); });
    }
};

// Looks for the part anywhere in the text, byte for byte. A part of several lines therefore also
// proves that nothing is written between them, and trailing spaces count.
bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The item has entries and allows runtime entities, so it would give records, members and a hook
// if it were enabled; disabled alone keeps it out of the merged list.
TEST_F(FedAmbDeclTest, AnEmptyMergedListGivesNoRecordMemberOrHook)
{
    FedRep* off = item(1, "Off", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"Wheels", "Car", 1, 12}});
    off->allowRuntimeEntities = 1;
    off->disabled = 1;
    hla().buildSom();
    for (int code : kCodes) {
        const std::string text = declarations(code);
        EXPECT_TRUE(holds(text, "/* Som_def\n*/\n\n// Interaction Class Handle \n// Object Class Handle \n")) << code;
        // The record that starts with objectHandle opens with a space between the brace and the
        // line end, so this pattern does not match it and finds the records of SOM classes.
        EXPECT_FALSE(holds(text, "typedef struct {\n")) << code;
        EXPECT_FALSE(holds(text, "tryWith_")) << code;
        EXPECT_TRUE(text.ends_with("    public:  \n       // Interactions  \n       // Objects  \n\n}; \n")) << code;
    }
}

TEST_F(FedAmbDeclTest, RecordsMembersAndHooksFollowTheMergedList)
{
    FedRep* cars = item(1, "Cars", 0, 0,
                        {{"Loose", "Car", 1, 10}, {"Car", "HLAobjectRoot", 0, 11}, {"Wheels", "Car", 1, 12},
                         {"Doors", "Car", 1, 13}, {"Truck", "HLAobjectRoot", 0, 14}, {"Load", "Truck", 1, 15}});
    FedRep* lone = item(2, "Lone", 0, 0, {{"Bus", "HLAobjectRoot", 0, 21}});
    FedRep* radio = item(3, "Radio", 1, 1,
                         {{"Fire", "HLAinteractionRoot", 2, 31}, {"Power", "Fire", 3, 32}, {"Range", "Fire", 3, 33},
                          {"Ping", "HLAinteractionRoot", 2, 34}, {"Seq", "Ping", 3, 35}});
    cars->allowRuntimeEntities = lone->allowRuntimeEntities = 1;
    cars->entries[3]->active = 0;  // spied: a field, no line
    cars->entries[3]->spy = 1;
    cars->entries[4]->active = 0;  // a class left out, with its attribute
    cars->entries[5]->active = 0;
    // Inactive entries are treated by kind. Fire, Power, Range and Seq all stay in the listing,
    // while of these parameters Power alone gets a handle field, because it is spied; Ping, whose
    // one parameter is inactive, keeps a record with just its Id.
    radio->entries[0]->active = 0;  // an interaction keeps its record
    radio->entries[1]->active = 0;
    radio->entries[1]->spy = 1;
    radio->entries[2]->active = 0;
    radio->entries[4]->active = 0;
    hla().buildSom();

    const std::string text = declarations(4);
    EXPECT_TRUE(holds(text, "/* Som_def\n"
                            "+++ A Car::Loose (p, )\n"
                            "O HLAobjectRoot::Car (p, )\n"
                            "+++ A Car::Wheels (p, )\n"
                            "O HLAobjectRoot::Bus (p, )\n"
                            "I HLAinteractionRoot::Fire ( ,s)\n"
                            "+++ P Fire::Power ( ,s)\n"
                            "+++ P Fire::Range ( ,s)\n"
                            "I HLAinteractionRoot::Ping ( ,s)\n"
                            "+++ P Ping::Seq ( ,s)\n"
                            "*/\n\n"))
        << text;
    // Car gives Id, WheelsId and DoorsId: Wheels is active and Doors is spied. Truck is inactive
    // and gives no record, and Load, which follows it, must not slip into the record of Car.
    // Object records end with their instance table, which interaction records do not have.
    EXPECT_TRUE(holds(text, "// Interaction Class Handle \n"
                            "typedef struct {\n   InteractionClassHandle Id;\n   ParameterHandle PowerId;\n} sIHandleFire;\n\n"
                            "typedef struct {\n   InteractionClassHandle Id;\n} sIHandlePing;\n\n"
                            "// Object Class Handle \n"
                            "typedef struct {\n   ObjectClassHandle Id; \n   AttributeHandle WheelsId;\n"
                            "   AttributeHandle DoorsId;\n   BaseSom instances; \n} pOHandleCar;\n\n"
                            "typedef struct {\n   ObjectClassHandle Id; \n   BaseSom instances; \n} pOHandleBus;\n\n"
                            "typedef struct { \n   ObjectInstanceHandle objectHandle; \n"))
        << text;
    EXPECT_FALSE(holds(text, "LooseId")) << "an attribute before any class belongs to no record";
    // The match runs from the heading to the public label, so the hook of Cars is the one hook
    // written; Lone allows runtime entities too and still gets none.
    EXPECT_TRUE(holds(text, "      // Based-entity FedItem register functions\n"
                            "      Qx_Entity* tryWith_Cars(Qx_Entity*);\n\n    public:  \n"))
        << "Bus ends its item's list";
    // Each record has one member, in the order of the records: sIHandleFire becomes _sIfire and
    // pOHandleCar becomes _pOcar. The generated functions reach handles and instances through
    // these names.
    EXPECT_TRUE(text.ends_with("       // Interactions  \n       sIHandleFire _sIfire;\n       sIHandlePing _sIping;\n"
                               "       // Objects  \n       pOHandleCar _pOcar;\n       pOHandleBus _pObus;\n\n}; \n"))
        << text;
}

// What each interface writes its own way, and what all of them write alike: the federate's name
// buffer, the destructor without a throw list, the RTI ambassador never held by auto_ptr.
TEST_F(FedAmbDeclTest, EachInterfaceWritesItsOwnLines)
{
    struct Row {
        int code;
        std::vector<const char*> lines;
        std::vector<const char*> absent;
    };
    // Code 7 needs no row, since its text is compared with that of code 2 at the end of the test.
    // The spaces and tabs in the patterns are part of the expected text.
    const std::vector<Row> rows = {
        {1,
         {"using namespace std;\nusing namespace RTI;\n\n", "       LogicalTimeIntervalFactoryDouble _myIntervalFactory; \n\n",
          "      UserSuppliedTag constructTag(Qx_Entity*) const; \n", "       std::unique_ptr<RTIambassador> _rtiAmbassador; \n",
          "              ObjectInstanceHandle const& theObject, \n              std::auto_ptr< AttributeHandleSet > theAttributes); \n",
          "    public:  \n       int  _enabled;\n       bool _busy; \n", "      void inform(char* msg);\n"},
         {"class ParameterValue", "#include <RTI/"}},
        {2,
         {"#include \"hla13/PitchFederateAmbassador.h\"\n// User definitions for RTI\n",
          "      ParameterValue(char* c) : dt(c) { sz = dt?strlen(dt):0; } \n", "       RTI::RTIambassador _rtiAmbassador; \n",
          "   RTI::ObjectHandle objectHandle; \n", "\t  RTI::ObjectHandle& pair(RTI::ObjectHandle, Qx_Entity*, void* =NULL); \n",
          "\t  Qx_Entity*         getEntity(RTI::ObjectHandle&); \n", "      void setTimeConstrained(int); \n"},
         {"using namespace", "constructTag", "_reserveOk", "_objectInstanceNameReservation"}},
        {4,
         {"#include <RTI/logicalTimeFactoryImpl.h>\n#include <RTI/logicalTimeImpl.h>\n#include <RTI/logicalTimeIntervalImpl.h>\n",
          "using namespace std;\nusing namespace rti1516;\n\n", "       LogicalTimeIntervalImpl _lookahead; \n\n",
          "      VariableLengthData constructTag(Qx_Entity*) const; \n", "       std::unique_ptr<RTIambassador> _rtiAmbassador; \n",
          "\t  Qx_Entity*            getEntity(ObjectInstanceHandle const&); \n",
          "       bool _timeConstrained; \n       int  _enabled;\n       int  _reserveOk; \n"},
         {"class ParameterValue", "_myIntervalFactory"}},
    };
    item(1, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"Wheels", "Car", 1, 12}});
    hla().buildSom();
    for (const Row& row : rows) {
        const std::string text = declarations(row.code);
        for (const char* line : row.lines)
            EXPECT_TRUE(holds(text, line)) << row.code << ": " << line;
        for (const char* line : row.absent)
            EXPECT_FALSE(holds(text, line)) << row.code << ": " << line;
    }
    for (int code : kCodes) {
        const std::string text = declarations(code);
        EXPECT_TRUE(holds(text, std::string("// User definitions for RTI\n") + FedList::defaultIncludes() + "\n")) << code;
        EXPECT_TRUE(holds(text, "       char _fedname[100]; \n")) << code;
        EXPECT_TRUE(holds(text, "      ~BrindlexAmbassador() { clean(); } \n\n")) << code;
        EXPECT_FALSE(holds(text, "throw(")) << code;
        EXPECT_FALSE(holds(text, "auto_ptr<RTIambassador>")) << code;
    }
    std::string pitch13 = declarations(2);
    // The include is 42 characters and a line end, hence 43. If the text did not have it, find
    // would return npos and erase would throw, so the comparison cannot pass by accident.
    pitch13.erase(pitch13.find("#include \"hla13/PitchFederateAmbassador.h\"\n"), 43);
    EXPECT_EQ(pitch13, declarations(7)) << "codes 2 and 7 differ by the include only";
}

TEST_F(FedAmbDeclTest, TheDefinitionsSectionIsWrittenAsStored)
{
    item(1, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"Wheels", "Car", 1, 12}});
    // Stored text takes the place of the default includes. It has no final line end here, and the
    // expected text shows that the writer adds one, so the heading that follows is not joined to
    // the user's last line.
    hla().code[FedList::kDefinitions].set("#define FLEET 3\n// no line end", nullptr);
    hla().buildSom();
    EXPECT_TRUE(holds(declarations(2), "// User definitions for RTI\n#define FLEET 3\n// no line end\n// Handle Data \n"));
}

// The header of a federation as the generation writes it (passes 0, 92 and 1 after the engine's
// includes), with its FedItem classes, checked by g++ against each interface's headers.
TEST_F(FedAmbDeclTest, TheHeaderCompilesAgainstEachInterface)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    FedRep* radar = item(1, "Radar", 0, 0,
                         {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Speed", "Aircraft", 1, 12}, {"Ship", "HLAobjectRoot", 0, 13},
                          {"Draft", "Ship", 1, 14}});
    radar->allowRuntimeEntities = 1;
    // The same class in a second item: one record and one member for both.
    item(2, "Track", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 21}, {"Alt", "Aircraft", 1, 22}, {"Speed", "Aircraft", 1, 23}});
    item(3, "Hear", 1, 1, {{"Fire", "HLAinteractionRoot", 2, 31}, {"Power", "Fire", 3, 32}});
    for (int code : kCodes) {
        hla().rtiCode = code;
        // In the order of the generation: pass 0 builds the merged list the others read.
        const std::string head = pass(0) +
                                 "#include <qx_scenarios.h>\n#include <qx_logics.h>\n#include <qx_knowledge.h>\n"
                                 "#include <qx_models.h>\n#include <qx_networks.h>\n#include <qx_rtc.h>\n"
                                 "#include <qx_patterns.h>\n";
        // Kept apart from the head because both texts below need what pass 92 writes, while only
        // the first takes pass 1; the second writes the ambassador's declarations by themselves.
        const std::string objectModel = pass(92);
        const std::string header = head + objectModel + pass(1);
        ASSERT_TRUE(holds(header, "tryWith_Radar_Ship(Qx_Entity*);")) << code;
        // The callbacks override the base's: a declaration of another signature would hide it.
        // The Pitch RTI 1516 base keeps a second form of each, which the ambassador hides.
        const std::string ambassador = head + objectModel + "\n#include <iostream>\n#include <qx_messages.h>\n" + rtiChoice(code)->includes +
                                       declarations(code);
        // Two texts are compiled for each code. The flag asks for the strict check on hidden
        // virtual functions: the full header is never held to it, the ambassador's own text is,
        // and code 1 is exempt even there.
        for (const auto& [text, strict] : {std::pair{header, false}, std::pair{ambassador, code != 1}}) {
            TempDir dir;
            writeBytes(dir.file("federate.cpp"), text);
            std::vector<std::string> args = federateIncludes(code);
            // Members are initialised in their declared order: no -Wreorder in a user's build.
            args.insert(args.end(), {"-fsyntax-only", "-Werror=reorder", dir.file("federate.cpp")});
            if (strict)
                args.push_back("-Werror=overloaded-virtual");
            std::string log;
            EXPECT_EQ(gxx(dir, args, log), 0) << code << "\n" << log << text;
        }
    }
}

TEST_F(FedAmbDeclTest, AnEntryWithoutAnIdentifierStopsTheGeneration)
{
    // The entry name is empty, so there is nothing to build a handle name from. The message names
    // the item and puts the entry name between angle brackets, which leaves an empty pair here.
    // EXPECT_STREQ also fails without a crash on a null pointer, should no error be reported.
    item(1, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"", "Car", 1, 12}});
    const char* error = hla().generationError();
    EXPECT_STREQ(error, "FedItem <Cars>: the SOM entry <> gives no C++ identifier");
}

} // namespace
