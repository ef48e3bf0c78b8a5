#pragma once

// The orbits of the navigation section: Keplerian and two-line orbits sorted by name, their
// tracks computed at a date, the orbit page of the diagram pane (the satellite catalogue's icon
// and one icon per orbit) and the map's orbit plug-in call. The list owns its orbits.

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
class OrbitRep;
struct EvtItem;

class OrbitList final : public BaseList, public BWin, public NameScope {
public:
    // Events of the simulation that report an orbit's date.
    static constexpr int kSimEventCode = 1007;

    OrbitList() = default;
    // Deletes the orbits.
    ~OrbitList() override;

    // The orbit of exactly this name; the folder does not count.
    BaseObj* find(const char* name, const char* folder) override;
    GfxObjList* getList() override { return &orbits; }
    int holdsName(int type, const char* name) const override { return orbits.find(type, name) != nullptr; }

    // Deletes every orbit, each after its dialog is closed and the database has forgotten it.
    void clear();
    BaseObj* findById(int type, int id);
    OrbitRep* findByObjectId(int id);
    // For the orbit type a new list of every orbit, labelled "OrbitList::getAll"; else null.
    std::unique_ptr<GfxObjList> getAll(int type);
    Base* getSelectedOfType(int type) { return orbits.getSelectedOfType(type); }
    const char* checkErrors() { return orbits.checkErrors(); }
    const char* checkWarnings() { return orbits.checkWarnings(); }

    // A new Keplerian orbit (its epoch the current scenario's date, J2000 without one) or a
    // two-line one at the icon point, added; its track is not computed.
    OrbitRep* create(int x, int y, int twoLine, const char* name);
    // Takes the orbit in: an id when it has none, a free name, the run-time mark while the
    // simulation runs or is paused, this list as its name scope; the list stays sorted by name.
    // Returns the orbit.
    OrbitRep* add(OrbitRep* orbit);
    // The orbit's name when no other orbit bears it, else a free one made from it.
    std::string newName(const OrbitRep* orbit);

    // Every track at the Julian date, with a progress window past 50 orbits.
    void computeAll(double julianDate);
    // With arrange set, lines the icons up by name in rows across the diagram's drawing area.
    void arrange();
    // The selected two-line orbits become Keplerian ones in their places, unselected; each old
    // one's dialog is closed and the database forgets it.
    void convertTleToKepler();
    // A date the simulation reports for an orbit (sub-code 29): its track moves there.
    void handleSimEvent(const EvtItem& event);
    // Refreshes every orbit; 0 when one refresh failed.
    int refreshAll();
    void afterLoad() { orbits.resetModified(); }
    void showAll() { setVisible(1); }
    void hideAll() { setVisible(0); }
    void unselectAll() { orbits.unselectAll(); }
    void newIds() { orbits.newIds(); }

    // The catalogue icon (a click of the selection tool opens the catalogue), else the last
    // orbit whose icon holds the point, except one; a miss unselects the orbits unless hovering.
    Base* pointedBy(int x, int y, int mode, Base* except);
    // Selects the orbits whose whole icon box lies strictly inside; how many.
    int selectInRect(int x1, int y1, int x2, int y2);
    // Moves the icons of the selected orbits; how many.
    int moveSelected(int dx, int dy);
    // Takes the orbit out of the list and deletes it; another object is ignored.
    void remove(BaseObj* orbit);
    // Takes the object out of the list without deleting it; orbits linked to it let it go.
    void forget(Base* object);
    // Run start and stop: the stop deletes the orbits made during the run.
    void attach() { orbits.attachAll(); }
    void detach();

    // The orbits on the map through the orbit plug-in call; pick answers the orbit whose id
    // the call answers, null without one or without the call.
    void draw(Draw* drawing);
    OrbitRep* pick(Draw* drawing);
    // The orbit page of the diagram pane.
    void drawDiagram(Canvas* canvas);

    // The count, each orbit's kind and record, then the list's own trailer; code sections are
    // written even in the run-time copy.
    void save(FILE* file);
    // Replaces the orbits with the file's; 0, the list empty, when the file is broken (logged).
    int load(FILE* file, int version);
    // The generated code of a pass.
    void generate(FILE* out, int pass);

    int32_t autoArrange = 0;  // the icons are lined up by arrange
    GfxObjList orbits;

private:
    void setVisible(int16_t visible);
    // Closes the orbit's dialog, has the database forget it and deletes it.
    static void dispose(OrbitRep* orbit);
};
