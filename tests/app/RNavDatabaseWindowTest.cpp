// The navigation database window as a double click on an empty spot of the map's navigation
// tab opens it on the navigation section, and the filters window it opens, worked as a user
// works them: a file chosen, reloaded, cleared, saved with its questions, pruned to the terrain.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "database/MainHooksRecorder.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/forms/TRNavFiltersProp.h"
#include "navigation/rnav/forms/TRNavProp.h"
#include "navigation/rnav/forms/TRNavSettingsProp.h"
#include "../support/TestFiles.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

using Lines = std::vector<std::string>;
using Counts = std::array<int, kRNavContentLabels.size()>;
// Replies handed to the message recorder for a question box. What a no leads to depends on the
// question: to the overwrite question it stops the save, to the merge question the save goes on
// and leaves the added items out of the file.
constexpr MessageRecorder::Reply kYes{1, 0};
constexpr MessageRecorder::Reply kNo{0, 0};

// A test fills the navigation section's database, works the window through onWindow while its
// modal loop runs, then checks the records, the files and the recorded messages. The records, the
// settings, the window and the repository mode all outlive a single test, so set-up and tear-down
// both bring them back to a known state.
class RNavDatabaseWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        showWithMapTabs();
        showTab(MainShell::kRNav);
        // The settings are reset apart from the records. Exact counts in the tests rest on the
        // first call, the default filter boxes on the second.
        rnav().clear();
        rnav().settings.reset();
        // What the set-up itself may have reported is dropped, because tests compare the whole
        // list of messages or expect it to be empty.
        messages.messages.clear();
    }
    void TearDown() override
    {
        // The settings window stays open after the press that shows it. A test that stops at a
        // failed assertion before hiding it would leave it open for the next one.
        if (QDialog* settings = DialogRegistry::startupFormOf("TRNavSettingsProp"))
            settings->hide();
        // A global: left at 1 it would turn OK and Apply off in the tests that follow.
        repositoryMode = 0;
        rnav().clear();
        rnav().settings.reset();
        main().hide();
        MapPaneTest::TearDown();
    }
    static Navigation& section() { return database().navigation; }
    static RNavRep& rnav() { return section().rnav; }
    // The registered startup window, which exists before and after it is shown, so tests can look
    // at it outside the modal loop. Null when nothing of that name is registered or it is of
    // another class.
    static TRNavProp* window() { return dynamic_cast<TRNavProp*>(DialogRegistry::startupFormOf("TRNavProp")); }

    // The window a double click on an empty spot of the map shows, worked by act inside its
    // modal loop, then closed unless the act closed it.
    void onWindow(const std::function<void(TRNavProp&)>& act)
    {
        bool shown = false;
        // The script has to be in place before the double click, which returns only when the modal
        // loop has ended. A failed ASSERT in here leaves just the lambda: shown then stays false
        // and the check after the loop fails as well.
        ScriptedModals script([&](QDialog& dialog) {
            auto* opened = dynamic_cast<TRNavProp*>(&dialog);
            ASSERT_NE(opened, nullptr) << latin1(dialog.windowTitle());
            shown = true;
            act(*opened);
            // A window left open would keep the double click from returning. This also closes it
            // after an act that stopped early at a failed assertion of its own.
            if (opened->isVisible())
                opened->reject();
        });
        doubleClickMap(main(), at(40, 40));
        EXPECT_TRUE(shown);
        EXPECT_FALSE(window()->isVisible());
    }
    // The counts as the labels show them, in the order of kRNavContentLabels. A label without a
    // number makes std::stoi throw, which fails the test.
    static Counts shownCounts(const TRNavProp& shown)
    {
        Counts counts{};
        for (std::size_t i = 0; i < counts.size(); ++i)
            counts[i] = std::stoi(textOf(&shown, kRNavContentLabels[i]));
        return counts;
    }
    static Counts countsOf(const RNavDb& db)
    {
        // The order has to follow kRNavContentLabels, so that an entry can be compared with the
        // label of the same index: entry 10, for example, is the restrictive airspaces. The last
        // two have no count taken from the database and are set to 0.
        return {db.countNavaids(),  db.countWaypoints(), db.countHoldings(),  db.countEnroutes(),
                db.countSids(),     db.countStars(),     db.countApproaches(), db.countAirports(),
                db.countRunways(),  db.countRegions(),   db.countRestricts(), 0,
                0};
    }
    // An ordinary navaid (its added flag cleared) and the number of added ones asked for, the
    // added waypoints after the first added navaid.
    void fill(int added)
    {
        // A record made by addNavaid counts as added, so the flag is cleared to make this one look
        // like a record that came from a file.
        rnav().addNavaid("ORD", "K1")->added = 0;
        if (added > 0)
            rnav().addNavaid("ADA", "K1");
        // Starts at 1 because the added navaid is the first of the number asked for. fill(2) gives
        // ORD, ADA and AW1, three records of which two are added; fill(1) makes no waypoint, and
        // fill(0) leaves ORD alone.
        for (int i = 1; i < added; ++i)
            rnav().addWaypoint(("AW" + std::to_string(i)).c_str(), "K1");
    }
    // The file chosen through the field's file dialog; the query it was asked with.
    FileQuery chooseInDialog(TRNavProp& shown, const std::string& chosen)
    {
        FileQuery asked;
        // Stands in for the user while the action runs: it keeps a copy of the query for the
        // caller and gives back the chosen path as the dialog's result.
        ScriptedFiles files([&](const FileQuery& query) {
            asked = query;
            return chosen;
        });
        shown.tf_rnavFname->browseAction()->trigger();
        return asked;
    }
    // The whole database saved in its folder and opened again, its scenario shown on the
    // navigation tab as before.
    void saveAndReopenDatabase()
    {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its own checks.
        ASSERT_EQ(database().save(dbFolder().c_str(), "A"), 1);
        ASSERT_EQ(window_->openDatabase(dbFile("A").c_str(), 0), 1);
        ASSERT_NE(currentScenario, nullptr);
        // The opened scenario may come without a terrain. One is made and tied to its scenario
        // before the refresh and the switch to the navigation tab.
        if (!currentScenario->terrain) {
            currentScenario->terrain = std::make_unique<TerrainRep>();
            currentScenario->terrain->setScenario(currentScenario);
        }
        main().refreshAll();
        showTab(MainShell::kRNav);
    }

    TempDir files_;
};

