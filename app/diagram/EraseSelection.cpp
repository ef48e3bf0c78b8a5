// The erase command of the main window: what is selected in the shown diagram or map page, or
// the shown container itself, goes after a question, most of it into the undelete store.
//
// The store keeps the objects themselves: everything pushed is taken out of its owner whole and
// alive, and its open dialogs are closed first, so that none writes into an object outside the
// database.

#include <QApplication>

#include <string>

#include "app/diagram/EraseSupport.h"
#include "app/shell/TMainApp.h"
#include "core/Ui.h"
#include "database/ClassDef.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "database/TypeIds.h"
#include "database/Undelete.h"
#include "launch/RtcBlock.h"
#include "map/TextRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/behaviour/SearchPathRep.h"
#include "model/entities/ChartRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/EntScnRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/PlanPoint.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindMgr.h"
#include "model/scenario/WindRep.h"
#include "terrain/MeshMgr.h"
#include "terrain/RoadMgr.h"
#include "terrain/RoadRep.h"
#include "viewers/ViewerList.h"
#include "workspace/WorkspaceState.h"

namespace {

// Decides in scenarioObjectsBlock which tree branch is flagged, and what may be removed from a
// running scenario.
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
constexpr int kPlanPointType = 93;
// The three attachment types are taken off an entity by the same steps, but only logic and
// knowledge count as owners whose points entityBlock releases.
constexpr int kLogicAttachment = 15;
constexpr int kKnowledgeAttachment = 16;
constexpr int kModelAttachment = 39;

} // namespace

// One run of the erase command on the main window.
class Eraser {
public:
    // Holds just a reference to the window, so an eraser is made for one run and must not outlive
    // it.
    explicit Eraser(TMainApp& main) : main_(main) {}

    // Runs the first block whose condition holds; false when it stopped short of the common end.
    bool run();

private:
    // kNext means that the block found nothing of its own and the next one is tried. kStopped ends
    // the run without the common end, as after a refused question. kDone ends the run with it.
    enum Outcome { kStopped, kDone, kNext };

    Outcome classBlock();
    Outcome meshBlock();
    Outcome windBlock();
    Outcome roadBlock();
    Outcome logicBlock();
    Outcome knowledgeBlock();
    Outcome modelBlock();
    Outcome graphBlock();
    Outcome patternBlock();
    Outcome sqlDbBlock();
    // The current list may be null; diagramListBlock takes that as nothing selected and passes on.
    Outcome viewerBlock() { return diagramListBlock(currentViewers, DesignTree::kViewers, &DesignTree::populateViewers); }
    Outcome batchBlock() { return diagramListBlock(currentBatches, DesignTree::kAnalytics, &DesignTree::populateAnalytics); }
    // The selected members of a list drawn as a diagram, kept for the undelete.
    template <class List>
    Outcome diagramListBlock(List* list, DesignTree::Branch branch, void (DesignTree::*populate)(bool));
    Outcome flightPlanBlock();
    Outcome orbitBlock();
    // The members of a navigation list: refused while the simulation runs or is paused.
    template <class List>
    Outcome navigationBlock(List* list, int type, const char* title, DesignTree::Branch branch,
                            void (DesignTree::*populate)(bool));
    // Comes before scenarioObjectsBlock, so something selected inside the current entity is erased
    // rather than the entity.
    Outcome entityBlock();
    Outcome scenarioObjectsBlock();
    Outcome wholeScenarioBlock();
    // The last resort, reached when no other block took the command.
    Outcome attachmentBlock();

    // The pass's question about a first selected item among count; true for yes.
    static bool askPass(Base* first, int count);
    static bool askPass(Base& owner);
    // The question about a container with nothing selected in it: (title; the text and its
    // name; no subject).
    static bool askWhole(const char* title, const char* text, const Base& container);
    // Asks next for the selected item until there is none, one offered before comes back or a
    // step ends the pass; each item is deselected, then handed to the step unless locked. The
    // step returns false to end the pass.
    template <class Next, class Step>
    static void removalPass(Next next, Step step);
    // The owner's selected item, as a pass asks for it.
    static auto selectionOf(Base* owner)
    {
        // The owner is asked again on each call, since every step of a pass changes its selection.
        return [owner] { return owner->getSelected(); };
    }
    // The block's end: sl_erase up, no tool, modified, the branch flagged and populated.
    void tail(int branch = -1);
    void tailWith(DesignTree::Branch branch, void (DesignTree::*populate)(bool), bool argument);

