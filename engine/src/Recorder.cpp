/*
 * Records a running simulation through a RunWriter. cycle() only posts a request for a frame; the
 * thread in writeFrames() copies the pool, queues the copy and writes it to disk. The pool must
 * stay unchanged until settle() has returned, because the copy is made outside the lock. Events
 * and monitor records are written on the caller's thread, stamped with the time of the latest
 * cycle.
 */
#include "Recorder.h"

#include <algorithm>
#include <cstring>

#include "launch/LinkLayout.h"

namespace brx_engine {

namespace {

// The run being recorded, which the monitor's records reach.
Recorder* recording = nullptr;

constexpr float kPeriodUnit = 1.0f / 30;

template <size_t N>
void putText(unsigned char (&record)[N], size_t at, size_t size, const char* text)
{
    // Copies at most size - 1 bytes into a zeroed record, so the text stays terminated: a field of
    // 32 takes 31 characters.
    if (text)
        std::memcpy(record + at, text, strnlen(text, size - 1));
}

} // namespace

Recorder::~Recorder()
{
    stop(time_);
}

bool Recorder::start(const LogSettings& settings, const std::string& database, const char* scenario, int32_t stamp,
                     std::string& why)
{
    // The old thread must be joined first, since assigning to a joinable std::thread ends the
    // program.
    stop(time_);
    record_set::RunHead head;
    head.scenario = scenario ? scenario : "";
    head.stamp = stamp;
    // At least 1, or the loop in cycle() that advances next_ would never end. A period of 15 gives
    // 0.5 s.
    head.period = std::max(settings.period, 1);
    head.kept = (settings.commands ? record_set::kKeepCommands : 0) | (settings.graphics ? record_set::kKeepGraphics : 0)
              | (settings.userData ? record_set::kKeepUserData : 0);
    head.recordSize = static_cast<int32_t>(ent::kSize);
    if (!writer_.open(settings.folder, database, head, why))
        return false;
    period_ = static_cast<float>(head.period) * kPeriodUnit;
    next_ = 0;
    time_ = 0;
    commands_ = settings.commands;
    ending_ = false;
    asked_ = false;
    frameWriter_ = std::thread([this] { writeFrames(); });
    recording = this;
    return true;
}

void Recorder::writeFrames()
{
    std::unique_lock<std::mutex> held(lock_);
    for (;;) {
        changed_.wait(held, [this] { return ending_ || asked_ || !frames_.empty(); });
        // Requests come before disk writes, because settle() may be waiting for the copy.
        if (asked_) {
            Frame frame;
            if (!spare_.empty()) {
                frame = std::move(spare_.back());
                spare_.pop_back();
            }
            frame.time = askedTime_;
            frame.count = askedCount_;
            const unsigned char* records = askedRecords_;
            held.unlock();
            frame.records.assign(records, records + static_cast<size_t>(frame.count) * ent::kSize);
            held.lock();
            frames_.push_back(std::move(frame));
            // Cleared only after the copy is complete, which is what releases settle().
            asked_ = false;
            changed_.notify_all();
            continue;
        }
        // Nothing asked and nothing queued means ending_ woke the thread, so queued frames are all
        // written before it leaves.
        if (frames_.empty())
            return;
        Frame frame = std::move(frames_.front());
        frames_.pop_front();
        held.unlock();
        writer_.frame(frame.time, frame.records.data(), frame.count);
        held.lock();
        // Keeps the buffer, so later frames can reuse its memory.
        spare_.push_back(std::move(frame));
        changed_.notify_all();
    }
}

void Recorder::cycle(float time, LinkBytes pool, int count)
{
    time_ = time;
    if (!on() || time < next_)
        return;
    // The next frame a period after the one due: a late cycle does not shift the ones after.
    while (next_ <= time)
        next_ += period_;
    std::unique_lock<std::mutex> held(lock_);
    // Holds the simulation back when the disk falls behind, so the queue stays bounded and no
    // frame is dropped.
    changed_.wait(held, [this] { return !asked_ && frames_.size() < kMaxFrames; });
    asked_ = true;
    askedTime_ = time;
    askedRecords_ = pool.data;
    // Keeps the copy inside the pool: 1020 bytes with records of 102 allow 10 at most.
    askedCount_ = std::clamp(count, 0, static_cast<int>(pool.length / ent::kSize));
    changed_.notify_all();
}

void Recorder::settle()
{
    if (!frameWriter_.joinable())
        return;
    std::unique_lock<std::mutex> held(lock_);
    changed_.wait(held, [this] { return !asked_; });
}

void Recorder::event(int32_t direction, const char* name, const char* text, int32_t code, int32_t argument,
                     const void* data)
{
    if (!on() || !commands_)
        return;
    unsigned char record[evt::kSize] = {};
    putText(record, evt::kName, evt::kNameSize, name);
    putText(record, evt::kText, evt::kTextSize, text);
    std::memcpy(record + evt::kCode, &code, sizeof code);
    std::memcpy(record + evt::kArgument, &argument, sizeof argument);
    // A given data pointer must have evt::kDataSize readable bytes.
    if (data)
        std::memcpy(record + evt::kData, data, evt::kDataSize);
    writer_.event(time_, direction, record);
}

bool Recorder::stop(float duration)
{
    if (recording == this)
        recording = nullptr;
    if (frameWriter_.joinable()) {
        {
            std::lock_guard<std::mutex> held(lock_);
            ending_ = true;
        }
        changed_.notify_all();
        // Joined before the writer closes, as the thread still writes queued frames to its files.
        frameWriter_.join();
    }
    spare_.clear();
    return writer_.close(duration);
}

void Recorder::monitor(const unsigned char* record)
{
    if (recording)
        recording->writer_.monitor(recording->time_, record);
}

// The writer takes fixed sizes from bare pointers, so a mismatch would read past a record or cut
// it.
static_assert(record_set::kEventSize == evt::kSize && record_set::kMonitorSize == mon::kSize);

} // namespace brx_engine
