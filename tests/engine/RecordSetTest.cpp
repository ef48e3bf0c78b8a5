// The record set of a recorded run as the recorder writes it, the replay and the logger read it:
// the fields the workstation reads first, the frames found again, and files that are cut short,
// of another version or of no run at all.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RecordSet.h"
#include "Recorder.h"
#include "Replayer.h"
#include "TestFiles.h"
#include "launch/LinkLayout.h"
#include "launch/RtEnds.h"

namespace {

using namespace record_set;

constexpr int32_t kSize = 102;

// A run of "db1" stamped 1700000000: frames of count records at 0, 0.5, 1 ... seconds, each
// record's bytes the frame's number.
// The head of the test's runs of scenario Alpha.
RunHead alphaHead()
{
    RunHead head;
    head.scenario = "Alpha";
    head.stamp = 1700000000;
    head.period = 15;
    head.kept = kKeepCommands;
    head.recordSize = kSize;
    return head;
}

std::string writeRun(const std::string& folder, const std::vector<int32_t>& counts, float duration)
{
    const RunHead head = alphaHead();
    RunWriter writer;
    std::string why;
    EXPECT_TRUE(writer.open(folder, "db1", head, why)) << why;
    for (size_t frame = 0; frame < counts.size(); ++frame) {
        const std::vector<unsigned char> records(static_cast<size_t>(counts[frame] * kSize), static_cast<unsigned char>(frame));
        writer.frame(0.5f * static_cast<float>(frame), records.data(), counts[frame]);
    }
    const unsigned char event[kEventSize] = {'G', 'o'};
    writer.event(0.25f, kFromWorkstation, event);
    EXPECT_TRUE(writer.close(duration));
    return folder + "/db1_1700000000";
}

TEST(RecordSetTest, ARunReadsBackAsItWasWritten)
{
    TempDir dir;
    const std::string base = writeRun(dir.file("Log"), {2, 3, 1}, 12.5f);
    for (const char* extension : kExtensions)
        EXPECT_TRUE(std::filesystem::is_regular_file(base + extension)) << extension;
    // What the workstation's logger reads.
    EXPECT_EQ(scenarioOf(base + ".log"), "Alpha");
    EXPECT_EQ(durationOf(base + ".evt"), 12.5f);
    RunHead head;
    std::string why;
    ASSERT_TRUE(readRunHead(base + ".log", head, why)) << why;
    EXPECT_EQ(head.scenario, "Alpha");
    EXPECT_EQ(head.stamp, 1700000000);
    EXPECT_EQ(head.period, 15);
    EXPECT_EQ(head.kept, kKeepCommands);
    EXPECT_EQ(head.recordSize, kSize);

    EntityFrames frames;
    ASSERT_TRUE(frames.open(base + ".ent", kSize, why)) << why;
    ASSERT_EQ(frames.size(), 3u);
    const struct {
        float time;
        size_t frame;
    } seeks[] = {{-1.0f, 0}, {0.0f, 0}, {0.49f, 0}, {0.5f, 1}, {0.99f, 1}, {1.0f, 2}, {600.0f, 2}, {0.7f, 1}};
    for (const auto& seek : seeks)
        EXPECT_EQ(frames.frameAt(seek.time), seek.frame) << seek.time;
    std::vector<unsigned char> records;
    ASSERT_TRUE(frames.read(1, records));
    EXPECT_EQ(records, std::vector<unsigned char>(3 * kSize, 1));
    ASSERT_TRUE(frames.read(0, records));
    EXPECT_EQ(records, std::vector<unsigned char>(2 * kSize, 0));
}

TEST(RecordSetTest, FilesOfNoRunOrCutShortAreSaid)
{
    TempDir dir;
    const std::string base = writeRun(dir.file("Log"), {2, 2}, 3.0f);
    const std::string entities = fileBytes(base + ".ent");
    const std::string log = fileBytes(base + ".log");
    const struct {
        const char* what;
        std::string entities;
        std::string log;
        bool opens;
        size_t frames;
        const char* why;
    } cases[] = {
        {"whole", entities, log, true, 2, ""},
        {"a frame cut", entities.substr(0, entities.size() - 1), log, true, 1, ""},
        {"a frame head cut", entities.substr(0, 8 + 8 + 2 * kSize + 3), log, true, 1, ""},
        {"no frame", entities.substr(0, 8), log, true, 0, ""},
        {"empty", "", log, false, 0, "no .ent file of a recorded run"},
        {"another magic", "XXXX" + entities.substr(4), log, false, 0, "no .ent file of a recorded run"},
        {"another version", entities.substr(0, 4) + std::string("\x02\0\0\0", 4) + entities.substr(8), log, false, 0,
         "a .ent file of version 2, not 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(base + ".ent", c.entities);
        EntityFrames frames;
        std::string why;
        EXPECT_EQ(frames.open(base + ".ent", kSize, why), c.opens);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(frames.size(), c.frames);
    }
    // The logger's fields alone, as files made elsewhere hold them: no head of ours.
    const int32_t length = 5;
    writeBytes(base + ".log", std::string(reinterpret_cast<const char*>(&length), 4) + "Alpha");
    EXPECT_EQ(scenarioOf(base + ".log"), "Alpha");
    RunHead head;
    std::string why;
    EXPECT_FALSE(readRunHead(base + ".log", head, why));
    EXPECT_EQ(why, "no .log file of a recorded run");
    const int32_t tooLong = 80;
    writeBytes(base + ".log", std::string(reinterpret_cast<const char*>(&tooLong), 4) + std::string(80, 'a'));
    EXPECT_EQ(scenarioOf(base + ".log"), "");
    EXPECT_FALSE(readRunHead(base + ".log", head, why));
}

// The replay of a run: the pool takes a frame's records, the slots after them are free again; a
// snapshot names an instant of its own run only, in a file of the snapshot folder.
TEST(RecordSetTest, TheReplayShowsFramesAndRestoresItsSnapshots)
{
    TempDir dir;
    writeRun(dir.file("Log"), {3, 1}, 2.0f);
    std::vector<unsigned char> poolBytes(4 * ent::kSize, 9), updateBytes(upd::kSize);
    const LinkBytes update{updateBytes.data(), updateBytes.size()};
    update.setInt32(upd::kPoolSize, 4);
    RtEntities pool;
    pool.map({poolBytes.data(), poolBytes.size()}, update);
    brx_engine::LogSettings settings;
    settings.folder = dir.file("Log");
    brx_engine::Replayer replayer;
    std::string why;
    EXPECT_FALSE(replayer.start(settings, "db2", 1700000000, why));
    ASSERT_TRUE(replayer.start(settings, "db1", 1700000000, why)) << why;
    EXPECT_EQ(replayer.duration(), 2.0f);
    EXPECT_EQ(replayer.scenario(), "Alpha");
    replayer.show(0.2f, pool);
    EXPECT_EQ(pool.record(2).get<unsigned char>(0), 0);
    EXPECT_EQ(pool.record(3).get<unsigned char>(0), 9);
    replayer.show(0.6f, pool);
    EXPECT_EQ(pool.record(0).get<unsigned char>(0), 1);
    EXPECT_EQ(pool.record(1).get<int16_t>(ent::kFree), 1);
    EXPECT_EQ(pool.record(2).get<int16_t>(ent::kFree), 1);

    const std::string snap = dir.file("Snap");
    std::filesystem::create_directories(snap);
    ASSERT_TRUE(replayer.snapshot(snap, "Alpha_1", 1.5f, why)) << why;
    float at = 0;
    ASSERT_TRUE(replayer.restore(snap, "Alpha_1", at, why)) << why;
    EXPECT_EQ(at, 1.5f);
    for (const char* name : {"", "..", "../Alpha_1", "a/b"}) {
        EXPECT_FALSE(replayer.snapshot(snap, name, 1.0f, why)) << name;
        EXPECT_FALSE(replayer.restore(snap, name, at, why)) << name;
        EXPECT_EQ(why, std::string("<") + name + "> names no file of the snapshot folder");
    }
    ASSERT_TRUE(writeSnapshot(snap + "/Other", 1600000000, 1.0f, why));
    EXPECT_FALSE(replayer.restore(snap, "Other", at, why));
    EXPECT_EQ(why, "the snapshot Other is of another run");
    EXPECT_FALSE(replayer.restore(snap, "Missing", at, why));
}

// The replay sends the simulation's events at their times, once, and none of the link's own
// requests; a jump sends none of the events it passes, forwards or back; an event cut at the end
// of the file is left out.
TEST(RecordSetTest, TheReplaySendsTheSimulationsEventsAtTheirTimes)
{
    TempDir dir;
    const std::string base = writeRun(dir.file("Log"), {1}, 3.0f);
    {
        // The run again, with the events that matter here.
        const RunHead head = alphaHead();
        RunWriter writer;
        std::string why;
        ASSERT_TRUE(writer.open(dir.file("Log"), "db1", head, why)) << why;
        const std::vector<unsigned char> record(kSize, 0);
        writer.frame(0, record.data(), 1);
        const struct {
            float time;
            int32_t direction;
            const char* name;
        } events[] = {{0.25f, kFromSimulation, "A"}, {0.5f, kFromWorkstation, "B"}, {1.0f, kFromSimulation, "_Restart"},
                      {1.0f, kFromSimulation, "C"},  {2.0f, kFromSimulation, "D"},   {2.5f, kFromSimulation, "E"}};
        for (const auto& event : events) {
            unsigned char bytes[kEventSize] = {};
            std::memcpy(bytes + evt::kName, event.name, std::strlen(event.name));
            writer.event(event.time, event.direction, bytes);
        }
        ASSERT_TRUE(writer.close(3.0f));
    }
    const std::string events = fileBytes(base + ".evt");
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "whole");
        writeBytes(base + ".evt", cut ? events.substr(0, events.size() - 1) : events);
        brx_engine::LogSettings settings;
        settings.folder = dir.file("Log");
        brx_engine::Replayer replayer;
        std::string why;
        ASSERT_TRUE(replayer.start(settings, "db1", 1700000000, why)) << why;
        std::string sent;
        const auto upTo = [&](float time) {
            sent.clear();
            replayer.sendEvents(time, [&](const unsigned char* bytes) { sent += reinterpret_cast<const char*>(bytes); });
            return sent;
        };
        EXPECT_EQ(upTo(0.2f), "");
        EXPECT_EQ(upTo(0.6f), "A");
        EXPECT_EQ(upTo(0.6f), "") << "sent once";
        EXPECT_EQ(upTo(1.0f), "C");
        replayer.jumpEvents(1.5f);
        EXPECT_EQ(upTo(1.9f), "");
        EXPECT_EQ(upTo(2.0f), "D");
        replayer.jumpEvents(0.25f);
        EXPECT_EQ(upTo(1.0f), "C") << "a jump back sends the events after it again";
        replayer.jumpEvents(0.0f);
        EXPECT_EQ(upTo(3.0f), cut ? "ACD" : "ACDE");
    }
}

