/*
 * Implements the action node of a logic diagram: a StateObj drawn as an ellipse, with an optional
 * delay that follows it. A delay normally sits in the logic's delay list, which then holds it; one
 * outside any list is the action's to delete. Loading takes two stages, as load() reads just the
 * delay's id and resetModified() binds the object once the logic's list can be searched. Many
 * overrides run the StateObj version and pass the same change on to the delay.
 */
#include "model/behaviour/ActnRep.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "launch/LockIcon.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/DelayRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/NodeLook.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBottomEdge = 4;
constexpr int kFill = 0xFFFFF0;
constexpr int kDelayReach = 6;
constexpr int kDelayRadius = 6;
constexpr int kDelayCode = 9;
constexpr int kDefaultCodeSize = 200;

LogkRep* logicOf(const BaseObj* object)
{
    return static_cast<LogkRep*>(object->ownerLogic);
}

// Whether the delay is an item of its logic's delay list.
bool isListed(DelayRep* delay)
{
    // This decides who deletes a delay: the destructor leaves a listed one to its list, and
    // dropDelay() removes it through the logic.
    LogkRep* home = logicOf(delay);
    return home && home->delays.items.hasElem(delay);
}

std::string delayName(const char* actionName)
{
    return std::string(actionName) + "_dly";
}

}  // namespace

ActnRep::ActnRep(int px, int py, const char* text) : StateObj(kType, px, py, text)
{
    // Replaces the arrow's default anchor with code 4, the middle of the bottom edge in
    // anchorPoint().
    exitLink->setExitAnchor(kBottomEdge);
    exitLink->atEnd = ArrowRep::kDone;
    exitLink->immediate = 0;
    colour = kFill;
}

ActnRep::ActnRep(const ActnRep* other) : ActnRep(0, 0, nullptr)
{
    if (other)
        copyActionFrom(other);
}

ActnRep::~ActnRep()
{
    // The logic is told while both objects still exist, so that it can let go of its pointers to
    // them.
    if (ownerLogic) {
        ownerLogic->forget(this);
        if (delay)
            ownerLogic->forget(delay);
    }
    if (delay && !isListed(delay))
        delete delay;
}

void ActnRep::copyActionFrom(const ActnRep* other)
{
    copyStateFrom(const_cast<ActnRep*>(other));
    // The copy must not pass for the original; newId() numbers it and its delay. The copied delay
    // reaches the logic's delay list through ActnList::admitted().
    id = -1;
    if (other->delay) {
        delay = new DelayRep(other->delay);
        delay->ownedByAction = 1;
    }
}

int ActnRep::newId()
{
    StateObj::newId();
    if (delay)
        delay->newId();
    return id;
}

void ActnRep::clear()
{
    if (!destroying)
        dropDelay();
    StateObj::clear();
}

void ActnRep::save(FILE* file)
{
    StateObj::save(file);
    // The id comes from the delay itself, not from delayId, so it is right after newId(). 0 stands
    // for no delay, and resetModified() reads it that way.
    saveNumbers(file, delay ? delay->id : 0);
}

int ActnRep::load(FILE* file, int version)
{
    if (!StateObj::load(file, version))
        return 0;
    if (loadNumbers(file, delayId) != 1)
        return recordBroken(name, "the delay id of an action");
    return 1;
}

int ActnRep::rename(const char* text, int check)
{
    // The delay's name follows the action's: "Wait" gives "Wait_dly". A null text leaves the
    // delay's name alone.
    if (delay && text)
        delay->rename(delayName(text).c_str(), 0);
    return StateObj::rename(text, check);
}

void ActnRep::moveTo(CanvasPoint point)
{
    const auto [px, py] = dragPoint(this, point.x, point.y);
    // The arrow gets the drag before the lock test, since it has a grabbed handle and a lock of
    // its own.
    exitLink->moveTo(point);
    if (locked)
        return;
    // No edge is grabbed, so the box is centred on the pointer: with a width of 80, px 200 puts x
    // at 160. The arrows shift by the drag distance.
    if (hitPart < 1) {
        x = px - width / 2;
        y = py - height / 2;
        if (entry)
            entry->translate(dragDx, dragDy);
        exitLink->translate(dragDx, dragDy);
        return;
    }
    switch (hitPart) {
    case 1:
        // The right edge stays put, so the width must change before x. With x 100 and width 80, a
        // drag to 90 gives width 90 and x 90, and the edge remains at 180.
        width -= px - x;
        x = px;
        break;
    case 2:
        height += y - py;
        y = py;
        break;
    case 3: width = px - x; break;
    case 4:
        // A free arrow end moves with the bottom edge, while an attached one stays on its target.
        // The distance needs the old height: y 50, height 40 and py 100 give 10.
        if (!exitLink->target) {
            const int down = py - y - height;
            exitLink->end.y += down;
            exitLink->curve[3].y += down;
        }
        height = py - y;
        break;
    default: break;
    }
    // An edge dragged past the opposite one leaves a negative size, so the minimum is applied
    // after each resize.
    keepMinimumSize(this);
}

