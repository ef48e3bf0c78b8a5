/*
 * Checks pointer arrays in three kinds that differ in what they do to an item they drop: KArray
 * leaves it alone, DArray deletes it and FArray frees it. Tracked adds up destructions in one
 * static counter, so the fixture sets it to zero before each test, and a test reads it after the
 * array's block has closed when the array's destructor is to count too. Other checks compare item
 * addresses, or the values behind them, with plain storage.
 */
#include "core/Array.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// Counts its destructions, so that a test sees every delete exactly once.
struct Tracked {
    // One counter for all objects, local ones included, so a test must read it before its own
    // local items go out of scope.
    static inline int destroyed = 0;
    int value;
    explicit Tracked(int v = 0) : value(v) {}
    ~Tracked() { ++destroyed; }
};

class TrackedTest : public ::testing::Test {
protected:
    void SetUp() override { Tracked::destroyed = 0; }
};

template <class A>
std::vector<int> values(const A& a)
{
    std::vector<int> out;
    for (auto* item : a)
        out.push_back(item->value);
    return out;
}

int byValue(Tracked* a, Tracked* b) { return a->value - b->value; }

TEST(ArrayTest, NewArrayIsEmptyWithDefaults)
{
    KArray<int> a("test");
    EXPECT_EQ(a.nbElem(), 0);
    EXPECT_EQ(a.capacity(), 20);
    EXPECT_EQ(a.growth(), 100);
    EXPECT_EQ(a.maximum(), 999999999);
    EXPECT_EQ(a.changeCount(), 0);
    EXPECT_FALSE(a.hasBlock());
    int x = 0;
    EXPECT_EQ(a.hasElem(&x), 0);
    a.delElem(0, -1);
    EXPECT_EQ(a.extract(0), nullptr);
    EXPECT_EQ(a.sort([](int*, int*) { return 0; }, 0), 0);
    EXPECT_EQ(a.changeCount(), 0);
    // A null item is refused whatever the flag, and no block is allocated for it.
    EXPECT_EQ(a.addElem(nullptr, MULTIPLE), 0);
    EXPECT_FALSE(a.hasBlock());
}

TEST(ArrayTest, GrowsByFixedStepAndKeepsOrder)
{
    std::vector<int> storage(221);
    KArray<int> a;
    struct Step { int adds; int capacity; };
    int added = 0;
    // The adds are running totals. The first 20 fit the starting capacity, the 21st adds one step
    // of 100 to make 120, the 120th still fits and the 121st makes 220.
    for (Step step : {Step{20, 20}, Step{21, 120}, Step{120, 120}, Step{121, 220}}) {
        while (added < step.adds)
            ASSERT_EQ(a.addElem(&storage[added++], UNIQ), 1);
        EXPECT_EQ(a.capacity(), step.capacity) << "after " << step.adds << " adds";
    }
    for (int i = 0; i < a.nbElem(); ++i)
        ASSERT_EQ(a[i], &storage[i]);
    EXPECT_EQ(a.changeCount(), 121);
}

TEST(ArrayTest, DuplicateFlag)
{
    int x = 0;
    KArray<int> uniq;
    EXPECT_EQ(uniq.addElem(&x, UNIQ), 1);
    EXPECT_EQ(uniq.addElem(&x, UNIQ), 0);
    EXPECT_EQ(uniq.nbElem(), 1);
    EXPECT_EQ(uniq.changeCount(), 1);

    KArray<int> multiple;
    multiple.addElem(&x, MULTIPLE);
    multiple.addElem(&x, MULTIPLE);
    EXPECT_EQ(multiple.countElem(&x), 2);
}

TEST(ArrayTest, ResetRestoresDefaultsAfterInit)
{
    KArray<int> a;
    a.init("big", 500, 1000);
    EXPECT_EQ(a.capacity(), 500);
    int x = 0;
    a.addElem(&x, UNIQ);
    a.reset(-1);
    EXPECT_EQ(a.capacity(), 20);
    EXPECT_EQ(a.growth(), 100);
    EXPECT_FALSE(a.hasBlock());
}

TEST(ArrayTest, AGrowthOfZeroOrLessTakesTheDefaultStep)
{
    for (int growth : {0, -1, -100, INT_MIN}) {
        SCOPED_TRACE(growth);
        int storage[3] = {};
        KArray<int> a;
        a.init("step", 1, growth);
        EXPECT_EQ(a.growth(), 100);
        for (int& item : storage)
            ASSERT_EQ(a.addElem(&item, UNIQ), 1);
        // The second item does not fit the capacity of 1, and one default step gives 1 + 100 =
        // 101, enough for the third.
        EXPECT_EQ(a.capacity(), 101);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(a[i], &storage[i]);
    }
}

