// The menus of the models: the models pane, the diagram of a shown model and a picked model
// item.

#include <memory>
#include <string>

#include "core/Array.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"
#include "workspace/WorkspaceState.h"

namespace {

// The shown model's tags.
constexpr int kAddComponent = 0;
constexpr int kAddDataModel = 1;
constexpr int kAddText = 2;
constexpr int kShowInherit = 4;
constexpr int kShowUseOf = 5;
constexpr int kGoBack = 11;
constexpr int kBrowseComponent = 15;
constexpr int kBrowseDataModel = 16;
// Component files take the tags 2000 to 2499 and data-model files 2500 to 2999: with 500 files
// listed, the last tags are 2000 + 499 and 2500 + 499. Raising kMaxImports alone would let the
// first range run into the second.
constexpr int kComponentImports = 2000;
constexpr int kDataModelImports = 2500;
// Each import submenu lists at most this many files, so that its tags stay in its range.
constexpr int kMaxImports = 500;
// The models pane's.
constexpr int kAddModel = 0;
// The pick that gives the model to the selected entities of the scenario; onComponentMenu reacts
// to this tag alone.
constexpr int kSelectedEntities = 9999;

// The kinds of items whose dialogs deleteSelectedModels closes before a model goes. The text notes
// are not among them: they are reached through the model's labels.
constexpr int kItemKinds[] = {CompRep::kType, DModRep::kType, 46, 105, 106};

// The text must be longer than the ending, so a file named just ".cpt" is refused and a caption
// cut from an accepted name is never empty. For "a.cpt" the size test is 5 > 4 and the comparison
// starts at index 1.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Null when no model is current, and also when currentModel points to an object of another class,
// so callers test the result.
ModelRep* shownModel()
{
    return dynamic_cast<ModelRep*>(currentModel);
}

// A kind other than CompRep::kType makes a data model. The name may be null, as for a blank
// library entry; callers read a zero result as nothing made.
int newItem(int kind, PanePoint at, const char* name)
{
    return kind == CompRep::kType ? MainApp->newComponent(at.x, at.y, name) : MainApp->newDataModel(at.x, at.y, name);
}

// The item the creation commands just made: the one selected in the shown model.
DModRep* madeItem(int kind)
{
    // The creation commands hand back an int, not the object, so the item is found again by its
    // selection. Call this right after newItem, before something else changes the selection; the
    // result can be null.
    ModelRep* model = shownModel();
    return model ? dynamic_cast<DModRep*>(model->getSelectedOfType(kind)) : nullptr;
}

// Closes the form attached to the object, if there is one, before closeWin is called on the object
// itself.
void closeDialogsOn(Base& object)
{
    if (Form* form = object.win)
        form->closeForm();
    object.closeWin();
}

} // namespace

