#pragma once

// The runtime tree list built in the workstation when no EntList plug-in supplies one: one
// entry per runtime player in scenario order, a unit an entry holding its members. Entries,
// players and entry arrays are handles (core/Handles.h); a player handle names an EntScnRep.

#include <cstdint>
#include <deque>
#include <set>
#include <vector>

#include "plugins/RtTree.h"

class EntScnRep;
class ScnRep;

class RuntimeTreeList {
public:
    static constexpr int kEntityImage = 3;
    static constexpr int kExternalUnitImage = 29;
    static constexpr int kUnitImage = 33;

    RuntimeTreeList() = default;
    ~RuntimeTreeList();
    RuntimeTreeList(const RuntimeTreeList&) = delete;
    RuntimeTreeList& operator=(const RuntimeTreeList&) = delete;

    // Makes the list the scenario's runtime tree list; rebuilds the entries, raising the
    // changed flag, when the scenario raised it or its player list changed since.
    void build(ScnRep& scenario);
    // Lets go of every entry and of the scenarios that point at the list.
    void forget();

    RtTreeEntry root{};

private:
    // The handle of the array of the players' entries.
    uint32_t addEntries(const std::vector<EntScnRep*>& players, std::set<const EntScnRep*>& visited);
    uint32_t keep(void* object);
    void releaseHandles();
    // Whether the scenario's player list is as it was when listed: no player added or taken
    // out since (units change through events, which raise the changed flag).
    bool lists(const ScnRep& scenario) const;

    std::deque<RtTreeEntry> entries_;
    std::deque<std::vector<uint32_t>> arrays_;
    std::vector<uint32_t> handles_;
    int listedChanges_ = -1;
    int listedCount_ = -1;
};
