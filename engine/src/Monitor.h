#pragma once

// The simulation's end of the monitor ring: the records of what the behaviours do, written
// while tracing is on.

#include "launch/LinkBytes.h"
#include "launch/RtRing.h"
#include "launch/RuntimeMsg.h"

namespace brx_engine {

class Monitor {
public:
    Monitor();

    // The ring of the update block, emptied with its overflow list unless kept; a null block
    // (tracing off) turns it off.
    void attach(LinkBytes updateBlock, bool keep = false);
    bool on() const { return ring_.attached(); }
    // A record once the ring or its overflow list has room for it; else it is counted, unbuilt.
    // Once both are full, the ring is looked at again only after the next flush.
    template <typename Build>
    void record(Build build)
    {
        if (!on())
            return;
        if (full_ || !room()) {
            ++dropped_;
            return;
        }
        RuntimeMsg msg;
        build(msg);
        push(msg);
    }
    // Whether a record now would be dropped, as one is once the ring and its list are full: it
    // is counted at once.
    bool drops()
    {
        if (!full_)
            return false;
        ++dropped_;
        return true;
    }
    // Whether a record now would be kept, without counting one.
    bool takes() const { return on() && !full_; }
    void flush()
    {
        ring_.flush();
        full_ = false;
    }
    long dropped() const { return dropped_; }
    void resetDropped() { dropped_ = 0; }

private:
    // Whether the overflow list has room, after a flush when it is full.
    bool room();
    void push(const RuntimeMsg& msg);

    RtRing ring_;
    long dropped_ = 0;
    bool full_ = false;
};

} // namespace brx_engine
