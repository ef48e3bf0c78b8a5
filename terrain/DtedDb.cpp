/*
 * Holds elevation posts in maps and turns them into coloured cells, files and textures. Drawing
 * runs from drawPlot or makeTextures through drawCells to one PlotPass per map, which finds each
 * cell's altitude and asks CellColour for its colour; the passes share a mask, so an earlier map
 * covers a later one. Maps lie in degrees or in flat metres, and gridOf and positionOf bring both
 * to east and north. Reading, cropping, moving and ground effects renew the extent, but of these
 * only crop redraws; after the others redrawPlots must run before viewPlot shows the change.
 */
#include "terrain/DtedDb.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "terrain/LayerBox.h"
#include "terrain/TerrainFiles.h"

namespace {

// One degree along a great circle of a sphere of radius 6371 km, about 111195 m.
constexpr double kMetresPerDegree = 6371000.0 * std::numbers::pi / 180.0;
// How the own file writes a void post.
constexpr int kFileVoid = -32767;
// The most posts a crop makes, and the most pixels of a texture.
constexpr double kMaxGridCells = 1 << 27;

// The colours come as one flat list of r, g, b, so it must hold three numbers for each altitude;
// the pointer walks it without a check.
DtedRamp rampOf(std::initializer_list<int> altitudes, std::initializer_list<std::uint8_t> colours)
{
    DtedRamp ramp;
    const std::uint8_t* colour = colours.begin();
    for (int altitude : altitudes) {
        ramp.push_back({colour[0], colour[1], colour[2], static_cast<std::int16_t>(altitude)});
        colour += 3;
    }
    return ramp;
}

// A position in a map's own coordinates: degrees of longitude and latitude, or flat metres.
struct Grid {
    double east = 0.0;
    double north = 0.0;
};

int gridKind(const DtedMap& map)
{
    return map.geographic() ? WC_LLA : WC_XYZ;
}

// A geodetic position keeps its latitude in x, so the axes are swapped here: x 40, y -105 becomes
// east -105, north 40. positionOf swaps them back.
Grid gridOf(int kind, const WCoord& position)
{
    WCoord at;
    WCoord::convertedTo(at, position, kind);
    return kind == WC_LLA ? Grid{at.y, at.x} : Grid{at.x, at.y};
}

WCoord positionOf(int kind, double east, double north, double z)
{
    return kind == WC_LLA ? WCoord(WC_LLA, north, east, z) : WCoord(kind, east, north, z);
}

// The posts span the corners of a map read from the own file.
void placePosts(DtedMap& map)
{
    const Grid low = gridOf(gridKind(map), map.lowerLeft());
    const Grid high = gridOf(gridKind(map), map.upperRight());
    // The corners are the outermost posts themselves, so n posts have n - 1 gaps: 11 columns from
    // 10 to 11 degrees lie 0.1 apart. A single column or row has no gap and takes a step of 1
    // instead of a division by zero.
    map.setPlacement(low.east, low.north, map.cols() > 1 ? (high.east - low.east) / (map.cols() - 1) : 1.0,
                     map.rows() > 1 ? (high.north - low.north) / (map.rows() - 1) : 1.0);
}

std::int16_t clampedPost(double altitude)
{
    // The clamp comes before the cast, so an altitude of 40000 becomes 32767 rather than wrapping
    // to a negative post.
    return static_cast<std::int16_t>(std::clamp(std::round(altitude), -32767.0, 32767.0));
}

// The layers of a ramp by altitude, the ramp's order kept among equal ones.
class RampBands {
public:
    // Keeps pointers into the ramp, so the ramp must outlive this object and must not grow or
    // shrink meanwhile.
    explicit RampBands(const DtedRamp& ramp)
    {
        for (const DtedLayer& layer : ramp)
            layers_.push_back(&layer);
        // The sort has to be stable: layerFor's choice among layers of equal altitude rests on
        // their order in the ramp.
        std::stable_sort(layers_.begin(), layers_.end(),
                         [](const DtedLayer* a, const DtedLayer* b) { return a->altitude < b->altitude; });
    }

    // The layer that colours an altitude: the highest not above it (the last in the ramp of those
    // at that height), the lowest below them all (the first of those); none in an empty ramp.
    const DtedLayer* layerFor(double altitude) const
    {
        if (layers_.empty())
            return nullptr;
        // Written as a negation so that a NaN altitude also ends here and never reaches the
        // search.
        if (!(altitude >= layers_.front()->altitude))
            return layers_.front();
        // With layers at 0, 50 and 100, altitude 70 finds 100 and steps back to 50, and altitude
        // 50 also gives 50. The lowest layer is not above the altitude at this point, so there is
        // an element to step back to.
        const auto above = std::upper_bound(layers_.begin(), layers_.end(), altitude,
                                            [](double at, const DtedLayer* layer) { return at < layer->altitude; });
        return *std::prev(above);
    }

private:
    std::vector<const DtedLayer*> layers_;
};

// The terrain ramp colours the altitudes from 0 up, the submarine ramp those below.
struct AltitudeBands {
    RampBands terrain;
    RampBands submarine;

