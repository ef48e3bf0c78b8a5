#include "model/scenario/ScnRep.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/BaseObj.h"
#include "database/Database.h"
#include "launch/RtEvents.h"
#include "database/FolderPath.h"
#include "database/ObjectRecord.h"
#include "database/OwnFile.h"
#include "database/TemplateLists.h"
#include "launch/RtEnds.h"

namespace {

constexpr int kScenarioType = 17;
constexpr int kPlayerType = 60;
constexpr const char* kNoContents = "NULL";
constexpr const char* kTemplatePrefix = "Scn_";

Database& owning(Database* database)
{
    return database ? *database : ::database();
}

}  // namespace

ScnRep::ScnRep(Database* owner)
    : Base(kScenarioType, nullptr), database(owner), terrain(std::make_unique<TerrainRep>()),
      meshes(this), roads(this), player(this, kPlayerType)
{
    terrain->setScenario(this);
    player.rename("ScnPlayer", 0);
    if (database && database->singleCatalog) {
        catalog = &database->catalog;
    } else {
        ownCatalog_ = std::make_unique<DArray<EntRep>>();
        catalog = ownCatalog_.get();
    }
}

ScnRep::~ScnRep() = default;

int ScnRep::newId()
{
    Root::newId();
    for (EntRep* entity : entities)
        entity->newId();
    if (ownCatalog_)
        for (EntRep* entry : *ownCatalog_)
            entry->newId();
    player.newId();
    meshes.newId();
    roads.newId();
    return id;
}

void ScnRep::clear()
{
    entities.clean(-1);
    if (ownCatalog_)
        ownCatalog_->clean(-1);
    events.clear();
    facts.clear();
    orders.clear();
    Base::clear();
}

void ScnRep::save(FILE* file)
{
    Base::save(file);
    BaseList::save(file);
    std::fprintf(file, "%s\n", kNoContents);
}

int ScnRep::load(FILE* file, int version)
{
    if (!Base::load(file, version) || !BaseList::load(file, version))
        return 0;
    char word[Root::kNameSize];
    if (!loadName(file, word) || std::strcmp(word, kNoContents) != 0) {
        guiLogPrintf("Cannot read the scenario <%s>: scenario contents cannot be read yet\n", name);
        return 0;
    }
    return 1;
}

Base* ScnRep::clone()
{
    auto* copy = new ScnRep(database);
    copy->setName(name);
    events.copyTo(&copy->events);
    facts.copyTo(&copy->facts);
    orders.copyTo(&copy->orders);
    return copy;
}

void ScnRep::saveOwnFile(FILE* file, const char* folder)
{
    if (!folder || !*folder) {
        save(file);
        return;
    }
    std::string fileName = std::string(name) + ".db";
    saveString(file, fileName.c_str());
    std::string target = pathInside(folder, fileName.c_str());
    bool written = false;
    if (!target.empty() && !owning(database).isOwnFileName(fileName.c_str())) {
        OwnFile out(target);
        written = out.write(kScenarioType, [this](FILE* own) { save(own); });
        std::free(path);
        path = strAlloc(target.c_str());
        BaseList::locked = out.locked();
        fileTime = out.time();
    }
    if (!written)
        owning(database).addInfo(strAdd3("\nScenario <", name, "> is read-only!"));
}

int ScnRep::loadOwnFile(FILE* file, int version, const char* folder)
{
    if (!folder || !*folder)
        return load(file, version);
    char* fileName = strGetCopy(loadString(file));
    std::string source = pathInside(folder, fileName);
    if (source.empty())
        return 0;
    FILE* in = openFile("r", folder, fileName);
    if (!in) {
        // The scenario keeps the name of its file, so that a save writes the same name back.
        setName(baseName(fileName));
        guiLogPrintf("Cannot open the scenario file <%s>\n", source.c_str());
        return 1;
    }
    int fileType = 0;
    int fileVersion = 0;
    int read = loadNumbers(in, fileType, fileVersion) == 2 && fileVersion <= kFormatVersion
               && load(in, fileVersion);
    std::fclose(in);
    if (!read)
        guiLogPrintf("Cannot load the scenario file <%s>\n", source.c_str());
    return read;
}

namespace {

EntRep* named(const DArray<EntRep>* list, const char* text)
{
    if (list && text)
        for (EntRep* entity : *list)
            if (std::strcmp(entity->name, text) == 0)
                return entity;
    return nullptr;
}

EntRep* numbered(const DArray<EntRep>* list, int entityId)
{
    if (list)
        for (EntRep* entity : *list)
            if (entity->id == entityId)
                return entity;
    return nullptr;
}

} // namespace

EntRep* ScnRep::findEntity(const char* text) const
{
    return named(&entities, text);
}

EntRep* ScnRep::findCatalog(const char* text) const
{
    return named(catalog, text);
}

EntRep* ScnRep::findEntityById(int entityId) const
{
    return numbered(&entities, entityId);
}

