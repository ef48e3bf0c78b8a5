#pragma once

// How the engine runs the behaviour diagrams. The rules:
// 1. Rates: period p at base b Hz runs every max(1, round(p x engine Hz / b)) cycles; "Cycle at"
//    off every cycle, Fixed Hz every p/b s of wall clock, "On Event" in cycles bringing an event,
//    "Manual" never; a period of 0, below 0 or NaN every cycle. "hh:mm:ss" is simulation time, a
//    whole number cycles, from the wait's start (absolute: from the run's start); any other text
//    fires at once.
// 2. A node is reached by its logic's or group's start (the members with entry points), an
//    arrow or a transition; with an enabled entry point it waits for it ("On Start": at once),
//    else it is entered: enter record, init(RESET, NULL), chrono reset, a state's onDo(); its
//    code and transitions run from the next cycle (this one through an Immediate arrow). A
//    persistent entry point stays armed and, firing on a running task, restarts it when its
//    restart flag is 1.
// 3. Each cycle, per behaviour: last cycle's events (gui events whose text names the entity,
//    event reactions thrown into its scope: the entity's, or any entity's with the scenario
//    scope; raiseEvent) go to armed triggers listing the name or "*" whose accept()
//    takes them; then due time and condition triggers; then due code and watchers. Order:
//    transitions of active nodes (link_tbl order), their exit points, delays, waiting entry
//    points; a flow moves once a cycle; no trigger fires in the cycle it is armed. A firing
//    transition: origin left (onExit()), act(), its reaction, target reached.
//    Scopes of reactions: the entity's, or with a target the entity it names; the master's or
//    the members' of the entity (or of the target); the scenario player's; every entity's
//    with the scenario scope; the narrower ones the entity's. A fact reaction sets its fact in
//    its scope from the next cycle, for its value in seconds (0 or less: without end), set
//    again from then on; fact triggers take the facts held by their entity or the scenario
//    (accept() gets a Fact: the name and the reaction's value) and fire while a fact lasts.
// 4. Task tic() at its rate: AGAIN stays, DONE takes the exit arrow, QUIT quits the logic, ABORT
//    ends the flow, others as AGAIN. Arrow ends: Connect reaches the target; Done ends the
//    holding group (its arrow follows) or the logic as done; Quit quits; Nothing keeps the node
//    current without its code, its transitions and exit point still armed. State: onDo() when
//    entered, onExit() when left.
// 5. Action: its code once; DONE waits in its own delay if any (code 9), then takes its arrow;
//    RESTART reaches it again next cycle; ABORT ends the flow. Choice: YES the yes arrow (code
//    2), NO the no arrow (code 3). Delay: its trigger (random: uniform, or Gaussian of mean
//    (min+max)/2 and sigma (max-min)/6 cut to the range; one generator per run seeded with the
//    scenario id), code 2, its arrow.
// 6. Splitter: after its trigger delay (time mode 1: absolute) code 2, both legs as two flows,
//    right first, each throwing its reaction. Synchro: an arriving flow sets iotbl to the node it
//    left and tic() counts it, then its arrival reaction is thrown; while cond() is false that
//    flow ends there (code 0); once true, after the trigger delay, code 2, init(RESET, NULL)
//    clears the counts and one flow leaves.
// 7. Exit point, armed while its owner runs: 1 done (ends the group or the logic), 2 quit, 3
//    suspend (owner left, waiting at its entry point again). A group's transitions or exit
//    point leave it with its members; a plain group entered while it runs ignores it.
//    Watcher: cond() at its rate while its logic runs; each ON an enter record (code 1, the text
//    of set()), the first OFF after an ON a leave.
// 8. Logic done or quit: nodes left, leave record of type 1, second name its definition, text
//    "" (then its When Done reaction) or "Quit". Behaviours start at run start, the scenario
//    player's as an entity's (before the entities', under the player's name); inactive at
//    start: code 7 until "_StartBhv"; disabled: not made; done: their exit link starts the next.
//    An entity tic() returning SKIP skips them that cycle. The entity's own entry point of a
//    behaviour (its point table's row of the behaviour's type and id) holds it until it fires
//    (records: code 0 while it waits, -1 when it fires; one on start starts it unrecorded, as
//    without); its exit point, armed while the behaviour runs and not frozen, records code 0
//    and -1 and ends it: 1 done, 2 quit, 3 stopped and waiting at its entry point again (a
//    knowledge: ended, its exit link not taken). Their triggers count the scenario's cycles.
// 9. Knowledge: contexts start with it or by their entry point and tick at their rate until
//    they deactivate or their exit point fires (the points on their time, condition, events or
//    facts; one whose code throws is logged and disarmed); restart(i, s) runs restart(i) (ALL: restart())
//    s later; traceRule(i, +-1) enters or leaves rule "i" (type 30, kind 4); it quits by
//    deactivate(QUIT) and is done with no context left.
// 10. Commands: "_StartBhv" starts a waiting or stopped behaviour or resumes a frozen one,
//    "_FreezeBhv" holds it and its times, "_ReleaseBhv" resumes, "_StopBhv" stops, "_LeaveBhv"
//    ends it as done, "_RestartBhv" restarts; "_RequestUpd" gets update()'s values, nested
//    sets included, as an interface message; the workstation's value message, for the
//    behaviour's sets or a nested one, sets the parameters through setUserData (with Runtime
//    Model Update only).
// 11. Records, with tracing only: update 1 in a group; code 0 entered (or as above), -1 left;
//    kind 3 logic, 4 knowledge; points and transitions enter, then leave.
// Bounds: Immediate chains stop at 1,000 steps a cycle, flows at 10,000 per logic; a node the
// generated tables lack is skipped; user code that throws ends its flow; each with one line in
// the log (entity, logic, node, what). Monitor records past the ring and its list are dropped
// unbuilt and counted in the log at stop.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "Monitor.h"
#include "ValueMessages.h"
#include "core/RateTexts.h"
#include "launch/RtEnds.h"
#include "qx_knowledge.h"
#include "qx_logics.h"
#include "engine/qx_db.h"
#include "engine/qx_diagram.h"

