#pragma once

// Not built yet: the federation item of the HLA manager, as far as its SOM entries reach it.
// The HLA subsystem replaces the rest.

#include <cstdint>
#include <cstdio>

#include "core/Array.h"
#include "database/CycleRate.h"
#include "database/UnbuiltObj.h"
#include "hla/SomEntry.h"

class EntRep;
class FedList;
class UsrInterface;
struct FomItem;

// An entity that uses a federation item.
struct EntUsedBy {
    int32_t entityId = 0;
    int32_t active = 1;  // not saved
    EntRep* entity = nullptr;
};

class FedRep final : public UnbuiltObj<FedRep>, public CycleRate {
public:
    static constexpr int kType = 53;
    static constexpr int kNameSize = 80;

    explicit FedRep(const char* name);
    ~FedRep() override;
    FedRep(const FedRep&) = delete;
    FedRep& operator=(const FedRep&) = delete;

    // 0 object class, 1 interaction (a new interaction's cycle period is 100000000).
    void setKind(int kind) { category = kind; }
    // The SOM entry of that object id inside the item: none.
    BaseObj* getSomEntry(int) { return nullptr; }

    // Adds the entry of a definition record (a class's missing user parent class first); null
    // when it is dropped: already held, or a member whose class the item does not hold.
    SomEntry* addEntry(const FomItem* item);
    // Adds a class with its members and subclasses from the current definitions; the position
    // in the definition list where the walk stopped, -1 for a member.
    int addEntryTree(const FomItem* item);
    // Deletes the entries of that name, parent and kind; of a class also its members and
    // subclasses that follow it.
    void removeEntry(const char* name, const char* parent, int kind);
    // 0 when the new name is taken under that parent and kind; else renames, a class's
    // following children taking the new name as parent, and answers 1.
    int renameEntry(const char* oldName, const char* parent, int kind, const char* newName);
    // Joins a class to its parent right before it: 0 done, -1 for a member, the position + 1
    // of the nearest earlier class of its kind when that one is not its parent.
    int mergeWithParent(SomEntry* entry);
    // Swap with the previous (next) entry of the same parent and kind; 1 when swapped.
    int moveEntryUp(SomEntry* entry);
    int moveEntryDown(SomEntry* entry);
    // The spy flag of the entry and of its members (not its subclasses).
    void setSpy(SomEntry* entry, int flag);
    // Clearing a class's flag clears its spies too.
    void setActive(SomEntry* entry, int flag);
    // 0 publisher, 1 subscriber: every entry's published and subscribed flags follow.
    void setMode(int value);
    // Drops the entries of the other category.
    void filterEntries();
    // The filter, then every entry's activation from its code; 1.
    int refreshEntries();
    // Rebuilds the parameter tree from the entries.
    void pool();

    // Position + 1 of the entry of that name, parent (any for null) and kind; 0 for none.
    int findEntry(const char* entryName, const char* parentName, int entryKind) const;
    SomEntry* findSameEntry(const SomEntry* entry) const;
    // The nearest earlier entry whose name the entry's parent is; null for none.
    SomEntry* parentEntry(const SomEntry* entry) const;
    SomEntry* entryById(int entryId) const;
    SomEntry* entryByName(const char* text) const;
    int countActiveClasses() const;
    // The entries whose parent is a system name.
    int countSystemEntries() const;

    // The default texts of the entries' empty code sections (pool texts).
    const char* defaultRegisterCode() const;
    const char* defaultDiscoverCode() const;
    const char* defaultRemoveCode() const;
    const char* defaultRuntimeCode(const SomEntry* entry) const;
    const char* defaultCallCode() const;
    const char* defaultGuiCode() const;

    // Reads one entry record of that version and appends the entry; 0 when it is broken (the
    // entry is dropped).
    int loadEntry(FILE* file, int version);
    // The next id of the manager's entry counter; -1 without manager.
    int nextEntryId();
    bool isPublisher() const { return mode == 0; }

    int32_t mode = 0;      // 0 publisher, 1 subscriber
    int32_t category = 0;  // 0 objects, 1 interactions
    char eventName[kNameSize] = "";
    char dataModelName[kNameSize] = "";
    int32_t allowRuntimeEntities = 0;
    FedList* manager = nullptr;
    DArray<SomEntry> entries{"FedRep::entries"};
    DArray<EntUsedBy> users{"FedRep::users"};
    UsrInterface* tree = nullptr;  // owned

private:
    SomEntry* addOne(const FomItem* item);
    int addMembers(const Array<FomItem>& list, int at);
    void removeMatching(const char* entryName, const char* parentName, int entryKind);
    int indexOf(const SomEntry* entry) const;
    void dropTree();
};
