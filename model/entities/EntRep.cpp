#include "model/entities/EntRep.h"

#include <cstdio>
#include <cstring>

#include "core/GuiLog.h"
#include "model/behaviour/BhvRep.h"

namespace {

constexpr int kEntityType = 14;

}  // namespace

EntRep::EntRep() : EntRep(nullptr, kEntityType) {}

EntRep::EntRep(const char* text, int entityType)
    : Base(entityType, text), logics("EntRep::logics"), knowledge("EntRep::knowledge"),
      models("EntRep::models")
{
}

EntRep::~EntRep()
{
    for (GfxObjList* list : {&logics, &knowledge, &models}) {
        for (BaseObj* behaviour : *list)
            delete behaviour;
        list->clear();
    }
}

int EntRep::load(FILE*, int)
{
    guiLogPrintf("Cannot read the entity <%s>: entity records cannot be read yet\n", name);
    return 0;
}

void EntRep::translate(int dx, int dy)
{
    x += dx;
    y += dy;
}

void EntRep::moveTo(CanvasPoint point)
{
    x = point.x;
    y = point.y;
}

int EntRep::selectInRect(int, int, int, int)
{
    return 0;
}

int EntRep::writeTemplate(const char* templateName)
{
    guiLogPrintf("Cannot write the entity template <%s>: entity records cannot be written yet\n", templateName);
    return 0;
}

int EntRep::readTemplate(const char* templateName)
{
    guiLogPrintf("Cannot read the entity template <%s>: entity records cannot be read yet\n", templateName);
    return 0;
}

Base* EntRep::pointedBy(int, int, int)
{
    return nullptr;
}

Base* EntRep::clone()
{
    auto* copy = new EntRep(name, type);
    copy->x = x;
    copy->y = y;
    return copy;
}

BaseObj* EntRep::findById(int filter, int objectId)
{
    for (GfxObjList* list : {&logics, &knowledge, &models})
        if (BaseObj* found = list->findById(filter, objectId))
            return found;
    return nullptr;
}

int EntRep::uses(const GfxObjList& list, const char* definition) const
{
    for (BaseObj* behaviour : list) {
        auto* attached = dynamic_cast<BhvRep*>(behaviour);
        if (attached && attached->definition && std::strcmp(attached->definition->name, definition) == 0)
            return 1;
    }
    return 0;
}

void EntRep::setRuntimeText(const char* text)
{
    std::snprintf(runtimeText, sizeof runtimeText, "%s", text ? text : "");
}
