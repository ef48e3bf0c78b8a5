// The repository's commands: New, Open, Save and Save As of the repository file, moving objects
// to and from the database, and the repository tree's clicks, renames, deletes and locks.

#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/diagram/EraseSupport.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/Repository.h"
#include "database/TypeIds.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/orbit/OrbitRep.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/EnvData.h"

namespace {

// Qt separates the choices by a double semicolon. The second choice lets the user pick a file of
// any extension, so repositoryNameOf has to check what comes back.
constexpr const char* kRepositoryFilter = "Repository Files (*.rep);;All Files (*)";

// The folder with its links and dots resolved, as far as it exists.
std::filesystem::path resolvedFolder(const std::filesystem::path& folder)
{
    // With an error code the call reports a failure instead of throwing.
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
    // The fallback works on the text alone, without asking the disk: "a/./b/../c" becomes "a/c",
    // but links stay unresolved.
    return error ? folder.lexically_normal() : resolved;
}

// The repositories' folder, made when it is missing: the shipped preferences name one that a new
// installation lacks.
const char* repositoryFolder(const char* folder)
{
    // A failed creation is only logged and the folder is returned all the same; the save or the
    // file chooser then meets the missing folder itself. The pointer returned is the caller's own.
    if (!dirExists(folder) && makeDir(folder) != 0)
        guiLogPrintf("Cannot create the repository folder <%s>\n", folder);
    return folder;
}

// The repository name of a chosen file: its base name when it is a repository file of the
// repositories' folder (a save may leave out the extension); empty, with the refusal shown,
// for any other file, so that no other file of that name is read or written over.
std::string repositoryNameOf(const std::string& chosen, const char* folder, bool saving)
{
    const std::filesystem::path file(chosen);
    const std::string extension = file.extension().string();
    // Opening "demo.rep" is accepted and "demo" is not, while saving accepts both; "demo.txt" is
    // refused in either case. The comparison is case-sensitive, so ".REP" is refused as well.
    const bool repositoryFile = extension == ".rep" || (saving && extension.empty());
    // Both folders are resolved before they are compared, so a path that reaches the repositories'
    // folder through a link or dots still counts as that folder.
    if (!repositoryFile || file.stem().empty() ||
        resolvedFolder(file.parent_path()) != resolvedFolder(std::filesystem::path(folder))) {
        const std::string text = std::string("Repositories are kept in\n") + folder + "\nChoose a .rep file there.";
        TErrorDlg::ShowError("", text.c_str(), 1);
        return "";
    }
    const std::string name = file.stem().string();
    // The array's size includes the terminator, so a name as long as the array would not fit.
    // Refusing it here means the later snprintf into repositoryName cannot cut a name short.
    if (name.size() >= sizeof Preferences::repositoryName) {
        TErrorDlg::ShowError("", "Repository name is too long!", 1);
        return "";
    }
    return name;
}

// The database's code section of a repository code section's kind, and the warning of its copy.
struct CodeTarget {
    // Matched against the ownerKind of the section to be copied.
    int kind;
    // Index of the database's section list whose first class receives the texts.
    ClassList::Section section;
    const char* copied;
};
// One row for each kind of code that can be copied; copyCodeSection does nothing for a kind
// without a row.
constexpr CodeTarget kCodeTargets[] = {
    {kGlobalCode, ClassList::kGlobal, "Global code has been copied"},
    {kScenarioCode, ClassList::kScenario, "Scenario code has been copied"},
    {kEntityCode, ClassList::kEntity, "Entity code has been copied"},
    {kPlayerCode, ClassList::kPlayer, "Player code has been copied"},
};

// The texts of a code section into the database's section of its kind.
void copyCodeSection(BaseCode& code)
{
    // Looks for the row of the section's kind and overwrites the texts of the first class in the
    // matching database section. At most one row is used.
    for (const CodeTarget& target : kCodeTargets) {
        DArray<ClassDef>& classes = database().classes.sections[target.section];
        // An empty database section has no class to write to, so the copy ends without a change
        // and without a message.
        if (target.kind != code.ownerKind || classes.nbElem() == 0)
            continue;
        for (int i = 0; i < BaseCode::kSections; ++i)
            code.code[i].copyTo(&classes[0]->code.code[i]);
        database().modified = 1;
        TWarningDlg::ShowWarning("", target.copied, 1);
        return;
    }
}

// Where the clipboard's copy of a repository object is to be pasted.
const char* pasteTarget(int type)
{
    // The numbers are type ids of items that live inside a container. The groups for knowledge,
    // model, graph and pattern are the ones showRepositoryObject uses to choose a holder, so a new
    // item type has to be entered in both places.
    if (isOneOf(type, {14, 63}))
        return "Select now a Scenario\nand use the Paste button";
    if (type == 29)
        return "Select now a Knowledge\nand use the Paste button";
    if (isOneOf(type, {18, 40, 106, 105, 46}))
        return "Select now a Model\nand use the Paste button";
    if (isOneOf(type, {42, 80}))
        return "Select now a Graph\nand use the Paste button";
    if (type == 99)
        return "Select now a Pattern\nand use the Paste button";
    // Any type not listed above is taken for an item of a logic, as in the last branch of
    // showRepositoryObject.
    return "Select now a Logic\nand use the Paste button";
}

// The question asked before an item that a repository scenario attaches is deleted.
const char* referenceQuestion(const ::Repository& rep, int kind, const char* name)
{
    // References are looked up by name and only for the three container kinds tested here. A null
    // result means that btn_delrepClick can skip this first question.
    if (kind == LogkRep::kType && rep.scenarioUsesLogic(name))
        return "This Logic is Referenced!\nDo you want to delete it";
    if (kind == KnowRep::kType && rep.scenarioUsesKnowledge(name))
        return "This Knowledge is Referenced!\nDo you want to delete it";
    if (kind == ModelRep::kType && rep.scenarioUsesModel(name))
        return "This Model is Referenced!\nDo you want to delete it";
    return nullptr;
}

// Searches by id, not by position or name. The pointer is borrowed from the category, and null
// means that the category has no such entry.
RepEntry* entryOf(const RepCateg& category, int id)
{
    for (RepEntry* entry : category.entries)
        if (entry->id == id)
            return entry;
    return nullptr;
}

} // namespace

