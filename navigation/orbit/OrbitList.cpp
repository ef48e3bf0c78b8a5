/*
 * Keeps the orbits from creation or loading to deletion and hands the section's work on to them.
 * Orbits enter through add, which settles id, name and order; convertTleToKepler instead swaps one
 * in directly, reusing the old one's id and place. Deletion goes through dispose, which its
 * callers reach once the orbit has left the container. Tracks come from each orbit's own virtual
 * computeTrack, so both kinds share the loops here. The icon functions work through placeOf, and
 * draw and pick make one plug-in call, told apart by its last argument.
 */
#include "navigation/orbit/OrbitList.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/ProgressWindow.h"
#include "core/TokenFile.h"
#include "database/CodeItem.h"
#include "database/Database.h"
#include "database/IconView.h"
#include "database/MainHooks.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "launch/LinkBytes.h"
#include "launch/RtEnds.h"
#include "launch/RtcBlock.h"
#include "model/scenario/ScnRep.h"
#include "navigation/IconRows.h"
#include "navigation/orbit/OrbitRep.h"
#include "navigation/orbit/OrbitTLE.h"
#include "plugins/Plugin.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr int kProgressFrom = 51;
constexpr int kPickMode = 1;
constexpr int kBlack = 0x000000;
constexpr IconLook kOrbitLook{10, 8};

// The data of an orbit event.
constexpr size_t kEventId = 0;
constexpr size_t kEventSubCode = 4;
constexpr size_t kEventName = 8;
constexpr size_t kEventNameSize = 80;
constexpr size_t kEventDate = 88;
constexpr int32_t kNewDate = 29;
// The name's 80 bytes from offset 8 end at 88, where the date starts, and the date's 8 bytes end
// at 96, which the event's data must hold. Changing one offset alone stops the build.
static_assert(kEventName + kEventNameSize == kEventDate);
static_assert(kEventDate + sizeof(double) <= evt::kDataSize);

const SharedBitmap& catalogueIcon()
{
    return resourceBitmap("sat_db.bmp");
}

const SharedBitmap& orbitIcon()
{
    return resourceBitmap("orbit.bmp");
}

const SharedBitmap& iconOf(const OrbitRep* orbit)
{
    return orbit->propagatorKind ? resourceBitmap("satellite.bmp") : orbitIcon();
}

// The cast is unchecked, so the member must come from the orbit list; add takes nothing but
// OrbitRep objects.
OrbitRep* orbitOf(BaseObj* member)
{
    return static_cast<OrbitRep*>(member);
}

// The pair holds references into the orbit, so writing through it moves the icon itself.
std::pair<int32_t&, int32_t&> placeOf(BaseObj* member)
{
    OrbitRep* orbit = orbitOf(member);
    return {orbit->iconX, orbit->iconY};
}

} // namespace

OrbitList::~OrbitList()
{
    clear();
}

// The orbit must already be out of the container: the delete would otherwise leave a dangling
// pointer there. The dialog and the database are dealt with while the object is still alive.
void OrbitList::dispose(OrbitRep* orbit)
{
    orbit->closeWin();
    database().forget(orbit);
    delete orbit;
}

BaseObj* OrbitList::find(const char* name, const char*)
{
    for (BaseObj* orbit : orbits)
        if (std::strcmp(orbit->name, name) == 0)
            return orbit;
    return nullptr;
}

void OrbitList::clear()
{
    // The count is read again on each turn and the orbit is extracted before it is disposed of, so
    // the list holds no deleted orbit at any moment.
    while (orbits.nbElem() > 0)
        dispose(orbitOf(orbits.extract(orbits.nbElem() - 1)));
}

BaseObj* OrbitList::findById(int type, int id)
{
    for (BaseObj* orbit : orbits)
        if (orbit->type == type && orbit->id == id)
            return orbit;
    return nullptr;
}

// Unlike findById this ignores the type, which suits callers that hold a bare number, such as the
// simulation event and the plug-in's pick.
OrbitRep* OrbitList::findByObjectId(int id)
{
    for (BaseObj* orbit : orbits)
        if (orbit->id == id)
            return orbitOf(orbit);
    return nullptr;
}

std::unique_ptr<GfxObjList> OrbitList::getAll(int type)
{
    if (type != OrbitRep::kType)
        return nullptr;
    auto all = std::make_unique<GfxObjList>("OrbitList::getAll");
    for (BaseObj* orbit : orbits)
        all->add(orbit);
    return all;
}

