#pragma once

// The behaviour diagrams a simulation runs, as the runtime copy carries them: a logic's nodes
// with their points and exit arrows, its transitions, and the behaviours an entity has
// attached. Node and transition ends are indices into their logic's nodes.

#include <string>
#include <utility>
#include <vector>

namespace brx_engine {

// Node kinds, as the monitor records name them.
inline constexpr int kLogicNode = 1;
inline constexpr int kEntryNode = 2;
inline constexpr int kExitNode = 3;
inline constexpr int kTaskNode = 5;
inline constexpr int kActionNode = 6;
inline constexpr int kGroupNode = 7;
inline constexpr int kTransitionNode = 8;
inline constexpr int kChoiceNode = 9;
inline constexpr int kSynchroNode = 10;
inline constexpr int kSplitterNode = 11;
inline constexpr int kDelayNode = 13;
inline constexpr int kBehaviourNode = 15;
inline constexpr int kKnowledgeBehaviourNode = 16;
inline constexpr int kKnowledgeNode = 28;
inline constexpr int kContextNode = 29;
inline constexpr int kRuleNode = 30;
inline constexpr int kStateNode = 70;
inline constexpr int kWatcherNode = 73;

// How often a node's code or a trigger's condition runs: a period of baseHz cycles.
struct RateDef {
    float period = 1;
    int cycleAt = 0;   // every engine cycle
    int fixedHz = 0;   // by wall clock
    int baseHz = 30;
};

// The kind words of a trigger.
inline constexpr int kOnStart = 12;
inline constexpr int kFixedTime = 13;
inline constexpr int kOnEvent = 14;
inline constexpr int kOnCondition = 15;
inline constexpr int kOnFact = 16;
inline constexpr int kRandomDelay = 17;

struct TriggerDef {
    int timeKind = 0;
    int reactionKind = 0;
    int conditionKind = 0;
    std::string time;       // "hh:mm:ss" or whole cycles
    std::string randomMin;
    std::string randomMax;
    int absolute = 0;
    int distribution = 0;   // 0 uniform, 1 Gaussian
    std::vector<std::string> names;  // of the events or facts; "*" any
    RateDef rate;
    // The cycles of time at the rate they were last counted at, for the next arming.
    mutable int timeHz = 0;
    mutable long timeCycles = -1;

    bool none() const { return !timeKind && !reactionKind && !conditionKind; }
    // An entry point's that fires at once.
    bool onStart() const { return none() || timeKind == kOnStart; }
};

// The event thrown or fact set when its owner is done.
inline constexpr int kEventReaction = 34;
inline constexpr int kFactReaction = 35;
// Scopes an event or fact travels in: the entity's own behaviours (or the target's), those of
// every entity of the scenario, of the scenario's player, of the entity's master or of its
// members; the narrower scopes stay within the entity.
inline constexpr int kEntityScope = 6;
inline constexpr int kScenarioScope = 7;
inline constexpr int kPlayerScope = 11;
inline constexpr int kMasterScope = 13;
inline constexpr int kMembersScope = 14;
struct ReactionDef {
    int type = 0;
    std::string name;
    int value = 0;  // a fact's duration in seconds, 0 unlimited
    int scope = kEntityScope;
    std::string target;  // the entity the scope is taken from; empty: the thrower
};

struct PointDef {
    bool present = false;
    int id = 0;
    bool disabled = false;
    TriggerDef trigger;
    ReactionDef reaction;
    int exitMode = 0;    // exits: 1 done, 2 quit, 3 suspend
    int persistent = 0;  // entries: armed again after firing
};

// What an exit arrow does at its end.
inline constexpr int kArrowConnect = 0;
inline constexpr int kArrowDone = 1;
inline constexpr int kArrowQuit = 2;
inline constexpr int kArrowNothing = 4;
struct ArrowDef {
    bool present = false;
    int atEnd = kArrowDone;
    int immediate = 0;
    int target = -1;  // node index
    ReactionDef reaction;
};

struct NodeDef {
    int id = 0;
    int type = 0;
    std::string name;
    std::string folder;  // the group path, "::"-separated
    int group = -1;      // the index of the group holding it
    RateDef rate;
    int restart = 1;     // a task's entry restarts it when it fires on the running task
    int disabled = 0;    // a watcher that does not watch
    int reentrant = 0;   // a group that runs again when entered while it runs
    TriggerDef trigger;  // a delay's own, or an action's delay's
    int delay = -1;      // the index of an action's delay
    int triggerDelay = 0;  // a splitter's or synchro's, in seconds
    int absolute = 0;      // that delay counts from the start of the run
    PointDef entry;
    PointDef exit;
    ArrowDef arrow;      // the exit link; a choice's yes arrow; a splitter's right leg
    ArrowDef second;     // a choice's no arrow; a splitter's left leg
    ReactionDef arrival;  // a synchro's, thrown at each arriving flow
};

struct LinkDef {
    int id = 0;
    std::string name;
    std::string folder;
    int from = -1;
    int to = -1;
    TriggerDef trigger;
    ReactionDef reaction;
};

struct LogicDef {
    int id = 0;
    std::string name;
    std::vector<NodeDef> nodes;
    std::vector<LinkDef> links;
    ReactionDef reaction;  // thrown when the logic is done
};

// A context of a knowledge: its rules run at its rate while it is active.
struct ContextDef {
    int id = 0;
    std::string name;
    RateDef rate;
    PointDef entry;
    PointDef exit;
};

struct KnowledgeDef {
    int id = 0;
    std::string name;
    std::vector<ContextDef> contexts;
};

// The values of one class's parameters as the workstation set them, by item, and the nested
// sets of its structured items.
struct ValueSetDef {
    struct Nested;
    std::string name;  // the class
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<Nested> nested;
};
struct ValueSetDef::Nested {
    std::string item;
    std::vector<ValueSetDef> sets;
};

// A logic or knowledge attached to an entity.
struct BehaviourDef {
    int id = 0;
    std::string name;
    int definition = 0;  // the logic's or knowledge's id
    int inactiveAtStart = 0;
    int disabled = 0;
    int next = -1;       // the index of the behaviour its exit link reaches
    PointDef entry;      // the entity's points of the behaviour
    PointDef exit;
    std::vector<ValueSetDef> values;  // its parameters' values
};

// The run options of the database the diagrams need.
struct RunOptions {
    int tracing = 0;
    int watchers = 0;
    int modelUpdate = 0;
};

} // namespace brx_engine
