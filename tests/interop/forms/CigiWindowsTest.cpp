// The "CIGI Settings" window and a CIGI packet's window through the main window: opened by a
// double click on the CIGI folder or a packet of the environment tree, edited, stored or
// dropped, and their ".cigi" and ".pkt" files imported and exported.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <string>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "editors/behaviour/forms/RateControls.h"
#include "interop/cigi/CigiList.h"
#include "interop/cigi/CigiPkt.h"
#include "interop/cigi/forms/TCigiPktProp.h"
#include "interop/cigi/forms/TCigiProp.h"
#include "model/entities/EntRecord.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

// Types key by key, because QLineEdit emits textEdited for user input but not for a text set by
// the program.
void typeRate(QComboBox* combo, const char* text)
{
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), fromLatin1(text));
}

// Answers the file dialogs in turn, noting what they asked.
struct ChosenFiles {
    // The handler captures this object, so the object has to stay where it was built. Answers are
    // used up from the front, one per dialog, so a test must supply at least as many paths as it
    // opens dialogs.
    explicit ChosenFiles(std::vector<std::string> paths)
        : answers(std::move(paths)), chooser([this](const FileQuery& query) {
              asked.push_back(query);
              std::string next = answers.front();
              answers.erase(answers.begin());
              return FileAnswer(next);
          })
    {
    }
    std::vector<std::string> answers;
    std::vector<FileQuery> asked;
    // Declared last so that it is built after the two lists its handler uses and destroyed before
    // them.
    ScriptedFiles chooser;
};

// Opens the windows through the main window's tree as a user would. The settings and each packet
// keep their open window in win, and the helpers use that pointer to find a window and to check
// that it has gone.
class CigiWindowsTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // The settings outlive a clear of the database: each test starts from the defaults.
        cigi().settings.copyValues(CigiDef());
    }
    // The settings are reset after the base teardown for the benefit of later tests. The last page
    // is a static member, so without the reset the page used in one test would carry over to the
    // next.
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        cigi().settings.copyValues(CigiDef());
        TCigiPktProp::lastPage = -1;
    }

    CigiList& cigi() { return database().networks.cigi; }
    // Null when no settings window is open, since a dynamic_cast of a null pointer gives null.
    TCigiProp* settingsWindow() { return dynamic_cast<TCigiProp*>(cigi().win); }
    // A real double click on the environment tree's CIGI folder.
    TCigiProp* openSettings()
    {
        doubleClickRoot(1046);
        return settingsWindow();
    }
    // Closing is followed by a round of events, after which the settings must no longer point to a
    // window.
    void settingsClosed()
    {
        if (TCigiProp* dialog = settingsWindow())
            dialog->close();
        QApplication::processEvents();
        EXPECT_EQ(cigi().win, nullptr);
    }
    // A sending packet above the middle line, stored unless fresh.
    CigiPkt* addPacket(const char* name, bool fresh = false)
    {
        auto* packet = static_cast<CigiPkt*>(database().networks.newItem(CigiPkt::kType, 200, 60, name));
        packet->isNew = fresh ? 1 : 0;
        packet->mode = CigiPkt::kSending;
        // Assigning the mode does not place the packet, so keepSide() brings its position into
        // line with it.
        packet->keepSide();
        packet->set(CycleRate::fromText("10 hz"));
        // The tree is filled again so that it has a node for the new packet, which openPacket()
        // then double clicks.
        main().designTree->populateNetworkManager(1046);
        return packet;
    }
    TCigiPktProp* openPacket(CigiPkt* packet)
    {
        doubleClickTreeNode(CigiPkt::kType, packet->id);
        return dynamic_cast<TCigiPktProp*>(packet->win);
    }
    // The window is destroyed by a posted delete, so the deletes are run before the pointer is
    // expected to be null.
    void packetClosed(CigiPkt* packet)
    {
        if (auto* dialog = dynamic_cast<TCigiPktProp*>(packet->win))
            dialog->close();
        runPostedDeletes();
        EXPECT_EQ(packet->win, nullptr);
    }

    TempDir files;
};