OrbitRep* OrbitList::create(int x, int y, int twoLine, const char* name)
{
    if (twoLine)
        return add(new OrbitTLE(this, x, y, name));
    OrbitRep* orbit = add(new OrbitRep(this, x, y, name));
    orbit->epoch = currentScenario ? currentScenario->startDate() : kJ2000;
    return orbit;
}

OrbitRep* OrbitList::add(OrbitRep* orbit)
{
    // An id of -1 means none yet. It has to be settled before the name, since a clash-free name is
    // built with the id.
    if (orbit->id == -1)
        orbit->newId();
    BaseObj* namesake = find(orbit->name, nullptr);
    if (namesake && namesake != orbit)
        orbit->copyName(clashFreeName(orbit->defaultPrefix(), "orbit", orbit->id).c_str(), 0);
    // detach looks for this mark when the run stops and deletes the orbits that bear it.
    if (simulationActive())
        orbit->runtimeCreated = 1;
    orbit->list = this;
    orbit->setSection(this);
    orbits.add(orbit);
    orbits.sortByName();
    return orbit;
}

std::string OrbitList::newName(const OrbitRep* orbit)
{
    return importedName(*orbit, orbit->defaultPrefix());
}

void OrbitList::computeAll(double julianDate)
{
    const int count = orbits.nbElem();
    const bool shown = progressWindow && count >= kProgressFrom;
    if (shown)
        progressWindow->start("Computing Orbits...", false);
    for (int i = 0; i < count; ++i) {
        orbitOf(orbits[i])->computeTrack(julianDate);
        // The percentage counts the orbit just done: the first of 60 gives 1, the last gives 100.
        if (shown)
            progressWindow->step(int(float(i + 1) / float(count) * 100.0f));
    }
    if (progressWindow)
        progressWindow->finish();
}

void OrbitList::arrange()
{
    if (!autoArrange)
        return;
    arrangeByName(orbits, [](BaseObj& orbit, int x, int y) {
        orbitOf(&orbit)->iconX = x;
        orbitOf(&orbit)->iconY = y;
    });
}

void OrbitList::convertTleToKepler()
{
    for (int i = 0; i < orbits.nbElem(); ++i) {
        OrbitRep* old = orbitOf(orbits[i]);
        if (old->selected < 1 || old->propagatorKind == 0)
            continue;
        // The copy takes over the elements last derived from the element set, but neither
        // propagator nor satellite. With its kind set to 0 below, the next refresh builds a
        // two-body propagator from those elements.
        auto* copy = new OrbitRep(old);
        copy->id = old->id;
        copy->propagatorKind = 0;
        copy->select(0);
        // The copy takes the slot before the old orbit is disposed of, so the index stays valid
        // and the loop needs no correction.
        orbits.setElem(i, copy, -1);
        workspace.currentAttachment = nullptr;
        dispose(old);
    }
}

void OrbitList::handleSimEvent(const EvtItem& event)
{
    // The const_cast serves LinkBytes, which takes a mutable pointer; the data is only read here.
    const LinkBytes data{const_cast<unsigned char*>(event.data), sizeof event.data};
    if (data.int32(kEventSubCode) != kNewDate)
        return;
    // computeTrack turns away just a date of 0, so infinities and NaN have to be stopped here.
    const double date = data.get<double>(kEventDate);
    if (!std::isfinite(date))
        return;
    OrbitRep* orbit = findByObjectId(data.int32(kEventId));
    // An id that matches no orbit falls back to the name. The buffer has one byte more than the
    // field, leaving room for a terminator after a name that fills all 80 bytes.
    if (!orbit) {
        char name[kEventNameSize + 1];
        data.text(kEventName, kEventNameSize, name, sizeof name);
        orbit = orbitOf(find(name, nullptr));
    }
    if (orbit)
        orbit->computeTrack(date);
}

// A failure does not end the loop: the remaining orbits are still refreshed and the result just
// remembers it.
int OrbitList::refreshAll()
{
    int all = 1;
    for (BaseObj* orbit : orbits)
        if (!orbit->refresh())
            all = 0;
    return all;
}

void OrbitList::setVisible(int16_t visible)
{
    for (BaseObj* orbit : orbits)
        orbitOf(orbit)->visible = visible;
}

Base* OrbitList::pointedBy(int x, int y, int mode, Base* except)
{
    return pageHit(orbits, x, y, mode, dynamic_cast<BaseObj*>(except), orbitIcon(), placeOf, [] {
        if (MainApp)
            MainApp->showSatelliteCatalogue();
    });
}

int OrbitList::selectInRect(int x1, int y1, int x2, int y2)
{
    const SharedBitmap& icon = orbitIcon();
    return selectIconsInRect(orbits, x1, y1, x2, y2, icon.width, icon.height, placeOf);
}

