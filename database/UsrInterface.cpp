#include "database/UsrInterface.h"

#include <cstring>
#include <string>
#include <string_view>

#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "model/behaviour/RoutineRep.h"
#include "model/entities/DModRep.h"

namespace {

constexpr int kLogicType = 1;
constexpr int kKnowledgeType = 28;
constexpr int kRoutineType = 92;
constexpr int kComponentType = 18;
constexpr int kDataModelType = 40;
constexpr int kGlStudioType = 106;

bool isModelKind(int type)
{
    return type == kComponentType || type == kDataModelType || type == kGlStudioType;
}

} // namespace

bool isCodeKind(int type)
{
    return type == kLogicType || type == kKnowledgeType || type == kRoutineType;
}

UsrInterface::UsrInterface(Root* owner, const char* setName) : object(owner)
{
    setField(name, setName);
}

UsrInterface::~UsrInterface()
{
    clear(kAnyType);
}

UsrInterface* UsrInterface::clone() const
{
    auto* copy = new UsrInterface(object, name);
    for (CInterface* each : sets)
        copy->add(new CInterface(*each));
    for (CInterface* each : copy->sets)
        each->pickCount = 0;
    return copy;
}

void UsrInterface::clear(int mode)
{
    if (mode == kAnyType)
        closeWin();
    sets.clean(-1);
    current = nullptr;
}

CInterface* UsrInterface::classFor(const char* className)
{
    for (CInterface* each : sets)
        if (sameStringToken(each->className, className))
            return each;
    auto* made = new CInterface(className);
    add(made);
    return made;
}

void UsrInterface::build(Root* target)
{
    if (target && isCodeKind(target->type)) {
        CInterface* own = classFor(target->name);
        if (target->type == kRoutineType) {
            auto* routine = static_cast<RoutineRep*>(target);
            // An empty data section is none, as it reads back.
            const char* data = routine->data.text;
            own->parse(data && *data ? data : RoutineRep::defaultData());
        } else {
            own->parse(static_cast<BaseObj*>(target)->getCode3());
        }
    } else if (target && isModelKind(target->type)) {
        auto* model = static_cast<DModRep*>(target);
        CInterface* own = classFor(model->name);
        if (model->parent)
            build(model->parent);
        if (model->libType == DModRep::kLocal)
            own->parse(model->getCode3());
        else if (model->libType == DModRep::kExternal)
            own->readHeader(model->header);
    }
    pickCount = 0;
    current = nullptr;
}

void UsrInterface::update(Root* target)
{
    for (CInterface* each : sets)
        each->ensureLabels();
    if (!target)
        return;
    if (isCodeKind(target->type)) {
        if (sets.nbElem() > 0 && std::strcmp(sets[0]->className, target->name) != 0)
            setField(sets[0]->className, target->name);
    } else if (isModelKind(target->type)) {
        auto* model = static_cast<DModRep*>(target);
        // A class name read from its token takes back the name of the data model it stands for.
        for (int i = sets.nbElem() - 1; i >= 0; --i) {
            if (const DModRep* base = model->baseOfClass(sets[i]->className))
                setField(sets[i]->className, base->name);
            else
                sets.delElem(i, -1);
        }
    }
}

CInterface* UsrInterface::find(const char* className) const
{
    for (CInterface* each : sets)
        if (!className || !*className || sameStringToken(each->className, className))
            return each;
    return nullptr;
}

int UsrInterface::rename(const char* oldName, const char* newName)
{
    CInterface* found = find(oldName);
    if (!found)
        return 0;
    setField(found->className, newName);
    return 1;
}

void UsrInterface::add(CInterface* set)
{
    set->owner = this;
    sets.addElem(set, MULTIPLE);
}

int UsrInterface::addFromHeader(const char* header, const char* className)
{
    return classFor(className)->readHeader(header);
}

void UsrInterface::removeDuplicates()
{
    for (int i = 0; i < sets.nbElem(); ++i)
        for (int j = sets.nbElem() - 1; j > i; --j)
            if (sameStringToken(sets[i]->className, sets[j]->className))
                sets.delElem(j, -1);
}

CIntfcItem* UsrInterface::pick(const char* className, int index)
{
    current = nullptr;
    CInterface* set = find(className);
    CIntfcItem* picked = set ? set->item(index) : nullptr;
    if (picked) {
        ++set->pickCount;
        ++picked->pickCount;
        ++pickCount;
        current = picked;
    }
    return picked;
}

void UsrInterface::clearValues()
{
    for (CInterface* each : sets)
        each->clearValues();
    current = nullptr;
}

void UsrInterface::reset()
{
    for (CInterface* each : sets)
        each->reset();
    pickCount = 0;
    current = nullptr;
}

void UsrInterface::commit()
{
    for (CInterface* each : sets)
        each->commit();
}

void UsrInterface::revert()
{
    for (CInterface* each : sets)
        each->revert();
}

const char* UsrInterface::errorText()
{
    for (CInterface* each : sets)
        if (const char* message = each->firstError())
            return poolPrintf("%s: %s", each->className, message);
    return nullptr;
}

CIntfcItem* UsrInterface::findPath(const char* setPath)
{
    const char* rest = pathBelow(setPath, name);
    if (!rest)
        return nullptr;
    for (CInterface* each : sets)
        if (CIntfcItem* found = each->findPath(rest))
            return found;
    return nullptr;
}

void UsrInterface::rebuildAll()
{
    for (CInterface* each : sets)
        each->rebuild();
}

void UsrInterface::takeDefaults(const UsrInterface* other)
{
    for (CInterface* each : sets)
        if (const CInterface* same = other->find(each->className))
            each->takeDefaults(same);
}

void UsrInterface::applyDefaultText(const char* text)
{
    const std::string all = text ? text : "";
    std::string_view rest = all;
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        const std::string entry(rest.substr(0, comma));
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
        const std::string itemName = trimBlanks(strGetBeforeChar(entry.c_str(), '('));
        if (itemName.empty())
            continue;
        const std::string itemValue = trimBlanks(strGetInside(entry.c_str(), '(', ')'));
        for (CInterface* each : sets)
            each->setDefault(itemName.c_str(), itemValue.c_str());
    }
}

char* UsrInterface::path() const
{
    return owningItem ? strAdd(owningItem->path(), "::") : strGetNew(0);
}

void UsrInterface::save(FILE* file)
{
    saveString(file, name);
    saveNumbers(file, sets.nbElem());
    for (CInterface* each : sets)
        each->save(file);
}

int UsrInterface::load(FILE* file, int version)
{
    clear(0);
    setField(name, loadString(file));
    int count = 0;
    if (loadNumbers(file, count) != 1 || !countFits(file, count))
        return recordBroken(name, "the number of parameter classes");
    for (int i = 0; i < count; ++i) {
        auto* read = new CInterface("");
        read->owner = this;
        if (!read->load(file, version)) {
            delete read;
            return 0;
        }
        sets.addElem(read, MULTIPLE);
    }
    pickCount = 0;
    current = nullptr;
    return 1;
}