// The buttons and the tree have to exist before this runs, as they are looked up by name here. It
// is meant for one call: a second would connect each lambda again and run every command twice per
// click.
void TMainApp::connectRepositoryCommands()
{
    // Passes the button itself to the handler as its sender. The inner lambda outlives this call,
    // so it holds the pointer and the handler by value.
    auto onClick = [this](const char* name, auto handler) {
        auto* pressed = findChild<QToolButton*>(fromLatin1(name));
        connect(pressed, &QToolButton::clicked, this, [this, pressed, handler] { (this->*handler)(pressed); });
    };
    onClick("sl_newrep", &TMainApp::sl_newrepClick);
    onClick("sl_openrep", &TMainApp::sl_openrepClick);
    onClick("btn_torep", &TMainApp::btn_torepClick);
    onClick("btn_fromrep", &TMainApp::btn_fromrepClick);
    onClick("btn_delrep", &TMainApp::btn_delrepClick);
    onClick("btn_lockrep", &TMainApp::btn_replockClick);
    // Connected apart from the others because sl_saverpClick takes no sender and returns a result.
    connect(findChild<QToolButton*>(QStringLiteral("sl_saverep")), &QToolButton::clicked, this,
            [this] { sl_saverpClick(); });
    // Covers the mouse; the arrow keys reach sel_repository through sel_rep_change.
    connect(Repository, &QTreeWidget::itemClicked, this, [this] { sel_repository(Repository); });
}

