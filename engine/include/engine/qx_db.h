#pragma once

// The design objects a simulation reads from the database's runtime copy: the scenarios, their
// entities and what the entities carry. Qx_RTC::getDatabase() holds them.

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/WCoord.h"
#include "engine/qx_lan.h"
#include "engine/qx_diagram.h"
#include "model/entities/EntRecord.h"

class Qx_Entity;

namespace brx_engine {

inline constexpr int kNameSize = 80;

// A component or data model of a model, attached to an entity.
struct ModelDef {
    int id = 0;  // the attachment's
    std::string name;
    std::string item;    // the item's name
    int definition = 0;  // the item's id
    int type = 0;        // TT_Component, TT_DataModel ...
    int model = 0;       // the id of the model holding the item
    RateDef rate;        // a component's
    std::vector<ValueSetDef> values;
};

// A point of an entity's plan: where it lies, the routine the entity runs there (-1 none) and
// the values the point gives the routine's parameters.
struct PlanPointDef {
    std::string name;
    WCoord pos;
    int routine = -1;
    std::vector<ValueSetDef> values;
};

class EntRep {
public:
    // The profile an exported entity's name is prefixed with; none is kept yet.
    const char* getProfile() const { return ""; }

    int id = 0;
    char name[kNameSize] = "";
    char className[kNameSize] = "";  // empty: the generated Entity class
    WCoord pos;
    float speed = 0;
    float heading = 0;
    float pitch = 0;
    std::vector<int> logics;      // ids of the logic definitions attached
    std::vector<int> knowledges;  // ids of the knowledge definitions attached
    std::vector<BehaviourDef> behaviours;  // the logics attached, in the order of logics
    std::vector<BehaviourDef> knowledgeBehaviours;  // the knowledge attached, in the order of knowledges
    std::vector<ModelDef> models;  // the models' items attached, enabled, in attachment order
    std::vector<PlanPointDef> plan;  // an enabled plan's points, in plan order
    int planLoops = 0;               // the plan starts over after its last point
    // The record as the workstation holds it: the running entity's starts as it.
    unsigned char record[EntRecord::kSize] = {};
    Qx_Entity* rt = nullptr;      // the running entity made from it, while a scenario runs
    std::vector<EntRep*> members; // of a unit: its member entities, owned
    int memberOf = 0;             // the id of the unit it belongs to, 0 none

    // Enabled until a design record says otherwise.
    EntRep() { record[EntRecord::enabledAt] = 1; }
    EntRep(const EntRep&) = delete;
    EntRep& operator=(const EntRep&) = delete;
    ~EntRep() { delAllMembers(); }
    int getId() const { return id; }
    char* getName() { return name; }
    int isMember() const { return memberOf != 0; }
    // The object of the entity with the id (a point of its behaviours); none is kept.
    void* find(int) const { return nullptr; }
    void delAllMembers()
    {
        for (EntRep* member : members)
            delete member;
        members.clear();
    }
    // The design of an entity made from this one while running: the id and name given, the
    // rest copied, a unit's members too, but the running entity.
    EntRep* copyAs(int newId, const char* newName) const
    {
        auto* copy = new EntRep;
        copy->id = newId;
        std::snprintf(copy->name, kNameSize, "%s", newName ? newName : "");
        std::memcpy(copy->className, className, kNameSize);
        copy->pos = pos;
        copy->speed = speed;
        copy->heading = heading;
        copy->pitch = pitch;
        copy->logics = logics;
        copy->knowledges = knowledges;
        copy->behaviours = behaviours;
        copy->knowledgeBehaviours = knowledgeBehaviours;
        copy->models = models;
        copy->plan = plan;
        copy->planLoops = planLoops;
        std::memcpy(copy->record, record, sizeof record);
        for (const EntRep* member : members)
            copy->members.push_back(member->copyAs(member->id, member->name));
        copy->memberOf = memberOf;
        return copy;
    }
};

// A point of a behaviour of a design entity: the id of the point it was copied from.
class PointRep {
public:
    int getCopied() const { return copied; }
    int copied = 0;
};

// A shape of a GIS (ArcInfo) layer of the scenario's terrain: its shapefile type code, its
// "GM_TYPE" text and its attribute values in the layer's field order.
struct GisShapeDef {
    int type = 0;
    std::string typeText;
    std::vector<std::string> values;
};

// A GIS layer as read when the simulation read its runtime copy: named after its file.
struct GisLayerDef {
    std::string name;
    std::vector<std::string> fields;
    std::vector<GisShapeDef> shapes;
};

// A feature manager's part of the runtime copy: what its plug-in wrote, read by the simulation's
// side of the plug-in.
struct FeaturePart {
    std::string manager;
    std::string bytes;
};

class ScnRep {
public:
    ScnRep() = default;
    ScnRep(const ScnRep&) = delete;
    ScnRep& operator=(const ScnRep&) = delete;
    ~ScnRep()
    {
        delAllMembers();
        for (EntRep* entry : catalog)
            delete entry;
        forgetMade();
    }

