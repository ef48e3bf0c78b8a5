// The "Message Property Window" through the main window: a STANAG 4586 message double-clicked
// in the networks tree, its rate, event and mode edited and checked as a user does, and its
// ".4586e" or ".4586r" file imported and exported through the file dialog.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <cstdio>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/NamedText.h"
#include "core/forms/FileChooser.h"
#include "editors/behaviour/forms/RateControls.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "interop/stanag4586/StnMsgList.h"
#include "interop/stanag4586/forms/TStnMsgProp.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

// Opens the property window of a message from the networks tree and checks what reaches the
// message at once, what waits for Ok and what a refused Ok leaves stored. addMessage() places a
// message on one side of the midline, open() double-clicks its node, and closed() makes sure the
// window has let go of it before another is opened. The page shown last is a static of the window
// class, shared by its windows and therefore reset after each test. File dialogs are answered from
// a script, so import and export run without a user.
class StanagMessageWindowTest : public WorkspaceCommandsTest {
protected:
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        // The static outlives both window and test, so without the reset a page chosen here would
        // decide which page a later test opens on.
        TStnMsgProp::lastPage = -1;
    }

    StnMsgList& stanag() { return database().networks.stanag; }
    // A stored message above the band (an emitter) at 5 hz, or below it (a receiver).
    StnMsg* addMessage(const char* name, int mode = StnMsg::kEmitter)
    {
        // The mode is not set directly: it follows from the side of the midline on which the item
        // is created, with smaller y above it.
        const int y = StnMsg::panelMidline() + (mode == StnMsg::kEmitter ? -150 : 150);
        // The cast is unchecked and relies on kType being passed to newItem().
        auto* message = static_cast<StnMsg*>(database().networks.newItem(StnMsg::kType, 200, y, name));
        message->isNew = 0;
        message->set(CycleRate::fromText("5 hz"));
        main().designTree->populateStanag(false);
        return message;
    }
    // A real double click on the message's node of the environment tree, its branch open.
    TStnMsgProp* open(StnMsg* message)
    {
        root(1066)->setExpanded(true);
        // Filled again on each opening, so the tree reflects what the test has changed on its
        // messages since the last one.
        main().designTree->populateStanag(false);
        // The node is found by type and id, not by name, so a message renamed by an earlier step
        // still opens.
        doubleClickTreeNode(StnMsg::kType, message->id);
        return dynamic_cast<TStnMsgProp*>(message->win);
    }
    // Also works after Ok or Cancel has closed the window: win is then null, the cast gives null
    // and only the check remains. The posted deletes are run by hand so that the next open()
    // starts with no window attached.
    void closed(StnMsg* message)
    {
        if (auto* dialog = dynamic_cast<TStnMsgProp*>(message->win))
            dialog->close();
        runPostedDeletes();
        EXPECT_EQ(message->win, nullptr);
    }
    // Selects an existing row instead of typing. findText() gives -1 for an unknown label; the
    // ASSERT then leaves only this helper, and the test goes on with the old rate.
    static void pickRate(TStnMsgProp* dialog, const char* label)
    {
        QComboBox* rates = dialog->rate->cb_Freq;
        const int row = rates->findText(fromLatin1(label));
        ASSERT_GE(row, 0) << label;
        rates->setCurrentIndex(row);
    }

    // Receives the first export, apart from the shared folder that the file dialog proposes.
    TempDir files;
};

