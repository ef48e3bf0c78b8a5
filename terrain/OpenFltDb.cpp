/*
 * Turns binary OpenFlight files into lists of polygons in metres and keeps them as records of a
 * layer that is saved as a text ".opf" file. FltReader walks the bytes once, collects the
 * palette's vertices and resolves each face's vertex list to points. The database then owns the
 * record: it sets the back pointer, the face colours and the list of faces to draw. Those three
 * are derived, so they must be made again whenever records are copied, replaced or loaded. Bounds
 * come before colours, since automatic colouring reads the record's lowest and highest altitude.
 */
#include "terrain/OpenFltDb.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

#include "core/FileLimits.h"
#include "core/Format.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "core/WholeFile.h"
#include "database/SqlExchange.h"
#include "terrain/LayerBox.h"
#include "terrain/TerrainFiles.h"

namespace {

// The opcodes the reader takes; every other record is skipped by its length.
enum : unsigned {
    kHeaderRecord = 1,
    kFaceRecord = 5,
    kPushRecord = 10,
    kPopRecord = 11,
    kVertexPalette = 67,
    kVertexWithColor = 68,
    kVertexWithNormal = 69,
    kVertexWithNormalUv = 70,
    kVertexWithUv = 71,
    kVertexList = 72,
};

// Nesting is only counted, not recursed into; the push that would make the depth 257 is refused.
constexpr int kMaxNesting = 256;

// A record's bytes: every field is read big-endian at an offset checked against its length.
class FltRecord {
public:
    // Only a view is kept, so the file's bytes must outlive the record.
    explicit FltRecord(std::string_view bytes) : bytes_(bytes) {}

    size_t size() const { return bytes_.size(); }

    // The field of T's size at offset at; empty when the record ends before it.
    template <class T>
    std::optional<T> at(size_t offset) const
    {
        // The offset is compared first because the unsigned subtraction would wrap for an offset
        // past the end. In a 10-byte record a 4-byte field at 8 is empty: 10 - 8 leaves 2.
        if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T))
            return std::nullopt;
        using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                        std::conditional_t<sizeof(T) == 4, std::uint32_t,
                                                           std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
        Bits bits = 0;
        // The first byte ends up highest whatever the host's byte order: 0x00 0x48 gives 72.
        for (size_t i = 0; i < sizeof(T); ++i)
            bits = static_cast<Bits>((bits << 8) | static_cast<unsigned char>(bytes_[offset + i]));
        // The bits are taken over unchanged, which serves doubles and negative numbers alike: 0xFF
        // 0xFE as a 16-bit signed field is -2.
        return std::bit_cast<T>(bits);
    }

private:
    std::string_view bytes_;
};

// One field of the header: where the published layout puts it and how big it is there.
struct HeaderField {
    const char* name;
    size_t offset;
    size_t size;
    bool (*store)(const FltRecord& record, size_t offset, OpenFltHeader& header);
};

// Stored is the type in the file and may differ from the member's: the ellipsoid is read as a
// 32-bit integer and kept as a double. A field beyond the record's end leaves the member as it
// was.
template <auto Member, class Stored>
bool storeField(const FltRecord& record, size_t offset, OpenFltHeader& header)
{
    const std::optional<Stored> value = record.at<Stored>(offset);
    if (value)
        header.*Member = static_cast<std::remove_reference_t<decltype(header.*Member)>>(*value);
    return value.has_value();
}

template <auto Member, class Stored>
constexpr HeaderField field(const char* name, size_t offset)
{
    return {name, offset, sizeof(Stored), storeField<Member, Stored>};
}

