#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <strings.h>

#include "core/CodeText.h"
#include "core/LeadingDecimal.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtConvert.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypedefs.h"
#include "hla/som/OmtTypes.h"
#include "hla/federation/SomEntry.h"
#include "launch/WarnBox.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"

namespace {

constexpr int kTopRow = 100;
constexpr int kRowStep = 100;
constexpr int kColumnStep = 150;
constexpr int kLastColumn = 1500;
constexpr const char* kInitHeader =
    "// General Object Interface.\n// Put here code to init the data model attributes.\n\n";

bool askedYes(const char* title, const char* text, const char* subject)
{
    return TQuestionDlg::AskQuestion(title, text, subject) == 1;
}

void reportLock(const char* name)
{
    WarnBox::add((std::string("Lock found: Cannot overwrite: ") + name).c_str());
}

DModRep* findDataModel(ModelRep* target, const char* name)
{
    return static_cast<DModRep*>(target->find(DModRep::kType, name));
}

// The replacement rule: a new data model when none is there or the user replaces the one
// there; null when that one is locked (reported) or kept.
DModRep* replacedDataModel(ModelRep* target, const char* name, const char* title, const char* question, int x,
                           int y)
{
    if (DModRep* existing = findDataModel(target, name)) {
        if (existing->locked) {
            reportLock(name);
            return nullptr;
        }
        if (!askedYes(title, question, name))
            return nullptr;
        target->delItem(existing);
    }
    return static_cast<DModRep*>(target->newItem(DModRep::kType, x, y, name));
}

// The group's data models are read-only libraries with an instance of their own.
DModRep* asLibrary(DModRep* model)
{
    model->libType = DModRep::kReadOnly;
    model->modelOnly = 1;
    model->instanciate = 1;
    return model;
}

// A part of the group: a locked one is reported and kept as it is (null); an unlocked one is
// reused, or removed when the base is replaced; a missing or removed one is made.
DModRep* typePart(ModelRep* target, const std::string& name, bool replacing, int x, int y)
{
    DModRep* part = findDataModel(target, name.c_str());
    if (part && part->locked) {
        reportLock(name.c_str());
        return nullptr;
    }
    if (part && replacing) {
        target->delItem(part);
        part = nullptr;
    }
    return part ? part : asLibrary(static_cast<DModRep*>(target->newItem(DModRep::kType, x, y, name.c_str())));
}

// The declarations of the marked types of the part, in the order of the parts.
std::string partDeclarations(OmtTypedefs& typedefs, OmtDef* model, int part)
{
    switch (part) {
    case 0:
        return typedefs.simpleTypedefs(*model->getList(kOmtSimple, 1));
    case 1:
        return typedefs.enumTypedefs(*model->getList(kOmtEnum, 1));
    case 2: {
        const std::unique_ptr<KArray<OmtRep>> records = model->getList(kOmtComplex, 0);
        for (const std::unique_ptr<KArray<OmtRep>>& variants = model->getList(kOmtVariant, 0); OmtRep* item : *variants)
            records->addElem(item, MULTIPLE);
        return typedefs.recordTypedefs(*records);
    }
    default: {
        const std::unique_ptr<KArray<OmtRep>> arrays = model->getList(kOmtArray, 0);
        model->sortByLevel(kOmtArray, arrays.get());
        return typedefs.arrayTypedefs(*arrays);
    }
    }
}

// A text that stays inside a line comment: no line break, no end of a block comment.
std::string commentSafe(const char* text)
{
    std::string safe = text ? text : "";
    for (char& c : safe)
        if (c == '\r' || c == '\n')
            c = ' ';
    for (size_t at = safe.find("*/"); at != std::string::npos; at = safe.find("*/", at))
        safe.insert(at + 1, " ");
    return safe;
}

// An attribute or a parameter as its line is written; count is 1 for a parameter.
struct Member {
    const char* name;
    const char* dataType;
    int count;
    const char* semantics;
};

// The members whose names can be written: a name that is no identifier, or a type that is no
// C++ type, leaves its member out with an output-pane line.
std::vector<Member> writableMembers(OmtDef* model, OmtRep* item)
{
    std::vector<Member> members;
    if (item->kind == kOmtClass)
        for (const ClassAttribute* attribute : static_cast<OmtClass*>(item)->attributes)
            members.push_back({attribute->name, attribute->dataType, leadingDecimal(attribute->cardinality),
                               attribute->semantics.get()});
    else
        for (const InterParameter* parameter : static_cast<OmtInteraction*>(item)->parameters)
            members.push_back({parameter->name, parameter->dataType, 1, parameter->semantics.get()});
    std::erase_if(members, [&](const Member& member) {
        const OmtRep* enumeration = model->getItem(kOmtEnum, member.dataType);
        const char* type = enumeration ? static_cast<const OmtEnum*>(enumeration)->cTypeName()
                                       : HlaDef::cppTypeOf(currentHlaDef, member.dataType);
        const char* wrong = !isCodeName(member.name, false)                   ? member.name
                            : !isCodeName(type, false) && !isHlaCppType(type) ? type
                                                                              : nullptr;
        if (wrong)
            WarnBox::add((std::string(item->kindLabel()) + " <" + item->omtName + ">: <" + wrong
                          + "> is no C++ identifier, its member is left out")
                             .c_str());
        return wrong != nullptr;
    });
    return members;
}

std::string enumerationLine(const OmtEnum* enumeration, const Member& member)
{
    std::string line = std::string("   ") + enumeration->cTypeName() + " " + member.name + "; //&&  LIST[";
    for (int i = 0; i < enumeration->enumerators.nbElem(); ++i) {
        const EnumItem* enumerator = enumeration->enumerators[i];
        line += (i ? ", " : "") + commentSafe(enumerator->name) + "=" + std::to_string(enumerator->value);
    }
    std::string first = enumeration->enumerators.nbElem() ? enumeration->enumerators[0]->name : "";
    first = first.substr(0, first.find('='));
    return line + "]  DEF[" + commentSafe(first.c_str()) + "] ";
}

// The declaration of a member with its interface annotation.
std::string memberLine(OmtDef* model, const Member& member, bool interaction)
{
    const char* type = member.dataType;
    std::string line;
    if (const OmtRep* enumeration = model->getItem(kOmtEnum, type)) {
        line = enumerationLine(static_cast<const OmtEnum*>(enumeration), member);
    } else {
        line = std::string("   ") + HlaDef::cppTypeOf(currentHlaDef, type) + " " + member.name;
        if (member.count > 1)
            line += "[" + std::to_string(member.count) + "]";
        line += "; ";
        if (interaction && model->hasItem(kOmtSimple, type))
            line += "//&&";
        else if (model->hasItem(kOmtClass, type) || model->hasItem(kOmtInteraction, type))
            line += std::string("//&& INTF[") + type + "] ";
        else if (!model->hasItem(kOmtComplex, type) && !model->hasItem(kOmtVariant, type)
                 && !model->hasItem(kOmtArray, type))
            line += "//&& ";
    }
    if (line.find("//&&") == std::string::npos)
        return line + "\n";
    return line + " HINT[" + commentSafe(member.semantics) + "]\n";
}

// Every member set to its empty value, the booleans to false.
std::string initialization(const std::vector<Member>& members)
{
    std::string text = kInitHeader;
    for (const Member& member : members) {
        const bool boolean = strcasecmp(member.dataType, "boolean") == 0 || strcasecmp(member.dataType, "bool") == 0;
        text += std::string("   ") + member.name + (boolean ? " = false;\n" : " = {};\n");
    }
    return text;
}

// A root class, or one under a MOM class, uses the group's base and the classes its members
// name; any other class inherits the data model of its super class.
void useOrInherit(DModRep* made, OmtRep* item, const std::vector<Member>& members, OmtDef* model, const char* group)
{
    OmtRep* super = item->getSuper();
    if (super && !super->isMom()) {
        made->setParent((std::string("hla") + super->omtName).c_str());
        return;
    }
    made->addUse(strToIdent(group, "."));
    for (const Member& member : members)
        if (model->hasItem(kOmtClass, member.dataType) || model->hasItem(kOmtInteraction, member.dataType))
            made->addUse(member.dataType);
}

// The rows of the class data models: 150 apart from x0, the next row 100 lower once x passes
// 1500.
struct Grid {
    int x0;
    int x;
    int y;
    void advance()
    {
        x += kColumnStep;
        if (x > kLastColumn) {
            y += kRowStep;
            x = x0;
        }
    }
};

// "hla" + OMT name, cut to the name field with an output-pane line, so that the next run
// finds the data model it made.
std::string modelName(const OmtRep* item)
{
    std::string name = std::string("hla") + item->omtName;
    if (name.size() >= Root::kNameSize) {
        name.resize(Root::kNameSize - 1);
        WarnBox::add(("The data model name of <" + std::string(item->omtName) + "> was cut to <" + name + ">").c_str());
    }
    return name;
}

int itemsToModels(OmtDef* model, int kind, Grid grid, ModelRep* target, const char* group, const char* question)
{
    const std::unique_ptr<KArray<OmtRep>> items = model->getList(kind, 1);
    for (OmtRep* item : *items) {
        if (!omtTakesPart(item))
            continue;
        const std::string name = modelName(item);
        DModRep* made = replacedDataModel(target, name.c_str(), "Duplicate", question, grid.x, grid.y);
        if (!made)
            continue;
        grid.advance();
        made->omtItem = item;
        made->omtKind = item->kind;
        setItemField(made->omtName, item->omtName, made->name, "object-model name");
        const std::vector<Member> members = writableMembers(model, item);
        useOrInherit(made, item, members, model, group);
        std::string declarations = "\n\n";
        for (const Member& member : members)
            declarations += memberLine(model, member, kind == kOmtInteraction);
        made->setCode3(strInsertAfterLast(declarations.c_str(), made->getCode3(), "public:", false));
        if (kind == kOmtClass)
            made->setCode1(initialization(members).c_str());
    }
    return grid.y;
}

} // namespace

