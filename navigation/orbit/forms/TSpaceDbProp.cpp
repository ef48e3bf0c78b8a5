/*
 * Shows the entries of a space catalogue with two choice boxes, and hands the user's selection to
 * the SpaceDbDialog member, which imports, clears and instantiates. The dialog's vectors are the
 * source: showLists and showSelection copy them into the widgets, and bt_instanciateClick copies
 * the selection back. Widgets and vectors are matched by index alone, so their order must stay the
 * same. The form is registered once under its class name and later found by that name to be
 * opened.
 */
#include "navigation/orbit/forms/TSpaceDbProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

// The same string registers the form, finds it again in openSpaceDbDialog and goes to
// setInterfaceTexts, so these uses must stay in step.
constexpr const char* kClass = "TSpaceDbProp";
constexpr const char* kSection = "SpaceDbProp";

QPushButton* button(FormRows& rows, const char* name)
{
    auto* made = rows.named(new QPushButton, name);
    // Push buttons in a QDialog are auto-default, so without this the Enter key could press one,
    // for instance bt_clearAll.
    made->setAutoDefault(false);
    return made;
}

void fillChoices(QComboBox* box, const std::vector<SpaceDbChoice>& choices)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (const SpaceDbChoice& choice : choices)
        box->addItem(fromLatin1(choice.name.c_str()));
    // Leaves nothing chosen, so the "Select..." placeholder shows and bt_instanciateClick passes
    // -1 until the user picks an item.
    box->setCurrentIndex(-1);
}

} // namespace

TSpaceDbProp::TSpaceDbProp(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FormRows rows(this, kSection);
    TerrainPages = rows.named(new QTabWidget(this), "TerrainPages");
    RNavTab = rows.named(new QWidget, "RNavTab");
    TerrainPages->addTab(RNavTab, QString());

    Label17 = rows.named(new QLabel, "Label17");
    lb_entries = rows.named(new QListWidget, "lb_entries");
    lb_entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bt_import = button(rows, "bt_import");
    bt_export = button(rows, "bt_export");
    bt_clearAll = button(rows, "bt_clearAll");
    bt_selectAll = button(rows, "bt_selectAll");
    bt_deselectAll = button(rows, "bt_deselectAll");
    bt_instanciate = button(rows, "bt_instanciate");
    sLabel1 = rows.named(new QLabel, "sLabel1");
    cb_catalog = rows.named(new QComboBox, "cb_catalog");
    cb_catalog->setPlaceholderText(QStringLiteral("Select..."));
    sLabel2 = rows.named(new QLabel, "sLabel2");
    cb_models = rows.named(new QComboBox, "cb_models");
    cb_models->setPlaceholderText(QStringLiteral("Select..."));

    auto* listButtons = new QVBoxLayout;
    for (QPushButton* pressed : {bt_import, bt_export, bt_clearAll, bt_selectAll, bt_deselectAll})
        listButtons->addWidget(pressed);
    listButtons->addStretch();
    auto* choices = new QGridLayout;
    choices->addWidget(sLabel1, 0, 0);
    choices->addWidget(cb_catalog, 0, 1);
    choices->addWidget(sLabel2, 1, 0);
    choices->addWidget(cb_models, 1, 1);
    choices->addWidget(bt_instanciate, 2, 1);
    auto* page = new QGridLayout(RNavTab);
    page->addWidget(Label17, 0, 0);
    page->addWidget(lb_entries, 1, 0);
    page->addLayout(listButtons, 1, 1);
    page->addLayout(choices, 2, 0, 1, 2);

    btn_OK = button(rows, "btn_OK");
    btn_Apply = button(rows, "btn_Apply");
    btn_Cancel = button(rows, "btn_Cancel");
    btn_Help = button(rows, "btn_Help");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Help);
    buttons->addStretch();
    for (QPushButton* pressed : {btn_OK, btn_Apply, btn_Cancel})
        buttons->addWidget(pressed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TerrainPages);
    layout->addLayout(buttons);

    connect(bt_import, &QPushButton::clicked, this, &TSpaceDbProp::bt_importClick);
    connect(bt_clearAll, &QPushButton::clicked, this, [this] {
        dialog.clearAll();
        showLists();
    });
    connect(bt_selectAll, &QPushButton::clicked, this, [this] {
        dialog.selectAll();
        showSelection();
    });
    connect(bt_deselectAll, &QPushButton::clicked, this, [this] {
        dialog.deselectAll();
        showSelection();
    });
    connect(bt_instanciate, &QPushButton::clicked, this, &TSpaceDbProp::bt_instanciateClick);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::close);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(SpaceDbDialog::kHelpContext);
    });
    setInterfaceTexts(*this, kClass);
}

// A null sender closes the form; a call that names a sender does nothing.
void TSpaceDbProp::FormDeactivate(QObject* sender)
{
    if (!sender)
        close();
}

void TSpaceDbProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (auto* main = dynamic_cast<QWidget*>(MainApp))
        move(main->geometry().center() - rect().center());
    if (!dialog.show()) {
        // Queued, so that the form is not closed from inside its own show event.
        QMetaObject::invokeMethod(this, &QDialog::close, Qt::QueuedConnection);
        return;
    }
    showLists();
}

// Row i stands for dialog.entries[i] and dialog.selected[i], which holds as long as the list
// widget is not sorted. Rebuilding drops the selected rows and resets both choice boxes, so a
// change of selection goes through showSelection instead.
void TSpaceDbProp::showLists()
{
    lb_entries->clear();
    for (const std::string& entry : dialog.entries)
        lb_entries->addItem(fromLatin1(entry.c_str()));
    fillChoices(cb_catalog, dialog.catalog);
    fillChoices(cb_models, dialog.models);
}

// Needs an element in dialog.selected for each row. The rows stay in place, so the choice boxes
// keep their values.
void TSpaceDbProp::showSelection()
{
    for (int i = 0; i < lb_entries->count(); ++i)
        lb_entries->item(i)->setSelected(dialog.selected[size_t(i)]);
}

void TSpaceDbProp::bt_importClick()
{
    FileQuery query;
    query.folder = SpaceDbDialog::importFolder();
    query.filter = SpaceDbDialog::kImportFilter;
    const std::string chosen = chooseFile(query);
    // Returning when no file was chosen keeps the selection and the choices that showLists would
    // reset.
    if (chosen.empty())
        return;
    dialog.import(chosen.c_str());
    showLists();
}

// Clicks in the list do not reach the dialog by themselves, so the selection is copied just before
// use: with rows 0 and 2 of three selected, the flags become true, false, true.
void TSpaceDbProp::bt_instanciateClick()
{
    for (int i = 0; i < lb_entries->count(); ++i)
        dialog.selected[size_t(i)] = lb_entries->item(i)->isSelected();
    dialog.catalogChoice = cb_catalog->currentIndex();
    dialog.modelChoice = cb_models->currentIndex();
    dialog.instantiate();
}

void addSpaceDbDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm(kClass, DialogRegistry::childForm<TSpaceDbProp>(owner));
}

void openSpaceDbDialog(SpaceDb* catalogue)
{
    if (auto* form = qobject_cast<TSpaceDbProp*>(DialogRegistry::startupFormOf(kClass))) {
        // The catalogue is set before the form is shown, because showing it runs showEvent, which
        // fills the lists from the dialog. If the registry has no TSpaceDbProp under this name,
        // the cast gives null and nothing opens.
        form->setSpaceDb(catalogue);
        DialogRegistry::showForm(kClass);
    }
}
