/*
 * Implements a box on the diagram that owns up to two points, one for entry and one for exit,
 * either of which may be absent. Most operations act on the box and are then passed on to the
 * points, which keeps owners, folder, selection and position in step. The points change hands
 * through addPoint(), which takes ownership, takePoint(), which gives it back, and dropPoint(),
 * which deletes. Saving and loading follow one fixed order: box line, entry part, exit part, then
 * the base record.
 */
#include "database/SimpleObj.h"

#include <cstring>
#include <utility>

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "core/FormatVersion.h"
#include "database/TypeIds.h"
#include "launch/RuntimeMsg.h"
#include "database/OperObj.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"

namespace {

constexpr int kDefaultWidth = 80;
constexpr int kDefaultHeight = 40;

const char* markerOf(int kind)
{
    return kind == kEntryPoint ? "EPOINT" : "XPOINT";
}

}  // namespace

SimpleObj::SimpleObj(int type, int px, int py, const char* text) : BaseObj(type, text)
{
    SimpleObj::defaultSize();
    mapMark = 0;
    x = px;
    y = py;
}

SimpleObj::~SimpleObj()
{
    SimpleObj::dropPoint(kEntryPoint);
    SimpleObj::dropPoint(kExitPoint);
}

void SimpleObj::clear()
{
    // The logic must forget the points while they still exist; after dropPoint() its pointers
    // would dangle.
    for (PointRep* point : {entry, exit})
        if (point && ownerLogic)
            ownerLogic->forget(point);
    dropPoint(kEntryPoint);
    dropPoint(kExitPoint);
    BaseObj::clear();
}

int SimpleObj::newId()
{
    // The box and each of its points get ids of their own; the box's is the one returned.
    Root::newId();
    for (PointRep* point : {entry, exit})
        if (point)
            point->newId();
    return id;
}

void SimpleObj::save(FILE* file)
{
    saveNumbers(file, x, y, width, height);
    for (int kind : {kEntryPoint, kExitPoint}) {
        PointRep* point = pointOf(kind);
        // A marker line is written even for an absent point, so the loader always finds two.
        saveLine(file, point ? markerOf(kind) : "NULL");
        if (point)
            point->save(file);
    }
    BaseObj::save(file);
}

int SimpleObj::load(FILE* file, int version)
{
    // The base record comes last, so a fault up to that point is logged under the name the object
    // had before loading.
    if (loadNumbers(file, x, y, width, height) != 4 || !onDiagram(x, y, width, height))
        return recordBroken(name, "the box line");
    // Records older than this version go straight from the box line to the base record.
    if (version >= kVersionBoxPoints
        && (!loadPointPart(file, version, kEntryPoint) || !loadPointPart(file, version, kExitPoint)))
        return 0;
    if (!BaseObj::load(file, version))
        return 0;
    // Both bounds are exclusive: only the versions strictly between them carry the colour on a
    // line here.
    if (version > kVersionBoxColour && version < kVersionObjectColour) {
        int32_t value;
        if (loadNumbers(file, value) != 1)
            return recordBroken(name, "the colour after the object record");
        // The number is read as signed and its bits are kept: -1 becomes 0xFFFFFFFF.
        colour = static_cast<uint32_t>(value);
    }
    return 1;
}

int SimpleObj::loadPointPart(FILE* file, int version, int kind)
{
    char marker[kNameSize];
    if (!loadName(file, marker))
        return recordBroken(name, "a point marker");
    // Only "NULL" is told apart. Any other word announces a point, whose kind follows from its
    // place in the record, not from the marker.
    if (std::strcmp(marker, "NULL") == 0)
        return 1;
    PointRep*& point = pointOf(kind);
    // The new point goes into its slot before it is read, so the box owns it, and later deletes
    // it, even when its record is broken.
    if (!point)
        point = new PointRep(0, 0, kind, this);
    return point->load(file, version);
}

