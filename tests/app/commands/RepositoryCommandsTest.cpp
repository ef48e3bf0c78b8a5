// The repository's commands on the real main window: the pane's New, Open and Save buttons and
// the File menu's Save As with the file chooser scripted, moving objects to and from the
// database, and the repository tree's clicks, renames, deletes and locks.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/NamedText.h"
#include "core/Str.h"
#include "core/forms/FileChooser.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Repository.h"
#include "database/TypeIds.h"
#include "launch/LinkLayout.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/TaskRep.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/FlightPoint.h"
#include "navigation/orbit/OrbitRep.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;
// The first number is the answer given to the question: 1 accepts and 0 declines. Replies go into
// messages.script() in the order the questions will come.
constexpr MessageRecorder::Reply kYes{1, 0};
constexpr MessageRecorder::Reply kNo{0, 0};

// Runs the commands through the shown widgets, with chooser and message answers scripted. The
// current pointers, the repository and the preferences are shared with the application, so
// TearDown() has to put back whatever a test leaves selected.
class RepositoryCommandsTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        // The folder and the preference are set before the base set-up, so that anything it builds
        // already sees this path.
        std::filesystem::create_directories(repFolder());
        std::snprintf(preferences.repositoryPath, sizeof preferences.repositoryPath, "%s", repFolder().c_str());
        WorkspaceCommandsTest::SetUp();
        // Real mouse clicks and key presses need the pane laid out on screen and the window
        // active; a hidden tree has no item rectangles for clickNode() to aim at.
        main().GRep->setVisible(true);
        main().show();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        // Tests compare the whole list of messages and expect modified to be exactly 1 after a
        // change, so whatever the start-up left in either is dropped here.
        messages.messages.clear();
        database().modified = 0;
    }
    void TearDown() override
    {
        // Clicking a repository node makes currentLogic point at an object the repository holds,
        // so the clipboard and these pointers are let go before repository().clear().
        cutPaste.clear();
        currentLogic = nullptr;
        currentKnow = nullptr;
        currentAttachment = nullptr;
        repository().clear();
        // Set after clear(), so the flag ends at 0 whatever clearing does to it.
        repository().modified = 0;
        currentModel = nullptr;
        currentGraph = nullptr;
        currentPattern = nullptr;
        currentCode = nullptr;
        // A test that ends while a repository item is shown leaves its scenario put aside here;
        // the pointer must not reach the next test.
        workspace.savedScenario = nullptr;
        WorkspaceCommandsTest::TearDown();
    }

    std::string repFolder() const { return install_.file("Data/Rep"); }
    // Takes the bare name: "R" gives the repository folder's R.rep.
    std::string repFile(const char* name) const { return repFolder() + "/" + name + ".rep"; }
    std::string activeLabel() { return latin1(main().findChild<QLabel*>(QStringLiteral("lb_RepActive"))->text()); }
    QTreeWidget* tree() { return main().Repository; }

    // A clone of a new database logic of that name in the repository.
    LogkRep* storedLogic(const char* name)
    {
        LogkRep* logic = database().logics.newLogic(name);
        repository().add(logic);
        // The original goes, leaving the name to the repository alone. The pointer returned below
        // is therefore the repository's clone, and the tests also count on this helper leaving the
        // repository modified.
        database().logics.delLogic(logic);
        main().refreshRepository();
        return static_cast<LogkRep*>(repository().find(LogkRep::kType, name));
    }
    // The repository tree's node of the object, or the root of that id.
    QTreeWidgetItem* repNode(int kind, const char* name)
    {
        // Both the kind and the text must match, since a root and an item may carry the same text.
        // The first match in tree order wins, and null means not listed, which the tests use to
        // check removals.
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if (treeNodeKind(*it) == kind && latin1((*it)->text(0)) == name)
                return *it;
        return nullptr;
    }
    // A real click on a node of the shown repository tree.
    void clickNode(QTreeWidgetItem* node)
    {
        // A fatal assertion returns from this helper alone; the calling test goes on with its next
        // line.
        ASSERT_NE(node, nullptr);
        // A click on the node already selected would edit its text.
        tree()->setCurrentItem(nullptr);
        // Scrolling to an item also opens its collapsed parents; without that the rectangle asked
        // for next would be empty.
        tree()->scrollToItem(node);
        const QRect shown = tree()->visualItemRect(node);
        ASSERT_FALSE(shown.isEmpty());
        // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not
        // to the tree widget around it.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, shown.center());
    }
    Lines asked() const { return shown("question"); }

    // The logic a stored scenario's entity is made from.
    LogkRep definition{"L1"};
    void paste()
    {
        // Buttons in a disabled toolbar are disabled with it and ignore clicks, so the bar is
        // enabled first.
        main().MainToolBar->setEnabled(true);
        click("sl_paste");
    }
    // The entry is given by the action's object name, not by its menu text, and runs without the
    // menu being opened.
    void trigger(const char* entry) { main().findChild<QAction*>(fromLatin1(entry))->trigger(); }
};