    const DtedLayer* layerFor(double altitude) const
    {
        // Altitude -0.4 goes to the submarine ramp; in the default one, whose highest layer is at
        // -1, it gets that layer's colour.
        return (altitude >= 0 ? terrain : submarine).layerFor(altitude);
    }
};

bool saveRamp(FILE* out, const DtedRamp& ramp)
{
    bool ok = saveNumbers(out, static_cast<int>(ramp.size())) > 0;
    // The altitude stands before the colour on each line, and loadRamp reads them back in that
    // order.
    for (const DtedLayer& layer : ramp)
        ok = saveNumbers(out, int{layer.altitude}, int{layer.r}, int{layer.g}, int{layer.b}) > 0 && ok;
    return ok;
}

bool loadRamp(FILE* in, DtedRamp& ramp)
{
    int count = 0;
    // A layer line takes at least 8 bytes.
    if (!loadCount(in, count, 8))
        return false;
    ramp.clear();
    for (int i = 0; i < count; ++i) {
        int altitude = 0, r = 0, g = 0, b = 0;
        // The ranges are checked on the ints, before the casts below: a red of 256 would otherwise
        // turn into 0 unnoticed. A refusal leaves the ramp partly filled, which readElev can bear
        // because it loads into a fresh object.
        if (loadNumbers(in, altitude, r, g, b) != 4 || altitude < -32768 || altitude > 32767 || r < 0 || r > 255
            || g < 0 || g > 255 || b < 0 || b > 255)
            return false;
        ramp.push_back({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                        static_cast<std::int16_t>(altitude)});
    }
    return true;
}

// The "%d\n" count before a block of bytes: nothing after its line end is read.
bool loadBlockCount(FILE* in, long long& count)
{
    char text[32];
    if (token_detail::readNumberText(in, false, text, sizeof text) == 0)
        return false;
    auto [ptr, ec] = std::from_chars(text, text + std::strlen(text), count);
    // Exactly one line end is taken, with or without a carriage return. Skipping white space
    // instead could eat posts: a first post of 10 begins with the byte 0x0A, itself a line feed.
    int c = std::fgetc(in);
    if (c == '\r')
        c = std::fgetc(in);
    return ec == std::errc() && c == '\n';
}

// Whether count posts from first, step apart, lie apart also once a save writes the first and
// the last with six decimals: else the map saved could not be read again.
bool apartAsSaved(double first, double step, int count)
{
    // Three posts 0.0000001 apart from 0 end at 0.0000002, which six decimals write as 0, the same
    // as the first, so they fail. One post has nothing to lie apart from.
    return count == 1 || savedNumber(first + (count - 1) * step) > savedNumber(first);
}

bool saveMap(FILE* out, const DtedMap& map)
{
    const int kind = gridKind(map);
    // The corners written are the first and last post, not the map's own corners, of which only z
    // is used: loading works out the spacing from the corners, so these must agree with the posts.
    const WCoord low = positionOf(kind, map.east0(), map.north0(), map.lowerLeft().z);
    const WCoord high = positionOf(kind, map.east0() + (map.cols() - 1) * map.eastStep(),
                                   map.north0() + (map.rows() - 1) * map.northStep(), map.upperRight().z);
    bool ok = saveString(out, map.name.c_str()) > 0 && low.save(out) && high.save(out);
    ok = saveNumbers(out, map.cols(), map.rows(), map.hidden) > 0 && ok;
    ok = saveNumbers(out, static_cast<long long>(map.posts().size()) * 2) > 0 && ok;
    std::string bytes(map.posts().size() * 2, '\0');
    for (size_t i = 0; i < map.posts().size(); ++i) {
        // Void posts are swapped for the file's own mark here and swapped back in loadMap, so the
        // value in memory can differ from the one on disk.
        const int value = map.posts()[i] == DtedMap::kVoid ? kFileVoid : map.posts()[i];
        // Low byte first, whatever the machine's byte order: a post of -2 is written as FE FF.
        bytes[2 * i] = static_cast<char>(value & 0xFF);
        bytes[2 * i + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && ok;
}

bool loadMap(FILE* in, DtedMap& map, std::string& reason)
{
    map.name = loadString(in);
    // An empty name alone is allowed; only together with the end of the file does it mean that the
    // map is missing.
    if (map.name.empty() && std::feof(in))
        return reason = "a map ends early", false;
    WCoord lowerLeft, upperRight;
    int cols = 0, rows = 0;
    if (!lowerLeft.load(in) || !upperRight.load(in) || loadNumbers(in, cols, rows, map.hidden) != 3)
        return reason = "a map's corners or size cannot be read", false;
    if (cols < 1 || rows < 1 || lowerLeft.kind != upperRight.kind
        || (lowerLeft.kind != WC_LLA && lowerLeft.kind != WC_XYZ))
        return reason = "a map of a bad size or kind", false;
    long long count = 0;
    // The 2LL makes the whole product 64 bits wide; in int, 50000 x 50000 posts would already
    // overflow.
    const long long expected = 2LL * cols * rows;
    if (!loadBlockCount(in, count) || count != expected)
        return reason = "a map whose byte count is not its columns x rows x 2", false;
    // The size is held against the rest of the file before the block is allocated. A negative
    // result gives nothing to compare with, and then the fread below finds a short file.
    const long left = bytesLeft(in);
    if (left >= 0 && count > left)
        return reason = "a map longer than the file", false;
    std::string bytes(static_cast<size_t>(count), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size())
        return reason = "a map longer than the file", false;
    std::vector<std::int16_t> posts(static_cast<size_t>(count / 2));
    for (size_t i = 0; i < posts.size(); ++i) {
        // The bytes pass through unsigned char, since a negative char would spread its sign over
        // the high byte. FE FF joins to 0xFFFE, and the cast makes that -2.
        const auto value = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i])
                                                     | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        posts[i] = value == kFileVoid ? DtedMap::kVoid : value;
    }
    // Corners and posts go in first because placePosts reads the corners and the column and row
    // counts to find the spacing.
    map.setCorners(lowerLeft, upperRight);
    map.setPosts(cols, rows, std::move(posts));
    placePosts(map);
    // The posts lie apart, from west to east and from south to north.
    const double extent[] = {map.east0(), map.north0(), map.eastStep(), map.northStep()};
    // Infinite or NaN values are refused first, then maps whose posts coincide or run backwards,
    // so the steps plotLines divides by are above zero for a map with more than one column or row.
    if (!std::all_of(std::begin(extent), std::end(extent), [](double value) { return std::isfinite(value); })
        || !apartAsSaved(map.east0(), map.eastStep(), map.cols())
        || !apartAsSaved(map.north0(), map.northStep(), map.rows()))
        return reason = "a map whose corners are not apart", false;
    return true;
}

// The posts of a map along one axis: where they span and where the first and the step between them lie.
struct PostAxis {
    // The range a plot line must fall in, both ends included. It comes from the map's corners
    // while first and step come from its placement, so the two need not match exactly.
    double low;
    double high;
    double first;
    double step;
    int posts;
};

// Where a column or row of the plot falls in a map: its fractional post, the posts it lies
// between, and its nearest post with the ones either side of that within the grid.
struct PlotLine {
    bool inside = false;
    double at = 0.0;
    DtedMap::Step step;
    int nearest = 0;
    int before = 0;
    int after = 0;
};

// The count lines of the plot from low to high, each through the middle of its cells.
std::vector<PlotLine> plotLines(double low, double high, int count, const PostAxis& axis)
{
    std::vector<PlotLine> lines(static_cast<size_t>(count));
    const double cell = (high - low) / count;
    for (int i = 0; i < count; ++i) {
        // A view from 0 to 10 in 5 lines has cells 2 wide with middles at 1, 3, 5, 7 and 9.
        const double middle = low + (i + 0.5) * cell;
        // Lines off the map keep inside false and are skipped by the pass; the negated test drops
        // a NaN middle too.
        if (!(middle >= axis.low && middle <= axis.high))
            continue;
        PlotLine& line = lines[i];
        line.inside = true;
        // With three posts at 0, 4 and 8, middle 5 gives 1.25: nearest post 1, neighbours 0 and 2.
        // Middle 1 gives 0.25: nearest 0, with before held at 0 and after 1. The clamp keeps the
        // position on the grid where the corners reach past the outer posts.
        line.at = std::clamp((middle - axis.first) / axis.step, 0.0, axis.posts - 1.0);
        line.step = DtedMap::stepOf(line.at, axis.posts);
        line.nearest = static_cast<int>(std::lround(line.at));
        line.before = std::max(line.nearest - 1, 0);
        line.after = std::min(line.nearest + 1, axis.posts - 1);
    }
    return lines;
}

// How a pass colours the cell at an altitude: the layer's settings, taken once.
struct CellColour {
    const AltitudeBands& bands;
    // Points straight into the map's posts, so a CellColour is good only as long as the map's
    // posts are not replaced.
    const std::int16_t* posts;
    int cols;
    bool transparent;
    double transparencyAltitude;
    bool shaded;
    double brightness;
    double factor;
    double light[3];

