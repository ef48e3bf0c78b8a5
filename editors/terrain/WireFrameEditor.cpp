/*
 * Edits the wire frame layer of the scenario that was current at activate. Changes to the raster,
 * automatic level and level go straight into the layer and refresh the main window, with the
 * earlier values remembered for cancel. An effect needs a picked position first, which enables the
 * apply button for one use. Each access goes through layer(), which yields null once the scenario
 * or its terrain is gone; the fields still change then.
 */
#include "editors/terrain/WireFrameEditor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainRep.h"
#include "workspace/InteractionState.h"

namespace {

void refreshMain()
{
    if (MainApp)
        MainApp->refreshAll();
}

// Keeps a level within 1 to 10: 0 becomes 1 and 14 becomes 10.
int clampedLod(int level)
{
    return std::clamp(level, 1, 10);
}

// Where the layer's file is written.
std::string savedPath(const WireFrameRep& layer)
{
    if (layer.file.empty())
        return {};
    const std::string name =
        isExtension(layer.file.c_str(), "wrf") ? layer.file : setExtension(layer.file.c_str(), "wrf");
    return layerFilePath(name, layerFolderOf(kWireFrameLayer).name);
}

} // namespace

WireFrameRep* WireFrameEditor::layer() const
{
    if (!layer_)
        return nullptr;
    // The remembered scenario may have been deleted, so its address is looked for among the open
    // ones before it is dereferenced. The terrain is compared too, as it may have been replaced.
    for (const ScnRep* held : database().scenarios)
        if (held == scenario_)
            return scenario_->terrain && &scenario_->terrain->wireFrame == layer_ ? layer_ : nullptr;
    return nullptr;
}

void WireFrameEditor::activate()
{
    ScnRep* current = currentScenario;
    if (!current || current->type != ScnRep::kType || !current->terrain)
        return;
    // From here on the values as found are saved for cancel; an unsuitable current scenario
    // returns above and keeps the previous target.
    scenario_ = current;
    layer_ = &current->terrain->wireFrame;
    if (!layer_->frames.empty())
        textureShown_ = layer_->frames.front().textureShown;
    autoLod_ = layer_->autoLod;
    lod_ = layer_->lod;
    if (!layer_->frames.empty())
        fields.hideRaster = layer_->frames.front().textureShown == 0;
    fields.autoLod = layer_->autoLod != 0;
    fields.lodEnabled = !fields.autoLod;
    fields.lod = clampedLod(layer_->lod);
}

void WireFrameEditor::hideRaster(bool checked)
{
    fields.hideRaster = checked;
    if (WireFrameRep* shown = layer())
        for (WireFrame& frame : shown->frames)
            frame.textureShown = checked ? 0 : 1;
    refreshMain();
}

void WireFrameEditor::setAutoLod(bool on)
{
    fields.autoLod = on;
    fields.lodEnabled = !on;
    if (WireFrameRep* shown = layer()) {
        shown->autoLod = on ? 1 : 0;
        fields.lod = clampedLod(shown->lod);
    }
    refreshMain();
}

void WireFrameEditor::setLod(int position)
{
    fields.lod = clampedLod(position);
    if (WireFrameRep* shown = layer())
        shown->lod = fields.lod;
    refreshMain();
}

void WireFrameEditor::positionPicked()
{
    position_ = WCoord(WC_XYZ, 0.0, 0.0, 0.0);
    if (ScnRep* current = currentScenario; current && current->terrain) {
        const PanePointF& mouse = workspace.mousePos;
        const WCoord world = current->terrain->toWorld(mouse.x, mouse.y);
        position_ = WCoord(WC_XYZ, world.x, world.y, 0.0);
    }
    // A copy is converted for display; position_ stays in flat coordinates for applyEffect.
    WCoord geodetic = position_;
    geodetic.convert(WC_LLA);
    fields.latitude = latToText(geodetic.getLat(), 0);
    fields.longitude = lonToText(geodetic.getLon(), 0);
    fields.applyEnabled = true;
}

void WireFrameEditor::applyEffect()
{
    fields.applyEnabled = false;
    if (WireFrameRep* shown = layer()) {
        int altitude = leadingDecimal(fields.effectAltitude.c_str());
        // The lower bound is needed because the absolute value of INT_MIN does not fit an int.
        const int radius = std::abs(std::max(leadingDecimal(fields.effectRadius.c_str()), -INT_MAX));
        // The type decides the sign: 50 for a cavity becomes -50, and -50 for a hill becomes 50.
        // Other types keep the sign typed.
        if ((altitude > 0 && fields.effectType == WireFrameDb::kCavity)
            || (altitude < 0 && fields.effectType == WireFrameDb::kHill))
            altitude = -std::max(altitude, -INT_MAX);
        effect(*shown, fields.effectType, altitude, radius, position_);
    }
    refreshMain();
}

void WireFrameEditor::layerEffect(WireFrameRep& layer, int type, double altitude, double radius, const WCoord& centre)
{
    layer.applyEffect(type, altitude, radius, centre);
}

void WireFrameEditor::cancel()
{
    if (WireFrameRep* shown = layer()) {
        for (WireFrame& frame : shown->frames)
            frame.textureShown = textureShown_;
        shown->autoLod = autoLod_;
        shown->lod = clampedLod(lod_);
    }
    refreshMain();
}

bool WireFrameEditor::save()
{
    TQuestionDlg::AskQuestion("", "Overwrite WireFrame Database\nwith current settings", "");
    // Fetched only after the question has closed, so the layer is checked as it stands at the time
    // of writing.
    WireFrameRep* shown = layer();
    // Declining, or having no layer, counts as success; false is kept for a failed write.
    if (!shown || TQuestionDlg::answer != 1)
        return true;
    if (shown->saveDatabase())
        return true;
    const std::string text = "Cannot save database:\n" + savedPath(*shown);
    TErrorDlg::ShowError("Error", text.c_str(), 1);
    return false;
}
