// The federation glue: the stub entry points, the switches, includes, federate table and
// factory of each RTI code, the passes the shared ambassador writers answer, and the counting
// and naming rules of the federate writers.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/FedWords.h"
#include "interop/Networks.h"
#include "tests/database/TestSupport.h"

namespace {

// Pass 2 is compared with this text as a whole, so function order, spacing and the closing blank
// line all count. The same text is expected whether no item exists or the HLA switch is off.
constexpr const char* kStubs =
    "Qx_FedItem* Qx_Network::createFederate(int id) { return NULL; }\n"
    "FedTbl* Qx_Network::getFederateTbl() { return NULL; }\n\n"
    "void BrindlexAmbassadorInit() {}\n"
    "void BrindlexAmbassadorExit() {}\n"
    "void BrindlexAmbassadorReset() {}\n"
    "void BrindlexAmbassadorState(int) {}\n"
    "void BrindlexAmbassadorReflect(int) {}\n"
    "void BrindlexAmbassadorExport(Qx_Entity*) {}\n\n";
// The recorder's entry is compared with this whole string, so the part before the bar and the line
// break must match too.
constexpr const char* kFomWarning = "Code Generation|FOM loaded but nothing to Publish/Subscribe\nWill not connect to RTI.";
// The passes of one generation, in the order the files take them.
constexpr int kPasses[] = {45, 0, 92, 1, 39, 41, 2, 40, 3};

// A manager of its own networks section, the open database's while the test runs.
class FedGlueTest : public ::testing::Test {
protected:
    // The old globals are saved before the body overwrites them. The member net has a default
    // initializer, so it already exists when the body takes the address of its hla section.
    FedGlueTest() : hla_(currentHlaDef), startedUp_(startingUp)
    {
        currentHlaDef = &hla();
        startingUp = 0;
    }
    // A destructor body runs before the members are destroyed, so currentHlaDef stops pointing
    // into net before net is freed.
    ~FedGlueTest() override
    {
        currentHlaDef = hla_;
        startingUp = startedUp_;
    }

    // The manager behind currentHlaDef and the one the tests change are the same object, so
    // setting rtiCode here also reaches functions that read the global.
    FedList& hla() { return net->hla; }

    // Builds an item and puts it into the manager's list; callers use the pointer addItem returns.
    // Mode 0 makes a publisher, whose class becomes FedP_<name>, and mode 1 a subscriber,
    // FedS_<name>.
    FedRep* item(int id, const char* name, int mode, int disabled = 0)
    {
        auto* fed = new FedRep(0, 0, name);
        fed->manager = &hla();
        fed->id = id;
        fed->setMode(mode);
        fed->disabled = disabled;
        return hla().addItem(fed);
    }
    // One class is enough for the FOM to count as loaded. The warning about nothing to publish or
    // subscribe depends on it, as the test without FOM classes shows.
    void addFomClass()
    {
        auto* cls = new FomItem;
        std::snprintf(cls->name, sizeof cls->name, "%s", "Aircraft");
        hla().objects.addElem(cls, 0);
    }
    // The pass runs on the live manager, so what it changes there, such as the merged list rebuilt
    // by pass 0, remains for later passes of the same test.
    std::string pass(int code)
    {
        return written([&](FILE* file) { hla().genAmbassador(file, code); });
    }
    // Every pass of a generation; the texts of the passes in order.
    std::vector<std::string> generation()
    {
        std::vector<std::string> texts;
        // Each text gets the index of its pass in kPasses, which lets a test pair the two:
        // kPasses[6] is 2, so texts[6] is what pass 2 wrote.
        for (int code : kPasses)
            texts.push_back(pass(code));
        return texts;
    }

