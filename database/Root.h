#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "database/BWin.h"

// What every database object is: an id, a type id and a name.
//
// Names are identifiers of at most 79 characters: blanks and punctuation are replaced on the
// way in, so that a record can write the name as one word on its own line.
class Root : public BWin {
public:
    static constexpr int kNameSize = 80;

    // A name of the program's own, an identifier that fits the field: stored as it is.
    struct FixedName {
        const char* text;
    };

    Root() = default;
    // The name is set when given and not empty; otherwise the kind's prefix becomes the name.
    Root(int type, const char* name);
    Root(int type, FixedName name);

    // Takes a fresh id from the unique-id source, stores and returns it.
    virtual int newId();
    // Closes the object's window.
    virtual void clear();
    // Copies the Root fields; the copy then has no window and id -1.
    virtual void copyTo(Root* other);
    virtual void copy(Root* other);
    // The record: the name line, then "%d\t%d\n" with id and type.
    virtual void save(FILE* file);
    // Reads the record; 0 when it is broken (logged).
    virtual int load(FILE* file, int version);
    // Sets the name; returns 1.
    virtual int rename(const char* text, int check);

    // Copies text, converted to an identifier when convert is set, into name, cut to 79
    // characters (a cut is logged); returns the name.
    char* copyName(const char* text, int convert);
    // Does nothing for null or the current name; otherwise copies the converted text.
    void setName(const char* text);
    // 1 when the name is not empty and holds none of ?*()^&.
    int isPlainName() const;

    // The kind's default-name prefix, "???" when it has none.
    const char* defaultPrefix() const;
    // The generated class of the kind for base (pool text); a task or group adds its name
    // scoped by scope. "" for a kind without a class.
    char* defName(const char* scope, const char* base) const;
    // 1 when the kind has a generated class of its own.
    int hasDefClass() const;

    int16_t destroying = 0;  // set while the object is destroyed
    int16_t mark = 0;        // scratch mark of marking passes over a list
    int32_t id = -1;
    int32_t type = 0;
    char name[kNameSize] = {};
    uint32_t user = 0;

    ~Root() override;
};

// A new name or a rename made a name (pool text): identifier characters (strToIdentChars),
// '\\' turned into '_' too, as '/' is, so that no name reads as a path when it names its own file.
char* toObjectName(const char* text);
// The name as a rename stores it: converted, then cut to the name field.
std::string storedObjectName(const char* text);
// The refusal of a name that its field cannot hold, null for one that fits.
const char* nameLengthRefusal(const char* text);

// The word a record writes where it names no object ("NULL"): no object may carry it.
inline constexpr const char* kNoneName = "NULL";
bool isNoneName(const char* text);

// The name order of database objects: unsigned bytes, case included; -1, 0 or 1.
int compareByName(const Root* a, const Root* b);
