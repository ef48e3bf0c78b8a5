/*
 * Checks the commands that replace, empty, repair or lock the open database: New, Close All, Fix
 * and the lock button. Most tests begin with a freshly written database A, script the replies to
 * the message boxes, fill in or dismiss the modal dialogs from a handler, and then press the real
 * button or menu entry. Much of what they look at is process-wide, such as the clipboard, the
 * undelete stack, the current objects, the repository and the run state, so the fixture resets
 * part of it after each test and some tests reset the rest themselves. For locking, the permission
 * bits of the saved files are the evidence.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestFeature.h"
#include "app/shell/TMainApp.h"
#include "core/Preferences.h"
#include "core/ViewMemory.h"
#include "core/forms/FileChooser.h"
#include "core/forms/ModalRunner.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/Repository.h"
#include "database/SqlDbRep.h"
#include "database/Undelete.h"
#include "database/forms/TFinderWin.h"
#include "database/forms/TSqlDbProp.h"
#include "database/forms/TTmplSlctDlg.h"
#include "hla/federation/FedList.h"
#include "interop/Networks.h"
#include "launch/LinkLayout.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "plugins/ScnFeatures.h"
#include "viewers/HmiRep.h"
#include "tests/database/DiagramKinds.h"
#include "workspace/WorkspaceState.h"
#include "tests/app/DatabaseWindow.h"
#include "GuiTest.h"

namespace {

// Reads the mode bit itself and does not ask whether writing would succeed, which for a superuser
// is true even on a locked file. A null path or a missing file gives false, so tests first assert
// true, to make a later false mean "locked".
bool ownerWritable(const char* path)
{
    struct stat status {};
    return path && stat(path, &status) == 0 && (status.st_mode & S_IWUSR);
}

// Adds to the window fixture a ready database, scripted answers for the New dialogs and clicks on
// the two toolbar buttons. It also takes care of the globals that outlive a test, which would
// otherwise carry pointers or flags into the next one.
class DatabaseLifecycleTest : public DatabaseWindowTest {
protected:
    void SetUp() override
    {
        // The tests compare against English wording, so without the texts there is no point in
        // running them. A fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(texts.loaded);
        packaging_ = programPreferences().oneFilePackaging;
    }
    void TearDown() override
    {
        // Tests put objects from their own stack into the clipboard, so its entries must not
        // outlive the test.
        cutPaste.clear();
        undeleteObj.clear();
        repository().modified = 0;
        repositoryMode = 0;
        // These point at objects that belong to the database or the stack of the test that just
        // ended.
        currentLogic = nullptr;
        currentEntity = nullptr;
        currentAttachment = nullptr;
        programPreferences().oneFilePackaging = packaging_;
    }

    // The database A with the scenario Alpha, opened.
    TMainApp& openA()
    {
        makeDatabase(dbFolder(), "A", {"Alpha"});
        TMainApp& main = window();
        // EXPECT and not ASSERT, because the fatal form returns without a value and so cannot be
        // used in a function that returns one.
        EXPECT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
        // Drops what the open itself reported, so a test sees only the messages of its own
        // command.
        messages.messages.clear();
        return main;
    }

    // Answers the template window with "Basic" and the name dialog with name; notes what the
    // windows showed.
    ScriptedModals answerNewDatabase(const char* name)
    {
        // Called once for each dialog that opens. The name is captured as a pointer, so the string
        // has to live at least as long as the returned object.
        return ScriptedModals([this, name](QDialog& shown) {
            modalsShown.push_back(shown.metaObject()->className());
            // Picks the template and leaves early. Any other dialog is taken to be the name
            // dialog, which has to own a field tf_name.
            if (auto* templates = qobject_cast<TTmplSlctDlg*>(&shown)) {
                cancelEnabled = templates->cancelButton()->isEnabled();
                auto* list = control<QListWidget>(templates, "lb_list");
                const QList<QListWidgetItem*> basic = list->findItems(QStringLiteral("Basic"), Qt::MatchExactly);
                // Inside the lambda a failed assertion only leaves the handler. The test goes on
                // and notices it through its own checks.
                ASSERT_EQ(basic.size(), 1);
                list->setCurrentItem(basic[0]);
                QTest::mouseClick(control<QPushButton>(templates, "bt_ok"), Qt::LeftButton);
                return;
            }
            auto* field = control<QLineEdit>(&shown, "tf_name");
            field->clear();
            QTest::keyClicks(field, fromLatin1(name));
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    void clickNew(TMainApp& main)
    {
        QTest::mouseClick(main.MainToolBar->findChild<QToolButton*>(QStringLiteral("sl_newdb")), Qt::LeftButton);
    }
    void clickLock(TMainApp& main)
    {
        QTest::mouseClick(main.findChild<QToolButton*>(QStringLiteral("btn_lock")), Qt::LeftButton);
    }

    EnglishTexts texts;
    std::vector<std::string> modalsShown;
    // Starts as true, so a test that expects false can only pass if the template window really
    // appeared and was inspected.
    bool cancelEnabled = true;

private:
    // The value that TearDown writes back if SetUp stops at its assertion, before it has read the
    // real one.
    int packaging_ = 1;
};

TEST_F(DatabaseLifecycleTest, TheCommandsHaveTheirEntriesInTheFileAndToolsMenus)
{
    TMainApp& main = window();
    std::vector<std::string> file;
    // Separators are skipped, so regrouping the menu does not matter, but the order of the entries
    // does. Reopen is a submenu whose action has no object name, which leaves the leading blank in
    // its string.
    for (QAction* action : main.findChild<QMenu*>(QStringLiteral("MM_File"))->actions())
        if (!action->isSeparator())
            file.push_back(latin1(action->objectName()) + " " + latin1(action->text()));
    EXPECT_EQ(file, (std::vector<std::string>{"MM_NewDb New...", "MM_OpenDb Open...", " Reopen", "MM_SaveDb Save",
                                              "MM_SaveAsDb Save As...", "MM_DeleteDb Delete",
                                              "MM_RevertDb Revert to Saved", "MM_Close Close All",
                                              "MM_SaveRp Save Repository", "MM_SaveRpAs Save Repository as...",
                                              "MM_Exit Exit"}));
    auto* fix = main.findChild<QMenu*>(QStringLiteral("MM_Tools"))->findChild<QAction*>(QStringLiteral("MM_FixDb"));
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(latin1(fix->text()), "Fix Database");
    EXPECT_EQ(latin1(main.MainToolBar->findChild<QToolButton*>(QStringLiteral("sl_newdb"))->toolTip()),
              "Create a new Database");

    // Answers No, which is enough to show that the menu entry reaches the command without creating
    // anything.
    messages.script({{0, 0}});
    main.findChild<QAction*>(QStringLiteral("MM_NewDb"))->trigger();
    EXPECT_EQ(shown("question"), std::vector<std::string>{"|Create a New Database?"});
}

// Fills each part of the session that Close All has to deal with, runs the command once and checks
// every part after it.
TEST_F(DatabaseLifecycleTest, CloseAllEmptiesTheWorkstationAndKeepsTheLogicInTheClipboard)
{
    TMainApp& main = openA();
    Database& db = database();
    SqlDbRep* schema = db.sqlDbs.create("Stock");
    // Makes the schema both the current attachment and the subject of an open dialog, two
    // references that have to be gone once the database is empty.
    currentAttachment = schema;
    auto* properties = new TSqlDbProp(&main);
    properties->show();
    ASSERT_EQ(main.dialogs.designDialogs().size(), 1u);
    TFinderWin finder;
    finder.show();
    main.dialogs.setFindWindow(&finder);

    PlainObj entity(14, "Tank");
    PlainObj entry(63, "Truck");
    // Of the three clipboard entries only this one is expected to survive Close All. The two plain
    // objects beside it show that the others are dropped.
    LogkRep logic("Patrol");
    for (BaseObj* object : {static_cast<BaseObj*>(&entity), static_cast<BaseObj*>(&entry), static_cast<BaseObj*>(&logic)})
        cutPaste.add(object);
    undeleteObj.push(new PlainObj(5, "Gone"));
    storeViewPos(viewMemory(), 13, 0, 1.0f, 5, 5);
    main.shell.run.engineLoaded = 1;
    main.setControlDown("sl_launch", true);
    main.mainDraw.viewMode = 1;
    // Idle, so Close All has no running simulation to ask about. The state must still be 2 at the
    // end, although an engine is marked as loaded.
    setState(2);
    // Copied now, because the scenario no longer exists when the tree is searched for its node
    // later.
    const int alphaId = currentScenario->id;
    ASSERT_NE(treeNode(main, 17, alphaId), nullptr);
    ASSERT_FALSE(main.shell.codeInsight().definitions.empty());
    ASSERT_EQ(latin1(main.MapControl->tabText(main.MapControl->currentIndex())), "Terrain");

    // The buttons whose state Close All has to leave alone. Their state is recorded first, since
    // it depends on the session and is not the same for all.
    const std::set<std::string> kept = {"sl_newdb", "sl_opendb", "sl_savedb", "sl_find", "sl_resize", "sl_back",
                                        "sl_snapshot", "sl_restore", "sl_generate", "sl_compile", "sl_check", "sl_help"};
    std::map<std::string, bool> keptStates;
    for (QToolButton* button : main.MainToolBar->findChildren<StickyToolButton*>())
        if (kept.count(latin1(button->objectName())))
            keptStates[latin1(button->objectName())] = button->isEnabled();
    // Fails if a name in the list matches no button, which would otherwise drop out of the
    // comparison unnoticed.
    ASSERT_EQ(keptStates.size(), kept.size());

    main.findChild<QAction*>(QStringLiteral("MM_Close"))->trigger();

    EXPECT_FALSE(properties->isVisible());
    EXPECT_TRUE(main.dialogs.designDialogs().empty());
    EXPECT_FALSE(finder.isVisible());
    ASSERT_EQ(cutPaste.items.nbElem(), 1);
    EXPECT_EQ(cutPaste.items[0]->source, &logic);
    EXPECT_EQ(undeleteObj.items.nbElem(), 0);
    EXPECT_EQ(viewMemory().nbElem(), 0);
    EXPECT_EQ(db.scenarios.nbElem(), 0);
    EXPECT_EQ(currentScenario, nullptr);
    EXPECT_EQ(currentAttachment, nullptr);
    EXPECT_STREQ(preferences.databaseName, "");
    EXPECT_STREQ(db.options.simName, "");
    EXPECT_EQ(latin1(main.windowTitle()), "Brindlex 6.2.17 - Quarrymoor");
    for (const char* label : {"lb_DbSelected", "lb_ScnSelected"})
        EXPECT_EQ(latin1(main.findChild<QLabel*>(fromLatin1(label))->text()), "") << label;
    // The kept buttons stay as they were, but for those the refresh and the launch set: Generate
    // and Compile follow the scenarios, Back the Back memory, Paste the clipboard (the logic).
    const std::map<std::string, bool> refreshed = {
        {"sl_generate", false}, {"sl_compile", false}, {"sl_back", false}, {"sl_paste", true}};
    for (QToolButton* button : main.MainToolBar->findChildren<StickyToolButton*>()) {
        const std::string name = latin1(button->objectName());
        const auto set = refreshed.find(name);
        const auto was = keptStates.find(name);
        // The refreshed table wins over the recorded state, and a button in neither list must be
        // disabled. For example, sl_generate is in both and must be off, sl_savedb is only in the
        // kept list and must be as before.
        const bool expected = set != refreshed.end() ? set->second : was != keptStates.end() && was->second;
        EXPECT_EQ(button->isEnabled(), expected) << name;
    }
    EXPECT_TRUE(enabled(main, "sl_savedb"));
    EXPECT_TRUE(enabled(main, "MM_SaveDb"));
    EXPECT_FALSE(enabled(main, "MM_DeleteDb"));
    EXPECT_FALSE(enabled(main, "MM_RevertDb"));
    EXPECT_FALSE(main.sl_launch->isChecked());
    EXPECT_EQ(runState(), 2) << "no quit request";
    EXPECT_EQ(main.mainDraw.viewMode, 0);
    EXPECT_EQ(latin1(main.MapControl->tabText(main.MapControl->currentIndex())), "Terrain");
    EXPECT_EQ(treeNode(main, 17, alphaId), nullptr);
    EXPECT_TRUE(main.shell.codeInsight().definitions.empty());
}

// A design dialog that notes, as it is closed, whether the object it is open on still exists.
class SchemaWatcher final : public Form {
public:
    explicit SchemaWatcher(SqlDbRep* schema) : schema_(schema) {}
    // The pointer is only looked up in the database's list and not followed here, so the question
    // can be asked even if the schema is already gone.
    void closeForm() override { schemaAlive = database().sqlDbs.schemas.hasElem(schema_); }
    // Starts as false, so it becomes true only if the dialog was closed, and closed while the
    // schema was still listed.
    bool schemaAlive = false;

private:
    SqlDbRep* schema_;
};

// Pins the order inside Close All: a dialog may still use its object while closing, so the dialogs
// have to go before the database content does.
TEST_F(DatabaseLifecycleTest, CloseAllClosesTheDialogsWhileTheirObjectsStillExist)
{
    TMainApp& main = openA();
    SchemaWatcher watcher(database().sqlDbs.create("Stock"));
    main.dialogs.registerDialog(&watcher);
    main.MM_CloseClick(nullptr);
    EXPECT_TRUE(watcher.schemaAlive);
    EXPECT_TRUE(main.dialogs.designDialogs().empty());
    EXPECT_EQ(database().sqlDbs.schemas.nbElem(), 0);
}

TEST_F(DatabaseLifecycleTest, CloseAllGoesBackToTheTerrainTab)
{
    TMainApp& main = openA();
    // The tab is found by its label, so its position may change. The -1 makes the assertion below
    // fail if there is no such tab.
    int features = -1;
    for (int i = 0; i < main.MapControl->count(); ++i)
        if (latin1(main.MapControl->tabText(i)) == "Features")
            features = i;
    ASSERT_GE(features, 0);
    main.MapControl->setCurrentIndex(features);
    main.MM_CloseClick(nullptr);
    EXPECT_EQ(latin1(main.MapControl->tabText(main.MapControl->currentIndex())), "Terrain");
}

TEST_F(DatabaseLifecycleTest, NewAsksOnlyForTheNewDatabaseAndMakesItFromTheTemplate)
{
    TMainApp& main = openA();
    // Both are put into the opposite of the expected state, so that the checks at the end show
    // what New itself did.
    main.sbBeat.stop();
    main.shell.fitMapPending = 0;
    // One reply is enough: A has not been modified, so there is no question about saving it.
    messages.script({{1, 0}});
    // The typed name goes to the scenario and not to the database, whose name stays empty because
    // it has not been saved anywhere yet.
    ScriptedModals modals = answerNewDatabase("Alpha");
    clickNew(main);

    EXPECT_EQ(shown("question"), std::vector<std::string>{"|Create a New Database?"});
    EXPECT_EQ(modalsShown, (std::vector<std::string>{"TTmplSlctDlg", "TNameDlg"}));
    EXPECT_FALSE(cancelEnabled);
    Database& db = database();
    EXPECT_STREQ(db.templateName, "Basic");
    ASSERT_EQ(db.scenarios.nbElem(), 1);
    EXPECT_STREQ(db.scenarios[0]->name, "Alpha");
    EXPECT_EQ(currentScenario, db.scenarios[0]);
    EXPECT_STREQ(preferences.databaseName, "");
    EXPECT_TRUE(main.sbBeat.isActive());
    EXPECT_EQ(main.shell.fitMapPending, 1);
    EXPECT_EQ(main.shell.beatBusy, 0);
    EXPECT_FALSE(main.shell.codeInsight().definitions.empty());
}

TEST_F(DatabaseLifecycleTest, NewSavesTheModifiedDatabaseWhenAskedTo)
{
    TMainApp& main = openA();
    auto* added = new ScnRep(&database());
    added->setName("Delta");
    database().addScenario(added);
    // The first Yes is for creating a database, the second for saving the old one, in the order in
    // which the questions appear.
    messages.script({{1, 0}, {1, 0}});
    ScriptedModals modals = answerNewDatabase("Omega");
    clickNew(main);
    EXPECT_EQ(shown("question"), (std::vector<std::string>{"|Create a New Database?",
                                                           "|Current Database is modified.\nDo you want to save it?"}));
    ASSERT_EQ(database().scenarios.nbElem(), 1);
    EXPECT_STREQ(database().scenarios[0]->name, "Omega");
    // Reads A back from disk, which replaces the new database in memory. Delta is there only if
    // the save came before the old content was dropped.
    ASSERT_EQ(database().open(dbFolder().c_str(), "A"), 1);
    EXPECT_NE(database().getScenario("Delta"), nullptr);
}

TEST_F(DatabaseLifecycleTest, NewChangesNothingWhenItsQuestionIsRefusedOrTheSaveDidNotHappen)
{
    struct Case {
        const char* what;
        // A function, because the cases prepare different globals and each has to do so after A is
        // open, not when the table is built.
        std::function<void()> prepare;
        std::vector<MessageRecorder::Reply> replies;
    };
    TempDir elsewhere;
    // The replies follow the questions: Yes and then Cancel (-1), Yes and Yes with a save that is
    // refused, and a single No that already ends the command at the first question.
    const std::vector<Case> cases = {
        {"Cancel to the save question", [] {}, {{1, 0}, {-1, 0}}},
        {"the save refused in read-only mode", [this] { options.readOnly = 1; }, {{1, 0}, {1, 0}}},
        {"No to the running simulation", [this] { setState(4); }, {{0, 0}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // Writes and opens A again in each round, so every case starts from the same content. The
        // list of dialogs seen is not part of that and is cleared separately.
        TMainApp& main = openA();
        modalsShown.clear();
        database().modified = 1;
        row.prepare();
        messages.script(row.replies);
        ScriptedModals modals = answerNewDatabase("Omega");
        clickNew(main);
        EXPECT_TRUE(modalsShown.empty());
        EXPECT_STREQ(preferences.databaseName, "A");
        ASSERT_EQ(database().scenarios.nbElem(), 1);
        EXPECT_STREQ(database().scenarios[0]->name, "Alpha");
        EXPECT_EQ(database().modified, 1);
        EXPECT_EQ(main.shell.beatBusy, 0);
        // Undone before the next round, since openA would otherwise run with the program locked or
        // a simulation running.
        options.readOnly = 0;
        setState(2);
    }

    SCOPED_TRACE("the save-as cancelled");
    // This database lies outside the local folder, so Yes to saving leads to Save As. The chooser
    // is cancelled with an empty name, and New has to take that as "not saved" and stop.
    makeDatabase(elsewhere.path(), "Far", {"Remote"});
    modalsShown.clear();
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(elsewhere.file("Far/Far.db").c_str(), 1), 1);
    database().modified = 1;
    messages.script({{1, 0}, {1, 0}});
    ScriptedFiles cancelled([](const FileQuery&) { return std::string(); });
    ScriptedModals modals = answerNewDatabase("Omega");
    clickNew(main);
    EXPECT_TRUE(modalsShown.empty());
    EXPECT_STREQ(database().name, "Far");
    EXPECT_EQ(database().modified, 1);
}

TEST_F(DatabaseLifecycleTest, YesToTheRunningSimulationStopsAndUnloadsIt)
{
    TMainApp& main = openA();
    main.shell.run.engineLoaded = 1;
    main.setControlDown("sl_launch", true);
    runtimeLink().rtc.setInt32(rtc::kLoaded, 1);
    setState(4);
    // Yes to stopping but No to creating. The simulation stays stopped and unloaded although New
    // goes no further, and A stays open.
    messages.script({{1, 0}, {0, 0}});
    clickNew(main);
    EXPECT_EQ(shown("question"), (std::vector<std::string>{"|Simulation is Running!\nStop Simulation?",
                                                           "|Create a New Database?"}));
    EXPECT_FALSE(main.sl_launch->isChecked());
    EXPECT_EQ(main.shell.run.engineLoaded, 0);
    EXPECT_EQ(runState(), 9);
    // The flag in the block shared with the engine has to be cleared as well, not only the
    // window's own note of it.
    EXPECT_EQ(runtimeLink().rtc.int32(rtc::kLoaded), 0);
    EXPECT_STREQ(database().name, "A");
}

TEST_F(DatabaseLifecycleTest, FixGivesEveryObjectANewIdAndRebuildsTheTrees)
{
    // With packaging in one file switched off, the logic is saved to a file of its own, which is
    // what lets the test look for its id on disk.
    programPreferences().oneFilePackaging = 0;
    TMainApp& main = openA();
    Database& db = database();
    ScnRep* scenario = db.scenarios[0];
    LogkRep* logic = db.logics.newLogic("Patrol");
    // Ids far above those a renumbering hands out.
    scenario->id = 5000;
    logic->id = 5001;
    ASSERT_TRUE(main.sl_savedbClick(nullptr));
    ASSERT_NE(logic->filePath, nullptr);
    // Path and content are copied as strings now, since the later steps renumber the logic and
    // write the same file again.
    const std::string logicFile = logic->filePath;
    const std::string before = fileBytes(logicFile);
    QTreeWidgetItem* repositoryLogics = main.repTree->findRepRoot(1004);
    // A marker: it survives only if the repository tree is not rebuilt, and with no repository
    // loaded it must not be.
    addChildNode(repositoryLogics, "Kept", 4);

    main.findChild<QAction*>(QStringLiteral("MM_FixDb"))->trigger();

    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Fixing Tool|All databases fixed!\nNow, Save and Recompile."});
    EXPECT_LT(scenario->id, 5000);
    EXPECT_LT(logic->id, 5000);
    // Being lower than before is not enough, the new ids also have to differ from each other.
    EXPECT_NE(scenario->id, logic->id);
    EXPECT_EQ(db.modified, 1);
    // No repository is loaded: there is none to renumber or to save at Exit.
    EXPECT_EQ(repository().modified, 0);
    EXPECT_EQ(repositoryLogics->childCount(), 1) << "the repository tree is left alone";
    EXPECT_NE(treeNode(main, 17, scenario->id), nullptr);
    EXPECT_EQ(treeNode(main, 17, 5000), nullptr);
    EXPECT_NE(treeNode(main, 1, logic->id), nullptr);

    // Fix changes only the objects in memory and marks the database. The new ids reach the disk
    // with this save.
    ASSERT_TRUE(main.sl_savedbClick(nullptr));
    const std::string after = fileBytes(logicFile);
    // Shows that the old id was stored in exactly this form, so its absence from the new file
    // means something.
    EXPECT_NE(before.find("5001\t1\n"), std::string::npos);
    EXPECT_NE(after.find(std::to_string(logic->id) + "\t1\n"), std::string::npos);
    EXPECT_EQ(after.find("5001\t1\n"), std::string::npos);
}

TEST_F(DatabaseLifecycleTest, FixRenumbersALoadedRepositoryAndMarksItModified)
{
    TMainApp& main = openA();
    // Only the flag is set, no repository is read. That is enough for Fix to treat it as loaded.
    repository().loaded = 1;
    addChildNode(main.repTree->findRepRoot(1004), "Stale", 4);
    main.findChild<QAction*>(QStringLiteral("MM_FixDb"))->trigger();
    EXPECT_EQ(repository().modified, 1);
    EXPECT_EQ(main.repTree->findRepRoot(1004)->childCount(), 0) << "the repository tree is rebuilt";
    // TearDown resets the repository's modified flag but not this one, so it is reset here.
    repository().loaded = 0;
}

// The renumbering starts from a drawn id: two processes that start alike (children forked from
// one) draw differently.
TEST_F(DatabaseLifecycleTest, FixDrawsItsFirstIdFromASeededSource)
{
    openA();
    ScnRep* scenario = database().scenarios[0];
    // Renumbers in a forked child and sends the scenario's new id back through a pipe. The
    // parent's database is not touched, so each run starts from the same state. Any failure is
    // reported as -1.
    auto drawnInAChild = [scenario] {
        int ends[2];
        if (pipe(ends) != 0)
            return -1;
        const pid_t child = fork();
        if (child == 0) {
            database().renumberIds();
            const int id = scenario->id;
            // _exit ends the child without running destructors or exit handlers, which would
            // otherwise tear down the window and the test run inherited from the parent.
            _exit(write(ends[1], &id, sizeof id) == sizeof id ? 0 : 1);
        }
        // The parent has to give up its write end before reading. If it kept it, a child that died
        // without writing would leave the read waiting forever, whereas now the read finds the end
        // of the pipe and the result is -1.
        close(ends[1]);
        int id = -1;
        if (read(ends[0], &id, sizeof id) != sizeof id)
            id = -1;
        close(ends[0]);
        // Collects the finished child so that it does not remain as a zombie process.
        waitpid(child, nullptr, 0);
        return id;
    };
    std::set<int> drawn;
    for (int run = 0; run < 6; ++run)
        drawn.insert(drawnInAChild());
    // Checked first, as a failed run would otherwise count as one more distinct id in the next
    // line.
    EXPECT_EQ(drawn.count(-1), 0u);
    // Two children may draw the same id by chance, so the test asks only that the six runs do not
    // all agree.
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(DatabaseLifecycleTest, EscapeInTheTemplateWindowStopsNew)
{
    TMainApp& main = openA();
    main.sbBeat.stop();
    main.shell.fitMapPending = 0;
    messages.script({{1, 0}});
    ScriptedModals modals([this](QDialog& shown) {
        modalsShown.push_back(shown.metaObject()->className());
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    clickNew(main);

    EXPECT_EQ(modalsShown, std::vector<std::string>{"TTmplSlctDlg"});
    // The old database has already been closed when the template window appears, so Escape does
    // not bring A back: it leaves an empty workstation.
    EXPECT_EQ(database().scenarios.nbElem(), 0);
    EXPECT_STREQ(database().templateName, "");
    EXPECT_EQ(currentScenario, nullptr);
    EXPECT_EQ(main.shell.beatBusy, 0);
    // Without a new database there is no map to fit, so the flag cleared above must stay cleared.
    EXPECT_EQ(main.shell.fitMapPending, 0);
}

// Folder names are the file system's (UTF-8 here); a database that does not open is not the
// one the next start opens.
TEST_F(DatabaseLifecycleTest, TheWindowShowsFolderNamesAsTheFileSystemSpellsThemAndRemembersOnlyWhatOpened)
{
    // The two escaped bytes are one character, é, in UTF-8: five bytes, four characters. Decoded
    // as Latin-1 they would show as two wrong characters, which is what the comparisons below
    // would catch.
    const char* demo = "D\xc3\xa9mo";
    makeDatabase(dbFolder(), demo, {"Alpha"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile(demo).c_str(), 1), 1);
    const QString spelled = QString::fromUtf8(demo);
    EXPECT_TRUE(main.windowTitle().contains(QStringLiteral("Database: ") + spelled)) << latin1(main.windowTitle());
    EXPECT_EQ(main.findChild<QLabel*>(QStringLiteral("lb_DbSelected"))->text(), spelled);

    EXPECT_EQ(main.openDatabase(dbFile("Missing").c_str(), 1), 0);
    // The failed open must not be remembered, so the first entry is still the database that did
    // open.
    ASSERT_GT(preferences.recentDatabases.nbElem(), 0);
    EXPECT_STREQ(preferences.recentDatabases[0], demo);
}

// Goes through the kinds of current object in turn and checks which file or flag the lock button
// toggles for each.
TEST_F(DatabaseLifecycleTest, LockTogglesWhatIsShown)
{
    programPreferences().oneFilePackaging = 0;
    TMainApp& main = openA();
    Database& db = database();
    ScnRep* scenario = currentScenario;
    ASSERT_NE(scenario, nullptr);
    LogkRep* logic = db.logics.newLogic("Patrol");
    auto* tank = new EntRep(scenario, 14);
    tank->setName("Tank");
    scenario->addEntity(tank, 1);
    // The files have to exist before their permissions can be tested, and the first save is what
    // creates them.
    ASSERT_TRUE(main.sl_savedbClick(nullptr));
    const char* logicFile = logic->filePath;
    const char* scenarioFile = scenario->BaseList::path;
    ASSERT_TRUE(ownerWritable(logicFile));
    ASSERT_TRUE(ownerWritable(scenarioFile));

    // A scenario is current as well, yet the logic is what the button toggles, both its flag and
    // its file.
    currentLogic = logic;
    clickLock(main);
    EXPECT_FALSE(ownerWritable(logicFile));
    EXPECT_EQ(logic->locked, 1);
    clickLock(main);
    EXPECT_TRUE(ownerWritable(logicFile));
    EXPECT_EQ(logic->locked, 0);

    // In repository mode the design's logic is not what is shown, so its file must stay writable
    // although currentLogic still points at it.
    repositoryMode = 1;
    clickLock(main);
    EXPECT_TRUE(ownerWritable(logicFile));
    repositoryMode = 0;
    currentLogic = nullptr;

    currentEntity = tank;
    clickLock(main);
    // For an entity only its own flag changes: the files of the scenario and of the logic both
    // stay writable.
    EXPECT_EQ(tank->Base::locked, 1);
    EXPECT_TRUE(ownerWritable(scenarioFile));
    EXPECT_TRUE(ownerWritable(logicFile));
    currentEntity = nullptr;

    currentScenario = scenario;
    // With neither a logic nor an entity current, the button reaches the scenario and toggles its
    // file.
    clickLock(main);
    EXPECT_FALSE(ownerWritable(scenarioFile));
    EXPECT_EQ(scenario->BaseList::locked, 1);
    clickLock(main);
    EXPECT_TRUE(ownerWritable(scenarioFile));
}

// Before the scenario's own file come the flags of its features.
TEST_F(DatabaseLifecycleTest, LockTogglesTheFeaturesOfTheScenarioBeforeItsFile)
{
    programPreferences().oneFilePackaging = 0;
    TMainApp& main = openA();
    ScnRep* scenario = currentScenario;
    ASSERT_NE(scenario, nullptr);
    ASSERT_TRUE(main.sl_savedbClick(nullptr));
    const std::string scenarioFile = scenario->BaseList::path;
    // Lives on this test's stack and is handed over by address, so the manager list has to be
    // emptied before the test ends, as happens further down.
    TestFeatureMgr zones("Zones");
    zones.add("Zone1");
    zones.add("Zone2");
    scenario->features.addManager(&zones);
    auto featureLocks = [&] {
        std::vector<int> locks;
        for (int i = 0; i < zones.features.nbElem(); ++i)
            locks.push_back(zones.features[i]->locked);
        return locks;
    };

    clickLock(main);
    EXPECT_EQ(featureLocks(), (std::vector<int>{1, 1}));
    // As long as there are features, the click stops at their flags, and neither the scenario's
    // file nor its own flag changes.
    EXPECT_TRUE(ownerWritable(scenarioFile.c_str()));
    EXPECT_EQ(scenario->BaseList::locked, 0);
    clickLock(main);
    EXPECT_EQ(featureLocks(), (std::vector<int>{0, 0}));

    // Without features the scenario's own file is locked, whatever the HMI design holds.
    scenario->features.managers.clear();
    // Makes sure that there are panels, since without any the next click would not show that they
    // are ignored.
    ASSERT_FALSE(database().hmi.panels.empty());
    clickLock(main);
    EXPECT_FALSE(ownerWritable(scenarioFile.c_str()));
    clickLock(main);
    EXPECT_TRUE(ownerWritable(scenarioFile.c_str()));
}

// The SOM and OMT pages show the federation items and the object model, which the HLA
// manager keeps in one list file.
TEST_F(DatabaseLifecycleTest, LockOnTheHlaPagesTogglesTheManagersListFile)
{
    programPreferences().oneFilePackaging = 0;
    TMainApp& main = openA();
    ASSERT_TRUE(main.sl_savedbClick(nullptr));
    FedList& hla = database().networks.hla;
    ASSERT_NE(hla.path, nullptr);
    const std::string listFile = hla.path;
    // Pairs each page's label with the member function that shows it, so both pages run through
    // the same checks.
    for (auto [page, show] : {std::pair<const char*, void (TMainApp::*)()>{"SOM", &TMainApp::showHla},
                              {"OMT", &TMainApp::showHlaObjectModels}}) {
        SCOPED_TRACE(page);
        currentNetworks = &database().networks;
        // Shown first in both rounds, so each page is reached from the same starting point.
        main.showHla();
        (main.*show)();
        clickLock(main);
        EXPECT_FALSE(ownerWritable(listFile.c_str()));
        EXPECT_EQ(hla.locked, 1);
        clickLock(main);
        EXPECT_TRUE(ownerWritable(listFile.c_str()));
        EXPECT_EQ(hla.locked, 0);
    }
    // TearDown does not reset these two, so the test puts them back before the next one starts.
    database().networks.shownSection = 0;
    currentNetworks = nullptr;
}

} // namespace
