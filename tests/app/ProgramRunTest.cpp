#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "XvfbDisplay.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "database/CodeItem.h"
#include "database/CycleRate.h"
#include "database/Database.h"
#include "hla/federation/FedRep.h"
#include "launch/SharedMem.h"
#include "tests/codegen/GenRows.h"
#include "tests/plugins/PluginTexts.h"

namespace {

// The real program, run on a copy of the staged installation folder (its bin/ left out) with a
// time-out that ends it.
class ProgramRunTest : public ::testing::Test {
protected:
    ProgramRunTest()
    {
        for (const auto& entry : std::filesystem::directory_iterator(stagedPath()))
            if (entry.path().filename() != "bin")
                std::filesystem::copy(entry.path(), install_.file(entry.path().filename()),
                                      std::filesystem::copy_options::recursive);
    }

    int run(const std::vector<std::string>& options)
    {
        std::vector<std::string> args{testPath("BRINDLEX")};
        args.insert(args.end(), options.begin(), options.end());
        SpawnOptions spawn;
        spawn.output = spawn.errors = outputFile_.c_str();
        return runProgram(args, spawn, 120, &pid_);
    }
    std::string log() const { return fileBytes(install_.file("gui_out.txt")); }
    void setPreferences(int oneFile, int saveAtGeneration)
    {
        freeGlobalStrings();  // the installation folder is the copy's
        Preferences preferences(install_.file("default.db").c_str());
        preferences.oneFilePackaging = oneFile;
        preferences.saveAtGeneration = saveAtGeneration;
        ASSERT_TRUE(preferences.save(install_.file("default.db").c_str()));
        freeGlobalStrings();
    }
    // The example sprite plug-ins TestLamp and TestKnob, listed in that order.
    void installSpritePlugIns()
    {
        std::filesystem::create_directories(install_.file("Sprite"));
        for (const std::string name : {"TestLamp", "TestKnob"}) {
            std::filesystem::copy_file(testPath("TEST_SPRITES", ("/lib" + name + "M.so").c_str()),
                                       install_.file("Sprite/lib" + name + "M.so"));
            std::filesystem::copy_file(testPath("TEST_ADDONS", "/libTestLampX.so"), install_.file("Sprite/lib" + name + "X.so"));
        }
        writeBytes(install_.file("Sprite/sprites.lst"),
                   "1\tTest_Lamp\tTestLamp\tlamp\tlamp\n1\tTest_Knob\tTestKnob\tknob\tknob\n");
    }
    std::string output() const { return fileBytes(outputFile_); }
    // The program started on the display with the options, the environment entries added.
    pid_t startOn(const XvfbDisplay& display, const std::vector<std::string>& options,
                  const std::vector<std::string>& environment = {})
    {
        std::vector<std::string> args{testPath("BRINDLEX")};
        args.insert(args.end(), options.begin(), options.end());
        SpawnOptions spawn;
        spawn.output = spawn.errors = outputFile_.c_str();
        spawn.ownGroup = true;
        // The display's libraries: their reports are suppressed, and the leak check at exit is
        // off, as for the GL tests.
        const char* asan = std::getenv("ASAN_OPTIONS");
        spawn.environment = {"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb",
                             std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":suppressions=" +
                                 testPath("ASAN_SUPPRESSIONS") + ":detect_leaks=0"};
        spawn.environment.insert(spawn.environment.end(), environment.begin(), environment.end());
        return spawnProgram(args, spawn);
    }
    // A stop signal, then the end waited for: false when the program had to be ended.
    static bool stop(pid_t pid)
    {
        kill(pid, SIGTERM);
        int status = 0;
        const bool ended = waitUntil(60, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended)
            endProcessGroup(pid);
        return ended;
    }

    TempDir install_;
    TempDir scratch_;
    std::string outputFile_ = scratch_.file("output.txt");
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path().c_str()};
    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
    EnvironmentValue platform_{"QT_QPA_PLATFORM", "offscreen"};
    pid_t pid_ = -1;
};

TEST_F(ProgramRunTest, ExitWhenDoneEndsWithStatusZeroAndAWholeLog)
{
    ASSERT_EQ(run({"/nosplash", "/x"}), 0) << output();
    const std::string text = log();
    const std::string heap = "processHeap(" + std::to_string(pid_) + ")\n";
    EXPECT_EQ(text.rfind(heap, 0), 0u) << text;
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text.substr(text.size() - 5), "Quit\n") << text;
}

