// The navigation item window as the map's navigation tab opens it on the selected item, worked
// as a user works it: values typed into the list and saved, a position picked on the map, the
// item deleted, the window closed by its title bar.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

#include "core/forms/ModalRunner.h"
#include "launch/LinkLayout.h"
#include "launch/RtcBlock.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/forms/TRNavItemProp.h"
#include "plugins/Plugin.h"
#include "../support/GuiEventCapture.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

// A test places a navaid with the map's tool, opens item windows on it by double clicks and works
// their lists and buttons. The windows are children of the main window and several may be open at
// once, so helpers find them by listing and counting those children. The run state that the
// windows ask for comes from a block of memory owned by the fixture.
class RNavItemWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        showWithMapTabs();
        rnav().settings.displays[DSP_NAVAIDS].symbolMode = 3;
        showTab(MainShell::kRNav);
        // Points the program at the fixture's zeroed block, so that a test can set a run state
        // without a simulation.
        rtcBlock = block_.data();
        messages.messages.clear();
    }
    void TearDown() override
    {
        // The block dies with the fixture, so the global must let go of it first.
        rtcBlock = nullptr;
        // The windows hold pointers to records, so they are closed and freed before the records
        // are cleared.
        closeWindows();
        // navaidAt switches a map tool on; the next test must not start with it.
        workspace.currentTool = 0;
        rnav().clear();
        rnav().settings.reset();
        main().hide();
        MapPaneTest::TearDown();
    }
    static RNavRep& rnav() { return database().navigation.rnav; }
    // The run state takes the first four bytes of the block. The copy avoids reading the byte
    // buffer as an integer type.
    void setRunState(std::int32_t state) { std::memcpy(block_.data(), &state, sizeof state); }
    std::vector<TRNavItemProp*> windows()
    {
        const QList<TRNavItemProp*> open = main().findChildren<TRNavItemProp*>();
        return {open.begin(), open.end()};
    }

    // A navaid made with the tool at the pane pixel and selected; the window that opens on it
    // closed again.
    GeoRefNavaid* navaidAt(int x, int y)
    {
        // The click with the tool makes the navaid, selects it and opens a window on it by itself.
        // That window is closed here, so tests begin with none open and the navaid still selected.
        click("sl_rnavaid");
        clickMap(main(), at(x, y));
        auto* made = static_cast<GeoRefNavaid*>(rnav().selected());
        const std::vector<TRNavItemProp*> opened = windows();
        EXPECT_EQ(opened.size(), 1u);
        for (TRNavItemProp* window : opened)
            EXPECT_EQ(window->dialog.item, made);
        closeWindows();
        return made;
    }
    // Each window closed by its title bar, and freed.
    void closeWindows()
    {
        // Goes through a copy of the list, so a window that closes does not disturb the loop.
        for (TRNavItemProp* window : windows())
            window->close();
        // Closing hides a window at once, but it is freed later by the event loop, which this
        // check keeps running until none is left or its time is up.
        QTRY_VERIFY(windows().empty());
    }
    // The window a double click on the map opened: the newest one.
    TRNavItemProp* doubleClickAt(int x, int y)
    {
        const std::size_t before = windows().size();
        doubleClickMap(main(), at(x, y));
        const std::vector<TRNavItemProp*> open = windows();
        // Null unless exactly one window was added. Later children come later in the list, so the
        // newest is at the back.
        return open.size() == before + 1 ? open.back() : nullptr;
    }
    // Finds the row by the text in the key column, or gives -1 when the list has no such key.
    static int rowOf(const TRNavItemProp* window, const char* key)
    {
        for (int row = 0; row < window->vl_data->rowCount(); ++row)
            if (latin1(window->vl_data->item(row, 0)->text()) == key)
                return row;
        return -1;
    }
    // The key must be in the list, since the cell is read without a check; typeValue is the one
    // that tests for it.
    static std::string valueOf(const TRNavItemProp* window, const char* key)
    {
        return latin1(window->vl_data->item(rowOf(window, key), 1)->text());
    }
    // The value cell given a new text, as the list's editor leaves it.
    static void typeValue(TRNavItemProp* window, const char* key, const QString& text)
    {
        const int row = rowOf(window, key);
        ASSERT_GE(row, 0) << key;
        window->vl_data->item(row, 1)->setText(text);
    }

private:
    // Zeroed, so a test starts with run state 0, under which the item may be deleted.
    std::vector<unsigned char> block_ = std::vector<unsigned char>(rtc::kSize, 0);
};

