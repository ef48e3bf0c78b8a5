/*
 * Moves data between the dialog's fields and the raster layer of the editor's terrain. load()
 * fills the fields from the layer and store() writes the display flags back, while the remaining
 * commands act on the layer at once. A list line carries the index of its tile, so fillList() has
 * to run again after tiles are added or removed. showCoords() shows the selected tile's corners,
 * or the map's box when no tile is selected, and applyRasterCorners() takes them back the same
 * way. A layer read from a ".map" file is treated as a set: its list is capped and disabled, and
 * it is moved rather than resized.
 */
#include "editors/terrain/RasterTab.h"

#include <cmath>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"

namespace {

using F = RasterTabFields;

constexpr int kReprojectView = 1116;
constexpr int kRecentre = 1117;

// A number typed, 0 when it is not finite.
double orZero(double value)
{
    // Infinity and NaN become 0, so a corner built from typed text holds finite numbers only.
    return std::isfinite(value) ? value : 0.0;
}

WCoord flat(const WCoord& position)
{
    // convert() works in place, so a copy is converted and the caller's corner keeps its own kind.
    WCoord out = position;
    out.convert(WC_XYZ);
    return out;
}

} // namespace

RasterRep& RasterTab::layer() const
{
    // Taken from the editor at each call and not kept, so a change of terrain is followed. The
    // editor must have a terrain, as the pointer is not tested.
    return editor_.terrain()->raster;
}

bool RasterTab::mapSet() const
{
    // Only the extension of the layer's file name decides, not what the layer holds.
    return isExtension(layer().file.c_str(), "map");
}

void RasterTab::load()
{
    const RasterRep& shown = layer();
    fields.addEnabled = !mapSet();
    // Emptied before showCoords(), which writes the level of a selected tile here; clearing
    // afterwards would wipe it.
    fields.lod.clear();
    showCoords();
    fillList();
    fields.minPixels = std::to_string(shown.minPixels);
    fields.wireFrame = shown.wireFrame != 0;
    fields.selectable = shown.selectable != 0;
    fields.saveMemory = shown.saveMemory != 0;
    const TerrainRep& terrain = *editor_.terrain();
    fields.daylightEnabled = terrain.earth() != nullptr;
    // Without a globe the box shows unticked, whatever the terrain's flag says.
    fields.daylight = fields.daylightEnabled && terrain.daylight != 0;
}

void RasterTab::store()
{
    RasterRep& shown = layer();
    shown.wireFrame = fields.wireFrame;
    shown.selectable = fields.selectable;
    shown.saveMemory = fields.saveMemory;
    // A disabled box always reads unticked, so storing it would clear a flag the user could not
    // see. The terrain's flag is left as it is instead.
    if (fields.daylightEnabled)
        editor_.terrain()->daylight = fields.daylight;
}

void RasterTab::fillList()
{
    const RasterRep& shown = layer();
    fields.lines.clear();
    // Counts the layer's tiles, not the lines shown: a set of 30 tiles reads "30" above 22 lines
    // at most.
    fields.count = std::to_string(shown.tiles.size());
    const bool set = mapSet();
    fields.listEnabled = !set;
    for (std::size_t at = 0; at < shown.tiles.size(); ++at) {
        const RasterMap& tile = shown.tiles[at];
        // A hidden tile is left out at any level, but notDisplayed matters only above or below
        // level 0: a visible level 0 tile is always listed.
        if (fields.activeOnly && (tile.hidden || (tile.lodLevel != 0 && tile.notDisplayed)))
            continue;
        // Tested after the filter, so tiles left out do not use up the lines of a set.
        if (set && fields.lines.size() == kMapLines)
            break;
        fields.lines.push_back({tile.name, tile.hidden == 0, tile.selected != 0, at});
    }
}

void RasterTab::tickLines(const std::vector<bool>& ticks)
{
    RasterRep& shown = layer();
    // Stops at the shorter of the two lists, so lines without a tick keep their state.
    for (std::size_t line = 0; line < fields.lines.size() && line < ticks.size(); ++line) {
        fields.lines[line].ticked = ticks[line];
        // The flag is the reverse of the tick. An index past the end, from a list older than the
        // tiles, changes no tile.
        if (fields.lines[line].tile < shown.tiles.size())
            shown.tiles[fields.lines[line].tile].hidden = ticks[line] ? 0 : 1;
    }
}

