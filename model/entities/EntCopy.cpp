/*
 * Copies entities for design and for runs, and passes run records to the behaviours they concern.
 * Both kinds of copy go through copyCommonTo(), whose mode decides whether behaviours are cloned
 * in depth or as runtime clones; links between the copies are remade once all of them exist.
 * During a run, rtEnter() and rtLeave() find the behaviour a record names, update its highlight
 * and monitor, and pass the record to its definition when that is open. Queries for running
 * behaviours, text search and the default source texts complete the entity's side.
 */
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "core/Str.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"

namespace {

constexpr int kLogicDefinition = 1;
constexpr int kKnowledgeDefinition = 28;
constexpr int kComponentDefinition = 18;
constexpr int kDataModelDefinition = 40;

// A heap copy that the receiver must free, or null for null.
char* copyOf(const char* text)
{
    return text ? strAlloc(text) : nullptr;
}

// The field owns its string: the old one is freed and value taken over, so value must be a heap
// string of its own.
void replaceWith(char*& field, char* value)
{
    std::free(field);
    field = value;
}

int16_t highlightLength()
{
    return static_cast<int16_t>(programPreferences().highlightFade);
}


} // namespace

// ---------------------------------------------------------------------------------------
// Copies

void EntRep::copyTo(EntRep* target)
{
    // The base part goes first; what follows adds the entity's own fields on top of it.
    EntScnRep::copyTo(target);
    copyCommonTo(target, BhvRep::kDeepCopy);
    // The members of a unit are cloned as well, so the copy has entities of its own instead of
    // sharing them.
    if (rec->isUnit())
        for (EntScnRep* member : members)
            if (auto* entity = dynamic_cast<EntRep*>(member))
                target->joinUnit(static_cast<EntRep*>(entity->clone()));
    code1.copyTo(&target->code1);
    code2.copyTo(&target->code2);
    display.copyTo(&target->display);
    // The box is shifted by 10 both ways so that the copy does not cover the original: (50, 80)
    // becomes (60, 90).
    target->boxX = static_cast<int16_t>(boxX + 10);
    target->boxY = static_cast<int16_t>(boxY + 10);
    target->className.set(className);
    target->profile.set(profile);
    // A design copy starts without a catalogue key, whereas copyToRT() carries it over.
    target->catalogKey.reset();
}

// The copy used by a run: behaviours are made with runtimeClone(), the code blocks are left empty
// and the box stays in place. Missing class name, profile and key are replaced by defaults, so the
// run need not deal with absent ones.
void EntRep::copyToRT(EntRep* target)
{
    EntScnRep::copyToRT(target);
    copyCommonTo(target, BhvRep::kSharedCopy);
    target->code1.clear();
    target->code2.clear();
    target->display.clear();
    target->boxX = boxX;
    target->boxY = boxY;
    target->className.copyOr(className, "Entity");
    target->profile.copyOr(profile, "");
    target->catalogKey.copyOr(catalogKey, "default");
    // Comes last, when the lists and fields it may go through are filled.
    target->relink();
}

// The part shared by both kinds of copy. Whatever the target owned before (behaviours, file names,
// image) is released here, so an entity already in use can serve as target.
void EntRep::copyCommonTo(EntRep* target, int mode)
{
    target->designEnt = target;
    facts.copyTo(&target->facts);
    events.copyTo(&target->events);
    orders.copyTo(&target->orders);
    copyLogkTo(mode, target);
    copyKnowTo(mode, target);
    copyModlTo(mode, target);
    logicLabels.cloneTo(&target->logicLabels);
    knowLabels.cloneTo(&target->knowLabels);
    modelLabels.cloneTo(&target->modelLabels);
    target->holdLabels();
    // The open groups belong to this entity's lists, not to the copies, so the target starts at
    // the top level of each diagram.
    target->openLogic = target->openKnow = target->openModel = nullptr;
    replaceWith(target->bmpFile, copyOf(bmpFile));
    for (auto [from, to] : {std::pair{&gui3d, &target->gui3d}, std::pair{&sim3d, &target->sim3d}}) {
        // The structure holds an owned file name, and assigning it whole would leave both entities
        // with the same pointer. So the name is duplicated and the target's old one freed before
        // the assignment, and the duplicate put in place after it.
        char* file = copyOf(from->file);
        std::free(to->file);
        *to = *from;
        to->file = file;
    }
    target->dropOwnedImage();
    // An owned image is duplicated because each entity releases its own; one that is not owned is
    // shared by pointer.
    if (ownsImage_ && bmpImage) {
        target->bmpImage = new EntImage(*bmpImage);
        target->ownsImage_ = true;
    } else {
        target->bmpImage = bmpImage;
    }
    target->symbValue = symbValue;
    target->symbType = symbType;
    target->bmpRotate = bmpRotate;
    target->dynScale = dynScale;
    target->bmpScale = bmpScale;
    target->catalogRef = catalogRef;
    target->legacyFlag = legacyFlag;
    target->showName = showName;
    target->showHeading = showHeading;
    target->showHdgSpd = showHdgSpd;
    // The target's cached definition was found among the models it had before.
    target->dropLookup();
}

