/*
 * Checks a list of orders through its edits, its sorting, its text search and its file record.
 * Most tests flatten the list with ordersOf into one string such as "W:fire,attack,zoom", so one
 * comparison covers content and sequence together. Because add leaves the list sorted, the tests
 * that need a chosen sequence append to items directly. The record tests write with save, or from
 * literal text, and read back under a version number that decides what the reader expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ListTestSupport.h"
#include "core/TokenFile.h"
#include "model/behaviour/OrderList.h"
#include "CaseNumber.h"

namespace {

// "group:name", or the name alone for an order without a group.
std::string orderText(const OrderRep* order)
{
    return order->group ? std::string(order->group) + ":" + order->name : std::string(order->name);
}

std::string ordersOf(const OrderList& list)
{
    std::string text;
    for (const OrderRep* order : list.items)
        text += (text.empty() ? "" : ",") + orderText(order);
    return text;
}

// Whoever calls this owns the order until a list accepts it; the one that replace refuses below is
// deleted by hand.
OrderRep* newOrder(const char* group, const char* name)
{
    auto* order = new OrderRep(name);
    order->setGroup(group);
    return order;
}

struct SortCase {
    std::vector<std::pair<const char*, const char*>> orders;  // group (null for none), name
    const char* sorted;
};

class OrderListSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(OrderListSort, GroupsFirstThenNamesBetweenSeparators)
{
    OrderList list;
    // Appending past add keeps the sequence of the case, so that sort() itself has work to do.
    for (auto [group, name] : GetParam().orders)
        list.items.addElem(newOrder(group, name), MULTIPLE);
    list.sort();
    EXPECT_EQ(ordersOf(list), GetParam().sorted);
}

// A separator holds its place and splits its group into runs sorted on their own. In the fourth
// case y is a run of one before "a:-", while c and b after it become b and c. In the last case the
// grouped orders move to the front first, which leaves b and a together to be sorted.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderListSort,
    ::testing::Values(
        SortCase{{{nullptr, "zoom"}, {nullptr, "attack"}, {"W", "fire"}}, "W:fire,attack,zoom"},
        SortCase{{{nullptr, "zoom"}, {nullptr, "-"}, {nullptr, "attack"}}, "zoom,-,attack"},
        SortCase{{{"b", "x"}, {"a", "y"}, {"a", "c"}}, "a:c,a:y,b:x"},
        SortCase{{{"a", "y"}, {"a", "-"}, {"a", "c"}, {"a", "b"}}, "a:y,a:-,a:b,a:c"},
        // Names are compared within groups equal ignoring case.
        SortCase{{{"W", "b"}, {"w", "a"}}, "w:a,W:b"},
        SortCase{{{nullptr, "b"}, {"g", "-"}, {nullptr, "a"}, {"g", "z"}}, "g:-,g:z,a,b"}), CaseNumber());

TEST(OrderListSet, UpdatesTheOrderOfTheNameButAlwaysAddsSeparators)
{
    OrderList list;
    OrderRep* fire = list.set("fire", "W", 1, 1, "3", "shoot", 1, 0);
    // The name alone decides the match, so another group does not make a second order: the same
    // object comes back with its fields overwritten, and the empty group is stored as null.
    EXPECT_EQ(list.set("fire", "", 2, 2, "", "where?", 0, 1), fire);
    EXPECT_EQ(fire->group, nullptr);
    EXPECT_EQ(fire->input, 2);
    EXPECT_STREQ(fire->hint, "where?");

    OrderRep* first = list.set("-", nullptr, 0, 0, nullptr, nullptr, 1, 1);
    OrderRep* second = list.set("-", nullptr, 0, 0, nullptr, nullptr, 1, 1);
    EXPECT_NE(first, second);
    // One "fire" and two separators: updating added nothing.
    EXPECT_EQ(list.count(), 3);
}

TEST(OrderListSet, ANameWithBlanksIsFoundAgainUnderTheNameItIsStoredWith)
{
    OrderList list;
    OrderRep* order = list.set("go home", nullptr, 0, 0, nullptr, nullptr, 1, 1);
    EXPECT_STREQ(order->name, "go_home");
    // The lookup has to use the converted name. Comparing "go home" with the stored "go_home"
    // would miss and add a second order.
    EXPECT_EQ(list.set("go home", nullptr, 1, 0, nullptr, nullptr, 1, 1), order);
    EXPECT_EQ(list.count(), 1);
    // find compares the name as given.
    EXPECT_EQ(list.find("go home"), nullptr);
    EXPECT_EQ(list.find("go_home"), order);
}

TEST(OrderListEdits, AddRemoveReplaceAndSwap)
{
    OrderList list;
    OrderRep* b = newOrder(nullptr, "b");
    EXPECT_EQ(list.add(b), 1);
    // An order already in the list is refused, so the list never holds the same pointer twice
    // here.
    EXPECT_EQ(list.add(b), 0);
    list.add(newOrder(nullptr, "a"));
    EXPECT_EQ(ordersOf(list), "a,b");

    EXPECT_EQ(list.swap(0, 1), 1);
    // Equal indexes and an index equal to the count, here 2, are both refused without a change.
    EXPECT_EQ(list.swap(1, 1), 0);
    EXPECT_EQ(list.swap(0, 2), 0);
    EXPECT_EQ(ordersOf(list), "b,a");

    auto* again = newOrder("G", "b");
    // The new order takes the index of the one it replaces, and its group "G" plays no part in the
    // match.
    EXPECT_EQ(list.replace("b", again), 1);
    EXPECT_EQ(list.items[0], again);
    auto* stray = newOrder(nullptr, "c");
    EXPECT_EQ(list.replace("absent", stray), 0);
    delete stray;

    list.removeName("b");
    EXPECT_EQ(ordersOf(list), "a");
    list.removeName("absent");
    list.remove(list.items[0]);
    EXPECT_EQ(list.count(), 0);
}

TEST(OrderListEdits, CopyToReplacesTheOtherListWithSortedCopies)
{
    OrderList source;
    source.items.addElem(newOrder(nullptr, "zoom"), MULTIPLE);
    source.items.addElem(newOrder("W", "fire"), MULTIPLE);
    OrderList target;
    target.add(newOrder(nullptr, "old"));
    source.copyTo(&target);
    EXPECT_EQ(ordersOf(target), "W:fire,zoom");
    // Sorting moves fire from index 1 to index 0, so this compares the order with its own copy.
    // The group text must be separate too, since each order holds its own.
    EXPECT_NE(target.items[0], source.items[1]);
    EXPECT_NE(target.items[0]->group, source.items[1]->group);
}

TEST(OrderListSearch, SumsTheNamesThatBeginWithTheText)
{
    OrderList list;
    list.add(newOrder(nullptr, "fire"));
    list.add(newOrder(nullptr, "fireAll"));
    list.add(newOrder(nullptr, "land"));
    KArray<Root> found;
    EXPECT_EQ(list.findText("fire", nullptr, 0, 1, &found), 2);
    EXPECT_EQ(found.nbElem(), 2);
    // The match is anchored at the start of the name: "ire" lies inside "fire" and does not count.
    // The array for the results may be null when just the number is wanted.
    EXPECT_EQ(list.findText("ire", nullptr, 0, 1, nullptr), 0);
    EXPECT_EQ(list.findText("fire", nullptr, 0, 0, nullptr), 0);
}

TEST(OrderListRecord, LoadAppendsWithoutSorting)
{
    OrderList source;
    source.items.addElem(newOrder(nullptr, "b"), MULTIPLE);
    source.items.addElem(newOrder(nullptr, "a"), MULTIPLE);
    FileOf file(written([&](FILE* out) { source.save(out); }));

    OrderList list;
    list.add(newOrder(nullptr, "z"));
    ASSERT_EQ(list.load(file, 490), 1);
    // The record keeps the saved sequence and follows what the list already held; a sorted result
    // would be "a,b,z".
    EXPECT_EQ(ordersOf(list), "z,b,a");
}

TEST(OrderListRecord, FilesBeforeTheListsVersionHoldNone)
{
    FileOf file("1\n68\t0\t0\t1\t1\t1\nfire\n***\n***\n***\n");
    OrderList list;
    // The reader succeeds without consuming anything, so the next number read is still the 1 that
    // opens the text.
    EXPECT_EQ(list.load(file, 49), 1);
    EXPECT_EQ(list.count(), 0);
    int first = 0;
    EXPECT_EQ(loadNumbers(file, first), 1);
    EXPECT_EQ(first, 1);
}

TEST(OrderListRecord, ABrokenRecordAppendsNothing)
{
    const std::string one = "68\t0\t0\t1\t1\t1\nfire\n***\n***\n***\n";
    // Whole records before the break must be dropped as well: a count of 3 followed by two good
    // orders still leaves just "kept".
    for (const std::string& broken : {"3\n" + one + one, "99\n" + one, std::string("x\n"),
                                      std::string("1\n68\t0\t0\n")}) {
        GuiLogCapture log;
        OrderList list;
        list.add(newOrder(nullptr, "kept"));
        NamedFile file(broken);
        EXPECT_EQ(list.load(file, 490), 0) << broken;
        EXPECT_EQ(ordersOf(list), "kept");
        EXPECT_NE(log.text().find(file.path() + ":"), std::string::npos) << log.text();
    }
}

}  // namespace
