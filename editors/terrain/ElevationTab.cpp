/*
 * Copies the elevation page's settings between its fields and the terrain's elevation layer, and
 * runs the commands that move or crop that layer. load() fills the fields and store() writes them
 * back; setTransparent() changes just the fields until then. offsetCorner() and optimize() act on
 * the layer directly. The methods that reach the layer dereference editor_.terrain() unchecked, so
 * a terrain must exist before they are called.
 */
#include "editors/terrain/ElevationTab.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/Ui.h"
#include "terrain/TerrainRep.h"

namespace {

// A reading that is not finite is 0.
double finiteOr0(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

std::int16_t altitudeOf(const std::string& text)
{
    // NaN has to go before the clamp, which would let it through to the cast. "12.7" gives 12 and
    // "40000" gives 32767.
    const double altitude = finiteOr0(leadingReal(text.c_str()));
    return static_cast<std::int16_t>(std::clamp(altitude, double(std::numeric_limits<std::int16_t>::min()),
                                                double(std::numeric_limits<std::int16_t>::max())));
}

} // namespace

void ElevationTab::load()
{
    const ElevRep& layer = editor_.terrain()->elevation;
    fields.transparent = layer.transparency != 0;
    fields.altitudeEnabled = fields.transparent;
    fields.altitudeText = fields.transparent ? std::to_string(layer.transparencyAltitude) : std::string();
    fields.dynamic = layer.dynamic != 0;
    fields.textures = layer.useTextures != 0;
    fields.plotSizeText = std::to_string(layer.plotSize);
    fields.hillshade = layer.hillShading != 0;
}

void ElevationTab::store()
{
    ElevRep& layer = editor_.terrain()->elevation;
    layer.setHillshade(fields.hillshade ? 1 : 0);
    if (fields.transparent)
        layer.setTransparency(1, altitudeOf(fields.altitudeText));
    else
        layer.setTransparency(0, 0);
    layer.plotSize = leadingDecimal(fields.plotSizeText.c_str());
    layer.dynamic = fields.dynamic ? 1 : 0;
    // Textures are made from maps, so the flag stays 0 for a layer without maps even when the box
    // is ticked.
    layer.useTextures = fields.textures && !layer.maps.empty() ? 1 : 0;
    // The flag has just been set above, so textures are made only when they are wanted and absent.
    if (layer.useTextures && !layer.hasTextures()) {
        TInformDlg::ShowInform("Elevations", "Will now make textures\nPress Ok and please wait.", 1);
        layer.makeTextures(1, 1.0);
    }
}

void ElevationTab::setTransparent(bool on)
{
    fields.transparent = on;
    fields.altitudeEnabled = on;
    // The altitude comes from the layer, so a typed but unstored value is lost when the choice is
    // switched off and on again.
    fields.altitudeText = on ? std::to_string(editor_.terrain()->elevation.transparencyAltitude) : std::string();
}

void ElevationTab::offsetCorner(int system, const std::string& xText, const std::string& yText)
{
    ElevRep& layer = editor_.terrain()->elevation;
    if (layer.maps.empty())
        return;
    WCoord corner(WC_XYZ, finiteOr0(leadingReal(xText.c_str())), finiteOr0(leadingReal(yText.c_str())), 0.0);
    if (system != LayersEditor::kXY) {
        corner = WCoord(WC_LLA, finiteOr0(parseLatLon(xText.c_str())), finiteOr0(parseLatLon(yText.c_str())), 0.0);
        // Both branches must end in flat coordinates, the form in which the corner is handed to
        // moveTo().
        corner.toFlat();
    }
    if (TQuestionDlg::AskQuestion("Question", "Move the Elevations to Lower-Left corner", "") == 1)
        layer.moveTo(corner);
}

void ElevationTab::optimize()
{
    TerrainRep& terrain = *editor_.terrain();
    WCoord lowerLeft;
    WCoord upperRight;
    // The terrain's own corners set the box, so elevation data beyond them is cut away.
    terrain.getCorners(lowerLeft, upperRight);
    terrain.elevation.crop(lowerLeft, upperRight);
}
