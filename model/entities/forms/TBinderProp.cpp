/*
 * Builds two modal dialogs that edit the database's binder: one lists variables and the bindings
 * of the chosen one, the other picks a new target. Both fill their trees through a BindPool, which
 * keeps the BindDef records and puts a record's address in its node, so that a click can turn the
 * current node back into a record. In TBinderProp a click in tv_select sets source_, the bind
 * button opens the picker on it, and the picked target goes to database().binder. Trees are
 * emptied before their pool, because nodes hold bare addresses into it. Both dialogs list on show
 * and empty themselves in done().
 */
#include "model/entities/forms/TBinderProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Annotation.h"
#include "database/Database.h"
#include "database/GfxObjList.h"
#include "database/UsrInterface.h"

namespace {

// The first two are compared with BaseObj::type and passed to getAll(); kEntityType goes only into
// records made from kSystemLeaves.
constexpr int kDataModelType = 40;
constexpr int kComponentType = 18;
constexpr int kEntityType = 14;
constexpr int kRecordRole = Qt::UserRole;

// The entity's own values a target may name.
struct SystemLeaf {
    const char* parent;  // null: a child of "Entity"
    const char* text;
    const char* path;
};
// TBinderItemProp::list() tests parent only for null, so a leaf with any other parent text would
// still land below the "Position" node.
constexpr SystemLeaf kSystemLeaves[] = {
    {"Position", "X", "Position::X"}, {"Position", "Y", "Position::Y"}, {nullptr, "Altitude", "Altitude"},
    {nullptr, "Heading", "Heading"},  {nullptr, "Speed", "Speed"},
};

// Two ends are the same when owner name and path both match; the type is not compared.
bool sameEnd(const BindDef& a, const BindDef& b)
{
    return std::strcmp(a.name, b.name) == 0 && std::strcmp(a.path, b.path) == 0;
}

// The path after its first "::", the whole path without one.
const char* belowClass(const char* path)
{
    // "Position::X" gives "X", "A::B::C" gives "B::C", and "Altitude" comes back whole. The result
    // points into the argument and lives no longer than it does.
    const char* colons = std::strstr(path, "::");
    return colons ? colons + 2 : path;
}

BindDef makeDef(int type, const char* owner, const char* path)
{
    BindDef record;
    // A pickable record needs a type other than 0, because both dialogs read type 0 as no target.
    record.type = type;
    setField(record.name, owner);
    setField(record.path, path);
    return record;
}

QTreeWidget* variableTree(FormRows& rows, QWidget* parent, const char* name)
{
    auto tree = rows.named(new QTreeWidget(parent), name);
    tree->setHeaderHidden(true);
    return tree;
}

QHBoxLayout* rightButtons(std::initializer_list<QPushButton*> buttons, QPushButton* left = nullptr)
{
    auto row = new QHBoxLayout;
    // The left button goes in before the stretch, which pushes the remaining buttons to the right
    // edge.
    if (left)
        row->addWidget(left);
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace

BindDef* BindPool::add(const BindDef& record)
{
    // Appending to a deque leaves its existing elements where they are, so addresses already
    // stored in nodes stay good as the pool grows. A vector could move them and leave those nodes
    // dangling.
    records_.push_back(record);
    return &records_.back();
}

BindDef* BindPool::of(const QTreeWidgetItem* node)
{
    // A node that never got a record has an invalid QVariant under this role, which converts to 0
    // and so to a null pointer. Branch and owner nodes rely on this.
    return node ? reinterpret_cast<BindDef*>(node->data(0, kRecordRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem* BindPool::node(QTreeWidget* tree, QTreeWidgetItem* parent, const char* text, const BindDef* record)
{
    // With a parent, the tree argument is not used, which is why callers pass null for it when
    // they add below another node.
    auto node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, fromLatin1(text));
    // The node carries the address of the pool's copy, not of the caller's record, so callers may
    // pass a local variable.
    if (record)
        node->setData(0, kRecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(add(*record))));
    return node;
}

void BindPool::addObjects(QTreeWidget* tree, int type)
{
    // getAll() hands over the list, which is freed when this statement ends; a null list adds no
    // nodes.
    if (std::unique_ptr<GfxObjList> objects = database().models.getAll(type))
        for (BaseObj* object : *objects)
            addObject(tree, *object);
}

void BindPool::addObject(QTreeWidget* tree, BaseObj& object)
{
    QTreeWidgetItem* top = node(tree, nullptr, object.name);
    UsrInterface* sets = object.getInterface();
    // An object without an interface or without sets still gets its top-level node, but nothing
    // below it and no record, so clicking it selects nothing.
    if (sets && sets->sets.nbElem() > 0)
        addVariables(top, *sets->sets[0], object);
}

// Walks the set depth first: a plain item becomes a leaf with a record, a nested one a branch
// without a record whose own items are added by recursion. Every leaf keeps the outermost object
// as its owner, however deep it sits.
void BindPool::addVariables(QTreeWidgetItem* parent, const CInterface& set, const BaseObj& object)
{
    for (const CIntfcItem* item : set.items) {
        if (!item->nested) {
            const BindDef record = makeDef(object.type, object.name, item->path());
            node(nullptr, parent, item->name, &record);
            continue;
        }
        QTreeWidgetItem* branch = node(nullptr, parent, item->name);
        // A nested item with no sub-interface remains an empty branch.
        if (const CInterface* nested = item->subInterface())
            addVariables(branch, *nested, object);
    }
}

TBinderItemProp::TBinderItemProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "BinderItemProp");
    auto Panel1 = rows.named(new QWidget(this), "Panel1");
    auto panel = new QGridLayout(Panel1);
    panel->addWidget(rows.label("Label1", Panel1), 0, 0);
    cb_select = rows.named(new QComboBox(Panel1), "cb_select");
    cb_select->addItems({QStringLiteral("Objects"), QStringLiteral("Components"), QStringLiteral("System")});
    panel->addWidget(cb_select, 0, 1);
    tv_select = variableTree(rows, Panel1, "tv_select");
    panel->addWidget(tv_select, 1, 0, 1, 2);
    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addLayout(rightButtons({btn_ok, btn_cancel}));

    // Connected after addItems(), which makes the first row current and would otherwise run list()
    // during construction.
    connect(cb_select, &QComboBox::currentIndexChanged, this, &TBinderItemProp::list);
    connect(tv_select, &QTreeWidget::itemClicked, this, &TBinderItemProp::tv_selectClick);
    // Runs the click handler again so that target_ matches the current node, then closes only if
    // that gave a target. A branch, or the source itself, leaves type 0 and the picker open.
    connect(tv_select, &QTreeWidget::itemDoubleClicked, this, [this] {
        tv_selectClick();
        if (target_.type)
            accept();
    });
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TBinderItemProp::open(const BindDef& source)
{
    source_ = source;
    // Clears the previous pick, so that target() cannot return one made for another source.
    target_ = BindDef{};
    runModal(*this);
}

void TBinderItemProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The two-argument arg() fills both places in one pass, so a percent sign in the path is not
    // taken for a place marker.
    setWindowTitle(QStringLiteral("<%1> %2...")
                       .arg(fromLatin1(source_.path),
                            fromLatin1(wording().getText(kLabelWord, "LexicalList", "lb_toBindWith"))));
    // The combo box keeps its row from the last showing, so the list is rebuilt for that row.
    list();
}

void TBinderItemProp::list()
{
    // The nodes go first, then the records they point to. The pick is dropped as well, since its
    // node is no longer in the tree.
    tv_select->clear();
    pool_.clear();
    target_ = BindDef{};
    switch (cb_select->currentIndex()) {
    case 0:
        pool_.addObjects(tv_select, kDataModelType);
        break;
    case 1:
        pool_.addObjects(tv_select, kComponentType);
        break;
    default: {
        // These nodes are fixed and need no object from the database; only the leaves carry
        // records, so "Entity" and "Position" cannot be picked.
        QTreeWidgetItem* entity = pool_.node(tv_select, nullptr, "Entity");
        QTreeWidgetItem* position = pool_.node(nullptr, entity, "Position");
        for (const SystemLeaf& leaf : kSystemLeaves) {
            const BindDef record = makeDef(kEntityType, "Entity", leaf.path);
            pool_.node(nullptr, leaf.parent ? position : entity, leaf.text, &record);
        }
        tv_select->expandAll();
    }
    }
}

void TBinderItemProp::tv_selectClick()
{
    // Reset first, so that clicking a branch or the source itself also cancels an earlier valid
    // pick.
    target_ = BindDef{};
    const BindDef* record = BindPool::of(tv_select->currentItem());
    if (!record)
        return;
    if (sameEnd(*record, source_)) {
        TErrorDlg::ShowError("Error", "Cannot bind to itself!", 1);
        return;
    }
    // Kept as a copy, so target() still works after done() has emptied the pool.
    target_ = *record;
}

void TBinderItemProp::done(int result)
{
    // A choice the user dismissed binds nothing.
    if (result != QDialog::Accepted)
        target_ = BindDef{};
    tv_select->clear();
    pool_.clear();
    QDialog::done(result);
}

TBinderProp::TBinderProp(TBinderItemProp& picker, QWidget* parent) : QDialog(parent), picker_(picker)
{
    FormRows rows(this, "BinderProp");
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    QWidget* page = rows.page(PageControl1, "TabSheet1");
    auto grid = new QGridLayout(page);
    grid->addWidget(rows.label("Label1", page), 0, 0);
    cb_select = rows.named(new QComboBox(page), "cb_select");
    cb_select->addItems({QStringLiteral("Objects"), QStringLiteral("Components")});
    grid->addWidget(cb_select, 0, 1);
    cb_mappedOnly = rows.captioned(new QCheckBox(page), "cb_mappedOnly");
    grid->addWidget(cb_mappedOnly, 0, 2);
    tv_select = variableTree(rows, page, "tv_select");
    grid->addWidget(tv_select, 1, 0, 1, 3);
    sb_bind = rows.named(new QToolButton(page), "sb_bind");
    sb_bind->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    grid->addWidget(sb_bind, 1, 3);
    grid->addWidget(rows.label("Label2", page), 0, 4);
    tv_bind = variableTree(rows, page, "tv_bind");
    grid->addWidget(tv_bind, 1, 4);
    sb_del = rows.named(new QToolButton(page), "sb_del");
    sb_del->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    grid->addWidget(sb_del, 1, 5);
    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(rightButtons({btn_ok, btn_Apply, btn_cancel}, btn_help));

    // Connected after the combo box is filled, so building the form does not call list().
    connect(cb_select, &QComboBox::currentIndexChanged, this, &TBinderProp::list);
    connect(cb_mappedOnly, &QCheckBox::clicked, this, &TBinderProp::list);
    connect(tv_select, &QTreeWidget::itemClicked, this, &TBinderProp::tv_selectClick);
    connect(tv_select, &QTreeWidget::itemDoubleClicked, this, &TBinderProp::sb_bindClick);
    connect(sb_bind, &QToolButton::clicked, this, &TBinderProp::sb_bindClick);
    connect(tv_bind, &QTreeWidget::itemClicked, this, &TBinderProp::tv_bindClick);
    connect(sb_del, &QToolButton::clicked, this, &TBinderProp::sb_delClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TBinderProp::btn_ApplyClick);
    // OK does what Apply does and then closes. Bindings are added and removed in the binder as
    // soon as the user asks, so Cancel closes the form without undoing them.
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        btn_ApplyClick();
        accept();
    });
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TBinderProp::open(BaseObj* object)
{
    // Must be set before the form is shown, because showEvent() calls list(), which chooses its
    // contents by object_.
    object_ = object;
    runModal(*this);
}

void TBinderProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    list();
}

void TBinderProp::list()
{
    // Both trees point into the same pool, so both are emptied before it is cleared.
    tv_select->clear();
    tv_bind->clear();
    pool_.clear();
    // The mapped-only view comes before the other two and ignores object_ and the combo box. Each
    // binding adds its own owner node, so a source with two bindings appears twice.
    if (cb_mappedOnly->isChecked()) {
        for (const BindData* binding : database().binder.bindings) {
            QTreeWidgetItem* owner = pool_.node(tv_select, nullptr, binding->source.name);
            pool_.node(nullptr, owner, belowClass(binding->source.path), &binding->source);
        }
    } else if (object_) {
        // Without the blocker, a changed index would emit currentIndexChanged and call list()
        // again from inside itself.
        const QSignalBlocker quiet(cb_select);
        cb_select->setCurrentIndex(object_->type == kDataModelType ? 0 : 1);
        cb_select->setEnabled(false);
        pool_.addObject(tv_select, *object_);
    } else {
        cb_select->setEnabled(true);
        pool_.addObjects(tv_select, cb_select->currentIndex() == 0 ? kDataModelType : kComponentType);
    }
    // source_ and end_ pointed into the records just cleared, so they are dropped and both buttons
    // wait for a new click.
    source_ = nullptr;
    end_ = nullptr;
    sb_bind->setEnabled(false);
    sb_del->setEnabled(false);
}