    TMainApp& main_;
};

bool Eraser::run()
{
    // The order of this table is the rule of precedence: details come before their containers, as
    // with the entity's contents, then the scenario's objects, then the whole scenario. A block
    // placed earlier takes the command from those after it.
    for (Outcome (Eraser::*block)() :
         {&Eraser::classBlock, &Eraser::meshBlock, &Eraser::windBlock, &Eraser::roadBlock, &Eraser::logicBlock, &Eraser::knowledgeBlock,
          &Eraser::modelBlock, &Eraser::graphBlock, &Eraser::patternBlock, &Eraser::sqlDbBlock, &Eraser::viewerBlock, &Eraser::batchBlock,
          &Eraser::flightPlanBlock, &Eraser::orbitBlock, &Eraser::entityBlock, &Eraser::scenarioObjectsBlock,
          &Eraser::wholeScenarioBlock,
          &Eraser::attachmentBlock}) {
        const Outcome outcome = (this->*block)();
        if (outcome != kNext)
            return outcome == kDone;
    }
    // When no block found anything the run still counts as complete, so eraseSelection does its
    // common end.
    return true;
}

bool Eraser::askPass(Base* first, int count)
{
    // With several items no name is given. With a count of 1 or less the question names the type
    // and the item.
    if (count > 1)
        return TQuestionDlg::AskQuestion("", "Delete All Selected", nullptr) > 0;
    // A null item becomes type 0 with an empty name, so the text can be built without reading
    // through the pointer.
    const std::string text = std::string("Delete ") + getTypeName(first ? first->type : 0) + ": "
                             + (first ? first->name : "");
    // Only a positive answer is a yes; zero and negative answers both refuse.
    return TQuestionDlg::AskQuestion("", text.c_str(), nullptr) > 0;
}

bool Eraser::askPass(Base& owner)
{
    return askPass(owner.getSelected(), selectedCount(owner));
}

bool Eraser::askWhole(const char* title, const char* text, const Base& container)
{
    // The joined text is a temporary that lives until the call returns, which is long enough for
    // the question.
    return TQuestionDlg::AskQuestion(title, (std::string(text) + container.name).c_str(), nullptr) > 0;
}

template <class Next, class Step>
void Eraser::removalPass(Next next, Step step)
{
    // Remembers what has been offered. A step may leave an item in place, and an owner that
    // offered it again would otherwise keep the loop running for ever.
    Offers offers;
    while (Base* item = next()) {
        if (!offers.fresh(item))
            return;
        // Deselecting comes before the lock test so that the owner moves on to the next item. With
        // a locked A and a free B selected, A is deselected and stays, then B goes to the step.
        item->select(0);
        if (!item->locked && !step(item))
            return;
    }
}

// The blocks that pass no branch, such as mesh, wind and road, keep the default of -1 and flag
// nothing in the tree.
void Eraser::tail(int branch)
{
    main_.releaseToolButton(main_.MainToolBar, "sl_erase");
    currentTool = 0;
    markModified();
    // The test keeps the default of -1 from being used as an index.
    if (branch >= 0)
        main_.designTree->treeDirtyFlags[branch] = 1;
}

void Eraser::tailWith(DesignTree::Branch branch, void (DesignTree::*populate)(bool), bool argument)
{
    // The branch is flagged before it is populated; the last argument goes to the populate method
    // unchanged.
    tail(branch);
    (main_.designTree.get()->*populate)(argument);
}


