/*
 * Checks curve families, charts, graphs and the list of graphs by calling their edits directly and
 * reading back values, names, messages and drawing. Pixel expectations rest on the 800 by 600 pane
 * the fixture sets before a test, so a case that changes the pane must set it back for what
 * follows. Drawing goes to a CanvasRecorder, and the small helpers here reduce curves and recorded
 * calls to values that compare in one line.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "GraphFixture.h"
#include "core/CanvasRecorder.h"
#include "tests/database/DataFolder.h"

namespace {

std::vector<float> zOf(const CurvesRep& family)
{
    std::vector<float> values;
    for (const auto& curve : family.curves)
        values.push_back(curve->z);
    return values;
}

std::vector<int> sxOf(const PlotRep& curve)
{
    std::vector<int> values;
    for (const PDot& dot : curve.points)
        values.push_back(dot.sx);
    return values;
}

bool wrote(const CanvasRecorder& canvas, const std::string& text, int x, int y)
{
    for (const CanvasRecorder::Call& call : canvas.callsOf("textOut"))
        if (call.text == text && call.args == std::vector<int>{x, y})
            return true;
    return false;
}

// Finds the first textOut of exactly this text, wherever it stands, or null. The result points to
// one static copy, which the next successful search overwrites, so read it before searching again.
const CanvasRecorder::Call* textCall(const CanvasRecorder& canvas, const std::string& text)
{
    static CanvasRecorder::Call found;
    for (const CanvasRecorder::Call& call : canvas.callsOf("textOut"))
        if (call.text == text) {
            found = call;
            return &found;
        }
    return nullptr;
}

}  // namespace

TEST_F(GraphTest, CurveEditsOfTheOpenPlot)
{
    struct Case {
        const char* what;
        int constraint;
        std::vector<float> zs;        // curves made first
        bool unselect;                // then no curve selected
        std::vector<int> clicks;      // x of each addCurvePoint at y 300
        std::vector<size_t> points;   // points per curve after
    };
    // A new curve stays selected, so in the last row both clicks go to Z 2, the curve made last,
    // at index 1. With none selected, the constraint decides whether the first curve takes the
    // point or the click is dropped.
    const Case cases[] = {
        {"no curve: the curve of Z 0", CurvesRep::kSingle, {}, false, {100}, {1}},
        {"Single, none selected: the first curve", CurvesRep::kSingle, {1, 2}, true, {100}, {1, 0}},
        {"Multiple, none selected: nothing", CurvesRep::kMultiple, {1, 2}, true, {100}, {0, 0}},
        {"the selected curve", CurvesRep::kMultiple, {1, 2}, false, {100, 200}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurvesRep family(0, 0, "Lift");
        family.constraintType = c.constraint;
        for (float z : c.zs)
            family.newCurve(z);
        if (c.unselect)
            family.unselectCurves();
        for (int x : c.clicks)
            family.addCurvePoint(x, 300);
        ASSERT_EQ(family.curves.size(), c.points.size());
        if (c.zs.empty()) {
            EXPECT_EQ(family.curves[0]->z, 0.0f);
        }
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_EQ(family.curves[i]->points.size(), c.points[i]);
    }
}

TEST_F(GraphTest, PointsSortByPlaceAndClampToThePlotArea)
{
    CurvesRep family(0, 0, "Lift");
    family.addCurvePoint(400, 290);
    family.addCurvePoint(500, 300);
    family.addCurvePoint(100, 200);
    PlotRep& curve = *family.curves[0];
    // The point added last stays selected although sorting moved it from the end to the front.
    EXPECT_EQ(sxOf(curve), (std::vector<int>{100, 400, 500}));
    EXPECT_EQ(curve.points[0].selected, 1);
    EXPECT_EQ(curve.points[1].selected + curve.points[2].selected, 0);
    // Values from the place: 800 by 600 pane, axes 0 to 100.
    EXPECT_NEAR(curve.points[1].x, 50.0f, 1e-4);
    // The plot area runs from 20 to 780 across and from 560 up to 20, so (400 - 20) / 760 and (560
    // - 290) / 540 both give half an axis.
    EXPECT_NEAR(curve.points[1].y, 50.0f, 1e-4);

    // Drags the selected point, so far at 100, to the corner (780, 20). It now lies right of 500
    // and is sorted to the end, where back() finds it.
    family.moveOrAddPoint(2000, 10);
    const PDot& dragged = curve.points.back();
    EXPECT_EQ(dragged.sx, 780);
    EXPECT_EQ(dragged.sy, 20);
    EXPECT_EQ(dragged.x, 100.0f);
    EXPECT_EQ(dragged.y, 100.0f);
}

TEST_F(GraphTest, CurvesSortByZAndDeleteSelectionTakesThePointThenTheCurve)
{
    CurvesRep family(0, 0, "Lift");
    for (float z : {3.0f, 1.0f, 2.0f})
        ASSERT_EQ(family.newCurve(z), 1);
    EXPECT_EQ(family.newCurve(1.0f), 0);
    EXPECT_EQ(family.relink(), 1);
    EXPECT_EQ(zOf(family), (std::vector<float>{1, 2, 3}));

    family.constraintType = CurvesRep::kMultiple;
    family.findCurve(2.0f)->selected = 1;
    family.addCurvePoint(100, 300);
    family.addCurvePoint(300, 300);
    // The first call takes the selected point, added last, and answers 0. The second finds no
    // selected point and removes the curve with the point it still has, answering 1. The third
    // finds nothing selected.
    EXPECT_EQ(family.deleteSelection(), 0);
    EXPECT_EQ(family.findCurve(2.0f)->points.size(), 1u);
    EXPECT_EQ(family.deleteSelection(), 1);
    EXPECT_EQ(zOf(family), (std::vector<float>{1, 3}));
    EXPECT_EQ(family.deleteSelection(), 0);
    EXPECT_EQ(zOf(family), (std::vector<float>{1, 3}));
}

TEST_F(GraphTest, AFamilyReportsEmptyAndShortCurvesWithItsGraph)
{
    GraphRep graph("Flight");
    auto* family = static_cast<CurvesRep*>(graph.newItem(CurvesRep::kType, 0, 0, "Lift"));
    // A family without curves counts as empty, one point is too few and two are enough. The graph
    // hands on its item's message unchanged.
    EXPECT_STREQ(family->checkErrors(), "Curve Lift of Flight is empty!");
    family->addCurvePoint(100, 100);
    EXPECT_STREQ(family->checkErrors(), "Curve Lift of Flight has not enough entries!");
    EXPECT_STREQ(graph.checkErrors(), "Curve Lift of Flight has not enough entries!");
    family->addCurvePoint(200, 100);
    EXPECT_EQ(family->checkErrors(), nullptr);
}

TEST_F(GraphTest, DegenerateAxesAndTinyPanesMapAndDrawNoPoint)
{
    struct Case {
        const char* what;
        float xmin, xmax, ystep;
        int width, height;
    };
    // Equal or infinite axis ends give nothing to scale by, and margins of 20 pixels on both sides
    // leave a 40 pixel pane no width. The point then gets the values 0 and 0, and the title is
    // drawn alone.
    const Case cases[] = {
        {"no x extent", 5, 5, 10, 800, 600},
        {"not finite", 0, INFINITY, 10, 800, 600},
        {"pane too small", 0, 100, 10, 40, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        diagPaneWidth = c.width;
        diagPaneHeight = c.height;
        CurvesRep family(0, 0, "Lift");
        family.xAxis.min = c.xmin;
        family.xAxis.max = c.xmax;
        family.addCurvePoint(100, 100);
        family.open = 1;
        CanvasRecorder canvas;
        family.draw(&canvas, 1);
        EXPECT_TRUE(canvas.callsOf("lineTo").empty());
        EXPECT_EQ(canvas.texts(), std::vector<std::string>{"Curves: Lift"});
        const PDot& dot = family.curves[0]->points[0];
        EXPECT_EQ(dot.x, 0.0f);
        EXPECT_EQ(dot.y, 0.0f);
    }
    // A grid step of 0 or below draws the axes but no grid line, and ends.
    for (float step : {0.0f, -1.0f, NAN}) {
        // The last row above left the pane 40 pixels wide, where not even the axes are drawn.
        // Steps of 0 or -1 would not lead to the end of an axis, and NAN slips through a test such
        // as step <= 0, so it needs its own row.
        diagPaneWidth = 800;
        diagPaneHeight = 600;
        CurvesRep family(0, 0, "Lift");
        family.xAxis.step = step;
        family.yAxis.step = step;
        family.open = 1;
        CanvasRecorder canvas;
        family.draw(&canvas, 1);
        EXPECT_EQ(canvas.callsOf("lineTo").size(), 2u);
    }
}

TEST_F(GraphTest, TheOpenPlotDrawsAxesGridTitleAndSelection)
{
    // A global mode, set back before the checks because a failing ASSERT leaves the test at once
    // and would carry it into later tests.
    repositoryMode = 1;
    CurvesRep family(0, 0, "Lift");
    family.constraintType = CurvesRep::kMultiple;
    family.newCurve(2.5f);
    family.addCurvePoint(25, 290);
    family.open = 1;
    CanvasRecorder canvas;
    family.draw(&canvas, 1);
    repositoryMode = 0;

    EXPECT_TRUE(wrote(canvas, "Curves: Lift", 270, 10));
    EXPECT_EQ(textCall(canvas, "Curves: Lift")->state.fontColor, 0xFF0000);
    EXPECT_TRUE(wrote(canvas, "Z = 2.5", 700, 10));
    // Labels at least 100 pixels apart: x lines every 76 pixels from 20, y lines every 54 from
    // 560, each second one labelled and grey, the others light grey.
    EXPECT_TRUE(wrote(canvas, "0.0", 20, 565));
    // One step is 76 pixels, too close for labels, so they go by 20. The line of 20.0 is at 20 + 2
    // * 76 = 172, and its label starts 10 pixels left of it.
    EXPECT_TRUE(wrote(canvas, "20.0", 162, 565));
    EXPECT_EQ(textCall(canvas, "10.0"), nullptr);
    int grey = 0;
    int light = 0;
    for (const CanvasRecorder::Call& line : canvas.callsOf("lineTo")) {
        grey += line.state.penColor == 0x808080;
        light += line.state.penColor == 0xC0C0C0;
    }
    // On both axes the lines at 20, 40, 60, 80 and 100 are grey and those at 10, 30, 50, 70 and 90
    // light. The axis lines at 0 count in neither sum.
    EXPECT_EQ(grey, 10);
    EXPECT_EQ(light, 10);
    // The selected point near the left edge, placed again from its values (cut toward zero):
    // its values kept 10 from the edge.
    const CanvasRecorder::Call* values = textCall(canvas, "(0.7, 50.0)");
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->args[0], 10);
    EXPECT_EQ(values->args[1], 290 - 28);
    ASSERT_EQ(canvas.callsOf("ellipse").size(), 1u);
    // A circle of radius 5 around (24, 290). The click at 25 became (25 - 20) / 760 * 100 = 0.658,
    // and the way back to pixels ends just below 25 and is cut to 24.
    EXPECT_EQ(canvas.callsOf("ellipse")[0].args, (std::vector<int>{19, 285, 29, 295}));
}

TEST_F(GraphTest, NewGraphsAndCopiesArePlacedBelowAndBeside)
{
    GraphList list;
    GraphRep* first = list.newGraph("Alpha");
    EXPECT_EQ(first->x, 100);
    EXPECT_EQ(first->y, 150);
    // Places the graphs so that the lowest is at 250; the next new one comes 100 below it.
    first->y = 100;
    list.newGraph("Beta")->y = 250;
    GraphRep* third = list.newGraph("Alpha");
    EXPECT_EQ(third->y, 350);
    EXPECT_STREQ(third->name, "Alpha1");

    GraphRep* graph = filledGraph("Flight");
    graph->y = 150;
    // The copy must take over the chart's entries but not the points they hold.
    graph->charts.itemAt(0)->entries[0].points = {{1.0f, 2.0f}};
    GraphRep copy(*graph);
    EXPECT_EQ(copy.x, 110);
    EXPECT_EQ(copy.y, 160);
    EXPECT_EQ(copy.id, -1);
    ASSERT_EQ(copy.curves.count(), 1);
    EXPECT_EQ(copy.curves.itemAt(0)->curves.size(), 2u);
    EXPECT_EQ(copy.curves.itemAt(0)->ownerGraph, &copy);
    ASSERT_EQ(copy.charts.itemAt(0)->entries.size(), 2u);
    EXPECT_TRUE(copy.charts.itemAt(0)->entries[0].points.empty());
    // The copy outlives the original and is destroyed at the end of the test, so it must own its
    // curves and charts; shared ones would be freed twice.
    delete graph;
}

TEST_F(GraphTest, ItemsAreFoundNamedAndRenamedWithinTheirGraph)
{
    GraphRep graph("Flight");
    BaseObj* chart = graph.newItem(ChartRep::kType, 0, 0, "Twin");
    BaseObj* family = graph.newItem(CurvesRep::kType, 0, 0, "Twin");
    // A chart and a family may share a name. A search of any type then answers the family,
    // although the chart was made first.
    EXPECT_EQ(graph.find(kAnyType, "Twin"), family);
    EXPECT_EQ(graph.find(ChartRep::kType, "Twin"), chart);
    EXPECT_EQ(graph.newItem(17, 0, 0, "Other"), nullptr);
    EXPECT_EQ(graph.getAll(kAnyType)->nbElem(), 2);

    BaseObj* second = graph.newItem(CurvesRep::kType, 0, 0, "Twin");
    EXPECT_STREQ(second->name, "Twin1");
    messages.messages.clear();
    EXPECT_EQ(second->rename("Twin", 1), 0);
    EXPECT_STREQ(second->name, "Twin1");
    EXPECT_EQ(messages.shown("error"),
              std::vector<std::string>{"Rename Error|Graph [Flight] has an item\nwith the same name: Twin"});
    EXPECT_EQ(graph.findById(ChartRep::kType, chart->id), chart);
    graph.delItem(second);
    EXPECT_EQ(graph.curves.count(), 1);
}

TEST_F(GraphTest, TheGraphsViewHitsIconsAndUnselectsBesideThem)
{
    DataFolder data({"handle.bmp"});
    GraphList list;
    GraphRep* graph = list.newGraph("Alpha");
    graph->select(1);
    // Without a picture the icon is 0 by 0: a click beside it.
    EXPECT_EQ(list.pointedBy(400, 400, 1118), nullptr);
    // A miss while looking for type 1118 leaves the selection alone; the same miss with kAnyType
    // clears it.
    EXPECT_EQ(graph->selected, 1);
    EXPECT_EQ(list.pointedBy(400, 400, kAnyType), nullptr);
    EXPECT_EQ(graph->selected, 0);
    EXPECT_EQ(list.pointedBy(graph->x + 2, graph->y + 2, kAnyType), graph);

    CanvasRecorder canvas;
    GraphList empty;
    empty.draw(&canvas);
    EXPECT_TRUE(wrote(canvas, "Empty", 100, 100));
}

TEST_F(GraphTest, TheGraphDiagramDrawsItsBoxes)
{
    CanvasRecorder canvas;
    GraphRep graph("Flight");
    graph.draw(&canvas, 1);
    EXPECT_TRUE(wrote(canvas, "Empty", 100, 100));

    graph.locked = 1;
    auto* chart = static_cast<ChartRep*>(graph.newItem(ChartRep::kType, 10, 20, "Speeds"));
    auto* family = static_cast<CurvesRep*>(graph.newItem(CurvesRep::kType, 200, 20, "Lift"));
    family->addCurvePoint(100, 100);
    family->addCurvePoint(200, 100);
    canvas.clear();
    graph.draw(&canvas, 1);
    const CanvasRecorder::Call* locked = textCall(canvas, " Locked! ");
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->args, (std::vector<int>{10, 56}));
    // Colours hold blue in the highest byte, then green, then red: 0x00FFFF is yellow and 0x0000AA
    // a dark red.
    EXPECT_EQ(locked->state.fontColor, 0x00FFFF);
    EXPECT_EQ(locked->state.brushColor, 0x0000AA);
    ASSERT_EQ(canvas.callsOf("roundRect").size(), 1u);
    const CanvasRecorder::Call box = canvas.callsOf("roundRect")[0];
    EXPECT_EQ(box.args, (std::vector<int>{10, 20, 150, 130, 140, 110}));
    EXPECT_EQ(box.state.brushColor, 0xFEFEFE);
    EXPECT_EQ(box.state.penColor, 0);
    ASSERT_EQ(canvas.callsOf("rectangle").size(), 1u);
    EXPECT_EQ(canvas.callsOf("rectangle")[0].state.brushColor, 0xDBF2F6);

    // Pen colours: an error red, a disabled chart grey, a selected box blue.
    family->curves.clear();
    chart->enabled = 0;
    canvas.clear();
    graph.draw(&canvas, 1);
    EXPECT_EQ(canvas.callsOf("rectangle")[0].state.penColor, 0x0000FF);
    EXPECT_EQ(canvas.callsOf("roundRect")[0].state.penColor, 0x808080);
    EXPECT_EQ(textCall(canvas, "Speeds")->state.fontStyle, FontStrikeOut);
    // Enabled again, so that the blue pen comes from the selection and not from a contest with the
    // grey of a disabled chart.
    chart->enabled = 1;
    chart->select(1);
    canvas.clear();
    graph.draw(&canvas, 1);
    EXPECT_EQ(canvas.callsOf("roundRect")[0].state.penColor, 0xFF0000);
}

TEST_F(GraphTest, ABoxMovesAndResizesButNeverBelowFiveByFive)
{
    ChartRep chart(100, 100, "Speeds");
    chart.hitPart = 0;
    // With hitPart 0 the whole box moves and its centre goes to the given point: 300 - 140 / 2 =
    // 230 and 300 - 110 / 2 = 245.
    chart.moveTo({300, 300});
    EXPECT_EQ(chart.x, 230);
    EXPECT_EQ(chart.y, 245);
    struct Case {
        int handle;
        CanvasPoint to;
    };
    // Handle 5 is the bottom right corner, so dragging it to (0, 0) passes the fixed corner at
    // (100, 100) and would give a negative size without the lower limit.
    for (const Case& c : {Case{1, {1000, 1000}}, Case{3, {0, 1000}}, Case{5, {0, 0}}, Case{7, {1000, 0}}}) {
        ChartRep box(100, 100, "Box");
        box.hitPart = static_cast<int16_t>(c.handle);
        box.moveTo(c.to);
        EXPECT_GE(box.width, 5) << c.handle;
        EXPECT_GE(box.height, 5) << c.handle;
    }
    ChartRep box(100, 100, "Box");
    box.hitPart = 5;
    box.moveTo({300, 260});
    EXPECT_EQ(box.width, 200);
    EXPECT_EQ(box.height, 160);
    box.locked = 1;
    box.moveTo({500, 500});
    EXPECT_EQ(box.width, 200);
}