using H = OpenFltHeader;
// Offsets count from the start of the record, its opcode and length included. The last field ends
// at 316 + 8, so a header below 324 bytes is refused.
constexpr HeaderField kHeaderFields[] = {
    field<&H::revision, std::int32_t>("the format revision", 12),
    field<&H::vertexUnits, std::int8_t>("the vertex units", 62),
    field<&H::projection, std::int32_t>("the projection type", 92),
    field<&H::southWestX, double>("the south-west database x", 132),
    field<&H::southWestY, double>("the south-west database y", 140),
    field<&H::deltaX, double>("the delta x", 148),
    field<&H::deltaY, double>("the delta y", 156),
    field<&H::southWestLat, double>("the south-west latitude", 188),
    field<&H::southWestLon, double>("the south-west longitude", 196),
    field<&H::northEastLat, double>("the north-east latitude", 204),
    field<&H::northEastLon, double>("the north-east longitude", 212),
    field<&H::originLat, double>("the origin latitude", 220),
    field<&H::originLon, double>("the origin longitude", 228),
    field<&H::lambertUpperLat, double>("the Lambert upper latitude", 236),
    field<&H::lambertLowerLat, double>("the Lambert lower latitude", 244),
    field<&H::ellipsoid, std::int32_t>("the earth ellipsoid model", 268),
    field<&H::utmZone, std::int16_t>("the UTM zone", 276),
    field<&H::deltaZ, double>("the delta z", 284),
    field<&H::radius, double>("the earth radius", 292),
    field<&H::majorAxis, double>("the earth major axis", 308),
    field<&H::minorAxis, double>("the earth minor axis", 316),
};

// Metres per vertex unit; an unknown code counts as metres.
double metresPerUnit(int units)
{
    switch (units) {
    case 1: return 1000.0;
    case 4: return 0.3048;
    case 5: return 0.0254;
    case 8: return 1852.0;
    default: return 1.0;
    }
}

bool isVertex(unsigned opcode)
{
    // This holds only while the four vertex opcodes stay consecutive, 68 to 71.
    return opcode >= kVertexWithColor && opcode <= kVertexWithUv;
}

// The walk over the records of one file.
class FltReader {
public:
    FltReader(OpenFltLayer& record, std::string& reason) : record_(record), reason_(reason) {}

    // Steps from record to record by the length each one states. On false the reason is set, but
    // polygons found before the fault remain in the record, so the caller must discard it.
    bool read(std::string_view bytes)
    {
        if (bytes.empty())
            return refuse("no header record first");
        size_t at = 0;
        while (at < bytes.size()) {
            if (bytes.size() - at < 4)
                return refuse("a record cut short at byte " + std::to_string(at));
            const FltRecord head(bytes.substr(at, 4));
            // The view has exactly four bytes, so both optionals hold a value.
            const unsigned opcode = *head.at<std::uint16_t>(0);
            const size_t length = *head.at<std::uint16_t>(2);
            // The length counts the record's own four leading bytes. A length of 0 would keep the
            // walk on the same byte for ever.
            if (length < 4)
                return refuse("a record length below 4 at byte " + std::to_string(at));
            if (length > bytes.size() - at)
                return refuse("a record running past the end of the file at byte " + std::to_string(at));
            if (at == 0 && opcode != kHeaderRecord)
                return refuse("no header record first");
            bool goOn = true;
            if (!take(opcode, FltRecord(bytes.substr(at, length)), at, goOn))
                return false;
            // Ending here is a success: the bytes behind the closing pop are not looked at.
            if (!goOn)
                break;
            at += length;
        }
        return true;
    }

private:
    struct Vertex {
        size_t offset;
        OpenFltPoint point;
    };

    bool refuse(std::string reason)
    {
        reason_ = std::move(reason);
        return false;
    }

