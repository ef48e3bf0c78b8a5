/*
 * Works the main window's menus and tool buttons by their object names and checks what each does
 * to the open database, the window and the files. The tests build a small database in a temporary
 * installation, set the answers to the coming questions with messages.script(), trigger an entry
 * and then compare the recorded messages. Much of the state is global, such as the current
 * scenario, the clipboard, the undelete store and the preferences, so the fixture or the test puts
 * it back. Programs that a menu starts are replaced by shell scripts that leave a file behind.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "app/THintDlg.h"
#include "app/shell/TMainApp.h"
#include "core/Preferences.h"
#include "core/forms/ModalRunner.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "tests/viewers/ViewerFixtures.h"
#include "database/Undelete.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"
#include "tests/database/DiagramKinds.h"
#include "workspace/WorkspaceState.h"
#include "tests/app/DatabaseWindow.h"
#include "GuiTest.h"

namespace {

namespace fs = std::filesystem;

// An object whose checks answer as it is told.
class CheckedObj final : public PlainObj {
public:
    CheckedObj(int kind, const char* text) : PlainObj(kind, text) {}
    const char* checkErrors() override { return error; }
    const char* checkWarnings() override { return warning; }
    // Null means that the check finds nothing; the text must outlive the object's use, since just
    // the pointer is kept.
    const char* error = nullptr;
    const char* warning = nullptr;
};

class MainMenusTest : public DatabaseWindowTest {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test compares captions
    // without the texts.
    void SetUp() override { ASSERT_TRUE(texts.loaded); }
    void TearDown() override
    {
        // These globals outlast a test and would otherwise carry its objects over into the next
        // one.
        cutPaste.clear();
        undeleteObj.clear();
        currentAttachment = nullptr;
        currentScenario = nullptr;
    }

    // The database A with the scenario Alpha, opened.
    TMainApp& openA()
    {
        makeDatabase(dbFolder(), "A", {"Alpha"});
        TMainApp& main = window();
        EXPECT_EQ(main.openDatabase(dbFile("A").c_str(), 1), 1);
        // Opening may leave messages of its own; they are dropped so that a test sees just those
        // of its command.
        messages.messages.clear();
        return main;
    }
    // Database A opened in the window, shown.
    TMainApp& openShownA()
    {
        TMainApp& main = openA();
        main.show();
        // Waits until the window is really on screen; the tests that use this helper ask whether
        // panes and tool bars are visible, which is false for the children of a hidden window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        return main;
    }
    // Finds actions only. Menus and tool buttons have names too, but give null here.
    QAction* entry(const char* name) { return window().findChild<QAction*>(fromLatin1(name)); }
    void trigger(const char* name)
    {
        QAction* action = entry(name);
        // Ends just this helper when the name is wrong; the test goes on and fails at its next
        // check.
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // A desktop opener on PATH that writes what it was handed into a file.
    std::string installOpener()
    {
        const std::string opened = opener_.file("opened");
        // The script writes to a second file and then renames it. A rename happens in one step, so
        // the waiting test sees either no file or the complete path, never half of it.
        writeBytes(opener_.file("xdg-open"),
                   "#!/bin/sh\nprintf '%s' \"$1\" > " + opened + ".part && mv " + opened + ".part " + opened + "\n");
        // The file must be executable, or the search along PATH passes it over.
        chmod(opener_.file("xdg-open").c_str(), 0755);
        return opened;
    }
    static std::string waitForFile(const std::string& path)
    {
        // The started program runs on its own, so the result is awaited for up to two minutes,
        // with the window's events still being handled. A file that exists but is empty does not
        // count yet.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fileBytes(path).empty(); }, 120000)) << path;
        return fileBytes(path);
    }

    EnglishTexts texts;
    // Declared before path_, whose initial value needs this folder; members are initialised in the
    // order of their declaration.
    TempDir opener_;
    // The test's folder comes first, so its xdg-open is found before the system's. The two system
    // folders stay because the script needs mv.
    EnvironmentValue path_{"PATH", (opener_.path() + ":/usr/bin:/bin").c_str()};
};

TEST_F(MainMenusTest, TheTwelveMenusStandAtTheirIndexesAndHoldEveryEntry)
{
    TMainApp& main = window();
    const char* const menus[][2] = {{"MM_File", "File"},         {"MM_Edit", "Edit"},       {"MM_Debug", "Debug"},
                                    {"MM_Tools", "Tools"},       {"MM_Engine", "Engine"},   {"MM_Logger", "Logger"},
                                    {"MM_Features", "Features"}, {"MM_Sprites", "Sprites"}, {"MM_Import", "Import"},
                                    {"MM_Export", "Export"},     {"MM_View", "View"},       {"MM_Help", "Help"}};
    // The position in the menu bar is part of the check: code that uses a menu by its index
    // depends on this order.
    const QList<QAction*> bar = main.menuBar()->actions();
    ASSERT_EQ(bar.size(), 12);
    for (int index = 0; index < 12; ++index) {
        QMenu* menu = bar[index]->menu();
        ASSERT_NE(menu, nullptr) << index;
        EXPECT_EQ(latin1(menu->objectName()), menus[index][0]) << index;
        // The ampersand marks the shortcut letter in a Qt title and is not part of the visible
        // text, so it is removed before the comparison.
        EXPECT_EQ(latin1(menu->title().remove(QLatin1Char('&'))), menus[index][1]) << index;
    }

    // The entries with the handler of each; a handler of another part of the window records its
    // call, with the entry as sender, until that part is built.
    const struct {
        const char* entry;
        const char* menu;
        const char* handler;  // recorded: null for the handlers built
    } rows[] = {
        {"MM_NewDb", "MM_File", nullptr},           {"MM_OpenDb", "MM_File", nullptr},
        {"MM_SaveDb", "MM_File", nullptr},          {"MM_SaveAsDb", "MM_File", nullptr},
        {"MM_DeleteDb", "MM_File", nullptr},        {"MM_RevertDb", "MM_File", nullptr},
        {"MM_Close", "MM_File", nullptr},           {"MM_SaveRp", "MM_File", nullptr},
        {"MM_SaveRpAs", "MM_File", nullptr}, {"MM_Exit", "MM_File", nullptr},
        {"MM_Cut", "MM_Edit", nullptr},             {"MM_Copy", "MM_Edit", nullptr},
        {"MM_Paste", "MM_Edit", nullptr},           {"MM_Duplicate", "MM_Edit", nullptr},
        {"MM_Delete", "MM_Edit", nullptr},          {"MM_Undelete", "MM_Edit", nullptr},
        {"MM_Find", "MM_Edit", nullptr},     {"MM_SelectAll", "MM_Edit", nullptr},
        {"MM_Refresh", "MM_Edit", nullptr},         {"MM_Settings", "MM_Edit", nullptr},
        {"MM_Plugins", "MM_Edit", nullptr},         {"MM_Validations", "MM_Edit", nullptr},
        {"MM_Channels", "MM_Edit", nullptr},        {"MM_AllEvents", "MM_Edit", nullptr},
        {"MM_BreakPoints", "MM_Debug", nullptr},    {"Mm_Events", "MM_Debug", nullptr},
        {"MM_BuildErrors", "Windows1", nullptr}, {"MM_BuildWindow", "Windows1", nullptr},
        {"MM_ScenAnalysis", "Windows1", nullptr},
        {"MM_Generate", "MM_Tools", nullptr},       {"MM_Compile", "MM_Tools", nullptr},
        {"MM_Recompile", "MM_Tools", nullptr},      {"MM_GenDoc", "MM_Tools", nullptr},
        {"MM_Populate", "MM_Tools", nullptr}, {"MM_DevEnv", "MM_Tools", nullptr},
        {"MM_CompactDb", "MM_Tools", nullptr},      {"MM_FixDb", "MM_Tools", nullptr},
        {"MM_MergeDb", "MM_Tools", nullptr},        {"MM_resetHints", "MM_Tools", nullptr},
        {"MM_CConverter", "MM_Tools", nullptr}, {"MM_RasterMap", "MM_Terrain", nullptr},
        {"MM_OpenFlt", "MM_Terrain", nullptr}, {"MM_Elev", "MM_Terrain", nullptr},
        {"MM_ArcInfo", "MM_Terrain", nullptr},      {"MM_WireFrame", "MM_Terrain", nullptr},
        {"MM_NavChart", "MM_Terrain", nullptr},     {"MM_BuildWalls", "MM_Meshes", nullptr},
        {"MM_SecureWalls", "MM_Meshes", nullptr},   {"MM_BuildTerrains", "MM_Build", nullptr},
        {"MM_BuildFeatures", "MM_Build", nullptr},  {"MM_BuildSprites", "MM_Build", nullptr},
        {"MM_System", "MM_Preferences", nullptr},   {"MM_EntSymbols", "MM_Preferences", nullptr},
        {"MM_Validation", "MM_Preferences", nullptr}, {"MM_Components", "MM_Preferences", nullptr},
        {"MM_Matlab", "MM_Preferences", nullptr},   {"MM_mySql", "MM_Preferences", nullptr},
        {"MM_Print", "MM_Tools", nullptr},  {"MM_Launch", "MM_Engine", nullptr},
        {"MM_Run", "MM_Engine", nullptr},           {"MM_Pause", "MM_Engine", nullptr},
        {"MM_Stop", "MM_Engine", nullptr},          {"MM_Detach", "MM_Engine", nullptr},
        {"MM_Snapshot", "MM_Engine", nullptr}, {"MM_Restore", "MM_Engine", nullptr},
        {"MM_LogRecord", "MM_Logger", nullptr}, {"MM_LogReplay", "MM_Logger", nullptr},
        {"MM_LogSettings", "MM_Logger", nullptr}, {"MM_FeatureSettings", "MM_Features", nullptr},
        {"MM_SpriteSettings", "MM_Sprites", nullptr}, {"MM_Package", "MM_Import", nullptr},
        {"MM_EditTmpl", "MM_Templates", nullptr},   {"MM_MakeTmpl", "MM_Templates", nullptr},
        {"MM_AddToRep", "MM_Export", nullptr}, {"MM_MakePackage", "MM_Export", nullptr},
        {"MM_DualView", "MM_View", nullptr},        {"MM_DiagView", "MM_View", nullptr},
        {"MM_TerrView", "MM_View", nullptr},        {"MM_FullScreen", "MM_View", nullptr},
        {"MM_ViewRep", "MM_View", nullptr},         {"MM_ViewEnv", "MM_View", nullptr},
        {"MM_ViewWarn", "MM_View", nullptr},        {"MM_ViewOV", "MM_View", nullptr},
        {"MM_ViewVV", "MM_View", nullptr},          {"MM_ViewTB", "MM_View", nullptr},
        {"MM_ViewRB", "MM_View", nullptr},          {"MM_ViewVB", "MM_View", nullptr},
        {"MM_ViewElev", "MM_ViewTerrain", nullptr}, {"MM_ViewOpenFlt", "MM_ViewTerrain", nullptr},
        {"MM_ViewArcInfo", "MM_ViewTerrain", nullptr}, {"MM_ViewCoast", "MM_ViewTerrain", nullptr},
        {"MM_ViewSvgMap", "MM_ViewTerrain", nullptr}, {"MM_ViewRaster", "MM_ViewTerrain", nullptr},
        {"MM_ViewWebMap", "MM_ViewTerrain", nullptr}, {"MM_ViewWFrame", "MM_ViewTerrain", nullptr},
        {"MM_ViewNav", "MM_ViewTerrain", nullptr},  {"MM_ViewRNav", "MM_ViewTerrain", nullptr},
        {"MM_ViewMatl", "MM_ViewMeshes", nullptr},  {"MM_ViewProx", "MM_ViewMeshes", nullptr},
        {"MM_ViewWinds", "MM_View", nullptr},       {"MM_ViewRoads", "MM_View", nullptr},
        {"MM_UserManual", "MM_Help", nullptr},      {"MM_Tutorials", "MM_Help", nullptr},
        {"MM_References", "MM_Help", nullptr},      {"MM_CheckUpdate", "MM_Help", nullptr},
        {"MM_Web", "MM_Help", nullptr},             {"MM_About", "MM_Help", nullptr},
    };
    // An entry must exist under its name and stand directly in the menu given in its row; standing
    // in a submenu of that menu does not count.
    for (const auto& row : rows) {
        auto* menu = main.findChild<QMenu*>(fromLatin1(row.menu));
        ASSERT_NE(menu, nullptr) << row.menu;
        QAction* action = entry(row.entry);
        ASSERT_NE(action, nullptr) << row.entry;
        EXPECT_TRUE(menu->actions().contains(action)) << row.entry << " in " << row.menu;
        if (!row.handler)
            continue;
        // Emptied before each trigger, so that exactly one record can come from this entry.
        main.notBuiltCalls.clear();
        action->trigger();
        ASSERT_EQ(main.notBuiltCalls.size(), 1u) << row.entry;
        EXPECT_EQ(main.notBuiltCalls[0].handler, row.handler);
        EXPECT_EQ(main.notBuiltCalls[0].sender, action);
    }
    // A submenu is part of its parent through its menu action, so that action is looked for among
    // the parent's entries.
    for (const auto& [submenu, menu] : {std::pair{"Windows1", "MM_Debug"}, std::pair{"MM_Terrain", "MM_Tools"},
                                        std::pair{"MM_Meshes", "MM_Tools"}, std::pair{"MM_Build", "MM_Tools"},
                                        std::pair{"MM_Preferences", "MM_Tools"}, std::pair{"MM_ReopenDb", "MM_File"},
                                        std::pair{"MM_ImportScn", "MM_Import"}, std::pair{"Scenario1", "MM_Export"},
                                        std::pair{"MM_Templates", "MM_Export"}, std::pair{"MM_ViewTerrain", "MM_View"},
                                        std::pair{"MM_ViewMeshes", "MM_View"}}) {
        auto* sub = main.findChild<QMenu*>(fromLatin1(submenu));
        ASSERT_NE(sub, nullptr) << submenu;
        EXPECT_TRUE(main.findChild<QMenu*>(fromLatin1(menu))->actions().contains(sub->menuAction())) << submenu;
    }
    EXPECT_FALSE(entry("MM_DevEnv")->isEnabled()) << "no development environment here";

    // Opening the Features menu runs its handler, which fills it once (no feature list here).
    EXPECT_FALSE(main.featureMenuBuilt);
    // The signal is emitted directly, which runs the handler without a popup on the screen.
    emit main.findChild<QMenu*>(QStringLiteral("MM_Features"))->aboutToShow();
    EXPECT_TRUE(main.featureMenuBuilt);
    EXPECT_EQ(main.findChild<QMenu*>(QStringLiteral("MM_Features"))->actions().size(), 1);
}

TEST_F(MainMenusTest, EachEntryIsCaptionedByItsTextOrShowsItsName)
{
    TMainApp& main = window();
    main.setInterfaceTexts();
    for (const auto& [name, text] : {std::pair{"MM_CompactDb", "Compact Database"}, std::pair{"MM_Undelete", "Undelete"},
                                     std::pair{"MM_ViewSvgMap", "SVG Map"}, std::pair{"MM_resetHints", "Reset Hints"}})
        EXPECT_EQ(latin1(entry(name)->text()), text) << name;
    EXPECT_EQ(latin1(main.findChild<QMenu*>(QStringLiteral("MM_Terrain"))->title()), "Terrain Data");

    // With no texts loaded, each caption falls back to the entry's object name, so a missing text
    // shows which entry lacks it.
    wording().clear();
    main.setInterfaceTexts();
    for (const char* name : {"MM_Duplicate", "MM_ViewMatl", "MM_BuildTerrains"})
        EXPECT_EQ(latin1(entry(name)->text()), name);
}

TEST_F(MainMenusTest, DeleteAsksAndRemovesTheDatabaseFolderAndEmptiesTheWindow)
{
    TMainApp& main = openA();
    const std::string folder = dbFolder() + "/A";
    ASSERT_STREQ(preferences.databaseName, "A");
    ASSERT_TRUE(fs::is_directory(folder));
    // The id is kept because the scenario is destroyed with the database, while the tree is
    // searched for its node afterwards.
    const int alphaId = currentScenario->id;

    // In locked mode the warning comes instead of the question, so the user is not asked about
    // something that will not be done.
    options.readOnly = 1;
    trigger("MM_DeleteDb");
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"|Locked mode!\nCannot Delete Database"});
    EXPECT_TRUE(shown("question").empty());
    options.readOnly = 0;

    messages.messages.clear();
    // The first number of a pair is the answer: 0 declines the question and 1 accepts it.
    // Declined, the folder and the scenario stay.
    messages.script({{0, 0}});
    trigger("MM_DeleteDb");
    EXPECT_EQ(shown("question"), std::vector<std::string>{"|Delete current Database?\n(All files deleted!)?"});
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(database().scenarios.nbElem(), 1);

    // The clipboard and the time field get contents first, to show that deleting empties them
    // along with the tree and the database label.
    PlainObj copied(5, "Copied");
    cutPaste.add(&copied);
    main.setControlText("tf_timeJump", "01:02:03");
    messages.messages.clear();
    messages.script({{1, 0}});
    trigger("MM_DeleteDb");
    EXPECT_FALSE(fs::exists(folder));
    // Just the database's own folder goes; the folder that holds the databases has to remain for
    // the others.
    EXPECT_TRUE(fs::is_directory(dbFolder())) << "the databases folder stays";
    EXPECT_EQ(database().scenarios.nbElem(), 0);
    EXPECT_EQ(cutPaste.items.nbElem(), 0);
    EXPECT_EQ(currentScenario, nullptr);
    EXPECT_EQ(treeNode(main, 17, alphaId), nullptr);
    EXPECT_EQ(latin1(main.findChild<QLineEdit*>(QStringLiteral("tf_timeJump"))->text()), "00:00:00");
    EXPECT_EQ(latin1(main.findChild<QLabel*>(QStringLiteral("lb_DbSelected"))->text()), "");
    EXPECT_STREQ(preferences.databaseName, "");

    // The first deletion has emptied the database name, so now the command ends before its
    // question.
    messages.messages.clear();
    trigger("MM_DeleteDb");
    EXPECT_TRUE(messages.messages.empty()) << "without a database nothing is asked";
}

TEST_F(MainMenusTest, DeleteRemovesNothingOutsideTheDatabasesFolder)
{
    TMainApp& main = window();
    TempDir outside;
    writeBytes(outside.file("keep.txt"), "kept");
    fs::create_directories(dbFolder());
    // A link inside the databases folder that leads to a folder elsewhere; deleting through it
    // would reach the file kept there.
    fs::create_directory_symlink(outside.path(), dbFolder() + "/Linked");
    // The names lead up to the parent folder, to a neighbour by way of the parent, through a link,
    // to nothing, and up again after a harmless start. None is a real folder directly inside the
    // databases folder, so each is refused.
    for (const char* name : {"..", "../Data", "Linked", "Missing", "A/../.."}) {
        std::snprintf(preferences.databaseName, sizeof preferences.databaseName, "%s", name);
        messages.messages.clear();
        // The question is answered with yes, so that the refusal comes from the check of the name
        // and not from the user.
        messages.script({{1, 0}});
        // Called directly, without an open database; the name in the preferences alone decides
        // which folder is meant.
        main.MM_DeleteDbClick(nullptr);
        ASSERT_EQ(shown("error").size(), 1u) << name;
        EXPECT_EQ(shown("error")[0], std::string("|Cannot Delete Database!\n<") + name + "> is not a database folder");
        EXPECT_EQ(fileBytes(outside.file("keep.txt")), "kept") << name;
        EXPECT_TRUE(fs::is_directory(dbFolder())) << name;
        // The neighbouring folder of the installation must survive too; the names that go up
        // through the parent would reach it.
        EXPECT_TRUE(fs::is_directory(install_.file("Data/Resource"))) << name;
    }
}

TEST_F(MainMenusTest, RevertOpensTheSavedDatabaseAndCompactRemovesNothing)
{
    TMainApp& main = openA();
    // Beta is added in memory and not saved. After the revert just Alpha is there, as in the file,
    // and the modified flag is down again.
    auto* beta = new ScnRep(&database());
    beta->setName("Beta");
    database().addScenario(beta);
    database().modified = 1;
    messages.script({{1, 0}});
    trigger("MM_RevertDb");
    EXPECT_EQ(shown("question"), std::vector<std::string>{"|Revert to the saved database?"});
    ASSERT_EQ(database().scenarios.nbElem(), 1);
    EXPECT_STREQ(database().scenarios[0]->name, "Alpha");
    EXPECT_EQ(database().modified, 0);

    const std::string backup = dbFolder() + "/A/A.db.bak0";
    writeBytes(backup, "old");
    messages.messages.clear();
    messages.script({{1, 0}});
    trigger("MM_CompactDb");
    EXPECT_EQ(shown("question"),
              std::vector<std::string>{"|This action will remove all\ndatabase backup files\nDo you want to continue?"});
    // Even after a yes the command reports that it is not available, and the backup file keeps its
    // contents.
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Sorry|Not yet available"});
    EXPECT_EQ(fileBytes(backup), "old");

    PlainObj target(14, "Tank");
    main.templateObject = &target;
    // Without the name of a base template the command must stop with its error before any dialog
    // comes up, which the count of modal dialogs shows.
    database().templateName[0] = '\0';
    int modals = 0;
    ScriptedModals none([&](QDialog&) { ++modals; });
    messages.messages.clear();
    trigger("MM_MakeTmpl");
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Warning|Database has no Base Template!\nCannot continue."});
    EXPECT_EQ(modals, 0);
    // The target is a local object, so the window must not keep the pointer after the test.
    main.templateObject = nullptr;
}

// The refresh ticks the terrain items as the current scenario's layers are shown, so that the
// first click on a hidden layer shows it.
TEST_F(MainMenusTest, TheRefreshTicksTheTerrainItemsAsTheLayersAreShown)
{
    TMainApp& main = openShownA();
    ASSERT_NE(currentScenario, nullptr);
    TerrainRep& terrain = *currentScenario->terrain;
    const struct {
        // A flag of 1 hides the layer while a ticked entry shows it, so mark and flag are
        // opposites.
        const char* entry;
        std::int32_t* flag;
    } layers[] = {
        {"MM_ViewElev", &terrain.elevation.hidden},   {"MM_ViewOpenFlt", &terrain.openFlight.hidden},
        {"MM_ViewArcInfo", &terrain.arcInfo.hidden},  {"MM_ViewCoast", &terrain.coastline.hidden},
        {"MM_ViewRaster", &terrain.raster.hidden},    {"MM_ViewWFrame", &terrain.wireFrame.hidden},
        {"MM_ViewNav", &terrain.navChart.hidden},     {"MM_ViewSvgMap", &terrain.svgMap.hidden},
        {"MM_ViewWebMap", &terrain.webMapHidden},
    };
    // Runs once with the layers hidden and once with them shown, so that a refresh which just sets
    // or just clears the marks fails in one of the two.
    for (int flag : {1, 0}) {
        for (const auto& layer : layers) {
            *layer.flag = flag;
            entry(layer.entry)->setChecked(flag == 1);  // the last clicks said otherwise
        }
        main.refreshAll();
        for (const auto& layer : layers)
            EXPECT_EQ(entry(layer.entry)->isChecked(), flag == 0) << layer.entry << " " << flag;
    }
    terrain.raster.hidden = 1;
    terrain.elevation.hidden = 1;
    main.refreshAll();
    // After the refresh the mark is off and the flag is 1; one click turns both around.
    trigger("MM_ViewRaster");
    EXPECT_EQ(terrain.raster.hidden, 0) << "one click shows a layer stored hidden";
    EXPECT_TRUE(entry("MM_ViewRaster")->isChecked());
    trigger("MM_ViewElev");
    EXPECT_EQ(terrain.elevation.hidden, 0);
    terrain.svgMap.hidden = 1;
    main.refreshAll();
    trigger("MM_ViewSvgMap");
    EXPECT_EQ(terrain.svgMap.hidden, 0) << "the SVG map too: its flag hides it, as the map draws it";
    EXPECT_TRUE(entry("MM_ViewSvgMap")->isChecked());
}

TEST_F(MainMenusTest, TheViewTogglesFlipTheirPanesAndMarks)
{
    TMainApp& main = openShownA();
    ASSERT_NE(currentScenario, nullptr);
    TerrainRep& terrain = *currentScenario->terrain;
    const struct {
        const char* entry;
        // Packs the state into one number where there are two facts. For the warning pane it is 1
        // for shown plus 2 for ticked, so 3 means both and 0 neither. For a map layer it is 1 for
        // hidden plus 2 for ticked: the first click gives 1, hidden and unticked, and the second
        // gives 2, shown and ticked. The two mesh entries each turn one bit of the mask: from 3,
        // materials give 2 and proximity gives 1.
        std::function<int()> state;
        int first;
        int second;
    } toggles[] = {
        {"MM_ViewWarn", [&] { return !main.ts_warnBox->isHidden() + 2 * entry("MM_ViewWarn")->isChecked(); }, 3, 0},
        {"MM_FullScreen", [&] { return main.LeftSplitr->sizes()[0]; }, 0, 200},
        {"MM_ViewTB", [&] { return int(main.MainToolBar->isVisible()); }, 0, 1},
        {"MM_ViewRB", [&] { return int(main.findChild<QWidget*>(QStringLiteral("ControlToolBar"))->isVisible()); }, 0, 1},
        {"MM_ViewVB", [&] { return int(main.findChild<QWidget*>(QStringLiteral("ViewToolBar"))->isVisible()); }, 0, 1},
        {"MM_ViewElev", [&] { return terrain.elevation.hidden + 2 * entry("MM_ViewElev")->isChecked(); }, 1, 2},
        {"MM_ViewSvgMap", [&] { return terrain.svgMap.hidden + 2 * entry("MM_ViewSvgMap")->isChecked(); }, 1, 2},
        {"MM_ViewWebMap", [&] { return terrain.webMapHidden + 2 * entry("MM_ViewWebMap")->isChecked(); }, 1, 2},
        {"MM_ViewMatl", [&] { return terrain.meshMask; }, 2, 3},
        {"MM_ViewProx", [&] { return terrain.meshMask; }, 1, 3},
    };
    // Each entry is triggered twice and ends where it began, so the rows do not disturb one
    // another although they share one window.
    for (const auto& toggle : toggles) {
        trigger(toggle.entry);
        EXPECT_EQ(toggle.state(), toggle.first) << toggle.entry;
        trigger(toggle.entry);
        EXPECT_EQ(toggle.state(), toggle.second) << toggle.entry;
    }
    EXPECT_FALSE(entry("MM_ViewTB")->isCheckable()) << "the tool bars carry no mark";

    // Full screen also switches other parts: the status bar and the control bar go, and the entry
    // for the environment pane cannot be used until the second trigger brings it all back.
    trigger("MM_FullScreen");
    EXPECT_FALSE(entry("MM_ViewEnv")->isEnabled());
    EXPECT_FALSE(entry("MM_ViewRep")->isChecked());
    EXPECT_FALSE(main.statusBar()->isVisible());
    EXPECT_FALSE(main.findChild<QToolBar*>(QStringLiteral("ControlBar"))->isVisible());
    trigger("MM_FullScreen");
    EXPECT_TRUE(entry("MM_ViewEnv")->isEnabled() && entry("MM_ViewEnv")->isChecked());
    EXPECT_TRUE(main.statusBar()->isVisible());

    // Without a current scenario there is no layer to switch. The trigger still flips the entry's
    // mark, so the handler has to turn it back, or the mark would no longer match the layer.
    currentScenario = nullptr;
    const int mask = terrain.meshMask;
    for (const char* layer : {"MM_ViewElev", "MM_ViewMatl"}) {
        const bool ticked = entry(layer)->isChecked();
        trigger(layer);
        EXPECT_EQ(entry(layer)->isChecked(), ticked) << layer;
    }
    EXPECT_EQ(terrain.elevation.hidden, 0);
    EXPECT_EQ(terrain.meshMask, mask);
}

TEST_F(MainMenusTest, UndeleteIsOfferedWhileTheStoreHoldsAnObject)
{
    TMainApp& main = openA();
    auto* edit = main.findChild<QMenu*>(QStringLiteral("MM_Edit"));
    // The menu's handler decides at each opening whether Undelete is enabled, so the signal is
    // sent again after each change of the store.
    emit edit->aboutToShow();
    EXPECT_FALSE(entry("MM_Undelete")->isEnabled());

    ScnRep* alpha = currentScenario;
    // Erasing the scenario takes two answers here, both yes.
    messages.script({{1, 0}, {1, 0}});
    main.eraseSelection();
    ASSERT_EQ(database().scenarios.nbElem(), 0) << "the scenario erased";
    emit edit->aboutToShow();
    ASSERT_TRUE(entry("MM_Undelete")->isEnabled());
    ASSERT_EQ(undeleteObj.items.nbElem(), 1);
    // The store holds the erased scenario itself and not a copy, which is what lets the next test
    // get the same object back.
    EXPECT_EQ(undeleteObj.items[0]->clone, alpha);
    // The store offers the scenario back; declined, it is given up.
    messages.messages.clear();
    messages.script({{0, 0}});
    trigger("MM_Undelete");
    ASSERT_EQ(shown("question").size(), 1u);
    EXPECT_NE(shown("question")[0].find("<Alpha>"), std::string::npos);
    // Declining is final: the object leaves the store, and the entry is disabled at the next
    // opening of the menu.
    EXPECT_EQ(undeleteObj.items.nbElem(), 0);
    emit edit->aboutToShow();
    EXPECT_FALSE(entry("MM_Undelete")->isEnabled());
}

TEST_F(MainMenusTest, UndeleteAnsweredYesBringsTheErasedScenarioBack)
{
    TMainApp& main = openA();
    ScnRep* alpha = currentScenario;
    // Kept to find the scenario's node in the tree after it has come back; it must return under
    // the same id.
    const int alphaId = alpha->id;
    messages.script({{1, 0}, {1, 0}});
    main.eraseSelection();
    ASSERT_EQ(database().scenarios.nbElem(), 0);

    messages.messages.clear();
    messages.script({{1, 0}});
    auto* edit = main.findChild<QMenu*>(QStringLiteral("MM_Edit"));
    // Opening the menu first lets its handler enable the entry before it is triggered.
    emit edit->aboutToShow();
    trigger("MM_Undelete");
    ASSERT_EQ(shown("question").size(), 1u);
    // The text behind the check is evaluated just when the check fails, so the first element is
    // not read from an empty list.
    EXPECT_TRUE(shown("warning").empty()) << shown("warning")[0];
    ASSERT_EQ(database().scenarios.nbElem(), 1);
    EXPECT_EQ(database().scenarios[0], alpha) << "the erased object itself";
    EXPECT_EQ(undeleteObj.items.nbElem(), 0);
    // Bringing an object back is a change to the database, so it must be marked for saving.
    EXPECT_TRUE(database().modified);
    EXPECT_NE(treeNode(main, 17, alphaId), nullptr);
    emit edit->aboutToShow();
    EXPECT_FALSE(entry("MM_Undelete")->isEnabled());
}

TEST_F(MainMenusTest, DuplicateCopiesAndPastesTheSelectionAndResetHintsShowsHintsAgain)
{
    TMainApp& main = openA();
    main.show();
    main.activateWindow();
    // A widget takes the keyboard focus just in an active window, and the diagram is given the
    // focus below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    trigger("MM_Duplicate");
    // Neither the clipboard nor the list of unbuilt handlers may change when there is nothing to
    // duplicate.
    EXPECT_TRUE(main.notBuiltCalls.empty()) << "nothing selected";
    EXPECT_EQ(cutPaste.items.nbElem(), 0);

    ASSERT_TRUE(main.DiagFocusOnScenario());
    auto* entity = new EntRep();
    entity->setName("Tank");
    currentScenario->addEntity(entity, 0);
    entity->selected = 1;
    const int before = currentScenario->entities.nbElem();
    // Set to the other mode first, to show that Duplicate switches to copying by itself and does
    // not take the mode left by an earlier command.
    cutPaste.mode = 1;
    trigger("MM_Duplicate");
    EXPECT_TRUE(main.notBuiltCalls.empty()) << "copy and paste are built";
    EXPECT_EQ(cutPaste.mode, 0) << "copy mode";
    ASSERT_EQ(currentScenario->entities.nbElem(), before + 1);
    ASSERT_EQ(cutPaste.pasted.nbElem(), 1);
    auto* copy = dynamic_cast<EntRep*>(cutPaste.pasted[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, entity);
    // Looking the copy up by its id returns the copy and not the original, so it has an id of its
    // own in the scenario.
    EXPECT_EQ(currentScenario->findEntityById(copy->id), copy);
    EXPECT_TRUE(copy->selected);
    // The selection moves to the copy, so that a following command acts on the new entity.
    EXPECT_FALSE(entity->selected) << "only the copy stays selected";

    THintDlg::suppress(1005);
    ASSERT_TRUE(THintDlg::isSuppressed(1005));
    trigger("MM_resetHints");
    // The reset removes the file in which the suppressed hints are kept; the hint asked for next,
    // with the same number 1005, is no longer held back.
    EXPECT_FALSE(fs::exists(install_.file("hint.lst")));
    EXPECT_EQ(main.showHint("Hint", "Shown again", 1005), 1);
}

TEST_F(MainMenusTest, TheManualsOpenWithTheDesktopOrAreReportedMissing)
{
    TMainApp& main = window();
    const std::string opened = installOpener();
    const struct {
        const char* entry;
        const char* file;
        const char* missing;
    } manuals[] = {
        {"MM_UserManual", "BrindlexManual.chm", "Not Installed|Cannot find User-Manual!\nPlease, try to upload latest version"},
        {"MM_Tutorials", "BrindlexTutorial.chm", "Not Installed|Cannot find Tutorial!\nPlease, install documentation"},
        {"sl_help", "BrindlexTutorial.chm", "Not Installed|Cannot find Tutorial!\nPlease, install documentation"},
    };
    // A menu entry is an action and can be triggered. The help button in the tool bar has no
    // action of its name, so it is clicked with the mouse.
    auto click = [&](const char* name) {
        if (QAction* action = entry(name))
            action->trigger();
        else
            QTest::mouseClick(main.MainToolBar->findChild<QToolButton*>(fromLatin1(name)), Qt::LeftButton);
    };
    for (const auto& manual : manuals) {
        // The folder is taken away for each row, because the row before has left its manual there.
        fs::remove_all(install_.file("Help"));
        messages.messages.clear();
        click(manual.entry);
        EXPECT_EQ(shown("error"), std::vector<std::string>{manual.missing}) << manual.entry;

        fs::create_directories(install_.file("Help"));
        writeBytes(install_.file("Help/") + manual.file, "chm");
        // The opener's file from the row before would end the wait at once, with the old path in
        // it.
        std::remove(opened.c_str());
        messages.messages.clear();
        click(manual.entry);
        EXPECT_TRUE(messages.messages.empty()) << manual.entry;
        // The desktop opener must receive the full path inside the installation and not just the
        // file's name.
        EXPECT_EQ(waitForFile(opened), install_.file("Help/") + manual.file) << manual.entry;
    }
}

TEST_F(MainMenusTest, ADocumentationTopicOpensItsGuideAndAnUnknownOneWarns)
{
    TMainApp& main = window();
    const std::string opened = installOpener();
    fs::create_directories(install_.file("Help"));
    main.showDocTopic("IDH_cp_Radar", "OnlineDoc_ID.h", "BrindlexDevGuide");
    EXPECT_TRUE(messages.messages.empty()) << "no id file: nothing";

    // The longer name stands first on purpose: a search that accepts the beginning of a word would
    // take 17 for IDH_cp_Radar in place of 4711. The third line has a value that is not a number.
    writeBytes(install_.file("Help/OnlineDoc_ID.h"), "#define IDH_cp_RadarSet 17\n#define IDH_cp_Radar 4711\n"
                                                      "#define IDH_cp_Sonar ;rm\n");
    // Created before the call, so that it catches the line with the map id.
    TemporaryGuiLog log;
    main.showDocTopic("IDH_cp_Radar", "OnlineDoc_ID.h", "BrindlexDevGuide");
    EXPECT_EQ(waitForFile(opened), install_.file("Help/BrindlexDevGuide.chm"));
    EXPECT_NE(log.text().find("4711"), std::string::npos) << "the map id is logged";
    // One topic is not in the file, one has no numeric id, and one is just the beginning of the
    // names that are there. Each gives the warning.
    for (const char* topic : {"IDH_cp_Missing", "IDH_cp_Sonar", "IDH_cp"}) {
        messages.messages.clear();
        main.showDocTopic(topic, "OnlineDoc_ID.h", "BrindlexDevGuide");
        EXPECT_EQ(shown("warning"), std::vector<std::string>{"Documentation|Cannot find documentation for this topic"})
            << topic;
    }
}

TEST_F(MainMenusTest, TheTerrainBuilderRunsOnlyTheStagedProgram)
{
    window();
    TemporaryGuiLog log;
    // The program is not there yet; the log names the full path in the installation folder, which
    // is the place where it is looked for.
    trigger("MM_BuildTerrains");
    EXPECT_EQ(log.text(), "Cannot execute: " + install_.file("Garrowby") + "\n");

    // The script leaves a file as proof that it ran. It is started as a separate process, so the
    // test waits for the file.
    const std::string ran = install_.file("ran");
    writeBytes(install_.file("Garrowby"), "#!/bin/sh\necho yes > " + ran + "\n");
    chmod(install_.file("Garrowby").c_str(), 0755);
    trigger("MM_BuildTerrains");
    EXPECT_EQ(waitForFile(ran), "yes\n");
}

TEST_F(MainMenusTest, CheckReportsTheTreeObjectOrTheWholeDatabase)
{
    TMainApp& main = openA();
    auto* check = main.MainToolBar->findChild<QToolButton*>(QStringLiteral("sl_check"));
    ASSERT_TRUE(check && check->isEnabled());
    CheckedObj radar(14, "Radar");
    // The tree's current object goes before the database: while it is set, just this object is
    // checked.
    currentAttachment = &radar;
    QTest::mouseClick(check, Qt::LeftButton);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, "inform");
    EXPECT_EQ(messages.messages[0].title, "Entity");
    EXPECT_EQ(messages.messages[0].text, "<Radar> seems correct.");
    // The report does not block the window, so the user can go on working with it open.
    EXPECT_FALSE(messages.messages[0].modal);

    radar.error = "Radar has no model";
    radar.warning = "Radar has no plan";
    messages.messages.clear();
    QTest::mouseClick(check, Qt::LeftButton);
    // An error does not hide the warning; both are reported, the error first.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].kind + "|" + messages.messages[0].title + "|" + messages.messages[0].text,
              "error|Entity|Radar has no model");
    EXPECT_EQ(messages.messages[1].kind + "|" + messages.messages[1].title + "|" + messages.messages[1].text,
              "warning|Entity|Radar has no plan");

    // With no object selected in the tree, the check covers the scenario and gives one report for
    // the whole.
    currentAttachment = nullptr;
    messages.messages.clear();
    addQuietConsole(database());
    // The scenario's own check asks about its catalog; declined, nothing is found.
    messages.script({{0, 0}});
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(shown("question").size(), 1u);
    EXPECT_TRUE(shown("error").empty() && shown("warning").empty());
    ASSERT_EQ(shown("inform"), std::vector<std::string>{"Scenario|All Seems correct."});
    EXPECT_FALSE(messages.messages.back().modal);
}

} // namespace

namespace {

TEST_F(MainMenusTest, AChangedSkinIsKeptInThePreferences)
{
    TMainApp& main = window();
    TempDir skins;
    writeBytes(skins.file("Slate.qss"), "QWidget { }\n");
    // The skin's name is the file's name without its extension, looked up in the given folder.
    main.applySkin(skins.path().c_str(), "Slate");
    EXPECT_STREQ(preferences.skinName, "Slate");
    main.applySkin(skins.path().c_str(), "Missing");
    EXPECT_STREQ(preferences.skinName, "Slate") << "a skin that is not there changes nothing";
    // The style sheet belongs to the application and not to the window, so it is removed for the
    // tests that follow.
    qApp->setStyleSheet(QString());
}

} // namespace
