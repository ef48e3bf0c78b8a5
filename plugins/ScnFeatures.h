#pragma once

// Not built yet: the feature managers and features of a scenario, kept in the files the
// feature plug-ins write. It holds none; the plug-ins subsystem replaces it.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Array.h"
#include "core/WCoord.h"
#include "plugins/Feature.h"

class Draw;
class Root;

// A feature of the map as a plan point follows it: its kind, its id and its position.
struct MapFeature {
    int32_t kind = 0;
    int32_t id = -1;
    WCoord position;
};

// A part of a special zone: a circle (kind 0) of radius size, or a rectangle (kind 1) size wide
// and height high turned by rotation (radians) about its centre; in map coordinates.
struct ZonePart {
    static constexpr int kCircle = 0;
    static constexpr int kRectangle = 1;
    int32_t kind = kCircle;
    double x = 0.0;
    double y = 0.0;
    float rotation = 0.0f;
    float size = 0.0f;
    float height = 0.0f;
};

// A feature of kind 4: a named area made of parts.
class SpecialZone final : public Feature {
public:
    static constexpr int kKind = 4;
    SpecialZone() : Feature(kKind) {}
    std::vector<ZonePart> parts;
};

// A feature manager of the scenario and the features it holds, in its order, with its kind code
// and its input operation, which takes the pending input code and answers non-zero when it
// used it (empty until the feature plug-ins load).
struct FeatureManager {
    std::string name;
    std::vector<std::unique_ptr<Feature>> features;
    int32_t kind = 0;
    std::function<int(int& code)> input;
    // The kinds whose features are edited on the map: 1, 2 and 5.
    bool isEditKind() const { return kind == 1 || kind == 2 || kind == 5; }
    // Not built yet: every feature's generated text for the code, in list order; the stand-in
    // features have none.
    void writeText(FILE*, int) const {}
};

class ScnFeatures {
public:
    // The special zone of that name, or null.
    const SpecialZone* findSpecialZone(const char* zoneName) const;
    // Not built yet: the feature plug-ins' release and the property window of a feature (0:
    // none opened); nothing is done.
    void mouseUp(int, int) {}
    int editFeature(Feature*) { return 0; }
    // The feature becomes the only one selected on the map.
    void selectOnly(Feature* feature);
    // The feature leaves its manager and is deleted; nothing for a feature no manager holds.
    void deleteFeature(Feature* feature);
    void deleteAll();
    // The first selected feature, or null.
    Feature* selectedFeature() const;
    // Whether a manager holds the feature.
    bool holds(const Feature* feature) const;
    // The manager that holds the feature, or null.
    const FeatureManager* managerOf(const Feature* feature) const;
    // Hands the input code to each manager's input operation in turn until one answers
    // non-zero; that answer, 0 when none did.
    int dispatchKey(int& code);
    // Not built yet: filled by the feature plug-ins; tests install managers here.
    std::vector<FeatureManager> managers;

    // Adds one to the use counter of each definition whose manager is in use.
    void countUses() {}
    // The feature files: there are none while no feature manager is loaded.
    void saveFiles(const char*, const char*, const char*) {}
    int loadFiles(const char*, const char*, const char*) { return 1; }
    // The run-time form appended to "<dir>/<name>.rt": nothing.
    void saveRT(const char*, const char*) {}
    // Adds the features that use the object of the type and id.
    void usedBy(KArray<Root>*, int, int) {}
    // The features' share of a run: none without feature managers.
    void runStart() {}
    void runStop() {}
    // The features on the map: none to draw or to reproject.
    void draw(Draw*) {}
    void reproject() {}
    // The feature of the kind and id, or of the kind under the screen pixel; none without
    // feature managers.
    MapFeature* find(int, int) const { return nullptr; }
    MapFeature* featureAt(int, int, int) const { return nullptr; }
    // Adds the names of the features of a manager id: none without feature managers.
    void empty(int, std::vector<std::string>&) const {}
    // The number of features in use.
    int inUse() const { return 0; }
    // Not built yet: the manager of the id, which the feature plug-ins set; none without them.
    const FeatureManager* findManager(int) const { return nullptr; }
};
