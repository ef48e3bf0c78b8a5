#pragma once

// Not built yet: the feature managers and features of a scenario, kept in the files the
// feature plug-ins write. It holds none; the plug-ins subsystem replaces it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Array.h"
#include "core/WCoord.h"

class Draw;
class Root;

// A feature of the map as a plan point follows it: its kind, its id and its position.
struct MapFeature {
    int32_t kind = 0;
    int32_t id = -1;
    WCoord position;
};

class ScnFeatures {
public:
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
};
