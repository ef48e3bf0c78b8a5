// The menus of the federation items' page, of a federation item outside and during a run, and
// of an object-model item.

#include <algorithm>
#include <string>
#include <vector>

#include "core/GuiLog.h"
#include "core/NamedText.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/som/OmtRep.h"
#include "interop/Networks.h"
#include "launch/WarnBox.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"

namespace {

constexpr int kAddObject = 0;
constexpr int kAddInteraction = 1;
constexpr int kManagerSettings = 2;
constexpr int kImportObjects = 3;
constexpr int kImportInteractions = 4;
constexpr int kObjectFiles = 500;
constexpr int kInteractionFiles = 1000;
constexpr int kObjectNames = 2000;
constexpr int kInteractionNames = 3000;
// Each import sub-menu lists at most this many files, each insert sub-menu this many classes,
// so that no entry takes a tag of the next range.
constexpr int kMaxItemFiles = 500;
constexpr int kMaxClassNames = 1000;
constexpr int kItemImage = 68;
constexpr int kSettings = 1;
constexpr int kUsedBy = 2;
constexpr int kInstances = 3;
constexpr int kMoveToModels = 2;
constexpr int kObjectClass = 2;
constexpr int kInteractionClass = 3;

// The window of each item-menu tag, shown modally unless on show.
const char* windowOf(int tag)
{
    switch (tag) {
    case kSettings: return "TFedSettingProp";
    case kUsedBy: return "TFedUsedByList";
    case kInstances: return "TFedInstList";
    default: return nullptr;
    }
}

// What sets the object and interaction halves of the page's menu apart.
struct ItemKind {
    int kind;
    const char* key;
    int addTag;
    int insertTag;
    int fomKind;
    int importTag;
    int firstFile;
    char fileLetter;
    const char* imported;
    const char* refused;
};
constexpr ItemKind kItemKinds[] = {
    {0, "lb_object", kAddObject, kObjectNames, 0, kImportObjects, kObjectFiles, 'o', "Object imported successfully",
     "Cannot import Object!"},
    {1, "lb_interaction", kAddInteraction, kInteractionNames, 2, kImportInteractions, kInteractionFiles, 'i',
     "Interaction imported successfully", "Cannot import Interaction!"},
};

FedList& manager()
{
    return database().networks.hla;
}

// The FOM's classes of a kind (0 objects, 2 interactions), in FOM order.
std::vector<const FomItem*> fomClasses(int fomKind)
{
    std::vector<const FomItem*> classes;
    const DArray<FomItem>& records = fomKind == 0 ? manager().objects : manager().interactions;
    for (const FomItem* record : records)
        if (record->kind == fomKind)
            classes.push_back(record);
    return classes;
}

// 's' in the upper half of the pane, where the subscribers' files are offered, else 'p'.
char pointerSide(int y)
{
    return y <= FedRep::axisY() ? 's' : 'p';
}

} // namespace

void PopupDiag::buildFedItemListMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onFedItemListMenu(&item); };
    addItem(Caption::asking("lb_settings"), kManagerSettings, 122)->onClick = own;
    addSeparator();
    if (cutPaste.hasType(FedRep::kType))
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
    for (const ItemKind& kind : kItemKinds) {
        if (kind.kind == 1)
            addSeparator();
        addItem(Caption::pair("lb_add", kind.key), kind.addTag, kItemImage)->onClick = own;
        addFomClassEntries(kind.insertTag, kind.fomKind, kind.kind);
        PopupItem* imports = addItem(Caption::ofKey("lb_import"), kind.importTag);
        const std::string pattern = std::string(".f") + pointerSide(pointer().y) + kind.fileLetter;
        imports->enabled = addFileEntries(*imports, sharedFolder(), pattern.c_str(), kind.firstFile, kMaxItemFiles,
                                          kItemImage, [this, &kind, pattern](const std::string& path) {
                                              importFedItem(kind.kind, path, pattern.substr(1));
                                          }) > 0;
    }
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

