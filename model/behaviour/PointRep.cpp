/*
 * Draws, edits and stores a point that hangs on an owner box by a stem and carries a trigger, a
 * reaction and a cycle rate. Loading takes two steps: load keeps only the owner's type and name,
 * and resetModified looks the owner up once the logic can be searched. Positions are kept
 * unscaled; drawScaled applies the zoom and remembers it in scale, which later hit tests and moves
 * divide by. In a drag, pointedBy sets hitPart, moveTo and drawing follow it, and refresh settles
 * the result and clears it.
 */
#include "model/behaviour/PointRep.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>

#include "core/FileLimits.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/SimpleObj.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "core/FormatVersion.h"
#include "database/SharedBitmap.h"
#include "launch/LockIcon.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/SyncRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kTaskType = 5;
constexpr int kSynchroExitAnchor = 99;
constexpr int kRateCycles = 6;
constexpr int kRadius = 5;
constexpr int kLineSpacing = 15;
// How far the point tools place an entry point left of and above its anchor.
constexpr int kPointShift = -5;
constexpr int kPointRise = -40;
constexpr int kYellow = 0x00FFFF;
// The owner kinds a point read from a file is found among.
constexpr int kOwnerTypes[] = {5, 70, 6, 9, 11, 13, 10, 7};
// The pending type of a point whose record names no owner.
constexpr int32_t kNoOwnerType = 0;

struct Mark {
    int fill;
    const char* letter;
};

// The fill and letter of the trigger.
Mark triggerMark(const TriggerRep& trigger)
{
    // The order decides when several kinds are set: a start trigger shows "i" even if it also has
    // a condition, and a condition comes before an event or a fact. Whatever is left shows "t".
    if (trigger.timeKind == TriggerRep::kOnStart)
        return {0x00FF00, "i"};
    if (trigger.conditionKind == TriggerRep::kOnCondition)
        return {0x808000, "c"};
    if (trigger.reactionKind == TriggerRep::kOnEvent)
        return {kYellow, "e"};
    if (trigger.reactionKind == TriggerRep::kOnFact)
        return {kYellow, "f"};
    return {0x03B9AA, "t"};
}

// The fill and second letter of an exit mode.
Mark exitMark(int mode)
{
    switch (mode) {
    case 2: return {0x0000FF, "x"};
    case 1: return {0x51A8FF, "d"};
    case 3: return {0xFF00FF, "s"};
    // Mode 0 and unknown modes share this mark.
    default: return {0xFFFFFF, "i"};
    }
}

// The anchor code of a point kind on its owner.
int anchorForPoint(BaseObj* owner, int kind)
{
    // A null owner, or one that is not a SimpleObj, gives -1, meaning no anchor code.
    auto* box = dynamic_cast<SimpleObj*>(owner);
    return box ? box->pointHandle(kind) : -1;
}

}  // namespace

PointRep::PointRep(int px, int py, int kind, BaseObj* owner) : BaseObj(kind, "Point")
{
    TriggerRep::setOwner(this);
    // Passing 0 for reowned leaves persistent alone; setOwner also names the point after its
    // owner.
    setOwner(owner, 0);
    reaction.setOwner(this);
    if (kind == kEntryPoint) {
        timeKind = kOnStart;
        exitMode = 0;
    } else {
        // A new point other than an entry point waits for a condition and starts with exit mode 1,
        // the "d" mark; an entry point fires on start with mode 0.
        conditionKind = kOnCondition;
        exitMode = 1;
    }
    ownerAnchor = anchorForPoint(owner, kind);
    if (SyncRep* synchro = asSynchro(owner)) {
        synchro->addInput(this);
        // Replaces the code from anchorForPoint, so it has to come after that assignment.
        if (kind == kExitPoint)
            ownerAnchor = kSynchroExitAnchor;
    }
    setPosition(px, py);
    CycleRate::set(kRateCycles);
}

PointRep::PointRep(const PointRep& source, BaseObj* owner) : BaseObj(source.type, "Point")
{
    // copyFrom leaves the point without owner, so the owner is set after it.
    copyFrom(source);
    setOwner(owner, 0);
}