// Remembers the database's scenario for leaveRepositoryMode. Commands call this again while the
// mode is already on, so a scenario that is already saved is not overwritten.
void TMainApp::enterRepositoryMode()
{
    if (!workspace.savedScenario && currentScenario)
        workspace.savedScenario = currentScenario;
    repositoryMode = 1;
}

void TMainApp::leaveRepositoryMode()
{
    // The saved scenario may have been deleted since.
    ScnRep* saved = workspace.savedScenario;
    // Forgotten whether or not it is restored, so that the next enterRepositoryMode saves the
    // scenario current at that time.
    workspace.savedScenario = nullptr;
    // The pointer is only looked up in the database's list until it is known to be there; a
    // scenario deleted meanwhile leaves currentScenario as it is.
    if (repositoryMode && saved && database().scenarios.hasElem(saved)) {
        currentScenario = saved;
        database().setCurrentScenario(saved);
    }
    repositoryMode = 0;
}

// Lets go of the shown containers and the current code section. Run it before repository objects
// are deleted or another is shown, as the diagram would otherwise keep pointing at the old ones.
void TMainApp::clearRepositoryView()
{
    clearDiagram(nullptr);
    clearShownContainers();
    currentCode = nullptr;
}

// Has to run before the repository is cleared, since the question is about the contents that the
// clear discards. An unmodified repository asks nothing.
void TMainApp::offerRepositorySave()
{
    if (repository().modified &&
        TQuestionDlg::AskQuestion("", "Current Repository is modified.\nDo you want to save it", nullptr) == 1)
        sl_saverpClick();
}

// Shows the outcome to the user and returns it. The name in the preferences is left to the
// callers, so that Save As can change it after a success only.
bool TMainApp::writeRepository(const char* name)
{
    if (!repository().save(repositoryFolder(preferences_.repositoryPath), name)) {
        TErrorDlg::ShowError("", "Cannot save the Repository!", 1);
        return false;
    }
    addOutput("Done!");
    return true;
}

// The current scenario is remembered and the save is offered first, while the old contents and
// name are still there; only then are the view, the repository and the name emptied.
void TMainApp::sl_newrepClick(QObject*)
{
    enterRepositoryMode();
    offerRepositorySave();
    // The shown objects are let go of before the repository deletes them.
    clearRepositoryView();
    repository().clear();
    // enterRepositoryMode has kept the scenario, so it can come back when the mode is left.
    currentScenario = nullptr;
    currentAttachment = nullptr;
    // With no name, the next save goes to saveRepositoryAs and asks for one.
    preferences_.repositoryName[0] = '\0';
    setControlText("lb_RepActive", "");
    // The database's build options are set again from the preferences, each copy bounded by the
    // size of its array.
    DbOptions& options = database().options;
    std::snprintf(options.compName, sizeof options.compName, "%s", preferences_.compilerPath);
    std::snprintf(options.linkName, sizeof options.linkName, "%s", preferences_.linkerPath);
    options.setRuntimePath(preferences_.runtimePath);
    options.setDbName(preferences_.databaseName);
    refreshRepository();
    refreshAll();
}

void TMainApp::sl_openrepClick(QObject*)
{
    FileQuery query;
    query.folder = repositoryFolder(preferences_.repositoryPath);
    query.filter = kRepositoryFilter;
    const std::string chosen = chooseFile(query);
    // An empty result is a cancelled chooser; nothing has been changed yet.
    if (chosen.empty())
        return;
    // A file the repository would not read is refused before anything is emptied.
    const std::string name = repositoryNameOf(chosen, preferences_.repositoryPath, false);
    if (name.empty())
        return;
    enterRepositoryMode();
    offerRepositorySave();
    // Set only after offerRepositorySave, because a save accepted there writes under the name held
    // here. Set any earlier, the old contents would go into the newly chosen file.
    std::snprintf(preferences_.repositoryName, sizeof preferences_.repositoryName, "%s", name.c_str());
    ::Repository& rep = repository();
    clearRepositoryView();
    rep.clear();
    if (rep.open(preferences_.repositoryPath, preferences_.repositoryName)) {
        setControlText("lb_RepActive", preferences_.repositoryName);
        addOutput("Done!");
    } else {
        TErrorDlg::ShowError("", "Cannot load the Repository!", 1);
        // The old contents are gone by now, so the name goes too; otherwise a plain save would
        // write the emptied repository over the file that failed to load.
        preferences_.repositoryName[0] = '\0';
        setControlText("lb_RepActive", "");
    }
    // Done after a success and a failure alike, as in both cases the nodes of the previous
    // repository no longer apply.
    clearRepTree();
    refreshRepository();
    refreshAll();
}

