/*
 * Edits sets of vector shapes laid over a terrain, projects them to the screen and stores them in
 * files. Shapes lie in one list per kind, and the kind tells whether a shape uses its point list
 * or its fixed values and what each value means. Edits change the shapes first and then recompute
 * the set's corners from them; the database in turn derives its corners from those of its sets.
 * Moving or resizing also clears the stored screen corners, which stay empty until reproject fills
 * them. Saving and loading walk the kinds in the same order.
 */
#include "terrain/SvgMaps.h"

#include <algorithm>
#include <cmath>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/ProgressWindow.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainLayers.h"
#include "terrain/TerrainRep.h"

namespace {

// Coordinate differences below this count as none, both when corners are compared and when resize
// looks for a side without extent.
constexpr double kThin = 1e-7;

bool keepsPoints(int kind)
{
    return kind == kSvgPolygon || kind == kSvgPolyline || kind == kSvgPath;
}

// The number of values a shape of the kind keeps.
size_t valueCount(int kind)
{
    // Three values are a circle's centre and radius, or a text's anchor and a size that resize
    // scales like a radius. Four are a rectangle's or image's corner and sides, a line's two ends,
    // or an ellipse's centre and two radii. Code that reads v[3] must first rule out the
    // three-value kinds.
    return kind == kSvgCircle || kind == kSvgText ? 3 : keepsPoints(kind) ? 0 : 4;
}

// The corners of the shape's extent, as x, y pairs: every point, a line's ends, a rectangle's or
// image's two corners, a circle's or ellipse's box, a text's anchor.
template <class Visit>
void visitExtent(int kind, const SvgShape& shape, Visit visit)
{
    const std::vector<double>& v = shape.values;
    switch (kind) {
    case kSvgRect:
    case kSvgImage:
    case kSvgLine:
        visit(v[0], v[1]);
        // A line stores its second end, the others their sides: the values 10, 20, 30, 5 give the
        // corner (30, 5) for a line but (40, 25) for a rectangle.
        visit(kind == kSvgLine ? v[2] : v[0] + v[2], kind == kSvgLine ? v[3] : v[1] + v[3]);
        break;
    case kSvgCircle:
    case kSvgEllipse: {
        const double rx = v[2];
        const double ry = kind == kSvgCircle ? v[2] : v[3];
        visit(v[0] - rx, v[1] - ry);
        visit(v[0] + rx, v[1] + ry);
        break;
    }
    case kSvgText:
        visit(v[0], v[1]);
        break;
    default:
        for (size_t i = 0; i + 1 < shape.points.size(); i += 2)
            visit(shape.points[i], shape.points[i + 1]);
    }
}

bool inside(double x, double y, const WCoord& low, const WCoord& high)
{
    // The edges belong to the box. A NaN coordinate compares false in each test and so counts as
    // inside.
    return !(x < low.x || x > high.x || y < low.y || y > high.y);
}

// Whether prune keeps the shape in the box.
bool keptIn(int kind, const SvgShape& shape, const WCoord& low, const WCoord& high)
{
    const std::vector<double>& v = shape.values;
    // A line stays when either end is inside; one that merely crosses the box goes. The other
    // valued kinds are judged by their corner, centre or anchor alone, whatever their size. Point
    // kinds need two points inside, and the count stops there.
    if (kind == kSvgLine)
        return inside(v[0], v[1], low, high) || inside(v[2], v[3], low, high);
    if (!keepsPoints(kind))
        return inside(v[0], v[1], low, high);
    int in = 0;
    for (size_t i = 0; i + 1 < shape.points.size() && in < 2; i += 2)
        in += inside(shape.points[i], shape.points[i + 1], low, high);
    return in >= 2;
}

// The sizes are compared with exact zero, so a very thin shape is not empty. Four numbers are two
// points, the least that a point kind needs to stay.
bool isEmpty(int kind, const SvgShape& shape)
{
    const std::vector<double>& v = shape.values;
    switch (kind) {
    case kSvgRect:
    case kSvgEllipse:
        return v[2] == 0.0 || v[3] == 0.0;
    case kSvgImage:
        return shape.text.empty() || v[2] == 0.0 || v[3] == 0.0;
    case kSvgCircle:
        return v[2] == 0.0;
    case kSvgLine:
        return v[0] == v[2] && v[1] == v[3];
    case kSvgText:
        return shape.text.empty();
    default:
        return shape.points.size() < 4;
    }
}

// Drops the shapes the predicate picks, stepping the progress window with the share done.
template <class Drop>
void dropShapes(std::vector<SvgShape> (&shapes)[kSvgKinds], Drop drop)
{
    size_t total = 0;
    for (const auto& list : shapes)
        total += list.size();
    size_t done = 0;
    for (int kind = 0; kind < kSvgKinds; ++kind) {
        // Added before the erasing shrinks the list, so that the shares still add up to total:
        // with 200 shapes, 50 of them in the first kind, the window gets 25 first and 100 at the
        // end.
        done += shapes[kind].size();
        std::erase_if(shapes[kind], [&](const SvgShape& shape) { return drop(kind, shape); });
        if (progressWindow && total > 0)
            progressWindow->step(static_cast<int>(100.0 * static_cast<double>(done) / static_cast<double>(total)));
    }
}

bool coincide(const WCoord& a, const WCoord& b)
{
    return std::abs(a.x - b.x) < kThin && std::abs(a.y - b.y) < kThin && std::abs(a.z - b.z) < kThin;
}

WCoord flatOf(WCoord position)
{
    position.convert(WC_XYZ);
    return position;
}

// Writes the style line, then the point count with the points or the fixed values, then the text
// where the kind has one; loadShape relies on this order. Each write stands left of "&& ok", so it
// runs even after a failure while ok stays false.
bool saveShape(FILE* out, int kind, const SvgShape& shape)
{
    bool ok = saveNumbers(out, shape.stroke, shape.fill, shape.strokeWidth) > 0;
    const std::vector<double>& v = shape.values;
    if (keepsPoints(kind)) {
        ok = saveNumbers(out, static_cast<int>(shape.points.size() / 2)) > 0 && ok;
        for (size_t i = 0; i + 1 < shape.points.size(); i += 2)
            ok = saveNumbers(out, shape.points[i], shape.points[i + 1]) > 0 && ok;
    } else if (valueCount(kind) == 3) {
        ok = saveNumbers(out, v[0], v[1], v[2]) > 0 && ok;
    } else {
        ok = saveNumbers(out, v[0], v[1], v[2], v[3]) > 0 && ok;
    }
    if (kind == kSvgImage || kind == kSvgText)
        ok = saveString(out, shape.text.c_str()) > 0 && ok;
    return ok;
}

// Stops at the first value that is missing or not finite, which can leave the shape half filled;
// the caller has to discard it then.
bool loadShape(FILE* in, int kind, SvgShape& shape)
{
    if (loadNumbers(in, shape.stroke, shape.fill, shape.strokeWidth) != 3 || !allFinite(shape.strokeWidth))
        return false;
    if (keepsPoints(kind)) {
        int count = 0;
        // A point takes at least "0\t0\n".
        if (!loadCount(in, count, 4))
            return false;
        shape.points.resize(2 * static_cast<size_t>(count));
        for (size_t i = 0; i < shape.points.size(); i += 2)
            if (loadNumbers(in, shape.points[i], shape.points[i + 1]) != 2
                || !allFinite(shape.points[i], shape.points[i + 1]))
                return false;
    } else {
        std::vector<double>& v = shape.values;
        v.assign(valueCount(kind), 0.0);
        const int read = v.size() == 3 ? loadNumbers(in, v[0], v[1], v[2]) : loadNumbers(in, v[0], v[1], v[2], v[3]);
        auto finite = [](double d) { return std::isfinite(d); };
        if (read != static_cast<int>(v.size()) || !std::all_of(v.begin(), v.end(), finite))
            return false;
    }
    if (kind == kSvgText) {
        shape.text = loadString(in);
        // An empty text is valid in the middle of a file; empty at the end of the file means that
        // the text is missing.
        return !(shape.text.empty() && std::feof(in));
    }
    return kind != kSvgImage || loadPathToken(in, shape.text);
}

} // namespace

