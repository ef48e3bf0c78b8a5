/*
 * Writes and reads the files of a recorded run and its snapshots. RunWriter opens all five files
 * together, appends frames, events and monitor records, and fills in the duration on close.
 * EntityFrames scans the frame heads once and then seeks to the frame asked for, while
 * RecordedEvents computes an event's place from its fixed size. Write errors are collected in a
 * flag that close() reports; the readers check lengths against the file's size before they rely on
 * them.
 */
#include "RecordSet.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

namespace record_set {

namespace {

using Stream = std::unique_ptr<FILE, int (*)(FILE*)>;

Stream openRead(const std::string& path)
{
    return Stream(std::fopen(path.c_str(), "rb"), std::fclose);
}

// Gives -1 for anything but a regular file, such as a directory. The callers' size checks then
// find no room for a name, a frame or an event. The file's position is not moved.
long sizeOf(FILE* file)
{
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return -1;
    return static_cast<long>(status.st_size);
}

// Takes the bytes in the machine's own order, which is the format's order on a little-endian
// machine.
bool readInt(FILE* file, int32_t& value)
{
    return std::fread(&value, sizeof value, 1, file) == 1;
}

// The magic and version of a file of ours at the file's place; false, with why, otherwise.
bool readTag(FILE* file, File kind, std::string& why)
{
    char magic[4];
    int32_t version = 0;
    if (std::fread(magic, 1, sizeof magic, file) != sizeof magic || std::memcmp(magic, kMagic[kind], sizeof magic) != 0
        || !readInt(file, version)) {
        why = std::string("no ") + kExtensions[kind] + " file of a recorded run";
        return false;
    }
    if (version != kRecordVersion) {
        why = std::string("a ") + kExtensions[kind] + " file of version " + std::to_string(version) + ", not "
            + std::to_string(kRecordVersion);
        return false;
    }
    return true;
}

// A frame head takes 8 bytes, and an event record 4 + 4 + 392 = 400.
constexpr size_t kFrameHead = sizeof(float) + sizeof(int32_t);
constexpr long kEventRecord = static_cast<long>(sizeof(float) + sizeof(int32_t) + kEventSize);
// The event's texts, as the event ring lays them out.
constexpr size_t kEventTexts[][2] = {{0, 32}, {32, 80}};
// The entity file's buffer: a frame of many entities is written in few calls.
constexpr size_t kFrameBuffer = 1 << 20;

} // namespace

std::string baseName(const std::string& database, int32_t stamp)
{
    return database + "_" + std::to_string(stamp);
}

std::string scenarioOf(const std::string& logPath)
{
    Stream file = openRead(logPath);
    int32_t length = -1;
    if (!file || !readInt(file.get(), length))
        return {};
    // The 4 bytes of the length itself do not count: a file of 20 bytes can hold a name of at most
    // 16. The check comes before the string is sized from the stored number.
    if (length < 0 || length >= kScenarioSize || length > sizeOf(file.get()) - 4)
        return {};
    std::string name(static_cast<size_t>(length), '\0');
    if (length > 0 && std::fread(name.data(), 1, name.size(), file.get()) != name.size())
        return {};
    // Cuts the name at its first zero byte, in case the stored length includes padding.
    name.resize(std::strlen(name.c_str()));
    return name;
}

bool storedDuration(const std::string& eventsPath, float& seconds)
{
    Stream file = openRead(eventsPath);
    // Set before the read, so that a missing file leaves 0 and not the caller's old value.
    seconds = 0.0f;
    return file && std::fread(&seconds, sizeof seconds, 1, file.get()) == 1;
}

bool plausibleDuration(float seconds)
{
    return std::isfinite(seconds) && seconds >= 0.0f && seconds <= kLongestRun;
}

float durationOf(const std::string& eventsPath)
{
    float seconds = 0.0f;
    return storedDuration(eventsPath, seconds) && plausibleDuration(seconds) ? seconds : 0.0f;
}

bool readRunHead(const std::string& logPath, RunHead& head, std::string& why)
{
    head = RunHead();
    // The name is read through a stream of its own. The second stream then skips it by its length,
    // and a seek past the end goes unnoticed until readTag() finds no magic there.
    head.scenario = scenarioOf(logPath);
    Stream file = openRead(logPath);
    int32_t length = 0;
    if (!file || !readInt(file.get(), length) || length < 0 || length >= kScenarioSize
        || std::fseek(file.get(), length, SEEK_CUR) != 0) {
        why = "cannot read " + logPath;
        return false;
    }
    if (!readTag(file.get(), kLog, why))
        return false;
    head.version = kRecordVersion;
    // A record size of 0 or less is refused along with a short read, since frames are sized and
    // stepped over by it.
    if (!readInt(file.get(), head.stamp) || !readInt(file.get(), head.period) || !readInt(file.get(), head.kept)
        || !readInt(file.get(), head.recordSize) || head.recordSize <= 0) {
        why = logPath + " is cut short";
        return false;
    }
    return true;
}

bool writeSnapshot(const std::string& path, int32_t stamp, float time, std::string& why)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        why = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(kSnapshotMagic, 1, 4, file) == 4 && std::fwrite(&kRecordVersion, sizeof kRecordVersion, 1, file) == 1
                && std::fwrite(&stamp, sizeof stamp, 1, file) == 1 && std::fwrite(&time, sizeof time, 1, file) == 1;
    // fclose() stands first so that the file is closed even after a failed write. It also flushes
    // the buffer, so a full disk may show only here.
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::remove(path.c_str());
        why = "cannot write " + path;
    }
    return written;
}

