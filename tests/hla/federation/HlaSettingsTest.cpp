// The work of the HLA settings dialog on the HLA manager: the load and Apply orders, the RTI
// table, the placements, the tuning check, the FOM/RTI consistency rules and the commands.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "TestFiles.h"
#include "core/Environment.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/CurrentObjects.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/HlaSettings.h"
#include "hla/som/OmtRep.h"
#include "interop/Networks.h"
#include "model/entities/EntRep.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

using Fields = HlaSettings::Fields;

// Gives each test its own Networks, with the global pointers aimed at it, and puts the previous
// globals back afterwards. Code that goes through the globals and code that uses the settings
// object therefore work on the same manager.
class HlaSettingsTest : public ::testing::Test {
protected:
    // The old pointers are saved in the initialiser list and startedUp_ by its own initialiser, so
    // all are taken before the body overwrites the globals.
    HlaSettingsTest() : networks_(currentNetworks), hla_(currentHlaDef), omt_(currentOmtDef)
    {
        startingUp = 0;
        currentNetworks = net.get();
        currentHlaDef = &hla();
        currentOmtDef = &hla().omt;
        // A complete address and a call that is not manual let the tuning check pass without a
        // message, so a test sees only the messages it provokes.
        setField(hla().crcHost, "127.0.0.1");
        hla().rtmCall = 1;
    }
    ~HlaSettingsTest() override
    {
        // The networks go first, while the globals still point at them, and only then do the
        // earlier values come back.
        net.reset();
        startingUp = startedUp_;
        currentNetworks = networks_;
        currentHlaDef = hla_;
        currentOmtDef = omt_;
    }

    FedList& hla() { return net->hla; }
    // The manager's controls after a fill, edited, then applied.
    bool applyEdited(const std::function<void(Fields&)>& edit)
    {
        // Starting from the loaded values means an edit touches only the fields it names. The
        // others go back as they were shown.
        Fields fields = settings.load();
        edit(fields);
        return settings.apply(fields);
    }
    // The item needs its manager set as well as its place in the manager's list.
    void addItem(const char* name)
    {
        auto* item = new FedRep(0, 0, name);
        item->manager = &hla();
        hla().addItem(item);
    }

    IdCounter ids;
    // Answers the dialogs from a script of pairs, the button and then the state of the check box,
    // and keeps every message shown until a test clears it.
    MessageRecorder messages;
    std::unique_ptr<Networks> net = std::make_unique<Networks>();
    // Refers to the manager inside net, so it has to be declared after net.
    HlaSettings settings{net->hla};

private:
    int startedUp_ = startingUp;
    Networks* networks_;
    HlaDef* hla_;
    OmtDef* omt_;
};

// The number of decimals differs by field: three for the lookahead, five for the tick minimum and
// four for the maximum. A section without a text of its own shows the default code.
TEST_F(HlaSettingsTest, TheControlsShowTheStoredValuesInTheirFormats)
{
    hla().lookahead = 0.1f;
    hla().tickMin = 0.001f;
    hla().tickMax = 0.01f;
    hla().crcPort = 8989;
    hla().syncNumFed = 3;
    setField(hla().fomFile, "/tmp/a.fed");
    const Fields shown = settings.load();
    const struct {
        const char* field;
        std::string shown;
        std::string expected;
    } rows[] = {
        {"lookahead", shown.lookahead, "0.100"},  {"tick min", shown.tickMin, "0.00100"},
        {"tick max", shown.tickMax, "0.0100"},    {"CRC port", shown.crcPort, "8989"},
        {"federates", shown.syncNumFed, "3"},     {"FOM file", shown.fomFile, "/tmp/a.fed"},
        {"Connect", shown.code[FedList::kConnect], FedList::defaultConnect()},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.shown, row.expected) << row.field;
    EXPECT_TRUE(shown.noPathEnabled) << "a FOM file is set";
    // Emptying the file name has to switch the path option off again at the next load.
    setField(hla().fomFile, "");
    EXPECT_FALSE(settings.load().noPathEnabled);
}

