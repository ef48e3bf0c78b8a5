/*
 * Turns chosen object classes and interactions of the object model into simulation models,
 * federation items and entity catalog entries. Activation resets the options and fills three
 * choice lists, either with the items in use by the federation or with all of them. Generation
 * then checks the group name, marks the ticked items in the model, runs the requested conversions
 * and finally maps the ticked entities onto the current scenario. The options, lists and target
 * group are shared state between these steps, so the lists must be filled before generation
 * starts.
 */
#include "hla/som/OmtImport.h"

#include <cstring>
#include <memory>

#include "core/CodeText.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "hla/federation/FedList.h"
#include "hla/som/OmtConvert.h"
#include "hla/som/OmtRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"

namespace {

// Used both to create an entity and to look up its templates, so the two always agree.
constexpr int kEntityType = 14;
constexpr int kObjectKind = 0;
constexpr int kInteractionKind = 2;

// The items of the kind in name order, MOM items left out, that the test lets in.
template <class Test>
std::vector<OmtChoice> choicesOf(OmtDef& model, int kind, bool checked, Test admits)
{
    // The choices keep plain pointers after the temporary list is released, so they are valid only
    // as long as the model keeps those items.
    std::vector<OmtChoice> choices;
    const std::unique_ptr<KArray<OmtRep>> items = model.getList(kind, 1);
    for (OmtRep* item : *items)
        if (!item->isMom() && admits(item))
            choices.push_back({item, checked});
    return choices;
}

void warn(const char* title, const char* text)
{
    TWarningDlg::ShowWarning(title, text, 1);
}

}  // namespace

void OmtImportTool::activate()
{
    makeObjects = true;
    makeFedItems = false;
    models.clear();
    for (BaseObj* model : db_.models.members)
        models.emplace_back(model->name);
    // -1 stands for no selection when there are no models.
    modelIndex = models.empty() ? -1 : 0;
    optimize = true;
    // Needs optimize already set, since it decides which fill runs. Refilling replaces the lists
    // and loses earlier ticks.
    fillLists();
    // Offers the group stored by the last successful generation.
    group = db_.networks.hla.omt.targetGroup;
    done = 0;
}

void OmtImportTool::fillLists()
{
    if (optimize)
        fillUsed();
    else
        fillAll();
}

// An item is let in when the federation list finds an entry for its name. Entities start unticked
// and the other two lists ticked; the preset plays no part here.
void OmtImportTool::fillUsed()
{
    FedList& manager = db_.networks.hla;
    // The kind is captured by value because the returned test outlives this outer call.
    auto usedAs = [&manager](int kind) {
        return [&manager, kind](OmtRep* item) { return manager.findItemForClass(kind, item->omtName) != nullptr; };
    };
    lists[kEntities] = choicesOf(manager.omt, kOmtClass, false, usedAs(kObjectKind));
    lists[kObjects] = choicesOf(manager.omt, kOmtClass, true, usedAs(kObjectKind));
    lists[kInteractions] = choicesOf(manager.omt, kOmtInteraction, true, usedAs(kInteractionKind));
}

void OmtImportTool::fillAll()
{
    OmtDef& model = db_.networks.hla.omt;
    // Items are compared by address, so a preset class leaves the interaction list empty and a
    // preset interaction leaves the object list empty.
    auto presetOnly = [this](OmtRep* item) { return !preset || item == preset; };
    // With a preset no entities are offered at all.
    lists[kEntities] = preset ? std::vector<OmtChoice>() : choicesOf(model, kOmtClass, false, presetOnly);
    lists[kObjects] = choicesOf(model, kOmtClass, true, presetOnly);
    lists[kInteractions] = choicesOf(model, kOmtInteraction, true, presetOnly);
}

void OmtImportTool::invert(List list)
{
    for (OmtChoice& choice : lists[list])
        choice.checked = !choice.checked;
}

// False means that generate gave up, and done then keeps its value.
bool OmtImportTool::generateClick(OmtEntityTemplates& templates)
{
    const std::string kept = group;
    if (!generate(templates)) {
        warn("Generation", "Nothing to generate!\nUse cancel to exit.");
        return false;
    }
    done = 1;
    const std::string report = "Generation was successful!\nAll objects available in Models " + kept + "\n";
    TInformDlg::ShowInform("Process", report.c_str(), 0);
    return true;
}

