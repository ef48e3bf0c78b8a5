// The creation commands of the main window: one per kind of object, each naming, selecting
// and showing the new object.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "app/shell/DialogRegistry.h"
#include "app/forms/TNameDlg.h"
#include <QTreeWidgetItem>
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/NamedText.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/SqlExchange.h"
#include "database/TableRep.h"
#include "database/forms/TTmplSlctDlg.h"
#include "editors/terrain/forms/TMeshProp.h"
#include "database/CurrentObjects.h"
#include "map/TextRep.h"
#include "navigation/rnav/forms/TRNavItemProp.h"
#include "navigation/orbit/forms/TSpaceDbProp.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/EntModlRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TImpCompList.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshMgr.h"
#include "workspace/WorkspaceState.h"

namespace {

// The weight given to select for each newly made object.
constexpr int kNewWeight = 2;
constexpr int kScenarioType = 17;
constexpr int kPlayerType = 60;
constexpr int kEntityType = 14;
constexpr int kLinkType = 8;
// The handle used for the exit point of a synchro node in place of the one the node would report.
constexpr int kSynchroExitAnchor = 99;

constexpr int kCatalogType = 63;
// The folder of the texts in a logic, knowledge or model branch.
constexpr int kTextsFolder = 1039;
// Where a group goes when its members give no place.
constexpr int kGroupPlaceX = 100;
constexpr int kGroupPlaceY = 150;

// These values are passed as the kind to the logic's newItem, and addPoint compares them with a
// node's type, so they must agree with the types the items carry. Links have their own constant
// because they are made through newLink.
enum NodeType { kTask = 5, kAction = 6, kGroup = 7, kChoice = 9, kSynchro = 10, kSplitter = 11, kDelay = 13,
                kState = 70, kWatcher = 73 };
enum ModelItemType { kComponent = 18, kDataModel = 40, kMFile = 46, kSimulink = 105, kGlStudio = 106 };
// Curves and charts are made by a graph, whereas a formation is made by a pattern.
enum GraphItemType { kCurves = 42, kChart = 80, kFormation = 99 };

// The array size is deduced from the field, so the copy cannot run past it: a field of 4 given
// "abcdef" keeps "abc" and the terminator. A null text gives an empty string.
template <std::size_t N>
void copyText(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text ? text : "");
}

// Factories that get their name through this see an empty string instead of null when the caller
// gave none.
const char* orEmpty(const char* name) { return name ? name : ""; }

} // namespace

// Returns 1 only when the dialog was opened and accepted. With no such form, or with one already
// on screen, it returns 0 and leaves the current mesh alone.
int TMainApp::showMeshDialog(MeshRep* mesh)
{
    // A dialog open without waiting keeps its mesh.
    QDialog* form = DialogRegistry::startupFormOf("TMeshProp");
    if (!form || form->isVisible())
        return 0;
    // Both mesh pointers are set before the dialog opens, so that it starts on this mesh.
    currentMesh = mesh;
    TMeshProp::setCurrent(mesh);
    // The dialog closes accepted exactly when its accepted flag is 1.
    return DialogRegistry::openModal("TMeshProp") && form->result() == QDialog::Accepted;
}

// Offers the object's present name and renames it on acceptance. Returns 0 on cancel, which
// callers take as the order to drop the new object, and 1 otherwise.
int TMainApp::askNewObjectName(Base& object, int type)
{
    TNameDlg& dialog = nameDialog();
    copyText(dialog.initialName, object.name);
    dialog.askNewName(type);
    if (dialog.cancelled)
        return 0;
    // An empty answer that was not cancelled keeps the present name and still counts as accepted.
    if (dialog.newName[0])
        object.rename(dialog.newName, 1);
    return 1;
}

void TMainApp::openCodeWindow(BaseCode* code)
{
    DialogRegistry::openCodeWindow(code);
}

void TMainApp::openPropertyDialog(const char* className, BWin* object)
{
    // The navigation item window serves the navigation database's selected item, no BWin.
    RNavRep& rnav = database().navigation.rnav;
    // The class name is compared only when no object was given. Without a selected navigation item
    // the call goes on to the general dialog with a null object.
    if (!object && std::string_view(className) == "TRNavItemProp" && rnav.selected()) {
        TRNavItemProp::openItem(this, &rnav, rnav.selectedKind(), rnav.selected());
        return;
    }
    DialogRegistry::openProperties(className, object);
}

