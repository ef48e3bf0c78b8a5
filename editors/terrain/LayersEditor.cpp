/*
 * Drives the layer pages of the terrain dialog by looking each page up in kPageInfo and passing
 * work to the matching layer of the terrain. Two switch helpers, withItems and withBox, hide the
 * layers' differing types, so listing, ticking and corner lookups share one body. The state kept
 * here is the terrain pointer, one chosen row per page and the plugged tabs; the data itself lives
 * in the layers and changes at once. Set a terrain before using the box, level of detail, save and
 * store methods, because they dereference it unchecked.
 */
#include "editors/terrain/LayersEditor.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <type_traits>

#include "core/Files.h"
#include "core/Format.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainRep.h"

namespace {

using E = LayersEditor;

// The one view code that goes to the terrain's draw and to the elevation, OpenFlight and coastline
// reproject calls.
constexpr int kReprojectView = 1116;

// The order is question, saved, failure, extension. The failure text ends in a line break because
// save appends the target path to it, and the extension has no dot because save puts one in front.
constexpr E::SaveTexts kRasterSave{"Overwrite existing Raster Map", "Raster Map saved!", "Cannot save Raster Map:\n", "map"};
constexpr E::SaveTexts kElevSave{"Overwrite existing Elevation", "Elevation Database saved!",
                                 "Cannot save Elevation Database:\n", "elev"};
constexpr E::SaveTexts kCoastSave{"Overwrite existing database", "Coast Database saved!", "Cannot save database:\n", "cst"};
constexpr E::SaveTexts kArcInfoSave{"Overwrite existing database", "Arc/Info Database saved!", "Cannot save database:\n",
                                    "geo"};
constexpr E::SaveTexts kSvgSave{"Overwrite existing database", "SvgMap Database saved!", "Cannot save database:\n", "vgm"};

// Runs act on the page's list of items (tiles, maps, frames, records, layers or sets); false for
// a page without a list.
template <class Act>
bool withItems(TerrainRep& terrain, int page, Act act)
{
    // The lists hold different item types, so act must be a generic lambda. NavChart, coastline
    // and web map fall to false, and holdsItems relies on that to go on to its own checks.
    switch (page) {
    case E::kRaster: act(terrain.raster.tiles); return true;
    case E::kElevation: act(terrain.elevation.maps); return true;
    case E::kWireFrame: act(terrain.wireFrame.frames); return true;
    case E::kOpenFlight: act(terrain.openFlight.records); return true;
    case E::kArcInfo: act(terrain.arcInfo.layers); return true;
    case E::kSvg: act(terrain.svgMap.sets); return true;
    default: return false;
    }
}

// Runs act on the page's layer box; false for the web map.
template <class Act>
bool withBox(TerrainRep& terrain, int page, Act act)
{
    // The corners are passed by reference, lower-left first. On false act has not run, so the
    // variables a caller meant to fill keep their earlier values.
    switch (page) {
    case E::kRaster: act(terrain.raster.lowerLeft, terrain.raster.upperRight); return true;
    case E::kElevation: act(terrain.elevation.lowerLeft, terrain.elevation.upperRight); return true;
    case E::kWireFrame: act(terrain.wireFrame.lowerLeft, terrain.wireFrame.upperRight); return true;
    case E::kOpenFlight: act(terrain.openFlight.lowerLeft, terrain.openFlight.upperRight); return true;
    case E::kArcInfo: act(terrain.arcInfo.lowerLeft, terrain.arcInfo.upperRight); return true;
    case E::kNavChart: act(terrain.navChart.lowerLeft, terrain.navChart.upperRight); return true;
    case E::kCoast: act(terrain.coastline.lowerLeft, terrain.coastline.upperRight); return true;
    case E::kSvg: act(terrain.svgMap.lowerLeft, terrain.svgMap.upperRight); return true;
    default: return false;
    }
}

// Wraps the converter that writes to an output argument, so a conversion can stand inside an
// expression; the given position is left as it is.
WCoord convertedTo(const WCoord& position, int kind)
{
    WCoord out;
    WCoord::convertedTo(out, position, kind);
    return out;
}

} // namespace

