/*
 * Lets the user pick a definition from a modal list and returns its row. The base class holds the
 * window and its handlers; the two subclasses supply the list of definitions and the
 * current-object pointer to set. execute() refills the list on each run, and its rows match the
 * indexes of definitions(), which is what makes the returned row usable as an index.
 */
#include "editors/behaviour/forms/TDefinitionSlctDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"

SelectorFrame buildSelectorFrame(QDialog& dialog, FormRows& rows, QWidget* choices)
{
    auto available = rows.group("GroupBox3", &dialog);
    auto prop = rows.hinted(rows.named(new QToolButton(available), "pb_AProp"));
    prop->setIcon(dialog.style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto inside = new QHBoxLayout(available);
    // Adding the list to this layout also makes the group its parent, so a list created without a
    // parent gets its owner here.
    inside->addWidget(choices);
    inside->addWidget(prop, 0, Qt::AlignTop);
    const SelectorFrame frame{prop, rows.captioned(new QPushButton(&dialog), "bt_Ok"),
                              rows.captioned(new QPushButton(&dialog), "bt_Cancel")};
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(frame.ok);
    buttons->addWidget(frame.cancel);
    auto layout = new QVBoxLayout(&dialog);
    layout->addWidget(available);
    layout->addLayout(buttons);
    return frame;
}

// The list stays empty here: definitions() is pure virtual and cannot be reached from the base
// constructor, so execute() does the filling.
TDefinitionSlctDlg::TDefinitionSlctDlg(const char* section, const char* listName, QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, section);
    list = rows.named(new QListWidget, listName);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const SelectorFrame frame = buildSelectorFrame(*this, rows, list);
    pb_AProp = frame.prop;
    bt_Ok = frame.ok;
    bt_Cancel = frame.cancel;

    connect(bt_Ok, &QPushButton::clicked, this, &TDefinitionSlctDlg::bt_OkClick);
    connect(bt_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, this, &TDefinitionSlctDlg::onDSelect);
    connect(pb_AProp, &QToolButton::clicked, this, &TDefinitionSlctDlg::pb_APropClick);
}

int TDefinitionSlctDlg::execute()
{
    // Cancel leaves result untouched, so it has to be reset here or the previous choice would be
    // returned again.
    result = -1;
    list->clear();
    for (BaseObj* definition : definitions())
        list->addItem(fromLatin1(definition->name));
    runModal(*this);
    return result;
}

void TDefinitionSlctDlg::bt_OkClick()
{
    result = -1;
    // The loop does not stop at a hit, so the last selected row wins: with rows 1 and 3 selected
    // the result is 3. With no selection it stays -1, although the dialog is accepted.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            result = row;
    accept();
}

void TDefinitionSlctDlg::onDSelect()
{
    result = list->currentRow();
    accept();
}

void TDefinitionSlctDlg::pb_APropClick()
{
    const GfxObjList& all = definitions();
    for (int row = 0; row < list->count(); ++row) {
        // The row is checked against the live list, which may have become shorter since the rows
        // were filled.
        if (!list->item(row)->isSelected() || row >= all.nbElem())
            continue;
        // Each selected definition is made current just before its dialog opens, and the pointer
        // is set to null after the loop.
        setCurrent(all[row]);
        DialogRegistry::openDialog(all[row]);
    }
    setCurrent(nullptr);
}

TLogkSlctDlg::TLogkSlctDlg(QWidget* parent) : TDefinitionSlctDlg("LogkSlctDlg", "lb_AvailLogk", parent) {}

GfxObjList& TLogkSlctDlg::definitions() const
{
    return database().logics.members;
}

void TLogkSlctDlg::setCurrent(BaseObj* definition) const
{
    // The cast relies on the logics list holding LogkRep objects; null passes through as null.
    currentLogic = static_cast<LogkRep*>(definition);
}

TKnowSlctDlg::TKnowSlctDlg(QWidget* parent) : TDefinitionSlctDlg("KnowSlctDlg", "lb_AvailKnow", parent) {}

GfxObjList& TKnowSlctDlg::definitions() const
{
    return database().knowledges.members;
}

void TKnowSlctDlg::setCurrent(BaseObj* definition) const
{
    currentKnow = definition;
}
