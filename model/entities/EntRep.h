#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/HeapText.h"
#include "database/BaseList.h"
#include "database/ClassList.h"
#include "database/CodeItem.h"
#include "database/GfxObjList.h"
#include "map/EntSymbols.h"
#include "model/behaviour/EventList.h"
#include "model/behaviour/FactList.h"
#include "model/behaviour/OrderList.h"
#include "model/entities/EntScnRep.h"

class BaseBhv;
class BhvRep;
class TextRep;
struct RuntimeMsg;

// A 3-D model setting of an entity: the model file and how it is placed.
struct Ent3dModel {
    int32_t type = 0;
    float scale = 1.0f;
    float azimuth = 0.0f;
    float elevation = 0.0f;
    float roll = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float offsetZ = 0.0f;
    char* file = nullptr;  // heap
    int32_t unsaved = 0;
};

// The database entity: the entity core with its attached logics, knowledge and models, its
// facts, events and orders, its code, its map symbol and 3-D models and the labels of its
// diagram. Type 14; a catalog entry is type 63, the scenario player type 60.
//
// The diagram operations (translate, moveTo, selectInRect, pointedBy, draw on a canvas) act
// in the views of the entity diagram that have the focus.
class EntRep : public EntScnRep, public BaseList {
public:
    // A design entity (14) without scenario.
    EntRep();
    // An entity of the type in the scenario (null: none), at the origin; the caller names it.
    EntRep(ScnRep* owner, int type);
    // A copy of the source's core, or an empty entity without a source; never a design
    // entity of another.
    explicit EntRep(EntRep* source);
    ~EntRep() override;

    // The blocks of deleted entities are kept for the next ones: a run makes and deletes a
    // player for every entity.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // A new entity whose private record copies the design entity's, to be attached to the
    // design entity's pool slot with the slot's values kept.
    static EntRep* makeRuntimeCopy(EntRep* design);

