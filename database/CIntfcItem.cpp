/*
 * Turns the annotation of one declared variable into a parameter item, then checks, stores and
 * looks up its value. parseDeclaration() names the item and hands it to parseAnnotation(), which
 * collects the keyword values in one pass and gives the type word to parseKind() and the interface
 * name to parseNested(). An item with an interface owns a nested UsrInterface, and commit, revert,
 * takeDefault, findPath, save and load carry on into it. Two links lead back up, owner from item
 * to set and owningItem from nested interface to item; insideSet() climbs both, so they have to be
 * set before anything below is parsed.
 */
#include "database/CIntfcItem.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "database/CodeItem.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "hla/som/HlaDef.h"
#include "model/entities/ModelList.h"

namespace {

// The number at the start of a text, as the C library's atof reads it, in the "C" form.
template <class T>
T leadingNumber(const char* text)
{
    std::string_view rest = trimBlanks(text);
    // std::from_chars accepts a minus sign but no plus, so "+5" would otherwise read as 0.
    if (!rest.empty() && rest.front() == '+')
        rest.remove_prefix(1);
    // Stays 0 when the text does not start with a number; what follows the number is ignored, so
    // "12 m" gives 12.
    T number{};
    std::from_chars(rest.data(), rest.data() + rest.size(), number);
    return number;
}

// Both bounds count as inside. The numbers are read as T: with long, "10.9" reads as 10 and so
// lies within 1 to 10, while with double it does not.
template <class T>
bool inRange(const char* value, const char* min, const char* max)
{
    T v = leadingNumber<T>(value);
    return leadingNumber<T>(min) <= v && v <= leadingNumber<T>(max);
}

bool listHolds(const char* list, const char* value)
{
    for (const std::string& entry : listEntryNames(list))
        if (strSame(entry.c_str(), value))
            return true;
    return false;
}

// Values that older databases stored for the platform status.
struct OldValue {
    const char* item;
    const char* old;
    const char* now;
};

// checkValue() checks the replacement again, so a new value must not lead back to an old one of
// the same item, or that recursion would not end. "Land" may be new for categ and old for type
// because the item name is compared too.
constexpr OldValue kPlatformStatus[] = {
    {"damage", "Not Damaged", "Fine"},
    {"categ", "Ground", "Land"},
    {"categ", "Air", "Wing"},
    {"type", "Platform", "Unknown"},
    {"type", "Land", "Unknown"},
};

// Null means that the value has no replacement, not that it is valid.
const char* upToDate(const char* item, const char* value)
{
    for (const OldValue& row : kPlatformStatus)
        if (std::strcmp(row.item, item) == 0 && strSame(row.old, value))
            return row.now;
    return nullptr;
}

// The first segment of a path and what follows the ':' run after it; null rest without ':'.
struct PathStep {
    std::string head;
    const char* rest;
};

// "pos::x" gives head "pos" and rest "x"; "pos:" gives an empty rest, which differs from the null
// rest of "pos". The rest points into the given path and lives only as long as that does.
PathStep splitPath(const char* path)
{
    const char* colon = std::strchr(path, ':');
    if (!colon)
        return {path, nullptr};
    const char* rest = colon;
    while (*rest == ':')
        ++rest;
    return {std::string(path, colon), rest};
}

// The keywords an item takes a value from, each with its '['.
enum Keyword { kSet, kDef, kLbl, kKey, kType, kMmx, kUnit, kHint, kList, kEnum, kIntf, kKeywords };

// Indexed by Keyword, so the order must be that of the enum. The '[' has to stay the last letter
// of each word, as endsAt() lines it up with the bracket found in the note.
constexpr std::string_view kKeywordWords[kKeywords] = {"SET[",  "DEF[",  "LBL[",  "KEY[",  "TYPE[", "MMX[",
                                                       "UNIT[", "HINT[", "LIST[", "ENUM[", "INTF["};

// The keywords' values in an annotation of one line, as annotationValue reads them: from a
// keyword's first occurrence to the next ']'. One pass over the '['s finds them all, as the
// first occurrence of a keyword is the first '[' it ends at.
class KeywordValues {
public:
    explicit KeywordValues(std::string_view note)
    {
        // Brackets inside a value are visited too, so a keyword written within another one's value
        // is found if it has not occurred before.
        for (std::size_t open = note.find('['); open != note.npos; open = note.find('[', open + 1))
            for (int k = 0; k < kKeywords; ++k)
                if (!found_[k] && endsAt(note, open, kKeywordWords[k])) {
                    const std::string_view rest = note.substr(open + 1);
                    found_[k] = true;
                    // Without a closing ']' the value runs to the end of the note. The values are
                    // views into the note, so its text must outlive this object.
                    values_[k] = rest.substr(0, rest.find(']'));
                }
    }