PointRep::~PointRep()
{
    // Allocated by strAlloc and released with free; null is fine here.
    std::free(pendingOwner);
}

int PointRep::newId()
{
    reaction.newId();
    return Root::newId();
}

void PointRep::clear()
{
    // A point cleared while it lives on must leave its synchro's inputs; one being destroyed
    // leaves the synchro alone.
    if (!destroying)
        if (SyncRep* synchro = asSynchro(pointOwner))
            synchro->removeInput(this);
    BaseObj::clear();
}

void PointRep::save(FILE* file)
{
    if (pointOwner) {
        setFolder(pointOwner->folder);
        // The point took its name from the owner in setOwner, and the owner may have been renamed
        // since. The name is brought in line before BaseObj::save writes the base record.
        if (std::strcmp(name, pointOwner->name) != 0)
            copyName(pointOwner->name, 0);
        saveLine(file, pointOwner->name);
        saveNumbers(file, pointOwner->type);
    } else {
        // This word stands in place of an owner's name, and load expects no type number after it.
        std::fputs("NULL\n", file);
    }
    // These six numbers match the newest branch in load; another field needs a new version and a
    // branch of its own there.
    saveNumbers(file, ownerAnchor, x, y, exitMode, persistent, disabled);
    TriggerRep::save(file);
    reaction.save(file);
    BaseObj::save(file);
    CycleRate::save(file);
}

int PointRep::load(FILE* file, int version)
{
    // The record's type is read over the point's own, which its place in the file gives.
    const int kind = type;
    char word[kNameSize];
    if (!loadName(file, word))
        return recordBroken(name, "the owner of a point");
    std::free(pendingOwner);
    pendingOwner = nullptr;
    // pendingType has three states: -1 means no lookup is waiting, kNoOwnerType means the record
    // named no owner, and another value is the owner's type to search for together with
    // pendingOwner.
    pendingType = -1;
    if (std::strcmp(word, "NULL") != 0) {
        if (loadNumbers(file, pendingType) != 1)
            return recordBroken(word, "the type of the owner of a point");
        pendingOwner = strAlloc(word);
    } else {
        // Written for a point without owner: after the load it has none, not the box it sits in.
        pendingType = kNoOwnerType;
    }
    // Filled only by the branches for older formats and used by setOldKind near the end.
    int32_t oldKind = 0;
    int32_t b = 0;
    bool read;
    // Each branch reads the number layout of its own range of versions, and the count compared
    // must equal the fields listed. A wrong count would shift what is read after it.
    if (version < kVersionReactionRecord) {
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent, oldKind, absoluteTime,
                           reaction.scope) == 8;
        if (read) {
            // The strings follow the numbers in the file, so these calls must keep their order.
            setTime(loadString(file));
            setReactNames(loadString(file));
            reaction.setName(loadString(file));
            reset();
        }
    } else if (version < kVersionTriggerCode) {
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent, oldKind, absoluteTime) == 7;
        if (read) {
            setTime(loadString(file));
            setReactNames(loadString(file));
            if (version >= kVersionPointLabel)
                std::snprintf(TriggerRep::label, sizeof TriggerRep::label, "%s", loadString(file));
            reset();
        }
    } else if (version < kVersionTriggerRecord) {
        int32_t a = 0;
        // The value a is read only to move past it; b is needed below.
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent, oldKind) == 6
               && loadNumbers(file, a, b) == 2 && TriggerRep::load(file, version);
        reset();
    } else if (version < kVersionPointDisabled) {
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent) == 5 && TriggerRep::load(file, version);
    } else {
        read = loadNumbers(file, ownerAnchor, x, y, exitMode, persistent, disabled) == 6
               && TriggerRep::load(file, version);
    }
    // The position is tested only when the numbers were all read.
    if (!read || !inDiagramReach(x, y))
        return recordBroken(name, "the position and the trigger of a point");
    // Before this version the reaction had no record; its scope and name came with the numbers and
    // strings above.
    if (version >= kVersionReactionRecord && !reaction.load(file, version))
        return 0;
    if (!BaseObj::load(file, version))
        return 0;
    if (type != kind)
        return recordBroken(name, kind == kEntryPoint ? "the type of an entry point" : "the type of an exit point");
    if (!CycleRate::load(file, version))
        return recordBroken(name, "the rate of a point");
    // In these versions the condition text arrives in a code slot of the base record, so it can be
    // moved over only after BaseObj::load.
    if (version < kVersionTriggerCode && code[kMethods].text) {
        setCondition(code[kMethods].text);
        setCode2(nullptr);
    }
    // Versions before kVersionTriggerCode also leave b at 0, as they never read it; the version
    // test keeps them from passing true here.
    if (version < kVersionTriggerRecord)
        setOldKind(oldKind, version == kVersionTriggerCode && b == 0);
    // load wrote x and y directly, so this call is what brings labelAnchor in line with them.
    setPosition(x, y);
    label[0] = 0;
    return 1;
}

