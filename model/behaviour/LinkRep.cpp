/*
 * Handles a transition on the diagram: storing it, drawing it, dragging its parts and attaching
 * its ends, together with the list that creates transitions. pointedBy() records the part under
 * the mouse in hitPart, moveTo() drags that part, and refresh() attaches the ends whose anchor is
 * -1 and clears hitPart. Hit tests and drags work with the scale left by the last drawScaled().
 * The label is placed relative to chordSum, the sum of both ends at the last draw, which
 * translate() keeps in step with the label. Ends read by load() stay pending until resetModified()
 * relinks them.
 */
#include "model/behaviour/LinkRep.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/Highlight.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SyncRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kRateCycles = 6;
constexpr int kBodyOnly = 1113;
constexpr int kGroupType = 7;
constexpr int kMarkerBrush = 0x9A6A05;
constexpr int kReactionNames = 20;
constexpr int kLabelSize = 120;

// The nodes a free start attaches to, and those a free end attaches to, in the order tried.
constexpr int kSourceTypes[] = {5, 70, 13, 7};
// The order matters because nodeAt() returns the first type that is hit. Type 7, the group, is
// last here and in the source list, so a node lying on a group is attached in preference to the
// group.
constexpr int kTargetTypes[] = {5, 70, 6, 9, 10, 11, 13, 7};
// The nodes whose transitions follow them when they move.
constexpr int kFollowedTypes[] = {5, 70, 7, 13};

// Factory that the LinkList constructor hands to ItemList. The two numbers are ignored: a
// transition takes its place from its ends, and this one starts without any.
BaseObj* makeLink(int, int, const char* name)
{
    return new LinkRep(nullptr, 0, nullptr, 0, name);
}

// Half, rounded down: the middle of a sum of two ends moves by whole steps with the sum.
int floorHalf(int value)
{
    // Plain integer division rounds towards zero and would lose a step around it. When both ends
    // move by 1 the sum may go from -1 to 1: floor gives -1 then 0, a step of 1, where truncation
    // gives 0 both times.
    return static_cast<int>(std::floor(value / 2.0));
}

}  // namespace

const char* LinkObj::defaultCondition()
{
    return strGetNewCopy("// from() and to() are extremity objects\n\n", 50);
}

LinkRep::LinkRep(BaseObj* sourceObject, int sourceAnchor, BaseObj* targetObject, int targetAnchor, const char* text)
    : LinkObj(kType, text), Spline(sourceObject, sourceAnchor, targetObject, targetAnchor)
{
    TriggerRep::setOwner(this);
    conditionKind = kOnCondition;
    setStraight();
    CycleRate::set(kRateCycles);
    reaction.setOwner(this);
    // With the end handle already grabbed, moveTo() can drag the end of a new transition without a
    // pointedBy() call before it.
    hitPart = kEndHandle;
}

LinkRep::LinkRep(const LinkRep& other) : LinkRep(nullptr, 0, nullptr, 0, nullptr)
{
    copyFrom(other);
}

LinkRep::~LinkRep()
{
    if (ownerLogic)
        ownerLogic->forget(this);
}

int LinkRep::newId()
{
    Root::newId();
    reaction.newId();
    return id;
}

void LinkRep::clear()
{
    releaseNames();
    BaseObj::clear();
}

void LinkRep::save(FILE* file)
{
    // This order is the file format. load() reads the same six records back in the same sequence,
    // so a change here needs a version branch there.
    saveNumbers(file, labelAnchor.x, labelAnchor.y);
    TriggerRep::save(file);
    Spline::save(file);
    BaseObj::save(file);
    CycleRate::save(file);
    reaction.save(file);
}

