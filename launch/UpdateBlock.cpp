/*
 * Holds the pointers to the update block and its monitor ring, and turns the ring off by attaching
 * an empty block to the link's end.
 */
#include "launch/UpdateBlock.h"

#include "launch/RuntimeLink.h"

unsigned char* updBlock = nullptr;
unsigned char* monitorRing = nullptr;

LinkBytes updateBlock()
{
    return {updBlock, updBlock ? upd::kSize : 0};
}

void setMovingEntities(int on)
{
    updateBlock().setInt32(upd::kMovingEntities, on);
}

void setMonitoring(int on)
{
    LinkBytes block = on ? updateBlock() : LinkBytes{};
    RtMonitor& ring = runtimeLink().monitor;
    ring.attach(block);
    // Follows attached(), so a ring that did not attach leaves the pointer null.
    monitorRing = ring.attached() ? block.data + upd::kMonitor : nullptr;
}
