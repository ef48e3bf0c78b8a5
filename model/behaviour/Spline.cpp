/*
 * Connects two diagram objects with a straight, curved or elbow line, and loads, edits and draws
 * it. The fields start and end hold the ends as stored, while curve holds the two shown ends with
 * the two control points between them. A load leaves the ends as pending names, which relink turns
 * into objects. At each drawing placeEnds asks the objects for their anchor points, shownEnds
 * trims ends that sit on a centre, and the arrow head is computed before the line and its end mark
 * are drawn. An anchor of -1 means an end dragged off its anchor.
 */
#include "model/behaviour/Spline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/FileLimits.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/BaseObj.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "launch/DiagramOffset.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/NodeOutline.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kRed = kLineRed;
constexpr int kYellow = 0x00FFFF;
constexpr int kWhite = 0xFFFFFF;
constexpr int kSilver = 0xC0C0C0;
constexpr int kDoneMark = 0x51A8FF;
constexpr int kDashedColour = 0x88AA88;
constexpr int kCurveSegments = 24;
constexpr double kHeadLength = 10;
constexpr int kTransitionType = 8;
// The node kinds whose lists resolve an end read by name.
constexpr int kNodeTypes[] = {5, 70, 6, 9, 10, 11, 13, 7};

// The object an end read from a file names in the logic: an entry point by its id, a node by
// its name in its kind's list and the folder; null for any other kind or a broken id.
Base* namedEnd(LogkRep* logic, const char* name, int type, const char* folder)
{
    if (!logic || !name)
        return nullptr;
    if (type == kEntryPoint) {
        char* rest = nullptr;
        const long objectId = std::strtol(name, &rest, 10);
        // Accepts a whole decimal number: "17" is an id, while "17x" and an empty text are not.
        // The range is tested because long may be wider than the int that findById takes.
        if (rest == name || *rest || objectId < INT32_MIN || objectId > INT32_MAX)
            return nullptr;
        return logic->findById(kEntryPoint, static_cast<int>(objectId));
    }
    if (std::find(std::begin(kNodeTypes), std::end(kNodeTypes), type) == std::end(kNodeTypes))
        return nullptr;
    return logic->find(type, name, folder);
}

// The entry point an end is attached to, else null.
PointRep* entryPointOf(Base* object)
{
    return object && object->type == kEntryPoint ? dynamic_cast<PointRep*>(object) : nullptr;
}

// An end's point on its object and whether it is the object's centre.
struct EndPlace {
    CanvasPoint at;
    // Tells shownEnds to cut the line at the object's outline, as it would otherwise run on to the
    // middle.
    bool centred;
};

// The point of the anchor code on the object. A code the object does not answer gives its
// centre (code 0): a file may name a code its object lacks. The stored point stands when the
// object answers neither, as a box does for the code -1 of an end dragged off its anchor.
EndPlace placeOn(Base* object, int anchor, CanvasPoint stored)
{
    // A value no real anchor has. An object leaves the point untouched for a code it does not
    // answer, so finding this value again means no answer. A RuleRep asked for code 5 leaves it,
    // and the second try with code 0 gives its corner.
    constexpr CanvasPoint kUnanswered{INT32_MIN, INT32_MIN};
    CanvasPoint at = kUnanswered;
    object->anchorPoint(anchor, &at);
    if (at != kUnanswered)
        return {at, anchor == 0};
    // The code -1 skips the centre, as falling back to it would pull a freely placed end into the
    // middle of the object.
    if (anchor != -1) {
        object->anchorPoint(0, &at);
        if (at != kUnanswered)
            return {at, true};
    }
    return {stored, false};
}

// One end of the record: its name (an entry point by its id) and type; an end still pending
// keeps the name it was read with; "NULL" for none.
void saveEnd(FILE* file, const Base* object, const char* pendingName, int32_t pendingType)
{
    // The attached object comes first, so a name still pending after a successful relink is not
    // written. An end that could not be resolved goes back to the file as it was read.
    if (object) {
        if (object->type == kEntryPoint)
            saveNumbers(file, object->id);
        else
            saveLine(file, object->name);
        saveNumbers(file, object->type);
    } else if (pendingName) {
        saveLine(file, pendingName);
        saveNumbers(file, pendingType);
    } else {
        std::fputs("NULL\n", file);
    }
}

