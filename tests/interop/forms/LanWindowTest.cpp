// The "Socket Network Setting" window through the main window: opened by a double click on the
// LAN folder of the environment tree, its sockets opened and deleted from the lists, its
// settings stored or dropped, and the ".lan" package imported and exported.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include <string>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "interop/lan/SocketList.h"
#include "interop/lan/SocketRep.h"
#include "interop/lan/forms/TLanProp.h"
#include "interop/lan/forms/TSocketProp.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

using Lines = std::vector<std::string>;

class LanWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        up = addSocket("Up", 100);
        down = addSocket("Down", 700);
        beacon = addSocket("Beacon", 50);
    }
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        TSocketProp::lastPage = -1;
    }

    SocketList& lan() { return database().networks.lan; }
    // A socket at the diagram height: above the bus line an emitter, below it a receiver.
    SocketRep* addSocket(const char* name, int y)
    {
        auto* socket = static_cast<SocketRep*>(database().networks.newItem(SocketRep::kType, 200, y, name));
        socket->isNew = 0;
        return socket;
    }
    TLanProp* lanWindow() { return dynamic_cast<TLanProp*>(lan().win); }
    // A real double click on the environment tree's LAN folder.
    TLanProp* open()
    {
        doubleClickRoot(1026);
        return lanWindow();
    }
    void closed()
    {
        if (TLanProp* dialog = lanWindow())
            dialog->close();
        runPostedDeletes();
        EXPECT_EQ(lan().win, nullptr);
    }
    static bool buttonsUsable(TLanProp* dialog, const char* properties, const char* remove)
    {
        return usable(dialog, properties) && usable(dialog, remove);
    }

    SocketRep* up = nullptr;
    SocketRep* down = nullptr;
    SocketRep* beacon = nullptr;
    TempDir files;
};

TEST_F(LanWindowTest, TheListsSelectOneSocketAndDeleteActsOnIt)
{
    TLanProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "Socket Network Setting");
    EXPECT_EQ(visibleTabs(dialog->SktPages), (Lines{"Properties", "Declaration"}));
    EXPECT_EQ(rows(dialog->lb_emitters), (Lines{"Beacon", "Up"}));
    EXPECT_EQ(rows(dialog->lb_receivers), Lines{"Down"});
    for (const char* button : {"bt_emitterProp", "bt_emitterDel", "bt_receiverProp", "bt_receiverDel"})
        EXPECT_FALSE(usable(dialog, button)) << button;

    clickRow(dialog->lb_emitters, 1);
    EXPECT_TRUE(buttonsUsable(dialog, "bt_emitterProp", "bt_emitterDel"));
    EXPECT_EQ(up->selected, 1) << "selected on the diagram";
    clickRow(dialog->lb_receivers, 0);
    EXPECT_FALSE(usable(dialog, "bt_emitterProp"));
    EXPECT_FALSE(usable(dialog, "bt_emitterDel"));
    EXPECT_TRUE(buttonsUsable(dialog, "bt_receiverProp", "bt_receiverDel"));
    EXPECT_EQ(up->selected, 0);

    messages.script({{1, 0}});
    press(dialog, "bt_receiverDel");
    EXPECT_EQ(shown("question"), Lines{"|Delete Receiver: Down?"});
    EXPECT_EQ(lan().items.nbElem(), 2);
    EXPECT_EQ(lan().find("Down", nullptr), nullptr);
    EXPECT_TRUE(rows(dialog->lb_receivers).empty());
}

TEST_F(LanWindowTest, DeletingASocketClosesItsWindowAndOneDeletedElsewhereIsNotActedOn)
{
    TLanProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    clickRow(dialog->lb_emitters, 0);
    bool sawWindow = false;
    {
        ScriptedModals modal([&](QDialog& window) {
            auto* socketWindow = dynamic_cast<TSocketProp*>(&window);
            sawWindow = socketWindow && socketWindow->tf_name->text() == QLatin1String("Beacon");
            window.reject();
        });
        press(dialog, "bt_emitterProp");
    }
    EXPECT_TRUE(sawWindow) << "the selected socket's window, shown modally";
    EXPECT_EQ(currentAttachment, nullptr) << "put back";
    runPostedDeletes();

    currentAttachment = up;
    DialogRegistry::openDialog(up);
    ASSERT_NE(dynamic_cast<TSocketProp*>(up->win), nullptr);
    clickRow(dialog->lb_emitters, 1);
    messages.script({{1, 0}});
    press(dialog, "bt_emitterDel");
    runPostedDeletes();
    EXPECT_EQ(lan().find("Up", nullptr), nullptr);
    EXPECT_TRUE(main().dialogs.designDialogs().size() == 1) << "only the settings are open";

    clickRow(dialog->lb_emitters, 0);
    database().networks.remove(beacon);
    messages.messages.clear();
    press(dialog, "bt_emitterDel");
    press(dialog, "bt_emitterProp");
    EXPECT_TRUE(shown("question").empty()) << "the deleted socket is not acted on";
    EXPECT_TRUE(rows(dialog->lb_emitters).empty()) << "the list filled again";
}

