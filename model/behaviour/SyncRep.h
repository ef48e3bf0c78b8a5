#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "database/OperObj.h"
#include "model/behaviour/ItemList.h"
#include "model/behaviour/ReactRep.h"

class ArrowRep;

// A "hh:mm:ss" text, blanks read as '_', in whole seconds.
int32_t triggerSeconds(const char* text);

// An input of a synchro read from a file, resolved once the whole logic is read.
struct SyncTmp {
    int32_t type = 0;
    std::string name;
    std::string folder;  // the group path inside the logic, empty at the top level
};

// The node that joins branches of a logic: a small bar whose inputs end evenly spaced on its
// top edge; once each has arrived it leaves through its exit link after the trigger delay. It
// may throw a reaction at each arrival and carry an exit point. Inputs are not owned.
// The exit links of a logic node: a choice's and a splitter's two, one of the others; none
// for an object without.
std::vector<ArrowRep*> exitLinksOf(BaseObj* object);

class SyncRep final : public OperObj {
public:
    static constexpr int kType = 10;
    static constexpr int kLeftGrip = 3;
    static constexpr int kRightGrip = 4;
    static constexpr int kBodyHandle = 5;
    static constexpr int kRightMiddle = 99;
    static constexpr int kBrush = 0x8CC503;

    SyncRep(int x = 0, int y = 0, const char* name = nullptr);
    // An empty synchro, then a copy of other when one is given.
    explicit SyncRep(const SyncRep* other);
    ~SyncRep() override;
    SyncRep(const SyncRep&) = delete;
    SyncRep& operator=(const SyncRep&) = delete;

    int newId() override;
    void clear() override;
    // The exit link, the delay line, the reaction, the inputs, the operator record, the exit
    // point.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int rename(const char* text, int check) override;
    void translate(int dx, int dy) override;
    // The body moves, a grip resizes; pointer in zoomed pixels.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The reaction, the grips, the name, the box, the entry point; with any type the exit link
    // first, then the exit point.
    Base* pointedBy(int x, int y, int mode) override;
    SyncRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void drawScaled(Canvas* canvas, float zoom);
    // 0 bottom centre, 99 right middle, any other k the k-th place along the top edge.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // The source becomes an input unless it is none or already one; the width stays.
    void connectFrom(Base* source) override;
    Base* getSelected() override;
    void select(int n) override;
    // Resolves the pending inputs, 10 wider for each found.
    void resetModified() override;
    int refresh() override;
    // An object that goes away leaves the exit link and the inputs.
    void forget(Base* object) override;
    const char* checkErrors() override;
    // n + 1 anywhere within 3 units of the box, else -1.
    int handleAt(int x, int y) override;
    // Only with inputs: members (1), constructor (110), init (25), cond (23) and tic (24)
    // lines, the condition (2) and counting (3) functions.
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    PointRep* getPoint(int kind) override;
    PointRep* addPoint(PointRep* point) override;
    int isPointFree(int kind) override;
    void dropPoint(int kind) override;
    PointRep* takePoint(int kind) override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    void setFolder(const char* path) override;
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    // Attaches the exit link to the pasted object (or its entry point) at its end; the own
    // points become inputs.
    void relink(GfxObjList* pasted) override;
    // 20 by 10, the label anchor under the middle.
    void defaultSize() override;
    void setOwnerLogic(BaseObj* logic) override;
    BaseObj* findById(int filter, int objectId) override;
    void setLinkFree(int value) override;
    int leadsTo(const BaseObj* object) override;

    // A new input: an entry point first, any other last, nothing twice; when added the width
    // and the label x grow by 10. The inputs are renumbered; their number is returned.
    int addInput(BaseObj* object);
    // Takes the object out of the inputs; a width above 20 and the label x shrink by 10. The
    // inputs are renumbered; the number left is returned.
    int removeInput(BaseObj* object);
    // The connection of each input ends at the anchor of its position, from 1 on.
    void renumberInputs();
    // 0 while the exit link ends on an unselected object; else whether there is an input.
    int isClosed() const;
    // "hh:mm:ss", blanks read as '_', in whole seconds.
    void setTriggerDelay(const char* text);

    ArrowRep* exitLink = nullptr;
    PointRep* exitPoint = nullptr;
    ReactRep arrival;
    int32_t triggerDelay = 0;
    int32_t timeMode = 2;  // 1 absolute time, else relative
    GfxObjList inputs{"SyncRep::inputs"};  // not owned
    std::vector<SyncTmp> pending;

private:
    int loadDelayLine(FILE* file, int version);
    int loadInputs(FILE* file);
    void copySynchroTo(SyncRep* other) const;
    void dropExitPoint();
};

// The object as a synchro, null for any other kind.
inline SyncRep* asSynchro(Base* object)
{
    return object && object->type == SyncRep::kType ? dynamic_cast<SyncRep*>(object) : nullptr;
}

class SyncList final : public ItemList {
public:
    SyncList() : ItemList("SyncList", makeItem<SyncRep>) {}
    ~SyncList() override { clean(); }

    // The class "<L>_SynDef" (1), synchro_tbl (22), factory, constructor, dispatchers and
    // condition functions (2), counting functions (3); point codes to the points.
    void generate(FILE* out, int code, LogkRep* logic) override;

protected:
    // Closed: its exit link ends on nothing unselected and something leads into it.
    int isComplete(BaseObj* item) override;
};
