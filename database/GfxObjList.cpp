#include "database/GfxObjList.h"

#include <cstring>

#include "core/TokenFile.h"
#include "database/BaseObj.h"
#include "database/TypeIds.h"
#include "launch/RuntimeMsg.h"

namespace {

bool ofType(const BaseObj* object, int filter)
{
    return filter == kAnyType || object->type == filter;
}

int collate(BaseObj* a, BaseObj* b)
{
    return std::strcoll(a->name, b->name);
}

// Task, action, group, choice, synchro, splitter, delay and state: the kinds with an entry.
bool hasEntryKind(int type)
{
    switch (type) {
    case 5: case 6: case 7: case 9: case 10: case 11: case 13: case 70:
        return true;
    default:
        return false;
    }
}

// Objects are made with new: a list that frees its members deletes them.
bool deletes(int mode, int listMode)
{
    int effective = mode == -1 ? listMode : mode;
    return effective == MDELETE || effective == MFREE;
}

}  // namespace

GfxObjList::GfxObjList(const char* label) : Array<BaseObj>(MKEEP, label)
{
    if (label)
        label_ = label;
}

GfxObjList::~GfxObjList()
{
    if (nbElem() > 0)
        clear();
}

GfxObjList::GfxObjList(GfxObjList&&) noexcept = default;
GfxObjList& GfxObjList::operator=(GfxObjList&&) noexcept = default;

void GfxObjList::setLabel(const char* text)
{
    ownerName_ = suffix_ = nullptr;
    if (text)
        label_ = text;
    else
        label_.clear();
}

const char* GfxObjList::label() const
{
    if (ownerName_)
        label_.assign(ownerName_).append("::").append(suffix_);
    return label_.c_str();
}

void GfxObjList::init()
{
    reset(MKEEP);
    setLabel(nullptr);
}

void GfxObjList::clear()
{
    clean(MKEEP);
}

BaseObj* GfxObjList::add(BaseObj* object)
{
    addElem(object, UNIQ);
    return object;
}

void GfxObjList::draw(Canvas* canvas, int mode)
{
    for (BaseObj* member : *this)
        member->draw(canvas, mode);
}

void GfxObjList::translate(int dx, int dy, int filter)
{
    if (filter != kAnyType && filter != kSelectedOnly)
        return;
    for (BaseObj* member : *this)
        if (filter == kAnyType || member->selected >= 1)
            member->translate(dx, dy);
}

Base* GfxObjList::pointedBy(int x, int y, int mode)
{
    for (int i = nbElem() - 1; i >= 0; --i)
        if (Base* hit = (*this)[i]->pointedBy(x, y, mode))
            return hit;
    return nullptr;
}

Base* GfxObjList::pointedByExcept(int x, int y, int mode, Base* ignored)
{
    for (int i = nbElem() - 1; i >= 0; --i)
        if (Base* hit = (*this)[i]->pointedByExcept(x, y, mode, ignored))
            return hit;
    return nullptr;
}

Base* GfxObjList::pointedByType(int x, int y, int mode, int filter)
{
    for (int i = nbElem() - 1; i >= 0; --i)
        if (Base* hit = (*this)[i]->pointedByType(x, y, mode, filter))
            return hit;
    return nullptr;
}

Base* GfxObjList::pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored)
{
    for (int i = nbElem() - 1; i >= 0; --i)
        if (Base* hit = (*this)[i]->pointedByTypeExcept(x, y, mode, filter, ignored))
            return hit;
    return nullptr;
}

void GfxObjList::sortByName()
{
    // A list in order, as most are after a member is added at their end, stays as it is
    // without the block a sort merges in.
    for (int i = 1; i < nbElem(); ++i) {
        if (collate((*this)[i - 1], (*this)[i]) > 0) {
            sort(collate, 0);
            return;
        }
    }
}

int GfxObjList::hasEntryPoint()
{
    for (BaseObj* member : *this)
        if (hasEntryKind(member->type) && member->getPoint(kEntryPoint))
            return 1;
    return 0;
}

Base* GfxObjList::getSelected()
{
    for (BaseObj* member : *this)
        if (Base* selected = member->getSelected())
            return selected;
    return nullptr;
}

Base* GfxObjList::getSelectedOfType(int filter)
{
    for (BaseObj* member : *this)
        if (Base* selected = member->getSelectedOfType(filter))
            return selected;
    return nullptr;
}

BaseObj* GfxObjList::find(int filter, const char* name) const
{
    if (!name)
        return nullptr;
    for (BaseObj* member : *this)
        if (ofType(member, filter) && std::strcmp(member->name, name) == 0)
            return member;
    return nullptr;
}

BaseObj* GfxObjList::findByName(const char* name, const char* folder)
{
    if (!name)
        return nullptr;
    for (BaseObj* member : *this)
        if (std::strcmp(member->name, name) == 0 && member->inFolder(folder))
            return member;
    return nullptr;
}

BaseObj* GfxObjList::findById(int filter, int id)
{
    for (BaseObj* member : *this)
        if (BaseObj* found = member->findById(filter, id))
            return found;
    return nullptr;
}

