/*
 * Implements a delay node of a logic diagram: a circle that owns one exit arrow and carries a
 * trigger and a cycle rate. Many operations do the node's part through SimpleObj or OperObj and
 * then pass the call on to the arrow, which can be null, for instance after clear(), and is tested
 * before use. Drawing stores the zoom in scale, and pointedBy() and selectInRect() read it back. A
 * delay with ownedByAction set is skipped by drawScaled() and by both of these, leaving drawBody()
 * to show it. DelayList sends the removal of such a delay through the actions of its logic.
 */
#include "model/behaviour/DelayRep.h"

#include <cstring>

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
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kArrowLength = 30;
constexpr int kBottom = 2;
constexpr int kCircleColour = 0xC08000;
constexpr int kLineHeight = 15;
constexpr int kNameCharWidth = 7;
constexpr int kCircleMargin = 3;
constexpr int kNamesShown = 20;
constexpr float kPeriod = 6.0f;
// Files before the trigger record keep its kinds as flags.
constexpr int kVersionDelayOwnBox = 26;
constexpr int kVersionFlagLine = 69;

}  // namespace

DelayRep::DelayRep(int px, int py, const char* text) : OperObj(kType, px, py, text)
{
    TriggerRep::setOwner(this);
    exitLink = new ArrowRep(px, py, kArrowLength, 0, this);
    exitLink->setExitAnchor(kBottom);
    cycleAt = 0;
    CycleRate::set(kPeriod);
    DelayRep::defaultSize();
}

DelayRep::DelayRep(const DelayRep* other) : OperObj(kType, 0, 0, nullptr)
{
    if (other)
        other->copyDelayTo(this);
}

DelayRep::~DelayRep()
{
    // The pointer is nulled before the logic is told, so a call that comes back into this delay
    // finds no arrow instead of a deleted one.
    delete exitLink;
    exitLink = nullptr;
    if (ownerLogic)
        ownerLogic->forget(this);
}

void DelayRep::copyDelayTo(DelayRep* other) const
{
    const_cast<DelayRep*>(this)->copyOperTo(other);
    TriggerRep::copyTo(other);
    CycleRate::copyTo(*other);
    other->radius = radius;
    other->ownedByAction = ownedByAction;
    // The copy is left with id -1 rather than sharing this one's. Its arrow is a new object too,
    // so the two delays never delete the same arrow.
    other->id = -1;
    other->TriggerRep::setOwner(other);
    delete other->exitLink;
    other->exitLink = exitLink ? new ArrowRep(exitLink, other) : nullptr;
}

int DelayRep::newId()
{
    SimpleObj::newId();
    if (exitLink)
        exitLink->newId();
    return id;
}

void DelayRep::clear()
{
    if (!destroying) {
        delete exitLink;
        exitLink = nullptr;
    }
    SimpleObj::clear();
}

void DelayRep::save(FILE* file)
{
    // This order is the file format: load() reads the arrow, the radius with the trigger, the
    // operator record and the rate in the same sequence, so a change here must be matched there.
    if (exitLink)
        exitLink->save(file);
    saveNumbers(file, radius);
    TriggerRep::save(file);
    OperObj::save(file);
    CycleRate::save(file);
}