int LinkRep::load(FILE* file, int version)
{
    int32_t oldKind = 0;
    bool read;
    // Records older than kVersionTriggerCode hold four numbers, then the time and the reaction
    // names as strings. The strings are read in file order ahead of reset(), and absoluteTime and
    // the old kind are set after it.
    if (version < kVersionTriggerCode) {
        int32_t absolute = 0;
        read = loadNumbers(file, labelAnchor.x, labelAnchor.y, oldKind, absolute) == 4;
        if (read) {
            setTime(loadString(file));
            setReactNames(loadString(file));
            reset();
            absoluteTime = absolute;
            setOldKind(oldKind, false);
        }
    } else if (version == kVersionTriggerCode) {
        int32_t a = 0;
        int32_t unused = 0;
        read = loadNumbers(file, labelAnchor.x, labelAnchor.y, oldKind, a, unused) == 5
               && TriggerRep::load(file, version);
        if (read) {
            reset();
            setOldKind(oldKind, a == 0);
        }
    } else {
        read = loadNumbers(file, labelAnchor.x, labelAnchor.y) == 2 && TriggerRep::load(file, version);
    }
    if (!read || !inDiagramReach(labelAnchor.x, labelAnchor.y))
        return recordBroken(name, "the label anchor and the trigger of a transition");
    // In older records a code item stands between the trigger and the connector. It has to be read
    // here to keep the stream in place, but is held until the base record and the label string
    // have been read.
    CodeItem oldCode;
    if (version < kVersionTriggerCode)
        oldCode.load(file, version);
    if (!Spline::load(file) || !BaseObj::load(file, version))
        return 0;
    if (!CycleRate::load(file, version))
        return recordBroken(name, "the rate of a transition");
    if (version >= kVersionReactionPosition && !reaction.load(file, version))
        return 0;
    if (version >= kVersionPointLabel && version < kVersionTriggerCode) {
        // In these versions the label string closes the record; one longer than the label field is
        // cut. The text of the methods section then becomes the trigger's condition, and the held
        // code item its second code.
        std::snprintf(TriggerRep::label, sizeof TriggerRep::label, "%s", loadString(file));
        if (code[kMethods].text)
            setCondition(code[kMethods].text);
        setCode2(oldCode.text ? oldCode.text : "");
    }
    // The ends are still pending, so there is no sum to compare with. The next draw of an attached
    // transition keeps the saved label position and records the sum, unless the anchor is (0, 0),
    // which is moved to the middle.
    chordKnown = false;
    hitPart = kNoHandle;  // a transition read from a file is not being dragged
    return 1;
}

void LinkRep::translate(int dx, int dy)
{
    labelAnchor = {labelAnchor.x + dx, labelAnchor.y + dy};
    // chordSum adds two ends, so it moves by twice the shift. With dx = 10 the label moves 10 and
    // the sum 20; half of the sum also moves 10, and the next draw finds nothing left to correct.
    chordSum = {chordSum.x + 2 * dx, chordSum.y + 2 * dy};
    Spline::translate(dx, dy);
}

void LinkRep::moveTo(CanvasPoint point)
{
    // The point is cut to whole diagram units before it is scaled back, so drags advance by units:
    // at a scale of 2, x = 101 gives dx = 50 and the handle goes to 100.
    const float z = scale;
    const int dx = static_cast<int>(point.x / z);
    const int dy = static_cast<int>(point.y / z);
    // dropFromSynchro() finds the synchro through target, so it runs before dragHandle() works on
    // the end.
    if (hitPart == kEndHandle)
        dropFromSynchro();
    if (locked)
        return;
    dragHandle(static_cast<int>(dx * z), static_cast<int>(dy * z), z, hitPart);
    switch (hitPart) {
    case kStartHandle:
        source = nullptr;
        break;
    case kNamePart: {
        // The name is taken as 8 units a character, so its middle lies 4 * n right of the anchor.
        // With 6 characters and the anchor at 100 the middle is 124; a pointer at 130 gives mx =
        // 6.
        const int n = static_cast<int>(std::strlen(name));
        const int mx = dx - (4 * n + labelAnchor.x);
        const int my = dy - (labelAnchor.y + 12);
        translate(mx, my);
        // The ends on objects stay where they are: the label leaves the middle of the line.
        const int attached = (source ? 1 : 0) + (target ? 1 : 0);
        // translate() has added mx twice to the sum, once for each end, but attached ends do not
        // follow. With one end attached and mx = 6, the 12 added becomes 6, which is what the free
        // end really moved.
        chordSum = {chordSum.x - attached * mx, chordSum.y - attached * my};
        break;
    }
    case kMarkerPart:
        // Puts the marker around the pointer: at (100, 50) the anchor becomes (110, 43), and the
        // triangle spans 98 to 110 across and 41 to 53 down. chordSum is left alone, so an
        // attached label keeps its new distance from the middle.
        labelAnchor = {dx + 10, dy - 7};
        break;
    default:
        break;
    }
}

int LinkRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    const float lx = labelAnchor.x * scale;
    const float ly = labelAnchor.y * scale;
    // Either the curve or the label anchor alone is enough to select. The comparison is strict, so
    // an anchor exactly on the border of the rectangle does not count.
    if (!inRect(x1, y1, x2, y2, scale) && !(x1 < lx && lx < x2 && y1 < ly && ly < y2))
        return 0;
    select(1);
    return 1;
}

