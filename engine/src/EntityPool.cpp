#include "EntityPool.h"

#include <algorithm>

#include "launch/RtEnds.h"

namespace brx_engine {

namespace {

// The entities changed since their slot was written in this cycle.
std::vector<Qx_Entity*> changedEntities;
// The living entities whose record was handed out.
int handedOut = 0;
// The slots left by entities that left the run, in order.
std::vector<int> freeSlots;

} // namespace

void EntityPool::beginCycle(const RtEntities& pool, Qx_EntityList& entities)
{
    slots_ = pool.pool().data;
    stepping_ = entities.size();
    atStep_ = stepping_ > 0 && written_ == stepping_ && handedOut == 0 && freeSlots.empty() && pool.attached()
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
}

void EntityPool::clear()
{
    changedEntities.clear();
    freeSlots.clear();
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
    if (slot < 0 || slot >= written_ || std::binary_search(freeSlots.begin(), freeSlots.end(), slot))
        return;
    freeSlots.insert(std::upper_bound(freeSlots.begin(), freeSlots.end(), slot), slot);
    if (LinkBytes record = pool.record(slot))
        record.set<int16_t>(EntRecord::freeAt, 1);
}

void EntityPool::placeNext(Qx_Entity& entity, int count)
{
    entity.record_.id = entity.getId();
    entity.record_.slot = count + static_cast<int>(freeSlots.size());
}

int EntityPool::slotsInUse(const Qx_EntityList& entities) const
{
    return entities.size() + static_cast<int>(freeSlots.size());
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
    // The entities lie in the order of their slots, past the free ones.
    int slot = 0;
    auto free = freeSlots.begin();
    for (Qx_Entity* entity : entities) {
        for (; free != freeSlots.end() && *free == slot; ++free)
            ++slot;
        LinkBytes record = pool.record(slot);
        if (!record)
            break;
        write(*entity, slot, record.data);
        ++slot;
    }
    written_ = slot;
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