EntRep* ScnRep::findCatalogById(int entityId) const
{
    return numbered(catalog, entityId);
}

int ScnRep::findText(const char* search, const char* replacement, int flags, KArray<Root>* result)
{
    if (!(flags & kFindOwnFields))
        return 0;
    int replace = replacement ? 1 : 0;
    return events.findText(search, replacement, replace, 0, result)
           + facts.findText(search, replacement, replace, 0, result)
           + orders.findText(search, replacement, replace, 0, result);
}

void ScnRep::applyInterfaceRecords(const IfcItem& first, RtInterface& ring)
{
    for (const IfcItem* item = &first; item && item->code != 0;)
        item = ring.pop();
}

EntRep* ScnRep::findRuntimeEntity(const char* name)
{
    return findEntity(name);
}

Base* ScnRep::findById(int filter, int objectId)
{
    if (filter == type && objectId == id)
        return this;
    for (EntRep* entity : entities)
        if (BaseObj* found = entity->findById(filter, objectId))
            return found;
    return player.findById(filter, objectId);
}

int ScnRep::usesLogic(const char* definition) const
{
    return uses(&EntRep::logics, definition);
}

int ScnRep::usesKnow(const char* definition) const
{
    return uses(&EntRep::knowledge, definition);
}

int ScnRep::usesModel(const char* definition) const
{
    return uses(&EntRep::models, definition);
}

int ScnRep::uses(GfxObjList EntRep::*kind, const char* definition) const
{
    for (EntRep* entity : entities)
        if (entity->uses(entity->*kind, definition))
            return 1;
    if (catalog)
        for (EntRep* entry : *catalog)
            if (entry->uses(entry->*kind, definition))
                return 1;
    return player.uses(player.*kind, definition);
}

void ScnRep::dropCatalog()
{
    ownCatalog_.reset();
    catalog = nullptr;
}

void ScnRep::copyCatalog(const DArray<EntRep>& shared)
{
    ownCatalog_ = std::make_unique<DArray<EntRep>>();
    for (EntRep* entry : shared)
        ownCatalog_->addElem(static_cast<EntRep*>(entry->clone()), MULTIPLE);
    catalog = ownCatalog_.get();
}

void ScnRep::addEntity(EntRep* entity, int flag)
{
    if (flag) {
        EntRep* other = findEntity(entity->name);
        const char* free = other && other != entity ? uniqueName(entity) : nullptr;
        if (free)
            entity->copyName(free, 0);
    }
    entity->setScenario(this);
    entities.addElem(entity, UNIQ);
    for (int i = 0; i < entities.nbElem(); ++i)
        entities[i]->rec->setIndex(i);
}

const char* ScnRep::uniqueName(const EntRep* entity) const
{
    char* base = nullptr;
    char* number = nullptr;
    strSplitNumber(entity->name, &base, &number);
    if (number) {
        const std::string stem = base;
        int counter = *number ? std::atoi(number) : 1;
        for (int tries = entities.nbElem() + 1; tries > 0; --tries) {
            char* candidate = strGetNew(Root::kNameSize);
            std::snprintf(candidate, Root::kNameSize, "%s%d", stem.c_str(), ++counter);
            if (!findEntity(candidate))
                return candidate;
        }
    }
    char* numbered = strGetNew(Root::kNameSize);
    std::snprintf(numbered, Root::kNameSize, "%s_%d", entity->defaultPrefix(), entity->id);
    return findEntity(numbered) ? nullptr : numbered;
}

int ScnRep::writeTemplate(const char* templateName)
{
    std::string target = templateItemFile(owning(database).templateName, kTemplatePrefix, templateName);
    if (target.empty())
        return 0;
    OwnFile out(target);
    bool written = false;
    if (out.open()) {
        saveNumbers(out.file(), kScenarioType, kFormatVersion);
        save(out.file());
        written = out.commit();
    }
    if (!written)
        guiLogPrintf("%s\n", out.errorText().c_str());
    return written;
}

int ScnRep::readTemplate(const char* templateName)
{
    std::string source = templateItemFile(owning(database).templateName, kTemplatePrefix, templateName);
    FILE* in = source.empty() ? nullptr : std::fopen(source.c_str(), "r");
    if (!in)
        return 0;
    int fileType = 0;
    int fileVersion = 0;
    int read = loadNumbers(in, fileType, fileVersion) == 2 && fileType == kScenarioType
               && fileVersion <= kFormatVersion && load(in, fileVersion);
    std::fclose(in);
    if (!read)
        guiLogPrintf("Cannot load the scenario template <%s>\n", source.c_str());
    return read;
}

void ScnRep::buildRuntimePlayers()
{
    static const unsigned char noData[kEventDataSize] = {};
    runtimeBuilt = 1;
    guiEvents().push("_GuiReady", "", noData, 0, 0);
}
