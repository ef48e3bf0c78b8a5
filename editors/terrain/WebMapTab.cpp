/*
 * Moves the web map page's values between its fields and the terrain's layer, and runs the tile
 * cache commands. load copies the layer into the fields, and store writes them back with the
 * service key kept apart from the layer. Hills acts at once, while the level only serves
 * forceCreate and is never stored in the layer.
 */
#include "editors/terrain/WebMapTab.h"

#include <string>

#include "core/LeadingDecimal.h"
#include "core/Ui.h"
#include "terrain/TerrainRep.h"

namespace {

// The key shown: the kept one, "" for none.
std::string shownKey()
{
    // The placeholder means that no key is kept. Showing it as empty also lets store compare like
    // with like, so an untouched blank field writes nothing.
    const std::string kept = WebMapSrv::getToken();
    return kept == WebMapSrv::kTokenPlaceholder ? std::string() : kept;
}

} // namespace

void WebMapTab::load()
{
    const WebMapRep& layer = editor_.terrain()->webMap;
    fields.server = layer.server;
    fields.style = layer.style;
    fields.hills = layer.hills != 0;
    fields.wireframe = layer.wireframe != 0;
    fields.saveMemory = layer.saveMemory != 0;
    fields.key = shownKey();
    fields.divideAt = std::to_string(layer.maxDiagonal);
    fields.levelBar = layer.level;
    fields.levelText = std::to_string(layer.level);
    fields.enabled = layer.enabled != 0;
}

void WebMapTab::store()
{
    WebMapRep& layer = editor_.terrain()->webMap;
    layer.hills = fields.hills ? 1 : 0;
    layer.wireframe = fields.wireframe ? 1 : 0;
    layer.saveMemory = fields.saveMemory ? 1 : 0;
    // The key goes to the user's private file only, and only when it changed.
    if (fields.key != shownKey() && !WebMapSrv::setToken(fields.key.c_str()))
        TErrorDlg::ShowError("Error", "Cannot keep the Bing Key", 1);
    storeDivideAt(layer);
    // A layer switched off already keeps its stored corners.
    if (fields.enabled)
        layer.open();
    else if (layer.enabled)
        layer.close();
    layer.setServer(fields.server);
    layer.setStyle(fields.style);
}

void WebMapTab::storeDivideAt(WebMapRep& layer) const
{
    // On refusal the layer keeps its old value, while the field still shows the typed text.
    const int pixels = leadingDecimal(fields.divideAt.c_str());
    if (pixels > 0)
        layer.maxDiagonal = pixels;
    else
        TErrorDlg::ShowError("Error", "\"Divide At\" must be a whole number of pixels above 0", 1);
}

void WebMapTab::setHills(bool on)
{
    fields.hills = on;
    WebMapRep& layer = editor_.terrain()->webMap;
    layer.hills = on ? 1 : 0;
    layer.applyHills();
}

void WebMapTab::moveLevel(int position)
{
    fields.levelBar = position;
    fields.levelText = std::to_string(position);
}

void WebMapTab::forceCreate()
{
    TerrainRep& terrain = *editor_.terrain();
    WebMapRep& layer = terrain.webMap;
    // The level comes from the text, not the bar, so a number typed there counts.
    const int level = leadingDecimal(fields.levelText.c_str());
    const int count = layer.tileCount(level, tileCap);
    // A count equal to the cap still passes: with 20000, only 20001 tiles or more are refused,
    // before any question is asked.
    if (count > tileCap) {
        const std::string refused = "More than " + std::to_string(tileCap) + " tiles up to selected LOD";
        TWarningDlg::ShowWarning("Tile Maker", refused.c_str(), 1);
        return;
    }
    const std::string subject = "(" + std::to_string(count) + " tiles)";
    if (TQuestionDlg::AskQuestion("Tile Maker", "Load all tiles up to selected LOD", subject.c_str()) != 1)
        return;
    // The final message gives the number createTiles returns, not the count estimated before.
    const int made = layer.createTiles(level);
    layer.reproject(terrain.getZoom());
    TInformDlg::ShowInform("Done", (std::to_string(made) + " tiles generated").c_str(), 1);
}

void WebMapTab::clearCache()
{
    if (TQuestionDlg::AskQuestion("Cleaning", "Clear all tiles in offline cache", "") != 1)
        return;
    if (editor_.terrain()->webMap.clearCache())
        TInformDlg::ShowInform("Done", "All files removed!", 1);
    else
        TErrorDlg::ShowError("Error", "Cannot clear the offline cache", 1);
}
