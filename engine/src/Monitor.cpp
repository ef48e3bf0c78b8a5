/*
 * Turns trace messages into fixed-size records and pushes them into the ring of the update block,
 * with the same bytes going to the recorder. room() decides beforehand whether one more fits.
 */
#include "Monitor.h"

#include "Recorder.h"
#include "launch/LinkLayout.h"
#include "launch/RtEnds.h"

namespace brx_engine {

Monitor::Monitor() : ring_(kMonitorHead, mon::kSize, nullptr, nullptr) {}

void Monitor::attach(LinkBytes updateBlock, bool keep)
{
    // The ring's head comes first in the monitor part, and its records follow directly.
    ring_.attach(updateBlock.part(upd::kMonitor, kMonitorHead.size),
                 updateBlock.part(upd::kMonitor + kMonitorHead.size, kFixedRingRecords * mon::kSize),
                 kFixedRingRecords);
    // A run starts with an empty ring and list, whatever the last one left.
    if (!keep)
        ring_.reset();
    full_ = false;
}

bool Monitor::room()
{
    if (ring_.listed() < RtRing::kMaxListed)
        return true;
    ring_.flush();
    full_ = ring_.listed() >= RtRing::kMaxListed;
    return !full_;
}

void Monitor::push(const RuntimeMsg& msg)
{
    unsigned char bytes[mon::kSize] = {};
    writeMonitorRecord(msg, {bytes, sizeof bytes});
    ring_.push(bytes);
    Recorder::monitor(bytes);
}

} // namespace brx_engine