// Numbers are read from the leading part of the text: "4000x" gives 4000, and "abc" gives 0. Paths
// typed into the FOM, header and source fields are not taken over.
TEST_F(HlaSettingsTest, ApplyStoresTheTypedTextsAsNumbersAndKeepsNoTypedPath)
{
    // A new manager already has a header path. It is kept here to show that the typed one does not
    // replace it.
    const std::string installHeader = hla().ambHeader;
    // Pairs one edit with the check of what the manager holds afterwards. A section equal to its
    // default text is stored as null, so that only a text of its own takes up memory.
    const struct {
        const char* field;
        std::function<void(Fields&)> type;
        std::function<bool(const FedList&)> stored;
    } rows[] = {
        {"lookahead", [](Fields& f) { f.lookahead = "abc"; }, [](const FedList& m) { return m.lookahead == 0; }},
        {"lookahead", [](Fields& f) { f.lookahead = "0.25"; }, [](const FedList& m) { return m.lookahead == 0.25f; }},
        {"CRC port", [](Fields& f) { f.crcPort = "4000x"; }, [](const FedList& m) { return m.crcPort == 4000; }},
        {"tick min", [](Fields& f) { f.tickMin = "0.002"; }, [](const FedList& m) { return m.tickMin == 0.002f; }},
        {"federates", [](Fields& f) { f.syncNumFed = "7"; }, [](const FedList& m) { return m.syncNumFed == 7; }},
        {"master", [](Fields& f) { f.syncMaster = true; }, [](const FedList& m) { return m.syncMaster == 1; }},
        {"federate", [](Fields& f) { f.fedName = "Fed1"; },
         [](const FedList& m) { return std::string(m.federateName) == "Fed1"; }},
        {"FOM file", [](Fields& f) { f.fomFile = "/typed.xml"; },
         [](const FedList& m) { return std::string(m.fomFile).empty(); }},
        {"header", [](Fields& f) { f.ambHeader = "/typed.h"; },
         [&](const FedList& m) { return std::string(m.ambHeader) == installHeader; }},
        {"source", [](Fields& f) { f.ambSource = "/typed.cpp"; },
         [](const FedList& m) { return std::string(m.ambSource).empty(); }},
        {"default text", [](Fields& f) { f.code[FedList::kRuntime] = FedList::defaultRuntime(); },
         [](const FedList& m) { return m.code[FedList::kRuntime].text == nullptr; }},
        {"code", [](Fields& f) { f.code[FedList::kRuntime] = "tick();\n"; },
         [](const FedList& m) { return std::string(m.code[FedList::kRuntime].text) == "tick();\n"; }},
    };
    // The rows run on one manager, so each Apply also carries the values stored by the rows before
    // it.
    for (const auto& row : rows) {
        EXPECT_TRUE(applyEdited(row.type)) << row.field;
        EXPECT_TRUE(row.stored(hla())) << row.field;
    }
    EXPECT_TRUE(messages.shown("warning").empty());
}

TEST_F(HlaSettingsTest, ApplyCutsLongTextsToTheirFieldsAndSaysWhich)
{
    // Apply still succeeds when it has to cut. The user learns of it from the message, not from
    // the result.
    ASSERT_TRUE(applyEdited([](Fields& f) {
        f.fomName = std::string(100, 'f');
        f.syncStart = std::string(90, 's');
        f.rtiLib = std::string(600, 'l');
    }));
    // The names hold 79 characters and the RTI libraries 511, so texts of 100, 90 and 600
    // characters all lose their end.
    EXPECT_EQ(std::string(hla().fomName), std::string(79, 'f'));
    EXPECT_EQ(std::string(hla().syncLabel), std::string(79, 's'));
    EXPECT_EQ(std::string(hla().rtiLib), std::string(511, 'l'));
    // All cuts share one message with a line for each field, in the order of the fields and not of
    // the edits: the libraries were typed last but come first.
    EXPECT_EQ(messages.shown("warning"),
              std::vector<std::string>{"Warning|The RTI libraries was cut to 511 characters.\n"
                                       "The federation name was cut to 79 characters.\n"
                                       "The synchronisation label was cut to 79 characters."});
}

