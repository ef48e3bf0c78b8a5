#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "database/NoPointObj.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/SearchPathRep.h"

// Reusable geometry for entity behaviours: formations (99) and search paths (123). Its icon
// sits at (iconX, iconY) in the view of all patterns; its own diagram shows its items, or the
// formation that is open.
class PatternRep : public NoPointObj {
public:
    static constexpr int kType = 98;

    explicit PatternRep(const char* name);
    // A copy under id -1 with clones of every item, its icon 10 right and below.
    explicit PatternRep(const PatternRep& other);
    PatternRep& operator=(const PatternRep&) = delete;
    ~PatternRep() override;

    using BaseObj::find;
    int newId() override;
    void clear() override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint) override {}
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    PatternRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int, CanvasPoint* out) override { *out = {0, 0}; }
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    std::unique_ptr<KArray<Base>> getAllSelected() override;
    void resetModified() override;
    void forget(Base*) override {}
    const char* checkErrors() override;
    int handleAt(int, int) override { return -1; }
    // Passes 1 to 3 of its formations, framed by blank lines.
    void generate(FILE* out, int pass) override;
    Base* pointedByExcept(int x, int y, int mode, Base* ignored) override;
    Base* pointedByType(int x, int y, int mode, int filter) override;
    Base* pointedByTypeExcept(int x, int y, int mode, int filter, Base* ignored) override;
    void runDetach() override {}
    void unselect() override;
    BaseObj* findById(int filter, int objectId) override;
    // A formation (99 or any), else a search path (123) of the name.
    BaseObj* find(int filter, const char* text) override;

    // A formation (99) or a search path (123) at (x, y); null for another type.
    BaseObj* newItem(int type, int x, int y, const char* name);
    void addItem(BaseObj* object);
    // Takes a formation or a search path out and deletes it; MKEEP leaves it alive.
    void delItem(BaseObj* object, int mode = MDELETE);
    // The formations (99 or any) and the search paths (123 or any); null when empty.
    std::unique_ptr<GfxObjList> getAll(int filter);
    // The formations (99) or the search paths (123) by name, in a list of the pattern's own that
    // the next call refills.
    GfxObjList* getObjList(int filter);
    FormPattern* getOpenFormation();
    void computeOpenFormation();
    // Every formation closed, its slots unselected and recomputed.
    void closeFormations();
    void resetFormations() { closeFormations(); }
    int countSelected(int filter);
    // Left of every item and 100 below the lowest.
    void nextItemPlace(int* x, int* y);
    // The pattern owns itself and every item.
    void adopt();

    FormPtnList formations;
    SearchPathList searchPaths;
    int32_t iconX = 100;
    int32_t iconY = 100;
    int32_t stored = 0;
    int32_t unreadable = 0;  // its own file exists but could not be read: it is not written over

private:
    GfxObjList objList{"PatternRep::getObjList"};

    template <class Test>
    Base* firstHit(Test test);
};
