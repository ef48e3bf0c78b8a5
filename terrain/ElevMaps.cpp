/*
 * Turns the bytes of an elevation file into a grid of 16-bit posts with a placement and corners,
 * and keeps that grid ready for altitude queries. readElevationFile picks a reader by extension;
 * the reader weighs the promised counts against the bytes at hand before it allocates, and gives
 * up by an exception that becomes the error text. Whatever order a file uses, posts are stored in
 * rows from south to north, each from west to east. The setters for posts, placement and corners
 * each work out anew the box of positions that lie inside the corners and short of the last post.
 */
#include "terrain/ElevMaps.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/Paths.h"
#include "core/WholeFile.h"

namespace {

using Bytes = std::string;

// Thrown by the readers with the reason a file is refused.
struct Refused {
    std::string reason;
};

// Leaves the running reader at once from any depth of helper; readElevationFile catches it and
// hands the reason to its caller.
[[noreturn]] void refuse(std::string reason)
{
    throw Refused{std::move(reason)};
}

Bytes readBytes(const std::string& path)
{
    Bytes bytes;
    const WholeFileRead read = readWholeFile(path.c_str(), bytes);
    if (read == WholeFileRead::Missing)
        refuse("cannot open the file");
    if (read != WholeFileRead::Read)
        refuse(wholeFileProblem(read));
    return bytes;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole number or decimal ("C" locale; a leading '+' and Fortran 'D' exponents taken).
bool parseNumber(std::string_view text, double& value)
{
    // from_chars takes neither blanks before a number nor a leading '+', so both go first; text
    // that is empty after that is refused.
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // The exponent letter is changed in a copy, as the view may point into the file's bytes:
    // "1.5D+02" becomes "1.5E+02", read as 150. The number must use up the whole text, so "12m"
    // fails instead of giving 12.
    std::string plain(text);
    std::replace_if(plain.begin(), plain.end(), [](char c) { return c == 'D' || c == 'd'; }, 'E');
    const char* end = plain.data() + plain.size();
    auto [ptr, ec] = std::from_chars(plain.data(), end, value);
    return !plain.empty() && ec == std::errc() && ptr == end;
}

bool parseInt(std::string_view text, long long& value)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// A post from an altitude in metres, rounded; outside the 16-bit range the file is refused.
std::int16_t postOf(double metres)
{
    const double rounded = std::round(metres);
    // Written as a negated range so that NaN, which compares false, is refused too. An altitude
    // that rounds to kVoid itself is also refused, so a measured value never turns into a void.
    if (!(rounded > DtedMap::kVoid && rounded <= std::numeric_limits<std::int16_t>::max()))
        refuse("an altitude out of range");
    return static_cast<std::int16_t>(rounded);
}

void setGeographic(DtedMap& map, double west, double south, double eastStep, double northStep)
{
    // Needs the posts set first, since the far corner is counted from rows() and cols(). The
    // corners lie on the outermost posts: 1201 rows at 1/1200 degree from latitude 47 end 1200
    // steps on, at 48. Latitude is the first coordinate of a WC_LLA position.
    map.setPlacement(west, south, eastStep, northStep);
    map.setCorners(WCoord(WC_LLA, south, west, 0.0),
                   WCoord(WC_LLA, south + (map.rows() - 1) * northStep, west + (map.cols() - 1) * eastStep, 0.0));
}

// Fixed-width digits at an offset of a header.
long long digitsAt(const Bytes& bytes, size_t at, size_t width, const char* what)
{
    long long value = 0;
    // The offset must lie within the bytes, as substr throws past the end; readDted checks the
    // size of the headers before it calls this. A field padded with blanks is accepted, a wholly
    // blank one is not.
    if (!parseInt(std::string_view(bytes).substr(at, width), value))
        refuse(std::string("no number for ") + what);
    return value;
}

// DDDMMSSH at an offset, in degrees.
double dmsAt(const Bytes& bytes, size_t at, char positive, char negative)
{
    const long long degrees = digitsAt(bytes, at, 3, "the origin");
    const long long minutes = digitsAt(bytes, at + 3, 2, "the origin");
    const long long seconds = digitsAt(bytes, at + 5, 2, "the origin");
    const char hemisphere = static_cast<char>(std::toupper(static_cast<unsigned char>(bytes[at + 7])));
    if (minutes >= 60 || seconds >= 60 || (hemisphere != positive && hemisphere != negative))
        refuse("a bad origin");
    // "0063000W" gives 6 + 30/60 + 0/3600 = 6.5, and the hemisphere letter makes it -6.5.
    const double value = static_cast<double>(degrees) + minutes / 60.0 + seconds / 3600.0;
    return hemisphere == negative ? -value : value;
}

unsigned byteAt(const Bytes& bytes, size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

void readDted(const Bytes& bytes, DtedMap& map)
{
    constexpr size_t kHeaders = 80 + 648 + 2700;
    if (bytes.size() < kHeaders || bytes.compare(0, 4, "UHL1") != 0)
        refuse("no DTED header");
    const double west = dmsAt(bytes, 4, 'E', 'W');
    const double south = dmsAt(bytes, 12, 'N', 'S');
    const long long lonInterval = digitsAt(bytes, 20, 4, "the longitude interval");
    const long long latInterval = digitsAt(bytes, 24, 4, "the latitude interval");
    const long long lines = digitsAt(bytes, 47, 4, "the longitude lines");
    const long long points = digitsAt(bytes, 51, 4, "the points per line");
    if (lonInterval <= 0 || latInterval <= 0 || lines < 2 || points < 2)
        refuse("bad intervals or counts");
    // A record is 8 bytes of prefix, two bytes per post and 4 bytes of checksum. With 1201 points
    // it takes 12 + 2402 = 2414 bytes. Comparing the total with the file size before allocating
    // also keeps each later byteAt inside the bytes.
    const unsigned long long recordSize = 12 + 2ULL * static_cast<unsigned long long>(points);
    if (static_cast<unsigned long long>(lines) * recordSize > bytes.size() - kHeaders)
        refuse("the counts promise more records than the file holds");
    const int cols = static_cast<int>(lines);
    const int rows = static_cast<int>(points);
    std::vector<std::int16_t> posts(static_cast<size_t>(lines * points), 0);
    for (int col = 0; col < cols; ++col) {
        const size_t at = kHeaders + col * recordSize;
        if (byteAt(bytes, at) != 0xAA)
            refuse("a record without its sentinel");
        // The checksum is the plain sum of the record's bytes, sentinel and prefix included,
        // without its own last four, which hold it with the high byte first.
        std::uint32_t sum = 0;
        for (size_t i = at; i < at + recordSize - 4; ++i)
            sum += byteAt(bytes, i);
        const size_t end = at + recordSize - 4;
        const std::uint32_t stored = byteAt(bytes, end) << 24 | byteAt(bytes, end + 1) << 16
                                     | byteAt(bytes, end + 2) << 8 | byteAt(bytes, end + 3);
        if (sum != stored)
            refuse("a record with a bad checksum");
        for (int row = 0; row < rows; ++row) {
            // Posts are sign and magnitude, not two's complement: 0x800A is -10. All bits set
            // gives -32767, the file's mark for a post without data, which becomes kVoid.
            const unsigned raw = byteAt(bytes, at + 8 + 2 * row) << 8 | byteAt(bytes, at + 9 + 2 * row);
            const int magnitude = static_cast<int>(raw & 0x7FFF);
            const int value = raw & 0x8000 ? -magnitude : magnitude;
            // A record is one meridian from south to north, so the file runs column by column
            // while the map is stored row by row.
            posts[static_cast<size_t>(row) * cols + col] =
                value == -32767 ? DtedMap::kVoid : static_cast<std::int16_t>(value);
        }
    }
    map.setPosts(cols, rows, std::move(posts));
    // The header gives the intervals in tenths of an arc-second, 36000 to a degree: 30 is 3
    // arc-seconds, or 1/1200 degree.
    setGeographic(map, west, south, lonInterval / 36000.0, latInterval / 36000.0);
}

void readHgt(const Bytes& bytes, const std::string& path, DtedMap& map)
{
    int side = 0;
    // The format has no header, so the size alone tells the grid: 2 x 1201 x 1201 = 2884802 bytes
    // makes side 1201. Any other size leaves side at 0 and is refused.
    for (int size : {1201, 3601})
        if (bytes.size() == 2ULL * size * size)
            side = size;
    if (side == 0)
        refuse("not the size of a height file");
    const std::string name = fileOfPath(path.c_str());
    long long lat = 0;
    long long lon = 0;
    const char ns = name.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const char ew = name.size() < 4 ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(name[3])));
    // The corner comes from a name such as "N47E011": latitude in characters 1 and 2, longitude in
    // 4 to 6. The length is tested first, which keeps the indexing in range, and the digit tests
    // stop a sign that parseInt would take.
    if (name.size() < 7 || (ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')
        || !std::isdigit(static_cast<unsigned char>(name[1])) || !std::isdigit(static_cast<unsigned char>(name[4]))
        || !parseInt(std::string_view(name).substr(1, 2), lat) || !parseInt(std::string_view(name).substr(4, 3), lon)
        || lat > 89 || lon > 180)
        refuse("no south-west corner in the file name");
    std::vector<std::int16_t> posts(static_cast<size_t>(side) * side);
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            // The file starts with the northernmost row while row 0 of the map is the
            // southernmost, so rows are read from the end: with side 1201, row 0 comes from file
            // row 1200. Values are two's complement with the high byte first.
            const size_t at = 2 * (static_cast<size_t>(side - 1 - row) * side + col);
            posts[static_cast<size_t>(row) * side + col] =
                static_cast<std::int16_t>(byteAt(bytes, at) << 8 | byteAt(bytes, at + 1));
        }
    map.setPosts(side, side, std::move(posts));
    // Posts stand on both edges of the one-degree square, so 1201 posts make 1200 steps.
    const double step = 1.0 / (side - 1);
    setGeographic(map, ew == 'W' ? -static_cast<double>(lon) : static_cast<double>(lon),
                  ns == 'S' ? -static_cast<double>(lat) : static_cast<double>(lat), step, step);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Whitespace-separated words of a text.
class Words {
public:
    // Keeps only a view: the text must outlive this object and the words it hands out.
    explicit Words(std::string_view text) : text_(text) {}
    std::string_view next()
    {
        const auto first = text_.find_first_not_of(" \t\r\n", at_);
        if (first == std::string_view::npos) {
            // From here on each call returns an empty word, which the grid reader takes as the end
            // of the file.
            at_ = text_.size();
            return {};
        }
        at_ = std::min(text_.find_first_of(" \t\r\n", first), text_.size());
        return text_.substr(first, at_ - first);
    }
    size_t left() const { return text_.size() - at_; }

private:
    std::string_view text_;
    size_t at_ = 0;
};

void readAsciiGrid(const Bytes& bytes, DtedMap& map)
{
    Words words(bytes);
    double ncols = -1, nrows = -1, x = NAN, y = NAN, cellsize = NAN, nodata = NAN;
    bool xCentre = false;
    bool yCentre = false;
    std::string_view word = words.next();
    // Header keys may come in any order. The loop stops at the first word that is no key, and that
    // word is already the first grid value, so it must be kept for the loop over the posts. A key
    // that never came leaves its NaN or -1 for the test below to find; only nodata may stay NaN,
    // which equals no value.
    for (;; word = words.next()) {
        double* field = nullptr;
        if (equalsIgnoringCase(word, "ncols"))
            field = &ncols;
        else if (equalsIgnoringCase(word, "nrows"))
            field = &nrows;
        else if (equalsIgnoringCase(word, "xllcorner") || equalsIgnoringCase(word, "xllcenter")) {
            field = &x;
            xCentre = equalsIgnoringCase(word, "xllcenter");
        } else if (equalsIgnoringCase(word, "yllcorner") || equalsIgnoringCase(word, "yllcenter")) {
            field = &y;
            yCentre = equalsIgnoringCase(word, "yllcenter");
        } else if (equalsIgnoringCase(word, "cellsize"))
            field = &cellsize;
        else if (equalsIgnoringCase(word, "nodata_value"))
            field = &nodata;
        else
            break;
        if (!parseNumber(words.next(), *field))
            refuse("no number for a header key");
    }
    if (!(ncols >= 1 && nrows >= 1 && ncols == std::floor(ncols) && nrows == std::floor(nrows))
        || !std::isfinite(x) || !std::isfinite(y) || !(cellsize > 0) || !std::isfinite(cellsize))
        refuse("a missing or bad header value");
    // Each value takes a character and a separator at least.
    const double cells = ncols * nrows;
    // Done in double and before any allocation, so that huge counts neither overflow nor reserve
    // memory. For "1 2 3" the word has 1 character and 4 are left, so the limit is (4 + 1 + 1) / 2
    // + 1 = 4 values.
    if (cells > (words.left() + word.size() + 1) / 2.0 + 1)
        refuse("the grid promises more values than the file holds");
    const int cols = static_cast<int>(ncols);
    const int rows = static_cast<int>(nrows);
    std::vector<std::int16_t> posts(static_cast<size_t>(cells));
    // The first line of values is the northernmost, so rows are filled from the last down to 0.
    for (int row = rows - 1; row >= 0; --row)
        for (int col = 0; col < cols; ++col, word = words.next()) {
            double value = 0.0;
            if (word.empty())
                refuse("fewer values than the grid holds");
            const bool nan = equalsIgnoringCase(word, "nan") || equalsIgnoringCase(word, "-nan");
            if (!nan && !parseNumber(word, value))
                refuse("a value that is not a number");
            // The nodata comparison comes before postOf, so a marker beyond the 16-bit range, such
            // as 1e38, makes a void and does not refuse the file.
            posts[static_cast<size_t>(row) * cols + col] =
                nan || std::isnan(value) || value == nodata ? DtedMap::kVoid : postOf(value);
        }
    map.setPosts(cols, rows, std::move(posts));
    const double west = xCentre ? x - cellsize / 2 : x;
    const double south = yCentre ? y - cellsize / 2 : y;
    const double east = west + cols * cellsize;
    const double north = south + rows * cellsize;
    // Values belong to cell centres but the corners to the outer cell edges. With west 10, cell
    // size 1 and 4 columns the posts stand at 10.5 to 13.5 and the corners at 10 and 14;
    // clampedAltitudeAt serves the half cell between.
    map.setPlacement(west + cellsize / 2, south + cellsize / 2, cellsize, cellsize);
    // The format names no coordinate system here, so a box that fits the range of longitudes and
    // latitudes is taken as degrees and any other as flat coordinates.
    const bool degrees = west >= -180 && east <= 180 && south >= -90 && north <= 90;
    const int kind = degrees ? WC_LLA : WC_XYZ;
    map.setCorners(degrees ? WCoord(kind, south, west, 0.0) : WCoord(kind, west, south, 0.0),
                   degrees ? WCoord(kind, north, east, 0.0) : WCoord(kind, east, north, 0.0));
}

// A fixed-width number of a DEM record (1-based first column as in the standard).
double demNumber(const Bytes& bytes, size_t record, size_t column, size_t width, const char* what)
{
    double value = 0.0;
    const size_t at = record + column - 1;
    // The size test comes first because substr would otherwise cut the field short or throw, and a
    // shortened field could still read as a number.
    if (at + width > bytes.size() || !parseNumber(std::string_view(bytes).substr(at, width), value))
        refuse(std::string("no number for ") + what);
    return value;
}

void readDem(const Bytes& bytes, DtedMap& map)
{
    constexpr size_t kBlock = 1024;
    if (bytes.size() < kBlock)
        refuse("no DEM header");
    if (demNumber(bytes, 0, 157, 6, "the reference system") != 0)
        refuse("not a geographic DEM (planimetric code 0)");
    if (demNumber(bytes, 0, 529, 6, "the ground unit") != 3)
        refuse("ground units other than arc-seconds");
    const double elevationUnit = demNumber(bytes, 0, 535, 6, "the elevation unit");
    if (elevationUnit != 1 && elevationUnit != 2)
        refuse("an unknown elevation unit");
    // Unit 1 is feet and unit 2 metres; posts are always kept in metres.
    const double toMetres = elevationUnit == 1 ? 0.3048 : 1.0;
    const double xStep = demNumber(bytes, 0, 817, 12, "the resolution");
    const double yStep = demNumber(bytes, 0, 829, 12, "the resolution");
    const double zStep = demNumber(bytes, 0, 841, 12, "the resolution");
    const double profiles = demNumber(bytes, 0, 859, 6, "the number of profiles");
    if (!(xStep > 0 && yStep > 0 && zStep > 0) || !(profiles >= 2) || profiles != std::floor(profiles))
        refuse("a bad resolution or number of profiles");
    // Each profile takes a block at least.
    if (profiles * kBlock > static_cast<double>(bytes.size() - kBlock))
        refuse("more profiles than the file holds");
    size_t at = kBlock;
    double west = 0.0;
    double south = 0.0;
    int cols = 0;
    int rows = 0;
    std::vector<std::int16_t> posts;
    for (int col = 0; col < static_cast<int>(profiles); ++col) {
        if (at + kBlock > bytes.size())
            refuse("more profiles than the file holds");
        const double points = demNumber(bytes, at, 13, 6, "a profile's length");
        const double x = demNumber(bytes, at, 25, 24, "a profile's start");
        const double y = demNumber(bytes, at, 49, 24, "a profile's start");
        const double datum = demNumber(bytes, at, 73, 24, "a profile's datum");
        if (col == 0) {
            if (!(points >= 2) || points != std::floor(points))
                refuse("a bad profile length");
            // The first block holds 146 values, each further one 170.
            const double blocks = points <= 146 ? 1 : 1 + std::ceil((points - 146) / 170);
            // The first profile sets the length for all, so the whole file can be checked before
            // the posts are allocated. For 1201 points a profile takes 1 + ceil(1055 / 170) = 8
            // blocks, or 8192 bytes.
            if (blocks * kBlock * profiles > static_cast<double>(bytes.size() - kBlock))
                refuse("longer profiles than the file holds");
            cols = static_cast<int>(profiles);
            rows = static_cast<int>(points);
            posts.resize(static_cast<size_t>(cols) * rows);
            west = x;
            south = y;
        } else if (points != rows || y != south) {
            // The posts form one rectangle with a single southern edge, so a profile that starts
            // or ends elsewhere cannot be placed in it.
            refuse("profiles of different lengths or starts");
        }
        for (int row = 0; row < rows; ++row) {
            // Elevations are 6 characters wide and start at column 145 of the first block, then at
            // column 1 of each further one. Row 145 is at 1015, the last in its block; row 146 is
            // at 1025 and row 316 at 2049.
            const size_t column = row < 146 ? 145 + 6 * row : kBlock * (1 + (row - 146) / 170) + 1 + 6 * ((row - 146) % 170);
            const double raw = demNumber(bytes, at, column, 6, "an elevation");
            // The void mark is tested on the raw number, before datum and scale change it. In
            // feet, with datum 100, raw 50 and step 1, the post is 150 x 0.3048 = 45.72, rounded
            // to 46 metres.
            posts[static_cast<size_t>(row) * cols + col] =
                raw == -32767 ? DtedMap::kVoid : postOf((datum + raw * zStep) * toMetres);
        }
        // Whole blocks are skipped, even when the last is partly filled; adding 169 rounds the
        // division up.
        at += kBlock * (rows <= 146 ? 1 : 1 + (rows - 146 + 169) / 170);
    }
    map.setPosts(cols, rows, std::move(posts));
    setGeographic(map, west / 3600.0, south / 3600.0, xStep / 3600.0, yStep / 3600.0);
}

// Compares false with every position: a box of these holds none.
constexpr double kNoPosition = std::numeric_limits<double>::quiet_NaN();

// Doubles in their order as integers, -0 and 0 as one, so that a search can halve the doubles
// between two of them.
std::int64_t orderOf(double value)
{
    // Negative doubles grow in bits as they fall in value, so they are mirrored below zero: the
    // smallest negative double becomes -1, both zeros 0 and the smallest positive 1. Neighbouring
    // doubles thus get neighbouring integers.
    const auto bits = std::bit_cast<std::int64_t>(value);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}

double ofOrder(std::int64_t order)
{
    return std::bit_cast<double>(order < 0 ? std::numeric_limits<std::int64_t>::min() - order : order);
}

// One axis of a map as the altitude query sees it: the corners' coordinates along it and the
// posts placed along it.
struct AxisSpan {
    double low;
    double high;
    double origin;
    double step;
    int posts;

    // Within the corners and short of the last post, as the query works it out.
    bool holds(double at) const
    {
        // The comparisons fail for NaN, so an unset or senseless span holds nothing, and neither
        // does an axis with a single post. With corners 9.75 and 12.25, origin 10, step 0.5 and 5
        // posts, 10 is held (index 0) but 12 is not (index 4).
        const double index = (at - origin) / step;
        return at >= low && at <= high && index >= 0.0 && index < posts - 1.0;
    }
    // The first and last double that holds() takes; false when it takes none. The corner test
    // and the rounded index both follow the coordinate's order, so the doubles taken run without
    // a gap and a search each way from one of them finds both ends.
    bool inner(double& first, double& last) const
    {
        // The search needs a start that is held. The middle of the corners is tried first, then
        // the middle of the posts, as the two ranges need not share a centre.
        double inside = (low + high) / 2;
        if (!holds(inside))
            inside = origin + step * ((posts - 1) / 2.0);
        if (!holds(inside))
            return false;
        const auto held = [this](std::int64_t order) { return holds(ofOrder(order)); };
        first = ofOrder(firstOf(orderOf(-std::numeric_limits<double>::infinity()), orderOf(inside), held));
        // The last held is the first whose next is not.
        last = ofOrder(firstOf(orderOf(inside), orderOf(std::numeric_limits<double>::infinity()),
                               [&held](std::int64_t order) { return !held(order + 1); }));
        return true;
    }
    // The first order from from on at which found is true, found being false before it and true
    // from it on; to when none before it is.
    template <class Found>
    static std::int64_t firstOf(std::int64_t from, std::int64_t to, Found found)
    {
        while (from < to) {
            // The distance between two orders can exceed the signed range, so it is taken
            // unsigned. Halving rounds down, so middle stays below to and the search for the last
            // held double never looks past infinity.
            const auto middle =
                from + static_cast<std::int64_t>((static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from)) / 2);
            if (found(middle))
                to = middle;
            else
                from = middle + 1;
        }
        return from;
    }
};

} // namespace