    // New ids for the entity, its behaviours and labels; its members take the new id as their
    // unit id, and a unit id without a unit link is cleared.
    int newId() override;
    // The first selected behaviour of the focused views.
    Base* getSelected() override;
    // The first selected behaviour of the type, then the first selected label (71) of the
    // knowledge, logic and model labels.
    Base* getSelectedOfType(int filter) override;
    // The selected items of the six lists; null when none is.
    std::unique_ptr<KArray<Base>> getAllSelected() override;
    // The pick is reset and the entity's interface bindings rebuilt.
    int relink();
    // Every behaviour drops its references to the object; a model lookup that found it is
    // dropped.
    void forget(Base* object) override;
    // Deletes the attached behaviours and labels, frees the files and code, then the core.
    void clear() override;
    // Refuses an empty name.
    int rename(const char* text, int check) override;
    // The entity record: the core, the list part, the display, the events and code, the
    // behaviours, facts, class, commands, icon, 3-D models, profile, catalog key and labels.
    void save(FILE* file) override;
    // The counterpart for every version; 0 (logged with the place in the file) when the record
    // is broken.
    int load(FILE* file, int version) override;
    // The short record of files before version 48.
    int loadShort(FILE* file, int version) override;
    int loadLegacy(FILE* file, int version) { return loadShort(file, version); }
    // The sum of the hits in the name, behaviours, labels, events, facts, code and orders; a hit
    // in the code puts the entity into the result once.
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result);
    // Moves every behaviour and label of the diagram.
    void translate(int dx, int dy) override;
    // Moves the diagram by the point divided by the diagram's zoom.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    // pointedBy with the ignored item passed over.
    Base* pointedByExcept(int x, int y, int mode, Base* ignored);
    // The design copy.
    Base* clone() override;
    using EntScnRep::draw;
    // The entity's diagram, in the focused views: the behaviours and labels, or "No Logic",
    // "No Knowledge", "No Model".
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int, CanvasPoint* out) override { *out = {boxX, boxY}; }
    const char* conditionText() override { return nullptr; }
    void fixAfterLoad() override;
    BaseObj* find(const char*, const char*) override { return nullptr; }
    GfxObjList* getList() override { return nullptr; }

    // Counts the runtime highlight down and fades the behaviours.
    void fade();
    // Deletes the behaviours and plan registrations, frees the icon and model files.
    void clearBehaviours();
    void unselect();

    // The icon file (tga, png or jpg) and its record; any other file drops both.
    void setIcon(const char* file, int flag);
    // The symbol of a symbol set (type 4 or 5) with the id value.
    void setSymbol(int typeId, int value, int flag);
    // After its set changed: a symbol of set 4 or 5 is taken again by symbValue; any other
    // record of a set is let go. An owned icon stays.
    void retakeSymbol();
    // The symbol of a symbol set by its name (case ignored); symbValue keeps the symbol's id.
    void setSymbolByName(int typeId, const char* symbolName, int flag);
    // The model file (tga, 3ds, flt, osg, ive, dae, obj or xml) and a scale above 0; any other
    // file drops it.
    static void setModelFile(Ent3dModel* setting, const char* file, float modelScale);

    // The attached behaviour, or a part of one, of the type and id, else the label of that id.
    BaseObj* findById(int filter, int objectId);
    // For a kind (15, 16, 39): the first behaviour of its list that matches the name and the
    // folder (null: any folder) other than skip. For labels (71): the first of the logic, knowledge
    // and model labels with the name in the folder (null: any folder) other than skip.
    BaseObj* find(int filter, const char* text, const char* inFolder, const Base* skip);
    // The behaviours of a kind (15, 16, 39); null for another.
    GfxObjList* bhvList(int kind);
    // The labels of a kind (15, 16, 39); null for another.
    GfxObjList* labelList(int kind);
    // The group shown in the diagram for a kind; with kAnyType the first one shown.
    BaseObj* getOpenBhv(int kind) const;
    void setOpen(int kind, BaseObj* behaviour);
    int isOpen(int kind, const BaseObj* behaviour) const;
    // Whether a behaviour of the list has a definition of that name.
    int uses(const GfxObjList& list, const char* definition) const;
    int hasLogicDef(const char* definition) const { return uses(logics, definition); }
    int hasKnowDef(const char* definition) const { return uses(knowledge, definition); }
    int hasModelDef(const char* definition) const { return uses(models, definition); }

    // Files (EntFile.cpp).
    // The record, then for a unit each member's name, distance and bearing and body.
    void writeBody(FILE* file);
    // The counterpart: the members are made in the unit's scenario under free names and placed
    // around the unit; then the after-load step. depth counts the units around the record; a
    // member read is put at its place, when given, before its own members are placed around it.
    int readBody(FILE* file, int version, int depth = 0, const WCoord* place = nullptr);
    // The ".ent" file of the path ("<dir><base>.ent", or "<data>/shared/<base>.ent" for a bare
    // name), written the safe way after asking before an existing file is replaced; 1 when
    // written.
    int exportFile(const char* path);
    // Reads the ".ent" file, when the whole body reads, in place of the entity's contents:
    // new ids, and a free name in the scenario (without one, the name stays). 0, with the
    // entity as it was, for a file that is missing, of another kind or broken.
    int importFile(const char* path);
    // The ".ecmd" file: the orders and each order's event.
    int exportCommands(const char* path);
    // Each order of the file replaces the entity's order of its name or is added, and each
    // event sets the entity's event of its name or is added. 0, with nothing taken, for a file
    // that is missing, of another kind or broken.
    int importCommands(const char* path);
    // "<data>/Template/<template>/Ent_<name>.db" of the database's template: the version, then
    // the body. Nothing without a template name; 1 when written or read back whole.
    int writeTemplate(const char* templateName);
    int readTemplate(const char* templateName);

    // Attachments (EntAttach.cpp).
    // Attaches a behaviour made from the definition, moved by (dx, dy); a logic or knowledge
    // gets an entry point when the flag is set or it is the only one. Asks first when the
    // definition is attached already; null when the user declines.
    BhvRep* addLogic(BaseObj* definition, int flag, int dx, int dy);
    BhvRep* addKnowledge(BaseObj* definition, int flag, int dx, int dy);
    BhvRep* addModel(BaseObj* definition, int dx, int dy);
    int isAttached(const BaseObj* definition, const GfxObjList& list) const;
    // The name's stem with the next number that no behaviour of the kind bears, trying at most
    // one more than their count; the name itself when all are taken or it has no stem. Pool.
    const char* uniqueBhvName(const char* text, int kind);
    // MDELETE: the behaviour is forgotten, removed and deleted; any other mode refreshes it
    // from its definition.
    void removeLogic(BaseObj* behaviour, int mode);
    void removeKnowledge(BaseObj* behaviour, int mode);
    void removeModel(BaseObj* behaviour, int mode);
    void removeBhv(BaseObj* behaviour, int mode);
    // Takes the attached behaviour out as removeBhv with MDELETE does, but whole and alive.
    void takeBhv(BaseObj* behaviour);
    // The behaviours made from the definition are removed (flag) or refreshed from it.
    void updateLogic(BaseObj* definition, int removeFlag);
    void updateKnow(BaseObj* definition, int removeFlag);
    void updateModels(BaseObj* definition, int removeFlag);
    // Each behaviour repairs the link to its definition.
    void fixLinks(int quiet = 1);
    // Each behaviour without definition looks it up again by name.
    void relinkDefinitions();
    // The definition of an attached model of that name that is a component (18, 105, 106) or a
    // data model (40); the last answer is kept for the next ask of the same name.
    BaseObj* findComponentModel(const char* text);
    BaseObj* findDataModel(const char* text);
    // Shows the behaviour as the group of its kind and clears its selection.
    int showBhv(BaseObj* behaviour);
    // Unselects everything and shows the parent of the group shown for the kind.
    int openParent(int kind);
    // The selected behaviours and labels of the group's kind join the group.
    void groupSelected(BaseObj* group);
    // Takes the behaviour (and its members) into the entity under a free name.
    void adoptBhv(BaseObj* behaviour);
    static void collectGroup(GfxObjList& list, BaseObj* behaviour);
    // The visible groups of the kind, in a list shared by every entity and refilled on each call.
    GfxObjList* visibleGroups(int kind);
    // The groups of the kind that the diagram shows at its open level, in list order: a fresh
    // list, which later calls leave alone.
    std::vector<BaseBhv*> groupsOf(int kind);
    // The averages of the box positions of all behaviours (kAnyType) or the selected ones
    // (kSelectedOnly); the count.
    int boxCentre(int* x, int* y, int filter);
    // A new label at (x, y) with the text, through addLabel; null when no view has the focus.
    TextRep* newLabel(int x, int y, const char* text);
    // Adds the label to the labels of the first view with the diagram's focus, held by this
    // entity and attached to the behaviour that view shows (none at the top). 0 when no view
    // has the focus; the label is then not taken.
    int addLabel(TextRep* label);
    // The labels attached to the behaviour are attached to its parent group instead.
    void moveLabelsUp(BaseObj* behaviour);
    // Takes the label out of the first label list that holds it and deletes it; MKEEP leaves
    // it whole and alive.
    int removeLabel(BaseObj* label, int mode = MDELETE);
    void updatePlanPoints();
    void registerValidation();
    // Its models and plan points leave the validation.
    void unbindValidation();
    void runValidation();
    // "Base class <class> not found for <name>\n" when the class is not in its section of the
    // class registry, else the first error of the behaviours and labels.
    const char* checkErrors() override;
    // Starts loading the lines of the entity that its map drawing and checkErrors read first,
    // the pointers to what they read among them; for a loop over many entities to call ahead of
    // the one it draws, and ahead of prefetchDrawing.
    void prefetchDrawingFields() const;
    // Starts loading what those pointers point to. It reads them, so their lines should be on
    // their way already: a loop calls it fewer entities ahead than prefetchDrawingFields.
    void prefetchDrawing() const;
    // Starts loading every line of the entity, and of what it owns when next is the entity read
    // right after it: the parts an entity reads are allocated after it, before the next one, so
    // the lines up to next are asked for as well when next lies close after. For a walk over
    // many entities to call ahead of the one it handles.
    void prefetchOwned(const EntRep* next) const;
    // Offers to add the "Export" and "QuickDyn" components when no model is made from "Export"
    // or "BasicDyn"; then the first warning of the labels.
    const char* checkWarnings() override;
    int isKindOf(const char* text) const;
    BaseObj* bhvAt(int, int, int) { return nullptr; }

    // Copies and runs (EntCopy.cpp).
    // The design copy: a fresh core, members cloned, code and behaviours copied deep, the box
    // moved by (10, 10), no catalog key.
    void copyTo(EntRep* target);
    // The copy for the run: the id stays, no code, behaviours sharing their sets, a class,
    // profile and catalog key always.
    void copyToRT(EntRep* target);
    // The target's behaviours of the kind become copies of this entity's (1112 deep, 1113 for
    // the run), groups copied once with their members and links to the copies.
    void copyLogkTo(int mode, EntRep* target);
    void copyKnowTo(int mode, EntRep* target);
    void copyModlTo(int mode, EntRep* target);
    void runStart();
    void runStop();
    // The monitor record of a run: highlights the entity and the behaviour it names; the
    // record's code, the open definition's answer, or 0.
    int rtEnter(const RuntimeMsg* record);
    int rtLeave(const RuntimeMsg* record);
    // Adds every behaviour made from the object (type 1 logic, 28 knowledge, 18 or 40 model).
    void collectBehaviorsUsing(int kind, const BaseObj* object, KArray<BaseObj>* list);
    // The entity's share of the root classes' generated source: its point table's declaration
    // (27, 47), the table (28, 48) and lookup line (30, 50), its block of setUserData() (59);
    // the point passes to its logics and knowledge, the accessor passes (81, 82) to its models.
    void genBehaviours(FILE* out, int pass);
    // The event names, without repeats, that the entry and exit points of the logics (15),
    // knowledge (16) or both (0) react to.
    std::unique_ptr<FArray<char>> getTriggerNames(int kind);
    // New lists of the running (highlighted and not marked) or idle behaviours of a kind (15,
    // 16, 39; kAnyType all three for the running ones).
    std::unique_ptr<GfxObjList> getRunningBehaviours(int kind);
    std::unique_ptr<GfxObjList> getIdleBehaviours(int kind);
    // The attached behaviours of a kind (15, 16, 39) whose run state is set and which are not
    // frozen, and the others, in attachment order.
    std::vector<BaseBhv*> runningBehaviours(int kind);
    std::vector<BaseBhv*> inactiveBehaviours(int kind);
    static const char* defaultEntityCallback();
    static const char* defaultCycleCode();

    int16_t boxX = 100;  // place in the catalog diagram
    int16_t boxY = 100;
    GfxObjList logics;     // attached logics, owned
    GfxObjList knowledge;  // attached knowledge, owned
    GfxObjList models;     // attached models, owned
    FactList facts{FixedName{"Ent_Facts"}, this};
    EventList events{FixedName{"Ent_Events"}, this};
    OrderList orders{FixedName{"Ent_Orders"}, this};
    CodeItem code1;
    CodeItem code2;
    DisplayCode display;
    int32_t symbValue = 0;
    int32_t symbType = 1;
    int32_t bmpRotate = 0;
    int32_t dynScale = 0;
    float bmpScale = 0.0f;
    char* bmpFile = nullptr;
    EntImage* bmpImage = nullptr;  // the owned icon record or a record of a symbol set
    Ent3dModel gui3d;
    Ent3dModel sim3d;
    HeapText className;
    HeapText profile;
    HeapText catalogKey;
    HeapText stkLink;  // the STK importer's link text of the last exchange
    char* lookupName = nullptr;
    int16_t catalogRef = 0;
    int16_t legacyFlag = 0;
    int16_t showName = 1;
    int16_t showHeading = 1;
    int16_t showHdgSpd = 0;
    BaseObj* lookupHit = nullptr;
    BaseObj* openLogic = nullptr;  // shown in the diagram; not owned
    BaseObj* openKnow = nullptr;
    BaseObj* openModel = nullptr;
    GfxObjList logicLabels;  // owned
    GfxObjList knowLabels;
    GfxObjList modelLabels;

