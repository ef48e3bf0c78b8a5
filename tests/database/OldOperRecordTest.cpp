#include <gtest/gtest.h>

#include <string>

#include "core/FormatVersion.h"
#include "DiagramKinds.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/SyncRep.h"
#include "TestSupport.h"

// Synchro and splitter records of the versions before the box, the reaction and the seconds of
// the delay had their own lines.

namespace {

constexpr int kV14 = kVersionReactionRecord - 1;
constexpr int kV25 = kVersionOperBox - 1;
constexpr int kV27 = kVersionSynchroExitPoint - 1;
constexpr int kV28 = kVersionSynchroExitPoint;

// The object record before the root record and the colour; the inline section from 20.
std::string objectPart(int version, const char* name, int type)
{
    return std::string("NULL\n") + name + "\n-1\t" + std::to_string(type) + "\n0\t0\n0\n-1\n0\n0\n0\n0\n"
           + (version >= kVersionInlineSection ? "0\n" : "");
}

// A reaction without name: its type (a position and a base record from 26), then the event.
std::string reactionPart(int version)
{
    return std::string(version >= kVersionReactionPosition ? "150\t108\n???\n-1\t0\n0\t0\n0\n" : "0\n")
           + "6\n***\n0\n***\n";
}

// An arrow of the synchro ending done, free at (110, 140).
std::string arrowPart(int version, const char* owner, int type)
{
    std::string head = version >= kVersionReactionRecord ? "1\t0\t0\n" + reactionPart(version) : "1\t0\t6\t0\n***\n";
    return head + owner + "\n" + std::to_string(type)
           + "\nNULL\n0\t0\t160\t100\t110\t140\t0\t0\n160\t100\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n"
           + objectPart(version, "Arrow", 4);
}

// The anchor line, the box from version 26, the object record: after the entry-point part.
std::string operPart(int version, const char* name, int type)
{
    return "NULL\n112\t115\n" + std::string(version >= kVersionOperBox ? "300\t200\t40\t10\n" : "")
           + objectPart(version, name, type);
}

// A synchro at (300, 200), 40 wide, of time mode 1 with one input T1 at the top level.
std::string oldSynchro(int version, const std::string& exitPart = "NULL\n")
{
    std::string r = arrowPart(version, "Y1", SyncRep::kType);
    if (version < kVersionReactionRecord)
        r += "300\t200\t40\t4\t1\n00:01:30\nalarm\n";
    else if (version < kVersionOperBox)
        r += "300\t200\t40\t1\n" + reactionPart(version);
    else
        r += "1\n00:01:30\n" + reactionPart(version);
    r += "1\n5\tT1\t***\n" + operPart(version, "Y1", SyncRep::kType);
    return r + (version >= kVersionSynchroExitPoint ? exitPart : "") + "END\n";
}

std::string rest(FILE* file)
{
    std::string bytes;
    for (int c; (c = std::fgetc(file)) != EOF;)
        bytes += static_cast<char>(c);
    return bytes;
}

TEST(OldSynchroRecord, EachVersionReadsItsOwnDelayLine)
{
    struct Case {
        int version;
        int delay, scope;
        const char* reaction;
    } cases[] = {
        {kV14, 90, 4, "alarm"},
        {kV25, 0, 7, ""},  // scopes from the group scope on moved up one later
        {kV27, 90, 7, ""},
        {kV28, 90, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        IdCounter ids;
        SyncRep read(0, 0, "");
        FileOf file(oldSynchro(c.version));
        ASSERT_EQ(read.load(file, c.version), 1);
        EXPECT_EQ(rest(file), "END\n");
        EXPECT_EQ(read.x, 300);
        EXPECT_EQ(read.y, 200);
        EXPECT_EQ(read.width, 40);
        EXPECT_EQ(read.timeMode, 1);
        EXPECT_EQ(read.triggerDelay, c.delay);
        EXPECT_EQ(read.arrival.scope, c.scope);
        EXPECT_STREQ(read.arrival.eventName, c.reaction);
        ASSERT_EQ(read.pending.size(), 1u);
        EXPECT_EQ(read.pending[0].folder, "") << "\"***\" is the top level";
        EXPECT_EQ(read.exitPoint, nullptr);
        EXPECT_EQ(read.exitLink->atEnd, ArrowRep::kDone);
    }
}

TEST(OldSynchroRecord, Version28ReadsAnExitPoint)
{
    IdCounter ids;
    const std::string point = "XPOINT\nY1\n10\n5\t320\t205\t0\t0\t3\t0\n00:00:00\n***\n" + reactionPart(kV28)
                              + objectPart(kV28, "Y1", 3) + "0\t0\n";
    SyncRep read(0, 0, "");
    FileOf file(oldSynchro(kV28, point));
    ASSERT_EQ(read.load(file, kV28), 1);
    EXPECT_EQ(rest(file), "END\n");
    ASSERT_NE(read.exitPoint, nullptr);
    EXPECT_EQ(read.exitPoint->type, kExitPoint);
}

TEST(OldSplitterRecord, Version25TakesTheBoxFromItsDelayLine)
{
    IdCounter ids;
    const std::string legs = arrowPart(kV25, "P1", SplitRep::kType) + arrowPart(kV25, "P1", SplitRep::kType);
    SplitRep read(0, 0, "");
    FileOf file(legs + "300\t200\t6\t12\t1\n" + operPart(kV25, "P1", SplitRep::kType) + "END\n");
    ASSERT_EQ(read.load(file, kV25), 1);
    EXPECT_EQ(rest(file), "END\n");
    EXPECT_EQ(read.x, 300);
    EXPECT_EQ(read.y, 200);
    EXPECT_EQ(read.width, 6);
    EXPECT_EQ(read.height, 12);
    EXPECT_EQ(read.timeMode, 1);
    EXPECT_EQ(read.triggerDelay, 0);

    SplitRep later(0, 0, "");
    FileOf laterFile(arrowPart(kV27, "P1", 11) + arrowPart(kV27, "P1", 11) + "1\n00:00:05\n"
                     + operPart(kV27, "P1", SplitRep::kType));
    ASSERT_EQ(later.load(laterFile, kV27), 1);
    EXPECT_EQ(later.triggerDelay, 5);
    EXPECT_EQ(later.width, 40) << "from the box line";
}

}  // namespace
