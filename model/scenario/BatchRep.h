#pragma once

#include <cstdint>
#include <cstdio>

#include "database/StateObj.h"

class BatchList;

// A batch run: one scenario of the database run several times in a row inside the simulation,
// with user code around the runs. It is drawn as a circle of the batch diagram; its exit link
// leads to the batch that runs after it. Only the batches on the chain from the starting batch
// are enabled.
//
// Code sections: 1 the initialization callback, 2 the code run at each iteration, 3 the batch
// members, 4 the exit condition checked every second.
class BatchRep final : public StateObj {
public:
    static constexpr int kType = 81;
    static constexpr int kDefaultRadius = 30;
    static constexpr int kMinimumRadius = 5;

    // A batch of the list centred on (x, y), its exit link free 50 pixels below the circle.
    BatchRep(BatchList* list, int x, int y, const char* name);
    // A copy of source in the same list.
    BatchRep(BatchList* list, BatchRep* source);
    BatchRep(const BatchRep&) = delete;
    BatchRep& operator=(const BatchRep&) = delete;
    ~BatchRep() override;

    // "%d\t%d\t%d\t%d\n" radius, disabled, starting, runs; the scenario name; the node record.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    // The drag of the pointer: the exit link's grabbed handle; unless locked, the centre with
    // the exit link, or the radius by handle 5 or 6.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // A resize handle, else the circle's square, else the exit link.
    Base* pointedBy(int x, int y, int mode) override;
    BatchRep* clone() override;
    // With check, refuses a name another batch of its list holds: each batch makes a class named
    // after it.
    int rename(const char* text, int check) override;
    // The mode is the zoom.
    void draw(Canvas* canvas, int mode) override;
    void drawScaled(Canvas* canvas, float zoom);
    // Anchors 1 to 4 of the geometry; other handles leave out untouched.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // Points the batch at itself and relinks the exit link by the name it was read with.
    void resetModified() override;
    // The end of a drag: re-anchors the exit link's dragged start, or connects its dragged end
    // to the batch under it; then the list recomputes its chain. 1.
    int refresh() override;
    // A batch that goes away frees the exit link that led to it; a scenario of the batch's
    // scenario name empties it.
    void forget(Base* object) override;
    const char* checkErrors() override;
    int handleAt(int x, int y) override;
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    PointRep* getPoint(int kind) override;
    PointRep* addPoint(PointRep* point) override;
    int isPointFree(int kind) override;
    void dropPoint(int kind) override;
    void runStart() override;
    void unselect() override;
    void fade() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    int isEnabled() override;
    int isDisabled() override;
    void copyTo(BaseObj* other) override;
    int kindOperation() override { return 0; }
    const char* defaultCallback() override;
    const char* defaultCondition() override;
    const char* defaultLocalData() override;
    const char* defaultInlines() override;

    // Anchors 1 to 4 (left, top, right and bottom of the circle) within 10 pixels on each axis,
    // tried in order; 5 the square's top-left corner, 6 its bottom-right one; else -1.
    int anchorAt(int x, int y) const;
    static int isResizeHandle(int handle);
    // Radius 30, no box, the geometry at the current zoom.
    void updateShape();
    // The square, the shadow and the anchors at the zoom.
    void computeGeometry(float zoom);
    // The batch its exit link leads to; null for none.
    BatchRep* successor() const;
    // The owner link of a batch points at itself.
    void resetLink();

    int32_t disabled = 1;
    int32_t starting = 0;
    int32_t runs = 0;
    char scenario[kNameSize] = {};
    int32_t iteration = 0;
    int32_t radius = kDefaultRadius;
    int32_t running = 0;
    // The geometry at the zoom of the last draw, in pixels.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t shadow[4] = {};
    float anchors[4][2] = {};
    BatchList* list;

private:
    void drawStart(Canvas* canvas, float zoom, int pen);
    void drawMarks(Canvas* canvas);
    // The pen of the circle: selected, running, in error, disabled, else black.
    int circlePen() const;
};
