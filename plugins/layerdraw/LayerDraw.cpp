/*
 * Supplies the entry points that draw the terrain layers, the globe and the scenario's meshes,
 * winds, roads, plans and navigation data. An entry takes the drawing, an untyped object and a
 * mode code, checks what it was given, and returns 0 when there was nothing to do or nothing was
 * hit. Many layers share one walk for drawing and picking: the walk hands lines, marks and texts
 * to a Sink, and either DrawSink sends them to OpenGL or HitSink measures them against the mouse.
 * Textured layers draw directly and keep texture names in their own objects until a release mode
 * deletes them.
 */
#include "plugins/layerdraw/LayerDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "database/Database.h"
#include "map/Draw.h"
#include "map/WebMapTiles.h"
#include "model/entities/EntScnRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindRep.h"
#include "navigation/Navigation.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/orbit/OrbitList.h"
#include "navigation/orbit/OrbitRep.h"
#include "navigation/rnav/RNavDb.h"
#include "plugins/sdk/brx_plugin.h"
#include "plugins/layerdraw/DrawHelpers.h"
#include "terrain/MeshRep.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

// The modes come in as the third argument of an entry. An entry answers the ones it knows and
// returns 0 for the rest.
constexpr int kDrawCode = 0;
constexpr int kHitCode = 1;
// The raster, wire-frame and elevation entries answer it by deleting their textures; the grid
// entry accepts it with nothing to free.
constexpr int kReleaseCode = 16;
// RasterDraw answers this one with the globe in place of the flat tiles.
constexpr int kEarthImageCode = 21;
// How near the mouse a drawn item counts as hit, in pixels.
constexpr float kHitPixels = 5.0f;

// The drawn layers' default colour where their data gives none.
constexpr float kCoastColour[3] = {0.0f, 0.0f, 0.0f};
// Also used for the grid lines of a mesh and the outlines of web-map tiles.
constexpr float kWireColour[3] = {0.5f, 0.5f, 0.5f};

// The layer of the expected kind behind a slot's object, else null.
template <class Layer>
Layer* layerOf(void* data, int kind)
{
    // The pointer must have been made from a TerrainLayer pointer. The kind is read before the
    // cast to the final type, so a layer of another kind gives null instead of being read as
    // something it is not.
    auto* layer = static_cast<TerrainLayer*>(data);
    return layer && layer->kind == kind ? static_cast<Layer*>(layer) : nullptr;
}

// A position on the pane in pixels, after the terrain's scale and offset; world positions go
// through screenOf first.
struct Point {
    float x;
    float y;
};

// What a layer's items are handed to: the drawing, or the hit test at one point.
class Sink {
public:
    virtual ~Sink() = default;
    // Stays in force for what follows until the next call, so a walk must set it before the items
    // it belongs to.
    virtual void colour(const float rgb[3], float width) = 0;
    // A line through the points, closed back to the first; a filled one is a polygon.
    virtual void line(const std::vector<Point>& points, bool closed, bool filled, bool outlined) = 0;
    // The size is the full side of the square; the hit test adds half of it to its reach.
    virtual void mark(Point at, float size) = 0;
    virtual void text(Point at, const char* text) = 0;
};

// Keeps the current colour in the Draw's own pen, from which line reads it again. The PenScope
// member saves the caller's pen when the sink is made and puts it back when the sink goes, so an
// entry that draws through a DrawSink needs no scope of its own.
class DrawSink final : public Sink {
public:
    explicit DrawSink(Draw& draw) : draw_(draw), pen_(draw) {}
    void colour(const float rgb[3], float width) override
    {
        std::copy(rgb, rgb + 3, draw_.penColor);
        // Raised to at least 1, so a layer whose data gives a line size of 0 is still drawn one
        // pixel wide.
        draw_.lineWidth = std::max(width, 1.0f);
    }
    void line(const std::vector<Point>& points, bool closed, bool filled, bool outlined) override
    {
        if (points.empty())
            return;
        // The colour and width are sent with every line, since code in between may have set other
        // ones directly on the backend.
        GlBackend& g = draw_.gl();
        g.color3f(draw_.penColor[0], draw_.penColor[1], draw_.penColor[2]);
        g.lineWidth(draw_.lineWidth);
        // A fill needs three points. A filled shape of one or two points falls through to the
        // outline below, even when no outline was asked for; the outlined flag counts only once a
        // fill has been drawn.
        if (filled && points.size() > 2) {
            g.begin(GL_POLYGON);
            for (const Point& p : points)
                g.vertex3f(p.x, p.y, 0.0f);
            g.end();
            if (!outlined)
                return;
        }
        g.begin(closed || filled ? GL_LINE_LOOP : GL_LINE_STRIP);
        for (const Point& p : points)
            g.vertex3f(p.x, p.y, 0.0f);
        g.end();
    }
    void mark(Point at, float size) override { draw_.drawSquare(at.x, at.y, size); }
    void text(Point at, const char* text) override { draw_.drawText(at.x, at.y, text, kHelvetica10); }

private:
    Draw& draw_;
    PenScope pen_;
};

