/*
 * Tests the list that shows the legs of an airway or a procedure as rows of text cells. A list is
 * opened on a database item and then filled; each row points to its leg, or to none where it
 * separates two groups of legs. Selecting and deleting go from a row number through that pointer
 * to the database. In the other direction, the database tells the list when a leg or the item
 * itself is deleted, so that the list drops its pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "tests/database/SqlFixtures.h"
#include "core/MessageRecorder.h"
#include "navigation/rnav/RNavLegList.h"
#include "navigation/rnav/RNavRep.h"

namespace {

class RNavLegListTest : public ::testing::Test {
protected:
    // An airway of legs with these sequence numbers, each leg 3000 ft up and 2.5 degrees round.
    AirRefEnroute* airway(const char* ident, std::vector<int> sequence)
    {
        // The airway isn't created here. Each leg carries the airway's ident and is handed to the
        // database, and the airway comes back from addRouteLeg; an empty sequence therefore
        // returns null.
        AirRefEnroute* made = nullptr;
        for (int number : sequence) {
            auto* leg = new AirRefRouteLeg{};
            setField(leg->routeIdent, ident);
            setField(leg->fixIdent, "FIX");
            setField(leg->fixIcao, "K1");
            leg->seqNr = static_cast<std::int16_t>(number);
            leg->level = 'H';
            leg->theta = 2.5f;
            leg->minAlt = 3000.0f;
            made = rep.addRouteLeg(leg, 0);
        }
        return made;
    }
    void openOn(int kind, void* item)
    {
        // Opening sets the item, and filling then builds the rows from it, so the order matters.
        list.open(&rep, kind, item);
        list.fillLegs();
    }
    std::vector<std::string> captions() const
    {
        std::vector<std::string> made;
        for (const RNavLegRow& row : list.rows)
            made.push_back(row.cells[0]);
        return made;
    }

    Running running;
    MessageRecorder messages;
    // Declared before the list, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the list goes first and never outlives its database.
    RNavRep rep;
    RNavLegList list;
};

TEST_F(RNavLegListTest, AirwayRowsStartANewGroupWhereTheSequenceStopsRising)
{
    const struct {
        std::vector<int> sequence;
        // One entry for each expected row, true for a separator. 10, 20, 30, 10, 20 gives six
        // rows, with the separator before the second 10. An equal number counts as not rising, and
        // a first number of 0 gets a separator above it, as if the number before it had been 0.
        std::vector<bool> separators;
    } cases[] = {
        {{10, 20, 30, 10, 20}, {false, false, false, true, false, false}},
        {{0, 10}, {true, false, false}},
        {{10, 10}, {false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.sequence));
        // The cases use the same ident, so without clearing, the legs of one case would join those
        // of the next.
        rep.clear();
        AirRefEnroute* route = airway("J9", c.sequence);
        openOn(RNAV_ENROUTE, route);
        ASSERT_EQ(list.rows.size(), c.separators.size());
        for (std::size_t row = 0; row < list.rows.size(); ++row) {
            EXPECT_EQ(list.rows[row].leg == nullptr, c.separators[row]) << row;
            EXPECT_EQ(list.rows[row].cells[0], c.separators[row] ? "-" : "J9") << row;
        }
    }
    EXPECT_EQ(list.caption, "Enroute: J9");
    EXPECT_EQ(list.columnWidth, 100);
    EXPECT_EQ(list.columns, (std::vector<std::string>{"Ident", "Seq", "Fix", "ICAO", "Level", "Theta", "Dist", "Alt1",
                                                      "Alt2", "Desc"}));
    // The list still shows the last case, 10 and 10, so row 0 is a leg. Numbers appear without
    // trailing zeros: 2.5 and 3000.
    EXPECT_EQ(list.rows[0].cells,
              (std::vector<std::string>{"J9", "10", "FIX", "K1", "H", "2.5", "0", "3000", "0", ""}));
}

TEST_F(RNavLegListTest, ProceduresAreCaptionedByAirportAndTypeAndOtherKindsShowNothing)
{
    ASSERT_EQ(rep.open(testPath("ARINC_RNAV").c_str()), 1);
    rep.process();
    const struct {
        int kind;
        void* item;
        const char* caption;
    } cases[] = {
        {RNAV_SID, rep.findSid("MOUNT1", "KSEA"), "KSEA SID: MOUNT1"},
        {RNAV_STAR, rep.findStar("ELN2", "KSEA"), "KSEA STAR: ELN2"},
        {RNAV_APPROACH, rep.findApproach("I16R", "KSEA"), "KSEA STAR: I16R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_NE(c.item, nullptr);
        openOn(c.kind, c.item);
        EXPECT_EQ(list.caption, c.caption);
        EXPECT_EQ(list.columnWidth, 70);
        EXPECT_EQ(list.columns.size(), 12u);
        EXPECT_EQ(list.columns[6], "Dist-Time");
        const auto* procedure = static_cast<const AirRefProcedure*>(c.item);
        ASSERT_FALSE(list.rows.empty());
        // Row 0 may be a separator, which has no leg; the first leg is then in row 1.
        const auto* first = static_cast<const RNavProcLeg*>(list.rows[list.rows[0].leg ? 0 : 1].leg);
        EXPECT_EQ(first, procedure->legs[0]);
        EXPECT_EQ(list.rows[list.rows[0].leg ? 0 : 1].cells[1], std::to_string(first->seqNr));
        EXPECT_EQ(list.legKind(), RNAV_PROC_LEG);
    }
    // The same list was just showing a procedure with 12 columns. Opening it on a kind without
    // legs must remove the old columns, rows and caption.
    openOn(RNAV_RUNWAY, rep.findRunway("16L", "KSEA"));
    EXPECT_TRUE(list.columns.empty());
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.caption, "");
}

TEST_F(RNavLegListTest, SelectingARowHighlightsItsLegOnly)
{
    AirRefEnroute* route = airway("J9", {10, 20, 30, 10});
    openOn(RNAV_ENROUTE, route);
    // The rows are 10, 20, 30, separator, 10. Going from row 1 to row 4 shows that the earlier
    // highlight is taken back, and row 3, the separator, leaves no leg highlighted.
    for (int row : {1, 4, 3}) {
        list.selectRow(row);
        for (const AirRefRouteLeg* leg : route->legs)
            EXPECT_EQ(leg->link.highlight, leg == list.rows[static_cast<std::size_t>(row)].leg ? 1 : 0) << row;
    }
}

TEST_F(RNavLegListTest, DeleteTakesTheRowsLegOutOfItsAirwayAfterAYes)
{
    AirRefEnroute* route = airway("J9", {10, 20, 10});
    openOn(RNAV_ENROUTE, route);
    // One answer for each question: no, then yes twice. Row 2 is the separator, so the first yes
    // removes nothing, although the question is asked and the call returns true.
    messages.script({{0, 0}, {1, 0}, {1, 0}});
    EXPECT_FALSE(list.removeRow(1));
    EXPECT_EQ(route->legs.nbElem(), 3);
    EXPECT_TRUE(list.removeRow(2)) << "the separator";
    EXPECT_EQ(route->legs.nbElem(), 3);
    // Kept only to compare its address after the removal; the leg must not be read through it
    // then.
    AirRefRouteLeg* second = route->legs[1];
    EXPECT_TRUE(list.removeRow(1));
    EXPECT_EQ(route->legs.nbElem(), 2);
    EXPECT_FALSE(route->legs.hasElem(second));
    // Two legs are left, 10 and 10, with a separator between them.
    EXPECT_EQ(list.rows.size(), 3u) << "filled again";
    ASSERT_EQ(messages.of("question").size(), 3u);
    EXPECT_EQ(messages.shown("question")[0], "Delete|Delete the Selected Leg/Proc?");
}

TEST_F(RNavLegListTest, TheDatabaseDeletingTheAirwayOrALegTellsTheList)
{
    AirRefEnroute* route = airway("J9", {10, 20});
    openOn(RNAV_ENROUTE, route);
    int gone = 0;
    int changed = 0;
    list.itemGone = [&] { ++gone; };
    list.legsChanged = [&] { ++changed; };
    rep.deleteItem(RNAV_ROUTE_LEG, route->legs[0]);
    EXPECT_EQ(changed, 1);
    // The row must not keep pointing to the deleted leg while the list waits to be filled again.
    EXPECT_EQ(list.legAt(0), nullptr);
    rep.deleteItem(RNAV_ENROUTE, route);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(list.item, nullptr);
    EXPECT_TRUE(list.rows.empty());
    // With the item gone, selecting and filling must do nothing, since a view may still call them
    // after the deletion.
    list.selectRow(0);
    list.fillLegs();
    EXPECT_EQ(list.caption, "");
}

} // namespace
