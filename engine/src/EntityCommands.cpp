// The hook windows' commands on the running entities: "_UpdateEnt" sets the field its code
// names, "_DisableEnt" and "_EnableEnt" stop and restart an entity, which stays in the pool
// marked disabled, and "_UnitCtrl" changes a unit and its members. A command naming an entity,
// a field or a member that does not exist is logged once and changes nothing; a value outside
// its field's range is clamped to it. The scenario's requests "_NewEnt", "_CloneEnt" and
// "_RemoveEnt" make an entity from a catalog entry, copy one and take one out of the run; one
// naming no catalog entry or entity is logged once the same way.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "EngineLog.h"
#include "launch/EntCommandBlock.h"
#include "model/entities/RecordRanges.h"
#include "qx_rtc.h"

namespace {

using namespace record_ranges;

// controlUnit takes just these five codes; a value read with them is a state for kUnitState and an
// entity id for kJoin and kLeave, while kMakeUnit and kReleaseAll ignore it.
constexpr int kUnitState = 9;
constexpr int kMakeUnit = 10;
constexpr int kReleaseAll = 11;
constexpr int kJoin = 12;
constexpr int kLeave = 13;

// The whole text is the key, so a repeated command is logged the first time only, while the same
// mistake with another name or code gets its own line.
void logOnce(const std::string& line)
{
    static std::set<std::string> logged;
    if (logged.insert(line).second)
        brx_engine::logLine(line);
}

// Writes raw bytes at a byte offset, so T must have exactly the width of the field there; a wider
// type would overwrite the field after it.
template <typename T>
void put(EntityExport& record, int at, T value)
{
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + at, &value, sizeof value);
}

// Searches the pool before the player, and the first match wins when names repeat. The result is
// null when nobody has the name.
Qx_Entity* named(Qx_Scenario& scenario, const std::string& name)
{
    for (Qx_Entity* entity : scenario.entities)
        if (name == entity->getName())
            return entity;
    if (scenario.player && name == scenario.player->getName())
        return scenario.player;
    return nullptr;
}

} // namespace

// True means the name was one of the four commands, even if nothing changed; on false the data has
// not been read.
bool Qx_RTC::entityCommand(const char* name, const unsigned char* data)
{
    const bool update = std::strcmp(name, "_UpdateEnt") == 0;
    const bool disable = std::strcmp(name, "_DisableEnt") == 0;
    const bool enable = std::strcmp(name, "_EnableEnt") == 0;
    const bool unit = std::strcmp(name, "_UnitCtrl") == 0;
    if (!update && !disable && !enable && !unit)
        return false;
    const EntCommandBlock block = EntCommandBlock::of(data);
    Qx_Entity* entity = named(*scenario, block.name());
    if (!entity) {
        logOnce(std::string(name) + " names no entity <" + block.name() + ">: it changes nothing");
        return true;
    }
    // Only disable and enable reach the last branch, so the enable flag alone tells them apart.
    if (update)
        updateEntity(*entity, block.code(), block.first(), block.second());
    else if (unit)
        controlUnit(*entity, block.code(), block.value());
    else
        setEnabled(*entity, enable);
    return true;
}

namespace {

// The fields of the requests' data block.
constexpr size_t kIdAt = 0;
// Only "_RemoveEnt" reads a name here. The other two requests keep their source name from byte 12,
// so the two layouts overlap and must not be mixed.
constexpr size_t kRemovedNameAt = 8;
constexpr size_t kSourceAt = 12;
constexpr size_t kClassAt = 92;
constexpr size_t kMapXAt = 172;
constexpr size_t kMapYAt = 176;
constexpr size_t kAltitudeAt = 180;

// The length is capped at NAME_SIZE - 1, so a field without a terminating zero does not run on
// into the next one.
std::string nameAt(const unsigned char* data, size_t at)
{
    const char* field = reinterpret_cast<const char*>(data + at);
    return std::string(field, strnlen(field, NAME_SIZE - 1));
}

// Copies the bytes out because the block is a plain byte array, with no promise that the offset is
// aligned for T.
template <typename T>
T valueAt(const unsigned char* data, size_t at)
{
    T value;
    std::memcpy(&value, data + at, sizeof value);
    return value;
}

} // namespace

bool Qx_RTC::entityRequest(const char* name, const unsigned char* data)
{
    const bool made = std::strcmp(name, "_NewEnt") == 0;
    const bool clone = std::strcmp(name, "_CloneEnt") == 0;
    if (std::strcmp(name, "_RemoveEnt") == 0) {
        // The id alone picks the entity to remove; the name in the block serves only the log line.
        const int id = valueAt<int32_t>(data, kIdAt);
        if (Qx_Entity* entity = scenario->findEntity(id))
            removeEntity(*entity);
        else
            logOnce("_RemoveEnt names no entity <" + nameAt(data, kRemovedNameAt) + "> of id " + std::to_string(id)
                    + ": it changes nothing");
        return true;
    }
    if (!made && !clone)
        return false;
    const std::string source = nameAt(data, kSourceAt);
    std::string cls = nameAt(data, kClassAt);
    if (cls.empty())
        cls = "Entity";
    if (made) {
        // Both the scenario's design and the catalog entry must be found before newEntity is
        // called.
        const ScnRep* design = database_.find(scenario->getId());
        if (!design || !design->findCatalog(source.c_str())) {
            logOnce("_NewEnt names no catalog entry <" + source + ">: it changes nothing");
            return true;
        }
        const WCoord at(valueAt<float>(data, kMapXAt), valueAt<float>(data, kMapYAt), valueAt<float>(data, kAltitudeAt));
        newEntity(source, cls, at);
        return true;
    }
    // Unlike named(), this looks only in the pool, so the player cannot be cloned by name. Testing
    // base first keeps the earliest match.
    Qx_Entity* base = nullptr;
    for (Qx_Entity* entity : scenario->entities)
        if (!base && source == entity->getName())
            base = entity;
    if (!base) {
        logOnce("_CloneEnt names no entity <" + source + ">: it changes nothing");
        return true;
    }
    cloneEntity(*base, cls, valueAt<float>(data, kMapXAt), valueAt<float>(data, kMapYAt));
    return true;
}

