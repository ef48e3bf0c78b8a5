#include "app/TMainApp.h"

#include "app/DialogRegistry.h"
#include "core/GuiLog.h"
#include "model/behaviour/BaseBhv.h"
#include "workspace/WorkspaceState.h"

namespace {

// Not built yet: the group dialog of attached behaviours.
void openGroupDialog(BaseObj*)
{
    guiLogPrintf("TBehavGrpProp: not built yet\n");
}

} // namespace

void TMainApp::openBehaviorProp()
{
    auto* attached = dynamic_cast<BaseBhv*>(currentAttachment);
    if (attached && (attached->type == BaseBhv::kLogicKind || attached->type == BaseBhv::kKnowledgeKind
                     || attached->type == BaseBhv::kModelKind)) {
        if (attached->isGroup())
            openGroupDialog(attached);
        else
            DialogRegistry::openDialog(attached);
        return;
    }
    BaseObj* shown = currentBehaviorAttachment();
    if (!shown)
        return;
    BaseObj* previous = currentAttachment;
    currentAttachment = shown;
    openGroupDialog(shown);
    currentAttachment = previous;
}
