// Cut, Copy and Paste of the main window: the objects selected in the shown diagram, or the
// shown container itself, go through the clipboard to the owner the paste finds for them. A
// focused code editor takes the three commands for its text instead.

#include <QApplication>

#include <initializer_list>
#include <memory>
#include <string>

#include "app/diagram/EraseSupport.h"
#include "app/shell/TMainApp.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/GfxObjList.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "launch/LinkBytes.h"
#include "launch/RtcBlock.h"
#include "map/TextRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindRep.h"
#include "navigation/Navigation.h"
#include "terrain/RoadRep.h"
#include "viewers/ViewerList.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/DesignTree.h"

namespace {

constexpr int kLogicType = 1;
constexpr int kGroupType = 7;
constexpr int kRuleType = 30;
constexpr int kContextType = 29;
constexpr int kKnowledgeType = 28;
constexpr int kModelType = 38;
constexpr int kGraphType = 41;
constexpr int kPatternType = 98;
constexpr int kSqlDbType = 102;
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
constexpr int kEventType = 34;
constexpr int kFactType = 35;
constexpr int kMultiTool = 26;
// Added to both x and y of a pasted clone, so that it does not land exactly on the item it was
// copied from.
constexpr int kPasteShift = 2;
// The first id of the environment tree's root nodes.
constexpr int kFirstRootKind = 1001;

// The types intoLogic accepts. removeSource tests a list of its own, so a new item type has to be
// entered in both to be cut as well as pasted.
bool isLogicItem(int type)
{
    return isOneOf(type, {2, 3, 4, 5, 70, 73, 6, 7, 8, 9, 10, 13, TextRep::kType, 11});
}

bool isPoint(int type)
{
    return type == kEntryPoint || type == kExitPoint;
}

// A paused simulation counts as active. With no runtime block the view gets size 0, and the
// rtcBlock test in the return makes the answer false whatever state was read.
bool simulationActive()
{
    const LinkBytes block{rtcBlock, rtcBlock ? rtc::kSize : 0};
    const int state = block.int32(rtc::kState);
    return rtcBlock && (state == rtc::kRunning || state == rtc::kPaused);
}

// The array is handed over and freed on return, while its objects are passed on one by one. A null
// array adds nothing.
void addAll(std::unique_ptr<KArray<Base>> selected)
{
    if (!selected)
        return;
    for (Base* object : *selected)
        cutPaste.add(object);
}

// The container's selected items, the container itself when none is selected.
void addSelectionOrWhole(Base& container)
{
    // A null array and an empty one mean the same here: nothing is selected, so the container goes
    // to the clipboard whole.
    std::unique_ptr<KArray<Base>> selected = container.getAllSelected();
    if (selected && selected->nbElem() > 0)
        addAll(std::move(selected));
    else
        cutPaste.add(&container);
}

// The selected members of one of the database's lists.
void addSelectedOf(BaseList& list)
{
    if (GfxObjList* members = list.getList())
        for (BaseObj* member : *members)
            if (member->selected)
                cutPaste.add(member);
}

template <class T>
T* firstOf(std::initializer_list<T*> candidates)
{
    // The order of the arguments is the priority. The caller names T explicitly, so that pointers
    // to different classes convert to one common base in the list.
    for (T* candidate : candidates)
        if (candidate)
            return candidate;
    return nullptr;
}

// The selected mesh, wind or road of the scenario when one of them is current; null otherwise.
Base* selectedTerrainObject(ScnRep& scenario)
{
    // A current mesh hides a current wind, and a current wind hides a current road, even when
    // nothing is selected in the one that wins.
    if (currentMesh)
        return scenario.meshes.getSelected();
    if (currentWind)
        return scenario.winds.getSelected();
    return currentRoad ? scenario.roads.getSelected() : nullptr;
}

// The first current object that exists gives what is copied. The networks select nothing yet.
void copyFromCurrentObject()
{
    // The order of this chain decides when several current objects are set together: with both a
    // logic and an entity current, the logic's selection is copied and the entity is not looked
    // at.
    if (Base* diagram = firstOf<Base>({currentLogic, currentKnow, currentModel, currentGraph})) {
        addSelectionOrWhole(*diagram);
    } else if (currentNetworks) {
        // Returning here also keeps the lists, the entity and the scenario below from being copied
        // while the networks are shown.
        return;
    } else if (BaseList* list = firstOf<BaseList>({currentViewers, currentBatches, currentFlightPlans, currentOrbits})) {
        addSelectedOf(*list);
    } else if (Base* owner = firstOf<Base>({currentPattern, currentSqlDb, currentEntity})) {
        addSelectionOrWhole(*owner);
    } else if (ScnRep* scenario = currentScenario; scenario && (currentMesh || currentWind || currentRoad)) {
        cutPaste.add(selectedTerrainObject(*scenario));
    } else if (currentScenario) {
        addSelectionOrWhole(*currentScenario);
    }
}

void repopulate(DesignTree& tree, DesignTree::Branch branch)
{
    // The flag is set for each branch, also for those without a case below. The orbit and flight
    // plan branches, for example, are only marked here and not populated.
    tree.treeDirtyFlags[branch] = 1;
    switch (branch) {
    case DesignTree::kLogics: tree.populateLogics(false); break;
    case DesignTree::kKnowledge: tree.populateKnowledge(false); break;
    case DesignTree::kModels: tree.populateModels(false); break;
    case DesignTree::kGraphs: tree.populateGraphs(false); break;
    case DesignTree::kPatterns: tree.populatePatterns(false); break;
    case DesignTree::kSqlDbs: tree.populateSqlDbs(false); break;
    case DesignTree::kAnalytics: tree.populateAnalytics(true); break;
    case DesignTree::kViewers: tree.populateViewers(true); break;
    default: break;
    }
}

// Attaches the point to the object that offers a free place for it; false when none does.
bool attachPoint(Base& point, Base* target)
{
    // All the tests come before the first change, so a refusal leaves the target without the
    // point. A null target fails the cast and is refused, which lets callers pass the result of
    // getSelected() unchecked.
    auto* object = dynamic_cast<SimpleObj*>(target);
    auto* pointRep = dynamic_cast<PointRep*>(&point);
    if (!object || !pointRep || isOneOf(object->type, {kEventType, kFactType}) || !object->isPointFree(point.type))
        return false;
    const int anchor = object->pointHandle(point.type);
    CanvasPoint at{};
    object->anchorPoint(anchor, &at);
    // The exit point is put on the positive side of the anchor and the entry point on the negative
    // side. With the anchor at (100, 200), an exit point goes to (105, 240) and an entry point to
    // (95, 160).
    const int sign = point.type == kExitPoint ? 1 : -1;
    object->addPoint(pointRep);
    pointRep->ownerAnchor = anchor;
    pointRep->setPosition(at.x + sign * 5, at.y + sign * 40);
    // For a logic or knowledge paste this comes after the caller's own setOwner with the diagram,
    // so the object the point hangs on is the last owner set.
    pointRep->setOwner(object, 0);
    return true;
}

// A road's strips join points of the network it was copied from: it goes only into that one.
bool joinsPointsOf(RoadRep& road, const RoadMgr& network)
{
    // One end missing from the network refuses the whole road. A road without strips passes the
    // loop and is accepted.
    for (RoadStrip* strip : road.strips)
        if (!network.points.hasElem(strip->start) || !network.points.hasElem(strip->end))
            return false;
    return true;
}

// Whether the scenario's mesh, wind or road manager took the object.
bool takenByTerrain(ScnRep& scenario, Base* object)
{
    // The class of the object picks the manager. For a mesh or a wind the manager's add gives the
    // answer, so it can still refuse. For a road the answer comes from joinsPointsOf, and add is
    // called only after that test passed.
    if (auto* mesh = dynamic_cast<MeshRep*>(object))
        return scenario.meshes.add(mesh);
    if (auto* wind = dynamic_cast<WindRep*>(object))
        return isOneOf(wind->type, {WindArea::kType, WindTube::kType}) && scenario.winds.add(wind);
    auto* road = dynamic_cast<RoadRep*>(object);
    if (!road || !joinsPointsOf(*road, scenario.roads))
        return false;
    scenario.roads.add(road);
    return true;
}

// The diagrams the paste takes as shown, while an undeleted object goes back to the diagram it
// was taken from; the shown ones come back after.
class ShownAsHome {
public:
    // The initializers save the seven pointers before the body clears them. Clearing all of them
    // matters because the paste rules run in a fixed order: a text taken from a knowledge would
    // otherwise go into a logic that happens to be shown. The current scenario is left as it is.
    ShownAsHome()
        : logic_(currentLogic), knowledge_(currentKnow), model_(currentModel), graph_(currentGraph),
          pattern_(currentPattern), sqlDb_(currentSqlDb), entity_(currentEntity)
    {
        currentLogic = nullptr;
        currentKnow = nullptr;
        currentModel = nullptr;
        currentGraph = nullptr;
        currentPattern = nullptr;
        currentSqlDb = nullptr;
        currentEntity = nullptr;
    }
    // Runs when pasteItem returns, on the refused path too. Whatever showHome or a paste rule
    // wrote to these seven pointers in between is overwritten.
    ~ShownAsHome()
    {
        currentLogic = logic_;
        currentKnow = knowledge_;
        currentModel = model_;
        currentGraph = graph_;
        currentPattern = pattern_;
        currentSqlDb = sqlDb_;
        currentEntity = entity_;
    }
    // A copy would write the saved pointers back a second time when it is destroyed, so copying is
    // barred.
    ShownAsHome(const ShownAsHome&) = delete;
    ShownAsHome& operator=(const ShownAsHome&) = delete;

private:
    LogkRep* logic_;
    BaseObj* knowledge_;
    BaseObj* model_;
    GraphRep* graph_;
    PatternRep* pattern_;
    SqlDbRep* sqlDb_;
    EntRep* entity_;
};

// The member of the list that is the object; compared only, so the object may be gone.
template <class T>
T* listed(BaseList& list, const void* object)
{
    // A null object is answered without asking for the list. The pointer returned is the live
    // member found in the list, and it is null when that member is not a T.
    GfxObjList* members = object ? list.getList() : nullptr;
    if (!members)
        return nullptr;
    for (BaseObj* member : *members)
        if (member == object)
            return dynamic_cast<T*>(member);
    return nullptr;
}

// The diagram an item was taken from, with the list of the database that holds such diagrams
// and how the paste is shown it; the owner is null for an object of no diagram.
struct Home {
    // Kept as a bare address because the diagram may be gone by the time of the undelete. It must
    // go through listed() before anything is read from it.
    const void* owner = nullptr;
    BaseList* list = nullptr;
    // Null, like the list, in the empty Home, so the owner has to be tested before either is used.
    void (*show)(BaseObj* diagram) = nullptr;
};

Home homeOf(BaseObj& node)
{
    // The owners are tried in the order of this table and the first one set wins. Only these five
    // fields count: an object with none of them set gets the empty Home, and pasteItem then pastes
    // it by the ordinary rules.
    Database& db = database();
    const Home homes[] = {
        {node.ownerLogic, &db.logics, [](BaseObj* home) { currentLogic = dynamic_cast<LogkRep*>(home); }},
        {node.ownerKnowledge, &db.knowledges, [](BaseObj* home) { currentKnow = home; }},
        {node.ownerModel, &db.models, [](BaseObj* home) { currentModel = home; }},
        {node.ownerGraph, &db.graphs, [](BaseObj* home) { currentGraph = dynamic_cast<GraphRep*>(home); }},
        {node.ownerPattern, &db.patterns, [](BaseObj* home) { currentPattern = dynamic_cast<PatternRep*>(home); }},
    };
    // A whole diagram is its own owner.
    for (const Home& home : homes)
        if (home.owner && home.owner != &node)
            return home;
    return {};
}

// Whether a diagram held the object: a rule, or an item of a diagram.
bool takenFromDiagram(Base& object)
{
    // Rules are recognised by their class, since their home is a context inside a knowledge, which
    // homeOf does not look for.
    auto* node = dynamic_cast<BaseObj*>(&object);
    return dynamic_cast<RuleRep*>(&object) || (node && homeOf(*node).owner);
}

// The diagram the object was taken from becomes the one the paste sees (a rule's context is
// selected in its knowledge); false when it left the database since.
bool showHome(Base& object)
{
    // The rule's context may be gone, so its address is searched among the contexts of the
    // knowledges still in the database. The knowledge that holds it becomes current.
    if (auto* rule = dynamic_cast<RuleRep*>(&object)) {
        for (BaseObj* member : *database().knowledges.getList())
            if (auto* knowledge = dynamic_cast<KnowRep*>(member))
                if (auto* context = listed<CntxtRep>(knowledge->contexts, rule->context)) {
                    currentKnow = knowledge;
                    // The old selection is cleared first, so that intoKnowledge, which asks for
                    // the selected context, finds the one the rule came from.
                    knowledge->unselect();
                    context->select(1);
                    return true;
                }
        return false;
    }
    // takenFromDiagram has to be true before this point. It ensures that the object is a BaseObj,
    // without which the reference cast would throw, and that the home has a list and a show
    // function to call.
    const Home home = homeOf(dynamic_cast<BaseObj&>(object));
    BaseObj* diagram = listed<BaseObj>(*home.list, home.owner);
    if (diagram)
        home.show(diagram);
    return diagram != nullptr;
}

// The paste of one clipboard item: the rules are tried in order and the first that applies
// places the item's clone.
class ItemPaster {
public:
    // The clone's pointer is kept in object_ and node_ from the start, so a rule can still work on
    // it after wholeScenario has emptied the item. A null clone gives two null pointers, and
    // paste() stops on that before a rule reads them.
    ItemPaster(TMainApp& main, CutPasteItem& item)
        : main_(main), item_(item), object_(item.clone), node_(dynamic_cast<BaseObj*>(item.clone))
    {
    }

