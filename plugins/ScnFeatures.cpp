#include "plugins/ScnFeatures.h"

#include <algorithm>
#include <cstring>

const SpecialZone* ScnFeatures::findSpecialZone(const char* zoneName) const
{
    for (const FeatureManager& manager : managers)
        for (const auto& feature : manager.features)
            if (feature->kind == SpecialZone::kKind && std::strcmp(feature->name, zoneName) == 0)
                return static_cast<const SpecialZone*>(feature.get());
    return nullptr;
}

void ScnFeatures::selectOnly(Feature* feature)
{
    for (FeatureManager& manager : managers)
        for (const auto& held : manager.features)
            held->selected = held.get() == feature;
}

void ScnFeatures::deleteFeature(Feature* feature)
{
    for (FeatureManager& manager : managers)
        std::erase_if(manager.features, [feature](const auto& held) { return held.get() == feature; });
}

void ScnFeatures::deleteAll()
{
    for (FeatureManager& manager : managers)
        manager.features.clear();
}

bool ScnFeatures::holds(const Feature* feature) const
{
    return managerOf(feature) != nullptr;
}

const FeatureManager* ScnFeatures::managerOf(const Feature* feature) const
{
    for (const FeatureManager& manager : managers)
        for (const auto& held : manager.features)
            if (held.get() == feature)
                return &manager;
    return nullptr;
}

int ScnFeatures::dispatchKey(int& code)
{
    for (FeatureManager& manager : managers)
        if (manager.input)
            if (const int answer = manager.input(code))
                return answer;
    return 0;
}

Feature* ScnFeatures::selectedFeature() const
{
    for (const FeatureManager& manager : managers)
        for (const auto& feature : manager.features)
            if (feature->selected)
                return feature.get();
    return nullptr;
}