std::uint64_t SvgMapSet::newIdentity()
{
    // Incremented before it is returned, so the first identity is 1 and 0 is never handed out.
    static std::uint64_t last = 0;
    return ++last;
}

WCoord SvgMapSet::extent() const
{
    WCoord sides(WC_XYZ, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y, 0.0);
    if (lowerLeft.kind != WC_LLA)
        return sides;
    WCoord alongX = lowerLeft;
    alongX.x = upperRight.x;
    WCoord alongY = lowerLeft;
    alongY.y = upperRight.y;
    // Each side of a geodetic box is measured from the lower-left corner with the other coordinate
    // held still. copysign puts back the sign of the plain difference, so swapped corners still
    // give a negative side.
    sides.x = std::copysign(WCoord::distanceTo(lowerLeft, alongX), sides.x);
    sides.y = std::copysign(WCoord::distanceTo(lowerLeft, alongY), sides.y);
    return sides;
}

float SvgMapSet::getWidth() const
{
    return static_cast<float>(extent().x);
}

float SvgMapSet::getHeight() const
{
    return static_cast<float>(extent().y);
}

// Applies move to each position: the points, the first value pair and a line's second end. Sides
// and radii are not positions and stay as they are, so resize scales them itself. The screen
// corners are dropped because they belong to the old positions.
template <class Move>
void SvgMapSet::transform(Move move)
{
    for (int kind = 0; kind < kSvgKinds; ++kind)
        for (SvgShape& shape : shapes[kind]) {
            for (size_t i = 0; i + 1 < shape.points.size(); i += 2)
                move(shape.points[i], shape.points[i + 1]);
            if (!shape.values.empty())
                move(shape.values[0], shape.values[1]);
            if (kind == kSvgLine)
                move(shape.values[2], shape.values[3]);
            shape.screen.clear();
        }
}