// True means that a file was written. A locked session, a cancelled or refused name and a failed
// write all give false.
bool TMainApp::sl_saverpClick()
{
    if (options_.readOnly) {
        TWarningDlg::ShowWarning("", "Locked mode!\nCannot Save Repository", 1);
        return false;
    }
    enterRepositoryMode();
    // The branch returns directly because saveRepositoryAs does its own refresh.
    if (!preferences_.repositoryName[0])
        return saveRepositoryAs();
    const bool saved = writeRepository(preferences_.repositoryName);
    refreshRepository();
    return saved;
}

void TMainApp::sl_saveasrpClick(QObject*)
{
    saveRepositoryAs();
}

bool TMainApp::saveRepositoryAs()
{
    // Tested here as well as in sl_saverpClick, since sl_saveasrpClick comes straight to this
    // method.
    if (options_.readOnly) {
        TWarningDlg::ShowWarning("", "Locked mode!\nCannot Save Repository", 1);
        return false;
    }
    FileQuery query;
    query.save = true;
    query.folder = repositoryFolder(preferences_.repositoryPath);
    query.filter = kRepositoryFilter;
    query.proposed = preferences_.repositoryName;
    const std::string chosen = chooseFile(query);
    if (chosen.empty())
        return false;
    // Empty after a refusal that the user has already been shown; the test below then skips the
    // write.
    const std::string name = repositoryNameOf(chosen, preferences_.repositoryPath, true);
    // The repository keeps its name until a file of the new one is written.
    const bool saved = !name.empty() && writeRepository(name.c_str());
    if (saved) {
        std::snprintf(preferences_.repositoryName, sizeof preferences_.repositoryName, "%s", name.c_str());
        setControlText("lb_RepActive", preferences_.repositoryName);
    }
    refreshRepository();
    return saved;
}

// Shows the tree's current node, whichever way it was reached; the parameter is not used. A code
// node shows its code section, a node with an entry shows the entry's object, and a node of no
// category clears the title.
void TMainApp::sel_repository(QObject*)
{
    selectedEnvNode = Repository->currentItem();
    if (!selectedEnvNode || simulationActive())
        return;
    const int kind = treeNodeKind(selectedEnvNode);
    // These flags record that the repository tree, not the design tree, now has the selection.
    workspace.envNodeKind = 0;
    workspace.repTreeFocused = 1;
    workspace.envTreeFocused = 0;
    // The bars are switched off whole before single buttons are switched on below; in the reverse
    // order those buttons would end up disabled.
    enableToolBar(MainToolBar, 0);
    enableToolBar(currentDiagramToolBar(), 0);
    enableToolBar(currentMapToolBar(), 0);
    for (const char* name : {"sl_connect", "sl_revert", "sl_resize"})
        enableToolButton(MainToolBar, name, 1);
    for (const char* name : {"sl_cut", "sl_copy", "sl_paste"})
        enableToolButton(MainToolBar, name, 0);
    enableTreeButton("btn_torep", 0);
    enableTreeButton("btn_fromrep", 1);
    enableTreeButton("btn_proprep", 1);

    ::Repository& rep = repository();
    // Handled before the category lookup because a code section is not an entry: it has no id to
    // search for, and the delete button is turned off for it.
    if (kind == kScenarioCode || kind == kEntityCode) {
        rep.selectCode(kind == kScenarioCode ? &rep.scenarioCode : &rep.entityCode);
        currentCode = rep.currentCode;
        enterRepositoryMode();
        refreshAll();
        enableTreeButton("btn_delrep", 0);
        return;
    }
    RepCateg* category = rep.getCateg(kind);
    if (!category) {
        setDiagramTitle(0, "", "", "", "", "");
        workspace.envNodeKind = 1;
        refreshAll();
        return;
    }
    RepEntry* entry = entryOf(*category, treeNodeRef(selectedEnvNode));
    // Reached without entering repository mode, so a node whose entry is gone leaves the shown
    // object alone.
    if (!entry)
        return;
    enterRepositoryMode();
    cutPaste.clear();
    currentAttachment = nullptr;
    rep.unselectAll();
    // Objects are loaded on demand: an entry can have an id and a name while its object is still
    // null, and loadCategory is then called for the whole kind.
    if (!entry->object)
        rep.loadCategory(kind);
    Base* object = rep.findById(kind, entry->id);
    // The old view is dropped before the new object is selected, so the diagram does not mix the
    // two.
    clearRepositoryView();
    rep.select(object);
    // A null object or one that is no BaseObj fails the cast, and the view then stays empty.
    if (auto* shown = dynamic_cast<BaseObj*>(object))
        showRepositoryObject(*shown);
    refreshAll();
}