bool readSnapshot(const std::string& path, int32_t& stamp, float& time, std::string& why)
{
    // On failure stamp and time may already have been overwritten; use them only after true.
    Stream file = openRead(path);
    char magic[4];
    int32_t version = 0;
    if (!file || std::fread(magic, 1, sizeof magic, file.get()) != sizeof magic
        || std::memcmp(magic, kSnapshotMagic, sizeof magic) != 0 || !readInt(file.get(), version)
        || version != kRecordVersion || !readInt(file.get(), stamp)
        || std::fread(&time, sizeof time, 1, file.get()) != 1 || !std::isfinite(time)) {
        why = path + " is no snapshot of a replayed run";
        return false;
    }
    return true;
}

bool RunWriter::open(const std::string& folder, const std::string& database, const RunHead& head, std::string& why)
{
    // Ends a run still open, with duration 0, before its file pointers are replaced.
    close(0);
    std::error_code error;
    // The error is not looked at: if the folder is missing, the fopen() below fails and gives the
    // reason.
    std::filesystem::create_directories(folder, error);
    const std::string base = folder + "/" + baseName(database, head.stamp);
    for (int kind = 0; kind < kFiles; ++kind) {
        files_[kind] = std::fopen((base + kExtensions[kind]).c_str(), "wb");
        if (!files_[kind]) {
            why = "cannot write " + base + kExtensions[kind] + ": " + std::strerror(errno);
            // Takes back the files made so far, so that isOpen() stays false and no partial set
            // remains.
            for (int made = 0; made <= kind; ++made) {
                if (files_[made])
                    std::fclose(files_[made]);
                files_[made] = nullptr;
                std::remove((base + kExtensions[made]).c_str());
            }
            return false;
        }
    }
    // The buffer has to be set before the first write to the stream.
    std::setvbuf(files_[kEntities], nullptr, _IOFBF, kFrameBuffer);
    failed_ = false;
    recordSize_ = head.recordSize;
    // Clips the name to 79 bytes, because scenarioOf() refuses a length of 80 or more.
    const int32_t length = static_cast<int32_t>(std::min<size_t>(head.scenario.size(), kScenarioSize - 1));
    put(kLog, &length, sizeof length);
    put(kLog, head.scenario.data(), static_cast<size_t>(length));
    // Holds the place that close() overwrites. It must precede the magic: the tag then starts at
    // byte 4 and the first event at byte 12.
    const float noDuration = 0.0f;
    put(kEvents, &noDuration, sizeof noDuration);
    for (int kind = 0; kind < kFiles; ++kind) {
        put(static_cast<File>(kind), kMagic[kind], 4);
        put(static_cast<File>(kind), &kRecordVersion, sizeof kRecordVersion);
    }
    for (int32_t value : {head.stamp, head.period, head.kept, head.recordSize})
        put(kLog, &value, sizeof value);
    return true;
}

// A failure is only noted, and the calls after it still try to write; close() returns the outcome
// for the whole run.
void RunWriter::put(File file, const void* bytes, size_t size)
{
    if (size && std::fwrite(bytes, 1, size, files_[file]) != size)
        failed_ = true;
}

// The records must have the size given to open(), and count must not be negative, as the cast
// would turn it into a huge size.
void RunWriter::frame(float time, const unsigned char* records, int32_t count)
{
    if (!isOpen())
        return;
    put(kEntities, &time, sizeof time);
    put(kEntities, &count, sizeof count);
    put(kEntities, records, static_cast<size_t>(count) * static_cast<size_t>(recordSize_));
}

void RunWriter::event(float time, int32_t direction, const void* bytes)
{
    if (!isOpen())
        return;
    put(kEvents, &time, sizeof time);
    put(kEvents, &direction, sizeof direction);
    put(kEvents, bytes, kEventSize);
}

void RunWriter::monitor(float time, const void* bytes)
{
    if (!isOpen())
        return;
    put(kMonitor, &time, sizeof time);
    put(kMonitor, bytes, kMonitorSize);
}