TEST_F(LanWindowTest, ApplyStoresTheSettingsAndCancelStoresNothing)
{
    const struct {
        const char* trace;
        const char* sourceId;
        bool filterOut;
        const char* connect;
        int32_t storedId;
        int32_t storedFilter;
        int32_t storedConnect;
    } rows[] = {
        {"leading digits", "12xy", true, "After Start", 12, 1, 1},
        {"no source id", "", true, "Before Start", 0, 0, 0},
        {"a negative id", " -7", false, "Manual", -7, 0, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.trace);
        lan().filterOut = 0;
        TLanProp* dialog = open();
        ASSERT_NE(dialog, nullptr);
        type(dialog, "tf_sourceId", row.sourceId);
        if (checked(dialog, "cb_filterOut") != row.filterOut)
            press(dialog, "cb_filterOut");
        choose(dialog->cb_sockConn, row.connect);
        press(dialog, "btn_Apply");
        EXPECT_EQ(lan().sourceId, row.storedId);
        EXPECT_EQ(lan().filterOut, row.storedFilter);
        EXPECT_EQ(lan().connectMode, row.storedConnect);
        EXPECT_EQ(lan().declarations.text, nullptr) << "the default text stores none";
        EXPECT_EQ(textOf(dialog, "tf_sourceId"), std::to_string(row.storedId)) << "reloaded";
        closed();
    }

    TLanProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_sourceId", "99999999999");
    press(dialog, "btn_ok");
    EXPECT_EQ(shown("error"), Lines{"|Source ID is incorrect!"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(lan().sourceId, -7) << "not wrapped";

    type(dialog, "tf_sourceId", "5");
    press(dialog, "cb_pragmaPack");
    dialog->SckDeclare->set("struct Msg { int a; };\n");
    press(dialog, "btn_cancel");
    QApplication::processEvents();
    EXPECT_EQ(lan().sourceId, -7);
    EXPECT_EQ(lan().pragmaPack, 0);
    runPostedDeletes();

    dialog = open();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_sourceId", "5");
    press(dialog, "cb_pragmaPack");
    dialog->SckDeclare->set("struct Msg { int a; };\n");
    press(dialog, "btn_ok");
    QApplication::processEvents();
    runPostedDeletes();
    database().modified = 1;
    ASSERT_TRUE(main().sl_savedbClick());
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 0), 1);
    EXPECT_EQ(lan().sourceId, 5);
    EXPECT_EQ(lan().pragmaPack, 1);
    ASSERT_NE(lan().declarations.text, nullptr);
    EXPECT_NE(std::string(lan().declarations.text).find("struct Msg"), std::string::npos);
    EXPECT_EQ(lan().items.nbElem(), 3);
}

TEST_F(LanWindowTest, DeleteAllAsksAndUnselectsTheSocketsEitherWay)
{
    TLanProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    down->select(1);
    messages.script({{0, 0}});
    press(dialog, "bt_delAllEmitters");
    EXPECT_EQ(shown("question"), Lines{"Warning|Delete all Emitters?"});
    EXPECT_EQ(lan().items.nbElem(), 3);
    EXPECT_EQ(down->selected, 0) << "unselected all the same";

    messages.script({{1, 0}});
    press(dialog, "bt_delAllEmitters");
    ASSERT_EQ(lan().items.nbElem(), 1);
    EXPECT_EQ(lan().items[0], down);
    EXPECT_TRUE(rows(dialog->lb_emitters).empty());
    EXPECT_EQ(rows(dialog->lb_receivers), Lines{"Down"});
}

TEST_F(LanWindowTest, PackagesAreImportedAtOnceAndExportedAsLastStored)
{
    SocketList package;
    package.sourceId = 77;
    package.add(new SocketRep(10, 100, "Remote"));
    const std::string good = files.file("good.lan");
    ASSERT_TRUE(package.exportFile(good.c_str()));
    const std::string broken = files.file("broken.lan");
    writeBytes(broken, "not a package\n");
    std::vector<FileQuery> asked;
    std::vector<std::string> answers{good, broken, files.file("out.lan")};
    ScriptedFiles chooser([&](const FileQuery& query) {
        asked.push_back(query);
        std::string next = answers.front();
        answers.erase(answers.begin());
        return FileAnswer(next);
    });

    TLanProp* dialog = open();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "bt_SktImport");
    EXPECT_EQ(shown("inform"), Lines{"Importer|LAN package imported successfully"});
    EXPECT_EQ(rows(dialog->lb_emitters), Lines{"Remote"});
    EXPECT_TRUE(rows(dialog->lb_receivers).empty());
    EXPECT_EQ(textOf(dialog, "tf_sourceId"), "77");

    press(dialog, "bt_SktImport");
    EXPECT_EQ(shown("error"), Lines{"Importer|Cannot Import package!"});
    EXPECT_EQ(lan().items.nbElem(), 1) << "the manager as it was";

    type(dialog, "tf_sourceId", "3");
    press(dialog, "bt_SktExport");
    EXPECT_NE(output().find("LAN package exported successfully"), std::string::npos);
    SocketList written;
    ASSERT_TRUE(written.importFile(files.file("out.lan").c_str()));
    EXPECT_EQ(written.sourceId, 77) << "the unapplied source id is not in the file";
    ASSERT_EQ(asked.size(), 3u);
    for (const FileQuery& query : asked)
        EXPECT_EQ(query.folder, std::string(getDataDir()) + "/shared");
    EXPECT_TRUE(asked[2].save);

    press(dialog, "btn_help");
    EXPECT_NE(guiLogText().find("Help context 7701"), std::string::npos);
}

} // namespace
