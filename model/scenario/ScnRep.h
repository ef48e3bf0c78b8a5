#pragma once

// A scenario of the database (type 17): its design entities and catalog, its player, its facts,
// events and orders, its code sections and the map content that belongs to it (terrain,
// features, meshes, winds, roads), with its record in the database files, its own file, the
// ".scn" exchange file and its template.
//
// "Running" means that the run-time control block says running or paused: the entity
// operations then address the runtime players instead of the design entities.
//
// ScnRep.cpp: construction, copy, the Base operations, finders and selection.
// ScnEntities.cpp: adding, naming, removing and sorting entities, the catalog and the checks.
// ScnFile.cpp: the record, the own file, the exchange file and the template.
// ScnMaintain.cpp: the operations passed to every member, find and replace, the default code.
// ScnRuntime.cpp: the runtime players, run start and stop, the monitor, interface and graphics
// records of the simulation.
// ScnEvents.cpp: the simulation's events and the requests sent to it.
// ScnMap.cpp: the scenario on the map: drawing, plug-in notices, hit test, moves, placing,
// reprojection, resize, vertical scale, map focus and stored view.
// ScnDiagram.cpp: the scenario's entities and catalog as icons in the diagram pane.

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <optional>

#include "core/Array.h"
#include "core/IdIndex.h"
#include "core/WCoord.h"
#include "database/Base.h"
#include "database/BaseList.h"
#include "database/CodeItem.h"
#include "database/GfxObjList.h"
#include "database/TypeIds.h"
#include "model/entities/EntRep.h"
#include "model/behaviour/EventList.h"
#include "model/behaviour/FactList.h"
#include "model/behaviour/OrderList.h"
#include "model/scenario/ScnCalendar.h"
#include "model/scenario/ScnDate.h"
#include "model/scenario/WindMgr.h"
#include "plugins/ScnFeatures.h"
#include "terrain/Editor3D.h"
#include "terrain/MeshMgr.h"
#include "terrain/RoadMgr.h"
#include "terrain/TerrainRep.h"

class Canvas;
class Database;
class HmiSprites;
class Draw;
class RoutineRep;
class RtInterface;
struct EvtItem;
struct GphItem;
struct IfcItem;
struct RtTreeEntry;
struct RuntimeMsg;

// The entities of the graphics record being drawn, for the graphics plug-in.
extern EntRep* gfxFirstEntity;
extern EntRep* gfxSecondEntity;

class ScnRep : public Base, public BaseList {
public:
    static constexpr int kType = 17;
    static constexpr int kPlayerType = 60;

    // findText flags.
    static constexpr int kFindOwnFields = 2;    // name, description, lists and code
    static constexpr int kFindEntities = 4;     // entities, catalog entries and the player
    static constexpr int kFindFeatures = 1024;

    // Map focus: the map tab the scenario is edited in.
    static constexpr int kFocusTerrain = 1;
    static constexpr int kFocusFeatures = 2;
    static constexpr int kFocusMeshes = 3;
    static constexpr int kFocusSprites = 8;
    static constexpr int kFocusRoads = 9;
    static constexpr int kFocusWinds = 10;
    static constexpr int kFocusRNav = 11;

    // The diagram views of the scenario: its entities, its catalog.
    static constexpr int kEntitiesView = 1027;
    static constexpr int kCatalogView = 1029;
    // The hit-test mode that keeps the selection when nothing is hit.
    static constexpr int kKeepSelection = 1118;

    // The "Display in Environment" flags, in their order.
    enum DisplayFlag {
        kAllEntities, kAllEntityNames, kAllLogics, kAllKnowledge, kAllModels, kAllGraphs,
        kAllPatterns, kAllFlightPlans, kAllOrbits, kDisplayFlagCount
    };