    std::unique_ptr<Networks> net = std::make_unique<Networks>();
    MessageRecorder recorder;

private:
    // The manager that was current before the test, not the fixture's own, which hla() returns.
    HlaDef* hla_;
    int startedUp_;
};

// Nine passes run over a manager with a FOM class but no items. Comparing with a one-element list
// catches a missing warning as well as one repeated by several passes.
TEST_F(FedGlueTest, WithoutItemsTheStubsComeInPassTwoAndAFomWithClassesWarnsOnce)
{
    addFomClass();
    const std::vector<std::string> texts = generation();
    for (size_t at = 0; at < texts.size(); ++at)
        EXPECT_EQ(texts[at], kPasses[at] == 2 ? kStubs : "") << "pass " << kPasses[at];
    EXPECT_EQ(recorder.shown("warning"), std::vector<std::string>{kFomWarning});
    // Looks at the expected text itself; pass 2 was compared with it above, so its output has no
    // such stub either.
    EXPECT_EQ(std::string(kStubs).find("BrindlexAmbassadorStop"), std::string::npos);
}

// The item is enabled and the FOM has a class, so the manager's switch alone brings the stubs.
// Turning HLA off is a choice and not an oversight, hence no message, and pass 41 writes no
// federate table.
TEST_F(FedGlueTest, DisabledHlaWithItemsWritesTheStubsWithoutWarning)
{
    addFomClass();
    item(7, "Car", 0);
    hla().hlaDisabled = 1;
    EXPECT_EQ(pass(2), kStubs);
    EXPECT_EQ(pass(41), "");
    EXPECT_TRUE(recorder.messages.empty());
}

// An empty message list rules out messages of any kind, not just warnings.
TEST_F(FedGlueTest, WithoutFomClassesTheStubsDoNotWarn)
{
    EXPECT_EQ(pass(2), kStubs);
    EXPECT_TRUE(recorder.messages.empty());
}

// The switches and includes of each RTI code, around what its writers add.
TEST_F(FedGlueTest, PassesZeroAndOneWriteTheSwitchesAndIncludesOfTheCode)
{
    struct Row {
        int code;
        const char* define;
        const char* includes;
    };
    // Codes 1 and 4 share a switch but take different headers, and code 1 alone adds the time
    // header. The space before some line ends is part of the expected text.
    const Row rows[] = {
        {0, "", ""},
        {1, "#define HLA_1516\n",
         "#include \"Hla1516/PitchFederateAmbassador.h\" \n#include \"Hla1516/LogicalTimeDouble.h\"\n"},
        {2, "#define HLA_13\n", "#include \"Hla13/PitchFederateAmbassador.h\" \n"},
        {3, "#define HLA_EVOLVED\n", "#include \"HlaEvolved/PitchFederateAmbassador.h\" \n"},
        {4, "#define HLA_1516\n", "#include \"Hla1516/MakFederateAmbassador.h\" \n"},
        {5, "#define HLA_13\n", "#include \"Hla13/MakFederateAmbassador.h\" \n"},
        {6, "", ""},
        {7, "#define HLA_13\n", "#include \"Hla13/KdFederateAmbassador.h\" \n"},
    };
    // One item serves all the rows and only rtiCode changes between them, so the writers have to
    // look the code up on each call.
    FedRep* car = item(7, "Car", 0);
    for (const Row& row : rows) {
        hla().rtiCode = row.code;
        // The item's class writer adds its own text: before the switches, after the includes.
        auto itemText = [&](int number) { return written([&](FILE* file) { car->generate(file, number); }); };
        EXPECT_EQ(pass(0), itemText(0) + "typedef unsigned char octet;\n\n#define HLA_ENABLED\n" + row.define) << row.code;
        // The ambassador writer adds its declarations between the includes and the item's text.
        auto declarations = [&] {
            // This choice has to come before the word table: fedWords answers code 3 too, but the
            // evolved interface has a declaration writer of its own.
            if (row.code == 3)
                return written([&](FILE* file) { hla().genEvolvedAmbassador(file, 1); });
            if (row.code == 5)
                return written([&](FILE* file) { hla().genMak13Amb(file, 1); });
            // A null result means the code has no word table, and then no declarations are
            // expected between the includes and the class Net line.
            const FedWords* words = fedWords(row.code);
            return words ? written([&](FILE* file) { writeAmbassadorDeclarations(*words, hla(), file); }) : std::string();
        };
        EXPECT_EQ(pass(1), std::string("\n\n#include <iostream>  \n") + row.includes + declarations() + "class Net;\n\n" +
                               itemText(1))
            << row.code;
        // The comparison above takes the declarations and the item's text from the same writers,
        // so a backslash there would appear on both sides; this check would still find it.
        EXPECT_EQ(pass(1).find('\\'), std::string::npos) << row.code;
    }
}

// The manager is active for each code whose writers write a whole federate, and the generation
// warns of none.
TEST_F(FedGlueTest, EachCodeWhoseWriterIsWholeIsActive)
{
    item(7, "Car", 0);
    for (int code = 0; code <= 7; ++code) {
        hla().rtiCode = code;
        // Without this, a warning for one code would also fail the codes after it.
        recorder.messages.clear();
        pass(2);
        const bool whole = code != 0 && code != 6;
        EXPECT_EQ(hla().isActive(), whole) << code;
        EXPECT_EQ(recorder.shown("warning"), std::vector<std::string>{}) << code;
    }
    // The loop leaves rtiCode at 7, which was active a moment ago, so the switch alone makes the
    // manager inactive.
    hla().hlaDisabled = 1;
    EXPECT_FALSE(hla().isActive());
}

// The disabled item stands between two enabled ones, so the table and the factory must skip it
// without ending early or changing the order.
TEST_F(FedGlueTest, TheTableAndFactoryHoldTheEnabledItemsInListOrder)
{
    hla().rtiCode = 2;
    item(7, "Car", 0);
    item(8, "Off", 1, 1);
    item(9, "Tank", 1);
    // Item 8 has no row. Publisher and subscriber rows both start with 1, and the row {0, 0, NULL}
    // ends the table.
    EXPECT_EQ(pass(41), "\n\n//==================================\nFedTbl fed_tbl[] = {\n"
                        "\t{1, 7, \"Car\" },\n\t{1, 9, \"Tank\" },\n\t{0, 0, NULL }\n};\n\n");
    // The ambassador's functions follow the factory.
    const std::string factory = "//**********************************\n"
                                "FedTbl* Qx_Network::getFederateTbl()\n{\n  return fed_tbl;\n}\n\n"
                                "//**********************************\n"
                                "Qx_FedItem* Qx_Network::createFederate(int id)\n{\n"
                                "  if (id == 7) return new FedP_Car(7);\n"
                                "  if (id == 9) return new FedS_Tank(9);\n"
                                "  return NULL;\n}\n\n";
    // Only the beginning is compared. Should the pass write less than this, substr returns the
    // shorter text and the check fails without throwing.
    EXPECT_EQ(pass(2).substr(0, factory.size()), factory);
}

// A list holding only disabled items is not an empty list: pass 41 still writes a table with just
// its end row, and pass 2 a factory that returns NULL for every id, in place of the stubs and the
// warning.
TEST_F(FedGlueTest, AllItemsDisabledStillCountAsHlaInUse)
{
    hla().rtiCode = 2;
    addFomClass();
    item(7, "Car", 0, 1);
    EXPECT_EQ(pass(41), "\n\n//==================================\nFedTbl fed_tbl[] = {\n\t{0, 0, NULL }\n};\n\n");
    const std::string factory = pass(2);
    EXPECT_NE(factory.find("createFederate(int id)\n{\n  return NULL;\n}\n\n"), std::string::npos) << factory;
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(FedGlueTest, PassZeroRebuildsTheMergedListFromTheEnabledItems)
{
    hla().rtiCode = 4;
    for (int id : {7, 8}) {
        FedRep* fed = item(id, id == 7 ? "Car" : "Off", 0, id == 8);
        auto* entry = new SomEntry(fed);
        entry->copyName(id == 7 ? "Aircraft" : "Ship", 0);
        fed->entries.addElem(entry, 0);
    }
    // Run for its effect on the merged list; the text is dropped. Item 8 is disabled, so its Ship
    // entry must not arrive there.
    pass(0);
    // An assertion that ends the test, because the next line reads element 0.
    ASSERT_EQ(hla().merged.nbElem(), 1);
    EXPECT_STREQ(hla().merged[0]->name, "Aircraft");
}

TEST_F(FedGlueTest, AmbassadorPointerAndUserDeclarationsFollowTheInterface)
{
    struct Row {
        int code;
        const char* pointer;
        const char* declarations;
    };
    // Both texts make the same declarations, but the 1516 one puts the buffer before the
    // ambassador pointer and the 1.3 one after it.
    const char* kIeee = "#include \"usergui.h\"\n\nstatic char sbuff[250]; \n\nextern BrindlexAmbassador* qx_amb;\n\n";
    const char* k13 = "#include \"usergui.h\"\n\nextern BrindlexAmbassador* qx_amb;\nstatic char sbuff[250]; \n\n";
    const Row rows[] = {
        {1, "BrindlexAmbassador* qx_amb =NULL;\n\n", kIeee},
        {2, "BrindlexAmbassador* qx_amb = NULL;\n\n", k13},
        {4, "BrindlexAmbassador* qx_amb =NULL;\n\n", kIeee},
        {7, "BrindlexAmbassador* qx_amb = NULL;\n\n", k13},
    };
    FedRep* car = item(7, "Car", 0);
    for (const Row& row : rows) {
        hla().rtiCode = row.code;
        EXPECT_EQ(pass(39), row.pointer) << row.code;
        EXPECT_EQ(pass(40), row.declarations) << row.code;
        // The user hooks follow the item's methods.
        const std::string methods = written([&](FILE* file) { car->generate(file, 3); });
        // The first hook must begin exactly where the item's own methods end. If it is missing,
        // find returns npos, which does not equal that length either.
        EXPECT_EQ(pass(3).find("//********************************** \nint BrindlexAmbassador::usrConnect() \n"), methods.size())
            << row.code;
    }
}

TEST_F(FedGlueTest, GenerationStopsWithoutAWriterOrWithANameThatIsNoIdentifier)
{
    struct Row {
        int code;
        const char* name;
        int disabled;
        const char* error;  // null: none
    };
    // Code 6 is an error with an enabled item but not when the only item is disabled, and a bad
    // name counts for enabled items only. Code 9 has no name to show, so the message gives its
    // number.
    const Row rows[] = {
        {0, "Car", 0, "Set an RTI for HLA!"},
        {6, "Car", 0, "No RTI writer for RTI-NG"},
        {9, "Car", 0, "No RTI writer for RTI code 9"},
        {6, "Car", 1, nullptr},
        {2, "Car", 0, nullptr},
        {2, "my car", 0, "FedItem <my car>: its name must be a C++ identifier\n(letters, digits and '_')"},
        {2, "1car", 0, "FedItem <1car>: its name must be a C++ identifier\n(letters, digits and '_')"},
        {2, "my car", 1, nullptr},
    };
    for (const Row& row : rows) {
        // The list is emptied for each row, so a bad name from the row before cannot answer for
        // this one. The code is set afterwards and so holds whatever clear() resets.
        hla().clear();
        hla().rtiCode = row.code;
        // As a file may hold it.
        item(7, "Car", 0, row.disabled)->copyName(row.name, 0);
        const char* error = hla().generationError();
        // A dash stands for no error on both sides, since a std::string must not be built from a
        // null pointer.
        EXPECT_EQ(error ? std::string(error) : "-", row.error ? row.error : "-") << row.code << " " << row.name;
    }
    hla().hlaDisabled = 1;
    EXPECT_EQ(hla().generationError(), nullptr);
}

TEST_F(FedGlueTest, ATableNameIsEscapedForItsLiteral)
{
    hla().rtiCode = 2;
    item(7, "Car", 0)->copyName("Car\"2", 0);
    // The name Car"2 has to come out as "Car\"2" in the table; a bare quote would end the
    // generated literal early.
    EXPECT_NE(pass(41).find("\t{1, 7, \"Car\\\"2\" },\n"), std::string::npos) << pass(41);
}

TEST(FedGlueRules, CountSameKindCountsTheRunFromTheStart)
{
    DArray<SomEntry> entries{"entries"};
    // These kinds sit at indices 0 to 3, so the run of kind 1 covers indices 1 and 2.
    for (int kind : {0, 1, 1, 2}) {
        auto* entry = new SomEntry(nullptr);
        entry->kind = kind;
        entries.addElem(entry, 0);
    }
    struct Row {
        int kind;
        int start;
        int count;
    };
    // Kind 1 from index 1 counts two entries and stops at the 2. From index 0 the first entry
    // already differs, giving 0. Starts 4 and 9 lie past the end and -1 before the beginning; all
    // three give 0.
    for (const Row& row : {Row{1, 1, 2}, Row{1, 0, 0}, Row{1, 4, 0}, Row{1, 9, 0}, Row{2, 3, 1}, Row{0, -1, 0}})
        EXPECT_EQ(countSameKind(row.kind, entries, row.start), row.count) << row.kind << " from " << row.start;
}

TEST(FedGlueRules, TheTagTypeIsVariableLengthDataForTheEvolvedInterfaceOnly)
{
    // tagTypeName takes no argument and reads the current manager, so this test, which has no
    // fixture, swaps the global itself. The EXPECT checks do not leave the test on failure, so the
    // restore below is still reached before net goes out of scope.
    HlaDef* saved = currentHlaDef;
    Networks net;
    currentHlaDef = &net.hla;
    for (int code = 0; code <= 7; ++code) {
        net.hla.rtiCode = code;
        EXPECT_STREQ(tagTypeName(), code == 3 ? "VariableLengthData" : "UserSuppliedTag") << code;
    }
    currentHlaDef = saved;
}

TEST(FedGlueRules, GeneratedNamesFollowTheModeTheFlagsAndTheCaseForms)
{
    // The mode is not set here: a new item is a publisher by default.
    FedRep publisher(0, 0, "Car");
    FedRep subscriber(0, 0, "Tank");
    subscriber.setMode(1);
    EXPECT_STREQ(fedClassName(&publisher), "FedP_Car");
    EXPECT_STREQ(fedClassName(&subscriber), "FedS_Tank");

    struct Row {
        const char* name;
        int kind;
        int published;
        const char* record;
        const char* member;
    };
    // The published flag gives p or s and the kind gives O or I. The name then loses its own
    // capitals and a hyphen becomes an underscore: DDM-Test ends up as Ddm_test in the record and
    // ddm_test in the member.
    const Row rows[] = {
        {"Aircraft", SomEntry::kObjectClass, 1, "pOHandleAircraft", "_pOaircraft"},
        {"BaseEntity", SomEntry::kObjectClass, 0, "sOHandleBaseentity", "_sObaseentity"},
        {"fire", SomEntry::kInteractionClass, 1, "pIHandleFire", "_pIfire"},
        {"FIRE", SomEntry::kInteractionClass, 0, "sIHandleFire", "_sIfire"},
        {"DDM-Test", SomEntry::kInteractionClass, 1, "pIHandleDdm_test", "_pIddm_test"},
    };
    for (const Row& row : rows) {
        SomEntry entry(nullptr);
        entry.copyName(row.name, 0);
        entry.kind = row.kind;
        entry.published = row.published;
        EXPECT_STREQ(handleRecordName(&entry), row.record);
        EXPECT_STREQ(recordMemberName(&entry), row.member);
    }
    // An attribute's field has no prefix for direction or kind, only the recased name and Id.
    SomEntry speed(nullptr);
    speed.copyName("SPEED", 0);
    speed.kind = SomEntry::kAttribute;
    EXPECT_STREQ(handleFieldName(&speed), "SpeedId");
}

} // namespace
