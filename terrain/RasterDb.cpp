/*
 * Keeps a list of picture tiles, loads and stores it as a set file, and derives the map's extent
 * and the tiles' screen boxes from their corners. Tiles come in through readSet or addImage, and
 * the methods here that add, drop or shift tiles end with updateBounds, because reproject and
 * moveTo rely on the stored map corners. Extents and shifts are worked out in flat metres, while a
 * corner keeps the kind it was given. Screen data exists only after reproject has run with a
 * terrain set, and fixLod builds on it.
 */
#include "terrain/RasterDb.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "database/FolderPath.h"
#include "database/SqlExchange.h"
#include "map/TextureLoaders.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainFiles.h"
#include "terrain/TerrainLayers.h"
#include "terrain/TerrainRep.h"

namespace fs = std::filesystem;

namespace {

// A unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// The flat metres of 180 degrees of longitude at the equator.
double flatMetresOf180()
{
    // A WC_LLA coordinate holds latitude in x and longitude in y, the reverse of flat x and y. The
    // result serves as a scale in move and, doubled, as the full circumference in pacificCentre.
    WCoord meridian(WC_LLA, 0.0, 180.0, 0.0);
    meridian.convert(WC_XYZ);
    return meridian.x;
}

double flatX(const WCoord& corner)
{
    WCoord flat = corner;
    flat.convert(WC_XYZ);
    return flat.x;
}

// The picture's path as a set file writes it: below the folder; "" when it lies outside.
std::string relativeTo(const std::string& folder, const std::string& file)
{
    std::error_code error;
    // The comparison works on the normalised text of both paths. It comes out empty when no
    // relative path exists, for instance between two Windows drives.
    const fs::path below = fs::absolute(file, error).lexically_normal().lexically_relative(
        fs::absolute(folder, error).lexically_normal());
    const std::string text = below.generic_string();
    return below.empty() || below.is_absolute() || !isInsideName(text.c_str()) || text == "." ? "" : text;
}

// The absolute folder of a file.
std::string folderOf(const std::string& path)
{
    std::error_code error;
    return fs::absolute(path, error).parent_path().string();
}

} // namespace

void RasterMap::setName(const std::string& text)
{
    name = text.substr(0, kMaxName);
    if (text.size() > kMaxName)
        guiLogPrintf("The tile name <%s> is cut to %zu characters\n", text.c_str(), kMaxName);
}

void RasterMap::move(WCoord offset)
{
    // One factor serves both axes. A shift by the whole circumference gives 360 degrees, so
    // longitude -170 becomes 190.
    const double degreesPerMetre = 180.0 / flatMetresOf180();
    for (WCoord* corner : {&lowerLeft, &upperLeft, &upperRight, &lowerRight}) {
        if (corner->kind == WC_LLA) {
            // In degrees, so that a tile moved past 180 degrees keeps its longitudes unwrapped.
            corner->x += offset.y * degreesPerMetre;
            corner->y += offset.x * degreesPerMetre;
            corner->z += offset.z;
            continue;
        }
        // The kind is noted before the conversion to metres, so that the corner can be turned back
        // afterwards.
        const int kind = corner->kind;
        corner->convert(WC_XYZ);
        corner->x += offset.x;
        corner->y += offset.y;
        corner->z += offset.z;
        corner->convert(kind);
    }
}

void RasterMap::setCorners(double x1, double y1, double x2, double y2)
{
    lowerLeft.x = upperLeft.x = x1;
    upperRight.x = lowerRight.x = x2;
    lowerLeft.y = lowerRight.y = y1;
    upperLeft.y = upperRight.y = y2;
}

LayerBox RasterMap::box() const
{
    LayerBox corners;
    for (const WCoord* corner : {&lowerLeft, &upperLeft, &upperRight, &lowerRight})
        corners.grow(*corner);
    return corners;
}

