#pragma once

#include <cstdint>
#include <cstdio>

#include "core/Array.h"
#include "core/WCoord.h"
#include "database/Root.h"

class Feature;

// A user command of an entity or a scenario: offered to the operator during a run, it sends
// an event of its name to the simulation. The name "-" makes it a separator of the menu.
class OrderRep : public Root {
public:
    static constexpr int kType = 68;
    static constexpr int kDataSize = 128;
    static constexpr int kHintSize = 200;
    static constexpr const char* kSeparator = "-";

    enum Input : int32_t { kNoInput = 0, kMousePosition = 1, kMouseSelection = 2 };
    enum ValueKind : int32_t { kNoValue = 0, kStaticValue = 1, kRequestValue = 2 };

    // "-" is kept as it is; any other name has its blanks turned into '_' and is made an
    // identifier.
    explicit OrderRep(const char* name = nullptr);
    // Every field and a copy of the group; the copy has no sender.
    OrderRep(const OrderRep& other);
    OrderRep& operator=(const OrderRep&) = delete;
    ~OrderRep() override;

    // The name a new order given that name carries (pool text).
    static const char* storedName(const char* name);

    // "%d\t%d\t%d\t%d\t%d\t%d\n" with the type, input, value kind, menu, hook window and
    // enabled, then the tokens name, group, data and hint.
    void save(FILE* file) override;
    // The name is taken as read; files before the group's version have no group token.
    // 0 (logged) when the record breaks off.
    int load(FILE* file, int version) override;

    void set(const char* groupText, int inputKind, int value, const char* dataText,
             const char* hintText, int inMenu, int inHookWindow);
    // A copy of the text, none when empty.
    void setGroup(const char* text);
    bool isSeparator() const;
    // The line of the command lists (pool text): "[group] name : -> position   (static: 3)   [1,0]".
    char* getText() const;
    // Pushes the order's event on the ring to the simulation while it runs or is paused, with
    // text (the sender's name) as the event text; then forgets the run-time fields.
    void send(const char* text);
    // By name only: 1 when the name begins with search; the order goes into result.
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);

    int32_t input = kNoInput;
    int32_t valueKind = kNoValue;
    char* group = nullptr;        // the menu group, heap, owned; none when empty
    char data[kDataSize] = {};    // the static value, or the value typed for a request
    char hint[kHintSize] = {};    // the description; for a request, the prompt
    int32_t hookWindow = 1;
    int32_t menu = 1;
    WCoord position;              // the mouse position given at run time
    Root* sender = nullptr;       // run time only, not owned
    Root* picked = nullptr;       // the object under the mouse, run time only
    Feature* pickedFeature = nullptr;  // the map feature under the mouse, run time only
    int32_t enabled = 1;

private:
    void clearRunTime();
};