    // Posts lie row by row, row 0 being the one at north0.
    std::int16_t post(int col, int row) const { return posts[static_cast<size_t>(row) * cols + col]; }

    // The slope between the neighbours of the nearest post; 0 beside a void post.
    static double slope(std::int16_t before, std::int16_t after, int span, double metres)
    {
        // A span of 0 means a single column or row, where before and after are the same post. At
        // the edge of a larger grid the span is 1, inside it 2: posts of 100 and 160 at 30 m
        // spacing give 60 / (2 x 30) = 1.
        if (before == DtedMap::kVoid || after == DtedMap::kVoid || span == 0)
            return 0.0;
        return (after - before) / (span * metres);
    }

    DtedViewPlot operator()(double altitude, const PlotLine& column, const PlotLine& row, double dx, double dy) const
    {
        const DtedLayer* band = bands.layerFor(altitude);
        // The cell stays blank, yet the pass has already marked it as drawn, so a later map does
        // not show through a transparent altitude.
        if (!band || (transparent && altitude < transparencyAltitude))
            return {};
        double shade = 1.0;
        if (shaded) {
            // The ground's normal is (nx, ny, 1), with nx and ny the slopes turned negative;
            // factor steepens them for the shading alone and leaves the altitude that picks the
            // colour as it is.
            const double nx = -factor
                              * slope(post(column.before, row.nearest), post(column.after, row.nearest),
                                      column.after - column.before, dx);
            const double ny = -factor
                              * slope(post(column.nearest, row.before), post(column.nearest, row.after),
                                      row.after - row.before, dy);
            // The light has length 1, so dividing by the normal's length gives the cosine of the
            // angle between them.
            const double dot = (nx * light[0] + ny * light[1] + light[2]) / std::sqrt(nx * nx + ny * ny + 1.0);
            // The cosine's range of -1 to 1 is moved to 0 to 1 before brightness scales it: ground
            // at right angles to the light gets half the brightness, and ground facing it gets all
            // of it.
            shade = std::max(0.0, brightness * (0.5 + 0.5 * dot));
        }
        auto scaled = [shade](std::uint8_t channel) {
            // The limit comes before the cast: 200 at a shade of 1.5 is 300 and becomes 255
            // instead of wrapping to 44.
            return static_cast<std::uint8_t>(std::min(255.0, std::round(channel * shade)));
        };
        return {scaled(band->r), scaled(band->g), scaled(band->b), 255};
    }
};

// The cells of one map drawn where no earlier map drew.
struct PlotPass {
    const DtedDb& layer;
    const AltitudeBands& bands;
    const DtedMap& map;
    std::vector<DtedViewPlot>& plot;
    // One flag for each cell of plot, shared by the passes of a drawing. Both vectors must hold
    // cols x rows elements before run.
    std::vector<char>& done;
    int cols;
    int rows;
    double factor;
    double light[3];

