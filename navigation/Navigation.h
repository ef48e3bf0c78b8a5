#pragma once

// Not built yet: the navigation section of the database: the navigation database, the flight
// plans and the orbits. It holds all three, but its own block is still the empty one; the
// navigation subsystem replaces it.

#include <memory>
#include <string>

#include "database/EmptySection.h"
#include "database/BWin.h"
#include "database/GfxObjList.h"
#include "navigation/FPlanList.h"
#include "navigation/FlightPlan.h"
#include "navigation/OrbitList.h"
#include "navigation/OrbitRep.h"
#include "navigation/RNavRep.h"

class Draw;
class TerrainRep;

// A BWin for the navigation database's dialog, which is opened on the section.
class Navigation final : public EmptySection, public BWin {
public:
    Navigation() : EmptySection("the navigation data")
    {
        fplans.rnav = &rnav;
        fplans.section = this;
        rnav.forgetHook = [this](const void* item) { fplans.forget(item); };
    }
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Empties the navigation database, the flight plans and the orbits.
    void clear()
    {
        rnav.clear();
        fplans.clear();
        orbits.clear();
    }
    // The flight plan (119) or orbit (131) of the id, else null.
    BaseObj* find(int type, int id)
    {
        return type == FlightPlan::kType ? fplans.findById(type, id)
               : type == OrbitRep::kType ? orbits.findById(type, id)
                                         : nullptr;
    }
    // The flight plans (119) or orbits (131); null when none.
    std::unique_ptr<GfxObjList> getAll(int type)
    {
        return type == FlightPlan::kType ? fplans.getAll(type) : orbits.getAll(type);
    }
    // Not built yet: the navigation database is not processed again after a database load; the
    // plans are relinked.
    void relink() { fplans.relinkAll(); }
    const char* checkWarnings()
    {
        const char* warning = fplans.checkWarnings();
        return warning ? warning : orbits.checkWarnings();
    }
    const char* checkErrors()
    {
        const char* error = fplans.checkErrors();
        return error ? error : orbits.checkErrors();
    }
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
    void runStop()
    {
        fplans.runStop();
        rnav.restoreEdits();
        orbits.detach();
    }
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
    // Not built yet: the section's own block is the empty one, so a section holding flight
    // plans or orbits cannot be written without losing them: why, naming what it holds, or
    // null when it can.
    const char* saveRefusal()
    {
        const bool holdsPlans = fplans.getList()->nbElem() > 0;
        const bool holdsOrbits = orbits.getList()->nbElem() > 0;
        if (holdsPlans && holdsOrbits)
            return "The flight plans and the orbits cannot be saved yet: delete them to save the database.";
        if (holdsPlans)
            return "The flight plans cannot be saved yet: delete them to save the database.";
        return holdsOrbits ? "The orbits cannot be saved yet: delete them to save the database." : nullptr;
    }
    // Recomputes the panel geometry; the map coordinates for a terrain.
    void layout() {}
    void reproject(TerrainRep* terrain)
    {
        fplans.reproject(terrain);
        rnav.reproject(terrain);
    }
    // The navigation layer on the map: the navigation database, the flight plans, the orbits.
    void draw(Draw* draw)
    {
        rnav.draw(draw, 0);
        fplans.drawMap(draw);
        orbits.draw(draw);
    }
    void setDraw(Draw* draw) { mapDraw = draw; }
    // Hands the navigation database's map-drawing plug-in call the event code 16.
    void release(Draw* draw) { rnav.draw(draw, 16); }
    // The navigation database's pick through its plug-in call: its answer, or 0.
    int getAt(Draw* draw) { return rnav.pickPlugin(draw); }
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
