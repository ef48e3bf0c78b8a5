// The interface-code writer: from a parameter set, the setters of the owner's generated class
// and the bodies of its setDefault(), setUserData(UsrInterface*) and update(char*).

#include <string>
#include <vector>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "database/CInterface.h"
#include "database/Root.h"
#include "model/entities/DModRep.h"

namespace {

// These numbers are compared with Root::type. They decide the class name, the base class and the
// name used for updates, so they have to agree with the types the owners carry.
constexpr int kComponentType = 18;
constexpr int kDataModelType = 40;
constexpr int kLogicType = 1;
constexpr int kKnowledgeType = 28;
constexpr int kRoutineType = 92;
constexpr int kSimulinkType = 105;
constexpr int kGlStudioType = 106;
// Editor types of TYPE[...] that change the code.
constexpr int kStringEditor = 17;
// An item of this kind gets no generated setter and is left out of setUserData and update.
// setDefault sets it to NULL.
constexpr int kNullEditor = 19;

// The type tests in the order the writer takes the first that holds.
enum class ParamType { Boolean, Integer, Floating, CString, String, Character, Pointer, Other };

// typeTests() returns a bit mask and several bits may be set, so the order of the tests decides.
// With both the Boolean and the integer bit the result is Boolean. The pointer test comes late, so
// a character pointer is a CString and not a Pointer.
ParamType paramType(const CIntfcItem& item)
{
    const unsigned tests = item.typeTests();
    if (tests & CIntfcItem::kBoolType)
        return ParamType::Boolean;
    if (tests & CIntfcItem::kIntegerType)
        return ParamType::Integer;
    if (tests & CIntfcItem::kRealType)
        return ParamType::Floating;
    if (tests & CIntfcItem::kCharPtrType)
        return ParamType::CString;
    if (tests & CIntfcItem::kStringType)
        return ParamType::String;
    if (tests & CIntfcItem::kCharType)
        return ParamType::Character;
    if (item.isPointer())
        return ParamType::Pointer;
    return ParamType::Other;
}

bool isNullItem(const CIntfcItem& item)
{
    return item.kind == kNullEditor;
}

// Tells whether generated code goes through the setter or assigns the member. An item with a
// setter written by the user counts here too: it is called, but declaresSetter keeps it from being
// generated. The setter text has to be non-null, since its first character is read.
bool usesSetter(const CIntfcItem& item)
{
    return !item.noSetter && item.setter[0];
}

// Whether the class declares and defines the item's setter.
bool declaresSetter(const CIntfcItem& item)
{
    return !isNullItem(item) && usesSetter(item) && !item.userSetter;
}

bool isModelKind(const Root* owner)
{
    return owner->type == kComponentType || owner->type == kDataModelType;
}

// K: the generated class of the owner.
const char* classQualifier(const Root* owner)
{
    // Models use their plain name. For the other owners a stem Pilot and a prefix Lgk give
    // Pilot_Lgk, the form that updateName later cuts.
    if (isModelKind(owner))
        return identName(owner->name);
    return strAdd3(identStemName(owner->name), "_", owner->defaultPrefix());
}

// P: the base class of a component or data model; "" for the other owners.
const char* parentClass(const Root* owner)
{
    if (!isModelKind(owner))
        return "";
    // The type number alone does not prove the object is a DModRep, so the cast is checked. An
    // owner without a parent gives an empty text, never null, and the writers test its first
    // character.
    const auto* model = dynamic_cast<const DModRep*>(owner);
    return model && model->parent ? identName(model->parent->name) : "";
}

// An entry of a value list: its value V and its label L.
struct ListEntry {
    std::string value;
    std::string label;
};

// Splits at every comma, so neither a value nor a label can contain one. "Red=1, Green=2" gives
// value 1 with label Red and value 2 with label Green. An entry without "=" serves as both.
std::vector<ListEntry> listEntries(const char* list)
{
    std::vector<ListEntry> entries;
    std::string all = list ? list : "";
    // The test is <= so that the empty piece after a last comma is still an entry. "a," gives two
    // entries, and a null or empty list gives one empty entry.
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        std::string entry = all.substr(start, end - start);
        // Only the blanks before an entry are dropped here. Labels are trimmed on both sides, but
        // blanks after "=" stay in the value.
        const size_t first = entry.find_first_not_of(" \t");
        entry.erase(0, first == std::string::npos ? entry.size() : first);
        // The first "=" splits, so "a=b=c" has the label a and the value b=c.
        const size_t equal = entry.find('=');
        if (equal == std::string::npos)
            entries.push_back({entry, trimBlanks(entry.c_str())});
        else
            entries.push_back({entry.substr(equal + 1), trimBlanks(entry.substr(0, equal).c_str())});
        start = end + 1;
    }
    return entries;
}

