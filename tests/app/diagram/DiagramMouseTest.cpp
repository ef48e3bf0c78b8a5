/*
 * Sends presses, moves, releases and double clicks to the diagram pane and checks the selection,
 * the positions and the workspace state they leave; the last group of tests calls the selection
 * commands directly. A base fixture opens a small database and puts the shared workspace back
 * after each test, one derived fixture adds moves with a button held, and another makes the main
 * window active. A gesture is spread over several events that communicate through workspace fields
 * such as currentTool, mouseButton, dropTarget and the pending pan, so many checks stand between a
 * press and its release. Items in a diagram are clicked at points found by the program's own hit
 * tests, which keeps the tests independent of how the shapes are drawn.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/TMainApp.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/SimpleObj.h"
#include "database/Undelete.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/ChoiceRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphList.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainPage.h"
#include "workspace/InteractionState.h"
#include "tests/app/DatabaseWindow.h"

namespace {

// The workspace is shared by all tests of the program, not owned by the fixture, so every test
// starts from the values that TearDown put back.
class DiagramMouseTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        makeDatabase(dbFolder(), "A", {"Alpha", "Beta"});
        ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
        // Opening the database can leave recorded calls and messages of its own. They are cleared
        // so that a test finds nothing but what it caused.
        main().notBuiltCalls.clear();
        messages.messages.clear();
    }
    // Puts back the fields named here. Tests that set others, such as currentBatch or
    // currentPattern, reset them at their own end.
    void TearDown() override
    {
        InteractionState& ws = workspace;
        ws.currentLogic = nullptr;
        ws.currentAttachment = nullptr;
        ws.currentBehaviour = nullptr;
        ws.diagramMode = 0;
        ws.currentTool = 0;
        ws.mouseButton = 0;
        ws.skipDiagramPress = 0;
        ws.swallowPress = 0;
        ws.pickCount = 0;
        ws.keyFlags = {};
        ws.pendingPanX = ws.pendingPanY = 0.0f;
        ws.pendingPanCount = 0;
        setDiagOffset(0, 0);
        terrainPageIcons.clear();
        // A popup left open would take the mouse events of the next test, so it is hidden if the
        // menu exists.
        if (auto* menu = main().findChild<QMenu*>(QStringLiteral("PopupMenu")))
            menu->hide();
    }

    TMainApp& main() { return *window_; }
    QWidget* area() { return main().DrawArea; }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(area(), button, keys, at);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(area(), button, {}, at);
    }
    void click(QPoint at, Qt::KeyboardModifiers keys = {})
    {
        press(at, Qt::LeftButton, keys);
        release(at);
    }

    // Three logics on the logics page; the point of each icon.
    std::vector<LogkRep*> logicsPage()
    {
        LogkList& logics = database().logics;
        std::vector<LogkRep*> made;
        for (const char* name : {"Alpha", "Bravo", "Charlie"})
            made.push_back(logics.newLogic(name));
        // Arranging gives each icon its place, and iconPoint reads that place, so this has to come
        // before any click on an icon.
        logics.arrangeIcons();
        // Creating a logic may leave it selected; the tests count on a page where nothing is.
        logics.unselectAll();
        workspace.diagramMode = 1005;
        return made;
    }
    static QPoint iconPoint(const LogkRep* logic)
    {
        // The centre of the icon: with iconX 10 and a width of 40 the point is at x = 30.
        return {logic->iconX + LogkList::iconWidth() / 2, logic->iconY + LogkList::iconHeight() / 2};
    }

    // A logic shown as the diagram, with two tasks.
    LogkRep* logicDiagram()
    {
        // Each call makes a further logic and points first and second at its tasks, so the tasks
        // of an earlier call are no longer reached through the fixture.
        LogkRep* logic = database().logics.newLogic("Patrol");
        first = logic->newItem(TaskRep::kType, 100, 100, "Start");
        second = logic->newItem(TaskRep::kType, 300, 100, "Stop");
        logic->unselect();
        workspace.currentLogic = logic;
        workspace.diagramMode = 0;
        return logic;
    }
    // A point of the diagram where the logic's narrow hit test finds the item.
    static QPoint pointOn(LogkRep* logic, Base* item)
    {
        // Scans the pane in steps of two pixels and takes the first hit. The hit test is limited
        // to the item's type, so another kind of object lying over it does not hide it.
        for (int y = 0; y < 600; y += 2)
            for (int x = 0; x < 800; x += 2)
                if (logic->pointedByType(x, y, 1113, item->type) == item)
                    return {x, y};
        // This marks the test as failed but does not stop it; the caller goes on with the point
        // (0, 0).
        ADD_FAILURE() << "no point on " << item->name;
        return {};
    }

    // A new link from the selected first task, its free end at (500, 400).
    LinkRep* linkFromFirst()
    {
        // newLink takes the start of the link from the selection, so the task has to be selected
        // before the call.
        first->select(1);
        EXPECT_EQ(main().newLink(500, 400, "go"), 1);
        // The new link is left as the current attachment. The cast gives null if something else is
        // there, which the callers check before they use it.
        return dynamic_cast<LinkRep*>(workspace.currentAttachment);
    }

    // A new entity shown with the logic "Patrol" attached, nothing selected; behaviourPoint is
    // where the entity's narrow hit test finds the behaviour.
    BhvRep* shownEntityBehaviour()
    {
        LogkRep* patrol = database().logics.newLogic("Patrol");
        if (main().newEntity(14, 1, 0, 0, 0, 0) != 1 || !currentEntity)
            return nullptr;
        EntRep* entity = currentEntity;
        BhvRep* behaviour = entity->addLogic(patrol, 0, 0, 0);
        main().showEntity("");
        // The entity is to be the shown diagram, so no logic may stay current beside it.
        workspace.currentLogic = nullptr;
        entity->unselect();
        behaviourPoint = {};
        // The scan stops at the first hit. If the behaviour could not be made, or is hit nowhere,
        // the point stays null; the callers assert on it before clicking.
        for (int y = 0; y < 600 && behaviourPoint.isNull(); y += 2)
            for (int x = 0; x < 800 && behaviourPoint.isNull(); x += 2)
                if (behaviour && entity->pointedBy(x, y, 1113) == behaviour)
                    behaviourPoint = {x, y};
        return behaviour;
    }

    // Set by logicDiagram and null until it has run.
    BaseObj* first = nullptr;
    BaseObj* second = nullptr;
    QPoint behaviourPoint;
};

TEST_F(DiagramMouseTest, PressesOnTheLogicsPageSelectAndMakeTheLogicCurrent)
{
    const std::vector<LogkRep*> logics = logicsPage();
    // Without icon sizes the computed centres would all lie on the corners of the icons and the
    // clicks below would prove nothing.
    ASSERT_GT(LogkList::iconWidth(), 0);
    LogkRep* alpha = logics[0];
    LogkRep* bravo = logics[1];
    LogkRep* charlie = logics[2];

    press(iconPoint(alpha));
    EXPECT_EQ(alpha->selected, 1);
    EXPECT_EQ(workspace.currentLogic, alpha);
    // The pick count lives for the length of the press: it is 1 while the button is down and 0
    // again after the release.
    EXPECT_EQ(workspace.pickCount, 1);
    release(iconPoint(alpha));
    EXPECT_EQ(workspace.pickCount, 0);

    click(iconPoint(bravo), Qt::ControlModifier);
    // A plain press on an icon that is already selected keeps the others: alpha goes from 1 to 2
    // and bravo stays at 1.
    click(iconPoint(alpha));
    EXPECT_EQ(alpha->selected, 2);
    EXPECT_EQ(bravo->selected, 1);

    // Ctrl on a selected icon takes it out of the selection. No logic is current afterwards,
    // although bravo is still selected.
    click(iconPoint(alpha), Qt::ControlModifier);
    EXPECT_EQ(alpha->selected, 0);
    EXPECT_EQ(workspace.currentLogic, nullptr);
    EXPECT_EQ(bravo->selected, 1);
    click(iconPoint(charlie), Qt::ControlModifier);
    EXPECT_EQ(charlie->selected, 1);
    EXPECT_EQ(bravo->selected, 1);
    EXPECT_EQ(workspace.currentLogic, charlie);

    // Empty ground without Ctrl clears the whole selection and the current logic with it.
    click({5, 590});
    for (LogkRep* logic : logics)
        EXPECT_EQ(logic->selected, 0) << logic->name;
    EXPECT_EQ(workspace.currentLogic, nullptr);
    EXPECT_EQ(workspace.currentTool, 0);
}

TEST_F(DiagramMouseTest, ADoubleClickOnAModelOrAGraphOfItsPageShowsIt)
{
    ModelRep* model = database().models.newModel("Engines");
    GraphRep* graph = database().graphs.newGraph("Flight");
    // Each page has its own list to search and its own current pointer, so both are passed as
    // functions and one loop serves the two pages.
    const struct {
        int page;
        BaseObj* object;
        std::function<Base*(int, int)> hit;
        std::function<BaseObj*()> current;
    } cases[] = {
        {1020, model, [](int x, int y) { return database().models.pointedBy(x, y, 1112); },
         [] { return workspace.currentModel; }},
        {1022, graph, [](int x, int y) { return database().graphs.pointedBy(x, y, 1112); },
         [] { return static_cast<BaseObj*>(workspace.currentGraph); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        workspace.diagramMode = c.page;
        // The new object may come selected. Starting from 0 makes the click below the one that
        // picks it.
        c.object->select(0);
        QPoint at;
        for (int y = 0; y < 600 && at.isNull(); y += 2)
            for (int x = 0; x < 800 && at.isNull(); x += 2)
                if (c.hit(x, y) == c.object)
                    at = {x, y};
        ASSERT_FALSE(at.isNull());
        // The single click picks the icon; the double click then shows what is picked.
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        EXPECT_EQ(c.current(), c.object);
        EXPECT_EQ(workspace.diagramMode, 0);
        EXPECT_EQ(c.object->selected, 0) << "the page is unselected";
    }
}

TEST_F(DiagramMouseTest, CtrlNeverUnselectsOnTheScenariosPage)
{
    Database& db = database();
    // Gives the scenario boxes the places that are read below through boxX and boxY.
    db.arrangeScenarios();
    for (ScnRep* scenario : db.scenarios)
        scenario->select(0);
    workspace.diagramMode = 1002;
    ScnRep* alpha = db.scenarios[0];
    ScnRep* beta = db.scenarios[1];
    // Four pixels in from the corner of the box, enough to be on it without knowing its size.
    const QPoint onAlpha(alpha->boxX + 4, alpha->boxY + 4);

    press(onAlpha);
    EXPECT_EQ(alpha->selected, 1);
    release(onAlpha);
    EXPECT_EQ(alpha->selected, 1);
    EXPECT_EQ(main().templateObject, alpha);
    // Here Ctrl on a selected box raises it from 1 to 2, whereas on the logics page the same click
    // drops the icon to 0.
    click(onAlpha, Qt::ControlModifier);
    EXPECT_EQ(alpha->selected, 2);
    click({beta->boxX + 4, beta->boxY + 4}, Qt::ControlModifier);
    EXPECT_EQ(beta->selected, 1);
    EXPECT_EQ(alpha->selected, 2);

    click({700, 20});
    EXPECT_EQ(alpha->selected, 0);
    EXPECT_EQ(beta->selected, 0);
}

TEST_F(DiagramMouseTest, TheTerrainPageWithoutAScenarioForbidsTheTerrainButRunsTheBuilder)
{
    currentScenario = nullptr;
    workspace.diagramMode = 1056;
    // The icon areas are set by hand instead of by painting: (25, 25) falls into the first, which
    // runs the builder, (75, 25) into the second, which stands for the terrain, and (200, 200)
    // into neither.
    terrainPageIcons = {{10, 10, 40, 40, kTerrainBuilderIcon}, {60, 10, 90, 40, kTerrainIcon}};

    click({75, 25});
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Scenario|Forbidden without any Scenario defined"});
    messages.messages.clear();
    click({200, 200});
    EXPECT_TRUE(messages.messages.empty());

    // Without the program nothing runs; then a script stands in for it.
    click({25, 25});
    const std::string marker = install_.file("ran");
    const std::string builder = install_.file("Garrowby");
    // The script writes its argument count and its own path into the marker file, which shows both
    // which program was started and that it got no arguments.
    std::ofstream(builder) << "#!/bin/sh\necho \"$# $0\" > '" << marker << "'\n";
    // A freshly written file is not executable, so without this the script could not be started.
    ASSERT_EQ(chmod(builder.c_str(), 0755), 0);
    // The click before the script existed must have started nothing; otherwise the marker would be
    // there already.
    EXPECT_FALSE(std::filesystem::exists(marker));
    click({25, 25});
    std::error_code missing;
    // The program runs on its own, so the test waits up to 120 seconds. The size is tested and not
    // mere existence, because the shell creates the empty file before echo fills it. For a missing
    // file file_size returns a huge value and sets the error code, so the second condition is
    // needed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::file_size(marker, missing) > 0 && !missing; }, 120000));
    std::string count;
    std::string path;
    std::ifstream(marker) >> count >> path;
    EXPECT_EQ(count, "0");
    EXPECT_EQ(path, builder);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(DiagramMouseTest, ThePressAfterADoubleClickIsIgnored)
{
    LogkRep* alpha = logicsPage()[0];
    workspace.skipDiagramPress = 1;
    // The flag takes one press: this click selects nothing and clears the flag, and the same click
    // after it selects again.
    click(iconPoint(alpha));
    EXPECT_EQ(alpha->selected, 0);
    EXPECT_EQ(workspace.skipDiagramPress, 0);
    click(iconPoint(alpha));
    EXPECT_EQ(alpha->selected, 1);

    // The double-click event ends with the press that the skip flag takes.
    workspace.skipDiagramPress = 1;
    QTest::mouseDClick(area(), Qt::LeftButton, {}, {700, 590});
    EXPECT_EQ(workspace.skipDiagramPress, 0);
}

TEST_F(DiagramMouseTest, MouseRightButtonSelectSelectsBeforeThePopup)
{
    const std::vector<LogkRep*> logics = logicsPage();
    // With the preference on, a right press selects and sets the current logic just as a left one
    // does. mouseButton is 2 while the right button is down.
    preferences.rightClickSelect = 1;
    press(iconPoint(logics[1]), Qt::RightButton);
    EXPECT_EQ(logics[1]->selected, 1);
    EXPECT_EQ(workspace.currentLogic, logics[1]);
    EXPECT_EQ(workspace.mouseButton, 2);
    release(iconPoint(logics[1]), Qt::RightButton);

    // With it off, the press on the third icon changes neither its selection nor the current
    // logic, which is still the second.
    preferences.rightClickSelect = 0;
    press(iconPoint(logics[2]), Qt::RightButton);
    EXPECT_EQ(logics[2]->selected, 0);
    EXPECT_EQ(workspace.currentLogic, logics[1]);
    release(iconPoint(logics[2]), Qt::RightButton);
}

TEST_F(DiagramMouseTest, TheKeyFlagsFollowTheModifiersOfKeysAndPresses)
{
    // The keys go to the tree and not to the pane, which shows that the flags do not depend on the
    // pane having the focus.
    QTest::keyPress(main().DesignEnv, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(workspace.keyFlags.ctrlDown, 1);
    QTest::keyRelease(main().DesignEnv, Qt::Key_Control, {});
    EXPECT_EQ(workspace.keyFlags.ctrlDown, 0);
    QTest::keyClick(main().DesignEnv, Qt::Key_A);
    EXPECT_EQ(workspace.keyFlags.lastKey, 'A');

    // A mouse press carries its own modifiers, and the flags are taken from them without any key
    // event.
    press({5, 5}, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(workspace.keyFlags.shiftDown, 1);
    EXPECT_EQ(workspace.keyFlags.altDown, 1);
    // The release is sent without modifiers, so the flags fall back to 0.
    release({5, 5});
    EXPECT_EQ(workspace.keyFlags.shiftDown, 0);
}

TEST_F(DiagramMouseTest, PressesInALogicSelectToggleAndUnselect)
{
    LogkRep* logic = logicDiagram();
    const QPoint onFirst = pointOn(logic, first);
    const QPoint onSecond = pointOn(logic, second);

    click(onFirst);
    EXPECT_EQ(first->selected, 1);
    EXPECT_EQ(workspace.currentAttachment, first);
    // A second press on a selected task raises it from 1 to 2, the value that lets a later move
    // drag it.
    click(onFirst);
    EXPECT_EQ(first->selected, 2);
    // Ctrl adds the second task and leaves the first at 2. With two items selected the tool
    // becomes 26, the multi-selection tool.
    click(onSecond, Qt::ControlModifier);
    EXPECT_EQ(second->selected, 1);
    EXPECT_EQ(first->selected, 2);
    EXPECT_EQ(workspace.currentTool, 26);
    // Ctrl again takes the second task out and leaves the first untouched.
    click(onSecond, Qt::ControlModifier);
    EXPECT_EQ(second->selected, 0);

    // A right press neither selects nor unselects.
    preferences.rightClickSelect = 0;
    press(onSecond, Qt::RightButton);
    release(onSecond, Qt::RightButton);
    EXPECT_EQ(second->selected, 0);
    EXPECT_EQ(first->selected, 2);

    // A press after an opened window holds no button.
    workspace.swallowPress = 1;
    press(onSecond);
    // The swallowed press is not recorded as a held button, so moves after it cannot start a drag.
    // The flag is used up by this one press.
    EXPECT_EQ(workspace.mouseButton, 0);
    EXPECT_EQ(workspace.swallowPress, 0);
    release(onSecond);

    click({700, 500});
    EXPECT_EQ(first->selected, 0);
    EXPECT_EQ(second->selected, 0);
    EXPECT_EQ(workspace.currentAttachment, nullptr);
    EXPECT_EQ(workspace.currentTool, 0);
}

TEST_F(DiagramMouseTest, ARightClickOpensThePopupAtTheReleasePoint)
{
    LogkRep* logic = logicDiagram();
    first->select(1);
    const QPoint onFirst = pointOn(logic, first);
    QMenu* menu = main().popupMenu();
    EXPECT_EQ(menu->objectName(), QStringLiteral("PopupMenu"));
    // The band tool is left active with a rectangle away from both tasks, so the release has to
    // finish the band and open the menu as well.
    workspace.currentTool = 25;
    workspace.bandRect = {700, 500, 650, 450};
    press(onFirst, Qt::RightButton);
    // The release lies ten pixels off the press in each direction, so the menu's position tells
    // which of the two points was used.
    release(onFirst + QPoint(10, 10), Qt::RightButton);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), area()->mapToGlobal(onFirst + QPoint(10, 10)));
    EXPECT_EQ(menu->actions().value(0)->data().toInt(), 1006);
    EXPECT_EQ(workspace.mouseButton, 0);
    // The band's end still runs: it catches nothing and counts the task picked for the menu.
    EXPECT_EQ(workspace.currentTool, 26);
    EXPECT_EQ(first->selected, 1);
}

TEST_F(DiagramMouseTest, ARubberBandSelectsWhatLiesInsideWhicheverWayItIsDrawn)
{
    LogkRep* logic = logicDiagram();
    // The same area is drawn from three different corners and catches both tasks each time, so the
    // order of the corners must not matter. The first band covers empty ground and catches
    // nothing.
    const struct {
        PaneRect band;
        int originX;
        int caught;
    } rows[] = {
        {{600, 550, 700, 590}, 0, 0},
        {{0, 0, 700, 400}, 0, 2},
        {{700, 400, 0, 0}, 0, 2},
        {{700, 0, 0, 400}, 0, 2},
        // Scrolled 200 pixels left: the band's pane pixels lie 200 right in the diagram.
        {{0, 0, 250, 400}, -200, 1},
    };
    for (const auto& row : rows) {
        logic->unselect();
        // The window keeps its own copy of the offset beside the shared one, so both are set to
        // the same value.
        main().diagOffsetX = float(row.originX);
        setDiagOffset(row.originX, 0);
        // The band is put in place as if a drag had just drawn it. The release then has a held
        // button, the band tool and a rectangle to work with.
        workspace.currentTool = 25;
        workspace.bandRect = row.band;
        workspace.mouseButton = 1;
        release({row.band.x1, row.band.y1});
        // In the last row the pane range 0 to 250 with the origin at -200 is 200 to 450 in the
        // diagram: the task at 300 is inside, the one at 100 is not.
        EXPECT_EQ(workspace.pickCount, row.caught) << row.band.x0 << "," << row.band.y0;
        // Even a single caught item leaves the multi-selection tool active; an empty band drops
        // the tool to 0.
        EXPECT_EQ(workspace.currentTool, row.caught ? 26 : 0);
        EXPECT_EQ(logic->countSelected(1112), row.caught);
        // The band gives a caught task the value 2 straight away, so it can be dragged by the next
        // press. The value 1, which a click gives, must not occur.
        for (BaseObj* task : {first, second})
            EXPECT_TRUE(task->selected == 0 || task->selected == 2) << task->name;
    }
    EXPECT_EQ(second->selected, 2);
    main().diagOffsetX = 0.0f;
}

// A band over the graphs' icon page selects the graphs inside it.
TEST_F(DiagramMouseTest, ABandOverTheGraphsIconsSelectsThem)
{
    database().graphs.newGraph("G1");
    database().graphs.newGraph("G2");
    // The new graphs must not count as selected before the band is released.
    database().graphs.members.unselectAll();
    workspace.diagramMode = 1022;
    workspace.currentTool = 25;
    workspace.bandRect = {0, 0, 790, 590};
    workspace.mouseButton = 1;
    release({790, 590});
    // The selection in the list and the pick count have to agree, as for the tasks in a logic.
    EXPECT_EQ(database().graphs.members.countSelected(41), 2);
    EXPECT_EQ(workspace.pickCount, 2);
}

TEST_F(DiagramMouseTest, TheLinkToolAttachesTheLinkOnlyOverANode)
{
    LogkRep* logic = logicDiagram();
    LinkRep* link = linkFromFirst();
    ASSERT_NE(link, nullptr);
    // The rest of the test depends on a link that starts at the first task and has a free end.
    ASSERT_EQ(link->source, first);
    workspace.currentTool = 8;

    // A release of the link tool over empty space (a press would draw a new link).
    workspace.mouseButton = 1;
    // Both are selected beforehand, so that the zeros below show the release cleared them.
    link->select(1);
    first->select(1);
    release({700, 580});
    EXPECT_EQ(link->target, nullptr);
    EXPECT_EQ(link->selected, 0);
    EXPECT_EQ(first->selected, 0);

    // Over the link's own start box.
    const QPoint onFirst = pointOn(logic, first);
    link->select(2);
    workspace.mouseButton = 1;
    release(onFirst);
    // Source and target are now the same task: a link may lead back to the node it starts from.
    EXPECT_EQ(link->target, first);
    EXPECT_EQ(link->selected, 0);
    // The link tool stays armed after the link is attached.
    EXPECT_EQ(workspace.currentTool, 8);
}

TEST_F(DiagramMouseTest, AClickInALogicUpdatesTheItemOnlyWhileNoSimulationRuns)
{
    TMainApp& app = main();
    LogkRep* logic = logicDiagram();
    LinkRep* link = linkFromFirst();
    ASSERT_NE(link, nullptr);
    // A free end over a node attaches to it when the link updates.
    BaseObj* end = logic->newItem(TaskRep::kType, 490, 390, "End");
    // The free end lies at (500, 400), and this makes sure the new task really covers that point.
    // Otherwise an unattached link would prove nothing.
    ASSERT_EQ(logic->pointedByType(500, 400, 1113, TaskRep::kType), end);
    workspace.currentTool = 0;

    // The running state, 4, comes first. In state 2 the release attaches the link, and after that
    // the null target of the running case could no longer be checked.
    for (const int state : {4, 2}) {
        logic->unselect();
        link->select(1);
        setState(state);
        workspace.mouseButton = 1;
        // The release lies away from all items, so the attachment comes from updating the selected
        // link and not from what is under the mouse.
        release({700, 580});
        EXPECT_EQ(link->target, state == 4 ? nullptr : end) << state;
    }
    EXPECT_TRUE(enabled(app, "sl_prop"));
}

TEST_F(DiagramMouseTest, ReleasesEndThePanThePageToolAndEnableProperties)
{
    TMainApp& app = main();
    // A pending pan of -35 from origin 0 ends on the scroll bar's step.
    workspace.pendingPanX = -35.0f;
    workspace.pendingPanCount = 1;
    workspace.mouseButton = 1;
    release({10, 10});
    // The bar moves in steps of ten pixels: a pan of -35 gives bar value 3 and origin -30, and the
    // five pixels left over are dropped.
    EXPECT_EQ(app.sb_DiagH->value(), 3);
    EXPECT_EQ(workspace.diagOriginX, -30.0f);
    EXPECT_EQ(getDiagOffsetX(), -30);
    EXPECT_EQ(workspace.pendingPanCount, 0);
    // Scrolls back, because the points clicked further down are looked up in diagram coordinates
    // and would miss by 30 pixels.
    app.sb_DiagH->setValue(0);

    workspace.diagramMode = 1005;
    workspace.currentTool = 26;
    // No press came before this release, yet on an icon page it still drops the tool and the held
    // button.
    release({10, 10});
    EXPECT_EQ(workspace.currentTool, 0);
    EXPECT_EQ(workspace.mouseButton, 0);

    LogkRep* logic = logicDiagram();
    // Disabled first, so that the click on the task is what enables it.
    app.enableToolButton(app.MainToolBar, "sl_prop", 0);
    click(pointOn(logic, first));
    EXPECT_EQ(workspace.currentAttachment, first);
    EXPECT_TRUE(enabled(app, "sl_prop"));
}

} // namespace

namespace {

TEST_F(DiagramMouseTest, APressInAnEntityDiagramPicksTheBehaviourWhateverTheTool)
{
    // The entity made by the helper needs a current scenario, which opening the database provides.
    ASSERT_NE(currentScenario, nullptr);
    BhvRep* behaviour = shownEntityBehaviour();
    ASSERT_NE(behaviour, nullptr);
    const QPoint onBehaviour = behaviourPoint;
    ASSERT_FALSE(onBehaviour.isNull());

    // A tool is armed on purpose: in an entity's diagram the press picks the behaviour all the
    // same and leaves the tool at 5.
    workspace.currentTool = 5;
    click(onBehaviour);
    EXPECT_EQ(behaviour->selected, 1);
    EXPECT_EQ(workspace.currentBehaviour, behaviour);
    EXPECT_EQ(workspace.currentAttachment, behaviour);
    EXPECT_EQ(workspace.currentTool, 5);

    // Empty ground clears the behaviour, the attachment and, unlike the click before, the armed
    // tool too.
    click({790, 590});
    EXPECT_EQ(behaviour->selected, 0);
    EXPECT_EQ(workspace.currentBehaviour, nullptr);
    EXPECT_EQ(workspace.currentAttachment, nullptr);
    EXPECT_EQ(workspace.currentTool, 0);
    currentEntity = nullptr;
}

} // namespace

namespace {

TEST_F(DiagramMouseTest, TheDatabasePageRunsTheCommandOfItsIconAndSelectsNothing)
{
    TMainApp& app = main();
    // What each icon's command opened: the modal window shown (closed at once) or the dialog
    // class asked of the registry; nothing for the two commands that do nothing.
    std::vector<std::string> opened;
    // A modal dialog blocks the click that opened it until it is closed, so each one is noted by
    // class name and rejected at once.
    ScriptedModals close([&](QDialog& shown) {
        opened.push_back(shown.metaObject()->className());
        shown.reject();
    });
    // The icons stand 60 pixels apart in one column. A row lists the modals first and the
    // registry's requests after them, so a dialog seen in both ways appears twice.
    const struct {
        QPoint at;
        std::vector<std::string> opened;
    } rows[] = {
        {{60, 60}, {"TDbProp"}},       {{60, 120}, {"TPlugProp", "TPlugProp"}},
        {{60, 180}, {"TValidProp", "TValidProp"}},
        {{60, 240}, {"TTmplSlctDlg"}}, {{60, 300}, {}},            {{60, 360}, {}},
    };
    for (const auto& row : rows) {
        opened.clear();
        // Made anew in each round, so that it holds the requests of this one click.
        DialogRegistry::Recorder registry;
        // Set again for each row, since a command may have changed the page.
        workspace.diagramMode = 1001;
        click(row.at);
        for (const std::string& requested : registry.classes())
            opened.push_back(requested);
        EXPECT_EQ(opened, row.opened) << row.at.y();
        EXPECT_TRUE(app.notBuiltCalls.empty());
        EXPECT_EQ(workspace.pickCount, 0);
    }
    opened.clear();
    // At the height of the first icon but off the column, so a hit test that looked at the height
    // alone would fail here.
    click({400, 60});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(app.notBuiltCalls.empty());
}

TEST_F(DiagramMouseTest, TheCatalogsPageOpensTheCatalogFromItsButton)
{
    workspace.diagramMode = 1004;
    // A click beside the button leaves the page as it is; the click on the button then changes
    // mode 1004 to 1029.
    click({20, 20});
    EXPECT_EQ(workspace.diagramMode, 1004);
    click({100, 120});
    EXPECT_EQ(workspace.diagramMode, 1029);
}

} // namespace

namespace {

// Drags in the shown diagram: presses, moves with the button held and releases on the pane.
class DiagramDragTest : public DiagramMouseTest {
protected:
    // A move straight to the pane, with the keys held.
    void moveTo(QPoint at, Qt::KeyboardModifiers keys = {})
    {
        // The held buttons are read from the application, so the same helper makes a drag after a
        // press and a plain hover without one. The button argument is empty because no button
        // changes during a move.
        QMouseEvent move(QEvent::MouseMove, at, area()->mapToGlobal(at), Qt::NoButton, QGuiApplication::mouseButtons(),
                         keys);
        // The event is delivered before the call returns, so positions can be checked right after
        // each move.
        QApplication::sendEvent(area(), &move);
    }
    // The pane point of a diagram point.
    static QPoint onPane(QPoint diagram) { return diagram + QPoint(getDiagOffsetX(), getDiagOffsetY()); }
    static QPoint placeOf(const BaseObj* node)
    {
        // An object that is no SimpleObj has no box, and the result is then the null point.
        auto* box = dynamic_cast<const SimpleObj*>(node);
        return box ? QPoint(box->x, box->y) : QPoint();
    }
    static QPoint centreOf(const BaseObj* node)
    {
        auto* box = dynamic_cast<const SimpleObj*>(node);
        // x and y are the top left corner: a box of 80 by 40 at (60, 80) has its centre at (100,
        // 100).
        return box ? QPoint(box->x + box->width / 2, box->y + box->height / 2) : QPoint();
    }
    std::string output() { return latin1(main().tf_warnBox->toPlainText()); }
};

TEST_F(DiagramDragTest, ADragStartsPastTheThresholdAndMovesOnlyATaskSelectedBefore)
{
    // The dragged task's centre goes to the mouse, snapped down to the 12-unit grid when
    // snapping is on: 40 across from the centre at 100 lands on 132.
    struct Case {
        const char* view;
        float originX;
        float panX;
        int snap;
        QPoint moved;
    };
    // With snapping, the centre at 100 plus 40 gives 140, which falls to 132, a shift of 32; down,
    // 120 is already a multiple of 12 and the shift stays 20. Scrolling or a pending pan must not
    // change these numbers.
    const Case cases[] = {
        {"plain", 0, 0, 0, {40, 20}},    {"scrolled", -30, 0, 0, {40, 20}}, {"panned", 0, 12, 0, {40, 20}},
        {"plain, snapped", 0, 0, 1, {32, 20}}, {"scrolled, snapped", -30, 0, 1, {32, 20}},
    };
    // Keeps the task tool armed after it has placed a task, which is checked near the end of each
    // round.
    preferences.toolRepeat = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        LogkRep* logic = logicDiagram();
        database().grid.snapOn = int16_t(c.snap);
        setDiagOffset(c.originX, 0);
        workspace.pendingPanX = c.panX;
        const QPoint before = placeOf(first);
        const QPoint at = onPane(centreOf(first));

        // The click selects the task with 1, and the press after it raises that to 2. A drag moves
        // a task only from 2, so both steps are needed.
        click(at);
        ASSERT_EQ(first->selected, 1);
        press(at);
        ASSERT_EQ(first->selected, 2);
        // Four pixels are still within the threshold and five are past it.
        moveTo(at + QPoint(4, 0));
        EXPECT_EQ(placeOf(first), before);
        moveTo(at + QPoint(5, 0));
        // This holds with snapping too: the centre at 105 falls to 96, so the task shifts by -4
        // instead of staying put.
        EXPECT_NE(placeOf(first), before);
        moveTo(at + QPoint(40, 20));
        EXPECT_EQ(placeOf(first), before + c.moved);
        release(at + QPoint(40, 20));
        // The release must not move the task any further than the last move did.
        EXPECT_EQ(placeOf(first), before + c.moved);

        // The first press on an unselected task selects it; its drag leaves it.
        const QPoint onStop = onPane(pointOn(logic, second));
        const QPoint stopBefore = placeOf(second);
        // Empty ground unselects the first task, so the next press meets a second task that is not
        // selected.
        click(onPane({700, 500}));
        press(onStop);
        EXPECT_EQ(second->selected, 1);
        moveTo(onStop + QPoint(30, 30));
        release(onStop + QPoint(30, 30));
        EXPECT_EQ(placeOf(second), stopBefore);

        // The task the press places follows the same drag, on grid points either way.
        click(onPane({700, 500}));
        workspace.currentTool = TaskRep::kType;
        // 504 and 396 are multiples of 12, as are 540 and 420 after the shift of (36, 24), so all
        // rows expect the same places with and without snapping.
        const QPoint place = onPane({504, 396});
        press(place);
        auto* placed = dynamic_cast<BaseObj*>(logic->getSelectedOfType(TaskRep::kType));
        ASSERT_NE(placed, nullptr);
        ASSERT_NE(placed, first);
        EXPECT_EQ(centreOf(placed), QPoint(504, 396));
        // Three pixels each way stay below the threshold, so a slightly shaky click does not shift
        // the task it has just placed.
        moveTo(place + QPoint(3, 3));
        EXPECT_EQ(centreOf(placed), QPoint(504, 396));
        moveTo(place + QPoint(36, 24));
        release(place + QPoint(36, 24));
        EXPECT_EQ(centreOf(placed), QPoint(540, 420));
        // Two tasks from logicDiagram and the placed one: the drag must not have added another.
        EXPECT_EQ(logic->count(TaskRep::kType), 3);
        EXPECT_EQ(workspace.currentTool, TaskRep::kType);

        workspace.currentTool = 0;
        workspace.pendingPanX = 0;
        setDiagOffset(0, 0);
        workspace.currentLogic = nullptr;
    }
    // The grid setting and the preference are not put back by TearDown, so the test does it here.
    database().grid.snapOn = 1;
    preferences.toolRepeat = 0;
}

TEST_F(DiagramDragTest, AGroupMovesByOneWholePixelDeltaAndATaskOverAnotherMarksIt)
{
    LogkRep* logic = logicDiagram();
    BaseObj* third = logic->newItem(TaskRep::kType, 100, 300, "Wait");
    logic->unselect();
    const QPoint on = pointOn(logic, first);
    click(on);
    click(pointOn(logic, second), Qt::ControlModifier);
    click(pointOn(logic, third), Qt::ControlModifier);
    ASSERT_EQ(logic->countSelected(kAnyType), 3);
    const std::vector<BaseObj*> tasks = {first, second, third};
    std::vector<QPoint> before;
    for (BaseObj* task : tasks)
        before.push_back(placeOf(task));

    // The press on a task that is already selected keeps the other two selected, so all three
    // follow.
    press(on);
    const float anchorY = workspace.dragAnchor.y;
    for (int step = 1; step <= 3; ++step) {
        moveTo(on + QPoint(10 * step, 0));
        // The places are compared with those at the start and not with the previous step, so
        // rounding errors that add up over the moves would show.
        for (std::size_t i = 0; i < tasks.size(); ++i)
            EXPECT_EQ(placeOf(tasks[i]), before[i] + QPoint(10 * step, 0)) << step;
        // The moves are purely horizontal, so the anchor's height must not drift either.
        EXPECT_EQ(workspace.dragAnchor.y, anchorY);
    }
    release(on + QPoint(30, 0));
    EXPECT_EQ(database().modified, 1);

    // One selected task dragged over another marks it, off it the mark goes.
    click({700, 500});
    const QPoint onThird = pointOn(logic, third);
    click(onThird);
    press(onThird);
    const QPoint overSecond = pointOn(logic, second);
    // Passes the drag threshold with a small move before the jump, so the task is already being
    // dragged when it reaches the other one.
    moveTo(onThird + QPoint(6, 0));
    moveTo(overSecond);
    EXPECT_EQ(workspace.dropTarget, second);
    EXPECT_EQ(second->mapMark, 1112);
    // Leaving the second task has to clear both the pointer and the mark; otherwise it would still
    // look like the target.
    moveTo({700, 500});
    EXPECT_EQ(workspace.dropTarget, nullptr);
    EXPECT_EQ(second->mapMark, 0);
    release({700, 500});
}

TEST_F(DiagramDragTest, ACtrlDragPansTheDiagramAndMovesNoObject)
{
    // The release folds the pan into the origin, which the scroll bars then put on their
    // 10-pixel step, toward no scroll.
    const struct {
        QPoint travel;
        QPoint origin;
        // The bars count in tens with the opposite sign: a travel of 25 leaves the origin at 20
        // and the bar at -2, -47 leaves -40 and 4, and 8 is less than one step and leaves 0.
        QPoint bars;
    } rows[] = {
        {{25, 15}, {20, 10}, {-2, -1}},
        {{-35, -47}, {-30, -40}, {3, 4}},
        {{8, -9}, {0, 0}, {0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.travel.x());
        LogkRep* logic = logicDiagram();
        const QPoint on = pointOn(logic, first);
        const QPoint before = placeOf(first);
        // The task is selected first, so without Ctrl the moves below would drag it. This shows
        // that the pan takes precedence.
        click(on);
        press(on, Qt::LeftButton, Qt::ControlModifier);
        ASSERT_EQ(workspace.keyFlags.ctrlDown, 1);
        moveTo(on + row.travel, Qt::ControlModifier);
        EXPECT_EQ(workspace.pendingPanX, float(row.travel.x()));
        EXPECT_EQ(workspace.pendingPanY, float(row.travel.y()));
        // The offset already contains the unfinished pan, so the diagram follows the mouse to the
        // pixel until the release puts it on a step.
        EXPECT_EQ(getDiagOffsetX(), row.travel.x());
        EXPECT_EQ(placeOf(first), before);
        // The release carries no Ctrl, and the pan still has to end properly.
        release(on + row.travel);
        EXPECT_EQ(workspace.pendingPanCount, 0);
        EXPECT_EQ(QPoint(getDiagOffsetX(), getDiagOffsetY()), row.origin);
        EXPECT_EQ(QPoint(main().sb_DiagH->value(), main().sb_DiagV->value()), row.bars);
        EXPECT_EQ(placeOf(first), before);
        // The rows expect to start without scroll, so both bars go back to 0.
        main().sb_DiagH->setValue(0);
        main().sb_DiagV->setValue(0);
    }
}

TEST_F(DiagramDragTest, OnlyTheTwoSelectedBatchesOfFiveMove)
{
    BatchList& list = database().batches;
    std::vector<BatchRep*> batches;
    for (const char* name : {"A", "B", "C", "D", "E"})
        batches.push_back(list.create(100 + 120 * int(batches.size()), 200, name));
    list.members.unselectAll();
    workspace.currentBatch = &list;
    // A batch keeps its centre in x and y, unlike the boxes of a logic, whose x and y are the
    // corner.
    auto centre = [](const BatchRep* batch) { return QPoint(batch->x, batch->y); };
    std::vector<QPoint> before;
    for (BatchRep* batch : batches)
        before.push_back(centre(batch));

    // The second and the fourth are picked so that unselected batches lie before, between and
    // after them; moving a whole range would be noticed.
    click(centre(batches[1]));
    click(centre(batches[3]), Qt::ControlModifier);
    ASSERT_EQ(list.members.countSelected(BatchRep::kType), 2);
    const QPoint from = centre(batches[1]);
    press(from);
    moveTo(from + QPoint(10, 0));
    // The second move is measured from the press as well. The batches must end 25 to the right,
    // not 10 + 25 = 35.
    moveTo(from + QPoint(25, 40));
    release(from + QPoint(25, 40));
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const bool moved = i == 1 || i == 3;
        EXPECT_EQ(centre(batches[i]), before[i] + (moved ? QPoint(25, 40) : QPoint())) << batches[i]->name;
    }
    workspace.currentBatch = nullptr;
}

TEST_F(DiagramDragTest, ALinkDrawnFromATaskIsConnectedToTheStateItIsDroppedOn)
{
    LogkRep* logic = logicDiagram();
    BaseObj* hold = logic->newItem(70, 300, 300, "Hold");
    logic->unselect();
    const QPoint onFirst = pointOn(logic, first);
    const QPoint onHold = pointOn(logic, hold);
    // The link class's type number also serves as the number of its tool.
    workspace.currentTool = LinkRep::kType;

    press(onFirst);
    auto* link = dynamic_cast<LinkRep*>(logic->getSelectedOfType(LinkRep::kType));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->source, first);
    // Thirty pixels below the starting point there is no state, so no drop target may be set yet.
    moveTo(onFirst + QPoint(0, 30));
    EXPECT_EQ(workspace.dropTarget, nullptr);
    moveTo(onHold);
    EXPECT_EQ(workspace.dropTarget, hold);
    EXPECT_EQ(hold->mapMark, 1112);
    // The release connects the marked state as target, leaves the source as it was and clears the
    // drop target.
    release(onHold);
    EXPECT_EQ(link->source, first);
    EXPECT_EQ(link->target, hold);
    EXPECT_EQ(workspace.dropTarget, nullptr);
}

TEST_F(DiagramDragTest, ALockedCurvesOrFormationKeepsItsPointsAndEachMoveSaysSo)
{
    GraphRep* graph = database().graphs.newGraph("Flight");
    auto* family = static_cast<CurvesRep*>(graph->newItem(CurvesRep::kType, 100, 100, "Lift"));
    ASSERT_EQ(family->newCurve(0.0f), 1);
    family->addCurvePoint(300, 300);
    PatternRep* pattern = database().patterns.newPattern("Escort");
    auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 100, 100, "Wedge"));
    formation->addSlot(300, 300);
    // One slot is selected by hand, so that the formation has something a drag could move.
    formation->formSlots.back().selected = 1;
    family->open = 1;
    formation->open = 1;

    // Copies the coordinates out, so that the state before the drag can be compared by value with
    // the one after it.
    auto curvePoints = [family] {
        std::vector<std::pair<float, float>> points;
        for (const PDot& dot : family->curveInUse()->points)
            points.emplace_back(dot.x, dot.y);
        return points;
    };
    auto slotPlaces = [formation] {
        std::vector<std::pair<float, float>> places;
        for (const FormSlot& slot : formation->formSlots)
            places.emplace_back(slot.x, slot.y);
        return places;
    };
    const struct {
        const char* shown;
        std::function<void()> show;
        BaseObj* object;
        int tool;
        const char* text;
        std::function<std::vector<std::pair<float, float>>()> places;
    } rows[] = {
        {"curves", [=] { workspace.currentGraph = graph; }, family, 47, "Curve is Locked!", curvePoints},
        {"formation", [=] { workspace.currentPattern = pattern; }, formation, 100, "Formation is Locked!", slotPlaces},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        row.show();
        row.object->select(1);
        // The qualified name makes sure that the lock in Base is set, whatever the derived classes
        // call their own members.
        row.object->Base::locked = 1;
        const QPoint at(300, 300);
        press(at);
        // Set after the press, so the moves find the curve or formation tool no matter what the
        // press did with it.
        workspace.currentTool = row.tool;
        const auto before = row.places();
        // Cleared after the press, so that the text searched below comes from the moves.
        main().tf_warnBox->clear();
        moveTo(at + QPoint(20, 0));
        moveTo(at + QPoint(30, 15));
        release(at + QPoint(30, 15));
        EXPECT_EQ(row.places(), before);
        const std::string shown = output();
        // This local variable hides the fixture's task of the same name within the loop.
        const std::size_t first = shown.find(row.text);
        ASSERT_NE(first, std::string::npos) << shown;
        // The search goes on one character after the first find. Two moves were sent, so the text
        // has to be there at least twice.
        EXPECT_NE(shown.find(row.text, first + 1), std::string::npos) << shown;
        row.object->Base::locked = 0;
        workspace.currentTool = 0;
        workspace.currentGraph = nullptr;
        workspace.currentPattern = nullptr;
    }
}

TEST_F(DiagramDragTest, LockedObjectsStayAndTheOutputPaneSaysSo)
{
    BhvRep* behaviour = shownEntityBehaviour();
    ASSERT_NE(behaviour, nullptr);
    EntRep* entity = currentEntity;
    const QPoint on = behaviourPoint;
    ASSERT_FALSE(on.isNull());
    behaviour->select(2);
    behaviour->Base::locked = 1;
    const QPoint before = placeOf(behaviour);
    main().tf_warnBox->clear();

    press(on);
    // The press may have changed the selection, so it is set again to 2, the value with which a
    // move drags the object.
    behaviour->select(0);
    behaviour->select(2);
    moveTo(on + QPoint(30, 0));
    release(on + QPoint(30, 0));
    EXPECT_NE(output().find("Object is Locked!"), std::string::npos);
    EXPECT_EQ(placeOf(behaviour), before);

    // With the multi-selection tool a locked entity moves none of its items.
    behaviour->Base::locked = 0;
    entity->Base::locked = 1;
    main().tf_warnBox->clear();
    press(on);
    behaviour->select(1);
    workspace.currentTool = 26;
    moveTo(on + QPoint(40, 0));
    release(on + QPoint(40, 0));
    EXPECT_NE(output().find("Objects are Locked!"), std::string::npos);
    EXPECT_EQ(placeOf(behaviour), before);
    entity->Base::locked = 0;
    currentEntity = nullptr;
}

TEST_F(DiagramDragTest, WhileTheSimulationRunsNoObjectMovesAndPageIconsFollowAtOnce)
{
    LogkRep* logic = logicDiagram();
    const QPoint on = pointOn(logic, first);
    click(on);
    press(on);
    const QPoint before = placeOf(first);
    // The simulation starts between the press and the move, so a drag that was already prepared
    // must not move the task either.
    setState(4);
    moveTo(on + QPoint(30, 0));
    release(on + QPoint(30, 0));
    EXPECT_EQ(placeOf(first), before);
    workspace.currentAttachment = nullptr;
    press({700, 500});
    moveTo({720, 520});
    // On empty ground a drag would otherwise start the rubber band, tool 25; while the simulation
    // runs it does not.
    EXPECT_NE(workspace.currentTool, 25);
    release({720, 520});
    setState(0);

    // The selected icons of the logics page follow the mouse from the first pixel.
    workspace.currentLogic = nullptr;
    const std::vector<LogkRep*> logics = logicsPage();
    LogkRep* alpha = logics[0];
    const QPoint icon = iconPoint(alpha);
    press(icon);
    ASSERT_EQ(alpha->selected, 1);
    const int x = alpha->iconX;
    database().modified = 0;
    // One pixel is enough: icons have no drag threshold, unlike the tasks in a diagram.
    moveTo(icon + QPoint(1, 0));
    EXPECT_EQ(alpha->iconX, x + 1);
    release(icon + QPoint(1, 0));
    // Moving an icon is not a change of the model, so the database stays unmarked.
    EXPECT_EQ(database().modified, 0);
}

TEST_F(DiagramDragTest, AMoveWithoutAButtonShowsTheHoveredDescription)
{
    LogkRep* logic = logicDiagram();
    first->desc.set("Starts the patrol", nullptr);
    preferences.showHints = 1;
    // No button was pressed before, so this move is a hover. The first task becomes the hint's
    // object, and empty ground takes it away again.
    moveTo(pointOn(logic, first));
    EXPECT_EQ(main().hintObject, first);
    moveTo({700, 500});
    EXPECT_EQ(main().hintObject, nullptr);

    // Off, a move records the position and shows the placement outline only with its tool.
    preferences.showHints = 0;
    moveTo(pointOn(logic, first));
    EXPECT_EQ(main().hintObject, nullptr);
    // The mouse position is kept even with the hints off.
    EXPECT_EQ(workspace.mousePos.x, float(pointOn(logic, first).x()));
    EXPECT_EQ(workspace.toolIndicator, 0);
    // Tool 5 places an object, so the next move turns its outline on; without a tool the indicator
    // stayed at 0.
    workspace.currentTool = 5;
    moveTo({600, 400});
    EXPECT_EQ(workspace.toolIndicator, 1);
    preferences.showHints = 1;
}

// The selection commands of the shown diagram.
class SelectionCommandsTest : public DiagramMouseTest {
protected:
    void SetUp() override
    {
        // The database has to be open before the window is made active and any command runs.
        DiagramMouseTest::SetUp();
        main().activateWindow();
        // The select command looks at which window is active, and asking the window system alone
        // may take effect late or not at all, so the application is told directly.
        QApplication::setActiveWindow(&main());
    }
};

TEST_F(SelectionCommandsTest, SelectAllSelectsThePageOrTheDiagramOnlyFromTheMainWindow)
{
    const std::vector<LogkRep*> logics = logicsPage();
    main().sel_selectall(nullptr);
    for (LogkRep* logic : logics)
        EXPECT_EQ(logic->selected, 1) << logic->name;
    // On an icon page the tool stays at 0, while the same command in a diagram, below, switches to
    // the multi-selection tool 26.
    EXPECT_EQ(workspace.currentTool, 0);

    LogkRep* logic = logicDiagram();
    main().sel_selectall(nullptr);
    EXPECT_EQ(logic->countSelected(kAnyType), 2);
    EXPECT_EQ(workspace.currentTool, 26);

    logic->unselect();
    QWidget other;
    other.show();
    // With another window active the command must leave the diagram alone.
    QApplication::setActiveWindow(&other);
    main().sel_selectall(nullptr);
    EXPECT_EQ(logic->countSelected(kAnyType), 0);
}

TEST_F(SelectionCommandsTest, GroupMakesAnEmptyGroupAndGroupUpClimbsToTheLogic)
{
    LogkRep* logic = logicDiagram();
    // Nothing is selected, so the group is made without members, centred at (100, 150).
    main().sel_group(nullptr);
    auto* group = dynamic_cast<GroupRep*>(logic->getSelected());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->x + group->width / 2, 100);
    EXPECT_EQ(group->y + group->height / 2, 150);

    logic->openGroup(group);
    ASSERT_EQ(logic->depth(), 1);
    main().sl_grpupClick(nullptr);
    EXPECT_EQ(logic->depth(), 0);
    const char* path = logic->openGroupPath();
    // A null path and an empty one both mean the top level.
    EXPECT_TRUE(!path || !*path) << path;
    // At the top the logic itself becomes the current attachment.
    EXPECT_EQ(workspace.currentAttachment, logic);

    // At the top it stays there.
    main().sl_grpupClick(nullptr);
    EXPECT_EQ(logic->depth(), 0);
    EXPECT_EQ(workspace.currentAttachment, logic);
    EXPECT_EQ(workspace.currentLogic, logic);
}

TEST_F(SelectionCommandsTest, GroupUpClosesTheOpenContextCurvesOrFormation)
{
    TMainApp& app = main();
    KnowRep* knowledge = database().knowledges.newKnow("Rules");
    CntxtRep* context = knowledge->contexts.newContext(knowledge, 100, 100, "Alert");
    GraphRep* graph = database().graphs.newGraph("Flight");
    auto* family = static_cast<CurvesRep*>(graph->newItem(CurvesRep::kType, 100, 100, "Lift"));
    PatternRep* pattern = database().patterns.newPattern("Escort");
    auto* formation = static_cast<FormPattern*>(pattern->newItem(FormPattern::kType, 100, 100, "Wedge"));
    const struct {
        const char* shown;
        std::function<void()> show;
        // Returns a reference so that one loop can both set and read the flag of three unrelated
        // classes. The lambdas spell out int& because a deduced return type would give a copy.
        std::function<int&()> open;
        // The knowledge bar's point buttons come back with the closed context only.
        bool pointsBack;
    } rows[] = {
        {"knowledge", [=] { workspace.currentKnowledge = knowledge; }, [=]() -> int& { return context->open; }, true},
        {"curves", [=] { workspace.currentGraph = graph; }, [=]() -> int& { return family->open; }, false},
        {"formation", [=] { workspace.currentPattern = pattern; }, [=]() -> int& { return formation->open; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        row.show();
        row.open() = 1;
        app.enableToolButton(app.MainToolBar, "sl_grpup", 1);
        // The point buttons start disabled, so an enabled one afterwards can only come from
        // closing the context.
        for (const char* button : {"sl_kepoint", "sl_kxpoint"})
            app.enableToolButton(app.TB_Knw, button, 0);
        app.sl_grpupClick(nullptr);
        EXPECT_EQ(row.open(), 0);
        EXPECT_FALSE(enabled(app, "sl_grpup"));
        EXPECT_EQ(enabled(app, "sl_kepoint"), row.pointsBack);
        EXPECT_EQ(enabled(app, "sl_kxpoint"), row.pointsBack);

        // With nothing open it changes nothing.
        app.enableToolButton(app.MainToolBar, "sl_grpup", 1);
        app.sl_grpupClick(nullptr);
        EXPECT_EQ(row.open(), 0);
        EXPECT_TRUE(enabled(app, "sl_grpup"));
        // The next row shows another kind of diagram, so none of the current pointers may stay
        // set.
        workspace.currentKnowledge = nullptr;
        workspace.currentGraph = nullptr;
        workspace.currentPattern = nullptr;
    }
}

TEST_F(SelectionCommandsTest, UngroupDissolvesTheSelectedGroupAndItsMembersStay)
{
    LogkRep* logic = logicDiagram();
    // The group takes what is selected, so the task becomes its member.
    first->select(1);
    main().sel_group(nullptr);
    auto* group = dynamic_cast<GroupRep*>(logic->getSelected());
    ASSERT_NE(group, nullptr);
    const int groups = logic->groups.getList()->nbElem();
    main().sel_ungroup(nullptr);
    EXPECT_EQ(logic->groups.getList()->nbElem(), groups - 1);
    EXPECT_EQ(workspace.currentTool, 26);
    // The task is found again by name and is the same object, not a copy made while the group was
    // dissolved.
    EXPECT_EQ(logic->find(TaskRep::kType, "Start", ""), first);
}

TEST_F(SelectionCommandsTest, AnEntityLeavesItsOpenGroupAndAnUngroupedOneLivesOnInTheUndeleteStore)
{
    BhvRep* behaviour = shownEntityBehaviour();
    ASSERT_NE(behaviour, nullptr);
    EntRep* entity = currentEntity;
    behaviour->select(1);
    ASSERT_EQ(main().newBehaviorGroup(0, 0, "Squad"), 1);
    auto* squad = dynamic_cast<BaseBhv*>(workspace.currentAttachment);
    ASSERT_TRUE(squad && squad->isGroup());
    // Only the squad is selected now, so the second group is built around it. The nesting is then
    // platoon, squad, behaviour.
    entity->unselect();
    squad->select(1);
    ASSERT_EQ(main().newBehaviorGroup(0, 0, "Platoon"), 1);
    auto* platoon = dynamic_cast<BaseBhv*>(workspace.currentAttachment);
    ASSERT_TRUE(platoon && platoon->isGroup());
    ASSERT_EQ(squad->parentGroup, platoon);
    const int kind = BaseBhv::kLogicKind;

    // Group up leaves one level: the parent is shown and selected, then the top.
    entity->showBhv(platoon);
    entity->showBhv(squad);
    ASSERT_EQ(main().currentBehaviorAttachment(), squad);
    main().sl_grpupClick(nullptr);
    EXPECT_EQ(entity->getOpenBhv(kind), platoon);
    EXPECT_EQ(platoon->selected, 1);
    EXPECT_EQ(squad->selected, 0);
    main().sl_grpupClick(nullptr);
    EXPECT_EQ(entity->getOpenBhv(kind), nullptr);
    // At the top a further call has nothing to leave and changes nothing.
    main().sl_grpupClick(nullptr);
    EXPECT_EQ(entity->getOpenBhv(kind), nullptr);

    // The open squad dissolves: its member stays in the platoon and the squad leaves the
    // entity whole, alive in the undelete store, which offers it by its name and, declined,
    // deletes it without touching what the entity kept.
    entity->showBhv(platoon);
    entity->showBhv(squad);
    // The command works on the open group here, not on a selected one. The behaviour moves up one
    // level and the platoon becomes the open group.
    main().sel_ungroup(nullptr);
    EXPECT_EQ(entity->getOpenBhv(kind), platoon);
    EXPECT_EQ(behaviour->parentGroup, platoon);
    EXPECT_FALSE(entity->logics.hasElem(squad));
    EXPECT_TRUE(entity->logics.hasElem(behaviour));
    ASSERT_EQ(undeleteObj.items.nbElem(), 1);
    EXPECT_EQ(undeleteObj.items[0]->clone, squad);
    // Answers the question with 0, which declines. The store then drops the entry and revive
    // returns 0.
    messages.script({{0, 0}});
    EXPECT_EQ(undeleteObj.revive(), 0);
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Undelete|Undelete EntLogk <Squad> ?"});
    EXPECT_EQ(undeleteObj.items.nbElem(), 0);
    EXPECT_TRUE(entity->logics.hasElem(behaviour));
    EXPECT_EQ(behaviour->parentGroup, platoon);
    // The behaviour took the squad's place, so the platoon still has exactly one member.
    EXPECT_EQ(platoon->members->nbElem(), 1);
    main().refreshAll();
    currentEntity = nullptr;
}

TEST_F(SelectionCommandsTest, UndeleteAnsweredYesBringsAnUngroupedBehaviourGroupBackIntoItsEntity)
{
    BhvRep* behaviour = shownEntityBehaviour();
    ASSERT_NE(behaviour, nullptr);
    EntRep* entity = currentEntity;
    behaviour->select(1);
    ASSERT_EQ(main().newBehaviorGroup(0, 0, "Squad"), 1);
    auto* squad = dynamic_cast<BaseBhv*>(workspace.currentAttachment);
    ASSERT_TRUE(squad && squad->isGroup());
    entity->showBhv(squad);
    main().sel_ungroup(nullptr);
    ASSERT_FALSE(entity->logics.hasElem(squad));
    ASSERT_EQ(undeleteObj.items.nbElem(), 1);

    // The answer 1 accepts, in contrast to the 0 in the test before.
    messages.script({{1, 0}});
    QAction* undelete = main().findChild<QAction*>(QStringLiteral("MM_Undelete"));
    ASSERT_NE(undelete, nullptr);
    // Triggering a disabled action does nothing in Qt, so the menu entry is enabled first.
    undelete->setEnabled(true);
    undelete->trigger();
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Undelete|Undelete EntLogk <Squad> ?"});
    // The message part is evaluated only when the check fails, that is, when there is a warning,
    // so reading the first element is valid.
    EXPECT_TRUE(shown("warning").empty()) << shown("warning")[0];
    EXPECT_TRUE(entity->logics.hasElem(squad)) << "the group itself is the entity's again";
    // Being in the entity's list is not enough: the group's own pointer has to lead back to the
    // entity too.
    EXPECT_EQ(squad->entity, entity);
    EXPECT_TRUE(entity->logics.hasElem(behaviour));
    EXPECT_EQ(undeleteObj.items.nbElem(), 0);
    main().refreshAll();
    currentEntity = nullptr;
    // The revived group is the last pasted object; the fixture's database goes without forgetting.
    cutPaste.clear();
}

TEST_F(SelectionCommandsTest, ConnectorShapesCycleOnBothExitsOfAChoiceAndRevertRestoresTheSize)
{
    LogkRep* logic = logicDiagram();
    auto* choice = dynamic_cast<ChoiceRep*>(logic->newItem(ChoiceRep::kType, 200, 300, "Which"));
    ASSERT_NE(choice, nullptr);
    logic->unselect();
    choice->select(1);
    const std::vector<int> kinds = {Spline::kCurved, Spline::kElbow, Spline::kStraight};
    // Each call moves both exits on by one shape in the same step, so they never differ.
    for (int kind : kinds) {
        main().sel_connector(nullptr);
        EXPECT_EQ(choice->yes->kind, kind);
        EXPECT_EQ(choice->no->kind, kind);
    }

    auto* task = dynamic_cast<SimpleObj*>(first);
    // The size is changed directly; reverting gives the task back its 80 by 40.
    task->width = 130;
    task->height = 70;
    workspace.currentAttachment = first;
    main().sl_revertClick(nullptr);
    EXPECT_EQ(task->width, 80);
    EXPECT_EQ(task->height, 40);
    // Without a current attachment the command has nothing to work on and must simply return.
    workspace.currentAttachment = nullptr;
    main().sl_revertClick(nullptr);
}

TEST_F(SelectionCommandsTest, AnEntitysAttachedLogicCyclesItsConnectorBackInThreeChanges)
{
    BhvRep* behaviour = shownEntityBehaviour();
    ASSERT_NE(behaviour, nullptr);
    ASSERT_NE(behaviour->exitLink, nullptr);
    const int firstShape = behaviour->exitLink->kind;
    std::vector<int> shapes;
    behaviour->select(1);
    for (int change = 0; change < 3; ++change) {
        // Cleared in every round, so that each single change is shown to mark the database.
        database().modified = 0;
        main().sel_connector(nullptr);
        shapes.push_back(behaviour->exitLink->kind);
        EXPECT_EQ(database().modified, 1);
    }
    EXPECT_EQ(shapes, (std::vector<int>{Spline::kCurved, Spline::kElbow, Spline::kStraight}));
    // There are three shapes, so the third change is back at the one the link started with, which
    // is therefore the straight one.
    EXPECT_EQ(shapes.back(), firstShape);

    // Nothing selected: no connector changes.
    currentEntity->unselect();
    main().sel_connector(nullptr);
    EXPECT_EQ(behaviour->exitLink->kind, firstShape);
    currentEntity = nullptr;
}

} // namespace
