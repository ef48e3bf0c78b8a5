/*
 * Builds, fills and stores the property dialog shared by logic and knowledge definitions, leaving
 * what differs to the DefinitionKind record and the virtual operations. The constructor creates
 * the pages and wires the buttons; fill() copies the bound object into the controls and store()
 * writes them back. List rows keep raw object pointers, and liveItem() and liveUser() look these
 * up in the object's current lists before they are followed. Deleting and importing act on the
 * object at once and then refill the dialog from what it holds.
 */
#include "editors/behaviour/forms/DefinitionProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Array.h"
#include "core/CodeText.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/GfxObjList.h"
#include "database/TypeIds.h"
#include "model/behaviour/BaseBhv.h"
#include "model/entities/EntRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// Compared with Base::type to tell catalog entries from the other users in the "used by" list.
constexpr int kCatalogEntry = 63;

// Returns a const void pointer so that a caller can compare it but cannot reach the object through
// it. A null row gives null.
const void* objectOf(const QListWidgetItem* row)
{
    return row ? row->data(Qt::UserRole).value<void*>() : nullptr;
}

void keepObject(QListWidgetItem* row, void* object)
{
    row->setData(Qt::UserRole, QVariant::fromValue(object));
}

// With user Door and owner Level, a catalog entry reads "Level - Cat - Door" and any other user
// "Level - Ent - Door". A catalog entry without an owner reads "[Catalog] - Door".
QString usedByRow(const Base& user)
{
    const char* owner = user.owner ? user.owner->name : nullptr;
    if (user.type == kCatalogEntry && !owner)
        return QStringLiteral("[Catalog] - %1").arg(fromLatin1(user.name));
    const QString format = user.type == kCatalogEntry ? QStringLiteral("%1 - Cat - %2") : QStringLiteral("%1 - Ent - %2");
    // Both names go in with one arg() call, so a "%2" inside the owner's name is not taken for a
    // marker.
    return format.arg(fromLatin1(owner), fromLatin1(user.name));
}

// "Logic" in "%s exported successfully" gives "Logic exported successfully". The text is cut at 79
// characters, as the buffer also holds the terminating zero.
std::string message(const char* format, const char* word)
{
    char text[80];
    std::snprintf(text, sizeof text, format, word);
    return text;
}

} // namespace

// Keeps a reference to kind, not a copy, so the record must outlive the dialog.
DefinitionProp::DefinitionProp(const DefinitionKind& kind, int& rememberedPage, QWidget* parent)
    : BehaviourDialog(kind.section, kind.helpId, rememberedPage, parent), kind_(kind)
{
    FormRows rows(this, kind.section);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows, rows.page(PageCtrl, "General"));
    code_.build(rows, PageCtrl);
    // These members repeat the pointers held by code_, so they can be copied only after build()
    // has run.
    IncDef = code_.IncDef;
    VarDef = code_.VarDef;
    InitCode = code_.InitCode;
    SrcCode = code_.SrcCode;
    HelpDef = code_.HelpDef;
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    connect(itemList, &QListWidget::itemSelectionChanged, this, [this] { itemClick(); });
    connect(itemList, &QListWidget::itemDoubleClicked, this, &DefinitionProp::openSelectedItem);
    connect(pb_Prop, &QToolButton::clicked, this, &DefinitionProp::openSelectedItem);
    connect(pb_Del, &QToolButton::clicked, this, &DefinitionProp::pb_DelClick);
    connect(pb_delUsed, &QToolButton::clicked, this, &DefinitionProp::pb_delUsedClick);
    connect(bt_export, &QPushButton::clicked, this, &DefinitionProp::bt_exportClick);
    connect(bt_import, &QPushButton::clicked, this, &DefinitionProp::bt_importClick);
    connect(bt_react, &QPushButton::clicked, this, [this] {
        if (!isBound())
            return;
        // reaction() is asked at each click, so the edit goes to the object bound at that moment;
        // the caption is then drawn again from the result.
        editReaction(reaction());
        showReaction();
    });
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { cb_disabledClick(cb_disabled); });
}

void DefinitionProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");

    const ObjectList items = addObjectList(rows, grid, "gb_compobj", kind_.itemList);
    itemList = items.list;
    itemList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pb_Prop = items.prop;
    pb_Del = items.del;
    addWhenDone(rows, grid, lb_react, bt_react);

    auto options = rows.group("GroupBox1", page);
    auto optionsLayout = new QHBoxLayout(options);
    cb_disabled = rows.captioned(new QCheckBox(options), "cb_disabled");
    bt_export = rows.captioned(new QPushButton(options), "bt_export");
    bt_import = rows.captioned(new QPushButton(options), "bt_import");
    for (QWidget* control : std::initializer_list<QWidget*>{cb_disabled, bt_export, bt_import})
        optionsLayout->addWidget(control);
    // rowCount() is the first row below those in use, so the order of these calls is the order of
    // the boxes on the page. The box spans both columns.
    grid->addWidget(options, grid->rowCount(), 0, 1, 2);

    gp_UsedBy = rows.group("gp_UsedBy", page);
    auto usedLayout = new QHBoxLayout(gp_UsedBy);
    lb_UsedBy = rows.named(new QListWidget(gp_UsedBy), "lb_UsedBy");
    lb_UsedBy->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pb_delUsed = toolButton(rows, gp_UsedBy, "pb_delUsed", QStyle::SP_TrashIcon);
    usedLayout->addWidget(lb_UsedBy);
    usedLayout->addWidget(pb_delUsed, 0, Qt::AlignTop);
    grid->addWidget(gp_UsedBy, grid->rowCount(), 0, 1, 2);
}

bool DefinitionProp::alive() const
{
    // The null test comes first, so listed() is asked only while an object is set.
    return object_ && listed();
}

TExtendEdit* DefinitionProp::pageEditor(int page) const
{
    return code_.pageEditor(page);
}

void DefinitionProp::setEditorContexts()
{
    // The stem is copied into a string before the suffix is appended: stem Door and suffix "_Lgk"
    // give "Door_Lgk". object_ is read without a test here, so it must be set.
    const std::string generated = std::string(strToIdentStem(object_->name)) + kind_.classSuffix;
    code_.setContexts(generated.c_str(), kind_.runtimeClass);
}

void DefinitionProp::fill()
{
    if (!isBound())
        return;
    tf_Name->setText(fromLatin1(object_->name));
    cb_disabled->setChecked(disabledFlag() != 0);
    // setChecked() does not emit clicked, the signal the handler is connected to, so the handler
    // is called by hand.
    cb_disabledClick(cb_disabled);
    if (object_->isNew)
        nameFirst(tf_Name);
    fillLists();
    code_.fill(*object_);
    // The argument tells whether the object is locked, not whether storing is allowed.
    enableStoring(object_->locked != 0);
    showReaction();
}

// Refreshes the two lists only, so a name or code typed but not yet stored stays in its field.
void DefinitionProp::listsChanged()
{
    if (isBound())
        fillLists();
}

void DefinitionProp::fillLists()
{
    // The selection does not survive a refill: the rows it came from go, and the item may be gone
    // too.
    selectedItem_ = nullptr;
    itemList->clear();
    for (BaseObj* item : *listedItems())
        keepObject(new QListWidgetItem(itemText(*item), itemList), item);
    fillUsedBy();
}

QString DefinitionProp::itemText(const BaseObj& item) const
{
    // The first call fills %1 and %2 and the second puts the id in %3: type Action, name Open and
    // id 12 give "Action (Open) 12".
    return QStringLiteral("%1 (%2) %3").arg(fromLatin1(getTypeName(item.type)), fromLatin1(item.name)).arg(item.id);
}

void DefinitionProp::fillUsedBy()
{
    lb_UsedBy->clear();
    // In repository mode the box is hidden and its list stays empty, so no users are collected.
    gp_UsedBy->setVisible(!repositoryMode);
    if (repositoryMode)
        return;
    KArray<Root> users;
    object_->getUsedBy(&users);
    // A user that is not a Base gets no row, since the row text needs the name, type and owner of
    // a Base.
    for (Root* user : users)
        if (auto used = dynamic_cast<Base*>(user))
            keepObject(new QListWidgetItem(usedByRow(*used), lb_UsedBy), user);
}

// Compares addresses and never follows the argument, so a pointer to a deleted item may be passed.
// The pointer returned is the one read from the current list.
BaseObj* DefinitionProp::liveItem(const void* item)
{
    if (!item || !isBound())
        return nullptr;
    for (BaseObj* listed : *listedItems())
        if (listed == item)
            return listed;
    return nullptr;
}

// Collects the users again on each call, so a row that has gone stale since the last fill gives
// null.
Root* DefinitionProp::liveUser(const void* user) const
{
    if (!user || !isBound())
        return nullptr;
    KArray<Root> users;
    object_->getUsedBy(&users);
    for (Root* listed : users)
        if (listed == user)
            return listed;
    return nullptr;
}