// page's kind, help, folder, filter, choice, LL decimals, forced DMS, fit, save
const LayersEditor::PageInfo LayersEditor::kPageInfo[kPages] = {
    {kRasterLayer, 5882, "Map", "Map File (*.map);;Bitmap/Raster (*.bmp *.jpg *.gif *.tga *.png *.jpeg)",
     kNoChoice, 4, 5, true, -1, &kRasterSave},
    {kElevationLayer, 5883, "Elev",
     "Elevation (*.elev);;DTED (*.e00,*.dt0-4) (*.e00 *.dt0 *.dt1 *.dt2 *.dt3 *.dt4);;DEM (*.dem);;HGT (*.hgt);;"
     "ASCII Grid (*.asc)", kLastTicked, 5, 5, false, WC_LLA, &kElevSave},
    {kWireFrameLayer, 5884, "WFrame", "WireFrame Files (*.wrf)", kSelectedLine, 3, 3, false, WC_XYZ, nullptr},
    {kOpenFltLayer, 5885, "OpenFlt", "Polygon Files (*.opf);;OpenFlight (*.flt)", kSelectedLine, 5, 5, false,
     WC_XYZ, nullptr},
    {kArcInfoLayer, 5886, "ArcInfo", "Geometry Files (*.geo);;Shapefile (*.shp)", kLastTicked, 5, 5, false, kAsStored,
     &kArcInfoSave},
    {kNavChartLayer, 5887, "NavChart", "Navigation Database (*.nav)", kNoChoice, 5, 5, false, WC_LLA, nullptr},
    {kCoastLayer, 5888, "Coast", "Coastline (*.cst);;All (*.*)", kNoChoice, 5, 5, false, WC_LLA, &kCoastSave},
    {kWebMapLayer, 9743, nullptr, nullptr, kNoChoice, 5, 5, false, -1, nullptr},
    {kSvgMapLayer, 9770, "SvgMaps", "VectorMaps (*.vgm);;SVG files (*.svg);;All (*.*)", kSelectedLine, 5, 5, false,
     WC_XYZ, &kSvgSave},
};

// A box index is not a page number, since the web map has no box: box 7 is kSvg, which is page 8.
// Go through this table to get from one to the other.
const std::array<LayersEditor::Page, 8> LayersEditor::kHidePages = {
    kRaster, kElevation, kWireFrame, kOpenFlight, kArcInfo, kNavChart, kCoast, kSvg};

int LayersEditor::pageOfKind(int kind)
{
    for (int page = 0; page < kPages; ++page)
        if (kPageInfo[page].kind == kind)
            return page;
    return -1;
}

// The bar runs against the level: LOD 1 sits at position 100 and LOD 100 at position 1. A level
// outside the range is clamped first, so 0 also gives 100.
int LayersEditor::positionOfLod(int lod)
{
    return 101 - std::clamp(lod, 1, 100);
}

// Here the clamp comes after the subtraction, so a bar at 0 gives 101 and then 100, and a bar at
// 150 gives -49 and then 1.
int LayersEditor::lodOfPosition(int position)
{
    return std::clamp(101 - position, 1, 100);
}

// The chosen rows are indexes into the previous terrain's lists, so they must not outlive it.
void LayersEditor::setTerrain(TerrainRep* terrain)
{
    terrain_ = terrain;
    chosen_.fill(-1);
}

// Null without a terrain. The page indexes kPageInfo unchecked and must lie within 0 and kPages -
// 1, so a -1 from pageOfKind has to be caught by the caller.
TerrainLayer* LayersEditor::layer(int page) const
{
    return terrain_ ? terrain_->layer(kPageInfo[page].kind) : nullptr;
}