// Makes the object current for its diagram. A logic, knowledge, model, graph or pattern is its own
// container; any other object is an item and borrows one of the repository's holders. Callers
// clear the previous view first, because only the pointers that apply are set here.
void TMainApp::showRepositoryObject(BaseObj& object)
{
    ::Repository& rep = repository();
    setDiagramTitle(0, shell.caption(MainShell::kDiagram), "", "", "", "");
    const int type = object.type;
    if (type == LogkRep::kType) {
        currentLogic = static_cast<LogkRep*>(&object);
    } else if (type == KnowRep::kType) {
        currentKnow = &object;
    } else if (type == ModelRep::kType) {
        currentModel = &object;
    } else if (type == GraphRep::kType) {
        currentGraph = static_cast<GraphRep*>(&object);
    } else if (type == PatternRep::kType) {
        currentPattern = static_cast<PatternRep*>(&object);
    } else {
        // An item is shown in the holder of its kind.
        if (type == 29)
            currentKnow = &rep.knowledgeHolder;
        else if (isOneOf(type, {18, 40, 106, 105, 46}))
            currentModel = &rep.modelHolder;
        else if (isOneOf(type, {42, 80}))
            currentGraph = &rep.graphHolder;
        else if (type == 99)
            currentPattern = &rep.patternHolder;
        else
            currentLogic = &rep.logicHolder;
        // Keeps the item itself, as the holder alone does not tell which one is shown;
        // btn_torepClick and btn_replockClick look here first.
        currentAttachment = &object;
    }
}

void TMainApp::sel_rep_txt_changed(QObject*, QTreeWidgetItem*, const char* text)
{
    selectedEnvNode = Repository->currentItem();
    ::Repository& rep = repository();
    RepCateg* category = selectedEnvNode ? rep.getCateg(treeNodeKind(selectedEnvNode)) : nullptr;
    if (!category)
        return;
    RepEntry* entry = entryOf(*category, treeNodeRef(selectedEnvNode));
    if (!entry)
        return;
    if (!entry->object)
        rep.loadCategory(category->kind);
    // A null text is treated as an empty name and goes through the same length check.
    const char* newName = text ? text : "";
    // A copy, because the rename changes the name while the old one is still being passed to it.
    const std::string oldName = entry->name;
    // An edit that leaves the label as it was renames nothing.
    if (oldName == newName)
        return;
    // The result is the message to show, or null when the length is acceptable.
    if (const char* refusal = nameLengthRefusal(newName)) {
        TErrorDlg::ShowError("", refusal, 1);
    } else if (rep.rename(category, oldName.c_str(), newName)) {
        rep.modified = 1;
        addOutput("Done!");
    } else {
        TErrorDlg::ShowError("", "Name already exists!", 1);
    }
    // Runs after a refusal too, so that the tree is filled again from the names the repository
    // really holds.
    refreshRepository();
    shell.treeRebuildPending = 1;
}

