/*
 * Drives the main window through opening, reopening, saving, saving under a new name and
 * auto-saving databases, then checks the window, the process-wide state and the files left on
 * disk. A test writes databases with makeDatabase, creates the window, scripts the answers to
 * message boxes and file choosers, and only then issues the command, since a command may ask its
 * questions while it runs. The tests share globals with the program: options, preferences, the
 * current database and the current scenario. Snapshots of whole folders prove that refused saves
 * write nothing. Near the end, a database made by the separately started program must come through
 * open, save and reopen byte for byte.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/shell/StartupOptions.h"
#include "app/THintDlg.h"
#include "app/shell/TMainApp.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "core/forms/FileChooser.h"
#include "database/Database.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/SharedMem.h"
#include "launch/WarnBox.h"
#include "launch/forms/TWarnBox.h"
#include "model/scenario/ScnRep.h"
#include "tests/app/DatabaseWindow.h"
#include "RunProgram.h"
#include "GuiTest.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

using DatabaseCommandsTest = DatabaseWindowTest;

// Opens two databases in turn so that the second open has a predecessor to offer under Reopen,
// then checks all that a complete local open leaves behind.
TEST_F(DatabaseCommandsTest, ALocalDatabaseOpensWithItsStartScenarioAndTheBeatOfItsRate)
{
    // The start value is an index, so 1 selects Beta from {Alpha, Beta}. The rate of 20 gives a
    // beat interval of 1000 / 20 = 50, which is checked below.
    makeDatabase(dbFolder(), "A", {"Alpha", "Beta"}, 1, 20);
    makeDatabase(dbFolder(), "B", {"Gamma"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("B").c_str(), 1), 1);
    // Emptied between the two opens, so any content found in it afterwards was written by the open
    // of A and not by that of B.
    writeBytes(install_.file("default.db"), "");
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);

    EXPECT_STREQ(preferences.databaseName, "A");
    ASSERT_NE(currentScenario, nullptr);
    EXPECT_STREQ(currentScenario->name, "Beta");
    EXPECT_TRUE(isSelectedNode(main, 17, currentScenario->id));
    EXPECT_EQ(main.mapBeat.interval(), 50);
    EXPECT_EQ(main.shell.beatBusy, 0);
    EXPECT_NE(fileBytes(install_.file("default.db")), "");
    for (const char* name : kSavingControls)
        EXPECT_TRUE(enabled(main, name)) << name;
    // A is the open database and is therefore left out, which leaves only B.
    EXPECT_EQ(reopenEntries(main), std::vector<std::string>{"B"});
    EXPECT_EQ(sleeps, (std::vector<int>{250, 250}));
}

TEST_F(DatabaseCommandsTest, WithoutAMatchingStartIdTheFirstScenarioIsShownAndAZeroRateCountsAsOne)
{
    // A start of -1 matches no scenario, so the first one is shown. A rate of 0 must not reach a
    // division: it counts as 1 and gives 1000 / 1 = 1000.
    makeDatabase(dbFolder(), "A", {"Alpha", "Beta"}, -1, 0);
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    ASSERT_NE(currentScenario, nullptr);
    EXPECT_STREQ(currentScenario->name, "Alpha");
    EXPECT_TRUE(isSelectedNode(main, 17, currentScenario->id));
    EXPECT_EQ(main.mapBeat.interval(), 1000);
}

// The scenario branch after an open: unfolded, with only the shown scenario's node unfolded.
TEST_F(DatabaseCommandsTest, AnOpenUnfoldsTheShownScenarioAlone)
{
    // Covers both ways of choosing the scenario, a start index that matches and the fallback to
    // the first. The second open also runs over the nodes the first one left in the tree.
    const struct {
        const char* database;
        int start;
        const char* shown;
    } cases[] = {{"A", 1, "Beta"}, {"B", -1, "Alpha"}};
    for (const auto& c : cases)
        makeDatabase(dbFolder(), c.database, {"Alpha", "Beta", "Gamma"}, c.start);
    TMainApp& main = window();
    for (const auto& c : cases) {
        ASSERT_EQ(main.openDatabase(dbFile(c.database).c_str(), 1), 1);
        // 1002 selects the branch whose children are the scenarios, one node for each, which is
        // why three children are expected for three names.
        QTreeWidgetItem* root = main.designTree->env.findEnvRoot(1002);
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->isExpanded());
        ASSERT_EQ(root->childCount(), 3);
        for (int i = 0; i < root->childCount(); ++i) {
            const std::string name = latin1(root->child(i)->text(0));
            // Comparing two booleans checks both directions at once: the shown scenario must be
            // unfolded, and its siblings must be folded.
            EXPECT_EQ(root->child(i)->isExpanded(), name == c.shown) << c.database << " " << name;
        }
    }
}

// The nodes below a node as the user meets them: text, record, images, flags, fold and whether
// it is the current node.
std::string branchState(const QTreeWidget& view, const QTreeWidgetItem* parent)
{
    // Works depth first: a node writes its own fields and then its subtree before the closing
    // bracket, so nesting and sibling order both count when two results are compared. The parent
    // itself is not written, and a parent without children gives an empty string.
    std::string out;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* node = parent->child(i);
        const EnvData record = envData(node);
        // The record's ids are part of the text, so two branches with the same names but different
        // ids compare as different. The current mark shows which single node, if any, the view has
        // selected.
        out += "[" + latin1(node->text(0)) + "(" + std::to_string(record.kind) + "," +
               std::to_string(record.ownerId) + "," + std::to_string(record.objectId) + " " +
               std::to_string(nodeImage(node)) + "," + std::to_string(nodeSelectedImage(node)) + "," +
               std::to_string(nodeStateImage(node)) + " " + std::to_string(int(node->flags())) +
               (node->isExpanded() ? " unfolded" : "") + (view.currentItem() == node ? " current" : "") + ")" +
               branchState(view, node) + "]";
    }
    return out;
}

// Every node under the root unfolded, marked and editable, each leaf and every other node given
// a node of its own, the last one current: what a session may leave on the nodes an open refills.
void wearNodes(QTreeWidget& view, QTreeWidgetItem* root)
{
    // The additions go under the children and not under the root, so this count stays fixed during
    // the loop. Recursing before adding keeps the new Stale nodes from being worn themselves.
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* node = root->child(i);
        const bool leaf = node->childCount() == 0;
        wearNodes(view, node);
        // A leaf gets a Stale node at any index, a node with children only at an odd one. Of three
        // siblings that all have children, just the one at index 1 gets it.
        if (leaf || i % 2)
            new QTreeWidgetItem(node, QStringList(QStringLiteral("Stale")));
        setNodeStateImage(node, 1);
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        node->setExpanded(true);
        // Every call replaces the previous current node, and a node comes after its own
        // descendants, so the last child of the outermost root ends up current.
        view.setCurrentItem(node);
    }
}

// An open over the nodes of a database shows the same tree as an open over an empty one, with
// the new database's ids even where the names are those of the old, and a failed open leaves
// the branch empty.
TEST_F(DatabaseCommandsTest, AnOpenOverAnotherDatabasesNodesShowsAsOverNone)
{
    // Compared with Old, the lists have the same length, are shorter, are longer or are shifted.
    // In Renamed, Beta and Gamma sit one place earlier than in Old, so an open that kept nodes by
    // name or by position would show stale data.
    const struct {
        const char* database;
        std::vector<const char*> scenarios;
        int start;
    } cases[] = {
        {"Same", {"Alpha", "Beta", "Gamma"}, 2},
        {"Fewer", {"Alpha", "Beta"}, 0},
        {"More", {"Alpha", "Beta", "Gamma", "Delta", "Echo"}, 3},
        {"Renamed", {"Beta", "Gamma", "Zulu"}, 1},
    };
    makeDatabase(dbFolder(), "Old", {"Alpha", "Beta", "Gamma"}, 1);
    for (const auto& c : cases)
        makeDatabase(dbFolder(), c.database, c.scenarios, c.start);
    TMainApp& main = window();
    QTreeWidget& view = *main.DesignEnv;
    // The first pass opens straight over the worn nodes. The second puts a failed open in between,
    // so the last open starts from a branch that was emptied by the failure.
    for (const bool failedBetween : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.database) + (failedBetween ? " after a failed open" : ""));
            // This is the reference state. The branch is empty at this point, because the window
            // is new or the previous round ended with Close All.
            ASSERT_EQ(main.openDatabase(dbFile(c.database).c_str(), 0), 1);
            const std::string overNone = branchState(view, main.designTree->env.findEnvRoot(1002));

            ASSERT_EQ(main.openDatabase(dbFile("Old").c_str(), 0), 1);
            // Changes marks, flags, folds, extra nodes and the selection, each of which
            // branchState writes out, so anything the next open fails to reset shows up in the
            // comparison.
            wearNodes(view, main.designTree->env.findEnvRoot(1002));
            if (failedBetween) {
                EXPECT_EQ(main.openDatabase(dbFile("Missing").c_str(), 0), 0);
                EXPECT_EQ(main.designTree->env.findEnvRoot(1002)->childCount(), 0);
            }
            ASSERT_EQ(main.openDatabase(dbFile(c.database).c_str(), 0), 1);
            QTreeWidgetItem* root = main.designTree->env.findEnvRoot(1002);
            EXPECT_EQ(branchState(view, root), overNone);
            ASSERT_EQ(root->childCount(), int(c.scenarios.size()));
            for (int i = 0; i < root->childCount(); ++i) {
                // The expected ids come from the database just loaded, in its own order: node i
                // must carry the id of scenario i, and the second child of that node repeats the
                // same id under kind 1027.
                const int id = database().scenarios[i]->id;
                EXPECT_EQ(envData(root->child(i)), EnvData(17, id));
                EXPECT_EQ(envData(root->child(i)->child(1)), EnvData(1027, id));
            }
            EXPECT_TRUE(isSelectedNode(main, 17, database().scenarios[c.start]->id));
            // Empties the branch, so that the reference of the next round is again taken over no
            // nodes.
            main.MM_CloseClick(nullptr);
        }
}

// A database outside the local folder does open, but the saving controls go grey and a hint points
// to Save As.
TEST_F(DatabaseCommandsTest, AForeignDatabaseOpensWithSavingDisabledAndTheHint)
{
    TempDir other;
    makeDatabase(other.path(), "MyDb", {"Alpha"});
    THintDlg::suppress(1001); // the code-insight hint the open shows after it
    TMainApp& main = window();
    const std::string file = other.file("MyDb/MyDb.db");
    ASSERT_EQ(main.openDatabase(file.c_str(), 1), 1);

    EXPECT_STREQ(preferences.databaseName, "MyDb");
    EXPECT_STREQ(database().path, other.file("MyDb").c_str());
    for (const char* name : kSavingControls)
        EXPECT_FALSE(enabled(main, name)) << name;
    // The log line must name both the opened file and the local folder it was measured against.
    // Including the line break makes sure that nothing follows the folder.
    EXPECT_NE(fileBytes(install_.file("gui_out.txt")).find("Warning: " + file + " | " + dbFolder() + "\n"),
              std::string::npos);
    ASSERT_NE(main.HintDlg, nullptr);
    EXPECT_EQ(main.HintDlg->hintId, 1000);
    EXPECT_EQ(main.HintDlg->wn_text->text().toStdString(),
              "As Database is not from local /Data/Db\nUse SaveAs to create a copy in /Db\n");
    EXPECT_EQ(preferences.recentDatabases.nbElem(), 0);
}

TEST_F(DatabaseCommandsTest, ASiblingFolderWithTheSamePrefixIsForeign)
{
    // This folder's path begins with all the characters of the local one, so comparing the bare
    // text would take it for local. The comparison has to respect the end of a folder name.
    const std::string sibling = dbFolder() + "2";
    makeDatabase(sibling, "x", {"Alpha"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase((sibling + "/x/x.db").c_str(), 1), 1);
    EXPECT_FALSE(enabled(main, "MM_SaveDb"));
}

// The first half answers No and expects everything to stay as it was, the second answers Yes and
// expects the run to end and B to open.
TEST_F(DatabaseCommandsTest, NoToTheRunningSimulationChangesNothing)
{
    makeDatabase(dbFolder(), "A", {"Alpha"});
    makeDatabase(dbFolder(), "B", {"Gamma"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    // With the flag set, the open would also have reason to offer a save. The exact list of
    // questions below shows that No ends the command before that.
    database().modified = 1;
    messages.messages.clear();
    setState(4);
    // A reply starting with 0 is No, one starting with 1 is Yes.
    messages.script({{0, 0}});
    EXPECT_EQ(main.openDatabase(dbFile("B").c_str(), 1), 0);
    EXPECT_EQ(shown("question"), std::vector<std::string>{"|Simulation is Running!\nStop Simulation?"});
    EXPECT_STREQ(preferences.databaseName, "A");
    EXPECT_STREQ(database().name, "A");
    EXPECT_EQ(database().modified, 1);

    messages.script({{1, 0}});
    EXPECT_EQ(main.openDatabase(dbFile("B").c_str(), 0), 1);
    EXPECT_TRUE(runState() == 8 || runState() == 9) << "the run was stopped: " << runState();
    EXPECT_STREQ(database().name, "B");
}

TEST_F(DatabaseCommandsTest, AFailedLoadLeavesNoDatabaseAndRestoresTheBeat)
{
    // The rate of 20 sets the interval to 50, so the 1000 found at the end shows that the failed
    // load put the beat back and did not keep that of A.
    makeDatabase(dbFolder(), "A", {"Alpha"}, 0, 20);
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    EXPECT_EQ(main.openDatabase(dbFile("Missing").c_str(), 1), 0);
    const std::vector<std::string> errors = shown("error");
    // Counts this one message instead of comparing the whole list, so the load may report further
    // errors of its own, while this one must appear exactly once.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Missing|Cannot load the Database!"), 1);
    EXPECT_STREQ(preferences.databaseName, "");
    EXPECT_EQ(database().scenarios.nbElem(), 0);
    EXPECT_EQ(currentScenario, nullptr);
    EXPECT_EQ(main.shell.beatBusy, 0);
    EXPECT_EQ(main.mapBeat.interval(), 1000);
    EXPECT_TRUE(main.isVisible());
}

TEST_F(DatabaseCommandsTest, AModifiedDatabaseIsSavedBeforeItIsClosed)
{
    makeDatabase(dbFolder(), "A", {"Alpha"});
    makeDatabase(dbFolder(), "B", {"Gamma"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    // The modified flag is not set by hand: the question expected below shows that adding the
    // scenario was enough to mark the database.
    auto* added = new ScnRep(&database());
    added->setName("Delta");
    database().addScenario(added);
    messages.messages.clear();
    messages.script({{1, 0}});
    ASSERT_EQ(main.openDatabase(dbFile("B").c_str(), 1), 1);
    EXPECT_EQ(shown("question"), std::vector<std::string>{"|Current Database is modified.\nDo you want to save it?"});
    // Loads A from disk directly, without going through the window, so Delta can only be found if
    // the save really reached the file.
    ASSERT_EQ(database().open(dbFolder().c_str(), "A"), 1);
    EXPECT_NE(database().getScenario("Delta"), nullptr);
}

TEST_F(DatabaseCommandsTest, ADatabaseWithoutScenarioOffersOne)
{
    makeDatabase(dbFolder(), "A", {});
    TMainApp& main = window();
    // Declining the offer is not a failure: the open still returns 1 and leaves a database with no
    // scenarios.
    messages.script({{0, 0}});
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    EXPECT_EQ(shown("question"), std::vector<std::string>{"Warning|No Scenario defined\nCreate one?"});
    EXPECT_EQ(database().scenarios.nbElem(), 0);
}

TEST_F(DatabaseCommandsTest, TheOpenCommandStartsInTheDatabaseFolder)
{
    makeDatabase(dbFolder(), "A", {"Alpha"});
    TMainApp& main = window();
    std::vector<FileQuery> asked;
    // Takes the place of the file chooser: it records what the command asked for and returns the
    // path that a user would have picked.
    ScriptedFiles files([&](const FileQuery& query) {
        asked.push_back(query);
        return dbFile("A");
    });
    main.findChild<QToolButton*>(QStringLiteral("sl_opendb"))->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].save);
    EXPECT_EQ(asked[0].folder, dbFolder());
    EXPECT_EQ(asked[0].filter, "Database Files (*.db);;All Files (*)");
    EXPECT_STREQ(preferences.databaseName, "A");

    // With no database folder set, the chooser has to fall back to Data/Db under the installation
    // folder. The menu entry is used this time, so both ways into the command are covered.
    preferences.databasePath[0] = '\0';
    main.findChild<QAction*>(QStringLiteral("MM_OpenDb"))->trigger();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].folder, install_.file("Data/Db"));
}

TEST_F(DatabaseCommandsTest, ReopenTakesTheEntryByIndexAndNeverListsTheOpenDatabase)
{
    // In a Qt menu a single & marks a shortcut key and is not drawn, so A&B and AB could look
    // alike there. A lookup by the shown text might then open the wrong one, which is why the
    // entry must be found by its index.
    makeDatabase(dbFolder(), "A&B", {"Alpha"});
    makeDatabase(dbFolder(), "AB", {"Beta"});
    makeDatabase(dbFolder(), "C", {"Gamma"});
    TMainApp& main = window();
    for (const char* name : {"A&B", "AB", "C"})
        ASSERT_EQ(main.openDatabase(dbFile(name).c_str(), 1), 1) << name;
    // The newest comes first and the open database C is absent. The & is doubled so that the menu
    // draws it.
    EXPECT_EQ(reopenEntries(main), (std::vector<std::string>{"AB", "A&&B"}));
    auto* menu = main.findChild<QMenu*>(QStringLiteral("MM_ReopenDb"));
    // Index 1 is A&&B. Once it is open it leaves the list, and C, which was open until now, takes
    // the first place ahead of AB.
    menu->actions().at(1)->trigger();
    EXPECT_STREQ(preferences.databaseName, "A&B");
    EXPECT_STREQ(database().getScenario("Alpha") ? "found" : "none", "found");
    EXPECT_EQ(reopenEntries(main), (std::vector<std::string>{"C", "AB"}));
}

// The bytes of every file under a folder, by relative path.
std::vector<std::pair<std::string, std::string>> folderBytes(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), folder).string(), fileBytes(entry.path().string()));
    // Directory iteration has no guaranteed order, so without sorting two snapshots of the same
    // folder could compare as different.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(DatabaseCommandsTest, RefusedSavesWriteNothing)
{
    makeDatabase(dbFolder(), "A", {"Alpha"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    // Gives the save something to write. The flag must still be 1 after each refusal, or the
    // pending change would be forgotten.
    database().modified = 1;
    const auto before = folderBytes(dbFolder() + "/A");
    // One row locks the program in the idle state 2, the other two leave it unlocked during a run,
    // in states 4 and 6.
    const struct {
        bool readOnly;
        int state;
        const char* warning;
    } rows[] = {
        {true, 2, "|Locked mode!\nCannot Save Database"},
        {false, 4, "|Cannot Save Database during Runtime!"},
        {false, 6, "|Cannot Save Database during Runtime!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.warning);
        messages.messages.clear();
        // Both settings are written in each round, so no row inherits the lock or the run state of
        // the one before.
        options.readOnly = row.readOnly;
        setState(row.state);
        EXPECT_FALSE(main.sl_savedbClick(main.findChild<QToolButton*>(QStringLiteral("sl_savedb"))));
        EXPECT_EQ(shown("warning"), std::vector<std::string>{row.warning});
        EXPECT_EQ(folderBytes(dbFolder() + "/A"), before);
        EXPECT_EQ(database().modified, 1);
    }
    options.readOnly = 1;
    setState(2);
    messages.messages.clear();
    // Save As refuses with a text of its own, which says "the Database", so it is checked apart
    // from the rows above.
    main.sl_saveasdbClick(nullptr);
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"|Locked mode!\nCannot Save the Database"});
}

// The sender decides how far a save goes: a call without one writes the design database alone, a
// click on the toolbar button writes the runtime database too.
TEST_F(DatabaseCommandsTest, TheButtonAlsoSavesTheRuntimeDatabase)
{
    makeDatabase(dbFolder(), "A", {"Alpha"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    Database& db = database();
    // Folder and name together form the target of the runtime save, here Rt/A.rt under the
    // installation folder.
    std::snprintf(db.options.simPath, sizeof db.options.simPath, "%s", install_.file("Rt").c_str());
    std::snprintf(db.options.simName, sizeof db.options.simName, "%s", "A");
    fs::create_directories(install_.file("Rt"));

    db.modified = 1;
    EXPECT_TRUE(main.sl_savedbClick(nullptr));
    EXPECT_NE(output().find("Design Database Saved"), std::string::npos);
    EXPECT_EQ(output().find("Runtime Database Saved"), std::string::npos);
    // Checked before the click, so the file found later can only come from the button's save.
    EXPECT_FALSE(fs::exists(install_.file("Rt/A.rt")));

    main.findChild<QToolButton*>(QStringLiteral("sl_savedb"))->click();
    EXPECT_NE(output().find("Design Database Saved"), std::string::npos);
    EXPECT_NE(output().find("Runtime Database Saved"), std::string::npos);
    EXPECT_TRUE(fs::exists(install_.file("Rt/A.rt")));
    // The button must not stay pressed once the command has finished.
    EXPECT_FALSE(main.findChild<QToolButton*>(QStringLiteral("sl_savedb"))->isChecked());
}

TEST_F(DatabaseCommandsTest, WithoutADatabaseNameSaveRunsSaveAsWhichReopensTheCopy)
{
    makeDatabase(dbFolder(), "A", {"Alpha"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    // An empty name means that there is no known place to save to, and this is what sends the
    // plain save into Save As.
    preferences.databaseName[0] = '\0';
    std::vector<FileQuery> asked;
    ScriptedFiles files([&](const FileQuery& query) {
        asked.push_back(query);
        // The blank becomes an underscore: "my db" is written as my_db, and that is also the name
        // under which the copy is open afterwards.
        return std::string("my db");
    });
    main.sl_savedbClick(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].folder, dbFolder());
    EXPECT_TRUE(fs::exists(dbFile("my_db")));
    EXPECT_STREQ(preferences.databaseName, "my_db");
    EXPECT_STREQ(database().name, "my_db");
    // The copy has to be loaded with its content and not merely named.
    ASSERT_NE(database().getScenario("Alpha"), nullptr);
    EXPECT_TRUE(enabled(main, "MM_SaveDb"));
}

TEST_F(DatabaseCommandsTest, SaveAsToARelativeFolderPutsItUnderTheDataFoldersDb)
{
    makeDatabase(dbFolder(), "A", {"Alpha"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    ScriptedFiles files([](const FileQuery& query) {
        EXPECT_EQ(query.proposed, "A");
        // A relative answer is resolved against the database folder, and blanks are replaced, so
        // this ends up as copies/my_db/my_db.db below it.
        return std::string("copies/my db");
    });
    main.findChild<QAction*>(QStringLiteral("MM_SaveAsDb"))->trigger();
    EXPECT_TRUE(fs::exists(dbFolder() + "/copies/my_db/my_db.db"));
    // The two names differ on purpose: the preferences keep the subfolder, so the database can be
    // found again, while the runtime name is just the last part.
    EXPECT_STREQ(preferences.databaseName, "copies/my_db");
    EXPECT_STREQ(database().options.simName, "my_db");
}

TEST_F(DatabaseCommandsTest, ANameWhoseBlanksMakeATakenOneIsReplacedOnlyOnYes)
{
    makeDatabase(dbFolder(), "A", {"Alpha"});
    makeDatabase(dbFolder(), "my_db", {"Other"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    // Taken before the question, to prove that answering No leaves the existing database as it
    // was, byte for byte.
    const auto before = folderBytes(dbFolder() + "/my_db");
    messages.messages.clear();
    messages.script({{0, 0}});
    // "my db" does not exist as such. The check for a taken name has to come after the blanks are
    // replaced, when it meets my_db.
    EXPECT_EQ(main.saveDatabaseAs("my db"), 0);
    EXPECT_EQ(shown("question"), std::vector<std::string>{"|my_db already exists.\nDo you want to replace it?"});
    EXPECT_EQ(folderBytes(dbFolder() + "/my_db"), before);
    EXPECT_STREQ(database().name, "A");

    messages.script({{1, 0}});
    EXPECT_EQ(main.saveDatabaseAs("my db"), 1);
    EXPECT_STREQ(database().name, "my_db");
    // Alpha comes from A, while the replaced database held Other, so this shows that the content
    // was really exchanged.
    EXPECT_NE(database().getScenario("Alpha"), nullptr);
}

TEST_F(DatabaseCommandsTest, AForeignDatabaseIsSavedOnlyThroughSaveAs)
{
    TempDir other;
    makeDatabase(other.path(), "MyDb", {"Alpha"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(other.file("MyDb/MyDb.db").c_str(), 1), 1);
    const auto before = folderBytes(other.path());
    database().modified = 1;
    int asked = 0;
    ScriptedFiles files([&](const FileQuery&) {
        ++asked;
        // An empty answer stands for a cancelled chooser, so Save As is reached but writes
        // nothing.
        return std::string();
    });
    // Auto-save must not open a chooser by itself, so for a foreign database it does nothing at
    // all. Only the explicit save below leads to one.
    main.autoSaveTimer();
    EXPECT_EQ(asked, 0);
    main.sl_savedbClick(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(fs::exists(dbFile("MyDb")));
    EXPECT_EQ(folderBytes(other.path()), before);
}

TEST_F(DatabaseCommandsTest, AutoSaveSavesAModifiedDatabaseWithoutTheRuntimeCopy)
{
    makeDatabase(dbFolder(), "A", {"Alpha"});
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
    // A database holding an orbit is saved with it.
    const struct {
        // A row is saved only in state 2 and without the lock. The orbit makes no difference to
        // that, as the last row shows.
        int state;
        bool readOnly;
        bool orbit;
        bool saved;
    } rows[] = {{2, false, false, true}, {4, false, false, false}, {6, false, false, false},
                {2, true, false, false}, {2, false, true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.state) + (row.readOnly ? " /ro" : "") + (row.orbit ? " orbit" : ""));
        // Created for its own row and removed at the end of that round, so that no other row runs
        // with an orbit.
        OrbitRep* orbit = row.orbit ? database().navigation.orbits.create(10, 10, 0, "Orb") : nullptr;
        // Set again in each round, because a successful save in an earlier row has cleared it.
        database().modified = 1;
        setState(row.state);
        options.readOnly = row.readOnly;
        // Removes the "Design Database Saved" of an earlier row, which the search in the output
        // below would otherwise find again in a row that must not save.
        main.tf_warnBox->clear();
        messages.messages.clear();
        main.autoSaveTimer();
        EXPECT_EQ(database().modified, row.saved ? 0 : 1);
        EXPECT_EQ(output().find("Design Database Saved") != std::string::npos, row.saved);
        EXPECT_EQ(output().find("Runtime Database Saved"), std::string::npos);
        // Refusals are silent here, unlike those of the save command: a timer must not put message
        // boxes in front of the user.
        EXPECT_TRUE(shown("warning").empty());
        EXPECT_TRUE(shown("error").empty());
        if (orbit)
            database().navigation.orbits.remove(orbit);
    }
}

} // namespace

namespace {

// The program-wide preferences that an open reads, put back at the end: file ids as the
// program keeps them, no backup copies, and no default compiler or runtime folder to fill a
// new database's empty options with.
class ProgramLikePreferences {
public:
    // saved_ is initialised before the body runs, so it holds the values from before the changes
    // made here.
    ProgramLikePreferences() : saved_(programPreferences())
    {
        Preferences& p = programPreferences();
        p.autoBackup = 0;
        p.compilerPath[0] = p.linkerPath[0] = p.runtimePath[0] = '\0';
        // The previous mode is not recorded. The destructor sets it to 1, so this class may only
        // be used where 1 is the mode in force.
        setIdMode(0);
    }
    ~ProgramLikePreferences()
    {
        Preferences& p = programPreferences();
        // Restores just the fields that the constructor changed, so other preferences altered in
        // the meantime keep their values.
        p.autoBackup = saved_.autoBackup;
        std::memcpy(p.compilerPath, saved_.compilerPath, sizeof p.compilerPath);
        std::memcpy(p.linkerPath, saved_.linkerPath, sizeof p.linkerPath);
        std::memcpy(p.runtimePath, saved_.runtimePath, sizeof p.runtimePath);
        setIdMode(1);
    }
    // A copy would restore the same globals a second time, at the end of its own life, so copying
    // is ruled out.
    ProgramLikePreferences(const ProgramLikePreferences&) = delete;
    ProgramLikePreferences& operator=(const ProgramLikePreferences&) = delete;

private:
    struct Fields {
        explicit Fields(const Preferences& p) : autoBackup(p.autoBackup)
        {
            std::memcpy(compilerPath, p.compilerPath, sizeof compilerPath);
            std::memcpy(linkerPath, p.linkerPath, sizeof linkerPath);
            std::memcpy(runtimePath, p.runtimePath, sizeof runtimePath);
        }
        int autoBackup;
        // The sizes are taken from the Preferences members themselves, so copying whole arrays
        // fits in both directions even if those lengths change.
        char compilerPath[sizeof Preferences::compilerPath];
        char linkerPath[sizeof Preferences::linkerPath];
        char runtimePath[sizeof Preferences::runtimePath];
    } saved_;
};

// Has the real program create a database in a process of its own, then opens, saves and reopens it
// here and compares every file with the original.
TEST_F(DatabaseCommandsTest, ADatabaseTheProgramMadeIsTheSameAfterOpenSaveAndReopen)
{
    TempDir databases;
    Preferences installed;
    ASSERT_TRUE(installed.load(install_.file("default.db").c_str()));
    // The started program cannot see this process's preferences, so the folder for its databases
    // is passed through the default.db file.
    std::snprintf(installed.databasePath, sizeof installed.databasePath, "%s", databases.path().c_str());
    ASSERT_TRUE(installed.save(install_.file("default.db").c_str()));
    SpawnOptions spawn;
    const std::string log = install_.file("program_output.txt");
    // Both streams go to one log, which the assertions below print if the program fails or leaves
    // no database.
    spawn.output = spawn.errors = log.c_str();
    // Set in the environment so that the started program inherits it: Qt's offscreen platform
    // needs no display.
    EnvironmentValue platform("QT_QPA_PLATFORM", "offscreen");
    ASSERT_EQ(runProgram({testPath("BRINDLEX"), "/nosplash", "/c", "A", "Basic", "/x"}, spawn, 120), 0) << fileBytes(log);
    const std::string file = databases.file("A/A.db");
    ASSERT_TRUE(fs::exists(file)) << fileBytes(log);
    const auto made = folderBytes(databases.file("A"));

    // Has to be in place before the open, which would otherwise fill empty options from the
    // preferences or use another id mode, and the saved files would differ.
    ProgramLikePreferences programLike;
    std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", databases.path().c_str());
    TMainApp& main = window();
    ASSERT_EQ(main.openDatabase(file.c_str(), 1), 1);
    ASSERT_NE(currentScenario, nullptr);
    EXPECT_STREQ(currentScenario->name, "stk");
    EXPECT_TRUE(main.sl_savedbClick(nullptr));
    ASSERT_EQ(main.openDatabase(file.c_str(), 1), 1);
    const auto after = folderBytes(databases.file("A"));
    // Stops here if a file was added or lost, because the loop uses the same index for both lists.
    ASSERT_EQ(after.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(after[i].first, made[i].first);
        // Compares inside EXPECT_TRUE so that a difference reports the file's name and not the
        // full content of both versions.
        EXPECT_TRUE(after[i].second == made[i].second) << made[i].first;
    }
}

TEST_F(DatabaseCommandsTest, StartUpOpensTheNamedDatabaseAsTheOpenCommandDoes)
{
    makeDatabase(dbFolder(), "A", {"Alpha", "Beta"}, 1);
    // Stands for a database named on the command line. It has to be set before the startup
    // sequence runs, as that is what reads it.
    options.loadDatabase = 1;
    std::snprintf(options.dbName, sizeof options.dbName, "A");
    // Emptied first, so that content found later proves that opening at start-up stores the
    // preferences, as the open command does.
    writeBytes(install_.file("default.db"), "");
    TMainApp& main = window();
    main.shell.RunStartupSequence();
    ASSERT_NE(currentScenario, nullptr);
    EXPECT_STREQ(currentScenario->name, "Beta");
    EXPECT_TRUE(isSelectedNode(main, 17, currentScenario->id));
    EXPECT_STREQ(preferences.databaseName, "A");
    EXPECT_NE(fileBytes(install_.file("default.db")), "");
    for (const char* control : kSavingControls)
        EXPECT_TRUE(enabled(main, control)) << control;
}

} // namespace
