/*
 * Keeps a scenario's feature managers and passes drawing, input, lookups and file work on to them.
 * The managers come from the data factories of the add-on definitions, so definitions must be set
 * before they are added. Input and single lookups stop at the first manager that answers, while
 * drawing, start and stop reach them all. The selection refers to features the managers hold, so
 * it is emptied before those are cleared.
 */
#include "plugins/ScnFeatures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "plugins/AddOnList.h"
#include "plugins/BaseSprites.h"

ScnFeatures::~ScnFeatures()
{
    clear();
}

// Null when the definition has no data factory or the factory makes nothing; addManager ignores
// null, so callers pass the result straight on.
FeatureMgr* ScnFeatures::makeManager(const AddOnDefs& all, int index, Database* base, void* ring)
{
    const AddOnDef& def = *all.definitions[static_cast<size_t>(index)];
    if (!def.dataFactory)
        return nullptr;
    auto* manager = static_cast<FeatureMgr*>(def.dataFactory(def.name, base, ring));
    if (manager)
        manager->drawEntry = def.draw;
    return manager;
}

void ScnFeatures::addManager(FeatureMgr* manager)
{
    if (manager && std::find(managers.begin(), managers.end(), manager) == managers.end())
        managers.push_back(manager);
}

void ScnFeatures::addManagers()
{
    if (!definitions)
        return;
    // Names already present are passed over, so a second call adds only the managers still
    // wanting.
    for (int i = 0; i < static_cast<int>(definitions->definitions.size()); ++i)
        if (!findManagerByName(definitions->definitions[static_cast<size_t>(i)]->name))
            addManager(makeManager(*definitions, i, database, events));
}

void ScnFeatures::setContext(Database* base, ScnRep* scenario, void* ring)
{
    database = base;
    events = ring;
    for (FeatureMgr* manager : managers)
        manager->setContext(base, scenario, ring);
    // updateAll runs in a second pass, once all managers have the new context.
    relink();
}

void ScnFeatures::relink()
{
    for (FeatureMgr* manager : managers)
        manager->updateAll();
}

void ScnFeatures::copy(ScnFeatures& target) const
{
    // clear looks up dataClean in the target's old definitions, so it must run before they are
    // replaced below.
    target.clear();
    target.database = database;
    target.events = events;
    target.definitions = definitions;
    if (definitions)
        for (int i = 0; i < static_cast<int>(definitions->definitions.size()); ++i)
            target.addManager(makeManager(*definitions, i, database, events));
    // Managers are paired by position, which is right only while both lists follow the order of
    // the definitions; the shorter list ends the copying.
    for (size_t i = 0; i < managers.size() && i < target.managers.size(); ++i)
        managers[i]->copyTo(target.managers[i]);
}

void ScnFeatures::clear()
{
    selection.clean(MKEEP);
    for (FeatureMgr* manager : managers)
        manager->clearFeatures();
    // Each manager is handed to the dataClean of the definition with its name, after the features
    // of all managers have been cleared.
    for (FeatureMgr* manager : managers) {
        const AddOnDef* def = definitions ? findFeatureDef(*definitions, manager->name) : nullptr;
        if (def && def->dataClean)
            def->dataClean(manager);
    }
    managers.clear();
}

void ScnFeatures::select(Feature* feature)
{
    if (!feature)
        return;
    feature->selected = 1;
    selection.addElem(feature, UNIQ);
}

void ScnFeatures::unselect(Feature* feature)
{
    if (!feature)
        return;
    feature->selected = 0;
    selection.delItem(feature, MKEEP, 0);
}

void ScnFeatures::selectOnly(Feature* feature)
{
    selection.clean(MKEEP);
    select(feature);
}

void ScnFeatures::unselectAll()
{
    selection.clean(MKEEP);
    for (FeatureMgr* manager : managers)
        manager->unselectAll();
}

// The selection is walked from its end because unselect shortens it: going up, removing index 1
// would move the entry at 2 to 1 and skip it.
void ScnFeatures::deleteFeature(Feature* feature)
{
    if (!feature)
        return;
    // The manager deletes every feature of the name: none of them stays selected.
    for (int i = selection.nbElem() - 1; i >= 0; --i)
        if (selection[i]->manager == feature->manager && std::strcmp(selection[i]->name, feature->name) == 0)
            unselect(selection[i]);
    // Also resets the flag of a feature that was not in the list. It must come before
    // removeFeature, after which the feature is gone.
    unselect(feature);
    if (feature->manager)
        feature->manager->removeFeature(feature);
}

int ScnFeatures::editFeature(Root* object)
{
    for (FeatureMgr* manager : managers)
        if (manager->edit(object))
            return 1;
    return 0;
}