// Finds the nearest point of the segment by projecting p on it; length holds the squared length.
// For p (3, 4) and a segment from (0, 0) to (10, 0), t is 30 / 100 = 0.3, the nearest point is (3,
// 0) and the distance 4. The clamp makes a point beyond an end measure to that end.
float segmentDistance(Point p, Point a, Point b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = dx * dx + dy * dy;
    // Equal ends would divide by zero. With t at 0 the result is the plain distance to a, which
    // HitSink::mark relies on when it passes one point twice.
    const float t = length > 0.0f ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Counts the edges crossed by a ray going right from p; an odd count means inside. In the square
// from (0, 0) to (10, 10) with p at (4, 5) the ray crosses the edge at x = 10 but not the one at x
// = 0, so one crossing puts it inside. The index j trails i by one and starts at the last point,
// which brings in the closing edge.
bool insidePolygon(Point p, const std::vector<Point>& points)
{
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // The first test holds only when the two ends lie on different sides of p's height, so b.y
        // - a.y cannot be zero in the division behind it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Collects one answer over a whole walk: once hit is true, no later line or mark sets it back.
// Colours and texts are ignored, so clicking on a label does not pick its item.
class HitSink final : public Sink {
public:
    explicit HitSink(Point at) : at_(at) {}
    void colour(const float*, float) override {}
    void line(const std::vector<Point>& points, bool closed, bool filled, bool) override
    {
        if (points.empty())
            return;
        // A filled shape is hit anywhere inside, an unfilled one only near its lines.
        if (filled && points.size() > 2 && insidePolygon(at_, points))
            hit = true;
        for (std::size_t i = 0; i + 1 < points.size() && !hit; ++i)
            hit = segmentDistance(at_, points[i], points[i + 1]) <= kHitPixels;
        // The loop above covers the edges between neighbours; the edge from the last point back to
        // the first is tested here, for shapes that are drawn closed.
        if (!hit && (closed || filled))
            hit = segmentDistance(at_, points.back(), points.front()) <= kHitPixels;
    }
    // Measures from the centre: a mark of size 3 is hit up to 5 + 1.5 = 6.5 pixels away.
    void mark(Point p, float size) override { hit = hit || segmentDistance(at_, p, p) <= kHitPixels + size * 0.5f; }
    void text(Point, const char*) override {}
    bool hit = false;

private:
    Point at_;
};

// The map point of the drawing object's mouse record.
bool mousePoint(const Draw& draw, Point& at)
{
    const auto* record = static_cast<const MouseRecord*>(draw.mouseRecord);
    if (!record)
        return false;
    at = {record->pos[0], record->pos[1]};
    return true;
}

// Expects a box with x0 <= x1 and y0 <= y1; the margin widens it on all four sides.
bool withinBox(Point p, const ScreenBox& box, float margin)
{
    return p.x >= box.x0 - margin && p.x <= box.x1 + margin && p.y >= box.y0 - margin && p.y <= box.y1 + margin;
}

Point screenOf(const TerrainRep& terrain, double x, double y)
{
    return {terrain.toScreenX(x), terrain.toScreenY(y)};
}

// The position may be in another coordinate system. It is converted to flat x, y first, because
// that is what the terrain's screen functions are given.
Point screenOf(const TerrainRep& terrain, const WCoord& position)
{
    WCoord flat;
    WCoord::convertedTo(flat, position, WC_XYZ);
    return screenOf(terrain, flat.x, flat.y);
}

// Flat x, y pairs from first to last (pair indices) on the pane.
std::vector<Point> pairsOnPane(const TerrainRep& terrain, const std::vector<double>& xy, std::size_t first,
                               std::size_t last)
{
    std::vector<Point> points;
    // The second test stops at the end of the data when last is too large, and drops an odd number
    // at the end: with 5 values the pairs 0 and 1 are taken, and for i = 2 the test 5 < 5 fails.
    for (std::size_t i = first; i < last && 2 * i + 1 < xy.size(); ++i)
        points.push_back(screenOf(terrain, xy[2 * i], xy[2 * i + 1]));
    return points;
}

// One code for the layers that are drawn as items: 0 draws them, 1 tests them at the mouse.
template <class Walk>
int drawOrHit(Draw& draw, int mode, bool selectable, Walk walk)
{
    if (mode == kDrawCode) {
        DrawSink sink(draw);
        walk(sink);
        return 1;
    }
    Point at{};
    // A layer that cannot be selected, a drawing without a mouse record and any other mode all
    // come out as no hit.
    if (mode != kHitCode || !selectable || !mousePoint(draw, at))
        return 0;
    HitSink sink(at);
    walk(sink);
    return sink.hit ? 1 : 0;
}

// Shapefile type codes, their Z and M variants included.
bool pointShape(int type)
{
    // The last digit decides, so 1, 11 and 21 count as points and 8, 18 and 28 as multipoints.
    return type % 10 == 1 || type % 10 == 8;
}

// Matches 5, 15 and 25, the polygon codes.
bool areaShape(int type)
{
    return type % 10 == 5;
}

// Goes through the sublayers, their shapes and the parts of each shape. With selectableOnly set,
// the sublayers that cannot be picked are left out as if hidden.
void walkArcInfo(const ArcInfRep& layer, const TerrainRep& terrain, Sink& sink, bool selectableOnly)
{
    for (const ArcInfLayer& shapes : layer.layers) {
        if (shapes.hidden || (selectableOnly && !shapes.selectable))
            continue;
        for (const ArcInfShp& shape : shapes.shapes) {
            sink.colour(shape.color, static_cast<float>(shapes.lineSize));
            // Counted in pairs because flatStarts holds pair indices, while flat holds single
            // numbers, two to a pair.
            const std::size_t pairs = shape.flat.size() / 2;
            for (std::size_t part = 0; part < shape.flatStarts.size(); ++part) {
                const std::size_t first = shape.flatStarts[part];
                // A part runs up to the start of the next one, and the last part to the end of the
                // data. With 10 pairs and starts 0 and 6 the parts are pairs 0 to 5 and 6 to 9.
                // The minimum keeps a start beyond the data from reaching past it.
                const std::size_t last =
                    part + 1 < shape.flatStarts.size() ? std::min<std::size_t>(shape.flatStarts[part + 1], pairs) : pairs;
                // An empty part, or one whose start lies behind the next start, is passed over.
                if (first >= last)
                    continue;
                const std::vector<Point> points = pairsOnPane(terrain, shape.flat, first, last);
                if (pointShape(shape.type)) {
                    for (const Point& p : points)
                        sink.mark(p, 3.0f);
                } else {
                    sink.line(points, areaShape(shape.type), areaShape(shape.type) && shapes.filled, true);
                }
            }
            // The name stands at the shape's first pair and is written once, however many parts
            // there are.
            if (shapes.showNames && !shape.name.empty() && shape.flat.size() >= 2)
                sink.text(screenOf(terrain, shape.flat[0], shape.flat[1]), shape.name.c_str());
        }
    }
}

void walkCoast(const CoastRep& layer, const TerrainRep& terrain, Sink& sink)
{
    sink.colour(kCoastColour, 1.0f);
    for (const CoastShape& shape : layer.shapes)
        sink.line(pairsOnPane(terrain, shape.flat, 0, shape.flat.size() / 2), false, false, true);
}

// A hidden class is skipped with all its features. The colour is set once for a class and holds
// for its marks, lines and names.
void walkNavChart(const NavChartRep& layer, const TerrainRep& terrain, Sink& sink)
{
    for (const NavChart& chart : layer.charts)
        for (const OGRClass& cls : chart.classes) {
            if (cls.hidden)
                continue;
            sink.colour(cls.colour, static_cast<float>(cls.size));
            for (const NavFeature& feature : cls.features) {
                const std::vector<Point> points = pairsOnPane(terrain, feature.flat, 0, feature.flat.size() / 2);
                if (points.empty())
                    continue;
                // A point is marked two pixels larger than the class's size. A polygon gets its
                // outline when the class asks for one or has no fill, so that it is visible in
                // either case.
                if (feature.kind == NavFeature::kPoint)
                    sink.mark(points.front(), static_cast<float>(cls.size) + 2.0f);
                else
                    sink.line(points, feature.kind == NavFeature::kPolygon,
                              feature.kind == NavFeature::kPolygon && cls.filled, cls.outlined || !cls.filled);
                if (cls.showNames && !feature.name.empty())
                    sink.text(points.front(), feature.name.c_str());
            }
        }
}

// A texture over a rectangle of the pane, its first row at the bottom.
void drawTexturedBox(Draw& draw, GLuint texture, const ScreenBox& s)
{
    GlBackend& g = draw.gl();
    g.enable(GL_TEXTURE_2D);
    g.bindTexture(texture);
    // In OpenGL's default texture mode the texels are multiplied by the current colour, so white
    // leaves them as they are.
    g.color3f(1.0f, 1.0f, 1.0f);
    g.begin(GL_QUADS);
    g.texCoord2f(0.0f, 0.0f);
    g.vertex3f(s.x0, s.y0, 0.0f);
    g.texCoord2f(1.0f, 0.0f);
    g.vertex3f(s.x1, s.y0, 0.0f);
    g.texCoord2f(1.0f, 1.0f);
    g.vertex3f(s.x1, s.y1, 0.0f);
    g.texCoord2f(0.0f, 1.0f);
    g.vertex3f(s.x0, s.y1, 0.0f);
    g.end();
    // Texturing is switched off again here; left on, it would also apply to the plain lines and
    // quads drawn next.
    g.bindTexture(0);
    g.disable(GL_TEXTURE_2D);
}

// The frame's nodes the LOD keeps, each row and column of them as a line.
void walkFrameLines(const WireFrame& frame, const TerrainRep& terrain, Sink& sink)
{
    // Looks up a node by its indices in the full frame. The kept lists hold such indices, so with
    // rows 0, 4, 8 and columns 0, 4, 8 kept, six lines of three points come out, running straight
    // past the nodes in between.
    auto node = [&](int r, int c) { return screenOf(terrain, frame.nodes[r][c].x, frame.nodes[r][c].y); };
    for (int r : frame.keptRows) {
        std::vector<Point> line;
        for (int c : frame.keptColumns)
            line.push_back(node(r, c));
        sink.line(line, false, false, true);
    }
    for (int c : frame.keptColumns) {
        std::vector<Point> line;
        for (int r : frame.keptRows)
            line.push_back(node(r, c));
        sink.line(line, false, false, true);
    }
}

// The frame's texture file stretched over its kept nodes, row by row.
void drawFrameTexture(Draw& draw, const WireFrame& frame, const TerrainRep& terrain, GLuint texture)
{
    // At least 1, so a frame with a single row or column does not divide by zero in the texture
    // coordinates.
    const float lastRow = static_cast<float>(std::max(frame.rows() - 1, 1));
    const float lastColumn = static_cast<float>(std::max(frame.columns() - 1, 1));
    GlBackend& g = draw.gl();
    g.enable(GL_TEXTURE_2D);
    g.bindTexture(texture);
    g.color3f(1.0f, 1.0f, 1.0f);
    // Each strip spans two neighbouring kept rows; with fewer than two kept rows the loop does not
    // run and nothing is drawn.
    for (std::size_t i = 0; i + 1 < frame.keptRows.size(); ++i) {
        g.begin(GL_QUAD_STRIP);
        for (int c : frame.keptColumns)
            for (int r : {frame.keptRows[i], frame.keptRows[i + 1]}) {
                const Point p = screenOf(terrain, frame.nodes[r][c].x, frame.nodes[r][c].y);
                // Taken from the node's place in the full frame and not in the kept lists, so the
                // picture stays put when the LOD changes: in a frame of 9 columns, column 4 is at
                // 4 / 8 = 0.5 whichever others are kept.
                g.texCoord2f(static_cast<float>(c) / lastColumn, static_cast<float>(r) / lastRow);
                g.vertex3f(p.x, p.y, 0.0f);
            }
        g.end();
    }
    g.bindTexture(0);
    g.disable(GL_TEXTURE_2D);
}

// A shown texture file's texture when it can be read: loaded is then its path.
GLuint frameTexture(Draw& draw, WireFrame& frame, const WireFrameDb& layer)
{
    // A result of 0 tells drawWireFrames to draw the grid lines instead.
    if (!frame.textureShown || frame.textureMode != WireFrame::kTextureFile)
        return 0;
    const std::string path = layer.texturePath(frame);
    if (path.empty())
        return 0;
    const GLuint texture = frame.texture.get(draw, path);
    frame.loadedTexture = texture ? frame.textureFile : std::string();
    return texture;
}

// The frames the minimum pixel size lets show: a shown texture where it can be read, else the
// grid lines.
void drawWireFrames(Draw& draw, WireFrameRep& layer, const TerrainRep& terrain)
{
    DrawSink sink(draw);
    // Set once for all the frames. A textured frame changes the OpenGL colour to white, but
    // DrawSink::line sends the pen's colour again, so the grid lines after it keep theirs.
    sink.colour(kWireColour, 1.0f);
    for (WireFrame& frame : layer.frames) {
        if (frame.hidden || !frame.displayed)
            continue;
        if (const GLuint texture = frameTexture(draw, frame, layer))
            drawFrameTexture(draw, frame, terrain, texture);
        else
            walkFrameLines(frame, terrain, sink);
    }
}

// Used for the hit test. It walks the grid lines of textured frames too, so such a frame is picked
// near its lines and not anywhere on its face.
void walkWireFrame(const WireFrameRep& layer, const TerrainRep& terrain, Sink& sink)
{
    for (const WireFrame& frame : layer.frames)
        if (!frame.hidden && frame.displayed)
            walkFrameLines(frame, terrain, sink);
}

// The red value is in the lowest byte: 0x8000FF gives red 255 / 255 = 1, green 0 and blue 128 /
// 255, about 0.5.
void rgbOf(std::int32_t colorref, float rgb[3])
{
    rgb[0] = static_cast<float>(colorref & 0xFF) / 255.0f;
    rgb[1] = static_cast<float>((colorref >> 8) & 0xFF) / 255.0f;
    rgb[2] = static_cast<float>((colorref >> 16) & 0xFF) / 255.0f;
}

// The pane's points of a shape: its own, or the corners of a rectangle or image, the ellipse
// round the box of a circle or ellipse, the ends of a line.
std::vector<Point> svgOutline(int kind, const SvgShape& shape)
{
    std::vector<Point> points;
    // For the kinds tested below, the first four numbers are two opposite corners, or the two ends
    // of a line. For the other kinds the list is a run of x, y pairs of any length.
    const std::vector<float>& s = shape.screen;
    if (kind == kSvgRect || kind == kSvgImage || kind == kSvgCircle || kind == kSvgEllipse || kind == kSvgLine) {
        // Too few numbers give an empty outline, which walkSvg passes over.
        if (s.size() < 4)
            return points;
        if (kind == kSvgLine)
            return {{s[0], s[1]}, {s[2], s[3]}};
        if (kind == kSvgRect || kind == kSvgImage)
            return {{s[0], s[1]}, {s[2], s[1]}, {s[2], s[3]}, {s[0], s[3]}};
        const float cx = (s[0] + s[2]) * 0.5f;
        const float cy = (s[1] + s[3]) * 0.5f;
        // The absolute value allows the corners to come in either order. A box from (0, 0) to (20,
        // 10) gives the centre (10, 5) and the radii 10 and 5.
        const float rx = std::abs(s[2] - s[0]) * 0.5f;
        const float ry = std::abs(s[3] - s[1]) * 0.5f;
        // The larger radius sets the number of points, so a long flat ellipse is not left coarse
        // along its long side.
        const int n = OpenGlLib::circleVertices(std::max(rx, ry));
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * M_PI * i / n;
            points.push_back({cx + rx * static_cast<float>(std::cos(a)), cy + ry * static_cast<float>(std::sin(a))});
        }
        return points;
    }
    for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        points.push_back({s[i], s[i + 1]});
    return points;
}

void walkSvg(const SvgMapRep& layer, Sink& sink)
{
    for (const SvgMapSet& set : layer.sets) {
        if (set.hidden)
            continue;
        // Shapes are drawn kind by kind within a set, so a later kind lies over an earlier one
        // whatever their order in the set's source.
        for (int kind = 0; kind < kSvgKinds; ++kind) {
            if (layer.ignore[kind])
                continue;
            for (const SvgShape& shape : set.shapes[kind]) {
                const std::vector<Point> points = svgOutline(kind, shape);
                if (points.empty())
                    continue;
                float rgb[3];
                if (kind == kSvgText) {
                    // A negative colour means none, as the tests further down show; text without a
                    // fill takes the stroke's colour.
                    rgbOf(shape.fill >= 0 ? shape.fill : shape.stroke, rgb);
                    sink.colour(rgb, 1.0f);
                    sink.text(points.front(), shape.text.c_str());
                    continue;
                }
                // Polylines, lines and paths stay open. As a fill is drawn for closed shapes only,
                // the fill colour of an open shape has no effect.
                const bool closed = kind != kSvgPolyline && kind != kSvgLine && kind != kSvgPath;
                // Fill and stroke can differ in colour and a sink holds one at a time, so they go
                // out as two calls. The fill comes first without an outline, and the stroke is
                // drawn over it.
                if (shape.fill >= 0 && closed) {
                    rgbOf(shape.fill, rgb);
                    sink.colour(rgb, shape.strokeWidth);
                    sink.line(points, true, true, false);
                }
                if (shape.stroke >= 0) {
                    rgbOf(shape.stroke, rgb);
                    sink.colour(rgb, shape.strokeWidth);
                    sink.line(points, closed, false, true);
                }
            }
        }
    }
}

// Each record's box, or the faces its LOD keeps in the colours and fill its refresh made.
void walkOpenFlt(const OpenFltRep& layer, const TerrainRep& terrain, Sink& sink)
{
    for (const OpenFltLayer& record : layer.records) {
        if (record.hidden)
            continue;
        const float rgb[3] = {record.red, record.green, record.blue};
        const float width = static_cast<float>(record.lineSize);
        sink.colour(rgb, width);
        // The box needs just two opposite corners; the record's faces are not looked at in this
        // case.
        if (record.boxOnly) {
            const Point a = screenOf(terrain, record.lowerLeft);
            const Point b = screenOf(terrain, record.upperRight);
            sink.line({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}, true, false, true);
            continue;
        }
        std::vector<Point> points;
        for (std::size_t i : record.drawnFaces) {
            // The face index is used for both the polygons and the colours, so it is checked
            // against both lengths before either is read.
            if (i >= record.polygons.size() || i >= record.faceColours.size() || record.polygons[i].empty())
                continue;
            sink.colour(record.faceColours[i].rgb, width);
            // The vector is emptied and used again for the next face, which saves an allocation
            // per face.
            points.clear();
            for (const OpenFltPoint& p : record.polygons[i])
                points.push_back(screenOf(terrain, p.x, p.y));
            sink.line(points, true, record.drawFilled, true);
        }
    }
}

// The elevation's view plot on the pane: the box of the view's corners, kPlotCols x kPlotRows.
ScreenBox plotBox(const ElevRep& layer, const TerrainRep& terrain)
{
    LayerBox box;
    box.grow(layer.viewLowerLeft);
    box.grow(layer.viewUpperRight);
    return screenBoxOf(terrain, box);
}

// drawPlot reads the cells through a running pointer with no bounds test, so the plot must have
// exactly kPlotCols x kPlotRows of them. ElevDraw asks this before it draws or tests for a hit.
bool plotReady(const ElevRep& layer)
{
    return !layer.hidden && layer.hasExtent() &&
           layer.viewPlot.size() == static_cast<std::size_t>(DtedDb::kPlotCols) * DtedDb::kPlotRows;
}

// The plot's cells as quads, a transparent cell left out.
void drawPlot(Draw& draw, const ElevRep& layer, const ScreenBox& box)
{
    const int cols = DtedDb::kPlotCols;
    const int rows = DtedDb::kPlotRows;
    const float dx = box.width() / static_cast<float>(cols);
    const float dy = box.height() / static_cast<float>(rows);
    GlBackend& g = draw.gl();
    g.begin(GL_QUADS);
    const DtedViewPlot* cell = layer.viewPlot.data();
    for (int r = 0; r < rows; ++r) {
        const float y0 = box.y0 + dy * static_cast<float>(r);
        // The pointer moves on in the loop header, so that the continue for a transparent cell
        // still steps to the next one; moved at the end of the body, it would fall behind the
        // column.
        for (int c = 0; c < cols; ++c, ++cell) {
            // Alpha serves as a switch: 0 leaves the cell out, and any other value draws it
            // opaque, since the colour is sent without alpha.
            if (!cell->alpha)
                continue;
            const float x0 = box.x0 + dx * static_cast<float>(c);
            g.color3f(cell->r / 255.0f, cell->g / 255.0f, cell->b / 255.0f);
            g.vertex3f(x0, y0, 0.0f);
            g.vertex3f(x0 + dx, y0, 0.0f);
            g.vertex3f(x0 + dx, y0 + dy, 0.0f);
            g.vertex3f(x0, y0 + dy, 0.0f);
        }
    }
    g.end();
}

// With use-textures each map's texture over the map's box, the plot under them when a map's
// texture cannot be read; else the plot.
void drawElevation(Draw& draw, ElevRep& layer, const TerrainRep& terrain, const ScreenBox& box)
{
    if (!layer.useTextures) {
        drawPlot(draw, layer, box);
        return;
    }
    // Textures belong to maps by index. When the counts differ, all of them are released before
    // the resize, because dropping an entry alone would lose the name needed to delete its
    // texture. They are then made again on demand.
    if (layer.mapTextures.size() != layer.maps.size()) {
        for (LayerTexture& texture : layer.mapTextures)
            texture.release(draw);
        layer.mapTextures.resize(layer.maps.size());
    }
    std::vector<GLuint> textures;
    for (std::size_t i = 0; i < layer.maps.size(); ++i)
        textures.push_back(layer.maps[i].hidden ? 0 : layer.mapTextures[i].get(draw, layer.textureOf(layer.maps[i])));
    // One 0 among the textures is enough for the plot to be drawn, and a hidden map counts as 0
    // here. It goes first, so that the textured maps cover it.
    if (std::find(textures.begin(), textures.end(), 0u) != textures.end())
        drawPlot(draw, layer, box);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        if (!textures[i])
            continue;
        LayerBox mapBox;
        mapBox.grow(layer.maps[i].lowerLeft());
        mapBox.grow(layer.maps[i].upperRight());
        drawTexturedBox(draw, textures[i], screenBoxOf(terrain, mapBox));
    }
}