void Qx_RTC::updateEntity(Qx_Entity& entity, int code, float first, float second)
{
    const std::string of = std::string("_UpdateEnt of <") + entity.getName() + ">";
    // NaN compares false with both bounds, so the clamp would let it through; infinities are
    // clamped to a bound. The second value matters only for a position.
    if (std::isnan(first) || (code == EntCommandBlock::kPosition && std::isnan(second))) {
        logOnce(of + " holds no number: it changes nothing");
        return;
    }
    auto in = [](float value, const Range& range) { return std::clamp<double>(value, range.lowest, range.highest); };
    EntityExport& record = entity.record_;
    switch (code) {
    case EntCommandBlock::kSpeed: entity.setSpeed(static_cast<float>(in(first, kSpeed))); return;
    case EntCommandBlock::kHeading: entity.setHeading(static_cast<float>(in(first, kAngle))); return;
    case EntCommandBlock::kPitch: entity.setPitch(static_cast<float>(in(first, kAngle))); return;
    case EntCommandBlock::kRoll: entity.setRoll(static_cast<float>(in(first, kAngle))); return;
    case EntCommandBlock::kAltitude:
        // The record is filled from the entity's position after the setter, not from the clamped
        // input, so the two agree.
        entity.setAltitude(in(first, kAltitude));
        record.z = entity.pos.z;
        break;
    case EntCommandBlock::kPosition:
        entity.setUnitPos(in(first, kPlane), in(second, kPlane));
        record.x = entity.pos.x;
        record.y = entity.pos.y;
        break;
    default: logOnce(of + " names no field " + std::to_string(code) + ": it changes nothing"); return;
    }
    entity.changed();
}

// Only the flag changes and the entity stays in the pool, which is how a later "_EnableEnt" can
// still find it by name.
void Qx_RTC::setEnabled(Qx_Entity& entity, bool enabled)
{
    put<int16_t>(entity.record_, EntRecord::enabledAt, enabled ? 1 : 0);
    entity.changed();
}

void Qx_Entity::remove()
{
    put<int16_t>(record_, EntRecord::enabledAt, 0);
    changed();
}

// Keeps both directions in step: the unit's member list, and the member's master pointer and
// recorded unit id.
void Qx_RTC::joinUnit(Qx_Entity& unit, Qx_Entity& member)
{
    // The old unit must drop the member before master is overwritten, or it would stay listed in
    // two units.
    if (member.master)
        leaveUnit(*member.master, member);
    unit.members.addElem(&member, UNIQ);
    member.master = &unit;
    put<int16_t>(unit.record_, EntRecord::isUnitAt, 1);
    member.record_.member_of = static_cast<int16_t>(unit.getId());
    unit.changed();
    member.changed();
}

// The member must belong to this unit. The unit keeps its unit mark even when its last member
// goes.
void Qx_RTC::leaveUnit(Qx_Entity& unit, Qx_Entity& member)
{
    unit.members.remove(&member);
    member.master = nullptr;
    member.record_.member_of = 0;
    member.changed();
}

void Qx_RTC::controlUnit(Qx_Entity& unit, int code, int value)
{
    const std::string of = std::string("_UnitCtrl of <") + unit.getName() + ">";
    if (code == kUnitState) {
        put<int16_t>(unit.record_, EntRecord::unitKindAt, static_cast<int16_t>(std::clamp(value, 0, 1)));
        unit.changed();
        return;
    }
    if (code == kMakeUnit) {
        put<int16_t>(unit.record_, EntRecord::isUnitAt, 1);
        unit.changed();
        return;
    }
    if (code == kReleaseAll) {
        // Each leaveUnit shortens the list, so the first element is taken every time: three
        // members go as 3, 2, 1, 0. A rising index would skip some.
        while (unit.members.size() > 0)
            leaveUnit(unit, *unit.members[0]);
        return;
    }
    if (code != kJoin && code != kLeave) {
        logOnce(of + " names no command " + std::to_string(code) + ": it changes nothing");
        return;
    }
    Qx_Entity* member = scenario->findEntity(value);
    // A unit cannot join itself, and it can release only its own members. Joining one held by
    // another unit is allowed, since joinUnit moves it.
    if (!member || member == &unit || (code == kLeave && member->master != &unit)) {
        logOnce(of + (code == kJoin ? " joins " : " releases ") + "no member of id " + std::to_string(value)
                + ": it changes nothing");
        return;
    }
    if (code == kJoin)
        joinUnit(unit, *member);
    else
        leaveUnit(unit, *member);
}

// Rebuilds the pointers and member lists from the unit ids in the records. Zero means no unit; an
// id that finds nobody, or the entity itself, is reset to zero.
void Qx_RTC::linkUnits()
{
    for (Qx_Entity* entity : scenario->entities) {
        const int unitId = entity->record_.member_of;
        Qx_Entity* unit = unitId ? scenario->findEntity(unitId) : nullptr;
        if (unit && unit != entity)
            joinUnit(*unit, *entity);
        else
            entity->record_.member_of = 0;
    }
}