void TMainApp::showSatelliteCatalogue()
{
    openSpaceDbDialog(&database().navigation.spaceDb);
}

// Makes a scenario, fills it from a file or a template, adds it to the database and makes it
// current. Returns 0 if the import fails or a dialog is cancelled, and the scenario is then
// destroyed.
int TMainApp::newScenario(const char* name, int useTemplate)
{
    Database& db = database();
    // Until release below, each early return deletes the scenario, which the database does not
    // list yet.
    auto made = std::make_unique<ScnRep>(&db);
    // A path is the scenario file to import; a bare name names the scenario and reads its file
    // of the shared folder when there is one.
    if (name && *name) {
        if (!hasDir(name))
            made->rename(name, 1);
        // A name with a folder is always imported, and a failure ends the command. A bare name
        // such as "demo" is imported only if the shared folder has its file; otherwise the
        // scenario just carries that name.
        if ((hasDir(name) || fileExists(importPath(name, "scn").c_str())) && !made->importScn(name))
            return 0;
    }
    setControlText("lb_ScnSelected", made->name);
    setControlText("lb_EntSelected", "");
    setControlText("lb_Ent", "");
    setObjectLabels("", "");
    // The template choice is offered only when templates of this type exist; cancelling it
    // abandons the whole command, not just the template.
    if (useTemplate && db.templateList(kScenarioType)) {
        TTmplSlctDlg templates(this);
        templates.reset();
        templates.setObject(made.get());
        if (templates.execute(namedText("lb_scenario")) != QDialog::Accepted)
            return 0;
        if (templates.nameChanged())
            made->setName(templates.typedName);
    }
    // The database takes over the scenario here, so from now on it has to be removed with
    // delScenario and not by the smart pointer.
    ScnRep* scenario = made.release();
    db.addScenario(scenario);
    // The name is asked only when the caller gave none, and only after the scenario has been
    // added.
    if (!(name && *name) && !askNewObjectName(*scenario, kScenarioType)) {
        db.delScenario(scenario);
        return 0;
    }
    // The current scenario changes only once the name is settled, so a cancelled command leaves
    // the previous one current.
    currentScenario = scenario;
    db.setCurrentScenario(scenario);
    clearDiagram(nullptr);
    showScenario();
    DesignTree& tree = *designTree;
    // The branches are marked dirty before the tree is filled again below.
    for (DesignTree::Branch branch : {DesignTree::kScenarios, DesignTree::kScenarioEntities, DesignTree::kCatalogs})
        tree.treeDirtyFlags[branch] = 1;
    tree.populateScenarios(false);
    tree.refreshScenarioNode(true);
    if (QTreeWidgetItem* root = tree.env.findEnvRoot(1002))
        root->setExpanded(true);
    // The scenario is looked up in the tree by type and name, so this has to follow both the
    // naming and the refill.
    tree.env.selectInEnvTree(kScenarioType, scenario->name);
    return 1;
}