bool omtTakesPart(const OmtRep* item)
{
    return item->Root::mark != 0 && !item->isMom();
}

int omtTypesToModels(OmtDef* model, int x, ModelRep* target, const char* group)
{
    const bool replacing = findDataModel(target, group) != nullptr;
    DModRep* base = replacedDataModel(target, group, "Conflict", "Replace Base ", x, kTopRow);
    if (!base)
        return 0;
    asLibrary(base);
    OmtTypedefs typedefs;
    typedefs.start(model);
    const char* const suffixes[] = {"_basic", "_enum", "_struct", "_array"};
    for (int part = 0; part < 4; ++part) {
        const std::string name = std::string(group) + suffixes[part];
        const std::string declarations = partDeclarations(typedefs, model, part);
        if (DModRep* made = typePart(target, name, replacing, x - kColumnStep, kTopRow + part * kRowStep))
            made->setCode0((made->getCode0() + declarations).c_str());
        base->addUse(name.c_str());
    }
    if (!typedefs.error().empty())
        WarnBox::add(typedefs.error().c_str());
    return 1;
}

int omtClassesToModels(OmtDef* model, int x0, int y0, ModelRep* target, const char* group)
{
    return itemsToModels(model, kOmtClass, {x0, x0, y0}, target, group, "Replace Class Object ");
}

int omtInteractionsToModels(OmtDef* model, int x0, int y0, ModelRep* target, const char* group)
{
    return itemsToModels(model, kOmtInteraction, {x0, x0, y0}, target, group, "Replace Object ");
}
