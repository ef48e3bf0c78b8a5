/*
 * Selecting a node of the design tree and passing it to sel_environment must set the current
 * object, the diagram mode, the tool bar and its buttons. Each test routes one or more nodes and
 * reads those globals and widgets back. The fixture opens a database with two scenarios, and its
 * route helper acts either as a user's click or as the program, which differ in the sender handed
 * over. The last test depends on the order of its steps, because leaving a node stores the view
 * that was set while it was shown.
 */
#include <gtest/gtest.h>

#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <string>

#include "app/TMainApp.h"
#include "core/ViewMemory.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/UpdateBlock.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/EnvData.h"
#include "DatabaseWindow.h"

namespace {

class TreeRouterTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        makeDatabase(dbFolder(), "A", {"Alpha", "Beta"});
        ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
        // Opening the database may have recorded calls, so the list is emptied and holds what the
        // test itself causes.
        main().notBuiltCalls.clear();
    }
    void TearDown() override
    {
        currentLogic = nullptr;
        workspace.swallowPress = 0;
        workspace.envNodeKind = 0;
    }

    TMainApp& main() { return *window_; }
    // Selects the node and routes it as a click (sender: the tree) or as the program does.
    void route(QTreeWidgetItem* node, bool click = false)
    {
        ASSERT_NE(node, nullptr);
        // sel_environment receives just the sender, not the node, so the tree's current item has
        // to be set first.
        main().DesignEnv->setCurrentItem(node);
        main().sel_environment(click ? main().DesignEnv : nullptr);
    }
    QTreeWidgetItem* root(int id) { return main().designTree->env.findEnvRoot(id); }
    bool buttonEnabled(const char* name)
    {
        return main().findChild<QToolButton*>(fromLatin1(name))->isEnabled();
    }
    // Reads the 32-bit value 12 bytes into the monitor part of the update block; after a route it
    // holds the kind of the routed node, such as 1002 or 17.
    int routedKind() { return LinkBytes{updBlock, upd::kSize}.int32(upd::kMonitor + 12); }
};

TEST_F(TreeRouterTest, TheScenariosFolderIsAPageThatOffersNewAndProperties)
{
    route(root(1002));
    EXPECT_EQ(diagramMode, 1002);
    EXPECT_TRUE(main().TB_New->isVisibleTo(&main()));
    EXPECT_TRUE(buttonEnabled("btn_new"));
    EXPECT_TRUE(buttonEnabled("btn_prop"));
    EXPECT_EQ(routedKind(), 1002);
    EXPECT_EQ(main().backNode, root(1002));
}

TEST_F(TreeRouterTest, AScenarioBecomesCurrentAndShown)
{
    ScnRep* beta = database().getScenario("Beta");
    route(treeNode(main(), 17, beta->id));
    EXPECT_EQ(currentScenario, beta);
    EXPECT_EQ(diagramMode, 0);
    EXPECT_EQ(latin1(main().DiagramControl->tabText(0)), "Description");
    EXPECT_TRUE(main().TB_Log->isVisibleTo(&main()));
    // The bar is visible for a scenario, yet each of its buttons must be disabled.
    for (QToolButton* button : main().TB_Log->findChildren<QToolButton*>())
        EXPECT_FALSE(button->isEnabled()) << latin1(button->objectName());
    EXPECT_EQ(routedKind(), 17);
}

TEST_F(TreeRouterTest, ATaskBecomesTheCurrentItemOfItsLogic)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Start");
    BaseObj* other = logic->newItem(TaskRep::kType, 300, 100, "Other");
    // Selected beforehand, so the test can see that routing to the first task also takes the
    // selection off this one.
    other->select(1);
    currentLogic = logic;
    main().designTree->populateLogics(false);
    main().designTree->populateLogicFolder(1006);
    // The logic is current only while its folder is filled. Clearing it here means the route has
    // to find the logic from the task's node.
    currentLogic = nullptr;
    route(treeNode(main(), TaskRep::kType, task->id));
    EXPECT_EQ(currentLogic, logic);
    EXPECT_EQ(currentAttachment, task);
    EXPECT_EQ(task->selected, 1);
    EXPECT_EQ(other->selected, 0);
    EXPECT_TRUE(main().TB_Lgk->isVisibleTo(&main()));
    EXPECT_FALSE(buttonEnabled("btn_new"));
    EXPECT_TRUE(buttonEnabled("btn_prop"));

    const std::string path = logic->openGroupPath() ? logic->openGroupPath() : "";
    route(treeNode(main(), TaskRep::kType, other->id));
    EXPECT_EQ(currentLogic, logic);
    EXPECT_EQ(currentAttachment, other);
    // Moving between two tasks of one logic must leave the open group as it was; a null path is
    // compared as empty.
    EXPECT_EQ(std::string(logic->openGroupPath() ? logic->openGroupPath() : ""), path);
}

TEST_F(TreeRouterTest, AnOrbitWithoutAScenarioTakesTheRowOfOtherKinds)
{
    currentScenario = nullptr;
    // Built by hand because no scenario supplies an orbit; the parent item owns it and deletes it
    // with the tree.
    auto* orbit = new QTreeWidgetItem(root(1067));
    setEnvData(orbit, EnvData(131, 5));
    route(orbit);
    EXPECT_TRUE(main().TB_New->isVisibleTo(&main()));
    EXPECT_FALSE(main().findChild<QToolButton*>(QStringLiteral("sl_addnew"))->isEnabled());
    EXPECT_EQ(diagramMode, 0);
    EXPECT_EQ(currentOrbits, nullptr);
}

TEST_F(TreeRouterTest, SettingsOpensItsDialogAndOnlyAClickSwallowsThePress)
{
    route(root(1033));
    EXPECT_TRUE(recorded(main(), "MM_SettingsClick"));
    // A route by the program leaves the flag at 0. A user's click sets it to 1, since there the
    // mouse press is part of the same action.
    EXPECT_EQ(workspace.swallowPress, 0);
    EXPECT_EQ(diagramMode, 0);
    route(root(1033), true);
    EXPECT_EQ(workspace.swallowPress, 1);
}

TEST_F(TreeRouterTest, AfterAPanePressTheViewIsStoredUnderKindZero)
{
    route(root(1005));
    // The offset is changed while node 1005 is shown, and leaving for 1016 stores it: 40 is then
    // found under 1005.
    main().diagOffsetX = 40.0f;
    route(root(1016));
    const WPData* logics = findViewPos(viewMemory(), 13, 1005);
    ASSERT_NE(logics, nullptr);
    EXPECT_EQ(logics->position1, 40);

    // The view is stored under this kind on leaving. With 0 here, the 70 set while 1016 is shown
    // goes under kind 0, 1016 gets no entry, and 1005 keeps its 40, which becomes the offset again
    // on return.
    workspace.envNodeKind = 0;  // a press in a pane
    main().diagOffsetX = 70.0f;
    route(root(1005));
    const WPData* pressed = findViewPos(viewMemory(), 13, 0);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->position1, 70);
    EXPECT_EQ(findViewPos(viewMemory(), 13, 1016), nullptr);
    EXPECT_EQ(findViewPos(viewMemory(), 13, 1005)->position1, 40);
    EXPECT_EQ(main().diagOffsetX, 40.0f);
}

} // namespace