// A line break, a backquote, or a "$(...)" holding more than a plain name makes Apply refuse.
TEST_F(HlaSettingsTest, ApplyRefusesRtiTextsThatWouldChangeTheBuild)
{
    setField(hla().rtiLib, "old.lib");
    for (const char* text : {"a\nb", "`id`", "$(shell rm -rf /)", "$(A B)"}) {
        SCOPED_TRACE(text);
        messages.messages.clear();
        // The federate name in the same edit is fine by itself. It shows that the check comes
        // before the first write, so a refusal leaves no half-applied settings.
        EXPECT_FALSE(applyEdited([text](Fields& f) {
            f.rtiLib = text;
            f.fedName = "Changed";
        }));
        EXPECT_EQ(std::string(hla().rtiLib), "old.lib");
        EXPECT_EQ(std::string(hla().federateName), "Brindlex") << "nothing is written";
        ASSERT_EQ(messages.of("error").size(), 1u);
        EXPECT_NE(messages.of("error")[0].text.find("libraries"), std::string::npos);
    }
    // A plain variable name in the brackets is allowed, as the RTI table needs it for its own
    // paths.
    EXPECT_TRUE(applyEdited([](Fields& f) { f.rtiLib = "$(KD_RTI)/x.lib"; }));
}

// A choice has two effects. The code, host, port and ambassador paths go into the manager at once,
// without Apply, while the five build texts change only in the passed fields.
TEST_F(HlaSettingsTest, TheRtiChoiceFillsTheEditsAndStoresTheCodeAtOnce)
{
    const std::string install = getInstallDir();
    const std::string secure = "/D \"_SECURE_SCL=0\" /D \"_HAS_ITERATOR_DEBUGGING=0\"";
    // Marks an edit before the choice. Where a row expects it again, the choice leaves that edit
    // alone.
    const std::string before = "before";
    // The compiler number matters for library paths and options: item 4 gives one set of options
    // at 4 and another at 5, and item 5 at 10 leaves the library path untouched. The header is
    // relative to the install folder, and an empty one means that no ambassador is set.
    const struct {
        int item;
        int compiler;
        std::vector<std::string> edits;  // cpp, inc, lib, lib path, options
        std::string host;
        int port;
        std::string header;
    } rows[] = {
        {2, 4,
         {"", "$(BRINDLEX_DIR)/include/Hla13,$(PITCH_RTIDIR)/include/HLA13", "libRTI-NG.lib,libFedTime.lib",
          "$(PITCH_RTIDIR)/lib/vc90,$(PITCH_RTIDIR)/lib/vc90/oldtime", ""},
         "127.0.0.1", 8989, "/include/Hla13/PitchFederateAmbassador.h"},
        {1, 5,
         {"$(BRINDLEX_DIR)/src/Hla1516/LogicalTimeDouble.cpp",
          "$(BRINDLEX_DIR)/include/Hla1516,$(PITCH_RTIDIR)/include/HLA1516-2000", "prti1516.lib",
          "$(PITCH_RTIDIR)/lib/vc100,$(PITCH_RTIDIR)/lib/vc100/newtime", "/GR"},
         "127.0.0.1", 8989, "/include/Hla1516/PitchFederateAmbassador.h"},
        {3, 7,
         {"", "$(BRINDLEX_DIR)/include/HlaEvolved,$(PITCH_RTIDIR)/include,$(PITCH_RTIDIR)/include/RTI",
          "librti1516e.lib,libfedtime1516e.lib", before, "/GR /wd4251"},
         "127.0.0.1", 8989, "/include/HlaEvolved/PitchFederateAmbassador.h"},
        {4, 4,
         {"", "$(BRINDLEX_DIR)/include/Hla1516,$(MAK_RTIDIR)/include/HLA1516,$(MAK_RTIDIR)/include/HLA1516/RTI",
          "libRTI1516.lib, libFedTime1516.lib", "$(MAK_RTIDIR)/lib", secure},
         "229.7.7.7", 4000, "/include/Hla1516/MakFederateAmbassador.h"},
        {4, 5,
         {"", "$(BRINDLEX_DIR)/include/Hla1516,$(MAK_RTIDIR)/include/HLA1516,$(MAK_RTIDIR)/include/HLA1516/RTI",
          "libRTI1516.lib, libFedTime1516.lib", "$(MAK_RTIDIR)/lib", "/D \"RTI_USES_STD_FSTREAM=1\" /wd4311 "},
         "229.7.7.7", 4000, "/include/Hla1516/MakFederateAmbassador.h"},
        {5, 4,
         {before, "$(BRINDLEX_DIR)/include/Hla13,$(MAK_RTIDIR)/include/HLA13,$(MAK_RTIDIR)/include/HLA13/RTI",
          "libRTI-NG.lib, libFedTime.lib", "$(MAK_RTIDIR)/lib", "/D \"RTI_USES_STD_FSTREAM=1\" " + secure},
         "229.7.7.7", 4000, "/include/Hla13/MakFederateAmbassador.h"},
        {5, 10,
         {before, "$(BRINDLEX_DIR)/include/Hla13,$(MAK_RTIDIR)/include/HLA13,$(MAK_RTIDIR)/include/HLA13/RTI",
          "libRTI-NG.lib, libFedTime.lib", before, "/D \"RTI_USES_STD_FSTREAM=1\" "},
         "229.7.7.7", 4000, "/include/Hla13/MakFederateAmbassador.h"},
        {6, 4, {before, before, before, before, before}, "1.2.3.4", 77, ""},
        {7, 10,
         {"", "$(BRINDLEX_DIR)/include/Hla13,$(KD_RTI)/include", "KDRTIamb6r.lib", "$(KD_RTI)/bin", ""}, "1.2.3.4",
         77, "/include/Hla13/KdFederateAmbassador.h"},
        {0, 4, {"", "", "", "", ""}, "1.2.3.4", 77, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.item) + " at " + std::to_string(row.compiler));
        // Choosing writes host and port into the manager, so both are reset for each row.
        // Otherwise items 6, 7 and 0, which leave them alone, would show the address of an earlier
        // row.
        setField(hla().crcHost, "1.2.3.4");
        hla().crcPort = 77;
        Fields fields = settings.load();
        // All five edits start from the marker, which separates an edit that was emptied (item 0)
        // from one that was not touched (item 6).
        fields.rtiCpp = fields.rtiIncPath = fields.rtiLib = fields.rtiLibPath = fields.rtiOptions = before;
        settings.chooseRti(fields, row.item, row.compiler);
        EXPECT_EQ((std::vector<std::string>{fields.rtiCpp, fields.rtiIncPath, fields.rtiLib, fields.rtiLibPath,
                                            fields.rtiOptions}),
                  row.edits);
        EXPECT_EQ(hla().rtiCode, row.item);
        EXPECT_EQ(fields.rti, row.item);
        EXPECT_EQ(std::string(hla().crcHost), row.host);
        EXPECT_EQ(hla().crcPort, row.port);
        // The fields must show the same address as the manager, since a later Apply writes the
        // fields back.
        EXPECT_EQ(fields.crcIp + ":" + fields.crcPort, row.host + ":" + std::to_string(row.port));
        EXPECT_EQ(fields.ambHeader, row.header.empty() ? "" : install + row.header);
        EXPECT_EQ(fields.ambHeader, std::string(hla().ambHeader));
        // Header and source belong together: a choice sets both or empties both.
        EXPECT_EQ(std::string(hla().ambSource).empty(), row.header.empty());
    }
    Fields fields = settings.load();
    settings.chooseRti(fields, 5, 4);
    EXPECT_EQ(fields.ambSource, install + "/src/Hla13/MakFederateAmbassador.cxx");
    EXPECT_EQ(std::string(HlaSettings::kRtiNames[5]), "Mak RTI 1.3");
    // Runs every choice through the check on build texts in Apply, so a new table entry with a
    // refused character fails here.
    for (int item = 0; item < HlaSettings::kRtiItems; ++item) {
        Fields all = settings.load();
        settings.chooseRti(all, item, 4);
        EXPECT_TRUE(settings.apply(all)) << "the table's own texts pass the check: " << item;
    }
}