namespace brx_engine {

inline constexpr int kMaxImmediateSteps = 1000;
// The due cycle of what never comes by the cycle's count alone.
inline constexpr long kNeverDue = LONG_MAX;
inline constexpr int kMaxFlows = 10000;
// How many entities ahead the cycle asks for what a logic's first flows look at, and for how
// many flows; twice as far ahead, for the lines of the run's head that finding them reads.
inline constexpr size_t kPrefetchAhead = 3;
inline constexpr size_t kPrefetchFlows = 4;
inline constexpr size_t kHeadAhead = 2 * kPrefetchAhead;
// How many entities ahead the cycle asks for the items those flows most likely enter next, whose
// places the asking for the flows brought in.
inline constexpr size_t kNextAhead = 1;

// A fact set in its scope: the entity holding it ("" the scenario), until the last cycle it
// lasts; a fact reaction's duration in seconds, while it waits for the next cycle.
struct HeldFact {
    Fact fact = {};
    std::string holder;
    long until = kNeverDue;
    int seconds = 0;
};

// The facts of a run: those held as of the last cycle and those set for the next.
struct Facts {
    std::vector<HeldFact> held;
    std::vector<HeldFact> set;
};

// What a cycle of the behaviours reads: its number, the engine's rate, the wall clock, the
// events of the last cycle, the monitor, the options, the run's random generator and the log.
struct Cycle {
    long number = 0;
    int hz = 30;
    double wall = 0;
    const std::vector<Event>* events = nullptr;
    std::vector<Event>* raised = nullptr;  // the events for the next cycle
    Monitor* monitor = nullptr;  // null while tracing is off
    const RunOptions* options = nullptr;
    std::mt19937* random = nullptr;
    FILE* log = nullptr;
    bool withEvents = false;  // events holds some
    bool withFacts = false;   // facts holds some
    bool heard = false;       // either
    Facts* facts = nullptr;
};

// Runs user code: false, with what it threw handed to failed, when it throws.
template <typename Code, typename Failed>
[[gnu::always_inline]] inline bool ran(Code&& code, Failed&& failed)
{
    try {
        code();
        return true;
    } catch (const std::exception& error) {
        failed(error.what()[0] ? error.what() : "exception");
    } catch (...) {
        failed("unknown exception");
    }
    return false;
}

// What user code threw: empty when it returned.
template <typename Code>
std::string thrown(Code&& code)
{
    std::string what;
    ran(code, [&](const char* text) { what = text; });
    return what;
}

// Items kept in blocks of N: each keeps its place while more are added; the first N lie in the
// holder itself, which the cycle reads anyway. clear() keeps the blocks.
template <typename T, size_t N>
class Blocks {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = T*;
        using reference = T&;
        iterator(Blocks* blocks, size_t at) : blocks_(blocks), at_(at) {}
        T& operator*() const { return (*blocks_)[at_]; }
        T* operator->() const { return &(*blocks_)[at_]; }
        iterator& operator++()
        {
            ++at_;
            return *this;
        }
        bool operator==(const iterator& other) const { return at_ == other.at_; }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        Blocks* blocks_;
        size_t at_;
    };

    size_t size() const { return size_; }
    T& operator[](size_t at) { return at < N ? first_[at] : blocks_[at / N - 1][at % N]; }
    const T& operator[](size_t at) const { return at < N ? first_[at] : blocks_[at / N - 1][at % N]; }
    // A new item at the end, value-initialised.
    T& emplace_back()
    {
        if (size_ == (blocks_.size() + 1) * N)
            blocks_.push_back(std::make_unique<T[]>(N));
        T& item = (*this)[size_++];
        item = T{};
        return item;
    }
    void clear() { size_ = 0; }
    // The place of an item of these blocks.
    size_t indexOf(const T* item) const
    {
        const auto at = reinterpret_cast<uintptr_t>(item);
        auto within = [&](const T* first) {
            const auto from = reinterpret_cast<uintptr_t>(first);
            return at >= from && at < from + N * sizeof(T);
        };
        if (within(first_))
            return static_cast<size_t>(item - first_);
        size_t block = 0;
        while (!within(blocks_[block].get()))
            ++block;
        return (block + 1) * N + static_cast<size_t>(item - blocks_[block].get());
    }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }

private:
    size_t size_ = 0;
    T first_[N];
    std::vector<std::unique_ptr<T[]>> blocks_;
};

// When a node's code or a condition is due.
class Pace {
public:
    // Counted from the cycle's number, or from another cycle of the same time.
    void start(const RateDef& rate, const Cycle& cycle) { start(rate, cycle, cycle.number); }
    void start(const RateDef& rate, const Cycle& cycle, long from)
    {
        if (everyCycle(rate))
            startEveryCycle(from);
        else
            startOtherwise(rate, cycle, from);
    }
    // Every cycle, the most common rate.
    static bool everyCycle(const RateDef& rate)
    {
        return !rate.cycleAt && !rate.fixedHz && rate.period < kOnEventPeriod;
    }
    // Every cycle after from.
    void startEveryCycle(long from)
    {
        mode_ = kCycles;
        every_ = 1;
        next_ = from + 1;
    }
    bool due(const Cycle& cycle, bool withEvent)
    {
        if (mode_ != kCycles)
            return dueOtherwise(cycle, withEvent);
        if (cycle.number < next_)
            return false;
        next_ = cycle.number + every_;
        return true;
    }
    // The first cycle it may be due in, events aside: 0 for one by the wall clock.
    long nextDue() const
    {
        if (mode_ == kCycles)
            return next_;
        return mode_ == kWallClock ? 0 : kNeverDue;
    }

private:
    // Due on an event, by the wall clock, or never.
    bool dueOtherwise(const Cycle& cycle, bool withEvent);
    void startOtherwise(const RateDef& rate, const Cycle& cycle, long from);

