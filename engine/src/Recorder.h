#pragma once

// The recording of a run: the entity pool at the logger's period, the events the run exchanges
// and its monitor records, written into the record set of the run in the Log folder.

#include <cstdint>
#include <string>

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
    // An event of the run, in the direction (record_set::kFromSimulation, kFromWorkstation).
    void event(int32_t direction, const char* name, const char* text, int32_t code, int32_t argument,
               const void* data);
    // Ends the record set with the run's duration; false when a write failed.
    bool stop(float duration);

    // A monitor record of the run being recorded, at the time of its last cycle; nothing while
    // none is.
    static void monitor(const unsigned char* record);

private:
    record_set::RunWriter writer_;
    float period_ = 1;
    float next_ = 0;
    float time_ = 0;
    bool commands_ = false;
};

} // namespace brx_engine
