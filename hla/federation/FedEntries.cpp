// The SOM entries of a federation item: adding them from the definitions, the edits of the
// entry tree, the flags, and the runtime parameter tree built from them.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "database/Annotation.h"
#include "database/CInterface.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "hla/federation/FedRep.h"
#include "hla/som/HlaDef.h"
#include "hla/som/MomNames.h"
#include "interop/Networks.h"
#include "model/entities/DModRep.h"

namespace {

// The kind of the members of a class kind: attributes of object classes, parameters of
// interaction classes.
int memberKindOf(int classKind)
{
    return classKind == SomEntry::kObjectClass ? SomEntry::kAttribute : SomEntry::kParameter;
}

} // namespace

int FedRep::nextEntryId()
{
    // Without a manager there is no counter, and entries get -1, which is then not unique.
    return manager ? ++manager->entryIdCounter : -1;
}

int FedRep::indexOf(const SomEntry* entry) const
{
    for (int i = 0; i < entries.nbElem(); ++i)
        if (entries[i] == entry)
            return i;
    return -1;
}

// Makes an entry from a definition and puts it where the list order needs it, parents before
// children. Returns null for an unusable item, a duplicate, or a member whose class is not listed;
// the unique_ptr then frees the new entry. The parameter tree is not rebuilt here, so callers run
// pool afterwards.
SomEntry* FedRep::addOne(const FomItem* item)
{
    if (!item || item->kind < SomEntry::kObjectClass || item->kind > SomEntry::kParameter)
        return nullptr;
    auto entry = std::make_unique<SomEntry>(this);
    entry->ownerName = name;
    entry->id = nextEntryId();
    entry->copyName(item->name, 0);
    setItemField(entry->parent, item->parent, item->name, "parent");
    setItemField(entry->dataType, item->dataType, item->name, "data type");
    entry->kind = item->kind;
    entry->published = mode == 0;
    entry->subscribed = mode == 1;
    if (entry->isClassKind()) {
        // A missing parent class is added first, recursively up to a system class, so that it
        // stands before this one.
        if (entry->parent[0] && !isMomName(entry->parent) && !findEntry(entry->parent, nullptr, entry->kind)) {
            const FomItem* parentItem = currentHlaDef ? currentHlaDef->findParent(item) : nullptr;
            if (parentItem && !parentItem->isMom)
                addOne(parentItem);
        }
        if (findSameEntry(entry.get()))
            return nullptr;
        entries.addElem(entry.get(), 0);
        // Ownership is given up only once the list holds the pointer.
        return entry.release();
    }
    int at = 0;
    while (at < entries.nbElem() && !(entries[at]->isClassKind() && entries[at]->isClass(entry->parent)))
        ++at;
    if (at == entries.nbElem())
        return nullptr;
    // A merged class is known by its dotted path, so its members must carry that path as parent.
    // This comes before the duplicate test, which compares parents.
    if (entries[at]->classPath[0])
        std::memcpy(entry->parent, entries[at]->classPath, sizeof entry->parent);
    if (findSameEntry(entry.get()))
        return nullptr;
    // Behind the class's members of the same kind, before its subclasses.
    ++at;
    // With class A, its attributes a1 and a2, and then class B, a new attribute of A goes in at
    // index 3, in front of B.
    while (at < entries.nbElem() && entries[at]->kind == entry->kind)
        ++at;
    entries.insElem(at, entry.get(), 0);
    return entry.release();
}

SomEntry* FedRep::addEntry(const FomItem* item)
{
    SomEntry* added = addOne(item);
    pool();
    return added;
}

// Adds the item at the index and what follows it under its name, and returns the index of the
// first definition left over. For A, A's attribute, B under A, B's attribute and C elsewhere, it
// adds the first four and returns 4. This needs a list where members and subclasses directly
// follow their class.
int FedRep::addMembers(const Array<FomItem>& list, int at)
{
    const FomItem* item = list[at];
    addOne(item);
    int i = at + 1;
    while (i < list.nbElem()) {
        const FomItem* next = list[i];
        if (std::strcmp(next->parent, item->name) != 0)
            break;
        if (next->kind == memberKindOf(item->kind)) {
            addOne(next);
            ++i;
        } else if (next->kind == item->kind) {
            // The recursive call returns an index past the whole subclass, so nothing is added
            // twice and the loop moves on.
            i = addMembers(list, i);
        } else {
            break;
        }
    }
    return i;
}