    // Tells "DEF[]" from a note without DEF, since both have an empty value.
    bool has(Keyword k) const { return found_[k]; }
    // "" when the keyword does not occur.
    std::string_view operator[](Keyword k) const { return values_[k]; }

private:
    // Whether the keyword stands in the note with its '[' at open; the letter before the '['
    // is compared first, as it rules out nearly every keyword.
    static bool endsAt(std::string_view note, std::size_t open, std::string_view word)
    {
        // The length test comes first: it keeps open - 1 and the substr start from going below the
        // beginning of the note. For "DEF[5]" open is 3 and the word has 4 letters, so the
        // comparison starts at 0.
        return open + 1 >= word.size() && note[open - 1] == word[word.size() - 2] &&
               note.substr(open + 1 - word.size(), word.size()) == word;
    }

    bool found_[kKeywords] = {};
    std::string_view values_[kKeywords];
};

// The annotation of a line up to the line's end (a CR or LF), from "//&&", else from "[!#"
// before that end; empty when the line has none. start: the line's annotationStart, which is
// that annotation unless it stands past the end.
std::string_view annotationOf(const char* line, const char* start)
{
    const char* end = strLineEnd(line);
    // A start past the line's end belongs to a later line; using it would give this variable the
    // annotation of another.
    if (start && start < end)
        return std::string_view(start, static_cast<std::size_t>(end - start));
    const std::string_view text(line, static_cast<std::size_t>(end - line));
    std::size_t at = text.find(kAnnotationMarker);
    if (at == text.npos)
        at = text.find(kTagMarker);
    return at == text.npos ? std::string_view() : text.substr(at);
}

// Takes off tabs only; blanks at the ends are part of the text and stay.
std::string_view tabsTrimmed(std::string_view text)
{
    while (!text.empty() && text.front() == '\t')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '\t')
        text.remove_suffix(1);
    return text;
}

struct TypeWord {
    std::string_view word;
    unsigned test;
};

constexpr TypeWord kTypeWords[] = {
    {"bool", CIntfcItem::kBoolType},     {"byte", CIntfcItem::kIntegerType},  {"short", CIntfcItem::kIntegerType},
    {"int", CIntfcItem::kIntegerType},   {"long", CIntfcItem::kIntegerType},  {"float", CIntfcItem::kRealType},
    {"double", CIntfcItem::kRealType},   {"char", CIntfcItem::kCharType},     {"char*", CIntfcItem::kCharPtrType},
    {"string", CIntfcItem::kStringType}, {"std::string", CIntfcItem::kStringType},
};

// The tests of the blank-separated words of the type.
unsigned wordTests(std::string_view type)
{
    unsigned tests = 0;
    // "unsigned int" passes the integer test through its second word. "char*" is a word of its own
    // and does not count as char, while "char *" with a blank does. Doubled blanks give empty
    // words, which match no row.
    for (;;) {
        const std::size_t blank = type.find(' ');
        const std::string_view each = type.substr(0, blank);
        for (const TypeWord& row : kTypeWords)
            if (each == row.word)
                tests |= row.test;
        if (blank == std::string_view::npos)
            return tests;
        type.remove_prefix(blank + 1);
    }
}

} // namespace

// "A=1, B" gives "A" and "B". There is one name per comma-separated entry, empty ones included, so
// a null or empty list yields a single empty name rather than none.
std::vector<std::string> listEntryNames(const char* list)
{
    std::vector<std::string> names;
    std::string_view rest = list ? list : "";
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        names.emplace_back(trimBlanks(std::string(entry.substr(0, entry.find('='))).c_str()));
        if (comma == std::string_view::npos)
            return names;
        rest.remove_prefix(comma + 1);
    }
}

// A path without ':' is returned whole, whatever the head; null means that the path starts with
// another head.
const char* pathBelow(const char* path, const char* head)
{
    PathStep step = splitPath(path);
    if (!step.rest)
        return path;
    return step.head == head ? step.rest : nullptr;
}

CIntfcItem::CIntfcItem()
{
    emptyTexts();
}

CIntfcItem::CIntfcItem(const char* itemName, const char* itemValue)
{
    emptyTexts();
    setField(name, itemName);
    setField(label, itemName);
    setField(value, itemValue);
}