// Ignoring a section that holds code would drop that code from the result, so Apply turns the
// placement into "add after". Comments don't count as code, however many words they hold.
TEST_F(HlaSettingsTest, IgnoreComesBackAsAddAfterOnASectionHoldingCode)
{
    const struct {
        const char* code;
        int placement;
    } rows[] = {
        {"rtiAmb->tick(0.1, 0.2);\n", FedList::kAddAfter},
        {"// only a comment here\n/* and more words here */\n", FedList::kIgnore},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        ASSERT_TRUE(applyEdited([&row](Fields& f) {
            // Section 0 keeps its loaded text. The second row expects Ignore everywhere in spite
            // of it, so no placement hangs on that section.
            for (int i = 1; i < FedList::kSections; ++i)
                f.code[i] = row.code;
            for (int& placement : f.placements)
                placement = FedList::kIgnore;
        }));
        for (int placement : hla().placements)
            EXPECT_EQ(placement, row.placement);
    }
    // Only Ignore is ever changed. This section holds nothing but comments now, and its full
    // replacement is still stored as chosen.
    ASSERT_TRUE(applyEdited([](Fields& f) { f.placements[1] = FedList::kFullReplace; }));
    EXPECT_EQ(hla().placements[1], FedList::kFullReplace);
}

TEST_F(HlaSettingsTest, TheTuningCheckRemindsOfAManualCallAndRefusesABadAddress)
{
    const struct {
        const char* typed;
        int rtmCall;
        const char* stored;
        bool passes;
    } rows[] = {
        {" 127.0.0. 1 ", 1, "127.0.0.1", true},
        {"localhost", 0, "localhost", true},
        {"10.0.1", 0, "10.0.1", false},
        {"10.0.1", 1, "10.0.1", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        messages.messages.clear();
        ASSERT_TRUE(applyEdited([&row](Fields& f) {
            f.crcIp = row.typed;
            f.rtmCall = row.rtmCall;
        }));
        EXPECT_EQ(std::string(hla().crcHost), row.stored);
        // The reminder about a manual call does not fail the check; only the address decides the
        // result.
        EXPECT_EQ(settings.checkTuning(), row.passes);
        // Collects messages of every kind in the order shown, so the comparison also proves that
        // Apply itself said nothing.
        std::vector<std::string> shown;
        for (const auto& message : messages.messages)
            shown.push_back(message.kind + "|" + message.title + "|" + message.text);
        std::vector<std::string> expected;
        // The reminder comes before the error, so the third row gets both, in this order.
        if (row.rtmCall == 0)
            expected.emplace_back("inform|Runtime Call: Manual|Do not forget to put tick() or\n"
                                  "evokeMultipleCallbacks() in the\nRuntime pane to make things work!");
        if (!row.passes)
            expected.emplace_back("error||pRTI CRC-IP address is incorrect!");
        EXPECT_EQ(shown, expected);
    }
}

// The warning depends on the pair of RTI and FOM format. The 1.3 choices (2, 5, 7) accept only
// format 1, the 1516 choices (1, 4) accept 2 and 3, and choice 3 accepts only 3. Choices 0 and 6,
// or a format of 0, give no warning.
TEST_F(HlaSettingsTest, ApplyWarnsOfAFomThatDoesNotSuitTheRti)
{
    const char* const rti13 = "RTI 13 needs 1.3 FOM, found 1516\nMight crash at connect!";
    const char* const rti1516 = "RTI 1516 needs 1516 FOM, found 1.3\nMight crash at connect!";
    const struct {
        int rti;
        int fom;
        const char* message;
    } rows[] = {
        {2, 2, rti13},       {5, 3, rti13},       {7, 2, rti13},    {2, 1, nullptr},
        {1, 1, rti1516},     {4, 1, rti1516},     {4, 3, nullptr},  {1, 2, nullptr},
        {3, 1, "RTI Evolved needs Evolve FOM, found 1.3\nMight crash at connect!"},
        {3, 2, "RTI Evolved needs Evolve FOM, found 1516\nMight crash at connect!"},
        {3, 3, nullptr},     {0, 1, nullptr},     {6, 2, nullptr},  {2, 0, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.rti) + " with " + std::to_string(row.fom));
        messages.messages.clear();
        // Set directly, as the comparison needs only the format number and no loaded file.
        hla().fomFormat = row.fom;
        // A mismatch only warns: Apply returns true and the new choice is stored.
        ASSERT_TRUE(applyEdited([&row](Fields& f) { f.rti = row.rti; }));
        EXPECT_EQ(hla().rtiCode, row.rti) << "the values stay stored";
        std::vector<std::string> expected;
        if (row.message)
            expected.push_back(std::string("Error|") + row.message);
        EXPECT_EQ(messages.shown("warning"), expected);
    }
}

