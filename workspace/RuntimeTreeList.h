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
    // changed flag, when the scenario raised it or its players are no longer those listed.
    void build(ScnRep& scenario);
    // Lets go of every entry and of the scenarios that point at the list.
    void forget();

    RtTreeEntry root{};

private:
    struct Listed {
        const EntScnRep* player;
        int id;
        const EntScnRep* unit;
        bool operator==(const Listed&) const = default;
    };

    // The handle of the array of the players' entries.
    uint32_t addEntries(const std::vector<EntScnRep*>& players, std::set<const EntScnRep*>& visited);
    uint32_t keep(void* object);
    void releaseHandles();
    static std::vector<Listed> listedOf(const ScnRep& scenario);

    std::deque<RtTreeEntry> entries_;
    std::deque<std::vector<uint32_t>> arrays_;
    std::vector<uint32_t> handles_;
    std::vector<Listed> listed_;
};