void RasterTab::clickLine(int line)
{
    RasterRep& shown = layer();
    shown.unselectAll();
    for (F::Line& listed : fields.lines)
        listed.selected = false;
    // A line of -1 or past the end selects nothing, and showCoords() then falls back to the map's
    // box.
    if (line >= 0 && static_cast<std::size_t>(line) < fields.lines.size()
        && fields.lines[line].tile < shown.tiles.size()) {
        shown.tiles[fields.lines[line].tile].selected = 1;
        fields.lines[line].selected = true;
        fields.stretchEnabled = true;
    }
    showCoords();
}

void RasterTab::unselect()
{
    layer().unselectAll();
    for (F::Line& listed : fields.lines)
        listed.selected = false;
    fields.stretchEnabled = false;
    showCoords();
}

void RasterTab::showCoords()
{
    RasterRep& shown = layer();
    if (shown.tiles.empty()) {
        fields.corners = {};
        fields.width.clear();
        fields.height.clear();
        return;
    }
    std::array<WCoord, 4> corners;
    double width = 0.0;
    double height = 0.0;
    if (const RasterMap* tile = shown.selectedTile()) {
        // Same order as RasterTabFields::Corner, which lets the loop below write corner n to
        // fields 2n and 2n + 1.
        corners = {tile->lowerLeft, tile->upperLeft, tile->upperRight, tile->lowerRight};
        if (tile->lowerLeft.kind != WC_XYZ) {
            width = WCoord::distanceTo(tile->lowerLeft, tile->lowerRight);
            height = WCoord::distanceTo(tile->lowerLeft, tile->upperLeft);
        } else {
            // The length of the side itself, so a tilted tile measures right: from (0, 0) to (30,
            // 40) gives 50, not 30.
            width = std::hypot(tile->lowerRight.x - tile->lowerLeft.x, tile->lowerRight.y - tile->lowerLeft.y);
            height = std::hypot(tile->upperLeft.x - tile->lowerLeft.x, tile->upperLeft.y - tile->lowerLeft.y);
        }
        fields.lod = std::to_string(tile->lodLevel);
        fields.lodEnabled = true;
    } else {
        const WCoord& ll = shown.lowerLeft;
        const WCoord& ur = shown.upperRight;
        // The layer keeps two corners and the other two are derived: (0, 0) and (100, 50) give an
        // upper-left of (0, 50) and a lower-right of (100, 0).
        WCoord ul = ll;
        ul.y = ur.y;
        WCoord lr = ur;
        lr.y = ll.y;
        corners = {ll, ul, ur, lr};
        width = std::abs(ur.x - ll.x);
        height = std::abs(ur.y - ll.y);
        fields.lod.clear();
        fields.lodEnabled = false;
    }
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        std::string& x = fields.corners[2 * corner];
        std::string& y = fields.corners[2 * corner + 1];
        // Converted as a copy, so showing another coordinate system never alters the layer. After
        // WC_LLA, x holds the latitude and y the longitude.
        WCoord at = corners[corner];
        at.convert(fields.system == LayersEditor::kXY ? WC_XYZ : WC_LLA);
        if (fields.system == LayersEditor::kXY) {
            x = doubleToStr(at.x, 1);
            y = doubleToStr(at.y, 1);
        } else if (fields.system == LayersEditor::kLatLon) {
            x = latToText(at.x, 1);
            y = lonToText(at.y, 1);
        } else {
            x = doubleToStr(at.x, 4);
            y = doubleToStr(at.y, 5);
        }
    }
    fields.width = doubleToStr(static_cast<float>(width), 2);
    fields.height = doubleToStr(static_cast<float>(height), 2);
}

bool RasterTab::hasSelection() const
{
    return layer().selectedTile() != nullptr;
}

void RasterTab::updateBounds()
{
    layer().updateBounds();
}

void RasterTab::autofillCorners()
{
    if (!fields.autofill)
        return;
    std::array<std::string, 8>& c = fields.corners;
    c[2 * F::kUpperLeft] = c[2 * F::kLowerLeft];
    c[2 * F::kUpperLeft + 1] = c[2 * F::kUpperRight + 1];
    c[2 * F::kLowerRight] = c[2 * F::kUpperRight];
    c[2 * F::kLowerRight + 1] = c[2 * F::kLowerLeft + 1];
}

