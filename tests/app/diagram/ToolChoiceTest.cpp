/*
 * Clicks tool buttons and presses points in the diagram pane, then reads back what happened. A
 * test builds its objects in the database, points the global workspace at the diagram it wants,
 * and clicks a button, which either acts at once on the selected object or arms a tool for the
 * next press. The results are read from the current tool number, the button's checked and enabled
 * state, an object's selection and the database's modified flag. The workspace and the preferences
 * are shared state, so the fixture puts them back after a test and the table tests drop the
 * current diagrams between rows.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>

#include <functional>
#include <string>

#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/ChartRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "viewers/ViewerList.h"
#include "tests/app/DiagramMenus.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiPkt.h"
#include "model/behaviour/PointRep.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

// The tool buttons of the diagram bars and what the next press in the diagram then does,
// through real clicks on the buttons and presses on the diagram pane.
class ToolChoiceTest : public WorkspaceCommandsTest {
protected:
    // Snapping is off so that a press acts at the exact coordinates given. The drag test relies on
    // this when it places a task at (100, 100) and presses that same point again to hit it.
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        database().grid.snapOn = 0;
    }
    // The workspace points at diagrams and objects of this test's database, so these pointers are
    // dropped before the base class tears down. The tool, mouse button, pick count and repeat
    // preference go back to 0, so the next test starts with no tool armed.
    void TearDown() override
    {
        dropCurrentDiagrams();
        workspace.currentTool = 0;
        workspace.mouseButton = 0;
        workspace.pickCount = 0;
        preferences.toolRepeat = 0;
        WorkspaceCommandsTest::TearDown();
    }
    // Forgets the diagrams without deleting them, as the database still holds them. The table
    // tests call it before a row shows its own diagram, so that a tool cannot act on the one a
    // previous row left current.
    static void dropCurrentDiagrams()
    {
        InteractionState& ws = workspace;
        ws.currentLogic = nullptr;
        ws.currentKnowledge = nullptr;
        ws.currentModel = nullptr;
        ws.currentGraph = nullptr;
        ws.currentViewer = nullptr;
        ws.currentBatch = nullptr;
        ws.currentPattern = nullptr;
        ws.currentSqlDb = nullptr;
        ws.currentEntity = nullptr;
        ws.currentBehaviour = nullptr;
        ws.currentAttachment = nullptr;
    }
    // Presses and releases at the same point, so no drag takes place. The point is in the
    // coordinates of the diagram pane, not of the window.
    void press(QPoint at, Qt::MouseButton which = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(area(), which, keys, at);
        QTest::mouseRelease(area(), which, keys, at);
    }
    // Takes x and y as the top left corner and divides in integers: a node at x 500 with a width
    // of 61 gives 530.
    static QPoint centreOf(const SimpleObj* node) { return {node->x + node->width / 2, node->y + node->height / 2}; }
    // An entity with an attached logic, chosen in the tree: the entity diagram shows the logic.
    EntRep* shownEntity(BhvRep** attached = nullptr)
    {
        EntRep* entity = addEntity("Scout");
        BhvRep* patrol = entity->addLogic(database().logics.newLogic("Patrol"), 0, 0, 0);
        // The tree is rebuilt before the entity is looked up in it by kind 14 and id, because the
        // entity was added after the tree was last filled.
        main().designTree->refreshScenarioNode(true);
        route(treeNode(main(), 14, entity->id));
        EXPECT_EQ(currentEntity, entity);
        // Leaves nothing selected, so a test chooses for itself whether a command finds a selected
        // object or has to wait for a press.
        entity->unselect();
        if (attached)
            *attached = patrol;
        return entity;
    }
};

// Two clicks are made per row. The first must arm the tool, check the button and clear the
// selection where the row says so; the second must set the tool to 0 and leave the selection
// alone.
TEST_F(ToolChoiceTest, EachToolButtonArmsItsToolClearsItsDiagramAndASecondClickReleasesIt)
{
    ModelRep* model = database().models.newModel("Engine");
    BaseObj* modelItem = model->newItem(MFilRep::kType, 100, 100, "Thrust");
    GraphRep* graph = database().graphs.newGraph("Flight");
    BaseObj* family = graph->newItem(CurvesRep::kType, 100, 100, "Lift");
    PatternRep* pattern = database().patterns.newPattern("Wedge");
    BaseObj* formation = pattern->newItem(FormPattern::kType, 100, 100, "Vee");
    SqlDbRep* schema = database().sqlDbs.create("Stock");
    // The kind passed for the table is the same number as the tool that sl_table arms in the rows
    // below.
    BaseObj* table = schema->newTable(103, 100, 100, "Items");
    EntRep* entity = addEntity("Scout");
    ASSERT_TRUE(modelItem && family && formation && table);

    // Which diagram is current for the row, and the item whose selection the tool clears
    // (kept: the tool leaves it selected).
    struct Shown {
        // Run after the current diagrams are dropped, so it has to set the one workspace pointer
        // its row depends on. The lambdas capture the object pointers by value.
        std::function<void()> show;
        Base* item;
        bool cleared;
    };
    const Shown inModel{[=] { workspace.currentModel = model; }, modelItem, true};
    const Shown inGraph{[=] { workspace.currentGraph = graph; }, family, true};
    const Shown inPattern{[=] { workspace.currentPattern = pattern; }, formation, true};
    // A null item makes the loop use its own lone task, whose selection must survive the click.
    const Shown none{[] {}, nullptr, false};
    // Tool numbers are not unique to a button: sl_mtext, sl_etext and sl_btext all arm 71, and the
    // current diagram tells them apart. The rows for sl_pplot and sl_fslot show the same diagram
    // as their neighbours but expect the selection to stay.
    const struct {
        const char* button;
        int tool;
        Shown shown;
    } rows[] = {
        {"sl_component", 18, inModel},
        {"sl_object", 40, inModel},
        {"sl_simulink", 105, inModel},
        {"sl_matlab", 46, inModel},
        {"sl_glstudio", 106, inModel},
        {"sl_mtext", 71, inModel},
        {"sl_curves", 42, inGraph},
        {"sl_chart", 80, inGraph},
        {"sl_pplot", 47, {inGraph.show, family, false}},
        {"sl_etext", 71, {[=] { workspace.currentEntity = entity; }, entity, true}},
        {"sl_btext", 71, none},
        {"sl_batch", 81, none},
        {"sl_aObj", 96, none},
        {"sl_aInt", 97, none},
        {"sl_aMsg", 125, none},
        {"sl_aPdu", 55, none},
        {"sl_plug", 54, none},
        {"sl_cPkt", 127, none},
        {"sl_form", 99, inPattern},
        {"sl_fslot", 100, {inPattern.show, formation, false}},
        {"sl_table", 103, {[=] { workspace.currentSqlDb = schema; }, table, true}},
        {"sl_fplan", 119, none},
        {"sl_orbit", 131, none},
        {"sl_orbitTle", 135, none},
    };
    for (const auto& row : rows) {
        dropCurrentDiagrams();
        row.shown.show();
        // A row without a diagram of its own looks at a lone task, which nothing clears.
        TaskRep lone(0, 0, "Lone");
        Base* item = row.shown.item ? row.shown.item : &lone;
        // Several rows share an item, so it is deselected first to bring it to the same state
        // whatever the row before left behind.
        item->select(0);
        item->select(1);
        click(row.button);
        EXPECT_EQ(currentTool, row.tool) << row.button;
        EXPECT_TRUE(button(row.button)->isChecked()) << row.button;
        EXPECT_EQ(item->selected, row.shown.cleared ? 0 : 1) << row.button;
        // The first click may have cleared the item, so it is selected again; otherwise the check
        // after the release would prove nothing.
        item->select(0);
        item->select(1);
        click(row.button);
        EXPECT_EQ(currentTool, 0) << row.button;
        EXPECT_FALSE(button(row.button)->isChecked()) << row.button;
        EXPECT_GE(item->selected, 1) << row.button << ": the release clears nothing";
    }
}

// The buttons share tool 65, so the kind kept in the viewer list is what tells the next press
// which viewer is meant.
TEST_F(ToolChoiceTest, TheViewerButtonsArmTheViewerToolAndKeepTheirKindInTheViewerList)
{
    ViewerList& viewers = database().viewers;
    workspace.currentViewer = &viewers;
    const struct {
        const char* button;
        int kind;
    } rows[] = {{"sl_vwconsole", 0}, {"sl_vwuser", 1}, {"sl_vwogl", 2}, {"sl_vwvp", 3},  {"sl_vwge", 4},
                {"sl_vwgls", 9},     {"sl_vwtrt", 10}, {"sl_vwqt", 11}, {"sl_vwjqt", 12}, {"sl_vwsln", 13}};
    for (const auto& row : rows) {
        // No row expects -1, so a button that fails to write its kind cannot pass on the value
        // left by the row before.
        viewers.nextKind = -1;
        click(row.button);
        EXPECT_EQ(currentTool, 65) << row.button;
        EXPECT_EQ(viewers.nextKind, row.kind) << row.button;
        // Releasing the tool lets the next row's click arm it again instead of ending it.
        click(row.button);
        EXPECT_EQ(currentTool, 0) << row.button;
    }
}

// Covers the three outcomes of a point command in a logic diagram: a selected state is refused, a
// selected choice has its link freed, and with nothing selected the tool waits for a press. In the
// first two the command is over at once, so the tool is 0 and the button is up.
TEST_F(ToolChoiceTest, TheExitPointCommandRefusesAStateAndFreesAChoicesLinksAtOnce)
{
    LogkRep* logic = logicNode("Patrol");
    auto* state = static_cast<StateRep*>(logic->newItem(StateRep::kType, 100, 100, "Wait"));
    auto* choice = static_cast<ChoiceRep*>(logic->newItem(ChoiceRep::kType, 300, 100, "Fork"));
    auto* task = static_cast<TaskRep*>(logic->newItem(TaskRep::kType, 500, 100, "Go"));
    ASSERT_TRUE(state && choice && task && choice->yes);
    // Connects the yes link to the task first, so that the later check can see it leave the
    // connected state.
    choice->yes->setTarget(task, 0);
    ASSERT_EQ(choice->yes->atEnd, ArrowRep::kConnected);
    logic->unselect();
    paint();

    state->select(1);
    click("sl_lxpoint");
    EXPECT_EQ(state->exit, nullptr);
    EXPECT_EQ(currentTool, 0);
    EXPECT_FALSE(button("sl_lxpoint")->isChecked());

    logic->unselect();
    choice->select(1);
    click("sl_lxpoint");
    // The choice gets its links released rather than a point of its own, and it stays selected.
    EXPECT_NE(choice->yes->atEnd, ArrowRep::kConnected);
    EXPECT_GE(choice->selected, 1);
    EXPECT_EQ(currentTool, 0);

    // Nothing selected: the tool stays for the next press, which empty space does not end.
    logic->unselect();
    click("sl_lepoint");
    EXPECT_EQ(currentTool, 2);
    EXPECT_TRUE(button("sl_lepoint")->isChecked());
    // This point lies well away from the nodes, which sit at y 100. The miss leaves tool 2 armed,
    // so the next press on the task still gives it its entry point and only then ends the tool.
    press({700, 500});
    EXPECT_EQ(currentTool, 2);
    press(centreOf(task));
    EXPECT_NE(task->entry, nullptr);
    EXPECT_EQ(currentTool, 0);
}

// On the CIGI page the point commands give the selected packet its point, or arm the tool for
// the packet pressed next.
TEST_F(ToolChoiceTest, TheCigiPointCommandsGiveThePacketItsPoints)
{
    // Opens the page through the tree. The section is asserted because the packet must be created
    // in the section that is shown for the later presses to reach it.
    route(root(1046));
    ASSERT_EQ(database().networks.shownSection, CigiPkt::kType);
    paint();
    // The packet is placed 120 above the middle line, while the press on empty space further down
    // goes 200 below it and far to the right.
    auto* packet = static_cast<CigiPkt*>(database().networks.newItem(CigiPkt::kType, 300, CigiPkt::middle() - 120, "Ping"));
    ASSERT_NE(packet, nullptr);
    paint();

    packet->select(1);
    click("sl_cepoint");
    ASSERT_NE(packet->entry, nullptr);
    // The entry point sits on anchor 1 of its owner and the exit point, checked below, on anchor
    // 3.
    EXPECT_EQ(packet->entry->ownerAnchor, 1);
    EXPECT_EQ(currentTool, 0);
    EXPECT_FALSE(button("sl_cepoint")->isChecked());

    // With the packet still selected the exit command would act at once; deselecting it makes the
    // command arm tool 3 instead.
    packet->unselect();
    click("sl_cxpoint");
    EXPECT_EQ(currentTool, 3);
    press({700, CigiPkt::middle() + 200});
    EXPECT_EQ(currentTool, 3) << "empty space keeps the tool";
    press({packet->x, packet->centreY()});
    ASSERT_NE(packet->exit, nullptr);
    EXPECT_EQ(packet->exit->ownerAnchor, 3);
    EXPECT_EQ(currentTool, 0);
}

// Follows the selection value of one task: 2 after it is placed, 0 when deselected, 1 after a
// press, 2 after another press, and 0 again after a press with Ctrl. A value of 1 means selected
// and 2 means picked for a drag.
TEST_F(ToolChoiceTest, APlacedNodeIsPickedForADragAndCtrlOnASelectedNodeDropsIt)
{
    LogkRep* logic = logicNode("Patrol");
    paint();
    // Reset after the logic is set up, so the 1 found later comes from placing the task.
    database().modified = 0;
    click("sl_task");
    press({100, 100});
    ASSERT_EQ(logic->count(TaskRep::kType), 1);
    auto* task = static_cast<TaskRep*>(logic->tasks.items[0]);
    EXPECT_EQ(task->selected, 2) << "a new node leaves its creation ready to drag";
    EXPECT_EQ(database().modified, 1);

    // Without "Repeat Selection" the next press selects instead of placing.
    logic->unselect();
    press({100, 100});
    EXPECT_EQ(logic->count(TaskRep::kType), 1);
    EXPECT_EQ(task->selected, 1);
    press({100, 100});
    EXPECT_EQ(task->selected, 2) << "a press on a selected node makes it draggable";

    press({100, 100}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(task->selected, 0);
    EXPECT_EQ(currentTool, 26);

    // Without "right click selects" a right press places nothing and picks nothing.
    preferences.rightClickSelect = 0;
    // The Ctrl press left tool 26 current. Going back to 0 makes the next click arm the task tool,
    // number 5, from a clean start.
    workspace.currentTool = 0;
    click("sl_task");
    press({400, 300}, Qt::RightButton);
    EXPECT_EQ(logic->count(TaskRep::kType), 1);
    EXPECT_EQ(currentTool, 5);
    // The refused right press left the tool armed, so this second click releases it. The right
    // press that follows then tests picking, not placing.
    click("sl_task");
    press({100, 100}, Qt::RightButton);
    EXPECT_EQ(task->selected, 0);
    // TearDown does not touch this preference, so the test has to turn it on again itself.
    preferences.rightClickSelect = 1;
}

// Each row shows a diagram, arms its tool and presses once. One object more, no current tool, a
// raised button and a modified database show that the placement was complete.
TEST_F(ToolChoiceTest, EveryKindPlacesItsToolsObjectAndMarksTheDatabaseModified)
{
    ModelRep* model = database().models.newModel("Engine");
    SqlDbRep* schema = database().sqlDbs.create("Stock");
    PatternRep* pattern = database().patterns.newPattern("Wedge");
    EntRep* entity = shownEntity();
    const struct {
        const char* button;
        std::function<void()> show;
        // Reads the live list at each call, so the same function gives the count before and after
        // the press.
        std::function<int()> count;
    } rows[] = {
        {"sl_matlab", [=] { workspace.currentModel = model; }, [=] { return model->getAll(MFilRep::kType)->nbElem(); }},
        {"sl_simulink", [=] { workspace.currentModel = model; }, [=] { return model->getAll(105)->nbElem(); }},
        {"sl_glstudio", [=] { workspace.currentModel = model; }, [=] { return model->getAll(106)->nbElem(); }},
        {"sl_mtext", [=] { workspace.currentModel = model; }, [=] { return model->labels.nbElem(); }},
        {"sl_table", [=] { workspace.currentSqlDb = schema; }, [=] { return schema->tables.getList()->nbElem(); }},
        {"sl_etext", [=] { workspace.currentEntity = entity; },
         [=] { return entity->logicLabels.nbElem() + entity->knowLabels.nbElem() + entity->modelLabels.nbElem(); }},
    };
    for (const auto& row : rows) {
        dropCurrentDiagrams();
        row.show();
        database().modified = 0;
        // The model rows share one model, so the test compares with the count just before the
        // press instead of a fixed number.
        const int before = row.count();
        click(row.button);
        press({300, 300});
        EXPECT_EQ(row.count(), before + 1) << row.button;
        EXPECT_EQ(currentTool, 0) << row.button;
        EXPECT_FALSE(button(row.button)->isChecked()) << row.button;
        EXPECT_EQ(database().modified, 1) << row.button;
    }

    // A creation refused by a cancelled name still ends the tool and marks the database.
    dropCurrentDiagrams();
    workspace.currentModel = model;
    database().modified = 0;
    click("sl_object");
    {
        // Answers the name dialog with a cancel. The block limits the scripted answer to this
        // single press.
        ScriptedModals cancel(nameAnswer(nullptr));
        press({300, 300});
    }
    EXPECT_EQ(model->getAll(40)->nbElem(), 0);
    EXPECT_EQ(currentTool, 0);
    EXPECT_FALSE(button("sl_object")->isChecked());
    EXPECT_EQ(database().modified, 1);

    // The slot tool without an open formation creates nothing and disables its button.
    dropCurrentDiagrams();
    workspace.currentPattern = pattern;
    click("sl_fslot");
    press({300, 300});
    // Unlike the placements above, the tool number stays at 100 here although the button is
    // raised.
    EXPECT_EQ(currentTool, 100);
    EXPECT_FALSE(button("sl_fslot")->isChecked());
    EXPECT_FALSE(button("sl_fslot")->isEnabled());
}

// The points tool depends on a family being open, and it stays armed after adding so that more
// points can follow. The second half checks how presses pick a chart in the same graph.
TEST_F(ToolChoiceTest, ThePointsToolAddsToTheOpenFamilyOnlyAndAFamilyIsPickedByAPress)
{
    GraphRep* graph = database().graphs.newGraph("Flight");
    auto* family = static_cast<CurvesRep*>(graph->newItem(CurvesRep::kType, 100, 100, "Lift"));
    auto* chart = static_cast<ChartRep*>(graph->newItem(ChartRep::kType, 400, 100, "Speeds"));
    graph->unselect();
    workspace.currentGraph = graph;
    paint();

    click("sl_pplot");
    press({600, 500});
    EXPECT_EQ(currentTool, 47);
    EXPECT_FALSE(button("sl_pplot")->isEnabled());
    EXPECT_TRUE(family->curves.empty());

    // The press below goes to the same spot as the one that added nothing, so the open family is
    // what makes the difference.
    family->open = 1;
    click("sl_pplot");
    ASSERT_EQ(currentTool, 47);
    press({600, 500});
    ASSERT_FALSE(family->curves.empty());
    EXPECT_EQ(currentTool, 47) << "the points tool stays";

    // A press picks a chart without toggling under Ctrl; a press on nothing ends the tool.
    workspace.currentTool = 0;
    press({chart->x + 5, chart->y + 5}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_GE(chart->selected, 1);
    EXPECT_EQ(currentAttachment, chart);
    // In a logic diagram a Ctrl press on a selected node deselects it, as the drag test shows;
    // here a second Ctrl press leaves the chart selected.
    press({chart->x + 5, chart->y + 5}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_GE(chart->selected, 1);
    // Sets a tool by hand so that the fall to 0 after the press on nothing can be seen.
    workspace.currentTool = 26;
    press({900, 700});
    EXPECT_EQ(chart->selected, 0);
    EXPECT_EQ(currentTool, 0);
}

// Starts with A active, moves to B through the selection, then back to A through a press, so each
// way of choosing has a visible change to make.
TEST_F(ToolChoiceTest, TheBatchToolActivatesTheSelectedBatchOrTheOnePressed)
{
    BatchList& list = database().batches;
    BatchRep* a = list.create(150, 150, "A");
    BatchRep* b = list.create(350, 150, "B");
    list.setActive(a);
    list.unselectAll();
    workspace.currentBatch = &list;
    paint();

    b->select(1);
    database().modified = 0;
    click("sl_bstart");
    EXPECT_EQ(list.startingBatch(), b);
    EXPECT_EQ(currentTool, 0);
    EXPECT_FALSE(button("sl_bstart")->isChecked());

    // With B still selected the click would activate it again at once; without a selection it arms
    // tool 2.
    list.unselectAll();
    click("sl_bstart");
    EXPECT_EQ(currentTool, 2);
    press({700, 500});
    EXPECT_EQ(currentTool, 2) << "a press beside every batch keeps the tool";
    EXPECT_EQ(list.startingBatch(), b);
    // Batches are pressed at their own x and y, not at a centre worked out from width and height.
    press({a->x, a->y});
    EXPECT_EQ(list.startingBatch(), a);
    EXPECT_EQ(currentTool, 0);
    EXPECT_FALSE(button("sl_bstart")->isChecked());
    EXPECT_EQ(database().modified, 1);
    EXPECT_EQ(a->selected, 0) << "the activating press selects nothing";
}

// In the entity diagram a miss ends the armed tool, whereas the logic, packet and batch tests show
// a miss that keeps it. The last pressed behaviour becomes the current one, and the ungroup button
// follows it: enabled for a group, disabled for a single logic or for nothing.
TEST_F(ToolChoiceTest, AnEntityPressOnNothingEndsAnyToolAndGroupsEnableUngroup)
{
    BhvRep* attached = nullptr;
    EntRep* entity = shownEntity(&attached);
    ASSERT_NE(attached, nullptr);
    paint();

    click("sl_eepoint");
    EXPECT_EQ(currentTool, 2);
    press({900, 700});
    EXPECT_EQ(currentTool, 0);
    EXPECT_EQ(workspace.currentBehaviour, nullptr);
    EXPECT_FALSE(button("sl_ungroup")->isEnabled());

    // The exit tool gives the attached logic under the press its exit point.
    click("sl_expoint");
    press(centreOf(attached));
    EXPECT_EQ(workspace.currentBehaviour, static_cast<BaseObj*>(attached));
    EXPECT_NE(attached->exit, nullptr);
    EXPECT_EQ(currentTool, 0);
    EXPECT_FALSE(button("sl_ungroup")->isEnabled()) << "a single behaviour is no group";

    attached->select(1);
    ASSERT_EQ(main().newBehaviorGroup(0, 0, "Squad"), 1);
    // The new group is found through the current attachment. The cast gives null for another type,
    // so the assertion below covers both a missing group and a wrong object.
    auto* group = dynamic_cast<BaseBhv*>(currentAttachment);
    ASSERT_TRUE(group && group->isGroup());
    // Clears the selection left by the grouping, so that the press alone has to make the group
    // current.
    entity->unselect();
    paint();
    press(centreOf(group));
    EXPECT_EQ(workspace.currentBehaviour, static_cast<BaseObj*>(group));
    EXPECT_TRUE(button("sl_ungroup")->isEnabled());
    press({900, 700});
    EXPECT_FALSE(button("sl_ungroup")->isEnabled());
}

TEST_F(ToolChoiceTest, TheProcedureManagerGivesTheSelectedClassARoutineListNamedAfterIt)
{
    auto* cls = new ClassDef(32, "Radar");
    database().classes.sections[ClassList::kEntity].addElem(cls, MULTIPLE);
    diagramMode = 1032;
    cls->select(1);
    // Any tool would do here: it shows that the command leaves the armed tool as it was, unlike
    // the tool buttons.
    workspace.currentTool = 5;
    database().modified = 0;
    click("sl_eProc");
    // Asserted, not just expected, since the next line reads through the pointer.
    ASSERT_NE(cls->methods, nullptr);
    EXPECT_STREQ(cls->methods->name, "Radar");
    EXPECT_EQ(database().modified, 1);
    EXPECT_EQ(currentTool, 5);
    // A plain pointer kept for comparison only; the class goes on owning the list. The same
    // address after the second click means the list was not replaced.
    RoutineList* kept = cls->methods.get();
    click("sl_eProc");
    EXPECT_EQ(cls->methods.get(), kept) << "a class keeps the list it has";
}

} // namespace
