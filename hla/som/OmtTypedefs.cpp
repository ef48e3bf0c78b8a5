/*
 * Turns the data types of an object model into the text of C declarations. start sets the model
 * and empties the kept state, the builders then make the text of one item or of the marked items
 * of a list, and omtGenerate writes the text of declarations to a file. Names pass through
 * writable before their text is used; the first refusal stays in error_, and the builders answer
 * nothing more until start runs again. Order matters because C needs a type declared before a
 * struct can hold it, so records are ordered by use and the whole model by depth.
 */
#include "hla/som/OmtTypedefs.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <strings.h>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/LeadingDecimal.h"
#include "core/ProgressWindow.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "hla/federation/SomEntry.h"

OmtTypedefs omtTypedefs;

// One of the C++ types hlaTypeToCpp answers ("unsigned short", "std::string" ...), as it is:
// one that cppTypeToHla maps back, or basic C type words in lower case ("unsigned char").
bool isHlaCppType(const char* text)
{
    // Being known to cppTypeToHla is not enough: the HLA name found must lead back to exactly this
    // text, so another spelling of the same type fails this test.
    const char* hla = cppTypeToHla(text);
    if (std::strcmp(hla, text) != 0 && std::strcmp(hlaTypeToCpp(hla), text) == 0)
        return true;
    // Comparing with the lowered text refuses basic C words that contain a capital.
    return isBasicCType(text) && std::strcmp(strLower(text), text) == 0;
}

namespace {

constexpr int kDeclarationsPass = 92;

bool isMarked(const OmtRep* item)
{
    // The qualified name reaches the stored number; the item types also have a method called mark,
    // which would hide it.
    return item->Root::mark != 0;
}

// The fields of a record or the alternatives of a variant; null for the other kinds.
const DArray<TypeItem>* fieldsOf(const OmtRep* item)
{
    // The cast holds for both kinds because OmtVariant derives from OmtComplex. The discriminant
    // of a variant is not part of this list.
    return item->kind == kOmtComplex || item->kind == kOmtVariant ? &static_cast<const OmtComplex*>(item)->fields
                                                                   : nullptr;
}

// The first item of the list named so in any case; -1 for none.
int indexOfName(const KArray<OmtRep>& items, const char* name)
{
    for (int i = 0; i < items.nbElem(); ++i)
        if (strcasecmp(items[i]->omtName, name) == 0)
            return i;
    return -1;
}

// The percentage shown while the records are ordered, when a progress window is installed.
class ConsistencyProgress {
public:
    explicit ConsistencyProgress(long long total) : total_(total)
    {
        if (progressWindow)
            progressWindow->start("Consistency Check...", false);
    }
    ~ConsistencyProgress()
    {
        if (progressWindow)
            progressWindow->finish();
    }
    ConsistencyProgress(const ConsistencyProgress&) = delete;
    ConsistencyProgress& operator=(const ConsistencyProgress&) = delete;

    void check()
    {
        // The total must not be 0, which orderByUse makes sure of. With 4 items the total is 16,
        // so the fourth check gives 4 * 100 / 16 = 25. Several passes can make more checks than
        // the total, hence the cap at 100.
        const int percent = static_cast<int>(std::min(100LL, ++checks_ * 100 / total_));
        // The window is touched only when the whole number changes; shown_ starts at -1 so that 0
        // percent is also shown.
        if (progressWindow && percent != shown_)
            progressWindow->step(percent);
        shown_ = percent;
    }

private:
    long long total_;
    long long checks_ = 0;
    int shown_ = -1;
};

// Each record moves in front of the first record whose fields use it, until a pass moves
// none or N x N passes are spent.
void orderByUse(KArray<OmtRep>& items)
{
    // Widened before multiplying, so that a long list cannot overflow int.
    const long long total = static_cast<long long>(items.nbElem()) * items.nbElem();
    if (total == 0)
        return;
    ConsistencyProgress progress(total);
    bool moved = true;
    // Two records that use each other swap places in pass after pass, and only the limit ends
    // that.
    for (long long pass = 0; moved && pass < total; ++pass) {
        moved = false;
        for (int i = 0; i < items.nbElem(); ++i) {
            const DArray<TypeItem>* fields = fieldsOf(items[i]);
            if (!fields)
                continue;
            for (const TypeItem* field : *fields) {
                const int used = indexOfName(items, field->dataType);
                // A type not in the list gives -1 and a record using itself gives i, so neither
                // causes a move.
                if (used > i) {
                    // Taking out an element behind i leaves i valid for the insertion. With A
                    // using B and C in the list A, B, C, the first move gives B, A, C; A is then
                    // met again at index 1 and the second move gives B, C, A.
                    items.insElem(i, items.extract(used), MULTIPLE);
                    moved = true;
                    // The record at i is now another one, so its old field list must not be
                    // followed further here. The moved record has its own fields looked at in the
                    // next pass.
                    break;
                }
                progress.check();
            }
        }
    }
}

// The items of the lists in turn.
std::unique_ptr<KArray<OmtRep>> combinedList(OmtDef* model, std::initializer_list<int> kinds)
{
    auto combined = std::make_unique<KArray<OmtRep>>("OmtTypedefs::combined");
    for (int kind : kinds)
        for (const std::unique_ptr<KArray<OmtRep>>& list = model->getList(kind, 0); OmtRep* item : *list)
            combined->addElem(item, MULTIPLE);
    return combined;
}

}  // namespace

