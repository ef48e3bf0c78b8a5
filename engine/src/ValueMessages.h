#pragma once

// The interface messages of the behaviours' parameters: the answer to a value request, written
// from the parameter report, and the workstation's value messages, read into the sets that a
// behaviour's setUserData() takes.
//
// Answer: 14 (the entity), the behaviour's type (its name), 82 (its class), then its report: a
// value as 84 (value, item, class); a structured item as 83 (the item), the head of its nested
// set (14 the entity, 40 the item, 82 its class), its values, 0; the message ends with 0.
// Value message: 14 (the entity), the behaviour's type (its name), then sections opened by 82:
// an 83 (value, item, class) steps into that item's nested set, an 84 (value, item, class) sets
// a value of the set reached; it ends with 0.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/qx_param.h"

class RtInterface;

namespace brx_engine {

// How many structured items within each other a message carries.
inline constexpr int kMaxNestedSets = 8;

// The behaviour an answer or a message is about.
struct ValueReceiver {
    std::string entity;
    int type = 0;
    std::string behaviour;
};

// Writes the answer with the report's values; the class of the top set is given, since a logic's
// report names its definition. Nested sets past kMaxNestedSets are left out, with one line in the
// log naming them.
void writeAnswer(RtInterface& ring, const ValueReceiver& receiver, const std::string& cls,
                 const Qx_ReportSet& report, FILE* log);

struct ValueMessage {
    ValueMessage() { sets.push_back(std::make_unique<UsrInterface>("")); }
    // The sets the receiver's setUserData() takes.
    UsrInterface& values() const { return *sets.front(); }
    // The nested set of the set's item, made when missing.
    UsrInterface& nested(CInterface& set, const char* item);

    ValueReceiver receiver;
    // The receiver's sets, then the nested ones the message reaches.
    std::vector<std::unique_ptr<UsrInterface>> sets;
};

enum class MessageRead {
    Taken,
    Skipped,  // read to its end (or to the ring's end) and not to be applied; logged
    Missing,  // the ring holds no record
};

// "The value message of <entity>::<behaviour>", for the log.
std::string messageOf(const ValueReceiver& receiver);

// Reads the next message up to its end record.
MessageRead readValueMessage(RtInterface& ring, ValueMessage& message, FILE* log);

// The generated setUserData() clears a flag without a setter when its value is missing: each
// flag of the report in a set the message reaches and does not set is added with its current
// value, so that only what the workstation sent changes. The top set is the class's.
void keepUnsentFlags(ValueMessage& message, const std::string& cls, const Qx_ReportSet& report);

// The sets that give an object the values another of its class reports: the report's class
// and its values, nested sets within.
void takeReport(ValueMessage& message, const Qx_ReportSet& report);

// The current values of the source's parameters into the copy, through its setUserData().
template <class Kind>
void copyValues(Kind& source, Kind& copy)
{
    Qx_ParamReport::closeAll();
    source.update();
    ValueMessage message;
    takeReport(message, source.lastReport());
    copy.setUserData(&message.values());
}

// One line per value, class or nested set of the message that the receiver's setUserData() did
// not ask for.
void logUnread(const ValueMessage& message, FILE* log);

} // namespace brx_engine
