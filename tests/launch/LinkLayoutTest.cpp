/*
 * Holds the byte layout of the runtime link's shared blocks to literal numbers, so that a moved or
 * resized field fails a test. It goes on to check how the segment keys come from environment
 * variables and how LinkBytes treats texts and offsets at the edge of its bytes. Blocks are plain
 * vectors here, so no shared segment is opened. The one state that outlives a test is the process
 * environment, which KeyVariables empties first and puts back at the end.
 */
#include "launch/LinkLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "launch/LinkBytes.h"
#include "launch/SharedMem.h"

namespace {

// One row of the layout table: the offset and width the program's constants give, then the numbers
// they must equal. Rows named "size" give a whole block's length as their offset and have width 0.
struct Field {
    const char* block;
    const char* field;
    size_t offset;
    size_t width;
    size_t expectedOffset;
    size_t expectedWidth;
};

TEST(LinkLayoutTest, FieldsSitAtTheirOffsets)
{
    // The expected numbers can be checked by adding up neighbours. In "interface" the code takes 4
    // bytes, so the texts of 80 start at 4, 84 and 164 and the block ends at 244. Not every block
    // is packed: event data ends at 120 + 264 = 384, while the event's size is 392.
    const Field fields[] = {
        {"rtc", "state", rtc::kState, 4, 0, 4},
        {"rtc", "logger mode", rtc::kLoggerMode, 4, 4, 4},
        {"rtc", "replay record", rtc::kReplayRecord, 4, 8, 4},
        {"rtc", "replay seek time", rtc::kReplaySeekTime, 4, 12, 4},
        {"rtc", "replay seek state", rtc::kReplaySeekState, 4, 16, 4},
        {"rtc", "batch", rtc::kBatch, 4, 20, 4},
        {"rtc", "loaded", rtc::kLoaded, 4, 24, 4},
        {"rtc", "present", rtc::kPresent, 4, 28, 4},
        {"rtc", "scenario", rtc::kScenario, rtc::kScenarioSize, 48, 80},
        {"rtc", "time jump", rtc::kTimeJump, 4, 128, 4},
        {"rtc", "start time", rtc::kStartTime.offset, sizeof(int32_t), 32, 4},
        {"rtc", "rate", rtc::kRate.offset, sizeof(int32_t), 132, 4},
        {"rtc", "simulation time", rtc::kSimTime, 4, 140, 4},
        {"rtc", "speed", rtc::kSpeed, 4, 144, 4},
        {"rtc", "maximum speed", rtc::kMaxSpeed, 4, 148, 4},
        {"rtc", "stop all", rtc::kStopAll, 4, 152, 4},
        {"rtc", "size", rtc::kSize, 0, 156, 0},
        {"upd", "sim events", upd::kSimEvents, kEventHead.size, 0, 16},
        {"upd", "gui events", upd::kGuiEvents, kEventHead.size, 16, 16},
        {"upd", "graphics", upd::kGraphics, kGraphicsHead.size, 32, 12},
        {"upd", "monitor", upd::kMonitor, kMonitorHead.size, 48844, 16},
        {"upd", "sim interface", upd::kSimInterface, kInterfaceHead.size, 120860, 16},
        {"upd", "gui interface", upd::kGuiInterface, kInterfaceHead.size, 145276, 16},
        {"upd", "moving entities", upd::kMovingEntities, 4, 169692, 4},
        {"upd", "pool size", upd::kPoolSize, 4, 169696, 4},
        {"upd", "pool use", upd::kPoolUse, 4, 169700, 4},
        {"upd", "follow", upd::kFollow, 4, 169704, 4},
        {"upd", "selection flag", upd::kSelectionFlag, 4, 169708, 4},
        {"upd", "selection kind", upd::kSelectionKind, 4, 169712, 4},
        {"upd", "selection name", upd::kSelectionName, upd::kSelectionSize, 169716, 80},
        {"upd", "selection detail", upd::kSelectionDetail, upd::kSelectionSize, 169796, 80},
        {"upd", "size", upd::kSize, 0, 169876, 0},
        {"event", "name", evt::kName, evt::kNameSize, 0, 32},
        {"event", "text", evt::kText, evt::kTextSize, 32, 80},
        {"event", "code", evt::kCode, 4, 112, 4},
        {"event", "argument", evt::kArgument, 4, 116, 4},
        {"event", "data", evt::kData, evt::kDataSize, 120, 264},
        {"event", "size", evt::kSize, 0, 392, 0},
        {"interface", "code", ifc::kCode, 4, 0, 4},
        {"interface", "first", ifc::kFirst, ifc::kTextSize, 4, 80},
        {"interface", "second", ifc::kSecond, ifc::kTextSize, 84, 80},
        {"interface", "third", ifc::kThird, ifc::kTextSize, 164, 80},
        {"interface", "size", ifc::kSize, 0, 244, 0},
        {"monitor", "code", mon::kCode, 4, 704, 4},
        {"monitor", "kind", mon::kKind, 4, 708, 4},
        {"monitor", "node type", mon::kNodeType, 4, 712, 4},
        {"monitor", "size", mon::kSize, 0, 720, 0},
        {"entity", "free", ent::kFree, 2, 34, 2},
        {"entity", "size", ent::kSize, 0, 102, 0},
    };
    // A float would also take 4 bytes and pass the row above, so the type is checked on its own.
    static_assert(std::is_same_v<decltype(rtc::kRate), const TypedField<int32_t>>, "the rate is whole Hz");
    for (const Field& f : fields) {
        EXPECT_EQ(f.offset, f.expectedOffset) << f.block << " " << f.field;
        EXPECT_EQ(f.width, f.expectedWidth) << f.block << " " << f.field;
    }
}

// Sets or unsets the four key variables for the time of a test.
class KeyVariables {
public:
    // Starts the test with all four variables unset, so the built-in keys apply whatever the
    // caller's environment holds.
    KeyVariables()
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied before unsetenv, since the pointer from getenv may not stay
            // valid after it. An unset variable is kept as nullopt, apart from one set to an empty
            // text.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~KeyVariables()
    {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

    static constexpr const char* kNames[] = {"BRX_RTC_SHMKEY", "BRX_UPD_SHMKEY", "BRX_IFC_SHMKEY", "BRX_ENT_SHMKEY"};

private:
    // Runs parallel to kNames: entry i belongs to name i.
    std::vector<std::optional<std::string>> saved_;
};

TEST(LinkLayoutTest, KeysComeFromTheVariablesInBase16)
{
    KeyVariables variables;
    // With no variable set, each key is its built-in one; the "gui" event pool lies 50 above the
    // "sim" pool, at 0x10150032.
    EXPECT_EQ(rtcKey(), 0x10110000u);
    EXPECT_EQ(updKey(), 0x10130000u);
    EXPECT_EQ(eventPoolKey("sim"), 0x10150000u);
    EXPECT_EQ(eventPoolKey("gui"), 0x10150000u + 50);
    EXPECT_EQ(entityKey(), 0x10120000u);

    // The 0x prefix is optional and letter case does not matter. Reading stops at the first
    // character that is no hex digit, so "12zz" gives 0x12, and the full 32 bits are usable.
    const struct {
        const char* value;
        uint32_t key;
    } texts[] = {{"10110000", 0x10110000u}, {"0x10110000", 0x10110000u}, {"ABCdef", 0xABCDEFu},
                 {"12zz", 0x12u}, {"FFFFFFFF", 0xFFFFFFFFu}};
    for (const auto& t : texts) {
        setenv("BRX_RTC_SHMKEY", t.value, 1);
        EXPECT_EQ(rtcKey(), t.key) << t.value;
    }
}

TEST(LinkLayoutTest, TextsAreCutWithTheirTerminatorInsideTheField)
{
    // The filler 0xEE makes a write outside the field visible. The scenario field covers bytes 48
    // to 127: 79 letters fill 48 to 126, the terminator goes to 127, and bytes 47 and 128 must
    // keep the filler.
    std::vector<unsigned char> block(rtc::kSize, 0xEE);
    LinkBytes rtc{block.data(), block.size()};
    const std::string name(100, 'n');
    rtc.setText(rtc::kScenario, rtc::kScenarioSize, name.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&block[rtc::kScenario])), std::string(79, 'n'));
    EXPECT_EQ(block[rtc::kScenario + 79], 0);
    EXPECT_EQ(block[rtc::kTimeJump], 0xEE);
    EXPECT_EQ(block[rtc::kScenario - 1], 0xEE);