int DelayRep::loadTrigger(FILE* file, int version)
{
    // Reads what stands between the arrow and the operator record, in one of three layouts chosen
    // by version. In the two older ones the trigger kinds are derived from flags at the end; the
    // newest returns as soon as its trigger record is read.
    int32_t random = 0, fixed = 0, reaction = 0, onCondition = 0, unused = 0;
    if (version >= kVersionTriggerRecord) {
        if (loadNumbers(file, radius) != 1)
            return recordBroken(name, "the radius of a delay");
        return TriggerRep::load(file, version);
    }
    if (version >= kVersionFlagLine) {
        if (loadNumbers(file, radius, random, fixed, reaction, onCondition) != 5)
            return recordBroken(name, "the line of a delay");
        if (!TriggerRep::load(file, version))
            return 0;
    } else {
        int32_t a = 0, b = 0;
        // Below version 26 the line begins with x and y and has 10 numbers; from 26 on it has 8
        // and the trigger strings follow. Any other number read means a broken record.
        const int read = version < kVersionDelayOwnBox
                             ? loadNumbers(file, x, y, radius, a, b, random, fixed, reaction, onCondition, unused)
                             : loadNumbers(file, radius, a, b, random, fixed, reaction, onCondition, unused);
        if (read != (version < kVersionDelayOwnBox ? 10 : 8))
            return recordBroken(name, "the line of a delay");
        if (version >= kVersionDelayOwnBox) {
            setRandomMin(loadString(file));
            setRandomMax(loadString(file));
            setTime(loadString(file));
            setReactNames(loadString(file));
            if (version >= kVersionPointLabel)
                std::snprintf(label, sizeof label, "%s", loadString(file));
        }
        // b wins over a, and with both 0 the present time stays: a = 5 and b = 0 give 5, a = 5 and
        // b = 8 give 8.
        absoluteTime = b ? b : (a ? a : absoluteTime);
    }
    reset();
    // A fixed time takes precedence when both flags are set.
    if (fixed)
        timeKind = kFixedTime;
    else if (random)
        timeKind = kRandomDelay;
    if (reaction)
        reactionKind = kOnEvent;
    if (onCondition)
        conditionKind = kOnCondition;
    return 1;
}

int DelayRep::load(FILE* file, int version)
{
    // clear() deletes the arrow, so a delay loaded after it needs a new one to read into.
    if (!exitLink)
        exitLink = new ArrowRep(0, 0, this);
    if (!exitLink->load(file, version) || !loadTrigger(file, version) || !OperObj::load(file, version))
        return 0;
    if (!CycleRate::load(file, version))
        return recordBroken(name, "the rate of a delay");
    CodeItem& own = code[kMethods];
    // Files below this version hold the condition as the node's own method text; it is moved into
    // the trigger and then cleared, so that it does not exist twice.
    if (version < kVersionTriggerCode && own.text) {
        setCondition(own.text);
        own.clear();
    }
    return 1;
}

void DelayRep::translate(int dx, int dy)
{
    x += dx;
    y += dy;
    anchorX += dx;
    anchorY += dy;
    if (exitLink)
        exitLink->translate(dx, dy);
    if (entry)
        entry->translate(dx, dy);
}

void DelayRep::moveTo(CanvasPoint point)
{
    dragPoint(this, point.x, point.y);
    if (locked)
        return;
    // Only a grab on the node itself moves it; with another part held, the arrow and the entry
    // point below still get the pointer.
    if (hitPart == 0 || hitPart == kNameHandle)
        translate(dragDx, dragDy);
    defaultSize();
    if (exitLink)
        exitLink->moveTo(point);
    if (entry)
        entry->moveTo(point);
    if (hitPart != Spline::kEndHandle && ownerLogic)
        static_cast<LogkRep*>(ownerLogic)->links.followNode(this);
}

int DelayRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden() || ownedByAction)
        return 0;
    // The whole circle has to lie strictly inside: at scale 1, a centre x of 100 with radius 7
    // needs x1 below 93 and x2 above 107.
    const bool inside = x1 < (x - radius) * scale && (x + radius) * scale < x2 && y1 < (y - radius) * scale
                        && (y + radius) * scale < y2;
    if (!inside)
        return 0;
    select(1);
    return 1;
}

Base* DelayRep::pointedBy(int px, int py, int mode)
{
    // During a drag the held part is kept, since moveTo() decides by it what moves.
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden() || ownedByAction)
        return nullptr;
    if (mode == kAnyType && exitLink)
        if (Base* hit = exitLink->pointedBy(px, py, kAnyType))
            return hit;
    if (Base* hit = SimpleObj::pointedBy(px, py, mode))
        return hit;
    const float z = scale;
    const int n = static_cast<int>(std::strlen(name));
    // The name's width is estimated at 7 units a character, not measured: four letters are hit
    // from 2 to 28 units right of the anchor.
    const bool onName = (anchorX + 2) * z < px && px < (anchorX + kNameCharWidth * n) * z && anchorY * z < py
                        && py < (anchorY + kLineHeight) * z;
    const int reach = radius + kCircleMargin;
    const bool onCircle =
        (x - reach) * z < px && px < (x + reach) * z && (y - reach) * z < py && py < (y + reach) * z;
    if (!onName && !onCircle)
        return nullptr;
    // Name and circle give the same part, which moveTo() treats as the whole node.
    hitPart = kNameHandle;
    return this;
}