// Goes from a message with no definition, through the switches between emitter and receiver, to a
// receiver with a definition of two fields.
TEST_F(StanagMessageWindowTest, TheDialogShowsItsTextsTheDefinitionAndTheModesControls)
{
    StnMsg* bare = addMessage("Bare");
    TStnMsgProp* dialog = open(bare);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "Bare Properties (-1)");
    EXPECT_EQ(textOf(dialog, "tf_def"), "???");
    EXPECT_EQ(dialog->lb_varList->count(), 0);
    EXPECT_EQ(visibleTabs(dialog->PageCtrl), (Lines{"General", "Declarations", "Initialization", "Code", "Help"}));
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {{"Label1", "Name"}, {"Label3", "Definition"}, {"cb_fixedFreq", "Fixed Hz"},
                    {"cb_trace", "Trace"}, {"bt_import", "Import"},    {"btn_Apply", "Apply"},
                    {"lb_Freq", "Cycle at"}};
    for (const auto& row : captions)
        EXPECT_EQ(textOf(dialog, row.name), row.caption) << row.name;
    EXPECT_EQ(latin1(dialog->gb_variables->title()), "Variables");
    EXPECT_EQ(latin1(dialog->rate->cb_fixedFreq->toolTip()), "Frequency is wall-clock based and not RTC based");
    EXPECT_EQ(latin1(dialog->bt_def->toolTip()), "Show Properties");
    // A text that could not be found would be logged under the window's name, so the log must not
    // mention it.
    EXPECT_EQ(guiLogText().find("StnMsgProp"), std::string::npos) << "no text missing: " << guiLogText();
    EXPECT_EQ(latin1(dialog->gb_Mode->title()), namedText("lb_emit_mode"));
    EXPECT_TRUE(usable(dialog, "cb_Freq"));

    // Fixed Hz empties the rate list; unchecked, the 20 labels come back.
    EXPECT_EQ(items(dialog->rate->cb_Freq).size(), 20u);
    press(dialog, "cb_fixedFreq");
    EXPECT_EQ(dialog->rate->cb_Freq->count(), 0);
    // Only the list is emptied; the current rate stays in the box as text.
    EXPECT_EQ(textOf(dialog, "cb_Freq"), "5 hz");
    press(dialog, "cb_fixedFreq");
    EXPECT_EQ(items(dialog->rate->cb_Freq).size(), 20u);

    // A receiver chosen with no event raises its own name; a typed mode keeps the stored one.
    choose(dialog->cb_mode, "Receiver");
    EXPECT_EQ(textOf(dialog, "tf_OnEvent"), "Bare");
    EXPECT_FALSE(usable(dialog, "cb_Freq"));
    EXPECT_EQ(latin1(dialog->gb_Mode->title()), namedText("lb_receive_mode"));
    // Typed instead of chosen, so that the box holds a text that matches none of its rows.
    dialog->cb_mode->lineEdit()->clear();
    QTest::keyClicks(dialog->cb_mode->lineEdit(), QStringLiteral("Sometimes"));
    // "Code" is the fourth tab, index 3, which the next window is expected to open on.
    showPage(dialog, "Code");
    press(dialog, "btn_ok");
    QApplication::processEvents();
    // Choosing "Receiver" had changed only the controls, so with an unknown text at Ok the message
    // is still the emitter it was created as.
    EXPECT_EQ(bare->mode, StnMsg::kEmitter) << "the text names no mode";
    closed(bare);

    // A definition's fields are listed; the last page is shared by the message dialogs.
    StnDef* def = stanag().defs.newDef(100, 100, "Position");
    def->msgType = 42;
    StnField field;
    // One field object serves for both names, since push_back() stores a copy.
    for (const char* name : {"Latitude", "Longitude"}) {
        std::snprintf(field.name, sizeof field.name, "%s", name);
        def->fields.push_back(field);
    }
    StnMsg* linked = addMessage("Linked", StnMsg::kReceiver);
    linked->def = def;
    dialog = open(linked);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Linked Properties (42)");
    EXPECT_EQ(textOf(dialog, "tf_def"), "Position");
    EXPECT_EQ(rows(dialog->lb_varList), (Lines{"Latitude", "Longitude"}));
    EXPECT_EQ(dialog->PageCtrl->currentIndex(), 3) << "the page shown last";
    // Differs from the choice made by hand above, which put the message's own name into the empty
    // box.
    EXPECT_TRUE(textOf(dialog, "tf_OnEvent").empty()) << "loading a receiver fills no event";
    closed(linked);
    // Undone by hand, so that tear-down finds no link between the message and the definition.
    linked->def = nullptr;
}

// Takes one message through a refused Ok, an accepted one, a Cancel and a change to receiver, each
// starting from what the step before has stored.
TEST_F(StanagMessageWindowTest, OkRefusesAnEmitterWithoutRateOrEventAndKeepsWhatItStored)
{
    StnMsg* message = addMessage("Beacon");
    TStnMsgProp* dialog = open(message);
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_name", "Beacon2");
    type(dialog, "tf_OnEvent", "Tick");
    pickRate(dialog, "On Event");
    EXPECT_EQ(textOf(dialog, "tf_OnEvent"), "Tick") << "On Event keeps the event";
    // "On Event" sets no period, so emptying the event box leaves the emitter with neither, the
    // case that Ok refuses.
    type(dialog, "tf_OnEvent", "");
    press(dialog, "cb_disabled");
    press(dialog, "btn_ok");
    QApplication::processEvents();
    // Nothing stands before the bar because this message is shown without a title.
    EXPECT_EQ(shown("error"), Lines{"|Set a Cycle-at Frequency or an Event!"});
    EXPECT_TRUE(dialog->isVisible()) << "open for correction";
    // The values are stored before the check is made, so the new name and the disabled mark stay
    // although the window does not close.
    EXPECT_STREQ(message->name, "Beacon2") << "stored all the same";
    EXPECT_EQ(message->disabled, 1);

    // Another label empties the event box and sets the period at once.
    type(dialog, "tf_OnEvent", "Tick");
    pickRate(dialog, "10 hz");
    EXPECT_TRUE(textOf(dialog, "tf_OnEvent").empty());
    EXPECT_STREQ(message->text(), "10 hz");
    press(dialog, "btn_ok");
    QApplication::processEvents();
    // The earlier error is still counted, so a count that has not grown means the second Ok was
    // accepted.
    EXPECT_EQ(shown("error").size(), 1u);
    closed(message);

    // Cancel keeps the period the rate box set.
    dialog = open(message);
    ASSERT_NE(dialog, nullptr);
    pickRate(dialog, "2 sec");
    press(dialog, "btn_cancel");
    QApplication::processEvents();
    EXPECT_STREQ(message->text(), "2 sec");
    EXPECT_EQ(message->win, nullptr);

    // A receiver passes whatever its rate; Trace edits the message's own flag; an event name
    // too long for its field is cut and told.
    dialog = open(message);
    ASSERT_NE(dialog, nullptr);
    choose(dialog->cb_mode, "Receiver");
    // 87 characters in all, of which the first 79 are kept; the blank and the "y" fall into the
    // part that is cut off.
    type(dialog, "tf_OnEvent", (std::string(85, 'x') + " y").c_str());
    press(dialog, "cb_trace");
    press(dialog, "btn_ok");
    QApplication::processEvents();
    EXPECT_EQ(message->win, nullptr);
    EXPECT_EQ(message->mode, StnMsg::kReceiver);
    // The message was created 150 above the midline, so a positive offset means that the change of
    // mode has also moved it to the other side.
    EXPECT_EQ(message->offset > 0, true) << "on the receivers' side";
    // One press leads to 0, so the flag was set before it.
    EXPECT_EQ(message->trace, 0);
    EXPECT_EQ(std::string(message->triggerEvent), std::string(79, 'x'));
    EXPECT_NE(guiLogText().find("TStnMsgProp: tf_OnEvent cut to 79 characters"), std::string::npos);
}

