/*
 * Attaches logic, knowledge and model definitions to an entity as behaviours and keeps the three
 * lists, their diagram and their validation in step when definitions change or behaviours leave.
 * The typed calls funnel into shared helpers: attach() for adding, removeFrom() and takeOutOf()
 * for removing, updateFrom() for a changed or vanishing definition. Whoever removes a behaviour
 * must first drop the pointers to it (links, open view, validation) and take it out of its list
 * last, since that step may delete it. A one-entry cache of the last model definition found by
 * name must be dropped whenever the models list changes. Label handling, checks and cache
 * prefetching for drawing complete the set.
 */
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Str.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "map/TextRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/EntModlRep.h"
#include "model/behaviour/PointRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelList.h"
#include "model/scenario/PlanDef.h"

namespace {

constexpr int kPlayerType = 60;
constexpr int kEntityClasses = 32;
constexpr int kComponentType = 18;
constexpr int kDataModelType = 40;
constexpr int kEntryAnchor = 2;
constexpr int kValueCheck = 134;

// Null for a null object or one of another class, so callers test the result before using it.
BhvRep* asBehaviour(BaseObj* object)
{
    return dynamic_cast<BhvRep*>(object);
}

bool isComponent(int type)
{
    return type == kComponentType || type == 105 || type == 106;
}

bool isDataModel(int type)
{
    return type == kDataModelType;
}

// A cached component is also a data model.
bool isComponentOrDataModel(int type)
{
    return isComponent(type) || isDataModel(type);
}

// The members of a list as they are now, for loops that take some out.
std::vector<BaseObj*> snapshot(const GfxObjList& list)
{
    // Holds bare pointers in a vector of its own, so changing the list does not disturb a loop
    // over the copy; the behaviours themselves are not copied.
    return std::vector<BaseObj*>(list.begin(), list.end());
}

} // namespace

// ---------------------------------------------------------------------------------------
// Attaching

int EntRep::isAttached(const BaseObj* definition, const GfxObjList& list) const
{
    // Definitions are compared by address, not by name: two definitions of the same name count as
    // different here.
    for (BaseObj* behaviour : list)
        if (BhvRep* attached = asBehaviour(behaviour); attached && attached->definition == definition)
            return 1;
    return 0;
}

// A non-zero flag asks for an entry point even when the entity already has other logics.
BhvRep* EntRep::addLogic(BaseObj* definition, int flag, int dx, int dy)
{
    return attach(new EntLogkRep(this), definition, "Logic", flag, dx, dy);
}

BhvRep* EntRep::addKnowledge(BaseObj* definition, int flag, int dx, int dy)
{
    return attach(new EntKnowRep(this), definition, "Knowledge", flag, dx, dy);
}

// The cached lookup is dropped before the list changes. Models take no flag because attach() gives
// them no entry point.
BhvRep* EntRep::addModel(BaseObj* definition, int dx, int dy)
{
    dropLookup();
    return attach(new EntModlRep(this), definition, "Model", 0, dx, dy);
}

