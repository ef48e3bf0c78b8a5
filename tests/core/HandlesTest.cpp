#include "core/Handles.h"

#include <gtest/gtest.h>

namespace {

TEST(Handles, AReleasedPlaceIsTakenAgainAndNeverShared)
{
    int objects[3] = {};
    EXPECT_EQ(makeHandle(nullptr), 0u);
    const std::uint32_t first = makeHandle(&objects[0]);
    const std::uint32_t second = makeHandle(&objects[1]);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(handleTarget(first), &objects[0]);

    releaseHandle(first);
    releaseHandle(first);
    releaseHandle(0);
    EXPECT_EQ(handleTarget(first), nullptr);
    const std::uint32_t again = makeHandle(&objects[2]);
    const std::uint32_t fresh = makeHandle(&objects[0]);
    EXPECT_EQ(again, first) << "the free place is taken first";
    EXPECT_NE(fresh, again) << "a place released twice is handed out once";
    EXPECT_EQ(handleTarget(again), &objects[2]);
    EXPECT_EQ(handleTarget(second), &objects[1]);
    EXPECT_EQ(handleTarget(0xFFFFFFu), nullptr);
    for (std::uint32_t handle : {second, again, fresh})
        releaseHandle(handle);
}

} // namespace