// Not built yet: the 3-D editor's own position for an entity made in its view.
int TMainApp::newEntity(int type, int placeFlag, int useTemplate, int atPosition, int x, int y)
{
    if (!currentScenario) {
        TErrorDlg::ShowError("", "Create or Select a Scenario first!", 0);
        designTree->refreshScenarioNode(true);
        return 1;
    }
    // A locked scenario takes no entity.
    if (currentScenario->Base::locked) {
        designTree->refreshScenarioNode(true);
        return 1;
    }
    // The entity is built with its scenario but is not added to it yet, so cancelling the template
    // dialog simply deletes it.
    auto made = std::make_unique<EntRep>(currentScenario, type);
    made->placed = static_cast<int16_t>(placeFlag);
    if (useTemplate && database().templateList(kEntityType)) {
        TTmplSlctDlg templates(this);
        templates.reset();
        templates.setObject(made.get());
        if (templates.execute(namedText("lb_entity")) != QDialog::Accepted)
            return 0;
        if (templates.nameChanged())
            made->setName(templates.typedName);
        currentScenario->placeAt(made.get(), x, y);
    }
    // Ownership passes to the scenario through one of the two add calls below.
    EntRep* entity = made.release();
    // The coordinates reach the scenario here only when the caller asks for a position; otherwise
    // addEntity gets none.
    if (atPosition)
        currentScenario->addEntityAt(entity, x, y, 1);
    else
        currentScenario->addEntity(entity, 1);
    currentEntity = entity;
    // Type 60 is labelled as a player and 14 as an entity; any other type gets the catalog label.
    const char* kind = type == kPlayerType ? "lb_player" : type == kEntityType ? "lb_entity" : "lb_catalog";
    setControlText("lb_Ent", namedText(kind));
    setControlText("lb_EntSelected", entity->name);
    designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 1;
    designTree->refreshScenarioNode(true);
    return 1;
}

// The shared path of the commands that add a whole logic, knowledge, schema, model, graph or
// pattern. The kind supplies the functions to create, destroy and make current, so the order of
// steps is kept in one place.
int TMainApp::newListObject(const ListKind& kind, const char* name)
{
    // Without a name the kind's default is used: newLogic with null starts from "Lgk", which the
    // name dialog then offers for change.
    BaseObj* object = kind.create(name ? name : kind.defaultName);
    if (!object)
        return 0;
    kind.setCurrent(object);
    setObjectLabels(namedText(kind.word), object->name);
    setControlText("lb_Ent", "");
    setControlText("lb_EntSelected", "");
    // The question is put even when the caller gave a name. On cancel the object is destroyed and
    // the current pointer, set above, is cleared so that it does not point at a deleted object.
    if (!askNewObjectName(*object, kind.type)) {
        kind.destroy(object);
        kind.setCurrent(nullptr);
        return 0;
    }
    object->select(kNewWeight);
    // The flag is set before populate is called, through a member pointer because each kind fills
    // its own branch of the tree.
    designTree->treeDirtyFlags[kind.branch] = 1;
    (designTree.get()->*kind.populate)(false);
    return 1;
}

int TMainApp::newLogic(const char* name)
{
    Database& db = database();
    // The functions capture the local db by reference, so they may be used only during this call
    // and must not be stored beyond it. The same holds for the other list commands below.
    return newListObject({LogkRep::kType, "Lgk", "lb_logic", DesignTree::kLogics, &DesignTree::populateLogics,
                          [&](const char* text) -> BaseObj* { return db.logics.newLogic(text); },
                          [&](BaseObj* logic) { db.logics.delLogic(logic); },
                          [](BaseObj* logic) { currentLogic = static_cast<LogkRep*>(logic); }},
                         name);
}

int TMainApp::newKnowledge(const char* name)
{
    Database& db = database();
    // currentKnow takes the object without a cast, so commands that need a KnowRep cast it
    // dynamically and must allow for null.
    return newListObject({KnowRep::kType, "Knw", "lb_knowledge", DesignTree::kKnowledge, &DesignTree::populateKnowledge,
                          [&](const char* text) -> BaseObj* { return db.knowledges.newKnow(text); },
                          [&](BaseObj* knowledge) { db.knowledges.delKnow(knowledge); },
                          [](BaseObj* knowledge) { currentKnow = knowledge; }},
                         name);
}

int TMainApp::newSqlDb(const char* name)
{
    Database& db = database();
    // Schemas are created through their list but deleted through the database itself.
    return newListObject({SqlDbRep::kType, "Sql", "lb_schema", DesignTree::kSqlDbs, &DesignTree::populateSqlDbs,
                          [&](const char* text) -> BaseObj* { return db.sqlDbs.create(text); },
                          [&](BaseObj* schema) { db.delSqlDb(schema); },
                          [](BaseObj* schema) { currentSqlDb = static_cast<SqlDbRep*>(schema); }},
                         name);
}

