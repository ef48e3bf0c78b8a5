/*
 * Drives the database settings dialog through its named widgets and checks what reaches the
 * options it edits, the options file, the map timer and some program-wide state. The fixture makes
 * its own options object current; a test then sets options or controls, opens the dialog, usually
 * clicks Save and compares. Messages go to a recorder, so tests read them as data and can script
 * the answer to a question. One dialog serves a whole test and loads its controls when shown, so a
 * test that finds it still open hides it before opening it again.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Format.h"
#include "core/MessageRecorder.h"
#include "database/Database.h"
#include "core/Preferences.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FileEdit.h"
#include "database/DbOptions.h"
#include "database/MainHooksRecorder.h"
#include "database/forms/TDbProp.h"
#include "launch/UpdateBlock.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindRep.h"

namespace {

class TDbPropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes the framework skip the test body, so no test runs
        // without its texts or without a temporary folder.
        ASSERT_TRUE(texts.loaded);
        ASSERT_TRUE(folder.isValid());
        // Only the path is made here. The file appears when a save writes it, which is why tests
        // can take its existence as proof of a save.
        optionsFile = latin1(folder.filePath(QStringLiteral("demo.opt")));
        std::strcpy(options.file, optionsFile.c_str());
        setCurrentDbOptions(&options);
        mapBeat.setInterval(1000);
        // The flag is program-wide, so its value is kept and put back in TearDown(); the tests
        // themselves run with it at 0.
        startedUp = startingUp;
        startingUp = 0;
    }

    void TearDown() override
    {
        startingUp = startedUp;
        setCurrentDbOptions(nullptr);
        // Saving with "LL Decimal" chosen switches the latitude texts of the whole program, so the
        // setting is reset for the tests that follow.
        setDecimalDegrees(0);
    }

    // The dialog as the Settings command opens it.
    TDbProp& open()
    {
        // Showing a dialog that is already visible sends no new show event, so the controls would
        // keep what they hold. Call hide() first when the dialog may still be open.
        dialog.show();
        return dialog;
    }

    QLineEdit* edit(const char* name) { return control<QLineEdit>(&dialog, name); }
    QComboBox* combo(const char* name) { return control<QComboBox>(&dialog, name); }
    QCheckBox* check(const char* name) { return control<QCheckBox>(&dialog, name); }
    // A real click on the button takes the path a user takes, including a refusal that leaves the
    // dialog open; callers must check visibility themselves.
    void save() { QTest::mouseClick(control<QPushButton>(&dialog, "btn_OK"), Qt::LeftButton); }

    std::vector<MessageRecorder::Message> messagesOf(const char* kind) const { return recorder.of(kind); }

    // Members are built in this order and destroyed in reverse. The dialog comes after the texts
    // it shows and the timer whose address it takes, and it goes before them. It is also built
    // before SetUp() makes the options current, so its controls count only after open().
    EnglishTexts texts;
    QTemporaryDir folder;
    std::string optionsFile;
    MessageRecorder recorder;
    DbOptions options;
    QTimer mapBeat;
    TDbProp dialog{&mapBeat};
    int startedUp = 0;
};

TEST_F(TDbPropTest, ItsTextsComeFromTheTable)
{
    // The dialog is not shown here, so the texts must already be in place after construction. The
    // comparison is exact, down to the blank that ends "Debug Mode ".
    EXPECT_EQ(latin1(dialog.windowTitle()), "Database Properties");
    EXPECT_EQ(latin1(control<QPushButton>(&dialog, "btn_OK")->text()), "Save");
    EXPECT_EQ(latin1(control<QLabel>(&dialog, "Label1")->text()), "Compiler");
    EXPECT_EQ(latin1(check("cb_debug")->text()), "Debug Mode ");
    EXPECT_EQ(latin1(control<QWidget>(&dialog, "bt_CompDef")->toolTip()), "Get the Default Compiler");
    EXPECT_EQ(latin1(edit("tf_zoomPrec")->toolTip()), "The bigger the value, the slower the zoom");
}

TEST_F(TDbPropTest, OnShowTheControlsHoldTheOptions)
{
    std::strcpy(options.compOpt, "-O2 -g");
    std::strcpy(options.simPath, "/srv/runtime/with/a/long/path");
    // An empty compiler name is not shown as an empty field: the compiler path of the program
    // preferences stands in for it, as the cases below expect.
    options.compName[0] = 0;
    options.rtMode = 1;
    options.intTime = 40;
    options.zoomSpeed = 10.0f;
    options.zoomPrec = 2.5f;
    options.wcoord = 2;
    options.wcoordDec = 1;
    options.mtypes = 2;
    options.monitor = 0;
    // Fast tracing is stored as on while the monitor is off. The box must then show unchecked as
    // well as disabled, so what is shown differs from what is stored.
    options.fastTrace = 1;
    options.gridType = 3;
    options.gridX = 0.25f;
    // A step of 0 counts as not set and shows a default that depends on the grid type: 5 for type
    // 3 here, 100 for type 2 further down. The 0.25 above is a real step and shows as 0.25000.
    options.gridY = 0.0f;
    options.setEnvVars("set MY_DIR=/tmp");
    open();

    struct Case {
        const char* control;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"tf_CompOpt", "-O2 -g"},
        {"tf_CompName", programPreferences().compilerPath},
        {"tf_SimPath", "/srv/runtime/with/a/long/path"},
        {"tf_intTime", "40"},
        {"tf_zoomSpeed", "10"},
        {"tf_zoomPrec", "2.5"},
        {"tf_gridX", "0.25000"},
        {"tf_gridY", "5"},
    };
    // The control's name is added to each failure, since the line number is the same for all the
    // cases.
    for (const Case& test : cases)
        EXPECT_EQ(latin1(edit(test.control)->text()), test.shown) << test.control;
    EXPECT_EQ(latin1(edit("tf_SimPath")->toolTip()), "/srv/runtime/with/a/long/path");
    EXPECT_EQ(latin1(combo("cb_rt_mode")->currentText()), "Asynchronous");
    EXPECT_EQ(latin1(combo("cb_wcoord")->currentText()), "LL Decimal");
    EXPECT_EQ(latin1(combo("cb_mtypes")->currentText()), "Lat-Lon");
    EXPECT_EQ(latin1(control<QLabel>(&dialog, "ut_gridX")->text()), "deg");
    EXPECT_EQ(latin1(control<TExtendEdit>(&dialog, "EnvVar")->toPlainText()), "set MY_DIR=/tmp");

    // Enabled only when: asynchronous mode, no tracing.
    EXPECT_FALSE(edit("tf_rtcFreq")->isEnabled());
    EXPECT_TRUE(edit("tf_intTime")->isEnabled());
    EXPECT_FALSE(check("cb_FastTrace")->isChecked());
    EXPECT_FALSE(check("cb_FastTrace")->isEnabled());

    // Grid type "Grid" with a stored step of 0 shows 100 metres.
    options.gridType = 2;
    // The changed grid type reaches the controls only through a new show, so the dialog is hidden
    // before it is opened again.
    dialog.hide();
    open();
    EXPECT_EQ(latin1(edit("tf_gridY")->text()), "100");
    EXPECT_EQ(latin1(control<QLabel>(&dialog, "ut_gridY")->text()), "m");
}

TEST_F(TDbPropTest, SaveWritesTheControlsBackWithTheirConversions)
{
    const std::string install = getInstallDir();
    struct Case {
        const char* control;
        QString typed;
        // Called after the save and capturing by reference, so it reads the value the dialog left
        // and not the one from when the table was built.
        std::function<std::string()> stored;
        std::string expected;
    };
    // Conversions differ by field: a semicolon becomes a comma in the compiler options but stays
    // in a compiler path and a URL, runs of blanks and tabs shrink to one blank, ".exe" is
    // dropped, and a leading "./" or ".\" becomes the install folder. The frequency is held
    // between 1 and 20, and the timer interval is 1000 divided by it: 4 gives 250, 50 is cut to 20
    // and gives 50, and "abc" counts as 1 and gives 1000.
    const std::vector<Case> cases = {
        {"tf_CompOpt", QStringLiteral("a;b"), [&] { return std::string(options.compOpt); }, "a,b"},
        {"tf_CompName", QStringLiteral("/opt/x;y/g++"), [&] { return std::string(options.compName); }, "/opt/x;y/g++"},
        {"tf_LinkInc", QStringLiteral("m\t\tGL   GLU"), [&] { return std::string(options.linkInc); }, "m GL GLU"},
        {"tf_SimName", QStringLiteral("sim.exe"), [&] { return std::string(options.simName); }, "sim"},
        {"tf_SimPath", QStringLiteral("./x"), [&] { return std::string(options.simPath); }, install + "/x"},
        {"tf_SimPath", QStringLiteral(".\\x"), [&] { return std::string(options.simPath); }, install + "/x"},
        {"tf_url", QStringLiteral("file:///a;b"), [&] { return std::string(options.welcome); }, "file:///a;b"},
        {"tf_zoomSpeed", QStringLiteral("12.5"), [&] { return std::to_string(options.zoomSpeed); }, "12.500000"},
        {"tf_guiFreq", QStringLiteral("0"), [&] { return std::to_string(options.guiFreq); }, "1"},
        {"tf_guiFreq", QStringLiteral("50"), [&] { return std::to_string(options.guiFreq); }, "20"},
        {"tf_guiFreq", QStringLiteral("4"), [&] { return std::to_string(mapBeat.interval()); }, "250"},
        {"tf_guiFreq", QStringLiteral("50"), [&] { return std::to_string(mapBeat.interval()); }, "50"},
        {"tf_guiFreq", QStringLiteral("abc"), [&] { return std::to_string(mapBeat.interval()); }, "1000"},
    };
    // The cases share one options object and one timer, so order matters: the interval is 50
    // before the "abc" case, and the 1000 expected there cannot be left over from SetUp().
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.control) + " " + latin1(test.typed));
        open();
        edit(test.control)->setText(test.typed);
        save();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(test.stored(), test.expected);
    }
    EXPECT_TRUE(QFile::exists(fromLatin1(optionsFile.c_str())));
    // None of the typed values is refused or warned about, not even "abc"; they are converted
    // silently.
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(TDbPropTest, CombosAndCheckBoxesStoreTheirValues)
{
    // Without an update block, Save still has to store the options; the test of tracing and moving
    // entities covers the case with one.
    updBlock = nullptr;
    open();
    combo("cb_wcoord")->setCurrentIndex(2);
    combo("cb_mtypes")->setCurrentIndex(0);
    combo("cb_OUT")->setCurrentIndex(1);
    check("cb_debug")->setChecked(true);
    control<ColorButton>(&dialog, "bkg_color")->setColor(0x123456);
    save();
    // One combo entry is stored in two fields: "LL Decimal" is item 2 and gives wcoord 2 together
    // with wcoordDec 1.
    EXPECT_EQ(options.wcoord, 2);
    EXPECT_EQ(options.wcoordDec, 1);
    EXPECT_EQ(options.mtypes, 0);
    EXPECT_EQ(options.mtypesDec, 0);
    EXPECT_EQ(options.out, DbOptions::kDll);
    EXPECT_EQ(options.debug, 1);
    EXPECT_EQ(options.bkgColor, 0x123456);
    // "LL Decimal" switches the program's latitude texts to decimal degrees at once.
    EXPECT_STREQ(latToText(-33.5, 0), "-33.500000");
}

TEST_F(TDbPropTest, ThePacificMapFlagReachesTheCurrentTerrainAtOnce)
{
    ScnRep scenario;
    ScnRep* previous = currentScenario;
    // The dialog finds the terrain through this global. It must be put back before the test ends,
    // because the scenario is a local and the pointer would dangle.
    currentScenario = &scenario;
    open();
    // click() sends clicked() as a user's click does, while setChecked() would send only
    // toggled().
    check("cb_pacific_map")->click();
    EXPECT_EQ(options.pacificMap, 1);
    EXPECT_EQ(scenario.terrain->pacific, 1) << "before any OK";
    check("cb_pacific_map")->click();
    EXPECT_EQ(scenario.terrain->pacific, 0);
    currentScenario = previous;
}

// Save reprojects the current scenario as its map's refresh does, so a changed map shows at
// once; without a current scenario it saves all the same.
TEST_F(TDbPropTest, SaveReprojectsTheCurrentScenario)
{
    ScnRep* previous = currentScenario;
    // Cleared explicitly, so the first half does not depend on what an earlier test left here.
    currentScenario = nullptr;
    open();
    check("cb_pacific_map")->click();
    save();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << "no current scenario";

    ScnRep scenario;
    scenario.terrain->setSize(800.0f, 600.0f);
    auto* area = new WindArea(WCoord(500.0, 500.0, 0.0), 2000, 2000, &scenario.winds);
    area->build();
    scenario.winds.add(area);
    // Copies the handle coordinates as one flat run of 16 floats, so a snapshot stays unchanged
    // when the handles are overwritten later.
    const auto handles = [&] { return std::vector<float>(&area->handles[0][0], &area->handles[0][0] + 16); };
    const auto stale = [&] {
        for (auto& handle : area->handles)
            handle[0] = handle[1] = -7.0f;
    };
    // Every handle gets a marker value before Save, so a handle that Save does not place again
    // still shows -7.
    stale();
    currentScenario = &scenario;
    open();
    check("cb_pacific_map")->click();
    save();
    const std::vector<float> saved = handles();
    EXPECT_NE(saved, std::vector<float>(16, -7.0f)) << "the wind area was placed again";
    // The check above passes as soon as one handle has moved. Marking the handles again and
    // calling reproject() directly gives a reference for all 16 values, which Save must have
    // matched.
    stale();
    scenario.reproject(1);
    EXPECT_EQ(handles(), saved);
    currentScenario = previous;
}

TEST_F(TDbPropTest, AChangedRtcBaseIsWarnedAboutOnce)
{
    options.rtcFreq = 30;
    open();
    edit("tf_rtcFreq")->setText(QStringLiteral("60"));
    // Read before Save: the clock frequency field already shows the new base while the dialog is
    // open.
    EXPECT_EQ(latin1(edit("tf_clockFreq")->text()), "60");
    save();
    // The second save finds 60 both stored and shown, so it must not warn. The messages of both
    // saves are counted together below, hence exactly one.
    open();
    save();
    auto warnings = messagesOf("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].title, "RTC Frequency");
    EXPECT_EQ(warnings[0].text, "Save and Reload the database\nto validate the change!");
    EXPECT_EQ(options.rtcFreq, 60);
    EXPECT_EQ(options.clockFreq, 60);
}

TEST_F(TDbPropTest, SwitchingTheSharedCatalogOrTerrainAsksFirst)
{
    const struct {
        const char* combo;
        // A pointer to member lets one loop check both flags of the database.
        uint16_t Database::*flag;
        int answer;
        const char* question;
        uint16_t after;
    } cases[] = {
        {"cb_singleCat", &Database::singleCatalog, 1, "Make All Catalogs Uniq", 1},
        {"cb_singleCat", &Database::singleCatalog, 0, "Make All Catalogs Uniq", 0},
        {"cb_singleTer", &Database::singleTerrain, 1, "Make All Terrains Uniq", 1},
        {"cb_singleTer", &Database::singleTerrain, 0, "Make All Terrains Uniq", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + (c.answer ? " yes" : " no"));
        // Flag and combo run opposite ways: flag 0 shows item 1, flag 1 shows item 0.
        database().*c.flag = 0;
        recorder.messages.clear();
        dialog.hide();
        open();
        QComboBox* box = combo(c.combo);
        EXPECT_EQ(box->currentIndex(), 1) << "a database of its own catalogs shows the second item";
        // The answer must be queued before the signal is sent, because the question is asked while
        // activated() is being handled.
        recorder.script({{c.answer, 0}});
        box->setCurrentIndex(0);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
        // user, so the test sends it. With the answer 0 the combo goes from 1 to 0 and back to 1,
        // and the flag stays 0.
        emit box->activated(0);
        auto questions = messagesOf("question");
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].text, std::string(c.question) + "?");
        EXPECT_EQ(database().*c.flag, c.after);
        EXPECT_EQ(box->currentIndex(), c.after ? 0 : 1) << "a No puts the combo back";
        save();
        EXPECT_EQ(database().*c.flag, c.after) << "Save leaves the mode to the question";
    }
    // The database is shared by the whole program, so both flags go back to 0 for later tests.
    database().singleCatalog = 0;
    database().singleTerrain = 0;
}

TEST_F(TDbPropTest, AsynchronousModeNeedsAnIntegrationTime)
{
    open();
    combo("cb_rt_mode")->setCurrentIndex(1);
    edit("tf_intTime")->setText(QStringLiteral("0"));
    save();
    // The options are stored and the file is written even though the dialog then refuses to close:
    // the check for 0 guards the closing, not the storing.
    EXPECT_EQ(options.rtMode, 1);
    EXPECT_TRUE(QFile::exists(fromLatin1(optionsFile.c_str())));
    EXPECT_TRUE(dialog.isVisible());
    // Cancel is refused too, since the stored options now combine asynchronous mode with a time of
    // 0. That makes the second of the two errors counted below.
    QTest::mouseClick(control<QPushButton>(&dialog, "btn_Cancel"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    auto errors = messagesOf("error");
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& error : errors) {
        EXPECT_EQ(error.title, "Error");
        EXPECT_EQ(error.text, "Integration Time cannot be 0!");
    }

    edit("tf_intTime")->setText(QStringLiteral("40"));
    save();
    EXPECT_FALSE(dialog.isVisible());
    // In asynchronous mode the frequency follows from the integration time: 1000 / 40 = 25.
    EXPECT_EQ(options.rtcFreq, 25);
}

TEST_F(TDbPropTest, SaveAppliesTracingAndMovingEntitiesToTheUpdateBlock)
{
    // Filled with 0xFF, so a 0 found later at one of the offsets must have been written by the
    // save.
    std::vector<unsigned char> upd(kUpdBlockSize, 0xFF);
    updBlock = upd.data();
    open();
    check("cb_Monitor")->click();
    EXPECT_EQ(check("cb_FastTrace")->isChecked(), check("cb_Monitor")->isChecked());
    // The first click checks that fast tracing follows the monitor box, whichever state that
    // started in. A second click comes only if the first turned the monitor off, so it is on from
    // here.
    if (!check("cb_Monitor")->isChecked())
        check("cb_Monitor")->click();
    EXPECT_TRUE(check("cb_watchers")->isEnabled());
    check("cb_MovingEnt")->setChecked(false);
    save();
    EXPECT_EQ(monitorRing, upd.data() + kUpdMonitorRing);
    EXPECT_EQ(upd[kUpdMonitorRing], 0);
    EXPECT_EQ(upd[kUpdMovingEntities], 0);
    // Both globals point into the local vector and must be cleared before it is destroyed.
    updBlock = monitorRing = nullptr;
}

TEST_F(TDbPropTest, ASettingsFileThatCannotBeWrittenIsReported)
{
    // With no file name there is nothing to write to. The options in memory are still updated, and
    // only the failed write is reported.
    options.file[0] = 0;
    open();
    edit("tf_CompOpt")->setText(QStringLiteral("-O3"));
    save();
    EXPECT_STREQ(options.compOpt, "-O3");
    auto errors = messagesOf("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "");
    EXPECT_EQ(errors[0].text, "Cannot Save the Settings!\nCheck that the database has a name.");
}

TEST_F(TDbPropTest, ATextOutsideLatin1IsRefusedAndNothingIsStored)
{
    std::strcpy(options.simName, "demo");
    open();
    QLineEdit* name = edit("tf_SimName");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("sim"));
    // The euro sign is sent as the text of a key event, so it enters the field as typed input. The
    // assertion after it shows that the field accepts it, which leaves the refusal to Save.
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("\u20AC"), Qt::NoModifier);
    ASSERT_EQ(name->text(), QStringLiteral("sim\u20AC"));
    edit("tf_CompOpt")->setText(QStringLiteral("-O3"));
    save();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_STREQ(options.simName, "demo");
    // This field holds valid text and still is not stored: one bad field stops the whole save
    // before any option changes.
    EXPECT_STRNE(options.compOpt, "-O3");
    auto errors = messagesOf("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("tf_SimName"), std::string::npos);
}

TEST_F(TDbPropTest, APathLongerThanItsOptionIsRefusedNotCut)
{
    struct Case {
        const char* control;
        int length;
        const char* limit;
    } cases[] = {
        {"tf_SimPath", 300, " is longer than 179 characters!"},
        {"tf_SimPath", 180, " is longer than 179 characters!"},
        {"tf_CompName", 256, " is longer than 255 characters!"},
        {"tf_symbols", 400, " is longer than 255 characters!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        std::strcpy(options.simPath, "/srv/runtime");
        std::strcpy(options.compName, "/usr/bin/g++");
        std::strcpy(options.symbolFile, "Resource/ent_symbol.def");
        recorder.messages.clear();
        open();
        // One slash and length - 1 letters give exactly the wanted length.
        edit(c.control)->setText(QString(QStringLiteral("/")).append(QString(c.length - 1, u'r')));
        edit("tf_CompOpt")->setText(QStringLiteral("-O3"));
        save();
        EXPECT_TRUE(dialog.isVisible());
        // The refusal leads the user to the field at fault by giving it the focus.
        EXPECT_EQ(dialog.focusWidget(), edit(c.control));
        EXPECT_STREQ(options.simPath, "/srv/runtime");
        EXPECT_STREQ(options.compName, "/usr/bin/g++");
        EXPECT_STREQ(options.symbolFile, "Resource/ent_symbol.def");
        EXPECT_STRNE(options.compOpt, "-O3");
        auto errors = messagesOf("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, std::string("The path of ") + c.control + c.limit + "\nThe settings cannot store it.");
        // A refused dialog stays visible. Without this, the next open() would not reload the
        // controls and the overlong text would still be in its field.
        dialog.hide();
    }
    open();
    edit("tf_SimPath")->setText(QString(QStringLiteral("/")).append(QString(178, u'r')));
    save();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(std::strlen(options.simPath), 179u);
}

TEST_F(TDbPropTest, EscapeClosesWithoutSavingAndHelpFollowsThePage)
{
    MainHooksRecorder mainWindow;
    open();
    control<QTabWidget>(&dialog, "PageControl")->setCurrentIndex(4);
    QTest::mouseClick(control<QPushButton>(&dialog, "btn_Help"), Qt::LeftButton);
    EXPECT_EQ(mainWindow.helpContexts, std::vector<int>{2572});

    // This is the state in which both Save and Cancel complain. It is set in the options after the
    // dialog has opened, to show that Escape closes without that check and without a message.
    options.rtMode = 1;
    options.intTime = 0;
    edit("tf_CompOpt")->setText(QStringLiteral("-O3"));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_STRNE(options.compOpt, "-O3");
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(TDbPropTest, TheFirstFileDialogStartsAmongTheInstalledPrograms)
{
    open();
    std::vector<std::string> folders;
    // To be called before browse(), so that the file dialog is met and rejected while browse() is
    // running.
    auto closeDialog = [&] {
        onceShown([&] {
            auto fileDialog = shownWindow<QFileDialog>();
            ASSERT_NE(fileDialog, nullptr);
            folders.push_back(latin1(fileDialog->directory().absolutePath()));
            fileDialog->reject();
        });
    };
    edit("tf_LinkName")->setText(QStringLiteral("/tmp/ld"));
    closeDialog();
    control<FileEdit>(&dialog, "tf_CompName")->browse();
    closeDialog();
    control<FileEdit>(&dialog, "tf_LinkName")->browse();
    // The first folder is the default among the installed programs. The second comes from the path
    // already in the field: /tmp/ld opens /tmp.
    EXPECT_EQ(folders, (std::vector<std::string>{"/usr/bin", "/tmp"}));
}

} // namespace
