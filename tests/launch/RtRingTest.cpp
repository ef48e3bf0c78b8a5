/*
 * Exercises the rings and pools that two processes share, mostly by playing both ends in one
 * process. An RtEvents or RtInterface is one end; a bare RtRing attached to the same head and
 * record bytes is the other. A push goes into the ring or, when that is full, into a list private
 * to the pusher, from which a later push or flush moves records on in order. A ring of N records
 * holds N - 1, as one slot stays empty to tell full from empty. Event and entity pools are named
 * segments, which the fixtures unlink after each test.
 */
#include "launch/RtRing.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "LinkTestSupport.h"
#include "launch/RtEnds.h"

namespace {

using Buffer = std::vector<unsigned char>;

// A view, not a copy: writes through it change the buffer, which must stay alive and keep its size
// while a ring is attached to it.
LinkBytes bytesOf(Buffer& buffer)
{
    return {buffer.data(), buffer.size()};
}

// The other process's end of an event ring: the same head and pool.
RtRing otherEnd(RtEvents& events, LinkBytes head)
{
    RtRing ring(kEventHead, evt::kSize, nullptr, nullptr);
    // The pool is given in bytes and the capacity in records. The events must be attached first,
    // because both values are read from them.
    ring.attach(head, {events.pool(), static_cast<size_t>(events.capacity()) * evt::kSize}, events.capacity());
    return ring;
}

std::string popName(RtRing& reader)
{
    // An empty ring gives "none", which cannot be mistaken for an event, as the tests using this
    // helper name theirs "e" and a number.
    unsigned char record[evt::kSize];
    if (!reader.pop(record))
        return "none";
    return EvtItem::read({record, sizeof record}).name;
}

class RtRingTest : public ::testing::Test {
protected:
    // Named shared memory outlives the objects that opened it. A pool left over would be found by
    // the next test and keep its old size. Unlinking a name that the test never created merely
    // fails, and the result is ignored.
    void TearDown() override
    {
        for (const char* ring : {"sim", "gui"})
            shm_unlink(shmName(eventPoolKey(ring)).c_str());
    }