    enum Mode { kCycles, kWallClock, kOnEvent, kNever };
    Mode mode_ = kCycles;
    // In whole cycles: every how many and the next due; by the wall clock: every how many
    // seconds and when next.
    union {
        long every_ = 1;
        double seconds_;
    };
    union {
        long next_ = 0;
        double nextAt_;
    };
};

// The cycles of a time text at the engine's rate: "hh:mm:ss" or whole cycles; -1 for any other.
long timeCycles(const std::string& text, int hz);

// A trigger armed at a cycle: it fires on its events, its time or its condition.
class Armed {
public:
    void arm(const TriggerDef& trigger, const Cycle& cycle)
    {
        trigger_ = &trigger;
        since_ = cycle.number;
        due_ = -1;
        if (trigger.timeKind == kFixedTime || trigger.timeKind == kRandomDelay)
            due_ = dueAfter(trigger, cycle);
        if (trigger.conditionKind)
            pace_.start(trigger.rate, cycle);
    }
    void disarm() { trigger_ = nullptr; }
    bool armed() const { return trigger_ != nullptr; }
    // The events phase: the first event naming the entity that the trigger lists and accept
    // takes, or null.
    template <typename Accept>
    const void* onEvent(const Cycle& cycle, const char* entity, Accept&& accept) const
    {
        if (trigger_ && trigger_->reactionKind == kOnFact)
            return onFact(cycle, entity, accept);
        if (!listens(cycle))
            return nullptr;
        for (const Event& event : *cycle.events)
            if (lists(event, entity) && accept(const_cast<Event*>(&event)))
                return &event;
        return nullptr;
    }
    // The time and condition phase.
    template <typename Cond>
    bool onTime(const Cycle& cycle, bool withEvent, Cond&& cond)
    {
        const int timed = onTime(cycle, withEvent);
        return timed < 0 ? cond() != 0 : timed != 0;
    }
    bool onStart() const { return trigger_ && trigger_->onStart(); }
    // The first cycle it may fire in by its time or its condition.
    long nextDue() const
    {
        if (!trigger_)
            return kNeverDue;
        long due = trigger_->timeKind == kOnStart ? since_ + 1 : due_ >= 0 ? due_ : kNeverDue;
        if (trigger_->conditionKind)
            due = std::min(due, pace_.nextDue());
        return std::max(due, since_ + 1);
    }

private:
    // The first fact held by the entity or the scenario that the trigger lists and accept
    // takes, or null: a fact fires while it lasts.
    template <typename Accept>
    const Fact* onFact(const Cycle& cycle, const char* entity, Accept&& accept) const
    {
        if (!cycle.withFacts || cycle.number <= since_)
            return nullptr;
        for (const HeldFact& held : cycle.facts->held)
            if ((held.holder.empty() || held.holder == entity) && listed(held.fact.name)
                && accept(const_cast<Fact*>(&held.fact)))
                return &held.fact;
        return nullptr;
    }
    bool listens(const Cycle& cycle) const;
    bool lists(const Event& event, const char* entity) const;
    // The trigger lists the name, or "*".
    bool listed(const char* name) const;
    // The cycle a fixed or random time armed now fires at.
    long dueAfter(const TriggerDef& trigger, const Cycle& cycle) const;
    // 1 when the trigger fires by its time, -1 when its condition is due, else 0.
    int onTime(const Cycle& cycle, bool withEvent)
    {
        if (!trigger_ || cycle.number <= since_)
            return 0;
        if (trigger_->timeKind == kOnStart)
            return 1;
        if (due_ >= 0 && cycle.number >= due_)
            return 1;
        return trigger_->conditionKind && pace_.due(cycle, withEvent) ? -1 : 0;
    }

    const TriggerDef* trigger_ = nullptr;
    long since_ = 0;
    long due_ = -1;
    Pace pace_;
};

// What a flow at a node reads, compiled once from its definition into one record a node, the
// logic's side by side: its kind, its transitions (a range of LogicTables' list), its points,
// its rate and its delays, in a cache line. The definition keeps the names and what only
// rarer moves read.
struct alignas(64) NodeRun {
    const NodeDef* def = nullptr;
    const int* firstLink = nullptr;  // into LogicTables' list of transitions
    const int* endLink = nullptr;
    int type = 0;
    int next = -1;             // the node its arrow, else its first transition, most likely reaches
    int delay = -1;            // the index of an action's delay
    int triggerDelay = 0;      // a splitter's or synchro's, in seconds
    bool absolute = false;     // that delay counts from the start of the run
    bool everyCycle = false;   // its code is due every cycle
    bool entryPoint = false;   // an entry point, enabled or not
    bool entry = false;        // an enabled entry point a reaching flow waits at
    bool persistent = false;   // that entry point stays armed on its running node
    bool exitPoint = false;    // an exit point, enabled or not
    bool exit = false;         // an enabled exit point, armed while the node runs
    bool delayed = false;      // the node waits in a delay: a delay node's own, an action's
    bool waitsAfterCode = false;  // an action whose delay has a trigger to wait for after its code
    bool triggers = false;     // a flow entered at it has a trigger to look at
    bool entersAtOnce = false; // a reaching flow enters it: no synchro, group or enabled entry point
    bool armsOwn = false;      // a flow entered at it arms an exit point, a delay or a due cycle
    bool disarmsOwn = false;   // a flow leaving it disarms its points or delay, or leaves a group
    bool timed = false;        // its triggers fire by times, on events or at slower rates only
    bool plainEnter = false;   // entering it arms only its every-cycle pace: no group, no triggers
    bool plainLeave = false;   // leaving it disarms nothing
    int firstLinkAt = -1;      // its first transition, -1 for none
    int nextLinkAt = -1;       // the first transition of the node next, -1 for none
};
static_assert(sizeof(NodeRun) == 64, "a node's run record fits a cache line");