TEST_F(TrackedTest, DelElemReleasesByMode)
{
    auto* kept = new Tracked;
    {
        KArray<Tracked> keep;
        keep.addElem(kept, UNIQ);
        // With -1 the array's kind decides: this KArray must leave the item, the DArray further
        // down must delete it.
        keep.delElem(0, -1);
        EXPECT_EQ(keep.nbElem(), 0);
    }
    EXPECT_EQ(Tracked::destroyed, 0);
    delete kept;

    Tracked::destroyed = 0;
    DArray<Tracked> owning;
    owning.addElem(new Tracked, UNIQ);
    owning.delElem(0, -1);
    EXPECT_EQ(Tracked::destroyed, 1);

    FArray<char> freeing;
    freeing.addElem(static_cast<char*>(std::malloc(16)), UNIQ);
    freeing.delElem(0, -1); // LeakSanitizer reports the block if it is not freed
    EXPECT_EQ(freeing.nbElem(), 0);
}

TEST_F(TrackedTest, CleanWithKeepLeavesItemsAndCapacity)
{
    Tracked a, b;
    {
        DArray<Tracked> d;
        d.addElem(&a, UNIQ);
        d.addElem(&b, UNIQ);
        // The items are local objects that must not be deleted, so the keeping mode overrides the
        // DArray's own, and its destructor then finds nothing to release.
        d.clean(MKEEP);
        EXPECT_EQ(d.nbElem(), 0);
        EXPECT_EQ(d.changeCount(), 2);
        EXPECT_EQ(d.capacity(), 20);
        EXPECT_TRUE(d.hasBlock());
    }
    EXPECT_EQ(Tracked::destroyed, 0);
}

TEST_F(TrackedTest, AddArrayHandsItemsOverOnce)
{
    {
        DArray<Tracked> from, to;
        from.addElem(new Tracked(1), UNIQ);
        from.addElem(new Tracked(2), UNIQ);
        // Both arrays now hold the same two pointers. The source must switch to MKEEP, or each
        // item would be deleted twice when the arrays go.
        to.addArray(from, UNIQ);
        EXPECT_EQ(from.mode(), MKEEP);
        EXPECT_EQ(from.nbElem(), 2);
        EXPECT_EQ(values(to), (std::vector<int>{1, 2}));
        to.addArray(to, MULTIPLE);
        EXPECT_EQ(to.nbElem(), 2);
    }
    EXPECT_EQ(Tracked::destroyed, 2);
}

TEST_F(TrackedTest, PointerInTwoSlotsIsReleasedOnce)
{
    struct Case { const char* name; void (*drop)(DArray<Tracked>&, Tracked*); };
    const Case cases[] = {
        {"clean", [](DArray<Tracked>& a, Tracked*) { a.clean(-1); }},
        {"delItem", [](DArray<Tracked>& a, Tracked* p) { a.delItem(p, -1, 0); }},
        {"destruction", [](DArray<Tracked>&, Tracked*) {}},
    };
    // Short and long arrays: the pointer held twice, the others between its slots.
    for (const Case& c : cases)
        for (int others : {1, 14, 15, 16, 40}) {
            Tracked::destroyed = 0;
            {
                DArray<Tracked> a;
                auto* p = new Tracked;
                a.addElem(p, MULTIPLE);
                for (int i = 0; i < others; ++i)
                    a.addElem(new Tracked, MULTIPLE);
                a.addElem(p, MULTIPLE);
                c.drop(a, p);
            }
            // With 14 others the array had 16 slots but 15 distinct items, so 15 destructions are
            // due; a sixteenth would be a double delete.
            EXPECT_EQ(Tracked::destroyed, others + 1) << c.name << " " << others;
        }
}

