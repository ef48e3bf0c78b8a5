#include "EntityPool.h"

#include <algorithm>

#include "launch/RtEnds.h"

namespace brx_engine {

namespace {

// The entities changed since their slot was written in this cycle.
std::vector<Qx_Entity*> changedEntities;
// The living entities whose record was handed out.
int handedOut = 0;

} // namespace

void EntityPool::beginCycle(const RtEntities& pool, Qx_EntityList& entities)
{
    slots_ = pool.pool().data;
    stepping_ = entities.size();
    atStep_ = stepping_ > 0 && written_ == stepping_ && handedOut == 0 && pool.attached() && pool.inUse();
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
    atStep_ = false;
    stepping_ = 0;
    order_.clear();
    written_ = 0;
}

void EntityPool::forget(Qx_Entity& entity)
{
    if (entity.handedOut_)
        --handedOut;
    changedEntities.erase(std::remove(changedEntities.begin(), changedEntities.end(), &entity),
                          changedEntities.end());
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
    int index = 0;
    for (Qx_Entity* entity : entities) {
        LinkBytes slot = pool.record(index);
        if (!slot)
            break;
        write(*entity, index, slot.data);
        ++index;
    }
    written_ = index;
}

} // namespace brx_engine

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