// The same character is written on both sides of a value. A string value becomes a literal such as
// "on", and any other value just gets blanks around it, as in (int) 2 .
char quoteOf(const CIntfcItem& item)
{
    return item.kind == kStringEditor ? '"' : ' ';
}

// Pass 57: the setter declarations inside the class.
void writeSetterDeclarations(FILE* out, const CInterface& set)
{
    for (const CIntfcItem* item : set.items) {
        if (!declaresSetter(*item))
            continue;
        // Character pointers and plain values are passed by value, nested objects by reference.
        // writeInlineSetters has to choose the same parameter types, or its definitions would not
        // match these declarations.
        if (item->isCharPtr())
            genf(out, "     void %s(char*);\n", item->setter);
        else if (!item->nested || item->isPointer())
            genf(out, "     void %s(%s);\n", item->setter, item->typeName);
        else
            genf(out, "     void %s(%s&);\n", item->setter, item->typeName);
    }
}

// Pass 58: the inline setters after the class.
void writeInlineSetters(FILE* out, const CInterface& set, const Root* owner, const char* cls)
{
    if (owner->type != kRoutineType)
        genText(out, "//*******************************\n");
    for (const CIntfcItem* item : set.items) {
        if (!declaresSetter(*item))
            continue;
        const char* name = item->name;
        // The character pointer test comes first because such an item needs its text copied, not
        // its pointer assigned. The nested pointer form below copies the object, so both the
        // member and the argument have to point to one.
        if (item->isCharPtr())
            genf(out, "inline void %s::%s(char* _data) { qx_strcpy(%s, _data); }\n", cls, item->setter, name);
        else if (!item->nested)
            genf(out, "inline void %s::%s(%s _data) { %s = _data; }\n", cls, item->setter, item->typeName, name);
        else if (item->isPointer())
            genf(out, "inline void %s::%s(%s _data) { *%s = *_data; }\n", cls, item->setter, item->typeName, name);
        else
            genf(out, "inline void %s::%s(%s& _data) { %s = _data; }\n", cls, item->setter, item->typeName, name);
    }
}

// The setDefault() line of an item's default that is listed: the last entry whose value or
// label is the default; nothing when none is.
void writeListedDefault(FILE* out, const CIntfcItem& item)
{
    // match points into entries, so the vector has to stay alive and unchanged until the line is
    // written.
    const ListEntry* match = nullptr;
    std::vector<ListEntry> entries = listEntries(item.list);
    for (const ListEntry& entry : entries)
        if (entry.value == item.defaultValue || entry.label == item.defaultValue)
            match = &entry;
    if (!match)
        return;
    const char q = quoteOf(item);
    // With the list "Red=1,Green=2", a default of Green or of 2 gives the value 2, so an int
    // member color without a setter gets "color = (int) 2 ;".
    if (usesSetter(item))
        genf(out, "   %s((%s)%c%s%c); \n", item.setter, item.typeName, q, match->value.c_str(), q);
    else
        genf(out, "   %s = (%s)%c%s%c;\n", item.name, item.typeName, q, match->value.c_str(), q);
}

// Called for items that are not nested and have a default text. Numbers, Booleans and characters
// are pasted as C++ expressions, so the default has to be valid code in the owner's class; text
// types are quoted instead.
void writeDefault(FILE* out, const CIntfcItem& item)
{
    const char* name = item.name;
    const char* setter = item.setter;
    const bool withSetter = usesSetter(item);
    // A list takes precedence over the type, since the default may be a label that has to be
    // turned into its value first.
    if (item.list) {
        writeListedDefault(out, item);
        return;
    }
    switch (paramType(item)) {
    case ParamType::CString:
        if (withSetter)
            genf(out, "   %s(%s); \n", setter, CInterface::quote(item.defaultValue));
        else
            genf(out, "   qx_strcpy(%s, %s); \n", name, CInterface::quote(item.defaultValue));
        break;
    case ParamType::String:
        if (withSetter)
            genf(out, "   %s(%s); \n", setter, CInterface::quote(item.defaultValue));
        else
            genf(out, "   %s = %s; \n", name, CInterface::quote(item.defaultValue));
        break;
    // The value is written through the pointer and any setter is passed over, so the member has to
    // point to an object before setDefault() runs.
    case ParamType::Pointer:
        genf(out, "   *%s = %s;\n", name, item.defaultValue);
        break;
    default:
        if (withSetter)
            genf(out, "   %s((%s)%s); \n", setter, item.typeName, item.defaultValue);
        else
            genf(out, "   %s = %s; \n", name, item.defaultValue);
        break;
    }
}