    void run(const WCoord& lowerLeft, const WCoord& upperRight) const
    {
        // The view is brought into the map's own coordinates, where columns and rows run along the
        // axes; each column and row is then placed once instead of once for each cell.
        const int kind = gridKind(map);
        const Grid low = gridOf(kind, lowerLeft);
        const Grid high = gridOf(kind, upperRight);
        const Grid mapLow = gridOf(kind, map.lowerLeft());
        const Grid mapHigh = gridOf(kind, map.upperRight());
        const std::vector<PlotLine> columns = plotLines(
            low.east, high.east, cols, {mapLow.east, mapHigh.east, map.east0(), map.eastStep(), map.cols()});
        const std::vector<PlotLine> lines = plotLines(
            low.north, high.north, rows, {mapLow.north, mapHigh.north, map.north0(), map.northStep(), map.rows()});
        const double eastMetres = map.eastStep() * (map.geographic() ? kMetresPerDegree : 1.0);
        const double northMetres = map.northStep() * (map.geographic() ? kMetresPerDegree : 1.0);
        const CellColour colour{bands,
                                map.posts().data(),
                                map.cols(),
                                layer.transparency != 0,
                                static_cast<double>(layer.transparencyAltitude),
                                layer.hillShading != 0,
                                layer.brightness,
                                factor,
                                {light[0], light[1], light[2]}};
        // The cells are written through pointers taken once: a byte written may be any object to
        // the compiler, which would load every setting again for each cell.
        const int width = cols;
        for (int j = 0; j < rows; ++j) {
            const PlotLine& row = lines[j];
            if (!row.inside)
                continue;
            const double latitude = map.north0() + row.at * map.northStep();
            // A degree of longitude shrinks with latitude: a spacing of 0.001 degrees is about 111
            // m to the north but only about 56 m to the east at latitude 60. Without this the
            // east-west slopes would come out too gentle.
            const double dx = map.geographic() ? eastMetres * std::cos(latitude * std::numbers::pi / 180.0) : eastMetres;
            const DtedMap::RowPair posts = map.rowPair(row.step);
            DtedViewPlot* cells = plot.data() + static_cast<size_t>(j) * width;
            char* drawn = done.data() + static_cast<size_t>(j) * width;
            for (int i = 0; i < width; ++i) {
                const PlotLine& column = columns[i];
                double altitude = 0.0;
                // The tests run from cheap to dear. A cell for which the map gives no altitude is
                // not marked, so a later map can still fill it.
                if (!column.inside || drawn[i] || !posts.interpolate(column.step, altitude))
                    continue;
                drawn[i] = 1;
                cells[i] = colour(altitude, column, row, dx, northMetres);
            }
        }
    }
};

// A file that lies inside the data folder, links resolved.
bool insideDataFolder(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The weak form also resolves a path whose last parts do not exist yet, as with a texture
    // folder about to be made.
    const fs::path data = fs::weakly_canonical(getDataDir(), error);
    if (error)
        return false;
    const fs::path at = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::path relative = at.lexically_relative(data);
    // Seen from /d, /d/maps/a.tex is maps/a.tex and passes; /e/a.tex is ../e/a.tex and fails. A
    // lone dot is the data folder itself and fails too, as does an empty result, for which no
    // relative path exists.
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

// An uncompressed 32-bit TGA of the cells, rows bottom-up.
bool writeTga(const std::string& path, const std::vector<DtedViewPlot>& cells, int width, int height)
{
    // Header bytes not set below stay 0. Width and height have two bytes each, low byte first (300
    // is 2C 01), so neither may exceed 65535; makeTextures sees to that.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(width & 0xFF);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xFF);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8;
    bytes.reserve(bytes.size() + cells.size() * 4);
    for (const DtedViewPlot& cell : cells) {
        // The format stores a pixel as blue, green, red, alpha.
        bytes += static_cast<char>(cell.b);
        bytes += static_cast<char>(cell.g);
        bytes += static_cast<char>(cell.r);
        bytes += static_cast<char>(cell.alpha);
    }
    SaveFile out(path);
    // The order matters: commit runs only after the whole block has been written.
    if (out.open() && std::fwrite(bytes.data(), 1, bytes.size(), out.file()) == bytes.size() && out.commit())
        return true;
    guiLogPrintf("%s\n", out.errorText().empty() ? ("Cannot write " + path).c_str() : out.errorText().c_str());
    return false;
}

} // namespace

const DtedRamp& DtedDb::defaultSubmarine()
{
    static const DtedRamp ramp = rampOf({-1000, -500, -200, -100, -50, -10, -1},
                                        {0, 57, 115, 0, 90, 170, 0, 121, 242, 0, 150, 250, 102, 193, 255, 181, 250,
                                         255, 230, 240, 250});
    return ramp;
}

const DtedRamp& DtedDb::defaultTerrain()
{
    static const DtedRamp ramp = rampOf({0, 50, 100, 150, 200, 300, 400, 600, 800, 1000},
                                        {0, 128, 0, 0, 206, 0, 96, 247, 4, 198, 255, 100, 186, 200, 11, 226, 242, 26,
                                         219, 170, 125, 200, 125, 58, 198, 85, 30, 255, 0, 0});
    return ramp;
}

// The ramps are copies, so recolouring a layer leaves the shared defaults as they are.
DtedDb::DtedDb() : submarine(defaultSubmarine()), terrain(defaultTerrain()) {}

// Sets the corners to the box around all maps, hidden ones included. The maps may be of different
// kinds; the first one's decides which the corners are in.
void DtedDb::updateExtent()
{
    if (maps.empty()) {
        lowerLeft = upperRight = WCoord();
        return;
    }
    const int kind = gridKind(maps[0]);
    // Starting from infinities lets the first corner replace both bounds.
    Grid low{INFINITY, INFINITY};
    Grid high{-INFINITY, -INFINITY};
    int lowest = 0, highest = 0;
    bool any = false;
    for (const DtedMap& map : maps) {
        for (const WCoord& corner : {map.lowerLeft(), map.upperRight()}) {
            const Grid at = gridOf(kind, corner);
            low = {std::min(low.east, at.east), std::min(low.north, at.north)};
            high = {std::max(high.east, at.east), std::max(high.north, at.north)};
        }
        int mapLowest = 0, mapHighest = 0;
        // A map that reports no altitudes still widens the box but not the altitude range; with
        // none at all both altitudes stay 0.
        if (map.extent(mapLowest, mapHighest)) {
            lowest = any ? std::min(lowest, mapLowest) : mapLowest;
            highest = any ? std::max(highest, mapHighest) : mapHighest;
            any = true;
        }
    }
    // The corners carry the altitude range in z: the lowest in the lower left, the highest in the
    // upper right.
    lowerLeft = positionOf(kind, low.east, low.north, lowest);
    upperRight = positionOf(kind, high.east, high.north, highest);
}

void DtedDb::viewLayer()
{
    viewLowerLeft = lowerLeft;
    viewUpperRight = upperRight;
}

bool DtedDb::saveElevSettings(FILE* out) const
{
    // The two groups and their order must match loadElevSettings, since the numbers are stored
    // without names.
    bool ok = saveNumbers(out, transparency, transparencyAltitude, hillShading, plotSize, dynamic, useTextures) > 0;
    return saveNumbers(out, brightness, sunAltitude, sunPosition) > 0 && ok;
}

bool DtedDb::loadElevSettings(FILE* in)
{
    // A failed read can leave some of the settings already changed, so it belongs on an object
    // that can be thrown away, as in readElev.
    return loadNumbers(in, transparency, transparencyAltitude, hillShading, plotSize, dynamic, useTextures) == 6
           && loadNumbers(in, brightness, sunAltitude, sunPosition) == 3;
}

int DtedDb::save(const char* path) const
{
    // A null or empty path returns 0 without a log line, unlike a failed write.
    std::string target = path ? path : "";
    if (target.empty())
        return 0;
    if (!isExtension(target.c_str(), "elev"))
        target += ".elev";
    SaveFile out(target);
    if (out.open()) {
        FILE* file = out.file();
        bool ok = saveNumbers(file, kFileKind, kFileVersion) > 0;
        ok = saveRamp(file, submarine) && ok;
        ok = saveRamp(file, terrain) && ok;
        ok = saveElevSettings(file) && ok;
        ok = saveNumbers(file, static_cast<int>(maps.size())) > 0 && ok;
        for (const DtedMap& map : maps)
            ok = saveMap(file, map) && ok;
        if (ok && out.commit())
            return 1;
    }
    guiLogPrintf("%s\n", out.errorText().empty() ? ("Cannot write " + target).c_str() : out.errorText().c_str());
    return 0;
}

bool DtedDb::readElev(const std::string& path, std::string& reason)
{
    // Binary mode, because the posts are raw bytes that a text mode may alter.
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return reason = "cannot open the file", false;
    DtedDb fresh;
    int kind = 0;
    int version = 0;
    int count = 0;
    bool whole = false;
    // Each condition also reads the next section, so the order of the branches is the order of the
    // file, and the first failure stops the reading and sets the reason.
    if (loadNumbers(in, kind, version) != 2 || kind != kFileKind)
        reason = "not an elevation file";
    else if (version > kFileVersion)
        reason = "version " + std::to_string(version) + " is newer than this program";
    else if (!loadRamp(in, fresh.submarine) || !loadRamp(in, fresh.terrain))
        reason = "a broken colour ramp";
    else if (!fresh.loadElevSettings(in))
        reason = "broken settings";
    // A map takes at least its corners, size and count lines.
    else if (!loadCount(in, count, 60))
        reason = "a bad count of maps";
    else {
        fresh.maps.resize(static_cast<size_t>(count));
        // Stops at the first bad map, whose reason is the one reported.
        whole = std::all_of(fresh.maps.begin(), fresh.maps.end(),
                            [&](DtedMap& map) { return loadMap(in, map, reason); });
    }
    std::fclose(in);
    if (!whole)
        return false;
    // The extent is worked out before the view takes it over, and both before the move below,
    // which replaces ramps, settings and snapshots along with the maps.
    fresh.updateExtent();
    fresh.viewLayer();
    *this = std::move(fresh);
    return true;
}

void DtedDb::reproject(float, int)
{
    // Both arguments are ignored: the plot depends on the view's corners and a fixed number of
    // cells.
    redrawPlots();
}

void DtedDb::redrawPlots()
{
    drawPlot(viewPlot, viewLowerLeft, viewUpperRight, kPlotCols, kPlotRows, 1.0);
}

void DtedDb::drawPlot(std::vector<DtedViewPlot>& plot, const WCoord& low, const WCoord& high, int cols, int rows,
                      double factor) const
{
    // The order of maps is kept, and with it which one wins where two overlap.
    std::vector<const DtedMap*> shown;
    for (const DtedMap& map : maps)
        if (!map.hidden)
            shown.push_back(&map);
    drawCells(shown, plot, low, high, cols, rows, factor);
}

void DtedDb::drawCells(const std::vector<const DtedMap*>& shown, std::vector<DtedViewPlot>& plot, const WCoord& low,
                       const WCoord& high, int cols, int rows, double factor) const
{
    // A negative size counts as 0, and the return on an empty plot comes before plotLines would
    // divide by the count.
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    plot.assign(static_cast<size_t>(cols) * rows, DtedViewPlot{});
    if (plot.empty())
        return;
    // The sun over the point from the view's upper-left corner (0) to its lower-right (1).
    WCoord flatLow, flatHigh, centre;
    WCoord::convertedTo(flatLow, low, WC_XYZ);
    WCoord::convertedTo(flatHigh, high, WC_XYZ);
    // Converted to degrees only for its latitude, which stands in x.
    WCoord::convertedTo(centre, WCoord(WC_XYZ, (flatLow.x + flatHigh.x) / 2, (flatLow.y + flatHigh.y) / 2, 0.0),
                        WC_LLA);
    const double p = sunPosition;
    // Over a flat view of 2000 x 1000 m at the equator, position 0 gives (-1000, 500), up and to
    // the left; 0.5 gives (0, 0), straight overhead; 1 gives (1000, -500). Away from the equator
    // the cosine shortens the east-west part.
    double light[3] = {(p - 0.5) * (flatHigh.x - flatLow.x) * std::cos(centre.x * std::numbers::pi / 180.0),
                       (0.5 - p) * (flatHigh.y - flatLow.y), sunAltitude};
    const double length = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    // The length is 0 when the sun stands at altitude 0 over the middle of the view; the light
    // then comes from straight above. CellColour relies on a length of 1.
    if (length > 0)
        for (double& component : light)
            component /= length;
    else
        light[2] = 1.0;
    std::vector<char> done(plot.size(), 0);
    // Sorted once here, and used by every pass; the bands point into this object's ramps, which
    // stay unchanged during the drawing.
    const AltitudeBands bands{RampBands(terrain), RampBands(submarine)};
    for (const DtedMap* map : shown)
        if (!map->posts().empty())
            PlotPass{*this, bands, *map, plot, done, cols, rows, factor, {light[0], light[1], light[2]}}.run(low, high);
}

// Gives the index of the viewPlot cell under a position, counted row by row from the lower left,
// or -1 outside the view.
int DtedDb::plotCellOf(const WCoord& position) const
{
    const int kind = viewLowerLeft.kind == WC_LLA ? WC_LLA : WC_XYZ;
    const Grid low = gridOf(kind, viewLowerLeft);
    const Grid high = gridOf(kind, viewUpperRight);
    const Grid at = gridOf(kind, position);
    // Rounded down before the cast, which would turn -0.2 into column 0 instead of a place
    // outside.
    const double col = std::floor((at.east - low.east) / (high.east - low.east) * kPlotCols);
    const double row = std::floor((at.north - low.north) / (high.north - low.north) * kPlotRows);
    // A position exactly on the upper or right edge gives kPlotRows or kPlotCols and counts as
    // outside. The negated test also catches the NaN that a view without width can give.
    if (!(col >= 0 && col < kPlotCols && row >= 0 && row < kPlotRows))
        return -1;
    return static_cast<int>(row) * kPlotCols + static_cast<int>(col);
}

void DtedDb::setHillshade(int flag)
{
    hillShading = flag;
    redrawPlots();
}

void DtedDb::setTransparency(int flag, std::int16_t altitude)
{
    transparency = static_cast<std::int16_t>(flag);
    transparencyAltitude = altitude;
    redrawPlots();
}

void DtedDb::snapshotLayers()
{
    submarineSnapshot = submarine;
    terrainSnapshot = terrain;
}

void DtedDb::restoreLayers()
{
    // An empty snapshot means that none is held, so that ramp is left alone. A second restore
    // therefore changes nothing.
    for (auto [ramp, snapshot] : {std::pair{&submarine, &submarineSnapshot}, std::pair{&terrain, &terrainSnapshot}})
        if (!snapshot->empty()) {
            *ramp = std::move(*snapshot);
            // A vector moved from need not be empty, and here empty has a meaning.
            snapshot->clear();
        }
}

void DtedDb::dropSnapshot()
{
    submarineSnapshot.clear();
    terrainSnapshot.clear();
}

// Spreads the default colours of one ramp evenly from min towards max and redraws. A negative
// direction picks the submarine ramp, anything else the terrain ramp; without altitudes on that
// side of 0 nothing changes.
void DtedDb::autoColor(int min, int max, int direction)
{
    const bool below = direction < 0;
    if (below ? min >= 0 : max <= 0)
        return;
    if (min > max)
        std::swap(min, max);
    // Widens a shallow range so that the whole-number step does not fall to 0: from -10 to 0,
    // seven colours get 14 / 7 = 2.
    if (below && min >= -14 && min <= 14)
        min = -14;
    if (!below && max >= -20 && max <= 20)
        max = 20;
    const DtedRamp& colours = below ? defaultSubmarine() : defaultTerrain();
    // From 0 to 1000 ten colours lie 100 apart, at 0, 100 and so on to 900: the top layer starts
    // one step below max.
    const int step = (max - min) / static_cast<int>(colours.size());
    DtedRamp& ramp = below ? submarine : terrain;
    // Replaces the whole ramp, so colours and layers edited before are lost.
    ramp = colours;
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i].altitude = clampedPost(min + static_cast<double>(i) * step);
    // From -700 to 0 the layers fall at -700 to -100, and the last is then lifted to 0.
    if (below)
        ramp.back().altitude = 0;
    redrawPlots();
}

