#pragma once

#include <cstdint>
#include <cstdio>

#include "database/CycleRate.h"
#include "database/OperObj.h"
#include "model/behaviour/ItemList.h"
#include "model/behaviour/TriggerRep.h"

class ArrowRep;

// A node that holds the flow until its trigger fires, then leaves through its exit arrow: a
// small filled circle centred on (x, y) with its name and trigger texts to its upper right.
// A delay that belongs to an action sits on the action's bottom edge and is drawn and hit
// only through it; it is still an item of the delay list.
class DelayRep final : public OperObj, public TriggerRep, public CycleRate {
public:
    static constexpr int kType = 13;
    static constexpr int kRadius = 7;
    static constexpr int kNameHandle = 5;

    DelayRep(int x = 0, int y = 0, const char* name = nullptr);
    // An empty delay without exit arrow, then a copy of other when one is given.
    explicit DelayRep(const DelayRep* other);
    ~DelayRep() override;
    DelayRep(const DelayRep&) = delete;
    DelayRep& operator=(const DelayRep&) = delete;

    int newId() override;
    void clear() override;
    // The exit arrow, the radius, the trigger, the operator record, the rate.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    DelayRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void drawScaled(Canvas* canvas, float zoom);
    // 0 and 1 the top of the circle, 2 the bottom, 3 the left, 4 the right.
    void anchorPoint(int handle, CanvasPoint* out) override;
    Base* getSelected() override;
    void select(int n) override;
    void resetModified() override;
    int refresh() override;
    void forget(Base* object) override;
    // The entry point's error, the exit arrow's, or a rate on cycle without frequency.
    const char* checkErrors() override;
    // The trigger's condition without comments while the delay fires on condition.
    const char* conditionText() override;
    // 1 to 4 within 5 units of the top, bottom, left or right of the circle.
    int handleAt(int x, int y) override;
    // The declarations (1), dispatcher lines of cond() (21) and accept() (66) and the bodies (3)
    // of the functions its trigger needs.
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    void setFolder(const char* path) override;
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    void relink(GfxObjList* pasted) override;
    // The label anchor right of the circle's top; the box stays empty.
    void defaultSize() override;
    void setOwnerLogic(BaseObj* logic) override;
    void setLinkFree(int value) override;
    int leadsTo(const BaseObj* object) override;

    // The circle, the texts and the exit arrow's reaction: what an action draws of its delay.
    void drawBody(Canvas* canvas, float zoom);
    // Whether no trigger kind is set.
    int isEmpty() const;
    void copyDelayTo(DelayRep* other) const;

    ArrowRep* exitLink = nullptr;
    int32_t radius = kRadius;
    int32_t ownedByAction = 0;  // 1 while an action holds the delay

private:
    int loadTrigger(FILE* file, int version);
};

class DelayList final : public ItemList {
public:
    DelayList() : ItemList("DelayList", makeItem<DelayRep>) {}
    ~DelayList() override { clean(); }

    // A delay of an action goes back through the actions of its logic, any other (or one
    // that no action holds any more) is deleted, or with MKEEP only taken out.
    void remove(BaseObj* item, int mode = MDELETE) override;
    // The class "<L>_DlyDef" (1), delay_tbl with the actions' own delays (20), factory, cond()
    // and accept() (2), bodies (3); the point codes go to the delays' points.
    void generate(FILE* out, int code, LogkRep* logic) override;

protected:
    // Something leads into the delay and its exit arrow ends on nothing unselected.
    int isComplete(BaseObj* item) override;
    // Copies of an action's delay come with the action.
    int copies(BaseObj* item) override;
    int clearsOnClean() const override { return 0; }
};
