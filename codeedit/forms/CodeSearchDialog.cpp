#include "codeedit/forms/CodeSearchDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "codeedit/forms/TExtendEdit.h"

namespace {

template <class W>
W* named(W* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

CodeSearchDialog::CodeSearchDialog(TExtendEdit& editor, bool replacing)
    : QDialog(&editor, Qt::Tool), editor_(editor)
{
    setObjectName(replacing ? QStringLiteral("replaceDialog") : QStringLiteral("findDialog"));
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    auto form = new QFormLayout(this);
    tf_find = named(new QLineEdit(this), QStringLiteral("tf_find"));
    form->addRow(QStringLiteral("Find what:"), tf_find);
    auto buttons = new QHBoxLayout;
    bt_findNext = named(new QPushButton(QStringLiteral("Find Next"), this), QStringLiteral("bt_findNext"));
    buttons->addWidget(bt_findNext);
    connect(bt_findNext, &QPushButton::clicked, this, [this] { editor_.findNext(tf_find->text()); });
    if (replacing) {
        tf_replace = named(new QLineEdit(this), QStringLiteral("tf_replace"));
        form->addRow(QStringLiteral("Replace with:"), tf_replace);
        bt_replace = named(new QPushButton(QStringLiteral("Replace"), this), QStringLiteral("bt_replace"));
        bt_replaceAll = named(new QPushButton(QStringLiteral("Replace All"), this), QStringLiteral("bt_replaceAll"));
        buttons->addWidget(bt_replace);
        buttons->addWidget(bt_replaceAll);
        connect(bt_replace, &QPushButton::clicked, this, &CodeSearchDialog::replaceOne);
        connect(bt_replaceAll, &QPushButton::clicked, this, &CodeSearchDialog::replaceOne);
    }
    form->addRow(buttons);
}

void CodeSearchDialog::replaceOne()
{
    editor_.replaceFirst(tf_find->text(), tf_replace->text());
}
