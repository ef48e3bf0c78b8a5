#include "core/Str.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kRing = 1024;

class StrPoolTest : public ::testing::Test {
protected:
    void SetUp() override { strFreeAll(); }
    void TearDown() override { strFreeAll(); }

    static void request(int times, int n = 1)
    {
        for (int i = 0; i < times; ++i)
            strGetNew(n);
    }
};

TEST_F(StrPoolTest, RingComesRoundAfter1024Requests)
{
    char* first = strGetNew(8);
    EXPECT_STREQ(first, "");
    std::strcpy(first, "first");
    std::set<char*> seen{first};
    for (int i = 1; i < kRing; ++i)
        seen.insert(strGetNew(8));
    EXPECT_EQ(seen.size(), static_cast<size_t>(kRing)) << "the first 1024 requests get distinct buffers";
    EXPECT_STREQ(first, "first") << "still valid after 1023 further requests";

    char* again = strGetNew(8);
    EXPECT_EQ(again, first) << "the 1025th request reuses the first buffer";
    EXPECT_STREQ(first, "") << "and the old text is gone";
}

TEST_F(StrPoolTest, SlotKeepsLargeEnoughBufferAndReplacesSmallOne)
{
    char* big = strGetNew(100);
    request(kRing - 1);
    EXPECT_EQ(strGetNew(10), big) << "capacity 100 serves a request of 10";
    request(kRing - 1);
    EXPECT_EQ(strGetNew(100), big) << "the slot keeps its capacity of 100";
    request(kRing - 1);
    char* bigger = strGetNew(200);
    EXPECT_NE(bigger, big) << "a request of 200 replaces the buffer";
    std::memset(bigger, 'x', 200);
    bigger[200] = 0;
    EXPECT_EQ(std::strlen(bigger), 200u);
}

TEST_F(StrPoolTest, LockKeepsSlotOutOfTheRing)
{
    struct Case {
        const char* what;
        int locks;
        int unlocks;
        bool heldAfterTwoRounds;
    };
    for (Case c : {Case{"no lock", 0, 0, false}, Case{"one lock", 1, 0, true}, Case{"two locks", 2, 0, true},
                   Case{"lock, unlock", 1, 1, false}, Case{"two locks, one unlock", 2, 1, false}}) {
        strFreeAll();
        char* kept = strGetNew(8);
        std::strcpy(kept, "kept");
        for (int i = 0; i < c.locks; ++i)
            strLock(kept);
        for (int i = 0; i < c.unlocks; ++i)
            strUnlock(kept);
        bool handedOut = false;
        for (int i = 0; i < 2 * kRing; ++i)
            handedOut |= strGetNew(8) == kept;
        EXPECT_EQ(!handedOut, c.heldAfterTwoRounds) << c.what;
        if (c.heldAfterTwoRounds) {
            EXPECT_STREQ(kept, "kept") << c.what;
        }
    }
}

TEST_F(StrPoolTest, LockOfForeignOrNullPointerDoesNothing)
{
    char local[8] = "local";
    strLock(local);
    strLock(nullptr);
    strUnlock(nullptr);
    char* first = strGetNew(4);
    request(kRing - 1);
    EXPECT_EQ(strGetNew(4), first);
}

TEST_F(StrPoolTest, AllSlotsLockedGivesHeapBufferAndLeavesHoldersAlone)
{
    std::vector<char*> locked;
    for (int i = 0; i < kRing; ++i) {
        char* buffer = strGetNew(8);
        std::snprintf(buffer, 9, "%d", i);
        strLock(buffer);
        locked.push_back(buffer);
    }
    testing::internal::CaptureStdout();
    char* extra = strGetNew(8);
    char* another = strGetNew(8);
    std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(printed, "strGetNew() too many strings locked!\nstrGetNew() too many strings locked!\n");
    for (char* buffer : {extra, another}) {
        ASSERT_NE(buffer, nullptr);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(std::count(locked.begin(), locked.end(), buffer), 0);
        std::strcpy(buffer, "12345678");
    }
    for (int i = 0; i < kRing; ++i)
        ASSERT_EQ(std::string(locked[static_cast<size_t>(i)]), std::to_string(i)) << "holder " << i;

    strUnlock(locked[5]);
    EXPECT_EQ(strGetNew(8), locked[5]) << "an unlocked slot serves the ring again";
}

TEST_F(StrPoolTest, FreeAllStartsTheRingAfresh)
{
    char* held = strGetNew(8);
    strLock(held);
    request(10);
    strFreeAll();
    char* first = strGetNew(8);
    request(kRing - 1);
    EXPECT_EQ(strGetNew(8), first) << "after strFreeAll no slot is locked and the ring starts again";
}

int releasesRun = 0;
void countRelease() { ++releasesRun; }

TEST_F(StrPoolTest, FreeGlobalStringsRunsRegisteredReleasesOnce)
{
    releasesRun = 0;
    onFreeGlobalStrings(countRelease);
    onFreeGlobalStrings(countRelease);
    onFreeGlobalStrings(nullptr);
    char* held = strGetNew(8);
    strLock(held);
    freeGlobalStrings();
    EXPECT_EQ(releasesRun, 1);
    char* first = strGetNew(8);
    request(kRing - 1);
    EXPECT_EQ(strGetNew(8), first) << "the pool was freed";
}

TEST_F(StrPoolTest, CopiesAndTheirOwners)
{
    char* heap = strAlloc("heap");
    ASSERT_NE(heap, nullptr);
    EXPECT_STREQ(heap, "heap");
    std::free(heap);
    EXPECT_EQ(strAlloc(nullptr), nullptr);

    char* block = strAllocN(16);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "");
    std::free(block);
    EXPECT_EQ(strAllocN(0), nullptr);

    EXPECT_EQ(strGetCopy(nullptr), nullptr);
    EXPECT_EQ(strGetDup(nullptr), nullptr);
    EXPECT_EQ(strGetNCopy(nullptr, 3), nullptr);
    EXPECT_STREQ(strGetNCopy("abcdef", 3), "abc");
    EXPECT_STREQ(strGetNCopy("ab", 5), "ab");
    EXPECT_STREQ(strGetNCopy("ab", -1), "");

    const char* text = "text";
    char* copy = strGetCopy(text);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, text);
}

// A buffer of n+1 bytes holding at most the first n characters of the text.
TEST_F(StrPoolTest, NewCopyHoldsTheTextCutToItsSize)
{
    struct Case {
        const char* text;
        int n;
        const char* copy;
    };
    const Case cases[] = {
        {"abcdef", 3, "abc"}, {"ab", 5, "ab"}, {"ab", 2, "ab"}, {"ab", 0, ""}, {"ab", -2, ""}, {nullptr, 4, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.n);
        EXPECT_STREQ(strGetNewCopy(test.text, test.n), test.copy);
    }
    // The buffer has room for n characters whatever the copy's length.
    char* roomy = strGetNewCopy("ab", 40);
    std::memset(roomy, 'x', 40);
    roomy[40] = 0;
    EXPECT_EQ(std::strlen(roomy), 40u);
}

TEST_F(StrPoolTest, EmptyFillIsNotAPoolBuffer)
{
    char* empty = strFill(0, 'x');
    EXPECT_STREQ(empty, "");
    std::set<char*> ring;
    for (int i = 0; i < kRing; ++i)
        ring.insert(strGetNew(0));
    EXPECT_EQ(ring.count(empty), 0u);
    EXPECT_STREQ(strFill(-3, 'x'), "");
}

TEST_F(StrPoolTest, NegativeRequestCountsAsEmpty)
{
    char* buffer = strGetNew(-5);
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, "");
}

} // namespace