Eraser::Outcome Eraser::classBlock()
{
    // Current code alone is not enough: off the class pages this block passes on, so the erase
    // acts on what the shown page offers.
    if (!currentCode || diagramMode < 1030 || diagramMode > 1032)
        return kNext;
    // The code may belong to something other than a class, which is left to the later blocks.
    auto* cls = dynamic_cast<ClassDef*>(currentCode->owner);
    if (!cls)
        return kNext;
    // The four base classes are refused by name before any question is asked. Building a string
    // makes the comparison one of text and not of pointers.
    for (const char* builtIn : {"Global", "Scenario", "Entity", "Player"})
        if (std::string(cls->name) == builtIn) {
            TErrorDlg::ShowError("", "Cannot remove default Base Class!", 1);
            return kStopped;
        }
    ClassList& classes = database().classes;
    const int answer = TQuestionDlg::AskQuestion("", "Delete Class:", cls->name);
    if (answer <= 0) {
        // The two refusals differ: an answer of 0 touches this class alone, while a negative one
        // unselects all classes.
        if (answer == 0)
            classes.select(cls, 0);
        else
            classes.unselectAll();
        return kStopped;
    }
    // The lock is looked at after the question, so a locked class is asked about first and then
    // refused with a warning.
    if (cls->locked) {
        TWarningDlg::ShowWarning("", "Class is Locked!", 1);
        classes.select(cls, 0);
        return kStopped;
    }
    keepForUndelete(*cls);
    // MKEEP takes the class out of the list without destroying it, as the undelete store now holds
    // that same object.
    classes.remove(cls, MKEEP);
    // The code belongs to the removed class, so the pointer must not stay current.
    currentCode = nullptr;
    main_.enableToolBar(main_.MainToolBar, 0);
    return kDone;
}

Eraser::Outcome Eraser::meshBlock()
{
    if (!currentMesh)
        return kNext;
    // A local copy, because the current pointer is cleared further down.
    MeshRep* mesh = currentMesh;
    if (TQuestionDlg::AskQuestion("", "Delete Mesh:", mesh->name) <= 0)
        return kStopped;
    keepForUndelete(*mesh);
    // A mesh without a manager has no owner to be taken from, and is just put into the store.
    if (mesh->manager)
        mesh->manager->detach(mesh);
    currentMesh = nullptr;
    tail();
    return kDone;
}

Eraser::Outcome Eraser::windBlock()
{
    // A current wind object of another class gives null here and passes to the next block.
    auto* wind = dynamic_cast<WindRep*>(currentWind);
    if (!wind)
        return kNext;
    if (TQuestionDlg::AskQuestion("", "Delete Wind:", wind->name) <= 0)
        return kStopped;
    keepForUndelete(*wind);
    if (wind->windMgr)
        wind->windMgr->detach(wind);
    // Cleared once the wind has left its manager, so nothing goes on editing an object that is in
    // the store.
    currentWind = nullptr;
    tail();
    return kDone;
}

Eraser::Outcome Eraser::roadBlock()
{
    RoadRep* road = currentRoad;
    if (!road)
        return kNext;
    // Read before the road is detached, since the refresh at the end still needs it. It may be
    // null, so each use is tested.
    RoadMgr* network = road->network;
    // The selected item decides what goes: a point, a strip, or the whole road when neither is
    // selected.
    BaseObj* item = road->getSelectedItem(kAnyType);
    if (auto* point = dynamic_cast<RoadPoint*>(item)) {
        if (TQuestionDlg::AskQuestion("", "Delete Selected Road Point", nullptr) <= 0)
            return kStopped;
        // A point that the network does not hold is left alone, although the question was answered
        // with yes.
        if (network && network->points.hasElem(point)) {
            // The strips that end at the point are joined or deleted.
            for (RoadRep* each : network->roads)
                for (RoadStrip* strip : each->strips)
                    if (strip->start == point || strip->end == point)
                        closeDialogsWithin(*strip);
            keepForUndelete(*point);
            network->removePoint(point, MKEEP);
        }
    } else if (auto* strip = dynamic_cast<RoadStrip*>(item)) {
        if (TQuestionDlg::AskQuestion("", "Delete Selected Road Strip", nullptr) <= 0)
            return kStopped;
        keepForUndelete(*strip);
        // Without a network the strip has no list to leave here and is only stored.
        if (network)
            network->removeStrip(strip, MKEEP);
    } else {
        if (TQuestionDlg::AskQuestion("", "Delete Road:", road->name) <= 0)
            return kStopped;
        keepForUndelete(*road);
        if (network)
            network->detach(road);
        // Only the removal of the whole road clears the current road; after a point or a strip it
        // stays open for more work.
        currentRoad = nullptr;
    }
    tail();
    // The refresh waits until the removal is over, and runs for all three cases.
    if (network)
        network->refresh();
    return kDone;
}

