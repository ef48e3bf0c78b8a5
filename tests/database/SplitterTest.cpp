/*
 * Tests the splitter of a logic diagram: its drawing and hit areas, moving, its saved record, the
 * linking of its legs and its run-time highlight. Most tests create the splitter at (100, 100)
 * inside a LogkRep, so the expected coordinates are offsets from that point. The record test works
 * on splitters without a diagram and compares the saved text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CanvasRecorder.h"
#include "DiagramKinds.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/TaskRep.h"
#include "TestSupport.h"

namespace {

SplitRep* newSplitter(LogkRep& logic, int x, int y, const char* name)
{
    return static_cast<SplitRep*>(logic.newItem(SplitRep::kType, x, y, name));
}

TEST(Splitter, ANewSplitterHasItsBarLegsAndAnchors)
{
    IdCounter ids;
    LogkRep logic("L1");
    SplitRep* splitter = newSplitter(logic, 100, 100, "P1");
    CanvasRecorder canvas;
    splitter->drawScaled(&canvas, 1.0f);
    const CanvasRecorder::Call bar = canvas.callsOf("rectangle").front();
    EXPECT_EQ(bar.args, (std::vector<int>{95, 90, 105, 110}));
    EXPECT_EQ(bar.state.brushColor, 0x1BBCFF);
    const CanvasPoint anchors[] = {{100, 90}, {105, 110}, {95, 110}};
    // Codes count from 1 and the array from 0. Code 1 is the top of the bar, 2 its lower right
    // corner and 3 its lower left, matching the exitAnchor of the right and left legs.
    for (int code = 1; code <= 3; ++code) {
        CanvasPoint at;
        splitter->anchorPoint(code, &at);
        EXPECT_EQ(at, anchors[code - 1]) << code;
    }
    EXPECT_EQ(splitter->right->getEnd(), (CanvasPoint{115, 140}));
    EXPECT_EQ(splitter->left->getEnd(), (CanvasPoint{85, 140}));
    EXPECT_EQ(splitter->right->exitAnchor, 2);
    EXPECT_EQ(splitter->left->exitAnchor, 3);
    EXPECT_EQ(splitter->anchorX, 105);
    EXPECT_EQ(splitter->anchorY, 95);

    struct Probe {
        int x, y, code;
    };
    for (const Probe& p : {Probe{100, 100, 1}, Probe{110, 115, 2}, Probe{85, 120, 3}, Probe{120, 100, -1}})
        EXPECT_EQ(splitter->handleAt(p.x, p.y), p.code) << p.x << "," << p.y;

    splitter->triggerDelay = 5;
    EXPECT_EQ(splitter->isImmediate(), 0);
    splitter->triggerDelay = 0;
    EXPECT_EQ(splitter->isImmediate(), 1);
}

TEST(Splitter, OnlyTheBodyMoves)
{
    IdCounter ids;
    NoSnap noSnap;
    LogkRep logic("L1");
    SplitRep* splitter = newSplitter(logic, 100, 100, "P1");
    // A press gives the hit part, the target of the move and the position expected afterwards.
    // Part 0 leaves the splitter at (100, 100); part 5 takes it to the target itself, without
    // keeping the distance from the pressed point.
    struct Press {
        int x, y, part, toX, toY, x0, y0;
    };
    const Press presses[] = {{102, 105, 0, 150, 150, 100, 100}, {98, 95, 5, 150, 150, 150, 150}};
    for (const Press& p : presses) {
        // Brings the splitter back to (100, 100), since an earlier press may have moved it.
        splitter->translate(100 - splitter->x, 100 - splitter->y);
        ASSERT_EQ(splitter->pointedBy(p.x, p.y, 0), splitter);
        EXPECT_EQ(splitter->hitPart, p.part);
        splitter->moveTo({p.toX, p.toY});
        EXPECT_EQ(splitter->x, p.x0) << p.x << "," << p.y;
        EXPECT_EQ(splitter->y, p.y0) << p.x << "," << p.y;
        EXPECT_EQ(splitter->anchorX, splitter->x + 5);
    }
}

TEST(SplitterRecord, RoundTripsAndReadsOlderDelayLines)
{
    IdCounter ids;
    SplitRep splitter(100, 100, "P1");
    splitter.triggerDelay = 7;
    splitter.timeMode = 1;
    splitter.right->atEnd = ArrowRep::kQuit;
    const std::string bytes = written([&](FILE* f) { splitter.save(f); });
    SplitRep read(0, 0, "");
    {
        FileOf file(bytes);
        ASSERT_EQ(read.load(file, 490), 1);
    }
    EXPECT_EQ(read.triggerDelay, 7);
    EXPECT_EQ(read.right->atEnd, ArrowRep::kQuit);
    // Saving what was read and comparing the whole text also covers fields that are not checked
    // one by one, such as timeMode.
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), bytes);

    // Turns the current line, delay 7 and time mode 1, into the older two lines: the mode, then
    // the delay as a clock time. 00:01:30 must read as 1 * 60 + 30 = 90.
    const std::string v413 = [&] {
        std::string text = bytes;
        text.replace(text.find("7\t1\n"), 4, "1\n00:01:30\n");
        return text;
    }();
    SplitRep old(0, 0, "");
    FileOf file(v413);
    ASSERT_EQ(old.load(file, 413), 1);
    EXPECT_EQ(old.triggerDelay, 90);
    EXPECT_EQ(old.timeMode, 1);

    std::unique_ptr<SplitRep> copy(splitter.clone());
    EXPECT_EQ(copy->id, -1);
    // The copy needs legs of its own that still carry the settings of the source legs, here kQuit.
    EXPECT_NE(copy->right, splitter.right);
    EXPECT_EQ(copy->right->atEnd, ArrowRep::kQuit);
    EXPECT_EQ(copy->triggerDelay, 7);
}

TEST(Splitter, TheLaterPastedObjectTakesALeg)
{
    IdCounter ids;
    LogkRep logic("L1");
    SplitRep* splitter = newSplitter(logic, 100, 100, "P1");
    auto* first = static_cast<TaskRep*>(logic.newItem(TaskRep::kType, 115, 160, "T1"));
    auto* second = static_cast<TaskRep*>(logic.newItem(TaskRep::kType, 115, 162, "T2"));
    GfxObjList pasted("pasted");
    pasted.add(first);
    pasted.add(second);
    // Both tasks must lie under (115, 140), the end of the right leg; otherwise there would be no
    // choice between them for relink to make.
    ASSERT_NE(first->handleAt(115, 140), -1);
    ASSERT_NE(second->handleAt(115, 140), -1);
    splitter->relink(&pasted);
    EXPECT_EQ(splitter->right->target, second);
    pasted.clear();
}

TEST(Splitter, RunTimeCodeTwoLightsBothLegs)
{
    IdCounter ids;
    LogkRep logic("L1");
    SplitRep* splitter = newSplitter(logic, 100, 100, "P1");
    // The record names the splitter and its type and carries code 2, which both calls hand back.
    // Entering sets the highlight of both legs to 6, and leaving turns it to 5.
    RuntimeMsg record("", "P1", SplitRep::kType, 2);
    EXPECT_EQ(splitter->rtEnter(&record), 2);
    EXPECT_EQ(splitter->right->highlight, 6);
    EXPECT_EQ(splitter->left->highlight, 6);
    EXPECT_EQ(splitter->rtLeave(&record), 2);
    EXPECT_EQ(splitter->left->highlight, 5);
}

}  // namespace
