#pragma once

#include <cstdint>
#include <cstdio>

#include "database/OperObj.h"
#include "model/behaviour/ItemList.h"

class ArrowRep;

// The node that forks a branch of a logic in two: a bar entered at its top that leaves through
// its right and left legs after the trigger delay. Its box holds the centre and half sizes.
class SplitRep final : public OperObj {
public:
    static constexpr int kType = 11;
    static constexpr int kTop = 1;
    static constexpr int kBottomRight = 2;
    static constexpr int kBottomLeft = 3;
    static constexpr int kBodyHandle = 5;
    static constexpr int kBrush = 0x1BBCFF;

    SplitRep(int x = 0, int y = 0, const char* name = nullptr);
    // An empty splitter, then a copy of other when one is given.
    explicit SplitRep(const SplitRep* other);
    ~SplitRep() override;
    SplitRep(const SplitRep&) = delete;
    SplitRep& operator=(const SplitRep&) = delete;

    int newId() override;
    void clear() override;
    // Both legs, the delay line, the operator record.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    // Only the body moves; pointer in zoomed pixels.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The lower right quarter (part 0), the entry point, the name, the bar; with any type then
    // the legs.
    Base* pointedBy(int x, int y, int mode) override;
    SplitRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void drawScaled(Canvas* canvas, float zoom);
    // 0 the centre, 1 the top centre, 2 the bottom right, 3 the bottom left.
    void anchorPoint(int handle, CanvasPoint* out) override;
    Base* getSelected() override;
    void select(int n) override;
    void resetModified() override;
    int refresh() override;
    void forget(Base* object) override;
    // Only a splitter without delay takes an immediate connection.
    int isImmediate() override { return triggerDelay == 0; }
    const char* checkErrors() override;
    // The anchor within 10 units of the point, else -1.
    int handleAt(int x, int y) override;
    void generate(FILE*, int) override {}
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    void setFolder(const char* path) override;
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    // Each leg ends on the last pasted object (or its entry point) with an anchor at its end.
    void relink(GfxObjList* pasted) override;
    // 5 by 10 half sizes, the label anchor right of the upper half.
    void defaultSize() override;
    void setOwnerLogic(BaseObj* logic) override;
    void setLinkFree(int value) override;
    int leadsTo(const BaseObj* object) override;

    // Whether no leg ends on an unselected object.
    int legsEndSelected() const;
    // "hh:mm:ss", blanks read as '_', in whole seconds.
    void setTriggerDelay(const char* text);

    ArrowRep* right = nullptr;
    ArrowRep* left = nullptr;
    int32_t triggerDelay = 0;
    int32_t timeMode = 2;  // 1 absolute time, else relative

private:
    void placeLabel();
    void makeLegs();
    void dropLegs();
};

class SplitList final : public ItemList {
public:
    SplitList() : ItemList("SplitList", makeItem<SplitRep>) {}
    ~SplitList() override { clean(); }

    // The class "<L>_SplDef" (1), splitter_tbl (18), factory and constructor (2); point codes
    // to the entry points.
    void generate(FILE* out, int code, LogkRep* logic) override;

protected:
    // Closed: no leg ends on an unselected object and something leads into it.
    int isComplete(BaseObj* item) override;
};