void OmtTypedefs::start(OmtDef* model)
{
    model_ = model;
    basicPairs.clear();
    simplePairs.clear();
    enumCount = 0;
    // A refusal left from an earlier run would silence the builders of this one.
    error_.clear();
}

bool OmtTypedefs::writable(const OmtRep* item, const std::string& name, bool asType)
{
    // Later refusals do not replace the message, so it names the first item that failed.
    if (!error_.empty())
        return false;
    // A type may also be a C++ type with a space or colons, such as "unsigned short", which is no
    // identifier; a declared name may not.
    if (isCodeName(name.c_str(), false) || (asType && isHlaCppType(name.c_str())))
        return true;
    error_ = std::string("Omt <") + item->omtName + ">: <" + name
             + "> must be a C++ identifier\n(letters, digits and '_')";
    return false;
}

// An empty answer means either a pair that needs no typedef or a refused name; only error_ tells
// the two apart.
std::string OmtTypedefs::typedefOf(std::vector<TypePair>& pairs, const OmtRep* item, const char* cppType)
{
    TypePair pair{cppType, strToIdentChars(item->omtName, ".")};
    if (strSame(pair.cppType.c_str(), pair.name.c_str()) || isBasicCType(pair.name.c_str())
        || std::find(pairs.begin(), pairs.end(), pair) != pairs.end())
        return "";
    if (!writable(item, pair.cppType, true) || !writable(item, pair.name, false))
        return "";
    // Recorded only after both names passed, so a refused pair never counts as written.
    pairs.push_back(pair);
    return "typedef " + pair.cppType + " " + pair.name + ";\n";
}

std::string OmtTypedefs::basicTypedef(OmtBasic* item)
{
    // The C++ type follows from the name of the item alone; its size and encoding are not
    // consulted.
    return typedefOf(basicPairs, item, hlaTypeToCpp(item->omtName));
}

std::string OmtTypedefs::simpleTypedef(OmtSimple* item)
{
    return typedefOf(simplePairs, item, HlaDef::cppTypeOf(currentHlaDef, item->representation));
}

std::string OmtTypedefs::enumTypedef(OmtEnum* item, int number)
{
    std::string text = std::string(kTypedefSeparator) + "typedef enum {\n";
    for (const EnumItem* enumerator : item->enumerators) {
        // Enumerators of all C enums share one scope, so the number keeps equal names apart: Red
        // with value 1 in enumeration 3 becomes "e3_Red =1,".
        const std::string name =
            item->safeNaming ? "e" + std::to_string(number) + "_" + enumerator->name : enumerator->name;
        if (!writable(item, name, false))
            return "";
        text += "    " + name + " =" + std::to_string(enumerator->value) + ",\n";
    }
    if (!writable(item, item->omtName, false))
        return "";
    return text + "} " + item->omtName + ";\n\n";
}

std::string OmtTypedefs::fieldLine(const OmtRep* item, const TypeItem* field, const char* indent)
{
    const int count = leadingDecimal(field->cardinality);
    // Only a single member takes the type from cTypeName. For a 16 bit enumeration Color, a field
    // c with cardinality 1 gives "short c;", while cardinality 4 gives "Color c[4];".
    const OmtRep* enumeration = count <= 1 && model_ ? model_->getItem(kOmtEnum, field->dataType) : nullptr;
    const char* type = enumeration ? static_cast<const OmtEnum*>(enumeration)->cTypeName() : field->dataType;
    if (!writable(item, type, true) || !writable(item, field->name, false))
        return "";
    const std::string dimension = count >= 2 ? "[" + std::to_string(count) + "]" : "";
    return indent + std::string(type) + " " + field->name + dimension + ";\n";
}

std::string OmtTypedefs::structTypedef(OmtComplex* item)
{
    std::string text = std::string(kTypedefSeparator) + "typedef struct {\n";
    for (const TypeItem* field : item->fields)
        text += fieldLine(item, field, "    ");
    // This also catches a field refused in the loop: writable answers false once an error is
    // stored, so a struct with a missing member is never returned.
    if (!writable(item, item->omtName, false))
        return "";
    return text + "} " + item->omtName + ";\n\n";
}

std::string OmtTypedefs::variantTypedef(OmtVariant* item)
{
    const TypeItem& discriminant = item->discriminant;
    // The discriminant does not go through fieldLine, so an enumeration keeps its own name here
    // and the cardinality plays no part.
    if (!writable(item, discriminant.dataType, true) || !writable(item, discriminant.name, false))
        return "";
    std::string text = std::string(kTypedefSeparator) + "typedef struct {\n    " + discriminant.dataType + " "
                       + discriminant.name + ";\n   union {\n";
    for (const TypeItem* alternative : item->fields)
        text += fieldLine(item, alternative, "      ");
    if (!writable(item, item->omtName, false))
        return "";
    // The union has no name, so its alternatives are reached as direct members of the struct.
    return text + "   };\n} " + item->omtName + ";\n\n";
}