void PopupDiag::addFomClassEntries(int tag, int fomKind, int kind)
{
    PopupItem* insert = addItem(Caption::ofKey("lb_insert"), tag);
    const std::vector<const FomItem*> classes = fomClasses(fomKind);
    const int listed = std::min(int(classes.size()), kMaxClassNames);
    for (int i = 0; i < listed; ++i)
        addSubItem(*insert, Caption::literal(classes[size_t(i)]->name), tag + i)->onClick =
            [this, fomKind, kind, i](const PopupItem&) { insertFomClass(fomKind, kind, i); };
    if (listed < int(classes.size()))
        guiLogPrintf("%d more FOM classes not offered for insertion\n", int(classes.size()) - listed);
    insert->enabled = listed > 0;
}

void PopupDiag::onFedItemListMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    switch (sender->tag) {
    case kAddObject:
    case kAddInteraction:
        MainApp->newFedItem(pointer().x, pointer().y, sender->tag == kAddObject ? 0 : 1, nullptr);
        break;
    case kManagerSettings: MainApp->openPropertyDialog("THlaProp", &manager()); break;
    default: break;
    }
}

FedRep* PopupDiag::newFedItemAt(int kind)
{
    if (!MainApp->newFedItem(pointer().x, pointer().y, kind, nullptr))
        return nullptr;
    return dynamic_cast<FedRep*>(currentAttachment);
}

void PopupDiag::importFedItem(int kind, const std::string& path, const std::string& extension)
{
    if (!MainApp)
        return;
    if (FedRep* item = newFedItemAt(kind)) {
        const ItemKind& words = kItemKinds[kind];
        const int16_t x = item->x;
        const int16_t y = item->y;
        if (item->importFile(path.c_str(), extension.c_str()))
            WarnBox::add(words.imported);
        else
            TErrorDlg::ShowError("", words.refused, 1);
        item->x = x;
        item->y = y;
        item->fitSide();
        item->updateBox();
        item->rename(baseName(path.c_str()), 1);
    }
    MainApp->refreshAll();
}

void PopupDiag::insertFomClass(int fomKind, int kind, int index)
{
    const std::vector<const FomItem*> classes = fomClasses(fomKind);
    if (index >= int(classes.size()) || !MainApp)
        return;
    if (FedRep* item = newFedItemAt(kind)) {
        item->addEntryTree(classes[size_t(index)]);
        const char* upper = strUpFirst(classes[size_t(index)]->name);
        item->rename((std::string(1, item->isPublisher() ? 'p' : 's') + upper).c_str(), 1);
    }
    MainApp->refreshAll();
}

void PopupDiag::buildFedItemMenu()
{
    auto* item = dynamic_cast<FedRep*>(object());
    if (!item)
        return;
    addEditItem(getTypeName(FedRep::kType), 122);
    if (item->isPublisher())
        addItem(Caption::asking("lb_settings"), kSettings)->onClick = [this](const PopupItem& picked) {
            onFedItemMenu(&picked);
        };
    addObjectStandardItems();
}

void PopupDiag::buildFedItemRunMenu()
{
    auto* item = dynamic_cast<FedRep*>(object());
    if (!item)
        return;
    const PopupHandler own = [this](const PopupItem& picked) { onFedItemMenu(&picked); };
    if (item->isPublisher())
        addItem(Caption::asking("lb_settings"), kSettings)->onClick = own;
    if (item->category == 0)
        addItem(Caption::asking("lb_rtiInstances"), kInstances)->onClick = own;
    addItem(Caption::asking("lb_usedByList"), kUsedBy)->onClick = own;
}

void PopupDiag::onFedItemMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    if (const char* window = windowOf(sender->tag))
        MainApp->openFedItemWindow(window);
}

void PopupDiag::buildObjectModelItemMenu()
{
    auto* item = dynamic_cast<OmtRep*>(object());
    if (!item)
        return;
    addEditItem(item->kindLabel(), 122);
    addObjectStandardItems();
    addSeparator();
    if (!item->isMom() && (item->kind == kObjectClass || item->kind == kInteractionClass))
        addItem(Caption::asking("lb_moveToModels"), kMoveToModels, 11)->onClick = [this](const PopupItem& picked) {
            onObjectModelItemMenu(&picked);
        };
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

void PopupDiag::onObjectModelItemMenu(const PopupItem* sender)
{
    auto* item = dynamic_cast<OmtRep*>(object());
    if (!sender || sender->tag != kMoveToModels || !item || !MainApp)
        return;
    MainApp->convertOmtItem(item);
}
