/*
 * Gives typed access to a packed block of bytes. One macro turns a type, a name and a hand-written
 * offset into a getter, a setter and two constants, the field's offset and its width. The
 * accessors go through the private read and write templates, while the constants feed the chain of
 * assertions at the end, where a wrong offset or width stops the build. Nothing initializes the
 * bytes here: a plain local record holds indeterminate values until it is filled, whereas one made
 * with empty braces is all zeros.
 */
#pragma once

// The runtime record of an entity: 102 bytes, fields back to back, little-endian. The
// simulation process maps the same records in the entity pool, so the layout is fixed and
// every field is read and written by copying its bytes at its offset. This header is shared
// with the engine and compiles as C++17 with only the C library.

#include <cstdint>
#include <cstring>

// The accessors copy bytes without swapping them, so the host's own order becomes the record's
// order. On a big-endian host the int32 value 1, stored as 01 00 00 00, would read back as
// 16777216.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the entity record is little-endian");

// Type fixes both the value's type and the number of bytes copied: x, a double at 66, covers 66 to
// 73, and y starts at 74. The setters check no range; a wider argument is narrowed at the call,
// before the bytes are written.
#define BRX_ENT_FIELD(Type, name, setter, offset)                                              \
    static constexpr int name##At = offset;                                                    \
    static constexpr int name##Width = sizeof(Type);                                           \
    Type name() const { return read<Type>(offset); }                                           \
    void setter(Type value) { write(offset, value); }

struct EntRecord {
    static constexpr int kSize = 102;

    // Offsets follow the packing, not the natural alignment: speed, a float, lies at 50 and x, a
    // double, at 66. A field added or widened here shifts each later offset, kSize and the
    // matching assertions.
    BRX_ENT_FIELD(int32_t, id, setId, 0)
    BRX_ENT_FIELD(int32_t, index, setIndex, 4)
    BRX_ENT_FIELD(int32_t, color, setColor, 8)
    // bytes 12 and 13 are not used by the workstation
    BRX_ENT_FIELD(uint16_t, health, setHealth, 14)
    BRX_ENT_FIELD(int16_t, damage, setDamage, 16)
    BRX_ENT_FIELD(int16_t, force, setForce, 18)
    BRX_ENT_FIELD(int16_t, platform, setPlatform, 20)
    BRX_ENT_FIELD(int16_t, category, setCategory, 22)
    BRX_ENT_FIELD(int16_t, enabled, setEnabled, 24)
    BRX_ENT_FIELD(int16_t, shown, setShown, 26)
    BRX_ENT_FIELD(int16_t, controllable, setControllable, 28)
    BRX_ENT_FIELD(int16_t, mark, setMark, 30)
    BRX_ENT_FIELD(int16_t, runtime, setRuntime, 32)
    BRX_ENT_FIELD(int16_t, free, setFree, 34)
    BRX_ENT_FIELD(int16_t, isUnit, setIsUnit, 36)
    BRX_ENT_FIELD(int16_t, clamped, setClamped, 38)
    BRX_ENT_FIELD(int16_t, geoValid, setGeoValid, 40)
    BRX_ENT_FIELD(int16_t, unitKind, setUnitKind, 42)
    BRX_ENT_FIELD(int16_t, fresh, setFresh, 44)
    BRX_ENT_FIELD(int16_t, unitId, setUnitId, 46)
    BRX_ENT_FIELD(int16_t, sourceId, setSourceId, 48)
    BRX_ENT_FIELD(float, speed, setSpeed, 50)
    BRX_ENT_FIELD(float, heading, setHeading, 54)
    BRX_ENT_FIELD(float, pitch, setPitch, 58)
    BRX_ENT_FIELD(float, roll, setRoll, 62)
    BRX_ENT_FIELD(double, x, setX, 66)
    BRX_ENT_FIELD(double, y, setY, 74)
    BRX_ENT_FIELD(double, z, setZ, 82)
    BRX_ENT_FIELD(float, lat, setLat, 90)
    BRX_ENT_FIELD(float, lon, setLon, 94)
    BRX_ENT_FIELD(float, alt, setAlt, 98)

    unsigned char bytes[kSize];

private:
    template <class T>
    T read(int offset) const
    {
        // The copy through a local works at an unaligned address, where reading through a cast
        // pointer would be undefined behaviour.
        T value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    }