void DefinitionProp::store()
{
    if (!isBound())
        return;
    const QByteArray name = toLatin1(tf_Name->text());
    // An unchanged name skips both the rename and the scenario update.
    if (std::strcmp(name.constData(), object_->name) != 0) {
        // A copy is needed because rename() may replace the text that object_->name points to
        // while it still reads the old name.
        const std::string old = object_->name;
        rename(old.c_str(), name.constData());
        database().updateScenarios();
        // A refused name gives way to the one the object kept.
        tf_Name->setText(fromLatin1(object_->name));
    }
    code_.store(*object_);
    disabledFlag() = cb_disabled->isChecked() ? 1 : 0;
    // From here on fill() no longer treats the object as new and leaves the name field unselected.
    object_->isNew = 0;
}

// Stops at the first selected row: if its item is no longer listed the result is null, even when a
// later selected row is still valid.
BaseObj* DefinitionProp::selectedLiveItem()
{
    for (int row = 0; row < itemList->count(); ++row)
        if (itemList->item(row)->isSelected())
            return liveItem(objectOf(itemList->item(row)));
    return nullptr;
}

void DefinitionProp::openSelectedItem()
{
    BaseObj* item = liveItem(selectedItem_);
    if (!item)
        return;
    // The others are unselected first; done after select(1), this would clear the selection just
    // made.
    unselectItems();
    item->select(1);
    openItem(item);
}

void DefinitionProp::pb_DelClick()
{
    BaseObj* item = liveItem(selectedItem_);
    if (!item)
        return;
    const bool yes = TQuestionDlg::AskQuestion("", "Delete Object:", item->name) == 1;
    if (yes) {
        // Dialogs on the item are closed while it still exists, before deleteItem() takes it away.
        closeDialogsOn(*item);
        deleteItem(item);
        selectedItem_ = nullptr;
    }
    // After a No the kind decides whether to refill. A refill also puts the stored name and code
    // back over edits not yet stored.
    if (yes || refillAfterNo())
        fill();
}

void DefinitionProp::pb_delUsedClick()
{
    if (!isBound())
        return;
    // The pointers are copied out first, because the rows may be rebuilt while a question is open
    // or behaviours are dropped.
    std::vector<const void*> picked;
    for (const QListWidgetItem* row : lb_UsedBy->selectedItems())
        picked.push_back(objectOf(row));
    for (const void* row : picked) {
        // Each user is looked up again, as an earlier round may have changed the list. The cast
        // also skips users that are not an EntRep, and it passes a null on.
        auto user = dynamic_cast<EntRep*>(liveUser(row));
        if (!user || TQuestionDlg::AskQuestion("", "Delete Behavior:", object_->name) != 1)
            continue;
        // Closes the dialogs on the user's behaviours that were made from this definition, before
        // dropBehaviours() removes them.
        for (const GfxObjList* list : {&user->logics, &user->knowledge})
            for (BaseObj* behaviour : *list)
                if (auto attached = dynamic_cast<BaseBhv*>(behaviour); attached && attached->definition == object_)
                    closeDialogsOn(*behaviour);
        dropBehaviours(*user);
    }
    fill();
}

void DefinitionProp::bt_exportClick()
{
    if (!isBound())
        return;
    // Proposes the object's name with the kind's extension. An empty path means there is no file
    // to write, and nothing is reported.
    const QByteArray path = saveExchangeFile(kind_.filter, fromLatin1(object_->name) + fromLatin1(kind_.extension));
    if (path.isEmpty())
        return;
    // A nonzero result counts as success. It goes to the main window's output and is silent
    // without one, while a failure opens an error dialog.
    if (exportFile(path.constData())) {
        if (MainApp)
            MainApp->addOutput(message("%s exported successfully", kind_.word).c_str());
    } else {
        TErrorDlg::ShowError("", message("Cannot Export %s!", kind_.word).c_str(), 1);
    }
}

void DefinitionProp::bt_importClick()
{
    if (!isBound())
        return;
    const QByteArray path = openExchangeFile(kind_.filter);
    if (path.isEmpty())
        return;
    report(importFile(path.constData()) != 0, "Importer", message("%s imported successfully", kind_.word).c_str(),
           message("Cannot Import %s!", kind_.word).c_str());
    // Refills after a failed import too, so the controls show what the object holds either way.
    fill();
}