// The FOM is loaded whatever the answer. The question decides only whether the object model is
// built from it.
TEST_F(HlaSettingsTest, AChosenFomNamesTheFederationAndRebuildsTheObjectModelOnYes)
{
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        messages.messages.clear();
        // Clears what the first pass built and puts another name in place, so the second pass
        // can't succeed on leftovers.
        hla().omt.deleteAll();
        setField(hla().fomName, "Earlier");
        messages.script({{answer, 0}});
        ASSERT_TRUE(settings.chooseFom(fomFixture("RPR_FOM_v2.0_1516-2000.xml").c_str()));
        // The federation name is the file name without its folder and its last extension. The dot
        // inside "v2.0" stays.
        EXPECT_EQ(std::string(hla().fomName), "RPR_FOM_v2.0_1516-2000");
        EXPECT_EQ(hla().fomFormat, 2);
        EXPECT_GT(hla().objects.nbElem(), 0);
        ASSERT_EQ(messages.of("question").size(), 1u);
        EXPECT_EQ(messages.of("question")[0].title, "OMT");
        EXPECT_EQ(messages.of("question")[0].text, "Do you want to build the OMT\nbased on the loaded FOM?");
        EXPECT_EQ(hla().omt.items.nbElem() > 0, answer == 1);
    }
    messages.messages.clear();
    // A file that can't be read still counts as chosen: its path and name are stored, and the call
    // returns true.
    messages.script({{0, 0}});
    ASSERT_TRUE(settings.chooseFom("/nowhere/Missing.fed"));
    EXPECT_EQ(std::string(hla().fomName), "Missing");
    EXPECT_EQ(messages.of("question").size(), 1u) << "asked after a failed load too";

    // The path has 305 characters, too many for the field. It is refused whole, and the earlier
    // path stays.
    const std::string tooLong = "/" + std::string(300, 'p') + ".xml";
    EXPECT_FALSE(settings.chooseFom(tooLong.c_str()));
    EXPECT_EQ(std::string(hla().fomFile), "/nowhere/Missing.fed") << "a cut path would name another file";
}