    // T comes from the setter's parameter type, so the copy is as wide as the declared field
    // whatever the caller passed.
    template <class T>
    void write(int offset, T value)
    {
        std::memcpy(bytes + offset, &value, sizeof value);
    }
};

#undef BRX_ENT_FIELD

static_assert(sizeof(EntRecord) == EntRecord::kSize, "no padding in the entity record");
// Follows from the byte array being the only data member; a plain int or double member would raise
// the alignment and bring in padding.
static_assert(alignof(EntRecord) == 1, "records lie at any byte of the pool");
// From here each offset must equal the previous offset plus the previous width. If unitId at 46
// became an int32_t, its end would be 50 and the check on sourceId at 48 would fail.
static_assert(EntRecord::indexAt == EntRecord::idAt + EntRecord::idWidth, "index follows id");
static_assert(EntRecord::colorAt == EntRecord::indexAt + EntRecord::indexWidth, "color follows index");
// The one gap in the chain: color ends at 12, and 2 more bytes give 14.
static_assert(EntRecord::healthAt == EntRecord::colorAt + EntRecord::colorWidth + 2, "two unused bytes");
static_assert(EntRecord::damageAt == EntRecord::healthAt + EntRecord::healthWidth, "damage follows health");
static_assert(EntRecord::forceAt == EntRecord::damageAt + EntRecord::damageWidth, "force follows damage");
static_assert(EntRecord::platformAt == EntRecord::forceAt + EntRecord::forceWidth, "platform follows force");
static_assert(EntRecord::categoryAt == EntRecord::platformAt + EntRecord::platformWidth, "category");
static_assert(EntRecord::enabledAt == EntRecord::categoryAt + EntRecord::categoryWidth, "enabled");
static_assert(EntRecord::shownAt == EntRecord::enabledAt + EntRecord::enabledWidth, "shown");
static_assert(EntRecord::controllableAt == EntRecord::shownAt + EntRecord::shownWidth, "controllable");
static_assert(EntRecord::markAt == EntRecord::controllableAt + EntRecord::controllableWidth, "mark");
static_assert(EntRecord::runtimeAt == EntRecord::markAt + EntRecord::markWidth, "runtime");
static_assert(EntRecord::freeAt == EntRecord::runtimeAt + EntRecord::runtimeWidth, "free");
static_assert(EntRecord::isUnitAt == EntRecord::freeAt + EntRecord::freeWidth, "isUnit");
static_assert(EntRecord::clampedAt == EntRecord::isUnitAt + EntRecord::isUnitWidth, "clamped");
static_assert(EntRecord::geoValidAt == EntRecord::clampedAt + EntRecord::clampedWidth, "geoValid");
static_assert(EntRecord::unitKindAt == EntRecord::geoValidAt + EntRecord::geoValidWidth, "unitKind");
static_assert(EntRecord::freshAt == EntRecord::unitKindAt + EntRecord::unitKindWidth, "fresh");
static_assert(EntRecord::unitIdAt == EntRecord::freshAt + EntRecord::freshWidth, "unitId");
static_assert(EntRecord::sourceIdAt == EntRecord::unitIdAt + EntRecord::unitIdWidth, "sourceId");
static_assert(EntRecord::speedAt == EntRecord::sourceIdAt + EntRecord::sourceIdWidth, "speed");
static_assert(EntRecord::headingAt == EntRecord::speedAt + EntRecord::speedWidth, "heading");
static_assert(EntRecord::pitchAt == EntRecord::headingAt + EntRecord::headingWidth, "pitch");
static_assert(EntRecord::rollAt == EntRecord::pitchAt + EntRecord::pitchWidth, "roll");
static_assert(EntRecord::xAt == EntRecord::rollAt + EntRecord::rollWidth, "x");
static_assert(EntRecord::yAt == EntRecord::xAt + EntRecord::xWidth, "y");
static_assert(EntRecord::zAt == EntRecord::yAt + EntRecord::yWidth, "z");
static_assert(EntRecord::latAt == EntRecord::zAt + EntRecord::zWidth, "lat");
static_assert(EntRecord::lonAt == EntRecord::latAt + EntRecord::latWidth, "lon");
static_assert(EntRecord::altAt == EntRecord::lonAt + EntRecord::lonWidth, "alt");
// 98 plus 4 gives 102, so the chain closes exactly on the size.
static_assert(EntRecord::altAt + EntRecord::altWidth == EntRecord::kSize, "alt ends the record");
