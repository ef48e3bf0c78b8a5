#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RecordPool.h"

class CInterface;
class UsrInterface;
struct Declaration;

// The part of a path of items below the head: what follows "head:" (and the rest of the ':'
// run), the whole path when it holds no ':', null when it starts with another head.
const char* pathBelow(const char* path, const char* head);

// The names of the entries of a LIST text, as its pick list offers them and its check takes
// them: split at ',', each cut before its first '=', blanks and tabs around it removed.
std::vector<std::string> listEntryNames(const char* list);

// One annotated variable of a parameter set: what its annotation says (kind, label, range,
// list, setter ...) and the value the user gave it. Its blocks are pooled: an item is too large
// for the heap's fast bins, and generation parses a set and drops it again for every class.
class CIntfcItem : public PooledRecord<CIntfcItem> {
public:
    static constexpr int kNameSize = 80;
    static constexpr int kHintSize = 200;
    static constexpr int kUnitSize = 32;
    static constexpr int kEnumSize = 512;
    static constexpr int kValueSize = 128;
    static constexpr int kSetterSize = 512;
    static constexpr int kRangeSize = 80;

    // Every text empty.
    CIntfcItem();
    // Name and label take the name.
    CIntfcItem(const char* name, const char* value);
    // Every field but the order, with its own list and a clone of the nested set.
    CIntfcItem(const CIntfcItem& other);
    CIntfcItem& operator=(const CIntfcItem&) = delete;
    ~CIntfcItem();

    // A new item from an annotation line of the set (which gives the warnings their title),
    // declared as the line's declaration says.
    static CIntfcItem* parseDeclaration(const char* line, const Declaration& declared, CInterface* set);
    // Fills the fields from the annotation of the line, declared as the line's declaration says;
    // deep builds the nested set of INTF[.
    void parseAnnotation(const char* line, const Declaration& declared, bool deep);

    // Tabs trimmed at both ends; an equal text is ignored.
    void setValue(const char* text);
    // Tabs trimmed at both ends.
    void setDefault(const char* text);
    // Null when text (a buffer of size bytes) is an acceptable value, else the message (pool).
    // Old stored values of the class "PtfStatus" are brought up to date in the buffer.
    const char* checkValue(char* text, int size);
    // The summary of the nested set, else the value.
    const char* valueText() const;
    // Pool texts.
    char* defaultText() const;
    char* hint() const;

    void commit();
    void revert();
    // From the other item: its nested defaults, else its value when set, else its default.
    void takeDefault(const CIntfcItem* other);
    // An empty label becomes the prettified name; 1.
    int ensureLabel();

    // Pool: the set's full name, "::", the name.
    char* path() const;
    // The first class of the nested set, or null.
    CInterface* subInterface() const;
    CIntfcItem* findPath(const char* path);

    void save(FILE* file) const;
    // 0 when the record is broken.
    int load(FILE* file, int version);

    // The type-name tests but isPointer, each a bit, all made in one pass over the type's words.
    enum TypeTest : unsigned {
        kBoolType = 1u << 0,
        kIntegerType = 1u << 1,
        kRealType = 1u << 2,
        kCharType = 1u << 3,
        kCharPtrType = 1u << 4,
        kStringType = 1u << 5,
    };
    // The bits of the tests that hold.
    unsigned typeTests() const;
    // Type-name tests, through the HLA data types where the name is one.
    bool isBool() const;
    bool isInteger() const;
    bool isReal() const;
    bool isChar() const;
    bool isCharPtr() const;
    bool isString() const;
    bool isPointer() const;

    int16_t order = -1;       // place among the annotation lines of the parsed text, from 1
    uint16_t parseCount = 1;  // parses since the last reset
    uint16_t pickCount = 0;
    int32_t kind = 0;         // from TYPE[; -1 for an unknown word
    uint16_t noSetter = 0;
    uint16_t userSetter = 0;
    uint16_t display = 0;
    char* list = nullptr;     // LIST[ text, owned; null when none
    // The texts: nothing reads a field past its NUL, so the bytes behind it stay unset.
    char name[kNameSize];
    char typeName[kNameSize];
    char hintText[kHintSize];
    char unit[kUnitSize];
    char enumeration[kEnumSize];
    char label[kNameSize];
    char value[kValueSize];
    char defaultValue[kValueSize];
    char setter[kSetterSize];
    char range[kRangeSize];
    CInterface* owner = nullptr;
    UsrInterface* nested = nullptr;  // owned parameter set of INTF[
    char committedValue[kValueSize];

private:
    const char* warningTitle() const;
    void emptyTexts();
    void parseKind(std::string_view word);
    // defaultText: the DEF[ value, none without the keyword.
    void parseNested(std::string_view interfaceText, std::optional<std::string_view> defaultText, bool deep);
    // Whether the item lies inside the set of that name, its own or one it is nested in.
    bool insideSet(const char* interfaceName) const;
    void dropNested();
};