TEST_F(RNavDatabaseWindowTest, ADoubleClickOnAnEmptySpotShowsTheWindowModallyOnTheSection)
{
    // The checks run while the window is open, since its modal state and the windows opened from
    // its buttons can be seen only then.
    onWindow([&](TRNavProp& shown) {
        EXPECT_TRUE(shown.isModal());
        EXPECT_EQ(shown.dialog.section, &section());
        EXPECT_TRUE(shown.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(latin1(shown.windowTitle()), "RNav Database Properties");
        EXPECT_EQ(latin1(shown.TerrainPages->tabText(0)), "Settings");
        EXPECT_EQ(textOf(&shown, "Label1"), "Navaids:");
        EXPECT_EQ(textOf(&shown, "lb_labvel23"), "Flight-Plans:");
        EXPECT_EQ(latin1(shown.captions[10]->toolTip()), "Restrictive Airspaces");
        EXPECT_EQ(latin1(shown.bt_saveRNav->toolTip()), "Save RNav (modified) database");
        EXPECT_EQ(latin1(shown.cb_rnavOptimize->toolTip()), "Removes everything outside terrain");
        press(&shown, "btn_Help");
        EXPECT_NE(guiLogText().find("Help context 5091"), std::string::npos);

        // This press returns with the settings window still open, so it can be fetched from the
        // registry and hidden here. The filters window below runs a modal loop of its own inside
        // this one and is therefore worked through inModal.
        press(&shown, "bt_rnavSettings");
        auto* settings = dynamic_cast<TRNavSettingsProp*>(DialogRegistry::startupFormOf("TRNavSettingsProp"));
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->isVisible());
        EXPECT_EQ(latin1(settings->windowTitle()), "RNav General Settings");
        EXPECT_EQ(settings->dialog.database, &rnav());
        settings->hide();

        inModal<TRNavFiltersProp>(&shown, "bt_rnavFilters", [&](TRNavFiltersProp& filters) {
            EXPECT_TRUE(filters.isModal());
            EXPECT_EQ(filters.dialog.rnavDb, &rnav());
            EXPECT_EQ(latin1(filters.windowTitle()), "RNav Filters");
        });
        EXPECT_TRUE(shown.isVisible()) << "the filters close, the window stays";
    });
}

