#pragma once

#include <cstdint>
#include <cstdio>

#include "database/StateObj.h"
#include "model/behaviour/ItemList.h"

class DelayRep;

// A step of a logic diagram that runs its code when the flow reaches it and leaves through
// its exit arrow: an ellipse in its box with the name in the middle. It may carry a delay of
// its logic's delay list, which it names, files, selects off, draws and hits.
class ActnRep final : public StateObj {
public:
    static constexpr int kType = 6;

    // A box of the default size centred on (x, y), its exit arrow leaving the bottom edge.
    ActnRep(int x = 0, int y = 0, const char* name = nullptr);
    // An empty action, then a copy of other (with a copy of its delay) when one is given.
    explicit ActnRep(const ActnRep* other);
    ~ActnRep() override;
    ActnRep(const ActnRep&) = delete;
    ActnRep& operator=(const ActnRep&) = delete;

    int newId() override;
    void clear() override;
    // The node record, then the delay's id ("0" for none).
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    int rename(const char* text, int check) override;
    void moveTo(CanvasPoint point) override;
    Base* pointedBy(int x, int y, int mode) override;
    ActnRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void drawScaled(Canvas* canvas, float zoom);
    // 0 the centre, 1 to 4 the middles of the left, top, right and bottom edges.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // Deselecting the action deselects its delay.
    void select(int n) override;
    // Binds the delay of the id read, unless another action holds it.
    void resetModified() override;
    int isImmediate() override;
    // The first anchor within 10 units of the point, in diagram units.
    int handleAt(int x, int y) override;
    // The member declaration (1), dispatcher line (12), own delay's row (20) and body (3).
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    void setFolder(const char* path) override;
    const char* defaultCondition() override;
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    void setOwnerLogic(BaseObj* logic) override;
    int kindOperation() override { return 0; }

    static int isResizeHandle(int code) { return code >= 1 && code <= 4; }

    // The delay, made in the logic's delay list on first use.
    DelayRep* getDelay();
    // Deletes the delay from the logic; MKEEP only takes it out.
    void dropDelay(int mode = MDELETE);

    DelayRep* delay = nullptr;
    int32_t delayId = 0;  // as read, until the delay is bound

private:
    void drawAt(Canvas* canvas, float zoom);
    void copyActionFrom(const ActnRep* other);
};

class ActnList final : public ItemList {
public:
    ActnList() : ItemList("ActnList", makeItem<ActnRep>) {}
    ~ActnList() override { clean(); }

    // The action holding the delay drops it; 0 when none holds it.
    int dropDelay(DelayRep* delay, int mode = MDELETE);
    // The class "<L>_ActDef" (1), action_tbl (11), factory and tic() (2), bodies (3), the own
    // delays' rows (20); the point codes go to the actions' points.
    void generate(FILE* out, int code, LogkRep* logic) override;

protected:
    // Something leads into the action, or its exit arrow has a target or a free end.
    int isComplete(BaseObj* item) override;
    // An action's delay joins the delay list with it.
    void admitted(BaseObj* item) override;
};