    // 1 when the clone went into an owner.
    int paste();

private:
    // kNext hands the item to the following rule. kRefused ends the search, so a rule that claims
    // an item but cannot place it keeps the later rules from trying.
    enum Result { kRefused, kPlaced, kNext };

    Result intoLogic();
    Result wholeContainer();
    Result intoKnowledge();
    Result intoModel();
    Result intoGraph();
    Result intoPattern();
    Result intoSqlDb();
    Result intoBatches();
    Result intoViewers();
    // Member is named by the caller in byType, and List is deduced from the list passed.
    template <class Member, class List>
    Result intoList(List* list, DesignTree::Branch branch);
    Result intoScenario();
    Result intoEntity();
    Result byType();
    Result intoTerrain(ScnRep* scenario);
    Result wholeScenario();
    Result userClass();

    // Listed, moved and, unless told, selected; the tree branch marked and populated.
    Result placed(DesignTree::Branch branch, bool moved = true);
    void renew();

    // The window whose tree and nodes are refreshed after a paste.
    TMainApp& main_;
    CutPasteItem& item_;
    Base* object_;
    // The clone as a diagram object; null for the other kinds.
    BaseObj* node_;
};

int ItemPaster::paste()
{
    if (!object_)
        return 0;
    main_.leaveRepositoryMode();
    // The order is part of the behaviour. Whole containers come before the diagram rules, so a
    // copied model goes to the database even while another model is shown. Batches and viewers
    // come before the graph, pattern and table rules, which refuse foreign items, but after the
    // model rule, which refuses them while a model is shown. byType never answers kNext, so it has
    // to stay last.
    for (Result (ItemPaster::*rule)() :
         {&ItemPaster::intoLogic, &ItemPaster::wholeContainer, &ItemPaster::intoKnowledge, &ItemPaster::intoModel,
          &ItemPaster::intoBatches, &ItemPaster::intoViewers, &ItemPaster::intoGraph, &ItemPaster::intoPattern, &ItemPaster::intoSqlDb,
          &ItemPaster::intoScenario, &ItemPaster::intoEntity, &ItemPaster::byType}) {
        const Result result = (this->*rule)();
        if (result != kNext)
            return result == kPlaced ? 1 : 0;
    }
    return 0;
}

// Called once the object is placed and moved to its final position. The ownership mark is cleared
// first, because the object now belongs to the database, and the item is then set again from it.
void ItemPaster::renew()
{
    item_.owned = 0;
    item_.set(object_);
}

// Whole containers and rules pass false for moved and skip the shift. The object must already be
// in its owner's list, since the tree branch is populated from here.
ItemPaster::Result ItemPaster::placed(DesignTree::Branch branch, bool moved)
{
    if (moved)
        object_->translate(kPasteShift, kPasteShift);
    // sl_pasteClick selects the objects gathered here once the whole clipboard has been pasted.
    cutPaste.addPasted(object_);
    repopulate(*main_.designTree, branch);
    renew();
    return kPlaced;
}

ItemPaster::Result ItemPaster::intoLogic()
{
    LogkRep* logic = currentLogic;
    if (!logic || !node_ || !isLogicItem(object_->type))
        return kNext;
    // A group takes its own setOwner with a type argument, which needs the cast to GroupRep. The
    // other items use the plain one.
    if (object_->type == kGroupType)
        dynamic_cast<GroupRep*>(object_)->setOwner(logic, kAnyType);
    else
        object_->setOwner(logic);
    // A point hangs on the selected object and is not an item of the logic itself, so this branch
    // returns without addItem, without the shift and without populating the tree.
    if (isPoint(object_->type)) {
        Base* target = logic->getSelected();
        if (!target) {
            TWarningDlg::ShowWarning("Paste", "Select first one object\nto attach the Point", 1);
            return kRefused;
        }
        if (!attachPoint(*object_, target))
            return kRefused;
        cutPaste.addPasted(object_);
        renew();
        return kPlaced;
    }
    // The item enters the logic before a group relinks its members, so the group is already part
    // of the logic when relinkMembers runs.
    logic->addItem(node_);
    if (object_->type == kGroupType)
        dynamic_cast<GroupRep*>(object_)->relinkMembers();
    return placed(DesignTree::kLogics);
}

ItemPaster::Result ItemPaster::wholeContainer()
{
    Database& db = database();
    // Each case adds the container to its database list and then clears the matching current
    // pointer. Later items of the same paste therefore no longer go into the diagram that was
    // shown before.
    switch (object_->type) {
    case kLogicType: {
        auto* logic = dynamic_cast<LogkRep*>(object_);
        // The items are adopted before the logic joins the database, and its groups are relinked
        // only after that.
        logic->adoptItems(kAnyType);
        db.logics.addLogic(logic);
        logic->relinkGroups();
        // An open group of the logic still shown is closed while currentLogic can still reach it.
        if (currentLogic)
            currentLogic->openGroup(nullptr);
        currentLogic = nullptr;
        return placed(DesignTree::kLogics, false);
    }
    case kKnowledgeType:
        dynamic_cast<KnowRep*>(object_)->adoptItems();
        db.knowledges.add(dynamic_cast<KnowRep*>(object_));
        currentKnow = nullptr;
        return placed(DesignTree::kKnowledge, false);
    case kModelType:
        dynamic_cast<ModelRep*>(object_)->adoptItems();
        db.models.addModel(dynamic_cast<ModelRep*>(object_));
        // The names are made unique after addModel, when the model already stands in the
        // database's list.
        dynamic_cast<ModelRep*>(object_)->uniqueNames();
        currentModel = nullptr;
        return placed(DesignTree::kModels, false);
    case kGraphType:
        dynamic_cast<GraphRep*>(object_)->adoptItems();
        db.graphs.add(dynamic_cast<GraphRep*>(object_));
        currentGraph = nullptr;
        return placed(DesignTree::kGraphs, false);
    case kPatternType:
        db.patterns.add(dynamic_cast<PatternRep*>(object_));
        currentPattern = nullptr;
        return placed(DesignTree::kPatterns, false);
    case kSqlDbType:
        db.sqlDbs.add(dynamic_cast<SqlDbRep*>(object_));
        currentSqlDb = nullptr;
        return placed(DesignTree::kSqlDbs, false);
    default:
        return kNext;
    }
}

ItemPaster::Result ItemPaster::intoKnowledge()
{
    auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
    if (!knowledge)
        return kNext;
    if (object_->type == kRuleType) {
        // A rule goes into the selected context of the knowledge, not into the knowledge itself.
        // With no context selected it is refused without a message. An undelete has the context
        // selected by showHome beforehand.
        auto* context = dynamic_cast<CntxtRep*>(knowledge->getSelectedOfType(kContextType));
        if (!context)
            return kRefused;
        context->addRule(dynamic_cast<RuleRep*>(object_));
        return placed(DesignTree::kKnowledge, false);
    }
    // Other types pass on to the next rules, so a shown knowledge does not block them. The model,
    // graph, pattern and table rules refuse instead.
    if (!node_ || !isOneOf(object_->type, {kContextType, TextRep::kType, kEntryPoint, kExitPoint}))
        return kNext;
    object_->setOwner(knowledge);
    if (isPoint(object_->type)) {
        // With nothing selected in the knowledge the target is null and attachPoint refuses it.
        // Unlike in a logic, no warning is shown.
        if (!attachPoint(*object_, knowledge->getSelected()))
            return kRefused;
        cutPaste.addPasted(object_);
        renew();
        return kPlaced;
    }
    knowledge->addItem(node_);
    return placed(DesignTree::kKnowledge);
}

ItemPaster::Result ItemPaster::intoModel()
{
    auto* model = dynamic_cast<ModelRep*>(currentModel);
    if (!model || object_->type == kModelType)
        return kNext;
    // While a model is shown, an item of another type is refused here and does not reach the rules
    // for batches, scenarios or entities.
    if (!node_ || !isOneOf(object_->type, {18, 40, 106, 105, 46, TextRep::kType}))
        return kRefused;
    model->addItem(node_);
    object_->setOwner(model);
    return placed(DesignTree::kModels);
}

ItemPaster::Result ItemPaster::intoGraph()
{
    GraphRep* graph = currentGraph;
    if (!graph)
        return kNext;
    // The same closed rule as for a model: a shown graph takes these two types and refuses the
    // rest. A whole graph does not get here, because wholeContainer has already taken it.
    if (!node_ || !isOneOf(object_->type, {42, 80}))
        return kRefused;
    object_->setOwner(graph);
    graph->addItem(node_);
    return placed(DesignTree::kGraphs);
}

ItemPaster::Result ItemPaster::intoPattern()
{
    PatternRep* pattern = currentPattern;
    if (!pattern)
        return kNext;
    if (!node_ || !isOneOf(object_->type, {99, 123}))
        return kRefused;
    object_->setOwner(pattern);
    pattern->addItem(node_);
    return placed(DesignTree::kPatterns);
}

ItemPaster::Result ItemPaster::intoSqlDb()
{
    SqlDbRep* schema = currentSqlDb;
    if (!schema)
        return kNext;
    // Only the type is tested, since addTable takes the clone as a Base and needs no diagram
    // object.
    if (object_->type != 103)
        return kRefused;
    object_->setOwner(schema);
    schema->addTable(object_);
    return placed(DesignTree::kSqlDbs);
}

ItemPaster::Result ItemPaster::intoScenario()
{
    ScnRep* scenario = currentScenario;
    if (!scenario || !isOneOf(object_->type, {kEntityType, kCatalogType}))
        return kNext;
    // Tested after the type, so the warning appears only for an entity or a catalog. Other items
    // go on to the next rules even while the simulation runs or is paused.
    if (simulationActive()) {
        TWarningDlg::ShowWarning("", "Use Duplicate function in\nEntity contextual menu!", 1);
        return kRefused;
    }
    auto* entity = dynamic_cast<EntRep*>(object_);
    // A pasted entity keeps its position.
    entity->placed = 1;
    scenario->addEntity(entity, 1);
    // This rule registers the paste itself in place of calling placed(), which would shift the
    // entity and populate a design branch. The scenario node or the catalogs are refreshed
    // instead.
    cutPaste.addPasted(entity);
    renew();
    if (object_->type == kEntityType)
        main_.refreshScenarioNode(true);
    else
        main_.populateCatalogs(true);
    return kPlaced;
}

ItemPaster::Result ItemPaster::intoBatches()
{
    // The class of the clone decides, not its type code, and no batch list has to be on show. The
    // viewer rule below works the same way.
    auto* batch = dynamic_cast<BatchRep*>(object_);
    if (!batch)
        return kNext;
    database().batches.add(batch);
    return placed(DesignTree::kAnalytics);
}

ItemPaster::Result ItemPaster::intoViewers()
{
    auto* item = dynamic_cast<ViewerRep*>(object_);
    if (!item)
        return kNext;
    database().viewers.add(item);
    return placed(DesignTree::kViewers);
}

// An orbit goes into the orbit list on show, a flight plan into the navigation section's list,
// each under a name no other member bears.
template <class Member, class List>
ItemPaster::Result ItemPaster::intoList(List* list, DesignTree::Branch branch)
{
    // The cast fails for a clone of another class, and the list is null when no orbit list is on
    // show. Both are refusals, because byType has no later rule to pass the item to.
    auto* member = dynamic_cast<Member*>(object_);
    if (!member || !list)
        return kRefused;
    list->add(member);
    return placed(branch);
}

// Points go to the entity's open attached logic or knowledge, texts to the labels of the
// diagram shown, attachments to the entity itself.
ItemPaster::Result ItemPaster::intoEntity()
{
    EntRep* entity = currentEntity;
    const int type = object_->type;
    if (!entity || !node_ || !isOneOf(type, {15, 16, 39, TextRep::kType, kEntryPoint, kExitPoint}))
        return kNext;
    // The target is the open attachment itself, not something selected in it. Without an open
    // attachment of type 15 or 16 the point is refused.
    if (isPoint(type)) {
        BaseObj* open = currentAttachment;
        if (!open || !isOneOf(open->type, {15, 16}) || !attachPoint(*object_, open))
            return kRefused;
    } else if (type == TextRep::kType) {
        // addLabel can decline the text. The shift comes after it, so a refused text is not moved.
        if (!entity->addLabel(dynamic_cast<TextRep*>(object_)))
            return kRefused;
        object_->translate(kPasteShift, kPasteShift);
    } else {
        // The type code alone is not enough for adoptBhv: the clone must also be a behaviour by
        // class.
        if (!dynamic_cast<BaseBhv*>(node_))
            return kRefused;
        entity->adoptBhv(node_);
        object_->translate(kPasteShift, kPasteShift);
    }
    cutPaste.addPasted(object_);
    renew();
    return kPlaced;
}

ItemPaster::Result ItemPaster::byType()
{
    switch (object_->type) {
    case ScnRep::kType: return wholeScenario();
    case kEntityCode:
    case kPlayerCode: return userClass();
    case OrbitRep::kType: return intoList<OrbitRep>(currentOrbits, DesignTree::kOrbits);
    case FlightPlan::kType: return intoList<FlightPlan>(&database().navigation.fplans, DesignTree::kRNav);
    // The remaining types end here. Meshes, winds and roads are accepted when the current scenario
    // takes them, and anything else is refused by takenByTerrain, as is everything when there is
    // no scenario.
    default: return intoTerrain(currentScenario);
    }
}

ItemPaster::Result ItemPaster::intoTerrain(ScnRep* scenario)
{
    if (!scenario || !takenByTerrain(*scenario, object_))
        return kRefused;
    cutPaste.addPasted(object_);
    renew();
    return kPlaced;
}

ItemPaster::Result ItemPaster::wholeScenario()
{
    auto* scenario = dynamic_cast<ScnRep*>(object_);
    // The item gives up its clone and its source: a scenario goes in once.
    item_.owned = 0;
    // With the clone gone, pasting this item again stops at the first test in paste(). The
    // scenario is still reached through the local pointer, read before the item is emptied.
    item_.clone = nullptr;
    item_.source = nullptr;
    database().addScenario(scenario);
    cutPaste.addPasted(scenario);
    main_.designTree->populateScenarios(false);
    return kPlaced;
}

// A new user class of its section, where the mouse last was in the diagram.
ItemPaster::Result ItemPaster::userClass()
{
    auto* cls = dynamic_cast<ClassDef*>(object_);
    if (!cls)
        return kRefused;
    ClassList& classes = database().classes;
    if (cls->type == kEntityCode)
        classes.addToEntity(cls);
    else
        classes.addToPlayer(cls);
    // The casts drop the fraction, so a mouse at (120.8, 45.2) puts the class at (120, 45).
    cls->setPosition(static_cast<int>(workspace.diagramMousePos.x), static_cast<int>(workspace.diagramMousePos.y));
    cutPaste.addPasted(cls);
    renew();
    return kPlaced;
}

// Takes one cut item's source out of its owner; sources of other kinds stay where they are.
void removeSource(TMainApp& main, Base* object)
{
    if (!object)
        return;
    auto* node = dynamic_cast<BaseObj*>(object);
    main.leaveRepositoryMode();
    object->select(0);
    DesignTree& tree = *main.designTree;
    // The type is copied before anything is taken out, because the object may not survive its
    // removal.
    const int type = object->type;
    // The order must be kept. Dialogs on the object close and the clipboard forgets it while it
    // still exists, then the take runs, and the tree is populated last, when the object has left
    // its owner.
    auto remove = [&](DesignTree::Branch branch, auto&& take) {
        closeDialogsWithin(*object);
        cutPaste.forget(object);
        take();
        repopulate(tree, branch);
    };
    // The list is searched first, so a source that has already left it is not removed twice and
    // its dialogs are not touched.
    auto removeMember = [&](auto& list, DesignTree::Branch branch) {
        if (list.getList()->hasElem(node))
            remove(branch, [&] { list.remove(node); });
    };
    // In each branch the object's owner, or the database list that holds it, has to be found
    // first. When it is not, nothing is closed, forgotten or removed.
    if (isOneOf(type, {2, 3, 4, 5, 70, 6, 7, 8, 9, 10, 13, 11})) {
        if (auto* logic = dynamic_cast<LogkRep*>(node ? node->ownerLogic : nullptr)) {
            remove(DesignTree::kLogics, [&] { logic->delItem(node); });
            database().modified = 1;
        }
    } else if (type == kRuleType) {
        if (auto* context = dynamic_cast<CntxtRep*>(object->owner))
            remove(DesignTree::kKnowledge, [&] { context->removeRule(dynamic_cast<RuleRep*>(object), MDELETE); });
    } else if (type == kContextType) {
        if (auto* knowledge = dynamic_cast<KnowRep*>(node ? node->ownerKnowledge : nullptr))
            remove(DesignTree::kKnowledge, [&] { knowledge->delItem(node); });
    } else if (isOneOf(type, {40, 18, 106, 105, 46})) {
        if (auto* model = dynamic_cast<ModelRep*>(object->owner))
            remove(DesignTree::kModels, [&] { model->delItem(node); });
    } else if (isOneOf(type, {42, 80})) {
        if (auto* graph = dynamic_cast<GraphRep*>(object->owner))
            remove(DesignTree::kGraphs, [&] { graph->delItem(node); });
    } else if (isOneOf(type, {99, 123})) {
        if (auto* pattern = dynamic_cast<PatternRep*>(object->owner))
            remove(DesignTree::kPatterns, [&] { pattern->delItem(node); });
    } else if (type == 103) {
        if (auto* schema = dynamic_cast<SqlDbRep*>(object->owner))
            remove(DesignTree::kSqlDbs, [&] { schema->removeTable(object); });
    } else if (type == BatchRep::kType) {
        removeMember(database().batches, DesignTree::kAnalytics);
    } else if (type == ViewerRep::kType) {
        removeMember(database().viewers, DesignTree::kViewers);
    } else if (type == OrbitRep::kType) {
        removeMember(database().navigation.orbits, DesignTree::kOrbits);
    } else if (type == FlightPlan::kType) {
        removeMember(database().navigation.fplans, DesignTree::kRNav);
    } else if (type == kPatternType) {
        if (database().patterns.getList()->hasElem(node))
            remove(DesignTree::kPatterns, [&] {
                // The current pointer is cleared before the pattern is deleted, so that it is not
                // left pointing at a deleted one. The SQL database below is handled the same way.
                if (currentPattern == object)
                    currentPattern = nullptr;
                database().delPattern(node);
            });
    } else if (type == kSqlDbType) {
        auto* schema = dynamic_cast<SqlDbRep*>(object);
        if (schema && database().sqlDbs.getList()->hasElem(schema))
            remove(DesignTree::kSqlDbs, [&] {
                schema->closeTableWindows();
                if (currentSqlDb == schema)
                    currentSqlDb = nullptr;
                database().delSqlDb(schema);
            });
    } else if (isOneOf(type, {15, 16, 39}) && node && currentEntity) {
        // The two preparing steps of remove are repeated here because an attachment belongs to the
        // current entity and no design branch has to be populated for it.
        closeDialogsWithin(*object);
        cutPaste.forget(object);
        currentEntity->removeBhv(node, MDELETE);
        currentEntity->unselect();
    }
}

} // namespace