// Takes both fields by address so that name and type are reset together; freeing a null name does
// nothing.
void dropPending(char** pendingName, int32_t* pendingType)
{
    std::free(*pendingName);
    *pendingName = nullptr;
    *pendingType = -1;
}

int loadEnd(FILE* file, char** pendingName, int32_t* pendingType)
{
    char word[Root::kNameSize];
    if (!loadName(file, word))
        return recordBroken("Spline", "the name of an end");
    // No type follows NULL. The pending name and type stay as load has reset them, which relink
    // takes for no end.
    if (std::strcmp(word, "NULL") == 0)
        return 1;
    if (loadNumbers(file, *pendingType) != 1)
        return recordBroken(word, "the type of a connector end");
    *pendingName = strAlloc(word);
    // The name is copied to the heap after the type was read, so a broken type leaves no name
    // behind.
    return 1;
}

}  // namespace

Spline::Spline(Base* sourceObject, int fromAnchor, Base* targetObject, int toAnchor)
    : sourceAnchor(fromAnchor), targetAnchor(toAnchor), source(sourceObject), target(targetObject),
      kind(kCurved)
{
}

// Takes the vertical distance before the horizontal one: 10, 20, 5, 3 gives the end {13, 25}. The
// start is not set from x and y.
Spline::Spline(int x, int y, int dy, int dx) : end{x + dx, y + dy} {}

Spline::Spline(int x, int y, int dy) : Spline(x, y, dy, 0) {}

Spline::~Spline()
{
    releaseNames();
}

// An attachment made here overrides a name still pending from a file. With null the start point
// keeps its place, so the line stays where it was drawn. For a code the object does not answer,
// the start becomes the old curve[0].
void Spline::setSource(Base* object, int anchor)
{
    dropPending(&pendingSourceName, &pendingSourceType);
    source = object;
    sourceAnchor = anchor;
    if (object) {
        object->anchorPoint(anchor, &curve[0]);
        start = curve[0];
    }
}

void Spline::setTarget(Base* object, int anchor)
{
    dropPending(&pendingTargetName, &pendingTargetType);
    target = object;
    if (object) {
        // The target is told of the present source, so when both ends are set, setSource has to
        // come first.
        object->connectFrom(source);
        targetAnchor = anchor;
        object->anchorPoint(anchor, &curve[3]);
        end = curve[3];
    }
}

// To be called while the object still exists, before its owner deletes it. Both ends are tested
// because a line may start and end at the same object; the points themselves stay.
void Spline::forget(Base* object)
{
    if (object && object == source)
        setSource(nullptr, 0);
    if (object && object == target)
        setTarget(nullptr, 0);
}

void Spline::copyTo(Spline* other) const
{
    // Pending names are released in the copy and not taken over, so a relink of the copy changes
    // nothing. The copy refers to the same two objects and does not own them.
    other->releaseNames();
    other->pendingSourceType = pendingSourceType;
    other->pendingTargetType = pendingTargetType;
    other->sourceAnchor = sourceAnchor;
    other->targetAnchor = targetAnchor;
    other->source = source;
    other->target = target;
    other->colour = colour;
    other->kind = kind;
    other->start = start;
    other->end = end;
    std::copy(std::begin(head), std::end(head), other->head);
    std::copy(std::begin(curve), std::end(curve), other->curve);
    other->recompute = recompute;
}

void Spline::releaseNames()
{
    std::free(pendingSourceName);
    std::free(pendingTargetName);
    // Nulling the names lets load, copyTo and the destructor call this in any order without
    // freeing twice.
    pendingSourceName = nullptr;
    pendingTargetName = nullptr;
}

void Spline::setStraight()
{
    curve[1] = start;
    curve[2] = end;
    kind = kStraight;
}

// Puts the control points on the straight line at a quarter and three quarters: from {0, 0} to
// {100, 40} they are {25, 10} and {75, 30}. The curve looks straight until one is dragged.
void Spline::setCurved()
{
    curve[1] = {(3 * start.x + end.x) / 4, (3 * start.y + end.y) / 4};
    curve[2] = {(3 * end.x + start.x) / 4, (3 * end.y + start.y) / 4};
    kind = kCurved;
}

void Spline::setElbow()
{
    // The control points stand directly above or below their ends: from {0, 0} to {100, 40} they
    // are {0, 10} and {100, 30}, so the line leaves both ends vertically.
    curve[1] = {start.x, (3 * start.y + end.y) / 4};
    curve[2] = {end.x, (3 * end.y + start.y) / 4};
    kind = kElbow;
}