// One repository goes through save, open and new in turn. The messages are not cleared between the
// steps, so the list of questions grows from one to two.
TEST_F(RepositoryCommandsTest, SaveWithoutANameSavesAsAndOpenReadsTheChosenRepositoryBack)
{
    storedLogic("L1");
    std::vector<FileQuery> queries;
    std::string answer = repFile("R");
    // The handler notes what the command asked for and then answers with the same file throughout,
    // so the Open further down reads back what the Save wrote.
    ScriptedFiles chooser([&](const FileQuery& query) {
        queries.push_back(query);
        return answer;
    });

    click("sl_saverep");
    // Fatal, because the next lines index the first query.
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_TRUE(queries[0].save);
    EXPECT_EQ(queries[0].folder, repFolder());
    EXPECT_TRUE(std::filesystem::exists(repFile("R")));
    EXPECT_EQ(activeLabel(), "R");
    // Wrapping one side in std::string compares the text; two plain character arrays would be
    // compared by address.
    EXPECT_EQ(preferences.repositoryName, std::string("R"));
    EXPECT_EQ(repository().modified, 0);
    EXPECT_NE(output().find("Done!"), std::string::npos);

    // A modified repository is offered for saving first; No drops the change.
    storedLogic("L2");
    // L2 was stored after the save, so the file holds L1 alone. Declining the save and reopening
    // must bring back L1 and lose L2.
    messages.script({kNo});
    click("sl_openrep");
    EXPECT_EQ(asked(), (Lines{"|Current Repository is modified.\nDo you want to save it?"}));
    // The latest query is the one for opening: after No, no chooser for saving comes last.
    EXPECT_FALSE(queries.back().save);
    EXPECT_NE(repNode(LogkRep::kType, "L1"), nullptr);
    EXPECT_EQ(repNode(LogkRep::kType, "L2"), nullptr);
    EXPECT_EQ(activeLabel(), "R");
    EXPECT_EQ(shown("error"), Lines{});
    EXPECT_EQ(repositoryMode, 1);

    // New asks the same, then empties the repository and its name.
    storedLogic("L3");
    messages.script({kNo});
    click("sl_newrep");
    EXPECT_EQ(asked().size(), 2u);
    EXPECT_EQ(asked().back(), "|Current Repository is modified.\nDo you want to save it?");
    EXPECT_EQ(repNode(LogkRep::kType, "L1"), nullptr);
    EXPECT_EQ(activeLabel(), "");
    EXPECT_EQ(preferences.repositoryName, std::string());
}

