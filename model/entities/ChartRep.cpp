/*
 * Keeps a chart's entries, stores them as entity ids and reads their points from text files. A
 * loaded entry has an id but no entity until resetModified resolves it through relinkEntities.
 * Saving before that would write no entries, because an entry without an entity is left out.
 * Points are run-time data: they are neither saved nor copied with the chart.
 */
#include "model/entities/ChartRep.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/FileLimits.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/SharedBitmap.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

// Chart records: the flags line from 99 (enabled), 106 (and closeAt), 186 (and precision).
constexpr int kVersionChartEnabled = 99;
constexpr int kVersionChartCloseAt = 106;
constexpr int kVersionChartPrecision = 186;
constexpr int kEntityType = 14;
constexpr int kWidth = 140;
constexpr int kHeight = 110;
constexpr int kFill = 0xFEFEFE;
// A data line is three numbers; a longer line is skipped as a whole.
constexpr int kDataLineSize = 256;

// The next number of the text after blanks and tabs; false when there is none.
bool nextNumber(const char*& text, const char* end, float& value)
{
    // from_chars does not skip leading blanks itself.
    while (text < end && (*text == ' ' || *text == '\t'))
        ++text;
    auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || ptr == text)
        return false;
    // The caller's position moves only after a successful read, so successive calls walk along the
    // line.
    text = ptr;
    return true;
}

// The x and y of a line of three numbers.
bool dataPoint(const char* line, Coord2D& point)
{
    const char* end = line + std::strcspn(line, "\r\n");
    float unused = 0.0f;
    // The calls run left to right, each starting where the previous one stopped. "1 2.5 0" gives
    // the point (1, 2.5), "1 2.5" is refused, and text after the third number is not looked at.
    return nextNumber(line, end, point.x) && nextNumber(line, end, point.y) && nextNumber(line, end, unused);
}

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

// The entity must not be null. Duplicates are not checked: adding an entity twice makes two
// entries, and removeEntity drops both.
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
    // This also drops a hand-loaded entry whose id finds no entity, since a null entity is the
    // only mark of one that is gone.
    std::erase_if(entries, [](const DataList& entry) { return !entry.entity; });
}

void ChartRep::clearData()
{
    for (DataList& entry : entries)
        entry.points.clear();
}

// Chart "Speed" and entity 12 of scenario "Main" give "Main_12_Speed.cht", so renaming the chart
// or the scenario changes the file looked for. readData takes the empty result as no file.
std::string ChartRep::dataFile(const DataList& entry) const
{
    const EntScnRep* entity = entry.entity;
    if (!entity || !entity->scenario)
        return {};
    const Preferences& preferences = programPreferences();
    const std::string folder = pathInside(preferences.databasePath, preferences.databaseName);
    if (folder.empty())
        return {};
    char file[3 * Root::kNameSize + 32];
    std::snprintf(file, sizeof file, "%s_%d_%s.cht", entity->scenario->name, entity->id, name);
    return pathInside(folder.c_str(), file);
}

void ChartRep::readData(DataList& entry, const std::string& path)
{
    entry.points.clear();
    if (path.empty())
        return;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return;
    char line[kDataLineSize];
    bool lineStart = true;
    while (std::fgets(line, sizeof line, file)) {
        // fgets delivers a line of 256 or more characters in pieces. A 600 character line comes as
        // 255, 255 and the rest: the first two lack the newline, and the last fails lineStart, so
        // none becomes a point. The end-of-file test admits a last line without a newline.
        const bool whole = std::strchr(line, '\n') || std::feof(file);
        Coord2D point;
        if (lineStart && whole && dataPoint(line, point))
            entry.points.push_back(point);
        lineStart = whole;
    }
    std::fclose(file);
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
    // Must count by the same test as the loop in save, because load reads exactly this many ids.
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
    // From here read is the difference between the numbers found and those expected, 0 meaning
    // success. Version 150 expects two, so finding one gives -1 and fails. Records before 99 have
    // no flags line, and the check below passes them by. A flag the version lacks keeps its
    // present value.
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
        // The shown flag is not in the record, so each loaded entry starts visible.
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
    // The null test matters beyond the type check: removeEntity with null would erase the
    // hand-loaded entries.
    if (object && object->type == kEntityType)
        removeEntity(static_cast<EntRep*>(object));
}

void ChartRep::defaultSize()
{
    width = kWidth;
    height = kHeight;
}