// Pass 77.
void writeSetDefault(FILE* out, const CInterface& set, const char* cls, const char* parent)
{
    genText(out, "// *************************************************\n");
    genf(out, "void %s::setDefault()\n{\n", cls);
    // The parent goes first, so the defaults of the derived class have the last word.
    if (*parent)
        genf(out, "   // Setup parent\n   %s::setDefault();\n", parent);
    // The null pointers are written whatever the preference below says. With defaultSetters off,
    // these lines and the parent call are all that setDefault() does.
    for (const CIntfcItem* item : set.items)
        if (isNullItem(*item))
            genf(out, "   %s = NULL;\n", item->name);
    if (programPreferences().defaultSetters) {
        for (const CIntfcItem* item : set.items) {
            // A nested item sets its own defaults, so its default text is not looked at. For the
            // others an empty default writes no line and leaves the member as it was.
            if (item->nested)
                genfAny(out, item->isPointer() ? "   %s->setDefault();\n" : "   %s.setDefault();\n", item->name);
            else if (!isNullItem(*item) && item->defaultValue[0])
                writeDefault(out, *item);
        }
    }
    genText(out, "}\n\n");
}

// The rest of the "_data = intfc->getValue(...); " line of an item without a list. Lines that
// would read a missing value (null _data) test it first.
void writeValueUse(FILE* out, const CIntfcItem& item)
{
    const char* name = item.name;
    const char* setter = item.setter;
    const bool withSetter = usesSetter(item);
    // Completes the line begun by writeSetUserData. For an Integer speed without a setter the
    // whole line is _data = intfc->getValue("speed"); if (GOTSTR(_data)) speed = atoi(_data); so a
    // missing value keeps the old one.
    switch (paramType(item)) {
    case ParamType::Boolean:
        if (withSetter)
            genf(out, "if (GOTSTR(_data)) %s(strEqual(_data,\"true\")); \n", setter);
        else
            genf(out, " %s = strEqual(_data,\"true\"); \n", name);
        break;
    case ParamType::Integer:
        if (withSetter)
            genf(out, "if (GOTSTR(_data)) %s(atoi(_data)); \n", setter);
        else
            genf(out, "if (GOTSTR(_data)) %s = atoi(_data); \n", name);
        break;
    case ParamType::Floating:
        if (withSetter)
            genf(out, "if (GOTSTR(_data)) %s(atof(_data)); \n", setter);
        else
            genf(out, "if (GOTSTR(_data)) %s = atof(_data); \n", name);
        break;
    case ParamType::CString:
        if (withSetter)
            genf(out, "%s(_data); \n", setter);
        else
            genf(out, " qx_strcpy(%s, _data); \n", name);
        break;
    case ParamType::String:
        // Only the pointer is tested here, so an empty text that was really given is still
        // assigned and clears the string.
        if (withSetter)
            genf(out, "if (_data) %s(_data); \n", setter);
        else
            genf(out, "if (_data) %s = _data; \n", name);
        break;
    case ParamType::Character:
        if (withSetter)
            genf(out, "if (GOTSTR(_data)) %s(_data[0]); \n", setter);
        else
            genf(out, "if (GOTSTR(_data)) %s = _data[0]; \n", name);
        break;
    case ParamType::Pointer:
        genf(out, "*%s = _data;\n", name);
        break;
    case ParamType::Other:
        genf(out, " %s = _data;\n", name);
        break;
    }
}

