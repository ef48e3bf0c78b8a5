/*
 * Connects the workstation to its shared rings and to the entity pool, and converts records
 * between shared bytes and plain structs. An attach picks the head in the update block, finds the
 * record area, hands both to an RtRing and clears the indices. A push lays its fields out in a
 * local buffer that the ring copies; a pop copies a record out of the ring before decoding it.
 * Popped records live in a member of the ring end, so a later pop overwrites them.
 */
#include "launch/RtEnds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "launch/SharedMem.h"

namespace {

// A null name counts as not "gui": RtEvents::attach then takes the simulation's head, while
// RtInterface::attach turns null away by a test of its own.
bool isGui(const char* name)
{
    return name && std::strcmp(name, "gui") == 0;
}

// The records that follow a head of the update block.
LinkBytes recordsAfter(LinkBytes updateBlock, size_t head, const RingHead& shape, size_t record)
{
    // The records start right behind the head, so a change of the head's size moves them as well.
    return updateBlock.part(head + shape.size, kFixedRingRecords * record);
}

// A fixed ring of the update block: on with its head cleared, or off.
void attachFixed(RtRing& ring, LinkBytes updateBlock, size_t head, const RingHead& shape, size_t record)
{
    ring.attach(updateBlock.part(head, shape.size), recordsAfter(updateBlock, head, shape, record),
                kFixedRingRecords);
    ring.reset();
}

// The bytes of a pool of records, or -1 (which no segment takes) when they are no int.
int poolBytes(int records, size_t record)
{
    // The product is formed in 64 bits so that it can be compared before it is narrowed:
    // 30,000,000 records of 102 bytes make 3,060,000,000, above INT32_MAX, and give -1.
    int64_t bytes = int64_t(records) * int64_t(record);
    return records < 0 || bytes > INT32_MAX ? -1 : static_cast<int>(bytes);
}

// Pops the next record and keeps its decoded copy in popped; null when there is none.
template <size_t Size, typename Item, typename Decode>
const Item* popDecoded(RtRing& ring, Item& popped, Decode decode)
{
    // The record goes through a local buffer, so a failed pop leaves the previous decoded copy as
    // it was.
    unsigned char bytes[Size];
    if (!ring.pop(bytes))
        return nullptr;
    popped = decode(LinkBytes{bytes, Size});
    return &popped;
}

} // namespace

EvtItem EvtItem::read(LinkBytes record)
{
    EvtItem item;
    record.text(evt::kName, evt::kNameSize, item.name, sizeof item.name);
    record.text(evt::kText, evt::kTextSize, item.text, sizeof item.text);
    item.code = record.int32(evt::kCode);
    item.argument = record.int32(evt::kArgument);
    // A record too short for the data block leaves the item's zeros in place.
    if (record.holds(evt::kData, evt::kDataSize))
        std::memcpy(item.data, record.data + evt::kData, evt::kDataSize);
    return item;
}

void EvtItem::write(LinkBytes record) const
{
    record.setText(evt::kName, evt::kNameSize, name);
    record.setText(evt::kText, evt::kTextSize, text);
    record.setInt32(evt::kCode, code);
    record.setInt32(evt::kArgument, argument);
    if (record.holds(evt::kData, evt::kDataSize))
        std::memcpy(record.data + evt::kData, data, evt::kDataSize);
}

// The block need not hold a zero byte: strnlen stops at the first one or at the limit, and a size
// beyond the block is cut to it. With 264 bytes, dataText(260) leaves the last four out.
std::string EvtItem::dataText(size_t size) const
{
    const char* text = reinterpret_cast<const char*>(data);
    return std::string(text, strnlen(text, std::min(size, sizeof data)));
}

IfcItem IfcItem::read(LinkBytes record)
{
    IfcItem item;
    item.code = record.int32(ifc::kCode);
    record.text(ifc::kFirst, ifc::kTextSize, item.first, sizeof item.first);
    record.text(ifc::kSecond, ifc::kTextSize, item.second, sizeof item.second);
    record.text(ifc::kThird, ifc::kTextSize, item.third, sizeof item.third);
    return item;
}

void IfcItem::write(LinkBytes record) const
{
    record.setInt32(ifc::kCode, code);
    record.setText(ifc::kFirst, ifc::kTextSize, first);
    record.setText(ifc::kSecond, ifc::kTextSize, second);
    record.setText(ifc::kThird, ifc::kTextSize, third);
}

// A name may fill its field to the last byte, so the length is bounded by the field and not by a
// terminator.
std::string GphItem::nameAt(size_t offset) const
{
    const char* field = reinterpret_cast<const char*>(bytes + offset);
    return std::string(field, strnlen(field, gph::kNameSize));
}

