/*
 * Exercises a list of named facts, each with a scope, a value and an optional argument. Facts are
 * set by name, copied, removed, searched and written to a record that is read into another list.
 * The recurring rules are name order after set and load, and a list left as it was when a record
 * is broken.
 */
#include <gtest/gtest.h>

#include <string>

#include "ListTestSupport.h"
#include "model/behaviour/FactList.h"

namespace {

constexpr int kEntityScope = 6;
constexpr int kScenarioScope = 7;

std::string namesOf(const FactList& list)
{
    return joined(list.items, [](const FctObj* fact) { return fact->eventName; });
}

// Copies the name because set replaces blanks in the buffer it gets. Returns the fact that set
// created or updated.
FctObj* setFact(FactList& list, const char* name, int timeLimited, int duration, int scope = kEntityScope)
{
    std::string buffer = name;
    return list.set(buffer.data(), timeLimited, duration, scope);
}

TEST(FactListSet, NewFactsAreNamedWithUnderscoresAndKeptInNameOrder)
{
    FactList list;
    char name[] = "fuel low";
    FctObj* fact = list.set(name, 1, 30, kScenarioScope);
    EXPECT_STREQ(name, "fuel_low");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.items[0], fact);
    EXPECT_STREQ(fact->eventName, "fuel_low");
    EXPECT_EQ(fact->value, 30);
    EXPECT_EQ(fact->scope, kScenarioScope);

    // Without a time limit the duration is ignored: 99 goes in and the value below is 0.
    setFact(list, "alarm", 0, 99);
    EXPECT_EQ(namesOf(list), "alarm,fuel_low");
    EXPECT_EQ(list.items[0]->value, 0);
}

TEST(FactListSet, AnExistingFactTakesTheNewValueAndScopeAndLosesItsArgument)
{
    FactList list;
    FctObj* fact = setFact(list, "fuel_low", 1, 30);
    fact->setEvent(kEntityScope, "Tank");
    // The blank becomes an underscore before the lookup, so the same object comes back instead of
    // a second fact.
    EXPECT_EQ(setFact(list, "fuel low", 0, 45, kScenarioScope), fact);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(fact->value, 0);
    EXPECT_EQ(fact->scope, kScenarioScope);
    EXPECT_EQ(fact->argument, nullptr);
}

TEST(FactListEdits, RemoveDeletesEveryFactOfTheNameAndCopyToKeepsNoArgument)
{
    FactList list;
    setFact(list, "a", 1, 5);
    setFact(list, "b", 0, 0);
    // set would update the existing "a", so the twin goes straight into the items, at the end and
    // out of name order.
    auto* twin = new FctObj;
    twin->setName("a");
    list.items.addElem(twin, MULTIPLE);
    // This also moves the fact from the default entity scope to the scenario scope. The copy below
    // has the new scope but not the argument.
    list.items[0]->setEvent(kScenarioScope, "Arg");

    FactList copy;
    setFact(copy, "old", 0, 0);
    list.copyTo(&copy);
    EXPECT_EQ(namesOf(copy), "a,b,a");
    EXPECT_EQ(copy.items[0]->value, 5);
    EXPECT_EQ(copy.items[0]->scope, kScenarioScope);
    EXPECT_EQ(copy.items[0]->argument, nullptr);

    char name[] = "a";
    list.remove(name);
    EXPECT_EQ(namesOf(list), "b");
    EXPECT_EQ(list.find(name), nullptr);
}

TEST(FactListSearch, OnlyNamesCount)
{
    FactList list;
    setFact(list, "alarm", 0, 0);
    KArray<Root> found;
    EXPECT_EQ(list.findText("alarm", nullptr, 0, 1, &found), 1);
    ASSERT_EQ(found.nbElem(), 1);
    EXPECT_EQ(found[0], &list);
    EXPECT_EQ(list.findText("ala", nullptr, 0, 1, nullptr), 0);
    EXPECT_EQ(list.findText("alarm", nullptr, 0, 0, nullptr), 0);
}

TEST(FactListRecord, ReadsBackSortedAndReplacesTheFacts)
{
    FactList list;
    setFact(list, "b", 1, 12, kScenarioScope);
    setFact(list, "a", 0, 0);
    // Puts b before a, so the record is unsorted and load has to restore the order.
    list.items.swap(0, 1);
    FileOf file(written([&](FILE* out) { list.save(out); }));

    FactList read;
    setFact(read, "old", 0, 0);
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_EQ(namesOf(read), "a,b");
    EXPECT_EQ(read.items[1]->value, 12);
    EXPECT_EQ(read.items[1]->scope, kScenarioScope);
}

TEST(FactListRecord, ABrokenRecordLeavesTheListAsItWas)
{
    FactList two;
    setFact(two, "a", 1, 3);
    setFact(two, "b", 1, 4);
    std::string bytes = written([&](FILE* out) { two.save(out); });
    std::string cut = bytes.substr(0, bytes.rfind("6\t0"));  // the second fact is missing

    // The three records are a count of 9 with far too few bytes behind it, a negative count, and a
    // count of 2 followed by one whole fact. The last fails only after a fact was read, and that
    // fact must not reach the list.
    for (const std::string& broken : {std::string("9\n6\t0\n"), std::string("-2\n"), cut}) {
        GuiLogCapture log;
        FactList list;
        setFact(list, "kept", 0, 0);
        NamedFile file(broken);
        EXPECT_EQ(list.load(file, 490), 0) << broken;
        EXPECT_EQ(namesOf(list), "kept");
        EXPECT_NE(log.text().find(file.path() + ":"), std::string::npos) << log.text();
    }
}

}  // namespace
