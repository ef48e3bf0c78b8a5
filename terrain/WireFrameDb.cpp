/*
 * Keeps grids of altitude nodes: reads and writes them, answers altitudes from them and picks what
 * the map draws. Reading fills the frames one after another and ends with a recompute, which takes
 * each frame's corners from its nodes and then the layer's from the frames. The layer's lowest and
 * highest altitude are the z of those corners, so a change to a node needs a recompute, as the
 * ground effect does. The level of detail also measures a frame by its corners and so comes after
 * that step.
 */
#include "terrain/WireFrameDb.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/FolderPath.h"
#include "terrain/CoastDb.h"
#include "terrain/ElevMaps.h"
#include "terrain/LayerBox.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainLayers.h"

namespace {

constexpr int kHeaderMark = 100;
// The fewest bytes a frame and a node take in a file.
constexpr long kFrameBytes = 40;
// Three numbers of at least one digit, each with its separator: 3 x 2 = 6.
constexpr long kNodeBytes = 6;

// The place of offset along a grid of count nodes spanning span: a fraction of a node index.
bool gridPlace(double offset, double span, int count, double& place)
{
    // A single node spans nothing, and 0 / 0 would follow below; only its exact position is on the
    // grid.
    if (count == 1) {
        place = 0.0;
        return offset == 0.0;
    }
    // With 5 nodes over a span of 100, an offset of 25 gives 25 / 100 * 4 = 1, the second node. A
    // negative span works too, since offsets inside it are negative as well. A span of 0 gives NaN
    // or an infinity, which the comparisons below refuse.
    place = offset / span * (count - 1);
    return place >= 0.0 && place <= count - 1;
}

// The value as a file holds it, at the decimals a save writes.
double asSaved(double value)
{
    char text[token_detail::kNumberTextSize<double>];
    std::from_chars(text, token_detail::putNumber(text, value), value);
    return value;
}

// Works on a copy, so the frame's own corners keep their full precision; the coordinate's kind is
// left as it is.
WCoord asSaved(WCoord corner)
{
    corner.x = asSaved(corner.x);
    corner.y = asSaved(corner.y);
    corner.z = asSaved(corner.z);
    return corner;
}

// The lower node of the cell holding place and the fraction beyond it.
int cellOf(double place, int count, double& fraction)
{
    // The last node belongs to the cell before it: place 4 of 5 nodes gives low 3 and fraction 1.
    // For a single node count - 2 is -1, which the max lifts to 0.
    const int low = std::max(0, std::min(static_cast<int>(place), count - 2));
    fraction = place - low;
    return low;
}

// Takes the fields in the order writeFrame puts them. On failure the frame stays filled up to the
// broken field.
bool readFrame(FILE* in, WireFrame& frame)
{
    if (!loadLayerName(in, frame.name))
        return readFailure(in, "the name of a wire frame");
    if (loadNumbers(in, frame.hidden, frame.textureMode, frame.textureShown) != 3)
        return readFailure(in, "a wire frame's hidden flag, texture mode and texture flag");
    if (!loadPathToken(in, frame.textureFile) || !loadPathToken(in, frame.quadTexture))
        return readFailure(in, "a wire frame's texture names");
    if (!frame.lowerLeft.load(in) || !frame.upperRight.load(in))
        return readFailure(in, "a wire frame's corners");
    int columns = 0;
    int rows = 0;
    // Columns and rows are both 0 or both positive. The product is formed in 64 bits, as 100000 x
    // 100000 would overflow an int, and is held against the file before memory is asked for.
    if (loadNumbers(in, columns, rows) != 2 || columns < 0 || rows < 0 || (columns == 0) != (rows == 0)
        || !layerCountFits(in, static_cast<long long>(columns) * rows, kNodeBytes))
        return readFailure(in, "a wire frame's columns and rows: more nodes than the file holds");
    // A frame without nodes is valid and ends here, with the corners just read.
    if (columns == 0)
        return true;
    if (!frame.nodes.alloc(rows, columns))
        return readFailure(in, "a wire frame's nodes: out of memory");
    // Infinities and NaN are refused too, since one such node would spread into the corners and
    // the interpolated altitudes.
    for (int r = 0; r < rows; ++r)
        for (WFNode* node = frame.nodes[r]; node != frame.nodes[r] + columns; ++node)
            if (loadNumbers(in, node->x, node->y, node->z) != 3 || !allFinite(node->x, node->y, node->z))
                return readFailure(in, "a node of a wire frame");
    return true;
}

// ok stands last in each step, so a failed step does not skip the following ones but still makes
// the result false.
bool writeFrame(FILE* out, const WireFrame& frame)
{
    bool ok = saveString(out, frame.name.c_str()) >= 0;
    ok = saveNumbers(out, frame.hidden, frame.textureMode, frame.textureShown) >= 0 && ok;
    ok = saveString(out, frame.textureFile.c_str()) >= 0 && saveString(out, frame.quadTexture.c_str()) >= 0 && ok;
    ok = frame.lowerLeft.save(out) && frame.upperRight.save(out) && ok;
    ok = saveNumbers(out, frame.columns(), frame.rows()) >= 0 && ok;
    using token_detail::saveNumber;
    for (int r = 0; r < frame.rows(); ++r)
        for (int c = 0; c < frame.columns(); ++c) {
            const WFNode& node = frame.nodes[r][c];
            // A tab parts the nodes of a row and a newline ends it: two columns give "x y z", tab,
            // "x y z", newline.
            ok = saveNumber(out, node.x, ' ') >= 0 && saveNumber(out, node.y, ' ') >= 0
                 && saveNumber(out, node.z, c + 1 == frame.columns() ? '\n' : '\t') >= 0 && ok;
        }
    return ok;
}

} // namespace

