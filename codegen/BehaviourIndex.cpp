/*
 * Scans all scenarios once and files every behaviour under its entity list and definition pointer,
 * so that a later question is a single hash lookup. The index is a snapshot of raw pointers:
 * behaviours attached after it was built are not in it, and those it holds must outlive it. Scope
 * objects make an index available to code further down the call chain without passing it along;
 * each remembers the one before and puts it back when it ends.
 */
#include "codegen/BehaviourIndex.h"

#include <functional>
#include <unordered_set>

#include "core/CodeText.h"
#include "database/Database.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

const BehaviourIndex* innermost = nullptr;

} // namespace

BehaviourIndex::BehaviourIndex(Database& db)
{
    // A shared catalog is met once per scenario; its behaviours are filed the first time.
    std::unordered_set<const BaseBhv*> filed;
    // Both filters are in the if: members that are no BaseBhv are skipped, and insert() reports
    // true only for a behaviour not met before. The key takes the list the behaviour was found in,
    // not its own type.
    auto fileEntity = [&](EntRep& entity) {
        const std::pair<List, GfxObjList*> lists[] = {
            {List::Logics, &entity.logics}, {List::Knowledge, &entity.knowledge}, {List::Models, &entity.models}};
        for (auto [list, members] : lists)
            for (BaseObj* member : *members)
                if (auto* behaviour = dynamic_cast<BaseBhv*>(member); behaviour && filed.insert(behaviour).second)
                    users_[Key{list, behaviour->definition}].push_back(behaviour);
    };
    for (ScnRep* scenario : db.scenarios) {
        for (EntRep* entity : scenario->entities)
            fileEntity(*entity);
        if (scenario->catalog)
            for (EntRep* entry : *scenario->catalog)
                fileEntity(*entry);
        fileEntity(scenario->player);
    }
    for (const BaseObj* logic : db.logics.members)
        logicIdents_.insert(strToIdentStem(logic->name));
}

// Both model kinds share one list, so asking with 18 or 40 gives the same answer; the definition
// pointer tells the models apart.
BehaviourIndex::List BehaviourIndex::listOf(int kind)
{
    switch (kind) {
    case LogkRep::kType: return List::Logics;
    case KnowRep::kType: return List::Knowledge;
    case CompRep::kType:
    case DModRep::kType: return List::Models;
    default: return List::None;
    }
}

const std::vector<BaseBhv*>& BehaviourIndex::users(const BaseObj* definition, int kind) const
{
    // Lets the function return a reference even when nothing is found. References to filed vectors
    // stay valid only as long as the index lives.
    static const std::vector<BaseBhv*> none;
    const List list = listOf(kind);
    if (list == List::None)
        return none;
    auto found = users_.find(Key{list, definition});
    return found == users_.end() ? none : found->second;
}

std::size_t BehaviourIndex::KeyHash::operator()(const Key& key) const
{
    return std::hash<const BaseObj*>()(key.definition) ^ static_cast<std::size_t>(key.list);
}

// The index is kept by address and must outlive the scope. Scopes have to end in the reverse order
// of their creation, as locals do, or the wrong index is put back.
BehaviourIndex::Scope::Scope(const BehaviourIndex& index) : outer_(innermost)
{
    innermost = &index;
}

BehaviourIndex::Scope::~Scope()
{
    innermost = outer_;
}

const BehaviourIndex* BehaviourIndex::current()
{
    return innermost;
}
