/*
 * Plays a recorded run back from its files: start reads the head, then opens the entity frames and
 * the events, and refuses a run whose record size or duration does not fit. From then on the
 * caller drives it with a time. show finds its frame by that time, so it can go either way, while
 * sendEvents only moves nextEvent_ forward and needs jumpEvents after a jump. The stamp in the
 * head ties snapshots to the run: snapshot writes it, and restore accepts only a file that carries
 * the same one.
 */
#include "Replayer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "launch/LinkLayout.h"
#include "launch/RtEnds.h"

namespace brx_engine {

namespace {

// A name that names a file of the folder: not empty, no separator, not "." or "..".
bool plainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

} // namespace

bool Replayer::start(const LogSettings& settings, const std::string& database, int32_t stamp, std::string& why)
{
    stop();
    const std::string base = settings.folder + "/" + record_set::baseName(database, stamp);
    if (!record_set::readRunHead(base + record_set::kExtensions[record_set::kLog], head_, why))
        return false;
    // show steps through a frame and copies it in strides of ent::kSize, so records of another
    // size would land shifted in the pool.
    if (head_.recordSize != static_cast<int32_t>(ent::kSize)) {
        why = "records of " + std::to_string(head_.recordSize) + " bytes, not " + std::to_string(ent::kSize);
        return false;
    }
    duration_ = record_set::durationOf(base + record_set::kExtensions[record_set::kEvents]);
    if (duration_ <= 0) {
        why = "the run " + base + " was not ended";
        return false;
    }
    if (!frames_.open(base + record_set::kExtensions[record_set::kEntities], head_.recordSize, why)
        || !events_.open(base + record_set::kExtensions[record_set::kEvents], why))
        return false;
    if (frames_.size() == 0) {
        why = "the run " + base + " holds no entity records";
        return false;
    }
    return true;
}

void Replayer::stop()
{
    frames_.close();
    events_.close();
    nextEvent_ = 0;
    duration_ = 0;
    // The largest size_t stands for no frame shown, so the first show of the next run copies its
    // frame even when that is frame 0.
    shown_ = static_cast<size_t>(-1);
    shownCount_ = 0;
}

void Replayer::show(float time, const RtEntities& pool)
{
    const size_t frame = frames_.frameAt(time);
    if (frame == shown_ || !pool.attached() || !frames_.read(frame, records_))
        return;
    const int slots = pool.size();
    // A frame may hold more records than the pool has slots; the records past the pool's end are
    // dropped.
    const int count = std::min(frames_.countOf(frame), slots);
    for (int index = 0; index < count; ++index)
        std::memcpy(pool.record(index).data, records_.data() + static_cast<size_t>(index) * ent::kSize, ent::kSize);
    // The slots of entities the frame no longer holds are free again.
    const int16_t free = 1;
    // With 12 records shown before and 9 now, slots 9 to 11 are marked free; slots past the
    // earlier count were not filled by the replay and stay as they are.
    for (int index = count; index < std::min(shownCount_, slots); ++index)
        pool.record(index).set(ent::kFree, free);
    shown_ = frame;
    shownCount_ = count;
}

void Replayer::sendEvents(float time, const std::function<void(const unsigned char*)>& send)
{
    static constexpr const char* kLinkRequests[] = {"_Restart", "_StartRefused", "_StaleCopy"};
    float at = 0;
    int32_t direction = 0;
    unsigned char bytes[record_set::kEventSize];
    for (; nextEvent_ < events_.size(); ++nextEvent_) {
        if (!events_.read(nextEvent_, at, direction, bytes)) {
            // An event that cannot be read ends the sending for good: the index goes to the end,
            // so later calls do not try it again.
            nextEvent_ = events_.size();
            return;
        }
        // The index stays on this event, which the next call looks at first. The loop relies on
        // the events being stored in the order of their times.
        if (at > time)
            return;
        const char* name = reinterpret_cast<const char*>(bytes + evt::kName);
        if (direction == record_set::kFromSimulation
            && std::none_of(std::begin(kLinkRequests), std::end(kLinkRequests),
                            [name](const char* request) { return std::strcmp(name, request) == 0; }))
            send(bytes);
    }
}

void Replayer::jumpEvents(float time)
{
    nextEvent_ = events_.firstAfter(time);
}

bool Replayer::snapshot(const std::string& folder, const std::string& name, float time, std::string& why) const
{
    if (!plainName(name)) {
        why = "<" + name + "> names no file of the snapshot folder";
        return false;
    }
    return record_set::writeSnapshot(folder + "/" + name, head_.stamp, time, why);
}

bool Replayer::restore(const std::string& folder, const std::string& name, float& time, std::string& why) const
{
    if (!plainName(name)) {
        why = "<" + name + "> names no file of the snapshot folder";
        return false;
    }
    int32_t stamp = 0;
    if (!record_set::readSnapshot(folder + "/" + name, stamp, time, why))
        return false;
    if (stamp != head_.stamp) {
        why = "the snapshot " + name + " is of another run";
        return false;
    }
    // The instant is kept within the run: in a run of 60, a snapshot at 75 comes back as 60.
    time = std::clamp(time, 0.0f, duration_);
    return true;
}

} // namespace brx_engine
