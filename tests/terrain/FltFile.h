#pragma once

// The big-endian bytes of an OpenFlight file, written record by record at the offsets of the
// published format: the tests', the fuzz seeds' and the bench's own files.

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "terrain/OpenFltDb.h"

// An OpenFlight file being written, its records appended in order.
class FltFile {
public:
    // The header record, 324 bytes long, or cut to length.
    FltFile& header(const OpenFltHeader& h, size_t length = 324)
    {
        const size_t at = record(1, 324);
        bytes.replace(at + 4, 2, "db");
        put(at + 12, h.revision);
        put(at + 62, h.vertexUnits);
        put(at + 92, static_cast<std::int32_t>(h.projection));
        put(at + 132, h.southWestX);
        put(at + 140, h.southWestY);
        put(at + 148, h.deltaX);
        put(at + 156, h.deltaY);
        put(at + 188, h.southWestLat);
        put(at + 196, h.southWestLon);
        put(at + 204, h.northEastLat);
        put(at + 212, h.northEastLon);
        put(at + 220, h.originLat);
        put(at + 228, h.originLon);
        put(at + 236, h.lambertUpperLat);
        put(at + 244, h.lambertLowerLat);
        put(at + 268, static_cast<std::int32_t>(h.ellipsoid));
        put(at + 276, h.utmZone);
        put(at + 284, h.deltaZ);
        put(at + 292, h.radius);
        put(at + 308, h.majorAxis);
        put(at + 316, h.minorAxis);
        bytes.resize(at + length);
        put(at + 2, static_cast<std::uint16_t>(length));
        return *this;
    }

    // The vertex palette (67) and its vertices with colour (68, 40 bytes each): vertex i lies
    // at byte 8 + 40 i of the palette.
    FltFile& palette(const std::vector<OpenFltPoint>& vertices)
    {
        const size_t at = record(67, 8);
        put(at + 4, static_cast<std::int32_t>(8 + 40 * vertices.size()));
        for (const OpenFltPoint& v : vertices) {
            const size_t vertex = record(68, 40);
            put(vertex + 8, v.x);
            put(vertex + 16, v.y);
            put(vertex + 24, v.z);
        }
        return *this;
    }

    // A face (5, 80 bytes) with its vertex list between push and pop.
    FltFile& face(const std::vector<std::int32_t>& offsets)
    {
        record(5, 80);
        record(10, 4);
        vertexList(offsets);
        record(11, 4);
        return *this;
    }

    FltFile& vertexList(const std::vector<std::int32_t>& offsets)
    {
        const size_t at = record(72, 4 + 4 * offsets.size());
        for (size_t i = 0; i < offsets.size(); ++i)
            put(at + 4 + 4 * i, offsets[i]);
        return *this;
    }

    // A record of its opcode and length, its body zero; answers where it starts.
    size_t record(std::uint16_t opcode, size_t length)
    {
        const size_t at = bytes.size();
        bytes.append(length, '\0');
        put(at, opcode);
        put(at + 2, static_cast<std::uint16_t>(length));
        return at;
    }

    FltFile& with(std::uint16_t opcode, size_t length)
    {
        record(opcode, length);
        return *this;
    }

    template <class T>
    void put(size_t at, T value)
    {
        using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                        std::conditional_t<sizeof(T) == 4, std::uint32_t,
                                                           std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
        const auto bits = std::bit_cast<Bits>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[at + sizeof(T) - 1 - i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }

    std::string bytes;
};
