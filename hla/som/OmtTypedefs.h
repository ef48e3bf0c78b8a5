#pragma once

// The data types of the object model as C declarations: typedefs, enums, structs, structs with
// a union, arrays and pointers. The federate glue writes every type of the model (pass 92), the
// data models made from the model the marked ones.

#include <cstdio>
#include <string>
#include <vector>

#include "core/Array.h"

class OmtArray;
class OmtBasic;
class OmtComplex;
class OmtDef;
class OmtEnum;
class OmtRep;
class OmtSimple;
class OmtVariant;
struct TypeItem;

inline constexpr const char* kTypedefSeparator = "//====================\n";

// One of the C++ types hlaTypeToCpp answers ("unsigned short", "std::string" ...), as it is:
// one that cppTypeToHla maps back, or basic C type words in lower case ("unsigned char").
bool isHlaCppType(const char* text);

// A typedef written: the C++ type and the declared name.
struct TypePair {
    std::string cppType;
    std::string name;
    bool operator==(const TypePair&) const = default;
};

// The text builders and what they keep from one text to the next: the basic and simple pairs
// already written, the number of the last enumeration, and the first name met that is no C
// identifier, after which every builder answers "".
class OmtTypedefs {
public:
    // Each generation pass and each conversion starts here: the model whose items the texts
    // look up, no pairs, no error.
    void start(OmtDef* model);

    // "typedef <C++ type> <name>;\n", or "" for a pair already written, a C++ type that is the
    // name (in any case) and a name that is a basic C type.
    std::string basicTypedef(OmtBasic* item);
    // The same with the C++ type of the representation.
    std::string simpleTypedef(OmtSimple* item);
    // The separator, the typedefs of the marked items and two line ends.
    std::string simpleTypedefs(const KArray<OmtRep>& items);
    // The enum whose enumerators are named "e<number>_<name>" with safe naming.
    std::string enumTypedef(OmtEnum* item, int number);
    // The enums of the marked items, numbered from 1, and two line ends.
    std::string enumTypedefs(const KArray<OmtRep>& items);
    std::string structTypedef(OmtComplex* item);
    // The struct of the discriminant and a union of the alternatives.
    std::string variantTypedef(OmtVariant* item);
    // Moves each record in front of the records whose fields use it (at most N x N passes over
    // the N records, shown as "Consistency Check..."), then the structs of the marked records
    // and two line ends.
    std::string recordTypedefs(KArray<OmtRep>& items);
    // "typedef <element>* <name>;\n" for a dynamic array, "typedef <element> <name>[n];\n" for
    // n of at least 2; the element named as an item of the model as it is, else as its C++ type.
    std::string arrayTypedef(OmtArray* item);
    // The typedefs of the marked arrays and two line ends.
    std::string arrayTypedefs(const KArray<OmtRep>& items);
    // Every data type of the model, marked or not: the basic typedefs, the simple ones (each
    // pair list emptied after its typedefs), then the enums, structs and arrays, the types
    // used by others first (the levels of OmtDef::sortByDepth, whose walks go through
    // currentOmtDef).
    std::string declarations(OmtDef* model);

    // The message naming the item with a name that is no C identifier; empty while none was.
    const std::string& error() const { return error_; }

    std::vector<TypePair> basicPairs;
    std::vector<TypePair> simplePairs;
    int enumCount = 0;

private:
    std::string typedefOf(std::vector<TypePair>& pairs, const OmtRep* item, const char* cppType);
    // The member line of a field with the indent, or "" after an error.
    std::string fieldLine(const OmtRep* item, const TypeItem* field, const char* indent);
    // Whether the name may be written: an identifier, or a type where asType; else the error
    // names the item.
    bool writable(const OmtRep* item, const std::string& name, bool asType);
    bool writable(const OmtRep* item, const char* name, bool asType) { return writable(item, std::string(name), asType); }

    OmtDef* model_ = nullptr;
    std::string error_;
};

// The builders of the program.
extern OmtTypedefs omtTypedefs;

// Pass 92 writes the declarations of the model and answers 1; with a name that is no C
// identifier it writes nothing, shows the error and answers 0. Other passes write nothing.
int omtGenerate(OmtDef* model, FILE* out, int pass);