void PopupDiag::buildModelDiagramMenu()
{
    // Passes the clicked item on by address, so the sender is never null on this path; the null
    // test in onModelDiagramMenu serves direct callers.
    const PopupHandler own = [this](const PopupItem& item) { onModelDiagramMenu(&item); };
    if (currentScenario && MainApp && MainApp->canGoBack())
        addItem(Caption::ofKey("lb_goBack"), kGoBack, 11)->onClick = own;
    // One paste item is enough however many of these kinds are held, hence the break at the first
    // match.
    for (int type : {CompRep::kType, DModRep::kType, 106, 105, 46, 71})
        if (cutPaste.hasType(type)) {
            addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
            break;
        }
    addSeparator();
    addItem(Caption::pair("lb_add", "lb_component"), kAddComponent, 19)->onClick = own;
    addModelImportMenu(kComponentImports, CompRep::kType, 19, kBrowseComponent);
    addSeparator();
    addItem(Caption::pair("lb_add", "lb_datamodel"), kAddDataModel, 41)->onClick = own;
    addModelImportMenu(kDataModelImports, DModRep::kType, 41, kBrowseDataModel);
    addSeparator();
    addItem(Caption::pair("lb_add", "lb_text"), kAddText, 86)->onClick = own;
    addSeparator();
    const ModelList& models = database().models;
    // The check marks show the flags as they stand when the menu is built; the handler flips the
    // flags, not the marks.
    addCheckItem(Caption::ofKey("lb_showInherit"), kShowInherit, models.showInherit != 0)->onClick = own;
    addCheckItem(Caption::ofKey("lb_showUseOf"), kShowUseOf, models.showUseOf != 0)->onClick = own;
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

// One item per file of the shared models folder of the kind; each holds its file, which it
// imports. The submenu is disabled when it lists no file.
void PopupDiag::addModelImportMenu(int tag, int kind, int image, int browseTag)
{
    // The submenu carries the same tag as its first file, tag + 0. That does not confuse the
    // picks, because a file's handler works from its captured path and not from its tag.
    PopupItem* menu = addItem(Caption::ofKey("lb_import"), tag);
    const std::string extension = kind == CompRep::kType ? ".cpt" : ".dml";
    const std::string folder = sharedFolder() + "/models";
    std::unique_ptr<FArray<char>> names(listFiles(folder.c_str(), extension.c_str(), false));
    int listed = 0;
    // Only accepted files raise the count, so skipped names use up no tag and the listed tags have
    // no gaps. A null list from listFiles simply lists nothing.
    for (int i = 0; names && i < names->nbElem() && listed < kMaxImports; ++i) {
        const std::string name = (*names)[i];
        if (!endsWith(name, extension))
            continue;
        // The path is made by plain joining, so a name such as "../x.cpt" would lead out of the
        // models folder. It is logged rather than dropped silently.
        if (leavesFolder(name)) {
            guiLogPrintf("%s/%s: not offered for import, its name holds a path\n", folder.c_str(), name.c_str());
            continue;
        }
        // "radar.cpt" gives "radar": 9 characters less the 4 of the extension.
        const std::string caption = name.substr(0, name.size() - extension.size());
        const std::string path = folder + "/" + name;
        // The handler runs long after this loop, so it keeps copies of the caption and the path;
        // the menu object itself must still exist then.
        addSubItem(tag, Caption::literal(caption.c_str()), tag + listed, image)->onClick =
            [this, kind, caption, path](const PopupItem&) { importModelItem(kind, caption, path); };
        ++listed;
    }
    addSubItem(tag, Caption::literal("..."), browseTag, 7)->onClick = [this](const PopupItem& item) {
        onModelDiagramMenu(&item);
    };
    menu->enabled = listed > 0;
}

void PopupDiag::onModelDiagramMenu(const PopupItem* sender)
{
    // The cases below use MainApp without testing it again.
    if (!sender || !MainApp)
        return;
    ModelList& models = database().models;
    switch (sender->tag) {
    case kAddComponent: addLibraryItem(CompRep::kType); break;
    case kAddDataModel: addLibraryItem(DModRep::kType); break;
    case kAddText: MainApp->newTextNote(currentModel, pointer().x, pointer().y); break;
    case kShowInherit:
        // The two display flags belong to the list of models and not to the shown one, which is
        // why everything is repainted.
        models.showInherit = models.showInherit ? 0 : 1;
        MainApp->repaintAll();
        break;
    case kShowUseOf:
        models.showUseOf = models.showUseOf ? 0 : 1;
        MainApp->repaintAll();
        break;
    case kGoBack: MainApp->GoBack(); break;
    case kBrowseComponent:
    case kBrowseDataModel: {
        const bool component = sender->tag == kBrowseComponent;
        const std::string path = MainApp->askOpenFile(sharedFolder().c_str(),
                                                      component ? "Component (*.cpt)" : "Data-Model (*.dml)");
        // An empty path means that no file was chosen, and nothing is made.
        if (!path.empty())
            importModelItem(component ? CompRep::kType : DModRep::kType, baseName(path.c_str()), path);
        break;
    }
    default: break;
    }
}

// The chosen entry leads to one of three results. A blank label makes an unnamed item without
// looking at the name; a name already held is refused with an error; otherwise the item is made
// under the entry's name and then filled from its header and library.
void PopupDiag::addLibraryItem(int kind)
{
    CompData entry;
    if (MainApp->chooseLibraryEntry(kind, entry)) {
        // The search is for an item of whatever kind, so a data model that holds the name also
        // blocks a component.
        BaseObj* holder = database().models.find(kAnyType, entry.name);
        if (!entry.label[0]) {
            newItem(kind, pointer(), nullptr);
        } else if (holder) {
            // A holder without an owner model is shown with empty brackets, "Model []", instead of
            // reading through a null pointer.
            const std::string text = std::string("Model [") + (holder->ownerModel ? holder->ownerModel->name : "") +
                                     "] has an item\nwith the same name!";
            TErrorDlg::ShowError("Cannot Import", text.c_str(), 1);
        } else if (newItem(kind, pointer(), entry.name)) {
            // Creation alone gives only the name; the header is applied to the item found again
            // through the selection, and skipped when none is found.
            if (DModRep* item = madeItem(kind))
                item->setFromHeader(entry.name, entry.header, entry.library);
        }
    }
    MainApp->repaintAll();
}

// The item takes the name when it is free, then the file's content and name (made unique in
// its model), and the pointer's position.
void PopupDiag::importModelItem(int kind, const std::string& name, const std::string& path)
{
    // MainApp is tested first because newItem uses it at once.
    if (!MainApp || !newItem(kind, pointer(), name.c_str()))
        return;
    DModRep* item = madeItem(kind);
    if (!item)
        return;
    item->importFile(path.c_str());
    // The position is set after the file is read, so that the pointer wins over a position the
    // read may have left in the item.
    item->x = pointer().x;
    item->y = pointer().y;
    MainApp->refreshAll();
}

void PopupDiag::buildModelListMenu()
{
    GfxObjList& members = database().models.members;
    const PopupHandler own = [this](const PopupItem& item) { onModelListMenu(&item); };
    // The selection decides between two separate menus: without a selected model, commands that
    // create, paste or select; with one, commands on the selection.
    auto* selected = dynamic_cast<BaseObj*>(members.getSelectedOfType(ModelRep::kType));
    if (!selected) {
        addItem(Caption::pair("lb_add", "lb_container"), kAddModel, 74)->onClick = own;
        if (cutPaste.hasType(ModelRep::kType))
            addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
        addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
        return;
    }
    // Opening and renaming act on a single model, so they are left out when several are selected.
    // Deleting stays, as it handles them in turn.
    if (members.countSelected(ModelRep::kType) == 1) {
        addItem(Caption::asking("lb_open"), kProperties)->onClick = own;
        addItem(Caption::asking("lb_rename"), kRename)->onClick = own;
    }
    addSeparator();
    addStandardItems(kDiagramKind, selected, true, false, false);
    addItem(Caption::ofKey("lb_delete"), kDelete, 1)->onClick = own;
}

void PopupDiag::onModelListMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    GfxObjList& members = database().models.members;
    // The selection is read again at the pick instead of being kept from the building of the menu,
    // so the cases that need a model test it for null.
    auto* selected = dynamic_cast<BaseObj*>(members.getSelectedOfType(ModelRep::kType));
    switch (sender->tag) {
    case kAddModel:
        // The new model is reached through currentModel, so its position is set only when newModel
        // reports success and a model is shown.
        if (MainApp->newModel(nullptr))
            if (ModelRep* model = shownModel()) {
                model->x = pointer().x;
                model->y = pointer().y;
            }
        MainApp->refreshAll();
        break;
    case kDelete: deleteSelectedModels(); break;
    case kProperties:
        if (!selected)
            break;
        // showModel takes no argument: the model to show has to be in currentModel before the
        // call.
        currentModel = selected;
        members.unselectAll();
        MainApp->showModel();
        break;
    case kRename:
        if (!selected)
            break;
        MainApp->askNewObjectName(*selected, selected->type);
        // Marked before refreshAll, so that the refresh already finds the models' branch out of
        // date.
        modelsNodeDirty = 1;
        MainApp->refreshAll();
        break;
    default: break;
    }
}

