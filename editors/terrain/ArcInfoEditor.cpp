/*
 * Shows the ArcInfo layers as rows and copies settings between the chosen layer and the fields.
 * activate() builds the rows, and the other methods rely on row i still meaning layer i.
 * Visibility goes to the layers in checksChanged(), the remaining settings in update(). save()
 * runs update() first, so the file receives what the fields show.
 */
#include "editors/terrain/ArcInfoEditor.h"

#include <string>

#include "core/LeadingDecimal.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/LayerFile.h"
#include "terrain/TerrainRep.h"

ArcInfRep* ArcInfoEditor::current()
{
    return currentScenario && currentScenario->terrain ? &currentScenario->terrain->arcInfo : nullptr;
}

void ArcInfoEditor::activate()
{
    // The rows are rebuilt with nothing selected, so the settings stay disabled until rowClicked()
    // finds a selection.
    fields.rows.clear();
    if (ArcInfRep* rep = current())
        for (const ArcInfLayer& layer : rep->layers)
            fields.rows.push_back({layer.name, layer.hidden == 0, false});
    disableSettings();
}

void ArcInfoEditor::disableSettings()
{
    fields.settingsEnabled = false;
    fields.nameItems.clear();
    fields.nameRow = -1;
    fields.sizeText.clear();
}

ArcInfLayer* ArcInfoEditor::layerOf(std::size_t row) const
{
    // Both sizes are checked because the current scenario can change after activate() filled the
    // rows. With 5 rows and 3 layers, row 4 gives null and callers skip it.
    ArcInfRep* rep = current();
    return rep && row < rep->layers.size() && row < fields.rows.size() ? &rep->layers[row] : nullptr;
}

ArcInfLayer* ArcInfoEditor::selectedLayer() const
{
    for (std::size_t row = 0; row < fields.rows.size(); ++row)
        if (fields.rows[row].selected)
            return layerOf(row);
    return nullptr;
}

void ArcInfoEditor::rowClicked()
{
    disableSettings();
    const ArcInfLayer* layer = selectedLayer();
    if (!layer)
        return;
    fields.settingsEnabled = true;
    fields.color = layer->color;
    fields.sizeText = std::to_string(layer->lineSize);
    fields.nameItems.push_back(kNothing);
    fields.nameItems.insert(fields.nameItems.end(), layer->fieldNames.begin(), layer->fieldNames.end());
    // Index 0 is "Nothing", so field names start at 1. With two field names the list has 3 items:
    // index 2 is kept, while 3 or a negative index becomes -1, no row chosen.
    fields.nameRow = layer->nameIndex >= 0 && static_cast<std::size_t>(layer->nameIndex) < fields.nameItems.size()
                         ? layer->nameIndex
                         : -1;
    fields.showName = layer->showNames != 0;
    fields.select = layer->selectable != 0;
    fields.filled = layer->filled != 0;
}

void ArcInfoEditor::checksChanged()
{
    for (std::size_t row = 0; row < fields.rows.size(); ++row)
        if (ArcInfLayer* layer = layerOf(row))
            layer->hidden = fields.rows[row].checked ? 0 : 1;
}

void ArcInfoEditor::update()
{
    for (std::size_t row = 0; row < fields.rows.size(); ++row) {
        const ArcInfoRow& shown = fields.rows[row];
        // A row that is both selected and checked is still written once, since the two conditions
        // choose one layer per row.
        ArcInfLayer* layer = shown.selected || (fields.onlyChecked && shown.checked) ? layerOf(row) : nullptr;
        if (!layer)
            continue;
        layer->setColor(fields.color);
        layer->lineSize = leadingDecimal(fields.sizeText.c_str());
        // No choice (-1) is stored as 0, the same as "Nothing".
        layer->nameIndex = fields.nameRow > 0 ? fields.nameRow : 0;
        layer->showNames = fields.showName ? 1 : 0;
        layer->filled = fields.filled ? 1 : 0;
        layer->selectable = fields.select ? 1 : 0;
        layer->refresh();
    }
}

std::string ArcInfoEditor::savePath()
{
    const ArcInfRep* rep = current();
    if (!rep || rep->file.empty())
        return std::string();
    const std::string path = layerFilePath(rep->file, "ArcInfo");
    return isExtension(path.c_str(), ".geo") ? path : path + ".geo";
}

bool ArcInfoEditor::save()
{
    // The settings are in the layers before the question is asked, so answering No skips the file
    // but keeps the changes in memory.
    update();
    const ArcInfRep* rep = current();
    if (TQuestionDlg::AskQuestion("", "Overwrite Arc/Info Database\nwith current settings", "") != 1 || !rep)
        return true;
    const std::string path = savePath();
    // An empty path counts as a failed write: rep->save() is not called and the error appears.
    if (!path.empty() && rep->save())
        return true;
    TErrorDlg::ShowError("Error", ("Cannot save database:\n" + path).c_str(), 1);
    return false;
}
