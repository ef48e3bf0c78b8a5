/*
 * Holds the firing rule of a trigger: three kind words, three time texts, reaction names and two
 * code sections, with their copying, saving, searching and labelling. Texts enter through the
 * setters, which replace blanks by '_' in times and names, and load uses the same setters. The
 * identity carries the owner's name and id, so search results and load errors can point at the
 * owner; setOwner therefore belongs before either of them.
 */
#include "model/behaviour/TriggerRep.h"

#include <cstdlib>
#include <cstring>

#include "core/Format.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/BaseObj.h"
#include "database/ObjectRecord.h"
#include "core/FormatVersion.h"

namespace {

constexpr char kNoTime[] = "00:00:00";
// The constructor copies these 9 bytes, terminator included, into each time field without a size
// check, so the field must be at least that long.
static_assert(sizeof kNoTime <= TriggerRep::kTimeSize);

// A time with blanks as '_'; none is the time 0, as every record reads it.
void setTimeText(char* field, size_t size, const char* text)
{
    // A field of 10 bytes keeps at most 9 characters; a longer text is cut without notice.
    std::snprintf(field, size, "%s", text && *text ? text : kNoTime);
    strReplaceChar(' ', '_', field);
}

// The reaction names of a trigger without any, shared by all: nothing writes to it or frees it.
char noNames[] = "";

// A heap copy of the names, or the shared empty text.
char* heldNames(const char* text)
{
    return *text ? strAlloc(text) : noNames;
}

void releaseNames(char*& names)
{
    // The address decides, not the content: the shared text is never freed, while a heap copy is.
    // Null is accepted too, so releasing twice does no harm.
    if (names != noNames)
        std::free(names);
    names = nullptr;
}

}  // namespace

TriggerRep::TriggerRep() : identity(kIdentityType, nullptr)
{
    // The time 0 has no blank to replace.
    for (char* field : {time, randomMin, randomMax})
        std::memcpy(field, kNoTime, sizeof kNoTime);
    reactNames = noNames;
}

TriggerRep::~TriggerRep()
{
    clearCode();
}

const char* TriggerRep::defaultCondition()
{
    return "// The function must return true to Trigger\n// and false to keep trying\n\nreturn false;\n";
}

const char* TriggerRep::defaultValidation()
{
    return "// Argument is Event* _event or Fact* _fact\n// return true to accept or false to ignore.\n\nreturn true;\n";
}

void TriggerRep::setOwner(BaseObj* object)
{
    // A null object clears the owner pointer but leaves the last name and id in the identity.
    if (object) {
        identity.copyName(object->name, 0);
        identity.id = object->id;
    }
    identityOwner = object;
}

void TriggerRep::setRandomMin(const char* text)
{
    setTimeText(randomMin, sizeof randomMin, text);
}

void TriggerRep::setRandomMax(const char* text)
{
    setTimeText(randomMax, sizeof randomMax, text);
}

void TriggerRep::setTime(const char* text)
{
    setTimeText(time, sizeof time, text);
}

void TriggerRep::setReactNames(const char* text)
{
    releaseNames(reactNames);
    reactNames = heldNames(text ? text : "");
    // An empty text has no blank to replace, so the shared noNames stays unwritten.
    strReplaceChar(' ', '_', reactNames);
}

void TriggerRep::setCondition(const char* text)
{
    // The default comes from a virtual call, so a derived trigger has its text compared with its
    // own default.
    condition.set(text, defaultCondition());
}

void TriggerRep::setValidation(const char* text)
{
    validation.set(text, defaultValidation());
}

void TriggerRep::reset()
{
    timeKind = 0;
    reactionKind = 0;
    conditionKind = 0;
}

void TriggerRep::setOldKind(int kind, bool randomDelay)
{
    // Sets one word and leaves the other two alone, so reset() has to come first if an earlier
    // kind may be set. Kind 13 with randomDelay gives timeKind 17, and kind 16 gives reactionKind
    // 16, but 17 itself is no old kind and falls to the default.
    switch (kind) {
    case kOnStart:
        timeKind = kOnStart;
        break;
    case kFixedTime:
        timeKind = randomDelay ? kRandomDelay : kFixedTime;
        break;
    case kOnFact:
    case kOnEvent:
        reactionKind = kind;
        break;
    case kOnCondition:
        conditionKind = kOnCondition;
        break;
    default:
        break;
    }
}

void TriggerRep::clearCode()
{
    // Leaves reactNames null rather than at the shared empty text, which is why findText and
    // copyTo test for null. setReactNames makes it usable again.
    releaseNames(reactNames);
    condition.clear();
    validation.clear();
    identity.clear();
}

