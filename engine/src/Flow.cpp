/*
 * Runs the behaviours of a scenario's entities cycle by cycle: logics as flows that move from node
 * to node, knowledges as sets of contexts. Behaviours holds the runs; beginCycle brings in the
 * events raised before, the facts, the commands and the new values, after which the runs take
 * their cycle. A LogicRun moves its flows over the definition and the per-node flags of
 * LogicTables, worked out once for all runs of that logic. A throw from a node's code becomes a
 * log line and ends that flow, not the run. Items and points must be made before a run begins.
 */
#include "Flow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <new>

#include "BlockStore.h"
#include "ModelRuns.h"

namespace brx_engine {

// ---------------------------------------------------------------------------------------
// Rates and times

void Pace::startOtherwise(const RateDef& rate, const Cycle& cycle, long from)
{
    // The special periods are tested from the larger down, so a manual period is not taken for one
    // on events. The negated test for a period above zero also catches a value that is not a
    // number; like zero, it gives a pace of every cycle.
    const float period = rate.period;
    const int base = rate.baseHz > 0 ? rate.baseHz : cycle.hz;
    next_ = from + 1;
    if (period >= kManualPeriod) {
        mode_ = kNever;
    } else if (period >= kOnEventPeriod) {
        mode_ = kOnEvent;
    } else if (!(period > 0) || (!rate.cycleAt && !rate.fixedHz)) {
        mode_ = kCycles;
        every_ = 1;
    } else if (rate.fixedHz) {
        mode_ = kWallClock;
        // Counted in real seconds, whatever the cycle's rate: a period of 2 at a base of 50 Hz is
        // 0.04 s.
        seconds_ = period / base;
        nextAt_ = cycle.wall + seconds_;
    } else {
        mode_ = kCycles;
        // The period is converted from base steps to cycles: 2 steps of a 30 Hz base are 4 cycles
        // at 60 Hz. A base faster than the cycle could round to 0, as 1 step of 100 Hz does at 30
        // Hz, so the result is held at 1 or more.
        every_ = std::max(1L, std::lround(period * cycle.hz / base));
    }
}

bool Pace::dueOtherwise(const Cycle& cycle, bool withEvent)
{
    if (mode_ == kOnEvent)
        return withEvent;
    if (mode_ != kWallClock || cycle.wall < nextAt_)
        return false;
    // On time, the next due moment stays on its grid: with 0.1 s, due at 1.0 and seen at 1.02, it
    // is 1.1. After a stall the missed moments are dropped: seen at 1.5 it becomes 1.5, which
    // gives one catch-up and not five.
    nextAt_ = std::max(nextAt_ + seconds_, cycle.wall);
    return true;
}

namespace {

// The whole number at text[at] (digits only), moving at past it; -1 without a digit.
long number(const std::string& text, size_t& at)
{
    // The bound on value stops the reading before it can overflow. Digits beyond it stay unread,
    // so timeCycles finds text left over and refuses the whole time instead of using a wrong
    // number.
    const size_t first = at;
    long value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && value < 100000000)
        value = value * 10 + (text[at++] - '0');
    return at > first ? value : -1;
}

} // namespace

// Reads two forms. A plain number is a count of cycles as it stands; hours, minutes and seconds
// are turned into cycles at the given rate, so "0:01:30" at 50 Hz is 90 * 50 = 4500. Two parts,
// such as "1:30", belong to neither form and give -1, as do an empty text and stray characters.
long timeCycles(const std::string& text, int hz)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return -1;
    const std::string trimmed = text.substr(first, last - first + 1);
    size_t at = 0;
    long parts[3] = {};
    int count = 0;
    for (; count < 3; ++count) {
        parts[count] = number(trimmed, at);
        if (parts[count] < 0 || at == trimmed.size() || trimmed[at] != ':')
            break;
        ++at;
    }
    if (at != trimmed.size() || parts[count] < 0)
        return -1;
    if (count == 0)
        return parts[0];
    if (count != 2)
        return -1;
    return (parts[0] * 3600 + parts[1] * 60 + parts[2]) * hz;
}

