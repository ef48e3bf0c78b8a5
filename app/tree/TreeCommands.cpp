// The New and Properties commands of the trees, the design tree's double click and in-place
// rename, the Properties command of the selection and the System command.

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "app/forms/TPreferencesProp.h"
#include "app/forms/TTextWin.h"
#include "app/shell/TMainApp.h"
#include "codegen/forms/TCodeProp.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TextWindow.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/CurrentObjects.h"
#include "database/Database.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "database/forms/TColumnProp.h"
#include "database/forms/TSqlDbProp.h"
#include "database/forms/TSqlProp.h"
#include "database/forms/TTableProp.h"
#include "hla/federation/FedRep.h"
#include "interop/Networks.h"
#include "launch/RtcBlock.h"
#include "map/forms/TEntSymbolProp.h"
#include "model/entities/ModelList.h"
#include "model/entities/forms/TBinderProp.h"
#include "model/entities/forms/TComponentProp.h"
#include "model/entities/forms/TGlStudioProp.h"
#include "model/entities/forms/TDataModelProp.h"
#include "model/entities/forms/TDefvaluesWin.h"
#include "model/entities/forms/TImpCompList.h"
#include "model/entities/forms/TModelConfig.h"
#include "model/entities/forms/TMFileProp.h"
#include "model/entities/forms/TMatlabProp.h"
#include "model/entities/forms/TSimulinkProp.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/forms/TChartProp.h"
#include "model/entities/forms/TCurvesProp.h"
#include "model/entities/forms/TEntProp.h"
#include "model/entities/forms/TFormationProp.h"
#include "model/scenario/BatchList.h"
#include "model/scenario/forms/TSlctEntList.h"
#include "model/scenario/forms/TScnHelpProp.h"
#include "editors/terrain/forms/TOpenFltProp.h"
#include "editors/terrain/forms/TRasterProp.h"
#include "editors/terrain/forms/TTerrainProp.h"
#include "model/scenario/forms/TScnProp.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FPlanList.h"
#include "navigation/orbit/OrbitList.h"
#include "viewers/forms/ViewerDialogs.h"
#include "plugins/SearchPatterns.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/EnvData.h"

namespace {

// Turns clicks, double clicks and in-place edits in the two trees into actions on the database:
// new objects, property dialogs and renames. Dialogs are registered by name first, and the
// commands later open them through DialogRegistry with those names. A command reads the tree's
// current node, takes its kind number and branches on it, while the object acted on mostly comes
// from shared current pointers such as currentLogic, currentEntity and currentAttachment. Those
// pointers must therefore already match the node when a command runs. Most commands end by
// refreshing the shown object or the whole view.
constexpr int kLogicKind = 1;
constexpr int kKnowledgeKind = 28;
constexpr int kContextKind = 29;
constexpr int kModelKind = 38;
constexpr int kGraphKind = 41;
constexpr int kScenarioKind = 17;
constexpr int kEntityKind = 14;
constexpr int kPlayerKind = 60;
constexpr int kCatalogKind = 63;
// Index of the TabEnv page on which env_properties, during a simulation, acts on the selected
// entities instead of the tree node.
constexpr int kRuntimeTab = 1;

// The manager whose settings a network node opens; null for one without a manager yet.
BWin* managerOf(int kind)
{
    Networks& networks = database().networks;
    // The casts give the arms one pointer type, which the conditional operator needs. The result
    // points into the database's own Networks object, so the caller must not delete it.
    return kind == 1037   ? static_cast<BWin*>(&networks.dis)
           : kind == 1025 ? static_cast<BWin*>(&networks.hla)
           : kind == 1026 ? static_cast<BWin*>(&networks.lan)
           : kind == 1046 ? static_cast<BWin*>(&networks.cigi)
           : kind == 1066 ? static_cast<BWin*>(&networks.stanag)
                          : nullptr;
}

bool isOneOf(int kind, std::initializer_list<int> kinds)
{
    // A plain scan, as the lists are short. The commands use kind -1 for "no node", so a list
    // without -1 gives false when nothing is selected.
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

// The one start-up form of a class, a child of the main window made on first use.
template <class F>
DialogRegistry::StartupForm startupForm(QWidget* owner)
{
    // Returns a callable, not the dialog: the form is obtained by calling the result, as
    // TLayersProp does with its second pair of parentheses.
    return DialogRegistry::childForm<F>(owner);
}

// A tree's in-place editor: it hands the committed text to the tree's rename command instead
// of writing it into the node, which the rebuild of the branch writes.
// The delegate of the design and repository trees: the nodes' icons from the image list, and the
// in-place rename.
class RenameDelegate final : public ImageListDelegate {
public:
    using Rename = void (TMainApp::*)(QObject*, QTreeWidgetItem*, const char*);

    // Keeps references to the window and the tree, so both must outlive the delegate. The member
    // pointer selects the rename command, which lets one class serve both trees.
    RenameDelegate(TMainApp& main, QTreeWidget& tree, Rename rename)
        : ImageListDelegate(main.HViewImgList, &tree), main_(main), tree_(tree), rename_(rename)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = ImageListDelegate::createEditor(parent, option, index);
        editor->setObjectName(tree_.objectName());
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override
    {
        // Nothing is written to the model here. If the editor is not a line edit, or its text is
        // not accepted as Latin-1, the edit is dropped and the node keeps its old text.
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line || !acceptLatin1Texts(editor->parentWidget()))
            return;
        // After the editor has closed: the rename rebuilds the node's branch.
        QTimer::singleShot(0, &tree_, [&main = main_, &tree = tree_, rename = rename_, text = toLatin1(line->text())] {
            (main.*rename)(&tree, tree.currentItem(), text.constData());
        });
    }

private:
    TMainApp& main_;
    QTreeWidget& tree_;
    // The command run on commit: sel_txt_changed for the design tree, sel_rep_txt_changed for the
    // repository.
    Rename rename_;
};

} // namespace