// The suffix and filter follow the mode, ".4586e" for an emitter and ".4586r" for a receiver, and
// a file of the wrong mode is refused.
TEST_F(StanagMessageWindowTest, ImportAndExportOfferTheFilesOfTheMessagesMode)
{
    StnMsg* emitter = addMessage("Sender");
    StnMsg* receiver = addMessage("Listener", StnMsg::kReceiver);
    const std::string shared = std::string(getDataDir()) + "/shared";
    std::vector<FileQuery> asked;
    // Used up in order: the export, an emitter's file offered to a receiver, a receiver's file,
    // and the empty name of a cancelled dialog. A fifth file dialog would call front() on an empty
    // vector, so a further step needs a further answer.
    std::vector<std::string> answers{files.file("out"), shared + "/out.4586e", shared + "/back.4586r", ""};
    ScriptedFiles chooser([&](const FileQuery& query) {
        asked.push_back(query);
        std::string next = answers.front();
        answers.erase(answers.begin());
        return FileAnswer(next);
    });

    TStnMsgProp* dialog = open(emitter);
    ASSERT_NE(dialog, nullptr);
    // Left unapplied, to show that the export writes the stored message and not the text in the
    // boxes.
    type(dialog, "tf_OnEvent", "NotApplied");
    press(dialog, "bt_export");
    EXPECT_NE(output().find("Message exported successfully"), std::string::npos) << output();
    // The name chosen was "out"; the export has added the suffix of the mode.
    const std::string written = fileBytes(files.file("out.4586e"));
    EXPECT_EQ(written.find("NotApplied"), std::string::npos) << "the message as last stored";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].filter, "4586 Message (*.4586e)");
    EXPECT_EQ(asked[0].folder, shared);
    EXPECT_EQ(asked[0].proposed, "Sender");

    std::snprintf(emitter->triggerEvent, sizeof emitter->triggerEvent, "%s", "Go");
    // Written by the message itself, without a dialog, so that an emitter's file lies ready for
    // the receiver to be offered.
    ASSERT_EQ(emitter->exportFile((shared + "/out").c_str()), 1);
    closed(emitter);
    dialog = open(receiver);
    ASSERT_NE(dialog, nullptr);
    press(dialog, "bt_import");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[1].save);
    EXPECT_EQ(asked[1].filter, "4586 Message (*.4586r)");
    EXPECT_EQ(asked[1].folder, shared);
    EXPECT_EQ(shown("error"), Lines{"|Cannot Import Message!"}) << "an emitter's file is not the receiver's";
    // A second receiver supplies the file for the first. Its event "Ping" is what shows afterwards
    // that the window has reloaded.
    StnMsg* echo = addMessage("Echo", StnMsg::kReceiver);
    std::snprintf(echo->triggerEvent, sizeof echo->triggerEvent, "%s", "Ping");
    ASSERT_EQ(echo->exportFile((shared + "/back").c_str()), 1);
    press(dialog, "bt_import");
    EXPECT_NE(output().find("Message imported successfully"), std::string::npos) << output();
    EXPECT_EQ(textOf(dialog, "tf_OnEvent"), "Ping") << "reloaded";
    // Gets the empty answer: the dialog is asked for a fourth time, but no second error follows.
    press(dialog, "bt_import");
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(shown("error").size(), 1u) << "nothing chosen, nothing read";
}

} // namespace
