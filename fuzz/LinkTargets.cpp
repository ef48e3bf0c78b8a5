// What the workstation reads from the simulation and the version page: the records of the rings
// in shared memory, taken by the beat's polls into the filled scenario, and the version reply.

#include "FuzzSupport.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "FuzzFill.h"
#include "app/shell/VersionCheck.h"
#include "core/Preferences.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/RtEnds.h"
#include "launch/RtcBlock.h"
#include "launch/RuntimeLink.h"
#include "launch/UpdateBlock.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

using namespace fuzz;

// The rings the simulation writes, in the order of the input's kind bytes.
enum RingKind { kMonitorRing, kEventRing, kInterfaceRing, kGraphicsRing, kRingKinds };

// A kind byte with this bit lays the bytes after it over the ring's head instead of a record.
constexpr unsigned char kHeadBit = 0x80;
// The sim event pool: small, so that the input fills it and the writer lists the rest.
constexpr int kEventPoolRecords = 8;

// One record read, written, read again and written again: the same bytes both times, which it
// answers.
template <typename Item, typename Read, typename Write>
std::string checkRecordTwice(const char* what, const unsigned char* bytes, size_t size, Read read, Write write)
{
    std::vector<unsigned char> input(bytes, bytes + size);
    std::vector<unsigned char> first(size);
    std::vector<unsigned char> second(size);
    const Item item = read(LinkBytes{input.data(), size});
    write(item, LinkBytes{first.data(), size});
    write(read(LinkBytes{first.data(), size}), LinkBytes{second.data(), size});
    if (first != second)
        fuzzFault("rings", std::string("a ") + what + " record written twice differs");
    return {first.begin(), first.end()};
}

// The record as its writer writes it again; a graphics record, which the workstation only reads
// in place, as it stands.
std::string checkRecord(RingKind kind, const unsigned char* bytes)
{
    switch (kind) {
    case kMonitorRing:
        return checkRecordTwice<RuntimeMsg>("monitor", bytes, mon::kSize, readMonitorRecord, writeMonitorRecord);
    case kEventRing:
        return checkRecordTwice<EvtItem>("event", bytes, evt::kSize, EvtItem::read,
                                         [](const EvtItem& item, LinkBytes record) { item.write(record); });
    case kInterfaceRing:
        return checkRecordTwice<IfcItem>("interface", bytes, ifc::kSize, IfcItem::read,
                                         [](const IfcItem& item, LinkBytes record) { item.write(record); });
    default:
        return {reinterpret_cast<const char*>(bytes), gph::kSize};
    }
}

// The control block, the update block and the sim event pool of one run, in memory of exactly
// their sizes, under the link's ends; the simulation's writer ends over the same heads.
class LinkOverMemory {
public:
    LinkOverMemory() : control_(rtc::kSize), update_(upd::kSize), pool_(kEventPoolRecords * evt::kSize)
    {
        RuntimeLinkState& link = runtimeLink();
        link.rtc = {control_.data(), control_.size()};
        link.upd = {update_.data(), update_.size()};
        rtcBlock = control_.data();
        updBlock = update_.data();
        link.rtc.setInt32(rtc::kState, rtc::kRunning);
        link.monitor.attach(link.upd);
        link.graphics.attach(link.upd);
        link.simInterface.attach(link.upd, "sim");
        const LinkBytes eventHead = link.upd.part(upd::kSimEvents, kEventHead.size);
        eventHead.setInt32(kEventHead.capacity, kEventPoolRecords);
        link.simEvents.ring().attach(eventHead, {pool_.data(), pool_.size()}, kEventPoolRecords);
        link.simEvents.reset();
        writers_[kMonitorRing].attach(link.monitor.ring().head(), fixedRecords(upd::kMonitor, kMonitorHead, mon::kSize),
                                      kFixedRingRecords);
        writers_[kEventRing].attach(eventHead, {pool_.data(), pool_.size()}, kEventPoolRecords);
        writers_[kInterfaceRing].attach(link.simInterface.ring().head(),
                                        fixedRecords(upd::kSimInterface, kInterfaceHead, ifc::kSize),
                                        kFixedRingRecords);
        writers_[kGraphicsRing].attach(link.graphics.ring().head(),
                                       fixedRecords(upd::kGraphics, kGraphicsHead, gph::kSize), kFixedRingRecords);
    }
    ~LinkOverMemory()
    {
        RuntimeLinkState& link = runtimeLink();
        link.monitor.attach({});
        link.graphics.attach({});
        link.simInterface.attach({}, nullptr);
        link.simEvents.ring().attach({}, {}, 0);
        link.rtc = {};
        link.upd = {};
        rtcBlock = nullptr;
        updBlock = nullptr;
    }
    LinkOverMemory(const LinkOverMemory&) = delete;
    LinkOverMemory& operator=(const LinkOverMemory&) = delete;