int ScnFeatures::dispatchKey(void* input)
{
    // The manager's own nonzero answer goes back, not a plain 1 as for the mouse.
    for (FeatureMgr* manager : managers)
        if (const int answer = manager->dispatchInput(input))
            return answer;
    return 0;
}

int ScnFeatures::mouseMove(std::intptr_t a, std::intptr_t b)
{
    for (FeatureMgr* manager : managers)
        if (manager->mouseMove(a, b))
            return 1;
    return 0;
}

int ScnFeatures::mouseUp(std::intptr_t a, std::intptr_t b)
{
    for (FeatureMgr* manager : managers)
        if (manager->mouseUp(a, b))
            return 1;
    return 0;
}

Feature* ScnFeatures::selectedFeature() const
{
    return selection.nbElem() > 0 ? selection[0] : nullptr;
}

void ScnFeatures::draw(Draw* drawing)
{
    for (FeatureMgr* manager : managers)
        manager->draw(drawing);
}

void ScnFeatures::reproject()
{
    for (FeatureMgr* manager : managers)
        manager->reproject();
}

void ScnFeatures::startAll()
{
    for (FeatureMgr* manager : managers)
        manager->start();
}

void ScnFeatures::stopAll()
{
    for (FeatureMgr* manager : managers)
        manager->stop();
}

void ScnFeatures::runtimeUpdate(const EvtItem* record)
{
    for (FeatureMgr* manager : managers)
        manager->runtimeUpdate(record);
}

FeatureMgr* ScnFeatures::findManagerByName(const char* managerName) const
{
    for (FeatureMgr* manager : managers)
        if (managerName && std::strcmp(manager->name, managerName) == 0)
            return manager;
    return nullptr;
}

FeatureMgr* ScnFeatures::findManager(int managerId) const
{
    for (FeatureMgr* manager : managers)
        if (manager->id == managerId)
            return manager;
    return nullptr;
}

Root* ScnFeatures::findFeature(int code, int objectId) const
{
    for (FeatureMgr* manager : managers)
        if (Root* found = manager->findFeature(code, objectId))
            return found;
    return nullptr;
}

Root* ScnFeatures::findFeature3(std::intptr_t a, std::intptr_t b, std::intptr_t c) const
{
    for (FeatureMgr* manager : managers)
        if (Root* found = manager->findFeature3(a, b, c))
            return found;
    return nullptr;
}

KArray<Feature>* ScnFeatures::empty(int managerId) const
{
    // One list serves all calls and all objects, so a result holds only until the next call. An
    // unknown id gives an empty list, never null.
    static KArray<Feature> list("ScnFeatures::empty");
    list.clean(MKEEP);
    if (FeatureMgr* manager = findManager(managerId))
        for (Feature* feature : manager->features)
            list.addElem(feature, MULTIPLE);
    return &list;
}

int ScnFeatures::countFeatures() const
{
    int count = 0;
    for (FeatureMgr* manager : managers)
        count += manager->features.nbElem();
    return count;
}

// saveRuntime writes this count when empty managers are left out, so the test here must match the
// one there.
int ScnFeatures::countActiveManagers() const
{
    int count = 0;
    for (FeatureMgr* manager : managers)
        count += manager->features.nbElem() > 0 ? 1 : 0;
    return count;
}

void ScnFeatures::collectUsers(KArray<Root>* list, int code, int objectId)
{
    for (FeatureMgr* manager : managers)
        manager->collectUsers(list, code, objectId);
}

void ScnFeatures::countModelUses()
{
    for (FeatureMgr* manager : managers)
        manager->countModelUses();
}

void ScnFeatures::countUse()
{
    if (!definitions)
        return;
    for (FeatureMgr* manager : managers)
        if (manager->features.nbElem() > 0)
            countFeatureDefUse(*definitions, manager->name);
}

int ScnFeatures::find(const char* text, const char* replacement, int replace, int byName, KArray<Root>* found)
{
    int total = 0;
    // total adds up the managers' hits, while found takes a feature once, so total can exceed what
    // found gained. With a null found the hits are just counted.
    for (FeatureMgr* manager : managers) {
        KArray<Feature>* hits = manager->finder(text, replacement, replace, byName);
        for (Feature* hit : *hits)
            if (found)
                found->addElem(hit, UNIQ);
        total += hits->nbElem();
    }
    return total;
}

void ScnFeatures::clearFeatures()
{
    // Unlike clear, the managers themselves stay, ready for load.
    selection.clean(MKEEP);
    for (FeatureMgr* manager : managers)
        manager->clearFeatures();
}

bool ScnFeatures::holds(const void* feature) const
{
    for (FeatureMgr* manager : managers)
        if (manager->features.hasElem(static_cast<const Feature*>(feature)))
            return true;
    return false;
}