void GfxObjList::forget(Base* object)
{
    for (BaseObj* member : *this)
        member->forget(object);
}

void GfxObjList::updateInterfaces()
{
    for (BaseObj* member : *this)
        member->updateInterface();
}

void GfxObjList::attachAll()
{
    for (BaseObj* member : *this)
        member->runStart();
}

void GfxObjList::detachAll()
{
    for (BaseObj* member : *this)
        member->runDetach();
}

void GfxObjList::unselectAll()
{
    for (BaseObj* member : *this) {
        member->unselect();
        member->select(0);
    }
}

void GfxObjList::clearMarks()
{
    for (BaseObj* member : *this)
        member->mark = 0;
}

int GfxObjList::refreshAll()
{
    for (BaseObj* member : *this)
        member->refresh();
    return 1;
}

std::unique_ptr<GfxObjList> GfxObjList::getAll(int filter)
{
    auto list = std::make_unique<GfxObjList>("GfxObjList::getAll");
    for (BaseObj* member : *this)
        if (ofType(member, filter))
            list->addElem(member, UNIQ);
    return list->nbElem() ? std::move(list) : nullptr;
}

std::unique_ptr<KArray<Base>> GfxObjList::getAllSelected(int filter)
{
    auto list = std::make_unique<KArray<Base>>("GfxObjList::getAllSelected");
    for (BaseObj* member : *this) {
        if (member->selected >= 1) {
            if (ofType(member, filter))
                list->addElem(member, MULTIPLE);
        } else if (Base* part = member->getSelected()) {
            if (filter == kAnyType || part->type == filter)
                list->addElem(part, MULTIPLE);
        }
    }
    return list->nbElem() ? std::move(list) : nullptr;
}

int GfxObjList::countSelected(int filter)
{
    int count = 0;
    for (BaseObj* member : *this)
        if (member->selected >= 1 && ofType(member, filter))
            ++count;
    return count;
}

int GfxObjList::selectInRect(int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (BaseObj* member : *this)
        count += member->selectInRect(x1, y1, x2, y2);
    return count;
}

void GfxObjList::fadeAll()
{
    for (BaseObj* member : *this)
        member->fade();
}

int GfxObjList::rtLeave(const RuntimeMsg* record)
{
    for (BaseObj* member : *this)
        member->rtLeave(record);
    return record->code;
}

int GfxObjList::rtEnter(const RuntimeMsg* record)
{
    for (BaseObj* member : *this)
        member->rtEnter(record);
    return record->code;
}

void GfxObjList::save(FILE* file)
{
    saveNumbers(file, nbElem());
    for (BaseObj* member : *this)
        member->save(file);
}

void GfxObjList::generate(FILE* out, int pass)
{
    forEachAhead([&](BaseObj* member) { member->generate(out, pass); });
}

void GfxObjList::describeAll(std::ostream& out)
{
    for (BaseObj* member : *this)
        member->describe(out);
}

void GfxObjList::resetModified()
{
    for (BaseObj* member : *this)
        member->resetModified();
}

void GfxObjList::cloneTo(GfxObjList* other)
{
    other->init();
    for (BaseObj* member : *this)
        other->addElem(member->clone(), MULTIPLE);
}

void GfxObjList::setOwnerLogic(BaseObj* logic)
{
    for (BaseObj* member : *this)
        member->setOwnerLogic(logic);
}

void GfxObjList::setOwnerKnowledge(BaseObj* knowledge)
{
    for (BaseObj* member : *this)
        member->setOwnerKnowledge(knowledge);
}

const char* GfxObjList::checkWarnings()
{
    for (BaseObj* member : *this)
        if (const char* message = member->checkWarnings())
            return message;
    return nullptr;
}

const char* GfxObjList::firstError()
{
    for (BaseObj* member : *this)
        if (const char* message = member->checkErrors())
            return message;
    return nullptr;
}

void GfxObjList::newIds()
{
    for (BaseObj* member : *this)
        member->newId();
}

int GfxObjList::remove(BaseObj* object, int mode)
{
    int occurrences = countElem(object);
    if (!occurrences)
        return 0;
    object->clear();
    delItem(object, MKEEP, 0);
    if (deletes(mode, this->mode()))
        delete object;
    return occurrences;
}

int GfxObjList::takeOut(BaseObj* object, int mode)
{
    if (mode == MDELETE)
        return remove(object, MDELETE);
    const int occurrences = countElem(object);
    delItem(object, MKEEP, 0);
    return occurrences;
}

int GfxObjList::removeAt(int index, int mode)
{
    if (index < 0 || index >= nbElem())
        return 0;
    BaseObj* object = (*this)[index];
    delElem(index, MKEEP);
    if (deletes(mode, this->mode()) && !hasElem(object))
        delete object;
    return 1;
}

int GfxObjList::findText(const char* search, const char* replacement, int replace, int byName,
                         KArray<Root>* result)
{
    int total = 0;
    for (BaseObj* member : *this)
        total += member->findText(search, replacement, replace, byName, result);
    return total;
}