int SimpleObj::rename(const char* text, int check)
{
    for (PointRep* point : {entry, exit})
        if (point)
            point->rename(text, check);
    if (!BaseObj::rename(text, check))
        return 0;
    // The name's width is part of where the node is drawn.
    if (auto* home = dynamic_cast<LogkRep*>(ownerLogic))
        home->itemGrid.moved(this);
    return 1;
}

void SimpleObj::translate(int dx, int dy)
{
    x += dx;
    y += dy;
    for (PointRep* point : {entry, exit})
        if (point)
            point->translate(dx, dy);
}

int SimpleObj::selectInRect(int x1, int y1, int x2, int y2)
{
    if (isHidden())
        return 0;
    // The box must lie strictly inside: with x 10, width 80 and scale 1, x2 must exceed 90. The
    // corners must come in ascending order, or nothing is selected. The rectangle is in scaled
    // coordinates, the box in unscaled ones.
    const bool inside = x1 < x * scale && y1 < y * scale && (x + width) * scale < x2 && (y + height) * scale < y2;
    if (!inside)
        return 0;
    if (entry)
        entry->mapMark = 0;
    select(1);
    mapMark = 0;
    return 1;
}

Base* SimpleObj::pointedBy(int px, int py, int mode)
{
    if (isHidden())
        return nullptr;
    // The border itself does not count as a hit. The box is tried before its points, so a point
    // lying over the box's inside is not returned from here.
    if (x * scale < px && px < (x + width) * scale && y * scale < py && py < (y + height) * scale) {
        hitPart = 0;
        return this;
    }
    for (PointRep* point : {entry, exit})
        if (point)
            if (Base* hit = point->pointedBy(px, py, mode))
                return hit;
    return nullptr;
}

void SimpleObj::anchorPoint(int handle, CanvasPoint* out)
{
    const int midX = x + width / 2;
    const int midY = y + height / 2;
    // Handle 0 is the centre, 1 the corner at (x, y), and the rest follow the border round to 8. A
    // box at (10, 20) of 80 by 40 has handle 0 at (50, 40) and handle 5 at (90, 60).
    const CanvasPoint handles[kHandles] = {
        {midX, midY}, {x, y}, {midX, y}, {x + width, y}, {x + width, midY},
        {x + width, y + height}, {midX, y + height}, {x, y + height}, {x, midY},
    };
    // An unknown handle leaves the output untouched.
    if (handle >= 0 && handle < kHandles)
        *out = handles[handle];
}

Base* SimpleObj::getSelected()
{
    // select() marks the points along with the box, so the box has to be asked first to be the
    // answer when the whole node is selected.
    if (selected >= 1)
        return this;
    for (PointRep* point : {entry, exit})
        if (point)
            if (Base* part = point->getSelected())
                return part;
    return nullptr;
}

Base* SimpleObj::getSelectedOfType(int filter)
{
    if (selected >= 1 && (filter == type || filter == kAnyType))
        return this;
    for (PointRep* point : {entry, exit})
        if (point)
            if (Base* part = point->getSelectedOfType(filter))
                return part;
    return nullptr;
}

void SimpleObj::setOwner(Base* object)
{
    BaseObj::setOwner(object);
    for (PointRep* point : {entry, exit})
        if (point)
            point->Base::setOwner(object);
}

void SimpleObj::select(int n)
{
    Base::select(n);
    for (PointRep* point : {entry, exit})
        if (point) {
            // Takes over the value that Base::select() left in the box, rather than n itself.
            point->selected = selected;
            point->setMark(n);
        }
    setMark(n);
}

void SimpleObj::resetModified()
{
    BaseObj::resetModified();
    for (PointRep* point : {entry, exit})
        if (point)
            point->resetModified();
}

int SimpleObj::refresh()
{
    return 1;
}

const char* SimpleObj::checkErrors()
{
    // The first message found ends the check, the entry point's before the exit point's.
    for (PointRep* point : {entry, exit})
        if (point)
            if (const char* message = point->checkErrors())
                return message;
    return nullptr;
}