// Reshapes the posts nearer to centre than radius, in hidden maps too. It returns 1 also when the
// radius or altitude is unusable and nothing is touched.
int DtedDb::applyEffect(int, double altitude, double radius, const WCoord& centre)
{
    if (!(radius > 0.0) || !std::isfinite(altitude))
        return 1;
    // The centre's kind picks the measure: distanceTo between geodetic positions, else the
    // straight line in flat metres.
    const bool geodetic = centre.kind == WC_LLA;
    WCoord flatCentre;
    WCoord::convertedTo(flatCentre, centre, WC_XYZ);
    for (DtedMap& map : maps) {
        const int kind = gridKind(map);
        for (int row = 0; row < map.rows(); ++row)
            for (int col = 0; col < map.cols(); ++col) {
                const std::int16_t post = map.post(col, row);
                // Void posts stay void; there is no altitude to start from.
                if (post == DtedMap::kVoid)
                    continue;
                const WCoord at = positionOf(kind, map.east0() + col * map.eastStep(), map.north0() + row * map.northStep(), 0.0);
                double distance = 0.0;
                if (geodetic) {
                    distance = WCoord::distanceTo(centre, at);
                } else {
                    WCoord flat;
                    WCoord::convertedTo(flat, at, WC_XYZ);
                    distance = std::hypot(flat.x - flatCentre.x, flat.y - flatCentre.y);
                }
                if (distance < radius)
                    map.setPost(col, row, clampedPost(groundEffect(post, altitude, distance, radius)));
            }
    }
    // The changed posts can move the lowest and highest altitude held in the corners.
    updateExtent();
    return 1;
}

