/*
 * Drives the diagram pane with simulated mouse presses, drags and tool bar clicks, then checks the
 * result in two ways: through the drawing calls that paint() records in a CanvasRecorder, and
 * through the state of the model objects. A typical test opens a page by routing to its tree node,
 * paints, acts on the pane and often paints again to read the new drawing. Some tests also save a
 * grabbed picture of the pane under a path taken from testPath(). The current tool, the selection
 * counters, the scroll offset and the current objects are globals shared with the application, so
 * the fixture resets several of them after each test. Pointer positions are pixels of the pane,
 * while model objects keep diagram coordinates, and the two differ by the scroll offset.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/NamedText.h"
#include "core/Wording.h"
#include "database/SqlDbList.h"
#include "database/SqlDbRep.h"
#include "database/DiagramGeometry.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "interop/Networks.h"
#include "launch/DiagramOffset.h"
#include "interop/cigi/CigiPkt.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/EntRep.h"
#include "WorkspaceCommands.h"

namespace {

// The diagram pane painted and pressed as a user does, from the tool bars to the saved file.
class DiagramDrawingTest : public WorkspaceCommandsTest {
protected:
    // The base set-up runs first, since it prepares the database used here. Grid snapping is then
    // turned off so that a press at (100, 100) places a node centred on exactly that point, which
    // the tests compare without tolerance.
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        database().grid.snapOn = 0;
    }
    // Clears the globals a test may have left behind before the base class takes its own set-up
    // down. A leftover tool, drop target or scroll offset would change what the next test's first
    // press does, and currentKnow would still point at a knowledge of this test's database.
    void TearDown() override
    {
        currentKnow = nullptr;
        workspace.currentTool = 0;
        workspace.mouseButton = 0;
        workspace.pickCount = 0;
        workspace.dropTarget = nullptr;
        setDiagOffset(0, 0);
        WorkspaceCommandsTest::TearDown();
    }

    // True if one recorded call of this kind has exactly these arguments, in number, order and
    // value. No rounding is allowed for, so a shape drawn one pixel off does not match.
    static bool hasCall(const CanvasRecorder& canvas, const char* op, std::vector<int> args)
    {
        for (const CanvasRecorder::Call& call : canvas.callsOf(op))
            if (call.args == args)
                return true;
        return false;
    }
    // Compares whole strings, not parts of them: a canvas showing "T10" and "T1010" does not count
    // as showing "T1". The crowd tests rely on this when they check that one task is out of view.
    static bool hasText(const CanvasRecorder& canvas, const std::string& text)
    {
        const std::vector<std::string> texts = canvas.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The point is in the pane's own pixels. In a scrolled view the caller has to add the negative
    // offset to the diagram position first.
    void press(QPoint at) { QTest::mousePress(area(), Qt::LeftButton, {}, at); }
    void release(QPoint at) { QTest::mouseRelease(area(), Qt::LeftButton, {}, at); }
    void moveTo(QPoint at) { QTest::mouseMove(area(), at); }
    void clickAt(QPoint at)
    {
        press(at);
        release(at);
    }
    // A press, moves on the way (the first a pixel off the press) and the release at the end.
    void drag(QPoint from, QPoint to)
    {
        press(from);
        moveTo(from + QPoint(1, 1));
        // The four moves split the way evenly and the last one lands on the end point, so the
        // release adds no travel. From (100, 100) to (400, 100) they go to x = 175, 250, 325 and
        // 400.
        for (int step = 1; step <= 4; ++step)
            moveTo(from + (to - from) * step / 4);
        release(to);
    }
    // A shown logic of 10,000 tasks "T0" to "T9999", 100 to a row, centred 100 apart across and
    // 50 down from (60, 60).
    LogkRep* crowdLogic()
    {
        LogkRep* logic = logicNode("Crowd");
        char name[16];
        for (int i = 0; i < 10000; ++i) {
            // The same buffer is overwritten on each turn, so every task needs its own copy of the
            // name.
            std::snprintf(name, sizeof name, "T%d", i);
            // The remainder gives the column and the quotient the row: task 1010 is in column 10
            // of row 10, centred on (60 + 1000, 60 + 500) = (1060, 560). Task 9999 ends the last
            // row at (9960, 5010).
            logic->tasks.items.addElem(new TaskRep(60 + (i % 100) * 100, 60 + (i / 100) * 50, name), MULTIPLE);
        }
        // The tasks went straight into the list rather than through newItem(), so the logic takes
        // them over here in one go, after the list is complete. The selection is then cleared so
        // that tests start with nothing selected.
        logic->adoptItems(0);
        logic->unselect();
        return logic;
    }
    // A node stores its top left corner and its size, not its centre. A box at (20, 40) that is 80
    // wide and 40 high gives (60, 60); halves are cut to whole pixels.
    static QPoint centreOf(const SimpleObj* node) { return {node->x + node->width / 2, node->y + node->height / 2}; }
    // Whether the point lies on the border of the node's box.
    static bool onBorder(const SimpleObj* node, QPoint p)
    {
        const int right = node->x + node->width;
        const int bottom = node->y + node->height;
        // The inclusive range test is needed besides the edge test below: a point level with the
        // top edge but far to the right shares its y with the edge and yet lies off the box.
        const bool within = node->x <= p.x() && p.x() <= right && node->y <= p.y() && p.y() <= bottom;
        return within && (p.x() == node->x || p.x() == right || p.y() == node->y || p.y() == bottom);
    }
    // The ends of the first line with a silver arrow head (a connected transition's), its tip and
    // the apex of the first label marker.
    struct LinkDrawing {
        // All four points start as (0, 0), which linkDrawing() reads as "not found yet". A test
        // using this must therefore keep its link away from the pane's corner.
        QPoint from;
        QPoint to;
        QPoint tip;
        QPoint marker;
    };
    // Scans the recorded calls once in drawing order and keeps the first match for each point, so
    // with several transitions only the first one is described. Points that are not found stay
    // null.
    static LinkDrawing linkDrawing(const CanvasRecorder& canvas)
    {
        LinkDrawing drawn;
        const std::vector<CanvasRecorder::Call>& calls = canvas.calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            const CanvasRecorder::Call& call = calls[i];
            // The head is painted after its line, so at least a moveTo and a lineTo must come
            // before it. Once the tip is set, later silver polygons are passed over.
            if (call.op == "polygon" && call.state.brushColor == 0xC0C0C0 && i >= 2 && drawn.tip.isNull()) {
                drawn.tip = {call.args[2], call.args[3]};
                // Searches backwards from the head for the nearest lineTo that directly follows a
                // moveTo: that pair is the last single segment drawn before the head. The
                // condition tests j before lowering it, so the unsigned index starts at i - 1 and
                // ends after 0.
                for (size_t j = i; j-- > 0 && drawn.to.isNull();)
                    if (calls[j].op == "lineTo" && calls[j - 1].op == "moveTo") {
                        drawn.to = {calls[j].args[0], calls[j].args[1]};
                        drawn.from = {calls[j - 1].args[0], calls[j - 1].args[1]};
                    }
            }
            if (call.op == "polygon" && call.state.brushColor == 0x9A6A05 && drawn.marker.isNull())
                drawn.marker = {call.args[2], call.args[3]};
        }
        return drawn;
    }
};

TEST_F(DiagramDrawingTest, ALogicsTaskIsDrawnAtScaleOneAndPickedWhereItIsDrawn)
{
    LogkRep* logic = logicNode("Patrol");
    BaseObj* go = logic->newItem(TaskRep::kType, 60, 60, "Go");
    logic->unselect();

    const CanvasRecorder canvas = paint();
    // The recorded arguments are the left, top, right and bottom edges. A task made at (60, 60) is
    // centred there, so its box of 80 by 40 runs from 20 to 100 across and from 40 to 80 down.
    EXPECT_TRUE(hasCall(canvas, "rectangle", {20, 40, 100, 80}));
    EXPECT_TRUE(hasText(canvas, "Go"));
    EXPECT_EQ(go->scale, 1.0f);

    // The point is inside the box but well off its centre, so the hit test has to use the drawn
    // extent and not just the node's position.
    clickAt({30, 50});
    EXPECT_EQ(go->selected, 1);
    EXPECT_EQ(currentAttachment, go);
    paint();
    QTest::mouseDClick(area(), Qt::LeftButton, {}, {30, 50});
    release({30, 50});
    EXPECT_EQ(requested(), std::vector<std::string>{"TTaskProp"});
}

TEST_F(DiagramDrawingTest, ABandDrawnWithTheMouseOverTenThousandTasksCatchesEveryOne)
{
    LogkRep* logic = crowdLogic();
    paint();

    // The band starts on free ground, left of and above the first task, so the press begins a band
    // and not a move of a node. It ends beyond the last task, whose centre is at (9960, 5010).
    drag({5, 5}, {10100, 5100});
    EXPECT_EQ(logic->countSelected(kAnyType), 10000);
    EXPECT_EQ(workspace.pickCount, 10000);
    EXPECT_EQ(workspace.currentTool, 26);
}

TEST_F(DiagramDrawingTest, AScrolledViewOfTenThousandTasksDrawsThoseInViewAndPicksAnyOne)
{
    crowdLogic();
    main().resize(1280, 900);
    main().show();
    QTest::mouseClick(main().bt_diagv, Qt::LeftButton);
    // A scroll bar step stands for 10 pixels, and scrolling right or down makes the offset
    // negative: 100 steps give -1000 across and 50 steps give -500 down, as asserted below.
    main().sb_DiagH->setValue(100);
    main().sb_DiagV->setValue(50);
    QApplication::processEvents();
    ASSERT_EQ(getDiagOffsetX(), -1000);
    ASSERT_EQ(getDiagOffsetY(), -500);

    // Task 1010 (column 10, row 10) lies at the view's top left; tasks 0 and 9999 far outside.
    const CanvasRecorder canvas = paint();
    const int shown = int(canvas.callsOf("rectangle").size());
    // The lower bound is the number of whole 100 by 50 cells that fit in the pane; a pane of 900
    // by 600 would need more than 9 * 12 = 108 rectangles. The upper bound of a tenth of the crowd
    // shows that tasks out of view are skipped.
    EXPECT_GT(shown, (area()->width() / 100) * (area()->height() / 50));
    EXPECT_LT(shown, 1000);
    EXPECT_TRUE(hasText(canvas, "T1010"));
    EXPECT_FALSE(hasText(canvas, "T0"));
    EXPECT_FALSE(hasText(canvas, "T9999"));

    // The centre of task 1010 in the diagram, (1060, 560), shifted by the scroll offset: the press
    // lands at (60, 60) in the pane.
    clickAt({1060 - 1000, 560 - 500});
    // With nothing picked, the empty string makes the comparison fail with a readable message
    // instead of reading a name through a null pointer.
    EXPECT_STREQ(currentAttachment ? currentAttachment->name : "", "T1010");
    // Beyond the pane's edge the hit test still finds the task there.
    clickAt({9960 - 1000, 5010 - 500});
    EXPECT_STREQ(currentAttachment ? currentAttachment->name : "", "T9999");
    main().hide();
}

TEST_F(DiagramDrawingTest, ATaskDraggedAcrossTheCrowdIsDrawnWhereItWasDroppedOnceScrolledThere)
{
    LogkRep* logic = crowdLogic();
    main().resize(1280, 900);
    main().show();
    QTest::mouseClick(main().bt_diagv, Qt::LeftButton);
    QApplication::processEvents();
    auto* dragged = static_cast<TaskRep*>(logic->find(TaskRep::kType, "T0", nullptr));
    ASSERT_NE(dragged, nullptr);
    ASSERT_TRUE(hasText(paint(), "T0"));

    // T0 goes from the top left corner to the pane's lower right, painted on the way.
    const QPoint drop(area()->width() - 50, area()->height() - 40);
    // The first click selects T0, and the press that follows takes hold of the selected node. The
    // move by one pixel starts the drag gently, as a real pointer would, before the jump to the
    // drop point.
    clickAt(centreOf(dragged));
    press(centreOf(dragged));
    moveTo(centreOf(dragged) + QPoint(1, 1));
    moveTo(drop);
    EXPECT_TRUE(hasText(paint(), "T0"));
    release(drop);
    const QPoint dropped = centreOf(dragged);
    // Allows the task to end a little short of the pointer, by less than 10 pixels in each
    // direction. The later scroll position is computed from where the task really is, not from the
    // drop point.
    ASSERT_GT(dropped.x(), drop.x() - 10);
    ASSERT_GT(dropped.y(), drop.y() - 10);

    // Scrolled so that the corner it left is out of view and the place it was dropped in view.
    main().sb_DiagH->setValue((dropped.x() - 200) / 10);
    main().sb_DiagV->setValue((dropped.y() - 200) / 10);
    QApplication::processEvents();
    // T1 is centred at x = 160, so an offset below -200 moves its centre more than 40 pixels past
    // the left edge. Without this the check that T1 is not drawn would depend on the pane's size.
    ASSERT_LT(getDiagOffsetX(), -200);
    const CanvasRecorder scrolled = paint();
    EXPECT_TRUE(hasText(scrolled, "T0"));
    EXPECT_FALSE(hasText(scrolled, "T1"));
    main().hide();
}

TEST_F(DiagramDrawingTest, AnEntityDrawsItsAttachedLogicAtScaleOne)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    EntRep* tank = addEntity("Tank");
    BhvRep* attached = tank->addLogic(logic, 0, 0, 0);
    ASSERT_NE(attached, nullptr);
    // The tree is refreshed before route() so that the entity's node can be found in it. Routing
    // to that node is what makes the tank the current entity, whose diagram is then painted.
    main().designTree->refreshScenarioNode(true);
    route(treeNode(main(), 14, tank->id));
    ASSERT_EQ(currentEntity, tank);

    const CanvasRecorder canvas = paint();
    EXPECT_TRUE(hasText(canvas, "Patrol"));
    EXPECT_EQ(attached->scale, 1.0f);
}

TEST_F(DiagramDrawingTest, TheDemosLogicIsDrawnInTheShownWindow)
{
    ASSERT_EQ(main().openDatabase(dbFile("Demo").c_str(), 1), 1);
    ASSERT_GT(database().logics.members.nbElem(), 0);
    auto* logic = static_cast<LogkRep*>(database().logics.members[0]);
    main().resize(1280, 900);
    main().show();
    route(treeNode(main(), LogkRep::kType, logic->id));
    QTest::mouseClick(main().bt_diagv, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(currentLogic, logic);

    const CanvasRecorder canvas = paint();
    // A logic with tasks must show the name of its first one; a logic without tasks shows the word
    // "Empty" instead. The test thus holds for either content of the logic.
    EXPECT_TRUE(hasText(canvas, logic->tasks.items.nbElem() ? logic->tasks.items[0]->name : "Empty"));
    const QImage shot = area()->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(testPath("DIAGRAM_DEMO_FILE"))));
    main().hide();
}

// Every shape of the Demo's Patrol lies away from the diagram's corner: the transitions, the
// choice's arrows and the entry point are drawn from their nodes, the markers beside them.
TEST_F(DiagramDrawingTest, TheDemosPatrolIsDrawnFromItsNodes)
{
    ASSERT_EQ(main().openDatabase(dbFile("Demo").c_str(), 1), 1);
    auto* logic = static_cast<LogkRep*>(database().logics.find("Patrol", nullptr));
    ASSERT_NE(logic, nullptr);
    main().resize(1280, 900);
    main().show();
    route(treeNode(main(), LogkRep::kType, logic->id));
    QTest::mouseClick(main().bt_diagv, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(currentLogic, logic);
    // With the grid hidden, its marks do not mix with the strokes checked below, which should come
    // from the logic's own shapes.
    database().grid.show = 0;

    const CanvasRecorder canvas = paint();
    // The diagram's own origin as it appears in the pane, which is where a shape with unset
    // coordinates would be drawn. Scrolling moves it, so it is read from the offset and not taken
    // as (0, 0).
    const int cornerX = getDiagOffsetX();
    const int cornerY = getDiagOffsetY();
    int points = 0;
    for (const CanvasRecorder::Call& call : canvas.calls()) {
        if (call.op != "moveTo" && call.op != "lineTo" && call.op != "polyline" && call.op != "polygon"
            && call.op != "ellipse")
            continue;
        // Arguments are read as x, y pairs, and a single one left at the end is ignored. A point
        // fails only if both coordinates are within 10 pixels of the corner, so a shape may still
        // touch the left or the top side further along.
        for (size_t i = 0; i + 1 < call.args.size(); i += 2, ++points)
            EXPECT_FALSE(std::abs(call.args[i] - cornerX) <= 10 && std::abs(call.args[i + 1] - cornerY) <= 10)
                << call.op << " at " << call.args[i] << ", " << call.args[i + 1];
    }
    // Guards against an empty pass: had nothing been drawn, the loop above would have found no
    // fault.
    EXPECT_GT(points, 40);
    // The heads of the two transitions and of the choice's two arrows, each on a target.
    const std::vector<CanvasRecorder::Call> polygons = canvas.callsOf("polygon");
    // Silver as the brush colour tells arrow heads from the other polygons, as in linkDrawing().
    EXPECT_EQ(std::count_if(polygons.begin(), polygons.end(),
                            [](const CanvasRecorder::Call& call) { return call.state.brushColor == 0xC0C0C0; }),
              4);
    main().hide();
}

// A transition drawn with the tool from the middle of a task to the middle of a state leaves and
// meets their borders, its arrow head outside the state; dragging the state takes the ends and
// the marker along, while the stored ends stay on the anchors.
TEST_F(DiagramDrawingTest, ALinkMadeWithTheToolEndsOnTheBordersAndItsMarkerFollowsANode)
{
    LogkRep* logic = logicNode("Patrol");
    paint();
    click("sl_task");
    clickAt({100, 100});
    click("sl_state");
    clickAt({400, 100});
    auto* task = static_cast<SimpleObj*>(logic->tasks.items[0]);
    auto* state = static_cast<SimpleObj*>(logic->states.items[0]);
    paint();
    click("sl_trans");
    // The drag runs from centre to centre, so both ends fall inside the nodes and have to be tied
    // to them. Only the drawing cuts the line back to the borders.
    drag(centreOf(task), centreOf(state));
    ASSERT_EQ(logic->count(LinkRep::kType), 1);
    auto* link = static_cast<LinkRep*>(logic->links.items[0]);
    ASSERT_EQ(link->source, task);
    ASSERT_EQ(link->target, state);

    // The moves add up, as each starts from where the state stands. A state first centred at (400,
    // 100) goes to (400, 300) and then to (40, 360), so the line leaves the task sideways, at a
    // slant and downwards. The null move checks the link as it was made.
    const QPoint moves[] = {{0, 0}, {0, 200}, {-360, 60}};
    for (const QPoint& move : moves) {
        if (!move.isNull()) {
            const QPoint before = centreOf(state);
            // A click on free ground drops the current selection, so the next click selects the
            // state alone and the drag moves nothing else.
            clickAt({700, 600});
            clickAt(before);
            drag(before, before + move);
            ASSERT_NE(centreOf(state), before);
        }
        const LinkDrawing drawn = linkDrawing(paint());
        EXPECT_TRUE(onBorder(task, drawn.from)) << drawn.from.x() << ", " << drawn.from.y();
        EXPECT_TRUE(onBorder(state, drawn.to)) << drawn.to.x() << ", " << drawn.to.y();
        EXPECT_EQ(drawn.tip, drawn.to);
        // The marker is measured from the midpoint between the two centres, not between the border
        // points. With centres at (100, 100) and (400, 100) the midpoint is (250, 100), and the
        // apex is expected at (244, 98).
        const QPoint middle = (centreOf(task) + centreOf(state)) / 2;
        EXPECT_EQ(drawn.marker, middle + QPoint(-6, -2)) << move.x() << ", " << move.y();
        // The border points exist in the drawing alone: after every move the link still holds
        // anchor 0 at both ends, and its stored end is the state's centre. Saving border points
        // instead would tie the link to one position of the nodes.
        EXPECT_EQ(link->sourceAnchor, 0);
        EXPECT_EQ(link->targetAnchor, 0);
        EXPECT_EQ(link->getEnd(), (CanvasPoint{centreOf(state).x(), centreOf(state).y()}));
    }
}

TEST_F(DiagramDrawingTest, EachListPageOfTheTreeDrawsItsObjects)
{
    // The knowledge and SQL pages need one object each to have a name to show. The settings label
    // is read from the wording, so a changed text does not break the test.
    database().knowledges.newKnow("Watch");
    database().sqlDbs.create("Store");
    const std::string settings = wording().getText(kLabelWord, "LexicalList", "lb_settings");
    struct Case {
        int root;
        std::string text;
    } cases[] = {
        {1001, settings},
        {1016, "Watch"},
        {1019, "User classes extend the generated simulation with your own C++ code"},
        {1048, "Store"},
    };
    for (const Case& c : cases) {
        route(root(c.root));
        ASSERT_EQ(diagramMode, c.root);
        EXPECT_TRUE(hasText(paint(), c.text)) << c.root;
    }
}

// The networks node shows the overview of the five interfaces; an interface node its panel.
TEST_F(DiagramDrawingTest, TheNetworksNodeShowsTheOverviewAndTheLanNodeItsPanel)
{
    main().resize(1280, 900);
    main().show();
    route(root(1024));
    ASSERT_EQ(diagramMode, 1024);
    CanvasRecorder canvas = paint();
    for (const char* label : {"HLA", "DIS", "4586", "CIGI", "LAN"})
        EXPECT_TRUE(hasText(canvas, label)) << label;
    // One picture for each of the five interfaces named above.
    EXPECT_EQ(canvas.callsOf("drawBitmap").size(), 5u);
    EXPECT_TRUE(area()->grab().toImage().save(QString::fromStdString(testPath("NETWORKS_OVERVIEW_FILE"))));

    route(root(1026));
    EXPECT_EQ(database().networks.shownSection, 54);
    canvas = paint();
    EXPECT_TRUE(hasText(canvas, std::string(namedText("lb_network")) + ": LAN"));
    // "Empty" is expected because the page has no sockets yet; it goes away once there are some.
    for (const char* text : {"Empty", "Send", "Receive"})
        EXPECT_TRUE(hasText(canvas, text)) << text;
    main().hide();
}

// The LAN page with an emitter and a receiver, drawn as the user sees it and kept as a picture.
// On the painted LAN page a band over its two sockets selects both, and the pointer over a
// socket, or over a schema of the painted SQL list, shows its description.
TEST_F(DiagramDrawingTest, TheLanPageBandsItsSocketsAndItAndTheSqlListHoverTheirIcons)
{
    main().resize(1280, 900);
    main().show();
    route(root(1026));
    paint();
    Networks& networks = database().networks;
    const int bus = diagPaneHeight / 2;
    BaseObj* emitter = networks.newItem(54, 200, bus - 150, "Uplink");
    BaseObj* receiver = networks.newItem(54, 90, bus + 150, "Downlink");
    paint();
    // The band tool is armed by hand here, and set back to 0 after the drag so that the later
    // pointer moves are plain hovers.
    workspace.currentTool = 25;
    drag({10, 10}, {600, diagPaneHeight - 10});
    // The selected field can hold more than 1, so the check asks for at least 1. The pick count
    // then shows that the band caught these two and nothing else.
    EXPECT_GE(emitter->selected, 1);
    EXPECT_GE(receiver->selected, 1);
    EXPECT_EQ(workspace.pickCount, 2);
    workspace.currentTool = 0;

    // A move without a button, as the pointer passes over the pane.
    auto hover = [this](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, area()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        // sendEvent() delivers the move before it returns, so the hint object can be checked on
        // the next line without running the event loop.
        QApplication::sendEvent(area(), &move);
    };
    preferences.showHints = 1;
    emitter->desc.set("Talks to the bridge", nullptr);
    hover({200, bus - 150});
    EXPECT_EQ(main().hintObject, emitter);
    hover({1000, 20});
    EXPECT_EQ(main().hintObject, nullptr);
    networks.remove(emitter);
    networks.remove(receiver);

    SqlDbRep* schema = database().sqlDbs.create("Store");
    schema->desc.set("Keeps the tracks", nullptr);
    route(root(1048));
    paint();
    QPoint on(-1, -1);
    // The place of the icon is up to the page's layout, so the test probes the hit test every 2
    // pixels until it answers with the schema. The negative x doubles as "not found yet" and ends
    // both loops once a point is stored; if it stays negative, the assertion below stops the test.
    for (int y = 0; y < 600 && on.x() < 0; y += 2)
        for (int x = 0; x < 800 && on.x() < 0; x += 2)
            if (database().sqlDbs.pointAt(x, y, 1118) == schema)
                on = {x, y};
    ASSERT_GE(on.x(), 0);
    hover(on);
    EXPECT_EQ(main().hintObject, schema);
    EXPECT_EQ(schema->selected, 0) << "a hover selects nothing";
    hover({1000, 20});
    main().hide();
}

// With the diagram scrolled, the description box of the object under the pointer shows below
// the pointer, centred on it.
TEST_F(DiagramDrawingTest, TheDescriptionBoxFollowsThePointerInAScrolledDiagram)
{
    main().resize(1280, 900);
    main().show();
    route(root(1026));
    // The bus line is read from this pane as painted, not from the page an earlier test drew.
    paint();
    const int bus = diagPaneHeight / 2;
    Networks& networks = database().networks;
    // Placed at x = 500 in the diagram. Scrolled by 30 steps of 10 pixels, the socket appears at
    // 500 - 300 = 200 in the pane, which is where the pointer goes.
    BaseObj* socket = networks.newItem(54, 500, bus - 150, "Uplink");
    socket->desc.set("Talks to\nthe bridge\n", nullptr);  // line breaks give the box its height
    main().sb_DiagH->setValue(30);
    paint();
    ASSERT_EQ(getDiagOffsetX(), -300);
    // The preference outlives this test's window, so it is kept here and put back at the end.
    const auto shownHints = preferences.showHints;
    preferences.showHints = 1;
    const QPoint at(200, bus - 150);
    QMouseEvent move(QEvent::MouseMove, at, area()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(area(), &move);
    ASSERT_EQ(main().hintObject, socket);
    // The timer's handler is called directly, so the box appears without waiting for the delay.
    main().autoHintTimer();
    QPlainTextEdit* box = main().descriptionBox;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->y(), at.y() + 20);
    // The pointer's x counts from the pane and the box's from its parent, so the panel's own x is
    // added. The tolerance of 1 takes up the halving of an odd width.
    EXPECT_NEAR(box->x() + box->width() / 2, at.x() + main().DAPanel->x(), 1);
    // The box's pixels, grabbed from the window where it stands: its white background.
    const QRect place(box->mapTo(&main(), QPoint(0, 0)), box->size());
    const QImage pixels = main().grab(place).toImage();
    ASSERT_FALSE(pixels.isNull()) << box->width() << "x" << box->height();
    int white = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            white += pixels.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, pixels.width() * pixels.height() / 2) << "mostly the box's white";
    main().hideObjectDescription();
    preferences.showHints = shownHints;
    networks.remove(socket);
    main().sb_DiagH->setValue(0);
    main().hide();
}

TEST_F(DiagramDrawingTest, TheLanPageDrawsItsSocketsAboveAndBelowTheBus)
{
    main().resize(1280, 900);
    main().show();
    route(root(1026));
    // The bus line is read from this pane as painted, not from the page an earlier test drew.
    paint();
    Networks& networks = database().networks;
    const int bus = diagPaneHeight / 2;
    BaseObj* emitter = networks.newItem(54, 200, bus - 150, "Uplink");
    BaseObj* receiver = networks.newItem(54, 90, bus + 150, "Downlink");
    CanvasRecorder canvas = paint();
    for (const char* text : {"Uplink", "Downlink", "Send", "Receive"})
        EXPECT_TRUE(hasText(canvas, text)) << text;
    EXPECT_FALSE(hasText(canvas, "Empty"));
    // Each socket is drawn as one polygon, so the count also shows that nothing else on the page
    // uses them.
    EXPECT_EQ(canvas.callsOf("polygon").size(), 2u);
    clickAt(QPoint(200, bus - 150));
    EXPECT_GE(emitter->selected, 1) << "a click on its body selects it";
    EXPECT_EQ(receiver->selected, 0);
    canvas = paint();
    const std::vector<CanvasRecorder::Call> outlines = canvas.callsOf("polygon");
    // Colours are kept with blue in the high byte, so 0xFF0000 is blue, not red. Exactly one match
    // means that the selected socket changed colour and the other did not.
    EXPECT_EQ(std::count_if(outlines.begin(), outlines.end(),
                            [](const CanvasRecorder::Call& call) { return call.state.penColor == 0xFF0000; }),
              1)
        << "the selected one drawn in blue";
    EXPECT_TRUE(area()->grab().toImage().save(QString::fromStdString(testPath("LAN_DIAGRAM_FILE"))));
    networks.remove(emitter);
    networks.remove(receiver);
    main().hide();
}

// The HLA page's SOM tab with a publisher above the band and a subscriber below it, kept as a
// picture; a drag of the publisher's body moves it and a drag of its right handle widens it,
// both above the band.
TEST_F(DiagramDrawingTest, TheSomTabDrawsFederationItemsAndDragsThemAboveTheBand)
{
    main().resize(1280, 900);
    main().show();
    route(root(1025));
    ASSERT_EQ(database().networks.shownSection, FedList::kItemType);
    paint();
    ASSERT_GE(area()->width(), 240) << "the items and the widened one fit";
    Networks& networks = database().networks;
    const int axis = FedRep::axisY();
    // Both items are made by the same call with the same type. Being above or below the axis is
    // what makes one a publisher and the other a subscriber. Since y grows downwards, the
    // publisher's is the smaller one.
    auto* publisher = static_cast<FedRep*>(networks.newItem(FedList::kItemType, 80, axis - 150, "Radar"));
    auto* subscriber = static_cast<FedRep*>(networks.newItem(FedList::kItemType, 180, axis + 150, "Track"));
    ASSERT_TRUE(publisher && subscriber);
    EXPECT_TRUE(publisher->isPublisher());
    EXPECT_FALSE(subscriber->isPublisher());
    CanvasRecorder canvas = paint();
    for (const char* text : {"Radar", "Track", "Publishers", "Subscribers"})
        EXPECT_TRUE(hasText(canvas, text)) << text;
    EXPECT_FALSE(hasText(canvas, "Empty"));
    EXPECT_EQ(canvas.callsOf("ellipse").size(), 2u);
    EXPECT_TRUE(area()->grab().toImage().save(QString::fromStdString(testPath("SOM_DIAGRAM_FILE"))));

    const QPoint body(80, axis - 150);
    const QPoint moved(130, axis - 190);
    // Selects the item first, so that the drag below acts on an item already selected.
    clickAt(body);
    EXPECT_GE(publisher->selected, 1);
    drag(body, moved);
    // An item stores its left and top edges, while the pointer held it by its middle, so half the
    // size is taken off the drop point. The drag goes 50 pixels right and 40 up, which keeps the
    // item above the band.
    EXPECT_EQ(publisher->x, moved.x() - FedRep::kWidth / 2);
    EXPECT_EQ(static_cast<int>(publisher->top), moved.y() - FedRep::kHeight / 2);
    EXPECT_LT(publisher->bottom, networks.hla.band[1]);

    // The handle is at the right edge, half way down the item as moved, so it has to be worked out
    // after the first drag. Pulling it 60 pixels outwards must add exactly 60 to the width.
    const QPoint rightHandle(static_cast<int>(publisher->right), moved.y());
    drag(rightHandle, rightHandle + QPoint(60, 0));
    EXPECT_EQ(publisher->width, FedRep::kWidth + 60);
    EXPECT_LT(publisher->bottom, networks.hla.band[1]);
    EXPECT_EQ(subscriber->x, 180 - FedRep::kWidth / 2) << "the subscriber stays";
    networks.remove(publisher);
    networks.remove(subscriber);
    main().hide();
}

// The CIGI page: three chained packets about the title bar with the image generator's address.
TEST_F(DiagramDrawingTest, TheCigiPageDrawsItsChainedPackets)
{
    main().resize(1280, 900);
    main().show();
    route(root(1046));
    ASSERT_EQ(database().networks.shownSection, CigiPkt::kType);
    paint();
    Networks& networks = database().networks;
    const int middle = CigiPkt::middle();
    auto* first = static_cast<CigiPkt*>(networks.newItem(CigiPkt::kType, 200, middle - 150, "EntityCtrl"));
    auto* second = static_cast<CigiPkt*>(networks.newItem(CigiPkt::kType, 450, middle - 150, "ViewCtrl"));
    auto* third = static_cast<CigiPkt*>(networks.newItem(CigiPkt::kType, 700, middle + 150, "HatHotResp"));
    ASSERT_TRUE(first && second && third);
    // Longer than the space it gets in the drawing: "HatHotResponse" is expected below as its
    // first ten letters and three dots, "HatHotResp...".
    std::snprintf(third->onMessage, sizeof third->onMessage, "HatHotResponse");
    // Joins first to second and second to third by doing what a drag of the link's end would leave
    // behind. The end and the curve's last point must agree, and hitPart tells refresh() which
    // part was moved; refresh() then finds the packet at that anchor and stores it as the target.
    for (auto [from, to, anchor] : {std::tuple{first, second, 1}, {second, third, 6}}) {
        CanvasPoint at;
        to->anchorPoint(anchor, &at);
        from->exitLink->end = at;
        from->exitLink->curve[3] = at;
        from->hitPart = CigiPkt::kLinkEnd;
        from->refresh();
        EXPECT_EQ(from->exitLink->target, to);
    }
    const CanvasRecorder canvas = paint();
    for (const char* text : {"EntityCtrl", "ViewCtrl", "HatHotResp", "HatHotResp...", "30 hz", "LAN 224.0.0.1", "Send",
                             "Receive"})
        EXPECT_TRUE(hasText(canvas, text)) << text;
    EXPECT_EQ(canvas.callsOf("polygon").size(), 3u + 3u) << "three octagons and three arrow heads";
    EXPECT_TRUE(area()->grab().toImage().save(QString::fromStdString(testPath("CIGI_DIAGRAM_FILE"))));
    main().hide();
}

TEST_F(DiagramDrawingTest, ToolButtonsArmTheirToolAndASecondClickReleasesIt)
{
    LogkRep* logic = logicNode("Patrol");
    BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Start");
    const struct {
        const char* button;
        int tool;
    } rows[] = {{"sl_task", 5},     {"sl_state", 70},    {"sl_lwatch", 73},   {"sl_action", 6}, {"sl_trans", 8},
                {"sl_choice", 9},   {"sl_synchro", 10},  {"sl_splitter", 11}, {"sl_delay", 13}};
    for (const auto& row : rows) {
        // The task is selected again before both clicks, so each shows its own effect: arming a
        // tool clears the selection, while releasing it leaves the selection alone.
        task->select(1);
        click(row.button);
        EXPECT_EQ(currentTool, row.tool) << row.button;
        EXPECT_TRUE(button(row.button)->isChecked()) << row.button;
        EXPECT_EQ(task->selected, 0) << row.button;
        task->select(1);
        click(row.button);
        EXPECT_EQ(currentTool, 0) << row.button;
        EXPECT_FALSE(button(row.button)->isChecked()) << row.button;
        EXPECT_EQ(task->selected, 1) << row.button;
    }
    // Another tool of the bar takes over.
    click("sl_task");
    click("sl_state");
    EXPECT_EQ(currentTool, 70);
    EXPECT_FALSE(button("sl_task")->isChecked());
}

TEST_F(DiagramDrawingTest, EachLogicToolPlacesItsNodeAtThePressedPoint)
{
    LogkRep* logic = logicNode("Patrol");
    const struct {
        const char* button;
        int type;
    } rows[] = {{"sl_task", 5},   {"sl_state", 70},   {"sl_lwatch", 73},   {"sl_action", 6},
                {"sl_choice", 9}, {"sl_synchro", 10}, {"sl_splitter", 11}, {"sl_delay", 13}};
    int x = 60;
    for (const auto& row : rows) {
        // Cleared on every turn, so that the check for 1 below proves that this very placement
        // marked the database as changed.
        database().modified = 0;
        paint();
        click(row.button);
        clickAt({x, 300});
        // A node just placed is left as the selected one, which is how the test gets hold of it
        // without knowing its index.
        auto* placed = dynamic_cast<BaseObj*>(logic->getSelectedOfType(row.type));
        ASSERT_NE(placed, nullptr) << row.button;
        // Probing 2 pixels off the press shows that the node covers the spot and was not placed
        // elsewhere. The steps of 120 keep the nodes apart, from x = 60 to x = 900 for the last
        // one.
        EXPECT_EQ(logic->pointedByType(x + 2, 302, 1113, row.type), placed) << row.button;
        EXPECT_EQ(logic->count(row.type), 1) << row.button;
        EXPECT_EQ(currentTool, 0) << row.button;
        EXPECT_FALSE(button(row.button)->isChecked()) << row.button;
        EXPECT_EQ(database().modified, 1) << row.button;
        x += 120;
    }

    // Under "Repeat Selection" the tool stays for the next press.
    preferences.toolRepeat = 1;
    click("sl_task");
    clickAt({100, 500});
    clickAt({300, 500});
    // One task from the loop above and two from these presses.
    EXPECT_EQ(logic->count(TaskRep::kType), 3);
    EXPECT_EQ(currentTool, 5);
    // Put back, since the preference would otherwise keep tools armed in later code that expects
    // them to be released.
    preferences.toolRepeat = 0;
}

TEST_F(DiagramDrawingTest, ThePointToolsAttachToTheNodeUnderThePressOnly)
{
    LogkRep* logic = logicNode("Patrol");
    auto* task = static_cast<TaskRep*>(logic->newItem(TaskRep::kType, 100, 100, "Start"));
    logic->unselect();
    paint();

    click("sl_lepoint");
    EXPECT_EQ(currentTool, 2);
    // A press on free ground attaches nothing and keeps the tool armed, so the user can try again
    // without going back to the tool bar.
    clickAt({600, 500});
    EXPECT_EQ(currentTool, 2);
    EXPECT_EQ(task->entry, nullptr);
    clickAt(centreOf(task));
    EXPECT_NE(task->entry, nullptr);
    EXPECT_EQ(currentTool, 0);
    EXPECT_FALSE(button("sl_lepoint")->isChecked());

    // With the node selected the command attaches at once.
    task->select(1);
    click("sl_lxpoint");
    EXPECT_NE(task->exit, nullptr);
    EXPECT_EQ(currentTool, 0);
    EXPECT_FALSE(button("sl_lxpoint")->isChecked());
}

TEST_F(DiagramDrawingTest, TheKnowledgeToolsPlaceAContextAndARule)
{
    auto* knowledge = static_cast<KnowRep*>(database().knowledges.newKnow("Facts"));
    ASSERT_NE(knowledge, nullptr);
    // The tree is filled again so that it has a node for the new knowledge, which route() then
    // opens.
    main().designTree->populateKnowledge(false);
    route(treeNode(main(), KnowRep::kType, knowledge->id));
    ASSERT_EQ(currentKnow, knowledge);
    paint();

    click("sl_context");
    EXPECT_EQ(currentTool, 29);
    clickAt({200, 200});
    ASSERT_EQ(knowledge->count(CntxtRep::kType), 1);
    auto* context = static_cast<CntxtRep*>(knowledge->contexts.members[0]);
    EXPECT_EQ(knowledge->pointedBy(200, 200, 1113), context);
    EXPECT_EQ(currentTool, 0);

    // The drag of the selected context moves it.
    paint();
    // The placed context is still selected, so the drag needs no click before it. The hit tests at
    // both places show that the context was moved and not copied.
    drag({200, 200}, {300, 260});
    EXPECT_EQ(knowledge->pointedBy(300, 260, 1113), context);
    EXPECT_EQ(knowledge->pointedBy(200, 200, 1113), nullptr);

    click("sl_kepoint");
    clickAt(centreOf(context));
    EXPECT_NE(context->entry, nullptr);

    // The rule button makes a rule in the open context at once.
    context->open = 1;
    database().modified = 0;
    click("sl_rule");
    EXPECT_EQ(context->rules.nbElem(), 1);
    EXPECT_EQ(database().modified, 1);
    EXPECT_EQ(currentTool, 0);
}

TEST_F(DiagramDrawingTest, AUserDrawsALogicAndTheReopenedFileHoldsIt)
{
    LogkRep* logic = logicNode("Patrol");
    paint();
    click("sl_task");
    clickAt({100, 100});
    click("sl_state");
    clickAt({400, 100});
    ASSERT_EQ(logic->count(TaskRep::kType), 1);
    ASSERT_EQ(logic->count(StateRep::kType), 1);
    auto* task = static_cast<SimpleObj*>(logic->tasks.items[0]);
    auto* state = static_cast<SimpleObj*>(logic->states.items[0]);
    EXPECT_EQ(centreOf(task), QPoint(100, 100));

    paint();
    click("sl_trans");
    // The ends are given as pane points only; that the link knows its source and target shows that
    // the release looked up the nodes under them.
    drag({100, 100}, centreOf(state));
    ASSERT_EQ(logic->count(LinkRep::kType), 1);
    auto* link = static_cast<LinkRep*>(logic->links.items[0]);
    EXPECT_EQ(link->source, task);
    EXPECT_EQ(link->target, state);

    // A move under the threshold moves nothing; a drag then moves the state with its link.
    paint();
    const QPoint before = centreOf(state);
    clickAt({700, 500});
    clickAt(before);
    EXPECT_EQ(state->selected, 1);
    press(before);
    // Four pixels stay under the drag threshold, so the state must not follow yet. Once it is
    // passed, the move counts from the press, so the state ends exactly 200 pixels lower with
    // nothing left of the four pixels to the right.
    moveTo(before + QPoint(4, 0));
    EXPECT_EQ(centreOf(state), before);
    moveTo(before + QPoint(0, 100));
    moveTo(before + QPoint(0, 200));
    release(before + QPoint(0, 200));
    EXPECT_EQ(centreOf(state), before + QPoint(0, 200));
    EXPECT_EQ(link->target, state);

    click("sl_savedb");
    // A cleared flag shows that the save went through; reopening without it would read an older
    // state of the file.
    ASSERT_EQ(database().modified, 0);
    // Reopening replaces the content of the database, so the object pointers from above are not
    // used beyond this line. The expected positions come from values held in the test itself.
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 1), 1);
    LogkRep* reopened = nullptr;
    for (int i = 0; i < database().logics.members.nbElem(); ++i)
        if (std::string(database().logics.members[i]->name) == "Patrol")
            reopened = static_cast<LogkRep*>(database().logics.members[i]);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->count(TaskRep::kType), 1);
    ASSERT_EQ(reopened->count(StateRep::kType), 1);
    ASSERT_EQ(reopened->count(LinkRep::kType), 1);
    auto* savedTask = static_cast<SimpleObj*>(reopened->tasks.items[0]);
    auto* savedState = static_cast<SimpleObj*>(reopened->states.items[0]);
    EXPECT_EQ(centreOf(savedTask), QPoint(100, 100));
    EXPECT_EQ(centreOf(savedState), before + QPoint(0, 200));
    auto* savedLink = static_cast<LinkRep*>(reopened->links.items[0]);
    // The link must point at the very objects read from the file, so this checks that its ends
    // were tied to the reloaded nodes and not just that a link exists.
    EXPECT_EQ(savedLink->source, savedTask);
    EXPECT_EQ(savedLink->target, savedState);
}

} // namespace
