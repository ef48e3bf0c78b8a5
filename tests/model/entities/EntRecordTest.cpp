/*
 * Pins the byte layout of two fixed-size records, so that a changed offset, width or byte order
 * fails here. The entity record is checked through a table of its layout constants, then by
 * comparing what its setters write with raw bytes, then through two functions from a unit built as
 * gnu++17. The bitmap record is a plain struct and is checked with sizeof and offsetof.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "map/EntSymbols.h"
#include "model/entities/EntRecord.h"

// No header declares these two, so a changed parameter list must be repeated here by hand or the
// link fails.
int entRecordSizeCxx17();
double entRecordRoundTripCxx17(unsigned char* bytes, double x);

namespace {

struct FieldRow {
    const char* name;
    int at;
    int width;
    int expectedAt;
    int expectedWidth;
};

// ROW(health, 14, 2) becomes {"health", EntRecord::healthAt, EntRecord::healthWidth, 14, 2}: the
// expected numbers stay literals, independent of the header.
#define ROW(field, offset, width) {#field, EntRecord::field##At, EntRecord::field##Width, offset, width}

// The fields lie end to end up to alt, 98 + 4 = 102, except that bytes 12 and 13 belong to no row.
// Some offsets, such as 66 for the eight-byte x, are not multiples of the width.
const FieldRow kRecordFields[] = {
    ROW(id, 0, 4),        ROW(index, 4, 4),     ROW(color, 8, 4),     ROW(health, 14, 2),
    ROW(damage, 16, 2),   ROW(force, 18, 2),    ROW(platform, 20, 2), ROW(category, 22, 2),
    ROW(enabled, 24, 2),  ROW(shown, 26, 2),    ROW(controllable, 28, 2), ROW(mark, 30, 2),
    ROW(runtime, 32, 2),  ROW(free, 34, 2),     ROW(isUnit, 36, 2),   ROW(clamped, 38, 2),
    ROW(geoValid, 40, 2), ROW(unitKind, 42, 2), ROW(fresh, 44, 2),    ROW(unitId, 46, 2),
    ROW(sourceId, 48, 2), ROW(speed, 50, 4),    ROW(heading, 54, 4),  ROW(pitch, 58, 4),
    ROW(roll, 62, 4),     ROW(x, 66, 8),        ROW(y, 74, 8),        ROW(z, 82, 8),
    ROW(lat, 90, 4),      ROW(lon, 94, 4),      ROW(alt, 98, 4),
};

#undef ROW

TEST(EntRecordTest, EveryFieldLiesAtItsOffsetWithItsWidth)
{
    EXPECT_EQ(sizeof(EntRecord), 102u);
    for (const FieldRow& row : kRecordFields) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.at, row.expectedAt);
        EXPECT_EQ(row.width, row.expectedWidth);
    }
}

// A record at an odd address of a pool, as record i lies at byte 102 x i: every field is
// written little-endian at its offset and nothing else is touched.
TEST(EntRecordTest, FieldsAreWrittenLittleEndianAtAnyAddress)
{
    std::vector<unsigned char> pool(1 + 102 + 1, 0xEE);
    auto* rec = reinterpret_cast<EntRecord*>(pool.data() + 1);
    std::memset(rec->bytes, 0, EntRecord::kSize);

    rec->setId(0x01020304);
    // Above 32767, so reading the same value back also shows that health is unsigned.
    rec->setHealth(0xA0B0);
    // As 16 bits -2 is 0xFFFE, hence 0xFE at byte 46 and 0xFF at 47.
    rec->setUnitId(-2);
    rec->setX(1.5);
    rec->setAlt(-0.25f);

    const unsigned char id[] = {0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(std::memcmp(rec->bytes + 0, id, 4), 0);
    EXPECT_EQ(rec->bytes[14], 0xB0);
    EXPECT_EQ(rec->bytes[15], 0xA0);
    EXPECT_EQ(rec->bytes[46], 0xFE);
    EXPECT_EQ(rec->bytes[47], 0xFF);
    const unsigned char onePointFive[] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
    EXPECT_EQ(std::memcmp(rec->bytes + 66, onePointFive, 8), 0);
    const unsigned char minusQuarter[] = {0, 0, 0x80, 0xBE};
    EXPECT_EQ(std::memcmp(rec->bytes + 98, minusQuarter, 4), 0);
    EXPECT_EQ(pool.front(), 0xEE);
    EXPECT_EQ(pool.back(), 0xEE);

    EXPECT_EQ(rec->id(), 0x01020304);
    EXPECT_EQ(rec->health(), 0xA0B0);
    EXPECT_EQ(rec->unitId(), -2);
    EXPECT_EQ(rec->x(), 1.5);
    EXPECT_EQ(rec->alt(), -0.25f);
}

TEST(EntRecordTest, AUnitBuiltAsCpp17SeesTheSameRecord)
{
    EXPECT_EQ(entRecordSizeCxx17(), EntRecord::kSize);
    EntRecord rec{};
    EXPECT_EQ(entRecordRoundTripCxx17(rec.bytes, 2.25), 2.25);
    EXPECT_EQ(rec.x(), 2.25);
}

TEST(TexBitmapTest, RecordLayoutAndANewRecordIsZero)
{
    EXPECT_EQ(sizeof(TexBitmap), 164u);
    const struct {
        const char* name;
        size_t at;
        size_t expected;
    } fields[] = {
        {"id", offsetof(TexBitmap, id), 0},       {"rotatable", offsetof(TexBitmap, rotatable), 4},
        {"scale", offsetof(TexBitmap, scale), 20}, {"code", offsetof(TexBitmap, code), 24},
        {"name", offsetof(TexBitmap, name), 34},   {"file", offsetof(TexBitmap, file), 64},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(field.at, field.expected);
    }
    EXPECT_EQ(sizeof(TexBitmap::code), 10u);
    EXPECT_EQ(sizeof(TexBitmap::name), 30u);
    EXPECT_EQ(sizeof(TexBitmap::file), 100u);

    // Without parentheses after the type, new does not zero the memory itself, so the zeros have
    // to come from the type.
    auto* fresh = new TexBitmap;
    const unsigned char zero[sizeof(TexBitmap)] = {};
    EXPECT_EQ(std::memcmp(fresh, zero, sizeof zero), 0);
    delete fresh;
}

} // namespace
