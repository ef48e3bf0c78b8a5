// The federation items of a generated federate as the engine runs them: made from the generated
// table, found by name and id, handed the values and removals of the federation; the cycle rate
// of the callback pump and the text helpers of the federate's code.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qx_rtc.h"

namespace {

// A federation item recording what the engine hands it.
class RecordingItem : public Qx_FedItem {
public:
    explicit RecordingItem(int id) : Qx_FedItem(id) {}
    void start() override { calls.push_back("start"); }
    // Whether data is null is the one thing kept of it: a value reads "subscribe 22 value", a null
    // one "subscribe 21 end".
    void subscribe(int entry, void* data) override { calls.push_back("subscribe " + std::to_string(entry) + (data ? " value" : " end")); }
    void focusOn(int entry, void*) override { calls.push_back("focusOn " + std::to_string(entry)); }
    int removeInstance(unsigned long handle) override
    {
        calls.push_back("remove " + std::to_string(handle));
        return 1;
    }
    std::vector<std::string> calls;
};

// The row with the NULL name ends the table and makes no item, so start() yields two. The ids must
// be ones createFederate() knows.
FedTbl table[] = {{1, 7, "Car"}, {1, 9, "Watch"}, {0, 0, NULL}};

// The text of a new text, freed.
std::string taken(char* text)
{
    // A null text becomes "<null>", so a helper returning null shows as a failed comparison;
    // building a std::string from null would be undefined. The copy is made before the free, as
    // the text is gone after it.
    std::string copy = text ? text : "<null>";
    std::free(text);
    return copy;
}

class FedItems : public ::testing::Test {
protected:
    // The engine reaches the network through this static pointer. The destructor clears it while
    // the member still exists, so it never points at a destroyed network between tests.
    FedItems() { Qx_Base::network = &network; }
    ~FedItems() override { Qx_Base::network = nullptr; }
    // The name must be in the table, since find() gives null for others and the result is
    // dereferenced. The cast holds because createFederate() makes nothing but RecordingItems.
    RecordingItem& item(const char* name) { return *static_cast<RecordingItem*>(network.feditems.find(name)); }

    Qx_Network network;
};

} // namespace

// Members of a global class cannot be defined inside the unnamed namespace, so it is closed before
// these two and reopened after them.
Qx_FedItem* Qx_Network::createFederate(int id)
{
    return id == 7 || id == 9 ? new RecordingItem(id) : NULL;
}

FedTbl* Qx_Network::getFederateTbl()
{
    return table;
}