Eraser::Outcome Eraser::logicBlock()
{
    LogkRep* logic = currentLogic;
    if (!logic)
        return kNext;
    // Nothing selected inside means that the logic itself is meant, and it is then asked about by
    // name.
    if (!logic->getSelectedOfType(kAnyType)) {
        if (!askWhole("Logic", "Delete Logic: ", *logic))
            return kStopped;
        logic->openGroup(nullptr);
        keepForUndelete(*logic);
        // The logic is stored before it leaves the database, the same order as in the other
        // container blocks.
        database().removeLogic(logic);
        currentLogic = nullptr;
    } else {
        if (!askPass(logic->getSelectedOfType(kAnyType), logic->countSelected(kAnyType)))
            return kStopped;
        // Points are treated apart from the other nodes, because they hang on a box that has to
        // let go of them. A node that fits neither branch is deselected and stays.
        removalPass([logic] { return logic->getSelectedOfType(kAnyType); }, [&](Base* item) {
            auto* node = dynamic_cast<BaseObj*>(item);
            if (node && isOneOf(node->type, {kEntryPoint, kExitPoint})) {
                auto* point = dynamic_cast<PointRep*>(node);
                BaseObj* box = point ? point->pointOwner : nullptr;
                // A point is released only from an owner of one of these types; with another
                // owner, or none, it stays in place.
                if (box && isOneOf(box->type, {5, 70, 6, 9, 10, 11, 13, 7})) {
                    closeDialogsWithin(*node);
                    // The point goes into the store only if its box really gave it up. Storing it
                    // before that could leave one point with two holders.
                    if (releasePoint(node, MKEEP)) {
                        undeleteObj.push(node);
                        // The logic drops its own reference as well, so the point has left both
                        // the box and the logic.
                        logic->forget(node);
                    }
                }
            } else if (node && isOneOf(node->type, {5, 70, 73, 6, 9, 10, 11, 13, 8, TextRep::kType, 7})) {
                keepForUndelete(*node);
                // delItem with MKEEP leaves the node alive for the store, which already holds it.
                logic->delItem(node, MKEEP);
                main_.designTree->populateLogics(false);
            }
            // True carries the pass on to the next item, whatever happened to this one.
            return true;
        });
    }
    tailWith(DesignTree::kLogics, &DesignTree::populateLogics, false);
    return kDone;
}