void Spline::cycleKind()
{
    // Goes from straight to curved to elbow and back; a kind outside these three, as a file may
    // hold, becomes straight.
    if (kind == kStraight)
        setCurved();
    else if (kind == kCurved)
        setElbow();
    else
        setStraight();
}

void Spline::midPoint(int* x, int* y) const
{
    // The middle of the two control points: {25, 10} and {75, 30} give {50, 20}.
    if (kind != kStraight) {
        *x = static_cast<int>((curve[1].x + curve[2].x) * 0.5);
        *y = static_cast<int>((curve[1].y + curve[2].y) * 0.5);
        return;
    }
    *x = static_cast<int>((start.x + end.x + getDiagOffsetX()) * 0.5);
    *y = static_cast<int>((start.y + end.y + getDiagOffsetY()) * 0.5);
}

// Tests the two ends alone, so a curve whose middle bulges out of the rectangle still counts as
// inside. The places are asked from the objects afresh without being stored, so an object moved
// since the last drawing is judged where it is now.
bool Spline::inRect(int x1, int y1, int x2, int y2, float zoom)
{
    const auto inside = [&](CanvasPoint p) {
        const CanvasPoint at = zoomed(p, zoom);
        return x1 < at.x && at.x < x2 && y1 < at.y && at.y < y2;
    };
    return inside(source ? placeOn(source, sourceAnchor, start).at : start)
           && inside(target ? placeOn(target, targetAnchor, end).at : end);
}

CanvasPoint Spline::getStart() const
{
    return kind == kStraight ? start : curve[0];
}

CanvasPoint Spline::getEnd() const
{
    return kind == kStraight ? end : curve[3];
}

// Index 1 to 4 stands for curve[0] to curve[3]; any other index leaves out untouched. A straight
// line answers its end for every index.
void Spline::getPoint(int index, CanvasPoint* out) const
{
    if (kind == kStraight)
        *out = end;
    else if (index >= 1 && index <= 4)
        *out = curve[index - 1];
}

int Spline::hitHandle(int x, int y, float zoom)
{
    const int px = static_cast<int>(x / zoom);
    const int py = static_cast<int>(y / zoom);
    // Works on the points of the last placeEnds. The end is tested after the start and wins when
    // both are near, and a control point counts when neither end was hit.
    if (kind != kStraight) {
        CanvasPoint from;
        CanvasPoint to;
        shownEnds(&from, &to);
        int handle = kNoHandle;
        if (isNear(from, px, py, 10))
            handle = kStartHandle;
        if (isNear(to, px, py, 10))
            handle = kEndHandle;
        if (handle == kNoHandle && isNear(curve[1], px, py, 5))
            handle = kFirstControl;
        if (handle == kNoHandle && isNear(curve[2], px, py, 5))
            handle = kSecondControl;
        return handle;
    }
    // A straight line places its ends anew before the test, since shownEnds reads curve and the
    // two centre flags.
    startCentred = false;
    endCentred = false;
    if (source) {
        const EndPlace place = placeOn(source, sourceAnchor, start);
        curve[0] = place.at;
        start = curve[0];
        startCentred = place.centred;
    }
    if (target) {
        const EndPlace place = placeOn(target, targetAnchor, end);
        curve[3] = place.at;
        endCentred = place.centred;
    } else {
        curve[3] = end;
    }
    CanvasPoint from;
    CanvasPoint to;
    shownEnds(&from, &to);
    if (isNear(from, px, py, 5)) {
        // A hit moves the stored point to the pointer at once. While the handle is held, placeEnds
        // shows this point and not the anchor.
        start = {px, py};
        return kStartHandle;
    }
    if (target) {
        if (isNear(to, px, py, 10)) {
            end = {px, py};
            return kEndHandle;
        }
    } else if (isNear(end, px, py, 10)) {
        return kEndHandle;
    }
    return kNoHandle;
}

void Spline::translate(int dx, int dy)
{
    if (kind != kStraight)
        for (CanvasPoint& p : curve)
            p = {p.x + dx, p.y + dy};
    // An attached end follows its object, so moving it here as well would count the shift twice.
    // Free ends have nothing else to move them.
    if (!source)
        start = {start.x + dx, start.y + dy};
    if (!target)
        end = {end.x + dx, end.y + dy};
}