    LinkRecorder recorder;
    // The member shares its name with the namespace upd; before "::" only the namespace is
    // considered, so both can be used side by side. The zeros make all rings start empty.
    Buffer upd = Buffer(upd::kSize, 0);
    RtSharedMem segments;
};

TEST_F(RtRingTest, EventsOverflowIntoTheListInOrder)
{
    RtEvents gui;
    gui.attach(segments, bytesOf(upd), "gui", 5);
    ASSERT_TRUE(gui.attached());
    RtRing sim = otherEnd(gui, bytesOf(upd).part(upd::kGuiEvents, 16));
    auto push = [&](int i) { return gui.push(("e" + std::to_string(i)).c_str(), "t", nullptr, 0, 0); };

    // A capacity of 5 takes four records; the fifth push is the first to go to the list.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(push(i), 1);
    EXPECT_EQ(recorder.log(), "");
    push(5);
    EXPECT_EQ(recorder.log(), "Overfilled Stack used for RtEvents (1)\n");
    push(6);
    // Four records in the ring and two in the list: pending counts both.
    EXPECT_EQ(gui.pending(), 6);

    recorder.log().clear();
    EXPECT_EQ(popName(sim), "e1");
    EXPECT_EQ(popName(sim), "e2");
    // Two slots are free now. The push first moves e5 and e6 into them, which gives the two
    // "Minus" messages, and the ring is full again, so e7 has to be listed. Putting e7 straight
    // into a free slot would let it overtake the older ones.
    push(7);
    EXPECT_EQ(recorder.log(), "RtEvents Stack Minus (1)\nRtEvents Stack Minus (0)\n"
                              "Overfilled Stack used for RtEvents (1)\n");
    for (int i = 3; i <= 6; ++i)
        EXPECT_EQ(popName(sim), "e" + std::to_string(i));
    // The ring is empty here, but e7 still waits in the list and has to go in before e8.
    push(8);
    EXPECT_EQ(popName(sim), "e7");
    EXPECT_EQ(popName(sim), "e8");
}

TEST_F(RtRingTest, TheThousandAndFirstListedEventIsDroppedSilently)
{
    RtEvents gui;
    gui.attach(segments, bytesOf(upd), "gui", 2);
    RtRing sim = otherEnd(gui, bytesOf(upd).part(upd::kGuiEvents, 16));
    // Makes 1002 pushes: e0 fills the single usable slot of a ring of 2, e1 to e1000 fill the
    // list, and e1001 is dropped.
    for (int i = 0; i <= RtRing::kMaxListed + 1; ++i)
        gui.push(("e" + std::to_string(i)).c_str(), nullptr, nullptr, 0, 0);
    EXPECT_EQ(gui.ring().listed(), RtRing::kMaxListed);
    EXPECT_TRUE(recorder.log().ends_with("Overfilled Stack used for RtEvents (1000)\n"));
    EXPECT_EQ(recorder.log().find("(1001)"), std::string::npos);

    std::string last;
    // Each pop frees the one slot and the flush refills it from the list, so 1001 rounds bring out
    // e0 to e1000.
    for (int taken = 0; taken <= RtRing::kMaxListed; ++taken) {
        last = popName(sim);
        gui.flush();
    }
    EXPECT_EQ(last, "e1000");
    EXPECT_EQ(gui.ring().listed(), 0);
}

TEST_F(RtRingTest, InterfaceRecordsWrapAndFlushWithoutMessages)
{
    RtInterface gui;
    gui.attach(bytesOf(upd), "gui");
    LinkBytes head = bytesOf(upd).part(upd::kGuiInterface, 16);
    RtRing sim(kInterfaceHead, ifc::kSize, nullptr, nullptr);
    // The records follow directly after the 16 bytes of the head in the update block.
    sim.attach(head, bytesOf(upd).part(upd::kGuiInterface + 16, 100 * ifc::kSize), 100);

    // 99 records are the most a ring of 100 takes, so the next push goes to the list.
    for (int i = 0; i < 99; ++i)
        gui.push(14, "name", nullptr, nullptr);
    EXPECT_EQ(recorder.log(), "");
    gui.push(0, nullptr, nullptr, nullptr);
    EXPECT_EQ(recorder.log(), "Overfilled Stack used for RtInterface (1)\n");
    unsigned char record[ifc::kSize];
    ASSERT_TRUE(sim.pop(record));
    // The listed record goes into the last slot, 99, and the write index wraps to 0. One record
    // was taken out of 100, so 99 stay pending. Unlike the event ring, this one reports nothing
    // when its list shrinks.
    gui.flush();
    EXPECT_EQ(recorder.log(), "Overfilled Stack used for RtInterface (1)\n");
    EXPECT_EQ(head.int32(kInterfaceHead.write), 0);
    EXPECT_EQ(gui.pending(), 99);

    // The text passed as second argument of push comes back in third, and a null text reads back
    // as an empty one.
    IfcItem item = IfcItem::read({record, sizeof record});
    EXPECT_EQ(item.code, 14);
    EXPECT_STREQ(item.third, "name");
    EXPECT_STREQ(item.first, "");
}

TEST_F(RtRingTest, AMessageIsAnnouncedOnceItsEndRecordIsInTheRing)
{
    RtInterface gui;
    gui.attach(bytesOf(upd), "gui");
    LinkBytes head = bytesOf(upd).part(upd::kGuiInterface, 16);
    RtRing sim(kInterfaceHead, ifc::kSize, nullptr, nullptr);
    sim.attach(head, bytesOf(upd).part(upd::kGuiInterface + 16, 100 * ifc::kSize), 100);
    unsigned char record[ifc::kSize];

    gui.push(14, "name", nullptr, nullptr);
    gui.push(0, nullptr, nullptr, nullptr);
    gui.endMessage();
    EXPECT_EQ(gui.notifyCount(), 1);

    // With the two records of the first message these 97 make 99, so the ring is full and the end
    // record of the second message is listed.
    for (int i = 0; i < 97; ++i)
        gui.push(14, "name", nullptr, nullptr);
    gui.push(0, nullptr, nullptr, nullptr);
    gui.endMessage();
    EXPECT_EQ(gui.ring().listed(), 1);
    EXPECT_EQ(gui.notifyCount(), 1) << "its end waits in the list";
    // No slot is free yet, so this flush moves nothing and must not announce the message either.
    gui.flush();
    EXPECT_EQ(gui.notifyCount(), 1);
    ASSERT_TRUE(sim.pop(record));
    // The pop has freed a slot; the end record enters the ring and only now does the count rise to
    // 2.
    gui.flush();
    EXPECT_EQ(gui.notifyCount(), 2);
    // The count lies in the shared head: lowering it from the other end shows at this one.
    sim.notify(-1);
    EXPECT_EQ(gui.notifyCount(), 1);
}

// One layout of a ring: where the index words lie in its head, and how many bytes a record takes.
// The tests of bad heads run over each entry of kKinds, since a check could hold for one layout
// and fail for another.
struct RingKind {
    const char* name;
    RingHead shape;
    size_t record;
};

const RingKind kKinds[] = {
    {"events", kEventHead, evt::kSize},
    {"interface", kInterfaceHead, ifc::kSize},
    {"graphics", kGraphicsHead, gph::kSize},
    {"monitor", kMonitorHead, mon::kSize},
};

TEST_F(RtRingTest, PopWaitsOnlyForAnnouncedRecords)
{
    for (const RingKind& kind : kKinds) {
        Buffer head(kind.shape.size, 0), records(100 * kind.record, 0);
        RtRing ring(kind.shape, kind.record, nullptr, nullptr);
        ring.attach(bytesOf(head), bytesOf(records), 100);
        LinkBytes words = bytesOf(head);
        // One buffer serves all kinds, so mon::kSize must be no smaller than any other record size
        // in the table.
        unsigned char out[mon::kSize];

        // The indices show three records but the pending count is 0: pop gives up at once, without
        // sleeping.
        words.setInt32(kind.shape.write, 3);
        recorder.sleeps().clear();
        EXPECT_FALSE(ring.pop(out)) << kind.name;
        EXPECT_TRUE(recorder.sleeps().empty()) << kind.name;

        words.setInt32(kind.shape.write, 0);
        // The reverse case: three records are announced, but equal indices show none. Pop asks for
        // eleven sleeps of 50 ms, 550 ms in all, and then gives up. The parentheses of the
        // expected vector matter: it is eleven times 50, not the two numbers 11 and 50.
        words.setInt32(kind.shape.pending, 3);
        EXPECT_FALSE(ring.pop(out)) << kind.name;
        EXPECT_EQ(recorder.sleeps(), std::vector<int>(11, 50)) << kind.name;
    }
}

TEST_F(RtRingTest, BrokenHeadsNeverReachOutsideTheRecords)
{
    struct Head {
        const char* what;
        // With 100 records the valid indices are 0 to 99, so 100 is already outside. The last row
        // has valid indices with one record between them, at index 1; only its count is absurd,
        // and that must not keep the record back.
        int32_t write, read, pending;
    } heads[] = {
        {"write at N", 100, 0, 5},    {"write beyond N", 5000, 0, 5}, {"read at N", 0, 100, 5},
        {"negative read", 3, -7, 5},  {"negative count", 3, 0, -4},   {"huge count", 2, 1, INT32_MAX},
    };
    for (const RingKind& kind : kKinds) {
        for (const Head& h : heads) {
            // Exactly the bytes of the ring, so that ASan sees any access beyond them.
            Buffer head(kind.shape.size, 0), records(100 * kind.record, 0xAA);
            RtRing ring(kind.shape, kind.record, nullptr, nullptr);
            ring.attach(bytesOf(head), bytesOf(records), 100);
            LinkBytes words = bytesOf(head);
            words.setInt32(kind.shape.write, h.write);
            words.setInt32(kind.shape.read, h.read);
            words.setInt32(kind.shape.pending, h.pending);
            Buffer record(kind.record, 0x55), out(kind.record, 0);
            // Only the head with a record between its indices gives one.
            EXPECT_EQ(ring.pop(out.data()), h.what == std::string("huge count")) << kind.name << " " << h.what;
            // The results of these calls are not checked: the ring only has to stay inside its
            // buffers whatever state the first pop left.
            ring.push(record.data());
            ring.pop(out.data());
            ring.flush();
        }
    }
}

// A reader that meets a broken head drops the ring at once, without waiting, says so once, and
// takes the records written after.
TEST_F(RtRingTest, AReaderDropsABrokenRingOnceAndReadsOn)
{
    for (const RingKind& kind : kKinds) {
        Buffer head(kind.shape.size, 0), records(100 * kind.record, 0);
        // Two ring objects over the same bytes stand for the two processes; each has its own list
        // but they share the head.
        RtRing reader(kind.shape, kind.record, nullptr, nullptr);
        RtRing writer(kind.shape, kind.record, nullptr, nullptr);
        reader.attach(bytesOf(head), bytesOf(records), 100);
        writer.attach(bytesOf(head), bytesOf(records), 100);
        LinkBytes words = bytesOf(head);
        Buffer record(kind.record, 0x5A), out(kind.record, 0);
        // Cleared once per kind and not per wild value, so the single message expected below also
        // proves that the second broken head, with -3, is dropped silently.
        recorder.log().clear();
        for (int32_t wild : {5000, -3}) {
            recorder.sleeps().clear();
            words.setInt32(kind.shape.write, wild);
            words.setInt32(kind.shape.read, 2);
            words.setInt32(kind.shape.pending, 7);
            EXPECT_FALSE(reader.pop(out.data())) << kind.name << " " << wild;
            EXPECT_TRUE(recorder.sleeps().empty()) << kind.name;
            EXPECT_EQ(words.int32(kind.shape.write), 0) << kind.name;
            EXPECT_EQ(words.int32(kind.shape.read), 0) << kind.name;
            EXPECT_EQ(reader.pending(), 0) << kind.name;
        }
        EXPECT_EQ(recorder.log(), "Ring head out of range: write 5000, read 2 of 100 records: its records are dropped\n")
            << kind.name;
        writer.push(record.data());
        ASSERT_TRUE(reader.pop(out.data())) << kind.name;
        EXPECT_EQ(out, record) << kind.name;
    }
}

// Another process flips an index between a good and a wild value while this one pushes and
// pops: every access stays inside the records (ASan sees any other) and every record popped
// is one whole record of the ring.
TEST_F(RtRingTest, AnIndexFlippedByTheOtherSideIsUsedAsChecked)
{
    // Pop sleeps when a record is announced but not there, which the flipping causes often; an
    // empty function keeps those waits from using up the test's time.
    linkSleep = [](int) {};
    for (int field : {kEventHead.read, kEventHead.write}) {
        Buffer head(kEventHead.size, 0), records(100 * evt::kSize, 0xAA);
        RtRing writer(kEventHead, evt::kSize, nullptr, nullptr);
        RtRing reader(kEventHead, evt::kSize, nullptr, nullptr);
        writer.attach(bytesOf(head), bytesOf(records), 100);
        reader.attach(bytesOf(head), bytesOf(records), 100);
        std::atomic<bool> done{false};
        std::thread flipper([&] {
            // Even rounds store 1, which is valid, odd ones a value far outside the ring. Relaxed
            // order is enough for the flag, as it only ends the loop and the join does the
            // synchronising.
            for (int i = 0; !done.load(std::memory_order_relaxed); ++i)
                bytesOf(head).storeRelease(field, i % 2 ? -100000000 : 1);
        });
        Buffer record(evt::kSize), out(evt::kSize);
        int popped = 0, torn = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int n = 0; std::chrono::steady_clock::now() < until; ++n) {
            // A record consists of one repeated byte, 1 to 200, so a mixture of two records shows
            // as differing bytes. The initial 0xAA of the pool is uniform too: a slot never
            // written still counts as a whole record.
            std::fill(record.begin(), record.end(), static_cast<unsigned char>(n % 200 + 1));
            writer.push(record.data());
            // A failed pop is allowed here, as the index may be wild at that moment; only records
            // actually given out are examined.
            if (!reader.pop(out.data()))
                continue;
            ++popped;
            torn += std::count(out.begin(), out.end(), out[0]) != evt::kSize;
        }
        // Must be set before the join, which would otherwise wait for ever, and the thread must
        // end before the head it writes to is destroyed.
        done = true;
        flipper.join();
        // Without a single popped record the check for torn ones would pass without having tested
        // anything.
        EXPECT_GT(popped, 0) << field;
        EXPECT_EQ(torn, 0) << field;
    }
}

