#include "database/OperObj.h"

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "core/FormatVersion.h"

OperObj::OperObj(int type, int px, int py, const char* text) : SimpleObj(type, px, py, text)
{
    anchorX = px + 5;
    anchorY = py - 5;
}

void OperObj::save(FILE* file)
{
    saveNumbers(file, anchorX, anchorY);
    SimpleObj::save(file);
}

int OperObj::load(FILE* file, int version)
{
    if (version < kVersionBoxPoints && !loadPointPart(file, version, kEntryPoint))
        return 0;
    if (loadNumbers(file, anchorX, anchorY) != 2 || !onDiagram(anchorX, anchorY))
        return recordBroken(name, "the anchor line");
    return version < kVersionOperBox ? BaseObj::load(file, version) : SimpleObj::load(file, version);
}

PointRep* OperObj::getPoint(int kind)
{
    return kind == kEntryPoint ? entry : nullptr;
}

int OperObj::isPointFree(int kind)
{
    if (kind == kEntryPoint)
        return entry == nullptr;
    return kind == kExitPoint ? 0 : 1;
}

int OperObj::kindOperation()
{
    return -1;
}

void OperObj::copyOperTo(OperObj* other)
{
    other->copyBoxFrom(this);
    other->anchorX = anchorX;
    other->anchorY = anchorY;
    other->id = -1;
}