// Replaces all maps by one that covers the box at the first map's spacing and in its coordinates.
// It returns 0 and changes nothing when there is no map or the box is refused.
int DtedDb::crop(const WCoord& boxLow, const WCoord& boxHigh)
{
    if (maps.empty())
        return 0;
    const DtedMap& first = maps[0];
    const int kind = gridKind(first);
    const Grid low = gridOf(kind, boxLow);
    const Grid high = gridOf(kind, boxHigh);
    const double spanEast = (high.east - low.east) / first.eastStep();
    const double spanNorth = (high.north - low.north) / first.northStep();
    // Checked in floating point, since casting a value too large for int is undefined. The
    // negations refuse an empty or reversed box.
    if (!std::isfinite(spanEast) || !std::isfinite(spanNorth) || !(spanEast > 0) || !(spanNorth > 0)
        || (std::floor(spanEast + 1e-9) + 1) * (std::floor(spanNorth + 1e-9) + 1) > kMaxGridCells) {
        guiLogPrintf("Cannot crop the elevation to an empty or unbounded box\n");
        return 0;
    }
    DtedMap cropped;
    cropped.name = first.name;
    // A span of 10 steps makes 11 posts. The small addition saves the last one when rounding
    // brings the span out a hair under 10.
    const int cols = static_cast<int>(std::floor(spanEast + 1e-9)) + 1;
    const int rows = static_cast<int>(std::floor(spanNorth + 1e-9)) + 1;
    cropped.setPlacement(low.east, low.north, first.eastStep(), first.northStep());
    // A span of 10.4 steps also ends at the tenth, so the upper corner is the last post and can
    // lie short of the box.
    cropped.setCorners(positionOf(kind, low.east, low.north, 0.0),
                       positionOf(kind, low.east + (cols - 1) * first.eastStep(),
                                  low.north + (rows - 1) * first.northStep(), 0.0));
    // Filled with void first, so posts that no map covers stay void.
    cropped.setPosts(cols, rows, std::vector<std::int16_t>(static_cast<size_t>(cols) * rows, DtedMap::kVoid));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            const WCoord at = positionOf(kind, cropped.east0() + col * cropped.eastStep(),
                                         cropped.north0() + row * cropped.northStep(), 0.0);
            for (const DtedMap& map : maps) {
                const Grid there = gridOf(gridKind(map), at);
                const double altitude = map.altitudeAt(there.east, there.north);
                // The first map with an altitude here wins, as in drawing, but hidden maps count
                // too.
                if (altitude != kNoAltitude) {
                    cropped.setPost(col, row, clampedPost(altitude));
                    break;
                }
            }
        }
    // This overwrites the map that first refers to, so nothing after it may use first.
    maps.assign(1, std::move(cropped));
    updateExtent();
    redrawPlots();
    return 1;
}

