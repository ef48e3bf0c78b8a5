// The Plugin Editor and the validation routines dialog, opened from the real main window's menus
// on an opened database.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/forms/FileChooser.h"
#include "model/entities/EntRep.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Plugin.h"
#include "plugins/AddOnList.h"
#include "plugins/Validation.h"
#include "plugins/forms/TExtraConfig.h"
#include "plugins/forms/TPlugProp.h"
#include "plugins/forms/TValidProp.h"
#include "workspace/forms/DesignTree.h"
#include "ValidationFolder.h"
#include "WorkspaceCommands.h"

namespace {

namespace fs = std::filesystem;

// Opens dialogs by their real menu entries and plays the user's part in them. The helpers give
// tests browsing, row picking and field reading by object name, plus a plug-in folder of their own
// when they need to add or miss libraries.
class PluginDialogsTest : public WorkspaceCommandsTest {
protected:
    // The database opened again without its plug-in file, so its set holds the defaults.
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        fs::remove(dbFolder() + "/A/A.plg");
        // Opening again after the file is gone makes the set fall back to its defaults. The check
        // for no load errors that follows gives the error counts of the tests a start at zero.
        ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
        ASSERT_EQ(plugins().loadErrors(), 0);
    }
    void TearDown() override
    {
        // The validation set is emptied before the base class takes the rest down.
        database().validation.clear();
        WorkspaceCommandsTest::TearDown();
    }

