/*
 * Checks what the main window shows after a node of the design tree is routed. Routing acts on the
 * tree's current item and sets the shared state: the current objects, diagramMode, the visible
 * toolbar, the tab captions, the remembered view and the kind recorded in the update block. Some
 * tests find their nodes in the filled tree, others hang bare nodes with a kind and ids on it.
 * Many set a contrary value first, so that the expected one has to come from the routing.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <string>

#include "app/shell/TMainApp.h"
#include "core/ViewMemory.h"
#include "core/forms/ModalRunner.h"
#include "database/ClassDef.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/forms/TDbProp.h"
#include "launch/LinkBytes.h"
#include "launch/LinkLayout.h"
#include "launch/UpdateBlock.h"
#include "interop/Networks.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "viewers/ViewerList.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/EnvData.h"
#include "tests/app/DatabaseWindow.h"

namespace {

// Each test starts with database A open, holding the scenarios Alpha and Beta.
class TreeRouterTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        makeDatabase(dbFolder(), "A", {"Alpha", "Beta"});
        ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
        // Opening the database may have left entries here, so the list is emptied once the open is
        // done.
        main().notBuiltCalls.clear();
    }
    void TearDown() override
    {
        // These are globals that outlast a single test. Other pointers, such as currentKnow, are
        // not reset here, so a test that sets them clears them itself.
        currentLogic = nullptr;
        workspace.swallowPress = 0;
        workspace.envNodeKind = 0;
    }

    TMainApp& main() { return *window_; }
    // Selects the node and routes it as a click (sender: the tree) or as the program does.
    void route(QTreeWidgetItem* node, bool click = false)
    {
        ASSERT_NE(node, nullptr);
        main().DesignEnv->setCurrentItem(node);
        main().sel_environment(click ? main().DesignEnv : nullptr);
    }
    QTreeWidgetItem* root(int id) { return main().designTree->env.findEnvRoot(id); }
    bool buttonEnabled(const char* name)
    {
        return main().findChild<QToolButton*>(fromLatin1(name))->isEnabled();
    }
    // Reads the kind back from the shared update block, as the 32-bit integer 12 bytes past
    // upd::kMonitor.
    int routedKind() { return LinkBytes{updBlock, upd::kSize}.int32(upd::kMonitor + 12); }
    // A node of the kind at the tree's top level.
    QTreeWidgetItem* node(int kind, int objectId = 0, int ownerId = 0)
    {
        // The item is created with the tree as its parent, so the tree owns it and the test does
        // not delete it.
        auto* made = new QTreeWidgetItem(main().DesignEnv);
        setEnvData(made, EnvData(kind, objectId, ownerId));
        return made;
    }
    // Counts how many of the page pointers are set. The casts bring the different types into one
    // list, and each comparison adds 0 or 1. The current scenario and the current attachment are
    // not counted, so a result of 1 means one page and says nothing about a selected item.
    static int shownPointers()
    {
        int count = 0;
        for (const void* shown : {static_cast<const void*>(currentLogic), static_cast<const void*>(currentKnow),
                                  static_cast<const void*>(currentModel), static_cast<const void*>(currentGraph),
                                  static_cast<const void*>(currentNetworks), static_cast<const void*>(currentViewers),
                                  static_cast<const void*>(currentBatches), static_cast<const void*>(currentPattern),
                                  static_cast<const void*>(currentFlightPlans), static_cast<const void*>(currentOrbits),
                                  static_cast<const void*>(currentSqlDb)})
            count += shown != nullptr;
        return count;
    }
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
    // The toolbar is on show, yet all of its buttons are disabled for a scenario.
    for (QToolButton* button : main().TB_Log->findChildren<QToolButton*>())
        EXPECT_FALSE(button->isEnabled()) << latin1(button->objectName());
    EXPECT_EQ(routedKind(), 17);
}

TEST_F(TreeRouterTest, AMouseClickOnANodeRoutesIt)
{
    ScnRep* beta = database().getScenario("Beta");
    QTreeWidgetItem* node = treeNode(main(), 17, beta->id);
    ASSERT_NE(node, nullptr);
    // Beta must not be current beforehand, or the check after the click would prove nothing.
    ASSERT_NE(currentScenario, beta);
    QTreeWidget* tree = main().DesignEnv;
    main().show();
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    EXPECT_EQ(currentScenario, beta);
    EXPECT_EQ(routedKind(), 17);
}

TEST_F(TreeRouterTest, ATaskBecomesTheCurrentItemOfItsLogic)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Start");
    BaseObj* other = logic->newItem(TaskRep::kType, 300, 100, "Other");
    // The other task is selected first, so that routing has a selection to move and not just one
    // to set.
    other->select(1);
    currentLogic = logic;
    main().designTree->populateLogics(false);
    main().designTree->populateLogicFolder(1006);
    // The folder was filled with the logic current. Clearing it now makes the routing find the
    // logic from the task's node.
    currentLogic = nullptr;
    route(treeNode(main(), TaskRep::kType, task->id));
    EXPECT_EQ(currentLogic, logic);
    EXPECT_EQ(currentAttachment, task);
    EXPECT_EQ(task->selected, 1);
    EXPECT_EQ(other->selected, 0);
    EXPECT_TRUE(main().TB_Lgk->isVisibleTo(&main()));
    EXPECT_FALSE(buttonEnabled("btn_new"));
    EXPECT_TRUE(buttonEnabled("btn_prop"));

    // The path may be null, which is read as an empty text on both sides. Moving to a sibling task
    // must leave the open group as it was.
    const std::string path = logic->openGroupPath() ? logic->openGroupPath() : "";
    route(treeNode(main(), TaskRep::kType, other->id));
    EXPECT_EQ(currentLogic, logic);
    EXPECT_EQ(currentAttachment, other);
    EXPECT_EQ(std::string(logic->openGroupPath() ? logic->openGroupPath() : ""), path);
}

TEST_F(TreeRouterTest, AnOrbitWithoutAScenarioTakesTheRowOfOtherKinds)
{
    // Without a scenario the orbit node is handled like a node of no special kind: the New bar
    // shows with its add button disabled, and no orbit list becomes current.
    currentScenario = nullptr;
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
    {
        std::string shown;
        ScriptedModals close([&](QDialog& dialog) {
            shown = dialog.metaObject()->className();
            dialog.reject();
        });
        // Routed as the program does it, with no sender. The modal dialog has to be closed by the
        // script before this call can return.
        route(root(1033));
        EXPECT_EQ(shown, "TDbProp");
    }
    // The settings dialog on show: the command raises no second one.
    ASSERT_NE(main().DbProp, nullptr);
    main().DbProp->show();
    int modals = 0;
    ScriptedModals none([&](QDialog& dialog) {
        ++modals;
        dialog.reject();
    });
    // With the dialog already visible no modal window may appear, which the counter shows. This
    // call has no sender and leaves swallowPress at 0, while the same route sent as a click sets
    // it to 1.
    route(root(1033));
    EXPECT_EQ(modals, 0);
    EXPECT_TRUE(main().DbProp->isVisible());
    EXPECT_EQ(workspace.swallowPress, 0);
    EXPECT_EQ(diagramMode, 0);
    route(root(1033), true);
    EXPECT_EQ(workspace.swallowPress, 1);
}

TEST_F(TreeRouterTest, AfterAPanePressTheViewIsStoredUnderKindZero)
{
    route(root(1005));
    // The view is stored when the page is left, under the kind being left. The offset 40 set on
    // 1005 is thus saved by routing to 1016.
    main().diagOffsetX = 40.0f;
    route(root(1016));
    const WPData* logics = findViewPos(viewMemory(), 13, 1005);
    ASSERT_NE(logics, nullptr);
    EXPECT_EQ(logics->position1, 40);

    // With the kind cleared, leaving 1016 stores the offset 70 under 0 and nothing under 1016. The
    // entry for 1005 keeps its 40, and that value comes back as the offset when 1005 is shown
    // again.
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

TEST_F(TreeRouterTest, SectionFoldersShowTheirSectionOrListAsTheOneCurrentPage)
{
    Database& db = database();
    MainShell& shell = main().shell;
    const char* diagram = shell.caption(MainShell::kDiagram);
    // Each row names its toolbar through a member pointer, so one loop can check a different
    // toolbar of the same window each time. An empty tab1 stands for a page with a single tab.
    const struct {
        int kind;
        QToolBar* TMainApp::*bar;
        const void* shown;
        int section;  // the networks' shown section, 0 for a list
        std::string tab0;
        std::string tab1;
        bool remembered;
    } rows[] = {
        {1025, &TMainApp::TB_Hla, &db.networks, 53, shell.caption(MainShell::kSom), shell.caption(MainShell::kOmt), false},
        {1026, &TMainApp::TB_Lan, &db.networks, 54, diagram, "", false},
        {1046, &TMainApp::TB_Cgi, &db.networks, 127, diagram, "", false},
        {1037, &TMainApp::TB_Dis, &db.networks, 55, shell.caption(MainShell::kPdus), shell.caption(MainShell::kClasses), false},
        {1066, &TMainApp::TB_Stn, &db.networks, 125, shell.caption(MainShell::kMessages),
         shell.caption(MainShell::kDefinitions), false},
        {1036, &TMainApp::TB_Vwr, &db.viewers, 0, diagram, "", true},
        {1043, &TMainApp::TB_Bat, &db.batches, 0, diagram, "", true},
        {1054, &TMainApp::TB_Fpl, &db.navigation.fplans, 0, diagram, "", false},
        {1067, &TMainApp::TB_Orb, &db.navigation.orbits, 0, diagram, "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // Both are reset for each row, so that a value left by the row before cannot pass for this
        // row's result.
        main().backNode = nullptr;
        db.networks.shownSection = 0;
        QTreeWidgetItem* folder = node(row.kind);
        route(folder);
        EXPECT_EQ(diagramMode, 0);
        // The pointer set by the previous row must be gone, so that this folder's page is the one
        // that counts.
        EXPECT_EQ(shownPointers(), 1);
        // The networks rows share one pointer and are told apart by their section number. The list
        // rows have section 0 and a pointer of their own.
        const void* current = row.section ? static_cast<const void*>(currentNetworks)
                              : row.kind == 1036 ? static_cast<const void*>(currentViewers)
                              : row.kind == 1043 ? static_cast<const void*>(currentBatches)
                              : row.kind == 1054 ? static_cast<const void*>(currentFlightPlans)
                                                 : static_cast<const void*>(currentOrbits);
        EXPECT_EQ(current, row.shown);
        EXPECT_EQ(db.networks.shownSection, row.section);
        EXPECT_TRUE((main().*row.bar)->isVisibleTo(&main()));
        EXPECT_EQ(latin1(main().DiagramControl->tabText(0)), row.tab0);
        // The second tab is read only if it exists, since a page with one tab has no text at index
        // 1.
        EXPECT_EQ(main().DiagramControl->count() > 1 ? latin1(main().DiagramControl->tabText(1)) : "", row.tab1);
        EXPECT_EQ(main().backNode == folder, row.remembered);
        EXPECT_EQ(currentAttachment, nullptr);
        EXPECT_EQ(routedKind(), row.kind);
    }
}

TEST_F(TreeRouterTest, AClassFolderShowsTheCodeOfItsSectionsFirstClass)
{
    ClassList& classes = database().classes;
    const struct {
        int kind;
        int section;
    } rows[] = {{1030, ClassList::kGlobal}, {1031, ClassList::kScenario}, {1032, ClassList::kEntity}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // The first class is read below, so an empty section has to stop the test here.
        ASSERT_GT(classes.sections[row.section].nbElem(), 0);
        route(node(row.kind));
        EXPECT_EQ(diagramMode, row.kind);
        EXPECT_EQ(workspace.currentCode, &classes.sections[row.section][0]->code);
        EXPECT_TRUE(main().TB_Cod->isVisibleTo(&main()));
        EXPECT_FALSE(buttonEnabled("sl_eProc"));
        EXPECT_FALSE(buttonEnabled("btn_torep"));
    }
}

TEST_F(TreeRouterTest, AContextBecomesTheCurrentItemOfItsKnowledgeWithItsContextsClosed)
{
    LogkRep* logic = database().logics.newLogic("Patrol");
    auto* knowledge = dynamic_cast<KnowRep*>(database().knowledges.newKnow("Rules"));
    ASSERT_NE(knowledge, nullptr);
    auto* context = static_cast<CntxtRep*>(knowledge->newItem(CntxtRep::kType, 100, 100, "Watch"));
    // Opened beforehand, so that finding it closed proves that the routing closed it. The current
    // logic is set for the same reason: it must give way to the knowledge.
    context->open = 1;
    currentLogic = logic;
    // The node carries the knowledge's id as its owner, and the routing finds the container
    // through it.
    route(node(CntxtRep::kType, context->id, knowledge->id));
    EXPECT_EQ(currentKnow, knowledge);
    EXPECT_EQ(currentLogic, nullptr);
    EXPECT_EQ(currentAttachment, context);
    EXPECT_EQ(context->selected, 1);
    EXPECT_EQ(context->open, 0);
    EXPECT_TRUE(main().TB_Knw->isVisibleTo(&main()));
    EXPECT_EQ(latin1(main().lb_ObjSelected->text()), "Watch");
    currentKnow = nullptr;
}

TEST_F(TreeRouterTest, AnItemWhoseContainerIsMissingStopsAfterTheReset)
{
    // The models, graphs and patterns hold nothing yet: their items find no container.
    for (int kind : {18, 40, 106, 105, 46, 42, 80, 99, 123, 103}) {
        SCOPED_TRACE(kind);
        // Set to another page's value, so that the 0 below shows that the reset ran before the
        // missing container ended the routing.
        diagramMode = 1005;
        route(node(kind, 7, 3));
        EXPECT_EQ(diagramMode, 0);
        EXPECT_EQ(shownPointers(), 0);
        EXPECT_EQ(currentAttachment, nullptr);
    }
}

TEST_F(TreeRouterTest, ALayerFolderOpensTheLayerDialogOnItsPage)
{
    // Each folder kind is paired with the page number the layer dialog must report. The order of
    // the rows does not matter, as each one is routed on its own.
    const struct {
        int kind;
        int page;
    } rows[] = {{1058, 45}, {1070, 136}, {1059, 51}, {1060, 95}, {1061, 74},
                {1062, 66}, {1063, 94}, {1064, 57}, {1072, 137}};
    int modals = 0;
    ScriptedModals close([&](QDialog& dialog) {
        ++modals;
        dialog.reject();
    });
    for (const auto& row : rows) {
        route(node(row.kind));
        EXPECT_EQ(main().TLayersProp().page(), row.page) << row.kind;
        EXPECT_EQ(diagramMode, 0);
    }
    // One modal dialog for each of the nine rows: no folder opens it twice or leaves it out.
    EXPECT_EQ(modals, 9);
    // The last row left the dialog on page 137, so it is put back to its first tab. After folder
    // 1057 is routed the page must be 45, and the New bar is shown.
    main().TLayersProp().LayersCtrl->setCurrentIndex(0);
    route(node(1057));
    EXPECT_EQ(main().TLayersProp().page(), 45);
    EXPECT_TRUE(main().TB_New->isVisibleTo(&main()));
}

} // namespace
