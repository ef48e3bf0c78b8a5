/*
 * Shows the edited viewer's extra files in a list and lets three buttons add, remove or reset
 * them. The handlers change the viewer's own file vector and then call fill, which builds the list
 * anew from it. The list thus mirrors the vector row for row, and removal depends on that. The
 * rules handed in by the dialog supply the picker's folder and filter and the defaults of the
 * viewer's kind.
 */
#include "viewers/forms/ModulesPage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "core/Preferences.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "viewers/forms/TViewerProp.h"

ModulesPage::ModulesPage(TViewerProp* dialog, Rules rules)
    : QWidget(dialog->PageCtrl), dialog_(dialog), rules_(std::move(rules))
{
    FormRows rows(dialog, rules_.section);
    lb_flist = rows.named(new QListWidget(this), "lb_flist");
    lb_flist->setSelectionMode(QAbstractItemView::SingleSelection);
    bt_umbrAdd = rows.hinted(rows.named(new QToolButton(this), "bt_umbrAdd"));
    bt_umbrAdd->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    bt_umbrDel = rows.hinted(rows.named(new QToolButton(this), "bt_umbrDel"));
    bt_umbrDel->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    bt_reset = rows.captioned(new QPushButton(this), "bt_reset");
    auto* buttons = new QVBoxLayout;
    // The casts give the braces one element type, since the buttons are of two classes.
    for (QWidget* button : {static_cast<QWidget*>(bt_umbrAdd), static_cast<QWidget*>(bt_umbrDel), static_cast<QWidget*>(bt_reset)})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lb_flist);
    layout->addLayout(buttons);

    connect(bt_umbrAdd, &QToolButton::clicked, this, &ModulesPage::bt_umbrAddClick);
    connect(bt_umbrDel, &QToolButton::clicked, this, &ModulesPage::bt_umbrDelClick);
    connect(bt_reset, &QPushButton::clicked, this, &ModulesPage::bt_resetClick);
}

void ModulesPage::bt_umbrAddClick()
{
    Viewer* viewer = dialog_->object();
    if (!viewer)
        return;
    FileQuery query;
    query.filter = rules_.filter;
    if (rules_.folder)
        query.folder = std::string(programPreferences().runtimePath) + rules_.folder;
    const std::string chosen = chooseFile(query);
    // An empty answer means no file was chosen, and the list stays as it is.
    if (chosen.empty())
        return;
    viewer->addFile(chosen.c_str());
    fill();
}

void ModulesPage::bt_umbrDelClick()
{
    Viewer* viewer = dialog_->object();
    const QList<QListWidgetItem*> selected = lb_flist->selectedItems();
    if (!viewer || selected.isEmpty())
        return;
    const int row = lb_flist->row(selected.front());
    // The row serves as the index into files, so it is checked against the vector before the
    // erase.
    if (row < 0 || row >= static_cast<int>(viewer->files.size()))
        return;
    viewer->files.erase(viewer->files.begin() + row);
    fill();
}

void ModulesPage::bt_resetClick()
{
    if (!dialog_->object())
        return;
    // The callback takes no viewer, so it has to find the edited one itself; the check above makes
    // sure there is one.
    rules_.setDefaults();
    fill();
}

void ModulesPage::fill()
{
    lb_flist->clear();
    // With no viewer the list is left empty.
    if (Viewer* viewer = dialog_->object())
        for (const std::string& path : viewer->files)
            lb_flist->addItem(fromLatin1(path.c_str()));
}