Base* ActnRep::pointedBy(int px, int py, int mode)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    Base* hit = StateObj::pointedBy(px, py, mode);
    // Converts canvas to diagram units with the zoom of the last drawing: at scale 2, px 300
    // becomes 150.
    const int ux = static_cast<int>(px / scale);
    const int uy = static_cast<int>(py / scale);
    if (!hit) {
        hitPart = static_cast<int16_t>(handleUnderPointer(this, px, py));
        if (hitPart != 0 && isResizeHandle(hitPart))
            hit = this;
    }
    // The delay sits on the bottom handle's spot. Tested last, it wins over the box and that
    // handle, and hitPart 0 keeps a following drag from resizing the action.
    if (delay && isNear({x + width / 2, y + height}, ux, uy, kDelayReach)) {
        delay->hitPart = 0;
        hitPart = 0;
        return delay;
    }
    return hit;
}

ActnRep* ActnRep::clone()
{
    return new ActnRep(this);
}

void ActnRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void ActnRep::drawScaled(Canvas* canvas, float zoom)
{
    if (isHidden())
        return;
    // Kept for pointedBy(), which must use the zoom the user sees.
    scale = zoom;
    drawScrolled(this, [&] { drawAt(canvas, zoom); });
}

void ActnRep::drawAt(Canvas* canvas, float zoom)
{
    startNodeDrawing(canvas, this, static_cast<int>(colour));
    canvas->ellipse(zoomed(x, zoom), zoomed(y, zoom), zoomed(x + width, zoom), zoomed(y + height, zoom));
    // Below full size the name is left out.
    if (zoom >= 1.0f) {
        const int textLeft = zoomed(x + width / 2, zoom) - canvas->textWidth(name) / 2;
        canvas->textOut(textLeft, zoomed(y + height / 2 - 8, zoom), name);
    }
    if (mapMark == kAnyType)
        drawNodeMarks(canvas, this, {0, 1, 2, 3, 4}, zoom);
    else if (mapMark != 0)
        drawNodeMarks(canvas, this, {1, 2, 3, 4}, zoom);
    if (entry)
        entry->draw(canvas, static_cast<int>(zoom));
    exitLink->drawScaled(canvas, zoom);
    if (delay) {
        // The delay's place is derived at each drawing: a box at (100, 50) of 80 by 40 puts it at
        // (140, 90).
        delay->x = x + width / 2;
        delay->y = y + height;
        delay->radius = kDelayRadius;
        delay->defaultSize();
        delay->drawBody(canvas, zoom);
    }
    if (locked)
        drawLockIcon(canvas, x + width - 10, y + height / 2, zoom);
    if (exitLink->reaction.eventName[0]) {
        exitLink->reaction.moveTo({x + width - 10, y + 7});
        exitLink->drawReaction(canvas, zoom);
    }
}

void ActnRep::anchorPoint(int handle, CanvasPoint* out)
{
    const int midX = x + width / 2;
    const int midY = y + height / 2;
    const CanvasPoint anchors[] = {{midX, midY}, {x, midY}, {midX, y}, {x + width, midY}, {midX, y + height}};
    // Any other code leaves *out untouched.
    if (handle >= 0 && handle < 5)
        *out = anchors[handle];
}

void ActnRep::select(int n)
{
    StateObj::select(n);
    if (n == 0 && delay)
        delay->selected = selected;
}

