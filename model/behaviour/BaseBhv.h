#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Array.h"
#include "database/StateObj.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ReactRep.h"

class EntRep;

// While one lives, behaviours that link find their logic or knowledge by name in one index of the
// database's lists, taken when it was made, instead of going over a list each: for linking many
// entities at once, while no logic or knowledge is added, removed or renamed.
class DefinitionIndex {
public:
    DefinitionIndex();
    ~DefinitionIndex();
    DefinitionIndex(const DefinitionIndex&) = delete;
    DefinitionIndex& operator=(const DefinitionIndex&) = delete;

    // The logic (kLogicKind) or knowledge (kKnowledgeKind) the list's find answers for the name.
    BaseObj* find(int kind, const char* name) const;

private:
    std::unordered_map<std::string, BaseObj*> logics_;
    std::unordered_map<std::string, BaseObj*> knowledges_;
    const DefinitionIndex* outer_;
};

// A behaviour attached to an entity: a node of the entity's behaviour diagram made from a
// definition of the database (a logic, a knowledge or a model), or a group of such behaviours.
// Groups nest; the entity's diagram shows one group level at a time.
//
// While an entity file is read, the definition, the members and the parent group are held by
// name and ids until link and relinkIds resolve them.
class BaseBhv : public StateObj {
public:
    static constexpr int kType = 69;
    static constexpr int kLogicKind = 15;
    static constexpr int kKnowledgeKind = 16;
    static constexpr int kModelKind = 39;
    // Records kept of the monitor messages received; the history starts over when full.
    static constexpr int kMonitorHistory = Array<RuntimeMsg>::kDefaultCapacity;

    // A behaviour without a kind.
    BaseBhv();
    // A behaviour of the kind (15 logic, 16 knowledge, 39 model) attached to the entity.
    BaseBhv(int type, EntRep* owningEntity);
    ~BaseBhv() override;

    // Leaves its group, deletes its members through the entity, drops the definition and the
    // history, then clears the node.
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void select(int n) override;
    void forget(Base* object) override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    void runStart() override { resetRun(); }
    void runDetach() override { resetRun(); }
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    int isEnabled() override { return !isDisabled(); }
    int isDisabled() override;
    int isInGroup() const { return parentGroup != nullptr; }

    // A copy sharing the parameter sets, for the run-time players.
    virtual BaseBhv* runtimeClone() = 0;
    // Finds a lost definition by the behaviour's name; 1 when found.
    virtual int relinkByName() = 0;
    // Whether a handle code resizes the box.
    virtual int isResizeHandle(int handle) = 0;

    // Grouping.
    void add(BaseBhv* member);
    void removeMember(BaseBhv* member);
    void makeGroup();
    void ungroup();
    // Moves the behaviour one group level up, renamed when its name is taken there; 0 when it
    // is in no group.
    int leaveGroup();
    void setEntity(EntRep* owningEntity);
    // The folder of every behaviour is the path of the groups that hold it.
    void updateFolders();
    std::string folderPath() const;
    int hasMember(int memberType, const char* text) const;
    int isGroup() const { return members != nullptr; }

    // Definition.
    int isKindOf(int kind) const;
    int isNotKindOf(int kind) const;
    // Stores the definition; 1 when the behaviour had to be renamed after it.
    int setDefinition(BaseObj* object);
    // Resolves the definition, the points and the exit link after the entity file is read.
    void link(EntRep* owningEntity);
    // Resolves the member and parent ids read from the file; a link that would close a cycle
    // of groups is dropped.
    void relinkIds();
    // The definition name read from the file and not found yet; null when none.
    const char* pendingDefinition() const { return pendingDefinition_.empty() ? nullptr : pendingDefinition_.c_str(); }

    // Whether the behaviour sits in the group level the entity shows for its kind.
    int isShown() const;

    // Run-time history.
    void addMonitorRecord(const RuntimeMsg* record);
    // The run as the simulation tells it in the behaviour's monitor records: its own record
    // entered starts it (code 7: waiting to be started), left ends it; a node's, an arrow's or
    // a point's record entered holds the behaviour there until that object's leave record.
    void followRun(const RuntimeMsg* record);
    // The run as a command sent for the behaviour leaves it ("_StartBhv", "_FreezeBhv",
    // "_ReleaseBhv", "_StopBhv", "_LeaveBhv", "_RestartBhv").
    void commanded(const char* event);
    // Whether the simulation runs the behaviour, frozen or not.
    bool isRunning() const { return running_; }
    // What a diagram opened during the run shows at once, as the entry records did: the
    // behaviour lit while it runs with the points the simulation holds it at, and with
    // definition the nodes and points of its definition the simulation holds it at.
    void markRun(bool definition);
    // Replays the first n records (n >= 0) or the last -n on the definition, then removes them.
    void replayMonitor(int n);
    // The node, the reaction and the fields; a group gets clones of the members, the copy
    // no group and its own empty history.
    void copyBhvTo(BaseBhv* target);

    int16_t frozen = 0;
    ReactRep reaction;
    std::unique_ptr<KArray<BaseBhv>> members;  // a group's members, not owned; none for no group
    std::vector<RuntimeMsg> monitorRecords;
    int32_t disabled = 0;
    int32_t inactiveAtStart = 0;
    int32_t waiting = 0;
    int32_t definitionType = 0;
    BaseObj* definition = nullptr;
    EntRep* entity = nullptr;
    BaseBhv* parentGroup = nullptr;

protected:
    // Drops the definition, members and parent, read or resolved, before a record is read.
    void dropLinks();
    // The definition line ("NULL" or the name and the type line); the names of renamed library
    // components are brought up to date when asked.
    int loadDefinition(FILE* file, int version, bool correctNames);

private:
    struct PendingMember {
        int32_t id;
        std::string name;
    };

    void dropMembers();
    void dropPending();
    void resetRun();
    int loadMembers(FILE* file);
    void linkExit();
    // The behaviours of the entity's list of the own kind; null without entity.
    GfxObjList* siblings() const;
    // Whether inner is this behaviour or lies inside it, by member lists or parent links.
    bool holds(const BaseBhv* inner) const;
    int nameTakenAt(BaseBhv* level, const char* text) const;

    std::string pendingDefinition_;
    bool definitionByOwnName_ = false;  // the record named no definition: it bears the own name
    std::vector<PendingMember> pendingMembers_;
    int32_t pendingParent_ = 0;
    bool running_ = false;
    // The records of the objects the simulation holds the behaviour at, one per object.
    std::vector<RuntimeMsg> heldAt_;
};
