#include "codeedit/forms/CodeSearchDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"

CodeSearchDialog::CodeSearchDialog(TExtendEdit& editor, bool replacing)
    : QDialog(&editor, Qt::Tool), editor_(editor)
{
    FormRows rows(this, replacing ? "ReplaceDialog" : "FindDialog");
    auto grid = new QGridLayout(this);
    tf_find = rows.row(grid, "lb_find", new QLineEdit, "tf_find");
    auto buttons = new QHBoxLayout;
    bt_findNext = rows.captioned(new QPushButton(this), "bt_findNext");
    buttons->addWidget(bt_findNext);
    connect(bt_findNext, &QPushButton::clicked, this, [this] { editor_.findNext(tf_find->text()); });
    if (replacing) {
        tf_replace = rows.row(grid, "lb_replace", new QLineEdit, "tf_replace");
        bt_replace = rows.captioned(new QPushButton(this), "bt_replace");
        bt_replaceAll = rows.captioned(new QPushButton(this), "bt_replaceAll");
        buttons->addWidget(bt_replace);
        buttons->addWidget(bt_replaceAll);
        connect(bt_replace, &QPushButton::clicked, this, &CodeSearchDialog::replaceOne);
        connect(bt_replaceAll, &QPushButton::clicked, this, &CodeSearchDialog::replaceOne);
    }
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);
}

void CodeSearchDialog::replaceOne()
{
    editor_.replaceFirst(tf_find->text(), tf_replace->text());
}
