/*
 * Checks the browser that lists, filters, selects, deletes and cleans the items of a navigation
 * database. The fixture's tests fill an RNavRep, with four hand-made waypoints or the ARINC_RNAV
 * data, call list() to open, filter and fill the browser, then compare what the browser holds with
 * the expected rows. Browser and tests share that RNavRep, so a selection or deletion made through
 * one is read back from the other. Answers to confirmations are scripted before the call that
 * asks. The last two tests call the duplicate search and the text splitter directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "TestPaths.h"
#include "tests/database/SqlFixtures.h"
#include "core/MessageRecorder.h"
#include "navigation/rnav/RNavItemBrowser.h"
#include "navigation/rnav/RNavRep.h"
#include "tests/navigation/ProgressRecorder.h"

namespace {

class RNavItemBrowserTest : public ::testing::Test {
protected:
    // Waypoints in the database's order: " ANZ" K1, ANTON K2, ANVIL K1, BANJO K1 named ANCHOR BAY.
    void SetUp() override
    {
        // The four cover the ways an item can answer the filter "AN": past a leading blank, by its
        // identifier in two different regions, and by its name alone. Their identifiers all
        // differ, so a clean finds no duplicates among them.
        waypoint(" ANZ", "K1", "", 30);
        waypoint("ANTON", "K2", "", 10);
        anvil = waypoint("ANVIL", "K1", "NORTH", 0);
        waypoint("BANJO", "K1", "ANCHOR BAY", 20);
    }
    // A waypoint added to the list as it stands (duplicates allowed), flat metres east.
    GeoRefWaypoint* waypoint(const char* ident, const char* icao, const char* name, double east)
    {
        auto* made = new GeoRefWaypoint{};
        setField(made->ident, ident);
        setField(made->icao, icao);
        setField(made->name, name);
        // Only the east coordinate varies, so the distance between two waypoints is the plain
        // difference of their east values, which the clean tests rely on.
        made->link.world = WCoord(WC_XYZ, east, 0.0, 0.0);
        rep.makeGeoRef().waypoints.addElem(made, 1);
        return made;
    }
    void list(int index, const char* filter)
    {
        // The order matters: the kind and the filter have to be in place before fillList() builds
        // the rows. Switches such as userOnly are set before this call and survive the open.
        browser.open(&rep, index);
        browser.applyFilter(filter);
        browser.fillList();
    }
    std::vector<std::string> keys() const
    {
        std::vector<std::string> made;
        for (const RNavListLine& line : browser.lines)
            made.push_back(line.key);
        return made;
    }
    void openFixture()
    {
        // SetUp() has already added its four waypoints, so they are cleared before the fixture
        // data comes in. From here on anvil no longer names a listed waypoint; a test that needs
        // it looks it up again. A failed ASSERT leaves only this helper, not the calling test.
        rep.clear();
        ASSERT_EQ(rep.open(testPath("ARINC_RNAV").c_str()), 1);
        rep.process();
    }

    Running running;
    MessageRecorder messages;
    // The browser is given a pointer to this database, so it is declared after it and destroyed
    // before it.
    RNavRep rep;
    RNavItemBrowser browser;
    GeoRefWaypoint* anvil = nullptr;
};

using Keys = std::vector<std::string>;

TEST_F(RNavItemBrowserTest, TheFilterMatchesTheLeadingIdentifierOrNameAndTheRegion)
{
    // The text before the comma must match the start of the identifier or of the name, the text
    // after it the region, and both are case-sensitive. "AN,K1" drops ANTON for its K2 but keeps
    // BANJO, whose name starts with AN; "VIL" finds nothing because it sits in the middle of
    // ANVIL. Blanks and tabs around either part are ignored, and an empty part matches everything.
    const struct {
        const char* filter;
        Keys listed;
    } cases[] = {
        {"", {" ANZ, K1", "ANTON, K2", "ANVIL, K1", "BANJO, K1"}},
        {"AN", {" ANZ, K1", "ANTON, K2", "ANVIL, K1", "BANJO, K1"}},
        {"ANV", {"ANVIL, K1"}},
        {"AN,K1", {" ANZ, K1", "ANVIL, K1", "BANJO, K1"}},
        {" \tAN , K2\t", {"ANTON, K2"}},
        {",K1", {" ANZ, K1", "ANVIL, K1", "BANJO, K1"}},
        {"NOR", {"ANVIL, K1"}},
        {"an", {}},
        {"AN,k1", {}},
        {"VIL", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        list(RNavItemBrowser::kWaypoints, c.filter);
        EXPECT_EQ(keys(), c.listed);
        EXPECT_EQ(browser.rows.size(), c.listed.size());
        EXPECT_EQ(browser.listed.size(), c.listed.size());
        // Every waypoint walked is kept in visited, whether it matched or not, so its size stays 4
        // while rows and listed shrink with the filter.
        EXPECT_EQ(browser.visited.size(), 4u);
    }
    list(RNavItemBrowser::kWaypoints, "BAN");
    ASSERT_EQ(browser.lines.size(), 1u);
    EXPECT_EQ(browser.lines[0].value, "ANCHOR BAY");
}

TEST_F(RNavItemBrowserTest, EachKindListsItsLinesAndFiltersItsOwnFields)
{
    openFixture();
    // A null firstKey asks only for a non-empty list. The SID and runway rows show that "KSEA,K1"
    // also matches through the airport, where many items may answer, while "MOUNT1" and "16L"
    // match the item's own identifier and fix the first line.
    const struct {
        int index;
        const char* filter;
        const char* firstKey;
    } cases[] = {
        {0, "KSEA,K1", "KSEA, K1"},
        {5, "KSEA,K1", nullptr},
        {5, "MOUNT1", "MOUNT1, KSEA, K1"},
        {8, "16L", "16L, KSEA, K1"},
        {8, "KSEA,K1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        list(c.index, c.filter);
        ASSERT_FALSE(browser.lines.empty());
        if (c.firstKey) {
            EXPECT_EQ(browser.lines[0].key, c.firstKey);
        }
        for (void* item : browser.rows)
            EXPECT_NE(item, nullptr);
    }
    // For a SID the value column is the number of its legs, taken here from the record itself so
    // that the test does not depend on a fixed count.
    list(5, "MOUNT1");
    EXPECT_EQ(browser.lines[0].value,
              std::to_string(rep.findSid("MOUNT1", "KSEA")->legs.nbElem()) + " segments");
    // kKinds is one past the last valid index. It gives the kind RNAV_NONE and an empty list
    // instead of reading beyond the kinds, and a null database likewise lists nothing.
    list(RNavItemBrowser::kKinds, "");
    EXPECT_TRUE(browser.lines.empty());
    EXPECT_EQ(browser.kind(), RNAV_NONE);
    browser.open(nullptr, 0);
    browser.fillList();
    EXPECT_TRUE(browser.lines.empty());
}

TEST_F(RNavItemBrowserTest, ALongFilterIsCutToTheRememberedField)
{
    // Of the 200 characters kFilterSize - 1 are kept. The list is empty because no waypoint here
    // starts with such a run of A, which also shows that the cut does not turn the filter into one
    // that matches all.
    list(RNavItemBrowser::kWaypoints, std::string(200, 'A').c_str());
    EXPECT_EQ(std::string(browser.rememberedText()), std::string(RNavItemBrowser::kFilterSize - 1, 'A'));
    EXPECT_GE(std::string(browser.rememberedText()).size(), 47u);
    EXPECT_TRUE(browser.lines.empty());
}

TEST_F(RNavItemBrowserTest, UserDefinedListsTheAddedItemsOfEveryKindAndErrorsOnlyTheUnresolvedHoldings)
{
    openFixture();
    ASSERT_NE(rep.addWaypoint("ADDED", "K1"), nullptr);
    ASSERT_NE(rep.addAirport("KADD", "K1"), nullptr);
    // No fix named ZZZZZ exists, so this holding stays unresolved and is the one row that
    // errorsOnly may leave.
    GeoRefHolding* lost = rep.addHolding("ZZZZZ", "K1");
    ASSERT_NE(lost, nullptr);
    browser.userOnly = true;
    // The number of rows is compared with the database's own count of flagged items for every
    // kind, including the kinds to which nothing was added. The error switch is offered for
    // holdings alone.
    for (int index = 0; index < RNavItemBrowser::kKinds; ++index) {
        SCOPED_TRACE(index);
        list(index, "");
        EXPECT_EQ(static_cast<int>(browser.rows.size()), rep.countFlagged(RNavItemBrowser::kindOf(index), 1));
        EXPECT_EQ(browser.errorsEnabled, index == RNavItemBrowser::kHoldings);
    }
    list(RNavItemBrowser::kWaypoints, "");
    EXPECT_EQ(keys(), Keys{"ADDED, K1"});
    browser.userOnly = false;
    browser.errorsOnly = true;
    list(RNavItemBrowser::kHoldings, "");
    EXPECT_EQ(browser.rows, std::vector<void*>{lost});
    list(RNavItemBrowser::kWaypoints, "");
    EXPECT_GT(browser.rows.size(), 1u) << "ignored for the other kinds";
}

TEST_F(RNavItemBrowserTest, GetOpensTheClickedRowOrLooksTheTextUpIgnoringCase)
{
    openFixture();
    anvil = rep.findWaypoint("ANVIL", "K1");
    // A second ANVIL with an empty region makes the lookup of "ANVIL" exact: a text without a
    // region finds this one and not the ANVIL of K1.
    GeoRefWaypoint* bare = rep.addWaypoint("ANVIL", "");
    ASSERT_NE(anvil, nullptr);
    ASSERT_NE(bare, nullptr);
    AirRefProcedure* mount = rep.findSid("MOUNT1", "KSEA");
    // Lookup ignores case although the filter does not, so "anvil,k1" lists no rows and still
    // finds its waypoint. A SID needs all three parts: "MOUNT1,KSEA" is split as identifier and
    // region with no first field, so it fails and the error repeats the text as typed.
    const struct {
        int index;
        const char* text;
        void* found;
        const char* error;
    } cases[] = {
        {1, "ANVIL,K1", anvil, nullptr},
        {1, "anvil,k1", anvil, nullptr},
        {1, " ANVIL, K1", anvil, nullptr},
        {1, "ANVIL", bare, nullptr},
        {1, "NOPE,K1", nullptr, "Waypoint|Cannot find NOPE,K1"},
        {5, "mount1,ksea,k1", mount, nullptr},
        {5, "MOUNT1,KSEA", nullptr, "SID|Cannot find MOUNT1,KSEA"},
        {0, "KSEA,K1", rep.findAirport("KSEA", "K1"), nullptr},
        {3, "NOPE", nullptr, "Holding Pattern|Cannot find NOPE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        messages.messages.clear();
        list(c.index, c.text);
        const RNavPair got = browser.get();
        EXPECT_EQ(got.item, c.found);
        if (c.found) {
            EXPECT_EQ(got.kind, RNavItemBrowser::kindOf(c.index));
            // A successful lookup also selects the item in the database, just as a click on a row
            // does.
            EXPECT_EQ(rep.selected(), c.found);
        }
        EXPECT_EQ(messages.shown("error"), c.error ? Keys{c.error} : Keys{});
    }
    // "AN" alone names no item, but lists ANVIL and more.
    list(1, "AN");
    browser.selectRow(1);
    void* clicked = browser.rows[1];
    EXPECT_EQ(rep.selected(), clicked);
    EXPECT_EQ(rep.selectedKind(), RNAV_WAYPOINT);
    EXPECT_EQ(browser.get().item, clicked) << "the clicked row whatever the text";
    // A row beyond the end is not ignored: it drops both the browser's current item and the
    // selection in the database.
    browser.selectRow(100000);
    EXPECT_EQ(browser.current, nullptr);
    EXPECT_EQ(rep.selected(), nullptr);
}

TEST_F(RNavItemBrowserTest, DeletionsAskThenDeleteListedOrUnlistedItemsAndProcess)
{
    // The left column is what the database still holds. With "" and others set, everything is
    // listed, so nothing is deleted although the question is asked and the call succeeds; with
    // "NONE" nothing is listed, so all four go.
    const struct {
        const char* filter;
        bool others;
        Keys left;
    } cases[] = {
        {"AN", false, {}},
        {",K2", false, {" ANZ, K1", "ANVIL, K1", "BANJO, K1"}},
        {"", true, {" ANZ, K1", "ANTON, K2", "ANVIL, K1", "BANJO, K1"}},
        {"NONE", true, {}},
        {",K2", true, {"ANTON, K2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        // SetUp() only adds, so without the clear each case would start with the waypoints left by
        // the one before.
        rep.clear();
        SetUp();
        messages.messages.clear();
        messages.script({{1, 0}});
        list(RNavItemBrowser::kWaypoints, c.filter);
        EXPECT_TRUE(c.others ? browser.deleteOthers() : browser.deleteListed());
        EXPECT_EQ(messages.shown("question"),
                  Keys{c.others ? "Confirm|Delete all except listed Items?" : "Confirm|Delete all listed Items?"});
        // Listing again with an empty filter shows all that remains, not just what the case's
        // filter would let through.
        list(RNavItemBrowser::kWaypoints, "");
        EXPECT_EQ(keys(), c.left);
    }
    // A first value of 0 answers no. ANTON, left by the last case, must survive, and the call
    // returns false to tell a refusal from a deletion that had nothing to do.
    messages.script({{0, 0}});
    EXPECT_FALSE(browser.deleteListed());
    EXPECT_EQ(keys().size(), 1u);
}

TEST_F(RNavItemBrowserTest, DeleteSelectedDeletesTheDatabasesSelectionAndDependantsAreSkipped)
{
    list(RNavItemBrowser::kWaypoints, "");
    // Row 1 is ANTON. The rows below are read without another list(), so the deletion itself has
    // to refresh them.
    browser.selectRow(1);
    messages.script({{1, 0}, {1, 0}, {1, 0}});
    EXPECT_TRUE(browser.deleteSelected());
    EXPECT_EQ(messages.shown("question"), Keys{"Confirm|Delete the selected Item?"});
    EXPECT_EQ(keys(), (Keys{" ANZ, K1", "ANVIL, K1", "BANJO, K1"}));
    EXPECT_TRUE(browser.deleteSelected()) << "nothing selected";
    EXPECT_EQ(keys().size(), 3u);

    // BANJO goes with " ANZ", before the loop comes to it.
    static_cast<GeoRefWaypoint*>(browser.rows[2])->link.ref = browser.rows[0];
    int changes = 0;
    browser.itemsChanged = [&] { ++changes; };
    EXPECT_TRUE(browser.deleteListed());
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(rep.countWaypoints(), 0);
}

TEST_F(RNavItemBrowserTest, AnItemDeletedElsewhereLeavesTheRowsAndPairs)
{
    list(RNavItemBrowser::kWaypoints, "");
    // The pointer is taken before the deletion, which goes straight to the database so that the
    // browser hears of it only by notification.
    void* second = browser.rows[1];
    browser.selectRow(1);
    int changes = 0;
    browser.itemsChanged = [&] { ++changes; };
    rep.deleteItem(RNAV_WAYPOINT, second);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(browser.current, nullptr);
    // The row keeps its place but holds null, so the rows after it do not shift. Selecting it
    // selects nothing.
    EXPECT_EQ(browser.rowItem(1), nullptr);
    browser.selectRow(1);
    EXPECT_EQ(rep.selected(), nullptr);
    messages.script({{1, 0}});
    // All waypoints were listed, so there are no others to delete. The three left are the original
    // four less the one deleted above.
    EXPECT_TRUE(browser.deleteOthers()) << "the listed pairs hold the deleted item";
    EXPECT_EQ(rep.countWaypoints(), 3);
}

TEST_F(RNavItemBrowserTest, CleanKeepsTheFirstOfEqualWaypointsWithinAMetre)
{
    // Two waypoints are equal when identifier and region agree, ignoring case, and they lie no
    // more than a metre apart, with 1.0 itself included. The original ANVIL stands at 0, so the
    // east value is the distance.
    const struct {
        const char* ident;
        const char* icao;
        double east;
        int found;
    } cases[] = {
        {"ANVIL", "K1", 0.5, 1},
        {"anvil", "k1", 0.5, 1},
        {"ANVIL", "K1", 1.0, 1},
        {"ANVIL", "K1", 1.5, 0},
        {"ANVIL", "K2", 0.5, 0},
        {"ANVIM", "K1", 0.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ident) + " " + std::to_string(c.east));
        rep.clear();
        SetUp();
        GeoRefWaypoint* first = anvil;
        GeoRefWaypoint* copy = waypoint(c.ident, c.icao, "", c.east);
        messages.messages.clear();
        messages.script({{1, 0}});
        // Made anew for each case, so that labels[0] is the first step of this clean and not of an
        // earlier one.
        ProgressRecorder progress;
        list(RNavItemBrowser::kWaypoints, "");
        EXPECT_EQ(browser.clean(), c.found);
        EXPECT_EQ(messages.shown("question"), Keys{"Confirm|Clean all duplicated Waypoints?"});
        EXPECT_EQ(messages.shown("inform"), Keys{"Cleaning|" + std::to_string(c.found) + " duplicated items found"});
        EXPECT_TRUE(rep.geoRef()->waypoints.hasElem(first));
        EXPECT_EQ(rep.geoRef()->waypoints.hasElem(copy) != 0, c.found == 0);
        // The processing after a deletion shows its own steps.
        ASSERT_FALSE(progress.labels.empty());
        EXPECT_EQ(progress.labels[0], "Cleaning...");
        EXPECT_FALSE(progress.cancellables[0]);
        EXPECT_NE(std::find(progress.steps.begin(), progress.steps.end(), 100), progress.steps.end());
        EXPECT_GE(progress.finished, 1);
        EXPECT_EQ(browser.rows.size(), 5u - static_cast<std::size_t>(c.found)) << "filled again";
    }
    // This is a true duplicate of ANVIL, so the refused clean below has something it could have
    // removed. It returns -1, distinct from 0 for none found, and all 6 rows stay: the last case's
    // five and this one.
    waypoint("ANVIL", "K1", "", 0.0);
    messages.script({{1, 0}, {0, 0}});
    list(0, "");
    EXPECT_EQ(browser.clean(), 0) << "airports are not cleaned";
    list(RNavItemBrowser::kWaypoints, "");
    EXPECT_EQ(browser.clean(), -1);
    EXPECT_EQ(browser.rows.size(), 6u);
}

// Chains of three: A-B and B-C within a metre, A-C not; every walk keeps the first in list order.
TEST(RNavCleanTest, TheGroupedWalkFindsWhatComparingEveryPairFinds)
{
    struct Point {
        const char* ident;
        const char* icao;
        double east;
    };
    // In the first set 0.0 and 1.6 are each 0.8 from the middle point but not from each other, so
    // the result depends on whether a removed item still counts as a partner. The second set
    // starts with the middle point, which reaches both others. The third mixes identifiers and
    // case, so equal items are not neighbours, and the fourth separates regions.
    const std::vector<std::vector<Point>> sets = {
        {{"A", "K1", 0.0}, {"A", "K1", 0.8}, {"A", "K1", 1.6}},
        {{"A", "K1", 0.8}, {"A", "K1", 0.0}, {"A", "K1", 1.6}},
        {{"A", "K1", 1.6}, {"B", "K1", 0.0}, {"a", "k1", 0.8}, {"A", "K1", 0.0}, {"B", "K1", 0.9}},
        {{"A", "K1", 0.0}, {"A", "K2", 0.0}, {"A", "K1", 0.0}, {"A", "K1", 0.0}, {"A", "K2", 2.0}},
        {},
    };
    for (std::size_t s = 0; s < sets.size(); ++s) {
        SCOPED_TRACE(s);
        std::vector<WCoord> positions;
        for (const Point& p : sets[s])
            positions.emplace_back(WC_XYZ, p.east, 0.0, 0.0);
        // The positions are complete before their addresses are taken, since a growing vector
        // would move them. Each address also serves as the item's identity in the result sets.
        std::vector<RNavCleanItem> items;
        for (std::size_t i = 0; i < sets[s].size(); ++i)
            items.push_back({sets[s][i].ident, sets[s][i].icao, &positions[i], &positions[i]});
        // Each set is both filled by the callback and handed to the walk, so the walk can see
        // which items have already been removed.
        std::unordered_set<const void*> grouped, pairwise;
        std::vector<int> steps;
        const int found = rnavCleanDuplicates(
            items, [&](void* item) { grouped.insert(item); }, grouped, [&](int step) { steps.push_back(step); });
        EXPECT_EQ(found, rnavCleanPairwise(items, [&](void* item) { pairwise.insert(item); }, pairwise));
        EXPECT_EQ(grouped, pairwise);
        // With no items there may be no steps either, and back() on an empty vector is undefined.
        if (!items.empty()) {
            EXPECT_FALSE(grouped.count(items[0].item));
            EXPECT_EQ(steps.back(), 100);
        }
    }
}

TEST(RNavFilterTest, GetSplitsTheTextIntoThreeFields)
{
    // One part goes to the second field, two parts to the second and third, and only three parts
    // reach the first. Blanks after a comma are dropped, but a lone text keeps its leading blank.
    // With more than two commas the text is not split at all and stays whole in the second field.
    const struct {
        const char* text;
        const char* first;
        const char* second;
        const char* third;
    } cases[] = {
        {"ANVIL", "", "ANVIL", ""},
        {" ANVIL", "", " ANVIL", ""},
        {"ANVIL, K1", "", "ANVIL", "K1"},
        {"RW16, KSEA,\tK1", "RW16", "KSEA", "K1"},
        {"A,B,C,D", "", "A,B,C,D", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const RNavGetFields fields = rnavGetFields(c.text);
        EXPECT_EQ(fields.first, c.first);
        EXPECT_EQ(fields.second, c.second);
        EXPECT_EQ(fields.third, c.third);
    }
}

} // namespace