// A sprite plug-in whose managers derive from the program's SpriteMgr loads in the program,
// which exports those classes; its manager goes back to the plug-in when the program ends.
TEST_F(ProgramRunTest, ASpritePlugInOfTheBaseClassesLoadsAndIsCleanedAtTheEnd)
{
    std::filesystem::create_directories(install_.file("Sprite"));
    std::filesystem::copy_file(testPath("TEST_SPRITES", "/libTestLampM.so"), install_.file("Sprite/libTestLampM.so"));
    std::filesystem::copy_file(testPath("TEST_ADDONS", "/libTestLampX.so"), install_.file("Sprite/libTestLampX.so"));
    writeBytes(install_.file("Sprite/sprites.lst"), "1\tTest_Lamp\tTestLamp\tlamp\tlamp\n");
    const std::string record = scratch_.file("lamp.txt");
    EnvironmentValue recordName("BRX_PLUGIN_RECORD", record);
    ASSERT_EQ(run({"/nosplash", "/x"}), 0) << output();
    EXPECT_EQ(log().find("Error With DLL"), std::string::npos) << log();
    EXPECT_EQ(output().find("Error With DLL"), std::string::npos) << output();
    const std::string calls = fileBytes(record);
    const size_t made = calls.find("dataFactory tmp (nil) (nil) -> ");
    const size_t cleaned = calls.find("dataClean ");
    const size_t destroyed = calls.find("~LampMgr");
    ASSERT_NE(made, std::string::npos) << calls;
    ASSERT_NE(cleaned, std::string::npos) << calls;
    EXPECT_LT(made, cleaned);
    EXPECT_LT(cleaned, destroyed) << calls;
}

// A lamp of TestLamp's file: the sprite record, then its corner.
std::string lampRecord(const char* name, int id, int x, int y)
{
    File out = fileWith("");
    std::fprintf(out.get(), "%s\n%d\t0\n3\t0\t0\n0\t%d\t0\n", name, id, id);
    CycleRate().save(out.get());
    for (int i = 0; i < 4; ++i)
        CodeItem().save(out.get());
    std::fprintf(out.get(), "%d\t%d\n", x, y);
    return streamBytes(out.get());
}

TEST_F(ProgramRunTest, StartUpAddsOneSpriteManagerPerListedPlugInInListOrder)
{
    installSpritePlugIns();
    const std::string record = scratch_.file("calls.txt");
    EnvironmentValue recordName("BRX_PLUGIN_RECORD", record);
    ASSERT_EQ(run({"/nosplash", "/x"}), 0) << output();
    EXPECT_NE(log().find("Adding SpriteMgr Test_Lamp\nAdding SpriteMgr Test_Knob\n"), std::string::npos) << log();
    EXPECT_EQ(occurrences(log(), "Adding SpriteMgr"), 2) << log();
    const std::string calls = fileBytes(record);
    EXPECT_LT(calls.find("dataFactory Test_Lamp 0x"), calls.find("dataFactory Test_Knob 0x")) << calls;
}

// The program saves the lamps it read from the database's sprite files (a generation saves
// first), and the next run reads and saves them to the same bytes.
TEST_F(ProgramRunTest, ADatabaseWithTwoLampsSavesAndReopensToTheSameSpriteAndContentsFiles)
{
    installSpritePlugIns();
    setPreferences(0, 1);
    ASSERT_EQ(run({"/nosplash", "/c", "Lamps", "Blank", "/x"}), 0) << output();
    const std::string folder = install_.file("Data/Db/Lamps");
    const std::string lamps = "2\n" + lampRecord("Lamp1", 1, 10, 20) + lampRecord("Lamp2", 2, 15, 25);
    writeBytes(folder + "/Test_Lamp.lmp", lamps);

    ASSERT_EQ(run({"/nosplash", "/l", "Lamps", "/g", "/x"}), 0) << output();
    std::map<std::string, std::string> first = folderBytes(folder);
    EXPECT_EQ(first["Test_Lamp.lmp"], lamps);
    EXPECT_EQ(first["Test_Knob.lmp"], "0\n");
    ASSERT_EQ(run({"/nosplash", "/l", "Lamps", "/g", "/x"}), 0) << output();
    std::map<std::string, std::string> second = folderBytes(folder);
    for (const char* file : {"Lamps.db", "Test_Lamp.lmp", "Test_Knob.lmp"})
        EXPECT_EQ(second[file], first[file]) << file;
}