// The recorder's thread copies each frame while the next cycle waits to write the pool: each
// frame holds the pool as its cycle left it, its count cut to the pool.
TEST(RecordSetTest, TheRecorderKeepsThePoolAsEachCycleLeftIt)
{
    TempDir dir;
    brx_engine::LogSettings settings;
    settings.folder = dir.file("Log");
    settings.period = 1;
    std::vector<unsigned char> pool(3 * ent::kSize);
    brx_engine::Recorder recorder;
    std::string why;
    ASSERT_TRUE(recorder.start(settings, "db1", "Alpha", 1700000000, why)) << why;
    constexpr int kCycles = 300;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        recorder.settle();
        std::fill(pool.begin(), pool.end(), static_cast<unsigned char>(cycle));
        // A little after each thirtieth: the period's sum stays below the cycle's time.
        recorder.cycle(static_cast<float>(cycle) / 30 + 0.001f, {pool.data(), pool.size()}, cycle % 2 ? 2 : 5);
    }
    ASSERT_TRUE(recorder.stop(kCycles / 30.0f));
    EntityFrames frames;
    ASSERT_TRUE(frames.open(dir.file("Log") + "/db1_1700000000.ent", kSize, why)) << why;
    ASSERT_EQ(frames.size(), static_cast<size_t>(kCycles));
    std::vector<unsigned char> records;
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        ASSERT_TRUE(frames.read(frame, records));
        const size_t count = frame % 2 ? 2 : 3;
        ASSERT_EQ(records, std::vector<unsigned char>(count * kSize, static_cast<unsigned char>(frame))) << frame;
    }
}

} // namespace
