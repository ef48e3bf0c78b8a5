#pragma once

// The replay of a recorded run: the entity pool takes the records of the run's frames at their
// times, the simulation's events of the run go to the workstation at theirs, and snapshots name
// instants of the run to come back to. A jump in the run (a seek, a snapshot restored) sends
// none of the events it passes: the pool shows the instant jumped to, and the events after it
// follow at their times.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RecordSet.h"
#include "engine/qx_db.h"

class RtEntities;

namespace brx_engine {

class Replayer {
public:
    // Opens the run "<database>_<stamp>" of the settings' folder; false, with why, when it is
    // not a whole run of this version.
    bool start(const LogSettings& settings, const std::string& database, int32_t stamp, std::string& why);
    bool on() const { return frames_.size() > 0; }
    void stop();
    float duration() const { return duration_; }
    const std::string& scenario() const { return head_.scenario; }

    // The pool as it was recorded at the time: the records of the last frame at or before it,
    // the slots after them free.
    void show(float time, const RtEntities& pool);
    // The simulation's events of the run up to the time that were not sent yet, each to send
    // (its 392 bytes), but for the link's own requests (a restart, a start refused, a stale
    // runtime copy), which would act on the replay itself.
    void sendEvents(float time, const std::function<void(const unsigned char*)>& send);
    // After a jump to the time: the next event sent is the first after it.
    void jumpEvents(float time);

    // The snapshot file "<folder>/<name>" of the instant; false, with why, when the name is no
    // file name of the folder or the file cannot be written.
    bool snapshot(const std::string& folder, const std::string& name, float time, std::string& why) const;
    // The instant of the snapshot file of this run; false, with why, when it is none.
    bool restore(const std::string& folder, const std::string& name, float& time, std::string& why) const;

private:
    record_set::RunHead head_;
    record_set::EntityFrames frames_;
    record_set::RecordedEvents events_;
    size_t nextEvent_ = 0;
    float duration_ = 0;
    size_t shown_ = static_cast<size_t>(-1);
    int32_t shownCount_ = 0;
    std::vector<unsigned char> records_;
};

} // namespace brx_engine
