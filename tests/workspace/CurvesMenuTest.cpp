// The right-click menu of a shown graph: the graph level, and inside an open curve family its
// browsing, point and point-plotting states; and what its own items do.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "database/CutPaste.h"
#include "database/MainHooksRecorder.h"
#include "model/entities/ChartRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/GraphRep.h"
#include "workspace/PopupDiag.h"
#include "workspace/WorkspaceState.h"
#include "../database/DiagramKinds.h"

namespace {

using Lines = std::vector<std::string>;

// A main window that records the graph commands and answers the value dialog.
class GraphCommands : public MainHooksRecorder {
public:
    // Holds the calls overridden in this class, in order. Going up is left to the base class and
    // is found in its calls list.
    Lines commands;
    const char* valueAnswer = nullptr;  // null cancels
    Lines valueQuestions;               // "<prompt>|<caption>|<proposed>"

    static std::string at(int x, int y) { return " " + std::to_string(x) + " " + std::to_string(y); }
    int newCurves(int x, int y, const char*) override { return record("newCurves" + at(x, y)); }
    int newChart(int x, int y, const char*) override { return record("newChart" + at(x, y)); }
    // Notes the button state at the moment of the call, so a test can see that the flag was
    // changed before the window was told. A button not yet in the map reads as up.
    void sel_pplot() override { record(std::string("sel_pplot ") + (down["sl_pplot"] ? "down" : "up")); }
    void setDiagramCursor(int shape) override { record("cursor " + std::to_string(shape)); }
    // The text carries the proposal in and the answer out. The proposal is recorded before it is
    // overwritten, and a cancel returns false and leaves the text alone.
    bool askValue(const char* prompt, const char* caption, std::string& text) override
    {
        valueQuestions.push_back(std::string(prompt) + "|" + caption + "|" + text);
        if (!valueAnswer)
            return false;
        text = valueAnswer;
        return true;
    }
    // A null curve means that the dialog is for the family as a whole.
    void openCurvesDialog(CurvesRep& family, PlotRep* curve) override
    {
        record("openCurvesDialog " + std::string(family.name) + (curve ? " on a curve" : ""));
    }
    bool startupShown = false;
    bool isStartupFormShown(const char*) override { return startupShown; }

private:
    int record(const std::string& line)
    {
        commands.push_back(line);
        return 1;
    }
};

// The members are public because the case table below uses lambdas that take a CurvesMenuTest
// reference; a derived test class may not reach protected members through a reference to its base.
class CurvesMenuTest : public ::testing::Test {
public:
    CurvesMenuTest()
    {
        wording().load(stagedPath("/Data/Resource/english.xml").c_str());
        // The cast is valid because the item is requested with the type of CurvesRep. The pointer
        // refers into the graph, which must outlive its use.
        family = static_cast<CurvesRep*>(graph.newItem(CurvesRep::kType, 20, 30, "Lift"));
        // Selection decides which menu appears, so every test starts with nothing selected.
        graph.unselect();
        workspace.currentGraph = &graph;
        workspace.mousePos = {120.0, 80.0};
        diagPaneWidth = 800;
        diagPaneHeight = 600;
        startingUp = 0;
    }
    // This body runs while the graph member still exists, so the shared pointers to the graph and
    // its family are dropped before their targets go.
    ~CurvesMenuTest() override
    {
        popup.clear();
        cutPaste.clear();
        workspace.currentGraph = nullptr;
        workspace.currentTool = 0;
        currentAttachment = nullptr;
        startingUp = startedUp_;
        wording().clear();
    }

    // Lists the top level alone; children of an item would not show up.
    static void list(const std::vector<std::unique_ptr<PopupItem>>& items, Lines& lines)
    {
        for (const auto& item : items)
            lines.push_back(item->caption + "|" + std::to_string(item->tag) + "|" + std::to_string(item->image));
    }
    Lines shown() const
    {
        Lines lines;
        list(popup.items(), lines);
        return lines;
    }
    void pick(int tag) const
    {
        const PopupItem* item = popup.findItem(tag);
        ASSERT_NE(item, nullptr) << tag;
        popup.click(popup.build(), item);
    }
    // An open family with a curve of two points, unselected.
    PlotRep* openWithCurve(float z)
    {
        // The curve is looked up again by its z after being created. The returned pointer holds
        // until the family's curves are cleared.
        family->open = 1;
        family->newCurve(z);
        PlotRep* curve = family->findCurve(z);
        // Each point gives its graph values first and then its place in the pane: 50, 50 lies at
        // 410, 290. A higher value has a smaller sy, as 0 lies at 560.
        curve->points = {{0.0f, 0.0f, 20, 560, 0}, {50.0f, 50.0f, 410, 290, 0}};
        family->unselect();
        return curve;
    }

