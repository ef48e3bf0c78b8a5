#include "plugins/sdk/FeatureMgr.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/Database.h"
#include "database/ObjectRecord.h"
#include "database/UsrInterface.h"
#include "launch/RtEnds.h"
#include "map/Draw.h"
#include "model/entities/ModelRep.h"
#include "plugins/AddOnItems.h"

namespace {

// Record versions of the feature record.
constexpr int kFeatureRecordRoot = 269;   // the Root record; before, name and a four-value line
constexpr int kFeatureRecordAttrC = 191;  // attrC on the second line
constexpr int kFeatureRecordAttrB = 280;  // attrB after it
constexpr int kFeatureRecordModel = 270;  // the model token and its parameter set

constexpr const char* kNoModel = "null";

std::string blanksMade(const char* text)
{
    std::string made = text ? text : "";
    for (char& c : made)
        if (c == ' ')
            c = '_';
    return made;
}

ModelRep* catalogModel(const FeatureMgr* manager, const char* modelName)
{
    if (!manager || !manager->database)
        return nullptr;
    return static_cast<ModelRep*>(manager->database->models.find(modelName, nullptr));
}

} // namespace

Feature::Feature() : Root(kType, FixedName{""}) {}

Feature::~Feature()
{
    Feature::clear();
}

void Feature::clear()
{
    mainCode.clear();
    if (drawingHandle && drawingContext)
        drawingContext->releaseTexture(static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(drawingHandle)));
    drawingHandle = nullptr;
    releaseInterface();
    word9 = 0;
}

void Feature::save(FILE* file)
{
    Root::save(file);
    saveNumbers(file, kindCode, attrF, attrA);
    saveNumbers(file, attrC, attrB);
    mainCode.save(file);
    if (!model) {
        saveString(file, kNoModel);
        return;
    }
    saveString(file, model->name);
    if (parameters) {
        parameters->build(model);
        parameters->save(file);
    } else {
        // The reader expects a set after the model's name.
        UsrInterface(this, model->name).save(file);
    }
}

int Feature::load(FILE* file, int recordVersion, int databaseVersion)
{
    if (recordVersion < kFeatureRecordRoot) {
        if (!loadName(file, name))
            return recordBroken(name, "a name");
        if (loadNumbers(file, id, kindCode, attrF, attrA) != 4)
            return recordBroken(name, "the id, kind and attributes after the name");
    } else {
        if (!Root::load(file, databaseVersion))
            return 0;
        if (loadNumbers(file, kindCode, attrF, attrA) != 3)
            return recordBroken(name, "the kind and attributes");
    }
    if (recordVersion >= kFeatureRecordAttrB) {
        if (loadNumbers(file, attrC, attrB) != 2)
            return recordBroken(name, "the second attribute line");
    } else if (recordVersion >= kFeatureRecordAttrC && loadNumbers(file, attrC) != 1) {
        return recordBroken(name, "the second attribute line");
    }
    if (!mainCode.load(file, databaseVersion))
        return recordBroken(name, "the main code");
    if (recordVersion < kFeatureRecordModel)
        return 1;
    return loadModel(file, databaseVersion);
}

int Feature::loadModel(FILE* file, int databaseVersion)
{
    char modelName[kNameSize];
    cutName(modelName, loadString(file));
    if (strcasecmp(modelName, kNoModel) == 0)
        return 1;
    ModelRep* linked = catalogModel(manager, modelName);
    if (!linked) {
        guiLogPrintf("Feature %s: the model %s is gone; its parameters are dropped\n", name, modelName);
        UsrInterface scratch(nullptr, modelName);
        return scratch.load(file, databaseVersion) ? 1 : recordBroken(name, "the parameters of a model that is gone");
    }
    linkModel(linked);
    if (!parameters)
        parameters = new UsrInterface(this, linked->name);
    if (!parameters->load(file, databaseVersion))
        return recordBroken(name, "the model's parameters");
    parameters->build(linked);
    return 1;
}

Root* Feature::matchId(int objectId)
{
    if (id == objectId)
        return this;
    return model && model->id == objectId ? model : nullptr;
}