    // A new scenario of the database (null: none yet): type 17, an empty own catalog, or the
    // database's with its single catalog, and the player "ScnPlayer".
    explicit ScnRep(Database* owner = nullptr);
    // The copy that clone makes: id -1, no database, its own entities, terrain and code, the
    // box 10 right and below.
    explicit ScnRep(const ScnRep& source);
    ScnRep& operator=(const ScnRep&) = delete;
    ~ScnRep() override;

    // Fresh ids for the scenario, its entities, its own catalog's entries, the player, the
    // meshes and the roads.
    int newId() override;
    // Deletes the entities and an own catalog (the catalog is then null), empties the lists and
    // the code; the terrain, meshes, winds, roads and features stay. Nothing while destroyed.
    void clear() override;
    // Refused (0) while locked, and as takeName refuses.
    int rename(const char* text, int check) override;
    // The map operations on the entities (design, or runtime players while running).
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The map hit test at a screen point (ScnMap.cpp); null where entities cannot be picked.
    // In the 3-D editor the plug-in picks (a miss unselects all unless mode keeps the
    // selection); else the entities from the last, a selected one asking its plug-in first.
    Base* pointedBy(int x, int y, int mode) override;
    Base* clone() override;
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint* out) override { *out = {0, 0}; }
    // The first selected entity (14 or kAnyType), else catalog entry (63 or kAnyType), else for
    // kAnyType the database's selected object.
    Base* getSelected() override { return getSelectedOfType(kAnyType); }
    Base* getSelectedOfType(int filter) override;
    // A new list of the selected entities and catalog entries; null when none is selected.
    std::unique_ptr<KArray<Base>> getAllSelected() override;
    // The after-load step: link.
    void resetModified() override { link(); }
    void forget(Base* object) override;
    // Every entity, entry and player drops the plan points that run the routine.
    void forgetRoutine(const RoutineRep* routine);
    // The first error (warning) of the entities, the catalog entries and the player; an empty
    // catalog first offers the default entry.
    const char* checkErrors() override;
    const char* checkWarnings() override;
    const char* conditionText() override { return nullptr; }
    BaseObj* find(const char*, const char*) override { return nullptr; }
    GfxObjList* getList() override { return nullptr; }

    // After a load or an import: the members link, the player's class "Entity" becomes
    // "Player", every member names this scenario its owner, the lists are sorted and arranged,
    // the vertical scale is applied.
    void link();
    // Every entity's links and validation registration, every catalog entry's links; while
    // running the runtime players' registration. 1.
    int refreshLinks();
    // After the terrain or its layers changed: while running the runtime players'
    // registration, else every entity's links and registration and every catalog entry's links.
    virtual void refreshEntities();

    // Files (ScnFile.cpp).
    // The scenario record at the current version.
    void save(FILE* file) override;
    // The record at a file version; 0 (logged with the place) when it is short or damaged, or
    // holds what this build cannot read yet (the HMI design and flight plans of old files).
    int load(FILE* file, int version) override;
    // Without a folder the record inline; with one the token "<name>.db" and the file
    // "<folder>/<name>.db" ("17\t490\n" and the record). A file that cannot be written adds
    // "\nScenario <name> is read-only!" to the database's info text.
    void saveOwnFile(FILE* file, const char* folder);
    // The counterpart. An own file that cannot be opened leaves the scenario empty under the
    // token's name (and, when the file exists, never written over); 0 when the record breaks
    // off or the file is newer.
    int loadOwnFile(FILE* file, int version, const char* folder);
    // "<dir><base>.scn", or "<data>/shared/<base>.scn" for a bare name; asks before an existing
    // file is replaced. False when declined or not written (the old file stays).
    int exportScn(const char* path);
    // Reads a ".scn" file into the scenario, when it is of type 17 and reads whole: fresh ids,
    // and the database's unique name on a clash. False, with nothing changed, otherwise.
    int importScn(const char* path);
    // The template "<data>/Template/<database template>/Scn_<name>.db": no design entities.
    // Nothing without a template name; 1 when written or read back whole.
    int writeTemplate(const char* templateName);
    int readTemplate(const char* templateName);

    // Finders: null when nothing matches.
    // The player by its name, else the entity of that name (runtime players while running).
    EntRep* findEntity(const char* text) const;
    EntRep* findDesignEntity(const char* text) const;
    EntRep* findEntityById(int entityId) const;
    EntRep* findCatalog(const char* text) const;
    EntRep* findCatalogById(int entityId) const;
    // The player (60), an entity (14), a catalog entry (63) of the id, else what the player,
    // the entities and an own catalog's entries hold.
    Base* findObject(int filter, int objectId);

    // Entities (ScnEntities.cpp).
    // A name for the entity that no entity (catalog entry) of the scenario carries; pool text.
    const char* uniqueName(const EntRep* entity);
    // The name's stem with the next free number, or the name when none is free; pool text.
    const char* numberedName(const char* text, int entityType);
    // Links the entity to the scenario under a unique name and appends it to the entities (a
    // catalog entry to the catalog).
    void insertEntity(EntRep* entity, int sort);
    // Takes a new entity as it is, with that id and name (null: its own); sort puts it at its
    // place by name in a list sorted by name.
    void insertEntityAs(EntRep* entity, int entityId, const char* text, int sort);
    // insertEntity, placed at the terrain centre unless placed on the map; a unit brings its
    // members. Nothing while locked.
    void addEntity(EntRep* entity, int sort);
    // Removes the entity (a unit with its members) from the scenario and deletes it. Nothing
    // while locked. MKEEP takes it out whole and alive: a unit keeps its members, which leave
    // the scenario with it, and the database forgets them all.
    void removeEntity(EntRep* entity, int mode = MDELETE);
    // Byte order of the names, entities (runtime players while running) then catalog.
    void sortByName();
    // Each design entity's index into the pool of runtime records: its place in name order,
    // the order in which the simulation fills the slots.
    void numberEntities();
    // A type-63 clone of the entity in the catalog, without unit or plan.
    EntRep* copyToCatalog(EntRep* entity, const char* text);
    // The entity and its members become catalog entries.
    EntRep* moveToCatalog(EntRep* entity, const char* text);

    // Selection: nothing counts in the map focus values where entities cannot be picked.
    int selectAll(int filter);
    void unselectAll(int filter);
    int countSelected(int filter);
    int countAllSelected() const;
    // The selection list refilled with the selected entities (runtime players while running).
    KArray<EntRep>* getSelectedEntities();

    int isFirstScenario() const;
    int countFeatures() const { return features.countFeatures(); }
    // The database's single-catalog flag.
    int dbFlag() const;
    // Whether the simulation runs or is paused.
    static bool running();
    // Whether entities can be picked, selected and counted in the map focus.
    bool entitiesActive() const;

    // Operations passed to every entity, catalog entry and the player (ScnMaintain.cpp).
    int usesLogic(const char* definition) const;
    int usesKnowledge(const char* definition) const;
    int usesModel(const char* definition) const;
    void updateLogic(int definitionId);
    void updateKnowledge(int definitionId);
    void updateModel(int definitionId);
    // The behaviours made from the definition are detached.
    void removeLogic(BaseObj* definition);
    void removeKnow(BaseObj* definition);
    void removeModel(BaseObj* definition);
    void resolveBehaviours();
    void fixLinks();
    // Its entities, catalog entries, runtime copies and player take their set symbols again.
    void retakeSymbols();
    void collectBehavioursUsing(int kind, BaseObj* object, KArray<BaseObj>* list);
    // Members whose class name is oldName get newName; an unnamed (default) class stays.
    void renameClass(const char* oldName, const char* newName);
    void markUsedModels();
    // The common find operation, the flags word before the result list.
    int findText(const char* search, const char* replacement, int replace, int byName, int flags,
                 KArray<Root>* result);
    // After an edit of the scenario: the plan points of every entity and catalog entry, and
    // while running of every runtime player, follow the features they hang on. 1.
    int endDrag();
    // Links every member to the scenario again after its catalog changed.
    void relinkAll();
    // Deletes an own catalog with what it still holds.
    void dropCatalog();
    // A new own catalog holding a clone of every entry of the shared one.
    void copyCatalog(const DArray<EntRep>& shared);

    // The default code texts; pool texts.
    static const char* defaultCallback();
    static const char* defaultCycleCode();
    static const char* default3dCode();
    static const char* defaultMapCode();

    // Refreshes the scenario's tree node.
    void refreshNode() {}
    void updateMap(int, int) {}
    // The scenario's share of the generated source for a pass: the world passes 0, 1 and 3 go
    // to the mesh, wind and road managers, the entity passes to its entities, catalog entries
    // and player, and pass 59 writes its block of setUserData().
    void generate(FILE* out, int pass);
    // The entry of the "Make Document" text: "Scenario <name>: " and the description.
    void writeDocument(std::ostream& out);

    // The map (ScnMap.cpp). The main drawing object is the terrain's view.
    // The layers, plug-in calls and entities in their order; the " Locked! " label last.
    void drawMap(Draw* draw);
    // In plan view, over the layers: the terrain's extent, its border and the database options'
    // grid inside it in the grid colour (crosses at the crossings for the cross grid, lines for
    // the others). The grid call draws it, or the map when the call is not bound.
    void drawGrid(Draw* draw) const;
    // A map event code (27 mouse down, 28 move, 29 up, 30 wheel, 31 key down) to the 3-D
    // editor plug-in in its view mode, else to the scenario plug-in, and to the validation
    // routines' map callbacks. 0.
    int notifyPlugins(Draw* draw, int code);
    // In the active map focus values, every entity (kAnyType) or the selected ones
    // (kSelectedOnly) moved by screen pixels.
    void moveEntities(int dx, int dy, int which);
    // addEntity, then an entity is placed at the screen point (in the 3-D editor where the
    // plug-in puts it) and becomes the only selected one. Nothing while locked.
    void addEntityAt(EntRep* entity, int x, int y, int sort);
    // Puts an entity where the screen point shows (in the 3-D editor where the plug-in puts it).
    void placeAt(EntRep* entity, int x, int y);
    // After a change of view or terrain (1116 from the beat, 1117 after a resize): what depends
    // on map coordinates is recomputed, then the graphics and extra plug-ins are told.
    void reproject(int detail);
    // The map pane's new size, to the plug-ins and the terrain's view; then reproject(1117).
    void resize(int width, int height);
    // Also the terrain's and the main drawing object's.
    void setVerticalScale(float factor);
    void setMapFocus(int value);
    // The map position of the pane's centre and the zoom become the stored view.
    void saveView();
    // The map view fitted to the entities' positions; nothing without an entity.
    void fitViewToEntities();
    // Every design entity fitted to the terrain's elevation.
    void fitToTerrain();

    // The diagram pane (ScnDiagram.cpp), in its views 1027 (entities) and 1029 (catalog).
    // Positions are diagram points; drawings add the scroll offsets.
    void drawDiagram(Canvas* canvas);
    void drawDescription(Canvas* canvas);
    // The first item whose text box holds the point; on a miss everything is unselected unless
    // mode keeps the selection.
    EntRep* diagramHit(int x, int y, int mode);
    // Selects the items whose text box lies strictly inside; how many.
    int diagramSelectInRect(int x1, int y1, int x2, int y2);
    // Moves the selected items and the members of a selected unit; how many.
    int diagramMoveSelected(int dx, int dy);
    // The entities, then the catalog entries, in columns of 71 from (50, 100).
    void arrangeEntities();
    // The Julian date of the scenario's date record; 0 without its calendar.
    double startDate() const { return julianDate(date); }

    // The run (ScnRuntime.cpp).
    // Builds a player for every design entity outside a unit (units bring their members),
    // sends "_GuiReady" (not to the sister 3-D viewer) and registers the players.
    void buildRuntimePlayers();
    // The player of the entity's id, else a new runtime copy of the entity with that origin,
    // attached to the pool slot of the entity's record and inserted among the players.
    EntRep* makeRuntimePlayer(EntRep* design, int origin);
    // Deletes every runtime player; runtimeBuilt 0.
    void clearRuntimePlayers();
    // Removes and deletes the player of the entity's id (a unit with its members); 0 when none.
    int removeRuntimePlayer(EntRep* entity);
    // The scenario's own player for its id, else the runtime player of the id.
    EntRep* findRuntimePlayer(int entityId) const;
    int runtimePlayerCount() const { return runtimePlayers.nbElem(); }
    // The scenario's date is taken at the start and put back at the stop.
    void runStart();
    void runStop();
    // One step of the highlight countdown of the scenario, the players and the player.
    void fadeAll();
    // A monitor record of a behaviour entered (left); the named entity's answer.
    int rtEnter(const RuntimeMsg* record);
    int rtLeave(const RuntimeMsg* record);
    // A group of interface records from the first one to its end record: the values of an
    // entity's attached object's parameter interface.
    void applyInterfaceRecords(const IfcItem& first, RtInterface& ring);
    // A graphics record (null: none) for the graphics plug-in; its names become the drawing
    // globals.
    void forwardGraphics(GphItem* record);
    // Shows the scenario's hook window, made and registered with the main window as owned the
    // first time.
    void openHook();
    // Closes the hook window, which lets go of the scenario and its rows; the slot is empty
    // afterwards.
    void closeHookWindow();
    // Not specified beyond its name: the behaviours' run-time state; counted.
    void resetBehaviourTimes() { ++behaviourResets; }

    // Events (ScnEvents.cpp).
    // One simulation-to-GUI event record; the runtime tree is told after it.
    void handleSimEvent(const EvtItem* record);
    // Requests to the simulation; none while the logger replays.
    void requestRemove(const char* text, int ask);
    void requestClone(const char* text);
    void requestNewEntity(const char* catalogName, int screenX, int screenY);

    // The calendar on the scenario's date record (ScnCalendar.h); "running" is the control
    // block's.
    bool setFromJulian(double julian) { return ::setFromJulian(julian, date); }
    void fillDate(std::time_t t) { ::fillDate(t, date); }
    std::time_t currentTimeValue() const { return ::currentTimeValue(date, running()); }
    long utcOffset(std::time_t t) const { return ::utcOffset(date, t); }
    // While running, the start time the control block carries plus the elapsed seconds.
    void updateTime();
    const char* timeText() const { return ::timeText(date); }
    // The record taken at run start and put back at run stop.
    void backupDate() { ::backupDate(date, savedDate); }
    void restoreDate() { ::restoreDate(date, savedDate); }
    int behaviourResets = 0;

    DArray<EntRep> entities;            // the design entities (14), owned, sorted by name
    DArray<EntRep> runtimePlayers;      // while running, owned
    DArray<EntRep>* catalog = nullptr;  // the catalog entries (63): its own or the database's
    int32_t runtimeSorted = 1;
    int32_t runtimeTreeView = 1;
    RtTreeEntry* runtimeTree = nullptr; // supplied by the runtime-tree plug-in; not owned
    Form* hookWin = nullptr;            // the hook window on the runtime entities
    Database* database;
    std::unique_ptr<TerrainRep> terrain;
    ScnFeatures features;
    Editor3D editor3D;
    MeshMgr meshes;
    WindMgr winds;
    RoadMgr roads;
    int32_t cellEdit = 0;               // a click on the map edits the current mesh's cells; not saved
    // The string and sight tools' press and current point in world metres, and the map mode
    // they were dragged in (3 info line, 4 line of sight, 5 area of sight; 0 none to draw); not
    // saved.
    WCoord toolStart;
    WCoord toolEnd;
    int32_t toolMode = 0;
    EntRep player;
    FactList facts;
    EventList events;
    OrderList orders;
    CodeItem callbackCode;
    CodeItem cycleCode;
    DisplayCode displayCode;
    int32_t boxX = 100;
    int32_t boxY = 100;
    int32_t clearing = 0;
    int32_t compilerAsked = 0;          // the compilers were compared for this scenario
    int32_t runtimeBuilt = 0;
    BaseObj* mapAttachment = nullptr;
    WCoord viewCentre;                  // the stored map view
    float viewZoom = 1.0f;
    int32_t viewStored = 0;
    ScnDate date;
    std::unique_ptr<ScnDate> savedDate;
    KArray<EntRep> selection{"ScnRep::selection"};
    int16_t displayFlags[kDisplayFlagCount];
    int32_t standalone = 0;
    int32_t muteSharedMem = 0;
    int32_t mapFocus = 0;
    float verticalScale = 1.0f;
    // The own file exists but could not be read: it is never written over.
    int32_t unreadable = 0;
    // The own file could not be opened on load: the scenario stayed empty.
    int32_t fileMissing = 0;

    // The first integer of the display line, kept for the whole program: the last value read,
    // written back by every save.
    static int displayWord;
    // The number a name without one is numbered from: every try raises it, for the whole run.
    static int nameCounter;

    // The entities the operations address: the runtime players while running.
    DArray<EntRep>& players() { return running() ? runtimePlayers : entities; }
    const DArray<EntRep>& players() const { return running() ? runtimePlayers : entities; }

