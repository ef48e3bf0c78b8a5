// The navigation item list as the main window's start-up form and the legs window it opens,
// worked as a user works them: kinds chosen, a filter typed, rows clicked, items got, deleted
// and cleaned; legs chosen, deleted and edited; both windows closed.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "core/forms/ModalRunner.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/forms/TRNavEnroute.h"
#include "navigation/rnav/forms/TRNavItemList.h"
#include "navigation/rnav/forms/TRNavItemProp.h"
#include "DialogControls.h"
#include "MapPane.h"

namespace {

// Fixture for the navigation list and legs windows. SetUp seeds the shared navigation database
// with three waypoints, the route J9 and the SID MOUNT1. Tests then open the list through
// openList, work it with clicks and presses, and compare what the windows show with what the
// database holds. TearDown closes the windows before it clears the database, because a legs window
// keeps a pointer to its item.
class RNavListWindowTest : public MapPaneTest {
protected:
    void SetUp() override
    {
        MapPaneTest::SetUp();
        showWithMapTabs();
        rnav().addWaypoint("ANVIL", "K1");
        rnav().addWaypoint("ANTON", "K2");
        rnav().addWaypoint("BANJO", "K1");
        // The numbers fall back from 30 to 10 on purpose, giving J9 two runs under one name. The
        // legs window puts a separator between them: 10, 20, 30, "-", 10, 20.
        for (int number : {10, 20, 30, 10, 20})
            routeLeg("J9", number);
        for (int number : {10, 20})
            procedureLeg("MOUNT1", number);
        rnav().process();
        // Drops whatever setup recorded, since the tests compare the whole list of messages of a
        // type.
        messages.messages.clear();
    }
    void TearDown() override
    {
        for (QDialog* open : main().findChildren<QDialog*>())
            if (open->isVisible() && (qobject_cast<TRNavEnroute*>(open) || qobject_cast<TRNavItemList*>(open)
                                      || qobject_cast<TRNavItemProp*>(open)))
                open->close();
        // A closed legs window is deleted later, through the event loop. This waits until none is
        // left, so that clear() does not remove items a window still points to.
        QTRY_VERIFY(main().findChildren<TRNavEnroute*>().empty());
        rnav().clear();
        main().hide();
        MapPaneTest::TearDown();
    }
    static RNavRep& rnav() { return database().navigation.rnav; }
    void routeLeg(const char* route, int number)
    {
        // The fixture never deletes the leg once it has been handed to addRouteLeg.
        auto* leg = new AirRefRouteLeg{};
        setField(leg->routeIdent, route);
        setField(leg->fixIdent, "ANVIL");
        setField(leg->fixIcao, "K1");
        leg->fixSection = 'E';
        leg->fixSubsection = 'A';
        leg->seqNr = static_cast<std::int16_t>(number);
        // Shown as "3000" in column 7 of the legs tree.
        leg->minAlt = 3000.0f;
        rnav().addRouteLeg(leg, 1);
    }
    void procedureLeg(const char* ident, int number)
    {
        auto* leg = new RNavProcLeg{};
        // These three fields form the key the tests look up and filter by: MOUNT1, KSEA, K1.
        setField(leg->procIdent, ident);
        setField(leg->airportIdent, "KSEA");
        setField(leg->airportIcao, "K1");
        setField(leg->transIdent, "RW16");
        setField(leg->pathTerm, "VA");
        leg->seqNr = static_cast<std::int16_t>(number);
        rnav().addProcLeg(leg, kProcSid, 1);
    }
    // The start-up form opened on the kind, as the context menus open it.
    TRNavItemList* openList(int index)
    {
        // The cast gives null both for a missing form and for one of another class. The helper
        // returns a value, so it can only use EXPECT; callers must check for null themselves.
        auto* list = dynamic_cast<TRNavItemList*>(DialogRegistry::startupFormOf("TRNavItemList"));
        EXPECT_NE(list, nullptr);
        if (list)
            list->open(&rnav(), index);
        return list;
    }
    static void clickRow(QTableWidget* table, int row)
    {
        // Item views take mouse input on their viewport, and visualItemRect is in viewport
        // coordinates, so the click must go there and not to the table.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
    }
    static void clickLeg(QTreeWidget* tree, int row)
    {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(row)).center());
    }
    template <class W>
    std::vector<W*> windows()
    {
        // Filters on visibility because a closed window can remain a child of the main window
        // until the event loop deletes it.
        std::vector<W*> shown;
        for (W* window : main().findChildren<W*>())
            if (window->isVisible())
                shown.push_back(window);
        return shown;
    }
    // Reads the first column in the order shown, so a comparison checks the sorting as well as the
    // filter.
    static std::vector<std::string> keys(const TRNavItemList* list)
    {
        std::vector<std::string> made;
        for (int row = 0; row < list->vl_data->rowCount(); ++row)
            made.push_back(latin1(list->vl_data->item(row, 0)->text()));
        return made;
    }
};

