// The delete command of the design tree: the object the selected node stands for goes after a
// question, into the undelete store but for a scenario; on the Runtime tab of a running
// simulation the selected player leaves the simulation instead.

#include <QTabBar>
#include <QTreeWidget>

#include <functional>
#include <string>

#include "app/diagram/EraseSupport.h"
#include "app/shell/TMainApp.h"
#include "core/Ui.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/EnvData.h"

namespace {

// The index counts from 0, so this is the second tab of TabEnv; sel_del() tests it before it looks
// at the design tree.
constexpr int kRuntimeTab = 1;
// The tree router keeps its own copies of these three kinds with the same values, 17, 14 and 63,
// so a changed kind has to change in both places.
constexpr int kScenarioType = 17;
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
// The page numbers are the kinds of folder nodes: showEnvironmentPage() puts the chosen folder's
// kind into diagramMode, and run() compares that with them.
constexpr int kScenariosPage = 1002;
constexpr int kEntitiesPage = 1027;
constexpr int kCatalogPage = 1029;

// A database-wide container kind of the tree: its node kind and page, its current object, its
// list, its texts and what its removal clears.
struct ContainerRow {
    // A row is taken when the node's kind equals this or diagramMode equals the page, so one row
    // serves both a chosen object and its folder.
    int kind;
    int page;
    // The current objects are globals of different pointer types, so the table reaches them
    // through functions. The setter's static cast relies on getting an object of the row's own
    // kind, or null.
    BaseObj* (*current)();
    void (*setCurrent)(BaseObj*);
    GfxObjList& (*list)(Database&);
    const char* question;
    // Null for a kind without the reference test.
    bool (Database::*referenced)(const char*) const;
    // Null wherever the test above is null; container() reads it after the test has said yes.
    const char* referencedText;
    const char* lockText;
    // A member pointer, bound to the window with main_.*row.bar, so the table itself holds no
    // window.
    QToolBar* TMainApp::*bar;
    // False in the pattern row alone, for which container() skips clearLabels().
    bool labels;
    DesignTree::Branch branch;
    void (Database::*remove)(BaseObj*, int);
};

// run() tries the rows from the top and stops at the first match. Graph, Pattern and SqlDb have no
// reference test, so they get the plain question with the object's name.
const ContainerRow kContainers[] = {
    {LogkRep::kType, 1005, [] { return static_cast<BaseObj*>(currentLogic); },
     [](BaseObj* object) { currentLogic = static_cast<LogkRep*>(object); },
     [](Database& db) -> GfxObjList& { return db.logics.members; }, "Delete Logic:", &Database::logicInUse,
     "The Logic is Referenced!\nDo you want to delete it", "Logic is Locked!", &TMainApp::TB_Lgk, true,
     DesignTree::kLogics, &Database::removeLogic},
    {KnowRep::kType, 1016, [] { return currentKnow; }, [](BaseObj* object) { currentKnow = object; },
     [](Database& db) -> GfxObjList& { return db.knowledges.members; }, "Delete Knowledge:", &Database::knowInUse,
     "The Knowledge is Referenced!\nDo you want to delete it", "Knowledge is Locked!", &TMainApp::TB_Knw, true,
     DesignTree::kKnowledge, &Database::removeKnowledge},
    {ModelRep::kType, 1020, [] { return currentModel; }, [](BaseObj* object) { currentModel = object; },
     [](Database& db) -> GfxObjList& { return db.models.members; }, "Delete Model Group:", &Database::modelInUse,
     "The Model is Referenced!\nDo you want to delete it", "Model is Locked!", &TMainApp::TB_Mdl, true,
     DesignTree::kModels, &Database::removeModel},
    {GraphRep::kType, 1022, [] { return static_cast<BaseObj*>(currentGraph); },
     [](BaseObj* object) { currentGraph = static_cast<GraphRep*>(object); },
     [](Database& db) -> GfxObjList& { return db.graphs.members; }, "Delete Graph:", nullptr, nullptr,
     "Graph is Locked!", &TMainApp::TB_Gph, true, DesignTree::kGraphs, &Database::removeGraph},
    {PatternRep::kType, 1045, [] { return static_cast<BaseObj*>(currentPattern); },
     [](BaseObj* object) { currentPattern = static_cast<PatternRep*>(object); },
     [](Database& db) -> GfxObjList& { return db.patterns.members; }, "Delete Pattern:", nullptr, nullptr,
     "Pattern is Locked!", &TMainApp::TB_Ptn, false, DesignTree::kPatterns, &Database::removePattern},
    {SqlDbRep::kType, 1048, [] { return static_cast<BaseObj*>(currentSqlDb); },
     [](BaseObj* object) { currentSqlDb = static_cast<SqlDbRep*>(object); },
     [](Database& db) -> GfxObjList& { return db.sqlDbs.schemas; }, "Delete SqlDb:", nullptr, nullptr,
     "SqlDb is Locked!", &TMainApp::TB_Sql, true, DesignTree::kSqlDbs, &Database::removeSqlDb},
};

// The answer to a delete question: 1 yes, 0 no (the object deselected), -1 cancel.
int askDelete(const char* text, const char* subject)
{
    // The subject is null where the text already names the object, as in entity(), and for the
    // reference texts. Callers take an answer above 0 as yes and one below 0 as cancel.
    return TQuestionDlg::AskQuestion("", text, subject);
}

std::string kindAndName(const Base& object)
{
    return std::string("Delete ") + getTypeName(object.type) + ": " + object.name;
}

} // namespace

