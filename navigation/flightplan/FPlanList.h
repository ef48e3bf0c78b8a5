#pragma once

// The flight plans of the navigation section, sorted by name: their naming, their list record,
// the flight-plan page of the diagram pane (the navigation database's icon and one icon per
// plan), the run's routing of the simulation's reports and the map's flight-plan plug-in call.
// The list owns its plans.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "database/BWin.h"
#include "database/Base.h"
#include "database/BaseList.h"
#include "database/GfxObjList.h"

class Base;
class Canvas;
class Draw;
class FlightPlan;
class RNavRep;
class Root;
class TerrainRep;
struct EvtItem;

class FPlanList final : public BaseList, public BWin, public NameScope {
public:
    FPlanList() = default;
    // Deletes the plans.
    ~FPlanList() override;

    // The plan of exactly this name; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &plans; }
    int holdsName(int type, const char* name) const override { return plans.find(type, name) != nullptr; }

    // Deletes every plan, each after its dialog is closed and the database has forgotten it.
    void clear();
    BaseObj* findById(int type, int id) { return plans.findById(type, id); }
    FlightPlan* findByObjectId(int id);
    // For the flight-plan type a new list of every plan, labelled "FPlanList::getAll"; else null.
    std::unique_ptr<GfxObjList> getAll(int type);
    Base* getSelectedOfType(int type);
    const char* checkErrors() { return plans.checkErrors(); }
    const char* checkWarnings() { return plans.checkWarnings(); }

    // A new plan at the icon point, added; without a name it is the first free "Fpl<n>".
    FlightPlan* create(int x, int y, const char* name);
    // Takes the plan in: an id when it has none, a free name, the run-time mark while the
    // simulation runs or is paused, this list as its name scope; the list stays sorted by
    // name. Returns the plan.
    FlightPlan* add(FlightPlan* plan);
    // The name of a plan brought in from a file: its own when no other plan bears it, else a
    // free one made from it.
    std::string newName(const FlightPlan* plan);

    // After a load: no repair counted yet, every plan relinked.
    void finishLoad();
    void relinkAll();
    void reproject(TerrainRep* terrain);
    // With arrange set, lines the icons up by name in rows across the diagram's drawing area.
    void arrange();
    void unselectAll() { plans.unselectAll(); }
    void newIds() { plans.newIds(); }

    // A plan leaves the list without being deleted; another object is ignored.
    void forget(Base* object);
    // A navigation record is removed: the plans' points on it are deleted, and a plan left
    // without points leaves the list and is deleted.
    void forget(const void* record);
    // Takes the plan out of the list and deletes it; another object is ignored.
    void remove(BaseObj* plan);
    // A report of the simulation goes to the plan named in its data; none, it is dropped.
    void onRuntimeEvent(const EvtItem& event);
    // The first plan an entity of the name flies.
    FlightPlan* findPlanOfEntity(const Root* entity);
    // Run stop: the followers are let go, the plans made during the run deleted.
    void runStop();

    // The plans on the map through the flight-plan plug-in call; pickMap answers the call's
    // result, 0 without the call.
    void drawMap(Draw* drawing);
    int pickMap(Draw* drawing);
    // The flight-plan page of the diagram pane.
    void paint(Canvas* canvas);
    // The navigation database's icon (a click of the selection tool opens its dialog on the
    // section), else the last plan but except whose icon holds the point; a miss unselects
    // the plans unless hovering.
    Base* pointedBy(int x, int y, int mode, Base* except);
    // Selects the plans whose whole icon box lies strictly inside; how many.
    int selectInRect(int x1, int y1, int x2, int y2);
    // Moves the icons of the selected plans; how many.
    int moveSelected(int dx, int dy);

    // The count, each plan's record, then the list's own trailer; code sections are written
    // even in the run-time copy.
    void save(FILE* file);
    // Replaces the plans with the file's; 0, the list empty, when the file is broken (logged).
    int load(FILE* file, int version);
    // The generated code of a pass: none for a plan.
    void generate(FILE* out, int pass) { plans.generate(out, pass); }

    std::int16_t pickMode = 0;    // 8 while the flight-plan dialog waits for a map position
    std::int16_t spare = 0;
    std::int16_t repairCount = 0; // navigation records relinking re-created since the load
    std::int16_t autoArrange = 0; // the icons are lined up by arrange
    RNavRep* rnav = nullptr;      // the section's navigation database, handed to new plans
    BWin* section = nullptr;      // the navigation section, which its dialog is opened on
    GfxObjList plans;

private:
    // Closes the plan's dialog, has the database forget it and deletes it.
    static void dispose(FlightPlan* plan);
};