int SimpleObj::handleAt(int px, int py)
{
    // In a small box the reaches of several handles can overlap; the lowest number then wins, the
    // centre before all others.
    for (int handle = 0; handle < kHandles; ++handle) {
        CanvasPoint at;
        anchorPoint(handle, &at);
        if (isNear(at, px, py, kHandleReach))
            return handle;
    }
    return -1;
}

PointRep* SimpleObj::getPoint(int kind)
{
    if (kind == kEntryPoint)
        return entry;
    if (kind == kExitPoint)
        return exit;
    return nullptr;
}

PointRep* SimpleObj::addPoint(PointRep* point)
{
    // On refusal the caller still owns the point. The kind is tested apart from isPointFree(),
    // which calls every other kind free.
    if (!point || (point->type != kEntryPoint && point->type != kExitPoint) || !isPointFree(point->type))
        return nullptr;
    pointOf(point->type) = point;
    // From here the box owns the point and gives it its own name, folder and owners, so it fits in
    // wherever it came from.
    point->copyName(name, 0);
    point->setFolder(folder);
    point->Base::setOwner(owner);
    point->setOwnerLogic(ownerLogic);
    point->setOwnerKnowledge(ownerKnowledge);
    // A point that already has an id keeps it, for instance one moved over from another box.
    if (point->id == -1)
        point->newId();
    return point;
}

int SimpleObj::isPointFree(int kind)
{
    return kind == kEntryPoint || kind == kExitPoint ? pointOf(kind) == nullptr : 1;
}

void SimpleObj::dropPoint(int kind)
{
    // pointOf() answers with the exit slot for any kind but entry, so without this test a wrong
    // kind would delete the exit point.
    if (kind != kEntryPoint && kind != kExitPoint)
        return;
    // Bound by reference, so the slot itself is emptied and a second drop does nothing.
    PointRep*& point = pointOf(kind);
    delete point;
    point = nullptr;
}

PointRep* SimpleObj::takePoint(int kind)
{
    if (kind != kEntryPoint && kind != kExitPoint)
        return nullptr;
    // Emptying the slot hands the point to the caller, who must delete it or add it to a box; it
    // may be null.
    return std::exchange(pointOf(kind), nullptr);
}

int SimpleObj::findText(const char* search, const char* replacement, int replace, int byName,
                        KArray<Root>* result)
{
    int hits = BaseObj::findText(search, replacement, replace, byName, result);
    for (PointRep* point : {entry, exit})
        if (point)
            hits += point->findText(search, replacement, replace, byName, result);
    return hits;
}

Base* SimpleObj::pointedByExcept(int px, int py, int mode, Base* ignored)
{
    // The search can write hitPart, so a miss puts the earlier value back.
    const int16_t before = hitPart;
    Base* hit = BaseObj::pointedByExcept(px, py, mode, ignored);
    if (!hit)
        hitPart = before;
    return hit;
}

void SimpleObj::setFolder(const char* path)
{
    BaseObj::setFolder(path);
    for (PointRep* point : {entry, exit})
        if (point)
            point->setFolder(path);
}

void SimpleObj::fade()
{
    for (PointRep* point : {entry, exit})
        if (point)
            point->fade();
    BaseObj::fade();
}

int SimpleObj::rtLeave(const RuntimeMsg* record)
{
    // A record for a point the box has is handled there and reported as 0; otherwise the box
    // treats it as its own.
    if (PointRep* point = pointNamedBy(record)) {
        point->rtLeave(record);
        return 0;
    }
    return BaseObj::rtLeave(record);
}

int SimpleObj::rtEnter(const RuntimeMsg* record)
{
    if (PointRep* point = pointNamedBy(record))
        return point->rtEnter(record);
    return BaseObj::rtEnter(record);
}

int SimpleObj::pointHandleAt(int kind, int px, int py)
{
    PointRep* point = getPoint(kind);
    return point ? point->handleAt(px, py) : -1;
}

