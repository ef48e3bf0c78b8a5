#pragma once

// The replay of a recorded run: the entity pool takes the records of the run's frames at their
// times, and snapshots name instants of the run to come back to.

#include <cstdint>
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

    // The snapshot file "<folder>/<name>" of the instant; false, with why, when the name is no
    // file name of the folder or the file cannot be written.
    bool snapshot(const std::string& folder, const std::string& name, float time, std::string& why) const;
    // The instant of the snapshot file of this run; false, with why, when it is none.
    bool restore(const std::string& folder, const std::string& name, float& time, std::string& why) const;

private:
    record_set::RunHead head_;
    record_set::EntityFrames frames_;
    float duration_ = 0;
    size_t shown_ = static_cast<size_t>(-1);
    int32_t shownCount_ = 0;
    std::vector<unsigned char> records_;
};

} // namespace brx_engine
