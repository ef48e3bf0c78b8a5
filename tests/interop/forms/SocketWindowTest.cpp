// The "Socket Property Window" through the main window: opened by a double click on a socket of
// the networks tree, edited, checked and stored or dropped as a user does, and its ".skt" file
// imported and exported through the file dialog.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "editors/behaviour/forms/RateControls.h"
#include "interop/lan/SocketList.h"
#include "interop/lan/SocketRep.h"
#include "interop/lan/forms/TSocketProp.h"
#include "model/entities/EntRecord.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

// Types into an editable combo's text as the user does.
void typeRate(QComboBox* combo, const char* text)
{
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), fromLatin1(text));
}

class SocketWindowTest : public WorkspaceCommandsTest {
protected:
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        TSocketProp::lastPage = -1;
    }

    SocketList& lan() { return database().networks.lan; }
    // A socket of the LAN above the bus line (an emitter), stored unless fresh.
    SocketRep* addSocket(const char* name, bool fresh = false)
    {
        auto* socket = static_cast<SocketRep*>(database().networks.newItem(SocketRep::kType, 200, 100, name));
        socket->isNew = fresh ? 1 : 0;
        std::snprintf(socket->ip, sizeof socket->ip, "%s", "10.1.1.1");
        socket->set(CycleRate::fromText("5 hz"));
        main().designTree->populateNetworkManager(1026);
        return socket;
    }
    // A real double click on the socket's node of the environment tree.
    TSocketProp* open(SocketRep* socket)
    {
        doubleClickTreeNode(SocketRep::kType, socket->id);
        return dynamic_cast<TSocketProp*>(socket->win);
    }
    // The dialog closed and released.
    void closed(SocketRep* socket)
    {
        if (auto* dialog = dynamic_cast<TSocketProp*>(socket->win))
            dialog->close();
        runPostedDeletes();
        EXPECT_EQ(socket->win, nullptr);
    }

    TempDir files;
};

TEST_F(SocketWindowTest, ANewSocketOpensOnItsSelectedNameAndLaterDialogsOnTheLastPage)
{
    SocketRep* fresh = addSocket("Uplink", true);
    SocketRep* stored = addSocket("Downlink");
    TSocketProp* dialog = open(fresh);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "Socket Property Window (Uplink)");
    EXPECT_EQ(dialog->PageCtrl->currentIndex(), 0);
    EXPECT_EQ(latin1(dialog->tf_name->selectedText()), "Uplink");
    const struct {
        const char* name;
        const char* caption;
    } captions[] = {
        {"Label8", "Config"},
        {"cb_SfixedFreq", "Fixed Hz"}, {"lb_OnEvent", "Cycle on Event:"}, {"btn_apply", "Apply"},
    };
    for (const auto& row : captions)
        EXPECT_EQ(textOf(dialog, row.name), row.caption) << row.name;
    EXPECT_EQ(latin1(dialog->GroupBox2->title()), "Settings");
    EXPECT_EQ(latin1(dialog->gb_Send->title()), "Sending Mode");
    EXPECT_EQ(visibleTabs(dialog->PageCtrl), (Lines{"General", "Declarations", "Initialization", "Runtime", "Help"}));
    showPage(dialog, "TabSheet2");
    press(dialog, "btn_ok");
    closed(fresh);
    EXPECT_EQ(fresh->isNew, 0) << "stored";

    dialog = open(stored);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PageCtrl->currentIndex(), 3) << "the page shown last";
    EXPECT_FALSE(dialog->tf_name->hasSelectedText());
    closed(stored);

    SocketRep* another = addSocket("Sideband", true);
    dialog = open(another);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PageCtrl->currentIndex(), 3) << "the last page wins over the General page";
    EXPECT_TRUE(dialog->tf_name->hasSelectedText());
}

