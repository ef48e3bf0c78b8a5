#include "EntityPool.h"

#include <algorithm>

#include "launch/RtEnds.h"

namespace brx_engine {

namespace {

// The entities changed since their slot was written in this cycle.
std::vector<Qx_Entity*> changedEntities;
// The living entities whose record was handed out.
int handedOut = 0;
// The slots left by entities that left the run, in order: those new entities may take, and
// those left in this cycle, which they may take from the next.
std::vector<int> freeSlots;
std::vector<int> leftSlots;
// Once an entity left, every entity keeps its slot, wherever it stands in the list.
bool ownSlots = false;
// The slots handed out since the scenario started.
int slotsHanded = 0;

void insertSorted(std::vector<int>& slots, int slot)
{
    slots.insert(std::upper_bound(slots.begin(), slots.end(), slot), slot);
}

} // namespace

void EntityPool::beginCycle(const RtEntities& pool, Qx_EntityList& entities)
{
    slots_ = pool.pool().data;
    stepping_ = entities.size();
    atStep_ = stepping_ > 0 && written_ == stepping_ && handedOut == 0 && !ownSlots && pool.attached()
        && pool.inUse();
    settled_ = true;
    if (atStep_)
        order_.resize(static_cast<size_t>(stepping_));
}

void EntityPool::endCycle(const RtEntities& pool, Qx_EntityList& entities)
{
    if (!pool.attached() || !pool.inUse())
        written_ = 0;
    else if (atStep_ && stillStands(entities))
        writeChanged(pool);
    else
        writeAll(pool, entities);
    changedEntities.clear();
    atStep_ = false;
    for (int slot : leftSlots)
        insertSorted(freeSlots, slot);
    leftSlots.clear();
}

void EntityPool::clear()
{
    changedEntities.clear();
    freeSlots.clear();
    leftSlots.clear();
    ownSlots = false;
    slotsHanded = 0;
    atStep_ = false;
    stepping_ = 0;
    order_.clear();
    written_ = 0;
}

void EntityPool::forget(Qx_Entity& entity)
{
    if (entity.handedOut_)
        --handedOut;
    entity.handedOut_ = false;
    changedEntities.erase(std::remove(changedEntities.begin(), changedEntities.end(), &entity),
                          changedEntities.end());
}

void EntityPool::leave(const RtEntities& pool, Qx_Entity& entity)
{
    forget(entity);
    const int slot = entity.record_.slot;
    // Its own record never reaches the slot again.
    entity.record_.slot = -1;
    auto holds = [slot](const std::vector<int>& slots) { return std::binary_search(slots.begin(), slots.end(), slot); };
    if (written_ == 0 || slot < 0 || slot >= slotsHanded || holds(freeSlots) || holds(leftSlots))
        return;
    ownSlots = true;
    insertSorted(leftSlots, slot);
    if (LinkBytes record = pool.record(slot))
        record.set<int16_t>(EntRecord::freeAt, 1);
}

void EntityPool::placeNext(Qx_Entity& entity, int count)
{
    int slot = ownSlots ? slotsHanded : count;
    if (!freeSlots.empty()) {
        slot = freeSlots.front();
        freeSlots.erase(freeSlots.begin());
    }
    entity.record_.id = entity.getId();
    entity.record_.slot = slot;
    // Free until its first write puts the whole record in.
    entity.record_.free = 1;
    slotsHanded = std::max(slotsHanded, slot + 1);
}

int EntityPool::slotsInUse(const Qx_EntityList& entities) const
{
    return ownSlots ? slotsHanded : entities.size();
}

bool EntityPool::stillStands(Qx_EntityList& entities) const
{
    return settled_ && handedOut == 0 && entities.size() == stepping_
        && std::equal(order_.begin(), order_.end(), entities.begin());
}

void EntityPool::writeChanged(const RtEntities& pool)
{
    // A stepped entity's record holds its place; one that left the list since an earlier cycle
    // has none.
    for (Qx_Entity* entity : changedEntities) {
        const int index = entity->record_.slot;
        if (index < 0 || index >= stepping_ || order_[static_cast<size_t>(index)] != entity)
            continue;
        write(*entity, index, pool.record(index).data);
        entity->pooled_ = true;
    }
}

void EntityPool::writeAll(const RtEntities& pool, Qx_EntityList& entities)
{
    if (ownSlots) {
        // Those beyond the pool have none.
        for (Qx_Entity* entity : entities)
            if (LinkBytes record = pool.record(entity->record_.slot))
                write(*entity, entity->record_.slot, record.data);
        written_ = slotsHanded;
        return;
    }
    // The entities lie in the order of their slots.
    int slot = 0;
    for (Qx_Entity* entity : entities) {
        LinkBytes record = pool.record(slot);
        if (!record)
            break;
        write(*entity, slot, record.data);
        ++slot;
    }
    written_ = slot;
    slotsHanded = std::max(slotsHanded, slot);
}

} // namespace brx_engine

Qx_Entity* Qx_EntityList::build(Qx_Entity* entity, brx_engine::EntRep*, Qx_Scenario*)
{
    if (entity)
        brx_engine::EntityPool::placeNext(*entity, size());
    return entity;
}

void Qx_Entity::unpool()
{
    pooled_ = false;
    brx_engine::changedEntities.push_back(this);
}

EntityExport* Qx_Entity::handOut()
{
    handedOut_ = true;
    ++brx_engine::handedOut;
    return &record_;
}