// Pass 60.
void writeSetUserData(FILE* out, const CInterface& set, const Root* owner, const char* cls, const char* parent)
{
    genText(out, "// *************************************************\n");
    genf(out, "void %s::setUserData(UsrInterface* setup)\n{\n   if (!setup) return;\n", cls);
    // The parent reads its values before the lookup of this class, so they are applied even when
    // the local interface is not found.
    if (*parent)
        genf(out, "   // Setup parent\n   %s::setUserData(setup);\n", parent);
    genText(out, "   // Setup local\n");
    // The interface is looked up by the owner's name, and its values below by the names of the
    // items. Both have to match the names used when the interface was filled.
    genf(out, "   CInterface* intfc = setup->get(\"%s\");\n", cLiteral(owner->name));
    genText(out, "   if (!intfc) { \n");
    // The doubled percent sign survives this formatting as %s, which the generated printf then
    // fills with the module name.
    genf(out, "      printf(\"Error %s::setUserData() with %%s!\\n\", setup->getModuleName());\n", owner->name);
    genText(out, "      return; \n   } \n");
    // Only items write lines that use _data, so an empty set does not declare it.
    if (set.items.nbElem() > 0)
        genText(out, "   char* _data =NULL;\n");
    for (const CIntfcItem* item : set.items) {
        if (isNullItem(*item))
            continue;
        const char* name = item->name;
        // A nested item reads its own interface, found under the member's name, instead of a
        // single value.
        if (item->nested) {
            genfAny(out, item->isPointer() ? "   %s->setUserData(intfc->getUsrInterface(\"%s\"));\n"
                                        : "   %s.setUserData(intfc->getUsrInterface(\"%s\"));\n",
                 name, name);
        } else if (item->list) {
            genf(out, "\n   // %s \n   _data = intfc->getValue(\"%s\");\n", name, name);
            const char q = quoteOf(*item);
            // One test is written per entry: the label is compared and the value assigned. For
            // "Red=1,Green=2" the text Green sets 2, and a text that matches no label leaves the
            // member unchanged.
            for (const ListEntry& entry : listEntries(item->list)) {
                const char* label = entry.label.c_str();
                if (usesSetter(*item))
                    genf(out, "     if (strEqual(_data, \"%s\")) %s((%s)%c%s%c); // %s\n", label, item->setter,
                         item->typeName, q, entry.value.c_str(), q, label);
                else
                    genf(out, "     if (strEqual(_data, \"%s\")) %s = (%s)%c%s%c; // %s\n", label, name,
                         item->typeName, q, entry.value.c_str(), q, label);
            }
        } else {
            genf(out, "   _data = intfc->getValue(\"%s\"); ", name);
            writeValueUse(out, *item);
        }
    }
    genText(out, "\n   // Put below user code to wrap-up settings\n\n}\n\n");
}

// Pass 75.
void writeUpdate(FILE* out, const CInterface& set, const Root* owner, const char* cls, const char* parent)
{
    // The generated class has its own update(char*), which hides the update methods of its base.
    // The calls with a name and a value are therefore qualified with the base class.
    const char* base = CInterface::ownerBaseClass(owner);
    genText(out, "// *************************************************\n");
    genf(out, "void %s::update(char* ifc)\n{ \n", cls);
    if (*parent)
        genf(out, "   // Update parent\n   %s::update();\n\n", parent);
    // The buffer takes the labels of list items by strcpy, so every label has to fit in NAME_SIZE
    // with its closing zero. The push is written for a call with a name, as nested items get from
    // their owner.
    genText(out, "   char* _data = strGetNew(NAME_SIZE); \n   if (ifc) { \n");
    genf(out, "      %s::push(TT_NestedIfc, ifc);\n", base);
    genText(out, "   } \n");
    genf(out, "   startUpdate(\"%s\"); \n\n", CInterface::updateName(owner, cls));
    for (const CIntfcItem* item : set.items) {
        if (isNullItem(*item))
            continue;
        const char* name = item->name;
        // The nested object is updated under the member's name, which arrives there as ifc.
        if (item->nested) {
            genfAny(out, item->isPointer() ? "   %s->update(\"%s\");\n" : "   %s.update(\"%s\");\n", name, name);
            continue;
        }
        // The reverse of setUserData: the value is compared and the label sent. For
        // "Red=1,Green=2" a member holding 2 sends Green. The buffer is cleared first, so a value
        // outside the list sends nothing instead of the label of an earlier item.
        if (item->list) {
            genf(out, "\n   // %s \n   CLRSTR(_data); \n", name);
            for (const ListEntry& entry : listEntries(item->list)) {
                // Text has to be compared by content, so string items use SAMESTR and the others
                // compare with ==.
                if (item->kind == kStringEditor)
                    genf(out, "     if (SAMESTR(%s, \"%s\")) strcpy(_data, \"%s\");\n", name, entry.value.c_str(),
                         entry.label.c_str());
                else
                    genf(out, "     if (%s == %s) strcpy(_data, \"%s\");\n", name, entry.value.c_str(),
                         entry.label.c_str());
            }
            genf(out, "     if (GOTSTR(_data)) %s::update(\"%s\", _data); \n\n", base, name);
            continue;
        }
        switch (paramType(*item)) {
        case ParamType::Boolean:
            genf(out, "   %s::update(\"%s\", trimBool(%s)); \n", base, name, name);
            break;
        case ParamType::Integer:
            genf(out, "   %s::update(\"%s\", trimInt(%s)); \n", base, name, name);
            break;
        case ParamType::Floating:
            genf(out, "   %s::update(\"%s\", trimFloat(%s)); \n", base, name, name);
            break;
        case ParamType::CString:
            genf(out, "   %s::update(\"%s\", %s); \n", base, name, name);
            break;
        case ParamType::String:
            // c_str() returns a const pointer, and the cast makes it fit a char* parameter.
            genf(out, "   %s::update(\"%s\", (char*)%s.c_str()); \n", base, name, name);
            break;
        default:
            break;
        }
    }
    // init(UPDATE, NULL) comes after endUpdate(), so the user's init code runs once all values
    // have been sent.
    genText(out, "\n   endUpdate();\ninit(UPDATE, NULL);\n\n\n   // Put below update code to wrap-up settings\n\n}\n\n");
}

} // namespace

