// The "HLA Network Settings" dialog through the main window: opened by the properties command
// on the HLA node of the environment tree, worked with the mouse and keys as a user does.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "hla/federation/FedList.h"
#include "hla/federation/forms/THlaProp.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

// Drives the HLA settings dialog from the main window and compares its controls with the fields of
// the FedList behind it. hla().win links the open dialog: while it is set, the properties command
// brings back the same window with its edits, and closing clears it. Some choices, such as the RTI
// and the rate, reach the object at once, whereas the typed fields wait for OK or Apply. Questions
// and file choosers are answered by scripts that must be in place before the action that asks.
// After a close, runPostedDeletes comes before the next opening, and the old pointer is not used
// again.
class HlaSettingsWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // Set before any dialog opens, because the controls are loaded from these fields. OK keeps
        // the dialog open on a wrong CRC address, so the tests start from a valid one.
        setField(hla().crcHost, "127.0.0.1");
        hla().rtmCall = 1;
    }

    FedList& hla() { return database().networks.hla; }
    // Null when no dialog is linked, so callers can use it both to reach the dialog and to see
    // that it has closed.
    THlaProp* shown() { return dynamic_cast<THlaProp*>(hla().win); }
    // The HLA node chosen in the tree, then the tree's properties button.
    THlaProp* openSettings()
    {
        main().show();
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns void; a failed
        // opening reaches the caller as null.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
        route(root(1025));
        click("btn_prop");
        // Lets queued events run before the link is read, so a dialog opened by them is found too.
        QApplication::processEvents();
        return shown();
    }
    std::string output() { return latin1(main().tf_warnBox->toPlainText()); }
};

TEST_F(HlaSettingsWindowTest, ThePropertiesCommandOpensTheSettingsAndOkKeepsTheRtiChosen)
{
    THlaProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(latin1(dialog->windowTitle()), "HLA Network Settings");
    std::vector<std::string> pages;
    for (int page = 0; page < dialog->HlaPages->count(); ++page)
        pages.push_back(latin1(dialog->HlaPages->tabText(page)));
    // The Regions page is counted and named even while its tab is hidden, so the indices of the
    // pages after it stay the same.
    EXPECT_EQ(pages, (std::vector<std::string>{"Properties", "RTI", "Definitions", "Connect", "Regions", "Pub-Sub",
                                               "Synchro", "Runtime", "Disconnect"}));
    EXPECT_EQ(latin1(dialog->RtiPages->tabText(2)), "Tuning");

    choose(dialog->cb_rti, "Pitch RTI 1.3");
    EXPECT_EQ(hla().rtiCode, 2) << "stored at once";
    type(dialog, "tf_fedName", "Ship");
    press(dialog, "btn_ok");
    QApplication::processEvents();
    // The link is cleared by the close itself, before the posted deletes run.
    EXPECT_EQ(hla().win, nullptr) << "OK closed the dialog";
    EXPECT_EQ(std::string(hla().federateName), "Ship");
    runPostedDeletes();

    setField(hla().crcHost, "1.1.1.1");
    hla().crcPort = 1;
    dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    choose(dialog->cb_rti, "Pitch RTI 1.3");
    press(dialog, "btn_ok");
    QApplication::processEvents();
    runPostedDeletes();
    dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "cb_rti"), "Pitch RTI 1.3");
    EXPECT_EQ(textOf(dialog, "tf_crcIP"), "127.0.0.1");
    EXPECT_EQ(textOf(dialog, "tf_crcPort"), "8989");
    EXPECT_EQ(textOf(dialog, "tf_rti_lib"), "libRTI-NG.lib,libFedTime.lib");
}

