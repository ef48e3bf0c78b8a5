/*
 * Reads and writes the text form of a terrain's navigation charts and prepares their vertices for
 * drawing. Reading goes down through nested helpers, from charts to classes to features to
 * vertices, and the first broken item ends it with a logged reason. Writing follows the same order
 * of fields, so a change on one side needs the same change on the other. Drawing uses a separate
 * flat copy of the vertices, which must be made again after the geodetic ones change.
 */
#include "terrain/NavChartDb.h"

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainLayers.h"

namespace {

// The fewest bytes a chart, a class, a feature and a vertex take in a file.
constexpr long kChartBytes = 4;
constexpr long kClassBytes = 20;
constexpr long kFeatureBytes = 6;
// Three numbers of at least one digit, each with its separator: 3 x 2 = 6.
constexpr long kVertexBytes = 6;

// The count is held against what the file can contain before a caller reserves memory for it, so a
// damaged number cannot ask for a huge table.
bool readCount(FILE* in, int& count, long bytesEach)
{
    return loadNumbers(in, count) == 1 && layerCountFits(in, count, bytesEach);
}

bool readFeature(FILE* in, NavFeature& feature)
{
    int count = 0;
    // The count is checked only after both numbers were read and the kind lies between point and
    // polygon. A count of 0 passes and gives a feature without vertices.
    if (loadNumbers(in, feature.kind, count) != 2 || feature.kind < NavFeature::kPoint
        || feature.kind > NavFeature::kPolygon || !layerCountFits(in, count, kVertexBytes))
        return readFailure(in, "a chart feature's kind and vertex count");
    feature.vertices.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        WCoord& vertex = feature.vertices.emplace_back(WC_LLA);
        if (loadNumbers(in, vertex.x, vertex.y, vertex.z) != 3 || !allFinite(vertex.x, vertex.y, vertex.z))
            return readFailure(in, "a vertex of a chart feature");
    }
    if (!loadLayerName(in, feature.name))
        return readFailure(in, "the name of a chart feature");
    return true;
}

bool readClass(FILE* in, OGRClass& item)
{
    if (!loadLayerName(in, item.name) || !loadLayerName(in, item.text))
        return readFailure(in, "the name and text of a chart class");
    float* colour = item.colour;
    if (loadNumbers(in, colour[0], colour[1], colour[2]) != 3 || !allFinite(colour[0], colour[1], colour[2]))
        return readFailure(in, "the colour of a chart class");
    if (loadNumbers(in, item.showNames, item.size, item.filled, item.hidden, item.outlined) != 5)
        return readFailure(in, "the flags and size of a chart class");
    int count = 0;
    if (!readCount(in, count, kFeatureBytes))
        return readFailure(in, "the number of a chart class's features: more than the file holds");
    item.features.reserve(static_cast<size_t>(count));
    // The element is filled in place, so after a failure the half-read feature stays in the class.
    for (int i = 0; i < count; ++i)
        if (!readFeature(in, item.features.emplace_back()))
            return false;
    return true;
}

bool readChart(FILE* in, NavChart& chart)
{
    int count = 0;
    if (!loadLayerName(in, chart.name))
        return readFailure(in, "the name of a chart");
    if (!readCount(in, count, kClassBytes))
        return readFailure(in, "the number of a chart's classes: more than the file holds");
    chart.classes.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        if (!readClass(in, chart.classes.emplace_back()))
            return false;
    return true;
}

bool writeClass(FILE* out, const OGRClass& item)
{
    // Here and below the new result stands before "&& ok": later fields are still written after a
    // failure, but the failure is kept to the end.
    bool ok = saveString(out, item.name.c_str()) >= 0 && saveString(out, item.text.c_str()) >= 0;
    ok = saveNumbers(out, item.colour[0], item.colour[1], item.colour[2]) >= 0 && ok;
    ok = saveNumbers(out, item.showNames, item.size, item.filled, item.hidden, item.outlined) >= 0 && ok;
    ok = saveNumbers(out, static_cast<int>(item.features.size())) >= 0 && ok;
    for (const NavFeature& feature : item.features) {
        ok = saveNumbers(out, feature.kind, static_cast<int>(feature.vertices.size())) >= 0 && ok;
        for (const WCoord& vertex : feature.vertices)
            ok = saveNumbers(out, vertex.x, vertex.y, vertex.z) >= 0 && ok;
        ok = saveString(out, feature.name.c_str()) >= 0 && ok;
    }
    return ok;
}

} // namespace

// Charts are appended to those already held, and a failed read leaves the ones read so far, the
// broken one included. The caller must start from an empty object and drop it on false.
bool NavChartDb::read(FILE* in)
{
    int kind = 0;
    int version = 0;
    if (loadNumbers(in, kind, version) != 2 || kind != kNavChartLayer || version < 0 || version > kFormatVersion)
        return readFailure(in, "a navigation chart file: expected its kind 94 and a version up to 490");
    if (!lowerLeft.load(in) || !upperRight.load(in))
        return readFailure(in, "the corners of the navigation charts");
    int count = 0;
    if (!readCount(in, count, kChartBytes))
        return readFailure(in, "the number of charts: more than the file holds");
    charts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        NavChart& chart = charts.emplace_back();
        if (!readChart(in, chart))
            return false;
        // The chart's flag is not in the file; it comes from the layer, while each class keeps the
        // outlined value it was read with.
        chart.outlined = outlined;
    }
    return true;
}

bool NavChartDb::write(FILE* out) const
{
    bool ok = saveNumbers(out, int{kNavChartLayer}, kFormatVersion) >= 0;
    ok = lowerLeft.save(out) && upperRight.save(out) && ok;
    ok = saveNumbers(out, static_cast<int>(charts.size())) >= 0 && ok;
    for (const NavChart& chart : charts) {
        ok = saveString(out, chart.name.c_str()) >= 0 && ok;
        ok = saveNumbers(out, static_cast<int>(chart.classes.size())) >= 0 && ok;
        for (const OGRClass& item : chart.classes)
            ok = writeClass(out, item) && ok;
    }
    return ok;
}

void NavChartDb::setFilled(int filled)
{
    // Any non-zero filled gives 0 and 0 gives 1, so the flag fits the classes' 16-bit field.
    outlined = !filled;
    for (NavChart& chart : charts) {
        chart.outlined = outlined;
        for (OGRClass& item : chart.classes)
            item.outlined = static_cast<std::int16_t>(outlined);
    }
}

// Neither the zoom nor the detail changes the result.
void NavChartDb::reproject(float, int)
{
    for (NavChart& chart : charts)
        for (OGRClass& cls : chart.classes)
            for (NavFeature& feature : cls.features) {
                // Emptied first, or a second call would append the points again. Three vertices
                // give six numbers; the altitude is dropped.
                feature.flat.clear();
                for (const WCoord& vertex : feature.vertices) {
                    WCoord flat;
                    WCoord::convertedTo(flat, vertex, WC_XYZ);
                    feature.flat.push_back(flat.x);
                    feature.flat.push_back(flat.y);
                }
            }
}