    // One record at the byte at of the file; goOn false ends the read there.
    bool take(unsigned opcode, const FltRecord& record, size_t at, bool& goOn)
    {
        switch (opcode) {
        case kHeaderRecord:
            // Only the record at byte 0 fills the header; a later one is skipped, so the unit
            // scale cannot change midway.
            return at != 0 || readHeader(record);
        case kFaceRecord:
            // A face's vertex list stands one level below it. For a face at depth 1, the push
            // makes the depth 2, a list there is taken because 1 == 2 - 1, and the pop back to 1
            // forgets the face.
            faceDepth_ = depth_;
            return true;
        case kPushRecord:
            if (++depth_ > kMaxNesting)
                return refuse("nesting deeper than " + std::to_string(kMaxNesting) + " levels");
            return true;
        case kPopRecord:
            // A pop without an open push ends the walk instead of taking the depth below 0.
            if (depth_ == 0) {
                goOn = false;
                return true;
            }
            if (--depth_ == faceDepth_)
                faceDepth_ = -1;
            return true;
        case kVertexPalette: {
            const std::optional<std::int32_t> total = record.at<std::int32_t>(4);
            // The stated length covers the palette record itself, whose opcode, length and this
            // field already take 8 bytes.
            if (!total || *total < 8)
                return refuse("a vertex palette without its length");
            paletteStart_ = at;
            paletteLength_ = static_cast<size_t>(*total);
            // A new palette replaces the last one, as its offsets count from its own start.
            // Polygons already built hold copies of their points and are not affected.
            vertices_.clear();
            stride_ = 0;
            return true;
        }
        case kVertexList:
            return faceDepth_ >= 0 && faceDepth_ == depth_ - 1 ? readVertexList(record) : true;
        default:
            return isVertex(opcode) ? readVertex(record, at) : true;
        }
    }

    bool readHeader(const FltRecord& record)
    {
        // The fields are tried in table order, so the reason names the first one in the table that
        // does not fit.
        for (const HeaderField& f : kHeaderFields)
            if (!f.store(record, f.offset, record_.header))
                return refuse(std::string("a header shorter than its fields: ") + f.name + " at byte "
                              + std::to_string(f.offset));
        // The header is required to be the first record, so the scale is set before any vertex
        // uses it.
        scale_ = metresPerUnit(record_.header.vertexUnits);
        return true;
    }

    // A vertex inside the palette, kept under its offset from the palette's start.
    bool readVertex(const FltRecord& record, size_t at)
    {
        // Vertices outside the palette's span are skipped, not refused. Before the first palette
        // its length is 0, so none is kept.
        if (at < paletteStart_ || at - paletteStart_ >= paletteLength_ || paletteLength_ == 0)
            return true;
        const std::optional<double> x = record.at<double>(8);
        const std::optional<double> y = record.at<double>(16);
        const std::optional<double> z = record.at<double>(24);
        if (!x || !y || !z)
            return refuse("a vertex record shorter than its coordinates at byte " + std::to_string(at));
        const OpenFltPoint point{*x * scale_, *y * scale_, *z * scale_};
        // Tested after scaling, which also catches a finite coordinate that overflows when
        // multiplied by the unit.
        if (!allFinite(point.x, point.y, point.z))
            return refuse("a vertex that is not a finite number at byte " + std::to_string(at));
        const size_t offset = at - paletteStart_;
        // The second vertex sets the stride and any other gap resets it to 0 for good. Offsets 8,
        // 48 and 88 give 40; a next one at 152 makes the gap 64 and leaves lookups to the search.
        if (vertices_.size() == 1)
            stride_ = offset - vertices_.front().offset;
        else if (vertices_.size() > 1 && offset - vertices_.back().offset != stride_)
            stride_ = 0;
        // The walk only moves forward, so the offsets rise, as the binary search requires.
        vertices_.push_back({offset, point});
        return true;
    }

    // The vertex kept under the offset: straight by its place while the palette's records are of
    // one length, else by a search.
    const Vertex* vertexAt(size_t offset) const
    {
        // With the first offset 8 and stride 40, offset 88 is place 2. Offset 90 leaves a
        // remainder and goes to the search, which finds nothing. A stride of 0 must be ruled out
        // first: it would divide by zero, and the table may be empty.
        if (stride_ != 0 && offset >= vertices_.front().offset && (offset - vertices_.front().offset) % stride_ == 0) {
            const size_t place = (offset - vertices_.front().offset) / stride_;
            return place < vertices_.size() ? &vertices_[place] : nullptr;
        }
        const auto found = std::lower_bound(vertices_.begin(), vertices_.end(), offset,
                                            [](const Vertex& v, size_t key) { return v.offset < key; });
        // The search gives the first offset not below the wanted one, so equality still has to be
        // checked.
        return found != vertices_.end() && found->offset == offset ? &*found : nullptr;
    }

