#pragma once

// The base classes of a feature plug-in: its manager derives from FeatureMgr, its features from
// Feature. The workstation drives them only through the virtual operations and fields below, in
// this order; a slot the workstation never calls is reservedN(). The classes and those they
// derive from or hold are defined once, in the program that loads the plug-in.

#include <cstdint>
#include <cstdio>

#include <vector>

#include "core/Array.h"
#include "core/WCoord.h"
#include "database/CodeItem.h"
#include "database/DynStr.h"
#include "database/Root.h"

class Database;
class Draw;
class FeatureMgr;
class ModelRep;
class ScnRep;
class UsrInterface;
struct EvtItem;

// A part of a special zone: a circle (kind 0) of radius size, or a rectangle (kind 1) size wide
// and height high turned by rotation (radians) about its centre; in map coordinates.
struct FeatureZonePart {
    static constexpr int kCircle = 0;
    static constexpr int kRectangle = 1;
    int32_t kind = kCircle;
    double x = 0.0;
    double y = 0.0;
    float rotation = 0.0f;
    float size = 0.0f;
    float height = 0.0f;
};

// What the workstation asks a feature through lookup3 (word a) besides the hit test of a kind
// (a the kind, b and c the screen pixel): kFeatureAskPosition, b a WCoord* the feature fills
// with its position; kFeatureAskZone, b the zone's name, c a std::vector<FeatureZonePart>* the
// zone of that name fills with its parts. A feature that answers returns itself.
enum : std::intptr_t { kFeatureAskPosition = -1, kFeatureAskZone = -2 };

class Feature : public Root {
public:
    static constexpr int kType = 48;

    Feature();
    ~Feature() override;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    using Root::copyTo;
    using Root::load;

    // Empties the main code, releases the drawing handle through the drawing context (when both
    // exist) and the parameter set.
    void clear() override;
    // The feature record.
    void save(FILE* file) override;
    virtual void draw(Draw* drawing) = 0;
    virtual const char* generateText(int code) = 0;
    virtual void reserved11() = 0;
    virtual Feature* clone(int a, int b) = 0;
    virtual int canClone() = 0;
    // This feature when the id matches, else the linked model when its id matches.
    virtual Root* matchId(int objectId);
    virtual Root* matchName(const char* objectName);
    // This feature when kind and id match, else the linked model when its type and id match.
    virtual Root* matchKindId(int code, int objectId);
    virtual Root* lookup3(std::intptr_t a, std::intptr_t b, std::intptr_t c) = 0;
    virtual int dispatchInput(void* input) = 0;
    virtual void reserved19() {}
    virtual void reserved20() {}
    virtual void reserved21() {}
    virtual int mouseMove(std::intptr_t a, std::intptr_t b) = 0;
    virtual int mouseUp(std::intptr_t a, std::intptr_t b) = 0;
    virtual int edit(Root* object) = 0;
    virtual void setSelected(int flag) { selected = static_cast<int16_t>(flag); }
    // The feature record of a record version; 0 when it is broken (logged).
    virtual int load(FILE* file, int recordVersion, int databaseVersion);
    // Names the parameter set after the model (or the feature), drops repeated groups and
    // brings it in step with the model.
    virtual void refreshInterface();
    virtual void start() {}
    virtual void stop() {}
    virtual void setId(int value) { id = value; }
    virtual void unselect() { setSelected(0); }
    virtual void reproject() {}
    virtual void setAttrA(int value) { attrA = value; }
    virtual void setAttrB(int value) { attrB = value; }
    // The links to the object dropped: the model 1, the second link 1 more.
    virtual int forget(Root* object);
    virtual void setManager(FeatureMgr* owner) { manager = owner; }
    // Every field, the text deeply; the copy has id -1, no drawing handle nor second link,
    // attrF 0, and its own clone of the parameter set.
    virtual void copyTo(Feature* other);
    // The parameter set's error text, or null.
    virtual const char* errorText();
    virtual int reserved39() { return 0; }
    virtual int reserved40(int value) { return value; }
    virtual const char* defaultPrefix() { return "Fea"; }
    virtual void forgetModel(Root* object);
    virtual int reserved43() { return 0; }
    virtual int reserved44() { return 0; }
    virtual void reserved45() = 0;
    virtual void runtimeUpdate(const EvtItem*) {}
    // byName 0: the text's occurrences in the main code (replaced when asked); byName set: 1
    // when the name starts with the text. A hit adds the feature to found once.
    virtual int find(const char* text, const char* replacement, int replace, int byName, KArray<Feature>* found);

    // Links the model: a clone of its parameter template, or the set rebuilt against it.
    void linkModel(ModelRep* linked);
    // Drops the parameter set: deleted (its editor closed) when no other holder is left.
    void releaseInterface();

