#pragma once

// Not built yet: the navigation section of the database: the navigation database, the flight
// plans and the orbits. It holds the navigation database and the orbits, but no flight plan, and
// its own block is still the empty one; the navigation subsystem replaces it.

#include <memory>
#include <string>

#include "database/EmptySection.h"
#include "database/GfxObjList.h"
#include "navigation/OrbitList.h"
#include "navigation/OrbitRep.h"
#include "navigation/RNavRep.h"

class Draw;
class TerrainRep;

class FPlanList final : public EmptyList {
public:
    FPlanList() : EmptyList("the flight plans") {}

    // The flight plan under the map point, or null.
    BaseObj* getAt(Draw*) { return nullptr; }
    // A new flight plan at (x, y) of the list page, added to the list: none is made yet.
    BaseObj* newFlightPlan(int, int, const char*) { return nullptr; }
    // Drops every reference to a navigation record or plan being removed: none is held.
    void forget(const void*) {}

    // The navigation records the plans' points re-created since the count was reset.
    int repairCount = 0;
    // What a click on the map does: 8 hands the position to the flight-plan dialog.
    int pickMode = 0;
};

class Navigation final : public EmptySection {
public:
    Navigation() : EmptySection("the navigation data")
    {
        rnav.forgetHook = [this](const void* item) { fplans.forget(item); };
    }
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Empties the navigation database, the flight plans and the orbits.
    void clear()
    {
        rnav.clear();
        orbits.clear();
    }
    // The flight plan (119) or orbit (131) of the id, else null.
    BaseObj* find(int type, int id) { return type == OrbitRep::kType ? orbits.findById(type, id) : nullptr; }
    // The flight plans (119) or orbits (131); null when none.
    std::unique_ptr<GfxObjList> getAll(int type) { return orbits.getAll(type); }
    // Not built yet: processes the navigation database again after a database load.
    void relink() {}
    const char* checkWarnings() { return orbits.checkWarnings(); }
    const char* checkErrors() { return orbits.checkErrors(); }
    // The navigation (RNav) database: emptied, or given a file, processed once read; 1 when the
    // file was read.
    void clearRNav() { rnav.clear(); }
    int loadRNav(const char* file)
    {
        rnav.setFile(file);
        if (!rnav.filePath())
            return 0;
        rnav.process();
        return 1;
    }
    void runStart() { orbits.attach(); }
    void runStop() { orbits.detach(); }
    void fadeAll() {}
    void unselectAll()
    {
        fplans.unselectAll();
        orbits.unselectAll();
    }
    void newIds()
    {
        fplans.newIds();
        orbits.newIds();
    }
    // The selected flight plan or orbit of the type, or null; the number selected.
    Base* getSelected(int) { return nullptr; }
    int countSelected() { return 0; }
    // The check of the orbits; 1.
    int check() { return 1; }
    // Not built yet: the section's own block is the empty one, so a section holding orbits
    // cannot be written without losing them: why, or null when it can.
    const char* saveRefusal()
    {
        return orbits.getList()->nbElem() > 0 ? "The orbits cannot be saved yet: delete them to save the database."
                                              : nullptr;
    }
    // Recomputes the panel geometry; the map coordinates for a terrain.
    void layout() {}
    void reproject(TerrainRep*) {}
    // The navigation layer on the map: the orbits.
    void draw(Draw* draw) { orbits.draw(draw); }
    void setDraw(Draw* draw) { mapDraw = draw; }
    // Hands the navigation database's map-drawing plug-in call an event code (16: release).
    void release(Draw*) {}
    // The navigation object under the map point, or null.
    BaseObj* getAt(Draw*) { return nullptr; }
    int findText(const char*, const char*, int, int, KArray<Root>*) { return 0; }
    // The flight plans, then the orbits.
    void generate(FILE* out, int pass)
    {
        fplans.generate(out, pass);
        orbits.generate(out, pass);
    }

    RNavRep rnav;
    FPlanList fplans;
    OrbitList orbits;

    Draw* mapDraw = nullptr;  // the map's main drawing object
};