Root* Feature::matchName(const char* objectName)
{
    if (!objectName)
        return nullptr;
    if (std::strcmp(name, objectName) == 0)
        return this;
    return model && std::strcmp(model->name, objectName) == 0 ? model : nullptr;
}

Root* Feature::matchKindId(int code, int objectId)
{
    if (kindCode == code && id == objectId)
        return this;
    return model && model->type == code && model->id == objectId ? model : nullptr;
}

void Feature::refreshInterface()
{
    if (!parameters)
        return;
    setField(parameters->name, model ? model->name : name);
    parameters->removeDuplicates();
    if (model)
        parameters->update(model);
}

int Feature::forget(Root* object)
{
    int dropped = 0;
    if (model && model == object) {
        forgetModel(object);
        dropped = 1;
    }
    if (secondLink && secondLink == object) {
        secondLink = nullptr;
        ++dropped;
    }
    return dropped;
}

void Feature::forgetModel(Root* object)
{
    if (model && model == object)
        model = nullptr;
}

void Feature::copyTo(Feature* other)
{
    if (!other || other == this)
        return;
    Root::copyTo(other);
    other->word1 = word1;
    other->word2 = word2;
    other->attrC = attrC;
    other->secondLink = nullptr;
    other->manager = manager;
    other->drawingHandle = nullptr;
    other->word3 = word3;
    copyDynText(text, other->text);
    other->mainCode.clear();
    mainCode.copyTo(&other->mainCode);
    other->word4 = word4;
    other->word5 = word5;
    other->drawingContext = drawingContext;
    other->word6 = 0;
    other->kindCode = kindCode;
    other->word7 = word7;
    other->attrA = attrA;
    other->attrB = attrB;
    other->selected = selected;
    other->attrF = 0;
    other->word8 = word8;
    other->word9 = word9;
    other->releaseInterface();
    other->model = model;
    if (parameters) {
        other->parameters = parameters->clone();
        other->parameters->object = other;
    }
    other->id = -1;
}

const char* Feature::errorText()
{
    return parameters ? parameters->errorText() : nullptr;
}

int Feature::find(const char* search, const char* replacement, int replace, int byName, KArray<Feature>* found)
{
    int count = 0;
    if (byName)
        count = nameStartsWith(name, search);
    else
        count = mainCode.replace(search, replacement, replace);
    if (count && found)
        found->addElem(this, 1);
    return count;
}

void Feature::linkModel(ModelRep* linked)
{
    if (linked && linked == model && parameters)
        return;
    model = linked;
    if (!linked)
        return;
    if (UsrInterface* sample = linked->getInterface()) {
        releaseInterface();
        parameters = sample->clone();
        parameters->object = this;
    } else if (parameters) {
        parameters->build(linked);
    }
}

void Feature::releaseInterface()
{
    if (parameters && --parameters->shareCount < 0) {
        parameters->clear(kAnyType);
        delete parameters;
    }
    parameters = nullptr;
}

FeatureMgr::~FeatureMgr()
{
    FeatureMgr::clearFeatures();
}

Root* FeatureMgr::findFeature(int code, int objectId)
{
    for (Feature* feature : features)
        if (Root* found = feature->matchKindId(code, objectId))
            return found;
    return nullptr;
}

Root* FeatureMgr::findFeature3(std::intptr_t a, std::intptr_t b, std::intptr_t c)
{
    for (Feature* feature : features)
        if (Root* found = feature->lookup3(a, b, c))
            return found;
    return nullptr;
}

void FeatureMgr::start()
{
    running = 1;
    for (Feature* feature : features)
        feature->start();
}

void FeatureMgr::stop()
{
    running = 0;
    for (Feature* feature : features)
        feature->stop();
}

void FeatureMgr::applyToSelected(int value)
{
    for (Feature* feature : features)
        if (feature->selected)
            feature->setAttrA(value);
}

int FeatureMgr::dispatchInput(void* input)
{
    for (int i = features.nbElem() - 1; i >= 0; --i)
        if (const int answer = features[i]->dispatchInput(input))
            return answer;
    return 0;
}

int FeatureMgr::mouseMove(std::intptr_t a, std::intptr_t b)
{
    for (Feature* feature : features)
        if (feature->mouseMove(a, b))
            return 1;
    return 0;
}

