// The menu of the STANAG 4586 definitions tab: the definition files read and written.

#include <string>

#include "core/Environment.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "interop/Networks.h"
#include "workspace/PopupDiag.h"

namespace {

// A file command of the tab: its item, the chooser's filter, the list's operation and the
// information shown for a number of definitions handled.
struct DefinitionFiles {
    const char* key;
    int tag;
    int image;
    const char* filter;
    int (StnDefList::*operation)(const char*);
    const char* title;
    const char* done;
};
constexpr DefinitionFiles kDefinitionFiles[] = {
    {"lb_import", 1, 10, "Definitions (def,xml) (*.def *.xml)", &StnDefList::importFile, "STANAG 4586 Importer",
     " Definitions imported\n"},
    {"lb_export", 2, 11, "Definition (*.def)", &StnDefList::exportDefs, "STANAG 4586 Exporter",
     " Definitions exported\n"},
};

} // namespace

void PopupDiag::buildStnDefinitionListMenu()
{
    const PopupHandler handler = [this](const PopupItem& item) { onStnDefinitionListMenu(&item); };
    for (const DefinitionFiles& command : kDefinitionFiles)
        addItem(Caption::asking(command.key), command.tag, command.image)->onClick = handler;
}

void PopupDiag::onStnDefinitionListMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    for (const DefinitionFiles& command : kDefinitionFiles) {
        if (command.tag != sender->tag)
            continue;
        const std::string path = MainApp->askOpenFile((std::string(getDataDir()) + "/4586").c_str(), command.filter);
        if (!path.empty()) {
            StnDefList& list = database().networks.stanag.defs;
            if (const int handled = (list.*command.operation)(path.c_str()))
                TInformDlg::ShowInform(command.title, (std::to_string(handled) + command.done).c_str(), 0);
            MainApp->repaintAll();
        }
    }
    MainApp->refreshAll();
}