// Takes over everything but the texture object, which stays the target's own.
WireFrame& WireFrame::operator=(const WireFrame& other)
{
    // Without this test the free below would destroy the nodes about to be copied.
    if (this == &other)
        return *this;
    name = other.name;
    hidden = other.hidden;
    textureMode = other.textureMode;
    textureShown = other.textureShown;
    textureFile = other.textureFile;
    quadTexture = other.quadTexture;
    loadedTexture = other.loadedTexture;
    keptRows = other.keptRows;
    keptColumns = other.keptColumns;
    displayed = other.displayed;
    lowerLeft = other.lowerLeft;
    upperRight = other.upperRight;
    nodes.free();
    if (other.rows() > 0 && !nodes.alloc(other.rows(), other.columns()))
        throw std::bad_alloc();
    // Copied row by row, so nothing is assumed about how the rows lie to each other in memory.
    for (int r = 0; r < other.rows(); ++r)
        std::memcpy(nodes[r], other.nodes[r], sizeof(WFNode) * static_cast<size_t>(other.columns()));
    return *this;
}

int WireFrame::hasTexture() const
{
    if (textureMode == kTextureFile)
        return !textureFile.empty() && !loadedTexture.empty();
    return textureMode == kQuadTree && !quadTexture.empty();
}

double WireFrame::altitudeAt(double x, double y) const
{
    const int n = columns();
    const int m = rows();
    // Must come before the first node is touched, as an empty grid has none.
    if (n == 0)
        return kNoAltitude;
    const WFNode& origin = nodes[0][0];
    double across = 0.0;
    double along = 0.0;
    if (!gridPlace(x - origin.x, nodes[0][n - 1].x - origin.x, n, across)
        || !gridPlace(y - origin.y, nodes[m - 1][0].y - origin.y, m, along))
        return kNoAltitude;
    double tx = 0.0;
    double ty = 0.0;
    const int c = cellOf(across, n, tx);
    const int r = cellOf(along, m, ty);
    // With a single column or row the neighbour is the node itself, so no index leaves the grid.
    const int c1 = std::min(c + 1, n - 1);
    const int r1 = std::min(r + 1, m - 1);
    // Altitudes 10 and 20 below, 30 and 40 above, with tx 0.5 and ty 0.25: low is 15, high is 35,
    // and the result 15 + 20 * 0.25 = 20.
    const double low = nodes[r][c].z + (nodes[r][c1].z - nodes[r][c].z) * tx;
    const double high = nodes[r1][c].z + (nodes[r1][c1].z - nodes[r1][c].z) * tx;
    return low + (high - low) * ty;
}

void WireFrame::recompute()
{
    if (columns() == 0)
        return;
    LayerBox box;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < columns(); ++c) {
            const WFNode& node = nodes[r][c];
            box.grow(node.x, node.y);
            lowest = lowerOf(lowest, node.z);
            highest = higherOf(highest, node.z);
        }
    // The box grows in x and y only, so the altitudes are set after its corners are taken.
    lowerLeft = box.lowerLeft();
    upperRight = box.upperRight();
    lowerLeft.z = lowest;
    upperRight.z = highest;
}

