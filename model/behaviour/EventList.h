#pragma once

#include <cstdio>

#include "core/Array.h"
#include "model/behaviour/RecordList.h"

// The user code that runs when an event of that name reaches its entity or scenario.
struct EventCode {
    static constexpr int kNameSize = 32;

    EventCode() = default;
    ~EventCode();
    EventCode(const EventCode&) = delete;
    EventCode& operator=(const EventCode&) = delete;

    char name[kNameSize] = {};  // at most 31 characters, blanks stored as '_'
    char* text = nullptr;       // heap, owned
};

// The event callbacks of an entity or a scenario, in name order.
//
// Every operation that takes a name first turns the blanks of the caller's text into '_'.
class EventList : public RecordList<EventCode> {
public:
    static constexpr int kType = 75;
    static constexpr const char* kDefaultText = "// Add here the Event* _event callback\n\n";

    explicit EventList(const char* name = "EventList", Root* owner = nullptr);
    EventList(FixedName name, Root* owner);

    // "%d\n" with the number of events, then each event's record.
    void save(FILE* file) override;
    // Replaces the events by those of the record, sorted; 0 (logged with the place in the
    // file) for a broken record, which leaves the list as it was.
    int load(FILE* file, int version) override;
    // Empties other and fills it with copies of the events.
    void copyTo(EventList* other) const;

    // Sets the callback text of the event of that name, adding the event when absent. An
    // empty or null text gives the default text; any other is normalised in the caller's
    // buffer, then copied.
    EventCode* set(char* name, char* text);
    // Creates the event when absent, sets its text as set does, then sorts.
    EventCode* add(char* name, char* text);
    // Deletes the first event of that name.
    void remove(char* name);
    EventCode* find(char* name) const;
    // Exchanges two events; 1 when both indexes are valid and different, else 0.
    int swap(int i, int j);
    // Ascending by name, in byte order.
    void sort();
    // By name: each event named search counts 1. Otherwise each occurrence of search in a
    // callback text counts, and is replaced when asked. A hit puts the list into result.
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);

    // One event's record: "%d\n" with the length n of the encoded text, "%s\n" with the name,
    // then the n bytes. The text stays decoded.
    void writeEvent(EventCode* event, FILE* file) const;
    // Reads one event's record into event; 0 (logged) when the record is broken, with the
    // event left unchanged.
    int readEvent(EventCode* event, FILE* file) const;
    // Appends an event as it is, without sorting.
    void append(EventCode* event);
};