void Spline::dragHandle(int x, int y, float zoom, int handle)
{
    const CanvasPoint p{static_cast<int>(x / zoom), static_cast<int>(y / zoom)};
    if (kind == kStraight) {
        // A straight line keeps its object when an end is dragged: the anchor becomes -1 and the
        // stored point stands if the object does not answer that code.
        if (handle == kStartHandle) {
            start = p;
            sourceAnchor = -1;
        } else if (handle == kEndHandle) {
            end = p;
            targetAnchor = -1;
        }
        return;
    }
    switch (handle) {
    case kStartHandle:
        // Keeps the source but takes the end off its anchor. The point must be set afterwards,
        // because setSource overwrites start with curve[0].
        setSource(source, -1);
        start = p;
        break;
    case kEndHandle:
        // Unlike the start, a dragged end of a bent line lets go of its object; it is free until
        // setTarget attaches it again.
        setTarget(nullptr, -1);
        end = p;
        break;
    case kFirstControl:
        curve[1] = p;
        break;
    case kSecondControl:
        curve[2] = p;
        break;
    default:
        break;
    }
}

void Spline::save(FILE* file) const
{
    saveEnd(file, source, pendingSourceName, pendingSourceType);
    saveEnd(file, target, pendingTargetName, pendingTargetType);
    saveNumbers(file, sourceAnchor, targetAnchor, start.x, start.y, end.x, end.y, kind, colour);
    for (const CanvasPoint& p : curve)
        saveNumbers(file, p.x, p.y);
    for (const CanvasPoint& p : head)
        saveNumbers(file, p.x, p.y);
}

int Spline::load(FILE* file)
{
    releaseNames();
    // Reset before the ends are read, since an end written as NULL leaves its type alone.
    pendingSourceType = -1;
    pendingTargetType = -1;
    if (!loadEnd(file, &pendingSourceName, &pendingSourceType)
        || !loadEnd(file, &pendingTargetName, &pendingTargetType))
        return 0;
    if (loadNumbers(file, sourceAnchor, targetAnchor, start.x, start.y, end.x, end.y, kind, colour) != 8
        || !inDiagramReach(start.x, start.y, end.x, end.y))
        return recordBroken("Spline", "the anchors, the ends, the kind and the colour");
    for (CanvasPoint& p : curve)
        if (loadNumbers(file, p.x, p.y) != 2 || !inDiagramReach(p.x, p.y))
            return recordBroken("Spline", "a curve point");
    for (CanvasPoint& p : head)
        if (loadNumbers(file, p.x, p.y) != 2 || !inDiagramReach(p.x, p.y))
            return recordBroken("Spline", "an arrow-head point");
    // The control points just read must stand; with the flag set, placeEnds would lay out a free
    // end's curve anew.
    recompute = 0;
    return 1;
}

// An end that is not found keeps its object and its pending name, so the call can be repeated once
// more nodes exist, and a save in between loses nothing.
void Spline::relink(LogkRep* logic, const char* folder)
{
    if (Base* found = namedEnd(logic, pendingSourceName, pendingSourceType, folder))
        source = found;
    if (Base* found = namedEnd(logic, pendingTargetName, pendingTargetType, folder))
        target = found;
}

void Spline::shownEnds(CanvasPoint* from, CanvasPoint* to) const
{
    // For a straight line the neighbour of each end is the other end. Bent lines leave toward
    // their next corner or control point, so the outline is cut where the line really crosses it.
    CanvasPoint afterStart = curve[3];
    CanvasPoint beforeEnd = curve[0];
    if (kind == kElbow) {
        afterStart = {curve[0].x, curve[1].y};
        beforeEnd = curve[2];
    } else if (kind != kStraight) {
        afterStart = curve[1];
        beforeEnd = curve[2];
    }
    *from = startCentred ? outlineExit(source, curve[0], afterStart) : curve[0];
    *to = endCentred ? outlineExit(target, curve[3], beforeEnd) : curve[3];
}