// The definitions, the name and the file always go once the question is answered with yes. The
// items and the object model go only if the box is ticked.
TEST_F(HlaSettingsTest, ClearAllEmptiesTheDefinitionsAndWithTheBoxTheItemsAndTheObjectModel)
{
    for (int ticked : {1, 0}) {
        SCOPED_TRACE(ticked);
        // Answers no to the build question, so that the object model holds just the class added
        // below.
        messages.script({{0, 0}});
        settings.chooseFom(fomFixture("RPR_FOM_v2.0_1516-2000.xml").c_str());
        hla().omt.newItem(kOmtClass, 40, 10, "Vehicle");
        addItem("Car");
        // Counted after the setup, because the unticked pass has to find exactly this number
        // again.
        const int items = hla().items.nbElem();
        // Drops the build question, so that the first question found below is the one from
        // clearAll.
        messages.messages.clear();
        messages.script({{1, ticked}});
        ASSERT_TRUE(settings.clearAll());
        const auto question = messages.of("question").at(0);
        EXPECT_EQ(question.title + "|" + question.text, "Warning|Delete all FOM Definitions?");
        EXPECT_EQ(question.checkText, " Also clear SOM and OMT");
        EXPECT_EQ(question.checked, 0);
        EXPECT_EQ(std::string(hla().fomName), "");
        EXPECT_EQ(std::string(hla().fomFile), "");
        EXPECT_EQ(hla().objects.nbElem(), 0);
        EXPECT_EQ(hla().items.nbElem(), ticked ? 0 : items);
        EXPECT_EQ(hla().omt.items.nbElem() == 0, ticked == 1);
    }
    setField(hla().fomName, "Kept");
    // Answers no with the box ticked. The tick alone must not clear anything.
    messages.script({{0, 1}});
    EXPECT_FALSE(settings.clearAll());
    EXPECT_EQ(std::string(hla().fomName), "Kept");
}