TEST_F(SocketWindowTest, OkChecksEveryFieldBeforeStoringAny)
{
    const struct {
        const char* trace;
        int mode;           // the mode chosen in the dialog
        const char* rate;   // typed into the direction's rate box; null: left as shown
        const char* event;
        const char* ip;
        const char* port;
        const char* refusal;  // null: stored
        const char* storedEvent;
        const char* storedIp;
        int storedPort;
    } rows[] = {
        {"no rate, no event", 0, "On Event", "", "10.0.0.1", "80", "Set a Cycle-at Frequency or an Event!"},
        {"an event without blanks", 0, "On Event", "Tick 1", " 10.0.0.1 ", "  80xy", nullptr, "Tick1", "10.0.0.1", 80},
        {"two dots", 0, nullptr, "", "10.0.0", "80", "IP address is incorrect!"},
        {"sixteen characters", 0, nullptr, "", "1234567890.2.3.4", "80", "IP address is incorrect!"},
        {"no address", 0, nullptr, "", "", "80", "IP address is incorrect!"},
        {"letters", 0, nullptr, "", "a.b.c.d", "80", "IP address is incorrect!"},
        {"the local host", 0, nullptr, "", "LOCALHOST", "", nullptr, "", "LOCALHOST", 0},
        {"a high port", 0, nullptr, "", "10.0.0.2", "65535", nullptr, "", "10.0.0.2", 65535},
        {"a port beyond 16 bits", 0, nullptr, "", "10.0.0.2", "65536", "Port is incorrect!"},
        {"a receiver", 1, "5 hz", "", "10.0.0.3", "81", nullptr, "", "10.0.0.3", 81},
        {"a receiver without rate", 1, nullptr, "", "10.0.0.3", "81", "Set a Listen-at Frequency!"},
    };
    SocketRep* socket = addSocket("Link");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.trace);
        socket->mode = SocketRep::kSend;
        std::snprintf(socket->eventName, sizeof socket->eventName, "%s", "Before");
        std::snprintf(socket->ip, sizeof socket->ip, "%s", "10.1.1.1");
        socket->port = 50;
        socket->set(CycleRate::fromText("5 hz"));
        messages.messages.clear();
        TSocketProp* dialog = open(socket);
        ASSERT_NE(dialog, nullptr);
        if (row.mode == 1)
            choose(dialog->cb_mode, "Receive");
        EXPECT_EQ(usable(dialog, "cb_RFreq"), row.mode == 1);
        if (row.rate)
            typeRate((row.mode == 0 ? dialog->sendRate : dialog->receiveRate)->cb_Freq, row.rate);
        if (row.mode == 0)
            type(dialog, "tf_OnEvent", row.event);
        type(dialog, "tf_ip", row.ip);
        type(dialog, "tf_port", row.port);
        press(dialog, "btn_ok");
        QApplication::processEvents();
        if (row.refusal) {
            EXPECT_EQ(shown("error"), Lines{std::string("|") + row.refusal});
            EXPECT_TRUE(dialog->isVisible()) << "open for correction";
            EXPECT_EQ(socket->mode, SocketRep::kSend) << "nothing stored";
            EXPECT_STREQ(socket->ip, "10.1.1.1");
            EXPECT_STREQ(socket->eventName, "Before");
            EXPECT_EQ(socket->port, 50);
        } else {
            EXPECT_TRUE(shown("error").empty());
            EXPECT_EQ(socket->mode, row.mode);
            EXPECT_STREQ(socket->eventName, row.storedEvent);
            EXPECT_STREQ(socket->ip, row.storedIp);
            EXPECT_EQ(portNumber(socket->port), unsigned(row.storedPort));
        }
        closed(socket);
    }
}

TEST_F(SocketWindowTest, OkStoresTheSocketForTheNextSave)
{
    SocketRep* socket = addSocket("Link");
    const int id = socket->id;
    TSocketProp* dialog = open(socket);
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_name", "Beacon link");
    choose(dialog->cb_type, "UDP");
    EXPECT_TRUE(usable(dialog, "cb_cast"));
    choose(dialog->cb_cast, "Broadcast");
    press(dialog, "cb_trace");
    typeRate(dialog->sendRate->cb_Freq, "2 sec");
    type(dialog, "tf_OnEvent", "Go");
    EXPECT_FALSE(usable(dialog, "cb_SFreq")) << "an event names the cycle";
    press(dialog, "btn_ok");
    QApplication::processEvents();
    EXPECT_EQ(socket->win, nullptr);
    runPostedDeletes();

    database().modified = 1;
    ASSERT_TRUE(main().sl_savedbClick());
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 0), 1);
    ASSERT_EQ(lan().items.nbElem(), 1);
    auto* read = static_cast<SocketRep*>(lan().items[0]);
    EXPECT_EQ(read->id, id);
    EXPECT_STREQ(read->name, "Beacon_link");
    EXPECT_EQ(read->sockType, SocketRep::kUdp);
    EXPECT_EQ(read->cast, 2);
    EXPECT_EQ(read->trace, 0);
    EXPECT_STREQ(read->eventName, "Go");
    EXPECT_STREQ(read->text(), "2 sec");
}