// Returns the identifier form of the group, shortened if needed, and leaves the typed group itself
// unchanged. An empty result makes generate refuse.
std::string OmtImportTool::groupName() const
{
    const char* identifier = strToIdent(group.c_str());
    std::string name = identifier ? identifier : "";
    if (name.size() > kGroupSize) {
        name.resize(kGroupSize);
        const std::string text = "The model group is cut to " + std::to_string(kGroupSize) + " characters: " + name;
        warn("Warning", text.c_str());
    }
    return name;
}

// The conversion calls receive the model and not the lists, so the ticks reach them as marks. Old
// marks are cleared first, or items chosen earlier would be converted again. Entities are not
// marked, as mapEntities reads their list directly.
void OmtImportTool::markChosen()
{
    OmtDef& model = db_.networks.hla.omt;
    model.clearMarks();
    for (List list : {kObjects, kInteractions})
        for (const OmtChoice& choice : lists[list])
            if (choice.checked)
                choice.item->mark(1);
}

int OmtImportTool::generate(OmtEntityTemplates& templates)
{
    const std::string name = groupName();
    if (name.empty()) {
        warn("Warning", "Give or Select a target Model group");
        return 0;
    }
    markChosen();
    FedList& manager = db_.networks.hla;
    OmtDef* model = &manager.omt;
    // Null when no model of that name exists. It stays null if makeObjects is off, which
    // mapEntities has to handle.
    auto* target = dynamic_cast<ModelRep*>(db_.models.find(name.c_str(), nullptr));
    if (makeObjects) {
        if (!target) {
            target = db_.models.newModel(group.c_str());
            target->x = 100;
            target->y = 150;
        }
        omtTypesToModels(model, 250, target, name.c_str());
        // The returned y places the interactions below the classes: a result of 900 starts them at
        // 1000.
        const int y = omtClassesToModels(model, 250, 400, target, name.c_str());
        omtInteractionsToModels(model, 250, y + 100, target, name.c_str());
        if (MainApp)
            MainApp->requestBranchRefresh(ModelRep::kType);
    }
    if (makeFedItems) {
        // The question appears only when no FOM file is set, and any answer other than 1 stops the
        // generation.
        if (!*manager.fomFile && TQuestionDlg::AskQuestion("Warning", "No FOM available in HLA. Continue", nullptr) != 1)
            return 0;
        omtClassesToFedItems(model, db_.networks);
        omtInteractionsToFedItems(model, db_.networks);
    }
    mapEntities(target, templates);
    // Links are fixed after the mapping so that newly added catalog entries are included. A
    // scenario may have no catalog.
    if (ScnRep* scenario = currentScenario) {
        for (EntRep* entity : scenario->entities)
            entity->fixLinks(1);
        if (scenario->catalog)
            for (EntRep* entry : *scenario->catalog)
                entry->fixLinks(1);
    }
    // Stored only on success; activate offers it as the group next time.
    setField(model->targetGroup, name.c_str());
    if (MainApp)
        MainApp->refreshAll();
    return 1;
}

void OmtImportTool::mapEntities(ModelRep* model, OmtEntityTemplates& templates)
{
    ScnRep* scenario = currentScenario;
    for (const OmtChoice& choice : lists[kEntities]) {
        if (!choice.checked)
            continue;
        // Model and scenario are tested inside the loop, so a missing one is reported only if an
        // entity is actually ticked, and just once.
        if (!model) {
            warn("Error", "Models not found!");
            return;
        }
        if (!scenario) {
            warn("Error", "Select/Create a Scenario First!");
            return;
        }
        const char* name = choice.item->omtName;
        if (EntRep* existing = scenario->findCatalog(name)) {
            if (TQuestionDlg::AskQuestion("Duplicate", "Overwrite Entity Catalog ", name) != 1)
                continue;
            scenario->removeEntity(existing);
        }
        auto entity = std::make_unique<EntRep>(scenario, kEntityType);
        // Without templates for this type the plain entity is used. A choice of -1 skips this
        // entity, and the unique_ptr frees it.
        if (db_.templateList(kEntityType) && templates.choose(*entity, name) == -1)
            continue;
        // The catalog gets its own copy, which is why the temporary can be released while entry is
        // still used below.
        EntRep* entry = scenario->copyToCatalog(entity.get(), name);
        entity.reset();
        if (BhvRep* attached = entry->addModel(model->find(DModRep::kType, name), 0, 0)) {
            // The shift is the difference to the target position: a model at 30, 100 moves by 120,
            // 300 and lands at 150, 400.
            attached->translate(150 - attached->x, 400 - attached->y);
        }
        if (MainApp)
            MainApp->requestCatalogTreeRefresh();
    }
}