// A new installation has no repository folder: Save As makes it and opens there, and so does
// the save a quit asks for.
TEST_F(RepositoryCommandsTest, AMissingRepositoryFolderIsMadeForSaveAsAndForTheQuit)
{
    storedLogic("L1");
    // Two ways into the same save. The quit needs a scripted Yes for its question, while Save As
    // opens the chooser directly.
    const struct {
        const char* what;
        std::function<bool()> save;
    } saves[] = {
        {"save as", [this] { trigger("MM_SaveRpAs"); return true; }},
        {"quit", [this] {
             messages.script({kYes});
             return main().confirmQuit();
         }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        // Each pass starts again from a missing folder and an empty name, as the pass before has
        // made both. The modified flag is what gives the quit something to ask about.
        std::filesystem::remove_all(repFolder());
        preferences.repositoryName[0] = '\0';
        repository().modified = 1;
        messages.messages.clear();
        std::vector<std::string> folders;
        // The user picks a file of the folder the chooser shows.
        ScriptedFiles chooser([&](const FileQuery& query) {
            // Checked inside the handler because the folder has to exist when the chooser opens,
            // not merely once the file has been written.
            folders.push_back(query.folder);
            EXPECT_TRUE(std::filesystem::is_directory(query.folder));
            return query.folder + "/R.rep";
        });
        EXPECT_TRUE(save.save());
        // One entry also proves that the chooser was opened just once.
        EXPECT_EQ(folders, Lines{repFolder()});
        EXPECT_EQ(shown("error"), Lines{});
        EXPECT_TRUE(std::filesystem::exists(repFile("R")));
        EXPECT_EQ(preferences.repositoryName, std::string("R"));
        EXPECT_EQ(repository().modified, 0);
    }
}

TEST_F(RepositoryCommandsTest, ABrokenRepositoryLeavesItEmptyAndUnnamed)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before Open
    // reads it.
    std::ofstream(repFile("Broken")) << "not a repository\n";
    // A name is set beforehand so the test can see it dropped. With the name empty, a later Save
    // asks for a file instead of writing under the old one.
    std::snprintf(preferences.repositoryName, sizeof preferences.repositoryName, "%s", "Old");
    ScriptedFiles chooser([&](const FileQuery&) { return repFile("Broken"); });

    click("sl_openrep");
    EXPECT_EQ(shown("error"), (Lines{"|Cannot load the Repository!"}));
    EXPECT_EQ(preferences.repositoryName, std::string());
    EXPECT_EQ(activeLabel(), "");
}

TEST_F(RepositoryCommandsTest, FilesOutsideTheRepositoryFolderAreRefusedAndNothingIsTouched)
{
    storedLogic("L1");
    // The repository counts as modified, yet no question is expected below: a refused file is
    // turned down before the offer to save.
    repository().modified = 1;
    TempDir elsewhere;
    const std::string foreign = elsewhere.file("R.rep");
    std::ofstream(foreign) << "kept\n";
    const std::string refusal = "|Repositories are kept in\n" + repFolder() + "\nChoose a .rep file there.";
    auto open = [this] { click("sl_openrep"); };
    auto saveAs = [this] { trigger("MM_SaveRpAs"); };
    // The buffer also needs room for the terminating zero, so a buffer of N characters holds names
    // of at most N - 1. This name has N letters and is too long by exactly one.
    const std::string longName = repFolder() + "/" + std::string(sizeof preferences.repositoryName, 'n') + ".rep";
    const struct {
        const char* what;
        std::string chosen;
        std::function<void()> command;
        std::string error;
    } cases[] = {
        {"open elsewhere", foreign, open, refusal},
        {"open of another kind of file", repFolder() + "/R.txt", open, refusal},
        {"save as elsewhere", foreign, saveAs, refusal},
        {"save as another kind of file", repFolder() + "/R.txt", saveAs, refusal},
        {"save as under a name too long", longName, saveAs, "|Repository name is too long!"},
    };
    for (const auto& c : cases) {
        // Cleared on every pass so the error list holds this case's refusal alone.
        messages.messages.clear();
        ScriptedFiles chooser([&](const FileQuery&) { return c.chosen; });
        c.command();
        EXPECT_EQ(shown("error"), Lines{c.error}) << c.what;
        EXPECT_EQ(asked(), Lines{}) << c.what;
        EXPECT_NE(repository().find(LogkRep::kType, "L1"), nullptr) << c.what;
        EXPECT_EQ(repository().modified, 1) << c.what;
        // The foreign file must keep its bytes, for Save As as well as for Open.
        EXPECT_EQ(fileBytes(foreign), "kept\n") << c.what;
        EXPECT_FALSE(std::filesystem::exists(repFolder() + "/R.txt")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(repFile("R"))) << c.what;
        EXPECT_FALSE(std::filesystem::exists(longName)) << c.what;
    }
}