// Before version 307 the sprites were kept per scenario: each scenario's are read, then the
// database's own; a newer database reads only its own. The older file here is the new one with
// the old number: its sections do not read as version 306, its side files are read all the same.
TEST_F(ProgramRunTest, ADatabaseOf306ReadsEachScenariosSpritesBeforeItsOwn)
{
    installSpritePlugIns();
    setPreferences(0, 0);
    ASSERT_EQ(run({"/nosplash", "/c", "Old", "Blank", "/x"}), 0) << output();
    const std::string folder = install_.file("Data/Db");
    const std::string record = scratch_.file("calls.txt");
    EnvironmentValue recordName("BRX_PLUGIN_RECORD", record);
    ASSERT_EQ(run({"/nosplash", "/l", "Old", "/x"}), 0) << output();
    const std::string load = "load " + folder + " Old 0";
    EXPECT_NE(fileBytes(record).find(load), std::string::npos) << fileBytes(record);
    EXPECT_EQ(fileBytes(record).find("loadScenario"), std::string::npos) << fileBytes(record);

    const std::string contents = folder + "/Old/Old.db";
    std::string bytes = fileBytes(contents);
    ASSERT_EQ(bytes.rfind("490\n", 0), 0u);
    writeBytes(contents, "306\n" + bytes.substr(4));
    std::filesystem::remove(record);
    ASSERT_EQ(run({"/nosplash", "/l", "Old", "/x"}), 0) << output();
    const std::string calls = fileBytes(record);
    const size_t scenario = calls.find("loadScenario stk " + folder + " Old");
    ASSERT_NE(scenario, std::string::npos) << calls << log();
    EXPECT_LT(scenario, calls.find(load)) << calls;
}

// A database whose scenario holds TestPoints features is saved, reopened and saved again at
// generation: the plug-in's files come back the same and the runtime export ends with the
// features' part.
TEST_F(ProgramRunTest, TheFeaturesOfAScenarioAreSavedReopenedAndExported)
{
    std::filesystem::create_directories(install_.file("Feature"));
    std::filesystem::copy_file(testPath("TEST_FEATURES", "/libTestPointsM.so"), install_.file("Feature/libTestPointsM.so"));
    writeBytes(install_.file("Feature/features.lst"), "1\tPoints\tTestPoints\t-\t-\n");
    {
        EnvironmentValue seed("BRX_POINTS_SEED", "Pt1 Pt2");
        EnvironmentValue firstRecord("BRX_PLUGIN_RECORD", scratch_.file("first.txt"));
        ASSERT_EQ(run({"/nosplash", "/c", "Fresh", "Blank", "/x"}), 0) << output();
    }
    const std::string folder = install_.file("Data/Db/Fresh");
    auto pointFiles = [&folder] {
        std::map<std::string, std::string> found;
        for (const auto& [name, bytes] : folderBytes(folder))
            if (name.size() > 4 && name.substr(name.size() - 4) == ".pts")
                found[name] = bytes;
        return found;
    };
    const std::map<std::string, std::string> first = pointFiles();
    ASSERT_FALSE(first.empty()) << log() << fileBytes(scratch_.file("first.txt"));
    for (const auto& [name, bytes] : first)
        EXPECT_NE(bytes.find("Pt2\n2\t48\n1\t0\t10\n"), std::string::npos) << name << ": " << bytes;

    {
        freeGlobalStrings();  // the installation folder is the copy's
        Preferences preferences(install_.file("default.db").c_str());
        preferences.saveAtGeneration = 1;
        ASSERT_TRUE(preferences.save(install_.file("default.db").c_str()));
        freeGlobalStrings();
    }
    const std::string record = scratch_.file("points.txt");
    EnvironmentValue recordName("BRX_PLUGIN_RECORD", record);
    ASSERT_EQ(run({"/nosplash", "/l", "Fresh", "/g", "/x"}), 0) << output();
    EXPECT_EQ(pointFiles(), first);
    const std::string calls = fileBytes(record);
    const size_t loaded = calls.find("\nload ");
    const size_t saved = calls.find("\nsave ", loaded == std::string::npos ? 0 : loaded);
    EXPECT_NE(loaded, std::string::npos) << calls;
    EXPECT_NE(saved, std::string::npos) << "read, then written again: " << calls;
    std::string runtime;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(install_.path()))
        if (entry.path().extension() == ".rt")
            runtime = fileBytes(entry.path().string());
    EXPECT_NE(runtime.find("\n1\nPoints\n         9\npoints 2\n"), std::string::npos)
        << "the count line, then the manager's name, its part's size and its part";
}