int RasterDb::readSet(const std::string& path)
{
    std::unique_ptr<FILE, FileCloser> in(std::fopen(path.c_str(), "r"));
    if (!in)
        return 0;
    int version = 0;
    int32_t count = 0;
    if (!readFileHeader(in.get(), path.c_str(), kRasterLayer, &version) || !loadCount(in.get(), "tiles", count))
        return 0;
    // Picture names in the set are relative to the set's own folder, not to the working directory.
    const std::string folder = folderOf(path);
    // Grown as tiles are read: each takes some bytes of the file.
    std::vector<RasterMap> fresh;
    for (int32_t i = 0; i < count; ++i) {
        RasterMap& tile = fresh.emplace_back();
        const std::string name = loadString(in.get());
        std::string picture;
        if (!loadPathToken(in.get(), picture))
            return readFailure(in.get(), "a tile: expected its name and picture file");
        tile.setName(name);
        tile.file = pathInside(folder.c_str(), picture.c_str());
        if (tile.file.empty())
            return readFailure(in.get(), "the picture file of a tile");
        // Both numbers must be read; a count of one is as much a failure as none.
        if (loadNumbers(in.get(), tile.hidden, tile.lodLevel) != 2)
            return readFailure(in.get(), "a tile's hidden flag and LOD level");
        // The corner order is part of the format and must match the one in writeTiles.
        for (WCoord* corner : {&tile.lowerLeft, &tile.upperLeft, &tile.upperRight, &tile.lowerRight})
            if (!corner->load(in.get()))
                return readFailure(in.get(), "the corners of a tile");
    }
    if (!readToEnd(in.get()))
        return 0;
    // The old tiles are untouched up to here, so every earlier return leaves the set as it was.
    tiles = std::move(fresh);
    updateBounds();
    return 1;
}

bool RasterDb::writeTiles(FILE* out, const std::string& folder) const
{
    bool ok = saveNumbers(out, int{kRasterLayer}, kFormatVersion) > 0;
    // The write stands left of "&& ok" so that it still runs after an earlier failure, while ok
    // stays false once it has become so.
    ok = saveNumbers(out, static_cast<int>(tiles.size())) > 0 && ok;
    for (const RasterMap& tile : tiles) {
        const std::string picture = relativeTo(folder, tile.file);
        if (picture.empty()) {
            guiLogPrintf("The picture <%s> lies outside the folder <%s>\n", tile.file.c_str(), folder.c_str());
            // The header and earlier tiles may already be written at this point; save then skips
            // the commit.
            return false;
        }
        ok = saveString(out, tile.name.c_str()) > 0 && ok;
        ok = saveString(out, picture.c_str()) > 0 && ok;
        ok = saveNumbers(out, tile.hidden, tile.lodLevel) > 0 && ok;
        for (const WCoord* corner : {&tile.lowerLeft, &tile.upperLeft, &tile.upperRight, &tile.lowerRight})
            ok = corner->save(out) && ok;
    }
    return ok;
}

int RasterDb::save(const char* path) const
{
    std::string target = rasterPath(path);
    if (target.empty()) {
        guiLogPrintf("Cannot save the raster map without a file name\n");
        return 0;
    }
    if (!isExtension(target.c_str(), ".map"))
        target += ".map";
    SaveFile out(target);
    // The order matters: commit is reached only after the file opened and every write succeeded.
    // The folder is taken from the final target, extension included, since readSet resolves the
    // pictures from there.
    const bool written = out.open() && writeTiles(out.file(), folderOf(target)) && out.commit();
    if (!written && !out.errorText().empty())
        guiLogPrintf("%s\n", out.errorText().c_str());
    if (!written)
        guiLogPrintf("Cannot save the raster map <%s>\n", target.c_str());
    return written ? 1 : 0;
}

RasterMap* RasterDb::addImage(const char* path, const WCoord& position)
{
    if (!path || !*path || isExtension(path, ".map"))
        return nullptr;
    RasterMap tile;
    tile.setName(baseName(path));
    // The names compared are already cut, so two pictures whose file names share their first 30
    // characters count as the same tile.
    if (std::any_of(tiles.begin(), tiles.end(), [&](const RasterMap& other) { return other.name == tile.name; }))
        return nullptr;
    const PictureSize size = measurePicture(path);
    if (size.width <= 0 || size.height <= 0) {
        guiLogPrintf("Cannot read the size of the picture <%s>\n", path);
        return nullptr;
    }
    tile.file = path;
    WCoord at = position;
    at.convert(WC_XYZ);
    // All four corners first take the position's altitude and flat kind, which setCorners leaves
    // alone. A 512 by 256 picture at (1000, 2000) then reaches to (1512, 2256).
    tile.lowerLeft = tile.upperLeft = tile.upperRight = tile.lowerRight = at;
    tile.setCorners(at.x, at.y, at.x + size.width, at.y + size.height);
    // Growing the vector may move the tiles, so pointers handed out earlier must not be used after
    // this.
    tiles.push_back(std::move(tile));
    updateBounds();
    return &tiles.back();
}