std::string OmtTypedefs::arrayTypedef(OmtArray* item)
{
    const int count = leadingDecimal(item->cardinality);
    const char* element = model_ && model_->find(item->dataType, nullptr)
                              ? item->dataType
                              : HlaDef::cppTypeOf(currentHlaDef, item->dataType);
    if (!writable(item, element, true) || !writable(item, item->omtName, false))
        return "";
    // A cardinality of 1 gives a pointer too, not an array of one element.
    const std::string declared = count <= 1 ? std::string("* ") + item->omtName
                                            : std::string(" ") + item->omtName + "[" + std::to_string(count) + "]";
    return std::string(kTypedefSeparator) + "typedef " + element + declared + ";\n";
}

std::string OmtTypedefs::simpleTypedefs(const KArray<OmtRep>& items)
{
    std::string text = kTypedefSeparator;
    // simplePairs is not emptied here, so a pair already written since start is left out.
    for (OmtRep* item : items)
        if (item->kind == kOmtSimple && isMarked(item))
            text += simpleTypedef(static_cast<OmtSimple*>(item));
    return error_.empty() ? text + "\n\n" : "";
}

std::string OmtTypedefs::enumTypedefs(const KArray<OmtRep>& items)
{
    std::string text;
    // Numbers count marked enumerations only, so marking another one can change the prefixes of
    // those after it.
    enumCount = 0;
    for (OmtRep* item : items)
        if (item->kind == kOmtEnum && isMarked(item))
            text += enumTypedef(static_cast<OmtEnum*>(item), ++enumCount);
    return error_.empty() ? text + "\n\n" : "";
}

std::string OmtTypedefs::recordTypedefs(KArray<OmtRep>& items)
{
    // This reorders the caller's list, and unmarked records take part in the ordering too.
    orderByUse(items);
    std::string text;
    for (OmtRep* item : items) {
        if (!isMarked(item))
            continue;
        if (item->kind == kOmtComplex)
            text += structTypedef(static_cast<OmtComplex*>(item));
        else if (item->kind == kOmtVariant)
            text += variantTypedef(static_cast<OmtVariant*>(item));
    }
    return error_.empty() ? text + "\n\n" : "";
}

std::string OmtTypedefs::arrayTypedefs(const KArray<OmtRep>& items)
{
    std::string text;
    for (OmtRep* item : items)
        if (item->kind == kOmtArray && isMarked(item))
            text += arrayTypedef(static_cast<OmtArray*>(item));
    return error_.empty() ? text + "\n\n" : "";
}

std::string OmtTypedefs::declarations(OmtDef* model)
{
    start(model);
    std::string text;
    for (const std::unique_ptr<KArray<OmtRep>>& list = model->getList(kOmtBasic, 0); OmtRep* item : *list)
        text += basicTypedef(static_cast<OmtBasic*>(item));
    basicPairs.clear();
    for (const std::unique_ptr<KArray<OmtRep>>& list = model->getList(kOmtSimple, 0); OmtRep* item : *list)
        text += simpleTypedef(static_cast<OmtSimple*>(item));
    simplePairs.clear();

    const std::unique_ptr<KArray<OmtRep>> combined =
        combinedList(model, {kOmtArray, kOmtVariant, kOmtComplex, kOmtEnum, kOmtSimple, kOmtBasic});
    // The basic and simple types are in this list for the sort only; their typedefs are already in
    // the text, and the switch below passes over them.
    model->sortByDepth(combined.get());
    for (OmtRep* item : *combined) {
        switch (item->kind) {
        // The number follows the sorted order and counts unmarked enumerations as well, so it can
        // differ from the one enumTypedefs gives.
        case kOmtEnum: text += enumTypedef(static_cast<OmtEnum*>(item), ++enumCount); break;
        case kOmtComplex: text += structTypedef(static_cast<OmtComplex*>(item)); break;
        case kOmtVariant: text += variantTypedef(static_cast<OmtVariant*>(item)); break;
        case kOmtArray: text += arrayTypedef(static_cast<OmtArray*>(item)); break;
        default: break;
        }
    }
    return error_.empty() ? text : "";
}

int omtGenerate(OmtDef* model, FILE* out, int pass)
{
    // Having nothing to do counts as success, with a null model too.
    if (pass != kDeclarationsPass || !model)
        return 1;
    // The text is complete before the first byte is written, so a refused name cannot leave half a
    // declaration in the output.
    const std::string text = omtTypedefs.declarations(model);
    if (!omtTypedefs.error().empty()) {
        TErrorDlg::ShowError("Code Generation", omtTypedefs.error().c_str(), 1);
        return 0;
    }
    genWrite(out, text.data(), text.size());
    return 1;
}