bool RunWriter::close(float duration)
{
    // A second close, such as the destructor's after an explicit one, ends here.
    if (!isOpen())
        return false;
    // The duration last: a run whose files were not all written lists as none.
    for (int kind = 0; kind < kFiles; ++kind)
        if (kind != kEvents && std::fclose(files_[kind]) != 0)
            failed_ = true;
    // The other four files are already closed and the events are flushed before the duration goes
    // in. Had any of that failed, the 0 written by open() would stay.
    if (!failed_ && (std::fflush(files_[kEvents]) != 0 || std::fseek(files_[kEvents], 0, SEEK_SET) != 0
                     || std::fwrite(&duration, sizeof duration, 1, files_[kEvents]) != 1))
        failed_ = true;
    if (std::fclose(files_[kEvents]) != 0)
        failed_ = true;
    for (FILE*& file : files_)
        file = nullptr;
    return !failed_;
}

bool EntityFrames::open(const std::string& path, int32_t recordSize, std::string& why)
{
    close();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        why = "cannot read " + path;
        return false;
    }
    if (!readTag(file_, kEntities, why)) {
        close();
        return false;
    }
    // Steps from head to head without reading the records. With records of 102 bytes, a frame of 3
    // at byte 8 has its records at 16 and the next head at 16 + 306 = 322. The walk stops at the
    // first head or block of records that does not fit, and a file with no frames still opens.
    recordSize_ = recordSize;
    const long size = sizeOf(file_);
    long at = std::ftell(file_);
    for (;;) {
        float time = 0;
        int32_t count = 0;
        if (at + static_cast<long>(kFrameHead) > size || std::fseek(file_, at, SEEK_SET) != 0
            || std::fread(&time, sizeof time, 1, file_) != 1 || !readInt(file_, count))
            break;
        const long records = static_cast<long>(count) * recordSize;
        if (count < 0 || !std::isfinite(time) || records > size - at - static_cast<long>(kFrameHead))
            break;
        frames_.push_back({time, count, at + static_cast<long>(kFrameHead)});
        at += static_cast<long>(kFrameHead) + records;
    }
    return true;
}

void EntityFrames::close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    frames_.clear();
}

size_t EntityFrames::frameAt(float time) const
{
    // Needs frame times in ascending order. With frames at 0, 1 and 2, time 1.5 finds the frame at
    // 2 as the first one after and returns index 1; time 1 returns index 1 too. An empty list
    // gives 0, which read() refuses.
    auto after = std::upper_bound(frames_.begin(), frames_.end(), time,
                                  [](float at, const Frame& frame) { return at < frame.time; });
    return after == frames_.begin() ? 0 : static_cast<size_t>(after - frames_.begin() - 1);
}

bool EntityFrames::read(size_t frame, std::vector<unsigned char>& records)
{
    if (!file_ || frame >= frames_.size())
        return false;
    const Frame& at = frames_[frame];
    // The caller's buffer is resized even when the read then fails, so its contents count only
    // after true.
    records.resize(static_cast<size_t>(at.count) * static_cast<size_t>(recordSize_));
    return std::fseek(file_, at.offset, SEEK_SET) == 0
        && (records.empty() || std::fread(records.data(), 1, records.size(), file_) == records.size());
}

bool RecordedEvents::open(const std::string& path, std::string& why)
{
    close();
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
        why = "cannot read " + path;
        return false;
    }
    // The duration first, which the workstation reads.
    if (std::fseek(file_, sizeof(float), SEEK_SET) != 0 || !readTag(file_, kEvents, why)) {
        close();
        return false;
    }
    first_ = std::ftell(file_);
    const long size = sizeOf(file_);
    // The division drops a cut event: 1012 bytes less the 12 before the first event make 1000,
    // which is 2 whole events and 200 bytes left over.
    count_ = size > first_ ? static_cast<size_t>((size - first_) / kEventRecord) : 0;
    return true;
}

void RecordedEvents::close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    count_ = 0;
}

// Binary search that reads only the 4-byte time of each event it probes. Events before low are at
// or before the time, those from high on are after it. For times 1, 2, 2, 5 and time 2, it probes
// index 2, then 3, and returns 3. A failed read answers as if no event followed.
size_t RecordedEvents::firstAfter(float time)
{
    size_t low = 0, high = count_;
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        float at = 0;
        if (!file_ || std::fseek(file_, first_ + static_cast<long>(middle) * kEventRecord, SEEK_SET) != 0
            || std::fread(&at, sizeof at, 1, file_) != 1)
            return count_;
        if (at <= time)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool RecordedEvents::read(size_t index, float& time, int32_t& direction, unsigned char (&bytes)[kEventSize])
{
    if (!file_ || index >= count_ || std::fseek(file_, first_ + static_cast<long>(index) * kEventRecord, SEEK_SET) != 0
        || std::fread(&time, sizeof time, 1, file_) != 1 || !readInt(file_, direction)
        || std::fread(bytes, 1, kEventSize, file_) != kEventSize)
        return false;
    // Zeroes bytes 31 and 111, the last of each text field, so that a damaged file cannot give an
    // unterminated text.
    for (const auto& text : kEventTexts)
        bytes[text[0] + text[1] - 1] = 0;
    return true;
}

} // namespace record_set