// Fills the dialog registry, so it has to run before a command opens one of these forms by name. A
// factory given to addForm builds a new dialog on each call, whereas a start-up form is one shared
// child of the main window.
void TMainApp::addWindowForms()
{
    DialogRegistry::addForm("TEntProp", [] { return new TEntProp; });
    DialogRegistry::addForm("TCodeProp", [] { return new TCodeProp; });
    DialogRegistry::addForm("TSqlDbProp", [] { return new TSqlDbProp; });
    // The column dialog is fetched through this callable when a table dialog is built, so table
    // dialogs share one column dialog and registration itself creates neither. The lambda below
    // copies the callable because this local is gone once the function returns.
    const DialogRegistry::StartupForm columns = startupForm<TColumnProp>(this);
    DialogRegistry::addForm("TTableProp", [columns] { return new TTableProp(static_cast<TColumnProp&>(*columns())); });
    DialogRegistry::addStartupForm("TSqlProp", startupForm<TSqlProp>(this));
    // Goes through the accessor so that the registered dialog is the same one on which sel_system
    // sets the page before opening it.
    DialogRegistry::addStartupForm("TPreferencesProp", [this] { return &preferencesProp(); });
    DialogRegistry::addStartupForm("TEntSymbolProp", startupForm<TEntSymbolProp>(this));
    DialogRegistry::addForm("TChartProp", [] { return new TChartProp; });
    DialogRegistry::addForm("TCurvesProp", [] { return new TCurvesProp; });
    // This name has both a factory for fresh dialogs and a shared start-up form; the two
    // registrations go through different calls.
    DialogRegistry::addStartupForm("TCurvesProp", startupForm<TCurvesProp>(this));
    DialogRegistry::addStartupForm("TFormationProp", startupForm<TFormationProp>(this));
    DialogRegistry::addStartupForm("TSlctEntList", startupForm<TSlctEntList>(this));
    DialogRegistry::addStartupForm("TModelConfig", startupForm<TModelConfig>(this));
    DialogRegistry::addStartupForm("TImpCompList", startupForm<TImpCompList>(this));
    // The item picker is registered under its own name and also handed to the binder dialog, so
    // both routes reach the same instance.
    const DialogRegistry::StartupForm picker = startupForm<TBinderItemProp>(this);
    DialogRegistry::addStartupForm("TBinderItemProp", picker);
    // The binder's constructor needs the picker, which startupForm has no way to pass, so the
    // find-or-create step is written out here. The new dialog gets the main window as parent,
    // which is what makes the search find it on the next call.
    DialogRegistry::addStartupForm("TBinderProp", [this, picker]() -> QDialog* {
        // An empty name matches any object name, so the search goes by type alone, and only among
        // direct children of the main window.
        auto* binder = findChild<TBinderProp*>(QString(), Qt::FindDirectChildrenOnly);
        return binder ? binder : new TBinderProp(static_cast<TBinderItemProp&>(*picker()), this);
    });
    DialogRegistry::addForm("TDataModelProp", [] { return new TDataModelProp; });
    DialogRegistry::addForm("TComponentProp", [] { return new TComponentProp; });
    DialogRegistry::addForm("TGlStudioProp", [] { return new TGlStudioProp; });
    DialogRegistry::addStartupForm("TScnProp", startupForm<TScnProp>(this));
    DialogRegistry::addStartupForm("TScnHelpProp", startupForm<TScnHelpProp>(this));
    DialogRegistry::addStartupForm("TTerrainProp", startupForm<TTerrainProp>(this));
    DialogRegistry::addStartupForm("TTLayersProp", startupForm<TTLayersProp>(this));
    addOpenFltDialogs(this);
    addRasterDialog(this);
    DialogRegistry::addForm("TDefvaluesWin", [] { return new TDefvaluesWin; });
    DialogRegistry::addStartupForm("TTextWin", startupForm<TTextWin>(this));
    // Hands the core text window code a function to show text with, so that code can call the form
    // without depending on its class.
    installTextWindow(&TTextWin::showModal);
    DialogRegistry::addForm("TMFileProp", [] { return new TMFileProp; });
    DialogRegistry::addForm("TSimulinkProp", [] { return new TSimulinkProp; });
    DialogRegistry::addStartupForm("TMatlabProp", startupForm<TMatlabProp>(this));
}