void ActnRep::resetModified()
{
    StateObj::resetModified();
    LogkRep* home = logicOf(this);
    // A delay already bound is kept, so a repeated call changes nothing.
    if (delayId == 0 || !home || delay)
        return;
    auto* found = static_cast<DelayRep*>(home->delays.items.findById(DelayRep::kType, delayId));
    // The first action to bind a delay keeps it. If two actions were read with delay id 17, the
    // second is logged and goes without.
    if (found && found->ownedByAction) {
        guiLogPrintf("The delay %s of the action %s belongs to another action: the action keeps no delay.\n",
                     found->name, name);
        found = nullptr;
    }
    delay = found;
    if (delay)
        delay->ownedByAction = 1;
}

int ActnRep::isImmediate()
{
    // ArrowRep::checkErrors() relies on this to refuse an Immediate arrow into an action with a
    // delay.
    return delay ? 0 : 1;
}

int ActnRep::handleAt(int px, int py)
{
    // The centre is tried first, so it wins in a box small enough for the reaches to overlap.
    for (int code = 0; code < 5; ++code) {
        CanvasPoint at;
        anchorPoint(code, &at);
        if (isNear(at, px, py, kHandleReach))
            return code;
    }
    return -1;
}

void ActnRep::setFolder(const char* path)
{
    StateObj::setFolder(path);
    if (delay)
        delay->setFolder(path);
}

const char* ActnRep::defaultCondition()
{
    char* text = strGetNew(kDefaultCodeSize);
    std::snprintf(text, kDefaultCodeSize, "%s",
                  "// Put here the Action code.\n// Use edata()/ename() for Event data/name\n"
                  "// return RESTART to return to the EPoint.\n// return ABORT to break the flow.\n\n");
    return text;
}

void ActnRep::fade()
{
    StateObj::fade();
    if (delay)
        delay->fade();
}

int ActnRep::rtLeave(const RuntimeMsg* record)
{
    const int matched = isNamedBy(record) && record->type == type;
    const int code = StateObj::rtLeave(record);
    if (matched && delay)
        delay->BaseObj::fade();
    return code;
}

int ActnRep::rtEnter(const RuntimeMsg* record)
{
    const int matched = isNamedBy(record) && record->type == type;
    const int code = StateObj::rtEnter(record);
    if (matched && code == kDelayCode) {
        // The qualified calls fade the action alone; its own fade() would also fade the delay,
        // which is about to be highlighted.
        BaseObj::fade();
        BaseObj::fade();
        if (delay)
            delay->highlight = static_cast<int16_t>(programPreferences().highlightFade);
    }
    return code;
}

void ActnRep::setOwnerLogic(BaseObj* logic)
{
    StateObj::setOwnerLogic(logic);
    if (delay)
        delay->setOwnerLogic(logic);
}

DelayRep* ActnRep::getDelay()
{
    if (delay)
        return delay;
    const std::string text = delayName(name);
    LogkRep* home = logicOf(this);
    // Inside a logic the new delay belongs to the delay list. Without one it stands alone and the
    // action's destructor deletes it.
    delay = home ? static_cast<DelayRep*>(home->newItem(DelayRep::kType, 0, 0, text.c_str()))
                 : new DelayRep(0, 0, text.c_str());
    if (delay)
        delay->ownedByAction = 1;
    return delay;
}

void ActnRep::dropDelay(int mode)
{
    if (!delay)
        return;
    DelayRep* dropped = delay;
    // Cleared before the removal, so nothing reached from delItem() finds this action still
    // holding the delay.
    delay = nullptr;
    dropped->ownedByAction = 0;
    // An unlisted delay is deleted here only for MDELETE; in another mode it is just released, and
    // the caller must keep the pointer.
    if (isListed(dropped))
        logicOf(dropped)->delItem(dropped, mode);
    else if (mode == MDELETE)
        delete dropped;
}

int ActnList::dropDelay(DelayRep* delay, int mode)
{
    for (BaseObj* item : items)
        if (auto* action = dynamic_cast<ActnRep*>(item); action && action->delay == delay) {
            action->dropDelay(mode);
            // ownedByAction gives a delay a single holder, so the search ends at the first match.
            return 1;
        }
    return 0;
}

void ActnList::admitted(BaseObj* item)
{
    auto* action = dynamic_cast<ActnRep*>(item);
    // Needed for a copied action, whose delay was created outside any list.
    if (action && action->delay && logic)
        logic->addItem(action->delay);
}

int ActnList::isComplete(BaseObj* item)
{
    return hasInput(item) || ItemList::isComplete(item);
}