RuntimeMsg readMonitorRecord(LinkBytes record)
{
    RuntimeMsg msg;
    record.text(mon::kEntity, mon::kNameSize, msg.entity, sizeof msg.entity);
    record.text(mon::kBehaviour, mon::kNameSize, msg.behaviour, sizeof msg.behaviour);
    record.text(mon::kText, mon::kTextSize, msg.text, sizeof msg.text);
    record.text(mon::kFolder, mon::kFolderSize, msg.folder, sizeof msg.folder);
    record.text(mon::kNode, mon::kNameSize, msg.name, sizeof msg.name);
    record.text(mon::kSecondName, mon::kNameSize, msg.secondName, sizeof msg.secondName);
    msg.update = record.int32(mon::kUpdate);
    msg.code = record.int32(mon::kCode);
    msg.kind = record.int32(mon::kKind);
    msg.type = record.int32(mon::kNodeType);
    msg.mark = record.int32(mon::kMark);
    return msg;
}

// The mirror of readMonitorRecord: both must use the same offset and size for a field, so a change
// to one belongs in the other too.
void writeMonitorRecord(const RuntimeMsg& msg, LinkBytes record)
{
    record.setText(mon::kEntity, mon::kNameSize, msg.entity);
    record.setText(mon::kBehaviour, mon::kNameSize, msg.behaviour);
    record.setText(mon::kText, mon::kTextSize, msg.text);
    record.setText(mon::kFolder, mon::kFolderSize, msg.folder);
    record.setText(mon::kNode, mon::kNameSize, msg.name);
    record.setText(mon::kSecondName, mon::kNameSize, msg.secondName);
    record.setInt32(mon::kUpdate, msg.update);
    record.setInt32(mon::kCode, msg.code);
    record.setInt32(mon::kKind, msg.kind);
    record.setInt32(mon::kNodeType, msg.type);
    record.setInt32(mon::kMark, msg.mark);
}

RtEvents::RtEvents()
    : ring_(kEventHead, evt::kSize, "Overfilled Stack used for RtEvents (%d)\n", "RtEvents Stack Minus (%d)\n")
{
}

void RtEvents::attach(RtSharedMem& segments, LinkBytes updateBlock, const char* name, int poolSize)
{
    // Any name other than "gui" selects the simulation's head.
    LinkBytes head = updateBlock.part(isGui(name) ? upd::kGuiEvents : upd::kSimEvents, kEventHead.size);
    int how = 0;
    // Without a head no pool is asked for, since nothing could index its records.
    pool_ = head ? segments.get(eventPoolKey(name), poolBytes(poolSize, evt::kSize), &how) : nullptr;
    if (!pool_) {
        ring_.attach({}, {}, 0);
        return;
    }
    // The capacity word has to be stored before it is read back for the ring below. An existing
    // pool keeps its word, and asking for more records than it has just logs a line.
    if (how == kShmCreate)
        head.storeRelease(kEventHead.capacity, poolSize);
    else if (poolSize > head.loadAcquire(kEventHead.capacity))
        linkLogf("Cannot increase Event Pool!\nRestart Brindlex with the current database!\n");
    // The word is shared, so the ring also gets the real length of the segment: a word of 500 over
    // room for 300 records gives a capacity of 300.
    ring_.attach(head, {pool_, segments.dataLength(pool_)}, head.loadAcquire(kEventHead.capacity));
    // Events still waiting in an existing pool are dropped here, because both indices go back to
    // 0.
    ring_.reset();
}

int RtEvents::push(const char* name, const char* text, const void* data, int32_t code, int32_t argument)
{
    // Zeroed first, so that bytes no field fills reach the other process as zeros and not as
    // leftovers of the stack.
    unsigned char bytes[evt::kSize] = {};
    LinkBytes record{bytes, sizeof bytes};
    record.setText(evt::kName, evt::kNameSize, name);
    record.setText(evt::kText, evt::kTextSize, text);
    record.setInt32(evt::kCode, code);
    record.setInt32(evt::kArgument, argument);
    // The whole block is copied whatever the length of its content, so a shorter text has to be
    // placed in a full-sized buffer by the caller.
    if (data)
        std::memcpy(bytes + evt::kData, data, evt::kDataSize);
    return ring_.push(bytes);
}

const EvtItem* RtEvents::pop()
{
    return popDecoded<evt::kSize>(ring_, popped_, EvtItem::read);
}

RtInterface::RtInterface() : ring_(kInterfaceHead, ifc::kSize, "Overfilled Stack used for RtInterface (%d)\n", nullptr)
{
}