bool LayersEditor::holdsItems(int page) const
{
    if (!terrain_)
        return false;
    bool holds = false;
    // The return value tells whether the page has a list at all, while holds tells whether that
    // list has anything in it; an empty list therefore ends here with false.
    if (withItems(*terrain_, page, [&](const auto& items) { holds = !items.empty(); }))
        return holds;
    if (page == kNavChart)
        return !terrain_->navChart.charts.empty();
    if (page == kCoast)
        return !terrain_->coastline.shapes.empty();
    // Reached by the web map, which has neither a list nor shapes or charts, so its file text and
    // corner texts stay empty.
    return false;
}

// holdsItems is false without a terrain, so the layer is dereferenced only when a terrain is set.
std::string LayersEditor::fileText(int page) const
{
    return holdsItems(page) ? layer(page)->file : std::string();
}

// Rows may have moved since the last call, so the old choice is dropped before the list is built.
// Row numbers are the items' indexes, which tickLines and shownBox count on.
std::vector<LayersEditor::Line> LayersEditor::lines(int page)
{
    chosen_[page] = -1;
    std::vector<Line> shown;
    if (terrain_)
        withItems(*terrain_, page, [&](const auto& items) {
            for (const auto& item : items)
                shown.push_back({item.name, item.hidden == 0});
        });
    return shown;
}

void LayersEditor::tickLines(int page, const std::vector<bool>& ticks)
{
    if (!terrain_)
        return;
    withItems(*terrain_, page, [&](auto& items) {
        // Stops at the shorter of the two, so items without a matching tick keep their flag and
        // surplus ticks are ignored. A tick means shown, hence the reversed value.
        for (size_t row = 0; row < items.size() && row < ticks.size(); ++row)
            items[row].hidden = ticks[row] ? 0 : 1;
    });
}

void LayersEditor::clickLine(int page, int row, const std::vector<bool>& ticks)
{
    // A page with kNoChoice matches neither branch and keeps -1, so its corner fields go on
    // showing the layer's box.
    if (kPageInfo[page].choice == kSelectedLine) {
        chosen_[page] = row;
    } else if (kPageInfo[page].choice == kLastTicked) {
        const auto last = std::find(ticks.rbegin(), ticks.rend(), true);
        // Turns a reverse iterator into a row. With ticks on rows 0 and 2 of four, last stands on
        // row 2, rend - last is 3, and 3 - 1 gives 2.
        chosen_[page] = last == ticks.rend() ? -1 : static_cast<int>(ticks.rend() - last) - 1;
    }
}

void LayersEditor::shownBox(int page, WCoord& lowerLeft, WCoord& upperRight) const
{
    // The layer's box is written first as the fallback; a valid chosen item then overwrites both
    // corners below.
    withBox(*terrain_, page, [&](const WCoord& ll, const WCoord& ur) {
        lowerLeft = ll;
        upperRight = ur;
    });
    const int item = chosen_[page];
    withItems(*terrain_, page, [&](const auto& items) {
        // Covers no choice (-1) as well as a row left over from a longer list; both keep the
        // layer's box. The sign test must come before the cast, which would turn -1 into a huge
        // index.
        if (item < 0 || static_cast<size_t>(item) >= items.size())
            return;
        // An elevation map keeps its corners behind its setters.
        if constexpr (std::is_same_v<std::decay_t<decltype(items[item])>, DtedMap>) {
            lowerLeft = items[item].lowerLeft();
            upperRight = items[item].upperRight();
        } else {
            lowerLeft = items[item].lowerLeft;
            upperRight = items[item].upperRight;
        }
    });
}

