#pragma once

// The wire format of the runtime link: the segment header, the run-time control block, the
// update block and the records of the rings and pools, as byte offsets of their fields. The
// simulation side uses the same file.

#include <cstddef>
#include <cstdint>

#include "launch/LinkBytes.h"

// Every segment: {magic, creator's handle, data size} in front of the data.
namespace seg {
inline constexpr size_t kMagic = 0;
inline constexpr size_t kHandle = 4;
inline constexpr size_t kDataSize = 8;
inline constexpr size_t kHeader = 12;
inline constexpr int kMagicNumber = 652344;
} // namespace seg

// The run-time control block.
namespace rtc {
inline constexpr size_t kState = 0;
inline constexpr size_t kLoggerMode = 4;
inline constexpr size_t kReplayRecord = 8;
inline constexpr size_t kReplaySeekTime = 12;
inline constexpr size_t kReplaySeekState = 16;
inline constexpr size_t kBatch = 20;
inline constexpr size_t kLoaded = 24;
inline constexpr size_t kPresent = 28;
// The scenario's start as its date's time value, written at Start; 0 for a scenario without a date.
inline constexpr TypedField<int32_t> kStartTime{32};
inline constexpr size_t kScenario = 48;
inline constexpr size_t kScenarioSize = 80;
inline constexpr size_t kTimeJump = 128;
inline constexpr TypedField<int32_t> kRate{132};  // the simulation's rate in whole Hz, written by it
inline constexpr size_t kSimTime = 140;   // float seconds
inline constexpr size_t kSpeed = 144;     // float factor
inline constexpr size_t kMaxSpeed = 148;
inline constexpr size_t kStopAll = 152;
inline constexpr size_t kSize = 156;
static_assert(kScenario + kScenarioSize == kTimeJump);
static_assert(kStopAll + 4 == kSize);

// Values of the state word.
inline constexpr int kFresh = 0;
inline constexpr int kStopped = 2;
inline constexpr int kStartRequest = 3;
inline constexpr int kRunning = 4;
inline constexpr int kPauseRequest = 5;
inline constexpr int kPaused = 6;
inline constexpr int kResumeRequest = 7;
inline constexpr int kStopRequest = 8;
inline constexpr int kQuitRequest = 9;

// Values of the logger mode word, and the replay seek state's seek request.
inline constexpr int kRecordRun = 125;
inline constexpr int kReplayRun = 126;
inline constexpr int kSeekAsked = 1;
} // namespace rtc

// The records of the rings and the entity pool.
namespace evt {
inline constexpr size_t kName = 0;
inline constexpr size_t kNameSize = 32;
inline constexpr size_t kText = 32;
inline constexpr size_t kTextSize = 80;
inline constexpr size_t kCode = 112;
inline constexpr size_t kArgument = 116;
inline constexpr size_t kData = 120;
inline constexpr size_t kDataSize = 264;
inline constexpr size_t kSize = 392;
static_assert(kName + kNameSize == kText && kText + kTextSize == kCode);
static_assert(kData + kDataSize + 8 == kSize);
} // namespace evt

namespace ifc {
inline constexpr size_t kCode = 0;
inline constexpr size_t kFirst = 4;
inline constexpr size_t kSecond = 84;
inline constexpr size_t kThird = 164;
inline constexpr size_t kTextSize = 80;
inline constexpr size_t kSize = 244;
static_assert(kFirst + kTextSize == kSecond && kSecond + kTextSize == kThird);
static_assert(kThird + kTextSize == kSize);
} // namespace ifc

namespace gph {
inline constexpr size_t kFirstEntity = 28;
inline constexpr size_t kSecondEntity = 108;
inline constexpr size_t kNameSize = 80;
inline constexpr size_t kSimTime = 192;  // float, stamped by the workstation
inline constexpr size_t kSize = 488;
static_assert(kSecondEntity + kNameSize <= kSimTime);
} // namespace gph

// A monitor (trace) record.
namespace mon {
inline constexpr size_t kEntity = 80;       // the traced entity
inline constexpr size_t kBehaviour = 160;
inline constexpr size_t kText = 240;        // a watcher's display string
inline constexpr size_t kTextSize = 128;
inline constexpr size_t kFolder = 368;      // the group path, "::"-separated
inline constexpr size_t kFolderSize = 128;
inline constexpr size_t kNode = 496;
inline constexpr size_t kSecondName = 576;
inline constexpr size_t kUpdate = 656;
inline constexpr size_t kNameSize = 80;
inline constexpr size_t kCode = 704;        // 0 or more entered, negative left
inline constexpr size_t kKind = 708;
inline constexpr size_t kNodeType = 712;
inline constexpr size_t kMark = 716;
inline constexpr size_t kSize = 720;
static_assert(kBehaviour + kNameSize == kText && kText + kTextSize == kFolder);
static_assert(kFolder + kFolderSize == kNode && kNode + kNameSize == kSecondName);
static_assert(kSecondName + kNameSize == kUpdate && kUpdate < kCode);
static_assert(kMark + 4 == kSize);
} // namespace mon

namespace ent {
inline constexpr size_t kFree = 34;  // int16, 1 while the slot is free
inline constexpr size_t kSize = 102;
} // namespace ent

// Ring heads: the word of each field, or kNone.
struct RingHead {
    static constexpr int kNone = -1;
    int capacity;
    int write;
    int read;
    int pending;
    int notify;
    size_t size;
};

inline constexpr RingHead kEventHead{0, 4, 8, 12, RingHead::kNone, 16};
inline constexpr RingHead kInterfaceHead{RingHead::kNone, 0, 4, 12, 8, 16};
inline constexpr RingHead kGraphicsHead{RingHead::kNone, 0, 4, 8, RingHead::kNone, 12};
inline constexpr RingHead kMonitorHead{RingHead::kNone, 0, 4, 8, RingHead::kNone, 16};
inline constexpr int kFixedRingRecords = 100;

// The update block.
namespace upd {
inline constexpr size_t kSimEvents = 0;
inline constexpr size_t kGuiEvents = 16;
inline constexpr size_t kGraphics = 32;
inline constexpr size_t kMonitor = 48844;
inline constexpr size_t kSimInterface = 120860;
inline constexpr size_t kGuiInterface = 145276;
inline constexpr size_t kMovingEntities = 169692;
inline constexpr size_t kPoolSize = 169696;
inline constexpr size_t kPoolUse = 169700;
inline constexpr size_t kFollow = 169704;
inline constexpr size_t kSelectionFlag = 169708;
inline constexpr size_t kSelectionKind = 169712;
inline constexpr size_t kSelectionName = 169716;
inline constexpr size_t kSelectionDetail = 169796;
inline constexpr size_t kSelectionSize = 80;
inline constexpr size_t kSize = 169876;

constexpr size_t ringEnd(size_t head, const RingHead& shape, size_t record)
{
    return head + shape.size + kFixedRingRecords * record;
}
static_assert(kSimEvents + kEventHead.size == kGuiEvents);
static_assert(kGuiEvents + kEventHead.size == kGraphics);
static_assert(ringEnd(kGraphics, kGraphicsHead, gph::kSize) == kMonitor);
static_assert(ringEnd(kMonitor, kMonitorHead, mon::kSize) == kSimInterface);
static_assert(ringEnd(kSimInterface, kInterfaceHead, ifc::kSize) == kGuiInterface);
static_assert(ringEnd(kGuiInterface, kInterfaceHead, ifc::kSize) == kMovingEntities);
static_assert(kSelectionName + kSelectionSize == kSelectionDetail);
static_assert(kSelectionDetail + kSelectionSize == kSize);
} // namespace upd