const SpecialZone* ScnFeatures::findSpecialZone(const char* zoneName) const
{
    FeatureMgr* zones = findManagerByName("Special_Zones");
    // The answer is one member reused by each call, so it holds until the next one, even one that
    // finds nothing.
    zoneReading_.parts.clear();
    if (!zones || !zoneName)
        return nullptr;
    // findFeature3 takes integers, so the name and the vector to fill travel as addresses.
    const auto name = reinterpret_cast<std::intptr_t>(zoneName);
    const auto parts = reinterpret_cast<std::intptr_t>(&zoneReading_.parts);
    return zones->findFeature3(kFeatureAskZone, name, parts) ? &zoneReading_ : nullptr;
}

int ScnFeatures::failed(const char* what, const FeatureMgr* manager, const char* folder, const char* databaseName)
{
    const std::string text = std::string("Cannot ") + what + " Feature<" + manager->name + "> in:\n" + folder + "/" +
                             databaseName;
    TWarningDlg::ShowWarning("Warning", text.c_str(), 0);
    return 1;
}

int ScnFeatures::save(const char* scenario, const char* folder, const char* databaseName)
{
    return save(scenario, folder, databaseName, std::vector<FeatureCfg>(getFeatureConfig()));
}

int ScnFeatures::save(const char* scenario, const char* folder, const char* databaseName,
                      const std::vector<FeatureCfg>& lists)
{
    int failures = 0;
    // The configuration sets the order. Disabled entries and names without a manager are skipped
    // and not counted, and a failure does not stop the rest.
    for (const FeatureCfg& entry : lists)
        if (FeatureMgr* manager = entry.enabled ? findManagerByName(entry.Name) : nullptr)
            if (!manager->save(scenario, folder, databaseName))
                failures += failed("save", manager, folder, databaseName);
    return failures;
}

int ScnFeatures::load(const char* scenario, const char* folder, const char* databaseName)
{
    return load(scenario, folder, databaseName, std::vector<FeatureCfg>(getFeatureConfig()));
}

int ScnFeatures::load(const char* scenario, const char* folder, const char* databaseName,
                      const std::vector<FeatureCfg>& lists)
{
    // All managers are emptied, so one that is disabled in the lists ends up without features.
    clearFeatures();
    int failures = 0;
    for (const FeatureCfg& entry : lists)
        if (FeatureMgr* manager = entry.enabled ? findManagerByName(entry.Name) : nullptr)
            if (!manager->load(scenario, folder, databaseName))
                failures += failed("load", manager, folder, databaseName);
    return failures;
}

namespace {

constexpr int kPartSizeWidth = 10;

// The manager's runtime part at the end of the file at path, after its name line and a line of
// its size in bytes: the simulation finds the part by its name, and reads it, or passes it by,
// by its size.
void appendRuntimePart(const std::string& path, FeatureMgr& manager, const char* folder, const char* name)
{
    FILE* file = std::fopen(path.c_str(), "ab+");
    if (!file)
        return;
    saveLine(file, manager.name);
    // Taken after a write, since the starting position of a file opened for appending depends on
    // the C library.
    const long sizeAt = std::ftell(file);
    std::fprintf(file, "%*d\n", kPartSizeWidth, 0);
    const long partAt = std::ftell(file);
    // Closing flushes the name and size lines before saveRuntime, which gets only folder and name,
    // adds the part.
    std::fclose(file);
    manager.saveRuntime(folder, name);
    // Append mode would put the size at the end whatever the seek, so the file is reopened for
    // update.
    file = std::fopen(path.c_str(), "rb+");
    if (!file)
        return;
    std::fseek(file, 0, SEEK_END);
    // With the size field at byte 100, the part starts at 111, after ten characters and a newline.
    // A file end at 1345 gives 1234, written right-aligned over bytes 100 to 109, so the newline
    // stays.
    const long size = std::ftell(file) - partAt;
    std::fseek(file, sizeAt, SEEK_SET);
    std::fprintf(file, "%*ld", kPartSizeWidth, size);
    std::fclose(file);
}

} // namespace

void ScnFeatures::saveRuntime(const char* folder, const char* name)
{
    const std::string path = std::string(folder ? folder : "") + "/" + (name ? name : "") + ".rt";
    FILE* file = std::fopen(path.c_str(), "ab+");
    if (!file)
        return;
    const bool restricted = database && database->options.feaOptimize;
    // The count has to match the parts that follow: of five managers, two with features, it is 2
    // when restricted and 5 otherwise.
    saveNumbers(file, restricted ? countActiveManagers() : static_cast<int>(managers.size()));
    // Closed so that the count is in the file before appendRuntimePart opens it again.
    std::fclose(file);
    for (FeatureMgr* manager : managers)
        if (!restricted || manager->features.nbElem() > 0)
            appendRuntimePart(path, *manager, folder, name);
}