// Both arguments are ignored; the scale comes from the terrain's own transform. Without a terrain
// the earlier screen values stay.
void RasterDb::reproject(float, int)
{
    if (!terrain_)
        return;
    for (RasterMap& tile : tiles) {
        tile.screen = screenBoxOf(*terrain_, tile.box());
        tile.screenSize = tile.screen.size();
        tile.notDisplayed = tile.screenSize < kMinTilePixels;
    }
    LayerBox bounds;
    if (!tiles.empty()) {
        bounds.grow(lowerLeft);
        bounds.grow(upperRight);
    }
    screen = screenBoxOf(*terrain_, bounds);
}

void RasterDb::updateBounds()
{
    LayerBox bounds;
    for (const RasterMap& tile : tiles)
        bounds.grow(tile.box());
    lowerLeft = bounds.lowerLeft();
    upperRight = bounds.upperRight();
}

void RasterDb::moveTo(const WCoord& position)
{
    if (tiles.empty())
        return;
    // The tile list is public and may have changed since the corners were last worked out.
    updateBounds();
    WCoord at = position;
    at.convert(WC_XYZ);
    // With the map's corner at (100, 200) and a target of (1000, 500), every tile moves by (900,
    // 300). The zero z keeps altitudes.
    const WCoord offset(at.x - lowerLeft.x, at.y - lowerLeft.y, 0.0);
    for (RasterMap& tile : tiles)
        tile.move(offset);
    updateBounds();
}

int RasterDb::optimize()
{
    // Hidden tiles go even without a terrain; the overlap test needs one.
    const auto removed = std::erase_if(tiles, [this](const RasterMap& tile) {
        const LayerBox box = tile.box();
        return tile.hidden || (terrain_ && !terrain_->overlaps(box.lowerLeft(), box.upperRight()));
    });
    updateBounds();
    return static_cast<int>(removed);
}

void RasterDb::pacificCentre()
{
    const WCoord east(2.0 * flatMetresOf180(), 0.0, 0.0);
    // The count is fixed before the loop so that appended copies are not copied in turn. Originals
    // stay, so another call adds copies again.
    const size_t count = tiles.size();
    for (size_t i = 0; i < count; ++i) {
        if (!(flatX(tiles[i].lowerLeft) < 0.0 || flatX(tiles[i].upperRight) < 0.0))
            continue;
        // Copied by value, because push_back may move the tiles and leave a reference dangling.
        RasterMap copy = tiles[i];
        // Its own texture: a release of either leaves the other drawn.
        copy.texture = 0;
        copy.textureTried = false;
        copy.move(east);
        tiles.push_back(std::move(copy));
    }
    updateBounds();
}

void RasterDb::fixLod()
{
    reproject(terrain_ ? terrain_->getZoom() : 1.0f, 0);
    if (tiles.empty())
        return;
    int level = 0;
    float levelSize = tiles.front().screenSize;
    for (size_t i = 0; i < tiles.size(); ++i) {
        RasterMap& tile = tiles[i];
        // Only the tile's (x0, y0) screen corner is tested, edges included, and only against tiles
        // earlier in the list, so list order decides the result.
        const bool inside = std::any_of(tiles.begin(), tiles.begin() + static_cast<long>(i), [&](const RasterMap& earlier) {
            const ScreenBox& box = earlier.screen;
            return tile.screen.x0 >= box.x0 && tile.screen.x0 <= box.x1 && tile.screen.y0 >= box.y0
                   && tile.screen.y0 <= box.y1;
        });
        tile.lodLevel = 0;
        if (!inside)
            continue;
        // The level rises only when a tile is over 10 smaller than the one that set the current
        // level. Nested sizes 800, 500, 495 and 300 get levels 0, 1, 1 and 2. Tiles outside all
        // earlier ones get 0 and leave the running level as it is.
        if (tile.screenSize < levelSize - 10.0f) {
            ++level;
            levelSize = tile.screenSize;
        }
        tile.lodLevel = static_cast<std::int16_t>(level);
    }
}

RasterMap* RasterDb::selectedTile()
{
    // With several tiles selected the first in the list wins. The pointer is valid only until the
    // list changes.
    const auto found = std::find_if(tiles.begin(), tiles.end(), [](const RasterMap& tile) { return tile.selected != 0; });
    return found == tiles.end() ? nullptr : &*found;
}

void RasterDb::unselectAll()
{
    for (RasterMap& tile : tiles)
        tile.selected = 0;
}

std::string rasterPath(const char* path)
{
    const std::string name = path ? path : "";
    // An empty or null name stays empty instead of becoming a bare folder path, which lets save
    // detect it.
    return name.empty() ? name : layerFilePath(name, layerFolderOf(kRasterLayer).name);
}
