/*
 * Implements the exit arrow as an object record joined to a Spline, which holds the curve and its
 * two ends, plus a reaction label. A drag runs through three calls: pointedBy() notes the grabbed
 * handle in hitPart, moveTo() drags it, and refresh() attaches the dropped end and clears hitPart.
 * The end's state moves with its target: attaching makes it connected, and detaching a connected
 * end makes it done and not immediate. A synchro also lists its inputs, so it must be told before
 * the target pointer is changed.
 */
#include "model/behaviour/ArrowRep.h"

#include <cstring>
#include <iterator>

#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "core/FormatVersion.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/SyncRep.h"

namespace {

constexpr int kArrowLength = 40;
constexpr int kBodyOnly = 1113;
constexpr int kSynchroType = 10;
constexpr int kDelayType = 13;
// The nodes an end attaches to, in the order tried; those between the marks never to the
// arrow's own source.
constexpr int kTargetTypes[] = {5, 70, 6, 9, 10, 11, 13, 7};
// These marks are positions in the table, not type codes: entries 2 to 6 are the types 6, 9, 10,
// 11 and 13. Reordering the table means moving them too.
constexpr int kFirstExcluded = 2;
constexpr int kLastExcluded = 6;

SyncRep* asSynchro(Base* object)
{
    return object && object->type == kSynchroType ? dynamic_cast<SyncRep*>(object) : nullptr;
}

}  // namespace

// The vertical distance comes before the horizontal one, so an arrow from (100, 50) ends at (100,
// 90).
ArrowRep::ArrowRep(int x, int y, BaseObj* sourceObject) : ArrowRep(x, y, kArrowLength, 0, sourceObject) {}

ArrowRep::ArrowRep(int x, int y, int dy, int dx, BaseObj* sourceObject)
    : BaseObj(kType, "Arrow"), Spline(x, y, dy, dx)
{
    reaction.setOwner(this);
    attach(sourceObject);
}

ArrowRep::ArrowRep(const ArrowRep* other, BaseObj* sourceObject) : BaseObj(kType, "Arrow"), Spline(0, 0, 0)
{
    reaction.setOwner(this);
    if (!other)
        return;
    // The copy brings the other arrow's ends along, so the new source and the cleared target have
    // to be set after it.
    copyFrom(other);
    setSource(sourceObject, other->sourceAnchor);
    target = nullptr;
    targetAnchor = -1;
    atEnd = other->atEnd;
    immediate = other->immediate;
}

ArrowRep::~ArrowRep() = default;

int ArrowRep::newId()
{
    Root::newId();
    reaction.newId();
    return id;
}

void ArrowRep::clear()
{
    // Names are released before the base class clears its part.
    releaseNames();
    BaseObj::clear();
}

void ArrowRep::save(FILE* file)
{
    saveNumbers(file, atEnd, immediate, Spline::colour, exitAnchor);
    reaction.save(file);
    Spline::save(file);
    BaseObj::save(file);
}

int ArrowRep::load(FILE* file, int version)
{
    bool read;
    // Each version test is a lower bound, so the newest layout is tried first. The two older ones
    // hold no immediate flag, and it is set to 0 for them.
    if (version >= kVersionImmediate) {
        read = loadNumbers(file, atEnd, immediate, Spline::colour, exitAnchor) == 4
               && reaction.load(file, version);
    } else if (version >= kVersionReactionRecord) {
        immediate = 0;
        read = loadNumbers(file, atEnd, Spline::colour, exitAnchor) == 3 && reaction.load(file, version);
    } else {
        immediate = 0;
        // The oldest layout keeps the reaction's scope among the numbers, ahead of the anchor, and
        // its name as a string behind them. The string is read only if all four numbers were.
        read = loadNumbers(file, atEnd, Spline::colour, reaction.scope, exitAnchor) == 4;
        if (read)
            reaction.setName(loadString(file));
    }
    if (!read)
        return recordBroken(name, "the end, the colour and the reaction of an arrow");
    // The order must match save(): the connector, then the object record. A failed connector stops
    // the reading there.
    return Spline::load(file) && BaseObj::load(file, version);
}

void ArrowRep::translate(int dx, int dy)
{
    Spline::translate(dx, dy);
    reaction.translate(dx, dy);
}

void ArrowRep::moveTo(CanvasPoint point)
{
    if (locked)
        return;
    // Pulling the end away takes the source off the synchro's inputs at once, while target still
    // points to it; refresh() enters it again if the end is dropped back there.
    if (hitPart == kEndHandle)
        dropFromSynchro();
    dragHandle(point.x, point.y, scale, hitPart);
    if (hitPart == kStartHandle && source)
        static_cast<BaseObj*>(source)->setMark(kAnyType);
    // The label's place is computed from both ends, so it is renewed after each drag step.
    placeReaction();
}

