/*
 * Shows the validation routines of the database in two lists and moves one between them by arrow
 * button or double click. Each row carries the pointer of its routine, so a click leads back to it
 * without a search by name. The add and remove handlers change the database's set and then call
 * refresh, which rebuilds both lists from that set. Save and Cancel just close the dialog.
 */
#include "plugins/forms/TValidProp.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "app/shell/DialogRegistry.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "navigation/forms/NavControls.h"
#include "model/scenario/ScnRep.h"
#include "plugins/Validation.h"

namespace {

constexpr const char* kAddHint = "Add the selected Logic";

Validation& validation()
{
    return database().validation;
}

QListWidget* listIn(QGroupBox* group, const char* name)
{
    auto* list = new QListWidget(group);
    list->setObjectName(QLatin1String(name));
    (new QVBoxLayout(group))->addWidget(list);
    return list;
}

// The item adds itself to the list given as its parent. The routine is stored as a void pointer,
// so routineOf must cast back to the same type, and the row is good only while the routine exists.
void addRow(QListWidget* list, const char* text, ValidFunc* routine)
{
    auto* item = new QListWidgetItem(fromLatin1(text), list);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(routine)));
}

} // namespace

TValidProp::TValidProp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ValidProp"));
    setWindowTitle(QStringLiteral("Validation Routines"));
    setModal(true);
    PageCtrl = new QTabWidget(this);
    PageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("General"));
    PageCtrl->addTab(general, QStringLiteral("Setting"));
    auto* selectedBox = new QGroupBox(QStringLiteral("Selected"), general);
    selectedBox->setObjectName(QStringLiteral("gb_compobj"));
    auto* availableBox = new QGroupBox(QStringLiteral("Available"), general);
    availableBox->setObjectName(QStringLiteral("GroupBox1"));
    lb_selected = listIn(selectedBox, "lb_selected");
    lb_available = listIn(availableBox, "lb_available");
    pb_add = button("pb_add", "<", kAddHint);
    pb_del = button("pb_del", ">", kAddHint);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(pb_add);
    arrows->addWidget(pb_del);
    arrows->addStretch();
    auto* page = new QHBoxLayout(general);
    page->addWidget(selectedBox);
    page->addLayout(arrows);
    page->addWidget(availableBox);

    btn_save = button("btn_save", "Save");
    btn_cancel = button("btn_cancel", "Cancel");
    btn_help = button("btn_help", "Help");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* pressed : {btn_save, btn_cancel, btn_help})
        buttons->addWidget(pressed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);

    // A click enables the one arrow that moves an item out of the clicked list. Each list keeps a
    // selection of its own, so the arrow's state shows which of the two is meant.
    connect(lb_selected, &QListWidget::itemClicked, this, [this] {
        pb_del->setEnabled(true);
        pb_add->setEnabled(false);
    });
    connect(lb_available, &QListWidget::itemClicked, this, [this] {
        pb_del->setEnabled(false);
        pb_add->setEnabled(true);
    });
    // A double click calls the handler directly and works whatever the state of the arrow button.
    connect(lb_selected, &QListWidget::itemDoubleClicked, this, &TValidProp::pb_delClick);
    connect(lb_available, &QListWidget::itemDoubleClicked, this, &TValidProp::pb_addClick);
    connect(pb_add, &QPushButton::clicked, this, &TValidProp::pb_addClick);
    connect(pb_del, &QPushButton::clicked, this, &TValidProp::pb_delClick);
    connect(btn_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

// QListWidget gives null for a row out of range, -1 included, and the result is then null as well.
ValidFunc* TValidProp::routineOf(const QListWidget* list, int row)
{
    const QListWidgetItem* item = list->item(row);
    return item ? static_cast<ValidFunc*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

// Clearing a list deletes its items, so an item pointer taken before is dead afterwards. For this
// reason the handlers fetch the routine first and refresh last.
void TValidProp::refresh()
{
    // snprintf cuts a longer text to 511 characters and ends it, so a long routine name cannot run
    // past the buffer.
    char text[512];
    lb_selected->clear();
    for (ValidFunc* routine : validation().selected) {
        std::snprintf(text, sizeof text, "%s (%d) %s", routine->name, static_cast<int>(routine->bindings.size()),
                      routine->kindName());
        addRow(lb_selected, text, routine);
    }
    lb_available->clear();
    for (const auto& routine : validation().available) {
        std::snprintf(text, sizeof text, "%s (%s)", routine->name, routine->kindName());
        addRow(lb_available, text, routine.get());
    }
}

// Takes the first selected item. Without a selection the set stays as it is and the lists are
// still rebuilt.
void TValidProp::pb_addClick()
{
    const QList<QListWidgetItem*> chosen = lb_available->selectedItems();
    if (ValidFunc* routine = chosen.isEmpty() ? nullptr : routineOf(lb_available, lb_available->row(chosen.first()))) {
        validation().select(routine);
        if (currentScenario)
            currentScenario->refreshLinks();
    }
    refresh();
}

void TValidProp::pb_delClick()
{
    const QList<QListWidgetItem*> chosen = lb_selected->selectedItems();
    if (ValidFunc* routine = chosen.isEmpty() ? nullptr : routineOf(lb_selected, lb_selected->row(chosen.first())))
        validation().deselect(routine);
    refresh();
}

void TValidProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    refresh();
}

void addValidationDialog(QWidget* owner)
{
    // Registered as "TValidProp", while the dialog's object name is "ValidProp".
    DialogRegistry::addStartupForm("TValidProp", DialogRegistry::childForm<TValidProp>(owner));
}