    RtRing& writer(RingKind kind) { return writers_[kind]; }

private:
    LinkBytes fixedRecords(size_t head, const RingHead& shape, size_t record)
    {
        return LinkBytes{update_.data(), update_.size()}.part(head + shape.size, kFixedRingRecords * record);
    }

    std::vector<unsigned char> control_;
    std::vector<unsigned char> update_;
    std::vector<unsigned char> pool_;
    RtRing writers_[kRingKinds] = {{kMonitorHead, mon::kSize, nullptr, nullptr},
                                   {kEventHead, evt::kSize, nullptr, nullptr},
                                   {kInterfaceHead, ifc::kSize, nullptr, nullptr},
                                   {kGraphicsHead, gph::kSize, nullptr, nullptr}};
};

size_t recordSize(RingKind kind)
{
    constexpr size_t sizes[] = {mon::kSize, evt::kSize, ifc::kSize, gph::kSize};
    return sizes[kind];
}

size_t headSize(RingKind kind)
{
    constexpr size_t sizes[] = {kMonitorHead.size, kEventHead.size, kInterfaceHead.size, kGraphicsHead.size};
    return sizes[kind];
}

void noWait(int) {}

// The input as a run of chunks, each a kind byte and the bytes of one record of that ring (a
// short last one padded with zeros), or with kHeadBit the bytes laid over the ring's head; then
// the beats' polls take what the rings hold into the scenario "Into". Whole when every chunk is a
// whole record of a ring with a known kind byte; the records written again are then its rewrite.
FuzzRead checkRings(std::string_view input)
{
    static const bool once = [] {
        linkSleep = noWait;
        programPreferences().maxIterations = 64;
        return true;
    }();
    (void)once;
    resetDatabase();
    fillScenarios();
    currentScenario = readTargets().scenario;
    FuzzRead result{true, std::string()};
    {
        LinkOverMemory link;
        size_t at = 0;
        while (at < input.size()) {
            const auto kindByte = static_cast<unsigned char>(input[at++]);
            const auto kind = static_cast<RingKind>((kindByte & ~kHeadBit) % kRingKinds);
            RtRing& writer = link.writer(kind);
            const size_t size = (kindByte & kHeadBit) ? headSize(kind) : recordSize(kind);
            const size_t taken = std::min(size, input.size() - at);
            if (taken < size || (kindByte & kHeadBit) || kindByte >= kRingKinds)
                result.whole = false;
            if (kindByte & kHeadBit) {
                std::memcpy(writer.head().data, input.data() + at, taken);
            } else {
                std::vector<unsigned char> record(size);
                std::memcpy(record.data(), input.data() + at, taken);
                *result.written += static_cast<char>(kind);
                *result.written += checkRecord(kind, record.data());
                writer.push(record.data());
                if (kind == kInterfaceRing)
                    writer.endMessage();
            }
            at += taken;
        }
        for (int beat = 0; beat < 4 && pollSimQueues(); ++beat) {
        }
        pollIdleEvents();
    }
    currentScenario = nullptr;
    if (!result.whole)
        result.written.reset();
    return result;
}