double DtedMap::altitudeAt(double east, double north) const
{
    WCoord at(positionKind());
    // A geographic position has latitude in x and longitude in y, a flat one has east in x and
    // north in y.
    at.x = geographic() ? north : east;
    at.y = geographic() ? east : north;
    double altitude = kNoAltitude;
    return altitudeAt(at, altitude) ? altitude : kNoAltitude;
}

bool DtedMap::clampedAltitudeAt(const WCoord& at, double& altitude) const
{
    // Both corners count as inside, and a NaN coordinate fails the comparisons and returns false.
    if (!(at.x >= lowerLeft_.x && at.x <= upperRight_.x && at.y >= lowerLeft_.y && at.y <= upperRight_.y)
        || posts_.empty())
        return false;
    const double col = ((geographic() ? at.y : at.x) - east0_) / eastStep_;
    const double row = ((geographic() ? at.x : at.y) - north0_) / northStep_;
    // Positions between the outermost posts and the corners take the value at the grid's edge:
    // with posts from 10.5 to 13.5 at step 1, 10.2 gives column -0.3, moved to 0, and 13.9 gives
    // 3.4, moved to 3.
    return interpolate(std::max(0.0, std::min(col, cols_ - 1.0)), std::max(0.0, std::min(row, rows_ - 1.0)),
                       altitude);
}