Eraser::Outcome Eraser::knowledgeBlock()
{
    auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
    if (!knowledge)
        return kNext;
    // The type of this first item picks the pass: a rule starts the run of rules, anything else
    // the general pass.
    Base* first = knowledge->getSelectedOfType(kAnyType);
    if (!first) {
        if (!askWhole("Knowledge", "Delete Knowledge: ", *knowledge))
            return kStopped;
        keepForUndelete(*knowledge);
        database().removeKnowledge(knowledge);
        currentKnow = nullptr;
    } else if (!askPass(first, selectedCount(*knowledge))) {
        return kStopped;
    } else if (first->type == RuleRep::kType) {
        // A run of rules ends at the first item that is no rule, which stays selected.
        for (Base* item = first; item && item->type == RuleRep::kType;
             item = knowledge->getSelectedOfType(kAnyType)) {
            // The cast needs no check of its own, since the loop runs only while the item's type
            // is that of a rule.
            auto* rule = static_cast<RuleRep*>(item);
            // Deselected before the tests below. Otherwise a locked rule that is skipped would
            // come back as the next selected item without end.
            rule->select(0);
            // A rule without a context has no owner to be removed from, so it is skipped like a
            // locked one.
            if (rule->locked || !rule->context)
                continue;
            keepForUndelete(*rule);
            rule->context->removeRule(rule, MKEEP);
        }
        main_.designTree->populateKnowledge(false);
    } else {
        // A rule met in this pass fits neither branch, so it is deselected and stays.
        removalPass([knowledge] { return knowledge->getSelectedOfType(kAnyType); }, [&](Base* item) {
            auto* node = dynamic_cast<BaseObj*>(item);
            if (node && isOneOf(node->type, {CntxtRep::kType, TextRep::kType})) {
                keepForUndelete(*node);
                knowledge->delItem(node, MKEEP);
            } else if (node && isOneOf(node->type, {kEntryPoint, kExitPoint})) {
                auto* point = dynamic_cast<PointRep*>(node);
                BaseObj* context = point ? point->pointOwner : nullptr;
                // Points are not stored: with MDELETE they are deleted for good, and only when
                // their context exists and is not locked.
                if (context && context->type == CntxtRep::kType && !context->locked)
                    knowledge->delItem(node, MDELETE);
            }
            return true;
        });
    }
    tailWith(DesignTree::kKnowledge, &DesignTree::populateKnowledge, false);
    return kDone;
}

Eraser::Outcome Eraser::modelBlock()
{
    auto* model = dynamic_cast<ModelRep*>(currentModel);
    if (!model)
        return kNext;
    // With nothing selected inside, the container itself is asked about and stored whole, with its
    // contents.
    if (!model->getSelected()) {
        if (!askWhole("Model Container", "Delete Container: ", *model))
            return kStopped;
        keepForUndelete(*model);
        database().removeModel(model);
        currentModel = nullptr;
    } else {
        if (!askPass(*model))
            return kStopped;
        removalPass(selectionOf(model), [&](Base* item) {
            auto* node = dynamic_cast<BaseObj*>(item);
            // Only these types can be taken out of a model; another selected item loses its
            // selection and nothing else.
            if (node && isOneOf(node->type, {18, 40, 106, 105, 46, TextRep::kType})) {
                keepForUndelete(*node);
                model->delItem(node, MKEEP);
            }
            return true;
        });
    }
    tailWith(DesignTree::kModels, &DesignTree::populateModels, false);
    return kDone;
}

Eraser::Outcome Eraser::graphBlock()
{
    GraphRep* graph = currentGraph;
    if (!graph)
        return kNext;
    Base* first = graph->getSelected();
    if (!first) {
        if (!askWhole("Graph", "Delete Graph: ", *graph))
            return kStopped;
        keepForUndelete(*graph);
        database().removeGraph(graph);
        currentGraph = nullptr;
    } else {
        // The result may be null, so it is tested before its elements are counted.
        const auto all = graph->getAllSelected();
        // With two or more selected the text is general. With one it speaks of what is selected in
        // that item, because an open family of curves loses a dot and not itself.
        const std::string text = all && all->nbElem() > 1
                                     ? std::string("Delete All Selected")
                                     : std::string("Delete what is selected\nin ") + getTypeName(first->type) + " "
                                           + first->name;
        if (TQuestionDlg::AskQuestion("", text.c_str(), nullptr) <= 0)
            return kStopped;
        removalPass(selectionOf(graph), [&](Base* item) {
            // In an open family the erase works on its dots: the selected ones go if there are
            // any, and the family stays in the graph.
            if (auto* family = dynamic_cast<CurvesRep*>(item); family && family->open) {
                if (family->getSelectedDot())
                    family->deleteSelection();
                // Ends the pass, so no other selected item is removed after an edit inside the
                // open family. The block still reaches its common tail.
                return false;
            }
            if (auto* node = dynamic_cast<BaseObj*>(item); node && isOneOf(node->type, {CurvesRep::kType, ChartRep::kType})) {
                keepForUndelete(*node);
                graph->delItem(node, MKEEP);
            }
            return true;
        });
    }
    tailWith(DesignTree::kGraphs, &DesignTree::populateGraphs, false);
    return kDone;
}

