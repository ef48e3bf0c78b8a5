// The Behaviors and Models pages of the entity dialog: what is attached to the entity beside
// what the database offers. Every row and node carries its object's id, looked up again when it
// is used, so a list that changed since the dialog was loaded never attaches another object.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <tuple>

#include "app/shell/DialogRegistry.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/forms/BehaviourDialog.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "model/entities/forms/TEntProp.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kNodeRole = Qt::UserRole + 1;
constexpr int kModelNode = 0;
constexpr int kItemNode = 1;

QToolButton* hintedButton(FormRows& rows, QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto button = rows.hinted(rows.named(new QToolButton(parent), name));
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

// A captioned group of a list or tree with its buttons below it.
QGroupBox* listGroup(FormRows& rows, QWidget* page, const char* name, QWidget* view,
                     std::initializer_list<QToolButton*> buttons)
{
    QGroupBox* group = rows.group(name, page);
    view->setParent(group);
    auto row = new QHBoxLayout;
    for (QToolButton* button : buttons) {
        button->setParent(group);
        row->addWidget(button);
    }
    row->addStretch();
    auto layout = new QVBoxLayout(group);
    layout->addWidget(view);
    layout->addLayout(row);
    return group;
}

// The add button between the attached and the offered groups of a page.
QVBoxLayout* addColumn(std::initializer_list<QToolButton*> buttons)
{
    auto column = new QVBoxLayout;
    column->addStretch();
    for (QToolButton* button : buttons)
        column->addWidget(button);
    column->addStretch();
    return column;
}

QListWidget* singleList(FormRows& rows, const char* name)
{
    auto list = rows.named(new QListWidget, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QTreeWidget* modelTree(FormRows& rows, const char* name)
{
    auto tree = rows.named(new QTreeWidget, name);
    tree->setHeaderHidden(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    return tree;
}

BaseObj* withId(const GfxObjList& list, int id)
{
    for (BaseObj* object : list)
        if (object->id == id)
            return object;
    return nullptr;
}

BaseObj* selectedIn(const QListWidget* list, const GfxObjList& objects)
{
    const QList<QListWidgetItem*> rows = list->selectedItems();
    return rows.isEmpty() ? nullptr : withId(objects, rows.first()->data(kIdRole).toInt());
}

// The id of the item node selected in a tree; -1 for none or a model node.
int selectedItemId(const QTreeWidget* tree)
{
    const QList<QTreeWidgetItem*> nodes = tree->selectedItems();
    if (nodes.isEmpty() || nodes.first()->data(0, kNodeRole).toInt() != kItemNode)
        return -1;
    return nodes.first()->data(0, kIdRole).toInt();
}

void addRow(QListWidget* list, const QString& text, int id)
{
    auto row = new QListWidgetItem(text, list);
    row->setData(kIdRole, id);
}

QString attachedText(const BaseObj* attached, bool showDisabled)
{
    const auto* behaviour = dynamic_cast<const BaseBhv*>(attached);
    BaseObj* definition = behaviour ? behaviour->definition : nullptr;
    const QString name = fromLatin1(attached->name);
    if (!definition)
        return name + QStringLiteral(" (orphan)");
    return showDisabled && definition->isDisabled() ? name + QStringLiteral(" !!!") : name;
}

void fillAttached(QListWidget* list, const GfxObjList& attached, bool showDisabled)
{
    list->clear();
    for (const BaseObj* behaviour : attached)
        addRow(list, attachedText(behaviour, showDisabled), behaviour->id);
}

void fillOffered(QListWidget* list, const GfxObjList* offered)
{
    list->clear();
    if (offered)
        for (const BaseObj* definition : *offered)
            addRow(list, fromLatin1(definition->name), definition->id);
}

// A root per model holding items of the kind, with a node for each item neither disabled nor
// for the model only.
void fillModelTree(QTreeWidget* tree, int kind)
{
    tree->clear();
    if (repositoryMode)
        return;
    for (BaseObj* member : database().models.members) {
        auto* model = dynamic_cast<ModelRep*>(member);
        const GfxObjList* items = model ? (kind == ModelList::kComponents ? &model->components.members
                                                                           : &model->dataModels.members)
                                        : nullptr;
        if (!items || items->nbElem() == 0)
            continue;
        auto root = new QTreeWidgetItem(tree, {fromLatin1(model->name)});
        root->setData(0, kNodeRole, kModelNode);
        root->setData(0, kIdRole, model->id);
        for (BaseObj* item : *items) {
            auto* dataModel = dynamic_cast<DModRep*>(item);
            if (!dataModel || dataModel->isDisabled() || dataModel->modelOnly)
                continue;
            auto node = new QTreeWidgetItem(root, {fromLatin1(item->name)});
            node->setData(0, kNodeRole, kItemNode);
            node->setData(0, kIdRole, item->id);
        }
    }
    tree->expandAll();
}

// The control names of a page that attaches logics or knowledge.
struct DefinitionNames {
    const char* page;
    const char* selectedGroup;
    const char* selected;
    const char* selProp;
    const char* del;
    const char* add;
    const char* availableGroup;
    const char* available;
    const char* availProp;
};

constexpr DefinitionNames kLogicPage{"BhvLogics", "gb_sellogk", "lb_SelectLogk", "pb_CDProp", "pb_CDDel",
                                     "pb_AddLogk", "gb_availlogk", "lb_AvailLogk", "pb_DProp"};
constexpr DefinitionNames kKnowledgePage{"BhvKnowledge", "gb_selknow", "lb_SelectKnow", "pb_CKProp", "pb_CKDel",
                                         "pb_AddKnow", "GroupBox1", "lb_AvailKnow", "pb_KProp"};

// The page, the attached list with its Properties and Delete buttons, the add button, the
// offered list with its Properties button.
using DefinitionPage =
    std::tuple<QWidget*, QListWidget*, QToolButton*, QToolButton*, QToolButton*, QListWidget*, QToolButton*>;

DefinitionPage definitionPage(FormRows& rows, QTabWidget* pages, const DefinitionNames& names)
{
    QWidget* page = rows.page(pages, names.page);
    QListWidget* selected = singleList(rows, names.selected);
    QToolButton* selProp = hintedButton(rows, page, names.selProp, QStyle::SP_FileDialogDetailedView);
    QToolButton* del = hintedButton(rows, page, names.del, QStyle::SP_TrashIcon);
    QToolButton* add = hintedButton(rows, page, names.add, QStyle::SP_ArrowLeft);
    QListWidget* available = singleList(rows, names.available);
    QToolButton* availProp = hintedButton(rows, page, names.availProp, QStyle::SP_FileDialogDetailedView);
    auto layout = new QHBoxLayout(page);
    layout->addWidget(listGroup(rows, page, names.selectedGroup, selected, {selProp, del}));
    layout->addLayout(addColumn({add}));
    layout->addWidget(listGroup(rows, page, names.availableGroup, available, {availProp}));
    return {page, selected, selProp, del, add, available, availProp};
}

void enable(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

} // namespace

void TEntProp::buildBehaviours(FormRows& rows)
{
    BhvPageCtrl = rows.named(new QTabWidget(TabSheet6), "BhvPageCtrl");
    (new QVBoxLayout(TabSheet6))->addWidget(BhvPageCtrl);
    std::tie(BhvLogics, lb_SelectLogk, pb_CDProp, pb_CDDel, pb_AddLogk, lb_AvailLogk, pb_DProp) =
        definitionPage(rows, BhvPageCtrl, kLogicPage);
    std::tie(BhvKnowledge, lb_SelectKnow, pb_CKProp, pb_CKDel, pb_AddKnow, lb_AvailKnow, pb_KProp) =
        definitionPage(rows, BhvPageCtrl, kKnowledgePage);

    connect(lb_SelectLogk, &QListWidget::itemClicked, this,
            [this] { listClicked(lb_AvailLogk, {pb_AddLogk, pb_DProp}, {pb_CDDel, pb_CDProp}); });
    connect(lb_AvailLogk, &QListWidget::itemClicked, this,
            [this] { listClicked(lb_SelectLogk, {pb_CDProp, pb_CDDel}, {pb_AddLogk, pb_DProp}); });
    connect(lb_SelectKnow, &QListWidget::itemClicked, this,
            [this] { listClicked(lb_AvailKnow, {pb_AddKnow, pb_KProp}, {pb_CKProp, pb_CKDel}); });
    connect(lb_AvailKnow, &QListWidget::itemClicked, this,
            [this] { listClicked(lb_SelectKnow, {pb_CKProp, pb_CKDel}, {pb_AddKnow, pb_KProp}); });

    actsOn(pb_AddLogk, lb_AvailLogk,
           [this] { attachOffered(lb_AvailLogk, database().logics.members, &EntRep::addLogic); });
    actsOn(pb_AddKnow, lb_AvailKnow,
           [this] { attachOffered(lb_AvailKnow, database().knowledges.members, &EntRep::addKnowledge); });
    actsOn(pb_CDProp, lb_SelectLogk, [this] { openAttached(lb_SelectLogk, &EntRep::logics); });
    actsOn(pb_CKProp, lb_SelectKnow, [this] { openAttached(lb_SelectKnow, &EntRep::knowledge); });
    connect(pb_CDDel, &QToolButton::clicked, this, [this] {
        if (isBound() && !entity_->Base::locked)
            detachSelected(lb_SelectLogk, &EntRep::logics, "Delete Selected Logic");
    });
    connect(pb_CKDel, &QToolButton::clicked, this,
            [this] { detachSelected(lb_SelectKnow, &EntRep::knowledge, "Delete Selected Knowledge"); });
    connect(pb_DProp, &QToolButton::clicked, this, [this] {
        openOffered(lb_AvailLogk, database().logics.members, "TLogkProp",
                    [](BaseObj* logic) { currentLogic = static_cast<LogkRep*>(logic); });
    });
    connect(pb_KProp, &QToolButton::clicked, this, [this] {
        openOffered(lb_AvailKnow, database().knowledges.members, "TKnowProp",
                    [](BaseObj* knowledge) { currentKnow = knowledge; });
    });
}

void TEntProp::actsOn(QAbstractButton* button, QAbstractItemView* view, const std::function<void()>& act)
{
    connect(button, &QAbstractButton::clicked, this, act);
    connect(view, &QAbstractItemView::doubleClicked, this, act);
}

void TEntProp::buildModels(FormRows& rows)
{
    QWidget* page = TabSheet4;
    lb_SelectModl = singleList(rows, "lb_SelectModl");
    pb_CCProp = hintedButton(rows, page, "pb_CCProp", QStyle::SP_FileDialogDetailedView);
    pb_CCDel = hintedButton(rows, page, "pb_CCDel", QStyle::SP_TrashIcon);
    pb_AddComp = hintedButton(rows, page, "pb_AddComp", QStyle::SP_ArrowLeft);
    pb_AddDmod = hintedButton(rows, page, "pb_AddDmod", QStyle::SP_ArrowLeft);
    lb_AvailComp = modelTree(rows, "lb_AvailComp");
    pb_CProp = hintedButton(rows, page, "pb_CProp", QStyle::SP_FileDialogDetailedView);
    lb_AvailDmod = modelTree(rows, "lb_AvailDmod");
    pb_OProp = hintedButton(rows, page, "pb_OProp", QStyle::SP_FileDialogDetailedView);
    GroupBox3 = listGroup(rows, page, "GroupBox3", lb_SelectModl, {pb_CCProp, pb_CCDel});
    GroupBox6 = listGroup(rows, page, "GroupBox6", lb_AvailComp, {pb_CProp});
    GroupBox8 = listGroup(rows, page, "GroupBox8", lb_AvailDmod, {pb_OProp});
    auto offered = new QVBoxLayout;
    offered->addWidget(GroupBox6);
    offered->addWidget(GroupBox8);
    auto layout = new QHBoxLayout(page);
    layout->addWidget(GroupBox3);
    layout->addLayout(addColumn({pb_AddComp, pb_AddDmod}));
    layout->addLayout(offered);

    connect(lb_SelectModl, &QListWidget::itemClicked, this, [this] {
        listClicked(lb_AvailComp, {pb_AddComp, pb_AddDmod, pb_CProp, pb_OProp}, {pb_CCProp, pb_CCDel});
    });
    connect(lb_AvailComp, &QTreeWidget::itemClicked, this, [this] {
        listClicked(lb_SelectModl, {pb_AddDmod, pb_OProp, pb_CCProp, pb_CCDel}, {pb_CProp});
        pb_AddComp->setEnabled(selectedItemId(lb_AvailComp) >= 0);
    });
    connect(lb_AvailDmod, &QTreeWidget::itemClicked, this, [this] {
        listClicked(lb_SelectModl, {pb_AddComp, pb_CProp, pb_CCProp, pb_CCDel}, {pb_OProp});
        pb_AddDmod->setEnabled(selectedItemId(lb_AvailDmod) >= 0);
    });

    actsOn(pb_AddComp, lb_AvailComp,
           [this] { attachModelItem(lb_AvailComp, ModelList::kComponents, "Component already selected!"); });
    actsOn(pb_AddDmod, lb_AvailDmod,
           [this] { attachModelItem(lb_AvailDmod, ModelList::kDataModels, "Object already selected!"); });
    actsOn(pb_CCProp, lb_SelectModl, [this] { openAttached(lb_SelectModl, &EntRep::models); });
    connect(pb_CCDel, &QToolButton::clicked, this,
            [this] { detachSelected(lb_SelectModl, &EntRep::models, "Delete Selected Component"); });
    connect(pb_CProp, &QToolButton::clicked, this,
            [this] { openModelItem(lb_AvailComp, ModelList::kComponents, "TComponentProp"); });
    connect(pb_OProp, &QToolButton::clicked, this,
            [this] { openModelItem(lb_AvailDmod, ModelList::kDataModels, "TDataModelProp"); });
}

void TEntProp::loadBehaviours()
{
    fillAttached(lb_SelectLogk, entity_->logics, false);
    fillAttached(lb_SelectKnow, entity_->knowledge, false);
    fillAttached(lb_SelectModl, entity_->models, true);
    Database& db = database();
    fillOffered(lb_AvailLogk, repositoryMode ? nullptr : &db.logics.members);
    fillOffered(lb_AvailKnow, repositoryMode ? nullptr : &db.knowledges.members);
    fillModelTree(lb_AvailComp, ModelList::kComponents);
    fillModelTree(lb_AvailDmod, ModelList::kDataModels);
    enable({pb_AddLogk, pb_AddKnow, pb_AddComp, pb_AddDmod}, false);
    enable({pb_AddLogk, pb_CDDel, pb_CKDel, lb_AvailLogk, lb_AvailKnow}, editable());
}

void TEntProp::listClicked(QAbstractItemView* partner, std::initializer_list<QWidget*> off,
                           std::initializer_list<QWidget*> on)
{
    partner->clearSelection();
    enable(off, false);
    enable(on, true);
}

void TEntProp::attachOffered(QListWidget* offered, const GfxObjList& definitions,
                             BhvRep* (EntRep::*attach)(BaseObj*, int, int, int))
{
    BaseObj* definition = isBound() ? selectedIn(offered, definitions) : nullptr;
    if (!definition)
        return;
    (entity_->*attach)(definition, 1, 0, 0);
    loadEntity();
}

void TEntProp::attachModelItem(QTreeWidget* offered, int kind, const char* taken)
{
    const int id = isBound() ? selectedItemId(offered) : -1;
    BaseObj* item = id >= 0 ? database().models.findById(kind, id) : nullptr;
    if (!item)
        return;
    if (entity_->findById(kind, item->id)) {
        TErrorDlg::ShowError("", taken, 1);
        return;
    }
    entity_->addModel(item, 0, 0);
    loadEntity();
}

void TEntProp::detachSelected(QListWidget* selected, GfxObjList EntRep::*kind, const char* question)
{
    BaseObj* behaviour = isBound() ? selectedIn(selected, entity_->*kind) : nullptr;
    if (!behaviour || TQuestionDlg::AskQuestion("", question, nullptr) != 1)
        return;
    // The question ran the event loop: the attachment may have gone meanwhile.
    if (!isBound() || !(entity_->*kind).hasElem(behaviour))
        return;
    if (auto* attachment = dynamic_cast<BaseBhv*>(behaviour))
        BehaviourDialog::closeAttachmentDialogs(*attachment);
    entity_->removeBhv(behaviour, MDELETE);
    loadEntity();
}

void TEntProp::openAttached(QListWidget* selected, GfxObjList EntRep::*kind)
{
    BaseObj* behaviour = isBound() && !repositoryMode ? selectedIn(selected, entity_->*kind) : nullptr;
    if (!behaviour || !MainApp)
        return;
    currentAttachment = behaviour;
    MainApp->runCommand("openBehaviorProp");
}

void TEntProp::openOffered(QListWidget* offered, const GfxObjList& definitions, const char* form,
                           const std::function<void(BaseObj*)>& makeCurrent)
{
    BaseObj* definition = isBound() && !repositoryMode ? selectedIn(offered, definitions) : nullptr;
    if (!definition)
        return;
    makeCurrent(definition);
    DialogRegistry::openProperties(form, definition);
    makeCurrent(nullptr);
}

void TEntProp::openModelItem(QTreeWidget* offered, int kind, const char* form)
{
    const int id = isBound() && !repositoryMode ? selectedItemId(offered) : -1;
    BaseObj* item = id >= 0 ? database().models.findById(kind, id) : nullptr;
    if (!item)
        return;
    currentAttachment = item;
    DialogRegistry::openProperties(form, item);
    currentAttachment = nullptr;
}
