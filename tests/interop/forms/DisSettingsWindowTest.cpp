// The "DIS Settings" dialog through the main window: opened by a double click on the DIS node
// of the environment tree or on the DIS icon of the networks overview, edited, stored or
// dropped as a user does.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QTabWidget>

#include <climits>
#include <string>

#include "interop/dis/PduList.h"
#include "interop/dis/forms/TDisProp.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

namespace {

class DisSettingsWindowTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // The ids live as long as the program: each test starts as a new program would.
        dis().siteId = 85;
        dis().applicationId = 1;
    }

    PduList& dis() { return database().networks.dis; }
    TDisProp* shown() { return dynamic_cast<TDisProp*>(dis().win); }
    // A real double click on the environment tree's DIS node: the manager's window.
    TDisProp* doubleClickDisNode()
    {
        doubleClickRoot(1037);
        return shown();
    }
};

TEST_F(DisSettingsWindowTest, ADoubleClickOnTheDisNodeShowsTheSettingsOfANewDatabase)
{
    TDisProp* dialog = doubleClickDisNode();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(textOf(dialog, "tf_siteId"), "85");
    EXPECT_EQ(textOf(dialog, "tf_appId"), "1");
    EXPECT_TRUE(checked(dialog, "cb_DisDisabled")) << "a new database starts with DIS disabled";

    // The captions of the "DisProp" section.
    EXPECT_EQ(latin1(dialog->windowTitle()), "DIS Settings");
    EXPECT_EQ(latin1(dialog->GroupBox7->title()), "Settings");
    EXPECT_EQ(latin1(dialog->PageControl1->tabText(0)), "General");
    const struct {
        const char* name;
        const char* caption;
    } rows[] = {
        {"Label15", "Site ID"},  {"Label16", "Application ID"}, {"cb_DisDisabled", "Disabled"},
        {"bt_ok", "OK"},         {"bt_cancel", "Cancel"},       {"bt_help", "Help"},
        {"lb_notSaved", "not saved with the database"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(textOf(dialog, row.name), row.caption) << row.name;
}

TEST_F(DisSettingsWindowTest, OkStoresTheLeadingNumbersOfTheTexts)
{
    const struct {
        const char* site;
        const char* application;
        int32_t siteId;
        int32_t applicationId;
    } rows[] = {
        {"12ab", "7", 12, 7},
        {"", "  -3x", 0, -3},
        {"+5", "x1", 5, 0},
        {"99999999999", "-99999999999", INT_MAX, INT_MIN},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.site);
        TDisProp* dialog = doubleClickDisNode();
        ASSERT_NE(dialog, nullptr);
        type(dialog, "tf_siteId", row.site);
        type(dialog, "tf_appId", row.application);
        press(dialog, "bt_ok");
        QApplication::processEvents();
        EXPECT_EQ(dis().siteId, row.siteId);
        EXPECT_EQ(dis().applicationId, row.applicationId);
        EXPECT_EQ(dis().win, nullptr) << "closing released the dialog";
        runPostedDeletes();
    }
}

TEST_F(DisSettingsWindowTest, OkStoresTheDisabledFlagForTheNextSave)
{
    TDisProp* dialog = doubleClickDisNode();
    ASSERT_NE(dialog, nullptr);
    press(dialog, "cb_DisDisabled");
    press(dialog, "bt_ok");
    EXPECT_EQ(dis().disabled, 0);
    database().modified = 1;
    ASSERT_TRUE(main().sl_savedbClick());
    dis().disabled = 1;
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 0), 1);
    EXPECT_EQ(dis().disabled, 0);
}

TEST_F(DisSettingsWindowTest, CancelLeavesTheManagerAsItWas)
{
    TDisProp* dialog = doubleClickDisNode();
    ASSERT_NE(dialog, nullptr);
    type(dialog, "tf_siteId", "44");
    type(dialog, "tf_appId", "45");
    press(dialog, "cb_DisDisabled");
    press(dialog, "bt_cancel");
    QApplication::processEvents();
    EXPECT_EQ(dis().siteId, 85);
    EXPECT_EQ(dis().applicationId, 1);
    EXPECT_EQ(dis().disabled, 1);
    EXPECT_EQ(dis().win, nullptr);
    runPostedDeletes();

    dialog = doubleClickDisNode();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textOf(dialog, "tf_siteId"), "85");
    EXPECT_EQ(textOf(dialog, "tf_appId"), "1");
    EXPECT_TRUE(checked(dialog, "cb_DisDisabled"));
}

TEST_F(DisSettingsWindowTest, ASecondDoubleClickShowsTheSameWindowUntilItCloses)
{
    TDisProp* first = doubleClickDisNode();
    ASSERT_NE(first, nullptr);
    type(first, "tf_siteId", "9");
    EXPECT_EQ(doubleClickDisNode(), first);
    EXPECT_EQ(textOf(first, "tf_siteId"), "9") << "the same window, its edits kept";

    press(first, "bt_help");
    QApplication::processEvents();
    EXPECT_TRUE(first->isVisible()) << "Help does nothing";
    EXPECT_EQ(dis().siteId, 85);

    first->close();
    EXPECT_EQ(dis().win, nullptr);
    runPostedDeletes();
    TDisProp* next = doubleClickDisNode();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(textOf(next, "tf_siteId"), "85");
}

TEST_F(DisSettingsWindowTest, ADoubleClickOnTheDisIconOfTheOverviewOpensTheSettings)
{
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    route(root(1024));
    ASSERT_EQ(diagramMode, 1024);
    paint();
    requests.requests.clear();
    const QPoint on(75, 145);
    QTest::mouseClick(area(), Qt::LeftButton, {}, on);
    QTest::mouseDClick(area(), Qt::LeftButton, {}, on);
    QApplication::processEvents();
    ASSERT_NE(shown(), nullptr);
    EXPECT_TRUE(shown()->isVisible());
    EXPECT_EQ(requested(), std::vector<std::string>{"TDisProp"});
}

}  // namespace