TEST_F(RNavItemWindowTest, ADoubleClickOnTheSelectedNavaidOpensANewWindowOnItEachTime)
{
    GeoRefNavaid* navaid = navaidAt(400, 300);
    ASSERT_NE(navaid, nullptr);
    // The same pixel as the navaid was made at, and the navaid is still selected, so the double
    // click opens the item and not the database window.
    TRNavItemProp* first = doubleClickAt(400, 300);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(first->dialog.item, navaid);
    EXPECT_EQ(first->dialog.itemKind, RNAV_NAVAID);
    EXPECT_EQ(latin1(first->windowTitle()), "Navaid: ");
    EXPECT_EQ(first->size(), QSize(TRNavItemProp::kWidth, TRNavItemProp::kHeight));
    EXPECT_EQ(textOf(first, "bt_save"), "Save");
    EXPECT_EQ(textOf(first, "bt_cancel"), "Close");
    EXPECT_EQ(latin1(first->sb_updatepos->toolTip()), "Position Mouse Selector");
    press(first, "bt_help");
    EXPECT_NE(guiLogText().find("Help context 5342"), std::string::npos);

    QTableWidget* table = first->vl_data;
    EXPECT_EQ(table->rowCount(), 17);
    EXPECT_EQ(latin1(table->horizontalHeaderItem(0)->text()), "Property");
    EXPECT_EQ(latin1(table->horizontalHeaderItem(1)->text()), "Value");
    EXPECT_EQ(table->columnWidth(0), 234);
    EXPECT_EQ(table->columnWidth(1), 185);
    EXPECT_EQ(table->rowHeight(0), 20);
    EXPECT_EQ(valueOf(first, "NBD Ident"), navaid->ident);
    EXPECT_FALSE(table->item(3, 0)->flags() & Qt::ItemIsEditable) << "keys are read only";
    EXPECT_TRUE(table->item(3, 1)->flags() & Qt::ItemIsEditable);

    TRNavItemProp* second = doubleClickAt(400, 300);
    ASSERT_NE(second, nullptr);
    // A second window on the same record, not the first one brought up again. Other tests rely on
    // two windows sharing an item.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->dialog.item, navaid);

    // Closed by its title bar, a window is unregistered and freed.
    QPointer<TRNavItemProp> closed(first);
    // The QPointer turns null when the window is destroyed, which tells a freed window from a
    // merely hidden one. The other window must stay.
    first->close();
    QTRY_VERIFY(closed.isNull());
    EXPECT_EQ(windows().size(), 1u);
}

TEST_F(RNavItemWindowTest, SaveStoresTheTypedValuesTellsTheRunAndCloses)
{
    GeoRefNavaid* navaid = navaidAt(400, 300);
    TRNavItemProp* window = doubleClickAt(400, 300);
    ASSERT_NE(window, nullptr);
    typeValue(window, "NDB Name", QStringLiteral("BATTLE GROUND"));
    // One character too many: the record keeps K1 of the K1X typed.
    typeValue(window, "NDB ICAO", QStringLiteral("K1X"));
    typeValue(window, "NDB Frequency", QStringLiteral("113.90"));
    setRunState(kRunRunning);
    GuiEventCapture events;
    QPointer<TRNavItemProp> saved(window);
    // The lambda bound below captures nothing, and a static can be reached without a capture. It
    // keeps its value between runs of the test, hence the reset.
    static int reprojections;
    reprojections = 0;
    // Counts the draw calls made in mode 32 for the current scenario and lets other calls pass
    // uncounted.
    database().plugins.calls[Plugin::kGfxDraw].bindFunction([](Draw*, void* data, int mode) {
        reprojections += mode == 32 && data == currentScenario;
        return 0;
    });
    press(window, "bt_save");
    // Unbound right after the press, so that later drawing no longer calls into this test.
    database().plugins.calls[Plugin::kGfxDraw].bindFunction(nullptr);
    EXPECT_GE(reprojections, 1) << "the scenario was reprojected";
    EXPECT_STREQ(navaid->name, "BATTLE GROUND");
    EXPECT_STREQ(navaid->icao, "K1");
    EXPECT_EQ(navaid->frequency, 113.9f);
    // With the run state set to running, one save sends one event. The ident is read from byte 8
    // of its data and must be the navaid's.
    ASSERT_EQ(events.pushed().size(), 1u);
    EXPECT_EQ(events.pushed()[0].name, "__RNav");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(events.pushed()[0].data.data() + 8)), navaid->ident);
    QTRY_VERIFY(saved.isNull());
}