int FedRep::addEntryTree(const FomItem* item)
{
    if (!item || (item->kind != SomEntry::kObjectClass && item->kind != SomEntry::kInteractionClass))
        return -1;
    const DArray<FomItem>* list = nullptr;
    if (currentHlaDef)
        list = item->kind == SomEntry::kObjectClass ? &currentHlaDef->objects : &currentHlaDef->interactions;
    int at = -1;
    for (int i = 0; list && i < list->nbElem(); ++i)
        if ((*list)[i] == item)
            at = i;
    // An item outside the loaded definitions is added alone, without members, and the result is
    // -1.
    if (at < 0) {
        addEntry(item);
        return -1;
    }
    const int stopped = addMembers(*list, at);
    pool();
    return stopped;
}

void FedRep::removeMatching(const char* entryName, const char* parentName, int entryKind)
{
    // The texts may belong to an entry that is deleted here.
    const std::string removed = entryName ? entryName : "";
    const std::string under = parentName ? parentName : "";
    for (int i = 0; i < entries.nbElem();) {
        SomEntry* entry = entries[i];
        if (entry->kind != entryKind || removed != entry->name || !entry->hasParent(under.c_str())) {
            ++i;
            continue;
        }
        const bool isClass = entry->isClassKind();
        // The next entry slides into index i, so i is not advanced.
        entries.delElem(i, -1);
        // A member ends the search at its first match; for a class its followers are removed too
        // and the scan goes on.
        if (!isClass)
            return;
        // Members and subclasses stand directly behind their class, so the run ends at the first
        // entry with another parent. A subclass goes through the recursion, which takes its own
        // members with it.
        while (i < entries.nbElem() && entries[i]->hasParent(removed.c_str())) {
            SomEntry* child = entries[i];
            if (child->isClassKind())
                removeMatching(std::string(child->name).c_str(), std::string(child->parent).c_str(), child->kind);
            else
                entries.delElem(i, -1);
        }
    }
}

void FedRep::removeEntry(const char* entryName, const char* parentName, int entryKind)
{
    // The recursion leaves the tree alone, so it is rebuilt once, after the last deletion.
    removeMatching(entryName, parentName, entryKind);
    pool();
}

int FedRep::renameEntry(const char* oldName, const char* parentName, int entryKind, const char* newName)
{
    if (!oldName || !newName || findEntry(newName, parentName ? parentName : "", entryKind))
        return 0;
    // Copied because the texts may point into the entry renamed below; the children are still
    // matched by the old name after that.
    const std::string before = oldName;
    const std::string after = newName;
    const std::string under = parentName ? parentName : "";
    for (int i = 0; i < entries.nbElem(); ++i) {
        SomEntry* entry = entries[i];
        if (entry->kind != entryKind || before != entry->name || !entry->hasParent(under.c_str()))
            continue;
        entry->copyName(after.c_str(), 0);
        if (!entry->isClassKind())
            break;
        for (int j = i + 1; j < entries.nbElem() && entries[j]->hasParent(before.c_str()); ++j)
            setField(entries[j]->parent, after.c_str());
    }
    pool();
    return 1;
}

