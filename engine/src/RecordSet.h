#pragma once

// The record set of a recorded run: five files of one base name, "<database>_<stamp>", in the
// Log folder, written by the simulation's recorder and read by its replay and by the
// workstation's logger, both through this file.
//
// The workstation reads two fields of them, which come first: the ".log" file's 32-bit length
// and the scenario name of that many bytes, and the ".evt" file's duration of the run in seconds
// as a 32-bit float. What follows is ours, little-endian, in version kRecordVersion:
//
//   .log  int32 length, the scenario name; then "BRXL", int32 version, int32 stamp, int32 period
//         (thirtieths of a second), int32 kept (kKeepCommands | kKeepGraphics | kKeepUserData),
//         int32 size of an entity record (102)
//   .ent  "BRXE", int32 version; then frames at the period, each float simulation time, int32
//         count and the first count records of the entity pool
//   .evt  float duration; "BRXV", int32 version; then events in the order of their times, each
//         float time, int32 direction (kFromSimulation, kFromWorkstation) and the 392 bytes of
//         the event; kept with kKeepCommands
//   .rec  "BRXR", int32 version; then monitor records, each float time and its 720 bytes
//   .usr  "BRXU", int32 version; then user data, each float time, int32 size and the bytes;
//         kept with kKeepUserData. Not built yet: the engine has no call through which a run
//         sends the logger user data, so the file holds its head alone.
//
// A snapshot of a replayed run, one file named by the snapshot in the snapshot folder: "BRXS",
// int32 version, int32 stamp of the run, float simulation time of the instant.
//
// A file cut by a crash may end inside a record, which the readers leave out; the run's duration
// is written last and stays 0 then, so the logger lists no such run.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace record_set {

inline constexpr int32_t kRecordVersion = 1;
inline constexpr int kFiles = 5;
// The files' extensions, in the order of the logger's run record.
inline constexpr const char* kExtensions[kFiles] = {".log", ".ent", ".evt", ".rec", ".usr"};
enum File { kLog, kEntities, kEvents, kMonitor, kUserData };
// The four bytes after the workstation's fields, by file.
inline constexpr char kMagic[kFiles][5] = {"BRXL", "BRXE", "BRXV", "BRXR", "BRXU"};
inline constexpr char kSnapshotMagic[5] = "BRXS";

inline constexpr int kScenarioSize = 80;
inline constexpr int32_t kKeepCommands = 1;
inline constexpr int32_t kKeepGraphics = 2;
inline constexpr int32_t kKeepUserData = 4;
inline constexpr int32_t kFromSimulation = 0;
inline constexpr int32_t kFromWorkstation = 1;
inline constexpr size_t kEventSize = 392;
inline constexpr size_t kMonitorSize = 720;

// "<database>_<stamp>".
std::string baseName(const std::string& database, int32_t stamp);

// The scenario name at the head of a ".log" file; empty when the file does not open, its length
// is not below kScenarioSize or the file does not hold the bytes.
std::string scenarioOf(const std::string& logPath);
// The longest run a recording holds, in seconds: 366 days.
inline constexpr float kLongestRun = 366.0f * 86400.0f;
// The duration at the head of an ".evt" file as it is stored; false when it cannot be read.
bool storedDuration(const std::string& eventsPath, float& seconds);
// A stored duration a run can have: finite, from 0 to kLongestRun.
bool plausibleDuration(float seconds);
// The duration at the head of an ".evt" file; 0 when unreadable or not plausible.
float durationOf(const std::string& eventsPath);

// What the ".log" file says of its run.
struct RunHead {
    std::string scenario;
    int32_t version = 0;
    int32_t stamp = 0;
    int32_t period = 0;
    int32_t kept = 0;
    int32_t recordSize = 0;
};
// The head of a ".log" file of this version; false, with why, for a file this code cannot read.
bool readRunHead(const std::string& logPath, RunHead& head, std::string& why);

// The snapshot file of the run's instant; false, with why, when it cannot be written whole.
bool writeSnapshot(const std::string& path, int32_t stamp, float time, std::string& why);
// The run and instant of a snapshot file; false, with why, when it is none of this version.
bool readSnapshot(const std::string& path, int32_t& stamp, float& time, std::string& why);

// The five files of a run as it is recorded. The frames may be written by one thread while
// another writes the events and monitor records.
class RunWriter {
public:
    RunWriter() = default;
    RunWriter(const RunWriter&) = delete;
    RunWriter& operator=(const RunWriter&) = delete;
    ~RunWriter() { close(0); }

    // Makes the folder when missing and the five files "<folder>/<database>_<stamp>.*" of the
    // head's run, with their heads; false, with why, leaving none of them behind.
    bool open(const std::string& folder, const std::string& database, const RunHead& head, std::string& why);
    bool isOpen() const { return files_[kLog] != nullptr; }
    void frame(float time, const unsigned char* records, int32_t count);
    void event(float time, int32_t direction, const void* bytes);
    void monitor(float time, const void* bytes);
    // Writes the duration and closes the files; false when a write failed or nothing was open.
    bool close(float duration);

private:
    void put(File file, const void* bytes, size_t size);

    FILE* files_[kFiles] = {};
    int32_t recordSize_ = 0;
    // Frames may be written by another thread than the other records.
    std::atomic<bool> failed_{false};
};

// The entity frames of an ".ent" file, found once: each frame's time, count and place.
class EntityFrames {
public:
    EntityFrames() = default;
    EntityFrames(const EntityFrames&) = delete;
    EntityFrames& operator=(const EntityFrames&) = delete;
    ~EntityFrames() { close(); }

    // Opens the file and finds its frames of records of the size; false, with why, when it is
    // not an entity file of this version. A frame cut at the end is left out.
    bool open(const std::string& path, int32_t recordSize, std::string& why);
    void close();
    size_t size() const { return frames_.size(); }
    float timeOf(size_t frame) const { return frames_[frame].time; }
    int32_t countOf(size_t frame) const { return frames_[frame].count; }
    // The last frame at or before the time; 0 before the first.
    size_t frameAt(float time) const;
    // The frame's records into records (countOf(frame) records); false when they cannot be read.
    bool read(size_t frame, std::vector<unsigned char>& records);

private:
    struct Frame {
        float time;
        int32_t count;
        long offset;  // of the first record
    };
    FILE* file_ = nullptr;
    int32_t recordSize_ = 0;
    std::vector<Frame> frames_;
};

// The events of an ".evt" file, of fixed size in the order of their times: found by their
// place, none read before it is asked for.
class RecordedEvents {
public:
    RecordedEvents() = default;
    RecordedEvents(const RecordedEvents&) = delete;
    RecordedEvents& operator=(const RecordedEvents&) = delete;
    ~RecordedEvents() { close(); }

    // False, with why, when it is not an event file of this version. An event cut at the end is
    // left out.
    bool open(const std::string& path, std::string& why);
    void close();
    size_t size() const { return count_; }
    // The first event whose time is after the time; size() when none is.
    size_t firstAfter(float time);
    // The event's time, direction and bytes (its texts ended inside their fields); false when it
    // cannot be read.
    bool read(size_t index, float& time, int32_t& direction, unsigned char (&bytes)[kEventSize]);

private:
    FILE* file_ = nullptr;
    long first_ = 0;  // offset of the first event
    size_t count_ = 0;
};

} // namespace record_set
