// The "STANAG 4586 Properties" dialog through the main window: opened by a double click on the
// STANAG 4586 folder of the environment tree, its edition, files and connection edited and
// stored by Close, and the manager emptied by Clear All.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "interop/stanag4586/StnMsgList.h"
#include "interop/stanag4586/forms/TStn4586Prop.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Opens the settings window from its folder in the environment tree and follows each value from
// the control to the stored link, and on through a saved and reopened database. Edits stay in the
// controls until Close stores them, and each activation of the window loads the controls anew from
// the link, so open() waits for the activation before a test types. SetUp writes small name tables
// for editions 2 and 3, which let a test tell by content which edition was read. Clear All is
// answered through scripted message boxes.
constexpr const char* kFileBoxes[] = {"tf_inpDir", "tf_inpMsg", "tf_inpVeh", "tf_inpCty", "tf_outDir",
                                      "tf_outMsg", "tf_outVeh", "tf_outCty", "tf_outBld"};

class StanagSettingsWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // Each table holds one entry whose name tells its origin: message_names.def of edition 2
        // contains "1 mes2", the first three letters of the file and the edition.
        for (int edition : {2, 3})
            for (const char* file : {"message_names.def", "vehicle_names.def", "country_names.def"})
                writeTable(edition, file, "1 " + std::string(file).substr(0, 3) + std::to_string(edition) + "\n");
    }
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        fs::remove_all(std::string(getDataDir()) + "/data/4586");
    }

    // The names that the manager loads come from these .def files in the data folder, not from the
    // .txt names that the window's boxes show.
    static void writeTable(int edition, const char* file, const std::string& bytes)
    {
        const std::string folder = std::string(getDataDir()) + "/data/4586/ed" + std::to_string(edition);
        fs::create_directories(folder);
        writeBytes(folder + "/" + file, bytes);
    }
    StnMsgList& stanag() { return database().networks.stanag; }
    // Asks the manager each time instead of keeping a pointer, so it gives null once the window is
    // gone.
    TStn4586Prop* settingsWindow() { return dynamic_cast<TStn4586Prop*>(stanag().win); }
    // A real double click on the environment tree's STANAG 4586 folder.
    TStn4586Prop* open()
    {
        doubleClickRoot(1066);
        TStn4586Prop* dialog = settingsWindow();
        if (dialog) {
            dialog->activateWindow();
            // Activation reloads the controls, so text typed before it has arrived would be
            // overwritten.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
        }
        return dialog;
    }
    // Goes through the Close button, which stores the controls, and checks that the manager has
    // let go of the window, so that the next open() gets a new one.
    void close(TStn4586Prop* dialog)
    {
        press(dialog, "bt_close");
        QApplication::processEvents();
        runPostedDeletes();
        EXPECT_EQ(stanag().win, nullptr);
    }
    // Lists the texts in the order of kFileBoxes, the four input boxes and then the five output
    // boxes; the expected lists depend on that order.
    static Lines fileTexts(const TStn4586Prop* dialog)
    {
        Lines texts;
        for (const char* box : kFileBoxes)
            texts.push_back(textOf(dialog, box));
        return texts;
    }
    StnDef* addDef(const char* name)
    {
        StnDef* def = stanag().defs.newDef(100, 100, name);
        def->isNew = 0;
        return def;
    }
};

// Starts with no edition, tries 3 and then 2, and stores only the last. The files of each edition
// fill the boxes at once, while the link keeps 0 until Close.
TEST_F(StanagSettingsWindowTest, TheEditionFillsTheFilesAndCloseStoresItForTheNextSave)
{
    stanag().link.edition = 0;
    TStn4586Prop* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "STANAG 4586 Properties");
    EXPECT_EQ(textOf(dialog, "cb_edition"), "Choose Edition...");
    EXPECT_EQ(fileTexts(dialog), Lines(9, ""));
    close(dialog);
    EXPECT_EQ(stanag().link.edition, 0);
    EXPECT_TRUE(stanag().defs.msgNames.empty()) << "no edition, no tables";
    // The type names do not depend on the edition, so they are there even when no table has been
    // read.
    EXPECT_EQ(stanag().defs.typeNames.size(), 14u);

    dialog = open();
    ASSERT_NE(dialog, nullptr);
    choose(dialog->cb_edition, "STANAG 4586 edition 3");
    const std::string install = getInstallDir();
    EXPECT_EQ(fileTexts(dialog), (Lines{install + "/data/4586/ed3", "message_names.txt", "vehicle_names.txt",
                                        "country_names.txt", install + "/include/4586/ed3", "message_names.h",
                                        "vehicle_names.h", "country_names.h", "message_builder.h"}));
    EXPECT_TRUE(usable(dialog, "tf_inpCty"));
    choose(dialog->cb_edition, "STANAG 4586 edition 2");
    // Edition 2 has no country table: both country boxes are locked and show this text, which
    // Close then stores like any other.
    EXPECT_EQ(textOf(dialog, "tf_inpCty"), "not used");
    EXPECT_EQ(textOf(dialog, "tf_outCty"), "not used");
    EXPECT_FALSE(usable(dialog, "tf_inpCty"));
    EXPECT_FALSE(usable(dialog, "tf_outCty"));
    EXPECT_EQ(textOf(dialog, "tf_inpDir"), install + "/data/4586/ed2");
    EXPECT_EQ(stanag().link.edition, 0) << "nothing stored before Close";
    type(dialog, "tf_address", "239.1.2.3");
    close(dialog);

    EXPECT_EQ(stanag().link.edition, 2);
    EXPECT_EQ(std::string(stanag().link.outCty), "not used");
    ASSERT_EQ(stanag().defs.msgNames.size(), 1u);
    EXPECT_EQ(std::string(stanag().defs.msgNames[0].name), "mes2");
    // SetUp did write a country file for edition 2, so an empty list shows that the file is left
    // unread.
    EXPECT_TRUE(stanag().defs.countryNames.empty());

    database().modified = 1;
    ASSERT_TRUE(main().sl_savedbClick());
    // Opening the file again makes the checks below read saved values and not those still in
    // memory.
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 0), 1);
    EXPECT_EQ(stanag().link.edition, 2);
    EXPECT_EQ(std::string(stanag().link.address), "239.1.2.3");
    EXPECT_EQ(std::string(stanag().link.inpDir), install + "/data/4586/ed2");
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "cb_edition"), "STANAG 4586 edition 2");
    EXPECT_EQ(textOf(dialog, "tf_address"), "239.1.2.3");
}