// Joins a class into the nearest earlier class of its kind and deletes it, so the caller's pointer
// is dead after a 0. Returns -1 when there is nothing to join, and the one-based position of the
// earlier class when that is not its parent.
int FedRep::mergeWithParent(SomEntry* entry)
{
    const int at = indexOf(entry);
    if (at < 0 || !entry->isClassKind())
        return -1;
    int before = at - 1;
    while (before >= 0 && entries[before]->kind != entry->kind)
        --before;
    // Nothing earlier to join.
    if (before < 0)
        return -1;
    SomEntry* parentClass = entries[before];
    if (!entry->hasParent(parentClass->name))
        return before + 1;
    // Built before the parent is renamed: Base and Car give "Base.Car", and a class merged earlier
    // contributes its whole path.
    const std::string joined = std::string(parentClass->classPath[0] ? parentClass->classPath : parentClass->name)
                               + "." + (entry->classPath[0] ? entry->classPath : entry->name);
    const std::string childName = entry->name;
    parentClass->copyName(joined.c_str(), 0);
    setItemField(parentClass->classPath, joined.c_str(), parentClass->name, "class path");
    // The entries between the two belong to the parent class and must follow its new name.
    for (int i = before + 1; i < at; ++i)
        setField(entries[i]->parent, parentClass->classPath);
    // Taken out without being deleted. The entries behind it move up, so the next loop starts at
    // the same index.
    entries.extract(at);
    for (int i = at; i < entries.nbElem(); ++i)
        if (entries[i]->hasParent(childName.c_str()))
            setField(entries[i]->parent, parentClass->classPath);
    delete entry;
    pool();
    return 0;
}

int FedRep::moveEntryUp(SomEntry* entry)
{
    const int at = indexOf(entry);
    // Only neighbours of the same kind and parent change places, which keeps members behind their
    // class. A class with members above it therefore stays where it is.
    if (at < 1 || entries[at - 1]->kind != entry->kind || !entries[at - 1]->hasParent(entry->parent))
        return 0;
    return entries.swap(at, at - 1);
}

int FedRep::moveEntryDown(SomEntry* entry)
{
    const int at = indexOf(entry);
    if (at < 0 || at + 1 >= entries.nbElem() || entries[at + 1]->kind != entry->kind
        || !entries[at + 1]->hasParent(entry->parent))
        return 0;
    return entries.swap(at, at + 1);
}

void FedRep::setSpy(SomEntry* entry, int flag)
{
    const int at = indexOf(entry);
    if (at < 0)
        return;
    entry->spy = flag;
    for (int i = at + 1; i < entries.nbElem(); ++i)
        if (entries[i]->kind != entry->kind && entries[i]->hasParent(entry->name))
            entries[i]->spy = flag;
}

void FedRep::setActive(SomEntry* entry, int flag)
{
    if (!entry)
        return;
    entry->active = flag;
    // Switching a class off also clears spying on it and its members; switching it on does not
    // bring spying back.
    if (!flag && entry->isClassKind())
        setSpy(entry, 0);
}

void FedRep::setMode(int value)
{
    mode = value;
    for (SomEntry* entry : entries) {
        entry->published = mode == 0;
        entry->subscribed = mode == 1;
    }
}

void FedRep::filterEntries()
{
    // Category 0 keeps the object kinds, and any other category keeps the interaction kinds. The
    // test relies on a member kind being numbered one above its class kind.
    const int first = category == 0 ? SomEntry::kInteractionClass : SomEntry::kObjectClass;
    // Runs backwards, so a deletion does not move entries still to be checked.
    for (int i = entries.nbElem() - 1; i >= 0; --i)
        if (entries[i]->kind == first || entries[i]->kind == first + 1)
            entries.delElem(i, -1);
}

int FedRep::refreshEntries()
{
    filterEntries();
    for (SomEntry* entry : entries)
        entry->refreshActive();
    return 1;
}

void FedRep::dropTree()
{
    if (!tree)
        return;
    // Another holder keeps a shared tree.
    if (--tree->shareCount < 0) {
        tree->clear(kAnyType);
        delete tree;
    }
    tree = nullptr;
}

