// The menus of the catalogues of all logics and of all knowledge: give a definition to entities
// or the player, open, rename, delete, add, import and arrange.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/Array.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"

namespace {

constexpr int kAdd = 0;
constexpr int kAddFolder = 1;
constexpr int kBrowse = 15;
constexpr int kImportMenu = 2000;
// Keeps the import tags, 2000 to 2999, below kGiveToMenu at 3000. Raising it past 1000 would make
// the two ranges overlap.
constexpr int kMaxImports = 1000;
constexpr int kGiveToMenu = 3000;
constexpr int kGiveToPlayer = 3001;
// Entity items take the tags 3001 to 3100, well below kSelectedEntities at 9999, which has a case
// of its own in onCatalogueMenu.
constexpr int kMaxEntities = 100;
constexpr int kSelectedEntities = 9999;
constexpr int kPropertiesItem = 1011;
constexpr int kRearrange = 1029;
constexpr int kEntityType = 14;

// The text must be longer than the ending, so a file named just ".lgk" does not match and a
// caption cut from a matching name is never empty.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

// What sets the logic catalogue and the knowledge catalogue apart.
struct PopupDiag::Catalogue {
    // Selects the members that count for this catalogue: the selection, the selected count and the
    // clipboard test all go by it.
    int type;
    const char* word;
    int image;
    // Governs both the folder item and the rearrange item. Their cases in onCatalogueMenu work on
    // database().logics directly, so a kind that sets this needs those cases extended.
    bool folders;
    const char* extension;
    const char* filter;
    const char* propertyDialog;
    int offsetStep;  // the vertical offset of the n-th attachment: step * n + base
    int offsetBase;
    GfxObjList& (*members)();
    // create() reports success as a number and not as an object, so callers fetch the new
    // definition here and still test it for null.
    BaseObj* (*current)();
    // Accepts null, which deleteSelected passes to leave no definition current.
    void (*setCurrent)(BaseObj*);
    // Returns zero on failure. It uses MainApp without a test, as show does, so callers have to
    // check MainApp first.
    int (*create)(const char* name);
    void (*show)();
    int (*importFile)(BaseObj& definition, const char* path);
    BhvRep* (*attach)(EntRep& entity, BaseObj* definition, int dy);
    int (*attached)(const EntRep& entity);
    // Sets the icon position, which the two classes hold in their own fields; hence the casts,
    // which need a definition of the matching class.
    void (*place)(BaseObj& definition, int x, int y);
};

// The kind is a function-local static, built on the first call and kept to the end of the program.
// Menu handlers capture it by reference and rely on that lifetime; a temporary Catalogue would
// leave them dangling.
const PopupDiag::Catalogue& PopupDiag::logicCatalogue()
{
    static const Catalogue kind{
        LogkRep::kType, "lb_logic", 71, true, ".lgk", "Logic (*.lgk)", "TLogkProp", 30, 100,
        [] () -> GfxObjList& { return database().logics.members; },
        [] () -> BaseObj* { return currentLogic; },
        [](BaseObj* logic) { currentLogic = static_cast<LogkRep*>(logic); },
        [](const char* name) { return MainApp->newLogic(name); },
        [] { MainApp->showLogic(); },
        [](BaseObj& logic, const char* path) {
            return static_cast<LogkRep&>(logic).importFile(path, &database().logics);
        },
        [](EntRep& entity, BaseObj* logic, int dy) { return entity.addLogic(logic, 1, 0, dy); },
        [](const EntRep& entity) { return entity.logics.nbElem(); },
        [](BaseObj& logic, int x, int y) {
            static_cast<LogkRep&>(logic).iconX = x;
            static_cast<LogkRep&>(logic).iconY = y;
        }};
    return kind;
}

// Has no folders, and both offsets are zero, so knowledge is attached at vertical offset 0 however
// many the entity already has.
const PopupDiag::Catalogue& PopupDiag::knowledgeCatalogue()
{
    static const Catalogue kind{
        KnowRep::kType, "lb_knowledge", 70, false, ".knw", "Knowledge (*.knw)", "TKnowProp", 0, 0,
        [] () -> GfxObjList& { return database().knowledges.members; },
        [] () -> BaseObj* { return currentKnow; },
        [](BaseObj* knowledge) { currentKnow = knowledge; },
        [](const char* name) { return MainApp->newKnowledge(name); },
        [] { MainApp->showKnowledge(); },
        [](BaseObj& knowledge, const char* path) { return static_cast<KnowRep&>(knowledge).importFile(path); },
        [](EntRep& entity, BaseObj* knowledge, int dy) { return entity.addKnowledge(knowledge, 1, 0, dy); },
        [](const EntRep& entity) { return entity.knowledge.nbElem(); },
        [](BaseObj& knowledge, int x, int y) {
            static_cast<KnowRep&>(knowledge).iconX = x;
            static_cast<KnowRep&>(knowledge).iconY = y;
        }};
    return kind;
}

void PopupDiag::buildLogicListMenu()
{
    buildCatalogueMenu(logicCatalogue());
}

void PopupDiag::buildKnowledgeListMenu()
{
    buildCatalogueMenu(knowledgeCatalogue());
}

void PopupDiag::onLogicListMenu(const PopupItem* sender)
{
    onCatalogueMenu(logicCatalogue(), sender);
}

void PopupDiag::onKnowledgeListMenu(const PopupItem* sender)
{
    onCatalogueMenu(knowledgeCatalogue(), sender);
}

// Looks the selection up afresh on each call and returns null when nothing of the kind is
// selected. Handlers call it at the click, so they act on the selection of that moment and not on
// the one the menu was built from.
BaseObj* PopupDiag::selectedDefinition(const Catalogue& kind)
{
    return dynamic_cast<BaseObj*>(kind.members().getSelectedOfType(kind.type));
}

PopupHandler PopupDiag::catalogueHandler(const Catalogue& kind)
{
    return [this, &kind](const PopupItem& item) { onCatalogueMenu(kind, &item); };
}

// Without a selected definition the menu is about the catalogue's empty space: adding, importing,
// pasting.
void PopupDiag::buildCatalogueMenu(const Catalogue& kind)
{
    BaseObj* selected = selectedDefinition(kind);
    if (!selected) {
        buildCatalogueSpaceMenu(kind);
        return;
    }
    const PopupHandler own = catalogueHandler(kind);
    // Giving needs a scenario with somebody to receive the definition, and a definition that is
    // not disabled.
    if (!selected->isDisabled() && currentScenario) {
        addGiveToMenu(*currentScenario, [this, &kind](EntRep& entity) { giveTo(kind, entity); }, catalogueHandler(kind));
        addSeparator();
    }
    // These three act on the one object selectedDefinition returns, so they are left out when
    // several are selected. Delete stays, because deleteSelected works through the whole
    // selection.
    if (kind.members().countSelected(kind.type) == 1) {
        addItem(Caption::asking("lb_properties"), kPropertiesItem, 18)->onClick = own;
        // Open carries kProperties, while the property dialog has its own tag kPropertiesItem. In
        // the diagram menus kProperties opens the dialog instead.
        addItem(Caption::asking("lb_open"), kProperties)->onClick = own;
        addItem(Caption::asking("lb_rename"), kRename)->onClick = own;
    }
    addSeparator();
    addStandardItems(kDiagramKind, selected, false, false, false);
    addItem(Caption::ofKey("lb_delete"), kDelete, 1)->onClick = own;
}

// Each item holds whom it gives to: the player, or an entity by its id.
void PopupDiag::addGiveToMenu(ScnRep& scenario, const std::function<void(EntRep&)>& give,
                              const PopupHandler& toSelected)
{
    // Added without a handler: it is the parent under which the sub-items are placed by its tag.
    addItem(Caption::ofKey("lb_giveto"), kGiveToMenu);
    // The give function is copied into the handler, and the scenario is read again at the click,
    // so the player is the one of the scenario current then.
    addSubItem(kGiveToMenu, Caption::literal("Player"), kGiveToPlayer)->onClick = [give](const PopupItem&) {
        if (currentScenario)
            give(currentScenario->player);
    };
    // Selected entities replace the list of single ones. The click goes through onCatalogueMenu to
    // giveToSelected, not through give.
    if (scenario.countSelected(kEntityType) > 0) {
        addSubItem(kGiveToMenu, Caption::pair("lb_selected", "lb_entities"), kSelectedEntities)->onClick = toSelected;
        return;
    }
    const int shown = std::min(scenario.entities.nbElem(), kMaxEntities);
    for (int i = 0; i < shown; ++i) {
        // Holding the id instead of a pointer means that an entity removed before the click is
        // simply not found and nothing is given.
        const int entityId = scenario.entities[i]->id;
        addSubItem(kGiveToMenu, Caption::literal(scenario.entities[i]->name), kGiveToPlayer + i)->onClick =
            [give, entityId](const PopupItem&) {
                if (EntRep* entity = currentScenario ? currentScenario->findEntityById(entityId) : nullptr)
                    give(*entity);
            };
    }
}

void PopupDiag::buildCatalogueSpaceMenu(const Catalogue& kind)
{
    const PopupHandler own = catalogueHandler(kind);
    addItem(Caption::pair("lb_add", kind.word), kAdd, kind.image)->onClick = own;
    if (kind.folders)
        addItem(Caption::pair("lb_add", "lb_folder"), kAddFolder, 87)->onClick = own;
    addImportMenu(kind);
    if (cutPaste.hasType(kind.type))
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
    if (kind.folders)
        addItem(Caption::ofKey("lb_rearrange"), kRearrange)->onClick = own;
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

// One item per file of the shared folder whose name ends in the kind's extension; each holds
// the file's path.
void PopupDiag::addImportMenu(const Catalogue& kind)
{
    addItem(Caption::ofKey("lb_import"), kImportMenu);
    const std::string folder = sharedFolder();
    // Owns the returned list and frees it on leaving the function. The loop tests the pointer, so
    // a null list yields no file items.
    std::unique_ptr<FArray<char>> names(listFiles(folder.c_str(), kind.extension, false));
    int listed = 0;
    for (int i = 0; names && i < names->nbElem() && listed < kMaxImports; ++i) {
        const std::string name = (*names)[i];
        // The caption below is cut by the length of the extension, which is correct just for names
        // that really end in it: "guard.lgk" has 9 characters, less 4 leaves "guard".
        if (!endsWith(name, kind.extension))
            continue;
        const std::string path = folder + "/" + name;
        const std::string caption = name.substr(0, name.size() - std::string(kind.extension).size());
        // Path and caption are captured by value because both strings end with this pass of the
        // loop.
        addSubItem(kImportMenu, Caption::literal(caption.c_str()), kImportMenu + listed, kind.image)->onClick =
            [this, &kind, path, caption](const PopupItem&) { importDefinition(kind, caption, path); };
        // Counts accepted files rather than positions, so skipped names leave no gaps in the tags
        // and do not use up the limit.
        ++listed;
    }
    // Stands last whatever was found, so a file elsewhere can be picked even if the shared folder
    // offers none.
    addSubItem(kImportMenu, Caption::literal("..."), kBrowse, 7)->onClick = catalogueHandler(kind);
}

// The MainApp test here also covers create, show, deleteSelected and giveToSelected, which use it
// without asking again.
void PopupDiag::onCatalogueMenu(const Catalogue& kind, const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    BaseObj* selected = selectedDefinition(kind);
    switch (sender->tag) {
    case kAdd:
        // The definition is placed after a successful create, once it can be fetched as the
        // current one; the refresh runs either way.
        if (kind.create(nullptr) && kind.current())
            kind.place(*kind.current(), pointer().x, pointer().y);
        MainApp->refreshAll();
        break;
    case kAddFolder:
        database().logics.folders.add("???", pointer().x, pointer().y);
        MainApp->refreshAll();
        break;
    case kBrowse: {
        const std::string path = MainApp->askOpenFile(sharedFolder().c_str(), kind.filter);
        // An empty path means that no file was chosen, and then no definition is created.
        if (!path.empty())
            importDefinition(kind, baseName(path.c_str()), path);
        break;
    }
    case kDelete: deleteSelected(kind); break;
    case kProperties:
        if (!selected)
            break;
        // show() takes no argument, so the definition is handed over as the current one
        // beforehand. The pointer in selected was fetched earlier and is not affected by clearing
        // the selection.
        kind.setCurrent(selected);
        kind.members().unselectAll();
        kind.show();
        break;
    case kRename:
        if (!selected)
            break;
        MainApp->askNewObjectName(*selected, selected->type);
        MainApp->requestBranchRefresh(kind.type);
        MainApp->refreshAll();
        break;
    case kPropertiesItem:
        if (!selected)
            break;
        kind.setCurrent(selected);
        MainApp->openPropertyDialog(kind.propertyDialog, selected);
        break;
    case kRearrange:
        database().logics.arrangeIcons();
        MainApp->refreshAll();
        break;
    case kSelectedEntities: giveToSelected(kind); break;
    default: break;
    }
}

// The main window's delete asks for each selected definition in turn; one it keeps selected
// is unselected here, so that every definition is asked about once.
void PopupDiag::deleteSelected(const Catalogue& kind)
{
    // Each pass either loses the definition from the selection through the command or unselects it
    // below, which is what makes the loop end. The command takes no object, so the definition is
    // made current first.
    while (BaseObj* definition = selectedDefinition(kind)) {
        kind.setCurrent(definition);
        MainApp->runCommand("sel_del");
        // Compares with a fresh lookup before touching the object: after a deletion the old
        // pointer may no longer be used, but if the lookup still returns it, the object exists.
        if (selectedDefinition(kind) == definition)
            definition->select(0);
        MainApp->refreshAll();
    }
    kind.setCurrent(nullptr);
}

// Creates an empty definition under the proposed name, fills it from the file and places it at the
// pointer. If create reports failure, the file is not read.
void PopupDiag::importDefinition(const Catalogue& kind, const std::string& proposed, const std::string& path)
{
    if (!MainApp || !kind.create(proposed.c_str()))
        return;
    BaseObj* definition = kind.current();
    if (!definition)
        return;
    // Copied before the import, since reading the file may replace the name. The rename afterwards
    // restores what create settled on, which can differ from the proposed name.
    const std::string chosen = definition->name;
    kind.importFile(*definition, path.c_str());
    definition->rename(chosen.c_str(), 0);
    kind.place(*definition, pointer().x, pointer().y);
    MainApp->refreshAll();
}

// Serves the items for the player and for single entities, with vertical offset 0. giveToSelected
// computes an offset instead.
void PopupDiag::giveTo(const Catalogue& kind, EntRep& entity)
{
    if (BaseObj* selected = selectedDefinition(kind))
        kind.attach(entity, selected, 0);
    if (MainApp)
        MainApp->refreshAll();
}

void PopupDiag::giveToSelected(const Catalogue& kind)
{
    BaseObj* selected = selectedDefinition(kind);
    if (!selected || !currentScenario)
        return;
    // The offset grows with what the entity already has, so that added logics do not cover each
    // other: with none it is 30 * 0 + 100 = 100, with two it is 30 * 2 + 100 = 160. The count is
    // taken before the new one is attached.
    for (EntRep* entity : currentScenario->entities)
        if (entity->selected >= 1)
            kind.attach(*entity, selected, kind.offsetStep * kind.attached(*entity) + kind.offsetBase);
    MainApp->refreshAll();
}
