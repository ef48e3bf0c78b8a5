#pragma once

// A PDU definition of the DIS manager: a box on the DIS panel with its execution rate, the user
// code that runs when the PDU is sent or received, a stored text and the name of a linked object.
//
// The box is drawn as an arrow pointing right around the position (x, y): its six outline
// points, in zoomed pixels, are the top-left, top-right, tip, bottom-right, bottom-left and
// left-middle corners. The resize handles 1 to 4 sit on the points 0, 1, 3 and 4.

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/Canvas.h"
#include "database/CycleRate.h"
#include "database/NoPointObj.h"

class PduRep final : public NoPointObj, public CycleRate {
public:
    static constexpr int kType = 55;
    static constexpr int kTextSize = 80;
    static constexpr int kOutlinePoints = 6;

    PduRep(int x, int y, const char* name);
    // A copy of the source, without an id.
    explicit PduRep(PduRep* source);

    // The record: the object, the two texts, the box line, then the rate.
    void save(FILE* file) override;
    // Reads the record of a file version; 0 when it is broken (logged with the place).
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    // Moves the box to the pointer or, with a corner handle held, resizes it from that corner.
    void moveTo(CanvasPoint point) override;
    // Selects the box when its outline lies strictly inside the rectangle.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The box, with the handle under the point or 0 for its body; null when it misses.
    Base* pointedBy(int x, int y, int mode) override;
    BaseObj* clone() override { return new PduRep(this); }
    // Draws at the zoom the mode stands for.
    void draw(Canvas* canvas, int mode) override { drawAt(canvas, static_cast<float>(mode)); }
    void anchorPoint(int handle, CanvasPoint* out) override;
    // A forgotten object that the link names empties the link.
    void forget(Base* object) override;
    // The resize handle 1 to 4 within 10 pixels of the point, else -1.
    int handleAt(int x, int y) override;
    // The PDU's declarations (pass 0), class (1) and init body (3); nothing when disabled.
    void generate(FILE* out, int pass) override;
    // "Pdu_" and the name: the PDU's generated class.
    std::string className() const;
    const char* defaultCallback() override;
    const char* defaultCondition() override;
    const char* defaultLocalData() override;
    // The state of a run ends with every beat.
    void fade() override { rtState = 0; }
    // A monitor record naming the PDU sets (enter) or ends (leave) its state; the record's
    // value, or 0 for a record about another object.
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    // 120 by 60.
    void defaultSize() override;
    int isEnabled() override { return disabled == 0; }
    int isDisabled() override { return disabled; }
    // Every field, outline and run state included; the copy has no id.
    void copyTo(BaseObj* other) override;

    // The outline from the position, the size and the zoom of the last drawing.
    void updateShape();
    // The box in the state colour, its name from zoom 1.0 on, its handles while marked in the
    // map and its lock.
    void drawAt(Canvas* canvas, float zoom);
    static bool isHandle(int handle) { return handle >= 1 && handle <= 4; }

    char identText[kTextSize] = "";
    char linkName[kTextSize] = "";
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 120;
    int32_t height = 60;
    int32_t disabled = 0;
    CanvasPoint outline[kOutlinePoints] = {};
    // 0 none, else the state of the last monitor record: 1, 2 or 3; never stored.
    int32_t rtState = 0;

private:
    // The outline point a handle sits on.
    const CanvasPoint& handlePoint(int handle) const;
    // The pen colour of the selection, the run state and the disabled flag.
    int penColour() const;
};