TEST_F(HlaSettingsTest, ReloadMergesIntoTheObjectModelAsItIs)
{
    // The object model is not built here, so any class beyond the own one must come from the
    // reload.
    messages.script({{0, 0}});
    settings.chooseFom(fomFixture("RPR_FOM_v2.0_1516-2000.xml").c_str());
    OmtRep* own = hla().omt.newItem(kOmtClass, 40, 10, "MyOwnClass");
    ASSERT_NE(own, nullptr);
    messages.messages.clear();
    settings.reload();
    EXPECT_NE(hla().omt.find("MyOwnClass", nullptr), nullptr) << "nothing is removed first";
    // More than the own class means that the reload added the classes of the FOM without asking
    // for a build.
    EXPECT_GT(hla().omt.items.nbElem(), 1);
    EXPECT_EQ(messages.shown("warning"),
              std::vector<std::string>{"Done|All FOM definitions reloaded\nUpdate SOMs manually"});
}

// Without a FOM file, or with one that gives nothing, the reload says so and the model stays.
TEST_F(HlaSettingsTest, ReloadWithoutAFomSaysNothingWasReloaded)
{
    // An own class in the model gives the reload something it could lose, so the count at the end
    // can show a change.
    OmtRep* own = hla().omt.newItem(kOmtClass, 40, 10, "MyOwnClass");
    ASSERT_NE(own, nullptr);
    const int items = hla().omt.items.nbElem();
    hla().setFomFile("");
    settings.reload();
    const TempDir dir;
    const std::string empty = dir.file("empty.xml");
    // A well-formed file with no definitions in it: it can be opened, but it gives nothing to
    // merge.
    writeBytes(empty, "<objectModel/>\n");
    hla().setFomFile(empty.c_str());
    settings.reload();
    // The two failures have different texts: the first tells the user to choose a file, the second
    // names the file that gave nothing.
    EXPECT_EQ(messages.shown("warning"),
              (std::vector<std::string>{"Reload|No FOM file chosen: nothing reloaded",
                                        "Reload|No FOM definitions read from\n" + empty}));
    EXPECT_EQ(hla().omt.items.nbElem(), items);
}

// The combo has entries only when the rate is not typed in Hz, and then "Manual" stands last of
// the 20.
TEST_F(HlaSettingsTest, TheRateComboOffersTheTableUnlessTheRateIsTypedInHz)
{
    EXPECT_TRUE(HlaSettings::rateLabels(true).empty());
    const std::vector<std::string> labels = HlaSettings::rateLabels(false);
    ASSERT_EQ(labels.size(), 20u);
    EXPECT_EQ(labels.back(), "Manual");
    // The rate takes effect on the manager at once, without Apply: "10 hz" comes back unchanged
    // and the period becomes 3.0.
    EXPECT_EQ(settings.setRate("10 hz"), "10 hz");
    EXPECT_EQ(hla().period, 3.0f);
}

}  // namespace
