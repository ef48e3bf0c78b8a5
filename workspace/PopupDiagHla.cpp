// The menus of the federation items' page, of a federation item outside and during a run, of
// the object model and of an object-model item.

#include <algorithm>
#include <iterator>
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

// Builds the menus of the federation page, the object model and their items, and runs what is
// picked. Fixed entries carry a tag that the matching handler switches on, while entries made from
// files, FOM classes or model items carry a lambda with a path or an index. Such an index refers
// to a list that is rebuilt on each use, so the method it reaches fetches the list again and
// checks the range before using it. New and edited items are handed on through currentAttachment,
// and the data itself sits in the database's one FedList, reached through manager().
constexpr int kAddObject = 0;
constexpr int kAddInteraction = 1;
constexpr int kManagerSettings = 2;
constexpr int kImportObjects = 3;
constexpr int kImportInteractions = 4;
// With the limits below, object files take tags 500 to 999, interaction files 1000 to 1499, object
// names 2000 to 2999 and interaction names 3000 to 3999. Raising a limit means moving the bases
// apart as well.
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
// Equal to kUsedBy without a clash, because the two tags belong to different menus with separate
// handlers.
constexpr int kMoveToModels = 2;
// Compared with OmtRep::kind, so these two are kinds of model items and not menu tags.
constexpr int kObjectClass = 2;
constexpr int kInteractionClass = 3;

// The window of each item-menu tag, shown modally unless on show.
const char* windowOf(int tag)
{
    // An unlisted tag gives null, on which onFedItemMenu opens nothing.
    switch (tag) {
    case kSettings: return "TFedSettingProp";
    case kUsedBy: return "TFedUsedByList";
    case kInstances: return "TFedInstList";
    default: return nullptr;
    }
}

// What sets the object and interaction halves of the page's menu apart.
struct ItemKind {
    // Doubles as the row's index in kItemKinds, since importFedItem looks its texts up by it.
    int kind;
    const char* key;
    int addTag;
    int insertTag;
    // The kind a FomItem record carries: 0 for objects but 2 for interactions, so it cannot stand
    // in for the field kind, which is 0 or 1.
    int fomKind;
    int importTag;
    int firstFile;
    // Last letter of the file extension, after the f and the side letter that pointerSide gives.
    char fileLetter;
    const char* imported;
    const char* refused;
};
// The rows must stay in the order of their kind, 0 then 1.
constexpr ItemKind kItemKinds[] = {
    {0, "lb_object", kAddObject, kObjectNames, 0, kImportObjects, kObjectFiles, 'o', "Object imported successfully",
     "Cannot import Object!"},
    {1, "lb_interaction", kAddInteraction, kInteractionNames, 2, kImportInteractions, kInteractionFiles, 'i',
     "Interaction imported successfully", "Cannot import Interaction!"},
};

// Gives a reference into the database, so a flag toggled through it is changed there and not in a
// copy.
FedList& manager()
{
    return database().networks.hla;
}

// The object-model menu's own tags.
constexpr int kModelProperties = 0;
constexpr int kModelImport = 1;
constexpr int kShowMom = 3;
constexpr int kSaveFom = 4;
constexpr int kReorganize = 5;
constexpr int kShowInherited = 6;
constexpr int kConversionTool = 7;
// Bases of the two sub-menus: add entries get 101 to 108, by page, and edit entries count up from
// 201.
constexpr int kAddMenu = 100;
constexpr int kEditMenu = 200;

// A page of the object-model diagram: the kind it shows and what its add entry makes.
struct ModelPage {
    int kind;
    const char* addKey;
    const char* newName;
};
// A row's position is the tab number that shownPage reads from currentTab and also goes into the
// add entry's tag, so the rows must keep the order of the tabs.
constexpr ModelPage kModelPages[] = {
    {kOmtClass, "lb_classObject", "NewClass"},        {kOmtInteraction, "lb_interaction", "NewInteraction"},
    {kOmtEnum, "lb_enumeration", "NewEnum"},          {kOmtComplex, "lb_complexType", "NewComplex"},
    {kOmtVariant, "lb_variantType", "NewVariant"},    {kOmtArray, "lb_arrayType", "NewArray"},
    {kOmtBasic, "lb_basicType", "NewBasic"},          {kOmtSimple, "lb_simpleType", "NewSimple"},
};
// Rows 6 and 7, the basic and simple types, open TOmtDataProp when edited; the rows before them
// open TOmtObjProp.
constexpr int kFirstDataPage = 6;

// The page shown; null on a page that offers nothing to add (the notes).
const ModelPage* shownPage()
{
    const int page = manager().omt.currentTab;
    // With eight rows, tabs 0 to 7 give a page, and a negative number or 8 and above gives null.
    // Callers must test for that.
    return page >= 0 && page < int(std::size(kModelPages)) ? &kModelPages[page] : nullptr;
}

