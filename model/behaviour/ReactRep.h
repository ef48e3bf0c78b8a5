#pragma once

#include <cstdint>
#include <cstdio>

#include "database/Base.h"

// An event with the scope it travels in: which objects it concerns, narrowed by an optional
// scope argument.
class EvtObj {
public:
    static constexpr int kNameSize = 32;

    EvtObj() = default;
    virtual ~EvtObj();

    EvtObj(const EvtObj&) = delete;
    EvtObj& operator=(const EvtObj&) = delete;

    // Stores the normalised name: ';' becomes ',', no blank after a comma, no double blank,
    // no blank or tab at either end, at most 31 characters.
    virtual void setName(const char* text);
    // Sets the scope and the argument (none when empty).
    void setEvent(int scopeCode, const char* text);
    void copyTo(EvtObj* other) const;
    // "%d\t%d\n" with the scope and the argument's length, the argument, then the name.
    void save(FILE* file) const;
    int load(FILE* file, int version);

    char eventName[kNameSize] = {};  // one name, or several joined by commas; "*" any
    int32_t scope = 6;               // Entity
    char* argument = nullptr;

protected:
    // The name's string token: refused when its name would not read back from the token.
    int loadName(FILE* file);
};

// An event with a value: a fact.
class FctObj : public EvtObj {
public:
    void copyTo(FctObj* other) const;
    // The event record, the value, then the name once more.
    void save(FILE* file) const;
    int load(FILE* file, int version);

    int32_t value = 0;  // in a reaction, the fact's duration (0 unlimited)
};

// The event thrown or the fact set by its owner when the owner is done, drawn as a small
// label on the diagram. Its Base part has type 0 (no reaction), kEventReaction or
// kFactReaction; its owner is the behaviour object that embeds it.
class ReactRep : public Base, public FctObj {
public:
    static constexpr int kEventReaction = 34;
    static constexpr int kFactReaction = 35;

    ReactRep();
    ReactRep(const ReactRep& other);
    ReactRep& operator=(const ReactRep&) = delete;

    // The position line, the Base record, then the fact record.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    ReactRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    // The stem from the anchor, and at a zoom of 1 or more the circle and the label
    // 'e(names)' or 'f(names)'; in the selection colour, else red in error, else black.
    void drawScaled(Canvas* canvas, float zoom);
    void anchorPoint(int handle, CanvasPoint* out) override;
    void select(int n) override;
    // "Invalid Scope!", or the message of a group argument outside the owner's group path.
    const char* checkErrors() override;
    const char* conditionText() override;
    // "send Event (name)" when the reaction is set, else nothing.
    void describe(std::ostream& out) override;
    // The event part's name; an empty one makes the reaction none (type 0).
    void setName(const char* text) override;

    // Copies the reaction; the copy has id -1 and no owner.
    void copyTo(ReactRep* other);
    // The Base search, plus 1 when the event name equals search.
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);

    int32_t orientation = 1;  // above its anchor when positive
    int32_t x = 0;
    int32_t y = 0;
};