Eraser::Outcome Eraser::patternBlock()
{
    PatternRep* pattern = currentPattern;
    if (!pattern)
        return kNext;
    if (!pattern->getSelected()) {
        if (!askWhole("Pattern", "Delete Pattern: ", *pattern))
            return kStopped;
        keepForUndelete(*pattern);
        database().removePattern(pattern);
        currentPattern = nullptr;
    } else {
        if (!askPass(*pattern))
            return kStopped;
        removalPass(selectionOf(pattern), [&](Base* item) {
            // An open formation loses its selected slots and stays in the pattern; the false
            // result then ends the pass, as with an open family of curves.
            if (auto* formation = dynamic_cast<FormPattern*>(item); formation && formation->open) {
                formation->deleteSelectedSlots();
                return false;
            }
            if (auto* node = dynamic_cast<BaseObj*>(item);
                node && isOneOf(node->type, {FormPattern::kType, SearchPathRep::kType})) {
                keepForUndelete(*node);
                pattern->delItem(node, MKEEP);
            }
            return true;
        });
    }
    tailWith(DesignTree::kPatterns, &DesignTree::populatePatterns, false);
    return kDone;
}

Eraser::Outcome Eraser::sqlDbBlock()
{
    SqlDbRep* schema = currentSqlDb;
    if (!schema)
        return kNext;
    // An open schema offers itself: nothing of it is selected then.
    if (Base* first = schema->getSelected(); !first || first == schema) {
        if (!askWhole("SQL Database", "Delete Schema: ", *schema))
            return kStopped;
        // The windows of the tables are closed while the schema still belongs to the database,
        // before it goes into the store.
        schema->closeTableWindows();
        keepForUndelete(*schema);
        database().removeSqlDb(schema);
        currentSqlDb = nullptr;
    } else {
        if (!askPass(*schema))
            return kStopped;
        removalPass(selectionOf(schema), [&](Base* item) {
            // Only tables are removed; any other item selected in the schema is deselected and
            // stays.
            if (auto* table = dynamic_cast<TableRep*>(item)) {
                keepForUndelete(*table);
                schema->removeTable(table, MKEEP);
            }
            return true;
        });
    }
    tailWith(DesignTree::kSqlDbs, &DesignTree::populateSqlDbs, false);
    return kDone;
}

template <class List>
Eraser::Outcome Eraser::diagramListBlock(List* list, DesignTree::Branch branch, void (DesignTree::*populate)(bool))
{
    // A null list and a list without a selection both give null, and the command passes to the
    // next block.
    Base* first = list ? list->members.getSelected() : nullptr;
    if (!first)
        return kNext;
    if (!askPass(first, list->members.countSelected(kAnyType)))
        return kStopped;
    // The list is asked again after each removal, so the pass never walks over a list that is
    // changing.
    removalPass([list] { return list->members.getSelected(); }, [list](Base* item) {
        if (auto* member = dynamic_cast<BaseObj*>(item)) {
            keepForUndelete(*member);
            list->remove(member, MKEEP);
        }
        return true;
    });
    tail(branch);
    // Cleared before the tree is populated, since the attachment may be one of the members just
    // removed.
    currentAttachment = nullptr;
    ((*main_.designTree).*populate)(true);
    return kDone;
}

template <class List>
Eraser::Outcome Eraser::navigationBlock(List* list, int type, const char* title, DesignTree::Branch branch,
                                        void (DesignTree::*populate)(bool))
{
    // Only items of the given type count, both here and in the pass; anything else in the list is
    // ignored.
    Base* first = list ? list->getSelectedOfType(type) : nullptr;
    if (!first)
        return kNext;
    // While the simulation is active no question is asked and nothing is removed, but the block
    // still runs its tail and ends the command.
    if (simulationActive()) {
        TWarningDlg::ShowWarning(title, "Forbiden during Runtime", 1);
    } else {
        if (!askPass(first, list->getList()->countSelected(type)))
            return kStopped;
        // The item is stored first and then forgotten by the list, which leaves the object itself
        // alive.
        removalPass([list, type] { return list->getSelectedOfType(type); }, [list](Base* item) {
            keepForUndelete(*item);
            list->forget(item);
            return true;
        });
    }
    currentAttachment = nullptr;
    tailWith(branch, populate, true);
    return kDone;
}