// Rebuilds the nested parameter tree from the flat entry list. Each entry becomes an item in the
// set named after its parent, and a set for a nested class hangs below that class's item. Since
// the old tree is dropped first, pointers into it do not survive an edit, and the result depends
// on parents standing before their children.
void FedRep::pool()
{
    dropTree();
    std::vector<CIntfcItem*> stack;  // the items made so far, the last on top
    CInterface* current = nullptr;
    CIntfcItem* last = nullptr;
    auto setNamed = [](UsrInterface* holder, const char* setName) {
        auto* set = new CInterface(setName);
        holder->add(set);
        return set;
    };
    // With exactly one entry under a system class, that class names the root and gets no item of
    // its own. Otherwise the root takes the first entry's parent name.
    const bool oneSystemClass = countSystemEntries() == 1;
    for (SomEntry* entry : entries) {
        if (!current) {
            const char* rootName = oneSystemClass ? entry->name : entry->parent;
            tree = new UsrInterface(this, rootName);
            current = setNamed(tree, rootName);
            if (oneSystemClass)
                continue;
        } else if (std::strcmp(entry->parent, current->className) != 0) {
            CIntfcItem* found = nullptr;
            // Searched from the top, so the latest item of that name wins. What was made after it
            // is dropped from the stack, as its branch is finished.
            for (size_t i = stack.size(); i-- > 0;)
                if (std::strcmp(stack[i]->name, entry->parent) == 0) {
                    found = stack[i];
                    stack.resize(i + 1);
                    break;
                }
            CIntfcItem* holder = found ? found : last;
            if (found && found->nested && found->nested->sets.nbElem()) {
                current = found->nested->sets[0];
            } else if (std::strcmp(entry->parent, tree->name) == 0 || !holder) {
                // With root Car, an entry under Car that follows Truck's members finds no item
                // called Car and returns to the root set here.
                current = tree->sets[0];
            } else if (holder->nested && holder->nested->sets.nbElem()) {
                current = holder->nested->sets[0];
            } else {
                delete holder->nested;
                holder->nested = new UsrInterface(nullptr, entry->parent);
                holder->nested->owningItem = holder;
                current = setNamed(holder->nested, entry->parent);
            }
        }
        last = current->findOrAddItem(entry->name, "");
        // The item carries its entry's id, narrowed to 16 bits.
        last->order = static_cast<int16_t>(entry->id);
        stack.push_back(last);
    }
}

// Returns the position plus one, so that 0 can mean not found; callers subtract one before
// indexing. A null parent name matches an entry under any parent.
int FedRep::findEntry(const char* entryName, const char* parentName, int entryKind) const
{
    for (int i = 0; entryName && i < entries.nbElem(); ++i) {
        const SomEntry* entry = entries[i];
        if (entry->kind == entryKind && std::strcmp(entry->name, entryName) == 0
            && (!parentName || entry->hasParent(parentName)))
            return i + 1;
    }
    return 0;
}

SomEntry* FedRep::findSameEntry(const SomEntry* entry) const
{
    const int at = entry ? findEntry(entry->name, entry->parent, entry->kind) : 0;
    return at ? entries[at - 1] : nullptr;
}

SomEntry* FedRep::parentEntry(const SomEntry* entry) const
{
    // Searches backwards for the nearest earlier entry of that name. An entry not in the list
    // gives a start of -2, so the loop does not run and the result is null.
    for (int i = indexOf(entry) - 1; i >= 0; --i)
        if (entry->hasParent(entries[i]->name))
            return entries[i];
    return nullptr;
}

SomEntry* FedRep::entryById(int entryId) const
{
    for (SomEntry* entry : entries)
        if (entry->id == entryId)
            return entry;
    return nullptr;
}

SomEntry* FedRep::entryByName(const char* text) const
{
    for (SomEntry* entry : entries)
        if (text && std::strcmp(entry->name, text) == 0)
            return entry;
    return nullptr;
}

int FedRep::countActiveClasses() const
{
    int count = 0;
    for (const SomEntry* entry : entries)
        count += entry->active && entry->isClassKind();
    return count;
}

int FedRep::countSystemEntries() const
{
    int count = 0;
    for (const SomEntry* entry : entries)
        count += isMomName(entry->parent) != 0;
    return count;
}

int FedRep::loadEntry(FILE* file, int version)
{
    auto entry = std::make_unique<SomEntry>(this);
    // A record that fails to load is freed on return and the list stays as it was. A loaded one is
    // appended in file order without a duplicate check or a rebuild of the tree.
    if (!entry->loadRecord(file, version, isPublisher()))
        return 0;
    entry->ownerName = name;
    entries.addElem(entry.release(), 0);
    return 1;
}