// Both fields go back to the state of a tile that has not been drawn yet, so the name is not
// deleted twice and the file may be tried again.
void releaseTile(Draw& draw, RasterMap& tile)
{
    if (tile.texture)
        draw.gl().deleteTexture(tile.texture);
    tile.texture = 0;
    tile.textureTried = false;
}

void drawTile(Draw& draw, RasterMap& tile, bool outline)
{
    const ScreenBox& s = tile.screen;
    // Returns before the texture is asked for, so outline mode loads no image files.
    if (outline) {
        draw.drawRect(s.x0, s.y0, s.x1, s.y1);
        return;
    }
    if (const GLuint texture = tile.getTexture(draw))
        drawTexturedBox(draw, texture, s);
}

// The globe's shading at a point: with daylight, dim on the night side, full where the sun
// stands high.
class EarthShade {
public:
    // The sun's direction is taken once, for the moment of construction, so all the points of one
    // globe are shaded for the same time.
    explicit EarthShade(const TerrainRep& terrain)
        : daylight_(terrain.globeDaylight != 0 || terrain.daylight != 0),
          sun_(EarthRep::sunDirection(std::time(nullptr)))
    {
    }
    float at(double latitude, double longitude) const
    {
        if (!daylight_)
            return 1.0f;
        const double lat = latitude * M_PI / 180.0;
        const double lon = longitude * M_PI / 180.0;
        // The dot product of the point's direction and the sun's: 1 with the sun overhead, 0 on
        // the horizon, negative at night.
        const double up = std::cos(lat) * std::cos(lon) * sun_[0] + std::cos(lat) * std::sin(lon) * sun_[1] +
                          std::sin(lat) * sun_[2];
        // The factor 4 narrows the twilight to a band round the horizon. At up = 0 the result is
        // 0.3 + 0.7 * 0.5 = 0.65; from 0.125 upwards it is 1, and from -0.125 downwards it is 0.3.
        return static_cast<float>(kNight + (1.0 - kNight) * std::clamp(up * 4.0 + 0.5, 0.0, 1.0));
    }
    const std::array<double, 3>& sun() const { return sun_; }

private:
    static constexpr double kNight = 0.3;
    bool daylight_;
    std::array<double, 3> sun_;
};