TEST_F(RtRingTest, ACapacityBeyondThePoolIsCutToThePool)
{
    Buffer head(16, 0), pool(5 * evt::kSize, 0);
    // The head claims 1000 records while the pool has bytes for 5. The ring must go by the bytes:
    // four pushes fit, and the other six of ten are listed.
    bytesOf(head).setInt32(kEventHead.capacity, 1000);
    RtRing ring(kEventHead, evt::kSize, nullptr, nullptr);
    ring.attach(bytesOf(head), bytesOf(pool), bytesOf(head).int32(kEventHead.capacity));
    EXPECT_EQ(ring.capacity(), 5);
    unsigned char record[evt::kSize] = {};
    for (int i = 0; i < 10; ++i)
        ring.push(record);
    EXPECT_EQ(ring.listed(), 6);
}

TEST_F(RtRingTest, TextsAreCutAndPoppedRecordsAreCopies)
{
    RtEvents sim;
    sim.attach(segments, bytesOf(upd), "sim", 3);
    RtRing writer(kEventHead, evt::kSize, nullptr, nullptr);
    writer.attach(bytesOf(upd).part(upd::kSimEvents, 16), {sim.pool(), 3 * evt::kSize}, 3);

    // A record of the other side with no terminators at all.
    unsigned char raw[evt::kSize];
    std::memset(raw, 'A', sizeof raw);
    writer.push(raw);
    const EvtItem* item = sim.pop();
    ASSERT_NE(item, nullptr);
    // Reading has to end the texts itself: the name stops at 31 characters and the text at 79,
    // although the raw record runs on without a zero.
    EXPECT_EQ(std::string(item->name), std::string(31, 'A'));
    EXPECT_EQ(std::string(item->text), std::string(79, 'A'));
    EXPECT_EQ(item->dataText(), std::string(264, 'A'));

    RtEvents gui;
    gui.attach(segments, bytesOf(upd), "gui", 3);
    const std::string name(40, 'n'), text(100, 't');
    gui.push(name.c_str(), text.c_str(), nullptr, 1000, 2);
    // The first push into a fresh ring lands in slot 0, so the record starts where the pool does.
    // The texts are cut on writing as well: 40 characters become 31 and 100 become 79.
    const unsigned char* record = gui.pool();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record)), std::string(31, 'n'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + evt::kText)), std::string(79, 't'));

    std::memset(raw, 0, sizeof raw);
    std::strcpy(reinterpret_cast<char*>(raw), "first");
    writer.push(raw);
    // The unterminated record took slot 0, so this one lies in slot 1, which is overwritten below.
    // The item must therefore no longer refer to the pool.
    const EvtItem* first = sim.pop();
    ASSERT_NE(first, nullptr);
    // The writer takes the slot again once it has wrapped.
    std::memset(sim.pool() + evt::kSize, 'Z', evt::kSize);
    EXPECT_STREQ(first->name, "first");
}