DelayRep* DelayRep::clone()
{
    return new DelayRep(this);
}

void DelayRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void DelayRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden() || ownedByAction)
        return;
    scale = zoom;
    drawScrolled(this, [&] {
        drawBody(canvas, zoom);
        if (mapMark == kAnyType)
            drawNodeMarks(canvas, this, {1, 2, 3, 4}, zoom);
        else if (mapMark != 0)
            drawNodeMarks(canvas, this, {1, 2}, zoom);
        if (exitLink)
            exitLink->drawScaled(canvas, zoom);
        if (entry)
            entry->draw(canvas, static_cast<int>(zoom));
        if (locked)
            drawLockIcon(canvas, x, y, zoom);
    });
}

void DelayRep::drawBody(Canvas* canvas, float zoom)
{
    const int outline = setOutlinePen(canvas, this);
    if (zoom >= 1.0f) {
        canvas->setFontColor(outline);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(diagramBackground);
        const int left = zoomed(anchorX + 5, zoom);
        int top = zoomed(anchorY, zoom);
        // The row advances even for a null text, so the trigger texts of an action's delay keep
        // their place below an empty name row. The step is 15 pixels at any zoom.
        auto line = [&](const char* text) {
            if (text)
                canvas->textOut(left, top, text);
            top += kLineHeight;
        };
        line(ownedByAction ? nullptr : name);
        if (timeKind != 0)
            line(timeLabel());
        if (reactionKind == kOnEvent || reactionKind == kOnFact)
            line(strAdd(reactionKind == kOnEvent ? "e: " : "f: ", strShorten(reactNames ? reactNames : "", kNamesShown)));
        if (conditionKind == kOnCondition && label[0])
            line(strAdd("c: ", label));
    }
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(kCircleColour);
    canvas->ellipse(zoomed(x - radius, zoom), zoomed(y - radius, zoom), zoomed(x + radius, zoom),
                    zoomed(y + radius, zoom));
    if (exitLink) {
        exitLink->reaction.orientation = -1;
        exitLink->drawReaction(canvas, zoom);
    }
}

int DelayRep::isEmpty() const
{
    return timeKind == 0 && reactionKind == 0 && conditionKind == 0;
}

void DelayRep::anchorPoint(int handle, CanvasPoint* out)
{
    // With the centre at (100, 50) and radius 7, handle 2 is (100, 57) and handle 4 is (107, 50);
    // other handles leave out unchanged.
    switch (handle) {
    case 0:
    case 1: *out = {x, y - radius}; break;
    case 2: *out = {x, y + radius}; break;
    case 3: *out = {x - radius, y}; break;
    case 4: *out = {x + radius, y}; break;
    default: break;
    }
}

Base* DelayRep::getSelected()
{
    if (Base* part = SimpleObj::getSelected())
        return part;
    return exitLink ? exitLink->getSelected() : nullptr;
}

void DelayRep::select(int n)
{
    SimpleObj::select(n);
    if (exitLink)
        exitLink->syncSelection(this);
}

void DelayRep::resetModified()
{
    SimpleObj::resetModified();
    if (exitLink)
        exitLink->resetModified();
}

int DelayRep::refresh()
{
    if (exitLink)
        exitLink->refresh();
    hitPart = -1;
    return 1;
}

void DelayRep::forget(Base* object)
{
    if (exitLink)
        exitLink->forget(object);
}

const char* DelayRep::checkErrors()
{
    if (const char* message = SimpleObj::checkErrors())
        return message;
    if (exitLink)
        if (const char* message = exitLink->checkErrors())
            return message;
    if (cycleAt && period < 0)
        return strAdd3(fullName(), "\n", "Choose a Frequency!");
    return nullptr;
}

const char* DelayRep::conditionText()
{
    if (conditionKind != kOnCondition)
        return nullptr;
    return strNoComment(condition.text ? condition.text : TriggerRep::defaultCondition(), true);
}

