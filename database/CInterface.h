#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Array.h"
#include "database/CIntfcItem.h"

class BaseObj;
class Root;
class UsrInterface;

// The parameters of one C++ class: its annotated variables in annotation order.
class CInterface {
public:
    static constexpr int kNameSize = 80;
    static constexpr int kSummarySize = 50;
    // The room of the first item block: a set holds a few items, and the heap hands a block
    // this small out again at once.
    static constexpr int kFirstItems = 4;

    explicit CInterface(const char* className);
    // Every field, with copies of the items owned by the copy; pick count 0.
    CInterface(const CInterface& other);
    CInterface& operator=(const CInterface&) = delete;
    ~CInterface() = default;

    // Parses the header of that name from the include folder of the runtime root or of the
    // installation; 1 when one was found, 0 (the set unchanged) otherwise.
    int readHeader(const char* header);
    // Builds the items from the annotations of a header or code text. Items are matched by
    // name, so their values stay; items whose annotation is gone are deleted. definer: the
    // model item that defines the class, when the caller knows it.
    void parse(const char* text, BaseObj* definer = nullptr);

    // Null past the end.
    CIntfcItem* item(int index) const;
    CIntfcItem* findItem(const char* name) const;
    void addItem(CIntfcItem* item);
    CIntfcItem* findOrAddItem(const char* name, const char* value);
    // 1 when the item exists.
    int setValue(const char* name, const char* text);
    // 1 when the item exists; otherwise warns and returns 0.
    int setDefault(const char* name, const char* text);
    // Empties the values, at every depth unless not deep; the defaults stay.
    void clearValues(bool deep = true);
    // Pick counts to 0.
    void reset();
    // The first message of the items' value checks, or null.
    const char* firstError();
    void commit();
    void revert();
    void ensureLabels();
    // Rebuilds and returns the summary.
    const char* valuesText();
    // Pool: the owner's path and the class name.
    char* fullName() const;
    // Takes the defaults of the model item that defines the class: the definer, else the item
    // of the owner's or the class's name.
    void rebuild(BaseObj* definer = nullptr);
    // Every item takes the default of the same-named item of other.
    void takeDefaults(const CInterface* other);
    CIntfcItem* findPath(const char* path);

    void save(FILE* file);
    // 0 when the record is broken.
    int load(FILE* file, int version);

    // The parameter code of the set in the generated class of owner: setter declarations (57),
    // inline setters (58) and the bodies of setDefault() (77), setUserData() (60) and update()
    // (75); other passes write nothing. The accessor prefix is not used.
    void generate(FILE* out, int pass, const Root* owner, const char* prefix) const;
    // Passes 77, 60 and 75 one after the other, the owner's class names worked out once.
    void generateMethods(FILE* out, const Root* owner) const;
    // The engine's base class of the owner's kind ("Qx_Logic" ...; "???" for another kind).
    static const char* ownerBaseClass(const Root* owner);
    // The name update() reports under: the qualifier without its kind for logics, knowledge
    // and routines, else the qualifier.
    static const char* updateName(const Root* owner, const char* qualifier);
    // The text with a double quote added at each end that has none (pool).
    static const char* quote(const char* text);

    int32_t pickCount = 0;
    int32_t applyDefaults = 1;    // the runtime copy writes defaults for empty values
    UsrInterface* owner = nullptr;
    char summary[kSummarySize] = "";
    char className[kNameSize] = "";  // empty when none is given
    DArray<CIntfcItem> items;

private:
    // annotation: where the line's annotationStart stands.
    CIntfcItem* parseLine(const char* line, const char* annotation);
    void applyClassSetting(const char* annotation);
};

// Whether a header name stays inside the include folder: relative, without a ".." folder.
bool isIncludeName(const char* header);
// "<runtime folder>/include/<header>" of the preferences, as the name stands; "" for a name that
// would leave the include folder or without a runtime folder.
std::string includeHeaderPath(const char* header);
