/*
 * Turns coastlines of latitude/longitude points into the flat points a map draws, and loads, cuts,
 * shifts and saves them. Reading, cutting and shifting end in computeCorners, so the box follows
 * the points. None of the three projects: flat is empty after a read or a cut and out of date
 * after a shift, until reproject runs.
 */
#include "terrain/CoastDb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainRep.h"

int automaticLod(float zoom)
{
    const double z = zoom;
    // Zoom 0.5 gives 54.9 / 0.99, so 55; zoom 1 gives 40 / 2 = 20; from zoom 3 on the result is 1
    // or less and the clamp holds it at 1.
    const double lod = z < 1.0 ? std::trunc((100.0 - 0.1 - 90.0 * z) / 0.99) : std::trunc((60.0 - 1.0 - 19.0 * z) * 0.5);
    return static_cast<int>(std::clamp(lod, 1.0, 100.0));
}

void CoastDb::reproject(float zoom, int)
{
    if (autoLod)
        lod = automaticLod(zoom);
    // Since lod is a public field, it is clamped again here: a step of 0 would keep everyLodPoint
    // from ever ending.
    const std::size_t step = static_cast<std::size_t>(std::clamp(lod, 1, 100));
    for (CoastShape& shape : shapes) {
        shape.flat.clear();
        auto add = [&](const GeoPoint& point) {
            WCoord p(WC_LLA, point.lat, point.lon, 0.0);
            p.toFlat();
            shape.flat.push_back(p.x);
            shape.flat.push_back(p.y);
        };
        // Eight points at step 3 keep 0, 3 and 6, then 7, so a thinned line still ends where the
        // coast does.
        everyLodPoint(0, shape.points.size(), step, [&](std::size_t i) { add(shape.points[i]); });
    }
}

int CoastDb::save(const char* path, int) const
{
    const std::string target = isExtension(path, ".cst") ? std::string(path) : std::string(path) + ".cst";
    SaveFile out(target);
    if (out.open()) {
        FILE* f = out.file();
        bool ok = saveNumbers(f, kType, kFormatVersion) > 0 && saveNumbers(f, shapeCount()) > 0;
        for (const CoastShape& shape : shapes) {
            // The write stands before && ok, so one failure sticks while the loop runs on, and
            // commit is reached only when every number went out.
            ok = saveNumbers(f, static_cast<int>(shape.points.size())) > 0 && ok;
            for (const GeoPoint& p : shape.points)
                ok = saveNumbers(f, p.lat, p.lon) > 0 && ok;
        }
        if (ok && out.commit())
            return 1;
    }
    guiLogPrintf("%s\n", out.errorText().empty() ? ("Cannot write " + target).c_str() : out.errorText().c_str());
    return 0;
}

namespace {

// The smallest lines of a record: "0\n" for a shape, "0\t0\n" for a point.
constexpr long kShapeBytes = 2;
constexpr long kPointBytes = 4;

bool readShapes(FILE* in, std::vector<CoastShape>& shapes, std::string& reason)
{
    int count = 0;
    if (!loadCount(in, count, kShapeBytes)) {
        reason = streamPlace(in) + ": the shape count is missing or larger than the file";
        return false;
    }
    shapes.resize(count);
    for (CoastShape& shape : shapes) {
        int points = 0;
        // The count is checked before the resize, so a damaged one is refused here instead of
        // asking for a huge allocation.
        if (!loadCount(in, points, kPointBytes)) {
            reason = streamPlace(in) + ": a point count is missing or larger than the file";
            return false;
        }
        shape.points.resize(points);
        for (GeoPoint& p : shape.points)
            if (loadNumbers(in, p.lat, p.lon) != 2 || !allFinite(p.lat, p.lon)) {
                reason = streamPlace(in) + ": expected a latitude and a longitude";
                return false;
            }
    }
    if (!onlySpaceLeft(in)) {
        reason = streamPlace(in) + ": more follows the last shape";
        return false;
    }
    return true;
}

} // namespace

int CoastDb::read(const std::string& path, std::string& reason)
{
    FILE* in = std::fopen(path.c_str(), "r");
    if (!in) {
        reason = "cannot open the file";
        return 0;
    }
    CoastDb fresh;
    int version = 0;
    bool whole = readFileHeader(in, path.c_str(), kType, &version) && readShapes(in, fresh.shapes, reason);
    std::fclose(in);
    if (!whole)
        return 0;
    // Only the shapes are taken over: lod and autoLod keep their values, and a refused file leaves
    // everything as it was.
    shapes = std::move(fresh.shapes);
    computeCorners();
    return 1;
}

void CoastDb::optimize(const TerrainRep& terrain)
{
    WCoord low = terrain.getLowerLeft();
    WCoord high = terrain.getUpperRight();
    low.convert(WC_LLA);
    high.convert(WC_LLA);
    auto inside = [&](const GeoPoint& p) {
        return p.lat >= low.x && p.lat <= high.x && p.lon >= low.y && p.lon <= high.y;
    };
    std::vector<CoastShape> kept;
    for (const CoastShape& shape : shapes) {
        CoastShape run;
        for (const GeoPoint& p : shape.points) {
            if (inside(p)) {
                run.points.push_back(p);
                continue;
            }
            // Points in, in, out, in make one run of two points and one of a single point; the
            // outside point ends the run and is itself dropped.
            if (!run.points.empty())
                kept.push_back(std::move(run));
            run = CoastShape();
        }
        if (!run.points.empty())
            kept.push_back(std::move(run));
    }
    shapes = std::move(kept);
    computeCorners();
}

void CoastDb::pacificCentre()
{
    // Longitude -170 becomes 190 while 170 stays, so a coast across the 180 degree line gets
    // neighbouring values.
    for (CoastShape& shape : shapes)
        for (GeoPoint& p : shape.points)
            if (p.lon < 0.0)
                p.lon += 360.0;
    computeCorners();
}

void CoastDb::computeCorners()
{
    double lat0 = 0.0, lon0 = 0.0, lat1 = 0.0, lon1 = 0.0;
    bool any = false;
    for (const CoastShape& shape : shapes)
        for (const GeoPoint& p : shape.points) {
            // The first point sets all four bounds; starting from the zeros would stretch the box
            // of a coast at 40 to 50 degrees down to 0.
            lat0 = any ? std::min(lat0, p.lat) : p.lat;
            lon0 = any ? std::min(lon0, p.lon) : p.lon;
            lat1 = any ? std::max(lat1, p.lat) : p.lat;
            lon1 = any ? std::max(lon1, p.lon) : p.lon;
            any = true;
        }
    lowerLeft = WCoord(WC_LLA, lat0, lon0, 0.0);
    upperRight = WCoord(WC_LLA, lat1, lon1, 0.0);
}
