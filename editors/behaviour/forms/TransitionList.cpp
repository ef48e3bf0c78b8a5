/*
 * Lists what is connected to a node and opens or deletes the object behind the selected row. fill
 * keeps the node and its leg and gives the rows their object pointers; a selection change copies
 * the row's pointer to selected_. Both buttons first look that pointer up in the node's present
 * connections, because the object may have gone since the list was filled. A confirmed delete
 * refills this list and then asks the application to refill the other dialogs.
 */
#include "editors/behaviour/forms/TransitionList.h"

#include <QGridLayout>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/SimpleObj.h"
#include "database/TypeIds.h"
#include "editors/behaviour/forms/BehaviourDialog.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

QString typeOf(const Base* object)
{
    return fromLatin1(getTypeName(object->type));
}

QString nameOf(const Base* object)
{
    return fromLatin1(object->name);
}

QString inputRow(const BaseObj* input)
{
    if (input->type != LinkRep::kType)
        return QStringLiteral("Input : <- %1 (%2)").arg(typeOf(input), nameOf(input));
    const Base* source = static_cast<const LinkRep*>(input)->source;
    return QStringLiteral("Input : <- %1 - %2 (%3)")
        .arg(nameOf(input), source ? typeOf(source) : QStringLiteral("void"),
             source ? nameOf(source) : QStringLiteral("???"));
}

QString outputRow(const LinkRep* output)
{
    if (!output->target)
        return QStringLiteral("Output: - %1 -> ???").arg(nameOf(output));
    return QStringLiteral("Output: - %1 -> %2 (%3)").arg(nameOf(output), typeOf(output->target), nameOf(output->target));
}

BaseObj* objectOf(const QListWidgetItem* row)
{
    return row ? static_cast<BaseObj*>(row->data(Qt::UserRole).value<void*>()) : nullptr;
}

void addRow(QListWidget* list, const QString& text, BaseObj* object)
{
    auto row = new QListWidgetItem(text, list);
    // The pointer is stored as a BaseObj turned into void*, and objectOf must cast back to that
    // same class; going through another class could shift the address.
    row->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(object)));
}

} // namespace

TransitionList::TransitionList(FormRows& rows, QGridLayout* grid) : TransitionList(rows, grid, Style{}) {}

TransitionList::TransitionList(FormRows& rows, QGridLayout* grid, const Style& style)
    : QObject(grid->parentWidget()), refill([this] {
          // The node and leg are read when the function runs, so it refills for the node last
          // filled and does nothing after clear().
          if (node_)
              fill(*node_, leg_);
      }),
      style_(style)
{
    const BehaviourDialog::ObjectList made = BehaviourDialog::addObjectList(rows, grid, "gb_translist", "lb_TransList",
                                                                            style.propButton, style.deleteButton);
    lb_TransList = made.list;
    pb_Prop = made.prop;
    pb_Del = made.del;
    connect(lb_TransList, &QListWidget::itemSelectionChanged, this, &TransitionList::tl_transListClick);
    connect(lb_TransList, &QListWidget::itemDoubleClicked, this, &TransitionList::tl_transListDClick);
    connect(pb_Prop, &QToolButton::clicked, this, &TransitionList::tl_transListDClick);
    connect(pb_Del, &QToolButton::clicked, this, &TransitionList::pb_DelClick);
}

void TransitionList::fill(SimpleObj& node, ArrowRep* leg)
{
    node_ = &node;
    leg_ = leg;
    selected_ = nullptr;
    lb_TransList->clear();
    for (BaseObj* input : node.inputList())
        addRow(lb_TransList, inputRow(input), input);
    // Inputs of any type get a row, but outputs that are not links are left out.
    for (BaseObj* output : node.outputList())
        if (output->type == LinkRep::kType)
            addRow(lb_TransList, outputRow(static_cast<LinkRep*>(output)), output);
    if (leg && leg->target)
        if (auto* target = dynamic_cast<BaseObj*>(leg->target))
            addRow(lb_TransList, QStringLiteral("When Finished: -> %1 (%2)").arg(typeOf(target), nameOf(target)),
                   style_.finishedRowKeepsTarget ? target : nullptr);
}

void TransitionList::clear()
{
    node_ = nullptr;
    leg_ = nullptr;
    selected_ = nullptr;
    lb_TransList->clear();
}

void TransitionList::tl_transListClick()
{
    const QList<QListWidgetItem*> rows = lb_TransList->selectedItems();
    selected_ = rows.isEmpty() ? nullptr : objectOf(rows.first());
}

// Needs a node, which selectedObject checks first. The outputs are taken unfiltered, so the result
// can hold objects that have no row; it serves just to search for a selected one.
std::vector<BaseObj*> TransitionList::rowObjects() const
{
    std::vector<BaseObj*> objects = node_->inputList();
    for (BaseObj* output : node_->outputList())
        objects.push_back(output);
    if (leg_ && leg_->target && style_.finishedRowKeepsTarget)
        objects.push_back(dynamic_cast<BaseObj*>(leg_->target));
    return objects;
}

BaseObj* TransitionList::selectedObject() const
{
    if (!node_ || !selected_)
        return nullptr;
    const std::vector<BaseObj*> objects = rowObjects();
    // This compares addresses and does not read through selected_, which may point to an object
    // deleted from elsewhere.
    return std::find(objects.begin(), objects.end(), selected_) != objects.end() ? selected_ : nullptr;
}

LogkRep* TransitionList::logic() const
{
    return node_ ? dynamic_cast<LogkRep*>(node_->ownerLogic) : nullptr;
}

void TransitionList::tl_transListDClick()
{
    BaseObj* object = selectedObject();
    if (!object || !logic())
        return;
    // The old selection is dropped first, so that it does not remain beside the object about to be
    // opened.
    logic()->unselect();
    object->select(1);
    BehaviourDialog::openFromDiagram(*logic(), *object);
}

void TransitionList::pb_DelClick()
{
    BaseObj* object = selectedObject();
    if (!object || !logic())
        return;
    const bool yes = TQuestionDlg::AskQuestion("", style_.deleteQuestion, object->name) == 1;
    if (yes) {
        // Dialogs on the object are closed while it still exists, before the logic deletes it.
        BehaviourDialog::closeDialogsOn(*object);
        logic()->delItem(object);
        // Cleared before the refill, since the pointer now refers to a deleted object.
        selected_ = nullptr;
    }
    if (yes || refillAfterNo)
        refill();
    // The other open dialogs list what is left.
    if (yes)
        MainApp->runCommand("refillDialogs");
}
