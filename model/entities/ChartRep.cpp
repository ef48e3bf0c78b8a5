#include "model/entities/ChartRep.h"

#include <algorithm>

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/SharedBitmap.h"
#include "model/entities/EntRep.h"

namespace {

// Chart records: the flags line from 99 (enabled), 106 (and closeAt), 186 (and precision).
constexpr int kVersionChartEnabled = 99;
constexpr int kVersionChartCloseAt = 106;
constexpr int kVersionChartPrecision = 186;
constexpr int kEntityType = 14;
constexpr int kWidth = 140;
constexpr int kHeight = 110;
constexpr int kFill = 0xFEFEFE;

}  // namespace

ChartRep::ChartRep(int px, int py, const char* text) : PlotBox(kType, px, py, text)
{
    ChartRep::defaultSize();
}

ChartRep::ChartRep(const ChartRep& other) : PlotBox(kType, 0, 0, "")
{
    copyPlotFrom(other);
    highPrecision = other.highPrecision;
    enabled = other.enabled;
    closeAt = other.closeAt;
    for (const DataList& entry : other.entries)
        entries.push_back({entry.entityId, entry.shown, entry.entity, {}});
}

void ChartRep::addEntity(EntRep* entity)
{
    entries.push_back({entity->id, 1, entity, {}});
}

void ChartRep::removeEntity(EntRep* entity)
{
    std::erase_if(entries, [entity](const DataList& entry) { return entry.entity == entity; });
}

void ChartRep::relinkEntities(Database& db)
{
    for (DataList& entry : entries)
        entry.entity = dynamic_cast<EntRep*>(db.getObject(kEntityType, entry.entityId));
    std::erase_if(entries, [](const DataList& entry) { return !entry.entity; });
}

void ChartRep::clearData()
{
    for (DataList& entry : entries)
        entry.points.clear();
}

int ChartRep::exportFile(const char* path)
{
    return exportPlotFile(this, plotFilePath(path, "cht", "shared"));
}

int ChartRep::importFile(const char* path)
{
    ChartRep scratch(0, 0, "");
    return importPlotFile(this, &scratch, plotFilePath(path, "cht", "shared"));
}

int ChartRep::savedEntries() const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const DataList& e) { return e.entity; }));
}

void ChartRep::clear()
{
    SimpleObj::clear();
    runDetach();
}

void ChartRep::save(FILE* file)
{
    SimpleObj::save(file);
    saveAxes(file);
    saveNumbers(file, enabled, closeAt, highPrecision);
    saveNumbers(file, savedEntries());
    for (const DataList& entry : entries)
        if (entry.entity)
            saveNumbers(file, entry.entityId);
}

int ChartRep::load(FILE* file, int version)
{
    clear();
    if (!SimpleObj::load(file, version) || !loadAxes(file))
        return 0;
    int read = 3;
    if (version >= kVersionChartPrecision)
        read = loadNumbers(file, enabled, closeAt, highPrecision) - 3;
    else if (version >= kVersionChartCloseAt)
        read = loadNumbers(file, enabled, closeAt) - 2;
    else if (version >= kVersionChartEnabled)
        read = loadNumbers(file, enabled) - 1;
    if (read != 0 && version >= kVersionChartEnabled)
        return readFailure(file, "the flags of a chart");
    entries.clear();
    int32_t count = 0;
    if (!loadCount(file, "the entries of a chart", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        int32_t entityId = 0;
        if (loadNumbers(file, entityId) != 1)
            return readFailure(file, "the entity of a chart entry");
        entries.push_back({entityId, 1, nullptr, {}});
    }
    return 1;
}

void ChartRep::draw(Canvas* canvas, int mode)
{
    drawBox(canvas, static_cast<float>(mode), kFill, true, resourceBitmap("chart.bmp"));
}

Base* ChartRep::getSelectedOfType(int filter)
{
    return filter == kType ? SimpleObj::getSelectedOfType(filter) : nullptr;
}

void ChartRep::resetModified()
{
    relinkEntities(database());
}

void ChartRep::forget(Base* object)
{
    if (object && object->type == kEntityType)
        removeEntity(static_cast<EntRep*>(object));
}

void ChartRep::defaultSize()
{
    width = kWidth;
    height = kHeight;
}