// The first half stores ports from well-formed and malformed text; the second shows that unsaved
// text is lost when the window is activated again.
TEST_F(StanagSettingsWindowTest, ThePortTakesItsLeadingNumberAndEveryActivationReloads)
{
    const struct {
        const char* text;
        int32_t stored;
    } rows[] = {{"45125", 45125}, {" -7", -7}, {"12ab", 12}, {"ab12", 0}};
    // The port is stored only by Close, so each text needs its own opening. A leading blank and a
    // sign are accepted, digits after letters are not: " -7" gives -7, "ab12" gives 0.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        TStn4586Prop* dialog = open();
        ASSERT_NE(dialog, nullptr);
        type(dialog, "tf_port", row.text);
        close(dialog);
        EXPECT_EQ(stanag().link.port, row.stored);
    }

    // Set directly while no window is open, so the value to come back differs from the one typed
    // below.
    copyText(stanag().link.address, "238.1.1.1");
    TStn4586Prop* dialog = open();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_address", "10.0.0.1");
    // Exists only to take the activation away, so that the settings window can be activated a
    // second time.
    QDialog other(&main());
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
    EXPECT_EQ(textOf(dialog, "tf_address"), "238.1.1.1") << "the stored address again";

    // Typed after the last activation, as the reload would drop it otherwise. Of the 25 digits 19
    // are kept, and the cut is logged.
    type(dialog, "tf_address", std::string(25, '9').c_str());
    close(dialog);
    EXPECT_EQ(std::string(stanag().link.address), std::string(19, '9')) << "cut to the field";
    EXPECT_NE(guiLogText().find("tf_address cut to 19 characters"), std::string::npos) << guiLogText();
}

// Presses the button three times: answered No, Yes without the definitions, and Yes with them.
TEST_F(StanagSettingsWindowTest, ClearAllDeletesTheMessagesAndTheDefinitionsOnlyWhenAsked)
{
    // Edition and tables are set up directly, so that the country list starts with its one entry
    // and a change can be seen.
    stanag().link.edition = 3;
    stanag().defs.loadTables();
    auto addMessage = [&](const char* name) {
        auto* message = static_cast<StnMsg*>(database().networks.newItem(StnMsg::kType, 100, 100, name));
        message->isNew = 0;
    };
    addMessage("Out");
    addDef("Status");
    TStn4586Prop* dialog = open();
    ASSERT_NE(dialog, nullptr);

    // The first number is the answer and the second the state of the check box: No with the box
    // ticked, so a tick alone must not delete anything.
    messages.script({{0, 1}});
    press(dialog, "bt_clearFom");
    ASSERT_EQ(messages.of("question").size(), 1u);
    const auto asked = messages.of("question")[0];
    EXPECT_EQ(asked.title + "|" + asked.text, "Warning|Delete all Messages?");
    EXPECT_EQ(asked.checkVisible, 1);
    EXPECT_EQ(asked.checkText, " Also clear Definitions");
    EXPECT_EQ(asked.checked, 0);
    EXPECT_EQ(stanag().items.nbElem(), 1) << "No changes nothing";

    messages.script({{1, 0}});
    press(dialog, "bt_clearFom");
    EXPECT_EQ(stanag().items.nbElem(), 0);
    EXPECT_EQ(stanag().defs.defs.nbElem(), 1) << "the definitions kept";
    EXPECT_EQ(stanag().defs.countryNames.size(), 1u) << "and the tables";

    addMessage("Again");
    type(dialog, "tf_port", "99");
    // Emptied by hand, so that one entry afterwards can only come from reading the table again.
    stanag().defs.countryNames.clear();
    messages.script({{1, 1}});
    press(dialog, "bt_clearFom");
    EXPECT_EQ(stanag().items.nbElem(), 0);
    EXPECT_EQ(stanag().defs.defs.nbElem(), 0);
    EXPECT_EQ(stanag().defs.countryNames.size(), 1u) << "read again for edition 3";
    // The 99 was typed but never stored, so the reload brings back the port in the link, which
    // this test has not touched.
    EXPECT_EQ(textOf(dialog, "tf_port"), "45125") << "the controls reloaded";
    EXPECT_EQ(stanag().link.edition, 3) << "the settings stay";
}

} // namespace
