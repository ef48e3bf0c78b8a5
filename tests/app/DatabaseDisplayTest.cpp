/*
 * Runs the built program as a child process to create database A from a template, then opens the
 * result in a real main window in this process and checks the design tree. The two halves share a
 * temporary installation folder: its default.db tells the child where databases go, and the same
 * Preferences object is handed to the window. A picture of the window is written at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTreeWidget>

#include <sys/mman.h>

#include <filesystem>
#include <memory>

#include "TestPaths.h"
#include "app/shell/Application.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "launch/RuntimeLink.h"
#include "launch/SharedMem.h"
#include "model/scenario/ScnRep.h"
#include "workspace/forms/EnvData.h"
#include "GlDrivers.h"
#include "GuiTest.h"
#include "RunProgram.h"
#include "TestFiles.h"

namespace {

// On a display: the database the program made from a template, opened by the main window, its
// grab kept as a picture.
TEST(DatabaseDisplayTest, TheOpenedDatabaseShowsItsCurrentScenarioInTheTree)
{
    keepGlDriversLoaded();
    TempDir install;
    TempDir databases;
    std::filesystem::copy(stagedPath("/Data"), install.file("Data"), std::filesystem::copy_options::recursive);
    std::filesystem::copy(stagedPath("/default.db"), install.file("default.db"));
    EnvironmentValue dir("BRINDLEX_DIR", install.path().c_str());
    EnvironmentValue data("BRINDLEX_DATA", nullptr);
    freeGlobalStrings();
    Preferences preferences;
    ASSERT_TRUE(preferences.load(install.file("default.db").c_str()));
    std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", databases.path().c_str());
    // Saved before the spawn because the child reads its settings from disk, not from this object.
    ASSERT_TRUE(preferences.save(install.file("default.db").c_str()));
    {
        // Scoped to the child run, so the Application built below isn't forced onto the offscreen
        // platform.
        EnvironmentValue platform("QT_QPA_PLATFORM", "offscreen");
        SpawnOptions spawn;
        const std::string log = install.file("program_output.txt");
        // Both streams share one log, which is printed if the exit code isn't 0.
        spawn.output = spawn.errors = log.c_str();
        ASSERT_EQ(runProgram({testPath("BRINDLEX"), "/nosplash", "/c", "A", "Basic", "/x"}, spawn, 120), 0) << fileBytes(log);
    }

    int argc = 1;
    char name[] = "brindlex";
    // Qt keeps references to argc and argv, so these locals are declared ahead of application and
    // outlive it.
    char* argv[] = {name, nullptr};
    Application application(argc, argv);
    MessageRecorder messages;
    StartupOptions options;
    startingUp = 0;
    {
        TMainApp main(options, preferences);
        main.show();
        ASSERT_EQ(main.openDatabase(databases.file("A/A.db").c_str(), 1), 1);
        // Handling one event can post others, hence several passes before the tree is examined.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        ASSERT_NE(currentScenario, nullptr);
        EXPECT_STREQ(currentScenario->name, "stk");
        QTreeWidgetItem* node = main.DesignEnv->currentItem();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(treeNodeKind(node), 17);
        EXPECT_EQ(latin1(node->text(0)), "stk");
        EXPECT_EQ(nodeImage(node), 14);
        EXPECT_TRUE(main.MapArea->isVisible());
        const QImage grab = main.grab().toImage();
        ASSERT_FALSE(grab.isNull());
        EXPECT_TRUE(grab.save(QString::fromStdString(testPath("DATABASE_GRAB_FILE"))));
    }
    // The window is already destroyed here, so the link and the global database are torn down with
    // no widget using them.
    closeRuntimeLink();
    endRuntimeLink();
    currentScenario = nullptr;
    database().clear();
    startingUp = 1;
    freeGlobalStrings();
}

} // namespace
