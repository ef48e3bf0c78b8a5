/*
 * Implements a diagram node drawn as a small upright bar that owns two outgoing arrows, its right
 * and left legs. The centre x, y and the half sizes determine the bar, its anchors and its hit
 * area, while the legs get the splitter's operations passed on to them. Drawing stores the zoom in
 * scale, which the hit tests use to compare unzoomed geometry with pixels. pointedBy then records
 * the part hit in hitPart, and moveTo reads it to decide whether the bar itself is dragged. Either
 * leg can be null, so loops test each one, and they go right before left, an order that the saved
 * record depends on.
 */
#include "model/behaviour/SplitRep.h"

#include <cstring>

#include "core/Format.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SyncRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// Half sizes, measured from the centre: the default bar is 10 wide and 20 high in unzoomed units.
constexpr int kHalfWidth = 5;
constexpr int kHalfHeight = 10;
constexpr int kLegLength = 40;
constexpr int kLegSpread = 10;
constexpr int kAnchorReach = 10;
constexpr int kBodyMargin = 3;
constexpr int kLineHeight = 15;
constexpr int kNameCharWidth = 7;

}  // namespace

SplitRep::SplitRep(int px, int py, const char* text) : OperObj(kType, px, py, text)
{
    // The size must be set before makeLegs, which offsets the legs by width from the centre.
    SplitRep::defaultSize();
    makeLegs();
    setTriggerDelay("00:00:00");
}

SplitRep::SplitRep(const SplitRep* other) : OperObj(kType, 0, 0, nullptr)
{
    // With a null source the constructor stops here, before any size is copied or leg created.
    if (!other)
        return;
    const_cast<SplitRep*>(other)->copyOperTo(this);
    triggerDelay = other->triggerDelay;
    timeMode = other->timeMode;
    // Set after copyOperTo, so the copy doesn't keep an identity taken from the source.
    id = -1;
    // The legs are copied as new objects with this splitter as owner, because each splitter
    // deletes its own; a leg missing in the source stays missing.
    right = other->right ? new ArrowRep(other->right, this) : nullptr;
    left = other->left ? new ArrowRep(other->left, this) : nullptr;
}

SplitRep::~SplitRep()
{
    if (ownerLogic)
        ownerLogic->forget(this);
    dropLegs();
}

// Overwrites both pointers without deleting anything, so it is meant for a splitter that has no
// legs yet.
void SplitRep::makeLegs()
{
    right = new ArrowRep(x + width, y, kLegLength, kLegSpread, this);
    right->setExitAnchor(kBottomRight);
    left = new ArrowRep(x - width, y, kLegLength, -kLegSpread, this);
    left->setExitAnchor(kBottomLeft);
}

// The pointers are nulled after deletion, so a second call does nothing and the loops over the
// legs skip them.
void SplitRep::dropLegs()
{
    delete right;
    right = nullptr;
    delete left;
    left = nullptr;
}

// Puts the label at the right edge of the bar, half of height above the centre: with the default
// size and a centre of (100, 50), at (105, 45).
void SplitRep::placeLabel()
{
    anchorX = x + width;
    anchorY = y - height / 2;
}

void SplitRep::defaultSize()
{
    width = kHalfWidth;
    height = kHalfHeight;
    placeLabel();
}

int SplitRep::newId()
{
    SimpleObj::newId();
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->newId();
    return id;
}

void SplitRep::clear()
{
    // During destruction the legs are left alone here; the destructor drops them.
    if (!destroying)
        dropLegs();
    SimpleObj::clear();
}

// The legs come first, then the numbers, then the base record. load reads in the same sequence, so
// a change here needs a matching change and a version check there.
void SplitRep::save(FILE* file)
{
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->save(file);
    saveNumbers(file, triggerDelay, timeMode);
    OperObj::save(file);
}

int SplitRep::load(FILE* file, int version)
{
    // Existing legs are deleted first, so loading into a constructed splitter doesn't leak them.
    // If either leg fails to read, load returns 0 with both new legs still attached.
    dropLegs();
    right = new ArrowRep(0, 0, this);
    left = new ArrowRep(0, 0, this);
    if (!right->load(file, version) || !left->load(file, version))
        return 0;
    int read = 0;
    // Three layouts exist: the oldest holds the box and the time mode (five numbers) and no delay,
    // the middle one the time mode alone, the newest the delay as a number and the time mode.
    if (version < kVersionOperBox)
        read = loadNumbers(file, x, y, width, height, timeMode) == 5;
    else if (version < kVersionSynchroSeconds)
        read = loadNumbers(file, timeMode) == 1;
    else
        read = loadNumbers(file, triggerDelay, timeMode) == 2;
    if (!read)
        return recordBroken(name, "the delay line of a splitter");
    // Only the middle layout stores the delay as text, placed after the time mode, so it has to be
    // read here, before the base record.
    if (version >= kVersionOperBox && version < kVersionSynchroSeconds)
        setTriggerDelay(loadString(file));
    return OperObj::load(file, version);
}