    bool readVertexList(const FltRecord& record)
    {
        OpenFltPolygon polygon;
        polygon.reserve((record.size() - 4) / 4);
        // Every four bytes after the record's first four are one offset: a 16-byte record names
        // three vertices. One to three bytes left over are ignored.
        for (size_t offset = 4; offset + 4 <= record.size(); offset += 4) {
            // The step through 32 unsigned bits keeps a negative value from being sign-extended:
            // -1 becomes 4294967295, which the lookup then has to find like any other offset.
            const auto wanted = static_cast<size_t>(static_cast<std::uint32_t>(*record.at<std::int32_t>(offset)));
            const Vertex* found = vertexAt(wanted);
            if (!found)
                return refuse("a vertex list offset outside the palette: " + std::to_string(wanted));
            polygon.push_back(found->point);
        }
        // A list without offsets adds no polygon.
        if (!polygon.empty())
            record_.polygons.push_back(std::move(polygon));
        return true;
    }

    OpenFltLayer& record_;
    std::string& reason_;
    double scale_ = 1.0;
    // Pushes not yet closed by a pop.
    int depth_ = 0;
    // The depth of the face whose lists are being taken, -1 for none.
    int faceDepth_ = -1;
    size_t paletteStart_ = 0;
    size_t paletteLength_ = 0;
    std::vector<Vertex> vertices_;  // in the order of their offsets
    size_t stride_ = 0;             // between the offsets of vertices_ while all are as far apart
};

// The header's doubles in the order of the ".opf" file.
constexpr double OpenFltHeader::*kHeaderReals[] = {
    &H::southWestX,   &H::southWestY,   &H::deltaX,          &H::deltaY,          &H::deltaZ,
    &H::southWestLat, &H::southWestLon, &H::northEastLat,    &H::northEastLon,    &H::originLat,
    &H::originLon,    &H::lambertUpperLat, &H::lambertLowerLat, &H::radius,       &H::ellipsoid,
    &H::majorAxis,    &H::minorAxis,
};
// Saving and loading both run through this table, so its order and length are part of the file
// format.
static_assert(std::size(kHeaderReals) == 17);

// A double as "%.17g" writes it in the "C" locale, on a line of its own.
bool saveExact(FILE* out, double value)
{
    // 17 significant digits bring every finite double back exactly. The longest such text, sign
    // and exponent included, takes 24 characters.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
    return token_detail::writeNumberText(out, text, static_cast<int>(written.ptr - text), '\n') >= 0;
}

// The shortest texts of a record and of a point: what a count may promise per member.
constexpr long kRecordBytes = 60;
constexpr long kPointBytes = 6;

} // namespace

// Does nothing for a record without an owner or in a layer that is not movable. Only the record's
// own corners are made again here, not those of the database.
void OpenFltLayer::move(float dx, float dy)
{
    if (!owner_ || !owner_->movable)
        return;
    for (OpenFltPolygon& polygon : polygons)
        for (OpenFltPoint& point : polygon) {
            point.x += dx;
            point.y += dy;
        }
    computeBounds();
}

void OpenFltLayer::setColor(int packed)
{
    color = packed;
    colorToRgb(packed, red, green, blue);
}

// Makes one colour per polygon, at the same index. It needs up-to-date corners, because automatic
// colouring takes its altitude range from them.
void OpenFltLayer::refresh()
{
    setColor(color);
    drawFilled = filled != 0;
    faceColours.assign(polygons.size(), FaceColour{{red, green, blue}});
    if (!autoColor)
        return;
    const double low = lowerLeft.z;
    const double span = upperRight.z - low;
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const OpenFltPolygon& face = polygons[i];
        // An empty face keeps the plain colour; its mean would divide by zero.
        if (face.empty())
            continue;
        double sum = 0.0;
        for (const OpenFltPoint& p : face)
            sum += p.z;
        // The face's mean altitude becomes a share of the range: with 100 to 300 and a mean of
        // 250, t is 0.75, giving red 0.75 and blue 0.25. A record with no height range gets t = 0.
        const float t = span > 0.0 ? static_cast<float>((sum / face.size() - low) / span) : 0.0f;
        faceColours[i] = FaceColour{{t, 0.2f, 1.0f - t}};
    }
}