void RtInterface::attach(LinkBytes updateBlock, const char* name)
{
    bool gui = isGui(name);
    // The null test stands before strcmp, which must not be given a null name.
    if (!updateBlock || !name || (!gui && std::strcmp(name, "sim") != 0)) {
        ring_.attach({}, {}, 0);
        return;
    }
    size_t head = gui ? upd::kGuiInterface : upd::kSimInterface;
    attachFixed(ring_, updateBlock, head, kInterfaceHead, ifc::kSize);
    // The ring's reset clears the indices and the pending count but not the notify count; a count
    // left from before would announce a message that is no longer there.
    ring_.head().setInt32(kInterfaceHead.notify, 0);
}

// The third text comes before the first and second in the arguments, unlike in the record; swapped
// arguments would compile without a word.
int RtInterface::push(int32_t code, const char* third, const char* first, const char* second)
{
    unsigned char bytes[ifc::kSize] = {};
    LinkBytes record{bytes, sizeof bytes};
    record.setInt32(ifc::kCode, code);
    record.setText(ifc::kFirst, ifc::kTextSize, first);
    record.setText(ifc::kSecond, ifc::kTextSize, second);
    record.setText(ifc::kThird, ifc::kTextSize, third);
    return ring_.push(bytes);
}

// Popping leaves the notify count alone: the reader lowers it itself with addNotify once it has
// dealt with a message.
const IfcItem* RtInterface::pop()
{
    return popDecoded<ifc::kSize>(ring_, popped_, IfcItem::read);
}

RtGraphics::RtGraphics() : ring_(kGraphicsHead, gph::kSize, nullptr, nullptr) {}

void RtGraphics::attach(LinkBytes updateBlock)
{
    attachFixed(ring_, updateBlock, upd::kGraphics, kGraphicsHead, gph::kSize);
}

// The bytes are popped straight into the member without decoding. The caller gets a pointer it may
// write through, as setSimTime does, which changes this copy and not the ring.
GphItem* RtGraphics::pop()
{
    return ring_.pop(popped_.bytes) ? &popped_ : nullptr;
}

RtMonitor::RtMonitor() : ring_(kMonitorHead, mon::kSize, nullptr, nullptr) {}

void RtMonitor::attach(LinkBytes updateBlock)
{
    attachFixed(ring_, updateBlock, upd::kMonitor, kMonitorHead, mon::kSize);
    // A record put back belongs to the ring as it was before and must not come out of the new one.
    putBack_ = false;
}

const RuntimeMsg* RtMonitor::pop()
{
    // The ring has already moved past this record, so the kept copy is returned without touching
    // the indices. The flag is cleared first, so the record comes again just once.
    if (putBack_) {
        putBack_ = false;
        return &popped_;
    }
    return popDecoded<mon::kSize>(ring_, popped_, readMonitorRecord);
}

void RtEntities::attach(RtSharedMem& segments, LinkBytes updateBlock, int poolSize)
{
    updateBlock_ = updateBlock;
    int how = 0;
    unsigned char* pool = segments.get(entityKey(), poolBytes(poolSize, ent::kSize), &how);
    pool_ = {pool, segments.dataLength(pool)};
    if (!pool)
        return;
    // The size word must be set before init, which takes its loop bound from it through size().
    if (how == kShmCreate)
        updateBlock.setInt32(upd::kPoolSize, poolSize);
    else if (poolSize > updateBlock.int32(upd::kPoolSize))
        linkLogf("Cannot increase Entity Pool!\nRestart Brindlex with the current database!\n");
    // This runs for an existing pool as well, so entities left in it are marked free.
    init();
}

void RtEntities::init() const
{
    for (int i = 0; i < size(); ++i)
        record(i).set<int16_t>(ent::kFree, 1);
    updateBlock_.setInt32(upd::kPoolUse, 0);
}

// Both limits count: a pool of 10,200 bytes holds 100 records of 102 bytes, so a recorded 500
// gives 100, a recorded 40 gives 40 and a negative word gives 0.
int RtEntities::size() const
{
    int recorded = updateBlock_.int32(upd::kPoolSize);
    int held = static_cast<int>(pool_.length / ent::kSize);
    return std::max(0, std::min(recorded, held));
}

LinkBytes RtEntities::record(int index) const
{
    // Cast to size_t, a negative index would become a huge offset. The index is not compared with
    // size(); the upper end is left to part().
    if (index < 0)
        return {};
    return pool_.part(static_cast<size_t>(index) * ent::kSize, ent::kSize);
}