// Takes ownership of behaviour: it ends up in the entity's list, or is deleted with null returned
// when the user refuses a duplicate. The behaviour's own type selects the list, so it must be one
// of the kinds bhvList() knows. A null definition skips the duplicate question and the renaming.
BhvRep* EntRep::attach(BhvRep* behaviour, BaseObj* definition, const char* kindName, int flag, int dx, int dy)
{
    const int kind = behaviour->type;
    GfxObjList& list = *bhvList(kind);
    if (definition && isAttached(definition, list)) {
        const char* question = poolPrintf("Entity <%s> already has %s <%s>\nAdd another one", name, kindName,
                                          definition->name);
        if (TQuestionDlg::AskQuestion("Duplicate", question, nullptr) != 1) {
            // Nothing refers to the behaviour yet, as it has not been listed, so a plain delete is
            // enough.
            delete behaviour;
            return nullptr;
        }
    }
    list.add(behaviour);
    // An id of -1 stands for none given yet; an id already set is kept.
    if (behaviour->id == -1)
        behaviour->Root::newId();
    // The behaviour is named after its definition, with a number when needed. It is already in the
    // list at this point, which uniqueBhvName() counts in.
    if (behaviour->refresh(definition) && definition)
        behaviour->rename(uniqueBhvName(definition->name, kind), 0);
    // The offset is added to the position as refresh() left it, and the size and shape are settled
    // before the anchor is read below, so the entry point lands beside the box at its final place.
    behaviour->x += dx;
    behaviour->y += dy;
    behaviour->defaultSize();
    behaviour->computeShape(1.0f);
    // The first logic or knowledge of an entity gets an entry point even without the flag; the
    // count is 1 and not 0 because the behaviour has just been added.
    if (kind != BaseBhv::kModelKind && (flag || list.nbElem() == 1)) {
        CanvasPoint anchor;
        behaviour->anchorPoint(kEntryAnchor, &anchor);
        // The point goes 5 units left of and 40 above the entry anchor: an anchor at (200, 120)
        // gives a point at (195, 80).
        auto* point = new PointRep(anchor.x - 5, anchor.y - 40, kEntryPoint, behaviour);
        point->ownerAnchor = kEntryAnchor;
        static_cast<Base*>(point)->setOwner(scenario);
        behaviour->addPoint(point);
    }
    relink();
    // With a group open in the diagram of this kind, the new behaviour becomes a member of that
    // group; at top level the cast gives null and nothing more is done.
    if (auto* shown = dynamic_cast<BaseBhv*>(getOpenBhv(kind)))
        shown->add(behaviour);
    return behaviour;
}