void OpenFltLayer::reproject()
{
    drawnFaces.clear();
    // The level of detail is the step between drawn faces: ten polygons at level 4 draw 0, 4 and
    // 8. The lower bound of 1 matters, as a step of 0 would never end the loop.
    const std::size_t step = static_cast<std::size_t>(std::clamp(lod, 1, 100));
    // Indices are kept, not faces, so the list is out of date as soon as polygons are added or
    // removed.
    for (std::size_t i = 0; i < polygons.size(); i += step)
        drawnFaces.push_back(i);
}

void OpenFltLayer::computeBounds()
{
    LayerBox box;
    double lowest = 0.0;
    double highest = 0.0;
    for (const OpenFltPolygon& polygon : polygons)
        for (const OpenFltPoint& point : polygon) {
            // The first point sets both heights, and this must come before the box grows. Starting
            // from 0 would give ground at 200 to 300 a lowest altitude of 0.
            if (box.empty())
                lowest = highest = point.z;
            box.grow(point.x, point.y);
            lowest = std::min(lowest, point.z);
            highest = std::max(highest, point.z);
        }
    lowerLeft = box.lowerLeft();
    upperRight = box.upperRight();
    // The box is grown by x and y alone, so the heights go in after the corners are assigned.
    lowerLeft.z = lowest;
    upperRight.z = highest;
}

bool OpenFltLayer::save(FILE* out) const
{
    bool ok = saveString(out, name.c_str()) > 0;
    ok = saveNumbers(out, hidden, filled, lineSize, boxOnly, color, autoColor) > 0 && ok;
    ok = saveNumbers(out, header.revision, int{header.vertexUnits}, int{header.projection}, int{header.utmZone}) > 0
         && ok;
    for (double OpenFltHeader::*real : kHeaderReals)
        ok = saveExact(out, header.*real) && ok;
    ok = lowerLeft.save(out) && upperRight.save(out) && ok;
    ok = saveNumbers(out, static_cast<int>(polygons.size())) > 0 && ok;
    for (const OpenFltPolygon& polygon : polygons) {
        ok = saveNumbers(out, static_cast<int>(polygon.size())) > 0 && ok;
        for (const OpenFltPoint& point : polygon)
            ok = saveNumbers(out, point.x, point.y, point.z) > 0 && ok;
    }
    return ok;
}

// Fills the saved fields only. The owner, the face colours and the drawn faces are set by
// adoptRecords, and after a failure the record is partly filled and must be dropped.
bool OpenFltLayer::load(FILE* in)
{
    name = loadString(in);
    // An empty name is accepted; it counts as a failure only when the file has ended.
    if (name.empty() && std::feof(in))
        return readFailure(in, "the name of an OpenFlight record");
    if (loadNumbers(in, hidden, filled, lineSize, boxOnly, color, autoColor) != 6)
        return readFailure(in, "the settings of an OpenFlight record");
    setColor(color);
    int units = 0;
    int projection = 0;
    int zone = 0;
    // The ranges are tested on whole ints before the casts, which would otherwise turn a zone of
    // 70000 into another number unnoticed.
    if (loadNumbers(in, header.revision, units, projection, zone) != 4 || units < INT8_MIN || units > INT8_MAX
        || projection < INT16_MIN || projection > INT16_MAX || zone < INT16_MIN || zone > INT16_MAX)
        return readFailure(in, "the revision, units, projection and zone of an OpenFlight record");
    header.vertexUnits = static_cast<std::int8_t>(units);
    header.projection = static_cast<std::int16_t>(projection);
    header.utmZone = static_cast<std::int16_t>(zone);
    for (double OpenFltHeader::*real : kHeaderReals)
        if (loadNumbers(in, header.*real) != 1)
            return readFailure(in, "a header value of an OpenFlight record");
    if (!lowerLeft.load(in) || !upperRight.load(in))
        return readFailure(in, "the corners of an OpenFlight record");
    int count = 0;
    // A polygon takes at least two bytes, a digit and a line end for its point count.
    if (!loadCount(in, count, 2))
        return readFailure(in, "the number of polygons of an OpenFlight record");
    polygons.assign(static_cast<size_t>(count), {});
    for (OpenFltPolygon& polygon : polygons) {
        int points = 0;
        if (!loadCount(in, points, kPointBytes))
            return readFailure(in, "the number of points of a polygon");
        polygon.resize(static_cast<size_t>(points));
        for (OpenFltPoint& point : polygon)
            if (loadNumbers(in, point.x, point.y, point.z) != 3 || !allFinite(point.x, point.y, point.z))
                return readFailure(in, "a point of a polygon");
    }
    return true;
}