// A logic's run records by node, its transitions by the node they leave (each node's in
// link_tbl order) and the order its runs reach its nodes: one table for all the runs of the
// logic, which point into it.
class LogicTables {
public:
    explicit LogicTables(const LogicDef& def);
    LogicTables(const LogicTables&) = delete;
    LogicTables& operator=(const LogicTables&) = delete;
    const NodeRun* runs() const { return runs_.data(); }
    // Some trigger of the logic fires on facts.
    bool hearsFacts() const { return hearsFacts_; }
    // The node's place among the nodes as a run meets them: from the entry points and the
    // watchers along arrows, transitions, actions' delays and into groups; the rest after.
    int reachRank(int node) const { return rank_[static_cast<size_t>(node)]; }

private:
    void rankByReach(const LogicDef& def);

    std::vector<NodeRun> runs_;
    std::vector<int> links_;
    std::vector<int> rank_;
    bool hearsFacts_ = false;
};

// What a running logic or knowledge of an entity has: its behaviour, its own count of cycles,
// its records and its log lines.
class BehaviourRun : public InRunBlocks {
public:
    BehaviourRun(Qx_Entity& entity, const BehaviourDef& behaviour, int kind, int index)
        : kept_(std::make_unique<Kept>(Kept{entity, behaviour, kind, index, {}, {}}))
    {
    }
    virtual ~BehaviourRun() = default;
    BehaviourRun(const BehaviourRun&) = delete;
    BehaviourRun& operator=(const BehaviourRun&) = delete;

    // An item for every row of the generated tables, initialised; a null one is skipped.
    virtual void makeItems(FILE* log) = 0;
    // The entity's entry and exit points of the behaviour, from its point table; one the table
    // lacks is skipped.
    void makePoints(FILE* log);
    // The entity's entry point starts the behaviour waiting at it; its exit point, armed while
    // the behaviour runs, ends it by its mode.
    void watchPoints(const Cycle& cycle)
    {
        if (points_)
            lookAtPoints(cycle);
    }
    // It runs, its flows moving or its contexts ticking.
    virtual bool running() const = 0;
    // Its exit point fired: 1 it is done, 2 it quits, 3 it stops.
    virtual void leaveBy(int mode, const Cycle& cycle) = 0;
    // The run's start: started, or waiting for its start command when inactive at start.
    void begin(const Cycle& cycle);
    virtual void start(const Cycle& cycle) = 0;
    virtual void run(const Cycle& cycle) = 0;
    // A behaviour command by its event name.
    virtual void command(const std::string&, const Cycle&) {}
    // The report of the parameters' current values.
    virtual const Qx_ReportSet& values() = 0;
    // Values set in the workstation.
    virtual void setValues(UsrInterface& values) = 0;
    // The class of its parameter set: its definition's name.
    virtual const std::string& definition() const = 0;
    // Whether it ended done since the last call.
    bool takeDone()
    {
        const bool done = doneNow_;
        doneNow_ = false;
        return done;
    }
    int index() const { return kept_->index; }
    const BehaviourDef& behaviour() const { return kept_->behaviour; }
    // The node type of the attached behaviour: 15 a logic, 16 a knowledge.
    int type() const { return kept_->kind == RuntimeMsg::kLogic ? kBehaviourNode : kKnowledgeBehaviourNode; }

protected:
    // An item of the generated tables, owned, in the entity's scenario.
    void own(Qx_Base* item);
    // A point made for a row, owned, with its entity; null when the factory made none.
    Qx_Point* ownPoint(Qx_Point* point);
    // init(INIT, NULL) of every item; what throws is logged.
    void initItems(FILE* log);
    // The cycle counted in the behaviour's own cycles.
    Cycle local(const Cycle& cycle) const
    {
        Cycle own = cycle;
        own.number = cycles_;
        return own;
    }
    // "<entity>: logic <behaviour>, node <node>: <what>", once a run for each node and what.
    void logError(FILE* log, const std::string& node, const char* what);
    void report(const Cycle& cycle, int type, const std::string& name, const std::string& folder, int code,
                const char* text = "", const char* second = "")
    {
        if (cycle.monitor && !cycle.monitor->drops())
            write(cycle, type, name, folder, code, text, second);
    }
    void write(const Cycle& cycle, int type, const std::string& name, const std::string& folder, int code,
               const char* text, const char* second);
    // An event reaction goes to the behaviours of its scope in the next cycle; a fact reaction
    // sets its fact in its scope from the next cycle.
    void react(const Cycle& cycle, const ReactionDef& reaction)
    {
        if (reaction.type == kEventReaction)
            raise(cycle, reaction);
        else if (reaction.type == kFactReaction)
            setFact(cycle, reaction);
    }
    void raise(const Cycle& cycle, const ReactionDef& reaction);
    void setFact(const Cycle& cycle, const ReactionDef& reaction);
    // The trigger of the node's point fires on the cycle's events and facts, its time or its
    // condition; what the point's code throws is logged and disarms it.
    bool fires(Armed& trigger, Qx_Point& point, const std::string& node, const Cycle& cycle);
    // The names of the entities the reaction's scope reaches, "" for every entity.
    std::vector<std::string> reached(const ReactionDef& reaction) const;