// A database whose selection names the example routine Radar and one no list offers opens in the
// real program, which loads Radar, drops the other and writes the selection back the same.
TEST_F(ProgramRunTest, AValidationSelectionLoadsItsRoutineAndSavesBackTheSame)
{
    std::filesystem::create_directories(install_.file("Validation"));
    std::filesystem::copy_file(testPath("TEST_VALIDATION", "/test_valid.so"), install_.file("Validation/test_valid.so"));
    writeBytes(install_.file("Validation/validation.lst"), "2\nModel\tRadar\tNotify\tCheck\ttest_valid.so\n");
    setPreferences(0, 1);
    ASSERT_EQ(run({"/nosplash", "/c", "Valid", "Blank", "/x"}), 0) << output();
    const std::string vld = install_.file("Data/Db/Valid/Valid.vld");
    EXPECT_EQ(fileBytes(vld), "490\n0\n");

    const std::string radar = "38\t0\nRadar\nNotify\nCheck\ntest_valid.so\n";
    writeBytes(vld, "490\n2\n" + radar + "38\t0\nGone\nNotify\nCheck\ngone.so\n");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(run({"/nosplash", "/l", "Valid", "/g", "/x"}), 0) << output();
        EXPECT_EQ(fileBytes(vld), "490\n1\n" + radar);
        for (const std::string& text : {log(), output()}) {
            EXPECT_EQ(text.find("Cannot load"), std::string::npos) << text;
            EXPECT_EQ(text.find("in Validation"), std::string::npos) << text;
        }
    }
}

// With every default library missing, the real program on an X display shows the "Plugins"
// warning once it has started on a database, and again after File > Open... of one.
TEST_F(ProgramRunTest, OnADisplayMissingPlugInsAreReportedAfterStartUpAndAfterAnOpen)
{
    if (!XvfbDisplay::available())
        GTEST_SKIP() << "Xvfb and xdotool (scripts/setup.sh) are not installed";
    XvfbDisplay display;
    ASSERT_FALSE(display.name().empty()) << display.why();
    ASSERT_EQ(run({"/nosplash", "/c", "A", "Blank", "/x"}), 0) << output();
    // Without its plug-in file the database binds the defaults, none of which is there.
    const std::string database = install_.file("Data/Db/A/A.db");
    std::filesystem::remove(install_.file("Data/Db/A/A.plg"));
    for (const auto& entry : std::filesystem::directory_iterator(install_.file("Plugins")))
        std::filesystem::remove(entry.path());

    const pid_t pid = startOn(display, {"/nosplash", "/l", "A"});
    ASSERT_GT(pid, 0);
    const std::string main = display.waitForWindow(".* - Database: A");
    const std::string warning = display.waitForWindow("Plugins");
    if (!warning.empty())
        display.keys(warning, "Escape");
    const bool closed = display.waitForNoWindow("Plugins");
    // File > Open... by its keys, the chooser given the database's path.
    display.keys(main, "ctrl+o");
    const std::string chooser = display.waitForWindow("Open");
    // A chooser still filling its folder view under load can take the typed path otherwise, and
    // a completion list shown late takes the first Return: Return is pressed again, then the
    // path typed again over the field, until the chooser closes on it.
    bool chosen = false;
    for (int attempt = 0; !chooser.empty() && !chosen && attempt < 3; ++attempt) {
        display.keys(chooser, "ctrl+a");
        display.typeText(chooser, database);
        for (int press = 0; press < 2 && !chosen; ++press) {
            display.keys(chooser, "Return");
            chosen = display.waitForNoWindow("Open", 15);
        }
    }
    const std::string again = display.waitForWindow("Plugins");
    const bool ended = stop(pid);

    ASSERT_FALSE(main.empty()) << output();
    EXPECT_FALSE(warning.empty()) << "after start-up: " << log();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(chooser.empty());
    EXPECT_TRUE(chosen);
    EXPECT_FALSE(again.empty()) << "after the open: " << log() << output();
    EXPECT_TRUE(ended);
    EXPECT_NE(log().find("Warning Plugins: Some plugins could not be loaded\nCheck Warn Window\n"), std::string::npos)
        << log();
}