TEST_F(RNavItemWindowTest, AValueThatCannotBeStoredKeepsTheWindowAndTheRecord)
{
    GeoRefNavaid* navaid = navaidAt(400, 300);
    TRNavItemProp* window = doubleClickAt(400, 300);
    ASSERT_NE(window, nullptr);
    // One bad value must hold back the good one as well: 70000 is out of range, so the new name
    // may not reach the record either, and the window stays open for a correction.
    typeValue(window, "Continuous #", QStringLiteral("70000"));
    typeValue(window, "NDB Name", QStringLiteral("CHANGED"));
    press(window, "bt_save");
    EXPECT_EQ(navaid->contNr, 0);
    EXPECT_STREQ(navaid->name, "");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.shown("warning"),
              std::vector<std::string>{"Warning|The value of \"Continuous #\" is out of range: nothing was saved"});

    typeValue(window, "Continuous #", QStringLiteral("7"));
    // The number is valid now, but the name is a Greek capital omega, which the record's text
    // cannot hold. This is reported as an error that names the row, not as a warning.
    typeValue(window, "NDB Name", QString(QChar(0x03A9)));
    press(window, "bt_save");
    EXPECT_STREQ(navaid->name, "");
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(messages.of("error").size(), 1u);
    EXPECT_NE(messages.of("error")[0].text.find("NDB Name"), std::string::npos);
}

TEST_F(RNavItemWindowTest, APickMovesTheNavaidToTheClickedPointAndDisablesClose)
{
    GeoRefNavaid* navaid = navaidAt(400, 300);
    TRNavItemProp* window = doubleClickAt(400, 300);
    ASSERT_NE(window, nullptr);
    // The window hides itself and leaves a request in the workspace that names it as the receiver.
    // The next click on the map answers that request.
    press(window, "sb_updatepos");
    EXPECT_FALSE(window->isVisible());
    // A reference, so the checks after the click read the state as it is then: 2 while the pick
    // waits, 0 once it is done.
    const MapPick& pick = workspace.mapPick;
    EXPECT_EQ(pick.state, 2);
    EXPECT_EQ(pick.shape, 4);
    EXPECT_EQ(pick.requester, TRNavItemProp::kPickRequester);
    EXPECT_EQ(pick.dialog, static_cast<void*>(window));
    EXPECT_EQ(main().MapArea->cursor().shape(), Qt::CrossCursor);

    setRunState(kRunPaused);
    // The count before the move is also the index of the backup that the move adds.
    const int backups = rnav().backups.nbElem();
    const double oldLat = navaid->lat;
    // The world position under the pixel to be clicked, from which the expected latitude and
    // longitude are worked out below.
    const WCoord world = terrain().toWorld(600.0f, 500.0f);
    clickMap(main(), at(600, 500));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(pick.state, 0);
    EXPECT_NE(main().MapArea->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(window->bt_cancel->isEnabled());
    ASSERT_EQ(rnav().backups.nbElem(), backups + 1);
    EXPECT_EQ(static_cast<const GeoRefNavaid*>(rnav().backups[backups]->record)->lat, oldLat)
        << "the navaid was kept before it moved";
    // After the conversion x holds the latitude and y the longitude. The record must match these
    // closely, while its world position is allowed a small difference.
    WCoord geodetic(WC_XYZ, world.x, world.y, 0.0);
    geodetic.toGeodetic();
    EXPECT_DOUBLE_EQ(navaid->lat, geodetic.x);
    EXPECT_DOUBLE_EQ(navaid->lon, geodetic.y);
    EXPECT_NEAR(navaid->link.world.x, world.x, 0.01);
    EXPECT_NEAR(navaid->link.world.y, world.y, 0.01);
    char shown[32];
    // The list shows the latitude with six decimals, so the expected text is made with the same
    // format.
    std::snprintf(shown, sizeof shown, "%f", navaid->lat);
    EXPECT_EQ(valueOf(window, "NBD Latitude"), shown);
}

TEST_F(RNavItemWindowTest, APickOnAHoldingChangesNothingButDisablesClose)
{
    GeoRefNavaid* navaid = navaidAt(400, 300);
    GeoRefHolding* holding = rnav().addHolding(navaid->ident, "");
    holding->link.ref = navaid;
    holding->link.refKind = RNAV_NAVAID;
    const GeoRefHolding before = *holding;
    // Opened directly, as the test has no spot on the map to double click for the holding. The
    // call returns with the window open, so the pick can follow.
    TRNavItemProp* window = TRNavItemProp::openItem(&main(), &rnav(), RNAV_HOLDING, holding);
    press(window, "sb_updatepos");
    clickMap(main(), at(600, 500));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->bt_cancel->isEnabled());
    // Compares the bytes of the record that lie before link. The link, which ties the holding to
    // its navaid and its place on the map, is left out.
    EXPECT_EQ(std::memcmp(&before, holding, offsetof(GeoRefHolding, link)), 0);
}