    Qx_Entity& entity() const { return kept_->entity; }

private:
    // What the cycle does not read: the entity, the behaviour, the items it owns and the log
    // lines it wrote. Records read the first four.
    struct Kept {
        Qx_Entity& entity;
        const BehaviourDef& behaviour;
        int kind;
        int index;
        std::set<std::string> logged;
        std::vector<std::unique_ptr<Qx_Base>> owned;
    };
    // The entity's points of the behaviour and their triggers, by the scenario's cycles.
    struct Points {
        Qx_Point* entry = nullptr;
        Qx_Point* exit = nullptr;
        Armed entryTrigger;
        Armed exitTrigger;
        bool waiting = false;
    };
    void lookAtPoints(const Cycle& cycle);
    void waitAtEntry(const Cycle& cycle);
    void enterBy(const Cycle& cycle);
    void exitBy(const Cycle& cycle);

    // The head of the run: a derived run's own hot fields follow doneNow_ in the same line.
    std::unique_ptr<Kept> kept_;
    std::unique_ptr<Points> points_;

protected:
    long cycles_ = 0;
    bool doneNow_ = false;
};

// One logic of an entity while the scenario runs: its items from the generated factories and
// its flows through them.
class LogicRun final : public BehaviourRun {
public:
    LogicRun(Qx_Entity& entity, Qx_Logic& logic, const LogicDef& def, const LogicTables& tables,
             const BehaviourDef& behaviour, int index);
    ~LogicRun() override;

    void makeItems(FILE* log) override;
    void start(const Cycle& cycle) override;
    // Its cycle: the flows move, the watchers watch; a held or ended logic counts no cycle.
    void run(const Cycle& cycle) override;
    void command(const std::string& name, const Cycle& cycle) override;
    const Qx_ReportSet& values() override;
    void setValues(UsrInterface& values) override { logic_.setUserData(&values); }
    const std::string& definition() const override { return def_.name; }
    bool running() const override { return state_ == kRunning; }
    void leaveBy(int mode, const Cycle& cycle) override;
    bool runs(const Qx_Logic& logic) const { return &logic_ == &logic; }
    void ticLogic() { logic_.tic(); }
    // The cycle brings events, or facts that some trigger of the logic fires on.
    bool hears(const Cycle& cycle) const
    {
        return cycle.heard && (cycle.withEvents || tables_.hearsFacts());
    }
    // Asks for what its live flows and its logic's tic() look at in their cycle: their items,
    // their nodes' first transitions and the places and first transitions of the nodes they
    // most likely enter next. Reading the head to find them brings it in.
    void prefetchFlows() const;
    // Asks for the items its live flows most likely enter next.
    void prefetchNext() const;
    // Asks for the lines of the head the cycle and prefetchFlows() read: its first two and
    // those of its first two flows.
    void prefetchHead() const
    {
        const char* head = reinterpret_cast<const char*>(this);
        for (int line = 0; line < 2; ++line)
            __builtin_prefetch(head + line * 64);
        __builtin_prefetch(&flows_[0]);
        __builtin_prefetch(&flows_[1]);
    }

private:
    enum State : unsigned char { kIdle, kRunning, kFrozen, kStopped, kDone, kQuit };
    // A node's points; its item lies apart, in items_.
    struct Node {
        Qx_Point* entry = nullptr;
        Qx_Point* exit = nullptr;
    };
    struct Link {
        const LinkDef* def = nullptr;
        Qx_Link* item = nullptr;
        Armed trigger;
    };
    // The transitions leaving a node.
    class Links {
    public:
        class iterator {
        public:
            iterator(Link* all, const int* at) : all_(all), at_(at) {}
            Link* operator*() const { return all_ + *at_; }
            iterator& operator++()
            {
                ++at_;
                return *this;
            }
            bool operator!=(const iterator& other) const { return at_ != other.at_; }

        private:
            Link* all_;
            const int* at_;
        };
        iterator begin() const { return first_; }
        iterator end() const { return last_; }
        Links(iterator first, iterator last) : first_(first), last_(last) {}

    private:
        iterator first_;
        iterator last_;
    };
    size_t nodeCount() const { return def_.nodes.size(); }
    Links linksFrom(int node)
    {
        const NodeRun& at = runs_[node];
        return {{links_, at.firstLink}, {links_, at.endLink}};
    }
    // The bytes of the block of links, items and nodes.
    size_t partsBytes() const
    {
        return def_.links.size() * sizeof(Link) + nodeCount() * (sizeof(Qx_Item*) + sizeof(Node));
    }

    // A flow's place: what each cycle looks at, in one cache line of its own. What only some
    // moves look at lies apart, at the same place of sides_.
    struct alignas(64) Flow {
        Qx_Item* item = nullptr;  // what it runs at its node: its group copy's or the node's
        int node = -1;            // -1 between two nodes
        int copy = -1;            // the fresh items of a re-entrant group's further run
        long movedAt = -1;
        long timedAt = 0;         // before it, none of its triggers fires by its time or condition
        Pace pace;
        int left = -1;            // the node it left last
        bool waiting = false;     // at the node's entry point
        bool holding = false;     // after an arrow Nothing: no more code
        bool ended = false;
        bool triggers = false;    // it has triggers to look at: its node's, or the entry point it waits at
    };
    static_assert(sizeof(Flow) <= 64, "a flow's hot fields fit a cache line");
    // A flow's id, its group's flow, a splitter's or synchro's due cycle and the triggers
    // armed at its node; only those the node has are ever armed.
    struct FlowSide {
        long dueAt = 0;
        long id = 0;
        long group = -1;          // the id of the flow of the group holding it
        Armed entry;
        Armed exit;
        Armed delay;
    };

