/*
 * Follows a choice node, a small triangle with a yes and a no arrow, through creation, hit
 * testing, dragging, drawing, run-time highlighting, saving and the selection check. The nodes are
 * made through a logic at 100,100, so the expected coordinates can be read as offsets from that
 * point. Dragging depends on hitPart, the part code that pointedBy leaves on the node; the drag
 * tests set it directly before moveTo. Recording canvases and saved bytes make drawing and records
 * comparable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CanvasCalls.h"
#include "core/CanvasRecorder.h"
#include "DiagramKinds.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/LogkRep.h"
#include "TestSupport.h"

namespace {

// The cast relies on newItem making a ChoiceRep for this type.
ChoiceRep* newChoice(LogkRep& logic, int x, int y, const char* name)
{
    return static_cast<ChoiceRep*>(logic.newItem(ChoiceRep::kType, x, y, name));
}

TEST(Choice, ANewChoiceHasItsCornersAndTwoFreeArrows)
{
    IdCounter ids;
    LogkRep logic("L1");
    ChoiceRep* choice = newChoice(logic, 100, 100, "C1");
    // The corners lie 9 from the centre: the top straight above, the other two below to the right
    // and left.
    EXPECT_EQ(choice->top, (CanvasPoint{100, 91}));
    EXPECT_EQ(choice->right, (CanvasPoint{109, 109}));
    EXPECT_EQ(choice->left, (CanvasPoint{91, 109}));
    EXPECT_EQ(choice->anchorX, 111);
    EXPECT_EQ(choice->anchorY, 95);
    EXPECT_EQ(choice->width, 0);
    EXPECT_EQ(choice->height, 0);
    EXPECT_EQ(choice->colour, 0x808000u);
    // The free ends hang 40 below the base and 10 outside their corners: 109 + 10 = 119 and 91 -
    // 10 = 81.
    EXPECT_EQ(choice->yes->getEnd(), (CanvasPoint{119, 149}));
    EXPECT_EQ(choice->no->getEnd(), (CanvasPoint{81, 149}));
    EXPECT_EQ(choice->yes->Spline::colour, 0x008000);
    EXPECT_EQ(choice->no->Spline::colour, 0xFF0000);
    // 2 and 3 are the codes that the hit test below gives to the right and left corners.
    EXPECT_EQ(choice->yes->exitAnchor, 2);
    EXPECT_EQ(choice->no->exitAnchor, 3);
    for (ArrowRep* arrow : {choice->yes, choice->no}) {
        EXPECT_EQ(arrow->atEnd, ArrowRep::kDone);
        EXPECT_EQ(arrow->immediate, 0);
    }
    EXPECT_EQ(choice->isImmediate(), 1);
    EXPECT_STREQ(choice->defaultCondition(), "// The function must return YES or NO\n\nreturn YES;\n");

    // Inverting swaps the corners the two arrows leave from; setting it back restores them.
    choice->setInvert(1);
    EXPECT_EQ(choice->yes->exitAnchor, 3);
    EXPECT_EQ(choice->no->exitAnchor, 2);
    choice->setInvert(0);
    EXPECT_EQ(choice->yes->exitAnchor, 2);
    EXPECT_EQ(choice->no->exitAnchor, 3);
}

TEST(Choice, HitTestFindsTheBodyAndTheCorners)
{
    IdCounter ids;
    LogkRep logic("L1");
    ChoiceRep* choice = newChoice(logic, 100, 100, "C1");
    struct Probe {
        int x, y;
        bool hit;
        int code;
    };
    // A corner is found from a few units away: 100,88 is 3 above the top. The point 116,98 lies
    // right of the triangle, just below where the name is drawn from, and still counts as the
    // body. A miss answers -1.
    const Probe probes[] = {
        {100, 100, true, 0}, {100, 88, true, 1}, {111, 111, true, 2}, {88, 112, true, 3},
        {116, 98, true, 0},  {150, 150, false, -1},
    };
    for (const Probe& p : probes) {
        Base* hit = choice->pointedBy(p.x, p.y, 0);
        EXPECT_EQ(hit == choice, p.hit) << p.x << "," << p.y;
        EXPECT_EQ(choice->hitPart, p.code) << p.x << "," << p.y;
    }
    EXPECT_EQ(choice->handleAt(100, 91), 1);
    // handleAt does not repeat the codes of pointedBy: the right corner, code 2 there, gives -1
    // here.
    EXPECT_EQ(choice->handleAt(109, 109), -1);
    EXPECT_EQ(choice->handleAt(110, 101), 1);
}

TEST(Choice, DraggingTheTopKeepsTheTriangleOpen)
{
    struct Case {
        int toY;
        CanvasPoint top, right, left;
        int x, y;
    };
    // From 91 to 94 the top moves by 3, and the base corners move outward by the same 3, to 112
    // and 88; the centre goes to 101. Moves by 4, down to 95 or up to 87, are refused and leave
    // the shape unchanged.
    const Case cases[] = {
        {94, {100, 94}, {112, 109}, {88, 109}, 100, 101},
        {95, {100, 91}, {109, 109}, {91, 109}, 100, 100},
        {87, {100, 91}, {109, 109}, {91, 109}, 100, 100},
    };
    for (const Case& c : cases) {
        IdCounter ids;
        NoSnap snap;
        LogkRep logic("L1");
        ChoiceRep* choice = newChoice(logic, 100, 100, "C1");
        // 1 is the code of the top corner, so moveTo drags that corner and not the whole node.
        choice->hitPart = 1;
        choice->moveTo({100, c.toY});
        EXPECT_EQ(choice->top, c.top) << c.toY;
        EXPECT_EQ(choice->right, c.right) << c.toY;
        EXPECT_EQ(choice->left, c.left) << c.toY;
        EXPECT_EQ(choice->x, c.x) << c.toY;
        EXPECT_EQ(choice->y, c.y) << c.toY;
    }
}

TEST(Choice, BodyDragMovesCornersLabelAndArrows)
{
    IdCounter ids;
    NoSnap snap;
    LogkRep logic("L1");
    ChoiceRep* choice = newChoice(logic, 100, 100, "C1");
    // With the body code the move by 10,20 applies to everything: top, anchor, and the free end of
    // the yes arrow from 119,149 to 129,169.
    choice->hitPart = 0;
    choice->moveTo({110, 120});
    EXPECT_EQ(choice->top, (CanvasPoint{110, 111}));
    EXPECT_EQ(choice->x, 110);
    EXPECT_EQ(choice->y, 120);
    EXPECT_EQ(choice->anchorX, 121);
    EXPECT_EQ(choice->yes->getEnd(), (CanvasPoint{129, 169}));
}

TEST(Choice, DrawsNameTriangleAndBranchLabels)
{
    IdCounter ids;
    LogkRep logic("L1");
    ChoiceRep* choice = newChoice(logic, 100, 100, "C1");
    CanvasRecorder canvas;
    choice->drawScaled(&canvas, 1.0f);
    // The name is drawn with a question mark added, 5 to the right of anchorX.
    const CanvasRecorder::Call* name = textCall(canvas, "C1?");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->args, (std::vector<int>{116, 95}));
    ASSERT_FALSE(canvas.callsOf("polygon").empty());  // the triangle, before the arrow heads
    EXPECT_EQ(canvas.callsOf("polygon")[0].args, (std::vector<int>{100, 91, 109, 109, 91, 109}));
    EXPECT_EQ(canvas.callsOf("polygon")[0].state.brushColor, 0x808000);
    // The branch labels sit at the middle of their arrows, shifted left by 10 for yes and 7 for
    // no, and up by 5.
    const CanvasPoint yesMid{(choice->yes->getStart().x + 119) / 2, (choice->yes->getStart().y + 149) / 2};
    const CanvasRecorder::Call* yes = textCall(canvas, "yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->args, (std::vector<int>{yesMid.x - 10, yesMid.y - 5}));
    const CanvasPoint noMid{(choice->no->getStart().x + 81) / 2, (choice->no->getStart().y + 149) / 2};
    const CanvasRecorder::Call* no = textCall(canvas, "no");
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->args, (std::vector<int>{noMid.x - 7, noMid.y - 5}));

    // Without clearing, the texts of the first drawing would still be found. At half scale no text
    // is drawn.
    canvas.clear();
    choice->drawScaled(&canvas, 0.5f);
    EXPECT_TRUE(canvas.callsOf("textOut").empty());
}

TEST(Choice, RunTimeCodesLightTheirBranch)
{
    struct Case {
        int code, yes, no;
    };
    // Code 2 lights the yes arrow and 3 the no arrow, each with 6; code 1 lights neither, though
    // rtEnter still returns it.
    const Case cases[] = {{2, 6, 0}, {3, 0, 6}, {1, 0, 0}};
    for (const Case& c : cases) {
        IdCounter ids;
        LogkRep logic("L1");
        ChoiceRep* choice = newChoice(logic, 100, 100, "C1");
        RuntimeMsg record("", "C1", ChoiceRep::kType, c.code);
        EXPECT_EQ(choice->rtEnter(&record), c.code);
        EXPECT_EQ(choice->yes->highlight, c.yes) << c.code;
        EXPECT_EQ(choice->no->highlight, c.no) << c.code;
        EXPECT_EQ(choice->rtLeave(&record), c.code);
        // Leaving lowers the highlight by one, from 6 to 5, instead of switching it off; an unlit
        // arrow stays at 0.
        EXPECT_EQ(choice->yes->highlight, c.yes ? c.yes - 1 : 0) << c.code;
    }
    IdCounter ids;
    LogkRep logic("L1");
    ChoiceRep* choice = newChoice(logic, 100, 100, "C1");
    // The record names another node, so it is answered with 0 and nothing lights up.
    RuntimeMsg stranger("", "C2", ChoiceRep::kType, 2);
    EXPECT_EQ(choice->rtEnter(&stranger), 0);
    EXPECT_EQ(choice->yes->highlight, 0);
}

TEST(Choice, ARecordReplacesBothArrowsAndRoundTrips)
{
    IdCounter ids;
    LogkRep logic("L1");
    ChoiceRep* choice = newChoice(logic, 100, 100, "C1");
    // Both settings differ from those of a new choice, so they can only reach the second object
    // through the record.
    choice->setInvert(1);
    choice->no->atEnd = ArrowRep::kQuit;
    const std::string bytes = written([&](FILE* f) { choice->save(f); });

    ChoiceRep read(300, 300, "X");
    // Kept for comparing addresses only: load puts a new arrow in its place, so this pointer must
    // not be followed afterwards.
    ArrowRep* before = read.yes;
    FileOf file(bytes);
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_NE(read.yes, before);
    EXPECT_EQ(read.invert, 1);
    EXPECT_EQ(read.yes->exitAnchor, 3);
    EXPECT_EQ(read.no->atEnd, ArrowRep::kQuit);
    EXPECT_EQ(read.top, (CanvasPoint{100, 91}));
    EXPECT_STREQ(read.name, "C1");
    // Saving what was loaded must give the same bytes, which also covers fields not compared one
    // by one.
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);

    // The caller owns the clone. It has no id yet and has arrows of its own, which keep their end
    // setting but lead to no node.
    std::unique_ptr<ChoiceRep> copy(choice->clone());
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->invert, 1);
    EXPECT_NE(copy->yes, choice->yes);
    EXPECT_EQ(copy->yes->target, nullptr);
    EXPECT_EQ(copy->no->atEnd, ArrowRep::kQuit);
}

TEST(ChoiceList, ASelectedChoiceNeedsAnInputAndSelectedTargets)
{
    IdCounter ids;
    LogkRep logic("L1");
    ChoiceRep* choice = newChoice(logic, 100, 100, "C1");
    ActnRep* before = static_cast<ActnRep*>(logic.newItem(ActnRep::kType, 100, 0, "A1"));
    ActnRep* after = static_cast<ActnRep*>(logic.newItem(ActnRep::kType, 200, 200, "A2"));
    choice->select(1);
    EXPECT_EQ(logic.choices.checkSelected(), 0);  // nothing leads into it
    // The node that leads in is not selected itself; having an input is enough.
    before->exitLink->setTarget(choice, 1);
    EXPECT_EQ(logic.choices.checkSelected(), 1);
    choice->yes->setTarget(after, 2);
    EXPECT_EQ(logic.choices.checkSelected(), 0);  // the yes arrow ends on an unselected node
    after->select(1);
    EXPECT_EQ(logic.choices.checkSelected(), 1);
    // The arrow claims to be connected but has no target, which fails the check even though the
    // yes branch is in order.
    choice->no->atEnd = ArrowRep::kConnected;
    EXPECT_EQ(logic.choices.checkSelected(), 0);  // connected to nothing
    // The no arrow is still without a target; the check passes because an unselected choice is
    // passed over.
    choice->select(0);
    EXPECT_EQ(logic.choices.checkSelected(), 1);  // only selected choices count
}

}  // namespace