TEST_F(HlaSettingsWindowTest, TheChecksEnableTheirControlsAndTheRatesFollowFixedHz)
{
    THlaProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    dialog->HlaPages->setCurrentIndex(1);
    dialog->RtiPages->setCurrentIndex(1);
    for (const char* box : {"cb_RtiTimeRegulating", "cb_RtiTimeConstrained"}) {
        SCOPED_TRACE(box);
        // Both boxes must be clear at the start of each round, so that the controls are seen to
        // follow one box alone; the second press at the end of the round clears it again.
        ASSERT_FALSE(checked(dialog, "cb_RtiTimeRegulating") || checked(dialog, "cb_RtiTimeConstrained"));
        for (const char* control : {"lb_RtiLookAhead", "tf_RtiLookAhead", "cb_RtiAsynchronous"})
            EXPECT_FALSE(usable(dialog, control)) << control;
        press(dialog, box);
        for (const char* control : {"lb_RtiLookAhead", "tf_RtiLookAhead", "cb_RtiAsynchronous"})
            EXPECT_TRUE(usable(dialog, control)) << control;
        press(dialog, box);
    }
    const char* const syncControls[] = {"lb_syncNumFed", "tf_syncNumFed", "lb_syncStart",
                                        "tf_syncStart",  "cb_syncMaster", "cb_syncSlave"};
    for (const char* control : syncControls)
        EXPECT_FALSE(usable(dialog, control)) << control;
    press(dialog, "cb_syncOn");
    for (const char* control : syncControls)
        EXPECT_TRUE(usable(dialog, control)) << control;

    // Page 4 keeps its index while hidden, so the same number is used before and after the regions
    // are allowed.
    EXPECT_FALSE(dialog->HlaPages->isTabVisible(4));
    press(dialog, "cb_allowRegions");
    EXPECT_TRUE(dialog->HlaPages->isTabVisible(4));
    EXPECT_EQ(latin1(dialog->HlaPages->tabText(4)), "Regions");

    dialog->RtiPages->setCurrentIndex(2);
    const bool fixed = checked(dialog, "cb_fixedFreq");
    // Each round checks the list and then presses the box. Three presses leave it opposite to its
    // start: ticked, clear, ticked, then clear. The choice of a rate below needs it clear, so the
    // box has to start ticked.
    for (bool typed : {fixed, !fixed, fixed}) {
        // With the fixed rate ticked the list is empty and the rate is typed; otherwise it offers
        // 20 rates.
        EXPECT_EQ(dialog->cb_Freq->count(), typed ? 0 : 20);
        if (typed) {
            EXPECT_EQ(latin1(dialog->cb_Freq->currentText()), std::string(hla().text()));
        }
        press(dialog, "cb_fixedFreq");
    }
    ASSERT_FALSE(checked(dialog, "cb_fixedFreq"));
    choose(dialog->cb_Freq, "10 hz");
    EXPECT_EQ(std::string(hla().text()), "10 hz") << "the rate is stored at once";

    dialog->HlaPages->setCurrentIndex(0);
    const QPalette system = QApplication::palette();
    const bool wasDisabled = checked(dialog, "cb_HlaDisabled");
    press(dialog, "cb_HlaDisabled");
    // The colour follows the new state of the box: when it starts clear, the first press ticks it
    // and gives ToolTipBase, and the second brings Button back. Both cases are compared with the
    // application's palette, so no colour value is fixed here.
    EXPECT_EQ(dialog->cb_HlaDisabled->palette().color(QPalette::Window),
              system.color(wasDisabled ? QPalette::Button : QPalette::ToolTipBase));
    press(dialog, "cb_HlaDisabled");
    EXPECT_EQ(dialog->cb_HlaDisabled->palette().color(QPalette::Window),
              system.color(wasDisabled ? QPalette::ToolTipBase : QPalette::Button));
}

