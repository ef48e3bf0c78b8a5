/*
 * Turns the OpenFlight layer's records into rows and carries marks, settings and offsets back to
 * the records through them. recordOf checks the listed layer, index, address and name before it
 * hands out a record, so a row that fails is skipped. current refills the list as soon as one row
 * fails that check. The records belong to the layer; the rows merely refer to them.
 */
#include "editors/terrain/OpenFltEditor.h"

#include <cfloat>
#include <cmath>

#include "core/LeadingDecimal.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr const char* kFolder = "OpenFlt";
constexpr const char* kExtension = "opf";

// An offset as the records take it: 0 for a text without a number or one no float holds.
float offsetOf(const std::string& text)
{
    const double value = leadingReal(text.c_str());
    // The range is tested before the cast because converting a double beyond float's range is
    // undefined. "1e39" therefore gives 0.
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : 0.0f;
}

} // namespace

OpenFltRep* OpenFltEditor::layer()
{
    ScnRep* scenario = currentScenario;
    if (!scenario || scenario->type != ScnRep::kType || !scenario->terrain)
        return nullptr;
    return &scenario->terrain->openFlight;
}

bool OpenFltEditor::movable()
{
    const OpenFltRep* shown = layer();
    return shown && shown->movable;
}

std::string OpenFltEditor::saveFolder()
{
    std::string folder = layerFilePath("", kFolder);
    // Drops the path's last character, so the path must not be empty: pop_back on an empty string
    // is undefined.
    folder.pop_back();
    return folder;
}

bool OpenFltEditor::fill(const std::string& filter)
{
    const OpenFltRep* shown = layer();
    if (!shown)
        return false;
    rows.clear();
    // The layer and filter are remembered so that recordOf can tell a replaced layer and current
    // can refill with the same filter. Selections are lost in a refill, and check marks are taken
    // from the records again.
    listed_ = shown;
    filter_ = filter;
    for (std::size_t index = 0; index < shown->records.size(); ++index) {
        const OpenFltLayer& record = shown->records[index];
        if (!filter.empty() && !strIsLeading(filter.c_str(), record.name.c_str(), true))
            continue;
        rows.push_back({record.name, index, &record, record.hidden == 0, false});
    }
    return true;
}

OpenFltLayer* OpenFltEditor::recordOf(const OpenFltRow& row) const
{
    OpenFltRep* shown = layer();
    if (!shown || shown != listed_ || row.index >= shown->records.size())
        return nullptr;
    OpenFltLayer& record = shown->records[row.index];
    // The name is compared too, because another record can come to lie at the same index and
    // address after the list changes.
    return &record == row.identity && record.name == row.name ? &record : nullptr;
}

bool OpenFltEditor::current()
{
    for (const OpenFltRow& row : rows)
        if (!recordOf(row)) {
            if (!fill(filter_)) {
                rows.clear();
                listed_ = nullptr;
            }
            // The walk has to end here, since fill or clear has just replaced the rows it was
            // going through.
            return false;
        }
    return true;
}

void OpenFltEditor::storeMarks()
{
    for (const OpenFltRow& row : rows)
        if (OpenFltLayer* record = recordOf(row))
            record->hidden = row.checked ? 0 : 1;
}

void OpenFltEditor::setMarks(Marks marks)
{
    // For none both tests fail, so each row ends unchecked.
    for (OpenFltRow& row : rows)
        row.checked = marks == Marks::all || (marks == Marks::invert && !row.checked);
    storeMarks();
}

bool OpenFltEditor::selectedSettings(OpenFltSettings& settings) const
{
    for (const OpenFltRow& row : rows) {
        // A selected row whose record is gone is passed over, and the next selected row supplies
        // the settings.
        const OpenFltLayer* record = row.selected ? recordOf(row) : nullptr;
        if (!record)
            continue;
        settings.color = record->color;
        settings.lineSize = std::to_string(record->lineSize);
        settings.filled = record->filled != 0;
        settings.boxOnly = record->boxOnly != 0;
        settings.autoColor = record->autoColor != 0;
        return true;
    }
    return false;
}

void OpenFltEditor::update(const OpenFltSettings& settings, const std::string& offsetX, const std::string& offsetY)
{
    for (const OpenFltRow& row : rows) {
        OpenFltLayer* record = row.selected || (settings.onlyChecked && row.checked) ? recordOf(row) : nullptr;
        if (!record)
            continue;
        record->setColor(settings.color);
        record->lineSize = leadingDecimal(settings.lineSize.c_str());
        record->filled = settings.filled;
        record->autoColor = settings.autoColor;
        record->boxOnly = settings.boxOnly;
        record->refresh();
    }
    // Offsets get a pass of their own because they follow the check marks, not the selection: a
    // row selected but unchecked takes the settings and stays where it is.
    const float dx = offsetOf(offsetX);
    const float dy = offsetOf(offsetY);
    if (dx == 0.0f && dy == 0.0f)
        return;
    for (const OpenFltRow& row : rows) {
        OpenFltLayer* record = row.checked ? recordOf(row) : nullptr;
        if (!record)
            continue;
        record->move(dx, dy);
        record->refresh();
    }
    // Done once after all moves, as the layer's bounds depend on the records' new places.
    if (OpenFltRep* shown = layer())
        shown->computeBounds();
}

bool OpenFltEditor::saveNeedsName() const
{
    const OpenFltRep* shown = layer();
    return !shown || !isExtension(shown->fileName.c_str(), kExtension);
}

bool OpenFltEditor::save(const std::string& chosen)
{
    OpenFltRep* shown = layer();
    if (!shown)
        return false;
    std::string target = chosen.empty() ? shown->fileName : chosen;
    // The extension is appended, never exchanged: "area" becomes "area.opf" and "area.flt" becomes
    // "area.flt.opf".
    if (!isExtension(target.c_str(), kExtension))
        target += std::string(".") + kExtension;
    // The qualified name calls the base database's save directly, not one that OpenFltRep may
    // declare itself.
    if (shown->OpenFltDb::save(target.c_str()))
        return true;
    TErrorDlg::ShowError("Error", ("Cannot save database:\n" + target).c_str(), 1);
    return false;
}
