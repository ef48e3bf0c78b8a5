// The entries of the written document: rows of (fixture, exact entry), then the logic's and
// the groups' orders.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/scenario/BatchRep.h"

namespace {

// Captures what describe writes, trailing newlines included, so the rows compare whole entries and
// a missing or extra line end fails them. Each call describes the object anew, which lets a test
// change it and ask again.
std::string entryOf(Base& object)
{
    std::ostringstream out;
    object.describe(out);
    return out.str();
}

// The owner is passed to the constructor and also takes the point through addPoint. Left as it is
// made, such a point reads "Activated at Start"; the other rows change its fields from there.
PointRep* entryPoint(BaseObj* owner)
{
    return owner->addPoint(new PointRep(0, 0, kEntryPoint, owner));
}

// Clearing timeKind takes the start time out of the entry, so that the reaction alone follows
// "Activated". The names form one comma-separated text: "a" gives "Event: a", while "a,b" gives
// the plural "Events: a,b".
PointRep* reactingPoint(BaseObj* owner, int kind, const char* names)
{
    PointRep* point = entryPoint(owner);
    point->timeKind = 0;
    point->reactionKind = kind;
    point->setReactNames(names);
    return point;
}

void setReaction(ReactRep& reaction, const char* event)
{
    reaction.type = ReactRep::kEventReaction;
    reaction.setName(event);
}

// A fixture builds its object inside the logic it is given and returns a pointer to it, so the
// pointer is used while that logic is alive. The return type Base* lets rows yield items, points
// and links alike.
struct EntryRow {
    const char* what;
    std::function<Base*(LogkRep&)> fixture;
    std::string expected;
};

TEST(DocumentEntriesTest, Entries)
{
    const EntryRow rows[] = {
        {"task every cycle on two events",
         [](LogkRep& l) {
             auto* task = dynamic_cast<TaskRep*>(l.newItem(TaskRep::kType, 100, 100, "T"));
             task->set(1.0f);
             reactingPoint(task, TriggerRep::kOnEvent, "a,b");
             // The task's entry takes in the text of its entry point and adds a newline: the point
             // alone ends in two, the task in three.
             return task;
         },
         "Task <T>: running at 30 hz - Activated on Events: a,b\n\n\n"},
        {"one event",
         [](LogkRep& l) { return reactingPoint(l.newItem(TaskRep::kType, 100, 100, "T"), TriggerRep::kOnEvent, "a"); },
         "Activated on Event: a\n\n"},
        {"two facts",
         [](LogkRep& l) { return reactingPoint(l.newItem(TaskRep::kType, 100, 100, "T"), TriggerRep::kOnFact, "f,g"); },
         "Activated on Facts: f,g\n\n"},
        {"at start", [](LogkRep& l) { return entryPoint(l.newItem(TaskRep::kType, 100, 100, "T")); },
         "Activated at Start\n\n"},
        {"absolute time",
         [](LogkRep& l) {
             PointRep* point = entryPoint(l.newItem(TaskRep::kType, 100, 100, "T"));
             point->timeKind = TriggerRep::kFixedTime;
             point->setTime("10s");
             // This flag adds "(absolute)" directly behind the time text, with no blank between
             // them.
             point->absoluteTime = 1;
             return point;
         },
         "Activated at 10s(absolute)\n\n"},
        {"acceptance code",
         [](LogkRep& l) {
             PointRep* point = reactingPoint(l.newItem(TaskRep::kType, 100, 100, "T"), TriggerRep::kOnEvent, "a");
             // Of the code, only the text behind the three slashes reaches the entry; the return
             // statement is left out. The blank after the slashes is kept, hence " armed" with a
             // leading blank.
             point->setValidation("/// armed\nreturn YES;\n");
             return point;
         },
         "Activated on Event: a\nonly if:\n armed\n"},
        {"condition without label",
         [](LogkRep& l) {
             PointRep* point = entryPoint(l.newItem(TaskRep::kType, 100, 100, "T"));
             // With neither a time nor a reaction, the condition's comment follows "Activated "
             // directly. Its own leading blank makes the two blanks in the expected text.
             point->timeKind = 0;
             point->conditionKind = TriggerRep::kOnCondition;
             point->setCondition("/// when ready\nreturn ready;\n");
             return point;
         },
         "Activated  when ready\n"},
        {"disabled point",
         [](LogkRep& l) {
             PointRep* point = entryPoint(l.newItem(TaskRep::kType, 100, 100, "T"));
             // A disabled point writes nothing at all, not even an empty line, although it would
             // otherwise read "Activated at Start".
             point->disabled = 1;
             return point;
         },
         ""},
        {"transition without ends",
         [](LogkRep& l) { return l.newLink(LinkRep::kType, nullptr, 0, nullptr, 0, "X"); },
         "Transition <X>: From: ??? To: ???\n\n"},
        {"choice without arrows",
         [](LogkRep& l) {
             auto* choice = dynamic_cast<ChoiceRep*>(l.newItem(ChoiceRep::kType, 100, 100, "C"));
             // The choice comes with both arrows already made, so they are deleted here. The
             // pointers must be nulled as well, or the choice would keep addresses of freed
             // objects when it is described.
             delete choice->yes;
             delete choice->no;
             choice->yes = choice->no = nullptr;
             return choice;
         },
         "Choice <C>: \n"},
        {"action comments",
         [](LogkRep& l) {
             BaseObj* action = l.newItem(ActnRep::kType, 100, 100, "A");
             // Comment lines from separate places in the code are joined into one line: " Moves"
             // and " then stops" keep their leading blanks, and the call between them is dropped.
             action->code[BaseCode::kMethods].set("/// Moves\nmove();\n/// then stops\n", nullptr);
             return action;
         },
         "Action <A>:  Moves then stops\n\n"},
        {"arrow with a reaction",
         [](LogkRep& l) {
             auto* action = dynamic_cast<ActnRep*>(l.newItem(ActnRep::kType, 100, 100, "A"));
             // The exit link exists as soon as the action is made; only its target is set here.
             // The entry names the target first and the reaction on the next line.
             action->exitLink->setTarget(l.newItem(ActnRep::kType, 300, 100, "B"), 1);
             setReaction(action->exitLink->reaction, "Go");
             return action->exitLink;
         },
         "Then activate: B\nsend Event (Go)\n"},
        {"synchro ends with its reaction",
         [](LogkRep& l) {
             auto* synchro = dynamic_cast<SyncRep*>(l.newItem(SyncRep::kType, 100, 100, "Y"));
             synchro->addInput(l.newItem(TaskRep::kType, 100, 10, "In"));
             // Unlike the arrow's entry, the synchro's ends right after the reaction, without a
             // newline.
             setReaction(synchro->arrival, "Met");
             return synchro;
         },
         "Synchro Y: \nwait for: \n   In\n\nsend Event (Met)"},
    };
    for (const EntryRow& row : rows) {
        // A fresh logic for each row keeps items of one row, many of them named "T", out of the
        // next.
        LogkRep logic("L");
        EXPECT_EQ(entryOf(*row.fixture(logic)), row.expected) << row.what;
    }
}

TEST(DocumentEntriesTest, ObjectsOutsideLogics)
{
    BatchRep batch(nullptr, 0, 0, "B");
    FormPattern formation(0, 0, "F");
    KnowRep knowledge("K");
    EXPECT_EQ(entryOf(batch), "Batch <B>: \n");
    EXPECT_EQ(entryOf(formation), "Formation <F>: \n");
    EXPECT_EQ(entryOf(knowledge), "Knowledge <K>: \n");
    // The same object is described again after the change. The description is written as it
    // stands, with no separator, so the reaction follows directly: "areasend Event".
    knowledge.desc.set("Knows the area", nullptr);
    setReaction(knowledge.reaction, "Known");
    EXPECT_EQ(entryOf(knowledge), "Knowledge <K>: Knows the areasend Event (Known)\n");
}

// The group is given as a path, such as "G::Inner" for a nested one, and stays null for an
// ungrouped item. The tests call fillGroups after the last item is added and before anything is
// described.
BaseObj* addItem(LogkRep& logic, int type, const char* name, const char* group = nullptr)
{
    BaseObj* item = logic.newItem(type, 100, 100, name);
    if (group)
        item->setFolder(group);
    return item;
}

// Each entry's first line, in the order written.
std::string heads(const std::string& text)
{
    // A line counts as a head if it holds '<', and is cut just behind its first '>': "Task <T>:
    // running" becomes "Task <T>|". Lines of plus signs hold no '<' and drop out, so closing lines
    // need a check of their own.
    std::istringstream in(text);
    std::string line;
    std::string result;
    while (std::getline(in, line))
        if (line.find('<') != std::string::npos)
            result += line.substr(0, line.find('>') + 1) + "|";
    return result;
}

TEST(DocumentEntriesTest, LogicListsUngroupedItemsThenGroups)
{
    // The items are added in an order unlike the expected one, so the result shows sorting by
    // kind: task, action, watch, and then the group with its member.
    LogkRep logic("L");
    addItem(logic, WatchRep::kType, "W");
    addItem(logic, GroupRep::kType, "G");
    addItem(logic, ActnRep::kType, "Inside", "G");
    addItem(logic, ActnRep::kType, "A");
    addItem(logic, TaskRep::kType, "T");
    logic.fillGroups();
    const std::string text = entryOf(logic);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(text.rfind("Logic <L>\n", 0), 0u) << text;
    EXPECT_EQ(heads(text), "Logic <L>|Task <T>|Action <A>|Watch <W>|++++ Group <G>|Action <Inside>|") << text;
    EXPECT_NE(text.find("++++++++++++++++\n"), std::string::npos);
}

TEST(DocumentEntriesTest, OpenGroupAlone)
{
    LogkRep logic("L");
    addItem(logic, TaskRep::kType, "T");
    BaseObj* group = addItem(logic, GroupRep::kType, "G");
    addItem(logic, StateRep::kType, "S", "G");
    logic.fillGroups();
    // With a group open, the logic still writes its own head but leaves out the ungrouped task T.
    logic.openGroup(group);
    EXPECT_EQ(heads(entryOf(logic)), "Logic <L>|++++ Group <G>|State <S>|");
}

TEST(DocumentEntriesTest, GroupMembersEntryPointsFirstThenByKind)
{
    LogkRep logic("L");
    auto* group = dynamic_cast<GroupRep*>(addItem(logic, GroupRep::kType, "G"));
    addItem(logic, GroupRep::kType, "Inner", "G");
    addItem(logic, ActnRep::kType, "Deep", "G::Inner");
    addItem(logic, WatchRep::kType, "W", "G");
    addItem(logic, ActnRep::kType, "A", "G");
    addItem(logic, StateRep::kType, "S", "G");
    // The entry point moves this action ahead of the task, whereas the plain action A comes after
    // the state. The inner group comes last although it was added first.
    entryPoint(addItem(logic, ActnRep::kType, "Started", "G"));
    addItem(logic, TaskRep::kType, "T", "G");
    logic.fillGroups();
    const std::string text = entryOf(*group);
    EXPECT_EQ(heads(text), "++++ Group <G>|Action <Started>|Task <T>|State <S>|Action <A>|Watch <W>|"
                           "++++ Group <Inner>|Action <Deep>|")
        << text;
    // Each closing line is 16 plus signs and a newline, 17 characters, so the last 34 are the ends
    // of Inner and then of G.
    EXPECT_EQ(text.substr(text.size() - 34), "++++++++++++++++\n++++++++++++++++\n");
}

TEST(DocumentEntriesTest, GroupHoldingItselfIsNotEnteredAgain)
{
    LogkRep logic("L");
    auto* group = dynamic_cast<GroupRep*>(addItem(logic, GroupRep::kType, "G"));
    addItem(logic, TaskRep::kType, "T", "G");
    logic.fillGroups();
    // The group is put into its own member list by hand; describing it must still end and write
    // its head once.
    group->members.addElem(group, MULTIPLE);
    EXPECT_EQ(heads(entryOf(*group)), "++++ Group <G>|Task <T>|");
    // Takes the group out of its own list again, so that the logic is destroyed with the members
    // fillGroups gave it.
    group->members.delItem(group, MKEEP, 1);
}

} // namespace