int TMainApp::newModel(const char* name)
{
    Database& db = database();
    // As with knowledge, currentModel is set without a cast and newModelItem casts it back.
    return newListObject({ModelRep::kType, "Mdl", "lb_model", DesignTree::kModels, &DesignTree::populateModels,
                          [&](const char* text) { return db.models.newModel(text); },
                          [&](BaseObj* model) { db.models.delModel(model); },
                          [](BaseObj* model) { currentModel = model; }},
                         name);
}

int TMainApp::newGraph(const char* name)
{
    Database& db = database();
    return newListObject({GraphRep::kType, "Gph", "lb_graph", DesignTree::kGraphs, &DesignTree::populateGraphs,
                          [&](const char* text) -> BaseObj* { return db.graphs.newGraph(text); },
                          [&](BaseObj* graph) { db.graphs.remove(graph); },
                          [](BaseObj* graph) { currentGraph = static_cast<GraphRep*>(graph); }},
                         name);
}

int TMainApp::newPattern(const char* name)
{
    Database& db = database();
    return newListObject({PatternRep::kType, "Ptn", "lb_patterns", DesignTree::kPatterns, &DesignTree::populatePatterns,
                          [&](const char* text) -> BaseObj* { return db.patterns.newPattern(text); },
                          [&](BaseObj* pattern) { db.patterns.remove(pattern); },
                          [](BaseObj* pattern) { currentPattern = static_cast<PatternRep*>(pattern); }},
                         name);
}

// The shared path of the commands that add an item to a container's diagram. Returns 0 if there is
// no container, the factory gives nothing or the name dialog is cancelled. For example, a
// component given the name "A" is created, selected and renamed with no dialog; without a name the
// dialog opens, and a cancel destroys the item.
int TMainApp::newDiagramItem(const DiagramItem& kind, int x, int y, const char* name)
{
    // An empty create function means that no container is current. Returning here keeps
    // unselectAll, which would use the null container, from being called.
    BaseObj* item = kind.create ? kind.create(x, y, orEmpty(name)) : nullptr;
    if (!item)
        return 0;
    // The old selection is cleared only after the item exists, so a failed creation leaves it
    // untouched by this function.
    kind.unselectAll();
    // Kinds named after selection are selected further down, so a cancelled dialog never leaves
    // such an item selected.
    if (kind.naming != DiagramItem::kNamedAfterSelection)
        item->select(kNewWeight);
    // A given name replaces the dialog only for this naming mode. Kinds named after selection ask
    // even when they got a name, and the no-dialog kinds rely on the name passed to their factory.
    if (kind.naming == DiagramItem::kNamedUnlessGiven && name) {
        item->rename(name, 1);
    } else if (kind.naming != DiagramItem::kNoDialog && !askNewObjectName(*item, item->type)) {
        // Only kinds that can open the dialog get here, which is why kinds with kNoDialog may
        // leave destroy null.
        kind.destroy(item);
        return 0;
    }
    if (kind.naming == DiagramItem::kNamedAfterSelection)
        item->select(kNewWeight);
    designTree->treeDirtyFlags[kind.branch] = 1;
    (designTree.get()->*kind.populate)(kind.folder);
    showCurrentObject();
    return 1;
}

// Builds the description of a logic item. The functions copy the logic pointer, so a change of the
// current logic does not redirect them. With no current logic the create function is empty and the
// result is 0.
int TMainApp::newLogicItem(int type, int folder, int x, int y, const char* name)
{
    LogkRep* logic = currentLogic;
    return newDiagramItem({logic ? DiagramItem::Create([=](int px, int py, const char* text) {
                               return logic->newItem(type, px, py, text);
                           })
                                 : nullptr,
                           [=] { logic->unselect(); }, nullptr, DiagramItem::kNoDialog, DesignTree::kLogics,
                           &DesignTree::populateLogicFolder, folder},
                          x, y, name);
}