void SplitRep::translate(int dx, int dy)
{
    x += dx;
    y += dy;
    anchorX += dx;
    anchorY += dy;
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->translate(dx, dy);
    if (entry)
        entry->translate(dx, dy);
}

void SplitRep::moveTo(CanvasPoint point)
{
    const CanvasPoint at = dragPoint(this, point.x, point.y);
    // The offset is computed before the lock test, so dragDx and dragDy are updated even for a
    // locked splitter that stays put. From x = 100 to an adjusted 110, dragDx is 10.
    dragDx = at.x - x;
    dragDy = at.y - y;
    if (locked)
        return;
    if (hitPart == kBodyHandle)
        translate(dragDx, dragDy);
    // Recomputes the label from the bar, replacing whatever offset translate carried along.
    placeLabel();
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->moveTo(point);
    if (entry)
        entry->moveTo(point);
}

int SplitRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    const float z = scale;
    // The whole bar must lie strictly inside. At scale 2 with x = 100 and width = 5 it spans
    // pixels 190 to 210, so x1 must be below 190 and x2 above 210.
    if (!((x - width) * z > x1 && (x + width) * z < x2 && (y - height) * z > y1 && (y + height) * z < y2))
        return 0;
    select(1);
    return 1;
}

Base* SplitRep::pointedBy(int px, int py, int mode)
{
    // While the mouse is moving the part hit earlier is kept, so a drag doesn't lose its grip when
    // the pointer leaves the bar.
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    if (Base* hit = SimpleObj::pointedBy(px, py, mode))
        return hit;
    const float z = scale;
    const int length = static_cast<int>(std::strlen(name));
    // The text width is estimated at 7 units a character: a name of four spans anchorX + 2 to
    // anchorX + 28. An empty name gives an empty range and can't be hit.
    const bool onName = (anchorX + 2) * z < px && px < (anchorX + kNameCharWidth * length) * z && anchorY * z < py
                        && py < (anchorY + kLineHeight) * z;
    const bool onBar = (x - width - kBodyMargin) * z < px && px < (x + width + kBodyMargin) * z
                       && (y - height - kBodyMargin) * z < py && py < (y + height + kBodyMargin) * z;
    if (onName || onBar) {
        hitPart = kBodyHandle;
        return this;
    }
    // The legs are tried only when any type is accepted, and after the bar, which therefore wins
    // where they overlap.
    if (mode != kAnyType)
        return nullptr;
    for (ArrowRep* leg : {right, left})
        if (Base* hit = leg ? leg->pointedBy(px, py, kAnyType) : nullptr)
            return hit;
    return nullptr;
}

SplitRep* SplitRep::clone()
{
    return new SplitRep(this);
}

void SplitRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void SplitRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    // Kept for pointedBy and selectInRect; a hidden splitter returns earlier and keeps its
    // previous scale.
    scale = zoom;
    drawScrolled(this, [&] {
        const int outline = setOutlinePen(canvas, this);
        // Below zoom 1 the name isn't drawn.
        if (zoom >= 1.0f) {
            canvas->setFontColor(outline);
            canvas->setBrushStyle(BrushStyle::Solid);
            canvas->setBrushColor(diagramBackground);
            canvas->textOut(zoomed(anchorX + 5, zoom), zoomed(anchorY, zoom), name);
        }
        // The brush is set again because the label may have left the background colour in it.
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(kBrush);
        canvas->rectangle(zoomed(x - width, zoom), zoomed(y - height, zoom), zoomed(x + width, zoom),
                          zoomed(y + height, zoom));
        if (mapMark != 0)
            drawNodeMarks(canvas, this, {kTop, kBottomLeft, kBottomRight}, zoom);
        for (ArrowRep* leg : {right, left})
            if (leg)
                leg->draw(canvas, static_cast<int>(zoom));
        for (ArrowRep* leg : {right, left})
            if (leg)
                leg->drawReaction(canvas, zoom);
        if (entry)
            entry->draw(canvas, static_cast<int>(zoom));
        if (locked)
            drawLockIcon(canvas, x, y, zoom);
    });
}

// Handle 0 is the centre; an unknown handle leaves out untouched, so callers should initialise it.
void SplitRep::anchorPoint(int handle, CanvasPoint* out)
{
    switch (handle) {
    case 0: *out = {x, y}; break;
    case kTop: *out = {x, y - height}; break;
    case kBottomRight: *out = {x + width, y + height}; break;
    case kBottomLeft: *out = {x - width, y + height}; break;
    default: break;
    }
}

Base* SplitRep::getSelected()
{
    if (Base* part = SimpleObj::getSelected())
        return part;
    for (ArrowRep* leg : {right, left})
        if (Base* part = leg ? leg->getSelected() : nullptr)
            return part;
    return nullptr;
}