// The FOM's classes of a kind (0 objects, 2 interactions), in FOM order.
std::vector<const FomItem*> fomClasses(int fomKind)
{
    // The pointers are borrowed from the FedList, so the vector is built for immediate use and not
    // kept by the menu entries.
    std::vector<const FomItem*> classes;
    const DArray<FomItem>& records = fomKind == 0 ? manager().objects : manager().interactions;
    // Records of other kinds in the same list are passed over, so an index into the result is not
    // an index into the FedList's own list.
    for (const FomItem* record : records)
        if (record->kind == fomKind)
            classes.push_back(record);
    return classes;
}

// 's' in the upper half of the pane, where the subscribers' files are offered, else 'p'.
char pointerSide(int y)
{
    // A pointer exactly on the axis counts as the upper half.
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
        // In the upper half the object row looks for ".fso" files; in the lower half the
        // interaction row looks for ".fpi".
        const std::string pattern = std::string(".f") + pointerSide(pointer().y) + kind.fileLetter;
        // The import entry is greyed out when no file was listed. The lambda copies the pattern,
        // which ends with this loop round, but may refer to the row, which is static. Dropping the
        // first character leaves the extension without its dot, such as "fso".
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
    // With 1200 classes the first 1000 are listed and the log line below reports the other 200.
    const int listed = std::min(int(classes.size()), kMaxClassNames);
    for (int i = 0; i < listed; ++i)
        addSubItem(*insert, Caption::literal(classes[size_t(i)]->name), tag + i)->onClick =
            [this, fomKind, kind, i](const PopupItem&) { insertFomClass(fomKind, kind, i); };
    if (listed < int(classes.size()))
        guiLogPrintf("%d more FOM classes not offered for insertion\n", int(classes.size()) - listed);
    insert->enabled = listed > 0;
}

// Just the two add entries and the settings entry come here; the entries for files and classes run
// their own lambdas.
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

// Depends on newFedItem leaving the new item in currentAttachment. The result is null when
// creation fails or the attachment is of another type. MainApp is not tested here, so callers must
// have done so.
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
        // importFile works on the item itself, so its place at the pointer is kept aside and put
        // back afterwards, whatever the file brings.
        const int16_t x = item->x;
        const int16_t y = item->y;
        if (item->importFile(path.c_str(), extension.c_str()))
            WarnBox::add(words.imported);
        else
            TErrorDlg::ShowError("", words.refused, 1);
        // These steps follow a refused file too. The position is restored before fitSide and
        // updateBox run, so that both work on the final one.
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
    // The index dates from when the menu was built; if the FOM has fewer classes by now, nothing
    // is inserted.
    if (index >= int(classes.size()) || !MainApp)
        return;
    if (FedRep* item = newFedItemAt(kind)) {
        item->addEntryTree(classes[size_t(index)]);
        const char* upper = strUpFirst(classes[size_t(index)]->name);
        // The prefix tells the item's side: if strUpFirst gives "Aircraft", a publisher is named
        // "pAircraft" and any other item "sAircraft".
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
    // Just publishers have settings, here and in the menu during a run.
    if (item->isPublisher())
        addItem(Caption::asking("lb_settings"), kSettings)->onClick = [this](const PopupItem& picked) {
            onFedItemMenu(&picked);
        };
    addObjectStandardItems();
}

// During a run the edit and standard object entries are left out, which leaves entries that open
// windows on the item.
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
    // Items of the MOM and the data types get no such entry; it is for object and interaction
    // classes of the user's model.
    if (!item->isMom() && (item->kind == kObjectClass || item->kind == kInteractionClass))
        addItem(Caption::asking("lb_moveToModels"), kMoveToModels, 11)->onClick = [this](const PopupItem& picked) {
            onObjectModelItemMenu(&picked);
        };
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

void PopupDiag::onObjectModelItemMenu(const PopupItem* sender)
{
    // The object is looked up again at the click instead of being captured when the menu was
    // built.
    auto* item = dynamic_cast<OmtRep*>(object());
    if (!sender || sender->tag != kMoveToModels || !item || !MainApp)
        return;
    MainApp->convertOmtItem(item);
}