void PointRep::translate(int dx, int dy)
{
    setPosition(x + dx, y + dy);
}

void PointRep::moveTo(CanvasPoint point)
{
    if (locked)
        return;
    // The point comes in zoomed pixels: at scale 2, (200, 100) means (100, 50) on the diagram.
    const int px = static_cast<int>(point.x / scale);
    const int py = static_cast<int>(point.y / scale);
    if (hitPart == kCentre)
        setPosition(px, py);
    else if (hitPart == kStemHandle)
        handlePoint = {px, py};
}

int PointRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    const float zx = x * scale;
    const float zy = y * scale;
    // Compared in zoomed coordinates with strict limits, so the corners must come in rising order
    // and a point exactly on the edge is left out. At scale 2 a point at x 50 lies at 100 and is
    // not taken by a rectangle starting at 100.
    if (!(x1 < zx && zx < x2 && y1 < zy && zy < y2))
        return 0;
    select(1);
    return 1;
}

Base* PointRep::pointedBy(int px, int py, int mode)
{
    // Reset before the early returns, so a miss or a hit on the reaction leaves no old grip for
    // moveTo to act on.
    hitPart = -1;
    if (!pointOwner || pointOwner->isHidden())
        return nullptr;
    if (Base* hit = reaction.pointedBy(px, py, mode))
        return hit;
    // The reaction was given the zoomed position; the point's own tests need the unscaled one.
    const int ux = static_cast<int>(px / scale);
    const int uy = static_cast<int>(py / scale);
    CanvasPoint middle;
    anchorPoint(0, &middle);
    // The first match wins, so on a short stem the centre takes the click before the middle or the
    // end. The end can be gripped only when mode is kAnyType.
    if (isNear({x, y}, ux, uy, 10))
        hitPart = kCentre;
    else if (isNear(middle, ux, uy, 5))
        hitPart = kStemMiddle;
    else if (mode == kAnyType && isNear(ownerAnchorPoint(), ux, uy, 5)) {
        hitPart = kStemHandle;
        handlePoint = {ux, uy};
    }
    return hitPart == -1 ? nullptr : this;
}

PointRep* PointRep::clone()
{
    return new PointRep(*this, pointOwner);
}

void PointRep::draw(Canvas* canvas, int mode)
{
    // The mode of this call is used as the zoom factor.
    drawScaled(canvas, static_cast<float>(mode));
}

int PointRep::lineColour()
{
    // Grey for a disabled point or owner beats the selection's blue, which beats the highlight.
    if (disabled || (pointOwner && pointOwner->isDisabled()))
        return kLineGrey;
    if (selected >= 1)
        return kLineBlue;
    return highlight == 0 ? 0 : highlightStep(highlight);
}

