// The engine's reader of the runtime copy: the workstation's own readers, their objects turned
// into the engine's. Built with the workstation's libraries into one object of which only
// readRuntimeCopy stays global.

#include "RuntimeCopy.h"

#include <cstdio>
#include <memory>

#include "database/CodeItem.h"
#include "database/Database.h"
#include "model/behaviour/BhvRep.h"

namespace brx_engine {

namespace {

template <size_t N>
void copyName(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text ? text : "");
}

// The ids of the definitions the behaviours of a list were made from.
std::vector<int> definitionIds(const GfxObjList& behaviours)
{
    std::vector<int> ids;
    for (BaseObj* behaviour : behaviours)
        if (auto* attached = dynamic_cast<BhvRep*>(behaviour); attached && attached->definition)
            ids.push_back(attached->definition->id);
    return ids;
}

EntRep* engineEntity(::EntRep& design)
{
    auto* entity = new EntRep;
    entity->id = design.id;
    copyName(entity->name, design.name);
    copyName(entity->className, design.className);
    if (const EntRecord* record = design.rec) {
        entity->pos = WCoord(record->x(), record->y(), record->z());
        entity->speed = record->speed();
        entity->heading = record->heading();
        entity->pitch = record->pitch();
    }
    entity->logics = definitionIds(design.logics);
    entity->knowledges = definitionIds(design.knowledge);
    return entity;
}

} // namespace

void copyDesign(::Database& design, Database& into)
{
    into.clear();
    for (::ScnRep* source : design.scenarios) {
        auto* scenario = new ScnRep;
        scenario->id = source->id;
        copyName(scenario->name, source->name);
        for (::EntRep* entity : source->entities)
            scenario->members.push_back(engineEntity(*entity));
        into.scenarios.push_back(scenario);
    }
}

bool readRuntimeCopy(const char* path, Database& into)
{
    into.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> file(path ? std::fopen(path, "r") : nullptr, std::fclose);
    if (!file)
        return false;
    // The program's one database, which the workstation's objects expect, emptied again after.
    ::Database& design = ::database();
    design.clear();
    bool read = design.options.parse(file.get());
    if (read) {
        // The side sections appended after the contents have no reader of their runtime forms.
        runtimeCopy = true;
        design.readContents(file.get(), nullptr);
        runtimeCopy = false;
        read = !design.saveRefusal();
    }
    if (read)
        design.relink();  // the entities find the logics and knowledge they run
    if (read)
        copyDesign(design, into);
    design.clear();
    return read;
}

} // namespace brx_engine
