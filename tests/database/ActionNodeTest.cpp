/*
 * Tests the action item of a logic diagram: its box and handles, drawing and fading, its record in
 * a file, its names, and the delay it can own. Most items are made through LogkRep::newItem(),
 * which names them and enters them in the logic's lists; the tests then act on the item or on the
 * logic around it. The delay stands in the logic's own list and is also held by its action, so
 * renaming, selecting, copying, deleting and reloading must keep both places in step. A record
 * stores just the delay's id, and resetModified() turns that id back into a pointer after loading.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "CanvasCalls.h"
#include "core/CanvasRecorder.h"
#include "core/Preferences.h"
#include "database/TypeIds.h"
#include "DiagramKinds.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/TaskRep.h"
#include "TestSupport.h"

namespace {

// The cast relies on newItem() making the kind that was asked for. The logic keeps the item, so
// the tests do not free the result.
ActnRep* newAction(LogkRep& logic, int x, int y, const char* name)
{
    return static_cast<ActnRep*>(logic.newItem(ActnRep::kType, x, y, name));
}

// The circles drawn, as left, top, right, bottom.
std::vector<std::vector<int>> ellipses(const CanvasRecorder& canvas)
{
    std::vector<std::vector<int>> boxes;
    for (const CanvasRecorder::Call& call : canvas.callsOf("ellipse"))
        boxes.push_back(call.args);
    return boxes;
}

TEST(Action, ANewActionHasItsBoxAnchorsAndDefaultCode)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    ASSERT_NE(action, nullptr);
    // The point passed in is the centre: 100 - 80 / 2 = 60 and 100 - 40 / 2 = 80 give the upper
    // left corner.
    EXPECT_EQ(action->x, 60);
    EXPECT_EQ(action->y, 80);
    EXPECT_EQ(action->width, 80);
    EXPECT_EQ(action->height, 40);
    EXPECT_EQ(action->colour, 0xFFFFF0u);
    // The exit arrow exists from the start, leaves from the bottom anchor and counts as done
    // without a target.
    EXPECT_EQ(action->exitLink->exitAnchor, 4);
    EXPECT_EQ(action->exitLink->atEnd, ArrowRep::kDone);
    EXPECT_EQ(action->exitLink->immediate, 0);
    EXPECT_EQ(action->ownerLogic, &logic);

    // The index is the anchor code: 0 centre, 1 left, 2 top, 3 right, 4 bottom.
    const CanvasPoint anchors[] = {{100, 100}, {60, 100}, {100, 80}, {140, 100}, {100, 120}};
    for (int code = 0; code < 5; ++code) {
        // Starts from a value that no anchor has, so a point left unwritten is noticed.
        CanvasPoint at{-1, -1};
        action->anchorPoint(code, &at);
        EXPECT_EQ(at, anchors[code]) << code;
    }
    // An unknown code leaves the caller's point alone, so a caller has to set it beforehand.
    CanvasPoint untouched{7, 7};
    action->anchorPoint(5, &untouched);
    EXPECT_EQ(untouched, (CanvasPoint{7, 7}));

    struct Probe {
        int x, y, code;
    };
    // A handle reaches 10 units from its anchor in each direction, the limit included: 50,90 still
    // belongs to the left anchor at 60,100, while 49,100 is 11 away. The point 125,100 lies in the
    // box but is 15 from the right anchor and 25 from the centre, so it hits no handle.
    const Probe probes[] = {{110, 110, 0}, {50, 90, 1}, {49, 100, -1}, {100, 70, 2}, {150, 100, 3},
                            {100, 130, 4}, {100, 131, -1}, {125, 100, -1}};
    for (const Probe& p : probes)
        EXPECT_EQ(action->handleAt(p.x, p.y), p.code) << p.x << "," << p.y;

    EXPECT_STREQ(action->defaultCondition(),
                 "// Put here the Action code.\n// Use edata()/ename() for Event data/name\n// return RESTART "
                 "to return to the EPoint.\n// return ABORT to break the flow.\n\n");
}

TEST(Action, HitTestGrabsHandlesOrTheBody)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    // A hit returns the item and also notes the part in hitPart, which moveTo() uses later. At
    // 100,75 the point is above the box and takes the top handle; 100,85 is just as near to that
    // anchor but lies in the body, and the body wins.
    EXPECT_EQ(action->pointedBy(100, 75, kAnyType), action);
    EXPECT_EQ(action->hitPart, 2);
    EXPECT_EQ(action->pointedBy(100, 85, kAnyType), action);
    EXPECT_EQ(action->hitPart, 0);
    EXPECT_EQ(action->pointedBy(100, 100, kAnyType), action);
    EXPECT_EQ(action->hitPart, 0);
    EXPECT_EQ(action->pointedBy(300, 300, kAnyType), nullptr);
}

TEST(Action, ResizingKeepsASideOfFiveAndMovesAFreeExitEnd)
{
    IdCounter ids;
    NoSnap snap;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    const int endBefore = action->exitLink->getEnd().y;
    // Part 4 drags the bottom edge. The top stays at 80, so moving to 140 gives a height of 60,
    // and the free end of the exit arrow moves down by the same 20.
    action->hitPart = 4;
    action->moveTo({100, 140});
    EXPECT_EQ(action->height, 60);
    EXPECT_EQ(action->exitLink->getEnd().y, endBefore + 20);

    // Dragging the right edge to 50 puts it left of the box's left side at 60. The width would be
    // -10 and is held at 5.
    action->hitPart = 3;
    action->moveTo({50, 100});
    EXPECT_EQ(action->width, 5);

    // Part 0 moves the whole box by its centre. The halves are whole numbers: the width of 5 gives
    // x = 200 - 2 = 198, and the height of 60 gives y = 170.
    action->hitPart = 0;
    action->moveTo({200, 200});
    EXPECT_EQ(action->x, 200 - action->width / 2);
    EXPECT_EQ(action->y, 200 - action->height / 2);

    // A locked action ignores the move.
    action->locked = 1;
    action->moveTo({400, 400});
    EXPECT_EQ(action->y, 200 - action->height / 2);
}

TEST(Action, DrawsTheEllipseAndTheNameOnlyFromZoomOne)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    CanvasRecorder canvas;
    action->drawScaled(&canvas, 1.0f);
    // The body is the first ellipse drawn; the circle of a delay would come after it.
    ASSERT_EQ(ellipses(canvas).front(), (std::vector<int>{60, 80, 140, 120}));
    EXPECT_EQ(canvas.callsOf("ellipse").front().state.brushColor, 0xFFFFF0);
    const CanvasRecorder::Call* name = textCall(canvas, "A1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->args, (std::vector<int>{100 - 7, 100 - 8}));

    canvas.clear();
    // Half the zoom halves all four edges, and below zoom 1 the name is left out.
    action->drawScaled(&canvas, 0.5f);
    EXPECT_EQ(ellipses(canvas).front(), (std::vector<int>{30, 40, 70, 60}));
    EXPECT_EQ(textCall(canvas, "A1"), nullptr);
}

TEST(Action, OutlineFollowsSelectionAndHighlight)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    struct Case {
        int selected, highlight, colour, width, after;
    };
    // Read from the preferences, because the full highlight is drawn differently from one that is
    // already fading.
    const int length = programPreferences().highlightFade;
    // Drawing itself counts a fading highlight down, 5 to 4 and 3 to 2, so drawing twice gives
    // different results. A highlight at its full length is drawn in its own colour and stays as it
    // is.
    const Case cases[] = {
        {1, 0, 0xFF0000, 1, 0}, {0, 0, 0x000000, 1, 0}, {0, length, 0xFF00FF, 2, length},
        {0, 5, 0x0080FF, 2, 4}, {0, 3, 0x008000, 2, 2},
    };
    for (const Case& c : cases) {
        action->selected = static_cast<int16_t>(c.selected);
        action->highlight = static_cast<int16_t>(c.highlight);
        // A new recorder for each case, so that front() is the body of this drawing.
        CanvasRecorder canvas;
        action->drawScaled(&canvas, 1.0f);
        const CanvasRecorder::Call body = canvas.callsOf("ellipse").front();
        EXPECT_EQ(body.state.penColor, c.colour) << c.highlight;
        EXPECT_EQ(body.state.penWidth, c.width) << c.highlight;
        EXPECT_EQ(action->highlight, c.after) << c.highlight;
    }
}

TEST(ActionDelay, TheDelayFollowsItsAction)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    EXPECT_EQ(action->isImmediate(), 1);
    // The first call makes the delay and enters it in the logic's list; later calls return the
    // same one. From then on the action no longer counts as immediate.
    DelayRep* delay = action->getDelay();
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(action->getDelay(), delay);
    EXPECT_STREQ(delay->name, "A1_dly");
    EXPECT_EQ(delay->ownedByAction, 1);
    EXPECT_EQ(logic.delays.items.nbElem(), 1);
    EXPECT_EQ(action->isImmediate(), 0);

    // The delay's name is the action's name with "_dly" added, and renaming the action renames
    // both.
    EXPECT_EQ(action->rename("Open", 1), 1);
    EXPECT_STREQ(delay->name, "Open_dly");

    action->select(1);
    // Set by hand, because selecting the action leaves the delay's own state alone. Deselecting
    // the action does clear it.
    delay->selected = 1;
    action->select(1);
    EXPECT_EQ(delay->selected, 1);
    action->select(0);
    EXPECT_EQ(delay->selected, 0);
    action->select(1);
    EXPECT_EQ(delay->selected, 0);  // selecting the action does not select the delay
    action->select(0);

    // Drawn on the action's bottom edge, without its name; never on its own.
    CanvasRecorder canvas;
    action->drawScaled(&canvas, 1.0f);
    // The circle has radius 6 around the bottom anchor at 100,120, and it is drawn last, on top of
    // the body.
    EXPECT_EQ(ellipses(canvas).back(), (std::vector<int>{94, 114, 106, 126}));
    EXPECT_EQ(canvas.callsOf("ellipse").back().state.brushColor, 0xC08000);
    for (const std::string& text : canvas.texts())
        EXPECT_EQ(text.find("dly"), std::string::npos) << text;
    canvas.clear();
    delay->drawScaled(&canvas, 1.0f);
    EXPECT_TRUE(canvas.calls().empty());

    // This point is also within reach of the bottom handle, but the delay comes first. Asked
    // directly, an owned delay answers neither a click nor a selection rectangle, so the action is
    // the only way to it.
    EXPECT_EQ(action->pointedBy(104, 117, kAnyType), delay);
    EXPECT_EQ(delay->hitPart, 0);
    EXPECT_EQ(delay->pointedBy(100, 120, kAnyType), nullptr);
    EXPECT_EQ(delay->selectInRect(0, 0, 1000, 1000), 0);

    // A change of folder is passed on to the delay, which keeps the two in the same group.
    action->setFolder("G1");
    EXPECT_STREQ(delay->folder, "G1");
    action->setFolder("");
}

TEST(ActionDelay, AnImmediateArrowCannotEndOnAnActionWithDelay)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* open = newAction(logic, 100, 100, "Open");
    ActnRep* from = newAction(logic, 100, 0, "T1");
    from->exitLink->setTarget(open, 2);
    // The immediate arrow is allowed while its target has no delay. The same arrow turns into an
    // error once the target gets one, so checkErrors() has to look at the target's present state.
    from->exitLink->immediate = 1;
    EXPECT_EQ(from->exitLink->checkErrors(), nullptr);
    open->getDelay();
    EXPECT_STREQ(from->exitLink->checkErrors(), "<T1> cannot Immediate to <Open>!\n");
}

TEST(ActionDelay, RecordKeepsTheDelayIdAndReloadBindsIt)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    DelayRep* delay = action->getDelay();
    const std::string bytes = written([&](FILE* f) { action->save(f); });
    // Cuts out the last line. The text ends in a line feed, so the search starts one character
    // before it: in "a\n17\n" it starts at 3, finds the line feed at 1 and leaves "17\n".
    EXPECT_EQ(bytes.substr(bytes.rfind('\n', bytes.size() - 2) + 1), std::to_string(delay->id) + "\n");

    LogkRep other("L2");
    // Builds the state in which a logic stands after reading its delays: the same id as in the
    // record, and not yet claimed by an action.
    other.delays.items.add(new DelayRep(delay));
    other.delays.items[0]->id = delay->id;
    static_cast<DelayRep*>(other.delays.items[0])->ownedByAction = 0;  // as read
    auto* read = new ActnRep(0, 0, "");
    FileOf file(bytes);
    ASSERT_EQ(read->load(file, 490), 1);
    // Loading only notes the id. The pointer stays null, since finding the delay takes the logic's
    // list, which the action does not belong to yet.
    EXPECT_EQ(read->delayId, delay->id);
    EXPECT_EQ(read->delay, nullptr);
    other.actions.items.add(read);
    // This pass looks up the noted id among the logic's delays, sets the pointer and marks the
    // delay as owned. It therefore needs both the delay and the action to be in the logic already.
    other.resetModified();
    EXPECT_EQ(read->delay, other.delays.items[0]);
    EXPECT_EQ(read->delay->ownedByAction, 1);
    // Saving the bound action again must give the same bytes, so nothing is lost on the way
    // through the file.
    EXPECT_EQ(written([&](FILE* f) { read->save(f); }), bytes);
    other.resetModified();
    EXPECT_EQ(read->delay, other.delays.items[0]);  // a second pass keeps it

    ActnRep none(0, 0, "");
    const std::string withoutDelay = written([&](FILE* f) { newAction(logic, 0, 0, "B1")->save(f); });
    // Without a delay the id is written as 0, and the reloaded action stays without one even after
    // the binding pass.
    EXPECT_EQ(withoutDelay.substr(withoutDelay.size() - 2), "0\n");
    FileOf plain(withoutDelay);
    ASSERT_EQ(none.load(plain, 490), 1);
    none.resetModified();
    EXPECT_EQ(none.delay, nullptr);
}

TEST(ActionDelay, ADelayHeldByAnotherActionBindsOnlyOnce)
{
    IdCounter ids;
    GuiLogCapture log;
    LogkRep logic("L1");
    ActnRep* first = newAction(logic, 100, 100, "A1");
    ActnRep* second = newAction(logic, 300, 100, "A2");
    DelayRep* delay = first->getDelay();
    // Undoes the binding by hand and gives both actions the same id, as a file with a doubled id
    // would. The first action in the list gets the delay; the second is left with none and is
    // named in the log.
    first->delay = nullptr;
    delay->ownedByAction = 0;
    first->delayId = delay->id;
    second->delayId = delay->id;
    logic.resetModified();
    EXPECT_EQ(first->delay, delay);
    EXPECT_EQ(second->delay, nullptr);
    EXPECT_NE(log.text().find("A2"), std::string::npos);

    // The delay goes with its owner. The second action never held it, so no pointer to the deleted
    // delay remains.
    logic.delItem(first);
    EXPECT_EQ(logic.delays.items.nbElem(), 0);
    EXPECT_EQ(second->delay, nullptr);
}

TEST(ActionDelay, CopiesAndDeletionsTakeTheDelayAlong)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    DelayRep* delay = action->getDelay();
    delay->timeKind = TriggerRep::kFixedTime;

    // The copy gets a delay of its own with the same settings and no valid id yet. Until it is
    // added to a logic, whoever cloned it owns it, hence the unique_ptr.
    std::unique_ptr<ActnRep> copy(action->clone());
    ASSERT_NE(copy->delay, nullptr);
    EXPECT_NE(copy->delay, delay);
    EXPECT_EQ(copy->delay->timeKind, TriggerRep::kFixedTime);
    EXPECT_EQ(copy->id, -1);
    copy.reset();  // a copy never added frees its own delay

    // A plain pointer this time, since the logic takes the copy over. Adding it makes the name
    // unique, A1 becoming A2, and the delay's name follows.
    auto* pasted = action->clone();
    ASSERT_EQ(logic.addItem(pasted), 1);
    EXPECT_STREQ(pasted->name, "A2");
    EXPECT_STREQ(pasted->delay->name, "A2_dly");
    EXPECT_EQ(logic.delays.items.nbElem(), 2);

    // Copying a whole logic copies its actions and its delays. Each copied action must point into
    // the copy's own list; a pointer to the original's delay would dangle once that logic is gone.
    LogkRep deep(&logic);
    EXPECT_EQ(deep.delays.items.nbElem(), 2);
    for (BaseObj* item : deep.actions.items)
        EXPECT_TRUE(deep.delays.items.hasElem(static_cast<ActnRep*>(item)->delay));

    logic.delItem(pasted);
    EXPECT_EQ(logic.delays.items.nbElem(), 1);
    EXPECT_EQ(logic.delays.items[0], delay);

    // Deleting the delay from the diagram detaches it first, also outside the open logic.
    LogkRep elsewhere("L3");
    ActnRep* far = newAction(elsewhere, 0, 0, "F1");
    DelayRep* farDelay = far->getDelay();
    // The delay belongs to another logic than the one asked to delete it. It still has to leave
    // its own list, and its action must lose the pointer.
    logic.delItem(farDelay);
    EXPECT_EQ(far->delay, nullptr);
    EXPECT_EQ(elsewhere.delays.items.nbElem(), 0);
    logic.delItem(delay);
    EXPECT_EQ(action->delay, nullptr);
    EXPECT_EQ(logic.delays.items.nbElem(), 0);

    // A delay still flagged that no action holds is deleted all the same.
    auto* stray = static_cast<DelayRep*>(logic.newItem(DelayRep::kType, 0, 0, "Stray"));
    stray->ownedByAction = 1;
    logic.delItem(stray);
    EXPECT_EQ(logic.delays.items.nbElem(), 0);
}

TEST(ActionDelay, RunTimeRecordCodeNineLightsTheDelay)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    DelayRep* delay = action->getDelay();
    // The record is addressed by name and type. An item that is meant returns the record's code,
    // here 9, and any other item returns 0.
    RuntimeMsg record("", "A1", ActnRep::kType, 9);
    EXPECT_EQ(action->rtEnter(&record), 9);
    EXPECT_EQ(action->highlight, 4);
    EXPECT_EQ(action->exitLink->highlight, 6);
    EXPECT_EQ(delay->highlight, 6);
    // Leaving puts the delay one step below its full highlight, 6 to 5, and each fade() of the
    // action then takes the delay down by one more.
    EXPECT_EQ(action->rtLeave(&record), 9);
    EXPECT_EQ(delay->highlight, 5);
    action->fade();
    EXPECT_EQ(delay->highlight, 4);
    RuntimeMsg other("", "B1", ActnRep::kType, 9);
    EXPECT_EQ(action->rtEnter(&other), 0);
}

TEST(ActionList, NamesAreUniqueInTheirGroup)
{
    IdCounter ids;
    LogkRep logic("L1");
    EXPECT_STREQ(newAction(logic, 0, 0, "Open")->name, "Open");
    EXPECT_STREQ(newAction(logic, 0, 0, "Open")->name, "Open1");
    // Once this group is open, new items are put into it. Names are compared within one group
    // only, so "Open" is free again there, although the top level already has one.
    logic.newItem(7, 0, 0, "G1");
    logic.openGroupByName("G1");
    ASSERT_NE(logic.getOpenGroup(), nullptr);
    ActnRep* inGroup = newAction(logic, 0, 0, "Open");
    EXPECT_STREQ(inGroup->name, "Open");
    EXPECT_STREQ(inGroup->folder, "G1");
    EXPECT_STREQ(newAction(logic, 0, 0, "Open")->name, "Open1");
}

TEST(ActionList, ASelectedActionNeedsAnInputOrAnExitThatIsNotLooseConnected)
{
    // The first three flags add an entry point, an arrow from another action and a target for the
    // exit; passes is the expected result of the check.
    struct Case {
        const char* what;
        bool entry, input, target;
        int atEnd;
        int passes;
    };
    // Only an exit marked as connected but without a target fails, and even that passes as soon as
    // something leads into the action.
    const Case cases[] = {
        {"done, nothing else", false, false, false, ArrowRep::kDone, 1},
        {"connected to nothing", false, false, false, ArrowRep::kConnected, 0},
        {"connected with a target", false, false, true, ArrowRep::kConnected, 1},
        {"an entry point", true, false, false, ArrowRep::kConnected, 1},
        {"an action leading into it", false, true, false, ArrowRep::kConnected, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdCounter ids;
        LogkRep logic("L1");
        ActnRep* action = newAction(logic, 100, 100, "A1");
        ActnRep* other = newAction(logic, 100, 300, "A2");
        action->exitLink->atEnd = c.atEnd;
        if (c.entry)
            action->addPoint(new PointRep(0, 0, kEntryPoint, action));
        if (c.input)
            other->exitLink->setTarget(action, 2);
        if (c.target)
            action->exitLink->setTarget(other, 2);
        // The same logic is checked before and after selecting, so the selection alone makes the
        // difference.
        EXPECT_EQ(logic.actions.checkSelected(), 1);  // an unselected action holds nothing back
        action->select(1);
        EXPECT_EQ(logic.actions.checkSelected(), c.passes);
    }
}

TEST(ActionList, WhatLeadsIntoAnActionIsListedInTheLogicsOrderAndItsEntryLast)
{
    IdCounter ids;
    LogkRep logic("L1");
    ActnRep* action = newAction(logic, 100, 100, "A1");
    EXPECT_TRUE(action->inputList().empty());
    auto* task = static_cast<TaskRep*>(logic.newItem(TaskRep::kType, 100, 300, "T1"));
    auto* choice = static_cast<ChoiceRep*>(logic.newItem(ChoiceRep::kType, 300, 300, "C1"));
    BaseObj* in = logic.newLink(LinkRep::kType, task, 0, action, 0, "In");
    EXPECT_EQ(action->inputList(), std::vector<BaseObj*>{in});
    EXPECT_EQ(ItemList::hasInput(action), 1);  // a transition alone is an input

    BaseObj* out = logic.newLink(LinkRep::kType, action, 0, choice, 0, "Out");
    // Set after the transition was made, yet the task comes first in the list: the order follows
    // the logic and not the time of connecting. The entry point comes last.
    task->exitLink->setTarget(action, 2);
    action->addPoint(new PointRep(0, 0, kEntryPoint, action));
    EXPECT_EQ(action->inputList(), (std::vector<BaseObj*>{task, in, action->entry}));
    EXPECT_EQ(action->outputList(), std::vector<BaseObj*>{out});
    // Only the transition is listed, although the task's exit arrow also leads to the action.
    EXPECT_EQ(task->outputList(), std::vector<BaseObj*>{in});
}

TEST(ActionList, TheTypeTableMakesTheFourKinds)
{
    struct Case {
        int type;
        const char* name;
    };
    // The numbers are looked up in the type table; the object made from a row must report the same
    // number, and that number must lead to the right name.
    const Case cases[] = {{6, "Action"}, {9, "Choice"}, {13, "Delay"}, {73, "Watcher"}};
    for (const Case& c : cases) {
        const TypeManifest* row = typeManifest(c.type);
        ASSERT_NE(row, nullptr) << c.name;
        ASSERT_NE(row->create, nullptr) << c.name;
        std::unique_ptr<BaseObj> made = row->create();
        EXPECT_EQ(made->type, c.type) << c.name;
        EXPECT_STREQ(getTypeName(made->type), c.name);
    }
}

TEST(ActionList, ACountOfZeroReadsNothingFurther)
{
    ActnList list;
    // The word after the count stands for the next section of a file. It must still be there after
    // loading, or all that follows would be read out of step.
    FileOf file("0\nnext\n");
    ASSERT_EQ(list.load(file, 490), 1);
    EXPECT_EQ(list.items.nbElem(), 0);
    // Room for the 7 characters that the format allows and the closing zero.
    char word[8] = {};
    ASSERT_EQ(std::fscanf(file, "%7s", word), 1);
    EXPECT_STREQ(word, "next");
}

}  // namespace