    // Runs the menu entry and acts on the modal window it shows; false when none showed.
    template <class Dialog>
    bool onMenu(const char* entry, const std::function<void(Dialog&)>& act)
    {
        // Stays false when no window came up or when it was of another type, so callers can assert
        // that the entry opened the dialog they named.
        bool shown = false;
        ScriptedModals script([&](QDialog& window) {
            auto* dialog = dynamic_cast<Dialog*>(&window);
            shown = dialog != nullptr;
            if (dialog)
                act(*dialog);
            // A window the action left open is rejected, as the modal loop inside trigger() would
            // otherwise not return.
            if (window.isVisible())
                window.reject();
        });
        // Returns when the modal window has closed, so act has run by the time shown is read.
        main().findChild<QAction*>(QLatin1String(entry))->trigger();
        return shown;
    }
    // A press on the row's browse button, the scripted chooser answering the path.
    static void browse(QWidget& dialog, const char* field, const std::string& path)
    {
        // The chooser is scripted for this one press. The button's name is the field's with
        // "Browse" added, so tf_gridLib is browsed by tf_gridLibBrowse.
        ScriptedFiles files([path](const FileQuery&) { return FileAnswer(path); });
        QTest::mouseClick(control<QToolButton>(&dialog, (std::string(field) + "Browse").c_str()), Qt::LeftButton);
    }
    // A click on the list's row, as a user chooses it.
    static void pick(QListWidget* list, int row)
    {
        // The row is made current and then clicked at its centre, so a dialog that follows the
        // current row and one that follows the click both react.
        list->setCurrentRow(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static std::string text(QWidget& dialog, const char* field)
    {
        return latin1(control<QLineEdit>(&dialog, field)->text());
    }
    // Finds the row by slot number, not by place, because the rows are ordered by page. It returns
    // a reference, so a slot without a row throws instead of giving back something made up.
    static const PlugRow& rowOf(int slot)
    {
        for (const PlugRow& row : kPlugRows)
            if (row.slot == slot)
                return row;
        throw std::logic_error("no row");
    }
    Plugin& plugins() { return database().plugins; }
    // A plug-in folder of the test's own: the window tests' libraries and the example without calls.
    void ownPluginFolder()
    {
        // The stub libraries are copied, links kept as links, so that a test can add nocall.so
        // beside them without changing the shared folder.
        fs::copy(testPath("STUB_PLUGINS"), pluginDir_.path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::copy_file(testPath("TEST_PLUGINS", "/nocall.so"), pluginDir_.file("nocall.so"));
        ownFolder_ = std::make_unique<PluginFolder>(pluginDir_.path());
    }

    TempDir pluginDir_;
    TempDir elsewhere_;
    // Declared after pluginDir_ and therefore destroyed before it, so the folder setting goes
    // while the directory it names still exists.
    std::unique_ptr<PluginFolder> ownFolder_;
};

// A database opened from the File menu while default libraries are missing shows the warning.
TEST_F(PluginDialogsTest, OpeningADatabaseWithMissingLibrariesWarnsOnce)
{
    EXPECT_TRUE(shown("warning").empty());
    // An empty folder stands in for the plug-in folder, so the default libraries are not found
    // when the database is opened next.
    PluginFolder empty(pluginDir_.path());
    {
        ScriptedFiles files([this](const FileQuery&) { return FileAnswer(dbFile("A")); });
        main().findChild<QAction*>(QStringLiteral("MM_OpenDb"))->trigger();
    }
    // The 22 failed loads are counted one by one but told to the user in a single warning.
    EXPECT_EQ(plugins().loadErrors(), 22);
    EXPECT_EQ(shown("warning"), std::vector<std::string>{"Plugins|Some plugins could not be loaded\nCheck Warn Window"});
}

// The rows as the dialog's table gives them: page, labels, slot, fields and buttons, the failure.
TEST_F(PluginDialogsTest, ThePluginEditorShowsOneRowPerSlotWithTheLoadedNames)
{
    // fields holds the names of the controls in one string, the DLL pair first and then the
    // library pair. The two GUI rows have no library field and so list two names instead of four.
    const struct {
        const char* page;
        const char* label;
        const char* simLabel;
        int slot;
        const char* fields;
        const char* failure;
    } table[] = {
        {"Graphics", "Entity", "Entity", 21, "tf_entDll bt_EDdel tf_entLib bt_ELdel", "Problem with Entity DLL"},
        {"Graphics", "Grid", "Grid", 7, "tf_gridDll bt_GDdel tf_gridLib bt_GLdel", "Problem with Grid DLL"},
        {"Graphics", "Scenario", "Scenario", 14, "tf_scenDll bt_SDdel tf_scenLib bt_SLdel", "Problem with Scenario DLL"},
        {"Graphics", "Overlay", "Overlay", 19, "tf_ovrlyDll bt_ODdel tf_ovrlyLib bt_OLdel", "Problem with Overlay DLL"},
        {"Graphics", "Graphics", "Graphics", 18, "tf_gfxDll bt_XDdel tf_gfxLib bt_XLdel", "Problem with Gfx DLL"},
        {"Graphics", "Extra", "Extra", 17, "tf_extraDll BitBtn1 tf_extraLib bt_ULdel", "Problem with User DLL"},
        {"Graphics", "Plans", "Plan", 22, "tf_planDll bt_PlDel tf_planLib bt_plLdel", "Problem with Plan DLL"},
        {"Layers", "FlightPlan", "FlightPlan", 15, "tf_fplanDll bt_FplanDdel tf_fplanLib bt_FplanLdel",
         "Problem with Flight-Plan DLL"},
        {"Layers", "RNav", "RNav", 10, "tf_rnavDll bt_RnavDdel tf_rnavLib bt_RnavLdel", "Problem with RNav DLL"},
        {"Layers", "Road", "Road", 13, "tf_roadDll bt_RdDdel tf_roadLib bt_RdLdel", "Problem with Road DLL"},
        {"Layers", "Wind", "Wind", 12, "tf_windDll bt_WdDdel tf_windLib bt_WdLdel", "Problem with Wind DLL"},
        {"Layers", "Mesh", "Mesh", 11, "tf_meshDll bt_MhDdel tf_meshLib bt_MhLdel", "Problem with Mesh DLL"},
        {"Layers", "Orbit", "Orbit", 16, "tf_orbitDll bt_OrbitDdel tf_orbitLib bt_OrbitLdel", "Problem with Orbit DLL"},
        {"Terrain", "Elev", "Elev", 8, "tf_elevDll bt_LVDdel tf_elevLib bt_LVLdel", "Problem with Elev DLL"},
        {"Terrain", "Coast", "Coast", 9, "tf_coastDll bt_TPDdel tf_coastLib bt_TPLdel", "Problem with Coast DLL"},
        {"Terrain", "WFrame", "WFrame", 5, "tf_wframeDll bt_WFDdel tf_wframeLib bt_WFLdel", "Problem with Wire-Frame DLL"},
        {"Terrain", "OpenFlt", "OpenFlt", 3, "tf_openfltDll bt_OFDdel tf_openfltLib bt_OFLdel", "Problem with Open-Flight DLL"},
        {"Terrain", "NavChart", "NavChart", 4, "tf_navchartDll bt_NCDdel tf_navchartLib bt_NCLdel", "Problem with NavChart DLL"},
        {"Terrain", "ArcInfo", "ArcInfo", 2, "tf_arcinfDll bt_AIDdel tf_arcinfLib bt_AILdel", "Problem with ArcInfo DLL"},
        {"Terrain", "Raster", "Raster", 0, "tf_rasterDll bt_RDdel tf_rasterLib bt_RLdel", "Problem with Map/Raster DLL"},
        {"Terrain", "WebMap", "WebMap", 1, "tf_webmapDll bt_WMDdel tf_webmapLib bt_WMdel", "Problem with Map/Raster DLL"},
        {"Terrain", "SVG Map", "SVG Map", 6, "tf_svgmapDll bt_SVGDdel tf_svgmapLib bt_SVGdel", "Problem with SvgMap DLL"},
        {"GUI", "Runtime", "Runtime", 20, "tf_runtimeDll bt_RtDel", "Problem with Runtime DLL"},
        {"GUI", "3D Editor", "3D Editor", 23, "tf_x3dDll bt_x3dDel", "Problem with Editor3D DLL"},
    };
    // Asserted before the loop, since the loop runs over kPlugRows and reads table at the same
    // index; a longer kPlugRows would run past its end.
    ASSERT_EQ(kPlugRows.size(), std::size(table));
    for (std::size_t i = 0; i < kPlugRows.size(); ++i) {
        const PlugRow& row = kPlugRows[i];
        // Joins the row's names the way the table writes them; Grid gives "tf_gridDll bt_GDdel
        // tf_gridLib bt_GLdel". The library part is added just for rows that have one.
        std::string fields = std::string(row.dllField) + " " + row.dllDelete;
        if (row.libField)
            fields += std::string(" ") + row.libField + " " + row.libDelete;
        EXPECT_STREQ(row.page, table[i].page) << i;
        EXPECT_STREQ(row.label, table[i].label) << i;
        EXPECT_STREQ(row.simLabel, table[i].simLabel) << i;
        EXPECT_EQ(row.slot, table[i].slot) << i;
        EXPECT_EQ(fields, table[i].fields) << i;
        EXPECT_STREQ(row.failure, table[i].failure) << i;
    }

    ASSERT_TRUE(onMenu<TPlugProp>("MM_Plugins", [&](TPlugProp& dialog) {
        EXPECT_EQ(latin1(dialog.windowTitle()), "Plugin Editor");
        EXPECT_EQ(dialog.findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^tf_.*Dll$"))).size(), 25) << "24 rows and the globe";
        // Two fewer than the 24 rows, because Runtime and 3D Editor have no library field.
        EXPECT_EQ(dialog.findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^tf_.*Lib$"))).size(), 22);
        // The database's set holds the default names, shown as the files they load.
        EXPECT_EQ(text(dialog, "tf_gridDll"), "def_grid.so");
        EXPECT_EQ(text(dialog, "tf_x3dDll"), "");
        EXPECT_EQ(text(dialog, "tf_xGlobeDll"), "");
        // White marks a field in order; a library that cannot be found turns its field red, which
        // the next test checks.
        EXPECT_EQ(control<QLineEdit>(&dialog, "tf_gridDll")->palette().color(QPalette::Base), QColor(Qt::white));
        dialog.cb_showFullPath->click();
        // The full path is compared in absolute, normalised form, so the form in which the test's
        // folder is given does not matter. A second click brings the short name back for the rest
        // of the test.
        EXPECT_EQ(text(dialog, "tf_gridDll"), fs::absolute(testPath("STUB_PLUGINS")).lexically_normal().string() + "/def_grid.so");
        dialog.cb_showFullPath->click();
        QTest::mouseClick(dialog.btn_Help, Qt::LeftButton);
        // Help leaves the dialog open and writes its context number to the log, which is read
        // after the dialog has closed.
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_NE(guiLogText().find("Help context 482\n"), std::string::npos);
}

// A choice loads at once and is checked for the row's entry point; a bad one is let go and its
// field emptied; the library field keeps the file part; Save writes the file the set was read from.
TEST_F(PluginDialogsTest, AChosenLibraryIsCheckedForItsCallAndSaveWritesTheFile)
{
    // Must come before the dialog opens, so that the files browsed below lie in the plug-in folder
    // in use.
    ownPluginFolder();
    const PlugRow& openFlt = rowOf(Plugin::kOpenFltDraw);
    const std::string plg = dbFolder() + "/A/A.plg";
    // SetUp removed A.plg, but the set still holds its path. Save writes to that path, so the byte
    // checks at the end depend on it.
    ASSERT_STREQ(plugins().fileName, plg.c_str());
    // The same library outside the plug-in folder: its content is fine, so its refusal below can
    // be put down to its place.
    fs::copy_file(pluginDir_.file("stub.so"), elsewhere_.file("stub.so"));
    ASSERT_TRUE(onMenu<TPlugProp>("MM_Plugins", [&](TPlugProp& dialog) {
        // This library is there but lacks the entry point of the row, so it is refused after
        // loading. Field, binding and module handle must all be empty afterwards.
        browse(dialog, openFlt.dllField, pluginDir_.file("nocall.so"));
        EXPECT_EQ(shown("error"), std::vector<std::string>{"Error Loading Plugin|Problem with Open-Flight DLL"});
        EXPECT_EQ(text(dialog, openFlt.dllField), "");
        EXPECT_FALSE(plugins().bound(Plugin::kOpenFltDraw));
        EXPECT_EQ(plugins().calls[Plugin::kOpenFltDraw].module, nullptr) << "the library is let go at once";
        // Emptied between the steps, so each check sees just the errors of its own choice.
        messages.messages.clear();

        browse(dialog, openFlt.dllField, pluginDir_.file("missing.so"));
        // A missing file gives two errors, first the path not found and then the row's own failure
        // text.
        EXPECT_EQ(shown("error"), (std::vector<std::string>{"Error Loading Plugin|Cannot find: " + pluginDir_.file("missing.so"),
                                                            "Error Loading Plugin|Problem with Open-Flight DLL"}));
        EXPECT_EQ(control<QLineEdit>(&dialog, openFlt.dllField)->palette().color(QPalette::Base), QColor(Qt::red));
        messages.messages.clear();

        browse(dialog, openFlt.dllField, elsewhere_.file("stub.so"));
        ASSERT_EQ(shown("error").size(), 1u);
        // The message has to name the folder the library was taken from, which tells this refusal
        // from the others.
        EXPECT_NE(shown("error")[0].find(elsewhere_.path()), std::string::npos) << shown("error")[0];
        EXPECT_FALSE(plugins().bound(Plugin::kOpenFltDraw));
        messages.messages.clear();

        browse(dialog, openFlt.dllField, pluginDir_.file("stub.so"));
        EXPECT_TRUE(shown("error").empty());
        EXPECT_EQ(text(dialog, openFlt.dllField), "stub.so");
        EXPECT_TRUE(plugins().bound(Plugin::kOpenFltDraw));
        EXPECT_EQ(control<QLineEdit>(&dialog, openFlt.dllField)->palette().color(QPalette::Base), QColor(Qt::white));

        // The Entity, Grid and Plans controls used next share a page, while the row used so far is
        // on Terrain; their page is made current before they are clicked.
        dialog.PageCtrl->setCurrentIndex(1);
        // A library name is merely noted, not loaded, so a path to any file will do;
        // /usr/lib/grid.lib is stored as grid.lib.
        browse(dialog, "tf_gridLib", "/usr/lib/grid.lib");
        EXPECT_EQ(text(dialog, "tf_gridLib"), "grid.lib");
        EXPECT_STREQ(plugins().calls[Plugin::kGridDraw].libName, "grid.lib");
        QTest::mouseClick(control<QToolButton>(&dialog, "bt_ELdel"), Qt::LeftButton);
        QTest::mouseClick(control<QToolButton>(&dialog, "bt_PlDel"), Qt::LeftButton);
        // Deleting the name unbinds the call at once, before Save.
        EXPECT_FALSE(plugins().bound(Plugin::kPlanDraw));
        EXPECT_EQ(text(dialog, "tf_planDll"), "");
        QTest::mouseClick(dialog.btn_Save, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_TRUE(shown("error").empty());
    // The file written is the set's own form: read back and written again, the same bytes.
    const std::string written = fileBytes(plg);
    // Each slot is written as its call's name, the DLL and the library, one to a line, with ***
    // where a name is empty. The plan slot, emptied above, therefore has *** twice.
    EXPECT_NE(written.find("OpenFltDraw\nstub.so\n***\n"), std::string::npos) << written;
    EXPECT_NE(written.find("GridDraw\ndef_grid.dll\ngrid.lib\n"), std::string::npos) << written;
    EXPECT_NE(written.find("PlanDraw\n***\n***\n"), std::string::npos) << written;
    Plugin again;
    // Uses a separate set, so what is written the second time can come from the file alone.
    ASSERT_EQ(again.read(plg.c_str()), 1);
    ASSERT_EQ(again.write(elsewhere_.file("again.plg").c_str()), 1);
    EXPECT_EQ(fileBytes(elsewhere_.file("again.plg")), written);
}

// Save without a file, or on a file that cannot be replaced, says so and leaves the file; Cancel
// keeps the changes made, which act at once.
TEST_F(PluginDialogsTest, ASaveThatFailsSaysSoAndCancelKeepsTheChanges)
{
    const std::string plg = dbFolder() + "/A/A.plg";
    // SetUp removed A.plg, so it is written once here to have bytes to compare with.
    ASSERT_EQ(plugins().write(""), 1);
    const std::string before = fileBytes(plg);
    // Read-only makes Save fail on a file that exists; the mode is put back right after the dialog
    // so later steps can work with the file again.
    chmod(plg.c_str(), 0444);
    ASSERT_TRUE(onMenu<TPlugProp>("MM_Plugins", [&](TPlugProp& dialog) {
        QTest::mouseClick(control<QToolButton>(&dialog, "bt_GDdel"), Qt::LeftButton);
        QTest::mouseClick(dialog.btn_Save, Qt::LeftButton);
    }));
    chmod(plg.c_str(), 0644);
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Saving|Cannot Save the Plugin!"});
    EXPECT_EQ(fileBytes(plg), before);
    // The failed save does not undo the deletion: the grid call stays unbound while the file keeps
    // its old bytes.
    EXPECT_FALSE(plugins().bound(Plugin::kGridDraw));

    messages.messages.clear();
    // An empty file name leaves Save with nowhere to write, which is the second way for it to
    // fail.
    plugins().fileName[0] = '\0';
    ASSERT_TRUE(onMenu<TPlugProp>("MM_Plugins", [&](TPlugProp& dialog) {
        QTest::mouseClick(control<QToolButton>(&dialog, "bt_SDdel"), Qt::LeftButton);
        QTest::mouseClick(dialog.btn_Cancel, Qt::LeftButton);
    }));
    EXPECT_TRUE(shown("error").empty());
    EXPECT_FALSE(plugins().bound(Plugin::kScenDraw)) << "a change survives Cancel";
    // Opened a third time, because the opening before ended with Cancel and did not try to save.
    ASSERT_TRUE(onMenu<TPlugProp>("MM_Plugins", [&](TPlugProp& dialog) { QTest::mouseClick(dialog.btn_Save, Qt::LeftButton); }));
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Saving|Cannot Save the Plugin!"});
    // Still the bytes from the start, after one Save that was refused and one that had no file.
    EXPECT_EQ(fileBytes(plg), before);
}

// The validation folder of the test: the example routines listed as a Plan and a Model routine,
// and one whose library is missing.
class ValidationDialogTest : public PluginDialogsTest {
protected:
    void SetUp() override
    {
        PluginDialogsTest::SetUp();
        // One routine to a line, its fields separated by tabs: kind, name, two more names and the
        // library. Way and Radar share a library, so both load while Gone cannot.
        valid_.list("2\nPlan\tWay\tNotify\tCheck\ttest_valid.so\n"
                    "Model\tRadar\tNotify\tCheck\ttest_valid.so\n"
                    "Model\tGone\tNotify\tCheck\tgone.so\n");
    }
    static std::vector<std::string> rows(const QListWidget* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(latin1(list->item(i)->text()));
        return texts;
    }

    ValidationFolder valid_;
};

// Goes through adding, counting, failing, double-clicking and removing in one dialog, then closes
// it with Save. The selection lives in the database's set and reaches the file when the database
// is saved.
TEST_F(ValidationDialogTest, RoutinesAreAddedAtOnceListedWithTheirBindingsAndSavedWithTheDatabase)
{
    Validation& set = database().validation;
    // Declared outside the dialog's handler, because the set's bindings refer to these points and
    // they must live on until the dialog is closed.
    std::vector<std::unique_ptr<PlanPoint>> points;
    ASSERT_TRUE(onMenu<TValidProp>("MM_Validations", [&](TValidProp& dialog) {
        EXPECT_EQ(latin1(dialog.windowTitle()), "Validation Routines");
        EXPECT_EQ(rows(dialog.lb_selected), std::vector<std::string>{});
        EXPECT_EQ(rows(dialog.lb_available), (std::vector<std::string>{"Way (Plan)", "Radar (Model)", "Gone (Model)"}));
        EXPECT_EQ(latin1(dialog.pb_del->toolTip()), "Add the selected Logic");
        QTest::mouseClick(dialog.pb_add, Qt::LeftButton);
        EXPECT_TRUE(rows(dialog.lb_selected).empty()) << "nothing chosen: only a refresh";

        pick(dialog.lb_available, 0);
        EXPECT_TRUE(dialog.pb_add->isEnabled());
        EXPECT_FALSE(dialog.pb_del->isEnabled());
        QTest::mouseClick(dialog.pb_add, Qt::LeftButton);
        // Way is added a second time on purpose; the list checked below still has a single line
        // for it.
        pick(dialog.lb_available, 0);
        QTest::mouseClick(dialog.pb_add, Qt::LeftButton);
        for (int i = 0; i < 3; ++i) {
            points.push_back(std::make_unique<PlanPoint>("Way"));
            // Binding goes straight to the set, past the dialog, so the list needs the refresh()
            // below to show it. The three points make up the 3 in "Way (3) Plan".
            set.bindPlanRoutine(points.back().get(), nullptr);
        }
        dialog.refresh();
        EXPECT_EQ(rows(dialog.lb_selected), std::vector<std::string>{"Way (3) Plan"});
        EXPECT_EQ(rows(dialog.lb_available).size(), 3u) << "a selected routine stays available";

        pick(dialog.lb_available, 2);
        QTest::mouseClick(dialog.pb_add, Qt::LeftButton);
        EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|Cannot load Routine: gone.so"});
        // A routine whose library cannot be loaded leaves the selection as it was.
        EXPECT_EQ(rows(dialog.lb_selected), std::vector<std::string>{"Way (3) Plan"});

        pick(dialog.lb_available, 1);
        // A double click on an available routine does the same as choosing it and pressing Add.
        // Nothing was bound to Radar, hence its count of 0.
        QTest::mouseDClick(dialog.lb_available->viewport(), Qt::LeftButton, {},
                           dialog.lb_available->visualItemRect(dialog.lb_available->item(1)).center());
        EXPECT_EQ(rows(dialog.lb_selected), (std::vector<std::string>{"Way (3) Plan", "Radar (0) Model"}));
        pick(dialog.lb_selected, 0);
        EXPECT_TRUE(dialog.pb_del->isEnabled());
        // Way is removed although three points are bound to it; a count above zero does not block
        // the removal.
        QTest::mouseClick(dialog.pb_del, Qt::LeftButton);
        EXPECT_EQ(rows(dialog.lb_selected), std::vector<std::string>{"Radar (0) Model"});
        QTest::mouseClick(dialog.btn_help, Qt::LeftButton);
        QTest::mouseClick(dialog.btn_save, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }));
    // The points are freed before the database is saved, after Way, which they were bound to, has
    // left the selection.
    points.clear();
    EXPECT_NE(guiLogText().find("Help context 1706\n"), std::string::npos);
    const std::string vld = dbFolder() + "/A/A.vld";
    EXPECT_EQ(fileBytes(vld), "490\n0\n") << "the dialog writes no file";

    // The database's save writes the selection, which reads back the same.
    ASSERT_EQ(database().save(dbFolder().c_str(), "A"), 1);
    const std::string saved = fileBytes(vld);
    EXPECT_NE(saved.find("Radar"), std::string::npos) << saved;
    // The saved file is read into a fresh set and written from there; equal bytes show that
    // reading and writing lose nothing.
    Validation again;
    ASSERT_EQ(again.read(vld.c_str()), 1);
    ASSERT_EQ(again.selected.size(), 1u);
    EXPECT_STREQ(again.selected[0]->name, "Radar");
    ASSERT_EQ(again.write(valid_.file("again.vld").c_str()), 1);
    EXPECT_EQ(fileBytes(valid_.file("again.vld")), saved);
}

// The dialog also opens from the preferences' menu entry.
TEST_F(ValidationDialogTest, ThePreferencesEntryOpensTheSameDialog)
{
    // The entry's name differs from the one used above in its last letter only.
    EXPECT_TRUE(onMenu<TValidProp>("MM_Validation", [](TValidProp& dialog) {
        EXPECT_EQ(dialog.lb_available->count(), 3);
        QTest::mouseClick(dialog.btn_cancel, Qt::LeftButton);
    }));
}

// Choosing a scenario in the tree drops every binding and binds the shown scenario's objects.
TEST_F(ValidationDialogTest, ChoosingAScenarioLeavesOnlyItsObjectsBound)
{
    Validation& set = database().validation;
    // The pointer is kept for the whole test, since the bindings are counted on this same routine
    // before and after the change of scenario.
    ValidFunc* way = set.findAvailable(Validation::kPlan, "Way");
    ASSERT_NE(way, nullptr);
    ASSERT_EQ(set.select(way), 1);
    EntRep* first = addEntity("First");
    first->newPlanPoint(new PlanPoint("Way"));
    // Binds the point of the current scenario. This one binding is what the change of scenario has
    // to drop.
    currentScenario->refreshLinks();
    ASSERT_EQ(way->bindings.size(), 1u);

    auto* beta = new ScnRep(&database());
    beta->setName("Beta");
    database().addScenario(beta);
    // Beta becomes current before Second is created, so that the entity and its point belong to
    // Beta and not to the first scenario.
    currentScenario = beta;
    EntRep* second = addEntity("Second");
    PlanPoint* secondPoint = second->newPlanPoint(new PlanPoint("Way"));
    // Marks the scenario part of the tree as stale so that refreshAll() rebuilds it and Beta has a
    // node to choose.
    main().designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
    main().refreshAll();
    route(treeNode(main(), ScnRep::kType, beta->id));
    EXPECT_EQ(currentScenario, beta);
    // One binding, not two: the first scenario's point is gone and the one left is Second's.
    ASSERT_EQ(way->bindings.size(), 1u);
    EXPECT_EQ(way->bindings[0].planPoint, secondPoint);
}

// The installation's add-on lists: a delivered sprite and feature, and a sprite of the user's.
class AddOnConfigTest : public PluginDialogsTest {
protected:
    void SetUp() override
    {
        PluginDialogsTest::SetUp();
        for (const char* folder : {"Sprite", "Feature"})
            fs::create_directories(install_.file(folder));
        // The columns are the enabled flag, name, DLL, library and include file, separated by
        // tabs. TestLamp starts enabled and Mine disabled, which rows() shows as "TestLamp+" and
        // "Mine-".
        writeBytes(install_.file("Sprite/sprites.lst"), "1\tTestLamp\tTestLampX.dll\tTestLampM.lib\ttestlamp.h\n");
        writeBytes(install_.file("Sprite/sprites_user.lst"), "0\tMine\tmine.so\tmine.a\tmine.h\n");
        writeBytes(install_.file("Feature/features.lst"), "1\tFog\tfog.so\tfog.a\tfog.h\n");
    }
    // Adds the check mark to the text, + for checked and - for not, so one comparison covers
    // order, names and switches.
    static std::vector<std::string> rows(const QListWidget* list)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < list->count(); ++i)
            texts.push_back(latin1(list->item(i)->text()) + (list->item(i)->checkState() == Qt::Checked ? "+" : "-"));
        return texts;
    }
    // Sends key strokes, so the dialog sees the text as typed by a user. An empty text sends none
    // and just leaves the field cleared.
    static void type(QLineEdit* field, const char* text)
    {
        field->clear();
        QTest::keyClicks(field, QLatin1String(text));
    }
    // Fills the four fields in the order of the list file's columns but does not press Update, so
    // the entry stays pending until the test does something with it.
    static void fill(TExtraConfig& dialog, const char* name, const char* dll, const char* lib, const char* include)
    {
        type(dialog.tf_str, name);
        type(dialog.tf_dll, dll);
        type(dialog.tf_lib, lib);
        type(dialog.tf_inc, include);
    }
    std::string file(const char* name) const { return fileBytes(install_.file(name)); }
};

// Tries the new entry with an empty field, with a tab in a field and then complete. The last one
// must show up in the dialog, in the configuration read back and in the user's file, but not in
// the delivered one.
TEST_F(AddOnConfigTest, ANewSpriteEntryGoesToTheUserListAndTheSaveWarnsOfTheRestart)
{
    const std::string features = file("Feature/features.lst");
    ASSERT_TRUE(onMenu<TExtraConfig>("MM_SpriteSettings", [&](TExtraConfig& dialog) {
        EXPECT_EQ(latin1(dialog.windowTitle()), "AddOn Configuration Window");
        EXPECT_EQ(dialog.Tab->currentIndex(), TExtraConfig::kSpritesTab);
        EXPECT_EQ(rows(dialog.cl_list), (std::vector<std::string>{"TestLamp+", "Mine-"}));
        fill(dialog, "Beacon", "beacon.so", "beacon.a", "");
        QTest::mouseClick(dialog.pb_upd, Qt::LeftButton);
        EXPECT_EQ(dialog.cl_list->count(), 2) << "an empty field adds nothing";
        // An empty field is passed over in silence, whereas the tab below brings an error.
        EXPECT_TRUE(shown("error").empty());
        // Set directly, because a typed tab would move the focus instead of entering the
        // character.
        dialog.tf_inc->setText(QStringLiteral("bea\tcon.h"));
        QTest::mouseClick(dialog.pb_upd, Qt::LeftButton);
        EXPECT_EQ(dialog.cl_list->count(), 2) << "a tab would shift the columns";
        EXPECT_EQ(shown("error").size(), 1u);
        type(dialog.tf_inc, "beacon.h");
        QTest::mouseClick(dialog.pb_upd, Qt::LeftButton);
        EXPECT_EQ(rows(dialog.cl_list), (std::vector<std::string>{"TestLamp+", "Mine-", "Beacon+"}));
        EXPECT_EQ(latin1(dialog.tf_str->text()), "") << "the fields are ready for the next entry";
        QTest::mouseClick(dialog.btn_Help, Qt::LeftButton);
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }));
    EXPECT_EQ(shown("warning"),
              std::vector<std::string>{"Warning|You will need to restart Brindlex for\nthese changes to be effective on the GUI!"});
    EXPECT_NE(guiLogText().find("Help context 9721\n"), std::string::npos);
    // Delivered entries come first and the user's after them, so TestLamp is 0, Mine is 1 and the
    // new Beacon is 2, flagged as the user's and enabled.
    const std::vector<SpriteCfg> read = getSpriteConfig();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_STREQ(read[2].Name, "Beacon");
    EXPECT_STREQ(read[2].DLL, "beacon.so");
    EXPECT_STREQ(read[2].Lib, "beacon.a");
    EXPECT_STREQ(read[2].Include, "beacon.h");
    EXPECT_EQ(read[2].user, 1);
    EXPECT_EQ(read[2].enabled, 1);
    EXPECT_NE(file("Sprite/sprites_user.lst").find("1\tBeacon\tbeacon.so\tbeacon.a\tbeacon.h\n"), std::string::npos);
    const std::string delivered = file("Sprite/sprites.lst");
    EXPECT_NE(delivered.find("1\tTestLamp\tTestLampX.dll\tTestLampM.lib\ttestlamp.h\n"), std::string::npos) << delivered;
    EXPECT_EQ(delivered.find("Beacon"), std::string::npos);
    EXPECT_NE(file("Feature/features.lst").find("1\tFog\tfog.so\tfog.a\tfog.h\n"), std::string::npos);
}

// Only the user's entries change or go, each removal asked; a delivered entry is only switched.
TEST_F(AddOnConfigTest, EntriesAreChangedRemovedAndSwitchedAsTheirListAllows)
{
    const std::string before = file("Sprite/sprites_user.lst");
    ASSERT_TRUE(onMenu<TExtraConfig>("MM_SpriteSettings", [&](TExtraConfig& dialog) {
        // OK without a change must neither write nor warn, which makes the warning in the test
        // above a sign that something was written.
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    }));
    EXPECT_TRUE(shown("warning").empty()) << "no change: nothing written";
    EXPECT_EQ(file("Sprite/sprites_user.lst"), before);

    ASSERT_TRUE(onMenu<TExtraConfig>("MM_SpriteSettings", [&](TExtraConfig& dialog) {
        pick(dialog.cl_list, 0);
        EXPECT_EQ(latin1(dialog.tf_dll->text()), "TestLampX.dll");
        EXPECT_FALSE(dialog.bt_del->isEnabled()) << "a delivered entry";
        // The fields of a delivered entry can be typed into, but Update does not take them: the
        // line keeps its name.
        type(dialog.tf_str, "Renamed");
        QTest::mouseClick(dialog.pb_upd, Qt::LeftButton);
        EXPECT_FALSE(dialog.pb_upd->isEnabled());
        EXPECT_EQ(rows(dialog.cl_list)[0], "TestLamp+");
        // The check mark is the one thing that may change on a delivered entry; OK later writes it
        // as a leading 0 in sprites.lst.
        dialog.cl_list->item(0)->setCheckState(Qt::Unchecked);

        pick(dialog.cl_list, 1);
        EXPECT_TRUE(dialog.bt_del->isEnabled());
        type(dialog.tf_lib, "");
        QTest::mouseClick(dialog.pb_upd, Qt::LeftButton);
        EXPECT_EQ(latin1(dialog.tf_lib->text()), "") << "an empty field is refused";
        // Choosing the row again loads the stored values, so mine.a coming back shows that the
        // refused update changed nothing.
        pick(dialog.cl_list, 1);
        EXPECT_EQ(latin1(dialog.tf_lib->text()), "mine.a");
        type(dialog.tf_lib, "other.a");
        QTest::mouseClick(dialog.pb_upd, Qt::LeftButton);
        // Answers No, so the deletion is asked about and Mine stays in the list.
        messages.script({{0, 0}});
        pick(dialog.cl_list, 1);
        QTest::mouseClick(dialog.bt_del, Qt::LeftButton);
        EXPECT_EQ(rows(dialog.cl_list), (std::vector<std::string>{"TestLamp-", "Mine-"}));
        ASSERT_EQ(messages.of("question").size(), 1u);
        EXPECT_EQ(messages.of("question")[0].title, "Warning");
        EXPECT_EQ(messages.of("question")[0].text, "Are you sure you want to\nremove selected Item?");
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    }));
    // The old library name must be gone and not just joined by the new one: the entry was changed
    // in place, with its flag still 0.
    EXPECT_EQ(file("Sprite/sprites_user.lst").find("mine.a"), std::string::npos);
    EXPECT_NE(file("Sprite/sprites_user.lst").find("0\tMine\tmine.so\tother.a\tmine.h\n"), std::string::npos);
    EXPECT_NE(file("Sprite/sprites.lst").find("0\tTestLamp\t"), std::string::npos) << "switched off";

    messages.messages.clear();
    ASSERT_TRUE(onMenu<TExtraConfig>("MM_SpriteSettings", [&](TExtraConfig& dialog) {
        // Answers Yes this time. The line leaves the list at once, but the file follows on OK, and
        // here Cancel is pressed.
        messages.script({{1, 0}});
        pick(dialog.cl_list, 1);
        QTest::mouseClick(dialog.bt_del, Qt::LeftButton);
        EXPECT_EQ(rows(dialog.cl_list), std::vector<std::string>{"TestLamp-"});
        QTest::mouseClick(dialog.btn_Cancel, Qt::LeftButton);
    }));
    EXPECT_NE(file("Sprite/sprites_user.lst").find("Mine"), std::string::npos) << "Cancel writes nothing";
}

// Edits pending when another tab is chosen make their entry in the list of the tab chosen.
TEST_F(AddOnConfigTest, PendingEditsGoToTheListOfTheTabChosen)
{
    ASSERT_TRUE(onMenu<TExtraConfig>("MM_FeatureSettings", [&](TExtraConfig& dialog) {
        // The menu entry decides which tab is shown first; the sprite entry opens the same dialog
        // on the other tab.
        EXPECT_EQ(dialog.Tab->currentIndex(), TExtraConfig::kFeaturesTab);
        EXPECT_EQ(rows(dialog.cl_list), std::vector<std::string>{"Fog+"});
        QTest::mouseClick(dialog.btn_Help, Qt::LeftButton);
        fill(dialog, "Rain", "rain.so", "rain.a", "rain.h");
        // The four fields are shared by both tabs. Update was not pressed for Rain, so changing
        // the tab is what turns the typed text into an entry, after the new tab's list has come
        // up.
        dialog.Tab->setCurrentIndex(TExtraConfig::kSpritesTab);
        EXPECT_EQ(rows(dialog.cl_list), (std::vector<std::string>{"TestLamp+", "Mine-", "Rain+"}));
        dialog.Tab->setCurrentIndex(TExtraConfig::kFeaturesTab);
        EXPECT_EQ(rows(dialog.cl_list), std::vector<std::string>{"Fog+"});
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    }));
    // Help follows the tab shown: the sprites tab logs 9721 in the test above, the features tab
    // this number.
    EXPECT_NE(guiLogText().find("Help context 3806\n"), std::string::npos);
    EXPECT_NE(file("Sprite/sprites_user.lst").find("Rain"), std::string::npos);
    // Rain was typed while the features tab was shown, so the features list is checked as well to
    // see that it did not end up there.
    EXPECT_EQ(file("Feature/features_user.lst").find("Rain"), std::string::npos);
}

// A list file that cannot be replaced is named in the error and left as it was; no restart warning.
TEST_F(AddOnConfigTest, AListThatCannotBeWrittenIsNamedAndKept)
{
    const std::string user = install_.file("Sprite/sprites_user.lst");
    const std::string before = file("Sprite/sprites_user.lst");
    // Read-only from before the dialog opens, so the list can still be read and shown but not
    // replaced.
    chmod(user.c_str(), 0444);
    ASSERT_TRUE(onMenu<TExtraConfig>("MM_SpriteSettings", [&](TExtraConfig& dialog) {
        fill(dialog, "Beacon", "beacon.so", "beacon.a", "beacon.h");
        // Update is not pressed: OK itself takes the pending fields as an entry. Without that
        // there would be no change to save and no error to check.
        QTest::mouseClick(dialog.btn_OK, Qt::LeftButton);
    }));
    // Made writable again before the checks, so the file is back in its usual mode even if one of
    // them ends the test.
    chmod(user.c_str(), 0644);
    ASSERT_EQ(shown("error").size(), 1u);
    EXPECT_NE(shown("error")[0].find("Cannot save the list:\n" + user), std::string::npos) << shown("error")[0];
    EXPECT_TRUE(shown("warning").empty());
    EXPECT_EQ(file("Sprite/sprites_user.lst"), before);
}

} // namespace