int OrbitList::moveSelected(int dx, int dy)
{
    return moveSelectedIcons(orbits, dx, dy, placeOf);
}

void OrbitList::remove(BaseObj* orbit)
{
    // Only an object that was really in the list is disposed of, which also makes the unchecked
    // cast in orbitOf valid.
    if (orbits.takeOut(orbit, MKEEP))
        dispose(orbitOf(orbit));
}

void OrbitList::forget(Base* object)
{
    // Most databases have none: the cast walks the object's type.
    if (orbits.nbElem() == 0)
        return;
    // The dynamic_cast needs a living object, so forget has to be called before the object is
    // deleted.
    auto* member = dynamic_cast<BaseObj*>(object);
    if (orbits.hasElem(member))
        orbits.takeOut(member, MKEEP);
    // The object may also be an entity that orbits point to. Clearing the link matters because the
    // destructor of OrbitRep follows it.
    for (BaseObj* member : orbits) {
        OrbitRep* orbit = orbitOf(member);
        if (orbit->entity && static_cast<Base*>(orbit->entity) == object)
            orbit->entity = nullptr;
    }
}

void OrbitList::detach()
{
    orbits.detachAll();
    // Running downwards keeps the indices right: extracting element 3 of 5 moves the last one to
    // 3, and that one has been visited already.
    for (int i = orbits.nbElem() - 1; i >= 0; --i) {
        OrbitRep* orbit = orbitOf(orbits[i]);
        if (orbit->runtimeCreated)
            dispose(orbitOf(orbits.extract(i)));
    }
}

void OrbitList::draw(Draw* drawing)
{
    database().plugins.call(Plugin::kOrbitDraw, drawing, currentScenario, 0);
}

OrbitRep* OrbitList::pick(Draw* drawing)
{
    const Plugin& calls = database().plugins;
    if (!calls.bound(Plugin::kOrbitDraw))
        return nullptr;
    // 0 is the call's miss, never an orbit's id.
    const int id = calls.call(Plugin::kOrbitDraw, drawing, currentScenario, kPickMode);
    return id ? findByObjectId(id) : nullptr;
}

void OrbitList::drawDiagram(Canvas* canvas)
{
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    // The style is kept here and put back at the end, so that drawing the icons and names does not
    // change the canvas font for later drawing.
    const int style = canvas->font().style;
    drawDatabaseIcon(canvas, dx, dy, catalogueIcon(), kBlack);
    if (orbits.nbElem() == 0) {
        canvas->setFontStyle(style);
        canvas->setFontColor(kBlack);
        canvas->setBrushColor(diagramBackground);
        canvas->textOut(100 + dx, 150 + dy, "No Orbit");
    }
    for (BaseObj* member : orbits) {
        OrbitRep* orbit = orbitOf(member);
        drawIconMember(canvas, orbit->iconX + dx, orbit->iconY + dy, iconOf(orbit), kOrbitLook, orbit->selected >= 1,
                       kBlack, false, orbit->name);
    }
    canvas->setFontStyle(style);
}

void OrbitList::save(FILE* file)
{
    const WholeInRuntimeCopy whole;
    saveNumbers(file, orbits.nbElem());
    for (BaseObj* member : orbits) {
        // The kind goes ahead of the record because load must know which class to construct before
        // it can read the record.
        saveNumbers(file, int(orbitOf(member)->propagatorKind));
        member->save(file);
    }
    BaseList::save(file);
}

int OrbitList::load(FILE* file, int version)
{
    clear();
    int32_t count = 0;
    if (!loadCount(file, "orbits", count))
        return 0;
    // The orbits wait here until the whole section has been read. A failure on the way deletes
    // them with the vector and leaves the list empty.
    std::vector<std::unique_ptr<OrbitRep>> read;
    for (int32_t i = 0; i < count; ++i) {
        // Files from before the kind was stored keep the default 1, so their records are read as
        // two-line orbits.
        int32_t kind = 1;
        if (version >= kVersionOrbitListKinds && loadNumbers(file, kind) != 1)
            return readFailure(file, "the orbit's kind");
        read.push_back(kind ? std::make_unique<OrbitTLE>(this, 0, 0, nullptr)
                            : std::make_unique<OrbitRep>(this, 0, 0, nullptr));
        if (!read.back()->load(file, version))
            return readFailure(file, "an orbit's record");
    }
    if (!BaseList::load(file, version))
        return 0;
    // Ownership passes to the list one by one; add renames an orbit whose name is taken and
    // restores the sorting.
    for (std::unique_ptr<OrbitRep>& orbit : read)
        add(orbit.release());
    return 1;
}