TEST_F(RepositoryCommandsTest, ALockedSessionOrAFailedWriteKeepsTheSavedRepository)
{
    storedLogic("L1");
    // With a name already set, Save writes straight to it, which is why this test scripts no
    // chooser.
    std::snprintf(preferences.repositoryName, sizeof preferences.repositoryName, "%s", "R");
    click("sl_saverep");
    ASSERT_TRUE(std::filesystem::exists(repFile("R")));
    // The index as first saved, kept to compare with after the failed write.
    const std::string saved = fileBytes(repFile("R"));

    storedLogic("L2");
    options.readOnly = 1;
    click("sl_saverep");
    trigger("MM_SaveRp");
    const std::string locked = "|Locked mode!\nCannot Save Repository";
    // The pane's button and the menu entry each give the warning, hence the same text twice.
    EXPECT_EQ(shown("warning"), (Lines{locked, locked}));
    // Unlocked again, or the next save would stop at the lock and never reach the file that cannot
    // be written.
    options.readOnly = 0;

    // The logics' list file cannot be replaced: the index stays as it was.
    const std::string logics = repFolder() + "/R/" + getTypeName(LogkRep::kType) + ".db";
    // A repository is an index R.rep plus a folder R with a list file per type. A directory that
    // is not empty takes the place of one list file: a file can be neither opened for writing
    // there nor renamed over it.
    std::filesystem::remove(logics);
    std::filesystem::create_directories(logics + "/blocked");
    click("sl_saverep");
    EXPECT_EQ(shown("error"), (Lines{"|Cannot save the Repository!"}));
    EXPECT_EQ(fileBytes(repFile("R")), saved);
    // The change still counts as unsaved, so it will be offered for saving again.
    EXPECT_EQ(repository().modified, 1);
}

TEST_F(RepositoryCommandsTest, ToRepositoryTakesTheShownLogicAndRefusesAnEntity)
{
    logicNode("L1");
    click("btn_torep");
    EXPECT_NE(repository().find(LogkRep::kType, "L1"), nullptr);
    // The repository must hold a copy; sharing the database's object would let an edit to one
    // change the other.
    EXPECT_NE(repository().find(LogkRep::kType, "L1"), currentLogic);
    EXPECT_NE(repNode(LogkRep::kType, "L1"), nullptr);

    // The shown logic and attachment are cleared so the entity is what the button finds to act on.
    currentLogic = nullptr;
    currentAttachment = nullptr;
    currentEntity = addEntity("Tank");
    click("btn_torep");
    EXPECT_EQ(shown("warning"), (Lines{"|Use templates instead!"}));
}

// Follows repositoryMode and the scenario put aside: the first click on an item enters the mode,
// and choosing a node of the environment tree leaves it and restores the scenario.
TEST_F(RepositoryCommandsTest, AClickShowsTheItemAndTheScenarioComesBackWithTheEnvironmentTree)
{
    ScnRep* alpha = currentScenario;
    ASSERT_NE(alpha, nullptr);
    LogkRep* stored = storedLogic("L1");

    clickNode(repNode(LogkRep::kType, "L1"));
    EXPECT_EQ(repositoryMode, 1);
    EXPECT_EQ(currentLogic, stored);
    EXPECT_EQ(repository().current, stored);
    EXPECT_EQ(workspace.savedScenario, alpha);
    EXPECT_EQ(main().DiagramControl->tabText(0), QStringLiteral("Diagram"));

    // A category node shows nothing: the one tab of empty titles.
    clickNode(main().repTree->findRepRoot(1004));
    EXPECT_EQ(main().DiagramControl->count(), 1);
    EXPECT_EQ(main().DiagramControl->tabText(0), fromLatin1(namedText("lb_void")));

    // While the run is on only the node is remembered.
    currentLogic = nullptr;
    setState(rtc::kRunning);
    clickNode(repNode(LogkRep::kType, "L1"));
    EXPECT_EQ(main().selectedEnvNode, repNode(LogkRep::kType, "L1"));
    EXPECT_EQ(currentLogic, nullptr);
    setState(rtc::kStopped);

    click("sl_newrep");
    // Emptying the repository does not leave its mode: the scenario stays put aside until the
    // environment tree is used.
    EXPECT_EQ(currentScenario, nullptr);
    route(root(1005));
    EXPECT_EQ(repositoryMode, 0);
    EXPECT_EQ(currentScenario, alpha);
    EXPECT_EQ(workspace.savedScenario, nullptr);
}

