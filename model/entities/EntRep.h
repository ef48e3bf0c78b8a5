#pragma once

#include <cstdint>

#include "database/BaseList.h"
#include "database/CodeItem.h"
#include "database/GfxObjList.h"
#include "map/EntSymbols.h"
#include "model/behaviour/EventList.h"
#include "model/behaviour/FactList.h"
#include "model/behaviour/OrderList.h"
#include "model/entities/EntScnRep.h"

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

    // A new entity whose private record copies the design entity's, to be attached to the
    // design entity's pool slot with the slot's values kept.
    static EntRep* makeRuntimeCopy(EntRep* design);

    // New ids for the entity, its behaviours and labels; a unit's members take the new id as
    // their unit id, and a unit id without a unit link is cleared.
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
    // Every behaviour drops its references to the object.
    void forget(Base* object) override;
    // Deletes the attached behaviours and labels, frees the files and code, then the core.
    void clear() override;
    // Refuses an empty name; relabels the six lists.
    int rename(const char* text, int check) override;
    // The core's record and find; the list part is never saved or searched.
    using EntScnRep::save;
    using EntScnRep::findText;
    // The record is not read yet: 0, logged.
    int load(FILE* file, int version) override;
    // Moves every behaviour and label of the diagram.
    void translate(int dx, int dy) override;
    // Moves the diagram by the point divided by the diagram's zoom.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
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
    // The symbol of a symbol set by its name (case ignored); symbValue keeps the symbol's id.
    void setSymbolByName(int typeId, const char* symbolName, int flag);
    // The model file (tga, 3ds, flt, osg, ive, dae, obj or xml) and a scale above 0; any other
    // file drops it.
    static void setModelFile(Ent3dModel* setting, const char* file, float modelScale);

    // The attached behaviour, or a part of one, of the type and id, else the label of that id.
    BaseObj* findById(int filter, int objectId);
    // For a kind (15, 16, 39): the first behaviour of its list whose own search for the name
    // answers something other than skip. For labels (71): the first of the logic, knowledge
    // and model labels with the name in the folder (null: any folder) other than skip.
    BaseObj* find(int filter, const char* text, const char* inFolder, const Base* skip);
    // The behaviours of a kind (15, 16, 39); null for another.
    GfxObjList* bhvList(int kind);
    // The group shown in the diagram for a kind; with kAnyType the first one shown.
    BaseObj* getOpenBhv(int kind) const;
    void setOpen(int kind, BaseObj* behaviour);
    int isOpen(int kind, const BaseObj* behaviour) const;
    // Not built yet: takes the behaviour out of its kind's list; MDELETE has the other
    // behaviours forget it and deletes it.
    void removeBhv(BaseObj* behaviour, int mode);
    // Whether a behaviour of the list has a definition of that name.
    int uses(const GfxObjList& list, const char* definition) const;
    // Repairs the links of the attached behaviours.
    void fixLinks() {}
    void runStart() {}
    void runStop() {}
    // The entity template templateName of the database's template: entity records cannot be
    // written or read yet, so nothing is (0, logged).
    int writeTemplate(const char* templateName);
    int readTemplate(const char* templateName);

    int16_t boxX = 100;  // place in the catalog diagram
    int16_t boxY = 100;
    GfxObjList logics;     // attached logics, owned
    GfxObjList knowledge;  // attached knowledge, owned
    GfxObjList models;     // attached models, owned
    FactList facts;
    EventList events;
    OrderList orders;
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
    char* className = nullptr;
    char* profile = nullptr;
    char* catalogKey = nullptr;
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
    // The six lists in their order: logics, knowledge, models and their labels.
    GfxObjList* const lists_[6] = {&logics, &knowledge, &models, &logicLabels, &knowLabels, &modelLabels};
    // The diagram views that have the focus: each with its behaviours and labels.
    struct View {
        GfxObjList* behaviours;
        GfxObjList* labels;
        const char* empty;
        BaseObj* open;
    };
    int focusedViews(View* out);
    void relabel();
    void setDefaults();
    // Drops the icon record when the entity owns it.
    void dropOwnedImage();
    // Forgets a symbol record of a set (an owned icon stays).
    void dropSymbol();
    // Drops the icon and takes the first symbol of the set that matches, or none.
    template <class Match>
    void pickSymbol(const DArray<TexBitmap>& set, Match match, int flag);
    bool ownsImage_ = false;
};