// Shifts the whole layer so that its lower left corner lands on position; each map is shifted in
// its own coordinates.
void DtedDb::moveTo(const WCoord& position)
{
    for (DtedMap& map : maps) {
        const int kind = gridKind(map);
        const Grid target = gridOf(kind, position);
        // This is the layer's corner, not the map's. It must stay as it was until the loop ends,
        // or later maps would move by another amount than earlier ones.
        const Grid corner = gridOf(kind, lowerLeft);
        const double east = target.east - corner.east;
        const double north = target.north - corner.north;
        map.setPlacement(map.east0() + east, map.north0() + north, map.eastStep(), map.northStep());
        const auto moved = [&](const WCoord& at) {
            const Grid old = gridOf(kind, at);
            return positionOf(kind, old.east + east, old.north + north, at.z);
        };
        // Corners and placement shift together: plotLines tests against the one and counts posts
        // from the other.
        map.setCorners(moved(map.lowerLeft()), moved(map.upperRight()));
    }
    updateExtent();
}

std::string DtedDb::textureFolder() const
{
    const std::string path = layerPath();
    if (path.empty())
        return {};
    return std::string(dirOfPath(path.c_str())) + baseName(path.c_str()) + ".tex";
}

std::string DtedDb::textureOf(const DtedMap& map) const
{
    // Only the file part of the map's name is used, so a name with folders in it still ends up in
    // textureFolder.
    std::string name = fileOfPath(map.name.c_str());
    if (name.empty() || name == "." || name == "..")
        name = "map" + std::to_string(&map - maps.data());
    return textureFolder() + "/" + name + ".tga";
}