// One run of the tree's delete command on the main window.
class TreeDeleter {
public:
    // The window is held by reference, so a deleter must not outlive it; sel_del() makes one as a
    // temporary for a single run.
    explicit TreeDeleter(TMainApp& main) : main_(main) {}

    // False when the command ended without the common end.
    bool run(int kind);

private:
    bool container(const ContainerRow& row);
    // An item of the shown model or pattern after its question's answer.
    bool containerItem(BaseObj& owner, BaseObj& item, int answer, DesignTree::Branch branch,
                       const std::function<void()>& takeOut);
    bool modelItem();
    bool patternItem(int kind);
    bool scenario();
    bool entity(int kind);
    // The object is locked: the warning, the object deselected.
    static bool refuseLocked(Base& object, const char* text);
    void clearLabels();

    TMainApp& main_;
};

bool TreeDeleter::run(int kind)
{
    // The router zeroes diagramMode for a newly chosen node and showEnvironmentPage() sets it
    // again for a folder. So the page tests answer for folders, the kind tests for objects.
    for (const ContainerRow& row : kContainers)
        if (kind == row.kind || diagramMode == row.page)
            return container(row);
    // These kinds repeat the model row of the router's itemRowOf(), and 99 and 123 below repeat
    // its pattern row. A kind added there needs adding here before its items can be deleted.
    if (isOneOf(kind, {18, 40, 106, 105, 46}))
        return modelItem();
    if (isOneOf(kind, {99, 123}))
        return patternItem(kind);
    if (kind == kScenarioType || diagramMode == kScenariosPage)
        return scenario();
    if (isOneOf(kind, {kEntityType, kCatalogType}) || diagramMode == kEntitiesPage || diagramMode == kCatalogPage)
        return entity(kind);
    // A kind without a branch removes nothing here but still gets the common end in sel_del().
    return true;
}

bool TreeDeleter::refuseLocked(Base& object, const char* text)
{
    // Callers test this behind the answer in an || expression, so the lock is looked at after a
    // yes: the user is asked first and refused afterwards.
    if (!object.locked)
        return false;
    TWarningDlg::ShowWarning("", text, 1);
    object.select(0);
    return true;
}

void TreeDeleter::clearLabels()
{
    main_.setControlText("lb_Ent", "");
    main_.setControlText("lb_EntSelected", "");
}

