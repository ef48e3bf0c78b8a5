/*
 * Gives the dialogs of a logic's nodes their shared parts: finding the owning logic, checking that
 * the node is still in it, and showing its name and exit leg. A dialog creates the leg group once
 * with addLegGroup(); its fill() can then call fillName(), enableForLogic() and showLegReaction()
 * for the bound node. setPages() and fillName() also record the page control and the name field
 * that shown() uses later.
 */
#include "editors/behaviour/forms/NodeProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "core/CodeText.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/StateObj.h"
#include "database/Database.h"
#include "editors/behaviour/forms/TransitionList.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LogkRep.h"
#include "workspace/WorkspaceState.h"

bool NodeProp::alive() const
{
    LogkRep* home = logic();
    // The logic must still be in the database before it is searched. The node found must be this
    // very object, not merely one with the same id.
    return home && database().logics.members.hasElem(home) && home->findById(editedType(), object_->id) == object_;
}

void NodeProp::markTree()
{
    logicTreeDirty = 1;
}

void NodeProp::unbound()
{
    // The transition list is null unless a derived dialog has created one.
    if (transitions)
        transitions->clear();
    BehaviourDialog::unbound();
}

LogkRep* NodeProp::logic() const
{
    return object_ ? dynamic_cast<LogkRep*>(object_->ownerLogic) : nullptr;
}

std::string NodeProp::logicClass() const
{
    return std::string(strToIdentStem(logic() ? logic()->name : "")) + "_Lgk";
}

void NodeProp::setPages(QTabWidget* pages)
{
    pages_ = pages;
    BehaviourDialog::setPages(pages);
}

void NodeProp::shown()
{
    if (!object_->isNew || !nameField_)
        return;
    // While the signals of pages_ are blocked, moving to the first page emits no currentChanged,
    // so the remembered page is kept.
    const QSignalBlocker keepRemembered(pages_);
    nameFirst(nameField_);
}

void NodeProp::fillName(QLineEdit* name, QLineEdit* group, QLabel* groupLabel)
{
    nameField_ = name;
    name->setText(fromLatin1(object_->name));
    // A null folder and an empty one both count as no group.
    const bool grouped = object_->folder && *object_->folder;
    group->setText(grouped ? fromLatin1(object_->folder) : QString());
    if (groupLabel) {
        groupLabel->setEnabled(grouped);
        group->setEnabled(grouped);
    }
    if (object_->isNew)
        nameFirst(name);
}

void NodeProp::enableForLogic()
{
    // The argument means locked; a node without a logic passes false.
    enableStoring(logic() && logic()->locked != 0);
}

ArrowRep* NodeProp::leg() const
{
    auto* node = dynamic_cast<StateObj*>(object_);
    return node ? node->exitLink : nullptr;
}

QComboBox* NodeProp::addLegGroup(FormRows& rows, QGridLayout* grid, const char* group, const char* label,
                                 std::initializer_list<LegChoice> choices)
{
    QGroupBox* box = rows.group(group, grid->parentWidget());
    auto boxGrid = new QGridLayout(box);
    auto combo = rows.row(boxGrid, label, new QComboBox, "cb_AtEnd");
    addLegChoices(combo, choices);
    legReaction_ = rows.captioned(new QLabel(box), "lb_react");
    legReactionButton_ = rows.captioned(new QPushButton(box), "bt_react");
    boxGrid->addWidget(legReaction_, 1, 0);
    boxGrid->addWidget(legReactionButton_, 1, 1);
    grid->addWidget(box, grid->rowCount(), 0, 1, 2);
    connect(legReactionButton_, &QPushButton::clicked, this, [this] {
        if (!isBound() || !leg())
            return;
        // leg() is asked again at each click, so the edit reaches the node bound then, not the one
        // present when the group was built.
        editReaction(leg()->reaction);
        showLegReaction();
    });
    return combo;
}

void NodeProp::showLegReaction()
{
    // Without an exit leg the caption keeps its last text.
    if (ArrowRep* exit = leg())
        showThrowCaption(legReaction_, legReactionButton_, exit->reaction, Flavour::kThen);
}
