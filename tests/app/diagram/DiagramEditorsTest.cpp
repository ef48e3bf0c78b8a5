/*
 * Drives the double click on the diagram pane for the different things the pane can show and
 * checks what follows: a dialog request, a jump to another diagram, or a container that opens or
 * closes. The handler acts on what is already picked, so each test first prepares the shared
 * current pointers, the selected flags and the workspace fields, or sends a real press that does
 * so. Expected requests are compared as whole lists, so a surplus dialog fails a test just as a
 * missing one does. Tests that depend on drawing and hit testing show the window and send Qt mouse
 * events; the others call the handler directly.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>

#include "database/CurrentObjects.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiPkt.h"
#include "interop/lan/SocketRep.h"
#include "interop/stanag4586/StnMsg.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/FlightPoint.h"
#include "tests/app/WorkspaceCommands.h"
#include "workspace/WorkspaceState.h"

namespace {

class DiagramEditorsTest : public WorkspaceCommandsTest {
protected:
    // A double click of the mouse on the diagram, the item picked by the press before.
    void doubleClick(BaseObj* picked)
    {
        // Null means empty ground, but an earlier selection is left as it is. A test that wants
        // nothing picked has to unselect first, or the handler still finds the old item.
        if (picked)
            picked->select(1);
        // No Qt event is sent here, so neither a press nor a hit test runs, and nothing changes
        // the selection between the line above and the handler.
        main().DrawAreaDoubleClick(main().DrawArea);
    }
    // No tool armed and no tool button down.
    void expectNoTool()
    {
        EXPECT_EQ(currentTool, 0);
        // The tool number and the pressed buttons are separate state. Checking currentTool alone
        // would miss a button that still looks pressed after the tool was dropped, so the tool
        // buttons of these four bars are read too.
        for (QToolBar* bar : {main().MainToolBar, main().TB_Lgk, main().TB_Ent, main().TB_Knw})
            for (QToolButton* tool : bar->findChildren<QToolButton*>())
                EXPECT_FALSE(tool->isChecked()) << latin1(tool->objectName());
    }
    void armTool()
    {
        // The number and the button are set one by one, so that expectNoTool has both to see
        // cleared afterwards.
        currentTool = 5;
        main().pressToolButton(main().TB_Lgk, "sl_task");
    }
};

TEST_F(DiagramEditorsTest, ALogicsItemsOpenTheirDialogs)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    currentLogic = logic;
    BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Start");
    BaseObj* end = logic->newItem(TaskRep::kType, 300, 100, "End");
    BaseObj* link = logic->newLink(LinkRep::kType, task, 0, end, 0, "Go");
    ASSERT_NE(link, nullptr);
    // The double click drops the tool, so it is armed again for each item. The unselect keeps the
    // task from still being picked when it is the link's turn.
    for (BaseObj* item : {task, link}) {
        logic->unselect();
        armTool();
        doubleClick(item);
        expectNoTool();
    }
    // The recorded requests are not cleared between the two rounds, so the list holds both, in the
    // order of the loop.
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TTaskProp", task, false}, {"TTransProp", link, false}}));
    // Two double clicks without a press between them leave 1, not 2: the field works as a flag and
    // does not count.
    EXPECT_EQ(workspace.skipDiagramPress, 1);
}

TEST_F(DiagramEditorsTest, AGroupOpensByTheMouseAndShowsItsDialogByTheCommand)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    currentLogic = logic;
    auto* group = new GroupRep(100, 100, "Flank");
    logic->addItem(group);
    // Disabled beforehand, so that the enabled state checked below can come from nothing but the
    // opening of the group.
    main().enableToolButton(main().MainToolBar, "sl_grpup", 0);
    doubleClick(group);
    EXPECT_EQ(logic->getOpenGroup(), group);
    EXPECT_TRUE(button("sl_grpup")->isEnabled());
    EXPECT_TRUE(requests.requests.empty());

    // The properties command on the picked group.
    logic->groupUp(1);
    // The group was entered and left again, so the selection is rebuilt by hand: the group alone
    // is picked and is also the current attachment, which is what the command is to act on.
    logic->unselect();
    group->select(1);
    currentAttachment = group;
    // The mouse double click above may have set the flag. It is cleared so that the last check
    // measures the command alone.
    workspace.skipDiagramPress = 0;
    click("sl_prop");
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TGroupProp", group, false}}));
    // No press follows the command: the next one is not ignored.
    EXPECT_EQ(workspace.skipDiagramPress, 0);
}

TEST_F(DiagramEditorsTest, EmptyGroundLeavesTheOpenGroupThenRoutesTheLogicsRoot)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    currentLogic = logic;
    auto* group = new GroupRep(100, 100, "Flank");
    logic->addItem(group);
    logic->openGroup(group);
    logic->unselect();
    armTool();
    // With nothing picked inside the open group, the double click climbs one level: the depth goes
    // to 0, and the group just left becomes the picked item and the current attachment.
    doubleClick(nullptr);
    expectNoTool();
    EXPECT_EQ(logic->depth(), 0);
    EXPECT_EQ(currentAttachment, group);
    EXPECT_EQ(group->selected, 1);

    // Leaving the group has selected it, and the next double click would open it again.
    // Unselecting turns that click into one on empty ground at the top level, which leads to the
    // logics page.
    logic->unselect();
    doubleClick(nullptr);
    EXPECT_EQ(diagramMode, 1005);
    EXPECT_EQ(treeNodeKind(main().DesignEnv->currentItem()), 1005);
}

TEST_F(DiagramEditorsTest, ALogicAttachmentJumpsToItsLogicOrEditsTheBehaviour)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    EntRep* tank = addEntity("Tank");
    BhvRep* attached = tank->addLogic(logic, 0, 0, 0);
    ASSERT_NE(attached, nullptr);
    // The jump is expected to enable the back button, so it has to start disabled.
    main().setControlEnabled("sl_back", false);

    // With mode 0 a double click on the attachment goes to the logic it refers to; with mode 1,
    // further down, it asks for the behaviour's own dialog and stays where it is.
    preferences.doubleClickMode = 0;
    currentEntity = tank;
    // Both pointers are set by hand because the direct call of the handler picks nothing by
    // itself.
    workspace.currentBehaviour = attached;
    currentAttachment = attached;
    doubleClick(nullptr);
    EXPECT_EQ(currentLogic, logic);
    EXPECT_EQ(workspace.currentBehaviour, nullptr);
    EXPECT_TRUE(enabled(main(), "sl_back"));
    EXPECT_TRUE(requests.requests.empty());

    preferences.doubleClickMode = 1;
    // The jump above changed the current objects, so the entity's view is set up again. A null
    // logic before the call lets the last check prove that no jump took place.
    currentLogic = nullptr;
    currentEntity = tank;
    workspace.currentBehaviour = attached;
    doubleClick(nullptr);
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TBehavProp", attached, false}}));
    EXPECT_EQ(currentLogic, nullptr);
}

TEST_F(DiagramEditorsTest, AModelAttachmentShowsItsModelWithTheItemPickedOrEditsTheBehaviour)
{
    ModelRep* other = database().models.newModel("Other");
    ModelRep* drive = database().models.newModel("Drive");
    // newItem returns the common base type, while addModel below is given the component through
    // its own class.
    auto* engine = static_cast<DModRep*>(drive->newItem(CompRep::kType, 100, 100, nullptr));
    engine->rename("Engine", 0);
    BaseObj* brake = drive->newItem(CompRep::kType, 200, 100, nullptr);
    brake->rename("Brake", 0);
    EntRep* tank = addEntity("Tank");
    BhvRep* attached = tank->addModel(engine, 0, 0);
    ASSERT_NE(attached, nullptr);
    // The coordinates are written straight into the fields, so the shape has to be computed again
    // by hand before the attachment is drawn and searched for.
    attached->x = 300;
    attached->y = 300;
    attached->computeShape(1.0f);
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    // The entity's Models page painted, then a double click on the attachment where it is drawn.
    auto doubleClickAttachment = [&] {
        // A failed ASSERT in this lambda returns from the lambda alone; the test goes on with the
        // lines after the call.
        currentEntity = tank;
        main().showEntity("");
        clickTab(main().shell.caption(MainShell::kModels));
        ASSERT_EQ(main().diagramAttachmentKind(), BaseBhv::kModelKind);
        paint();
        // A default QPoint is (0, 0) and counts as null, so it stands for "not found yet" and ends
        // both loops at the first hit. A hit exactly at (0, 0) would be passed over.
        QPoint at;
        for (int y = 0; y < 700 && at.isNull(); y += 2)
            for (int x = 0; x < 800 && at.isNull(); x += 2)
                if (tank->pointedBy(x, y, 1113) == attached)
                    at = {x, y};
        ASSERT_FALSE(at.isNull());
        // The single click does the picking, and the check after it proves that the double click
        // starts from the attachment and not from something beside it.
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        ASSERT_EQ(workspace.currentBehaviour, attached);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
    };

    preferences.doubleClickMode = 0;
    main().setControlEnabled("sl_back", false);
    // Two stale selections, one in the list of models and one inside the target model. The jump
    // has to clear both and leave the engine alone selected.
    other->select(1);
    brake->select(1);
    doubleClickAttachment();
    EXPECT_EQ(currentModel, drive);
    EXPECT_EQ(diagramMode, 0);
    EXPECT_EQ(currentAttachment, engine);
    EXPECT_EQ(engine->selected, 1);
    EXPECT_EQ(brake->selected, 0);
    EXPECT_EQ(other->selected, 0);
    // After this jump the tool is -1, not the 0 that expectNoTool looks for.
    EXPECT_EQ(currentTool, -1);
    EXPECT_EQ(workspace.currentBehaviour, nullptr);
    EXPECT_TRUE(enabled(main(), "sl_back"));
    EXPECT_TRUE(requests.requests.empty());
    // A second double click on the picked item opens its own dialog, as in the model's diagram.
    paint();
    QTest::mouseDClick(area(), Qt::LeftButton, {}, QPoint(engine->x, engine->y));
    EXPECT_EQ(requested(), std::vector<std::string>{"TComponentProp"});

    requests.requests.clear();
    // Reset after the first half, so that a model still null at the end proves that the dialog was
    // asked for without a jump.
    currentModel = nullptr;
    preferences.doubleClickMode = 1;
    doubleClickAttachment();
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TBehavProp", attached, false}}));
    EXPECT_EQ(currentModel, nullptr);
}

TEST_F(DiagramEditorsTest, ANetworkItemOpensItsDialogAndAPagesEmptyGroundItsManagers)
{
    // The window is made large enough for the points used below, such as (1100, 40), to fall on
    // the pane.
    main().resize(1280, 900);
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    Networks& networks = database().networks;
    route(root(1026));
    paint();
    // The height follows the pane, and the socket is created at the very point that is clicked.
    // With a pane 700 high, y would be 350 - 150 = 200.
    const QPoint onSocket(200, diagPaneHeight / 2 - 150);
    BaseObj* socket = networks.newItem(SocketRep::kType, onSocket.x(), onSocket.y(), "Uplink");
    paint();
    QTest::mouseClick(area(), Qt::LeftButton, {}, onSocket);
    QTest::mouseDClick(area(), Qt::LeftButton, {}, onSocket);
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TSocketProp", socket, false}}));
    requests.requests.clear();
    // Far from the socket at x = 200, so this is empty ground. The single click first drops the
    // socket's selection.
    QTest::mouseClick(area(), Qt::LeftButton, {}, {1100, 40});
    QTest::mouseDClick(area(), Qt::LeftButton, {}, {1100, 40});
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TLanProp", &networks.lan, false}}));
    networks.remove(socket);

    BaseObj* packet = networks.newItem(CigiPkt::kType, 100, 100, "View");
    BaseObj* message = networks.newItem(StnMsg::kType, 100, 100, "Status");
    // With nothing picked, the shown section decides which manager's dialog opens. In the running
    // state, 4, the picked message gets no dialog.
    const struct {
        const char* what;
        int section;
        BaseObj* picked;
        int state;
        std::vector<Request> expected;
    } cases[] = {
        {"a packet", CigiPkt::kType, packet, 2, {{"TCigiPktProp", packet, false}}},
        {"a message", StnMsg::kType, message, 2, {{"TStnMsgProp", message, false}}},
        {"a message while running", StnMsg::kType, message, 4, {}},
        {"the CIGI page", CigiPkt::kType, nullptr, 2, {{"TCigiProp", &networks.cigi, false}}},
        {"the STANAG page", StnMsg::kType, nullptr, 2, {{"TStn4586Prop", &networks.stanag, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        requests.requests.clear();
        setState(c.state);
        currentNetworks = &networks;
        networks.shownSection = c.section;
        currentAttachment = c.picked;
        database().modified = 0;
        main().DrawAreaDoubleClick(main().DrawArea);
        EXPECT_EQ(requests.requests, c.expected);
        // The modified mark depends on a pick alone: the message in the running state expects 1
        // although no dialog is asked for.
        EXPECT_EQ(database().modified, c.picked ? 1 : 0);
    }
    networks.remove(packet);
    networks.remove(message);
    currentNetworks = nullptr;
}

TEST_F(DiagramEditorsTest, AFlightPlanOrOrbitOpensItsDialogAndAPointOnlyTakesThePress)
{
    Navigation& navigation = database().navigation;
    FlightPlan* plan = navigation.fplans.create(100, 100, "Route");
    auto* point = new FlightPoint(plan);
    // The point is put into the plan's own list, so that the handler can find it through the plan.
    plan->points.addElem(point, 0);
    OrbitRep* orbit = navigation.orbits.create(100, 100, 0, "Polar");
    const struct {
        const char* what;
        FPlanList* plans;
        OrbitList* orbits;
        Base* picked;
        std::vector<Request> expected;
        // Nonzero for the point alone, which opens no dialog but takes the press that follows.
        int swallowed;
    } cases[] = {
        {"a plan", &navigation.fplans, nullptr, plan, {{"TFPlanProp", plan, false}}, 0},
        {"a point", &navigation.fplans, nullptr, point, {}, 1},
        {"an orbit", nullptr, &navigation.orbits, orbit, {{"TOrbitProp", orbit, false}}, 0},
        {"nothing on the plans' page", &navigation.fplans, nullptr, nullptr, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        requests.requests.clear();
        workspace.currentFlightPlan = c.plans;
        workspace.currentOrbit = c.orbits;
        workspace.swallowPress = 0;
        // A pick from the row before would be found first, so all three levels are cleared: the
        // plans, the points of the plan and the orbits.
        navigation.fplans.unselectAll();
        plan->unselectPoints();
        navigation.orbits.unselectAll();
        if (c.picked)
            c.picked->select(1);
        database().modified = 0;
        main().DrawAreaDoubleClick(main().DrawArea);
        EXPECT_EQ(requests.requests, c.expected);
        EXPECT_EQ(workspace.swallowPress, c.swallowed);
        EXPECT_EQ(database().modified, c.picked ? 1 : 0);
    }
    // The workspace pointers refer to the lists cleared below, so they are dropped first.
    workspace.currentFlightPlan = nullptr;
    workspace.currentOrbit = nullptr;
    navigation.fplans.clear();
    navigation.orbits.clear();
}

TEST_F(DiagramEditorsTest, AContextOpensAndClosesAgain)
{
    KnowRep* knowledge = database().knowledges.newKnow("Rules");
    CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, "Alert");
    currentKnow = knowledge;
    doubleClick(context);
    EXPECT_EQ(context->open, 1);
    EXPECT_FALSE(button("sl_context")->isEnabled());
    // The same call closes the context again, so the double click is a toggle. The context button
    // is disabled exactly while the context is open.
    doubleClick(context);
    EXPECT_EQ(context->open, 0);
    EXPECT_TRUE(button("sl_context")->isEnabled());
    EXPECT_TRUE(requests.requests.empty());
}

TEST_F(DiagramEditorsTest, AFormationOpensAndEmptySpaceClosesIt)
{
    PatternRep* pattern = database().patterns.newPattern("Escort");
    auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 100, 100, "Wedge"));
    currentPattern = pattern;
    // Creating the pattern and its item may already have marked the database, so the mark is
    // cleared to show that opening sets it.
    database().modified = 0;
    doubleClick(formation);
    EXPECT_EQ(formation->open, 1);
    EXPECT_FALSE(button("sl_form")->isEnabled());
    EXPECT_TRUE(button("sl_fslot")->isEnabled());
    EXPECT_EQ(database().modified, 1);
    // The formation is still picked from the double click that opened it. Without this the next
    // call would not be one on empty space.
    formation->select(0);
    doubleClick(nullptr);
    EXPECT_EQ(formation->open, 0);
    EXPECT_TRUE(button("sl_form")->isEnabled());
    EXPECT_FALSE(button("sl_fslot")->isEnabled());
    EXPECT_TRUE(requests.requests.empty());
}

TEST_F(DiagramEditorsTest, ASqlDatabaseOpensTheTableDialogOrItsOwn)
{
    SqlDbRep* schema = database().sqlDbs.create("Stock");
    ASSERT_NE(schema, nullptr);
    TableRep* table = schema->newTable(103, 100, 100, "Items");
    ASSERT_NE(table, nullptr);
    currentSqlDb = schema;
    // Each opens its real dialog; a table with an open dialog counts as picked.
    auto expectShown = [](BWin& object) {
        // dynamic_cast gives null both for a missing window and for one that is no QDialog, so the
        // check below covers the two cases.
        auto* dialog = dynamic_cast<QDialog*>(object.win);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        // The dialog is closed and the posted deletions are run at once, so that an open table
        // dialog does not influence the next double click.
        object.closeWin();
        runPostedDeletes();
    };
    doubleClick(table);
    expectShown(*table);
    // With the table no longer picked, the double click falls to the database as a whole.
    schema->unselect();
    doubleClick(nullptr);
    expectShown(*schema);
    EXPECT_EQ(requested(), (std::vector<std::string>{"TTableProp", "TSqlDbProp"}));
}

TEST_F(DiagramEditorsTest, OnTheLogicsPageThePickedLogicIsShown)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    diagramMode = 1005;
    // No current logic is set: the handler has to find the logic by its selected flag in the list
    // of the page.
    logic->select(1);
    doubleClick(nullptr);
    EXPECT_EQ(currentLogic, logic);
    EXPECT_EQ(diagramMode, 0);
}

TEST_F(DiagramEditorsTest, OnThePatternsPageThePickedPatternIsShown)
{
    PatternRep* pattern = database().patterns.newPattern("Escort");
    diagramMode = 1045;
    pattern->select(1);
    doubleClick(nullptr);
    EXPECT_EQ(currentPattern, pattern);
    // Showing the pattern also takes its selection away on the page.
    EXPECT_EQ(pattern->selected, 0);
    EXPECT_EQ(diagramMode, 0);
}

TEST_F(DiagramEditorsTest, WhileRunningALogicAttachmentShowsTheRunningLogic)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    EntRep* tank = addEntity("Tank");
    BhvRep* attached = tank->addLogic(logic, 0, 0, 0);
    // Set after the logic and the attachment are made, so that the running state covers the double
    // click and not the building of the data.
    setState(4);
    currentEntity = tank;
    workspace.currentBehaviour = attached;
    currentAttachment = attached;
    doubleClick(nullptr);
    EXPECT_EQ(currentLogic, logic);
    EXPECT_EQ(workspace.currentBehaviour, nullptr);
    EXPECT_TRUE(requests.requests.empty());
}

} // namespace
