// The generation driver: its files, its failures and the order of its passes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "GenTestSupport.h"
#include "codegen/GenFailure.h"
#include "launch/GenSources.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"

namespace fs = std::filesystem;

namespace {

// Makes a null result comparable and printable, as a std::string must not be built from a null
// pointer.
std::string orNone(const char* text) { return text ? text : "(none)"; }
// rfind from position 0 can match at the very start alone, so it does not search the rest of a
// long text.
bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Records the calls as (file, pass, callee); a file starts when the stream's position goes back.
class RecordingTargets : public GenTargets {
public:
    using Call = std::tuple<GenFile, int, Callee>;

    // The call does not say which file it writes, so the file is told from the stream: a position
    // lower than at the last call means that a new file has begun, and the state moves from Header
    // to Interface to Code. With last_ at 5000, a call at 60 counts as the next file; a new file
    // already at 5000 or beyond would be taken for the old one.
    void call(Callee callee, FILE* out, int pass, int secondPass) override
    {
        GenFile file = GenFile::None;
        // Calls without a stream are filed under None and leave the position and the current file
        // as they are.
        if (out) {
            long at = std::ftell(out);
            if (at < last_ || current_ == GenFile::None)
                current_ = current_ == GenFile::None ? GenFile::Header
                         : current_ == GenFile::Header ? GenFile::Interface : GenFile::Code;
            last_ = at;
            file = current_;
        }
        calls.emplace_back(file, pass, callee);
        // A second pass of the same callee is logged as a row of its own right after the first, so
        // the expected table needs no column for it.
        if (secondPass >= 0)
            calls.emplace_back(file, secondPass, callee);
    }
    bool holds(GenCondition condition) override
    {
        // With on set, each condition holds but HmiNotNeeded; with it clear, Always and
        // HmiNotNeeded are the two that hold.
        return condition == GenCondition::HmiNotNeeded ? !on : condition == GenCondition::Always || on;
    }
    void parseHeader(const char* path) override { parsed.push_back(path); }
    void freeTexts() override { ++freed; }

