// The logger of recorded runs: the runs it finds in its folder, the period table, its section of
// the database file and the modes it writes into the control block.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "engine/src/RecordSet.h"
#include "database/MainHooksRecorder.h"
#include "launch/LinkLayout.h"
#include "launch/Logger.h"
#include "launch/RtcBlock.h"
#include "LinkTestSupport.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// The value's bytes as they lie in memory. The length is passed along because the bytes may hold
// zeros, at which a plain C string would end.
std::string int32Bytes(int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string floatBytes(float value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// The ".log" head: the length, then the name.
std::string logHead(const std::string& scenario)
{
    // No terminator follows the name; "Alpha" gives the number 5 in four bytes and then five
    // letters, nine bytes in all.
    return int32Bytes(static_cast<int32_t>(scenario.size())) + scenario;
}

// A file to be written into the test's folder; the name has no path.
struct RunFile {
    std::string name;
    std::string bytes;
};

// The five files of a run of base name, its ".evt" giving the duration; no ".evt" when evt is
// empty.
std::vector<RunFile> runFiles(const std::string& base, const std::string& log, const std::string& evt)
{
    // One byte is enough for the three files whose content these tests do not depend on.
    std::vector<RunFile> files{{base + ".log", log}, {base + ".ent", "e"}, {base + ".rec", "r"}, {base + ".usr", "u"}};
    if (!evt.empty())
        files.push_back({base + ".evt", evt});
    return files;
}

// Gives each test an empty folder, a zeroed control block and the database name "db1". The block
// and the preferences are reached through globals, so the fixture points them at its own data and
// undoes that afterwards.
class LoggerTest : public ::testing::Test {
protected:
    LoggerTest()
    {
        rtcBlock = block_.data();
        // The preferences belong to the whole program, so the name is kept for the tests that run
        // later.
        std::memcpy(savedName_, preferences_.databaseName, sizeof savedName_);
        std::snprintf(preferences_.databaseName, sizeof preferences_.databaseName, "db1");
        logger.folder = dir_.path();
    }
    ~LoggerTest() override
    {
        // Members are destroyed after this body, so the global pointer must be cleared here,
        // before block_ goes.
        rtcBlock = nullptr;
        std::memcpy(programPreferences().databaseName, savedName_, sizeof savedName_);
    }

    void write(const std::vector<RunFile>& files)
    {
        for (const RunFile& file : files)
            writeBytes(dir_.file(file.name), file.bytes);
    }
    // A run of one scenario and duration stamped at stamp.
    void addRun(const char* database, int32_t stamp, const std::string& scenario, float seconds = 20.0f)
    {
        // Database "db1" and stamp 100 give the base name "db1_100". Adding a run with the same
        // stamp again overwrites its files.
        write(runFiles(std::string(database) + "_" + std::to_string(stamp), logHead(scenario), floatBytes(seconds)));
    }
    int32_t word(size_t offset) const
    {
        int32_t value;
        // Copied byte by byte because the block is an array of bytes, with no int32_t in it to
        // point at.
        std::memcpy(&value, block_.data() + offset, sizeof value);
        return value;
    }
    void setWord(size_t offset, int32_t value) { std::memcpy(block_.data() + offset, &value, sizeof value); }
    std::vector<int32_t> stamps() const
    {
        std::vector<int32_t> all;
        for (const LoggedRun& run : logger.runs)
            all.push_back(run.stamp);
        return all;
    }

    Preferences& preferences_ = programPreferences();
    char savedName_[sizeof Preferences::databaseName];
    // The braces zero the block, so each test starts with mode, replayed run and seek time at 0.
    std::array<unsigned char, rtc::kSize> block_{};
    TempDir dir_;
    Logger logger;
};

// The database is the name set in the preferences for the scan; the files may carry another one.
struct ScanCase {
    const char* what;
    std::vector<RunFile> files;
    const char* database;
    std::vector<std::pair<std::string, int32_t>> runs;  // scenario, stamp
};

TEST_F(LoggerTest, TheScanListsTheDatabasesRunsOfASecondOrMore)
{
    // The run's label shows local time, so the zone is fixed; tzset makes the C library take it
    // over.
    EnvironmentValue zone("TZ", "UTC");
    tzset();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string run = "db1_1700000000";
    // Faults fall into two groups. A bad duration or a bad stamp leaves the run out; a bad
    // scenario name keeps it, with an empty name. The longest name is 79 characters, and a length
    // that is negative, cut short or beyond the file counts as bad. The prefix is compared up to
    // the underscore, so "db10_5" is no run of "db1", and of a database path only the part after
    // the last slash or backslash counts.
    const ScanCase cases[] = {
        {"a run of the database", runFiles(run, logHead("Alpha"), floatBytes(12.5f)), "db1", {{"Alpha", 1700000000}}},
        {"another database", runFiles(run, logHead("Alpha"), floatBytes(12.5f)), "db2", {}},
        {"a database path", runFiles(run, logHead("Alpha"), floatBytes(12.5f)), "/data/Db\\db1", {{"Alpha", 1700000000}}},
        {"a longer prefix", runFiles("db10_5", logHead("Alpha"), floatBytes(12.5f)), "db1", {}},
        {"half a second", runFiles(run, logHead("Alpha"), floatBytes(0.5f)), "db1", {}},
        {"a NaN duration", runFiles(run, logHead("Alpha"), floatBytes(nan)), "db1", {}},
        {"an infinite duration", runFiles(run, logHead("Alpha"), floatBytes(INFINITY)), "db1", {}},
        {"a negative duration", runFiles(run, logHead("Alpha"), floatBytes(-20.0f)), "db1", {}},
        {"no .evt", runFiles(run, logHead("Alpha"), ""), "db1", {}},
        {"a short .evt", runFiles(run, logHead("Alpha"), "ab"), "db1", {}},
        {"a name of 80", runFiles(run, int32Bytes(80) + std::string(80, 'x'), floatBytes(12.5f)), "db1", {{"", 1700000000}}},
        {"a name of 79", runFiles(run, int32Bytes(79) + std::string(79, 'x'), floatBytes(12.5f)), "db1",
         {{std::string(79, 'x'), 1700000000}}},
        {"a length of -1", runFiles(run, int32Bytes(-1) + "Alpha", floatBytes(12.5f)), "db1", {{"", 1700000000}}},
        {"a length beyond the file", runFiles(run, int32Bytes(50) + "Alpha", floatBytes(12.5f)), "db1", {{"", 1700000000}}},
        {"a truncated length", runFiles(run, "ab", floatBytes(12.5f)), "db1", {{"", 1700000000}}},
        {"a stamp beyond 32 bits", runFiles("db1_99999999999", logHead("Alpha"), floatBytes(12.5f)), "db1", {}},
        {"a stamp that is no number", runFiles("db1_12a", logHead("Alpha"), floatBytes(12.5f)), "db1", {}},
        {"a signed stamp", runFiles("db1_-12", logHead("Alpha"), floatBytes(12.5f)), "db1", {}},
        {"no stamp", runFiles("db1_", logHead("Alpha"), floatBytes(12.5f)), "db1", {}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh folder the runs of earlier cases would be listed too.
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        write(c.files);
        std::snprintf(preferences_.databaseName, sizeof preferences_.databaseName, "%s", c.database);
        logger.scan(false);
        std::vector<std::pair<std::string, int32_t>> found;
        for (const LoggedRun& listed : logger.runs)
            found.emplace_back(listed.scenario, listed.stamp);
        EXPECT_EQ(found, c.runs);
    }

    fs::remove_all(dir_.path());
    fs::create_directories(dir_.path());
    write(runFiles(run, logHead("Alpha"), floatBytes(12.5f)));
    std::snprintf(preferences_.databaseName, sizeof preferences_.databaseName, "db1");
    logger.scan(false);
    ASSERT_EQ(logger.runs.size(), 1u);
    // Stamp 1700000000 is 22:13:20 UTC; the label drops the seconds of the clock time and the
    // fraction of the 12.5 seconds.
    EXPECT_EQ(logger.runs[0].label, "At 22:13 the 14/11/2023 - duration: 00:00:12");
    // The order of the names in a run's files array, which is not the order in which runFiles
    // writes them.
    const std::string names[] = {".log", ".ent", ".evt", ".rec", ".usr"};
    for (int i = 0; i < LoggedRun::kFiles; ++i)
        EXPECT_EQ(logger.runs[0].files[i], run + names[i]);
}

// A head whose duration is no run's is not listed, with one line naming its file; 366 days is
// the longest run listed, and a short run is left out quietly.
TEST_F(LoggerTest, AHostileDurationIsRefusedWithALineNamingTheFile)
{
    // "listed" tells whether the run appears, "said" whether the scan writes a log line. The limit
    // itself is still listed. The row beyond it uses a factor, since at 366 days, or 31,622,400
    // seconds, neighbouring floats are 2 seconds apart and adding one second might change nothing.
    const struct {
        float seconds;
        bool listed;
        bool said;
    } cases[] = {
        {1e30f, false, true},
        {std::numeric_limits<float>::quiet_NaN(), false, true},
        {-20.0f, false, true},
        {-INFINITY, false, true},
        {record_set::kLongestRun * 1.001f, false, true},
        {record_set::kLongestRun, true, false},
        {0.5f, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        fs::remove_all(dir_.path());
        fs::create_directories(dir_.path());
        addRun("db1", 1700000000, "Alpha", c.seconds);
        File log = fileWith("");
        // The global log is set around the scan alone, so the file holds just the scan's lines,
        // and it is cleared before the stream goes out of scope.
        guiLog = log.get();
        logger.scan(false);
        guiLog = nullptr;
        EXPECT_EQ(logger.runs.size(), c.listed ? 1u : 0u);
        const std::string logged = streamBytes(log.get());
        if (!c.said) {
            EXPECT_EQ(logged, "");
            continue;
        }
        // Exactly one line for each refused run, giving the full path of the ".evt" file.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        EXPECT_NE(logged.find("The recording <" + dir_.file("db1_1700000000.evt") + "> is not listed"), std::string::npos)
            << logged;
    }
    // The last case, half a second, left the list empty; the next addRun replaces its files under
    // the same stamp.
    ASSERT_EQ(logger.runs.size(), 0u);
    addRun("db1", 1700000000, "Alpha", record_set::kLongestRun);
    logger.scan(true);
    EXPECT_FLOAT_EQ(logger.currentDuration(), record_set::kLongestRun);
    // The file changes with no new scan, yet the answer becomes 0: the duration is read from the
    // file when asked for and checked again.
    write(runFiles("db1_1700000000", logHead("Alpha"), floatBytes(1e30f)));
    EXPECT_EQ(logger.currentDuration(), 0.0f) << "rewritten after the scan";
}

TEST_F(LoggerTest, AMissingFolderListsNothingAndSaysNothing)
{
    MessageRecorder messages;
    // This run lies in the parent folder, so an empty list shows that the scan did not fall back
    // to it.
    addRun("db1", 100, "A");
    logger.folder = dir_.file("none");
    // A value other than -1, so that the reset by the scan can be seen.
    logger.current = 0;
    logger.scan(false);
    EXPECT_TRUE(logger.runs.empty());
    EXPECT_EQ(logger.current, -1);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(LoggerTest, TheCurrentRunFollowsTheNewList)
{
    for (int32_t stamp : {100, 200, 300})
        addRun("db1", stamp, "A");
    // With true the scan makes the last run of the list, the one with the highest stamp, the
    // current one; with false it keeps the current run if that is still there.
    logger.scan(true);
    EXPECT_EQ(stamps(), (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(logger.current, 2);
    EXPECT_EQ(logger.currentStamp(), 300);
    EXPECT_FLOAT_EQ(logger.currentDuration(), 20.0f);

    logger.current = 1;
    logger.scan(false);
    EXPECT_EQ(logger.current, 1);
    // Removing the ".log" alone takes a run off the list; its other four files are still in the
    // folder.
    fs::remove(dir_.file("db1_300.log"));
    fs::remove(dir_.file("db1_200.log"));
    logger.scan(false);
    // The current run, stamp 200, is gone. The remaining run 100 is not chosen in its place, and
    // with no current run both stamp and duration are 0.
    EXPECT_EQ(logger.current, -1);
    EXPECT_EQ(logger.currentStamp(), 0);
    EXPECT_EQ(logger.currentDuration(), 0.0f);

    fs::remove(dir_.file("db1_100.log"));
    // Even when asked to choose the last run, an empty list gives -1.
    logger.scan(true);
    EXPECT_EQ(logger.current, -1);
}

TEST_F(LoggerTest, RemoveDeletesTheFiveFilesOfTheRunOnly)
{
    for (int32_t stamp : {100, 200, 300})
        addRun("db1", stamp, "A");
    writeBytes(dir_.file("other.txt"), "keep");
    logger.scan(false);
    logger.current = 1;
    // An index past the end or below zero changes neither the list nor the current run.
    logger.remove(7);
    logger.remove(-1);
    EXPECT_EQ(stamps(), (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(logger.current, 1);

    logger.remove(1);
    EXPECT_EQ(stamps(), (std::vector<int32_t>{100, 300}));
    // Index 1 was the current run itself, so no run is current afterwards, although run 300 has
    // moved into its place.
    EXPECT_EQ(logger.current, -1);
    for (const char* ext : {".log", ".ent", ".evt", ".rec", ".usr"}) {
        EXPECT_FALSE(fs::exists(dir_.file(std::string("db1_200") + ext))) << ext;
        EXPECT_TRUE(fs::exists(dir_.file(std::string("db1_300") + ext))) << ext;
    }
    EXPECT_TRUE(fs::exists(dir_.file("other.txt")));

    // A run before the current one: the current run stays the same run.
    logger.current = 1;
    // Run 300 is current at index 1. Removing run 100 moves it to index 0, and the current index
    // has to move along for the stamp to stay 300.
    logger.remove(0);
    EXPECT_EQ(logger.currentStamp(), 300);
}

TEST_F(LoggerTest, RemoveDeletesNothingOutsideAnExistingFolder)
{
    addRun("db1", 100, "A");
    logger.scan(false);
    // The folder now names a regular file instead of a directory. The run leaves the list, but its
    // file must stay on the disk.
    logger.folder = dir_.file("db1_100.log");
    logger.remove(0);
    EXPECT_TRUE(logger.runs.empty());
    EXPECT_TRUE(fs::exists(dir_.file("db1_100.log")));
}

TEST_F(LoggerTest, ThePeriodTableGivesTheRowAtOrBelowThePeriod)
{
    // A period between two rows takes the lower one: row 4 is 10 and row 5 is 15, so 11 gives row
    // 4. A period of 0 lies below the first row and gives -1; anything from 900 up gives the last
    // row, 12.
    const std::pair<int, int> rows[] = {{10, 4}, {11, 4}, {0, -1}, {1, 0}, {1000, 12}, {900, 12}, {899, 11}};
    for (auto [period, row] : rows) {
        logger.period = period;
        EXPECT_EQ(logger.periodIndex(), row) << period;
    }
    EXPECT_STREQ(Logger::kPeriods[4].text, "3 Hz");
    // Valid rows are 0 to 12; a row outside them sets the period to 30.
    const std::pair<int, int> stored[] = {{13, 30}, {-1, 30}, {0, 1}, {12, 900}, {5, 15}};
    for (auto [row, period] : stored) {
        logger.setPeriodIndex(row);
        EXPECT_EQ(logger.period, period) << row;
    }
}

TEST_F(LoggerTest, TheSectionSavesAndLoadsTheSameBytes)
{
    logger.period = 15;
    logger.folder = "/data/Log";
    logger.graphicsEvents = 1;
    logger.commandEvents = 0;
    logger.userData = 1;
    // The mode is set in the control block only, so the 125 in the saved text is taken from there
    // and not from a field of the logger.
    setWord(rtc::kLoggerMode, kLoggerRecording);
    File out = fileWith("");
    logger.save(out.get());
    const std::string bytes = streamBytes(out.get());
    EXPECT_EQ(bytes, "15\t125\n/data/Log\n1\t0\t1\n");

    Logger loaded;
    File in = fileWith(bytes);
    ASSERT_EQ(loaded.load(in.get(), kFormatVersion), 1);
    // Loading keeps the mode in savedMode.
    EXPECT_EQ(loaded.savedMode, kLoggerRecording);
    File again = fileWith("");
    loaded.save(again.get());
    EXPECT_EQ(streamBytes(again.get()), bytes);
}

TEST_F(LoggerTest, OlderSectionsAndForeignFoldersLoad)
{
    struct Case {
        const char* bytes;
        int version;
        int16_t graphics, commands, user;
        const char* folder;
    };
    // From version 450 on, the flags line holds graphics, commands and user data. At 449 it has
    // two numbers: the first is read but leaves graphics at 0, even for 1 or 5, the second is
    // commands, and user data stays 0. Backslashes in a folder become slashes, and the folder
    // "***" loads as an empty one.
    const Case cases[] = {
        {"10\t0\n/data/Log\n1\t0\t1\n", 450, 1, 0, 1, "/data/Log"},
        {"10\t0\n/data/Log\n1\t0\n", 449, 0, 0, 0, "/data/Log"},
        {"10\t0\nC:\\Brx\\Data\\Log\n5\t1\n", 449, 0, 1, 0, "C:/Brx/Data/Log"},
        {"10\t0\n***\n0\t1\t0\n", 490, 0, 1, 0, ""},
    };
    for (const Case& c : cases) {
        Logger loaded;
        File in = fileWith(c.bytes);
        ASSERT_EQ(loaded.load(in.get(), c.version), 1) << c.bytes;
        EXPECT_EQ(loaded.graphicsEvents, c.graphics) << c.bytes;
        EXPECT_EQ(loaded.commandEvents, c.commands) << c.bytes;
        EXPECT_EQ(loaded.userData, c.user) << c.bytes;
        EXPECT_EQ(loaded.folder, c.folder) << c.bytes;
    }
}

TEST_F(LoggerTest, ASectionCutShortStopsTheReadWithItsPlace)
{
    // Each text ends or goes wrong one step later than the one before; the second string is the
    // part that the log line must name. Two flags, enough for version 449, are too few for the
    // current format.
    const std::pair<const char*, const char*> cases[] = {
        {"", "period and mode"},
        {"10\n", "period and mode"},
        {"10\t0\n", "folder"},
        {"10\t0\n/data/Log\n", "flags"},
        {"10\t0\n/data/Log\n1\t0\n", "flags"},
        {"10\t0\n/data/Log\n1\tx\t0\n", "flags"},
    };
    for (auto [bytes, what] : cases) {
        TempDir dir;
        // A real file with a known path is needed here, because the log line must give the path
        // followed by a colon.
        writeBytes(dir.file("Cut.db"), bytes);
        FILE* file = std::fopen(dir.file("Cut.db").c_str(), "r");
        File log = fileWith("");
        guiLog = log.get();
        EXPECT_EQ(Logger().load(file, kFormatVersion), 0) << bytes;
        guiLog = nullptr;
        // The load leaves the stream open even when it fails; closing it is the caller's task.
        std::fclose(file);
        const std::string logged = streamBytes(log.get());
        EXPECT_NE(logged.find(dir.file("Cut.db") + ":"), std::string::npos) << logged;
        EXPECT_NE(logged.find(what), std::string::npos) << logged;
    }
}

TEST_F(LoggerTest, TheModeAndTheReplayedRunGoToTheControlBlock)
{
    addRun("db1", 1234, "A");
    logger.scan(true);
    // Replaying writes the current run's stamp next to the mode; the other two modes write 0
    // there.
    const std::pair<int32_t, int32_t> modes[] = {{kLoggerReplaying, 1234}, {kLoggerRecording, 0}, {kLoggerOff, 0}};
    for (auto [mode, record] : modes) {
        // A leftover value, so that the 0 expected for two of the modes has to be written and
        // cannot just have been there.
        setWord(rtc::kReplayRecord, 99);
        logger.setMode(mode);
        EXPECT_EQ(word(rtc::kLoggerMode), mode);
        EXPECT_EQ(word(rtc::kReplayRecord), record) << mode;
        EXPECT_TRUE(logger.isMode(mode));
    }

    // The run being replayed disappears and another one turns up. relink must read the folder
    // again and, as run 1234 is gone, set both mode and replayed run to 0; it does not switch to
    // run 77.
    logger.setMode(kLoggerReplaying);
    fs::remove(dir_.file("db1_1234.log"));
    addRun("db1", 77, "A");
    logger.relink();
    EXPECT_EQ(word(rtc::kLoggerMode), 0);
    EXPECT_EQ(word(rtc::kReplayRecord), 0);
    EXPECT_EQ(stamps(), std::vector<int32_t>{77});
}

TEST_F(LoggerTest, RunStartAndStopActByMode)
{
    // Replaces the link's sleep with one that only notes the time, so the waits of 1000 ms below
    // cost nothing.
    LinkRecorder link;
    MainHooksRecorder mainWindow;
    addRun("db1", 100, "A");

    // The mode word is still 0: stopping neither waits nor scans, though a run lies in the folder,
    // but it does clear rewind.
    logger.rewind = 1;
    logger.runStop();
    EXPECT_TRUE(LinkRecorder::sleeps().empty());
    EXPECT_TRUE(logger.runs.empty());
    EXPECT_EQ(logger.rewind, 0);

    // After a recording, stopping waits one second, reads the folder again and makes the newest
    // run current, here index 1 with stamp 200. The main window is not called.
    logger.setMode(kLoggerRecording);
    addRun("db1", 200, "A");
    logger.runStop();
    EXPECT_EQ(LinkRecorder::sleeps(), std::vector<int>{1000});
    EXPECT_EQ(stamps(), (std::vector<int32_t>{100, 200}));
    EXPECT_EQ(logger.current, 1);
    EXPECT_TRUE(mainWindow.calls.empty());

    logger.setMode(kLoggerReplaying);
    logger.rewind = 1;
    // A seek time left from before; starting a replay must put it back to 0.
    setWord(rtc::kReplaySeekTime, 30);
    logger.runStart();
    EXPECT_EQ(mainWindow.calls, std::vector<std::string>{"refreshReplay"});
    EXPECT_EQ(word(rtc::kReplaySeekTime), 0);
    EXPECT_EQ(logger.rewind, 0);
    logger.runStop();
    // Both recorders keep adding up, so the lists show the earlier entries too. The start made one
    // refresh, which leaves the second one to the stop.
    EXPECT_EQ(LinkRecorder::sleeps(), (std::vector<int>{1000, 1000}));
    EXPECT_EQ(mainWindow.calls, (std::vector<std::string>{"refreshReplay", "refreshReplay"}));
}

} // namespace