// The records the simulation writes about the filled scenario: its unit "Target" entering and
// leaving a task of the logic "Guard", renaming, cloning and changing units by events, an
// interface group and a graphics record naming it.
std::string ringSeed()
{
    resetDatabase();
    fillScenarios();
    const int32_t targetId = readTargets().entity->id;
    std::string seed;
    const auto add = [&seed](RingKind kind, const std::vector<unsigned char>& record) {
        seed.push_back(static_cast<char>(kind));
        seed.append(reinterpret_cast<const char*>(record.data()), record.size());
    };
    for (int code : {0, -1}) {
        RuntimeMsg msg("", "Patrol", 5, code);
        std::strcpy(msg.entity, "Target");
        msg.setBehaviour("Guard");
        msg.kind = RuntimeMsg::kLogic;
        std::vector<unsigned char> record(mon::kSize);
        writeMonitorRecord(msg, {record.data(), record.size()});
        add(kMonitorRing, record);
    }
    const auto event = [&](const char* name, const char* text, int32_t code,
                           std::initializer_list<std::pair<size_t, const char*>> texts, int32_t id) {
        EvtItem item;
        std::strcpy(item.name, name);
        std::strcpy(item.text, text);
        item.code = code;
        std::memcpy(item.data, &id, sizeof id);
        for (const auto& [offset, value] : texts)
            std::strcpy(reinterpret_cast<char*>(item.data) + offset, value);
        std::vector<unsigned char> record(evt::kSize);
        item.write({record.data(), record.size()});
        add(kEventRing, record);
    };
    event("_RenameEnt", "", 0, {{8, "Scout"}, {88, "Ranger"}}, 0);
    event("_CloneEnt", "", 0, {{92, "Target"}}, 5000);
    event("_FreeUnit", "", 0, {}, targetId);
    event("Report", "Halted", 1002, {{0, "at the bridge"}}, 0);
    for (const auto& [code, text] : {std::pair<int32_t, const char*>{14, "Target"}, {82, "Status"}, {0, ""}}) {
        IfcItem item;
        item.code = code;
        std::strcpy(item.third, text);
        std::vector<unsigned char> record(ifc::kSize);
        item.write({record.data(), record.size()});
        add(kInterfaceRing, record);
    }
    std::vector<unsigned char> graphics(gph::kSize);
    std::strcpy(reinterpret_cast<char*>(graphics.data()) + gph::kFirstEntity, "Target");
    add(kGraphicsRing, graphics);
    resetDatabase();
    return seed;
}

// The reply as the version page would put it: "<version>\t<release>", padded to the shortest
// body that is read.
std::string versionPage(ServerVersion server)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f\t%d", server.version / 10.0, server.release);
    std::string page = text;
    page.resize(std::max<size_t>(page.size(), 10), ' ');
    return page;
}

// The reply read: a body too short, or without a TAB among the bytes read, names nothing; bytes
// after those read change nothing; a reply that fits the bytes read reads back as it was written.
// Whole when it names a version.
FuzzRead checkVersionReply(std::string_view input)
{
    const ServerVersion server = readVersionReply(input.data(), input.size());
    const bool none = server.version == 0 && server.release == 0;
    const std::string_view read = input.substr(0, kVersionReplyRead);
    if ((input.size() < 10 || read.find('\t') == std::string_view::npos) && !none)
        fuzzFault("version", "a reply without a version gives one");
    const ServerVersion head = readVersionReply(read.data(), read.size());
    if (head.version != server.version || head.release != server.release)
        fuzzFault("version", "bytes after those read change the reply");
    const std::string page = versionPage(server);
    if (page.size() <= kVersionReplyRead) {
        const ServerVersion again = readVersionReply(page.data(), page.size());
        if (again.version != server.version || again.release != server.release)
            fuzzFault("version", "the reply \"" + page + "\" reads otherwise");
    }
    announcesNews(quietVersionText(server));
    versionMessage(server, VersionSites());
    if (none)
        return {};
    return {true, page};
}

}  // namespace

BRX_FUZZ_TARGET(rings, ringSeed) { return checkRings(input); }
BRX_FUZZ_TARGET(version, [] { return versionPage({63, 4}); }) { return checkVersionReply(input); }