void PointRep::buildLabel()
{
    label[0] = 0;
    const char* text = "";
    // The first kind that applies gives the text; with none the label stays empty.
    if (timeKind == kOnStart)
        text = "Start";
    else if (timeKind != 0)
        text = timeLabel();
    else if (reactionKind == kOnEvent || reactionKind == kOnFact)
        text = reactNames;
    else if (conditionKind == kOnCondition)
        text = TriggerRep::label;
    // A text longer than the label is cut to fit and still terminated.
    std::snprintf(label, sizeof label, "%s", text);
}

void PointRep::drawLabel(Canvas* canvas, float zoom)
{
    FArray<char>* lines = strExplode(label, ',');
    const int n = lines->nbElem();
    for (int i = 0; i < n; ++i) {
        // Several names are spread around the anchor height: two lie at -7 and +8 from it, three
        // at -14, +1 and +16. A single name sits at the anchor itself.
        const int lineY = std::strchr(label, ',') ? labelAnchor.y - 7 * (n - 1) + kLineSpacing * i : labelAnchor.y;
        const CanvasPoint at = zoomed({labelAnchor.x, lineY}, zoom);
        canvas->textOut(at.x, at.y, (*lines)[i]);
    }
    // The list from strExplode belongs to this method.
    delete lines;
}