// As the logic catalogue deletes: the main window's delete asks for each selected model in
// turn. The dialogs open on a model and on its items close first, so that none stays on a
// deleted object.
void PopupDiag::deleteSelectedModels()
{
    GfxObjList& members = database().models.members;
    // Each turn takes a model that is still selected. The loop ends because a handled model is
    // either gone from the list or unselected below: with A and B selected and A kept, A loses its
    // selection and the next turn finds B.
    while (auto* model = dynamic_cast<ModelRep*>(members.getSelectedOfType(ModelRep::kType))) {
        for (int kind : kItemKinds) {
            // The returned list is owned here and is freed before the next kind is asked for.
            const std::unique_ptr<GfxObjList> items = model->getAll(kind);
            for (BaseObj* item : *items)
                closeDialogsOn(*item);
        }
        for (BaseObj* note : model->labels)
            closeDialogsOn(*note);
        closeDialogsOn(*model);
        // The command is named by a string and takes no object, so the model is made current
        // first.
        currentModel = model;
        MainApp->runCommand("sel_del");
        // The model may have been deleted by the command, so its pointer is only compared until
        // the list is known to hold it still. A model that was kept must be unselected, or the
        // loop would offer it forever.
        if (members.hasElem(model) && members.getSelectedOfType(ModelRep::kType) == model)
            model->select(0);
        MainApp->refreshAll();
    }
    // The last model handled may be deleted, and currentModel would otherwise still point to it.
    currentModel = nullptr;
}

void PopupDiag::buildComponentMenu()
{
    auto* item = dynamic_cast<DModRep*>(object());
    // Giving needs an enabled item that is not modelOnly, and a scenario whose entities can
    // receive it.
    if (item && item->isEnabled() && !item->modelOnly && currentScenario) {
        // The first handler receives one entity; the second receives a menu item and tells it by
        // its tag, 9999 standing for the selected entities.
        addGiveToMenu(*currentScenario, [this](EntRep& entity) { giveModelTo(entity); },
                      [this](const PopupItem& picked) { onComponentMenu(&picked); });
        addSeparator();
    }
    // Tested apart from the cast above: an object that is not a DModRep, or one that cannot be
    // given, still gets its edit menu.
    if (object())
        buildEditMenu(*object());
}

void PopupDiag::onComponentMenu(const PopupItem* sender)
{
    if (sender && sender->tag == kSelectedEntities)
        giveModelToSelected();
}

void PopupDiag::giveModelTo(EntRep& entity)
{
    // Without a usable object nothing is added, but the display is still refreshed.
    if (auto* item = dynamic_cast<BaseObj*>(object()))
        entity.addModel(item, 0, 0);
    if (MainApp)
        MainApp->refreshAll();
}

void PopupDiag::giveModelToSelected()
{
    auto* item = dynamic_cast<BaseObj*>(object());
    if (!item || !currentScenario || !MainApp)
        return;
    // The entities that receive the model are those selected at the time of the pick, and there
    // may be none.
    for (EntRep* entity : currentScenario->entities)
        if (entity->selected >= 1)
            entity->addModel(item, 0, 0);
    MainApp->refreshAll();
}