// emptyTexts() is not needed here because every text field is set below; a new text field has to
// be added in both places. The copy still points to the owner of the source, so code that puts it
// into another set must change that.
CIntfcItem::CIntfcItem(const CIntfcItem& other)
    : parseCount(other.parseCount),
      pickCount(other.pickCount),
      kind(other.kind),
      noSetter(other.noSetter),
      userSetter(other.userSetter),
      display(other.display),
      list(strAlloc(other.list)),
      owner(other.owner)
{
    setField(name, other.name);
    setField(typeName, other.typeName);
    setField(hintText, other.hintText);
    setField(unit, other.unit);
    setField(enumeration, other.enumeration);
    setField(label, other.label);
    setField(value, other.value);
    setField(defaultValue, other.defaultValue);
    setField(setter, other.setter);
    setField(range, other.range);
    setField(committedValue, other.committedValue);
    if (other.nested) {
        nested = other.nested->clone();
        // The clone has to point to this item, or climbing from its parameters would end in the
        // item that was copied.
        nested->owningItem = this;
    }
}

CIntfcItem::~CIntfcItem()
{
    dropNested();
    std::free(list);
}

void CIntfcItem::emptyTexts()
{
    for (char* text : {name, typeName, hintText, unit, enumeration, label, value, defaultValue, setter, range,
                       committedValue})
        text[0] = '\0';
}

void CIntfcItem::dropNested()
{
    delete nested;
    nested = nullptr;
}

// Null for a declaration without a name; otherwise the caller owns the new item. Owner and name
// are set before the annotation is parsed, because warnings, the self-nesting check, the setter
// name and the label are worked out from them.
CIntfcItem* CIntfcItem::parseDeclaration(const char* line, const Declaration& declared, CInterface* set)
{
    if (!declared.name[0])
        return nullptr;
    auto* item = new CIntfcItem();
    item->owner = set;
    setField(item->name, declared.name);
    item->parseAnnotation(line, declared, true);
    item->pickCount = 0;
    return item;
}

// Also run again on an existing item: fields such as unit, range and hint are replaced or emptied,
// but value is not touched, so what was entered survives a changed annotation.
void CIntfcItem::parseAnnotation(const char* line, const Declaration& declared, bool deep)
{
    const std::string_view note = annotationOf(line, declared.annotation);
    const KeywordValues values(note);
    // Every flag word holds an 'S', so a note without one holds none of them.
    const bool mayHoldFlags = note.find('S') != note.npos;
    auto has = [note, mayHoldFlags](std::string_view word) { return mayHoldFlags && note.find(word) != note.npos; };

    setField(typeName, declared.typeName);
    setField(setter, values[kSet]);
    if (!setter[0] && !noSetter)
        setCamelName(setter, "set", name);
    noSetter = has("NOSET");
    userSetter = has("USRSET") || has("USERSET");
    display = has("DSPL") || has("DISPLAY");
    setField(defaultValue, tabsTrimmed(values[kDef]));

    if (!values[kLbl].empty())
        setField(label, values[kLbl]);
    // KEY wins over LBL when both are given. With neither, a label from before stays, and only an
    // empty one is made from the name.
    if (!values[kKey].empty())
        setField(label, values[kKey]);
    if (!label[0])
        setPrettyName(label, name);

    parseKind(values[kType]);
    setField(range, values[kMmx]);
    setField(unit, values[kUnit]);
    setField(hintText, values[kHint]);
    std::free(list);
    list = values[kList].empty() ? nullptr : strAlloc(std::string(values[kList]).c_str());
    setField(enumeration, values[kEnum]);

    parseNested(values[kIntf], values.has(kDef) ? std::optional(values[kDef]) : std::nullopt, deep);
    ++parseCount;
}

// No TYPE word means kind 0 without a warning. An unknown word also warns but leaves the negative
// kind in place, so users of kind must expect values below 0.
void CIntfcItem::parseKind(std::string_view word)
{
    if (word.empty()) {
        kind = 0;
        return;
    }
    const char* lowered = strLower(std::string(word).c_str());
    kind = annotationKind(lowered);
    if (kind < 0) {
        TWarningDlg::ShowWarning(warningTitle(),
                                 poolPrintf("%s: TYPE[%s] not defined (or misspelled)", name, lowered), 1);
    }
}

// Takes the most specific name at hand: the model object's, then the class name of the set, then a
// fixed word for an item without a set.
const char* CIntfcItem::warningTitle() const
{
    if (owner && owner->owner && owner->owner->object)
        return owner->owner->object->name;
    if (owner)
        return owner->className;
    return "Error";
}

