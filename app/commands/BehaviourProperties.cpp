/*
 * Opens the property dialog of an attached logic, knowledge or model behaviour. For other
 * attachments the group dialog opens on what currentBehaviorAttachment() answers, and nothing
 * opens when that is null.
 */
#include "app/shell/TMainApp.h"

#include "app/shell/DialogRegistry.h"
#include "model/behaviour/BaseBhv.h"
#include "workspace/WorkspaceState.h"

void TMainApp::openBehaviorProp()
{
    auto* attached = dynamic_cast<BaseBhv*>(currentAttachment);
    if (attached && (attached->type == BaseBhv::kLogicKind || attached->type == BaseBhv::kKnowledgeKind
                     || attached->type == BaseBhv::kModelKind)) {
        DialogRegistry::openProperties(attached->isGroup() ? "TBehavGrpProp" : "TBehavProp", attached);
        return;
    }
    BaseObj* shown = currentBehaviorAttachment();
    if (!shown)
        return;
    // The shown object is the current attachment only while openProperties runs.
    BaseObj* previous = currentAttachment;
    currentAttachment = shown;
    DialogRegistry::openProperties("TBehavGrpProp", shown);
    currentAttachment = previous;
}
