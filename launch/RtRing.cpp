/*
 * Moves fixed-size records between two processes through a shared head of indices and counts. The
 * writer copies a record in and then publishes the write index; the reader copies it out and then
 * publishes the read index. What finds no room waits in the writer's own list, in order, and is
 * counted as pending too.
 */
#include "launch/RtRing.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>

LinkLog linkLog = nullptr;

void linkLogf(const char* format, ...)
{
    if (!linkLog)
        return;
    // Longer lines are cut to 511 characters.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    linkLog(line);
}

namespace {

void sleepFor(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

LinkSleep linkSleep = sleepFor;

RtRing::RtRing(const RingHead& shape, size_t recordSize, const char* overfilled, const char* minus)
    : shape_(shape), recordSize_(recordSize), overfilled_(overfilled), minus_(minus)
{
}

void RtRing::attach(LinkBytes head, LinkBytes records, int capacity)
{
    head_ = head.part(0, shape_.size);
    records_ = records;
    int held = records.data ? static_cast<int>(records.length / recordSize_) : 0;
    capacity_ = head_ ? std::max(0, std::min(capacity, held)) : 0;
    // A newly attached ring may report a broken head again.
    reported_ = false;
}

void RtRing::reset()
{
    listed_.clear();
    lastDropped_ = false;
    head_.storeRelease(shape_.write, 0);
    head_.storeRelease(shape_.read, 0);
    head_.storeRelease(shape_.pending, 0);
}

bool RtRing::index(int field, int32_t* out) const
{
    *out = head_.loadAcquire(field);
    return *out >= 0 && *out < capacity_;
}

int RtRing::inRing(int32_t* write, int32_t* read) const
{
    if (!index(shape_.write, write) || !index(shape_.read, read))
        return -1;
    // Past the wrap the two stretches are added: with capacity 8, read 6 and write 2 it is 8 - 6 +
    // 2 = 4 records.
    return *write >= *read ? *write - *read : capacity_ - *read + *write;
}

int RtRing::inRing() const
{
    int32_t write, read;
    return inRing(&write, &read);
}

bool RtRing::room(int32_t* at) const
{
    int32_t read;
    int held = inRing(at, &read);
    // One slot stays free, since equal indices mean empty: a ring of 8 holds at most 7. A broken
    // head gives -1 and so no room.
    return held >= 0 && held < capacity_ - 1;
}

void RtRing::write(int32_t at, const unsigned char* record)
{
    std::memcpy(records_.data + at * recordSize_, record, recordSize_);
    // Stored after the bytes, so a reader that sees the new index finds the record complete.
    head_.storeRelease(shape_.write, at + 1 == capacity_ ? 0 : at + 1);
}

void RtRing::storePending() const
{
    int held = inRing();
    head_.storeRelease(shape_.pending, std::max(held, 0) + listed());
}

int RtRing::push(const unsigned char* record)
{
    if (!attached())
        return 0;
    flush();
    lastDropped_ = false;
    int32_t at;
    // While older records are still listed, a new one must queue behind them even if a slot is
    // free, or it would overtake them.
    if (listed_.empty() && room(&at)) {
        write(at, record);
    } else if (listed() < kMaxListed) {
        listed_.push_back({{record, record + recordSize_}});
        if (overfilled_)
            linkLogf(overfilled_, listed());
    } else {
        lastDropped_ = true;
    }
    storePending();
    return 1;
}

void RtRing::endMessage()
{
    if (!attached() || lastDropped_)
        return;
    if (listed_.empty())
        notify(1);
    else
        listed_.back().endsMessage = true;
}

void RtRing::flush()
{
    int32_t at;
    while (!listed_.empty() && room(&at)) {
        // Read before pop_front destroys the entry, and used after the write, so the message is
        // announced once its last record can be read.
        const bool ends = listed_.front().endsMessage;
        write(at, listed_.front().bytes.data());
        listed_.pop_front();
        if (ends)
            notify(1);
        if (minus_)
            linkLogf(minus_, listed());
        storePending();
    }
}

bool RtRing::pop(unsigned char* out)
{
    if (!attached() || head_.loadAcquire(shape_.pending) <= 0)
        return false;
    int32_t write, at;
    // Pending above 0 with an empty ring means the records are still in the writer's list. The
    // reader sleeps up to eleven times, about 550 ms in all, before it gives up.
    for (int looks = 0;; ++looks) {
        int held = inRing(&write, &at);
        if (held > 0)
            break;
        if (held < 0) {
            dropBrokenRing();
            return false;
        }
        linkSleep(kWaitMs);
        if (looks == kWaitLooks)
            return false;
        storePending();
    }
    std::memcpy(out, records_.data + at * recordSize_, recordSize_);
    // Moving the index frees the slot for the writer, so the copy has to be finished by then.
    head_.storeRelease(shape_.read, at + 1 == capacity_ ? 0 : at + 1);
    // The writer sets the word while records come in: a plain store here could undo its count.
    head_.updateAtomic(shape_.pending, [](int32_t count) { return std::max(count - 1, 0); });
    return true;
}

int32_t RtRing::pending() const
{
    return attached() ? head_.loadAcquire(shape_.pending) : 0;
}

int32_t RtRing::notifyCount() const
{
    return shape_.notify == RingHead::kNone ? 0 : head_.loadAcquire(shape_.notify);
}

void RtRing::notify(int32_t delta) const
{
    if (shape_.notify != RingHead::kNone)
        head_.addAtomic(shape_.notify, delta);
}

void RtRing::dropBrokenRing()
{
    if (!reported_)
        linkLogf("Ring head out of range: write %d, read %d of %d records: its records are dropped\n",
                 head_.int32(shape_.write), head_.int32(shape_.read), capacity_);
    reported_ = true;
    reset();
}