TEST_F(RNavDatabaseWindowTest, WithoutASectionTheWindowClosesAsSoonAsItIsShown)
{
    TRNavProp* shown = window();
    ASSERT_NE(shown, nullptr);
    // With no section set the window has nothing to show. The dash is a marker that a refresh
    // would overwrite with a number.
    shown->setObject(nullptr);
    shown->counts[0]->setText(QStringLiteral("-"));
    // No script is installed to close the window, so this call comes back only because the window
    // closes itself.
    ASSERT_TRUE(DialogRegistry::openModal("TRNavProp"));
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(textOf(shown, "lb_navaids"), "-") << "nothing was refreshed";
}

TEST_F(RNavDatabaseWindowTest, AChosenFileIsLoadedProcessedAndCounted)
{
    onWindow([&](TRNavProp& shown) {
        // Choosing the file is enough to load it: no other button is pressed before the records
        // are looked up.
        const FileQuery asked = chooseInDialog(shown, testPath("ARINC_RNAV"));
        EXPECT_EQ(asked.folder, std::string(getDataDir()) + "/RNav");
        EXPECT_EQ(asked.filter, "RNAV Database (*.rnav)");
        EXPECT_EQ(textOf(&shown, "tf_rnavFname"), testPath("ARINC_RNAV"));
        EXPECT_NE(rnav().findSid("MOUNT1", "KSEA", "K1"), nullptr);
        // The airport's own list of runways is filled when the loaded records are processed, so
        // its 4 entries show that loading did more than read them.
        EXPECT_EQ(rnav().findAirport("KSEA", "K1")->runways.nbElem(), 4) << "processed";
        // In label order: 23 navaids, 22 waypoints, 14 holdings, 5 enroutes, 1 SID, 1 STAR, 2
        // approaches, 1 airport, 4 runways, 1 region, 5 restrictive airspaces, then the two
        // entries countsOf sets to 0. The same numbers must be in the labels and in the database.
        const Counts ksea = {23, 22, 14, 5, 1, 1, 2, 1, 4, 1, 5, 0, 0};
        EXPECT_EQ(shownCounts(shown), ksea);
        EXPECT_EQ(countsOf(rnav()), ksea);

        // Reload reads the same file again; a cancelled dialog changes nothing.
        {
            // Lives only in this block, so that it records the reload alone: the wait cursor set
            // and taken back, and a single repaint.
            MainHooksRecorder hooks;
            press(&shown, "bt_rnavReload");
            EXPECT_EQ(hooks.calls, (Lines{"waitCursor", "noWaitCursor"}));
            EXPECT_EQ(hooks.repaints, 1) << "the refresh ends with the repaint";
        }
        EXPECT_EQ(messages.shown("inform"), Lines{"Done|RNav Database reloaded"});
        EXPECT_EQ(shownCounts(shown), ksea);
        // The field, the records and the path behind them must stay as the reload left them.
        chooseInDialog(shown, "");
        EXPECT_EQ(textOf(&shown, "tf_rnavFname"), testPath("ARINC_RNAV"));
        EXPECT_EQ(countsOf(rnav()), ksea);

        // Clear asks nothing.
        messages.messages.clear();
        press(&shown, "bt_rnavClear");
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(textOf(&shown, "tf_rnavFname"), "");
        // The path goes with the records, so a cleared database no longer names a file.
        EXPECT_EQ(rnav().filePath(), nullptr);
        EXPECT_EQ(shownCounts(shown), Counts{});
    });
}

