#pragma once

// Not built yet: the entity pool as the runtime link maps it. Until the link is built, the pool
// is whatever block is handed to it; its in-use word and size come from the update block.

#include <cstddef>
#include <cstdint>

#include "launch/UpdateBlock.h"

struct EntRecord;

// The pool-in-use word holds the "Moving Entities" option.
inline constexpr int kUpdPoolInUse = kUpdMovingEntities;
inline constexpr int kUpdPoolSize = 169696;

class RtEntities {
public:
    // The pool segment: its first record and its mapped length in bytes. Null until mapped.
    void map(unsigned char* start, size_t length);

    // The update block's pool-in-use word; 0 without an update block.
    int32_t poolInUse() const;
    // The update block's pool size word; 0 without an update block.
    int32_t poolSize() const;
    // The record at index, or null when the index lies outside the pool size or the record does
    // not lie wholly inside the mapped segment, whatever the size word claims.
    EntRecord* slot(int index) const;

private:
    unsigned char* pool_ = nullptr;
    size_t length_ = 0;
};

RtEntities& rtEntities();