    EntRep* find(const char* text) const { return named(members, text); }
    EntRep* find(int entityId) const
    {
        for (EntRep* entity : members)
            if (entity->id == entityId)
                return entity;
        return nullptr;
    }
    void delAllMembers()
    {
        for (EntRep* entity : members)
            delete entity;
        members.clear();
    }
    // The catalog entry of the name; null for none.
    EntRep* findCatalog(const char* text) const { return named(catalog, text); }
    // Once the run that made them ended.
    void forgetMade()
    {
        for (EntRep* entity : made)
            delete entity;
        made.clear();
    }

    int id = 0;
    char name[kNameSize] = "";
    std::vector<EntRep*> members;  // the design entities, owned
    std::vector<EntRep*> catalog;  // the catalog entries new entities are made from, owned
    std::vector<EntRep*> made;     // the designs of the entities made while running, owned
    EntRep player;                 // the scenario's player and the behaviours attached to it
    std::vector<GisLayerDef> gisLayers;  // the ArcInfo layers of its terrain
    std::vector<FeaturePart> featureParts;  // its feature managers' parts, in their order
    std::string featuresUnread;             // why its feature parts were not read whole, or empty

private:
    static EntRep* named(const std::vector<EntRep*>& list, const char* text)
    {
        for (EntRep* entity : list)
            if (text && std::strcmp(entity->name, text) == 0)
                return entity;
        return nullptr;
    }
};

// A batch run of the runtime copy: how many iterations of which scenario ("" the one the
// workstation names).
struct BatchDef {
    int id = 0;
    int runs = 0;
    std::string scenario;
};

// The batch runs of the runtime copy, as far as the start needs them.
struct BatchList {
    // Whether the copy holds a starting batch.
    bool hasStart() const { return start; }
    const BatchDef* find(int batchId) const
    {
        for (const BatchDef& def : defs)
            if (def.id == batchId)
                return &def;
        return nullptr;
    }
    bool start = false;
    std::vector<BatchDef> defs;
};

// The HMI of the runtime copy: its runtime window, and the parts its sprite managers appended,
// each the manager's name line, then what its plug-in wrote (read by the simulation's side of
// the plug-in).
struct HmiDef {
    std::string title = "HMI Panel";
    int x = 50;
    int y = 50;
    int width = 600;
    int height = 400;
    int resizable = 0;
    int managers = 0;
    std::string parts;
    // Why the managers' parts were not read, or empty.
    std::string unread;
};

// The logger's settings of the runtime copy: where a recorded run goes and what it keeps.
struct LogSettings {
    int period = 10;     // thirtieths of a second
    std::string folder;  // the Log folder
    bool commands = true;
    bool graphics = false;
    bool userData = false;
};

class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { clear(); }

    ScnRep* find(int scenarioId) const
    {
        for (ScnRep* scenario : scenarios)
            if (scenario->id == scenarioId)
                return scenario;
        return nullptr;
    }
    // The diagram of the logic with the id; null for none.
    const LogicDef* logic(int logicId) const
    {
        for (const LogicDef& held : logics)
            if (held.id == logicId)
                return &held;
        return nullptr;
    }
    const KnowledgeDef* knowledge(int knowledgeId) const
    {
        for (const KnowledgeDef& held : knowledges)
            if (held.id == knowledgeId)
                return &held;
        return nullptr;
    }
    void clear()
    {
        for (ScnRep* scenario : scenarios)
            delete scenario;
        scenarios.clear();
        logics.clear();
        knowledges.clear();
        options = {};
        batchs = {};
        logger = {};
        lan = {};
        generation = 0;
        lastId = 0;
        hmi = {};
    }

    std::vector<ScnRep*> scenarios;  // owned
    std::vector<LogicDef> logics;
    std::vector<KnowledgeDef> knowledges;
    RunOptions options;
    BatchList batchs;
    LogSettings logger;
    LanDef lan;
    // The stamp of the generation that wrote the copy, which the generated code also returns
    // (generationStamp()); 0 when the copy holds none.
    long long generation = 0;
    // The last object id the workstation had given when it wrote the copy.
    int lastId = 0;
    HmiDef hmi;
};

// Fills into (emptied first) from the runtime copy at path: the options record, then the
// contents, read as the workstation reads them. False, with into empty, when the file cannot be
// opened or read whole.
bool readRuntimeCopy(const char* path, Database& into);

} // namespace brx_engine