namespace {

// The cycles of a random delay between the two times.
long randomCycles(const TriggerDef& trigger, const Cycle& cycle)
{
    // An unreadable lower time counts as 0, and an upper time that is unreadable or below the
    // lower one is raised to it. The range is therefore never reversed, which both distributions
    // need.
    const long low = std::max(0L, timeCycles(trigger.randomMin, cycle.hz));
    const long high = std::max(low, timeCycles(trigger.randomMax, cycle.hz));
    if (!cycle.random || high == low)
        return low;
    if (trigger.distribution) {
        // The limits lie three standard deviations from the middle: 10 and 70 give a mean of 40
        // and a deviation of 10. The rare values outside are pulled to the limits.
        std::normal_distribution<double> gauss((low + high) / 2.0, (high - low) / 6.0);
        return std::clamp(std::lround(gauss(*cycle.random)), low, high);
    }
    return std::uniform_int_distribution<long>(low, high)(*cycle.random);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Triggers

namespace {

// A fixed time's cycles, counted once for each rate.
long fixedCycles(const TriggerDef& trigger, int hz)
{
    // The result is kept in the definition itself, so the text is parsed again only when the rate
    // differs from the one it was counted for. Runs that share the definition share the result.
    if (trigger.timeHz != hz) {
        trigger.timeCycles = timeCycles(trigger.time, hz);
        trigger.timeHz = hz;
    }
    return trigger.timeCycles;
}

} // namespace

long Armed::dueAfter(const TriggerDef& trigger, const Cycle& cycle) const
{
    // A new delay is drawn at each call, so two calls for the same trigger may give different
    // cycles.
    if (trigger.timeKind == kRandomDelay)
        return since_ + randomCycles(trigger, cycle);
    const long cycles = fixedCycles(trigger, cycle.hz);
    // The run's cycle n runs at time (n - 1) / hz.
    return cycles < 0 ? since_ : trigger.absolute ? cycles + 1 : since_ + cycles;
}

// Events count only from the cycle after the arming. A trigger armed by an event's own
// consequences is thus not fired by that same event.
bool Armed::listens(const Cycle& cycle) const
{
    return trigger_ && trigger_->reactionKind == kOnEvent && cycle.number > since_ && cycle.withEvents;
}

bool Armed::lists(const Event& event, const char* entity) const
{
    // An event reaches the entity named in its text, or everybody when it has the scenario's scope
    // and an empty text. This is the counterpart of raise(), which fills those two fields.
    if (!SAMESTR(event.text, entity) && !(event.arg == kScenarioScope && !event.text[0]))
        return false;
    return listed(event.name);
}

bool Armed::listed(const char* name) const
{
    for (const std::string& listed : trigger_->names)
        if (listed == "*" || listed == name)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// A logic's items

namespace {

using ItemTable = ItemTbl* (Qx_Logic::*)();
using ItemFactory = Qx_Item* (*)(Qx_Logic&, int);

// Ties a node type to the generated table that lists its items and to the factory that makes them.
// Both makeItems and the copies of re-entrant groups go through this list, so a node type without
// a row here gets no item.
struct ItemKind {
    int type;
    ItemTable table;
    ItemFactory make;
};

const ItemKind kItemKinds[] = {
    {kGroupNode, &Qx_Logic::getGroupTbl, [](Qx_Logic& l, int id) -> Qx_Item* { return l.createGroup(id); }},
    {kTaskNode, &Qx_Logic::getTaskTbl, [](Qx_Logic& l, int id) -> Qx_Item* { return l.createTask(id); }},
    {kStateNode, &Qx_Logic::getStateTbl, [](Qx_Logic& l, int id) -> Qx_Item* { return l.createState(id); }},
    {kActionNode, &Qx_Logic::getActionTbl, [](Qx_Logic& l, int id) -> Qx_Item* { return l.createAction(id); }},
    {kChoiceNode, &Qx_Logic::getChoiceTbl, [](Qx_Logic& l, int id) -> Qx_Item* { return l.createChoice(id); }},
    {kSplitterNode, &Qx_Logic::getSplitterTbl, [](Qx_Logic& l, int id) -> Qx_Item* { return l.createSplitter(id); }},
    {kDelayNode, &Qx_Logic::getDelayTbl, [](Qx_Logic& l, int id) -> Qx_Item* { return l.createDelay(id); }},
    {kWatcherNode, &Qx_Logic::getWatcherTbl, [](Qx_Logic& l, int id) -> Qx_Item* { return l.createWatcher(id); }},
    {kSynchroNode, &Qx_Logic::getSynchroTbl, [](Qx_Logic& l, int id) -> Qx_Item* { return l.createSynchro(id); }},
};

// A new item of the node's kind from the logic's factory; null for a kind without one.
Qx_Item* makeItem(Qx_Logic& logic, const NodeDef& def)
{
    for (const ItemKind& kind : kItemKinds)
        if (kind.type == def.type)
            return kind.make(logic, def.id);
    return nullptr;
}

// The generated tables have no count: they end at the first row whose used is zero. A null table
// is an empty one.
template <typename Row>
void eachRow(Row* rows, const std::function<void(const Row&)>& visit)
{
    for (Row* row = rows; row && row->used; ++row)
        visit(*row);
}

// A row of the generated tables: a node's (of the kind), a transition's (at link, its index
// among the logic's transitions, -1 for none) or a point's, and the node whose run uses its
// item (-1 for none).
struct TableRow {
    int node = -1;
    const ItemKind* kind = nullptr;
    const ItemTbl* item = nullptr;
    const LinkTbl* link = nullptr;
    int at = -1;
    const PointTbl* point = nullptr;
};

// One of kind, link and point is set in a row; the point is the case left when the other two are
// null, so it is used without a test.
Qx_Base* makeRow(Qx_Logic& logic, const TableRow& row)
{
    if (row.kind)
        return row.kind->make(logic, row.item->id);
    if (row.link)
        return logic.createLink(row.link->id);
    return logic.createPoint(row.point->type, row.point->id, row.point->ptype, row.point->pid);
}

// The rows' items, by row: made node by node in the order the runs reach them (a node's item,
// then its transitions' and points'), the rows of no node last, so that the items a run moves
// through lie together in memory whatever the order of the tables.
std::vector<Qx_Base*> makeInReachOrder(Qx_Logic& logic, const std::vector<TableRow>& rows, const LogicTables& reach)
{
    // The order is a sorted list of row numbers, while the results are stored under the original
    // row number. The caller can therefore go through rows and made with the same index.
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto rank = [&](size_t row) { return rows[row].node < 0 ? INT_MAX : reach.reachRank(rows[row].node); };
    // The sort must be stable: rows of one node have equal ranks, and they keep the order in which
    // makeItems listed them, the item before its transitions and these before the points.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
    std::vector<Qx_Base*> made(rows.size(), nullptr);
    for (size_t row : order)
        made[row] = makeRow(logic, rows[row]);
    return made;
}

// The trigger fires by a time, on events or at a rate slower than the cycle's: its first due
// cycle is worth finding.
bool waits(const TriggerDef& trigger)
{
    // A trigger on start, or a condition looked at every cycle, may fire in the very next cycle,
    // so there is no later one to compute.
    return trigger.timeKind != kOnStart && !(trigger.conditionKind && Pace::everyCycle(trigger.rate));
}

// Each trigger armed at the node waits so.
bool waits(const NodeRun& run, const NodeDef& at, const LogicDef& def)
{
    // One trigger that needs every cycle is enough for false: the flow must then be looked at each
    // cycle anyway, and a first due cycle would save nothing.
    for (const int* link = run.firstLink; link != run.endLink; ++link)
        if (!waits(def.links[static_cast<size_t>(*link)].trigger))
            return false;
    return (!run.exit || waits(at.exit.trigger)) && (!run.persistent || waits(at.entry.trigger))
        && (!run.delayed || waits(at.trigger));
}

template <typename Row>
size_t rowsIn(Row* rows)
{
    size_t count = 0;
    for (Row* row = rows; row && row->used; ++row)
        ++count;
    return count;
}

} // namespace

LogicTables::LogicTables(const LogicDef& def) : runs_(def.nodes.size()), rank_(def.nodes.size(), -1)
{
    // The list is whole before the records point into it.
    std::vector<size_t> firstLinks(def.nodes.size());
    // Groups the transitions by the node they leave, so that each node's are one range of links_.
    // With transitions from nodes 0, 1 and 0 the list is 0, 2, 1 and the ranges start at 0 and 2.
    // Within a node the definition's order stays, and it decides which transition is asked first.
    for (size_t node = 0; node < def.nodes.size(); ++node) {
        firstLinks[node] = links_.size();
        for (size_t link = 0; link < def.links.size(); ++link)
            if (def.links[link].from == static_cast<int>(node))
                links_.push_back(static_cast<int>(link));
    }
    for (size_t node = 0; node < def.nodes.size(); ++node) {
        NodeRun& run = runs_[node];
        const NodeDef& at = def.nodes[node];
        run.def = &at;
        run.firstLink = links_.data() + firstLinks[node];
        run.endLink = links_.data() + (node + 1 < def.nodes.size() ? firstLinks[node + 1] : links_.size());
        const bool leaves = run.endLink > run.firstLink;
        run.type = at.type;
        run.delay = at.delay;
        run.triggerDelay = at.triggerDelay;
        run.absolute = at.absolute != 0;
        run.everyCycle = Pace::everyCycle(at.rate);
        run.entryPoint = at.entry.present;
        run.entry = at.entry.present && !at.entry.disabled;
        run.persistent = at.entry.persistent;
        run.exitPoint = at.exit.present;
        run.exit = at.exit.present && !at.exit.disabled;
        // A node other than a delay can have one attached: its delay field is then the index of
        // that delay node, and a negative value means none.
        run.delayed = at.type == kDelayNode || at.delay >= 0;
        // Such an action stays at its node when its code is done and takes its arrow after the
        // delay.
        run.waitsAfterCode = at.type == kActionNode && at.delay >= 0 && !at.trigger.none();
        run.triggers = leaves || run.exit || run.persistent || run.delayed;
        // Nodes for which reach() has nothing to check: no synchro count, no group that may be
        // running already, no entry point to wait at.
        run.entersAtOnce = at.type != kSynchroNode && at.type != kGroupNode && !run.entry;
        run.armsOwn = run.exit || at.type == kDelayNode || at.type == kSplitterNode || at.type == kSynchroNode;
        // Wider than armsOwn on purpose: an entry trigger is armed before the node is entered, and
        // an action's delay after its code, so neither shows in armsOwn but both must be disarmed
        // on leaving.
        run.disarmsOwn = run.entryPoint || run.exitPoint || run.delayed || at.type == kGroupNode;
        run.timed = run.triggers && waits(run, at, def);
        // A group's members follow its entering.
        run.plainEnter = at.type != kGroupNode && run.everyCycle && !run.armsOwn && !leaves && !run.timed;
        run.plainLeave = !run.disarmsOwn && !leaves;
        // A guess at where a flow goes from here: the arrow's target, else that of the first
        // transition. The prefetches use it, so a wrong guess costs time and changes no result.
        if (at.arrow.present && at.arrow.atEnd == kArrowConnect && at.arrow.target >= 0)
            run.next = at.arrow.target;
        else if (leaves)
            run.next = def.links[static_cast<size_t>(*run.firstLink)].to;
        if (run.next >= static_cast<int>(def.nodes.size()))
            run.next = -1;
        if (leaves)
            run.firstLinkAt = *run.firstLink;
    }
    // Needs a pass of its own, because the next node may come later in the list and have its first
    // transition set only at the end of the loop above.
    for (NodeRun& run : runs_)
        if (run.next >= 0)
            run.nextLinkAt = runs_[static_cast<size_t>(run.next)].firstLinkAt;
    rankByReach(def);
    // One trigger that reacts to a fact, on any node or transition, makes the whole logic one that
    // hears facts.
    auto onFacts = [](const TriggerDef& trigger) { return trigger.reactionKind == kOnFact; };
    for (const NodeDef& node : def.nodes)
        hearsFacts_ = hearsFacts_ || onFacts(node.trigger) || onFacts(node.entry.trigger) || onFacts(node.exit.trigger);
    for (const LinkDef& link : def.links)
        hearsFacts_ = hearsFacts_ || onFacts(link.trigger);
}

void LogicTables::rankByReach(const LogicDef& def)
{
    const int count = static_cast<int>(def.nodes.size());
    // Serves as the result and as the queue of a breadth-first walk: a node's rank is its place in
    // this list. A rank that is set already keeps a node from being added twice, so loops in the
    // logic end.
    std::vector<int> reached;
    auto reach = [&](int node) {
        if (node >= 0 && node < count && rank_[static_cast<size_t>(node)] < 0) {
            rank_[static_cast<size_t>(node)] = static_cast<int>(reached.size());
            reached.push_back(node);
        }
    };
    // The runs start at the entry points; the watchers watch from the start.
    for (int node = 0; node < count; ++node)
        if (def.nodes[static_cast<size_t>(node)].entry.present || def.nodes[static_cast<size_t>(node)].type == kWatcherNode)
            reach(node);
    // The list grows while it is walked, hence the index and the size read anew each time.
    for (size_t at = 0; at < reached.size(); ++at) {
        const int node = reached[at];
        const NodeDef& from = def.nodes[static_cast<size_t>(node)];
        if (from.arrow.present)
            reach(from.arrow.target);
        if (from.second.present)
            reach(from.second.target);
        reach(from.delay);
        const NodeRun& run = runs_[static_cast<size_t>(node)];
        for (const int* link = run.firstLink; link != run.endLink; ++link)
            reach(def.links[static_cast<size_t>(*link)].to);
        for (int member = 0; member < count; ++member)
            if (def.nodes[static_cast<size_t>(member)].group == node)
                reach(member);
    }
    // Nodes no run reaches come last, in the definition's order. After this every node has a rank
    // of 0 or more.
    for (int node = 0; node < count; ++node)
        reach(node);
}

LogicRun::LogicRun(Qx_Entity& entity, Qx_Logic& logic, const LogicDef& def, const LogicTables& tables,
                   const BehaviourDef& behaviour, int index)
    : BehaviourRun(entity, behaviour, RuntimeMsg::kLogic, index), runs_(tables.runs()), logic_(logic), def_(def),
      tables_(tables)
{
    // The parts lie in raw memory that is given back without destructor calls, so they may not
    // need one. Equal alignment lets the three arrays follow each other without gaps.
    static_assert(std::is_trivially_destructible_v<Link> && std::is_trivially_destructible_v<Node>);
    static_assert(alignof(Link) == alignof(Qx_Item*) && alignof(Node) == alignof(Qx_Item*));
    // One block holds the transitions, the item pointers and the nodes, in this order. The
    // transitions stand at its start, which is why the destructor gives the block back through
    // links_; its size must come out the same there.
    auto* parts = static_cast<unsigned char*>(runBlocks().take(partsBytes()));
    links_ = new (parts) Link[def.links.size()];
    items_ = new (parts + def.links.size() * sizeof(Link)) Qx_Item* [def.nodes.size()] {};
    nodes_ = new (items_ + def.nodes.size()) Node[def.nodes.size()];
    for (size_t i = 0; i < def.links.size(); ++i)
        links_[i].def = &def.links[i];
}

LogicRun::~LogicRun()
{
    runBlocks().give(links_, partsBytes());
}

void LogicRun::makeItems(FILE* log)
{
    // The tables name nodes by id, the run by index. Should an id occur twice, the later node
    // wins.
    std::map<int, int> byId;
    for (size_t i = 0; i < nodeCount(); ++i)
        byId[def_.nodes[i].id] = static_cast<int>(i);
    auto indexOf = [&](int id) {
        auto found = byId.find(id);
        return found == byId.end() ? -1 : found->second;
    };
    std::map<int, int> linkById;
    for (size_t i = 0; i < def_.links.size(); ++i)
        linkById[links_[i].def->id] = static_cast<int>(i);
    // The rows are counted first: the list takes no room among the items.
    size_t count = rowsIn(logic_.getLinkTbl()) + rowsIn(logic_.getPointTbl());
    for (const ItemKind& kind : kItemKinds)
        count += rowsIn((logic_.*kind.table)());
    std::vector<TableRow> rows;
    rows.reserve(count);
    for (const ItemKind& kind : kItemKinds)
        eachRow<ItemTbl>((logic_.*kind.table)(), [&](const ItemTbl& row) {
            TableRow& at = rows.emplace_back();
            at.node = indexOf(row.id);
            at.kind = &kind;
            at.item = &row;
        });
    eachRow<LinkTbl>(logic_.getLinkTbl(), [&](const LinkTbl& row) {
        TableRow& at = rows.emplace_back();
        auto found = linkById.find(row.id);
        at.at = found == linkById.end() ? -1 : found->second;
        // A row whose transition is not in the definition keeps -1: its item is still made and
        // owned, but no node leads to it.
        at.node = at.at < 0 ? -1 : links_[static_cast<size_t>(at.at)].def->from;
        at.link = &row;
    });
    eachRow<PointTbl>(logic_.getPointTbl(), [&](const PointTbl& row) {
        TableRow& at = rows.emplace_back();
        at.node = indexOf(row.pid);
        at.point = &row;
    });
    const std::vector<Qx_Base*> made = makeInReachOrder(logic_, rows, tables_);
    // The order of these passes matters. Transitions and points copy the pointers and the group of
    // their node's item, so the items come first and their groups next. The generated init() comes
    // last, when everything it may look at is connected.
    for (size_t i = 0; i < rows.size(); ++i)
        if (made[i] && rows[i].kind)
            takeItem(static_cast<Qx_Item*>(made[i]), rows[i].node);
    // The cast gives null when the holder's item is missing or is no group, so the member then
    // counts as one without a group.
    for (size_t i = 0; i < nodeCount(); ++i)
        if (const int group = def_.nodes[i].group; items_[i] && group >= 0)
            items_[i]->group = dynamic_cast<Qx_Group*>(items_[static_cast<size_t>(group)]);
    for (size_t i = 0; i < rows.size(); ++i)
        if (made[i] && rows[i].link)
            takeLink(static_cast<Qx_Link*>(made[i]), rows[i].at);
    for (size_t i = 0; i < rows.size(); ++i)
        if (made[i] && rows[i].point)
            takePoint(static_cast<Qx_Point*>(made[i]), rows[i].point->type, rows[i].node);
    initItems(log);
}

void LogicRun::takeItem(Qx_Item* item, int node)
{
    own(item);
    item->logic = &logic_;
    item->entity = &entity();
    if (node >= 0)
        items_[static_cast<size_t>(node)] = item;
}

void LogicRun::takeLink(Qx_Link* item, int at)
{
    own(item);
    item->logic = &logic_;
    item->entity = &entity();
    if (at < 0)
        return;
    Link& link = links_[static_cast<size_t>(at)];
    link.item = item;
    const LinkDef& def = *link.def;
    // Either end may stay null: the definition can lack the node, or the node can have no
    // generated item.
    item->from = def.from >= 0 ? items_[static_cast<size_t>(def.from)] : nullptr;
    item->to = def.to >= 0 ? items_[static_cast<size_t>(def.to)] : nullptr;
    if (auto* holder = def.from >= 0 ? items_[static_cast<size_t>(def.from)] : nullptr)
        item->group = holder->group;
}

void LogicRun::takePoint(Qx_Point* point, int type, int node)
{
    ownPoint(point);
    point->logic = &logic_;
    if (node < 0)
        return;
    Qx_Item* item = items_[static_cast<size_t>(node)];
    point->parent = item;
    point->group = item ? item->group : nullptr;
    // Anything but an entry point is stored as the exit.
    Node& at = nodes_[static_cast<size_t>(node)];
    (type == kEntryNode ? at.entry : at.exit) = point;
}

void BehaviourRun::own(Qx_Base* item)
{
    // The order of owning is the order in which initItems() calls init(). What is owned after that
    // call, such as the copies of a group, must be initialised by the one who makes it.
    kept_->owned.emplace_back(item);
    item->scenario = entity().scenario;
}

Qx_Point* BehaviourRun::ownPoint(Qx_Point* point)
{
    if (point) {
        own(point);
        point->entity = &entity();
    }
    return point;
}

void BehaviourRun::initItems(FILE* log)
{
    // Each init() is guarded by itself: one that throws is logged, and the items after it still
    // get theirs.
    for (auto& item : kept_->owned) {
        const std::string what = thrown([&] { item->init(INIT, NULL); });
        if (!what.empty())
            logError(log, item->getName(), what.c_str());
    }
}

void BehaviourRun::logError(FILE* log, const std::string& node, const char* what)
{
    // The same text from the same node is logged once in a run, since a failing node could
    // otherwise fill the log every cycle. The line break between the two parts keeps different
    // pairs from giving the same key.
    if (!log || !kept_->logged.insert(node + '\n' + what).second)
        return;
    std::fprintf(log, "%s: logic %s, node %s: %s\n", entity().getName(), behaviour().name.c_str(), node.c_str(),
                 what);
    std::fflush(log);
}

// ---------------------------------------------------------------------------------------
// Records

void BehaviourRun::write(const Cycle& cycle, int type, const std::string& name, const std::string& folder, int code,
                         const char* text, const char* second)
{
    // cycle.monitor may not be null here. The codes in use: 0 when something is entered and -1
    // when it is left, 1 for a watcher that holds, 2 and 3 for a choice's yes and no, 2 also for a
    // delay, splitter or synchro that is done, 7 for a behaviour inactive at the start and 9 for
    // an action waiting after its code.
    cycle.monitor->record([&](RuntimeMsg& msg) {
        std::snprintf(msg.entity, sizeof msg.entity, "%s", entity().getName());
        msg.setBehaviour(behaviour().name.c_str());
        msg.setName(name.c_str());
        msg.setFolder(folder.c_str());
        msg.setText(text);
        msg.setSecondName(second);
        msg.code = code;
        msg.kind = kept_->kind;
        msg.type = type;
        msg.update = folder.empty() ? 0 : 1;
    });
}

// The events go to the list that the next beginCycle() swaps in, so they are heard one cycle
// later, by every run alike and whatever the order of the entities.
void BehaviourRun::raise(const Cycle& cycle, const ReactionDef& reaction)
{
    if (reaction.name.empty() || !cycle.raised)
        return;
    Event event = {};
    qx_strcpy(event.name, reaction.name.c_str());
    event.code = reaction.value;
    if (reaction.scope == kScenarioScope) {
        event.arg = kScenarioScope;
        cycle.raised->push_back(event);
        return;
    }
    // One event for each entity reached, the same but for the name in its text.
    for (const std::string& entity : reached(reaction)) {
        qx_strcpy(event.text, entity.c_str());
        cycle.raised->push_back(event);
    }
}

void BehaviourRun::setFact(const Cycle& cycle, const ReactionDef& reaction)
{
    if (reaction.name.empty() || !cycle.facts)
        return;
    HeldFact held;
    qx_strcpy(held.fact.name, reaction.name.c_str());
    held.fact.value = reaction.value;
    // The reaction's value is also how long the fact holds: takeFacts() reads it as seconds, and
    // zero or less as without end.
    held.seconds = reaction.value;
    for (const std::string& holder : reached(reaction)) {
        held.holder = holder;
        cycle.facts->set.push_back(held);
    }
}

std::vector<std::string> BehaviourRun::reached(const ReactionDef& reaction) const
{
    // One empty name, not an empty list: the loop in setFact() must run once to set a fact that
    // belongs to no single entity.
    if (reaction.scope == kScenarioScope)
        return {""};
    // Starts from the entity itself, or from the target if one is named. A target that is not in
    // the scenario gives null and in the end an empty list, so the reaction reaches nobody. The
    // player's scope does not depend on the target.
    Qx_Entity* subject = &entity();
    if (!reaction.target.empty())
        subject = entity().scenario ? entity().scenario->findEntity(const_cast<char*>(reaction.target.c_str())) : nullptr;
    std::vector<std::string> names;
    if (reaction.scope == kPlayerScope)
        subject = entity().scenario ? entity().scenario->player : nullptr;
    else if (reaction.scope == kMasterScope)
        subject = subject ? subject->master : nullptr;
    else if (reaction.scope == kMembersScope && subject) {
        for (Qx_Entity* member : subject->members)
            if (member)
                names.push_back(member->getName());
        return names;
    }
    if (subject)
        names.push_back(subject->getName());
    return names;
}

// ---------------------------------------------------------------------------------------
// Flows

template <typename Code>
[[gnu::always_inline]] inline bool LogicRun::guarded(Flow& flow, const Cycle& cycle, Code&& code)
{
    // Set before the code runs, since user code may change anything a trigger looks at: the next
    // cycle is then not skipped. When this returns false the flow has been finished by failed(),
    // and the caller must leave it alone.
    busy_ = true;
    return ran(code, [&](const char* what) { failed(flow, cycle, what); });
}

void LogicRun::failed(Flow& flow, const Cycle& cycle, const char* what)
{
    const NodeDef* def = flow.node >= 0 ? &def_.nodes[static_cast<size_t>(flow.node)] : nullptr;
    logError(cycle.log, def ? def->name : "", what);
    // A flow still waiting at an entry point has not entered its node, so there is no open record
    // of the node to close.
    if (def && !flow.waiting)
        report(cycle, def->type, def->name, def->folder, -1);
    finish(flow);
}

void BehaviourRun::begin(const Cycle& cycle)
{
    // An inactive behaviour is only recorded here and waits for a command or for another behaviour
    // to start it.
    if (behaviour().inactiveAtStart)
        report(cycle, type(), behaviour().name, "", 7);
    else if (points_ && points_->entry)
        waitAtEntry(cycle);
    else
        start(cycle);
}

void BehaviourRun::makePoints(FILE* log)
{
    auto enabled = [](const PointDef& point) { return point.present && !point.disabled; };
    // An entry point on start starts the behaviour as one without.
    if ((!enabled(behaviour().entry) || behaviour().entry.trigger.onStart()) && !enabled(behaviour().exit))
        return;
    // Made only for a behaviour with an enabled point, so a null points_ is the quick sign of
    // none.
    auto points = std::make_unique<Points>();
    const std::string what = thrown([&] {
        eachRow<PointTbl>(entity().getPointTbl(), [&](const PointTbl& row) {
            if (row.ptype != type() || row.pid != behaviour().id)
                return;
            const bool entry = row.type == kEntryNode && enabled(behaviour().entry);
            if (entry || (row.type == kExitNode && enabled(behaviour().exit)))
                (entry ? points->entry : points->exit) = ownPoint(entity().createPoint(row.type, row.id, row.ptype, row.pid));
        });
    });
    if (!what.empty())
        logError(log, behaviour().name, what.c_str());
    // The point is enabled in the definition but has no row in the generated table. Without its
    // entry point the behaviour starts at once, as begin() then finds nothing to wait at.
    if ((enabled(behaviour().entry) && !points->entry) || (enabled(behaviour().exit) && !points->exit))
        logError(log, behaviour().name, "no generated point");
    if (points->entry || points->exit)
        points_ = std::move(points);
}

void BehaviourRun::lookAtPoints(const Cycle& cycle)
{
    Points& points = *points_;
    // Started otherwise, by a command.
    if (points.waiting && running())
        points.waiting = false;
    if (points.waiting) {
        if (!points.entry || !fires(points.entryTrigger, *points.entry, behaviour().name, cycle))
            return;
        enterBy(cycle);
    }
    // While the behaviour does not run its exit trigger stays disarmed, so a later start arms it
    // afresh and its time counts from there.
    if (!points.exit || !running()) {
        points.exitTrigger.disarm();
        return;
    }
    // Arming and asking are separate calls: the exit can fire from the next look on, not in the
    // one that armed it.
    if (!points.exitTrigger.armed())
        points.exitTrigger.arm(behaviour().exit.trigger, cycle);
    else if (fires(points.exitTrigger, *points.exit, behaviour().name, cycle))
        exitBy(cycle);
}

void BehaviourRun::waitAtEntry(const Cycle& cycle)
{
    Points& points = *points_;
    points.entryTrigger.arm(behaviour().entry.trigger, cycle);
    // On start: at once, unrecorded, as without an entry point.
    if (points.entryTrigger.onStart()) {
        // The points are looked at in the scenario's cycles, the run itself in its own; local()
        // makes the change between the two counts.
        start(local(cycle));
        return;
    }
    points.waiting = true;
    report(cycle, kEntryNode, behaviour().name, "", 0);
}

void BehaviourRun::enterBy(const Cycle& cycle)
{
    // The wait must be over before start(): from there on the behaviour counts as running, and
    // lookAtPoints() turns to the exit.
    points_->waiting = false;
    points_->entryTrigger.disarm();
    report(cycle, kEntryNode, behaviour().name, "", -1);
    react(cycle, behaviour().entry.reaction);
    start(local(cycle));
}

void BehaviourRun::exitBy(const Cycle& cycle)
{
    points_->exitTrigger.disarm();
    report(cycle, kExitNode, behaviour().name, "", 0);
    report(cycle, kExitNode, behaviour().name, "", -1);
    react(cycle, behaviour().exit.reaction);
    const int mode = behaviour().exit.exitMode;
    leaveBy(mode, cycle);
    // Mode 3 goes back to the entry point, so the behaviour can be entered again. Without one it
    // stays stopped.
    if (mode == 3 && points_->entry)
        waitAtEntry(cycle);
}

bool BehaviourRun::fires(Armed& trigger, Qx_Point& point, const std::string& node, const Cycle& cycle)
{
    bool fired = false;
    const std::string what = thrown([&] {
        // Events are asked first, and the time or condition only if none fired, so a trigger fires
        // once at most in a call.
        fired = (cycle.heard
                 && trigger.onEvent(cycle, entity().getName(), [&](void* event) { return point.accept(event); }))
             || trigger.onTime(cycle, cycle.withEvents, [&] { return point.cond(); });
    });
    if (what.empty())
        return fired;
    logError(cycle.log, node, what.c_str());
    // A trigger whose code threw is put out of use until somebody arms it again. It would
    // otherwise throw again in each cycle.
    trigger.disarm();
    return false;
}

void LogicRun::start(const Cycle& cycle)
{
    state_ = kRunning;
    // Zero lies before any cycle, so the next run() does not skip its step.
    nextDue_ = 0;
    report(cycle, type(), behaviour().name, "", 0);
    watches_.clear();
    if (cycle.options && cycle.options->watchers)
        for (size_t i = 0; i < nodeCount(); ++i)
            if (def_.nodes[i].type == kWatcherNode && items_[i] && !def_.nodes[i].disabled) {
                Watch& watch = watches_.emplace_back();
                watch.node = static_cast<int>(i);
                watch.pace.start(def_.nodes[i].rate, cycle);
            }
    // Only nodes outside any group get a flow here. The members of a group get theirs from
    // startMembers(), when a flow enters the group.
    for (size_t i = 0; i < nodeCount(); ++i) {
        const NodeDef& def = def_.nodes[i];
        if (def.group < 0 && def.entry.present && !def.entry.disabled)
            addFlow(static_cast<int>(i), cycle, false);
    }
}

bool LogicRun::hasEndedFlow() const
{
    return !endedFlows_.empty();
}

void LogicRun::addFlow(int node, const Cycle& cycle, bool immediate, long group, int copy)
{
    // The limit counts places, not living flows, so an ended place that can be used again still
    // lets a flow in.
    if (flows_.size() >= static_cast<size_t>(kMaxFlows) && !hasEndedFlow()) {
        logError(cycle.log, def_.nodes[static_cast<size_t>(node)].name, "more than 10000 flows");
        return;
    }
    Flow& flow = newFlow();
    // Group and copy must be set before reach(): entering the node picks the item by the copy and
    // may already end the flow as a member of its group.
    sideOf(flow).group = group;
    flow.copy = copy;
    reach(flow, node, cycle, immediate);
}

LogicRun::Flow& LogicRun::newFlow()
{
    // Places of ended flows are used before the list grows. The flow and its side are reset
    // together and get a new id, so whoever kept the old id no longer finds this place.
    while (!endedFlows_.empty()) {
        const size_t place = endedFlows_.back();
        endedFlows_.pop_back();
        Flow& ended = flows_[place];
        if (ended.ended) {
            ended = Flow{};
            FlowSide& side = sides_[place];
            side = FlowSide{};
            side.id = nextFlow_++;
            liveEnd_ = std::max(liveEnd_, static_cast<unsigned>(place + 1));
            return ended;
        }
    }
    // flows_ and sides_ run in parallel, one entry each under the same index. Callers such as
    // split() go on using a reference to another flow after this call, so flows_ may not move its
    // elements when it grows.
    Flow& flow = flows_.emplace_back();
    sides_.emplace_back().id = nextFlow_++;
    liveEnd_ = static_cast<unsigned>(flows_.size());
    return flow;
}

LogicRun::Flow* LogicRun::flowOf(long id)
{
    for (Flow& flow : flows_)
        if (!flow.ended && sideOf(flow).id == id)
            return &flow;
    return nullptr;
}

void LogicRun::startMembers(Flow& flow, const Cycle& cycle)
{
    // The members carry the id of the group's flow, not its place, because places are reused.
    // leaveMembers() and endMember() find each other's flows by it. Groups inside this one are
    // started as members and then start their own.
    const long id = sideOf(flow).id;
    const int group = flow.node;
    const int copy = flow.copy;
    for (size_t i = 0; i < nodeCount(); ++i) {
        const NodeDef& def = def_.nodes[i];
        if (def.group == group && def.entry.present && !def.entry.disabled)
            addFlow(static_cast<int>(i), cycle, false, id, copy);
    }
}

bool LogicRun::holds(int group, int node) const
{
    // Climbs from holder to holder, beginning above the node, so a group does not hold itself.
    // With node 3 in group 2 and group 2 in group 1, holds(1, 3) is true.
    for (int at = runs_[node].def->group; at >= 0; at = runs_[at].def->group)
        if (at == group)
            return true;
    return false;
}

int LogicRun::copyFor(int group, const Cycle& cycle)
{
    // A copy no living flow uses is taken again, so the number of copies is bound by the runs of
    // the group that overlap, not by how often it is entered.
    for (size_t c = 0; c < copies_.size(); ++c)
        if (copies_[c].group == group && std::none_of(flows_.begin(), flows_.end(), [&](const Flow& flow) {
                return !flow.ended && flow.copy == static_cast<int>(c);
            }))
            return static_cast<int>(c);
    const NodeDef& def = *runs_[group].def;
    auto* original = dynamic_cast<Qx_Group*>(items_[static_cast<size_t>(group)]);
    Qx_Group* duplicate = nullptr;
    const std::string what = original ? thrown([&] { duplicate = original->duplicate(); }) : std::string();
    if (!duplicate) {
        logError(cycle.log, def.name, what.empty() ? "no duplicate of the group" : what.c_str());
        // As a flow's copy, -1 stands for the logic's original items.
        return -1;
    }
    GroupCopy copy{group, std::vector<Qx_Item*>(nodeCount(), nullptr)};
    copy.items[static_cast<size_t>(group)] = duplicate;
    own(duplicate);
    // Every node inside gets an item, also those in nested groups, so that a flow of this copy
    // shares none of them with another run of the group.
    for (size_t i = 0; i < nodeCount(); ++i)
        if (holds(group, static_cast<int>(i)))
            if (Qx_Item* member = makeItem(logic_, def_.nodes[i])) {
                own(member);
                copy.items[i] = member;
            }
    // A second pass, because a member may come before its holder in the list. A holder outside the
    // copy, such as the one around the duplicated group, is taken from the original items.
    for (size_t i = 0; i < nodeCount(); ++i) {
        Qx_Item* item = copy.items[i];
        if (!item)
            continue;
        item->logic = &logic_;
        item->entity = &entity();
        const int holder = def_.nodes[i].group;
        if (holder >= 0)
            item->group = dynamic_cast<Qx_Group*>(copy.items[static_cast<size_t>(holder)]
                                                      ? copy.items[static_cast<size_t>(holder)]
                                                      : items_[static_cast<size_t>(holder)]);
        // initItems() ran long before, so the new items get their init() here, each guarded alone.
        const std::string thrownAtInit = thrown([&] { item->init(INIT, NULL); });
        if (!thrownAtInit.empty())
            logError(cycle.log, def_.nodes[i].name, thrownAtInit.c_str());
    }
    copies_.push_back(std::move(copy));
    return static_cast<int>(copies_.size() - 1);
}

void LogicRun::leaveMembers(long group, const Cycle& cycle)
{
    for (Flow& member : flows_)
        if (!member.ended && sideOf(member).group == group) {
            // Leaving a member that is itself at a group leads back here for its own members, so
            // nested groups are emptied from the outside in.
            leave(member, cycle);
            finish(member);
        }
}

void LogicRun::endMember(Flow& flow, const Cycle& cycle)
{
    finish(flow);
    Flow* holder = flowOf(sideOf(flow).group);
    // The group's flow may be gone already, for instance when it was ended for another reason.
    // Otherwise the first member that is done takes it along the group's arrow, and leaving the
    // group ends the other members.
    if (!holder || holder->node < 0)
        return;
    takeArrow(*holder, runs_[holder->node].def->arrow, cycle);
}

[[gnu::always_inline]] inline void LogicRun::reachNode(Flow& flow, int index, const Cycle& cycle, bool immediate)
{
    // The frequent case goes to enter() without a call of reach(), which makes the same test for
    // its other callers.
    if (entersAtOnce(flow, index))
        enter(flow, index, cycle, immediate);
    else
        reach(flow, index, cycle, immediate);
}

void LogicRun::reach(Flow& flow, int index, const Cycle& cycle, bool immediate)
{
    if (entersAtOnce(flow, index)) {
        enter(flow, index, cycle, immediate);
        return;
    }
    const NodeRun& at = runs_[index];
    flow.movedAt = cycle.number;
    // A synchro counts arrivals before a flow may stand at it, so it does not go through the entry
    // handling below.
    if (at.type == kSynchroNode) {
        arrive(flow, index, cycle, immediate);
        return;
    }
    // The copy has no item for nodes outside its group. A flow that reaches such a node has left
    // the group and goes on with the original items.
    if (flow.copy >= 0 && !copies_[static_cast<size_t>(flow.copy)].items[static_cast<size_t>(index)])
        flow.copy = -1;
    if (at.type == kGroupNode && std::any_of(flows_.begin(), flows_.end(), [&](const Flow& other) {
            return &other != &flow && !other.ended && other.node == index;
        })) {
        // A re-entrant group runs again with fresh items; a plain one ignores it.
        if (!at.def->reentrant) {
            finish(flow);
            return;
        }
        flow.copy = copyFor(index, cycle);
    }
    if (!at.entry) {
        enter(flow, index, cycle, immediate);
        return;
    }
    const NodeDef& def = *at.def;
    // The flow already stands at the node while it waits, but the node is not entered: no code of
    // it runs, and the entry trigger is the one thing asked.
    place(flow, index);
    flow.waiting = true;
    flow.triggers = true;
    Armed& entry = sideOf(flow).entry;
    entry.arm(def.entry.trigger, cycle);
    // Until this cycle step() need not ask the trigger, unless there are events.
    flow.timedAt = entry.nextDue();
    report(cycle, kEntryNode, def.name, def.folder, 0);
    if (entry.onStart()) {
        report(cycle, kEntryNode, def.name, def.folder, -1);
        enter(flow, index, cycle, immediate);
    }
}

[[gnu::always_inline]] inline void LogicRun::enter(Flow& flow, int index, const Cycle& cycle, bool immediate)
{
    const NodeRun& at = runs_[index];
    place(flow, index);
    flow.waiting = false;
    flow.holding = false;
    flow.movedAt = cycle.number;
    Qx_Item* item = flow.item;
    if (!item) {
        logError(cycle.log, at.def->name, "no generated item");
        finish(flow);
        return;
    }
    // Recorded before the user code runs, so that the end that failed() records after a throw has
    // its beginning.
    report(cycle, at.type, at.def->name, at.def->folder, 0);
    if (!guarded(flow, cycle, [&] {
            item->init(RESET, NULL);
            item->chrono.reset();
            if (at.type == kStateNode)
                static_cast<Qx_State*>(item)->onDo();
        }))
        return;
    // Such a node has no trigger to arm and no group to start, so setting the pace is enough.
    if (at.plainEnter) {
        flow.pace.startEveryCycle(enteredAt(cycle, immediate));
        flow.timedAt = 0;
    } else {
        arm(flow, index, cycle, immediate);
        if (at.type == kGroupNode) {
            // A group has no code of its own to run. This is set and the node armed before the
            // members start, because a member that is done at once already moves this flow along
            // the group's arrow.
            flow.holding = true;
            startMembers(flow, cycle);
            return;
        }
    }
    if (immediate)
        runAtOnce(flow, cycle);
}

[[gnu::always_inline]] inline void LogicRun::arm(Flow& flow, int index, const Cycle& cycle, bool immediate)
{
    const NodeRun& at = runs_[index];
    // Both the pace and the delays count from this cycle, so an immediate entry and a normal one
    // differ in it alone.
    const long from = enteredAt(cycle, immediate);
    if (at.everyCycle)
        flow.pace.startEveryCycle(from);
    else
        flow.pace.start(at.def->rate, cycle, from);
    if (at.armsOwn)
        armOwn(flow, at, cycle, from);
    for (Link* link : linksFrom(index))
        link->trigger.arm(link->def->trigger, cycle);
    // Else a condition is due every cycle, from the next.
    flow.timedAt = at.timed ? triggersDue(flow, at) : 0;
}

[[gnu::always_inline]] inline void LogicRun::armOwn(Flow& flow, const NodeRun& at, const Cycle& cycle, long from)
{
    FlowSide& side = sideOf(flow);
    if (at.type == kSplitterNode || at.type == kSynchroNode) {
        // Seconds into cycles: a delay of 2 at 50 Hz is 100. Counted from cycle 10 it is due in
        // 110; an absolute one in 101, as cycle 1 is time 0.
        const long delay = static_cast<long>(at.triggerDelay) * cycle.hz;
        side.dueAt = at.absolute ? delay + 1 : from + delay;
    }
    // A flow between two nodes has nothing armed: only what the node has is armed.
    if (at.exit)
        side.exit.arm(at.def->exit.trigger, cycle);
    if (at.type == kDelayNode)
        side.delay.arm(at.def->trigger, cycle);
}

inline void LogicRun::runAtOnce(Flow& flow, const Cycle& cycle)
{
    // The count is reset by the first immediate step of a cycle, so cycles without one pay
    // nothing.
    if (stepsAt_ != cycle.number) {
        stepsAt_ = cycle.number;
        steps_ = 0;
    }
    // Arrows that lead on at once can form a loop, which would never return. Beyond the limit the
    // flow stays at the node it just entered, and its code runs in the next cycle.
    if (++steps_ > kMaxImmediateSteps) {
        if (steps_ == kMaxImmediateSteps + 1)
            logError(cycle.log, runs_[flow.node].def->name, "more than 1000 immediate steps in a cycle");
        return;
    }
    runCode(flow, cycle);
}

void LogicRun::arrive(Flow& flow, int index, const Cycle& cycle, bool immediate)
{
    const NodeDef& def = *runs_[index].def;
    auto* synchro = static_cast<Qx_Synchro*>(itemOf(flow, index));
    flow.movedAt = cycle.number;
    if (!synchro) {
        logError(cycle.log, def.name, "no generated item");
        finish(flow);
        return;
    }
    // Tells the synchro which node the flow comes from, for its generated code to tell the
    // arrivals apart. A flow that left no node leaves the fields as they are.
    if (flow.left >= 0) {
        const NodeDef& left = *runs_[flow.left].def;
        synchro->iotbl.type = left.type;
        synchro->iotbl.id = left.id;
    }
    int ready = 0;
    if (!guarded(flow, cycle, [&] {
            // tic() takes this arrival into account, and cond() then says whether enough have
            // come; the order may not be turned round.
            synchro->tic();
            ready = synchro->cond();
        }))
        return;
    react(cycle, def.arrival);
    // A flow that comes too early ends here. The one that completes the synchro goes on in the
    // name of all, so three flows that are joined leave one.
    if (!ready) {
        report(cycle, def.type, def.name, def.folder, 0);
        finish(flow);
        return;
    }
    place(flow, index);
    flow.waiting = false;
    flow.holding = false;
    arm(flow, index, cycle, immediate);
    if (immediate)
        runAtOnce(flow, cycle);
}

void LogicRun::leave(Flow& flow, const Cycle& cycle)
{
    leaveNode(flow, cycle);
}

[[gnu::always_inline]] inline void LogicRun::leaveNode(Flow& flow, const Cycle& cycle)
{
    if (flow.node < 0)
        return;
    const int index = flow.node;
    const NodeRun& at = runs_[index];
    // A flow that moves may have made something due in the next cycle, so that one is not skipped,
    // even if no user code ran.
    busy_ = true;
    if (flow.waiting) {
        report(cycle, kEntryNode, at.def->name, at.def->folder, -1);
    } else {
        Qx_Item* item = flow.item;
        // When onExit() throws the flow is finished already, and the rest must not touch it. This
        // is why callers look at flow.ended after leaving.
        if (at.type == kStateNode && item && !guarded(flow, cycle, [&] { static_cast<Qx_State*>(item)->onExit(); }))
            return;
        report(cycle, at.type, at.def->name, at.def->folder, -1);
    }
    // Remembered for a synchro that asks where the flow came from and for an action that restarts
    // at the node it just left.
    flow.left = index;
    flow.node = -1;
    flow.item = nullptr;
    flow.waiting = false;
    if (at.plainLeave)
        return;
    if (at.disarmsOwn)
        disarmOwn(flow, at, cycle);
    // The transitions' triggers must not outlive the stay at the node; a later entry arms them
    // anew with its own times.
    for (Link* link : linksFrom(index))
        link->trigger.disarm();
}

[[gnu::always_inline]] inline void LogicRun::disarmOwn(Flow& flow, const NodeRun& at, const Cycle& cycle)
{
    // Only the triggers the node has can be armed.
    if (at.entryPoint)
        sideOf(flow).entry.disarm();
    // The members go with the group, whatever way the group's flow leaves it.
    if (at.type == kGroupNode)
        leaveMembers(sideOf(flow).id, cycle);
    if (at.exitPoint)
        sideOf(flow).exit.disarm();
    if (at.delayed)
        sideOf(flow).delay.disarm();
}

void LogicRun::fire(Flow& flow, Link& link, const Cycle& cycle)
{
    leaveNode(flow, cycle);
    if (flow.ended)
        return;
    report(cycle, kTransitionNode, link.def->name, link.def->folder, 0);
    if (link.item && !guarded(flow, cycle, [&] { link.item->act(); }))
        return;
    report(cycle, kTransitionNode, link.def->name, link.def->folder, -1);
    react(cycle, link.def->reaction);
    // A transition without a target ends this flow alone. The group or logic goes on with its
    // others.
    if (link.def->to >= 0)
        reachNode(flow, link.def->to, cycle, false);
    else
        finish(flow);
    // Marked last, so that no later pass of this cycle moves the flow once more.
    flow.movedAt = cycle.number;
}

bool LogicRun::moveOnEvent(Flow& flow, const Cycle& cycle)
{
    if (!cycle.heard)
        return false;
    // The node's points and the flow's armed triggers are looked at only when it has them.
    const Node& node = nodes_[static_cast<size_t>(flow.node)];
    const NodeRun& at = runs_[flow.node];
    Qx_Item* current = flow.item;
    // What an accept() takes, with the event as the node's current one and that of the
    // transition or delay asked.
    auto accepts = [&](auto accept, Qx_Item* asked = nullptr) {
        return [&, accept, asked](void* event) {
            int taken = 0;
            // The generated code reads the event from its item, so both the current node and the
            // item asked get it before accept() is called.
            for (Qx_Item* item : {current, asked})
                if (item)
                    item->event = static_cast<Event*>(event);
            guarded(flow, cycle, [&] { taken = accept(event); });
            return taken;
        };
    };
    const char* name = entity().getName();
    if (flow.waiting) {
        if (!node.entry || !sideOf(flow).entry.onEvent(cycle, name, accepts([&](void* e) { return node.entry->accept(e); })))
            return false;
        fireEntry(flow, cycle);
        return true;
    }
    // The order is the precedence: transitions as defined, then the exit point, a persistent entry
    // point and last the delay. The first that fires ends the search, so a flow makes one move on
    // events in a cycle.
    for (Link* link : linksFrom(flow.node))
        if (link->item && link->trigger.onEvent(cycle, name, accepts([&](void* e) { return link->item->accept(e); }, link->item))) {
            // The accept() itself may have thrown and ended the flow; the other ways below make
            // this test in the function they call.
            if (!flow.ended)
                fire(flow, *link, cycle);
            return true;
        }
    if (at.exit && node.exit && sideOf(flow).exit.onEvent(cycle, name, accepts([&](void* e) { return node.exit->accept(e); }))) {
        exitBy(flow, at.def->exit.exitMode, cycle);
        return true;
    }
    if (persists(at, node, flow) && sideOf(flow).entry.onEvent(cycle, name, accepts([&](void* e) { return node.entry->accept(e); }))) {
        refireEntry(flow, cycle);
        return true;
    }
    Qx_Delay* delay = at.delayed ? delayOf(flow) : nullptr;
    if (delay && sideOf(flow).delay.onEvent(cycle, name, accepts([&](void* e) { return delay->accept(e); }, delay))) {
        delayDone(flow, cycle);
        return true;
    }
    return false;
}

bool LogicRun::moveOnTime(Flow& flow, const Cycle& cycle)
{
    // The node's points and the flow's armed triggers are looked at only when it has them.
    const Node& node = nodes_[static_cast<size_t>(flow.node)];
    const NodeRun& at = runs_[flow.node];
    const bool withEvent = cycle.withEvents;
    // What a cond() holds; a throw ends the flow.
    auto holds = [&](auto cond) {
        // Wraps a condition so that a throw reads as not held. The flow is ended by then, which
        // the functions called on firing check.
        return [&, cond] {
            int held = 0;
            guarded(flow, cycle, [&] { held = cond(); });
            return held;
        };
    };
    if (flow.waiting) {
        if (!node.entry || !sideOf(flow).entry.onTime(cycle, withEvent, holds([&] { return node.entry->cond(); })))
            return false;
        fireEntry(flow, cycle);
        return true;
    }
    // Same precedence as for events, so the cause of a move does not change which way wins.
    for (Link* link : linksFrom(flow.node))
        if (link->item && link->trigger.onTime(cycle, withEvent, holds([&] { return link->item->cond(); }))) {
            if (!flow.ended)
                fire(flow, *link, cycle);
            return true;
        }
    if (at.exit && node.exit && sideOf(flow).exit.onTime(cycle, withEvent, holds([&] { return node.exit->cond(); }))) {
        exitBy(flow, at.def->exit.exitMode, cycle);
        return true;
    }
    if (persists(at, node, flow) && sideOf(flow).entry.onTime(cycle, withEvent, holds([&] { return node.entry->cond(); }))) {
        refireEntry(flow, cycle);
        return true;
    }
    Qx_Delay* delay = at.delayed ? delayOf(flow) : nullptr;
    if (delay && sideOf(flow).delay.onTime(cycle, withEvent, holds([&] { return delay->cond(); }))) {
        delayDone(flow, cycle);
        return true;
    }
    return false;
}

void LogicRun::fireEntry(Flow& flow, const Cycle& cycle)
{
    if (flow.ended)
        return;
    const NodeDef& def = *runs_[flow.node].def;
    report(cycle, kEntryNode, def.name, def.folder, -1);
    react(cycle, def.entry.reaction);
    enter(flow, flow.node, cycle, false);
    // A persistent entry keeps listening while the node is active. It is armed after enter(), and
    // the flow's first due cycle, worked out in there without this trigger, has to be computed
    // again.
    if (def.entry.persistent && !flow.ended) {
        sideOf(flow).entry.arm(def.entry.trigger, cycle);
        timeTriggers(flow);
    }
}

inline bool LogicRun::persists(const NodeRun& at, const Node& node, const Flow& flow) const
{
    if (!at.persistent || !node.entry)
        return false;
    const Armed& entry = sides_[flows_.indexOf(&flow)].entry;
    // An entry on start is left out: it would fire again at every look.
    return entry.armed() && !entry.onStart();
}

void LogicRun::refireEntry(Flow& flow, const Cycle& cycle)
{
    if (flow.ended)
        return;
    const int index = flow.node;
    const NodeDef& def = *runs_[index].def;
    report(cycle, kEntryNode, def.name, def.folder, 0);
    report(cycle, kEntryNode, def.name, def.folder, -1);
    react(cycle, def.entry.reaction);
    // A task that restarts is left and entered again. At any other node the entry is recorded and
    // its reaction happens, but the node itself goes on undisturbed.
    if (def.type == kTaskNode && def.restart) {
        leave(flow, cycle);
        if (flow.ended)
            return;
        enter(flow, index, cycle, false);
    }
    // After a restart the trigger was disarmed by the leaving, else it has just fired; in both
    // cases it needs arming for the next time.
    sideOf(flow).entry.arm(def.entry.trigger, cycle);
    timeTriggers(flow);
}

void LogicRun::delayDone(Flow& flow, const Cycle& cycle)
{
    if (flow.ended)
        return;
    const NodeRun& at = runs_[flow.node];
    // Only a delay node has a record of its own to mark. At other nodes the delay is an
    // attachment, and its end just takes the node's arrow.
    if (at.type == kDelayNode)
        report(cycle, at.type, at.def->name, at.def->folder, 2);
    takeArrow(flow, at.def->arrow, cycle);
}

inline Qx_Delay* LogicRun::delayOf(const Flow& flow)
{
    const NodeRun& at = runs_[flow.node];
    if (at.type == kDelayNode)
        return static_cast<Qx_Delay*>(flow.item);
    // The attached delay's item comes from the same copy of the group as the flow, through
    // itemOf().
    if (at.delay >= 0)
        return static_cast<Qx_Delay*>(itemOf(flow, at.delay));
    return nullptr;
}

[[gnu::always_inline]] inline void LogicRun::runCode(Flow& flow, const Cycle& cycle)
{
    const NodeRun& at = runs_[flow.node];
    if (at.type != kTaskNode) {
        runOtherCode(flow, at, cycle);
        return;
    }
    Qx_Item* item = flow.item;
    int result = AGAIN;
    // AGAIN, or any result not listed below, leaves the flow at the task until its pace is due
    // again.
    if (!flow.pace.due(cycle, cycle.withEvents) || !guarded(flow, cycle, [&] { result = item->tic(); }))
        return;
    if (result == DONE || result == QUIT || result == ABORT)
        taskDone(flow, at, result, cycle);
}

void LogicRun::taskDone(Flow& flow, const NodeRun& at, int result, const Cycle& cycle)
{
    // The three results differ in reach: done moves this flow on, quit ends the whole logic, abort
    // ends this flow and leaves the others running.
    if (result == DONE)
        takeArrow(flow, at.def->arrow, cycle);
    else if (result == QUIT)
        end(kQuit, cycle);
    else
        abort(flow, cycle);
}

void LogicRun::runOtherCode(Flow& flow, const NodeRun& at, const Cycle& cycle)
{
    const NodeDef& def = *at.def;
    Qx_Item* item = flow.item;
    int result = AGAIN;
    switch (at.type) {
    case kActionNode:
        if (!guarded(flow, cycle, [&] { result = item->tic(); }))
            return;
        // leave() clears flow.node and puts the node into flow.left, so that is what the flow
        // enters again. Entering marks it as moved, so the action runs again in the next cycle and
        // not in an endless loop here.
        if (result == RESTART) {
            leave(flow, cycle);
            enter(flow, flow.left, cycle, false);
        } else if (result == ABORT) {
            abort(flow, cycle);
        } else if (at.waitsAfterCode) {
            report(cycle, at.type, def.name, def.folder, 9);
            // Without this the action's code would run again each cycle while the delay is
            // pending.
            flow.holding = true;
            sideOf(flow).delay.arm(def.trigger, cycle);
            timeTriggers(flow);
        } else {
            takeArrow(flow, def.arrow, cycle);
        }
        return;
    case kChoiceNode:
        if (!guarded(flow, cycle, [&] { result = static_cast<Qx_Choice*>(item)->cond(); }))
            return;
        // Anything but YES counts as no and takes the second arrow.
        report(cycle, at.type, def.name, def.folder, result == YES ? 2 : 3);
        takeArrow(flow, result == YES ? def.arrow : def.second, cycle);
        return;
    case kSplitterNode:
        if (cycle.number >= sideOf(flow).dueAt)
            split(flow, cycle);
        return;
    case kSynchroNode:
        if (cycle.number < sideOf(flow).dueAt)
            return;
        report(cycle, at.type, def.name, def.folder, 2);
        // The synchro starts counting anew before the flow moves on, so that a flow that comes
        // back to it finds it empty.
        if (guarded(flow, cycle, [&] { item->init(RESET, NULL); }))
            takeArrow(flow, def.arrow, cycle);
        return;
    default:
        return;
    }
}

void LogicRun::abort(Flow& flow, const Cycle& cycle)
{
    leave(flow, cycle);
    finish(flow);
}

// Out of line, so that the moves along arrows share one copy of the leaving and entering code.
[[gnu::noinline]] void LogicRun::takeArrow(Flow& flow, const ArrowDef& arrow, const Cycle& cycle)
{
    // No arrow at all means done, which ends the member or the logic. That is not the same as an
    // arrow that says to do nothing, where the flow stays at its node and can still be moved by
    // triggers.
    const int atEnd = arrow.present ? arrow.atEnd : kArrowDone;
    if (atEnd == kArrowNothing) {
        flow.holding = true;
        return;
    }
    leaveNode(flow, cycle);
    if (!flow.ended)
        follow(flow, arrow, cycle);
}

[[gnu::always_inline]] inline void LogicRun::follow(Flow& flow, const ArrowDef& arrow, const Cycle& cycle)
{
    const int atEnd = arrow.present ? arrow.atEnd : kArrowDone;
    // The reaction comes before the move, so its events and facts are set even when the move ends
    // the logic.
    react(cycle, arrow.reaction);
    if (atEnd == kArrowConnect && arrow.target >= 0)
        reachNode(flow, arrow.target, cycle, arrow.immediate != 0);
    else if (atEnd == kArrowQuit)
        end(kQuit, cycle);
    else if (atEnd == kArrowConnect || atEnd == kArrowNothing)
        finish(flow);
    else if (sideOf(flow).group >= 0)
        endMember(flow, cycle);
    else
        end(kDone, cycle);
}

void LogicRun::split(Flow& flow, const Cycle& cycle)
{
    const NodeDef& def = *runs_[flow.node].def;
    report(cycle, def.type, def.name, def.folder, 2);
    leave(flow, cycle);
    if (flow.ended)
        return;
    // Checked after leaving, so without room for the second flow the first one ends as well;
    // neither arrow is taken.
    if (flows_.size() >= static_cast<size_t>(kMaxFlows) && !hasEndedFlow()) {
        logError(cycle.log, def.name, "more than 10000 flows");
        finish(flow);
        return;
    }
    // The second flow is a twin of the first: same node left, same group, same copy, so the two
    // can later join at a synchro or end the group.
    Flow& second = newFlow();
    second.left = flow.left;
    sideOf(second).group = sideOf(flow).group;
    second.copy = flow.copy;
    follow(flow, def.arrow, cycle);
    // The first arrow may have ended the logic. The second flow must then not enter a node of a
    // logic that no longer runs.
    if (state_ == kRunning)
        follow(second, def.second, cycle);
    else
        finish(second);
}

void LogicRun::exitBy(Flow& flow, int mode, const Cycle& cycle)
{
    if (flow.ended)
        return;
    const int index = flow.node;
    const NodeDef& def = *runs_[index].def;
    report(cycle, kExitNode, def.name, def.folder, 0);
    report(cycle, kExitNode, def.name, def.folder, -1);
    react(cycle, def.exit.reaction);
    leave(flow, cycle);
    if (flow.ended)
        return;
    // Mode 2 quits the logic, mode 3 takes the flow back to the same node, through its entry point
    // if it has one, and other modes count as done. The node's own arrow is not followed.
    if (mode == 2) {
        end(kQuit, cycle);
    } else if (mode == 3) {
        reach(flow, index, cycle, false);
    } else if (sideOf(flow).group >= 0) {
        endMember(flow, cycle);
    } else {
        end(kDone, cycle);
    }
}

void LogicRun::end(State state, const Cycle& cycle)
{
    // The state is changed before the flows are left, so a second call from the code below returns
    // here and the first cause stands.
    if (state_ != kRunning)
        return;
    state_ = state;
    // Only a logic that is done passes on to the behaviour after it; one that quits does not.
    doneNow_ = state == kDone;
    // The flows are ended but stay in the list, because the step that led here may still hold
    // references to them. stop() clears the list and so belongs outside a step.
    for (Flow& flow : flows_) {
        leave(flow, cycle);
        finish(flow);
    }
    watches_.clear();
    report(cycle, kLogicNode, behaviour().name, "", -1, state == kQuit ? "Quit" : "", def_.name.c_str());
    if (state == kDone)
        react(cycle, def_.reaction);
}

const Qx_ReportSet& LogicRun::values()
{
    Qx_ParamReport::closeAll();
    logic_.update();
    return logic_.lastReport();
}

void LogicRun::stop(const Cycle& cycle)
{
    for (Flow& flow : flows_) {
        leave(flow, cycle);
        finish(flow);
    }
    flows_.clear();
    sides_.clear();
    endedFlows_.clear();
    liveEnd_ = 0;
    watches_.clear();
    state_ = kStopped;
    report(cycle, type(), behaviour().name, "", -1);
}

void LogicRun::leaveBy(int mode, const Cycle& global)
{
    const Cycle cycle = local(global);
    // Whatever the run was waiting for no longer holds, so the next run() must not be skipped.
    nextDue_ = 0;
    if (mode == 3)
        stop(cycle);
    else
        end(mode == 2 ? kQuit : kDone, cycle);
}

void LogicRun::command(const std::string& name, const Cycle& global)
{
    const Cycle cycle = local(global);
    // A frozen run still has its flows, so for stopping and restarting it counts as live.
    const bool live = state_ == kRunning || state_ == kFrozen;
    nextDue_ = 0;
    // Starting a frozen run releases it where it stood. For a running one the command changes
    // nothing, which lets startAfter() send it without asking.
    if (name == "_StartBhv") {
        if (state_ == kFrozen)
            state_ = kRunning;
        else if (!live)
            start(cycle);
    } else if (name == "_FreezeBhv") {
        if (state_ == kRunning)
            state_ = kFrozen;
    } else if (name == "_ReleaseBhv") {
        if (state_ == kFrozen)
            state_ = kRunning;
    } else if (name == "_StopBhv") {
        if (live)
            stop(cycle);
    } else if (name == "_LeaveBhv") {
        if (state_ != kDone && state_ != kQuit) {
            // end() acts on a running logic only, so a stopped or frozen one is set running first.
            // It then ends as done, with its reaction and the behaviour that follows.
            state_ = kRunning;
            end(kDone, cycle);
        }
    } else if (name == "_RestartBhv") {
        if (live)
            stop(cycle);
        start(cycle);
    }
}


void LogicRun::run(const Cycle& global)
{
    if (state_ != kRunning)
        return;
    // Counted only while the run is running. The time of a frozen logic stands still, and its
    // delays go on after the release with what was left of them.
    ++cycles_;
    // Nothing is due before nextDue_, so the whole step is saved, unless there is something to
    // hear. This rests on every change from outside setting nextDue_ back to 0.
    if (cycles_ < nextDue_ && !hears(global))
        return;
    // A run that has counted every cycle of the scenario takes its cycle as it is.
    if (cycles_ == global.number)
        step(global);
    else
        step(local(global));
}

void LogicRun::step(const Cycle& cycle)
{
    // The places after the last live flow are ended: the passes do not visit them.
    const size_t count = liveEnd_;
    // An ended flow is at no node.
    auto movable = [&](const Flow& flow) {
        return flow.node >= 0 && flow.movedAt != cycle.number;
    };
    auto triggered = [&](const Flow& flow) {
        return flow.triggers && movable(flow);
    };
    // The passes: events, then times and conditions, then code.
    auto onEvent = [&](Flow& flow) {
        if (triggered(flow))
            moveOnEvent(flow, cycle);
    };
    // Before its triggers' first due cycle a flow's times and conditions are not looked at,
    // but for a condition due on an event.
    auto onTime = [&](Flow& flow) {
        // An event lets the triggers be asked early, because a condition may have its rate on
        // events.
        if (triggered(flow) && (cycle.number >= flow.timedAt || cycle.withEvents))
            moveOnTime(flow, cycle);
    };
    auto onCode = [&](Flow& flow) {
        // A flow entered in this cycle has moved in it: its code waits for the next.
        if (movable(flow) && !flow.waiting && !flow.holding)
            runCode(flow, cycle);
    };
    auto pass = [&](auto&& move) {
        // The state is tested before each flow, since any move can end the whole logic.
        for (size_t i = 0; i < count && state_ == kRunning; ++i)
            move(flows_[i]);
    };
    const bool heard = hears(cycle);
    if (count == 1) {
        // The most common: one flow, whose passes are one move after the other.
        Flow& only = flows_[0];
        if (heard && state_ == kRunning)
            onEvent(only);
        if (state_ == kRunning)
            onTime(only);
        if (state_ == kRunning)
            onCode(only);
    } else {
        if (heard)
            pass(onEvent);
        pass(onTime);
        pass(onCode);
    }
    const bool withEvent = cycle.withEvents;
    auto watchIfDue = [&](Watch& held) {
        if (state_ == kRunning && held.pace.due(cycle, withEvent))
            watch(held, cycle);
    };
    // Most logics have one watcher or none.
    if (watches_.size() == 1)
        watchIfDue(watches_[0]);
    else
        for (Watch& held : watches_)
            watchIfDue(held);
    // After a cycle that ran user code or moved a flow the next one is as busy, most likely.
    nextDue_ = busy_ ? cycle.number + 1 : earliestDue(cycle.number);
    busy_ = false;
    // Ended places are listed here, after all passes, so that a place is not given to a new flow
    // while a caller still works with the old one. For live, ended, live, ended the list becomes 1
    // and 3, and liveEnd_ 3.
    if (!flowsEnded_)
        return;
    flowsEnded_ = false;
    endedFlows_.clear();
    liveEnd_ = 0;
    for (size_t i = 0; i < flows_.size(); ++i)
        if (flows_[i].ended)
            endedFlows_.push_back(i);
        else
            liveEnd_ = static_cast<unsigned>(i + 1);
}

long LogicRun::earliestDue(long now)
{
    const long soonest = now + 1;
    long due = kNeverDue;
    for (size_t i = 0; i < liveEnd_; ++i) {
        Flow& flow = flows_[i];
        // One flow due in the next cycle settles the answer, so the others need no look.
        if (!flow.ended && flow.node >= 0 && (due = std::min(due, dueOf(flow, soonest))) <= soonest)
            return soonest;
    }
    for (const Watch& held : watches_)
        due = std::min(due, held.pace.nextDue());
    // At least the next cycle, even if something was due earlier. With nothing due at all the run
    // sleeps until it hears something or a command resets nextDue_.
    return std::max(due, soonest);
}

long LogicRun::dueOf(Flow& flow, long soonest)
{
    // At an entry point nothing else can move the flow.
    if (flow.waiting)
        return sideOf(flow).entry.nextDue();
    const NodeRun& at = runs_[flow.node];
    long due = kNeverDue;
    // For a holding flow no code is due, and its triggers alone can move it.
    if (!flow.holding) {
        // Code runs after the cycle its flow moved in.
        const long code = flow.movedAt + 1;
        if (at.type == kTaskNode)
            due = std::max(code, flow.pace.nextDue());
        else if (at.type == kActionNode || at.type == kChoiceNode)
            due = code;
        else if (at.type == kSplitterNode || at.type == kSynchroNode)
            due = std::max(code, sideOf(flow).dueAt);
    }
    // Saves the walk over the triggers when they cannot make the answer any earlier or there are
    // none.
    if (due <= soonest || !at.triggers)
        return due;
    return std::min(due, triggersDue(flow, at));
}

long LogicRun::triggersDue(Flow& flow, const NodeRun& at)
{
    // The earliest of the transitions, the exit, the persistent entry and the delay, as far as the
    // node has them. kNeverDue is left when none of them has a time.
    long due = kNeverDue;
    for (const Link* link : linksFrom(flow.node))
        due = std::min(due, link->trigger.nextDue());
    const FlowSide& side = sideOf(flow);
    if (at.exit)
        due = std::min(due, side.exit.nextDue());
    if (at.persistent)
        due = std::min(due, side.entry.nextDue());
    if (at.delayed)
        due = std::min(due, side.delay.nextDue());
    return due;
}

void LogicRun::prefetchFlows() const
{
    // The engine calls the logic's tic() before the run's cycle.
    __builtin_prefetch(&logic_);
    for (size_t i = 0; i < liveEnd_ && i < kPrefetchFlows; ++i) {
        // These are hints to the processor: they change no result, and flows beyond kPrefetchFlows
        // are merely left out.
        const Flow& flow = flows_[i];
        if (flow.ended || !flow.item)
            continue;
        // The item's head, with its virtual table, and the generated class's own fields.
        const char* item = reinterpret_cast<const char*>(flow.item);
        __builtin_prefetch(item);
        __builtin_prefetch(item + sizeof(Qx_Item));
        const NodeRun& at = runs_[flow.node];
        if (at.firstLinkAt >= 0)
            __builtin_prefetch(&links_[at.firstLinkAt]);
        // The place of the node it most likely enters next and the first transition it arms.
        if (at.next >= 0) {
            __builtin_prefetch(&items_[at.next]);
            if (at.nextLinkAt >= 0)
                __builtin_prefetch(&links_[at.nextLinkAt]);
        }
    }
}

void LogicRun::prefetchNext() const
{
    for (size_t i = 0; i < liveEnd_ && i < kPrefetchFlows; ++i) {
        // An ended flow is at no node.
        const Flow& flow = flows_[i];
        if (flow.node < 0)
            continue;
        const int next = runs_[flow.node].next;
        // Reads items_[next], the very place prefetchFlows() asked for, so this pays off when
        // called some time after it.
        if (next >= 0 && items_[next])
            __builtin_prefetch(items_[next]);
    }
}

void LogicRun::watch(Watch& watch, const Cycle& cycle)
{
    const NodeDef& def = *runs_[watch.node].def;
    auto* watcher = static_cast<Qx_Watcher*>(items_[static_cast<size_t>(watch.node)]);
    int state = OFF;
    // Lets the watcher's code know whether its text will be recorded at all.
    watcher->recorded = cycle.monitor && cycle.monitor->takes();
    // Not guarded() but a plain catch: no flow stands at a watcher, so there is none to end. A
    // throw is logged and the watcher is asked again when next due.
    ran([&] { state = watcher->cond(); }, [&](const char* what) { logError(cycle.log, def.name, what); });
    // While it holds it is recorded at every look, because the text may change; the end is
    // recorded once.
    if (state != OFF)
        report(cycle, def.type, def.name, def.folder, 1, watcher->text);
    else if (watch.on)
        report(cycle, def.type, def.name, def.folder, -1);
    watch.on = state != OFF;
}

// ---------------------------------------------------------------------------------------
// Knowledge

KnowledgeRun::KnowledgeRun(Qx_Entity& entity, Qx_Knowledge& knowledge, const KnowledgeDef& def,
                           const BehaviourDef& behaviour, int index)
    : BehaviourRun(entity, behaviour, RuntimeMsg::kKnowledge, index), knowledge_(knowledge), def_(def)
{
    // Sized once and not changed afterwards, so makeItems() may hand out pointers to its elements.
    contexts_.resize(def.contexts.size());
    for (size_t i = 0; i < def.contexts.size(); ++i)
        contexts_[i].def = &def.contexts[i];
}

KnowledgeRun::~KnowledgeRun() = default;

void KnowledgeRun::makeItems(FILE* log)
{
    auto contextOf = [&](int id) -> Context* {
        for (Context& context : contexts_)
            if (context.def->id == id)
                return &context;
        return nullptr;
    };
    // Contexts come before points, since a point takes its context's item as parent. A row without
    // a definition still gives an owned item, but it does not run.
    eachRow<ContextTbl>(knowledge_.getContextTbl(), [&](const ContextTbl& row) {
        Qx_Context* item = knowledge_.createContext(row.id);
        if (!item)
            return;
        own(item);
        item->entity = &entity();
        item->knowledge = &knowledge_;
        if (Context* context = contextOf(row.id))
            context->item = item;
    });
    eachRow<PointTbl>(knowledge_.getPointTbl(), [&](const PointTbl& row) {
        Qx_Point* point = ownPoint(knowledge_.createPoint(row.type, row.id, row.ptype, row.pid));
        if (!point)
            return;
        point->knowledge = &knowledge_;
        if (Context* context = contextOf(row.pid)) {
            point->parent = context->item;
            (row.type == kEntryNode ? context->entry : context->exit) = point;
        }
    });
    initItems(log);
}

const Qx_ReportSet& KnowledgeRun::values()
{
    Qx_ParamReport::closeAll();
    knowledge_.update();
    return knowledge_.lastReport();
}

void KnowledgeRun::start(const Cycle& cycle)
{
    running_ = true;
    knowledge_.state = KNW_Active;
    report(cycle, type(), behaviour().name, "", 0);
    for (Context& context : contexts_) {
        if (!context.item)
            continue;
        const PointDef& entry = context.def->entry;
        // With an enabled entry point the context waits, unless its trigger is on start: then the
        // wait is recorded as over at once and the context becomes active in the same call.
        if (entry.present && !entry.disabled) {
            context.waiting = true;
            context.entryTrigger.arm(entry.trigger, cycle);
            report(cycle, kEntryNode, context.def->name, "", 0);
            if (!context.entryTrigger.onStart())
                continue;
            report(cycle, kEntryNode, context.def->name, "", -1);
        }
        activate(context, cycle);
    }
}

void KnowledgeRun::activate(Context& context, const Cycle& cycle)
{
    context.waiting = false;
    context.active = true;
    context.item->activate();
    context.pace.start(context.def->rate, cycle);
    // Disarmed first, so that nothing of an earlier activation is left if the exit point is
    // missing or disabled.
    context.exitTrigger.disarm();
    if (context.def->exit.present && !context.def->exit.disabled)
        context.exitTrigger.arm(context.def->exit.trigger, cycle);
    report(cycle, kContextNode, context.def->name, "", 0);
}

void KnowledgeRun::deactivate(Context& context, const Cycle& cycle)
{
    context.active = false;
    // Restarts still pending belong to this activation and must not reach the next one.
    context.restarts.clear();
    report(cycle, kContextNode, context.def->name, "", -1);
}

void KnowledgeRun::takeTraces(Context& context, const Cycle& cycle)
{
    Qx_Context& item = *context.item;
    // A rule is recorded under its number, with the context's name in the place of the folder.
    for (const Qx_Context::Trace& trace : item.traces)
        report(cycle, kRuleNode, std::to_string(trace.rule), context.def->name, trace.how > 0 ? 0 : -1);
    item.traces.clear();
    for (const Qx_Context::Restart& restart : item.pending) {
        // Half a second at 50 Hz is 25 cycles, so a restart asked for in cycle 200 is due in 225.
        // Zero or less is due now and is carried out by the next tic(), as this one has passed its
        // due restarts.
        const double cycles = restart.seconds * cycle.hz;
        context.restarts.push_back({restart.rule, cycle.number + (cycles > 0 ? std::lround(cycles) : 0)});
    }
    item.pending.clear();
}

void KnowledgeRun::tic(Context& context, const Cycle& cycle)
{
    Qx_Context& item = *context.item;
    // Due restarts are taken off the list before any is carried out, so one that throws is not
    // tried again.
    std::vector<Restart> due;
    for (auto held = context.restarts.begin(); held != context.restarts.end();)
        if (cycle.number >= held->at) {
            due.push_back(*held);
            held = context.restarts.erase(held);
        } else {
            ++held;
        }
    std::string what = thrown([&] {
        for (const Restart& restart : due)
            restart.rule == ALL ? item.restart() : item.restart(restart.rule);
    });
    // The rules are not run after a restart that threw. Traces are taken in any case, so the
    // records show what happened up to the throw.
    if (what.empty() && context.pace.due(cycle, cycle.withEvents))
        what = thrown([&] { item.tic(); });
    takeTraces(context, cycle);
    // A throw ends this context alone; the knowledge goes on with the others.
    if (!what.empty()) {
        logError(cycle.log, context.def->name, what.c_str());
        deactivate(context, cycle);
    } else if (item.state == KNW_Inactive) {
        deactivate(context, cycle);
    }
}

void KnowledgeRun::run(const Cycle& global)
{
    if (!running_)
        return;
    ++cycles_;
    const Cycle cycle = local(global);
    for (Context& context : contexts_) {
        // The end of the knowledge can come from any context in this loop, and the ones after it
        // must then not run.
        if (!running_)
            return;
        if (context.waiting) {
            Qx_Point* entry = context.entry;
            if (entry && fires(context.entryTrigger, *entry, context.def->name, cycle)) {
                report(cycle, kEntryNode, context.def->name, "", -1);
                activate(context, cycle);
            }
            // A context activated just now has its first tic in the next cycle.
            continue;
        }
        if (!context.active)
            continue;
        Qx_Point* exit = context.exit;
        if (exit && fires(context.exitTrigger, *exit, context.def->name, cycle)) {
            report(cycle, kExitNode, context.def->name, "", 0);
            report(cycle, kExitNode, context.def->name, "", -1);
            deactivate(context, cycle);
            continue;
        }
        tic(context, cycle);
        if (knowledge_.state == KNW_Inactive)
            end("Quit", cycle);
    }
    // Without an active or waiting context nothing could happen any more, so the knowledge ends as
    // done.
    if (running_ && std::none_of(contexts_.begin(), contexts_.end(),
                                 [](const Context& context) { return context.active || context.waiting; }))
        end("", cycle);
}

void KnowledgeRun::leaveBy(int mode, const Cycle& cycle)
{
    end(mode == 2 ? "Quit" : "", local(cycle));
    // Stopped: its exit link stays.
    if (mode == 3)
        doneNow_ = false;
}

void KnowledgeRun::end(const char* text, const Cycle& cycle)
{
    running_ = false;
    // The text decides: empty means done, anything else, such as "Quit", means that no other
    // behaviour follows.
    doneNow_ = !*text;
    for (Context& context : contexts_)
        if (context.active)
            deactivate(context, cycle);
    report(cycle, kKnowledgeNode, behaviour().name, "", -1, text, def_.name.c_str());
}

// ---------------------------------------------------------------------------------------
// The scenario's behaviours

void Behaviours::reset(const Database& database, LinkBytes updateBlock, int scenarioId, bool keepRecords)
{
    // The old runs and tables refer to the old database, so they go before it is replaced.
    stop();
    database_ = &database;
    monitor_.attach(database.options.tracing ? updateBlock : LinkBytes{}, keepRecords);
    monitor_.resetDropped();
    simInterface_.attach(updateBlock, "sim");
    guiInterface_.attach(updateBlock, "gui");
    // Seeded by the scenario's id, so the random sequence starts the same each time this scenario
    // is reset.
    random_.seed(static_cast<unsigned>(scenarioId));
    events_.clear();
    next_.clear();
    facts_.held.clear();
    facts_.set.clear();
}

template <typename Definition, typename Kind, typename MakeRun>
void Behaviours::attachRun(Qx_Entity& entity, Kind& made, const Definition* def, int type,
                           const BehaviourDef& behaviour, std::vector<Kind*>& list, MakeRun&& makeRun)
{
    // Without a definition the behaviour is still named, set up and listed for setUserCode(), but
    // it gets no run.
    if (def)
        made.setName(def->name.c_str());
    handles_.push_back(std::make_unique<Qx_Base>(type, behaviour.id));
    handles_.back()->setName(behaviour.name.c_str());
    made.bhv = handles_.back().get();
    // Defaults first, then the values of this attachment over them.
    made.setDefault();
    // The values the workstation set for this attachment.
    if (!behaviour.values.empty()) {
        std::vector<std::unique_ptr<UsrInterface>> owned;
        made.setUserData(valueSets(behaviour.values, owned));
    }
    list.push_back(&made);
    if (def)
    {
        auto run = makeRun(*def);
        const size_t at = placeOf(entity);
        Runs& runs = runs_[at].second;
        // firsts_ has one entry for each entity, at the same index as in runs_. An entity's place
        // in runs_ is added just above with its first run, so pushing here keeps the two lists in
        // step.
        if (runs.empty()) {
            LogicRun* logic = nullptr;
            if constexpr (std::is_same_v<decltype(run), std::unique_ptr<LogicRun>>)
                logic = run.get();
            firsts_.push_back({&entity, run.get(), logic});
        }
        runs.push_back(std::move(run));
        firsts_[at].more = runs.size() > 1;
    }
}

bool Behaviours::runsAlone(Qx_Entity& entity, const Qx_Logic& logic) const
{
    const auto found = index_.find(&entity);
    if (found == index_.end())
        return false;
    // True only for an entity whose single run is this logic, since more than one run needs the
    // loop in runOthers().
    const First& first = firsts_[found->second];
    return first.logic && !first.more && first.logic->runs(logic);
}

const LogicTables& Behaviours::tablesOf(const LogicDef& def)
{
    // Keyed by the definition's address: all entities with this logic share one set of tables,
    // which must live as long as their runs.
    return tables_.try_emplace(&def, def).first->second;
}

void Behaviours::attach(Qx_Entity& entity, Qx_Logic& logic, const BehaviourDef& behaviour, int index)
{
    attachRun(entity, logic, database_ ? database_->logic(behaviour.definition) : nullptr, TT_Logic, behaviour,
              logics_, [&](const LogicDef& def) {
                  return std::make_unique<LogicRun>(entity, logic, def, tablesOf(def), behaviour, index);
              });
}

void Behaviours::attach(Qx_Entity& entity, Qx_Knowledge& knowledge, const BehaviourDef& behaviour, int index)
{
    attachRun(entity, knowledge, database_ ? database_->knowledge(behaviour.definition) : nullptr, TT_Knowledge,
              behaviour, knowledges_, [&](const KnowledgeDef& def) {
                  return std::make_unique<KnowledgeRun>(entity, knowledge, def, behaviour, index);
              });
}

void Behaviours::setUserCode()
{
    for (Qx_Logic* logic : logics_)
        logic->setUserCode();
    for (Qx_Knowledge* knowledge : knowledges_)
        knowledge->setUserCode();
}

void Behaviours::start(double wall, int hz, FILE* log)
{
    // Cycle 0 is the start itself; the first beginCycle() makes it 1. Without monitoring the
    // monitor is null, which saves filling records nobody takes.
    cycle_ = {0, hz, wall, &events_, &next_, monitor_.on() ? &monitor_ : nullptr,
              database_ ? &database_->options : nullptr, &random_, log};
    cycle_.facts = &facts_;
    for (auto& [entity, runs] : runs_)
        for (auto& run : runs) {
            // The order is needed: the points' code may look at the items, and begin() needs both,
            // since it may start flows at once.
            run->makeItems(log);
            run->makePoints(log);
            run->begin(cycle_);
            run->watchPoints(cycle_);
        }
    monitor_.flush();
}

void Behaviours::startLate(Qx_Entity& entity)
{
    auto found = index_.find(&entity);
    if (found == index_.end())
        return;
    // An entity that joins later goes through the same steps as at the start, with the cycle that
    // is current then.
    for (auto& run : runs_[found->second].second) {
        run->makeItems(cycle_.log);
        run->makePoints(cycle_.log);
        run->begin(cycle_);
        run->watchPoints(cycle_);
    }
    monitor_.flush();
}

void Behaviours::drop(Qx_Entity& entity)
{
    auto gone = [&](auto* behaviour) { return behaviour->entity == &entity; };
    logics_.erase(std::remove_if(logics_.begin(), logics_.end(), gone), logics_.end());
    knowledges_.erase(std::remove_if(knowledges_.begin(), knowledges_.end(), gone), knowledges_.end());
    auto found = index_.find(&entity);
    if (found == index_.end())
        return;
    const size_t at = found->second;
    index_.erase(found);
    runs_.erase(runs_.begin() + static_cast<long>(at));
    firsts_.erase(firsts_.begin() + static_cast<long>(at));
    // The lists closed the gap, so every place behind it moves down: with entities at 0, 1 and 2,
    // dropping the one at 1 puts the last at 1. Left as they were, the places would lead to
    // another entity's runs.
    for (auto& [owner, place] : index_)
        if (place > at)
            --place;
    cursor_ = 0;
}

void Behaviours::beginCycle(double wall, int hz)
{
    // What was raised in the last cycle becomes this cycle's events, and the emptied list collects
    // the new ones.
    events_.swap(next_);
    next_.clear();
    cycle_.withEvents = !events_.empty();
    ++cycle_.number;
    cycle_.wall = wall;
    cycle_.hz = hz;
    cursor_ = 0;
    // Facts come before commands, because a command may start a run, and that run should see this
    // cycle's facts.
    takeFacts();
    for (const Event& event : events_)
        command(event);
    takeValues();
}

void Behaviours::takeFacts()
{
    const long now = cycle_.number;
    std::vector<HeldFact>& held = facts_.held;
    // until is the last cycle in which the fact holds, so it is dropped once that cycle has
    // passed.
    held.erase(std::remove_if(held.begin(), held.end(), [&](const HeldFact& fact) { return fact.until < now; }),
               held.end());
    for (HeldFact& set : facts_.set) {
        // The present cycle counts: 2 seconds at 50 Hz set in cycle 100 hold until 199, which is
        // 100 cycles.
        set.until = set.seconds > 0 ? now + static_cast<long>(set.seconds) * cycle_.hz - 1 : kNeverDue;
        // A holder has one fact of a name: setting it again replaces the value and begins its time
        // anew.
        auto same = std::find_if(held.begin(), held.end(), [&](const HeldFact& fact) {
            return fact.holder == set.holder && SAMESTR(fact.fact.name, set.fact.name);
        });
        if (same != held.end())
            *same = set;
        else
            held.push_back(set);
    }
    facts_.set.clear();
    cycle_.withFacts = !held.empty();
    cycle_.heard = cycle_.withEvents || cycle_.withFacts;
}

namespace {

constexpr const char* kCommands[] = {"_StartBhv", "_FreezeBhv", "_ReleaseBhv", "_StopBhv", "_LeaveBhv", "_RestartBhv"};

// A name of the command block, cut to its field.
std::string blockName(const EvtData& data, size_t offset)
{
    // The field may be filled to its end without a closing zero, so the length is bounded.
    const char* field = reinterpret_cast<const char*>(data.bytes + offset);
    return std::string(field, strnlen(field, NAME_SIZE - 1));
}

} // namespace

void Behaviours::command(const Event& event)
{
    const char* const* known = std::find_if(std::begin(kCommands), std::end(kCommands),
                                            [&](const char* name) { return SAMESTR(event.name, name); });
    const bool request = SAMESTR(event.name, "_RequestUpd");
    if (known == std::end(kCommands) && !request)
        return;
    // The block holds the entity's name at byte 8 and the behaviour's at byte 88. Every behaviour
    // that matches both names gets the command.
    const std::string entity = blockName(event.block, 8);
    const std::string behaviour = blockName(event.block, 88);
    for (auto& [owner, runs] : runs_)
        if (entity == owner->getName())
            for (auto& run : runs)
                if (run->behaviour().name == behaviour) {
                    if (request) {
                        answer(*run, entity);
                        continue;
                    }
                    run->command(*known, cycle_);
                    // A command can end the behaviour as done, and the one that follows it is then
                    // started here, without waiting for its run.
                    startNext(runs, *run);
                }
}

void Behaviours::answer(BehaviourRun& run, const std::string& entity)
{
    if (simInterface_.attached())
        writeAnswer(simInterface_, {entity, run.type(), run.behaviour().name}, run.definition(), run.values(),
                    cycle_.log);
}

void Behaviours::takeValues()
{
    if (!guiInterface_.attached())
        return;
    for (int32_t announced; (announced = guiInterface_.notifyCount()) > 0;) {
        ValueMessage message;
        const MessageRead read = readValueMessage(guiInterface_, message, cycle_.log);
        if (read == MessageRead::Missing) {
            // Only those announced before the read go: one the workstation ends since counts on.
            if (cycle_.log)
                std::fprintf(cycle_.log, "Value messages announced that the ring does not hold: %d skipped\n",
                             announced);
            guiInterface_.addNotify(-announced);
            break;
        }
        // Counted off for each message read, usable or not, so that the loop comes to an end. With
        // modelUpdate off the messages are read and dropped, which keeps the ring from filling.
        guiInterface_.addNotify(-1);
        if (read == MessageRead::Taken && database_ && database_->options.modelUpdate)
            setValues(message);
    }
}

void Behaviours::setValues(ValueMessage& message)
{
    bool found = false;
    for (auto& [owner, runs] : runs_)
        if (message.receiver.entity == owner->getName())
            for (auto& run : runs)
                if (run->behaviour().name == message.receiver.behaviour) {
                    // Needs the values as they are now, so it comes before they are overwritten.
                    keepUnsentFlags(message, run->definition(), run->values());
                    run->setValues(message.values());
                    found = true;
                }
    if (!found && cycle_.log)
        std::fprintf(cycle_.log, "%s names no running behaviour: skipped\n", messageOf(message.receiver).c_str());
    else if (found)
        logUnread(message, cycle_.log);
}

void Behaviours::startAfter(Runs& runs, const BehaviourRun& done)
{
    // next is the index of a behaviour of the same entity; a negative one means that none follows.
    if (done.behaviour().next < 0)
        return;
    for (auto& run : runs)
        if (run->index() == done.behaviour().next)
            run->command("_StartBhv", cycle_);
}

size_t Behaviours::placeOf(Qx_Entity& entity)
{
    // The size is the place a new entity would get. The map keeps the old place when the entity is
    // known, and only a new one gets a list of runs.
    auto [at, added] = index_.emplace(&entity, runs_.size());
    if (added)
        runs_.emplace_back(&entity, Runs{});
    return at->second;
}

void Behaviours::runOthers(size_t here)
{
    Runs& runs = runs_[here].second;
    // The first run must have had its cycle already; this loop begins with the second. A behaviour
    // started by one before it in the list still runs in this cycle, one started by a later run
    // waits for the next.
    startNext(runs, *runs.front());
    for (size_t i = 1; i < runs.size(); ++i) {
        runs[i]->watchPoints(cycle_);
        runs[i]->run(cycle_);
        startNext(runs, *runs[i]);
    }
}

long Behaviours::lookUpRuns(Qx_Entity& entity)
{
    auto found = index_.find(&entity);
    if (found == index_.end())
        return -1;
    // Points behind the entity found, since entities are mostly asked for in the order of the
    // list.
    cursor_ = found->second + 1;
    return static_cast<long>(found->second);
}

void Behaviours::stop()
{
    // The plain pointers to the runs go first, then the runs, and the tables last, because the
    // logic runs refer to them.
    firsts_.clear();
    runs_.clear();
    index_.clear();
    cursor_ = 0;
    logics_.clear();
    knowledges_.clear();
    tables_.clear();
}

} // namespace brx_engine