namespace {

TEST_F(FedItems, StartMakesTheItemsOfTheTableOnceAndStartsEach)
{
    network.feditems.start();
    // The second start makes no new items, so the count stays 2, but starts the existing ones
    // again: Car records "start" twice.
    network.feditems.start();
    ASSERT_EQ(network.feditems.count(), 2);
    EXPECT_EQ(item("Car").getId(), 7);
    EXPECT_EQ(network.feditems.find(9), network.feditems.find("Watch"));
    EXPECT_EQ(network.find(TT_FedItem, "Watch"), network.feditems.find("Watch"));
    EXPECT_EQ(network.find(TT_Entity, "Watch"), nullptr);
    EXPECT_EQ(network.feditems.find("Truck"), nullptr);
    EXPECT_EQ(item("Car").calls, (std::vector<std::string>{"start", "start"}));
}

TEST_F(FedItems, ValuesGoToTheItemOfTheIdAndARemovalToEveryItem)
{
    network.feditems.start();
    int value = 3;
    network.feditems.focusOn(9, 21, &value);
    network.feditems.subscribe(9, 22, &value);
    network.feditems.subscribe(9, 21, NULL);
    // No item has id 5, so this value reaches neither list of calls.
    network.feditems.subscribe(5, 21, &value);
    network.feditems.publish(1, 40, "Car-1");
    network.feditems.discover(1, 41, "Truck");
    EXPECT_STREQ(network.feditems.instanceName(41), "Truck");
    // The removal names just the handle, so both items record "remove 41"; the name of 41 is
    // forgotten while 40 keeps "Car-1".
    network.feditems.remove(41);
    EXPECT_EQ(network.feditems.instanceName(41), nullptr);
    EXPECT_STREQ(network.feditems.instanceName(40), "Car-1");
    EXPECT_EQ(item("Watch").calls,
              (std::vector<std::string>{"start", "focusOn 21", "subscribe 22 value", "subscribe 21 end", "remove 41"}));
    EXPECT_EQ(item("Car").calls, (std::vector<std::string>{"start", "remove 41"}));
}

TEST_F(FedItems, AnItemKeepsItsEntitiesAndHandlesOnce)
{
    RecordingItem fed(7);
    Qx_Entity car(TT_Entity, 1);
    fed.add(&car);
    fed.add(&car);
    fed.addHdl(12);
    fed.addHdl(12);
    EXPECT_EQ(fed.getUsedByList().count(), 1);
    EXPECT_EQ(fed.getUsedByList().get(0), &car);
    EXPECT_TRUE(fed.has(&car));
    EXPECT_TRUE(fed.hasHdl(12));
    // The entity lives on the stack: del() must take it out of the list without deleting it.
    fed.del(&car);
    EXPECT_FALSE(fed.has(&car));
    fed.setName("Car");
    EXPECT_TRUE(fed.isName("Car"));
    EXPECT_FALSE(fed.isName("car"));
}

TEST(FedCycleRate, TheFirstCallCyclesThenOnlyAFullPeriodLater)
{
    Qx_CycleRate never;
    never.reset(1e-6, 0, true);
    EXPECT_TRUE(never.canCycle());
    EXPECT_FALSE(never.canCycle());
    Qx_CycleRate once;
    // With 0 as the first argument the last one decides: false lets a single call cycle, true lets
    // each call cycle.
    once.reset(0, 0, false);
    EXPECT_TRUE(once.canCycle());
    EXPECT_FALSE(once.canCycle());
    Qx_CycleRate always;
    always.reset(0, 0, true);
    EXPECT_TRUE(always.canCycle());
    EXPECT_TRUE(always.canCycle());
}

TEST(FedText, TheHelpersOfTheFederateCode)
{
    struct Case {
        char* text;
        const char* expected;
    };
    // Parts of strExtract count from 1, and one past the last gives an empty text, not null.
    // incNameId raises the number at the end, carrying as in Tank9 to Tank10; a name without one
    // gets 2, an empty name becomes "1".
    const Case cases[] = {
        {strEndAt("Car-1~{3}", '~'), "Car-1"},
        {strEndAt("Car", '~'), "Car"},
        {strExtract("blue:Car-1", 1, ':'), "blue"},
        {strExtract("blue:Car-1", 2, ':'), "Car-1"},
        {strExtract("blue:Car-1", 3, ':'), ""},
        {incNameId("Tank12"), "Tank13"},
        {incNameId("Tank"), "Tank2"},
        {incNameId("Tank9"), "Tank10"},
        {incNameId(""), "1"},
    };
    // Each text was allocated by its helper when the table was built; taken() frees it, so a row
    // can be read once.
    for (const Case& row : cases)
        EXPECT_EQ(taken(row.text), row.expected);
    const char* text = "One Two";
    // The result points into the searched text itself: "Two" begins at offset 4. Case counts
    // unless the third argument is 0.
    EXPECT_EQ(strFind("Two", text), text + 4);
    EXPECT_EQ(strFind("two", text), nullptr);
    EXPECT_EQ(strFind("two", text, 0), text + 4);
    std::wstring wide;
    string2wstring(wide, std::string("Car"));
    EXPECT_EQ(wide, L"Car");
    EXPECT_EQ(string2wstring(std::string("Car")), L"Car");
    EXPECT_TRUE(ISEMPTY(""));
    EXPECT_TRUE(ISEMPTY(static_cast<const char*>(NULL)));
    EXPECT_FALSE(ISEMPTY("x"));
}

TEST(FedContainers, DeletingAndCleaningTakeTheElementsOut)
{
    // Deleted when taken out or cleaned (the leak check sees any left).
    DArray<Qx_FedItem*> items;
    items.addElem(new RecordingItem(1), MULTIPLE);
    items.addElem(new RecordingItem(2));
    items.addElem(new RecordingItem(3));
    // An index past the end takes nothing out; deleting index 0 then moves the rest down, so the
    // item of id 2 comes first.
    items.delElem(5, MDELETE);
    items.delElem(0, MDELETE);
    ASSERT_EQ(items.count(), 2);
    EXPECT_EQ(items[0]->getId(), 2);
    items.clean(MDELETE);
    EXPECT_EQ(items.count(), 0);
    // Texts freed with the array, a kept one left to its owner.
    FArray<char> texts;
    char* kept = strAlloc("kept");
    texts.addElem(kept);
    texts.addElem(strAlloc("two"));
    // UNIQ refuses a pointer already held, so the count stays 2 and the text is not held twice.
    texts.addElem(kept, UNIQ);
    EXPECT_EQ(texts.count(), 2);
    // MKEEP takes the text out without freeing it, which leaves the free below to the test;
    // without it that would be a second free.
    texts.delElem(0, MKEEP);
    EXPECT_STREQ(texts.getLast(), "two");
    EXPECT_EQ(texts.get(1), nullptr);
    std::free(kept);
    // Pointers kept as values: the entity outlives the array.
    Qx_Entity car(TT_Entity, 1);
    DArray<Qx_Entity*> members;
    members.addElem(&car, UNIQ);
    members.addElem(&car, UNIQ);
    // Without MDELETE the pointers are dropped and their objects left alone, as they must be for
    // an entity on the stack.
    members.clean();
    EXPECT_EQ(members.count(), 0);
}

} // namespace