bool TreeDeleter::container(const ContainerRow& row)
{
    Database& db = database();
    BaseObj* object = row.current();
    if (!object) {
        // A list page without a current object: each selected member in turn, on its own.
        Offers offers;
        // The nested sel_del() reads the same tree node, finds the same row and now has a current
        // object, so it takes the path below. A no or a lock deselects the member and a cancel
        // deselects the whole list, which lets the next search move on or end.
        while (auto* member = dynamic_cast<BaseObj*>(row.list(db).getSelectedOfType(row.kind))) {
            // Ends the loop when fresh() does not accept the member, so one that stays selected is
            // not offered without end.
            if (!offers.fresh(member))
                break;
            row.setCurrent(member);
            main_.sel_del(nullptr);
            // After a no the member is still current. Left that way, the folder's next delete
            // would skip the list and ask about this member again.
            if (row.current() == member)
                row.setCurrent(nullptr);
        }
        // The nested runs have done their own common end, so the outer one leaves it out.
        return false;
    }
    // The null check comes first, so a row without a test goes straight to the plain question. A
    // logic in use gets the reference text without its name, any other logic gets "Delete Logic:"
    // with it. The test changes the text, not the choice.
    const int answer = row.referenced && (db.*row.referenced)(object->name)
                           ? askDelete(row.referencedText, nullptr)
                           : askDelete(row.question, object->name);
    if (answer == 0)
        object->select(0);
    else if (answer < 0)
        row.list(db).unselectAll();
    if (answer <= 0 || refuseLocked(*object, row.lockText))
        return false;
    if (auto* logic = dynamic_cast<LogkRep*>(object))
        logic->openGroup(nullptr);
    // The object is handed to the undelete store while it is still in its list; the removal
    // follows.
    keepForUndelete(*object);
    (db.*row.remove)(object, MKEEP);
    // The removed object must not stay current: a logic goes through dropDiagramOwners(), the
    // other rows clear their own pointer.
    if (row.kind == LogkRep::kType)
        dropDiagramOwners();
    else
        row.setCurrent(nullptr);
    if (row.labels)
        clearLabels();
    main_.enableToolBar(main_.MainToolBar, 0);
    main_.enableToolBar(main_.*row.bar, 0);
    // The tree is not rebuilt here: the flag marks the branch, and sel_del() calls refreshAll() at
    // its end.
    main_.designTree->treeDirtyFlags[row.branch] = 1;
    return true;
}

bool TreeDeleter::containerItem(BaseObj& owner, BaseObj& item, int answer, DesignTree::Branch branch,
                                const std::function<void()>& takeOut)
{
    // The question is already answered on entry, since the callers pass askDelete() as an
    // argument. A no deselects this item, a cancel clears the owner's selection, and both skip the
    // common end.
    if (answer == 0)
        item.select(0);
    else if (answer < 0)
        owner.unselect();
    if (answer <= 0)
        return false;
    keepForUndelete(item);
    // Model and pattern each have their own delItem(), so the caller supplies the removal; it runs
    // after the item has been stored.
    takeOut();
    main_.designTree->treeDirtyFlags[branch] = 1;
    return true;
}

bool TreeDeleter::modelItem()
{
    auto* model = dynamic_cast<ModelRep*>(currentModel);
    // A selected object that is not a BaseObj counts as no selection here.
    auto* item = model ? dynamic_cast<BaseObj*>(model->getSelected()) : nullptr;
    if (!item)
        return true;
    const std::string text = std::string("Delete ") + getTypeName(item->type) + ":";
    return containerItem(*model, *item, askDelete(text.c_str(), item->name), DesignTree::kModels,
                         [model, item] { model->delItem(item, MKEEP); });
}

bool TreeDeleter::patternItem(int kind)
{
    PatternRep* pattern = currentPattern;
    auto* item = pattern ? dynamic_cast<BaseObj*>(pattern->getSelected()) : nullptr;
    if (!item)
        return true;
    // The type name comes from the node's kind, where modelItem() takes it from the item. The name
    // is already part of this text, hence the null subject.
    const std::string text = std::string("Delete ") + getTypeName(kind) + ": " + item->name;
    return containerItem(*pattern, *item, askDelete(text.c_str(), nullptr), DesignTree::kPatterns,
                         [pattern, item] { pattern->delItem(item, MKEEP); });
}

