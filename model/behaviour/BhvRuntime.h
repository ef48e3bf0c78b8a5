#pragma once

// What an attached behaviour sends to the running simulation: its run-time commands, the
// request for its parameter values and the message with the values changed by the user.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "launch/EntCommandBlock.h"
#include "launch/LinkLayout.h"

class BaseBhv;
class BaseObj;
class BhvRep;
class CIntfcItem;
class EntRep;
class RtInterface;
class UsrInterface;

using EventData = std::array<unsigned char, evt::kDataSize>;

// The block's bytes for the behaviour, names cut to 79 characters; entityId in the first word.
EventData behaviourBlock(const BaseBhv& behaviour, int32_t entityId);

// The definition the diagram shows for the kind of the behaviour (the current logic, knowledge
// or model); null for none.
BaseObj* openDefinition(const BaseBhv& behaviour);
// A diagram of the entity opened during the run shows its run at once: the behaviours that run
// lit, and in the definition the diagram shows (the entity the current one) the nodes the
// simulation holds them at (BaseBhv::markRun).
void markRun(EntRep& entity);

// Pushes the command event ("_StartBhv" ...) of the behaviour on the "gui" event ring: empty
// text, code 0, argument 0; the behaviour takes the run the command leaves it in
// (BaseBhv::commanded).
void sendBehaviourCommand(BaseBhv& behaviour, const char* event);
// "_RequestUpd" with the owning entity's id in the block.
void requestBehaviourValues(const BaseBhv& behaviour);

// The message naming the first changed item whose value does not fit an interface text
// ("class: item: ..."), or null when every changed value fits.
const char* unsendableValue(const UsrInterface& sets);

// One value message into the interface ring: the records that select its receiver (14 the
// entity, then the receiver's type id and name), the chain of structured items down to a
// nested set, and the changed values of its sets.
struct ValueMessage {
    const char* entity;
    int32_t kind;
    const char* receiver;
    // The items whose nested sets lead to the sets sent, outermost first.
    std::span<CIntfcItem* const> parents = {};
};

// Writes the message, announced once its end record is in the ring; sets may be null (no value
// records). A changed value that does not fit is refused with "Value Error!" and nothing is
// sent: 0. The changed marks stay for the caller to reset.
int sendValueMessage(const ValueMessage& message, const UsrInterface* sets, RtInterface& ring);
// One message: what records pushes, then the end record 0; the message is announced once its
// end record is in the ring.
void pushMessage(RtInterface& ring, const std::function<void()>& records);
// Moves the overflow list into the ring, sleeping waitMs through the link's sleeper before each
// of at most tries flushes, until the list is empty.
void drainOverflow(RtInterface& ring, int tries, int waitMs);

class BehaviourValues {
public:
    static constexpr int kCode = 84;
    static constexpr int kFlushTries = 50;
    static constexpr int kFlushWaitMs = 100;

    // The value message of the behaviour's changed items, nothing when none changed; then the
    // wait, and the change counters cleared unless a value was refused.
    static void send(BhvRep& behaviour, RtInterface& ring);
    // The same for sets of the behaviour reached through the parent items (a nested set).
    static void send(const BaseBhv& behaviour, UsrInterface& sets, std::span<CIntfcItem* const> parents,
                     RtInterface& ring);
};