TEST_F(RNavDatabaseWindowTest, ADatabaseWithoutItemBlocksShowsNoFileAndNoCounts)
{
    // Gives the database a path without any records. The window must go by the contents: the field
    // does not show the path and every label reads 0.
    rnav().setPath("/data/RNav/ksea.rnav");
    onWindow([&](TRNavProp& shown) {
        EXPECT_EQ(textOf(&shown, "tf_rnavFname"), "");
        for (const char* name : kRNavContentLabels)
            EXPECT_EQ(textOf(&shown, name), "0") << name;
    });
}

TEST_F(RNavDatabaseWindowTest, InRepositoryModeOkAndApplyAreOffAndTheCommandsStillWork)
{
    // The reload works on a copy in the test's own folder, which holds the same 4 runways as the
    // original.
    std::filesystem::copy_file(testPath("ARINC_RNAV"), files_.file("ksea.rnav"));
    rnav().setFile(files_.file("ksea.rnav").c_str());
    // The order matters: the window shown is the same object both times, so the second pass also
    // proves that buttons turned off by repository mode are turned on again without it.
    const struct {
        int repository;
        bool accept;
    } modes[] = {{1, false}, {0, true}};
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.repository);
        repositoryMode = mode.repository;
        // Each pass expects exactly one message, so the one from the pass before must be gone.
        messages.messages.clear();
        onWindow([&](TRNavProp& shown) {
            EXPECT_EQ(usable(&shown, "btn_OK"), mode.accept);
            EXPECT_EQ(usable(&shown, "btn_Apply"), mode.accept);
            press(&shown, "bt_rnavReload");
            EXPECT_EQ(messages.shown("inform"), Lines{"Done|RNav Database reloaded"});
            EXPECT_EQ(textOf(&shown, "lb_runways"), "4");
        });
    }
}

TEST_F(RNavDatabaseWindowTest, PruneOutKeepsOnlyWhatLiesOnTheTerrain)
{
    WCoord lowerLeft;
    WCoord upperRight;
    terrain().getCorners(lowerLeft, upperRight);
    // The middle of the terrain is inside it whatever its size. OUT keeps that longitude and
    // differs in latitude alone: with corners at latitudes 47 and 49, IN lies at 48 and OUT at 50.
    const double lat = (lowerLeft.getLat() + upperRight.getLat()) / 2;
    const double lon = (lowerLeft.getLon() + upperRight.getLon()) / 2;
    GeoRefNavaid* inside = rnav().addNavaid("IN", "K1");
    inside->lat = lat;
    inside->lon = lon;
    GeoRefWaypoint* outside = rnav().addWaypoint("OUT", "K1");
    outside->lat = upperRight.getLat() + 1.0;
    outside->lon = lon;
    rnav().process();

    onWindow([&](TRNavProp& shown) {
        // Takes the current scenario away for just this press and puts it back before the window
        // closes. Without a scenario there is no terrain to prune to, so the command must leave
        // the records alone and report nothing.
        ScnRep* scenario = std::exchange(currentScenario, nullptr);
        press(&shown, "cb_rnavOptimize");
        currentScenario = scenario;
    });
    EXPECT_EQ(rnav().countWaypoints(), 1) << "no current scenario, nothing pruned";
    EXPECT_TRUE(messages.messages.empty());

    onWindow([&](TRNavProp& shown) {
        // The same command with the scenario in place. The labels are read while the window is
        // open, which shows that it refreshes them after pruning.
        press(&shown, "cb_rnavOptimize");
        EXPECT_EQ(textOf(&shown, "lb_waypoints"), "0");
        EXPECT_EQ(textOf(&shown, "lb_navaids"), "1");
    });
    EXPECT_EQ(messages.shown("inform"), Lines{"Done|RNav Database Optimized"});
    // Asked for by its ident, because outside points to a record that the database no longer
    // holds.
    EXPECT_EQ(rnav().findWaypoint("OUT", "K1"), nullptr);
    EXPECT_NE(rnav().findNavaid("IN", "K1"), nullptr);
}