private:
    // The name, whatever the lock: refused (0) for an empty name and, with check, for a name
    // another scenario of the database carries.
    int takeName(const char* text, int check);
    // The entities' links and validation registration and the catalog entries' links.
    void relinkMembers();
    // The runtime players' validation registration.
    void registerPlayers();
    bool ownsCatalog() const;
    // A catalog as at construction: the database's with its single catalog, else a new own one.
    void makeCatalog();
    // A design entity (or, while running, a player) to the players, any other to the catalog.
    void appendEntity(EntRep* entity, int sort);
    // The list appendEntity puts the entity into.
    DArray<EntRep>& listFor(const EntRep* entity);
    // removeEntity with MKEEP after the unit was left: the entity and its members leave the
    // lists, the database's references and its bindings.
    void takeOut(EntRep* entity);
    void dropFromLists(EntRep* entity);

    // The runtime players by id. The index follows the list through its change count and
    // length: a change it did not see (a removal, a change made outside) rebuilds it at the
    // next look-up; a player keeps its id.
    EntRep* indexedRuntimePlayer(int entityId) const;
    // After a player was added at the end of the list or inserted into it.
    void indexAddedPlayer(EntRep* runtimePlayer);
    void reindexRuntimePlayers() const;
    bool runtimeIndexCurrent(int changes, int count) const
    {
        return indexedChanges_ == changes && indexedCount_ == count;
    }
    mutable IdIndex<EntRep> runtimeIds_;
    mutable int indexedChanges_ = -1;
    mutable int indexedCount_ = -1;
    // A new empty own catalog.
    void newOwnCatalog();
    // Starts loading the entity a few places after the index, with what it owns, for a walk
    // that reads most of each entity and its parts: they were read one after another and may
    // have left the caches long since.
    static void fetchAhead(const DArray<EntRep>& list, int index);
    // Calls f on every entity, catalog entry (the shared catalog too with allEntries) and,
    // withPlayer, the player; stops at the first true answer, which it returns. With ahead,
    // the entities ahead of the one f is given are fetched.
    template <class F>
    bool anyMember(F f, bool allEntries, bool withPlayer, bool ahead = false) const;
    template <class F>
    void eachMember(F f, bool allEntries, bool withPlayer, bool ahead = false);
    int uses(int (EntRep::*test)(const char*) const, const char* definition) const;
    void updateFrom(void (EntRep::*update)(BaseObj*, int), BaseObj* definition, int removeFlag);
    void addDefaultEntry();
    // A heap copy of the class name replaces the member's.
    static void setClassName(EntRep* member, const char* text);
    void nameCatalogEntry(EntRep* entry, const char* text);
    // moveToCatalog without leaving the unit: the members stay in theirs.
    void moveIntoCatalog(EntRep* entity, const char* text);

    // Files.
    // The display line of the record, or of a template (whose first integer is dropped).
    int loadDisplayLine(FILE* file, int version, bool inTemplate);
    int loadRunOptions(FILE* file, int version);
    int loadEntities(FILE* file, int version);
    int loadCatalog(FILE* file, int version);
    // The database's HMI design that files 198 to 306 hold, read into it or, for a template or a
    // scratch read, dropped.
    int loadOldHmi(FILE* file, int v, bool intoDatabase);
    int loadPlayerAndOrders(FILE* file, int version);
    int loadDate(FILE* file, int version);
    int loadView(FILE* file, int version);
    void saveDate(FILE* file) const;
    void writeTemplateBody(FILE* file);
    int readTemplateBody(FILE* file, int version);
    int loadSideRecords(FILE* file, int version);
    // Whether the record (by default the scenario's, else the reader's) reads whole, tried on a
    // scratch scenario; the file is put back.
    bool recordReadsWhole(FILE* file, int version, int (ScnRep::*reader)(FILE*, int) = &ScnRep::load);

    // The run.
    // The run start or stop of the features, the meshes, the terrain and the HMI sprites.
    void runShared(void (ScnFeatures::*ofFeatures)(), void (MeshMgr::*ofMeshes)(),
                   void (TerrainRep::*ofTerrain)(), void (HmiSprites::*ofSprites)());
    // The main drawing object: the map view's.
    Draw* mapDrawing() const;
    // The entities and catalog entries of a diagram view; null for another view.
    DArray<EntRep>* diagramItems();
    // The plug-in pick of the 3-D editor (pointedBy's step); the entity or null.
    Base* editorPick(int mode);
    // The globals that name the player are cleared.
    void releaseRuntimePlayer(EntRep* runtimePlayer);
    // A creation event from the source (null: nothing); false when the new id is in use.
    bool createFromEvent(const EvtItem& record, EntRep* source, const char* eventName, bool becomesEntity);
    void removeFromEvent(const EvtItem& record);
    void changeSymbol(const EvtItem& record);
    void applyLayerEvent(const EvtItem& record, bool load);
    void passToPlugin(const EvtItem& record);

    std::unique_ptr<DArray<EntRep>> ownCatalog_;  // the catalog when it is the scenario's own
    bool trialRead_ = false;  // a scratch read: the database's options stay as they are
    // The display line's first integer as the read under way found it: the program's once the
    // scenario reads whole, so that a refused read leaves what every save writes.
    std::optional<int> readDisplayWord_;
};

template <class F>
bool ScnRep::anyMember(F f, bool allEntries, bool withPlayer, bool ahead) const
{
    int index = 0;
    for (EntRep* entity : entities) {
        if (ahead)
            fetchAhead(entities, index++);
        if (f(entity))
            return true;
    }
    if (catalog && (allEntries || ownsCatalog()))
        for (EntRep* entry : *catalog)
            if (f(entry))
                return true;
    return withPlayer && f(const_cast<EntRep*>(&player));
}

template <class F>
void ScnRep::eachMember(F f, bool allEntries, bool withPlayer, bool ahead)
{
    anyMember([&f](EntRep* member) { return f(member), false; }, allEntries, withPlayer, ahead);
}
