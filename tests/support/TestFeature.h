#pragma once

// A feature and a manager of the tests: the slots a plug-in implements do nothing, but that a
// feature answers lookup3 with itself when the words are its kind, id and attrA (and gives its
// position when asked), dispatchInput with onInput or its answer, and mouseUp with 1 while it
// is selected.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "plugins/sdk/FeatureMgr.h"

class TestFeature : public Feature {
public:
    explicit TestFeature(int kind = 0, const char* featureName = nullptr)
    {
        kindCode = kind;
        if (featureName)
            copyName(featureName, 0);
    }
    void draw(Draw*) override {}
    const char* generateText(int) override { return nullptr; }
    void reserved11() override {}
    Feature* clone(int, int) override
    {
        auto* copy = new TestFeature;
        copyTo(copy);
        return copy;
    }
    int canClone() override { return 1; }
    Root* lookup3(std::intptr_t a, std::intptr_t b, std::intptr_t c) override
    {
        if (a == kFeatureAskPosition) {
            *reinterpret_cast<WCoord*>(b) = position;
            return this;
        }
        return a == kindCode && b == id && c == attrA ? this : nullptr;
    }
    int dispatchInput(void* input) override { return onInput ? onInput(input) : inputAnswer; }
    int mouseMove(std::intptr_t, std::intptr_t) override { return 0; }
    int mouseUp(std::intptr_t, std::intptr_t) override { return selected ? 1 : 0; }
    int edit(Root* object) override { return object == this; }
    void reserved45() override {}

    int inputAnswer = 0;
    std::function<int(void*)> onInput;
    WCoord position;
};

class TestFeatureMgr : public FeatureMgr {
public:
    explicit TestFeatureMgr(const char* managerName = "Tests", int kind = 0, int managerId = 0)
    {
        std::strncpy(name, managerName, sizeof name - 1);
        kindCode = kind;
        id = managerId;
    }
    ~TestFeatureMgr() = default;
    // The refusal when one is set, else a new feature of the name.
    const char* newFeature(const char* featureName, int) override
    {
        if (refusal)
            return refusal;
        add(featureName, kindCode);
        return nullptr;
    }
    void copyTo(FeatureMgr*) override {}
    int save(const char*, const char*, const char*) override { return 1; }
    int load(const char*, const char*, const char*) override { return 1; }
    void saveRuntime(const char*, const char*) override {}
    void clearFeatures() override { features.clean(MDELETE); }
    const char* importFilter() override { return importPattern; }
    const char* exportFilter() override { return exportPattern; }
    const char* className() override { return "TestFeatureMgr"; }
    // The path is kept; two features imported, every feature exported.
    int importFile(const char* path) override
    {
        filePath = path;
        return 2;
    }
    int exportFile(const char* path) override
    {
        filePath = path;
        return features.nbElem();
    }

    // A new feature of the kind and name, added.
    TestFeature* add(const char* featureName, int kind = 0)
    {
        auto* feature = new TestFeature(kind, featureName);
        addFeature(feature);
        return feature;
    }

    const char* refusal = nullptr;
    const char* importPattern = nullptr;
    const char* exportPattern = nullptr;
    std::string filePath;
};

// A zone of a "Special_Zones" manager: asked for its name, it gives its parts.
class TestZone final : public TestFeature {
public:
    static constexpr int kKind = 4;

    TestZone(const char* zoneName, std::vector<FeatureZonePart> zoneParts)
        : TestFeature(kKind, zoneName), parts(std::move(zoneParts))
    {
    }
    Root* lookup3(std::intptr_t a, std::intptr_t b, std::intptr_t c) override
    {
        if (a != kFeatureAskZone)
            return TestFeature::lookup3(a, b, c);
        if (std::strcmp(reinterpret_cast<const char*>(b), name) != 0)
            return nullptr;
        auto* found = reinterpret_cast<std::vector<FeatureZonePart>*>(c);
        found->insert(found->end(), parts.begin(), parts.end());
        return this;
    }

    std::vector<FeatureZonePart> parts;
};
