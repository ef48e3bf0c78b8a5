#pragma once

#include <cstdint>

#include "model/behaviour/BhvRep.h"

// A component, Simulink or GL Studio component or data model of the model library attached to
// an entity: a rounded rectangle centred on (x, y), width and height its full extents, without
// exit link. Its colour -1 colours it by its definition's kind.
class EntModlRep final : public BhvRep {
public:
    static constexpr int kType = kModelKind;
    static constexpr uint32_t kColourByKind = 0xFFFFFFFF;

    explicit EntModlRep(EntRep* owningEntity);
    // A deep copy (1112) or a copy sharing the sets (1113) of the source; none without one.
    EntModlRep(int mode, EntModlRep* source);

    // The record; older files take the default size or the colour by kind.
    int load(FILE* file, int version) override;
    void moveTo(CanvasPoint point) override;
    // Selected when the rectangle lies strictly inside.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // A resize corner, else the inside of the rectangle.
    Base* pointedBy(int x, int y, int mode) override;
    EntModlRep* clone() override;
    // The mode is the zoom.
    void draw(Canvas* canvas, int mode) override;
    // The anchor on the rectangle, in drawing units.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // The first anchor, from the centre on, within 10 units of the point in drawing units.
    int handleAt(int x, int y) override;
    // 100 by 60.
    void defaultSize() override;
    int kindOperation() override { return 0; }
    int isResizeHandle(int handle) override { return handle == 1 || handle == 3 || handle == 5 || handle == 7; }
    EntModlRep* runtimeClone() override;
    // The model of the library of the behaviour's name.
    int relinkByName() override;
    void computeShape(float zoom) override;
    // Finds the component, Simulink or GL Studio component or data model of the behaviour's
    // name and reports the repair.
    void repairLink(int quiet) override;

    void drawScaled(Canvas* canvas, float zoom);
    // The brush: the own colour, else by the definition's kind.
    int fillColour() const;

    int32_t left = 0;  // the rectangle in drawing units, the corners in diagram units
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t cornerWidth = 0;
    int32_t cornerHeight = 0;

private:
    void drawLabels(Canvas* canvas, float zoom, int pen);
    void drawHandles(Canvas* canvas, float zoom);
};