using Texts = std::vector<std::string>;

TEST_F(RNavListWindowTest, TheListFiltersTheKindAndAClickedRowIsSelectedAndGot)
{
    TRNavItemList* list = openList(1);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(textOf(list, "cb_select"), "Waypoints");
    EXPECT_EQ(list->cb_select->count(), 11);
    EXPECT_EQ(latin1(list->vl_data->horizontalHeaderItem(1)->text()), "Name/Description");
    // Sorted by name and not by insertion: ANVIL was added before ANTON.
    EXPECT_EQ(keys(list), (Texts{"ANTON, K2", "ANVIL, K1", "BANJO, K1"}));
    EXPECT_EQ(textOf(list, "lb_nb"), "3");
    EXPECT_FALSE(usable(list, "cb_errors"));

    // The comma separates identifier and region. ANTON fails on K2, and BANJO holds "AN" only in
    // its middle, so ANVIL alone remains.
    type(list, "tf_filter", "AN,K1");
    EXPECT_EQ(keys(list), Texts{"ANVIL, K1"});
    EXPECT_EQ(textOf(list, "lb_nb"), "1");
    // The filter respects case, so small letters match no row.
    type(list, "tf_filter", "an");
    EXPECT_EQ(textOf(list, "lb_nb"), "0");

    // Get ignores case where the filter does not: "anton,k2" leaves no row to click, yet it still
    // finds ANTON in K2.
    type(list, "tf_filter", "anton,k2");
    press(list, "bt_get");
    std::vector<TRNavItemProp*> opened = windows<TRNavItemProp>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->dialog.item, rnav().findWaypoint("ANTON", "K2"));
    EXPECT_EQ(rnav().selected(), opened[0]->dialog.item);
    opened[0]->close();

    type(list, "tf_filter", "");
    clickRow(list->vl_data, 2);
    EXPECT_EQ(rnav().selected(), rnav().findWaypoint("BANJO", "K1"));
    EXPECT_EQ(rnav().selectedKind(), RNAV_WAYPOINT);

    type(list, "tf_filter", "NOPE");
    press(list, "bt_get");
    EXPECT_EQ(messages.shown("error"), Texts{"Waypoint|Cannot find NOPE"});

    choose(list->cb_select, "Holdings");
    EXPECT_TRUE(usable(list, "cb_errors"));
    press(list, "bt_help");
    EXPECT_NE(guiLogText().find("Help context 5325"), std::string::npos);

    // Closed, the list clears the selection; shown again, it puts the filter back.
    type(list, "tf_filter", std::string(200, 'Z').c_str());
    list->close();
    EXPECT_EQ(rnav().selected(), nullptr);
    EXPECT_EQ(rnav().selectedKind(), RNAV_NONE);
    EXPECT_FALSE(DialogRegistry::isShown("TRNavItemList"));
    openList(1);
    // The filter is kept to one character less than kFilterSize, so the 200 typed come back cut to
    // that length.
    EXPECT_EQ(textOf(list, "tf_filter"), std::string(RNavItemBrowser::kFilterSize - 1, 'Z'));
}

