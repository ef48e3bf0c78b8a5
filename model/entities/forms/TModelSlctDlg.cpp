/*
 * Lets the user pick one item from a tree of models and returns it to the caller. execute() fills
 * the tree anew, runs the window modally and hands back chosen, which the OK button and a double
 * click set. Tree nodes carry no pointers, just a mark in Qt::UserRole and their text, and
 * itemOf() turns a node back into an object by looking that name up in the database.
 */
#include "model/entities/forms/TModelSlctDlg.h"

#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "editors/behaviour/forms/TDefinitionSlctDlg.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"

namespace {

// Node data: 0 a model, 1 one of its items.
constexpr int kItemNode = 1;

} // namespace

TModelSlctDlg::TModelSlctDlg(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "ModelSlctDlg");
    lb_AvailModels = rows.named(new QTreeWidget, "lb_AvailModels");
    lb_AvailModels->setHeaderHidden(true);
    const SelectorFrame frame = buildSelectorFrame(*this, rows, lb_AvailModels);
    pb_AProp = frame.prop;
    bt_Ok = frame.ok;
    bt_Cancel = frame.cancel;

    connect(bt_Ok, &QPushButton::clicked, this, &TModelSlctDlg::bt_OkClick);
    connect(bt_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lb_AvailModels, &QTreeWidget::itemDoubleClicked, this, &TModelSlctDlg::onDSelect);
    connect(pb_AProp, &QToolButton::clicked, this, &TModelSlctDlg::pb_APropClick);
}

BaseObj* TModelSlctDlg::execute()
{
    onActivate();
    // A window that was not accepted clears the choice, so the caller gets null.
    if (runModal(*this) != QDialog::Accepted)
        chosen = nullptr;
    return chosen;
}

void TModelSlctDlg::onActivate()
{
    chosen = nullptr;
    lb_AvailModels->clear();
    for (BaseObj* model : database().models.members) {
        auto node = new QTreeWidgetItem(lb_AvailModels, {fromLatin1(model->name)});
        node->setData(0, Qt::UserRole, 0);
        for (int kind : {DModRep::kType, CompRep::kType}) {
            // getAll() hands over a list that this loop owns; it is freed at the end of each pass.
            const std::unique_ptr<GfxObjList> items = static_cast<ModelRep*>(model)->getAll(kind);
            for (BaseObj* item : *items) {
                if (static_cast<DModRep*>(item)->modelOnly)
                    continue;
                auto leaf = new QTreeWidgetItem(node, {fromLatin1(item->name)});
                leaf->setData(0, Qt::UserRole, kItemNode);
            }
        }
    }
}

BaseObj* TModelSlctDlg::itemOf(const QTreeWidgetItem* node)
{
    if (!node || node->data(0, Qt::UserRole).toInt() == 0)
        return nullptr;
    // The text was made with fromLatin1, so toLatin1 gives back the same bytes for the search.
    return database().models.find(kAnyType, toLatin1(node->text(0)).constData());
}

QTreeWidgetItem* TModelSlctDlg::selectedNode() const
{
    const QList<QTreeWidgetItem*> selected = lb_AvailModels->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void TModelSlctDlg::onDSelect(QTreeWidgetItem* node)
{
    // A double click on a model node chooses nothing and the window stays up.
    if (!itemOf(node))
        return;
    chosen = itemOf(node);
    accept();
}

void TModelSlctDlg::bt_OkClick()
{
    // With no item selected this is null, and OK then returns null as Cancel does.
    chosen = itemOf(selectedNode());
    accept();
}

void TModelSlctDlg::pb_APropClick()
{
    // Opens the item's own dialog while the selector stays open; chosen is not touched.
    BaseObj* item = itemOf(selectedNode());
    if (!item)
        return;
    DialogRegistry::openDialog(item);
    currentAttachment = nullptr;
}