std::array<std::string, 4> LayersEditor::cornerTexts(int page, int system) const
{
    if (!holdsItems(page))
        return {};
    // Both corners are set by shownBox, because the web map, the one page without a box, has
    // already returned above.
    WCoord lowerLeft;
    WCoord upperRight;
    shownBox(page, lowerLeft, upperRight);
    const PageInfo& info = kPageInfo[page];
    std::array<std::string, 4> texts;
    const WCoord* corners[2] = {&lowerLeft, &upperRight};
    for (int corner = 0; corner < 2; ++corner) {
        // Both latitude and longitude systems need geodetic corners, in which x is the latitude
        // and y the longitude; they differ only in how the numbers are written.
        const WCoord at = convertedTo(*corners[corner], system == kXY ? WC_XYZ : WC_LLA);
        // Lower-left fills texts 0 and 1, upper-right fills 2 and 3.
        std::string& x = texts[2 * corner];
        std::string& y = texts[2 * corner + 1];
        if (system == kXY) {
            x = doubleToStr(at.x, 1);
            y = doubleToStr(at.y, 1);
        } else if (system == kLatLon) {
            x = latToText(at.x, info.forceDms);
            y = lonToText(at.y, info.forceDms);
        } else {
            x = doubleToStr(at.x, info.latDecimals);
            y = doubleToStr(at.y, info.lonDecimals);
        }
    }
    return texts;
}

// Works without a terrain too: the file is then empty and layerFilePath goes by the page's folder
// alone.
std::string LayersEditor::browseFolder(int page) const
{
    const TerrainLayer* shown = layer(page);
    const std::string file = shown ? shown->file : std::string();
    const char* otherSpelling = layerFolderOf(kPageInfo[page].kind).otherSpelling;
    return std::filesystem::path(layerFilePath(file, kPageInfo[page].folder, otherSpelling)).parent_path().string();
}

bool LayersEditor::openFile(int page, const std::string& path)
{
    TerrainLayer* opened = layer(page);
    const PageInfo& info = kPageInfo[page];
    // The SVG page's filter also offers other files, but only a ".vgm" is opened here; the others
    // return false before the layer is touched.
    if (!opened || (page == kSvg && !isExtension(path.c_str(), "vgm")))
        return false;
    if (!opened->open(path.c_str()))
        return false;
    // The box is read after the open, since it has to be that of the file just read.
    WCoord lowerLeft;
    WCoord upperRight;
    withBox(*terrain_, page, [&](const WCoord& ll, const WCoord& ur) {
        lowerLeft = ll;
        upperRight = ur;
    });
    // Raster and web map carry -1 and match neither branch, so opening them leaves the terrain's
    // area alone. Both special values are negative, which keeps them apart from the kinds accepted
    // by the second test.
    if (info.fitKind == kAsStored)
        terrain_->setArea(lowerLeft, upperRight);
    else if (info.fitKind >= 0)
        terrain_->setArea(convertedTo(lowerLeft, info.fitKind), convertedTo(upperRight, info.fitKind));
    return true;
}

void LayersEditor::clear(int page)
{
    if (TerrainLayer* cleared = layer(page))
        cleared->close();
    // Nothing of the old data stays on the map.
    if (page == kElevation)
        terrain_->elevation.redrawPlots();
    // The closed layer's rows are gone, so a remembered row would point at nothing or at an item
    // of the next file.
    chosen_[page] = -1;
}

