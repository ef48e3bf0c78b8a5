#pragma once

#include <cstdint>
#include <cstdio>

#include "core/Canvas.h"

class Base;
class LogkRep;

// The geometry of a line joining two diagram objects: each end attached to an object at an
// anchor code or free at a stored point, the shape kind, the four curve points and the arrow
// head, and the names of the ends read from a file until the owner relinks them.
//
// Points are in unzoomed diagram units. The connector owns only its pending names.
class Spline {
public:
    enum Kind { kStraight = 0, kCurved = 1, kElbow = 2 };
    // Handle codes of the hit test.
    enum Handle { kNoHandle = -1, kStartHandle = 10, kEndHandle = 11, kFirstControl = 12, kSecondControl = 13 };

    // A curved connector between two objects; the objects are not asked anything.
    Spline(Base* source, int sourceAnchor, Base* target, int targetAnchor);
    // A free straight connector from (0, 0) ending at (x + dx, y + dy).
    Spline(int x, int y, int dy, int dx);
    Spline(int x, int y, int dy);
    ~Spline();

    Spline(const Spline&) = delete;
    Spline& operator=(const Spline&) = delete;

    // Attaches the start (forgetting a name read for it); with an object, the start takes its
    // anchor point.
    void setSource(Base* object, int anchor);
    // Attaches the end (forgetting a name read for it); with an object, the anchor is stored
    // and the end takes its point.
    void setTarget(Base* object, int anchor);
    void setSourceAnchor(int anchor) { sourceAnchor = anchor; }
    void setTargetAnchor(int anchor) { targetAnchor = anchor; }
    // Frees the end attached to an object that goes away.
    void forget(Base* object);
    // Copies every field; the copy's pending names are none.
    void copyTo(Spline* other) const;
    void releaseNames();

    // Shapes: the control points on the chord, at its quarter points, or on the verticals of
    // the ends at the quarter heights.
    void setStraight();
    void setCurved();
    void setElbow();
    // Straight to curved, curved to elbow, elbow to straight.
    void cycleKind();

    // The straight kind answers its stored ends, the others the first and last curve points.
    CanvasPoint getStart() const;
    CanvasPoint getEnd() const;
    // Curve point 1 to 4 of the curved and elbow kinds (other indexes leave out untouched);
    // the stored end for the straight kind.
    void getPoint(int index, CanvasPoint* out) const;
    // The middle of the control points; of the straight kind, the middle of the ends with the
    // diagram's scroll offset.
    void midPoint(int* x, int* y) const;
    // Whether both ends, zoomed, lie strictly inside the rectangle.
    bool inRect(int x1, int y1, int x2, int y2, float zoom);

    // The handle under a point in zoomed pixels, kNoHandle for none.
    int hitHandle(int x, int y, float zoom);
    // Moves the curve points and the free ends.
    void translate(int dx, int dy);
    // Moves a handle to a point in zoomed pixels.
    void dragHandle(int x, int y, float zoom, int handle);

    // Draws the connector for its owner, whose selection, highlight and grabbed handle it reads
    // (the highlight counts down). A colour of 0 takes the colour of the owner's state; endMark 0
    // draws an arrow head, any other value a marked diamond.
    void draw(Canvas* canvas, float zoom, int endMark, int dashed, int colour, Base* owner);

    // The connector's part of its owner's record; an end not relinked yet keeps the name it
    // was read with.
    void save(FILE* file) const;
    // Reads it back; the ends stay unattached with pending names. 0 when it is broken.
    int load(FILE* file);
    // Attaches the ends read from a file: a node by name in its type's list of the logic and the
    // folder, an entry point by its id. The pending names stay.
    void relink(LogkRep* logic, const char* folder);

    char* pendingSourceName = nullptr;
    char* pendingTargetName = nullptr;
    int32_t pendingSourceType = -1;
    int32_t pendingTargetType = -1;
    int32_t sourceAnchor = 0;   // -1: the start is free
    int32_t targetAnchor = 0;   // -1: the end is free
    Base* source = nullptr;
    Base* target = nullptr;
    int32_t colour = 0;
    int32_t kind = kStraight;
    CanvasPoint start;
    CanvasPoint end;
    CanvasPoint head[3];        // first wing, tip, second wing
    CanvasPoint curve[4];       // start, first control, second control, end
    int32_t recompute = 1;      // compute the control points at the next draw of a free end

private:
    // The ends as drawn: an end placed at the centre of its object moves out to the object's
    // painted outline, toward the next point of the line.
    void shownEnds(CanvasPoint* from, CanvasPoint* to) const;
    void placeEnds(Base* owner);
    int lineColour(int argument, int dashed, Base* owner) const;
    void drawLine(Canvas* canvas, float zoom, CanvasPoint from, CanvasPoint to) const;
    void drawEndMark(Canvas* canvas, float zoom, int endMark, int colour);

    bool startCentred = false;  // the start was last placed at the centre of its object
    bool endCentred = false;
};