// Each of these pairs an item kind with the tree folder to refill: a task is kind 5 and refills
// folder 1006. A wrong folder would leave the new item out of the refreshed part of the tree.
int TMainApp::newTask(int x, int y, const char* name) { return newLogicItem(kTask, 1006, x, y, name); }
int TMainApp::newState(int x, int y, const char* name) { return newLogicItem(kState, 1038, x, y, name); }
int TMainApp::newWatcher(int x, int y, const char* name) { return newLogicItem(kWatcher, 1040, x, y, name); }
int TMainApp::newAction(int x, int y, const char* name) { return newLogicItem(kAction, 1007, x, y, name); }
int TMainApp::newChoice(int x, int y, const char* name) { return newLogicItem(kChoice, 1009, x, y, name); }
int TMainApp::newSynchro(int x, int y, const char* name) { return newLogicItem(kSynchro, 1010, x, y, name); }
int TMainApp::newSplitter(int x, int y, const char* name) { return newLogicItem(kSplitter, 1011, x, y, name); }
int TMainApp::newDelay(int x, int y, const char* name) { return newLogicItem(kDelay, 1012, x, y, name); }

int TMainApp::newContext(int x, int y, const char* name)
{
    // The cast gives null both when nothing is current and when the object is not a KnowRep; the
    // command then returns 0.
    auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
    return newDiagramItem({knowledge ? DiagramItem::Create([=](int px, int py, const char* text) {
                               return knowledge->newItem(CntxtRep::kType, px, py, text);
                           })
                                     : nullptr,
                           [=] { knowledge->unselect(); }, nullptr, DiagramItem::kNoDialog, DesignTree::kKnowledge,
                           &DesignTree::populateKnowledgeFolder, 1017},
                          x, y, name);
}

int TMainApp::newTable(int x, int y, const char* name)
{
    SqlDbRep* schema = currentSqlDb;
    // The return type is spelled out so that the table pointer is converted to the BaseObj pointer
    // the item path works with.
    return newDiagramItem({schema ? DiagramItem::Create([=](int px, int py, const char* text) -> BaseObj* {
                               return schema->newTable(TableRep::kType, px, py, text);
                           })
                                  : nullptr,
                           [=] { schema->unselect(); }, nullptr, DiagramItem::kNoDialog, DesignTree::kSqlDbs,
                           &DesignTree::populateSqlFolder, 1049},
                          x, y, name);
}

// Serves both naming modes used for models, so it always supplies a destroy function. That
// function runs only for components and data models, and only when their dialog is cancelled.
int TMainApp::newModelItem(int type, int folder, int naming, int x, int y, const char* name)
{
    auto* model = dynamic_cast<ModelRep*>(currentModel);
    return newDiagramItem({model ? DiagramItem::Create([=](int px, int py, const char* text) {
                               return model->newItem(type, px, py, text);
                           })
                                 : nullptr,
                           [=] { model->unselect(); }, [=](BaseObj* item) { model->delItem(item); },
                           DiagramItem::Naming(naming), DesignTree::kModels, &DesignTree::populateModelFolder, folder},
                          x, y, name);
}

int TMainApp::newComponent(int x, int y, const char* name)
{
    return newModelItem(kComponent, 1013, DiagramItem::kNamedUnlessGiven, x, y, name);
}
int TMainApp::newDataModel(int x, int y, const char* name)
{
    return newModelItem(kDataModel, 1021, DiagramItem::kNamedUnlessGiven, x, y, name);
}
// Lets the user pick a library entry of the given kind. Returns true with chosen filled, or false
// with chosen untouched.
bool TMainApp::chooseLibraryEntry(int kind, CompData& chosen)
{
    auto* form = dynamic_cast<TImpCompList*>(DialogRegistry::startupFormOf("TImpCompList"));
    if (!form)
        return false;
    form->setKind(kind);
    // The flag starts as cancelled, so closing the dialog in a way that does not clear it counts
    // as a refusal.
    form->cancelled = 1;
    if (!DialogRegistry::openModal("TImpCompList") || form->cancelled)
        return false;
    chosen = form->selection();
    return true;
}

void TMainApp::showDocumentation(const char* helpId, const char* idFile, const char* guide)
{
    // Each call is recorded before the topic is shown, with null arguments stored as empty strings
    // because std::string cannot be built from null.
    documentationCalls.push_back({helpId ? helpId : "", idFile ? idFile : "", guide ? guide : ""});
    showDocTopic(helpId ? helpId : "", idFile ? idFile : "", guide ? guide : "");
}