TEST_F(TrackedTest, RemovingOneOfTwoSlotsKeepsTheItemAlive)
{
    DArray<Tracked> a;
    auto* p = new Tracked(7);
    a.addElem(p, MULTIPLE);
    a.addElem(p, MULTIPLE);
    a.delElem(0, -1);
    // The second slot still points at the item, so deleting it now would leave that slot dangling.
    EXPECT_EQ(Tracked::destroyed, 0);
    EXPECT_EQ(a.delItem(p, -1, 1), 0);
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST(ArrayTest, DelItemScansFromTheTop)
{
    int items[6] = {};
    int* p = &items[5];
    struct Case { int single; int result; int left; };
    // The pointer sits at 1 and 4. With single 0 both go and the result is 1, the index removed
    // last; with single 1 the scan stops after 4 and four members stay.
    for (Case c : {Case{0, 1, 3}, Case{1, 4, 4}}) {
        KArray<int> a;
        for (int i = 0; i < 5; ++i)
            a.addElem(i == 1 || i == 4 ? p : &items[i], MULTIPLE);
        EXPECT_EQ(a.delItem(p, -1, c.single), c.result);
        EXPECT_EQ(a.nbElem(), c.left);
    }
    KArray<int> a;
    a.addElem(&items[0], UNIQ);
    int before = a.changeCount();
    // An item that is not found also gives 0, so the result alone does not tell it from a hit at
    // index 0. The call still counts as a change, while one with a null item does not.
    EXPECT_EQ(a.delItem(p, -1, 0), 0);
    EXPECT_EQ(a.changeCount(), before + 1);
    EXPECT_EQ(a.delItem(nullptr, -1, 0), 0);
    EXPECT_EQ(a.changeCount(), before + 1);
}

TEST_F(TrackedTest, InsertPositions)
{
    Tracked t[4] = {Tracked(0), Tracked(1), Tracked(2), Tracked(3)};
    KArray<Tracked> a;
    EXPECT_EQ(a.insElem(0, &t[1], UNIQ), 1); // empty: appends
    EXPECT_EQ(a.insElem(1, &t[3], UNIQ), 1); // at count: appends
    EXPECT_EQ(a.insElem(0, &t[0], UNIQ), 1); // at 0: first
    EXPECT_EQ(a.insAfter(&t[1], &t[2], UNIQ), 1);
    EXPECT_EQ(values(a), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(a.insElem(2, &t[0], UNIQ), 0);

    Tracked stranger(9), last(10);
    a.insAfter(&stranger, &last, UNIQ);
    EXPECT_EQ(a[a.nbElem() - 1], &last);
}

// Exposes the maximum, which no caller of the workstation lowers.
template <class A>
struct Bounded : A {
    // The base is a template parameter, so without this-> the compiler would not look for limitTo
    // there.
    explicit Bounded(int maximum) { this->limitTo(maximum); }
};

TEST_F(TrackedTest, AtTheMaximum)
{
    Bounded<DArray<Tracked>> a(3);
    for (int i = 0; i < 3; ++i)
        a.addElem(new Tracked(i), UNIQ);
    auto* extra = new Tracked(99);
    // The refused item is not released; it still belongs to the caller, who offers it again below.
    EXPECT_EQ(a.addElem(extra, UNIQ), 0);
    EXPECT_EQ(a.capacity(), 3);
    // Inserting into a full array is allowed: 99 goes first, 0 and 1 move up and 2 falls off the
    // end, so the DArray deletes it.
    EXPECT_EQ(a.insElem(0, extra, UNIQ), 1);
    EXPECT_EQ(values(a), (std::vector<int>{99, 0, 1}));
    EXPECT_EQ(Tracked::destroyed, 1) << "the item dropped off the end is released";
}

TEST(ArrayTest, ReservingMakesRoomInOneBlockAndKeepsTheMembers)
{
    int storage[250] = {};
    // Thirty members have already grown the block from 20 to 120, so a reserve of 10 leaves it at
    // that, and a reserve of 500 is cut to the maximum of 240.
    const struct {
        const char* what;
        int before;   // members added first
        int reserved;
        int capacity;  // after the reserve
    } cases[] = {
        {"without a block yet", 0, 200, 200},
        {"with members", 30, 200, 200},
        {"less than it has", 30, 10, 120},
        {"beyond the maximum", 30, 500, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bounded<KArray<int>> a(240);
        for (int i = 0; i < c.before; ++i)
            ASSERT_EQ(a.addElem(&storage[i], UNIQ), 1);
        const int changes = a.changeCount();
        ASSERT_EQ(a.reserve(c.reserved), 1);
        EXPECT_EQ(a.capacity(), c.capacity);
        EXPECT_EQ(a.nbElem(), c.before);
        EXPECT_EQ(a.changeCount(), changes);
        for (int i = c.before; i < 240; ++i)
            ASSERT_EQ(a.addElem(&storage[i], UNIQ), 1);
        EXPECT_EQ(a.addElem(&storage[240], UNIQ), 0);
        for (int i = 0; i < 240; ++i)
            ASSERT_EQ(a[i], &storage[i]);
    }
}

TEST_F(TrackedTest, SortIsStable)
{
    Tracked t[5] = {Tracked(3), Tracked(1), Tracked(2), Tracked(1), Tracked(0)};
    KArray<Tracked> a;
    for (auto& x : t)
        a.addElem(&x, UNIQ);
    EXPECT_GT(a.sort(byValue, 0), 0);
    EXPECT_EQ(values(a), (std::vector<int>{0, 1, 1, 2, 3}));
    EXPECT_EQ(a[1], &t[1]);
    EXPECT_EQ(a[2], &t[3]);
    EXPECT_EQ(a.sort(byValue, 2), 0);
    a.sort(byValue, 1);
    EXPECT_EQ(values(a), (std::vector<int>{3, 2, 1, 1, 0}));
    EXPECT_EQ(a.sort(nullptr, 0), -1);
}

// Sorting by exchanges of neighbours, as the array's sort counts them.
int neighbourExchanges(std::vector<Tracked*>& items, int direction)
{
    int exchanges = 0;
    for (size_t end = items.size(); end > 1; --end)
        for (size_t i = 0; i + 1 < end; ++i) {
            int r = byValue(items[i], items[i + 1]);
            // Equal items are never exchanged, which keeps their order. From 3, 1, 2 in direction
            // 0 the 3 passes 1 and then 2, which makes 2 exchanges.
            if ((direction == 0 && r > 0) || (direction == 1 && r < 0)) {
                std::swap(items[i], items[i + 1]);
                ++exchanges;
            }
        }
    return exchanges;
}

TEST_F(TrackedTest, SortGivesTheOrderAndExchangeCountOfNeighbourExchanges)
{
    std::mt19937 random(7);
    for (int size : {0, 1, 2, 3, 8, 33, 129, 130, 200}) {
        std::vector<Tracked> storage;
        storage.reserve(static_cast<size_t>(size));
        // Values run from 0 to size / 3, at most 67 different ones for 200 items, so from two
        // items up some must be equal and stability is put to the test.
        for (int i = 0; i < size; ++i)
            storage.emplace_back(std::uniform_int_distribution<int>(0, size / 3)(random));
        for (int direction : {0, 1}) {
            KArray<Tracked> a;
            std::vector<Tracked*> expected;
            for (Tracked& x : storage) {
                a.addElem(&x, MULTIPLE);
                expected.push_back(&x);
            }
            int exchanges = neighbourExchanges(expected, direction);
            EXPECT_EQ(a.sort(byValue, direction), exchanges) << size << " " << direction;
            EXPECT_EQ(std::vector<Tracked*>(a.begin(), a.end()), expected) << size << " " << direction;
        }
    }
}

TEST_F(TrackedTest, RemovingAnItemStillClosesEveryNullSlot)
{
    Tracked t[4] = {Tracked(0), Tracked(1), Tracked(2), Tracked(3)};
    KArray<Tracked> a;
    for (auto& x : t)
        a.addElem(&x, MULTIPLE);
    // Leaves a hole at 1. Removing slot 3 must close that hole as well, which leaves 0 and 2.
    a.setElem(1, nullptr, -1);
    a.delElem(3, -1);
    EXPECT_EQ(values(a), (std::vector<int>{0, 2}));
    a.addElem(&t[3], MULTIPLE);
    a.setElem(0, nullptr, -1);
    a.delItem(&t[3], -1, 1);
    EXPECT_EQ(values(a), (std::vector<int>{2}));
}

TEST_F(TrackedTest, ExtractSwapSetElem)
{
    Tracked t[3] = {Tracked(0), Tracked(1), Tracked(2)};
    KArray<Tracked> a;
    for (auto& x : t)
        a.addElem(&x, UNIQ);
    EXPECT_EQ(a.swap(1, 1), 0);
    EXPECT_EQ(a.swap(0, 3), 0);
    Tracked other(5);
    // Index 5 lies outside the three members, so nothing is stored and the item comes back to the
    // caller.
    EXPECT_EQ(a.setElem(5, &other, MKEEP), &other);
    EXPECT_EQ(values(a), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a.extract(1), &t[1]);
    EXPECT_EQ(values(a), (std::vector<int>{0, 2}));
    EXPECT_EQ(a.extract(1), &t[2]);
    EXPECT_EQ(values(a), (std::vector<int>{0}));
}

TEST_F(TrackedTest, SetElemWithTheSameItemKeepsIt)
{
    DArray<Tracked> a;
    auto* p = new Tracked;
    a.addElem(p, UNIQ);
    // Old and new item are the same, so deleting the old one would leave the slot pointing at
    // freed memory.
    a.setElem(0, p, MDELETE);
    EXPECT_EQ(Tracked::destroyed, 0);
    a.setElem(0, new Tracked, MDELETE);
    EXPECT_EQ(Tracked::destroyed, 1);
}

TEST_F(TrackedTest, MoveHandsTheBlockOver)
{
    DArray<Tracked> a;
    a.addElem(new Tracked, UNIQ);
    DArray<Tracked> b;
    b.addElem(new Tracked, UNIQ);
    // The item b held is deleted, while that of a changes owner and lives on, which makes one
    // destruction. The moved-from array must be empty, or both destructors would release the same
    // item.
    b = std::move(a);
    EXPECT_EQ(Tracked::destroyed, 1);
    EXPECT_EQ(b.nbElem(), 1);
    EXPECT_EQ(a.nbElem(), 0);
    static_assert(!std::is_copy_constructible_v<Array<int>>);
    static_assert(!std::is_copy_assignable_v<Array<int>>);
}

} // namespace
