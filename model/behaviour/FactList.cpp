/*
 * Keeps an entity's or scenario's facts in name order, each with a duration value and a scope.
 * Lookups go through a key made by the same setName that names a stored fact, so both take the
 * same form. Records are read and written by the facts themselves, and load puts the new ones in
 * place only once all have been read.
 */
#include "model/behaviour/FactList.h"

#include <cstring>

#include "core/Str.h"

namespace {

// The name a fact of that name carries, as a fact stores it; the caller's blanks become '_'.
class FactKey {
public:
    explicit FactKey(char* name)
    {
        strReplaceChar(' ', '_', name);
        // Whatever setName does to a name is done to the key too, so a name it changes is still
        // found.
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

FactList::FactList(const char* name, Root* owner) : RecordList(kType, name, owner) {}

FactList::FactList(FixedName name, Root* owner) : RecordList(kType, name, owner) {}

void FactList::save(FILE* file)
{
    saveItems(file, [](FILE* out, FctObj* fact) { fact->save(out); });
}

int FactList::load(FILE* file, int version)
{
    DArray<FctObj> read;
    auto readOne = [version](FILE* in, FctObj* fact) { return fact->load(in, version); };
    if (!loadItems(file, "facts", read, readOne))
        return 0;
    items = std::move(read);
    sort();
    return 1;
}

void FactList::copyTo(FactList* other) const
{
    copyItemsTo(other, [](const FctObj* fact) {
        auto* copy = new FctObj;
        std::memcpy(copy->eventName, fact->eventName, sizeof copy->eventName);
        copy->value = fact->value;
        // The scope goes through setEvent with no event, so the source's event is not carried
        // over.
        copy->setEvent(fact->scope, nullptr);
        return copy;
    });
}

FctObj* FactList::set(char* name, int timeLimited, int duration, int scope)
{
    if (!name)
        return nullptr;
    FctObj* fact = find(name);
    if (!fact) {
        fact = new FctObj;
        // The find above has already turned the blanks of the name into '_'.
        fact->setName(name);
        items.addElem(fact, MULTIPLE);
    }
    // 0 stands for no time limit, so a limited fact of duration 0 is the same as an unlimited one:
    // (1, 5) stores 5, (0, 5) stores 0.
    fact->value = timeLimited ? duration : 0;
    fact->setEvent(scope, nullptr);
    sort();
    return fact;
}

void FactList::remove(char* name)
{
    if (!name)
        return;
    // The key is its own copy, so it holds even if the name lies in a fact being deleted.
    FactKey key(name);
    // Runs backwards so that a deletion does not shift facts still to be tested. All facts of the
    // name go, not just the first.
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
    // Facts have no text to search, so only a search by name can hit, and nothing is replaced. The
    // name is compared as given, blanks included.
    if (!search || !byName)
        return 0;
    int hits = 0;
    for (FctObj* fact : items)
        hits += std::strcmp(fact->eventName, search) == 0;
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits;
}