// Simulink, GL Studio and M-file items take the name as given and never open the name dialog,
// unlike components and data models.
int TMainApp::newSimulink(int x, int y, const char* name)
{
    return newModelItem(kSimulink, 1052, DiagramItem::kNoDialog, x, y, name);
}
int TMainApp::newGlStudio(int x, int y, const char* name)
{
    return newModelItem(kGlStudio, 1053, DiagramItem::kNoDialog, x, y, name);
}
int TMainApp::newMFile(int x, int y, const char* name) { return newModelItem(kMFile, 1051, DiagramItem::kNoDialog, x, y, name); }

// Graph items are always put to the name dialog, and are selected only once it is accepted; a
// cancel removes them with delItem.
int TMainApp::newGraphItem(int type, int folder, int x, int y, const char* name)
{
    GraphRep* graph = currentGraph;
    return newDiagramItem({graph ? DiagramItem::Create([=](int px, int py, const char* text) {
                               return graph->newItem(type, px, py, text);
                           })
                                 : nullptr,
                           [=] { graph->unselect(); }, [=](BaseObj* item) { graph->delItem(item); },
                           DiagramItem::kNamedAfterSelection, DesignTree::kGraphs, &DesignTree::populateGraphFolder,
                           folder},
                          x, y, name);
}

int TMainApp::newCurves(int x, int y, const char* name) { return newGraphItem(kCurves, 1023, x, y, name); }
int TMainApp::newChart(int x, int y, const char* name) { return newGraphItem(kChart, 1042, x, y, name); }

int TMainApp::newFormation(int x, int y, const char* name)
{
    // Follows the same path as the graph items, with the current pattern as container.
    PatternRep* pattern = currentPattern;
    return newDiagramItem({pattern ? DiagramItem::Create([=](int px, int py, const char* text) {
                               return pattern->newItem(kFormation, px, py, text);
                           })
                                   : nullptr,
                           [=] { pattern->unselect(); }, [=](BaseObj* item) { pattern->delItem(item); },
                           DiagramItem::kNamedAfterSelection, DesignTree::kPatterns, &DesignTree::populatePatternFolder,
                           1047},
                          x, y, name);
}

// A text note on the diagram of a logic, knowledge, model or entity, its dialog opened.
int TMainApp::newTextNote(Base* container, int x, int y)
{
    BaseObj* note = nullptr;
    DesignTree::Branch branch = DesignTree::kScenarios;
    // This stays null for entities, which have no texts folder to refill; the check near the end
    // depends on it.
    void (DesignTree::*populate)(int) = nullptr;
    // The container's factory makes the note and the container unselects its items.
    auto make = [&](auto* diagram, DesignTree::Branch itsBranch, void (DesignTree::*itsFolder)(int)) {
        note = diagram->newItem(TextRep::kType, x, y, nullptr);
        diagram->unselect();
        branch = itsBranch;
        populate = itsFolder;
    };
    // A null container is switched on as 0 and is not dereferenced.
    switch (container ? container->type : 0) {
    case LogkRep::kType:
        make(static_cast<LogkRep*>(container), DesignTree::kLogics, &DesignTree::populateLogicFolder);
        break;
    case KnowRep::kType:
        make(static_cast<KnowRep*>(container), DesignTree::kKnowledge, &DesignTree::populateKnowledgeFolder);
        break;
    case ModelRep::kType:
        make(static_cast<ModelRep*>(container), DesignTree::kModels, &DesignTree::populateModelFolder);
        break;
    case kEntityType:
    case kPlayerType:
    case kCatalogType: {
        auto* entity = static_cast<EntRep*>(container);
        // Entities make their note through newLabel and keep the default branch.
        note = entity->newLabel(x, y, nullptr);
        entity->unselect();
        break;
    }
    default: break;
    }
    if (!note)
        return 0;
    note->select(kNewWeight);
    // The note becomes the current attachment before its property dialog opens.
    currentAttachment = note;
    designTree->treeDirtyFlags[branch] = 1;
    DialogRegistry::openProperties("TUTextProp", note);
    if (populate)
        (designTree.get()->*populate)(kTextsFolder);
    showCurrentObject();
    return 1;
}

