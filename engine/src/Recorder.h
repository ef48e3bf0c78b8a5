#pragma once

// The recording of a run: the entity pool at the logger's period, the events the run exchanges
// and its monitor records, written into the record set of the run in the Log folder. A frame of
// the pool is copied and written by a thread of the recorder's own, so that the cycle does not
// wait on the copy or the disk: the cycle asks for the copy at its end, and the next cycle, the
// pool's only writer, begins once it is taken (settle). A cycle waits only while kMaxFrames
// frames are unwritten, or when it comes before the copy is taken.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RecordSet.h"
#include "engine/qx_db.h"
#include "launch/LinkBytes.h"

namespace brx_engine {

class Recorder {
public:
    Recorder() = default;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder();

    // Starts the record set "<database>_<stamp>" of the scenario's run with the settings; false,
    // with why, when its files cannot be made.
    bool start(const LogSettings& settings, const std::string& database, const char* scenario, int32_t stamp,
               std::string& why);
    bool on() const { return writer_.isOpen(); }
    // At the end of a cycle: the first count records of the pool, when the period has come.
    void cycle(float time, LinkBytes pool, int count);
    // Before anything writes the pool: the frame asked for is copied.
    void settle();
    // An event of the run, in the direction (record_set::kFromSimulation, kFromWorkstation).
    void event(int32_t direction, const char* name, const char* text, int32_t code, int32_t argument,
               const void* data);
    // Ends the record set with the run's duration; false when a write failed.
    bool stop(float duration);

    // A monitor record of the run being recorded, at the time of its last cycle; nothing while
    // none is.
    static void monitor(const unsigned char* record);

    static constexpr size_t kMaxFrames = 16;

private:
    struct Frame {
        float time;
        int32_t count;
        std::vector<unsigned char> records;
    };
    // The thread's loop: copies the frame asked for and writes the frames copied until it is
    // told to end.
    void writeFrames();

    record_set::RunWriter writer_;
    std::thread frameWriter_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Frame> frames_;       // copied, unwritten
    // The frame asked for, copied while asked_.
    bool asked_ = false;
    float askedTime_ = 0;
    const unsigned char* askedRecords_ = nullptr;
    int32_t askedCount_ = 0;
    std::vector<Frame> spare_;       // written, their buffers kept
    bool ending_ = false;
    float period_ = 1;
    float next_ = 0;
    float time_ = 0;
    bool commands_ = false;
};

} // namespace brx_engine
