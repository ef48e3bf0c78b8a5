/*
 * Carries parameter values between a behaviour and the ring of an RtInterface. writeAnswer() turns
 * a parameter report into records, nested sets by recursion. In the other direction
 * readValueMessage() pops records into the sets of a ValueMessage, keepUnsentFlags() adds flags
 * the message left out, the behaviour's setUserData() takes the sets, and logUnread() then names
 * what was not asked for; the steps need that order. takeReport() fills the same kind of sets
 * straight from a report, without the ring.
 */
#include "ValueMessages.h"

#include <algorithm>
#include <cstring>

#include "launch/RtEnds.h"

namespace brx_engine {

namespace {

constexpr int kEntityRecord = 14;
constexpr int kClassRecord = 82;
constexpr int kStructureRecord = 83;
constexpr int kValueRecord = 84;
constexpr int kEndRecord = 0;
// The type in the head of a nested set: a data model's.
constexpr int kNestedType = 40;

// Reuses the entry of that name, so when an item is repeated the last value counts. The reference
// holds only until the vector grows.
template <class Entry>
Entry& entryOf(std::vector<Entry>& entries, const char* name)
{
    for (Entry& held : entries)
        if (held.name == name)
            return held;
    entries.emplace_back();
    entries.back().name = name;
    return entries.back();
}

// A new class starts as unread. Each CInterface is held through its own pointer, so the returned
// reference stays valid when more classes are added.
CInterface& classOf(UsrInterface& sets, const char* name)
{
    for (UsrInterface::Set& held : sets.sets())
        if (std::strcmp(held.set->getName(), name) == 0)
            return *held.set;
    sets.sets().push_back({std::make_unique<CInterface>(name), false});
    return *sets.sets().back().set;
}

// Declared ahead because the two overloads call each other, once per level of nesting.
void unread(const UsrInterface& sets, const std::string& path, std::vector<std::string>& names);

// The item names of values and nested sets that no getValue() or getUsrInterface() asked for,
// as "class::item", those of nested sets deeper as "class::item:class::item".
void unread(const CInterface& set, const std::string& path, std::vector<std::string>& names)
{
    // An item may be present both as a value and as a nested set; once the nested set was read,
    // the value is not reported.
    auto structured = [&set](const std::string& name) {
        for (const CInterface::Nested& held : set.nested())
            if (held.read && held.name == name)
                return true;
        return false;
    };
    for (const CInterface::Value& held : set.values())
        if (!held.read && !structured(held.name))
            names.push_back(path + held.name);
    for (const CInterface::Nested& held : set.nested()) {
        // An unread nested set is named once, without its contents. For a read one the path grows:
        // class Motor, item Axis, class Pos and value X give "Motor::Axis:Pos::X".
        if (!held.read)
            names.push_back(path + held.name);
        else if (held.set)
            unread(*held.set, path + held.name + ":", names);
    }
}

// A class no get() asked for by its name, else what of it was not read.
void unread(const UsrInterface& sets, const std::string& path, std::vector<std::string>& names)
{
    for (const UsrInterface::Set& held : sets.sets()) {
        const std::string name = path + held.set->getName();
        if (!held.read)
            names.push_back(name);
        else
            unread(*held.set, name + "::", names);
    }
}

class AnswerWriter {
public:
    AnswerWriter(RtInterface& ring, const ValueReceiver& receiver) : ring_(ring), receiver_(receiver) {}

