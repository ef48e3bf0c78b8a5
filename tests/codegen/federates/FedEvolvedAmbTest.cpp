// The federate ambassador of RTI code 3: what each pass writes, the declarations of the database
// header over the SOM, the user hooks, and the header compiled against the 1516-2010 headers.

#include "FedCodeFixture.h"
#include "FederateCompile.h"
#include "tests/hla/FomFiles.h"

#include "core/CodeText.h"

namespace {

// Declares no constructor, so the fixture's default RTI code of 3 applies to each test.
class FedEvolvedAmbTest : public FedCodeFixture {
protected:
    // Calls the evolved generator directly; the compile test at the end goes through genAmbassador
    // instead.
    std::string pass(int code)
    {
        return written([&](FILE* file) { hla().genEvolvedAmbassador(file, code); });
    }
};

// Whether the part is in the text exactly once.
bool once(const std::string& text, const std::string& part)
{
    // The first and the last match coincide only for a single occurrence. The npos check is needed
    // because both searches also agree when the part is missing.
    const size_t at = text.find(part);
    return at != std::string::npos && at == text.rfind(part);
}

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(FedEvolvedAmbTest, EachPassWritesItsTextAndEveryOtherCodeNothing)
{
    // A published class is in the SOM, so an empty result shows that the pass writes nothing, not
    // that there was nothing to write.
    item(1, "Radar", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Spatial", "Aircraft", 1, 12}});
    hla().buildSom();
    struct Row {
        int pass;
        const char* text;
    };
    // Pass 39 defines the qx_amb pointer and pass 40 declares it extern, so the two texts belong
    // in different places of the generated program.
    const Row rows[] = {
        {0, ""},
        {41, ""},
        {45, ""},
        {92, ""},
        {4, ""},
        {-1, ""},
        {39, "BrindlexAmbassador* qx_amb =NULL;\n\n"},
        {40, "#include \"usergui.h\"\n\nstatic char sbuff[250]; \n\nextern BrindlexAmbassador* qx_amb;\n\n"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(pass(row.pass), row.text) << row.pass;
}

TEST_F(FedEvolvedAmbTest, RecordsAndMembersAreNamedByLetterAndClassFromTheLiveEntries)
{
    // Radar has mode 0 and Watch mode 1, which gives the letters p and s. Aircraft is in both, so
    // it needs two records, pOHandleAircraft and sOHandleAircraft.
    item(1, "Radar", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Spatial", "Aircraft", 1, 12}});
    FedRep* watch = item(2, "Watch", 1, 0,
                         {{"Aircraft", "HLAobjectRoot", 0, 21}, {"Spatial", "Aircraft", 1, 22},
                          {"Ship", "HLAobjectRoot", 0, 23}, {"Hull", "Ship", 1, 24}});
    FedRep* hear = item(3, "Hear", 1, 1, {{"DDM-Test", "HLAinteractionRoot", 2, 31}, {"Power", "DDM-Test", 3, 32}});
    // Entries keep the order of the rows above, so index 2 is Ship; a row inserted before it would
    // shift the index. The flags are cleared before buildSom so that the SOM is built from the
    // final state.
    watch->entries[2]->active = 0;  // Ship
    hear->entries[1]->active = 0;   // Power: neither activated nor spied
    hla().buildSom();
    ASSERT_EQ(hla().generationError(), nullptr);
    const std::string text = pass(1);

    struct Row {
        const char* part;
        bool present;
    };
    // DDM-Test shows the naming: the hyphen becomes an underscore, the record type ends in
    // Ddm_test and the member in ddm_test. Power is listed in the comment but gets no
    // ParameterHandle in the record, since it is inactive.
    const Row rows[] = {
        {"typedef struct {\n   ObjectClassHandle Id; \n   AttributeHandle SpatialId;\n   BaseSom instances; \n"
         "} pOHandleAircraft;\n\n",
         true},
        {"AttributeHandle SpatialId;\n   BaseSom instances; \n} sOHandleAircraft;\n\n", true},
        {"       pOHandleAircraft _pOaircraft; \n", true},
        {"       sOHandleAircraft _sOaircraft; \n", true},
        // The FOM's name in the comment, its identifier form in the code.
        {"I HLAinteractionRoot::DDM-Test ( ,s)\n+++ P DDM-Test::Power ( ,s)\n", true},
        {"typedef struct {\n   InteractionClassHandle Id;\n} sIHandleDdm_test;\n\n", true},
        {"       sIHandleDdm_test _sIddm_test; \n", true},
        // An object class not activated: no line, record or member, while its attribute is listed.
        {"+++ A Ship::Hull ( ,s)\n", true},
        {"O HLAobjectRoot::Ship", false},
        {"HandleShip", false},
        {"_sOship", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(holds(text, row.part), row.present) << row.part << "\n" << text;
}

TEST_F(FedEvolvedAmbTest, AnEntryNameThatGivesNoIdentifierStopsTheGeneration)
{
    // Neither character of the name can stand in an identifier, so nothing is left to name a
    // record with.
    item(3, "Hear", 1, 1, {{"<>", "HLAinteractionRoot", 2, 31}});
    hla().buildSom();
    // The message puts its own angle brackets around the names, hence <<>> for the entry <>.
    EXPECT_STREQ(hla().generationError(), "FedItem <Hear>: the SOM entry <<>> gives no C++ identifier");
}

TEST_F(FedEvolvedAmbTest, AnEmptySomListStillGetsTheWholeSection)
{
    hla().buildSom();
    const std::string text = pass(1);
    // Searching backwards from position 0 can match only at 0, so this is a test for how the text
    // starts.
    EXPECT_EQ(text.rfind("//==================================\n#include <sstream>\n", 0), 0u) << text;
    EXPECT_TRUE(holds(text, "// User definitions for RTI\n// Add here your FedAmbassador #include, #define and #typedef\n"));
    EXPECT_TRUE(once(text, "class BaseSom \n{\n"));
    EXPECT_TRUE(holds(text, "/* Som_def\n*/\n\n// Interaction Class Handle \n// Object Class Handle \ntypedef struct {\n"
                            "   ObjectInstanceHandle objectHandle;\n"));
    EXPECT_TRUE(once(text, "class BrindlexAmbassador : public BaseFederateAmbassador \n{\n"));
    EXPECT_FALSE(holds(text, "tryWith_"));
    // The heading is followed directly by the public section, so a hook written between them would
    // break the match.
    const std::string end = "      // Based-entity FedItem register functions\n\n  public:\n";
    EXPECT_TRUE(holds(text, end));
    const std::string classEnd = "       // Interactions  \n       // Objects  \n}; \n";
    // Compares the very end of the text, so nothing may follow the closing brace of the class.
    EXPECT_EQ(text.substr(text.size() - classEnd.size()), classEnd);
}

TEST_F(FedEvolvedAmbTest, TheUserDefinitionsAreWrittenUnexpandedOnLinesOfTheirOwn)
{
    // Set without a final newline; the expected text has the next #include on its own line, so the
    // writer must supply the break.
    hla().code[FedList::kDefinitions].set("#define SYNC A:synchronize()", nullptr);
    // Proves that the expander would change this text; otherwise the check below would pass even
    // if the section were expanded. The newline in the comparison keeps a merely added line end
    // from counting as a change.
    ASSERT_STRNE(expandCodeShortcuts("#define SYNC A:synchronize()"), "#define SYNC A:synchronize()\n");
    EXPECT_TRUE(holds(pass(1), "// User definitions for RTI\n#define SYNC A:synchronize()\n#include \"logicaltimedouble.h\"\n"
                               "using namespace std;\nusing namespace rti1516e;\n\n"));
}

// The comment lists entries per item, while records and members are made per class, so the same
// SOM yields two listings and one struct.
TEST_F(FedEvolvedAmbTest, OneClassOfTwoPublishersGivesOneRecordAndOneMemberButTwoLines)
{
    FedRep* radar = item(1, "Radar", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Spatial", "Aircraft", 1, 12}});
    FedRep* track = item(2, "Track", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 21}, {"Speed", "Aircraft", 1, 22}});
    radar->allowRuntimeEntities = track->allowRuntimeEntities = 0;
    hla().buildSom();
    const std::string text = pass(1);
    EXPECT_TRUE(once(text, "} pOHandleAircraft;\n\n")) << text;
    // The one record joins the attributes of both items: SpatialId comes from Radar and SpeedId
    // from Track.
    EXPECT_TRUE(once(text, "   AttributeHandle SpatialId;\n   AttributeHandle SpeedId;\n   BaseSom instances; \n"));
    EXPECT_TRUE(once(text, "       pOHandleAircraft _pOaircraft; \n"));
    EXPECT_TRUE(holds(text, "O HLAobjectRoot::Aircraft (p, )\n+++ A Aircraft::Spatial (p, )\n"
                            "O HLAobjectRoot::Aircraft (p, )\n+++ A Aircraft::Speed (p, )\n"));
}

TEST_F(FedEvolvedAmbTest, RegistrationHooksAreDeclaredPerClassForDisabledItemsToo)
{
    // Tanks has two classes, so its hooks carry the class name, as in tryWith_Tanks_Truck; Cars
    // has one and its hook is plain tryWith_Cars.
    FedRep* tanks = item(1, "Tanks", 0, 0,
                         {{"Tank", "HLAobjectRoot", 0, 11}, {"Speed", "Tank", 1, 12}, {"Truck", "HLAobjectRoot", 0, 13},
                          {"Load", "Truck", 1, 14}});
    FedRep* cars = item(2, "Cars", 0, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"Wheels", "Car", 1, 22}});
    FedRep* quiet = item(3, "Quiet", 0, 0, {{"Bus", "HLAobjectRoot", 0, 31}, {"Seats", "Bus", 1, 32}});
    tanks->allowRuntimeEntities = cars->allowRuntimeEntities = 1;
    // With this flag at 0 the item gets no hook, although it publishes a class and is enabled.
    quiet->allowRuntimeEntities = 0;
    cars->disabled = 1;
    hla().buildSom();
    // The match runs from the heading to the public section, so it also rules out a hook for
    // Quiet. Cars comes before Tanks although it was added second, so the order is not that of
    // adding.
    EXPECT_TRUE(holds(pass(1), "      // Based-entity FedItem register functions\n"
                               "      Qx_Entity* tryWith_Cars(Qx_Entity*);\n"
                               "      Qx_Entity* tryWith_Tanks_Tank(Qx_Entity*);\n"
                               "      Qx_Entity* tryWith_Tanks_Truck(Qx_Entity*);\n\n  public:\n"));
}

TEST_F(FedEvolvedAmbTest, TheAmbassadorOwnsItsRtiAmbassadorAndHoldsALongFederateName)
{
    // No item is added and buildSom is not called, so these members must be written whatever the
    // SOM holds.
    const std::string text = pass(1);
    struct Row {
        const char* part;
        bool present;
    };
    const Row rows[] = {
        {"      ~BrindlexAmbassador() { clean(); }\n", true},
        {"      std::unique_ptr<RTIambassador> _rtiAmbassador;\n", true},
        {"      char _fedname[100]; \n", true},
        {"throw", false},
        {"auto_ptr", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(holds(text, row.part), row.present) << row.part;
}

TEST_F(FedEvolvedAmbTest, PassThreeWritesTheUserHooksWithTheirSectionsExpanded)
{
    // Only this section is filled; usrConnect stays empty so that its default text can be checked
    // in the same pass.
    hla().code[FedList::kRuntime].set("A:requestUpdates();\n", nullptr);
    const std::string hooks = pass(3);
    // An empty section gives its default.
    EXPECT_EQ(hooks.rfind("//********************************** \nint BrindlexAmbassador::usrConnect() \n{ \n"
                          "// Add here the code to Create and Connect to the Federation\n",
                          0),
              0u)
        << hooks;
    // The expected body is computed with the same expander, so the test checks that the section is
    // expanded in place, not what the shortcut expands to.
    EXPECT_TRUE(holds(hooks, std::string("int BrindlexAmbassador::usrRuntime()\n{ \n") +
                                 expandCodeShortcuts("A:requestUpdates();\n") + "   return 1;\n}\n\n"));
    // Also fails if the expander returned the shortcut unchanged, which the comparison above would
    // accept.
    EXPECT_FALSE(holds(hooks, "A:requestUpdates"));
}

// The header of passes 0 and 1 of a publisher and a subscriber of classes of a FOM, after the
// engine's includes of the generated header, checked by the compiler.
TEST_F(FedEvolvedAmbTest, TheHeaderOfTwoItemsOverAFomCompiles)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    struct ItemRow {
        const char* name;
        const char* className;
        // Uses the SOM entry kinds: 0 is an object class, 2 an interaction class. The mode below
        // is 0 for a publisher and 1 for a subscriber.
        int kind;
        int mode;
    };
    struct Row {
        const char* fom;
        std::vector<ItemRow> items;
    };
    // The second FOM subscribes to an interaction, so the compiler also sees an interaction
    // record.
    const Row rows[] = {
        {"restaurant/RestaurantDrinks.xml", {{"Bar", "Drink", 0, 0}, {"Guest", "Soda", 0, 1}}},
        {"RPR_FOM_v2.0_1516-2010.xml", {{"Platforms", "BaseEntity", 0, 0}, {"Fire", "WeaponFire", 2, 1}}},
    };
    TempDir dir;
    for (const Row& row : rows) {
        // Both rows share one manager, so the items and FOM of the row before must go first; the
        // RTI code is set again after the clearing.
        hla().clear();
        hla().rtiCode = 3;
        hla().setFomFile(fomFixture(row.fom).c_str());
        ASSERT_EQ(hla().readFom(), 1) << row.fom;
        for (const ItemRow& itemRow : row.items) {
            FedRep* fed = fomItem(itemRow.name, itemRow.kind, itemRow.className, itemRow.mode);
            ASSERT_NE(fed, nullptr) << itemRow.className;
            // Only publishers get the flag, which is what makes the header declare registration
            // hooks.
            fed->allowRuntimeEntities = itemRow.mode == 0;
        }
        ASSERT_EQ(hla().generationError(), nullptr) << row.fom;
        const std::string header = "#include <qx_scenarios.h>\n#include <qx_logics.h>\n#include <qx_knowledge.h>\n"
                                   "#include <qx_models.h>\n#include <qx_networks.h>\n#include <qx_rtc.h>\n"
                                   "#include <qx_patterns.h>\n" +
                                   written([&](FILE* file) {
                                       // Pass 0 has to come before pass 1 in the same file, as the
                                       // two together form the header.
                                       hla().genAmbassador(file, 0);
                                       hla().genAmbassador(file, 1);
                                   });
        // Guards the compile check: a header without hooks could compile too and would show
        // nothing about their declarations.
        ASSERT_TRUE(holds(header, "      Qx_Entity* tryWith_")) << row.fom;
        std::string log;
        // Zero means the compiler accepted the text. The check does not stop the loop, so the
        // second FOM is tried even when the first fails.
        EXPECT_EQ(compileFederateText(dir, "header.cpp", header, 3, log), 0) << row.fom << "\n" << log;
    }
}

} // namespace