bool RasterTab::applyRasterCorners()
{
    std::array<bool, 4> filled{};
    std::array<WCoord, 4> at;
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const std::string& x = fields.corners[2 * corner];
        const std::string& y = fields.corners[2 * corner + 1];
        // Judged by the text and not by the number, so a typed "0" counts as filled. A corner with
        // just one of its two fields typed counts as not filled.
        filled[corner] = !x.empty() && !y.empty();
        if (fields.system == LayersEditor::kXY) {
            at[corner] = WCoord(WC_XYZ, orZero(leadingReal(x.c_str())), orZero(leadingReal(y.c_str())), 0.0);
        } else {
            at[corner] = WCoord(WC_LLA, orZero(parseLatLon(x.c_str())), orZero(parseLatLon(y.c_str())), 0.0);
            // Latitude and longitude are flattened at once, because the missing corners below are
            // built as WC_XYZ from the x and y of these.
            at[corner].toFlat();
        }
    }
    const bool all = filled[0] && filled[1] && filled[2] && filled[3];
    // A diagonal counts only when neither other corner is complete, so three filled corners are
    // refused.
    const bool lowerAndUpper = filled[F::kLowerLeft] && filled[F::kUpperRight] && !filled[F::kUpperLeft]
                               && !filled[F::kLowerRight];
    const bool upperAndLower = filled[F::kUpperLeft] && filled[F::kLowerRight] && !filled[F::kLowerLeft]
                               && !filled[F::kUpperRight];
    if (!all && !lowerAndUpper && !upperAndLower) {
        TWarningDlg::ShowWarning("", "Fill all fields or\nonly 2 opposite corners", 1);
        return false;
    }
    WCoord& ll = at[F::kLowerLeft];
    WCoord& ul = at[F::kUpperLeft];
    WCoord& ur = at[F::kUpperRight];
    WCoord& lr = at[F::kLowerRight];
    // A missing corner takes x from the one above or below it and y from the one beside it.
    // Upper-left (0, 50) with lower-right (100, 0) gives lower-left (0, 0) and upper-right (100,
    // 50). When all four are filled nothing is replaced.
    if (!filled[F::kLowerLeft])
        ll = WCoord(WC_XYZ, ul.x, lr.y, 0.0);
    if (!filled[F::kUpperRight])
        ur = WCoord(WC_XYZ, lr.x, ul.y, 0.0);
    if (!filled[F::kUpperLeft])
        ul = WCoord(WC_XYZ, ll.x, ur.y, 0.0);
    if (!filled[F::kLowerRight])
        lr = WCoord(WC_XYZ, ur.x, ll.y, 0.0);

    RasterRep& shown = layer();
    if (shown.tiles.empty())
        return true;
    if (RasterMap* tile = shown.selectedTile()) {
        // An answer other than 1 changes nothing yet still returns true, as false is kept for
        // fields that cannot be used.
        if (TQuestionDlg::AskQuestion("Question", "Redimension the tile", nullptr) != 1)
            return true;
        // A blank level leaves the tile's own level alone.
        if (!fields.lod.empty())
            tile->lodLevel = static_cast<std::int16_t>(leadingDecimal(fields.lod.c_str()));
        tile->lowerLeft = ll;
        tile->upperLeft = ul;
        tile->upperRight = ur;
        tile->lowerRight = lr;
    } else if (mapSet()) {
        // Only the lower-left corner is used for a set; its size stays whatever the other corners
        // say.
        if (TQuestionDlg::AskQuestion("Question", "Move Map to the Lower-Left Corner", nullptr) == 1)
            shown.moveTo(ll);
    } else if (TQuestionDlg::AskQuestion("Question", "Redimension the map", nullptr) == 1) {
        // The tiles follow the box, which the bounds are computed from again.
        const WCoord oldLow = flat(shown.lowerLeft);
        // The old box is copied before it is overwritten below, and in flat coordinates, the units
        // the tile corners are scaled in.
        const WCoord oldHigh = flat(shown.upperRight);
        // Maps a value linearly from the old span to the new one: 25 in 0 to 100 becomes 200 + 25
        // * 200 / 100 = 250 in 200 to 400. An old span of zero would divide by zero, so the value
        // is only shifted.
        auto scaled = [](double value, double from, double fromEnd, double to, double toEnd) {
            return fromEnd == from ? value - from + to : to + (value - from) * (toEnd - to) / (fromEnd - from);
        };
        for (RasterMap& tile : shown.tiles)
            for (WCoord* corner : {&tile.lowerLeft, &tile.upperLeft, &tile.upperRight, &tile.lowerRight}) {
                // The corner is scaled in flat coordinates, then returned to the kind it was
                // stored in.
                const int kind = corner->kind;
                corner->convert(WC_XYZ);
                corner->x = scaled(corner->x, oldLow.x, oldHigh.x, ll.x, ur.x);
                corner->y = scaled(corner->y, oldLow.y, oldHigh.y, ll.y, ur.y);
                corner->convert(kind);
            }
        shown.lowerLeft = ll;
        shown.upperRight = ur;
    }
    return true;
}