void DtedMap::setCorners(const WCoord& lowerLeft, const WCoord& upperRight)
{
    lowerLeft_ = lowerLeft;
    upperRight_ = upperRight;
    refreshQuery();
}

void DtedMap::setPlacement(double east0, double north0, double eastStep, double northStep)
{
    east0_ = east0;
    north0_ = north0;
    eastStep_ = eastStep;
    northStep_ = northStep;
    refreshQuery();
}

void DtedMap::setPosts(int cols, int rows, std::vector<std::int16_t> posts)
{
    cols_ = cols;
    rows_ = rows;
    posts_ = std::move(posts);
    // Scanned once here, so that later code can tell from the flag that a grid has no voids.
    mayHoldVoid_ = std::find(posts_.begin(), posts_.end(), kVoid) != posts_.end();
    refreshQuery();
}

void DtedMap::setPost(int col, int row, std::int16_t value)
{
    posts_[static_cast<size_t>(row) * cols_ + col] = value;
    // The flag is only ever raised here: overwriting the last void leaves it true, so true means a
    // void is possible and false that there is none. The box stays as it is, since it depends on
    // the counts and not on the values. The caller keeps col and row inside the grid.
    mayHoldVoid_ = mayHoldVoid_ || value == kVoid;
}

void DtedMap::refreshQuery()
{
    positionKind_ = geographic() ? WC_LLA : WC_XYZ;
    // While a map is being filled the setters call this with some fields still unset; the box then
    // holds nothing or is provisional, and the call after the last setter counts. A post vector
    // that does not match cols x rows also gives the empty box.
    const bool whole = cols_ > 0 && rows_ > 0 && posts_.size() == static_cast<size_t>(cols_) * rows_;
    // For a geographic map x is latitude and so runs along the rows; for a flat one it runs along
    // the columns. The y span below is the other way round.
    const AxisSpan x = geographic() ? AxisSpan{lowerLeft_.x, upperRight_.x, north0_, northStep_, rows_}
                                    : AxisSpan{lowerLeft_.x, upperRight_.x, east0_, eastStep_, cols_};
    const AxisSpan y = geographic() ? AxisSpan{lowerLeft_.y, upperRight_.y, east0_, eastStep_, cols_}
                                    : AxisSpan{lowerLeft_.y, upperRight_.y, north0_, northStep_, rows_};
    double xLow = kNoPosition, xHigh = kNoPosition, yLow = kNoPosition, yHigh = kNoPosition;
    if (whole && x.inner(xLow, xHigh) && y.inner(yLow, yHigh))
        inner_ = {xLow, xHigh, yLow, yHigh};
    else
        inner_ = {kNoPosition, kNoPosition, kNoPosition, kNoPosition};
}

