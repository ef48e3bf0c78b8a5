/*
 * Lists the raster layer's tiles as rows and applies marks and offsets to the tiles through them.
 * Each row carries its tile's index, address and name, and tileOf requires all three to match in
 * the layer that was listed. Marks reach the tiles immediately; offset moves the checked tiles and
 * then updates the layer once. current should come before work on an older list, since the actions
 * silently skip rows that no longer match.
 */
#include "editors/terrain/RasterEditor.h"

#include <algorithm>
#include <cmath>

#include "core/LeadingDecimal.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr const char* kFolder = "Map";
constexpr const char* kExtension = "map";

double offsetOf(const std::string& text)
{
    const double value = leadingReal(text.c_str());
    // Each axis is judged alone, so an infinite X becomes 0 while a valid Y still moves the tiles.
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

RasterRep* RasterEditor::layer()
{
    ScnRep* scenario = currentScenario;
    if (!scenario || scenario->type != ScnRep::kType || !scenario->terrain)
        return nullptr;
    return &scenario->terrain->raster;
}

std::string RasterEditor::saveFolder()
{
    std::string folder = layerFilePath("", kFolder);
    folder.pop_back();
    return folder;
}

bool RasterEditor::fill()
{
    const RasterRep* shown = layer();
    if (!shown)
        return false;
    rows.clear();
    listed_ = shown;
    for (std::size_t index = 0; index < shown->tiles.size(); ++index) {
        const RasterMap& tile = shown->tiles[index];
        rows.push_back({tile.name, index, &tile, tile.hidden == 0, tile.selected != 0});
    }
    return true;
}

RasterMap* RasterEditor::tileOf(const RasterRow& row) const
{
    RasterRep* shown = layer();
    if (!shown || shown != listed_ || row.index >= shown->tiles.size())
        return nullptr;
    RasterMap& tile = shown->tiles[row.index];
    return &tile == row.identity && tile.name == row.name ? &tile : nullptr;
}

bool RasterEditor::current()
{
    const RasterRep* shown = layer();
    // Comparing the sizes also catches tiles added after the listing, which no existing row would
    // reveal.
    if (shown && shown == listed_ && rows.size() == shown->tiles.size()
        && std::all_of(rows.begin(), rows.end(), [this](const RasterRow& row) { return tileOf(row) != nullptr; }))
        return true;
    if (!fill()) {
        rows.clear();
        listed_ = nullptr;
    }
    // False even after a successful refill: it tells the caller that the rows, and any references
    // to them, have been replaced.
    return false;
}

void RasterEditor::setMarks(Marks marks)
{
    for (RasterRow& row : rows) {
        // Invert reads the old mark in the same expression that overwrites it. The row's mark
        // changes even when its tile is gone.
        row.checked = marks == Marks::all || (marks == Marks::invert && !row.checked);
        if (RasterMap* tile = tileOf(row))
            tile->hidden = row.checked ? 0 : 1;
    }
}

bool RasterEditor::offset(const std::string& offsetX, const std::string& offsetY)
{
    const WCoord by(WC_XYZ, offsetOf(offsetX), offsetOf(offsetY), 0.0);
    RasterRep* shown = layer();
    // One axis is enough: "0" and "250" move the tiles by 250 in y.
    if ((by.x == 0.0 && by.y == 0.0) || !shown)
        return false;
    for (const RasterRow& row : rows)
        if (RasterMap* tile = row.checked ? tileOf(row) : nullptr)
            tile->move(by);
    shown->update();
    // True means the layer was updated, even if no row was checked and nothing moved.
    return true;
}

bool RasterEditor::saveNeedsName() const
{
    const RasterRep* shown = layer();
    return !shown || !isExtension(shown->file.c_str(), kExtension);
}

bool RasterEditor::save(const std::string& chosen)
{
    RasterRep* shown = layer();
    if (!shown)
        return false;
    const std::string name = chosen.empty() ? shown->file : chosen;
    // Without any name the save ends quietly; the error box is kept for a write that was tried and
    // failed.
    if (name.empty())
        return false;
    if (shown->RasterDb::save(name.c_str()))
        return true;
    // This path serves the message only; the save itself was given the plain name.
    std::string target = rasterPath(name.c_str());
    if (!isExtension(target.c_str(), kExtension))
        target += std::string(".") + kExtension;
    TErrorDlg::ShowError("Error", ("Cannot save Raster Map:\n" + target).c_str(), 1);
    return false;
}