// False means that the name is not one of these three commands, so the caller can look for it
// elsewhere. True says only that the command was called, not that it changed anything.
bool TMainApp::runClipboardCommand(const std::string& name, QObject* sender)
{
    if (name == "sl_copyClick")
        sl_copyClick(sender);
    else if (name == "sl_cutClick")
        sl_cutClick(sender);
    else if (name == "sl_pasteClick")
        sl_pasteClick(sender);
    else
        return false;
    return true;
}

void TMainApp::copySelection()
{
    cutPaste.clear();
    cutPaste.mode = 0;
    // Node kinds below 1001 count as no root, and the current objects then decide what is copied.
    // Kind 14 gives 0, for example, while 1005 stays 1005 and copies the selected logics. A root
    // without a branch below copies nothing.
    const int root = workspace.envNodeKind >= kFirstRootKind ? workspace.envNodeKind : 0;
    Database& db = database();
    if (root == 0) {
        copyFromCurrentObject();
    } else if (root == 1002) {
        if (std::unique_ptr<KArray<ScnRep>> scenarios = db.getAllSelected())
            for (ScnRep* scenario : *scenarios)
                cutPaste.add(scenario);
    } else if (root == 1005) {
        addSelectedOf(db.logics);
    } else if (root == 1016) {
        addSelectedOf(db.knowledges);
    } else if (root == 1020) {
        addSelectedOf(db.models);
    } else if (root == 1022) {
        addSelectedOf(db.graphs);
    } else if ((root == 1027 || root == 1029) && currentScenario) {
        addAll(currentScenario->getAllSelected());
    } else if (isOneOf(root, {1030, 1031, 1032})) {
        addAll(db.classes.getAllSelected());
    } else if (root == 1045) {
        addSelectedOf(db.patterns);
    } else if (root == 1048) {
        addSelectedOf(db.sqlDbs);
    } else if (root == 1054) {
        addSelectedOf(db.navigation.fplans);
    } else if (root == 1067) {
        addSelectedOf(db.navigation.orbits);
    }
    enableToolButton(MainToolBar, "sl_paste", 1);
}