    bool on = true;
    std::vector<Call> calls;
    std::vector<std::string> parsed;
    int freed = 0;

private:
    GenFile current_ = GenFile::None;
    long last_ = 0;
};

TEST(GenDriverTest, FileNamesGuardAndConfigurationLine)
{
    GenFolders folders;
    ASSERT_EQ(folders.generate("my-sim.db"), 1);
    EXPECT_EQ(folders.file("db_config.h"), "#include \"" + folders.gen() + "/my-sim.db.h\"\n");
    // The name my-sim.db loses its extension for the three sources, and the guard is made of
    // capitals with the hyphen turned into an underscore.
    const std::string header = folders.file("my-sim.h");
    EXPECT_TRUE(startsWith(header, "\n\n#ifndef GEN_MY_SIM_H\n#define GEN_MY_SIM_H\n\n\n")) << header.substr(0, 80);
    EXPECT_TRUE(endsWith(header, "\n\n#endif\n\n"));
    EXPECT_TRUE(fs::is_regular_file(folders.gen() + "/my-sim_intf.cpp"));
    EXPECT_TRUE(fs::is_regular_file(folders.gen() + "/my-sim_code.cpp"));
    EXPECT_FALSE(fs::exists(folders.gen() + "/my-sim.db.h"));
}

// Names as a file may hold them, never made identifiers: those of one kind that give the same
// identifier clash; alike names of different kinds or of two scenarios' entities do not.
TEST(GenDriverTest, NamesGivingTheSameIdentifierAreReported)
{
    // The message names the pair in byte order, not in the order of adding: the quotation mark
    // (0x22) sorts before the apostrophe (0x27), so Pa"trol comes first though it is added second.
    // A null clash means that the two identifiers differ.
    const struct {
        const char* first;
        const char* second;
        const char* clash;
    } cases[] = {
        {"a b", "a_b", "a b and a_b give the same name a_b in the generated code"},
        {"Pa'trol", "Pa\"trol", "Pa\"trol and Pa'trol give the same name Pa_trol in the generated code"},
        {"class", "class_", nullptr},
        {"Patr\xE9", "Patr\xE8", "Patr\xE8 and Patr\xE9 give the same name Patr_ in the generated code"},
        {"9lives", "lives", nullptr},
        {"9lives", "_9lives", "9lives and _9lives give the same name _9lives in the generated code"},
    };
    enum Where { kLogics, kOneScenario, kTwoScenarios, kLogicAndEntity };
    for (const auto& c : cases) {
        for (Where where : {kLogics, kOneScenario, kTwoScenarios, kLogicAndEntity}) {
            SCOPED_TRACE(std::string(c.first) + " " + std::to_string(where));
            GenFolders folders;
            ScnRep* scenarios[] = {folders.addScenario(1, "S1"), folders.addScenario(2, "S2")};
            // Creates the object under a plain name and then copies the raw one in. The scenario
            // index counts for an entity and is ignored for a logic.
            auto add = [&](const char* name, bool logic, int scenario) {
                Root* object = logic ? static_cast<Root*>(folders.db.logics.addLogic(new LogkRep("L")))
                                     : folders.addEntity(scenarios[scenario], 10, "E");
                object->copyName(name, 0);
            };
            // kLogics puts both names in the logics, kOneScenario both in S1, kTwoScenarios one in
            // each scenario, and kLogicAndEntity makes the first a logic and the second an entity
            // of S1. A clash is due in the first two alone.
            add(c.first, where == kLogics || where == kLogicAndEntity, 0);
            add(c.second, where == kLogics, where == kTwoScenarios ? 1 : 0);
            const bool clashes = where == kLogics || where == kOneScenario;
            EXPECT_EQ(orNone(generatedNameClash(folders.db)), orNone(clashes ? c.clash : nullptr));
        }
    }
}

TEST(GenDriverTest, HeaderParsedOnceAndTextsFreedOnceAtTheEnd)
{
    GenFolders folders;
    RecordingTargets targets;
    ASSERT_EQ(generateSources(folders.db, "demo", targets), 1);
    ASSERT_EQ(targets.parsed.size(), 1u);
    EXPECT_EQ(targets.parsed[0], folders.gen() + "/demo.h");
    EXPECT_EQ(targets.freed, 1);
}

TEST(GenDriverTest, MissingGenFolderWritesNothing)
{
    GenFolders folders;
    fs::remove_all(folders.gen());
    RecordingTargets targets;
    // A result of 0 stands for a failed generation; it neither makes the folder nor gets as far as
    // parsing the header or freeing the texts.
    EXPECT_EQ(generateSources(folders.db, "demo", targets), 0);
    EXPECT_FALSE(fs::exists(folders.gen()));
    EXPECT_TRUE(targets.parsed.empty());
    EXPECT_EQ(targets.freed, 0);
}

TEST(GenDriverTest, UncreatableCodeSourceKeepsTheEarlierFiles)
{
    GenFolders folders;
    // A folder that is not empty stands under the code source's name, so no file can take its
    // place. The header and the interface source, which come earlier, are still written whole.
    fs::create_directories(folders.gen() + "/demo_code.cpp/held");
    EXPECT_EQ(folders.generate("demo"), 0);
    EXPECT_TRUE(endsWith(folders.file("demo.h"), "#endif\n\n"));
    EXPECT_NE(folders.file("demo_intf.cpp").find("createWindTube"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(folders.gen() + "/demo_code.cpp"));
}

TEST(GenDriverTest, ReadOnlyHeaderIsNotReplaced)
{
    GenFolders folders;
    writeBytes(folders.gen() + "/demo.h", "kept");
    // Mode 0444 takes write permission from the owner too. The generation then returns 0 before an
    // interface source appears.
    chmod((folders.gen() + "/demo.h").c_str(), 0444);
    EXPECT_EQ(folders.generate("demo"), 0);
    EXPECT_EQ(folders.file("demo.h"), "kept");
    EXPECT_FALSE(fs::exists(folders.gen() + "/demo_intf.cpp"));
}

// A writer of the header fails the generation: the header is not replaced and nothing follows;
// the next generation starts afresh.
TEST(GenDriverTest, AWriterThatFailsTheGenerationReplacesNoFile)
{
    class FailingTargets : public RecordingTargets {
    public:
        void call(Callee callee, FILE* out, int pass, int secondPass) override
        {
            // The call is recorded first and the failure follows for calls with a stream, so the
            // passes without one run through and the failure falls in the writing of the header.
            RecordingTargets::call(callee, out, pass, secondPass);
            if (out && fail)
                failGeneration("Cannot write the part");
        }
        bool fail = true;
    };
    GenFolders folders;
    writeBytes(folders.gen() + "/demo.h", "kept");
    FailingTargets targets;
    EXPECT_EQ(generateSources(folders.db, "demo", targets), 0);
    EXPECT_EQ(folders.file("demo.h"), "kept");
    EXPECT_FALSE(fs::exists(folders.gen() + "/demo_intf.cpp"));
    // The same targets serve the second generation, so their records span both runs; the test
    // looks at the results and the files alone.
    targets.fail = false;
    EXPECT_EQ(generateSources(folders.db, "demo", targets), 1);
    EXPECT_NE(folders.file("demo.h"), "kept");
}

// A folder takes the header's name while the header is written, so that the header cannot
// replace its file: the generation stops, the interface source written meanwhile keeps the old
// file's bytes, no temporary file stays and the header is not parsed.
TEST(GenDriverTest, AHeaderThatCannotReplaceItsFileLetsNoLaterSourceReplaceItsOwn)
{
    class TakingTargets : public RecordingTargets {
    public:
        void call(Callee callee, FILE* out, int pass, int secondPass) override
        {
            RecordingTargets::call(callee, out, pass, secondPass);
            // The first call with a stream comes while the header is being written; repeating
            // create_directories on later calls does no harm.
            if (out)
                fs::create_directories(header + "/held");
        }
        std::string header;
    };
    GenFolders folders;
    writeBytes(folders.gen() + "/demo_intf.cpp", "kept");
    TakingTargets targets;
    targets.header = folders.gen() + "/demo.h";
    EXPECT_EQ(generateSources(folders.db, "demo", targets), 0);
    EXPECT_TRUE(fs::is_directory(targets.header));
    EXPECT_EQ(folders.file("demo_intf.cpp"), "kept");
    EXPECT_FALSE(fs::exists(folders.gen() + "/demo_code.cpp"));
    for (const fs::directory_entry& entry : fs::directory_iterator(folders.gen()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    EXPECT_TRUE(targets.parsed.empty());
}

// The rows of the pass table of the driver, as (file, pass, callee, condition).
struct Row {
    GenFile file;
    int pass;
    Callee callee;
    GenCondition condition = GenCondition::Always;
};

// The driver's calls in order, written out as data. The comparison goes by position, so a pass
// added to or moved in the driver needs its row at the same place here. Rows with N are calls
// without a stream, recorded with pass -1; five come before the header and two after the code
// source.
std::vector<Row> expectedRows()
{
    using C = Callee;
    using If = GenCondition;
    const GenFile H = GenFile::Header, I = GenFile::Interface, K = GenFile::Code, N = GenFile::None;
    return {
        {N, -1, C::CountFeatures}, {N, -1, C::CountSprites}, {N, -1, C::MarkModels}, {N, -1, C::MarkRoads},
        {N, -1, C::SortClasses},
        {H, 45, C::SqlDbList}, {H, 45, C::Networks}, {H, 45, C::ViewerList}, {H, 45, C::ClassList},
        {H, 45, C::HmiText, If::HmiNeeded}, {H, 45, C::BatchList, If::HasBatch},
        {H, 0, C::Features, If::FeaturesNeeded}, {H, 0, C::Sprites, If::HmiNeeded}, {H, 0, C::ClassList},
        {H, 0, C::Networks}, {H, 0, C::ModelList}, {H, 0, C::LogkList}, {H, 0, C::KnowList}, {H, 0, C::BatchList},
        {H, 0, C::Scenarios},
        {H, 92, C::Networks}, {H, 124, C::Networks},
        {H, 118, C::HmiText, If::HmiNeeded},
        {H, 1, C::HmiText, If::HmiNeeded}, {H, 1, C::Hmi, If::HmiNeeded}, {H, 1, C::ModelList}, {H, 1, C::BatchList},
        {H, 1, C::SqlDbList},
        {H, 85, C::ClassList},
        {H, 47, C::Scenarios}, {H, 47, C::ClearGenNames}, {H, 81, C::Scenarios},
        {H, 27, C::Scenarios}, {H, 27, C::ClearGenNames}, {H, 82, C::Scenarios},
        {H, 1, C::ClassList},
        {H, 1, C::Scenarios}, {H, 1, C::LogkList}, {H, 1, C::KnowList}, {H, 1, C::GraphList}, {H, 1, C::PatternList},
        {H, 1, C::Networks},
        {H, 108, C::HmiTextDropped, If::HmiNeeded},
        {I, 39, C::Features, If::FeaturesNeeded}, {I, 39, C::Sprites, If::HmiNeeded},
        {I, 39, C::Ambassador}, {I, 39, C::Stanag}, {I, 39, C::ModelList}, {I, 39, C::ViewerList},
        {I, 2, C::SqlDbList}, {I, 83, C::ClassList}, {I, 84, C::ClassList},
        {I, 2, C::Hmi, If::HmiNeeded}, {I, 104, C::Hmi, If::HmiNotNeeded},
        {I, 34, C::HmiText, If::HmiNeeded}, {I, 102, C::HmiText, If::HmiNeeded},
        {I, 2, C::Features}, {I, 2, C::Sprites}, {I, 74, C::BatchList}, {I, 90, C::PatternList},
        {I, 28, C::Scenarios}, {I, 48, C::Scenarios},
        {I, 2, C::Scenarios}, {I, 2, C::LogkList}, {I, 2, C::KnowList}, {I, 2, C::ModelList}, {I, 2, C::GraphList},
        {I, 2, C::PatternList}, {I, 2, C::Networks}, {I, 2, C::Navigation}, {I, 2, C::BatchList},
        {I, 50, C::Scenarios}, {I, 59, C::Scenarios}, {I, 30, C::Scenarios},
        {I, 43, C::Meshes}, {I, 44, C::Meshes}, {I, 116, C::Meshes}, {I, 106, C::Winds}, {I, 107, C::Winds},
        {K, 45, C::ViewerList},
        {K, 46, C::SqlDbList, If::SqlActive}, {K, 46, C::ClassList},
        {K, 0, C::Features, If::FeaturesNeeded}, {K, 0, C::Sprites, If::HmiNeeded}, {K, 0, C::ViewerList},
        {K, 0, C::HmiText, If::HmiNeeded},
        {K, 40, C::Ambassador, If::HlaActive}, {K, 40, C::Stanag, If::StanagActive},
        {K, 56, C::ModelList, If::MatlabKinds},
        {K, 3, C::ClassList},
        {K, 3, C::Hmi, If::HmiNeeded}, {K, 117, C::HmiText, If::HmiNeeded}, {K, 3, C::HmiText, If::HmiNeeded},
        {K, 3, C::Scenarios}, {K, 3, C::LogkList}, {K, 3, C::KnowList}, {K, 3, C::ModelList}, {K, 3, C::GraphList},
        {K, 3, C::PatternList}, {K, 3, C::Networks}, {K, 3, C::BatchList},
        {K, 31, C::Scenarios}, {K, 51, C::Scenarios}, {K, 68, C::Scenarios}, {K, 69, C::Scenarios},
        {K, 2, C::ClassList},
        {K, 109, C::HmiTextDropped, If::HmiNeeded},
        {N, -1, C::MatlabScripts},
        {N, -1, C::GlStudioBuilds},
    };
}

TEST(GenDriverTest, PassesFollowTheTableRowByRow)
{
    // Two runs cover both sides of the conditions: with on set, every row but the HmiNotNeeded one
    // is expected; with it clear, the unconditional rows and that one. The interface source
    // therefore gets pass 2 or pass 104 of Hmi, one of the two in either run.
    for (bool on : {true, false}) {
        GenFolders folders;
        RecordingTargets targets;
        targets.on = on;
        // A scenario, so that the code file starts after a longer interface file.
        folders.addScenario(3, "Scn");
        ASSERT_EQ(generateSources(folders.db, "demo", targets), 1);
        std::vector<RecordingTargets::Call> expected;
        // The recorder's own holds picks the rows, so the expectation and the driver get the same
        // answers.
        for (const Row& row : expectedRows())
            if (targets.holds(row.condition))
                expected.emplace_back(row.file, row.pass, row.callee);
        // Asserted before the loop, which reads the calls by the index of the expected rows and
        // would run past the end if one were missing.
        ASSERT_EQ(targets.calls.size(), expected.size()) << "conditions " << on;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(targets.calls[i], expected[i]) << "row " << i << ", conditions " << on;
    }
}

TEST(GenDriverTest, DocumentEntriesOfTheDatabaseAndAScenario)
{
    GenFolders folders;
    // The name in the database's entry comes from the program preferences, so it is set there
    // first.
    setField(programPreferences().databaseName, "demo");
    folders.db.logics.newLogic("Patrol");
    std::ostringstream database;
    folders.db.writeDocument(database);
    EXPECT_EQ(database.str(), "Database <demo>: Logic <Patrol>\n\n");

    ScnRep* scenario = folders.addScenario(3, "Scn");
    std::ostringstream bare;
    scenario->writeDocument(bare);
    // Without a description the colon and its space still stand; the text set next fills the rest
    // of that line.
    EXPECT_EQ(bare.str(), "Scenario <Scn>: \n");
    scenario->desc.set("A quiet day", nullptr);
    std::ostringstream described;
    scenario->writeDocument(described);
    EXPECT_EQ(described.str(), "Scenario <Scn>: A quiet day\n");
}

} // namespace