TEST_F(RNavListWindowTest, GetOnAnAirwayOpensItsLegsWhoseRowsHighlightAndDelete)
{
    TRNavItemList* list = openList(4);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(keys(list), Texts{"J9"});
    EXPECT_EQ(latin1(list->vl_data->item(0, 1)->text()), "5 segments");
    clickRow(list->vl_data, 0);
    press(list, "bt_get");
    std::vector<TRNavEnroute*> opened = windows<TRNavEnroute>();
    ASSERT_EQ(opened.size(), 1u);
    TRNavEnroute* legs = opened[0];
    EXPECT_FALSE(legs->isModal());
    EXPECT_TRUE(legs->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(latin1(legs->windowTitle()), "Enroute: J9");
    QTreeWidget* tree = legs->lv_list;
    // Five legs and one separator; the separator is row 3, where the number drops from 30 to 10.
    ASSERT_EQ(tree->topLevelItemCount(), 6);
    EXPECT_EQ(tree->columnCount(), 10);
    EXPECT_EQ(tree->columnWidth(3), 100);
    EXPECT_TRUE(tree->header()->sectionsClickable());
    EXPECT_EQ(latin1(tree->topLevelItem(3)->text(0)), "-");
    EXPECT_EQ(latin1(tree->topLevelItem(0)->text(7)), "3000");
    EXPECT_FALSE(usable(legs, "bt_edit"));

    auto* airway = static_cast<AirRefEnroute*>(legs->list.item);
    // The cast holds because this window was opened from the airway J9.
    clickLeg(tree, 4);
    EXPECT_TRUE(usable(legs, "bt_del"));
    // Tree row 4 is leg index 3, as the separator takes up a row without being a leg. No other leg
    // may be marked.
    for (int i = 0; i < airway->legs.nbElem(); ++i)
        EXPECT_EQ(airway->legs[i]->link.highlight, i == 3 ? 1 : 0) << i;

    // The answer is queued before the press, because the question is put while the button is being
    // handled.
    messages.script({{1, 0}});
    press(legs, "bt_del");
    EXPECT_EQ(messages.shown("question"), Texts{"Delete|Delete the Selected Leg/Proc?"});
    EXPECT_EQ(airway->legs.nbElem(), 4);
    // The second leg 10 is gone, leaving 10, 20, 30, 20. The number still drops after 30, so the
    // separator stays: four legs, five rows.
    EXPECT_EQ(tree->topLevelItemCount(), 5);

    press(legs, "bt_add");
    EXPECT_EQ(airway->legs.nbElem(), 4);
    press(legs, "bt_help");
    EXPECT_NE(guiLogText().find("Help context 8754"), std::string::npos);

    // Row 3 is still the separator after the deletion.
    clickLeg(tree, 3);
    std::string caption;
    // Answers each modal dialog by noting its title and cancelling it, so that press can return.
    // The caption is declared first because the callback writes to it.
    const ScriptedModals modals([&](QDialog& dialog) {
        caption = latin1(dialog.windowTitle());
        press(&dialog, "bt_cancel");
    });
    press(legs, "bt_edit");
    EXPECT_EQ(caption, "") << "a separator opens nothing";
    clickLeg(tree, 0);
    press(legs, "bt_edit");
    EXPECT_EQ(caption, "Route Leg: J9");

    // Closed by its title bar, the window is released.
    QPointer<TRNavEnroute> closed(legs);
    // From here on the raw pointer may dangle. The QPointer turns null when the window is
    // destroyed.
    legs->close();
    QTRY_VERIFY(closed.isNull());
}

TEST_F(RNavListWindowTest, ADoubleClickOnTheSelectedProcedureOpensItsLegs)
{
    AirRefProcedure* sid = rnav().findSid("MOUNT1", "KSEA", "K1");
    ASSERT_NE(sid, nullptr);
    // The double click works on the database's current selection, so the SID must be selected
    // first.
    rnav().select(sid, RNAV_SID);
    main().navigationDoubleClick(nullptr);
    std::vector<TRNavEnroute*> opened = windows<TRNavEnroute>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(latin1(opened[0]->windowTitle()), "KSEA SID: MOUNT1");
    EXPECT_EQ(opened[0]->lv_list->columnCount(), 12);
    EXPECT_EQ(opened[0]->lv_list->columnWidth(0), 70);
}

TEST_F(RNavListWindowTest, AProcedureDeletedFromTheListClosesItsLegsWindow)
{
    TRNavItemList* list = openList(5);
    ASSERT_NE(list, nullptr);
    type(list, "tf_filter", "MOUNT1,KSEA,K1");
    press(list, "bt_get");
    std::vector<TRNavEnroute*> opened = windows<TRNavEnroute>();
    ASSERT_EQ(opened.size(), 1u);
    QPointer<TRNavEnroute> legs(opened[0]);
    // Gives the legs window a selected leg, so that its Edit button has something to act on when
    // the procedure disappears.
    clickLeg(legs->lv_list, 0);

    type(list, "tf_filter", "");
    clickRow(list->vl_data, 0);
    messages.script({{1, 0}});
    press(list, "bt_delSelect");
    EXPECT_EQ(messages.shown("question"), Texts{"Confirm|Delete the selected Item?"});
    EXPECT_EQ(rnav().countSids(), 0);
    EXPECT_EQ(textOf(list, "lb_nb"), "0");
    // The window may already be gone here. If it is still open, Edit is pressed on a window whose
    // procedure was deleted, and the window must then go as well.
    if (legs)
        press(legs, "bt_edit");
    QTRY_VERIFY(legs.isNull());
}

TEST_F(RNavListWindowTest, DelOthersAndCleanWorkOnTheKindShown)
{
    // "anvil" is stored beside "ANVIL", making four waypoints. Given the same position, the two
    // count as duplicates for the cleaning, which finds one.
    rnav().addWaypoint("anvil", "K1")->link.world = rnav().findWaypoint("ANVIL", "K1")->link.world;
    TRNavItemList* list = openList(1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(textOf(list, "lb_nb"), "4");
    messages.script({{1, 0}});
    press(list, "bt_clean");
    EXPECT_EQ(messages.shown("inform"), Texts{"Cleaning|1 duplicated items found"});
    EXPECT_EQ(textOf(list, "lb_nb"), "3");

    // An empty identifier part matches every name, so ",K2" shows ANTON alone and the other two
    // are deleted.
    type(list, "tf_filter", ",K2");
    messages.script({{1, 0}});
    press(list, "bt_delOthers");
    // The filter is emptied before the check; otherwise waypoints that were merely filtered out
    // would look deleted.
    type(list, "tf_filter", "");
    EXPECT_EQ(keys(list), Texts{"ANTON, K2"});
}

} // namespace
