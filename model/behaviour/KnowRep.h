#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "database/GfxObjList.h"
#include "database/NoPointObj.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/ReactRep.h"

class UsrInterface;

// A rule-based behaviour: contexts holding ordered rules, text notes, the reaction thrown when
// it is done and its parameter sets. Its icon sits at (iconX, iconY) in the knowledge pane;
// its own diagram shows the contexts, or the rules of the context that is open.
class KnowRep : public NoPointObj {
public:
    static constexpr int kType = 28;

    // An empty name stays empty until the list names the knowledge.
    explicit KnowRep(const char* name = nullptr);
    explicit KnowRep(KnowRep* source);
    ~KnowRep() override;
    KnowRep(const KnowRep&) = delete;
    KnowRep& operator=(const KnowRep&) = delete;

    using BaseObj::find;

    int newId() override;
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int rename(const char* text, int check) override;
    // The parameter sets take the knowledge's name.
    void nameInterface();
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint) override {}
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    KnowRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int, CanvasPoint* out) override { *out = {0, 0}; }
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    std::unique_ptr<KArray<Base>> getAllSelected() override;
    void resetModified() override;
    void updateInterface() override;
    void forget(Base* object) override;
    const char* checkErrors() override;
    // "Knowledge <name> has no entry point!" when no context has one.
    const char* checkWarnings() override;
    // The knowledge's share of the generated source: nothing while disabled; pass 0 its
    // includes, 1 its classes and its contexts' classes, 2 its tables, factories and point
    // dispatchers, 3 its bodies.
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    UsrInterface* getInterface() override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    Base* pointedByExcept(int x, int y, int mode, Base* ignored) override;
    Base* pointedByType(int x, int y, int mode, int filter) override;
    Base* pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored) override;
    const char* defaultCondition() override;
    const char* defaultLocalData() override;
    const char* defaultIncludes() override;
    void unselect() override;
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    int isEnabled() override { return !disabled; }
    int isDisabled() override { return disabled; }
    BaseObj* findById(int filter, int objectId) override;
    BaseObj* find(int filter, const char* text) override;

    CntxtRep* getOpenContext();
    // Contexts (29), notes (71) or both (kAnyType).
    int count(int filter);
    // A context (29) or a note (71) at (x, y); null for another type.
    BaseObj* newItem(int type, int x, int y, const char* name);
    int addItem(BaseObj* object);
    // Forgets and deletes a context or a note; a point leaves its owner.
    void delItem(BaseObj* object, int mode = MDELETE);
    // The contexts and notes (29 or 71 only), by name, in the knowledge's own list.
    GfxObjList* getAll();
    GfxObjList* getObjList(int filter);
    // The ".knw" file of a path: "<folder>/<base>.knw", or the shared folder's for a bare name.
    int exportFile(const char* path);
    // Reads into a fresh knowledge and takes it over only when the whole file was read; 0,
    // nothing changed, otherwise.
    int importFile(const char* path);
    // Makes this knowledge a copy of source, its icon 10 right and below.
    void copyFrom(KnowRep* source);
    void adoptItems();

    CntxtList contexts;
    ReactRep reaction;
    int32_t disabled = 0;
    int32_t iconX = 100;
    int32_t iconY = 100;
    int32_t reserved = 0;
    int32_t clearing = 0;  // set while the knowledge empties itself
    GfxObjList tmpList{"KnowRep::tmp_list"};
    GfxObjList labels{"KnowRep::labels"};  // owned
    std::unique_ptr<UsrInterface> interface;
    int32_t unreadable = 0;  // its own file exists but could not be read: it is not written over

private:
    // The knowledge's own class: its declaration and its methods.
    void writeDeclaration(FILE* out);
    void writeMethods(FILE* out);
    void deleteLabels();
};