int ArrowRep::selectInRect(int, int, int, int)
{
    return 0;
}

Base* ArrowRep::pointedBy(int x, int y, int mode)
{
    hitPart = kNoHandle;
    // An arrow cannot be hit without a source, with a hidden one, or while its target is being
    // destroyed.
    if (!source || static_cast<BaseObj*>(source)->isHidden() || (target && target->destroying))
        return nullptr;
    // The label is tested before the curve, so it wins where they overlap, and it can be hit in
    // modes other than kAnyType.
    if (Base* hit = reaction.pointedBy(x, y, mode)) {
        hitPart = 0;
        return hit;
    }
    if (mode != kAnyType)
        return nullptr;
    hitPart = static_cast<int16_t>(hitHandle(x, y, scale));
    if (hitPart == kNoHandle)
        return nullptr;
    source->hitPart = hitPart;
    return this;
}

ArrowRep* ArrowRep::clone()
{
    return new ArrowRep(this, static_cast<BaseObj*>(source));
}

void ArrowRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void ArrowRep::drawScaled(Canvas* canvas, float zoom)
{
    scale = zoom;
    if (target && target->destroying)
        return;
    auto* from = static_cast<BaseObj*>(source);
    Spline::draw(canvas, zoom, atEnd, immediate, from && from->isDisabled() ? kLineGrey : 0, this);
}

void ArrowRep::drawReaction(Canvas* canvas, float zoom)
{
    if (reaction.eventName[0])
        reaction.drawScaled(canvas, zoom);
}

void ArrowRep::anchorPoint(int handle, CanvasPoint* out)
{
    Spline::getPoint(handle, out);
}

Base* ArrowRep::getSelected()
{
    // The arrow comes first: its reaction is reported only when the arrow itself is not selected.
    return selected >= 1 ? this : reaction.getSelected();
}

Base* ArrowRep::getSelectedOfType(int filter)
{
    if (selected >= 1 && (filter == kType || filter == kAnyType))
        return this;
    return reaction.getSelectedOfType(filter);
}

void ArrowRep::select(int n)
{
    if (n == 0 && source && source->type == kDelayType)
        if (auto* delay = dynamic_cast<DelayRep*>(source); delay && delay->ownedByAction)
            delay->SimpleObj::select(0);
    BaseObj::select(n);
    reaction.select(n);
    // Copied last, after BaseObj::select() has settled the arrow's own count.
    if (source)
        source->selected = selected;
}

void ArrowRep::resetModified()
{
    BaseObj::resetModified();
    // The ends read from the file are looked up in the logic, so ownerLogic must be set by now.
    Spline::relink(dynamic_cast<LogkRep*>(ownerLogic), folder);
}

BaseObj* ArrowRep::nodeAtEnd()
{
    if (!ownerLogic)
        return nullptr;
    const CanvasPoint end = getEnd();
    // The logic is searched in canvas coordinates, so the end is scaled up: x 150 at scale 2
    // becomes 300.
    const int px = static_cast<int>(end.x * scale);
    const int py = static_cast<int>(end.y * scale);
    for (int i = 0; i < static_cast<int>(std::size(kTargetTypes)); ++i) {
        const bool excluded = i >= kFirstExcluded && i <= kLastExcluded;
        Base* hit = excluded ? ownerLogic->pointedByTypeExcept(px, py, kBodyOnly, kTargetTypes[i], source)
                             : ownerLogic->pointedByType(px, py, kBodyOnly, kTargetTypes[i]);
        if (hit)
            return hit->type == kExitPoint ? nullptr : dynamic_cast<BaseObj*>(hit);
    }
    return nullptr;
}

int ArrowRep::refresh()
{
    if (hitPart == kStartHandle && source) {
        const CanvasPoint start = getStart();
        const int anchor = static_cast<BaseObj*>(source)->handleAt(start.x, start.y);
        // A start dropped away from the anchors, and any start on a synchro, goes back to the exit
        // anchor.
        sourceAnchor = anchor == -1 || source->type == kSynchroType ? exitAnchor : anchor;
    } else if (hitPart == kEndHandle) {
        if (BaseObj* found = nodeAtEnd()) {
            const CanvasPoint end = getEnd();
            target = found;
            atEnd = kConnected;
            const int anchor = found->handleAt(end.x, end.y);
            // A drop on the node but near none of its anchors attaches to anchor 0, which is the
            // centre for an action.
            targetAnchor = anchor == -1 ? 0 : anchor;
            found->connectFrom(source);
        } else {
            // Must come before target is cleared, since the synchro is found through it.
            dropFromSynchro();
            target = nullptr;
            // Only a connected end falls back to done; an end set to quit or nothing keeps that
            // setting.
            if (atEnd == kConnected) {
                atEnd = kDone;
                immediate = 0;
            }
        }
    }
    // With no handle grabbed, a further refresh() changes neither end.
    hitPart = kNoHandle;
    return 1;
}

