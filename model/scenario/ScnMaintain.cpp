/*
 * Carries out maintenance across the members of a scenario: asking whether a definition is used,
 * updating or removing it, renaming classes, refreshing symbols, marking models and searching
 * text. Most methods pass a small function to eachMember or anyMember, which do the walking, while
 * endDrag goes through the lists itself. The last part supplies the starting text for the
 * scenario's user-written code.
 */
#include <cstdlib>
#include <cstring>

#include "core/Str.h"
#include "model/behaviour/BaseBhv.h"
#include "model/scenario/ScnRep.h"

namespace {

// The definitions of the id that the behaviours of a list are made from, each once.
void collectDefinitions(const GfxObjList& list, int definitionId, KArray<BaseObj>& found)
{
    // An element that is not a BaseBhv, or has no definition, is passed over. UNIQ keeps a
    // definition from being listed again when several behaviours share it.
    for (BaseObj* behaviour : list)
        if (auto* attached = dynamic_cast<BaseBhv*>(behaviour); attached && attached->definition
                                                                 && attached->definition->id == definitionId)
            found.addElem(attached->definition, UNIQ);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Operations on every member

int ScnRep::uses(int (EntRep::*test)(const char*) const, const char* definition) const
{
    // Takes the test as a pointer to an EntRep method, so the three queries below differ in
    // nothing but the method they hand over.
    return anyMember([&](EntRep* member) { return (member->*test)(definition) != 0; }, true, true);
}

int ScnRep::usesLogic(const char* definition) const
{
    return uses(&EntRep::hasLogicDef, definition);
}

int ScnRep::usesKnowledge(const char* definition) const
{
    return uses(&EntRep::hasKnowDef, definition);
}

int ScnRep::usesModel(const char* definition) const
{
    return uses(&EntRep::hasModelDef, definition);
}

// Common path of the three remove methods, which pass 1 as removeFlag; the updates by id call the
// same EntRep methods with 0. A null definition does nothing.
void ScnRep::updateFrom(void (EntRep::*update)(BaseObj*, int), BaseObj* definition, int removeFlag)
{
    if (definition)
        eachMember([&](EntRep* member) { (member->*update)(definition, removeFlag); }, true, true);
}

void ScnRep::updateLogic(int definitionId)
{
    // The definitions are collected first and updated afterwards, so the member's list is not
    // being walked while updateLogic works on the member. Three behaviours made from one
    // definition lead to a single update.
    eachMember(
        [definitionId](EntRep* member) {
            KArray<BaseObj> found;
            collectDefinitions(member->logics, definitionId, found);
            for (BaseObj* definition : found)
                member->updateLogic(definition, 0);
        },
        true, true);
}

void ScnRep::updateKnowledge(int definitionId)
{
    // Works as updateLogic does, on the member's knowledge list.
    eachMember(
        [definitionId](EntRep* member) {
            KArray<BaseObj> found;
            collectDefinitions(member->knowledge, definitionId, found);
            for (BaseObj* definition : found)
                member->updateKnow(definition, 0);
        },
        true, true);
}

void ScnRep::updateModel(int definitionId)
{
    // Works as updateLogic does, on the member's models.
    eachMember(
        [definitionId](EntRep* member) {
            KArray<BaseObj> found;
            collectDefinitions(member->models, definitionId, found);
            for (BaseObj* definition : found)
                member->updateModels(definition, 0);
        },
        true, true);
}

void ScnRep::removeLogic(BaseObj* definition)
{
    updateFrom(&EntRep::updateLogic, definition, 1);
}

void ScnRep::removeKnow(BaseObj* definition)
{
    updateFrom(&EntRep::updateKnow, definition, 1);
}

void ScnRep::removeModel(BaseObj* definition)
{
    updateFrom(&EntRep::updateModels, definition, 1);
}

void ScnRep::resolveBehaviours()
{
    eachMember([](EntRep* member) { member->relinkDefinitions(); }, true, true);
}

void ScnRep::fixLinks()
{
    eachMember([](EntRep* member) { member->fixLinks(0); }, true, false);
}

void ScnRep::retakeSymbols()
{
    // The runtime copies stand in a list of their own and are refreshed separately.
    eachMember([](EntRep* member) { member->retakeSymbol(); }, true, true);
    for (EntRep* copy : runtimePlayers)
        copy->retakeSymbol();
}

void ScnRep::collectBehavioursUsing(int kind, BaseObj* object, KArray<BaseObj>* list)
{
    eachMember([&](EntRep* member) { member->collectBehaviorsUsing(kind, object, list); }, true, true);
}

void ScnRep::renameClass(const char* oldName, const char* newName)
{
    // Either name missing means there is nothing to compare or to set, so no member is touched.
    if (!oldName || !newName)
        return;
    eachMember(
        [&](EntRep* member) {
            // The whole name must match, case included: renaming Tank leaves TankHeavy and tank
            // alone. Members without a class name are skipped before strcmp, which cannot take
            // null.
            if (member->className && std::strcmp(member->className, oldName) == 0)
                setClassName(member, newName);
        },
        true, false);
}

void ScnRep::setClassName(EntRep* member, const char* text)
{
    member->className.set(text);
}

void ScnRep::markUsedModels()
{
    // Sets the mark on each definition in use and clears none, so marks left from an earlier pass
    // remain unless the caller resets them first.
    eachMember(
        [](EntRep* member) {
            for (BaseObj* model : member->models)
                if (auto* attached = dynamic_cast<BaseBhv*>(model); attached && attached->definition)
                    attached->definition->mark = 1;
        },
        true, true);
    // The scenario's features use models too, and are counted apart from the members.
    features.countModelUses();
}

int ScnRep::endDrag()
{
    for (EntRep* entity : entities)
        entity->updatePlanPoints();
    // The catalogue may be missing, so it is tested before the walk.
    if (catalog)
        for (EntRep* entry : *catalog)
            entry->updatePlanPoints();
    // The runtime copies are brought up to date as well while the scenario is running.
    if (running())
        for (EntRep* player : runtimePlayers)
            player->updatePlanPoints();
    return 1;
}

int ScnRep::findText(const char* search, const char* replacement, int replace, int byName, int flags,
                     KArray<Root>* result)
{
    // Sums the hits of every part searched. flags choose whether the scenario's own fields and its
    // entities take part; meshes, roads and features are searched whatever the flags say.
    int hits = 0;
    if (flags & kFindOwnFields) {
        hits += Base::findText(search, replacement, replace, byName, result);
        hits += events.findText(search, replacement, replace, byName, result);
        hits += facts.findText(search, replacement, replace, byName, result);
        // A search by name leaves the three code texts out. Otherwise their hits are added up, for
        // instance 2 + 0 + 1 = 3.
        const int codeHits = byName ? 0
                                    : callbackCode.replace(search, replacement, replace)
                                          + cycleCode.replace(search, replacement, replace)
                                          + displayCode.replace(search, replacement, replace);
        // The code texts are not given the result list, so the scenario is entered for them here,
        // once however many hits there were: the 3 hits above make one entry.
        if (codeHits && result)
            result->addElem(this, UNIQ);
        hits += codeHits + orders.findText(search, replacement, replace, byName, result);
    }
    if (flags & kFindEntities)
        eachMember([&](EntRep* member) { hits += member->findText(search, replacement, replace, byName, result); },
                   false, true);
    hits += meshes.findText(search, replacement, replace, result);
    hits += roads.findText(search, replacement, replace, result);
    hits += features.find(search, replacement, replace, byName, result);
    return hits;
}

// ---------------------------------------------------------------------------------------
// Default code

const char* ScnRep::defaultCallback()
{
    // The cases are empty frames for the user to fill, except TIME_JUMP, which shows how to read
    // the new time in seconds through udata().
    return strGetDup(
        "// Instance scenario callback part\n// function udata() (returning void*) can be used.\n\n"
        "switch (_phase) {\n\n"
        "  case INIT: {\n  } break;\n\n"
        "  case RESET: {\n  } break;\n\n"
        "  case START: {  // when SIM start\n  } break;\n\n"
        "  case PAUSE: {  // when SIM pause\n  } break;\n\n"
        "  case RESUME: { // when SIM resume\n  } break;\n\n"
        "  case STOP: {   // when SIM stop\n  } break;\n\n"
        "  case CLEAN: {  // at exit\n  } break;\n\n"
        "  case EXIT: {\n  } break;\n\n"
        "  case SNAPSHOT: {\n  } break;\n\n"
        "  case RESTORE: {\n  } break;\n\n"
        "  case REBUILD: {\n  } break;\n\n"
        "  case RESIZE: {  // called at qx_rtc->scenario->resize()\n  } break;\n\n"
        "  case TIME_JUMP: {\n    int new_time = *((int*)udata()); // in seconds \n  } break;\n"
        "}\n");
}

const char* ScnRep::defaultCycleCode()
{
    // The text ends in return AGAIN, so unedited code lets the entity behaviours run; by its own
    // note, SKIP would leave them out.
    return strGetDup("// Part called at every cycle.\n// Return SKIP to avoid processing the entity behaviors\n\n\n"
                     " return AGAIN; \n");
}

const char* ScnRep::default3dCode()
{
    // Two empty cases, one on each side of the entity drawing, so the user can draw beneath or
    // over the entities.
    return strGetDup("// Put here the code displayable in the 3D window for the current scenario.\n"
                     "// You can use ogl_draw | hmi_draw objects. this == Scenario*\n\n"
                     "switch (_phase) {\n\n"
                     "  case BEFORE_DRAW: { // called before entity draw\n  } break;\n\n"
                     "  case AFTER_DRAW: {  // called after entity draw\n  } break;\n\n"
                     "}\n");
}

const char* ScnRep::defaultMapCode()
{
    // Made of comments alone, so it draws nothing until the user adds code.
    return strGetDup("// Parameter: (Scenario* caller).\n"
                     "// Put here the OpenGL code needed for the Scenario display in the GUI Map.\n"
                     "// Because the code is embedded into a DLL, only caller can be used.\n\n");
}