void RasterTab::clear()
{
    layer().close();
    fields.lines.clear();
    fields.count = "--";
    // Comes after close(), so the corner fields reflect the layer as it was left.
    showCoords();
}

void RasterTab::setMinPixels(const std::string& text)
{
    // The field keeps the text as typed, while the layer takes its leading number.
    fields.minPixels = text;
    layer().minPixels = leadingDecimal(text.c_str());
}

void RasterTab::addImage(const std::string& path)
{
    // Only the adding is skipped for a ".map" path; the setScenario() call below runs either way.
    if (!isExtension(path.c_str(), "map"))
        layer().addImage(path.c_str(), editor_.terrain()->getLowerLeft());
    editor_.terrain()->setScenario(nullptr);
}

void RasterTab::resizeTerrain()
{
    TerrainRep& terrain = *editor_.terrain();
    const WCoord& ll = layer().lowerLeft;
    const WCoord& ur = layer().upperRight;
    const double dx = std::abs(ur.x - ll.x);
    const double dy = std::abs(ur.y - ll.y);
    // The centre lies half the box from the lower-left corner: a box from (100, 200) to (500, 800)
    // gives (300, 500) and a size of 400 by 600.
    terrain.setCentre(WCoord(WC_XYZ, ll.x + dx / 2, ll.y + dy / 2, 0.0));
    terrain.setSize(static_cast<float>(dx), static_cast<float>(dy));
    terrain.draw(kReprojectView);
}

bool RasterTab::stretchOnTerrain()
{
    RasterRep& shown = layer();
    RasterMap* tile = shown.selectedTile();
    // The selection may have gone since the button was enabled, so the button is turned off here.
    if (!tile) {
        fields.stretchEnabled = false;
        return false;
    }
    float lowerLeft[2];
    float upperRight[2];
    editor_.terrain()->getCorners2D(lowerLeft, upperRight);
    tile->setCorners(lowerLeft[0], lowerLeft[1], upperRight[0], upperRight[1]);
    // The bounds follow the tile's new corners before the layer is projected again.
    shown.updateBounds();
    shown.reproject(editor_.terrain()->getZoom(), kReprojectView);
    return true;
}

bool RasterTab::optimize()
{
    return layer().optimize() > 0;
}

void RasterTab::pacificCentre()
{
    if (TQuestionDlg::AskQuestion("Action", "Make Map Pacific Centered", nullptr) != 1)
        return;
    layer().pacificCentre();
    TInformDlg::ShowInform("Done", "Pacific Center Set\nSave the Map file!", 1);
    // Reached only on agreement; a refusal leaves the save button as it was.
    fields.saveEnabled = true;
}

void RasterTab::fixLod()
{
    // The view is brought to zoom 1, scale 1 and no scroll before the levels are computed, so they
    // do not depend on where the user was looking. The earlier view is not restored.
    TerrainRep& terrain = *editor_.terrain();
    terrain.setScrollX(0.0f);
    terrain.setScrollY(0.0f);
    terrain.scale = 1.0f;
    terrain.setZoom(1.0f);
    if (terrain.scenario)
        terrain.scenario->reproject(kRecentre);
    // Zeroed after the scenario's reprojection, so nothing it leaves in these values reaches
    // fixLod().
    terrain.scrollX = terrain.scrollY = terrain.shiftX = terrain.shiftY = 0.0f;
    if (MainApp)
        MainApp->followMapSize();
    layer().fixLod();
    TInformDlg::ShowInform("Done", "All LOD recomputed.\nSave the Map!", 1);
    fields.saveEnabled = true;
}