    // A watcher: its condition at its rate, ON an enter record with its text, OFF a leave.
    struct Watch {
        int node = -1;
        bool on = false;
        Pace pace;
    };

    // A re-entrant group's run beside a live one: its group's duplicate() and fresh members,
    // by node index (null for a node outside the group).
    struct GroupCopy {
        int group = -1;
        std::vector<Qx_Item*> items;
    };

    // A made item, owned and connected to its node (-1 for none), transition or point.
    void takeItem(Qx_Item* item, int node);
    void takeLink(Qx_Link* item, int at);
    void takePoint(Qx_Point* point, int type, int node);
    void addFlow(int node, const Cycle& cycle, bool immediate, long group = -1, int copy = -1);
    // Whether the group holds the node, directly or through nested groups.
    bool holds(int group, int node) const;
    // The item the flow runs at the node: that of its group copy, else the node's own.
    Qx_Item* itemOf(const Flow& flow, int node) const
    {
        if (flow.copy >= 0)
            if (Qx_Item* fresh = copies_[static_cast<size_t>(flow.copy)].items[static_cast<size_t>(node)])
                return fresh;
        return items_[static_cast<size_t>(node)];
    }
    // A copy of the group's items that no live flow uses, made when there is none; -1 (logged)
    // when the group gives no duplicate, and the run shares the items.
    int copyFor(int group, const Cycle& cycle);
    // A flow in the place of an ended one, else a new one: the places stay, so that a flow
    // held while another starts stays where it is.
    Flow& newFlow();
    bool hasEndedFlow() const;
    FlowSide& sideOf(const Flow& flow) { return sides_[flows_.indexOf(&flow)]; }
    // The flow is at the node, with the item it runs there.
    void place(Flow& flow, int node)
    {
        flow.node = node;
        flow.item = itemOf(flow, node);
        flow.triggers = runs_[node].triggers;
    }
    // A group's members with entry points start as flows of its own.
    void startMembers(Flow& flow, const Cycle& cycle);
    // The flows of the group's members leave their nodes and end.
    void leaveMembers(long group, const Cycle& cycle);
    // A member's Done ends its group, whose arrow follows.
    void endMember(Flow& flow, const Cycle& cycle);
    Flow* flowOf(long id);
    // The cycle's passes, in the run's own count of cycles.
    void step(const Cycle& cycle);
    void watch(Watch& watch, const Cycle& cycle);
    // The first cycle after now in which the run's passes may move a flow or watch.
    long earliestDue(long now);
    // The first cycle the flow's code, its time or its conditions may move it in; once its
    // code is due by soonest, that cycle.
    long dueOf(Flow& flow, long soonest);
    // The first cycle the triggers armed at the flow's node may fire in by their time or their
    // conditions.
    long triggersDue(Flow& flow, const NodeRun& at);
    // The flow's triggers were armed: the time pass looks at it again from their first due cycle.
    void timeTriggers(Flow& flow)
    {
        flow.timedAt = flow.waiting ? sideOf(flow).entry.nextDue() : triggersDue(flow, runs_[flow.node]);
    }
    void reach(Flow& flow, int node, const Cycle& cycle, bool immediate);
    // A flow reaching the node enters it at once, outside a group copy.
    bool entersAtOnce(const Flow& flow, int node) const { return runs_[node].entersAtOnce && flow.copy < 0; }
    // The same, a node entered at once in the caller's own code.
    void reachNode(Flow& flow, int node, const Cycle& cycle, bool immediate);
    void enter(Flow& flow, int node, const Cycle& cycle, bool immediate);
    // A flow reaching a synchro: counted; it waits there once the synchro's condition holds.
    void arrive(Flow& flow, int node, const Cycle& cycle, bool immediate);
    void arm(Flow& flow, int node, const Cycle& cycle, bool immediate);
    // The cycle a node is entered in: through an Immediate arrow, the cycle before.
    static long enteredAt(const Cycle& cycle, bool immediate) { return immediate ? cycle.number - 1 : cycle.number; }
    // What a flow entered at the node arms besides its transitions, counted from the cycle from.
    void armOwn(Flow& flow, const NodeRun& at, const Cycle& cycle, long from);
    // What a flow leaving the node disarms besides its transitions; a group's members leave.
    void disarmOwn(Flow& flow, const NodeRun& at, const Cycle& cycle);
    // The node's code through an Immediate arrow, within the cycle's steps.
    void runAtOnce(Flow& flow, const Cycle& cycle);
    void leave(Flow& flow, const Cycle& cycle);
    // The same in the caller's own code.
    void leaveNode(Flow& flow, const Cycle& cycle);
    bool moveOnEvent(Flow& flow, const Cycle& cycle);
    bool moveOnTime(Flow& flow, const Cycle& cycle);
    void fire(Flow& flow, Link& link, const Cycle& cycle);
    void fireEntry(Flow& flow, const Cycle& cycle);
    // A persistent entry point stays armed on its running node.
    bool persists(const NodeRun& at, const Node& node, const Flow& flow) const;
    // It fires again: a task with its restart flag starts over.
    void refireEntry(Flow& flow, const Cycle& cycle);
    void delayDone(Flow& flow, const Cycle& cycle);
    // The delay the flow's node waits in: its own as a delay, an action's delay; null for none.
    Qx_Delay* delayOf(const Flow& flow);
    // A task's tic() at its rate, in the pass's own code; the other kinds' code and what a
    // task's result does out of line.
    void runCode(Flow& flow, const Cycle& cycle);
    void runOtherCode(Flow& flow, const NodeRun& at, const Cycle& cycle);
    void taskDone(Flow& flow, const NodeRun& at, int result, const Cycle& cycle);
    void takeArrow(Flow& flow, const ArrowDef& arrow, const Cycle& cycle);
    // Where a flow that has left its node goes by the arrow.
    void follow(Flow& flow, const ArrowDef& arrow, const Cycle& cycle);
    void split(Flow& flow, const Cycle& cycle);
    void exitBy(Flow& flow, int mode, const Cycle& cycle);
    void abort(Flow& flow, const Cycle& cycle);
    void end(State state, const Cycle& cycle);
    void stop(const Cycle& cycle);
    // Runs user code; false, with the flow ended and a line in the log, when it throws.
    template <typename Code>
    bool guarded(Flow& flow, const Cycle& cycle, Code&& code);
    // The flow whose user code threw ends, with a line in the log.
    void failed(Flow& flow, const Cycle& cycle, const char* what);
    // The flow ends, at no node; its place is taken again after the cycle.
    void finish(Flow& flow)
    {
        flow.node = -1;
        flow.ended = true;
        flowsEnded_ = true;
    }