TEST_F(RepositoryCommandsTest, RenamingAnItemInPlaceRefusesATakenName)
{
    storedLogic("L1");
    storedLogic("L2");
    // The refused name has to come first: both passes look the node up as L1, which is gone once
    // the second case has renamed it.
    const struct {
        const char* typed;
        const char* error;  // null: renamed
        const char* shownAs;
    } cases[] = {
        {"L2", "|Name already exists!", "L1"},
        {"Renamed", nullptr, "Renamed"},
    };
    for (const auto& c : cases) {
        messages.messages.clear();
        QTreeWidgetItem* node = repNode(LogkRep::kType, "L1");
        clickNode(node);
        tree()->editItem(node);
        // The tree creates the line edit as its own descendant when editing starts, so it can be
        // found from there.
        auto* editor = tree()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << c.typed;
        editor->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt queues the commit that Return causes and removes the editor later, so events must run
        // before the result is checked and before the next pass looks for an editor.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown("error"), c.error ? Lines{c.error} : Lines{}) << c.typed;
        EXPECT_NE(repNode(LogkRep::kType, c.shownAs), nullptr) << c.typed;
        EXPECT_NE(repository().find(LogkRep::kType, "L2"), nullptr) << c.typed;
    }
    EXPECT_EQ(repository().modified, 1);
    EXPECT_NE(output().find("Done!"), std::string::npos);
}

// The reference question comes before the usual delete question, and No to either keeps the logic.
TEST_F(RepositoryCommandsTest, DeletingALogicAStoredScenarioUsesAsksTwice)
{
    storedLogic("L1");
    auto* stored = new ScnRep(&database());
    stored->setName("Stored");
    repository().scenarios.addElem(stored, MULTIPLE);
    auto* tank = new EntRep(stored, 14);
    tank->copyName("Tank", 0);
    stored->addEntity(tank, 1);
    auto* behaviour = new EntLogkRep(tank);
    behaviour->rename("L1", 0);
    // This is the fixture's own L1, not the stored logic, so the two are tied by name and not by
    // pointer. Being a member, it outlives the repository's clearing in TearDown().
    behaviour->definition = &definition;
    tank->logics.add(behaviour);

    // The one case that deletes is last, since the others need L1 still there to click on.
    const struct {
        std::vector<MessageRecorder::Reply> answers;
        Lines questions;
        bool kept;
    } cases[] = {
        {{kNo}, {"|This Logic is Referenced!\nDo you want to delete it?"}, true},
        {{kYes, kNo}, {"|This Logic is Referenced!\nDo you want to delete it?", "|Delete Logic: L1?"}, true},
        {{kYes, kYes}, {"|This Logic is Referenced!\nDo you want to delete it?", "|Delete Logic: L1?"}, false},
    };
    for (const auto& c : cases) {
        messages.messages.clear();
        clickNode(repNode(LogkRep::kType, "L1"));
        messages.script(c.answers);
        click("btn_delrep");
        EXPECT_EQ(asked(), c.questions);
        EXPECT_EQ(repository().find(LogkRep::kType, "L1") != nullptr, c.kept);
        EXPECT_EQ(repNode(LogkRep::kType, "L1") != nullptr, c.kept);
    }
    EXPECT_EQ(repository().modified, 1);
    // The deleted logic was the one shown, so the pointer to it has to go as well.
    EXPECT_EQ(currentLogic, nullptr);
}

TEST_F(RepositoryCommandsTest, TheDeleteKeyInTheTreeDeletesTheShownItem)
{
    storedLogic("L1");
    clickNode(repNode(LogkRep::kType, "L1"));
    messages.script({kYes});
    // The key goes to the tree itself, unlike the clicks, which go to its viewport. No scenario
    // refers to this logic, so the delete question is the sole one.
    QTest::keyClick(tree(), Qt::Key_Delete);
    EXPECT_EQ(asked(), (Lines{"|Delete Logic: L1?"}));
    EXPECT_EQ(repository().find(LogkRep::kType, "L1"), nullptr);
    EXPECT_EQ(repNode(LogkRep::kType, "L1"), nullptr);
}

TEST_F(RepositoryCommandsTest, LockTogglesTheOwnerWriteBitOfTheShownItemsFile)
{
    LogkRep* stored = storedLogic("L1");
    const std::string file = install_.file("L1.lgk");
    std::ofstream(file) << "logic\n";
    stored->filePath = strAlloc(file.c_str());
    clickNode(repNode(LogkRep::kType, "L1"));

    // Reads the mode from disk at each call, so the file is checked and not just the locked field.
    // A mode of 0644 has the owner's write bit and gives true; 0444 gives false.
    auto ownerWrites = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return (status.st_mode & S_IWUSR) != 0;
    };
    // The same button does both: the first click locks and takes the write bit away, the second
    // gives it back.
    click("btn_lockrep");
    EXPECT_FALSE(ownerWrites());
    EXPECT_EQ(stored->locked, 1);
    click("btn_lockrep");
    EXPECT_TRUE(ownerWrites());
    EXPECT_EQ(stored->locked, 0);
}