void Spline::placeEnds(Base* owner)
{
    bool handlesHeld = !simulationActive();
    // Cleared first, so a flag can be true only when an object was placed in this call; shownEnds
    // passes that object on to outlineExit.
    startCentred = false;
    endCentred = false;
    if (source && (sourceAnchor != -1 || kind == kStraight)) {
        // While the user holds the start, the stored point wins over the anchor; otherwise the
        // handle would jump back at each drawing. During a simulation handles do not count as
        // held.
        if (handlesHeld && owner->hitPart == kStartHandle) {
            curve[0] = start;
        } else {
            const EndPlace place = placeOn(source, sourceAnchor, start);
            curve[0] = place.at;
            startCentred = place.centred;
            if (kind == kStraight)
                start = curve[0];
        }
    } else {
        curve[0] = start;
    }
    if (kind == kStraight) {
        if (target && !(handlesHeld && owner->hitPart == kEndHandle)) {
            const EndPlace place = placeOn(target, targetAnchor, end);
            curve[3] = place.at;
            endCentred = place.centred;
            end = curve[3];
        } else {
            curve[3] = end;
        }
    } else if (!target || targetAnchor == -1) {
        curve[3] = end;
        if (recompute) {
            CanvasPoint p0 = curve[0];
            CanvasPoint p3 = curve[3];
            long dx = p3.x - p0.x;
            long dy = p3.y - p0.y;
            // 3600 is 60 squared. From {0, 0} to {30, 40} the sum is 2500, so the controls are
            // pushed out to {80, 80} and {-50, 120} and the short line becomes a visible loop.
            // Longer lines get the quarter points.
            if (dx * dx + dy * dy >= 3600) {
                curve[1] = {(3 * p0.x + p3.x) / 4, (3 * p0.y + p3.y) / 4};
                curve[2] = {(p0.x + 3 * p3.x) / 4, (p0.y + 3 * p3.y) / 4};
            } else {
                curve[1] = {p0.x + 80, p0.y + 80};
                curve[2] = {p3.x - 80, p3.y + 80};
            }
            // The layout is done once; control points dragged later are kept.
            recompute = 0;
        }
    } else {
        // Undoes the mark that draw sets just before this call, for a curved line held at an
        // anchor of an entry point.
        if (kind == kCurved)
            if (PointRep* point = entryPointOf(target))
                point->scrollMark = 0;
        const EndPlace place = placeOn(target, targetAnchor, end);
        curve[3] = place.at;
        endCentred = place.centred;
    }
    // The offset goes into curve alone, while start and end stay unscrolled. It does not add up
    // over drawings, as both curve ends were assigned afresh above. This must therefore stay the
    // last step.
    if (isDiagOffset()) {
        if (owner->type == kTransitionType && source)
            curve[0] = {curve[0].x + getDiagOffsetX(), curve[0].y + getDiagOffsetY()};
        if (target)
            curve[3] = {curve[3].x + getDiagOffsetX(), curve[3].y + getDiagOffsetY()};
    }
}

int Spline::lineColour(int argument, int dashed, Base* owner) const
{
    // Zero means no colour given, so black cannot be asked for this way. After that a highlight
    // beats the selection, the selection beats dashing, and the line's own colour is used for
    // straight lines; other kinds are black.
    if (argument != 0)
        return argument;
    if (owner->highlight != 0)
        return highlightStep(owner->highlight);
    if (owner->selected < 1)
        return dashed ? kDashedColour : kind == kStraight ? colour : 0;
    return kLineBlue;
}

void Spline::drawEndMark(Canvas* canvas, float zoom, int endMark, int colour)
{
    // Uses the head points, which draw must have computed for the present ends. Red instead of
    // silver shows an end without a target.
    if (endMark == 0) {
        canvas->setBrushColor(target ? kSilver : kRed);
        CanvasPoint triangle[3];
        for (int i = 0; i < 3; ++i)
            triangle[i] = zoomed(head[i], zoom);
        canvas->polygon(triangle, 3);
        return;
    }
    // Mark 1 gives "d", 2 gives "x" and any other value but 0 gives "i". The diamond surrounds the
    // stored end, and its letter is left out below full zoom.
    const char* letter = endMark == 1 ? "d" : endMark == 2 ? "x" : "i";
    canvas->setBrushColor(endMark == 1 ? kDoneMark : endMark == 2 ? kRed : kWhite);
    CanvasPoint diamond[4] = {
        zoomed({end.x - 5, end.y}, zoom), zoomed({end.x, end.y - 5}, zoom),
        zoomed({end.x + 5, end.y}, zoom), zoomed({end.x, end.y + 5}, zoom)};
    canvas->polygon(diamond, 4);
    if (zoom >= 1.0f) {
        canvas->setFontColor(colour);
        canvas->setBrushColor(diagramBackground);
        CanvasPoint at = zoomed({end.x - 16, end.y - 9}, zoom);
        canvas->textOut(at.x, at.y, letter);
    }
}

