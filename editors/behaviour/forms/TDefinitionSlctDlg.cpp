#include "editors/behaviour/forms/TDefinitionSlctDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "model/behaviour/LogkRep.h"

TDefinitionSlctDlg::TDefinitionSlctDlg(const char* section, const char* listName, QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, section);
    auto available = rows.group("GroupBox3", this);
    list = rows.named(new QListWidget(available), listName);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pb_AProp = rows.hinted(rows.named(new QToolButton(available), "pb_AProp"));
    pb_AProp->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    auto inside = new QHBoxLayout(available);
    inside->addWidget(list);
    inside->addWidget(pb_AProp, 0, Qt::AlignTop);
    bt_Ok = rows.captioned(new QPushButton(this), "bt_Ok");
    bt_Cancel = rows.captioned(new QPushButton(this), "bt_Cancel");
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_Ok);
    buttons->addWidget(bt_Cancel);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(available);
    layout->addLayout(buttons);

    connect(bt_Ok, &QPushButton::clicked, this, &TDefinitionSlctDlg::bt_OkClick);
    connect(bt_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list, &QListWidget::itemDoubleClicked, this, &TDefinitionSlctDlg::onDSelect);
    connect(pb_AProp, &QToolButton::clicked, this, &TDefinitionSlctDlg::pb_APropClick);
}

int TDefinitionSlctDlg::execute()
{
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
        if (!list->item(row)->isSelected() || row >= all.nbElem())
            continue;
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