void SvgMapSet::shift(double dx, double dy)
{
    transform([&](double& x, double& y) {
        x += dx;
        y += dy;
    });
    // The corners are not shifted but taken anew from the moved shapes, so a set without shapes
    // keeps its old ones.
    updateBounds();
}

void SvgMapSet::moveTo(WCoord position)
{
    position.convert(WC_XYZ);
    shift(position.x - lowerLeft.x, position.y - lowerLeft.y);
}

void SvgMapSet::resize(float width, float height)
{
    const WCoord span = WCoord::minus(upperRight, lowerLeft);
    // A set with no extent gives nothing to scale from, and a size that is not finite would spoil
    // every coordinate; both leave the set unchanged.
    if ((std::abs(span.x) < kThin && std::abs(span.y) < kThin && std::abs(span.z) < kThin)
        || !allFinite(width, height))
        return;
    if (progressWindow)
        progressWindow->start("Resizing...", false);
    // A side of no extent keeps its scale.
    const WCoord sides = extent();
    // With corners (100, 50) and (300, 150) in plane coordinates, a resize to 400 by 50 gives fx =
    // 2 and fy = 0.5. The point (200, 100) then goes to (300, 75), while the lower-left corner
    // stays where it is.
    const double fx = std::abs(span.x) < kThin ? 1.0 : width / sides.x;
    const double fy = std::abs(span.y) < kThin ? 1.0 : height / sides.y;
    const double x0 = lowerLeft.x;
    const double y0 = lowerLeft.y;
    transform([&](double& x, double& y) {
        x = x0 + (x - x0) * fx;
        y = y0 + (y - y0) * fy;
    });
    // Circles and texts have one size for both axes, so they take the average factor: 2 and 0.5
    // give 1.25, and a radius of 8 becomes 10.
    const double mean = (fx + fy) / 2.0;
    for (int kind = 0; kind < kSvgKinds; ++kind)
        for (SvgShape& shape : shapes[kind]) {
            std::vector<double>& v = shape.values;
            if (kind == kSvgRect || kind == kSvgImage) {
                // A mirroring factor keeps the corner the lower-left one.
                for (int axis = 0; axis < 2; ++axis) {
                    // With x0 = 0 and fx = -1, a rectangle at x = 10 with width 30 has already
                    // been moved to -10. Its width turns to -30, so the corner goes on to -40 and
                    // the width back to 30, covering -40 to -10.
                    v[2 + axis] *= axis == 0 ? fx : fy;
                    if (v[2 + axis] < 0.0) {
                        v[axis] += v[2 + axis];
                        v[2 + axis] = -v[2 + axis];
                    }
                }
            } else if (kind == kSvgEllipse) {
                v[2] *= std::abs(fx);
                v[3] *= std::abs(fy);
            } else if (kind == kSvgCircle || kind == kSvgText) {
                v[2] *= std::abs(mean);
            }
        }
    updateBounds();
    if (progressWindow)
        progressWindow->finish();
}

