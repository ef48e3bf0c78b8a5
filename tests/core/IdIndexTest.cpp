#include "core/IdIndex.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "CaseName.h"

namespace {

struct Player {
    int id;
};

struct IdPattern {
    const char* name;
    int count;
    std::function<int(int)> idAt;
    int absentId;
};

// Neighbouring ids, strides that fall on one slot of the first blocks (17 slots, then primes
// above powers of two), negative ids and the extremes.
const IdPattern kPatterns[] = {
    {"from one", 10000, [](int i) { return i + 1; }, 0},
    {"stride of the first block", 200, [](int i) { return i * 17; }, 18},
    {"stride of 1024", 3000, [](int i) { return i * 1024; }, 1023},
    {"negative", 500, [](int i) { return -i - 1; }, 1},
    {"extremes", 4, [](int i) { return std::vector<int>{INT_MIN, INT_MAX, 0, -1}[static_cast<size_t>(i)]; }, 1},
};

class IdIndexPatternTest : public ::testing::TestWithParam<IdPattern> {};

TEST_P(IdIndexPatternTest, EveryIdFindsItsObjectAndOnlyIt)
{
    const IdPattern& pattern = GetParam();
    std::vector<Player> players;
    for (int i = 0; i < pattern.count; ++i)
        players.push_back({pattern.idAt(i)});
    IdIndex<Player> index;
    EXPECT_EQ(index.find(pattern.absentId), nullptr);
    for (Player& player : players)
        index.insert(player.id, &player);
    ASSERT_EQ(index.size(), players.size());
    for (const Player& player : players)
        ASSERT_EQ(index.find(player.id), &player) << player.id;
    EXPECT_EQ(index.find(pattern.absentId), nullptr);

    // Emptied, the index holds nothing and fills again from the other end.
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    for (const Player& player : players)
        ASSERT_EQ(index.find(player.id), nullptr);
    for (auto player = players.rbegin(); player != players.rend(); ++player)
        index.insert(player->id, &*player);
    for (const Player& player : players)
        ASSERT_EQ(index.find(player.id), &player);
}

INSTANTIATE_TEST_SUITE_P(Ids, IdIndexPatternTest, ::testing::ValuesIn(kPatterns), CaseName{});

TEST(IdIndexTest, TheFirstObjectOfAnIdStaysAndANullObjectIsNotHeld)
{
    Player first{7}, second{7};
    IdIndex<Player> index;
    index.insert(7, nullptr);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(7), nullptr);
    index.insert(7, &first);
    index.insert(7, &second);
    EXPECT_EQ(index.size(), 1u);
    EXPECT_EQ(index.find(7), &first);
}

TEST(IdIndexTest, ReservedRoomKeepsWhatWasHeld)
{
    std::vector<Player> players{{3}, {20}, {37}};
    IdIndex<Player> index;
    for (Player& player : players)
        index.insert(player.id, &player);
    index.reserve(5000);
    for (const Player& player : players)
        EXPECT_EQ(index.find(player.id), &player);
    EXPECT_EQ(index.size(), players.size());
}

}  // namespace