// The simulation's side in a child process: 5000 events through a pool of 50 records, the
// child waiting whenever its list is full.
TEST_F(RtRingTest, AChildDeliversEveryEventInOrder)
{
    constexpr int kEvents = 5000;
    // The update block must be shared with the child: a shared anonymous mapping.
    void* shared = mmap(nullptr, upd::kSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    LinkBytes updShared{static_cast<unsigned char*>(shared), upd::kSize};
    RtEvents sim;
    // Attached before the fork, so that the child inherits the mapping of the pool and can use the
    // same address.
    sim.attach(segments, updShared, "sim", 50);
    ASSERT_TRUE(sim.attached());
    // Here the waits have to be real, to give the child time to write a record it has announced.
    linkSleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RtRing writer(kEventHead, evt::kSize, nullptr, nullptr);
        writer.attach(updShared.part(upd::kSimEvents, 16), {sim.pool(), 50 * evt::kSize}, 50);
        unsigned char record[evt::kSize] = {};
        for (int i = 0; i < kEvents; ++i) {
            // A push onto a full list drops the event, so the child waits for room before it
            // pushes.
            while (writer.listed() >= RtRing::kMaxListed) {
                writer.flush();
                usleep(1000);
            }
            std::snprintf(reinterpret_cast<char*>(record), evt::kNameSize, "e%d", i);
            writer.push(record);
        }
        // The list is the child's own memory: whatever is still in it at exit would never reach
        // the parent.
        while (writer.listed() > 0) {
            writer.flush();
            usleep(1000);
        }
        // Ends the child without running destructors or the rest of the test program, which belong
        // to the parent.
        _exit(0);
    }

    // The child waits a millisecond whenever the ring is full: on a loaded machine the 5,000
    // events may take well over a minute.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
    int next = 0;
    bool inOrder = true;
    while (next < kEvents && std::chrono::steady_clock::now() < deadline) {
        const EvtItem* event = sim.pop();
        if (!event) {
            usleep(1000);
            continue;
        }
        inOrder = inOrder && std::string(event->name) == "e" + std::to_string(next);
        ++next;
    }
    // The child waits for free slots that nobody makes any more once the parent stops reading;
    // without the kill the waitpid below could block for ever.
    if (next < kEvents)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    munmap(shared, upd::kSize);
    EXPECT_EQ(next, kEvents);
    EXPECT_TRUE(inOrder);
    // A child that had to be killed did not exit normally, so this fails for it as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace

namespace {

class RtPoolTest : public RtRingTest {
protected:
    // The base version has to be called explicitly, or the event pools of these tests would stay
    // behind.
    void TearDown() override
    {
        shm_unlink(shmName(entityKey()).c_str());
        RtRingTest::TearDown();
    }
};

TEST_F(RtPoolTest, AttachingTheEntityPoolFreesEveryRecord)
{
    // Every word starts as -1, so the values checked below can only come from the attach.
    std::fill(upd.begin(), upd.end(), 0xFF);
    RtEntities entities;
    entities.attach(segments, bytesOf(upd), 100);
    ASSERT_TRUE(entities.attached());
    EXPECT_EQ(entities.size(), 100);
    EXPECT_EQ(bytesOf(upd).int32(upd::kPoolSize), 100);
    EXPECT_EQ(bytesOf(upd).int32(upd::kPoolUse), 0);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(entities.record(i).get<int16_t>(ent::kFree), 1) << i;
    // The valid records are 0 to 99; the first index past the end and a negative one both give an
    // empty result.
    EXPECT_FALSE(entities.record(100));
    EXPECT_FALSE(entities.record(-1));
    EXPECT_EQ(recorder.log(), "");
}

TEST_F(RtPoolTest, AnExistingPoolIsNotEnlarged)
{
    RtEntities entities;
    entities.attach(segments, bytesOf(upd), 100);
    RtEntities larger;
    // The segment already exists with 100 records. The second attach keeps using it at that size,
    // logs the refusal and leaves the recorded size alone.
    larger.attach(segments, bytesOf(upd), 200);
    EXPECT_EQ(recorder.log(), "Cannot increase Entity Pool!\nRestart Brindlex with the current database!\n");
    EXPECT_EQ(larger.size(), 100);
    EXPECT_EQ(bytesOf(upd).int32(upd::kPoolSize), 100);

    recorder.log().clear();
    RtEvents sim;
    sim.attach(segments, bytesOf(upd), "sim", 5);
    RtEvents simAgain;
    simAgain.attach(segments, bytesOf(upd), "sim", 8);
    EXPECT_EQ(recorder.log(), "Cannot increase Event Pool!\nRestart Brindlex with the current database!\n");
    EXPECT_EQ(simAgain.capacity(), 5);
}

TEST_F(RtPoolTest, PoolSizesThatFitNoSegmentAttachNothing)
{
    // The last size looks harmless but is not: 21,474,836 events with 264 bytes of data each
    // already need over 5.6 billion bytes, more than a 32-bit int can hold.
    for (int size : {-1, INT32_MAX, INT32_MAX / 100}) {
        RtEntities entities;
        entities.attach(segments, bytesOf(upd), size);
        EXPECT_FALSE(entities.attached()) << size;
        RtEvents events;
        events.attach(segments, bytesOf(upd), "gui", size);
        EXPECT_FALSE(events.attached()) << size;
        // Pushing without a pool is allowed and reports 0.
        EXPECT_EQ(events.push("e", nullptr, nullptr, 0, 0), 0);
    }
    EXPECT_EQ(segments.count(), 0);
}

TEST_F(RtPoolTest, ARecordedSizeBeyondThePoolIsCutToThePool)
{
    RtEntities entities;
    entities.attach(segments, bytesOf(upd), 10);
    // The size word lies in memory that others can write, so size() limits it to the 10 records
    // attached. A negative word counts as 0.
    bytesOf(upd).setInt32(upd::kPoolSize, 1 << 30);
    EXPECT_EQ(entities.size(), 10);
    // Runs while the word still claims 1 << 30 records; it must not go beyond the ten that exist.
    entities.init();
    bytesOf(upd).setInt32(upd::kPoolSize, -5);
    EXPECT_EQ(entities.size(), 0);
}

} // namespace
