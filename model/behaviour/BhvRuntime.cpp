#include "model/behaviour/BhvRuntime.h"

#include <cstdio>
#include <cstring>

#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/MainHooks.h"
#include "database/UsrInterface.h"
#include "launch/RtEvents.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"

namespace {

constexpr int32_t kEntityRecord = 14;
constexpr int32_t kClassRecord = 82;
constexpr int32_t kParentRecord = 83;
constexpr int32_t kEndRecord = 0;
constexpr size_t kMaxText = ifc::kTextSize - 1;

const char* entityName(const BaseBhv& behaviour)
{
    return behaviour.entity ? behaviour.entity->name : "";
}

template <class Each>
void forChangedItems(const UsrInterface& sets, Each each)
{
    for (CInterface* set : sets.sets) {
        if (!set->pickCount)
            continue;
        for (CIntfcItem* item : set->items)
            if (item->pickCount)
                each(*set, *item);
    }
}

} // namespace

EventData behaviourBlock(const BaseBhv& behaviour, int32_t entityId)
{
    BhvCommandBlock block;
    block.setEntityId(entityId);
    block.setType(behaviour.type);
    block.setEntityName(entityName(behaviour));
    block.setBehaviourName(behaviour.name);
    EventData bytes;
    std::memcpy(bytes.data(), block.data(), bytes.size());
    return bytes;
}

BaseObj* openDefinition(const BaseBhv& behaviour)
{
    return behaviour.type == BaseBhv::kLogicKind       ? static_cast<BaseObj*>(currentLogic)
           : behaviour.type == BaseBhv::kKnowledgeKind ? currentKnow
                                                      : currentModel;
}

void markRun(EntRep& entity)
{
    for (GfxObjList* list : {&entity.logics, &entity.knowledge, &entity.models})
        for (BaseObj* object : *list)
            if (auto* behaviour = dynamic_cast<BaseBhv*>(object)) {
                BaseObj* open = openDefinition(*behaviour);
                behaviour->markRun(currentEntity == &entity && open && behaviour->definition == open);
            }
}

void sendBehaviourCommand(BaseBhv& behaviour, const char* event)
{
    guiEvents().push(event, "", behaviourBlock(behaviour, 0).data(), 0, 0);
    behaviour.commanded(event);
}

void requestBehaviourValues(const BaseBhv& behaviour)
{
    const int32_t entityId = behaviour.entity ? behaviour.entity->id : 0;
    guiEvents().push("_RequestUpd", "", behaviourBlock(behaviour, entityId).data(), 0, 0);
}

const char* unsendableValue(const UsrInterface& sets)
{
    const char* message = nullptr;
    forChangedItems(sets, [&message](const CInterface& set, const CIntfcItem& item) {
        if (!message && std::strlen(item.value) > kMaxText)
            message = poolPrintf("%s: %s: the value holds more than %zu characters", set.className, item.name,
                                 kMaxText);
    });
    return message;
}

int sendValueMessage(const ValueMessage& message, const UsrInterface* sets, RtInterface& ring)
{
    if (const char* tooLong = sets ? unsendableValue(*sets) : nullptr) {
        TErrorDlg::ShowError("Value Error!", tooLong, 1);
        return 0;
    }
    pushMessage(ring, [&message, sets, &ring] {
        ring.push(kEntityRecord, message.entity, "", "");
        ring.push(message.kind, message.receiver, "", "");
        for (const CIntfcItem* parent : message.parents) {
            ring.push(kClassRecord, "", "", "");
            ring.push(kParentRecord, parent->value, parent->name, parent->owner ? parent->owner->className : "");
        }
        ring.push(kClassRecord, "", "", "");
        if (sets)
            forChangedItems(*sets, [&ring](const CInterface& set, const CIntfcItem& item) {
                ring.push(BehaviourValues::kCode, item.value, item.name, set.className);
            });
    });
    return 1;
}

void pushMessage(RtInterface& ring, const std::function<void()>& records)
{
    records();
    ring.push(kEndRecord, "", "", "");
    ring.endMessage();
}

void drainOverflow(RtInterface& ring, int tries, int waitMs)
{
    for (int tried = 0; tried < tries && ring.ring().listed() > 0; ++tried) {
        linkSleep(waitMs);
        ring.flush();
    }
}

void BehaviourValues::send(BhvRep& behaviour, RtInterface& ring)
{
    if (behaviour.userInterface)
        send(behaviour, *behaviour.userInterface, {}, ring);
}

void BehaviourValues::send(const BaseBhv& behaviour, UsrInterface& sets, std::span<CIntfcItem* const> parents,
                           RtInterface& ring)
{
    if (sets.pickCount
        && !sendValueMessage({entityName(behaviour), behaviour.type, behaviour.name, parents}, &sets, ring))
        return;
    drainOverflow(ring, kFlushTries, kFlushWaitMs);
    sets.reset();
}