void EntRep::copyLogkTo(int mode, EntRep* target)
{
    copyBehavioursTo(mode, target, &EntRep::logics, "EntRep::copyLogkTo");
}

void EntRep::copyKnowTo(int mode, EntRep* target)
{
    copyBehavioursTo(mode, target, &EntRep::knowledge, "EntRep::copyKnowTo");
}

void EntRep::copyModlTo(int mode, EntRep* target)
{
    copyBehavioursTo(mode, target, &EntRep::models, "EntRep::copyModlTo");
}

// Replaces the target's behaviours of one kind, chosen by the member pointer, with copies of this
// entity's. Copying onto itself is refused, since it would delete the very behaviours to be
// copied.
void EntRep::copyBehavioursTo(int mode, EntRep* target, GfxObjList EntRep::*kind, const char* label)
{
    GfxObjList& theirs = target->*kind;
    if (target == this || (theirs.nbElem() == 0 && (this->*kind).nbElem() == 0))
        return;
    // The target's own behaviours give way to the copies.
    for (BaseObj* old : std::vector<BaseObj*>(theirs.begin(), theirs.end()))
        if (theirs.hasElem(old) && !old->destroying)
            theirs.remove(old, MDELETE);
    // Also drops the entries passed over above because their destruction is already under way.
    theirs.clear();
    for (BaseObj* behaviour : this->*kind) {
        auto* source = dynamic_cast<BaseBhv*>(behaviour);
        // Members of a group are skipped, since the clone of the group brings them along. With
        // group G holding A, and B beside it, G and B are cloned, and collectGroup() lists the
        // copies of G, A and B.
        if (!source || source->parentGroup)
            continue;
        auto* copy = static_cast<BaseBhv*>(mode == BhvRep::kDeepCopy ? source->clone() : source->runtimeClone());
        copy->setEntity(target);
        collectGroup(theirs, copy);
    }
    if (theirs.nbElem() == 0)
        return;
    // Links can point forwards, so relinking waits until every copy is listed. Each copy then gets
    // the list of copies to find its partners in, not the originals.
    GfxObjList copies(label);
    for (BaseObj* copy : theirs)
        copies.add(copy);
    for (BaseObj* copy : copies)
        copy->relink(&copies);
    copies.clear();
}

// ---------------------------------------------------------------------------------------
// Runs

void EntRep::runStart()
{
    // Behaviours are attached before the plan starts.
    for (GfxObjList* list : {&logics, &knowledge, &models})
        list->attachAll();
    if (plan)
        plan->runStart();
}

// Detaches the behaviours, empties the track if there is one, and stops the plan last.
void EntRep::runStop()
{
    for (GfxObjList* list : {&logics, &knowledge, &models})
        list->detachAll();
    if (track)
        track->clear();
    if (plan)
        plan->runStop();
}

// The record's kind selects the list and its behaviour name the entry. Null for another kind, an
// unknown name or an object that is not a behaviour.
BaseBhv* EntRep::behaviourNamed(const RuntimeMsg* record)
{
    GfxObjList* list = record->kind == RuntimeMsg::kLogic       ? &logics
                       : record->kind == RuntimeMsg::kKnowledge ? &knowledge
                       : record->kind == RuntimeMsg::kModel     ? &models
                                                                : nullptr;
    if (list)
        for (BaseObj* behaviour : *list)
            if (std::strcmp(behaviour->name, record->behaviour) == 0)
                return dynamic_cast<BaseBhv*>(behaviour);
    return nullptr;
}

// Passes the record to the definition of the behaviour when this entity is the current one and
// that definition is the open one, and returns its answer; otherwise the record's own code is
// returned.
int EntRep::openDefinitionAnswer(BaseBhv* behaviour, const RuntimeMsg* record, bool entering)
{
    BaseObj* open = openDefinition(*behaviour);
    if (currentEntity == this && open && behaviour->definition == open)
        return entering ? open->rtEnter(record) : open->rtLeave(record);
    return record->code;
}