Base* LinkRep::pointedBy(int x, int y, int mode)
{
    // During a drag the grabbed part is kept even when the pointer is momentarily over none of
    // them.
    if (!mouseMoving)
        hitPart = kNoHandle;
    if (isHidden())
        return nullptr;
    const float z = scale;
    const int handle = hitHandle(x, y, z);
    if (handle != kNoHandle) {
        hitPart = static_cast<int16_t>(handle);
        return this;
    }
    const int lx = labelAnchor.x;
    const int ly = labelAnchor.y;
    const bool inBand = (ly - 4) * z < y && y < (ly + 15) * z;
    if (inBand && (lx - 14) * z < x && x < (lx + 5) * z) {
        hitPart = kMarkerPart;
        return this;
    }
    const int n = static_cast<int>(std::strlen(name));
    // The name area starts where the marker's ends and grows with the text: for 2 characters and
    // lx = 100 at a scale of 1, x must lie between 104 and 116. With an empty name the range is
    // empty and the name cannot be hit.
    if (inBand && (lx + 4) * z < x && x < (lx + 8 * n) * z) {
        hitPart = kNamePart;
        return this;
    }
    if (Base* hit = reaction.pointedBy(x, y, mode)) {
        hitPart = kReactionPart;
        return hit;
    }
    return nullptr;
}

LinkRep* LinkRep::clone()
{
    return new LinkRep(*this);
}

void LinkRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

int LinkRep::textColour()
{
    // Selection is tested first, so highlightStep() is not called while the transition is
    // selected.
    if (selected >= 1)
        return kLineBlue;
    if (highlight == 0)
        return 0;
    return highlightStep(highlight);
}

const char* LinkRep::triggerLabel() const
{
    if (timeKind == kOnStart)
        return "Start";
    if (timeKind != 0)
        return timeLabel();
    // A time trigger has been dealt with above, so this text is for events, facts and labelled
    // conditions. The size passed to snprintf allows 120 characters and the terminator; "c: "
    // takes 3, which leaves 117 for the label.
    char* text = strGetNew(kLabelSize);
    if (reactionKind == kOnEvent || reactionKind == kOnFact)
        std::snprintf(text, kLabelSize + 1, "%c: %s", reactionKind == kOnEvent ? 'e' : 'f',
                      strShorten(reactNames, kReactionNames));
    else if (conditionKind == kOnCondition && TriggerRep::label[0])
        std::snprintf(text, kLabelSize + 1, "c: %.*s", kLabelSize - 3, TriggerRep::label);
    return text;
}

void LinkRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    scale = zoom;
    // A label anchor never placed (written without its geometry, or attached before a draw)
    // goes to the middle of the ends.
    const bool placing = !chordKnown && labelAnchor == CanvasPoint{};
    const int offsetX = getDiagOffsetX();
    const int offsetY = getDiagOffsetY();
    const bool scrolled = isDiagOffset();
    // placing is settled before this shift, which would make an anchor at (0, 0) look placed.
    // translate() moves the label, the sum and the curve together, so the opposite call at the end
    // brings back the stored position.
    if (scrolled)
        translate(offsetX, offsetY);

    const bool inError = checkErrors() != nullptr;
    Spline::draw(canvas, zoom, 0, 0, inError ? kLineRed : 0, this);
    canvas->setPenWidth(highlightPenWidth(highlight));
    int colour = textColour();
    const CanvasPoint chord{curve[0].x + curve[3].x, curve[0].y + curve[3].y};
    // A free end keeps the label on the middle of the line. Once attached, the label keeps its own
    // offset and moves by the change in half the sum: if one node moves 20, the sum grows by 20
    // and the label moves 10.
    if (!target || targetAnchor == -1) {
        midPoint(&labelAnchor.x, &labelAnchor.y);
    } else {
        if (placing)
            labelAnchor = {floorHalf(chord.x), floorHalf(chord.y)};
        else if (chordKnown)
            labelAnchor = {labelAnchor.x + floorHalf(chord.x) - floorHalf(chordSum.x),
                           labelAnchor.y + floorHalf(chord.y) - floorHalf(chordSum.y)};
        if (inError)
            colour = kLineRed;
    }
    chordSum = chord;
    chordKnown = true;

    const int lx = labelAnchor.x;
    const int ly = labelAnchor.y;
    if (zoom >= 1.0f) {
        canvas->setFontColor(colour);
        canvas->setBrushColor(diagramBackground);
        canvas->setFontStyle(code[kMethods].text ? FontUnderline : FontPlain);
        const char* trigger = triggerLabel();
        const auto textAt = [&](int px, int py, const char* text) {
            const CanvasPoint at = zoomed({px, py}, zoom);
            canvas->textOut(at.x, at.y, text);
        };
        if (*trigger) {
            textAt(lx + 5, ly - 10, name);
            textAt(lx + 5, ly + 5, trigger);
        } else {
            textAt(lx + 5, ly - 5, name);
        }
        canvas->setFontStyle(FontPlain);
    }
    canvas->setBrushColor(kMarkerBrush);
    const CanvasPoint marker[3] = {zoomed({lx - 12, ly + 10}, zoom), zoomed({lx - 6, ly - 2}, zoom),
                                   zoomed({lx, ly + 10}, zoom)};
    canvas->polygon(marker, 3);
    if (reaction.type != 0) {
        // The reaction has no place of its own here: each draw centres it under the marker, which
        // spans lx - 12 to lx, and 8 units below its base.
        reaction.orientation = -1;
        reaction.x = lx - 6;
        reaction.y = ly + 18;
        reaction.drawScaled(canvas, zoom);
    }
    if (locked)
        drawLockIcon(canvas, lx - 8, ly + 7, zoom);

    if (scrolled)
        translate(-offsetX, -offsetY);
}

