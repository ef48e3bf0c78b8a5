/*
 * Edits a navigation database's display switches in place: open points filters at its settings,
 * and save writes there, then reprojects if the current scenario has terrain.
 */
#include "navigation/rnav/RNavFiltersDialog.h"

#include "model/scenario/ScnRep.h"
#include "navigation/rnav/RNavRep.h"
#include "database/MainHooks.h"

void RNavFiltersDialog::open(RNavRep* database)
{
    rnavDb = database;
    filters = database ? database->settings.switches : nullptr;
}

std::vector<bool> RNavFiltersDialog::shownFilters() const
{
    if (!filters)
        return {};
    return std::vector<bool>(filters, filters + kRNavSwitches);
}

void RNavFiltersDialog::save(const std::vector<bool>& checked)
{
    // A list of the wrong length changes nothing, map included.
    if (!filters || checked.size() != kRNavSwitches)
        return;
    for (int i = 0; i < kRNavSwitches; ++i)
        filters[i] = checked[i] ? 1 : 0;
    if (rnavDb && currentScenario && currentScenario->terrain)
        rnavDb->reproject(currentScenario->terrain.get());
}