Eraser::Outcome Eraser::flightPlanBlock()
{
    return navigationBlock(currentFlightPlans, FlightPlan::kType, "Flight-Plan", DesignTree::kRNav,
                           &DesignTree::populateRNav);
}

Eraser::Outcome Eraser::orbitBlock()
{
    return navigationBlock(currentOrbits, OrbitRep::kType, "Orbit", DesignTree::kOrbits, &DesignTree::populateOrbits);
}

Eraser::Outcome Eraser::entityBlock()
{
    EntRep* entity = currentEntity;
    // Offers the entity's own selected items first, then the points of its plan. Only a placed
    // entity with a plan has the second kind, so other entities end with null.
    auto next = [entity]() -> Base* {
        if (Base* item = entity->getSelectedOfType(kAnyType))
            return item;
        auto* placed = dynamic_cast<EntScnRep*>(entity);
        return placed && placed->plan ? placed->plan->getSelected() : nullptr;
    };
    // The lambda reads through the entity, so it may be called only after the null test.
    Base* first = entity ? next() : nullptr;
    if (!first)
        return kNext;
    if (!askPass(first, selectedCount(*entity)))
        return kStopped;
    removalPass(next, [entity](Base* item) {
        // Plan points leave through the placed entity and are not passed to keepForUndelete here.
        if (auto* point = dynamic_cast<PlanPoint*>(item)) {
            if (auto* placed = dynamic_cast<EntScnRep*>(entity))
                placed->removePlanPoint(point);
            return true;
        }
        auto* node = dynamic_cast<BaseObj*>(item);
        if (!node)
            return true;
        if (isOneOf(node->type, {kEntryPoint, kExitPoint})) {
            auto* owned = dynamic_cast<PointRep*>(node);
            BaseObj* owner = owned ? owned->pointOwner : nullptr;
            // A point goes only if it hangs on a logic or a knowledge that is not locked; under a
            // locked owner it stays.
            if (owner && !owner->locked && isOneOf(owner->type, {kLogicAttachment, kKnowledgeAttachment})) {
                // The entity forgets the point while it still exists, because releasing it with
                // MDELETE does not keep it for the store.
                entity->forget(node);
                releasePoint(node, MDELETE);
            }
        } else if (isOneOf(node->type, {kLogicAttachment, kKnowledgeAttachment, kModelAttachment})) {
            // The node is the current behaviour only while it is stored and taken off. Clearing it
            // afterwards keeps the workspace from pointing at something the entity no longer has.
            workspace.currentBehaviour = node;
            keepForUndelete(*node);
            entity->takeBhv(node);
            workspace.currentBehaviour = nullptr;
        } else if (node->type == TextRep::kType) {
            keepForUndelete(*node);
            // Labels leave by their own call; MKEEP leaves them alive for the store.
            entity->removeLabel(node, MKEEP);
        }
        return true;
    });
    tail();
    return kDone;
}

