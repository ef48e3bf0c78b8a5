/*
 * Drives the commands of the design tree through the main window: New, Properties, double clicks
 * and renaming in place. A test builds objects in the database, fills the tree from them, selects
 * a node and then clicks a button or sends keys. It then checks the objects, the recorded dialog
 * requests, the error messages and the output text. Much of the state is global, such as
 * currentLogic, currentAttachment and workspace, so the order of setting it, filling the tree and
 * routing a node matters. Several tests put these pointers back to null before they end. Modal
 * windows are answered by a ScriptedModals object that has to be in scope while the command runs.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

#include "app/forms/TNameDlg.h"
#include "database/CurrentObjects.h"
#include "database/SqlDbRep.h"
#include "interop/Networks.h"
#include "interop/lan/SocketRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "navigation/flightplan/FPlanList.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/orbit/OrbitList.h"
#include "navigation/orbit/OrbitRep.h"
#include "tests/app/WorkspaceCommands.h"
#include "core/forms/ModalRunner.h"

namespace {

class TreeCommandsTest : public WorkspaceCommandsTest {
protected:
    // Answers every modal window: the name dialog with the text, any other with OK.
    static ScriptedModals answer(const char* text)
    {
        // The lambda keeps the pointer and not a copy of the text, so the text must outlive the
        // returned script. The callers pass string literals. The name dialog is recognised by its
        // field tf_name, and the field is cleared first so that the typed text is the whole name.
        return ScriptedModals([text](QDialog& shown) {
            if (auto* field = control<QLineEdit>(&shown, "tf_name")) {
                field->clear();
                QTest::keyClicks(field, fromLatin1(text));
                QTest::keyClick(field, Qt::Key_Return);
            } else {
                shown.accept();
            }
        });
    }
    // Edits the selected node's text in place: F2, the text typed, Enter.
    void renameInPlace(QTreeWidgetItem* node, const QString& text)
    {
        // F2 edits the current item, so the node is made current first. This does not route the
        // node: a caller that needs the current objects set has to do that beforehand.
        main().DesignEnv->setCurrentItem(node);
        QTest::keyClick(main().DesignEnv, Qt::Key_F2);
        // The editor is a line edit below the tree that is looked up after F2, once editing has
        // begun. A failed assertion here leaves this helper and not the test, so the test's later
        // checks still run.
        auto* editor = main().DesignEnv->findChild<QLineEdit*>(QStringLiteral("DesignEnv"));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Typing an empty text would send no keys and leave the selected old name in place, so an
        // empty name needs an explicit clear. Typed keys replace the selection, as does insert for
        // characters from 0x80 up.
        if (text.isEmpty())
            editor->clear();
        else if (text.at(0).unicode() < 0x80)
            QTest::keyClicks(editor, text);
        else
            editor->insert(text);  // beyond the test's keyboard
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits, then the rename runs.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
    // Makes the new knowledge current as a side effect and hands the context back through the
    // pointer. Both tests that call this set currentKnow back to null afterwards.
    KnowRep* knowledgeWithContext(CntxtRep** context)
    {
        // The knowledge comes first because the context is created in its list and is given the
        // knowledge as an argument.
        KnowRep* knowledge = database().knowledges.newKnow("Rules");
        *context = knowledge->contexts.newContext(knowledge, 100, 100, "Alert");
        currentKnow = knowledge;
        return knowledge;
    }
};

TEST_F(TreeCommandsTest, NewMakesAnObjectOfTheSelectedRootOnly)
{
    // With no node selected, New changes nothing in the database and the click leaves the button
    // disabled.
    main().DesignEnv->setCurrentItem(nullptr);
    database().modified = 0;
    click("btn_new");
    EXPECT_FALSE(button("btn_new")->isEnabled());
    EXPECT_EQ(database().modified, 0);

    route(root(1005));
    {
        // The script lives just for this block. The later click on New with a logic selected
        // therefore runs without an answer prepared for a name dialog.
        ScriptedModals script = answer("Patrol");
        click("btn_new");
    }
    auto* patrol = dynamic_cast<LogkRep*>(database().logics.find("Patrol", nullptr));
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(currentLogic, patrol);

    // With the logic itself selected instead of its root, New adds no second logic: the list still
    // holds one. The database is marked as modified all the same.
    route(treeNode(main(), LogkRep::kType, patrol->id));
    database().modified = 0;
    click("btn_new");
    EXPECT_EQ(database().logics.getList()->nbElem(), 1);
    EXPECT_EQ(database().modified, 1);

    // The page's Add New button makes one too.
    route(root(1005));
    {
        // The button on the page asks for the name as well, so it needs a script of its own.
        ScriptedModals script = answer("Guard");
        click("sl_addnew");
    }
    EXPECT_NE(database().logics.find("Guard", nullptr), nullptr);
}

TEST_F(TreeCommandsTest, NewInTheEntityFoldersMakesAnEntityOrACatalogEntry)
{
    ScnRep* scenario = currentScenario;
    ASSERT_NE(scenario, nullptr);
    // One script serves both clicks, so the entity and the catalog entry are both asked for under
    // the name Tank.
    ScriptedModals script = answer("Tank");
    route(nodeOfKind(1027));
    click("btn_new");
    ASSERT_NE(currentEntity, nullptr);
    EXPECT_EQ(currentEntity->type, 14);
    // The type alone would not show where the object went. The lookup by id proves that folder
    // 1027 puts it among the scenario's entities, and the one further down that folder 1029 puts
    // it in the catalog.
    EXPECT_EQ(scenario->findEntityById(currentEntity->id), currentEntity);

    route(nodeOfKind(1029));
    click("btn_new");
    ASSERT_NE(currentEntity, nullptr);
    EXPECT_EQ(currentEntity->type, 63);
    EXPECT_EQ(scenario->findCatalogById(currentEntity->id), currentEntity);
}

TEST_F(TreeCommandsTest, PropertiesRequestTheDialogOfTheNodesObject)
{
    // Without a registered form the request is still recorded, and the log gets the "not built
    // yet" line instead of a window opening.
    DialogRegistry::removeForm("TLogkProp");
    LogkRep* logic = logicNode("Patrol");
    // Cleared so that the 1 checked below can come from this click alone.
    workspace.swallowPress = 0;
    click("btn_prop");
    // A request holds the dialog's class name, the object it is for and a flag, which is true for
    // the dialogs these tests see shown modally.
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TLogkProp", logic, false}}));
    EXPECT_NE(guiLogText().find("TLogkProp: not built yet\n"), std::string::npos);
    EXPECT_EQ(workspace.swallowPress, 1);

    // Rows that open nothing.
    requests.requests.clear();
    for (int kind : {1054, 1067}) {
        main().DesignEnv->setCurrentItem(root(kind));
        click("btn_prop");
    }
    auto* model = new QTreeWidgetItem(root(1020));
    setEnvData(model, EnvData(38, 7));
    // A current model is set so that the empty result cannot be put down to a missing one. It is
    // cleared again right after the click, before the next selection.
    currentModel = logic;
    main().DesignEnv->setCurrentItem(model);
    click("btn_prop");
    currentModel = nullptr;
    EXPECT_TRUE(requests.requests.empty());

    // The logic's node did open its dialog above, so the empty list here is due to the mode and to
    // the button, not to the node.
    main().DesignEnv->setCurrentItem(treeNode(main(), LogkRep::kType, logic->id));
    repositoryMode = 1;
    click("btn_prop");
    repositoryMode = 0;
    click("btn_proprep");
    EXPECT_TRUE(requests.requests.empty()) << "repository mode, and the repository's outside it";
}

TEST_F(TreeCommandsTest, TheSqlRootShowsTheStartUpSqlDialogModally)
{
    std::string shownClass;
    // The modal window has to be closed from within the script, or the click below would not
    // return. Its class name is noted first, through the reference to shownClass.
    ScriptedModals script([&shownClass](QDialog& shown) {
        shownClass = shown.metaObject()->className();
        shown.reject();
    });
    main().DesignEnv->setCurrentItem(root(1048));
    click("btn_prop");
    EXPECT_EQ(shownClass, "TSqlProp");
    // The root stands for no object, hence the null pointer, and the flag is true because the
    // dialog is modal.
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TSqlProp", nullptr, true}}));
}

TEST_F(TreeCommandsTest, WhileRunningTheRuntimeTabOpensOnlyAHookWindow)
{
    logicNode("Patrol");
    // State 4 is the running state. Tab 1 then selects the runtime side, so the logic prepared in
    // the design tree must not be the one whose properties open.
    setState(4);
    main().TabEnv->setCurrentIndex(1);
    workspace.swallowPress = 0;
    click("btn_prop");
    EXPECT_TRUE(requests.requests.empty());
    EXPECT_EQ(workspace.swallowPress, 0) << "no runtime entity is selected";
}

TEST_F(TreeCommandsTest, ASecondPropertiesRaisesTheSameWindow)
{
    // The factory reads currentLogic at the moment the window is made, so the logic has to be
    // current when the button is clicked.
    DialogRegistry::addForm("TLogkProp", [] { return new StandInForm(*currentLogic); });
    LogkRep* logic = logicNode("Patrol");
    click("btn_prop");
    click("btn_prop");
    // The counter of constructed forms stays at 1 after two clicks, and the window list holds one
    // entry: the second click finds the window through the logic instead of making another.
    EXPECT_EQ(StandInForm::made, 1);
    ASSERT_EQ(main().dialogs.ownedDialogs().size(), 1u);
    auto* window = dynamic_cast<StandInForm*>(logic->win);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window's deletion is posted and not immediate, so the posted deletes are run before the
    // test ends.
    logic->closeWin();
    runPostedDeletes();
}

TEST_F(TreeCommandsTest, DoubleClicksOnNodes)
{
    // A folder does nothing.
    auto* folder = new QTreeWidgetItem(root(1005));
    folder->setText(0, QStringLiteral("Folder"));
    setEnvData(folder, EnvData(-1, 0));
    main().DesignEnv->setCurrentItem(folder);
    // The handler is called directly with the tree as its sender, so it works on the current item
    // and no mouse event is involved. Real double clicks are covered by separate tests below.
    main().sel_dck_environment(main().DesignEnv);
    EXPECT_EQ(workspace.swallowPress, 0);

    // DIS with a picked item only shows the current object.
    LogkRep* logic = database().logics.newLogic("Patrol");
    // The logic serves as the picked item here. It is reset after the check, because the later
    // steps expect no leftover selection.
    currentAttachment = logic;
    main().DesignEnv->setCurrentItem(root(1037));
    main().sel_dck_environment(main().DesignEnv);
    EXPECT_TRUE(requests.requests.empty());
    currentAttachment = nullptr;

    // A context opens in its knowledge, the press kept.
    CntxtRep* context = nullptr;
    knowledgeWithContext(&context);
    context->select(1);
    // The node is made by hand and finds its context through the kind 29 and the context's id, not
    // through a filled tree.
    auto* contextNode = new QTreeWidgetItem(root(1016));
    setEnvData(contextNode, EnvData(29, context->id));
    // The button is disabled first, so that finding it enabled afterwards proves that the double
    // click did it.
    main().enableToolButton(main().MainToolBar, "sl_grpup", 0);
    workspace.swallowPress = 0;
    main().DesignEnv->setCurrentItem(contextNode);
    main().sel_dck_environment(main().DesignEnv);
    EXPECT_EQ(context->open, 1);
    EXPECT_TRUE(button("sl_grpup")->isEnabled());
    EXPECT_EQ(workspace.swallowPress, 0);
    currentKnow = nullptr;

    // A task goes to the diagram's editor.
    BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Start");
    // The folder lists the items of the current logic, so the logic has to be current before the
    // folder is filled. Otherwise there would be no task node to route.
    currentLogic = logic;
    main().designTree->populateLogics(false);
    main().designTree->populateLogicFolder(1006);
    route(treeNode(main(), TaskRep::kType, task->id));
    main().sel_dck_environment(main().DesignEnv);
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TTaskProp", task, false}}));
    EXPECT_EQ(currentTool, 0);
}

TEST_F(TreeCommandsTest, ADoubleClickedEntityWhileRunningOpensNoDialog)
{
    // The unregistered form turns the expected opening into a recorded request with no real
    // window.
    DialogRegistry::removeForm("TEntProp");
    EntRep* tank = addEntity("Tank");
    main().designTree->refreshScenarioNode(true);
    QTreeWidgetItem* node = treeNode(main(), 14, tank->id);
    ASSERT_NE(node, nullptr);
    route(node);
    // Cleared after routing, so that the check counts just what the double click asks for.
    requests.requests.clear();
    setState(4);
    workspace.swallowPress = 0;
    main().sel_dck_environment(main().DesignEnv);
    EXPECT_TRUE(requests.requests.empty());
    EXPECT_EQ(workspace.swallowPress, 0) << "no runtime entity";

    // The same node asks for the entity's dialog in state 2, which shows that the refusal above
    // came from the running state. The entity is made current again before the second double
    // click.
    setState(2);
    currentEntity = tank;
    main().sel_dck_environment(main().DesignEnv);
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TEntProp", tank, false}}));
}

TEST_F(TreeCommandsTest, ARealDoubleClickOnALogicRequestsItsDialog)
{
    DialogRegistry::removeForm("TLogkProp");
    LogkRep* logic = logicNode("Patrol");
    main().show();
    // Item rectangles and mouse positions need a window that is laid out and on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    QTreeWidget* tree = main().DesignEnv;
    QTreeWidgetItem* node = treeNode(main(), LogkRep::kType, logic->id);
    // Scrolling comes before the rectangle is read, since the rectangle is in viewport coordinates
    // and moves with the scroll position.
    tree->scrollToItem(node);
    ASSERT_FALSE(tree->visualItemRect(node).isEmpty());
    // The point is worked out once, and both presses use it, so the second press lands at the same
    // place even if the first click changed the tree.
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    // The first click sends a press and a release. The double click event is then built by hand
    // and sent straight to the viewport, which is where the tree receives its mouse input.
    QMouseEvent second(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                       Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &second);
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TLogkProp", logic, false}}));
    EXPECT_EQ(workspace.swallowPress, 1);
}

// The click of a double click refreshes the trees; the second press still reaches the node.
TEST_F(TreeCommandsTest, ARealDoubleClickOpensTheDialogOfTheNodeClicked)
{
    DialogRegistry::removeForm("TEntProp");
    EntRep* tank = addEntity("Tank");
    EntRep* jeep = addEntity("Jeep");
    // The pointer returned by the move is the one used from here on, both for the id to look up
    // and for the object expected in the request.
    EntRep* van = currentScenario->moveToCatalog(addEntity("Van"), nullptr);
    // The scenario node, the catalogs and the logics are filled separately, so each list that has
    // rows in the table needs its own call.
    main().designTree->refreshScenarioNode(true);
    main().designTree->populateCatalogs(true);
    LogkRep* logic = database().logics.newLogic("Patrol");
    BaseObj* task = logic->newItem(TaskRep::kType, 100, 100, "Start");
    main().designTree->populateLogics(false);
    main().show();
    const struct {
        const char* what;
        int kind;
        Base* object;
        const char* form;
    } rows[] = {
        {"an entity", 14, tank, "TEntProp"},
        {"another entity", 14, jeep, "TEntProp"},
        {"a catalog entry", 63, van, "TEntProp"},
        {"a task of a logic", TaskRep::kType, task, "TTaskProp"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The items listed are those of the current logic.
        currentLogic = logic;
        main().designTree->populateLogicFolder(1006);
        requests.requests.clear();
        // Beyond the request, the clicked node must still be the selected one after any refresh
        // the first click caused.
        doubleClickTreeNode(row.kind, row.object->id);
        EXPECT_EQ(requests.requests, (std::vector<Request>{{row.form, row.object, false}}));
        EXPECT_TRUE(isSelectedNode(main(), row.kind, row.object->id));
    }
}

TEST_F(TreeCommandsTest, RenamingInPlaceRenamesThroughTheObjectsList)
{
    main().show();
    LogkRep* guard = database().logics.newLogic("Guard");
    // This logic is there for the case that types "my logic": the space is stored as an
    // underscore, so the two names collide although the typed texts differ.
    database().logics.newLogic("my_logic");
    LogkRep* patrol = logicNode("Patrol");
    EntRep* tank = addEntity("Tank");
    addEntity("Truck");
    EntRep* entry = currentScenario->moveToCatalog(addEntity("Jeep"), nullptr);
    EntRep* van = currentScenario->moveToCatalog(addEntity("Van"), nullptr);
    main().designTree->refreshScenarioNode(true);
    main().designTree->populateCatalogs(true);

    // The node and the name are functions, so both are looked up when their case runs and no tree
    // item is held from one rename to the next. A null error means that no particular message is
    // expected, and a null expectedName means that the name must stay as it was.
    struct Case {
        const char* what;
        std::function<QTreeWidgetItem*()> node;
        QString text;
        const char* error;
        std::function<std::string()> name;
        const char* expectedName;
    };
    // The cases build on each other. The second one renames Patrol to Scout, and the later cases
    // for that logic expect Scout to survive, so moving or removing it breaks them. The catalog
    // case takes its text from the stored name of the other entry instead of a literal, and
    // compares with the name held before.
    const Case cases[] = {
        {"a taken logic name", [&] { route(treeNode(main(), 1, patrol->id)); return main().DesignEnv->currentItem(); },
         QStringLiteral("Guard"), "|Logic name already exist!", [&] { return std::string(patrol->name); }, "Patrol"},
        {"a free logic name", [&] { route(treeNode(main(), 1, patrol->id)); return main().DesignEnv->currentItem(); },
         QStringLiteral("Scout"), nullptr, [&] { return std::string(patrol->name); }, "Scout"},
        {"a taken entity name", [&] { route(treeNode(main(), 14, tank->id)); return main().DesignEnv->currentItem(); },
         QStringLiteral("Truck"), "|Entity name already exist!", [&] { return std::string(tank->name); }, "Tank"},
        {"a taken catalog name", [&] { route(treeNode(main(), 63, entry->id)); return main().DesignEnv->currentItem(); },
         QString::fromLatin1(van->name), "|Catalog name already exist!",
         [&] { return std::string(entry->name); }, nullptr},
        {"the logics root", [&] { route(root(1005)); return root(1005); }, QStringLiteral("Plans"), nullptr,
         [&] { return std::string(guard->name); }, "Guard"},
        {"a Greek letter", [&] { route(treeNode(main(), 1, patrol->id)); return main().DesignEnv->currentItem(); },
         QString(QChar(0x03A9)), nullptr, [&] { return std::string(patrol->name); }, "Scout"},
        {"a name stored as a taken one", [&] { route(treeNode(main(), 1, patrol->id)); return main().DesignEnv->currentItem(); },
         QStringLiteral("my logic"), "|Logic name already exist!", [&] { return std::string(patrol->name); }, "Scout"},
        {"a name longer than its field", [&] { route(treeNode(main(), 1, patrol->id)); return main().DesignEnv->currentItem(); },
         QString(200, QLatin1Char('x')), "|The name is too long: a name has at most 79 characters!",
         [&] { return std::string(patrol->name); }, "Scout"},
        {"its own name", [&] { route(treeNode(main(), 1, patrol->id)); return main().DesignEnv->currentItem(); },
         QStringLiteral("Scout"), nullptr, [&] { return std::string(patrol->name); }, "Scout"},
        {"an empty name", [&] { route(treeNode(main(), 1, patrol->id)); return main().DesignEnv->currentItem(); },
         QString(), "|Logic name already exist!", [&] { return std::string(patrol->name); }, "Scout"},
        {"a name of no identifier characters", [&] { route(treeNode(main(), 1, patrol->id)); return main().DesignEnv->currentItem(); },
         QStringLiteral("<>#"), "|Logic name already exist!", [&] { return std::string(patrol->name); }, "Scout"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Read before the node is routed and edited, as it is the expected name where a case gives
        // none.
        const std::string before = test.name();
        QTreeWidgetItem* node = test.node();
        ASSERT_NE(node, nullptr);
        // Messages, flags and output are cleared for each case, since the checks below look at
        // their whole content.
        messages.messages.clear();
        database().modified = 0;
        main().shell.treeRebuildPending = 0;
        main().tf_warnBox->clear();
        renameInPlace(node, test.text);
        EXPECT_EQ(test.name(), test.expectedName ? test.expectedName : before);
        if (test.error) {
            EXPECT_EQ(shown("error"), std::vector<std::string>{test.error});
            EXPECT_EQ(output().find("Done!"), std::string::npos);
        }
        // The Greek letter, 0x03A9, lies above 0xFF. It has no fixed error text in its table row,
        // so a part of the message is checked here. The unchanged name was already checked above,
        // and the flags below are skipped for this case.
        if (!test.text.isEmpty() && test.text.at(0).unicode() > 0xFF) {
            ASSERT_EQ(shown("error").size(), 1u);
            EXPECT_NE(shown("error")[0].find("outside Latin-1"), std::string::npos);
            continue;
        }
        // Both flags are set after refused renames too, and after typing over the root's text, not
        // just after a name has changed.
        EXPECT_EQ(database().modified, 1);
        EXPECT_EQ(main().shell.treeRebuildPending, 1);
        if (!test.error) {
            EXPECT_TRUE(shown("error").empty());
            // "Done!" is required where the name really changed. For the root's text and for the
            // logic's own name nothing is demanded of the output.
            if (test.expectedName && before != test.expectedName) {
                EXPECT_NE(output().find("Done!"), std::string::npos);
            }
        }
    }
    // The node is looked up afresh. The last edits were refused, so its text must show the stored
    // name and not what was typed.
    QTreeWidgetItem* patrolNode = treeNode(main(), 1, patrol->id);
    ASSERT_NE(patrolNode, nullptr);
    EXPECT_EQ(latin1(patrolNode->text(0)), "Scout");
}

TEST_F(TreeCommandsTest, AnItemsRenameIsCheckedAmongItsSiblingsAndTheFileKeepsEachLinkOnItsNode)
{
    main().show();
    LogkRep* logic = logicNode("Patrol");
    BaseObj* go = logic->newItem(TaskRep::kType, 100, 100, "Go");
    BaseObj* stop = logic->newItem(TaskRep::kType, 300, 100, "Stop");
    // The link leads to Stop, the item renamed below, so that the saved file can show whether the
    // link still finds its end under the new name.
    ASSERT_NE(logic->newLink(LinkRep::kType, go, 0, stop, 0, "Next"), nullptr);
    main().designTree->populateLogics(false);

    // The names are expected in this order: Stop survives the two refusals and the typing of
    // itself, and Halt comes last because the checks after the loop use it.
    const struct {
        const char* text;
        const char* error;
        const char* expectedName;
    } cases[] = {
        {"Go", "|Object name already exist in this view!", "Stop"},
        {"", "|The name is empty!", "Stop"},
        {"Stop", nullptr, "Stop"},
        {"Halt", nullptr, "Halt"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        messages.messages.clear();
        main().tf_warnBox->clear();
        // The others are unselected first, so that the item under test is the one selected when
        // its name is edited.
        logic->unselect();
        stop->select(1);
        QTreeWidgetItem* node = treeNode(main(), TaskRep::kType, stop->id);
        ASSERT_NE(node, nullptr);
        currentLogic = logic;
        renameInPlace(node, QString::fromLatin1(test.text));
        EXPECT_STREQ(stop->name, test.expectedName);
        EXPECT_EQ(shown("error"), test.error ? std::vector<std::string>{test.error} : std::vector<std::string>{});
        // Typing the name the item already has counts as a finished rename here: there is no
        // error, and the output says "Done!".
        EXPECT_EQ(output().find("Done!") != std::string::npos, test.error == nullptr);
    }
    // The method refuses a sibling's name on its own as well: it returns 0 and leaves the name
    // alone.
    EXPECT_EQ(stop->rename("Go", 1), 0);
    EXPECT_STREQ(stop->name, "Halt");

    click("sl_savedb");
    // The cleared flag confirms the save before the file is opened again. Otherwise the checks
    // below could be reading an older state.
    ASSERT_EQ(database().modified, 0);
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 1), 1);
    // From here on the objects are looked up in the reopened database, not taken from the pointers
    // made before the save.
    auto* reopened = static_cast<LogkRep*>(database().logics.find("Patrol", nullptr));
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->links.items.nbElem(), 1);
    auto* link = static_cast<LinkRep*>(reopened->links.items[0]);
    ASSERT_NE(link->source, nullptr);
    ASSERT_NE(link->target, nullptr);
    // The link's ends are checked by name: the untouched source is Go, and the target carries the
    // name given after the link was made.
    EXPECT_STREQ(link->source->name, "Go");
    EXPECT_STREQ(link->target->name, "Halt");
}

TEST_F(TreeCommandsTest, AModelAndABatchRunAreRenamedInTheTreeAmongTheirSiblings)
{
    main().show();
    ModelRep* engines = database().models.newModel("Engines");
    database().models.newModel("Wheels");
    BatchList& batches = database().batches;
    BatchRep* first = batches.create(150, 150, "First");
    batches.create(350, 150, "Second");
    // The objects were created directly in the database, so their branches have to be filled
    // before their nodes can be found.
    main().designTree->populateModels(false);
    main().designTree->populateAnalytics(true);

    const struct {
        const char* what;
        int kind;
        BaseObj* object;
        const char* text;
        const char* error;
        const char* expectedName;
    } cases[] = {
        {"a taken model name", ModelRep::kType, engines, "Wheels", "|Model name already exist!", "Engines"},
        {"a free model name", ModelRep::kType, engines, "Motors", nullptr, "Motors"},
        {"a taken batch name", BatchRep::kType, first, "Second", "|Batch name already exist!", "First"},
        {"a free batch name", BatchRep::kType, first, "Opening", nullptr, "Opening"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        messages.messages.clear();
        main().tf_warnBox->clear();
        route(treeNode(main(), test.kind, test.object->id));
        // A batch run is renamed as the selected run of the shown list.
        if (test.kind == BatchRep::kType)
            test.object->select(1);
        renameInPlace(main().DesignEnv->currentItem(), QString::fromLatin1(test.text));
        EXPECT_STREQ(test.object->name, test.expectedName);
        EXPECT_EQ(shown("error"), test.error ? std::vector<std::string>{test.error} : std::vector<std::string>{});
        EXPECT_EQ(output().find("Done!") != std::string::npos, test.error == nullptr);
        // The tree's text is compared with the stored name in the refused cases too: the rejected
        // text must not stay in the node.
        QTreeWidgetItem* node = treeNode(main(), test.kind, test.object->id);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(latin1(node->text(0)), test.expectedName);
    }
}

TEST_F(TreeCommandsTest, ASocketAFlightPlanAndAnOrbitAreRenamedInTheTree)
{
    main().show();
    // The first beat after the open lets the networks branch fill again.
    main().mapBeatTimer();
    Database& db = database();
    BaseObj* uplink = db.networks.newItem(SocketRep::kType, 200, 100, "Uplink");
    BaseObj* downlink = db.networks.newItem(SocketRep::kType, 90, 400, "Downlink");
    FlightPlan* route66 = db.navigation.fplans.create(100, 200, "Route");
    db.navigation.fplans.create(300, 200, "Track");
    OrbitRep* polar = db.navigation.orbits.create(100, 200, 0, "Polar");
    db.navigation.orbits.create(300, 200, 0, "Equator");
    // Each of the three kinds has a branch of its own, filled by its own call.
    main().designTree->populateNetworkManager(1026);
    main().designTree->populateRNav(true);
    main().designTree->populateOrbits(true);

    const struct {
        int page;
        int kind;
        BaseObj* object;
        const char* text;
        const char* error;
        const char* expectedName;
    } cases[] = {
        {1026, SocketRep::kType, uplink, "Beacon", nullptr, "Beacon"},
        {1054, FlightPlan::kType, route66, "Detour", nullptr, "Detour"},
        {1067, OrbitRep::kType, polar, "Sunsync", nullptr, "Sunsync"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.expectedName);
        messages.messages.clear();
        main().tf_warnBox->clear();
        // The page's root is routed first to make its list the shown one, then the node inside it
        // is looked up and routed. The item is selected last, just before the edit.
        route(root(test.page));
        QTreeWidgetItem* node = treeNode(main(), test.kind, test.object->id);
        ASSERT_NE(node, nullptr);
        route(node);
        test.object->select(1);
        renameInPlace(main().DesignEnv->currentItem(), QString::fromLatin1(test.text));
        EXPECT_STREQ(test.object->name, test.expectedName);
        EXPECT_EQ(shown("error"), test.error ? std::vector<std::string>{test.error} : std::vector<std::string>{});
        EXPECT_EQ(output().find("Done!") != std::string::npos, test.error == nullptr);
        node = treeNode(main(), test.kind, test.object->id);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(latin1(node->text(0)), test.expectedName);
    }
    // The items are taken out again, and the workspace pointers are cleared afterwards so that
    // they do not go on naming removed items.
    db.networks.remove(uplink);
    db.networks.remove(downlink);
    db.navigation.fplans.clear();
    db.navigation.orbits.clear();
    workspace.currentNetItem = nullptr;
    workspace.currentFlightPlan = nullptr;
    workspace.currentOrbit = nullptr;
}

TEST_F(TreeCommandsTest, AFormationRenamedInTheTreeIsCheckedWithinItsPattern)
{
    main().show();
    PatternRep* pattern = database().patterns.newPattern("Escort");
    pattern->newItem(FormPattern::kType, 100, 100, "Box");
    BaseObj* vee = pattern->newItem(FormPattern::kType, 100, 200, "Vee");
    // The tree lists the formations of the current pattern.
    currentPattern = pattern;
    main().designTree->populatePatterns(false);

    // A taken name raises two messages in this order: the pattern's own, naming the pattern and
    // the item, and then the general one. The list comparison checks both the texts and the order.
    const struct {
        const char* text;
        std::vector<std::string> errors;
        const char* expectedName;
    } cases[] = {
        {"Box", {"Rename Error|Pattern [Escort] has an item\nwith the same name: Box", "|Pattern name already exist!"}, "Vee"},
        {"Line", {}, "Line"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        messages.messages.clear();
        main().tf_warnBox->clear();
        pattern->unselect();
        vee->select(1);
        QTreeWidgetItem* node = treeNode(main(), FormPattern::kType, vee->id);
        ASSERT_NE(node, nullptr);
        // Set again in each round, after the node is found and before the edit, because the name
        // is checked within the current pattern.
        currentPattern = pattern;
        renameInPlace(node, QString::fromLatin1(test.text));
        EXPECT_STREQ(vee->name, test.expectedName);
        EXPECT_EQ(shown("error"), test.errors);
    }
    QTreeWidgetItem* node = treeNode(main(), FormPattern::kType, vee->id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(latin1(node->text(0)), "Line");
}

TEST_F(TreeCommandsTest, PropertiesOfTheSelection)
{
    // This factory takes its object from currentAttachment, so that pointer must not be null when
    // the window is made.
    DialogRegistry::addForm("TContextProp", [] { return new StandInForm(*currentAttachment); });
    CntxtRep* context = nullptr;
    knowledgeWithContext(&context);
    for (int i = 0; i < 2; ++i) {
        // The context is made current before each click, so both clicks ask for the same object
        // and the second must reuse the first window.
        currentAttachment = context;
        click("sl_prop");
    }
    EXPECT_EQ(StandInForm::made, 1);
    context->closeWin();
    runPostedDeletes();
    currentKnow = nullptr;
    requests.requests.clear();

    // Nothing selected in a logic whose group is open: the group's dialog.
    LogkRep* logic = database().logics.newLogic("Patrol");
    auto* group = new GroupRep(100, 100, "Flank");
    // The group is created with new and handed to the logic, so the test does not delete it.
    logic->addItem(group);
    logic->openGroup(group);
    currentLogic = logic;
    currentAttachment = nullptr;
    click("sl_prop");
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TGroupProp", group, false}}));
    // The group's dialog is found without making the group the current item.
    EXPECT_EQ(currentAttachment, nullptr);
    currentLogic = nullptr;
    requests.requests.clear();

    // The selected entities of the scenario, each in its dialog.
    DialogRegistry::removeForm("TEntProp");
    EntRep* entities[] = {addEntity("Tank"), addEntity("Truck"), addEntity("Jeep")};
    for (EntRep* entity : entities)
        entity->select(1);
    // This entity is added after the others were selected and stays unselected itself. It is
    // current before the click, gets no dialog, and must be current again afterwards.
    EntRep* before = addEntity("Van");
    currentEntity = before;
    click("sl_prop");
    EXPECT_EQ(requested(), (std::vector<std::string>{"TEntProp", "TEntProp", "TEntProp"}));
    EXPECT_EQ(currentEntity, before);
    requests.requests.clear();

    // Arrows, patterns and SQL databases have no dialog here.
    BaseObj* item = logic->newItem(TaskRep::kType, 100, 100, "Start");
    // One task takes on each type in turn, so the type number alone decides the outcome. The real
    // type is put back afterwards, because the logic still holds the item.
    for (int type : {4, 98, 102}) {
        item->type = type;
        currentAttachment = item;
        click("sl_prop");
    }
    item->type = TaskRep::kType;
    EXPECT_TRUE(requests.requests.empty());
}

TEST_F(TreeCommandsTest, TheSystemCommandAppliesTheAutoSaveMinutes)
{
    QAction* system = main().findChild<QAction*>(QStringLiteral("MM_System"));
    ASSERT_NE(system, nullptr);
    preferences.autoSaveMinutes = 5;
    // The dialog is rejected, so the minutes come from the preferences set above and not from any
    // input. The script stays in scope for both triggers.
    ScriptedModals close([](QDialog& shown) { shown.reject(); });
    system->trigger();
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"TPreferencesProp", nullptr, true}}));
    // The interval is in milliseconds: 5 minutes times 60 times 1000 is 300000. With 0 minutes the
    // second trigger stops the timer.
    EXPECT_EQ(main().autoSave.interval(), 300000);
    EXPECT_TRUE(main().autoSave.isActive());
    preferences.autoSaveMinutes = 0;
    system->trigger();
    EXPECT_FALSE(main().autoSave.isActive());
}

} // namespace