TTLayersProp& TMainApp::TLayersProp()
{
    // Yields the same dialog that is registered as "TTLayersProp", because a class has one
    // start-up form per owner. The cast relies on the template argument naming that very class.
    return static_cast<TTLayersProp&>(*startupForm<TTLayersProp>(this)());
}

// The tool buttons and both trees must exist before this runs, since the buttons are looked up by
// object name and the trees are used directly. Button handlers pass their button as sender, and
// the commands read a non-null sender as a user action.
void TMainApp::connectTreeCommands()
{
    auto button = [this](const char* name) { return findChild<QToolButton*>(fromLatin1(name)); };
    connect(button("btn_new"), &QToolButton::clicked, this, [this, button] { sel_new(button("btn_new")); });
    connect(button("btn_prop"), &QToolButton::clicked, this, [this, button] { env_properties(button("btn_prop")); });
    connect(button("btn_del"), &QToolButton::clicked, this, [this, button] { sel_del(button("btn_del")); });
    connect(button("btn_proprep"), &QToolButton::clicked, this,
            [this, button] { rep_properties(button("btn_proprep")); });
    // A single click goes to sel_environment, which runs before the double click handler below
    // when the user double clicks.
    connect(DesignEnv, &QTreeWidget::itemClicked, this, [this] { sel_environment(DesignEnv); });
    // The refresh after the first click may have selected another node: the double click acts
    // on the node it was made on.
    connect(DesignEnv, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        DesignEnv->setCurrentItem(node);
        sel_dck_environment(DesignEnv);
    });
    connect(Repository, &QTreeWidget::itemDoubleClicked, this, [this] { rep_properties(Repository); });

    // A click on the selected node or F2 edits its text in place.
    DesignEnv->setItemDelegate(new RenameDelegate(*this, *DesignEnv, &TMainApp::sel_txt_changed));
    // Same delegate class as for the design tree, but bound to the repository's own rename
    // command.
    Repository->setItemDelegate(new RenameDelegate(*this, *Repository, &TMainApp::sel_rep_txt_changed));
    for (QTreeWidget* tree : {DesignEnv, Repository}) {
        tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        // Tree items are not editable by default, and rebuilding a branch makes new items. Setting
        // the flag when a node becomes current covers those too, without visiting the whole tree.
        // The current item is null when the tree is cleared, hence the test.
        connect(tree, &QTreeWidget::currentItemChanged, this, [tree] {
            if (QTreeWidgetItem* node = tree->currentItem())
                node->setFlags(node->flags() | Qt::ItemIsEditable);
        });
    }
}

// Creates an object of the sort that the selected branch node stands for, for example kind 1005
// leads to newLogic and 1020 to newModel. The creators leave their result in the current pointers,
// which the entity cases and the final refresh then use.
void TMainApp::sel_new(QObject* sender)
{
    selectedEnvNode = DesignEnv->currentItem();
    if (!selectedEnvNode) {
        // Without a node there is no branch to create in, so the button is switched off and
        // nothing is marked as modified.
        enableTreeButton("btn_new", 0);
        return;
    }
    Database& db = database();
    switch (treeNodeKind(selectedEnvNode)) {
    case 1005: newLogic(nullptr); break;
    case 1016: newKnowledge(nullptr); break;
    case 1020: newModel(nullptr); break;
    case 1022: newGraph(nullptr); break;
    case 1045: newPattern(nullptr); break;
    case 1048: newSqlDb(nullptr); break;
    case 1054: newFlightPlan(100, 100, 1, nullptr); break;
    case 1067: newOrbit(100, 100, 0, 1, nullptr); break;
    case 1002:
        newScenario("", 1);
        db.arrangeScenarios();
        break;
    case 1027:
        // The entities are arranged only after a successful creation, and only if there is a
        // scenario to arrange.
        if (newEntity(kEntityKind, 0, 1, 0, 0, 0) && currentScenario)
            currentScenario->arrangeEntities();
        break;
    case 1029:
        if (newEntity(kCatalogKind, 0, 1, 0, 0, 0) && currentScenario && currentEntity) {
            // The entity is first created like an ordinary one and then moved to the catalog. The
            // move returns the entity to go on with, so currentEntity has to be reassigned before
            // the tree is redrawn from it.
            currentEntity = currentScenario->moveToCatalog(currentEntity, nullptr);
            designTree->refreshScenarioNode(false);
            designTree->populateCatalogs(false);
            currentScenario->arrangeEntities();
        }
        break;
    default: break;
    }
    db.modified = 1;
    showCurrentObject();
    // A call without a sender comes from code rather than from the button, and it also has the
    // selection processed again.
    if (!sender)
        sel_environment();
}

