#pragma once

// What an attached behaviour sends to the running simulation: its run-time commands, the
// request for its parameter values and the message with the values changed by the user.

#include <array>
#include <cstddef>
#include <cstdint>

#include "launch/LinkLayout.h"

class BaseBhv;
class BhvRep;
class RtInterface;
class UsrInterface;

// The data block of a behaviour's command events, as the simulation reads it.
#pragma pack(push, 1)
struct BhvCommandBlock {
    static constexpr size_t kNameSize = 80;

    int32_t entityId;  // the value request's entity; 0 in the commands
    int32_t type;      // 15 logic, 16 knowledge, 39 model
    char entityName[kNameSize];
    char behaviourName[kNameSize];
    unsigned char unused[96];
};
#pragma pack(pop)
static_assert(sizeof(BhvCommandBlock) == evt::kDataSize);
static_assert(offsetof(BhvCommandBlock, type) == 4);
static_assert(offsetof(BhvCommandBlock, entityName) == 8);
static_assert(offsetof(BhvCommandBlock, behaviourName) == 88);
static_assert(offsetof(BhvCommandBlock, unused) == 168);

using EventData = std::array<unsigned char, evt::kDataSize>;

// The block's bytes for the behaviour, names cut to 79 characters; entityId in the first word.
EventData behaviourBlock(const BaseBhv& behaviour, int32_t entityId);

// Pushes the command event ("_StartBhv" ...) of the behaviour on the "gui" event ring: empty
// text, code 0, argument 0.
void sendBehaviourCommand(const BaseBhv& behaviour, const char* event);
// "_RequestUpd" with the owning entity's id in the block.
void requestBehaviourValues(const BaseBhv& behaviour);

// The message naming the first changed item whose value does not fit an interface text
// ("class: item: ..."), or null when every changed value fits.
const char* unsendableValue(const UsrInterface& sets);

class BehaviourValues {
public:
    static constexpr int kCode = 84;
    static constexpr int kFlushTries = 50;
    static constexpr int kFlushWaitMs = 100;

    // Writes the changed items of the behaviour's parameter sets into the ring as one value
    // message, announced once its end record is in the ring; nothing when none changed. Then
    // waits, through the link's sleeper, for the overflow list to drain, and clears the change
    // counters.
    static void send(BhvRep& behaviour, RtInterface& ring);
};