// Ports are read as far as their leading digits go: "8004x" gives 8004, " 9000" gives 9000 and
// "x8004" gives 0. Version 31 has no item of its own, is shown as 3.3 and is therefore stored as
// 33.
TEST_F(CigiWindowsTest, OkStoresTheSettingsAsTheirBoxesReadThem)
{
    const struct {
        int16_t version;
        const char* shown;
        const char* port;
        int16_t storedVersion;
        int32_t storedPort;
    } rows[] = {
        {32, "3.2", "8004x", 32, 8004},
        {33, "3.3", "x8004", 33, 0},
        {31, "3.3", " 9000", 33, 9000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.port);
        cigi().settings.version = row.version;
        TCigiProp* dialog = openSettings();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(textOf(dialog, "cb_version"), row.shown);
        type(dialog, "tf_h2ig", row.port);
        press(dialog, "bt_ok");
        QApplication::processEvents();
        EXPECT_EQ(cigi().settings.version, row.storedVersion);
        EXPECT_EQ(cigi().settings.hostToIgPort, row.storedPort);
        EXPECT_EQ(cigi().win, nullptr);
    }

    // A value outside the list leaves the box without a selection, and OK must then keep the
    // stored number instead of writing an index of -1.
    cigi().settings.mode = 7;
    TCigiProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "CIGI Settings");
    EXPECT_EQ(visibleTabs(dialog->PageControl1),
              (Lines{"General", "Definition", "Declaration", "Initialization", "Runtime", "igCtrl"}));
    EXPECT_EQ(dialog->cb_mode->currentIndex(), -1) << "a mode that names no item";
    // The editor shows the default text although the settings store none, which is why an
    // unchanged editor is stored as null further down.
    EXPECT_EQ(std::string(dialog->IncDef->code().constData()), CigiDef::defaultIncludes());
    // A single character counts as empty, so this clears the declarations; the runtime code below
    // is real text and has to be kept.
    dialog->VarDef->set("x");
    dialog->RunCode->set("igStep();\n");
    type(dialog, "tf_igIp", "10.3.3.3");
    choose(dialog->cb_smoothing, "No");
    press(dialog, "bt_ok");
    QApplication::processEvents();
    EXPECT_EQ(cigi().settings.mode, 7) << "no item chosen keeps the setting";
    EXPECT_EQ(cigi().settings.smoothing, 0);
    EXPECT_EQ(cigi().settings.includes.text, nullptr) << "left at the default";
    EXPECT_EQ(cigi().settings.declarations.text, nullptr) << "emptied to one character";

    database().modified = 1;
    ASSERT_TRUE(main().sl_savedbClick());
    // Clears the settings in memory so that the values found after reopening can only come from
    // the saved file.
    cigi().settings.copyValues(CigiDef());
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 0), 1);
    EXPECT_STREQ(cigi().settings.address, "10.3.3.3");
    ASSERT_NE(cigi().settings.runtime.text, nullptr);
    EXPECT_EQ(std::string(cigi().settings.runtime.text), "igStep();\n");
    dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->VarDef->code().constData()), CigiDef::defaultDeclarations())
        << "the default shown again";
}

// 128 is one past the largest signed byte and -1 is negative. Both are refused as a whole: the
// window stays open and the other values typed with them are not stored either. 127 is the largest
// value accepted.
TEST_F(CigiWindowsTest, ATerrainIdBeyondTheSignedByteIsRefused)
{
    for (const char* typed : {"128", "-1"}) {
        SCOPED_TRACE(typed);
        // Drops the error shown in the previous round, so exactly one is expected again.
        messages.messages.clear();
        TCigiProp* dialog = openSettings();
        ASSERT_NE(dialog, nullptr);
        type(dialog, "tf_terrain", typed);
        // A valid change beside the invalid one. If it reached the settings, the check for 8005
        // below would show that OK had stored part of the window.
        type(dialog, "tf_ig2h", "7000");
        press(dialog, "bt_ok");
        EXPECT_EQ(shown("error"), Lines{"|Terrain Id is incorrect!"});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(cigi().settings.terrainId, 1);
        EXPECT_EQ(cigi().settings.igToHostPort, 8005) << "nothing stored";
        settingsClosed();
    }
    TCigiProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_terrain", "127");
    press(dialog, "bt_ok");
    EXPECT_EQ(cigi().settings.terrainId, 127);
}