void PointRep::drawScaled(Canvas* canvas, float zoom)
{
    // Remembered for pointedBy, moveTo and selectInRect, which must work with the zoom the user
    // last saw.
    scale = zoom;
    // While the stem's end is dragged, the line follows the pointer instead of the owner's anchor.
    const CanvasPoint anchor = hitPart == kStemHandle ? handlePoint : ownerAnchorPoint();
    const CanvasPoint p = zoomed({x, y}, zoom);
    const CanvasPoint a = zoomed(anchor, zoom);
    const CanvasPoint m{(p.x + a.x) / 2, (p.y + a.y) / 2};
    const int colour = lineColour();

    canvas->setPenWidth(highlightPenWidth(highlight));
    canvas->setPenColor(colour);
    canvas->moveTo(p.x, p.y);
    canvas->lineTo(a.x, a.y);
    const Mark mark = triggerMark(*this);
    const Mark second = exitMark(exitMode);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(type == kExitPoint ? second.fill : mark.fill);
    const CanvasPoint topLeft = zoomed({x - kRadius, y - kRadius}, zoom);
    const CanvasPoint bottomRight = zoomed({x + kRadius, y + kRadius}, zoom);
    canvas->ellipse(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    const int corner = static_cast<int>(3 * zoom);
    if (mapMark == kAnyType)
        if (const SharedBitmap& hook = resourceBitmap("hook.bmp"); hook.loaded)
            canvas->drawBitmap(m.x - corner, m.y - corner, hook.path.c_str());
    if (selected >= 1) {
        canvas->setBrushColor(kYellow);
        const int r = static_cast<int>(4 * zoom);
        canvas->ellipse(a.x - r, a.y - r, a.x + r, a.y + r);
        if (const SharedBitmap& handle = resourceBitmap("handle.bmp"); handle.loaded)
            canvas->drawBitmap(m.x - corner, m.y - corner, handle.path.c_str());
    }
    // A point both disabled and persistent is struck out, not underlined.
    canvas->setFontStyle(disabled ? FontStrikeOut : persistent ? FontUnderline : FontPlain);
    canvas->setFontColor(colour);
    canvas->setBrushColor(diagramBackground);
    // Below zoom 1 no text is drawn and the label stays empty.
    label[0] = 0;
    if (zoom >= 1.0f) {
        const CanvasPoint letterAt = zoomed({x - 15, y - 9}, zoom);
        canvas->textOut(letterAt.x, letterAt.y, mark.letter);
        if (type == kExitPoint) {
            const CanvasPoint modeAt = zoomed({x - 3, y + 5}, zoom);
            canvas->textOut(modeAt.x, modeAt.y, second.letter);
        }
        buildLabel();
        drawLabel(canvas, zoom);
    }
    canvas->setFontStyle(FontPlain);
    CanvasPoint middle;
    anchorPoint(0, &middle);
    if (reaction.type != 0) {
        // The reaction gets its place on each draw, so it follows the middle of the stem when the
        // point or its owner moves. The place is unscaled, with the zoom passed beside it.
        reaction.x = middle.x;
        reaction.y = middle.y;
        reaction.drawScaled(canvas, zoom);
    }
    if (locked)
        drawLockIcon(canvas, middle.x, middle.y, zoom);
}

void PointRep::anchorPoint(int, CanvasPoint* out)
{
    // A point at (100, 60) with its anchor at (120, 100) answers (110, 80). Without an owner the
    // anchor is the point itself, and so is the middle.
    CanvasPoint a = ownerAnchorPoint();
    *out = {(x + a.x) / 2, (y + a.y) / 2};
    // The mark works once: the next call subtracts the scroll offset and clears it, and later
    // calls answer in diagram coordinates again.
    if (scrollMark) {
        *out = {out->x - getDiagOffsetX(), out->y - getDiagOffsetY()};
        scrollMark = 0;
    }
}

Base* PointRep::getSelected()
{
    return selected > 0 ? this : reaction.getSelected();
}

Base* PointRep::getSelectedOfType(int filter)
{
    if (selected > 0 && (filter == kAnyType || isType(filter)))
        return this;
    return reaction.getSelectedOfType(filter);
}

void PointRep::select(int n)
{
    BaseObj::select(n);
    reaction.select(n);
    // drawScaled shows the hook bitmap when this value equals kAnyType, so the number passed to
    // select matters beyond being nonzero.
    mapMark = n;
}

void PointRep::resetModified()
{
    BaseObj::resetModified();
    // Moved to locals and cleared at once, so a second reset finds nothing pending and keeps the
    // owner. The name is freed at the end on every path.
    const int ownerType = pendingType;
    char* ownerName = pendingOwner;
    pendingOwner = nullptr;
    pendingType = -1;
    auto* logic = dynamic_cast<LogkRep*>(ownerLogic);
    if (ownerType != -1 && logic) {
        auto listed = [](int kind) {
            return std::find(std::begin(kOwnerTypes), std::end(kOwnerTypes), kind) != std::end(kOwnerTypes);
        };
        // kNoOwnerType is not in the list, so such a point skips the search and ends without
        // owner.
        BaseObj* owner = listed(ownerType) ? logic->find(ownerType, ownerName, folder) : nullptr;
        // The find may answer a node of another kind under the name, which no point can have.
        if (owner && listed(owner->type))
            setOwner(owner, 0);
        else
            pointOwner = nullptr;  // unowned, under the name it was read with
    }
    std::free(ownerName);
}

int PointRep::refresh()
{
    if (hitPart == kStemHandle && pointOwner) {
        const int anchor = pointOwner->handleAt(handlePoint.x, handlePoint.y);
        // A drop that misses the owner's handles answers -1 and keeps the old anchor; a synchro
        // owner keeps it in any case.
        if (anchor != -1 && pointOwner->type != SyncRep::kType)
            ownerAnchor = anchor;
    }
    // Ends the drag, after which drawing uses the owner's anchor again.
    hitPart = -1;
    return 1;
}

const char* PointRep::checkErrors()
{
    if (cycleAt && period < 0)
        return strAdd3(fullName(), "\n", "Choose a Frequency!");
    return reaction.checkErrors();
}

const char* PointRep::conditionText()
{
    // A condition without text falls back on the default one; an event counts only with a
    // validation text, and otherwise the answer is null.
    if (conditionKind == kOnCondition)
        return strNoComment(condition.text ? condition.text : TriggerRep::defaultCondition(), true);
    if (reactionKind == kOnEvent && validation.text)
        return strNoComment(validation.text, true);
    return nullptr;
}

int PointRep::handleAt(int px, int py)
{
    CanvasPoint middle;
    anchorPoint(0, &middle);
    // Takes unscaled coordinates, and answers 1 near the centre or the stem's middle and -1
    // elsewhere.
    return isNear({x, y}, px, py, 10) || isNear(middle, px, py, 10) ? 1 : -1;
}

// A point carries no points of its own, so this and the next three methods answer null or 0 or do
// nothing.
PointRep* PointRep::getPoint(int)
{
    return nullptr;
}

PointRep* PointRep::addPoint(PointRep*)
{
    return nullptr;
}

int PointRep::isPointFree(int)
{
    return 0;
}

void PointRep::dropPoint(int) {}

int PointRep::findText(const char* search, const char* replacement, int replace, int byName,
                       KArray<Root>* result)
{
    return BaseObj::findText(search, replacement, replace, byName, result)
           + TriggerRep::findText(search, replacement, replace, result)
           + reaction.findText(search, replacement, replace, byName, result);
}

void PointRep::copyFrom(const PointRep& source)
{
    auto& from = const_cast<PointRep&>(source);
    from.BaseObj::copyTo(this);
    source.TriggerRep::copyTo(this);
    // Set again after the copy, as for the reaction below, so that both parts refer to this point
    // and not to the source.
    TriggerRep::setOwner(this);
    from.reaction.copyTo(&reaction);
    reaction.setOwner(this);
    source.CycleRate::copyTo(*this);
    disabled = source.disabled;
    ownerAnchor = source.ownerAnchor;
    x = source.x;
    y = source.y;
    exitMode = source.exitMode;
    persistent = source.persistent;
    handlePoint = source.handlePoint;
    std::free(pendingOwner);
    // Duplicated because each point frees its own string. With pendingType beside it, a copy made
    // between load and resetModified can still find its owner.
    pendingOwner = source.pendingOwner ? strAlloc(source.pendingOwner) : nullptr;
    pendingType = source.pendingType;
    labelAnchor = source.labelAnchor;
    std::memcpy(label, source.label, sizeof label);
    // The copy has neither id nor owner until the caller supplies them.
    id = -1;
    pointOwner = nullptr;
}

void PointRep::setPosition(int px, int py)
{
    x = px;
    y = py;
    // The label starts 9 right of and 9 above the point: (100, 50) gives (109, 41). Writing x and
    // y without this method leaves the label behind.
    labelAnchor = {px + 9, py - 9};
}

void PointRep::setOwner(BaseObj* object, int reowned)
{
    pointOwner = object;
    if (object)
        object->connectFrom(this);
    copyName(object ? object->name : "", 0);
    // Only an entry point handed over to a task loses persistent, and only when the caller passes
    // reowned.
    if (reowned && type == kEntryPoint && object && object->type == kTaskType)
        persistent = 0;
}

int PointRep::isType(int filter) const
{
    if (filter == type)
        return 1;
    // A point also matches its owner's type, but not while a lookup is pending, when pointOwner is
    // not settled yet.
    return pendingType == -1 && pointOwner && filter == pointOwner->type;
}

CanvasPoint PointRep::ownerAnchorPoint()
{
    // The point's own position is the answer when there is no owner.
    CanvasPoint a{x, y};
    if (pointOwner)
        pointOwner->anchorPoint(ownerAnchor, &a);
    return a;
}

CanvasPoint pointPlace(BaseObj& node, int kind, int anchor)
{
    CanvasPoint at{};
    node.anchorPoint(anchor, &at);
    // An exit point mirrors the entry point: for an anchor at (200, 100) an entry point goes to
    // (195, 60) and an exit point to (205, 140).
    const int sign = kind == kEntryPoint ? 1 : -1;
    return {at.x + sign * kPointShift, at.y + sign * kPointRise};
}

int releasePoint(BaseObj* item, int mode)
{
    auto* point = dynamic_cast<PointRep*>(item);
    if (!point || !point->pointOwner)
        return 0;
    // For a deletion the owner drops its point of this kind, and 1 tells the caller that the item
    // was dealt with.
    if (mode == MDELETE) {
        point->pointOwner->dropPoint(item->type);
        return 1;
    }
    auto* box = dynamic_cast<SimpleObj*>(point->pointOwner);
    // The box may hold another point of the same kind, which must not be taken out in place of
    // this one.
    if (!box || box->getPoint(item->type) != point)
        return 0;
    box->takePoint(item->type);
    return 1;
}
