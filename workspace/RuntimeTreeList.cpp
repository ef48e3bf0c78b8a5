/*
 * Turns a scenario's runtime players into a tree of entries linked by handles and publishes its
 * root as the scenario's runtime tree. A build is skipped when the list is already attached,
 * unmarked and unchanged; otherwise the old handles are released and the tree is made anew from
 * the top-level players down through unit members. The entries, their arrays and their handles
 * live until the next rebuild or forget.
 */
#include "workspace/RuntimeTreeList.h"

#include <cstdio>

#include "core/Handles.h"
#include "database/Database.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

// A member of a unit is listed under its unit only.
bool listedAtTop(const EntScnRep* player)
{
    // A player goes under a unit only if it has a unit, a record and a non-zero unit id; if one of
    // these is missing, it is listed at the top.
    return !(player->unit && player->rec && player->rec->unitId() != 0);
}

bool isUnit(const EntScnRep* player)
{
    return player->rec && player->rec->isUnit();
}

int imageOf(const EntScnRep* player)
{
    if (!isUnit(player))
        return RuntimeTreeList::kEntityImage;
    return player->rec->controllable() ? RuntimeTreeList::kExternalUnitImage : RuntimeTreeList::kUnitImage;
}

} // namespace

RuntimeTreeList::~RuntimeTreeList()
{
    forget();
}

bool RuntimeTreeList::lists(const ScnRep& scenario) const
{
    const DArray<EntRep>& players = scenario.runtimePlayers;
    // The change count also catches one player replaced by another, which leaves the number of
    // players the same.
    return players.changeCount() == listedChanges_ && players.nbElem() == listedCount_;
}

void RuntimeTreeList::build(ScnRep& scenario)
{
    const bool ours = scenario.runtimeTree == &root;
    if (ours && root.changed == 0 && lists(scenario))
        return;
    if (!ours) {
        // This must come before the assignment below, since forget detaches every scenario that
        // points at this root.
        forget();
        scenario.runtimeTree = &root;
    }
    releaseHandles();
    listedChanges_ = scenario.runtimePlayers.changeCount();
    listedCount_ = scenario.runtimePlayers.nbElem();
    std::vector<EntScnRep*> top;
    for (EntRep* player : scenario.runtimePlayers)
        if (listedAtTop(player))
            top.push_back(player);
    std::set<const EntScnRep*> visited;
    root.count = int32_t(top.size());
    root.entries = addEntries(top, visited);
    root.changed = 1;
}

uint32_t RuntimeTreeList::addEntries(const std::vector<EntScnRep*>& players, std::set<const EntScnRep*>& visited)
{
    // A deque keeps references to its elements valid when it grows at the end, so this array and
    // the entry below survive the recursive calls that add more.
    std::vector<uint32_t>& array = arrays_.emplace_back();
    array.reserve(players.size());
    for (EntScnRep* player : players) {
        RtTreeEntry& entry = entries_.emplace_back();
        std::snprintf(entry.name, sizeof entry.name, "%s", player->name);
        entry.image = imageOf(player);
        entry.player = keep(player);
        // Each unit is expanded once per build. If it turns up again, even inside itself, it gets
        // an entry without members, which ends the recursion.
        if (isUnit(player) && visited.insert(player).second) {
            std::vector<EntScnRep*> members(player->members.begin(), player->members.end());
            entry.count = int32_t(members.size());
            entry.entries = addEntries(members, visited);
            entry.changed = 1;
        }
        array.push_back(keep(&entry));
    }
    // The handle names the array's storage, so it is taken only after the last entry has been
    // added.
    return keep(array.data());
}

uint32_t RuntimeTreeList::keep(void* object)
{
    const uint32_t handle = makeHandle(object);
    handles_.push_back(handle);
    return handle;
}

void RuntimeTreeList::releaseHandles()
{
    // Handles are released before the entries and arrays they name are destroyed.
    for (uint32_t handle : handles_)
        releaseHandle(handle);
    handles_.clear();
    entries_.clear();
    arrays_.clear();
    // A count of -1 can't equal a real player count, so lists() fails until the next build.
    listedChanges_ = -1;
    listedCount_ = -1;
    root.count = 0;
    root.entries = 0;
}

void RuntimeTreeList::forget()
{
    releaseHandles();
    root.changed = 0;
    for (ScnRep* scenario : database().scenarios)
        if (scenario->runtimeTree == &root)
            scenario->runtimeTree = nullptr;
}
