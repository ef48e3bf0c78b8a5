#pragma once

#include <cstdint>
#include <cstdio>

#include "core/Array.h"
#include "database/BWin.h"
#include "database/CInterface.h"

class Root;

// A logic, knowledge or routine: the first of its parameter sets is the class named after it.
bool isCodeKind(int type);

// The parameter sets of one database object, one per C++ class, saved inside the object's
// file. The window part remembers the editor open on the sets.
class UsrInterface : public BWin {
public:
    static constexpr int kNameSize = 80;

    UsrInterface(Root* object, const char* name);
    ~UsrInterface() override;

    // A new set with the same object and name and copies of every class.
    UsrInterface* clone() const;
    // Deletes every class; mode kAnyType closes the editor window first.
    void clear(int mode);

    // Builds the classes from the code or the header of the object, by its type id.
    void build(Root* object);
    // Brings the classes in step with the object after a change of its name or bases.
    void update(Root* object);

    // The first class of that name; the first class for an empty or null name.
    CInterface* find(const char* className) const;
    // 1 when a class of the old name was found.
    int rename(const char* oldName, const char* newName);
    void add(CInterface* set);
    // readHeader of the class of that name, made when missing.
    int addFromHeader(const char* header, const char* className);
    void removeDuplicates();
    // The index-th item of the class, which becomes current; null when either is missing.
    CIntfcItem* pick(const char* className, int index);

    void clearValues();
    void reset();
    void commit();
    void revert();
    // "class: message" of the first class with a bad value (pool), or null.
    const char* errorText();
    CIntfcItem* findPath(const char* path);
    void rebuildAll();
    void takeDefaults(const UsrInterface* other);
    // Applies "name(value), name(value) ..." as defaults to every class.
    void applyDefaultText(const char* text);
    // Pool: the owning item's path and "::", "" for a top-level set.
    char* path() const;

    // Pass 59 to the sets, from the last to the first, with the owner and the accessor prefix;
    // other passes write nothing.
    void generate(FILE* out, int pass, Root* owner, const char* prefix);
    void save(FILE* file);
    // Replaces the classes by those of the record; 0 when it is broken (a class read in part
    // is dropped).
    int load(FILE* file, int version);

    int32_t pickCount = 0;
    int32_t shareCount = 0;             // run time: the holders besides the first
    int32_t updated = 0;                // run time: value groups taken from the simulation
    Root* object = nullptr;             // whose parameters these are; null for a nested set
    CIntfcItem* owningItem = nullptr;   // for a nested set
    CIntfcItem* current = nullptr;      // the item picked last
    char name[kNameSize] = "";
    DArray<CInterface> sets;

private:
    CInterface* classFor(const char* className);
};