// The Properties command of the design tree. It does nothing in repository mode, where
// rep_properties takes over; the two test repositoryMode in opposite ways, so at most one of them
// acts.
void TMainApp::env_properties(QObject* sender)
{
    if (repositoryMode)
        return;
    // Raises the flag only for a call that has a sender. It is set before the dialog opens, so it
    // already holds while the dialog is up.
    auto swallow = [&] {
        if (sender)
            workspace.swallowPress = 1;
    };
    // While the simulation runs and its tab is in front, the selection counts instead of the tree
    // node. The first selected entity gets its hook window, and the function returns even if
    // nothing is selected, so no design dialog opens from this tab.
    if (simulationActive() && TabEnv->currentIndex() == kRuntimeTab) {
        KArray<EntRep>* selected = currentScenario ? currentScenario->getSelectedEntities() : nullptr;
        if (selected && selected->nbElem() > 0) {
            swallow();
            (*selected)[0]->openHookWindow((*selected)[0]);
        }
        return;
    }
    selectedEnvNode = DesignEnv->currentItem();
    // -1 stands for "no node" and matches no case below, which leaves just the refresh at the end.
    const int kind = selectedEnvNode ? treeNodeKind(selectedEnvNode) : -1;
    Database& db = database();
    switch (kind) {
    case 1002: {
        // The scenario branch opens the first class of the scenario section as code. An empty
        // section, or a first class that is not a BaseCode, makes currentCode null, and that null
        // is passed on.
        DArray<ClassDef>& classes = db.classes.sections[ClassList::kScenario];
        currentCode = classes.nbElem() ? dynamic_cast<BaseCode*>(classes[0]) : nullptr;
        DialogRegistry::openCodeWindow(currentCode);
        swallow();
        break;
    }
    case 1025: DialogRegistry::openProperties("THlaProp", &db.networks.hla); break;
    case 1037: DialogRegistry::openProperties("TDisProp", &db.networks.dis); break;
    case 1066: DialogRegistry::openProperties("TStn4586Prop", &db.networks.stanag); break;
    case 1046: DialogRegistry::openModal("TCigiProp"); break;
    case 1026: DialogRegistry::openProperties("TLanProp", &db.networks.lan); break;
    case 1048: DialogRegistry::openModal("TSqlProp"); break;
    case kLogicKind:
        if (currentLogic) {
            swallow();
            DialogRegistry::openProperties("TLogkProp", currentLogic);
        }
        break;
    case kKnowledgeKind:
        swallow();
        DialogRegistry::openProperties("TKnowProp", currentKnow);
        break;
    case kModelKind:
        swallow();
        // Only two model types have a dialog here: 40 opens TDataModelProp and 18 opens
        // TComponentProp. For other types the command opens nothing.
        if (currentModel && (currentModel->type == 40 || currentModel->type == 18))
            DialogRegistry::openProperties(currentModel->type == 40 ? "TDataModelProp" : "TComponentProp",
                                           currentModel);
        break;
    case kScenarioKind:
        swallow();
        DialogRegistry::openProperties("TScnProp", currentScenario);
        break;
    case kEntityKind:
    case kPlayerKind:
        swallow();
        DialogRegistry::openEntityDialog(currentEntity);
        break;
    default: break;
    }
    showCurrentObject();
}