constexpr float kOceanColour[3] = {0.05f, 0.15f, 0.45f};
constexpr float kTerminatorColour[3] = {1.0f, 0.8f, 0.0f};
// Tiles and the terminator lie just above the sphere, so that the depth test keeps them on top.
constexpr double kTileRaise = 1.0005;
// Larger than kTileRaise, so the line lies above the tiles as well as above the sphere.
constexpr double kTerminatorRaise = 1.001;

// A latitude-longitude box of the globe in bands of at most the sphere's step, coloured by the
// shade (times rgb), textured over the whole box when texture is not 0.
void drawEarthBox(Draw& draw, const EarthRep& earth, const EarthShade& shade, double lat0, double lon0, double lat1,
                  double lon1, const float rgb[3], GLuint texture, double raise)
{
    // Rounded up, so no band is higher than the step: with a step of 10 degrees a box 25 degrees
    // high gets 3 rows. The minimum of 1 keeps a very flat box drawable and the divisions below
    // defined.
    const int rows = std::max(1, static_cast<int>(std::ceil((lat1 - lat0) / EarthRep::kBandDegrees)));
    const int cols = std::max(1, static_cast<int>(std::ceil((lon1 - lon0) / EarthRep::kBandDegrees)));
    GlBackend& g = draw.gl();
    if (texture) {
        g.enable(GL_TEXTURE_2D);
        g.bindTexture(texture);
    }
    for (int r = 0; r < rows; ++r) {
        g.begin(GL_QUAD_STRIP);
        // Runs up to and including cols, as a strip of n quads needs n + 1 pairs of points.
        for (int c = 0; c <= cols; ++c)
            for (int k : {r + 1, r}) {
                const double v = static_cast<double>(k) / rows;
                const double u = static_cast<double>(c) / cols;
                const double lat = lat0 + (lat1 - lat0) * v;
                const double lon = lon0 + (lon1 - lon0) * u;
                // The shade is worked out at the corners and OpenGL blends between them, so
                // smaller bands give a smoother edge of night.
                const float f = shade.at(lat, lon);
                g.color3f(rgb[0] * f, rgb[1] * f, rgb[2] * f);
                if (texture)
                    g.texCoord2f(static_cast<float>(u), static_cast<float>(v));
                const std::array<float, 3> p = earth.pointAt(lat, lon, raise);
                g.vertex3f(p[0], p[1], p[2]);
            }
        g.end();
    }
    if (texture) {
        g.bindTexture(0);
        g.disable(GL_TEXTURE_2D);
    }
}

// The great circle where the sun stands on the horizon.
void drawTerminator(Draw& draw, const EarthRep& earth, const std::array<double, 3>& sun)
{
    // Two unit vectors across the sun's direction.
    std::array<double, 3> a = std::abs(sun[2]) < 0.9 ? std::array<double, 3>{-sun[1], sun[0], 0.0}
                                                     : std::array<double, 3>{0.0, -sun[2], sun[1]};
    // The choice above keeps this away from zero for a unit sun vector: the first form is used
    // only while the sun's z is below 0.9, and the second has a part of at least 0.9 in it.
    const double length = std::hypot(a[0], a[1], a[2]);
    for (double& x : a)
        x /= length;
    // The cross product of the sun's direction and a. It stands at right angles to both, so cos(t)
    // * a + sin(t) * b runs round the circle that faces the sun.
    const std::array<double, 3> b = {sun[1] * a[2] - sun[2] * a[1], sun[2] * a[0] - sun[0] * a[2],
                                     sun[0] * a[1] - sun[1] * a[0]};
    GlBackend& g = draw.gl();
    g.color3f(kTerminatorColour[0], kTerminatorColour[1], kTerminatorColour[2]);
    g.lineWidth(2.0f);
    g.begin(GL_LINE_LOOP);
    const double r = EarthRep::kRadiusKm * kTerminatorRaise;
    // 180 points, two degrees apart. The line loop joins the last to the first, so 360 is not
    // added.
    for (int i = 0; i < 360; i += 2) {
        const double t = i * M_PI / 180.0;
        g.vertex3f(static_cast<float>(earth.origin[0] + r * (a[0] * std::cos(t) + b[0] * std::sin(t))),
                   static_cast<float>(earth.origin[1] + r * (a[1] * std::cos(t) + b[1] * std::sin(t))),
                   static_cast<float>(earth.origin[2] + r * (a[2] * std::cos(t) + b[2] * std::sin(t))));
    }
    g.end();
    // The width was set on the backend and not through the pen, so it is put back by hand.
    g.lineWidth(1.0f);
}

// The globe: the sphere in the ocean's colour, each shown tile of the raster textured over its
// latitude-longitude box, shaded by the daylight and with the terminator when asked.
int drawGlobe(Draw& draw, RasterRep& layer)
{
    const TerrainRep* terrain = layer.owner.terrain;
    const EarthRep* earth = terrain ? terrain->earth() : nullptr;
    // Without a globe behind the terrain nothing is drawn, and the caller gets 0.
    if (!earth)
        return 0;
    const EarthShade shade(*terrain);
    // The sphere is drawn even when the raster layer is hidden or has no file; those tests concern
    // the tiles alone.
    drawEarthBox(draw, *earth, shade, -90.0, -180.0, 90.0, 180.0, kOceanColour, 0, 1.0);
    constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
    if (!layer.hidden && !layer.file.empty())
        for (RasterMap& tile : layer.tiles) {
            if (tile.hidden)
                continue;
            WCoord low;
            WCoord high;
            WCoord::convertedTo(low, tile.lowerLeft, WC_LLA);
            WCoord::convertedTo(high, tile.upperRight, WC_LLA);
            // After the conversion x is the latitude and y the longitude, in the order
            // drawEarthBox takes them. A box whose corners are not in rising order, such as one
            // from longitude 170 to -170, is left out.
            if (const GLuint texture = tile.getTexture(draw); texture && low.x < high.x && low.y < high.y)
                drawEarthBox(draw, *earth, shade, low.x, low.y, high.x, high.y, kWhite, texture, kTileRaise);
        }
    if (terrain->globeTerminator)
        drawTerminator(draw, *earth, shade.sun());
    return 1;
}

int drawRaster(Draw& draw, RasterRep& layer, int mode)
{
    // Tested before hidden, so that a hidden layer gives its textures back too.
    if (mode == kReleaseCode) {
        for (RasterMap& tile : layer.tiles)
            releaseTile(draw, tile);
        return 1;
    }
    if (layer.hidden)
        return 0;
    if (mode == kDrawCode) {
        PenScope pen(draw);
        for (RasterMap& tile : layer.tiles) {
            if (tile.hidden || tile.notDisplayed) {
                // A tile out of view keeps its texture for a quick return unless the layer asks to
                // save memory.
                if (layer.saveMemory)
                    releaseTile(draw, tile);
                continue;
            }
            drawTile(draw, tile, layer.wireFrame != 0);
        }
        return 1;
    }
    Point at{};
    if (mode != kHitCode || !layer.selectable || !mousePoint(draw, at))
        return 0;
    // The whole box of a tile counts, widened by the hit distance, whether the tile is drawn as a
    // texture or as an outline.
    for (const RasterMap& tile : layer.tiles)
        if (!tile.hidden && !tile.notDisplayed && withinBox(at, tile.screen, kHitPixels))
            return 1;
    return 0;
}

// The ArcInfo hit: the layer's query at the mouse's map point, within kHitPixels on the pane,
// holding a shape of a selectable layer.
int hitArcInfo(Draw& draw, ArcInfRep& layer, const TerrainRep& terrain)
{
    Point at{};
    if (!layer.selectable || !mousePoint(draw, at))
        return 0;
    // The reach is given in metres: at 20 metres per pixel, 5 pixels become 100. The result is
    // left in layer.queryRecord, replacing the one before.
    layer.query(terrain.toWorld(at.x, at.y), kHitPixels * terrain.metresPerPixel());
    // The record holds pointers to the shapes and not their sublayers. A shape's sublayer is found
    // by testing whether the pointer lies within that sublayer's array, which works only while the
    // record points at the array's own elements.
    for (const ArcInfShp* found : layer.queryRecord.shapes)
        for (const ArcInfLayer& shapes : layer.layers)
            if (shapes.selectable && !shapes.shapes.empty() && found >= shapes.shapes.data() &&
                found < shapes.shapes.data() + shapes.shapes.size())
                return 1;
    return 0;
}

constexpr int kForgetRoad = 23;
constexpr int kForgetNetwork = 24;
constexpr int kPlanMouseDown = 27;
// Not a mode but a result: PlanDraw returns it when the mouse is on the plan.
constexpr int kPlanHit = 12;
constexpr int kEntityType = 14;
constexpr float kPlanColour[3] = {1.0f, 1.0f, 0.0f};
constexpr float kWindColour[3] = {0.0f, 0.8f, 1.0f};
constexpr float kCoatColour[3] = {1.0f, 0.6f, 0.0f};
constexpr float kWallColour[3] = {0.6f, 0.0f, 0.0f};
constexpr float kPathColour[3] = {0.0f, 1.0f, 0.0f};

// A wind hidden at run time is still shown while the simulation is stopped.
bool shownWind(const WindRep& wind, bool running)
{
    return !wind.hideInMap && !(running && wind.hideAtRuntime);
}