void LinkRep::anchorPoint(int handle, CanvasPoint* out)
{
    if (handle == 0)
        *out = labelAnchor;
    else
        Spline::getPoint(handle, out);
}

Base* LinkRep::getSelected()
{
    // select() marks the reaction along with the transition, so the transition has to be asked
    // first.
    return selected > 0 ? this : reaction.getSelected();
}

Base* LinkRep::getSelectedOfType(int filter)
{
    if (selected > 0 && (filter == kType || filter == kAnyType))
        return this;
    return reaction.getSelectedOfType(filter);
}

void LinkRep::select(int n)
{
    BaseObj::select(n);
    reaction.select(n);
}

void LinkRep::resetModified()
{
    BaseObj::resetModified();
    // The relinking goes through the owner logic, so the owner must be set before this runs.
    Spline::relink(dynamic_cast<LogkRep*>(ownerLogic), folder);
}

BaseObj* LinkRep::nodeAt(CanvasPoint point, const int* types, int count)
{
    if (!ownerLogic)
        return nullptr;
    // pointedByType() is asked in canvas coordinates, hence the scaling; refresh() passes the
    // unscaled point to handleAt().
    const CanvasPoint at = zoomed(point, scale);
    for (int i = 0; i < count; ++i)
        if (auto* found = dynamic_cast<BaseObj*>(ownerLogic->pointedByType(at.x, at.y, kBodyOnly, types[i])))
            return found;
    return nullptr;
}

int LinkRep::refresh()
{
    recompute = 0;
    // An anchor of -1 marks an end left free. If a node lies under it but none of its handles
    // does, anchor 0 is used; if no node does, the end stays free for a later refresh().
    if (sourceAnchor == -1) {
        const CanvasPoint at = getStart();
        if (BaseObj* found = nodeAt(at, kSourceTypes, static_cast<int>(std::size(kSourceTypes)))) {
            source = found;
            const int anchor = found->handleAt(at.x, at.y);
            sourceAnchor = anchor == -1 ? 0 : anchor;
            found->setMark(0);
        } else {
            setSource(nullptr, -1);
        }
    }
    if (targetAnchor == -1) {
        const CanvasPoint at = getEnd();
        if (BaseObj* found = nodeAt(at, kTargetTypes, static_cast<int>(std::size(kTargetTypes)))) {
            target = found;
            const int anchor = found->handleAt(at.x, at.y);
            targetAnchor = anchor == -1 ? 0 : anchor;
            found->setMark(0);
            if (SyncRep* synchro = asSynchro(found))
                synchro->addInput(this);
        } else {
            // setTarget() looks only at the new object, here null, so the synchro still held in
            // target must drop this input first.
            dropFromSynchro();
            setTarget(nullptr, -1);
        }
    }
    hitPart = kNoHandle;
    return 1;
}

