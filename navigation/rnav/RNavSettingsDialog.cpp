#include "navigation/rnav/RNavSettingsDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/LeadingDecimal.h"
#include "core/NumberText.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "navigation/rnav/RNavDb.h"

namespace {

std::int16_t& markOf(RNavLink& link)
{
    return link.highlight;
}

template <class Item>
std::int16_t& markOf(Item& item)
{
    if constexpr (requires { item.link; })
        return markOf(item.link);
    else
        return item.highlight;
}

template <class Item>
void markAll(const DArray<Item>& items, std::int16_t value)
{
    for (Item* item : items)
        markOf(*item) = value;
}

// The kind's list in its container, when the database holds the container.
void markKind(const RNavDb& db, int kind, std::int16_t value)
{
    const RNavGeoRef* geo = db.geoRef();
    const RNavGndRef* gnd = db.gndRef();
    const RNavAirways* airways = db.airways();
    const RNavSpaces* spaces = db.spaces();
    switch (kind) {
    case RNAV_NAVAID: if (geo) markAll(geo->navaids, value); break;
    case RNAV_WAYPOINT: if (geo) markAll(geo->waypoints, value); break;
    case RNAV_HOLDING: if (geo) markAll(geo->holdings, value); break;
    case RNAV_AIRPORT: if (gnd) markAll(gnd->airports, value); break;
    case RNAV_RUNWAY: if (gnd) markAll(gnd->runways, value); break;
    case RNAV_ENROUTE: if (airways) markAll(airways->enroutes, value); break;
    case RNAV_SID: if (airways) markAll(airways->sids, value); break;
    case RNAV_STAR: if (airways) markAll(airways->stars, value); break;
    case RNAV_APPROACH: if (airways) markAll(airways->approaches, value); break;
    case RNAV_REGION: if (spaces) markAll(spaces->regions, value); break;
    case RNAV_RESTRICT: if (spaces) markAll(spaces->restricts, value); break;
    default: break;
    }
}

bool chosen(int entry)
{
    return entry >= 0 && entry < kRNavDisplays;
}

void paintMap()
{
    if (MainApp)
        MainApp->paintMap();
}

// The size shown is the stored size times 100, rounded half up.
std::string sizeText(float size)
{
    return std::to_string(static_cast<int>(std::floor(static_cast<double>(size) * 100.0 + 0.5)));
}

float realOf(const std::string& text)
{
    return static_cast<float>(leadingReal(text.c_str()));
}

} // namespace

void RNavSettingsDialog::open(RNavDb* db)
{
    database = db;
    highlighted = false;
    clearKind = RNAV_NONE;
}

void RNavSettingsDialog::show()
{
    if (!chosen(fields.entry))
        fields.entry = 1;
    loadDisplay();
}

void RNavSettingsDialog::chooseEntry(int entry)
{
    clearHighlights();
    storeDisplay();
    fields.entry = entry;
    loadDisplay();
}

bool RNavSettingsDialog::ok()
{
    storeDisplay();
    return checkZoom();
}

bool RNavSettingsDialog::apply()
{
    if (!ok())
        return false;
    if (currentScenario)
        currentScenario->reproject(kReprojectDetail);
    if (MainApp)
        MainApp->repaintAll();
    return true;
}

void RNavSettingsDialog::close()
{
    clearHighlights();
    highlighted = false;
}

void RNavSettingsDialog::toggleHighlight()
{
    highlighted = !highlighted;
    setHighlight(chosen(fields.entry) ? kRNavDisplayEntries[fields.entry].kind : RNAV_NONE, highlighted);
    paintMap();
}

void RNavSettingsDialog::clearHighlights()
{
    if (!highlighted)
        return;
    setHighlight(clearKind, 0);
    paintMap();
}

void RNavSettingsDialog::setHighlight(int kind, int value)
{
    if (!database)
        return;
    const auto mark = static_cast<std::int16_t>(value);
    if (kind != RNAV_NONE) {
        markKind(*database, kind, mark);
        return;
    }
    for (const RNavDisplayEntry& entry : kRNavDisplayEntries)
        markKind(*database, entry.kind, mark);
}

void RNavSettingsDialog::chooseSymbolMode(int mode)
{
    fields.symbolMode = mode;
    if (mode == kRNavOnSelect)
        fields.textMode = kRNavOnSelect;
}

RNavSettingsEnabling RNavSettingsDialog::enabling() const
{
    RNavSettingsEnabling on;
    on.filename = fields.useBitmap;
    on.altSymbol = !fields.useBitmap;
    on.strokeSizes = fields.stroked;
    on.zoomRange = fields.symbolMode == kRNavOnZoom;
    on.scaleLabels = chosen(fields.entry) && kRNavDisplayEntries[fields.entry].scaled;
    on.textZoom = fields.textMode == kRNavOnZoom;
    return on;
}

void RNavSettingsDialog::loadDisplay()
{
    displayShown = false;
    current = nullptr;
    if (!database || !chosen(fields.entry))
        return;
    current = &database->settings.displays[kRNavDisplayEntries[fields.entry].record];
    displayShown = true;
    const RNavDisplay& d = *current;
    RNavSettingsFields& f = fields;
    f.useBitmap = d.useBitmap != 0;
    f.filename = d.bitmap.file;
    f.symbolColor = d.symbolColor;
    f.altSymbol = d.altSymbol;
    f.symbolMode = d.symbolMode;
    f.zoomFrom = fixedText(d.zoomFrom, 1);
    f.zoomTo = fixedText(d.zoomTo, 1);
    f.scaleFrom = fixedText(d.scaleFrom, 2);
    f.scaleTo = fixedText(d.scaleTo, 2);
    f.textMode = d.textMode;
    f.textZoom = std::to_string(d.textZoom);
    f.textColor = d.textColor;
    f.stroked = d.stroked != 0;
    f.lineWidth = generalText(d.lineWidth, 15);
    f.textSize = sizeText(d.textSize);
}

void RNavSettingsDialog::storeDisplay()
{
    if (!database || !current)
        return;
    RNavDisplay& d = *current;
    const RNavSettingsFields& f = fields;
    d.useBitmap = f.useBitmap ? 1 : 0;
    setField(d.bitmap.file, f.filename.c_str());
    setField(d.bitmap.name, baseName(f.filename.c_str()));
    d.symbolColor = f.symbolColor;
    d.altSymbol = static_cast<std::int16_t>(f.altSymbol);
    d.symbolMode = static_cast<std::int16_t>(f.symbolMode);
    d.zoomFrom = realOf(f.zoomFrom);
    d.zoomTo = realOf(f.zoomTo);
    d.scaleFrom = realOf(f.scaleFrom);
    d.scaleTo = realOf(f.scaleTo);
    d.textMode = static_cast<std::int16_t>(f.textMode);
    d.textZoom = static_cast<std::int16_t>(std::clamp(leadingDecimal(f.textZoom.c_str()), INT16_MIN, INT16_MAX));
    d.textColor = f.textColor;
    d.stroked = f.stroked ? 1 : 0;
    d.font = f.stroked ? 0 : 4;
    d.lineWidth = realOf(f.lineWidth);
    d.textSize = realOf(f.textSize) * 0.01f;
}

bool RNavSettingsDialog::checkZoom()
{
    if (!current || current->zoomFrom < current->zoomTo)
        return true;
    current->zoomTo = current->zoomFrom + 1.0f;
    fields.zoomFrom = fixedText(current->zoomFrom, 1);
    fields.zoomTo = fixedText(current->zoomTo, 1);
    TErrorDlg::ShowError("Warning", "Minimum zoom must be less than Maximum", 1);
    return false;
}
