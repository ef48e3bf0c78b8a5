// The entity dialog's Reaction page and its command files.

#include <QHBoxLayout>
#include <QPushButton>

#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "launch/WarnBox.h"
#include "model/entities/EntRep.h"
#include "model/entities/forms/ReactionPage.h"
#include "model/entities/forms/TEntProp.h"
#include "workspace/WorkspaceState.h"

namespace {

// Sets up the Reaction page for the entity dialog and adds two buttons that write the entity's
// commands to a file or read them back. The page reaches the entity's orders, events and facts
// through callbacks, so it follows whichever entity is bound.
constexpr const char* kCommandFilter = "Entity Commands (*.ecmd)";

} // namespace

void TEntProp::buildReaction(FormRows& rows)
{
    reaction = new ReactionPage(kEntityReaction, this);
    reaction->build(rows, Events);
    // Evaluated at each call rather than once, so the page gets the lists of the current entity,
    // or empty ones when none is bound.
    reaction->lists = [this]() -> ReactionLists {
        if (!isBound())
            return {};
        return {&entity_->orders, &entity_->events, &entity_->facts};
    };
    reaction->refill = [this] { loadEntity(); };
    auto fileButton = [&](const char* name) {
        auto made = rows.hinted(rows.captioned(new QPushButton, name));
        made->setAutoDefault(false);
        reaction->listButtons->addWidget(made);
        return made;
    };
    bt_cmd_export = fileButton("bt_cmd_export");
    bt_cmd_import = fileButton("bt_cmd_import");
    connect(bt_cmd_export, &QPushButton::clicked, this, &TEntProp::bt_cmd_exportClick);
    connect(bt_cmd_import, &QPushButton::clicked, this, &TEntProp::bt_cmd_importClick);
}

void TEntProp::bt_cmd_exportClick()
{
    if (!isBound())
        return;
    QByteArray path = saveExchangeFile(kCommandFilter, fromLatin1(entity_->name));
    // An empty path means there is nothing to write to. The binding is tested a second time
    // because the file dialog was open since the first test.
    if (path.isEmpty() || !isBound())
        return;
    if (entity_->exportCommands(path.constData()))
        WarnBox::add("Entity Commands exported successfully");
    else
        TErrorDlg::ShowError("", "Cannot Export Entity Commands!", 1);
}

void TEntProp::bt_cmd_importClick()
{
    if (!isBound())
        return;
    QByteArray path = openExchangeFile(kCommandFilter);
    if (path.isEmpty() || !isBound())
        return;
    // The import may replace the commands, events and facts the dialog points at.
    reaction->clearCurrent();
    if (entity_->importCommands(path.constData()))
        TInformDlg::ShowInform("Importer", "Entity Commands imported successfully", 0);
    else
        TErrorDlg::ShowError("Importer", "Cannot Import Entity Commands!", 1);
    if (MainApp)
        MainApp->requestScenarioNodeRefresh();
    // Runs after a failed import as well, since clearCurrent has already dropped the page's
    // selection and the widgets must be filled again.
    loadEntity();
}