// Importing replaces both the settings and the packet list, so windows on the old packets must
// close with them. A file that cannot be read changes nothing, and an export writes the stored
// settings and not what is merely typed.
TEST_F(CigiWindowsTest, TheSettingsFileIsImportedAndExported)
{
    CigiPkt* packet = addPacket("Old");
    CigiList source;
    source.settings.setAddress("10.2.2.2");
    source.add(new CigiPkt(100, 100, "View"));
    const std::string good = files.file("good.cigi");
    ASSERT_EQ(source.exportFile(good.c_str()), 1);
    const std::string broken = files.file("broken.cigi");
    writeBytes(broken, "not cigi\n");
    // Used in order: the good import, the broken import, then the export.
    ChosenFiles chosen({good, broken, files.file("out.cigi")});

    // Opened first so that the import meets a packet whose window is still showing. After the
    // import this packet is no longer in the list and the pointer is not used again.
    TCigiPktProp* packetWindow = openPacket(packet);
    ASSERT_NE(packetWindow, nullptr);
    TCigiProp* dialog = openSettings();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "bt_import");
    runPostedDeletes();
    EXPECT_EQ(shown("inform"), Lines{"Importer|CIGI imported successfully"});
    EXPECT_EQ(textOf(dialog, "tf_igIp"), "10.2.2.2");
    ASSERT_EQ(cigi().items.nbElem(), 1);
    EXPECT_STREQ(cigi().items[0]->name, "View");
    // The settings window is the one that remains.
    EXPECT_EQ(main().dialogs.designDialogs().size(), 1u) << "the replaced packet's window closed";

    press(dialog, "bt_import");
    EXPECT_EQ(shown("error"), Lines{"Importer|Cannot Import CIGI!"});
    EXPECT_STREQ(cigi().settings.address, "10.2.2.2");

    // Typed without OK, so it exists in the window alone when the file is written.
    type(dialog, "tf_igIp", "10.4.4.4");
    press(dialog, "bt_export");
    EXPECT_NE(output().find("Cigi exported successfully"), std::string::npos);
    // Three dialogs were asked for, so index 2 is the export.
    ASSERT_EQ(chosen.asked.size(), 3u);
    EXPECT_EQ(chosen.asked[2].proposed, "A") << "the database's name";
    for (const FileQuery& query : chosen.asked)
        EXPECT_EQ(query.folder, std::string(getDataDir()) + "/shared");
    CigiList written;
    ASSERT_EQ(written.importFile(files.file("out.cigi").c_str()), 1);
    EXPECT_STREQ(written.settings.address, "10.2.2.2") << "the unconfirmed address is not in the file";

    press(dialog, "bt_help");
    EXPECT_NE(guiLogText().find("Help context 6081"), std::string::npos);
}