int DelayRep::handleAt(int px, int py)
{
    // Tried in ascending order, so where the reaches of two anchors overlap the lower number wins.
    for (int handle = 1; handle <= 4; ++handle) {
        CanvasPoint at;
        anchorPoint(handle, &at);
        if (isNear(at, px, py, 5))
            return handle;
    }
    return -1;
}

int DelayRep::findText(const char* search, const char* replacement, int replace, int byName,
                       KArray<Root>* result)
{
    int hits = SimpleObj::findText(search, replacement, replace, byName, result);
    hits += TriggerRep::findText(search, replacement, replace, result);
    if (exitLink)
        hits += exitLink->findText(search, replacement, replace, byName, result);
    if (hits && result)
        result->addElem(this, UNIQ);
    return hits;
}

void DelayRep::setFolder(const char* path)
{
    if (exitLink)
        exitLink->setFolder(path);
    SimpleObj::setFolder(path);
}

void DelayRep::fade()
{
    SimpleObj::fade();
    // The qualified call runs just the BaseObj fade on the arrow, bypassing any override in
    // ArrowRep.
    if (exitLink)
        exitLink->BaseObj::fade();
}

int DelayRep::rtLeave(const RuntimeMsg* record)
{
    // The base class sees every record, also one for another node; only the result and the arrow
    // depend on the match, which is determined first.
    const int matched = isNamedBy(record) && record->type == type;
    const int code = SimpleObj::rtLeave(record);
    if (!matched)
        return 0;
    if (exitLink)
        exitLink->BaseObj::fade();
    return code;
}

int DelayRep::rtEnter(const RuntimeMsg* record)
{
    const int matched = isNamedBy(record) && record->type == type;
    const int code = SimpleObj::rtEnter(record);
    if (!matched)
        return 0;
    if (code == 2 && exitLink)
        exitLink->highlight = static_cast<int16_t>(programPreferences().highlightFade);
    return code;
}

void DelayRep::relink(GfxObjList* pasted)
{
    if (!exitLink || !pasted)
        return;
    // Ties the arrow to the first pasted object in list order that has an anchor near its end. An
    // object's own anchors are tried before its entry point, and without a match the target stays
    // as it was.
    const CanvasPoint end = exitLink->getEnd();
    for (BaseObj* object : *pasted) {
        if (int handle = object->handleAt(end.x, end.y); handle != -1) {
            exitLink->setTarget(object, handle);
            return;
        }
        if (int handle = object->pointHandleAt(kEntryPoint, end.x, end.y); handle != -1) {
            exitLink->setTarget(object->getPoint(kEntryPoint), handle);
            return;
        }
    }
}

void DelayRep::defaultSize()
{
    // A delay at (100, 50) with radius 7 gets its label anchor at (109, 34).
    anchorX = x + radius + 2;
    anchorY = y - 16;
    width = 0;
    height = 0;
}

void DelayRep::setOwnerLogic(BaseObj* logic)
{
    if (exitLink)
        exitLink->setOwnerLogic(logic);
    SimpleObj::setOwnerLogic(logic);
}

void DelayRep::setLinkFree(int value)
{
    if (!exitLink)
        return;
    exitLink->atEnd = value;
    if (value)
        exitLink->immediate = 0;
}

int DelayRep::leadsTo(const BaseObj* object)
{
    return exitLink && exitLink->target == object;
}

void DelayList::remove(BaseObj* item, int mode)
{
    auto* delay = dynamic_cast<DelayRep*>(item);
    auto* home = delay ? static_cast<LogkRep*>(delay->ownerLogic) : nullptr;
    // When dropDelay() returns 0, the delay is removed like any other item.
    if (delay && delay->ownedByAction && home && home->actions.dropDelay(delay, mode))
        return;
    ItemList::remove(item, mode);
}

int DelayList::isComplete(BaseObj* item)
{
    auto* delay = dynamic_cast<DelayRep*>(item);
    if (!delay)
        return ItemList::isComplete(item);
    if (!hasInput(delay))
        return 0;
    return !delay->exitLink || !delay->exitLink->target || delay->exitLink->target->selected >= 1;
}

int DelayList::copies(BaseObj* item)
{
    auto* delay = dynamic_cast<DelayRep*>(item);
    return ItemList::copies(item) && !(delay && delay->ownedByAction);
}
