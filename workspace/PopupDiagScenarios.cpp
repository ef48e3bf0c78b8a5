// The menus of the scenarios folder and of a scenario's entities and catalog folders: the
// selected scenario or entity opened, activated, renamed or deleted, entities moved or copied
// to the catalog; on empty space new ones made, arranged or imported from the shared folder.

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "core/Array.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Ui.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"

namespace {

constexpr int kAdd = 0;
constexpr int kMoveToCatalog = 2;
constexpr int kCopyToCatalog = 3;
constexpr int kBrowse = 15;
constexpr int kPropertiesItem = 1011;
constexpr int kActivate = 1028;
constexpr int kRearrange = 1029;
constexpr int kImportMenu = 2000;
// The shared files take the tags 2000 to 2999. The page's own commands, the browse item at 15
// included, lie below that range.
constexpr int kMaxImports = 1000;
constexpr int kScenarioType = 17;
constexpr int kEntityType = 14;
// A value of workspace.diagramMode, not a menu tag; that it equals kRearrange has no effect, since
// the two are never compared with each other.
constexpr int kCatalogFolder = 1029;
constexpr int kMultiSelectTool = 26;
constexpr int kEveryEntity = 1112;

ScnRep* selectedScenario()
{
    return dynamic_cast<ScnRep*>(database().getSelected(kScenarioType));
}

EntRep* selectedEntity()
{
    // Null without a current scenario, and also when the selected object is not an entity.
    return currentScenario ? dynamic_cast<EntRep*>(currentScenario->getSelected()) : nullptr;
}

// Box coordinates of entities are 16 bits wide. A value out of range is held at the nearest end:
// 40000 becomes 32767, where a plain cast would typically wrap to -25536.
int16_t boxCoordinate(int value)
{
    return static_cast<int16_t>(
        std::clamp(value, int(std::numeric_limits<int16_t>::min()), int(std::numeric_limits<int16_t>::max())));
}

// Makes the current scenario the one of the activate command: the old one keeps its view.
void activate(ScnRep& scenario)
{
    Database& db = database();
    // The view has to be saved while currentScenario still points to the old scenario.
    if (currentScenario)
        currentScenario->saveView();
    db.hmi.unselectAll();
    db.unselectAll();
    // The global pointer and the database are set together, before the calls on the main window,
    // which are not told the scenario and must find the new one in place.
    currentScenario = &scenario;
    db.setCurrentScenario(&scenario);
    MainApp->refreshScenarioNode(true);
    MainApp->unzoomMap();
    MainApp->showScenario();
    MainApp->setControlEnabled("sl_addnew", false);
}

// The name dialog renames the object; its tree branch is rebuilt.
void renameAndMark(Base& object, void (MainHooks::*mark)())
{
    // The object's own type goes with it to the dialog. The method passed as mark then tells which
    // tree branch to rebuild, the scenarios' or the entities', before the refresh.
    MainApp->askNewObjectName(object, object.type);
    (MainApp->*mark)();
    MainApp->refreshAll();
}

} // namespace

std::string PopupDiag::sharedFolder()
{
    return std::string(getDataDir()) + "/shared";
}

// Deliberately broad: a slash, a backslash or two dots in a row are enough, so "v1..2.scn" is
// refused too although it stays in the folder.
bool PopupDiag::leavesFolder(const std::string& name)
{
    return name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos;
}

// Lists up to limit files under the menu, tagged upwards from firstTag without gaps, and returns
// how many were listed, so that a caller can disable an empty menu. A null list gives 0.
int PopupDiag::addFileEntries(PopupItem& menu, const std::string& folder, const char* pattern, int firstTag,
                              int limit, int image, const std::function<void(const std::string&)>& import)
{
    std::unique_ptr<FArray<char>> names(listFiles(folder.c_str(), pattern, false));
    int listed = 0;
    int left = 0;
    for (int i = 0; names && i < names->nbElem(); ++i) {
        std::string caption = (*names)[i];
        // Tested before the limit, so that refused names are not counted among those left out.
        if (leavesFolder(caption)) {
            guiLogPrintf("%s/%s: not offered for import, its name holds a path\n", folder.c_str(), caption.c_str());
            continue;
        }
        // Past the limit the loop goes on only to count: with 1003 accepted files and a limit of
        // 1000, 1000 are listed and the log reports 3 more.
        if (listed == limit) {
            ++left;
            continue;
        }
        const std::string path = folder + "/" + caption;
        // Cuts the first occurrence of the pattern: "tank.ent" becomes "tank". The path above is
        // built first because it needs the whole name. This relies on listFiles returning only
        // names that hold the pattern.
        caption.erase(caption.find(pattern), std::strlen(pattern));
        // Both the import function and the path are copied, as the handler runs after this method
        // has returned.
        addSubItem(menu, Caption::literal(caption.c_str()), firstTag + listed, image)->onClick =
            [import, path](const PopupItem&) { import(path); };
        ++listed;
    }
    if (left > 0)
        guiLogPrintf("%s: %d more \"%s\" files not offered for import\n", folder.c_str(), left, pattern);
    return listed;
}

