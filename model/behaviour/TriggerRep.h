#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>

#include "core/Array.h"
#include "database/CodeItem.h"
#include "database/Root.h"

class BaseObj;

// When a transition, an entry or exit point or a delay fires: on start, on time (fixed or a
// random delay), on reaction (events or facts by name, with optional validation code) or on
// condition (user code).
class TriggerRep {
public:
    static constexpr int kLabelSize = 80;
    static constexpr int kTimeSize = 10;
    // Kind words; at most one of the three is set.
    static constexpr int kOnStart = 12;
    static constexpr int kFixedTime = 13;
    static constexpr int kRandomDelay = 17;
    static constexpr int kOnEvent = 14;
    static constexpr int kOnFact = 16;
    static constexpr int kOnCondition = 15;
    static constexpr int kIdentityType = 78;

    TriggerRep();
    ~TriggerRep();

    TriggerRep(const TriggerRep&) = delete;
    TriggerRep& operator=(const TriggerRep&) = delete;

    // The default condition and validation code (texts of the program, never freed).
    virtual const char* defaultCondition();
    virtual const char* defaultValidation();

    // The identity takes the object's name and id and points to it.
    void setOwner(BaseObj* object);
    // Times are stored with blanks as '_', none as "00:00:00".
    void setRandomMin(const char* text);
    void setRandomMax(const char* text);
    void setTime(const char* text);
    void setReactNames(const char* text);
    // A text equal to the default, or shorter than 2 characters, is stored as none.
    void setCondition(const char* text);
    void setValidation(const char* text);
    // Clears the three kind words.
    void reset();
    // Sets the kind an older record gave as one word: a fixed time becomes a random delay
    // when asked; an unknown word sets nothing.
    void setOldKind(int kind, bool randomDelay);
    void clearCode();
    // Copies every field and both code sections; the other's identity keeps pointing to this
    // trigger's owner until its own owner is set.
    void copyTo(TriggerRep* other) const;
    void save(FILE* file);
    int load(FILE* file, int version);
    // Counts (and with replace replaces) search in both code sections and counts it in the
    // reaction names; a hit adds the identity once to result.
    int findText(const char* search, const char* replacement, int replace, KArray<Root>* result);
    // The label of a time trigger (pool text): a random delay "m..M", else the fixed time; a
    // time text as written after "at: " when the time is absolute, else as a duration ("1m30s");
    // any other text as whole cycles ("45c").
    const char* timeLabel() const;
    // When and on what the trigger fires, as the written document says it.
    void describeTrigger(std::ostream& out) const;

    char label[kLabelSize] = {};
    int32_t timeKind = 0;
    char randomMin[kTimeSize];
    char randomMax[kTimeSize];
    char time[kTimeSize];
    int32_t absoluteTime = 0;
    int32_t distribution = 0;  // 0 linear, 1 Gaussian
    int32_t reactionKind = 0;
    int32_t conditionKind = 0;
    CodeItem condition;
    CodeItem validation;
    char* reactNames = nullptr;  // a heap copy, or a shared empty text never written to; null after clearCode
    Root identity;
    BaseObj* identityOwner = nullptr;  // the object the identity stands for
};