// A wind arrow from the cell's point to its tip, with a head of two strokes.
void drawArrow(Draw& draw, const WindNode& cell)
{
    const float x0 = cell.screen[0];
    const float y0 = cell.screen[1];
    const float x1 = cell.arrow[0];
    const float y1 = cell.arrow[1];
    draw.drawLine2D(x0, y0, x1, y1);
    const float length = std::hypot(x1 - x0, y1 - y0);
    // An arrow shorter than a pixel gets no head. This also keeps a zero length out of the
    // divisions below.
    if (length < 1.0f)
        return;
    const float ux = (x1 - x0) / length;
    const float uy = (y1 - y0) / length;
    // For an arrow from (0, 0) to (10, 0) the head is 4, and its strokes run from the tip back to
    // (6, -2) and (6, 2). Half the length is the limit for short arrows, so the head does not
    // reach past the tail.
    const float head = std::min(4.0f, length / 2);
    draw.drawLine2D(x1, y1, x1 - head * (ux - uy * 0.5f), y1 - head * (uy + ux * 0.5f));
    draw.drawLine2D(x1, y1, x1 - head * (ux + uy * 0.5f), y1 - head * (uy - ux * 0.5f));
}

void drawWindArea(Draw& draw, const WindArea& area)
{
    std::copy(kWindColour, kWindColour + 3, draw.penColor);
    draw.lineWidth = 1.0f;
    // The handles are joined in index order and the remainder leads from 7 back to 0, so they must
    // be stored in order round the area.
    for (int i = 0; i < 8; ++i) {
        const int j = (i + 1) % 8;
        draw.drawLine2D(area.handles[i][0], area.handles[i][1], area.handles[j][0], area.handles[j][1]);
    }
    if (!area.seeGrid || area.layers.empty())
        return;
    // The lowest layer's cells: the others lie above them on the plan.
    for (const WindNode& cell : area.layers.front().cells)
        drawArrow(draw, cell);
}

void drawWindTube(Draw& draw, const WindTube& tube)
{
    std::copy(kWindColour, kWindColour + 3, draw.penColor);
    draw.lineWidth = 1.0f;
    draw.drawSquare(tube.screen[0], tube.screen[1], 5.0f);
    for (const WindNode& cell : tube.nodes)
        drawArrow(draw, cell);
}

