#pragma once

// Not built yet: a scenario of the database. Of the scenario record it reads and writes what
// every object has, the Base record and the word of its own file, followed by "NULL" where the
// scenario's own contents (entities, terrain, player, events, date...) stand: a record that
// holds them is refused, never read in part. The entities (the interface binder uses them) and
// the events, facts and orders of a scenario live only in memory. The scenarios subsystem
// replaces it.

#include <iosfwd>
#include <memory>

#include "core/Array.h"
#include "database/Base.h"
#include "database/BaseList.h"
#include "database/CodeItem.h"
#include "database/GfxObjList.h"
#include "model/entities/EntRep.h"
#include "model/behaviour/EventList.h"
#include "model/behaviour/FactList.h"
#include "model/behaviour/OrderList.h"
#include "model/scenario/ScnDate.h"
#include "model/scenario/WindMgr.h"
#include "plugins/ScnFeatures.h"
#include "terrain/Editor3D.h"
#include "terrain/MeshMgr.h"
#include "terrain/RoadMgr.h"
#include "terrain/TerrainRep.h"

class Database;
class RtInterface;
struct EvtItem;
struct GphItem;
struct IfcItem;
struct RuntimeMsg;

class ScnRep : public Base, public BaseList {
public:
    static constexpr int kFindOwnFields = 2;  // findText flag: the scenario's own fields

    // A scenario of the database; with the database's single catalog it shares that catalog,
    // else it has its own.
    explicit ScnRep(Database* owner = nullptr);
    ~ScnRep() override;

