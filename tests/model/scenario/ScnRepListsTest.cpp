/*
 * Checks the three named lists a scenario holds, its facts, events and orders: that they point
 * back to it, that cloning and clearing treat them separately, and that text search reaches the
 * event code. The tests need no database, and a shared helper puts one entry in each list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/scenario/ScnRep.h"

namespace {

void fill(ScnRep& scenario)
{
    std::string event = "arrived";
    std::string code = "count += 1;";
    // The strings end with this function while the tests read the entries later, so the lists have
    // to keep their own copies.
    scenario.events.add(event.data(), code.data());
    std::string fact = "landed";
    scenario.facts.set(fact.data(), 1, 20, 7);
    scenario.orders.set("go", "Moves", 1, 0, nullptr, nullptr, 1, 1);
}

TEST(ScnRepLists, TheScenarioOwnsItsNamedLists)
{
    ScnRep scenario;
    EXPECT_STREQ(scenario.facts.name, "Scn_Facts");
    EXPECT_STREQ(scenario.events.name, "Scn_Events");
    EXPECT_STREQ(scenario.orders.name, "Scn_Orders");
    EXPECT_EQ(scenario.facts.owner, &scenario);
    EXPECT_EQ(scenario.events.owner, &scenario);
    EXPECT_EQ(scenario.orders.owner, &scenario);
}

TEST(ScnRepLists, ACopyHasCopiesOfTheListsAndClearEmptiesThem)
{
    ScnRep scenario;
    fill(scenario);
    // The caller owns the clone, so a unique_ptr takes it.
    std::unique_ptr<ScnRep> copy(static_cast<ScnRep*>(scenario.clone()));
    ASSERT_EQ(copy->events.count(), 1);
    EXPECT_STREQ(copy->events.items[0]->text, "count += 1;");
    EXPECT_NE(copy->events.items[0], scenario.events.items[0]);
    ASSERT_EQ(copy->facts.count(), 1);
    EXPECT_EQ(copy->facts.items[0]->value, 20);
    ASSERT_EQ(copy->orders.count(), 1);
    EXPECT_STREQ(copy->orders.items[0]->group, "Moves");
    EXPECT_NE(copy->orders.items[0], scenario.orders.items[0]);

    scenario.clear();
    EXPECT_EQ(scenario.events.count(), 0);
    EXPECT_EQ(scenario.facts.count(), 0);
    EXPECT_EQ(scenario.orders.count(), 0);
    // The copy still has its event after the source was cleared, so the two share no entries.
    EXPECT_EQ(copy->events.count(), 1);
}

TEST(ScnRepLists, FindAndReplaceSearchesTheCallbacksOfTheScenarioOnlyWhenAsked)
{
    ScnRep scenario;
    fill(scenario);
    KArray<Root> found;
    EXPECT_EQ(scenario.findText("count", nullptr, 0, 0, 0x400, &found), 0);
    EXPECT_EQ(scenario.findText("count", nullptr, 0, 0, ScnRep::kFindOwnFields, &found), 1);
    ASSERT_EQ(found.nbElem(), 1);
    // The match is reported as the list of events, not as the single entry in it.
    EXPECT_EQ(found[0], &scenario.events);
    // Passing a replacement text and 1 turns the search into a replacement, and no result array is
    // needed for that.
    EXPECT_EQ(scenario.findText("count", "total", 1, 0, ScnRep::kFindOwnFields, nullptr), 1);
    EXPECT_STREQ(scenario.events.items[0]->text, "total += 1;");
}

}  // namespace