// The recording example as the installation's def_grid.so: the real program on an X display
// draws the opened database's scenario through GridDraw with code 0, and its end clears the
// scenario with code 16.
TEST_F(ProgramRunTest, OnADisplayTheGridLibraryDrawsTheScenarioAndHearsItCleared)
{
    if (!XvfbDisplay::available())
        GTEST_SKIP() << "Xvfb and xdotool (scripts/setup.sh) are not installed";
    XvfbDisplay display;
    ASSERT_FALSE(display.name().empty()) << display.why();
    std::filesystem::copy_file(testPath("TEST_PLUGINS", "/def_grid.so"), install_.file("Plugins/def_grid.so"),
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(run({"/nosplash", "/c", "A", "Blank", "/x"}), 0) << output();
    ASSERT_NE(fileBytes(install_.file("Data/Db/A/A.plg")).find("GridDraw\ndef_grid.dll\n"), std::string::npos);
    const std::string record = scratch_.file("grid.txt");
    auto codes = [&record] {
        std::vector<std::string> found;
        for (const std::string& line : recordLines(record))
            if (line.starts_with("GridDraw "))
                found.push_back(line.substr(line.rfind(' ') + 1));
        return found;
    };
    const pid_t pid = startOn(display, {"/nosplash", "/l", "A"}, {"BRX_PLUGIN_RECORD=" + record});
    ASSERT_GT(pid, 0);
    const bool drawn = waitUntil(60, [&] { return !codes().empty(); });
    const bool ended = stop(pid);
    ASSERT_TRUE(drawn) << output() << log();
    EXPECT_TRUE(ended);
    const std::vector<std::string> calls = codes();
    EXPECT_EQ(calls.front(), "0");
    EXPECT_EQ(calls.back(), "16") << "the scenario cleared at the end";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "16"), 1);
    EXPECT_EQ(log().find("Error Loading Plugin"), std::string::npos) << log();
}