// A nested interface of the same name is kept and built again; one of another name, or one whose
// INTF is gone, is deleted first. That happens even when not deep, but only a deep parse creates
// or fills an interface.
void CIntfcItem::parseNested(std::string_view interfaceText, std::optional<std::string_view> defaultText, bool deep)
{
    char interfaceName[UsrInterface::kNameSize];
    setField(interfaceName, interfaceText);
    if (nested && std::strcmp(nested->name, interfaceName) != 0)
        dropNested();
    if (!interfaceName[0] || !deep)
        return;
    // Has to come before the interface is created and filled: a class with a parameter of its own
    // class would otherwise nest without end.
    if (insideSet(interfaceName)) {
        dropNested();
        TWarningDlg::ShowWarning("Interface Error",
                                 poolPrintf("%s: Interface [%s] holds itself!\n", name, interfaceName), 1);
        return;
    }
    if (!nested) {
        nested = new UsrInterface(nullptr, interfaceName);
        nested->owningItem = this;
    }
    BaseObj* model = currentModels ? currentModels->find(kAnyType, interfaceName) : nullptr;
    if (model) {
        nested->build(model);
        // An empty "DEF[]" is applied as well; only a missing DEF leaves the defaults that the
        // model gave.
        if (defaultText)
            nested->applyDefaultText(std::string(*defaultText).c_str());
    } else if (!nested->addFromHeader(interfaceName, typeName)) {
        TWarningDlg::ShowWarning("Interface Error",
                                 poolPrintf("%s: Cannot find Interface [%s]!\n", name, interfaceName), 1);
    }
}

// Goes from the item to its set, to the interface holding the set, to the item owning that
// interface, and so on up. For an item of "Gun" nested in an item of "Tank", both names are found,
// the second one a level higher. Class and interface names are both compared, as either can be
// what INTF names.
bool CIntfcItem::insideSet(const char* interfaceName) const
{
    for (const CIntfcItem* item = this; item && item->owner;) {
        const UsrInterface* sets = item->owner->owner;
        if (std::strcmp(item->owner->className, interfaceName) == 0 || (sets && std::strcmp(sets->name, interfaceName) == 0))
            return true;
        item = sets ? sets->owningItem : nullptr;
    }
    return false;
}

void CIntfcItem::setValue(const char* text)
{
    const char* trimmed = trimTabs(text);
    if (std::strcmp(trimmed, value) != 0)
        setField(value, trimmed);
}

void CIntfcItem::setDefault(const char* text)
{
    setField(defaultValue, tabsTrimmed(text ? text : ""));
}

// Returns null when the value is accepted, else a message. The text must be a writable buffer of
// the given size, since an outdated value is replaced in place. An empty value passes, and a list
// takes precedence over the range.
const char* CIntfcItem::checkValue(char* text, int size)
{
    const char* given = trimTabs(text);
    if (!*given)
        return nullptr;
    if (!list) {
        if (!range[0])
            return nullptr;
        // Splits at the last comma: "0,100" gives 0 and 100.
        const char* comma = std::strrchr(range, ',');
        const char* min = comma ? strGetNCopy(range, static_cast<int>(comma - range)) : range;
        const char* max = comma ? comma + 1 : "";
        bool inside = true;
        // The whole type name is compared, so "unsigned int" or a type that is no number gets no
        // range check and passes.
        if (strSame(typeName, "short") || strSame(typeName, "int") || strSame(typeName, "long"))
            inside = inRange<long>(given, min, max);
        else if (strSame(typeName, "float") || strSame(typeName, "double"))
            inside = inRange<double>(given, min, max);
        if (inside)
            return nullptr;
        return poolPrintf("%s(%s) is outbound [%s]", label, given, range);
    }
    if (listHolds(list, given))
        return nullptr;
    if (owner && std::strcmp(owner->className, "PtfStatus") == 0) {
        if (const char* now = upToDate(name, given)) {
            // Overwrites what given points into, so the second call reads the text afresh. It also
            // makes sure that the list holds the new value before it is accepted.
            std::snprintf(text, static_cast<size_t>(size), "%s", now);
            return checkValue(text, size);
        }
    }
    if (std::strlen(list) < 101)
        return poolPrintf("%s: %s not in [%s]", label, given, list);
    return poolPrintf("%s: %s not in %s", label, given, typeName);
}

// A nested item shows the summary of its first set instead of its own value, and "" while it has
// no set.
const char* CIntfcItem::valueText() const
{
    if (!nested)
        return value;
    CInterface* first = subInterface();
    return first ? first->valuesText() : "";
}

char* CIntfcItem::defaultText() const
{
    return poolPrintf("default= %s %s {%s} [%s]", typeName, unit, defaultValue, range);
}

char* CIntfcItem::hint() const
{
    return poolPrintf("%s default= %s", hintText, defaultValue);
}

void CIntfcItem::commit()
{
    setField(committedValue, value);
    if (nested)
        nested->commit();
}