void LinkRep::dropFromSynchro()
{
    if (SyncRep* synchro = asSynchro(target))
        synchro->removeInput(this);
}

void LinkRep::forget(Base* object)
{
    dropFromSynchro();
    Spline::forget(object);
}

const char* LinkRep::checkErrors()
{
    // This test comes first because the group test below reads source->type. drawScaled() calls
    // the method at each draw and paints the line red for a non-null result.
    if (!source || !target)
        return strAdd(name, ": Close all Transitions!");
    if (source->type == kGroupType)
        if (auto* group = dynamic_cast<GroupRep*>(source); group && group->reentrant)
            return strAdd(group->name, ": Reentrant Groups cannot have Links!");
    if (cycleAt && period < 0)
        return strAdd3(fullName(), "\n", "Choose a Frequency!");
    return reaction.checkErrors();
}

int LinkRep::findText(const char* search, const char* replacement, int replace, int byName,
                      KArray<Root>* result)
{
    // The results are added, not chained, so the trigger and the reaction are searched even when
    // the object's own texts already match.
    return BaseObj::findText(search, replacement, replace, byName, result)
           + TriggerRep::findText(search, replacement, replace, result)
           + reaction.findText(search, replacement, replace, byName, result);
}

void LinkRep::unselect()
{
    select(0);
}

void LinkRep::relink(GfxObjList* pasted)
{
    if (!pasted)
        return;
    // Both positions are taken before the loop, so attaching one end cannot change what the other
    // is compared with. The loop does not stop at a match: the last matching object wins, and one
    // object may take both ends.
    const CanvasPoint from = getStart();
    const CanvasPoint to = getEnd();
    for (BaseObj* object : *pasted) {
        if (object == this)
            continue;
        if (int anchor = object->handleAt(from.x, from.y); anchor != -1)
            setSource(object, anchor);
        if (int anchor = object->handleAt(to.x, to.y); anchor != -1)
            setTarget(object, anchor);
        else if (int pointAnchor = object->pointHandleAt(kEntryPoint, to.x, to.y); pointAnchor != -1)
            setTarget(object->getPoint(kEntryPoint), pointAnchor);
    }
}

void LinkRep::copyFrom(const LinkRep& from)
{
    auto& other = const_cast<LinkRep&>(from);
    other.BaseObj::copyTo(static_cast<BaseObj*>(this));
    from.TriggerRep::copyTo(this);
    // The owners are set again after the copies, so that the trigger and the reaction belong to
    // this transition whatever the copies wrote.
    TriggerRep::setOwner(this);
    from.Spline::copyTo(this);
    from.CycleRate::copyTo(*this);
    other.reaction.copyTo(&reaction);
    reaction.setOwner(this);
    labelAnchor = from.labelAnchor;
    chordKnown = false;
    // Both ends get anchor 0, not the -1 that refresh() takes for a free end; relink() is what
    // attaches a pasted copy.
    setSource(nullptr, 0);
    setTarget(nullptr, 0);
    id = -1;
}

void LinkRep::setTarget(BaseObj* object, int anchor)
{
    if (SyncRep* synchro = asSynchro(object))
        synchro->removeInput(this);
    Spline::setTarget(object, anchor);
}

void LinkRep::dropEndOn(BaseObj* object, int x, int y)
{
    const int anchor = object->handleAt(x, y);
    setTarget(object, anchor == -1 ? 0 : anchor);
    hitPart = kNoHandle;
}

int LinkRep::isClosed() const
{
    return source && target ? 1 : 0;
}

LinkList::LinkList() : ItemList("LinkList", makeLink) {}

LinkRep* LinkList::newLink(LogkRep* owner, BaseObj* sourceObject, int sourceAnchor, BaseObj* targetObject,
                           int targetAnchor, const char* text)
{
    auto* link = new LinkRep(sourceObject, sourceAnchor, targetObject, targetAnchor, text);
    link->setOwnerLogic(owner);
    add(link);
    return link;
}

void LinkList::followNode(BaseObj* node)
{
    if (!node || std::find(std::begin(kFollowedTypes), std::end(kFollowedTypes), node->type) == std::end(kFollowedTypes))
        return;
    // Transitions to another node are left out: only one of their ends moves, and drawScaled()
    // shifts their label by half of that.
    for (BaseObj* item : items)
        if (auto* link = dynamic_cast<LinkRep*>(item); link && link->source == node && (link->target == node || !link->target))
            link->translate(node->dragDx, node->dragDy);
}
