#pragma once

// One single-producer single-consumer ring of fixed-size records in shared memory. The writer
// keeps what does not fit in an overflow list of its own and moves it in first at the next
// push; the reader copies each record out before it moves the read index on. Both indices and
// the capacity come from the other process too: an index outside the ring reads as a full ring
// to the writer and an empty one to the reader, so no access leaves the records.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"

// Where the link writes its log lines (the GUI log in the workstation); nothing while null.
using LinkLog = void (*)(const char* line);
extern LinkLog linkLog;
void linkLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// How a reader waits for records that are announced but not yet written.
using LinkSleep = void (*)(int milliseconds);
extern LinkSleep linkSleep;

class RtRing {
public:
    static constexpr int kMaxListed = 1000;
    static constexpr int kWaitLooks = 10;
    static constexpr int kWaitMs = 50;

    // overfilled: the line logged with the list length when a record is listed, minus the one
    // logged with the remaining length when a listed record moves in; null for none.
    RtRing(const RingHead& shape, size_t recordSize, const char* overfilled, const char* minus);

    // The head and record area; capacity is cut to the records the area holds. A null head
    // turns the ring off.
    void attach(LinkBytes head, LinkBytes records, int capacity);
    bool attached() const { return static_cast<bool>(head_); }
    int capacity() const { return capacity_; }
    LinkBytes head() const { return head_; }

    // Zeroes the write index, the read index and the pending count and empties the list.
    void reset();
    // 0 when the ring is off, else 1 (the record is in the ring, listed or dropped).
    int push(const unsigned char* record);
    // The record pushed last ends a message: the notify count is raised by one as soon as that
    // record is in the ring, now or when a flush moves it in. A message whose last record was
    // dropped from a full list is never announced.
    void endMessage();
    void flush();
    // Copies the next record into out; false when there is none (after the wait when some are
    // announced), or when the head was broken and the ring dropped.
    bool pop(unsigned char* out);

    int32_t pending() const;
    int listed() const { return static_cast<int>(listed_.size()); }
    // The notify count of interface rings.
    int32_t notifyCount() const;
    void notify(int32_t delta) const;

private:
    // Each index is loaded once: the other process may change it at any time, so only the
    // value checked is used.
    bool index(int field, int32_t* out) const;
    // The records in the ring, with the indices it was counted from; -1 when its head is broken.
    int inRing(int32_t* write, int32_t* read) const;
    int inRing() const;
    // Whether one more record fits, with the write index to put it at.
    bool room(int32_t* at) const;
    void write(int32_t at, const unsigned char* record);
    void storePending() const;
    // A reader's way out of a head whose indices lie outside the ring: the ring starts empty
    // again, said once in the log.
    void dropBrokenRing();

    RingHead shape_;
    size_t recordSize_;
    const char* overfilled_;
    const char* minus_;
    LinkBytes head_;
    LinkBytes records_;
    int capacity_ = 0;
    struct Listed {
        std::vector<unsigned char> bytes;
        bool endsMessage = false;
    };
    std::deque<Listed> listed_;
    bool lastDropped_ = false;
    bool reported_ = false;
};