    char out[rtc::kScenarioSize];
    // A field filled to its last byte has no terminator; reading must stop at the field's end and
    // still terminate the copy.
    std::memset(&block[rtc::kScenario], 'x', rtc::kScenarioSize);
    rtc.text(rtc::kScenario, rtc::kScenarioSize, out, sizeof out);
    EXPECT_EQ(std::string(out), std::string(79, 'x'));
}

TEST(LinkLayoutTest, AccessesOutsideTheBytesReadZeroAndWriteNothing)
{
    std::vector<unsigned char> block(8, 0x11);
    LinkBytes bytes{block.data(), block.size()};
    // Offset 4 is the last at which four bytes fit in eight; offset 5 would need a ninth.
    EXPECT_EQ(bytes.int32(4), 0x11111111);
    EXPECT_EQ(bytes.int32(5), 0);
    // Adding 4 to this offset wraps round to 2, so a check on the sum alone would let it through.
    EXPECT_EQ(bytes.int32(size_t(-2)), 0);
    EXPECT_EQ(bytes.loadAcquire(8), 0);
    bytes.setInt32(6, 0);
    bytes.storeRelease(8, 0);
    // The field of 16 bytes reaches past the block, so nothing is written, even though "abc" and
    // its terminator would fit in the four bytes left.
    bytes.setText(4, 16, "abc");
    EXPECT_EQ(block, std::vector<unsigned char>(8, 0x11));
    EXPECT_FALSE(bytes.part(6, 4));
    EXPECT_EQ(bytes.part(4, 4).length, 4u);
}

} // namespace