bool readOpenFlt(std::string_view bytes, OpenFltLayer& record, std::string& reason)
{
    if (!FltReader(record, reason).read(bytes))
        return false;
    // Polygons arrive without corners, and the database's bounds and colours are built on them.
    record.computeBounds();
    return true;
}

bool readOpenFltFile(const std::string& path, OpenFltLayer& record, std::string& reason)
{
    std::string bytes;
    if (readWholeFile(path.c_str(), bytes) != WholeFileRead::Read) {
        reason = "cannot read the file";
        return false;
    }
    return readOpenFlt(bytes, record, reason);
}

OpenFltDb::OpenFltDb(const OpenFltDb& other)
    : records(other.records), fileName(other.fileName), lowerLeft(other.lowerLeft), upperRight(other.upperRight),
      lod(other.lod), autoLod(other.autoLod), selectable(other.selectable), movable(other.movable)
{
    // The copied records would still name the other database as their owner, and move would then
    // ask that one whether it is movable.
    adoptRecords();
}

OpenFltDb& OpenFltDb::operator=(const OpenFltDb& other)
{
    if (this != &other) {
        records = other.records;
        fileName = other.fileName;
        lowerLeft = other.lowerLeft;
        upperRight = other.upperRight;
        lod = other.lod;
        autoLod = other.autoLod;
        selectable = other.selectable;
        movable = other.movable;
        adoptRecords();
    }
    return *this;
}

// Has to run after every replacement of the whole record list, with the records' corners already
// set, since refresh reads them.
void OpenFltDb::adoptRecords()
{
    for (OpenFltLayer& record : records) {
        record.owner_ = this;
        record.refresh();
        record.reproject();
    }
}

// A record from a source already present replaces only that record's header, polygons and corners;
// its name, colour and other settings stay. Records with an empty source are always appended. The
// reference returned is good until the list next changes, as growing it may move the records.
OpenFltLayer& OpenFltDb::add(OpenFltLayer record)
{
    record.owner_ = this;
    record.lod = lod;
    const auto same = std::find_if(records.begin(), records.end(), [&](const OpenFltLayer& r) {
        return !record.source.empty() && r.source == record.source;
    });
    OpenFltLayer* kept = nullptr;
    if (same == records.end()) {
        records.push_back(std::move(record));
        kept = &records.back();
    } else {
        same->header = record.header;
        same->polygons = std::move(record.polygons);
        same->lowerLeft = record.lowerLeft;
        same->upperRight = record.upperRight;
        kept = &*same;
    }
    computeBounds();
    // Both lists depend on the polygons just taken over; the old colours and indices may not match
    // their number.
    kept->refresh();
    kept->reproject();
    return *kept;
}

void OpenFltDb::clearRecords()
{
    records.clear();
    fileName.clear();
    lowerLeft = upperRight = WCoord();
}