void TriggerRep::copyTo(TriggerRep* other) const
{
    std::memcpy(other->label, label, sizeof label);
    other->timeKind = timeKind;
    std::memcpy(other->randomMin, randomMin, sizeof randomMin);
    std::memcpy(other->randomMax, randomMax, sizeof randomMax);
    std::memcpy(other->time, time, sizeof time);
    other->absoluteTime = absoluteTime;
    other->distribution = distribution;
    other->reactionKind = reactionKind;
    other->conditionKind = conditionKind;
    condition.copyTo(&other->condition);
    validation.copyTo(&other->validation);
    // The other trigger must already be constructed, as its old names are released here, and it
    // must not be this one, whose names are still to be copied. Each side then owns its own heap
    // copy.
    releaseNames(other->reactNames);
    other->reactNames = reactNames ? heldNames(reactNames) : nullptr;
    const_cast<Root&>(identity).copyTo(&other->identity);
    other->identityOwner = identityOwner;
}

void TriggerRep::save(FILE* file)
{
    // The distribution stands last because older records have the same line without it; load
    // relies on this order.
    saveNumbers(file, timeKind, absoluteTime, reactionKind, conditionKind, distribution);
    const char* tokens[] = {randomMin, randomMax, time, reactNames, label};
    for (const char* text : tokens)
        saveString(file, text);
    condition.save(file);
    validation.save(file);
}

int TriggerRep::load(FILE* file, int version)
{
    // The oldest records carry no time or condition kind, so without this a reused trigger would
    // keep its former ones.
    reset();
    bool read;
    if (version >= kVersionDistribution) {
        read = loadNumbers(file, timeKind, absoluteTime, reactionKind, conditionKind, distribution) == 5;
    } else if (version >= kVersionTriggerRecord) {
        read = loadNumbers(file, timeKind, absoluteTime, reactionKind, conditionKind) == 4;
    } else {
        int32_t a = 0;
        int32_t b = 0;
        read = loadNumbers(file, a, b, reactionKind) == 3;
        // The first two numbers of such a record both feed absoluteTime and the first nonzero one
        // wins: 0 and 1 give 1, 2 and 1 give 2.
        absoluteTime = a ? a : b;
    }
    if (!read)
        return recordBroken(identity.name, "the kinds of a trigger");
    setRandomMin(loadString(file));
    setRandomMax(loadString(file));
    setTime(loadString(file));
    setReactNames(loadString(file));
    std::snprintf(label, sizeof label, "%s", loadString(file));
    if (version >= kVersionTriggerCode) {
        // The result is kept instead of returned at once, so the validation section is read even
        // after the condition section has failed.
        const int conditionRead = condition.load(file, version);
        if (!validation.load(file, version) || !conditionRead)
            return recordBroken(identity.name, "the code of a trigger");
    }
    return 1;
}

int TriggerRep::findText(const char* search, const char* replacement, int replace, KArray<Root>* result)
{
    int hits = condition.replace(search, replacement, replace) + validation.replace(search, replacement, replace);
    // Names are counted but not changed, even when replace is set. Two hits in the condition and
    // one here return 3, with the identity added to result once.
    if (reactNames)
        hits += strCountMatches(search, reactNames, true);
    if (hits && result)
        result->addElem(&identity, UNIQ);
    return hits;
}

namespace {

// One end of a time label: a time text as a duration, any other as cycles.
void timePart(char* out, size_t size, const char* text, bool asTime)
{
    if (asTime)
        std::snprintf(out, size, "%s", durationText(parseTimeSeconds(text)));
    else
        std::snprintf(out, size, "%dc", std::atoi(text));
}

}  // namespace

const char* TriggerRep::timeLabel() const
{
    constexpr int kSize = 2 * kTimeSize + 32;
    char* out = strGetNew(kSize);
    const bool random = timeKind == kRandomDelay;
    const char* first = random ? randomMin : time;
    // The first text decides for both ends of a random delay, so the maximum is written in the
    // same unit as the minimum.
    const bool asTime = isTimeText(first);
    // Absolute applies to time texts alone: a fixed "45" is still labelled "45c" when absoluteTime
    // is 1.
    if (asTime && absoluteTime == 1) {
        if (random)
            std::snprintf(out, kSize + 1, "at: %s..%s", randomMin, randomMax);
        else
            std::snprintf(out, kSize + 1, "at: %s", time);
        return out;
    }
    char low[kSize];
    timePart(low, sizeof low, first, asTime);
    if (!random) {
        std::snprintf(out, kSize + 1, "%s", low);
        return out;
    }
    char high[kSize];
    timePart(high, sizeof high, randomMax, asTime);
    // Each end is cut to 25 characters, so with the two dots the label has at most 52, which is
    // kSize. Minimum 5 and maximum 12 give "5c..12c".
    std::snprintf(out, kSize + 1, "%.*s..%.*s", kSize / 2 - 1, low, kSize / 2 - 1, high);
    return out;
}