    // What each cycle reads comes first, in the head's two lines with the base's fields, then
    // the first flows.
    State state_ = kIdle;
    bool flowsEnded_ = false;         // some flow ended since endedFlows_ was counted
    bool busy_ = false;               // this cycle ran user code or moved a flow
    unsigned liveEnd_ = 0;            // after the last live flow's place, or past it
    long nextDue_ = 0;                // before it, a cycle without events moves nothing
    const NodeRun* runs_;             // by node, the tables'
    Qx_Logic& logic_;
    // In one block of the run's blocks, which the runs of consecutive entities take one after
    // the other: the links, the items and the nodes, as many as the definition's.
    Qx_Item** items_;                 // by node: what entering reads
    Node* nodes_;                     // by node
    Link* links_;                     // by link, from the block's first line
    Blocks<Watch, 1> watches_;
    Blocks<Flow, 4> flows_;
    std::vector<size_t> endedFlows_;  // places to take again, as of the last cycle's end
    Blocks<FlowSide, 4> sides_;
    long nextFlow_ = 0;
    int steps_ = 0;
    long stepsAt_ = -1;
    const LogicDef& def_;
    const LogicTables& tables_;
    std::vector<GroupCopy> copies_;
};

// One knowledge of an entity while the scenario runs: its contexts tick their rules at their
// rates while active; a rule restarted after a time is re-armed then.
class KnowledgeRun : public BehaviourRun {
public:
    KnowledgeRun(Qx_Entity& entity, Qx_Knowledge& knowledge, const KnowledgeDef& def, const BehaviourDef& behaviour,
                 int index);
    ~KnowledgeRun() override;

    void makeItems(FILE* log) override;
    void start(const Cycle& cycle) override;
    void run(const Cycle& cycle) override;
    const Qx_ReportSet& values() override;
    void setValues(UsrInterface& values) override { knowledge_.setUserData(&values); }
    const std::string& definition() const override { return def_.name; }
    bool running() const override { return running_; }
    void leaveBy(int mode, const Cycle& cycle) override;

private:
    struct Restart {
        int rule;
        long at;
    };
    struct Context {
        const ContextDef* def = nullptr;
        Qx_Context* item = nullptr;
        Qx_Point* entry = nullptr;
        Qx_Point* exit = nullptr;
        bool waiting = false;
        bool active = false;
        Pace pace;
        Armed entryTrigger;
        Armed exitTrigger;
        std::vector<Restart> restarts;
    };

    void activate(Context& context, const Cycle& cycle);
    void deactivate(Context& context, const Cycle& cycle);
    void tic(Context& context, const Cycle& cycle);
    // The rules the context traced, and the restarts it asked for.
    void takeTraces(Context& context, const Cycle& cycle);
    void end(const char* text, const Cycle& cycle);

    Qx_Knowledge& knowledge_;
    const KnowledgeDef& def_;
    bool running_ = false;
    std::vector<Context> contexts_;
};