void TBinderProp::tv_selectClick()
{
    // Points into pool_ and stays valid until list() or done() clears it. A node without a record
    // gives null and turns the bind button off.
    source_ = BindPool::of(tv_select->currentItem());
    sb_bind->setEnabled(source_ != nullptr);
    sb_del->setEnabled(false);
    if (source_)
        listBindings();
}

void TBinderProp::listBindings()
{
    tv_bind->clear();
    // The bound nodes are gone, so the old selection is dropped. The pool is not cleared here,
    // because source_ points into it; records from earlier fills stay until the next list() or
    // done().
    end_ = nullptr;
    for (const BindData* binding : database().binder.bindings) {
        if (!sameEnd(binding->source, *source_))
            continue;
        QTreeWidgetItem* owner = pool_.node(tv_bind, nullptr, binding->target.name);
        pool_.node(nullptr, owner, belowClass(binding->target.path), &binding->target);
    }
    tv_bind->expandAll();
}

void TBinderProp::sb_bindClick()
{
    if (!source_)
        return;
    // The picker has a pool of its own, so filling and emptying its tree does not disturb source_.
    picker_.open(*source_);
    // The picker was dismissed or closed without a valid choice, and the binder is left alone.
    if (picker_.target().type == 0)
        return;
    database().binder.addBinding(*source_, picker_.target());
    listBindings();
}

void TBinderProp::tv_bindClick()
{
    end_ = BindPool::of(tv_bind->currentItem());
    // Selecting a bound target switches the form from adding to deleting; a click on a source in
    // tv_select switches it back.
    sb_bind->setEnabled(false);
    sb_del->setEnabled(end_ != nullptr);
}

void TBinderProp::sb_delClick()
{
    if (!end_)
        return;
    database().binder.removeTarget(*end_);
    // The tree is refilled only with a source, because listBindings() dereferences source_.
    if (source_)
        listBindings();
    end_ = nullptr;
    sb_del->setEnabled(false);
}

void TBinderProp::btn_ApplyClick()
{
    database().binder.bindAll();
}

void TBinderProp::done(int result)
{
    // Accepting and rejecting both end here. The trees, the pool and the two pointers into it are
    // emptied together, so nothing stale is left for the next show.
    tv_select->clear();
    tv_bind->clear();
    pool_.clear();
    source_ = nullptr;
    end_ = nullptr;
    QDialog::done(result);
}
