/*
 * Takes one navigation record through display, editing, moving and deletion, without touching
 * widgets. open only keeps the pointers and the kind; showItem turns the record into a caption and
 * "key=value" lines; save hands the edited values back to the row tables, matched to those lines
 * by index. The lines are therefore also the baseline that tells an edited value from an untouched
 * one, so showItem has to run before save. Processing the database may delete the record, which
 * itemDeleted reports by nulling item, so item is tested again after it.
 */
#include "navigation/rnav/RNavItemDialog.h"

#include <cstring>
#include <type_traits>

#include "core/Ui.h"
#include "core/WCoord.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/LinkBytes.h"
#include "launch/RtcBlock.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/RNavItemRows.h"
#include "navigation/rnav/RNavRep.h"
#include "terrain/TerrainRep.h"

namespace {

// The item as its record type, const when the item is.
template <class R, class Void>
auto* asRecord(Void* item)
{
    return static_cast<std::conditional_t<std::is_const_v<Void>, const R, R>*>(item);
}

// Runs the step on the item as its record type when it is a navaid, waypoint or airport.
template <class Void, class Step>
void onPlacedItem(int kind, Void* item, Step step)
{
    // The step is compiled against three record types, so it can use just the members they share
    // by name; for other kinds it does not run and nothing reports that.
    switch (kind) {
    case RNAV_NAVAID: step(*asRecord<GeoRefNavaid>(item)); break;
    case RNAV_WAYPOINT: step(*asRecord<GeoRefWaypoint>(item)); break;
    case RNAV_AIRPORT: step(*asRecord<GndRefAirport>(item)); break;
    default: break;
    }
}

TerrainRep* currentTerrain()
{
    return currentScenario ? currentScenario->terrain.get() : nullptr;
}

void repaintAll()
{
    if (MainApp)
        MainApp->repaintAll();
}

} // namespace

std::array<unsigned char, kEventDataSize> rnavItemEvent(int kind, const void* item)
{
    using namespace rnav_event;
    std::array<unsigned char, kEventDataSize> block{};
    const LinkBytes data{block.data(), block.size()};
    data.setInt32(kKind, kind);
    data.setInt32(kCode, kItemCode);
    if (!item)
        return block;
    onPlacedItem(kind, item, [&](const auto& record) {
        // The ident's terminator, when it has five characters, is where the ICAO code goes.
        std::memcpy(block.data() + kIdent, record.ident, strnlen(record.ident, kIdentSize));
        std::memcpy(block.data() + kIcao, record.icao, strnlen(record.icao, kIcaoSize));
        data.set(kLatitude, static_cast<float>(record.lat));
        data.set(kLongitude, static_cast<float>(record.lon));
    });
    return block;
}

RNavItemDialog::RNavItemDialog()
{
    rnavForgetIcaoCode();
}

void RNavItemDialog::open(RNavRep* database, int kind, void* record)
{
    rnavDb = database;
    itemKind = kind;
    item = record;
}

void RNavItemDialog::showItem()
{
    caption.clear();
    lines.clear();
    if (!item || !rnavItemKind(itemKind))
        return;
    // This writes into the record itself, so it comes before the lines are built: a filled code is
    // then part of the baseline and save does not take it for an edit.
    rnavFillIcaoCode(itemKind, item);
    caption = rnavItemCaption(itemKind, item);
    lines = rnavItemLines(itemKind, item);
}

std::vector<std::string> RNavItemDialog::shownValues() const
{
    // Taken from the lines, not from the record, so that rounding is no edit: 48.123456789 was
    // shown as 48.123457, comes back as the same text, and the field keeps its full precision.
    std::vector<std::string> values;
    for (const std::string& line : lines)
        values.push_back(rnavLineValue(line));
    return values;
}

bool RNavItemDialog::save(const std::vector<std::string>& values)
{
    const RNavStoreRefusal refusal = rnavStoreItem(itemKind, item, shownValues(), values);
    if (refusal.key) {
        const std::string text = std::string("The value of \"") + refusal.key + "\" is out of range: nothing was saved";
        TWarningDlg::ShowWarning("Warning", text.c_str(), 1);
        return false;
    }
    if (rnavDb)
        rnavDb->process();
    if (currentTerrain())
        currentScenario->reproject(kReprojectItem);
    repaintAll();
    // The processing may have deleted the item (a fix it no longer finds): then nothing is sent.
    const int state = rtcRunState();
    if (item && (state == kRunRunning || state == kRunPaused)) {
        const auto block = rnavItemEvent(itemKind, item);
        guiEvents().push(rnav_event::kName, "", block.data(), 0, 0);
    }
    Navigation& navigation = database().navigation;
    navigation.fplans.relinkAll();
    if (TerrainRep* terrain = currentTerrain())
        navigation.reproject(terrain);
    return true;
}

bool RNavItemDialog::remove()
{
    if (simulationActive()) {
        TWarningDlg::ShowWarning("Warning", "Cannot delete during runtime", 1);
        return false;
    }
    if (TQuestionDlg::AskQuestion("Delete", "Delete the current Item", "") != 1)
        return false;
    if (rnavDb && item)
        rnavDb->deleteItem(itemKind, item);
    return true;
}

void RNavItemDialog::updatePosition(float x, float y)
{
    TerrainRep* terrain = currentTerrain();
    if (!item || !terrain)
        return;
    // toGeodetic converts in place, so geodetic.x is read as the latitude and geodetic.y as the
    // longitude afterwards; world keeps the projected pair for the link.
    const WCoord world = terrain->toWorld(x, y);
    WCoord geodetic(WC_XYZ, world.x, world.y, 0.0);
    geodetic.toGeodetic();
    // The copy has to be taken before the new position is written, or it would hold the moved
    // item.
    if (simulationActive() && rnavDb)
        rnavDb->backupItem(item, itemKind);
    onPlacedItem(itemKind, item, [&](auto& record) {
        record.lat = geodetic.x;
        record.lon = geodetic.y;
        record.link.world.x = world.x;
        record.link.world.y = world.y;
        record.link.world.kind = WC_XYZ;
    });
    closeEnabled = false;
    if (rnavDb)
        rnavDb->process();
    showItem();
    if (rnavDb)
        rnavDb->reproject(terrain);
    if (MainApp)
        MainApp->refreshAll();
}

void RNavItemDialog::itemDeleted(const void* record)
{
    if (!item || record != item)
        return;
    // Cleared before the callback, so that whatever itemGone runs already finds no item here.
    item = nullptr;
    itemKind = RNAV_NONE;
    if (itemGone)
        itemGone();
}
