/*
 * Drives one logic at a time through drawing, hit tests, creation and deletion of items, naming,
 * selection, copying, loading and runtime highlighting. For the order of a broadcast, addSpies
 * puts one CallSpy into each list; the spies append their calls to a vector of the test, and
 * inOrder spells out the expected sequence from a string of list letters. Drawn text is looked up
 * in a CanvasRecorder. Tests that call newItem first create an IdCounter, and the vector of a spy
 * test is declared before its logic so that it outlives the spies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Preferences.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "DiagramKinds.h"
#include "launch/RuntimeMsg.h"
#include "map/TextRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "TestSupport.h"

namespace {

// An item of any type id that notes the operations called on it, by its name.
class CallSpy final : public PlainObj {
public:
    CallSpy(int kind, const char* text, std::vector<std::string>* calls) : PlainObj(kind, text), log(calls) {}
    // Finding nothing makes the logic ask its next list; a hit could end the search before the
    // remaining lists have been reached.
    Base* pointedBy(int, int, int) override { return note("hit"); }
    Base* pointedByType(int, int, int, int) override { return note("hitType"); }
    int selectInRect(int, int, int, int) override
    {
        note("rect");
        return 0;
    }
    const char* checkErrors() override
    {
        note("errors");
        return nullptr;
    }
    void forget(Base*) override { note("forget"); }
    void fade() override { note("fade"); }
    void unselect() override { note("unselect"); }
    BaseObj* findById(int, int) override { return note("id"); }
    Base* getSelectedOfType(int) override { return note("selected"); }
    void draw(Canvas*, int) override { note("draw"); }
    std::vector<std::string>* log;

private:
    // Notes the call and answers nothing found.
    BaseObj* note(const char* operation)
    {
        log->push_back(std::string(operation) + " " + name);
        return nullptr;
    }
};

// One spy of every kind of item, named by the letter of its list.
void addSpies(LogkRep& logic, std::vector<std::string>* calls)
{
    // The entries are in the exact reverse of the draw order G T S A C Y P D L W X, so a logic
    // that walked its items by insertion would fail.
    const std::pair<int, const char*> items[] = {
        {71, "X"}, {73, "W"}, {8, "L"}, {13, "D"}, {11, "P"}, {10, "Y"},
        {9, "C"},  {6, "A"},  {70, "S"}, {5, "T"}, {7, "G"},
    };
    for (auto [type, letter] : items)
        ASSERT_EQ(logic.addItem(new CallSpy(type, letter, calls)), 1) << letter;
}

// The calls of an operation on the spies of the letters, in their order.
std::vector<std::string> inOrder(const char* operation, const char* letters)
{
    // The operation "draw" with the letters "GT" gives "draw G", "draw T".
    std::vector<std::string> calls;
    for (const char* letter = letters; *letter; ++letter)
        calls.push_back(std::string(operation) + " " + *letter);
    return calls;
}

// Returns the first matching call, or null. The pointer leads into the recorder's own calls, so
// the canvas must outlive it.
const CanvasRecorder::Call* textCall(const CanvasRecorder& canvas, const std::string& text)
{
    for (const CanvasRecorder::Call& call : canvas.calls())
        if (call.op == "textOut" && call.text == text)
            return &call;
    return nullptr;
}

std::vector<std::string> namesOf(GfxObjList& list)
{
    std::vector<std::string> names;
    for (BaseObj* item : list)
        names.push_back(item->name);
    return names;
}

PointRep* addEntry(BaseObj* node)
{
    auto* point = new PointRep(0, 0, kEntryPoint, node);
    // EXPECT rather than ASSERT, since ASSERT needs a void function. Getting the same pointer back
    // means that the node took the point.
    EXPECT_EQ(node->addPoint(point), point);
    return point;
}

TEST(LogicDraw, BannersAndTheEmptyText)
{
    struct Case {
        const char* what;
        void (*prepare)(LogkRep& logic);
        const char* text;
        // A brush of -1 leaves the brush colour unchecked for that case.
        int x, y, colour, brush;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer of Case. Opening
    // "Patrol" and then "Search" needs no group items of those names; the banner joins the open
    // names into "Patrol::Search".
    const Case cases[] = {
        {"empty", [](LogkRep&) {}, "Empty", 100, 100, 0x000000, -1},
        {"disabled", [](LogkRep& l) { l.disabled = 1; }, " Disabled! ", 10, 46, 0xFFFFFF, 0x0000FF},
        {"locked", [](LogkRep& l) { l.locked = 1; }, " Locked! ", 10, 56, 0x00FFFF, 0x0000AA},
        {"group open", [](LogkRep& l) { l.openGroupByName("Patrol"); l.openGroupByName("Search"); },
         "Patrol::Search", 10, 28, 0x000000, 0x00FFFF},
    };
    for (const Case& c : cases) {
        LogkRep logic("L1");
        c.prepare(logic);
        CanvasRecorder canvas;
        logic.draw(&canvas, 1);
        const CanvasRecorder::Call* call = textCall(canvas, c.text);
        ASSERT_NE(call, nullptr) << c.what;
        EXPECT_EQ(call->args, (std::vector<int>{c.x, c.y})) << c.what;
        EXPECT_EQ(call->state.fontColor, c.colour) << c.what;
        if (c.brush >= 0) {
            EXPECT_EQ(call->state.brushColor, c.brush) << c.what;
        }
    }
}

TEST(LogicDraw, ListsInTheirOrderThenTheReactionAtItsPlace)
{
    IdCounter ids;
    std::vector<std::string> drawn;
    LogkRep logic("L1");
    addSpies(logic, &drawn);
    logic.reaction.type = ReactRep::kEventReaction;
    logic.reaction.setName("done");
    CanvasRecorder canvas;
    logic.draw(&canvas, 1);
    EXPECT_EQ(drawn, inOrder("draw", "GTSACYPDLWX"));
    EXPECT_EQ(textCall(canvas, "Empty"), nullptr);
    EXPECT_EQ(logic.reaction.x, 20);
    EXPECT_EQ(logic.reaction.y, 50);
    const CanvasRecorder::Call* label = textCall(canvas, "e(done)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->args, (std::vector<int>{33, 24}));
}

TEST(LogicBroadcasts, EachOperationReachesTheListsInItsOrder)
{
    IdCounter ids;
    std::vector<std::string> calls;
    LogkRep logic("L1");
    addSpies(logic, &calls);
    struct Case {
        const char* operation;
        void (*run)(LogkRep& logic);
        const char* order;
    };
    // Letters missing from an order are lists that the operation leaves out: hitType skips L,
    // forget skips S and X, and fade skips X. The other six operations reach all eleven lists.
    const Case cases[] = {
        {"hit", [](LogkRep& l) { l.pointedBy(1, 1, 0); }, "TSACYPDGLWX"},
        {"hitType", [](LogkRep& l) { l.pointedByType(1, 1, 0, 5); }, "TSACYPDWGX"},
        {"rect", [](LogkRep& l) { l.selectInRect(0, 0, 9, 9); }, "TSALCYPDWGX"},
        {"id", [](LogkRep& l) { l.findById(5, 1); }, "TSALCYPDWGX"},
        {"errors", [](LogkRep& l) { l.checkErrors(); }, "TSALCYPDWGX"},
        {"forget", [](LogkRep& l) { l.forget(&l); }, "GLATCYPDW"},
        {"fade", [](LogkRep& l) { l.fade(); }, "TSALCYPDWG"},
        {"unselect", [](LogkRep& l) { l.unselect(); }, "TSALCYPDWGX"},
        {"selected", [](LogkRep& l) { l.getSelectedOfType(5); }, "LTSACYPDWGX"},
    };
    for (const Case& c : cases) {
        calls.clear();
        c.run(logic);
        EXPECT_EQ(calls, inOrder(c.operation, c.order)) << c.operation;
    }
    // While clearing is set, forget passes nothing on to the lists. The flag is put back before
    // the logic is destroyed.
    logic.clearing = 1;
    calls.clear();
    logic.forget(&logic);
    EXPECT_TRUE(calls.empty());
    logic.clearing = 0;
}

TEST(LogicItems, RemoveAllHandsTheItemsOnAndClearDeletesThem)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 0, 0, "T1");
    BaseObj* note = logic.newItem(71, 0, 0, nullptr);
    logic.openGroupByName("G");
    // Empties the lists and closes the open group without deleting the items, so the test has to
    // delete both itself.
    logic.removeAll();
    EXPECT_EQ(logic.count(kAnyType), 0);
    EXPECT_EQ(logic.openGroupPath(), nullptr);
    delete task;
    delete note;

    auto* group = static_cast<GroupRep*>(logic.newItem(7, 0, 0, "G"));
    logic.openGroup(group);
    logic.newItem(6, 0, 0, "A1");
    logic.newItem(71, 0, 0, nullptr);
    logic.clear();
    EXPECT_EQ(logic.count(kAnyType), 0);
    EXPECT_EQ(logic.depth(), 0);
    EXPECT_EQ(logic.openGroupPath(), nullptr);
    // A flag left at 1 would keep later calls of forget from reaching the lists.
    EXPECT_EQ(logic.clearing, 0);
}

TEST(LogicNames, TheParameterSetsFollowARename)
{
    LogkRep logic("L1");
    EXPECT_STREQ(logic.getInterface()->name, "L1");
    // The rename turns the space into an underscore and answers 1; the interface has a name of its
    // own, which must follow.
    EXPECT_EQ(logic.rename("Patrol area", 0), 1);
    EXPECT_STREQ(logic.name, "Patrol_area");
    EXPECT_STREQ(logic.getInterface()->name, "Patrol_area");
    EXPECT_EQ(logic.rename("", 0), 0);
    EXPECT_STREQ(logic.getInterface()->name, "Patrol_area");
    EXPECT_NE(std::string(logic.defaultCondition()).find("Logic|Patrol_area_Lgk::method(..."), std::string::npos);
}

TEST(LogicChecks, WarnsWithoutANodeThatHasAnEntryPoint)
{
    IdCounter ids;
    LogkRep empty("L1");
    EXPECT_STREQ(empty.checkWarnings(), "Logic L1 has no entry point!");

    LogkRep lone("L1");
    lone.newItem(70, 100, 100, "S1");
    EXPECT_STREQ(lone.checkWarnings(), "Logic L1 has no entry point!");

    LogkRep started("L1");
    addEntry(started.newItem(5, 100, 100, "T1"));
    EXPECT_EQ(started.checkWarnings(), nullptr);
}

TEST(LogicItems, NewItemPutsEveryTypeInItsListWithTheLogicAsOwner)
{
    IdCounter ids;
    LogkRep logic("L1");
    for (int type : {5, 70, 73, 6, 9, 10, 11, 13, 7, 8}) {
        BaseObj* item = logic.newItem(type, 10, 20, nullptr);
        ASSERT_NE(item, nullptr) << type;
        EXPECT_EQ(item->type, type);
        EXPECT_EQ(item->ownerLogic, &logic) << type;
        EXPECT_NE(item->id, -1) << type;
        EXPECT_EQ(logic.count(type), 1) << type;
        EXPECT_EQ(logic.find(type, item->name, ""), item) << type;
    }
    BaseObj* note = logic.newItem(71, 5, 5, nullptr);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(logic.labels.nbElem(), 1);
    EXPECT_EQ(note->ownerLogic, &logic);
    for (int other : {0, 1, 2, 3, 4, 28, 999})
        EXPECT_EQ(logic.newItem(other, 0, 0, "X"), nullptr) << other;
    // Ten types from the loop and the one note; no item brought a second one with it.
    EXPECT_EQ(logic.count(kAnyType), 11);
    PlainObj arrow(4, "Arrow");
    // A refused item stays with the caller, which matters here because arrow is on the stack.
    EXPECT_EQ(logic.addItem(&arrow), 0);
}

TEST(LogicItems, ANameTakenInTheOpenGroupIsNumberedAndJoinsTheGroup)
{
    IdCounter ids;
    LogkRep logic("L1");
    auto* group = static_cast<GroupRep*>(logic.newItem(7, 0, 0, "G"));
    logic.newItem(5, 0, 0, "Scan");  // at the top level: another folder
    logic.openGroup(group);
    // A name has to be unique in its folder only: "Scan" at the top level does not stop "Scan" in
    // G, but the next one in G becomes "Scan1".
    BaseObj* first = logic.newItem(5, 0, 0, "Scan");
    BaseObj* second = logic.newItem(5, 0, 0, "Scan");
    logic.newItem(5, 0, 0, "Alpha");
    EXPECT_STREQ(first->name, "Scan");
    EXPECT_STREQ(second->name, "Scan1");
    EXPECT_STREQ(second->folder, "G");
    EXPECT_TRUE(group->members.hasElem(first));
    EXPECT_TRUE(group->members.hasElem(second));
    // Alpha was made last and stands first, so newItem inserts by name; equal names from different
    // folders stay next to each other.
    EXPECT_EQ(namesOf(logic.tasks.items), (std::vector<std::string>{"Alpha", "Scan", "Scan", "Scan1"}));
}

TEST(LogicItems, DeletingAPointOrANote)
{
    IdCounter ids;
    LogkRep logic("L1");
    auto* task = static_cast<TaskRep*>(logic.newItem(5, 100, 100, "T1"));
    PointRep* entry = addEntry(task);
    // Deleting a point also updates its owner: the task loses its pointer to it and itself stays
    // in the logic.
    logic.delItem(entry);
    EXPECT_EQ(task->entry, nullptr);
    EXPECT_EQ(logic.count(5), 1);

    BaseObj* note = logic.newItem(71, 0, 0, nullptr);
    logic.delItem(note);
    EXPECT_EQ(logic.count(71), 0);
    logic.delItem(task);
    EXPECT_EQ(logic.count(kAnyType), 0);
    logic.delItem(nullptr);
}

TEST(LogicSelection, TheLogicAnswersForItsOwnTypeOnlyWhileSelected)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "T1");
    EXPECT_EQ(logic.getSelectedOfType(1), nullptr);
    logic.select(1);
    EXPECT_EQ(logic.getSelectedOfType(1), &logic);
    logic.select(0);
    EXPECT_EQ(logic.getSelectedOfType(1), nullptr);
    // Nothing selected gives null and not an empty list, so callers must test the pointer first.
    EXPECT_EQ(logic.getAllSelected(), nullptr);
    task->select(1);
    EXPECT_EQ(logic.getSelectedOfType(5), task);
    EXPECT_EQ(logic.getSelectedOfType(kAnyType), task);
    auto all = logic.getAllSelected();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->nbElem(), 1);
    EXPECT_EQ(logic.countSelected(5), 1);
    logic.unselect();
    EXPECT_EQ(logic.getSelected(), nullptr);
}

TEST(LogicSelection, SeveralSelectedCountsItemsOfEveryListAsCountSelectedDoes)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "T1");
    BaseObj* state = logic.newItem(70, 300, 100, "S1");
    BaseObj* other = logic.newItem(5, 100, 300, "T2");
    // The number is handed to select. An item selected with 2 is still one item, so
    // severalSelected must count items and not add up these numbers.
    const struct {
        const char* selection;
        std::vector<std::pair<BaseObj*, int>> counts;
        bool several;
    } rows[] = {
        {"none", {}, false},
        {"one task", {{task, 1}}, false},
        {"one task picked twice", {{task, 2}}, false},
        {"two tasks", {{task, 1}, {other, 1}}, true},
        {"a task and a state", {{task, 1}, {state, 2}}, true},
    };
    for (const auto& row : rows) {
        logic.unselect();
        for (const auto& [item, count] : row.counts)
            item->select(count);
        EXPECT_EQ(logic.severalSelected(), row.several) << row.selection;
        EXPECT_EQ(logic.severalSelected(), logic.countSelected(kAnyType) > 1) << row.selection;
    }
}

TEST(LogicItems, LoadingAListKeepsNothingOfABrokenOrRefusedRecord)
{
    IdCounter ids;
    GuiLogCapture log;
    // The fourth text announces two items and breaks off inside the first; the last announces a
    // million and holds none. In each case the load answers 0 and the logic stays empty.
    const char* cases[] = {"", "abc\n", "-1\n", "2\n100\t100\t80\t40\n", "1000000\n"};
    for (const char* bytes : cases) {
        LogkRep logic("L1");
        FileOf file(bytes);
        EXPECT_EQ(logic.tasks.load(file, 490), 0) << bytes;
        EXPECT_EQ(logic.count(kAnyType), 0) << bytes;
    }
    LogkRep logic("L1");
    FileOf empty("0\n");
    EXPECT_EQ(logic.tasks.load(empty, 490), 1);
    EXPECT_NE(log.text().find("item 1 of the TaskList cannot be read"), std::string::npos);
}

TEST(LogicCopy, IconShiftedOwnInterfaceAndTheStackOfNamesWithoutPath)
{
    IdCounter ids;
    LogkRep source("L1");
    source.newItem(5, 100, 100, "T1");
    auto* group = static_cast<GroupRep*>(source.newItem(7, 0, 0, "G1"));
    source.openGroup(group);
    source.newItem(6, 0, 0, "A1");  // inside the group: copied by the group
    source.reaction.type = ReactRep::kFactReaction;
    source.reaction.setName("over");

    LogkRep copy(&source);
    EXPECT_STREQ(copy.name, "L1");
    EXPECT_EQ(copy.iconX, 110);
    EXPECT_EQ(copy.iconY, 110);
    ASSERT_NE(copy.getInterface(), nullptr);
    EXPECT_NE(copy.getInterface(), source.getInterface());
    // The copy takes over the stack of open group names but no path; the path is null until
    // groupUp(0), which leaves no level, builds it again as "G1".
    ASSERT_EQ(copy.depth(), 1);
    EXPECT_STREQ(copy.groupStack[0], "G1");
    EXPECT_EQ(copy.openGroupPath(), nullptr);
    EXPECT_EQ(copy.count(5), 1);
    EXPECT_NE(copy.tasks.items[0], source.tasks.items[0]);
    EXPECT_EQ(copy.tasks.items[0]->ownerLogic, &copy);
    // Exactly one, since a copy made by the list besides the group's own would give two.
    ASSERT_EQ(copy.count(6), 1) << "the group's copy of its member";
    EXPECT_NE(copy.actions.items[0], source.actions.items[0]);
    EXPECT_EQ(copy.actions.items[0]->ownerLogic, &copy);
    EXPECT_EQ(copy.reaction.owner, &copy);
    EXPECT_STREQ(copy.reaction.eventName, "over");
    copy.groupUp(0);
    EXPECT_STREQ(copy.openGroupPath(), "G1");
}

TEST(LogicLoad, ResetModifiedSortsEveryListButTheChoices)
{
    IdCounter ids;
    LogkRep logic("L1");
    // Adding straight to items bypasses addItem and newItem, so the members start out unsorted.
    // The type 5 given to them all does not matter to the sort.
    for (ItemList* list : std::initializer_list<ItemList*>{&logic.tasks, &logic.states, &logic.actions,
                                                            &logic.links, &logic.choices, &logic.synchros,
                                                            &logic.splitters, &logic.delays, &logic.watchers,
                                                            &logic.groups})
        for (const char* text : {"b", "a"})
            list->items.add(new PlainObj(5, text));
    logic.resetModified();
    // Choices keep their stored order, which is also the order that a rename leaves behind; the
    // round trip of a logic with renamed choices depends on it.
    EXPECT_EQ(namesOf(logic.choices.items), (std::vector<std::string>{"b", "a"}));
    for (GfxObjList* list : {&logic.tasks.items, &logic.states.items, &logic.actions.items,
                             &logic.links.items, &logic.synchros.items, &logic.splitters.items,
                             &logic.delays.items, &logic.watchers.items, &logic.groups.items})
        EXPECT_EQ(namesOf(*list), (std::vector<std::string>{"a", "b"}));
    // The test never gave this member an owner, so the logic must have set it.
    EXPECT_EQ(logic.tasks.items[0]->ownerLogic, &logic);
}

TEST(LogicRuntime, ARecordHighlightsTheGroupsOnItsPathWhenAskedAndTheItem)
{
    IdCounter ids;
    const int length = programPreferences().highlightFade;
    for (int update : {1, 0}) {
        LogkRep logic("L1");
        auto* outer = static_cast<GroupRep*>(logic.newItem(7, 0, 0, "G1"));
        logic.openGroup(outer);
        auto* inner = static_cast<GroupRep*>(logic.newItem(7, 0, 0, "G2"));
        logic.openGroup(inner);
        BaseObj* task = logic.newItem(5, 0, 0, "T1");
        // Back at the top level, so that the groups lit below come from the path in the record and
        // not from being open.
        logic.groupUp(kAnyType);
        ASSERT_STREQ(inner->folder, "G1");
        ASSERT_STREQ(task->folder, "G1::G2");

        RuntimeMsg record("G1::G2", "T1", 5, 1);
        record.kind = RuntimeMsg::kLogic;
        record.update = update;
        logic.rtEnter(&record);
        EXPECT_EQ(task->highlight, length) << update;
        // The task and the logic light up in both rounds; the groups on the path follow only when
        // update is set.
        EXPECT_EQ(inner->highlight, update ? length : 0) << update;
        EXPECT_EQ(outer->highlight, update ? length : 0) << update;
        EXPECT_EQ(logic.highlight, length);

        RuntimeMsg model = record;
        model.kind = RuntimeMsg::kModel;
        // Starts from 0 so that a record of the wrong kind would show if the logic applied it.
        task->highlight = 0;
        EXPECT_EQ(logic.rtEnter(&model), 0);
        EXPECT_EQ(task->highlight, 0);
    }
}

TEST(LogicRuntime, LeavingTheLogicItselfFadesIt)
{
    LogkRep logic("L1");
    // One leave takes one step off, 3 to 2, and the record of another kind after it must leave the
    // 2 alone.
    logic.highlight = 3;
    RuntimeMsg record("", "L1", 1, 0);
    record.kind = RuntimeMsg::kLogic;
    logic.rtLeave(&record);
    EXPECT_EQ(logic.highlight, 2);
    record.kind = RuntimeMsg::kKnowledge;
    logic.rtLeave(&record);
    EXPECT_EQ(logic.highlight, 2);
}

TEST(LogicItems, CentreAndMovesOfTheNodes)
{
    IdCounter ids;
    LogkRep logic("L1");
    // Values that getCentre must leave as they are when there is no item to average.
    int x = -1;
    int y = -1;
    EXPECT_EQ(logic.getCentre(&x, &y, kAnyType), 0);
    EXPECT_EQ(x, -1);
    auto* a = static_cast<SimpleObj*>(logic.newItem(5, 10, 20, "A"));
    auto* b = static_cast<SimpleObj*>(logic.newItem(70, 15, 41, "B"));
    EXPECT_EQ(logic.getCentre(&x, &y, kAnyType), 2);
    // Computed from the stored positions, with an integer division like that of the method: 10 and
    // 15 would give 12.
    EXPECT_EQ(x, (a->x + b->x) / 2);
    EXPECT_EQ(y, (a->y + b->y) / 2);
    b->select(1);
    // Only b is selected, so both the move and the centre asked for next concern b alone.
    logic.translateItems(5, 5, kSelectedOnly);
    EXPECT_EQ(logic.getCentre(&x, &y, kSelectedOnly), 1);
    EXPECT_EQ(x, b->x);
    EXPECT_EQ(logic.checkSelected(), 0);
    addEntry(b);
    EXPECT_EQ(logic.checkSelected(), 1);
}

}  // namespace