int EntRep::rtEnter(const RuntimeMsg* record)
{
    // The entity itself lights up for each record, including one that names no behaviour.
    Base::highlight = highlightLength();
    if (!record->behaviour[0])
        return 0;
    BaseBhv* concerned = behaviourNamed(record);
    // The list here follows the record's type, while behaviourNamed() goes by its kind. A record
    // whose type has no list therefore still reaches the behaviour concerned below.
    if (GfxObjList* list = bhvList(record->type))
        list->rtEnter(record);
    if (!concerned)
        return 0;
    concerned->rtEnter(record);
    concerned->addMonitorRecord(record);
    concerned->followRun(record);
    return openDefinitionAnswer(concerned, record, true);
}

int EntRep::rtLeave(const RuntimeMsg* record)
{
    // A record of the entity's own type means the entity itself is left: it fades, and no
    // behaviour is looked for.
    if (record->type == type) {
        fade();
        return 0;
    }
    if (!record->behaviour[0])
        return 0;
    BaseBhv* concerned = behaviourNamed(record);
    if (GfxObjList* list = bhvList(record->type))
        list->rtLeave(record);
    if (!concerned)
        return 0;
    concerned->rtLeave(record);
    concerned->addMonitorRecord(record);
    concerned->followRun(record);
    // A record with an empty text that names the behaviour's own definition marks the end of the
    // whole definition, not of a part of it. The exit link then lights up and the behaviour fades.
    const bool definitionDone = record->type == kLogicDefinition || record->type == kKnowledgeDefinition
                                || record->type == kComponentDefinition;
    if (definitionDone && !record->text[0] && concerned->definition
        && std::strcmp(record->secondName, concerned->definition->name) == 0) {
        if (concerned->exitLink)
            concerned->exitLink->highlight = highlightLength();
        concerned->fade();
    }
    return openDefinitionAnswer(concerned, record, false);
}

// Kind is the type of the definition, not of the behaviour: components and data models are both
// sought among the models. Another kind adds nothing. UNIQ keeps a behaviour from being listed
// twice when the caller gathers over several calls.
void EntRep::collectBehaviorsUsing(int kind, const BaseObj* object, KArray<BaseObj>* list)
{
    GfxObjList* behaviours = kind == kLogicDefinition       ? &logics
                             : kind == kKnowledgeDefinition ? &knowledge
                             : kind == kComponentDefinition || kind == kDataModelDefinition ? &models
                                                                                            : nullptr;
    if (behaviours)
        for (BaseObj* behaviour : *behaviours)
            if (auto* attached = dynamic_cast<BaseBhv*>(behaviour); attached && attached->definition == object)
                list->addElem(attached, UNIQ);
}

namespace {

// Adds the comma-separated names of an event trigger, each once.
void addTriggerNames(FArray<char>& names, const PointRep* point)
{
    // A missing point, another reaction kind or a point without names adds nothing.
    if (!point || point->reactionKind != TriggerRep::kOnEvent || !point->reactNames)
        return;
    std::string all = point->reactNames;
    // Splits at the commas: go,,stop,go adds go and stop, as empty pieces and names already
    // present are skipped. The last piece has no comma after it, so its end is the end of the
    // text, and the next start then lies past it and ends the loop.
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string one = all.substr(start, end - start);
        bool known = one.empty();
        for (char* name : names)
            known = known || one == name;
        // The text was compared above, so the list need not check again; each entry is a heap
        // copy.
        if (!known)
            names.addElem(strAlloc(one.c_str()), MULTIPLE);
        start = end + 1;
    }
}

std::unique_ptr<GfxObjList> behavioursWhere(std::initializer_list<GfxObjList*> lists, bool running)
{
    auto found = std::make_unique<GfxObjList>();
    for (GfxObjList* list : lists)
        for (BaseObj* behaviour : *list) {
            // Running is judged here by the highlight and the mark, that is, by what the diagram
            // shows. attachedWhere() asks the behaviour itself, so the two families of queries can
            // differ.
            const bool isRunning = behaviour->highlight != 0 && behaviour->mark == 0;
            if (isRunning == running)
                found->add(behaviour);
        }
    return found;
}

} // namespace

