// Graphs through the main window: made from the tree, opened and closed by double clicks in
// their diagram, and charts asking for their window.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "launch/RtEnds.h"
#include "model/entities/GraphRep.h"
#include "model/scenario/ScnRep.h"
#include "WorkspaceCommands.h"
#include "core/forms/ModalRunner.h"

namespace {

// The tests work on one graph with a family and a chart, whose item positions decide where the
// double clicks below must land.
class GraphWindowTest : public WorkspaceCommandsTest {
protected:
    void TearDown() override
    {
        // The shown graph is dropped before the base class tears down, so no later test finds it
        // as the current one.
        workspace.currentGraph = nullptr;
        WorkspaceCommandsTest::TearDown();
    }
    // A graph shown as the diagram, with a family and a chart.
    GraphRep* graphDiagram()
    {
        GraphRep* graph = database().graphs.newGraph("Flight");
        family = static_cast<CurvesRep*>(graph->newItem(CurvesRep::kType, 100, 100, "Lift"));
        chart = static_cast<ChartRep*>(graph->newItem(ChartRep::kType, 400, 100, "Speeds"));
        graph->unselect();
        // The tree is filled again first, because the new graph needs a node before treeNode() can
        // find it for the routing below.
        main().designTree->populateGraphs(false);
        route(treeNode(main(), GraphRep::kType, graph->id));
        return graph;
    }
    // A click, then a double click at the point of the painted diagram.
    void doubleClickAt(QPoint at)
    {
        paint();
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
    }
    bool toolEnabled(const char* name)
    {
        // The name must belong to a button in TB_Gph, since findChild gives null for one it cannot
        // find.
        return main().TB_Gph->findChild<QToolButton*>(fromLatin1(name))->isEnabled();
    }

    CurvesRep* family = nullptr;
    ChartRep* chart = nullptr;
};

TEST_F(GraphWindowTest, NewOnTheGraphsNodeMakesAGraphInTheTree)
{
    route(root(1022));
    {
        // The script has to be in place before the click, which brings up the dialog that it
        // answers.
        ScriptedModals script([](QDialog& shown) {
            auto* field = control<QLineEdit>(&shown, "tf_name");
            ASSERT_NE(field, nullptr);
            field->clear();
            QTest::keyClicks(field, QStringLiteral("Flight"));
            QTest::keyClick(field, Qt::Key_Return);
        });
        click("btn_new");
    }
    // A fatal check, because the next line reads the first member.
    ASSERT_EQ(database().graphs.members.nbElem(), 1);
    auto* graph = static_cast<GraphRep*>(database().graphs.members[0]);
    EXPECT_STREQ(graph->name, "Flight");
    EXPECT_EQ(graph->y, 150);
    EXPECT_NE(treeNode(main(), GraphRep::kType, graph->id), nullptr);
}

TEST_F(GraphWindowTest, ADoubleClickOnAFamilyOpensItsPlotAndOnEmptySpaceClosesIt)
{
    graphDiagram();
    // The family was made at (100, 100), so this point lies 60 to the right and 40 down, inside
    // its box.
    doubleClickAt({160, 140});
    ASSERT_EQ(family->open, 1);
    EXPECT_TRUE(toolEnabled("sl_pplot"));
    EXPECT_FALSE(toolEnabled("sl_curves"));
    EXPECT_FALSE(toolEnabled("sl_chart"));
    const std::vector<std::string> texts = paint().texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Curves: Lift"), texts.end());

    // This point is away from both items. Closing the plot swaps the tool buttons back: sl_pplot
    // off, sl_curves and sl_chart on.
    doubleClickAt({700, 500});
    EXPECT_EQ(family->open, 0);
    EXPECT_FALSE(toolEnabled("sl_pplot"));
    EXPECT_TRUE(toolEnabled("sl_curves"));
    EXPECT_TRUE(toolEnabled("sl_chart"));
}

TEST_F(GraphWindowTest, AChartAsksForItsWindowOnADoubleClickAndOnTheSimulationsEvent)
{
    graphDiagram();
    // The chart was made at (400, 100), so this point is inside it.
    doubleClickAt({470, 150});
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TChartProp", chart, false}}));
    EXPECT_EQ(workspace.swallowPress, 1);

    // Cleared so that the last check sees only the request made by the event.
    requests.requests.clear();
    ASSERT_NE(currentScenario, nullptr);
    EvtItem event{};
    // The event starts zeroed and the last byte of the name is left alone, so the name stays
    // terminated.
    std::strncpy(event.name, "_PopupChart", sizeof event.name - 1);
    const int32_t id = chart->id;
    // The event carries the chart's id in the first four bytes of its data, copied bytewise
    // because data is a plain buffer.
    std::memcpy(event.data, &id, sizeof id);
    currentScenario->handleSimEvent(&event);
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TChartProp", chart, false}}));
}

}  // namespace