// Leaves the folder alone, and texturePath finds nothing until it is set. Frames are appended to
// those already held, so a fresh object is the one to read into.
bool WireFrameDb::read(FILE* in)
{
    int count = 0;
    int mark = 0;
    if (loadNumbers(in, count, mark) != 2 || mark != kHeaderMark)
        return readFailure(in, "a wire-frame file: expected the number of frames and 100");
    // Checked before the reserve below, so that a broken count cannot ask for huge memory.
    if (!layerCountFits(in, count, kFrameBytes))
        return readFailure(in, "the number of wire frames: more than the file holds");
    int kind = 0;
    int version = 0;
    if (loadNumbers(in, kind, version) != 2 || kind != kWireFrameLayer || version < 0 || version > kFormatVersion)
        return readFailure(in, "a wire-frame file: expected its kind 95 and a version up to 490");
    if (!lowerLeft.load(in) || !upperRight.load(in))
        return readFailure(in, "the corners of the wire frames");
    frames.reserve(static_cast<size_t>(count));
    // Each frame is read in its place in the list; a broken one stays there when the read fails.
    for (int i = 0; i < count; ++i)
        if (!readFrame(in, frames.emplace_back()))
            return false;
    recompute();
    return true;
}

bool WireFrameDb::write(FILE* out) const
{
    bool ok = saveNumbers(out, static_cast<int>(frames.size()), kHeaderMark) >= 0;
    ok = saveNumbers(out, int{kWireFrameLayer}, kFormatVersion) >= 0 && ok;
    ok = lowerLeft.save(out) && upperRight.save(out) && ok;
    for (const WireFrame& frame : frames)
        ok = writeFrame(out, frame) && ok;
    return ok;
}

int WireFrameDb::applyEffect(int, double altitude, double radius, const WCoord& centre)
{
    // Converted once, because the nodes are flat metres and the distance below is taken in x and y
    // alone.
    WCoord flat;
    WCoord::convertedTo(flat, centre, WC_XYZ);
    for (WireFrame& frame : frames)
        for (int r = 0; r < frame.rows(); ++r)
            for (WFNode* node = frame.nodes[r]; node != frame.nodes[r] + frame.columns(); ++node)
                node->z = groundEffect(node->z, altitude, std::hypot(node->x - flat.x, node->y - flat.y), radius);
    recompute();
    return 1;
}

void WireFrameDb::recompute()
{
    LayerBox box;
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    // The box of the corners as the file holds them: a frame without nodes keeps its corners as
    // read, of any kind, whose flat form from finer values would not be the one read back.
    for (WireFrame& frame : frames) {
        frame.recompute();
        box.grow(asSaved(frame.lowerLeft));
        box.grow(asSaved(frame.upperRight));
        // A frame without nodes widens the box but has no say in the altitude range.
        if (frame.columns() > 0) {
            lowest = lowerOf(lowest, frame.lowerLeft.z);
            highest = higherOf(highest, frame.upperRight.z);
        }
    }
    // Without frames the layer keeps the corners it has, such as those read from the file.
    if (box.empty())
        return;
    lowerLeft = box.lowerLeft();
    upperRight = box.upperRight();
    // False while no frame has nodes: lowest is then still plus infinity and highest minus
    // infinity.
    if (lowest <= highest) {
        lowerLeft.z = lowest;
        upperRight.z = highest;
    }
}

// Where frames overlap the earlier in the list answers; the hidden flag plays no part.
double WireFrameDb::getAltAt(double x, double y) const
{
    for (const WireFrame& frame : frames) {
        const double altitude = frame.altitudeAt(x, y);
        if (altitude != kNoAltitude)
            return altitude;
    }
    return kNoAltitude;
}

bool WireFrameDb::hasExtent() const
{
    return std::any_of(frames.begin(), frames.end(), [](const WireFrame& frame) { return frame.columns() > 0; });
}

std::string WireFrameDb::texturePath(const WireFrame& frame) const
{
    if (folder.empty() || frame.textureFile.empty() || !isInsideName(frame.textureFile.c_str()))
        return "";
    return pathInside(folder.c_str(), frame.textureFile.c_str());
}

void WireFrameDb::reproject(int step, double smallest)
{
    // A step of 0 counts as 1 and 250 as 100. A negative step would otherwise turn into a huge
    // unsigned one.
    const std::size_t every = static_cast<std::size_t>(std::clamp(step, 1, 100));
    for (WireFrame& frame : frames) {
        frame.keptRows.clear();
        frame.keptColumns.clear();
        // Ten rows at step 4 keep rows 0, 4, 8 and 9.
        everyLodPoint(0, frame.rows(), every, [&](std::size_t i) { frame.keptRows.push_back(static_cast<int>(i)); });
        everyLodPoint(0, frame.columns(), every,
                      [&](std::size_t i) { frame.keptColumns.push_back(static_cast<int>(i)); });
        const double width = frame.upperRight.x - frame.lowerLeft.x;
        const double height = frame.upperRight.y - frame.lowerLeft.y;
        // The larger side decides: a frame of 500 x 20 m is still displayed when smallest is 100.
        frame.displayed = std::max(width, height) >= smallest;
    }
}