private:
    // The run copy of a design entity: an empty entity that copyToRT fills.
    struct RunCopyOf {
        EntRep* design;
    };
    explicit EntRep(RunCopyOf copy);
    // The six lists in their order: logics, knowledge, models and their labels.
    GfxObjList* const lists_[6] = {&logics, &knowledge, &models, &logicLabels, &knowLabels, &modelLabels};
    // Where checkErrors last found the entity's class.
    ClassPlace classPlace_;
    // The diagram views that have the focus: each with its behaviours and labels.
    struct View {
        GfxObjList* behaviours;
        GfxObjList* labels;
        const char* empty;
        BaseObj* open;
    };
    int focusedViews(View* out);
    // The six lists' labels follow the entity's name.
    void labelLists();
    static void save3d(FILE* file, const Ent3dModel& setting);
    int loadHead(FILE* file, int version);
    int loadDisplay(FILE* file, int version);
    int loadCode(FILE* file, int version);
    int loadIcon(FILE* file, int version);
    int load3d(FILE* file, int version);
    static int load3dSetting(FILE* file, int version, Ent3dModel& setting, int values);
    int loadLabelLists(FILE* file, int version);
    // The labels are held by this entity and find their attached objects again.
    void holdLabels();
    // The tree record, tree attachments and labels of versions 458 to 484, dropped.
    int skipRetired(FILE* file, int version);
    // The record and the unit block, without the after-load step; members without a scenario
    // are read and dropped.
    // A unit block nested deeper than kMaxRecordDepth is broken.
    int readRecords(FILE* file, int version, int depth = 0, const WCoord* place = nullptr);
    int readMember(FILE* file, int version, int index, int depth);
    // Whether the body reads whole, tried on a scratch entity, and its members have a place (a
    // locked scenario takes none); the file is put back.
    bool bodyFits(FILE* file, int version);
    // The same for a body older than the entity record.
    bool legacyFits(FILE* file, int version);
    void takeFreeName(const char* formerName);
    // After a read: the behaviours' ids, folders, definitions and run state.
    void linkBehaviours();
    BhvRep* attach(BhvRep* behaviour, BaseObj* definition, const char* kindName, int flag, int dx, int dy);
    void removeFrom(GfxObjList& list, BaseObj* behaviour, int mode);
    // The behaviour leaves the list, the open view and the bindings; MKEEP keeps it alive.
    void takeOutOf(GfxObjList& list, BaseObj* behaviour, int mode);
    void updateFrom(GfxObjList& list, BaseObj* definition, int removeFlag);
    BaseObj* findModelDefinition(const char* text, bool (*isWanted)(int type));
    void dropLookup();
    // Offers the component when no model is made from the family; placed at (x, y) on Yes.
    void offerModel(const char* family, const char* question, const char* subject, const char* component,
                    int x, int y);
    void copyCommonTo(EntRep* target, int mode);
    void copyBehavioursTo(int mode, EntRep* target, GfxObjList EntRep::*kind, const char* label);
    BaseBhv* behaviourNamed(const RuntimeMsg* record);
    int openDefinitionAnswer(BaseBhv* behaviour, const RuntimeMsg* record, bool entering);
    void setDefaults();
    // Drops the icon record when the entity owns it.
    void dropOwnedImage();
    // Forgets a symbol record of a set (an owned icon stays).
    void dropSymbol();
    // Drops the icon and takes the first symbol of the set that matches, or none.
    template <class Match>
    void pickSymbol(const DArray<TexBitmap>& set, Match match, int flag);
    bool ownsImage_ = false;
    bool linkPending_ = false;  // read behaviours wait for the after-load step
};