void ArrowRep::dropFromSynchro()
{
    // Any other target, or none, makes this a no-op.
    if (SyncRep* synchro = asSynchro(target))
        synchro->removeInput(static_cast<BaseObj*>(source));
}

void ArrowRep::forget(Base* object)
{
    Spline::forget(object);
}

const char* ArrowRep::checkErrors()
{
    if (const char* message = reaction.checkErrors())
        return message;
    // An Immediate arrow needs a target that runs at once, so one with a free end is reported too,
    // with an empty target name.
    if (!immediate || (target && target->isImmediate()))
        return nullptr;
    const char* from = source ? source->name : "";
    const char* to = target ? target->name : "";
    // The fixed part of the message takes 27 characters, so 32 leaves room for it and the
    // terminator.
    size_t size = std::strlen(from) + std::strlen(to) + 32;
    char* message = strGetNew(static_cast<int>(size));
    std::snprintf(message, size + 1, "<%s> cannot Immediate to <%s>!\n", from, to);
    return message;
}

int ArrowRep::handleAt(int, int)
{
    // Callers such as refresh() read -1 as no anchor near the point.
    return -1;
}

// Nothing generated yet: the runtime code generators are still to come.
void ArrowRep::generate(FILE*, int) {}

PointRep* ArrowRep::getPoint(int)
{
    return nullptr;
}

PointRep* ArrowRep::addPoint(PointRep*)
{
    return nullptr;
}

int ArrowRep::isPointFree(int)
{
    return 0;
}

void ArrowRep::dropPoint(int) {}

int ArrowRep::findText(const char* search, const char* replacement, int replace, int byName,
                       KArray<Root>* result)
{
    // Both searches run, and their results are added together.
    return BaseObj::findText(search, replacement, replace, byName, result)
           + reaction.findText(search, replacement, replace, byName, result);
}

void ArrowRep::unselect()
{
    BaseObj::unselect();
    reaction.select(0);
}

void ArrowRep::attach(BaseObj* sourceObject)
{
    setSource(sourceObject, kBottomCentre);
    atEnd = kDone;
    immediate = 0;
    // Comes last, because the label is placed from the start that setSource() has just fixed.
    placeReaction();
}

void ArrowRep::copyFrom(const ArrowRep* from)
{
    auto* other = const_cast<ArrowRep*>(from);
    other->BaseObj::copyTo(this);
    other->reaction.copyTo(&reaction);
    // Set again after the copy, so that the reaction answers to this arrow and not to the one
    // copied.
    reaction.setOwner(this);
    from->Spline::copyTo(this);
    atEnd = from->atEnd;
    immediate = from->immediate;
    exitAnchor = from->exitAnchor;
    id = -1;
}

void ArrowRep::setTarget(BaseObj* object, int anchor)
{
    Spline::setTarget(object, anchor);
    if (object) {
        atEnd = kConnected;
    } else {
        atEnd = kDone;
        immediate = 0;
    }
}

void ArrowRep::setTargetObject(BaseObj* object)
{
    // Reads the old target, so it has to run before the assignment.
    dropFromSynchro();
    target = object;
    if (object) {
        atEnd = kConnected;
    } else {
        atEnd = kDone;
        immediate = 0;
    }
}

void ArrowRep::setExitAnchor(int code)
{
    exitAnchor = code;
    // exitAnchor is the fallback that refresh() returns to; this moves the current start there as
    // well.
    setSourceAnchor(code);
}

void ArrowRep::placeReaction()
{
    const CanvasPoint s = getStart();
    const CanvasPoint e = getEnd();
    // From (100, 50) to (100, 90) the label lands at (113, 58): a third of the way is (100, 63) in
    // whole numbers, shifted by 13 and -5.
    reaction.x = (2 * s.x + e.x) / 3 + 13;
    reaction.y = (2 * s.y + e.y) / 3 - 5;
}

void ArrowRep::syncSelection(const Base* node)
{
    // The counts are written directly, because select() would also write back to the source.
    selected = node->selected;
    reaction.selected = node->selected;
}
