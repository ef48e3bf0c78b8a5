/*
 * Edits the altitude and colour ramps of an elevation layer in place and keeps the dialog's fields
 * in step. activate() remembers the scenario and layer and takes a snapshot; later calls go
 * through layer(), which checks that both still exist. selected_ is an index into the ramp that
 * fields.tab picks, so switching tabs or inserting and deleting layers clears it. Ramp edits reach
 * the layer at once: cancel() puts the snapshot back, while ok() and save() drop it.
 */
#include "editors/terrain/ElevEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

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

constexpr int kBarRange = 100;
constexpr const char* kFolder = "Elev";
constexpr const char* kOtherSpelling = "elev";

// A layer altitude: the 16-bit range, never wrapped.
std::int16_t altitudeOf(double value)
{
    // The fraction is cut toward zero and the result is held to the range: 150.5 gives 150 and
    // 40000 gives 32767. Clamping must come before the cast, which could not represent a larger
    // value.
    return static_cast<std::int16_t>(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

std::string decimalText(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

void refreshMain()
{
    if (MainApp)
        MainApp->refreshAll();
}

void cannotSave(const std::string& path)
{
    const std::string text = "Cannot save Elevation Database:\n" + path;
    TErrorDlg::ShowError("", text.c_str(), 1);
}

} // namespace

ElevRep* ElevEditor::layer() const
{
    if (!layer_)
        return nullptr;
    // The remembered scenario pointer is compared with the database's list before it is
    // dereferenced, because the scenario may have been deleted since activate(). The terrain is
    // then compared by address, so a replaced terrain also gives null.
    for (const ScnRep* held : database().scenarios)
        if (held == scenario_)
            return scenario_->terrain && &scenario_->terrain->elevation == layer_ ? layer_ : nullptr;
    return nullptr;
}

DtedRamp* ElevEditor::shownRamp() const
{
    ElevRep* shown = layer();
    if (!shown)
        return nullptr;
    return fields.tab == ElevFields::kTerrain ? &shown->terrain : &shown->submarine;
}

DtedLayer* ElevEditor::selected() const
{
    // The range is checked on each call, so an index left over from a longer ramp gives null
    // rather than a wrong element.
    DtedRamp* ramp = shownRamp();
    if (!ramp || selected_ < 0 || selected_ >= static_cast<int>(ramp->size()))
        return nullptr;
    return &(*ramp)[static_cast<size_t>(selected_)];
}

bool ElevEditor::movable() const
{
    DtedRamp* ramp = shownRamp();
    // selected() comes first: when it is non-null, ramp is too, and the later tests may
    // dereference it. The first and last layers lack a neighbour on one side and cannot move.
    if (!selected() || selected_ == 0 || selected_ + 1 >= static_cast<int>(ramp->size()))
        return false;
    const int lo = (*ramp)[static_cast<size_t>(selected_) - 1].altitude;
    const int hi = (*ramp)[static_cast<size_t>(selected_) + 1].altitude;
    // A gap of 2 leaves one whole altitude strictly between the neighbours; with 100 and 101 there
    // is none.
    return hi - lo >= 2;
}

void ElevEditor::recompute() const
{
    // Redraws the plot over the view it already covers, so a ramp change shows without moving the
    // map.
    if (ElevRep* shown = layer())
        shown->drawPlot(shown->viewPlot, shown->viewLowerLeft, shown->viewUpperRight, shown->getPlotCols(),
                        shown->getPlotRows(), 1.0);
}

void ElevEditor::fillList()
{
    fields.rows.clear();
    if (const DtedRamp* ramp = shownRamp())
        for (const DtedLayer& row : *ramp) {
            char text[64];
            std::snprintf(text, sizeof text, "%d   -   (%d,%d,%d)", row.altitude, row.r, row.g, row.b);
            fields.rows.emplace_back(text);
        }
    fields.selectedRow = selected() ? selected_ : -1;
}

void ElevEditor::resetSelection()
{
    // The index must be cleared before fillList(), which derives selectedRow from it.
    selected_ = -1;
    fillList();
    fields.altitude.clear();
    fields.varElevEnabled = false;
    fields.layerEnabled = false;
}

void ElevEditor::activate()
{
    scenario_ = nullptr;
    layer_ = nullptr;
    ScnRep* current = currentScenario;
    if (current && current->type == ScnRep::kType && current->terrain) {
        scenario_ = current;
        layer_ = &current->terrain->elevation;
        // The snapshot has to be taken before the first edit, since cancel() goes back to it.
        layer_->snapshotLayers();
    }
    resetSelection();
}

void ElevEditor::changeTab(int tab)
{
    // The tab is set before the reset, because fillList() lists the ramp that the tab picks.
    // Values other than kSubmarine count as terrain.
    fields.tab = tab == ElevFields::kSubmarine ? ElevFields::kSubmarine : ElevFields::kTerrain;
    resetSelection();
}

void ElevEditor::select(int row)
{
    const DtedRamp* ramp = shownRamp();
    // A row outside the ramp keeps the previous selection, and the fields are then filled from
    // that one again.
    if (ramp && row >= 0 && row < static_cast<int>(ramp->size()))
        selected_ = row;
    const DtedLayer* chosen = selected();
    if (!chosen)
        return;
    fields.selectedRow = selected_;
    fields.varElevEnabled = movable();
    if (fields.varElevEnabled) {
        const double lo = (*ramp)[static_cast<size_t>(selected_) - 1].altitude;
        const double hi = (*ramp)[static_cast<size_t>(selected_) + 1].altitude;
        // Maps the altitude between its neighbours onto -100 to 100. With neighbours 100 and 300,
        // altitude 150 gives (30000 - 10000 - 30000) / 200 = -50, and 200 gives 0. movable() has
        // ensured that hi - lo is at least 2, so the division is never by zero.
        fields.varElevPosition = static_cast<int>((2 * kBarRange * chosen->altitude - kBarRange * lo - kBarRange * hi) /
                                                  (hi - lo));
    }
    fields.layerEnabled = true;
    fields.altitude = decimalText(chosen->altitude);
    fields.colour = makeColor(chosen->r, chosen->g, chosen->b);
}

void ElevEditor::scroll(int position)
{
    if (!movable())
        return;
    const DtedRamp& ramp = *shownRamp();
    // The ends are moved in by one so that the layer cannot reach a neighbour's altitude, which
    // keeps the order of the ramp.
    const double lo = ramp[static_cast<size_t>(selected_) - 1].altitude + 1;
    const double hi = ramp[static_cast<size_t>(selected_) + 1].altitude - 1;
    DtedLayer* chosen = selected();
    // With neighbours 100 and 300, lo is 101 and hi is 299: position -50 gives 198 * -50 / 200 +
    // 200 = 150.5, stored as 150. The ends -100 and 100 give 101 and 299.
    chosen->altitude = altitudeOf((hi - lo) * position / (2 * kBarRange) + (lo + hi) / 2);
    fields.varElevPosition = position;
    fields.altitude = decimalText(chosen->altitude);
    recompute();
    // Just the list is rebuilt, not the selection, so the scroll bar can go on moving the same
    // layer.
    fillList();
    refreshMain();
}

void ElevEditor::update()
{
    if (DtedLayer* chosen = selected()) {
        const int typed = leadingDecimal(fields.altitude.c_str());
        // The terrain ramp accepts altitudes above 0 and the submarine ramp 0 and below. Typing 0
        // on the terrain tab therefore leaves the altitude as it was, though the selection is
        // still cleared.
        if ((typed > 0 && fields.tab == ElevFields::kTerrain) || (typed <= 0 && fields.tab == ElevFields::kSubmarine))
            chosen->altitude = altitudeOf(typed);
    }
    recompute();
    resetSelection();
}

void ElevEditor::enter()
{
    DtedLayer* chosen = selected();
    if (!chosen)
        return;
    // Unlike update(), this does not test the sign against the tab and keeps the layer selected.
    chosen->altitude = altitudeOf(leadingDecimal(fields.altitude.c_str()));
    recompute();
}

void ElevEditor::storeColour(int colour)
{
    DtedLayer* chosen = selected();
    if (!chosen)
        return;
    short red = 0;
    short green = 0;
    short blue = 0;
    splitColor(colour, red, green, blue);
    chosen->r = static_cast<std::uint8_t>(red);
    chosen->g = static_cast<std::uint8_t>(green);
    chosen->b = static_cast<std::uint8_t>(blue);
    recompute();
}

void ElevEditor::newLayer()
{
    if (const DtedLayer* chosen = selected()) {
        // The copy is taken before the insertion, which may move the ramp's storage and leave
        // chosen dangling.
        DtedLayer copy = *chosen;
        // The new layer sits one above the original, directly after it in the ramp; at 32767 it
        // keeps the same altitude.
        copy.altitude = altitudeOf(copy.altitude + 1.0);
        DtedRamp& ramp = *shownRamp();
        ramp.insert(ramp.begin() + selected_ + 1, copy);
    }
    resetSelection();
}

void ElevEditor::deleteLayer()
{
    DtedRamp* ramp = shownRamp();
    // The last remaining layer is not deleted, so a ramp is not emptied here.
    if (selected() && ramp->size() > 1) {
        ramp->erase(ramp->begin() + selected_);
        selected_ = -1;
    }
    recompute();
    resetSelection();
}

void ElevEditor::autoColour()
{
    if (ElevRep* shown = layer()) {
        const double lowest = fields.minAltitude.empty() ? shown->getMinAlt() : leadingReal(fields.minAltitude.c_str());
        const double highest = fields.maxAltitude.empty() ? shown->getMaxAlt() : leadingReal(fields.maxAltitude.c_str());
        shown->snapshotLayers();
        // The last argument tells which ramp is meant: -1 for submarine, 1 for terrain.
        shown->autoColor(altitudeOf(lowest), altitudeOf(highest), fields.tab == ElevFields::kSubmarine ? -1 : 1);
    }
    resetSelection();
}

void ElevEditor::positionPicked()
{
    position_ = WCoord(WC_XYZ, 0.0, 0.0, 0.0);
    if (ScnRep* current = currentScenario; current && current->terrain) {
        const PanePointF& mouse = workspace.mousePos;
        const WCoord world = current->terrain->toWorld(mouse.x, mouse.y);
        position_ = WCoord(WC_XYZ, world.x, world.y, 0.0);
    }
    // A copy is converted for the texts, because position_ must stay in flat coordinates for
    // applyEffect().
    WCoord geodetic = position_;
    geodetic.convert(WC_LLA);
    fields.latitude = latToText(geodetic.getLat(), 0);
    fields.longitude = lonToText(geodetic.getLon(), 0);
    fields.applyEnabled = true;
}

void ElevEditor::applyEffect()
{
    if (ElevRep* shown = layer()) {
        // The button goes off after one use, so a new position must be picked before the next
        // effect.
        fields.applyEnabled = false;
        double altitude = leadingDecimal(fields.effectAltitude.c_str());
        const double radius = std::fabs(static_cast<double>(leadingDecimal(fields.effectRadius.c_str())));
        // The type decides the sign, whatever was typed: 50 becomes -50 for a cavity, and -50
        // becomes 50 for a hill. With no type chosen the altitude passes through as typed.
        if (fields.effectType == DtedDb::kCavity)
            altitude = -std::fabs(altitude);
        else if (fields.effectType == DtedDb::kHill)
            altitude = std::fabs(altitude);
        shown->applyEffect(fields.effectType, altitude, radius, position_);
        recompute();
    }
    refreshMain();
}

void ElevEditor::save(const SaveChooser& choose)
{
    TQuestionDlg::AskQuestion("", "Overwrite Elevation Database\nwith current settings", "");
    // The layer is looked up after the question has been answered, and the answer is read from the
    // dialog's shared field.
    ElevRep* shown = layer();
    if (shown && TQuestionDlg::answer == 1) {
        if (!shown->hasExtent()) {
            cannotSave(shown->file);
        } else if (isExtension(shown->file.c_str(), "elev")) {
            if (!shown->writeElev())
                cannotSave(layerFilePath(shown->file, kFolder));
        } else {
            std::string folder = layerFilePath("", kFolder, kOtherSpelling);
            folder.pop_back();  // the separator before the empty name
            const std::string chosen = choose(folder);
            if (!chosen.empty() && !shown->save(chosen.c_str()))
                cannotSave(chosen);
        }
    }
    // The snapshot is dropped whatever the answer was and whether or not the write succeeded.
    if (shown)
        shown->dropSnapshot();
    selected_ = -1;
}

void ElevEditor::ok()
{
    if (ElevRep* shown = layer())
        shown->dropSnapshot();
    selected_ = -1;
}

void ElevEditor::cancel()
{
    if (ElevRep* shown = layer()) {
        shown->restoreLayers();
        // The plot was last drawn with the edited ramps, so it has to be drawn again after they
        // are restored.
        recompute();
    }
    selected_ = -1;
}