// The Properties command of the repository tree, also run by a double click there. It is refused
// outside repository mode and during a simulation.
void TMainApp::rep_properties(QObject* sender)
{
    if (!repositoryMode || simulationActive())
        return;
    selectedEnvNode = Repository->currentItem();
    if (sender)
        workspace.swallowPress = 1;
    // The chain tries code first, then logic, knowledge and search paths, then kinds whose form
    // name comes from formOfType. Kinds 38, 98, 102 and 41 open nothing. Whatever is left,
    // including -1 for no node, goes to the draw area's double click.
    const int kind = selectedEnvNode ? treeNodeKind(selectedEnvNode) : -1;
    if (isOneOf(kind, {33, 31, 32}))
        DialogRegistry::openCodeWindow(currentCode);
    else if (kind == kLogicKind)
        DialogRegistry::openProperties("TLogkProp", currentLogic);
    else if (kind == kKnowledgeKind)
        DialogRegistry::openProperties("TKnowProp", currentKnow);
    else if (kind == 123)
        openSearchPath(currentScenario, currentAttachment);
    else if (isOneOf(kind, {7, 29, 18, 40, 106, 105, 46, 42, 80, 99}))
        DialogRegistry::openProperties(DialogRegistry::formOfType(kind), currentAttachment);
    else if (!isOneOf(kind, {38, 98, 102, 41}))
        DrawAreaDoubleClick(nullptr);
    showCurrentObject();
}

namespace {

// The entry of the current federation item that the tree shows; null when it is not the item's.
SomEntry* shownSomEntry()
{
    auto* item = dynamic_cast<FedRep*>(currentAttachment);
    if (!item || !currentSomEntry)
        return nullptr;
    // Only addresses are compared, at the common Root base, so currentSomEntry is not dereferenced
    // here. An entry left over from another item matches nothing and gives null; a match is
    // returned with its full SomEntry type.
    for (SomEntry* entry : item->entries)
        if (static_cast<Root*>(entry) == currentSomEntry)
            return entry;
    return nullptr;
}

}  // namespace

// Double click on a design tree node. Depending on the kind it opens code, a dialog or a hook
// window, enters a context, or just refreshes. Scenario and entity nodes behave differently while
// a simulation runs.
void TMainApp::sel_dck_environment(QObject* sender)
{
    selectedEnvNode = DesignEnv->currentItem();
    const int kind = selectedEnvNode ? treeNodeKind(selectedEnvNode) : -1;
    auto swallow = [&] {
        if (sender)
            workspace.swallowPress = 1;
    };
    // The rows that open the picked object's dialog; a pattern opens its formation dialog, a SQL
    // database its table dialog.
    const char* attachmentForm = isOneOf(kind, {18, 40, 106, 105, 46}) ? DialogRegistry::formOfType(kind)
                                 : kind == 98                           ? "TFormationProp"
                                 : kind == 102                          ? "TTableProp"
                                                                        : nullptr;
    // One network branch: itemForm opens for a picked item, listForm for the branch itself. A null
    // itemForm means that items of that branch have no dialog.
    struct ListRow {
        int kind;
        const char* itemForm;
        const char* listForm;
    };
    static constexpr ListRow kNetworkRows[] = {
        {1025, "TFedProp", "THlaProp"}, {1037, nullptr, "TDisProp"},  {1066, "TStnMsgProp", "TStn4586Prop"},
        {1046, "TCigiPktProp", "TCigiProp"}, {1026, "TSocketProp", "TLanProp"},
    };
    // Searched up front so that the result can serve as one condition in the chain below; the end
    // iterator means the kind is not a network branch.
    const auto networkRow = std::find_if(std::begin(kNetworkRows), std::end(kNetworkRows),
                                         [kind](const ListRow& r) { return r.kind == kind; });
    if (isOneOf(kind, {1030, 1031, 1032})) {
        swallow();
        DialogRegistry::openCodeWindow(currentCode);
    } else if (kind == kScenarioKind) {
        swallow();
        // A running simulation shows the scenario's hook instead of its properties. Otherwise the
        // dialog may change anything the views show, so everything is refreshed after it.
        if (simulationActive()) {
            if (currentScenario)
                currentScenario->openHook();
        } else {
            DialogRegistry::openProperties("TScnProp", currentScenario);
            refreshAll();
        }
    } else if (kind == kLogicKind || kind == kKnowledgeKind) {
        swallow();
        if (kind == kLogicKind)
            DialogRegistry::openProperties("TLogkProp", currentLogic);
        else
            DialogRegistry::openProperties("TKnowProp", currentKnow);
        showCurrentObject();
    } else if (kind == kContextKind) {
        // A context opens in place, not in a dialog. It must be the selected one of the current
        // knowledge; if there is none, only the refresh happens. Its rules are unselected so that
        // no earlier selection carries over into the opened context.
        auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
        if (auto* context = knowledge ? dynamic_cast<CntxtRep*>(knowledge->getSelectedOfType(kContextKind)) : nullptr) {
            context->open = 1;
            context->unselectRules();
            enableToolButton(MainToolBar, "sl_grpup", 1);
        }
        showCurrentObject();
    } else if (kind == kModelKind || kind == kGraphKind) {
        showCurrentObject();
    } else if (attachmentForm) {
        swallow();
        DialogRegistry::openProperties(attachmentForm, currentAttachment);
        showCurrentObject();
    } else if (kind == kEntityKind || kind == kPlayerKind) {
        if (simulationActive()) {
            // The entity is looked up by id in the current scenario instead of using currentEntity
            // directly. If the scenario holds no such id, no window opens and the press is not
            // swallowed.
            EntRep* running =
                currentScenario && currentEntity ? currentScenario->findEntityById(currentEntity->id) : nullptr;
            if (running) {
                swallow();
                running->openHookWindow(running);
            }
        } else {
            swallow();
            DialogRegistry::openEntityDialog(currentEntity);
            refreshAll();
        }
    } else if (kind == kCatalogKind) {
        swallow();
        DialogRegistry::openEntityDialog(currentEntity);
        showCurrentObject();
    } else if (kind == 88) {
        // If the shown entry does not belong to the current item, the HLA settings open instead,
        // so the double click leads to a dialog request either way.
        swallow();
        // The member code dialog of the item's entry shown.
        if (SomEntry* entry = shownSomEntry())
            DialogRegistry::openProperties("TFedItemProp", entry);
        else
            DialogRegistry::openProperties("THlaProp", &database().networks.hla);
        showCurrentObject();
    } else if (networkRow != std::end(kNetworkRows)) {
        swallow();
        // currentAttachment tells an item from its branch. With kind 1025, a picked item opens
        // TFedProp on it, and no item opens THlaProp on the hla manager. With kind 1037, a picked
        // item opens nothing, as its itemForm is null, but the refresh still follows.
        if (!currentAttachment)
            DialogRegistry::openProperties(networkRow->listForm, managerOf(kind));
        else if (networkRow->itemForm)
            DialogRegistry::openProperties(networkRow->itemForm, currentAttachment);
        showCurrentObject();
    } else if (isOneOf(kind, {1036, 1043, 1054, 1067, 1045, 1048})) {
        // These branch nodes have no dialog on double click; the press is still swallowed.
        swallow();
        showCurrentObject();
    } else if (kind >= 0 && kind <= 999) {
        // Remaining object kinds, 0 to 999, act as if double clicked in the draw area. No node
        // (-1) and branch kinds from 1000 up that are not listed above do nothing.
        swallow();
        DrawAreaDoubleClick(sender);
    }
}