void TMainApp::sl_copyClick(QObject*)
{
    // The editor is asked before the window test, so its text can be copied even when another
    // window is active. The clipboard of objects is left untouched then.
    if (focusedCodeEditor) {
        focusedCodeEditor->copy();
        return;
    }
    if (QApplication::activeWindow() != this)
        return;
    copySelection();
}

void TMainApp::sl_cutClick(QObject*)
{
    if (focusedCodeEditor) {
        focusedCodeEditor->cut();
        return;
    }
    if (QApplication::activeWindow() != this)
        return;
    enableToolButton(MainToolBar, "sl_paste", 1);
    // The copy fills the clipboard first, and the loop below then takes the sources it recorded
    // out of their owners. Sources that canCut rejects are copied but stay where they are.
    copySelection();
    for (CutPasteItem* item : cutPaste.items)
        if (CutPaste::canCut(item->source))
            removeSource(*this, item->source);
    // The sources are dropped only after the loop, which reads them from the items.
    cutPaste.dropSources();
    // The attachment may be among the objects just removed, so it is cleared before the dialogs
    // and the window are filled again.
    currentAttachment = nullptr;
    dialogs.refillDialogs();
    refreshAll();
}

void TMainApp::sl_pasteClick(QObject*)
{
    if (focusedCodeEditor) {
        focusedCodeEditor->paste();
        // The editor takes one paste and is then forgotten, so the next command goes to the
        // diagram unless an editor is registered as focused again.
        focusedCodeEditor = nullptr;
        return;
    }
    if (QApplication::activeWindow() != this)
        return;
    if (cutPaste.items.nbElem() > 0) {
        // Relinking is done once for the whole clipboard, before the first clone is placed.
        if (currentLogic || cutPaste.hasType(15) || cutPaste.hasType(16) || cutPaste.hasType(72))
            cutPaste.relink();
        currentTool = kMultiTool;
    }
    // The list of pasted objects starts empty for each command, so selectPasted below does not
    // select those of an earlier paste.
    cutPaste.clearPasted();
    for (CutPasteItem* item : cutPaste.items)
        pasteItem(item, 1);
    Database& db = database();
    // The old selection is cleared only after all items are pasted, because the logic and
    // knowledge rules find their target through it. The pasted objects are selected next.
    db.unselectAll();
    db.modified = 1;
    cutPaste.selectPasted();
    cutPaste.mode = 0;
    dialogs.refillDialogs();
    refreshAll();
}

int TMainApp::pasteItem(CutPasteItem* item, int mode)
{
    // Returns 1 when the clone was placed, 0 when it was refused or there was none, and -1 when
    // its diagram is gone and the user was told so.
    if (!item)
        return 0;
    // Mode 0 is the undelete. Any other mode, and an object that no diagram held, follows the
    // ordinary rules with the diagrams that are shown now.
    if (mode != 0 || !item->clone || !takenFromDiagram(*item->clone))
        return ItemPaster(*this, *item).paste();
    // Declared before showHome is called and alive until the return, so the diagrams on show are
    // back in place on both ways out.
    ShownAsHome shown;
    if (!showHome(*item->clone)) {
        const std::string text = std::string("Cannot Undelete ") + getTypeName(item->clone->type) + " <"
                                 + item->clone->name + ">:\nthe diagram it was taken from is deleted.";
        TWarningDlg::ShowWarning("Undelete", text.c_str(), 1);
        return -1;
    }
    return ItemPaster(*this, *item).paste();
}
