#pragma once

// The running entities' records in the pool's slots, as they are at the cycle's end. Once the
// slots hold every entity's id and place, each entity's slot is written right after its step
// and, at the cycle's end, again for those changed since. The whole pool is written at the end
// instead in the first cycle, when the list of entities changed during the cycle, while the
// record of a living entity is handed out (a write through it is not seen), and once an
// entity left the run: from then on every entity keeps its slot, and the slot left is marked
// free and taken by a new entity from the next cycle on.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "qx_scenarios.h"

class RtEntities;

namespace brx_engine {

class EntityPool {
public:
    // At the cycle's start, before the steps of the scenario's entities.
    void beginCycle(const RtEntities& pool, Qx_EntityList& entities);
    // What the steps write through, taken once the cycle began and held by its loop: the order of
    // the entities stepped (null when the steps write no slot) and the slots. Held by the loop,
    // they are not read again from the pool after each entity's stores.
    struct Steps {
        Qx_Entity** order = nullptr;
        unsigned char* slots = nullptr;
    };
    Steps steps() { return atStep_ ? Steps{order_.data(), slots_} : Steps{}; }
    void stepping(Qx_Entity& entity) { entity.pooled_ = false; }
    void stepped(const Steps& steps, Qx_Entity& entity, int index)
    {
        if (!steps.order)
            return;
        steps.order[static_cast<size_t>(index)] = &entity;
        if (write(entity, index, steps.slots + static_cast<size_t>(index) * EntRecord::kSize))
            settled_ = false;
        entity.pooled_ = true;
    }
    // After the cycle's GUI events.
    void endCycle(const RtEntities& pool, Qx_EntityList& entities);
    // A new scenario: its entities are not in the pool yet.
    void clear();

    // The entity is gone: nothing of it is written again.
    static void forget(Qx_Entity& entity);
    // The entity leaves the run: its slot is marked free; an entity made after this cycle may
    // take it.
    void leave(const RtEntities& pool, Qx_Entity& entity);
    // The slot an entity joining the list of count entities takes, in its record: the lowest
    // free one, else the next.
    static void placeNext(Qx_Entity& entity, int count);
    // The slots the entities and the free slots among them take.
    int slotsInUse(const Qx_EntityList& entities) const;

private:
    // The record into the slot, its engine fields set first; true when they had to be.
    static bool write(Qx_Entity& entity, int index, unsigned char* slot)
    {
        static_assert(offsetof(EntityExport, slot) == offsetof(EntityExport, id) + sizeof(std::int32_t));
        EntityExport& record = entity.record_;
        // The id and the slot side by side, compared as one word.
        const std::int32_t placed[] = {entity.getId(), index};
        const bool unset = std::memcmp(&record.id, placed, sizeof placed) != 0 || record.free != 0;
        if (!unset) {
            copyRecord(slot, record);
            return false;
        }
        // A slot taken afresh, perhaps one another entity left: it stays free until the whole
        // record is in, so that no reader takes the new id with the old place.
        record.id = entity.getId();
        record.slot = index;
        record.free = 1;
        copyRecord(slot, record);
        record.free = 0;
        std::atomic_thread_fence(std::memory_order_release);
        std::memcpy(slot + offsetof(EntityExport, free), &record.free, sizeof record.free);
        return true;
    }
    // The position first, field by field, as the move has just computed it (read before any
    // byte of the slot is stored, it needs no load), then the bytes around it.
    static void copyRecord(unsigned char* slot, const EntityExport& record)
    {
        static_assert(offsetof(EntityExport, z) == offsetof(EntityExport, x) + 2 * sizeof(double));
        const double position[] = {record.x, record.y, record.z};
        constexpr size_t x = offsetof(EntityExport, x);
        constexpr size_t after = offsetof(EntityExport, z) + sizeof record.z;
        for (size_t i = 0; i < 3; ++i)
            std::memcpy(slot + x + i * sizeof(double), &position[i], sizeof(double));
        const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
        std::memcpy(slot, bytes, x);
        std::memcpy(slot + after, bytes + after, sizeof record - after);
    }
    // Whether the slots written at the steps still stand: the same entities in the same places,
    // each of whose engine fields were set already.
    bool stillStands(Qx_EntityList& entities) const;
    void writeChanged(const RtEntities& pool);
    void writeAll(const RtEntities& pool, Qx_EntityList& entities);

    unsigned char* slots_ = nullptr;
    bool atStep_ = false;
    bool settled_ = false;
    // The entities the cycle steps, in their order; those whose slots the last cycle wrote.
    int stepping_ = 0;
    std::vector<Qx_Entity*> order_;
    int written_ = 0;
};

} // namespace brx_engine