// Makes a group in the current logic, either empty at the given place or around the selected
// items. In the second case x and y are ignored. Returns 0 without a logic, or when items are
// wanted and none are selected.
int TMainApp::newGroup(int empty, int x, int y, const char* name)
{
    LogkRep* logic = currentLogic;
    if (!logic)
        return 0;
    BaseObj* group = nullptr;
    if (empty) {
        group = logic->newItem(kGroup, x, y, orEmpty(name));
    } else if (logic->checkSelected()) {
        int cx = 0;
        int cy = 0;
        logic->getCentre(&cx, &cy, kSelectedOnly);
        // A centre of exactly (0, 0) is taken to mean that the members gave no place, so the group
        // goes to (100, 150). A centre of (0, 40) is kept.
        if (cx == 0 && cy == 0) {
            cx = kGroupPlaceX;
            cy = kGroupPlaceY;
        }
        group = logic->newItem(kGroup, cx, cy, orEmpty(name));
        // The members are adopted while they are still selected; the unselect below must not come
        // first.
        if (auto* made = dynamic_cast<GroupRep*>(group))
            made->adoptSelected();
    }
    if (!group)
        return 0;
    logic->unselect();
    group->select(kNewWeight);
    logic->groups.purgeMembers();
    designTree->treeDirtyFlags[DesignTree::kLogics] = 1;
    designTree->populateLogicFolder(1014);
    showCurrentObject();
    return 1;
}

// Gathers the selected behaviours of the current entity in a new group whose class follows the
// page in focus. Returns 0 without an entity, and 1 without making anything when no such page has
// the focus.
int TMainApp::newBehaviorGroup(int x, int y, const char* name)
{
    EntRep* entity = currentEntity;
    if (!entity)
        return 0;
    std::unique_ptr<BaseBhv> group;
    if (DiagFocusOnLogics())
        group = std::make_unique<EntLogkRep>(entity);
    else if (DiagFocusOnKnowledge())
        group = std::make_unique<EntKnowRep>(entity);
    else if (DiagFocusOnModels())
        group = std::make_unique<EntModlRep>(entity);
    if (!group)
        return 1;
    const auto* picked = dynamic_cast<BaseObj*>(entity->getSelected());
    // The selected object decides the place: if it is a logic, knowledge or model behaviour, the
    // centre of the selection replaces the caller's x and y. Otherwise those are kept.
    if (picked && (picked->type == BaseBhv::kLogicKind || picked->type == BaseBhv::kKnowledgeKind ||
                   picked->type == BaseBhv::kModelKind)) {
        x = 0;
        y = 0;
        entity->boxCentre(&x, &y, kSelectedOnly);
        // Here too (0, 0) stands for no place and becomes (100, 150).
        if (x == 0 && y == 0) {
            x = kGroupPlaceX;
            y = kGroupPlaceY;
        }
    }
    group->x = x;
    group->y = y;
    group->setName(name ? name : "group");
    // The entity receives the group as a raw pointer through groupSelected, which has to run
    // before unselect because it works on the selection.
    BaseBhv* made = group.release();
    entity->groupSelected(made);
    entity->unselect();
    made->select(kNewWeight);
    currentAttachment = made;
    designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 1;
    showCurrentObject();
    return 1;
}

int TMainApp::newRule(const char* name)
{
    auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
    if (!knowledge)
        return 0;
    // A rule can only be made in the open context. With none open, no rule is added, but the tree
    // folder is still refilled and 1 is returned.
    if (CntxtRep* context = knowledge->getOpenContext()) {
        RuleRep* rule = context->newRule(RuleRep::kType, name);
        if (!rule)
            return 0;
        context->unselect();
        rule->select(kNewWeight);
        // The rule dialogs are refilled only after the new rule is selected, so that they can see
        // it and its selection.
        dialogs.refillDialogs();
    }
    designTree->treeDirtyFlags[DesignTree::kKnowledge] = 1;
    designTree->populateKnowledgeFolder(1018);
    showCurrentObject();
    return 1;
}