// The shared files holding the pattern, then the browse item.
void PopupDiag::addSharedFilesMenu(const std::string& folder, const char* pattern, int image,
                                   const std::function<void(const std::string&)>& import,
                                   const PopupHandler& browse)
{
    PopupItem* menu = addItem(Caption::ofKey("lb_import"), kImportMenu);
    addFileEntries(*menu, folder, pattern, kImportMenu, kMaxImports, image, import);
    // Unlike the files, the browse item goes to the page's own handler, which knows it by the tag
    // 15.
    addSubItem(*menu, Caption::literal("..."), kBrowse, 7)->onClick = browse;
}

void PopupDiag::buildScenarioListMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onScenarioListMenu(&item); };
    if (ScnRep* selected = selectedScenario()) {
        // Properties, activation, opening and renaming act on one scenario, so they are offered
        // only when it is the sole selected object.
        if (database().countSelected() == 1) {
            addItem(Caption::asking("lb_properties"), kPropertiesItem, 18)->onClick = own;
            // The current scenario is not offered for activation, as it already is the active one.
            if (selected != currentScenario)
                addItem(Caption::ofKey("lb_activate"), kActivate)->onClick = own;
            addItem(Caption::asking("lb_open"), kProperties)->onClick = own;
            addItem(Caption::asking("lb_rename"), kRename)->onClick = own;
        }
        addSeparator();
        addStandardItems(kDiagramKind, selected, false, false, false);
        addItem(Caption::ofKey("lb_delete"), kDelete, 1)->onClick = own;
        return;
    }
    addCreationItem("lb_scenario", kAdd, 72, own);
    addItem(Caption::ofKey("lb_rearrange"), kRearrange)->onClick = own;
    addSharedFilesMenu(sharedFolder(), ".scn", 72, [this](const std::string& path) { importScenario(path); }, own);
    if (cutPaste.hasType(kScenarioType))
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

// A new scenario (a path: read from that file) placed at the pointer.
void PopupDiag::newScenarioAtPointer(const char* path, int useTemplate)
{
    // The new scenario is reached through currentScenario, so it is placed only when newScenario
    // reports success and a scenario is current.
    if (MainApp->newScenario(path, useTemplate) && currentScenario) {
        currentScenario->boxX = pointer().x;
        currentScenario->boxY = pointer().y;
    }
    MainApp->refreshAll();
}

void PopupDiag::importScenario(const std::string& path)
{
    // A scenario read from a file is made without the template, which the add command asks for
    // with 1.
    newScenarioAtPointer(path.c_str(), 0);
}

// The file chosen in the shared folder is imported; nothing when the choice is cancelled.
void PopupDiag::browseShared(const char* filter, void (PopupDiag::*import)(const std::string&))
{
    // Shared by the scenarios' and the entities' menus, which pass their own import method.
    // MainApp must have been tested by the caller.
    const std::string path = MainApp->askOpenFile(sharedFolder().c_str(), filter);
    if (!path.empty())
        (this->*import)(path);
}

void PopupDiag::onScenarioListMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    ScnRep* selected = selectedScenario();
    switch (sender->tag) {
    case kAdd: newScenarioAtPointer(nullptr, 1); break;
    case kBrowse: browseShared("Scenario (*.scn)", &PopupDiag::importScenario); break;
    case kDelete:
        // The delete command takes no object, so the selected scenario is made current before it
        // runs.
        currentScenario = selected;
        if (selected)
            MainApp->runCommand("sel_del");
        MainApp->refreshAll();
        break;
    case kProperties:
        if (!selected)
            break;
        // Made current before the selection is dropped, and before showScenario, which takes no
        // argument.
        currentScenario = selected;
        database().unselectAll();
        MainApp->showScenario();
        break;
    case kRename:
        if (selected)
            renameAndMark(*selected, &MainHooks::requestScenarioTreeRefresh);
        break;
    case kPropertiesItem:
        if (!selected)
            break;
        currentScenario = selected;
        MainApp->openPropertyDialog("TScnProp", selected);
        break;
    case kActivate:
        if (selected)
            activate(*selected);
        break;
    case kRearrange:
        database().arrangeScenarios();
        MainApp->refreshAll();
        break;
    default: break;
    }
}

void PopupDiag::buildEntityListMenu()
{
    ScnRep* scenario = currentScenario;
    // Entities can only live in a scenario, so without one the user is told and the menu stays
    // empty.
    if (!scenario) {
        TErrorDlg::ShowError("", "Create or Select a Scenario first!", 0);
        return;
    }
    const PopupHandler own = [this](const PopupItem& item) { onEntityListMenu(&item); };
    if (EntRep* selected = selectedEntity()) {
        if (scenario->countAllSelected() == 1) {
            addItem(Caption::asking("lb_properties"), kPropertiesItem, 18)->onClick = own;
            addItem(Caption::asking("lb_open"), kProperties)->onClick = own;
            addItem(Caption::asking("lb_rename"), kRename)->onClick = own;
        }
        addSeparator();
        addStandardItems(kDiagramKind, selected, false, false, false);
        addItem(Caption::ofKey("lb_delete"), kDelete, 1)->onClick = own;
        // The catalog takes only entities of type 14; the handler checks the type again at the
        // pick.
        if (selected->type == kEntityType) {
            addSeparator();
            addItem(Caption::ofKey("lb_move2cat"), kMoveToCatalog)->onClick = own;
            addItem(Caption::ofKey("lb_copy2cat"), kCopyToCatalog)->onClick = own;
        }
        return;
    }
    addCreationItem("lb_entity", kAdd, 66, own);
    addItem(Caption::ofKey("lb_rearrange"), kRearrange)->onClick = own;
    addSharedFilesMenu(sharedFolder() + "/entities", ".ent", 66,
                       [this](const std::string& path) { importEntity(path); }, own);
    if (cutPaste.hasType(kEntityType))
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
    // Goes to the page's own handler and not to the standard one, because selecting here also
    // changes the current tool.
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = own;
}