void OpenFltDb::computeBounds()
{
    LayerBox box;
    double lowest = 0.0;
    double highest = 0.0;
    for (const OpenFltLayer& record : records) {
        // A record without polygons has no real extent, and its corners would stretch the layer's
        // box to a place where nothing lies.
        if (record.polygons.empty())
            continue;
        if (box.empty()) {
            lowest = record.lowerLeft.z;
            highest = record.upperRight.z;
        }
        box.grow(record.lowerLeft);
        box.grow(record.upperRight);
        lowest = std::min(lowest, record.lowerLeft.z);
        highest = std::max(highest, record.upperRight.z);
    }
    lowerLeft = box.lowerLeft();
    upperRight = box.upperRight();
    lowerLeft.z = lowest;
    upperRight.z = highest;
}

int OpenFltDb::save(const char* path)
{
    const bool named = path && *path;
    std::string target = named ? path : "";
    // "area" becomes "area.opf", while a path that already ends in it is left alone. A null or
    // empty path is never opened and ends in the message below.
    if (!isExtension(target.c_str(), "opf"))
        target += ".opf";
    SaveFile out(target);
    if (named && out.open()) {
        bool written = saveNumbers(out.file(), kType, kFormatVersion) > 0;
        written = saveNumbers(out.file(), static_cast<int>(records.size())) > 0 && written;
        for (const OpenFltLayer& record : records)
            written = record.save(out.file()) && written;
        // The commit is tried only when every write succeeded, and the layer takes the new file
        // name only after it.
        if (written && out.commit()) {
            fileName = target;
            return 1;
        }
    }
    guiLogPrintf("%s\n", out.errorText().empty() ? ("Cannot write " + target).c_str() : out.errorText().c_str());
    return 0;
}

// Loads into a separate list, so a file that cannot be read whole leaves the present records,
// corners and file name as they were.
int OpenFltDb::read(const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in) {
        guiLogPrintf("Cannot open <%s>\n", path.c_str());
        return 0;
    }
    int version = 0;
    int count = 0;
    std::vector<OpenFltLayer> fresh;
    bool whole = readFileHeader(in, path.c_str(), kType, &version);
    if (whole && !loadCount(in, count, kRecordBytes))
        whole = readFailure(in, "the number of OpenFlight records");
    // The first broken record ends the loop; the file is closed below on either outcome.
    for (int i = 0; whole && i < count; ++i) {
        fresh.emplace_back();
        whole = fresh.back().load(in);
    }
    whole = whole && readToEnd(in);
    std::fclose(in);
    if (!whole)
        return 0;
    records = std::move(fresh);
    adoptRecords();
    // The level of detail is not in the file, so the layer's present one is handed to the new
    // records.
    setLod(lod);
    computeBounds();
    fileName = path;
    return 1;
}

void OpenFltDb::reproject(float zoom, int)
{
    // With a fixed level only the visible records are made again; the automatic branch goes
    // through setLod, which does it for hidden ones too.
    if (!autoLod) {
        for (OpenFltLayer& record : records)
            if (!record.hidden)
                record.reproject();
        return;
    }
    const double z = zoom;
    // Two straight lines that meet at zoom 1 with level 20: zoom 0.5 gives about 60.4, cut to 60,
    // zoom 10 gives 11 and zoom 20 gives 1. Beyond that setLod holds the level at 1.
    const double wanted = z < 1.0 ? (100.0 - 0.2 - 80.0 * z) / 0.99 : (400.0 - 1.0 - 19.0 * z) / 19.0;
    // Bounded before it is cut to a whole number, so that no zoom overflows the conversion.
    setLod(std::isnan(wanted) ? 1 : static_cast<int>(std::clamp(wanted, 0.0, 101.0)));
}

// The one level is copied to every record, so they cannot drift apart: 0 becomes 1 and 150 becomes
// 100.
void OpenFltDb::setLod(int level)
{
    lod = std::clamp(level, 1, 100);
    for (OpenFltLayer& record : records) {
        record.lod = lod;
        record.reproject();
    }
}