Eraser::Outcome Eraser::scenarioObjectsBlock()
{
    ScnRep* scenario = currentScenario;
    Base* first = scenario ? scenario->getSelected() : nullptr;
    if (!first)
        return kNext;
    // Its own entities and entries count, not the selected scenarios of the database.
    if (!askPass(first, selectedCount(*scenario)))
        return kStopped;
    // Read once, so the whole pass follows the same rule even if the simulation changes state
    // meanwhile.
    const bool running = simulationActive();
    removalPass(selectionOf(scenario), [&](Base* item) {
        // The diagram of the shown entity is emptied before that entity is removed, so nothing is
        // left drawing it.
        if (item == currentEntity)
            main_.clearDiagram(nullptr);
        // The branch is flagged by type before anything is removed, so it is flagged during a
        // simulation too.
        if (item->type == kEntityType)
            main_.designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 1;
        else if (item->type == kCatalogType)
            main_.designTree->treeDirtyFlags[DesignTree::kCatalogs] = 1;
        auto* entity = dynamic_cast<EntRep*>(item);
        if (!entity)
            return true;
        // A running simulation is only asked, by name, to remove an entity, and nothing goes into
        // the store. Selected items of other types are deselected and stay.
        if (running) {
            if (entity->type == kEntityType)
                scenario->requestRemove(entity->name, 0);
            return true;
        }
        keepForUndelete(*entity);
        // At rest the entity leaves the scenario at once, and MKEEP leaves it alive for the store.
        scenario->removeEntity(entity, MKEEP);
        return true;
    });
    // Emptied at the end in any case, even when the shown entity was not among the removed ones.
    main_.clearDiagram(nullptr);
    tail();
    main_.designTree->refreshScenarioNode(false);
    return kDone;
}

Eraser::Outcome Eraser::wholeScenarioBlock()
{
    ScnRep* scenario = currentScenario;
    // An erase from the keyboard never takes a whole scenario; the command then falls through to
    // the last block.
    if (!scenario || workspace.keyboardErase)
        return kNext;
    // The copy serves both questions; both must be answered with yes before anything is touched.
    const std::string name = scenario->name;
    if (TQuestionDlg::AskQuestion("Warning", ("Delete Scenario: " + name).c_str(), nullptr) <= 0)
        return kStopped;
    if (TQuestionDlg::AskQuestion("Please Confirm", ("Delete\nthe FULL SCENARIO: " + name).c_str(), nullptr) <= 0)
        return kStopped;
    // Copied entities and catalogs are dropped from the clipboard before their scenario leaves the
    // database.
    cutPaste.removeType(kEntityType);
    cutPaste.removeType(kCatalogType);
    main_.clearDiagram(nullptr);
    // The dialogs have to close first, because the next line pushes the scenario into the store
    // directly, without keepForUndelete.
    closeScenarioDialogs(*scenario);
    undeleteObj.push(scenario);
    database().removeScenario(scenario);
    // Both pointers are cleared before the refresh at the end, which would otherwise still find
    // the removed scenario current.
    currentScenario = nullptr;
    currentAttachment = nullptr;
    for (const char* label : {"lb_Ent", "lb_EntSelected", "lb_ScnSelected"})
        main_.setControlText(label, "");
    main_.setObjectLabels("", "");
    main_.enableToolBar(main_.MainToolBar, 0);
    main_.enableToolBar(main_.TB_Scn, 0);
    main_.designTree->populateCatalogs(false);
    main_.designTree->treeDirtyFlags[DesignTree::kScenarios] = 1;
    main_.designTree->treeDirtyFlags[DesignTree::kCatalogs] = 1;
    // This block does not use the common tail, so it marks the database and flags the tree
    // branches itself.
    database().modified = 1;
    main_.refreshAll();
    return kDone;
}

Eraser::Outcome Eraser::attachmentBlock()
{
    if (!currentAttachment)
        return kNext;
    const std::string text = std::string("Don't know how to delete ") + currentAttachment->name;
    TInformDlg::ShowInform("Delete", text.c_str(), 1);
    // Nothing is removed, but the result is kDone, so the caller goes on to clear the attachment.
    return kDone;
}

void TMainApp::sel_erase(QObject*)
{
    // The command is ignored while another window of the application is active; a direct call of
    // eraseSelection does not make this test.
    if (QApplication::activeWindow() == this)
        eraseSelection();
}

void TMainApp::eraseSelection()
{
    // A stopped run changes nothing further: the keyboard flag and the current attachment stay as
    // they are.
    if (!Eraser(*this).run())
        return;
    workspace.keyboardErase = 0;
    currentAttachment = nullptr;
    // The open dialogs are filled again after the removal and before the repaint, so both work
    // from what is left.
    dialogs.refillDialogs();
    refreshAll();
}