void SplitRep::select(int n)
{
    SimpleObj::select(n);
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->syncSelection(this);
}

void SplitRep::resetModified()
{
    SimpleObj::resetModified();
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->resetModified();
}

int SplitRep::refresh()
{
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->refresh();
    hitPart = -1;
    return 1;
}

void SplitRep::forget(Base* object)
{
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->forget(object);
}

const char* SplitRep::checkErrors()
{
    if (const char* message = SimpleObj::checkErrors())
        return message;
    for (ArrowRep* leg : {right, left})
        if (const char* message = leg ? leg->checkErrors() : nullptr)
            return message;
    return nullptr;
}

// The first anchor within reach wins, not the nearest, and the centre is never reported. -1 means
// none, since 0 is a valid handle.
int SplitRep::handleAt(int px, int py)
{
    for (int handle : {kTop, kBottomRight, kBottomLeft}) {
        CanvasPoint at;
        anchorPoint(handle, &at);
        if (isNear(at, px, py, kAnchorReach))
            return handle;
    }
    return -1;
}

int SplitRep::findText(const char* search, const char* replacement, int replace, int byName,
                       KArray<Root>* result)
{
    int hits = SimpleObj::findText(search, replacement, replace, byName, result);
    for (ArrowRep* leg : {right, left})
        if (leg)
            hits += leg->findText(search, replacement, replace, byName, result);
    // A hit in a leg also lists the splitter itself; UNIQ keeps it from being listed twice.
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits;
}

void SplitRep::setFolder(const char* path)
{
    SimpleObj::setFolder(path);
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->setFolder(path);
}

void SplitRep::fade()
{
    SimpleObj::fade();
    // The qualified call runs the BaseObj version directly, bypassing any override in ArrowRep.
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->BaseObj::fade();
}

int SplitRep::rtLeave(const RuntimeMsg* record)
{
    // The base class handles the record even when it doesn't match, but the legs react and a code
    // is returned only for a match on both name and type.
    const int matched = isNamedBy(record) && record->type == type;
    const int code = SimpleObj::rtLeave(record);
    if (!matched)
        return 0;
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->BaseObj::fade();
    return code;
}

int SplitRep::rtEnter(const RuntimeMsg* record)
{
    const int matched = isNamedBy(record) && record->type == type;
    const int code = SimpleObj::rtEnter(record);
    if (!matched)
        return 0;
    // Only code 2 from the base lights the legs, by loading their highlight with the configured
    // fade count.
    if (code == 2)
        for (ArrowRep* leg : {right, left})
            if (leg)
                leg->highlight = static_cast<int16_t>(programPreferences().highlightFade);
    return code;
}

void SplitRep::relink(GfxObjList* pasted)
{
    if (!pasted)
        return;
    for (ArrowRep* leg : {right, left}) {
        if (!leg)
            continue;
        // Read once, so attaching the leg to one object doesn't change the point that later
        // objects are tested against. The search doesn't stop at a match: the last matching object
        // becomes the target.
        const CanvasPoint end = leg->getEnd();
        for (BaseObj* object : *pasted) {
            if (int handle = object->handleAt(end.x, end.y); handle != -1)
                leg->setTarget(object, handle);
            else if (int onPoint = object->pointHandleAt(kEntryPoint, end.x, end.y); onPoint != -1)
                leg->setTarget(object->getPoint(kEntryPoint), onPoint);
        }
    }
}

void SplitRep::setOwnerLogic(BaseObj* logic)
{
    SimpleObj::setOwnerLogic(logic);
    for (ArrowRep* leg : {right, left})
        if (leg)
            leg->setOwnerLogic(logic);
}

void SplitRep::setLinkFree(int value)
{
    for (ArrowRep* leg : {right, left}) {
        if (!leg)
            continue;
        leg->atEnd = value;
        // Turning the value on clears immediate; turning it off doesn't restore it.
        if (value)
            leg->immediate = 0;
    }
}

// A null object matches a leg that has no target.
int SplitRep::leadsTo(const BaseObj* object)
{
    return (right && right->target == object) || (left && left->target == object);
}

// A missing leg or one without a target doesn't count against the result; only an attached target
// that isn't selected gives 0.
int SplitRep::legsEndSelected() const
{
    for (const ArrowRep* leg : {right, left})
        if (leg && leg->target && leg->target->selected < 1)
            return 0;
    return 1;
}

void SplitRep::setTriggerDelay(const char* text)
{
    triggerDelay = triggerSeconds(text);
}

// Items that aren't splitters, null included, go to the base rule. A splitter also needs an input
// besides its selected leg targets.
int SplitList::isComplete(BaseObj* item)
{
    auto* splitter = dynamic_cast<SplitRep*>(item);
    if (!splitter)
        return ItemList::isComplete(item);
    return splitter->legsEndSelected() && hasInput(splitter);
}