void TMainApp::btn_torepClick(QObject*)
{
    if (simulationActive())
        return;
    // Prefers the item selected inside a container to the container itself: with a logic open and
    // one of its items selected, the item is taken.
    auto selectedOrWhole = [](BaseObj* container) -> BaseObj* {
        if (!container)
            return nullptr;
        auto* selected = dynamic_cast<BaseObj*>(container->getSelected());
        return selected ? selected : container;
    };
    // The attachment wins over the containers, which are tried in the order listed; once something
    // is taken the rest of the loop changes nothing.
    BaseObj* taken = currentAttachment;
    for (BaseObj* container : {static_cast<BaseObj*>(currentLogic), currentKnow, currentModel,
                               static_cast<BaseObj*>(currentGraph), static_cast<BaseObj*>(currentPattern)})
        if (!taken)
            taken = selectedOrWhole(container);
    if (taken)
        repository().add(taken);
    else if (currentEntity || currentScenario)
        TWarningDlg::ShowWarning("", "Use templates instead!", 1);
    else
        enableTreeButton("btn_torep", 0);
    refreshRepository();
}

// Brings the repository's selection into the database in one of three ways: a code section is
// copied over, a kind that stands by itself is cloned in by placeInDatabase, and an item goes to
// the clipboard for the user to paste.
void TMainApp::btn_fromrepClick(QObject*)
{
    ::Repository& rep = repository();
    // With no object selected, a code section may still be, since sel_repository selects one or
    // the other.
    if (!rep.current) {
        if (rep.currentCode)
            copyCodeSection(*rep.currentCode);
        return;
    }
    if (simulationActive())
        return;
    if (!placeInDatabase(*rep.current)) {
        // Emptied first, so that the paste brings in this object alone.
        cutPaste.clear();
        cutPaste.add(rep.current);
        enableToolButton(MainToolBar, "sl_paste", 1);
        TWarningDlg::ShowWarning("", pasteTarget(rep.current->type), 1);
    }
}