void Spline::drawLine(Canvas* canvas, float zoom, CanvasPoint from, CanvasPoint to) const
{
    if (kind == kStraight) {
        const CanvasPoint a = zoomed(from, zoom);
        const CanvasPoint b = zoomed(to, zoom);
        canvas->moveTo(a.x, a.y);
        canvas->lineTo(b.x, b.y);
        return;
    }
    const CanvasPoint shape[4] = {from, curve[1], curve[2], to};
    if (kind == kElbow) {
        // The second corner lies straight above or below the start at the height of the first
        // control point, so the first stretch is vertical wherever that control was dragged.
        CanvasPoint corners[5] = {from, {from.x, curve[1].y}, curve[1], curve[2], to};
        for (CanvasPoint& p : corners)
            p = zoomed(p, zoom);
        canvas->polyline(corners, 5);
        return;
    }
    // The cubic curve through the four points, as a polyline.
    CanvasPoint points[kCurveSegments + 1];
    for (int i = 0; i <= kCurveSegments; ++i) {
        double t = static_cast<double>(i) / kCurveSegments;
        double u = 1 - t;
        // The four weights add up to 1. At t = 0 and t = 1 one weight is 1 and the rest 0, so the
        // polyline meets both ends exactly; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
        double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        double x = 0;
        double y = 0;
        for (int k = 0; k < 4; ++k) {
            x += w[k] * shape[k].x;
            y += w[k] * shape[k].y;
        }
        points[i] = {static_cast<int>(x * zoom), static_cast<int>(y * zoom)};
    }
    canvas->polyline(points, kCurveSegments + 1);
}

void Spline::draw(Canvas* canvas, float zoom, int endMark, int dashed, int colour, Base* owner)
{
    if (PointRep* point = entryPointOf(target); point && point->pointOwner == source)
        point->scrollMark = 1;
    // Must precede the steps below: shownEnds needs the placed points and centre flags, and the
    // arrow head needs the trimmed ends.
    placeEnds(owner);
    CanvasPoint from;
    CanvasPoint to;
    shownEnds(&from, &to);
    int32_t wings[6];
    for (int i = 0; i < 3; ++i) {
        wings[2 * i] = head[i].x;
        wings[2 * i + 1] = head[i].y;
    }
    // The head points along the last stretch of the line: from the second control point when bent,
    // from the start when straight.
    const CanvasPoint previous = kind == kStraight ? from : curve[2];
    // Computed at scale 1 and stored in head unzoomed, as drawEndMark applies the zoom itself.
    drawArrowHead(previous.x, previous.y, to.x, to.y, wings, 1.0f, kHeadLength, 0);
    for (int i = 0; i < 3; ++i)
        head[i] = {wings[2 * i], wings[2 * i + 1]};
    int line = lineColour(colour, dashed, owner);

    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(kWhite);
    canvas->setPenStyle(dashed ? PenStyle::Dot : PenStyle::Solid);
    canvas->setPenWidth(highlightPenWidth(owner->highlight));
    canvas->setPenColor(line);
    drawLine(canvas, zoom, from, to);
    // Back to a solid pen, or the end mark and the handles of a dashed line would be dotted too.
    canvas->setPenStyle(PenStyle::Solid);

    // Comes after the line so that the filled mark covers the line's tip.
    drawEndMark(canvas, zoom, endMark, line);

    if (owner->selected >= 1 && !simulationActive()) {
        canvas->setBrushColor(kYellow);
        int half = static_cast<int>(4 * zoom);
        const CanvasPoint points[4] = {from, curve[1], curve[2], to};
        for (int i = 0; i < 4; ++i) {
            // The start has a handle in every case, the end when it carries the arrow head and no
            // diamond, and the control points when the line is bent.
            bool shown = i == 0 || (i == 3 ? endMark == 0 : kind != kStraight);
            CanvasPoint p = zoomed(points[i], zoom);
            if (shown)
                canvas->rectangle(p.x - half, p.y - half, p.x + half, p.y + half);
        }
    }
}