TEST_F(RNavItemWindowTest, DeleteAsksRefusesDuringARunAndClosesOnYes)
{
    GeoRefNavaid* navaid = navaidAt(400, 300);
    ASSERT_NE(navaid, nullptr);
    TRNavItemProp* window = doubleClickAt(400, 300);
    ASSERT_NE(window, nullptr);
    // During a run the delete is turned down with a warning before any question is asked, so no
    // reply is scripted for it.
    setRunState(kRunRunning);
    press(window, "bt_delete");
    EXPECT_EQ(messages.shown("warning"), std::vector<std::string>{"Warning|Cannot delete during runtime"});
    EXPECT_EQ(rnav().countNavaids(), 1);
    setRunState(0);
    // A no: the window and the navaid both stay.
    messages.script({{0, 0}});
    press(window, "bt_delete");
    EXPECT_EQ(messages.shown("question"), std::vector<std::string>{"Delete|Delete the current Item?"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(rnav().countNavaids(), 1);

    // A flight plan through the navaid and another one.
    rnav().addNavaid("OTHER", "");
    FPlanList& plans = database().navigation.fplans;
    FlightPlan* plan = plans.create(0, 0, "Through");
    // The cast gives both names one type, as the braces need: the ident is an array in the record,
    // the other a literal.
    for (const char* name : {static_cast<const char*>(navaid->ident), "OTHER"}) {
        auto* point = new FlightPoint(plan);
        point->setName(name);
        point->refKind = RNAV_NAVAID;
        plan->points.addElem(point, 0);
    }
    plan->renumber();
    // Ties the points to the navaids by name. The check below makes sure the first point really
    // hangs on the navaid before that is deleted.
    plans.relinkAll();
    ASSERT_EQ(plan->points[0]->link, navaid);

    QPointer<TRNavItemProp> deleted(window);
    messages.script({{1, 0}});
    press(window, "bt_delete");
    // Two navaids before, OTHER left after. Its point moves up to index 0 in the plan.
    EXPECT_EQ(rnav().countNavaids(), 1);
    ASSERT_EQ(plans.plans.nbElem(), 1);
    ASSERT_EQ(plan->points.nbElem(), 1) << "the point on the navaid went with it";
    EXPECT_STREQ(plan->points[0]->name, "OTHER");
    QTRY_VERIFY(deleted.isNull());
    // The tear-down here clears the navigation records but not the flight plans.
    plans.clear();
}

TEST_F(RNavItemWindowTest, AWindowWhoseItemAnotherWindowDeletedClosesInsteadOfWritingIt)
{
    navaidAt(400, 300);
    TRNavItemProp* stale = doubleClickAt(400, 300);
    TRNavItemProp* deleting = doubleClickAt(400, 300);
    ASSERT_TRUE(stale && deleting);
    // Text waiting in the window that is about to lose its item; it must not be written to the
    // deleted record.
    typeValue(stale, "NDB Name", QStringLiteral("STALE"));
    QPointer<TRNavItemProp> staleLeft(stale);
    messages.script({{1, 0}});
    press(deleting, "bt_delete");
    EXPECT_EQ(rnav().countNavaids(), 0);
    EXPECT_FALSE(stale->isVisible());
    // The window may be freed already, so it is pressed only while the QPointer still holds it. A
    // save in a window whose item is gone has to end in its closing.
    if (staleLeft)
        press(stale, "bt_save");
    QTRY_VERIFY(staleLeft.isNull());
    QTRY_VERIFY(windows().empty());
}

TEST_F(RNavItemWindowTest, AModalOpeningShowsTheItemAndReturnsWhenClosed)
{
    // A record of its own, outside the database. It has to live until openModal returns, since the
    // window shows it by pointer.
    RNavProcLeg leg = RNavProcLeg();
    std::strcpy(leg.procIdent, "HAWKZ7");
    auto* window = new TRNavItemProp(&main());
    MainApp->registerOwnedDialog(window);
    std::string caption;
    int rows = 0;
    // In place before openModal, which blocks until the script presses the close button. Caption
    // and row count are copied out, because the window is freed soon after it closes.
    const ScriptedModals modals([&](QDialog& dialog) {
        caption = latin1(dialog.windowTitle());
        rows = static_cast<TRNavItemProp&>(dialog).vl_data->rowCount();
        press(&dialog, "bt_cancel");
    });
    QPointer<TRNavItemProp> closed(window);
    window->openModal(&rnav(), RNAV_PROC_LEG, &leg);
    EXPECT_EQ(caption, "Procedure: HAWKZ7");
    // The number of rows goes with the kind of item: 40 for a procedure leg, against 17 for a
    // navaid.
    EXPECT_EQ(rows, 40);
    QTRY_VERIFY(closed.isNull());
}

} // namespace