TEST_F(HlaSettingsWindowTest, ALinkedDialogShownAgainKeepsItsEditsAndEscapeDropsThem)
{
    THlaProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_fedName", "Edited");
    choose(dialog->cb_rti, "Mak RTI 1516");
    // The dialog is still linked, so the second command returns the same window and does not load
    // its controls again.
    EXPECT_EQ(openSettings(), dialog);
    EXPECT_EQ(textOf(dialog, "tf_fedName"), "Edited");
    QTest::keyClick(dialog, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(hla().win, nullptr);
    EXPECT_EQ(std::string(hla().federateName), "Brindlex");
    EXPECT_EQ(hla().rtiCode, 4) << "the RTI choice was stored at once";
    EXPECT_EQ(std::string(hla().crcHost), "229.7.7.7");
    runPostedDeletes();

    // The main window closing its dialogs, before a build or a launch, drops the edits too.
    dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_fedName", "Edited");
    // An address of the wrong form; together with the empty message list it shows that closing
    // this way brings up no complaint about the fields.
    type(dialog, "tf_crcIP", "bad");
    messages.messages.clear();
    main().dialogs.closeDesignDialogs();
    QApplication::processEvents();
    EXPECT_EQ(hla().win, nullptr);
    EXPECT_EQ(std::string(hla().federateName), "Brindlex");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(HlaSettingsWindowTest, AWrongCrcAddressKeepsTheDialogOpenAfterTheReminder)
{
    THlaProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    dialog->HlaPages->setCurrentIndex(1);
    dialog->RtiPages->setCurrentIndex(2);
    // Three numbers instead of four, which the address check refuses.
    type(dialog, "tf_crcIP", "10.0.1");
    choose(dialog->cb_rtmCall, "Manual");
    messages.messages.clear();
    press(dialog, "btn_ok");
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(std::string(hla().crcHost), "10.0.1") << "what Apply wrote stays";
    // The order matters: the reminder for the manual runtime call comes first, then the error that
    // keeps the dialog open.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].title, "Runtime Call: Manual");
    EXPECT_EQ(messages.messages[1].kind + "|" + messages.messages[1].text, "error|pRTI CRC-IP address is incorrect!");
    // The blanks at both ends are cut off before the address is stored, and a host name passes as
    // well as a numeric address.
    type(dialog, "tf_crcIP", " localhost ");
    press(dialog, "btn_Apply");
    EXPECT_EQ(std::string(hla().crcHost), "localhost");
    EXPECT_EQ(textOf(dialog, "tf_crcIP"), "localhost") << "reloaded after a passed check";
    press(dialog, "btn_ok");
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(HlaSettingsWindowTest, TheFomFileDialogLoadsTheFomAndNamesTheFederation)
{
    THlaProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    std::vector<FileQuery> asked;
    // Stands in for the file chooser: it notes what was asked for and gives the same FOM each
    // time, so the second browse reads the file again.
    ScriptedFiles files([&asked](const FileQuery& query) {
        asked.push_back(query);
        return fixturePath() + "/hla/RPR_FOM_v2.0_1516-2000.xml";
    });
    type(dialog, "tf_fomName", "Earlier");
    // Starts from an empty model, so that the item count alone tells whether the question was
    // answered with No or Yes.
    hla().omt.deleteAll();
    messages.script({{0, 0}});
    dialog->tf_fomFile->browseAction()->trigger();
    QApplication::processEvents();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].folder, std::string(getDataDir()) + "/Fom");
    EXPECT_NE(asked[0].filter.find("*.xml"), std::string::npos);
    EXPECT_NE(asked[0].filter.find("*.fed"), std::string::npos);
    // The federation takes the file's name without folder and extension, replacing the name typed
    // before.
    EXPECT_EQ(textOf(dialog, "tf_fomName"), "RPR_FOM_v2.0_1516-2000");
    EXPECT_EQ(std::string(hla().fomName), "RPR_FOM_v2.0_1516-2000");
    EXPECT_TRUE(usable(dialog, "cb_nopath"));
    EXPECT_NE(output().find("FOM Loaded successfully"), std::string::npos);
    EXPECT_EQ(messages.shown("question"),
              std::vector<std::string>{"OMT|Do you want to build the OMT\nbased on the loaded FOM?"});
    EXPECT_EQ(hla().omt.items.nbElem(), 0) << "no leaves the object model";
    messages.script({{1, 0}});
    dialog->tf_fomFile->browseAction()->trigger();
    QApplication::processEvents();
    EXPECT_GT(hla().omt.items.nbElem(), 0) << "yes builds it from the FOM";

    // Yes with the box of the question left clear: the FOM goes, but the object model built from
    // it stays.
    messages.script({{1, 0}});
    press(dialog, "bt_clearFom");
    EXPECT_EQ(textOf(dialog, "tf_fomName"), "");
    EXPECT_EQ(textOf(dialog, "tf_fomFile"), "");
    EXPECT_FALSE(usable(dialog, "cb_nopath"));
    EXPECT_GT(hla().omt.items.nbElem(), 0) << "the box was not ticked";
}

// A FOM path typed into the field is kept at OK and its FOM read, as one picked by the browse.
TEST_F(HlaSettingsWindowTest, AFomPathTypedIntoItsFieldIsKeptAtOk)
{
    THlaProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    const std::string path = fixturePath() + "/hla/portico_testfom_1516.xml";
    type(dialog, "tf_fomFile", path.c_str());
    // Reading the FOM asks about the OMT here too, so the No has to be ready before OK is pressed.
    messages.script({{0, 0}});
    press(dialog, "btn_ok");
    EXPECT_EQ(std::string(hla().fomFile), path);
    EXPECT_EQ(std::string(hla().fomName), "portico_testfom_1516");
    EXPECT_GT(hla().objects.nbElem(), 0);
    EXPECT_EQ(messages.shown("question"),
              std::vector<std::string>{"OMT|Do you want to build the OMT\nbased on the loaded FOM?"});
}

TEST_F(HlaSettingsWindowTest, TheSomIsExportedAndImportedThroughTheSharedFolder)
{
    // Set before the dialog opens, which loads it into its field; both file choosers then propose
    // it as the file name.
    setField(hla().fomName, "Fleet");
    THlaProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    TempDir folder;
    const std::string som = folder.file("Fleet.som");
    std::vector<FileQuery> asked;
    ScriptedFiles files([&](const FileQuery& query) {
        asked.push_back(query);
        return som;
    });
    press(dialog, "bt_HlaExport");
    EXPECT_NE(output().find("SOM exported successfully"), std::string::npos);
    // Makes the object differ from the file just written before the import runs.
    setField(hla().federateName, "Changed");
    messages.messages.clear();
    press(dialog, "bt_HlaImport");
    ASSERT_EQ(asked.size(), 2u);
    for (const FileQuery& query : asked) {
        EXPECT_EQ(query.folder, std::string(getDataDir()) + "/shared");
        EXPECT_EQ(query.filter, "SOM Files (*.som)");
        EXPECT_EQ(query.proposed, "Fleet");
    }
    EXPECT_EQ(messages.shown("inform"), std::vector<std::string>{"Importer|SOM imported successfully"});
    // The success message does not block, so the user can go on working in the dialog.
    EXPECT_FALSE(messages.of("inform")[0].modal);
    EXPECT_EQ(textOf(dialog, "tf_fomName"), "Fleet") << "the controls were reloaded";

    // The script still returns this path, so the import now meets a file that does not exist.
    std::filesystem::remove(som);
    messages.messages.clear();
    press(dialog, "bt_HlaImport");
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Importer|Cannot Import SOM!"});

    // Takes over from the first script while it is in scope; its folder does not exist, so the
    // file cannot be created.
    ScriptedFiles nowhere([](const FileQuery&) { return std::string("/nowhere/at/all/Fleet.som"); });
    messages.messages.clear();
    press(dialog, "bt_HlaExport");
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"|Cannot Export SOM!"});
}

TEST_F(HlaSettingsWindowTest, ADoubleClickOnNothingOfTheSomPageOpensTheSettings)
{
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    route(root(1025));
    ASSERT_EQ(database().networks.shownSection, FedList::kItemType);
    paint();
    requests.requests.clear();
    // A point 20 pixels in from the lower right corner, away from the items, so the clicks hit the
    // empty page.
    const QPoint nothing(area()->width() - 20, area()->height() - 20);
    QTest::mouseClick(area(), Qt::LeftButton, {}, nothing);
    QTest::mouseDClick(area(), Qt::LeftButton, {}, nothing);
    QApplication::processEvents();
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->isVisible());
    // Exactly one request for the two gestures: the single click asks for no window, and the
    // double click names the FedList as its object.
    EXPECT_EQ(requests.requests, (std::vector<Request>{{"THlaProp", &hla(), false}}));
}

}  // namespace
