#include "model/behaviour/RoutineList.h"

#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"

RoutineList::RoutineList(Base* owner, const char* name) : Base(kType, name)
{
    this->owner = owner;
    placeAtOwner();
}

void RoutineList::save(FILE* file)
{
    Base::save(file);
    saveNumbers(file, x, y);
    saveNumbers(file, count());
}

int RoutineList::load(FILE* file, int version)
{
    if (!Base::load(file, version))
        return 0;
    int routines = 0;
    if (loadNumbers(file, x, y) != 2 || !onDiagram(x, y) || loadNumbers(file, routines) != 1)
        return recordBroken(name, "the position and the number of routines of the method list");
    if (routines != 0) {
        guiLogPrintf("Cannot read <%s>: its %d routines cannot be read by this version\n", name, routines);
        return 0;
    }
    return 1;
}

void RoutineList::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

void RoutineList::moveTo(CanvasPoint) {}

int RoutineList::selectInRect(int, int, int, int)
{
    return 0;
}

Base* RoutineList::pointedBy(int, int, int)
{
    return nullptr;
}

Base* RoutineList::clone()
{
    auto* copy = new RoutineList(owner, name);
    copyTo(copy);
    copy->x = x;
    copy->y = y;
    copy->collapsed = collapsed;
    return copy;
}

void RoutineList::draw(Canvas*, int)
{
    placing = 0;
}

void RoutineList::anchorPoint(int handle, CanvasPoint* out)
{
    constexpr int kHalfHeight = 10;  // no icon
    switch (handle) {
    case 0: *out = {x, y - kHalfHeight}; break;
    case 1: *out = {x, y}; break;
    case 2: *out = {x, y + kHalfHeight + 20}; break;
    default: break;
    }
}

void RoutineList::resetModified()
{
    if (id == -1 || id == -2)
        newId();
    type = kType;
    isNew = 0;
    placeAtOwner();
}

const char* RoutineList::conditionText()
{
    return nullptr;
}

int RoutineList::count() const
{
    return 0;
}

Root* RoutineList::find(const char*) const
{
    return nullptr;
}

Root* RoutineList::findById(int) const
{
    return nullptr;
}

void RoutineList::placeAtOwner()
{
    if (!owner)
        return;
    CanvasPoint at{x, y};
    owner->anchorPoint(1, &at);
    x = at.x + 60;
    y = at.y - 40;
}