// Pass 57 has to land inside the class body and pass 58 after it, since the inline setters are
// defined with the class qualifier. The other three passes write one method body each.
void CInterface::generate(FILE* out, int pass, const Root* owner, const char*) const
{
    switch (pass) {
    case 57: writeSetterDeclarations(out, *this); break;
    case 58: writeInlineSetters(out, *this, owner, classQualifier(owner)); break;
    case 77: writeSetDefault(out, *this, classQualifier(owner), parentClass(owner)); break;
    case 60: writeSetUserData(out, *this, owner, classQualifier(owner), parentClass(owner)); break;
    case 75: writeUpdate(out, *this, owner, classQualifier(owner), parentClass(owner)); break;
    default: break;
    }
}

// Writes the bodies of passes 77, 60 and 75 in one go for callers that don't work by pass. Using
// both ways for one owner would define the methods twice.
void CInterface::generateMethods(FILE* out, const Root* owner) const
{
    const char* cls = classQualifier(owner);
    const char* parent = parentClass(owner);
    writeSetDefault(out, *this, cls, parent);
    writeSetUserData(out, *this, owner, cls, parent);
    writeUpdate(out, *this, owner, cls, parent);
}

const char* CInterface::ownerBaseClass(const Root* owner)
{
    switch (owner->type) {
    case kDataModelType: return "Qx_DataModel";
    case kComponentType:
    case kSimulinkType:
    case kGlStudioType: return "Qx_Component";
    case kLogicType: return "Qx_Logic";
    case kKnowledgeType: return "Qx_Knowledge";
    case kRoutineType: return "Qx_PlanPoint";
    default: return "???";
    }
}

// For these three kinds the qualifier ends in "_" and the prefix, and updates go by the part
// before it. The other owners keep the whole qualifier.
const char* CInterface::updateName(const Root* owner, const char* qualifier)
{
    const int type = owner->type;
    if (type == kLogicType || type == kKnowledgeType || type == kRoutineType)
        return strCutLast(qualifier, '_');
    return qualifier;
}

// Adds only the quotes that are missing: abc and "abc both become "abc", and null becomes a pair
// of quotes. Quotes inside the text are left as they are.
const char* CInterface::quote(const char* text)
{
    std::string quoted = text ? text : "";
    if (quoted.empty() || quoted.front() != '"')
        quoted.insert(quoted.begin(), '"');
    // The size test covers a text that is a single quote, whose opening quote would otherwise be
    // taken for the closing one.
    if (quoted.size() < 2 || quoted.back() != '"')
        quoted.push_back('"');
    // The local string ends with this function, so the caller gets a copy.
    return strGetCopy(quoted.c_str());
}