TEST_F(ProgramRunTest, WithoutPreferencesItSaysSoAndEndsWithStatusZero)
{
    std::filesystem::remove(install_.file("default.db"));
    ASSERT_EQ(run({"/nosplash"}), 0) << output();
    const std::string text = log();
    EXPECT_NE(text.find("Error Fatal Error: /default.db cannot be found in BRINDLEX_DIR\nCannot continue!\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.size() - 5), "Quit\n") << text;
}

TEST_F(ProgramRunTest, CreatingFromATemplateThatIsNotThereSaysSoAndCreatesNothing)
{
    ASSERT_EQ(run({"/nosplash", "/c", "Fresh", "Nowhere", "/x"}), 0) << output();
    EXPECT_NE(log().find("Cannot find the template Nowhere"), std::string::npos) << log();
    EXPECT_FALSE(std::filesystem::exists(install_.file("Data/Db/Fresh")));
}

// The networks' list files of a database saved in its folder ("Multiple Files"), and saved
// inline ("One File").
TEST_F(ProgramRunTest, ANewDatabaseKeepsTheNetworksListsInFiveFilesNamedByTokens)
{
    const struct {
        const char* file;
        const char* header;
    } lists[] = {{"sockets.db", "54\t490\n"}, {"feditems.db", "53\t490\n"}, {"pdus.db", "55\t490\n"},
                 {"stanag4586.db", "125\t490\n"}, {"cigi.db", "101\t490\n"}};
    setPreferences(0, 1);
    ASSERT_EQ(run({"/nosplash", "/c", "Fresh", "Blank", "/x"}), 0) << output();
    const std::string folder = install_.file("Data/Db/Fresh");
    const std::string contents = fileBytes(folder + "/Fresh.db");
    size_t at = 0;
    for (const auto& list : lists) {
        SCOPED_TRACE(list.file);
        EXPECT_EQ(fileBytes(folder + "/" + list.file).rfind(list.header, 0), 0u);
        const size_t token = contents.find(std::string("\n") + list.file + "\n", at);
        ASSERT_NE(token, std::string::npos) << "the names in the order LAN, HLA, DIS, STANAG 4586, CIGI";
        at = token + 1;
    }
    std::map<std::string, std::string> first = folderBytes(folder);

    // Generation saves first: the reopened database is written again, the missing list too.
    std::filesystem::remove(folder + "/pdus.db");
    ASSERT_EQ(run({"/nosplash", "/l", "Fresh", "/g", "/x"}), 0) << output();
    std::map<std::string, std::string> second = folderBytes(folder);
    for (const char* file : {"Fresh.db", "sockets.db", "feditems.db", "pdus.db", "stanag4586.db", "cigi.db"})
        EXPECT_EQ(second[file], first[file]) << file;

    setPreferences(1, 0);
    ASSERT_EQ(run({"/nosplash", "/c", "Single", "Blank", "/x"}), 0) << output();
    const std::string single = fileBytes(install_.file("Data/Db/Single/Single.db"));
    EXPECT_NE(single.find("\n0\n0\n0\t0\n0\n1\t0\n0\n0\n0\t0\t1\t0.100000\n"), std::string::npos)
        << "the LAN record, then the HLA manager's, inline";
    EXPECT_NE(single.find("\n8004\t8005\t0\t33\n1\t1\n224.0.0.1\n"), std::string::npos) << "the CIGI record inline";
    for (const auto& list : lists) {
        EXPECT_EQ(single.find(list.file), std::string::npos) << list.file;
        EXPECT_FALSE(std::filesystem::exists(install_.file("Data/Db/Single/") + list.file)) << list.file;
    }
}

// A copied installation reads its own folders: the preferences the program writes back keep
// the folders inside the installation relative to it.
TEST_F(ProgramRunTest, ThePreferencesKeepTheInstallationsFoldersRelative)
{
    ASSERT_EQ(run({"/nosplash", "/l", "Demo", "/x"}), 0) << output();
    const std::string preferences = fileBytes(install_.file("default.db"));
    EXPECT_EQ(preferences.find(install_.path()), std::string::npos) << preferences;
    for (const char* folder : {"\nData/Db\n", "\nGen\n", "\nRuntime\n"})
        EXPECT_NE(preferences.find(folder), std::string::npos) << folder << "\n" << preferences;
}

// The HLA manager of a database as a user leaves it: without federation items in use /g writes
// the empty entry points of the federate, and a FOM with classes but nothing to publish or
// subscribe warns once, in the log and on standard error.
TEST_F(ProgramRunTest, GenerationWithoutFederationItemsInUseWritesTheStubEntryPoints)
{
    const std::string stubs =
        "Qx_FedItem* Qx_Network::createFederate(int id) { return NULL; }\n"
        "FedTbl* Qx_Network::getFederateTbl() { return NULL; }\n\n"
        "void BrindlexAmbassadorInit() {}\n"
        "void BrindlexAmbassadorExit() {}\n"
        "void BrindlexAmbassadorReset() {}\n"
        "void BrindlexAmbassadorState(int) {}\n"
        "void BrindlexAmbassadorReflect(int) {}\n"
        "void BrindlexAmbassadorExport(Qx_Entity*) {}\n\n";
    const std::string warning = "Warning Code Generation: FOM loaded but nothing to Publish/Subscribe\nWill not connect to RTI.\n";
    const std::string fom = fixturePath() + "/hla/HelloWorld_openrti.fed";
    const struct {
        const char* name;
        bool withFom;
        int hlaDisabled;
        const char* item;
        int warnings;
    } rows[] = {
        {"NoFom", false, 0, nullptr, 0},
        {"FomOnly", true, 0, nullptr, 1},
        {"Disabled", true, 1, "Car", 0},
    };
    const std::string folder = install_.file("Data/Db");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(run({"/nosplash", "/c", row.name, "Blank", "/x"}), 0) << output();
        freeGlobalStrings();  // the installation folder is the copy's
        Database& db = database();
        ASSERT_EQ(db.open(folder.c_str(), row.name), 1);
        FedList& hla = db.networks.hla;
        hla.setFomFile(row.withFom ? fom.c_str() : "");
        hla.hlaDisabled = row.hlaDisabled;
        if (row.item) {
            auto* item = new FedRep(0, 0, row.item);
            item->manager = &hla;
            hla.addItem(item);
        }
        std::snprintf(db.options.simName, sizeof db.options.simName, "%s", row.name);
        db.modified = 1;
        ASSERT_EQ(db.save(folder.c_str(), row.name), 1);
        db.clear();
        freeGlobalStrings();

        ASSERT_EQ(run({"/nosplash", "/l", row.name, "/g", "/x"}), 0) << output();
        const std::string intf = fileBytes(install_.file("Gen/") + row.name + "_intf.cpp");
        EXPECT_EQ(occurrences(intf, stubs), 1) << intf;
        for (const std::string& file : {intf, fileBytes(install_.file("Gen/") + row.name + ".h"),
                                        fileBytes(install_.file("Gen/") + row.name + "_code.cpp")})
            EXPECT_EQ(file.find("BrindlexAmbassadorStop"), std::string::npos);
        EXPECT_EQ(occurrences(log(), warning), row.warnings) << log();
        EXPECT_EQ(occurrences(output(), warning), row.warnings) << output();
    }
}

// The shared objects of the program of the process id, under the keys that the test program's
// own environment gives it.
std::vector<std::string> segmentFiles(pid_t program)
{
    std::vector<std::string> files;
    for (uint32_t key : {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
        files.push_back("/dev/shm" + shmName(key, program));
    return files;
}

TEST_F(ProgramRunTest, AStopSignalEndsTheProgramAndRemovesItsSegments)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        SpawnOptions spawn;
        spawn.output = spawn.errors = outputFile_.c_str();
        spawn.ownGroup = true;
        const pid_t pid = spawnProgram({testPath("BRINDLEX"), "/nosplash"}, spawn);
        ASSERT_GT(pid, 0);
        const bool started = waitUntil(60, [&] {
            for (const std::string& file : segmentFiles(pid))
                if (!std::filesystem::exists(file))
                    return false;
            return true;
        });
        if (started)
            kill(pid, signal);
        int status = 0;
        const bool ended = started && waitUntil(30, [&] { return waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended)
            endProcessGroup(pid);
        ASSERT_TRUE(started) << output();
        ASSERT_TRUE(ended) << output();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        for (const std::string& file : segmentFiles(pid))
            EXPECT_FALSE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(log().substr(log().size() - 5), "Quit\n") << log();
    }
}

// A killed workstation leaves its segments: the next workstation to start removes them, and
// leaves those of a workstation still running.
TEST_F(ProgramRunTest, AKilledWorkstationsSegmentsGoAtTheNextStart)
{
    SpawnOptions spawn;
    spawn.output = spawn.errors = outputFile_.c_str();
    spawn.ownGroup = true;
    auto started = [](pid_t pid) {
        return waitUntil(60, [&] {
            for (const std::string& file : segmentFiles(pid))
                if (!std::filesystem::exists(file))
                    return false;
            return true;
        });
    };
    const pid_t killed = spawnProgram({testPath("BRINDLEX"), "/nosplash"}, spawn);
    const pid_t live = spawnProgram({testPath("BRINDLEX"), "/nosplash"}, spawn);
    ASSERT_GT(killed, 0);
    ASSERT_GT(live, 0);
    const bool bothStarted = started(killed) && started(live);
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    pid_t next = -1;
    if (bothStarted)
        next = spawnProgram({testPath("BRINDLEX"), "/nosplash"}, spawn);
    const bool nextStarted = next > 0 && started(next);
    for (const std::string& file : segmentFiles(killed))
        EXPECT_EQ(std::filesystem::exists(file), !nextStarted) << file;
    for (const std::string& file : segmentFiles(live))
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    for (pid_t pid : {live, next})
        endProcessGroup(pid, 5000);
    for (const std::string& file : segmentFiles(killed))
        std::filesystem::remove(file);
    EXPECT_TRUE(bothStarted) << output();
    EXPECT_TRUE(nextStarted) << output();
}

} // namespace