void SimpleObj::defaultSize()
{
    width = kDefaultWidth;
    height = kDefaultHeight;
}

void SimpleObj::setOwnerLogic(BaseObj* logic)
{
    BaseObj::setOwnerLogic(logic);
    for (PointRep* point : {entry, exit})
        if (point)
            point->setOwnerLogic(logic);
}

void SimpleObj::setOwnerKnowledge(BaseObj* knowledge)
{
    BaseObj::setOwnerKnowledge(knowledge);
    for (PointRep* point : {entry, exit})
        if (point)
            point->setOwnerKnowledge(knowledge);
}

BaseObj* SimpleObj::findById(int filter, int objectId)
{
    if (BaseObj* box = BaseObj::findById(filter, objectId))
        return box;
    // A point must match both the filter and the id, while findByIdOnly() compares the id alone.
    for (PointRep* point : {entry, exit})
        if (point && point->isType(filter) && point->id == objectId)
            return point;
    return nullptr;
}

BaseObj* SimpleObj::findByIdOnly(int objectId)
{
    if (objectId == id)
        return this;
    for (PointRep* point : {entry, exit})
        if (point && point->id == objectId)
            return point;
    return nullptr;
}

int SimpleObj::pointHandle(int kind)
{
    // These are anchorPoint() numbers: entry sits at the corner (x, y), exit at the opposite one,
    // (x + width, y + height).
    if (kind == kEntryPoint)
        return 1;
    if (kind == kExitPoint)
        return 5;
    return -1;
}

void SimpleObj::copyBoxTo(SimpleObj* other)
{
    other->x = x;
    other->y = y;
    other->width = width;
    other->height = height;
    BaseObj::copyTo(other);
    // The copy still needs newId(), which numbers its points as well.
    other->id = -1;
    for (int kind : {kEntryPoint, kExitPoint}) {
        // The target's old points are deleted before the new ones are made, so other must be a
        // different box. Each copy is a separate object belonging to the target, never a shared
        // pointer.
        other->dropPoint(kind);
        if (PointRep* point = pointOf(kind))
            other->pointOf(kind) = new PointRep(*point, other);
    }
}

void SimpleObj::copyBoxFrom(SimpleObj* other)
{
    dropPoint(kEntryPoint);
    dropPoint(kExitPoint);
    other->copyBoxTo(this);
}

PointRep*& SimpleObj::pointOf(int kind)
{
    // Returns the slot itself, so callers can fill or empty it; they must have checked the kind,
    // since all but entry land on exit.
    return kind == kEntryPoint ? entry : exit;
}

PointRep* SimpleObj::pointNamedBy(const RuntimeMsg* record)
{
    // A kind whose point is absent gives null, which leaves the record to the box.
    if (record->type == kEntryPoint && entry)
        return entry;
    if (record->type == kExitPoint && exit)
        return exit;
    return nullptr;
}

std::vector<BaseObj*> SimpleObj::inputList()
{
    std::vector<BaseObj*> inputs;
    // Without an owning LogkRep there is nothing to search, and only the box's own entry point can
    // be listed.
    if (auto* home = dynamic_cast<LogkRep*>(ownerLogic)) {
        for (ItemList* legs : std::initializer_list<ItemList*>{&home->tasks, &home->actions, &home->groups})
            for (BaseObj* item : legs->items)
                if (static_cast<StateObj*>(item)->exitTarget() == this)
                    inputs.push_back(item);
        for (ItemList* operators :
             std::initializer_list<ItemList*>{&home->choices, &home->synchros, &home->splitters, &home->delays})
            for (BaseObj* item : operators->items)
                if (static_cast<OperObj*>(item)->leadsTo(this))
                    inputs.push_back(item);
        for (BaseObj* item : home->links.items)
            if (static_cast<LinkRep*>(item)->target == this)
                inputs.push_back(item);
    }
    // The entry point comes last, after the items that lead here. The list holds plain pointers
    // and owns none of them.
    if (entry)
        inputs.push_back(entry);
    return inputs;
}