void SvgMapSet::extendTo(const WCoord& corner)
{
    // The lower-left corner stays fixed. A corner to the left of it or below it gives a negative
    // size, which mirrors the shapes.
    resize(static_cast<float>(corner.x - lowerLeft.x), static_cast<float>(corner.y - lowerLeft.y));
}

int SvgMapSet::countOf(int kind) const
{
    return kind >= 0 && kind < kSvgKinds ? static_cast<int>(shapes[kind].size()) : 0;
}

void SvgMapSet::optimize()
{
    for (int kind = 0; kind < kSvgKinds; ++kind)
        std::erase_if(shapes[kind], [kind](const SvgShape& shape) { return isEmpty(kind, shape); });
    updateBounds();
}

void SvgMapSet::prune(WCoord low, WCoord high)
{
    // A box without size leaves the set untouched, where the test below would drop nearly
    // everything.
    if (coincide(low, high))
        return;
    low = flatOf(low);
    high = flatOf(high);
    if (progressWindow)
        progressWindow->start("Optimizing...", false);
    dropShapes(shapes, [&](int kind, const SvgShape& shape) { return !keptIn(kind, shape, low, high); });
    updateBounds();
    if (progressWindow)
        progressWindow->finish();
}

void SvgMapSet::updateBounds()
{
    LayerBox box;
    for (int kind = 0; kind < kSvgKinds; ++kind)
        for (const SvgShape& shape : shapes[kind])
            visitExtent(kind, shape, [&](double x, double y) { box.grow(x, y); });
    // An emptied set keeps its place.
    if (box.empty())
        return;
    // Geodetic corners stay geodetic.
    const bool geodetic = lowerLeft.kind == WC_LLA;
    // Assigning the box corners replaces their kind as well, which is why the kind is looked at
    // before.
    lowerLeft = box.lowerLeft();
    upperRight = box.upperRight();
    if (geodetic)
        lowerLeft.kind = upperRight.kind = WC_LLA;
}

void SvgMapSet::reproject(const TerrainRep& terrain)
{
    LayerBox box;
    box.grow(lowerLeft);
    box.grow(upperRight);
    screen = screenBoxOf(terrain, box);
    for (int kind = 0; kind < kSvgKinds; ++kind)
        for (SvgShape& shape : shapes[kind]) {
            // Cleared first, since the visits append and a second projection would otherwise
            // double the list. It then holds x, y pairs in visitExtent's order, so a circle is
            // kept as the two corners of its box.
            shape.screen.clear();
            visitExtent(kind, shape, [&](double x, double y) {
                shape.screen.push_back(terrain.toScreenX(x));
                shape.screen.push_back(terrain.toScreenY(y));
            });
        }
}

// The order is the name, the hidden flag with the symbol scale, the two corners, then for each
// kind its count and shapes. load reads the same order, so a change here needs the same change
// there.
bool SvgMapSet::save(FILE* out) const
{
    bool ok = saveString(out, name.c_str()) > 0;
    ok = saveNumbers(out, hidden, symbolScale) > 0 && ok;
    ok = lowerLeft.save(out) && ok;
    ok = upperRight.save(out) && ok;
    for (int kind = 0; kind < kSvgKinds; ++kind) {
        ok = saveNumbers(out, static_cast<int>(shapes[kind].size())) > 0 && ok;
        for (const SvgShape& shape : shapes[kind])
            ok = saveShape(out, kind, shape) && ok;
    }
    return ok;
}

// Fills the set in place, so a failure leaves it partly loaded. The corners are taken from the
// file and not computed from the shapes.
int SvgMapSet::load(FILE* in)
{
    if (!loadPathToken(in, name))
        return readFailure(in, "the name of an SVG map set");
    if (loadNumbers(in, hidden, symbolScale) != 2 || !allFinite(symbolScale))
        return readFailure(in, "the hidden flag and symbol scale of an SVG map set");
    if (!lowerLeft.load(in) || !upperRight.load(in))
        return readFailure(in, "the box of an SVG map set");
    for (int kind = 0; kind < kSvgKinds; ++kind) {
        int count = 0;
        // A shape takes at least its style line and an empty point list.
        if (!loadCount(in, count, 8))
            return readFailure(in, "the shape count of an SVG map set");
        shapes[kind].assign(static_cast<size_t>(count), SvgShape());
        for (SvgShape& shape : shapes[kind])
            if (!loadShape(in, kind, shape))
                return readFailure(in, "a shape of an SVG map set");
    }
    return 1;
}