    // depth counts the nested sets around this one, 0 for the top set. A nested set has its own
    // head and its own end record, so a 0 closes just the innermost open set.
    void values(const Qx_ReportSet& set, const std::string& cls, int depth)
    {
        for (const Qx_ReportSet::Line& line : set.lines) {
            if (!line.nested) {
                ring_.push(kValueRecord, line.value.c_str(), line.name.c_str(), cls.c_str());
            } else if (depth == kMaxNestedSets) {
                // With a limit of 8, a set at depth 8 still writes its plain values, but its
                // nested items are only noted here for the log.
                skipped_ += (skipped_.empty() ? "<" : ", <") + cls + "::" + line.name + ">";
            } else {
                const Qx_ReportSet& nested = *line.nested;
                ring_.push(kStructureRecord, line.name.c_str(), "", "");
                ring_.push(kEntityRecord, receiver_.entity.c_str(), "", "");
                ring_.push(kNestedType, line.name.c_str(), "", "");
                ring_.push(kClassRecord, nested.module.c_str(), "", "");
                values(nested, nested.module, depth + 1);
                ring_.push(kEndRecord, "", "", "");
            }
        }
    }
    const std::string& skipped() const { return skipped_; }

private:
    RtInterface& ring_;
    const ValueReceiver& receiver_;
    std::string skipped_;
};

// A flag's value as the report writes it.
bool isFlag(const std::string& value)
{
    return value == "true" || value == "false";
}

// Walks the report and the message's sets side by side. A class or nested item the message lacks
// is passed over, so no set is created for it.
void keepFlags(UsrInterface& sets, const std::string& cls, const Qx_ReportSet& report)
{
    for (UsrInterface::Set& held : sets.sets()) {
        CInterface& set = *held.set;
        if (cls != set.getName())
            continue;
        for (const Qx_ReportSet::Line& line : report.lines) {
            if (line.nested) {
                for (const CInterface::Nested& nested : set.nested())
                    if (nested.set && nested.name == line.name)
                        keepFlags(*nested.set, line.nested->module, *line.nested);
            } else if (isFlag(line.value)) {
                std::vector<CInterface::Value>& values = set.values();
                auto sent = std::find_if(values.begin(), values.end(),
                                         [&](const CInterface::Value& value) { return value.name == line.name; });
                // Marked as read from the start, so logUnread() does not report a flag the
                // workstation never sent.
                if (sent == values.end())
                    values.push_back({line.name, line.value, true});
            }
        }
    }
}

// Mirrors the report into the sets, making classes and nested sets on the way. Unlike AnswerWriter
// it has no depth limit.
void takeLines(ValueMessage& message, UsrInterface& sets, const Qx_ReportSet& report)
{
    CInterface& set = classOf(sets, report.module.c_str());
    for (const Qx_ReportSet::Line& line : report.lines) {
        if (line.nested)
            takeLines(message, message.nested(set, line.name.c_str()), *line.nested);
        else
            entryOf(set.values(), line.name.c_str()).text = line.value;
    }
}

} // namespace

void takeReport(ValueMessage& message, const Qx_ReportSet& report)
{
    takeLines(message, message.values(), report);
}

void writeAnswer(RtInterface& ring, const ValueReceiver& receiver, const std::string& cls,
                 const Qx_ReportSet& report, FILE* log)
{
    ring.push(kEntityRecord, receiver.entity.c_str(), "", "");
    ring.push(receiver.type, receiver.behaviour.c_str(), "", "");
    ring.push(kClassRecord, cls.c_str(), "", "");
    AnswerWriter writer(ring, receiver);
    writer.values(report, cls, 0);
    ring.push(kEndRecord, "", "", "");
    ring.endMessage();
    ring.flush();
    if (log && !writer.skipped().empty())
        std::fprintf(log, "The values of <%s>::<%s> leave out the nested sets deeper than %d: %s\n",
                     receiver.entity.c_str(), receiver.behaviour.c_str(), kMaxNestedSets, writer.skipped().c_str());
}

std::string messageOf(const ValueReceiver& receiver)
{
    return "The value message of <" + receiver.entity + ">::<" + receiver.behaviour + ">";
}

// The first two records give the receiver by their position, later ones are told apart by code.
// After an error the records are still popped up to the end record, so that the next call starts
// at the next message. A skipped message may leave its sets partly filled.
MessageRead readValueMessage(RtInterface& ring, ValueMessage& message, FILE* log)
{
    ValueReceiver& receiver = message.receiver;
    UsrInterface* reached = &message.values();
    int index = 0;
    int depth = 0;
    const char* why = nullptr;
    const IfcItem* item = ring.pop();
    if (!item)
        return MessageRead::Missing;
    if (item->code != kEntityRecord)
        why = "does not start with its entity";
    for (; item && item->code != kEndRecord; item = ring.pop(), ++index) {
        if (why)
            continue;
        if (index == 0) {
            receiver.entity = item->third;
        } else if (index == 1) {
            receiver.type = item->code;
            receiver.behaviour = item->third;
        } else if (item->code == kStructureRecord && depth == kMaxNestedSets) {
            // Nesting that is too deep rejects the whole message here, whereas the writer just
            // leaves the deeper sets out.
            why = "reaches deeper than the nested sets it may";
        } else if (item->code == kStructureRecord) {
            reached = &message.nested(classOf(*reached, item->second), item->first);
            ++depth;
        } else if (item->code == kValueRecord) {
            // In a popped item, third holds the value, first the item name and second the class.
            entryOf(classOf(*reached, item->second).values(), item->first).text = item->third;
        }
    }
    // A message cut short replaces any earlier reason. index counts the records before the end
    // record: an entity followed at once by 0 gives 1, so the behaviour is missing.
    if (!item)
        why = "ends before its end record";
    else if (!why && index < 2)
        why = "names no behaviour";
    if (!why)
        return MessageRead::Taken;
    if (log)
        std::fprintf(log, "%s %s: skipped\n", messageOf(receiver).c_str(), why);
    return MessageRead::Skipped;
}

// The message owns the nested set and the item only points to it, so the ValueMessage must outlive
// every use of its sets. An item met again gets the same set.
UsrInterface& ValueMessage::nested(CInterface& set, const char* item)
{
    CInterface::Nested& held = entryOf(set.nested(), item);
    if (!held.set) {
        sets.push_back(std::make_unique<UsrInterface>(item));
        held.set = sets.back().get();
    }
    return *held.set;
}

void keepUnsentFlags(ValueMessage& message, const std::string& cls, const Qx_ReportSet& report)
{
    keepFlags(message.values(), cls, report);
}

// Depends on the read marks that setUserData() leaves; run earlier, it would list classes the
// receiver does know.
void logUnread(const ValueMessage& message, FILE* log)
{
    std::vector<std::string> names;
    unread(message.values(), "", names);
    if (!log)
        return;
    for (const std::string& name : names)
        std::fprintf(log, "%s names no parameter <%s>: skipped\n", messageOf(message.receiver).c_str(),
                     name.c_str());
}

} // namespace brx_engine