// Commits an in-place rename in the design tree. A node that is itself a container, a scenario or
// an entity is renamed directly; other kinds are looked for among the selected items of the
// current containers. The node is read again from the tree, so the passed one is not used.
void TMainApp::sel_txt_changed(QObject*, QTreeWidgetItem*, const char* text)
{
    selectedEnvNode = DesignEnv->currentItem();
    const int kind = selectedEnvNode ? treeNodeKind(selectedEnvNode) : -1;
    const char* newName = text ? text : "";
    Database& db = database();
    // The outcome of a rename: "Done!", or the refusal shown.
    auto report = [this](int renamed, const char* refusal) {
        // The rename calls return non-zero on success. Each caller supplies the refusal text,
        // since only it knows what sort of name clashed.
        if (renamed)
            addOutput("Done!");
        else
            TErrorDlg::ShowError("", refusal, 0);
    };
    // A branch touched: flagged, populated, and flagged for the next rebuild too.
    auto refreshBranch = [this](DesignTree::Branch branch, const std::function<void()>& populate) {
        designTree->treeDirtyFlags[branch] = 1;
        populate();
        // Raised again after populating, so that the rebuild requested at the end of the rename
        // includes this branch whatever populating did to the flag.
        designTree->treeDirtyFlags[branch] = 1;
    };
    // Checked before anything else, so a name of refused length reaches no rename call.
    if (const char* refusal = nameLengthRefusal(newName)) {
        TErrorDlg::ShowError("", refusal, 0);
    } else if (kind == kLogicKind && currentLogic) {
        // The list finds the object by its old name and gets the new one; a name already taken is
        // what the refusal text reports.
        report(db.logics.rename(currentLogic->name, newName), "Logic name already exist!");
        refreshBranch(DesignTree::kLogics, [this] { designTree->populateLogics(false); });
    } else if (kind == kKnowledgeKind && currentKnow) {
        report(db.knowledges.rename(currentKnow->name, newName), "Knowledge name already exist!");
        refreshBranch(DesignTree::kKnowledge, [this] { designTree->populateKnowledge(false); });
    } else if (kind == kModelKind && currentModel) {
        report(db.models.renameModel(currentModel->name, newName), "Model name already exist!");
        refreshBranch(DesignTree::kModels, [this] { designTree->populateModels(false); });
    } else if (kind == PatternRep::kType && currentPattern) {
        report(db.patterns.rename(currentPattern->name, newName), "Pattern name already exist!");
        refreshBranch(DesignTree::kPatterns, [this] { designTree->populatePatterns(false); });
    } else if (kind == SqlDbRep::kType && currentSqlDb) {
        report(db.sqlDbs.renameSchema(currentSqlDb->name, newName), "SqlDb name already exist!");
        refreshBranch(DesignTree::kSqlDbs, [this] { designTree->populateSqlDbs(false); });
    } else if (kind == kGraphKind && currentGraph) {
        report(db.graphs.rename(currentGraph->name, newName), "Graph name already exist!");
        refreshBranch(DesignTree::kGraphs, [this] { designTree->populateGraphs(false); });
    } else if (kind == kScenarioKind && currentScenario) {
        report(currentScenario->rename(newName, 1), "Scenario name already exist!");
        refreshBranch(DesignTree::kScenarios, [this] { designTree->populateScenarios(false); });
    } else if ((kind == kEntityKind || kind == kCatalogKind) && currentEntity) {
        // Built before the rename from the entity's type name, so the message names the sort of
        // object concerned.
        const char* refusal = strAdd(getTypeName(currentEntity->type), " name already exist!");
        report(currentEntity->rename(newName, 1), refusal);
        const bool catalog = kind == kCatalogKind;
        refreshBranch(catalog ? DesignTree::kCatalogs : DesignTree::kScenarioEntities, [this, catalog] {
            // The scenario node is refreshed for both kinds, and a catalog entry needs the catalog
            // branch filled anew as well.
            designTree->refreshScenarioNode(false);
            if (catalog)
                designTree->populateCatalogs(false);
        });
    } else if (!isOneOf(kind, {kModelKind, kGraphKind, 98})) {
        // An item of the current containers.
        auto renameFound = [&](Base* item, const char* refusal) {
            // No item means that this container has nothing of the kind selected. That is normal
            // here and stays silent, because several containers are tried in turn.
            if (!item)
                return;
            // Tests the name in its stored form, which can be empty although the typed text passed
            // the length check.
            if (storedObjectName(newName).empty())
                TErrorDlg::ShowError("", "The name is empty!", 0);
            else
                report(item->rename(newName, 1), refusal);
        };
        auto renameItem = [&](BaseObj* container, const char* refusal) {
            // The lookup can hand back the container itself. That counts as not found, so an item
            // rename cannot rename the container.
            Base* item = container ? container->getSelectedOfType(kind) : nullptr;
            renameFound(item == container ? nullptr : item, refusal);
        };
        // Separate tests instead of an else chain: every container that is set gets its turn, and
        // its branch is refreshed whether or not it held the item.
        if (currentLogic) {
            renameItem(currentLogic, "Object name already exist in this view!");
            refreshBranch(DesignTree::kLogics, [this] { designTree->populateLogics(false); });
        }
        if (currentKnow) {
            renameItem(currentKnow, "Object name already exist in this view!");
            refreshBranch(DesignTree::kKnowledge, [this] { designTree->populateKnowledge(false); });
        }
        if (currentPattern) {
            renameItem(currentPattern, "Pattern name already exist!");
            refreshBranch(DesignTree::kPatterns, [this] { designTree->populatePatterns(false); });
        }
        if (currentModel) {
            renameItem(currentModel, "Object name already exist in this view!");
            refreshBranch(DesignTree::kModels, [this] { designTree->populateModels(false); });
        }
        if (currentGraph) {
            renameItem(currentGraph, "Object name already exist in this view!");
            refreshBranch(DesignTree::kGraphs, [this] { designTree->populateGraphs(false); });
        }
        // Networks, batches, flight plans and orbits are passed to renameFound directly, without
        // renameItem's check for the container itself. The network branch is also populated
        // without raising a dirty flag.
        if (Networks* networks = workspace.currentNetItem) {
            renameFound(networks->getSelectedOfType(kind), "Object name already exist in this view!");
            designTree->populateNetworks();
        }
        if (BatchList* batches = workspace.currentBatch) {
            renameFound(batches->members.getSelectedOfType(kind), "Batch name already exist!");
            refreshBranch(DesignTree::kAnalytics, [this] { designTree->populateAnalytics(true); });
        }
        if (FPlanList* plans = workspace.currentFlightPlan) {
            renameFound(plans->getSelectedOfType(kind), "Flight-Plan name already exist!");
            refreshBranch(DesignTree::kRNav, [this] { designTree->populateRNav(true); });
        }
        if (OrbitList* orbits = workspace.currentOrbit) {
            renameFound(orbits->getSelectedOfType(kind), "Orbit name already exist!");
            refreshBranch(DesignTree::kOrbits, [this] { designTree->populateOrbits(true); });
        }
        if (currentSqlDb) {
            renameItem(currentSqlDb, "SqlDb name already exist!");
            refreshBranch(DesignTree::kSqlDbs, [this] { designTree->populateSqlDbs(true); });
        }
    }
    db.modified = 1;
    db.updateScenarios();
    refreshAll();
    // Asks for a later rebuild, which the branch flags raised above are meant for.
    shell.treeRebuildPending = 1;
}

