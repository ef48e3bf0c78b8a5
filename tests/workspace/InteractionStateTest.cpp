/*
 * Checks the bookkeeping at the start of a mouse press and the coordinate helpers around it.
 * pressPrologue records button and pane, clears flags of the previous action and turns the pane
 * position into map or diagram coordinates. The global names used elsewhere are the fields of one
 * shared state, so writing to either is seen in both.
 */
#include <gtest/gtest.h>

#include "database/MainHooks.h"
#include "model/behaviour/TaskRep.h"
#include "launch/DiagramOffset.h"
#include "workspace/InteractionState.h"

namespace {

class PressPrologueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fills each field the press is expected to clear, so that a zero or null afterwards is
        // the work of pressPrologue.
        state.toolIndicator = state.envNodeKind = state.dragStarted = 1;
        state.envTreeFocused = state.repTreeFocused = 1;
        state.currentAttachment = &picked;
        state.currentBehaviour = &behaviour;
    }

    InteractionState state;
    TaskRep picked{0, 0, "Move"};
    TaskRep behaviour{0, 0, "Patrol"};
};

TEST_F(PressPrologueTest, ButtonAndClearedFlags)
{
    // Only the right button keeps the current attachment and behaviour; the flags are cleared for
    // all three buttons.
    const struct {
        int button, mouseButton;
        bool keepsCurrent;
    } cases[] = {{InteractionState::kLeftButton, 1, false}, {InteractionState::kRightButton, 2, true}, {2, 3, false}};
    for (const auto& c : cases) {
        // The press of the row before cleared the fields, so they are filled again for each row.
        SetUp();
        state.pressPrologue(c.button, InteractionState::kDiagramPane, 5, 5, 100);
        EXPECT_EQ(state.mouseButton, c.mouseButton);
        EXPECT_EQ(state.currentAttachment != nullptr, c.keepsCurrent) << c.button;
        EXPECT_EQ(state.currentBehaviour != nullptr, c.keepsCurrent) << c.button;
        EXPECT_EQ(state.toolIndicator, 0);
        EXPECT_EQ(state.envNodeKind, 0);
        EXPECT_EQ(state.dragStarted, 0);
        EXPECT_EQ(state.envTreeFocused, 0);
        EXPECT_EQ(state.repTreeFocused, 0);
    }
}

TEST_F(PressPrologueTest, MapPressCountsYFromTheBottom)
{
    state.pressPrologue(InteractionState::kLeftButton, InteractionState::kMapPane, 100, 50, 600);
    EXPECT_EQ(state.mousePane, InteractionState::kMapPane);
    EXPECT_FLOAT_EQ(state.mousePos.x, 100.0f);
    // Map y runs upwards: with a pane height of 600, a press at 50 from the top becomes 600 - 50 =
    // 550.
    EXPECT_FLOAT_EQ(state.mousePos.y, 550.0f);
    EXPECT_EQ(state.pressPoint.x, 100);
    EXPECT_EQ(state.pressPoint.y, 550);
}

TEST_F(PressPrologueTest, DiagramPressSubtractsTheTruncatedOffset)
{
    // Origin and pan are added first and then cut towards zero. In the second row -3.7 + 2.0 =
    // -1.7 gives -1 and x = 100 + 1 = 101; 10.2 - 0.5 = 9.7 gives 9 and y = 50 - 9 = 41. Cutting
    // each part alone would give 40.
    const struct {
        float originX, originY, panX, panY;
        float x, y;
    } cases[] = {{-3.7f, 10.2f, 0.0f, 0.0f, 103.0f, 40.0f}, {-3.7f, 10.2f, 2.0f, -0.5f, 101.0f, 41.0f}};
    for (const auto& c : cases) {
        state.diagOriginX = c.originX;
        state.diagOriginY = c.originY;
        state.pendingPanX = c.panX;
        state.pendingPanY = c.panY;
        state.pressPrologue(InteractionState::kLeftButton, InteractionState::kDiagramPane, 100, 50, 600);
        EXPECT_EQ(state.mousePane, InteractionState::kDiagramPane);
        EXPECT_FLOAT_EQ(state.mousePos.x, c.x) << c.panX;
        EXPECT_FLOAT_EQ(state.mousePos.y, c.y) << c.panX;
        EXPECT_EQ(state.pressPoint.x, int(c.x));
        EXPECT_EQ(state.pressPoint.y, int(c.y));
    }
}

TEST(InteractionStateTest, TheGlobalNamesAreTheFieldsOfTheOneState)
{
    TaskRep picked(0, 0, "Move");
    currentAttachment = &picked;
    EXPECT_EQ(workspace.currentAttachment, &picked);
    currentAttachment = nullptr;

    setDiagOffset(12.7, -3.2);
    workspace.pendingPanX = 1.5f;
    // The getters include the pending pan: 12.7 + 1.5 = 14.2 gives 14, and -3.2 is cut to -3, not
    // rounded down to -4.
    EXPECT_EQ(getDiagOffsetX(), 14);
    EXPECT_EQ(getDiagOffsetY(), -3);
    // The state is shared by the whole program, so pan and offset go back to zero for later tests.
    workspace.pendingPanX = 0.0f;
    setDiagOffset(0, 0);
}

} // namespace

TEST(NormalizeRectTest, PutsTheCornersInOrder)
{
    // The two axes are ordered independently: the second row swaps only 3 and 1, the third only 4
    // and 2. Equal corners stay as they are.
    const struct {
        PaneRect in;
        PaneRect out;
    } rows[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}},
        {{3, 2, 1, 4}, {1, 2, 3, 4}},
        {{1, 4, 3, 2}, {1, 2, 3, 4}},
        {{3, 4, 1, 2}, {1, 2, 3, 4}},
        {{-5, 7, -5, 7}, {-5, 7, -5, 7}},
    };
    for (const auto& row : rows) {
        PaneRect rect = row.in;
        normalizeRect(rect);
        EXPECT_EQ(rect.x0, row.out.x0);
        EXPECT_EQ(rect.y0, row.out.y0);
        EXPECT_EQ(rect.x1, row.out.x1);
        EXPECT_EQ(rect.y1, row.out.y1);
    }
}