// False means that the kind needs a container, and nothing has been changed. True means that a
// clone now belongs to the database and the design tree has been told.
bool TMainApp::placeInDatabase(Base& object)
{
    Database& db = database();
    const int type = object.type;
    if (!isOneOf(type, {ScnRep::kType, LogkRep::kType, KnowRep::kType, ModelRep::kType, BatchRep::kType,
                        FlightPlan::kType, OrbitRep::kType, PatternRep::kType}))
        return false;
    // Cloned only after the type test, so a refused kind leaves no stray copy. The repository
    // keeps its own object.
    Base* clone = object.clone();
    if (type == ScnRep::kType) {
        auto* scenario = static_cast<ScnRep*>(clone);
        db.addScenario(scenario);
        // Relinking follows the addition, when the scenario is already among the database's own.
        scenario->relinkAll();
        designTree->populateScenarios(false);
    } else if (type == LogkRep::kType) {
        auto* logic = static_cast<LogkRep*>(clone);
        // The items are adopted before the logic joins the list, and its groups are relinked
        // afterwards.
        logic->adoptItems(kAnyType);
        db.logics.addLogic(logic);
        logic->relinkGroups();
        designTree->treeDirtyFlags[DesignTree::kLogics] = 1;
        designTree->populateLogics(false);
    } else if (type == KnowRep::kType) {
        auto* knowledge = static_cast<KnowRep*>(clone);
        knowledge->adoptItems();
        db.knowledges.add(knowledge);
        designTree->treeDirtyFlags[DesignTree::kKnowledge] = 1;
        designTree->populateKnowledge(false);
    } else if (type == ModelRep::kType) {
        auto* model = static_cast<ModelRep*>(clone);
        model->adoptItems();
        db.models.addModel(model);
        model->uniqueNames();
        designTree->treeDirtyFlags[DesignTree::kModels] = 1;
        designTree->populateModels(false);
    } else if (type == BatchRep::kType) {
        auto* batch = static_cast<BatchRep*>(clone);
        db.batches.add(batch);
        batch->resetLink();
        designTree->treeDirtyFlags[DesignTree::kAnalytics] = 1;
    } else if (type == FlightPlan::kType) {
        FPlanList& plans = db.navigation.fplans;
        // Work goes on with the plan that add returns, and its rnav is set before fixAfterLoad
        // runs.
        FlightPlan* plan = plans.add(static_cast<FlightPlan*>(clone));
        plan->rnav = plans.rnav;
        plan->fixAfterLoad();
        designTree->treeDirtyFlags[DesignTree::kRNav] = 1;
        designTree->populateRNav(false);
    } else if (type == OrbitRep::kType) {
        db.navigation.orbits.add(static_cast<OrbitRep*>(clone));
        designTree->treeDirtyFlags[DesignTree::kOrbits] = 1;
        designTree->populateOrbits(false);
    } else {
        // Only a pattern is left here: the list at the top admits eight types and seven have been
        // handled. A type added to that list without a branch of its own would be cast to a
        // pattern.
        db.patterns.add(static_cast<PatternRep*>(clone));
        designTree->treeDirtyFlags[DesignTree::kPatterns] = 1;
        designTree->populatePatterns(false);
    }
    db.modified = 1;
    return true;
}

// Deletes the entry of the tree's current node after up to two questions, one for a referenced
// container and one for the object. Any answer but yes returns with the entry still in place.
void TMainApp::btn_delrepClick(QObject*)
{
    if (!repositoryMode || simulationActive())
        return;
    selectedEnvNode = Repository->currentItem();
    ::Repository& rep = repository();
    // The -1 stands for no current node; no entry is then looked up.
    const int kind = selectedEnvNode ? treeNodeKind(selectedEnvNode) : -1;
    RepCateg* category = rep.getCateg(kind);
    RepEntry* entry = category ? entryOf(*category, treeNodeRef(selectedEnvNode)) : nullptr;
    if (!entry)
        return;
    // The id and name are copied, so the questions and the removal below do not depend on the
    // entry.
    const int id = entry->id;
    const std::string name = entry->name;
    if (const char* question = referenceQuestion(rep, kind, name.c_str()))
        if (TQuestionDlg::AskQuestion("", question, nullptr) != 1)
            return;
    // The object has to be in memory for its type and name to be asked about and its dialogs
    // closed.
    if (!entry->object)
        rep.loadCategory(kind);
    if (Base* object = rep.findById(kind, id)) {
        const std::string question = std::string("Delete ") + getTypeName(object->type) + ":";
        if (TQuestionDlg::AskQuestion("", question.c_str(), object->name) != 1)
            return;
        // No dialog and no clipboard item is left on the object.
        closeDialogsWithin(*object);
        forget(object);
    }
    // The diagram lets go before removeById, as the object to be removed may be the one on show.
    clearRepositoryView();
    currentAttachment = nullptr;
    rep.removeById(kind, id);
    rep.modified = 1;
    refreshRepository();
    showCurrentObject();
}

void TMainApp::btn_replockClick(QObject*)
{
    if (!repositoryMode || simulationActive())
        return;
    // The attachment comes before the repository's current object, and the item selected in the
    // current logic is the last resort. With none of them, only the refresh runs.
    Base* locked = currentAttachment ? currentAttachment : repository().current;
    if (!locked && currentLogic)
        locked = dynamic_cast<BaseObj*>(currentLogic->getSelected());
    if (locked)
        locked->toggleLock();
    refreshAll();
}
