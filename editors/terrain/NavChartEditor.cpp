/*
 * Lists the classes of the navigation chart layer as rows and writes visibility, colour, size and
 * flags back into them. Rows hold positions, not pointers; classOf resolves them at each use, and
 * positions out of range are passed over. classOf checks the range alone, so rowsCurrent, which
 * also compares counts and texts, is the test for a list that changed in place.
 */
#include "editors/terrain/NavChartEditor.h"

#include <cstdint>
#include <string>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"

namespace {

std::string rowText(const OGRClass& item)
{
    return item.name + " (" + item.text + ")";
}

} // namespace

NavChartRep* NavChartEditor::current()
{
    // Null as well for a scenario without terrain. The result points into the terrain, so it must
    // not be kept beyond the terrain's life.
    return currentScenario && currentScenario->terrain ? &currentScenario->terrain->navChart : nullptr;
}

void NavChartEditor::activate()
{
    if (const NavChartRep* rep = current()) {
        fields.rows.clear();
        for (std::size_t chart = 0; chart < rep->charts.size(); ++chart)
            for (std::size_t item = 0; item < rep->charts[chart].classes.size(); ++item) {
                const OGRClass& shown = rep->charts[chart].classes[item];
                fields.rows.push_back({chart, item, rowText(shown), shown.hidden == 0, false});
            }
    }
    disableSettings();
}

bool NavChartEditor::rowsCurrent() const
{
    const NavChartRep* rep = current();
    std::size_t count = 0;
    if (rep)
        for (const NavChart& chart : rep->charts)
            count += chart.classes.size();
    // The loop below walks the rows only, so classes added at the end would go unnoticed without
    // this count. Two charts with 3 and 2 classes need 5 rows.
    if (count != fields.rows.size())
        return false;
    for (const NavChartRow& row : fields.rows) {
        const OGRClass* item = classOf(row);
        if (!item || rowText(*item) != row.text)
            return false;
    }
    return true;
}

void NavChartEditor::disableSettings()
{
    fields.settingsEnabled = false;
    fields.sizeText.clear();
}

OGRClass* NavChartEditor::classOf(const NavChartRow& row) const
{
    NavChartRep* rep = current();
    if (!rep || row.chart >= rep->charts.size() || row.item >= rep->charts[row.chart].classes.size())
        return nullptr;
    return &rep->charts[row.chart].classes[row.item];
}

void NavChartEditor::rowClicked()
{
    disableSettings();
    const OGRClass* item = nullptr;
    for (const NavChartRow& row : fields.rows)
        if (row.selected) {
            // The first selected row decides even when its class is gone; no later row is tried,
            // and the settings stay disabled.
            item = classOf(row);
            break;
        }
    if (!item)
        return;
    fields.settingsEnabled = true;
    fields.color = rgbToColor(item->colour[0], item->colour[1], item->colour[2]);
    fields.sizeText = std::to_string(item->size);
    fields.showName = item->showNames != 0;
    fields.filled = item->filled != 0;
}

void NavChartEditor::checksChanged()
{
    for (const NavChartRow& row : fields.rows)
        if (OGRClass* item = classOf(row))
            item->hidden = row.checked ? 0 : 1;
    if (MainApp)
        MainApp->refreshAll();
}

void NavChartEditor::update()
{
    for (const NavChartRow& row : fields.rows) {
        // onlyChecked widens the choice: checked rows are added to the selected ones, which are
        // written either way.
        OGRClass* item = row.selected || (fields.onlyChecked && row.checked) ? classOf(row) : nullptr;
        if (!item)
            continue;
        colorToRgb(fields.color, item->colour[0], item->colour[1], item->colour[2]);
        item->size = static_cast<std::int16_t>(leadingDecimal(fields.sizeText.c_str()));
        item->showNames = fields.showName ? 1 : 0;
        item->filled = fields.filled ? 1 : 0;
    }
}

bool NavChartEditor::save()
{
    // Runs before the question, so the settings stay in the classes in memory even when the answer
    // is not Yes.
    update();
    NavChartRep* rep = current();
    // Declining counts as success, because false is kept for a write that failed.
    if (TQuestionDlg::AskQuestion("", "Overwrite NavChart Database\nwith current settings", "") != 1 || !rep)
        return true;
    if (rep->save())
        return true;
    TErrorDlg::ShowError("Error", ("Cannot save database:\n" + rep->file).c_str(), 1);
    return false;
}
