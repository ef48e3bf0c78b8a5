// The menus of the STANAG 4586 messages tab and of a message.

#include <algorithm>
#include <string>

#include "core/GuiLog.h"
#include "core/NamedText.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "interop/Networks.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "launch/WarnBox.h"
#include "workspace/PopupDiag.h"

namespace {

constexpr int kAddMessage = 0;
constexpr int kSettings = 2;
constexpr int kImports = 3;
// File entries use tags 500 to 999 and definitions 1000 to 1999. The latter overlap the standard
// commands of PopupMenu (1000 is also kCopy), which does no harm as long as each item has its own
// handler and none of these entries is looked up by tag.
constexpr int kMessageFiles = 500;
constexpr int kDefinitions = 1000;
// At most this many files and definitions are listed, so no entry takes a tag of the next
// range.
constexpr int kMaxMessageFiles = 500;
constexpr int kMaxDefinitions = 1000;
constexpr int kMessageImage = 68;

StnMsgList& manager()
{
    return database().networks.stanag;
}

// 'r' in the upper half of the pane, where the receivers' files are offered, else 'e'.
char pointerLetter(int y)
{
    // The x given is a constant 0, so the letter depends on the height alone.
    return StnMsgList::isEmitterSide(0, y) ? 'r' : 'e';
}

StnMsg* newMessageAt(int x, int y)
{
    // The caller must have checked MainApp. The new message is picked up from currentAttachment,
    // so null comes back both when the creation reports failure and when the current attachment is
    // not a message.
    if (!MainApp->newStanagMessage(x, y, nullptr))
        return nullptr;
    return dynamic_cast<StnMsg*>(currentAttachment);
}

} // namespace

void PopupDiag::buildStnMessageListMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onStnMessageListMenu(&item); };
    // The settings and add items share one handler that switches on the tag. The definition and
    // file entries carry handlers of their own and never reach that switch.
    addItem(Caption::asking("lb_settings"), kSettings, 122)->onClick = own;
    addSeparator();
    addPasteItem(StnMsg::kType);
    addItem(Caption::pair("lb_add", "lb_message"), kAddMessage, 156)->onClick = own;

    PopupItem* insert = addItem(Caption::ofKey("lb_insert"), kDefinitions);
    GfxObjList& defs = manager().defs.defs;
    // With 1200 definitions, the first 1000 are listed and the log reports the other 200.
    const int listed = std::min(defs.nbElem(), kMaxDefinitions);
    for (int i = 0; i < listed; ++i)
        addSubItem(*insert, Caption::literal(defs[i]->name), kDefinitions + i)->onClick =
            [this, i](const PopupItem&) { insertStnDefinition(i); };
    if (listed < defs.nbElem())
        guiLogPrintf("%d more definitions not offered for insertion\n", defs.nbElem() - listed);
    // With no definitions the item stays in the menu but is disabled; the import item below
    // follows the same rule for files.
    insert->enabled = listed > 0;

    PopupItem* imports = addItem(Caption::ofKey("lb_import"), kImports);
    // The side is read once, while the menu is built, and the handler keeps its own copy of the
    // pattern. Moving the pointer over the open menu therefore can't change the extension:
    // ".4586r" filters the files and "4586r" goes to the import.
    const std::string pattern = std::string(".4586") + pointerLetter(pointer().y);
    imports->enabled = addFileEntries(*imports, sharedFolder(), pattern.c_str(), kMessageFiles, kMaxMessageFiles,
                                      kMessageImage, [this, pattern](const std::string& path) {
                                          importStnMessage(path, pattern.substr(1));
                                      }) > 0;
    addSelectAllItem();
}

void PopupDiag::onStnMessageListMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    switch (sender->tag) {
    case kAddMessage: MainApp->newStanagMessage(pointer().x, pointer().y, nullptr); break;
    case kSettings: MainApp->openPropertyDialog("TStn4586Prop", &manager()); break;
    default: break;
    }
}

// The file's message takes its own mode: it is put on that mode's side of the band.
void PopupDiag::importStnMessage(const std::string& path, const std::string& extension)
{
    if (!MainApp)
        return;
    // The position is read once, so the message is created and later positioned at the same point.
    const PanePoint at = pointer();
    if (StnMsg* message = newMessageAt(at.x, at.y)) {
        // A failed import shows an error but keeps the new message, which is still positioned, put
        // on its side and renamed.
        if (message->importFile(path.c_str(), extension.c_str()))
            WarnBox::add("Message imported successfully");
        else
            TErrorDlg::ShowError("", "Cannot import Message!", 1);
        // The position is set first because fixSide then corrects it for the mode the message has
        // after the import.
        message->setPosition(at.x, at.y);
        message->fixSide();
        message->rename(baseName(path.c_str()), 1);
    }
    MainApp->refreshAll();
}

void PopupDiag::insertStnDefinition(int index)
{
    GfxObjList& defs = manager().defs.defs;
    // The list may have changed since the menu was built, so the captured index is checked again.
    if (index >= defs.nbElem() || !MainApp)
        return;
    // The name is copied before the message is created, so the later rename doesn't depend on the
    // definition list staying unchanged.
    const std::string definition = defs[index]->name;
    // The prefix comes from the mode the new message really has, not from the pointer: 'e' for an
    // emitter, 'r' otherwise, followed by the definition's name as strUpFirst returns it.
    if (StnMsg* message = newMessageAt(pointer().x, pointer().y))
        message->rename((std::string(1, message->mode == StnMsg::kEmitter ? 'e' : 'r') +
                         strUpFirst(definition.c_str()))
                            .c_str(),
                        1);
    MainApp->refreshAll();
}

void PopupDiag::buildStnMessageMenu()
{
    addEditItem(getTypeName(StnMsg::kType), 122);
    addObjectStandardItems();
}