bool TreeDeleter::scenario()
{
    Database& db = database();
    // The database's selected scenario steps in when none is current. So the comparison with
    // currentScenario further down holds exactly when a current one existed.
    ScnRep* scenario = currentScenario ? currentScenario : dynamic_cast<ScnRep*>(db.getSelected(kScenarioType));
    if (!scenario)
        return false;
    const int answer = askDelete("Delete Scenario:", scenario->name);
    if (answer == 0)
        scenario->select(0);
    else if (answer < 0)
        db.unselectAll();
    if (answer <= 0 || refuseLocked(*scenario, "Scenario is Locked!"))
        return false;
    // The button texts have to be set before the second question is asked. Refusing here leaves
    // the scenario selected, unlike a no to the first question.
    TQuestionDlg::setButtons("Delete!", "Keep it!", nullptr);
    const std::string confirm = std::string("Delete the FULL SCENARIO: ") + scenario->name;
    if (TQuestionDlg::AskQuestion("Please Confirm, no Undo!", confirm.c_str(), nullptr) <= 0)
        return false;
    if (scenario == currentScenario)
        main_.clearDiagram(nullptr);
    // The dialogs are closed by reference to the scenario, so this has to come before
    // delScenario() takes it away.
    closeScenarioDialogs(*scenario);
    db.delScenario(scenario);
    currentScenario = nullptr;
    currentAttachment = nullptr;
    clearLabels();
    main_.setControlText("lb_ScnSelected", "");
    main_.setObjectLabels("", "");
    main_.enableToolBar(main_.MainToolBar, 0);
    main_.enableToolBar(main_.TB_Scn, 0);
    // The router looks up entities and catalog objects in the current scenario, so their branches
    // go stale together with the scenario's own.
    for (DesignTree::Branch branch : {DesignTree::kScenarios, DesignTree::kScenarioEntities, DesignTree::kCatalogs})
        main_.designTree->treeDirtyFlags[branch] = 1;
    return true;
}

bool TreeDeleter::entity(int kind)
{
    ScnRep* scenario = currentScenario;
    EntRep* entity = currentEntity;
    if (!entity) {
        // The selected objects of the scenario in turn, each on its own.
        Offers offers;
        // Same scheme as in container(): the nested call finds currentEntity set and takes the
        // path below. Without a scenario the condition is null at once and nothing is asked.
        while (auto* member = scenario ? dynamic_cast<EntRep*>(scenario->getSelected()) : nullptr) {
            if (!offers.fresh(member))
                break;
            currentEntity = member;
            main_.sel_del(nullptr);
            if (currentEntity == member)
                currentEntity = nullptr;
        }
        return false;
    }
    const std::string text = kindAndName(*entity);
    const int answer = askDelete(text.c_str(), nullptr);
    if (answer == 0)
        entity->select(0);
    else if (answer < 0 && scenario)
        scenario->unselectAll(kAnyType);
    if (answer <= 0 || refuseLocked(*entity, "Entity is Locked!"))
        return false;
    entity->unselect();
    // In a running simulation the removal is requested by name, and nothing goes into the undelete
    // store on this path.
    if (scenario && simulationActive()) {
        scenario->requestRemove(entity->name, 1);
    } else if (scenario) {
        keepForUndelete(*entity);
        scenario->removeEntity(entity, MKEEP);
    }
    main_.clearDiagram(nullptr);
    clearLabels();
    main_.setObjectLabels("", "");
    main_.enableToolBar(main_.MainToolBar, 0);
    main_.enableToolBar(main_.TB_Ent, 0);
    // A chosen entity has kind 14; for a folder the page decides, so 1027 marks the entity branch
    // and 1029 the catalog branch.
    const bool entities = kind == kEntityType || diagramMode == kEntitiesPage;
    main_.designTree->treeDirtyFlags[entities ? DesignTree::kScenarioEntities : DesignTree::kCatalogs] = 1;
    return true;
}

void TMainApp::sel_del(QObject*)
{
    // This branch asks no question and leaves the modified flag alone. The tree flag and the
    // refresh follow even when no player is selected.
    if (simulationActive() && TabEnv->currentIndex() == kRuntimeTab) {
        if (Base* player = currentScenario ? currentScenario->getSelected() : nullptr)
            currentScenario->requestRemove(player->name, 1);
        designTree->treeDirtyFlags[DesignTree::kScenarioEntities] = 1;
        refreshAll();
        return;
    }
    QTreeWidgetItem* node = DesignEnv->currentItem();
    selectedEnvNode = node;
    if (!node)
        return;
    // False covers a no, a cancel, a lock and the list loops, whose nested calls have already been
    // through the lines below.
    if (!TreeDeleter(*this).run(treeNodeKind(node)))
        return;
    database().modified = 1;
    // selectItem() makes the chosen item the attachment, so it may be the very object just
    // removed; it is cleared before the dialogs are refilled.
    currentAttachment = nullptr;
    dialogs.refillDialogs();
    refreshAll();
}
