/*
 * Finds entity records by index in a block that is handed in and not owned, with the pool's size
 * read from the update block at each call.
 */
#include "launch/RtEntities.h"

#include <cstring>

#include "launch/UpdateBlock.h"
#include "model/entities/EntRecord.h"

namespace {

int32_t updWord(int offset)
{
    if (!updBlock)
        return 0;
    int32_t word;
    // Copied bytewise, as the block is a plain byte array with no promised alignment.
    std::memcpy(&word, updBlock + offset, sizeof word);
    return word;
}

} // namespace

void RtEntities::map(unsigned char* start, size_t length)
{
    pool_ = start;
    length_ = start ? length : 0;
}

int32_t RtEntities::poolInUse() const
{
    return updWord(kUpdPoolInUse);
}

int32_t RtEntities::poolSize() const
{
    return updWord(kUpdPoolSize);
}

EntRecord* RtEntities::slot(int index) const
{
    if (!pool_ || index < 0 || index >= poolSize())
        return nullptr;
    // The record's end counts, not its start: index 2 needs three whole records mapped.
    size_t end = (static_cast<size_t>(index) + 1) * EntRecord::kSize;
    if (end > length_)
        return nullptr;
    return reinterpret_cast<EntRecord*>(pool_ + static_cast<size_t>(index) * EntRecord::kSize);
}

RtEntities& rtEntities()
{
    static RtEntities pool;
    return pool;
}