// Kind 0 covers logics and knowledge together. Models are not looked at, so their kind gives an
// empty list.
std::unique_ptr<FArray<char>> EntRep::getTriggerNames(int kind)
{
    auto names = std::make_unique<FArray<char>>("EntRep::getTriggerNames");
    for (GfxObjList* list : {&logics, &knowledge}) {
        if (kind != 0 && bhvList(kind) != list)
            continue;
        for (BaseObj* behaviour : *list)
            for (int point : {kEntryPoint, kExitPoint})
                addTriggerNames(*names, behaviour->getPoint(point));
    }
    return names;
}

// Accepts kAnyType for all three lists at once. A kind without a list gives an empty result, never
// null.
std::unique_ptr<GfxObjList> EntRep::getRunningBehaviours(int kind)
{
    if (kind == kAnyType)
        return behavioursWhere({&logics, &knowledge, &models}, true);
    GfxObjList* list = bhvList(kind);
    return list ? behavioursWhere({list}, true) : std::make_unique<GfxObjList>();
}

std::unique_ptr<GfxObjList> EntRep::getIdleBehaviours(int kind)
{
    GfxObjList* list = bhvList(kind);
    return list ? behavioursWhere({list}, false) : std::make_unique<GfxObjList>();
}

namespace {

// Frozen behaviours count as inactive even when isRunning() holds, so the two answers split the
// list without overlap. A null list gives an empty vector.
std::vector<BaseBhv*> attachedWhere(GfxObjList* list, bool running)
{
    std::vector<BaseBhv*> found;
    if (list)
        for (BaseObj* object : *list)
            if (auto* behaviour = dynamic_cast<BaseBhv*>(object))
                if ((behaviour->isRunning() && behaviour->frozen == 0) == running)
                    found.push_back(behaviour);
    return found;
}

} // namespace

std::vector<BaseBhv*> EntRep::runningBehaviours(int kind)
{
    return attachedWhere(bhvList(kind), true);
}

std::vector<BaseBhv*> EntRep::inactiveBehaviours(int kind)
{
    return attachedWhere(bhvList(kind), false);
}

// ---------------------------------------------------------------------------------------
// Find and replace, default texts

int EntRep::findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result)
{
    // Adds up the hits of the base part, the lists, the events, facts and orders, and the three
    // code blocks. The parts report their own objects in result.
    int hits = Base::findText(search, replacement, replace, byName, result);
    for (GfxObjList* list : lists_)
        hits += list->findText(search, replacement, replace, byName, result);
    hits += events.findText(search, replacement, replace, byName, result);
    hits += facts.findText(search, replacement, replace, byName, result);
    const int codeHits = code1.replace(search, replacement, replace) + code2.replace(search, replacement, replace)
                         + display.replace(search, replacement, replace);
    // Code blocks are not objects of their own, so the entity stands for them in result, once
    // however many hits they have.
    if (codeHits && result)
        result->addElem(this, UNIQ);
    return hits + codeHits + orders.findText(search, replacement, replace, byName, result);
}

const char* EntRep::defaultEntityCallback()
{
    // Source text offered for an entity callback: a switch with an empty, already closed case for
    // each phase, so it can be filled in piece by piece.
    return "// Instance Entity callback part\n// function udata() (returning void*) can be used.\n\n"
           "switch (_phase) {\n\n"
           "  case INIT: {\n  } break;\n\n"
           "  case RESET: {\n  } break;\n\n"
           "  case START: {  // when SIM start\n  } break;\n\n"
           "  case PAUSE: {  // when SIM pause\n  } break;\n\n"
           "  case RESUME: { // when SIM resume\n  } break;\n\n"
           "  case STOP: {   // when SIM stop\n  } break;\n\n"
           "  case ENTITY_FOCUS: {\n  } break;\n\n"
           "  case ENTITY_UNFOCUS: {\n  } break;\n\n"
           "  case ENABLE: {\n  } break;\n\n"
           "  case DISABLE: {\n  } break;\n\n"
           "  case CLEAN: {  // at exit\n  } break;\n\n"
           "  case SNAPSHOT: {\n  } break;\n\n"
           "  case RESTORE: {\n  } break;\n\n"
           "  case REBUILD: {\n  } break;\n"
           "}\n";
}

const char* EntRep::defaultCycleCode()
{
    // The text ends by returning AGAIN, so the unedited default leaves the entity's behaviours
    // processed; SKIP would pass them over.
    return "// Part called at every cycle.\n// Return SKIP to avoid processing the entity behaviors\n\n\n return AGAIN; \n";
}
