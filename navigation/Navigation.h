#pragma once

// The navigation section of the database: the navigation database, the flight plans, the
// orbits and the satellite catalogue. It passes each of the database's broadcasts on to them in
// a fixed order, and draws the navigation page of the diagram pane.

#include <cstdint>
#include <cstdio>
#include <memory>

#include "database/BWin.h"
#include "database/GfxObjList.h"
#include "navigation/flightplan/FPlanList.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/orbit/OrbitList.h"
#include "navigation/orbit/OrbitRep.h"
#include "navigation/rnav/RNavRep.h"
#include "navigation/orbit/SpaceDb.h"

class Canvas;
class Draw;
class Root;
class TerrainRep;
struct SharedBitmap;
template <class T> class KArray;

// A BWin for the navigation database's dialog, which is opened on the section.
class Navigation final : public BWin {
public:
    // The page of the diagram pane the section draws.
    static constexpr int kPageKind = 1055;

    // Loads the page's two pictures when they are not loaded.
    Navigation();
    // Empties the section and releases the page's pictures, so that the next section loads them
    // again.
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Names the section in the read's messages.
    const char* what() const { return "the navigation data"; }

    // Empties the navigation database, the flight plans and the orbits.
    void clear();
    // The flight plan (119) or orbit (131) of the id, else null.
    BaseObj* find(int type, int id);
    // The navigation database, then the blocks of the flight plans, the orbits and the catalogue.
    void save(FILE* file);
    // Empties the section, then reads what save wrote; files of the version of the orbits'
    // block and later hold the orbits and the catalogue. 0 when a block cannot be read (logged).
    int load(FILE* file, int version);
    // The navigation database processed, the plans relinked (the database processed again when
    // that changed it), then the orbits.
    void relink();
    const char* checkWarnings();
    const char* checkErrors();
    void runStart();
    // The plans' run stop, the navigation items edited during the run restored, the orbits made
    // during the run deleted.
    void runStop();
    void fadeAll();
    // The rectangle selection of the current kind's list: the flight plans (119) or the orbits
    // (131); 0 for another kind.
    int selectInRect(int x1, int y1, int x2, int y2);
    void unselectAll();
    // The selected flight plan of the type, else the selected orbit; null when none.
    Base* getSelected(int type);
    // Selected flight plans plus selected orbits.
    int countSelected();
    void newIds();
    // The orbits' tracks at the current scenario's date; 1.
    int check();
    // Recomputes the panel geometry; the map coordinates for a terrain.
    void layout() {}
    void reproject(TerrainRep* terrain);
    void updateMap() {}
    // The plans and the orbits drop the object that is being removed.
    void forget(Base* object);
    // The hits in the flight plans and the orbits.
    int findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result);
    // The value the database hands down, kept in the section and the navigation database; 0 is
    // ignored.
    void setHandle(std::int32_t value);
    // The navigation layer on the map: the navigation database, the flight plans, the orbits.
    void draw(Draw* draw);
    void setDraw(Draw* draw) { mapDraw = draw; }
    // Hands the navigation database's map-drawing plug-in call the event code 16.
    void release(Draw* draw) { rnav.draw(draw, 16); }
    // The navigation database's pick through its plug-in call: its answer, or 0.
    int getAt(Draw* draw) { return rnav.pickPlugin(draw); }
    // A new list of every flight plan (type 119 or 1112) and orbit (131 or 1112); null when
    // there is none.
    std::unique_ptr<GfxObjList> getAll(int type);

    // The navigation database: emptied, or given a file, processed once read; 1 when the file
    // was read.
    void clearRNav() { rnav.clear(); }
    int loadRNav(const char* file);
    // The flight plans, then the orbits.
    void generate(FILE* out, int pass);

    // The navigation page: the text of navigation.txt, one line per sentence, the flight-plan
    // and the orbit icons with their labels.
    void drawPage(Canvas* canvas);
    // The icon of the navigation page under the point: 119 (flight plans), 131 (orbits), else 0;
    // 0 on any other page.
    int pageHit(int x, int y, int pageKind) const;
    // The page's pictures, as the last section to load them found them.
    static const SharedBitmap& planIcon();
    static const SharedBitmap& orbitIcon();

    RNavRep rnav;
    FPlanList fplans;
    OrbitList orbits;
    SpaceDb spaceDb;
    std::int32_t handle = 0;
    std::int32_t spare = 0;
    std::int32_t currentKind = 0;  // 119 or 131: the list the rectangle selection applies to

    Draw* mapDraw = nullptr;  // the map's main drawing object
};
