/*
 * Keeps a scenario's winds in two owning lists and carries them to and from files, into generated
 * code and to the map drawing. Areas come before tubes in searches and records alike, so load must
 * read in the order save wrote. A wind read from a file enters through add, which settles its
 * name, manager and id, whereas copyTo puts clones straight into the destination's lists. Removing
 * or clearing winds also resets the shared currentWind, which would otherwise point at a deleted
 * object.
 */
#include "model/scenario/WindMgr.h"

#include <cstring>
#include <string>

#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindRep.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainFiles.h"

namespace {

// The shortest an area or a tube record can be written.
constexpr long kWindBytes = 30;

template <class Wind>
Wind* findIn(const DArray<Wind>& list, const char* text)
{
    for (Wind* wind : list)
        if (std::strcmp(wind->name, text) == 0)
            return wind;
    return nullptr;
}

template <class Wind>
Wind* selectedIn(const DArray<Wind>& list)
{
    for (Wind* wind : list)
        if (wind->selected > 0)
            return wind;
    return nullptr;
}

// Reads count objects of a kind, each made by make, and hands them to the manager.
template <class Wind, class Make>
int loadList(FILE* file, int version, WindMgr& manager, const char* what, Make make)
{
    int count = 0;
    if (!loadCount(file, count, kWindBytes))
        return readFailure(file, what);
    for (int i = 0; i < count; ++i) {
        Wind* wind = make();
        if (!wind->load(file, version)) {
            // The object is in no list yet, so it is deleted here; the ones read before it stay in
            // the manager.
            delete wind;
            return 0;
        }
        wind->isNew = 0;
        // From here the manager owns the object. A name repeated in the file is replaced: a second
        // "Area_1" becomes "Area_2" if that is still free.
        manager.add(wind);
    }
    return 1;
}

} // namespace

std::function<int(WindRep&)> WindMgr::windDialog;

WindMgr::WindMgr(ScnRep* owner) : Root(kType, "WindMgr"), scenario(owner) {}

WindMgr::~WindMgr()
{
    clear();
}

int WindMgr::add(WindRep* wind)
{
    auto* area = dynamic_cast<WindArea*>(wind);
    auto* tube = dynamic_cast<WindTube*>(wind);
    // Null ends here too, since both casts then give null; the caller keeps whatever was passed.
    if (!area && !tube)
        return 1;
    if (areas.hasElem(area) || tubes.hasElem(tube))
        return 0;
    // Tested while the wind is still outside the lists; once it is in one, findByName would find
    // the wind itself and rename it needlessly.
    if (findByName(wind->name))
        giveDefaultName(*wind);
    wind->windMgr = this;
    if (area)
        areas.addElem(area, MULTIPLE);
    else
        tubes.addElem(tube, MULTIPLE);
    return wind->ensureId();
}

void WindMgr::remove(WindRep* wind)
{
    if (!wind)
        return;
    // The object is cleared while it is still in its list. One that the manager does not hold is
    // cleared as well, but not deleted.
    wind->clear();
    if (detach(wind))
        delete wind;
}

int WindMgr::detach(WindRep* wind)
{
    if (currentWind == wind)
        currentWind = nullptr;
    if (auto* area = dynamic_cast<WindArea*>(wind); area && areas.hasElem(area)) {
        areas.delItem(area, MKEEP, 1);
        return 1;
    }
    if (auto* tube = dynamic_cast<WindTube*>(wind); tube && tubes.hasElem(tube)) {
        tubes.delItem(tube, MKEEP, 1);
        return 1;
    }
    return 0;
}

WindRep* WindMgr::findByName(const char* text) const
{
    if (WindRep* area = findIn(areas, text))
        return area;
    return findIn(tubes, text);
}

WindRep* WindMgr::getSelected() const
{
    if (WindRep* area = selectedIn(areas))
        return area;
    return selectedIn(tubes);
}

void WindMgr::unselectAll()
{
    for (WindArea* area : areas)
        area->select(0);
    for (WindTube* tube : tubes)
        tube->select(0);
}

void WindMgr::reproject()
{
    for (WindArea* area : areas)
        area->reproject();
    for (WindTube* tube : tubes)
        tube->reproject();
}

void WindMgr::resetValues()
{
    for (WindArea* area : areas)
        area->resetValues();
    for (WindTube* tube : tubes)
        tube->resetValues();
}

void WindMgr::clear()
{
    // Both loops clear the objects and reset currentWind while all of them still exist; only then
    // do the lists delete them.
    for (WindArea* area : areas) {
        area->clear();
        if (currentWind == area)
            currentWind = nullptr;
    }
    for (WindTube* tube : tubes) {
        tube->clear();
        if (currentWind == tube)
            currentWind = nullptr;
    }
    areas.clean(MDELETE);
    tubes.clean(MDELETE);
}