TEST_F(SocketWindowTest, ATypedRateStaysAfterCancelAndTheFixedFlagDoesNot)
{
    SocketRep* socket = addSocket("Link");
    socket->fixedHz = 0;
    TSocketProp* dialog = open(socket);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(items(dialog->sendRate->cb_Freq).size(), 20u);
    EXPECT_EQ(textOf(dialog, "cb_RFreq"), "Choose...") << "the other direction as designed";
    EXPECT_EQ(dialog->receiveRate->cb_Freq->count(), 0);
    typeRate(dialog->sendRate->cb_Freq, "2 sec");
    press(dialog, "cb_SfixedFreq");
    EXPECT_EQ(dialog->sendRate->cb_Freq->count(), 0) << "Fixed Hz empties the list";
    press(dialog, "btn_cancel");
    QApplication::processEvents();
    EXPECT_STREQ(socket->text(), "2 sec");
    EXPECT_EQ(socket->fixedHz, 0);
}

TEST_F(SocketWindowTest, ImportReloadsTheControlsAndExportWritesTheSocketAsStored)
{
    SocketRep* socket = addSocket("Link");
    SocketRep source(0, 0, "Imported");
    source.port = 1234;
    const std::string good = files.file("good.skt");
    ASSERT_TRUE(source.exportFile(good.c_str()));
    const std::string broken = files.file("broken.skt");
    writeBytes(broken, "not a socket\n");
    std::vector<FileQuery> asked;
    std::vector<std::string> answers{good, broken, files.file("out.skt")};
    ScriptedFiles chooser([&](const FileQuery& query) {
        asked.push_back(query);
        std::string next = answers.front();
        answers.erase(answers.begin());
        return FileAnswer(next);
    });

    TSocketProp* dialog = open(socket);
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_ip", "10.9.9.9");
    press(dialog, "bt_SktImport");
    EXPECT_EQ(shown("inform"), Lines{"Importer|Socket imported successfully"});
    EXPECT_EQ(textOf(dialog, "tf_name"), "Imported");
    EXPECT_EQ(textOf(dialog, "tf_port"), "1234");
    EXPECT_EQ(asked.at(0).folder, std::string(getDataDir()) + "/shared");

    type(dialog, "tf_port", "999");
    press(dialog, "bt_SktImport");
    EXPECT_EQ(shown("error"), Lines{"Importer|Cannot Import Socket!"});
    EXPECT_EQ(textOf(dialog, "tf_port"), "1234") << "reloaded all the same";

    type(dialog, "tf_port", "4321");
    typeRate(dialog->sendRate->cb_Freq, "10 sec");
    press(dialog, "bt_SktExport");
    EXPECT_EQ(shown("inform").back(), "Exporter|Socket exported successfully");
    SocketRep written;
    ASSERT_TRUE(written.importFile(files.file("out.skt").c_str()));
    EXPECT_EQ(written.port, 1234) << "the unapplied port is not in the file";
    EXPECT_STREQ(written.text(), "10 sec") << "the typed rate is";
}

TEST_F(SocketWindowTest, TheOwnerListHoldsTheScenariosOwnEntities)
{
    ASSERT_NE(currentScenario, nullptr);
    EntRep* outside = addEntity("Aside");
    outside->rec->setControllable(1);
    addEntity("Owner");
    addEntity("Pilot");
    SocketRep* socket = addSocket("Link");
    std::snprintf(socket->ownerEntity, sizeof socket->ownerEntity, "%s", "Owner");
    TSocketProp* dialog = open(socket);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(items(dialog->cb_entlist), (Lines{"Owner", "Pilot"}));
    EXPECT_EQ(textOf(dialog, "cb_entlist"), "Owner");
    press(dialog, "btn_help");
    EXPECT_NE(guiLogText().find("Help context 7769"), std::string::npos);
    press(dialog, "btn_ok");
    EXPECT_STREQ(socket->ownerEntity, "Owner");
    closed(socket);

    ScnRep* scenario = currentScenario;
    currentScenario = nullptr;
    dialog = open(socket);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cb_entlist->count(), 0);
    press(dialog, "btn_ok");
    EXPECT_STREQ(socket->ownerEntity, "");
    currentScenario = scenario;
}

} // namespace

namespace {

TEST_F(SocketWindowTest, ADoubleClickOnASocketOfTheLanDiagramOpensItsWindow)
{
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    route(root(1026));
    paint();
    const QPoint onSocket(200, diagPaneHeight / 2 - 150);
    auto* socket =
        static_cast<SocketRep*>(database().networks.newItem(SocketRep::kType, onSocket.x(), onSocket.y(), "Uplink"));
    paint();
    QTest::mouseClick(area(), Qt::LeftButton, {}, onSocket);
    QTest::mouseDClick(area(), Qt::LeftButton, {}, onSocket);
    QApplication::processEvents();
    auto* dialog = dynamic_cast<TSocketProp*>(socket->win);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(textOf(dialog, "tf_name"), "Uplink");

    database().networks.remove(socket);
    runPostedDeletes();
    EXPECT_TRUE(main().dialogs.designDialogs().empty()) << "the deleted socket's window went with it";
}

} // namespace