bool DtedMap::extent(int& lowest, int& highest) const
{
    bool any = false;
    for (std::int16_t value : posts_)
        if (value != kVoid) {
            // The first post that is not void sets both limits. With no such post the two outputs
            // are left untouched and false is returned.
            lowest = any ? std::min<int>(lowest, value) : value;
            highest = any ? std::max<int>(highest, value) : value;
            any = true;
        }
    return any;
}

bool readElevationFile(const std::string& path, DtedMap& map, std::string& error)
{
    try {
        const char* file = path.c_str();
        const bool dtedLevel = isExtension(file, "dt0") || isExtension(file, "dt1") || isExtension(file, "dt2");
        const bool dtedNamed = isExtension(file, "dt3") || isExtension(file, "dt4") || isExtension(file, "e00");
        // Tested before the file is opened, so a file with an unknown extension is never read.
        if (!dtedLevel && !dtedNamed && !isExtension(file, "hgt") && !isExtension(file, "asc")
            && !isExtension(file, "dem"))
            refuse("no reader for the file's extension");
        const Bytes bytes = readBytes(path);
        // A refusal up to here leaves the caller's map as it was. Later ones leave a fresh map
        // with only its name, because the readers set the posts after their last check.
        map = DtedMap{};
        map.name = baseName(file);
        if (dtedLevel || dtedNamed)
            readDted(bytes, map);
        else if (isExtension(file, "hgt"))
            readHgt(bytes, path, map);
        else if (isExtension(file, "asc"))
            readAsciiGrid(bytes, map);
        else
            readDem(bytes, map);
        return true;
    } catch (const Refused& refused) {
        // Only refusals end here; other exceptions, such as a failed allocation, go on to the
        // caller.
        error = refused.reason;
        return false;
    }
}
