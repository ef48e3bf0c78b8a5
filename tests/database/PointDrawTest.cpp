/*
 * Checks what a point draws and how it finds its owner and its place on it. The drawing tests send
 * a point to a recording canvas and compare the calls, with positions worked out from the point's
 * own coordinates. The relinking tests save a point, alter the owner in the text and load it
 * again, or drag the stem handle and refresh. A point is drawn together with its stem, so its
 * owner's anchor matters in both halves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "DiagramKinds.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "TestSupport.h"
#include "workspace/WorkspaceState.h"

namespace {

using Args = std::vector<int>;

TEST(PointDraw, CircleLettersAndLabelOfEachKind)
{
    struct Case {
        int kind;
        int exitMode;
        int fill;
        std::vector<std::string> texts;
    };
    // The fill and the second letter follow the exit mode of an exit point; an entry point shows
    // its Start trigger instead.
    const Case cases[] = {
        {kEntryPoint, 0, 0x00FF00, {"i", "Start"}},
        {kExitPoint, 1, 0x51A8FF, {"c", "d"}},
        {kExitPoint, 2, 0x0000FF, {"c", "x"}},
        {kExitPoint, 3, 0xFF00FF, {"c", "s"}},
    };
    for (const Case& c : cases) {
        TestState owner(100, 100, "Move");
        PointRep point(90, 40, c.kind, &owner);
        point.exitMode = c.exitMode;
        CanvasRecorder canvas;
        point.drawScaled(&canvas, 1.0f);
        ASSERT_EQ(canvas.callsOf("ellipse").size(), 1u);
        // The circle has a radius of 5 around the point at (90, 40); the kind letter stands at 90
        // - 15 and 40 - 9.
        EXPECT_EQ(canvas.callsOf("ellipse")[0].args, (Args{85, 35, 95, 45}));
        EXPECT_EQ(canvas.callsOf("ellipse")[0].state.brushColor, c.fill) << c.exitMode;
        EXPECT_EQ(canvas.texts(), c.texts) << c.exitMode;
        EXPECT_EQ(canvas.callsOf("textOut")[0].args, (Args{75, 31}));
        CanvasPoint anchor;
        owner.anchorPoint(point.ownerAnchor, &anchor);
        // The stem ends at the owner's anchor, which is asked from the owner here so that the test
        // does not depend on the size of its box.
        EXPECT_EQ(canvas.callsOf("lineTo")[0].args, (Args{anchor.x, anchor.y}));
        EXPECT_EQ(canvas.callsOf("lineTo")[0].state.penColor, 0);
    }
}

TEST(PointDraw, NamesOnTheirLinesAndADisabledPoint)
{
    TestState owner(100, 100, "Move");
    PointRep point(90, 40, kEntryPoint, &owner);
    // The start trigger a new entry point has is switched off, so that the event names are drawn
    // in its place.
    point.timeKind = 0;
    point.reactionKind = TriggerRep::kOnEvent;
    point.setReactNames("go,run");
    CanvasRecorder canvas;
    point.drawScaled(&canvas, 1.0f);
    const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "go");
    EXPECT_EQ(texts[1].args, (Args{99, 24}));
    EXPECT_EQ(texts[2].text, "run");
    EXPECT_EQ(texts[2].args, (Args{99, 39}));

    point.setReactNames("go");
    canvas.clear();
    point.drawScaled(&canvas, 1.0f);
    EXPECT_EQ(canvas.callsOf("textOut")[1].args, (Args{99, 31}));

    // Disabled wins over highlighted: the stem is grey, the letter struck out, and the highlight
    // count stays at 4 because it was not shown.
    point.disabled = 1;
    point.highlight = 4;
    canvas.clear();
    point.drawScaled(&canvas, 1.0f);
    EXPECT_EQ(canvas.callsOf("lineTo")[0].state.penColor, 0x808080);
    EXPECT_EQ(canvas.callsOf("textOut")[0].state.fontStyle, FontStrikeOut);
    EXPECT_EQ(point.highlight, 4);

    point.disabled = 0;
    canvas.clear();
    // Below zoom one no text is drawn, but the highlight is, and each drawing that shows it uses
    // up one count, here from 4 to 3.
    point.drawScaled(&canvas, 0.5f);
    EXPECT_TRUE(canvas.texts().empty());
    EXPECT_EQ(point.highlight, 3);
    EXPECT_EQ(canvas.callsOf("lineTo")[0].state.penColor, 0x0080FF);
}

TEST(PointRelink, AfterALoadTheOwnerIsFoundByNameAndType)
{
    IdCounter ids;
    LogkRep logic("L1");
    BaseObj* task = logic.newItem(5, 100, 100, "Move");
    PointRep point(90, 40, kEntryPoint, task);
    const std::string bytes = written([&](FILE* f) { point.save(f); });
    struct Case {
        std::string from, to;
        BaseObj* owner;
    };
    // The first row leaves the record as saved; the others change only the owner's name or only
    // its type, and either is enough for the owner not to be found.
    const Case cases[] = {{"Move\n5\n", "Move\n5\n", task}, {"Move\n5\n", "Lost\n5\n", nullptr},
                          {"Move\n5\n", "Move\n70\n", nullptr}};
    for (const Case& c : cases) {
        std::string record = bytes;
        record.replace(record.find(c.from), c.from.size(), c.to);
        FileOf file(record);
        PointRep read(0, 0, kEntryPoint, task);
        ASSERT_EQ(read.load(file, kFormatVersion), 1);
        // The logic has to be set before resetModified, which searches it for the pending owner.
        // The pending type ends at -1 whether or not one was found.
        read.setOwnerLogic(&logic);
        read.resetModified();
        EXPECT_EQ(read.pointOwner, c.owner) << c.to;
        EXPECT_EQ(read.pendingType, -1);
        if (!c.owner) {
            // A point whose owner was not found writes NULL as the owner's name.
            EXPECT_EQ(written([&](FILE* f) { read.save(f); }).substr(0, 5), "NULL\n");
        }
    }
}

TEST(PointRelink, TheStemHandleReanchorsOnTheOwner)
{
    TestState owner(100, 100, "Move");
    PointRep point(90, 40, kEntryPoint, &owner);
    point.hitPart = PointRep::kStemHandle;
    point.handlePoint = {140, 121};  // the bottom-right corner of the box
    EXPECT_EQ(point.refresh(), 1);
    EXPECT_EQ(point.ownerAnchor, 5);
    EXPECT_EQ(point.hitPart, -1);
    point.hitPart = PointRep::kStemHandle;
    // Far from the owner there is no anchor to take, so the last one, 5, is kept.
    point.handlePoint = {400, 400};
    point.refresh();
    EXPECT_EQ(point.ownerAnchor, 5);
}

}  // namespace
