#include "database/Base.h"

#include <algorithm>

#include "core/CodeText.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"

uint16_t changeCounters[std::size(kChangeCountedTypes)] = {};

uint16_t* changeCounterOf(int type)
{
    const int* row = std::find(std::begin(kChangeCountedTypes), std::end(kChangeCountedTypes), type);
    return row == std::end(kChangeCountedTypes) ? nullptr : &changeCounters[row - kChangeCountedTypes];
}

namespace {

// Kinds whose names are unique among the members of their interface manager.
bool isManagedKind(int type)
{
    switch (type) {
    case 53:   // federation item
    case 54:   // socket
    case 90:   // object model
    case 125:  // STANAG 4586 message
    case 126:  // STANAG 4586 definition
    case 127:  // CIGI packet
        return true;
    default:
        return false;
    }
}

// Kinds whose names are unique in the navigation section: flight plans and orbits.
bool isNavigationKind(int type)
{
    return type == 119 || type == 131;
}

}  // namespace

Base::Base(int type, const char* text) : Root(type, text), self(this) {}

Base::Base(int type, FixedName name) : Root(type, name), self(this) {}

Base::~Base()
{
    Base::clear();
}

void Base::clear()
{
    desc.clear();
}

namespace {

// The fields Base adds, copied after the Root fields.
void copyBaseFields(const Base& from, Base& copy)
{
    copy.isNew = 1;
    copy.selected = from.selected;
    copy.scale = from.scale;
    copy.hitPart = from.hitPart;
    copy.locked = 0;
    copy.highlight = from.highlight;
    copy.saveWord = from.saveWord;
    copy.owner = from.owner;
    copy.parent = from.parent;
    copy.manager = from.manager;
    copy.section = from.section;
    from.desc.copyTo(&copy.desc);
}

} // namespace

void Base::copyTo(Root* other)
{
    Root::copyTo(other);
    if (auto* copy = dynamic_cast<Base*>(other))
        copyBaseFields(*this, *copy);
}

void Base::save(FILE* file)
{
    Root::save(file);
    saveNumbers(file, saveWord, locked);
    desc.save(file);
}

int Base::load(FILE* file, int version)
{
    if (version >= kVersionRootRecord) {
        if (!Root::load(file, version))
            return 0;
        if (loadNumbers(file, saveWord, locked) != 2)
            return recordBroken(name, "the word and the lock after the id and the type");
    } else {
        char oldName[kNameSize];
        int32_t oldId = -1;
        int32_t oldType = 0;
        if (!loadName(file, oldName))
            return recordBroken(name, "a name");
        if (loadNumbers(file, oldId, oldType, saveWord, locked) != 4)
            return recordBroken(name, "the id, the type, the word and the lock after the name");
        copyName(strToIdentChars(oldName), 0);
        // Nothing of it left: a record without a name cannot be written back.
        if (!name[0])
            return recordBroken(oldName, "a name with characters an identifier keeps");
        type = oldType;
        id = oldId;
    }
    if (!nameOtherThanNone(name))
        return 0;
    // The class of a code object's parameters is written as a string token of its name, which
    // must read back as the name.
    if (isCodeKind(type) && !keptByStringToken(name))
        return recordBroken(name, "a name that a string token keeps");
    if (!desc.load(file, version))
        return recordBroken(name, "the description");
    return 1;
}

int Base::rename(const char* text, int check)
{
    const char* converted = toObjectName(text);
    if (check && !checkName(converted))
        return 0;
    if (!converted || !*converted)
        return 0;
    setName(converted);
    return 1;
}

void Base::accept(Base*) {}

void Base::connectFrom(Base*) {}

Base* Base::getSelected()
{
    return selected >= 1 ? this : nullptr;
}

Base* Base::getSelectedOfType(int filter)
{
    if (filter != type && filter != kAnyType)
        return nullptr;
    return selected >= 1 ? this : nullptr;
}

std::unique_ptr<KArray<Base>> Base::getAllSelected()
{
    if (selected < 1)
        return nullptr;
    auto list = std::make_unique<KArray<Base>>("Base::getAllSelected");
    list->addElem(this, MULTIPLE);
    return list;
}

std::unique_ptr<KArray<Base>> Base::getAllSelectedOfType(int filter)
{
    return filter == type ? getAllSelected() : nullptr;
}

void Base::setOwner(Base* object)
{
    owner = object;
}

void Base::setParent(Root* object)
{
    parent = object;
}

void Base::setManager(NameScope* scope)
{
    manager = scope;
}

void Base::setSection(NameScope* scope)
{
    section = scope;
}

void Base::select(int n)
{
    selected = n == 0 ? 0 : static_cast<int16_t>(selected + n);
}

void Base::saveShort(FILE* file)
{
    saveNumbers(file, id, type, saveWord);
    desc.save(file);
}

int Base::loadShort(FILE* file, int version)
{
    int32_t shortId = -1;
    int32_t shortType = 0;
    if (loadNumbers(file, shortId, shortType, saveWord) != 3)
        return recordBroken(name, "the id, the type and the word of the short record");
    const int described = desc.load(file, version);
    type = shortType;
    id = shortId;
    return described ? 1 : recordBroken(name, "the description");
}

void Base::resetModified()
{
    isNew = 0;
}

void Base::unlinkOwners() {}

int Base::refresh()
{
    return 1;
}

void Base::toggleLock()
{
    locked = !locked;
}

void Base::updateInterface() {}

void Base::forget(Base*) {}

int Base::isImmediate()
{
    return 0;
}

const char* Base::checkErrors()
{
    return nullptr;
}

const char* Base::checkWarnings()
{
    return nullptr;
}

void Base::describe(std::ostream&) {}

const char* Base::description()
{
    return desc.text ? desc.text : defaultDescription();
}

void Base::copyToRT(Base* other)
{
    // The target is known to be a Base: no cast to find it out.
    Root::copyTo(other);
    copyBaseFields(*this, *other);
    other->desc.clear();
    other->selected = 0;
    other->locked = 0;
    other->highlight = 0;
}

int Base::checkName(const char* text) const
{
    if (isNoneName(text))
        return 0;
    if (manager && isManagedKind(type))
        return manager->holdsName(type, text) ? 0 : 1;
    if (section && isNavigationKind(type))
        return section->holdsName(type, text) ? 0 : 1;
    return 1;
}

void Base::countType() const
{
    if (uint16_t* counter = changeCounterOf(type))
        ++*counter;
}

KArray<Root>* Base::getUsedBy(KArray<Root>* list) const
{
    list->clean(MKEEP);
    Database& db = database();
    auto test = [&](EntRep* entity) {
        if (entity->findById(type, id))
            list->addElem(entity, MULTIPLE);
    };
    for (ScnRep* scenario : db.scenarios) {
        test(&scenario->player);
        for (EntRep* entity : scenario->entities)
            test(entity);
        if (scenario->catalog)
            for (EntRep* entry : *scenario->catalog)
                test(entry);
        scenario->features.collectUsers(list, type, id);
    }
    db.networks.getUsedBy(list, type, id);
    return list;
}

char* Base::defaultDescription()
{
    return strGetCopy("No Description");
}

int Base::findText(const char* search, const char* replacement, int replace, int byName,
                   KArray<Root>* result)
{
    int hits = byName ? (strIsLeading(search, name, true) ? 1 : 0)
                      : desc.replace(search, replacement, replace);
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits;
}
