/*
 * Checks the fixed byte layout of a command block by writing through the setters and reading the
 * raw bytes back at known offsets. One test sets each field alone in a new block and counts the
 * non-zero bytes, so that a stray write shows up. The other gives texts that are too long and
 * looks at where they are cut and at the field that follows. The behaviour view is then held to
 * the same layout through its own setters.
 */
#include "launch/EntCommandBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// The bytes a block holds at an offset.
template <typename T>
T at(const EntCommandBlock& block, size_t offset)
{
    // Copied rather than cast, since an offset into a byte array need not suit the alignment of T.
    T value;
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

size_t nonZeroBytes(const EntCommandBlock& block)
{
    size_t count = 0;
    for (size_t i = 0; i < EntCommandBlock::kSize; ++i)
        count += block.data()[i] != 0;
    return count;
}

TEST(EntCommandBlockTest, EachFieldIsWrittenAtItsOffsetAndNowhereElse)
{
    struct Case {
        const char* field;
        std::function<void(EntCommandBlock&)> set;
        std::function<bool(const EntCommandBlock&)> holds;
        // Counts the non-zero bytes of the value, not the width of the field: -1.5f is BFC00000 in
        // hex, so 2, and 2.0f is 40000000, so 1.
        size_t bytes;
    };
    const Case cases[] = {
        {"word", [](EntCommandBlock& b) { b.setWord(0x01020304); },
         [](const EntCommandBlock& b) { return at<int32_t>(b, 0) == 0x01020304; }, 4},
        {"code", [](EntCommandBlock& b) { b.setCode(-2); }, [](const EntCommandBlock& b) { return at<int32_t>(b, 4) == -2; }, 4},
        {"name", [](EntCommandBlock& b) { b.setName("Tank"); },
         [](const EntCommandBlock& b) { return std::strcmp(reinterpret_cast<const char*>(b.data() + 8), "Tank") == 0; }, 4},
        {"text", [](EntCommandBlock& b) { b.setText("go"); },
         [](const EntCommandBlock& b) { return std::strcmp(reinterpret_cast<const char*>(b.data() + 88), "go") == 0; }, 2},
        {"value", [](EntCommandBlock& b) { b.setValue(0x7F7F7F7F); },
         [](const EntCommandBlock& b) { return at<int32_t>(b, 216) == 0x7F7F7F7F; }, 4},
        {"first", [](EntCommandBlock& b) { b.setFirst(-1.5f); }, [](const EntCommandBlock& b) { return at<float>(b, 228) == -1.5f; }, 2},
        {"second", [](EntCommandBlock& b) { b.setSecond(2.0f); }, [](const EntCommandBlock& b) { return at<float>(b, 232) == 2.0f; }, 1},
    };
    for (const Case& c : cases) {
        EntCommandBlock block;
        EXPECT_EQ(nonZeroBytes(block), 0u) << "a new block is zero";
        c.set(block);
        EXPECT_TRUE(c.holds(block)) << c.field;
        EXPECT_EQ(nonZeroBytes(block), c.bytes) << c.field;
        const EntCommandBlock copy = EntCommandBlock::of(block.data());
        EXPECT_EQ(std::memcmp(copy.data(), block.data(), EntCommandBlock::kSize), 0) << c.field;
    }
}

TEST(EntCommandBlockTest, TextsAreCutToTheirFieldWithATerminator)
{
    const std::string longName(200, 'n');
    EntCommandBlock block;
    block.setText(longName.c_str());
    block.setName(longName.c_str());
    // The name starts at 8 and the text at 88, which leaves 80 bytes: 79 characters and the
    // terminator. The text has 128 bytes up to the value at 216, so 127 characters fit.
    EXPECT_EQ(block.name(), std::string(79, 'n'));
    EXPECT_EQ(block.data()[8 + 79], 0);
    EXPECT_EQ(block.text(), std::string(127, 'n'));
    EXPECT_EQ(block.data()[88 + 127], 0);
    EXPECT_EQ(at<int32_t>(block, 216), 0) << "the text stops before the value";
    block.setName("Jeep");
    EXPECT_EQ(block.name(), "Jeep");
    // Jeep takes bytes 8 to 11 and its terminator byte 12, so byte 13 would still hold an n if the
    // rest were not cleared.
    EXPECT_EQ(block.data()[8 + 5], 0) << "a shorter name leaves nothing of the longer one";
    block.setName(nullptr);
    EXPECT_EQ(block.name(), "");

    // The behaviour view names the same bytes; its behaviour name is cut as a name is.
    BhvCommandBlock behaviour;
    behaviour.setEntityId(42);
    behaviour.setType(15);
    behaviour.setEntityName("Scout");
    behaviour.setBehaviourName(longName.c_str());
    EXPECT_EQ(at<int32_t>(behaviour, 0), 42);
    EXPECT_EQ(behaviour.code(), 15);
    EXPECT_EQ(behaviour.name(), "Scout");
    // The behaviour name sits in the text field, which could take 127 characters, yet it stops at
    // 79.
    EXPECT_EQ(behaviour.text(), std::string(79, 'n'));
    EXPECT_EQ(BhvCommandBlock::of(behaviour.data()).behaviourName(), std::string(79, 'n'));
}

} // namespace