// The entity the add and import commands made at the pointer; null when none was made.
EntRep* PopupDiag::newEntityAtPointer(int useTemplate)
{
    // The entity current before the command is remembered to tell whether a new one was really
    // made. Without the comparison, a command that left currentEntity alone would hand back the
    // earlier entity, and importEntity would then read a file over it.
    EntRep* before = currentEntity;
    const auto [x, y] = pointer();
    if (!MainApp->newEntity(kEntityType, 1, useTemplate, 1, x, y) || currentEntity == before)
        return nullptr;
    return currentEntity;
}

// The new entity placed at the pointer, in the catalog folder turned into a catalog entry.
void PopupDiag::placeNewEntity(EntRep& entity)
{
    entity.boxX = boxCoordinate(pointer().x);
    entity.boxY = boxCoordinate(pointer().y);
    // The same menu serves the entities' and the catalog's folders. In the catalog's, the entity
    // is first made in the scenario and then moved, under the name it has by now.
    if (workspace.diagramMode == kCatalogFolder && currentScenario)
        currentScenario->moveToCatalog(&entity, entity.name);
    MainApp->refreshScenarioNode(false);
    MainApp->populateCatalogs(false);
}

void PopupDiag::importEntity(const std::string& path)
{
    if (EntRep* entity = newEntityAtPointer(0)) {
        entity->importFile(path.c_str());
        // The type is set after the read, so that it is 14 whatever the file brought, as the
        // catalog commands expect.
        entity->setType(kEntityType);
        // Comes last, because moving to the catalog uses the entity's name, which the file may
        // have changed.
        placeNewEntity(*entity);
    }
    MainApp->refreshAll();
}

void PopupDiag::onEntityListMenu(const PopupItem* sender)
{
    ScnRep* scenario = currentScenario;
    // The cases below use the scenario and MainApp without testing them again.
    if (!sender || !MainApp || !scenario)
        return;
    EntRep* selected = selectedEntity();
    switch (sender->tag) {
    case kAdd:
        if (EntRep* entity = newEntityAtPointer(1))
            placeNewEntity(*entity);
        MainApp->refreshAll();
        break;
    case kMoveToCatalog:
        // Tested again because the selection may have changed since the menu was built.
        if (!selected || selected->type != kEntityType)
            break;
        scenario->moveToCatalog(selected, selected->name);
        // The moved entity must not stay selected or current in the scenario it has left. Both the
        // scenario's and the catalog's branches are marked, since both have changed.
        scenario->unselectAll(kEveryEntity);
        currentEntity = nullptr;
        MainApp->requestScenarioNodeRefresh();
        MainApp->requestCatalogTreeRefresh();
        MainApp->refreshAll();
        break;
    case kCopyToCatalog:
        if (!selected || selected->type != kEntityType)
            break;
        scenario->copyToCatalog(selected, selected->name);
        // The copied entity stays in the scenario, so the selection is kept and only the catalog's
        // branch is marked.
        currentEntity = nullptr;
        MainApp->requestCatalogTreeRefresh();
        MainApp->refreshAll();
        break;
    case kBrowse: browseShared("Entities (*.ent)", &PopupDiag::importEntity); break;
    case kDelete:
        // Set before the command, which is given no entity. With nothing selected, no entity stays
        // current and nothing is deleted.
        currentEntity = selected;
        if (selected) {
            MainApp->runCommand("sel_del");
            MainApp->refreshAll();
        }
        break;
    case kProperties:
        if (!selected)
            break;
        // showEntity is not handed the entity, so it has to be current before the call.
        currentEntity = selected;
        MainApp->showEntity("");
        break;
    case kRename:
        if (selected)
            renameAndMark(*selected, &MainHooks::requestScenarioNodeRefresh);
        break;
    case kPropertiesItem:
        if (!selected)
            break;
        currentEntity = selected;
        MainApp->openPropertyDialog("TEntProp", selected);
        break;
    case kSelectAll:
        scenario->selectAll(kEntityType);
        // The tool is switched along with the selection, so that what the user does next applies
        // to several entities.
        workspace.currentTool = kMultiSelectTool;
        MainApp->refreshAll();
        break;
    case kRearrange:
        scenario->arrangeEntities();
        MainApp->refreshAll();
        break;
    default: break;
    }
}
