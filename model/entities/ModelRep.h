#pragma once

// A model: a named bundle of components, data models, GL Studio, Simulink and M-file items with
// text notes, edited as one diagram and shown as an icon in the models pane. The object
// repository keeps the parts of models in one too (its holder named "_repository").

#include <array>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "core/Array.h"
#include "database/EmptySection.h"
#include "database/GfxObjList.h"
#include "database/NoPointObj.h"
#include "model/entities/DModList.h"
#include "model/entities/GlStRep.h"
#include "model/entities/MFilRep.h"
#include "model/entities/SFilRep.h"

class ModelList;

class ModelRep : public NoPointObj {
public:
    static constexpr int kType = 38;
    static constexpr int kStartX = 100;
    static constexpr int kStartY = 100;

    // An empty model of that name (the type's default name for none) at (100, 100).
    explicit ModelRep(const char* name = nullptr);
    // A copy of source made by copyFrom; an empty model without one.
    explicit ModelRep(const ModelRep* source);
    ~ModelRep() override;
    ModelRep(const ModelRep&) = delete;
    ModelRep& operator=(const ModelRep&) = delete;

    using BaseObj::find;

    // Every field and a clone of every item and note, placed 10 right and 10 below, id -1. The
    // items are not adopted.
    void copyFrom(const ModelRep* source);
    // The model becomes the owner model of itself and of every item and note.
    void adoptItems();
    // A new list of the items of a type (46, 105, 106, 40 or 18); empty for another type.
    std::unique_ptr<GfxObjList> getAll(int type);
    // The shared list of the items of a type (18, 40, 106, 105, 46, 71 notes) by name; not the
    // caller's.
    GfxObjList* getObjList2(int type);
    int contains(const BaseObj* object) const;
    // Items of a type; 71 the notes, kAnyType all lists.
    int countItems(int type);
    // Items of the type (kAnyType: any) that are not disabled.
    int countActive(int type);
    int countSelected(int type);
    // Items of the type (kAnyType: any; notes never) of exactly that name.
    int countNamed(int type, const char* text);
    // Adds an existing item to the list of its type; 0, with the parents relinked, for another.
    int addItem(BaseObj* item);
    void addLabel(BaseObj* note);
    // A new item of a type at (x, y), or a note (71); null, parents relinked, for another type.
    BaseObj* newItem(int type, int x, int y, const char* text);
    // Every model forgets the item, which its list then removes and deletes (MKEEP: takes out).
    void delItem(BaseObj* item, int mode = MDELETE);
    // Empties the item lists without deleting their items, which every model forgets first.
    void releaseItems();
    void relinkParents(ModelList* models);
    void clearUsed();
    void checkAllDefaults();
    // Appends the items that are not disabled, list by list.
    void collectItems(std::vector<BaseObj*>& found);
    // The header (resp. library) names of the enabled External components (18), data models
    // (40) or both (kAnyType).
    void collectHeaders(int type, KArray<char>* list);
    void collectLibraries(int type, KArray<char>* list);
    // Appends the items of the object's own list whose parent is the object; the list's count.
    int findInheritors(BaseObj* base, KArray<BaseObj>* found);
    // The name with its trailing number counted up until no item holds it; the name itself
    // when it has no name part or no free number is found.
    std::string numberedName(const char* text);
    // The item's name when free, else numberedName, else "<prefix>_<id>", else "<name>_<id>".
    std::string freeItemName(BaseObj* item);
    // Renames every item whose name another object of the database's models carries.
    void uniqueNames();

    int newId() override;
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // Moves every item and note; the icon stays.
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint) override {}
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    ModelRep* clone() override { return new ModelRep(this); }
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int, CanvasPoint* out) override { *out = {0, 0}; }
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    std::unique_ptr<KArray<Base>> getAllSelected() override;
    void resetModified() override;
    void updateInterface() override;
    void forget(Base* object) override;
    const char* checkErrors() override;
    // 0 the includes and forward declarations, 1 the class "<name>_Mdl", 2 its tables,
    // definitions and factories, 3 the items' bodies.
    void generate(FILE* out, int pass) override;
    void writeClass(FILE* out, int pass);
    void writeDocument(std::ostream& out);
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    Base* pointedByExcept(int x, int y, int mode, Base* ignored) override;
    Base* pointedByType(int x, int y, int mode, int filter) override;
    Base* pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored) override;
    void unselect() override;
    int isEnabled() override { return !disabled; }
    int isDisabled() override { return disabled; }
    BaseObj* findById(int filter, int objectId) override;
    BaseObj* find(int filter, const char* text) override;

    CompList components;
    DModList dataModels;
    GlStList glStudios;
    SFilList simulinks;
    MFilList mFiles;
    int32_t disabled = 0;
    int32_t x = kStartX;
    int32_t y = kStartY;
    int32_t reserved = 0;
    int32_t clearing = 0;  // set while the model empties itself
    GfxObjList labels{"ModelRep::labels"};  // the notes, owned

    // The five item lists (of model items only), in the order every operation over them takes.
    std::array<GfxObjList*, 5> itemLists();

private:
    // The five item lists, then the notes: the order every operation over them takes.
    std::array<GfxObjList*, 6> allLists();
    // The lists of the data-model kinds.
    std::array<DModList*, 5> modelLists();
    // The list of the items of a type (71: the notes); null for another type.
    GfxObjList* listOf(int type);
    // The first answer of ask over all lists in their order, else null.
    template <class Ask>
    auto firstOf(Ask ask) -> decltype(ask(labels));
    void forgetInModels(BaseObj* item);
    void deleteItems();
    int loadNotes(FILE* file, int version);
};
