#pragma once

#include "database/SimpleObj.h"
#include "model/behaviour/ItemList.h"

// A node that holds its logic until a transition leaving it fires: a rounded box in a fixed
// colour with its code on entering and on leaving. Its handles are the middles of the edges;
// its points hang just inside the top-left and the bottom-right corners.
//
// Anchors: 0 centre, 1 top-middle, 2 left-middle, 3 right-middle, 4 bottom-middle, 5 inner
// top-left, 6 inner bottom-left, 7 inner top-right, 8 inner bottom-right.
class StateRep final : public SimpleObj {
public:
    static constexpr int kType = 70;
    static constexpr int kFill = 0xFBF3D0;

    // An 80 by 40 box with its top-left corner at (x, y).
    StateRep(int x = 0, int y = 0, const char* name = nullptr);
    StateRep(const StateRep& source);
    StateRep& operator=(const StateRep&) = delete;
    ~StateRep() override;

    void moveTo(CanvasPoint point) override;
    // The box or a point, else a resize handle, else the zoomed box.
    Base* pointedBy(int x, int y, int mode) override;
    StateRep* clone() override;
    // The mode is the zoom.
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int handle, CanvasPoint* out) override;
    // The first anchor from 1 on within 10 units of the point; never the centre.
    int handleAt(int x, int y) override;
    // An added entry point is never persistent.
    PointRep* addPoint(PointRep* point) override;
    // The member declaration (1), onDo() (64) and onExit() (65) lines, the function (3).
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    int kindOperation() override { return 0; }
    const char* defaultCallback() override;
    const char* defaultCondition() override;
    // The entry point hangs on anchor 5, the exit point on 8.
    int pointHandle(int kind) override;

    void drawScaled(Canvas* canvas, float zoom);
    // The edge middles 1 to 4.
    static int isResizeHandle(int handle);
};

class StateList final : public ItemList {
public:
    StateList() : ItemList("StateList", makeItem<StateRep>) {}

    // The class "<L>_SteDef" (1), state_tbl (62), factory, constructor and dispatchers (2),
    // functions (3); point codes to the points.
    void generate(FILE* out, int code, LogkRep* logic) override;
};
