// The menus of the STANAG 4586 definitions tab (definitions added, edited, laid out, the
// definition files read and written) and of a definition.

#include <string>

#include "core/Environment.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "interop/Networks.h"
#include "interop/stanag4586/StnDef.h"
#include "workspace/PopupDiag.h"

namespace {

// A file command of the tab: its item, the chooser's filter, the list's operation and the
// information shown for a number of definitions handled.
struct DefinitionFiles {
    const char* key;
    int tag;
    int image;
    const char* filter;
    // A pointer to member lets onStnDefinitionListMenu run either command through the same code.
    // The operation takes the chosen path and returns how many definitions it handled.
    int (StnDefList::*operation)(const char*);
    const char* title;
    const char* done;
};
// Each entry becomes a menu item and is found again by its tag, so a new command needs a tag that
// differs from kAddDefinition, kReorganize and kEditMenu.
constexpr DefinitionFiles kDefinitionFiles[] = {
    {"lb_import", 1, 10, "Definitions (def,xml) (*.def *.xml)", &StnDefList::importFile, "STANAG 4586 Importer",
     " Definitions imported\n"},
    {"lb_export", 2, 11, "Definition (*.def)", &StnDefList::exportDefs, "STANAG 4586 Exporter",
     " Definitions exported\n"},
};

constexpr int kAddDefinition = 3;
constexpr int kReorganize = 4;
constexpr int kEditMenu = 100;

StnDefList& definitions()
{
    return database().networks.stanag.defs;
}

} // namespace

void PopupDiag::buildStnDefinitionListMenu()
{
    const PopupHandler handler = [this](const PopupItem& item) { onStnDefinitionListMenu(&item); };
    addItem(Caption::ofKey("lb_add"), kAddDefinition)->onClick = handler;
    GfxObjList& defs = definitions().defs;
    if (defs.nbElem() > 0) {
        PopupItem* edit = addItem(Caption::ofKey("lb_edit"), kEditMenu);
        for (int i = 0; i < defs.nbElem(); ++i) {
            const auto* def = static_cast<const StnDef*>(defs[i]);
            // Message type 300 with the name Status is shown as "300- Status".
            const std::string caption = std::to_string(def->msgType) + "- " + def->name;
            // The click works from the captured index, not from the tag, so editing doesn't depend
            // on tag values. The tags simply follow the parent's: index 0 gets 101.
            addSubItem(*edit, Caption::literal(caption.c_str()), kEditMenu + 1 + i)->onClick =
                [this, i](const PopupItem&) { editStnDefinition(i); };
        }
    }
    addSeparator();
    addItem(Caption::ofKey("lb_reorganizeAll"), kReorganize)->onClick = handler;
    addSeparator();
    addSelectAllItem();
    addSeparator();
    for (const DefinitionFiles& command : kDefinitionFiles)
        addItem(Caption::asking(command.key), command.tag, command.image)->onClick = handler;
}

void PopupDiag::onStnDefinitionListMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    if (sender->tag == kAddDefinition) {
        // The new definition is placed at the pointer and becomes the current attachment before
        // the refresh.
        currentAttachment = definitions().newDef(pointer().x, pointer().y, "NewDef");
        MainApp->refreshAll();
        return;
    }
    if (sender->tag == kReorganize) {
        // Only the answer 1 rearranges the definitions; with another answer nothing is moved or
        // refreshed.
        if (TQuestionDlg::AskQuestion("Repositionning", "Automatically reorganize\nall Definitions", nullptr) == 1) {
            definitions().arrange(1);
            MainApp->refreshAll();
        }
        return;
    }
    for (const DefinitionFiles& command : kDefinitionFiles) {
        if (command.tag != sender->tag)
            continue;
        // The chooser is given the data directory's 4586 folder and the command's own filter. An
        // empty path skips both the operation and the repaint.
        const std::string path = MainApp->askOpenFile((std::string(getDataDir()) + "/4586").c_str(), command.filter);
        if (!path.empty()) {
            StnDefList& list = database().networks.stanag.defs;
            // A result of 0 shows no information box, while 3 imported definitions give "3
            // Definitions imported". The repaint follows in both cases.
            if (const int handled = (list.*command.operation)(path.c_str()))
                TInformDlg::ShowInform(command.title, (std::to_string(handled) + command.done).c_str(), 0);
            MainApp->repaintAll();
        }
    }
    MainApp->refreshAll();
}

void PopupDiag::editStnDefinition(int index)
{
    GfxObjList& defs = definitions().defs;
    // The index dates from when the menu was built. The list may have become shorter by the time
    // of the click, so the index is checked again before use.
    if (index >= defs.nbElem() || !MainApp)
        return;
    BaseObj* def = defs[index];
    // The definition is made current and selected, and the panes are refreshed, before its
    // property dialog opens.
    currentAttachment = def;
    def->select(1);
    MainApp->refreshAll();
    MainApp->openPropertyDialog("TStnDefProp", def);
}

void PopupDiag::buildStnDefinitionMenu()
{
    // This item takes the standard handler, so a click ends in onStandardItem, which runs the main
    // window's sel_properties command.
    addItem(Caption::asking("lb_edit"), kProperties, 122)->onClick = standardHandler();
    addObjectStandardItems();
    addSeparator();
    addSelectAllItem();
}
