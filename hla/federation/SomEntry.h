#pragma once

// One element of the object model that a federation item publishes or subscribes: an object
// class, an attribute, an interaction class or a parameter, with the user code the generated
// federate runs for it and its flags. A federation item keeps its entries in one list that
// reads as a tree: a class is followed by its members and then by its subclasses.

#include <cstdint>
#include <cstdio>

#include "database/CodeItem.h"
#include "database/Root.h"

class FedRep;

class SomEntry : public Root {
public:
    static constexpr int kType = 88;
    static constexpr int kTextSize = 512;

    enum Kind { kObjectClass, kAttribute, kInteractionClass, kParameter, kKinds };
    enum Section { kRegister, kDiscover, kCode, kRemove, kCall, kGui, kSections };

    explicit SomEntry(FedRep* owner);
    ~SomEntry() override = default;
    SomEntry(const SomEntry&) = delete;
    SomEntry& operator=(const SomEntry&) = delete;

    // Copies name, id, class path, parent, data type, flags, kind and the six sections.
    void copyFields(SomEntry* target) const;

    // The entry record: "%d\t%d\t%d\t%d\n" (id, kind, published, subscribed), four tokens
    // (name, class path, parent, data type), six code blocks, "%d\t%d\t%d\n" (automatic,
    // active, spy). < 0 when a write failed.
    int saveRecord(FILE* file);
    // Reads a record of that version; publisher clears the spy flag. 0, logged with the
    // place, when it breaks off.
    int loadRecord(FILE* file, int version, bool publisher);

    // Whether the parent is name, '.' and '_' counting as equal.
    bool hasParent(const char* text) const;
    // Whether text is one of the dot-separated components of the class path.
    bool pathHas(const char* text) const;
    // Without class path, whether text is the name; else pathHas.
    bool isClass(const char* text) const;
    bool isClassKind() const { return kind == kObjectClass || kind == kInteractionClass; }
    bool isMemberKind() const { return kind == kAttribute || kind == kParameter; }
    // Activates a member with Code or GUI text, a class with Discover, Code or Call text, and
    // deactivates a member without spy whose Code and GUI are empty.
    void refreshActive();

    FedRep* owner = nullptr;
    const char* ownerName = nullptr;  // the owner's name
    char classPath[kTextSize] = "";
    char parent[kTextSize] = "";
    char dataType[kTextSize] = "";
    int32_t published = 0;
    int32_t subscribed = 0;
    int32_t fixed = 1;  // not saved
    int32_t automatic = 1;
    int32_t active = 0;
    int32_t spy = 0;
    int32_t kind = kObjectClass;
    CodeItem code[kSections];
};

// The letter of the entry's generated handle names: 'p' when it is published, else 's'.
char hlaPubSubLetter(const SomEntry* entry);

// Whether text may stand as a name in generated code: [A-Za-z_][A-Za-z0-9_]*, dots allowed
// after the first character when dotted is set.
bool isCodeName(const char* text, bool dotted);
