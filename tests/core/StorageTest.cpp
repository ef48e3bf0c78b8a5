#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/Storage.h"

namespace {

TEST(StorageTest, ClearFreesTheOwnedTextAndDataBuffersAndEmptiesTheList)
{
    char borrowed[] = "kept";
    Storage storage;
    storage.add(StorageItem::kText, strdup("owned text"), true);
    storage.add(StorageItem::kData, std::malloc(64), true);
    storage.add(StorageItem::kText, borrowed, false);
    storage.add(1, borrowed, true);  // only texts and data own a buffer
    ASSERT_EQ(storage.count(), 4);
    EXPECT_EQ(storage[0]->owned, 1);
    storage.clear();
    EXPECT_EQ(storage.count(), 0);
    EXPECT_STREQ(borrowed, "kept");
    storage.add(StorageItem::kData, std::malloc(8), true);  // the destructor clears it
}

} // namespace
