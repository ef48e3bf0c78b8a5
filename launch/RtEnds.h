#pragma once

// The workstation's ends of the rings and the entity pool, and the records they carry.

#include <cstdint>
#include <string>

#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/RtRing.h"
#include "launch/RuntimeMsg.h"

class RtSharedMem;

// One event: name, text, code, argument and a data block.
struct EvtItem {
    char name[evt::kNameSize] = "";
    char text[evt::kTextSize] = "";
    int32_t code = 0;
    int32_t argument = 0;
    unsigned char data[evt::kDataSize] = {};

    static EvtItem read(LinkBytes record);
    void write(LinkBytes record) const;
    // The data block as a text, cut at its end (or after its first size bytes).
    std::string dataText(size_t size = evt::kDataSize) const;
};

// One interface record: a code and three texts.
struct IfcItem {
    int32_t code = 0;
    char first[ifc::kTextSize] = "";
    char second[ifc::kTextSize] = "";
    char third[ifc::kTextSize] = "";

    static IfcItem read(LinkBytes record);
    void write(LinkBytes record) const;
};

// One graphics record, passed on as the simulation wrote it.
struct GphItem {
    unsigned char bytes[gph::kSize] = {};

    LinkBytes record() { return {bytes, sizeof bytes}; }
    std::string firstEntity() const { return nameAt(gph::kFirstEntity); }
    std::string secondEntity() const { return nameAt(gph::kSecondEntity); }
    void setSimTime(float time) { record().set(gph::kSimTime, time); }

private:
    std::string nameAt(size_t offset) const;
};

RuntimeMsg readMonitorRecord(LinkBytes record);
// Each text cut to its field.
void writeMonitorRecord(const RuntimeMsg& msg, LinkBytes record);

// An event ring: its records in a pool segment of their own, its head in the update block.
class RtEvents {
public:
    RtEvents();

    // The pool of the key of BRX_IFC_SHMKEY (+50 for "gui") with poolSize records; the head at
    // update-block offset 16 for "gui", else 0. A new pool sets the capacity; an existing one
    // keeps it. Then reset.
    void attach(RtSharedMem& segments, LinkBytes updateBlock, const char* name, int poolSize);
    bool attached() const { return ring_.attached(); }
    void reset() { ring_.reset(); }
    // Cuts the name to 31 characters and the text to 79 (null: empty); data holds 264 bytes
    // (null: zeros). 0 when the ring is not attached, else 1.
    int push(const char* name, const char* text, const void* data, int32_t code, int32_t argument);
    void flush() { ring_.flush(); }
    // A copy of the next event, valid until the next pop; null when none.
    const EvtItem* pop();
    int32_t pending() const { return ring_.pending(); }
    int capacity() const { return ring_.capacity(); }
    RtRing& ring() { return ring_; }
    unsigned char* pool() const { return pool_; }

private:
    RtRing ring_;
    unsigned char* pool_ = nullptr;
    EvtItem popped_;
};

// An interface ring of the update block, for run-time model updates.
class RtInterface {
public:
    RtInterface();

    // "gui" or "sim" with an update block turns the ring on (its head zeroed), else off.
    void attach(LinkBytes updateBlock, const char* name);
    bool attached() const { return ring_.attached(); }
    // The single text of a record goes into the third field.
    int push(int32_t code, const char* third, const char* first, const char* second);
    // The record pushed last ends a message, announced once it is in the ring.
    void endMessage() { ring_.endMessage(); }
    void flush() { ring_.flush(); }
    const IfcItem* pop();
    int32_t pending() const { return ring_.pending(); }
    int32_t notifyCount() const { return ring_.notifyCount(); }
    // A message is complete (writer) or drained (reader).
    void addNotify(int32_t delta) const { ring_.notify(delta); }
    RtRing& ring() { return ring_; }

private:
    RtRing ring_;
    IfcItem popped_;
};

// The graphics ring and the monitor ring of the update block, written by the simulation.
class RtGraphics {
public:
    RtGraphics();
    // The head at update-block offset 32, cleared; null turns it off.
    void attach(LinkBytes updateBlock);
    GphItem* pop();
    int32_t pending() const { return ring_.pending(); }
    RtRing& ring() { return ring_; }

private:
    RtRing ring_;
    GphItem popped_;
};

class RtMonitor {
public:
    RtMonitor();
    // The head at update-block offset 48844, cleared; null turns it off.
    void attach(LinkBytes updateBlock);
    bool attached() const { return ring_.attached(); }
    // The head cleared and nothing put back.
    void reset()
    {
        ring_.reset();
        putBack_ = false;
    }
    const RuntimeMsg* pop();
    // The record popped last comes again from the next pop.
    void putBack() { putBack_ = true; }
    int32_t pending() const { return ring_.pending() + (putBack_ ? 1 : 0); }
    RtRing& ring() { return ring_; }

private:
    RtRing ring_;
    RuntimeMsg popped_;
    bool putBack_ = false;
};

// The entity pool: records of 102 bytes the simulation and the map share.
class RtEntities {
public:
    // The pool of the key of BRX_ENT_SHMKEY with poolSize records. A new pool records its size
    // in the update block; an existing one keeps it. Then init.
    void attach(RtSharedMem& segments, LinkBytes updateBlock, int poolSize);
    bool attached() const { return static_cast<bool>(pool_); }
    // The pool over records mapped elsewhere, its words kept in that update block.
    void map(LinkBytes pool, LinkBytes updateBlock)
    {
        pool_ = pool;
        updateBlock_ = updateBlock;
    }
    // Marks every record free and clears the pool-use word.
    void init() const;

    // The recorded pool size, cut to the records the segment holds.
    int size() const;
    // The moving-entities word: non-zero while entities live in the pool.
    int32_t inUse() const { return updateBlock_.int32(upd::kMovingEntities); }
    LinkBytes record(int index) const;
    LinkBytes pool() const { return pool_; }
    LinkBytes updateBlock() const { return updateBlock_; }

private:
    LinkBytes pool_;
    LinkBytes updateBlock_;
};