// Starts a link at the selected node, or free at (x, y) when none is selected. Its far end is
// always left free at (x, y). Returns 0 without a current logic or when the logic makes no link.
int TMainApp::newLink(int x, int y, const char* name)
{
    if (!currentLogic)
        return 0;
    BaseObj* source = nullptr;
    // A selected task is preferred to a state, and a state to a group; the first one found ends
    // the search.
    for (int type : {kTask, kState, kGroup})
        if (!source)
            source = dynamic_cast<BaseObj*>(currentLogic->getSelectedOfType(type));
    // A negative handle becomes 0, so a link with a source always starts on a real handle number:
    // -1 gives 0, while 3 stays 3.
    const int anchor = source ? std::max(0, source->handleAt(x, y)) : 0;
    auto* link = static_cast<LinkRep*>(currentLogic->newLink(kLinkType, source, anchor, nullptr, -1, orEmpty(name)));
    if (!link)
        return 0;
    currentLogic->unselect();
    // Without a source the link is detached explicitly, with anchor -1, and its start is set by
    // hand. With a source the start is left to newLink.
    if (!source) {
        link->setSource(nullptr, -1);
        link->start = {x, y};
    }
    link->setTarget(nullptr, -1);
    link->end = {x, y};
    link->select(kNewWeight);
    currentAttachment = link;
    designTree->treeDirtyFlags[DesignTree::kLogics] = 1;
    designTree->populateLogicFolder(1008);
    showCurrentObject();
    return 1;
}

// Adds an entry or exit point to the selected node. Returns 1 when the selection holds no node
// that can carry points, and 0 in every other case, whether the point was added or refused.
int TMainApp::addPoint(int kind, int)
{
    // The node is sought in order: the logic's selection, then the selected context of the
    // knowledge, then a logic or knowledge behaviour selected on the entity.
    auto* node = currentLogic ? dynamic_cast<SimpleObj*>(currentLogic->getSelected()) : nullptr;
    if (!node) {
        auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
        node = knowledge ? dynamic_cast<CntxtRep*>(knowledge->getSelectedOfType(CntxtRep::kType)) : nullptr;
    }
    BaseBhv* attached = nullptr;
    if (!node && currentEntity) {
        attached = dynamic_cast<BaseBhv*>(currentEntity->getSelected());
        if (attached && (attached->isKindOf(BaseBhv::kLogicKind) || attached->isKindOf(BaseBhv::kKnowledgeKind)))
            node = attached;
    }
    if (!node)
        return 1;
    const int type = node->type;
    // The node is not null here, so it equals attached only if it came from the entity. Such a
    // behaviour counts as a box whatever its type.
    const bool box = node == attached || type == kTask || type == kState || type == kAction || type == kGroup ||
                     type == CntxtRep::kType;
    const bool junction = type == kChoice || type == kSplitter || type == kSynchro || type == kDelay;
    if (!box && !junction)
        return 1;
    // A state takes an entry point but no exit point, and this refusal shows no message.
    if (kind == kExitPoint && type == kState)
        return 0;
    // A node holds one point of each kind. A junction whose exit is taken is refused silently,
    // while a taken entry is always reported.
    if (!node->isPointFree(kind)) {
        // Only the boxes and the junctions' entries say that the place is taken.
        if (box || kind == kEntryPoint)
            TErrorDlg::ShowError("", kind == kEntryPoint ? "Entry-Point already defined!" : "Exit-Point already defined!", 0);
        return 0;
    }
    // The handle is found first because the point's position is computed from it.
    const int anchor = type == kSynchro && kind == kExitPoint ? kSynchroExitAnchor : node->pointHandle(kind);
    const CanvasPoint at = pointPlace(*node, kind, anchor);
    auto point = std::make_unique<PointRep>(at.x, at.y, kind, node);
    if (node == attached) {
        // A point on an entity's behaviour remembers its handle and belongs to the scenario, not
        // to a logic or knowledge.
        point->ownerAnchor = anchor;
        static_cast<Base*>(point.get())->setOwner(currentScenario);
    }
    // The node owns the point only if addPoint accepts it; otherwise the smart pointer still holds
    // it and deletes it on return.
    if (node->addPoint(point.get()))
        point.release();
    addOutput("Done!");
    return 0;
}