// The strip as a band of the road's width on the pane, or its outline.
void drawRoad(Draw& draw, const RoadRep& road, const TerrainRep& terrain)
{
    float rgb[3];
    rgbOf(road.colour, rgb);
    // Width times scale and zoom gives pixels: a width of 10 at scale * zoom = 0.3 is 3 pixels, so
    // 1.5 to each side. The minimum keeps a road one pixel wide when zoomed far out.
    const float halfWidth =
        std::max(0.5f, static_cast<float>(road.roadWidth) * terrain.scale * terrain.zoom * 0.5f);
    // Transparency is a percentage and counts for look 2 alone: 25 gives an alpha of 0.75. Values
    // outside 0 to 100 are clamped.
    const float alpha = road.look == 2 ? 1.0f - std::clamp(road.transparency, 0, 100) / 100.0f : 1.0f;
    GlBackend& g = draw.gl();
    // Blending is enabled only for a road that needs it and disabled under the same test at the
    // end; alpha must not change in between.
    if (alpha < 1.0f) {
        g.enable(GL_BLEND);
        g.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    g.color4f(rgb[0], rgb[1], rgb[2], alpha);
    g.lineWidth(1.0f);
    for (int i = 0; i < road.strips.nbElem(); ++i) {
        const RoadStrip* strip = road.strips[i];
        if (!strip || !strip->start || !strip->end)
            continue;
        const Point a = screenOf(terrain, strip->start->position);
        const Point b = screenOf(terrain, strip->end->position);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // (nx, ny) stands at right angles to the strip and is half the road wide. For a strip from
        // (0, 0) to (10, 0) and a half width of 2 it is (0, 2), and the corners are (0, 2), (10,
        // 2), (10, -2) and (0, -2).
        const float nx = length > 0.0f ? -(b.y - a.y) / length * halfWidth : 0.0f;
        const float ny = length > 0.0f ? (b.x - a.x) / length * halfWidth : halfWidth;
        // Look 0 draws the same four corners as an outline; the other looks fill them.
        g.begin(road.look == 0 ? GL_LINE_LOOP : GL_QUADS);
        g.vertex3f(a.x + nx, a.y + ny, 0.0f);
        g.vertex3f(b.x + nx, b.y + ny, 0.0f);
        g.vertex3f(b.x - nx, b.y - ny, 0.0f);
        g.vertex3f(a.x - nx, a.y - ny, 0.0f);
        g.end();
    }
    if (alpha < 1.0f)
        g.disable(GL_BLEND);
}

// A material mesh's coat and wall cells, with the grid lines when asked, then its last path.
void drawMesh(Draw& draw, const MeshRep& mesh, const TerrainRep& terrain, bool running)
{
    // Apart from the hide flags, the mesh must be built, of the material kind, and have exactly
    // one tag per cell. The cell loop below indexes tagNodes by row * columns + column and relies
    // on that.
    if (mesh.hideInMap || (running && mesh.hideAtRunTime) || !mesh.built || mesh.meshKind != kMaterialMesh ||
        mesh.columns <= 0 || mesh.rows <= 0 ||
        mesh.tagNodes.size() != static_cast<std::size_t>(mesh.columns) * mesh.rows)
        return;
    WCoord low;
    WCoord::convertedTo(low, mesh.lowerLeft, WC_XYZ);
    const double step = mesh.resolution;
    // The lower left corner of a cell on the pane. It also takes c = columns and r = rows, which
    // give the far edges of the mesh.
    auto corner = [&](int c, int r) { return screenOf(terrain, low.x + c * step, low.y + r * step); };
    GlBackend& g = draw.gl();
    g.begin(GL_QUADS);
    for (int r = 0; r < mesh.rows; ++r)
        for (int c = 0; c < mesh.columns; ++c) {
            const std::int32_t tag = mesh.tagNodes[static_cast<std::size_t>(r) * mesh.columns + c].tag;
            // Cells with another tag get no colour and are passed over, so the map stays visible
            // through them.
            const float* rgb = tag == kWallCell ? kWallColour : tag == kCoatCell ? kCoatColour : nullptr;
            if (!rgb)
                continue;
            const Point a = corner(c, r);
            const Point b = corner(c + 1, r + 1);
            g.color3f(rgb[0], rgb[1], rgb[2]);
            g.vertex3f(a.x, a.y, 0.0f);
            g.vertex3f(b.x, a.y, 0.0f);
            g.vertex3f(b.x, b.y, 0.0f);
            g.vertex3f(a.x, b.y, 0.0f);
        }
    g.end();
    DrawSink sink(draw);
    if (mesh.seeGrid) {
        sink.colour(kWireColour, 1.0f);
        // Runs to rows inclusive, as n rows of cells have n + 1 lines between and around them; the
        // columns below go the same way.
        for (int r = 0; r <= mesh.rows; ++r)
            sink.line({corner(0, r), corner(mesh.columns, r)}, false, false, true);
        for (int c = 0; c <= mesh.columns; ++c)
            sink.line({corner(c, 0), corner(c, mesh.rows)}, false, false, true);
    }
    std::vector<Point> path;
    // The path is given as cells, so the line is drawn through their centres. Without a path the
    // list stays empty and the sink ignores it.
    for (const MeshCellAt& cell : mesh.path()) {
        const Point a = corner(cell.column, cell.row);
        const Point b = corner(cell.column + 1, cell.row + 1);
        path.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
    }
    sink.colour(kPathColour, 2.0f);
    sink.line(path, false, false, true);
}

// The pane points of the plan's points on the map, in plan order.
std::vector<Point> planPoints(const PlanDef& plan)
{
    // Points that are off the map or have no screen position are left out, and the line joins
    // their neighbours directly. An index in the result is therefore not an index in the plan,
    // which is why PlanDraw goes through the plan again for its marks.
    std::vector<Point> points;
    for (int i = 0; i < plan.count(); ++i) {
        const PlanPoint* point = plan.points[i];
        double x = 0.0;
        double y = 0.0;
        if (point && point->onMap && point->screenPos(&x, &y))
            points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    return points;
}

constexpr float kFlightPlanColour[3] = {1.0f, 0.0f, 1.0f};
constexpr float kFlownPointColour[3] = {1.0f, 1.0f, 1.0f};
constexpr float kFlightMarkSize = 5.0f;
constexpr float kFlightSelectedMarkSize = 9.0f;
constexpr float kFlightLabelOffset = 6.0f;
constexpr float kArcStepPixels = 4.0f;
constexpr int kMaxArcSteps = 64;

Point screenPoint(const float* screen)
{
    return {screen[0], screen[1]};
}

// Where the plan's leg of the index ends on the pane.
Point legEnd(const FlightPlan& plan, int index)
{
    const FlightPoint& point = *plan.points[index];
    return screenPoint(FlightPlan::endsAtTermPos(point.terminator) ? point.termScreen : point.posScreen);
}

// The arc of a radius-to-fix leg from the line's last point to the point, round its centre:
// clockwise on the pane (y up) when it turns right.
void addArc(std::vector<Point>& line, Point to, Point centre, int way)
{
    // The line must not be empty: its last point is where the arc starts, and it sets the radius.
    const Point from = line.back();
    const float radius = std::hypot(from.x - centre.x, from.y - centre.y);
    const float start = std::atan2(from.y - centre.y, from.x - centre.x);
    float sweep = std::atan2(to.y - centre.y, to.x - centre.x) - start;
    const float turn = 2.0f * static_cast<float>(M_PI);
    // Brings the sweep to the side the turn asks for. From 0 to 90 degrees with a right turn, the
    // +90 becomes -270, the long way round. One full turn is enough, because the difference of two
    // atan2 angles lies within 360 degrees either way.
    if (way > 0 && sweep > 0.0f)
        sweep -= turn;
    else if (way < 0 && sweep < 0.0f)
        sweep += turn;
    // About one step for each 4 pixels of arc: a quarter circle of radius 40 is 62.8 pixels long
    // and gets 15 steps. The limits give at least one step and keep a huge arc at 64.
    const int steps = std::clamp(static_cast<int>(std::abs(sweep) * radius / kArcStepPixels), 1, kMaxArcSteps);
    // Starts at 1 because the first point is already in the line, and stops before steps because
    // the end is added exactly below, free of rounding.
    for (int k = 1; k < steps; ++k) {
        const float a = start + sweep * static_cast<float>(k) / static_cast<float>(steps);
        line.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    line.push_back(to);
}

// The plan's legs as one line through their ends, arcs followed round their centres.
std::vector<Point> flightLegs(const FlightPlan& plan)
{
    std::vector<Point> line;
    for (int i = 0; i < plan.points.nbElem(); ++i) {
        const FlightPoint& point = *plan.points[i];
        // An arc needs a point to start from and a turn direction; without them the leg is drawn
        // straight to its end. For such a leg posScreen is the end of the arc and termScreen its
        // centre.
        if (point.terminator == PT_RF && !line.empty() && point.way != 0)
            addArc(line, screenPoint(point.posScreen), screenPoint(point.termScreen), point.way);
        else
            line.push_back(legEnd(plan, i));
    }
    return line;
}

// The plan's legs, each point's holding racetrack, mark and name; while the simulation runs
// the point each follower flies to is marked.
void walkFlightPlan(const FlightPlan& plan, Sink& sink, bool running)
{
    sink.colour(kFlightPlanColour, plan.selected >= 1 ? 2.0f : 1.0f);
    sink.line(flightLegs(plan), false, false, true);
    for (const FlightPoint* point : plan.points) {
        const Point at = screenPoint(point->posScreen);
        // The racetrack is closed from the point itself and the three stored corners.
        if (FlightPlan::isHold(point->terminator))
            sink.line({at, screenPoint(point->holdScreen[0]), screenPoint(point->holdScreen[1]),
                       screenPoint(point->holdScreen[2])},
                      true, false, true);
        sink.mark(at, point->selected >= 1 ? kFlightSelectedMarkSize : kFlightMarkSize);
        sink.text({at.x + kFlightLabelOffset, at.y + kFlightLabelOffset}, point->name);
    }
    if (!running)
        return;
    sink.colour(kFlownPointColour, 2.0f);
    for (const FltEntData* follower : plan.followers)
        if (follower->leg >= 0 && follower->leg < plan.points.nbElem())
            sink.mark(legEnd(plan, follower->leg), kFlightSelectedMarkSize);
}

// An empty plan counts as not shown, whatever its flag says.
bool planShown(const FlightPlan& plan)
{
    return plan.show != 0 && plan.points.nbElem() > 0;
}

// The point or leg of a shown plan under the mouse, selected alone among the plans: its type.
int pickFlightPlan(Draw& draw, FPlanList& list)
{
    Point at{};
    if (!mousePoint(draw, at))
        return 0;
    for (BaseObj* member : list.plans) {
        auto* plan = static_cast<FlightPlan*>(member);
        if (!planShown(*plan))
            continue;
        // The plan's own search is used here in place of a HitSink, with the mouse position
        // rounded to whole pixels.
        Base* hit = plan->pointedBy(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), 0);
        if (!hit)
            continue;
        // Runs only once something was hit, so a click on empty map leaves the former selection
        // alone.
        list.unselectAll();
        hit->selected = 1;
        return hit->type;
    }
    return 0;
}

constexpr int kTextOnZoom = 1;
constexpr int kTextOnSelect = 2;
constexpr int kTextAlways = 3;
// The same number as kTextOnSelect, but it is compared with symbolMode and not with textMode.
constexpr int kSymbolOnSelect = 2;
constexpr float kRNavMarkSize = 6.0f;
constexpr float kRNavHighlightSize = 12.0f;
constexpr float kRNavLabelOffset = 6.0f;

Point linkPoint(const RNavLink& link)
{
    return {link.screenX, link.screenY};
}

// One kind of navigation item drawn by its display record at the zoom: symbols, lines and
// labels in its colours; under On Select only highlighted items, a highlighted item marked.
class RNavKindPainter {
public:
    // Keeps references to the sink and the display record, so both must outlive the painter;
    // drawRNav makes one for each kind and drops it again at once.
    RNavKindPainter(Sink& sink, const RNavDisplay& display, float zoom) : sink_(sink), display_(display), zoom_(zoom)
    {
        rgbOf(display.symbolColor, symbol_);
        rgbOf(display.textColor, text_);
    }
    bool takes(int highlight) const { return display_.symbolMode != kSymbolOnSelect || highlight; }
    void symbol(const RNavLink& link, const char* name)
    {
        if (!takes(link.highlight))
            return;
        pen(link.highlight);
        const Point at = linkPoint(link);
        // A highlighted item gets a second, larger square round its normal mark.
        sink_.mark(at, kRNavMarkSize);
        if (link.highlight)
            sink_.mark(at, kRNavHighlightSize);
        label({at.x + kRNavLabelOffset, at.y + kRNavLabelOffset}, name, link.highlight);
    }
    // The item's name at its screen point.
    void name(const RNavLink& link, const char* text)
    {
        if (takes(link.highlight))
            label(linkPoint(link), text, link.highlight);
    }
    void line(const std::vector<Point>& points, bool closed, int highlight, Point labelAt, const char* name)
    {
        // Fewer than two points make no line, and then the label is left out as well.
        if (!takes(highlight) || points.size() < 2)
            return;
        pen(highlight);
        sink_.line(points, closed, false, true);
        label(labelAt, name, highlight);
    }

private:
    // Must be called again for each item, because label changes the sink's colour to that of the
    // text.
    void pen(int highlight) { sink_.colour(symbol_, display_.lineWidth * (highlight ? 2.0f : 1.0f)); }
    void label(Point at, const char* name, int highlight)
    {
        const int mode = display_.textMode;
        // For the zoom mode with zoomFrom at 2, a zoom of 1.5 hides the text and 2 shows it. A
        // highlight does not override this; it counts in the select mode only.
        const bool shown = mode == kTextAlways || (mode == kTextOnSelect && highlight) ||
                           (mode == kTextOnZoom && zoom_ >= display_.zoomFrom);
        if (!shown || !name || !name[0])
            return;
        sink_.colour(text_, 1.0f);
        sink_.text(at, name);
    }

    Sink& sink_;
    const RNavDisplay& display_;
    float zoom_;
    float symbol_[3];
    float text_[3];
};

template <class Leg>
std::vector<Point> legPoints(const DArray<Leg>& legs)
{
    std::vector<Point> points;
    for (const Leg* leg : legs)
        points.push_back(linkPoint(leg->link));
    return points;
}

template <class Item>
void drawSymbols(RNavKindPainter& painter, const DArray<Item>& items)
{
    for (const Item* item : items)
        painter.symbol(item->link, item->ident);
}

void drawHoldings(RNavKindPainter& painter, const DArray<GeoRefHolding>& holdings)
{
    for (const GeoRefHolding* holding : holdings) {
        const float* s = holding->screen;
        // The outline gets a null name, as the symbol drawn next writes the fix's name; with a
        // name in both calls it would appear twice.
        painter.line({{s[0], s[1]}, {s[2], s[3]}, {s[4], s[5]}, {s[6], s[7]}}, true, holding->link.highlight,
                     linkPoint(holding->link), nullptr);
        painter.symbol(holding->link, holding->fixIdent);
    }
}

void drawRunways(RNavKindPainter& painter, const DArray<GndRefRunway>& runways)
{
    for (const GndRefRunway* runway : runways) {
        const Point threshold = linkPoint(runway->link);
        painter.line({threshold, {runway->farScreen[0], runway->farScreen[1]}}, false, runway->link.highlight,
                     threshold, runway->ident);
    }
}

template <class Route>
void drawRoutes(RNavKindPainter& painter, const DArray<Route>& routes)
{
    for (const Route* route : routes)
        if (route->legs.nbElem() > 0) {
            const RNavLink& first = route->legs[0]->link;
            painter.line(legPoints(route->legs), false, route->highlight, {first.labelX, first.labelY}, route->ident);
        }
}

// A region's or restrictive area's outline blocks, named at its centre.
template <class Space, std::size_t N>
void drawSpaces(RNavKindPainter& painter, const DArray<Space>& spaces, const char (Space::*name)[N])
{
    for (const Space* space : spaces) {
        // A block starts with its number of points, followed by x, y pairs: for a block of 3 the
        // last point, i = 2, is read from places 5 and 6.
        for (const float* block : space->outline) {
            std::vector<Point> points;
            for (int i = 0; i < static_cast<int>(block[0]); ++i)
                points.push_back({block[1 + 2 * i], block[2 + 2 * i]});
            painter.line(points, true, space->link.highlight, {}, nullptr);
        }
        // Named once after all the blocks, and not at all when there is no outline.
        if (space->outline.nbElem() > 0)
            painter.name(space->link, space->*name);
    }
}

// Every kind the map shows at the zoom, the areas first and the symbols last.
void drawRNav(const RNavDb& rnav, Sink& sink, float zoom)
{
    auto kind = [&](int code, auto drawItems) {
        // A null record means that this kind is not shown at the zoom, so its items are not walked
        // at all.
        if (const RNavDisplay* display = rnav.shownDisplay(code, zoom)) {
            RNavKindPainter painter(sink, *display, zoom);
            drawItems(painter);
        }
    };
    if (const RNavSpaces* spaces = rnav.spaces()) {
        kind(RNAV_REGION, [&](RNavKindPainter& p) { drawSpaces(p, spaces->regions, &RNavRegion::ident); });
        kind(RNAV_RESTRICT, [&](RNavKindPainter& p) { drawSpaces(p, spaces->restricts, &RNavRestrict::designation); });
    }
    if (const RNavAirways* airways = rnav.airways()) {
        kind(RNAV_ENROUTE, [&](RNavKindPainter& p) { drawRoutes(p, airways->enroutes); });
        kind(RNAV_SID, [&](RNavKindPainter& p) { drawRoutes(p, airways->sids); });
        kind(RNAV_STAR, [&](RNavKindPainter& p) { drawRoutes(p, airways->stars); });
        kind(RNAV_APPROACH, [&](RNavKindPainter& p) { drawRoutes(p, airways->approaches); });
    }
    if (const RNavGndRef* ground = rnav.gndRef()) {
        kind(RNAV_RUNWAY, [&](RNavKindPainter& p) { drawRunways(p, ground->runways); });
        kind(RNAV_AIRPORT, [&](RNavKindPainter& p) { drawSymbols(p, ground->airports); });
    }
    if (const RNavGeoRef* geo = rnav.geoRef()) {
        kind(RNAV_HOLDING, [&](RNavKindPainter& p) { drawHoldings(p, geo->holdings); });
        kind(RNAV_WAYPOINT, [&](RNavKindPainter& p) { drawSymbols(p, geo->waypoints); });
        kind(RNAV_NAVAID, [&](RNavKindPainter& p) { drawSymbols(p, geo->navaids); });
    }
}

constexpr float kOrbitColour[3] = {0.0f, 1.0f, 0.5f};
constexpr float kSatelliteMarkSize = 8.0f;
constexpr float kSatelliteLabelOffset = 6.0f;
constexpr double kHalfTurnDegrees = 180.0;

// The ground track on the pane in pieces, cut where it crosses the date line.
std::vector<std::vector<Point>> trackPieces(const OrbitRep& orbit, const TerrainRep& terrain)
{
    // Starts with one empty piece, so that back() is valid from the first point on.
    std::vector<std::vector<Point>> pieces(1);
    double lastLon = 0.0;
    for (const OrbData& point : orbit.track) {
        const double lon = point.position.getLon();
        // A step from longitude 179 to -179 differs by 358 degrees, which is more than half a
        // turn, so a new piece begins. Without the cut a line would run across the whole map.
        if (!pieces.back().empty() && std::abs(lon - lastLon) > kHalfTurnDegrees)
            pieces.emplace_back();
        pieces.back().push_back(screenOf(terrain, point.position));
        lastLon = lon;
    }
    return pieces;
}

// The track point nearest the track's date: where the satellite is.
const OrbData& satellitePoint(const OrbitRep& orbit)
{
    // The track must not be empty, since the result of min_element is dereferenced; callers test
    // orbitShown first. Offsets count from the track's date, so the smallest absolute value is the
    // nearest.
    return *std::min_element(orbit.track.begin(), orbit.track.end(), [](const OrbData& a, const OrbData& b) {
        return std::abs(a.offset) < std::abs(b.offset);
    });
}

bool orbitShown(const OrbitRep& orbit)
{
    return orbit.visible != 0 && !orbit.track.empty();
}

// A shown orbit's ground track, and the satellite's mark and name.
void walkOrbit(const OrbitRep& orbit, const TerrainRep& terrain, Sink& sink)
{
    // Serves both drawing and picking, so an orbit can be clicked on its track or on the
    // satellite's mark.
    sink.colour(kOrbitColour, orbit.selected >= 1 ? 2.0f : 1.0f);
    for (const std::vector<Point>& piece : trackPieces(orbit, terrain))
        sink.line(piece, false, false, true);
    const Point at = screenOf(terrain, satellitePoint(orbit).position);
    sink.mark(at, kSatelliteMarkSize);
    sink.text({at.x + kSatelliteLabelOffset, at.y + kSatelliteLabelOffset}, orbit.name);
}

// The id of the shown orbit under the mouse, selected alone among the orbits; 0 for none.
int pickOrbit(Draw& draw, OrbitList& list, const TerrainRep& terrain)
{
    Point at{};
    if (!mousePoint(draw, at))
        return 0;
    for (BaseObj* member : list.orbits) {
        auto* orbit = static_cast<OrbitRep*>(member);
        if (!orbitShown(*orbit))
            continue;
        HitSink sink(at);
        walkOrbit(*orbit, terrain, sink);
        // Where orbits overlap, the first one in list order is taken and the search ends.
        if (sink.hit) {
            list.unselectAll();
            orbit->selected = 1;
            return orbit->id;
        }
    }
    return 0;
}

// The texture the drawing made for a web-map tile, kept in the node's bytes for the plug-in.
GLuint tileTexture(const _WMQuad& node)
{
    // The bytes are copied because their place in the node need not be aligned for a GLuint. The
    // value 0 means no texture, so a new node must start with these bytes cleared.
    GLuint texture = 0;
    std::memcpy(&texture, node.reserved, sizeof texture);
    return texture;
}

void setTileTexture(_WMQuad& node, GLuint texture)
{
    std::memcpy(node.reserved, &texture, sizeof texture);
}

// The textures of the node and its subtree deleted.
void releaseTiles(_WMQuad* node)
{
    if (!node)
        return;
    if (const GLuint texture = tileTexture(*node)) {
        // Uses the global backend, since the release modes may come without a drawing.
        glBackend().deleteTexture(texture);
        // Cleared after the deletion, so that a second release or a later draw does not use the
        // dead name.
        setTileTexture(*node, 0);
    }
    // The children are visited even when the node has no texture itself, because tiles further
    // down may still hold one.
    if (WebMapTiles::hasChildren(node))
        for (int i = 0; i < 4; ++i)
            releaseTiles(WebMapTiles::child(node, i));
}

// The visible tiles of the subtree as textured quads at their screen corners (outlines with
// the wire-frame flag); with save-memory the textures of the tiles not shown are released.
void drawTiles(Draw& draw, const WebMapSrv& layer, _WMQuad* node)
{
    if (!node)
        return;
    if (node->visible) {
        const float* s = node->screen;
        // The corners are stored as groups of three numbers, of which the first two are used here.
        const Point corners[4] = {{s[0], s[1]}, {s[3], s[4]}, {s[6], s[7]}, {s[9], s[10]}};
        GLuint texture = tileTexture(*node);
        if (!texture && !layer.wireframe && node->image.file[0]) {
            // One byte longer than the field and zeroed, so a name that fills the field to its end
            // is still terminated.
            char file[sizeof node->image.file + 1] = {};
            std::memcpy(file, node->image.file, sizeof node->image.file);
            int w = 0;
            int h = 0;
            texture = draw.loadTexture(file, &w, &h);
            // Kept in the node for the next draw. If the load gave 0, the outline below is drawn
            // and the file is tried again next time.
            setTileTexture(*node, texture);
        }
        if (layer.wireframe || !texture) {
            DrawSink sink(draw);
            sink.colour(kWireColour, 1.0f);
            sink.line({corners[0], corners[1], corners[2], corners[3]}, true, false, true);
        } else {
            // South-west, north-west, north-east, south-east.
            static constexpr float kTexCoords[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
            GlBackend& g = draw.gl();
            g.enable(GL_TEXTURE_2D);
            g.bindTexture(texture);
            g.color3f(1.0f, 1.0f, 1.0f);
            g.begin(GL_QUADS);
            for (int i = 0; i < 4; ++i) {
                g.texCoord2f(kTexCoords[i][0], kTexCoords[i][1]);
                g.vertex3f(corners[i].x, corners[i].y, 0.0f);
            }
            g.end();
            g.bindTexture(0);
            g.disable(GL_TEXTURE_2D);
        }
    } else if (layer.saveMemory && tileTexture(*node)) {
        draw.gl().deleteTexture(tileTexture(*node));
        setTileTexture(*node, 0);
    }
    // Children come after their parent, so finer tiles are painted over coarser ones.
    if (WebMapTiles::hasChildren(node))
        for (int i = 0; i < 4; ++i)
            drawTiles(draw, layer, WebMapTiles::child(node, i));
}

} // namespace

#ifdef BRX_LAYERDRAW_SHARED
BRX_PLUGIN_DECLARE()
#endif

BRX_LAYERDRAW_BEGIN

int RasterDraw(Draw* draw, void* data, int mode)
{
    auto* layer = layerOf<RasterRep>(data, kRasterLayer);
    if (!draw || !layer)
        return 0;
    if (mode == kEarthImageCode) {
        PenScope pen(*draw);
        return drawGlobe(*draw, *layer);
    }
    return drawRaster(*draw, *layer, mode);
}

int WebMapDraw(Draw* draw, void* data, int mode)
{
    // Must be handled before the cast to a layer below: for this mode data is a tile node, and
    // reading a layer's kind from it would read the wrong object. The node's own texture stays;
    // those of its four subtrees go.
    if (mode == WebMapTiles::kReleaseSubtree) {
        // The tree stands in the drawing's place: the node's children are about to go.
        auto* node = static_cast<_WMQuad*>(data);
        if (!draw || !node || !WebMapTiles::hasChildren(node))
            return 0;
        for (int i = 0; i < 4; ++i)
            releaseTiles(WebMapTiles::child(node, i));
        return 1;
    }
    auto* layer = static_cast<WebMapSrv*>(data);
    if (!layer || layer->kind != kWebMapLayer)
        return 0;
    WebMapTiles* tree = layer->tileTree();
    // A layer let go of without a view still gives its textures back.
    if (mode == WebMapTiles::kReleaseLayer) {
        if (tree)
            releaseTiles(tree->rootNode());
        return 1;
    }
    // The drawing is tested this late because the release above has to work without one.
    if (!draw || mode != kDrawCode || !layer->enabled || !tree)
        return 0;
    PenScope pen(*draw);
    drawTiles(*draw, *layer, tree->rootNode());
    return 1;
}

int ArcInfoDraw(Draw* draw, void* data, int mode)
{
    auto* layer = layerOf<ArcInfRep>(data, kArcInfoLayer);
    if (!draw || !layer || layer->hidden || !layer->owner.terrain)
        return 0;
    const TerrainRep& terrain = *layer->owner.terrain;
    if (mode == kHitCode)
        return hitArcInfo(*draw, *layer, terrain);
    // Picking is passed as not selectable, because the hit mode was already answered through the
    // layer's own query.
    return drawOrHit(*draw, mode, false, [&](Sink& sink) { walkArcInfo(*layer, terrain, sink, false); });
}

int OpenFltDraw(Draw* draw, void* data, int mode)
{
    auto* layer = layerOf<OpenFltRep>(data, kOpenFltLayer);
    if (!draw || !layer || layer->hidden || !layer->owner.terrain)
        return 0;
    return drawOrHit(*draw, mode, true, [&](Sink& sink) { walkOpenFlt(*layer, *layer->owner.terrain, sink); });
}

int NavChartDraw(Draw* draw, void* data, int mode)
{
    auto* layer = layerOf<NavChartRep>(data, kNavChartLayer);
    if (!draw || !layer || layer->hidden || !layer->owner.terrain)
        return 0;
    return drawOrHit(*draw, mode, layer->selectable != 0,
                     [&](Sink& sink) { walkNavChart(*layer, *layer->owner.terrain, sink); });
}

int WireFrameDraw(Draw* draw, void* data, int mode)
{
    auto* layer = layerOf<WireFrameRep>(data, kWireFrameLayer);
    // Comes before the tests for hidden and for a terrain, so a layer that could not be drawn now
    // still frees its textures.
    if (draw && layer && mode == kReleaseCode) {
        for (WireFrame& frame : layer->frames)
            frame.texture.release(*draw);
        return 1;
    }
    if (!draw || !layer || layer->hidden || !layer->owner.terrain)
        return 0;
    if (mode == kDrawCode) {
        drawWireFrames(*draw, *layer, *layer->owner.terrain);
        return 1;
    }
    // The draw mode has returned above, so this call does nothing but the hit test.
    return drawOrHit(*draw, mode, true, [&](Sink& sink) { walkWireFrame(*layer, *layer->owner.terrain, sink); });
}

int SvgMapDraw(Draw* draw, void* data, int mode)
{
    auto* layer = layerOf<SvgMapRep>(data, kSvgMapLayer);
    if (!draw || !layer || layer->hidden)
        return 0;
    return drawOrHit(*draw, mode, true, [&](Sink& sink) { walkSvg(*layer, sink); });
}

int ElevDraw(Draw* draw, void* data, int mode)
{
    auto* layer = layerOf<ElevRep>(data, kElevationLayer);
    if (draw && layer && mode == kReleaseCode) {
        for (LayerTexture& texture : layer->mapTextures)
            texture.release(*draw);
        return 1;
    }
    if (!draw || !layer || !layer->owner.terrain || !plotReady(*layer))
        return 0;
    // The same box serves both modes, so the elevation is hit anywhere over its plot, transparent
    // cells included.
    const ScreenBox box = plotBox(*layer, *layer->owner.terrain);
    if (mode == kDrawCode) {
        drawElevation(*draw, *layer, *layer->owner.terrain, box);
        return 1;
    }
    Point at{};
    return mode == kHitCode && mousePoint(*draw, at) && withinBox(at, box, kHitPixels) ? 1 : 0;
}

int CoastDraw(Draw* draw, void* data, int mode)
{
    auto* layer = layerOf<CoastRep>(data, kCoastLayer);
    if (!draw || !layer || layer->hidden || !layer->owner.terrain)
        return 0;
    return drawOrHit(*draw, mode, layer->selectable != 0,
                     [&](Sink& sink) { walkCoast(*layer, *layer->owner.terrain, sink); });
}

int MeshDraw(Draw* draw, void* data, int mode)
{
    ScnRep* scenario = objectOf<ScnRep>(data, ScnRep::kType);
    if (!draw || !scenario || mode != kDrawCode || !scenario->terrain)
        return 0;
    PenScope pen(*draw);
    const MeshMgr& meshes = scenario->meshes;
    // The terrain's mask holds one bit per kind and chooses the meshes tried; drawMesh then makes
    // its own tests on each.
    for (const DArray<MeshRep>* list : {&meshes.materials, &meshes.proximities, &meshes.users})
        for (int i = 0; i < list->nbElem(); ++i)
            if (const MeshRep* mesh = (*list)[i]; mesh && (scenario->terrain->meshMask & mesh->meshKind))
                drawMesh(*draw, *mesh, *scenario->terrain, ScnRep::running());
    return 1;
}

int WindDraw(Draw* draw, void* data, int mode)
{
    ScnRep* scenario = objectOf<ScnRep>(data, ScnRep::kType);
    if (!draw || !scenario || mode != kDrawCode)
        return 0;
    PenScope pen(*draw);
    const bool running = ScnRep::running();
    const WindMgr& winds = scenario->winds;
    for (int i = 0; i < winds.areas.nbElem(); ++i)
        if (const WindArea* area = winds.areas[i]; area && shownWind(*area, running))
            drawWindArea(*draw, *area);
    for (int i = 0; i < winds.tubes.nbElem(); ++i)
        if (const WindTube* tube = winds.tubes[i]; tube && shownWind(*tube, running))
            drawWindTube(*draw, *tube);
    return 1;
}

int RoadDraw(Draw* draw, void* data, int mode)
{
    // Answered before data is looked at, so the object passed with these modes is not read as a
    // network.
    if (mode == kForgetRoad || mode == kForgetNetwork)
        return 0;  // nothing is kept for a road or a network
    RoadMgr* network = objectOf<RoadMgr>(data, RoadMgr::kType);
    if (!draw || !network || mode != kDrawCode || !network->scenario || !network->scenario->terrain)
        return 0;
    PenScope pen(*draw);
    for (int i = 0; i < network->roads.nbElem(); ++i)
        if (const RoadRep* road = network->roads[i]; road && road->shown)
            drawRoad(*draw, *road, *network->scenario->terrain);
    return 1;
}

int PlanDraw(Draw* draw, void* data, int mode)
{
    EntScnRep* entity = objectOf<EntScnRep>(data, kEntityType);
    // The mouse-down mode is the hit test of this entry; the general hit code gives 0 here.
    if (!draw || !entity || !entity->plan || (mode != kDrawCode && mode != kPlanMouseDown))
        return 0;
    const std::vector<Point> points = planPoints(*entity->plan);
    if (mode == kDrawCode) {
        DrawSink sink(*draw);
        sink.colour(kPlanColour, 1.0f);
        sink.line(points, false, false, true);
        const PlanPoint* selected = entity->plan->getSelected();
        for (int i = 0; i < entity->plan->count(); ++i) {
            const PlanPoint* point = entity->plan->points[i];
            double x = 0.0;
            double y = 0.0;
            // The same test as in planPoints, so marks and line cover the same points. The
            // selected point gets the larger mark.
            if (point && point->onMap && point->screenPos(&x, &y))
                sink.mark({static_cast<float>(x), static_cast<float>(y)}, point == selected ? 9.0f : 3.0f);
        }
        return 1;
    }
    Point at{};
    if (!mousePoint(*draw, at))
        return 0;
    HitSink sink(at);
    sink.line(points, false, false, true);
    // The marks have size 0 and so reach the plain 5 pixels. They matter for a plan with one
    // point, which has no segment to hit.
    for (const Point& p : points)
        sink.mark(p, 0.0f);
    return sink.hit ? kPlanHit : 0;
}

int GridDraw(Draw* draw, void* data, int mode)
{
    ScnRep* scenario = objectOf<ScnRep>(data, ScnRep::kType);
    if (mode == kReleaseCode)
        return 1;  // nothing is kept for the grid
    if (!draw || !scenario || mode != kDrawCode)
        return 0;
    PenScope pen(*draw);
    scenario->drawGrid(draw);
    return 1;
}

int RNavDraw(Draw* draw, void* data, int mode)
{
    ScnRep* scenario = objectOf<ScnRep>(data, ScnRep::kType);
    RNavRep& rnav = database().navigation.rnav;
    if (!draw || !scenario || !scenario->terrain)
        return 0;
    // Navigation items are picked by the database's own search, and the kind of the picked item is
    // returned, 0 for none.
    if (mode == kHitCode) {
        const auto* record = static_cast<const MouseRecord*>(draw->mouseRecord);
        return record && rnav.pickAt(*record) ? rnav.selectedKind() : 0;
    }
    if (mode != kDrawCode)
        return 0;
    DrawSink sink(*draw);
    drawRNav(rnav, sink, scenario->terrain->getZoom());
    return 1;
}

int FlightPlanDraw(Draw* draw, void* data, int mode)
{
    // The scenario is needed only as the right kind of object; the plans themselves come from the
    // database.
    if (!draw || !objectOf<ScnRep>(data, ScnRep::kType))
        return 0;
    FPlanList& list = database().navigation.fplans;
    if (mode == kHitCode)
        return pickFlightPlan(*draw, list);
    if (mode != kDrawCode)
        return 0;
    DrawSink sink(*draw);
    const bool running = ScnRep::running();
    for (BaseObj* member : list.plans)
        if (const auto* plan = static_cast<const FlightPlan*>(member); planShown(*plan))
            walkFlightPlan(*plan, sink, running);
    return 1;
}

int OrbitDraw(Draw* draw, void* data, int mode)
{
    ScnRep* scenario = objectOf<ScnRep>(data, ScnRep::kType);
    if (!draw || !scenario || !scenario->terrain)
        return 0;
    const TerrainRep& terrain = *scenario->terrain;
    OrbitList& list = database().navigation.orbits;
    // The pick returns the orbit's id and not a plain 1, so the caller learns which orbit was
    // selected.
    if (mode == kHitCode)
        return pickOrbit(*draw, list, terrain);
    if (mode != kDrawCode)
        return 0;
    DrawSink sink(*draw);
    for (BaseObj* member : list.orbits)
        if (const auto* orbit = static_cast<const OrbitRep*>(member); orbitShown(*orbit))
            walkOrbit(*orbit, terrain, sink);
    return 1;
}

BRX_LAYERDRAW_END
