/*
 * Holds GIS vector layers: reads them from a .geo text file or a shape file, writes them back as
 * .geo, thins them for drawing and finds the shapes under a map position. A read fills a fresh
 * database and moves it in only after the whole file has been accepted. Vertices stay in the
 * layer's own x and y, which are longitude and latitude when it is geodetic; project derives the
 * flat metres to draw from them and has to run again after the vertices or the detail change. The
 * query record points straight at shapes inside the layers, so read, prune and clear also reset
 * it.
 */
#include "terrain/ArcInfDb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"
#include "editors/terrain/ShapeQuery.h"
#include "terrain/CoastDb.h"
#include "terrain/ShapeFileReader.h"
#include "terrain/TerrainFiles.h"

namespace {

// Type codes of a shape file: the polygon, its z and measure forms, and the multipatch, whose
// parts are treated as rings too.
bool isPolygon(int type)
{
    return type == 5 || type == 15 || type == 25 || type == 31;
}

// A code that is neither a line nor a polygon is picked as loose points.
bool isLine(int type)
{
    return type == 3 || type == 13 || type == 23;
}

// Geodetic when the box lies within longitude -180..180 (x) and latitude -90..90 (y).
bool geodeticBox(const LayerBox& box)
{
    // An empty box has no extent to judge by and counts as flat.
    return !box.empty() && std::abs(box.y0) <= 90.0 && std::abs(box.y1) <= 90.0 && std::abs(box.x0) <= 180.0
           && std::abs(box.x1) <= 180.0;
}

// A WC_LLA coordinate takes the latitude first, so x and y change places: a geodetic box of x
// 10..12 and y 45..46 gives the corners (45, 10) and (46, 12).
void setCorners(const LayerBox& box, bool geodetic, WCoord& lowerLeft, WCoord& upperRight)
{
    const int kind = geodetic ? WC_LLA : WC_XYZ;
    // The kind is set before the test for an empty box, so a layer without vertices still gets
    // corners of the right kind.
    lowerLeft = WCoord(kind);
    upperRight = WCoord(kind);
    if (box.empty())
        return;
    lowerLeft = geodetic ? WCoord(kind, box.y0, box.x0, 0.0) : WCoord(kind, box.x0, box.y0, 0.0);
    upperRight = geodetic ? WCoord(kind, box.y1, box.x1, 0.0) : WCoord(kind, box.x1, box.y1, 0.0);
}

// A vertex in flat metres, as the map draws it.
void flatOf(const ArcInfVertex& v, bool geodetic, double& x, double& y)
{
    if (!geodetic) {
        x = v.x;
        y = v.y;
        return;
    }
    WCoord p(WC_LLA, v.y, v.x, 0.0);
    p.toFlat();
    x = p.x;
    y = p.y;
}

// A position in the layer's x and y (the longitude and latitude of a geodetic layer).
void layerPoint(WCoord position, bool geodetic, double& x, double& y)
{
    // The position is the function's own copy, so converting it does not touch the caller's
    // coordinate.
    position.convert(geodetic ? WC_LLA : WC_XYZ);
    x = geodetic ? position.y : position.x;
    y = geodetic ? position.x : position.y;
}

// Distance from p to the nearest point of the segment a-b. For a (0, 0) and b (10, 0), the point
// (3, 4) gives t = 0.3 and distance 4; the point (13, 4) gives t = 1.3, clamped to 1, and distance
// 5 to the end b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length = dx * dx + dy * dy;
    // Two equal end points would divide by zero; t = 0 then measures the distance to a.
    const double t = length > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void addFlatPoint(ArcInfShp& shape, std::size_t vertex, bool geodetic)
{
    double x = 0.0;
    double y = 0.0;
    flatOf(shape.vertices[vertex], geodetic, x, y);
    shape.flat.push_back(x);
    shape.flat.push_back(y);
}

// The part's vertices that lie spacing or more from the last one kept, its first and last
// always; a polygon ring left with fewer than four keeps every vertex. Each point is written
// into room made for the whole part and kept by moving on past it; the room left is dropped.
void addSpacedPoints(ArcInfShp& shape, std::size_t begin, std::size_t end, bool geodetic, double spacing)
{
    // An empty part has no first vertex to keep.
    if (begin == end)
        return;
    const std::size_t leastPoints = isPolygon(shape.type) ? 4 : 2;
    const std::size_t first = shape.flat.size();
    // start and out point into this room, so flat must not be resized again before the final cut.
    shape.flat.resize(first + 2 * (end - begin));
    double* const start = shape.flat.data() + first;
    // A point's x and y side by side, so that both are moved and compared at once.
    using Pair = double __attribute__((vector_size(16)));
    const ArcInfVertex* const vertices = shape.vertices.data();
    const auto flatPair = [&](std::size_t i) {
        double x = 0.0;
        double y = 0.0;
        flatOf(vertices[i], geodetic, x, y);
        return Pair{x, y};
    };
    Pair kept = flatPair(begin);
    std::memcpy(start, &kept, sizeof kept);
    double* out = start + 2;
    // Squares compared: the distance's square root is not needed for the test.
    const double least = spacing * spacing;
    // Vertices at 0, 10, 35, 50 and 60 metres along a line with a spacing of 30 leave 0, 35 and
    // 60: 10 is too near to 0, 50 is too near to 35, and 60 stays as the last. A rejected point is
    // overwritten by the next one written.
    for (std::size_t i = begin + 1; i + 1 < end; ++i) {
        const Pair point = flatPair(i);
        std::memcpy(out, &point, sizeof point);
        const Pair d = (point - kept) * (point - kept);
        if (d[0] + d[1] >= least) {
            kept = point;
            out += 2;
        }
    }
    if (end - begin > 1) {
        flatOf(shape.vertices[end - 1], geodetic, out[0], out[1]);
        out += 2;
    }
    // Only a polygon can fall short here, as the first and last vertices already make two. A ring
    // of five vertices thinned to two is written again in full; a part of three vertices needs
    // just three.
    if (static_cast<std::size_t>(out - start) / 2 < std::min(leastPoints, end - begin)) {
        out = start;
        for (std::size_t i = begin; i < end; ++i, out += 2)
            flatOf(shape.vertices[i], geodetic, out[0], out[1]);
    }
    shape.flat.resize(first + static_cast<std::size_t>(out - start));
}

// Works in flat metres from the full vertices, not from the thinned flat points, so the answer
// does not depend on the drawing detail. pick is a distance in metres and has no effect on
// polygons, which must contain the point.
bool underPoint(const ArcInfShp& shape, bool geodetic, double px, double py, double pick)
{
    std::vector<double> xs(shape.vertices.size());
    std::vector<double> ys(shape.vertices.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        flatOf(shape.vertices[i], geodetic, xs[i], ys[i]);
    // One flag serves all parts of the shape: a point within an outer ring and also within a hole
    // is flipped twice and ends outside.
    bool inside = false;
    for (std::size_t part = 0; part < shape.partCount(); ++part) {
        const std::size_t begin = shape.partBegin(part);
        const std::size_t end = shape.partEnd(part);
        for (std::size_t i = begin; i < end; ++i) {
            if (isPolygon(shape.type)) {
                // The first vertex is paired with the last, which closes the ring. Where the file
                // already repeats the first vertex, that edge has equal y values and is not
                // counted.
                const std::size_t j = i == begin ? end - 1 : i - 1;
                // Even-odd rule: each edge crossed by a ray towards greater x flips the flag. The
                // first test holds only when the two y values differ, so the division cannot be by
                // zero.
                if ((ys[i] > py) != (ys[j] > py) && px < (xs[j] - xs[i]) * (py - ys[i]) / (ys[j] - ys[i]) + xs[i])
                    inside = !inside;
            } else if (isLine(shape.type)) {
                if (i > begin && segmentDistance(px, py, xs[i - 1], ys[i - 1], xs[i], ys[i]) <= pick)
                    return true;
            } else if (std::hypot(px - xs[i], py - ys[i]) <= pick) {
                return true;
            }
        }
    }
    return inside;
}

// The smallest lines of a record.
constexpr long kLayerBytes = 20;
// One character and its separator. The 20 bytes of a layer are its name, seven settings and two
// counts at 2 bytes each; the 8 of a shape are three numbers and the type text.
constexpr long kTokenBytes = 2;
constexpr long kShapeBytes = 8;
constexpr long kVertexBytes = 6;

// A string token as it stands; false at the end of the file.
bool readToken(FILE* in, std::string& text)
{
    // Asked before the token is read, so that the end of the file is not taken for an empty
    // string.
    if (onlySpaceLeft(in))
        return false;
    text = loadString(in);
    return true;
}

// Returns false in every case, so that a reader can record the place and give up in one statement.
bool failed(FILE* in, std::string& reason, const char* what)
{
    reason = streamPlace(in) + ": " + what;
    return false;
}

// The count is checked against the room left in the file, so a damaged number is refused before
// anything is sized by it.
bool readCount(FILE* in, int& count, long bytesEach, std::string& reason, const char* what)
{
    return loadCount(in, count, bytesEach) || failed(in, reason, what);
}

// The order read here is the one saveShape writes. The number of attribute values is not stored
// with the shape; it comes from the layer's field count.
bool readShape(FILE* in, int fields, ArcInfShp& shape, std::string& reason)
{
    int parts = 0;
    int vertices = 0;
    // With 60 bytes left, at most 60 / 6 = 10 vertices are accepted. The test stands before both
    // resizes, and parts are limited through the vertices.
    if (loadNumbers(in, shape.type, parts, vertices) != 3 || parts < 0 || vertices < 0 || parts > vertices
        || vertices > bytesLeft(in) / kVertexBytes)
        return failed(in, reason, "expected the type, parts and vertices of a shape within the file");
    shape.partStarts.resize(parts);
    for (std::int32_t& start : shape.partStarts)
        if (loadNumbers(in, start) != 1)
            return failed(in, reason, "expected a part start");
    shape.vertices.resize(vertices);
    // partBegin and partEnd use the starts as indexes without a check of their own, so starts that
    // do not fit are refused here, once the vertex count is set.
    if (!shape.partsFit())
        return failed(in, reason, "the parts do not fit the vertices");
    for (ArcInfVertex& v : shape.vertices)
        if (loadNumbers(in, v.x, v.y, v.z) != 3 || !allFinite(v.x, v.y, v.z))
            return failed(in, reason, "expected the x, y and z of a vertex");
    if (!readToken(in, shape.typeText))
        return failed(in, reason, "expected the type text");
    std::string value;
    for (int i = 0; i < fields; ++i) {
        if (!readToken(in, value))
            return failed(in, reason, "expected an attribute value");
        shape.values.push_back(value);
    }
    return true;
}

} // namespace

namespace {

bool readLayer(FILE* in, bool geodetic, ArcInfLayer& layer, std::string& reason)
{
    if (!readToken(in, layer.name))
        return failed(in, reason, "expected the name of a layer");
    if (loadNumbers(in, layer.hidden, layer.color, layer.lineSize, layer.nameIndex, layer.showNames, layer.selectable,
                    layer.filled)
        != 7)
        return failed(in, reason, "expected the seven settings of a layer");
    int fields = 0;
    if (!readCount(in, fields, kTokenBytes, reason, "the field count is missing or larger than the file"))
        return false;
    layer.fieldNames.resize(fields);
    for (std::string& field : layer.fieldNames)
        if (!readToken(in, field))
            return failed(in, reason, "expected a field name");
    int shapes = 0;
    if (!readCount(in, shapes, kShapeBytes, reason, "the shape count is missing or larger than the file"))
        return false;
    layer.shapes.resize(shapes);
    for (ArcInfShp& shape : layer.shapes)
        if (!readShape(in, fields, shape, reason))
            return false;
    // The corners are not in the file; they are worked out from the vertices just read.
    layer.computeCorners(geodetic);
    return true;
}

bool readGeo(FILE* in, const std::string& path, ArcInfDb& db, std::string& reason)
{
    int version = 0;
    // The header has to be taken first, as the corner kind and layer count follow it.
    if (!readFileHeader(in, path.c_str(), ArcInfDb::kType, &version))
        return failed(in, reason, "not a GIS layer file of this program");
    int kind = 0;
    int layers = 0;
    if (loadNumbers(in, kind, layers) != 2 || (kind != WC_XYZ && kind != WC_LLA) || layers < 0
        || layers > bytesLeft(in) / kLayerBytes)
        return failed(in, reason, "expected the corner kind and a layer count within the file");
    db.layers.resize(layers);
    for (ArcInfLayer& layer : db.layers)
        if (!readLayer(in, kind == WC_LLA, layer, reason))
            return false;
    // Leftover text means that a count and the data disagree, so the file is refused as a whole.
    if (!onlySpaceLeft(in))
        return failed(in, reason, "more follows the last layer");
    LayerBox box;
    for (const ArcInfLayer& layer : db.layers)
        box.grow(layer.bounds());
    setCorners(box, kind == WC_LLA, db.lowerLeft, db.upperRight);
    return true;
}

// Each write stands before "&& ok", so the later ones still run after a failure while the result
// stays false.
bool saveShape(FILE* out, const ArcInfShp& shape)
{
    bool ok = saveNumbers(out, shape.type, static_cast<int>(shape.partStarts.size()),
                          static_cast<int>(shape.vertices.size()))
              > 0;
    // The starts share one line, parted by tabs; a shape without starts writes no line for them.
    for (std::size_t i = 0; i < shape.partStarts.size(); ++i)
        ok = std::fprintf(out, i + 1 < shape.partStarts.size() ? "%d\t" : "%d\n", shape.partStarts[i]) > 0 && ok;
    for (const ArcInfVertex& v : shape.vertices)
        ok = saveNumbers(out, v.x, v.y, v.z) > 0 && ok;
    ok = saveString(out, shape.typeText.c_str()) > 0 && ok;
    // Each value is followed by a NUL.
    for (std::string_view value : shape.values)
        ok = saveString(out, value.data()) > 0 && ok;
    return ok;
}

bool saveLayer(FILE* out, const ArcInfLayer& layer)
{
    bool ok = saveString(out, layer.name.c_str()) > 0;
    ok = saveNumbers(out, layer.hidden, layer.color, layer.lineSize, layer.nameIndex, layer.showNames, layer.selectable,
                     layer.filled)
             > 0
         && ok;
    ok = saveNumbers(out, static_cast<int>(layer.fieldNames.size())) > 0 && ok;
    for (const std::string& field : layer.fieldNames)
        ok = saveString(out, field.c_str()) > 0 && ok;
    // No value count is written per shape, so each shape must hold as many values as the layer has
    // field names, or the next read loses its place.
    ok = saveNumbers(out, static_cast<int>(layer.shapes.size())) > 0 && ok;
    for (const ArcInfShp& shape : layer.shapes)
        ok = saveShape(out, shape) && ok;
    return ok;
}

} // namespace

// In the layer's own x and y, not in flat metres; z plays no part.
LayerBox ArcInfShp::bounds() const
{
    LayerBox box;
    for (const ArcInfVertex& v : vertices)
        box.grow(v.x, v.y);
    return box;
}

// A shape with vertices but no part starts counts as one part. Starts 0 and 5 with 9 vertices make
// two parts, 0 up to 5 and 5 up to 9, the end not included.
std::size_t ArcInfShp::partCount() const
{
    return partStarts.empty() ? (vertices.empty() ? 0 : 1) : partStarts.size();
}

std::size_t ArcInfShp::partBegin(std::size_t i) const
{
    return partStarts.empty() ? 0 : static_cast<std::size_t>(partStarts[i]);
}

std::size_t ArcInfShp::partEnd(std::size_t i) const
{
    return i + 1 < partStarts.size() ? static_cast<std::size_t>(partStarts[i + 1]) : vertices.size();
}

void ArcInfLayer::refresh()
{
    // nameIndex counts from 1, so 2 takes values[1]. Zero or less leaves the names as they are,
    // and an index past the values gives an empty name.
    if (nameIndex > 0)
        for (ArcInfShp& shape : shapes)
            shape.name = static_cast<std::size_t>(nameIndex) <= shape.values.size() ? shape.values[nameIndex - 1]
                                                                                   : std::string_view();
    project();
}

void ArcInfLayer::selectAll()
{
    for (ArcInfShp& shape : shapes)
        shape.selected = 1;
}

void ArcInfLayer::deselectAll()
{
    for (ArcInfShp& shape : shapes)
        shape.selected = 0;
}

void ArcInfLayer::setColor(std::int32_t rgb)
{
    // An unchanged colour returns early and leaves the colours of the shapes alone.
    if (rgb == color)
        return;
    color = rgb;
    // Red is the lowest byte: 0x0080FF gives red 1.0, green 128 / 255, about 0.5, and blue 0.
    const float red = static_cast<float>(rgb & 0xFF) / 255.0f;
    const float green = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    const float blue = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    for (ArcInfShp& shape : shapes) {
        shape.color[0] = red;
        shape.color[1] = green;
        shape.color[2] = blue;
    }
}

LayerBox ArcInfLayer::bounds() const
{
    LayerBox box;
    for (const ArcInfShp& shape : shapes)
        box.grow(shape.bounds());
    return box;
}

void ArcInfLayer::computeCorners(bool geodetic)
{
    setCorners(bounds(), geodetic, lowerLeft, upperRight);
}

// Rebuilds the flat points of each shape. A spacing above 0 thins by distance in metres; otherwise
// lod sets the step from one vertex to the next.
void ArcInfLayer::project(double spacing)
{
    // Clamped here as well as in setLod, since lod may be set on the layer directly; the step is
    // never 0.
    const auto step = static_cast<std::size_t>(std::clamp(lod, 1, 100));
    const bool geo = geodetic();
    for (ArcInfShp& shape : shapes) {
        shape.flat.clear();
        shape.flat.reserve(2 * shape.vertices.size());
        shape.flatStarts.clear();
        const std::size_t parts = shape.partCount();
        shape.flatStarts.reserve(parts);
        for (std::size_t part = 0; part < parts; ++part) {
            // Counted in points, not in doubles: after a first part of 4 points, flat holds 8
            // numbers and the second part starts at 4.
            shape.flatStarts.push_back(static_cast<std::uint32_t>(shape.flat.size() / 2));
            const std::size_t begin = shape.partBegin(part);
            const std::size_t end = shape.partEnd(part);
            if (spacing > 0.0)
                addSpacedPoints(shape, begin, end, geo, spacing);
            else
                everyLodPoint(begin, end, step, [&](std::size_t i) { addFlatPoint(shape, i, geo); });
        }
    }
}

// Copies the position only. The shape pointers belong to the other query's layers, so this record
// drops its own and takes none over.
ArcInfQuery& ArcInfQuery::operator=(const ArcInfQuery& other)
{
    position = other.position;
    forgetShapes();
    return *this;
}

ArcInfQuery::~ArcInfQuery()
{
    // ShapeQuery is told by address, so this must happen before the record is gone.
    ShapeQuery::forget(this);
}

void ArcInfQuery::forgetShapes()
{
    shapes.clear();
    ShapeQuery::forget(this);
}

int ArcInfDb::save(const char* path) const
{
    // A path without the .geo extension gets it appended, so the file written may differ in name
    // from the one passed in.
    const std::string target = isExtension(path, ".geo") ? std::string(path) : std::string(path) + ".geo";
    SaveFile out(target);
    if (out.open()) {
        FILE* f = out.file();
        bool ok = saveNumbers(f, kType, kFormatVersion) > 0;
        ok = saveNumbers(f, geodetic() ? int{WC_LLA} : int{WC_XYZ}, static_cast<int>(layers.size())) > 0 && ok;
        for (const ArcInfLayer& layer : layers)
            ok = saveLayer(f, layer) && ok;
        // The file is committed only when every write succeeded; otherwise the log gets the reason
        // and the answer is 0.
        if (ok && out.commit())
            return 1;
    }
    guiLogPrintf("%s\n", out.errorText().empty() ? ("Cannot write " + target).c_str() : out.errorText().c_str());
    return 0;
}

// Answers 1 on success. On failure it answers 0 with the reason set, and the present layers,
// corners and query stay untouched.
int ArcInfDb::read(const std::string& path, std::string& reason)
{
    ArcInfDb fresh;
    if (isExtension(path.c_str(), ".shp")) {
        fresh.layers.emplace_back();
        if (!readShapeFile(path, fresh.layers.back(), reason))
            return 0;
        ArcInfLayer& layer = fresh.layers.back();
        const LayerBox box = layer.bounds();
        // A shape file gives no corner kind here, so it is judged from the box; the layer and the
        // database get the same answer.
        setCorners(box, geodeticBox(box), layer.lowerLeft, layer.upperRight);
        setCorners(box, geodeticBox(box), fresh.lowerLeft, fresh.upperRight);
    } else {
        FILE* in = std::fopen(path.c_str(), "r");
        if (!in) {
            reason = "cannot open the file";
            return 0;
        }
        const bool whole = readGeo(in, path, fresh, reason);
        std::fclose(in);
        if (!whole)
            return 0;
    }
    layers = std::move(fresh.layers);
    lowerLeft = fresh.lowerLeft;
    upperRight = fresh.upperRight;
    // The old shapes are gone, and the query's pointers to them must go too.
    queryRecord = ArcInfQuery();
    // Hands the detail in force to the new layers. It makes no flat points; that takes a later
    // project.
    setLod(lod);
    return 1;
}

// With autoLod, vertices closer than one pixel to the last kept one are dropped; passing 0 makes
// project step by lod instead.
void ArcInfDb::reproject(double metresPerPixel)
{
    for (ArcInfLayer& layer : layers)
        layer.project(autoLod ? metresPerPixel : 0.0);
}

void ArcInfDb::setLod(int value)
{
    lod = std::clamp(value, 1, 100);
    for (ArcInfLayer& layer : layers)
        layer.lod = lod;
}

// Removes the shapes whose boxes lie wholly outside the area. One that overlaps or touches it
// stays whole, without clipping.
void ArcInfDb::prune(WCoord low, WCoord high)
{
    // Read before the corners are replaced, so that the test, the layers and the database all use
    // one kind.
    const bool geo = geodetic();
    LayerBox keep;
    double x = 0.0;
    double y = 0.0;
    layerPoint(low, geo, x, y);
    keep.grow(x, y);
    layerPoint(high, geo, x, y);
    keep.grow(x, y);
    // Must come before the erasing, which moves and destroys the shapes the record points to.
    queryRecord.forgetShapes();
    LayerBox all;
    for (ArcInfLayer& layer : layers) {
        std::erase_if(layer.shapes, [&](const ArcInfShp& shape) {
            const LayerBox box = shape.bounds();
            return box.x1 < keep.x0 || box.x0 > keep.x1 || box.y1 < keep.y0 || box.y0 > keep.y1;
        });
        layer.computeCorners(geo);
        all.grow(layer.bounds());
    }
    setCorners(all, geo, lowerLeft, upperRight);
}

// Collects shapes in layer order, leaving out hidden layers. The pointers hold only until the
// layers or their shapes change.
void ArcInfDb::query(const WCoord& position, double pickDistance)
{
    queryRecord.position = position;
    queryRecord.shapes.clear();
    const bool geo = geodetic();
    double x = 0.0;
    double y = 0.0;
    layerPoint(position, geo, x, y);
    double px = 0.0;
    double py = 0.0;
    // The position takes the same path to flat metres as the vertices, so both are compared on one
    // projection.
    flatOf({x, y, 0.0}, geo, px, py);
    for (const ArcInfLayer& layer : layers) {
        if (layer.hidden)
            continue;
        for (const ArcInfShp& shape : layer.shapes)
            if (underPoint(shape, geo, px, py, pickDistance))
                queryRecord.shapes.push_back(&shape);
    }
}

// The detail settings are kept; only the layers, corners and query are reset.
void ArcInfDb::clear()
{
    layers.clear();
    lowerLeft = upperRight = WCoord();
    queryRecord = ArcInfQuery();
}
