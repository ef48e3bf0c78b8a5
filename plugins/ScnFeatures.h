#pragma once

// The feature side of one scenario: one manager per loaded feature plug-in, the selected
// features and the context the managers need. The managers are not owned: each goes back to
// its plug-in's dataClean.

#include <cstdint>
#include <vector>

#include "core/Array.h"
#include "plugins/AddOnList.h"
#include "plugins/sdk/FeatureMgr.h"

class AddOnDefs;
class BaseFeatures;
class Database;
class Draw;
class Root;
class ScnRep;
struct EvtItem;

// The workstation's reading of a "Special_Zones" feature: its parts.
struct SpecialZone {
    std::vector<FeatureZonePart> parts;
};
using ZonePart = FeatureZonePart;

class ScnFeatures {
public:
    ScnFeatures() = default;
    ~ScnFeatures();
    ScnFeatures(const ScnFeatures&) = delete;
    ScnFeatures& operator=(const ScnFeatures&) = delete;

    // A manager from dataFactory for each definition without one of its name.
    void addManagers();
    // Appends the manager once.
    void addManager(FeatureMgr* manager);
    void setContext(Database* base, ScnRep* scenario, void* ring);
    void relink();
    // The target gets new managers of the definitions, filled by the source's copyTo.
    void copy(ScnFeatures& target) const;
    // Every manager's clearFeatures, then each to its definition's dataClean; no managers left.
    void clear();

    void select(Feature* feature);
    void unselect(Feature* feature);
    void selectOnly(Feature* feature);
    void unselectAll();
    // The feature leaves the selection and its manager, which destroys it.
    void deleteFeature(Feature* feature);
    // 1 when a manager's edit answered.
    int editFeature(Root* object);
    // The first non-zero answer of the managers' dispatchInput, else 0.
    int dispatchKey(void* input);
    int mouseMove(std::intptr_t a, std::intptr_t b);
    int mouseUp(std::intptr_t a, std::intptr_t b);
    // The first selected feature, or null.
    Feature* selectedFeature() const;

    void draw(Draw* drawing);
    void reproject();
    void startAll();
    void stopAll();
    void runtimeUpdate(const EvtItem* record);

    FeatureMgr* findManagerByName(const char* managerName) const;
    FeatureMgr* findManager(int managerId) const;
    Root* findFeature(int code, int objectId) const;
    Root* findFeature3(std::intptr_t a, std::intptr_t b, std::intptr_t c) const;
    // The features of the manager of that id: a list valid until the next call, empty when
    // there is no such manager.
    KArray<Feature>* empty(int managerId) const;
    int countFeatures() const;
    int countActiveManagers() const;
    void collectUsers(KArray<Root>* list, int code, int objectId);
    void countModelUses();
    void countUse();
    int find(const char* text, const char* replacement, int replace, int byName, KArray<Root>* found);
    void clearFeatures();
    // Whether a manager holds the feature.
    bool holds(const void* feature) const;
    // The zone of a "Special_Zones" manager of that name (valid until the next call), or null.
    const SpecialZone* findSpecialZone(const char* zoneName) const;

    // Each manager in the order of the feature lists: the number of managers that failed, each
    // with a warning. The lists are read for the call, or given (read once for many scenarios).
    int save(const char* scenario, const char* folder, const char* databaseName);
    int save(const char* scenario, const char* folder, const char* databaseName, const std::vector<FeatureCfg>& lists);
    int load(const char* scenario, const char* folder, const char* databaseName);
    int load(const char* scenario, const char* folder, const char* databaseName, const std::vector<FeatureCfg>& lists);
    // Appends the managers' count and their runtime parts to "<folder>/<name>.rt", each after
    // the manager's name line and a line of the part's size in bytes.
    void saveRuntime(const char* folder, const char* name);

    Database* database = nullptr;
    void* events = nullptr;
    KArray<Feature> selection{"ScnFeatures::selection"};
    std::vector<FeatureMgr*> managers;  // not owned: the plug-ins' dataClean deletes them
    BaseFeatures* definitions = nullptr;

private:
    // The manager of the definition for the context, its draw entry copied; null when none.
    static FeatureMgr* makeManager(const AddOnDefs& all, int index, Database* base, void* ring);
    // Hands a failed manager's warning out: 1.
    static int failed(const char* what, const FeatureMgr* manager, const char* folder, const char* databaseName);

    mutable SpecialZone zoneReading_;
};