int DtedDb::hasTextures() const
{
    const std::string folder = textureFolder();
    // A layer without maps passes as soon as its folder exists.
    return !folder.empty() && dirExists(folder.c_str())
           && std::all_of(maps.begin(), maps.end(),
                          [this](const DtedMap& map) { return fileExists(textureOf(map).c_str()) != 0; });
}

int DtedDb::makeTextures(int, double scale) const
{
    const std::string folder = textureFolder();
    // Tested before makeDir, so nothing is created for a layer without a file or outside the data
    // folder.
    if (folder.empty() || !insideDataFolder(folder)) {
        guiLogPrintf("No textures are made for an elevation outside the data folder: %s\n", layerPath().c_str());
        return 0;
    }
    if (!(scale > 0.0) || !std::isfinite(scale))
        scale = 1.0;
    if (makeDir(folder.c_str()) != 0) {
        guiLogPrintf("Cannot make the folder %s\n", folder.c_str());
        return 0;
    }
    bool ok = true;
    for (const DtedMap& map : maps) {
        // The scale is posts per pixel: 1201 columns at scale 2 give 600.5, rounded to 601. At
        // least one pixel remains however large the scale.
        const double columns = std::max(1.0, std::round(map.cols() / scale));
        const double lines = std::max(1.0, std::round(map.rows() / scale));
        // Compared as doubles before the casts to int. An oversized map is skipped and makes the
        // result 0, but the others still get their textures.
        if (columns > 65535 || lines > 65535 || columns * lines > kMaxGridCells) {
            guiLogPrintf("A texture of %.0f x %.0f pixels is too large: %s\n", columns, lines, textureOf(map).c_str());
            ok = false;
            continue;
        }
        const int width = static_cast<int>(columns);
        const int height = static_cast<int>(lines);
        std::vector<DtedViewPlot> cells;
        // Draws this map alone, hidden or not, over exactly its own corners, with the layer's
        // colours and shading.
        drawCells({&map}, cells, map.lowerLeft(), map.upperRight(), width, height, 1.0);
        ok = writeTga(textureOf(map), cells, width, height) && ok;
    }
    return ok;
}