// Follows one packet through both modes. A sender has a rate and no message box; a receiver has
// the message box and no rate. The boxes for fixed frequency and for sending once further limit
// what can be chosen.
TEST_F(CigiWindowsTest, APacketsRateControlsFollowFixedHzOnceAndTheMode)
{
    CigiPkt* packet = addPacket("View", true);
    packet->fixedHz = 0;
    TCigiPktProp* dialog = openPacket(packet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Cigi Packet Property (View)");
    // A packet that is still new opens with its name selected, ready to be typed over. After OK it
    // is no longer new, and the second opening below shows no selection.
    EXPECT_EQ(latin1(dialog->tf_name->selectedText()), "View");
    const Lines labels = items(dialog->rate->cb_Freq);
    ASSERT_EQ(labels.size(), 19u);
    EXPECT_EQ(labels.front(), "30 hz");
    EXPECT_EQ(labels.back(), "On Event") << "no Manual";
    EXPECT_EQ(textOf(dialog, "cb_Freq"), "10 hz");
    press(dialog, "cb_fixedFreq");
    // Ticking the fixed frequency empties the list of rates but leaves the box usable. Ticking the
    // once box afterwards disables both controls.
    EXPECT_EQ(dialog->rate->cb_Freq->count(), 0);
    EXPECT_TRUE(usable(dialog, "cb_Freq"));
    press(dialog, "cb_Once");
    EXPECT_FALSE(usable(dialog, "cb_Freq"));
    EXPECT_FALSE(usable(dialog, "cb_fixedFreq"));
    EXPECT_FALSE(usable(dialog, "tf_OnMessage")) << "sending";
    press(dialog, "btn_help");
    EXPECT_NE(guiLogText().find("Help context 7817"), std::string::npos);
    press(dialog, "btn_ok");
    QApplication::processEvents();
    EXPECT_EQ(packet->once, 1);
    EXPECT_EQ(packet->fixedHz, 1);
    EXPECT_EQ(packet->isNew, 0);
    packetClosed(packet);

    packet->mode = CigiPkt::kReceiving;
    // The mode was changed directly, so the packet has to be moved to the receivers' side before
    // its window opens.
    packet->keepSide();
    dialog = openPacket(packet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(usable(dialog, "cb_Freq")) << "receiving";
    EXPECT_TRUE(usable(dialog, "tf_OnMessage"));
    EXPECT_FALSE(dialog->tf_name->hasSelectedText()) << "stored";
    type(dialog, "tf_OnMessage", "Tick 1");
    press(dialog, "btn_ok");
    QApplication::processEvents();
    // Blanks are removed when the name is stored, so "Tick 1" becomes "Tick1".
    EXPECT_STREQ(packet->onMessage, "Tick1");
    EXPECT_STREQ(packet->text(), "10 hz") << "neither loading nor storing a receiver set its period";
}

// The list offers entities that are not controllable: "Aside" is marked controllable and left out,
// "Owner" appears. The owner is kept by name, so the window has to find the matching entry and
// write the same name back.
TEST_F(CigiWindowsTest, APacketsOwnerIsTheScenariosEntityOfThatName)
{
    ASSERT_NE(currentScenario, nullptr);
    addEntity("Aside")->rec->setControllable(1);
    addEntity("Owner");
    CigiPkt* packet = addPacket("View");
    std::snprintf(packet->ownerEntity, sizeof packet->ownerEntity, "%s", "Owner");
    TCigiPktProp* dialog = openPacket(packet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(items(dialog->cb_entlist), Lines{"Owner"});
    EXPECT_EQ(textOf(dialog, "cb_entlist"), "Owner");
    press(dialog, "btn_ok");
    EXPECT_STREQ(packet->ownerEntity, "Owner");
}

// The rate and the mode take effect at different moments. A typed rate reaches the packet at once,
// while a chosen mode waits for Apply, which also mirrors the packet's y about the middle line.
// Cancel afterwards takes back neither.
TEST_F(CigiWindowsTest, ApplyInAnotherModeMovesThePacketAcrossTheMiddleLine)
{
    CigiPkt* packet = addPacket("View");
    const int above = packet->y;
    ASSERT_LT(above, 0);
    // Shows the CIGI diagram first, so the later paint draws this packet.
    route(root(1046));
    TCigiPktProp* dialog = openPacket(packet);
    ASSERT_NE(dialog, nullptr);
    typeRate(dialog->rate->cb_Freq, "5 hz");
    EXPECT_STREQ(packet->text(), "5 hz") << "at once";
    choose(dialog->cb_mode, "Receiving From");
    EXPECT_EQ(packet->y, above) << "nothing moves before Apply";
    press(dialog, "btn_apply");
    // y is measured from the middle line, so changing its sign keeps the distance and swaps the
    // side.
    EXPECT_EQ(packet->y, -above);
    EXPECT_GT(packet->centreY(), CigiPkt::middle());
    const CanvasRecorder canvas = paint();
    EXPECT_NE(std::find(canvas.texts().begin(), canvas.texts().end(), "View"), canvas.texts().end());
    press(dialog, "btn_cancel");
    QApplication::processEvents();
    EXPECT_STREQ(packet->text(), "5 hz") << "Cancel keeps the typed rate";
    EXPECT_EQ(packet->mode, CigiPkt::kReceiving);
}

TEST_F(CigiWindowsTest, APacketFileIsExportedAndImported)
{
    CigiPkt* packet = addPacket("View");
    std::snprintf(packet->onMessage, sizeof packet->onMessage, "%s", "Frame");
    // The same path twice: the export writes the file and the import reads it back.
    ChosenFiles chosen({files.file("view.pkt"), files.file("view.pkt")});
    TCigiPktProp* dialog = openPacket(packet);
    ASSERT_NE(dialog, nullptr);
    press(dialog, "bt_SktExport");
    EXPECT_NE(output().find("Cigi Packet exported successfully"), std::string::npos);
    EXPECT_EQ(chosen.asked.at(0).proposed, "View");

    // An unsaved edit that the import must discard, both in the window and in the packet.
    type(dialog, "tf_OnMessage", "Changed");
    press(dialog, "bt_SktImport");
    EXPECT_EQ(shown("inform"), Lines{"Importer|Cigi Packet imported successfully"});
    EXPECT_EQ(textOf(dialog, "tf_OnMessage"), "Frame") << "reloaded";
    EXPECT_STREQ(packet->onMessage, "Frame");
}

} // namespace

namespace {

// The tree's properties button on the CIGI folder shows the settings modally, on the LAN folder
// the LAN settings beside the main window.
TEST_F(CigiWindowsTest, ThePropertiesButtonOpensTheSettingsOfTheFolderChosen)
{
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    cigi().settings.setAddress("10.5.5.5");
    std::string shownAddress;
    {
        // The click on the button does not return while the modal window is open, so the window is
        // inspected from this callback. The reject() ends the modal loop; without it the test
        // would wait there.
        ScriptedModals modal([&](QDialog& window) {
            if (auto* settings = dynamic_cast<TCigiProp*>(&window))
                shownAddress = latin1(settings->tf_igIp->text());
            window.reject();
        });
        route(root(1046));
        click("btn_prop");
        QApplication::processEvents();
    }
    EXPECT_EQ(shownAddress, "10.5.5.5");
    // The script has gone out of scope by now and the modal window has let go of the settings.
    EXPECT_EQ(cigi().win, nullptr) << "closed with the modal loop";

    // The LAN window is opened without a modal loop, so it is still there to be checked after the
    // click.
    route(root(1026));
    click("btn_prop");
    QApplication::processEvents();
    auto* lan = dynamic_cast<QDialog*>(database().networks.lan.win);
    ASSERT_NE(lan, nullptr);
    EXPECT_TRUE(lan->isVisible());
    EXPECT_FALSE(lan->isModal());
}

} // namespace

namespace {

// Two packets are opened one after the other without closing the first window. Each must keep a
// window of its own, so the second double click may not reuse the first one.
TEST_F(CigiWindowsTest, EachPacketDoubleClickedOnTheCigiDiagramOpensItsOwnWindow)
{
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    route(root(1046));
    paint();
    // The points serve both as the packets' places and as the mouse positions.
    const QPoint onFirst(200, 100);
    const QPoint onSecond(500, 100);
    Networks& networks = database().networks;
    auto* first = static_cast<CigiPkt*>(networks.newItem(CigiPkt::kType, onFirst.x(), onFirst.y(), "View"));
    auto* second = static_cast<CigiPkt*>(networks.newItem(CigiPkt::kType, onSecond.x(), onSecond.y(), "Ctrl"));
    for (const QPoint& at : {onFirst, onSecond}) {
        // The packets were added after the last paint, and a repaint precedes each click so that
        // the diagram shows them as they now stand.
        paint();
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    auto* firstWindow = dynamic_cast<TCigiPktProp*>(first->win);
    auto* secondWindow = dynamic_cast<TCigiPktProp*>(second->win);
    ASSERT_NE(firstWindow, nullptr);
    ASSERT_NE(secondWindow, nullptr);
    EXPECT_NE(firstWindow, secondWindow);
    EXPECT_TRUE(firstWindow->isVisible());
    EXPECT_TRUE(secondWindow->isVisible());
    EXPECT_EQ(textOf(secondWindow, "tf_name"), "Ctrl");
}

} // namespace