void SvgMapDb::removeLayer(int index)
{
    if (index >= 0 && index < static_cast<int>(sets.size()))
        sets.erase(sets.begin() + index);
    // Runs for an index out of range too, when the sets themselves stay as they are.
    updateBounds();
}

void SvgMapDb::moveTo(WCoord position)
{
    position.convert(WC_XYZ);
    // One difference, taken from the corner of the whole database, moves all the sets alike, so
    // they keep their places relative to each other.
    const double dx = position.x - lowerLeft.x;
    const double dy = position.y - lowerLeft.y;
    for (SvgMapSet& set : sets)
        set.shift(dx, dy);
    updateBounds();
}

void SvgMapDb::prune(const WCoord& low, const WCoord& high)
{
    for (SvgMapSet& set : sets)
        set.prune(low, high);
    updateBounds();
}

void SvgMapDb::updateBounds()
{
    // Grown from the sets' corners and not from their shapes, so each set's own bounds must be up
    // to date before this runs.
    LayerBox box;
    for (const SvgMapSet& set : sets) {
        box.grow(set.lowerLeft);
        box.grow(set.upperRight);
    }
    // Geodetic corners stay geodetic.
    const bool geodetic = lowerLeft.kind == WC_LLA;
    lowerLeft = box.lowerLeft();
    upperRight = box.upperRight();
    if (geodetic)
        lowerLeft.kind = upperRight.kind = WC_LLA;
}

void SvgMapDb::reproject(const TerrainRep& terrain)
{
    for (SvgMapSet& set : sets)
        set.reproject(terrain);
}

int SvgMapDb::save(const char* path) const
{
    if (!path || !*path)
        return 0;
    std::string target = svgMapPath(path);
    // A path that ends up as "plan" is written as "plan.vgm"; one that already has the extension
    // is not given a second.
    if (!isExtension(target.c_str(), ".vgm"))
        target += ".vgm";
    SaveFile out(target);
    if (out.open()) {
        bool written = saveNumbers(out.file(), int{kSvgMapLayer}, kFormatVersion) > 0;
        written = saveNumbers(out.file(), static_cast<int>(sets.size())) > 0 && written;
        for (const SvgMapSet& set : sets)
            written = set.save(out.file()) && written;
        // commit is reached just when all the writes succeeded; a failed write or commit goes on
        // to the message and gives 0.
        if (written && out.commit())
            return 1;
    }
    // The string joined here lives until the call ends, so its c_str() is still good while the
    // message is printed.
    guiLogPrintf("%s\n", out.errorText().empty() ? ("Cannot write " + target).c_str() : out.errorText().c_str());
    return 0;
}

bool SvgMapDb::read(const std::string& path)
{
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in) {
        guiLogPrintf("Cannot open <%s>\n", path.c_str());
        return false;
    }
    int version = 0;
    int count = 0;
    // The sets are loaded into a local list and moved over at the end, so a broken file leaves the
    // present sets and bounds alone.
    std::vector<SvgMapSet> read;
    bool whole = readFileHeader(in, path.c_str(), kSvgMapLayer, &version);
    // A set takes at least its name, flags, box and nine counts.
    if (whole && !loadCount(in, count, 48))
        whole = readFailure(in, "the number of SVG map sets");
    for (int i = 0; whole && i < count; ++i)
        whole = read.emplace_back().load(in);
    // Data left over after the last set can make the file fail too. Each failure past the opening
    // comes through here, so the file is closed before the result is looked at.
    whole = whole && readToEnd(in);
    std::fclose(in);
    if (!whole)
        return false;
    sets = std::move(read);
    updateBounds();
    return true;
}

std::string svgMapPath(const char* path)
{
    // A null path is treated as an empty one, and the folder's second spelling is passed along
    // with its name.
    const LayerFolder folder = layerFolderOf(kSvgMapLayer);
    return layerFilePath(path ? path : "", folder.name, folder.otherSpelling);
}
