/*
 * Routes the properties command: an attached logic, knowledge or model opens its group form or its
 * own dialog, and without one the behaviour from currentBehaviorAttachment() is used.
 */
#include "app/TMainApp.h"

#include "app/DialogRegistry.h"
#include "editors/behaviour/forms/TBehavGrpProp.h"
#include "model/behaviour/BaseBhv.h"
#include "workspace/WorkspaceState.h"

void TMainApp::openBehaviorProp()
{
    auto* attached = dynamic_cast<BaseBhv*>(currentAttachment);
    if (attached && (attached->type == BaseBhv::kLogicKind || attached->type == BaseBhv::kKnowledgeKind
                     || attached->type == BaseBhv::kModelKind)) {
        if (attached->isGroup())
            TBehavGrpProp::open(attached);
        else
            DialogRegistry::openDialog(attached);
        return;
    }
    BaseObj* shown = currentBehaviorAttachment();
    if (!shown)
        return;
    // The attachment is swapped only while the form opens, then put back.
    BaseObj* previous = currentAttachment;
    currentAttachment = shown;
    TBehavGrpProp::open(shown);
    currentAttachment = previous;
}