// Counts up from the number at the end of the name until no behaviour of the kind holds the
// result. When the text splits into Patrol and 3, Patrol4 is tried first, then Patrol5. The text
// itself comes back when there is no number part or no candidate is free.
const char* EntRep::uniqueBhvName(const char* text, int kind)
{
    char* base = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &base, &number);
    if (!number)
        return text;
    const std::string stem = base;
    int counter = *number ? std::atoi(number) : 1;
    GfxObjList* list = bhvList(kind);
    const int count = list ? list->nbElem() : 0;
    // With count behaviours listed, at most count names are taken, so one try more than that is
    // enough to reach a free one among distinct candidates.
    for (int tries = count + 1; tries > 0; --tries) {
        char* candidate = strGetNew(kNameSize);
        std::snprintf(candidate, kNameSize, "%s%d", stem.c_str(), ++counter);
        if (!list || !list->find(kAnyType, candidate))
            return candidate;
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// Removing and keeping in step

void EntRep::removeLogic(BaseObj* behaviour, int mode)
{
    removeFrom(logics, behaviour, mode);
}

void EntRep::removeKnowledge(BaseObj* behaviour, int mode)
{
    removeFrom(knowledge, behaviour, mode);
}

void EntRep::removeModel(BaseObj* behaviour, int mode)
{
    removeFrom(models, behaviour, mode);
}

void EntRep::removeBhv(BaseObj* behaviour, int mode)
{
    // A null behaviour, or a type without a list, ends here without a relink.
    if (GfxObjList* list = behaviour ? bhvList(behaviour->type) : nullptr)
        removeFrom(*list, behaviour, mode);
}

// Takes the behaviour out without deleting it, so the caller becomes responsible for it. The
// entity is relinked even when nothing was taken.
void EntRep::takeBhv(BaseObj* behaviour)
{
    GfxObjList* list = behaviour ? bhvList(behaviour->type) : nullptr;
    if (list && list->hasElem(behaviour))
        takeOutOf(*list, behaviour, MKEEP);
    relink();
}

// MDELETE takes the behaviour out and deletes it; any other mode leaves it attached and refreshes
// it from its definition. One that is not in the list is left alone, and the relink happens in
// each case.
void EntRep::removeFrom(GfxObjList& list, BaseObj* behaviour, int mode)
{
    if (behaviour && list.hasElem(behaviour)) {
        if (mode == MDELETE)
            takeOutOf(list, behaviour, MDELETE);
        else if (BhvRep* attached = asBehaviour(behaviour))
            attached->refresh(attached->definition);
    }
    relink();
}

// The steps before the last need the behaviour alive: references to it are dropped, the diagram
// moves up if it was the open one, and validation lets go of it. With MDELETE the pointer must not
// be used after takeOut().
void EntRep::takeOutOf(GfxObjList& list, BaseObj* behaviour, int mode)
{
    forget(behaviour);
    if (isOpen(behaviour->type, behaviour))
        openParent(behaviour->type);
    // A model also leaves the validation and empties the lookup, whose hit may have come from this
    // attachment. For the other kinds the exit link is forgotten along with the behaviour.
    if (behaviour->type == BaseBhv::kModelKind) {
        database().validation.forgetAttachment(behaviour);
        dropLookup();
    } else if (BhvRep* attached = asBehaviour(behaviour); attached && attached->exitLink) {
        forget(attached->exitLink);
    }
    list.takeOut(behaviour, mode);
}

void EntRep::updateLogic(BaseObj* definition, int removeFlag)
{
    updateFrom(logics, definition, removeFlag);
}

void EntRep::updateKnow(BaseObj* definition, int removeFlag)
{
    updateFrom(knowledge, definition, removeFlag);
}

void EntRep::updateModels(BaseObj* definition, int removeFlag)
{
    // Dropped first because the cached hit may be the very definition that is changing or going
    // away.
    dropLookup();
    updateFrom(models, definition, removeFlag);
}

// Applies a change of definition to the behaviours made from it: removed and deleted with
// removeFlag, refreshed from it otherwise. Behaviours of other definitions are passed over.
void EntRep::updateFrom(GfxObjList& list, BaseObj* definition, int removeFlag)
{
    // The loop runs over a copy because remove() below changes the list.
    for (BaseObj* behaviour : snapshot(list)) {
        BhvRep* attached = asBehaviour(behaviour);
        if (!attached || attached->definition != definition || !list.hasElem(behaviour))
            continue;
        if (removeFlag) {
            forget(behaviour);
            if (behaviour->type == BaseBhv::kModelKind)
                database().validation.forgetAttachment(behaviour);
            // The view moves to the enclosing group, or to the top level when there is none. This
            // must come before the removal, which deletes the behaviour that parentGroup is read
            // from.
            if (isOpen(behaviour->type, behaviour))
                setOpen(behaviour->type, attached->parentGroup);
            list.remove(behaviour, MDELETE);
        } else {
            attached->refresh(definition);
        }
    }
    relink();
}

void EntRep::fixLinks(int quiet)
{
    for (GfxObjList* list : {&logics, &knowledge, &models})
        for (BaseObj* behaviour : *list)
            if (BhvRep* attached = asBehaviour(behaviour))
                attached->repairLink(quiet);
}

void EntRep::relinkDefinitions()
{
    // Behaviours that already have a definition keep it, and groups are skipped, as they need
    // none; the rest look theirs up by name.
    for (GfxObjList* list : {&logics, &knowledge, &models})
        for (BaseObj* behaviour : *list)
            if (BhvRep* attached = asBehaviour(behaviour); attached && !attached->definition && !attached->isGroup())
                attached->relinkByName();
}

// ---------------------------------------------------------------------------------------
// Finding

BaseObj* EntRep::findComponentModel(const char* text)
{
    return findModelDefinition(text, isComponent);
}

BaseObj* EntRep::findDataModel(const char* text)
{
    return findModelDefinition(text, isDataModel);
}

// Looks through the attached models for a definition of that name and a wanted type, and remembers
// the last hit. A miss is not remembered, so asking again for an absent name walks the list each
// time. The name compared is the definition's, not the one the attachment carries.
BaseObj* EntRep::findModelDefinition(const char* text, bool (*isWanted)(int type))
{
    if (!text)
        return nullptr;
    // Without a hit the type is taken as 0, which passes none of the type tests.
    const bool cachedFits = isWanted == isDataModel ? isComponentOrDataModel(lookupHit ? lookupHit->type : 0)
                                                    : isWanted(lookupHit ? lookupHit->type : 0);
    if (lookupName && std::strcmp(lookupName, text) == 0 && cachedFits)
        return lookupHit;
    for (BaseObj* behaviour : models) {
        BhvRep* attached = asBehaviour(behaviour);
        BaseObj* definition = attached ? attached->definition : nullptr;
        if (definition && std::strcmp(definition->name, text) == 0 && isWanted(definition->type)) {
            // Frees the previous name before the new copy takes its place; the hit is a plain
            // pointer to the definition and is not owned.
            dropLookup();
            lookupName = strAlloc(text);
            lookupHit = definition;
            return definition;
        }
    }
    return nullptr;
}

// Leaves the cache empty and can be called repeatedly, since freeing a null name does nothing.
void EntRep::dropLookup()
{
    std::free(lookupName);
    lookupName = nullptr;
    lookupHit = nullptr;
}

// ---------------------------------------------------------------------------------------
// The diagram

int EntRep::showBhv(BaseObj* behaviour)
{
    // Opens the behaviour in the view of its own kind; 0 when there is none to show.
    if (!behaviour)
        return 0;
    setOpen(behaviour->type, behaviour);
    behaviour->select(0);
    return 1;
}

// Moves the view of a kind one level up and selects the group just entered as the open one. From a
// top-level group the parent is null, so the top level is shown with nothing selected.
int EntRep::openParent(int kind)
{
    // Selections of all three kinds are cleared first; done later, this would also undo the
    // selection of the parent.
    for (GfxObjList* list : {&logics, &knowledge, &models})
        list->unselectAll();
    auto* shown = dynamic_cast<BaseBhv*>(getOpenBhv(kind));
    BaseBhv* parent = shown ? shown->parentGroup : nullptr;
    setOpen(kind, parent);
    if (parent)
        parent->select(1);
    return 1;
}

void EntRep::groupSelected(BaseObj* group)
{
    // Nothing happens unless the object is a behaviour of a kind that has a list.
    auto* holder = dynamic_cast<BaseBhv*>(group);
    GfxObjList* list = group ? bhvList(group->type) : nullptr;
    if (!holder || !list)
        return;
    holder->makeGroup();
    // Membership changes during the loop, so it runs over a copy. The holder is skipped because it
    // may itself be selected and must not become its own member.
    for (BaseObj* behaviour : snapshot(*list))
        if (auto* member = dynamic_cast<BaseBhv*>(behaviour); member && member != holder && member->selected >= 1)
            holder->add(member);
    for (BaseObj* label : *labelList(group->type))
        if (auto* note = dynamic_cast<TextRep*>(label); note && note->selected >= 1)
            note->attachTo(group);
    // Adoption comes last, so it also reaches the members just added.
    adoptBhv(group);
}

// Makes the behaviour, and through recursion the members of a group, belong to this entity: it
// leaves the list of its former entity without being deleted, gets an id if it has none, and is
// renamed when its name is held by another here.
void EntRep::adoptBhv(BaseObj* behaviour)
{
    auto* adopted = dynamic_cast<BaseBhv*>(behaviour);
    if (!adopted)
        return;
    if (adopted->entity && adopted->entity != this)
        if (GfxObjList* former = adopted->entity->bhvList(adopted->type))
            former->delItem(adopted, MKEEP, 0);
    if (adopted->id == -1)
        adopted->Root::newId();
    adopted->entity = this;
    for (int kind : {BaseBhv::kLogicKind, BaseBhv::kKnowledgeKind, BaseBhv::kModelKind}) {
        if (!adopted->isKindOf(kind))
            continue;
        GfxObjList& list = *bhvList(kind);
        if (!adopted->definition && !adopted->isGroup())
            adopted->relinkByName();
        // Finding the adoptee itself is no clash, which allows adopting a behaviour that is
        // already listed here.
        if (BaseObj* other = list.find(kAnyType, adopted->name); other && other != adopted)
            adopted->rename(uniqueBhvName(adopted->name, kind), 0);
        auto* shown = dynamic_cast<BaseBhv*>(getOpenBhv(kind));
        // A behaviour inside a group stays there; one without a group joins the group open in the
        // diagram, unless it is that group.
        if (shown && shown != adopted && !adopted->parentGroup)
            shown->add(adopted);
        list.add(adopted);
    }
    if (adopted->members)
        for (BaseBhv* member : *adopted->members)
            if (member != adopted)
                adoptBhv(member);
    relink();
}

// Adds the behaviour and, depth first, the members below it. Members already listed are skipped,
// so none is visited twice and a loop of memberships ends.
void EntRep::collectGroup(GfxObjList& list, BaseObj* behaviour)
{
    list.add(behaviour);
    if (auto* group = dynamic_cast<BaseBhv*>(behaviour); group && group->members)
        for (BaseBhv* member : *group->members)
            if (!list.hasElem(member))
                collectGroup(list, member);
}

// The result is one list shared by all entities and overwritten by the next call: use it at once
// and do not delete it. groupsOf() returns a list of the caller's own.
GfxObjList* EntRep::visibleGroups(int kind)
{
    static GfxObjList shared("EntRep::visibleGroups");
    shared.clear();
    for (BaseBhv* group : groupsOf(kind))
        shared.add(group);
    return &shared;
}

std::vector<BaseBhv*> EntRep::groupsOf(int kind)
{
    std::vector<BaseBhv*> groups;
    if (GfxObjList* list = bhvList(kind))
        for (BaseObj* behaviour : *list)
            if (auto* group = dynamic_cast<BaseBhv*>(behaviour); group && group->isGroup() && group->isShown())
                groups.push_back(group);
    return groups;
}

int EntRep::boxCentre(int* x, int* y, int filter)
{
    // Wide sums, so that adding many coordinates cannot overflow an int.
    long long sumX = 0;
    long long sumY = 0;
    int count = 0;
    for (GfxObjList* list : {&logics, &knowledge, &models})
        for (BaseObj* behaviour : *list) {
            auto* box = dynamic_cast<BaseBhv*>(behaviour);
            if (!box || (filter == kSelectedOnly && box->selected < 1))
                continue;
            sumX += box->x;
            sumY += box->y;
            ++count;
        }
    if (count) {
        *x = static_cast<int>(sumX / count);
        *y = static_cast<int>(sumY / count);
    }
    // With no box counted, x and y keep the values the caller gave them. Boxes at (10, 20) and
    // (31, 40) give (20, 30), the division dropping the fraction.
    return count;
}

TextRep* EntRep::newLabel(int x, int y, const char* text)
{
    auto label = std::make_unique<TextRep>(x, y);
    if (text)
        label->setText(text);
    // Ownership passes on only when a view took the label; otherwise it is deleted here and null
    // returned.
    return addLabel(label.get()) ? label.release() : nullptr;
}

// A label belongs to one list, so only the first focused view takes it.
int EntRep::addLabel(TextRep* label)
{
    View views[3];
    if (!label || focusedViews(views) == 0)
        return 0;
    views[0].labels->add(label);
    label->holder = this;
    label->attachTo(views[0].open);
    return 1;
}

// Hands the labels of a behaviour to the group around it, so that none stays attached to the
// behaviour.
void EntRep::moveLabelsUp(BaseObj* behaviour)
{
    auto* member = dynamic_cast<BaseBhv*>(behaviour);
    if (!member)
        return;
    for (GfxObjList* labels : {&logicLabels, &knowLabels, &modelLabels})
        for (BaseObj* label : *labels)
            if (auto* note = dynamic_cast<TextRep*>(label); note && note->attached == behaviour)
                note->attachTo(member->parentGroup);
}

int EntRep::removeLabel(BaseObj* label, int mode)
{
    for (GfxObjList* labels : {&logicLabels, &knowLabels, &modelLabels})
        if (labels->hasElem(label))
            return labels->takeOut(label, mode);
    return 0;
}

void EntRep::updatePlanPoints()
{
    if (plan)
        plan->followHooks();
}

// ---------------------------------------------------------------------------------------
// Validation and checks

void EntRep::registerValidation()
{
    // Enabled models are bound and disabled ones unbound, so calling this again after a change of
    // state brings the bindings up to date.
    Validation& validation = database().validation;
    for (BaseObj* model : models) {
        if (BhvRep* attached = asBehaviour(model); attached && attached->isEnabled())
            validation.bindModelRoutines(model, this);
        else
            validation.unbindModelRoutines(model);
    }
    if (plan)
        for (PlanPoint* point : plan->points)
            validation.bindPlanRoutine(point, this);
}

void EntRep::runValidation()
{
    for (BaseObj* model : models)
        database().validation.checkModel(kValueCheck, model, nullptr);
}

int EntRep::isKindOf(const char* text) const
{
    // An entity without a class name counts as the base class Entity; an exact match is answered
    // before the class tree is asked.
    const char* own = className ? className : "Entity";
    if (text && std::strcmp(own, text) == 0)
        return 1;
    return database().classes.isDerivedFrom(kEntityClasses, own, text);
}

const char* EntRep::checkErrors()
{
    const char* own = className ? className : "Entity";
    const bool player = type == kPlayerType;
    const ClassList::Section section = player ? ClassList::kPlayer : ClassList::kEntity;
    // The base class is looked up for types 14, 60 and 63 alone, players in a section of their
    // own. A missing class is reported before the errors of the lists.
    if ((player || type == 14 || type == 63) && !database().classes.has(section, own, classPlace_))
        return poolPrintf("Base class %s not found for %s\n", own, name);
    for (GfxObjList* list : lists_)
        if (const char* error = list->checkErrors())
            return error;
    return nullptr;
}

// Fetches the cache lines of the fields that drawing reads, taking addresses without reading
// through them. Both ends of the name and of the list table are named, as each can span more than
// one line.
void EntRep::prefetchDrawingFields() const
{
    __builtin_prefetch(this);
    __builtin_prefetch(name);
    __builtin_prefetch(name + sizeof name - 1);
    __builtin_prefetch(&rec);
    __builtin_prefetch(&scenario);
    __builtin_prefetch(&className);
    __builtin_prefetch(lists_);
    __builtin_prefetch(lists_ + std::size(lists_) - 1);
}

// Second stage: it reads the pointers stored in the entity to fetch what they lead to, so it gains
// most when prefetchDrawingFields() ran some time before.
void EntRep::prefetchDrawing() const
{
    __builtin_prefetch(rec);
    for (const GfxObjList* list : lists_) {
        __builtin_prefetch(list);
        __builtin_prefetch(reinterpret_cast<const char*>(list) + sizeof(Array<BaseObj>) - 1);
    }
    __builtin_prefetch(className.get());
}

// Fetches the entity and the memory up to next, where its owned blocks may lie, in steps of 64
// bytes. A next that is null, lower in memory or beyond the reach limits this to the entity
// itself. These are hints and change no data.
void EntRep::prefetchOwned(const EntRep* next) const
{
    // Farther than this, next is taken to lie elsewhere in the heap.
    constexpr std::uintptr_t kOwnedReach = 8192;
    const auto from = reinterpret_cast<std::uintptr_t>(this);
    const auto nextAt = reinterpret_cast<std::uintptr_t>(next);
    std::uintptr_t to = from + sizeof(EntRep);
    if (nextAt > to && nextAt - from <= kOwnedReach)
        to = nextAt;
    for (std::uintptr_t line = from; line < to; line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

const char* EntRep::checkWarnings()
{
    // This check can ask the user questions and add models, so it is not a pure query; players are
    // never asked.
    if (type != kPlayerType) {
        offerModel("Export", " does not have Model:\nExport", "\nDo you want to add it", "Export", 100, 150);
        offerModel("BasicDyn", " does not have Dynamic Model:\n", "\nDo you want to add one", "QuickDyn", 100, 300);
    }
    for (GfxObjList* labels : {&logicLabels, &knowLabels, &modelLabels})
        if (const char* warning = labels->checkWarnings())
            return warning;
    return nullptr;
}

// Asks when no attached model belongs to the family, and attaches the named component if the
// answer is yes. The family tested and the component added can differ, as with BasicDyn and
// QuickDyn. Without a current model list or such a component, nothing is added.
void EntRep::offerModel(const char* family, const char* question, const char* subject, const char* component,
                        int x, int y)
{
    for (BaseObj* model : models)
        if (BhvRep* attached = asBehaviour(model); attached && attached->isModelOf(family))
            return;
    const std::string text = std::string("Entity ") + name + question;
    if (TQuestionDlg::AskQuestion("Question", text.c_str(), subject) != 1)
        return;
    BaseObj* found = currentModels ? currentModels->find(kComponentType, component) : nullptr;
    if (!found)
        return;
    if (BhvRep* added = addModel(found, 0, 0)) {
        // The position replaces the one attach() chose, so the shape computed there has to be
        // computed again.
        added->x = x;
        added->y = y;
        added->computeShape(1.0f);
    }
}
