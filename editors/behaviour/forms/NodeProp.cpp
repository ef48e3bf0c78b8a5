#include "editors/behaviour/forms/NodeProp.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>

#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/forms/TransitionList.h"
#include "model/behaviour/LogkRep.h"
#include "workspace/WorkspaceState.h"

bool NodeProp::alive() const
{
    LogkRep* home = logic();
    return home && database().logics.members.hasElem(home) && home->findById(editedType(), object_->id) == object_;
}

void NodeProp::markTree()
{
    logicTreeDirty = 1;
}

void NodeProp::unbound()
{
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
    return std::string(logic() ? logic()->name : "") + "_Lgk";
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
    const QSignalBlocker keepRemembered(pages_);
    nameFirst(nameField_);
}

void NodeProp::fillName(QLineEdit* name, QLineEdit* group, QLabel* groupLabel)
{
    nameField_ = name;
    name->setText(fromLatin1(object_->name));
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
    enableStoring(logic() && logic()->locked != 0);
}