    int startedUp_ = startingUp;
    IdCounter ids;
    GraphCommands main;
    MessageRecorder messages;
    GraphRep graph{"Flight"};
    CurvesRep* family = nullptr;
    PopupDiag& popup = popupDiag();
};

TEST_F(CurvesMenuTest, TheMenuFollowsTheStateOfTheGraphAndItsOpenFamily)
{
    const Lines browsing{"Edit Curves...|1006|122", "-|-1|-1"};
    struct Case {
        const char* state;
        std::function<void(CurvesMenuTest&)> set;
        Lines items;
    };
    const Case cases[] = {
        {"the graph level", [](CurvesMenuTest&) {},
         {"Add Curves|0|42", "Add Chart|5|101", "Select All|1023|154"}},
        {"the graph level with a chart in the clipboard",
         [](CurvesMenuTest& t) { cutPaste.add(t.graph.newItem(ChartRep::kType, 300, 30, "Speeds")); },
         {"Paste|1002|31", "Add Curves|0|42", "Add Chart|5|101", "Select All|1023|154"}},
        {"point plotting",
         [](CurvesMenuTest& t) {
             // A point is selected as well, so the expected single Done item shows that plotting
             // takes precedence over the menu of a selected point.
             t.openWithCurve(1.0f)->points[0].selected = 1;
             t.main.down["sl_pplot"] = true;
         },
         {"Done|2|43"}},
        {"a selected point", [](CurvesMenuTest& t) { t.openWithCurve(1.0f)->points[1].selected = 1; },
         {"Delete!|1005|1"}},
        {"a selected curve", [](CurvesMenuTest& t) { t.openWithCurve(1.0f)->selected = 1; },
         {"Properties...|4|-1", "-|-1|-1", "Add Points|1|43", "Move|3|-1", "Duplicate|1003|-1", "-|-1|-1",
          "Delete!|1005|1"}},
        {"a Single family", [](CurvesMenuTest& t) { t.openWithCurve(1.0f); },
         {"Edit Curves...|1006|122", "-|-1|-1", "Add Points|1|43", "-|-1|-1", "Up|1007|8"}},
        {"a Multiple family",
         [](CurvesMenuTest& t) {
             // Only the constraint differs from the case before, and it alone turns Add Points
             // into Add Single Curve.
             t.openWithCurve(1.0f);
             t.family->constraintType = CurvesRep::kMultiple;
         },
         {"Edit Curves...|1006|122", "-|-1|-1", "Add Single Curve|6|42", "-|-1|-1", "Up|1007|8"}},
    };
    for (const Case& c : cases) {
        // All cases share one family, so each pass closes and empties it and resets buttons and
        // clipboard before its own setup. A closed family means the graph level.
        family->open = 0;
        family->curves.clear();
        family->constraintType = CurvesRep::kSingle;
        main.down.clear();
        cutPaste.clear();
        c.set(*this);
        popup.showDiagramPopup(nullptr);
        EXPECT_EQ(shown(), c.items) << c.state;
    }
    // A right click on the open family itself gives the same menu.
    popup.showDiagramPopup(family);
    // Uses the state left by the last case, an open Multiple family, so index 2 holds the item
    // after the edit entry and the separator.
    EXPECT_EQ(shown()[2], "Add Single Curve|6|42");
}

TEST_F(CurvesMenuTest, TheGraphLevelAddsAtThePointerAndThePlottingItemsSwitchTheMode)
{
    popup.showDiagramPopup(nullptr);
    pick(0);
    popup.showDiagramPopup(nullptr);
    pick(5);
    PlotRep* curve = openWithCurve(1.0f);
    // Add Points is offered here on the menu of the selected curve. Picking it sets the plotting
    // button, so the next menu consists of Done, tag 2.
    curve->selected = 1;
    popup.showDiagramPopup(nullptr);
    pick(1);
    popup.showDiagramPopup(nullptr);
    pick(2);
    // Starting and ending plotting each call the window first and then change the cursor, to 2 and
    // back to 0.
    EXPECT_EQ(main.commands, (Lines{"newCurves 120 80", "newChart 120 80", "sel_pplot down", "cursor 2",
                                    "sel_pplot up", "cursor 0"}));
    EXPECT_EQ(curve->selected, 0);

    // Starting to plot took the selection away, and Move needs a selected curve.
    curve->selected = 1;
    popup.showDiagramPopup(nullptr);
    pick(3);
    EXPECT_EQ(workspace.currentTool, 62);
}

TEST_F(CurvesMenuTest, TheDialogItemsMakeTheFamilyCurrentAndOpenItsDialog)
{
    PlotRep* curve = openWithCurve(1.0f);
    curve->selected = 1;
    popup.showDiagramPopup(nullptr);
    pick(4);
    EXPECT_EQ(currentAttachment, family);
    main.startupShown = true;
    popup.showDiagramPopup(nullptr);
    pick(4);
    curve->selected = 0;
    popup.showDiagramPopup(nullptr);
    pick(1006);
    popup.showDiagramPopup(nullptr);
    pick(1007);
    // Three dialog items were picked but two dialogs are recorded: one on the curve, before the
    // startup form was shown, and one for the family while it was.
    EXPECT_EQ(main.commands, (Lines{"openCurvesDialog Lift on a curve", "openCurvesDialog Lift"}));
    EXPECT_EQ(main.calls, (Lines{"sl_grpupClick"}));
}

TEST_F(CurvesMenuTest, AddingASingleCurveProposesTheNextZAndRefusesATakenOne)
{
    struct Case {
        std::vector<float> zs;
        const char* answer;
        const char* proposed;
        std::vector<float> after;
        bool plotting;
    };
    // With a step of 5 an empty family proposes 0, and one with a curve at 10 proposes 10 + 5 =
    // 15. The answer "10.0" is refused because it is compared as a number and not as text.
    const Case cases[] = {
        {{}, "0", "0.000000", {0.0f}, true},
        {{10.0f}, "15", "15.000000", {10.0f, 15.0f}, true},
        {{10.0f}, "10.0", "15.000000", {10.0f}, false},
        {{10.0f}, nullptr, "15.000000", {10.0f}, false},
    };
    for (const Case& c : cases) {
        family->curves.clear();
        family->open = 1;
        // The item for a single curve exists in the menu of a Multiple family.
        family->constraintType = CurvesRep::kMultiple;
        family->zAxis.step = 5.0f;
        for (float z : c.zs)
            family->newCurve(z);
        // A selected curve would bring up its own menu, which has no item 6.
        family->unselect();
        main.down.clear();
        main.valueQuestions.clear();
        messages.messages.clear();
        main.valueAnswer = c.answer;
        popup.showDiagramPopup(nullptr);
        pick(6);
        EXPECT_EQ(main.valueQuestions, (Lines{std::string("Z Value:|Curves|") + c.proposed})) << c.proposed;
        std::vector<float> zs;
        for (const auto& curve : family->curves)
            zs.push_back(curve->z);
        EXPECT_EQ(zs, c.after) << (c.answer ? c.answer : "cancelled");
        EXPECT_EQ(main.down["sl_pplot"], c.plotting) << (c.answer ? c.answer : "cancelled");
        // An answer that leaves the number of curves unchanged was refused: "10.0" keeps 1 of 1,
        // while "15" goes from 1 to 2. A cancel has no answer and must not warn.
        const bool taken = c.answer && c.after.size() == c.zs.size();
        EXPECT_EQ(messages.shown("warning"), taken ? Lines{"Curves|This Z value is already defined!"} : Lines{});
    }
}

TEST_F(CurvesMenuTest, DuplicatingACurveAppendsAShiftedSelectedCopyOfTheSameZ)
{
    PlotRep* curve = openWithCurve(3.0f);
    curve->colour = 0x123456;
    curve->selected = 1;
    popup.showDiagramPopup(nullptr);
    pick(1003);
    ASSERT_EQ(family->curves.size(), 2u);
    // The copy is appended, so the original stays at index 0.
    const PlotRep& copy = *family->curves[1];
    EXPECT_EQ(copy.z, 3.0f);
    EXPECT_EQ(copy.colour, 0x123456);
    EXPECT_EQ(copy.owner, family);
    EXPECT_EQ(copy.selected, 1);
    EXPECT_EQ(curve->selected, 0);
    ASSERT_EQ(copy.points.size(), 2u);
    // The copy is moved by 10 to the right and 10 up in the pane: 410 becomes 420 and 290 becomes
    // 280. Its graph value has to change along with it.
    EXPECT_EQ(copy.points[1].sx, 420);
    EXPECT_EQ(copy.points[1].sy, 280);
    EXPECT_NE(copy.points[1].x, curve->points[1].x);
    EXPECT_EQ(curve->points[1].sx, 410);
    // With two curves the family ends as Multiple, although both share the same z.
    EXPECT_EQ(family->constraintType, CurvesRep::kMultiple);
    EXPECT_EQ(main.repaints, 1);

    // A null source is allowed and yields a copy without points.
    EXPECT_EQ(PopupDiag::newPlotCopy(nullptr)->points.size(), 0u);
}

}  // namespace