void PopupDiag::buildObjectModelMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onObjectModelMenu(&item); };
    addItem(Caption::asking("lb_properties"), kModelProperties, 18)->onClick = own;
    addItem(Caption::asking("lb_import"), kModelImport, 10)->onClick = own;
    addSeparator();
    PopupItem* add = addItem(Caption::ofKey("lb_add"), kAddMenu);
    PopupItem* edit = addItem(Caption::ofKey("lb_edit"), kEditMenu);
    // On a page without a row both sub-menus stay empty.
    if (const ModelPage* page = shownPage()) {
        // The subtraction gives the row's index: the enumeration page is row 2, so its add entry
        // gets tag 103. addObjectModelItem works out the same number to check the pick.
        const int tag = kAddMenu + 1 + int(page - kModelPages);
        addSubItem(*add, Caption::ofKey(page->addKey), tag)->onClick = own;
        // The list is freed at the end of this block, so the entries below keep an index and no
        // pointer into it.
        const std::unique_ptr<KArray<OmtRep>> listed = manager().omt.getList(page->kind, 1);
        for (int i = 0; i < listed->nbElem(); ++i)
            addSubItem(*edit, Caption::literal((*listed)[i]->omtName), kEditMenu + 1 + i)->onClick =
                [this, i](const PopupItem&) { editObjectModelItem(i); };
    }
    addSeparator();
    FedList& hla = manager();
    // The stored flags say hide while the entries say show, so a flag of 0 is the ticked state.
    addCheckItem(Caption::pair("lb_show", "lb_mom"), kShowMom, hla.omt.hideMom == 0)->onClick = own;
    addCheckItem(Caption::pair("lb_show", "lb_inherit"), kShowInherited, hla.hideInherited == 0)->onClick = own;
    addItem(Caption::ofKey("lb_reorganizeAll"), kReorganize)->onClick = own;
    addSeparator();
    addItem(Caption::literal((std::string(namedText("lb_omt")) + " -> " + namedText("lb_fdd") + "...").c_str()),
            kSaveFom, 92)
        ->onClick = own;
    addItem(Caption::asking("lb_omtConvTool"), kConversionTool, 11)->onClick = own;
    addSeparator();
    addPasteItem(OmtRep::kType);
    addSelectAllItem();
}

void PopupDiag::onObjectModelMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    FedList& hla = manager();
    switch (sender->tag) {
    case kModelProperties:
        MainApp->openModalDialog("TOmtProp");
        MainApp->refreshAll();
        break;
    case kModelImport: MainApp->refreshAll(); break;
    case kShowMom:
        // Writes 0 or 1 whatever nonzero value was stored.
        hla.omt.hideMom = hla.omt.hideMom ? 0 : 1;
        MainApp->refreshAll();
        break;
    case kShowInherited:
        hla.hideInherited = hla.hideInherited ? 0 : 1;
        MainApp->repaintAll();
        break;
    case kSaveFom: MainApp->openModalDialog("TSaveFomDlg"); break;
    case kReorganize:
        // The layout moves every item, so it runs just on the answer 1.
        if (TQuestionDlg::AskQuestion("Repositionning", "Automatically reorganize\nall OMT Objects", nullptr) == 1) {
            hla.omt.layout(1);
            MainApp->refreshAll();
        }
        break;
    // The same call as in an item's own menu, but with null as no item is singled out.
    case kConversionTool: MainApp->convertOmtItem(nullptr); break;
    // Add entries have a tag that depends on the page, so they have no case of their own and are
    // checked in addObjectModelItem.
    default: addObjectModelItem(sender->tag); break;
    }
}

void PopupDiag::addObjectModelItem(int tag)
{
    const ModelPage* page = shownPage();
    // The tag must fit the page shown now. If an entry was built for page 2 with tag 103 and
    // another page is up, the pick is dropped. So is any other tag that reached the default case.
    if (!page || tag != kAddMenu + 1 + int(page - kModelPages))
        return;
    OmtDef& model = manager().omt;
    // Tested before anything is created, so a refusal leaves the model as it was.
    if (!model.hasMom()) {
        TWarningDlg::ShowWarning("Warning", "MOM is needed!\nImport or create one first.\nCannot continue.", 1);
        return;
    }
    currentAttachment = model.newItem(page->kind, int16_t(pointer().x), int16_t(pointer().y), page->newName);
    MainApp->refreshAll();
}

void PopupDiag::editObjectModelItem(int index)
{
    const ModelPage* page = shownPage();
    if (!page || !MainApp)
        return;
    // Asked for with the same arguments as in buildObjectModelMenu, so that the index means the
    // same item as long as the model has not changed in between.
    const std::unique_ptr<KArray<OmtRep>> listed = manager().omt.getList(page->kind, 1);
    if (index >= listed->nbElem())
        return;
    OmtRep* item = (*listed)[index];
    currentAttachment = item;
    // Attachment and selection are set before the refresh and the dialog, so that both find the
    // item already chosen.
    item->select(1);
    MainApp->refreshAll();
    MainApp->openPropertyDialog(page - kModelPages >= kFirstDataPage ? "TOmtDataProp" : "TOmtObjProp", item);
}