// Opens the dialog of the selected object. With nothing selected it takes the first open container
// in the order group, context, curves, formation, and failing those the selected entities of the
// scenario.
void TMainApp::sel_properties(QObject*)
{
    BaseObj* item = currentAttachment;
    if (!item) {
        auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
        // Depth zero means that no group is open, so the open group is asked for only at a greater
        // depth.
        GroupRep* group = currentLogic && currentLogic->depth() ? currentLogic->getOpenGroup() : nullptr;
        CntxtRep* context = knowledge ? knowledge->getOpenContext() : nullptr;
        if (group) {
            // The open container stands in as the current attachment while its dialog is
            // requested. The end of this block sets the pointer back to null, the value it had on
            // entry.
            currentAttachment = group;
            DialogRegistry::openProperties("TGroupProp", group);
        } else if (context) {
            currentAttachment = context;
            DialogRegistry::openProperties("TContextProp", context);
        } else if (CurvesRep* curves = currentGraph ? currentGraph->getOpenCurves() : nullptr) {
            currentAttachment = curves;
            DialogRegistry::openProperties("TCurvesProp", curves);
        } else if (FormPattern* formation = currentPattern ? currentPattern->getOpenFormation() : nullptr) {
            currentAttachment = formation;
            DialogRegistry::openProperties("TFormationProp", formation);
        } else if (currentScenario) {
            // Opening an entity's dialog may change the current entity, so the pointer is kept and
            // restored after the loop. The loop also copes with a null selection.
            EntRep* previous = currentEntity;
            KArray<EntRep>* selected = currentScenario->getSelectedEntities();
            for (int i = 0; selected && i < selected->nbElem(); ++i)
                DialogRegistry::openEntityDialog((*selected)[i]);
            currentEntity = previous;
        }
        currentAttachment = nullptr;
        return;
    }
    const int type = item->type;
    // The object's own type decides from here on, not the kind of a tree node.
    if (type == 14 || type == 60) {
        DialogRegistry::openEntityDialog(dynamic_cast<EntRep*>(item));
    } else if (isOneOf(type, {15, 16, 39})) {
        openBehaviorProp();
    } else if (type == 65) {
        openViewerProp(dynamic_cast<ViewerRep*>(item));
    } else if (type == 123) {
        openSearchPath(currentScenario, item);
    } else if (isOneOf(type, {29, 30, 18, 40, 46, 105, 106, 42, 80, 99, 71, 81, 119, 131})) {
        DialogRegistry::openProperties(DialogRegistry::formOfType(type), item);
    } else if (!isOneOf(type, {4, 98, 102})) {
        // Types 4, 98 and 102 are left without a reaction; any other type not handled above falls
        // back to the draw area's double click.
        DrawAreaDoubleClick(nullptr);
    }
}

void TMainApp::MM_ComponentsClick()
{
    // The name must match the one registered in addWindowForms, as the dialog is found by name
    // alone.
    DialogRegistry::openModal("TModelConfig");
}

void TMainApp::MM_MatlabClick()
{
    DialogRegistry::openModal("TMatlabProp");
}

void TMainApp::sel_system(QObject*)
{
    // The dialog is a single shared instance, so a second request while it is shown is ignored and
    // its page stays as it is.
    if (DialogRegistry::isShown("TPreferencesProp"))
        return;
    // The page is chosen before opening, so the dialog starts on its first page whichever one was
    // left last time.
    preferencesProp().setPage(0);
    DialogRegistry::openModal("TPreferencesProp");
    // Read after the dialog call so that a changed interval takes effect at once. The timer counts
    // in milliseconds: 5 minutes become 300000. Zero or a negative value turns automatic saving
    // off.
    const int minutes = preferences_.autoSaveMinutes;
    if (minutes > 0)
        autoSave.start(minutes * 60000);
    else
        autoSave.stop();
}