TEST_F(RNavDatabaseWindowTest, SaveAsksWhatTheTargetAndTheAddedItemsCall)
{
    const std::string old = files_.file("old.rnav");
    const std::string fresh = files_.file("new.rnav");
    const std::string missing = files_.file("gone/x.rnav");
    // An existing target calls for the overwrite question, added items for the merge question, and
    // a row lists the questions in the order they must come. In the missing folder row the merge
    // is agreed to but the write fails, and the 2 items must still count as added: a merge takes
    // effect only with a successful save. The last row gets its extension from the save.
    const struct {
        const char* what;
        std::string typed;
        int added;
        std::vector<MessageRecorder::Reply> answers;
        Lines questions;
        std::string written;  // the file saved, empty when none
        Lines informs, errors;
    } rows[] = {
        {"an existing file refused", old, 0, {kNo}, {"Warning|Overwrite existing database:\n" + old + "?"}, "",
         {}, {}},
        {"an existing file replaced", old, 0, {kYes}, {"Warning|Overwrite existing database:\n" + old + "?"},
         old, {"Save|RNav Database saved: old.rnav"}, {}},
        {"a new file with added items", fresh, 2, {kNo}, {"Merging with Db|Merge the 2 added RNav items?"},
         fresh, {"Save|RNav Database saved: new.rnav"}, {}},
        {"a missing folder", missing, 2, {kYes}, {"Merging with Db|Merge the 2 added RNav items?"}, "", {},
         {"Error|Cannot save RNav Db:\n" + missing}},
        {"a name without the extension", files_.file("kx"), 0, {}, {}, files_.file("kx.rnav"),
         {"Save|RNav Database saved: kx.rnav"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        rnav().clear();
        fill(row.added);
        const std::string before = "old bytes";
        // An earlier row may have replaced the old file or written the new one. Both are put back,
        // since a new.rnav left over would bring up the overwrite question too.
        writeBytes(old, before);
        std::filesystem::remove(fresh);
        messages.messages.clear();
        onWindow([&](TRNavProp& shown) {
            type(&shown, "tf_rnavFname", row.typed.c_str());
            // Set just before the press, so the replies go to the questions of the save.
            messages.script(row.answers);
            press(&shown, "bt_saveRNav");
            EXPECT_EQ(textOf(&shown, "tf_rnavFname"), row.typed) << "the field keeps the text typed";
        });
        EXPECT_EQ(messages.shown("question"), row.questions);
        EXPECT_EQ(messages.shown("inform"), row.informs);
        EXPECT_EQ(messages.shown("error"), row.errors);
        // Both sides are truth values. When old.rnav is the file written, its bytes must differ
        // from before, so both are false; in the other rows the bytes must be unchanged, so both
        // are true.
        EXPECT_EQ(fileBytes(old) == before, row.written != old) << "the old file is replaced only when saved";
        if (row.written.empty()) {
            EXPECT_EQ(rnav().countAdded(), row.added) << "the database is unchanged";
            // ORD plus the added ones: 1 record after the refused overwrite, 3 after the failed
            // write.
            EXPECT_EQ(rnav().countNavaids() + rnav().countWaypoints(), 1 + row.added);
        } else {
            RNavDb fromFile;
            EXPECT_EQ(fromFile.open(row.written.c_str()), 1);
            // ORD alone. In the row that refuses the merge, ADA must not have reached the file.
            EXPECT_EQ(fromFile.countNavaids(), 1);
            // The path is that of the file written, not the text typed: for kx it ends in kx.rnav
            // while the field still shows kx.
            EXPECT_STREQ(rnav().filePath(), row.written.c_str()) << "read again from the file written";
        }
    }
}

TEST_F(RNavDatabaseWindowTest, AMergeMakesTheAddedItemsOrdinaryAndNoMergeKeepsThemAdded)
{
    // fill(2) makes three records, two of them added. A yes writes all three and leaves none
    // added; a no writes ORD alone and keeps ADA and AW1 added.
    const struct {
        MessageRecorder::Reply answer;
        int addedAfter;
        int inFile;  // navaids and waypoints the .rnav file holds
    } rows[] = {{kYes, 0, 3}, {kNo, 2, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer.answer);
        rnav().clear();
        fill(2);
        // A file name for each answer: a target that exists would bring up the overwrite question
        // first, and the script has one reply, meant for the merge question.
        const std::string target = files_.file("merge" + std::to_string(row.answer.answer) + ".rnav");
        onWindow([&](TRNavProp& shown) {
            type(&shown, "tf_rnavFname", target.c_str());
            messages.script({row.answer});
            press(&shown, "bt_saveRNav");
        });
        EXPECT_EQ(rnav().countAdded(), row.addedAfter);
        // The database is read again from the file saved. After a no that file holds only ORD, so
        // ADA and AW1 have to be carried over in memory.
        EXPECT_EQ(rnav().countNavaids(), 2) << "both ways in memory after the save";
        EXPECT_EQ(rnav().countWaypoints(), 1);
        RNavDb fromFile;
        ASSERT_EQ(fromFile.open(target.c_str()), 1);
        EXPECT_EQ(fromFile.countNavaids() + fromFile.countWaypoints(), row.inFile);

        // After a no the .rnav file lacks ADA and AW1, so finding them here, still flagged as
        // added, shows that the database file itself keeps the added items.
        saveAndReopenDatabase();
        EXPECT_STREQ(rnav().filePath(), target.c_str());
        EXPECT_EQ(rnav().countNavaids(), 2) << "and in the database saved next";
        EXPECT_EQ(rnav().countWaypoints(), 1);
        EXPECT_EQ(rnav().countAdded(), row.addedAfter);
        EXPECT_NE(rnav().findWaypoint("AW1", "K1"), nullptr);
    }
}

// Works the filters window two modal loops deep, with the database window open beneath it, and
// compares its boxes with the switches in the settings.
class RNavFiltersWindowTest : public RNavDatabaseWindowTest {
protected:
    // The filters window opened from the database window, worked by act.
    void onFilters(const std::function<void(TRNavFiltersProp&)>& act)
    {
        // The act runs with both windows open. It may press a button that closes the filters or
        // leave them open; the database window is closed by onWindow afterwards.
        onWindow([&](TRNavProp& shown) { inModal<TRNavFiltersProp>(&shown, "bt_rnavFilters", act); });
    }
    // The indices of the switches that are set, in rising order, so that they compare directly
    // with a written list.
    std::vector<int> switchesOn() const
    {
        std::vector<int> on;
        for (int i = 0; i < kRNavSwitches; ++i)
            if (rnav().settings.switches[i])
                on.push_back(i);
        return on;
    }
};

TEST_F(RNavFiltersWindowTest, ANewDatabaseShowsTheTenEnabledBoxesChecked)
{
    onFilters([&](TRNavFiltersProp& filters) {
        std::vector<int> checkedBoxes;
        std::vector<int> enabledBoxes;
        for (int i = 0; i < kRNavSwitches; ++i) {
            // One index serves the switch, its entry in kRNavFilterBoxes and the lists below.
            const char* name = kRNavFilterBoxes[static_cast<std::size_t>(i)].box;
            if (checked(&filters, name))
                checkedBoxes.push_back(i);
            if (usable(&filters, name))
                enabledBoxes.push_back(i);
        }
        // The same ten must be checked and enabled. Index 3, the markers box, is among those that
        // are neither.
        const std::vector<int> ten = {0, 1, 2, 4, 9, 10, 14, 15, 17, 18};
        EXPECT_EQ(checkedBoxes, ten);
        EXPECT_EQ(enabledBoxes, ten);
        EXPECT_EQ(textOf(&filters, "cb_navaids"), "Navaids");
        EXPECT_EQ(textOf(&filters, "cb_fp_gls"), "GLS");
        EXPECT_EQ(latin1(filters.groups[5]->title()), "FMS / Flight Planning");
        EXPECT_EQ(filters.groups[0]->objectName(), QStringLiteral("GroupBox1"));
        EXPECT_EQ(filters.boxes[3]->parentWidget(), filters.groups[0]) << "Markers in the first group";
        press(&filters, "bt_help");
        EXPECT_NE(guiLogText().find("Help context 5269"), std::string::npos);
    });
}

TEST_F(RNavFiltersWindowTest, CancelKeepsTheFlagsAndSaveStoresAndReprojects)
{
    // Both kinds get the same symbol mode, so that only the filter switch can make a difference
    // between them.
    rnav().settings.displays[DSP_NAVAIDS].symbolMode = 3;
    rnav().settings.displays[DSP_WAYPOINTS].symbolMode = 3;
    GeoRefNavaid* navaid = rnav().addNavaid("NAV", "K1");
    GeoRefWaypoint* waypoint = rnav().addWaypoint("WPT", "K1");
    // A mark that projecting would overwrite. The value is exact in a float, so an unchanged field
    // compares equal.
    constexpr float kUnplaced = -12345.0f;
    navaid->link.screenX = waypoint->link.screenX = kUnplaced;
    rnav().settings.switches[3] = 1;  // a disabled box's flag, as a database may hold it

    onFilters([&](TRNavFiltersProp& filters) {
        EXPECT_TRUE(checked(&filters, "cb_markers"));
        // Unchecks the box, and the cancel must then throw the change away. The flag stays 1, so
        // the box is checked again at the next opening and the press there unchecks it.
        press(&filters, "cb_navaids");
        press(&filters, "bt_cancel");
    });
    EXPECT_EQ(rnav().settings.switches[0], 1);
    EXPECT_EQ(waypoint->link.screenX, kUnplaced);

    onFilters([&](TRNavFiltersProp& filters) {
        press(&filters, "cb_navaids");
        press(&filters, "bt_save");
        EXPECT_FALSE(filters.isVisible());
    });
    EXPECT_EQ(rnav().settings.switches[0], 0);
    EXPECT_EQ(rnav().settings.switches[3], 1) << "the disabled box keeps its flag";
    EXPECT_NE(waypoint->link.screenX, kUnplaced) << "the kinds shown are placed on the terrain";
    // Navaids were switched off by this same save, so the flags have to be stored before the items
    // are placed.
    EXPECT_EQ(navaid->link.screenX, kUnplaced) << "the hidden kind is not";
}

TEST_F(RNavFiltersWindowTest, WithoutAScenarioSaveStoresTheFlagsWhichSurviveTheDatabase)
{
    onFilters([&](TRNavFiltersProp& filters) {
        press(&filters, "cb_waypoints");
        press(&filters, "cb_runways");
        // With no scenario there is nothing to place items on, yet the flags must be stored all
        // the same. The pointer is back before the windows go on closing.
        ScnRep* scenario = std::exchange(currentScenario, nullptr);
        press(&filters, "bt_save");
        currentScenario = scenario;
    });
    // The ten default switches less the two boxes pressed, 1 and 18.
    const std::vector<int> stored = {0, 2, 4, 9, 10, 14, 15, 17};
    EXPECT_EQ(switchesOn(), stored);
    saveAndReopenDatabase();
    EXPECT_EQ(switchesOn(), stored);
}

} // namespace
