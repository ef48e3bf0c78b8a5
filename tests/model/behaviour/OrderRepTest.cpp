/*
 * Follows one order from its construction through its fields, its display text and its file record
 * to the event it pushes when sent. The text cases are a table run through set and getText. The
 * record tests compare exact bytes and read older layouts by version. The sending tests put a
 * block of their own behind the global rtcBlock, capture the pushed events and decode their bytes
 * with wordAt and floatAt; each send also resets the order's pick, sender and position, so these
 * must be set again before the next one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GuiEventCapture.h"
#include "ListTestSupport.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/OrderRep.h"
#include "CaseNumber.h"
#include "TestFeature.h"

namespace {

// A lone "-" marks a separator and must survive; elsewhere blanks, dots and slashes turn into
// underscores.
TEST(OrderRepName, SeparatorsKeepTheirNameOthersBecomeIdentifiers)
{
    EXPECT_STREQ(OrderRep("-").name, "-");
    EXPECT_STREQ(OrderRep("go home").name, "go_home");
    EXPECT_STREQ(OrderRep("a.b/c").name, "a_b_c");
}

TEST(OrderRepFields, ANewOrderHasTheDefaults)
{
    OrderRep order("fire");
    EXPECT_EQ(order.type, OrderRep::kType);
    EXPECT_EQ(order.input, 0);
    EXPECT_EQ(order.valueKind, 0);
    EXPECT_EQ(order.group, nullptr);
    EXPECT_STREQ(order.data, "");
    EXPECT_STREQ(order.hint, "");
    EXPECT_EQ(order.hookWindow, 1);
    EXPECT_EQ(order.menu, 1);
    EXPECT_EQ(order.enabled, 1);
    EXPECT_EQ(order.position.kind, 0);
    EXPECT_EQ(order.position.zone, 24);
    EXPECT_EQ(order.position.hemisphere, 'N');
}

TEST(OrderRepFields, SetCutsTheFixedFieldsAndAnEmptyGroupIsNone)
{
    OrderRep order("fire");
    std::string data(300, 'd');
    std::string hint(300, 'h');
    order.set("W", 1, 2, data.c_str(), hint.c_str(), 0, 0);
    EXPECT_STREQ(order.group, "W");
    // Of 300 characters, data keeps the first 127 and hint the first 199; the rest is dropped
    // silently.
    EXPECT_EQ(std::string(order.data), std::string(127, 'd'));
    EXPECT_EQ(std::string(order.hint), std::string(199, 'h'));
    EXPECT_EQ(order.menu, 0);
    EXPECT_EQ(order.hookWindow, 0);
    // An empty group becomes null, so testing the pointer is enough to tell whether an order has a
    // group.
    order.setGroup("");
    EXPECT_EQ(order.group, nullptr);
}

TEST(OrderRepFields, ACopyOwnsItsGroupAndHasNoSender)
{
    TestFeature feature(2);
    OrderRep order("fire");
    order.set("W", 1, 1, "3", "shoot", 1, 0);
    order.sender = &feature;
    OrderRep copy(order);
    EXPECT_STREQ(copy.name, "fire");
    EXPECT_STREQ(copy.group, "W");
    // Each order has its own group text, so changing or freeing one leaves the other intact. The
    // sender is left behind, being tied to one sending.
    EXPECT_NE(copy.group, order.group);
    EXPECT_STREQ(copy.data, "3");
    EXPECT_STREQ(copy.hint, "shoot");
    EXPECT_EQ(copy.hookWindow, 0);
    EXPECT_EQ(copy.sender, nullptr);
}

// After the name, the fields follow the parameters of OrderRep::set; text is the expected result.
struct TextCase {
    const char* name;
    const char* group;
    int input;
    int valueKind;
    const char* data;
    const char* hint;
    int menu;
    int hookWindow;
    const char* text;
};

class OrderRepText : public ::testing::TestWithParam<TextCase> {};

TEST_P(OrderRepText, ReadsAsTheCommandListsShowIt)
{
    const TextCase& c = GetParam();
    OrderRep order(c.name);
    order.set(c.group, c.input, c.valueKind, c.data, c.hint, c.menu, c.hookWindow);
    EXPECT_STREQ(order.getText(), c.text);
}

// In the first row, input 1 gives "-> position", valueKind 1 gives "(static: 3)" from data, and
// the closing pair is menu, then hookWindow. With valueKind 2 the hint is what is requested, and
// "data" stands in for an empty one. A separator shows its group and the dashes but no flags.
INSTANTIATE_TEST_SUITE_P(
    Orders, OrderRepText,
    ::testing::Values(
        TextCase{"fire", "weapons", 1, 1, "3", "", 1, 0,
                 "[weapons] fire : -> position   (static: 3)   [1,0]"},
        TextCase{"-", nullptr, 0, 0, "", "", 1, 1, "--------------------"},
        TextCase{"-", "weapons", 0, 0, "", "", 1, 1, "[weapons] --------------------"},
        TextCase{"pick", nullptr, 2, 2, "", "", 0, 1, "pick : -> select   (request data)   [0,1]"},
        TextCase{"ask", nullptr, 0, 2, "", "How far?", 1, 1, "ask : (request How far?)   [1,1]"},
        TextCase{"stop", nullptr, 0, 0, "", "", 0, 0, "stop : [0,0]"}), CaseNumber());

TEST(OrderRepRecord, ReadsBackWhatItWritesWithTheNameAsRead)
{
    OrderRep order("fire");
    order.set("my weapons", 2, 1, "3 rounds", "shoot now", 0, 1);
    order.enabled = 0;
    std::string bytes = written([&](FILE* file) { order.save(file); });
    // After the leading 68 come input, valueKind, menu, hookWindow and enabled. Blanks are written
    // as '@' so that each text stays a single token, and reading turns them back.
    EXPECT_EQ(bytes, "68\t2\t1\t0\t1\t0\nfire\nmy@weapons\n3@rounds\nshoot@now\n");

    FileOf file(bytes);
    OrderRep read;
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_STREQ(read.name, "fire");
    EXPECT_STREQ(read.group, "my weapons");
    EXPECT_EQ(read.input, 2);
    EXPECT_EQ(read.valueKind, 1);
    EXPECT_EQ(read.menu, 0);
    EXPECT_EQ(read.hookWindow, 1);
    EXPECT_EQ(read.enabled, 0);
    EXPECT_STREQ(read.data, "3 rounds");
    EXPECT_STREQ(read.hint, "shoot now");

    FileOf odd("68\t0\t0\t1\t1\t1\na.b\n***\n***\n***\n");
    // Loading into the order just read shows that "***" clears the group it had. The name is taken
    // as it stands, where the constructor would make "a_b" of it.
    ASSERT_EQ(read.load(odd, 490), 1);
    EXPECT_STREQ(read.name, "a.b");
    EXPECT_EQ(read.group, nullptr);
}

TEST(OrderRepRecord, BeforeTheGroupsVersionTheTokenAfterTheNameIsTheData)
{
    FileOf file("68\t1\t1\t1\t0\t1\nfire\n3\nshoot\n");
    OrderRep order;
    // Under 486 there is no group token. Taking "3" for a group would shift "shoot" into data and
    // leave nothing for the hint.
    ASSERT_EQ(order.load(file, 486), 1);
    EXPECT_EQ(order.group, nullptr);
    EXPECT_STREQ(order.data, "3");
    EXPECT_STREQ(order.hint, "shoot");
}

TEST(OrderRepRecord, ARecordCutShortIsRefused)
{
    GuiLogCapture log;
    // The first record ends within its numbers, the second lacks the last of its four texts.
    for (const char* bytes : {"68\t1\t1\n", "68\t1\t1\t1\t0\t1\nfire\nW\n3\n"}) {
        FileOf file(bytes);
        OrderRep order;
        EXPECT_EQ(order.load(file, 490), 0) << bytes;
    }
}

// Joins four bytes with the lowest first, so FF FF FF FF gives -1. The top byte is made unsigned
// before its shift, because it may reach the sign bit. All four bytes must lie within the event's
// data.
int32_t wordAt(const PushedEvent& event, int offset)
{
    const unsigned char* p = event.data.data() + offset;
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Copies the bits of the word into a float; a cast would convert the number instead.
float floatAt(const PushedEvent& event, int offset)
{
    int32_t word = wordAt(event, offset);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

class OrderRepSend : public ::testing::Test {
protected:
    void SetUp() override
    {
        setState(kRunRunning);
        rtcBlock = block_;
        events_.clear();
        order_.set(nullptr, 1, 1, "speed 3", "", 1, 1);
        order_.position = WCoord(1.5, -2.25, 100.0);
    }
    void TearDown() override
    {
        // The global points into this fixture, so it must be reset before block_ goes away.
        rtcBlock = nullptr;
        events_.clear();
    }
    // The state is the first word of the block. It is copied bytewise because a byte array
    // promises no alignment for an integer.
    void setState(int32_t state) { std::memcpy(block_, &state, sizeof state); }
    // Holds after a send whether or not an event was pushed.
    void expectRunTimeCleared()
    {
        EXPECT_EQ(order_.sender, nullptr);
        EXPECT_EQ(order_.picked, nullptr);
        EXPECT_EQ(order_.pickedFeature, nullptr);
        EXPECT_EQ(order_.position.x, 0.0);
        EXPECT_EQ(order_.position.y, 0.0);
        EXPECT_EQ(order_.position.z, 0.0);
        EXPECT_EQ(order_.position.kind, 0);
        EXPECT_EQ(order_.position.zone, 24);
        EXPECT_EQ(order_.position.hemisphere, 'N');
    }

    unsigned char block_[rtc::kSize] = {};
    OrderRep order_{"fire"};
    GuiEventCapture events_;
};

TEST_F(OrderRepSend, WithoutAPickTheEventCarriesTheValueKindPositionAndData)
{
    TestFeature sender(0);
    order_.sender = &sender;
    order_.send("E1");
    ASSERT_EQ(events_.pushed().size(), 1u);
    const PushedEvent& event = events_.pushed()[0];
    EXPECT_EQ(event.name, "fire");
    EXPECT_EQ(event.text, "E1");
    EXPECT_EQ(event.code, 0);
    EXPECT_EQ(event.argument, 0);
    EXPECT_EQ(wordAt(event, 0), 1);
    // With nothing picked, the words at 4 and 8 are 0 and the id at 12 is -1. The position follows
    // as three floats from 16, and the text starts at 28.
    EXPECT_EQ(wordAt(event, 4), 0);
    EXPECT_EQ(wordAt(event, 8), 0);
    EXPECT_EQ(wordAt(event, 12), -1);
    EXPECT_EQ(floatAt(event, 16), 1.5f);
    EXPECT_EQ(floatAt(event, 20), -2.25f);
    EXPECT_EQ(floatAt(event, 24), 100.0f);
    EXPECT_STREQ(reinterpret_cast<const char*>(event.data.data() + 28), "speed 3");
    // "speed 3" has 7 characters, so everything from byte 35 to the end, terminator included, must
    // be zero and no leftover bytes go out.
    for (int i = 28 + 7; i < kEventDataSize; ++i)
        ASSERT_EQ(event.data[i], 0) << i;
    expectRunTimeCleared();
}

TEST_F(OrderRepSend, APickedFeatureGivesItsKindAndIdAPickedObjectItsTypeAndId)
{
    TestFeature feature(9);
    feature.id = 4711;
    TestFeature object(0);
    object.id = 12;
    // With both set, the feature wins: the event carries its 4711 and not the object's 12.
    order_.picked = &object;
    order_.pickedFeature = &feature;
    order_.send(nullptr);
    // The first send cleared both picks, so this one goes out with the object alone.
    order_.picked = &object;
    order_.send(nullptr);
    ASSERT_EQ(events_.pushed().size(), 2u);
    const PushedEvent& withFeature = events_.pushed()[0];
    EXPECT_EQ(withFeature.text, "");
    EXPECT_EQ(wordAt(withFeature, 4), Feature::kType);
    EXPECT_EQ(wordAt(withFeature, 8), 9);
    EXPECT_EQ(wordAt(withFeature, 12), 4711);
    const PushedEvent& withObject = events_.pushed()[1];
    EXPECT_EQ(wordAt(withObject, 8), 0);
    EXPECT_EQ(wordAt(withObject, 12), 12);
}

TEST_F(OrderRepSend, OnlyARunningOrPausedSimulationGetsTheOrder)
{
    for (int32_t state : {2, 0, kRunPaused}) {
        setState(state);
        // Set again in each round, since the send before it put the position back to its defaults.
        order_.position = WCoord(1.0, 1.0, 1.0);
        order_.send("E1");
        expectRunTimeCleared();
    }
    // Three sends give one event, the one for the paused state; the others are dropped but still
    // reset the order. Without a block nothing is pushed either.
    EXPECT_EQ(events_.pushed().size(), 1u);
    rtcBlock = nullptr;
    order_.send("E1");
    EXPECT_EQ(events_.pushed().size(), 1u);
}

}  // namespace
