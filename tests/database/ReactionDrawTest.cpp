/*
 * Checks how a reaction draws its circle, stem and label, and when it can be hit with the pointer.
 * Each test takes a reaction from one helper, changes what the case is about, draws it on a
 * recording canvas and compares coordinates and colours. Orientation decides the side of the stem,
 * scope and selection the colours, and zoom whether anything besides the stem is drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "model/behaviour/ReactRep.h"

namespace {

using Args = std::vector<int>;

// The type is set before the name, since the label's letter depends on it and an empty name would
// reset it to none.
ReactRep alarm(int x, int y)
{
    ReactRep reaction;
    reaction.type = ReactRep::kEventReaction;
    reaction.setName("alarm,stop");
    reaction.x = x;
    reaction.y = y;
    return reaction;
}

TEST(ReactionDraw, StemCircleAndLabelAboveOrBelow)
{
    struct Case {
        int orientation;
        Args stemEnd;
        Args label;
    };
    // The stem runs 13 pixels to the right and 13 up or down: from (100, 200) to (113, 187) for
    // orientation 1 and to (113, 213) for 0. The label starts 13 above the upper end, at 174, or 3
    // above the lower one, at 210. The -3 is drawn like 0.
    const Case cases[] = {
        {1, {113, 187}, {113, 174}},
        {0, {113, 213}, {113, 210}},
        {-3, {113, 213}, {113, 210}},
    };
    for (const Case& c : cases) {
        ReactRep reaction = alarm(100, 200);
        reaction.orientation = c.orientation;
        CanvasRecorder canvas;
        reaction.draw(&canvas, 1);
        ASSERT_EQ(canvas.callsOf("lineTo").size(), 1u);
        EXPECT_EQ(canvas.callsOf("moveTo")[0].args, (Args{100, 200}));
        EXPECT_EQ(canvas.callsOf("lineTo")[0].args, c.stemEnd) << c.orientation;
        EXPECT_EQ(canvas.callsOf("lineTo")[0].state.penColor, 0);
        ASSERT_EQ(canvas.callsOf("ellipse").size(), 1u);
        // The circle has a radius of 4 around the reaction's position.
        EXPECT_EQ(canvas.callsOf("ellipse")[0].args, (Args{96, 196, 104, 204}));
        EXPECT_EQ(canvas.callsOf("ellipse")[0].state.brushColor, 0xEDF000);
        ASSERT_EQ(canvas.callsOf("textOut").size(), 1u);
        const CanvasRecorder::Call label = canvas.callsOf("textOut")[0];
        EXPECT_EQ(label.text, "e(alarm,stop)");
        EXPECT_EQ(label.args, c.label) << c.orientation;
        EXPECT_EQ(label.state.brushColor, 0xEEEEEE);
    }
}

TEST(ReactionDraw, ColoursOfSelectionAndErrors)
{
    struct Case {
        int selected;
        int scope;
        int pen;
        int circle;
    };
    // Scope 0 is an error and turns pen and circle to the error colour. Selection takes over the
    // pen and the text but not the circle, so a selected reaction still shows its error.
    const Case cases[] = {
        {0, 6, 0x000000, 0xEDF000},
        {0, 0, 0x0000FF, 0x0000FF},
        {1, 6, 0xFF0000, 0xEDF000},
        {1, 0, 0xFF0000, 0x0000FF},
    };
    for (const Case& c : cases) {
        ReactRep reaction = alarm(50, 50);
        reaction.scope = c.scope;
        reaction.selected = static_cast<int16_t>(c.selected);
        CanvasRecorder canvas;
        reaction.draw(&canvas, 1);
        EXPECT_EQ(canvas.callsOf("lineTo")[0].state.penColor, c.pen) << c.selected << c.scope;
        EXPECT_EQ(canvas.callsOf("ellipse")[0].state.brushColor, c.circle) << c.selected << c.scope;
        EXPECT_EQ(canvas.callsOf("textOut")[0].state.fontColor, c.pen);
    }
}

TEST(ReactionDraw, BelowZoomOneOnlyTheStemRoundedToPixels)
{
    ReactRep reaction = alarm(101, 201);
    CanvasRecorder canvas;
    reaction.drawScaled(&canvas, 0.5f);
    ASSERT_EQ(canvas.calls().size(), 2u);
    EXPECT_EQ(canvas.calls()[0].op, "moveTo");
    // Halves round up: 101 and 201 at zoom 0.5 give 50.5 and 100.5, drawn as 51 and 101. The
    // stem's end is scaled from (114, 188) to exactly (57, 94).
    EXPECT_EQ(canvas.calls()[0].args, (Args{51, 101}));
    EXPECT_EQ(canvas.calls()[1].args, (Args{57, 94}));
    EXPECT_FLOAT_EQ(reaction.scale, 0.5f);
    // The hit test uses the scale remembered from the last drawing, so the position is given in
    // zoomed pixels, and one pixel beside the centre still hits.
    EXPECT_EQ(reaction.pointedBy(50, 100, 0), &reaction);
}

TEST(ReactionDraw, ANoneReactionDrawsNoLabelAndIsNeverHit)
{
    ReactRep reaction = alarm(100, 200);
    reaction.setName("");
    ASSERT_EQ(reaction.type, 0);
    CanvasRecorder canvas;
    reaction.draw(&canvas, 1);
    EXPECT_TRUE(canvas.callsOf("textOut").empty());
    // The position is the exact centre of the reaction, so the miss comes from its type and not
    // from the distance.
    EXPECT_EQ(reaction.pointedBy(100, 200, 0), nullptr);

    ReactRep fact = alarm(0, 30);
    // Only the type is changed; the label keeps its names and swaps the letter e for f.
    fact.type = ReactRep::kFactReaction;
    canvas.clear();
    fact.draw(&canvas, 1);
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"f(alarm,stop)"}));
}

}  // namespace
