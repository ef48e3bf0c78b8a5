// A logic's tables: each node's run record says what its definition says, its transitions
// listed in the logic's order.

#include <gtest/gtest.h>

#include <vector>

#include "engine/src/Flow.h"

namespace {

using namespace brx_engine;

// What a node's run record holds, written out for a case.
struct Expected {
    int type;
    // Index of the node that follows, or -1 for none. A usable arrow decides it first, and without
    // an arrow the first transition does. Node 0 has no arrow and takes 3 from its first link;
    // node 1 has an arrow to 3 beside a link to 5 and keeps 3.
    int next;
    // Positions in the logic's link list, not target nodes: node 0 expects {0, 2} because link 1,
    // which lies between its two, leaves node 1.
    std::vector<int> links;
    bool everyCycle;
    bool entryPoint;
    // Differs from entryPoint when the point is disabled: that case expects entryPoint true and
    // entry false. exitPoint and exit split the same way.
    bool entry;
    bool persistent;
    bool exitPoint;
    bool exit;
    bool delayed;
    // Among the cases this holds just for the action that has both a delay and a trigger. The
    // action with delay 9 alone is delayed without waiting, and so is the delay node with its
    // trigger.
    bool waitsAfterCode;
    bool triggers;
    bool entersAtOnce;
    bool armsOwn;
    bool disarmsOwn;
    bool plainEnter;
    bool plainLeave;
};

struct Case {
    const char* name;
    NodeDef def;
    Expected expected;
};

// A negative target means no arrow, so node 0 remains a valid target, as the delay case uses it.
// atEnd is set either way, and the Nothing case overrides it afterwards.
NodeDef node(int type, int target = -1)
{
    NodeDef def;
    def.type = type;
    def.arrow.present = target >= 0;
    def.arrow.atEnd = kArrowConnect;
    def.arrow.target = target;
    return def;
}

// Takes the definition by value, so change edits a copy and a row can be written as one
// expression. change runs before with returns, so the rows that capture fixed by reference use it
// while it is alive.
template <typename Change>
NodeDef with(NodeDef def, Change change)
{
    change(def);
    return def;
}

// Nodes 0 and 1 are left by the logic's transitions: 0 to 3, 1 to 5, 0 to 4.
std::vector<Case> cases()
{
    TriggerDef fixed;
    fixed.timeKind = kFixedTime;
    fixed.time = "2";
    return {
        {"transitions without an arrow", node(kStateNode), {kStateNode, 3, {0, 2}, true, false, false, false, false, false, false, false, true, true, false, false, false, false}},
        {"transition beside an arrow", node(kTaskNode, 3), {kTaskNode, 3, {1}, true, false, false, false, false, false, false, false, true, true, false, false, false, false}},
        {"task with an arrow", node(kTaskNode, 1), {kTaskNode, 1, {}, true, false, false, false, false, false, false, false, false, true, false, false, true, true}},
        {"task at a slower rate", with(node(kTaskNode), [](NodeDef& d) {
             // Rows that leave the rate alone expect everyCycle true; this one and the on-event
             // row, which sets the period alone, expect false.
             d.rate.cycleAt = 1;
             d.rate.period = 3;
         }),
         {kTaskNode, -1, {}, false, false, false, false, false, false, false, false, false, true, false, false, false, true}},
        {"task on events", with(node(kTaskNode), [](NodeDef& d) { d.rate.period = kOnEventPeriod; }),
         {kTaskNode, -1, {}, false, false, false, false, false, false, false, false, false, true, false, false, false, true}},
        {"state with an entry point", with(node(kStateNode), [](NodeDef& d) { d.entry.present = true; }),
         {kStateNode, -1, {}, true, true, true, false, false, false, false, false, false, false, false, true, true, false}},
        {"disabled persistent entry point", with(node(kTaskNode), [](NodeDef& d) {
             d.entry.present = true;
             d.entry.disabled = true;
             d.entry.persistent = 1;
         }),
         {kTaskNode, -1, {}, true, true, false, true, false, false, false, false, true, true, false, true, false, false}},
        {"exit point", with(node(kTaskNode), [](NodeDef& d) { d.exit.present = true; }),
         {kTaskNode, -1, {}, true, false, false, false, true, true, false, false, true, true, true, true, false, false}},
        {"disabled exit point", with(node(kTaskNode), [](NodeDef& d) {
             d.exit.present = true;
             d.exit.disabled = true;
         }),
         {kTaskNode, -1, {}, true, false, false, false, true, false, false, false, false, true, false, true, true, false}},
        {"delay", with(node(kDelayNode, 0), [&](NodeDef& d) { d.trigger = fixed; }),
         {kDelayNode, 0, {}, true, false, false, false, false, false, true, false, true, true, true, true, false, false}},
        {"action waiting in its delay", with(node(kActionNode, 0), [&](NodeDef& d) {
             d.delay = 9;
             d.trigger = fixed;
         }),
         {kActionNode, 0, {}, true, false, false, false, false, false, true, true, true, true, false, true, false, false}},
        {"action with an untriggered delay", with(node(kActionNode, 0), [](NodeDef& d) { d.delay = 9; }),
         {kActionNode, 0, {}, true, false, false, false, false, false, true, false, true, true, false, true, false, false}},
        {"splitter with an absolute delay", with(node(kSplitterNode), [](NodeDef& d) {
             // Neither value has a column in Expected, as the test compares both with the
             // definition itself. A triggerDelay does not make the node delayed: that stays false
             // here.
             d.triggerDelay = 4;
             d.absolute = 1;
         }),
         {kSplitterNode, -1, {}, true, false, false, false, false, false, false, false, false, true, true, false, false, true}},
        {"arrow past the nodes", node(kChoiceNode, 99), {kChoiceNode, -1, {}, true, false, false, false, false, false, false, false, false, true, false, false, true, true}},
        {"arrow ending in Nothing", with(node(kTaskNode, 2), [](NodeDef& d) { d.arrow.atEnd = kArrowNothing; }),
         {kTaskNode, -1, {}, true, false, false, false, false, false, false, false, false, true, false, false, true, true}},
        {"synchro", node(kSynchroNode), {kSynchroNode, -1, {}, true, false, false, false, false, false, false, false, false, false, true, false, false, true}},
        {"group", node(kGroupNode), {kGroupNode, -1, {}, true, false, false, false, false, false, false, false, false, false, false, true, false, false}},
    };
}

TEST(LogicTablesTest, EachNodeRunRecordHoldsWhatItsDefinitionSays)
{
    const std::vector<Case> table = cases();
    LogicDef logic;
    // Row order is node numbering, so a row inserted ahead of others shifts the nodes that arrows
    // and links point to. The list must also be full before the tables are built, because each run
    // record is checked against the address of its definition in this vector.
    for (const Case& row : table)
        logic.nodes.push_back(row.def);
    auto link = [](int from, int to) {
        LinkDef def;
        def.from = from;
        def.to = to;
        return def;
    };
    logic.links = {link(0, 3), link(1, 5), link(0, 4)};
    const LogicTables tables(logic);
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        const NodeRun& run = tables.runs()[i];
        const NodeDef& def = logic.nodes[i];
        const Expected& expected = table[i].expected;
        EXPECT_EQ(run.def, &def);
        EXPECT_EQ(run.type, expected.type);
        EXPECT_EQ(run.next, expected.next);
        // firstLink and endLink bound a half-open range of link positions, so equal pointers give
        // the empty list expected of nodes without transitions.
        EXPECT_EQ(std::vector<int>(run.firstLink, run.endLink), expected.links);
        EXPECT_EQ(run.delay, def.delay);
        EXPECT_EQ(run.triggerDelay, def.triggerDelay);
        EXPECT_EQ(run.absolute, def.absolute != 0);
        EXPECT_EQ(run.everyCycle, expected.everyCycle);
        EXPECT_EQ(run.entryPoint, expected.entryPoint);
        EXPECT_EQ(run.entry, expected.entry);
        EXPECT_EQ(run.persistent, expected.persistent);
        EXPECT_EQ(run.exitPoint, expected.exitPoint);
        EXPECT_EQ(run.exit, expected.exit);
        EXPECT_EQ(run.delayed, expected.delayed);
        EXPECT_EQ(run.waitsAfterCode, expected.waitsAfterCode);
        EXPECT_EQ(run.triggers, expected.triggers);
        EXPECT_EQ(run.entersAtOnce, expected.entersAtOnce);
        EXPECT_EQ(run.armsOwn, expected.armsOwn);
        EXPECT_EQ(run.disarmsOwn, expected.disarmsOwn);
        EXPECT_EQ(run.plainEnter, expected.plainEnter);
        EXPECT_EQ(run.plainLeave, expected.plainLeave);
        EXPECT_EQ(run.firstLinkAt, expected.links.empty() ? -1 : expected.links[0]);
        const NodeRun* next = run.next >= 0 ? &tables.runs()[run.next] : nullptr;
        // The first link of the following node, read through that node's own range. Node 2 goes on
        // to node 1, whose list is {1}, so 1 is expected; node 0 goes on to node 3, which has no
        // links, so -1. A node without a successor also gives -1, and the null pointer keeps -1
        // from indexing runs().
        EXPECT_EQ(run.nextLinkAt, next && next->firstLink != next->endLink ? *next->firstLink : -1);
    }
}

} // namespace