TEST_F(RepositoryCommandsTest, FromRepositoryPutsAnItemIntoTheClipboardForItsOwner)
{
    // This logic exists just to create a task; the repository keeps its own copy, so the source
    // can be deleted before the test goes on.
    LogkRep* source = database().logics.newLogic("Source");
    auto* task = static_cast<TaskRep*>(source->newItem(TaskRep::kType, 120, 140, "T1"));
    repository().add(task);
    database().logics.delLogic(source);
    main().refreshRepository();
    clickNode(repNode(TaskRep::kType, "T1"));
    // A task stored by itself has no logic of its own to be shown in, so the repository's holder
    // stands as the current one.
    EXPECT_EQ(currentLogic, &repository().logicHolder);

    click("btn_fromrep");
    ASSERT_EQ(cutPaste.items.nbElem(), 1);
    EXPECT_EQ(cutPaste.items[0]->clone->type, TaskRep::kType);
    EXPECT_NE(cutPaste.items[0]->clone, repository().current);
    EXPECT_TRUE(button("sl_paste")->isEnabled());
    EXPECT_EQ(shown("warning"), (Lines{"|Select now a Logic\nand use the Paste button"}));
    // Nothing has entered the database yet; the task waits in the clipboard until a logic is
    // chosen and Paste is used.
    EXPECT_EQ(database().logics.members.nbElem(), 0);

    LogkRep* target = logicNode("Target");
    EXPECT_EQ(repositoryMode, 0);
    paste();
    ASSERT_EQ(target->count(TaskRep::kType), 1);
    // The pasted task is placed 2 to the right of the stored one: from x 120 it would land at 122.
    EXPECT_EQ(static_cast<TaskRep*>(cutPaste.pasted[0])->x, static_cast<TaskRep*>(repository().current)->x + 2);
}

TEST_F(RepositoryCommandsTest, FromRepositoryPutsALogicStraightIntoTheDatabase)
{
    LogkRep* stored = storedLogic("L1");
    // Added to the stored logic after it was made, so the count below shows that the contents are
    // copied along with the name.
    stored->newItem(TaskRep::kType, 100, 100, "T1");
    clickNode(repNode(LogkRep::kType, "L1"));
    click("btn_fromrep");
    auto* copy = static_cast<LogkRep*>(database().logics.members.find(LogkRep::kType, "L1"));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, stored);
    EXPECT_EQ(copy->count(TaskRep::kType), 1);
    EXPECT_EQ(database().modified, 1);
    EXPECT_NE(treeNode(main(), LogkRep::kType, copy->id), nullptr);
    // A logic needs no owner to be chosen, so unlike a task it skips the clipboard and its
    // warning.
    EXPECT_EQ(cutPaste.items.nbElem(), 0);
    EXPECT_EQ(shown("warning"), Lines{});
}