// The behaviours of the running scenario: the logics the entities run, the events of the last
// cycle and the monitor.
class Behaviours {
public:
    // Forgets the last run and attaches the monitor while tracing, its records kept or not; the
    // generator is seeded with the scenario's id.
    void reset(const Database& database, LinkBytes updateBlock, int scenarioId, bool keepRecords = false);
    // The entity's logic named after its definition, with its behaviour and its defaults; null
    // for a definition without a diagram.
    void attach(Qx_Entity& entity, Qx_Logic& logic, const BehaviourDef& behaviour, int index);
    // After the workstation's values: the logics' own code, then their items.
    void setUserCode();
    // The logics' items and flows, at cycle 0.
    void start(double wall, int hz, FILE* log);
    // The same for an entity made while the scenario runs, once its behaviours are attached.
    void startLate(Qx_Entity& entity);
    // An entity leaving the run: its runs end without a word, its logics and knowledge are
    // no longer the scenario's.
    void drop(Qx_Entity& entity);
    // A gui event for the next cycle; a behaviour command is run at its start.
    void take(const Event& event) { next_.push_back(event); }
    // The cycle's behaviours: each entity's tic(), its logics' tic() and, unless the entity
    // skips them, their flows.
    void beginCycle(double wall, int hz);
    void attach(Qx_Entity& entity, Qx_Knowledge& knowledge, const BehaviourDef& behaviour, int index);
    // The entity has one run, that of the logic.
    bool runsAlone(Qx_Entity& entity, const Qx_Logic& logic) const;
    // Inline in the engine's entity pass: an entity's first logic run is called directly. With
    // tics, that run is the entity's only one and its logic's tic() comes first.
    void run(Qx_Entity& entity, bool skip, bool tics = false)
    {
        const long at = findRuns(entity);
        if (at < 0)
            return;
        const size_t here = static_cast<size_t>(at);
        if (tics)
            firsts_[here].logic->ticLogic();
        if (skip)
            return;
        readAhead(here);
        First& first = firsts_[here];
        first.run->watchPoints(cycle_);
        if (first.logic)
            first.logic->run(cycle_);
        else
            first.run->run(cycle_);
        if (first.more)
            runOthers(here);
        else if (first.run->takeDone())
            startAfter(runs_[here].second, *first.run);
    }
    // The behaviour command of the event, when it is one.
    void command(const Event& event);
    // The answer to a value request: the behaviour's values as an interface message.
    void answer(BehaviourRun& run, const std::string& entity);
    // The workstation's value messages, applied with Runtime Model Update.
    void takeValues();
    void setValues(ValueMessage& message);
    void endCycle() { monitor_.flush(); }
    // A record of the engine's own, sent at once while tracing.
    void record(const RuntimeMsg& msg)
    {
        monitor_.record([&](RuntimeMsg& into) { into = msg; });
        monitor_.flush();
    }
    // Ends the runs and their items, before the logics go.
    void stop();
    // Frees the behaviours' handles once the logics are gone.
    void clear() { handles_.clear(); }
    long dropped() const { return monitor_.dropped(); }

private:
    using Runs = std::vector<std::unique_ptr<BehaviourRun>>;
    // The tables of the logic its runs share, made at its first run.
    const LogicTables& tablesOf(const LogicDef& def);
    // The behaviour the exit link of one done since its last look reaches starts.
    void startNext(Runs& runs, BehaviourRun& done)
    {
        if (done.takeDone())
            startAfter(runs, done);
    }
    void startAfter(Runs& runs, const BehaviourRun& done);
    // The facts set in the last cycle hold from this one; those past their time are gone.
    void takeFacts();
    // The place in runs_ of the entity's runs, looked up from where the cycle is; -1 for none.
    long findRuns(Qx_Entity& entity)
    {
        if (cursor_ < firsts_.size() && firsts_[cursor_].entity == &entity)
            return static_cast<long>(cursor_++);
        return runs_.empty() ? -1 : lookUpRuns(entity);
    }
    // After the entity's first run: the exit link of that run when it was done, then the
    // further runs, each followed by its exit link.
    void runOthers(size_t here);
    // Away from the cursor: through the index.
    long lookUpRuns(Qx_Entity& entity);
    // The logic or knowledge named after its definition, with its behaviour's handle and its
    // defaults, and its run when the definition has a diagram.
    template <typename Definition, typename Kind, typename MakeRun>
    void attachRun(Qx_Entity& entity, Kind& made, const Definition* def, int type, const BehaviourDef& behaviour,
                   std::vector<Kind*>& list, MakeRun&& makeRun);

    const Database* database_ = nullptr;
    Monitor monitor_;
    RtInterface simInterface_;
    RtInterface guiInterface_;
    std::mt19937 random_;
    Cycle cycle_;
    std::vector<Event> events_;
    std::vector<Event> next_;
    Facts facts_;
    std::vector<std::unique_ptr<Qx_Base>> handles_;
    // The place in runs_ of the entity's runs, added when it has none.
    size_t placeOf(Qx_Entity& entity);
    // The tables by logic, which outlive the runs that read them.
    std::map<const LogicDef*, LogicTables> tables_;
    // The runs by entity in the order they were made, which the cycle follows.
    std::vector<std::pair<Qx_Entity*, Runs>> runs_;
    // What the cycle reads of an entity's runs: the entity, its first run (again as a logic's
    // run when it is one) and whether further runs follow.
    struct First {
        Qx_Entity* entity = nullptr;
        BehaviourRun* run = nullptr;
        LogicRun* logic = nullptr;
        bool more = false;  // the entity has further runs
    };
    // Asks for what the flows of the logic a few steps ahead look at, and for the head of the
    // logic further ahead that this reads then; for the next entity, the items its flows most
    // likely enter, whose places are in by then: entering one waited for its first line.
    void readAhead(size_t here) const
    {
        // Read once: the asks change no list.
        const First* firsts = firsts_.data();
        const size_t count = firsts_.size();
        auto logicAhead = [&](size_t ahead) { return here + ahead < count ? firsts[here + ahead].logic : nullptr; };
        if (const LogicRun* far = logicAhead(kHeadAhead))
            far->prefetchHead();
        if (const LogicRun* near = logicAhead(kPrefetchAhead))
            near->prefetchFlows();
        if (const LogicRun* next = logicAhead(kNextAhead))
            next->prefetchNext();
    }
    // Each entity's first run, by its place in runs_: the cycle reads them in a row.
    std::vector<First> firsts_;
    std::map<Qx_Entity*, size_t> index_;
    size_t cursor_ = 0;
    std::vector<Qx_Logic*> logics_;
    std::vector<Qx_Knowledge*> knowledges_;
};

} // namespace brx_engine
