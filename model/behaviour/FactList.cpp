#include "model/behaviour/FactList.h"

#include <cstring>

#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"

namespace {

// The name a fact of that name carries, as a fact stores it; the caller's blanks become '_'.
class FactKey {
public:
    explicit FactKey(char* name)
    {
        strReplaceChar(' ', '_', name);
        probe_.setName(name);
    }
    bool names(const FctObj* fact) const { return std::strcmp(fact->eventName, probe_.eventName) == 0; }

private:
    EvtObj probe_;
};

int compareFacts(FctObj* a, FctObj* b)
{
    int r = std::strcmp(a->eventName, b->eventName);
    return (r > 0) - (r < 0);
}

}  // namespace

FactList::FactList(const char* name, Root* owner) : Root(kType, name), owner(owner) {}

void FactList::clear()
{
    items.clean(-1);
    Root::clear();
}

void FactList::save(FILE* file)
{
    saveNumbers(file, items.nbElem());
    for (FctObj* fact : items)
        fact->save(file);
}

int FactList::load(FILE* file, int version)
{
    int32_t total = 0;
    if (!loadCount(file, "facts", total))
        return 0;
    DArray<FctObj> read;
    for (int32_t i = 0; i < total; ++i) {
        auto* fact = new FctObj;
        if (!fact->load(file, version)) {
            delete fact;
            guiLogPrintf("%s: the facts break off after %d of %d\n", streamPlace(file).c_str(), i, total);
            return 0;
        }
        read.addElem(fact, MULTIPLE);
    }
    items = std::move(read);
    sort();
    return 1;
}

void FactList::copyTo(FactList* other) const
{
    if (other == this)
        return;
    other->items.clean(-1);
    for (FctObj* fact : items) {
        auto* copy = new FctObj;
        std::memcpy(copy->eventName, fact->eventName, sizeof copy->eventName);
        copy->value = fact->value;
        copy->setEvent(fact->scope, nullptr);
        other->items.addElem(copy, MULTIPLE);
    }
}

FctObj* FactList::set(char* name, int timeLimited, int duration, int scope)
{
    if (!name)
        return nullptr;
    FctObj* fact = find(name);
    if (!fact) {
        fact = new FctObj;
        fact->setName(name);
        items.addElem(fact, MULTIPLE);
    }
    fact->value = timeLimited ? duration : 0;
    fact->setEvent(scope, nullptr);
    sort();
    return fact;
}

void FactList::remove(char* name)
{
    if (!name)
        return;
    FactKey key(name);
    for (int i = items.nbElem() - 1; i >= 0; --i)
        if (key.names(items[i]))
            items.delElem(i, -1);
}

FctObj* FactList::find(char* name) const
{
    if (!name)
        return nullptr;
    FactKey key(name);
    for (FctObj* fact : items)
        if (key.names(fact))
            return fact;
    return nullptr;
}

void FactList::sort()
{
    items.sort(compareFacts, 0);
}

int FactList::findText(const char* search, const char*, int, int byName, KArray<Root>* result)
{
    if (!search || !byName)
        return 0;
    int hits = 0;
    for (FctObj* fact : items)
        hits += std::strcmp(fact->eventName, search) == 0;
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits;
}