void WindMgr::copyTo(WindMgr& destination) const
{
    // The destination must be another manager, since clearing it first would otherwise empty the
    // source.
    destination.clear();
    destination.copyName(name, 0);
    destination.selectionLock = selectionLock;
    destination.creating = creating;
    for (WindArea* area : areas) {
        auto* copy = static_cast<WindArea*>(area->clone());
        // add is bypassed, so no clone is renamed here and its manager has to be set by hand;
        // terrain() depends on it.
        copy->windMgr = &destination;
        destination.areas.addElem(copy, MULTIPLE);
    }
    for (WindTube* tube : tubes) {
        auto* copy = static_cast<WindTube*>(tube->clone());
        copy->windMgr = &destination;
        destination.tubes.addElem(copy, MULTIPLE);
    }
}

void WindMgr::giveDefaultName(WindRep& wind) const
{
    const char* format = wind.type == WindTube::kType ? "Tube_%d" : "Area_%d";
    char text[Root::kNameSize];
    // Ends after at most one more try than there are winds, as each taken number needs a wind of
    // its own. With "Area_1" and "Area_3" held, n = 1 is taken and n = 2 is free, giving "Area_2".
    for (int n = 1;; ++n) {
        std::snprintf(text, sizeof text, format, n);
        if (!findByName(text))
            break;
    }
    wind.copyName(text, 0);
}

// ---------------------------------------------------------------------------------------
// Records and files

void WindMgr::save(FILE* file)
{
    saveNumbers(file, areas.nbElem());
    for (WindArea* area : areas)
        area->save(file);
    saveNumbers(file, tubes.nbElem());
    for (WindTube* tube : tubes)
        tube->save(file);
}

bool WindMgr::writeRecord(FILE* file)
{
    save(file);
    return !std::ferror(file);
}

int WindMgr::load(FILE* file, int version)
{
    clear();
    // The tubes are read only when the areas succeeded, because their count follows the last area
    // in the file. After a failure the winds read so far remain.
    return loadList<WindArea>(file, version, *this, "the number of wind areas",
                              [this] { return new WindArea(WCoord(), 0, 0, this); }) &&
           loadList<WindTube>(file, version, *this, "the number of wind tubes",
                              [this] { return new WindTube(WCoord(), this); });
}

void WindMgr::saveFile(const char* scenarioName, const char* dir, const char* name)
{
    const bool empty = areas.nbElem() == 0 && tubes.nbElem() == 0;
    if (!saveSideFileUnlessEmpty(sideFilePath(scenarioName, dir, name, "wnd"), empty,
                                 [this](FILE* out) { return writeRecord(out); }))
        ::database().addInfo(strAdd3("\nWinds <", scenarioName, "> is read-only!"));
}

int WindMgr::loadFile(const char* scenarioName, const char* dir, const char* name)
{
    return loadSideFile(sideFilePath(scenarioName, dir, name, "wnd"),
                        [this](FILE* in, int version) { return load(in, version); });
}

bool WindMgr::saveRT(const char* dir, const char* name)
{
    return appendRuntimeCopy(dir, name, [this](FILE* out) {
        // writeRecord stands first in the return expression, so the record is written even when
        // the version line failed; the result is true only if both went well.
        const bool versioned = saveNumbers(out, kFormatVersion) > 0;
        return writeRecord(out) && versioned;
    });
}

void WindMgr::afterLoad()
{
    for (WindArea* area : areas) {
        area->ensureId();
        area->reproject();
    }
    for (WindTube* tube : tubes)
        tube->ensureId();
}

// ---------------------------------------------------------------------------------------
// Generation and drawing

void WindMgr::generate(FILE* out, int pass)
{
    for (WindArea* area : areas)
        generateItem(*area, out, pass);
    for (WindTube* tube : tubes)
        generateItem(*tube, out, pass);
}

void WindMgr::generateItem(WindRep& wind, FILE* out, int pass)
{
    // The class follows the pass, not the kind of the wind: an area with id 12 yields "wind = new
    // Qx_WindTube(12, wind_db);" in pass 107. Another pass writes nothing.
    const char* runtimeClass = pass == 106 ? "Qx_WindArea" : pass == 107 ? "Qx_WindTube" : nullptr;
    if (!runtimeClass)
        return;
    std::fprintf(out, "   if (wind_db->getId() == %d) {\n", wind.id);
    std::fprintf(out, "      wind = new %s(%d, wind_db);\n", runtimeClass, wind.id);
    std::fprintf(out, "   }\n");
}

void WindMgr::draw(Draw* drawing) const
{
    ::database().plugins.call(Plugin::kWindDraw, drawing, currentScenario, 0);
}
