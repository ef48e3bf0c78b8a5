#pragma once

#include <array>

#include "core/Canvas.h"
#include "model/behaviour/BhvRep.h"

// An attached behaviour drawn as a closed outline whose corners are its anchors (1 to n): the
// hit test, anchors, drawing and copy of the logic's diamond and the knowledge's shape.
class OutlineBhv : public BhvRep {
public:
    static constexpr int kMaxPoints = 7;

    using BhvRep::BhvRep;

    // The reaction, the exit link and the points, an anchor (the grabbed code), the box, then
    // with kAnyType the exit point and link.
    Base* pointedBy(int x, int y, int mode) override;
    // The mode is the zoom.
    void draw(Canvas* canvas, int mode) override;
    // The shape point of the anchor in diagram units.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // The first anchor within 10 units of the point, in drawing units; -1 for none.
    int handleAt(int x, int y) override;
    void computeShape(float zoom) override;

    void drawScaled(Canvas* canvas, float zoom);

    // The outline in drawing units, the last point repeating the first.
    std::array<CanvasPoint, kMaxPoints> points{};

protected:
    // The outline at a zoom and its number of points.
    virtual int outlineAt(float zoom, CanvasPoint* out) const = 0;
    // The name's top at the zoom, from the shape points.
    virtual int nameTop(float zoom) const = 0;
    // The handle pictures, and with the hook mark the hook pictures, in diagram units.
    virtual void drawHandles(Canvas* canvas, float zoom) = 0;
    // Where the exit link's and the own reaction are drawn, in diagram units.
    virtual CanvasPoint exitReactionAt() const = 0;
    virtual CanvasPoint reactionAt() const = 0;
    virtual CanvasPoint lockAt() const = 0;
    // The outline at zoom 1.
    CanvasPoint cornerAt(int index) const;
    // The points follow a move of the centre; the exit link too.
    void moveParts(int dx, int dy);
    // Becomes a copy of another of the same kind: deep (kDeepCopy) or sharing its definition's
    // sets; nothing for none.
    void copyOf(int mode, OutlineBhv* source);
    // The pointer of a drag in diagram units.
    CanvasPoint pointerOf(CanvasPoint point) const;

private:
    int outlinePen(Canvas* canvas);
    int pointCount() const;
};

// A logic attached to an entity: a diamond around (x, y) with half extents width and height.
class EntLogkRep final : public OutlineBhv {
public:
    static constexpr int kType = kLogicKind;

    explicit EntLogkRep(EntRep* owningEntity);
    // A deep copy (1112) or a copy sharing the sets (1113) of the source; none without one.
    EntLogkRep(int mode, EntLogkRep* source);

    void moveTo(CanvasPoint point) override;
    EntLogkRep* clone() override;
    // Half sizes 50 by 20; the points beside the left and right corners, the link's free end
    // 60 below the centre.
    void defaultSize() override;
    int kindOperation() override { return 0; }
    int pointHandle(int kind) override { return kind == kEntryPoint ? 2 : kind == kExitPoint ? 4 : -1; }
    int isResizeHandle(int handle) override { return handle >= 1 && handle <= 4; }
    EntLogkRep* runtimeClone() override;
    // The logic of the database of the behaviour's name.
    int relinkByName() override;

protected:
    int outlineAt(float zoom, CanvasPoint* out) const override;
    int nameTop(float zoom) const override;
    void drawHandles(Canvas* canvas, float zoom) override;
    CanvasPoint exitReactionAt() const override { return cornerAt(3); }
    CanvasPoint reactionAt() const override;
    CanvasPoint lockAt() const override { return {x + width - 20, y}; }
};

// A knowledge attached to an entity: a shape with a notch at the top point (x, y) and a point
// at the bottom, width and height its full extents.
class EntKnowRep final : public OutlineBhv {
public:
    static constexpr int kType = kKnowledgeKind;

    explicit EntKnowRep(EntRep* owningEntity);
    EntKnowRep(int mode, EntKnowRep* source);

    void moveTo(CanvasPoint point) override;
    EntKnowRep* clone() override;
    // 80 by 36; the points beside the upper left and lower right corners, the link's free end
    // 40 below the bottom.
    void defaultSize() override;
    int kindOperation() override { return 0; }
    int pointHandle(int kind) override { return kind == kEntryPoint ? 2 : kind == kExitPoint ? 5 : -1; }
    int isResizeHandle(int handle) override { return handle == 2 || handle == 3 || handle == 5 || handle == 6; }
    EntKnowRep* runtimeClone() override;
    int relinkByName() override;

protected:
    int outlineAt(float zoom, CanvasPoint* out) const override;
    int nameTop(float zoom) const override;
    void drawHandles(Canvas* canvas, float zoom) override;
    CanvasPoint exitReactionAt() const override { return cornerAt(4); }
    CanvasPoint reactionAt() const override;
    CanvasPoint lockAt() const override { return {x + width / 2 - 10, y + 10}; }
};