void LayersEditor::boundTerrain(int page)
{
    WCoord lowerLeft;
    WCoord upperRight;
    withBox(*terrain_, page, [&](const WCoord& ll, const WCoord& ur) {
        lowerLeft = ll;
        upperRight = ur;
    });
    // Taken from the corners as the layer stores them, before any conversion; corners at 120 and
    // 80 give 80.
    const double lowest = std::min(lowerLeft.z, upperRight.z);
    const float zoom = terrain_->getZoom();
    switch (page) {
    case kOpenFlight: {
        const WCoord low = convertedTo(lowerLeft, WC_XYZ);
        const WCoord high = convertedTo(upperRight, WC_XYZ);
        // Centre and size are worked out in flat coordinates: x from -100 to 300 gives a centre of
        // 100 and a width of 400. The absolute value below keeps the size positive when the
        // corners are swapped.
        terrain_->setCentre(WCoord(WC_XYZ, (low.x + high.x) / 2, (low.y + high.y) / 2, lowest));
        terrain_->setSize(static_cast<float>(std::abs(high.x - low.x)), static_cast<float>(std::abs(high.y - low.y)));
        return;
    }
    case kCoast: {
        const WCoord low = convertedTo(lowerLeft, WC_LLA);
        const WCoord high = convertedTo(upperRight, WC_LLA);
        // Under a projection the halfway point comes from WCoord::between; without one the plain
        // mean of the degrees serves, so latitudes 40 and 50 give 45.
        const WCoord middle = terrain_->projection != 0
                                  ? WCoord::between(low, high, 0.5f)
                                  : WCoord(WC_LLA, (low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
        // The size needs flat corners, while the middle above was found in geodetic ones, so both
        // forms are kept.
        const WCoord flatLow = convertedTo(low, WC_XYZ);
        const WCoord flatHigh = convertedTo(high, WC_XYZ);
        terrain_->setCentre(convertedTo(middle, WC_XYZ));
        terrain_->setSize(static_cast<float>(std::abs(flatHigh.x - flatLow.x)),
                          static_cast<float>(std::abs(flatHigh.y - flatLow.y)));
        // Centre and size must be in place before the draw and the coastline's reprojection, as
        // both work on the new area.
        terrain_->draw(kReprojectView);
        terrain_->coastline.reproject(zoom, kReprojectView);
        return;
    }
    case kArcInfo: {
        auto onEarth = [](const WCoord& at) { return std::abs(at.x) <= 90.0 && std::abs(at.y) <= 180.0; };
        // The numbers alone decide, whatever kind the corners carried: (45, 9) and (46, 10) become
        // geodetic, while a corner at (5000, 2000) makes both flat. The kind is only relabelled;
        // no value is converted.
        lowerLeft.kind = upperRight.kind = onEarth(lowerLeft) && onEarth(upperRight) ? WC_LLA : WC_XYZ;
        terrain_->setArea(lowerLeft, upperRight);
        terrain_->arcInfo.reproject(terrain_->metresPerPixel());
        return;
    }
    default: {
        const int kind = page == kWireFrame ? WC_XYZ : WC_LLA;
        terrain_->setArea(convertedTo(lowerLeft, kind), convertedTo(upperRight, kind));
        // Must follow setArea, which places the centre. NavChart keeps the altitude that call
        // leaves.
        if (page != kNavChart)
            terrain_->centre.z = lowest;
        if (page == kElevation)
            terrain_->elevation.reproject(zoom, kReprojectView);
    }
    }
}

// A page other than OpenFlight and Arc/Info reads the coastline's level, so call this and the next
// three methods only for the three pages with a bar.
int LayersEditor::lod(int page) const
{
    switch (page) {
    case kOpenFlight: return terrain_->openFlight.lod;
    case kArcInfo: return terrain_->arcInfo.lod;
    default: return terrain_->coastline.lod;
    }
}

bool LayersEditor::autoLod(int page) const
{
    switch (page) {
    case kOpenFlight: return terrain_->openFlight.autoLod != 0;
    case kArcInfo: return terrain_->arcInfo.autoLod != 0;
    default: return terrain_->coastline.autoLod != 0;
    }
}

void LayersEditor::moveLod(int page, int position)
{
    // The bar gives a position, not a level: moving it to 91 sets LOD 10. Automatic goes off in
    // each branch so the flag agrees with a level picked by hand.
    const int level = lodOfPosition(position);
    switch (page) {
    case kOpenFlight:
        terrain_->openFlight.setLod(level);
        terrain_->openFlight.autoLod = 0;
        break;
    case kArcInfo:
        terrain_->arcInfo.setLod(level);
        terrain_->arcInfo.autoLod = 0;
        break;
    default:
        terrain_->coastline.lod = level;
        terrain_->coastline.autoLod = 0;
    }
}

void LayersEditor::setAutoLod(int page, bool on)
{
    // Arc/Info does not use this zoom: its reproject takes metres per pixel instead.
    const float zoom = terrain_->getZoom();
    switch (page) {
    case kOpenFlight:
        terrain_->openFlight.autoLod = on;
        terrain_->openFlight.reproject(zoom, kReprojectView);
        break;
    case kArcInfo:
        terrain_->arcInfo.autoLod = on;
        terrain_->arcInfo.reproject(terrain_->metresPerPixel());
        break;
    default:
        terrain_->coastline.autoLod = on;
        // Reset before the reprojection below, so the coastline is redone at level 1 rather than
        // at the last automatic level.
        if (!on)
            terrain_->coastline.lod = 1;
        terrain_->coastline.reproject(zoom, kReprojectView);
    }
}

void LayersEditor::save(int page, const std::string& fieldText)
{
    // Only raster, elevation, coastline, Arc/Info and SVG pages have save texts; for another page
    // the pointer is null and must not get here.
    const SaveTexts& texts = *kPageInfo[page].save;
    if (fieldText.empty()) {
        TErrorDlg::ShowError("Error", texts.failure, 1);
        return;
    }
    // A bare name lies in the page's folder, as the layer reads it.
    const char* otherSpelling = layerFolderOf(kPageInfo[page].kind).otherSpelling;
    std::string target = layerFilePath(fieldText, kPageInfo[page].folder, otherSpelling);
    // The extension is added, not exchanged: on the elevation page "alps" becomes "alps.elev" and
    // "alps.txt" becomes "alps.txt.elev". It comes before the existence check so that the question
    // concerns the file really written.
    if (!isExtension(target.c_str(), texts.extension))
        target += std::string(".") + texts.extension;
    if (fileExists(target.c_str()) && TQuestionDlg::AskQuestion("Warning", texts.question, "") != 1)
        return;
    int written = 0;
    // The qualified names call the database class's own save directly, bypassing a save of the
    // same name in the derived layer class.
    switch (page) {
    case kRaster: written = terrain_->raster.RasterDb::save(target.c_str()); break;
    case kElevation: written = terrain_->elevation.DtedDb::save(target.c_str()); break;
    case kCoast: written = terrain_->coastline.CoastDb::save(target.c_str(), 0); break;
    case kArcInfo: written = terrain_->arcInfo.ArcInfDb::save(target.c_str()); break;
    default: written = terrain_->svgMap.SvgMapDb::save(target.c_str());
    }
    if (written) {
        // Opened on the layer itself and not through openFile, so a save does not refit the
        // terrain's area.
        layer(page)->open(target.c_str());
        TInformDlg::ShowInform("Done", texts.saved, 1);
    } else {
        TErrorDlg::ShowError("Error", (std::string(texts.failure) + target).c_str(), 1);
    }
}

void LayersEditor::keepSvgSets(const std::string& fallbackName)
{
    const SvgMapRep& map = terrain_->svgMap;
    // Asks only when there are both unsaved sets and something to write. An answer other than 1
    // leaves the sets in memory, still unsaved.
    if (!map.unsavedSets || map.sets.empty() ||
        TQuestionDlg::AskQuestion("Question", "The vector map holds sets no file holds.\nSave the vector map", "") != 1)
        return;
    // save may put a second question when the target already exists.
    save(kSvg, map.file.empty() ? fallbackName : map.file);
}

std::array<bool, 8> LayersEditor::hiddenFlags() const
{
    std::array<bool, 8> hidden{};
    for (size_t box = 0; box < kHidePages.size(); ++box)
        hidden[box] = layer(kHidePages[box])->hidden != 0;
    return hidden;
}

// The order matters for the flags: they overwrite what the raster tab may have set, while the tabs
// stored after them can still change theirs. Pages without a plugged tab are skipped.
void LayersEditor::store(const std::array<bool, 8>& hidden) const
{
    auto storeTab = [this](Page page) {
        if (tabs_[page])
            tabs_[page]->store();
    };
    storeTab(kRaster);
    storeTab(kWebMap);
    for (size_t box = 0; box < kHidePages.size(); ++box)
        layer(kHidePages[box])->hidden = hidden[box];
    for (Page page : {kWireFrame, kElevation, kCoast, kArcInfo, kNavChart, kOpenFlight, kSvg})
        storeTab(page);
    // Comes last, when the tabs and flags have reached the layers; then the database is marked as
    // changed.
    terrain_->setScenario(nullptr);
    ::database().modified = 1;
}
