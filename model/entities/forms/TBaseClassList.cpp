/*
 * Lets the user pick a class from one section of the class registry and hands back its name.
 * select notes the kind and runs the dialog modally; each showing refreshes the registry and fills
 * the list for that kind. OK, a double click and Cancel write result_ before they close the
 * dialog, and select returns it, empty when nothing was chosen.
 */
#include "model/entities/forms/TBaseClassList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Database.h"

TBaseClassList* BaseClassList = nullptr;

namespace {

// The section of the registry that a kind names; null for another kind.
const DArray<ClassDef>* sectionOf(int kind)
{
    ClassList& classes = database().classes;
    switch (kind) {
    case 31: return &classes.sections[ClassList::kScenario];
    case 32: return &classes.sections[ClassList::kEntity];
    case 33: return &classes.sections[ClassList::kGlobal];
    case 64: return &classes.sections[ClassList::kPlayer];
    // fillTree then leaves the list empty.
    default: return nullptr;
    }
}

} // namespace

TBaseClassList::TBaseClassList(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "BaseClassList");
    auto classes = rows.group("GroupBox3", this);
    tv_CList = rows.named(new QTreeWidget(classes), "tv_CList");
    tv_CList->setHeaderHidden(true);
    tv_CList->setRootIsDecorated(false);
    pb_CHelp = rows.hinted(rows.named(new QToolButton(classes), "pb_CHelp"));
    auto inside = new QVBoxLayout(classes);
    inside->addWidget(tv_CList);
    inside->addWidget(pb_CHelp, 0, Qt::AlignLeft);
    bt_Ok = rows.captioned(new QPushButton(this), "bt_Ok");
    bt_Cancel = rows.captioned(new QPushButton(this), "bt_Cancel");
    bt_Ok->setAutoDefault(false);
    bt_Cancel->setAutoDefault(false);
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bt_Ok);
    buttons->addWidget(bt_Cancel);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(classes);
    layout->addLayout(buttons);

    connect(bt_Ok, &QPushButton::clicked, this, &TBaseClassList::bt_OkClick);
    connect(bt_Cancel, &QPushButton::clicked, this, &TBaseClassList::bt_CancelClick);
    connect(tv_CList, &QTreeWidget::itemDoubleClicked, this, &TBaseClassList::tv_CListDblClick);
}

const char* TBaseClassList::select(int kind)
{
    // Emptied first, so that closing the window by other means cannot return the choice of an
    // earlier call.
    result_[0] = '\0';
    kind_ = kind;
    runModal(*this);
    // Points into the dialog's own buffer, which the next call overwrites; a caller that needs the
    // name longer must copy it.
    return result_;
}

void TBaseClassList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fillTree();
}

void TBaseClassList::fillTree()
{
    // The lines hold plain ClassDef pointers, so they go before the registry is refreshed.
    tv_CList->clear();
    database().classes.refresh();
    const DArray<ClassDef>* section = sectionOf(kind_);
    if (!section)
        return;
    for (ClassDef* cls : *section) {
        auto node = new QTreeWidgetItem(tv_CList, {fromLatin1(cls->name)});
        node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(cls)));
    }
}

const char* TBaseClassList::selectedClass() const
{
    QTreeWidgetItem* node = tv_CList->currentItem();
    // In Qt an item can be current without being selected; only a selected one counts as a choice.
    if (!node || !node->isSelected())
        return nullptr;
    auto cls = static_cast<ClassDef*>(node->data(0, Qt::UserRole).value<void*>());
    return cls ? cls->name : nullptr;
}

void TBaseClassList::take(const char* className)
{
    // Null stores an empty result, and a name too long for the buffer is cut.
    std::snprintf(result_, sizeof result_, "%s", className ? className : "");
}

void TBaseClassList::bt_OkClick()
{
    take(selectedClass());
    accept();
}

void TBaseClassList::bt_CancelClick()
{
    take(nullptr);
    reject();
}

void TBaseClassList::tv_CListDblClick()
{
    // Without a selected class the dialog stays open, whereas OK closes it with an empty result.
    if (const char* className = selectedClass()) {
        take(className);
        accept();
    }
}

void TBaseClassList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Takes the way of the Cancel button, so Escape empties the result too.
        bt_CancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