    // Draws a fresh id for the scenario and its entities.
    int newId() override;
    // Deletes the entities and empties the catalog it owns.
    void clear() override;
    void save(FILE* file) override;
    // 0 (logged) for a record that holds the scenario's contents.
    int load(FILE* file, int version) override;
    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int, int, int) override { return nullptr; }
    // A copy with the name and the events, facts and orders, without entities.
    Base* clone() override;
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint* out) override { *out = {0, 0}; }
    const char* conditionText() override { return nullptr; }
    BaseObj* find(const char*, const char*) override { return nullptr; }
    GfxObjList* getList() override { return &members; }

    // Without a folder the record inline; with one, the file name token "<name>.db" and the
    // file "<folder>/<name>.db" with the header "17\t490\n". A file that cannot be written adds
    // "Scenario <name> is read-only!" to the database's info text.
    void saveOwnFile(FILE* file, const char* folder);
    // The counterpart; an own file that cannot be opened leaves the scenario empty under the
    // file's name. 0 when the record cannot be read.
    int loadOwnFile(FILE* file, int version, const char* folder);

    // The design entity (findEntity) or catalog entry (findCatalog) of the name or id; null
    // when none.
    EntRep* findEntity(const char* text) const;
    EntRep* findCatalog(const char* text) const;
    EntRep* findEntityById(int entityId) const;
    EntRep* findCatalogById(int entityId) const;

    // Adds the entity (given the scenario) and numbers the records by their place; with the
    // flag, an entity whose name another entity carries takes a free name first.
    void addEntity(EntRep* entity, int flag);
    // A name for the entity that no other entity of the scenario carries: its stem with the
    // next free number, else "<prefix>_<id>"; null when none is free. Pool.
    const char* uniqueName(const EntRep* entity) const;

    // The scenario itself or an object of its entities, or null.
    Base* findById(int filter, int objectId);
    // Refreshes the scenario's tree node.
    void refreshNode() {}
    // Whether an entity (design, catalog or the player) has a behaviour of that definition.
    int usesLogic(const char* definition) const;
    int usesKnow(const char* definition) const;
    int usesModel(const char* definition) const;
    // Detach a definition from every entity.
    void removeLogic(BaseObj*) {}
    void removeKnow(BaseObj*) {}
    void removeModel(BaseObj*) {}
    // Unselects the entities and run-time players (1112: all).
    void unselectAll(int) {}
    // Links every entity to the scenario again after its catalog changed.
    void relinkAll() {}
    // Deletes the scenario's own catalog with what it still holds.
    void dropCatalog();
    // A new own catalog holding a clone of every entity of the shared one.
    void copyCatalog(const DArray<EntRep>& shared);
    void fixLinks() {}
    void runStart() {}
    // The run stop: the pool may be reported too small again.
    void runStop() { EntScnRep::resetPoolWarning(); }
    void fadeAll() {}
    void updateMap(int, int) {}
    void behaviorsUsing(BaseObj*, int, KArray<BaseObj>*) {}
    // Every entity whose class name is oldName takes newName.
    void renameClass(const char*, const char*) {}
    void markModels() {}
    int featureCount() const { return features.inUse(); }
    // With the flag kFindOwnFields: the hits in the events, facts and orders, replaced when a
    // replacement is given.
    int findText(const char* search, const char* replacement, int flags, KArray<Root>* result);
    // The scenario's share of the generated source for a pass: the world passes 0, 1 and 3 go
    // to the mesh, wind and road managers, the entity passes to its entities, catalog entries
    // and player, and pass 59 writes its block of setUserData().
    void generate(FILE* out, int pass);
    // The entry of the "Make Document" text: "Scenario <name>: " and the description.
    void writeDocument(std::ostream& out);
    // The default initialization and tic codes of a scenario.
    static const char* defaultInitCode();
    static const char* defaultTicCode();
    // The scenario template templateName of the database's template: its file holds the record
    // save writes, after the line "17\t490\n"; 1 when it was written, or read back whole.
    int writeTemplate(const char* templateName);
    int readTemplate(const char* templateName);
    void reproject(int) {}
    // The Julian date of the scenario's start.
    double startDate() const { return 0.0; }

    DArray<EntRep> entities;             // the design entities, owned
    DArray<EntRep>* catalog = nullptr;   // the catalog entries: its own or the database's
    Database* database;
    std::unique_ptr<TerrainRep> terrain;
    Editor3D editor3D;
    ScnFeatures features;
    MeshMgr meshes;
    WindMgr winds;
    RoadMgr roads;
    EntRep player;
    FactList facts{"Scn_Facts", this};
    EventList events{"Scn_Events", this};
    OrderList orders{"Scn_Orders", this};
    ScnDate date;
    CodeItem callbackCode;
    CodeItem cycleCode;
    DisplayCode displayCode;
    // Not built yet: the scenario's side of a run. Events by name, monitor records and
    // graphics records are not handled; an interface message is read to its end record.
    int handleSimEvent(const EvtItem*) { return ++simEventsHandled, 0; }
    int rtEnter(const RuntimeMsg*) { return 0; }
    int rtLeave(const RuntimeMsg*) { return 0; }
    void forwardGraphics(GphItem*) {}
    void applyInterfaceRecords(const IfcItem& first, RtInterface& ring);
    // The running entity of that name; the design entities stand in until run-time copies
    // exist.
    EntRep* findRuntimeEntity(const char* name);
    int simEventsHandled = 0;
    // Not built yet: the run's players. buildRuntimePlayers only marks them built and sends
    // "_GuiReady"; the design entities stand in for the players; the time text is the start's.
    void buildRuntimePlayers();
    void resetBehaviourTimes() { ++behaviourResets; }
    int runtimePlayerCount() const { return entities.nbElem(); }
    const char* timeText() const { return "00:00:00"; }
    int runtimeBuilt = 0;
    int behaviourResets = 0;
    int compilerAsked = 0;  // the compilers were compared for this scenario

    int boxX = 100;
    int boxY = 100;
    int standalone = 0;
    int muteSharedMem = 0;
    int mapFocus = 0;

private:
    int uses(GfxObjList EntRep::*kind, const char* definition) const;

    std::unique_ptr<DArray<EntRep>> ownCatalog_;
    GfxObjList members;
};