void CIntfcItem::revert()
{
    setField(value, committedValue);
    if (nested)
        nested->revert();
}

// What is in force at the other item becomes the default here: with value "7" and default "5" it
// is "7", and "5" only if the value is empty. The value of this item stays. Nested items are
// matched further down, and nothing changes if the other one has no nested interface.
void CIntfcItem::takeDefault(const CIntfcItem* other)
{
    if (nested) {
        if (other->nested)
            nested->takeDefaults(other->nested);
        return;
    }
    setField(defaultValue, other->value[0] ? other->value : other->defaultValue);
}

int CIntfcItem::ensureLabel()
{
    // The label a parse gives an item without LBL[ or KEY[, whichever comes first.
    if (!label[0])
        setPrettyName(label, name);
    return 1;
}

char* CIntfcItem::path() const
{
    return owner ? strAdd3(owner->fullName(), "::", name) : strGetCopy(name);
}

CInterface* CIntfcItem::subInterface() const
{
    return nested && nested->sets.nbElem() > 0 ? nested->sets[0] : nullptr;
}

// The first segment must be this item's own name. "pos" and "pos::" give the item itself, "pos::x"
// is looked up in the nested interface, and null comes back when there is none.
CIntfcItem* CIntfcItem::findPath(const char* itemPath)
{
    PathStep step = splitPath(itemPath);
    if (step.head != name)
        return nullptr;
    if (!step.rest || !*step.rest)
        return this;
    return nested ? nested->findPath(step.rest) : nullptr;
}

// Each branch writes exactly two strings after the name, because load() reads them by position.
// Label, type, range and list are not in the record; they come from the annotation.
void CIntfcItem::save(FILE* file) const
{
    saveString(file, name);
    if (runtimeCopy && nested) {
        saveString(file, value);
        // In a runtime copy the values of a nested item lie in its own interface, so no default is
        // written here.
        saveString(file, "");
    } else if (runtimeCopy && !value[0] && owner && owner->applyDefaults) {
        // The default goes into the value's place too, so a reader of the runtime copy finds the
        // value to use without knowing about defaults.
        saveString(file, defaultValue);
        saveString(file, defaultValue);
    } else {
        saveString(file, value);
        saveString(file, defaultValue);
    }
    saveNumbers(file, kind, nested ? 1 : 0);
    if (nested)
        nested->save(file);
}

// Reads in the order save() writes. Older records end sooner: a field that the version lacks is
// not read, as that would take bytes of the next record. The texts are replaced before the numbers
// are checked, so a broken record leaves the item partly changed.
int CIntfcItem::load(FILE* file, int version)
{
    setField(name, loadString(file));
    setField(value, loadString(file));
    if (version >= kVersionParamDefault)
        setField(defaultValue, loadString(file));
    if (version < kVersionParamNested)
        return 1;
    int hasNested = 0;
    if (version >= kVersionParamKind) {
        if (loadNumbers(file, kind, hasNested) != 2)
            return recordBroken(name, "the kind and the nested flag");
    } else {
        kind = 0;
        if (loadNumbers(file, hasNested) != 1)
            return recordBroken(name, "the nested flag");
    }
    // The old interface goes only once the flag has been read, and also when the record has none,
    // so nothing of it mixes with the loaded one.
    dropNested();
    if (!hasNested)
        return 1;
    nested = new UsrInterface(nullptr, "");
    nested->owningItem = this;
    return nested->load(file, version);
}

unsigned CIntfcItem::typeTests() const
{
    // The C++ type of an HLA type name adds its own words; most names map to themselves.
    const char* cppType = HlaDef::cppTypeOf(currentHlaDef, typeName);
    const unsigned own = wordTests(typeName);
    // Compares addresses, not letters: a name that maps to itself comes back as the same pointer
    // and needs no second pass. The tests of both types are joined, so one item can pass several
    // of the checks below.
    return cppType && cppType != typeName ? own | wordTests(cppType) : own;
}

bool CIntfcItem::isBool() const { return typeTests() & kBoolType; }
bool CIntfcItem::isInteger() const { return typeTests() & kIntegerType; }
bool CIntfcItem::isReal() const { return typeTests() & kRealType; }
bool CIntfcItem::isChar() const { return typeTests() & kCharType; }
bool CIntfcItem::isCharPtr() const { return typeTests() & kCharPtrType; }
bool CIntfcItem::isString() const { return typeTests() & kStringType; }
// Looks at the type name as written, not at the C++ type that an HLA name stands for.
bool CIntfcItem::isPointer() const { return strLastChar(typeName) == '*'; }