int FeatureMgr::mouseUp(std::intptr_t a, std::intptr_t b)
{
    for (Feature* feature : features)
        if (feature->mouseUp(a, b))
            return 1;
    return 0;
}

int FeatureMgr::edit(Root* object)
{
    for (Feature* feature : features)
        if (feature->edit(object))
            return 1;
    return 0;
}

void FeatureMgr::addFeature(Feature* feature)
{
    if (!feature || features.hasElem(feature))
        return;
    features.addElem(feature, 0);
    feature->setManager(this);
    feature->setId(features.nbElem());
}

void FeatureMgr::removeFeature(Feature* feature)
{
    if (feature)
        removeFeatureByName(std::string(feature->name).c_str());
}

void FeatureMgr::removeFeatureByName(const char* featureName)
{
    removeNamedItems(features, featureName);
}

Feature* FeatureMgr::cloneFeature(Feature* source, int a, int b)
{
    if (!source || !source->canClone())
        return nullptr;
    Feature* copy = source->clone(a, b);
    if (!copy)
        return nullptr;
    const std::string unique = blanksMade(uniqueName(copy->name));
    if (!unique.empty() && unique != copy->name)
        cutName(copy->name, unique.c_str());
    addFeature(copy);
    return copy;
}

void FeatureMgr::runtimeUpdate(const EvtItem* record)
{
    if (!record)
        return;
    for (Feature* feature : features)
        if (feature->kindCode == record->argument && std::strcmp(feature->name, record->text) == 0)
            feature->runtimeUpdate(record);
}

KArray<Feature>* FeatureMgr::finder(const char* search, const char* replacement, int replace, int byName)
{
    static KArray<Feature> found("FeatureMgr::finder");
    found.clean(MKEEP);
    for (Feature* feature : features)
        feature->find(search, replacement, replace, byName, &found);
    return &found;
}

void FeatureMgr::setContext(Database* base, ScnRep* owner, void* ring)
{
    database = base;
    scenario = owner;
    events = ring;
    for (Feature* feature : features)
        feature->setManager(this);
}

void FeatureMgr::draw(Draw* drawing)
{
    for (Feature* feature : features)
        if (drawEntry)
            drawEntry(feature, drawing, 0);
        else
            feature->draw(drawing);
}

void FeatureMgr::reproject()
{
    for (Feature* feature : features)
        feature->reproject();
}

void FeatureMgr::updateAll()
{
    for (Feature* feature : features) {
        feature->setManager(this);
        feature->refreshInterface();
    }
    renumber();
}

void FeatureMgr::renumber()
{
    for (int i = 0; i < features.nbElem(); ++i)
        features[i]->setId(i + 1);
}

void FeatureMgr::unselectAll()
{
    for (Feature* feature : features)
        feature->unselect();
}

Root* FeatureMgr::findFeatureNamed(const char* featureName) const
{
    if (!featureName)
        return nullptr;
    for (Feature* feature : features) {
        if (std::strcmp(feature->name, featureName) == 0)
            return feature;
        if (feature->model && std::strcmp(feature->model->name, featureName) == 0)
            return feature->model;
    }
    return nullptr;
}

int FeatureMgr::moveUp(Feature* feature)
{
    return moveItemUp(features, feature);
}

int FeatureMgr::moveDown(Feature* feature)
{
    return moveItemDown(features, feature);
}

const char* FeatureMgr::uniqueName(const char* featureName) const
{
    // A candidate is taken also when the name its blanks made '_' would give is.
    return freeNumberedName(featureName, features.nbElem() * 2, [this](const char* candidate) {
        return findFeatureNamed(candidate) || findFeatureNamed(blanksMade(candidate).c_str());
    });
}

void FeatureMgr::collectUsers(KArray<Root>* list, int code, int objectId)
{
    for (Feature* feature : features)
        if (feature->matchKindId(code, objectId))
            list->addElem(feature, MULTIPLE);
}

void FeatureMgr::countModelUses()
{
    for (Feature* feature : features)
        if (feature->model)
            ++feature->model->mark;
}

void FeatureMgr::writeText(FILE* file, int code)
{
    for (Feature* feature : features)
        if (const char* part = feature->generateText(code))
            std::fputs(part, file);
}