// A plan and an orbit stored, the repository saved and reopened: both are listed under their
// roots and come back into the database's navigation section whole.
TEST_F(RepositoryCommandsTest, FlightPlansAndOrbitsGoThroughTheRepositoryWhole)
{
    Navigation& navigation = database().navigation;
    FlightPlan* plan = navigation.fplans.create(100, 100, "Approach");
    for (const char* name : {"KSEA", "ANVIL"}) {
        auto* point = new FlightPoint(plan);
        point->setName(name);
        point->altitude = 1200.0f;
        plan->points.addElem(point, 0);
    }
    // Done once both points are in the list.
    plan->renumber();
    OrbitRep* orbit = navigation.orbits.create(200, 100, 0, "Leo");
    orbit->semiMajor = 6900.0;
    // Each clicked on its page, then "To Repository".
    for (const auto& [page, at] : {std::pair{1054, QPoint(plan->x + 10, plan->y + 10)},
                                   std::pair{1067, QPoint(orbit->iconX + 10, orbit->iconY + 10)}}) {
        // The plan and the orbit are on different pages, so each is opened and painted before the
        // click 10 pixels inside its icon.
        route(root(page));
        paint();
        currentAttachment = nullptr;
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        click("btn_torep");
    }
    EXPECT_EQ(shown("error"), Lines{});
    ASSERT_EQ(repository().getCateg(FlightPlan::kType)->entries.nbElem(), 1);
    ASSERT_EQ(repository().getCateg(OrbitRep::kType)->entries.nbElem(), 1);
    // The originals are removed so that anything found under these names at the end must have come
    // from the repository.
    navigation.fplans.remove(plan);
    navigation.orbits.remove(orbit);
    ASSERT_EQ(repository().save(repFolder().c_str(), "lib"), 1);
    // Emptied between save and open, so that the contents have to come from the files.
    repository().clear();
    ASSERT_EQ(repository().open(repFolder().c_str(), "lib"), 1);
    main().refreshRepository();

    const struct {
        int root;
        int kind;
        const char* name;
    } listed[] = {{1037, FlightPlan::kType, "Approach"}, {1038, OrbitRep::kType, "Leo"}};
    for (const auto& item : listed) {
        QTreeWidgetItem* node = repNode(item.kind, item.name);
        ASSERT_NE(node, nullptr) << item.name;
        // Fatal, because the next line reads the parent's kind.
        ASSERT_NE(node->parent(), nullptr) << item.name;
        EXPECT_EQ(treeNodeKind(node->parent()), item.root) << item.name;
        clickNode(node);
        click("btn_fromrep");
    }
    auto* copy = dynamic_cast<FlightPlan*>(navigation.fplans.find("Approach", nullptr));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->points.nbElem(), 2);
    EXPECT_STREQ(copy->points[1]->name, "ANVIL");
    EXPECT_EQ(copy->points[1]->altitude, 1200.0f);
    // The back pointers must lead to the database's own lists, not to those of the repository the
    // copy was made from.
    EXPECT_EQ(copy->list, &navigation.fplans);
    EXPECT_EQ(copy->rnav, &navigation.rnav);
    auto* orbitCopy = dynamic_cast<OrbitRep*>(navigation.orbits.find("Leo", nullptr));
    ASSERT_NE(orbitCopy, nullptr);
    EXPECT_NEAR(orbitCopy->semiMajor, 6900.0, 1e-6);
    EXPECT_EQ(orbitCopy->list, &navigation.orbits);
    EXPECT_EQ(database().modified, 1);
    EXPECT_EQ(cutPaste.items.nbElem(), 0);
    // The current lists are dropped before the navigation they belong to is cleared.
    currentFlightPlans = nullptr;
    currentOrbits = nullptr;
    navigation.clear();
}

// Every kind of code must land in its own section, with its own warning.
TEST_F(RepositoryCommandsTest, FromRepositoryCopiesACodeSectionIntoTheDatabasesSection)
{
    const struct {
        int kind;
        ClassList::Section section;
        const char* warning;
    } cases[] = {
        {kScenarioCode, ClassList::kScenario, "|Scenario code has been copied"},
        {kEntityCode, ClassList::kEntity, "|Entity code has been copied"},
        {kGlobalCode, ClassList::kGlobal, "|Global code has been copied"},
        {kPlayerCode, ClassList::kPlayer, "|Player code has been copied"},
    };
    for (const auto& c : cases) {
        messages.messages.clear();
        // The pass before leaves this at 1, which would hide a copy that failed to set it.
        database().modified = 0;
        BaseCode section;
        section.ownerKind = c.kind;
        // The kind is written into the text, so the four differ and code copied to the wrong
        // section would not match.
        const std::string text = "// code of kind " + std::to_string(c.kind) + "\nint x;\n";
        section.setCode2(text.c_str());
        // The code is selected directly, without a tree click, so the mode a click would set is
        // set by hand.
        repositoryMode = 1;
        repository().selectCode(&section);
        click("btn_fromrep");
        EXPECT_EQ(shown("warning"), Lines{c.warning}) << c.kind;
        ClassDef* target = database().classes.sections[c.section][0];
        // Compared with what the section holds after setCode2(), not with the string passed to it.
        EXPECT_STREQ(target->code.code[BaseCode::kMethods].text, section.code[BaseCode::kMethods].text) << c.kind;
        EXPECT_EQ(database().modified, 1) << c.kind;
        // The section is local to this pass, so the repository must let go of it before it is
        // destroyed.
        repository().selectCode(nullptr);
    }
}

} // namespace