    int word1 = 0;
    int word2 = 0;
    int attrC = 0;
    Root* secondLink = nullptr;
    FeatureMgr* manager = nullptr;
    void* drawingHandle = nullptr;
    int word3 = 0;
    DynStr text;
    CodeItem mainCode;
    int word4 = 0;
    int word5 = 0;
    Draw* drawingContext = nullptr;
    int word6 = 0;
    int kindCode = 0;
    int word7 = 0;
    int attrA = 0;
    int attrB = 0;
    int16_t selected = 0;
    int16_t attrF = 0;
    int word8 = 0;
    ModelRep* model = nullptr;
    UsrInterface* parameters = nullptr;
    int word9 = 0;
    // The Lock command's flag, kept in memory only.
    bool locked = false;

private:
    // The model token and, after a model's name, its parameter set.
    int loadModel(FILE* file, int databaseVersion);
};

// A feature plug-in's manager: made by its dataFactory, deleted only by its dataClean (the
// destructor is protected and not virtual, so the workstation cannot delete one).
class FeatureMgr {
public:
    FeatureMgr(const FeatureMgr&) = delete;
    FeatureMgr& operator=(const FeatureMgr&) = delete;

    virtual void reserved0() {}
    // The first feature's matchKindId / lookup3.
    virtual Root* findFeature(int code, int objectId);
    virtual Root* findFeature3(std::intptr_t a, std::intptr_t b, std::intptr_t c);
    virtual void reserved3() {}
    // Null when the plug-in accepts the name, else its error text.
    virtual const char* newFeature(const char* featureName, int flag) = 0;
    virtual void copyTo(FeatureMgr* other) = 0;
    virtual void reserved6() {}
    virtual void reserved7() {}
    // Non-zero on success.
    virtual int save(const char* scenario, const char* folder, const char* database) = 0;
    virtual int load(const char* scenario, const char* folder, const char* database) = 0;
    virtual void saveRuntime(const char* folder, const char* file) = 0;
    virtual void reserved11() {}
    virtual void start();
    virtual void stop();
    virtual void applyToSelected(int value);
    virtual void reserved15() {}
    virtual void clearFeatures() {}
    // From the last feature to the first, the first non-zero answer; 0 when none.
    virtual int dispatchInput(void* input);
    // 1 when a feature took it.
    virtual int mouseMove(std::intptr_t a, std::intptr_t b);
    virtual int mouseUp(std::intptr_t a, std::intptr_t b);
    virtual int edit(Root* object);
    // Appends the feature once, owned, and numbers it with the new count.
    virtual void addFeature(Feature* feature);
    virtual void removeFeature(Feature* feature);
    // Deletes every feature of the name and numbers the rest 1..n.
    virtual void removeFeatureByName(const char* featureName);
    // The source's clone under a unique name (blanks made '_'), added; null when it cannot clone.
    virtual Feature* cloneFeature(Feature* source, int a, int b);
    virtual int importFile(const char*) { return 0; }
    virtual const char* importFilter() { return nullptr; }
    virtual int exportFile(const char*) { return 0; }
    virtual const char* exportFilter() { return nullptr; }
    // A record of code 1003 reaches each feature of its kind (argument) and name (text).
    virtual void runtimeUpdate(const EvtItem* record);
    // The name of the manager class in the plug-in's header for the generated simulation.
    virtual const char* className() = 0;

    // The features whose find reports a hit; the list is valid until the next call.
    KArray<Feature>* finder(const char* search, const char* replacement, int replace, int byName);
    void setContext(Database* base, ScnRep* owner, void* ring);
    // Each feature by the draw entry, or by its own draw without one.
    void draw(Draw* drawing);
    void reproject();
    // Each feature's manager and parameter set brought up to date, then renumbered.
    void updateAll();
    void renumber();
    void unselectAll();
    // The feature, or a feature's linked model, of exactly that name.
    Root* findFeatureNamed(const char* featureName) const;
    // Exchanges the feature with the one before (after) it: 1, or 0 at the list's end.
    int moveUp(Feature* feature);
    int moveDown(Feature* feature);
    // The name, or name part plus the first free number after its own (a pool text).
    const char* uniqueName(const char* featureName) const;
    // Appends the features that refer to the object of the type and id (repeats kept).
    void collectUsers(KArray<Root>* list, int code, int objectId);
    // One use more on each linked model.
    void countModelUses();
    // Each feature's generateText of the code, in list order.
    void writeText(FILE* file, int code);
    // Kinds 1, 2 and 5 are edited on the map.
    bool isEditKind() const { return kindCode == 1 || kindCode == 2 || kindCode == 5; }

    int kindCode = 0;
    int running = 0;
    char name[80] = "";
    Database* database = nullptr;
    ScnRep* scenario = nullptr;
    void* events = nullptr;
    DArray<Feature> features{"FeatureMgr::features"};
    int (*drawEntry)(void* item, Draw* drawing, int mode) = nullptr;
    int id = 0;

protected:
    FeatureMgr() = default;
    ~FeatureMgr();
};
