/*
 * Drives a Validation set through its whole life: list files name the available routines, a
 * database's file selects and loads some of them, and the selected ones are bound to attachments
 * and plan points, checked and notified. The fixture gives each test a folder with copies of the
 * example libraries, whose calls land in a record file there. Tests that need no library put
 * routines straight into the selection through Bound, with functions from below as their calls.
 * Run state, start-up flag and call lists are globals, so the fixture restores the first two and
 * tests clear the lists before they compare them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PluginFolder.h"
#include "PluginTexts.h"
#include "TestPaths.h"
#include "TextPane.h"
#include "core/MessageRecorder.h"
#include "database/CIntfcItem.h"
#include "database/CInterface.h"
#include "database/UsrInterface.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/EntModlRep.h"
#include "model/entities/DModRep.h"
#include "model/scenario/PlanPoint.h"
#include "plugins/Validation.h"
#include "tests/database/TestSupport.h"

namespace {

// A validation folder of the test's own with the example routines, named by the preferences for
// the test's time; the routines record their calls into a file of the folder.
class ValidationTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the folder already exists when the libraries
    // are copied into it.
    ValidationTest()
    {
        for (const char* file : {"test_valid.so", "checkonly.so", "oldvalid.so"})
            std::filesystem::copy_file(testPath("TEST_VALIDATION", std::string("/") + file), folder_.file(file));
    }
    ~ValidationTest() override
    {
        // The pointer may lead into block_, which is freed right after this body; left set, it
        // would dangle for the next test.
        rtcBlock = nullptr;
        startingUp = startingUp_;
    }
    void list(const std::string& bytes, const char* file = "validation.lst") const
    {
        writeBytes(folder_.file(file), bytes);
    }
    std::string path(const char* file) const { return folder_.file(file); }
    std::vector<std::string> record() const { return recordLines(recordFile_); }
    // Stores the state in the first four bytes of the block and makes the block current. State 0
    // leaves the block in place, so it is not the same as having no block.
    void setRunState(int32_t state)
    {
        std::memcpy(block_.data(), &state, sizeof state);
        rtcBlock = block_.data();
    }

    // The order of the members matters: the record file, the environment value and the preference
    // are all built from this folder. On destruction the set goes first, while the message
    // recorder and the preference are still in place.
    TempDir folder_;
    std::string recordFile_ = folder_.file("calls.txt");
    EnvironmentValue recordName_{"BRX_PLUGIN_RECORD", recordFile_};
    PluginFolder validationFolder_{folder_.path(), &Preferences::validationPath};
    std::vector<unsigned char> block_ = std::vector<unsigned char>(rtc::kSize, 0);
    // Keeps the old flag for the destructor and turns it off for the length of the test.
    int startingUp_ = std::exchange(startingUp, 0);
    MessageRecorder messages;
    Validation set;
};

// An attachment of a data model (or another definition type) with a parameter set whose first
// value is given; the definition is taken back before it goes.
struct Attached {
    // The set has to be added before the item, which goes into sets[0]. The value is the item that
    // the example Check compares with 99.
    Attached(const char* model, const char* value, int type = 40) : definition(type, model)
    {
        values().sets.addElem(new CInterface("Settings"), 1);
        values().sets[0]->items.addElem(new CIntfcItem("range", value), 1);
        attachment.definition = &definition;
    }
    // Members are destroyed in reverse order, so the attachment goes before the definition. With
    // the pointer cleared, its destructor has no definition to act on.
    ~Attached() { attachment.definition = nullptr; }
    UsrInterface& values() { return *attachment.userInterface; }
    DModRep definition;
    EntModlRep attachment{nullptr};
};

struct ListRow {
    const char* what;
    std::string lst;
    std::string user;  // validation_user.lst, "" for none
    std::vector<std::string> routines;  // "kind name notify check dll whileRunning user"
    std::vector<std::string> errors;    // "title|text"
};

// One string per routine lets a whole list be compared at once and makes a mismatch readable. In
// "38 A N2 C2 b.so 0 1" the 0 is the running flag and the 1 marks an entry from the user's list.
std::string routineText(const ValidFunc& routine)
{
    return std::to_string(routine.kind) + " " + routine.name + " " + routine.notifyCallName + " "
           + routine.checkCallName + " " + routine.dllName + " " + std::to_string(routine.whileRunning) + " "
           + std::to_string(routine.userEntry);
}

// Each pair of hand-made list files read into an empty set: the routines it offers and the error
// dialogs it shows.
TEST_F(ValidationTest, ListFilesOfferTheirRoutinesAndNameTheirBadLines)
{
    const std::string longDll(250, 'd');
    const std::string longName(80, 'n');
    // Version 1 has no kind column and gives kind 38; under version 2 the first column is the
    // kind, so four columns leave no library and the line is refused. Kind words match in any
    // case, and "Plans", which is neither "plan" nor "function", gives 38. Error numbers start
    // after the version line: two comments and an empty line make the faulty line number 4.
    const std::vector<ListRow> rows = {
        {"version 1, four columns", "1\nRadar\tNotify\tCheck\ttest_valid.so\n", "",
         {"38 Radar Notify Check test_valid.so 0 0"}, {}},
        {"version 2, four columns", "2\nRadar\tNotify\tCheck\ttest_valid.so\n", "", {},
         {"Validation|Error line 1 in file: validation.lst\n"}},
        {"kinds and the running flag",
         "2\nplan\tP\tN\tC\tp.so\t1\nFUNCTION\tF\tN\tC\tf.so\nPlans\tM\tN\tC\tm.so\t0\n", "",
         {"93 P N C p.so 1 0", "134 F N C f.so 0 0", "38 M N C m.so 0 0"}, {}},
        {"comments and empty lines count",
         "2\n// a comment\n\n   // indented\nModel\tA\tN\tC\nModel\tB\tN\tC\tb.so\n", "", {"38 B N C b.so 0 0"},
         {"Validation|Error line 4 in file: validation.lst\n"}},
        {"tab runs, blanks and line ends", "2\r\nModel\t\t Radar\t  N\tC\t\t x.so\r\n", "",
         {"38 Radar N C x.so 0 0"}, {}},
        {"a version-1 line longer than 511 characters is read whole", "1\nR\tN\tC\t" + longDll + "\n", "",
         {"38 R N C " + longDll + " 0 0"}, {}},
        {"a name longer than its field", "2\nModel\t" + longName + "\tN\tC\tx.so\n", "", {},
         {"Validation|Error line 1 in file: validation.lst\n"}},
        {"the user's list follows", "2\nModel\tA\tN\tC\ta.so\n", "2\nModel\tA\tN2\tC2\tb.so\nbad\n",
         {"38 A N C a.so 0 0", "38 A N2 C2 b.so 0 1"}, {"Validation|Error line 2 in file: validation_user.lst\n"}},
        {"no list files", "", "", {}, {}},
    };
    for (const ListRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one folder, so files of the row before would otherwise be read again,
        // most plainly in the row without list files.
        std::filesystem::remove(path("validation.lst"));
        std::filesystem::remove(path("validation_user.lst"));
        if (!row.lst.empty())
            list(row.lst);
        if (!row.user.empty())
            list(row.user, "validation_user.lst");
        messages.messages.clear();
        // The answer is 1 even with refused lines or no files at all; a bad line costs only
        // itself.
        EXPECT_EQ(set.readLists(), 1);
        std::vector<std::string> routines;
        for (const auto& routine : set.available)
            routines.push_back(routineText(*routine));
        // One set serves all rows, so an exact match also shows that each reading replaces the
        // routines of the one before.
        EXPECT_EQ(routines, row.routines);
        EXPECT_EQ(messages.shown("error"), row.errors);
        for (const MessageRecorder::Message& error : messages.of("error"))
            EXPECT_TRUE(error.modal);
        EXPECT_TRUE(set.selected.empty());
    }
}

// A database's selection read and written back: the known routine is loaded and saved as it
// was read, the record that no list offers is dropped without a word.
TEST_F(ValidationTest, TheSelectionReadsAndWritesBackToTheSameBytes)
{
    // The list says "test_valid.dll" while the folder holds only "test_valid.so". The routine must
    // load all the same and keep the listed name when it is written back.
    list("2\nModel\tRadar\tNotify\tCheck\ttest_valid.dll\t1\nPlan\tWay\tNotify\tCheck\ttest_valid.so\n");
    // The version, the count, then five lines per routine: kind with running flag, name, notify
    // call, check call and library.
    const std::string vld = "490\n3\n38\t1\nRadar\nNotify\nCheck\ntest_valid.dll\n"
                            "38\t0\nLost\nNotify\nCheck\nlost.so\n"
                            "93\t0\nWay\nNotify\nCheck\ntest_valid.so\n";
    writeBytes(path("db.vld"), vld);
    EXPECT_EQ(set.read(path("db.vld").c_str()), 1);
    EXPECT_EQ(set.version, 490);
    ASSERT_EQ(set.selected.size(), 2u);
    EXPECT_STREQ(set.selected[0]->name, "Radar");
    EXPECT_NE(set.selected[0]->checkCall, nullptr);
    EXPECT_NE(set.selected[0]->notifyCall, nullptr);
    EXPECT_EQ(set.loadErrors(), 0);
    // A routine is found by kind and name together, so "Way" exists as a plan routine but not as a
    // model routine.
    EXPECT_EQ(set.find(Validation::kPlan, "Way"), set.selected[1]);
    EXPECT_EQ(set.find(Validation::kModel, "Way"), nullptr);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(set.write(path("back.vld").c_str()), 1);
    EXPECT_STREQ(set.fileName, path("back.vld").c_str());
    // The count is written anew: 2 for the routines kept, not the 3 that were read.
    const std::string kept = "490\n2\n38\t1\nRadar\nNotify\nCheck\ntest_valid.dll\n"
                             "93\t0\nWay\nNotify\nCheck\ntest_valid.so\n";
    EXPECT_EQ(fileBytes(path("back.vld")), kept);
    EXPECT_EQ(set.read(path("back.vld").c_str()), 1);
    // A null name writes to the set's current file, here back.vld from the read just before.
    EXPECT_EQ(set.write(nullptr), 1);
    EXPECT_EQ(fileBytes(path("back.vld")), kept);

    // A missing or an empty file answers 0 and sets the version to -1; content that can't be
    // understood answers -1. In either case an earlier selection is not kept.
    EXPECT_EQ(set.read(path("none.vld").c_str()), 0);
    EXPECT_EQ(set.version, -1);
    EXPECT_TRUE(set.selected.empty());
    writeBytes(path("empty.vld"), "");
    EXPECT_EQ(set.read(path("empty.vld").c_str()), 0);
    EXPECT_EQ(set.version, -1);
    writeBytes(path("bad.vld"), "not a number\n");
    EXPECT_EQ(set.read(path("bad.vld").c_str()), -1);
    // More routines than the bytes left could hold: an old record has no line of numbers to stop at.
    writeBytes(path("bad.vld"), "0\n50\nRadar\n");
    EXPECT_EQ(set.read(path("bad.vld").c_str()), -1);
    EXPECT_TRUE(set.selected.empty());
}

struct RecordRow {
    int version;
    std::string bytes;
    int kind;
    int whileRunning;
};

// One record read by each version: the kind line before the names from 176, the flag on it from
// 423, none before.
TEST_F(ValidationTest, ARecordIsReadAsItsVersionWroteIt)
{
    // Version 175 has no kind line, so its 38 is the default of a new ValidFunc. Versions 422 and
    // 423 stand on either side of the step that added the flag. Each row reads into a fresh
    // routine, so no value carries over.
    const std::vector<RecordRow> rows = {
        {175, "Radar\nN\nC\nr.so\n", 38, 0},
        {422, "93\nRadar\nN\nC\nr.so\n", 93, 0},
        {423, "134\t1\nRadar\nN\nC\nr.so\n", 134, 1},
    };
    for (const RecordRow& row : rows) {
        SCOPED_TRACE(row.version);
        writeBytes(path("record"), row.bytes);
        FILE* file = std::fopen(path("record").c_str(), "r");
        ASSERT_NE(file, nullptr);
        ValidFunc routine;
        EXPECT_EQ(routine.read(file, row.version), 1);
        std::fclose(file);
        EXPECT_EQ(routine.kind, row.kind);
        EXPECT_EQ(routine.whileRunning, row.whileRunning);
        EXPECT_STREQ(routine.name, "Radar");
        EXPECT_STREQ(routine.dllName, "r.so");
    }
}

struct RefusalRow {
    const char* dll;
    std::string log;
    // 1 when the library is not found, 2 when it is refused on loading, 3 when it lacks one of the
    // named calls.
    int status;
};

// A selected routine that does not load leaves the selection with its error dialog and its log
// lines; the program goes on.
TEST_F(ValidationTest, ARoutineThatDoesNotLoadLeavesTheSelectionWithItsReason)
{
    const std::vector<RefusalRow> rows = {
        {"checkonly.so", "Cannot find Call<Notify> in Validation: " + path("checkonly.so") + "\n", 3},
        {"oldvalid.so",
         "Cannot load Validation: " + path("oldvalid.so") + " (Error: ABI version 2, this program needs 1)\n", 2},
        {"missing.so", "Cannot find Plugin: " + path("missing.so") + "\n", 1},
    };
    for (const RefusalRow& row : rows) {
        SCOPED_TRACE(row.dll);
        list(std::string("2\nModel\tRadar\tNotify\tCheck\t") + row.dll + "\n");
        // The record's library is "x", yet the expected messages name the one from the list: the
        // list decides which file is loaded.
        writeBytes(path("db.vld"), "490\n1\n38\t0\nRadar\nNotify\nCheck\nx\n");
        messages.messages.clear();
        GuiLogCapture log;
        TextPane pane;
        AttachedPane attached(pane);
        // A routine that fails to load does not fail the read. It ends up among the available ones
        // again, with the reason in its status.
        EXPECT_EQ(set.read(path("db.vld").c_str()), 1);
        EXPECT_TRUE(set.selected.empty());
        ASSERT_EQ(set.available.size(), 1u);
        EXPECT_EQ(set.available[0]->status, row.status);
        const std::string file = row.dll;
        EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Error|Cannot load Routine: " + file});
        // Unlike the dialog for a bad list line, this one is not modal.
        EXPECT_FALSE(messages.of("error")[0].modal);
        // The log gets the precise reason first, then the text of the dialog, which names only the
        // library.
        EXPECT_EQ(log.text(), row.log + "Error Error: Cannot load Routine: " + file + "\n");
        EXPECT_TRUE(pane.tabsVisible());
    }
}

// The value check of a model attachment reaches the routine with the entity and the parameter
// set; 99 is refused with the routine's message, 98 passes.
TEST_F(ValidationTest, TheRoutineRefusesTheValueWithItsMessage)
{
    list("2\nModel\tRadar\tNotify\tCheck\ttest_valid.so\n");
    writeBytes(path("db.vld"), "490\n1\n38\t0\nRadar\nNotify\nCheck\nx\n");
    ASSERT_EQ(set.read(path("db.vld").c_str()), 1);
    ASSERT_EQ(set.selected.size(), 1u);
    for (const char* value : {"99", "98"}) {
        SCOPED_TRACE(value);
        Attached radar("Radar", value);
        // The starting text shows that the check sets the message in every case: an accepted value
        // must leave "" and not this text.
        const char* message = "left";
        const bool refused = std::strcmp(value, "99") == 0;
        EXPECT_EQ(set.checkModel(134, &radar.attachment, &message), refused ? 1 : 0);
        ASSERT_NE(message, nullptr);
        EXPECT_STREQ(message, refused ? "Value 99 is out of range" : "");
        // The example Check refuses a value only under code 134, so code 111 passes even with 99.
        // A null message pointer is allowed.
        EXPECT_EQ(set.checkModel(111, &radar.attachment, nullptr), 0);
    }
    Attached other("Radar", "99", 15);
    EXPECT_EQ(set.checkModel(134, &other.attachment, nullptr), 0) << "a logic is not checked";
    EXPECT_EQ(set.checkModel(134, nullptr, nullptr), 0);
    const std::vector<std::string> calls = record();
    // Two values with two codes each make four calls. The definition of type 15 and the null
    // attachment add none, since they are turned away before the routine is reached.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[0].starts_with("Check 134 (nil) ")) << calls[0];
    EXPECT_TRUE(calls[1].starts_with("Check 111 (nil) ")) << calls[1];
}

// Shared by all tests of the process, so a test clears it before it compares the content.
std::vector<std::string>& checkCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// The check of a definition and of its base: each names itself and answers its own number; the
// message is its buffer, which it changes after the call.
char checkText[32];

int checkBase(intptr_t, void*, void*, void*)
{
    checkCalls().push_back("Sensor");
    return 1;
}

int checkRadar(intptr_t, void*, void*, void* argument)
{
    checkCalls().push_back("Radar");
    std::strcpy(checkText, "too far");
    *static_cast<const char**>(argument) = checkText;
    return 2;
}

// Stands in for a routine that fails by exception; the set has to catch it.
int throwingCheck(intptr_t, void*, void*, void*)
{
    throw std::runtime_error("the routine failed");
}

std::vector<std::string>& notifyCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Writes one line "context first second code" per notification. Its answer of 0 does not enter
// into the count that notifyAll returns.
int recordNotify(void* context, void* first, void* second, intptr_t code)
{
    notifyCalls().push_back(pointerText(context) + " " + pointerText(first) + " " + pointerText(second) + " "
                            + std::to_string(code));
    return 0;
}

// A routine bound in process, selected into the set.
struct Bound {
    // The selection holds only a pointer to the routine, which this object owns. The destructor
    // therefore takes the pointer out before the routine goes.
    Bound(Validation& set, int kind, const char* name, ValidFunc::CheckCall check, ValidFunc::NotifyCall notify)
        : set_(set)
    {
        routine.kind = kind;
        routine.setName(name);
        // The name is what the log shows as Call<Check> when the routine throws.
        routine.setCheckCallName("Check");
        routine.bindCalls(check, notify);
        set.selected.push_back(&routine);
    }
    ~Bound() { std::erase(set_.selected, &routine); }
    Validation& set_;
    ValidFunc routine;
};

TEST_F(ValidationTest, TheBaseModelsRoutineRunsFirstAndTheAnswersAddUp)
{
    Attached radar("Radar", "1");
    DModRep sensor(40, "Sensor");
    radar.definition.parent = &sensor;
    // Selected before its base on purpose: the expected order Sensor, Radar then shows that the
    // chain of parents decides, not the order of selection.
    Bound first(set, Validation::kModel, "Radar", checkRadar, nullptr);
    Bound base(set, Validation::kModel, "Sensor", checkBase, nullptr);
    checkCalls().clear();
    const char* message = nullptr;
    // The base answers 1 and the definition's own routine 2, so the sum is 3.
    EXPECT_EQ(set.checkModel(134, &radar.attachment, &message), 3);
    EXPECT_EQ(checkCalls(), (std::vector<std::string>{"Sensor", "Radar"}));
    std::strcpy(checkText, "changed");
    EXPECT_STREQ(message, "too far") << "the host keeps its own copy";

    Bound throwing(set, Validation::kModel, "Sonar", throwingCheck, nullptr);
    Attached sonar("Sonar", "1", 18);
    GuiLogCapture log;
    // The exception ends in the log and counts as the answer 0, so a failing routine does not
    // refuse the value.
    EXPECT_EQ(set.checkModel(134, &sonar.attachment, nullptr), 0);
    EXPECT_EQ(log.text(), "Error in Call<Check> of Validation:  (the routine failed)\n");
    // sensor is declared after radar and so destroyed before it; the pointer must be gone by then.
    radar.definition.parent = nullptr;
}

// One record per object, none while running unless the routine allows it; every selected routine
// with a notify call is counted, and each of its records notified once.
TEST_F(ValidationTest, BindingsAreKeptOncePerObjectAndNotifiedOnce)
{
    Bound model(set, Validation::kModel, "Radar", nullptr, recordNotify);
    Bound plan(set, Validation::kPlan, "Way", nullptr, recordNotify);
    Bound function(set, Validation::kFunction, "FPlanWizard", nullptr, recordNotify);
    Attached radar("Radar", "1");
    PlanPoint point("Way");
    int owner = 0;
    EXPECT_EQ(set.bindModelRoutines(&radar.attachment, &owner), 1);
    // Binding again answers 1 as before but adds no second record.
    EXPECT_EQ(set.bindModelRoutines(&radar.attachment, &owner), 1);
    EXPECT_EQ(model.routine.bindings.size(), 1u);
    EXPECT_EQ(set.bindPlanRoutine(&point, nullptr), 1);
    EXPECT_EQ(set.bindPlanRoutine(&point, nullptr), 1);
    EXPECT_EQ(plan.routine.bindings.size(), 1u);

    notifyCalls().clear();
    int context = 0;
    // The answer counts routines, not records: the function routine has nothing bound and still
    // makes it 3, while only two notifications are sent.
    EXPECT_EQ(set.notifyAll(&context, 0), 3);
    // The model's record passes on the owner given when it was bound and the attachment's
    // parameter set; the plan point's record has neither.
    EXPECT_EQ(notifyCalls(), (std::vector<std::string>{
                                 pointerText(&context) + " " + pointerText(&owner) + " " + pointerText(&radar.values()) + " 0",
                                 pointerText(&context) + " (nil) (nil) 0"}));

    set.clearBindings();
    setRunState(rtc::kRunning);
    EXPECT_EQ(model.routine.bindAttachment(&radar.attachment, nullptr), 0);
    model.routine.whileRunning = 1;
    EXPECT_EQ(model.routine.bindAttachment(&radar.attachment, nullptr), 1);
    setRunState(0);
    // With the state back at 0 a routine without the running flag can be bound again.
    EXPECT_EQ(plan.routine.bindPlanPoint(&point, nullptr), 1);

    // No routine is called "Renamed", so the answer is 0, yet the record made under the old name
    // has to go.
    std::strcpy(point.name, "Renamed");
    EXPECT_EQ(set.unbindPlanRoutine(&point), 0);
    EXPECT_TRUE(plan.routine.bindings.empty()) << "a renamed point leaves its routine too";
    EXPECT_EQ(set.unbindModelRoutines(&radar.attachment), 1);
    EXPECT_TRUE(model.routine.bindings.empty());
}

// Without a ".vld" file, an available routine named like a new attachment's model is offered
// once: No keeps it available, Yes selects it and binds the attachment.
TEST_F(ValidationTest, WithoutASelectionTheNamedRoutineIsOffered)
{
    list("2\nModel\tRadar\tNotify\tCheck\ttest_valid.so\n");
    // The file is missing, but the lists have been read, so the routine is available and nothing
    // is selected. This is the state in which binding asks.
    ASSERT_EQ(set.read(path("none.vld").c_str()), 0);
    Attached radar("Radar", "1");
    // The first number of a scripted reply is the answer: 0 for No, 1 for Yes.
    messages.script({{0, 0}});
    EXPECT_EQ(set.bindModelRoutines(&radar.attachment, nullptr), 0);
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"Validation|Add Validation Routine: Radar?"});
    EXPECT_EQ(set.available.size(), 1u);
    EXPECT_TRUE(set.selected.empty());
    EXPECT_EQ(set.bindModelRoutines(&radar.attachment, nullptr), 0);
    EXPECT_EQ(messages.shown("question").size(), 1u) << "the attachment that declined is not asked again";

    // The refusal is remembered for the attachment, not for the routine, so a second attachment of
    // the same model is asked again.
    Attached another("Radar", "1");
    messages.script({{1, 0}});
    EXPECT_EQ(set.bindModelRoutines(&another.attachment, nullptr), 1);
    EXPECT_EQ(messages.shown("question").size(), 2u);
    // Yes moves the routine from the available ones to the selected ones.
    EXPECT_TRUE(set.available.empty());
    ASSERT_EQ(set.selected.size(), 1u);
    EXPECT_EQ(set.selected[0]->bindings.size(), 1u);
    EXPECT_EQ(set.bindModelRoutines(&another.attachment, nullptr), 1);
    // The earlier No only declined adding the routine; once it is selected, this attachment is
    // bound too.
    EXPECT_EQ(set.bindModelRoutines(&radar.attachment, nullptr), 1) << "selected, bound without asking";
    EXPECT_EQ(set.selected[0]->bindings.size(), 2u);
    EXPECT_EQ(messages.shown("question").size(), 2u) << "asked once";
    set.clear();
    EXPECT_TRUE(set.selected.empty());
}

} // namespace
